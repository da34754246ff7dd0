/*
 * Presents the leading rows of a grid's model through a table view whose sizes, scrolling and
 * input are governed by the grid. The rows model keeps its own row count and turns the source's
 * signals into begin and end calls of its own, clipped to a limit, then tops up or trims to that
 * limit. The pane's fitRows sets the limits through showRows, which then fits the view's sections
 * to the rows that came in. Mouse and wheel events go to the grid, and the grid brings its state
 * up to date before a pane paints.
 */
#include "ui/FlexGridPane.h"
#include "ui/FlexGrid.h"
#include "ui/FlexGridModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <limits>

namespace raridi::ui {

FlexGridRowsModel::FlexGridRowsModel(FlexGridModel *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    // The members that reach for the source test this pointer, so a pane that outlives the grid's
    // model gives no columns, flags or data.
    connect(source, &QObject::destroyed, this, [this] { m_source = nullptr; });
    // Rows put in or taken out among those shown go through as such; those past them
    // do not concern the pane, except that rows taken out above the limit bring the
    // ones after them up into it.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int first, int last) {
        // Zero tells the rowsInserted handler that no beginInsertRows was made here, so it must
        // not call endInsertRows.
        m_pending = 0;
        // The second test takes rows appended right after the last one shown while there is room.
        // With a limit of 3 and 2 rows shown, five rows put in at row 1 are announced as rows 1 to
        // 2; the count goes to 4 and fitToLimit then cuts it back to 3.
        if (first < m_count || (first == m_count && m_count < m_limit)) {
            m_pending = std::min(last - first + 1, m_limit - first);
            beginInsertRows({}, first, first + m_pending - 1);
        }
    });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_pending > 0) {
            m_count += m_pending;
            m_pending = 0;
            endInsertRows();
        }
        fitToLimit(); // rows pushed past the limit go
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        m_pending = 0;
        if (first < m_count) {
            // With 3 of 10 rows shown, taking out rows 1 to 5 removes only rows 1 to 2 here; the
            // count falls to 1 and fitToLimit brings two rows back in.
            m_pending = std::min(last, m_count - 1) - first + 1;
            beginRemoveRows({}, first, first + m_pending - 1);
        }
    });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_pending > 0) {
            m_count -= m_pending;
            m_pending = 0;
            endRemoveRows();
        }
        fitToLimit(); // rows after the ones taken out come up
    });
    // The limit concerns rows only, so column changes pass on unclipped.
    connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertColumns({}, first, last); });
    connect(source, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(source, &QAbstractItemModel::columnsRemoved, this, [this] { endRemoveColumns(); });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &tl, const QModelIndex &br, const QList<int> &roles) {
                // A change reaching past the shown rows is cut short: with 2 rows shown, rows 1 to
                // 9 become row 1 alone.
                if (tl.row() < m_count)
                    emit dataChanged(index(tl.row(), tl.column()), index(std::min(br.row(), m_count - 1), br.column()), roles);
            });
}

int FlexGridRowsModel::target() const
{
    // The rowsInserted and rowsRemoved handlers get here once the source already counts its rows
    // anew.
    return m_source ? std::min(m_limit, m_source->rowCount()) : 0;
}

void FlexGridRowsModel::fitToLimit()
{
    const int n = target();
    // When the count is already right neither branch runs and views hear nothing.
    if (n > m_count) {
        beginInsertRows({}, m_count, n - 1);
        m_count = n;
        endInsertRows();
    } else if (n < m_count) {
        beginRemoveRows({}, n, m_count - 1);
        m_count = n;
        endRemoveRows();
    }
}

void FlexGridRowsModel::setLimit(int n)
{
    m_limit = std::max(n, 0);
    fitToLimit();
}

int FlexGridRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int FlexGridRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->columnCount();
}

Qt::ItemFlags FlexGridRowsModel::flags(const QModelIndex &idx) const
{
    return m_source ? m_source->flags(idx) : Qt::ItemFlags();
}

QVariant FlexGridRowsModel::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.row() >= m_count || !m_source)
        return {};
    // Rows are numbered as in the source, so the numbers go over without mapping an index.
    return m_source->cellData(idx.row(), idx.column(), role);
}

FlexGridPane::FlexGridPane(FlexGrid *grid, FlexGridModel *model, QAbstractItemDelegate *delegate)
    : QTableView(grid), g(grid)
{
    // showRows casts model() back to this type unchecked, so the pane must keep this model. It has
    // no rows until a limit is set.
    setModel(new FlexGridRowsModel(model, this));
    setItemDelegate(delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // Hidden bars still hold the scroll position, which follow() sets.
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
    // Without tracking, moves with no button down would not reach eventFilter and so not the grid.
    viewport()->setMouseTracking(true);
}

void FlexGridPane::fitRows(FlexGrid *grid)
{
    // Until m_top is set this does nothing; from then on m_corner and m_left are used unchecked
    // and must exist too.
    if (!grid->m_top)
        return;
    grid->m_top->showRows(grid->m_fixedRows, false);
    grid->m_corner->showRows(grid->m_fixedRows, false);
    grid->m_left->showRows(grid->m_fixedCols > 0 ? std::numeric_limits<int>::max() : 0, true);
}

void FlexGridPane::showRows(int limit, bool beside)
{
    auto *rows = static_cast<FlexGridRowsModel *>(model());
    // Taken before the limit changes: beside the body, heights are set only when the pane goes
    // from no rows to some.
    const int before = rows->rowCount();
    rows->setLimit(limit);
    const int n = rows->rowCount();
    QHeaderView *h = verticalHeader();
    auto fit = [&](int r) {
        const int px = g->rowPx(r);
        if (h->sectionSize(r) != px)
            h->resizeSection(r, px);
    };
    if (!beside) {
        // A few rows: those brought up by rows taken out above them come in at the
        // default height.
        for (int r = 0; r < n; ++r) {
            // Shown before it is fitted, because a hidden section reports a size of 0.
            if (isRowHidden(r))
                setRowHidden(r, false);
            fit(r);
        }
    } else if (before == 0 && n > 0) {
        // Every row comes in: those of a height of their own get it, the fixed ones go.
        for (int r = 0; r < n && r < int(g->m_rowHeight.size()); ++r)
            if (g->m_rowHeight[size_t(r)] >= 0)
                fit(r);
        for (int r = 0; r < g->m_fixedRows && r < n; ++r)
            setRowHidden(r, true);
    }
}

void FlexGridPane::follow(int hValue, int vValue)
{
    if (hValue >= 0 && horizontalScrollBar()->value() != hValue) {
        // A scroll bar clamps to its maximum, which may lag behind a pending layout: asked for 260
        // with a maximum of 200 it would stop at 200, so the range is worked out first.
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
            // Returning true ends the event here, so the table view does no mouse handling of its
            // own.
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
    // These calls precede the base class's painting, so that what they change is in what gets
    // drawn.
    g->flushMerges();
    g->showSpansOfVisibleRows();
    g->fitBeforePainting();
    QTableView::paintEvent(e);
}

} // namespace raridi::ui
