#include "staff/ModLeaveSanction.h"

#include "staff/StaffRecords.h"
#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"
#include "staff/ModEmpStatus.h"

namespace raridi::staff {

using namespace records;

namespace {

// The sanction's table, and its names in the recycle bin and the user log.
const StoredDocument kSanction{.table = "LeaveSanction", .binLocation = "LEAVE-SANCTION", .auditType = "Leave Sanction"};

const char *const kSanctionsLock = "LeaveSanction*DAYS";

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

int countLeaveDays(const QString &fromDate, const QString &toDate)
{
    const auto from = dateOf(fromDate), to = dateOf(toDate);
    if (!from || !to || *to < *from)
        return 0;
    return int(from->daysTo(*to)) + 1;
}

double GetSanctionedLeaveDays(db::Connection &cnn, qint64 empno, qint64 leavetype, qint64 sanctionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT SUM(noofdays) FROM LeaveSanction WHERE Empno = ? AND Leavetype = ? AND Sno <> ?"),
                        {empno, leavetype, sanctionNo});
    const double sum = rs.next() ? rs.number(0) : 0;
    return sum > 0 ? sum : 0;
}

LeaveBalance leaveBalance(db::Connection &cnn, qint64 empno, qint64 leavetype, qint64 sanctionNo, const Date &approved)
{
    LeaveBalance b;
    if (auto r = RecordInForce(cnn, empno, approved))
        b.emptype = r->emptype;
    b.allowed = GetLeavePlanDays(cnn, b.emptype, leavetype).value_or(0);
    b.previous = GetSanctionedLeaveDays(cnn, empno, leavetype, sanctionNo);
    b.remaining = b.allowed - b.previous;
    return b;
}

std::optional<QString> CheckLeaveSanctionClash(db::Connection &cnn, const SanctionEntry &e)
{
    const auto from = dateOf(e.fromDate), to = dateOf(e.toDate);
    if (!from || !to)
        return std::nullopt;
    if (cnn.query(QStringLiteral("SELECT Sno FROM LeaveSanction WHERE Empno = ? AND Sno <> ? AND Fromdate <= ? AND Todate >= ?"),
                  {codeOf(e.employeeNo), codeOf(e.number), *to, *from})
            .next())
        return QStringLiteral("Duplicate Leave Sanction Not Allowed ???");
    if (cnn.query(QStringLiteral("SELECT Sno FROM Empattendance WHERE Attendancedate >= ? AND Attendancedate <= ?"),
                  {*from, *to})
            .next())
        return QStringLiteral("First Remove All Attendance Entry Between From And To Date ???");
    return std::nullopt;
}

std::optional<LeaveRefusal> checkLeaveSanction(db::Connection &cnn, const SanctionEntry &e)
{
    if (blank(e.number))
        return LeaveRefusal{QStringLiteral("Please Enter Leave Sanction No. !!!"), LeaveField::Number};
    if (db::val(e.number.trimmed()) == 0)
        return LeaveRefusal{QStringLiteral("Leave Sanction No. Cannot be Zero"), LeaveField::Number};
    if (!masters::parseMasterCode(e.number))
        return LeaveRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), LeaveField::Number};
    if (Date::isBlankMask(e.approvedDate))
        return LeaveRefusal{QStringLiteral("Please Enter Approved Date ???"), LeaveField::Date};
    if (const QString why = common::finYearRefusal(e.approvedDate, cnn); !why.isEmpty())
        return LeaveRefusal{why, LeaveField::Date};
    if (blank(e.employeeName))
        return LeaveRefusal{QStringLiteral("Please Enter Employee Name ???"), LeaveField::Employee};
    if (blank(e.leaveName))
        return LeaveRefusal{QStringLiteral("Please Enter Leave Type ???"), LeaveField::LeaveType};
    if (Date::isBlankMask(e.fromDate))
        return LeaveRefusal{QStringLiteral("Please Enter From Date ???"), LeaveField::From};
    if (Date::isBlankMask(e.toDate))
        return LeaveRefusal{QStringLiteral("Please Enter To Date ???"), LeaveField::To};
    const int days = countLeaveDays(e.fromDate, e.toDate);
    if (days <= 0)
        return LeaveRefusal{QStringLiteral("From Date Cannot Be More Then To Date ???"), LeaveField::From};
    if (auto clash = CheckLeaveSanctionClash(cnn, e))
        return LeaveRefusal{*clash, LeaveField::From};
    const LeaveBalance b = leaveBalance(cnn, codeOf(e.employeeNo), codeOf(e.leaveNo), codeOf(e.number),
                                        Date::parse(e.approvedDate.trimmed()));
    if (b.remaining < days)
        return LeaveRefusal{QStringLiteral("Leave Days Cannot Be More Than %1 Days !!!\r   Total Days Approved - %2\r"
                                           "   Previous Leave Sanction - %3\r   Remaining Leave - %1")
                                .arg(plain(b.remaining), plain(b.allowed), plain(b.previous)),
                            LeaveField::From};
    return std::nullopt;
}

StoreOutcome SaveLeaveSanction(db::Connection &cnn, const SanctionEntry &e, bool asNew)
{
    return common::storeDocument<StoreOutcome>([&](StoreOutcome &out) {
        db::Transaction tx(cnn);
        common::TakeSaveLock(cnn, QString::fromLatin1(kSanctionsLock), QStringLiteral("LeaveSanction"),
                             QStringLiteral("Fromdate"));
        auto refuse = [&out](const LeaveRefusal &r) { common::refuseDocument(out, r); };
        // The employee the sanction names is taken first: one deleted on another desktop
        // since the screen listed him is refused by name, and his deletion waits for this
        // save.
        if (auto gone = employeeGone(cnn, codeOf(e.employeeNo), e.employeeName))
            return refuse({*gone, LeaveField::Employee});
        if (auto r = checkLeaveSanction(cnn, e))
            return refuse(*r);
        if (codeOf(e.employeeNo) <= 0)
            return refuse({QStringLiteral("Please Enter Employee Name ???"), LeaveField::Employee});
        const qint64 number = *masters::parseMasterCode(e.number);
        const QString n = QString::number(number);
        // A correction takes only the sanction its screen loaded.
        if (!asNew && e.stamp && records::takeShownDocument(cnn, "LeaveSanction", number, e.stamp) != db::Taken::AsShown)
            return refuse({changedMeanwhile(QStringLiteral("Leave Sanction No %1").arg(number)), LeaveField::Number});
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM LeaveSanction WHERE Sno = ?"), {number}).next();
        if (asNew)
            if (const QString why = newNumberRefusal(cnn, stored, number, "LeaveSanction", "Leave Sanction No ");
                !why.isEmpty())
                return refuse({why, LeaveField::Number});
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO LeaveSanction (Sno) VALUES (?)"), {number});
        cnn.exec(QStringLiteral("UPDATE LeaveSanction SET Sdate = ?, Empno = ?, Leavetype = ?, Fromdate = ?, Todate = ?, "
                                "noofdays = ?, Approvedby = ? WHERE Sno = ?"),
                 {Date::parse(e.approvedDate.trimmed()), codeOf(e.employeeNo), codeOf(e.leaveNo),
                  Date::parse(e.fromDate.trimmed()), Date::parse(e.toDate.trimmed()),
                  countLeaveDays(e.fromDate, e.toDate),
                  blank(e.approvedBy) ? db::Param::null() : db::Param(e.approvedBy.trimmed()), number});
        out.stamp = records::stampDocument(cnn, "LeaveSanction", number);
        common::WriteUserLog(cnn, QString::fromLatin1(kSanction.auditType), n,
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::DropSaveLock(cnn, QString::fromLatin1(kSanctionsLock));
        tx.commit();
        out.status = StoreOutcome::Saved;
        out.created = !stored;
    });
}

SanctionRecord LoadLeaveSanction(db::Connection &cnn, const QString &numberText)
{
    SanctionRecord r;
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    r.entry.number = QString::number(*number);
    auto rs = cnn.query(QStringLiteral("SELECT s.Sdate, s.Empno, e.Empname, s.Leavetype, a.Attendancetype, s.Fromdate, "
                                       "s.Todate, s.noofdays, s.Approvedby, COALESCE(s.Changestamp, 0) FROM LeaveSanction s "
                                       "LEFT JOIN Empmaster e ON e.Empno = s.Empno "
                                       "LEFT JOIN AttendanceType a ON a.Sno = s.Leavetype WHERE s.Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    SanctionEntry &e = r.entry;
    e.approvedDate = rs.date(0).toString();
    if (rs.integer(1) > 0) {
        e.employeeNo = QString::number(rs.integer(1));
        e.employeeName = rs.text(2);
    }
    if (rs.integer(3) > 0) {
        e.leaveNo = QString::number(rs.integer(3));
        e.leaveName = rs.text(4);
    }
    e.fromDate = rs.date(5).toString();
    e.toDate = rs.date(6).toString();
    r.days = int(rs.number(7));
    e.approvedBy = rs.isNull(8) ? QString() : rs.text(8);
    r.stamp = rs.integer(9);
    return r;
}

masters::DeleteOutcome DeleteLeaveSanction(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A screen's deletion takes only the sanction it loaded.
    return deleteShownDocument(cnn, kSanction, numberText, shownStamp, [](qint64 n) { return QStringLiteral("Leave Sanction No %1").arg(n); });
}

std::vector<SanctionListRow> ListLeaveSanctions(db::Connection &cnn)
{
    return masters::readRows<SanctionListRow>(
        cnn.query(QStringLiteral("SELECT s.Sno, s.Sdate, e.Empname, a.Attendancetype, s.Fromdate, s.Todate, "
                                 "s.noofdays, s.Approvedby FROM LeaveSanction s JOIN Empmaster e ON e.Empno = s.Empno "
                                 "JOIN AttendanceType a ON a.Sno = s.Leavetype ORDER BY s.Sno")),
        [](const db::Recordset &rs) {
            return SanctionListRow{rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.date(4).toString(),
                                   rs.date(5).toString(), rs.text(6), rs.text(7)};
        });
}

} // namespace raridi::staff
