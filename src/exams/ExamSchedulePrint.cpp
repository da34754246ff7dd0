/*
 * Prints one exam schedule through the layout EXAMSCHEDULE. previewSchedule turns the typed number
 * into an integer and hands the report runner three statements joined by "::", with one parameter
 * list for each. The lists of scheduleQueryParams must therefore keep the count and order of the
 * statements in scheduleQueryList.
 */
#include "exams/ModExamSchedule.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"

namespace raridi::exams {

QString scheduleQueryList()
{
    // The left joins keep a schedule or a line whose session, exam, class, subject or timing row
    // is missing; only that name comes out null.
    return QStringList{
        QStringLiteral("Select * From MFBHF"),
        QStringLiteral("SELECT se.[Session] AS SessionName, Exam.Examname AS ExamName, Class.Class AS ClassName, "
                       "? AS Period FROM ((ExamSchedule es LEFT JOIN [Session] se ON es.Sessionno = se.Sessionno) "
                       "LEFT JOIN Exam ON es.Exmno = Exam.Examno) LEFT JOIN Class ON es.Classcode = Class.Classcode "
                       "WHERE es.Sno = ?"),
        QStringLiteral("SELECT Subject.Subname AS Subject, d.Examdate AS ExamDate, ExTime.Tname AS Timing "
                       "FROM (ExamScheduledetail d LEFT JOIN Subject ON d.Subcode = Subject.Subcode) "
                       "LEFT JOIN ExTime ON d.Timeno = ExTime.ExTimeno WHERE d.Sno = ? ORDER BY d.Lineno"),
    }
        .join(QStringLiteral("::"));
}

std::vector<db::Params> scheduleQueryParams(db::Connection &cnn, qint64 number)
{
    // The dates go to the layout as the clerk reads them.
    QString period;
    // If no schedule is found, the period stays empty.
    if (auto r = findSchedule(cnn, QString::number(number)))
        period = r->fromDate + QStringLiteral(" To ") + r->toDate;
    // The first statement has no placeholder, so its list is empty. In the second, the period's
    // "?" stands in the select list, ahead of the one for Sno, hence period before number.
    return {{}, {period, number}, {number}};
}

void registerSchedulePrintForm()
{
    output::PrintableForm form;
    form.formno = 0;
    form.formname = QString::fromLatin1(kScheduleFormName);
    form.displayName = QString::fromLatin1(kScheduleFormName);
    form.style.name = QString::fromLatin1(kScheduleFormName);
    form.style.layout = QStringLiteral("EXAMSCHEDULE");
    output::registerPrintableForm(form);
}

void previewSchedule(const QString &numberText)
{
    db::Connection &cnn = common::Cnn();
    const qint64 n = qint64(db::val(numberText));
    output::RunPrintFormReport(QStringLiteral("EXAMSCHEDULE"), common::GetPrintFormNo(QString::fromLatin1(kScheduleFormName), cnn).toLongLong(),
                               scheduleQueryList(), QString(), cnn, scheduleQueryParams(cnn, n));
}

} // namespace raridi::exams
