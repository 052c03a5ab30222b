#include "column_clipboard.h"

#include "code_page.h"
#include "edit_rows.h"

#include <cstring>
#include <string>

namespace mitoka::windows {
namespace {

void setClipboardData(UINT format, const void *data, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return;
    void *target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(target, data, size);
    GlobalUnlock(memory);
    if (!SetClipboardData(format, memory))
        GlobalFree(memory);
}

} // namespace

void copyWholeText(HWND owner, HWND memo)
{
    SendMessageW(memo, EM_SETSEL, 0, -1);
    const std::wstring text = editText(memo);
    const std::string bytes = toShiftJis(text);
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    setClipboardData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    setClipboardData(CF_TEXT, bytes.c_str(), bytes.size() + 1);
    const LCID japanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    setClipboardData(CF_LOCALE, &japanese, sizeof japanese);
    CloseClipboard();
}

} // namespace mitoka::windows
