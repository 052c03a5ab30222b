// Searches for kinds of bytes many bytes at once: sixteen with SSE2 (every
// x86-64 processor has it), eight in a 64-bit word elsewhere. The scans over
// a row (its line break, its escapes, a "+" among its first bytes) run once
// per row of a large input, and a byte at a time costs several times the
// instructions.
//
// A kind of byte is a type with three static tests:
//   bool byte(unsigned char)         whether one byte is of the kind;
//   std::uint64_t word(std::uint64_t)  80 in each byte of the kind, 00 in the
//                                    others, exactly;
//   __m128i vector(__m128i)          (with SSE2) FF in each byte of the kind.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// MITOKA_NO_VECTORS builds the word-only search, as on processors without
// SSE2, so that its tests run here too.
#if !defined(MITOKA_NO_VECTORS) && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define MITOKA_HAS_SSE2 1
#endif

namespace mitoka::words {

constexpr std::uint64_t everyByte(std::uint8_t byte)
{
    return 0x0101010101010101u * byte;
}

// 80 in each byte of `word` that is zero, 00 in every other byte (exact:
// no carry from one byte into the next).
constexpr std::uint64_t zeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t Low7 = everyByte(0x7F);
    return ~(((word & Low7) + Low7) | word | Low7);
}

// 80 in each byte of `word` that equals `byte`.
constexpr std::uint64_t bytesEqual(std::uint64_t word, std::uint8_t byte)
{
    return zeroBytes(word ^ everyByte(byte));
}

// 80 in each byte of `word` below `limit` (1 to 80), exactly.
constexpr std::uint64_t bytesBelow(std::uint64_t word, std::uint8_t limit)
{
    constexpr std::uint64_t Low7 = everyByte(0x7F);
    // Adding 80 - limit to the low seven bits carries into the top bit
    // exactly for the bytes from `limit` up; bytes from 80 up never count.
    return ~(((word & Low7) + everyByte(static_cast<std::uint8_t>(0x80 - limit))) | word) &
           everyByte(0x80);
}

// 80 in each byte of `word` from 80 up.
constexpr std::uint64_t highBytes(std::uint64_t word)
{
    return word & everyByte(0x80);
}

#ifdef MITOKA_HAS_SSE2
inline __m128i vectorEqual(__m128i vector, char byte)
{
    return _mm_cmpeq_epi8(vector, _mm_set1_epi8(byte));
}
#endif

// One byte value.
template <char Byte> struct ByteIs {
    static bool byte(unsigned char c) { return c == static_cast<unsigned char>(Byte); }
    static std::uint64_t word(std::uint64_t w) { return bytesEqual(w, Byte); }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        return vectorEqual(v, Byte);
    }
#endif
};

// The bytes from 80 up: no byte of ASCII.
struct HighByte {
    static bool byte(unsigned char c) { return c >= 0x80; }
    static std::uint64_t word(std::uint64_t w) { return highBytes(w); }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        return _mm_cmplt_epi8(v, _mm_setzero_si128());
    }
#endif
};

// The ASCII digits 0 to 9.
struct DecimalDigit {
    static bool byte(unsigned char c) { return c >= '0' && c <= '9'; }
    static std::uint64_t word(std::uint64_t w)
    {
        return bytesBelow(w, '9' + 1) & ~bytesBelow(w, '0');
    }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        // Bytes from 80 up compare as negative: below '0'.
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                             _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    }
#endif
};

// A byte of any of the kinds: AnyOf<DecimalDigit, ByteIs<'+'>> is a digit or
// a "+".
template <typename... Kinds> struct AnyOf {
    static bool byte(unsigned char c) { return (Kinds::byte(c) || ...); }
    static std::uint64_t word(std::uint64_t w) { return (Kinds::word(w) | ...); }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        __m128i marks = _mm_setzero_si128();
        ((marks = _mm_or_si128(marks, Kinds::vector(v))), ...);
        return marks;
    }
#endif
};

inline std::uint64_t load(const char *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

namespace detail {

#ifdef MITOKA_HAS_SSE2
template <typename Kind> unsigned vectorMarks(const char *bytes)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(Kind::vector(v)));
}
#endif

// The place in its word of the first byte that `marks` marks (80 in a
// marked byte, 00 elsewhere). The first byte in memory is the lowest in a
// little-endian word and the highest in a big-endian one.
inline std::size_t firstMarked(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

// The first byte of the kind in bytes[from, to), or `to`.
template <typename Kind>
std::size_t firstInBytes(const char *bytes, std::size_t from, std::size_t to)
{
    while (from < to && !Kind::byte(static_cast<unsigned char>(bytes[from])))
        ++from;
    return from;
}

} // namespace detail

// The offset of the first byte of `Kind` in `text`, or the size of `text`.
template <typename Kind> [[gnu::always_inline]] inline std::size_t findFirst(std::string_view text)
{
    const char *bytes = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#ifdef MITOKA_HAS_SSE2
    if (size >= 16) {
        for (; i + 16 <= size; i += 16) {
            if (const unsigned marks = detail::vectorMarks<Kind>(bytes + i))
                return i + static_cast<std::size_t>(std::countr_zero(marks));
        }
        if (i == size)
            return size;
        // The last sixteen bytes, again in part: the bytes before `i` hold
        // none of the kind, so the first mark is at `i` or later.
        if (const unsigned marks = detail::vectorMarks<Kind>(bytes + size - 16))
            return size - 16 + static_cast<std::size_t>(std::countr_zero(marks));
        return size;
    }
#endif
    if (size >= 8) {
        // The same with words, the last one again in part.
        for (; i + 8 <= size; i += 8) {
            if (const std::uint64_t marks = Kind::word(load(bytes + i)))
                return i + detail::firstMarked(marks);
        }
        if (i == size)
            return size;
        if (const std::uint64_t marks = Kind::word(load(bytes + size - 8)))
            return size - 8 + detail::firstMarked(marks);
        return size;
    }
    return detail::firstInBytes<Kind>(bytes, 0, size);
}

// True when `text` holds a byte of `Kind`. Quicker than findFirst() on a
// short text: the words that cover it may overlap, and a text shorter than
// a word is repeated to fill one. Every byte tested belongs to `text`.
template <typename Kind> [[gnu::always_inline]] inline bool holdsAny(std::string_view text)
{
    const char *bytes = text.data();
    const std::size_t size = text.size();
    if (size > 16)
        return findFirst<Kind>(text) != size;
    if (size >= 8)
        return (Kind::word(load(bytes)) | Kind::word(load(bytes + size - 8))) != 0;
    if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, bytes, sizeof first);
        std::memcpy(&last, bytes + size - 4, sizeof last);
        return Kind::word(first | std::uint64_t(last) << 32) != 0;
    }
    if (size == 0)
        return false;
    // One to three bytes: the first, the middle and the last, the last
    // repeated to fill the word.
    const auto byte = [&](std::size_t i) { return std::uint64_t(std::uint8_t(bytes[i])); };
    return Kind::word(byte(0) | byte(size / 2) << 8 | byte(size - 1) * 0x0101010101010000u) != 0;
}

// A short text read with one load, without the branches that choose how to
// cover its size: the text must be followed in memory by at least
// `PaddingBytes` bytes that may be read (their values count for nothing).
// Rows in the calculator's input buffer are, so a row of up to sixteen bytes
// is tested whole, whatever its length, in the same few instructions.
inline constexpr std::size_t PaddingBytes = 16;
inline constexpr std::size_t PaddedTextBytes = 16;

namespace detail {

// One bit per byte from marks of 80 in a word: bit i for the i-th byte in
// memory. The multiplication gathers each byte's mark into the top byte.
inline unsigned markBits(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::big)
        marks = __builtin_bswap64(marks);
    return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080u) >> 56);
}

} // namespace detail

// Bit i set for each byte i of `Kind` in `text` (at most PaddedTextBytes
// bytes, padded as above); the bytes after the text count for nothing.
template <typename Kind> unsigned marksInPadded(std::string_view text)
{
    const unsigned inText = (1u << text.size()) - 1;
#ifdef MITOKA_HAS_SSE2
    return detail::vectorMarks<Kind>(text.data()) & inText;
#else
    const unsigned low = detail::markBits(Kind::word(load(text.data())));
    const unsigned high = detail::markBits(Kind::word(load(text.data() + 8)));
    return (low | high << 8) & inText;
#endif
}

// True when every byte is below 80: the same text in code page 932, UTF-8
// and Latin-1.
inline bool isAscii(std::string_view text)
{
    return !holdsAny<HighByte>(text);
}

} // namespace mitoka::words
