// Writes JSON text piece by piece, straight into a byte buffer. The output
// can hold a million rows, which a document tree would build far slower.
#pragma once

#include "byte_words.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mitoka::cli::json {

// A string from valid UTF-8 bytes: quotes, backslashes and control
// characters escaped, every other character kept as its UTF-8 bytes.
void appendString(std::string &out, std::string_view utf8);
// The same without the quotes, for a string written piece by piece.
void appendEscaped(std::string &out, std::string_view utf8);

// A string from UTF-16 text, in ASCII alone: every character beyond ASCII is
// written as a \u escape (two for one beyond U+FFFF, a surrogate pair).
void appendAsciiString(std::string &out, std::u16string_view text);
// Valid code page 932 bytes in ASCII alone, without the quotes.
void appendEscapedCp932(std::string &out, std::string_view cp932);

// An integer, exactly: JSON numbers have no size limit of their own.
void appendInteger(std::string &out, std::int64_t value);

// The bytes that need an escape inside a string: control characters, the
// quote and the backslash.
struct EscapedByte {
    static bool byte(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
    static std::uint64_t word(std::uint64_t w)
    {
        return words::bytesBelow(w, 0x20) | words::bytesEqual(w, '"') | words::bytesEqual(w, '\\');
    }
#ifdef MITOKA_HAS_SSE2
    static __m128i vector(__m128i v)
    {
        // Bytes up to 1F are those that the unsigned minimum with 1F leaves alone.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
        return _mm_or_si128(control,
                            _mm_or_si128(words::vectorEqual(v, '"'), words::vectorEqual(v, '\\')));
    }
#endif
};

// True when appendEscaped() would change `utf8`.
inline bool needsEscape(std::string_view utf8)
{
    return words::holdsAny<EscapedByte>(utf8);
}

} // namespace mitoka::cli::json
