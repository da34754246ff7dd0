// The service record print: the shipped layout with the record's header, lines and
// totals, only the record asked for.

#include "StaffFixture.h"

#include "common/Lookup.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "staff/ModEmpStatus.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {
class ServiceRecordPrint : public test::StaffTest {};
} // namespace

// The test goes the whole way from saved records to paper: it installs the layouts, registers the
// printable forms, saves two records, prints one to a PDF and searches the text taken out of that
// file.
TEST_F(ServiceRecordPrint, PrintsHeaderLinesAndTotals)
{
    // The program's folder is pointed at the test's temporary folder, the same place the layouts
    // are installed under on the next line.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().execScript(QStringLiteral(
        "INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi');"
        "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT');"
        "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
        "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'BASIC PAY', 9), (502, 'H.R.A.', 9), (503, 'P.F.', 9);"
        "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0)"));
    // The forms must be registered before the number is looked up by report code. The number is
    // expected in the range that starts at kFirstUnnumberedForm.
    output::addMissingPrintableForms(cnn());
    const qint64 formno = common::GetPrintFormNo(QString::fromLatin1(kServiceRecordReportCode), cnn()).toLongLong();
    EXPECT_GE(formno, output::kFirstUnnumberedForm);

    // Amounts are given in whole rupees here, so 1000 means 1000.00.
    auto line = [](qint64 pcode, const char *type, qint64 rupees, const char *formula = "") {
        SalaryLine l;
        l.pcode = pcode;
        l.type = QString::fromLatin1(type);
        l.amount = Money::fromRupees(rupees);
        l.formula = QString::fromLatin1(formula);
        return l;
    };
    ServiceEntry e;
    e.number = "1";
    e.fromDate = "01/04/2024";
    e.employeeName = "RAM KUMAR";
    e.employeeNo = "1";
    e.typeName = "PERMANENT";
    e.typeNo = "1";
    e.departmentName = "ACADEMIC";
    e.departmentNo = "1";
    e.designationName = "TEACHER";
    e.designationNo = "1";
    e.lines = {line(501, "EARNING", 10000), line(502, "EARNING", 1000, "R1*10%"), line(503, "DEDUCTION", 1200)};
    ASSERT_EQ(SaveServiceRecord(cnn(), e, true).status, ServiceSaveOutcome::Saved);
    // The entry is reused for a second record with another employee and the amount 7777, which
    // occurs nowhere else. If the print took in more than record 1, that name or figure would
    // show.
    e.number = "2";
    e.employeeNo = "2";
    e.employeeName = "SITA DEVI";
    e.lines = {line(501, "EARNING", 7777)};
    ASSERT_EQ(SaveServiceRecord(cnn(), e, true).status, ServiceSaveOutcome::Saved);

    const QString dir = reportsDir();
    // The folder has to exist before the PDF is written into it.
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/SERVICERECORD.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    // The query list is built for record 1, and this is what keeps record 2 off the page.
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kServiceRecordReportCode), formno,
                                                                serviceRecordQueryList(1), {}, cnn(), print, pdf);
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // The pdftotext program must be installed. With "-layout" it keeps the text in its place on
    // the page, and the final "-" sends it to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This is false if the program could not start or takes longer than 30 seconds, so the test
    // stops instead of searching an empty text.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The totals are checked next to the lines: earnings 10000 + 1000 = 11000.00, and the net
    // after 1200 is 9800.00.
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "SERVICE RECORD", "RAM KUMAR", "01/04/2024", "PERMANENT", "ACADEMIC",
                              "TEACHER", "BASIC PAY", "H.R.A.", "R1*10%", "P.F.", "10000.00", "1200.00", "11000.00",
                              "9800.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("SITA DEVI")));
    EXPECT_FALSE(text.contains(QStringLiteral("7777")));
}
