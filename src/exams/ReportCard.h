#pragma once
// Report cards: one student's marks over every exam (or every regular test) of a
// session, and the attendance calendar of the financial year shown under the exam card.
//
// The card is one builder for both kinds (SheetKind): a column group of three columns
// (FUll, PASS, OBTAINED) per exam or test that has a sheet in the session, in number
// order; a row per subject that has a sheet in the session, by subject name; the
// student's cells from one query over his lines in the session, the first line by
// sheet number per exam (test) and subject; then GRAND TOTAL, % OF MARKS, the grade
// row and CLASS TEACHER'S REMARKS. Totals and percentages are exact (Marks); the
// percentage is shown half up to two decimals and the band is found for the shown
// value. A group's result: FAIL (red) with "FAIL IN n SUBJECTS" when a subject failed
// (pass marks above the obtained); else the first band in Gradeno order holding it
// (a band with an empty limit is skipped), its remarks; PASS when there are no bands.
// A remark of group k ends with k + 1 full stops. A group with no full marks gets no
// result.

#include "exams/ModResult.h"
#include "exams/ReportGrid.h"

namespace raridi::exams {

struct ReportCard {
    ReportGrid grid;
    std::vector<qint64> groupKeys; // List1: the exam (test) number of each column group
};

// The card of the admission number in the session (both texts as the boxes hold them;
// their numeric values count). Throws db::Error when it cannot read.
ReportCard BuildReportCard(db::Connection &cnn, const SheetKind &kind, const QString &sessionText,
                           const QString &admissionText);
inline ReportCard BuildExamReportCard(db::Connection &cnn, const QString &session, const QString &admission)
{
    return BuildReportCard(cnn, examSheetKind(), session, admission);
}
inline ReportCard BuildTestReportCard(db::Connection &cnn, const QString &session, const QString &admission)
{
    return BuildReportCard(cnn, testSheetKind(), session, admission);
}

// The attendance calendar: a row per month of the financial year (Dt) from Fromyear,
// stepping a month at a time while on or before Toyear; a column per day ("S" red on
// Sundays, "H" blue on holidays, black beyond the month's end), T.D. the days, T.W.
// the days less Sundays and holidays, T.P. and T.A. empty. No Dt row: the headings
// only. Dt and Holiday are read once. Throws db::Error when it cannot read.
ReportGrid BuildAttendanceBlock(db::Connection &cnn);

} // namespace raridi::exams
