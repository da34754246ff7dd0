/*
 * Checks one student's line before it enters the regular test grid, and supplies the printed sheet
 * of a stored test result. The check tests the sheet's header first and then the line, using the
 * sheet core's findDuplicateSheet with the test kind. Printing joins three parts that must agree:
 * the query list, its parameters and the form name under which the layout is registered.
 */
#include "exams/ModTestResult.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "db/Date.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"

#include <algorithm>

namespace raridi::exams {

namespace {
// Builds a refusal with its third field set and the fourth left at its default; a refusal needing
// the fourth is written out in full.
ExamRefusal info(const char *message, const char *focus)
{
    return ExamRefusal{QString::fromLatin1(message), QString::fromLatin1(focus), true};
}
bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}
} // namespace

std::optional<ExamRefusal> checkTestResultLine(db::Connection &cnn, const ResultSheetEntry &e,
                                               const TestResultLine &line, const std::vector<qint64> &gridAdmissionNos)
{
    if (blank(e.number))
        return info("Please Enter TestResult No. ???", "Text1");
    if (db::val(e.number.trimmed()) == 0)
        return info("TestResult No. Cannot Be Zero !!!", "Text1");
    if (Date::isBlankMask(e.sheetDate))
        return info("Please Enter TestResult Date !!!", "MaskEdBox1");
    if (blank(e.examName))
        return info("Please Enter RegularTest Name ???", "Text23");
    if (blank(e.sessionName))
        return info("Please Enter Session ???", "Text24");
    if (blank(e.className))
        return info("Please Enter Class Name ???", "Text25");
    if (blank(e.subjectName))
        return info("Please Enter Subject Name ???", "Text27");
    // Comes after the name checks, so the database is asked only once test, session, class and
    // subject are filled. The section is not required: a blank one counts as code 0 in the
    // comparison.
    if (findDuplicateSheet(cnn, testSheetKind(), e))
        return info("Duplicate Class Subject TestResult Not Allowed ???", "Text27");
    if (blank(line.studentName))
        return info("Please Enter Student Name ???", "Text15");
    const double adm = db::val(line.admissionNo);
    // The typed number is compared by value, not as text, so "007" meets admission number 7 in the
    // grid.
    if (std::any_of(gridAdmissionNos.begin(), gridAdmissionNos.end(), [adm](qint64 a) { return double(a) == adm; }))
        return ExamRefusal{QStringLiteral("Duplicate Student TestResult Not Allowed ???"), QStringLiteral("Text15"), true,
                           true};
    if (blank(line.marks))
        return info("Please Enter Obtained Marks ???", "Text19");
    // Blank was refused just above, so this catches a mark that was typed but amounts to zero.
    if (Marks::fromText(line.marks).isZero())
        return info("Obtained Marks Cannot Be Zero ???", "Text19");
    return std::nullopt;
}

QString testResultQueryList()
{
    // The statements are joined by "::", so that mark must not occur inside one of them. Their
    // order is tied to testResultQueryParams. In the last one, students without a roll number come
    // after the others, and Lineno settles equal roll numbers.
    return QStringList{
        QStringLiteral("Select * From MFBHF"),
        QStringLiteral("SELECT r.TestResultno AS Sno, r.TestResultdate AS SheetDate, se.[Session] AS SessionName, "
                       "RegularTest.RegularTestname AS TestName, Class.Class AS ClassName, sc.[Section] AS SectionName, "
                       "Subject.Subname AS SubjectName, r.Totalmarks AS FullMarks, r.Passmarks AS PassMarks, "
                       "r.Remarks AS Remarks "
                       "FROM ((((TestResult r LEFT JOIN [Session] se ON r.Sessionno = se.Sessionno) "
                       "LEFT JOIN RegularTest ON r.RegularTestno = RegularTest.RegularTestno) "
                       "LEFT JOIN Class ON r.Classcode = Class.Classcode) "
                       "LEFT JOIN [Section] sc ON r.Sectioncode = sc.Sectioncode) "
                       "LEFT JOIN Subject ON r.Subcode = Subject.Subcode WHERE r.TestResultno = ?"),
        QStringLiteral("SELECT a.Rollno AS RollNo, a.Studentname AS StudentName, a.Registrationno AS RegdNo, "
                       "d.Obtained AS Marks "
                       "FROM TestResultdetail d LEFT JOIN Admission a ON d.Admissionno = a.Admissionno "
                       "WHERE d.TestResultno = ? "
                       "ORDER BY CASE WHEN a.Rollno IS NULL THEN 1 ELSE 0 END, a.Rollno, d.Lineno"),
    }
        .join(QStringLiteral("::"));
}

std::vector<db::Params> testResultQueryParams(qint64 number)
{
    // One entry per statement, in order: the first has no placeholder, the other two take the
    // sheet number. For sheet 12 that is nothing, 12, 12.
    return {{}, {number}, {number}};
}

void registerTestResultPrintForm()
{
    output::PrintableForm form;
    form.formno = 0;
    // previewTestResultSheet looks the form up by this same constant, so the two must stay alike.
    form.formname = QString::fromLatin1(kTestResultFormName);
    form.displayName = QString::fromLatin1(kTestResultFormName);
    form.style.name = QString::fromLatin1(kTestResultFormName);
    form.style.layout = QStringLiteral("TESTRESULT");
    output::registerPrintableForm(form);
}

void previewTestResultSheet(const QString &numberText)
{
    db::Connection &cnn = common::Cnn();
    // The cast drops any fraction, so "12.5" prints sheet 12.
    const qint64 n = qint64(db::val(numberText));
    output::RunPrintFormReport(QStringLiteral("TESTRESULT"),
                               common::GetPrintFormNo(QString::fromLatin1(kTestResultFormName), cnn).toLongLong(),
                               testResultQueryList(), QString(), cnn, testResultQueryParams(n));
}

} // namespace raridi::exams
