// Report cards: the builder on the exam and the regular test sheets with the same
// marks (one table of cases), the attendance calendar, and the report screens driven
// as a clerk uses them.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "exams/FrmReportScreen.h"
#include "exams/ModCCECertificate.h"
#include "exams/ReportCard.h"
#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QFile>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Marks travel from Sheet and Line rows through store() into the exam and the regular test tables,
// from there through a builder into a grid, and through cardText() into strings that are compared
// whole. The screen tests use the same store() but read the card off the grid on the screen.
// Sheets name exams, subjects and classes by number, so the rows that SetUp inserts must exist
// first. The attendance calendar takes another path: it is built from the financial year in Dt and
// the rows of Holiday.
struct Sheet {
    qint64 no, exam, subcode, classCode;
    const char *full, *pass;
};
// The sheet number ties a line to Sheet::no. The admission number need not be on record: one case
// uses 999 to show that such lines stay off the card. Marks "0" and nullptr differ on the card, as
// "0" and an empty cell, though both fail against pass marks of 33.
struct Line {
    qint64 sheet, admissionNo;
    const char *obtained; // nullptr: no marks entered
};

// The rows as "cell|cell|...", a cell in red followed by "*".
QStringList cardText(const exams::ReportGrid &g)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList cells;
        // An empty cell in red gives "*" alone, so a failure for missing marks can be told from a
        // cell that is simply blank. Other colours leave no trace in the text.
        for (int c = 0; c < g.cols(); ++c)
            cells << g.at(r, c).text + (g.at(r, c).fore == QColor(255, 0, 0) ? QStringLiteral("*") : QString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class ReportCards : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // The base SetUp can skip the test, but that does not end this function, so the inserts
        // have to be held back here.
        if (IsSkipped())
            return;
        // The bands have a gap and an overlap that the cases rely on: 70 lies between B (up to 69)
        // and A (from 80), 95 fits both A and TOP, and OPEN has no lower limit. ART has the
        // highest subject number but the first name, which tells order by name from order by
        // number. Exams and regular tests carry the same names, so one expected heading serves
        // both.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'TERMINAL', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (2, 'ANNUAL', 2);"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (1, 'TERMINAL');"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (2, 'ANNUAL');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VI');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'VII');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Subject (Subcode, Subname) VALUES (3, 'ART');"
            "INSERT INTO Grade (Gradeno, Gradename, Maxgradeper, Remarks) VALUES (0, 'OPEN', 100, 'NEVER');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) "
            "VALUES (1, 'A', 80, 100, 'VERY GOOD');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) VALUES (2, 'B', 60, 69, 'GOOD');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) "
            "VALUES (3, 'C', 50, 59, 'AVERAGE');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper) VALUES (4, 'E', 0, 49.99);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) "
            "VALUES (5, 'TOP', 90, 100, 'EXCELLENT');"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
            "Sectioncode, Transfer) VALUES (101, 'AMIT', 'RAM', 'R-101', 7, 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
            "Sectioncode, Transfer) VALUES (102, 'BINA', 'SHYAM', 'R-102', 8, 1, 1, 0);"));
    }

    // The same sheets and lines as exam and as regular test results (section 0).
    void store(const std::vector<Sheet> &sheets, const std::vector<Line> &lines)
    {
        // The kind supplies the table and column names, which cannot be bound as parameters and so
        // are put into the text. The values are bound. Both kinds get the same sheet numbers, as
        // their tables are separate.
        for (const exams::SheetKind *k : {&exams::examSheetKind(), &exams::testSheetKind()}) {
            for (const Sheet &s : sheets)
                cnn().exec(QStringLiteral("INSERT INTO %1 (%2, Sessionno, %3, Classcode, Sectioncode, Subcode, "
                                          "Totalmarks, Passmarks) VALUES (?, 1, ?, ?, 0, ?, ?, ?)")
                               .arg(k->header, k->key, k->second),
                           {s.no, s.exam, s.classCode, s.subcode, db::val(QString::fromLatin1(s.full)),
                            db::val(QString::fromLatin1(s.pass))});
            // A nullptr becomes an empty parameter and not the text "0", so missing marks stay
            // distinct from zero marks in the table.
            for (const Line &l : lines)
                cnn().exec(QStringLiteral("INSERT INTO %1 (%2, Admissionno, Obtained) VALUES (?, ?, ?)")
                               .arg(k->detail, k->key),
                           {l.sheet, l.admissionNo,
                            l.obtained ? db::Param(db::val(QString::fromLatin1(l.obtained))) : db::Param()});
        }
    }
    void clearResults()
    {
        // The cases use sheet numbers 1 and 2 again and again, so rows left from one case would
        // mix with the next. The lines go before the sheets they refer to.
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result; DELETE FROM TestResultdetail; "
                                        "DELETE FROM TestResult;"));
    }
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
};

TEST_F(ReportCards, BothKindsBuildTheSameCardForTheSameMarks)
{
    // An exam takes three columns, for full, pass and obtained marks, and its name stands in all
    // three cells. The second row, with its odd capitals, is compared letter by letter.
    const QString head1 = QStringLiteral("SUBJECT NAME|TERMINAL|TERMINAL|TERMINAL");
    const QString head2 = QStringLiteral("|FUll|PASS|OBTAINED");
    // ART (subject 3) on sheet 1 and MATHS (subject 2) on sheet 2, both of exam 1, out of 100 with
    // 33 to pass.
    const std::vector<Sheet> oneExam{{1, 1, 3, 1, "100", "33"}, {2, 1, 2, 1, "100", "33"}};
    // The expected rows hold for both kinds of card. In the case of 59.996 the marks are 59.99 +
    // 90 = 149.99 out of 250. Rounded to 60.00 they reach band B; unrounded they would fall
    // between C, which ends at 59, and B, which starts at 60.
    const struct Case {
        const char *what;
        std::vector<Sheet> sheets;
        std::vector<Line> lines;
        qint64 student;
        bool noBands;
        QStringList expected; // "GRADE" stands for the grade row's caption
    } cases[] = {
        {"exams by number, subjects by name; the first band in number order wins over an overlapping one, an "
         "open band is skipped; the second exam's remark ends in two full stops",
         {{1, 1, 3, 1, "100", "33"}, {2, 1, 2, 1, "100", "33"}, {3, 2, 3, 1, "50", "20"}, {4, 2, 2, 1, "50", "20"}},
         {{1, 101, "95"}, {2, 101, "95"}, {3, 101, "30"}, {4, 101, "30"}},
         101,
         false,
         {"SUBJECT NAME|TERMINAL|TERMINAL|TERMINAL|ANNUAL|ANNUAL|ANNUAL",
          "|FUll|PASS|OBTAINED|FUll|PASS|OBTAINED", "ART|100|33|95|50|20|30", "MATHS|100|33|95|50|20|30",
          "GRAND TOTAL|200|66|190|100|40|60", "% OF MARKS|||95.00|||60.00", "GRADE|||A|||B",
          "CLASS TEACHER'S REMARKS|VERY GOOD.|VERY GOOD.|VERY GOOD.|GOOD..|GOOD..|GOOD..", "||||||"}},
        {"a student without results gets the groups and rows of the session, totals 0 and no result",
         oneExam,
         {{1, 101, "95"}, {2, 101, "95"}},
         102,
         false,
         {head1, head2, "ART|||", "MATHS|||", "GRAND TOTAL|0|0|0", "% OF MARKS|||", "GRADE|||",
          "CLASS TEACHER'S REMARKS|||", "|||"}},
        {"another class's sheet adds its subject; the empty cells fail nothing",
         {{1, 1, 3, 1, "100", "33"}, {2, 1, 1, 2, "100", "33"}},
         {{1, 101, "70"}, {2, 102, "10"}},
         101,
         false,
         {head1, head2, "ART|100|33|70", "ENGLISH|||", "GRAND TOTAL|100|33|70", "% OF MARKS|||70.00", "GRADE|||",
          "CLASS TEACHER'S REMARKS|||", "|||"}},
        {"equal to the pass marks passes, one below fails: FAIL IN 1 SUBJECTS.",
         oneExam,
         {{1, 101, "33"}, {2, 101, "32"}},
         101,
         false,
         {head1, head2, "ART|100|33|33", "MATHS|100|33|32*", "GRAND TOTAL|200|66|65", "% OF MARKS|||32.50",
          "GRADE|||FAIL*", "CLASS TEACHER'S REMARKS|FAIL IN 1 SUBJECTS.*|FAIL IN 1 SUBJECTS.*|FAIL IN 1 SUBJECTS.*",
          "|||"}},
        {"no marks entered fail where pass marks are set; 0 obtained gives no percentage",
         oneExam,
         {{1, 101, nullptr}, {2, 101, "0"}},
         101,
         false,
         {head1, head2, "ART|100|33|*", "MATHS|100|33|0*", "GRAND TOTAL|200|66|0", "% OF MARKS|||",
          "GRADE|||FAIL*", "CLASS TEACHER'S REMARKS|FAIL IN 2 SUBJECTS.*|FAIL IN 2 SUBJECTS.*|FAIL IN 2 SUBJECTS.*",
          "|||"}},
        {"59.996 shows 60.00 and takes the band from 60",
         {{1, 1, 3, 1, "100", "33"}, {2, 1, 2, 1, "150", "33"}},
         {{1, 101, "59.99"}, {2, 101, "90"}},
         101,
         false,
         {head1, head2, "ART|100|33|59.99", "MATHS|150|33|90", "GRAND TOTAL|250|66|149.99", "% OF MARKS|||60.00",
          "GRADE|||B", "CLASS TEACHER'S REMARKS|GOOD.|GOOD.|GOOD.", "|||"}},
        {"a band without remarks leaves the full stop alone",
         oneExam,
         {{1, 101, "40"}, {2, 101, "40"}},
         101,
         false,
         {head1, head2, "ART|100|33|40", "MATHS|100|33|40", "GRAND TOTAL|200|66|80", "% OF MARKS|||40.00",
          "GRADE|||E", "CLASS TEACHER'S REMARKS|.|.|.", "|||"}},
        {"two sheets of one exam and subject (two classes): the first by number counts",
         {{1, 1, 3, 1, "100", "33"}, {5, 1, 3, 2, "50", "10"}},
         {{5, 101, "40"}, {1, 101, "80"}},
         101,
         false,
         {head1, head2, "ART|100|33|80", "GRAND TOTAL|100|33|80", "% OF MARKS|||80.00", "GRADE|||A",
          "CLASS TEACHER'S REMARKS|VERY GOOD.|VERY GOOD.|VERY GOOD.", "|||"}},
        {"lines of an admission number not on record are not shown",
         oneExam,
         {{1, 999, "90"}, {2, 999, "90"}},
         999,
         false,
         {head1, head2, "ART|||", "MATHS|||", "GRAND TOTAL|0|0|0", "% OF MARKS|||", "GRADE|||",
          "CLASS TEACHER'S REMARKS|||", "|||"}},
        {"no sheets in the session: the subject column alone",
         {},
         {},
         101,
         false,
         {"SUBJECT NAME", "", "GRAND TOTAL", "% OF MARKS", "GRADE", "CLASS TEACHER'S REMARKS", ""}},
        // Last: it empties Grade.
        {"no bands at all: PASS and no remark",
         oneExam,
         {{1, 101, "40"}, {2, 101, "40"}},
         101,
         true,
         {head1, head2, "ART|100|33|40", "MATHS|100|33|40", "GRAND TOTAL|200|66|80", "% OF MARKS|||40.00",
          "GRADE|||PASS", "CLASS TEACHER'S REMARKS|||", "|||"}},
    };
    // Results are cleared before each case but Grade is not put back, so a case added after the
    // one with noBands would run without bands.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearResults();
        if (c.noBands)
            cnn().exec(QStringLiteral("DELETE FROM Grade"));
        store(c.sheets, c.lines);
        const QString adm = QString::number(c.student);
        // store() has filled both sets of tables, so the two builders are compared on equal data.
        for (bool exam : {true, false}) {
            SCOPED_TRACE(exam ? "exam card" : "regular test card");
            // A fresh copy for each kind, because the replacement below changes the list in place.
            QStringList expected = c.expected;
            // The bar belongs to the search text: it picks out the caption at the start of the
            // grade row, so "GRADE|||A" becomes "RESULT GRADE|||A" on the exam card.
            expected.replaceInStrings(QStringLiteral("GRADE|"),
                                      exam ? QStringLiteral("RESULT GRADE|") : QStringLiteral("TestResult GRADE|"));
            // With no sheets the grade row has one cell and no bar, so the replacement above
            // misses it. Row 4 is the grade row in that case; elsewhere row 4 holds other text and
            // the comparison leaves it alone.
            if (expected.size() > 4 && expected[4] == QLatin1String("GRADE"))
                expected[4] = exam ? QStringLiteral("RESULT GRADE") : QStringLiteral("TestResult GRADE");
            // Reads the database at each call, so the second build also shows that the first one
            // changed nothing the card depends on. Session and admission number are passed as
            // text.
            auto build = [&] {
                return exam ? exams::BuildExamReportCard(cnn(), QStringLiteral("1"), adm)
                            : exams::BuildTestReportCard(cnn(), QStringLiteral("1"), adm);
            };
            const exams::ReportCard card = build();
            EXPECT_EQ(cardText(card.grid), expected);
            // Built again: the same card.
            EXPECT_EQ(cardText(build().grid), expected);
            EXPECT_EQ(card.grid.fixedRows, 2);
            // The marks mark the heading and remarks rows for the text printout.
            EXPECT_EQ(card.grid.rowData[0], c.sheets.empty() ? 0 : exams::kJoinRowMark);
            // The last row is blank, so the remarks are the last but one: row 7 of a card with 9
            // rows. Unlike the heading, this row is marked even when there are no sheets.
            EXPECT_EQ(card.grid.rowData[size_t(card.grid.rows() - 2)], exams::kJoinRowMark);
        }
    }
}

TEST_F(ReportCards, AttendanceCalendar)
{
    // Finds the row by its month label and skips the heading row. A month that is absent gives a
    // cell with a text of its own, so a check on the text names the cause instead of reading past
    // the grid.
    auto cell = [](const exams::ReportGrid &g, const QString &month, int col) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 0) == month)
                return g.at(r, col);
        exams::ReportCell none;
        none.text = QStringLiteral("<no row>");
        return none;
    };
    auto text = [&](const exams::ReportGrid &g, const QString &month, int col) { return cell(g, month, col).text; };
    // The old row is deleted first, so that exactly one financial year is on record.
    auto setYear = [this](const char *from, const char *to) {
        cnn().exec(QStringLiteral("DELETE FROM Dt"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"),
                   {Date::fromIso(QString::fromLatin1(from)), Date::fromIso(QString::fromLatin1(to))});
    };
    // Holidays already on record would change the marks and the working days counted below.
    cnn().exec(QStringLiteral("DELETE FROM Holiday"));
    {
        SCOPED_TRACE("a leap February; holidays on a Sunday and across a month end");
        setYear("2023-04-01", "2024-03-31");
        cnn().execScript(QStringLiteral(
            "INSERT INTO Holiday (Sno, Fromdate, Todate) VALUES (1, '2023-04-08', '2023-04-09');"
            "INSERT INTO Holiday (Sno, Fromdate, Todate) VALUES (2, '2023-04-28', '2023-05-02');"
            "INSERT INTO Holiday (Sno, Fromdate, Todate) VALUES (3, '2024-02-14', '2024-02-14');"));
        // The columns are the month, 31 days and four more: 1 + 31 + 4 = 36. Day d therefore
        // stands in column d, T.D. in 32 and T.W. in 33. The rows are the heading and twelve
        // months.
        const exams::ReportGrid g = exams::BuildAttendanceBlock(cnn());
        ASSERT_EQ(g.rows(), 13);
        EXPECT_EQ(g.cols(), 36);
        EXPECT_EQ(g.text(0, 0), QStringLiteral("MONTH"));
        EXPECT_EQ(g.text(0, 32), QStringLiteral("T.D."));
        EXPECT_EQ(g.text(1, 0), QStringLiteral("Apr 23"));
        EXPECT_EQ(g.text(12, 0), QStringLiteral("Mar 24"));
        // 8 April 2023 a Saturday, the 9th a Sunday: H, then S counted once.
        EXPECT_EQ(text(g, QStringLiteral("Apr 23"), 8), QStringLiteral("H"));
        // Holidays are blue and Sundays red. On the 9th, which is both, the Sunday wins in letter
        // and colour.
        EXPECT_EQ(cell(g, QStringLiteral("Apr 23"), 8).fore, QColor(0, 0, 255));
        EXPECT_EQ(text(g, QStringLiteral("Apr 23"), 9), QStringLiteral("S"));
        EXPECT_EQ(cell(g, QStringLiteral("Apr 23"), 9).fore, QColor(255, 0, 0));
        // April: 30 days, Sundays 2, 9, 16, 23, 30; holidays 8, 28 (29 a Saturday too).
        EXPECT_EQ(text(g, QStringLiteral("Apr 23"), 32), QStringLiteral("30"));
        // 30 days less 5 Sundays and the 3 holidays on the 8th, 28th and 29th leave 22. The 9th
        // and the 30th are holidays as well but already count as Sundays.
        EXPECT_EQ(text(g, QStringLiteral("Apr 23"), 33), QStringLiteral("22"));
        // A black cell stands for a day the month does not have. The 30th, a real day, has no
        // background colour set.
        EXPECT_EQ(cell(g, QStringLiteral("Apr 23"), 31).back, QColor(0, 0, 0));
        EXPECT_FALSE(cell(g, QStringLiteral("Apr 23"), 30).back.isValid());
        // The holiday from 28 April to 2 May goes on in the next row and stops after the 2nd.
        EXPECT_EQ(text(g, QStringLiteral("May 23"), 1), QStringLiteral("H"));
        EXPECT_EQ(text(g, QStringLiteral("May 23"), 2), QStringLiteral("H"));
        EXPECT_EQ(text(g, QStringLiteral("May 23"), 3), QString());
        EXPECT_EQ(text(g, QStringLiteral("Feb 24"), 32), QStringLiteral("29"));
        EXPECT_EQ(text(g, QStringLiteral("Feb 24"), 14), QStringLiteral("H"));
        // 29 days less the Sundays 4, 11, 18 and 25 and the holiday on the 14th leave 24.
        EXPECT_EQ(text(g, QStringLiteral("Feb 24"), 33), QStringLiteral("24"));
        EXPECT_FALSE(cell(g, QStringLiteral("Feb 24"), 29).back.isValid());
        EXPECT_EQ(cell(g, QStringLiteral("Feb 24"), 30).back, QColor(0, 0, 0));
        EXPECT_EQ(text(g, QStringLiteral("Feb 24"), 34), QString());
        EXPECT_EQ(text(g, QStringLiteral("Feb 24"), 35), QString());
        // T.W. is T.D. less the S and H cells.
        for (int r = 1; r < g.rows(); ++r) {
            int marked = 0;
            // Days beyond the end of a month are black but hold no text, so they are not counted
            // as marked. They are not part of T.D. either, so the sum works out for short months
            // too.
            for (int d = 1; d <= 31; ++d)
                marked += !g.text(r, d).isEmpty();
            EXPECT_EQ(g.text(r, 33).toInt(), g.text(r, 32).toInt() - marked) << g.text(r, 0).toStdString();
        }
    }
    {
        // The year touches April twice, but the calendar holds twelve rows: the few days of April
        // 2025 get no row of their own.
        SCOPED_TRACE("a year from 15 April to 10 April ends with March; a February of 28 days");
        setYear("2024-04-15", "2025-04-10");
        const exams::ReportGrid g = exams::BuildAttendanceBlock(cnn());
        ASSERT_EQ(g.rows(), 13);
        EXPECT_EQ(g.text(12, 0), QStringLiteral("Mar 25"));
        EXPECT_EQ(text(g, QStringLiteral("Feb 25"), 32), QStringLiteral("28"));
        EXPECT_EQ(cell(g, QStringLiteral("Feb 25"), 29).back, QColor(0, 0, 0));
    }
    {
        SCOPED_TRACE("no financial year: the headings alone");
        // Without a financial year there are no months to list, yet the heading row keeps its full
        // width of 36 columns.
        cnn().exec(QStringLiteral("DELETE FROM Dt"));
        const exams::ReportGrid g = exams::BuildAttendanceBlock(cnn());
        EXPECT_EQ(g.rows(), 1);
        EXPECT_EQ(g.cols(), 36);
    }
}

// ---- the screens ------------------------------------------------------------------------

class ReportCardScreens : public ReportCards {
protected:
    void SetUp() override
    {
        ReportCards::SetUp();
        if (IsSkipped())
            return;
        // Exports go into the test's own folder, so the number of files found there depends on
        // this test alone. The setting outlives the fixture, hence the reset in TearDown.
        common::setExportFolder(tempDir() + QStringLiteral("/export"));
        // The school's name and town are in small letters here, while the print is expected to
        // show them in capitals. Student 103 is a second AMIT in another class, so a name alone
        // does not tell who is meant.
        cnn().execScript(QStringLiteral(
            "DELETE FROM MFBHF; INSERT INTO MFBHF (Header1, Header2) VALUES ('hill view school', 'shimla');"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
            "Sectioncode, Transfer) VALUES (103, 'AMIT', 'SOHAN', 'R-103', 9, 2, 1, 0);"));
        // One student for each outcome: 101 passes both subjects, 102 just passes ART with 33 and
        // fails MATHS with 32, and 103 has marks unlike those of his namesake. All results are on
        // sheets of class 1, although 103 is in class 2.
        store({{1, 1, 3, 1, "100", "33"}, {2, 1, 2, 1, "100", "33"}},
              {{1, 101, "95"}, {2, 101, "95"}, {1, 102, "33"}, {2, 102, "32"}, {1, 103, "60"}, {2, 103, "70"}});
    }
    void TearDown() override
    {
        common::setExportFolder(QString());
        // The runners set by the tests hold references to local variables of those tests, so none
        // may stay in place after the test has ended.
        output::setModalRunner({});
        ReportCards::TearDown();
    }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Choosing a student fills the boxes only; it is this button that puts the card into the grid.
    void ok(QWidget *w)
    {
        find<QPushButton>(w, "Command1")->click();
        test::settle();
    }
    // The card of AMIT (Adm. No. 101) for 2024-25, chosen by his admission number.
    void showCardOf101(QWidget *w)
    {
        type(w, "Text2", QStringLiteral("2024-25"));
        // Clicking Text8 leads the caret to Text7, where the typed digits look the student up.
        test::click(box(w, "Text8"));
        QTest::keyClicks(box(w, "Text7"), QStringLiteral("101"));
        ok(w);
    }
    // The rows come without the grid's row 0, the exam names. The second heading row is therefore
    // index 0 and the first subject index 1.
    QStringList card(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    // In this order: admission number, name, father's name, registration number, roll number,
    // class and section.
    QStringList studentBoxes(QWidget *w)
    {
        QStringList out;
        for (const char *n : {"Text7", "Text11", "Text14", "Text8", "Text9", "Text12", "Text13"})
            out << box(w, n)->text();
        return out;
    }
};

TEST_F(ReportCardScreens, AClerkShowsAStudentsCard)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmReportCard");
    // Student > Report Card and the menu item open the one screen.
    EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(exams::kStudentReportCardMenuKey)), w);
    // openInstance returns the screen already open, so the same pointer shows that no second one
    // was made for the other menu key.
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(exams::kReportCardMenuKey)), w);
    // The calendar of the financial year is there before any card.
    auto *attendance = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    EXPECT_EQ(attendance->Rows(), 13);
    EXPECT_EQ(attendance->TextMatrix(1, 0), "Apr 24");

    test::focus(box(w, "Text2"));
    type(w, "Text2", QStringLiteral("2024-25"));
    // The typed session name has been resolved to its number, which Text1 holds.
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(focusName(), "Text12");
    type(w, "Text12", QStringLiteral("vi"));
    EXPECT_EQ(box(w, "Text5")->text(), "1");
    type(w, "Text13", QStringLiteral("a"));
    EXPECT_EQ(focusName(), "Text11");
    // By registration number.
    type(w, "Text11", QStringLiteral("r-102"));
    // The name box also takes a registration number, in either case of letters, and the find fills
    // all seven boxes.
    EXPECT_EQ(studentBoxes(w), (QStringList{"102", "BINA", "SHYAM", "R-102", "8", "VI", "A"}));
    EXPECT_EQ(focusName(), "Command1");
    // No widget is named, so the key goes to whatever has the focus. The check above makes sure
    // that this is the OK button.
    test::pressKey(Qt::Key_Return);
    test::settle();
    // 33 + 32 = 65 out of 200 is 32.50. gridRows gives plain text without a mark for red, so the
    // colour is checked separately below.
    EXPECT_EQ(card(w), (QStringList{"|FUll|PASS|OBTAINED", "ART|100|33|33", "MATHS|100|33|32",
                                    "GRAND TOTAL|200|66|65", "% OF MARKS|||32.50", "RESULT GRADE|||FAIL",
                                    "CLASS TEACHER'S REMARKS|FAIL IN 1 SUBJECTS.|FAIL IN 1 SUBJECTS.|FAIL IN 1 SUBJECTS.",
                                    "|||"}));
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Rows 0 and 1 are headings and row 2 is ART, so this is the 32 obtained in MATHS, one below
    // the pass marks.
    g->setCurrentCell(3, 3);
    EXPECT_EQ(g->CellForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_EQ(g->RowData(0), exams::kJoinRowMark);

    // By admission number: a click on Regd. No. puts the caret into it; each digit
    // looks the student up.
    test::click(box(w, "Text8"));
    EXPECT_EQ(focusName(), "Text7");
    // The new digits have to replace the 102 standing in the box and not be added to it.
    box(w, "Text7")->selectAll();
    QTest::keyClicks(box(w, "Text7"), QStringLiteral("10"));
    // No student has number 10, so the boxes of the previous student are emptied at once. Half a
    // number never stands beside somebody else's name.
    EXPECT_EQ(studentBoxes(w), (QStringList{"10", "", "", "", "", "", ""}));
    QTest::keyClicks(box(w, "Text7"), QStringLiteral("1"));
    EXPECT_EQ(studentBoxes(w), (QStringList{"101", "AMIT", "RAM", "R-101", "7", "VI", "A"}));
    // The card stays until OK.
    EXPECT_EQ(card(w)[1], "ART|100|33|33");
    // Ctrl+A goes into the card.
    test::pressKey(box(w, "Text7"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "MSHFlexGrid1");
    // Row 1 is the second heading row: the cursor starts at the top of the card's fixed part, not
    // on a subject.
    EXPECT_EQ(g->Row(), 1);
    ok(w);
    EXPECT_EQ(card(w)[1], "ART|100|33|95");

    // Esc asks; No keeps the screen, Yes closes it.
    msgs->no();
    test::pressKey(box(w, "Text2"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
    msgs->yes();
    test::pressKey(box(w, "Text2"), Qt::Key_Escape);
    // Closing may need pending events to run before the registry forgets the screen.
    test::settle();
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(exams::kReportCardMenuKey)), nullptr);
}

TEST_F(ReportCardScreens, APickedStudentStaysThatStudentWhenNamesRepeat)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    type(w, "Text2", QStringLiteral("2024-25"));
    // The second AMIT from the student list.
    test::whenModal(QStringLiteral("FrmMultiColSelection"), [](QWidget *list) {
        // The focus is asked for again before each key, as typing may have moved it. If nothing
        // has it, the keys go to the dialog itself.
        QWidget *in = test::focused() ? test::focused() : list;
        QTest::keyClicks(in, QStringLiteral("AMIT"));
        // "AMIT" lands on the first of the two, number 101; one step down is 103.
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Down);
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
    });
    // The handler above had to be in place before Return, since the student list opens while that
    // key is handled and waits there for an answer.
    test::focus(box(w, "Text11"));
    test::pressKey(box(w, "Text11"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(studentBoxes(w), (QStringList{"103", "AMIT", "SOHAN", "R-103", "9", "VII", "A"}));
    ok(w);
    // 60 belongs to student 103. Looking him up again by name could find the first AMIT, whose
    // card shows 95.
    EXPECT_EQ(card(w)[1], "ART|100|33|60");
    EXPECT_EQ(box(w, "Text7")->text(), "103");
}

TEST_F(ReportCardScreens, TheInScreenStudentChooser)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    auto *frame = find<QWidget>(w, "Frame8");
    EXPECT_FALSE(frame->isVisible());
    test::click(box(w, "Text9"));
    // An assertion that ends the test, because the Return below opens the chooser only from this
    // box.
    ASSERT_EQ(focusName(), "Text7");
    test::pressKey(box(w, "Text7"), Qt::Key_Return);
    test::settle();
    EXPECT_TRUE(frame->isVisible());
    auto *pick = find<ui::FlexGrid>(w, "MSHFlexGrid4");
    EXPECT_EQ(focusName(), "MSHFlexGrid4");
    // Sorted by name, and the two AMITs by admission number. The columns are admission number,
    // name, roll number, registration number and father's name, with an empty cell at the end.
    EXPECT_EQ(gridRows(pick), (QStringList{"101|AMIT|7|R-101|RAM|", "103|AMIT|9|R-103|SOHAN|", "102|BINA|8|R-102|SHYAM|"}));
    QTest::keyClicks(pick, QStringLiteral("bi"));
    // The label shows the letters typed so far, in capitals.
    EXPECT_EQ(find<QLabel>(w, "Label18")->text(), "BI");
    test::pressKey(pick, Qt::Key_Return);
    test::settle();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(focusName(), "Text7");
    // Return in the chooser takes the student over and fills the boxes, just as typing the number
    // would.
    EXPECT_EQ(studentBoxes(w)[0], "102");
    EXPECT_EQ(studentBoxes(w)[1], "BINA");
}

// The card's text print names its pupil under "Report Card" on every page, also where the
// card is wider than a line and goes on over pages of its own (its exams' columns).
TEST_F(ReportCardScreens, TheCardsTextPrintNamesItsPupilOnEveryPage)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    // The menu actions and the export belong to the screen class, not to QWidget.
    auto *screen = static_cast<exams::FrmReportScreen *>(w);
    showCardOf101(w);
    const QString file = tempDir() + QStringLiteral("/card.txt");
    test::FileDialogScript files;
    // The file name is queued before printing starts, because the file dialog is opened in the
    // course of the print.
    files.answer(file);
    // Takes the place of running a dialog: it fills in the print dialog's fields and reports the
    // result itself, so no window waits for a user.
    output::setModalRunner([&](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
            dlg->Text2->setText(QStringLiteral("40")); // characters per line: the exams on pages of their own
            dlg->Text3->setText(QStringLiteral("25")); // Save
        }
        // 1 is QDialog::Accepted, so the caller goes on as if the dialog had been confirmed. Other
        // dialogs get the same answer, with nothing filled in.
        return 1;
    });
    screen->action(QStringLiteral("mnuPrintpreview"))->trigger();
    test::settle();
    output::setModalRunner({});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A form feed separates the pages in the printed text.
    const QStringList pages = QString::fromUtf8(f.readAll()).split(QLatin1Char('\f'));
    // The card does not fit into 40 characters, so there must be more than one page. With a single
    // page the loop below would prove nothing about the pages that follow.
    ASSERT_GE(pages.size(), 2) << pages.join(QStringLiteral("\n=====\n")).toStdString();
    for (qsizetype k = 0; k < pages.size(); ++k) {
        // With the multiline option ^ and $ match at each line, so the title has to stand on a
        // line of its own. The optional \r allows for either kind of line end.
        EXPECT_TRUE(pages.at(k).contains(QRegularExpression(QStringLiteral("^ *Report Card\r?$"),
                                                             QRegularExpression::MultilineOption)))
            << "page " << k + 1 << " has no title \"Report Card\" of its own";
        EXPECT_TRUE(pages.at(k).contains(QStringLiteral("Student Name : AMIT   Adm. No. : 101   Regd. No. : R-101")))
            << "page " << k + 1 << ":\n" << pages.join(QStringLiteral("\n=====\n")).toStdString();
    }
}

TEST_F(ReportCardScreens, PrintAndExport)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    auto *screen = static_cast<exams::FrmReportScreen *>(w);
    showCardOf101(w);

    // The text print, saved to a file of the clerk's choice.
    const QString file = tempDir() + QStringLiteral("/card.txt");
    test::FileDialogScript files;
    files.answer(file);
    QString heading;
    output::setModalRunner([&](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
            // The tool tip is read while the dialog exists and kept in a variable outside, since
            // the dialog may be gone once the print is done.
            heading = dlg->Check2->toolTip();
            dlg->Text3->setText(QStringLiteral("25"));
        }
        return 1;
    });
    screen->action(QStringLiteral("mnuPrintpreview"))->trigger();
    test::settle();
    // Both header lines from MFBHF, put in capitals and joined with "::".
    EXPECT_EQ(heading, "HILL VIEW SCHOOL::SHIMLA");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char *t : {"Report Card", "SUBJECT NAME", "TERMINAL", "GRAND TOTAL", "95.00", "VERY GOOD."})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    // The exam name prints once over its three columns.
    EXPECT_EQ(text.count(QStringLiteral("TERMINAL")), 1) << text.toStdString();

    screen->exportToExcel();
    const QStringList xlsx = QDir(tempDir() + QStringLiteral("/export")).entryList({QStringLiteral("*.xlsx")});
    // Must end the test when it fails, because first() below needs an entry in the list.
    ASSERT_EQ(xlsx.size(), 1);
    QProcess unzip;
    // An .xlsx file is a zip archive that keeps its cell texts in xl/sharedStrings.xml. The -p
    // option writes that part to standard output. The test needs the unzip program on the machine.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), tempDir() + QStringLiteral("/export/") + xlsx.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *cell : {"Result Of Class : ", "SUBJECT NAME", "OBTAINED", "RESULT GRADE", "VERY GOOD."})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(cell))) << cell;

    // Without the Print right neither runs.
    withhold({{"mnuExamsReportcard", 0, "Print"}});
    // Counts the dialogs that get as far as being run. The runner answers 0, QDialog::Rejected, so
    // nothing would be printed even if one did.
    int dialogs = 0;
    output::setModalRunner([&](QDialog &) {
        ++dialogs;
        return 0;
    });
    msgs->clear();
    screen->action(QStringLiteral("mnuPrintpreview"))->trigger();
    screen->exportToExcel();
    test::settle();
    EXPECT_EQ(dialogs, 0);
    // One refusal for the print and one for the export.
    EXPECT_EQ(msgs->count(), 2);
    // Still the one file from the export made with the right.
    EXPECT_EQ(QDir(tempDir() + QStringLiteral("/export")).entryList({QStringLiteral("*.xlsx")}).size(), 1);
}

TEST_F(ReportCardScreens, TwoScreensAtOnceAndTheRegularTestCard)
{
    // A student with a regular test line only is in the regular test card's list.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Classcode, Sectioncode, Transfer) "
        "VALUES (104, 'DEV', 'R-104', 1, 1, 0);"
        "INSERT INTO TestResult (TestResultno, Sessionno, RegularTestno, Classcode, Sectioncode, Subcode, "
        "Totalmarks, Passmarks) VALUES (9, 1, 2, 1, 0, 3, 20, 8);"
        "INSERT INTO TestResultdetail (TestResultno, Admissionno, Obtained) VALUES (9, 104, 15);"));
    QWidget *exam = open(exams::kReportCardMenuKey);
    // A variable called test does not hide the namespace in calls such as test::click below: a
    // name before :: is looked up among namespaces and types only.
    QWidget *test = open(exams::kTestReportCardMenuKey);
    ASSERT_NE(exam, nullptr);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->objectName(), "FrmTestReportCard");
    // The regular test screen has no attendance calendar. findChild answers null for a missing
    // child, which is the expected result here.
    EXPECT_EQ(test->findChild<QWidget *>(QStringLiteral("MSHFlexGrid2")), nullptr);
    type(exam, "Text2", QStringLiteral("2024-25"));
    test::click(box(exam, "Text8"));
    QTest::keyClicks(box(exam, "Text7"), QStringLiteral("101"));
    ok(exam);
    // Kept as text, to be compared after the other screen has chosen another student and built its
    // own card.
    const QStringList examCard = card(exam);

    type(test, "Text2", QStringLiteral("2024-25"));
    test::whenModal(QStringLiteral("FrmMultiColSelection"), [](QWidget *list) {
        QWidget *in = test::focused() ? test::focused() : list;
        // There is one DEV, so Return can follow without a step down as for AMIT.
        QTest::keyClicks(in, QStringLiteral("DEV"));
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
    });
    test::focus(box(test, "Text11"));
    test::pressKey(box(test, "Text11"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(test, "Text7")->text(), "104");
    ok(test);
    // The session has sheets for both tests, so both get columns, but DEV has marks in ANNUAL
    // alone: 15 of 20 is 75.00. That lies between B (up to 69) and A (from 80), so grade and
    // remarks stay empty. His blank TERMINAL cells do not count as failures.
    EXPECT_EQ(card(test), (QStringList{"|FUll|PASS|OBTAINED|FUll|PASS|OBTAINED", "ART||||20|8|15", "MATHS||||||",
                                       "GRAND TOTAL|0|0|0|20|8|15", "% OF MARKS||||||75.00",
                                       "TestResult GRADE||||||", "CLASS TEACHER'S REMARKS||||||", "||||||"}));
    // The other screen keeps its student and card.
    EXPECT_EQ(box(exam, "Text7")->text(), "101");
    EXPECT_EQ(box(exam, "Text11")->text(), "AMIT");
    // Two screens open at once share no state: building DEV's card must leave the grid of the exam
    // screen as it was.
    EXPECT_EQ(card(exam), examCard);
}

TEST_F(ReportCardScreens, Pictures)
{
    QWidget *w = open(exams::kReportCardMenuKey);
    ASSERT_NE(w, nullptr);
    cnn().execScript(QStringLiteral("INSERT INTO Holiday (Sno, Fromdate, Todate) VALUES (1, '2024-10-28', '2024-11-02');"));
    // The calendar is filled when the screen opens, so the screen is closed and opened again to
    // take in the holiday just added.
    test::closeAllScreens();
    w = open(exams::kReportCardMenuKey);
    showCardOf101(w);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmReportCard")).isEmpty());
    // Window and frame have to fit a screen of 1366 by 768 pixels.
    EXPECT_LE(w->frameGeometry().width(), 1366);
    EXPECT_LE(w->frameGeometry().height(), 768);
    QWidget *t = open(exams::kTestReportCardMenuKey);
    type(t, "Text2", QStringLiteral("2024-25"));
    test::click(box(t, "Text8"));
    // Student 102 fails in MATHS, so this picture shows the red cells, unlike the exam card of 101
    // above.
    QTest::keyClicks(box(t, "Text7"), QStringLiteral("102"));
    ok(t);
    EXPECT_FALSE(test::saveScreenshot(t, QStringLiteral("exams_FrmTestReportCard")).isEmpty());
    EXPECT_LE(t->frameGeometry().height(), 768);
}
