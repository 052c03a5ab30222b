#include "code_page.h"

#include <windows.h>

namespace mitoka::windows {
namespace {

std::wstring decode(unsigned codePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(std::size_t(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), text.data(), size);
    return text;
}

} // namespace

std::string toShiftJis(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(ShiftJisCodePage, 0, text.data(), int(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(ShiftJisCodePage, 0, text.data(), int(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring fromShiftJis(std::string_view bytes)
{
    return decode(ShiftJisCodePage, bytes);
}

std::wstring fromUtf8(std::string_view bytes)
{
    return decode(CP_UTF8, bytes);
}

} // namespace mitoka::windows
