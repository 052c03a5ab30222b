// ミトカ勘定プログラム: counts out cash in yen.
#include "Unit2.h"
#include "application.h"

#include <QScopeGuard>

int main(int argc, char *argv[])
{
    mitoka::MitokaApplication application(argc, argv);
    return mitoka::runShowingStartupErrors([&application] {
        TForm2 window;
        Form2 = &window;
        // Declared after the window, so it runs before the window is destroyed, and Form2 never
        // points to a destroyed window.
        const auto forget = qScopeGuard([] { Form2 = nullptr; });
        window.show();
        return application.exec();
    });
}
