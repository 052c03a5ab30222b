#include "doubtful_rows_view.h"

#include "Unit2.h"
#include "memo.h"
#include "memo_rows.h"

#include <application_identity.h>
#include <doubtful_list.h>
#include <tally_state.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace mitoka {
namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

DoubtfulRowsView::DoubtfulRowsView(TForm2 &form) : QObject(&form), m_form(form)
{
    // Any change of the memo ends the marks: they were for the rows as 計算
    // read them.
    connect(form.memo_b, &QPlainTextEdit::textChanged, this, [this] {
        if (m_marked)
            clearMarks();
    });
}

void DoubtfulRowsView::markRows()
{
    QList<QTextEdit::ExtraSelection> marks;
    const MemoRows rows(*m_form.memo_b);
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.setUnderlineColor(Qt::red);
    for (const DoubtfulRow &row : tally::Doubtful.first) {
        const auto span = rows.rowSpan(row.index);
        if (!span || span->second == 0)
            continue;
        QTextCursor cursor(m_form.memo_b->document());
        cursor.setPosition(span->first);
        cursor.setPosition(span->first + span->second, QTextCursor::KeepAnchor);
        marks.append({cursor, underline});
    }
    m_form.memo_b->setExtraSelections(marks);
    m_marked = !marks.isEmpty();
}

void DoubtfulRowsView::clearMarks()
{
    m_marked = false;
    m_form.memo_b->setExtraSelections({});
}

void DoubtfulRowsView::showList()
{
    const DoubtfulRows &doubtful = tally::Doubtful;
    if (doubtful.count == 0) {
        QMessageBox box(QMessageBox::Information, text(ApplicationTitle),
                        text(frontend::NoDoubtfulRowsText), QMessageBox::Ok, &m_form);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    QDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("doubtfulRowsDialog"));
    dialog.setWindowTitle(text(ApplicationTitle));
    auto *layout = new QVBoxLayout(&dialog);
    auto *heading = new QLabel(text(frontend::doubtfulRowsHeading(doubtful.count)), &dialog);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("doubtfulRows"));
    heading->setBuddy(list);
    for (const DoubtfulRow &row : doubtful.first)
        list->addItem(text(frontend::doubtfulRowLine(row)));
    list->setCurrentRow(0);
    list->setMinimumWidth(480);
    layout->addWidget(list);
    if (doubtful.count > doubtful.first.size()) {
        auto *more = new QLabel(
            text(frontend::moreDoubtfulRowsText(doubtful.count - doubtful.first.size())), &dialog);
        more->setTextFormat(Qt::PlainText);
        layout->addWidget(more);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return;
    moveCaretTo(doubtful.first[std::size_t(list->currentRow())].index);
}

void DoubtfulRowsView::moveCaretTo(std::size_t index)
{
    QPlainTextEdit &memo = *m_form.memo_b;
    const MemoRows rows(memo);
    const std::size_t count = rows.count();
    if (count > 0) {
        const auto span = rows.rowSpan(std::min(index, count - 1));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(span ? span->first : 0);
        memo.setTextCursor(cursor);
        memo.ensureCursorVisible();
    }
    // Back in the window, after the list.
    m_form.window()->activateWindow();
    memo.setFocus();
}

} // namespace mitoka
