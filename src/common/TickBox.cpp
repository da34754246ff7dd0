/*
 * Paints a framed box on white, with a two-stroke tick when asked.
 */
#include "common/TickBox.h"

#include <QPainter>
#include <QPen>

namespace raridi::common {

QPixmap tickBoxPicture(bool ticked)
{
    QPixmap pm(15, 13);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // Covers columns 1 to 13 and rows 0 to 12, the full height.
    p.drawRect(1, 0, 12, 12);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 6, 9);
        p.drawLine(6, 9, 11, 3);
    }
    return pm;
}

} // namespace raridi::common
