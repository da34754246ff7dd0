/*
 * Builds the supplier-wise, product-wise and bill-wise purchase reports in a general report
 * window. The shared routine asks for a period and a choice of suppliers and products, reads the
 * purchases of that period, turns them into grouped rows with totals, and fills the grid and
 * title. The choice is applied to the rows after the query, not in the SQL. Amounts are written to
 * cells as text and parsed back for the sums, so a total adds up the figures the reader sees.
 * Quantities travel through the same sums as hundredths held in Money and are turned back to plain
 * numbers on total rows.
 */
#include "stock/registers/PurchaseReports.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "masters/RowReading.h"
#include "output/FrmReports.h"
#include "output/RegisterRows.h"
#include "stock/registers/RegisterParts.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <map>

namespace raridi::stock {

using output::GroupedListSpec;
using output::GroupLevel;
using output::ListColumn;
using output::ListRecord;
using output::ListRow;
using output::RowColour;

namespace {

// Items of (code, name) in name order; a name that two codes share shows its code.
picklists::OptionList optionsOf(db::Recordset rs)
{
    struct Item {
        qint64 code;
        QString name;
    };
    std::vector<Item> items;
    while (rs.next())
        items.push_back({rs.integer(0), rs.text(1)});
    // Names are compared without regard to case and the code settles ties, so items with the same
    // name come in a fixed order whatever the query returned.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.code < b.code;
    });
    // Counted in a pass of its own, because an item's label depends on names further down the
    // list. Trimming and upper case make "Soap" (code 4) and "soap " (code 9) one name, so they
    // are listed as "Soap  4" and "soap  9".
    QMap<QString, int> uses;
    for (const Item &i : items)
        ++uses[i.name.trimmed().toUpper()];
    picklists::OptionList list;
    list.visible = true;
    for (const Item &i : items) {
        const bool shared = uses.value(i.name.trimmed().toUpper()) > 1;
        list.items << picklists::OptionItem{shared ? i.name.trimmed() + QStringLiteral("  ") + QString::number(i.code) : i.name,
                                            i.code};
    }
    return list;
}

// A missing amount becomes an empty cell, not a zero; sumCells uses it for the rate of a group
// without quantity.
QString text(const std::optional<Money> &m) { return m ? m->toString() : QString(); }
// The way back from cell to amount. Text that does not parse, an empty cell included, counts as
// zero.
Money shown(const QString &cell) { return Money::tryParse(cell).value_or(Money()); }

// Quantity cells carry their number in paise for the sums; totals show it plain again.
void quantityAsPlain(ListRow &row, int column, size_t amount)
{
    row.cells[column] = output::quantityText(row.amounts.at(amount).toDouble());
}

// The cells of a supplier-product sum: rate, quantity, amount, tax, discount, gross, net.
QStringList sumCells(const PurchaseSum &s)
{
    // The rate comes from `value`, the sum of quantity times rate, and not from the Amount column,
    // which is summed separately.
    const auto rate = averageRate(s.value, s.qty);
    QStringList c;
    c << text(rate) << output::quantityText(s.qty) << s.amount.value_or(Money()).toString()
      << s.tax.value_or(Money()).toString() << s.discount.value_or(Money()).toString();
    // Indexes 2, 3 and 4 are amount, tax and discount, so those cells must be in place first. With
    // 100.50, 5.25 and 2.00 the gross is 103.75 and the net 103.00.
    const Money gross = shown(c[2]) + shown(c[3]) - shown(c[4]);
    c << gross.toString() << netOfGross(gross).toString();
    return c;
}

std::vector<Money> sumAmounts(const PurchaseSum &s, const QStringList &cells)
{
    // quantity (in paise of a unit, for the sum), amount, tax, discount, gross, net
    std::vector<Money> a{Money::fromPaise(std::llround(s.qty * 100))};
    // Starts at 2 to leave out the rate, which has no meaning as a sum, and the quantity, which
    // already stands first as hundredths. The result has six amounts, one for each entry of
    // spec.totalColumns in the same order.
    for (int i = 2; i <= 6; ++i)
        a.push_back(shown(cells.at(i)));
    return a;
}

// Sorts by the group's name and code, then by the name and code inside it. The code matters for
// the groups: two suppliers with one name would otherwise have their rows mixed, and each would
// break into several groups.
void sortSums(std::vector<PurchaseSum> &sums, bool byParty)
{
    std::stable_sort(sums.begin(), sums.end(), [byParty](const PurchaseSum &a, const PurchaseSum &b) {
        auto key = [byParty](const PurchaseSum &s, bool outer) {
            // Gives the party when `outer` equals `byParty`. For the product-wise report (byParty
            // false) the outer key is therefore the product and the inner one the party.
            return (outer == byParty) ? std::pair<QString, qint64>(s.partyName, s.party)
                                      : std::pair<QString, qint64>(s.productName, s.product);
        };
        for (bool outer : {true, false}) {
            const auto ka = key(a, outer), kb = key(b, outer);
            const int byName = QString::compare(ka.first, kb.first, Qt::CaseInsensitive);
            if (byName != 0)
                return byName < 0;
            if (ka.second != kb.second)
                return ka.second < kb.second;
        }
        return false;
    });
}

// The supplier-wise and product-wise reports: one level, a total "Total  n" of two or
// more rows, a blank row after every group, a yellow Grand Total of two or more groups,
// a blank row at the end.
std::vector<ListRow> sumRows(std::vector<PurchaseSum> sums, bool byParty)
{
    sortSums(sums, byParty);
    const int cols = byParty ? 8 : 9;
    // The product-wise report has a party column before the rate, which moves the rate from 1 to
    // 2. Quantity is the next column, and everything from there to the end is totalled: columns 2
    // to 7 or 3 to 8, six either way.
    const int first = byParty ? 1 : 2; // the rate column
    GroupedListSpec spec;
    spec.columns = byParty ? partyWiseColumns() : productWiseColumns();
    for (int c = first + 1; c < cols; ++c)
        spec.totalColumns << c;
    // Counted before the list is built, since a total row shows how many rows its group had. The
    // adjust function below keeps its own copy.
    std::map<qint64, int> rowsOf;
    for (const PurchaseSum &s : sums)
        ++rowsOf[byParty ? s.party : s.product];
    GroupLevel group;
    if (byParty) {
        // keys[1] is the supplier's name. Product-wise there is no heading row, and the name
        // stands in column 0 of the group's rows.
        group.heading = [](const ListRecord &r) { return QStringList{r.keys.value(1)}; };
        group.headingColour = RowColour::WhiteOnBlueFirstCell;
    } else {
        group.firstRowOnly = {0};
    }
    group.total = {QStringLiteral("Total  "), RowColour::RedText};
    group.blankBetween = true;
    // Writes the label again with the row count, such as "Total  3", and puts the quantity back
    // from hundredths. keys[0] is the group's code as text, so it is parsed to look up the count.
    group.adjust = [rowsOf, first](ListRow &row, const ListRecord &r) {
        const qint64 code = r.keys.value(0).toLongLong();
        row.cells[0] = QStringLiteral("Total  ") + QString::number(rowsOf.count(code) ? rowsOf.at(code) : 0);
        quantityAsPlain(row, first + 1, 0);
    };
    spec.levels = {group};
    spec.grand = {QStringLiteral("Grand Total"), RowColour::Yellow};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = true; // the last group's own blank row
    spec.adjustGrand = [first](ListRow &row) { quantityAsPlain(row, first + 1, 0); };
    spec.blankLast = true;
    std::vector<ListRecord> records;
    for (const PurchaseSum &s : sums) {
        ListRecord r;
        r.keys = byParty ? QStringList{QString::number(s.party), s.partyName}
                         : QStringList{QString::number(s.product), s.productName};
        // Seven figures follow the names, which makes 8 cells supplier-wise and 9 product-wise.
        // That must equal `cols` and the length of the column list.
        const QStringList figures = sumCells(s);
        r.cells = byParty ? QStringList{s.productName} + figures : QStringList{s.productName, s.partyName} + figures;
        r.amounts = sumAmounts(s, figures);
        records.push_back(std::move(r));
    }
    output::GroupedList list = output::buildGroupedList(spec, records);
    // Without a Grand Total the last group still ends with its blank row.
    if (list.outerGroups == 1)
        list.rows.insert(list.rows.end() - 1, ListRow{output::ListRowRole::Blank, -1, RowColour::None,
                                                       QStringList(cols, QString()), {}, -1});
    return list.rows;
}

} // namespace

// A quantity of exactly zero has no rate. Otherwise the result is rounded to the nearest paisa:
// 100.00 over a quantity of 3 is 10000 / 3 paise, which gives 33.33.
std::optional<Money> averageRate(Money value, double qty)
{
    if (qty == 0)
        return std::nullopt;
    return Money::fromPaise(std::llround(double(value.paise()) / qty));
}

// Whole-number division drops the paise and does not round: 10375 paise becomes 10300, and 10399
// does too. A negative gross moves towards zero, from -150 to -100.
Money netOfGross(Money gross) { return Money::fromPaise(gross.paise() / 100 * 100); }

// Offers the suppliers that have a purchase in the period. DISTINCT keeps a supplier with several
// purchases to one entry, so optionsOf does not take the repeats for a shared name.
picklists::OptionList supplierOptions(db::Connection &cnn, const Date &from, const Date &to)
{
    return optionsOf(cnn.query(QStringLiteral("SELECT DISTINCT p.Pcode, p.Pname FROM Purchase h "
                                              "INNER JOIN Party p ON p.Pcode = h.Pcode WHERE h.Sdate >= ? AND h.Sdate < ?"),
                               {from, to.addDays(1)}));
}

// Goes through the purchase lines, so a product appears once it stands on at least one bill of the
// period.
picklists::OptionList productOptions(db::Connection &cnn, const Date &from, const Date &to)
{
    return optionsOf(cnn.query(QStringLiteral("SELECT DISTINCT pr.Pno1, pr.Pname FROM Purchase h "
                                              "INNER JOIN Purchasedetail d ON d.Sno = h.Sno "
                                              "INNER JOIN Product pr ON pr.Pno1 = d.Pno1 WHERE h.Sdate >= ? AND h.Sdate < ?"),
                               {from, to.addDays(1)}));
}

// Two dialogs in a fixed order: the period first, because the lists in the second are read for
// that period. Cancelling either one gives nullopt, and no partly filled criteria leave this
// function.
std::optional<PurchaseCriteria> askPurchaseCriteria(db::Connection &cnn, PurchaseDetail kind, QWidget *parent)
{
    const auto period = picklists::ShowDatePeriodDialog(parent);
    if (!period)
        return std::nullopt;
    PurchaseCriteria c;
    c.from = period->from;
    c.to = period->to;
    picklists::ReportOptions o;
    const picklists::OptionList suppliers = supplierOptions(cnn, c.from, c.to);
    const picklists::OptionList products =
        kind == PurchaseDetail::BillWise ? picklists::OptionList() : productOptions(cnn, c.from, c.to);
    // The thing the report groups by takes List1. The same flag has to turn the answers round
    // again below, or product codes would end up among the suppliers.
    const bool productsFirst = kind == PurchaseDetail::ProductWise;
    o.List1 = productsFirst ? products : suppliers;
    o.List2 = productsFirst ? suppliers : products;
    const picklists::ReportOptionsResult r = picklists::ShowReportOptions(o, parent);
    if (!r)
        return std::nullopt;
    const picklists::OptionAnswer &s = productsFirst ? r.List2 : r.List1;
    const picklists::OptionAnswer &p = productsFirst ? r.List1 : r.List2;
    for (qint64 code : s.chosenData())
        c.suppliers.insert(code);
    // Bill-wise the dialog offers no product list and so has no answer to read; all products of
    // the period count as chosen.
    if (kind == PurchaseDetail::BillWise) {
        for (const auto &item : productOptions(cnn, c.from, c.to).items)
            c.products.insert(item.data);
    } else {
        for (qint64 code : p.chosenData())
            c.products.insert(code);
    }
    return c;
}

namespace {

// The rows of the period's purchases read by `sql` (its marks the first day and the day
// after the last), each made by `row` and kept where `wanted` says so.
template <class Row, class Make, class Wanted>
std::vector<Row> readPeriodRows(db::Connection &cnn, const PurchaseCriteria &c, const QString &sql, Make row,
                                Wanted wanted)
{
    // The marks are bound as the first day and the day after the last, so each statement passed in
    // must compare with ">= ?" and then "< ?", in that order.
    auto rs = cnn.query(sql, {c.from, c.to.addDays(1)});
    std::vector<Row> out;
    while (rs.next()) {
        Row r = row(rs);
        // Filtering here keeps the statement the same however many codes were chosen. An empty
        // choice keeps no row at all.
        if (wanted(r))
            out.push_back(std::move(r));
    }
    return out;
}

} // namespace

// One row for each supplier and product, summed over the period's bills. A row needs both its
// supplier and its product among the chosen codes.
std::vector<PurchaseSum> readPurchaseSums(db::Connection &cnn, const PurchaseCriteria &c)
{
    return readPeriodRows<PurchaseSum>(
        cnn, c,
        QStringLiteral("SELECT h.Pcode, p.Pname, d.Pno1, pr.Pname, SUM(d.Qty), SUM(d.Qty * d.Rate), "
                       "SUM(d.Amount), SUM(d.Tax), SUM(d.Discount) FROM Purchase h "
                       "INNER JOIN Purchasedetail d ON d.Sno = h.Sno "
                       "INNER JOIN Party p ON p.Pcode = h.Pcode "
                       "INNER JOIN Product pr ON pr.Pno1 = d.Pno1 "
                       "WHERE h.Sdate >= ? AND h.Sdate < ? GROUP BY h.Pcode, p.Pname, d.Pno1, pr.Pname"),
        [](const db::Recordset &rs) {
            PurchaseSum s;
            // Takes columns 0 to 5 in the order of the SELECT list; the three money sums follow
            // from column 6.
            masters::readFields(rs, s.party, s.partyName, s.product, s.productName, s.qty, s.value);
            readMoneyColumns(rs, 6, {&s.amount, &s.tax, &s.discount});
            return s;
        },
        [&c](const PurchaseSum &s) { return c.suppliers.contains(s.party) && c.products.contains(s.product); });
}

// One row for each purchase line, in no set order, since billWiseRows does the sorting. The
// supplier alone decides whether a line is kept.
std::vector<PurchaseDetailLine> readPurchaseLines(db::Connection &cnn, const PurchaseCriteria &c)
{
    return readPeriodRows<PurchaseDetailLine>(
        cnn, c,
        QStringLiteral("SELECT h.Pcode, p.Pname, h.Sno, h.Sdate, pr.Pname, d.Qty, d.Rate, d.Amount, d.Tax, "
                       "d.Discount FROM Purchase h INNER JOIN Purchasedetail d ON d.Sno = h.Sno "
                       "INNER JOIN Party p ON p.Pcode = h.Pcode "
                       "INNER JOIN Product pr ON pr.Pno1 = d.Pno1 WHERE h.Sdate >= ? AND h.Sdate < ?"),
        [](const db::Recordset &rs) {
            PurchaseDetailLine l;
            masters::readFields(rs, l.party, l.partyName, l.bill, l.date, l.product, l.qty);
            readMoneyColumns(rs, 6, {&l.rate, &l.amount, &l.tax, &l.discount});
            return l;
        },
        [&c](const PurchaseDetailLine &l) { return c.suppliers.contains(l.party); });
}

// Positions matter to sumRows, which expects the rate at 1, the quantity at 2 and 8 columns in
// all.
QList<ListColumn> partyWiseColumns()
{
    return {{QStringLiteral("Product Name"), 3500, 2}, {QStringLiteral("Rate"), 1200, 2}, {QStringLiteral("Quantity"), 1000, 9},
            {QStringLiteral("Amount"), 1500, 9},       {QStringLiteral("Tax"), 1200, 9},  {QStringLiteral("Disc."), 1200, 9},
            {QStringLiteral("Gross"), 1500, 9},        {QStringLiteral("Net Amount"), 1500, 9}};
}

// Here sumRows expects the rate at 2, the quantity at 3 and 9 columns. Adding or moving a column
// means changing the numbers there as well.
QList<ListColumn> productWiseColumns()
{
    return {{QStringLiteral("Product Name"), 3000, 2}, {QStringLiteral("Party Name"), 3000, 2},
            {QStringLiteral("Rate"), 1000, 9},         {QStringLiteral("Qty"), 800, 9},
            {QStringLiteral("Amount"), 1500, 9},       {QStringLiteral("Tax"), 1200, 9},
            {QStringLiteral("Disc."), 1200, 9},        {QStringLiteral("Gross"), 1500, 9},
            {QStringLiteral("Net Amount"), 1500, 9}};
}

QList<ListColumn> billWiseColumns()
{
    return {{QStringLiteral("Purchase Party & Date"), 3000, 1}, {QStringLiteral("Product"), 3000, 1},
            {QStringLiteral("Qty"), 800, 7},                    {QStringLiteral("Rate"), 1200, 7},
            {QStringLiteral("Amount"), 1400, 7},                {QStringLiteral("Tax"), 1200, 7},
            {QStringLiteral("Disc."), 1200, 7},                 {QStringLiteral("Gross"), 1400, 7},
            {QStringLiteral("Net Amount"), 1400, 7}};
}

std::vector<ListRow> partyWiseRows(std::vector<PurchaseSum> sums) { return sumRows(std::move(sums), true); }
std::vector<ListRow> productWiseRows(std::vector<PurchaseSum> sums) { return sumRows(std::move(sums), false); }

// Merges two sorted lists: the purchase lines and the suppliers that have bills.
// `suppliersWithBills` must come sorted by name without regard to case and then by code, the same
// order as the lines get below; otherwise a supplier without lines would land in the wrong place.
std::vector<ListRow> billWiseRows(std::vector<PurchaseDetailLine> lines, const std::vector<std::pair<qint64, QString>> &suppliersWithBills)
{
    // Party and bill come before the product, so that the lines of one bill stand together for the
    // grouping loop, and equal products stand together within a bill of one date.
    std::stable_sort(lines.begin(), lines.end(), [](const PurchaseDetailLine &a, const PurchaseDetailLine &b) {
        const int byName = QString::compare(a.partyName, b.partyName, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        if (a.party != b.party)
            return a.party < b.party;
        if (a.bill != b.bill)
            return a.bill < b.bill;
        if (a.date != b.date)
            return a.date < b.date;
        return QString::compare(a.product, b.product, Qt::CaseInsensitive) < 0;
    });
    GroupedListSpec spec;
    spec.columns = billWiseColumns();
    // Six columns for the six amounts of each record, in the same order. Column 3, the rate, is
    // left out.
    spec.totalColumns = {2, 4, 5, 6, 7, 8};
    GroupLevel party;
    // Cell 9 is a tenth cell behind the nine visible ones. It carries the supplier's name to the
    // heading and is cut off before the rows are returned.
    party.heading = [](const ListRecord &r) { return QStringList{r.cells.value(9)}; };
    party.headingColour = RowColour::WhiteOnBlueFirstCell;
    party.total = {QStringLiteral("Party Total"), RowColour::RedText, 1};
    party.countInnerGroups = true;
    party.blankBetween = true;
    party.adjust = [](ListRow &row, const ListRecord &) { quantityAsPlain(row, 2, 0); };
    GroupLevel bill;
    bill.firstRowOnly = {0};
    bill.total = {QStringLiteral("Bill Total"), RowColour::BlueText, 1};
    bill.adjust = [](ListRow &row, const ListRecord &) { quantityAsPlain(row, 2, 0); };
    spec.levels = {party, bill};
    spec.grand = {QStringLiteral("Grand Total"), RowColour::Yellow};
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.adjustGrand = [](ListRow &row) { quantityAsPlain(row, 2, 0); };
    spec.blankLast = true;

    std::vector<ListRecord> records;
    QSet<qint64> listed;
    // A copy, because the loop takes suppliers off its front as it passes them.
    auto supplierOrder = suppliersWithBills;
    // No step in the loop head: each round handles one whole bill and sets i to the line after it.
    for (size_t i = 0; i < lines.size();) {
        // Suppliers with bills but no listed line, in name order before this one.
        while (!supplierOrder.empty()) {
            const auto &s = supplierOrder.front();
            const int byName = QString::compare(s.second, lines.at(i).partyName, Qt::CaseInsensitive);
            // Stops at the current line's supplier or at one that sorts after it, and leaves that
            // one in front. With suppliers A, B, C and lines for A and C, A stays in front during
            // its own bills. At C's first line A is dropped as already listed, B gets a record
            // with nothing but its heading, and C ends the loop.
            if (s.first == lines.at(i).party || byName > 0 || (byName == 0 && s.first > lines.at(i).party))
                break;
            if (!listed.contains(s.first)) {
                ListRecord r;
                r.keys = {QString::number(s.first), QString()};
                r.cells = QStringList(10);
                r.cells[9] = s.second;
                r.opensOnly = true;
                records.push_back(r);
                listed.insert(s.first);
            }
            supplierOrder.erase(supplierOrder.begin());
        }
        const PurchaseDetailLine &first = lines.at(i);
        QString previousProduct;
        size_t j = i;
        // The line at i matches itself, so j moves on at least once and the outer loop cannot
        // stand still.
        while (j < lines.size() && lines.at(j).party == first.party && lines.at(j).bill == lines.at(i).bill) {
            const PurchaseDetailLine &l = lines.at(j);
            ListRecord r;
            r.keys = {QString::number(l.party), QString::number(l.bill)};
            r.cells = QStringList(10);
            r.cells[0] = l.date.toString() + QStringLiteral(" [S.No.-") + QString::number(l.bill) + QLatin1Char(']');
            // A product's name is written on the first of its lines that follow each other.
            // previousProduct starts empty for each bill, so the name appears again in the next
            // one.
            r.cells[1] = l.product != previousProduct ? l.product : QString();
            previousProduct = l.product;
            r.cells[2] = output::quantityText(l.qty);
            r.cells[3] = l.rate.value_or(Money()).toString();
            r.cells[4] = l.amount.value_or(Money()).toString();
            r.cells[5] = l.tax.value_or(Money()).toString();
            r.cells[6] = l.discount.value_or(Money()).toString();
            // Worked out from the cells, not from the line's own values, so that gross and net
            // agree with the amounts printed beside them.
            const Money gross = shown(r.cells[4]) + shown(r.cells[5]) - shown(r.cells[6]);
            r.cells[7] = gross.toString();
            r.cells[8] = netOfGross(gross).toString();
            r.cells[9] = l.partyName; // the heading's text, not shown
            // Quantity, amount, tax, discount, gross, net: the order of spec.totalColumns. A
            // quantity of 2.5 goes in as 250 paise.
            r.amounts = {Money::fromPaise(std::llround(l.qty * 100)), shown(r.cells[4]), shown(r.cells[5]),
                         shown(r.cells[6]),                         gross,             netOfGross(gross)};
            listed.insert(l.party);
            records.push_back(std::move(r));
            ++j;
        }
        i = j;
    }
    // What is left sorts at or after the last line's supplier. That supplier itself is usually
    // still in front, and `listed` keeps it from getting a second heading. Without any lines, each
    // supplier passed in gets its heading here.
    for (const auto &s : supplierOrder)
        if (!listed.contains(s.first)) {
            ListRecord r;
            r.keys = {QString::number(s.first), QString()};
            r.cells = QStringList(10);
            r.cells[9] = s.second;
            r.opensOnly = true;
            records.push_back(r);
            listed.insert(s.first);
        }
    output::GroupedList list = output::buildGroupedList(spec, records);
    // Every supplier ends with an empty row; the Grand Total stands after one more, and
    // a report of one supplier ends with its own empty row and the report's.
    std::vector<ListRow> rows;
    const ListRow blank{output::ListRowRole::Blank, -1, RowColour::None, QStringList(9, QString()), {}, -1};
    // Works on a copy of each row, so it can cut the tenth cell and move the row on. The extra
    // blank has to go in just before the Grand Total is added.
    for (ListRow r : list.rows) {
        while (r.cells.size() > 9)
            r.cells.removeLast();
        if (r.role == output::ListRowRole::GrandTotal)
            rows.push_back(blank);
        rows.push_back(std::move(r));
    }
    // Puts the supplier's own empty row before the report's closing one, as sumRows does for a
    // single group.
    if (list.outerGroups == 1)
        rows.insert(rows.end() - 1, blank);
    return rows;
}

QString purchaseDetailTitle(const Date &from, const Date &to)
{
    return QStringLiteral("Purchase Detail From ") + from.format(QStringLiteral("dd MMMM yyyy")) + QStringLiteral(" To ")
           + to.format(QStringLiteral("dd MMMM yyyy"));
}

namespace {

// `rows` must have been built for the same columns, since cells are matched to columns by
// position.
void fill(output::FrmReports &w, const QList<ListColumn> &columns, const std::vector<ListRow> &rows, const QString &title)
{
    output::fillGroupedGrid(*w.MSHFlexGrid1, columns, rows, 0, false);
    w.Label2->setText(title);
}

void run(output::FrmReports &w, PurchaseDetail kind)
{
    db::Connection &cnn = common::Cnn();
    std::optional<PurchaseCriteria> c;
    // The dialogs are inside the try as well, because they read their lists from the database
    // between the two questions.
    try {
        c = askPurchaseCriteria(cnn, kind, &w);
        if (!c)
            return;
        switch (kind) {
        case PurchaseDetail::PartyWise:
            // The rows are read and built as arguments, before fill starts. If a query throws, the
            // grid and title keep what they showed before.
            fill(w, partyWiseColumns(), partyWiseRows(readPurchaseSums(cnn, *c)), purchaseDetailTitle(c->from, c->to));
            break;
        case PurchaseDetail::ProductWise:
            fill(w, productWiseColumns(), productWiseRows(readPurchaseSums(cnn, *c)), purchaseDetailTitle(c->from, c->to));
            break;
        case PurchaseDetail::BillWise: {
            std::vector<std::pair<qint64, QString>> suppliers;
            // Read from the bill heads without their lines, so a supplier whose bills have no line
            // to list is still found and gets a heading in the report.
            auto rs = cnn.query(QStringLiteral("SELECT DISTINCT p.Pcode, p.Pname FROM Purchase h INNER JOIN Party p "
                                               "ON p.Pcode = h.Pcode WHERE h.Sdate >= ? AND h.Sdate < ?"),
                                {c->from, c->to.addDays(1)});
            while (rs.next())
                if (c->suppliers.contains(rs.integer(0)))
                    suppliers.push_back({rs.integer(0), rs.text(1)});
            // Must order exactly as billWiseRows sorts its lines, by name without regard to case
            // and then by code, because the merge there depends on it.
            std::sort(suppliers.begin(), suppliers.end(), [](const auto &a, const auto &b) {
                const int byName = QString::compare(a.second, b.second, Qt::CaseInsensitive);
                return byName != 0 ? byName < 0 : a.first < b.first;
            });
            fill(w, billWiseColumns(), billWiseRows(readPurchaseLines(cnn, *c), suppliers),
                 purchaseDetailTitle(c->from, c->to));
            break;
        }
        }
    } catch (const std::exception &e) {
        ui::Msg::warning(QStringLiteral("Purchase Detail Not Shown: ") + QString::fromUtf8(e.what()) + QStringLiteral(" ???"));
    }
}

} // namespace

void ShowMiscPurchaseDetailPartyWise(output::FrmReports &w) { run(w, PurchaseDetail::PartyWise); }
void ShowMiscPurchaseDetailBillWise(output::FrmReports &w) { run(w, PurchaseDetail::BillWise); }
void ShowMiscPurchaseDetailProductWise(output::FrmReports &w) { run(w, PurchaseDetail::ProductWise); }

// Ties each report to the key it is started by. The functions registered differ just in the kind
// they hand to run.
void registerPurchaseReports()
{
    output::registerGeneralReport(QStringLiteral("mnuPurcgdetailParty"), ShowMiscPurchaseDetailPartyWise);
    output::registerGeneralReport(QStringLiteral("mnuPdetBill"), ShowMiscPurchaseDetailBillWise);
    output::registerGeneralReport(QStringLiteral("mnuPdetailProduct"), ShowMiscPurchaseDetailProductWise);
}

} // namespace raridi::stock
