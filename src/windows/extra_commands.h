// The window's commands beyond its buttons, built from the shared table
// (command_table.h) where Windows programs keep such commands: keyboard
// shortcuts anywhere in the window (Ctrl+P prints the sheet, Ctrl+Shift+C
// copies the envelope table) and items appended to the window's system menu
// (the icon at the top left, Alt+Space), each with its access key: the same
// two commands, 「2000円札を使う」, the submenu 「使う金種」 of the faces that
// pay, whose check marks show mitoka::tally::Faces, and 「数えていない行…」,
// the list of the rows the last 計算 did not count as written.
#pragma once

#include <command_table.h>

#include <windows.h>

#include <cstddef>
#include <optional>

namespace mitoka::windows {

// A menu item's or shortcut's command: its row of the table, and for a face
// item the index into mitoka::Denominations of the face it switches.
struct MenuCommand {
    const frontend::ExtraCommand *command;
    std::size_t face = 0;
};

// The command of a menu item's or shortcut's id; nothing for another id.
std::optional<MenuCommand> extraCommandOf(UINT id);

// The shortcuts' accelerator table; the caller destroys it.
HACCEL createShortcuts();

// Appends the items, after a separator, to the system menu of `window`,
// with the check marks of mitoka::tally::Faces.
void addToSystemMenu(HWND window);
// Sets the check marks from mitoka::tally::Faces.
void showFaces(HWND window);

} // namespace mitoka::windows
