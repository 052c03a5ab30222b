#include "Unit2.h"

#include "application_window.h"
#include "code_page.h"
#include "column_clipboard.h"
#include "doubtful_rows_menu.h"
#include "edit_rows.h"
#include "extra_commands.h"
#include "report_commands.h"

#include <application_identity.h>
#include <byte_text.h>
#include <doubtful_list.h>
#include <form_handlers.h>
#include <tally_state.h>

#include <optional>

TForm2 *Form2 = nullptr;

namespace windows = mitoka::windows;

TForm2::TForm2(HINSTANCE instance, HWND owner) : m_window(instance, owner, *this)
{
    Handle = m_window.handle();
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
    return m_window.handleDialogKey(message);
}

void TForm2::runCommand(std::string_view handler, HWND sender)
{
    (this->*mitoka::frontend::handlerNamed<TForm2>(handler))(sender);
}

bool TForm2::runMenuCommand(UINT id)
{
    const std::optional<windows::ExtraCommand> command = windows::extraCommandOf(id);
    if (!command)
        return false;
    switch (command->kind) {
    case windows::ExtraCommand::Kind::PrintSheet:
        PrintSheet();
        break;
    case windows::ExtraCommand::Kind::CopyEnvelopes:
        CopyEnvelopes();
        break;
    case windows::ExtraCommand::Kind::ToggleFace:
        UseFaces(calculation::Faces ^ mitoka::faceBit(command->face));
        break;
    case windows::ExtraCommand::Kind::ListDoubtfulRows:
        ListDoubtfulRows();
        break;
    }
    return true;
}

// --- The calculation commands ---------------------------------------------

namespace {

void replaceRow(HWND memo, std::size_t row, std::string_view text)
{
    windows::EditRows rows(memo);
    rows.replaceRow(row, text);
    rows.commit();
}

} // namespace

void TForm2::ShowRow(int row, int faceMultiplier, mitoka::Count count, std::string_view zeroSuffix)
{
    replaceRow(Memo2, std::size_t(row), mitoka::rowText(count, faceMultiplier, zeroSuffix));
}

void TForm2::ShowTally()
{
    for (const mitoka::ResultRowRule &rule : calculation::ShownRows())
        ShowRow(int(rule.row), rule.faceMultiplier, calculation::Tally.counters[rule.counter],
                rule.zeroSuffix);
}

void TForm2::ShowGrandTotal()
{
    replaceRow(Memo2, mitoka::TotalRow, calculation::UpdateGrandTotal());
}

void TForm2::JoinSums()
{
    windows::EditRows rows(memo_b, windows::EditRows::Undo::OneStep);
    mitoka::joinSums(rows);
    rows.commit();
}

void TForm2::B_B_calcClick(HWND)
{
    {
        windows::EditRows rows(memo_b, windows::EditRows::Undo::OneStep);
        calculation::CalculateRows(rows);
        rows.commit();
    }
    // Narrowed for the old and the new rows before the writes, so that no
    // row is ever wider than the column, and widened again after them.
    m_window.fitColumn(
        Memo2, windows::fromShiftJis(mitoka::columnText(mitoka::resultColumn(calculation::Tally))));
    ShowTally();
    ShowGrandTotal();
    m_window.fitColumn(Memo2, {});
    SetFocus(memo_b);
}

void TForm2::B_B_waClick(HWND)
{
    JoinSums();
}

// --- The window commands ---------------------------------------------------

void TForm2::ClearAll()
{
    windows::EditRows(memo_b).clear();
    calculation::ResetTally();
    m_window.fitColumn(Memo2,
                       windows::fromShiftJis(mitoka::columnText(mitoka::startupResultColumn())));
    ShowTally();
    replaceRow(Memo2, mitoka::TotalRow, {});
    m_window.fitColumn(Memo2, {});
}

void TForm2::B_B_ClsClick(HWND)
{
    ClearAll();
    SetFocus(memo_b);
}

void TForm2::B_B_endClick(HWND)
{
    ClearAll();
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

// --- The reports and the faces that pay -------------------------------------

void TForm2::endSession()
{
    m_sheets.deleteAll();
}

void TForm2::PrintSheet()
{
    B_B_calcClick(B_B_calc);
    windows::openSheet(Handle, memo_b, m_sheets);
}

void TForm2::CopyEnvelopes()
{
    B_B_calcClick(B_B_calc);
    windows::copyEnvelopeTable(Handle, memo_b);
}

void TForm2::UseFaces(mitoka::FaceSet faces)
{
    const std::optional<std::size_t> restore = calculation::UseFaces(faces);
    windows::showFaces(Handle);
    if (restore) {
        replaceRow(Memo2, *restore, mitoka::startupResultColumn()[*restore]);
        m_window.fitColumn(Memo2, {});
    }
}

// --- The rows not counted as written ----------------------------------------

void TForm2::ListDoubtfulRows()
{
    if (calculation::Doubtful.count == 0) {
        MessageBoxW(Handle, windows::fromUtf8(mitoka::frontend::NoDoubtfulRowsText).c_str(),
                    windows::applicationTitle(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const UINT chosen = windows::trackDoubtfulRowsMenu(Handle, memo_b, calculation::Doubtful);
    windows::showChosenRow(memo_b, calculation::Doubtful, chosen);
}
