#pragma once
// The period drill-down shared by the summary views of the accounts and the stock: a
// grid of periods (the calendar months of a financial year, or the days of one month),
// one column per measure, columns derived from them, a total row and the typed dates of
// each row. Each measure is one grouped query over the whole span of the view, summed
// by day in SQL and bucketed into the rows here, so a view costs one query per measure
// however many rows it has; the one-period form of a measure runs the same SQL.
//
//   QList<output::PeriodRow> rows = output::monthRows(fromYear, toYear, "MMM yyyy");
//   output::DrillModel m = output::buildDrill(cnn, rows, measures);
//   output::fillDrillGrid(*MSHFlexGrid1, spec, m);
//
// A measure's SQL selects two columns, a date and an amount, grouped by the date; its
// first two parameters are the first day and the day after the last day of the span
// (so a date stored with a time of day still falls on its day), followed by its own.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

struct PeriodRow {
    Date first;
    Date last;
    QString label;
};

// Calendar months from the month of `from` to the month of `to`, both included, each
// from its 1st to its last day; `labelFormat` is a QDate format, written in capitals.
QList<PeriodRow> monthRows(const Date &from, const Date &to, const QString &labelFormat);
// Every day from `first` to `last`, both included.
QList<PeriodRow> dayRows(const Date &first, const Date &last, const QString &labelFormat);

struct DrillMeasure {
    QString sql;       // SELECT <date>, SUM(<amount>) ... WHERE <date> >= ? AND <date> < ? ... GROUP BY <date>
    db::Params params; // bound after the two dates
};

// The sums of a measure by day over [first, last]; a day absent had no matching row.
QMap<Date, Money> sumByDay(db::Connection &cnn, const DrillMeasure &m, const Date &first, const Date &last);
// A measure over one period: empty when no row matched (not 0.00).
std::optional<Money> sumPeriod(db::Connection &cnn, const DrillMeasure &m, const Date &first, const Date &last);

// Several sums of one grouped query by day: the query selects a date and `amounts`
// sums grouped by the date, its first two parameters the first day and the day after
// the last day, as a measure's. A sum that came back NULL stays empty.
struct DrillSums {
    QString sql;
    db::Params params;
    int amounts = 1;
};
using DaySums = QMap<Date, std::vector<std::optional<Money>>>;
DaySums sumsByDay(db::Connection &cnn, const DrillSums &q, const Date &first, const Date &last);
// The day sums added up into the periods [first, last] of `periods` (one vector per
// period, empty figures where no day of it had a sum).
std::vector<std::vector<std::optional<Money>>> sumsByPeriod(const DaySums &days, const QList<PeriodRow> &periods,
                                                            int amounts);

struct DrillModel {
    QList<PeriodRow> rows;
    // values[row][measure]: empty when the period had no matching row.
    std::vector<std::vector<std::optional<Money>>> values;
};
// One query per measure over the span of the rows. Throws db::Error as a query does.
DrillModel buildDrill(db::Connection &cnn, const QList<PeriodRow> &rows, const QList<DrillMeasure> &measures);

// The amounts of one grid row as the derived columns see them: the measures and the
// derived columns written so far, an empty cell counting as 0.
struct DrillRowFigures {
    std::vector<Money> cells; // index = grid column - 1
    Money at(int gridColumn) const { return cells.at(size_t(gridColumn - 1)); }
};

struct DerivedColumn {
    QString heading;
    int width = 1500;
    // The text of a period row's cell.
    std::function<QString(const DrillRowFigures &)> rowText;
    // The total row: the column's sum when not set, else this text from the total row's figures.
    std::function<QString(const DrillRowFigures &)> totalText;
};

struct DrillGridSpec {
    QString firstHeading;
    int firstWidth = 1000;
    QStringList measureHeadings;
    int measureWidth = 1500;
    QList<DerivedColumn> derived;
    QString totalCaption;
    // Hidden date columns after the derived ones: the row's first day (and last day
    // when two), dd/mm/yyyy; empty on the total row.
    QStringList dateHeadings;
    int headingHeight = 500;
    int rowHeight = 0;               // 0: the grid's default
    int headingAlignment = -1;       // ColAlignmentFixed of the amount columns, -1 as the grid
    int amountAlignment = 7;         // right, centred
};

inline constexpr int kDrillTotalRowData = -1;

// Lays the grid out, writes every row, the total row and the red heading and total
// rows; the current cell ends on row 1, column 1. The total row is the last row and
// carries RowData kDrillTotalRowData. A shown column narrower than its widest text
// (a long total, a caption) is widened to hold it; the widths given are the least.
void fillDrillGrid(ui::FlexGrid &grid, const DrillGridSpec &spec, const DrillModel &model);
bool isDrillTotalRow(const ui::FlexGrid &grid, int row);

// "########0.00".
QString amountText(Money m);
// A cell's text read as an amount: its leading number, 0 when empty or unreadable.
Money cellAmount(const QString &text);

} // namespace raridi::output
