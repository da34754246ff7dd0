#pragma once
// Scrolls a screen's scroll area so that the box that took the focus shows. A box
// larger than the view (a grid) is left where part of it shows, else brought in by its
// top left corner: the view never jumps past the headings above it.

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QWidget>

namespace raridi::ui {

inline void scrollToFocusedBox(QScrollArea *scroll, QWidget *box)
{
    QWidget *inner = scroll ? scroll->widget() : nullptr;
    if (!inner || !box || !inner->isAncestorOf(box))
        return;
    const QRect rect(box->mapTo(inner, QPoint(0, 0)), box->size());
    const QRect seen(-inner->pos(), scroll->viewport()->size());
    if (rect.width() <= seen.width() && rect.height() <= seen.height())
        scroll->ensureWidgetVisible(box, 0, 0);
    else if (!seen.intersects(rect))
        scroll->ensureVisible(rect.left(), rect.top(), 0, 0);
}

} // namespace raridi::ui
