// UTF-8 as the calculator reads and writes it: strict validation (no
// overlong forms, no surrogates, nothing past U+10FFFF) and decoding of
// text that was validated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::utf8 {

// U+FEFF in UTF-8: before a text, it tells readers the text is UTF-8.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The offset of the first byte that does not start a valid character, or
// npos when all of `bytes` is valid UTF-8. A character cut off at the end
// is invalid.
std::size_t findInvalid(std::string_view bytes);

// The code point that starts at `i` in valid UTF-8, and its length.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
inline CodePoint decodeAt(std::string_view valid, std::size_t i)
{
    const auto *text = reinterpret_cast<const unsigned char *>(valid.data()) + i;
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return {lead, 1};
    if (lead < 0xE0)
        return {char32_t(lead & 0x1F) << 6 | (text[1] & 0x3F), 2};
    if (lead < 0xF0)
        return {char32_t(lead & 0x0F) << 12 | char32_t(text[1] & 0x3F) << 6 | (text[2] & 0x3F), 3};
    return {char32_t(lead & 0x07) << 18 | char32_t(text[1] & 0x3F) << 12 |
                char32_t(text[2] & 0x3F) << 6 | (text[3] & 0x3F),
            4};
}

// Appends the UTF-8 bytes of a code point (a surrogate as U+FFFD).
void append(std::string &out, char32_t codePoint);

} // namespace mitoka::utf8
