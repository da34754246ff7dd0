#include "masters/FindGridRowByPrefix.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QSignalBlocker>

namespace raridi::masters {

namespace {

const quint32 kHighlight = 0x80C0FF; // light orange

void paintCurrent(ui::FlexGrid *grid, const QColor &color)
{
    const int fill = grid->FillStyle();
    grid->setFillStyle(0);
    grid->setCellBackColor(color);
    grid->setFillStyle(fill);
}

// Sorts the data rows on the current column, keeping the current cell's place.
void sortOnCurrentColumn(ui::FlexGrid *grid)
{
    const int row = grid->Row();
    const int col = grid->Col();
    if (grid->Rows() < 3) // nothing to order
        return;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    grid->setRow(1);
    grid->setRowSel(grid->Rows() - 1);
    grid->setColSel(col);
    grid->setSort(1);
    grid->setCurrentCell(row, col);
    grid->setRedraw(redraw);
}

} // namespace

int FindGridRowByPrefix(ui::FlexGrid *grid, const QString &text)
{
    if (!grid || grid->Cols() < 2)
        return -1;
    // The sort moves the current cell about; the grid's cell signals would let its
    // window paint cells that then travel with their rows.
    const QSignalBlocker quiet(grid);
    const QString t = text.trimmed();
    paintCurrent(grid, QColor());

    if (t.isEmpty()) {
        grid->setCol(0);
        sortOnCurrentColumn(grid);
        if (grid->Rows() < 2)
            return -1;
        grid->setTopRow(1);
        grid->setCurrentCell(1, 0);
        paintCurrent(grid, ui::vbColor(kHighlight));
        return 1;
    }

    sortOnCurrentColumn(grid);
    const qsizetype len = t.size();
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString name = grid->TextMatrix(r, 1).trimmed();
        if (name.size() >= len && name.left(len).compare(t, Qt::CaseInsensitive) == 0) {
            grid->setTopRow(r);
            grid->setCurrentCell(r, 1);
            paintCurrent(grid, ui::vbColor(kHighlight));
            return r;
        }
    }
    return -1;
}

} // namespace raridi::masters
