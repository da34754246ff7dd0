#include "output/RegisterRows.h"

#include "ui/FlexGrid.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <map>

namespace raridi::output {

namespace {

QString text(const std::optional<Money> &m) { return m ? m->toString() : QString(); }

// A cell's amount as shown: its text read back, empty 0.
Money shown(const QString &cell)
{
    const auto m = Money::tryParse(cell);
    return m.value_or(Money());
}

RegisterRow blankRow(int cols) { return {RegisterRowKind::Blank, QStringList(QList<QString>(cols)), RegisterColour::Normal, {}, {}, {}}; }

constexpr int kLeft = 1;   // left, vertically centred
constexpr int kCentre = 4; // centred both ways
constexpr int kRight = 7;  // right, vertically centred

} // namespace

QString quantityText(double qty)
{
    QString t = QString::number(qty, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString dayText(const Date &d) { return d.format(QStringLiteral("dd MMM yyyy")); }

// ---- rendering ------------------------------------------------------------------------

void renderRegister(ui::FlexGrid &g, const RegisterView &v)
{
    const int cols = int(v.columns.size());
    const int rows = 1 + int(v.rows.size());
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(rows);
    g.setCols(cols);
    g.setRowHeight(-1, v.rowHeightTw > 0 ? v.rowHeightTw : -1);
    if (v.headingHeightTw > 0)
        g.setRowHeight(0, v.headingHeightTw);
    for (int c = 0; c < cols; ++c) {
        const RegisterColumn &col = v.columns.at(c);
        g.setTextMatrix(0, c, col.heading);
        g.setColWidth(c, col.widthTw);
        g.setColAlignment(c, col.align >= 0 ? col.align : 9);
        g.setColAlignmentFixed(c, col.headingAlign >= 0 ? col.headingAlign : (col.align >= 0 ? col.align : 9));
    }
    const int keepFill = g.FillStyle();
    g.setFillStyle(0);
    auto colourCell = [&g](int r, int c, const QColor &fore, const QColor &back) {
        g.setRow(r);
        g.setCol(c);
        g.setCellForeColor(fore);
        g.setCellBackColor(back);
    };
    const QColor red(255, 0, 0), white(255, 255, 255), blue(0, 0, 255);
    for (int c = 0; c < cols; ++c)
        colourCell(0, c, red, QColor());
    for (int i = 0; i < int(v.rows.size()); ++i) {
        const RegisterRow &row = v.rows.at(size_t(i));
        const int r = i + 1;
        for (int c = 0; c < cols && c < row.cells.size(); ++c)
            if (!row.cells.at(c).isEmpty())
                g.setTextMatrix(r, c, row.cells.at(c));
        if (row.colour == RegisterColour::Red)
            for (int c = 0; c < cols; ++c)
                colourCell(r, c, red, QColor());
        else if (row.colour == RegisterColour::HeadingCell)
            colourCell(r, 0, white, blue);
    }
    g.setFillStyle(keepFill);
    g.setFixedRows(1);
    if (cols > 1)
        g.setFixedCols(1);
    if (rows < 2)
        g.setRow(0);
    g.setRedraw(true);
    if (rows > 1 && cols > 1)
        g.setCurrentCell(1, 1);
}

std::vector<QStringList> registerCells(const RegisterView &v)
{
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
    return {QStringLiteral("Month"), QStringLiteral("Sales Value"), QStringLiteral("Cash Disc."),
            {1600, 1875, 1500, 1500, 1500, 1500, 1550, 1875}, false};
}
SummaryWords purchaseYearWords()
{
    return {QStringLiteral("Month"), QStringLiteral("Purch Amount"), QStringLiteral("Cash Disc."),
            {1600, 1875, 1500, 1500, 1500, 1500, 1550, 1875}, false};
}
SummaryWords saleMonthWords()
{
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
    const QStringList headings{w.firstHeading, w.valueHeading,        QStringLiteral("Discount"),
                               QStringLiteral("Taxes"), w.cashHeading, QStringLiteral("Other Adj."),
                               QStringLiteral("Round Off"), QStringLiteral("Net Amount")};
    QList<RegisterColumn> cols;
    for (int c = 0; c < 8; ++c) {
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
    for (size_t i = 0; i < N; ++i)
        sums[i] += shown(row.cells.value(from + int(i)));
}

template <size_t N>
void writeSums(RegisterRow &row, const std::array<Money, N> &sums, int from)
{
    for (size_t i = 0; i < N; ++i)
        row.cells[from + int(i)] = sums[i].toString();
}

} // namespace

RegisterRow periodRow(const QString &label, const PeriodFigures &f)
{
    RegisterRow row;
    row.kind = RegisterRowKind::Period;
    row.cells = QStringList{label,           text(f.value),    text(f.discount), text(f.tax),
                            text(f.cashDiscount), text(f.otherAdj), text(f.roundOff), QString()};
    const Money net = shown(row.cells[1]) + shown(row.cells[3]) + shown(row.cells[5]) + shown(row.cells[6])
                      - shown(row.cells[2]) - shown(row.cells[4]);
    if (net > Money())
        row.cells[7] = net.toString();
    row.value = shown(row.cells[1]);
    return row;
}

Money shownNet(const RegisterRow &row) { return shown(row.cells.value(7)); }

QList<PeriodSpan> financialYearMonths(const std::optional<Date> &yearStart)
{
    static const char *const names[] = {"April",   "May",      "June",    "July",     "August",   "September",
                                        "October", "November", "December", "January", "February", "March"};
    QList<PeriodSpan> out;
    const Date april = yearStart ? Date(yearStart->month() >= 4 ? yearStart->year() : yearStart->year() - 1, 4, 1) : Date();
    for (int i = 0; i < 12; ++i) {
        PeriodSpan s;
        s.label = QString::fromLatin1(names[i]);
        if (yearStart) {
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
        RegisterRow row = periodRow(months.at(i).label, i < int(figures.size()) ? figures.at(size_t(i)) : PeriodFigures());
        row.first = months.at(i).first;
        row.last = months.at(i).last;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    RegisterRow total = blankRow(8);
    total.kind = RegisterRowKind::GrandTotal;
    total.colour = RegisterColour::Red;
    total.cells[0] = QStringLiteral("Grand Total");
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
        row.first = row.last = d.day;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    if (v.rows.size() > 1) {
        v.rows.push_back(blankRow(8));
        RegisterRow total = blankRow(8);
        total.kind = RegisterRowKind::GrandTotal;
        total.colour = RegisterColour::Red;
        total.cells[0] = QStringLiteral("Grand Total");
        writeSums(total, sums, 1);
        v.rows.push_back(total);
    } else if (v.rows.empty()) {
        v.rows.push_back(blankRow(8));
    }
    return v;
}

// ---- the bills -----------------------------------------------------------------------

void sortBills(std::vector<RegisterBill> &bills, bool byDate)
{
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
    std::stable_sort(lines.begin(), lines.end(), [](const RegisterLine &a, const RegisterLine &b) {
        if (a.bill != b.bill)
            return a.bill < b.bill;
        const int byName = QString::compare(a.product, b.product, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        if (a.product != b.product)
            return a.product < b.product;
        return a.rate.value_or(Money()) < b.rate.value_or(Money());
    });
}

namespace {

QList<RegisterColumn> billColumns()
{
    return {{QStringLiteral("Party Name"), 3000, kLeft, kLeft}, {QStringLiteral("S.No."), 1000, kLeft, kLeft},
            {QStringLiteral("Total"), 1300},                    {QStringLiteral("Disc."), 1150},
            {QStringLiteral("Tax"), 1150},                      {QStringLiteral("Cash Disc"), 1150},
            {QStringLiteral("Other Adj"), 1300},                {QStringLiteral("Round Off"), 1300},
            {QStringLiteral("Net Amount"), 1300}};
}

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
    row.first = row.last = b.date;
    return row;
}

RegisterRow totalRow(RegisterRowKind kind, const QString &caption, int cols)
{
    RegisterRow row = blankRow(cols);
    row.kind = kind;
    row.colour = RegisterColour::Red;
    row.cells[0] = caption;
    return row;
}

RegisterRow headingRow(RegisterRowKind kind, const QString &caption, int cols, RegisterColour colour)
{
    RegisterRow row = blankRow(cols);
    row.kind = kind;
    row.colour = colour;
    row.cells[0] = caption;
    return row;
}

} // namespace

RegisterView billsOfDayView(std::vector<RegisterBill> bills)
{
    sortBills(bills, false);
    RegisterView v;
    v.columns = billColumns();
    std::array<Money, 7> sums{};
    for (const RegisterBill &b : bills) {
        RegisterRow row = billRow(b);
        addShown(sums, row, 2);
        v.rows.push_back(row);
    }
    if (bills.size() > 1) {
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), 9);
        writeSums(total, sums, 2);
        v.rows.push_back(total);
    }
    return v;
}

RegisterView billsOfPeriodView(std::vector<RegisterBill> bills)
{
    sortBills(bills, true);
    RegisterView v;
    v.columns = billColumns();
    std::array<Money, 7> day{}, grand{};
    int dayBills = 0, days = 0;
    auto closeDay = [&] {
        if (dayBills < 2)
            return;
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::DayTotal, QStringLiteral("DAY TOTAL"), 9);
        writeSums(total, day, 2);
        v.rows.push_back(total);
    };
    for (size_t i = 0; i < bills.size(); ++i) {
        const RegisterBill &b = bills.at(i);
        if (i == 0 || b.date != bills.at(i - 1).date) {
            if (i > 0) {
                closeDay();
                v.rows.push_back(blankRow(9));
            }
            RegisterRow date = headingRow(RegisterRowKind::DateHeading, dayText(b.date), 9, RegisterColour::HeadingCell);
            date.first = date.last = b.date;
            v.rows.push_back(date);
            day = {};
            dayBills = 0;
            ++days;
        }
        RegisterRow row = billRow(b);
        addShown(day, row, 2);
        addShown(grand, row, 2);
        v.rows.push_back(row);
        ++dayBills;
    }
    closeDay();
    if (days > 1) {
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), 9);
        writeSums(total, grand, 2);
        v.rows.push_back(total);
    }
    return v;
}

namespace {

QList<RegisterColumn> productColumns()
{
    return {{QStringLiteral("Product Name"), 3000, kLeft, kLeft}, {QStringLiteral("Rate"), 900},
            {QStringLiteral("Qty"), 700},                         {QStringLiteral("Total"), 1300},
            {QStringLiteral("Discount"), 1100},                   {QStringLiteral("Tax"), 1100},
            {QStringLiteral("Cash Disc"), 1100},                  {QStringLiteral("Other Adj"), 1100},
            {QStringLiteral("Round Off"), 1100},                  {QStringLiteral("Net Amount"), 1300}};
}

using Sums7 = std::array<Money, 7>; // columns 3 to 9

// Writes one bill: its invoice row, its product rows and its INV. TOTAL; the total's
// shown columns 3 to 9 are added into `into`.
void writeInvoice(RegisterView &v, const RegisterBill &b, std::vector<RegisterLine>::const_iterator from,
                  std::vector<RegisterLine>::const_iterator to, std::initializer_list<Sums7 *> into)
{
    RegisterRow inv = headingRow(RegisterRowKind::Invoice, QStringLiteral("INVOICE NO. :- ") + QString::number(b.number), 10,
                                 RegisterColour::Normal);
    inv.first = inv.last = b.date;
    v.rows.push_back(inv);
    std::array<Money, 3> lines{};
    for (auto it = from; it != to; ++it) {
        RegisterRow p = blankRow(10);
        p.kind = RegisterRowKind::Product;
        p.cells[0] = it->product;
        p.cells[1] = text(it->rate);
        p.cells[2] = quantityText(it->qty);
        p.cells[3] = it->value.toString();
        p.cells[4] = text(it->discount);
        p.cells[5] = text(it->tax);
        p.cells[6] = p.cells[7] = p.cells[8] = QStringLiteral("0.00");
        p.cells[9] = (shown(p.cells[3]) + shown(p.cells[5]) - shown(p.cells[4])).toString();
        for (int c = 0; c < 3; ++c)
            lines[size_t(c)] += shown(p.cells[3 + c]);
        v.rows.push_back(p);
    }
    RegisterRow t = totalRow(RegisterRowKind::InvoiceTotal, QStringLiteral("INV. TOTAL"), 10);
    for (int c = 0; c < 3; ++c)
        t.cells[3 + c] = lines[size_t(c)].toString();
    t.cells[6] = text(b.cashDiscount);
    t.cells[7] = b.otherAdjustments().toString();
    t.cells[8] = text(b.roundOff);
    t.cells[9] = (shown(t.cells[3]) + shown(t.cells[5]) + shown(t.cells[7]) + shown(t.cells[8]) - shown(t.cells[6])
                  - shown(t.cells[4]))
                     .toString();
    for (Sums7 *s : into)
        addShown(*s, t, 3);
    v.rows.push_back(t);
}

RegisterRow sumsRow(RegisterRowKind kind, const QString &caption, const Sums7 &sums)
{
    RegisterRow t = totalRow(kind, caption, 10);
    writeSums(t, sums, 3);
    return t;
}

// The lines of each bill, as a range of the sorted lines.
struct LineIndex {
    std::vector<RegisterLine> lines;
    std::map<qint64, std::pair<size_t, size_t>> ranges;
    explicit LineIndex(std::vector<RegisterLine> l) : lines(std::move(l))
    {
        sortLines(lines);
        for (size_t i = 0; i < lines.size();) {
            size_t j = i;
            while (j < lines.size() && lines.at(j).bill == lines.at(i).bill)
                ++j;
            ranges[lines.at(i).bill] = {i, j};
            i = j;
        }
    }
    std::pair<std::vector<RegisterLine>::const_iterator, std::vector<RegisterLine>::const_iterator> of(qint64 bill) const
    {
        auto it = ranges.find(bill);
        if (it == ranges.end())
            return {lines.cend(), lines.cend()};
        return {lines.cbegin() + std::ptrdiff_t(it->second.first), lines.cbegin() + std::ptrdiff_t(it->second.second)};
    }
};

} // namespace

RegisterView productsOfDayView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines)
{
    sortBills(bills, false);
    const LineIndex index(std::move(lines));
    RegisterView v;
    v.columns = productColumns();
    Sums7 party{}, grand{};
    int partyBills = 0, parties = 0;
    for (size_t i = 0; i < bills.size(); ++i) {
        const RegisterBill &b = bills.at(i);
        if (i == 0 || b.party != bills.at(i - 1).party) {
            if (i > 0) {
                v.rows.push_back(blankRow(10));
                if (partyBills > 1) {
                    v.rows.push_back(sumsRow(RegisterRowKind::PartyTotal, QStringLiteral("PARTY TOTAL"), party));
                    v.rows.push_back(blankRow(10));
                }
            }
            v.rows.push_back(headingRow(RegisterRowKind::PartyHeading, b.partyName, 10, RegisterColour::HeadingCell));
            party = {};
            partyBills = 0;
            ++parties;
        }
        const auto range = index.of(b.number);
        writeInvoice(v, b, range.first, range.second, {&party, &grand});
        ++partyBills;
    }
    if (partyBills > 1)
        v.rows.push_back(sumsRow(RegisterRowKind::PartyTotal, QStringLiteral("PARTY TOTAL"), party));
    if (parties > 1) {
        v.rows.push_back(blankRow(10));
        v.rows.push_back(sumsRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), grand));
    }
    return v;
}

RegisterView productsOfPeriodView(std::vector<RegisterBill> bills, std::vector<RegisterLine> lines)
{
    sortBills(bills, true);
    const LineIndex index(std::move(lines));
    RegisterView v;
    v.columns = productColumns();
    Sums7 party{}, day{}, grand{};
    int partyBills = 0, dayParties = 0, days = 0;
    for (size_t i = 0; i < bills.size(); ++i) {
        const RegisterBill &b = bills.at(i);
        const bool first = i == 0;
        if (first || b.date != bills.at(i - 1).date) {
            if (!first) {
                v.rows.push_back(blankRow(10));
                if (dayParties > 1) {
                    v.rows.push_back(sumsRow(RegisterRowKind::DayTotal, QStringLiteral("DAY TOTAL"), day));
                    v.rows.push_back(blankRow(10));
                }
            }
            RegisterRow date = headingRow(RegisterRowKind::DateHeading, dayText(b.date), 10, RegisterColour::HeadingCell);
            date.first = date.last = b.date;
            v.rows.push_back(date);
            day = {};
            dayParties = 0;
            ++days;
        }
        if (first || b.party != bills.at(i - 1).party) {
            if (partyBills > 1) {
                v.rows.push_back(blankRow(10));
                v.rows.push_back(sumsRow(RegisterRowKind::PartyTotal, QStringLiteral("PARTY TOTAL"), party));
            }
            v.rows.push_back(headingRow(RegisterRowKind::PartyHeading, b.partyName, 10, RegisterColour::HeadingCell));
            party = {};
            partyBills = 0;
            ++dayParties;
        }
        const auto range = index.of(b.number);
        writeInvoice(v, b, range.first, range.second, {&party, &day, &grand});
        ++partyBills;
    }
    if (partyBills > 1)
        v.rows.push_back(sumsRow(RegisterRowKind::PartyTotal, QStringLiteral("PARTY TOTAL"), party));
    if (dayParties > 1) {
        v.rows.push_back(blankRow(10));
        v.rows.push_back(sumsRow(RegisterRowKind::DayTotal, QStringLiteral("DAY TOTAL"), day));
    }
    if (days > 1) {
        v.rows.push_back(blankRow(10));
        v.rows.push_back(sumsRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), grand));
    }
    return v;
}

// ---- the profit of sales ------------------------------------------------------------

namespace {

QList<RegisterColumn> profitSummaryColumns(bool month)
{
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
    RegisterRow total = blankRow(8);
    total.kind = RegisterRowKind::GrandTotal;
    total.colour = RegisterColour::Red;
    total.cells[0] = QStringLiteral("Grand Total");
    writeSums(total, sums, 1);
    return total;
}

} // namespace

RegisterRow profitRow(const QString &label, const ProfitFigures &f)
{
    RegisterRow row;
    row.kind = RegisterRowKind::Period;
    row.cells = QStringList{label, text(f.value), text(f.discount), text(f.tax), text(f.otherAdj), QString(),
                            text(f.cost), QString()};
    if (f.cashDiscount && *f.cashDiscount > Money()) {
        const Money discount = shown(row.cells[2]) + *f.cashDiscount;
        row.cells[2] = shown(row.cells[1]) > Money() ? discount.toString() : QString();
    }
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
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
        if (!d.figures.hasLines())
            continue;
        RegisterRow row = profitRow(dayText(d.day), d.figures);
        row.first = row.last = d.day;
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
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
    row.cells[3] = (b.discount.value_or(Money()) + b.cashDiscount.value_or(Money())).toString();
    row.cells[4] = text(b.tax);
    row.cells[5] = (b.freight.value_or(Money()) + b.otherAdj.value_or(Money()) + b.roundOff.value_or(Money())).toString();
    row.cells[7] = text(b.cost);
    const Money net = shown(row.cells[2]) + shown(row.cells[5]) - shown(row.cells[3]) - shown(row.cells[4]);
    row.cells[6] = net.toString();
    row.cells[8] = (net - shown(row.cells[7])).toString();
    return row;
}

void sortProfitBills(std::vector<ProfitBill> &bills, bool byDate)
{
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
    sortProfitBills(bills, false);
    RegisterView v;
    v.columns = profitBillColumns();
    std::array<Money, 7> sums{};
    for (const ProfitBill &b : bills) {
        RegisterRow row = profitBillRow(b);
        addShown(sums, row, 2);
        v.rows.push_back(row);
    }
    if (bills.size() > 1) {
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), 9);
        writeSums(total, sums, 2);
        v.rows.push_back(total);
    }
    return v;
}

RegisterView profitBillsOfPeriodView(std::vector<ProfitBill> bills)
{
    sortProfitBills(bills, true);
    RegisterView v;
    v.columns = profitBillColumns();
    std::array<Money, 7> day{}, grand{};
    int dayBills = 0, days = 0;
    auto closeDay = [&] {
        if (dayBills < 2)
            return;
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::DayTotal, QStringLiteral("DAY TOTAL"), 9);
        writeSums(total, day, 2);
        v.rows.push_back(total);
    };
    for (size_t i = 0; i < bills.size(); ++i) {
        const ProfitBill &b = bills.at(i);
        if (i == 0 || b.date != bills.at(i - 1).date) {
            if (i > 0) {
                closeDay();
                v.rows.push_back(blankRow(9));
            }
            RegisterRow date = headingRow(RegisterRowKind::DateHeading, dayText(b.date), 9, RegisterColour::HeadingCell);
            date.first = date.last = b.date;
            v.rows.push_back(date);
            day = {};
            dayBills = 0;
            ++days;
        }
        RegisterRow row = profitBillRow(b);
        addShown(day, row, 2);
        addShown(grand, row, 2);
        v.rows.push_back(row);
        ++dayBills;
    }
    closeDay();
    if (days > 1) {
        v.rows.push_back(blankRow(9));
        RegisterRow total = totalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), 9);
        writeSums(total, grand, 2);
        v.rows.push_back(total);
    }
    return v;
}

namespace {

QList<RegisterColumn> profitProductColumns()
{
    return {{QStringLiteral("Product Name"), 4000, -1, kLeft}, {QStringLiteral("S.Total"), 1300},
            {QStringLiteral("Disc."), 1150},                   {QStringLiteral("Tax"), 1150},
            {QStringLiteral("Other Adj."), 1150},              {QStringLiteral("Net Sale"), 1300},
            {QStringLiteral("Purch Value"), 1300},             {QStringLiteral("Net Profit"), 1300}};
}

using Sums4 = std::array<Money, 7>; // columns 1 to 7

RegisterRow profitProductRow(const ProfitProduct &p)
{
    RegisterRow row = blankRow(8);
    row.kind = RegisterRowKind::Product;
    row.first = row.last = p.date;
    row.cells[0] = p.name;
    row.cells[1] = text(p.value);
    row.cells[2] = text(p.discount);
    row.cells[3] = text(p.tax);
    row.cells[4] = QStringLiteral("0.00");
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
    row.cells[5] = net.toString();
    row.cells[6] = text(p.cost);
    row.cells[7] = (net - shown(row.cells[6])).toString();
    return row;
}

// A total row from column sums: Net Sale and Net Profit from its own cells.
RegisterRow profitTotalRow(RegisterRowKind kind, const QString &caption, const Sums4 &sums)
{
    RegisterRow row = totalRow(kind, caption, 8);
    for (int c : {1, 2, 3, 4, 6})
        row.cells[c] = sums[size_t(c - 1)].toString();
    const Money net = shown(row.cells[1]) + shown(row.cells[4]) - shown(row.cells[2]) - shown(row.cells[3]);
    row.cells[5] = net.toString();
    row.cells[7] = (net - shown(row.cells[6])).toString();
    return row;
}

void addDayAmounts(Sums4 &sums, const ProfitDayAmounts &day)
{
    if (day.cashDiscount)
        sums[1] += *day.cashDiscount;
    if (day.adjustments)
        sums[3] += *day.adjustments;
}

bool hasDayAmounts(const ProfitDayAmounts &day)
{
    return (day.cashDiscount && !day.cashDiscount->isZero()) || (day.adjustments && !day.adjustments->isZero());
}

void sortProducts(std::vector<ProfitProduct> &products)
{
    std::stable_sort(products.begin(), products.end(), [](const ProfitProduct &a, const ProfitProduct &b) {
        if (a.date != b.date)
            return a.date < b.date;
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.product < b.product;
    });
}

} // namespace

RegisterView profitProductsOfDayView(std::vector<ProfitProduct> products, const ProfitDayAmounts &day)
{
    sortProducts(products);
    RegisterView v;
    v.columns = profitProductColumns();
    Sums4 sums{};
    for (const ProfitProduct &p : products) {
        RegisterRow row = profitProductRow(p);
        addShown(sums, row, 1);
        v.rows.push_back(row);
    }
    if (products.size() > 1 || (!products.empty() && hasDayAmounts(day))) {
        addDayAmounts(sums, day);
        v.rows.push_back(blankRow(8));
        v.rows.push_back(profitTotalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), sums));
    }
    return v;
}

RegisterView profitProductsOfPeriodView(std::vector<ProfitProduct> products, const std::map<Date, ProfitDayAmounts> &days)
{
    sortProducts(products);
    RegisterView v;
    v.columns = profitProductColumns();
    Sums4 day{}, grand{};
    int dayProducts = 0, dates = 0;
    ProfitDayAmounts current;
    auto closeDay = [&](bool between) {
        if (dayProducts > 1 || (dayProducts > 0 && hasDayAmounts(current))) {
            v.rows.push_back(blankRow(8));
            v.rows.push_back(profitTotalRow(RegisterRowKind::DayTotal, QStringLiteral("DAY TOTAL"), day));
        }
        if (between)
            v.rows.push_back(blankRow(8));
    };
    for (size_t i = 0; i < products.size(); ++i) {
        const ProfitProduct &p = products.at(i);
        if (i == 0 || p.date != products.at(i - 1).date) {
            if (i > 0)
                closeDay(true);
            RegisterRow date = headingRow(RegisterRowKind::DateHeading, dayText(p.date), 8, RegisterColour::HeadingCell);
            date.first = date.last = p.date;
            v.rows.push_back(date);
            day = {};
            dayProducts = 0;
            ++dates;
            const auto it = days.find(p.date);
            current = it != days.end() ? it->second : ProfitDayAmounts();
            addDayAmounts(day, current);
            addDayAmounts(grand, current);
        }
        RegisterRow row = profitProductRow(p);
        addShown(day, row, 1);
        addShown(grand, row, 1);
        v.rows.push_back(row);
        ++dayProducts;
    }
    if (!products.empty())
        closeDay(false);
    if (dates > 1) {
        v.rows.push_back(blankRow(8));
        v.rows.push_back(profitTotalRow(RegisterRowKind::GrandTotal, QStringLiteral("GRAND TOTAL"), grand));
    }
    return v;
}

} // namespace raridi::output
