/*
 * Keeps the model's parallel vectors in step while rows and columns are added or moved, and copies
 * a finished model into a FlexGrid. Builders fill the model first; showReportGrid() then replaces
 * everything the widget held in one pass, without changing the model.
 */
#include "exams/ReportGrid.h"

#include "ui/FlexGrid.h"

#include <QSignalBlocker>
#include <QStringList>

namespace raridi::exams {

// Rows already present get an empty cell too, so columns and rows can be added in either order.
// References from at() must not be kept across this call, as the rows may be reallocated.
int ReportGrid::addColumn(const ReportColumn &c)
{
    columns.push_back(c);
    for (auto &row : cells)
        row.emplace_back();
    return cols() - 1;
}

int ReportGrid::addRow()
{
    cells.emplace_back(size_t(cols()));
    rowData.push_back(0);
    mergeRow.push_back(false);
    return rows() - 1;
}

void ReportGrid::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= rows() || to >= rows() || from == to)
        return;
    // The item is taken out before it is put back, so it ends at index `to` in both directions:
    // moving 0 to 2 turns A B C D into B C A D.
    auto move = [from, to](auto &v) {
        auto item = std::move(v[size_t(from)]);
        v.erase(v.begin() + from);
        v.insert(v.begin() + to, std::move(item));
    };
    move(cells);
    move(rowData);
    // std::vector<bool> hands out proxies to its bits, so the flag is copied into a real bool
    // before the erase shifts them.
    bool flag = mergeRow[size_t(from)];
    mergeRow.erase(mergeRow.begin() + from);
    mergeRow.insert(mergeRow.begin() + to, flag);
}

void ReportGrid::fillRow(int r, const QString &t)
{
    for (auto &cell : cells[size_t(r)])
        cell.text = t;
}

QStringList ReportGrid::rowTexts() const
{
    QStringList out;
    for (const auto &row : cells) {
        QStringList texts;
        for (const ReportCell &c : row)
            texts << c.text;
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}

void showReportGrid(ui::FlexGrid &grid, const ReportGrid &m)
{
    // Signals stay blocked until the function returns, so filling the grid does not set off its
    // handlers.
    const QSignalBlocker quiet(&grid);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(std::max(1, m.cols()));
    grid.setRows(std::max(1, m.rows()));
    grid.setMergeCells(m.merge ? 1 : 0);
    for (int c = 0; c < m.cols(); ++c) {
        const ReportColumn &col = m.columns[size_t(c)];
        grid.setColWidth(c, col.width);
        grid.setColAlignment(c, col.align);
        grid.setColAlignmentFixed(c, col.alignFixed);
        grid.setColData(c, int(col.data));
    }
    for (int r = 0; r < m.rows(); ++r) {
        grid.setRowData(r, m.rowData[size_t(r)]);
        grid.setMergeRow(r, m.mergeRow[size_t(r)]);
        for (int c = 0; c < m.cols(); ++c) {
            const ReportCell &cell = m.at(r, c);
            grid.setTextMatrix(r, c, cell.text);
            if (!cell.back.isValid() && !cell.fore.isValid() && cell.fontSize <= 0 && cell.align < 0)
                continue;
            // The format setters take no position and work on the current cell, so it has to be
            // moved there first.
            grid.setCurrentCell(r, c);
            if (cell.back.isValid())
                grid.setCellBackColor(cell.back);
            if (cell.fore.isValid())
                grid.setCellForeColor(cell.fore);
            if (cell.fontSize > 0)
                grid.setCellFontSize(cell.fontSize);
            if (cell.align >= 0)
                grid.setCellAlignment(cell.align);
        }
    }
    // At least one row and one column stay unfixed: a model of 2 rows that asks for 2 fixed rows
    // gets 1.
    grid.setFixedRows(std::min(m.fixedRows, std::max(0, m.rows() - 1)));
    grid.setFixedCols(std::min(m.fixedCols, std::max(0, m.cols() - 1)));
    if (grid.Rows() > grid.FixedRows() && grid.Cols() > grid.FixedCols())
        grid.setCurrentCell(grid.FixedRows(), grid.FixedCols());
    grid.setRedraw(true);
}

} // namespace raridi::exams
