#include "hints.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace mitoka {
namespace {

bool showsHints(const QWidget *widget)
{
    const QVariant own = widget->property("ShowHint");
    const bool fromParent = !own.isValid() || widget->property("ParentShowHint").toBool();
    if (fromParent && widget->parentWidget())
        return showsHints(widget->parentWidget());
    return own.toBool();
}

QString ownHint(const QWidget *widget)
{
    return widget->property("Hint").toString();
}

} // namespace

Hint hintFor(const QWidget *widget)
{
    const QWidget *owner = widget;
    while (owner && !showsHints(owner))
        owner = owner->parentWidget();
    if (!owner)
        return {};
    for (const QWidget *holder = owner; holder; holder = holder->parentWidget()) {
        if (const QString text = ownHint(holder); !text.isEmpty())
            return {const_cast<QWidget *>(owner), text};
    }
    return {};
}

HintController::HintController(QWidget *window) : QObject(window)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(ShowDelayMs);
    // A coarse timer may fire up to 5 % early; the hint never shows before
    // the pointer has rested for the whole delay.
    m_delay.setTimerType(Qt::PreciseTimer);
    connect(&m_delay, &QTimer::timeout, this, &HintController::showPending);

    window->installEventFilter(this);
    for (QWidget *child : window->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool HintController::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter: {
        const Hint hint = hintFor(static_cast<QWidget *>(watched));
        if (hint.owner != m_owner && hint.owner != m_dismissed) {
            cancel();
            if (hint.owner) {
                m_owner = hint.owner;
                m_text = hint.text;
                m_delay.start();
            }
        }
        break;
    }
    case QEvent::Leave:
        if (watched == m_dismissed)
            m_dismissed = nullptr;
        if (watched == m_owner)
            cancel();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (m_owner)
            m_dismissed = m_owner;
        cancel();
        break;
    case QEvent::Hide:
        cancel();
        break;
    default:
        break;
    }
    return false;
}

void HintController::showPending()
{
    if (m_owner)
        QToolTip::showText(QCursor::pos(), m_text, m_owner, QRect(), HideDelayMs);
}

void HintController::cancel()
{
    m_delay.stop();
    if (m_owner)
        QToolTip::hideText();
    m_owner = nullptr;
    m_text.clear();
}

} // namespace mitoka
