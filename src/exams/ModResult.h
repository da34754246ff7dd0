#pragma once
// Exam result sheets: the marks of one class (and section) in one subject of one exam
// and session. A sheet is a Result row and one Resultdetail row per student, in the
// order written. The entry window (FrmResult.h) calls these with what its boxes and
// marks grid hold; nothing here touches a widget.
//
// A save is one transaction: the checks again (one sheet per session, exam, class,
// subject and section; a new number not saved meanwhile; the lines of a modified sheet
// unchanged since shown), the lines rewritten, the header, the audit row. A delete is
// one transaction: the recycle-bin copy with the lines, both deleted, the audit row.
//
// Grading a line is a pure function of its marks, the subject's scheme and its bands
// (ComputeResultLineMarks); the window reads the scheme and bands once per subject.

#include "exams/ModExamMasters.h"
#include "exams/ResultMarks.h"

#include <array>
#include <vector>

namespace raridi::exams {

inline constexpr const char *kResultMenuKey = "mnuExamResult(0)";
inline constexpr const char *kQuestionBankMenuKey = "mnuQuestionbank(0)";
inline constexpr const char *kCrossListMenuKey = "mnuExCrosslist(0)";
inline constexpr const char *kReportCardMenuKey = "mnuExamsReportcard(0)";

// The columns of the marks grid.
enum ResultColumn {
    kColStudent = 0,
    kColRegdNo = 1,
    kColRollNo = 2,
    kColFather = 3,
    kColMarks = 4,
    kColAdmission = 5,
    kColGrade = 6,
    kColPoint = 7,
    kColWeighted = 8,
    kColIndicator = 9,
    kColIndicatorNo = 10,
    kResultColumns = 11
};
// One grid row as the grid shows it, column by column.
using ResultGridRow = std::array<QString, kResultColumns>;

// ---- marks scheme, weighted marks and grades --------------------------------------

struct GradeBand {
    qint64 gradeNo = 0;
    QString name;
    Marks min, max; // both included
    Marks point;
    QString remarks;
};

struct MarksScheme {
    qint64 subgroup = 0;
    qint64 subsection = 0;
    bool nonTeaching = false;
    // What the Full, Pass and WTG% boxes show: empty when the exam gives no scheme.
    QString fullMarks, passMarks, wtgPercent;
    std::vector<GradeBand> bands; // in Gradeno order
    QString legend;
};

// The subject's scheme in the exam, its bands and legend. A subject that the exam
// gives no full marks is marked out of its highest band point.
MarksScheme LoadSubjectMarksScheme(db::Connection &cnn, qint64 subcode, qint64 examNo);
// "A1(91-100) : 10, AB : 0": the bands in the order given.
QString gradeLegend(const std::vector<GradeBand> &bands);

// What a line's marks give: the texts of its Grade, Point, WTG and remark.
struct LineMarks {
    QString grade;
    QString point;
    QString weighted;
    QString remark;
    friend bool operator==(const LineMarks &, const LineMarks &) = default;
};
// The marks (a box's text: its leading number) graded against the bands: a teaching
// subject with full marks grades the whole percentage (half up); otherwise the marks
// themselves are tested and the band's point goes into WTG. The last fitting band
// wins. WTG is the marks x WTG% / 100, half up, when both are above 0.
LineMarks ComputeResultLineMarks(const QString &marksText, Marks fullMarks, Marks wtgPercent, bool nonTeaching,
                                 const std::vector<GradeBand> &bands);

// The working line that a descriptive indicator fills: empty marks, grade and point
// take the indicator's point and grade; filled ones stay. False when there is no such
// indicator (nothing changes).
struct WorkingLine {
    QString marks, grade, point;
};
bool LookupIndicatorGrade(db::Connection &cnn, double indicatorNo, WorkingLine &line);

// ---- records ------------------------------------------------------------------------

// One line as saved.
struct ResultLine {
    qint64 admissionNo = 0;
    Marks obtained;
    QString grade;   // blank: not written
    Marks gradePoint;
    Marks credit;
    QString remarks; // blank: not written
    qint64 indicatorNo = 0;
    QString studentName; // as the grid showed it (a refusal names her by it; blank: her number)
};

struct ResultSheetEntry {
    QString number;    // as typed
    QString sheetDate; // the date box's text ("  /  /    " when blank)
    QString examName;  // or the regular test's
    qint64 examNo = 0; // or RegularTestno
    QString sessionName;
    qint64 sessionNo = 0;
    QString className;
    qint64 classCode = 0;
    QString subjectName;
    qint64 subcode = 0;
    QString sectionName;
    qint64 sectionCode = 0;
    qint64 examiner = 0; // 0 when the examiner box is blank
    QString examinerName; // as the box showed it (a refusal names him by it; blank: his number)
    Marks fullMarks, passMarks;
    QString remarks;
    std::vector<ResultLine> lines;
    // A stored sheet's stamp as its screen loaded it (ResultSheetRecord::stamp): a
    // correction writes over only that sheet, refused "Serial No. 3 was changed or deleted
    // on another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another under its number).
    // Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct ResultSheetRecord {
    QString sheetDate; // dd/mm/yyyy, empty when none
    qint64 examNo = 0, sessionNo = 0, classCode = 0, subcode = 0, sectionCode = 0, examiner = 0;
    QString examName, sessionName, className, subjectName, sectionName, examinerName;
    QString items;
    QString fullMarks, passMarks; // as stored, plain decimals
    QString remarks;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};

// The students of a class (and of a section above 0) who have not left: by roll number
// (none last), then admission number; marks and grades empty.
std::vector<ResultGridRow> FillResultGridWithClass(db::Connection &cnn, qint64 classCode, qint64 sectionCode);
// Name, registration number, roll number and father's name of a student; empty texts
// when none.
std::array<QString, 4> ShowResultLineStudent(db::Connection &cnn, qint64 admissionNo);

// ---- the sheet core -----------------------------------------------------------------
// Exam result sheets and regular test result sheets are kept alike: a header keyed by
// its number naming session, exam (or regular test), class, subject and section, and
// one line per student. What differs is given by the kind.
struct SheetKind {
    QString header;      // Result / TestResult
    QString detail;      // Resultdetail / TestResultdetail
    QString key;         // Resultno / TestResultno
    QString date;        // Resultdate / TestResultdate
    QString second;      // Examno / RegularTestno
    QString secondTable; // Exam / RegularTest
    QString secondName;  // Examname / RegularTestname
    QString secondMissing, duplicate, changed, serialSaved;
    QString auditSave, auditDelete, bin;
    bool gradedLines = true; // exam lines carry grade, point, credit, remark, indicator
};
const SheetKind &examSheetKind();
const SheetKind &testSheetKind();

// The stored sheet of a number, lines in the order written (the regular test lines fill
// the first six columns).
std::optional<ResultSheetRecord> findSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText);
std::vector<ResultGridRow> sheetLines(db::Connection &cnn, const SheetKind &k, const QString &numberText);
// What the stored lines of a number are now, to tell a change made elsewhere.
QString sheetLinesStamp(db::Connection &cnn, const SheetKind &k, const QString &numberText);
// The sheet a screen shows: its header with its stamp, its lines and what they are
// (sheetLinesStamp), all of one save (read in one db::DocumentMoment). No header: none
// stored under the number.
struct ShownSheet {
    std::optional<ResultSheetRecord> header;
    std::vector<ResultGridRow> lines;
    QString linesStamp;
};
ShownSheet showSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText);
// S.No., S.Date, session, exam (test), class, section, subject, full, pass, examiner,
// remarks; by date, then number.
ListRows listSheets(db::Connection &cnn, const SheetKind &k);
// True when another number holds a sheet of the entry's combination (a blank name
// counts as code 0). Throws db::Error when it cannot read.
bool findDuplicateSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e);
// The checks of a save, in order: serial number given, not zero, a whole number; the
// date; exam (test), session, class and subject named; no other sheet of the
// combination; a new number not saved meanwhile; a modified sheet still the one its
// screen loaded (ResultSheetEntry::stamp, when given) and its stored lines as shown
// (`shownStamp`, when given).
std::optional<ExamRefusal> checkSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e, bool isNew,
                                      const std::optional<QString> &shownStamp = std::nullopt);
// One transaction: the checks again, the lines rewritten (one batch), the header, the
// audit row.
ExamSaveOutcome saveSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e, bool isNew,
                          const std::optional<QString> &shownStamp = std::nullopt);
// One transaction: the recycle-bin copy with the lines, both deleted, the audit row. With
// `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// ResultSheetEntry::stamp) when the stored sheet is no longer the one loaded.
masters::DeleteOutcome deleteSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText,
                                   std::optional<qint64> shownStamp = std::nullopt);

// The exam sheets.
inline std::optional<ResultSheetRecord> findResultSheet(db::Connection &cnn, const QString &numberText)
{
    return findSheet(cnn, examSheetKind(), numberText);
}
inline std::vector<ResultGridRow> resultSheetLines(db::Connection &cnn, const QString &numberText)
{
    return sheetLines(cnn, examSheetKind(), numberText);
}
inline QString resultLinesStamp(db::Connection &cnn, const QString &numberText)
{
    return sheetLinesStamp(cnn, examSheetKind(), numberText);
}
inline ListRows ListResultSheets(db::Connection &cnn)
{
    return listSheets(cnn, examSheetKind());
}
inline bool FindDuplicateResultSheet(db::Connection &cnn, const ResultSheetEntry &e)
{
    return findDuplicateSheet(cnn, examSheetKind(), e);
}
inline std::optional<ExamRefusal> checkResultSheet(db::Connection &cnn, const ResultSheetEntry &e, bool isNew,
                                                   const std::optional<QString> &shownStamp = std::nullopt)
{
    return checkSheet(cnn, examSheetKind(), e, isNew, shownStamp);
}
inline ExamSaveOutcome SaveResultSheet(db::Connection &cnn, const ResultSheetEntry &e, bool isNew,
                                       const std::optional<QString> &shownStamp = std::nullopt)
{
    return saveSheet(cnn, examSheetKind(), e, isNew, shownStamp);
}
inline masters::DeleteOutcome DeleteResultSheet(db::Connection &cnn, const QString &numberText,
                                                std::optional<qint64> shownStamp = std::nullopt)
{
    return deleteSheet(cnn, examSheetKind(), numberText, shownStamp);
}

// ---- printing -----------------------------------------------------------------------

// The printed sheet: form "EXAM RESULT SHEET" (layout RESULT): the school's heading,
// the header's names and the lines by roll number.
inline constexpr const char *kResultFormName = "EXAM RESULT SHEET";
QString resultQueryList();
std::vector<db::Params> resultQueryParams(qint64 number);
void registerResultPrintForm();
void previewResultSheet(const QString &numberText);

// The tables that keep the codes of the masters a sheet names, for their delete checks.
void addResultReferences();

} // namespace raridi::exams
