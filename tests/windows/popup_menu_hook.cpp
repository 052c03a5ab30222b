// What popup_menu_text.exe runs in the program whose popup menu
// is open: a menu belongs to the process that made it, and Wine answers
// another process's questions about it with nothing. Set as a
// WH_CALLWNDPROC hook on the menu window's thread, it answers the message
// PopupMenuTextMessage sent to that window with the items' texts, one line
// each, in a WM_COPYDATA to the window in lParam.
#include <windows.h>

#include <string>

namespace {

// The texts as the menu holds them ("&&" for an "&"), each ended by "\n".
std::wstring itemTexts(HMENU menu, int count)
{
    std::wstring texts;
    for (int i = 0; i < count; ++i) {
        wchar_t text[1024] = {};
        GetMenuStringW(menu, UINT(i), text, int(std::size(text)), MF_BYPOSITION);
        texts.append(text).push_back(L'\n');
    }
    return texts;
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    answerPopupMenuText(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == RegisterWindowMessageW(L"PopupMenuTextMessage")) {
        const auto menu = HMENU(SendMessageW(message->hwnd, MN_GETHMENU, 0, 0));
        const int count = menu ? GetMenuItemCount(menu) : -1;
        if (count >= 0) {
            std::wstring texts = itemTexts(menu, count);
            COPYDATASTRUCT data{0, DWORD(texts.size() * sizeof(wchar_t)), texts.data()};
            SendMessageW(HWND(message->lParam), WM_COPYDATA, WPARAM(message->hwnd), LPARAM(&data));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
