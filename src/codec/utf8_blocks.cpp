#include "utf8_blocks.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MITOKA_UTF8_AVX2 1
#include <immintrin.h>
#endif

namespace mitoka::utf8 {

#ifdef MITOKA_UTF8_AVX2
namespace {

constexpr std::size_t BlockBytes = 32;
// Shorter texts are left to the byte-wise check: the blocks would not pay.
constexpr std::size_t ShortestChecked = 4 * BlockBytes;

// What a pair of bytes (the first and the one after it) can get wrong,
// one bit each; a pair is at fault when each of the three lookups below
// (the first byte's high and low four bits, the second byte's high four
// bits) allows the same fault.
enum : unsigned char {
    TooShort = 1 << 0,     // a lead byte not followed by a continuation byte
    TooLong = 1 << 1,      // a continuation byte after ASCII
    Overlong3 = 1 << 2,    // E0 80..9F
    TooLarge = 1 << 3,     // past U+10FFFF: F4 90..BF, F5..FF
    Surrogate = 1 << 4,    // ED A0..BF
    Overlong2 = 1 << 5,    // C0, C1
    TooLarge1000 = 1 << 6, // F5..FF 80..8F
    Overlong4 = 1 << 6,    // F0 80..8F
    TwoContinuations = 1 << 7,
    // The faults that the first byte's high bits alone decide.
    Carry = TooShort | TooLong | TwoContinuations,
};

__attribute__((target("avx2"))) __m256i table(const unsigned char (&entries)[16])
{
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i *>(entries));
    return _mm256_broadcastsi128_si256(half);
}

constexpr unsigned char FirstHigh[16] = {
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong,
    TooLong, // ASCII
    TwoContinuations,
    TwoContinuations,
    TwoContinuations,
    TwoContinuations,                               // continuation
    TooShort | Overlong2,                           // C0..CF
    TooShort,                                       // D0..DF
    TooShort | Overlong3 | Surrogate,               // E0..EF
    TooShort | TooLarge | TooLarge1000 | Overlong4, // F0..FF
};
constexpr unsigned char FirstLow[16] = {
    Carry | Overlong3 | Overlong2 | Overlong4, // x0
    Carry | Overlong2,                         // x1
    Carry,
    Carry,
    Carry | TooLarge,                // x4
    Carry | TooLarge | TooLarge1000, // x5
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, // x8
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000 | Surrogate, // xD
    Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000,
};
constexpr unsigned char SecondHigh[16] = {
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,
    TooShort,                                                                      // ASCII
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge1000 | Overlong4, // 80..8F
    TooLong | Overlong2 | TwoContinuations | Overlong3 | TooLarge,                 // 90..9F
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,                 // A0..AF
    TooLong | Overlong2 | TwoContinuations | Surrogate | TooLarge,                 // B0..BF
    TooShort,
    TooShort,
    TooShort,
    TooShort, // lead bytes
};

// The 32 bytes before `block` in the stream, shifted in: byte i of the
// result is byte i - N of the stream.
template <int N> __attribute__((target("avx2"))) __m256i previous(__m256i block, __m256i before)
{
    return _mm256_alignr_epi8(block, _mm256_permute2x128_si256(before, block, 0x21), 16 - N);
}

__attribute__((target("avx2"))) __m256i highNibbles(__m256i v)
{
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Nonzero where `block` breaks the rules, given the block before it.
__attribute__((target("avx2"))) __m256i faultsIn(__m256i block, __m256i before)
{
    const __m256i previous1 = previous<1>(block, before);
    const __m256i pairFaults = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(table(FirstHigh), highNibbles(previous1)),
                         _mm256_shuffle_epi8(table(FirstLow),
                                             _mm256_and_si256(previous1, _mm256_set1_epi8(0x0F)))),
        _mm256_shuffle_epi8(table(SecondHigh), highNibbles(block)));
    // The third and fourth bytes of three- and four-byte characters: they
    // must be continuation bytes, which the pair lookup reports as two
    // continuations in a row; anywhere else that is a fault.
    const __m256i third =
        _mm256_subs_epu8(previous<2>(block, before), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i fourth =
        _mm256_subs_epu8(previous<3>(block, before), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(mustContinue, pairFaults);
}

__attribute__((target("avx2"))) bool blocksValid(const unsigned char *text, std::size_t blocks)
{
    __m256i before = _mm256_setzero_si256(); // the text starts at a character
    __m256i faults = _mm256_setzero_si256();
    for (std::size_t i = 0; i < blocks; ++i) {
        const __m256i block =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(text + i * BlockBytes));
        faults = _mm256_or_si256(faults, faultsIn(block, before));
        before = block;
    }
    return _mm256_testz_si256(faults, faults) != 0;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The length of a character from its lead byte, or 1 for any other byte.
std::size_t lengthFromLead(unsigned char byte)
{
    if (byte >= 0xF0)
        return 4;
    if (byte >= 0xE0)
        return 3;
    return byte >= 0xC0 ? 2 : 1;
}

} // namespace

std::size_t validBlockPrefix(const unsigned char *text, std::size_t size)
{
    if (size < ShortestChecked || !hasAvx2())
        return 0;
    // At least one byte is left after the blocks, so that the last
    // character that the blocks start is seen whole by the byte-wise check.
    const std::size_t blocks = (size - 1) / BlockBytes;
    if (!blocksValid(text, blocks))
        return 0;
    // The blocks cannot see that a character begun in their last three
    // bytes is finished: that character is left to the byte-wise check.
    const std::size_t end = blocks * BlockBytes;
    for (std::size_t back = 1; back <= 3; ++back) {
        const unsigned char byte = text[end - back];
        if ((byte & 0xC0) != 0x80) // the last byte that starts a character
            return lengthFromLead(byte) > back ? end - back : end;
    }
    return end;
}

#else

std::size_t validBlockPrefix(const unsigned char *, std::size_t)
{
    return 0;
}

#endif

} // namespace mitoka::utf8
