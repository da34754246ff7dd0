/*
 * Turns dated amounts from database queries into a table of periods by measures and shows it in a
 * grid with a total row. Period rows are made first, queries are summed per day, the days are
 * merged into the periods, and fillDrillGrid writes the result and works out derived columns and
 * totals. The merges walk days and periods together once, so periods must be ascending and must
 * not overlap. An empty optional means no amount was found, which is kept apart from a sum of zero
 * until the grid adds up.
 */
#include "output/PeriodDrill.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QColor>
#include <algorithm>
#include <QFontMetrics>

namespace raridi::output {

QList<PeriodRow> monthRows(const Date &from, const Date &to, const QString &labelFormat)
{
    QList<PeriodRow> rows;
    if (from.isNull() || to.isNull() || to < from)
        return rows;
    // Rows are whole months even when the range starts or ends inside one: 15 January to 10 March
    // gives three rows, from 1 January to 31 March. Starting at the month's first day also keeps
    // each addMonths step on a first day.
    for (Date m = from.monthStart(); m <= to; m = m.addMonths(1))
        rows.append({m, m.monthEnd(), m.format(labelFormat).toUpper()});
    return rows;
}

QList<PeriodRow> dayRows(const Date &first, const Date &last, const QString &labelFormat)
{
    QList<PeriodRow> rows;
    if (first.isNull() || last.isNull())
        return rows;
    // A reversed range needs no check of its own, as the loop then never runs.
    for (Date d = first; d <= last; d = d.addDays(1))
        rows.append({d, d, d.format(labelFormat)});
    return rows;
}

QMap<Date, Money> sumByDay(db::Connection &cnn, const DrillMeasure &m, const Date &first, const Date &last)
{
    QMap<Date, Money> out;
    // The query's first two parameters are the first day and the day after the last, so an upper
    // bound tested with "less than" takes in times during the last day. The measure's own
    // parameters follow, and its SQL must number them that way.
    db::Params params{first, last.addDays(1)};
    params.insert(params.end(), m.params.begin(), m.params.end());
    auto rs = cnn.query(m.sql, params);
    while (rs.next()) {
        // Skipped before the map is touched, so a day with only null amounts gets no entry;
        // sumPeriod relies on this to report no amount.
        if (rs.isNull(1))
            continue;
        const Date d = rs.date(0);
        if (d.isNull())
            continue;
        // Several result rows may fall on the same day; they are added up.
        out[d] = out.value(d) + rs.money(1);
    }
    return out;
}

std::optional<Money> sumPeriod(db::Connection &cnn, const DrillMeasure &m, const Date &first, const Date &last)
{
    const auto days = sumByDay(cnn, m, first, last);
    // Nothing found gives nullopt, while amounts of 5 and -5 give a real total of zero.
    if (days.isEmpty())
        return std::nullopt;
    Money total;
    for (const Money &v : days)
        total = total + v;
    return total;
}

// Like sumByDay, but one query delivers several amounts: column 0 is the date and columns 1 to
// q.amounts are the sums.
DaySums sumsByDay(db::Connection &cnn, const DrillSums &q, const Date &first, const Date &last)
{
    DaySums out;
    db::Params params{first, last.addDays(1)};
    params.insert(params.end(), q.params.begin(), q.params.end());
    auto rs = cnn.query(q.sql, params);
    while (rs.next()) {
        const Date d = rs.date(0);
        if (d.isNull())
            continue;
        auto &sums = out[d];
        // Gives a new day its empty slots; for a day already seen the size is unchanged and its
        // sums stay. A day whose amounts are all null still gets an entry, with every slot empty.
        sums.resize(size_t(q.amounts));
        for (int i = 0; i < q.amounts; ++i)
            if (!rs.isNull(1 + i))
                sums[size_t(i)] = sums[size_t(i)].value_or(Money()) + rs.money(1 + i);
    }
    return out;
}

std::vector<std::vector<std::optional<Money>>> sumsByPeriod(const DaySums &days, const QList<PeriodRow> &periods,
                                                            int amounts)
{
    std::vector<std::vector<std::optional<Money>>> out(size_t(periods.size()),
                                                       std::vector<std::optional<Money>>(size_t(amounts)));
    int r = 0;
    for (auto it = days.constBegin(); it != days.constEnd(); ++it) {
        // QMap iterates in ascending date order, so r only moves forward. With January and
        // February as periods, 3 February lies past 31 January and moves r from 0 to 1.
        while (r < periods.size() && periods.at(r).last < it.key())
            ++r;
        if (r >= periods.size())
            break;
        // The day lies before the first period or in a gap between two, so it counts nowhere.
        if (it.key() < periods.at(r).first)
            continue;
        // Bounded by both sizes, so a day with fewer slots than the caller asks for is not read
        // past its end.
        for (int i = 0; i < amounts && i < int(it.value().size()); ++i)
            if (const auto &v = it.value().at(size_t(i)))
                out[size_t(r)][size_t(i)] = out[size_t(r)][size_t(i)].value_or(Money()) + *v;
    }
    return out;
}

DrillModel buildDrill(db::Connection &cnn, const QList<PeriodRow> &rows, const QList<DrillMeasure> &measures)
{
    DrillModel model;
    model.rows = rows;
    // Cells start empty and become a value only when a day's sum lands in them.
    model.values.assign(size_t(rows.size()), std::vector<std::optional<Money>>(size_t(measures.size())));
    if (rows.isEmpty())
        return model;
    // One date span covers all rows, so each measure costs a single query however many periods
    // there are. It is right only if the rows are sorted.
    const Date first = rows.first().first;
    const Date last = rows.last().last;
    for (int mi = 0; mi < measures.size(); ++mi) {
        const auto days = sumByDay(cnn, measures.at(mi), first, last);
        // Each measure walks the rows again from the top, with the same merge as in sumsByPeriod.
        int r = 0;
        for (auto it = days.constBegin(); it != days.constEnd(); ++it) {
            while (r < rows.size() && rows.at(r).last < it.key())
                ++r;
            if (r >= rows.size())
                break;
            if (it.key() < rows.at(r).first)
                continue;
            auto &cell = model.values[size_t(r)][size_t(mi)];
            cell = cell.value_or(Money()) + it.value();
        }
    }
    return model;
}

QString amountText(Money m) { return m.toString(); }

// Reads only the leading number of a cell's text: an optional sign, then digits with at most one
// point. "12.50 Dr" gives 12.50, and "1.2.3" is cut to "1.2" before parsing.
Money cellAmount(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    bool dot = false;
    while (end < t.size() && (t[end].isDigit() || (!dot && t[end] == QLatin1Char('.')))) {
        dot = dot || t[end] == QLatin1Char('.');
        ++end;
    }
    return Money::parseOrZero(t.left(end));
}

namespace {

void paintRow(ui::FlexGrid &g, int row, const QColor &colour)
{
    // Cell colours are set through the grid's current cell, so the position and fill style are
    // saved here and put back at the end.
    const int keepRow = g.Row(), keepCol = g.Col();
    const int fill = g.FillStyle();
    g.setFillStyle(0);
    for (int c = 0; c < g.Cols(); ++c) {
        g.setRow(row);
        g.setCol(c);
        g.setCellForeColor(colour);
        g.setCellBackColor(QColor());
    }
    g.setFillStyle(fill);
    g.setRow(keepRow);
    g.setCol(keepCol);
}

// Widens every shown column (the hidden date columns are one twip wide) to its widest
// text, so that a nine-figure total or a long caption is never cut; a column already
// wide enough keeps its width.
void widenToTexts(ui::FlexGrid &g)
{
    constexpr int kCellPadding = 3 + 3 + 4; // the grid's text inset on both sides, and a margin
    for (int c = 0; c < g.Cols(); ++c) {
        // Matches the width of 1 that fillDrillGrid gives the date columns; widening them would
        // bring them into view.
        if (g.ColWidth(c) <= 1)
            continue;
        int widest = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            const QString text = g.TextMatrix(r, c);
            if (!text.isEmpty())
                widest = std::max(widest, QFontMetrics(g.cellFont(r, c)).horizontalAdvance(text));
        }
        // Text is measured in pixels but column widths are in twips, so the sum is converted
        // before comparing.
        const int needed = ui::pixelsToTwipsX(widest + kCellPadding, &g);
        if (widest > 0 && needed > g.ColWidth(c))
            g.setColWidth(c, needed);
    }
}

} // namespace

// Columns run label, measures, derived, dates; rows run heading, periods, total. Two measures, one
// derived column, two dates and 12 periods make 6 columns and 14 rows.
void fillDrillGrid(ui::FlexGrid &g, const DrillGridSpec &spec, const DrillModel &model)
{
    const int measures = int(spec.measureHeadings.size());
    const int derived = int(spec.derived.size());
    const int amountCols = measures + derived;
    const int cols = 1 + amountCols + int(spec.dateHeadings.size());
    const int rows = 1 + int(model.rows.size()) + 1;
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(rows);
    g.setCols(cols);
    g.setTextMatrix(0, 0, spec.firstHeading);
    g.setColWidth(0, spec.firstWidth);
    for (int c = 1; c <= amountCols; ++c) {
        // Column 0 is the label, so c - 1 indexes the measures and c - 1 - measures the derived
        // columns: with two measures, column 3 is derived column 0.
        g.setTextMatrix(0, c, c <= measures ? spec.measureHeadings.at(c - 1) : spec.derived.at(c - 1 - measures).heading);
        g.setColWidth(c, c <= measures ? spec.measureWidth : spec.derived.at(c - 1 - measures).width);
        g.setColAlignment(c, spec.amountAlignment);
        if (spec.headingAlignment >= 0)
            g.setColAlignmentFixed(c, spec.headingAlignment);
    }
    for (int i = 0; i < spec.dateHeadings.size(); ++i) {
        g.setTextMatrix(0, 1 + amountCols + i, spec.dateHeadings.at(i));
        g.setColWidth(1 + amountCols + i, 1);
    }
    g.setRowHeight(0, spec.headingHeight);

    std::vector<Money> totals(static_cast<size_t>(amountCols));
    const int totalRow = rows - 1;
    for (int i = 0; i < model.rows.size(); ++i) {
        const int r = i + 1;
        const PeriodRow &p = model.rows.at(i);
        if (spec.rowHeight > 0)
            g.setRowHeight(r, spec.rowHeight);
        // Clears the mark that isDrillTotalRow looks for, so a period row is not taken for the
        // total.
        g.setRowData(r, 0);
        g.setTextMatrix(r, 0, p.label);
        DrillRowFigures fig;
        for (int m = 0; m < measures; ++m) {
            const auto &v = model.values.at(size_t(i)).at(size_t(m));
            // A missing amount is shown blank but counts as zero in derived columns and totals.
            g.setTextMatrix(r, 1 + m, v ? amountText(*v) : QString());
            fig.cells.push_back(v.value_or(Money()));
        }
        for (int d = 0; d < derived; ++d) {
            // The figures grow from left to right, so a derived column can use all measures and
            // the derived columns before it, but none after it.
            const QString text = spec.derived.at(d).rowText(fig);
            g.setTextMatrix(r, 1 + measures + d, text);
            // The number is read back from the displayed text, so the total adds up what the row
            // shows.
            fig.cells.push_back(cellAmount(text));
        }
        for (int c = 0; c < amountCols; ++c)
            totals[size_t(c)] = totals[size_t(c)] + fig.cells[size_t(c)];
        // The first date column holds the period's first day and the second its last, as text that
        // can be read back from the row.
        if (!spec.dateHeadings.isEmpty())
            g.setTextMatrix(r, 1 + amountCols, p.first.toString());
        if (spec.dateHeadings.size() > 1)
            g.setTextMatrix(r, 2 + amountCols, p.last.toString());
    }
    if (spec.rowHeight > 0)
        g.setRowHeight(totalRow, spec.rowHeight);
    g.setRowData(totalRow, kDrillTotalRowData);
    g.setTextMatrix(totalRow, 0, spec.totalCaption);
    DrillRowFigures tf;
    for (int c = 0; c < amountCols; ++c) {
        const DerivedColumn *dc = c >= measures ? &spec.derived.at(c - measures) : nullptr;
        // A derived column may work out its own total from the totals to its left, as a ratio
        // must, since adding up the rows' ratios would mean nothing. Without totalText the
        // column's sum is shown.
        QString text = (dc && dc->totalText) ? dc->totalText(tf) : amountText(totals[size_t(c)]);
        g.setTextMatrix(totalRow, 1 + c, text);
        tf.cells.push_back(cellAmount(text));
    }
    g.setFixedRows(1);
    g.setFixedCols(1);
    paintRow(g, 0, QColor(255, 0, 0));
    paintRow(g, totalRow, QColor(255, 0, 0));
    // Must come after all texts are written, total row included, since it measures them.
    widenToTexts(g);
    g.setRedraw(true);
    if (rows > 1 && cols > 1)
        g.setCurrentCell(1, 1);
}

bool isDrillTotalRow(const ui::FlexGrid &grid, int row)
{
    // The bounds are tested first, so RowData is asked only for existing rows below the heading.
    return row >= grid.FixedRows() && row < grid.Rows() && grid.RowData(row) == kDrillTotalRowData;
}

} // namespace raridi::output
