#include "common/GridSearch.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

namespace raridi::common {

QColor pickHighlightColor(PickGridKind kind)
{
    return ui::vbColor(kind == PickGridKind::Form ? 0x80C0FF : 0x00FF00);
}

namespace {

// Sorts rows 1..last by column col in generic ascending order, keeping the current
// row number.
void sortDataRows(ui::FlexGrid *grid, int col)
{
    const int keepRow = grid->Row();
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    grid->setCol(col);
    grid->setRow(1);
    grid->setRowSel(grid->Rows() - 1);
    grid->setColSel(col);
    grid->setSort(1); // generic ascending
    grid->setCurrentCell(keepRow, col);
    grid->setRedraw(redraw);
}

void markCurrentCell(ui::FlexGrid *grid, const QColor &color)
{
    const int fill = grid->FillStyle();
    grid->setFillStyle(0);
    grid->setCellBackColor(color);
    grid->setFillStyle(fill);
}

} // namespace

int SearchPickGrid(ui::FlexGrid *grid, const QString &searchText, PickGridKind kind)
{
    if (!grid || grid->Rows() < 2 || grid->Cols() < 1)
        return -1;
    const int col = grid->Col();
    markCurrentCell(grid, QColor()); // back to the grid's own background

    const bool empty = kind == PickGridKind::Form ? searchText.isEmpty()
                                                  : searchText.trimmed().isEmpty();
    sortDataRows(grid, col);
    if (empty) {
        grid->setTopRow(1);
        grid->setCurrentCell(1, col);
        markCurrentCell(grid, pickHighlightColor(kind));
        return 1;
    }

    // The cell begins with the whole search text, blanks included: "NEW " finds
    // "NEW DELHI" and not "NEWTON".
    const QString wanted = searchText.toUpper();
    const qsizetype len = searchText.size();
    for (int r = 1; r < grid->Rows(); ++r) {
        QString cell = grid->TextMatrix(r, col);
        if (kind == PickGridKind::Form)
            cell = cell.trimmed();
        if (cell.left(len).toUpper() == wanted) {
            grid->setTopRow(r);
            grid->setCurrentCell(r, col);
            markCurrentCell(grid, pickHighlightColor(kind));
            return r;
        }
    }
    return -1;
}

int SearchGridByPrefix(ui::FlexGrid *grid, const QString &searchText)
{
    return SearchPickGrid(grid, searchText, PickGridKind::Form);
}

int SearchActiveGridByPrefix(ui::FlexGrid *grid, const QString &searchText)
{
    return SearchPickGrid(grid, searchText, PickGridKind::Active);
}

} // namespace raridi::common
