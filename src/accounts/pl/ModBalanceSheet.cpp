/*
 * Turns ledger, stock and sale lines into lists of rows or straight into grid cells for the
 * balance sheet, its drill-down lists and the two trial balances. accountSums supplies the credit
 * and debit sums per account. buildBalanceSheet nets them by group, while trialBalanceRows applies
 * the cash, student, purchase and employee rules to them. Each fill function calls layout first,
 * then appends rows, then calls finish. That order matters because layout switches drawing off and
 * removes the fixed heading, and finish puts both back. Amounts stay in Money until they are
 * written as text, so totals are added from exact paise and not from displayed strings.
 */
#include "accounts/pl/ModBalanceSheet.h"

#include "accounts/Postings.h"
#include "accounts/cashbooks/BookSettings.h"

#include "masters/RowReading.h"
#include "output/PeriodDrill.h"
#include "ui/FlexGrid.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cmath>

namespace raridi::accounts {

namespace {

const QColor kRed(255, 0, 0);

// Colours are set through the grid's current cell, so the cell the user was on and the fill style
// are saved and put back. Fill style 0 limits each colour change to the one current cell, whatever
// range is selected. An invalid QColor stands for the grid's own colour.
void paintCells(ui::FlexGrid &g, int row, int fromCol, int toCol, const QColor &fore, const QColor &back = QColor())
{
    const int keepRow = g.Row(), keepCol = g.Col();
    const int fill = g.FillStyle();
    g.setFillStyle(0);
    for (int c = fromCol; c <= toCol; ++c) {
        g.setRow(row);
        g.setCol(c);
        g.setCellForeColor(fore);
        g.setCellBackColor(back);
    }
    g.setFillStyle(fill);
    g.setRow(keepRow);
    g.setCol(keepCol);
}

void paintRow(ui::FlexGrid &g, int row) { paintCells(g, row, 0, g.Cols() - 1, kRed); }

// The row count before growing is the index of the new row, and it is returned so that callers can
// paint or size that row. Cells beyond the last column are dropped, and missing ones stay blank,
// so an empty list gives a spacer row.
int appendRow(ui::FlexGrid &g, const QStringList &cells = {})
{
    const int r = g.Rows();
    g.setRows(r + 1);
    for (int c = 0; c < cells.size() && c < g.Cols(); ++c)
        g.setTextMatrix(r, c, cells.at(c));
    return r;
}

// Fixed rows and columns go to zero before the grid shrinks to one row, since a grid that still
// holds fixed rows from an earlier list could not shrink to the heading alone. Drawing stays off
// from here until finish, so a caller must not return between the two. A column without a width
// gets 0, and one without an alignment gets 1.
void layout(ui::FlexGrid &g, const QStringList &headings, const QList<int> &widths, const QList<int> &cellAlign,
            int headingAlign = 1)
{
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(1);
    g.setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        g.setTextMatrix(0, c, headings.at(c));
        g.setColWidth(c, widths.value(c));
        g.setColAlignment(c, cellAlign.value(c, 1));
        g.setColAlignmentFixed(c, headingAlign);
    }
    paintRow(g, 0);
}

// The heading becomes fixed only when a row stands below it, and the fixed columns only when
// another column remains, because a grid needs at least one cell that scrolls. The current cell is
// then the first one outside the headings.
void finish(ui::FlexGrid &g, int fixedCols = 1)
{
    if (g.Rows() > 1)
        g.setFixedRows(1);
    g.setFixedCols(g.Cols() > fixedCols ? fixedCols : 0);
    g.setRedraw(true);
    if (g.Rows() > 1 && g.Cols() > 1)
        g.setCurrentCell(1, 1);
}

QString amt(Money m) { return output::amountText(m); }

// The field name is joined into the statement because a column name cannot be a bound parameter,
// so callers pass literals. A null or non-numeric setting comes back as nullopt, which switches
// off the rule that depends on it instead of matching group 0.
std::optional<qint64> settingNumber(db::Connection &cnn, const char *field)
{
    const QVariant v = cnn.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) + QStringLiteral(" FROM Raridi"));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        return std::nullopt;
    return n;
}

// The two backends keep their table catalogues in different places. Both sides are lowered so that
// the spelling of the name does not matter, and PostgreSQL is limited to the current schema so
// that a table of the same name in another one does not count.
bool hasTable(db::Connection &cnn, const QString &table)
{
    const QString sql = cnn.backend() == db::Backend::SQLite
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)")
                            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                             "table_schema = current_schema() AND lower(table_name) = lower(?)");
    return cnn.scalar(sql, {table}).toLongLong() > 0;
}

QString todayText(bool upper)
{
    const QString t = Date::today().format(QStringLiteral("dd MMM yyyy"));
    return upper ? t.toUpper() : t;
}

} // namespace

// The product is rounded once, with halves going away from zero: 1.5 x 3.33 is 499.5 paise and
// becomes 5.00. Lists that add up lines must sum these rounded results to agree with each other.
Money lineAmount(double qty, Money rate)
{
    return Money::fromPaise(qint64(std::llround(double(rate.paise()) * qty)));
}

// Writing six decimals first guarantees a decimal point, so the pattern can strip only zeros after
// it: 12.500000 becomes 12.5, and 10.000000 becomes 10 and not 1.
QString plainNumber(double v)
{
    return QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QList<AccountSum> accountSums(db::Connection &cnn, const std::optional<Period> &period, const QList<qint64> &groups)
{
    // The lines are summed account by account from the ledger's (Pcode, Mdate, ..., Cramount,
    // Dramount) index alone, then the few accounts are joined to their names and groups:
    // joining first would look up an account and its group for every line of the year.
    QString sums = QStringLiteral("SELECT Pcode, SUM(Cramount) AS Cr, SUM(Dramount) AS Dr FROM Voucherdetail WHERE 1 = 1");
    db::Params params;
    if (period) {
        sums += QStringLiteral(" AND Mdate >= ? AND Mdate < ?");
        params.emplace_back(period->from);
        // The end is exclusive and one day later, so the whole last day counts even if Mdate
        // carries a time. A period of the 1st to the 30th reads from the 1st up to, but not
        // including, the following day.
        params.emplace_back(period->to.addDays(1));
    }
    QString inGroups;
    // Parameters are bound by position, so the group numbers must be added after the two dates, in
    // the order their marks appear in the statement.
    if (!groups.isEmpty()) {
        QStringList marks;
        for (qint64 g : groups) {
            marks << QStringLiteral("?");
            params.emplace_back(g);
        }
        inGroups = QStringLiteral("Acctype IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        // Only the groups' accounts are read, each from its part of the index.
        sums += QStringLiteral(" AND Pcode IN (SELECT Pcode FROM Party WHERE ") + inGroups + QLatin1Char(')');
    }
    sums += QStringLiteral(" GROUP BY Pcode");
    const QString sql = QStringLiteral("SELECT g.Groupno, g.Groupname, p.Pcode, p.Pname, s.Cr, s.Dr FROM (") + sums
                        + QStringLiteral(") s JOIN Party p ON p.Pcode = s.Pcode JOIN AccountGroup g ON g.Groupno = p.Acctype "
                                         "ORDER BY g.Groupname, g.Groupno, p.Pname, p.Pcode");
    QList<AccountSum> out;
    auto rs = cnn.query(sql, params);
    while (rs.next()) {
        AccountSum a;
        masters::readFields(rs, a.groupno, a.groupname, a.pcode, a.pname, a.cr, a.dr);
        out << a;
    }
    return out;
}

// ---- balance sheet ----------------------------------------------------------------------

Money stockValue(db::Connection &cnn)
{
    Money total;
    auto rs = cnn.query(QStringLiteral("SELECT Qty, Netrate FROM Stock"));
    while (rs.next())
        total = total + lineAmount(rs.number(0), rs.isNull(1) ? Money() : rs.money(1));
    return total;
}

// Line figures come from Saledetail and bill figures from Sale. When Saledetail does not exist,
// value, tax, line discount and cost stay zero, but the bill figures are still read. A SUM over no
// bills is null and is taken as zero.
SaleFigures saleFigures(db::Connection &cnn)
{
    SaleFigures f;
    if (hasTable(cnn, QStringLiteral("Saledetail"))) {
        auto rs = cnn.query(QStringLiteral("SELECT Qty, Rate, Tax, Discount, Netrate FROM Saledetail"));
        while (rs.next()) {
            const double qty = rs.number(0);
            f.value = f.value + lineAmount(qty, rs.money(1));
            // Tax and discount are added as they stand, not multiplied by the quantity, because
            // they are amounts for the whole line.
            f.tax = f.tax + rs.money(2);
            f.lineDiscount = f.lineDiscount + rs.money(3);
            f.cost = f.cost + lineAmount(qty, rs.money(4));
        }
    }
    auto rs = cnn.query(QStringLiteral("SELECT SUM(Cashdiscount), SUM(Freight + Otheradj - Roundoff) FROM Sale"));
    if (rs.next()) {
        f.cashDiscount = rs.isNull(0) ? Money() : rs.money(0);
        f.adjustments = rs.isNull(1) ? Money() : rs.money(1);
    }
    return f;
}

// Rows are made in display order, and the total row must come last because the totals grow as each
// row passes through side. A row with nothing to show is still added, without a figure, so the
// stock, sales and tax rows keep their place.
QList<SheetRow> buildBalanceSheet(db::Connection &cnn)
{
    const std::optional<qint64> expense = settingNumber(cnn, "Expenseaccno");
    QHash<qint64, QPair<Money, Money>> sums; // group -> (cr, dr)
    for (const AccountSum &a : accountSums(cnn)) {
        auto &s = sums[a.groupno];
        s.first = s.first + a.cr;
        s.second = s.second + a.dr;
    }
    QList<SheetRow> rows;
    Money crTotal, drTotal;
    // Nets the two sums and puts the difference on the larger side: credit 500 and debit 200 give
    // 300 Cr. Equal sums leave both sides unset, which keeps a settled group apart from one with a
    // figure. It is also the one place where the grand totals grow.
    auto side = [&](SheetRow &row, Money cr, Money dr) {
        if (dr < cr) {
            row.cr = cr - dr;
            crTotal = crTotal + *row.cr;
        } else if (cr < dr) {
            row.dr = dr - cr;
            drTotal = drTotal + *row.dr;
        }
    };
    auto rs = cnn.query(QStringLiteral("SELECT Groupno, Groupname FROM AccountGroup ORDER BY Groupno"));
    while (rs.next()) {
        const qint64 no = rs.integer(0);
        // The expense group is left out of the rows and therefore of the totals too. Without that
        // setting no group is skipped.
        if (expense && *expense == no)
            continue;
        SheetRow row{SheetRow::Group, no, rs.text(1), {}, {}};
        // A group without ledger lines has no entry in the hash, so value gives two zero sums and
        // the row appears without a figure.
        const auto s = sums.value(no);
        side(row, s.first, s.second);
        rows << row;
    }
    SheetRow stock{SheetRow::Stock, 0, QStringLiteral("STOCK IN HAND"), {}, {}};
    const Money sv = stockValue(cnn);
    // Stock is an asset and goes on the debit side. A zero or negative value leaves the row
    // without a figure and out of the totals.
    if (sv.paise() > 0)
        side(stock, Money(), sv);
    rows << stock;
    const SaleFigures f = saleFigures(cnn);
    SheetRow sales{SheetRow::SalesProfit, 0, QStringLiteral("SALES PROFIT / LOSS"), {}, {}};
    // netSales already has the tax taken off, and the tax returns on the credit side in its own
    // row below, so it is counted once. Sales of 1000 with 100 tax and a cost of 700 give 200 Cr
    // here and 100 Cr for taxes.
    side(sales, f.netSales(), f.cost);
    rows << sales;
    SheetRow taxes{SheetRow::Taxes, 0, QStringLiteral("TAXES AND DUTIES"), {}, {}};
    if (f.tax.paise() > 0)
        side(taxes, f.tax, Money());
    rows << taxes;
    rows << SheetRow{SheetRow::Blank, 0, QString(), {}, {}};
    rows << SheetRow{SheetRow::Total, 0, QStringLiteral("GRAND TOTAL"), crTotal, drTotal};
    return rows;
}

QString balanceSheetTitle(const Date &today)
{
    return QStringLiteral("Balance Sheet As On ") + today.format(QStringLiteral("dd MMM yyyy"));
}

// The heading is left-aligned by layout, so the two amount headings are moved to the alignment of
// their figures afterwards. Rows with neither side set, the blank row among them, keep empty
// amount cells.
void fillBalanceSheet(ui::FlexGrid &g, const QList<SheetRow> &rows)
{
    layout(g, {QStringLiteral("Particulars"), QStringLiteral("Cr Amount"), QStringLiteral("Dr Amount")}, {6000, 3650, 3600},
           {1, 7, 7});
    g.setColAlignmentFixed(1, 7);
    g.setColAlignmentFixed(2, 7);
    g.setRowHeight(0, 350);
    for (const SheetRow &row : rows) {
        QStringList cells{row.label, QString(), QString()};
        // The total row is tested first because both its sides are set. The next branch would take
        // it for a credit row and write 0.00 over its debit total.
        if (row.kind == SheetRow::Total) {
            cells[1] = amt(row.cr.value_or(Money()));
            cells[2] = amt(row.dr.value_or(Money()));
        } else if (row.cr) {
            cells[1] = amt(*row.cr);
            cells[2] = QStringLiteral("0.00");
        } else if (row.dr) {
            cells[1] = QStringLiteral("0.00");
            cells[2] = amt(*row.dr);
        }
        const int r = appendRow(g, cells);
        g.setRowHeight(r, 350);
        if (row.kind == SheetRow::Total)
            paintRow(g, r);
    }
    // The count includes the heading, so the narrower columns start at twenty sheet rows.
    if (g.Rows() > 20) {
        g.setColWidth(1, 3500);
        g.setColWidth(2, 3500);
    }
    finish(g);
}

// ---- drill-down lists -------------------------------------------------------------------

bool fillGroupBalances(db::Connection &cnn, ui::FlexGrid &g, qint64 groupno, QString *title)
{
    const QVariant name = cnn.scalar(QStringLiteral("SELECT Groupname FROM AccountGroup WHERE Groupno = ?"), {groupno});
    // An unknown group returns false before the grid or the title is touched, so the caller can
    // keep what is on show.
    if (!name.isValid())
        return false;
    const QList<AccountSum> sums = accountSums(cnn, std::nullopt, {groupno});
    layout(g, {QStringLiteral("Name"), QStringLiteral("Cr Amount"), QStringLiteral("Dr Amount")}, {6650, 3300, 3300}, {1, 7, 7});
    Money crTotal, drTotal;
    for (const AccountSum &a : sums) {
        // A settled account is not listed. The others show their net on one side only: credit 700
        // and debit 450 appear as 250.00 Cr.
        if (a.cr == a.dr)
            continue;
        if (a.dr < a.cr) {
            appendRow(g, {a.pname, amt(a.cr - a.dr), QStringLiteral("0.00")});
            crTotal = crTotal + (a.cr - a.dr);
        } else {
            appendRow(g, {a.pname, QStringLiteral("0.00"), amt(a.dr - a.cr)});
            drTotal = drTotal + (a.dr - a.cr);
        }
    }
    // The test is on the accounts read, not on those listed, so a group whose accounts are all
    // settled still shows a total of 0.00 on both sides. Both sides are totalled apart: one
    // account at 300 Cr and another at 100 Dr give 300 and 100 here, where the sheet shows the
    // group as 200 Cr.
    if (!sums.isEmpty()) {
        appendRow(g);
        paintRow(g, appendRow(g, {QStringLiteral("GRAND TOTAL"), amt(crTotal), amt(drTotal)}));
    }
    if (g.Rows() > 28)
        g.setColWidth(0, 6400);
    finish(g);
    *title = name.toString() + QStringLiteral(" BALANCE AS ON ") + todayText(true);
    return true;
}

// Stock rows of one product at one rate become a single line. Each row is rounded before it is
// added, as in stockValue: two rows of 0.5 at 0.01 give 0.02, although the merged quantity of 1
// would give 0.01.
void fillStockInHand(db::Connection &cnn, ui::FlexGrid &g, QString *title)
{
    struct Line {
        QString name;
        Money rate;
        double qty = 0;
        Money amount;
    };
    QList<Line> lines;
    // Maps product number and rate in paise to a position in lines. A position stays valid when
    // the list grows, which a pointer or reference to a line would not.
    QMap<QPair<qint64, qint64>, int> index;
    auto rs = cnn.query(QStringLiteral("SELECT s.Pno1, p.Pname, s.Netrate, s.Qty FROM Stock s JOIN Product p ON p.Pno1 = s.Pno1 "
                                       "ORDER BY p.Pname, s.Pno1, s.Netrate"));
    while (rs.next()) {
        // A null rate counts as zero and shares a line with a true zero rate. Backends may sort
        // nulls first or last, so the two need not be adjacent, and the map finds them where a
        // comparison with the previous row could miss.
        const Money rate = rs.isNull(2) ? Money() : rs.money(2);
        const auto key = qMakePair(rs.integer(0), rate.paise());
        if (!index.contains(key)) {
            index.insert(key, int(lines.size()));
            lines.append({rs.text(1), rate, 0, Money()});
        }
        Line &l = lines[index.value(key)];
        l.qty += rs.number(3);
        l.amount = l.amount + lineAmount(rs.number(3), rate);
    }
    layout(g, {QStringLiteral("Product Name"), QStringLiteral("Rate"), QStringLiteral("Stock Qty"), QStringLiteral("Amount")},
           {6650, 2200, 2200, 2200}, {1, 7, 7, 7});
    *title = QStringLiteral("STOCK IN HAND AS ON ") + todayText(false);
    Money total;
    for (const Line &l : lines) {
        appendRow(g, {l.name, amt(l.rate), plainNumber(l.qty), amt(l.amount)});
        total = total + l.amount;
    }
    // A single line is its own total, so the blank row and the grand total appear from two lines
    // on.
    if (lines.size() > 1) {
        appendRow(g);
        paintRow(g, appendRow(g, {QStringLiteral("GRAND TOTAL"), QString(), QString(), amt(total)}));
    }
    if (g.Rows() > 28)
        g.setColWidth(0, 6400);
    finish(g);
}

// Sale lines are merged by product, rate and tax percentage by comparing each with the line before
// it. This depends on the ORDER BY covering the same fields: without it, one combination could
// appear as several lines.
void fillTaxesAndDuties(db::Connection &cnn, ui::FlexGrid &g, QString *title)
{
    struct Line {
        QString name;
        Money rate;
        double taxper = 0, qty = 0;
        Money value, tax;
    };
    QList<Line> lines;
    const bool sales = hasTable(cnn, QStringLiteral("Saledetail"));
    db::Recordset rs;
    if (sales)
        rs = cnn.query(QStringLiteral("SELECT d.Pno1, p.Pname, d.Rate, d.Taxper, d.Qty, d.Tax FROM Saledetail d "
                                       "JOIN Product p ON p.Pno1 = d.Pno1 ORDER BY p.Pname, d.Pno1, d.Rate, d.Taxper"));
    qint64 lastNo = -1;
    // Testing sales first keeps next from being called on a recordset that was never opened.
    while (sales && rs.next()) {
        const Money rate = rs.money(2);
        const double taxper = rs.number(3);
        // The empty test must come first, because last needs an element. The product number is
        // compared as well as the rates, since two products may share a name and a price.
        if (lines.isEmpty() || lastNo != rs.integer(0) || lines.last().rate != rate || lines.last().taxper != taxper)
            lines.append({rs.text(1), rate, taxper, 0, Money(), Money()});
        lastNo = rs.integer(0);
        Line &l = lines.last();
        l.qty += rs.number(4);
        l.value = l.value + lineAmount(rs.number(4), rate);
        l.tax = l.tax + rs.money(5);
    }
    layout(g,
           {QStringLiteral("Product Name"), QStringLiteral("S.Rate"), QStringLiteral("Qty"), QStringLiteral("Total"),
            QStringLiteral("Tax %"), QStringLiteral("Tax Amount")},
           {5490, 1500, 1500, 1500, 1500, 1500}, {1, 7, 7, 7, 7, 7});
    for (int c = 1; c < 6; ++c)
        g.setColAlignmentFixed(c, 7);
    *title = QStringLiteral("TAXES / DUTIES AS ON ") + todayText(false);
    Money total;
    for (const Line &l : lines) {
        // The percentage passes through Money only to be written in the same format as the
        // amounts. It takes no part in any sum.
        appendRow(g, {l.name, amt(l.rate), plainNumber(l.qty), amt(l.value), amt(Money::fromDouble(l.taxper)), amt(l.tax)});
        total = total + l.tax;
    }
    if (lines.size() > 1) {
        appendRow(g);
        paintRow(g, appendRow(g, {QStringLiteral("GRAND TOTAL"), QString(), QString(), QString(), QString(), amt(total)}));
    }
    finish(g);
}

// Uses the same merging of neighbouring lines as the tax list, here by product, sale rate and
// purchase rate, so a product bought at two costs takes two lines. The order of the query must
// match these fields.
void fillSalesProfitByProduct(db::Connection &cnn, ui::FlexGrid &g, QString *title)
{
    struct Line {
        QString name;
        Money srate, prate;
        double qty = 0;
        Money total, disc, tax, pvalue;
    };
    QList<Line> lines;
    if (hasTable(cnn, QStringLiteral("Saledetail"))) {
        auto rs = cnn.query(QStringLiteral("SELECT d.Pno1, p.Pname, d.Rate, d.Netrate, d.Qty, d.Discount, d.Tax FROM Saledetail d "
                                           "JOIN Product p ON p.Pno1 = d.Pno1 ORDER BY p.Pname, d.Pno1, d.Rate, d.Netrate"));
        qint64 lastNo = -1;
        while (rs.next()) {
            const Money srate = rs.money(2), prate = rs.money(3);
            if (lines.isEmpty() || lastNo != rs.integer(0) || lines.last().srate != srate || lines.last().prate != prate)
                lines.append({rs.text(1), srate, prate, 0, Money(), Money(), Money(), Money()});
            lastNo = rs.integer(0);
            Line &l = lines.last();
            const double qty = rs.number(4);
            l.qty += qty;
            l.total = l.total + lineAmount(qty, srate);
            l.pvalue = l.pvalue + lineAmount(qty, prate);
            l.disc = l.disc + rs.money(5);
            l.tax = l.tax + rs.money(6);
        }
    }
    const SaleFigures f = lines.isEmpty() ? SaleFigures() : saleFigures(cnn);
    layout(g,
           {QStringLiteral("Product Name"), QStringLiteral("S.Rate"), QStringLiteral("P.Rate"), QStringLiteral("Qty"),
            QStringLiteral("Total"), QStringLiteral("Disc."), QStringLiteral("Tax"), QStringLiteral("Other Adj"),
            QStringLiteral("Sale Value"), QStringLiteral("Purch Value"), QStringLiteral("Net Profit")},
           {2500, 1000, 1000, 700, 1200, 900, 900, 1000, 1300, 1300, 1200}, {1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    *title = QStringLiteral("SALES PROFIT / LOSS AS ON ") + todayText(false);
    Money total, disc, tax, other, pvalue;
    for (const Line &l : lines) {
        // Discount and tax come off before the cost is compared: a total of 1000 with discount 50
        // and tax 100 is a sale of 850, and against a purchase value of 700 the profit is 150.
        const Money sale = l.total - l.disc - l.tax;
        appendRow(g, {l.name, amt(l.srate), amt(l.prate), plainNumber(l.qty), amt(l.total), amt(l.disc), amt(l.tax),
                      QStringLiteral("0.00"), amt(sale), amt(l.pvalue), amt(sale - l.pvalue)});
        total = total + l.total;
        disc = disc + l.disc;
        tax = tax + l.tax;
        pvalue = pvalue + l.pvalue;
    }
    if (!lines.isEmpty()) {
        // The cash discount and the adjustments belong to whole bills and cannot be tied to a
        // product, so they get a row of their own. The list has one entry per column, and
        // positions 5 and 7 are the Disc. and Other Adj columns.
        QStringList adj(11);
        adj[5] = amt(f.cashDiscount);
        adj[7] = amt(f.adjustments);
        appendRow(g, adj);
        disc = disc + f.cashDiscount;
        other = other + f.adjustments;
        appendRow(g);
        const Money sale = total - disc - tax;
        paintRow(g, appendRow(g, {QStringLiteral("GRAND TOTAL"), QString(), QString(), QString(), amt(total), amt(disc), amt(tax),
                                   amt(other), amt(sale), amt(pvalue), amt(sale - pvalue)}));
    }
    // This row is added even when nothing was sold, so finish finds a row below the heading and
    // can fix it.
    appendRow(g);
    finish(g);
}

// ---- trial balances ---------------------------------------------------------------------

TrialGroups readTrialGroups(db::Connection &cnn)
{
    return {cashGroup(cnn), settingNumber(cnn, "StudentAccno"), settingNumber(cnn, "PurAccno"),
            settingNumber(cnn, "Employeeaccno")};
}

// Credits start as income and debits as expense, and then the first matching group rule applies.
// The cash group is swapped, so credit 200 and debit 900 become income 900 and expense 200.
// Student and purchase accounts are dropped, and employee accounts lose their income side. A group
// that fits two settings follows the earlier rule.
QList<TrialRow> trialBalanceRows(const QList<AccountSum> &sums, const TrialGroups &g)
{
    QList<TrialRow> out;
    for (const AccountSum &a : sums) {
        TrialRow r{a, a.cr, a.dr};
        if (a.pcode == kCashAccount) // the cash account itself, whatever its group
            continue;
        if (g.cash && a.groupno == *g.cash) {
            r.income = a.dr;
            r.expense = a.cr;
        } else if ((g.student && a.groupno == *g.student) || (g.purchase && a.groupno == *g.purchase)) {
            continue;
        } else if (g.employee && a.groupno == *g.employee) {
            r.income = Money();
        }
        // This comes after the rules on purpose. An employee account with 500 on both sides now
        // has income 0 and expense 500 and is listed, while one with credits only has become 0 and
        // 0 and is dropped.
        if (r.income == r.expense)
            continue;
        out << r;
    }
    return out;
}

// The difference is never negative because the smaller sum is taken from the larger. Equal sums
// read as 0.00 with the Cr suffix.
QString trialBalanceText(Money cr, Money dr)
{
    return dr <= cr ? amt(cr - dr) + QStringLiteral(" Cr ") : amt(dr - cr) + QStringLiteral(" Dr ");
}

void fillTrialBalance(ui::FlexGrid &g, const QList<TrialRow> &rows)
{
    layout(g, {QStringLiteral("PARTICULARS"), QStringLiteral("INCOME"), QStringLiteral("EXPENSE"), QStringLiteral("BALANCE")},
           {5490, 2500, 2500, 2500}, {1, 7, 7, 7});
    Money income, expense;
    for (const TrialRow &r : rows) {
        appendRow(g, {r.account.pname, amt(r.income), amt(r.expense), trialBalanceText(r.income, r.expense)});
        income = income + r.income;
        expense = expense + r.expense;
    }
    if (rows.size() > 1) {
        appendRow(g);
        const QString bal = expense <= income ? amt(income - expense) + QStringLiteral(" Dr ")
                                              : amt(expense - income) + QStringLiteral(" Cr ");
        paintRow(g, appendRow(g, {QStringLiteral("SUMMARY TOTAL"), amt(income), amt(expense), bal}));
    }
    // An empty trial balance gets one blank row so that finish can fix the heading.
    if (g.Rows() == 1)
        appendRow(g);
    finish(g);
}

// Makes one pass over the accounts and starts a new block when the group number changes, so the
// sums must arrive with each group's accounts together, as accountSums orders them. It shows full
// credit and debit sums, so an account with 500 on both sides is listed with a zero balance.
void fillTrialBalanceByGroup(ui::FlexGrid &g, const QList<AccountSum> &sums)
{
    layout(g, {QStringLiteral("ACCOUNT GROUP / NAME"), QStringLiteral("CR AMOUNT"), QStringLiteral("DR AMOUNT"),
               QStringLiteral("BALANCE")},
           {5490, 2500, 2500, 2500}, {1, 7, 7, 7});
    paintCells(g, 0, 0, 3, QColor(), QColor()); // the heading keeps the grid's colours here
    appendRow(g);
    Money grandCr, grandDr, groupCr, groupDr;
    int groupsShown = 0, accounts = 0;
    qint64 current = 0;
    bool any = false;
    // Closes the block using the running group sums, so it must run before they are reset for the
    // next group. A group with one account gets no total, as it would repeat the line above.
    auto closeGroup = [&] {
        if (accounts >= 2)
            paintRow(g, appendRow(g, {QStringLiteral("GROUP TOTAL"), amt(groupCr), amt(groupDr), trialBalanceText(groupCr, groupDr)}));
    };
    for (const AccountSum &a : sums) {
        // Skipping comes before the group test, so a group whose accounts are all zero gets no
        // heading either.
        if (a.cr.isZero() && a.dr.isZero())
            continue;
        // The flag marks the first block, because current starts at 0 and a group numbered 0 would
        // otherwise get no heading.
        if (!any || a.groupno != current) {
            if (any) {
                closeGroup();
                if (accounts >= 1)
                    appendRow(g);
            }
            const int r = appendRow(g, {a.groupname});
            paintCells(g, r, 0, 0, QColor(255, 255, 255), QColor(0, 0, 255));
            current = a.groupno;
            any = true;
            groupCr = groupDr = Money();
            accounts = 0;
            ++groupsShown;
        }
        appendRow(g, {a.pname, amt(a.cr), amt(a.dr), trialBalanceText(a.cr, a.dr)});
        groupCr = groupCr + a.cr;
        groupDr = groupDr + a.dr;
        grandCr = grandCr + a.cr;
        grandDr = grandDr + a.dr;
        ++accounts;
    }
    // The loop closes a group only when the next one begins, so the last group is closed here.
    if (any)
        closeGroup();
    if (groupsShown >= 2) {
        appendRow(g);
        paintRow(g, appendRow(g, {QStringLiteral("GRAND TOTAL"), amt(grandCr), amt(grandDr), trialBalanceText(grandCr, grandDr)}));
    }
    finish(g);
}

} // namespace raridi::accounts
