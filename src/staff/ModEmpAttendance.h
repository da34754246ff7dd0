#pragma once
// Daily staff attendance sheets (tables Empattendance and EmpAttendancedetail): for
// one attendance date, each employee's attendance type with the times of coming and
// going. One sheet per date; an employee at most once on a sheet and never on a day
// of a leave sanction, both told by the employee's number. Nothing here touches a
// widget.

#include "staff/ModAttendanceType.h"

#include "db/Date.h"

#include <QTime>

namespace raridi::staff {

// One line of a sheet. Times as the boxes show them ("09:30 AM"), empty when not given.
struct DailyLine {
    QString employee;     // column 0
    QString department;   // 1
    QString designation;  // 2
    QString attendance;   // 3
    QString inTime;       // 4
    QString outTime;      // 5
    qint64 empno = 0;     // 6
    qint64 departmentNo = 0;  // 7
    qint64 designationNo = 0; // 8
    qint64 attendanceNo = 0;  // 9
};

struct DailySheet {
    QString number;         // Text1
    QString serialDate;     // MaskEdBox1
    QString attendanceDate; // MaskEdBox2
    std::vector<DailyLine> lines;
    // A stored sheet's stamp as its screen loaded it (DailyRecord::stamp): the save writes
    // over only that sheet, refused "Attendance No 3 was changed or deleted on another
    // desktop since this screen showed it: show it again ???" when another desktop saved
    // it since, or deleted it (and perhaps saved another under its number). Nothing: any
    // stored one.
    std::optional<qint64> stamp = std::nullopt;
};

// The employee's name and the post in force on the date (the service record with the
// latest Fromdate on or before it); without such a record the post is empty.
struct EmployeePost {
    bool found = false; // the employee exists
    QString name;
    qint64 departmentNo = 0, designationNo = 0;
    QString department, designation;
};
EmployeePost ShowEmployeePostForAttendance(db::Connection &cnn, qint64 empno, const Date &date);

// True when another sheet (another number) is dated on the day.
bool IsDuplicateAttendanceDate(db::Connection &cnn, const QString &numberText, const Date &date);

// The refusal of an employee on the date: a leave sanction covering it, else the
// employee already among `lines`.
std::optional<QString> CheckAttendanceLeaveAndDuplicate(db::Connection &cnn, qint64 empno, const Date &date,
                                                        const std::vector<DailyLine> &lines);

// A time box's text as a time of day: "hh:mm AM/PM" (hours 1 to 12) or "hh:mm" (0 to
// 23); nothing for any other text. isBlankTime: the box shows only its mask.
std::optional<QTime> parseAttendanceTime(const QString &text);
bool isBlankTime(const QString &text);
QString attendanceTimeText(const QTime &t); // "hh:mm AM/PM"

// The pair of times: each a valid time, and both or neither given.
std::optional<AttendanceRefusal> CheckAttendanceTimes(const QString &inTime, const QString &outTime);

// The checks of adding `line` to the sheet, in order.
std::optional<AttendanceRefusal> checkDailyLine(db::Connection &cnn, const DailySheet &sheet, const DailyLine &line);
// The checks of Accept, in order (the lines' own tests are the save's).
std::optional<AttendanceRefusal> checkDailySheet(db::Connection &cnn, const DailySheet &sheet);

// One transaction: the checks again; for a new sheet the number not saved meanwhile;
// each line's leave and duplicate tests against the attendance date as it stands;
// the lines replaced, the header (Nitem = lines written), then the audit row.
AttendanceSaveOutcome SaveDailyStaffAttendance(db::Connection &cnn, const DailySheet &sheet, bool asNew);

struct DailyRecord {
    bool found = false;
    DailySheet sheet; // lines in the order stored, names looked up
    qint64 items = 0;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
DailyRecord ShowDailyStaffAttendance(db::Connection &cnn, const QString &numberText);

// The recycle-bin copy (header and lines), the rows and the audit row in one
// transaction; NotFound when there is no header (lines left under the number go).
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// DailySheet::stamp) when the stored sheet is no longer the one loaded.
masters::DeleteOutcome DeleteDailyStaffAttendance(db::Connection &cnn, const QString &numberText,
                                                  std::optional<qint64> shownStamp = std::nullopt);

struct DailyListRow {
    QString number, serialDate, attendanceDate, items;
};
std::vector<DailyListRow> ListDailyStaffAttendance(db::Connection &cnn);

} // namespace raridi::staff
