/*
 * Keeps the daily attendance sheets, each a header row in Empattendance with its lines in
 * EmpAttendancedetail under the same Sno. checkDailyLine judges a line before it is added and
 * checkDailySheet the sheet as a whole; SaveDailyStaffAttendance then repeats the line tests
 * itself, under a lock shared with the leave sanctions, because other desktops may have changed
 * the data since. A save replaces the whole set of lines instead of matching old with new.
 * ShowDailyStaffAttendance returns a stamp, which a correction or deletion can hand back so that
 * it takes only the sheet that was loaded.
 */
#include "staff/ModEmpAttendance.h"

#include "staff/StaffRecords.h"
#include "common/DocumentStore.h"
#include "common/DateEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "masters/RowReading.h"
#include "staff/ModEmpStatus.h"

#include <QRegularExpression>

namespace raridi::staff {

using namespace records;

namespace {

// The sheet's tables, and its names in the recycle bin and the user log.
const StoredDocument kDailySheet{.table = "Empattendance", .lineTable = "EmpAttendancedetail",
                                 .binLocation = "DAILY EMP. ATTENDANCE", .auditType = "Employee Attendance",
                                 .linesWithoutRow = true};

// The leave sanctions' lock: their save checks for sheets inside the days, this one
// for sanctions on the date.
const char *const kSanctionsLock = "LeaveSanction*DAYS";

const QString kDuplicateDate = QStringLiteral("Duplicate Attendance Date Not Allowed ???");
// checkDailyLine compares the returned text with this constant to recognise a duplicate, so the
// wording must not be written out separately anywhere.
const QString kDuplicateEmployee = QStringLiteral("Duplicate Employee Attendance Not Allowed ???");

} // namespace

// The answer comes in three degrees: an unknown employee leaves found false; a null date, or no
// service record in force, gives the name with post numbers 0; otherwise the post is filled too.
// Callers therefore can't take found as proof of a department.
EmployeePost ShowEmployeePostForAttendance(db::Connection &cnn, qint64 empno, const Date &date)
{
    EmployeePost p;
    auto rs = cnn.query(QStringLiteral("SELECT Empname FROM Empmaster WHERE Empno = ?"), {empno});
    if (!rs.next())
        return p;
    p.found = true;
    p.name = rs.text(0);
    if (date.isNull())
        return p;
    if (auto r = RecordInForce(cnn, empno, date)) {
        p.departmentNo = r->department;
        p.designationNo = r->designation;
        // The sheet's lines store the numbers; the names are looked up for display.
        p.department = nameByCode(cnn, "Department", "Departmentno", "Department", r->department);
        p.designation = nameByCode(cnn, "Designation", "Designationno", "Designation", r->designation);
    }
    return p;
}

// The sheet's own number is left out, so a correction can keep its date: with sheet 7 on a day,
// saving 7 again is no duplicate, but sheet 8 on that day is. A null date matches nothing.
bool IsDuplicateAttendanceDate(db::Connection &cnn, const QString &numberText, const Date &date)
{
    if (date.isNull())
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT Sno FROM Empattendance WHERE Attendancedate = ? AND Sno <> ?"),
                        {date, db::val(numberText.trimmed())});
    return rs.next();
}

// The caller decides what `lines` holds. checkDailyLine passes the lines already on the sheet,
// while the save passes only those before the current one; a list holding the line itself would
// refuse it. The sanction is tested first, so an employee who is both on leave and listed gets the
// leave message.
std::optional<QString> CheckAttendanceLeaveAndDuplicate(db::Connection &cnn, qint64 empno, const Date &date,
                                                        const std::vector<DailyLine> &lines)
{
    // Both ends count: a sanction from the 3rd to the 5th covers the 3rd, the 4th and the 5th.
    if (cnn.query(QStringLiteral("SELECT Sno FROM LeaveSanction WHERE Empno = ? AND Fromdate <= ? AND Todate >= ?"),
                  {empno, date, date})
            .next())
        return QStringLiteral("Leave Sanction Exists For This Date ???");
    for (const DailyLine &l : lines)
        if (l.empno == empno)
            return kDuplicateEmployee;
    return std::nullopt;
}

// Colons and underscores are the mask, so "__:__" is blank. Any other character counts as input:
// "__:__ AM" is not blank and goes on to the time test.
bool isBlankTime(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(':'));
    t.remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

std::optional<QTime> parseAttendanceTime(const QString &text)
{
    // The hour may have one digit but the minutes need two: "9:30 pm" matches, "9:5" does not. The
    // expression is static, so it is built once and not for every line.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{2})\\s*([AaPp][Mm])?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const QString ap = m.captured(3).toUpper();
    if (min > 59)
        return std::nullopt;
    // With AM or PM the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" are refused, while
    // "13:00" and "0:30" pass as 24-hour times.
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
        // gives 12 and 9 PM gives 21.
        h = h % 12 + (ap == QLatin1String("PM") ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return QTime(h, min);
}

// The inverse of parseAttendanceTime, which reads this text back to the same hour and minute. An
// invalid time gives an empty text, which isBlankTime takes as not given.
QString attendanceTimeText(const QTime &t)
{
    if (!t.isValid())
        return {};
    // Hours 0 and 12 both have remainder 0 and are shown as 12: 0:05 becomes "12:05 AM" and 13:00
    // becomes "01:00 PM".
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Wrong text is reported before a missing partner, and two blank boxes pass. The two times are not
// compared with each other, so in at 10:00 PM and out at 06:00 AM is accepted.
std::optional<AttendanceRefusal> CheckAttendanceTimes(const QString &inTime, const QString &outTime)
{
    const bool noIn = isBlankTime(inTime), noOut = isBlankTime(outTime);
    if (!noIn && !parseAttendanceTime(inTime))
        return AttendanceRefusal{QStringLiteral("Not A Valid Time ???"), AttendanceField::InTime};
    if (!noOut && !parseAttendanceTime(outTime))
        return AttendanceRefusal{QStringLiteral("Not A Valid Time ???"), AttendanceField::OutTime};
    if (!noIn && noOut)
        return AttendanceRefusal{QStringLiteral("Please Enter Out Time ???"), AttendanceField::OutTime};
    if (noIn && !noOut)
        return AttendanceRefusal{QStringLiteral("Please Enter In Time ???"), AttendanceField::InTime};
    return std::nullopt;
}

namespace {

// The tests that the sheet's header must pass, in order (serial, dates, one sheet a day).
std::optional<AttendanceRefusal> checkHeader(db::Connection &cnn, const DailySheet &sheet)
{
    if (auto r = checkSheetNumber(sheet.number, QStringLiteral("Please Enter Serial No. ???"),
                                  QStringLiteral("Serial No. Cannot Be Zero ???")))
        return r;
    // The blank mask is tested before the parse, so that an untouched box asks for a date and only
    // a wrong one is called invalid. A pass here is what allows the later dereferences of dateOf
    // for both dates.
    if (Date::isBlankMask(sheet.serialDate))
        return AttendanceRefusal{QStringLiteral("Please Enter Serial Date ???"), AttendanceField::Date};
    if (!dateOf(sheet.serialDate))
        return AttendanceRefusal{QStringLiteral("Not A Valid date ???"), AttendanceField::Date};
    if (Date::isBlankMask(sheet.attendanceDate))
        return AttendanceRefusal{QStringLiteral("Please Enter Attendance Date ???"), AttendanceField::AttendanceDate};
    const auto date = dateOf(sheet.attendanceDate);
    if (!date)
        return AttendanceRefusal{QStringLiteral("Not A Valid date ???"), AttendanceField::AttendanceDate};
    // Comes after the number check because the query uses the number to leave out the sheet
    // itself.
    if (IsDuplicateAttendanceDate(cnn, sheet.number, *date))
        return AttendanceRefusal{kDuplicateDate, AttendanceField::AttendanceDate};
    return std::nullopt;
}

} // namespace

// The header goes first because the leave test needs a valid attendance date. `sheet.lines` must
// not yet hold `line`, or it would be refused as its own duplicate.
std::optional<AttendanceRefusal> checkDailyLine(db::Connection &cnn, const DailySheet &sheet, const DailyLine &line)
{
    if (auto r = checkHeader(cnn, sheet))
        return r;
    // Text alone is not enough: a typed name that was never matched to an employee has empno 0 and
    // is refused here. The attendance type is treated in the same way below.
    if (blank(line.employee) || line.empno <= 0)
        return AttendanceRefusal{QStringLiteral("Please Enter/Select Employee ???"), AttendanceField::Employee};
    if (blank(line.attendance) || line.attendanceNo <= 0)
        return AttendanceRefusal{QStringLiteral("Please Enter/Select Attendance ???"), AttendanceField::Attendance};
    // The last member is true only for an employee already listed; a leave refusal leaves it
    // false, so the screen can treat the two differently.
    if (auto why = CheckAttendanceLeaveAndDuplicate(cnn, line.empno, *dateOf(sheet.attendanceDate), sheet.lines))
        return AttendanceRefusal{*why, AttendanceField::Employee, *why == kDuplicateEmployee};
    return CheckAttendanceTimes(line.inTime, line.outTime);
}

std::optional<AttendanceRefusal> checkDailySheet(db::Connection &cnn, const DailySheet &sheet)
{
    if (auto r = checkHeader(cnn, sheet))
        return r;
    // This also keeps a correction from emptying a stored sheet; removing one altogether is left
    // to DeleteDailyStaffAttendance.
    if (sheet.lines.empty())
        return AttendanceRefusal{QStringLiteral("Please Enter Attendance Detail ???"), AttendanceField::Employee};
    return std::nullopt;
}

AttendanceSaveOutcome SaveDailyStaffAttendance(db::Connection &cnn, const DailySheet &sheet, bool asNew)
{
    using Out = AttendanceSaveOutcome;
    // Every refusal comes before the old lines are deleted, so a refused save leaves the stored
    // lines and header figures as they were. Keep new tests above that DELETE.
    const auto save = [&](Out &out) {
        const auto refuse = [&out](const AttendanceRefusal &r) { common::refuseDocument(out, r); };
        // Taking turns with the leave sanctions' saves: a sanction saved meanwhile is seen.
        common::TakeSaveLock(cnn, QString::fromLatin1(kSanctionsLock), QStringLiteral("LeaveSanction"),
                             QStringLiteral("Fromdate"));
        if (auto r = checkDailySheet(cnn, sheet))
            return refuse(*r);
        // The number and both dates were accepted by checkDailySheet just above, so they are
        // dereferenced here and below without a test.
        const qint64 number = *masters::parseMasterCode(sheet.number);
        // A correction takes only the sheet its screen loaded.
        if (!asNew && sheet.stamp &&
            records::takeShownDocument(cnn, "Empattendance", number, sheet.stamp) != db::Taken::AsShown)
            return refuse({changedMeanwhile(QStringLiteral("Attendance No %1").arg(number)), AttendanceField::Number});
        const Date date = *dateOf(sheet.attendanceDate);
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM Empattendance WHERE Sno = ?"), {number}).next();
        if (asNew && stored)
            return refuse({common::alreadySavedMessage(QString::number(number)), AttendanceField::Number});
        // Each line again on the date as it now stands: an employee deleted on another
        // desktop since the sheet listed him (his deletion waits for this save and then
        // finds his line), on leave that day, or twice on the sheet, is refused by name.
        std::vector<DailyLine> before;
        // `before` grows line by line, so each line meets only its predecessors. With employees 4,
        // 7 and 4, the first two pass and the third is refused.
        for (const DailyLine &l : sheet.lines) {
            if (auto gone = employeeGone(cnn, l.empno, l.employee))
                return refuse({*gone, AttendanceField::Lines});
            // The employee's name follows the reason after a carriage return, since the focus goes
            // to the lines as a whole and would not show which one failed.
            if (auto why = CheckAttendanceLeaveAndDuplicate(cnn, l.empno, date, before))
                return refuse({*why + QStringLiteral("\r") + l.employee.trimmed(), AttendanceField::Lines});
            if (auto r = CheckAttendanceTimes(l.inTime, l.outTime))
                return refuse({r->message + QStringLiteral("\r") + l.employee.trimmed(), AttendanceField::Lines});
            before.push_back(l);
        }
        // Runs for a new sheet too, so lines left under the number without a header can't mix with
        // the new ones. For a correction it drops the employees taken off the sheet.
        cnn.exec(QStringLiteral("DELETE FROM EmpAttendancedetail WHERE Sno = ?"), {number});
        // The attendance date is repeated on each line, so a change of the sheet's date has to
        // rewrite the lines along with the header.
        db::Batch batch(cnn, QStringLiteral("INSERT INTO EmpAttendancedetail (Sno, Empno, Department, Designation, "
                                            "Attendance, Intime, Outtime, Attendancedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const DailyLine &l : sheet.lines) {
            // The loop above let through only two valid times or two blank ones, so no value here
            // means a blank box, stored as NULL.
            const auto in = parseAttendanceTime(l.inTime), outT = parseAttendanceTime(l.outTime);
            batch.add({number, l.empno, l.departmentNo, l.designationNo, l.attendanceNo,
                       in ? db::Param(*in) : db::Param::null(), outT ? db::Param(*outT) : db::Param::null(), date});
        }
        batch.finish();
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO Empattendance (Sno) VALUES (?)"), {number});
        // Nitem is taken from the same list the batch wrote, so the header's count agrees with the
        // lines.
        cnn.exec(QStringLiteral("UPDATE Empattendance SET Sdate = ?, Attendancedate = ?, Nitem = ? WHERE Sno = ?"),
                 {*dateOf(sheet.serialDate), date, qint64(sheet.lines.size()), number});
        // Taken after the header's update, so the outcome carries the stamp of the finished sheet
        // and the screen can correct it again.
        out.stamp = records::stampDocument(cnn, "Empattendance", number);
        common::WriteUserLog(cnn, QString::fromLatin1(kDailySheet.auditType), QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::DropSaveLock(cnn, QString::fromLatin1(kSanctionsLock));
        out.created = !stored;
    };
    // Another desktop saved the number or a sheet of the date meanwhile.
    return common::saveInTransaction<Out>(cnn, save, [&](Out &out) {
        std::optional<AttendanceRefusal> header;
        // checkHeader queries the database, and that may fail as well at this point. The error is
        // swallowed so that the user still gets one of the refusals below.
        try {
            header = checkHeader(cnn, sheet);
        } catch (const db::Error &) {
        }
        // A header test that fails now names the cause. Otherwise the refusal is chosen by
        // elimination: the number for a new sheet, the date for a correction, whose number was
        // meant to be stored already.
        if (header)
            common::refuseDocument(out, *header);
        else if (asNew)
            common::refuseDocument(out, AttendanceRefusal{common::alreadySavedMessage(sheet.number.trimmed()),
                                                          AttendanceField::Number});
        else
            common::refuseDocument(out, AttendanceRefusal{kDuplicateDate, AttendanceField::AttendanceDate});
    });
}

DailyRecord ShowDailyStaffAttendance(db::Connection &cnn, const QString &numberText)
{
    DailyRecord r;
    // Today's date is the default for a new sheet. It also remains where no header is found or a
    // stored date is NULL.
    r.sheet.serialDate = r.sheet.attendanceDate = Date::today().toString();
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    r.sheet.number = QString::number(*number);
    // The lines and the header with its stamp of one moment.
    db::DocumentMoment moment(cnn);
    // The outer joins keep a line whose employee, department, designation or type no longer
    // exists; its name is then empty but its number is still there.
    auto rs = cnn.query(QStringLiteral(
                            "SELECT d.Empno, e.Empname, d.Department, p.Department, d.Designation, g.Designation, "
                            "d.Attendance, a.Attendancetype, d.Intime, d.Outtime FROM EmpAttendancedetail d "
                            "LEFT JOIN Empmaster e ON e.Empno = d.Empno "
                            "LEFT JOIN Department p ON p.Departmentno = d.Department "
                            "LEFT JOIN Designation g ON g.Designationno = d.Designation "
                            "LEFT JOIN AttendanceType a ON a.Sno = d.Attendance WHERE d.Sno = ? ORDER BY d.Empno"),
                        {*number});
    // Captures the recordset by reference and so reads whichever row the loop stands on. A NULL
    // becomes an empty text, not midnight.
    const auto time = [&rs](int col) { return rs.isNull(col) ? QString() : attendanceTimeText(rs.time(col)); };
    while (rs.next())
        r.sheet.lines.push_back({.employee = rs.text(1), .department = rs.text(3), .designation = rs.text(5),
                                 .attendance = rs.text(7), .inTime = time(8), .outTime = time(9),
                                 .empno = rs.integer(0), .departmentNo = rs.integer(2), .designationNo = rs.integer(4),
                                 .attendanceNo = rs.integer(6)});
    moment.step();
    // If the header came from a later moment, old lines could be paired with the stamp of another
    // desktop's newer save, and a correction made from them would pass the stamp test and
    // overwrite it.
    auto h = cnn.query(QStringLiteral("SELECT Sdate, Attendancedate, Nitem, COALESCE(Changestamp, 0) FROM Empattendance "
                                      "WHERE Sno = ?"),
                       {*number});
    // Only the header sets found, so lines without a header come back with found false.
    if (h.next()) {
        r.found = true;
        if (!h.isNull(0))
            r.sheet.serialDate = h.date(0).toString();
        if (!h.isNull(1))
            r.sheet.attendanceDate = h.date(1).toString();
        r.items = h.integer(2);
        // The stamp is put in the record, while r.sheet.stamp stays empty. A caller that wants its
        // correction held to this sheet must copy it there, because the save skips the test when
        // no stamp is given.
        r.stamp = h.integer(3);
    }
    return r;
}

masters::DeleteOutcome DeleteDailyStaffAttendance(db::Connection &cnn, const QString &numberText,
                                                  std::optional<qint64> shownStamp)
{
    // A screen's deletion takes only the sheet it loaded.
    return deleteShownDocument(cnn, kDailySheet, numberText, shownStamp, [](qint64 n) { return QStringLiteral("Attendance No %1").arg(n); });
}

// Headers without an attendance date are left out. Sno settles the order where two sheets bear the
// same date.
std::vector<DailyListRow> ListDailyStaffAttendance(db::Connection &cnn)
{
    return masters::readRows<DailyListRow>(
        cnn.query(QStringLiteral("SELECT Sno, Sdate, Attendancedate, Nitem FROM Empattendance "
                                 "WHERE Attendancedate IS NOT NULL ORDER BY Attendancedate, Sno")),
        [](const db::Recordset &rs) {
            return DailyListRow{rs.text(0), rs.date(1).toString(), rs.date(2).toString(), rs.text(3)};
        });
}

} // namespace raridi::staff
