// Writes JSON text piece by piece, straight into a byte buffer. The output
// can hold a million rows, which a document tree would build far slower.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mitoka::cli::json {

// A string from valid UTF-8 bytes: quotes, backslashes and control
// characters escaped, every other character kept as its UTF-8 bytes.
void appendString(std::string &out, std::string_view utf8);
// The same without the quotes, for a string written piece by piece.
void appendEscaped(std::string &out, std::string_view utf8);
// True when appendEscaped() would change `utf8`.
bool needsEscape(std::string_view utf8);

// A string from UTF-16 text, in ASCII alone: every character beyond ASCII is
// written as a \u escape (two for one beyond U+FFFF, a surrogate pair).
void appendAsciiString(std::string &out, std::u16string_view text);
// Valid code page 932 bytes in ASCII alone, without the quotes.
void appendEscapedCp932(std::string &out, std::string_view cp932);

// An integer, exactly: JSON numbers have no size limit of their own.
void appendInteger(std::string &out, std::int64_t value);

} // namespace mitoka::cli::json
