// The two encodings the calculator reads and writes.
#pragma once

#include "row_breaks.h"

#include <optional>
#include <string_view>

namespace mitoka::cli {

using Encoding = ByteEncoding;

// Accepts "utf-8", "utf8" and "cp932", in any case.
std::optional<Encoding> encodingFromName(std::string_view name);
// "UTF-8" or "CP932", for messages.
std::string_view encodingName(Encoding encoding);
// The name a web page declares for its charset: "utf-8" or "Shift_JIS".
std::string_view charsetName(Encoding encoding);

} // namespace mitoka::cli
