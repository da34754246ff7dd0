#pragma once
// The class periods (table Period): a number, a short name (three letters at most,
// unique), the times, and Pname, the text that the timetables show. Both period
// windows (FrmPeriodmaster.h) call these with what their boxes hold.
//
// A save is one transaction behind the periods' save-turn lock row: the checks (so
// that a period saved a moment earlier on another desktop is seen), the row, the
// audit row "Period". Two periods clash when the one starts before the other ends and
// ends after it starts (periods that only touch do not). A delete is one transaction:
// refused while a timetable line uses the period; else the bin copy ("CLASS-PERIOD"),
// the row, the audit row.

#include "exams/ModExamMasters.h"

namespace raridi::exams {

inline constexpr const char *kPeriodMenuKey = "mnuMiscmasterCreation(0)";

struct PeriodEntry {
    QString number;
    QString name;
    QString fromText; // the time boxes' texts ("08:00 AM")
    QString toText;
    std::optional<qint64> stamp = std::nullopt; // as its screen showed it (ModExamMasters.h)
};
// A stored period reads as an exam timing does: its name and its times.
using PeriodRecord = TimingRecord;

std::optional<PeriodRecord> findPeriod(db::Connection &cnn, const QString &numberText);
// No., name, from, to, Pname of every period, by number.
ListRows listPeriods(db::Connection &cnn);
// The text the timetables show: "1ST[ 08:00 AM - 08:40 AM ]".
QString periodDisplayText(const QString &name, const QTime &from, const QTime &to);
// True when a period of another number shares part of from..to.
bool periodTimeTaken(db::Connection &cnn, const QString &numberText, const QTime &from, const QTime &to);
std::optional<ExamRefusal> checkPeriod(db::Connection &cnn, const PeriodEntry &e, bool isNew);
// A stored period with a stamp is written, or deleted, only while it bears it ("Period No.
// 3 was changed or deleted on another desktop ...").
ExamSaveOutcome savePeriod(db::Connection &cnn, const PeriodEntry &e, bool isNew);
masters::DeleteOutcome deletePeriod(db::Connection &cnn, const QString &numberText,
                                    std::optional<qint64> shownStamp = std::nullopt);

// The reference of the timetable lines and the restore step of a period.
void registerPeriodData();

} // namespace raridi::exams
