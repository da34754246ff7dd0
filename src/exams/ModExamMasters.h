#pragma once
// The data work of the exam masters: exams (Exam), result grade bands (Grade),
// descriptive indicators (DIndicator), exam timings (ExTime) and regular tests
// (RegularTest). The windows (FrmExamMasters.h) call these with what their boxes hold;
// nothing here touches a widget.
//
// Every save is one transaction: the checks run inside it (so that a name or a timing
// saved a moment earlier on another desktop is seen), then the row, then its audit
// row. A new entry (`isNew`: the window showed no stored entry of the number) is only
// ever added: a row of its number saved meanwhile refuses the save. Every delete is
// one transaction too: refused while another table keeps the number; else the
// recycle-bin copy, the row and the audit row.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::exams {

inline constexpr const char *kExamMenuKey = "mnuExammastercreation(0)";
inline constexpr const char *kTimingMenuKey = "mnuExammastercreation(6)";
inline constexpr const char *kGradeMenuKey = "mnuExammastercreation(7)";
inline constexpr const char *kIndicatorMenuKey = "mnuExammastercreation(9)";
inline constexpr const char *kRegularTestMenuKey = "mnuExammastercreation(11)";

// A refusal of a save: the message, the control that gets the focus (its objectName)
// and whether it is shown with the information icon (else the exclamation).
struct ExamRefusal {
    QString message;
    QString focus;
    bool information = false;
    // A line refused as a duplicate of one already added: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};

struct ExamSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    ExamRefusal refusal;
    QString error; // Failed: the database's message
    qint64 stamp = 0; // Saved, of a stamped kind: the stamp written, which its screen keeps
};

// The outcome of a screen's save of a stamped entry, its stamp kept in `shown` (the stamp
// the screen holds for its next save) when the save went through.
inline ExamSaveOutcome keepingStamp(const ExamSaveOutcome &out, std::optional<qint64> &shown)
{
    if (out.status == ExamSaveOutcome::Saved)
        shown = out.stamp;
    return out;
}

// The refusals of a number box, in order: nothing typed, zero (by value), not a whole
// number above 0. Focus "Text1".
std::optional<ExamRefusal> checkNumber(const QString &numberText, const QString &emptyMessage,
                                       const QString &what);

// One list row per record, as the grids show them.
using ListRows = std::vector<QStringList>;

// A master that a stored record names, as its boxes show it: the code and the name (both
// empty where it names none).
struct NamedCode {
    QString code;
    QString name;
};
// A master box as the window read it: whether it holds a name, and what its code box holds.
struct PickedCode {
    bool given = false;
    qint64 code = 0;
};

// Each master here keeps a stamp of its last change (Changestamp, db/TakeForChange.h): its
// record holds the stamp as read (0: none stored), its entry the stamp its screen showed
// (none: a new entry, or a caller that loaded nothing). A save of a stored entry with a
// stamp writes only while the row still bears it, and a delete with one removes only the
// entry shown; else both are refused, "Exam No. 3 was changed or deleted on another
// desktop since this screen showed it: show it again ???", and nothing is written. A save
// that goes through holds the stamp its row ends with (ExamSaveOutcome::stamp), which the
// screen keeps for its next save.

// ---- exams ---------------------------------------------------------------------------

struct ExamEntry {
    QString number;
    QString name;
    QString shortName;
    double weightage = 0;
    PickedCode group;
    PickedCode subGroup;
    std::optional<qint64> stamp = std::nullopt;
};
struct ExamRecord {
    QString name;
    NamedCode group;
    NamedCode subGroup;
    QString shortName;
    QString weightage;
    qint64 stamp = 0;
};
std::optional<ExamRecord> findExam(db::Connection &cnn, const QString &numberText);
// No., name, group, sub-group, short name, weightage; by name.
ListRows listExams(db::Connection &cnn);
std::optional<ExamRefusal> checkExam(db::Connection &cnn, const ExamEntry &e, bool isNew);
ExamSaveOutcome saveExam(db::Connection &cnn, const ExamEntry &e, bool isNew);
masters::DeleteOutcome deleteExam(db::Connection &cnn, const QString &numberText,
                                  std::optional<qint64> shownStamp = std::nullopt);

// ---- result grade bands ----------------------------------------------------------------

struct GradeEntry {
    QString number;
    QString name;
    double minPercent = 0;
    double maxPercent = 0;
    double gradePoint = 0;
    QString remarks;
    qint64 subGroup = 0;   // the group's code box
    qint64 subSection = 0; // the section's code box
    QString indicators;
    std::optional<qint64> stamp = std::nullopt;
};
struct GradeRecord {
    QString name;
    QString minPercent;
    QString maxPercent;
    QString gradePoint;
    QString remarks;
    NamedCode subGroup;
    NamedCode subSection;
    QString indicators;
    qint64 stamp = 0;
};
std::optional<GradeRecord> findGrade(db::Connection &cnn, const QString &numberText);
// No., grade, Min% and Max% with two decimals, point, group, section, remarks; by number.
ListRows listGrades(db::Connection &cnn);
std::optional<ExamRefusal> checkGrade(db::Connection &cnn, const GradeEntry &e, bool isNew);
ExamSaveOutcome saveGrade(db::Connection &cnn, const GradeEntry &e, bool isNew);
masters::DeleteOutcome deleteGrade(db::Connection &cnn, const QString &numberText,
                                   std::optional<qint64> shownStamp = std::nullopt);

// ---- descriptive indicators ------------------------------------------------------------

struct IndicatorEntry {
    QString number;
    QString name;
    PickedCode subject;
    double gradePoint = 0;
    QString grade;
    QString description;
    std::optional<qint64> stamp = std::nullopt;
};
struct IndicatorRecord {
    QString name;
    NamedCode subject;
    QString gradePoint;
    QString grade;
    QString description;
    qint64 stamp = 0;
};
std::optional<IndicatorRecord> findIndicator(db::Connection &cnn, const QString &numberText);
// No., name, subject; by name.
ListRows listIndicators(db::Connection &cnn);
std::optional<ExamRefusal> checkIndicator(db::Connection &cnn, const IndicatorEntry &e, bool isNew);
ExamSaveOutcome saveIndicator(db::Connection &cnn, const IndicatorEntry &e, bool isNew);
masters::DeleteOutcome deleteIndicator(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);

// ---- exam timings ----------------------------------------------------------------------

// A time box's text ("09:30 AM"): hours 01 to 12 (00 read as 12), minutes 00 to 59,
// AM or PM, whatever the desktop's language. Nothing for any other text.
std::optional<QTime> parseTimeText(const QString &text);
// An empty time box: nothing but the separator and blanks.
bool isBlankTimeText(const QString &text);
// "hh:mm AM" / "hh:mm PM".
QString timeText(const QTime &t);

struct TimingEntry {
    QString number;
    QString name;
    QString fromText; // the time boxes' texts
    QString toText;
    std::optional<qint64> stamp = std::nullopt;
};
struct TimingRecord {
    QString name;
    QString fromText; // "hh:mm AM/PM"
    QString toText;
    qint64 stamp = 0;
};
std::optional<TimingRecord> findTiming(db::Connection &cnn, const QString &numberText);
// No., name, from, to; by number.
ListRows listTimings(db::Connection &cnn);
// True when a timing of another number shares part of from..to: its own span is not
// empty, and from is before its end and its start before to (touching spans pass).
bool timingOverlaps(db::Connection &cnn, const QString &numberText, const QTime &from, const QTime &to);
// The display text: "I[ 09:00 AM - 12:00 PM ]".
QString timingDisplayText(const QString &name, const QTime &from, const QTime &to);
std::optional<ExamRefusal> checkTiming(db::Connection &cnn, const TimingEntry &e, bool isNew);
// Timing saves take turns, so that two desktops cannot both save overlapping timings.
ExamSaveOutcome saveTiming(db::Connection &cnn, const TimingEntry &e, bool isNew);
masters::DeleteOutcome deleteTiming(db::Connection &cnn, const QString &numberText,
                                    std::optional<qint64> shownStamp = std::nullopt);

// ---- regular tests ---------------------------------------------------------------------

struct RegularTestEntry {
    QString number;
    QString name;
    PickedCode exam;
    std::optional<qint64> stamp = std::nullopt;
};
struct RegularTestRecord {
    QString name;
    NamedCode exam;
    qint64 stamp = 0;
};
std::optional<RegularTestRecord> findRegularTest(db::Connection &cnn, const QString &numberText);
// No., name, exam; by name.
ListRows listRegularTests(db::Connection &cnn);
std::optional<ExamRefusal> checkRegularTest(db::Connection &cnn, const RegularTestEntry &e, bool isNew);
ExamSaveOutcome saveRegularTest(db::Connection &cnn, const RegularTestEntry &e, bool isNew);
masters::DeleteOutcome deleteRegularTest(db::Connection &cnn, const QString &numberText,
                                         std::optional<qint64> shownStamp = std::nullopt);

namespace detail {
// True when a row of another number has the name (trimmed, letter case ignored);
// `extra` narrows the rows.
bool nameTaken(db::Connection &cnn, const QString &table, const QString &keyField, const QString &nameField,
               const QString &name, const QString &numberText, const QString &extra = {},
               const db::Params &extraParams = {});
// The checks, the rows and the audit row in one transaction; a refused duplicate key
// runs the checks again to say why. With `stamped` (a master that keeps a stamp, its
// screen's stamp in it), the stored row is taken once the checks pass and the save is
// refused in the shared words, focus on the number box, when it is not the one shown;
// the outcome holds the stamp the row ends with.
ExamSaveOutcome saveInTransaction(db::Connection &cnn, const QString &recordType, const QString &numberText,
                                  const std::function<std::optional<ExamRefusal>()> &check,
                                  const std::function<bool()> &write,
                                  const std::optional<masters::StampedRow> &stamped = std::nullopt);
// The stamped row of a master keyed by its number, as a save or delete of an entry takes
// it: "<title> No. <number>" in a refusal, the stamp shown only for a stored entry.
masters::StampedRow shownRow(const QString &table, const QString &keyColumn, const QString &title,
                             const QString &numberText, bool isNew, std::optional<qint64> shownStamp);
// A delete (`remove`, its own transaction) of the entry a screen showed: with a stamp
// shown, the stored row is taken first and the delete refused (InUse, the shared words)
// when it is not the one shown, all in one transaction; without one, `remove` alone.
masters::DeleteOutcome deleteShown(db::Connection &cnn, const masters::StampedRow &row,
                                   const std::function<masters::DeleteOutcome()> &remove);
// The name and the times ("hh:mm AM/PM") of the row that `sql` finds for the number
// (its one parameter), then its stamp (the fourth field): an exam timing, a class period.
std::optional<TimingRecord> findSpan(db::Connection &cnn, const QString &sql, const QString &numberText);
// Every row that `sql` reads: number, name, the from and to times ("hh:mm AM/PM"), and
// any further fields as texts.
ListRows listSpans(db::Connection &cnn, const QString &sql);
// The time boxes' refusals, in order: no from time, no to time, a time not valid or to
// before from.
std::optional<ExamRefusal> checkSpanTimes(const QString &fromText, const QString &toText);
} // namespace detail

// The tables that keep the numbers of these masters, for the delete checks.
void addExamReferences();

} // namespace raridi::exams
