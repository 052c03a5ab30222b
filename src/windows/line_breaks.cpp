#include "line_breaks.h"

namespace mitoka::windows {

std::wstring withCrLfBreaks(std::wstring_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            result += L"\r\n";
        } else if (c == L'\n' || c == 0x2028 || c == 0x2029) {
            result += L"\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace mitoka::windows
