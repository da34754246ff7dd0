/*
 * Resizes a form's MDI sub-window to its canvas plus the window's own frame, capped at the panel's
 * visible area.
 */
#include "masters/CanvasWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QWidget>

namespace raridi::masters::parts {

void fitCanvasWindow(QWidget *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    const QWidget *canvas = form->findChild<QWidget *>(QStringLiteral("Canvas"));
    if (!sub || !sub->mdiArea() || !canvas)
        return;
    const QSize room = sub->mdiArea()->viewport()->size();
    const QSize frame = sub->size() - sub->widget()->size();
    // With a frame 30 high, a canvas of 700 wants 730; in a room of 720 the width grows by a
    // scroll bar.
    QSize wanted = canvas->size() + frame;
    if (wanted.height() > room.height())
        wanted.rwidth() += form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sub->resize(wanted.boundedTo(room));
}

} // namespace raridi::masters::parts
