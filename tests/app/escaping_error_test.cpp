// An error that escapes a command is reported at the event loop in a stop
// message box captioned with the application title; the program goes on.
#include "window_fixture.h"

#include <stdexcept>

class EscapingErrorTest : public QObject {
    Q_OBJECT

private slots:
    void errorIsShownAndTheWindowGoesOn_data();
    void errorIsShownAndTheWindowGoesOn();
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

    QCOMPARE(QString::fromUtf8(mitoka::ApplicationTitle), QStringLiteral("ヌエラ"));
    QVERIFY(fixture::showsErrorBox([&] { w.click(w->B_B_wa); }, message));
    QObject::disconnect(failing);

    // What the command did before the error stays; the window still works.
    QCOMPARE(fixture::Window::row(w->Memo2, 11), QStringLiteral("4750"));
    QVERIFY(w->isVisible());
    w.click(w->B_B_Cls);
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
}

MITOKA_TEST_MAIN(EscapingErrorTest)
#include "escaping_error_test.moc"
