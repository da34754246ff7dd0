#pragma once
// Daily student attendance sheets (tables SAttendance and SAttendancedetail): one
// sheet per attendance date, class and section (0: the whole class), one mark per
// student, "P" or "A" (a blank mark is stored as "P"). Nothing here touches a widget.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::students {

inline constexpr const char *kAttendanceMenuKey = "mnuAdmission(3)";
inline constexpr const char *kAttendanceReportCode = "SATT";
inline constexpr int kAttendanceFormNo = 7;

// One student row of the sheet's grid.
struct AttendanceRow {
    QString studentName, admissionNo, registrationNo, rollNo, fatherName, mark;
};

struct AttendanceSheet {
    QString number;         // Text1
    QString serialDate;     // MaskEdBox1
    QString attendanceDate; // MaskEdBox2
    QString className;      // Text15
    QString classCode;      // Text9
    QString sectionName;    // Text16
    QString sectionCode;    // Text11
    std::vector<AttendanceRow> rows;
    // A stored sheet's stamp as its screen loaded it (StoredAttendance::stamp): the save
    // writes over only that sheet, refused "S.Attendance No 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another class's under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

enum class AttendanceField { None, Number, SerialDate, AttendanceDate, Class, Students };

struct AttendanceRefusal {
    QString message;
    AttendanceField focus = AttendanceField::None;
};

struct AttendanceOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    int saved = 0; // detail rows written
    AttendanceRefusal refusal;
    QString error;
    qint64 stamp = 0; // Saved: the sheet's new stamp, which its screen keeps
};

// The students of a class, narrowed to a section above 0, not transferred out, with
// blank marks, in the order the data file gives them.
std::vector<AttendanceRow> FillAttendanceStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode);

// True when another sheet (another number) has the date, class and section.
bool IsDuplicateAttendanceSheet(db::Connection &cnn, const QString &numberText, const QString &attendanceDate,
                                qint64 classCode, qint64 sectionCode);

// The checks of Accept, in order.
std::optional<AttendanceRefusal> checkAttendanceSheet(db::Connection &cnn, const AttendanceSheet &s);

// One transaction: the checks again (the duplicate check inside it, with the unique
// index behind it); for a new sheet the number neither saved meanwhile nor held
// elsewhere; the detail rows replaced (rows without an admission number skipped, a
// blank mark stored "P"); the header with Nitem = the rows saved; the audit row.
AttendanceOutcome SaveAttendanceSheet(db::Connection &cnn, const AttendanceSheet &s, bool asNew);

struct StoredAttendance {
    bool found = false;
    AttendanceSheet sheet; // its rows sorted by student name
    qint64 stamp = 0;      // of its last save (db/TakeForChange.h); 0: none
};
StoredAttendance ShowAttendanceSheet(db::Connection &cnn, const QString &numberText);

// Recycle-bin copy with its detail rows, the rows, the header, the audit row, in one
// transaction. NotFound (no sheet of that number) writes nothing. With `shownStamp`
// (the stamp the screen loaded), refused (InUse, in the words of AttendanceSheet::stamp)
// when the stored sheet is no longer the one loaded.
masters::DeleteOutcome DeleteAttendanceSheet(db::Connection &cnn, const QString &numberText,
                                             std::optional<qint64> shownStamp = std::nullopt);

struct AttendanceListRow {
    QString number, serialDate, attendanceDate, className, sectionName;
};
// Every sheet with a serial date, by attendance date, then serial date and number.
std::vector<AttendanceListRow> ListAttendanceSheets(db::Connection &cnn);

// The eight statements of the "SATT" print, the sheet's number bound to the first and
// the second (the second reads only the sheet's rows).
QString attendancePrintQueryList();
std::vector<db::Params> attendancePrintParams(const QString &numberText);

} // namespace raridi::students
