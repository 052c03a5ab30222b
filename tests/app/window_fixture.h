// The shared fixture of the window tests: a fresh main window per test,
// shown on the offscreen platform, and helpers to drive it.
#pragma once

#include "Unit2.h"
#include "application.h"
#include "column_clipboard.h"
#include "memo.h"
#include "memo_rows.h"
#include "panel.h"
#include "sample_memo_text.h"

#include <qt_code_page_932.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

// The entry memo's text at start-up: the sample memo, every row followed by
// an LF.
inline const QString SampleText = mitoka::test::sampleMemoText();

// The result column's rows 0 to 11 at start-up and after Clear.
inline const QStringList StartupResultRows = {"",   "0000", "000", "000", "000", "00",
                                              "00", "0",    "0",   "",    "",    ""};

class Window {
public:
    Window() : form(std::make_unique<TForm2>())
    {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
    }

    TForm2 *operator->() const { return form.get(); }
    TForm2 &operator*() const { return *form; }

    // Row i of a memo as its row access reads it.
    static QString row(QPlainTextEdit *memo, int i) { return mitoka::MemoRows(*memo).rowText(i); }
    static int count(QPlainTextEdit *memo) { return int(mitoka::MemoRows(*memo).count()); }
    static QStringList rows(QPlainTextEdit *memo, int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << row(memo, i);
        return list;
    }
    QStringList resultRows() const { return rows(form->Memo2, 12); }

    void setEntry(const QString &text) const
    {
        form->memo_b->setPlainText(text);
        form->memo_b->moveCursor(QTextCursor::Start);
    }
    void click(QPushButton *button) const { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<TForm2> form;
};

// The clipboard's content in both forms.
struct Clipboard {
    QString text;
    QByteArray shiftJis;
};

inline Clipboard clipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    return {data->text(), data->data(mitoka::ShiftJisMimeType)};
}

// Runs `inspect` on the modal window of type Modal that `open` brings up,
// then lets `close` close it. Returns false when none came up.
template <typename Modal>
bool withModal(const std::function<void()> &open, const std::function<void(Modal *)> &inspect,
               const std::function<void(Modal *)> &close)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        poll.stop();
        seen = true;
        inspect(modal);
        close(modal);
        // Never leave it open: the test would hang in its event loop.
        if (modal->isVisible())
            modal->done(0);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Runs `inspect` on the popup menu that `open` brings up, then closes it;
// a menu that `open` only posts is waited for up to `waitMs`. Returns false
// when none came up.
inline bool withPopupMenu(const std::function<void()> &open,
                          const std::function<void(QMenu *)> &inspect, int waitMs = 0)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        seen = true;
        inspect(menu);
        menu->close();
    });
    poll.start();
    open();
    for (int waited = 0; !seen && waited < waitMs; waited += 10)
        QTest::qWait(10);
    poll.stop();
    return seen;
}

inline bool withModalBox(const std::function<void()> &open,
                         const std::function<void(QMessageBox *)> &inspect,
                         const std::function<void(QMessageBox *)> &close)
{
    return withModal<QMessageBox>(open, inspect, close);
}

// True when `open` brings up the program's error box, a stop box with one
// OK button captioned with the application title and showing `message`;
// closes it with Return.
inline bool showsErrorBox(const std::function<void()> &open, const QString &message)
{
    return withModalBox(
        open,
        [&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QString::fromUtf8(mitoka::ApplicationTitle));
            QCOMPARE(box->text(), message);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
}

} // namespace fixture

// Runs a test class under the program's own application object.
#define MITOKA_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        mitoka::MitokaApplication app(argc, argv);                                                 \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
