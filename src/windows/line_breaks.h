// Line breaks of text that enters the entry memo from outside (the
// clipboard): the edit control knows only CR LF, so every other break
// becomes CR LF, and the memo shows the same rows the calculator reads.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::windows {

// Every row break of the rule for rows (row_breaks.h) becomes CR LF: CR LF
// stays, a lone CR, a lone LF, U+2028 and U+2029 each become CR LF.
std::wstring withCrLfBreaks(std::wstring_view text);

} // namespace mitoka::windows
