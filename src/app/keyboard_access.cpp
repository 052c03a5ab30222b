#include "keyboard_access.h"

#include <pane_keys.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>

namespace mitoka {

KeyboardAccess::KeyboardAccess(QWidget &window, QPlainTextEdit &entry, QPlainTextEdit &result)
    : QObject(&window), m_window(window), m_entry(entry), m_result(result)
{
    // The result column keeps its click focus and no tab stop; setFocus
    // reaches it all the same, and a read-only text control that is
    // selectable by keyboard moves its caret row by row.
    for (const QKeySequence keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)})
        connect(new QShortcut(keys, &window), &QShortcut::activated, this,
                &KeyboardAccess::switchPane);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window), &QShortcut::activated,
            this, &KeyboardAccess::openContextMenu);
}

void KeyboardAccess::switchPane()
{
    const QWidget *focused = QApplication::focusWidget();
    const frontend::Pane pane = focused == &m_entry    ? frontend::Pane::Entry
                                : focused == &m_result ? frontend::Pane::Result
                                                       : frontend::Pane::Other;
    QPlainTextEdit &next =
        frontend::paneAfterF6(pane) == frontend::Pane::Result ? m_result : m_entry;
    next.setFocus(Qt::OtherFocusReason);
}

void KeyboardAccess::openContextMenu()
{
    // The event the Menu key gives: a keyboard context menu at the focused
    // control's caret.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != &m_window || !focused->isEnabled())
        return;
    const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at),
                            Qt::ShiftModifier);
    QCoreApplication::sendEvent(focused, &event);
}

} // namespace mitoka
