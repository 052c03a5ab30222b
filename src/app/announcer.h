// Speech for screen readers without moving the focus, for the window that
// holds a widget.
//
// Qt 6.8 and later send QAccessibleAnnouncementEvent, which the AT-SPI
// bridge passes on as object:announcement (Orca 45 and later speak it).
// Older Qt (6.4 on Debian 12) has no such event, and its AT-SPI bridge drops
// QAccessible::Alert; what it does pass on and Orca speaks is a notification
// appearing: a widget of role QAccessible::Notification (AT-SPI's
// "notification") shown, which the bridge sends as
// object:state-changed:showing, and on which Orca says "notification" and
// the notification's name. So the window gets a notice of that role, of no
// size, that takes neither focus nor clicks; each announcement gives it the
// text as its name and shows it again.
#pragma once

#include <QString>

class QWidget;

namespace mitoka {

// Has screen readers say `text` for the window of `widget`; politely, after
// what they are saying. Empty text says nothing.
void announce(QWidget &widget, const QString &text);

} // namespace mitoka
