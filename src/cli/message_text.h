// Messages on standard error name what the user gave: options, their values
// and file names. Those may hold control characters (an escape sequence in
// "--without=", a line break in a file name) that would act on the terminal
// instead of being read, so they are shown escaped.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::cli {

// `text` with every control character written as an escape: C0 controls and
// DEL as "\t", "\n", "\r", "\e" or "\xNN", C1 controls as "\u0080" to
// "\u009f", and each byte that does not belong to valid UTF-8 as "\xNN"
// (a stray byte 0x9B starts a control sequence on some terminals). On
// Windows, where arguments are in the system's code page, only C0 controls
// and DEL. All other text, backslashes included, is kept as it is.
std::string escapedControls(std::string_view text);

} // namespace mitoka::cli
