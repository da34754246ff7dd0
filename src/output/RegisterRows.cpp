/*
 * Turns invoice figures into the columns and rows of register tables, from the months of a year
 * down to the products of a bill, and draws them on a grid. Summary views build their rows and
 * totals directly. Bill and product views sort their input, make tagged records, let
 * buildGroupedList add headings and totals, and convert the result with fromGrouped. A tag is an
 * index into the sorted input, so sorting must come before the records are made. The nets worked
 * out here and the summary totals are computed from the cell texts, so they agree with what the
 * user sees.
 */
#include "output/RegisterRows.h"

#include "output/GroupedList.h"

#include "ui/FlexGrid.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace raridi::output {

namespace {

// An amount that is absent gives an empty cell rather than a zero figure.
QString text(const std::optional<Money> &m) { return m ? m->toString() : QString(); }

// A cell's amount as shown: its text read back, empty 0.
Money shown(const QString &cell)
{
    // Text that does not parse counts as zero too, so sums can run over blank cells without
    // testing them first.
    const auto m = Money::tryParse(cell);
    return m.value_or(Money());
}

// The row has exactly `cols` empty cells, so callers may assign to any index below that count.
RegisterRow blankRow(int cols) { return {RegisterRowKind::Blank, QStringList(QList<QString>(cols)), RegisterColour::Normal, {}, {}, {}}; }

constexpr int kLeft = 1;   // left, vertically centred
constexpr int kCentre = 4; // centred both ways
constexpr int kRight = 7;  // right, vertically centred

} // namespace

QString quantityText(double qty)
{
    // Four decimals are written and the trailing zeros then dropped: 12.5 goes from "12.5000" to
    // "12.5". The decimal point stops the loop, so 100 becomes "100." and then "100", keeping its
    // own zeros.
    QString t = QString::number(qty, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0", which is shown
    // as plain 0.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString dayText(const Date &d) { return d.format(QStringLiteral("dd MMM yyyy")); }

// ---- rendering ------------------------------------------------------------------------

void renderRegister(ui::FlexGrid &g, const RegisterView &v)
{
    // The grid has one row more than the view, for the headings: row i of the view is row i + 1 of
    // the grid.
    const int cols = int(v.columns.size());
    const int rows = 1 + int(v.rows.size());
    // Redrawing stays off until the grid is complete, so the many single-cell steps below are not
    // painted one by one.
    g.setRedraw(false);
    g.Clear();
    // The fixed column is given up while the grid is resized and written, and is set again near
    // the end if there is more than one column.
    g.setFixedCols(0);
    g.setRows(rows);
    g.setCols(cols);
    // The general height is set before the heading's own height, which would otherwise be
    // overwritten.
    g.setRowHeight(-1, v.rowHeightTw > 0 ? v.rowHeightTw : -1);
    if (v.headingHeightTw > 0)
        g.setRowHeight(0, v.headingHeightTw);
    for (int c = 0; c < cols; ++c) {
        const RegisterColumn &col = v.columns.at(c);
        g.setTextMatrix(0, c, col.heading);
        g.setColWidth(c, col.widthTw);
        // A negative alignment means that the column names none, and 9 is used. A heading without
        // its own alignment first takes that of its column, so a right-aligned column with no
        // heading alignment gets a right-aligned heading.
        g.setColAlignment(c, col.align >= 0 ? col.align : 9);
        g.setColAlignmentFixed(c, col.headingAlign >= 0 ? col.headingAlign : (col.align >= 0 ? col.align : 9));
    }
    // The fill style is kept and set to 0 while single cells are formatted, then put back as it
    // was found.
    const int keepFill = g.FillStyle();
    g.setFillStyle(0);
    for (int c = 0; c < cols; ++c)
        if (v.columns.at(c).headingPoints > 0) {
            g.setRow(0);
            g.setCol(c);
            g.setCellFontSize(v.columns.at(c).headingPoints);
        }
    // Moves the grid's current cell in order to colour it, so the current cell is wherever the
    // last call left it until the end of the drawing sets it again.
    auto colourCell = [&g](int r, int c, const QColor &fore, const QColor &back) {
        g.setRow(r);
        g.setCol(c);
        g.setCellForeColor(fore);
        g.setCellBackColor(back);
    };
    const QColor red(255, 0, 0), white(255, 255, 255), blue(0, 0, 255);
    // Headings are red on the default background, since an empty QColor names no colour.
    for (int c = 0; c < cols; ++c)
        colourCell(0, c, red, QColor());
    // The rows go over whole; a red row takes red as its own colour.
    QList<QStringList> texts;
    texts.reserve(qsizetype(v.rows.size()));
    for (const RegisterRow &row : v.rows)
        texts << row.cells;
    g.setRowTexts(1, std::move(texts));
    for (int i = 0; i < int(v.rows.size()); ++i) {
        const RegisterRow &row = v.rows.at(size_t(i));
        const int r = i + 1;
        // Red applies to the whole row, while a heading row has only its first cell in white on
        // blue. Other rows keep the grid's colours.
        if (row.colour == RegisterColour::Red)
            g.setRowColors(r, red);
        else if (row.colour == RegisterColour::HeadingCell)
            colourCell(r, 0, white, blue);
    }
    g.setFillStyle(keepFill);
    g.setFixedRows(1);
    if (cols > 1)
        g.setFixedCols(1);
    // With headings alone there is no data row to stand on, so the heading row becomes the current
    // one.
    if (rows < 2)
        g.setRow(0);
    g.setRedraw(true);
    // The cursor starts on the first data row, to the right of the fixed column.
    if (rows > 1 && cols > 1)
        g.setCurrentCell(1, 1);
}

std::vector<QStringList> registerCells(const RegisterView &v)
{
    // The headings come first and then each row's cells unchanged, the same texts and order as
    // renderRegister puts on the grid, but without heights, colours or row kinds.
    std::vector<QStringList> out;
    QStringList heading;
    for (const RegisterColumn &c : v.columns)
        heading << c.heading;
    out.push_back(heading);
    for (const RegisterRow &r : v.rows)
        out.push_back(r.cells);
    return out;
}

// ---- the summaries -------------------------------------------------------------------

SummaryWords saleYearWords()
{
    // The closing false is firstLeft: the month names keep the default alignment, where the month
    // views left-align their dates.
    return {QStringLiteral("Month"), QStringLiteral("Sales Value"), QStringLiteral("Cash Disc."),
            {1600, 1875, 1500, 1500, 1500, 1500, 1550, 1875}, false};
}
SummaryWords purchaseYearWords()
{
    // Column widths equal those of the sale year, so the two registers differ only in the heading
    // of the value column.
    return {QStringLiteral("Month"), QStringLiteral("Purch Amount"), QStringLiteral("Cash Disc."),
            {1600, 1875, 1500, 1500, 1500, 1500, 1550, 1875}, false};
}
SummaryWords saleMonthWords()
{
    // The days use narrower value, round off and net columns than the year does, and true
    // left-aligns the dates.
    return {QStringLiteral("Date"), QStringLiteral("Sale Value"), QStringLiteral("Cash Disc"),
            {1600, 1800, 1500, 1500, 1500, 1500, 1500, 1800}, true};
}
SummaryWords purchaseMonthWords()
{
    return {QStringLiteral("Date"), QStringLiteral("Purch Value"), QStringLiteral("Cash Disc"),
            {1600, 1800, 1500, 1500, 1500, 1500, 1500, 1800}, true};
}

namespace {

QList<RegisterColumn> summaryColumns(const SummaryWords &w)
{
    // This order is a contract with periodRow, which fills its cells by position: 1 value, 2
    // discount, 3 tax, 4 cash discount, 5 other adjustments, 6 round off, 7 net.
    const QStringList headings{w.firstHeading, w.valueHeading,        QStringLiteral("Discount"),
                               QStringLiteral("Taxes"), w.cashHeading, QStringLiteral("Other Adj."),
                               QStringLiteral("Round Off"), QStringLiteral("Net Amount")};
    QList<RegisterColumn> cols;
    for (int c = 0; c < 8; ++c) {
        // A width list shorter than eight entries is allowed, and the columns it does not reach
        // are 1500 wide.
        RegisterColumn col{headings.at(c), w.widths.value(c, 1500)};
        if (c == 0) {
            col.align = w.firstLeft ? kLeft : -1;
            col.headingAlign = w.firstLeft ? kLeft : -1;
        } else {
            col.align = kRight;
            col.headingAlign = kCentre;
        }
        cols << col;
    }
    return cols;
}

// Adds a row's shown amounts (columns from..to) into sums.
template <size_t N>
void addShown(std::array<Money, N> &sums, const RegisterRow &row, int from)
{
    // Adds the cell texts, not the figures behind them, so a total always matches the column above
    // it. A cell that is empty or beyond the row's end adds zero.
    for (size_t i = 0; i < N; ++i)
        sums[i] += shown(row.cells.value(from + int(i)));
}

// The row must already have from + N cells, as they are assigned by index. Seven sums from column
// 1 fill cells 1 to 7 of an eight-cell row.
template <size_t N>
void writeSums(RegisterRow &row, const std::array<Money, N> &sums, int from)
{
    for (size_t i = 0; i < N; ++i)
        row.cells[from + int(i)] = sums[i].toString();
}

} // namespace

// Builds the row of a month or a day, with the net worked out from the other cells. For value
// 1000, discount 50, tax 90, cash discount 10, other adjustments 5.40 and round off 0.40 the net
// is 1000 + 90 + 5.40 - 0.40 - 50 - 10 = 1035.
RegisterRow periodRow(const QString &label, const PeriodFigures &f)
{
    RegisterRow row;
    row.kind = RegisterRowKind::Period;
    row.cells = QStringList{label,           text(f.value),    text(f.discount), text(f.tax),
                            text(f.cashDiscount), text(f.otherAdj), text(f.roundOff), QString()};
    // The invoices keep Roundoff = Gross - Payable: the net is what they made payable.
    const Money net = shown(row.cells[1]) + shown(row.cells[3]) + shown(row.cells[5]) - shown(row.cells[6])
                      - shown(row.cells[2]) - shown(row.cells[4]);
    // A net of zero or less leaves the cell empty, so a month without sales shows blanks and adds
    // nothing to the net column's total.
    if (net > Money())
        row.cells[7] = net.toString();
    // Kept beside the texts for dayWithValue, which opens a day only when this is above zero.
    row.value = shown(row.cells[1]);
    return row;
}

// Reads the net back from its cell, so an empty cell or a row with fewer than eight cells gives
// zero.
Money shownNet(const RegisterRow &row) { return shown(row.cells.value(7)); }

QList<PeriodSpan> financialYearMonths(const std::optional<Date> &yearStart)
{
    static const char *const names[] = {"April",   "May",      "June",    "July",     "August",   "September",
                                        "October", "November", "December", "January", "February", "March"};
    QList<PeriodSpan> out;
    // The months run from the April on or before the start date: a start in July 2023 gives April
    // 2023, and one in February 2024 gives April 2023 as well.
    const Date april = yearStart ? Date(yearStart->month() >= 4 ? yearStart->year() : yearStart->year() - 1, 4, 1) : Date();
    for (int i = 0; i < 12; ++i) {
        PeriodSpan s;
        s.label = QString::fromLatin1(names[i]);
        // Without a start date the twelve names are still returned, but with null dates, and
        // keepMonth does not choose such a row.
        if (yearStart) {
            // Counting from the first of April means no month is too short for the day. Step 10 is
            // the first of February in the next calendar year, and monthEnd finds the 28th or
            // 29th.
            s.first = april.addMonths(i);
            s.last = s.first.monthEnd();
        }
        out << s;
    }
    return out;
}

RegisterView yearView(const SummaryWords &words, const QList<PeriodSpan> &months, const std::vector<PeriodFigures> &figures)
{
    RegisterView v;
    v.columns = summaryColumns(words);
    v.rowHeightTw = 500;
    std::array<Money, 7> sums{};
    for (int i = 0; i < months.size(); ++i) {
        // Figures are matched to months by position. A list shorter than the months leaves the
        // remaining rows with a label and empty cells.
        RegisterRow row = periodRow(months.at(i).label, i < int(figures.size()) ? figures.at(size_t(i)) : PeriodFigures());
        row.first = months.at(i).first;
        row.last = months.at(i).last;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    // The total is written even when all the months are blank, so the year view ends with a Grand
    // Total in each case.
    RegisterRow total = blankRow(8);
    total.kind = RegisterRowKind::GrandTotal;
    total.colour = RegisterColour::Red;
    total.cells[0] = QStringLiteral("Grand Total");
    // The net total is the sum of the nets shown above, not a net worked out again from the other
    // totals.
    writeSums(total, sums, 1);
    v.rows.push_back(total);
    return v;
}

RegisterView monthView(const SummaryWords &words, const std::vector<DayFigures> &days)
{
    RegisterView v;
    v.columns = summaryColumns(words);
    v.headingHeightTw = 500;
    std::array<Money, 7> sums{};
    for (const DayFigures &d : days) {
        if (!d.figures.hasLines())
            continue; // a day whose invoices have no lines gets no row
        RegisterRow row = periodRow(dayText(d.day), d.figures);
        // A day row spans one day, which is the date that dayWithValue returns for it.
        row.first = row.last = d.day;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    // A total needs two day rows, since after a single day it would only repeat that day. A blank
    // row sets it apart.
    if (v.rows.size() > 1) {
        v.rows.push_back(blankRow(8));
        RegisterRow total = blankRow(8);
        total.kind = RegisterRowKind::GrandTotal;
        total.colour = RegisterColour::Red;
        total.cells[0] = QStringLiteral("Grand Total");
        writeSums(total, sums, 1);
        v.rows.push_back(total);
    } else if (v.rows.empty()) {
        // With no day to show, one blank row is kept, so the grid still has a data row below its
        // headings.
        v.rows.push_back(blankRow(8));
    }
    return v;
}

// ---- the bills -----------------------------------------------------------------------

void sortBills(std::vector<RegisterBill> &bills, bool byDate)
{
    // Names are compared without regard to case, and the party number then separates two parties
    // of the same name, so the bills of each stay together within a day. The date leads only in a
    // period view, where the rows are grouped by day first.
    std::stable_sort(bills.begin(), bills.end(), [byDate](const RegisterBill &a, const RegisterBill &b) {
        if (byDate && a.date != b.date)
            return a.date < b.date;
        const int byName = QString::compare(a.partyName, b.partyName, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        if (a.party != b.party)
            return a.party < b.party;
        return a.number < b.number;
    });
}

void sortLines(std::vector<RegisterLine> &lines)
{
    // The bill must be the first key, because productRecords cuts the sorted lines into one run
    // per bill.
    std::stable_sort(lines.begin(), lines.end(), [](const RegisterLine &a, const RegisterLine &b) {
        if (a.bill != b.bill)
            return a.bill < b.bill;
        const int byName = QString::compare(a.product, b.product, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        // Names that differ only in case compare as equal above, so the exact text decides and
        // equal names stay next to each other. After that the lower rate comes first, and a
        // missing rate counts as zero.
        if (a.product != b.product)
            return a.product < b.product;
        return a.rate.value_or(Money()) < b.rate.value_or(Money());
    });
}

namespace {

QList<RegisterColumn> billColumns()
{
    // The order matches the cells of billRow. The name and number stand in the first two columns
    // because billList totals from column 2 onwards.
    return {{QStringLiteral("Party Name"), 3000, kLeft, kLeft}, {QStringLiteral("S.No."), 1000, kLeft, kLeft},
            {QStringLiteral("Total"), 1300},                    {QStringLiteral("Disc."), 1150},
            {QStringLiteral("Tax"), 1150},                      {QStringLiteral("Cash Disc"), 1150},
            {QStringLiteral("Other Adj"), 1300},                {QStringLiteral("Round Off"), 1300},
            {QStringLiteral("Net Amount"), 1300}};
}

// The net here is the bill's own payable amount, not one derived from the cells as in periodRow.
RegisterRow billRow(const RegisterBill &b)
{
    RegisterRow row;
    row.kind = RegisterRowKind::Bill;
    row.cells = QStringList{b.partyName,
                            QString::number(b.number),
                            text(b.total),
                            text(b.discount),
                            text(b.tax),
                            text(b.cashDiscount),
                            b.otherAdjustments().toString(),
                            text(b.roundOff),
                            text(b.payable)};
    // The row carries its bill's date as both ends of its span, for drilling further.
    row.first = row.last = b.date;
    return row;
}

} // namespace

namespace {

// The grouped list's rows as register rows: kinds by role and level, colours, dates.
RegisterView fromGrouped(const QList<RegisterColumn> &columns, const GroupedList &list,
                         const std::function<RegisterRowKind(const ListRow &)> &kindOf,
                         const std::function<Date(int tag)> &dateOf)
{
    // Copies the grouped rows one by one, keeping their order. The callers supply what differs
    // between registers: the kind of a row, and the date behind a tag.
    RegisterView v;
    v.columns = columns;
    v.rows.reserve(list.rows.size());
    for (const ListRow &r : list.rows) {
        RegisterRow row;
        row.kind = kindOf(r);
        row.cells = r.cells;
        // Colours other than the two named here become Normal.
        row.colour = r.colour == RowColour::RedText                ? RegisterColour::Red
                     : r.colour == RowColour::WhiteOnBlueFirstCell ? RegisterColour::HeadingCell
                                                                   : RegisterColour::Normal;
        // A grand total covers more than one record and a blank row none, so neither gets a date.
        // The test for a negative tag also keeps dateOf from being called with an invalid index.
        if (r.tag >= 0 && r.role != ListRowRole::Blank && r.role != ListRowRole::GrandTotal)
            row.first = row.last = dateOf(r.tag);
        v.rows.push_back(std::move(row));
    }
    return v;
}

GroupedListSpec specOf(const QList<RegisterColumn> &columns, QList<int> totalColumns)
{
    // Carries over heading, width and both alignments of each column. The total columns are
    // indices into the same list.
    GroupedListSpec spec;
    for (const RegisterColumn &c : columns)
        spec.columns << ListColumn{c.heading, c.widthTw, c.align, c.headingAlign};
    spec.totalColumns = std::move(totalColumns);
    return spec;
}

QList<int> columnsFrom(int first, int last)
{
    // Both ends are included: 3 and 5 give 3, 4, 5. A first above the last gives an empty list.
    QList<int> out;
    for (int c = first; c <= last; ++c)
        out << c;
    return out;
}

GroupLevel dateLevel(const QString &totalCaption)
{
    GroupLevel day;
    // The heading text is the record's first key, so records grouped by this level must carry the
    // date text there.
    day.heading = [](const ListRecord &r) { return QStringList{r.keys.value(0)}; };
    day.headingColour = RowColour::WhiteOnBlueFirstCell;
    day.total = {totalCaption, RowColour::RedText};
    day.blankBeforeTotal = true;
    day.blankBetween = true;
    return day;
}

// The day's bills: keys the date (when `byDate`) only.
GroupedList billList(const std::vector<RegisterRow> &rows, const std::vector<Date> &dates, bool byDate,
                     const QList<RegisterColumn> &columns)
{
    // Totals run from column 2 to the last, which for nine columns is 2 to 8. A bill number is
    // never summed.
    GroupedListSpec spec = specOf(columns, columnsFrom(2, int(columns.size()) - 1));
    if (byDate)
        spec.levels = {dateLevel(QStringLiteral("DAY TOTAL"))};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    // By date, the grand total waits for a second group, as a single day already ends with its DAY
    // TOTAL. Without dates there is no such total, so two bills are enough.
    spec.grandWhen = byDate ? GrandWhen::TwoOrMoreGroups : GrandWhen::TwoOrMoreRecords;
    std::vector<ListRecord> records;
    for (size_t i = 0; i < rows.size(); ++i) {
        ListRecord r;
        if (byDate)
            r.keys = QStringList{dayText(dates.at(i))};
        r.cells = rows.at(i).cells;
        // The position in `rows`, which is also the position in `dates`. fromGrouped hands it back
        // to billsView to find the date.
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    return buildGroupedList(spec, records);
}

RegisterRowKind billKind(const ListRow &r)
{
    // There is no default case; a blank row leaves the switch and gets its kind from the last
    // return.
    switch (r.role) {
    case ListRowRole::Record: return RegisterRowKind::Bill;
    case ListRowRole::Heading: return RegisterRowKind::DateHeading;
    case ListRowRole::Total: return RegisterRowKind::DayTotal;
    case ListRowRole::GrandTotal: return RegisterRowKind::GrandTotal;
    case ListRowRole::Blank: break;
    }
    return RegisterRowKind::Blank;
}

} // namespace

namespace {

// The bills of a day or a period: one row a bill under the breaks of the bill list, each
// row drilling to its bill's date.
template <typename Bill, typename RowOf>
RegisterView billsView(const std::vector<Bill> &bills, bool period, const QList<RegisterColumn> &columns, RowOf rowOf)
{
    // The two lists grow together, so one tag serves for both. The same steps serve sale, purchase
    // and profit bills, which differ only in their columns and row builder.
    std::vector<RegisterRow> rows;
    std::vector<Date> dates;
    for (const Bill &b : bills) {
        rows.push_back(rowOf(b));
        dates.push_back(b.date);
    }
    // The lambda refers to the local dates, which is possible because fromGrouped calls it before
    // it returns and does not keep it in the view.
    return fromGrouped(columns, billList(rows, dates, period, columns), billKind,
                       [&](int tag) { return dates.at(size_t(tag)); });
}

} // namespace

RegisterView billsOfDayView(std::vector<RegisterBill> bills)
{
    // Sorts this function's own copy, so the caller's list keeps its order. All bills are taken to
    // be of one day and get no date headings.
    sortBills(bills, false);
    return billsView(bills, false, billColumns(), billRow);
}

RegisterView billsOfPeriodView(std::vector<RegisterBill> bills)
{
    // The date leads the order here, so that each day's bills form one run under one date heading.
    sortBills(bills, true);
    return billsView(bills, true, billColumns(), billRow);
}

namespace {

QList<RegisterColumn> productColumns()
{
    // Ten columns in the order of productCells. Rate and quantity precede column 3, where the
    // totals begin, so they are not added up.
    return {{QStringLiteral("Product Name"), 3000, kLeft, kLeft}, {QStringLiteral("Rate"), 900},
            {QStringLiteral("Qty"), 700},                         {QStringLiteral("Total"), 1300},
            {QStringLiteral("Discount"), 1100},                   {QStringLiteral("Tax"), 1100},
            {QStringLiteral("Cash Disc"), 1100},                  {QStringLiteral("Other Adj"), 1100},
            {QStringLiteral("Round Off"), 1100},                  {QStringLiteral("Net Amount"), 1300}};
}

QStringList productCells(const RegisterLine &l)
{
    QStringList cells(10);
    cells[0] = l.product;
    cells[1] = text(l.rate);
    cells[2] = quantityText(l.qty);
    cells[3] = l.value.toString();
    cells[4] = text(l.discount);
    cells[5] = text(l.tax);
    // Cash discount, adjustments and round off belong to the bill as a whole, so a product shows
    // zero and invoiceLevel puts the real amounts on the INV. TOTAL row.
    cells[6] = cells[7] = cells[8] = QStringLiteral("0.00");
    // Value plus tax less discount: 500, 25 and 20 give 505.
    cells[9] = (shown(cells[3]) + shown(cells[5]) - shown(cells[4])).toString();
    return cells;
}

// The invoice level: "INVOICE NO. :- n", its products, INV. TOTAL with the bill's own
// cash discount, adjustments and round off and a net worked out from its cells.
GroupLevel invoiceLevel(const std::vector<RegisterBill> &bills)
{
    GroupLevel inv;
    // Holds the bills by reference and finds its bill by tag, so the vector must stay alive and in
    // the same order until the grouped list is built.
    inv.heading = [&bills](const ListRecord &r) {
        return QStringList{QStringLiteral("INVOICE NO. :- ") + QString::number(bills.at(size_t(r.tag)).number)};
    };
    inv.total = {QStringLiteral("INV. TOTAL"), RowColour::RedText};
    inv.totalFrom = 0; // a bill without lines has its total too
    // Completes the summed row with amounts that only the bill has. They are assigned rather than
    // added, as the products contribute zero to these three columns.
    inv.adjust = [&bills](ListRow &row, const ListRecord &first) {
        const RegisterBill &b = bills.at(size_t(first.tag));
        row.cells[6] = text(b.cashDiscount);
        row.cells[7] = b.otherAdjustments().toString();
        row.cells[8] = text(b.roundOff);
        // Products of 500 with tax 25 and discount 20, on a bill with cash discount 5 and no
        // adjustments or round off, give a net of 500.
        row.cells[9] = (shown(row.cells[3]) + shown(row.cells[5]) + shown(row.cells[7]) - shown(row.cells[8])
                        - shown(row.cells[6]) - shown(row.cells[4]))
                           .toString();
        // The amounts run parallel to the total columns 3 to 9, so column 3 is amount 0 and column
        // 9 is amount 6. They must be refreshed after the cells change, or the row's numbers and
        // texts would differ.
        for (int c = 3; c <= 9; ++c)
            row.amounts[size_t(c - 3)] = shown(row.cells[c]);
    };
    return inv;
}

GroupLevel partyLevel()
{
    GroupLevel party;
    // Cell 0 holds the party's name only in a record that opens a bill; in a product record it is
    // the product. The heading is right because productRecords puts the opening record first.
    party.heading = [](const ListRecord &r) { return QStringList{r.cells.value(0)}; };
    party.headingColour = RowColour::WhiteOnBlueFirstCell;
    party.total = {QStringLiteral("PARTY TOTAL"), RowColour::RedText};
    party.countInnerGroups = true;
    party.blankBeforeTotal = true;
    party.lastTotalDirect = true;
    // Blank rows between parties and groups running over a date are left to the callers, since the
    // day and the period view differ in them.
    return party;
}

// One record opening each bill (its party's name in its cells for the party heading),
// then one per product of the bill.
std::vector<ListRecord> productRecords(const std::vector<RegisterBill> &bills, std::vector<RegisterLine> lines,
                                       bool byDate)
{
    // Sorting brings the lines of a bill together, which the cutting into ranges below relies on.
    sortLines(lines);
    // For each bill number, the first line and the one after the last. Lines of bills 5, 5, 8 give
    // 5 the range 0 to 2 and 8 the range 2 to 3.
    std::map<qint64, std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j < lines.size() && lines.at(j).bill == lines.at(i).bill)
            ++j;
        ranges[lines.at(i).bill] = {i, j};
        i = j;
    }
    std::vector<ListRecord> records;
    for (size_t i = 0; i < bills.size(); ++i) {
        const RegisterBill &b = bills.at(i);
        // The keys run from the outer level to the inner one and must match the caller's levels in
        // number and order. Using the party's number instead of its name keeps two parties of one
        // name in separate groups.
        QStringList keys{QString::number(b.party), QString::number(b.number)};
        if (byDate)
            keys.prepend(dayText(b.date));
        // Comes before the bill's products and is made for a bill without lines too, so its
        // invoice heading and total still have a record to stand on.
        ListRecord open;
        open.keys = keys;
        open.cells = QStringList{b.partyName};
        open.tag = int(i);
        open.opensOnly = true;
        records.push_back(open);
        // The loop follows the bills, so lines whose bill is not in the list produce no record.
        const auto it = ranges.find(b.number);
        if (it == ranges.end())
            continue;
        for (size_t l = it->second.first; l < it->second.second; ++l) {
            ListRecord r;
            r.keys = keys;
            r.cells = productCells(lines.at(l));
            r.tag = int(i);
            records.push_back(std::move(r));
        }
    }
    return records;
}

} // namespace

RegisterView productsOfDayView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines)
{
    // Must precede the making of the levels and records below, whose tags index this order.
    sortBills(bills, false);
    GroupedListSpec spec = specOf(productColumns(), columnsFrom(3, 9));
    GroupLevel party = partyLevel();
    party.blankBetween = true;
    // The party is level 0 and the invoice level 1. The kinds chosen below depend on this order.
    spec.levels = {party, invoiceLevel(bills)};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    spec.grandWhen = GrandWhen::TwoOrMoreGroups;
    // Passing false leaves the date out of the keys, giving two keys for the two levels.
    const GroupedList list = buildGroupedList(spec, productRecords(bills, std::move(lines), false));
    return fromGrouped(
        productColumns(), list,
        [](const ListRow &r) {
            switch (r.role) {
            case ListRowRole::Record: return RegisterRowKind::Product;
            // With only two levels, whatever is not a party belongs to an invoice.
            case ListRowRole::Heading: return r.level == 0 ? RegisterRowKind::PartyHeading : RegisterRowKind::Invoice;
            case ListRowRole::Total: return r.level == 0 ? RegisterRowKind::PartyTotal : RegisterRowKind::InvoiceTotal;
            case ListRowRole::GrandTotal: return RegisterRowKind::GrandTotal;
            case ListRowRole::Blank: break;
            }
            return RegisterRowKind::Blank;
        },
        [&](int tag) { return bills.at(size_t(tag)).date; });
}

RegisterView productsOfPeriodView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines)
{
    // Date first, then party, so the records arrive in the nesting order of the three levels.
    sortBills(bills, true);
    GroupedListSpec spec = specOf(productColumns(), columnsFrom(3, 9));
    GroupLevel day = dateLevel(QStringLiteral("DAY TOTAL"));
    day.countInnerGroups = true; // a day's party rows
    GroupLevel party = partyLevel();
    party.spansOuter = true;     // a party's bills run on into the next day
    // The date takes level 0 here and moves the party to 1 and the invoice to 2, so the kinds are
    // worked out differently from the day view.
    spec.levels = {day, party, invoiceLevel(bills)};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    spec.grandWhen = GrandWhen::TwoOrMoreGroups;
    // Passing true puts the date text first among the keys, where the heading of dateLevel reads
    // it.
    const GroupedList list = buildGroupedList(spec, productRecords(bills, std::move(lines), true));
    return fromGrouped(
        productColumns(), list,
        [](const ListRow &r) {
            switch (r.role) {
            case ListRowRole::Record: return RegisterRowKind::Product;
            case ListRowRole::Heading:
                return r.level == 0 ? RegisterRowKind::DateHeading
                                    : r.level == 1 ? RegisterRowKind::PartyHeading : RegisterRowKind::Invoice;
            case ListRowRole::Total:
                return r.level == 0 ? RegisterRowKind::DayTotal
                                    : r.level == 1 ? RegisterRowKind::PartyTotal : RegisterRowKind::InvoiceTotal;
            case ListRowRole::GrandTotal: return RegisterRowKind::GrandTotal;
            case ListRowRole::Blank: break;
            }
            return RegisterRowKind::Blank;
        },
        [&](int tag) { return bills.at(size_t(tag)).date; });
}

// ---- the profit of sales ------------------------------------------------------------

namespace {

QList<RegisterColumn> profitSummaryColumns(bool month)
{
    // The order matches the cells of profitRow: net sales in 5, purchase value in 6 and net profit
    // in 7. Unlike the sale summary there is no column for the cash discount, which profitRow adds
    // to the discount.
    const QStringList headings{month ? QStringLiteral("Date") : QStringLiteral("Month"), QStringLiteral("Sales Value"),
                               QStringLiteral("Discount"), QStringLiteral("Taxes"), QStringLiteral("Other Adj."),
                               QStringLiteral("Net Sales"), QStringLiteral("P.Value(Sales)"), QStringLiteral("Net Profit")};
    const QList<int> widths = month ? QList<int>{1600, 1650, 1500, 1500, 1500, 1650, 1800, 1700}
                                    : QList<int>{1600, 1750, 1500, 1500, 1500, 1700, 1800, 1700};
    QList<RegisterColumn> cols;
    for (int c = 0; c < 8; ++c) {
        RegisterColumn col{headings.at(c), widths.at(c)};
        if (c == 0) {
            col.align = month ? kLeft : -1;
            col.headingAlign = month ? kLeft : -1;
        } else {
            col.align = kRight;
            col.headingAlign = kCentre;
        }
        cols << col;
    }
    return cols;
}

RegisterRow grandTotal8(const std::array<Money, 7> &sums)
{
    // Seven sums fill cells 1 to 7 behind the caption, so net sales and net profit are totals of
    // the shown rows and are not worked out again.
    RegisterRow total = blankRow(8);
    total.kind = RegisterRowKind::GrandTotal;
    total.colour = RegisterColour::Red;
    total.cells[0] = QStringLiteral("Grand Total");
    writeSums(total, sums, 1);
    return total;
}

} // namespace

// Here tax is taken off the sale, where periodRow adds it. For value 1000, discount 50, cash
// discount 10, tax 90 and other adjustments 5 the discount shows 60 and net sales are 1000 + 5 -
// 60 - 90 = 855. A cost of 700 then leaves a profit of 155.
RegisterRow profitRow(const QString &label, const ProfitFigures &f)
{
    RegisterRow row;
    row.kind = RegisterRowKind::Period;
    row.cells = QStringList{label, text(f.value), text(f.discount), text(f.tax), text(f.otherAdj), QString(),
                            text(f.cost), QString()};
    if (f.cashDiscount && *f.cashDiscount > Money()) {
        const Money discount = shown(row.cells[2]) + *f.cashDiscount;
        // A cash discount on a row without a positive value empties the discount cell instead of
        // showing the sum.
        row.cells[2] = shown(row.cells[1]) > Money() ? discount.toString() : QString();
    }
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
    // Net sales and profit are filled together or not at all; both stay empty when the net is zero
    // or less.
    if (net > Money()) {
        row.cells[5] = net.toString();
        row.cells[7] = (net - shown(row.cells[6])).toString();
    }
    row.value = shown(row.cells[1]);
    return row;
}

RegisterView profitYearView(const QList<PeriodSpan> &months, const std::vector<ProfitFigures> &figures)
{
    RegisterView v;
    v.columns = profitSummaryColumns(false);
    v.rowHeightTw = 500;
    std::array<Money, 7> sums{};
    for (int i = 0; i < months.size(); ++i) {
        // As in yearView, figures go with months by position, and a missing entry gives a row with
        // only its label.
        RegisterRow row = profitRow(months.at(i).label, i < int(figures.size()) ? figures.at(size_t(i)) : ProfitFigures());
        row.first = months.at(i).first;
        row.last = months.at(i).last;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    v.rows.push_back(grandTotal8(sums));
    return v;
}

RegisterView profitMonthView(const std::vector<DayProfit> &days)
{
    RegisterView v;
    v.columns = profitSummaryColumns(true);
    v.headingHeightTw = 500;
    std::array<Money, 7> sums{};
    for (const DayProfit &d : days) {
        // Days whose invoices have no lines are left out, and so do not count towards the two rows
        // that a total needs.
        if (!d.figures.hasLines())
            continue;
        RegisterRow row = profitRow(dayText(d.day), d.figures);
        row.first = row.last = d.day;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    // The same ending as in monthView: a total after two or more days, none after one, and a
    // single blank row for an empty month.
    if (v.rows.size() > 1) {
        v.rows.push_back(blankRow(8));
        v.rows.push_back(grandTotal8(sums));
    } else if (v.rows.empty()) {
        v.rows.push_back(blankRow(8));
    }
    return v;
}

namespace {

QList<RegisterColumn> profitBillColumns()
{
    // Nine columns like the bill register, so billList totals 2 to 8 here as well, including net
    // sale and profit.
    return {{QStringLiteral("Student Name"), 3000, -1, kLeft}, {QStringLiteral("S.No."), 1000},
            {QStringLiteral("S.Total"), 1300},                 {QStringLiteral("Disc."), 1150},
            {QStringLiteral("Tax"), 1150},                     {QStringLiteral("Other Adj."), 1150},
            {QStringLiteral("Net Sale"), 1300},                {QStringLiteral("Purch Value"), 1300},
            {QStringLiteral("Net Profit"), 1300}};
}

RegisterRow profitBillRow(const ProfitBill &b)
{
    RegisterRow row = blankRow(9);
    row.kind = RegisterRowKind::Bill;
    row.first = row.last = b.date;
    row.cells[0] = b.name;
    row.cells[1] = QString::number(b.number);
    row.cells[2] = text(b.value);
    // Both discounts share one column and a missing one counts as zero, so the cell always has a
    // figure.
    row.cells[3] = (b.discount.value_or(Money()) + b.cashDiscount.value_or(Money())).toString();
    row.cells[4] = text(b.tax);
    // Round off is subtracted, being what the payable amount lost in rounding: freight 20,
    // adjustments 5 and round off 0.40 give 24.60.
    row.cells[5] = (b.freight.value_or(Money()) + b.otherAdj.value_or(Money()) - b.roundOff.value_or(Money())).toString();
    row.cells[7] = text(b.cost);
    // Value 1000, adjustments 24.60, discounts 60 and tax 90 make a net of 874.60; a cost of 700
    // leaves 174.60. Unlike in profitRow, a zero or negative net is written too, so a loss on a
    // bill is visible.
    const Money net = shown(row.cells[2]) + shown(row.cells[5]) - shown(row.cells[3]) - shown(row.cells[4]);
    row.cells[6] = net.toString();
    row.cells[8] = (net - shown(row.cells[7])).toString();
    return row;
}

void sortProfitBills(std::vector<ProfitBill> &bills, bool byDate)
{
    // Follows the same order as sortBills, with the name held by the profit bill in place of the
    // party name.
    std::stable_sort(bills.begin(), bills.end(), [byDate](const ProfitBill &a, const ProfitBill &b) {
        if (byDate && a.date != b.date)
            return a.date < b.date;
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        if (a.party != b.party)
            return a.party < b.party;
        return a.number < b.number;
    });
}

} // namespace

RegisterView profitBillsOfDayView(std::vector<ProfitBill> bills)
{
    // Needed before billsView, which takes the bills in the order given and does not sort.
    sortProfitBills(bills, false);
    return billsView(bills, false, profitBillColumns(), profitBillRow);
}

RegisterView profitBillsOfPeriodView(std::vector<ProfitBill> bills)
{
    sortProfitBills(bills, true);
    return billsView(bills, true, profitBillColumns(), profitBillRow);
}

namespace {

QList<RegisterColumn> profitProductColumns()
{
    // Eight columns without a bill number, so the totals begin at column 1.
    return {{QStringLiteral("Product Name"), 4000, -1, kLeft}, {QStringLiteral("S.Total"), 1300},
            {QStringLiteral("Disc."), 1150},                   {QStringLiteral("Tax"), 1150},
            {QStringLiteral("Other Adj."), 1150},              {QStringLiteral("Net Sale"), 1300},
            {QStringLiteral("Purch Value"), 1300},             {QStringLiteral("Net Profit"), 1300}};
}

RegisterRow profitProductRow(const ProfitProduct &p)
{
    RegisterRow row = blankRow(8);
    row.kind = RegisterRowKind::Product;
    row.first = row.last = p.date;
    row.cells[0] = p.name;
    row.cells[1] = text(p.value);
    row.cells[2] = text(p.discount);
    row.cells[3] = text(p.tax);
    // Adjustments are known only for a whole date. The product shows zero, and the date's total
    // row takes them in.
    row.cells[4] = QStringLiteral("0.00");
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
    row.cells[5] = net.toString();
    row.cells[6] = text(p.cost);
    row.cells[7] = (net - shown(row.cells[6])).toString();
    return row;
}

// A total row from column sums: Net Sale and Net Profit from its own cells.
void sortProducts(std::vector<ProfitProduct> &products)
{
    // Orders by date, then by name without regard to case, then by product, so that products
    // sharing a name keep a fixed order.
    std::stable_sort(products.begin(), products.end(), [](const ProfitProduct &a, const ProfitProduct &b) {
        if (a.date != b.date)
            return a.date < b.date;
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.product < b.product;
    });
}

// Net Sale and Net Profit of a total row from its own cells.
void recomputeProfitTotal(ListRow &row)
{
    // Needed after a total's discount or adjustments have changed, since the summed net and profit
    // no longer fit them. Both are derived again from the row's own cells.
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
    row.cells[5] = net.toString();
    row.cells[7] = (net - shown(row.cells[6])).toString();
    // Columns 1 to 7 are amounts 0 to 6, parallel to the total columns of the profit product
    // views.
    for (int c = 1; c <= 7; ++c)
        row.amounts[size_t(c - 1)] = shown(row.cells[c]);
}

bool hasDayAmounts(const ProfitDayAmounts &day)
{
    // Each amount is tested by itself, so a discount and an adjustment of equal size still count.
    return (day.cashDiscount && !day.cashDiscount->isZero()) || (day.adjustments && !day.adjustments->isZero());
}

// A date's total: its products' sums with the date's cash discount and adjustments;
// written after two or more products, or when those amounts are not 0.
GroupLevel profitDateLevel(const QString &caption, bool heading, const std::function<ProfitDayAmounts(const QString &)> &amountsOf)
{
    GroupLevel day = dateLevel(caption);
    // The view of one day needs no date heading, so the heading and the blank rows between dates
    // are switched off.
    if (!heading) {
        day.heading = nullptr;
        day.blankBetween = false;
    }
    // The date's amounts are added to the sums, because the products bring discounts of their own:
    // 50 from the products and 10 for the date give 60. The net is worked out last, when both
    // cells are final.
    day.adjust = [amountsOf](ListRow &row, const ListRecord &first) {
        const ProfitDayAmounts a = amountsOf(first.keys.value(0));
        if (a.cashDiscount)
            row.cells[2] = (shown(row.cells[2]) + *a.cashDiscount).toString();
        if (a.adjustments)
            row.cells[4] = (shown(row.cells[4]) + *a.adjustments).toString();
        recomputeProfitTotal(row);
    };
    return day;
}

// The caller names the kind of a date's total, because the day view uses that row as its grand
// total.
RegisterRowKind profitProductKind(const ListRow &r, RegisterRowKind dateTotal)
{
    switch (r.role) {
    case ListRowRole::Record: return RegisterRowKind::Product;
    case ListRowRole::Heading: return RegisterRowKind::DateHeading;
    case ListRowRole::Total: return dateTotal;
    case ListRowRole::GrandTotal: return RegisterRowKind::GrandTotal;
    case ListRowRole::Blank: break;
    }
    return RegisterRowKind::Blank;
}

} // namespace

RegisterView profitProductsOfDayView(std::vector<ProfitProduct> products, const ProfitDayAmounts &day)
{
    sortProducts(products);
    GroupedListSpec spec = specOf(profitProductColumns(), columnsFrom(1, 7));
    // The total of the only group is captioned GRAND TOTAL, and no separate grand total is
    // requested. The key is ignored, as all the products share one day's amounts.
    GroupLevel level = profitDateLevel(QStringLiteral("GRAND TOTAL"), false, [day](const QString &) { return day; });
    // One product gets a total only when the day has amounts of its own, as the total would
    // otherwise repeat the product row.
    level.totalWhen = [day](int count, const ListRow &) { return count > 1 || (count > 0 && hasDayAmounts(day)); };
    spec.levels = {level};
    std::vector<ListRecord> records;
    // The constant key places all the products in one group.
    for (size_t i = 0; i < products.size(); ++i)
        records.push_back({{QStringLiteral("day")}, profitProductRow(products.at(i)).cells, {}, int(i), false});
    return fromGrouped(profitProductColumns(), buildGroupedList(spec, records),
                       [](const ListRow &r) { return profitProductKind(r, RegisterRowKind::GrandTotal); },
                       [&](int tag) { return products.at(size_t(tag)).date; });
}

RegisterView profitProductsOfPeriodView(std::vector<ProfitProduct> products, const std::map<Date, ProfitDayAmounts> &days)
{
    sortProducts(products);
    // The groups are identified by date text, so the amounts are filed under the same text.
    // dayText must be used on both sides, or no date would find its amounts.
    std::map<QString, ProfitDayAmounts> byText;
    for (const auto &d : days)
        byText[dayText(d.first)] = d.second;
    auto amountsOf = [byText](const QString &key) {
        const auto it = byText.find(key);
        // A date without an entry gets empty amounts, which leave its sums as they are.
        return it != byText.end() ? it->second : ProfitDayAmounts();
    };
    GroupedListSpec spec = specOf(profitProductColumns(), columnsFrom(1, 7));
    GroupLevel level = profitDateLevel(QStringLiteral("DAY TOTAL"), true, amountsOf);
    // As in the day view, but the amounts depend on the date, which is found through the row's tag
    // in the sorted products.
    level.totalWhen = [&products, amountsOf](int count, const ListRow &row) {
        return count > 1
               || (count > 0 && row.tag >= 0 && hasDayAmounts(amountsOf(dayText(products.at(size_t(row.tag)).date))));
    };
    spec.levels = {level};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    spec.grandWhen = GrandWhen::TwoOrMoreGroups;
    // Works out net sale and profit of the grand total from its own cells, as is done for each
    // day's total.
    spec.adjustGrand = [](ListRow &row) { recomputeProfitTotal(row); };
    std::vector<ListRecord> records;
    // Records come from products alone, so a date that appears only in `days` gets no row.
    for (size_t i = 0; i < products.size(); ++i)
        records.push_back({{dayText(products.at(i).date)}, profitProductRow(products.at(i)).cells, {}, int(i), false});
    return fromGrouped(profitProductColumns(), buildGroupedList(spec, records),
                       [](const ListRow &r) { return profitProductKind(r, RegisterRowKind::DayTotal); },
                       [&](int tag) { return products.at(size_t(tag)).date; });
}

} // namespace raridi::output
