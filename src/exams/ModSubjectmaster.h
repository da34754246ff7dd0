#pragma once
// The subjects (Subject) and their marks schemes (Subjectdetail: per exam the full
// marks, pass marks and weightage). The subject windows (FrmExamMasters.h) call these
// with what their boxes and marks grid hold; nothing here touches a widget.
//
// A save is one transaction: the checks again, the subject row, its scheme rewritten
// in grid order, then the audit row. A delete is refused while another record uses
// the subject; else the recycle-bin copy (subject and scheme), both deleted, audit.

#include "exams/ModExamMasters.h"

#include <vector>

namespace raridi::exams {

inline constexpr const char *kSubjectMenuKey = "mnuExammastercreation(3)";

// One line of the marks scheme, as the grid holds it.
struct MarksLine {
    QString examName;
    double fullMarks = 0;
    double passMarks = 0;
    double weightage = 0;
    qint64 examNo = 0;
};

struct SubjectEntry {
    QString number;
    QString name;
    qint64 groupCode = 0;
    qint64 sectionCode = 0;
    bool nonTeaching = false;
    QString remarks;
    std::vector<MarksLine> lines;
    std::optional<qint64> stamp = std::nullopt; // as its screen showed it (ModExamMasters.h)
};

struct SubjectRecord {
    QString name;
    QString groupCode;
    QString groupName;
    QString sectionCode;
    QString sectionName;
    bool nonTeaching = false;
    QString remarks;
    qint64 stamp = 0; // of the subject with its scheme (0: none)
    std::vector<MarksLine> lines; // its scheme (subjectLines)
};

// The subject with its scheme, read in one moment (also while another desktop saves it).
std::optional<SubjectRecord> findSubject(db::Connection &cnn, const QString &numberText);
// The stored scheme of the number, in the order it was written (exam name empty when
// the exam is gone).
std::vector<MarksLine> subjectLines(db::Connection &cnn, const QString &numberText);
// No., name, CCE group, CCE section; by number.
ListRows listSubjects(db::Connection &cnn);

std::optional<ExamRefusal> checkSubject(db::Connection &cnn, const SubjectEntry &e, bool isNew);
// The checks of a new marks line against the subject's boxes and the lines already in
// the grid (exam names compared trimmed, letter case ignored).
std::optional<ExamRefusal> checkMarksLine(db::Connection &cnn, const SubjectEntry &e, bool isNew,
                                          const MarksLine &line);
// A stored subject with a stamp is written, scheme and all, only while it bears it
// ("Subject No. 3 was changed or deleted on another desktop ..."); so is it deleted.
ExamSaveOutcome saveSubject(db::Connection &cnn, const SubjectEntry &e, bool isNew);
masters::DeleteOutcome deleteSubject(db::Connection &cnn, const QString &numberText,
                                     std::optional<qint64> shownStamp = std::nullopt);

// The tables that keep a subject's number, for the delete check.
void addSubjectReferences();

} // namespace raridi::exams
