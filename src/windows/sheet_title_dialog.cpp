#include "sheet_title_dialog.h"

#include "code_page.h"

#include <sheet_title.h>

#include <string>
#include <string_view>
#include <vector>

namespace mitoka::windows {
namespace {

// A dialog template (DLGTEMPLATE, then each DLGITEMTEMPLATE on a DWORD
// boundary), written as the WORDs Windows reads.
class DialogTemplate {
public:
    DialogTemplate(std::wstring_view caption, short width, short height)
    {
        const DWORD style =
            DS_MODALFRAME | DS_SHELLFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        appendDword(style);
        appendDword(0); // extended style
        m_countAt = m_words.size();
        appendWord(0); // items, counted as they come
        appendWord(0); // x
        appendWord(0); // y
        appendWord(WORD(width));
        appendWord(WORD(height));
        appendWord(0); // no menu
        appendWord(0); // the standard dialog class
        appendText(caption);
        appendWord(9); // the font's points, then its name (DS_SHELLFONT)
        appendText(L"MS Shell Dlg");
    }

    // `controlClass` is one of the predefined classes' atoms (0x0080
    // button, 0x0081 edit, 0x0082 static).
    void add(WORD controlClass, int id, DWORD style, short x, short y, short width, short height,
             std::wstring_view text = {})
    {
        if (m_words.size() % 2 != 0)
            appendWord(0);
        appendDword(style | WS_CHILD | WS_VISIBLE);
        appendDword(0);
        appendWord(WORD(x));
        appendWord(WORD(y));
        appendWord(WORD(width));
        appendWord(WORD(height));
        appendWord(WORD(id));
        appendWord(0xFFFF);
        appendWord(controlClass);
        appendText(text);
        appendWord(0); // no creation data
        ++m_words[m_countAt];
    }

    const DLGTEMPLATE *get() const { return reinterpret_cast<const DLGTEMPLATE *>(m_words.data()); }

private:
    void appendWord(WORD word) { m_words.push_back(word); }
    void appendDword(DWORD value)
    {
        appendWord(LOWORD(value));
        appendWord(HIWORD(value));
    }
    void appendText(std::wstring_view text)
    {
        m_words.insert(m_words.end(), text.begin(), text.end());
        appendWord(0);
    }

    // WORDs keep the template WORD-aligned; the vector's storage is aligned
    // for a DWORD, which the template's start needs.
    std::vector<WORD> m_words;
    std::size_t m_countAt = 0;
};

constexpr WORD ButtonClass = 0x0080;
constexpr WORD EditClass = 0x0081;
constexpr WORD StaticClass = 0x0082;

std::wstring itemText(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    std::wstring text(std::size_t(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(item, text.data(), int(text.size()))));
    return text;
}

struct DialogState {
    reports::SheetHeading heading;
};

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const frontend::SheetTitleFields &last = frontend::lastSheetTitleFields();
        SetDlgItemTextW(dialog, SheetTitleEditId, fromUtf8(last.title).c_str());
        SetDlgItemTextW(dialog, SheetDateEditId, fromUtf8(last.date).c_str());
        // The title has the focus, all of it selected, so that typing
        // replaces it and Enter prints it as it is.
        HWND title = GetDlgItem(dialog, SheetTitleEditId);
        SetFocus(title);
        SendMessageW(title, EM_SETSEL, 0, -1);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            const frontend::SheetTitleFields fields{toUtf8(itemText(dialog, SheetTitleEditId)),
                                                    toUtf8(itemText(dialog, SheetDateEditId))};
            frontend::SheetHeadingCheck check = frontend::sheetHeadingOf(fields);
            if (!check.heading) {
                SetDlgItemTextW(dialog, SheetTitleMessageId, fromUtf8(check.error).c_str());
                HWND date = GetDlgItem(dialog, SheetDateEditId);
                SendMessageW(dialog, WM_NEXTDLGCTL, WPARAM(date), TRUE);
                SendMessageW(date, EM_SETSEL, 0, -1);
                MessageBeep(MB_ICONWARNING);
                return TRUE;
            }
            auto *state = reinterpret_cast<DialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
            state->heading = std::move(*check.heading);
            frontend::rememberSheetTitleFields(fields);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace

std::optional<reports::SheetHeading> askSheetHeading(HWND owner)
{
    DialogTemplate dialog(fromUtf8(frontend::SheetTitleCaption), 232, 96);
    const DWORD label = SS_LEFT;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    dialog.add(StaticClass, SheetTitleLabelId, label, 7, 9, 62, 8,
               fromUtf8(frontend::SheetTitleLabel));
    dialog.add(EditClass, SheetTitleEditId, edit | WS_GROUP, 72, 7, 153, 12);
    dialog.add(StaticClass, SheetDateLabelId, label, 7, 27, 62, 8,
               fromUtf8(frontend::SheetDateLabel));
    dialog.add(EditClass, SheetDateEditId, edit, 72, 25, 70, 12);
    dialog.add(StaticClass, SheetDateHintId, label, 147, 27, 78, 8,
               L"(" + fromUtf8(frontend::SheetDateHint) + L")");
    dialog.add(StaticClass, SheetTitleMessageId, label, 7, 44, 218, 20);
    dialog.add(ButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 118, 74, 50, 14,
               fromUtf8(frontend::SheetPrintButton));
    dialog.add(ButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 175, 74, 50, 14,
               fromUtf8(frontend::SheetCancelButton));

    DialogState state;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner,
                                                   dialogProcedure, LPARAM(&state));
    if (result != IDOK)
        return std::nullopt;
    return std::move(state.heading);
}

} // namespace mitoka::windows
