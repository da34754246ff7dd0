/*
 * Keeps staff loans from typed entry to ledger. The schedule methods work in memory, giving each
 * instalment its interest and its share of the total; the check functions turn typed text into a
 * refusal that names a message and the box to focus, or into nothing when the entry passes. Saving
 * and deleting each run in a transaction, take the stored loan before reading it, and look at the
 * saved salary sheets so that what those deducted stays as it was. The ledger lines hang on the
 * loan's reference text, which saving, deleting and restoring share.
 */
#include "staff/ModEmpLoan.h"

#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include <algorithm>
#include <cmath>
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"
#include "staff/ModEmpWork.h"
#include "staff/StaffRecords.h"

namespace raridi::staff {

namespace {

// What the user log calls the document.
constexpr const char *kLoanAuditType = "Emp Loan/Adv";

// Loan saves take turns under this key. Taking and dropping the lock must use the same text, or
// the drop would miss the lock that was taken.
const char *const kLoansLock = "EmpLoan*SAVES";

using records::wholeNumber;

} // namespace

// Loan 12 gives "ELOAN12". Posting and removing both build the text here, so a changed prefix
// would leave ledger lines already stored under the old one unfound by a later save or deletion.
QString loanReference(qint64 number)
{
    return QStringLiteral("ELOAN") + QString::number(number);
}

// An empty Date gives an empty text, so a missing month shows as nothing instead of a cut-off date
// string.
QString monthText(const Date &month)
{
    if (month.isNull())
        return QString();
    return month.toString().mid(3); // dd/mm/yyyy -> mm/yyyy
}

// Splits on the slash and needs exactly two parts, both numeric. The result is the first day of
// the month, and that fixed day is what lets months be compared with a plain ==, as
// checkInstalment and deductedChangeRefusal do.
Date parseMonth(const QString &text)
{
    const QString t = text.trimmed();
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return Date();
    bool okM = false, okY = false;
    const int m = parts[0].trimmed().toInt(&okM);
    const int y = parts[1].trimmed().toInt(&okY);
    // The year must be typed with four characters: "4/2024" passes, "04/24" does not, so a short
    // year is not taken for a year of the first century. The range of the month is left to the
    // Date constructor.
    if (!okM || !okY || parts[1].trimmed().size() != 4)
        return Date();
    return Date(y, m, 1);
}

// Sums the amounts to be deducted, which include the interest shares while the spread is on, and
// not the principals. It is worked out afresh on each call, so roomLeft and balanced follow a
// change of the rows at once.
Money LoanSchedule::instalmentTotal() const
{
    Money t;
    for (const LoanInstalment &r : rows)
        t += r.amount;
    return t;
}

// The new row is built first and pushed afterwards, because its interest depends on what the rows
// before it cover. The interest then joins the total, and only after that is the spread applied,
// since the shares are cut from the new total.
void LoanSchedule::add(qint64 number, const Date &month, Money amount, const QString &narration)
{
    LoanInstalment r;
    r.number = number;
    r.month = month;
    r.amount = r.principal = amount;
    r.narration = narration;
    const Money covered = instalmentTotal();
    // Interest runs on the uncovered part. Unspread, a loan of 1000.00 at rate 200 (2.00 per cent)
    // with a first instalment of 400.00 bears 20.00; a second of 620.00 bears 600.00 x 200 / 10000
    // = 12.00. The rows then cover 1020.00 of 1032.00, and a third of 12.00 bears nothing, since
    // the loan itself is covered. Without the test on covered, that third row would get negative
    // interest.
    if (rate > 0 && covered < loanAmount)
        r.interest = (loanAmount - covered).mulDiv(rate, 10000);
    rows.push_back(r);
    interestTotal += r.interest;
    if (spread)
        applySpread();
}

// The index must be that of an existing row; it is not tested here. The returned row still has its
// share in amount, while principal holds the figure as entered. The remaining rows keep the shares
// they had until applySpread runs again, either by a call or through the next add.
LoanInstalment LoanSchedule::takeBack(int index)
{
    LoanInstalment r = rows[size_t(index)];
    rows.erase(rows.begin() + index);
    interestTotal -= r.interest;
    return r;
}

// Amounts are rebuilt from the principals each time and not from the previous amounts, so repeated
// calls do not pile up shares. With the spread off the share is zero, and the same loop brings
// each amount back to its principal.
void LoanSchedule::applySpread()
{
    const qint64 n = qint64(rows.size());
    // An empty schedule leaves here, before the division by the row count and the use of the last
    // row.
    if (n == 0)
        return;
    const Money share = spread ? interestTotal.mulDiv(1, n) : Money();
    for (LoanInstalment &r : rows)
        r.amount = r.principal + share;
    // The remainder of the division goes on the last instalment.
    if (spread)
        rows.back().amount += interestTotal - share * n;
}

// Checks run in the order number, month, amount and stop at the first refusal, whose field tells
// which box is at fault. The schedule is only read; adding the row afterwards is up to the caller.
std::optional<InstalmentRefusal> checkInstalment(const LoanSchedule &s, const QString &number, const QString &month,
                                                 const QString &amount)
{
    using F = InstalmentRefusal;
    if (number.trimmed().isEmpty())
        return F{QStringLiteral("Please Enter Installment No. ???"), F::Number, {}};
    const auto no = wholeNumber(number);
    if (!no)
        return F{QStringLiteral("Installment No. Cannot Be Zero ???"), F::Number, {}};
    for (const LoanInstalment &r : s.rows)
        if (r.number == *no)
            return F{QStringLiteral("Duplicate Installment No. Not Allowed ???"), F::Number, {}, true};
    QString m = month;
    // Taking out the slash leaves only blanks when nothing was typed into the month, so an
    // untouched box gets the "Please Enter" message and not the one for an invalid month. The
    // removal works on a copy, as the full text is still parsed below.
    if (m.remove(QLatin1Char('/')).trimmed().isEmpty())
        return F{QStringLiteral("Please Enter Installment Month ???"), F::Month, {}};
    const Date d = parseMonth(month);
    if (d.isNull())
        return F{QStringLiteral("Please Enter A Valid Installment Month ???"), F::Month, {}};
    // Both dates are the first of their month, so equality means the same month and year.
    for (const LoanInstalment &r : s.rows)
        if (r.month == d)
            return F{QStringLiteral("Duplicate Installment Month Not Allowed ???"), F::Month, {}, true};
    if (amount.trimmed().isEmpty())
        return F{QStringLiteral("Please Enter Installment Amount ???"), F::Amount, {}};
    QString why;
    const auto a = common::readAmount(amount, &why);
    if (!a)
        return F{common::boxRefusal(QStringLiteral("Installment Amount"), why), F::Amount, {}};
    if (*a <= Money())
        return F{QStringLiteral("Installment Amount Cannot Be Zero ???"), F::Amount, {}};
    // The room includes the interest gathered so far. An unspread loan of 1000.00 with one row of
    // 400.00 bearing 20.00 has 1020.00 - 400.00 = 620.00 left. That figure goes into the message
    // and also into limit, which the caller can put into the amount box.
    if (*a > s.roomLeft())
        return F{QStringLiteral("Installment Amount Cannot Be More Than %1 ???").arg(s.roomLeft().toString()), F::Amount,
                 s.roomLeft()};
    return std::nullopt;
}

// Works on the typed text alone and needs no connection. The date is tested only for being blank
// here; whether it lies in the financial year is decided in checkLoan. Zero and negative amounts
// are told apart so that each gets its own message.
std::optional<LoanRefusal> checkLoanHeader(const LoanEntry &e)
{
    const QString number = e.number.trimmed();
    if (number.isEmpty())
        return LoanRefusal{QStringLiteral("Please Enter Serial No. ???"), LoanField::Number};
    if (!wholeNumber(number))
        return LoanRefusal{QStringLiteral("Serial No. Cannot Be Zero ???"), LoanField::Number};
    if (Date::isBlankMask(e.date))
        return LoanRefusal{QStringLiteral("Please Enter Serial Date ???"), LoanField::Date};
    if (e.employeeName.trimmed().isEmpty())
        return LoanRefusal{QStringLiteral("Please Enter Employee Name ???"), LoanField::Employee};
    if (e.headName.trimmed().isEmpty())
        return LoanRefusal{QStringLiteral("Please Enter Loan/Adv Type ???"), LoanField::Head};
    if (e.amount.trimmed().isEmpty())
        return LoanRefusal{QStringLiteral("Please Enter Loan Amount ???"), LoanField::Amount};
    QString why;
    const auto a = common::readAmount(e.amount, &why);
    if (!a)
        return LoanRefusal{common::boxRefusal(QStringLiteral("Loan Amount"), why), LoanField::Amount};
    if (a->isZero())
        return LoanRefusal{QStringLiteral("Loan Amount Cannot Be Zero ???"), LoanField::Amount};
    if (a->isNegative())
        return LoanRefusal{QStringLiteral("Loan Amount Must Be Above 0 ???"), LoanField::Amount};
    return std::nullopt;
}

// Runs the header checks first and goes to the database only once they pass. It serves inside and
// outside a transaction: within one, the employee and the head are also taken for use, while
// outside only their existence is looked up. The entry must carry a schedule, because the last
// check reads its rows.
std::optional<LoanRefusal> checkLoan(db::Connection &cnn, const LoanEntry &e)
{
    if (auto r = checkLoanHeader(e))
        return r;
    const QString yearRefusal = common::finYearRefusal(e.date, cnn);
    if (!yearRefusal.isEmpty())
        return LoanRefusal{yearRefusal, LoanField::Date};
    const QString rateText = e.rate.trimmed();
    // A blank rate is accepted, as a loan may bear no interest; only typed text has to be a
    // readable amount of zero or more.
    if (!rateText.isEmpty()) {
        QString why;
        const auto rate = common::readAmount(rateText, &why);
        if (!rate)
            return LoanRefusal{common::boxRefusal(QStringLiteral("Interest Rate"), why), LoanField::Rate};
        if (rate->isNegative())
            return LoanRefusal{QStringLiteral("Interest Rate Cannot Be Less Than 0 ???"), LoanField::Rate};
    }
    if (e.schedule && e.schedule->interestTotal.isNegative())
        return LoanRefusal{QStringLiteral("Interest Amount Cannot Be Less Than 0 ???"), LoanField::Rate};
    // Inside the save the employee and the head are taken as the masters the loan names:
    // one deleted on another desktop (since the screen listed it, or at this moment) is
    // refused by name.
    const auto emp = wholeNumber(e.employeeNo);
    if (emp && *emp > 0 && cnn.inTransaction()
        && !common::takeMasterForUse(cnn, QStringLiteral("Empmaster"), QStringLiteral("Empno"), *emp))
        return LoanRefusal{common::masterGoneMessage(QStringLiteral("Employee"), e.employeeName), LoanField::Employee};
    // Refuses a code that could not be read and one that no master row has. Outside a transaction
    // this count is the whole test of the employee.
    if (!emp || cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Empmaster WHERE Empno = ?"), {*emp}).toLongLong() == 0)
        return LoanRefusal{QStringLiteral("Please Enter Employee Name ???"), LoanField::Employee};
    const auto head = wholeNumber(e.headNo);
    if (head && *head > 0 && cnn.inTransaction()
        && !common::takeMasterForUse(cnn, QStringLiteral("Party"), QStringLiteral("Pcode"), *head))
        return LoanRefusal{common::masterGoneMessage(QStringLiteral("Loan/Adv Type"), e.headName), LoanField::Head};
    if (!head || !accounts::partyExists(cnn, *head))
        return LoanRefusal{QStringLiteral("Please Enter Loan/Adv Type ???"), LoanField::Head};
    // The empty case is tested by itself because a schedule with no rows, no loan amount and no
    // interest would balance at 0 = 0.
    if (e.schedule->rows.empty() || !e.schedule->balanced())
        return LoanRefusal{QStringLiteral("Installments Must Add Up To The Net Recovery Amount ???"), LoanField::Grid};
    return std::nullopt;
}

namespace {

// Writes two lines under one reference: a loan of 1000.00 debits the head with 1000.00 and credits
// cash with the same, so the pair balances. The existing lines of the reference are removed first,
// which lets a correction and a restore use the same routine as a new loan. It opens no
// transaction, so the caller's must cover it.
void postLoan(db::Connection &cnn, qint64 number, qint64 head, const Date &date, Money amount, const QString &name)
{
    const QString ref = loanReference(number);
    const QString remarks = QStringLiteral("PAID TO ") + name.trimmed();
    // A former head's line goes with the rest.
    accounts::removeReference(cnn, ref);
    const accounts::Posting paid{.account = head, .reference = ref, .date = date, .debit = amount, .credit = Money(),
                                 .remarks = remarks, .kind = accounts::PostingKind::Own};
    accounts::post(cnn, paid, accounts::LineMatch::Account);
    // The cash line starts as a copy of the head's line, so reference, date, remarks and kind
    // agree; only the account and the two sides are changed.
    accounts::Posting cash = paid;
    cash.account = accounts::kCashAccount;
    cash.debit = Money();
    cash.credit = amount;
    accounts::post(cnn, cash, accounts::LineMatch::Account);
}

// The instalments of a loan that saved salary sheets deducted: a sheet of the work month
// the instalment falls in that holds a deduction of the loan's head for its employee.
struct DeductedInstalment {
    qint64 number = 0;
    Date month;
    Money amount;
    // The lowest number among the matching sheets.
    qint64 sheet = 0;
};
// An instalment counts as deducted by month, employee and head, without comparing amounts: one
// dated 01/05/2024 matches a work month from 01/05 to 31/05 whose sheet has a "D" line for that
// employee and head. If sheets 7 and 9 both match, grouping leaves one row, with sheet 7. Two
// loans of an employee under the same head are not told apart, so one deduction holds the
// instalments of both in that month.
std::vector<DeductedInstalment> deductedInstalments(db::Connection &cnn, qint64 loan)
{
    return masters::readRows<DeductedInstalment>(
        cnn.query(QStringLiteral("SELECT d.Instno, d.Instmonth, d.InstAmount, MIN(w.Sno) FROM EmpLoanDetail d "
                                 "JOIN EmpLoan l ON l.Sno = d.Sno "
                                 "JOIN Workmonth m ON d.Instmonth >= m.Fromdate AND d.Instmonth <= m.Todate "
                                 "JOIN EmpWork w ON w.Workmonth = m.Workmonthno "
                                 "WHERE d.Sno = ? AND EXISTS (SELECT 1 FROM EmpWorkdetail x WHERE x.Sno = w.Sno AND "
                                 "x.Empno = l.Empno AND x.Pcode = l.Pcode AND upper(trim(x.Type)) = 'D') "
                                 "GROUP BY d.Instno, d.Instmonth, d.InstAmount ORDER BY d.Instno"),
                  {loan}),
        [](const db::Recordset &rs) {
            return DeductedInstalment{rs.integer(0), rs.date(1), rs.money(2), rs.integer(3)};
        });
}

// A change of a stored loan may not touch what a saved sheet deducted: the employee,
// the head, and each deducted instalment's number, month and amount stay.
std::optional<QString> deductedChangeRefusal(db::Connection &cnn, qint64 loan, const LoanEntry &e)
{
    const std::vector<DeductedInstalment> held = deductedInstalments(cnn, loan);
    if (held.empty())
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT Empno, Pcode FROM EmpLoan WHERE Sno = ?"), {loan});
    // If the employee or the head differs, no deducted instalment counts as kept, and the first
    // one held is named in the refusal.
    const bool sameParties = rs.next() && wholeNumber(e.employeeNo) == rs.integer(0) && wholeNumber(e.headNo) == rs.integer(1);
    for (const DeductedInstalment &d : held) {
        // The compared amount includes the interest share. With the spread on, adding a row
        // recalculates the shares, so a deducted instalment can fail this test although nobody
        // edited that row.
        const bool kept = sameParties && std::any_of(e.schedule->rows.begin(), e.schedule->rows.end(), [&](const LoanInstalment &r) {
                              return r.number == d.number && r.month == d.month && r.amount == d.amount;
                          });
        if (!kept)
            return QStringLiteral("Installment No. %1 (%2) Deducted In Salary Sheet No. %3, Modify Not Allowed ???")
                .arg(d.number)
                .arg(monthText(d.month))
                .arg(d.sheet);
    }
    return std::nullopt;
}

} // namespace

// The order is lock, checks, taking the stored loan, salary sheets, then writing. Each refusal
// comes before the first write to the loan, and an exception is turned into a Failed outcome
// carrying its text, so callers read the result from the status.
LoanSaveOutcome SaveEmployeeLoan(db::Connection &cnn, const LoanEntry &e)
{
    LoanSaveOutcome out;
    // Fills the outcome and hands back a copy of it, so that "return refuse(...)" ends the save
    // before the commit.
    auto refuse = [&](const QString &message, LoanField f) {
        out.status = LoanSaveOutcome::Refused;
        out.refusal = LoanRefusal{message, f};
        return out;
    };
    try {
        db::Transaction tx(cnn);
        common::TakeSaveLock(cnn, QString::fromLatin1(kLoansLock), QStringLiteral("EmpLoan"), QStringLiteral("Sno"));
        if (auto r = checkLoan(cnn, e))
            return refuse(r->message, r->focus);
        // Reading the optional directly relies on checkLoan having refused an unreadable number.
        // The same holds for the employee and head codes further down.
        const qint64 number = *wholeNumber(e.number);
        // A stored loan is taken before anything of it is read: a second desktop correcting or
        // deleting it waits here, and one deleted meanwhile is refused, never written again.
        // A correction takes only the loan its screen loaded.
        const db::Taken taken = e.isNew ? db::Taken::Gone : records::takeShownDocument(cnn, "EmpLoan", number, e.stamp);
        if (taken == db::Taken::Changed)
            return refuse(records::changedMeanwhile(QStringLiteral("Loan No. %1").arg(number)), LoanField::Number);
        // A new loan is looked up by number, while for a correction the result of the taking
        // decides. Once the two refusals below are passed, exists is true exactly for corrections.
        const bool exists = e.isNew ? cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM EmpLoan WHERE Sno = ?"), {number}).toLongLong() > 0
                                    : taken == db::Taken::AsShown;
        if (exists && e.isNew)
            return refuse(QStringLiteral("Loan No. %1 Already Saved ???").arg(number), LoanField::Number);
        if (!exists && !e.isNew)
            return refuse(QStringLiteral("Loan No. %1 Has Been Deleted ???").arg(number), LoanField::Number);
        if (exists) {
            // What the saved sheets deducted, read in their turn: a sheet saved at this
            // moment on another desktop is seen.
            takeSalarySheetsTurn(cnn);
            if (auto why = deductedChangeRefusal(cnn, number, e))
                return refuse(*why, LoanField::Grid);
        }
        const LoanSchedule &s = *e.schedule;
        // The instalments are replaced as a whole, so rows that were removed or renumbered on the
        // screen need no matching against the stored ones.
        cnn.exec(QStringLiteral("DELETE FROM EmpLoanDetail WHERE Sno = ?"), {number});
        {
            db::Batch rows(cnn, QStringLiteral("INSERT INTO EmpLoanDetail (Sno, Instno, Instmonth, InstAmount, Narration, "
                                               "Amount, Interest) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // InstAmount takes the amount with its share and the column Amount takes the
            // principal. ShowEmployeeLoan reads them back the same way; swapping the two would
            // deduct the wrong figure and spoil a later spread.
            for (const LoanInstalment &r : s.rows)
                rows.add({number, r.number, r.month, r.amount,
                          r.narration.trimmed().isEmpty() ? db::Param() : db::Param(r.narration.trimmed()), r.principal,
                          r.interest});
            rows.finish();
        }
        const Date date = Date::parse(e.date);
        const qint64 empno = *wholeNumber(e.employeeNo);
        const qint64 head = *wholeNumber(e.headNo);
        const Money amount = Money::parse(e.amount);
        // The schedule holds the rate in hundredths and the table in per cent: 250 is stored as
        // 2.5.
        const double rate = double(s.rate) / 100.0;
        // Both statements list their parameters in the same order, with the number last, so a new
        // column has to go to the same place in both.
        if (exists) {
            cnn.exec(QStringLiteral("UPDATE EmpLoan SET Sdate = ?, Empno = ?, Pcode = ?, Amount = ?, Interestper = ?, "
                                    "InterestAmt = ?, AddInterest = ?, Total = ?, noofinstallments = ? WHERE Sno = ?"),
                     {date, empno, head, amount, rate, s.interestTotal, s.spread ? 1 : 0, s.netRecovery(),
                      qint64(s.rows.size()), number});
        } else {
            cnn.exec(QStringLiteral("INSERT INTO EmpLoan (Sdate, Empno, Pcode, Amount, Interestper, InterestAmt, AddInterest, "
                                    "Total, noofinstallments, Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {date, empno, head, amount, rate, s.interestTotal, s.spread ? 1 : 0, s.netRecovery(),
                      qint64(s.rows.size()), number});
        }
        // Stamped once the loan's row is there. The new stamp goes back in the outcome, so a
        // screen that stays on the loan can pass it with its next save.
        const qint64 stamp = records::stampDocument(cnn, "EmpLoan", number);
        // An emptied remarks box keeps the stored remark.
        if (!e.remarks.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE EmpLoan SET Remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), number});
        postLoan(cnn, number, head, date, amount, e.employeeName);
        common::WriteUserLog(cnn, QString::fromLatin1(kLoanAuditType), QString::number(number),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        dropSalarySheetsTurn(cnn);
        common::DropSaveLock(cnn, QString::fromLatin1(kLoansLock));
        tx.commit();
        out.status = LoanSaveOutcome::Saved;
        out.stamp = stamp;
    } catch (const std::exception &err) {
        // tx was declared inside the try block and is already destroyed when this runs, without
        // having reached a completed commit.
        out.status = LoanSaveOutcome::Failed;
        const auto *dbErr = dynamic_cast<const db::Error *>(&err);
        out.error = dbErr ? dbErr->message() : QString::fromUtf8(err.what());
    }
    return out;
}

// An unknown number gives a result with exists false. Interest and shares are read as stored and
// not worked out again, so the schedule shows what was saved.
StoredLoan ShowEmployeeLoan(db::Connection &cnn, qint64 number)
{
    StoredLoan out;
    // The loan and its instalments of one moment.
    std::optional<db::ReadSnapshot> moment;
    // Two queries are made, and a save between them could pair the old loan with new instalments.
    // The snapshot prevents that; a caller already in a transaction gets none.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs = cnn.query(QStringLiteral("SELECT l.Sdate, l.Empno, e.Empname, l.Pcode, p.Pname, l.Amount, l.Interestper, "
                                       "l.InterestAmt, l.AddInterest, l.Remarks, COALESCE(l.Changestamp, 0) FROM EmpLoan l LEFT JOIN Empmaster e "
                                       "ON e.Empno = l.Empno LEFT JOIN Party p ON p.Pcode = l.Pcode WHERE l.Sno = ?"),
                        {number});
    if (rs.next()) {
        out.exists = true;
        // Fields are read by position: columns 0 to 5 here, 6 as the rate, and from 7 on the rest.
        // A change of the select list must keep these positions in step.
        masters::readFields(rs, out.date, out.empno, out.employeeName, out.pcode, out.headName,
                            out.schedule.loanAmount);
        // Rounding is needed because 1.15 x 100 comes to slightly under 115 in a double, and
        // cutting it off would give 114.
        out.schedule.rate = qint64(std::llround(rs.number(6) * 100.0));
        masters::readFieldsFrom(rs, 7, out.schedule.interestTotal, out.schedule.spread, out.remarks, out.stamp);
    }
    auto rd = cnn.query(QStringLiteral("SELECT Instno, Instmonth, InstAmount, Narration, Amount, Interest FROM EmpLoanDetail "
                                       "WHERE Sno = ? ORDER BY Instno"),
                        {number});
    // The braces fill LoanInstalment in the order its fields are declared, so the select list
    // follows that order too.
    while (rd.next())
        out.schedule.rows.push_back(
            {rd.integer(0), rd.date(1), rd.money(2), rd.text(3), rd.money(4), rd.money(5)});
    return out;
}

// The lambda returns false on a refusal and true once the deletion has gone through, having set
// the status in either case. Without a shown stamp, any stored loan under the number is taken.
LoanDeleteOutcome DeleteEmployeeLoan(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    const auto steps = [&](LoanDeleteOutcome &out) {
        // The stored loan first, then its lines: a second desktop deleting or correcting it
        // waits here, then finds what this deletion left. A screen's deletion takes only
        // the loan it loaded.
        const db::Taken taken = records::takeShownDocument(cnn, "EmpLoan", number, shownStamp);
        if (taken == db::Taken::Changed) {
            out.status = LoanDeleteOutcome::Changed;
            out.error = records::changedMeanwhile(QStringLiteral("Loan No. %1").arg(number));
            return false;
        }
        const bool exists = taken == db::Taken::AsShown;
        // A loan a saved salary sheet deducted from stays while the sheet does, also one
        // saved at this moment on another desktop (read in the sheets' turn).
        if (exists)
            takeSalarySheetsTurn(cnn);
        if (exists && !deductedInstalments(cnn, number).empty()) {
            out.status = LoanDeleteOutcome::InUse;
            out.error = common::inUseMessage(QStringLiteral("Loan/Advance"),
                                             {QStringLiteral("EmpLoan"), QStringLiteral("Sno"), QStringLiteral("EmpWorkdetail"),
                                              QStringLiteral("Pcode"), QStringLiteral("Salary Sheet")});
            return false;
        }
        // The copy is made while the loan and its instalments are still there. It covers those two
        // tables and not the ledger, which is why restoring has to post again.
        if (exists)
            common::SaveToRecycleBin(cnn, common::RecycleCopy{QString::fromLatin1(kLoanBinLocation), QString::number(number),
                                                              QStringLiteral("Sno"), 1, QStringLiteral("EmpLoan"),
                                                              {common::RecycleDetailTable{QStringLiteral("EmpLoanDetail"),
                                                                                          QStringLiteral("Sno"), 1, {}}}});
        // These run even when no loan was found, so instalments or ledger lines left under the
        // number are cleared while the status reports NotFound.
        cnn.exec(QStringLiteral("DELETE FROM EmpLoanDetail WHERE Sno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM EmpLoan WHERE Sno = ?"), {number});
        accounts::removeReference(cnn, loanReference(number));
        if (exists)
            common::WriteUserLog(cnn, QString::fromLatin1(kLoanAuditType), QString::number(number),
                                 common::UserLogAction::Deleted);
        dropSalarySheetsTurn(cnn);
        out.status = exists ? LoanDeleteOutcome::Deleted : LoanDeleteOutcome::NotFound;
        return true;
    };
    return masters::deleteInTransaction<LoanDeleteOutcome>(cnn, steps, &LoanDeleteOutcome::error);
}

// The left joins keep a loan in the list when its employee or head no longer has a master row. The
// rate goes through Money so that it is written in the same form as the amounts.
std::vector<QStringList> ListEmployeeLoans(db::Connection &cnn)
{
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT l.Sno, l.Sdate, e.Empname, p.Pname, l.Amount, l.Interestper, l.InterestAmt, "
                                 "l.Total, l.noofinstallments, l.Remarks FROM EmpLoan l LEFT JOIN Empmaster e ON "
                                 "l.Empno = e.Empno LEFT JOIN Party p ON l.Pcode = p.Pcode ORDER BY l.Sno")),
        [](const db::Recordset &rs) {
            return QStringList{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.money(4).toString(),
                               Money::fromDouble(rs.number(5)).toString(), rs.money(6).toString(),
                               rs.money(7).toString(), rs.text(8), rs.text(9)};
        });
}

// Must run before a loan is restored from the recycle bin, for the bin's copy has no ledger lines
// and this step posts them from the loan's row.
void registerLoanData()
{
    common::addRestoreStep(QStringLiteral("EmpLoan"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        // Text that is not a number becomes 0; if no loan has that number, nothing is posted.
        const qint64 number = entry.recordNo.trimmed().toLongLong();
        auto rs = cnn.query(QStringLiteral("SELECT l.Pcode, l.Sdate, l.Amount, e.Empname FROM EmpLoan l LEFT JOIN Empmaster e "
                                           "ON e.Empno = l.Empno WHERE l.Sno = ?"),
                            {number});
        if (rs.next())
            postLoan(cnn, number, rs.integer(0), rs.date(1), rs.money(2), rs.text(3));
    });
}

} // namespace raridi::staff
