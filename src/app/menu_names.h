// Menu items named by their words alone: Qt's standard items of a text
// control's menu carry their shortcut after a tab in their text
// ("貼り付け(&P)\tCtrl+V"), which screen readers read as part of the name.
// The shortcut becomes the action's own, which the menu shows right-aligned
// as before and screen readers read as the item's key.
#pragma once

class QMenu;

namespace mitoka {

// Moves every item's "\t..." of `menu` and its submenus into its shortcut.
void separateShortcutsFromNames(QMenu &menu);

} // namespace mitoka
