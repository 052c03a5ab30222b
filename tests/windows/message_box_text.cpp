// Prints the text of the message box whose caption is the argument, as
// UTF-8, for the window checks; exit status 1 when no such box is up.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <string>

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2)
        return 2;
    // Message boxes are dialogs; their text is the static control 0xFFFF.
    HWND box = FindWindowW(L"#32770", arguments[1]);
    LocalFree(arguments);
    if (!box || !IsWindowVisible(box))
        return 1;
    wchar_t text[4096] = {};
    GetDlgItemTextW(box, 0xFFFF, text, int(std::size(text)));
    const std::wstring wide(text);
    std::string utf8(wide.size() * 4, '\0');
    utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()),
                                                utf8.data(), int(utf8.size()), nullptr, nullptr)));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}
