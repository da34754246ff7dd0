#pragma once
// A pane over a FlexGrid's margin that shows fixed cells: the fixed rows (following the
// body's sideways scrolling), the fixed columns (following its up-and-down scrolling)
// or the corner where both meet. It shares the grid's model and painting. Private to
// the grid.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

namespace raridi::ui {

class FlexGrid;
class FlexGridModel;

// The first rows of a grid's model, as a pane shows them: the fixed rows for the panes
// over the body, every row or none for the pane beside it (none while the grid has no
// fixed column). A pane's view keeps a section per row it is given: a register of
// 400,000 rows costs the panes that show only its headings nothing per row. Its rows
// and columns are the model's, numbered alike; changes to the model's rows and
// columns come through as they happen.
class FlexGridRowsModel : public QAbstractTableModel
{
public:
    FlexGridRowsModel(FlexGridModel *source, QObject *parent);

    // Shows the first n rows (as many as the model has, when fewer).
    void setLimit(int n);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &idx) const override;
    QVariant data(const QModelIndex &idx, int role) const override;

private:
    int target() const;
    void fitToLimit();
    FlexGridModel *m_source;
    int m_limit = 0;
    int m_count = 0;
    int m_pending = 0; // rows of a change of the model's rows under way
};

class FlexGridPane : public QTableView
{
public:
    FlexGridPane(FlexGrid *grid, FlexGridModel *model, QAbstractItemDelegate *delegate);

    // Every pane of the grid given the rows it shows (after a change of the fixed rows
    // or columns, or of the rows): the panes over the body the fixed rows, the pane
    // beside it every row while there are fixed columns, else none. Rows that come in
    // are given their heights and, beside the body, the fixed rows hidden.
    static void fitRows(FlexGrid *grid);

    // Follows the body's scrolling (negative: leave that direction alone).
    void follow(int hValue, int vValue);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void showRows(int limit, bool beside);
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
