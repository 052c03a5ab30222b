#include "line_breaks.h"

#include <pasted_rows.h>

namespace mitoka::windows {

std::wstring withCrLfBreaks(std::wstring_view text)
{
    // wchar_t is a UTF-16 unit on Windows.
    const std::u16string units(text.begin(), text.end());
    const std::u16string result = frontend::withRowBreaks(units, u"\r\n");
    return std::wstring(result.begin(), result.end());
}

} // namespace mitoka::windows
