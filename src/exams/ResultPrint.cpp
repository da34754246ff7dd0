/*
 * Prints a stored result sheet. The form is registered under a fixed name, and the preview looks
 * its number up by that same name before it hands the sheet's statements to the report runner. The
 * statements and their parameter lists are matched by position, so the two must be changed
 * together.
 */
#include "exams/ModResult.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"

namespace raridi::exams {

QString resultQueryList()
{
    // The left joins keep the sheet's row when a session, examiner or other master row is gone;
    // its column is then null. Students without a roll number sort after the numbered ones, and
    // Lineno settles ties.
    return QStringList{
        QStringLiteral("Select * From MFBHF"),
        QStringLiteral("SELECT r.Resultno AS Sno, r.Resultdate AS SheetDate, se.[Session] AS SessionName, "
                       "Exam.Examname AS ExamName, Class.Class AS ClassName, sc.[Section] AS SectionName, "
                       "Subject.Subname AS SubjectName, r.Totalmarks AS FullMarks, r.Passmarks AS PassMarks, "
                       "Empmaster.Empname AS ExaminerName, r.Remarks AS Remarks "
                       "FROM (((((Result r LEFT JOIN [Session] se ON r.Sessionno = se.Sessionno) "
                       "LEFT JOIN Exam ON r.Examno = Exam.Examno) LEFT JOIN Class ON r.Classcode = Class.Classcode) "
                       "LEFT JOIN [Section] sc ON r.Sectioncode = sc.Sectioncode) "
                       "LEFT JOIN Subject ON r.Subcode = Subject.Subcode) "
                       "LEFT JOIN Empmaster ON r.Examiner = Empmaster.Empno WHERE r.Resultno = ?"),
        QStringLiteral("SELECT a.Rollno AS RollNo, a.Studentname AS StudentName, a.Registrationno AS RegdNo, "
                       "d.Obtained AS Marks, d.Grade AS Grade, d.Remarks AS Remarks "
                       "FROM Resultdetail d LEFT JOIN Admission a ON d.Admissionno = a.Admissionno "
                       "WHERE d.Resultno = ? "
                       "ORDER BY CASE WHEN a.Rollno IS NULL THEN 1 ELSE 0 END, a.Rollno, d.Lineno"),
    }
        .join(QStringLiteral("::"));
}

// One entry per statement of resultQueryList, in its order: the first has no placeholder, the
// other two take the sheet number.
std::vector<db::Params> resultQueryParams(qint64 number)
{
    return {{}, {number}, {number}};
}

void registerResultPrintForm()
{
    output::PrintableForm form;
    // Left at 0 here; previewResultSheet asks GetPrintFormNo for the number by the form's name.
    form.formno = 0;
    form.formname = QString::fromLatin1(kResultFormName);
    form.displayName = QString::fromLatin1(kResultFormName);
    form.style.name = QString::fromLatin1(kResultFormName);
    form.style.layout = QStringLiteral("RESULT");
    output::registerPrintableForm(form);
}

void previewResultSheet(const QString &numberText)
{
    db::Connection &cnn = common::Cnn();
    const qint64 n = qint64(db::val(numberText));
    output::RunPrintFormReport(QStringLiteral("RESULT"),
                               common::GetPrintFormNo(QString::fromLatin1(kResultFormName), cnn).toLongLong(),
                               resultQueryList(), QString(), cnn, resultQueryParams(n));
}

} // namespace raridi::exams
