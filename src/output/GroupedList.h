#pragma once
// The grouped list of the registers: rows of a query, already in their order, written
// into the register grid group by group.
//
//   std::vector<GroupedListRow> rows = ...;     // key (codes), caption (names), cells
//   GroupedListTexts t{"ROUTE BUS-STUDENTS: ", "TOTAL BUS-STUDENTS: "};
//   appendGroupedRows(*w->MSHFlexGrid1, rows, t);
//
// The grid arrives laid out (headings in row 0, its columns) with two rows, row 1
// blank. Each group gets, in this order: a blank row before it unless it is the first,
// its group row (the caption in column 0 on yellow), its rows, and a count row (count
// text and the group's number of rows, bold) when it has two or more rows. After the
// last group, when there are two or more groups: a blank row and the total row (total
// text and the number of rows, bold). Last comes one blank row, also when there are no
// rows at all.
//
// Groups follow the key, never the caption: two groups of one name (two classes named
// alike) stay apart as long as their rows arrive apart.

#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

struct GroupedListRow {
    QString key;       // what the rows are grouped by (codes)
    QString caption;   // what the group row shows (names)
    QStringList cells; // the row's cells from column 0
};

struct GroupedListTexts {
    QString countText; // followed by the group's number of rows
    QString totalText; // followed by the list's number of rows
};

// The colour of a group row's first cell (65535: red 255, green 255, blue 0).
inline constexpr unsigned kGroupRowColour = 0x00FFFF;

// Appends the groups and the closing blank row; returns the number of groups.
int appendGroupedRows(ui::FlexGrid &grid, const std::vector<GroupedListRow> &rows, const GroupedListTexts &texts);

} // namespace raridi::output
