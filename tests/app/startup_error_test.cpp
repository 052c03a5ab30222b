// What escapes start-up, before any event loop runs (a window layout that
// cannot be loaded, say), is shown as an escaping command's error is, and
// main() then returns a failure.
#include "window_fixture.h"

#include <stdexcept>

class StartupErrorTest : public QObject {
    Q_OBJECT

private slots:
    void errorIsShownAndEndsTheProgram();
};

void StartupErrorTest::errorIsShownAndEndsTheProgram()
{
    for (const bool standardError : {true, false}) {
        const QString message =
            standardError ? QStringLiteral("cannot load the window layout") : "Unknown error";
        int status = 0;
        QVERIFY2(fixture::showsErrorBox(
                     [&] {
                         status = mitoka::runShowingStartupErrors([&]() -> int {
                             if (standardError)
                                 throw std::runtime_error(message.toStdString());
                             throw 42;
                         });
                     },
                     message),
                 qPrintable(message));
        QCOMPARE(status, 1);
    }
    // A start-up that ends normally keeps its status.
    QCOMPARE(mitoka::runShowingStartupErrors([] { return 7; }), 7);
}

MITOKA_TEST_MAIN(StartupErrorTest)
#include "startup_error_test.moc"
