// A multi-line text control as the window's three memos need it: aligned
// text, the input method kept off, one kind of line break, a selection that
// is only seen while the memo has the focus, and (for the columns) a font
// that narrows so that no row ever wraps, and (for the columns) rows that
// never scroll.
#pragma once

#include <QPlainTextEdit>

namespace mitoka {

class Memo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool inputMethodOff READ inputMethodOff WRITE setInputMethodOff)
    Q_PROPERTY(bool narrowToFit READ narrowToFit WRITE setNarrowToFit)
    Q_PROPERTY(bool fixedRows READ fixedRows WRITE setFixedRows)

public:
    explicit Memo(QWidget *parent = nullptr);

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

    bool inputMethodOff() const { return m_inputMethodOff; }
    void setInputMethodOff(bool off);

    // When on, the font is narrowed horizontally whenever a row would be
    // wider than the memo, so that every stored line stays one displayed row.
    bool narrowToFit() const { return m_narrowToFit; }
    void setNarrowToFit(bool on);

    // When on, the memo never scrolls: its first row stays at the top
    // whatever the wheel, the keyboard or a selection drag does, so that two
    // such memos side by side stay level row for row.
    bool fixedRows() const { return m_fixedRows; }
    void setFixedRows(bool on);

    // The width available to a displayed row, as the text layout uses it.
    qreal rowWidth() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void fitFontToRows();
    void holdScrollRange();

    bool m_inputMethodOff = false;
    bool m_narrowToFit = false;
    bool m_fitting = false;
    bool m_fixedRows = false;
};

} // namespace mitoka
