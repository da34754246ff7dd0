#include "accounts/cashbooks/CashBook.h"

#include "accounts/cashbooks/BookSettings.h"

#include "accounts/ledgers/AccountLedger.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "db/Connection.h"
#include "users/Rights.h"

#include <algorithm>
#include <map>

namespace raridi::accounts {

namespace {

struct Groups {
    std::optional<qint64> cash, student, employee;
};

Groups readGroups(db::Connection &cnn)
{
    return {cashGroup(cnn), bookGroupSetting(cnn, "StudentAccno"),
            bookGroupSetting(cnn, "Employeeaccno")};
}

constexpr qint64 kNoGroup = kNoAccountGroup - 1;

// The entered vouchers' lines are found through the numbers of the Voucher headers (the
// ledger lines' index on Mno), never by a look-up per ledger line.
const QString kVoucherNumbers = QStringLiteral("D.Mno IN (SELECT V.Mno FROM Voucher V)");

struct CashLine {
    qint64 lineNo = 0;
    Date date;
    QString source;
    QString party;
    Money credit;
    Money debit;
    qint64 group = 0;
    bool voucher = false;
    QString reference;
};

// The cash lines of a range, each once: the student postings with a credit, and the
// entered vouchers' lines outside the cash group (a line of both kinds is a voucher line).
std::vector<CashLine> readCashLines(db::Connection &cnn, const DateBounds &range, const Groups &g)
{
    std::map<qint64, CashLine> byNumber;
    auto read = [&](const QString &from, const QString &where, const db::Params &params, bool voucher) {
        auto rs = cnn.query(QStringLiteral("SELECT D.Detailno, D.Mdate, D.Mno, P.Pname, D.Cramount, D.Dramount, P.Acctype FROM ")
                                + from + QStringLiteral(" WHERE D.Mdate >= ? AND D.Mdate < ? AND ") + where,
                            params);
        while (rs.next()) {
            CashLine &l = byNumber[rs.integer(0)];
            l.lineNo = rs.integer(0);
            l.date = rs.date(1);
            l.source = rs.text(2);
            l.party = rs.text(3);
            l.credit = rs.money(4);
            l.debit = rs.money(5);
            l.group = rs.isNull(6) ? kNoGroup : rs.integer(6);
            l.voucher = l.voucher || voucher;
        }
    };
    // The student accounts first: their postings of the range from the (Pcode, Mdate) index.
    read(QStringLiteral("Party P JOIN Voucherdetail D ON D.Pcode = P.Pcode"),
         QStringLiteral("P.Acctype = ? AND D.Cramount <> 0 AND ") + studentCashPosting(),
         {range.from, range.until, bookGroupParam(g.student)}, false);
    read(QStringLiteral("Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode"),
         kVoucherNumbers + QStringLiteral(" AND COALESCE(P.Acctype, ?) <> ?"),
         {range.from, range.until, kNoAccountGroup, bookGroupParam(g.cash)}, true);
    std::vector<CashLine> lines;
    lines.reserve(byNumber.size());
    QStringList sources;
    sources.reserve(int(byNumber.size()));
    for (auto &[no, l] : byNumber) {
        sources << l.source;
        lines.push_back(std::move(l));
    }
    const QStringList refs = ledgerDisplayReferences(cnn, sources);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].reference = refs.value(int(i));
    return lines;
}

BookGrid cashGrid(const QString &caption, const QString &totalCaption, const QString &exportTitle)
{
    BookGrid g;
    g.exportTitle = exportTitle;
    g.caption = caption;
    g.totalCaption = totalCaption;
    g.columns = cashBookColumns();
    return g;
}

// Lists the lines (already in the book's order) into a grid: in a period book each day
// under its heading row.
void listLines(BookGrid &grid, const std::vector<const CashLine *> &lines, bool receipts, bool dayHeadings,
               bool employeesTogether, std::optional<qint64> employeeGroup)
{
    output::GroupedListSpec spec;
    spec.columns = listColumns(grid.columns);
    spec.totalColumns = {2};
    if (dayHeadings) {
        output::GroupLevel day;
        day.heading = [](const output::ListRecord &r) { return QStringList{r.keys.value(0)}; };
        day.headingColour = output::RowColour::RedFirstCell;
        spec.levels = {day};
    }
    Money others;
    std::vector<output::ListRecord> records;
    records.reserve(lines.size());
    Date day;
    QStringList dayKey; // the day's text, written once per day
    for (const CashLine *l : lines) {
        const Money amount = receipts ? l->credit : l->debit;
        if (amount <= Money())
            continue;
        if (employeesTogether && employeeGroup && l->group == *employeeGroup) {
            others += amount;
            continue;
        }
        if (dayHeadings && (dayKey.isEmpty() || l->date != day)) {
            day = l->date;
            dayKey = QStringList{day.toString()};
        }
        records.push_back({dayKey, {l->party, l->reference, amount.toString()}, {amount}, int(records.size())});
    }
    const output::GroupedList list = output::buildGroupedList(spec, records);
    appendListRows(grid, list.rows, [&](int tag) { return records[size_t(tag)].cells.value(1); });
    grid.total = list.grand.front();
    if (others > Money()) {
        grid.rows.push_back({BookRowKind::Others, {QStringLiteral("OTHERS"), QString(), others.toString()}, QString(), others});
        grid.total += others;
    }
}

BookPage cashBook(db::Connection &cnn, const Date &first, const Date &last, bool period, bool employeesTogether)
{
    BookPage page;
    page.first = first;
    page.last = last;
    page.period = period;
    page.zeroSide = ZeroSide::Dr;
    page.grids.push_back(cashGrid(QStringLiteral(" Today Receipts "), QStringLiteral("Total Receipts :"), QStringLiteral("Receipts")));
    page.grids.push_back(cashGrid(QStringLiteral("Todays Payments "), QStringLiteral("Total Payments :"), QStringLiteral("Payments")));
    try {
        const Groups g = readGroups(cnn);
        page.opening = cashInHandBefore(cnn, first);
        std::vector<CashLine> lines = readCashLines(cnn, periodBounds(first, last), g);
        // The closing balance: the opening and every line of the range, whatever its amount.
        if (last < first) {
            page.closing = cashInHandBefore(cnn, last.addDays(1));
        } else {
            page.closing = page.opening;
            for (const CashLine &l : lines) {
                page.closing += l.credit;
                if (l.voucher)
                    page.closing -= l.debit;
            }
        }
        std::sort(lines.begin(), lines.end(), [period](const CashLine &a, const CashLine &b) {
            if (period && a.date != b.date)
                return a.date < b.date;
            if (a.source != b.source)
                return referenceLess(a.source, b.source);
            return a.lineNo < b.lineNo;
        });
        std::vector<const CashLine *> received, paid;
        for (const CashLine &l : lines) {
            received.push_back(&l);
            if (l.voucher)
                paid.push_back(&l);
        }
        listLines(page.grids[0], received, true, period, employeesTogether, g.employee);
        listLines(page.grids[1], paid, false, period, employeesTogether, g.employee);
    } catch (const std::exception &e) {
        page.failure = QString::fromUtf8(e.what());
        page.grids[0].rows.clear();
        page.grids[1].rows.clear();
        page.grids[0].total = page.grids[1].total = Money();
    }
    return page;
}

} // namespace

QList<BookColumn> cashBookColumns()
{
    return {{QStringLiteral("Description"), 3100, 1}, {QStringLiteral("Ref. No."), 1500, 1}, {QStringLiteral("Amount"), 1500, 7}};
}

Money cashInHandBefore(db::Connection &cnn, const Date &cutoff)
{
    const Groups g = readGroups(cnn);
    const db::Param student = bookGroupParam(g.student);
    // Three sums, each by the index that narrows it most (one statement of sub-queries
    // lets the engine read every line before the day through the date index):
    // the cash account's opening balance, debit less credit, by its voucher number;
    Money cash;
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0) - COALESCE(SUM(Cramount), 0) "
                                           "FROM Voucherdetail WHERE Mno = 'OPBAL1' AND Pcode + 0 = 1"));
        if (rs.next())
            cash += rs.money(0);
    }
    // the student postings' credits, account by account from the (Pcode, Mdate) index;
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Cramount), 0) FROM Party P CROSS JOIN Voucherdetail D "
                                           "WHERE D.Pcode = P.Pcode AND P.Acctype = ? AND D.Mdate < ? AND ")
                                + studentCashPosting(),
                            {student, cutoff});
        if (rs.next())
            cash += rs.money(0);
    }
    // the entered vouchers' credits and debits outside the cash group, by their numbers,
    // less the credits already counted as student postings.
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Cramount), 0), COALESCE(SUM(D.Dramount), 0), "
                                           "COALESCE(SUM(CASE WHEN P.Acctype = ? AND ") + studentCashPosting()
                                + QStringLiteral(" THEN D.Cramount ELSE 0 END), 0) "
                                           "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE ")
                                + kVoucherNumbers + QStringLiteral(" AND D.Mdate < ? AND COALESCE(P.Acctype, ?) <> ?"),
                            {student, cutoff, kNoAccountGroup, bookGroupParam(g.cash)});
        if (rs.next())
            cash += rs.money(0) - rs.money(2) - rs.money(1);
    }
    return cash;
}

BookPage DailyCashBook(db::Connection &cnn, const Date &day, bool employeesTogether)
{
    return cashBook(cnn, day, day, false, employeesTogether);
}

BookPage PeriodCashBook(db::Connection &cnn, const Date &first, const Date &last)
{
    return cashBook(cnn, first, last, true, false);
}

bool employeesTogetherInDayBooks(db::Connection &cnn)
{
    try {
        return users::readOperatorSettings(cnn, common::app().currentUser).empInDaybook;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace raridi::accounts
