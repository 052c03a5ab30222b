// The main window in plain Win32: its controls, as the layout names them,
// the handlers of its commands, and what the shared window commands need of
// its edit controls.
// The window itself (controls, fonts, hints, keys) is a FormWindow built
// from the layout table.
#pragma once

#include "form_window.h"
#include "temp_files.h"

#include <calculation.h>
#include <command_table.h>
#include <window_commands.h>
#include <window_reports.h>

#include <windows.h>

#include <functional>
#include <string_view>

class TForm2 : private mitoka::windows::FormCommands,
               public mitoka::frontend::WindowCommands,
               public mitoka::frontend::ExtraCommandHandlers {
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

    // The commands of the system menu and the keyboard shortcuts (the
    // table of command_table.h): both reports run 計算 first, so that the
    // memo, the columns and the report agree. The sheet's title and date
    // are asked first (sheet_title_dialog.h); 表を貼り付け puts the
    // clipboard's table at the entry memo's caret (table_paste_command.h).
    void pasteTable() override;
    void printSheet() override;
    void copyEnvelopes() override;
    // Lists the rows the last 計算 did not count as written in a popup at
    // the entry memo and shows the one chosen there; with none, a message
    // box says so.
    void listDoubtfulRows() override;

    // ShowRow, ShowTally, ShowGrandTotal, ClearAll, JoinSums and Calculate
    // are the shared WindowCommands'; the window gives them its edit
    // controls.

    // Centres the window on the screen, shows it and gives the entry memo
    // the focus.
    void show();
    // Keyboard navigation between the controls (Tab, Shift+Tab, Enter on a
    // button); true when the message was handled.
    bool handleDialogKey(MSG &message);

private:
    void editEntryRows(const std::function<void(mitoka::RowList &)> &pass) override;
    void readEntryRows(const std::function<void(const mitoka::RowList &)> &read) override;
    void clearEntry() override;
    void focusEntry() override;
    void beginResultEdit(const mitoka::ResultColumn *coming) override;
    void writeResultRow(std::size_t row, std::string_view text) override;
    void endResultEdit() override;
    void announce(std::string_view utf8) override;
    void facesChanged() override;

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
