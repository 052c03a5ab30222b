// Start-up to the first shown window: of the program's main window, of a bare
// Qt window ("bare"), or of a bare window showing one line of Japanese
// ("japanese", which pays for loading a Japanese font as the main window
// does). Once the window is first exposed (and painted), writes one byte to
// the descriptor named in BENCH_READY_FD and ends. run_timed --ready times it.
#include "Unit2.h"
#include "application.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Signals once the window is first exposed and its expose handling, which
// paints it, is done.
class FirstExpose : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(qApp, &signalReady, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void signalReady()
    {
        if (const char *fd = std::getenv("BENCH_READY_FD")) {
            const char byte = 1;
            [[maybe_unused]] const auto written = write(std::atoi(fd), &byte, 1);
        }
        QCoreApplication::quit();
    }

    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    const bool japanese = argc > 1 && std::strcmp(argv[1], "japanese") == 0;
    const bool bare = japanese || (argc > 1 && std::strcmp(argv[1], "bare") == 0);
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> window;
    if (bare) {
        application = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<QWidget>();
        window->resize(640, 480);
        if (japanese)
            new QLabel(QStringLiteral("ミトカ勘定プログラム"), window.get());
    } else {
        application = std::make_unique<mitoka::MitokaApplication>(argc, argv);
        auto form = std::make_unique<TForm2>();
        Form2 = form.get();
        window = std::move(form);
    }
    FirstExpose firstExpose;
    window->winId(); // creates the native window, so that its events can be watched
    window->windowHandle()->installEventFilter(&firstExpose);
    window->show();
    const int status = application->exec();
    Form2 = nullptr;
    return status;
}
