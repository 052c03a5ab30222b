// The window's keys beside its tab stops: F6 (and Shift+F6) moves the focus
// between the entry memo and the result column (pane_keys.h), which can
// then be read row by row with the arrow keys; Shift+F10 opens the focused
// control's right-click menu, as the Menu key does.
#pragma once

#include <QObject>

class QPlainTextEdit;
class QWidget;

namespace mitoka {

class KeyboardAccess : public QObject {
public:
    // The keys for the window `window`; `entry` and `result` are its entry
    // memo and its result column.
    KeyboardAccess(QWidget &window, QPlainTextEdit &entry, QPlainTextEdit &result);

private:
    void switchPane();
    void openContextMenu();

    QWidget &m_window;
    QPlainTextEdit &m_entry;
    QPlainTextEdit &m_result;
};

} // namespace mitoka
