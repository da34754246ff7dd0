#pragma once
// The sorting, type-ahead and placement rules shared by every pick list and check-list
// grid. They work on plain rows of text so that the windows and the tests use the
// same code; a window keeps its rows here and shows them in its grid.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::picklists {

// Data rows of a list (grid row r is rows[r - 1]; the heading row is kept apart).
using Rows = std::vector<QStringList>;

// The number a text begins with, as the database's val() reads it: blanks skipped,
// an optional sign, digits with at most one decimal point; 0 when there is none.
double val(const QString &text);
// True when the whole text, blanks around it ignored, is a number.
bool isNumeric(const QString &text);

// The grid's generic order: two numbers by value, a number before a text, two texts
// alphabetically without regard to case.
int compareGeneric(const QString &a, const QString &b);
// Text order without regard to case.
int compareNoCase(const QString &a, const QString &b);
// Sort key of a code that ends in a number (A9 < A10 < B11): the trailing digits
// followed by 1, read as a number (A12 -> 121, 9 -> 91, X0 -> 1, ABC -> 1).
double trailingNumberKey(const QString &cell);

enum class SortOrder {
    GenericAscending,
    GenericDescending,
    NoCaseAscending,
    TrailingNumberAscending,
    TrailingNumberDescending,
};
// Sorts the rows by one column; every row moves whole, equal keys keep their order.
void sortRows(Rows &rows, int column, SortOrder order);

QString cellText(const Rows &rows, int row, int column); // "" outside the rows

// The first row from `from` on whose cell in `column` begins with the search text
// (the text trimmed of blanks, compared without regard to case); -1 when none.
// trimCell: the cell's own leading and trailing blanks are removed first.
int findPrefix(const Rows &rows, int column, const QString &text, int from, bool trimCell);

// The main pick lists' search: sort by the column (generic ascending), then an empty
// text gives row 0, otherwise the first row whose trimmed cell begins with the
// trimmed text. Returns the row to make current, or -1 (no match: nothing marked).
int searchGridByPrefix(Rows &rows, int column, const QString &text);
// The framework single-column list's twin: the cell is not trimmed, and a blank text
// counts as empty.
int searchActiveGridByPrefix(Rows &rows, int column, const QString &text);
// The criteria grids' search: an empty text sorts by the column and gives row 0; a
// text is searched without sorting (the cell not trimmed).
int searchCriteriaGrid(Rows &rows, int column, const QString &text);

// The framework multi-column list's search, which sorts a column only once: the
// column whose order the rows are in is remembered (sortedColumn).
struct FrameworkSortState {
    int sortedColumn = -1;
};
// text: the type-ahead text; fromCurrentRow: the search starts at currentRow instead
// of row 0 (after a Backspace); codeSortColumn: column number as text whose codes
// sort by their trailing number, blank for none. Returns the row to make current and
// mark, or -1 when nothing matched (the current row stays, unmarked).
int sortGridAndFindPrefix(Rows &rows, FrameworkSortState &state, const QString &text,
                          bool fromCurrentRow, int currentRow, int column,
                          const QString &codeSortColumn, bool codeSortDescending);

// Where a pick window goes over its text box, all rectangles in global pixels.
// MoveBySize (main pick lists): a window that would pass the right (bottom) screen
// edge moves left (up) by its own width (height). AlignWithBox (framework lists):
// its right (bottom) edge is put on the box's right (bottom) edge. A window that ends
// exactly on the edge stays where it is; nothing more is clamped.
enum class EdgeRule { MoveBySize, AlignWithBox };
QPoint placePickWindow(const QRect &box, const QSize &window, const QRect &screen, EdgeRule rule);

} // namespace raridi::picklists
