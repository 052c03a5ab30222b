/*
 * Puts one text on the clipboard in two encodings, with a locale that says how to read the bytes.
 * copyWholeText takes the text from the memo and converts it; putText opens, empties, fills and
 * closes the clipboard, in that order.
 */
#include "column_clipboard.h"

#include "code_page.h"
#include "edit_rows.h"

#include <cstring>
#include <string>

namespace mitoka::windows {
namespace {

// Puts `size` bytes on the clipboard in `format`, followed by `zeros` zero
// bytes (a text's terminator).
void setClipboardData(UINT format, const void *data, std::size_t size, std::size_t zeros = 0)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size + zeros);
    if (!memory)
        return;
    auto *target = static_cast<char *>(GlobalLock(memory));
    if (!target) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(target, data, size);
    std::memset(target + size, 0, zeros);
    GlobalUnlock(memory);
    // After a success the system owns the memory, so it is freed here only on failure.
    if (!SetClipboardData(format, memory))
        GlobalFree(memory);
}

} // namespace

void putText(HWND owner, std::wstring_view text, std::string_view shiftJis)
{
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    // Sizes are in bytes: three characters make 6, plus 2 for the terminator.
    setClipboardData(CF_UNICODETEXT, text.data(), text.size() * sizeof(wchar_t), sizeof(wchar_t));
    setClipboardData(CF_TEXT, shiftJis.data(), shiftJis.size(), 1);
    const LCID japanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    setClipboardData(CF_LOCALE, &japanese, sizeof japanese);
    CloseClipboard();
}

void copyWholeText(HWND owner, HWND memo)
{
    SendMessageW(memo, EM_SETSEL, 0, -1);
    const std::wstring text = editText(memo);
    putText(owner, text, toShiftJis(text));
}

} // namespace mitoka::windows
