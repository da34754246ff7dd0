// Class result sheets: the builder run on the exam and the regular test sheets with the
// same marks (marks, totals, percentages, grades, ranks, the order of the rows), the
// roll numbers by rank, and the two screens driven as a clerk uses them.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/ProgramRelease.h"
#include "exams/ClassSheet.h"
#include "exams/FrmClassSheet.h"
#include "exams/ModTestResult.h"
#include "students/ModStudentPromotion.h"
#include "output/OutputSeams.h"
#include "output/TextPrint.h"
#include "platform/Shell.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Marks are kept as text and stored through db::val of a string, so a case can give "150.5" or
// "59.99" exactly as it would be typed. The position of a SubjectSheet in its vector also decides
// which entry of StudentMarks::marks belongs to it.
struct SubjectSheet {
    qint64 subcode;
    const char *full, *pass;
};
struct StudentMarks {
    qint64 admissionNo;
    const char *name;
    std::vector<const char *> marks; // per sheet; nullptr: no line on that sheet
};

// A row as "cell|cell|...", a red cell followed by "*".
QString rowText(const std::vector<exams::ClassSheetCell> &row)
{
    // The star is the only trace of colour in these strings. A failed mark of 32 reads "32*", and
    // a missing mark that is red reads as a lone "*", which keeps it distinct from an empty plain
    // cell.
    QStringList cells;
    for (const exams::ClassSheetCell &c : row)
        cells << c.text + (c.red ? QStringLiteral("*") : QString());
    return cells.join(QLatin1Char('|'));
}

// Gives one string per row of the sheet, so a whole sheet can be compared in a single expectation.
// The full marks row, the pass marks row and the closing empty row are included; the column
// headings are not and are checked through classSheetHeadings.
QStringList sheetText(const exams::ClassSheet &s)
{
    QStringList out;
    for (const auto &row : s.rows)
        out << rowText(row);
    return out;
}

} // namespace

// SetUp fills the lookup tables only. A test adds sheets and students through store and reads them
// back through build, and the two agree on the same key: session 1, exam or test 1, class 1,
// section 0.
class ClassSheets : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so this one has to stop
        // by itself before it uses the connection.
        if (IsSkipped())
            return;
        // The band TOP (90 to 100) lies inside band A (80 to 100) on purpose: 95.00 is expected to
        // grade as A, which pins down the choice between overlapping bands. Bands 1 and 4 carry
        // remarks and the others none, so both a filled and an empty remarks cell occur. Subject 9
        // is not inserted, and one case relies on that.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (1, 'WEEKLY TEST');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VI');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'VII');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Subject (Subcode, Subname) VALUES (3, 'SCIENCE');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) "
            "VALUES (1, 'A', 80, 100, 'VERY GOOD');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper) VALUES (2, 'B', 60, 79.99);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper) VALUES (3, 'C', 33, 59.99);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, Remarks) "
            "VALUES (4, 'Fail', 0, 32.99, 'WORK HARDER');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper) VALUES (5, 'TOP', 90, 100);"));
    }

    // The same sheets stored as exam sheets and as regular test sheets (session 1,
    // exam or test 1, class 1, no section); the students added.
    void store(const std::vector<SubjectSheet> &sheets, const std::vector<StudentMarks> &students)
    {
        // A student already in Admission is left as he is. New ones all start with roll number 99,
        // a value the roll number tests can count to show that nothing was written. They sit in
        // section 1 although the sheets are stored with section 0.
        for (const StudentMarks &s : students)
            if (count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = ?"), {s.admissionNo}) == 0)
                cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, "
                                          "Rollno, Transfer) VALUES (?, ?, 1, 1, 99, 0)"),
                           {s.admissionNo, QString::fromLatin1(s.name)});
        // Table and key column names come from the SheetKind and are put into the statement with
        // arg, while the values are bound. One loop therefore writes identical marks to both sets
        // of tables.
        for (const exams::SheetKind *k : {&exams::examSheetKind(), &exams::testSheetKind()})
            for (size_t i = 0; i < sheets.size(); ++i) {
                // Sheet numbers start at 1 on each call and tie the detail lines to their header.
                // A second call in one test therefore needs the result tables emptied first, as
                // the case loop does.
                const qint64 no = qint64(i) + 1;
                cnn().exec(QStringLiteral("INSERT INTO %1 (%2, Sessionno, %3, Classcode, Sectioncode, Subcode, "
                                          "Totalmarks, Passmarks) VALUES (?, 1, 1, 1, 0, ?, ?, ?)")
                               .arg(k->header, k->key, k->second),
                           {no, sheets[i].subcode, db::val(QString::fromLatin1(sheets[i].full)),
                            db::val(QString::fromLatin1(sheets[i].pass))});
                // A nullptr mark, or a marks vector shorter than the list of sheets, writes no
                // detail line at all. That is different from a line holding 0.
                for (const StudentMarks &s : students)
                    if (i < s.marks.size() && s.marks[i])
                        cnn().exec(QStringLiteral("INSERT INTO %1 (%2, Admissionno, Obtained) VALUES (?, ?, ?)")
                                       .arg(k->detail, k->key),
                                   {no, s.admissionNo, db::val(QString::fromLatin1(s.marks[i]))});
            }
    }

    // Gives an empty string when nothing has the focus, so a comparison fails with a readable
    // message instead of reading through a null pointer.
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
    exams::ClassSheet build(const exams::SheetKind &k)
    {
        return exams::BuildClassSheet(cnn(), k, {1, 1, 1, 0});
    }
};

// Runs a table of cases through both kinds of sheet. Each expected list is written by hand, so the
// exam sheet is checked against fixed words and the test sheet against the exam sheet.
TEST_F(ClassSheets, BothKindsGiveTheSameSheetForTheSameMarks)
{
    const std::vector<SubjectSheet> two{{1, "100", "33"}, {2, "100", "33"}};
    // A student row reads name and number, marks, total, percentage, grade, rank, remarks. The
    // percentage is rounded before the band is looked up: 59.99 + 90 = 149.99 of 250 is 59.996,
    // shown as 60.00 and graded B from 60, not C. Ranked students come first, and equal totals
    // share a rank that the next one skips: 480, 480, 455 give 1, 1, 3. Rows of equal standing go
    // by name, then by admission number.
    const struct Case {
        const char *what;
        std::vector<SubjectSheet> sheets;
        std::vector<StudentMarks> students;
        // Deletes the grade bands before the case is built. Nothing puts them back, so a case that
        // sets this has to stay at the end of the table.
        bool noBands;
        QStringList expected; // full, pass, the students
    } cases[] = {
        {"equal to the pass marks passes; one below is red and fails",
         two,
         {{101, "AMIT", {"33", "90"}}, {102, "BINA", {"32", "90"}}},
         false,
         {"|100|100|200||||", "|33|33|66||||", "AMIT 101|33|90|123|61.50|B|1|",
          "BINA 102|32*|90|122|61.00|FAIL*||FAIL IN 1 SUBJECTS*"}},
        {"a missing line fails; two failed subjects",
         {{1, "100", "33"}, {2, "100", "33"}, {3, "100", "33"}},
         {{101, "AMIT", {"10", nullptr, "90"}}, {102, "BINA", {"90", "95", "100"}}},
         false,
         {"|100|100|100|300||||", "|33|33|33|99||||", "BINA 102|90|95|100|285|95.00|A|1|VERY GOOD",
          "AMIT 101|10*|*|90|100|33.33|FAIL*||FAIL IN 2 SUBJECTS*"}},
        {"480, 480 and 455 rank 1, 1 and 3; 500 with a failed subject is unranked",
         {{1, "200", "33"}, {2, "200", "33"}, {3, "200", "33"}},
         {{101, "DEV", {"250", "230", "20"}},
          {102, "CHETAN", {"155", "150", "150"}},
          {103, "BINA", {"200", "180", "100"}},
          {104, "AMIT", {"160", "160", "160"}}},
         false,
         {"|200|200|200|600||||", "|33|33|33|99||||", "AMIT 104|160|160|160|480|80.00|A|1|VERY GOOD",
          "BINA 103|200|180|100|480|80.00|A|1|VERY GOOD", "CHETAN 102|155|150|150|455|75.83|B|3|",
          "DEV 101|250|230|20*|500|83.33|FAIL*||FAIL IN 1 SUBJECTS*"}},
        {"nobody passes: no rank, the empty row last",
         two,
         {{102, "BINA", {"10", "90"}}, {101, "AMIT", {"90", "10"}}},
         false,
         {"|100|100|200||||", "|33|33|66||||", "AMIT 101|90|10*|100|50.00|FAIL*||FAIL IN 1 SUBJECTS*",
          "BINA 102|10*|90|100|50.00|FAIL*||FAIL IN 1 SUBJECTS*"}},
        {"a band named Fail is no rank, yet its student counts for the others; the pass total is below",
         {{1, "100", "10"}, {2, "100", "10"}},
         {{101, "AMIT", {"20", "20"}}, {102, "BINA", {"90", "90"}}, {103, "CHETAN", {"50", "50"}}},
         false,
         {"|100|100|200||||", "|10|10|20||||", "BINA 102|90|90|180|90.00|A|1|VERY GOOD",
          "CHETAN 103|50|50|100|50.00|C|2|", "AMIT 101|20|20|40|20.00|Fail||WORK HARDER"}},
        {"59.996 shows 60.00 and takes the band from 60; 79.99 is in the band ending there; 300.5 of 400",
         {{1, "100", "33"}, {2, "150", "33"}},
         {{101, "AMIT", {"59.99", "90"}}, {102, "BINA", {"100", "99.98"}}, {103, "CHETAN", {"150.5", "50"}}},
         false,
         {"|100|150|250||||", "|33|33|66||||", "CHETAN 103|150.5|50|200.5|80.20|A|1|VERY GOOD",
          "BINA 102|100|99.98|199.98|79.99|B|2|", "AMIT 101|59.99|90|149.99|60.00|B|3|"}},
        {"a sheet whose subject is gone has no column and counts in no total",
         {{1, "100", "33"}, {2, "100", "33"}, {9, "100", "33"}},
         {{101, "AMIT", {"50", "50", "100"}}, {102, "BINA", {"60", "60", "10"}}},
         false,
         {"|100|100|200||||", "|33|33|66||||", "BINA 102|60|60|120|60.00|B|1|", "AMIT 101|50|50|100|50.00|C|2|"}},
        {"two students of one name stay two rows, by number",
         two,
         {{107, "AMIT", {"50", "50"}}, {101, "AMIT", {"50", "50"}}},
         false,
         {"|100|100|200||||", "|33|33|66||||", "AMIT 101|50|50|100|50.00|C|1|", "AMIT 107|50|50|100|50.00|C|1|"}},
        {"a full-marks total of 0: no percentage, grade or remarks unless a fail rule applies",
         {{1, "0", "0"}, {2, "0", "5"}},
         {{101, "AMIT", {"10", "10"}}, {102, "BINA", {"10", "3"}}},
         false,
         {"|0|0|0||||", "|0|5|5||||", "AMIT 101|10|10|20|||1|", "BINA 102|10|3*|13||FAIL*||FAIL IN 1 SUBJECTS*"}},
        {"no bands: PASS",
         two,
         {{101, "AMIT", {"50", "50"}}},
         true,
         {"|100|100|200||||", "|33|33|66||||", "AMIT 101|50|50|100|50.00|PASS|1|"}},
    };
    // The cases share one database and one fixture, so each starts by emptying what the one before
    // it stored. SCOPED_TRACE puts the case's words into any failure message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Detail lines go before their headers, and the students last. With Admission empty, store
        // inserts the students afresh with the names of this case; 101 is AMIT in one case and DEV
        // in another.
        cnn().execScript(QStringLiteral("DELETE FROM Resultdetail; DELETE FROM Result; DELETE FROM TestResultdetail; "
                                        "DELETE FROM TestResult; DELETE FROM Admission;"));
        if (c.noBands)
            cnn().exec(QStringLiteral("DELETE FROM Grade"));
        store(c.sheets, c.students);
        const exams::ClassSheet exam = build(exams::examSheetKind());
        const exams::ClassSheet test = build(exams::testSheetKind());
        // The empty row last.
        const QStringList expected = c.expected + QStringList{QString(exam.columns() - 1, QLatin1Char('|'))};
        // The closing row is derived from the column count: two subjects make 8 columns (name, 2
        // subjects, total, percentage, grade, rank, remarks), and 8 empty cells joined give 7
        // bars.
        EXPECT_EQ(sheetText(exam), expected);
        // Compared with the exam sheet rather than with the expected rows, so a failure here alone
        // means that the two kinds differ.
        EXPECT_EQ(sheetText(test), sheetText(exam));
        EXPECT_EQ(exam.subjects, test.subjects);
    }
}

// Covers the two lean inputs: no header at all, where found is false, and headers without any
// student line, where the two marks rows and the empty row still appear.
TEST_F(ClassSheets, NoSheetBuildsNothingAndSheetsWithoutLinesShowTheMarksRows)
{
    // Has to run before store, while there is no header for the key.
    EXPECT_FALSE(build(exams::examSheetKind()).found);
    // The MATHS sheet is stored first, as number 1, so neither sheet number nor insertion order
    // can produce the expected order of ENGLISH before MATHS. The full marks 100 and 50 and the
    // pass marks 33 and 20 must move with their subjects.
    store({{2, "50", "20"}, {1, "100", "33"}}, {});
    const exams::ClassSheet s = build(exams::testSheetKind());
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.subjects, (QStringList{"ENGLISH", "MATHS"})) << "by subject name";
    EXPECT_EQ(s.subcodes, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(sheetText(s), (QStringList{"|100|50|150||||", "|33|20|53||||", "|||||||"}));
    EXPECT_EQ(exams::classSheetHeadings(s),
              (QStringList{"STUDENT NAME", "ENGLISH", "MATHS", "TOTAL", "MARKS%", "GRADE", "RANK", "REMARKS"}));
}

// Feeds the admission numbers of a built sheet straight into UpdateRollNoByRank, which is the path
// the screen's menu command covers later with its questions and messages.
TEST_F(ClassSheets, RollNumbersFollowTheSheetForTheStudentsStillInTheClass)
{
    store({{1, "200", "33"}, {2, "200", "33"}, {3, "200", "33"}},
          {{101, "DEV", {"250", "230", "20"}},
           {102, "CHETAN", {"155", "150", "150"}},
           {103, "BINA", {"200", "180", "100"}},
           {104, "AMIT", {"160", "160", "160"}},
           {105, "ESHA", {"100", "100", "100"}}});
    // ESHA has moved to another class meanwhile; CHETAN already has roll 2.
    cnn().exec(QStringLiteral("UPDATE Admission SET Classcode = 2, Rollno = 7 WHERE Admissionno = 105"));
    // 3 is the number CHETAN's place on the sheet will give him, so he is the pupil for whom the
    // update has nothing to change.
    cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 3 WHERE Admissionno = 102"));
    const exams::ClassSheet s = build(exams::examSheetKind());
    // AMIT, BINA (1, 1), CHETAN (3), ESHA (4, 300), DEV (unranked), the empty row.
    EXPECT_EQ(s.admissionNos, (std::vector<qint64>{0, 0, 104, 103, 102, 105, 101, 0}));
    // The admission numbers run parallel to the rows, with 0 for the two marks rows and the empty
    // row; those zeros use up no roll number. ESHA, now in class 2, uses none either, so DEV after
    // her gets 4 and not 5.
    const auto out = exams::UpdateRollNoByRank(cnn(), s.admissionNos, 1, 0);
    EXPECT_EQ(out.status, exams::RollUpdateOutcome::Updated);
    // Numbers follow the place on the sheet, not the printed rank: AMIT and BINA share rank 1 and
    // get 1 and 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Rollno, Classcode FROM Admission ORDER BY Admissionno")),
              (QStringList{"101|4|1", "102|3|1", "103|2|1", "104|1|1", "105|7|2"}));
    EXPECT_EQ(auditRows(), (QStringList{"Admission|104|Modified", "Admission|103|Modified", "Admission|101|Modified"}))
        << "CHETAN kept his 3";
}

// The sheet's pupils are renumbered among themselves: a pupil of the section who is on
// no sheet keeps her number, and the sheet's pupil ranked to it takes the number after the highest,
// the words saying so; the others are numbered by rank. One who has left holds her
// number for nobody.
TEST_F(ClassSheets, ARollNumberKeptByAPupilOffTheSheetMovesThatRankOn)
{
    // The pupils 1001 to 1004 start with roll numbers 11 to 14 and are ranked in that same order,
    // so each rank number differs from the number held before.
    std::vector<qint64> order;
    for (int i = 1; i <= 4; ++i) {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                  "Transfer) VALUES (?, ?, 1, 1, ?, 0)"),
                   {1000 + i, QStringLiteral("S%1").arg(i), 10 + i});
        order.push_back(1000 + i);
    }
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (2001, 'LATE', 1, 1, 3, 0), (2002, 'GONE', 1, 1, 2, 1)"));
    // S1, S2 and S4 get 1, 2 and 4. GONE's 2 does not block S2, because a pupil with Transfer set
    // is not counted, but LATE's 3 blocks S3. The highest number is then 4, so S3 takes 5; the old
    // numbers 11 to 14 do not push him to 15.
    auto out = exams::UpdateRollNoByRank(cnn(), order, 1, 1);
    ASSERT_EQ(out.status, exams::RollUpdateOutcome::Updated) << out.error.toStdString();
    EXPECT_EQ(out.note, QStringLiteral("Roll No. Updated. Ranked numbers that pupils off the sheet have moved on to the "
                                       "numbers after the highest of the class and section:\rS3 (Adm No. 1003) in VI A "
                                       "with Roll No. 5: No. 3 was taken"));
    // S3 counts as changed too, although he did not get the number of his rank.
    EXPECT_EQ(out.changed, 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Rollno FROM Admission ORDER BY Admissionno")),
              (QStringList{"1001|1", "1002|2", "1003|5", "1004|4", "2001|3", "2002|2"}));
    EXPECT_EQ(auditRows().size(), 4);

    // With LATE on 9, No. 3 is free, and a second run brings S3 back from 5 to 3. Nobody is moved
    // on this time, so the note is empty.
    cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 9 WHERE Admissionno = 2001"));
    out = exams::UpdateRollNoByRank(cnn(), order, 1, 1);
    ASSERT_EQ(out.status, exams::RollUpdateOutcome::Updated);
    EXPECT_EQ(out.note, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Rollno FROM Admission ORDER BY Admissionno")),
              (QStringList{"1001|1", "1002|2", "1003|3", "1004|4", "2001|9", "2002|2"}));
    // Neither run may leave a row of this name behind in XXX.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE 'ROLLNO%'")), QStringList());
}

// A database error in the middle of the renumbering has to leave both the roll numbers and the
// audit lines as they were, and the same call has to succeed once the cause is gone.
TEST_F(ClassSheets, ARollNumberFailureChangesNone)
{
    std::vector<qint64> order;
    for (int i = 1; i <= 60; ++i) {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                  "Transfer) VALUES (?, ?, 1, 1, ?, 0)"),
                   {1000 + i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i});
        // Puts the pupils in falling order, 1060 first and 1001 last, while their present numbers
        // run from 101 to 160. No new number from 1 to 59 equals an old one.
        order.push_back(1000 + 61 - i);
    }
    // A student who has left takes no number.
    cnn().exec(QStringLiteral("UPDATE Admission SET Transfer = 1 WHERE Admissionno = 1060"));
    // Taken after the last change to the table and before the trigger exists, so it is the exact
    // state the failed run must return to.
    const QStringList before = rows(QStringLiteral("SELECT Admissionno, Rollno FROM Admission ORDER BY Admissionno"));
    // The trigger refuses the update of pupil 1031, who stands about halfway down the order, so
    // the error can come after others have been written. In SQLite, RAISE(ABORT) undoes only the
    // failing statement; earlier updates go back only if the whole transaction is rolled back.
    // PostgreSQL needs a function for the trigger to call.
    if (cnn().backend() == db::Backend::PostgreSQL)
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_roll() RETURNS trigger AS $$ BEGIN "
            "IF NEW.admissionno = 1031 THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
            "CREATE TRIGGER refuse_roll BEFORE UPDATE ON admission FOR EACH ROW EXECUTE FUNCTION refuse_roll()"));
    else
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse_roll BEFORE UPDATE ON Admission WHEN "
                                        "NEW.Admissionno = 1031 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const auto failed = exams::UpdateRollNoByRank(cnn(), order, 1, 1);
    EXPECT_EQ(failed.status, exams::RollUpdateOutcome::Failed);
    EXPECT_TRUE(failed.error.contains(QLatin1String("disk full"))) << failed.error.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Rollno FROM Admission ORDER BY Admissionno")), before);
    // Audit lines written before the error have to go back with the numbers they describe.
    EXPECT_TRUE(auditRows().isEmpty());

    // PostgreSQL names the table when a trigger is dropped, SQLite does not. The next run would
    // fail on the same pupil if the trigger stayed.
    cnn().execScript(QStringLiteral("DROP TRIGGER refuse_roll") +
                     (cnn().backend() == db::Backend::PostgreSQL ? QStringLiteral(" ON admission") : QString()));
    ASSERT_EQ(exams::UpdateRollNoByRank(cnn(), order, 1, 1).status, exams::RollUpdateOutcome::Updated);
    // 1060 heads the order but has left, so 1 goes to 1059 and the last pupil, 1001, gets 59. 1060
    // keeps 100 + 60 = 160.
    EXPECT_EQ(count(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = 1059")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = 1001")), 59);
    EXPECT_EQ(count(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = 1060")), 160) << "has left";
    EXPECT_EQ(auditRows().size(), 59);
}

// Update Roll No By Rank on one desktop while another promotes half the class to VII-A
// and takes the promotion back, again and again: every run of either is done, and no
// section ever holds a roll number twice (a pupil promoted while the ranks are written
// never takes her old class's rank number into her new class).
TEST_F(ClassSheets, RanksWrittenBesideAPromotionGiveNoRollNumberTwice)
{
    constexpr int kPupils = 40, kRounds = 8;
    std::vector<qint64> order;
    {
        // One transaction for all the pupils, committed and closed in its own scope before the
        // second connection is opened, so that the other desktop sees the whole class.
        db::Transaction tx(cnn());
        for (int i = 1; i <= kPupils; ++i) {
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Transfer) VALUES (?, ?, 1, 1, ?, 0)"),
                       {1000 + i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), i});
            order.push_back(1000 + kPupils + 1 - i); // the sheet ranks them the other way round
        }
        tx.commit();
    }
    // Lists each class, section and roll number held by more than one pupil, leaving out those who
    // have left. An empty list is the rule this test guards.
    const auto doubled = [this] {
        return rows(QStringLiteral("SELECT Classcode, Sectioncode, Rollno, COUNT(*) FROM Admission WHERE "
                                   "COALESCE(Transfer, 0) = 0 GROUP BY Classcode, Sectioncode, Rollno HAVING COUNT(*) > 1"));
    };
    // Atomic because one thread clears it while the other keeps reading it. The list of troubles
    // needs no lock: only the other thread writes to it, and it is read after join.
    std::atomic<bool> promoting{true};
    QStringList promotionTroubles;
    // Captures locals by reference, so it has to be joined before they go out of scope. Failures
    // are collected as words and checked later on the main thread.
    std::thread other([&] {
        // The second desktop works on a connection of its own, opened in the thread that uses it.
        db::Connection desk = openSecond();
        for (int round = 0; round < kRounds; ++round) {
            students::PromotionEntry e;
            e.number = QStringLiteral("1");
            e.date = QStringLiteral("15/06/2024");
            e.fromClassName = QStringLiteral("VI");
            e.fromClassCode = QStringLiteral("1");
            e.fromSectionCode = QStringLiteral("1");
            e.toClassName = QStringLiteral("VII");
            e.toClassCode = QStringLiteral("2");
            e.toSectionCode = QStringLiteral("1");
            // Read again each round, because the ranks written in between change the roll numbers.
            // Every second pupil is ticked, 20 of 40, so half the class moves while the rest stays
            // in VI-A.
            e.students = students::FillPromotionStudents(desk, 1, 1);
            for (size_t i = 0; i < e.students.size(); i += 2)
                e.students[i].ticked = true;
            const students::PromotionOutcome saved = students::SavePromotion(desk, e, true);
            if (saved.status != students::PromotionOutcome::Saved)
                promotionTroubles << QStringLiteral("save: ") + saved.refusal.message + saved.error;
            // Takes the promotion back under the same number 1, which the next round saves again,
            // and returns the pupils to VI-A.
            const masters::DeleteOutcome back = students::DeletePromotion(desk, QStringLiteral("1"));
            if (back.status != masters::DeleteOutcome::Deleted)
                promotionTroubles << QStringLiteral("delete: ") + back.message;
        }
        promoting = false;
    });
    QStringList rankTroubles;
    int runs = 0;
    // The check on runs makes sure of at least one ranking even if the other thread finishes
    // before this loop begins.
    while (promoting || runs == 0) {
        const auto out = exams::UpdateRollNoByRank(cnn(), order, 1, 1);
        if (out.status != exams::RollUpdateOutcome::Updated)
            rankTroubles << out.error;
        ++runs;
        // Turning the order round makes the next run want different numbers. With a fixed order
        // most pupils would already hold theirs, and there would be little writing for the
        // promotion to meet.
        std::reverse(order.begin(), order.end());
        // A clerk's next run comes a moment later: the other desktop's saves get the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After this the thread is finished, so its list can be read and no locals are in use
    // elsewhere.
    other.join();
    EXPECT_EQ(promotionTroubles, QStringList());
    EXPECT_EQ(rankTroubles, QStringList());
    EXPECT_EQ(doubled(), QStringList());
    // Every pupil is back in VI-A.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Classcode = 1")), kPupils);
    // Once more with nobody beside: the ranks as the sheet gives them.
    ASSERT_EQ(exams::UpdateRollNoByRank(cnn(), order, 1, 1).status, exams::RollUpdateOutcome::Updated);
    // Whether the order now starts with 1001 or 1040 depends on how many runs were made, so the
    // first pupil is taken from the list instead of being named.
    EXPECT_EQ(count(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {order.front()}), 1);
    EXPECT_EQ(doubled(), QStringList());
}

// ---- the screens ------------------------------------------------------------------------

class ClassSheetScreens : public ClassSheets {
protected:
    void SetUp() override
    {
        // Brings in the lookup tables and may skip the test, hence the same check as in the base
        // class before anything is added.
        ClassSheets::SetUp();
        if (IsSkipped())
            return;
        // A second exam without any sheets, so that a test can change the exam box to a name that
        // exists.
        cnn().exec(QStringLiteral("INSERT INTO Exam (Examno, Examname) VALUES (2, 'ANNUAL')"));
        // The export folder is a setting outside the fixture; TearDown clears it so that later
        // tests do not inherit this test's temporary folder.
        common::setExportFolder(tempDir() + QStringLiteral("/export"));
        // Chosen so that one sheet shows a shared rank (AMIT and BINA, 480), a skipped rank
        // (CHETAN, 3) and an unranked fail with the highest total (DEV, 500). store writes it for
        // both kinds, which serves both screens.
        store({{1, "200", "33"}, {2, "200", "33"}, {3, "200", "33"}},
              {{101, "DEV", {"250", "230", "20"}},
               {102, "CHETAN", {"155", "150", "150"}},
               {103, "BINA", {"200", "180", "100"}},
               {104, "AMIT", {"160", "160", "160"}}});
    }
    void TearDown() override
    {
        common::setExportFolder(QString());
        ClassSheets::TearDown();
    }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    // Return after the text confirms the entry as a clerk would. Tests that want a box changed
    // without that confirmation call retype alone.
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Goes through the boxes in their order on the screen: session, exam or test, class. The names
    // are typed in small letters in places, so finding them has to ignore case; the class box then
    // reads VI.
    void choose(QWidget *w, const QString &second)
    {
        type(w, "Text7", QStringLiteral("2024-25"));
        type(w, "Text8", second);
        type(w, "Text9", QStringLiteral("vi"));
    }
    void show(QWidget *w)
    {
        find<QPushButton>(w, "Command1")->click();
        test::settle();
    }
    QStringList sheetRows(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
};

// One long run through the exam screen, where each step starts from the state the last one left:
// show the sheet, try to show it again with an emptied class, export it, then renumber the class
// three times over, twice refused and once done.
TEST_F(ClassSheetScreens, ShowExportAndRollNumbers)
{
    auto *w = qobject_cast<exams::FrmClassSheet *>(open(exams::kCrossListMenuKey));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmClassResult");
    EXPECT_EQ(focusName(), "Text7");
    choose(w, QStringLiteral("half yearly"));
    EXPECT_EQ(box(w, "Text9")->text(), "VI");
    // Text5 holds the code belonging to the class typed in Text9.
    EXPECT_EQ(box(w, "Text5")->text(), "1");
    EXPECT_EQ(focusName(), "Text10");
    show(w);
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    EXPECT_EQ(g->TextMatrix(0, 1), "ENGLISH");
    EXPECT_EQ(g->TextMatrix(0, 4), "TOTAL");
    // The heading row and the two marks rows stay in place while the students scroll, as does the
    // name column.
    EXPECT_EQ(g->FixedRows(), 3);
    EXPECT_EQ(g->FixedCols(), 1);
    const QStringList shown = sheetRows(w);
    // Two marks rows, four students and the empty row. The heading is not among them, so shown[5]
    // is row 6 of the grid.
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[2], "AMIT 104|160|160|160|480|80.00|A|1|VERY GOOD");
    EXPECT_EQ(shown[5], "DEV 101|250|230|20|500|83.33|FAIL||FAIL IN 1 SUBJECTS");
    // Row 6 is DEV and column 3 is SCIENCE, where he has 20 against a pass mark of 33. Column 2
    // holds his 230, above the full marks of 200, and that is not shown in red.
    g->setCurrentCell(6, 3);
    EXPECT_EQ(g->CellForeColor(), QColor(255, 0, 0)) << "the failed subject in red";
    g->setCurrentCell(6, 2);
    EXPECT_NE(g->CellForeColor(), QColor(255, 0, 0));
    auto *list1 = find<QListWidget>(w, "List1");
    EXPECT_EQ(list1->count(), 3);
    EXPECT_EQ(list1->item(0)->text(), "1");
    EXPECT_EQ(w->exportTitle(), "Result Of Class : VI  [HALF YEARLY (2024-25)]");

    // An emptied class box empties its code: Show builds nothing and the sheet stays,
    // with its title.
    retype(box(w, "Text9"), QString());
    EXPECT_EQ(box(w, "Text5")->text(), "");
    // The exam box now names an exam other than the one on display. The title must still say HALF
    // YEARLY, so it belongs to the sheet last built and not to the boxes.
    retype(box(w, "Text8"), QStringLiteral("annual"));
    test::focus(box(w, "Text9"));
    show(w);
    EXPECT_EQ(sheetRows(w), shown);
    EXPECT_EQ(w->exportTitle(), "Result Of Class : VI  [HALF YEARLY (2024-25)]");

    w->exportToExcel();
    const QStringList files = QDir(tempDir() + QStringLiteral("/export")).entryList({QStringLiteral("*.xlsx")});
    ASSERT_EQ(files.size(), 1);
    // An xlsx file is a zip archive that keeps its text cells in xl/sharedStrings.xml. The test
    // needs an unzip program on the path to read them.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), tempDir() + QStringLiteral("/export/") + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *cell : {"Result Of Class : VI  [HALF YEARLY (2024-25)]", "STUDENT NAME", "MARKS%",
                             "AMIT 104", "FAIL IN 1 SUBJECTS"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(cell))) << cell;
    // Marks are numbers in the sheet, with their two decimals shown.
    bool marks = false;
    // Looks for DEV's 83.33 as a numeric cell with a two-decimal format. That the same figure is
    // absent from the shared strings shows it was not written as text as well.
    for (const auto &[ref, cell] : test::exportedCells(tempDir() + QStringLiteral("/export")))
        if (cell.number && cell.text.toDouble() == 83.33)
            marks = cell.format == QLatin1String("0.00");
    EXPECT_TRUE(marks);
    EXPECT_FALSE(strings.contains(QStringLiteral("83.33")));

    // Roll numbers: refused without the right to modify students, else asked and done.
    withhold({{"mnuAdmission", 0, "Modify"}});
    msgs->clear();
    w->action(QStringLiteral("mnuupdaterollnoAsrank"))->trigger();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"You Have No Right To Modify Records Here ???"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Rollno = 99")), 4);
    // Gives the right back, so that the next refusal can only come from the release check.
    users::OperatorRights::current().reset();
    // Refused, unasked, on a desktop older than the release that last opened the data file.
    ASSERT_EQ(common::recordOpeningRelease(common::Cnn(), QStringLiteral("99.0.0")), QStringLiteral("99.0.0"));
    msgs->clear();
    w->action(QStringLiteral("mnuupdaterollnoAsrank"))->trigger();
    test::settle();
    // A single message, without the "Are you Sure" question, shows that the refusal comes before
    // the clerk is asked.
    EXPECT_EQ(msgs->texts(), QStringList{common::olderReleaseWords(QStringLiteral("Update Roll No By Rank"),
                                                                   QStringLiteral("99.0.0"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Rollno = 99")), 4);
    common::Cnn().exec(QStringLiteral("DELETE FROM Programrelease")); // this desktop's release again
    // A pupil of VI A on no sheet holds No. 2: BINA, ranked to it, takes the number after the highest.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (201, 'LATE', 1, 1, 2, 0)"));
    msgs->clear();
    // The answer has to be set before the command is triggered, as the question comes up during
    // the trigger.
    msgs->yes();
    w->action(QStringLiteral("mnuupdaterollnoAsrank"))->trigger();
    test::settle();
    EXPECT_EQ(msgs->texts(), (QStringList{"Update Roll No By Rank  !!!\rAre you Sure ?",
                                          "Roll No. Updated. Ranked numbers that pupils off the sheet have moved on to "
                                          "the numbers after the highest of the class and section:\rBINA (Adm No. "
                                          "103) in VI A with Roll No. 5: No. 2 was taken"}));
    // AMIT 1, CHETAN 3 and DEV 4 keep the numbers of their places, and LATE keeps 2. The highest
    // is then 4, so BINA gets 5.
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Rollno FROM Admission ORDER BY Rollno")),
              (QStringList{"104|1", "201|2", "102|3", "101|4", "103|5"}));
}

TEST_F(ClassSheetScreens, PrintPreviewShowsTheSheetAndPrintAsksFirst)
{
    common::app().appPath = tempDir(); // the desktop's print file goes there
    auto *w = qobject_cast<exams::FrmClassSheet *>(open(exams::kCrossListMenuKey));
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("half yearly"));
    show(w);
    QStringList dialogs;
    // Stands in for running a modal dialog: it notes the dialog's name and returns at once, so the
    // test does not wait for a user.
    output::setModalRunner([&](QDialog &d) {
        dialogs << d.objectName();
        return 0; // closed without an answer
    });
    QStringList opened;
    // Catches the file that would be handed to the desktop and reports success, so no outside
    // program starts.
    platform::setOpenHandler([&](const QUrl &url) {
        opened << url.toLocalFile();
        return true;
    });
    // Print Preview (Ctrl+W): the sheet as text, shown at once, no print questions.
    w->action(QStringLiteral("mnuPreview"))->trigger();
    test::settle();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(opened.size(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(opened[0], output::textPrintFile());
    // Reads the file the preview handed over, which proves that the text was already written when
    // it was opened.
    QFile text(opened[0]);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(printed.contains(QLatin1String("Result Of Class : VI"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("AMIT 104")));
    // Print (Ctrl+P) asks in the print dialog first.
    opened.clear();
    w->action(QStringLiteral("mnuprint"))->trigger();
    test::settle();
    // The dialog is closed without an answer, so printing stops there and no file is opened.
    EXPECT_EQ(dialogs, QStringList{"FrmRPrintDialog"});
    EXPECT_TRUE(opened.isEmpty());
    // Both handlers hold references to lists of this test, so they are removed before those lists
    // go out of scope.
    platform::setOpenHandler({});
    output::setModalRunner({});
}

// The same widget class serves the regular tests under another object name. What differs is
// checked here: the name, the test's title, and no command for roll numbers, for which action
// gives a null pointer.
TEST_F(ClassSheetScreens, TheRegularTestTwin)
{
    auto *w = qobject_cast<exams::FrmClassSheet *>(open(exams::kClassTestResultMenuKey));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmClassTestResult");
    EXPECT_EQ(w->action(QStringLiteral("mnuupdaterollnoAsrank")), nullptr);
    choose(w, QStringLiteral("weekly test"));
    show(w);
    // Index 4 is the third student: two marks rows, AMIT and BINA come first.
    EXPECT_EQ(sheetRows(w)[4], "CHETAN 102|155|150|150|455|75.83|B|3|");
    EXPECT_EQ(w->exportTitle(), "Result Of Class : VI  [WEEKLY TEST (2024-25)]");
    // Esc asks before the window closes.
    msgs->no();
    test::pressKey(box(w, "Text7"), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
}

// Saves a picture of each screen filled with data and checks that the window, frame included, fits
// a display of 1366 by 768.
TEST_F(ClassSheetScreens, Pictures)
{
    for (const char *key : {exams::kCrossListMenuKey, exams::kClassTestResultMenuKey}) {
        auto *w = qobject_cast<exams::FrmClassSheet *>(open(key));
        ASSERT_NE(w, nullptr);
        // Each screen looks up its own kind of name: the exam for one, the regular test for the
        // other.
        choose(w, w->objectName() == QLatin1String("FrmClassResult") ? QStringLiteral("half yearly")
                                                                       : QStringLiteral("weekly test"));
        show(w);
        EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_") + w->objectName()).isEmpty());
        EXPECT_LE(w->frameGeometry().width(), 1366);
        EXPECT_LE(w->frameGeometry().height(), 768);
    }
    QWidget *w = open(exams::kTestResultMenuKey);
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("2"));
    test::settle();
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmTestResult")).isEmpty());
    EXPECT_LE(w->frameGeometry().width(), 1366);
    EXPECT_LE(w->frameGeometry().height(), 768);
}
