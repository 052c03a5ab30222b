// Code page 932 (Windows' Shift-JIS) as Windows converts it, in standard
// C++: every byte and byte pair decodes as MultiByteToWideChar decodes it,
// and every character encodes as WideCharToMultiByte writes it. A character
// without a code is written as the one byte "?".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::cp932 {

// What a character without a code is written as.
inline constexpr char NoCode = '?';

// True for the bytes that start a double-byte character: 81-9F and E0-FC.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The first character of `bytes`, and the bytes it takes (1 or 2). The
// length is 0 when `bytes` is empty or starts with a lead byte whose pair
// has no character (or that is the last byte).
struct Character {
    char16_t codePoint = 0;
    std::size_t length = 0;
};
Character decodeCharacter(std::string_view bytes);

// The code of a character: 1 or 2 bytes, or none (length 0).
struct Code {
    std::array<char, 2> bytes{};
    std::size_t length = 0;
};
Code encodeCharacter(char32_t codePoint);

// Appends the code of `codePoint`, or "?" when it has none.
void appendEncoded(std::string &out, char32_t codePoint);

// The offset of the first byte that does not start a character (see
// decodeCharacter), or npos when all of `bytes` decodes.
std::size_t findInvalid(std::string_view bytes);

// UTF-16 text to code page 932, a character without a code (a lone
// surrogate or a character beyond the basic plane included) as "?".
std::string encode(std::u16string_view text);
// At least the first `maxBytes` bytes of encode(text), without encoding the
// rest of a long text.
std::string encodePrefix(std::u16string_view text, std::size_t maxBytes);

// The code of valid UTF-8 text, at least its first `maxBytes` bytes (all of
// it when shorter), into `out`, which is emptied first. Decodes only as many
// characters as it needs: every character gives at least one byte.
void encodeUtf8Prefix(std::string_view validUtf8, std::size_t maxBytes, std::string &out);

// Code page 932 bytes as UTF-16. `bytes` must be valid (findInvalid).
std::u16string decode(std::string_view bytes);
// Code page 932 bytes as UTF-8: valid bytes, up to a character cut off at
// the end, which is left out.
std::string decodeToUtf8(std::string_view bytes);

} // namespace mitoka::cp932
