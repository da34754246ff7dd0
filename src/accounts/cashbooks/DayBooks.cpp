#include "accounts/cashbooks/DayBooks.h"

#include "accounts/cashbooks/BookSettings.h"
#include "db/Connection.h"

#include <algorithm>

namespace raridi::accounts {

namespace {

const QString kHasVoucher = QStringLiteral("D.Mno IN (SELECT V.Mno FROM Voucher V)");
// The voucher's narration (the first header of its number).
const QString kNarration = QStringLiteral("(SELECT MIN(V.Narration) FROM Voucher V WHERE V.Mno = D.Mno)");

struct Row {
    QString name;
    qint64 code = 0;
    QString voucher;
    QString narration;
    Money amount;
};

bool byName(const Row &a, const Row &b)
{
    if (a.name != b.name)
        return referenceLess(a.name, b.name);
    if (a.code != b.code)
        return a.code < b.code;
    return referenceLess(a.voucher, b.voucher);
}

// Inflow to date less outflow to date, before `cutoff`. Three sums, each by the index
// that narrows it most (one statement would read every line before the day): the cash
// account's opening debit by its voucher number, the cash group's other accounts one by
// one, the entered vouchers by their numbers.
Money flowBefore(db::Connection &cnn, const db::Param &group, const Date &cutoff)
{
    Money inflow, outflow;
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0) FROM Voucherdetail "
                                           "WHERE Mno = 'OPBAL1' AND Pcode + 0 = 1"));
        if (rs.next())
            inflow += rs.money(0);
    }
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Dramount), 0) FROM Party P CROSS JOIN Voucherdetail D "
                                           "WHERE D.Pcode = P.Pcode AND P.Acctype = ? AND P.Pcode <> 1 AND D.Mdate < ?"),
                            {group, cutoff});
        if (rs.next())
            inflow += rs.money(0);
    }
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Cramount), 0), COALESCE(SUM(D.Dramount), 0) "
                                           "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                           "WHERE %1 AND D.Mdate < ? AND COALESCE(P.Acctype, ?) <> ?")
                                .arg(kHasVoucher),
                            {cutoff, kNoAccountGroup, group});
        if (rs.next()) {
            inflow += rs.money(0);
            outflow += rs.money(1);
        }
    }
    return outflow - inflow;
}

void addRows(BookGrid &grid, const std::vector<Row> &rows, bool bracketed)
{
    for (const Row &r : rows) {
        if (r.amount <= Money())
            continue;
        const QString name = bracketed ? QStringLiteral("[") + r.voucher + QStringLiteral("] ") + r.name : r.name;
        grid.rows.push_back({BookRowKind::Line, {name, r.amount.toString(), r.narration}, QString(), r.amount});
        grid.total += r.amount;
    }
}

} // namespace

BookPage InflowOutflowBook(db::Connection &cnn, const Date &day)
{
    BookPage page;
    page.first = page.last = day;
    page.zeroSide = ZeroSide::Cr;
    const QList<BookColumn> columns = {{QStringLiteral("Description"), 4000, 1},
                                       {QStringLiteral("Amount"), 1500, 7, 1},
                                       {QStringLiteral("Narration"), 6000, 1}};
    BookGrid in;
    in.caption = QStringLiteral(" Today Inflow ( Income) ");
    in.totalCaption = QStringLiteral("Total Inflow :");
    in.exportTitle = QStringLiteral("Receipts");
    in.columns = columns;
    in.referenceColumn = -1;
    BookGrid out = in;
    out.caption = QStringLiteral("Todays Outflow ( Expenses) ");
    out.totalCaption = QStringLiteral("Total Outflow :");
    out.exportTitle = QStringLiteral("Payments");
    try {
        const db::Param group = bookGroupParam(cashGroup(cnn));
        page.opening = flowBefore(cnn, group, day);
        page.closing = flowBefore(cnn, group, day.addDays(1));
        const DateBounds range = dayBounds(day);
        // The debits of the day on the cash group's accounts, one row per account.
        std::vector<Row> cashGroup;
        {
            auto rs = cnn.query(QStringLiteral("SELECT P.Pcode, MIN(P.Pname), SUM(D.Dramount) FROM Voucherdetail D "
                                               "JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate >= ? AND D.Mdate < ? "
                                               "AND P.Acctype = ? AND D.Pcode <> 1 GROUP BY P.Pcode"),
                                {range.from, range.until, group});
            while (rs.next())
                cashGroup.push_back({rs.text(1), rs.integer(0), QString(), QString(), rs.money(2)});
        }
        std::sort(cashGroup.begin(), cashGroup.end(), byName);
        // The day's voucher lines outside the cash group, per voucher and account.
        std::vector<Row> credits, debits;
        {
            auto rs = cnn.query(QStringLiteral("SELECT D.Mno, P.Pcode, MIN(P.Pname), MIN(%1), SUM(D.Cramount), "
                                               "SUM(D.Dramount) FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                               "WHERE D.Mdate >= ? AND D.Mdate < ? AND COALESCE(P.Acctype, ?) <> ? "
                                               "AND %2 GROUP BY D.Mno, P.Pcode")
                                    .arg(kNarration, kHasVoucher),
                                {range.from, range.until, kNoAccountGroup, group});
            while (rs.next()) {
                Row r{rs.text(2), rs.integer(1), rs.text(0), rs.text(3), rs.money(4)};
                credits.push_back(r);
                r.amount = rs.money(5);
                debits.push_back(r);
            }
        }
        std::sort(credits.begin(), credits.end(), byName);
        std::sort(debits.begin(), debits.end(), byName);
        addRows(in, cashGroup, false);
        addRows(in, credits, true);
        addRows(out, debits, true);
    } catch (const std::exception &e) {
        page.failure = QString::fromUtf8(e.what());
        in.rows.clear();
        out.rows.clear();
        in.total = out.total = Money();
    }
    page.grids = {in, out};
    return page;
}

BookPage ExpensesBook(db::Connection &cnn, const Date &day)
{
    BookPage page;
    page.first = page.last = day;
    page.zeroSide = ZeroSide::Cr;
    BookGrid today;
    today.caption = QStringLiteral(" Today's  Expenses ");
    today.totalCaption = QStringLiteral("Total Expenses ( Today ) :");
    today.exportTitle = QStringLiteral("Expenses Today");
    today.columns = {{QStringLiteral("Expense Head"), 3000, 1},
                     {QStringLiteral("Voucher No."), 1500, 1},
                     {QStringLiteral("Narration"), 6600, 1},
                     {QStringLiteral("Amount"), 1500, 7}};
    today.referenceColumn = 1;
    BookGrid owing;
    owing.caption = QStringLiteral(" Expense Outstandings ( Till Today ) ");
    owing.exportTitle = QStringLiteral("Expense Outstandings ( Till Today )");
    owing.columns = {{QStringLiteral("Expense Head"), 10100, 1}, {QStringLiteral("Amount"), 2500, 7}};
    owing.referenceColumn = -1;
    try {
        const db::Param group = bookGroupParam(bookGroupSetting(cnn, "Expenseaccno"));
        const DateBounds range = dayBounds(day);
        // The expense accounts' lines up to the day's end, account by account through the
        // ledger's (Pcode, Mdate, ...) index, which holds the amounts: the balances before
        // the day and at its end, and each account's debits (the outstandings), in one
        // statement.
        std::vector<Row> accounts;
        {
            auto rs = cnn.query(QStringLiteral("SELECT P.Pcode, MIN(P.Pname), "
                                               "SUM(CASE WHEN D.Mdate < ? THEN D.Dramount END), "
                                               "SUM(CASE WHEN D.Mdate < ? THEN D.Cramount END), "
                                               "SUM(D.Dramount), SUM(D.Cramount) "
                                               "FROM Party P CROSS JOIN Voucherdetail D "
                                               "WHERE P.Acctype = ? AND D.Pcode = P.Pcode AND D.Mdate < ? GROUP BY P.Pcode"),
                                {range.from, range.from, group, range.until});
            while (rs.next()) {
                page.opening += rs.money(2) - rs.money(3);
                page.closing += rs.money(4) - rs.money(5);
                accounts.push_back({rs.text(1), rs.integer(0), QString(), QString(), rs.money(4)});
            }
        }
        struct Line {
            qint64 lineNo;
            Row row;
        };
        std::vector<Line> lines;
        {
            auto rs = cnn.query(QStringLiteral("SELECT D.Detailno, D.Mno, P.Pcode, P.Pname, %1, D.Dramount "
                                               "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                               "WHERE D.Mdate >= ? AND D.Mdate < ? AND P.Acctype = ? AND %2")
                                    .arg(kNarration, kHasVoucher),
                                {range.from, range.until, group});
            while (rs.next())
                lines.push_back({rs.integer(0), {rs.text(3), rs.integer(2), rs.text(1), rs.text(4), rs.money(5)}});
        }
        std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
            if (a.row.voucher != b.row.voucher)
                return referenceLess(a.row.voucher, b.row.voucher);
            if (a.row.name != b.row.name)
                return referenceLess(a.row.name, b.row.name);
            return a.lineNo < b.lineNo;
        });
        for (const Line &l : lines) {
            if (l.row.amount <= Money())
                continue;
            today.rows.push_back({BookRowKind::Line,
                                  {l.row.name, l.row.voucher, l.row.narration, l.row.amount.toString()},
                                  l.row.voucher.trimmed(),
                                  l.row.amount});
            today.total += l.row.amount;
        }
        // The outstandings: each expense account's debits up to the day.
        std::sort(accounts.begin(), accounts.end(), byName);
        output::GroupedListSpec spec;
        spec.columns = listColumns(owing.columns);
        spec.totalColumns = {1};
        spec.grand = {QStringLiteral("GRAND TOTAL"), output::RowColour::YellowRed};
        spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
        std::vector<output::ListRecord> records;
        for (const Row &r : accounts)
            if (r.amount > Money())
                records.push_back({{}, {r.name, r.amount.toString()}, {r.amount}});
        const output::GroupedList list = output::buildGroupedList(spec, records);
        appendListRows(owing, list.rows);
        owing.total = list.grand.front();
    } catch (const std::exception &e) {
        page.failure = QString::fromUtf8(e.what());
        today.rows.clear();
        owing.rows.clear();
        today.total = owing.total = Money();
    }
    page.grids = {today, owing};
    return page;
}

} // namespace raridi::accounts
