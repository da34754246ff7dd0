#pragma once
// ReportGrid: the plain cell model that the report card, attendance and CCE
// certificate builders fill and that the report screens show in their FlexGrid (and
// the CCE printout reads). Nothing here touches a widget but showReportGrid().
//
// Per cell: text, background and text colours (invalid: the grid's own), font size
// (0: the grid's own) and alignment (-1: the column's). Per row: RowData (999999 and
// 9999994 are the text printout's join marks) and the merge flag. Per column: width
// in twips, alignment of its cells and headings (FlexGrid codes) and ColData.

#include <QColor>
#include <QString>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::exams {

inline constexpr int kJoinRowMark = 999999;     // equal neighbours print as one cell
inline constexpr int kCentredRowMark = 9999994; // joined and printed centred

// FlexGrid alignment codes.
inline constexpr int kAlignLeftCentre = 1;
inline constexpr int kAlignCentre = 4;

struct ReportCell {
    QString text;
    QColor back, fore;
    double fontSize = 0;
    int align = -1;
};

struct ReportColumn {
    int width = 1000;
    int align = kAlignLeftCentre;
    int alignFixed = kAlignLeftCentre;
    qint64 data = 0;
};

struct ReportGrid {
    std::vector<ReportColumn> columns;
    std::vector<std::vector<ReportCell>> cells; // per row, one per column
    std::vector<int> rowData;
    std::vector<bool> mergeRow;
    int fixedRows = 0, fixedCols = 0;
    bool merge = false;

    int rows() const { return int(cells.size()); }
    int cols() const { return int(columns.size()); }
    // Appends a column (to every row) and gives its index.
    int addColumn(const ReportColumn &c);
    // Appends an empty row and gives its index.
    int addRow();
    // Moves row `from` to index `to`, the rows between shifting by one.
    void moveRow(int from, int to);
    ReportCell &at(int r, int c) { return cells[size_t(r)][size_t(c)]; }
    const ReportCell &at(int r, int c) const { return cells[size_t(r)][size_t(c)]; }
    QString text(int r, int c) const { return r < rows() && c < cols() ? at(r, c).text : QString(); }
    void setText(int r, int c, const QString &t) { at(r, c).text = t; }
    // Every cell of row r gets the text.
    void fillRow(int r, const QString &t);
    // The rows as "cell|cell|...", for tests and the printout's table.
    QStringList rowTexts() const;
};

// The grid shows the model: sizes, texts, formats, row and column data, merging.
void showReportGrid(ui::FlexGrid &grid, const ReportGrid &model);

} // namespace raridi::exams
