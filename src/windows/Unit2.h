// The main window in plain Win32: its controls, as the layout names them,
// the operations that write its columns, and the handlers of its commands.
// The window itself (controls, fonts, hints, keys) is a FormWindow built
// from the layout table.
#pragma once

#include "form_window.h"
#include "temp_files.h"

#include <calculation.h>
#include <window_reports.h>

#include <windows.h>

#include <string_view>

class TForm2 : private mitoka::windows::FormCommands {
public:
    // Creates the window, hidden, owned by `owner` (the application window,
    // which stands for the program on the taskbar).
    TForm2(HINSTANCE instance, HWND owner);

    HWND Handle = nullptr;

    // The controls, as the layout names them.
    HWND Memo1 = nullptr;    // denomination column
    HWND Memo2 = nullptr;    // result column
    HWND memo_b = nullptr;   // entry memo
    HWND B_B_Cls = nullptr;  // "消去"
    HWND B_B_calc = nullptr; // "計算"
    HWND B_B_end = nullptr;  // "終了"
    HWND B_B_wa = nullptr;   // "?+?"
    HWND Panel1 = nullptr;   // title panel
    HWND Button1 = nullptr;  // "Copy" above the denomination column
    HWND Button2 = nullptr;  // "Copy" above the result column
    HWND Panel2 = nullptr;   // maker panel

    // Event handlers, bound to their controls by the layout.
    void B_B_ClsClick(HWND Sender);
    void B_B_waClick(HWND Sender);
    void B_B_endClick(HWND Sender);
    void B_B_calcClick(HWND Sender);
    void Button1Click(HWND Sender);
    void Button2Click(HWND Sender);
    void Panel2DblClick(HWND Sender);

    // The commands of the system menu and the keyboard shortcuts: both
    // reports run 計算 first, so that the memo, the columns and the report
    // agree.
    void PrintSheet();
    void CopyEnvelopes();
    // Pays with `faces` from the next calculation on; the 2000 row goes
    // back to its start-up text when the 2000-yen note stops paying.
    void UseFaces(mitoka::FaceSet faces);
    // Lists the rows the last 計算 did not count as written in a popup at
    // the entry memo and shows the one chosen there; with none, a message
    // box says so.
    void ListDoubtfulRows();

    // Writes one denomination row of the result column.
    void ShowRow(int row, int faceMultiplier, mitoka::Count count, std::string_view zeroSuffix);
    // Rewrites the denomination rows from the tally.
    void ShowTally();
    // Computes the grand total and writes it into the total row.
    void ShowGrandTotal();
    // Empties the entry memo and puts the tally and the result column back
    // to their start-up state.
    void ClearAll();
    // The join pass over the entry memo, one undo step.
    void JoinSums();

    // Centres the window on the screen, shows it and gives the entry memo
    // the focus.
    void show();
    // Keyboard navigation between the controls (Tab, Shift+Tab, Enter on a
    // button); true when the message was handled.
    bool handleDialogKey(MSG &message);

private:
    void runCommand(std::string_view handler, HWND sender) override;
    bool runMenuCommand(UINT id) override;
    void endSession() override;

    mitoka::windows::FormWindow m_window;
    // The sheets handed to the browser, deleted when the window goes (or at
    // the next start, when a browser may still be opening them).
    mitoka::windows::TemporaryFiles m_sheets{mitoka::frontend::SheetOpeningTime};
};

// The program's one main window.
extern TForm2 *Form2;
