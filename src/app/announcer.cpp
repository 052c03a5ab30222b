#include "announcer.h"

#include <QAccessible>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#endif

namespace mitoka {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The notice the announcements appear in: no size, no painting, no focus,
// no clicks; only screen readers know it is there.
class AnnouncementNotice final : public QWidget {
public:
    explicit AnnouncementNotice(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("announcementNotice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
};

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
};

QAccessibleInterface *noticeAccessible(const QString &, QObject *object)
{
    if (auto *notice = dynamic_cast<AnnouncementNotice *>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

AnnouncementNotice &noticeOf(QWidget &widget)
{
    QWidget *window = widget.window();
    // The class has no meta-object of its own, so it is told by its type.
    for (QObject *child : window->children()) {
        if (auto *notice = dynamic_cast<AnnouncementNotice *>(child))
            return *notice;
    }
    static const bool installed = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    return *new AnnouncementNotice(window);
}

} // namespace
#endif

void announce(QWidget &widget, const QString &text)
{
    if (text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&widget, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    AnnouncementNotice &notice = noticeOf(widget);
    // Hidden first, so that showing it again is a new notification even
    // when the text is the same as the last one.
    notice.hide();
    notice.setAccessibleName(text);
    notice.show();
#endif
}

} // namespace mitoka
