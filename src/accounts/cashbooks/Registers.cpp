/*
 * Builds three daily grids: receipts with a row per fee description, receipts with one row each,
 * and the movement of chosen accounts. The two receipt registers first call feeHeadsOfDay, whose
 * result fixes their amount columns; they then read the day's lines, add each amount under its
 * head, append a total and let the grouped list builder make the total rows. The account register
 * sums the ledger in SQL and writes its rows itself. Nothing here catches an exception, so a
 * failed read reaches the caller, and no state is kept between calls.
 */
#include "accounts/cashbooks/Registers.h"

#include "db/Connection.h"

#include <QFont>
#include <QFontMetrics>
#include <QSet>
#include <algorithm>
#include <map>

namespace raridi::accounts {

namespace {

QString amountText(Money m) { return m.toString(); }

} // namespace

// Finds one column per fee account that a receipt in the range has a detail line for; an account
// without a name is left out. The statement sets no order, so the column order is up to the pivot.
// The receipt registers pass the range they use in their own query, otherwise an amount could meet
// a head that has no column.
FeeHeadColumns feeHeadsOfDay(db::Connection &cnn, const DateBounds &range)
{
    std::vector<output::PivotHead> list;
    auto rs = cnn.query(QStringLiteral("SELECT DISTINCT P.Pcode, P.Pname, P.Sname FROM [Money] M "
                                       "JOIN Moneydetail1 D1 ON D1.Sno = M.Sno JOIN Party P ON P.Pcode = D1.Feeno "
                                       "WHERE M.Sdate >= ? AND M.Sdate < ? AND P.Pname IS NOT NULL"),
                        {range.from, range.until});
    while (rs.next())
        list.push_back({rs.integer(0), rs.text(1), rs.text(2)});
    return FeeHeadColumns(std::move(list));
}

namespace {

// The amount columns of a register: one per fee head, then the total.
QList<int> amountColumns(int first, int heads)
{
    // With first 7 and two heads this gives 7, 8 and 9: the loop runs to i == heads because the
    // total column follows the last head. Without heads the total column alone remains.
    QList<int> out;
    for (int i = 0; i <= heads; ++i)
        out << first + i;
    return out;
}

// The amounts of a row under the heads, and their total after them.
std::vector<Money> withTotal(std::vector<Money> amounts)
{
    // The vector is taken by value so that a caller can move its amounts in. {100, 50} becomes
    // {100, 50, 150}, which lines up one to one with the columns from amountColumns.
    Money total;
    for (const Money &m : amounts)
        total += m;
    amounts.push_back(total);
    return amounts;
}

} // namespace

BookGrid DailyFeeReceiptRegister(db::Connection &cnn, const Date &day)
{
    const DateBounds range = dayBounds(day);
    BookGrid g;
    g.fixedCols = 1;
    g.referenceColumn = -1;
    g.columns = {{QStringLiteral("STUDENT NAME"), 3000, 1}, {QStringLiteral("ADM NO"), 1000, 1},
                 {QStringLiteral("REGD NO"), 2000, 1},      {QStringLiteral("CLASS"), 2000, 1},
                 {QStringLiteral("ROLL NO"), 1000, 4, 1},   {QStringLiteral("RCP NO"), 1000, 1},
                 {QStringLiteral("V/S FEE MONTH"), 3000, 1}};
    const FeeHeadColumns heads = feeHeadsOfDay(cnn, range);
    for (const QString &h : heads.headings())
        g.columns << BookColumn{h, 1500, 7, 1};
    g.columns << BookColumn{QStringLiteral("TOTAL"), 1500, 7, 1};
    // The number of columns set before the fee heads. A column added or removed there must also
    // change this value, the front texts of the rows and the index 6 used for the fee month.
    const int first = 7;
    const int n = heads.size();

    // A row per receipt and per item description (the first row of a receipt carries
    // the student), the amounts of its items under their heads.
    struct Row {
        QString receipt;
        // The seven texts before the amounts; a further row of the same receipt leaves them empty
        // except for the fee month.
        QStringList front;
        std::vector<Money> amounts;
    };
    std::vector<Row> rows;
    auto rs = cnn.query(QStringLiteral(
                            "SELECT M.Sno, A.Studentname, A.Admissionno, A.Registrationno, C.Class, S.[Section], "
                            "A.Rollno, D.Remarks AS Fmonth, D1.Feeno, D1.Adjust, D.Todate "
                            "FROM [Money] M LEFT JOIN Admission A ON A.Admissionno = M.Admissionno "
                            "LEFT JOIN Class C ON C.Classcode = A.Classcode "
                            "LEFT JOIN [Section] S ON S.Sectioncode = A.Sectioncode "
                            "LEFT JOIN Moneydetail D ON D.Sno = M.Sno "
                            "LEFT JOIN Moneydetail1 D1 ON D1.Tono = D.Tono AND D1.Sno = D.Sno "
                            "WHERE M.Sdate >= ? AND M.Sdate < ? ORDER BY M.Sdate, M.Sno, D.Todate"),
                        {range.from, range.until});
    // Tells the first record apart, so a receipt numbered 0 would still open a row although
    // lastSno starts at 0.
    bool any = false;
    qint64 lastSno = 0;
    QString lastMonth;
    while (rs.next()) {
        const qint64 sno = rs.integer(0);
        const QString month = rs.text(7);
        // A row is opened by comparing with the record before, which works because the statement
        // orders by date, receipt and item date. A receipt with two heads for April and one for
        // May gives three records and two rows: April with both amounts, May with one.
        if (!any || sno != lastSno) {
            const QString cls = rs.text(4);
            // Class and section share one cell, as in "V A", and the section is dropped when the
            // class is empty. The left joins keep receipts whose student or class is not found.
            rows.push_back({QString::number(sno),
                            {rs.text(1), rs.isNull(2) ? QString() : rs.text(2), rs.text(3),
                             cls.isEmpty() ? QString() : cls + QLatin1Char(' ') + rs.text(5), rs.text(6),
                             QString::number(sno), month},
                            heads.zeros()});
        } else if (month != lastMonth) {
            QStringList front(first, QString());
            front[6] = month;
            rows.push_back({QString::number(sno), front, heads.zeros()});
        }
        any = true;
        lastSno = sno;
        lastMonth = month;
        // A receipt without fee-head lines comes back with a null head; it keeps its row, with
        // zero amounts.
        if (!rs.isNull(8))
            heads.add(rows.back().amounts, rs.integer(8), rs.money(9));
    }

    output::GroupedListSpec spec;
    spec.columns = listColumns(g.columns);
    spec.totalColumns = amountColumns(first, n);
    output::GroupLevel receipt;
    receipt.total = {QStringLiteral("BILL TOTAL"), output::RowColour::Bold};
    spec.levels = {receipt};
    spec.grand = {QStringLiteral("DAY TOTAL"), output::RowColour::YellowRed};
    // Groups are receipts, so one receipt spread over two rows makes no DAY TOTAL; two receipts
    // do.
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankFirst = spec.blankLast = true;
    std::vector<output::ListRecord> records;
    records.reserve(rows.size());
    for (Row &r : rows) {
        output::ListRecord rec;
        rec.keys = {r.receipt};
        // The total is appended before the cells are made, because the cells built here run on to
        // the total column. The row's amounts are moved out and must not be read from r
        // afterwards.
        rec.amounts = withTotal(std::move(r.amounts));
        rec.cells = r.front + heads.cells(rec.amounts, true);
        records.push_back(std::move(rec));
    }
    const output::GroupedList list = output::buildGroupedList(spec, records);
    appendListRows(g, list.rows);
    // The last sum belongs to the last of the total columns, which is TOTAL.
    g.total = list.grand.back();
    return g;
}

// Gives one row per receipt, so SQL sums the fee-head lines by receipt and head, without the item
// rows that the fee register goes through. The class comes from the receipt's own class code,
// where the fee register takes the student's.
BookGrid DailyMoneyReceiptRegister(db::Connection &cnn, const Date &day)
{
    const DateBounds range = dayBounds(day);
    BookGrid g;
    g.fixedCols = 1;
    g.referenceColumn = -1;
    g.columns = {{QStringLiteral("STUDENT NAME"), 3000, 1}, {QStringLiteral("CLASS"), 2000, 1},
                 {QStringLiteral("RECEIPT NO"), 1100, 1}};
    const FeeHeadColumns heads = feeHeadsOfDay(cnn, range);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9); // the register window's grid font
    font.setBold(true);
    const QFontMetrics fm(font);
    // A column is as wide as its heading needs, but at least 1500. A pixel is 1440 / 96 = 15
    // twips: a heading of 100 pixels gives 1650, one of 80 gives 1350 and is raised to 1500.
    auto widthOf = [&](const QString &text) {
        const int tw = fm.horizontalAdvance(text) * 15 + 150; // twips at 96 dpi, with the cell's margin
        return tw > 1500 ? tw : 1500;
    };
    for (const QString &h : heads.headings())
        g.columns << BookColumn{h, widthOf(h), 7, 1};
    g.columns << BookColumn{QStringLiteral("TOTAL"), widthOf(QStringLiteral("TOTAL")), 7, 1};
    const int n = heads.size();

    // One grouped query: the receipts of the day by number, with their fee-head sums.
    struct Receipt {
        QString name, admissionNo, className;
        std::vector<Money> amounts;
    };
    // Keyed by receipt number, so the records can arrive in any order and the rows still go out by
    // number.
    std::map<qint64, Receipt> receipts;
    auto rs = cnn.query(QStringLiteral("SELECT M.Sno, M.Admissionno, MIN(A.Studentname), MIN(C.Class), D1.Feeno, SUM(D1.Adjust) "
                                       "FROM [Money] M LEFT JOIN Admission A ON A.Admissionno = M.Admissionno "
                                       "LEFT JOIN Class C ON C.Classcode = M.Classcode "
                                       "LEFT JOIN Moneydetail1 D1 ON D1.Sno = M.Sno "
                                       "WHERE M.Sdate >= ? AND M.Sdate < ? GROUP BY M.Sno, M.Admissionno, D1.Feeno"),
                        {range.from, range.until});
    while (rs.next()) {
        Receipt &r = receipts[rs.integer(0)];
        // Empty amounts mark a receipt met for the first time: its texts are taken then, and its
        // later records add amounts under other heads.
        if (r.amounts.empty()) {
            r.amounts = heads.zeros();
            r.admissionNo = rs.isNull(1) ? QString() : rs.text(1);
            r.name = rs.text(2);
            r.className = rs.text(3);
        }
        if (!rs.isNull(4))
            heads.add(r.amounts, rs.integer(4), rs.money(5));
    }

    output::GroupedListSpec spec;
    spec.columns = listColumns(g.columns);
    spec.totalColumns = amountColumns(3, n);
    spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::YellowRed};
    spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
    // A total that is not above zero stays empty in the grand total row.
    spec.adjustGrand = [n](output::ListRow &row) {
        // Three text columns and n heads stand before TOTAL, so its cell is 3 + n; with two heads
        // that is cell 5.
        if (row.amounts.back() <= Money())
            row.cells[3 + n].clear();
    };
    spec.blankLast = true;
    std::vector<output::ListRecord> records;
    records.reserve(receipts.size());
    for (auto &[sno, r] : receipts) {
        output::ListRecord rec;
        rec.amounts = withTotal(std::move(r.amounts));
        rec.cells = QStringList{r.name + QLatin1Char(' ') + r.admissionNo, r.className, QString::number(sno)}
                    + heads.cells(rec.amounts, false);
        // The total cell is written apart from the head cells, so that a total of zero or below
        // reads 0.00 while rec.amounts keeps the sum itself for the grand total.
        const Money total = rec.amounts.back();
        rec.cells << (total > Money() ? total.toString() : QStringLiteral("0.00"));
        records.push_back(std::move(rec));
    }
    const output::GroupedList list = output::buildGroupedList(spec, records);
    appendListRows(g, list.rows);
    g.total = list.grand.back();
    return g;
}

// Lists the accounts with at least one ledger line up to and including the day, leaving out code
// 1. The bound is the next day with a strict comparison, so the whole of the day counts.
QList<QPair<QString, qint64>> accountsUpTo(db::Connection &cnn, const Date &day)
{
    QList<QPair<QString, qint64>> out;
    // Each account asks its own part of the ledger's (Pcode, Mdate) index for one line,
    // rather than every line up to the day being read for the accounts they name.
    auto rs = cnn.query(QStringLiteral("SELECT P.Pname, P.Pcode FROM Party P WHERE P.Pcode <> 1 AND EXISTS "
                                       "(SELECT 1 FROM Voucherdetail D WHERE D.Pcode = P.Pcode AND D.Mdate < ?)"),
                        {day.addDays(1)});
    while (rs.next())
        out.append({rs.text(0), rs.integer(1)});
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? referenceLess(a.first, b.first) : a.second < b.second;
    });
    return out;
}

// Shows those of the chosen accounts that have a line on the day. It finds them first, sums them
// in one statement, then sorts them and writes the rows, with a summary from two accounts up. An
// empty choice and a day on which none of the chosen accounts moved both give two blank rows.
BookGrid TodaysAccountsStatus(db::Connection &cnn, const Date &day, const QList<qint64> &accounts)
{
    BookGrid g;
    g.fixedCols = 1;
    g.referenceColumn = -1;
    g.columns = {{QStringLiteral("DATE / ACCOUNT NAME"), 4500, 1}, {QStringLiteral("OPENING"), 2500, 7},
                 {QStringLiteral("CR AMOUNT"), 2000, 7},           {QStringLiteral("DR AMOUNT"), 2000, 7},
                 {QStringLiteral("CLOSING"), 2500, 7}};
    g.rows.push_back({BookRowKind::Blank, QStringList(5, QString()), QString(), Money()});
    if (accounts.isEmpty()) {
        g.rows.push_back({BookRowKind::Blank, QStringList(5, QString()), QString(), Money()});
        return g;
    }
    // Opening sums (before the day) and the day's sums of the chosen accounts, in one pass.
    struct Account {
        QString name;
        qint64 code = 0;
        Money opCr, opDr, dayCr, dayDr;
        // A null day sum means that no amount was stored on that side, and its cell stays empty; a
        // stored zero is shown as an amount.
        bool dayCrNull = true, dayDrNull = true;
        int dayLines = 0;
    };
    std::vector<Account> list;
    // Only an account with lines on the day is listed: those are found first through the
    // ledger's date index, so that the sums before the day are read for them alone and
    // not for every chosen account's lines of the year.
    QSet<qint64> withLines;
    {
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT Pcode FROM Voucherdetail WHERE Mdate >= ? AND Mdate < ?"),
                            {day, day.addDays(1)});
        while (rs.next())
            if (!rs.isNull(0))
                withLines.insert(rs.integer(0));
    }
    QStringList marks;
    // The order follows the placeholders: the day five times for the CASE sums, the next day as
    // the upper bound, then the account codes. With two accounts the IN list is "?,?" and eight
    // values are bound, so marks and params must grow together.
    db::Params params{day, day, day, day, day, day.addDays(1)};
    for (qint64 a : accounts) {
        if (!withLines.contains(a))
            continue;
        marks << QStringLiteral("?");
        params.emplace_back(a);
    }
    // Account by account through the ledger's (Pcode, Mdate, ...) index, which holds the
    // amounts (CROSS JOIN keeps SQLite from reading every line before the day by date).
    db::Recordset rs;
    if (!marks.isEmpty())
        rs = cnn.query(QStringLiteral("SELECT P.Pcode, MIN(P.Pname), "
                                       "SUM(CASE WHEN D.Mdate < ? THEN D.Cramount END), "
                                       "SUM(CASE WHEN D.Mdate < ? THEN D.Dramount END), "
                                       "SUM(CASE WHEN D.Mdate >= ? THEN D.Cramount END), "
                                       "SUM(CASE WHEN D.Mdate >= ? THEN D.Dramount END), "
                                       "SUM(CASE WHEN D.Mdate >= ? THEN 1 ELSE 0 END) "
                                       "FROM Party P CROSS JOIN Voucherdetail D "
                                       "WHERE D.Pcode = P.Pcode AND D.Mdate < ? AND P.Pcode IN (%1) GROUP BY P.Pcode")
                            .arg(marks.join(QLatin1Char(','))),
                       params);
    // Without marks no statement was run; testing them first keeps the unopened recordset from
    // being read.
    while (!marks.isEmpty() && rs.next()) {
        Account a;
        a.code = rs.integer(0);
        a.name = rs.text(1);
        // An opening sum that is not above zero counts as zero, in the account's row and in the
        // summary alike.
        a.opCr = rs.money(2) > Money() ? rs.money(2) : Money();
        a.opDr = rs.money(3) > Money() ? rs.money(3) : Money();
        a.dayCrNull = rs.isNull(4);
        a.dayDrNull = rs.isNull(5);
        a.dayCr = rs.money(4);
        a.dayDr = rs.money(5);
        a.dayLines = int(rs.integer(6));
        if (a.dayLines > 0)
            list.push_back(a);
    }
    std::sort(list.begin(), list.end(), [](const Account &a, const Account &b) {
        return a.name != b.name ? referenceLess(a.name, b.name) : a.code < b.code;
    });
    Money tOpCr, tOpDr, tCr, tDr;
    for (const Account &a : list) {
        // The closing adds the day to both sides before comparing them. With opening debits of 200
        // and credits of 500, and 50 and 100 on the day, the opening compares 200 with 500 (300 in
        // credit) and the closing 250 with 600 (350 in credit).
        g.rows.push_back({BookRowKind::Line,
                          {a.name, balanceText(a.opDr, a.opCr, ZeroSide::Cr), a.dayCrNull ? QString() : amountText(a.dayCr),
                           a.dayDrNull ? QString() : amountText(a.dayDr),
                           balanceText(a.opDr + a.dayDr, a.opCr + a.dayCr, ZeroSide::Cr)},
                          QString(),
                          Money()});
        // The summary adds up the two sides and not the balances, so an account in debit offsets
        // one in credit.
        tOpCr += a.opCr;
        tOpDr += a.opDr;
        tCr += a.dayCr;
        tDr += a.dayDr;
    }
    if (list.size() > 1) {
        g.rows.push_back({BookRowKind::Blank, QStringList(5, QString()), QString(), Money()});
        g.rows.push_back({BookRowKind::GrandTotal,
                          {QStringLiteral("ACCOUNT SUMMARY"), balanceText(tOpDr, tOpCr, ZeroSide::Cr), amountText(tCr),
                           amountText(tDr), balanceText(tOpDr + tDr, tOpCr + tCr, ZeroSide::Cr)},
                          QString(),
                          Money()});
    }
    g.rows.push_back({BookRowKind::Blank, QStringList(5, QString()), QString(), Money()});
    return g;
}

} // namespace raridi::accounts
