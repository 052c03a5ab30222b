// Prints the items of the popup menu that is open on the screen (the menu
// window of class "#32768") as the menu shows them, one line each in UTF-8,
// for the window checks; exit status 1 when no popup menu is up or its
// items cannot be read. The menu's handle (MN_GETHMENU) is asked for, and
// the items read, in the menu's own process by the hook of
// popup_menu_hook.dll, next to this program.
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::wstring received;
bool answered = false;

LRESULT CALLBACK receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto *data = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
        received.assign(static_cast<const wchar_t *>(data->lpData), data->cbData / sizeof(wchar_t));
        answered = true;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A menu's text as the menu shows it: "&&" is an "&", a single "&" only
// underlines the next character.
std::wstring shown(const std::wstring &text)
{
    std::wstring result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        result.push_back(text[i]);
    }
    return result;
}

std::string utf8(const std::wstring &wide)
{
    std::string bytes(wide.size() * 4, '\0');
    bytes.resize(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), bytes.data(),
                                        int(bytes.size()), nullptr, nullptr)));
    return bytes;
}

std::wstring besideThisProgram(const wchar_t *name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return 1;
    HMODULE hook = LoadLibraryW(besideThisProgram(L"popup_menu_hook.dll").c_str());
    const auto answer = hook ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void *>(
                                   GetProcAddress(hook, "answerPopupMenuText")))
                             : nullptr;
    if (!answer) {
        std::fputs("popup_menu_hook.dll is missing\n", stderr);
        return 2;
    }
    const WNDCLASSW type{0,       receive, 0,       0,       GetModuleHandleW(nullptr),
                         nullptr, nullptr, nullptr, nullptr, L"PopupMenuTextReceiver"};
    RegisterClassW(&type);
    HWND receiver = CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, type.hInstance, nullptr);
    HHOOK installed =
        SetWindowsHookExW(WH_CALLWNDPROC, answer, hook, GetWindowThreadProcessId(popup, nullptr));
    if (!receiver || !installed)
        return 2;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(popup, RegisterWindowMessageW(L"PopupMenuTextMessage"), 0, LPARAM(receiver),
                        SMTO_NORMAL, 10000, &result);
    UnhookWindowsHookEx(installed);
    if (!answered)
        return 1;
    std::size_t start = 0;
    for (std::size_t end; (end = received.find(L'\n', start)) != std::wstring::npos;
         start = end + 1) {
        const std::string line = utf8(shown(received.substr(start, end - start))) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}
