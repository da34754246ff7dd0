#pragma once
// The CCE certificate: a student's continuous and comprehensive evaluation for one
// session, laid out from the exam and subject masters and filled from his results.
//
// Layout (LayOutCCECertificate): a column per exam in number order with its term
// (exam group) over it, a sub-group total before the first exam of a new sub-group
// within a term, a term total and a narrow separator after each term, then GRAND
// TOTAL, GRADE and PERCENTILE; three header rows (terms, short names, weightages); a
// row per subject in blocks by subject group and section, each under its headings,
// co-scholastic sections with a TERM row and a GRADE / DESCRIPTIVE INDICATOR row; two
// fixed title rows on top. A missing group, short or section name is written as empty
// text and the layout goes on; subjects whose group or section has no master row come
// last and start no group.
//
// Fill (FillCCECertificate): the same layout, the scholastic subjects (group 1,
// section 1) filled with the stored weighted marks (Credit) by exam column, sub-group
// and term totals at fixed columns 3, 5, 9, 11, the grand total (13), the percentage of
// the weighted full marks (15, half up to two decimals) and a grade (14): the first
// band of the subject's group and section (Gradeno order) holding the shown
// percentage, else the nine-point scale by lower bounds (A1 from 91 ... E1 from 21,
// else E2). An exam's weighted full marks are Totalmarks x Wtgper / 100 rounded half
// up, as the stored Credit was. One result per exam and subject counts: the first by
// Resultno. Co-scholastic subjects show the grade and remarks of exams 3 and 6 in the
// fixed bands of the two terms ("." and "-" when there are none).

#include "exams/ReportGrid.h"

#include "db/Connection.h"

#include <iterator>
#include <vector>

namespace raridi::exams {

inline constexpr const char *kTestReportCardMenuKey = "mnuRegularTestR(2)";
inline constexpr const char *kCCECertificateMenuKey = "mnuMarkssheet(0)";
inline constexpr const char *kCCEMultiMenuKey = "mnuCCECertificate(0)";
inline constexpr const char *kStudentReportCardMenuKey = "mnuAdmission(5)";

// The co-scholastic bands by their first columns: the grade and the indicator of term I,
// the gap between the terms, the grade and the indicator of term II. A band runs up to
// the next one's first column, the last one to column 16.
inline constexpr int kCCEBandFirstColumns[] = {1, 3, 9, 10, 13};
inline constexpr int kCCEBandCount = int(std::size(kCCEBandFirstColumns));
inline constexpr int kCCEBandEnd = 16;

// The empty certificate. Throws db::Error when it cannot read.
ReportGrid LayOutCCECertificate(db::Connection &cnn);
// The student's certificate of the session (both as the boxes hold them; their
// numeric values count). Throws db::Error when it cannot read.
ReportGrid FillCCECertificate(db::Connection &cnn, const QString &admissionText, const QString &sessionText);

// The certificates of students and sessions for the printout: one grid per pair.
struct CCEStudentSession {
    qint64 admissionNo = 0, sessionNo = 0;
};
// The masters read once and the results in a few statements: the same grids as
// FillCCECertificate gives for each pair.
std::vector<ReportGrid> FillCCECertificates(db::Connection &cnn, const std::vector<CCEStudentSession> &pairs);

} // namespace raridi::exams
