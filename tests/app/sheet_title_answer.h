// Answers the dialog that Ctrl+P opens before it prints (the sheet's title
// and date): while one of these lives, each such dialog that comes up gets
// the fields given (or keeps its own) and Enter.
#pragma once

#include "sheet_title_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <optional>

namespace fixture {

class SheetTitleAnswer {
public:
    explicit SheetTitleAnswer(std::optional<QString> title = std::nullopt,
                              std::optional<QString> date = std::nullopt,
                              Qt::Key key = Qt::Key_Return)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, title, date, key] {
            auto *dialog =
                qobject_cast<mitoka::SheetTitleDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog == m_last)
                return;
            m_last = dialog;
            ++answered;
            shownTitle = dialog->titleEdit()->text();
            shownDate = dialog->dateEdit()->text();
            if (title)
                dialog->titleEdit()->setText(*title);
            if (date)
                dialog->dateEdit()->setText(*date);
            QTest::keyClick(QApplication::focusWidget(), key);
            // A dialog that stays open (a bad date) is closed, so that no
            // test hangs in it.
            if (dialog->isVisible()) {
                stayedOpen = true;
                error =
                    dialog->errorLabel()->isVisible() ? dialog->errorLabel()->text() : QString();
                keptTitle = dialog->titleEdit()->text();
                keptDate = dialog->dateEdit()->text();
                dialog->reject();
            }
        });
        m_poll.start();
    }

    int answered = 0;
    QString shownTitle; // the fields as the dialog opened
    QString shownDate;
    // A dialog that stayed open after the key: its message and its fields.
    bool stayedOpen = false;
    QString error;
    QString keptTitle;
    QString keptDate;

private:
    QTimer m_poll;
    QObject *m_last = nullptr;
};

} // namespace fixture
