// The window's commands beyond its buttons, where Windows programs keep
// such commands: keyboard shortcuts anywhere in the window (Ctrl+P prints
// the sheet, Ctrl+Shift+C copies the envelope table) and items appended to
// the window's system menu (the icon at the top left, Alt+Space): the same
// two commands, 「2000円札を使う」, the submenu 「使う金種」 of the faces
// that pay, whose check marks show calculation::Faces, and 「数えていない行…」,
// the list of the rows the last 計算 did not count as written.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

namespace mitoka::windows {

struct ExtraCommand {
    enum class Kind { PrintSheet, CopyEnvelopes, ToggleFace, ListDoubtfulRows };
    Kind kind;
    std::size_t face = 0; // ToggleFace: the index into mitoka::Denominations
};

// The command of a menu item's or shortcut's id; nothing for another id.
std::optional<ExtraCommand> extraCommandOf(UINT id);

// The shortcuts' accelerator table; the caller destroys it.
HACCEL createShortcuts();

// Appends the items, after a separator, to the system menu of `window`,
// with the check marks of calculation::Faces.
void addToSystemMenu(HWND window);
// Sets the check marks from calculation::Faces.
void showFaces(HWND window);

} // namespace mitoka::windows
