#include "application.h"
#include "mitoka_version.h"

#include <QMessageBox>

#include <exception>

namespace mitoka {

MitokaApplication::MitokaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The X11 window class takes the application name; window titles stay
    // untouched (unlike with an application display name).
    setApplicationName(ApplicationTitle);
    setApplicationVersion(QStringLiteral(MITOKA_VERSION));
    // Lets desktops match the window with the installed desktop entry.
    setDesktopFileName(QStringLiteral("io.github.mitoka.Mitoka"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/mitoka.xpm")));
}

bool MitokaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showErrorMessage(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorMessage(QStringLiteral("Unknown error"));
    }
    return false;
}

void showErrorMessage(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowIconText(ApplicationTitle);
    box.exec();
}

} // namespace mitoka
