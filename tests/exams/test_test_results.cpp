// Regular test result sheets: the entry window driven as a clerk keys a sheet student by
// student (header and student by keys, the "&Ok" checks in order, a line taken back,
// save, modify, delete, the list), two students of one name, a failing save, and one
// sheet per combination across desktops.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "exams/FrmTestResult.h"
#include "exams/ModTestResult.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {
// Messages are compared character for character, so the two spaces before the exclamation marks
// and the bare \r between the two lines count.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
const QString kModify = QStringLiteral("Modify  !!!\rAre you Sure ?");
// One text for both ways in: the save and the "&Ok" button are expected to refuse a repeated
// combination in the same words.
const QString kDuplicate = QStringLiteral("Duplicate Class Subject TestResult Not Allowed ???");
} // namespace

// Seeds the master rows a result sheet refers to and wraps the window's boxes, which are found by
// object name. A renamed widget therefore breaks these helpers and not the compilation.
class TestResults : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip raised in the base SetUp returns from that function only. Without this check the
        // inserts below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Roll numbers run against admission numbers for the first two students: AMIT is 101 with
        // roll 2, BINA 102 with roll 1. The two RAVIs share class and section and differ in
        // number, roll and father, while ZOYA sits in class II. No subject is inserted here,
        // although the tests count on ENGLISH being code 1 and MATHS code 2.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (1, 'WEEKLY TEST');"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (2, 'MONTHLY TEST');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, Rollno, Fathername, "
            "Classcode, Sectioncode, Transfer) VALUES (101, '2024-04-01', 'AMIT', 'R101', 2, 'RAM', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, Rollno, Fathername, "
            "Classcode, Sectioncode, Transfer) VALUES (102, '2024-04-01', 'BINA', 'R102', 1, 'SHYAM', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, Rollno, Fathername, "
            "Classcode, Sectioncode, Transfer) VALUES (106, '2024-04-01', 'RAVI', 'R106', 5, 'OM', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, Rollno, Fathername, "
            "Classcode, Sectioncode, Transfer) VALUES (107, '2024-04-01', 'RAVI', 'R107', 6, 'JAI', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, Rollno, Fathername, "
            "Classcode, Sectioncode, Transfer) VALUES (108, '2024-04-01', 'ZOYA', 'R108', 7, 'ALI', 2, 1, 0);"));
    }

    QWidget *openEntry() { return open(exams::kTestResultMenuKey); }
    ui::FlexGrid *grid(QWidget *w) { return find<ui::FlexGrid>(w, "MSHFlexGrid1"); }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    // Nothing focused gives an empty name, so a comparison fails with a readable message instead
    // of going through a null pointer.
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
    QString items(QWidget *w) { return find<QLabel>(w, "Label10")->text(); }

    // Replaces the text, then sends Return to that same box wherever the focus is, and lets
    // pending events run so that callers can check what Return brought about.
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Keys a complete header. The five names go in lower case with Return and come back in
    // capitals with their codes looked up; the date is given as bare digits, 01092024 for
    // 01/09/2024. Text14 is stored as Totalmarks and Text12 as Passmarks. Only the subject can be
    // varied by the caller.
    void header(QWidget *w, const QString &subject = QStringLiteral("english"))
    {
        fill(w, {{"MaskEdBox1", QStringLiteral("01092024")}});
        type(w, "Text23", QStringLiteral("weekly test"));
        type(w, "Text24", QStringLiteral("2024-25"));
        type(w, "Text25", QStringLiteral("i"));
        type(w, "Text26", QStringLiteral("a"));
        type(w, "Text27", subject);
        fill(w, {{"Text14", QStringLiteral("50")}, {"Text12", QStringLiteral("17")}});
    }
    // A student by what is typed in the name box and Enter, marks and "&Ok".
    QStringList line(QWidget *w, const QString &student, const QString &marks)
    {
        // Earlier messages are dropped first, so the returned list belongs to this line alone. An
        // empty list means that "&Ok" took the line without a word.
        msgs->clear();
        if (student.isEmpty())
            retype(box(w, "Text15"), student); // Enter would open the list
        else
            type(w, "Text15", student);
        // The marks are put in without Return, because the click on Command1 is what hands the
        // line over. Leaving marks empty is therefore a case a caller can ask for.
        retype(box(w, "Text19"), marks);
        find<QPushButton>(w, "Command1")->click();
        test::settle();
        return msgs->texts();
    }
    // Gives "admission number|marks" in Lineno order, which shows the order the lines were saved
    // in rather than the order of the students' numbers.
    QStringList stored(int n)
    {
        return rows(QStringLiteral("SELECT Admissionno, Obtained FROM TestResultdetail WHERE TestResultno = %1 "
                                   "ORDER BY Lineno")
                        .arg(n));
    }
};

TEST_F(TestResults, AClerkKeysASheetStudentByStudent)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    // With no sheet stored, the number offered is 1.
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(box(w, "MaskEdBox1")->text(), Date::today().toString());
    EXPECT_EQ(focusName(), "Text23");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    // The heading counts as a row, so an empty grid has one row and the first student line is row
    // 1.
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_EQ(grid(w)->TextMatrix(0, 0), "STUDENT NAME");
    EXPECT_EQ(grid(w)->TextMatrix(0, 4), "MARKS");

    header(w);
    EXPECT_EQ(box(w, "Text23")->text(), "WEEKLY TEST");
    // Text7 shows the code found for the test name: WEEKLY TEST is RegularTestno 1.
    EXPECT_EQ(box(w, "Text7")->text(), "1");
    EXPECT_EQ(box(w, "Text25")->text(), "I");
    EXPECT_EQ(box(w, "Text27")->text(), "ENGLISH");

    // By admission number, by name, by registration number; Enter moves on to the marks.
    type(w, "Text15", QStringLiteral("101"));
    EXPECT_EQ(box(w, "Text15")->text(), "AMIT");
    EXPECT_EQ(box(w, "Text16")->text(), "R101");
    EXPECT_EQ(box(w, "Text17")->text(), "2");
    EXPECT_EQ(box(w, "Text18")->text(), "RAM");
    EXPECT_EQ(focusName(), "Text19");
    // The letter does not get into the box: "4a5" becomes 45, as the first grid line below shows.
    retype(box(w, "Text19"), QStringLiteral("4a5"));
    test::pressKey(box(w, "Text19"), Qt::Key_Return);
    EXPECT_EQ(focusName(), "Command1");
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    EXPECT_EQ(focusName(), "Text15");
    EXPECT_EQ(box(w, "Text16")->text(), "") << "the line is emptied";
    // Marks below zero are no marks: refused naming the box, the line kept for correction.
    EXPECT_EQ(line(w, QStringLiteral("bina"), QStringLiteral("-3")), QStringList{"Marks: \"-3\" is not a valid number."});
    EXPECT_EQ(focusName(), "Text19");
    EXPECT_TRUE(line(w, QStringLiteral("bina"), QStringLiteral("3")).isEmpty());
    EXPECT_TRUE(line(w, QStringLiteral("r106"), QStringLiteral("60")).isEmpty()) << "above the full marks pass";
    // A line reads name, registration number, roll number, father's name, marks and admission
    // number. The three students were typed as 101, bina and r106, yet all end with the admission
    // number that is stored.
    EXPECT_EQ(gridRows(grid(w)), (QStringList{"AMIT|R101|2|RAM|45|101", "BINA|R102|1|SHYAM|3|102",
                                              "RAVI|R106|5|OM|60|106"}));
    EXPECT_EQ(items(w), "3");

    // The student line's checks, in order.
    const struct {
        const char *student, *marks, *message, *focus;
    } refusals[] = {{"", "5", "Please Enter Student Name ???", "Text15"},
                    {"101", "5", "Duplicate Student TestResult Not Allowed ???", "Text15"},
                    {"107", "", "Please Enter Obtained Marks ???", "Text19"},
                    {"107", "0.00", "Obtained Marks Cannot Be Zero ???", "Text19"}};
    // Each row gets past the checks before its own. Student 107 is used for the two marks checks
    // because 101 would already stop at the duplicate check. It also shows that duplicates go by
    // student and not by name, since the other RAVI, 106, is in the grid. "0.00" is refused by its
    // value, with a message different from the one for an empty box.
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(line(w, QString::fromLatin1(r.student), QString::fromLatin1(r.marks)),
                  QStringList{QString::fromLatin1(r.message)});
        EXPECT_EQ(focusName(), QString::fromLatin1(r.focus));
    }
    EXPECT_EQ(items(w), "3");
    // The last refused line is still in the boxes. They are emptied before a grid line is taken
    // back into the same boxes.
    box(w, "Text19")->clear();
    retype(box(w, "Text15"), QString());

    // Ctrl+A to the grid, Enter takes the first line back; "&Ok" puts it at the bottom.
    test::focus(box(w, "Text15"));
    QTest::keyClick(box(w, "Text15"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "MSHFlexGrid1");
    test::pressKey(grid(w), Qt::Key_Return);
    // Taking a line back removes it from the grid, so the count falls from 3 to 2 until "&Ok" adds
    // it again.
    EXPECT_EQ(items(w), "2");
    EXPECT_EQ(box(w, "Text15")->text(), "AMIT");
    // Text21 carries the admission number. It has to come back with the line, or the student could
    // no longer be told from another of the same name.
    EXPECT_EQ(box(w, "Text21")->text(), "101");
    EXPECT_EQ(focusName(), "Text15");
    // Only the marks are changed; the student taken back from the grid is kept, and the line
    // returns as AMIT with 46.
    retype(box(w, "Text19"), QStringLiteral("46"));
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    EXPECT_EQ(gridRows(grid(w)).last(), "AMIT|R101|2|RAM|46|101");

    fill(w, {{"Text2", "first week"}});
    EXPECT_EQ(save(w), QStringList{kAccept});
    // No examiner was keyed, which is stored as 0, and the remarks are stored in capitals.
    // noofitems is the number of lines, 3, including the one taken back and added again.
    EXPECT_EQ(rows(QStringLiteral("SELECT TestResultno, TestResultdate, noofitems, Sessionno, RegularTestno, Classcode, "
                                  "Subcode, Sectioncode, Examiner, Totalmarks, Passmarks, Remarks FROM TestResult")),
              QStringList{"1|2024-09-01|3|1|1|1|1|1|0|50|17|FIRST WEEK"});
    // Lines are stored in grid order: AMIT went to the bottom when taken back, so 101 comes last.
    EXPECT_EQ(stored(1), (QStringList{"102|3", "106|60", "101|46"}));
    EXPECT_EQ(auditRows(), QStringList{"RegularTest TestResult|1|Created"});
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    EXPECT_EQ(grid(w)->Rows(), 1);
    // The sheet is emptied for number 2, but the date just used stays instead of going back to
    // today.
    EXPECT_EQ(box(w, "MaskEdBox1")->text(), "01/09/2024");
    EXPECT_EQ(focusName(), "Text23");

    // Shown again, modified with the remarks emptied, then deleted.
    show(w, QStringLiteral("1"));
    // The button caption tells the two states apart: "&Modify" while a stored sheet is shown,
    // "&Accept" for a new one.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(box(w, "Text26")->text(), "A");
    EXPECT_EQ(items(w), "3");
    EXPECT_EQ(gridRows(grid(w)).first(), "BINA|R102|1|SHYAM|3|102");
    fill(w, {{"Text2", ""}});
    // Row 0 is the heading, so row 1 is the first student, BINA. Return on the grid acts on the
    // current row, which is why it is set before the key is sent.
    grid(w)->setCurrentCell(1, 0);
    test::focus(grid(w));
    test::pressKey(grid(w), Qt::Key_Return);
    box(w, "Text19")->clear();
    retype(box(w, "Text19"), QStringLiteral("4"));
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    EXPECT_EQ(save(w), QStringList{kModify});
    // The corrected line moved to the end again, so the stored order is now 106, 101, 102.
    EXPECT_EQ(stored(1), (QStringList{"106|60", "101|46", "102|4"}));
    // An emptied remarks box leaves the stored remarks as they were, while the item count is
    // written again.
    EXPECT_EQ(rows(QStringLiteral("SELECT Remarks, noofitems FROM TestResult")), QStringList{"FIRST WEEK|3"});
    msgs->clear();
    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestResult")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestResultdetail")), 0);
    EXPECT_EQ(recycled(), QStringList{"TestResult|1|TEST RESULT"});
    // The deletion is audited under another name, "Regular-Test Result", than the "RegularTest
    // TestResult" of creating and modifying. A search of the audit rows needs both.
    EXPECT_EQ(auditRows(), (QStringList{"RegularTest TestResult|1|Created", "RegularTest TestResult|1|Modified",
                                        "Regular-Test Result|1|Deleted"}));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}

TEST_F(TestResults, ZeroNumbersAndMissingHeaderAreRefused)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    // "&Ok" looks at the header as well as the student line: a good student with good marks is
    // refused while the test name is empty.
    EXPECT_EQ(line(w, QStringLiteral("101"), QStringLiteral("5")), QStringList{"Please Enter RegularTest Name ???"});
    header(w);
    show(w, QStringLiteral("00"));
    // The header is keyed again after the number became 00, so that the number is the only thing
    // left to refuse.
    header(w);
    EXPECT_EQ(line(w, QStringLiteral("101"), QStringLiteral("5")), QStringList{"TestResult No. Cannot Be Zero !!!"});
    EXPECT_EQ(focusName(), "Text1");
    // The save words the zero number differently from "&Ok". The list holds no confirmation
    // question, so the refusal comes before the clerk is asked.
    EXPECT_EQ(save(w, false), QStringList{"Serial No. Cannot Be Zero !!!"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestResult")), 0);
}

TEST_F(TestResults, APickedStudentStaysThatStudentWhenNamesRepeat)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    header(w);
    // The list of the header's class and section: the second RAVI chosen.
    test::whenModal(QStringLiteral("FrmMultiColSelection"), [](QWidget *list) {
        // The focus is asked for again before the keys that follow, since it may move inside the
        // list after typing. The list itself takes the keys when nothing is focused.
        QWidget *in = test::focused() ? test::focused() : list;
        QTest::keyClicks(in, QStringLiteral("RAVI"));
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Down);
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
    });
    // Return in an empty name box opens the list. The handler above has to be set before this,
    // because the key press would otherwise wait on a modal window nobody answers.
    retype(box(w, "Text15"), QString());
    test::pressKey(box(w, "Text15"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(w, "Text15")->text(), "RAVI");
    // Typing RAVI and pressing Down passes 106 and lands on 107. The admission number proves the
    // choice, as the name is the same for both.
    EXPECT_EQ(box(w, "Text21")->text(), "107");
    EXPECT_EQ(box(w, "Text16")->text(), "R107");
    retype(box(w, "Text19"), QStringLiteral("33"));
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    EXPECT_EQ(gridRows(grid(w)), QStringList{"RAVI|R107|6|JAI|33|107"});
    // The name alone finds 106, the lower number. It is accepted beside 107 because the two are
    // different students.
    EXPECT_EQ(line(w, QStringLiteral("RAVI"), QStringLiteral("20")), QStringList{}) << "typed, the first RAVI";
    EXPECT_EQ(save(w), QStringList{kAccept});
    EXPECT_EQ(stored(1), (QStringList{"107|33", "106|20"}));
}

TEST_F(TestResults, AFailingSaveStoresNothingAndKeepsTheSheet)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    header(w);
    line(w, QStringLiteral("101"), QStringLiteral("30"));
    line(w, QStringLiteral("102"), QStringLiteral("31"));
    // The trigger refuses student 102 only. Student 101 is keyed first, so the save breaks on its
    // second line, after one line has gone in. In the second form, RAISE(ABORT) undoes just the
    // failing statement, so the first line is gone only if the save rolls its transaction back.
    if (cnn().backend() == db::Backend::PostgreSQL)
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_test_line() RETURNS trigger AS $$ BEGIN "
            "IF NEW.admissionno = 102 THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
            "CREATE TRIGGER refuse BEFORE INSERT ON testresultdetail FOR EACH ROW EXECUTE FUNCTION refuse_test_line()"));
    else
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TestResultdetail WHEN "
                                        "NEW.Admissionno = 102 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList said = save(w);
    // The question comes first and the failure second. The size is asserted because said[1] is
    // read next.
    ASSERT_EQ(said.size(), 2);
    // The middle of the message is the database's own text, which differs between the two
    // backends, so only its beginning and end are compared.
    EXPECT_TRUE(said[1].startsWith(QLatin1String("Test Result Not Saved: "))) << said[1].toStdString();
    EXPECT_TRUE(said[1].endsWith(QLatin1String(" ???")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestResult")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestResultdetail")), 0);
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(gridRows(grid(w)).size(), 2) << "the sheet stays to be saved again";
}

TEST_F(TestResults, TwoDesktopsNeverStoreTwoSheetsOfOneCombination)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    header(w);
    line(w, QStringLiteral("101"), QStringLiteral("30"));
    db::Connection other = openSecond();
    // The same session, test, class, subject and section are stored under number 30, while the
    // window holds number 1. Only the combination can clash, not the number.
    other.exec(QStringLiteral("INSERT INTO TestResult (TestResultno, Sessionno, RegularTestno, Classcode, Subcode, "
                              "Sectioncode) VALUES (30, 1, 1, 1, 1, 1)"));
    EXPECT_EQ(save(w, false), QStringList{kDuplicate});
    // "&Ok" asks as well (the focus still in the subject box, which refuses to be left).
    msgs->clear();
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kDuplicate});
    // The database itself refuses a second row of one combination, whatever number it has. That
    // still holds when two desktops get past the window's check together.
    EXPECT_THROW(other.exec(QStringLiteral("INSERT INTO TestResult (TestResultno, Sessionno, RegularTestno, Classcode, "
                                           "Subcode, Sectioncode) VALUES (31, 1, 1, 1, 1, 1)")),
                 db::UniqueViolation);
    // Another subject is no duplicate; a number saved meanwhile is refused.
    other.exec(QStringLiteral("DELETE FROM TestResult"));
    // Now it is the other way round: number 1, which the window holds, is taken by a sheet whose
    // test, class, subject and section all differ.
    other.exec(QStringLiteral("INSERT INTO TestResult (TestResultno, Sessionno, RegularTestno, Classcode, Subcode, "
                              "Sectioncode) VALUES (1, 1, 2, 2, 2, 0)"));
    EXPECT_EQ(save(w, false), QStringList{"Serial No. 1 Already Saved ???"});
}

TEST_F(TestResults, TheF2ListLoadsASheet)
{
    // Sheet 2 has section 0 and sheet 1 has no remarks, and the one detail line belongs to
    // admission number 999, which has no Admission row.
    cnn().execScript(QStringLiteral(
        "INSERT INTO TestResult (TestResultno, TestResultdate, noofitems, Sessionno, RegularTestno, Classcode, "
        "Subcode, Sectioncode, Totalmarks, Passmarks, Remarks) VALUES (2, '2024-04-20', 1, 1, 1, 1, 1, 0, 50, 17, 'X');"
        "INSERT INTO TestResult (TestResultno, TestResultdate, noofitems, Sessionno, RegularTestno, Classcode, "
        "Subcode, Sectioncode, Totalmarks, Passmarks) VALUES (1, '2024-05-15', 0, 1, 2, 2, 2, 1, 20, 7);"
        "INSERT INTO TestResultdetail (TestResultno, Admissionno, Obtained) VALUES (2, 999, 12.5);"));
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(focusName(), "MSHFlexGrid3");
    // Sheet 2, with the earlier date, is listed before sheet 1. Section 0 and missing remarks show
    // as empty columns, so neither sheet drops out of the list.
    EXPECT_EQ(gridRows(list), (QStringList{"2|20/04/2024|2024-25|WEEKLY TEST|I||ENGLISH|50|17||X",
                                           "1|15/05/2024|2024-25|MONTHLY TEST|II|A|MATHS|20|7||"}));
    EXPECT_EQ(list->TextMatrix(0, 3), "RegularTest Name");
    list->setCurrentCell(1, 0);
    test::pressKey(list, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    EXPECT_EQ(box(w, "Text23")->text(), "WEEKLY TEST");
    // A line whose student is gone shows its number and marks only.
    EXPECT_EQ(gridRows(grid(w)), QStringList{"||||12.5|999"});
}

TEST_F(TestResults, ASavedSheetPrints)
{
    QWidget *w = openEntry();
    ASSERT_NE(w, nullptr);
    header(w);
    line(w, QStringLiteral("102"), QStringLiteral("21"));
    line(w, QStringLiteral("101"), QStringLiteral("18.5"));
    ASSERT_EQ(save(w), QStringList{kAccept});

    output::addMissingPrintableForms(cnn());
    // The layouts are installed in Reports under the folder set as appPath, so the two must name
    // the same place. The form rows are added first because the form number is read from them
    // below.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    const qint64 formno =
        cnn().scalar(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formname = 'TEST RESULT SHEET'")).toLongLong();
    EXPECT_GE(formno, 901);
    // The PDF goes to the build folder when the variable is set and to the temporary folder
    // otherwise.
    const QString pdf = qEnvironmentVariable("RARIDI_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screens");
    QDir().mkpath(pdf);
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const auto r = output::RunFormReportWithStyle(QStringLiteral("TESTRESULT"), formno, exams::testResultQueryList(),
                                                  {}, cnn(), choice, pdf + QStringLiteral("/exams_TESTRESULT.pdf"),
                                                  exams::testResultQueryParams(1));
    // Asserted because the PDF is read next; the report's own error is shown when nothing was
    // printed.
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // "-layout" keeps the text in its place on the page and "-" sends it to standard output. The
    // positions compared at the end thus follow the printed order.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf + QStringLiteral("/exams_TESTRESULT.pdf"),
                                          QStringLiteral("-")});
    // This is also false when pdftotext cannot be started, so the program has to be installed
    // where this runs.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"Regular Test Result Sheet", "WEEKLY TEST", "ENGLISH", "01/09/2024", "18.5"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    // The lines by roll number.
    EXPECT_LT(text.indexOf(QLatin1String("BINA")), text.indexOf(QLatin1String("AMIT")));
}
