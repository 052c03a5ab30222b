/*
 * Finds the widget whose hint applies under the pointer and times its pop-up. An Enter event looks
 * the hint up through the hint rule, which reads the widgets by way of WidgetTree, and starts a
 * single-shot timer whose timeout shows the text. Input, hiding or leaving the owner cancels it.
 */
#include "hints.h"

#include <hint_rule.h>

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace mitoka {
namespace {

// The widgets as the hint rule sees them: the settings are the widgets'
// dynamic properties "ShowHint", "ParentShowHint" and "Hint".
struct WidgetTree {
    using Node = const QWidget *;
    using Text = QString;
    static Node parent(Node widget) { return widget->parentWidget(); }
    static bool none(Node widget) { return widget == nullptr; }
    static std::optional<bool> showHint(Node widget)
    {
        const QVariant own = widget->property("ShowHint");
        return own.isValid() ? std::optional<bool>(own.toBool()) : std::nullopt;
    }
    // An unset property reads as false here, whereas showHint keeps unset apart from false.
    static bool parentShowHint(Node widget) { return widget->property("ParentShowHint").toBool(); }
    static std::optional<Text> hint(Node widget)
    {
        QString text = widget->property("Hint").toString();
        return text.isEmpty() ? std::nullopt : std::optional<Text>(std::move(text));
    }
};

} // namespace

Hint hintFor(const QWidget *widget)
{
    const auto found = frontend::hintFor(WidgetTree{}, widget);
    if (!found)
        return {};
    // The rule walks const widgets, but QToolTip and the QPointer members need a mutable one.
    return {const_cast<QWidget *>(found->owner), found->text};
}

HintController::HintController(QWidget *window) : QObject(window)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(frontend::HintShowDelayMs);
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
        // The cast holds because the filter is installed on widgets only.
        const Hint hint = hintFor(static_cast<QWidget *>(watched));
        // Moving between widgets that share an owner neither restarts the delay nor hides a hint
        // already up.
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
        // Must come before cancel(), which clears m_owner; without an owner, an earlier dismissal
        // stands.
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
    // Events are only watched, so the controls still receive them.
    return false;
}

void HintController::showPending()
{
    if (m_owner)
        QToolTip::showText(QCursor::pos(), m_text, m_owner, QRect(), frontend::HintHideDelayMs);
}

void HintController::cancel()
{
    m_delay.stop();
    // Without an owner, a tooltip shown by other code is left alone.
    if (m_owner)
        QToolTip::hideText();
    m_owner = nullptr;
    m_text.clear();
}

} // namespace mitoka
