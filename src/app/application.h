// The application object: the last line of defence for errors that escape a
// command. The application title (application_identity.h) is the icon text
// that taskbars show and the caption of every message box.
#pragma once

#include "application_identity.h"

#include <QApplication>
#include <QString>

#include <functional>

namespace mitoka {

// The window class desktops match windows with; the desktop entry's
// StartupWMClass names the same.
inline const QString WindowClass = QStringLiteral("mitoka");

class MitokaApplication : public QApplication {
public:
    MitokaApplication(int &argc, char **argv);

    // Delivers the event; an exception that escapes its handler is shown in
    // a message box and the program goes on.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void loadQtJapaneseTexts();
};

// Shows `message` with a stop icon, captioned with the application title.
void showErrorMessage(const QString &message);

// Runs start-up and the event loop in `run`. An exception that escapes them
// (a window layout that cannot be loaded, say) is shown as an escaping
// command's is, and the program then ends with status 1.
int runShowingStartupErrors(const std::function<int()> &run);

} // namespace mitoka
