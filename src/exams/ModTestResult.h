#pragma once
// Regular test result sheets: the marks of one class (and section) in one subject of
// one regular test and session, a TestResult row and one TestResultdetail row per
// student. They are kept by the sheet core of the exam result sheets (ModResult.h)
// with testSheetKind(): the same save and delete transactions, checks and list, on
// their own tables, texts, audit words and recycle-bin type.
//
// The entry window (FrmTestResult.h) takes one student at a time through its student
// line; checkTestResultLine holds the checks of its "&Ok".

#include "exams/ModResult.h"

namespace raridi::exams {

inline constexpr const char *kTestResultMenuKey = "mnuRegularTestR(0)";

// The columns of the regular test marks grid.
enum TestResultColumn { kTestColStudent = 0, kTestColRegdNo, kTestColRollNo, kTestColFather, kTestColMarks,
                        kTestColAdmission, kTestResultColumns };

// The student line being entered.
struct TestResultLine {
    QString studentName;
    QString admissionNo; // the hidden admission number box
    QString marks;
};

// The checks of a line, in order: number given and not 0 (by value), the date, test,
// session, class and subject named, no other sheet of the combination, a student
// named and not yet in the grid (by admission number), marks given and not 0.
// Throws db::Error when it cannot read.
std::optional<ExamRefusal> checkTestResultLine(db::Connection &cnn, const ResultSheetEntry &header,
                                               const TestResultLine &line, const std::vector<qint64> &gridAdmissionNos);

// The printed sheet: form "TEST RESULT SHEET" (layout TESTRESULT): the school's
// heading, the header's names and the lines by roll number.
inline constexpr const char *kTestResultFormName = "TEST RESULT SHEET";
QString testResultQueryList();
std::vector<db::Params> testResultQueryParams(qint64 number);
void registerTestResultPrintForm();
void previewTestResultSheet(const QString &numberText);

} // namespace raridi::exams
