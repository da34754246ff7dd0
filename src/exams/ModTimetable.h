#pragma once
// The class timetables (Timetable: one class and section for a range of dates) and
// their lines (Timetabledetail: a day of the week, a period, a subject, a teacher).
// The timetable window (FrmTimetable.h) calls these with what its boxes hold; nothing
// here touches a widget.
//
// A timetable is stored line by line: Ok adds a line and writes the header with it,
// taking a line back deletes it and writes the header, Accept writes the header. Each
// of these writes, and a delete, is one transaction that first takes the timetables'
// save-turn lock row, so that desktops check one after the other:
//   - the number (whole, above 0; a new timetable whose number was saved meanwhile is
//     refused), the dates (To not before From), the class;
//   - the date range against the other timetables of the class and section: closed
//     ranges [F, T] and [F', T'] clash when F <= T' and F' <= T (no section is 0);
//   - when the dates, class or section differ from the stored header, every stored
//     line's teacher again under the new dates;
//   - a new line: its day and period free in the timetable (also a unique index), its
//     teacher free on that day and period in every other timetable whose range
//     overlaps;
// then the rows, the header (Nitem = the lines stored) and the audit row "Time-Table"
// ("Created" for a new header, else "Modified"). A refusal writes nothing.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::exams {

inline constexpr const char *kTimetableMenuKey = "mnuTimetable(0)";
inline constexpr const char *kClassTimetablesMenuKey = "mnuClasstimetable(0)";
inline constexpr const char *kTeacherTimetablesMenuKey = "mnuTeachersTimetable(0)";
inline constexpr const char *kPeriodViewMenuKey = "mnuDailytimetablePeriod(0)";
inline constexpr const char *kTeacherViewMenuKey = "mnuDailytimetablePeriod(1)";
inline constexpr const char *kClassViewMenuKey = "mnuDailytimetablePeriod(2)";

// The print forms of the timetables, report code "TBL".
inline constexpr int kTimetableForm = 31;
inline constexpr int kClassTimetablesForm = 32;
inline constexpr int kTeacherTimetablesForm = 33;

// What the boxes of the header hold. A date not given is null.
struct TimetableHeader {
    QString number;
    Date entryDate;
    Date fromDate;
    Date toDate;
    bool classGiven = false; // the class box holds a name
    qint64 classCode = 0;
    qint64 sectionCode = 0; // 0: no section
    QString className, sectionName; // as the boxes showed them (a refusal names them)
    // A stored timetable's stamp as its screen loaded it or last wrote it
    // (StoredTimetable::stamp, TimetableOutcome::stamp): Ok, taking a line back and Accept
    // write over only that timetable, refused "Time-Table No 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another
    // desktop wrote it since, or deleted it (and perhaps saved another class's under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct TimetableLine {
    qint64 day = 0;
    qint64 period = 0;
    qint64 subject = 0;
    qint64 teacher = 0;
    QString dayName;
    QString periodName;
    QString subjectName;
    QString teacherName;
};

// What the line boxes hold: a name given or not, and the code box.
struct LineBoxes {
    bool dayGiven = false, periodGiven = false, subjectGiven = false, teacherGiven = false;
    TimetableLine line;
};

struct TimetableRefusal {
    QString message;
    QString focus; // the control that gets the focus (objectName)
    // A line refused as a duplicate of one already stored: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};

struct TimetableOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    TimetableRefusal refusal;
    QString error;
    qint64 stamp = 0; // Saved: the timetable's new stamp, which its screen keeps
};

struct StoredTimetable {
    Date entryDate, fromDate, toDate;
    qint64 classCode = 0;
    qint64 sectionCode = 0;
    QString className, sectionName;
    qint64 items = 0;
    qint64 stamp = 0; // of its last write (db/TakeForChange.h); 0: none
};

// The header of the number, or nothing.
std::optional<StoredTimetable> findTimetable(db::Connection &cnn, const QString &numberText);
// Its lines by day, then period, with the names of their codes (empty when gone).
std::vector<TimetableLine> timetableLines(db::Connection &cnn, const QString &numberText);
// The timetable a screen shows: its header with its stamp and its lines, all of one
// write (read in one db::DocumentMoment). No header: none stored under the number.
struct ShownTimetable {
    std::optional<StoredTimetable> header;
    std::vector<TimetableLine> lines;
};
ShownTimetable showTimetable(db::Connection &cnn, const QString &numberText);
// S.No., S.Date, From Date, To Date, Class, Section of the timetables with an entry
// date, by number.
std::vector<QStringList> listTimetables(db::Connection &cnn);

// The refusals of the number box, in order: blank, zero, not a whole number above 0.
std::optional<TimetableRefusal> checkTimetableNumber(const QString &numberText);

// The three clash rules, as the saves run them (Sno: the timetable itself, left out).
bool timetableDatesClash(db::Connection &cnn, qint64 sno, const Date &from, const Date &to, qint64 classCode,
                         qint64 sectionCode);
bool isPeriodTakenOnDay(db::Connection &cnn, qint64 sno, qint64 day, qint64 period);
bool isTeacherBusy(db::Connection &cnn, qint64 sno, qint64 day, qint64 period, qint64 teacher, const Date &from,
                   const Date &to);

// Ok: the line added to the timetable of the header. isNew: the window shows no stored
// header for the number.
TimetableOutcome addTimetableLine(db::Connection &cnn, const TimetableHeader &h, const LineBoxes &line, bool isNew);
// The stored line of the day and period taken out.
TimetableOutcome takeBackTimetableLine(db::Connection &cnn, const TimetableHeader &h, qint64 day, qint64 period,
                                       bool isNew);
// Accept's checks before its question: number, dates, class, lines (the lines shown).
std::optional<TimetableRefusal> checkTimetableSave(const TimetableHeader &h, int linesShown);
// Accept: the header written.
TimetableOutcome saveTimetable(db::Connection &cnn, const TimetableHeader &h, bool isNew);
// The timetable with its lines, into the recycle bin ("TIME-TABLE") and gone. With
// `shownStamp` (the stamp the screen holds), refused (InUse, in the words of
// TimetableHeader::stamp) when the stored timetable is no longer the one shown.
masters::DeleteOutcome deleteTimetable(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);

// The print of one timetable (form 31): the nine statements and their values.
QStringList timetableStatements(const QString &first);
void previewTimetable(const QString &numberText);
// The menu's printouts of chosen classes and sections (form 32), of chosen teachers
// (form 33): the choice asked in the report option window.
void PrintClassTimetables();
void PrintTeacherTimetables();
// Statement 1 of each, with its values (nothing chosen in a list: no condition).
std::pair<QString, db::Params> classTimetablesStatement(const QList<qint64> &classes, const QList<qint64> &sections);
std::pair<QString, db::Params> teacherTimetablesStatement(const QList<qint64> &teachers);

// The daily views: the lines of a day ("dd/mm/yyyy") by period, teacher or class,
// into the daily register window, the choice asked first.
void ShowPeriodWiseTimetableForDay(const QString &day);
void ShowTeacherTimetableForDay(const QString &day);
void ShowClassTimetableForDay(const QString &day);

enum class DayView { Period, Teacher, Class };
// One view's grid rows, as the window shows them: row 0 the headings.
struct DayViewCell {
    QString text;
    bool yellow = false; // a group row's heading cell
    bool blue = false;   // the teacher is not marked present
};
using DayViewRows = std::vector<std::vector<DayViewCell>>;
// The choice list of a view: text and number.
std::vector<std::pair<QString, qint64>> dayViewChoices(db::Connection &cnn, DayView view);
DayViewRows dayViewRows(db::Connection &cnn, DayView view, const Date &day, const QList<qint64> &chosen);
QString dayViewTitle(DayView view);
QString dayViewKind(DayView view);

// The weekday of a date counted from Sunday = 1.
int weekdayNumber(const Date &day);

// The timetables' references, restore steps, print forms and screens.
void registerTimetableData();

} // namespace raridi::exams
