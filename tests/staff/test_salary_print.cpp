// The salary sheet print: form 26 with its shipped SALARYSHEET layout, the sheet asked
// for with each employee's days, heads and net salary, and the total.

#include "SalaryFixture.h"

#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "staff/ModEmpWork.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {
// Saves two sheets of one month, prints the first to a PDF and reads the text back out of it. The
// layouts, the school's heading and the form's row must be in place before the report runs.
class SalaryPrint : public test::SalaryTest {};
} // namespace

TEST_F(SalaryPrint, PrintsTheSheetAskedFor)
{
    // The application path is turned to the test's own folder, the one whose Reports folder
    // receives the layouts on the next line.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(column("SELECT Formname FROM PrintForms WHERE Formno = 26"), QStringList({"SALARY SHEET"}));

    SalarySheetModel june = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
    for (SalaryRow &r : june.rows)
        r.marked = r.name == QLatin1String("AMIT") || r.name == QLatin1String("BINA");
    ASSERT_EQ(SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &june}).status, SalarySaveOutcome::Saved);
    // The second sheet exists only to be left out: it shares month and date with the first, so
    // only the sheet number passed to the query keeps FARAH off the print.
    for (SalaryRow &r : june.rows)
        r.marked = r.name == QLatin1String("FARAH");
    ASSERT_EQ(SaveSalarySheet(cnn(), {"2", "30/06/2024", "JUNE 2024", "1", true, &june}).status, SalarySaveOutcome::Saved);

    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/SALARYSHEET.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kSalarySheetReportCode), kSalarySheetFormNo,
                                                                salarySheetQueryList(), {}, cnn(), print, pdf,
                                                                salarySheetQueryParams(1));
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // Needs the pdftotext program on the path. The last argument, "-", sends the text to standard
    // output, and a program that cannot start fails the wait below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The last figure is the sheet's total, 1819.24 + 3500.00, and stands in no single row.
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "SALARY SHEET", "JUNE 2024", "30/06/2024", "AMIT", "BINA",
                              "BASIC PAY", "2769.24", "STAFF LOAN", "750.00", "1819.24", "3500.00", "5319.24"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FARAH")));
}
