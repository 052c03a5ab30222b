#include "memo.h"

#include "memo_rows.h"

#include <pasted_rows.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace mitoka {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    // A selection is shown only while the memo has the focus: the copy
    // commands select a column's text without the user seeing it.
    QPalette pal = palette();
    pal.setBrush(QPalette::Inactive, QPalette::Highlight,
                 pal.brush(QPalette::Active, QPalette::Base));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                 pal.brush(QPalette::Active, QPalette::Text));
    setPalette(pal);
}

Qt::Alignment Memo::alignment() const
{
    return document()->defaultTextOption().alignment();
}

void Memo::setAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void Memo::setInputMethodOff(bool off)
{
    m_inputMethodOff = off;
    setAttribute(Qt::WA_InputMethodEnabled, !off && !isReadOnly());
}

void Memo::setNarrowToFit(bool on)
{
    if (m_narrowToFit == on)
        return;
    m_narrowToFit = on;
    if (on) {
        connect(document(), &QTextDocument::contentsChanged, this, &Memo::fitFontToRows);
        fitFontToRows();
    } else {
        disconnect(document(), &QTextDocument::contentsChanged, this, &Memo::fitFontToRows);
    }
}

void Memo::setFixedRows(bool on)
{
    m_fixedRows = on;
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        if (on) {
            // The text control sets the range anew whenever the text is laid
            // out; an empty range holds every scroll, by whatever means, at 0.
            connect(bar, &QScrollBar::rangeChanged, this, &Memo::holdScrollRange,
                    Qt::UniqueConnection);
            holdScrollRange();
        } else {
            disconnect(bar, &QScrollBar::rangeChanged, this, &Memo::holdScrollRange);
        }
    }
}

void Memo::holdScrollRange()
{
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        if (bar->minimum() != 0 || bar->maximum() != 0)
            bar->setRange(0, 0);
    }
}

qreal Memo::rowWidth() const
{
    return displayedRowWidth(*document());
}

QVariant Memo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && m_inputMethodOff)
        return false;
    return QPlainTextEdit::inputMethodQuery(query);
}

bool Memo::event(QEvent *event)
{
    // The pointer shape set on the memo is the one shown over its text.
    if (event->type() == QEvent::CursorChange && viewport())
        viewport()->setCursor(cursor());
    return QPlainTextEdit::event(event);
}

void Memo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_narrowToFit)
        fitFontToRows();
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    // Every line break starts a new row: Shift+Enter would otherwise insert
    // a soft break inside the row.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    // Every row break of pasted text (CR LF, LF, a lone CR and the soft
    // breaks U+2028 and U+2029) becomes an ordinary line break, as
    // Shift+Enter does for a soft break.
    if (source && source->hasText() && !isReadOnly()) {
        const QString pasted = source->text();
        const std::u16string text = frontend::withRowBreaks(
            {reinterpret_cast<const char16_t *>(pasted.utf16()), std::size_t(pasted.size())},
            u"\n");
        insertPlainText(QString::fromUtf16(text.data(), qsizetype(text.size())));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void Memo::focusInEvent(QFocusEvent *event)
{
    // The text control switches the input method back on for editable text.
    QPlainTextEdit::focusInEvent(event);
    if (m_inputMethodOff)
        setAttribute(Qt::WA_InputMethodEnabled, false);
}

void Memo::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    if (m_narrowToFit)
        fitFontToRows();
}

void Memo::fitFontToRows()
{
    if (m_fitting)
        return;
    m_fitting = true;

    QFont unstretched = font();
    unstretched.setStretch(QFont::Unstretched);
    const QFontMetricsF metrics(unstretched);
    qreal widest = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        widest = std::max(widest, metrics.horizontalAdvance(block.text()));

    const qreal available = rowWidth();
    int stretch = QFont::Unstretched;
    if (widest > available) {
        stretch = std::max(1, int(std::floor(100 * available / widest)));
        // Glyph advances round, so check the narrowed font and step down
        // until the widest row really fits.
        for (; stretch > 1; --stretch) {
            QFont narrowed = unstretched;
            narrowed.setStretch(stretch);
            const QFontMetricsF narrowMetrics(narrowed);
            bool fits = true;
            for (QTextBlock block = document()->begin(); fits && block.isValid();
                 block = block.next())
                fits = narrowMetrics.horizontalAdvance(block.text()) <= available;
            if (fits)
                break;
        }
    }
    if (font().stretch() != stretch && !(stretch == 100 && font().stretch() == 0)) {
        QFont fitted = font();
        fitted.setStretch(stretch);
        setFont(fitted);
    }
    m_fitting = false;
}

} // namespace mitoka
