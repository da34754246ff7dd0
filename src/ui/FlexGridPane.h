#pragma once
// A pane over a FlexGrid's margin that shows fixed cells: the fixed rows (following the
// body's sideways scrolling), the fixed columns (following its up-and-down scrolling)
// or the corner where both meet. It shares the grid's model and painting. Private to
// the grid.

#include <QHeaderView>
#include <QTableView>

namespace raridi::ui {

class FlexGrid;

class FlexGridPane : public QTableView
{
public:
    FlexGridPane(FlexGrid *grid, QAbstractItemModel *model, QAbstractItemDelegate *delegate);

    // Follows the body's scrolling (negative: leave that direction alone).
    void follow(int hValue, int vValue);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    FlexGrid *g;
};

// The body's headers: covered by the panes, they only hold the margin in which the
// panes sit (the table view sizes its margins from its headers' size hints). Their size
// is the margin's, set by the grid; their captions are never measured.
class FlexGridMarginHeader : public QHeaderView
{
public:
    FlexGridMarginHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent) {}
    QSize sizeHint() const override { return {minimumWidth(), minimumHeight()}; }
};

} // namespace raridi::ui
