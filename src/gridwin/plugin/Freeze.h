#pragma once
// Freezing a grid at its current cell, the way a spreadsheet freezes panes: the rows
// above and the columns left of the current cell stay put while the rest scrolls.
//
// A thin separator row and column are inserted at the current cell and everything
// above and left of them is made fixed; the rows and columns that were scrolled out of
// view above and left are collapsed, so that the frozen part shows what the user saw.
// The grid's Tag reads "FREEZ GRID" while it is frozen. What the unfreeze needs is kept
// in the grid itself: the header captions hold the fixed colours, the fixed counts, the
// separator's place and the scroll position (bands 0 to 3, columns 0 and 1), and a
// property of the grid object holds the sizes of the collapsed rows and columns. The
// grid's RowData and ColData, which registers and text printing read, are not touched.

#include <QString>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::gridwin {

// "Unfreez Grid" (a frozen grid is unfrozen first).
QString Vq_FreezGridWnd(ui::FlexGrid *grid);
// "Freez Grid", or "" when the grid was not frozen.
QString Vq_UnFreezGridWnd(ui::FlexGrid *grid);

// The Tag of a frozen grid.
QString freezeMarker();

} // namespace raridi::gridwin
