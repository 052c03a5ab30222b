// The two encodings the calculator reads and writes.
#pragma once

#include "row_breaks.h"

#include <optional>
#include <string_view>

namespace mitoka::cli {

using Encoding = ByteEncoding;

// Accepts "utf-8", "utf8" and "cp932", in any case.
std::optional<Encoding> encodingFromName(std::string_view name);
std::string_view encodingName(Encoding encoding);

} // namespace mitoka::cli
