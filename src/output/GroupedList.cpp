#include "output/GroupedList.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

namespace raridi::output {

namespace {

int appendRow(ui::FlexGrid &grid)
{
    grid.setRows(grid.Rows() + 1);
    return grid.Rows() - 1;
}

// A row whose first cell is styled: made current, then bold or coloured.
void appendStyledRow(ui::FlexGrid &grid, const QString &text, bool bold, bool coloured)
{
    const int r = appendRow(grid);
    grid.setTextMatrix(r, 0, text);
    grid.setCurrentCell(r, 0);
    if (bold)
        grid.setCellFontBold(true);
    if (coloured)
        grid.setCellBackColor(ui::vbColor(kGroupRowColour));
}

} // namespace

int appendGroupedRows(ui::FlexGrid &grid, const std::vector<GroupedListRow> &rows, const GroupedListTexts &texts)
{
    int groups = 0;
    int inGroup = 0;
    int total = 0;
    QString key;
    for (const GroupedListRow &row : rows) {
        if (groups == 0 || row.key != key) {
            if (inGroup > 1)
                appendStyledRow(grid, texts.countText + QString::number(inGroup), true, false);
            if (inGroup > 0)
                appendRow(grid);
            appendStyledRow(grid, row.caption, false, true);
            key = row.key;
            inGroup = 0;
            ++groups;
        }
        const int r = appendRow(grid);
        for (int c = 0; c < row.cells.size() && c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, row.cells[c]);
        ++inGroup;
        ++total;
    }
    if (inGroup > 1)
        appendStyledRow(grid, texts.countText + QString::number(inGroup), true, false);
    if (groups > 1) {
        appendRow(grid);
        appendStyledRow(grid, texts.totalText + QString::number(total), true, false);
    }
    appendRow(grid);
    return groups;
}

} // namespace raridi::output
