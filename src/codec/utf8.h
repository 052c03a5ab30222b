// UTF-8 as the calculator reads and writes it: strict validation (no
// overlong forms, no surrogates, nothing past U+10FFFF) and decoding of
// text that was validated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::utf8 {

// The offset of the first byte that does not start a valid character, or
// npos when all of `bytes` is valid UTF-8. A character cut off at the end
// is invalid.
std::size_t findInvalid(std::string_view bytes);

// The code point that starts at `i` in valid UTF-8, and its length.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint decodeAt(std::string_view valid, std::size_t i);

// Appends the UTF-8 bytes of a code point (a surrogate as U+FFFD).
void append(std::string &out, char32_t codePoint);

} // namespace mitoka::utf8
