// An error that escapes a command is reported at the event loop in a stop
// message box captioned with the application title; the program goes on.
#include "window_fixture.h"

#include <stdexcept>

class EscapingErrorTest : public QObject {
    Q_OBJECT

private slots:
    void errorIsShownAndTheWindowGoesOn_data();
    void errorIsShownAndTheWindowGoesOn();
    void startupErrorIsShownAndEndsTheProgram_data();
    void startupErrorIsShownAndEndsTheProgram();
};

void EscapingErrorTest::errorIsShownAndTheWindowGoesOn_data()
{
    QTest::addColumn<bool>("standardError");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << true << "the memo ran out of room";
    QTest::newRow("anything else") << false << "Unknown error";
}

void EscapingErrorTest::errorIsShownAndTheWindowGoesOn()
{
    QFETCH(bool, standardError);
    QFETCH(QString, message);
    fixture::Window w;
    // A command that fails half way: the tally is shown, then it throws.
    QMetaObject::Connection failing =
        QObject::connect(w->B_B_wa, &QPushButton::clicked, w.form.get(), [&] {
            w->B_B_calcClick(nullptr);
            if (standardError)
                throw std::runtime_error(message.toStdString());
            throw 42;
        });

    const bool shown = fixture::withModalBox(
        [&] { w.click(w->B_B_wa); },
        [&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("ヌエラ"));
            QCOMPARE(box->text(), message);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(shown);
    QObject::disconnect(failing);

    // What the command did before the error stays; the window still works.
    QCOMPARE(fixture::Window::row(w->Memo2, 11), QStringLiteral("4750"));
    QVERIFY(w->isVisible());
    w.click(w->B_B_Cls);
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
}

void EscapingErrorTest::startupErrorIsShownAndEndsTheProgram_data()
{
    errorIsShownAndTheWindowGoesOn_data();
}

// What escapes start-up, before any event loop runs, is shown the same way,
// and main() returns a failure.
void EscapingErrorTest::startupErrorIsShownAndEndsTheProgram()
{
    QFETCH(bool, standardError);
    QFETCH(QString, message);
    int status = 0;
    const bool shown = fixture::withModalBox(
        [&] {
            status = mitoka::runShowingStartupErrors([&]() -> int {
                if (standardError)
                    throw std::runtime_error(message.toStdString());
                throw 42;
            });
        },
        [&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("ヌエラ"));
            QCOMPARE(box->text(), message);
            QCOMPARE(box->icon(), QMessageBox::Critical);
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(shown);
    QCOMPARE(status, 1);
    QCOMPARE(mitoka::runShowingStartupErrors([] { return 7; }), 7);
}

MITOKA_TEST_MAIN(EscapingErrorTest)
#include "escaping_error_test.moc"
