#include "accounts/cashbooks/CashBook.h"

#include "accounts/cashbooks/BookSettings.h"

#include "accounts/ledgers/AccountLedger.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "db/Connection.h"
#include "users/Rights.h"

#include <algorithm>

namespace raridi::accounts {

namespace {

struct Groups {
    std::optional<qint64> cash, student, employee;
};

Groups readGroups(db::Connection &cnn)
{
    return {bookGroupSetting(cnn, "CashAccno"), bookGroupSetting(cnn, "StudentAccno"),
            bookGroupSetting(cnn, "Employeeaccno")};
}

constexpr qint64 kNoGroup = kNoAccountGroup - 1;

// The two kinds of cash lines, on "Voucherdetail D JOIN Party P"; each takes its group
// as one bound value.
const QString kStudentPosting = QStringLiteral("(P.Acctype = ? AND COALESCE(D.Vchtype, 0) = 0)");
const QString kVoucherLine = QStringLiteral("(EXISTS (SELECT 1 FROM Voucher V WHERE upper(V.Mno) = upper(D.Mno)) "
                                            "AND COALESCE(P.Acctype, ?) <> ?)");

QString cashLine() { return QStringLiteral("(") + kStudentPosting + QStringLiteral(" OR ") + kVoucherLine + QStringLiteral(")"); }

void bindCashLine(db::Params &p, const Groups &g)
{
    p.push_back(bookGroupParam(g.student));
    p.push_back(kNoAccountGroup); // an account without a group is outside the cash group
    p.push_back(bookGroupParam(g.cash));
}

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

std::vector<CashLine> readCashLines(db::Connection &cnn, const DateBounds &range, const Groups &g)
{
    db::Params p;
    // The voucher test of the selected columns binds its group first.
    p.push_back(kNoAccountGroup);
    p.push_back(bookGroupParam(g.cash));
    p.push_back(range.from);
    p.push_back(range.until);
    bindCashLine(p, g);
    const QString sql = QStringLiteral("SELECT D.Detailno, D.Mdate, D.Mno, P.Pname, D.Cramount, D.Dramount, P.Acctype, "
                                       "CASE WHEN ")
        + kVoucherLine
        + QStringLiteral(" THEN 1 ELSE 0 END AS IsVoucher FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                         "WHERE D.Mdate >= ? AND D.Mdate < ? AND ")
        + cashLine();
    std::vector<CashLine> lines;
    auto rs = cnn.query(sql, p);
    while (rs.next()) {
        CashLine l;
        l.lineNo = rs.integer(0);
        l.date = rs.date(1);
        l.source = rs.text(2);
        l.party = rs.text(3);
        l.credit = rs.money(4);
        l.debit = rs.money(5);
        l.group = rs.isNull(6) ? kNoGroup : rs.integer(6);
        l.voucher = rs.integer(7) != 0;
        lines.push_back(std::move(l));
    }
    QStringList sources;
    sources.reserve(int(lines.size()));
    for (const CashLine &l : lines)
        sources << l.source;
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

// Lists the lines (already in the book's order) into a grid.
void listLines(BookGrid &grid, const std::vector<const CashLine *> &lines, bool receipts, bool dayHeadings,
               bool employeesTogether, std::optional<qint64> employeeGroup)
{
    Money others;
    Date day;
    bool first = true;
    for (const CashLine *l : lines) {
        const Money amount = receipts ? l->credit : l->debit;
        if (amount <= Money())
            continue;
        if (employeesTogether && employeeGroup && l->group == *employeeGroup) {
            others += amount;
            continue;
        }
        if (dayHeadings && (first || l->date != day)) {
            grid.rows.push_back({BookRowKind::DayHeading, {l->date.toString(), QString(), QString()}, QString(), Money()});
            day = l->date;
            first = false;
        }
        grid.rows.push_back({BookRowKind::Line, {l->party, l->reference, amount.toString()}, l->reference.trimmed(), amount});
        grid.total += amount;
    }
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
        page.closing = cashInHandBefore(cnn, last.addDays(1));
        std::vector<CashLine> lines = readCashLines(cnn, periodBounds(first, last), g);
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
    db::Params p;
    p.push_back(kNoAccountGroup);
    p.push_back(bookGroupParam(g.cash));
    p.push_back(cutoff);
    bindCashLine(p, g);
    const QString sql = QStringLiteral("SELECT (SELECT COALESCE(SUM(Dramount), 0) FROM Voucherdetail WHERE Pcode = 1 AND "
                                       "Mno = 'OPBAL1'), COALESCE(SUM(D.Cramount), 0), "
                                       "COALESCE(SUM(CASE WHEN ")
        + kVoucherLine
        + QStringLiteral(" THEN D.Dramount ELSE 0 END), 0) FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                         "WHERE D.Mdate < ? AND ")
        + cashLine();
    auto rs = cnn.query(sql, p);
    if (!rs.next())
        return Money();
    return rs.money(0) + rs.money(1) - rs.money(2);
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
