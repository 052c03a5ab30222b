/*
 * Paints two bevel rings over the label and turns a left double-click into a signal; one width
 * constant sizes both the rings and the margins.
 */
#include "panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace mitoka {
namespace {
constexpr int BevelWidth = 1;
}

Panel::Panel(QWidget *parent) : QLabel(parent)
{
    // Room for both rings: 2 * 1 = 2 pixels on each side, so the caption stays clear of them.
    setContentsMargins(2 * BevelWidth, 2 * BevelWidth, 2 * BevelWidth, 2 * BevelWidth);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), /*sunken=*/true, BevelWidth);
    qDrawShadePanel(&painter, outer.adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth),
                    palette(), /*sunken=*/false, BevelWidth);
}

void Panel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace mitoka
