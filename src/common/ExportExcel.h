#pragma once
// Spreadsheet export of report grids. Each export writes a new workbook (.xlsx) into
// the export folder and opens it with the desktop's default spreadsheet program; the
// user saves it where wanted or discards it. Nothing is written to the data file.
//
//   ExportGridToExcel(*MSHFlexGrid1, "FEE RECEIPT REGISTER");
//
// Sheet layouts (rows and columns counted from 1):
// - one grid: title in A1 (bold); the grid from A3, its heading row bold with a
//   border around it; columns fitted to the grid's texts (not to the title);
// - day book and cash book pages (two or three grids): heading line A1, opening line
//   A3, the top grids' titles on row 5 (bold, boxed across the top block), their
//   heading rows on row 6 and data rows from row 7; the totals row under the longer
//   grid; the closing line two rows below it; the bottom grid's title three rows
//   further and the bottom grid under it, its heading row bold and boxed.
// Amounts and counts go in as numbers, so that the sheet sums them: a cell whose text is
// a plain number ("1250.50", "-3", "0.75"; no leading zeros, no separators, at most nine
// digits before the point when there is no point) in a column that may hold numbers.
// A number shown with two decimals keeps them ("0.00" format). Everything else is text
// as the grid shows it: "007", a 12-digit account number, "1,250.00", "12.50 Cr", the
// heading row. A grid's left-aligned columns hold texts (names, codes); a column's
// kind may also be given (GridCells::setColumnKind).

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::common {

// What a column holds, for the spreadsheet: Auto lets each cell's text decide.
enum class ColumnKind { Auto, Text, Number };

// Whether a cell's text is written as a number: the strict pattern above.
bool isPlainNumberText(const QString &text);

// The texts of a grid, row 0 being its heading row: a copy of a grid's cells, or rows
// built by the caller.
class GridCells {
public:
    GridCells() = default;
    explicit GridCells(std::vector<QStringList> rows);
    GridCells(std::initializer_list<QStringList> rows)
        : GridCells(std::vector<QStringList>(rows)) {}
    // Every cell of a grid, fixed rows and columns included; a grid can be passed
    // where GridCells are asked for: ExportGridToExcel(*MSHFlexGrid1, title).
    GridCells(const ui::FlexGrid &grid);

    int rows() const { return int(rows_.size()); }
    int cols() const { return cols_; }
    // The heading rows: the grid's fixed rows, row 0 of rows built by the caller.
    int headingRows() const { return headingRows_; }
    // Whether a row under the headings holds a text other than blanks.
    bool hasData() const;
    QString text(int row, int col) const; // "" outside the grid
    ColumnKind columnKind(int col) const;
    void setColumnKind(int col, ColumnKind kind);

private:
    std::vector<QStringList> rows_;
    std::vector<ColumnKind> kinds_;
    int cols_ = 0;
    int headingRows_ = 1;
};

// The progress window of the single-grid export. Whoever owns the progress window
// installs it (the export works without one).
struct ExportProgress {
    std::function<void(const QString &caption)> show;
    std::function<void(double percent)> update;
    std::function<void()> close;
};
void setExportProgress(ExportProgress progress);

// Where the workbooks are written: the folder "Exports" of the home folder, made (or
// brought, when it is there) for the user alone (0700), unless set (tests set it); an empty folder restores the default. The
// folder must be the user's own: a link in its place or a folder that another user owns
// is refused ("" with the reason in *error), and nothing is written.
void setExportFolder(const QString &folder);
QString exportFolder(QString *error = nullptr);

// Said when no program opened the workbook (followed by its path), and when it could
// not be written (followed by the export folder).
inline constexpr const char *kExportNotOpenedText = "No Program Opened The Spreadsheet. It Was Saved As\r";
inline constexpr const char *kExportFailedText = "The Spreadsheet Could Not Be Written In\r";
// Said when the export folder is refused (followed by the reason).
inline constexpr const char *kExportRefusedText = "The Spreadsheet Was Not Written:\r";
// Said, and nothing written, when a single grid has no row under its headings.
inline constexpr const char *kNothingToExportText = "Nothing To Export";

// "PLEASE WAIT !!! EXPORTING TO EXCEL..."
inline constexpr const char *kExportProgressCaption = "PLEASE WAIT !!! EXPORTING TO EXCEL...";

// Each returns the path of the workbook written, or an empty text when it could not be
// written. Each workbook is for its owner alone (0600).
QString ExportGridToExcel(const GridCells &grid, const QString &title);

QString ExportTwoGridsToExcel(const GridCells &top, const GridCells &bottom,
                              const QString &topTitle, const QString &bottomTitle,
                              const QString &totalCaption, const QString &totalValue,
                              const QString &openingLine, const QString &closingLine,
                              const QString &headingLine);

// bottomFlag 1 exports the bottom grid and its title; any other value leaves them out.
QString ExportThreeGridsToExcel(const GridCells &left, const GridCells &right,
                                const QString &leftTitle, const QString &rightTitle,
                                const QString &leftTotalCaption, const QString &rightTotalCaption,
                                const QString &leftTotalValue, const QString &rightTotalValue,
                                const QString &openingLine, const QString &closingLine,
                                const QString &headingLine, const GridCells &bottom,
                                const QString &bottomTitle, int bottomFlag);

} // namespace raridi::common
