/*
 * Checks, saves, loads, lists and deletes leave plans (the days allowed for a pair of employee
 * type and leave type) and employee drop-out records. Both kinds take the same path: a save runs
 * in one transaction that repeats the checks, then tests the stamp of a correction or the number
 * of a new record, writes the row, stamps it and logs it. A refusal leaves that path early with a
 * message and the field to focus. Drop-outs also keep Dropout and Dropoutdate on the employee's
 * Empmaster row in step, so saving, deleting and restoring one must each touch both tables.
 */
#include "staff/ModLeaveAndDropOut.h"

#include "staff/StaffRecords.h"
#include "common/DateEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"

namespace raridi::staff {

using namespace records;

namespace {

// The documents' tables, and their names in the recycle bin and the user log.
const StoredDocument kLeavePlan{.table = "LeavePlan", .binLocation = "LEAVE-PLAN", .auditType = "Leave Plan"};
const StoredDocument kDropOut{.table = "EmpDropout", .binLocation = "EMP. DROP-OUT", .auditType = "EMP Drop Out"};

// The number box's checks: empty, zero, else a whole number above 0.
std::optional<LeaveRefusal> checkNumber(const QString &number, const char *empty, const char *zero)
{
    if (blank(number))
        return LeaveRefusal{QString::fromLatin1(empty), LeaveField::Number};
    if (db::val(number.trimmed()) == 0)
        return LeaveRefusal{QString::fromLatin1(zero), LeaveField::Number};
    // Reached only by text that is neither blank nor zero in value. Both saves rely on this test:
    // once the checks have passed, they dereference the result of parseMasterCode without looking
    // at it again.
    if (!masters::parseMasterCode(number))
        return LeaveRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), LeaveField::Number};
    return std::nullopt;
}

// For a new record: the number not saved meanwhile and held by this run.
std::optional<LeaveRefusal> checkNewNumber(db::Connection &cnn, const char *table, qint64 number, const char *heldPrefix)
{
    // The table name is put into the SQL text because a placeholder can stand only for a value. It
    // must stay a literal from the code, as both callers pass it; the number is still bound.
    const bool stored =
        cnn.query(QStringLiteral("SELECT Sno FROM %1 WHERE Sno = ?").arg(QString::fromLatin1(table)), {number}).next();
    // An empty text from newNumberRefusal means the number may be used; any other text is the
    // refusal itself.
    if (const QString why = newNumberRefusal(cnn, stored, number, table, heldPrefix); !why.isEmpty())
        return LeaveRefusal{why, LeaveField::Number};
    return std::nullopt;
}

// The words that name a plan and a drop-out record in a stale screen's refusal.
QString planNamed(qint64 number)
{
    return QStringLiteral("Leave Plan No %1").arg(number);
}

QString dropOutNamed(qint64 number)
{
    return QStringLiteral("Drop-Out No %1").arg(number);
}

// A correction from a screen takes only the document it loaded (`stamp`; none: any).
std::optional<LeaveRefusal> staleRefusal(db::Connection &cnn, const char *table, qint64 number,
                                         const std::optional<qint64> &stamp, QString (*named)(qint64))
{
    // Without a stamp the test stops at its first half and takeShownDocument is not called, so a
    // caller that gives none may overwrite whichever version is stored.
    if (!stamp || records::takeShownDocument(cnn, table, number, stamp) == db::Taken::AsShown)
        return std::nullopt;
    return LeaveRefusal{changedMeanwhile(named(number)), LeaveField::Number};
}

} // namespace

// ---- leave plans ---------------------------------------------------------------------

std::optional<LeaveRefusal> checkLeavePlan(db::Connection &cnn, const LeavePlanEntry &e)
{
    if (auto r = checkNumber(e.number, "Please Enter Leave Plan No. !!!", "Leave Plan No. Cannot be Zero"))
        return r;
    if (blank(e.typeName))
        return LeaveRefusal{QStringLiteral("Please Enter Employee Type ???"), LeaveField::EmpType};
    if (blank(e.leaveName))
        return LeaveRefusal{QStringLiteral("Please Enter Leave Type ???"), LeaveField::LeaveType};
    if (blank(e.days))
        return LeaveRefusal{QStringLiteral("Please Enter Valid Days ???"), LeaveField::Days};
    // Zero and negative values are both refused here, so "-2" gets the same words as "0".
    if (db::val(e.days.trimmed()) <= 0)
        return LeaveRefusal{QStringLiteral("Valid Days Cannot Be Zero ???"), LeaveField::Days};
    // Comes last because it compares codes in the database, which is worth doing only once the
    // boxes are known to be filled.
    if (IsDuplicateLeavePlan(cnn, e))
        return LeaveRefusal{QStringLiteral("Duplicate Leave Plan Not Allowed ???"), LeaveField::EmpType};
    return std::nullopt;
}

// Compares the pair of codes, not the names shown. The plan's own number is left out so that it
// can be corrected: saving plan 4 again with type 2 and leave 1 finds nothing, while plan 7 with
// the same pair finds plan 4 and is a duplicate.
bool IsDuplicateLeavePlan(db::Connection &cnn, const LeavePlanEntry &e)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno FROM LeavePlan WHERE Emptype = ? AND Leavetype = ? AND Sno <> ?"),
                        {codeOf(e.typeNo), codeOf(e.leaveNo), codeOf(e.number)});
    return rs.next();
}

StoreOutcome SaveLeavePlan(db::Connection &cnn, const LeavePlanEntry &e, bool asNew)
{
    // The lambda reports through out: a plain return after refuse ends the work before the row is
    // written, and running to the end leaves the new stamp and the created flag for the caller.
    return common::saveInTransaction<StoreOutcome>(cnn, [&](StoreOutcome &out) {
        const auto refuse = [&out](const LeaveRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkLeavePlan(cnn, e))
            return refuse(*r);
        const qint64 number = *masters::parseMasterCode(e.number);
        // Must come before the UPDATE below, which would otherwise overwrite what another desktop
        // saved since the screen loaded the plan.
        if (!asNew)
            if (auto r = staleRefusal(cnn, "LeavePlan", number, e.stamp, planNamed))
                return refuse(*r);
        if (asNew)
            if (auto r = checkNewNumber(cnn, "LeavePlan", number, "Leave Plan No "))
                return refuse(*r);
        // Read before the INSERT, since afterwards the row would exist in either case. The answer
        // decides whether to insert, which action the log names and what created reports.
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM LeavePlan WHERE Sno = ?"), {number}).next();
        try {
            // A new plan first gets a row holding only its number, so one UPDATE serves both new
            // and stored plans and the column list is kept in one place.
            if (!stored)
                cnn.exec(QStringLiteral("INSERT INTO LeavePlan (Sno) VALUES (?)"), {number});
            cnn.exec(QStringLiteral("UPDATE LeavePlan SET Emptype = ?, Leavetype = ?, Validdays = ? WHERE Sno = ?"),
                     {codeOf(e.typeNo), codeOf(e.leaveNo), db::val(e.days.trimmed()), number});
        } catch (const db::UniqueViolation &) {
            // The earlier duplicate test can pass while another desktop is saving the same pair.
            // The database's unique rule then stops the write, and the user gets the same refusal
            // as from the check.
            return refuse({QStringLiteral("Duplicate Leave Plan Not Allowed ???"), LeaveField::EmpType});
        }
        // The screen needs this new stamp for its next correction; with the old one, its own save
        // would look like a change made elsewhere.
        out.stamp = records::stampDocument(cnn, "LeavePlan", number);
        common::WriteUserLog(cnn, QString::fromLatin1(kLeavePlan.auditType), QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !stored;
    });
}

// Three results are possible: text that is no valid number gives an empty record, an unused number
// gives a record with just the number and found false, and a stored plan gives everything.
LeavePlanRecord LoadLeavePlan(db::Connection &cnn, const QString &numberText)
{
    LeavePlanRecord r;
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    r.entry.number = QString::number(*number);
    auto rs = cnn.query(QStringLiteral("SELECT Emptype, Leavetype, Validdays, COALESCE(Changestamp, 0) FROM LeavePlan "
                                       "WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    // A code of 0 or below means no type was chosen, so number and name both stay empty and no
    // lookup is made. The leave type below follows the same rule.
    if (const qint64 t = rs.integer(0); t > 0) {
        r.entry.typeNo = QString::number(t);
        r.entry.typeName = nameByCode(cnn, "Sname", "Sno", "Emptype", t);
    }
    if (const qint64 l = rs.integer(1); l > 0) {
        r.entry.leaveNo = QString::number(l);
        r.entry.leaveName = nameByCode(cnn, "Attendancetype", "Sno", "AttendanceType", l);
    }
    // A NULL shows as an empty box, which keeps it apart from a stored 0.
    r.entry.days = rs.isNull(2) ? QString() : rs.text(2);
    r.stamp = rs.integer(3);
    return r;
}

masters::DeleteOutcome DeleteLeavePlan(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A screen's deletion takes only the plan it loaded.
    return deleteShownDocument(cnn, kLeavePlan, numberText, shownStamp, planNamed);
}

// The inner joins drop a plan whose employee type or leave type row no longer exists. Such a plan
// can still be loaded by its number.
std::vector<LeavePlanListRow> ListLeavePlans(db::Connection &cnn)
{
    return masters::readRows<LeavePlanListRow>(
        cnn.query(QStringLiteral("SELECT p.Sno, e.Sname, a.Attendancetype, p.Validdays FROM LeavePlan p "
                                 "JOIN AttendanceType a ON a.Sno = p.Leavetype JOIN Emptype e ON e.Sno = p.Emptype "
                                 "ORDER BY p.Sno")),
        [](const db::Recordset &rs) {
            return LeavePlanListRow{rs.text(0), rs.text(1), rs.text(2), rs.text(3)};
        });
}

// An empty result means that no plan covers the pair, which callers must keep apart from a plan's
// number of days. Reading just the first row is enough because the save refuses a second plan for
// the same pair.
std::optional<double> GetLeavePlanDays(db::Connection &cnn, qint64 emptype, qint64 leavetype)
{
    auto rs = cnn.query(QStringLiteral("SELECT Validdays FROM LeavePlan WHERE Emptype = ? AND Leavetype = ?"),
                        {emptype, leavetype});
    if (!rs.next())
        return std::nullopt;
    return rs.number(0);
}

// ---- drop-outs -------------------------------------------------------------------------

std::optional<LeaveRefusal> checkDropOut(db::Connection &cnn, const DropOutEntry &e)
{
    if (auto r = checkNumber(e.number, "Please Enter Drop Out No. !!!", "Drop Out No. Cannot be Zero"))
        return r;
    if (Date::isBlankMask(e.date))
        return LeaveRefusal{QStringLiteral("Please Enter Drop Out Date ???"), LeaveField::Date};
    // finYearRefusal answers with the reason, or with an empty text when the date is accepted.
    if (const QString why = common::finYearRefusal(e.date, cnn); !why.isEmpty())
        return LeaveRefusal{why, LeaveField::Date};
    if (blank(e.employeeName))
        return LeaveRefusal{QStringLiteral("Please Enter Employee Name ???"), LeaveField::Employee};
    if (blank(e.typeName))
        return LeaveRefusal{QStringLiteral("Please Enter Drop Out Type ???"), LeaveField::DropType};
    if (IsDuplicateDropOut(cnn, e))
        return LeaveRefusal{QStringLiteral("Duplicate Drop Out Not Allowed ???"), LeaveField::Employee};
    return std::nullopt;
}

// Neither date nor type counts: an employee may have one drop-out record in all. If record 5 holds
// employee 12, a record 8 for employee 12 is refused, while saving record 5 again is not.
bool IsDuplicateDropOut(db::Connection &cnn, const DropOutEntry &e)
{
    return cnn.query(QStringLiteral("SELECT Sno FROM EmpDropout WHERE Empno = ? AND Sno <> ?"),
                     {codeOf(e.employeeNo), codeOf(e.number)})
        .next();
}

StoreOutcome SaveEmployeeDropOut(db::Connection &cnn, const DropOutEntry &e, bool asNew)
{
    return common::saveInTransaction<StoreOutcome>(cnn, [&](StoreOutcome &out) {
        const auto refuse = [&out](const LeaveRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkDropOut(cnn, e))
            return refuse(*r);
        // The employee who leaves is taken: one deleted on another desktop since the screen
        // listed him is refused by name, and his deletion waits for this save.
        if (auto gone = employeeGone(cnn, codeOf(e.employeeNo), e.employeeName))
            return refuse({*gone, LeaveField::Employee});
        const qint64 number = *masters::parseMasterCode(e.number);
        if (!asNew)
            if (auto r = staleRefusal(cnn, "EmpDropout", number, e.stamp, dropOutNamed))
                return refuse(*r);
        if (asNew)
            if (auto r = checkNewNumber(cnn, "EmpDropout", number, "Drop-Out No "))
                return refuse(*r);
        // Holds the employee the stored record named before this save, and empty means the record
        // is new. It has to be read before the UPDATE replaces Empno, as the old employee's flag
        // is reset from it further down. The inner block ends the recordset before the writes
        // begin.
        std::optional<qint64> previous;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Empno FROM EmpDropout WHERE Sno = ?"), {number});
            if (rs.next())
                previous = rs.integer(0);
        }
        const qint64 empno = codeOf(e.employeeNo);
        const Date date = Date::parse(e.date.trimmed());
        try {
            if (!previous)
                cnn.exec(QStringLiteral("INSERT INTO EmpDropout (Sno) VALUES (?)"), {number});
            // Blank reason and approver are stored as NULL, which loading turns back into empty
            // boxes.
            cnn.exec(QStringLiteral("UPDATE EmpDropout SET Sdate = ?, Empno = ?, Dropouttype = ?, Reason = ?, "
                                    "Approvedby = ? WHERE Sno = ?"),
                     {date, empno, codeOf(e.typeNo), blank(e.reason) ? db::Param::null() : db::Param(e.reason.trimmed()),
                      blank(e.approvedBy) ? db::Param::null() : db::Param(e.approvedBy.trimmed()), number});
        } catch (const db::UniqueViolation &) {
            return refuse({QStringLiteral("Duplicate Drop Out Not Allowed ???"), LeaveField::Employee});
        }
        out.stamp = records::stampDocument(cnn, "EmpDropout", number);
        // When a correction moves the record to someone else, the former employee must not stay
        // marked as gone. If record 5 changes from employee 12 to 15, employee 12 gets Dropout 0
        // here and employee 15 gets 1 in the next statement.
        if (previous && *previous != empno)
            cnn.exec(QStringLiteral("UPDATE Empmaster SET Dropout = 0 WHERE Empno = ?"), {*previous});
        // Runs even when the employee is unchanged, because the correction may have changed the
        // date.
        cnn.exec(QStringLiteral("UPDATE Empmaster SET Dropout = 1, Dropoutdate = ? WHERE Empno = ?"), {date, empno});
        common::WriteUserLog(cnn, QString::fromLatin1(kDropOut.auditType), QString::number(number),
                             previous ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !previous;
    });
}

// Gives the same three results as LoadLeavePlan: empty, number only, or the whole record with its
// stamp.
DropOutRecord LoadEmployeeDropOut(db::Connection &cnn, const QString &numberText)
{
    DropOutRecord r;
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    r.entry.number = QString::number(*number);
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, Empno, Dropouttype, Reason, Approvedby, COALESCE(Changestamp, 0) "
                                       "FROM EmpDropout WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    DropOutEntry &e = r.entry;
    e.date = rs.date(0).toString();
    if (const qint64 n = rs.integer(1); n > 0) {
        e.employeeNo = QString::number(n);
        e.employeeName = nameByCode(cnn, "Empname", "Empno", "Empmaster", n);
    }
    if (const qint64 t = rs.integer(2); t > 0) {
        e.typeNo = QString::number(t);
        e.typeName = nameByCode(cnn, "Sname", "Sno", "Dropouttype", t);
    }
    e.reason = rs.isNull(3) ? QString() : rs.text(3);
    e.approvedBy = rs.isNull(4) ? QString() : rs.text(4);
    r.stamp = rs.integer(5);
    return r;
}

masters::DeleteOutcome DeleteEmployeeDropOut(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The subquery finds the employee through the drop-out row, so this step has an effect only
    // while that row still exists.
    return deleteShownDocument(cnn, kDropOut, numberText, shownStamp, dropOutNamed, {}, [&cnn](qint64 number) {
        cnn.exec(QStringLiteral("UPDATE Empmaster SET Dropout = 0 WHERE Empno = (SELECT Empno FROM EmpDropout WHERE Sno = ?)"),
                 {number});
    });
}

// As with the plans, the inner joins leave out a record whose employee or drop-out type row is
// missing.
std::vector<DropOutListRow> ListEmployeeDropOuts(db::Connection &cnn)
{
    return masters::readRows<DropOutListRow>(
        cnn.query(QStringLiteral("SELECT d.Sno, d.Sdate, e.Empname, t.Sname, d.Reason, d.Approvedby FROM EmpDropout d "
                                 "JOIN Empmaster e ON e.Empno = d.Empno JOIN Dropouttype t ON t.Sno = d.Dropouttype "
                                 "ORDER BY d.Sno")),
        [](const db::Recordset &rs) {
            return DropOutListRow{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5)};
        });
}

void registerLeaveAndDropOutData()
{
    // Deleting a drop-out reset the employee's flag, so bringing the record back must set flag and
    // date again. Both are read from the EmpDropout row, which therefore has to be back in its
    // table first. Leave plans register no such step, as saving one changes no other master row.
    common::addRestoreStep(QStringLiteral("EmpDropout"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 number = qint64(db::val(entry.recordNo.trimmed()));
        cnn.exec(QStringLiteral("UPDATE Empmaster SET Dropout = 1, Dropoutdate = (SELECT Sdate FROM EmpDropout "
                                "WHERE Sno = ?) WHERE Empno = (SELECT Empno FROM EmpDropout WHERE Sno = ?)"),
                 {number, number});
    });
}

} // namespace raridi::staff
