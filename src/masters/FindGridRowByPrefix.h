#pragma once
// The type-ahead of master lists: the name box of every master screen that lists its
// rows calls FindGridRowByPrefix on each change of its text, so that the list follows
// the name being typed.
//
// The grid has a heading row 0 and data rows from row 1; column 1 holds the names.
// Every call sorts the data rows (generic ascending: numbers by value before texts,
// texts without regard to case) on the grid's current column, then:
//  - a text that is empty after trimming makes column 0 current, sorts on it and shows
//    row 1 at the top, its first cell highlighted;
//  - otherwise the first row whose trimmed name begins with the trimmed text (case
//    ignored) becomes the top and current row, column 1 current and highlighted;
//  - without a match nothing moves and nothing is highlighted.
// The highlight is light orange; the cell that was current loses its colour.

#include <QString>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::masters {

// Returns the row made current (1 for an empty text), or -1 when nothing matched.
int FindGridRowByPrefix(ui::FlexGrid *grid, const QString &text);

} // namespace raridi::masters
