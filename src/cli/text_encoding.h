// The two encodings the calculator reads and writes, and the conversion of
// input rows into the code page 932 bytes the calculation works on.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

enum class Encoding { Utf8, Cp932 };

// Accepts "utf-8", "utf8" and "cp932", in any case.
std::optional<Encoding> encodingFromName(QStringView name);
QString encodingName(Encoding encoding);

// Drops a UTF-8 byte order mark at the start of UTF-8 input; it is no part
// of the first row.
std::string_view withoutByteOrderMark(std::string_view text, Encoding encoding);

// The index of the first row of `text` that is not valid in `encoding`, or
// nothing when the whole text is valid.
std::optional<std::size_t> firstInvalidRow(std::string_view text, Encoding encoding);

// The characters of valid text.
QString decode(std::string_view text, Encoding encoding);

// True when the bytes of `row` are its code page 932 bytes already: CP932
// input, and ASCII, which code page 932 keeps as it is. (ICU's table swaps
// the control codes 0x1A, 0x1C and 0x7F, which no rule of the calculation
// reads.)
bool isCp932Already(std::string_view row, Encoding encoding);

// The code page 932 bytes of a valid row, at least its first `maxBytes`
// bytes. A character without a code page 932 code becomes "?".
std::string cp932Prefix(std::string_view row, Encoding encoding, std::size_t maxBytes);

} // namespace mitoka::cli
