#include "table_paste_command.h"

#include "code_page.h"

#include <table_paste.h>

#include <algorithm>

namespace mitoka::windows {
namespace {

// The memo's character at `index`, or NUL past its ends.
wchar_t characterAt(std::wstring_view text, DWORD index)
{
    return index < text.size() ? text[index] : L'\0';
}

} // namespace

std::wstring clipboardUnicodeText(HWND owner)
{
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
            text.assign(chars, std::find(chars, chars + units, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string pasteTable(HWND memo, std::wstring_view clipboard)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    std::wstring text(std::size_t(GetWindowTextLengthW(memo)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(memo, text.data(), int(text.size()))));
    // The edit control's rows end with CR LF.
    const frontend::PastePlace place{start == 0 || characterAt(text, start - 1) == L'\n',
                                     end >= text.size() || characterAt(text, end) == L'\r'};

    const frontend::TablePaste paste = frontend::tablePaste(toUtf8(clipboard), place, "\r\n");
    if (!paste.pastes())
        return paste.message;
    const std::wstring rows = fromUtf8(paste.text);
    // The edit control keeps one step of undo and may merge an insertion
    // with the edit before it: emptied first, Ctrl+Z takes back the paste
    // alone and gives the memo as it was just before.
    SendMessageW(memo, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(memo, EM_REPLACESEL, TRUE, LPARAM(rows.c_str()));
    return {};
}

} // namespace mitoka::windows
