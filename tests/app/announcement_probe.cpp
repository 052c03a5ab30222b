// The window with announcements for the desktop check of what reaches the
// accessibility bus: shows the main window and announces the text given,
// once a second, until it is ended.
//   announcement_probe TEXT
#include "Unit2.h"
#include "announcer.h"
#include "application.h"

#include <QPushButton>
#include <QTimer>

int main(int argc, char **argv)
{
    mitoka::MitokaApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString text = QString::fromUtf8(argv[1]);
    TForm2 form;
    form.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &form,
                     [&] { mitoka::announce(*form.B_B_calc, text); });
    timer.start(1000);
    return app.exec();
}
