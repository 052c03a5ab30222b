#include "screen_centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace mitoka {
namespace {

// How long after showing the window its frame may still change: a window
// manager frames the window only after it is shown.
constexpr int FramingTime = 5000; // milliseconds
// How many checks in a row (10 ms apart) find the window centred before
// the checks end.
constexpr int SettledChecks = 20;

} // namespace

ScreenCentring::ScreenCentring(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    m_checks.setInterval(10);
    connect(&m_checks, &QTimer::timeout, this, &ScreenCentring::check);
}

bool ScreenCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_shown) {
        // Centred at once (right where no window manager adds a frame), then
        // again once the frame is known.
        m_shown = true;
        centre();
        m_sinceShown.start();
        m_checks.start();
    } else if (event->type() == QEvent::Resize && m_shown) {
        // A message box takes its final size while it is being shown.
        centre();
    }
    return false;
}

void ScreenCentring::check()
{
    // Until the window has stood centred, with its frame, for a while: the
    // window manager may still place it after framing it.
    const QWindow *window = m_window->windowHandle();
    const bool framed = window && !window->frameMargins().isNull();
    m_centredChecks = framed && centre() ? m_centredChecks + 1 : 0;
    if (m_centredChecks >= SettledChecks || m_sinceShown.elapsed() > FramingTime ||
        !m_window->isVisible()) {
        m_checks.stop();
        m_window->removeEventFilter(this);
    }
}

bool ScreenCentring::centre()
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return true;
    const QRect area = screen->geometry();
    // The window system's own idea of the frame, which the widget learns
    // only from later events.
    QMargins margins;
    if (const QWindow *window = m_window->windowHandle())
        margins = window->frameMargins();
    const QSize frame = m_window->size().grownBy(margins);
    const QPoint at = m_window->geometry().topLeft() - QPoint(margins.left(), margins.top());
    // A top-level widget's position is that of its frame.
    const QPoint centred(area.x() + std::max(0, (area.width() - frame.width()) / 2),
                         area.y() + std::max(0, (area.height() - frame.height()) / 2));
    if (at == centred)
        return true;
    m_window->move(centred);
    return false;
}

} // namespace mitoka
