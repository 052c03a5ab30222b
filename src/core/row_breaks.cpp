#include "row_breaks.h"

#include "byte_words.h"

#include <cstdint>

namespace mitoka {
namespace {

// The bytes that may start a break: LF, CR, and in UTF-8 the first byte of
// U+2028 and U+2029, E2.
template <ByteEncoding Encoding> struct BreakStart {
    static bool byte(unsigned char c)
    {
        return c == '\n' || c == '\r' || (Encoding == ByteEncoding::Utf8 && c == 0xE2);
    }
    static std::uint64_t word(std::uint64_t w)
    {
        std::uint64_t marks = words::bytesEqual(w, '\n') | words::bytesEqual(w, '\r');
        if constexpr (Encoding == ByteEncoding::Utf8)
            marks |= words::bytesEqual(w, 0xE2);
        return marks;
    }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        __m128i marks = _mm_or_si128(words::vectorEqual(v, '\n'), words::vectorEqual(v, '\r'));
        if constexpr (Encoding == ByteEncoding::Utf8)
            marks = _mm_or_si128(marks, words::vectorEqual(v, '\xE2'));
        return marks;
    }
#endif
};

enum class Decision { NoBreak, Break, Undecided };

struct Candidate {
    Decision decision = Decision::NoBreak;
    std::size_t length = 0;
};

// Whether the unit at `i` starts a break, in a text of `size` units.
template <typename Unit>
Candidate lineBreakAt(const Unit *text, std::size_t size, std::size_t i, bool moreFollows)
{
    if (text[i] == Unit('\n'))
        return {Decision::Break, 1};
    if (text[i] != Unit('\r'))
        return {};
    if (i + 1 < size)
        return {Decision::Break, text[i + 1] == Unit('\n') ? 2u : 1u};
    return moreFollows ? Candidate{Decision::Undecided, 0} : Candidate{Decision::Break, 1};
}

Candidate utf8SeparatorAt(const unsigned char *text, std::size_t size, std::size_t i,
                          bool moreFollows)
{
    if (text[i] != 0xE2)
        return {};
    if (i + 1 < size && text[i + 1] != 0x80)
        return {};
    if (i + 2 < size)
        return text[i + 2] == 0xA8 || text[i + 2] == 0xA9 ? Candidate{Decision::Break, 3}
                                                          : Candidate{};
    // E2 or E2 80 at the end: the next block decides.
    return moreFollows ? Candidate{Decision::Undecided, 0} : Candidate{};
}

template <ByteEncoding Encoding>
Candidate candidateAt(const unsigned char *text, std::size_t size, std::size_t i, bool moreFollows)
{
    Candidate candidate = lineBreakAt(text, size, i, moreFollows);
    if constexpr (Encoding == ByteEncoding::Utf8) {
        if (candidate.decision == Decision::NoBreak)
            candidate = utf8SeparatorAt(text, size, i, moreFollows);
    }
    return candidate;
}

template <ByteEncoding Encoding> RowBreak findInBytes(std::string_view bytes, bool moreFollows)
{
    const auto *text = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = bytes.size();
    // Straight to each byte that may start a break, many bytes at a time.
    std::size_t i = words::findFirst<BreakStart<Encoding>>(bytes);
    if (i < size && text[i] == '\n') // most rows
        return {i, 1};
    for (; i < size; ++i) {
        i += words::findFirst<BreakStart<Encoding>>(bytes.substr(i));
        if (i == size)
            break;
        const Candidate candidate = candidateAt<Encoding>(text, size, i, moreFollows);
        if (candidate.decision == Decision::Break)
            return {i, candidate.length};
        if (candidate.decision == Decision::Undecided)
            return {i, 0};
    }
    return {size, 0};
}

template <typename View, typename Find> std::vector<View> splitWith(View text, Find find)
{
    std::vector<View> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const RowBreak found = find(text.substr(start));
        rows.push_back(text.substr(start, found.rowEnd));
        if (!found.found())
            break;
        start += found.nextRow();
    }
    return rows;
}

} // namespace

RowBreak findRowBreak(std::string_view bytes, ByteEncoding encoding, bool moreFollows)
{
    return encoding == ByteEncoding::Utf8 ? findInBytes<ByteEncoding::Utf8>(bytes, moreFollows)
                                          : findInBytes<ByteEncoding::Cp932>(bytes, moreFollows);
}

RowBreak findRowBreak(std::u16string_view text, bool moreFollows)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\u2028' || text[i] == u'\u2029')
            return {i, 1};
        const Candidate candidate = lineBreakAt(text.data(), text.size(), i, moreFollows);
        if (candidate.decision == Decision::Break)
            return {i, candidate.length};
        if (candidate.decision == Decision::Undecided)
            return {i, 0};
    }
    return {text.size(), 0};
}

std::vector<std::string_view> splitRows(std::string_view bytes, ByteEncoding encoding)
{
    return splitWith(bytes,
                     [encoding](std::string_view rest) { return findRowBreak(rest, encoding); });
}

std::vector<std::u16string_view> splitRows(std::u16string_view text)
{
    return splitWith(text, [](std::u16string_view rest) { return findRowBreak(rest); });
}

} // namespace mitoka
