#include "utf8.h"

#include "byte_words.h"
#include "utf8_blocks.h"

namespace mitoka::utf8 {
namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid character at `i`, or 0.
std::size_t validLength(const unsigned char *text, std::size_t size, std::size_t i)
{
    const unsigned char lead = text[i];
    const std::size_t left = size - i;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && isContinuation(text[i + 1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(text[i + 1]) || !isContinuation(text[i + 2]))
            return 0;
        // No overlong forms below U+0800 and no surrogates.
        if ((lead == 0xE0 && text[i + 1] < 0xA0) || (lead == 0xED && text[i + 1] >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(text[i + 1]) || !isContinuation(text[i + 2]) ||
            !isContinuation(text[i + 3]))
            return 0;
        // No overlong forms below U+10000 and nothing past U+10FFFF.
        if ((lead == 0xF0 && text[i + 1] < 0x90) || (lead == 0xF4 && text[i + 1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

#ifdef MITOKA_HAS_SSE2
// What each of sixteen bytes must be in a run of three-byte characters
// that starts `phase` bytes (0 to 2) before them, for the first `lanes`
// bytes: a lead byte from E0 to EF is 1110xxxx, a continuation 10xxxxxx.
struct ThreeByteLanes {
    alignas(16) char mask[16]{};
    alignas(16) char pattern[16]{};
    alignas(16) char leads[16]{}; // FF where a lead byte belongs
};

constexpr ThreeByteLanes makeThreeByteLanes(int phase, int lanes)
{
    ThreeByteLanes made;
    for (int lane = 0; lane < lanes; ++lane) {
        const bool lead = (lane + phase) % 3 == 0;
        made.mask[lane] = lead ? char(0xF0) : char(0xC0);
        made.pattern[lane] = lead ? char(0xE0) : char(0x80);
        made.leads[lane] = lead ? char(0xFF) : 0;
    }
    return made;
}

template <int Phase, int Lanes>
constexpr ThreeByteLanes ThreeByteLanesOf = makeThreeByteLanes(Phase, Lanes);

__m128i loadLanes(const char *lanes)
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(lanes));
}

// FF in each byte of the sixteen at `text` that does not fit a run of
// three-byte characters whose lead bytes allow any continuation bytes
// (E1 to EC, EE, EF), the run starting `Phase` bytes before `text`. Bytes
// past `Lanes` count for nothing.
template <int Phase, int Lanes> __m128i outOfThreeByteRun(const unsigned char *text)
{
    const ThreeByteLanes &expected = ThreeByteLanesOf<Phase, Lanes>;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text));
    const __m128i wrong =
        _mm_xor_si128(_mm_and_si128(v, loadLanes(expected.mask)), loadLanes(expected.pattern));
    // E0 and ED are leads whose second byte is limited: not here.
    const __m128i limited = _mm_and_si128(
        loadLanes(expected.leads), _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xE0))),
                                                _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xED)))));
    return _mm_or_si128(
        _mm_xor_si128(_mm_cmpeq_epi8(wrong, _mm_setzero_si128()), _mm_set1_epi8(-1)), limited);
}
#endif

// The bytes of a run of three-byte characters at `text`, sixteen
// characters (48 bytes) or five (15 bytes), or 0 when neither is there.
// Japanese text is mostly such characters, each with a lead byte that
// allows any continuation bytes (E1 to EC, EE, EF): sixteen bytes are
// tested at once for the pattern lead, continuation, continuation.
std::size_t threeByteRun(const unsigned char *text, std::size_t left)
{
#ifdef MITOKA_HAS_SSE2
    // Five first, as short runs are common; then, for a long run, sixteen.
    if (left < 16 || _mm_movemask_epi8(outOfThreeByteRun<0, 15>(text)) != 0)
        return 0;
    if (left >= 48) {
        const __m128i bad = _mm_or_si128(
            outOfThreeByteRun<0, 16>(text),
            _mm_or_si128(outOfThreeByteRun<1, 16>(text + 16), outOfThreeByteRun<2, 16>(text + 32)));
        if (_mm_movemask_epi8(bad) == 0)
            return 48;
    }
    return 15;
#else
    static_cast<void>(text);
    static_cast<void>(left);
    return 0;
#endif
}

} // namespace

std::size_t findInvalid(std::string_view bytes)
{
    const auto *text = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = bytes.size();
    // Most of a long text at once where the processor allows; the rest,
    // and any text with a fault, byte by byte.
    std::size_t i = validBlockPrefix(text, size);
    for (;;) {
        // ASCII, the usual case, many bytes at a time.
        i += words::findFirst<words::HighByte>(bytes.substr(i));
        if (i == size)
            return std::string_view::npos;
        // Then the characters beyond ASCII, up to the next ASCII byte.
        while (i < size && text[i] >= 0x80) {
            if (const std::size_t run = threeByteRun(text + i, size - i)) {
                i += run;
                continue;
            }
            // Three bytes, the length of every kana and kanji, with a lead
            // byte that allows any continuation bytes (E1 to EC, EE, EF).
            const unsigned lead = text[i];
            if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 3 <= size &&
                isContinuation(text[i + 1]) && isContinuation(text[i + 2])) {
                i += 3;
                continue;
            }
            const std::size_t length = validLength(text, size, i);
            if (length == 0)
                return i;
            i += length;
        }
    }
}

void append(std::string &out, char32_t c)
{
    if (c >= 0xD800 && c < 0xE000)
        c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace mitoka::utf8
