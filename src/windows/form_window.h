// A window built from the layout table (generated from the Qt window's form
// file): class registration, the controls and their tab order, hints, fonts
// and positions at the window's resolution, centring, the dialog keys, panel
// painting, the memos' own keys, and the names screen readers give the
// window and its controls. What its buttons and panels do is left
// to the commands it is given, by the handler names of the layout; its menu
// items and keyboard shortcuts run them by their ids.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace mitoka::windows {

// The commands behind the layout's handler names.
class FormCommands {
public:
    // Runs the handler the layout names `handler` for the control `sender`.
    virtual void runCommand(std::string_view handler, HWND sender) = 0;
    // Runs the window's command `id` from a menu item or a keyboard
    // shortcut; false when the window has no command of that id.
    virtual bool runMenuCommand(UINT id) = 0;
    // The session ends: the system ends the program when the window has
    // handled that, without unwinding, so what the commands keep outside
    // the window must go now.
    virtual void endSession() = 0;

protected:
    ~FormCommands() = default;
};

class FormWindow {
public:
    // Creates the window and its controls, hidden, owned by `owner`.
    FormWindow(HINSTANCE instance, HWND owner, FormCommands &commands);
    ~FormWindow();
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    HWND handle() const { return m_handle; }
    // The control the layout names `name`; throws when it has none.
    HWND control(std::wstring_view name) const;

    // Centres the window on the screen (when the layout says so), shows it
    // and gives the first tab stop the focus.
    void show();
    // Keyboard navigation between the controls (Tab, Shift+Tab, Enter on a
    // button); true when the message was handled.
    bool handleDialogKey(MSG &message);

    // Narrows the font of a memo whose layout says narrowToFit until its rows
    // and the rows of `coming` fit, or gives it back its own font when they
    // fit that.
    void fitColumn(HWND memo, std::wstring_view coming);

    // Shows an error that escaped a command, captioned with the application
    // title; the window goes on.
    static void showError(HWND owner, const char *what);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(HINSTANCE instance);
    void addHints(HINSTANCE instance);
    void applyLayout(UINT dpi);
    void runHandler(int index, bool doubleClick);
    bool runMenuCommand(UINT id);
    void drawPanel(const DRAWITEMSTRUCT &item);
    int indexOf(HWND control) const;
    HFONT fontOf(std::size_t index) const;

    FormCommands &m_commands;
    HWND m_handle = nullptr;
    // One entry per control of the layout, in its order.
    std::vector<HWND> m_controls;
    std::vector<HFONT> m_fonts;
    std::vector<HFONT> m_narrowedFonts;
    HICON m_icons[2] = {}; // large and small, at the window's resolution
    HWND m_tooltip = nullptr;
    HWND m_lastFocus = nullptr;
    UINT m_dpi = 96;
};

} // namespace mitoka::windows
