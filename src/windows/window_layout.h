// The window's layout as data: one entry per widget of the form, generated
// at build time from the form file that the Qt window loads.
#pragma once

#include <cstddef>
#include <string_view>

namespace mitoka::layout {

enum class Kind { Form, Notebook, Page, Memo, Button, Panel };
enum class Focus { None, Click, Tab };
enum class Align { Left, Centre, Right };
enum class Cursor { Arrow, IBeam, NoDrop };

struct Rect {
    int x, y, width, height;
};

struct Control {
    const wchar_t *name;
    Kind kind;
    int parent; // index into Controls; -1 for the form
    Rect geometry;
    const wchar_t *text; // caption, or a memo's rows each followed by CR LF
    const wchar_t *hint;
    bool showHint;
    bool parentShowHint;
    int fontPixelSize;           // 0: the enclosing control's font
    const wchar_t *const *fonts; // families in order of preference, or null
    // What screen readers say for the control: its name (which holds its
    // visible text) and what it is for; "" when the form gives none.
    const wchar_t *accessibleName;
    const wchar_t *accessibleDescription;
    Focus focus;
    Align align;
    Cursor cursor;
    bool readOnly;
    bool verticalScrollBar;
    bool inputMethodOff;
    // A memo whose rows never move: every stored line is one row, never
    // wrapped. With narrowToFit its font narrows until the widest row fits.
    bool fixedRows;
    bool narrowToFit;
    // Settings of the form itself.
    bool fixedSize;
    bool minimizeButton;
    bool maximizeButton;
    bool centreOnScreen;
    // Names of the handlers of the click and the double-click, or "".
    const char *onClick;
    const char *onDoubleClick;
};

} // namespace mitoka::layout
