// What ends a row of the entry memo, for every front end: LF, CR LF, a lone
// CR, U+2028 (line separator) and U+2029 (paragraph separator). One empty
// last row after a final break is not a row, so "" has no rows, "a\n" one
// and "a\n\n" two.
//
// The rule is given for the three forms a text reaches the calculation in:
// - UTF-16 (the window's text): the breaks are the single units 000A, 000D,
//   2028 and 2029, and the pair 000D 000A;
// - UTF-8 bytes: 0A, 0D, 0D 0A, E2 80 A8 and E2 80 A9;
// - code page 932 bytes: 0A, 0D and 0D 0A. Code page 932 has no code for
//   U+2028 or U+2029, and 0A and 0D are never the second byte of a
//   double-byte character, so a byte-wise search is exact.
//
// Usage:
// - a whole text: splitRows() gives views of its rows;
// - a stream read block by block: findRowBreak() with `moreFollows` set
//   finds the next break in the bytes at hand. When there is none it tells
//   how far the row surely reaches; the few bytes after that (a CR that may
//   be the start of CR LF, or the first bytes of E2 80 A8) are kept and
//   searched again together with the next block;
// - character by character: isRowBreak() says whether a code point ends a
//   row, where a CR directly followed by an LF is one break, not two.
#pragma once

#include "byte_words.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mitoka {

// The byte encodings of a text that the calculation reads.
enum class ByteEncoding { Utf8, Cp932 };

// A break found in a text, in units of the text (bytes or UTF-16 units).
struct RowBreak {
    // Where the row's text ends: the first unit of the break, or, when no
    // break was found, the end of the units that surely belong to the row.
    std::size_t rowEnd = 0;
    // The units the break takes: 1 or 2 (CR LF), 3 for U+2028 and U+2029 in
    // UTF-8; 0 when no break was found.
    std::size_t length = 0;

    bool found() const { return length != 0; }
    // Where the next row starts.
    std::size_t nextRow() const { return rowEnd + length; }
};

namespace detail {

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

// The first row break in `bytes`, searched from `candidate`, the first byte
// that may start one.
RowBreak findRowBreakFrom(std::string_view bytes, ByteEncoding encoding, bool moreFollows,
                          std::size_t candidate);

} // namespace detail

// The first row break in `bytes`. With `moreFollows` the text goes on after
// `bytes`: a CR at the very end, or in UTF-8 an E2 or E2 80 at the very
// end, is then no decision yet, and is left out of the row (`rowEnd` stops
// before it) so that the caller searches it again with more bytes. Without
// `moreFollows` a CR at the end is a lone CR, a break.
inline RowBreak findRowBreak(std::string_view bytes, ByteEncoding encoding,
                             bool moreFollows = false)
{
    // Inline, as it runs once per row: the search for the first byte that
    // may start a break, and the usual line feed.
    const std::size_t candidate =
        encoding == ByteEncoding::Utf8
            ? words::findFirst<detail::BreakStart<ByteEncoding::Utf8>>(bytes)
            : words::findFirst<detail::BreakStart<ByteEncoding::Cp932>>(bytes);
    if (candidate < bytes.size() && bytes[candidate] == '\n')
        return {candidate, 1};
    return detail::findRowBreakFrom(bytes, encoding, moreFollows, candidate);
}
// The same for UTF-16 text.
RowBreak findRowBreak(std::u16string_view text, bool moreFollows = false);

// True for the code points that end a row: LF, CR, U+2028 and U+2029.
constexpr bool isRowBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

// The rows of a whole text, as views into it, without their breaks.
std::vector<std::string_view> splitRows(std::string_view bytes, ByteEncoding encoding);
std::vector<std::u16string_view> splitRows(std::u16string_view text);

} // namespace mitoka
