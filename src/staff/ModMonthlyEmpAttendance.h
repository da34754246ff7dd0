#pragma once
// Monthly staff attendance sheets (tables EmpMonthlyAttendance and
// EmpMonthlyAttendancedetail): for one work month, each marked employee's days per
// attendance type and the month's credited days (CRDAYS), which salary preparation
// reads. The fill counts the daily sheets' lines inside the month and the sanctioned
// leave days inside it, per employee and type; credited = count x CountDays. Nothing
// here touches a widget.

#include "staff/ModAttendanceType.h"

#include "db/Date.h"

#include <set>

namespace raridi::staff {

inline constexpr const char *kMonthlyAttendanceMenuKey = "mnuEmployeemenu(8)";
inline constexpr const char *kMonthlyAttendanceReportCode = "MONTHLY ATTENDANCE";
inline constexpr int kMonthlyAttendanceFormNo = 25;

// One attendance type's group of columns on the sheet.
struct AttendanceColumn {
    qint64 type = 0;      // AttendanceType.Sno, the count column's tag
    QString shortName;    // the heading
    double countDays = 0; // days credited per counted day
    QString kind;         // P, O, L or A
};
// Every attendance type, by number.
std::vector<AttendanceColumn> MonthlyAttendanceColumns(db::Connection &cnn);

struct WorkMonthInfo {
    qint64 number = 0;
    QString name;
    Date from, to;
    double totalDays = 0, sundays = 0, holidays = 0;
    double workingDays() const { return totalDays - sundays - holidays; }
};
std::optional<WorkMonthInfo> ReadWorkMonth(db::Connection &cnn, qint64 number);
// A work month by its number or, failing that, its name (trimmed, any case).
std::optional<WorkMonthInfo> FindWorkMonth(db::Connection &cnn, const QString &text);

// One employee's row of the sheet.
struct MonthlyRow {
    qint64 empno = 0;
    QString name;
    QString department, designation;
    qint64 departmentNo = 0, designationNo = 0;
    double tdays = 0, sdays = 0, hdays = 0, wdays = 0;
    std::vector<double> counts; // one per column
    double crdays = 0;
    bool marked = false;
};

// CRDAYS of the counts: the sum of count x CountDays over the columns.
double creditedDays(const std::vector<AttendanceColumn> &columns, const std::vector<double> &counts);

// The rows of every employee who has not left and has a service record on or before
// the month's last day, with the post in force then, except those in `onSheet`:
// daily lines of the month counted per type, sanctioned days inside the month added.
std::vector<MonthlyRow> FillMonthlyStaffAttendance(db::Connection &cnn, const WorkMonthInfo &month,
                                                   const std::vector<AttendanceColumn> &columns,
                                                   const std::set<qint64> &onSheet = {});

struct MonthlySheet {
    QString number;        // Text1
    QString date;          // MaskEdBox1
    QString workMonthName; // Text9
    QString workMonthNo;   // Text2
    std::vector<AttendanceColumn> columns;
    std::vector<MonthlyRow> rows;
    // A stored sheet's stamp as its screen loaded it (MonthlyRecord::stamp): the save
    // writes over only that sheet, refused "Monthly Attendance No 3 was changed or deleted
    // on another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another under its number).
    // Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
    int marked() const;
};

// The checks of Accept, in order: number, date, work month, then no marked employee
// stored on another sheet of the work month.
std::optional<AttendanceRefusal> checkMonthlySheet(db::Connection &cnn, const MonthlySheet &sheet);

// One transaction: the checks again; for a new sheet the number not saved meanwhile;
// the lines replaced by one per marked employee and column; the header (Nitem = marked
// rows); then the audit row.
AttendanceSaveOutcome SaveMonthlyStaffAttendance(db::Connection &cnn, const MonthlySheet &sheet, bool asNew);

struct MonthlyRecord {
    bool found = false;
    MonthlySheet sheet; // rows marked, counts in the current columns
    qint64 items = 0;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
MonthlyRecord ShowMonthlyStaffAttendance(db::Connection &cnn, const QString &numberText);

// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// MonthlySheet::stamp) when the stored sheet is no longer the one loaded.
masters::DeleteOutcome DeleteMonthlyStaffAttendance(db::Connection &cnn, const QString &numberText,
                                                    std::optional<qint64> shownStamp = std::nullopt);

struct MonthlyListRow {
    QString number, date, workMonth, items;
};
std::vector<MonthlyListRow> ListMonthlyStaffAttendance(db::Connection &cnn);

// The print's eight statements joined by "::", and their bound values: the sheet's
// number for the first two.
QString monthlyAttendanceQueryList();
std::vector<db::Params> monthlyAttendanceQueryParams(qint64 number);

} // namespace raridi::staff
