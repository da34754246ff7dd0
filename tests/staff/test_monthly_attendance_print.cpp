// The monthly attendance print: form 25 with its shipped MONTHLYATT layout, the
// sheet asked for with its employees, their days per type and credited days.

#include "MonthlyFixture.h"

#include "common/Lookup.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "staff/ModMonthlyEmpAttendance.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {
// Two sheets are saved, sheet 1 is printed to a PDF, and the PDF is turned back into text to see
// what it shows and what it leaves out. The layouts, the school header and the print form are put
// in place before the run. Sheet 2 is there so that its employee and month can be looked for in
// the print of sheet 1 and not found.
class MonthlyPrint : public test::MonthlyTest {};
} // namespace

TEST_F(MonthlyPrint, PrintsTheSheetAskedFor)
{
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(column("SELECT Formname FROM PrintForms WHERE Formno = 25"), QStringList({"MONTHLY ATTENDANCE"}));

    MonthlySheet s;
    s.number = "1";
    s.date = "30/06/2024";
    s.workMonthName = "JUNE 2024";
    s.workMonthNo = "1";
    s.columns = MonthlyAttendanceColumns(cnn());
    s.rows = FillMonthlyStaffAttendance(cnn(), *ReadWorkMonth(cnn(), 1), s.columns);
    for (MonthlyRow &r : s.rows)
        r.marked = r.name != QLatin1String("AMIT");
    ASSERT_EQ(SaveMonthlyStaffAttendance(cnn(), s, true).status, AttendanceSaveOutcome::Saved);
    s.number = "2";
    s.workMonthName = "JULY 2024";
    s.workMonthNo = "2";
    // The rows still carry June's figures. That does no harm, as this sheet is looked for by its
    // employee's name and its month name alone.
    for (MonthlyRow &r : s.rows)
        r.marked = r.name == QLatin1String("AMIT");
    ASSERT_EQ(SaveMonthlyStaffAttendance(cnn(), s, true).status, AttendanceSaveOutcome::Saved);

    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/MONTHLYATT.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const output::RunOutcome r =
        output::RunFormReportWithStyle(QString::fromLatin1(kMonthlyAttendanceReportCode), kMonthlyAttendanceFormNo,
                                       monthlyAttendanceQueryList(), {}, cnn(), print, pdf, monthlyAttendanceQueryParams(1));
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // Needs pdftotext on the path; the last "-" sends the text to standard output, and -layout
    // keeps the columns side by side.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // 6.5 is BINA's credit: 2 days present, 3 half days at 0.5 and 3 days of leave.
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "MONTHLY ATTENDANCE", "JUNE 2024", "30/06/2024", "BINA", "ESHA",
                              "HALF DAY", "HD", "CASUAL LEAVE", "6.5", "30"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("AMIT")));
    EXPECT_FALSE(text.contains(QStringLiteral("JULY 2024")));
}
