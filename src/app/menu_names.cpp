#include "menu_names.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace mitoka {

void separateShortcutsFromNames(QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (QMenu *submenu = action->menu())
            separateShortcutsFromNames(*submenu);
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QKeySequence keys =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        action->setText(text.left(tab));
        if (!keys.isEmpty() && action->shortcut().isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutVisibleInContextMenu(true);
        }
    }
}

} // namespace mitoka
