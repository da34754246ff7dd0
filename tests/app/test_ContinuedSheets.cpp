// The documents that run past one sheet, each fed by its own print's statements and
// printed through its shipped layout on A4 sheets and as the text of a character
// printer's forms of each usual length: every sheet after the first that holds the
// document's lines names the document and its pupil (or employee, or class), as the
// document itself words them.

#include "support/ClerkFixture.h"

#include "db/Date.h"
#include "exams/ModTimetable.h"
#include "hostel/HostelPrint.h"
#include "library/LibraryPrints.h"
#include "output/DefaultLayouts.h"
#include "output/PrintStyles.h"
#include "output/ReportRunner.h"
#include "picklists/Criteria.h"
#include "registers/StudentPrintouts.h"
#include "report/Report.h"
#include "staff/ModEmpWork.h"
#include "staff/ModEmpmaster.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "students/FrmAdmission.h"

#include <QDir>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// A long name, as a school has them.
const char *const kPupil = "LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER";
const char *const kEmployee = "RAMACHANDRAN VISHWANATHAN KRISHNAMURTHY";

// The fixture stores one school, class, section and pupil in SetUp(), and each long...() method
// adds one document that hangs on them. All the methods run on the same database within one test,
// so their party codes must stay apart: fee parts take 601 to 660 and pay heads 801 to 860.
// Reusing a range would mix one document's lines with another's.
class ContinuedSheets : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        // A skip raised in the base SetUp() only returns from that function, so it has to be asked
        // for again here; without this the lines below would go on without what the base sets up.
        if (IsSkipped())
            return;
        // The path is set on common::app(), which is no member of this fixture, so
        // afterScreensClosed() has to empty it again.
        common::app().appPath = tempDir();
        output::installDefaultLayouts(output::reportFolder(cnn()));
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'MAIN ROAD, DHANBAD')"));
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'VII')"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        // Admission 11 is the pupil of every document but the timetable and the three of the
        // employee. The number is written out again in the inserts below and in the test's calls,
        // such as admissionPrintQueries(11), so it can't be changed here alone. Class 1 and
        // section 1 are the rows stored just above.
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Fathername, Classcode, "
                                  "Sectioncode, Rollno, Transfer) VALUES (11, ?, ?, 'VENKATASUBRAMANIAN IYER', 1, 1, 7, 0)"),
                   {Date(2024, 4, 1), QString::fromLatin1(kPupil)});
    }
    void afterScreensClosed() override { common::app().appPath.clear(); }

    // An admission of sixty fee lines and thirty documents handed in.
    void longAdmission()
    {
        // The header agrees with the lines that follow: 60 items, and 60 x 10000 = 600000 for each
        // of the three totals.
        cnn().exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Nitems, Total, Gross, NetAmount) "
                                  "VALUES (11, 60, 600000, 600000, 600000)"));
        for (int k = 1; k <= 60; ++k) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (?, ?)"),
                       {600 + k, QStringLiteral("ADMISSION FEE PART %1").arg(k)});
            // Fee holds the code of the party stored in the same turn of the loop, so each line
            // has a name of its own. "ADMISSION FEE PART" in that name is the text by which the
            // test tells a sheet that carries body lines.
            cnn().exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge) VALUES (11, ?, 10000)"),
                       {600 + k});
        }
        for (int k = 1; k <= 30; ++k) {
            cnn().exec(QStringLiteral("INSERT INTO Document (Documentno, Document) VALUES (?, ?)"),
                       {k, QStringLiteral("CERTIFICATE NO. %1").arg(k)});
            // Document here is the number of the certificate from the same turn, 1 to 30, and not
            // its name.
            cnn().exec(QStringLiteral("INSERT INTO Documentdetail (Admissionno, Document) VALUES (11, ?)"), {k});
        }
    }
    // The employee, stored once for all the documents the test prints.
    void employee()
    {
        // longBiodata(), longSalarySheet() and longAttendance() all call this on one database, so
        // the row is added only if employee 5 is not there yet. A plain insert would be tried
        // three times over.
        if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Empmaster WHERE Empno = 5")).toLongLong() == 0)
            cnn().exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empcode, Empname, Joiningdate) VALUES (5, 'E5', ?, ?)"),
                       {QString::fromLatin1(kEmployee), Date(2020, 6, 1)});
    }
    // An employee of sixty qualifications and thirty posts.
    void longBiodata()
    {
        employee();
        cnn().exec(QStringLiteral("INSERT INTO Qualification (QualificationCode, Qualification) VALUES (1, 'DIPLOMA')"));
        cnn().exec(QStringLiteral("INSERT INTO Experience (Experienceno, Experiencename) VALUES (1, 'TEACHER')"));
        // All sixty rows share qualification 1; the university's name is what differs, and
        // "UNIVERSITY OF COURSES" in it is the body text the test searches for.
        for (int k = 1; k <= 60; ++k)
            cnn().exec(QStringLiteral("INSERT INTO EmpQualificationdetail (Empno, Qualificationno, Universityname, "
                                      "Passingyear, Marksper) VALUES (5, 1, ?, '1998', 61.5)"),
                       {QStringLiteral("UNIVERSITY OF COURSES %1").arg(k)});
        for (int k = 1; k <= 30; ++k)
            cnn().exec(QStringLiteral("INSERT INTO EmpExperiencedetail (Empno, Experienceno, WorkingPlace, Workingperiod) "
                                      "VALUES (5, 1, ?, '2 YEARS')"),
                       {QStringLiteral("SCHOOL OF POSTS %1").arg(k)});
    }
    // A salary sheet paying the employee under sixty heads.
    void longSalarySheet()
    {
        employee();
        // The sheet is number 1, as salarySheetQueryParams(1) asks for it. Total is the sum of the
        // lines below, 60 x 100000 = 6000000, while Nitem stays 1 because all sixty lines belong
        // to the one employee.
        cnn().exec(QStringLiteral("INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (1, ?, 0, 1, 6000000)"),
                   {Date(2024, 5, 1)});
        for (int k = 1; k <= 60; ++k) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (?, ?)"),
                       {800 + k, QStringLiteral("PAY HEAD OF THE SHEET %1").arg(k)});
            // Every line repeats the employee and his days and changes only the pay head, so the
            // sheet grows long under a single name. That makes the name's return on later sheets
            // something the test can look for.
            cnn().exec(QStringLiteral("INSERT INTO EmpWorkdetail (Sno, Empno, Wdays, Crdays, Pcode, Amount, Type) "
                                      "VALUES (1, 5, 31, 31, ?, 100000, 'E')"),
                       {800 + k});
        }
    }
    // A monthly attendance sheet of the employee under sixty kinds of attendance.
    void longAttendance()
    {
        employee();
        // As on the salary sheet, Nitem counts one employee although sixty detail rows follow.
        // Sheet number 1 is the one monthlyAttendanceQueryParams(1) reads.
        cnn().exec(QStringLiteral("INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, ?, 0, 1)"),
                   {Date(2024, 5, 1)});
        for (int k = 1; k <= 60; ++k) {
            // The short name is k + 9, so it runs from "10" to "69": sixty different texts, each
            // exactly two characters wide.
            cnn().exec(QStringLiteral("INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) "
                                      "VALUES (?, 'P', ?, ?, 1)"),
                       {100 + k, QStringLiteral("ATTENDANCE OF KIND %1").arg(k), QString::number(k + 9)});
            cnn().exec(QStringLiteral("INSERT INTO EmpMonthlyAttendancedetail (Sno, Empno, Tdays, Sdays, Hdays, Wdays, "
                                      "Attendance, Dvalue, Crdays) VALUES (1, 5, 31, 4, 1, 26, ?, 1, 26)"),
                       {100 + k});
        }
    }
    // An issue of eighty books to the pupil.
    void longIssue()
    {
        // Issue number 3 is tied to bookIssueQueryList(3) and to the "Issue No. : 3" that the test
        // expects on later sheets. Noofbooks matches the eighty detail rows, each of quantity 1.
        cnn().exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) "
                                  "VALUES (3, ?, 12, 11, 80)"),
                   {Date(2024, 7, 1)});
        for (int k = 1; k <= 80; ++k) {
            // Books take the numbers 701 to 780, and the detail row of the same turn points back
            // to its book by that number.
            cnn().exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (?, ?, 2)"),
                       {700 + k, QStringLiteral("BOOK OF THE SHELF %1").arg(k)});
            cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate) VALUES (3, ?, 1, ?)"),
                       {700 + k, Date(2024, 7, 15)});
        }
    }
    // The pupil's hostel allotment.
    void allotment()
    {
        // This document is a single row, so it can't be made longer by adding lines; the test
        // makes it run over by printing it on forms of 16 and 20 lines instead. Hostel and room
        // are 0, and no row is stored for either.
        cnn().exec(QStringLiteral("INSERT INTO Hostalstudent (Sno, Sdate, Admissionno, Hostalno, Roomno, Charge, Duedate, "
                                  "undercareof, remarks, FeeForPeriod) VALUES (3, ?, 11, 0, 0, 1200000, ?, "
                                  "'UNCLE RAVI', 'NEAR THE WINDOW', 12)"),
                   {Date(2024, 4, 10), Date(2024, 4, 30)});
    }
    // The class's timetable of the seven days (the data file's own) of ten periods.
    void longTimetable()
    {
        // One subject fills every cell of the timetable. Its long name doubles as the mark of a
        // body line, which the test finds by "ENGLISH LANGUAGE".
        cnn().exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (1, 'ENGLISH LANGUAGE AND LITERATURE')"));
        for (int p = 1; p <= 10; ++p)
            cnn().exec(QStringLiteral("INSERT INTO [Period] (Periodno, [Period], Pname) VALUES (?, ?, ?)"),
                       {p, QStringLiteral("P%1").arg(p), QStringLiteral("PERIOD %1").arg(p)});
        // Nitem is the number of cells written below: 7 days x 10 periods = 70.
        cnn().exec(QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem) "
                                  "VALUES (1, ?, 1, 1, ?, ?, 70)"),
                   {Date(2024, 4, 1), Date(2024, 4, 1), Date(2024, 9, 30)});
        // The day numbers 1 to 7 rely on day rows that are already in the data file, whereas the
        // ten periods are the ones inserted above. Teacher is 0 in every cell.
        for (int d = 1; d <= 7; ++d)
            for (int p = 1; p <= 10; ++p)
                cnn().exec(QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) "
                                          "VALUES (1, ?, ?, 1, 0)"),
                           {d, p});
    }
    // Seventy bills of the pupil, a fee month each.
    void longLedger()
    {
        // The counter k serves as the fee month's number, the bill's number and the bill's
        // Feemonth, so bill 12 falls under "MONTH 12". The months all span the same year, and only
        // their names and numbers tell them apart.
        for (int k = 1; k <= 70; ++k) {
            cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (?, ?, ?, ?)"),
                       {k, QStringLiteral("MONTH %1").arg(k), Date(2024, 4, 1), Date(2025, 3, 31)});
            cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, "
                                      "Nitems, Total, Gross, Paid) VALUES (?, ?, 11, 1, ?, ?, 1, 50000, 50000, 0)"),
                       {k, Date(2024, 4, 1), k, Date(2024, 4, 10)});
        }
    }

    // Turns a PDF into one string per page by way of the pdftotext program, which must be found on
    // the path. If it can't be started the output is empty, the split gives one empty string, and
    // removing that leaves no pages at all; the caller's demand for two sheets then fails instead
    // of passing unnoticed.
    static QStringList pdfPages(const QString &pdf)
    {
        QProcess p;
        // The -layout option keeps text of one printed row on one line, and the final "-" sends
        // the result to standard output, where it is read below without a second file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The process gets up to 30 seconds; reading before it has ended could catch only part of
        // the pages.
        p.waitForFinished(30000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        // A form feed closes each page, the last one too, so three pages split into four strings,
        // of which the fourth is empty.
        pages.removeLast(); // after the last page's feed
        return pages;
    }
};

// A single test walks through a table of documents, and the rows of earlier cases stay in the
// database for the later ones. Each case is stored, read by its own print's statements, fed to its
// layout and printed, and every route ends in the same check of the sheets.
TEST_F(ContinuedSheets, EveryDocumentNamesItselfAndItsPupilOnEverySheetItGoesOnTo)
{
    const QString pupil = QString::fromLatin1(kPupil), employee = QString::fromLatin1(kEmployee);
    // The sheets' name column wraps a long name word by word beside its figures.
    const QStringList employeeWords = employee.split(QLatin1Char(' '));
    // The two functions are only stored here and are called in the loop, make before tables;
    // running tables first would read a document that isn't there yet. The lambdas capture the
    // fixture, which outlives this local array.
    const struct Case {
        const char *what, *layout;
        std::function<void()> make;
        std::function<QList<report::DataTable>()> tables;
        QString line;            // a line of the document's body: a sheet holding one goes on with it
        QStringList names;       // what every such sheet after the first shows
        QList<int> forms;        // the form lengths of its text prints
    } cases[] = {
        {"the admission form", "ADMISSION", [this] { longAdmission(); },
         [this] { return output::runQueryList(cnn(), students::admissionPrintQueries(11)); },
         QStringLiteral("ADMISSION FEE PART"), {QStringLiteral("Adm. No. 11 (continued)  -  ") + pupil}, {40, 60, 66}},
        {"an employee's bio-data", "EMPBIODATA", [this] { longBiodata(); },
         [this] { return output::runQueryList(cnn(), staff::biodataQueryList(5)); }, QStringLiteral("UNIVERSITY OF COURSES"),
         {QStringLiteral("Emp. No. 5 (continued)  -  ") + employee}, {40, 60, 66}},
        {"a library book issue", "LIBISSUE", [this] { longIssue(); },
         [this] { return output::runQueryList(cnn(), library::bookIssueQueryList(3)); }, QStringLiteral("BOOK OF THE SHELF"),
         {QStringLiteral("Issue No. : 3"), pupil}, {40, 60, 66}},
        {"a hostel allotment", "HOSTELSLIP", [this] { allotment(); },
         [this] { return hostel::hostelSlipTables(cnn(), hostel::HostelSlip::Allotment, 3); }, QStringLiteral(":"),
         {QStringLiteral("No. : 3 (continued)  -  ") + pupil}, {16, 20}},
        {"a class's timetable", "TIMETABLE", [this] { longTimetable(); },
         [this] {
             // The statements come as a list, but runQueryList() takes one string, in which "::"
             // parts one statement from the next.
             QStringList s = exams::timetableStatements(QStringLiteral("Select * From Timetable Where Sno = 1"));
             return output::runQueryList(cnn(), s.join(QStringLiteral("::")));
         },
         QStringLiteral("ENGLISH LANGUAGE"), {QStringLiteral("T.T. No."), QStringLiteral("VII")}, {40, 60, 66}},
        {"a pupil's fee ledger", "FEELEDGERS", [this] { longLedger(); },
         [this] {
             // The last argument chooses between two layouts' tables: true goes with FEELEDGERS
             // here, and test_LayoutFields.cpp passes false for FEELEDGER.
             return registers::feeLedgerTables(cnn(), registers::studentListCondition(picklists::inValues({qint64(11)})),
                                               true);
         },
         QStringLiteral("MONTH "), {pupil + QStringLiteral("   ADM NO 11")}, {40, 60, 66}},
        {"a salary sheet", "SALARYSHEET", [this] { longSalarySheet(); },
         [this] { return output::runQueryList(cnn(), staff::salarySheetQueryList(), nullptr, staff::salarySheetQueryParams(1)); },
         QStringLiteral("PAY HEAD OF THE SHEET"), employeeWords, {40, 60, 66}},
        {"a monthly attendance sheet", "MONTHLYATT", [this] { longAttendance(); },
         [this] {
             // The null pointer stands where a list for the statements' problems could be given,
             // to reach the argument for the values behind it.
             return output::runQueryList(cnn(), staff::monthlyAttendanceQueryList(), nullptr,
                                         staff::monthlyAttendanceQueryParams(1));
         },
         QStringLiteral("ATTENDANCE OF KIND"), employeeWords, {40, 60, 66}},
    };
    for (const Case &c : cases) {
        // Puts the document's name into each failure message of this turn, since all the cases
        // share the same assertions.
        SCOPED_TRACE(c.what);
        c.make();
        QString error;
        auto rep = output::openLayout(cnn(), QString::fromLatin1(c.layout), &error);
        // An ASSERT here leaves the whole test, so a layout that won't open also stops the cases
        // after it.
        ASSERT_TRUE(rep) << error.toStdString();
        output::feedReport(*rep, c.tables());
        // A sheet after the first that holds a line of the document names it.
        auto check = [&](const std::string &route, const QStringList &sheets) {
            SCOPED_TRACE(route);
            const std::string all = sheets.join(QStringLiteral("\n=====\n")).toStdString();
            // Inside a lambda an ASSERT returns from the lambda only. A print of one sheet is
            // reported, and the next route or form length is still tried. The check also keeps the
            // loop below from passing merely because it had no second sheet to look at.
            ASSERT_GE(sheets.size(), 2) << "the document does not run past one sheet:\n" << all;
            // The word belongs to later sheets alone; the first must show the document's ordinary
            // heading.
            EXPECT_FALSE(sheets.first().contains(QStringLiteral("(continued)"))) << all;
            for (qsizetype k = 1; k < sheets.size(); ++k) {
                const QString sheet = sheets.at(k);
                // A sheet that holds none of the body's lines, for example one with only a closing
                // part, need not repeat the name and is passed over.
                if (!sheet.contains(c.line))
                    continue;
                // Runs of spaces and line ends are squeezed to one space on both sides, so the
                // ledger's "IYER   ADM NO 11" matches however widely the columns are set. For the
                // two employee sheets the names are separate words: RAMACHANDRAN, VISHWANATHAN and
                // KRISHNAMURTHY are each looked for alone, because figures can stand between them
                // once the name is wrapped.
                for (const QString &name : c.names)
                    EXPECT_TRUE(sheet.simplified().contains(name.simplified()))
                        << "sheet " << k + 1 << " does not say \"" << name.toStdString() << "\":\n" << all;
            }
        };
        // The hostel slip is left out of the A4 route, where check() would demand a second sheet;
        // it is tested on its short forms only.
        if (QString::fromLatin1(c.layout) != QLatin1String("HOSTELSLIP")) {
            const QString pdf = reportsDir() + QStringLiteral("/continued-") + QString::fromLatin1(c.layout) +
                                QStringLiteral(".pdf");
            // The folder must exist before the PDF is written; mkpath() also succeeds when it is
            // already there.
            ASSERT_TRUE(QDir().mkpath(reportsDir()));
            ASSERT_TRUE(rep->writePdf(pdf));
            check("A4 sheets", pdfPages(pdf));
        }
        for (const int length : c.forms) {
            report::TextExportOptions forms;
            // Only the form length is changed, on options made anew for each turn, so nothing
            // carries over from one length to the next.
            forms.linesPerPage = length;
            QStringList pages;
            // A text page comes as a list of lines and is joined into one string, the same shape
            // pdfPages() returns, so that check() serves both routes.
            for (const QStringList &page : rep->textPages(forms))
                pages << page.join(QLatin1Char('\n'));
            check("forms of " + std::to_string(length) + " lines", pages);
        }
        // Asked after all the routes, so that problems met while printing count as well as those
        // from feeding the tables.
        EXPECT_EQ(rep->problems(), QStringList());
    }
}

} // namespace
