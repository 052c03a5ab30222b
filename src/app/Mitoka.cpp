// ミトカ勘定プログラム: counts out cash in yen.
#include "Unit2.h"
#include "application.h"
#include "sheet_files.h"
#include "termination_signals.h"

#include <QDir>
#include <QScopeGuard>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    mitoka::MitokaApplication application(argc, argv);
    // The sheets that earlier runs could not delete (a crash, or a browser
    // still opening one) go now; those of a copy that runs stay.
    mitoka::sheets::removeStale(QDir::tempPath());
    mitoka::quitOnTerminationSignals(application);
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [] { mitoka::sheets::removeOwn(); });
    // The session may end the program without a quit after this.
    QObject::connect(&application, &QGuiApplication::commitDataRequest,
                     [](QSessionManager &) { mitoka::sheets::removeOwn(); });
    return mitoka::runShowingStartupErrors([&application] {
        TForm2 window;
        Form2 = &window;
        const auto forget = qScopeGuard([] { Form2 = nullptr; });
        window.show();
        return application.exec();
    });
}
