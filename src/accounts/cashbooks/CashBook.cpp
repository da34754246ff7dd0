#include "accounts/cashbooks/CashBook.h"

#include "accounts/cashbooks/BookSettings.h"

#include "accounts/ledgers/AccountLedger.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "db/Connection.h"
#include "users/Rights.h"

#include <QHash>

#include <algorithm>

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
    qint64 receipt = -1; // the lowest receipt the source's adjustment met
    QString reference;
};

// A student posting's reference marks a document that took no money: a fee discount
// or an opening balance (the Mno conditions of studentCashPosting(), as stored).
bool noCashSource(const QString &source)
{
    return source.startsWith(QLatin1String("SFDIS"), Qt::CaseInsensitive)
        || source.startsWith(QLatin1String("OPBAL"), Qt::CaseInsensitive);
}

// The cash lines of a range, each once, with their display references: the student
// postings with a credit, and the entered vouchers' lines outside the cash group (a
// line of both kinds is a voucher line). Two statements, each reading its lines once:
// the student accounts one by one through the (Pcode, Mdate, Vchtype, Cramount, Mno)
// index (the index alone answers the conditions), the vouchers by their numbers; an
// adjustment's receipts come joined to its line.
std::vector<CashLine> readCashLines(db::Connection &cnn, const DateBounds &range, const Groups &g)
{
    std::vector<CashLine> lines;
    // A student posting's debit is never cash: the index alone answers its statement.
    auto columns = [](const char *debit) {
        return QStringLiteral("SELECT D.Detailno, D.Mdate, D.Mno, P.Pname, D.Cramount, %1, P.Acctype, R.Sno")
            .arg(QLatin1String(debit));
    };
    auto read = [&](const QString &sql, const db::Params &params, bool voucher) {
        auto rs = cnn.query(sql, params);
        while (rs.next()) {
            CashLine l;
            l.source = rs.text(2);
            if (!voucher && noCashSource(l.source))
                continue;
            l.lineNo = rs.integer(0);
            l.date = rs.date(1);
            l.party = rs.text(3);
            l.credit = rs.money(4);
            l.debit = rs.money(5);
            l.group = rs.isNull(6) ? kNoGroup : rs.integer(6);
            l.voucher = voucher;
            l.receipt = rs.isNull(7) ? -1 : rs.integer(7);
            lines.push_back(std::move(l));
        }
    };
    // CROSS JOIN keeps SQLite on the accounts first (the date index alone would read
    // every line of the range).
    read(columns("0") + QStringLiteral(" FROM Party P CROSS JOIN Voucherdetail D") + adjustmentReceiptJoin(QStringLiteral("D"))
             + QStringLiteral("WHERE D.Pcode = P.Pcode AND P.Acctype = ? AND D.Mdate >= ? AND D.Mdate < ? "
                              "AND D.Cramount <> 0 AND COALESCE(D.Vchtype, 0) = 0"),
         {bookGroupParam(g.student), range.from, range.until}, false);
    read(columns("D.Dramount") + QStringLiteral(" FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode")
             + adjustmentReceiptJoin(QStringLiteral("D")) + QStringLiteral("WHERE ") + kVoucherNumbers
             + QStringLiteral(" AND D.Mdate >= ? AND D.Mdate < ? AND COALESCE(P.Acctype, ?) <> ?"),
         {range.from, range.until, kNoAccountGroup, bookGroupParam(g.cash)}, true);
    // Each line once: a line of both kinds as a voucher line (the student posting comes
    // first), a line met by several receipt items with the lowest receipt.
    std::vector<int> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&lines](int a, int b) { return lines[size_t(a)].lineNo < lines[size_t(b)].lineNo; });
    std::vector<CashLine> once;
    once.reserve(lines.size());
    for (int i : order) {
        CashLine &l = lines[size_t(i)];
        if (once.empty() || once.back().lineNo != l.lineNo) {
            once.push_back(std::move(l));
            continue;
        }
        CashLine &kept = once.back();
        const qint64 receipt = kept.receipt < 0 || (l.receipt >= 0 && l.receipt < kept.receipt) ? l.receipt : kept.receipt;
        if (l.voucher && !kept.voucher)
            kept = std::move(l);
        kept.receipt = receipt;
    }
    QHash<QString, QString> known; // each other source's reference, worked out once
    for (CashLine &l : once) {
        const QString trimmed = l.source.trimmed();
        if (l.receipt >= 0) {
            l.reference = ledgerDisplayReference(trimmed, l.receipt, cnn);
            continue;
        }
        auto it = known.constFind(trimmed);
        if (it == known.constEnd())
            it = known.insert(trimmed, ledgerDisplayReference(trimmed, -1, cnn));
        l.reference = it.value();
    }
    return once;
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
        // By day (a period), then by reference with its number as a number (receipt 9
        // before receipt 10), then as stored.
        std::vector<const CashLine *> received, paid;
        received.reserve(lines.size());
        for (const CashLine &l : lines)
            received.push_back(&l);
        std::sort(received.begin(), received.end(), [period](const CashLine *a, const CashLine *b) {
            if (period && a->date != b->date)
                return a->date < b->date;
            if (const int byRef = compareNumbered(a->reference, b->reference); byRef != 0)
                return byRef < 0;
            if (a->source != b->source)
                return referenceLess(a->source, b->source);
            return a->lineNo < b->lineNo;
        });
        for (const CashLine *l : received)
            if (l->voucher)
                paid.push_back(l);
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
