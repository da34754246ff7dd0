#pragma once
// A row handed to a FlexGrid whole (FlexGrid::setTypedRows): its cells as typed values,
// which the grid turns into text only when a cell is painted or read, and the row's own
// colours, boldness and alignment. A register hands its amounts, dates and numbers over as they are; a cell
// costs its value, not a text.

#include "db/Date.h"
#include "db/Money.h"

#include <QColor>
#include <QString>
#include <variant>
#include <vector>

namespace raridi::ui {

// Nothing, a text, an amount (shown as Money::toString: "1250.50"), a date (shown in
// its column's date format, "dd/MM/yyyy" unless set) or a whole number.
using GridCell = std::variant<std::monostate, QString, Money, Date, qint64>;

struct GridRow {
    std::vector<GridCell> cells;
    QColor fore, back; // the row's own colours (invalid: none, the grid's)
    bool bold = false; // the row's cells that hold a text are shown bold
    int align = -1;    // the alignment code of the row's cells (-1: their columns'), under a cell's own
};

// A row handed over where it stands, without a list of its own (FlexGrid::packTypedRows):
// `size` typed cells at `cells`, or else `size` texts at `texts` (the caller's own
// arrays, read while the rows are handed over), and the row's style as GridRow has it.
// With `movable` (the same cells, the caller's to give) the texts are moved out of the
// cells rather than copied.
struct GridRowView {
    const GridCell *cells = nullptr;
    GridCell *movable = nullptr;
    const QString *texts = nullptr;
    int size = 0;
    QColor fore, back;
    bool bold = false;
    int align = -1;
};

// The text a cell shows; a null date shows nothing.
QString gridCellText(const GridCell &cell, const QString &dateFormat = {});
// True for a cell that shows nothing.
bool gridCellEmpty(const GridCell &cell);

} // namespace raridi::ui
