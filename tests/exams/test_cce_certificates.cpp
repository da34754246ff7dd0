// The CCE certificate: its layout from the exam and subject masters, a student's marks
// and grades filled in, the screen, and the printout of one student and of classes.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "exams/CCEPrint.h"
#include "exams/FrmReportScreen.h"
#include "exams/ModCCECertificate.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "ui/ScreenRegistry.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Empty cells keep their bars, so a comparison fixes the number of columns and the place of each
// text as well as the texts.
QStringList headerRows(const exams::ReportGrid &g, int first)
{
    QStringList out;
    for (int r = first; r < first + 3; ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The row whose first cell is the text.
int rowOf(const exams::ReportGrid &g, const QString &first)
{
    // The match is exact and the first one wins. Subject rows start with a blank, so " ENGLISH"
    // finds the subject and "ENGLISH" does not. No match gives -1, which must not be used as a row
    // index.
    for (int r = 0; r < g.rows(); ++r)
        if (g.text(r, 0) == first)
            return r;
    return -1;
}

// A row of 16 columns gives 15 bars, so a subject without marks reads as its name followed by 15
// bars.
QString rowText(const exams::ReportGrid &g, int r)
{
    QStringList cells;
    for (int c = 0; c < g.cols(); ++c)
        cells << g.text(r, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace

// Common data for the certificate tests: two sessions, class VI A with students 101 and 102, two
// scholastic subjects and one co-scholastic. Exams and results are left out, so a test calls
// sixExams() or inserts its own exams, then result() for each mark it needs.
class CCECertificates : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        if (IsSkipped())
            return;
        // Order matters in this script. The UPDATE has no WHERE and puts the subjects present so
        // far, ENGLISH and MATHS, into group 1 and section 1; THINKING is inserted after it and so
        // keeps group 2 and section 3.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (2, '2025-26');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VI');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Examsubgroup (Examsubgroupno, Examsubgroupname) VALUES (2, 'ORAL');"
            "INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (2, 'CO-SCHOLASTIC');"
            "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (3, 'LIFE SKILLS');"
            "UPDATE Subject SET Subgroup = 1, SubSection = 1;"
            "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection) VALUES (5, 'THINKING', 2, 3);"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
            "Sectioncode, Transfer) VALUES (101, 'AMIT', 'RAM', 'R-101', 7, 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
            "Sectioncode, Transfer) VALUES (102, 'BINA', 'SHYAM', 'R-102', 8, 1, 1, 0);"));
    }

    // The six exams of the scheme: two terms of two written and one oral exam.
    void sixExams(const char *weights = "10,10,30,10,10,30")
    {
        // One weight per exam in order of number; the list must hold at least six, as w[i] is read
        // for i up to 5.
        const QStringList w = QString::fromLatin1(weights).split(QLatin1Char(','));
        // Exams 1 to 3 fall in term 1 and 4 to 6 in term 2; every third one is oral. For i = 5
        // this gives exam 6, short name FA6, term 2, sub-group 2 and, by default, a weight of 30.
        for (int i = 0; i < 6; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Exam (Examno, Examname, Examgroupno, Examsubgroupno, Shortname, "
                                      "Wtgper) VALUES (?, ?, ?, ?, ?, ?)"),
                       {i + 1, QStringLiteral("EXAM %1").arg(i + 1), i < 3 ? 1 : 2, i % 3 == 2 ? 2 : 1,
                        QStringLiteral("FA%1").arg(i + 1), db::val(w[i])});
    }
    // A result of the student: its own sheet (session 1, class 1).
    void result(qint64 exam, qint64 subcode, qint64 adm, const QVariant &total, const QVariant &credit,
                const QString &grade = {}, const QString &remarks = {}, qint64 session = 1, qint64 classCode = 1)
    {
        // Sheets are numbered in the order of the calls, starting at 1 on an empty table. The
        // number stays unique as long as a test deletes all of Result and never single rows. Tests
        // with two sheets of one exam rely on the later call getting the higher number.
        const qint64 no = count(QStringLiteral("SELECT COUNT(*) FROM Result")) + 1;
        cnn().exec(QStringLiteral("INSERT INTO Result (Resultno, Sessionno, Examno, Classcode, Sectioncode, Subcode, "
                                  "Totalmarks, Passmarks, Examiner) VALUES (?, ?, ?, ?, 1, ?, ?, 0, 0)"),
                   {no, session, exam, classCode, subcode, db::Param::fromVariant(total)});
        // The same value goes in as obtained and as credited mark, so these tests do not tell
        // which of the two a certificate reads. An empty grade or remark is passed as a default
        // Param, not as an empty text.
        cnn().exec(QStringLiteral("INSERT INTO Resultdetail (Resultno, Admissionno, Obtained, Credit, Grade, Remarks) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {no, adm, db::Param::fromVariant(credit), db::Param::fromVariant(credit),
                    grade.isEmpty() ? db::Param() : db::Param(grade),
                    remarks.isEmpty() ? db::Param() : db::Param(remarks)});
    }
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
};

// Checks the three header rows for different sets of exams: the term names, the short names with
// the sums, and the weights.
TEST_F(CCECertificates, LayoutColumns)
{
    // A sub-group's TOTAL column appears when the next exam of the term belongs to another
    // sub-group. With weights 10, 10 and 30 in sub-groups 1, 1 and 2, TOTAL 20% stands after FA2,
    // SA1 30% follows, and TOTAL 1 closes the term with 50%. The last sub-group gets no sum of its
    // own, so in the third case term II goes from FA3 straight to TOTAL 2 with 15 + 5 = 20%.
    const struct Case {
        const char *what;
        const char *exams; // Examno:group:subgroup:short:weight, ";" between; "-" a missing value
        QStringList header;
    } cases[] = {
        {"no exams: a term total with an empty term, a separator and the last three",
         "",
         {"SUBJECT|||TERM I + II|TERM I + II|TERM I + II", "|TOTAL 1||GRAND TOTAL|GRADE|PERCENTILE",
          "|%||TermI+TermII||"}},
        {"weights 10, 10 and 30 in sub-groups A, A, B of one term",
         "1:1:1:FA1:10;2:1:1:FA2:10;3:1:2:SA1:30",
         {"SUBJECT|TERM I|TERM I|TERM I|TERM I|TERM I||TERM I + II|TERM I + II|TERM I + II",
          "|FA1|FA2|TOTAL|SA1|TOTAL 1||GRAND TOTAL|GRADE|PERCENTILE", "|10%|10%|20%|30%|50%||TermI+TermII||"}},
        {"two terms: the sums start again; the last sub-group's sum of a term is dropped",
         "1:1:1:FA1:10;2:1:2:SA1:20;3:2:1:FA2:15;4:2:1:FA3:5",
         {"SUBJECT|TERM I|TERM I|TERM I|TERM I||TERM II|TERM II|TERM II||TERM I + II|TERM I + II|TERM I + II",
          "|FA1|TOTAL|SA1|TOTAL 1||FA2|FA3|TOTAL 2||GRAND TOTAL|GRADE|PERCENTILE",
          "|10%|10%|20%|30%||15%|5%|20%||TermI+TermII||"}},
        {"a missing short name, term name and weight are empty texts and the layout goes on",
         "1:-:1:-:-;2:1:1:FA2:10",
         {"SUBJECT||TERM I|TERM I||TERM I + II|TERM I + II|TERM I + II", "||FA2|TOTAL 1||GRAND TOTAL|GRADE|PERCENTILE",
          "|%|10%|10%||TermI+TermII||"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so the exams of the case before must go first.
        cnn().exec(QStringLiteral("DELETE FROM Exam"));
        // SkipEmptyParts makes the empty list of the first case yield no exams; without it the
        // loop would run once on an empty text that has no fields to read.
        for (const QString &e : QString::fromLatin1(c.exams).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = e.split(QLatin1Char(':'));
            // Turns field i into a parameter, "-" becoming a default Param for a missing value.
            // Only group, short name and weight may be missing; number and sub-group are converted
            // directly.
            auto v = [&f](int i) { return f[i] == QLatin1String("-") ? db::Param() : db::Param(f[i]); };
            cnn().exec(QStringLiteral("INSERT INTO Exam (Examno, Examgroupno, Examsubgroupno, Shortname, Wtgper) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {f[0].toLongLong(), v(1), f[2].toLongLong(), v(3),
                        f[4] == QLatin1String("-") ? db::Param() : db::Param(f[4].toDouble())});
        }
        const exams::ReportGrid g = exams::LayOutCCECertificate(cnn());
        // Titles, blank, group 1 heading, its section heading, then the header rows.
        EXPECT_EQ(headerRows(g, 5), c.header);
        EXPECT_EQ(g.fixedRows, 2);
    }
}

// Checks the order of the rows, the texts of each kind of row and the marks kept beside the cells:
// the exam number per column, and the merge flag and row mark per row.
TEST_F(CCECertificates, LayoutRows)
{
    sixExams();
    // DRAWING brings a second section into group 1, which must repeat the header rows but not the
    // group heading. GAMES points to a group that does not exist.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (2, 'PART B');"
        "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection) VALUES (6, 'DRAWING', 1, 2);"
        "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection) VALUES (7, 'GAMES', 9, 1);"));
    exams::ReportGrid g = exams::LayOutCCECertificate(cnn());
    QStringList firsts;
    for (int r = 0; r < g.rows(); ++r)
        firsts << g.text(r, 0);
    // GAMES's group 9 has no master row: it starts no group, only its section's
    // heading again, and comes last as a co-scholastic row.
    EXPECT_EQ(firsts, (QStringList{"CONTINUOUS AND COMPREHENSIVE EVALUATION", "CERTIFICATE OF RARIDI - BASED ASSESSMENT",
                                   " ", "SCHOLASTIC", "PART A", "SUBJECT", "", "", " ENGLISH", " MATHS", "PART B", "",
                                   "", " DRAWING", " ", "CO-SCHOLASTIC", "LIFE SKILLS", "", "SKILL", " THINKING",
                                   "PART A", " GAMES", " "}));
    // Per term three exams, one sub-group sum, the term total and a separator make 6 columns;
    // twice that, plus the subject in front and three result columns behind, is 16.
    EXPECT_EQ(g.cols(), 16);
    EXPECT_EQ(rowText(g, rowOf(g, QStringLiteral(" ENGLISH"))), QStringLiteral(" ENGLISH|||||||||||||||"));
    EXPECT_EQ(rowText(g, rowOf(g, QStringLiteral(" THINKING"))),
              QStringLiteral(" THINKING|.|.|-|-|-|-|-|-| |.|.|.|-|-|-"));
    EXPECT_EQ(rowText(g, rowOf(g, QStringLiteral("SKILL"))),
              QStringLiteral("SKILL|GRADE|GRADE|DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR|"
                             "DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR| |GRADE |GRADE |GRADE |"
                             "DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR|DESCRIPTIVE INDICATOR"));
    // The row with the term names stands directly above the SKILL row.
    const int term = rowOf(g, QStringLiteral("SKILL")) - 1;
    EXPECT_EQ(rowText(g, term), QStringLiteral("|TERM I|TERM I|TERM I|TERM I|TERM I|TERM I|TERM I|TERM I| |TERM II|"
                                               "TERM II|TERM II|TERM II|TERM II|TERM II"));
    // Exam columns carry their numbers.
    EXPECT_EQ(g.columns[1].data, 1);
    // Column 3 is the sub-group sum and belongs to no exam, hence 0. Column 10 is exam 6: term II
    // starts at column 7 with exams 4 and 5, and its sub-group sum is in column 9.
    EXPECT_EQ(g.columns[3].data, 0);
    EXPECT_EQ(g.columns[10].data, 6);
    // This holds for the empty layout only; once marks are filled in, the row's merge flag is
    // expected to be off.
    EXPECT_TRUE(g.mergeRow[size_t(rowOf(g, QStringLiteral(" ENGLISH")))]);
    EXPECT_EQ(g.rowData[size_t(rowOf(g, QStringLiteral("SCHOLASTIC")))], exams::kCentredRowMark);
    EXPECT_EQ(g.rowData[2], 0); // the blank row under the titles
}

// Checks the sums, percentage and grade of scholastic rows, then the grade and remarks of a
// co-scholastic row. The blocks share one database, so each later one clears the results before it
// adds its own.
TEST_F(CCECertificates, FillMarksAndGrades)
{
    sixExams();
    // This band covers 0 to 100 but belongs to group 2 and section 3. If it were applied to
    // ENGLISH, the grades below would read OTHER instead of A2 and the rest.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Subgroup, SubSection) "
        "VALUES (1, 'OTHER', 0, 100, 2, 3);"));
    // Inside this test the name hides the fixture's fill(), which types into boxes. The session is
    // fixed at 1.
    auto fill = [this](qint64 adm = 101) {
        return exams::FillCCECertificate(cnn(), QString::number(adm), QStringLiteral("1"));
    };
    auto english = [](const exams::ReportGrid &g) { return rowText(g, rowOf(g, QStringLiteral(" ENGLISH"))); };
    {
        // Term I: 8 + 9 = 17 for the written exams, + 25 = 42. Term II: 7 + 10 = 17, + 28 = 45.
        // The grand total is 87 out of weights that add up to 100, so 87.00 and A2.
        SCOPED_TRACE("8, 9, 25 / 7, 10, 28 out of 10, 10, 30 each term");
        const int credits[] = {8, 9, 25, 7, 10, 28};
        const int totals[] = {100, 100, 100, 100, 100, 100};
        for (int i = 0; i < 6; ++i)
            result(i + 1, 1, 101, totals[i], credits[i]);
        const exams::ReportGrid g = fill();
        EXPECT_EQ(english(g), QStringLiteral(" ENGLISH|8|9|17|25|42||7|10|17|28|45||87|A2|87.00"));
        // With merging left on, equal marks side by side could run together into one cell.
        EXPECT_FALSE(g.mergeRow[size_t(rowOf(g, QStringLiteral(" ENGLISH")))]);
        // MATHS without results: its name alone.
        EXPECT_EQ(rowText(g, rowOf(g, QStringLiteral(" MATHS"))), QStringLiteral(" MATHS|||||||||||||||"));
        // Pressing OK again, and another student after: nothing of the first left.
        EXPECT_EQ(english(fill()), english(g));
        EXPECT_EQ(english(fill(102)), QStringLiteral(" ENGLISH|||||||||||||||"));
    }
    // Only exam 1 has a result here. Full marks of 1000 at 10 % count 100, so the credit is the
    // percentage itself. Values between two whole numbers take the lower grade: 90.5 is still A2,
    // as A1 starts at 91, and 20.4 is still E2, as E1 starts at 21. Full marks of 25 at 10 % are
    // 2.5, counted as 3, so a credit of 3 gives 100.00. Full marks of 0 leave nothing to divide
    // by, so percentage and grade stay empty while the marks are still shown.
    const struct Case {
        const char *what;
        double total; // full marks of exam 1 (10 %)
        QVariant credit;
        QString percent, grade;
    } cases[] = {
        {"91 is A1", 1000, 91, "91.00", "A1"},
        {"90 is A2", 1000, 90, "90.00", "A2"},
        {"90.5 is A2", 1000, 90.5, "90.50", "A2"},
        {"21 is E1", 1000, 21, "21.00", "E1"},
        {"20.4 is E2", 1000, 20.4, "20.40", "E2"},
        {"20 is E2", 1000, 20, "20.00", "E2"},
        {"25 at 10 % counts 3: full marks give 100.00", 25, 3, "100.00", "A1"},
        {"no weighted full marks: no percentage and no grade", 0, 5, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The details are deleted before their sheets, and both completely, so that result()
        // starts numbering at 1 again.
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result;"));
        result(1, 1, 101, c.total, c.credit);
        const exams::ReportGrid g = fill();
        const QString mark = QString::number(c.credit.toDouble());
        QStringList cells(16);
        cells[0] = QStringLiteral(" ENGLISH");
        // With a single exam the same mark stands in its own column, the sub-group sum, the term
        // total and the grand total.
        cells[1] = cells[3] = cells[5] = cells[13] = mark;
        cells[14] = c.grade;
        cells[15] = c.percent;
        EXPECT_EQ(english(g), cells.join(QLatin1Char('|')));
    }
    {
        SCOPED_TRACE("the subject's own band wins over the scale; another group's band does not count");
        // The new band is for group 1 and section 1, which both subjects share. ENGLISH at 91 lies
        // within 85 to 95 and becomes STAR; MATHS at 50 lies outside, so it falls back to the
        // scale and gets C2.
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result;"
                                        "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Subgroup, "
                                        "SubSection) VALUES (2, 'STAR', 85, 95, 1, 1);"));
        result(1, 1, 101, 1000, 91);
        result(1, 2, 101, 1000, 50);
        const exams::ReportGrid g = fill();
        EXPECT_EQ(g.text(rowOf(g, QStringLiteral(" ENGLISH")), 14), QStringLiteral("STAR"));
        EXPECT_EQ(g.text(rowOf(g, QStringLiteral(" MATHS")), 14), QStringLiteral("C2"));
    }
    {
        SCOPED_TRACE("term 2 only");
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result; DELETE FROM Grade;"));
        // Only exams with a result enter the full marks: exam 4 counts 10 and exam 6 counts 30, so
        // 7 + 28 = 35 out of 40 gives 87.50. Measured against the whole scheme of 100 it would be
        // 35.00.
        result(4, 1, 101, 100, 7);
        result(6, 1, 101, 100, 28);
        const exams::ReportGrid g = fill();
        EXPECT_EQ(english(g), QStringLiteral(" ENGLISH|||||||7||7|28|35||35|A2|87.50"));
    }
    {
        SCOPED_TRACE("co-scholastic: exam 3 only, and two sheets of one exam (the first by number counts)");
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result;"));
        result(3, 5, 101, 0, QVariant(), QStringLiteral("A"), QStringLiteral("THINKS WELL"));
        result(3, 5, 101, 0, QVariant(), QStringLiteral("C"), QStringLiteral("LATER SHEET"), 1, 2);
        const exams::ReportGrid g = fill();
        const int r = rowOf(g, QStringLiteral(" THINKING"));
        EXPECT_EQ(rowText(g, r), QStringLiteral(" THINKING|A|A|THINKS WELL|THINKS WELL|THINKS WELL|THINKS WELL|"
                                                "THINKS WELL|THINKS WELL| |.|.|.|-|-|-"));
        // Unlike a filled scholastic row, this one stays merged, so that the repeated remark reads
        // as one text.
        EXPECT_TRUE(g.mergeRow[size_t(r)]);
        EXPECT_EQ(g.rowData[size_t(r)], exams::kCentredRowMark);
    }
}

// The printout fills a class's certificates in one go: each must be the certificate the
// screen shows for that student and session, with nothing of another student's results.
TEST_F(CCECertificates, ClassCertificatesMatchEachStudents)
{
    sixExams();
    cnn().execScript(QStringLiteral(
        "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Subgroup, SubSection) "
        "VALUES (1, 'STAR', 85, 95, 1, 1);"));
    // The results are mixed on purpose: both students, both sessions, scholastic and
    // co-scholastic, and exam 3 with two sheets. A mark carried over from one certificate to the
    // next would show as a difference.
    result(1, 1, 101, 100, 8);
    result(3, 1, 101, 100, 25);
    result(1, 2, 102, 100, 5);
    result(3, 5, 101, 0, QVariant(), QStringLiteral("A"), QStringLiteral("THINKS WELL"));
    result(3, 5, 101, 0, QVariant(), QStringLiteral("C"), QStringLiteral("LATER SHEET"), 1, 2);
    result(4, 1, 101, 100, 9, {}, {}, 2);
    result(6, 5, 102, 0, QVariant(), QStringLiteral("B"), QStringLiteral("GOOD"), 2);
    // The last pair names a student who has no admission record and no results; a grid is still
    // expected, so that result i always belongs to pair i.
    const std::vector<exams::CCEStudentSession> pairs{{101, 1}, {102, 1}, {101, 2}, {102, 2}, {103, 1}};
    const std::vector<exams::ReportGrid> grids = exams::FillCCECertificates(cnn(), pairs);
    ASSERT_EQ(grids.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("student %1, session %2").arg(pairs[i].admissionNo).arg(pairs[i].sessionNo).toStdString());
        const exams::ReportGrid one = exams::FillCCECertificate(cnn(), QString::number(pairs[i].admissionNo),
                                                                QString::number(pairs[i].sessionNo));
        // Stops the test when the row counts differ, as the loop below reads both grids with the
        // same row index.
        ASSERT_EQ(grids[i].rows(), one.rows());
        for (int r = 0; r < one.rows(); ++r) {
            EXPECT_EQ(rowText(grids[i], r), rowText(one, r));
            EXPECT_EQ(grids[i].mergeRow[size_t(r)], one.mergeRow[size_t(r)]);
        }
    }
    // Fixed values besides the comparison, which would also pass if both ways left the marks out.
    // Column 7 is exam 4, the first of term II, where student 101 has 9 in session 2.
    EXPECT_EQ(grids[0].text(rowOf(grids[0], QStringLiteral(" ENGLISH")), 1), QStringLiteral("8"));
    EXPECT_EQ(grids[2].text(rowOf(grids[2], QStringLiteral(" ENGLISH")), 7), QStringLiteral("9"));
}

// Takes the screen through its states: the empty layout on opening, session and student entered,
// and the filled certificate after Command1.
TEST_F(CCECertificates, TheScreenShowsTheLayoutThenTheStudent)
{
    sixExams();
    const int credits[] = {8, 9, 25, 7, 10, 28};
    for (int i = 0; i < 6; ++i)
        result(i + 1, 1, 101, 100, credits[i]);
    result(3, 5, 101, 0, QVariant(), QStringLiteral("A"), QStringLiteral("THINKS WELL"));
    QWidget *w = open(exams::kCCECertificateMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmCCECertificate");
    auto *screen = static_cast<exams::FrmReportScreen *>(w);
    EXPECT_EQ(screen->action(QStringLiteral("Mnucancel")), nullptr) << "no export";
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    EXPECT_EQ(g->TextMatrix(0, 0), "CONTINUOUS AND COMPREHENSIVE EVALUATION");
    EXPECT_EQ(g->Cols(), 16);
    // The session is entered by name, and Return completes the entry before the student is typed.
    auto *session = find<QLineEdit>(w, "Text2");
    test::focus(session);
    QTest::keyClicks(session, QStringLiteral("2024-25"));
    test::pressKey(session, Qt::Key_Return);
    test::settle();
    auto *adm = find<QLineEdit>(w, "Text7");
    test::click(find<QLineEdit>(w, "Text8"));
    // Enter in the empty box opens no chooser.
    test::pressKey(adm, Qt::Key_Return);
    EXPECT_FALSE(find<QWidget>(w, "Frame8")->isVisible());
    test::click(find<QLineEdit>(w, "Text8"));
    QTest::keyClicks(adm, QStringLiteral("101"));
    // The name appears from the number typed, before Command1 is pressed.
    EXPECT_EQ(find<QLineEdit>(w, "Text11")->text(), "AMIT");
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    const exams::ReportGrid &shown = screen->shown();
    EXPECT_EQ(rowText(shown, rowOf(shown, QStringLiteral(" ENGLISH"))),
              QStringLiteral(" ENGLISH|8|9|17|25|42||7|10|17|28|45||87|A2|87.00"));
    // The widget's rows are searched separately from those of shown(), so the test also covers the
    // copy from the report grid into the widget. The check for -1 comes before the row is used as
    // an index.
    int english = -1;
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == QLatin1String(" ENGLISH"))
            english = r;
    ASSERT_GE(english, 0);
    EXPECT_EQ(g->TextMatrix(english, 13), "87");
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmCCECertificate")).isEmpty());
    // frameGeometry includes the title bar and borders, so the limit holds for the whole window.
    EXPECT_LE(w->frameGeometry().width(), 1366);
    EXPECT_LE(w->frameGeometry().height(), 768);
}

// Checks the tables handed to the report: 0 holds the results with a column per exam, 10 the
// class's exams, and 11 the certificate rows.
TEST_F(CCECertificates, PrintedTables)
{
    sixExams();
    // Class 1 is given exams 1 and 3 only, so the tables get columns for FA1 and FA3 although six
    // exams exist.
    cnn().execScript(QStringLiteral("INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 1, 10);"
                                    "INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 3, 30);"));
    result(1, 1, 101, 100, 8);
    result(3, 5, 101, 0, QVariant(), QStringLiteral("A"), QStringLiteral("WORKS WELL WITH OTHERS"));
    result(1, 1, 102, 100, 9, {}, {}, 2);
    {
        SCOPED_TRACE("one student and the session shown");
        const auto t = exams::cceTables(cnn(), exams::CCEChoice::student(QStringLiteral("101"), QStringLiteral("1")));
        ASSERT_EQ(t.size(), 12);
        const report::DataTable &results = t[0];
        // The exam columns start at index 10, after the fixed ones, so index 10 is FA1 and index
        // 11 is FA3.
        EXPECT_EQ(results.columns.mid(10), (QStringList{"FA1", "FA3"}));
        ASSERT_EQ(results.rows.size(), 2);
        // ENGLISH: total, obtained and credit, numbers with their blank; the other
        // exam's cell empty. THINKING: grade and remarks.
        EXPECT_EQ(results.rows[0][10].toString(), " 100CCE 8CCE 8");
        EXPECT_FALSE(results.rows[0][11].isValid());
        // Parts are joined by "CCE": the grade A, the separator, then the remarks. For ENGLISH
        // above, 100, 8 and 8 are joined in the same way.
        EXPECT_EQ(results.rows[1][11].toString(), "ACCEWORKS WELL WITH OTHERS");
        EXPECT_EQ(t[10].columns, (QStringList{"Classcode", "FA1", "FA3"}));
        EXPECT_EQ(t[10].rows.size(), 1);
        // The certificate rows: the screen's rows of that student and session.
        const report::DataTable &rows = t[11];
        ASSERT_FALSE(rows.rows.isEmpty());
        QStringList firsts;
        const int c0 = rows.columnIndex(QStringLiteral("C0"));
        for (const QVariantList &r : rows.rows) {
            EXPECT_EQ(r[0].toLongLong(), 101);
            firsts << r[c0].toString();
        }
        EXPECT_TRUE(firsts.contains(QStringLiteral(" ENGLISH")));
        EXPECT_EQ(rows.rows[0][rows.columnIndex(QStringLiteral("Line"))].toString(),
                  "CONTINUOUS AND COMPREHENSIVE EVALUATION");
        // A co-scholastic row prints band by band: the grade and the remarks of each
        // term in their bands, so that a remark spans the columns the screen merges.
        const int thinking = int(firsts.indexOf(QStringLiteral(" THINKING")));
        ASSERT_GE(thinking, 0);
        const QVariantList &band = rows.rows[thinking];
        auto at = [&rows, &band](const char *column) { return band[rows.columnIndex(QString::fromLatin1(column))]; };
        EXPECT_EQ(at("Merged").toInt(), 2);
        // B1 and B2 are the grade and remarks of term I, B4 and B5 those of term II, which has no
        // result and so shows "." and "-".
        EXPECT_EQ((QStringList{at("B1").toString(), at("B2").toString(), at("B4").toString(), at("B5").toString()}),
                  (QStringList{"A", "WORKS WELL WITH OTHERS", ".", "-"}));
        EXPECT_EQ(at("J1").toInt(), 0);
        // The TERM heading above the band rows: one run over the term's two bands.
        const int term = thinking - 2;
        // The SKILL row lies between the subject and the term names, hence two rows up.
        EXPECT_EQ(rows.rows[term][rows.columnIndex(QStringLiteral("Merged"))].toInt(), 2);
        EXPECT_EQ(rows.rows[term][rows.columnIndex(QStringLiteral("J1"))].toInt(), 1);
        EXPECT_EQ(rows.rows[term][rows.columnIndex(QStringLiteral("B1"))].toString(), "TERM I");
    }
    {
        SCOPED_TRACE("nothing chosen: every class and session, a page per student and session");
        const auto t = exams::cceTables(cnn(), exams::CCEChoice());
        // Three rows: ENGLISH and THINKING of student 101 in session 1, and ENGLISH of student 102
        // in session 2. Only pairs with results get a certificate, so 101/2 and 102/1 are absent
        // below.
        EXPECT_EQ(t[0].rows.size(), 3);
        QSet<QString> pairs;
        for (const QVariantList &r : t[11].rows)
            pairs.insert(r[0].toString() + QLatin1Char('/') + r[1].toString());
        EXPECT_EQ(pairs, (QSet<QString>{"101/1", "102/2"}));
        exams::CCEChoice one;
        // Session 2 alone leaves the one result of student 102.
        one.sessions = {2};
        EXPECT_EQ(exams::cceTables(cnn(), one)[0].rows.size(), 1);
    }
}

// Prints one certificate to a PDF and reads its text back, then runs the menu item twice: once
// with the chooser rejected and once accepted.
TEST_F(CCECertificates, PrintsAsPdfAndFromTheMenu)
{
    sixExams();
    // The old header row is removed first, so that the school name looked for in the PDF is the
    // only one.
    cnn().execScript(QStringLiteral("DELETE FROM MFBHF; INSERT INTO MFBHF (Header1, Header2) VALUES ('HILL VIEW SCHOOL', "
                                    "'SHIMLA');"));
    const int credits[] = {8, 9, 25, 7, 10, 28};
    for (int i = 0; i < 6; ++i)
        result(i + 1, 1, 101, 100, credits[i]);
    // A co-scholastic remark longer than one column: printed across its band.
    result(3, 5, 101, 0, QVariant(), QStringLiteral("A"), QStringLiteral("WORKS WELL WITH OTHERS"));
    output::addMissingPrintableForms(cnn());
    // Exactly one form is expected: it must be added when missing and must not be there twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PrintForms WHERE Formno = 39")), 1);
    // The application path and the folder for the layouts are both set up before the report runs.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    // The PDF goes to the build folder if the variable is set, otherwise to the system's temporary
    // folder. mkpath also succeeds when the folder is already there.
    const QString dir = qEnvironmentVariable("RARIDI_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screens");
    QDir().mkpath(dir);
    const QString pdf = dir + QStringLiteral("/exams_CCE.pdf");
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const auto r = output::RunFormReportWithStyle(
        QStringLiteral("CCE"), exams::kCCEFormNo,
        exams::cceTables(cnn(), exams::CCEChoice::student(QStringLiteral("101"), QStringLiteral("1"))), {}, cnn(),
        choice, pdf);
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // Needs the pdftotext program on the path; without it waitForFinished returns false and the
    // test fails. "-" sends the text to standard output, and -layout keeps texts of one line
    // together.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"HILL VIEW SCHOOL", "CONTINUOUS AND COMPREHENSIVE EVALUATION", "AMIT", "RAM", "VI - A",
                          "2024-25", "ENGLISH", "87.00", "A2", "Principal", "WORKS WELL WITH OTHERS"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();

    // The menu item: Reject prints nothing; accepted with nothing ticked, every
    // session's certificates are said first, and on Yes the print options come up.
    int printOptions = 0;
    // Replaces the showing of the print options: the call is counted, and 0, the value of
    // QDialog::Rejected, ends it without printing.
    output::setModalRunner([&](QDialog &) {
        ++printOptions;
        return 0;
    });
    // The handler is set before open(), because the chooser is modal and open() would otherwise
    // wait for a user.
    test::whenModal(QStringLiteral("VQ_FrmCusparty"), [](QWidget *c) { find<QPushButton>(c, "Command2")->click(); });
    ui::ScreenRegistry::instance().open(QString::fromLatin1(exams::kCCEMultiMenuKey));
    test::settle();
    EXPECT_EQ(printOptions, 0);
    // The message list starts empty, so the count of 1 below is the question alone; the Yes is
    // queued before the question comes up.
    msgs->clear();
    msgs->yes();
    test::whenModal(QStringLiteral("VQ_FrmCusparty"), [](QWidget *c) { find<QPushButton>(c, "Command1")->click(); });
    ui::ScreenRegistry::instance().open(QString::fromLatin1(exams::kCCEMultiMenuKey));
    test::settle();
    EXPECT_EQ(printOptions, 1);
    ASSERT_EQ(msgs->count(), 1);
    // Only the start and end of the question are compared, which leaves the number of certificates
    // between them open.
    EXPECT_TRUE(msgs->last().startsWith(QLatin1String("Every session: "))) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().endsWith(QLatin1String(" certificates. Go on?"))) << msgs->last().toStdString();
    output::setModalRunner({});
}
