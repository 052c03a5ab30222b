#include "application.h"
#include "mitoka_version.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

namespace mitoka {
namespace {

// The message for the exception being handled.
QString escapingErrorText()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

MitokaApplication::MitokaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The X11 window class takes the application name. It is ASCII, as the
    // property's Latin-1 text requires, and matches the desktop entry's
    // StartupWMClass; taskbars show the icon text, the application title.
    // Window titles stay untouched (unlike with an application display name).
    setApplicationName(WindowClass);
    setApplicationVersion(QStringLiteral(MITOKA_VERSION));
    // Lets desktops match the window with the installed desktop entry.
    setDesktopFileName(QStringLiteral("io.github.mitoka.Mitoka"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/mitoka.xpm")));
    loadQtJapaneseTexts();
}

void MitokaApplication::loadQtJapaneseTexts()
{
    // The program speaks Japanese whatever the desktop's language, Qt's own
    // texts (the memos' context menus, the message box's button) included.
    // Without the translation files they stay English.
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

bool MitokaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showErrorMessage(escapingErrorText());
    }
    return false;
}

int runShowingStartupErrors(const std::function<int()> &run)
{
    try {
        return run();
    } catch (...) {
        showErrorMessage(escapingErrorText());
    }
    return 1;
}

void showErrorMessage(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowIconText(QString::fromUtf8(ApplicationTitle));
    box.exec();
}

} // namespace mitoka
