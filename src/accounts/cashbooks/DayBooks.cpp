/*
 * Computes two daily pages, one of cash coming in and going out and one of expenses. Both
 * functions work alike: they set up two grids, read the balances before the day and at its end,
 * gather the day's lines into rows, sort them and add up the amounts shown. The date range is half
 * open, from the start of the day up to but not including the next day. An exception raised by a
 * read does not leave the function: its text goes into the page's failure field and the grids come
 * back without rows.
 */
#include "accounts/cashbooks/DayBooks.h"

#include "accounts/cashbooks/BookSettings.h"
#include "accounts/cashbooks/CashBook.h"
#include "db/Connection.h"
#include "picklists/Criteria.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace raridi::accounts {

namespace {

// Condition on a ledger line aliased D: its number must have a header in Voucher. A line without
// one still counts in the balances and outstandings of the expenses book, but is not listed among
// the day's expenses.
const QString kHasVoucher = QStringLiteral("D.Mno IN (SELECT V.Mno FROM Voucher V)");
// The voucher's narration (the first header of its number).
const QString kNarration = QStringLiteral("(SELECT MIN(V.Narration) FROM Voucher V WHERE V.Mno = D.Mno)");

// One row to be shown, kept as typed values until it has been sorted. The inflow and outflow book
// fills two of them per reference and account; the expenses book uses it for ledger lines and also
// for whole accounts, which leave voucher and narration empty.
struct Row {
    QString name;
    qint64 code = 0;
    QString voucher;
    QString narration;
    Money amount;
};

// Orders rows by name, then account code, then voucher. The code is compared only when the names
// are exactly equal, so two accounts of one name keep their rows apart.
bool byName(const Row &a, const Row &b)
{
    if (a.name != b.name)
        return referenceLess(a.name, b.name);
    if (a.code != b.code)
        return a.code < b.code;
    return referenceLess(a.voucher, b.voucher);
}

// Appends the rows above zero and adds them to the grid's total, so the total is the sum of what
// is listed. Callers may pass zero rows: a reference that received 300 and paid nothing has an
// outflow row of zero, which is dropped here.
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
    // Copied after the columns and the reference column are set, so both grids share one layout;
    // the texts of the copy are then replaced.
    BookGrid out = in;
    out.caption = QStringLiteral("Todays Outflow ( Expenses) ");
    out.totalCaption = QStringLiteral("Total Outflow :");
    out.exportTitle = QStringLiteral("Payments");
    try {
        // The cash book's cash, the other way round: inflow to date less outflow to date
        // is the cash in hand, written Cr when it is not below zero.
        page.opening = -cashInHandBefore(cnn, day);
        page.closing = page.opening;
        const std::vector<CashLine> lines = cashLines(cnn, dayBounds(day));
        // One row per reference and account in each grid: the documents' and students'
        // rows first, then the vouchers' with their narrations, each part by name.
        std::map<std::pair<QString, qint64>, std::pair<Row, Row>> documents, vouchers;
        QStringList voucherNos;
        for (const CashLine &l : lines) {
            // Subtracted because the page holds the cash with its sign turned. With 500 in hand
            // before the day, 300 received and 100 paid, opening is -500 and closing is -500 -
            // (300 - 100) = -700.
            page.closing -= l.received - l.paid;
            const bool voucher = l.kind == CashLine::Kind::Voucher;
            auto &rows = voucher ? vouchers : documents;
            // The key is source and account, so several lines of one reference and account add up
            // in one pair of rows, inflow first and outflow second. The first line met gives the
            // name and the reference; later ones add amounts.
            auto [it, added] = rows.try_emplace({l.source, l.partyCode});
            if (added) {
                const Row row{l.party, l.partyCode, voucher ? l.source : l.reference, QString(), Money()};
                it->second = {row, row};
                if (voucher)
                    voucherNos << l.source;
            }
            it->second.first.amount += l.received;
            it->second.second.amount += l.paid;
        }
        QHash<QString, QString> narrations;
        if (!voucherNos.isEmpty()) {
            // A voucher with two accounts was noted twice, once per new key. The numbers are made
            // unique and asked for in one statement; a day without voucher lines skips it, so the
            // IN list has at least one value.
            voucherNos.removeDuplicates();
            const picklists::InList no = picklists::inValues(db::Params(voucherNos.cbegin(), voucherNos.cend()));
            auto rs = cnn.query(QStringLiteral("SELECT Mno, MIN(Narration) FROM Voucher WHERE Mno ") + no.sql
                                    + QStringLiteral(" GROUP BY Mno"),
                                no.params);
            while (rs.next())
                narrations.insert(rs.text(0), rs.text(1));
        }
        // Splits the pairs of one map into sorted inflow and outflow rows. Rows of zero pass
        // through and are left to addRows; a voucher number for which no narration was read gets
        // an empty text from the hash.
        auto listed = [&narrations](const auto &rows, bool voucher) {
            std::vector<Row> in, out;
            for (const auto &[key, pair] : rows) {
                in.push_back(pair.first);
                out.push_back(pair.second);
                if (voucher)
                    in.back().narration = out.back().narration = narrations.value(key.first);
            }
            std::sort(in.begin(), in.end(), byName);
            std::sort(out.begin(), out.end(), byName);
            return std::pair{in, out};
        };
        const auto [documentsIn, documentsOut] = listed(documents, false);
        const auto [vouchersIn, vouchersOut] = listed(vouchers, true);
        addRows(in, documentsIn, true);
        addRows(in, vouchersIn, true);
        addRows(out, documentsOut, true);
        addRows(out, vouchersOut, true);
    } catch (const std::exception &e) {
        // The grids were built before the try, so they keep captions and columns and lose rows and
        // totals. Balances assigned before the exception stay as they are, so failure has to be
        // looked at before they are used.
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
                // Debits less credits, added up over the accounts. An account with debits of 100
                // before the day and 150 to its end, and credits of 40 before it, adds 60 to
                // opening and 110 to closing.
                page.opening += rs.money(2) - rs.money(3);
                page.closing += rs.money(4) - rs.money(5);
                // The row's amount for the outstandings is the debit sum alone; the credits enter
                // the balances above and nothing else.
                accounts.push_back({rs.text(1), rs.integer(0), QString(), QString(), rs.money(4)});
            }
        }
        // The line number settles ties between equal vouchers and names, as the statement below
        // has no ORDER BY.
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
        // The sum of the one total column. It is read without a look at the number of records, so
        // the builder must return it for an empty list and for a single account too, when no GRAND
        // TOTAL row is made.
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
