#include "code_page.h"

#include <code_page_932.h>

#include <windows.h>

namespace mitoka::windows {

// wchar_t is a UTF-16 unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::string toShiftJis(std::wstring_view text)
{
    return cp932::encode(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), text.size()));
}

std::wstring fromShiftJis(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const cp932::Character c = cp932::decodeCharacter(bytes);
        // A length of 0 means the bytes do not decode: one U+FFFD stands for one byte skipped, so
        // the loop always moves on and ends.
        text += c.length ? wchar_t(c.codePoint) : L'\uFFFD';
        bytes.remove_prefix(c.length ? c.length : 1);
    }
    return text;
}

std::wstring fromUtf8(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    // The first call only measures; the second fills the string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), size);
    return text;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

} // namespace mitoka::windows
