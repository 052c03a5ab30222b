#include "Unit2.h"

#include "announcer.h"
#include "application_window.h"
#include "code_page.h"
#include "column_clipboard.h"
#include "doubtful_rows_menu.h"
#include "edit_rows.h"
#include "extra_commands.h"
#include "report_commands.h"
#include "sheet_title_dialog.h"
#include "table_paste_command.h"

#include <application_identity.h>
#include <doubtful_list.h>
#include <form_handlers.h>
#include <pane_keys.h>
#include <tally_state.h>

#include <optional>

TForm2 *Form2 = nullptr;

namespace windows = mitoka::windows;

TForm2::TForm2(HINSTANCE instance, HWND owner) : m_window(instance, owner, *this)
{
    Handle = m_window.handle();
    // The two arrays run in parallel: a control added here needs its name at the same index in the
    // other.
    HWND *members[] = {&Memo1,  &Memo2,  &memo_b,  &B_B_Cls, &B_B_calc, &B_B_end,
                       &B_B_wa, &Panel1, &Button1, &Button2, &Panel2};
    const wchar_t *names[] = {L"Memo1",  L"Memo2",  L"memo_b",  L"B_B_Cls", L"B_B_calc", L"B_B_end",
                              L"B_B_wa", L"Panel1", L"Button1", L"Button2", L"Panel2"};
    for (std::size_t i = 0; i < std::size(members); ++i)
        *members[i] = m_window.control(names[i]);
    windows::addToSystemMenu(Handle);
}

void TForm2::show()
{
    m_window.show();
}

bool TForm2::handleDialogKey(MSG &message)
{
    // F6 (and Shift+F6) between the entry memo and the result column, a
    // read-only edit control whose caret the arrow keys move row by row;
    // it stays out of the tab stops.
    const bool withCtrlOrAlt = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    if (message.message == WM_KEYDOWN && message.wParam == VK_F6 && !withCtrlOrAlt &&
        (message.hwnd == Handle || IsChild(Handle, message.hwnd))) {
        using mitoka::frontend::Pane;
        const Pane focused = message.hwnd == memo_b  ? Pane::Entry
                             : message.hwnd == Memo2 ? Pane::Result
                                                     : Pane::Other;
        SetFocus(mitoka::frontend::paneAfterF6(focused) == Pane::Result ? Memo2 : memo_b);
        return true;
    }
    return m_window.handleDialogKey(message);
}

// Looks the handler's name up as a member function pointer and calls it on this object.
void TForm2::runCommand(std::string_view handler, HWND sender)
{
    (this->*mitoka::frontend::handlerNamed<TForm2>(handler))(sender);
}

bool TForm2::runMenuCommand(UINT id)
{
    const std::optional<windows::MenuCommand> chosen = windows::extraCommandOf(id);
    if (!chosen)
        return false;
    if (const auto run = chosen->command->run)
        (this->*run)();
    else
        SetFaceInUse(chosen->face, !mitoka::pays(mitoka::tally::Faces, chosen->face));
    return true;
}

// --- What the window commands need of the edit controls -----------------------

void TForm2::editEntryRows(const std::function<void(mitoka::RowList &)> &pass)
{
    windows::EditRows rows(memo_b, windows::EditRows::Undo::OneStep);
    pass(rows);
    rows.commit();
}

void TForm2::readEntryRows(const std::function<void(const mitoka::RowList &)> &read)
{
    read(windows::EditRows(memo_b));
}

void TForm2::clearEntry()
{
    windows::EditRows(memo_b, windows::EditRows::Undo::OneStep).clear();
}

void TForm2::focusEntry()
{
    SetFocus(memo_b);
}

void TForm2::beginResultEdit(const mitoka::ResultColumn *coming)
{
    // Narrowed for the old and the coming rows before the writes, so that
    // no row is ever wider than the column, and widened again after them.
    if (coming)
        m_window.fitColumn(Memo2, windows::fromShiftJis(mitoka::columnText(*coming)));
}

void TForm2::writeResultRow(std::size_t row, std::string_view text)
{
    windows::EditRows rows(Memo2);
    rows.replaceRow(row, text);
    rows.commit();
}

void TForm2::endResultEdit()
{
    m_window.fitColumn(Memo2, {});
}

void TForm2::facesChanged()
{
    windows::showFaces(Handle);
}

void TForm2::announce(std::string_view utf8)
{
    windows::announce(Handle, windows::fromUtf8(utf8));
}

// --- The commands --------------------------------------------------------------

void TForm2::B_B_calcClick(HWND)
{
    Calculate();
}

void TForm2::B_B_waClick(HWND)
{
    JoinSums();
}

void TForm2::B_B_ClsClick(HWND)
{
    Clear();
}

void TForm2::B_B_endClick(HWND)
{
    ClearAll();
    // Posted, not sent, so that the close is handled after this handler has returned.
    PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TForm2::Button1Click(HWND)
{
    windows::copyWholeText(Handle, Memo1);
}

void TForm2::Button2Click(HWND)
{
    windows::copyWholeText(Handle, Memo2);
}

void TForm2::Panel2DblClick(HWND)
{
    // Owned by the window, which takes no input while the box is up; the
    // box itself stands in the middle of the screen.
    MessageBoxW(Handle, windows::fromUtf8(mitoka::ContactAddress).c_str(),
                windows::applicationTitle(), MB_OK | MB_APPLMODAL);
}

// --- The reports and the rows not counted ---------------------------------------

void TForm2::endSession()
{
    m_sheets.deleteAll();
}

void TForm2::pasteTable()
{
    const std::string message = windows::pasteTable(memo_b, windows::clipboardUnicodeText(Handle));
    if (!message.empty())
        windows::warn(Handle, message);
}

void TForm2::printSheet()
{
    const std::optional<mitoka::reports::SheetHeading> heading = windows::askSheetHeading(Handle);
    if (!heading)
        return;
    std::string page;
    try {
        page = CalculatedSheetPage(*heading);
    } catch (const mitoka::frontend::SheetTooLong &tooLong) {
        windows::warn(Handle, tooLong.what());
        return;
    }
    windows::openSheet(Handle, page, m_sheets);
}

void TForm2::copyEnvelopes()
{
    windows::copyEnvelopeTable(Handle, CalculatedEnvelopeTable());
}

void TForm2::listDoubtfulRows()
{
    const mitoka::DoubtfulRows &doubtful = mitoka::tally::Doubtful;
    if (doubtful.count == 0) {
        MessageBoxW(Handle, windows::fromUtf8(mitoka::frontend::NoDoubtfulRowsText).c_str(),
                    windows::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const UINT chosen = windows::trackDoubtfulRowsMenu(Handle, memo_b, doubtful);
    windows::showChosenRow(memo_b, doubtful, chosen);
}
