// Prints the text of one control of a dialog, as UTF-8, for the window
// checks: the arguments are the dialog's caption and the control's id (an
// edit's text as typed, a static's message). Exit status 1 when no such
// dialog is up, 3 when it has no control with that id.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <string>

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3)
        return 2;
    HWND dialog = FindWindowW(L"#32770", arguments[1]);
    const int id = int(std::wcstol(arguments[2], nullptr, 0));
    LocalFree(arguments);
    if (!dialog || !IsWindowVisible(dialog))
        return 1;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 3;
    // WM_GETTEXT, which the system carries across processes (GetWindowText
    // would not ask another process's edit for its text).
    const auto length = SendMessageW(item, WM_GETTEXTLENGTH, 0, 0);
    std::wstring wide(std::size_t(length) + 1, L'\0');
    wide.resize(
        std::size_t(SendMessageW(item, WM_GETTEXT, WPARAM(wide.size()), LPARAM(wide.data()))));
    std::string utf8(wide.size() * 4, '\0');
    utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()),
                                                utf8.data(), int(utf8.size()), nullptr, nullptr)));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}
