/*
 * Builds a month's salary sheet, stores it with its ledger postings, and shows, lists, deletes and
 * re-posts stored sheets. The fill joins the service records in force on the month's first day
 * with loan instalments and credited days into rows of cells, one cell per head. The save checks
 * the entry again under a shared turn, then writes detail rows, ledger lines, header, stamp and
 * audit row in one transaction. Showing and re-posting work from the stored detail rows, not from
 * today's service records. Days are held as whole hundredths throughout, and the ledger lines of a
 * sheet are found by its reference text.
 */
#include "staff/ModEmpWork.h"

#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"
#include "staff/StaffRecords.h"
#include "staff/ModEmpStatus.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace raridi::staff {

namespace {

// What the user log calls the document.
constexpr const char *kSalarySheetAuditType = "Employee Work Credit";

// Taking and dropping the turn both pass this name. It holds no sheet number, so saves of
// different sheets share one turn.
const char *const kSheetsLock = "EmpWork*SAVES";

using records::wholeNumber;

// Days to whole hundredths. Rounding matters because a stored 0.29 times 100 comes out just under
// 29 in binary, and cutting it off would give 28.
qint64 daysFromDouble(double d)
{
    return qint64(std::llround(d * 100.0));
}

} // namespace

// Sheet 12 posts under "ESALARY12". Save, delete and re-post all build the reference here; if one
// of them built it differently, removing the old ledger lines would miss them.
QString salaryReference(qint64 number)
{
    return QStringLiteral("ESALARY") + QString::number(number);
}

// Takes hundredths of a day and drops needless zeros: 2600 gives "26", 2550 gives "25.5", 2505
// gives "25.05". The sign is set aside first so that -50 gives "-0.5"; dividing directly would
// lose it, as -50 / 100 is 0.
QString daysText(qint64 h)
{
    const bool negative = h < 0;
    const qint64 a = negative ? -h : h;
    QString s = QString::number(a / 100);
    if (a % 100) {
        // Padded to two digits, or 5 hundredths would read as 5 tenths.
        QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        // Ends before the text is empty, since the remainder is not zero here and so has a digit
        // other than 0.
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        s += QLatin1Char('.') + frac;
    }
    return negative ? QLatin1Char('-') + s : s;
}

// Three outcomes: blank text gives nothing with ok true, unreadable text gives nothing with ok
// false, and anything else gives hundredths, "25.5" becoming 2550. Callers must look at ok to tell
// a cleared box from a bad one.
std::optional<qint64> parseDays(const QString &text, bool *ok)
{
    *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto m = Money::tryParse(t);
    // An exponent form such as "1e2" is refused even where Money would read it, because the digit
    // count below looks only at what follows the point.
    if (!m || t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        *ok = false;
        return std::nullopt;
    }
    // Money parses "x.yy" exactly: paise are hundredths.
    const int dot = t.indexOf(QLatin1Char('.'));
    // More than two places are refused, not rounded: "25.505" fails, and so does "25.500".
    if (dot >= 0 && t.size() - dot - 1 > 2) {
        *ok = false;
        return std::nullopt;
    }
    return m->paise();
}

int SalarySheetModel::markedCount() const
{
    int n = 0;
    for (const SalaryRow &r : rows)
        n += r.marked ? 1 : 0;
    return n;
}

// Adds up the nets the rows hold without working them out again, so a row's net must be brought up
// to date (RecomputeSalaryRow) after its cells change.
Money SalarySheetModel::markedTotal() const
{
    Money t;
    for (const SalaryRow &r : rows)
        if (r.marked)
            t += r.net;
    return t;
}

// Prefers the head with both this code and this type, else the first head with the code, else -1.
// With heads (7, E) and (7, D), asking for 7 and D gives the second; with only (7, E) it gives
// that one. A cell may therefore stand under a head of another type, which is why cells carry
// their own type.
int SalarySheetModel::headIndex(qint64 pcode, const QString &type) const
{
    int first = -1;
    for (int i = 0; i < int(heads.size()); ++i) {
        if (heads[size_t(i)].pcode != pcode)
            continue;
        if (heads[size_t(i)].type == type)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

namespace {

// Earnings less deductions. The cell's own type decides, not its head's, and a cell of any other
// type counts for nothing.
Money netOf(const SalaryRow &row)
{
    Money net;
    for (const SalaryCell &c : row.cells) {
        if (!c.present)
            continue;
        if (c.type == QLatin1String("E"))
            net += c.amount;
        else if (c.type == QLatin1String("D"))
            net -= c.amount;
    }
    return net;
}

} // namespace

// Works the per-day cells out again from the full amount, so repeated calls do not pile one cut on
// another. With 2600 working and 2450 credited hundredths, 150 are absent; at 100.00 a day, a full
// 2600.00 becomes 2450.00. Credited days above the working days make the absence negative and
// raise the pay. Days not entered count as 0, so such a row loses all its working days. Cells
// without a per-day amount keep what they hold.
void RecomputeSalaryRow(SalaryRow &row)
{
    const qint64 absent = row.wdays - row.crdays.value_or(0);
    for (SalaryCell &c : row.cells)
        if (c.present && c.perDay > Money())
            c.amount = c.full - c.perDay.mulDiv(absent, 100);
    row.net = netOf(row);
}

// One head per code and type, so a code used both as earning and as deduction gets two. Loan heads
// are listed as deductions even if no service record names them, which gives the fill a place for
// instalments. The descending order on type puts E before D.
std::vector<SalaryHead> SalaryHeads(db::Connection &cnn)
{
    std::vector<SalaryHead> heads;
    auto rs = cnn.query(QStringLiteral(
        "SELECT h.Pcode, h.Type, p.Sname FROM (SELECT DISTINCT Pcode, Type FROM EmpStatusdetail WHERE Type IN ('E', 'D') "
        "UNION SELECT DISTINCT Pcode, 'D' FROM EmpLoan) h LEFT JOIN Party p ON p.Pcode = h.Pcode "
        "WHERE h.Pcode IS NOT NULL ORDER BY h.Type DESC, h.Pcode"));
    while (rs.next()) {
        // The head takes code, short name, type, while the query returns code, type, name; hence
        // column 2 before column 1.
        SalaryHead h{rs.integer(0), rs.text(2).trimmed(), rs.text(1)};
        // A head whose Party row is gone or has no short name shows its code instead.
        if (h.shortName.isEmpty())
            h.shortName = QString::number(h.pcode);
        heads.push_back(h);
    }
    return heads;
}

std::optional<SalaryMonth> ReadSalaryMonth(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays "
                                       "FROM Workmonth WHERE Workmonthno = ?"),
                        {number});
    if (!rs.next())
        return std::nullopt;
    SalaryMonth m;
    // Fills the members from the first five columns in the order of the SELECT; the two day counts
    // after them are added into one figure.
    masters::readFields(rs, m.number, m.name, m.from, m.to, m.totalDays);
    m.offDays = rs.integer(5) + rs.integer(6);
    return m;
}

namespace {

// The loan instalments of a month, by employee and head.
std::map<std::pair<qint64, qint64>, Money> monthInstalments(db::Connection &cnn, const SalaryMonth &month)
{
    std::map<std::pair<qint64, qint64>, Money> out;
    // A month without a first day has no range to search, so it has no instalments.
    if (month.from.isNull())
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT l.Empno, l.Pcode, d.InstAmount FROM EmpLoanDetail d "
                                       "JOIN EmpLoan l ON l.Sno = d.Sno WHERE d.Instmonth >= ? AND d.Instmonth <= ?"),
                        {month.from, month.to});
    // Adds rather than sets: two loans of one employee under one head, with instalments of 500 and
    // 300 in the month, give 800.
    while (rs.next())
        out[{rs.integer(0), rs.integer(1)}] += rs.money(2);
    return out;
}

} // namespace

// The order of the steps matters: heads first, since they fix the number of cells in a row; then
// rows, sorted before they are indexed; then salary lines; then instalments on top of them;
// credited days last, when the full and per-day amounts are final.
SalarySheetModel FillSalarySheet(db::Connection &cnn, const SalaryMonth &month)
{
    SalarySheetModel sheet;
    sheet.heads = SalaryHeads(cnn);
    // Without a first day no record can be in force, so the sheet has its heads and no rows.
    if (month.from.isNull())
        return sheet;
    const size_t nHeads = sheet.heads.size();
    // Both day counts go to hundredths here, the unit of the credited days they are set against.
    const qint64 wdays = month.workingDays() * 100;
    const qint64 tdays = month.totalDays * 100;

    // The records in force on the first day, of employees who have not left, with the
    // names of their department and designation where those still exist.
    const std::map<qint64, RecordInForceRow> records = RecordsInForce(cnn, month.from);
    std::map<qint64, QString> names, departments, designations;
    {
        // This map is also the filter: an employee who has left is not in it and gets no row
        // below.
        auto rs = cnn.query(QStringLiteral("SELECT Empno, Empname FROM Empmaster WHERE Dropout = 0"));
        while (rs.next())
            names[rs.integer(0)] = rs.text(1);
        auto rd = cnn.query(QStringLiteral("SELECT Departmentno, Department FROM Department"));
        while (rd.next())
            departments[rd.integer(0)] = rd.text(1);
        auto rg = cnn.query(QStringLiteral("SELECT Designationno, Designation FROM Designation"));
        while (rg.next())
            designations[rg.integer(0)] = rg.text(1);
    }
    std::map<qint64, size_t> rowOfRecord, rowOfEmployee;
    for (const auto &[empno, rec] : records) {
        const auto n = names.find(empno);
        if (n == names.end())
            continue;
        SalaryRow row;
        row.empno = empno;
        row.name = n->second;
        row.department = departments.count(rec.department) ? departments[rec.department] : QString();
        row.designation = designations.count(rec.designation) ? designations[rec.designation] : QString();
        row.statusNo = rec.sno;
        row.recordDate = rec.fromDate;
        row.wdays = wdays;
        row.cells.resize(nHeads);
        sheet.rows.push_back(std::move(row));
    }
    // Rows with the latest effective date come first, those of one date by employee number.
    std::stable_sort(sheet.rows.begin(), sheet.rows.end(), [](const SalaryRow &a, const SalaryRow &b) {
        if (a.recordDate != b.recordDate)
            return b.recordDate < a.recordDate;
        return a.empno < b.empno;
    });
    // These maps hold positions in the sorted rows, so they can only be filled after the sort.
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        rowOfRecord[sheet.rows[i].statusNo] = i;
        rowOfEmployee[sheet.rows[i].empno] = i;
    }
    // Day basis by record number, trimmed and in capitals so that " w" still matches "W". It
    // covers the records of all rows, so the lookup below finds its key.
    const std::map<qint64, QString> basis = [&] {
        std::map<qint64, QString> b;
        for (const auto &[empno, rec] : records)
            b[rec.sno] = rec.dcbasis.trimmed().toUpper();
        return b;
    }();

    // The lines of those records.
    auto lines = cnn.query(QStringLiteral("SELECT d.Sno, d.Pcode, d.Type, d.Amount, d.Dailycalculation FROM EmpStatusdetail d "
                                          "WHERE d.Sno IN (SELECT s.Sno FROM EmpStatus s WHERE s.Fromdate <= ?)"),
                           {month.from});
    while (lines.next()) {
        // The query also returns lines of superseded records and of employees who have left. Those
        // have no row and are dropped here.
        const auto r = rowOfRecord.find(lines.integer(0));
        if (r == rowOfRecord.end())
            continue;
        SalaryRow &row = sheet.rows[r->second];
        const QString type = lines.text(2).trimmed().toUpper();
        const int h = sheet.headIndex(lines.integer(1), type);
        if (h < 0)
            continue;
        SalaryCell &c = row.cells[size_t(h)];
        c.present = true;
        c.type = type;
        // The full amount is kept beside the payable one because the cut for absence is worked out
        // from it each time.
        c.amount = c.full = lines.money(3);
        c.perDay = Money();
        if (lines.boolean(4)) {
            // Basis "W" divides by the working days, anything else by all days of the month. In a
            // month of 30 days with 26 working, a daily line of 3000.00 gives 100.00 a day on
            // total days (3000.00 * 100 / 3000). Absence counts against working days only, so an
            // absence of all 26 still leaves 400.00 on that basis, but nothing on "W".
            const qint64 divisor = basis.at(row.statusNo) == QLatin1String("W") ? row.wdays : tdays;
            // A month of no days pays nothing per day.
            c.perDay = divisor > 0 ? c.full.mulDiv(100, divisor) : Money();
        }
    }

    // The month's loan instalments, added to their heads as deductions.
    sheet.loanInstalments = monthInstalments(cnn, month);
    for (const auto &[key, instalments] : sheet.loanInstalments) {
        const auto r = rowOfEmployee.find(key.first);
        if (r == rowOfEmployee.end())
            continue;
        const int h = sheet.headIndex(key.second, QStringLiteral("D"));
        if (h < 0)
            continue;
        SalaryCell &c = sheet.rows[r->second].cells[size_t(h)];
        c.present = true;
        c.type = QStringLiteral("D");
        // Added to what the service record put there: a deduction of 200 and an instalment of 500
        // give 700. Both amounts are raised so that they stay equal until days are applied.
        c.amount += instalments;
        c.full += instalments;
        // Without a per-day amount RecomputeSalaryRow leaves the cell alone, so a loan instalment
        // is not cut for absence.
        c.perDay = Money();
    }

    // The credited days of the month's attendance sheet (the latest where there are
    // several).
    std::map<qint64, qint64> credited;
    auto cr = cnn.query(QStringLiteral("SELECT d.Empno, d.Crdays FROM EmpMonthlyAttendancedetail d "
                                       "JOIN EmpMonthlyAttendance m ON m.Sno = d.Sno WHERE m.Workmonth = ? ORDER BY m.Sno"),
                        {month.number});
    // Sheets come in rising number and each overwrites the one before, which is what leaves the
    // latest.
    while (cr.next())
        credited[cr.integer(0)] = daysFromDouble(cr.number(1));

    // An employee with no credited days, or zero, keeps the full amounts and an empty day count.
    // Recomputing such a row would treat the whole month as absence.
    for (SalaryRow &row : sheet.rows) {
        const auto c = credited.find(row.empno);
        if (c != credited.end() && c->second > 0) {
            row.crdays = c->second;
            RecomputeSalaryRow(row);
        } else {
            row.net = netOf(row);
        }
    }
    return sheet;
}

// ---- saving ---------------------------------------------------------------------------

std::optional<SalaryRefusal> checkSalarySheet(db::Connection &cnn, const SalarySheetEntry &e)
{
    // The checks stop at the first failure and name the field to return to. The order is number,
    // date, month, the way the entry is laid out.
    const QString number = e.number.trimmed();
    if (number.isEmpty())
        return SalaryRefusal{QStringLiteral("Please Enter Serial No. ???"), SalaryField::Number};
    if (!wholeNumber(number)) {
        bool ok = false;
        // Text that is no number also converts to 0, so ok tells "0" from "abc" and each gets its
        // own message.
        if (number.toLongLong(&ok) == 0 && ok)
            return SalaryRefusal{QStringLiteral("Serial No. Cannot Be Zero ???"), SalaryField::Number};
        return SalaryRefusal{QStringLiteral("Please Enter A Valid Serial No. ???"), SalaryField::Number};
    }
    if (Date::isBlankMask(e.date))
        return SalaryRefusal{QStringLiteral("Please Enter Serial Date ???"), SalaryField::Date};
    // An empty text means the date is accepted.
    const QString yearRefusal = common::finYearRefusal(e.date, cnn);
    if (!yearRefusal.isEmpty())
        return SalaryRefusal{yearRefusal, SalaryField::Date};
    if (e.workMonthName.trimmed().isEmpty())
        return SalaryRefusal{QStringLiteral("Please Enter Work_Month ???"), SalaryField::WorkMonth};
    // The month must exist in its table, not just be filled in. SaveSalarySheet reads it again
    // without testing and relies on this check.
    const auto month = wholeNumber(e.workMonthNo);
    if (!month || !ReadSalaryMonth(cnn, *month))
        return SalaryRefusal{QStringLiteral("Work_Month %1 Not Found ???").arg(e.workMonthName.trimmed()),
                             SalaryField::WorkMonth};
    return std::nullopt;
}

namespace {

// One head's pay for one employee, without a sign for its type. Save and re-post both fill these,
// and writeLedgerLines turns the type into a side.
struct PayLine {
    qint64 empno = 0;
    qint64 pcode = 0;
    QString type;
    Money amount;
};

// The sheet's ledger lines: a head line per employee and head with a pay (an earning
// debited, anything else credited; a negative pay on the other side) and a net line
// per employee on the employee's account (credited; a negative net debited).
void writeLedgerLines(db::Connection &cnn, const QString &reference, const Date &date, const QString &remarks,
                      const std::vector<PayLine> &pays, const std::vector<std::pair<qint64, Money>> &nets,
                      const std::map<qint64, qint64> &accounts)
{
    std::vector<accounts::Posting> lines;
    // Takes a signed debit: a negative one is written as a positive credit, so no line carries a
    // negative figure. An earning of 10000 and a deduction of 500 give a debit of 10000 and
    // credits of 500 and 9500, the last on the employee's account, and the two sides agree.
    auto line = [&](qint64 account, Money debit) {
        lines.push_back({.account = account,
                         .reference = reference,
                         .date = date,
                         .debit = debit.isNegative() ? Money() : debit,
                         .credit = debit.isNegative() ? -debit : Money(),
                         .remarks = remarks,
                         .kind = accounts::PostingKind::Own});
    };
    for (const PayLine &p : pays) {
        // A head with zero pay gets no line. The net line below has no such test.
        if (p.amount.isZero())
            continue;
        line(p.pcode, p.type == QLatin1String("E") ? p.amount : -p.amount);
    }
    // The lookup throws for an employee without an account, so both callers test for one before
    // they come here.
    for (const auto &[empno, net] : nets)
        line(accounts.at(empno), -net);
    accounts::add(cnn, lines);
}

} // namespace

// Refusals return before the commit. The entry must carry its sheet, since checkSalarySheet does
// not look at it and the code below uses it directly. Only marked rows are stored and posted.
SalarySaveOutcome SaveSalarySheet(db::Connection &cnn, const SalarySheetEntry &e)
{
    SalarySaveOutcome out;
    auto refuse = [&](const QString &message, SalaryField focus) {
        out.status = SalarySaveOutcome::Refused;
        out.refusal = SalaryRefusal{message, focus};
        return out;
    };
    try {
        db::Transaction tx(cnn);
        // Taken before the checks so that what they read holds until the save is done. Otherwise
        // two desktops could each find an employee unpaid for the month and both pay him.
        takeSalarySheetsTurn(cnn);
        if (auto refusal = checkSalarySheet(cnn, e)) {
            out.status = SalarySaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        // Unwrapped without a test because checkSalarySheet has just accepted the same texts.
        const qint64 number = *wholeNumber(e.number);
        const qint64 monthNo = *wholeNumber(e.workMonthNo);
        const SalaryMonth month = *ReadSalaryMonth(cnn, monthNo);
        // A stored sheet is taken before anything of it is read: a second desktop correcting or
        // deleting it waits here, and one deleted meanwhile is refused, never written again.
        // A correction takes only the sheet its screen loaded.
        const db::Taken taken = e.isNew ? db::Taken::Gone : records::takeShownDocument(cnn, "EmpWork", number, e.stamp);
        if (taken == db::Taken::Changed)
            return refuse(records::changedMeanwhile(QStringLiteral("Emp-Work No. %1").arg(number)), SalaryField::Number);
        // A new sheet has no stamp to compare, so its number is counted in the table; a correction
        // exists only if the stored sheet was taken as shown.
        const bool exists = e.isNew ? cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpWork WHERE Sno = ?"), {number}).toLongLong() > 0
                                    : taken == db::Taken::AsShown;
        if (exists && e.isNew)
            return refuse(QStringLiteral("Emp-Work No. %1 Already Saved ???").arg(number), SalaryField::Number);
        if (!exists && !e.isNew)
            return refuse(QStringLiteral("Emp-Work No. %1 Has Been Deleted ???").arg(number), SalaryField::Number);

        const SalarySheetModel &sheet = *e.sheet;
        // Points into the entry's own rows, so nothing may add or remove rows while the save runs.
        std::vector<const SalaryRow *> marked;
        for (const SalaryRow &r : sheet.rows)
            if (r.marked)
                marked.push_back(&r);

        // Each marked employee and the service record his row was built from are taken: one
        // deleted on another desktop since the sheet was filled is refused, and its deletion
        // waits for this save and then finds the sheet.
        {
            std::vector<qint64> empnos, records;
            for (const SalaryRow *r : marked) {
                empnos.push_back(r->empno);
                records.push_back(r->statusNo);
            }
            const std::set<qint64> goneEmployees =
                common::takeMasterCodesForUse(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno"), empnos);
            const std::set<qint64> goneRecords =
                common::takeMasterCodesForUse(cnn, QStringLiteral("EmpStatus"), QStringLiteral("Sno"), records);
            for (const SalaryRow *r : marked) {
                if (goneEmployees.count(r->empno))
                    return refuse(common::masterGoneMessage(QStringLiteral("Employee"), r->name), SalaryField::Grid);
                if (goneRecords.count(r->statusNo))
                    return refuse(common::masterGoneMessage(QStringLiteral("Service Record of"), r->name),
                                  SalaryField::Grid);
            }
        }
        // Every marked employee needs a ledger account and is paid once a month.
        std::map<qint64, qint64> accounts;
        std::map<qint64, qint64> paidOn;
        {
            // An employee whose ledger code has no Party row drops out of the join and is refused
            // below.
            auto rs = cnn.query(QStringLiteral("SELECT e.Empno, p.Pcode FROM Empmaster e JOIN Party p ON p.Pcode = e.Pcode"));
            while (rs.next())
                accounts[rs.integer(0)] = rs.integer(1);
            // The sheet being saved is left out, or a correction would collide with its own stored
            // rows.
            auto rp = cnn.query(QStringLiteral("SELECT DISTINCT d.Empno, w.Sno FROM EmpWorkdetail d JOIN EmpWork w ON w.Sno = d.Sno "
                                               "WHERE w.Workmonth = ? AND w.Sno <> ? ORDER BY w.Sno"),
                                {monthNo, number});
            // The first entry for an employee stays, so the refusal names the lowest sheet number
            // that paid him.
            while (rp.next())
                paidOn.emplace(rp.integer(0), rp.integer(1));
        }
        // What the fill deducted for loans is deducted only while the loans hold it: a loan
        // deleted or cut on another desktop since the sheet was filled (the loans' changes
        // take the sheets' turn too) is refused, never deducted.
        if (!sheet.loanInstalments.empty()) {
            const auto now = monthInstalments(cnn, month);
            for (const SalaryRow *r : marked)
                for (const auto &[key, amount] : sheet.loanInstalments) {
                    if (key.first != r->empno)
                        continue;
                    const auto held = now.find(key);
                    // Only a smaller instalment refuses. If the fill took 800, a present 800 or
                    // 900 passes and 500 does not; the sheet then still deducts the 800 it was
                    // filled with.
                    if (held == now.end() || held->second < amount)
                        return refuse(QStringLiteral("Loan/Advance Of %1 was changed or deleted on another desktop "
                                                     "meanwhile: fill the sheet again ???")
                                          .arg(r->name.trimmed()),
                                      SalaryField::Grid);
                }
        }
        for (const SalaryRow *r : marked) {
            if (!accounts.count(r->empno))
                return refuse(QStringLiteral("%1 Has No Ledger Account ???").arg(r->name.trimmed()), SalaryField::Grid);
            const auto p = paidOn.find(r->empno);
            if (p != paidOn.end())
                return refuse(QStringLiteral("%1 Already Paid For %2 On Sheet No. %3 ???")
                                  .arg(r->name.trimmed(), month.name.trimmed())
                                  .arg(p->second),
                              SalaryField::Grid);
        }

        // A correction replaces its rows and ledger lines as a whole, so an employee no longer
        // marked leaves nothing behind.
        cnn.exec(QStringLiteral("DELETE FROM EmpWorkdetail WHERE Sno = ?"), {number});
        const QString reference = salaryReference(number);
        accounts::removeReference(cnn, reference);

        std::vector<PayLine> pays;
        std::vector<std::pair<qint64, Money>> nets;
        Money total;
        {
            db::Batch rows(cnn, QStringLiteral("INSERT INTO EmpWorkdetail (Sno, Empno, Statusno, Wdays, Crdays, Pcode, Amount, "
                                               "Type, Amtperday, NetAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const SalaryRow *r : marked) {
                // A row is written for each head, even one the employee does not draw, whose type
                // is then blank. Readers of the table tell by that blank that there was no pay.
                for (size_t h = 0; h < sheet.heads.size(); ++h) {
                    const SalaryCell &c = r->cells[h];
                    // Days go back from hundredths to days. The NetAmount column takes the cell's
                    // full amount, not the employee's net, and ShowSalarySheet reads it back as
                    // such.
                    rows.add({number, r->empno, r->statusNo, double(r->wdays) / 100.0,
                              double(r->crdays.value_or(0)) / 100.0, sheet.heads[h].pcode, c.amount,
                              c.present ? c.type : QString(), c.perDay, c.full});
                    if (c.present)
                        pays.push_back({r->empno, sheet.heads[h].pcode, c.type, c.amount});
                }
                // The net is taken as the row holds it, so it must agree with the row's cells or
                // the ledger lines will not balance.
                nets.emplace_back(r->empno, r->net);
                total += r->net;
            }
            rows.finish();
        }
        const Date date = Date::parse(e.date);
        writeLedgerLines(cnn, reference, date, QStringLiteral("SALARY OF ") + month.name.trimmed(), pays, nets, accounts);

        // The header comes after the rows because its total is summed while they are written.
        if (exists)
            cnn.exec(QStringLiteral("UPDATE EmpWork SET Sdate = ?, Workmonth = ?, Nitem = ?, Total = ? WHERE Sno = ?"),
                     {date, monthNo, qint64(marked.size()), total, number});
        else
            cnn.exec(QStringLiteral("INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (?, ?, ?, ?, ?)"),
                     {number, date, monthNo, qint64(marked.size()), total});
        // Stamped after the insert, since a new sheet has no row to carry a stamp before that. The
        // screen needs this value for its next correction.
        const qint64 stamp = records::stampDocument(cnn, "EmpWork", number);
        common::WriteUserLog(cnn, QString::fromLatin1(kSalarySheetAuditType), QString::number(number),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        dropSalarySheetsTurn(cnn);
        tx.commit();
        out.status = SalarySaveOutcome::Saved;
        out.stamp = stamp;
    } catch (const std::exception &err) {
        // Failures of the database and other standard exceptions end here as text; a database
        // error brings its own message.
        out.status = SalarySaveOutcome::Failed;
        const auto *dbErr = dynamic_cast<const db::Error *>(&err);
        out.error = dbErr ? dbErr->message() : QString::fromUtf8(err.what());
    }
    return out;
}

// ---- stored sheets ------------------------------------------------------------------------

StoredSalarySheet ShowSalarySheet(db::Connection &cnn, qint64 number)
{
    StoredSalarySheet out;
    // The sheet and its rows of one moment.
    db::DocumentMoment moment(cnn);
    {
        // The left join keeps a sheet whose month is gone, with an empty month name. A row without
        // a stamp reads as 0.
        auto rs = cnn.query(QStringLiteral("SELECT w.Sdate, w.Workmonth, m.Workmonth, w.Nitem, w.Total, "
                                           "COALESCE(w.Changestamp, 0) FROM EmpWork w "
                                           "LEFT JOIN Workmonth m ON m.Workmonthno = w.Workmonth WHERE w.Sno = ?"),
                            {number});
        if (rs.next()) {
            out.exists = true;
            masters::readFields(rs, out.date, out.workMonth, out.workMonthName, out.nitem, out.total, out.stamp);
        }
    }
    moment.step();
    // Today's heads and any stored head that no record or loan names now.
    SalarySheetModel &sheet = out.sheet;
    sheet.heads = SalaryHeads(cnn);
    // Lines are held back until all are read, because a later line may still add a head and the
    // cells can only be sized once the heads are complete. Record number and days stay 0 here; the
    // row already has them.
    struct Stored {
        qint64 empno, statusNo, pcode;
        double wdays, crdays;
        QString type;
        Money amount, perDay, full;
    };
    std::vector<Stored> stored;
    std::map<qint64, size_t> rowOf;
    auto rs = cnn.query(QStringLiteral(
                            "SELECT d.Empno, e.Empname, dp.Department, dg.Designation, d.Statusno, d.Wdays, d.Crdays, d.Pcode, "
                            "d.Type, d.Amount, d.Amtperday, d.NetAmount, p.Sname FROM EmpWorkdetail d "
                            "LEFT JOIN Empmaster e ON e.Empno = d.Empno LEFT JOIN EmpStatus s ON s.Sno = d.Statusno "
                            "LEFT JOIN Department dp ON dp.Departmentno = s.Department "
                            "LEFT JOIN Designation dg ON dg.Designationno = s.Designation "
                            "LEFT JOIN Party p ON p.Pcode = d.Pcode WHERE d.Sno = ? ORDER BY d.Empno"),
                        {number});
    while (rs.next()) {
        const qint64 empno = rs.integer(0);
        // The first line of an employee makes his row, and his later lines only add pay.
        if (!rowOf.count(empno)) {
            SalaryRow row;
            masters::readFields(rs, row.empno, row.name, row.department, row.designation, row.statusNo);
            row.wdays = daysFromDouble(rs.number(5));
            const qint64 cr = daysFromDouble(rs.number(6));
            // The save writes an empty day count as 0, so 0 is read back as not entered.
            if (cr != 0)
                row.crdays = cr;
            row.marked = true;
            rowOf[empno] = sheet.rows.size();
            sheet.rows.push_back(row);
        }
        const QString type = rs.text(8).trimmed().toUpper();
        const qint64 pcode = rs.integer(7);
        // A head paid on the sheet that no record or loan names today gets its group.
        if (!type.isEmpty() && sheet.headIndex(pcode, type) < 0) {
            const QString name = rs.text(12).trimmed();
            sheet.heads.push_back({pcode, name.isEmpty() ? QString::number(pcode) : name, type});
        }
        stored.push_back({empno, 0, pcode, 0, 0, type, rs.money(9), rs.money(10), rs.money(11)});
    }
    for (SalaryRow &row : sheet.rows)
        row.cells.resize(sheet.heads.size());
    for (const Stored &s : stored) {
        if (s.type.isEmpty())
            continue; // a head the employee did not draw
        const int h = sheet.headIndex(s.pcode, s.type);
        if (h < 0)
            continue;
        SalaryCell &c = sheet.rows[rowOf[s.empno]].cells[size_t(h)];
        c.present = true;
        c.type = s.type;
        c.amount = s.amount;
        c.perDay = s.perDay;
        c.full = s.full;
    }
    // The table has no column for an employee's net, so it is summed from the cells. The days are
    // not applied again, and the amounts stay as stored.
    for (SalaryRow &row : sheet.rows)
        row.net = netOf(row);
    return out;
}

// Call it inside the transaction and before reading what the turn is meant to hold still.
// SaveSalarySheet gives it back just before its commit.
void takeSalarySheetsTurn(db::Connection &cnn)
{
    common::TakeSaveLock(cnn, QString::fromLatin1(kSheetsLock), QStringLiteral("EmpWork"), QStringLiteral("Sno"));
}

void dropSalarySheetsTurn(db::Connection &cnn)
{
    common::DropSaveLock(cnn, QString::fromLatin1(kSheetsLock));
}

SalaryDeleteOutcome DeleteSalarySheet(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    // The steps return false to give up, with status and error set, and true once the deletion is
    // complete.
    const auto steps = [&](SalaryDeleteOutcome &out) {
        // The stored sheet first, then its lines: a second desktop deleting or correcting it
        // waits here, then finds what this deletion left. A screen's deletion takes only
        // the sheet it loaded.
        const db::Taken taken = records::takeShownDocument(cnn, "EmpWork", number, shownStamp);
        if (taken == db::Taken::Changed) {
            out.status = SalaryDeleteOutcome::Changed;
            out.error = records::changedMeanwhile(QStringLiteral("Emp-Work No. %1").arg(number));
            return false;
        }
        const bool exists = taken == db::Taken::AsShown;
        if (exists) {
            // The copy must come before the deletes, while the header and its rows are still there
            // to be copied.
            common::SaveToRecycleBin(cnn, common::RecycleCopy{QString::fromLatin1(kSalarySheetBinLocation),
                                                              QString::number(number), QStringLiteral("Sno"), 1,
                                                              QStringLiteral("EmpWork"),
                                                              {common::RecycleDetailTable{QStringLiteral("EmpWorkdetail"),
                                                                                          QStringLiteral("Sno"), 1, {}}}});
        }
        // Runs even without a header, as does the removal of ledger lines, so anything left under
        // the number is cleared. The outcome is still NotFound, with no bin copy and no audit row.
        cnn.exec(QStringLiteral("DELETE FROM EmpWorkdetail WHERE Sno = ?"), {number});
        if (exists) {
            cnn.exec(QStringLiteral("DELETE FROM EmpWork WHERE Sno = ?"), {number});
        }
        accounts::removeReference(cnn, salaryReference(number));
        if (exists)
            common::WriteUserLog(cnn, QString::fromLatin1(kSalarySheetAuditType), QString::number(number),
                                 common::UserLogAction::Deleted);
        out.status = exists ? SalaryDeleteOutcome::Deleted : SalaryDeleteOutcome::NotFound;
        return true;
    };
    return masters::deleteInTransaction<SalaryDeleteOutcome>(cnn, steps, &SalaryDeleteOutcome::error);
}

// A sheet without a date, or whose month no longer exists, is left out of the list, although
// ShowSalarySheet can still open it by number.
std::vector<QStringList> ListSalarySheets(db::Connection &cnn)
{
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT w.Sno, w.Sdate, m.Workmonth, w.Nitem, w.Total FROM EmpWork w "
                                 "JOIN Workmonth m ON m.Workmonthno = w.Workmonth WHERE w.Sdate IS NOT NULL "
                                 "ORDER BY w.Sno")),
        [](const db::Recordset &rs) {
            return QStringList{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.money(4).toString()};
        });
}

// Rebuilds a sheet's ledger lines from its stored rows, replacing what is there, so it can be run
// again without doubling them. If the sheet has no header, its lines are removed and none are
// written.
void PostStoredSalarySheet(db::Connection &cnn, qint64 number)
{
    const QString reference = salaryReference(number);
    accounts::removeReference(cnn, reference);
    Date date;
    QString monthName;
    {
        auto rs = cnn.query(QStringLiteral("SELECT w.Sdate, m.Workmonth FROM EmpWork w LEFT JOIN Workmonth m "
                                           "ON m.Workmonthno = w.Workmonth WHERE w.Sno = ?"),
                            {number});
        if (!rs.next())
            return;
        date = rs.date(0);
        monthName = rs.text(1).trimmed();
    }
    std::vector<PayLine> pays;
    std::map<qint64, Money> netOfEmployee;
    std::vector<qint64> order;
    auto rs = cnn.query(QStringLiteral("SELECT Empno, Pcode, Type, Amount FROM EmpWorkdetail WHERE Sno = ? ORDER BY Empno"),
                        {number});
    while (rs.next()) {
        const qint64 empno = rs.integer(0);
        // Must come before the map is indexed below, because indexing creates the entry and the
        // employee would then be missing from the order.
        if (!netOfEmployee.count(empno))
            order.push_back(empno);
        const QString type = rs.text(2).trimmed().toUpper();
        const Money amount = rs.money(3);
        Money &net = netOfEmployee[empno];
        if (type == QLatin1String("E"))
            net += amount;
        else if (type == QLatin1String("D"))
            net -= amount;
        // Rows with a blank type are heads not drawn and post nothing, but their employee still
        // counts for a net line.
        if (!type.isEmpty())
            pays.push_back({empno, rs.integer(1), type, amount});
    }
    std::map<qint64, qint64> accounts;
    auto ra = cnn.query(QStringLiteral("SELECT e.Empno, p.Pcode FROM Empmaster e JOIN Party p ON p.Pcode = e.Pcode"));
    while (ra.next())
        accounts[ra.integer(0)] = ra.integer(1);
    std::vector<std::pair<qint64, Money>> nets;
    for (qint64 empno : order) {
        // The old ledger lines are already removed at this point, so the caller needs a
        // transaction that undoes this when the exception passes through.
        if (!accounts.count(empno))
            throw db::Error(QStringLiteral("Employee %1 has no ledger account.").arg(empno));
        nets.emplace_back(empno, netOfEmployee[empno]);
    }
    writeLedgerLines(cnn, reference, date, QStringLiteral("SALARY OF ") + monthName, pays, nets, accounts);
}

// Nine statements joined by "::". Their order must match the list in salarySheetQueryParams.
QString salarySheetQueryList()
{
    return QStringLiteral("Select * From EmpWork Where Sno = ?::Select * From EmpWorkdetail Where Sno = ? Order By Empno, "
                          "Type Desc, Pcode::Select * From Workmonth::Select * From Party::Select * From Empmaster::"
                          "Select * From EmpStatus::Select * From MFBHF::Select * From Department::Select * From Designation");
}

std::vector<db::Params> salarySheetQueryParams(qint64 number)
{
    // One set per statement, by position: the first two take the sheet number and the other seven
    // have no placeholder.
    return {{number}, {number}, {}, {}, {}, {}, {}, {}, {}};
}

void registerSalaryData()
{
    // Each entry gives a master table and its key, the table and column that use the key, and the
    // name of that use.
    records::addReferences({
        {"Party", "Pcode", "EmpWorkdetail", "Pcode", "Salary Preperation"},
        {"Empmaster", "Empno", "EmpWorkdetail", "Empno", "Salary Preperation"},
        {"Party", "Pcode", "EmpLoan", "Pcode", "Emp. Loan/Advances"},
        {"Empmaster", "Empno", "EmpLoan", "Empno", "Emp. Loan/Advances"},
    });
    // The bin copy holds the header and detail rows but no ledger lines, so a restored sheet has
    // to be posted again from its rows.
    common::addRestoreStep(QStringLiteral("EmpWork"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        PostStoredSalarySheet(cnn, entry.recordNo.trimmed().toLongLong());
    });

    records::registerNumberedForm(kSalarySheetFormNo, kSalarySheetReportCode, "SALARYSHEET");
}

} // namespace raridi::staff
