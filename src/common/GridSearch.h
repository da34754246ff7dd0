#pragma once
// Type-ahead search in a pick grid: the grid's data rows are sorted by the current
// column and the first row whose text there begins with the search text becomes the
// current row, shown at the top and highlighted. Row 0 (the heading row) never moves.
//
// Two variants serve two families of pick windows and differ in small points:
// - Form (SearchGridByPrefix): the in-screen pick grids and the main pick-list
//   windows. The cell is compared without its leading and trailing blanks; the
//   highlight is light orange.
// - Active (SearchActiveGridByPrefix): the framework pick lists and the recycle bin.
//   The cell is compared as it is; a search text of blanks counts as empty; the
//   highlight is green.
// In both, the cell must begin with the whole search text, blanks included, compared
// without regard to case: "NEW " finds "NEW DELHI" (not "NEWTON"); in the Form variant
// a search text that begins with a blank finds nothing, as its cells are trimmed.

#include <QColor>
#include <QString>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::common {

enum class PickGridKind { Form, Active };

// 0x80C0FF light orange and 0x00FF00 green (0x00BBGGRR).
QColor pickHighlightColor(PickGridKind kind);

// Sorts the data rows in generic ascending order by the current column (numbers as
// numbers, texts without regard to case) and moves to the first match:
// - empty text: row 1 becomes the top and current row, highlighted;
// - a match: that row becomes the top and current row, highlighted, the column stays;
// - no match: the current row number stays as it was and nothing is highlighted.
// Returns the row found (1 for an empty text), or -1.
int SearchGridByPrefix(ui::FlexGrid *grid, const QString &searchText);
int SearchActiveGridByPrefix(ui::FlexGrid *grid, const QString &searchText);
int SearchPickGrid(ui::FlexGrid *grid, const QString &searchText, PickGridKind kind);

} // namespace raridi::common
