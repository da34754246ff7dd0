#include "ui/FlexGridPane.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace raridi::ui {

FlexGridPane::FlexGridPane(FlexGrid *grid, QAbstractItemModel *model, QAbstractItemDelegate *delegate)
    : QTableView(grid), g(grid)
{
    setModel(model);
    setItemDelegate(delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::NoFocus);
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    viewport()->installEventFilter(this);
    viewport()->setMouseTracking(true);
}

void FlexGridPane::follow(int hValue, int vValue)
{
    if (hValue >= 0 && horizontalScrollBar()->value() != hValue) {
        if (hValue > horizontalScrollBar()->maximum())
            updateGeometries();
        horizontalScrollBar()->setValue(hValue);
    }
    if (vValue >= 0 && verticalScrollBar()->value() != vValue) {
        if (vValue > verticalScrollBar()->maximum())
            updateGeometries();
        verticalScrollBar()->setValue(vValue);
    }
}

bool FlexGridPane::eventFilter(QObject *o, QEvent *e)
{
    if (o == viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            g->handlePaneMouse(this, static_cast<QMouseEvent *>(e));
            return true;
        case QEvent::Wheel:
            QCoreApplication::sendEvent(g->viewport(), e);
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(o, e);
}

void FlexGridPane::paintEvent(QPaintEvent *e)
{
    g->flushMerges();
    g->showSpansOfVisibleRows();
    QTableView::paintEvent(e);
}

} // namespace raridi::ui
