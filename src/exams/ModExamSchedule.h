#pragma once
// The exam schedules (ExamSchedule, one per session, exam and class) and their lines
// (ExamScheduledetail: subject, exam date, exam timing, in the order given). The
// schedule window (FrmExamSchedule.h) calls these with what its boxes and line grid
// hold; nothing here touches a widget.
//
// A save is one transaction: the checks again (one schedule per session, exam and
// class; every line inside the period), the lines rewritten, the header, the audit
// row. A delete is one transaction: the bin copy with the lines, both deleted, audit.

#include "exams/ModExamMasters.h"

#include <vector>

namespace raridi::exams {

inline constexpr const char *kScheduleMenuKey = "mnuExamSchedule(0)";

struct ScheduleLine {
    QString subjectName;
    QString examDate; // "dd/mm/yyyy"
    QString timingName;
    qint64 subcode = 0;
    qint64 timeno = 0;
};

struct ScheduleEntry {
    QString number;
    QString serialDate; // the date boxes' texts ("  /  /    " when blank)
    QString examName;
    qint64 examNo = 0;
    QString sessionName;
    qint64 sessionNo = 0;
    QString className;
    qint64 classCode = 0;
    QString fromDate;
    QString toDate;
    QString remarks;
    std::vector<ScheduleLine> lines;
    // A stored schedule's stamp as its screen loaded it (ScheduleRecord::stamp): a
    // correction writes over only that schedule, refused "Exam Schedule No 3 was changed
    // or deleted on another desktop since this screen showed it: show it again ???" when
    // another desktop saved it since, or deleted it (and perhaps saved another under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct ScheduleRecord {
    QString serialDate;
    QString examNo, examName;
    QString sessionNo, sessionName;
    QString classCode, className;
    QString fromDate, toDate;
    QString items;
    QString remarks;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};

std::optional<ScheduleRecord> findSchedule(db::Connection &cnn, const QString &numberText);
// The stored lines of the number in the order written; names empty when gone.
std::vector<ScheduleLine> scheduleLines(db::Connection &cnn, const QString &numberText);
// The schedule a screen shows: its header with its stamp and its lines, all of one save
// (read in one db::DocumentMoment). No header: none stored under the number.
struct ShownSchedule {
    std::optional<ScheduleRecord> header;
    std::vector<ScheduleLine> lines;
};
ShownSchedule showSchedule(db::Connection &cnn, const QString &numberText);
// S.No., S.Date, session, exam, class, from, to, items, remarks; by number.
ListRows listSchedules(db::Connection &cnn);

// True when another schedule (another number) has the session, exam and class.
bool isDuplicateSchedule(db::Connection &cnn, const ScheduleEntry &e);
// The header's checks, in order (serial number, date, exam, session, class, the one
// schedule per session/exam/class, from and to dates).
std::optional<ExamRefusal> checkScheduleHeader(db::Connection &cnn, const ScheduleEntry &e);
// The header's checks, then the new line's against the period and the lines in e.
std::optional<ExamRefusal> checkScheduleLine(db::Connection &cnn, const ScheduleEntry &e, const ScheduleLine &line);
// What a save refuses: the header, no lines, a line outside the period.
std::optional<ExamRefusal> checkScheduleSave(db::Connection &cnn, const ScheduleEntry &e, bool isNew);
ExamSaveOutcome saveSchedule(db::Connection &cnn, const ScheduleEntry &e, bool isNew);
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// ScheduleEntry::stamp) when the stored schedule is no longer the one loaded.
masters::DeleteOutcome deleteSchedule(db::Connection &cnn, const QString &numberText,
                                      std::optional<qint64> shownStamp = std::nullopt);

// The schedule tree: sessions, their exams, their classes, the schedule's lines.
struct ScheduleTreeNode {
    QString key;    // unique: "S|<session>", "E|<session>|<exam>", "C|...|<class>", "L|<sno>|<line>"
    QString parent; // empty for a session
    QString text;
    bool expanded = false;
    bool line = false;
};
std::vector<ScheduleTreeNode> scheduleTree(db::Connection &cnn);

// The printed schedule: form "Exam Schedule" (layout EXAMSCHEDULE), fed with the
// school's heading, the header (session, exam, class, period) and the lines in order.
inline constexpr const char *kScheduleFormName = "Exam Schedule";
QString scheduleQueryList();
// The values of its statements, one list per statement: the period and the number.
std::vector<db::Params> scheduleQueryParams(db::Connection &cnn, qint64 number);
void registerSchedulePrintForm();
// The print option window for the stored schedule of the number.
void previewSchedule(const QString &numberText);

} // namespace raridi::exams
