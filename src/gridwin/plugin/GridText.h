#pragma once
// Reading numbers out of grid texts, and the row and column tests of the chart.

#include <QString>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::gridwin {

// The number at the start of a text: blanks (anywhere) skipped, an optional sign,
// digits with one decimal point, an optional exponent (E or D); reading stops at the
// first other character (a comma too). 0 when there is none.
double leadingValue(const QString &text);

// The value a chart takes from a cell: a numeric text (isNumericText) with its
// thousands commas read as such ("1,234.50" is 1234.5); any other text its leading
// value.
double chartValue(const QString &text);

// The whole trimmed text is a number: optional sign, digits with thousands commas and
// one decimal point, optional exponent. An empty text is not.
bool isNumericText(const QString &text);

// Every cell of the row, columns 0 to Cols - 1, is empty after trimming blanks. The
// second value is not used.
bool IsGridRowBlank(const ui::FlexGrid *grid, int unused, int row);

// Every cell of the column in rows 1 to Rows - 1 that is not blank is numeric; a column
// without such a cell counts as numeric.
bool IsGridColumnNumeric(const ui::FlexGrid *grid, int col);

} // namespace raridi::gridwin
