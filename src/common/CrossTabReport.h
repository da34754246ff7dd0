#pragma once
// The cross-tab text report of a register grid (the register window's "Save" button):
// the grid's body becomes (RowName, ColName, Value) records, one per cell, which are
// laid out again as a cross-tab (row captions down, column captions across) in a
// paginated text file in the program folder. The file is named after this desktop
// ("<computer name>Demandbills.txt"), so that two desktops sharing the folder do not
// overwrite each other's report; each call overwrites this desktop's file.

#include "common/ExportExcel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::common {

struct CrossTabRecord {
    QString rowName; // the text of the row's first cell (column 0)
    QString colName; // the text of the column's heading cell (row 0)
    QString value;   // the text of the cell
};

// One record per body cell (rows 1.., columns 1..), in grid order: all columns of
// row 1, then row 2, and so on. Texts as they are; nothing merged.
std::vector<CrossTabRecord> GridCrossTabRecords(const GridCells &grid);

// The cross-tab pages of the records, through the report engine's paginated text: the
// cells of the cross-tab become the engine's table (one record per row caption and
// band of columns) and a layout "Report1" made for them at each call prints it. One line per distinct row
// caption and one column per distinct column caption, both in the order they first
// appear. Records that meet in one cell (two grid rows with the same caption) add up
// when their values are numbers; otherwise the first non-empty value stands. Columns
// that do not fit the line width go on further pages, which repeat the column
// headings and the row captions. Each page holds linesPerPage lines, the last of them
// "Page n"; trailing blanks are left off.
QStringList RenderCrossTabPages(const std::vector<CrossTabRecord> &records, int linesPerPage,
                                int charsPerLine);

// This desktop's report file: app().appPath + "/" + computer name + "Demandbills.txt";
// "" with the reason in *error when the home folder is not the user's own.
QString CrossTabReportPath(QString *error = nullptr);

// Writes the report of the grid with the text-printing page size of this desktop
// (lines per page and characters per line of the settings store) and returns the
// file's path. A grid without a body (only a heading row or only the first column)
// writes nothing and gives an empty text, as does a file that cannot be written. The
// file is for its owner alone.
QString ExportGridCrossTabReport(const GridCells &grid);

} // namespace raridi::common
