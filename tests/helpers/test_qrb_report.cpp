// A report layout whose formulas call the report-formula library, printed to PDF on
// the data file the library is connected to.

#include "support/BooksCheck.h"
#include "QrbFixture.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// The detail section prints once for each row of Slip, and the footer sums over the rows. Words1
// starts at y 300, below the other detail objects, which are 300 high from y 0. InWords starts its
// text with a blank, so 'Total:' needs none of its own, while 'Paid:  ' would give three in a row
// and goes through SuperTrim.
const char *const kLayout = R"json({
  "format": "raridi-report-layout", "version": 1, "title": "Dues Slips",
  "page": {"paper": 9, "orientation": 1, "margins": {"left": 720, "right": 720, "top": 720, "bottom": 720}},
  "font": {"family": "DejaVu Sans", "size": 10},
  "tables": [{"name": "Slip", "money": ["Amount"]}],
  "sections": [
    {"name": "RHa", "type": "reportHeader", "height": 300, "objects": [
      {"name": "Title1", "kind": "text", "x": 0, "y": 0, "width": 6000, "height": 300, "text": "DUES SLIPS"}]},
    {"name": "Da", "type": "detail", "height": 900, "objects": [
      {"name": "Admno1", "kind": "field", "x": 0, "y": 0, "width": 1200, "height": 300, "field": "{Slip.Admno}"},
      {"name": "Name1", "kind": "formula", "x": 1300, "y": 0, "width": 3000, "height": 300,
       "formula": "CodeStr(\"Studentname\", \"Admissionno\", {Slip.Admno}, \"Admission\")"},
      {"name": "Dues1", "kind": "formula", "x": 4400, "y": 0, "width": 1500, "height": 300,
       "formula": "StudentDues({Slip.Admno}, Date(2024, 4, 21))", "format": "0.00", "align": "right"},
      {"name": "Ref1", "kind": "formula", "x": 6000, "y": 0, "width": 1800, "height": 300,
       "formula": "VCHREFNO({Slip.Mno})"},
      {"name": "Rcpt1", "kind": "formula", "x": 7900, "y": 0, "width": 1500, "height": 300,
       "formula": "'RECEIPT ' & FeeReceiptNo({Slip.Mno})"},
      {"name": "Words1", "kind": "formula", "x": 0, "y": 300, "width": 10000, "height": 300,
       "formula": "SuperTrim('Paid:  ' & InWords({Slip.Amount}))"}]},
    {"name": "RFa", "type": "reportFooter", "height": 300, "objects": [
      {"name": "Total1", "kind": "formula", "x": 0, "y": 0, "width": 10000, "height": 300,
       "formula": "'Total:' & InWords(Sum({Slip.Amount}))"}]}
  ]
})json";

class QrbReport : public QrbData {};

// Goes from layout text to layout, report, PDF and back to plain text. Single formulas are
// evaluated first, so a wrong value from the library can be told from a printing problem.
TEST_F(QrbReport, FormulasCallTheLibraryOnTheOpenDataFile)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    QString error;
    auto layout = report::Layout::fromJsonText(QByteArray(kLayout), &error);
    // Must stop the test on failure, since the layout is dereferenced on the next line.
    ASSERT_TRUE(layout) << qPrintable(error);
    report::Report rep(*layout);
    // Amounts are in paise: 150000 is 1500.00 and 200050 is 2000.50, so the footer adds up to
    // 350050, or 3500 rupees and fifty paise.
    rep.setTables({report::DataTable({"Admno", "Mno", "Amount"},
                                     {{12, "SMAdj1", qint64(150000)}, {40000, "SMFee3", qint64(200050)}},
                                     {"Amount"})});

    // The last argument picks the row, counted from 1: admission number 12 here, 40000 on the next
    // line.
    EXPECT_DOUBLE_EQ(rep.evaluate(QStringLiteral("StudentDues({Slip.Admno}, Date(2024, 4, 21))"), 1).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(rep.evaluate(QStringLiteral("StudentDues({Slip.Admno}, Date(2024, 4, 21))"), 2).toDouble(), 2000.0);
    EXPECT_EQ(rep.evaluate(QStringLiteral("Convert('94')")).toString(), QStringLiteral(" Ninety Four"));

    const QString pdf = QDir(tempDir()).filePath(QStringLiteral("slips.pdf"));
    ASSERT_TRUE(rep.writePdf(pdf, &error)) << qPrintable(error);
    // A true result from writePdf does not prove that the formulas worked, as a report is written
    // even when one gives no value. The list of problems is checked for that.
    EXPECT_TRUE(rep.problems().isEmpty()) << qPrintable(rep.problems().join('\n'));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    QProcess text;
    // The final "-" sends the text to standard output, where it is read below.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished()) << "pdftotext is needed (poppler-utils)";
    // The layout option pads columns with blanks and line ends. Reducing every run of white space
    // to one blank lets the phrases below match wherever they were placed.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // The two references take different routes: SMAdj1 is looked up in the data and becomes
    // receipt 7, while SMFee3 becomes DBILL::3 from its text alone.
    for (const char *expected :
         {"ASHA KUMARI", "500.00", "RCP::7", "RECEIPT 7", "Paid: One Thousand Five Hundreds Rupees Only",
          "ROHIT VERMA", "2000.00", "DBILL::3", "Paid: Two Thousands Rupees Fifty Paise Only",
          "Total: Three Thousands Five Hundreds Rupees Fifty Paise Only"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected << "\nin: " << qPrintable(printed);
}

} // namespace
