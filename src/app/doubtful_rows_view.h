// The rows of the last 計算 that look like money but were not counted as
// written, in the Qt window: underlined in the entry memo as a spell
// checker marks a word, until the memo changes, and listed by the command
// 「数えていない行…」, which puts the caret on the row chosen. The design's
// layout and texts stay as they are; this only adds marks and a dialog.
#pragma once

#include <QObject>

#include <cstddef>

class QPlainTextEdit;
class TForm2;

namespace mitoka {

class DoubtfulRowsView : public QObject {
    Q_OBJECT

public:
    explicit DoubtfulRowsView(TForm2 &form);

    // Underlines the doubtful rows of the last 計算 (tally::Doubtful).
    void markRows();
    // Shows the list of them; a message when there are none.
    void showList();
    // Puts the caret at the start of row `index` of the entry memo (its last
    // row when it has fewer now), in sight, and the focus in the memo.
    void moveCaretTo(std::size_t index);

private:
    void clearMarks();

    TForm2 &m_form;
    bool m_marked = false;
};

} // namespace mitoka
