// The main window in plain Win32: its controls, created from the layout
// table that is generated from the form file of the Qt window, the
// operations that write its columns, and the handlers of its commands.
#pragma once

#include <calculation.h>

#include <windows.h>

#include <array>
#include <string_view>

class TForm2 {
public:
    // Creates the window, hidden, owned by `owner` (the application window,
    // which stands for the program on the taskbar).
    TForm2(HINSTANCE instance, HWND owner);
    ~TForm2();
    TForm2(const TForm2 &) = delete;
    TForm2 &operator=(const TForm2 &) = delete;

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

    static constexpr std::size_t ControlCount = 14;

    // Centres the window on the screen, shows it and gives the entry memo
    // the focus.
    void show();
    // Keyboard navigation between the controls (Tab, Shift+Tab, Enter on a
    // button); true when the message was handled.
    bool handleDialogKey(MSG &message);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(HINSTANCE instance);
    void addHints(HINSTANCE instance);
    void applyLayout(UINT dpi);
    void runHandler(int index, bool doubleClick);
    void drawPanel(const DRAWITEMSTRUCT &item);
    int indexOf(HWND control) const;
    // Narrows the result column's font until its rows and the rows of
    // `coming` fit, or gives it back its own font when they fit that.
    void fitResultColumn(std::wstring_view coming);

    std::array<HWND, ControlCount> m_controls{};
    std::array<HFONT, ControlCount> m_fonts{};
    std::array<HFONT, ControlCount> m_narrowedFonts{};
    std::array<HICON, 2> m_icons{}; // large and small, at the window's resolution
    HWND m_tooltip = nullptr;
    HWND m_lastFocus = nullptr;
    UINT m_dpi = 96;
};

// The program's one main window.
extern TForm2 *Form2;
