#pragma once
// The CCE certificate printout, form 39 "CCE CERTIFICATE" (layout CCE), of one student
// and session (the certificate screen's Print Preview) or of the ticked classes and
// sessions (Exam > CCE Certificate - Multi, nothing ticked: all of them).
//
// The layout is fed twelve tables by position:
//  1. the students' results by exam short name: a row per student, subject, class,
//     session, section and examiner with its first sheet's number and date, and a
//     column per short name (an exam without one under its number) holding
//     " total CCE obtained CCE credit" for a marks subject (section 1) or
//     "grade CCE remarks" for the others, a missing part as empty text;
//  2-10. Admission, Class, [Section], [Session], Subject, Subgroup, Subsection, Party,
//     MFBHF, whole;
//  11. the classes' exam weightages by short name;
//  12. the certificate rows as the screen shows them: per student and session (in
//     name order), row by row, the cells C0 .. C15 (a merged row's runs in their first
//     cell), Merged (0 a row of cells; 1 a merged row of one run, whose text is Line; 2
//     a co-scholastic row, printed band by band), the texts of the five co-scholastic
//     bands B1 .. B5 and J1, J2 (1 when a term's grade and indicator bands are one run,
//     printed as one).

#include "report/DataTable.h"

#include <QList>
#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::exams {

inline constexpr int kCCEFormNo = 39;
inline constexpr const char *kCCEFormName = "CCE CERTIFICATE";
inline constexpr int kCCEPrintColumns = 16;

struct CCEChoice {
    // One student: the admission number and session as the boxes hold them.
    bool single = false;
    QString admission, session;
    // Many: the ticked sessions and classes (empty: every one).
    std::vector<qint64> sessions, classes;
    static CCEChoice student(const QString &admission, const QString &session)
    {
        CCEChoice c;
        c.single = true;
        c.admission = admission;
        c.session = session;
        return c;
    }
};

// The twelve tables; throws db::Error when a table cannot be read.
QList<report::DataTable> cceTables(db::Connection &cnn, const CCEChoice &choice);

void registerCCEPrintForm();
// Shows the print options and runs the form.
void previewCCECertificates(const CCEChoice &choice);
// Exam > CCE Certificate - Multi: sessions and classes ticked in the criteria window.
void PrintCCECertificates();

} // namespace raridi::exams
