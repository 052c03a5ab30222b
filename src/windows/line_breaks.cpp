#include "line_breaks.h"

#include <row_breaks.h>

namespace mitoka::windows {

std::wstring withCrLfBreaks(std::wstring_view text)
{
    // wchar_t is a UTF-16 unit on Windows.
    const std::u16string units(text.begin(), text.end());
    std::u16string_view rest = units;
    std::wstring result;
    result.reserve(text.size());
    for (;;) {
        const RowBreak rowBreak = findRowBreak(rest);
        const std::u16string_view row =
            rest.substr(0, rowBreak.found() ? rowBreak.rowEnd : rest.size());
        result.append(row.begin(), row.end());
        if (!rowBreak.found())
            break;
        result += L"\r\n";
        rest.remove_prefix(rowBreak.nextRow());
    }
    return result;
}

} // namespace mitoka::windows
