#include "accounts/cashbooks/BookPage.h"

#include "ui/FlexGrid.h"

namespace raridi::accounts {

QString BookPage::dayCaption() const
{
    if (period)
        return first.toString() + QStringLiteral(" - ") + last.toString();
    return first.format(QStringLiteral("dd MMMM yyyy"));
}

std::vector<QStringList> bookGridCells(const BookGrid &book)
{
    std::vector<QStringList> out;
    QStringList headings;
    for (const BookColumn &c : book.columns)
        headings << c.heading;
    out.push_back(headings);
    for (const BookRow &r : book.rows)
        out.push_back(r.cells);
    if (book.rows.empty())
        out.push_back(QStringList(int(book.columns.size()), QString()));
    return out;
}

void showBookGrid(ui::FlexGrid &grid, const BookGrid &book)
{
    // The cell marker follows the cursor through the signals; none while filling.
    const bool blocked = grid.blockSignals(true);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(int(book.columns.size()));
    grid.setRows(1 + int(book.rows.size()) + (book.rows.empty() ? 1 : 0));
    for (int c = 0; c < book.columns.size(); ++c) {
        const BookColumn &col = book.columns.at(c);
        grid.setTextMatrix(0, c, col.heading);
        grid.setColWidth(c, col.widthTw);
        grid.setColAlignment(c, col.align);
        grid.setColAlignmentFixed(c, col.headingAlign >= 0 ? col.headingAlign : col.align);
    }
    for (int i = 0; i < int(book.rows.size()); ++i) {
        const BookRow &row = book.rows[i];
        for (int c = 0; c < row.cells.size() && c < book.columns.size(); ++c)
            grid.setTextMatrix(i + 1, c, row.cells.at(c));
        if (row.kind == BookRowKind::DayHeading) {
            grid.setRow(i + 1);
            grid.setCol(0);
            grid.setCellForeColor(QColor(255, 0, 0));
        } else if (row.kind == BookRowKind::GrandTotal) {
            grid.setRow(i + 1);
            for (int c = 0; c < book.columns.size(); ++c) {
                grid.setCol(c);
                grid.setCellBackColor(QColor(255, 255, 0));
                grid.setCellForeColor(QColor(255, 0, 0));
            }
        } else if (row.kind == BookRowKind::GroupTotal) {
            grid.setRow(i + 1);
            for (int c = 0; c < book.columns.size(); ++c)
                if (!row.cells.value(c).isEmpty()) {
                    grid.setCol(c);
                    grid.setCellFontBold(true);
                }
        }
    }
    grid.setFixedRows(1);
    grid.setFixedCols(book.fixedCols);
    grid.setRow(1);
    grid.setCol(book.fixedCols < book.columns.size() ? book.fixedCols : 0);
    grid.setRedraw(true);
    grid.blockSignals(blocked);
}

} // namespace raridi::accounts
