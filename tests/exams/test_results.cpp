// Exam result sheets: the grading of a line, and the entry window driven as a clerk
// keeps a sheet (header by keys, marks in the grid, save, show, modify, delete), its
// refusals, the one sheet per combination across desktops, and the choosers.

#include "ExamsFixture.h"

#include "support/DocumentMeet.h"
#include "support/LooseFigures.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "exams/FrmResult.h"
#include "exams/ModResult.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "students/ModStudentAdmission.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QDir>
#include <QFrame>
#include <QProcess>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::exams::Marks;
using raridi::test::find;

namespace {

// This text is compared whole with what a save reports, so the double space, the carriage return
// and the spacing before the question mark are part of the match. Changing the window's question
// means changing it here as well.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
const QString kModify = QStringLiteral("Modify  !!!\rAre you Sure ?");
// Expected from two places: the window, when the subject box is left or picked, and the store, as
// the refusal message of SaveResultSheet. One constant holds both to the same words.
const QString kDuplicate = QStringLiteral("Duplicate Class Subject Result Not Allowed ???");

// Whole limits, both ends included, leave gaps between neighbouring bands, for example between 32
// and 33. A percentage is rounded to a whole number before it is looked up, so it cannot fall into
// such a gap; marks tested directly against the limits can, as the 32.5 case below shows.
std::vector<exams::GradeBand> schoolBands()
{
    // Takes number, name, lower limit, upper limit, point and remark in the order GradeBand is
    // initialised. The limits and the point go through Marks::whole, so a band here cannot carry a
    // fraction.
    auto band = [](qint64 no, const char *name, int lo, int hi, int point, const char *remark) {
        return exams::GradeBand{no, QString::fromLatin1(name), Marks::whole(lo), Marks::whole(hi), Marks::whole(point),
                                QString::fromLatin1(remark)};
    };
    return {band(1, "A1", 91, 100, 10, "OUTSTANDING"), band(2, "A2", 81, 90, 9, "EXCELLENT"),
            band(3, "B1", 71, 80, 8, ""),             band(4, "B2", 61, 70, 7, ""),
            band(5, "C", 33, 60, 5, ""),              band(6, "E", 0, 32, 0, "NEEDS CARE")};
}

// ---- the grading of a line ------------------------------------------------------------

TEST(ResultLineMarks, TheBranchesOfTheTable)
{
    const auto bands = schoolBands();
    // Band B1 (71 to 80) already holds 75, and the extra band of exactly 75 stands after it. A
    // lookup that stopped at the first match would give B1 with 8; the expected X with 99 proves
    // that the search runs on to the end.
    auto overlap = bands;
    overlap.push_back({7, "X", Marks::whole(75), Marks::whole(75), Marks::whole(99), "LAST"});
    // Two routes are covered. With full marks and marks above zero, the percentage picks the band
    // and WTG applies to the marks: 42 at 25 gives 10.5, shown 11. Without full marks, for a
    // non-teaching subject, or with marks of zero or below, the marks themselves meet the limits,
    // the point column stays blank and the band's point lands in the weighted column: 45 without
    // full marks gives C with 5 there, whatever the WTG.
    const struct {
        const char *what;
        const char *marks, *full, *wtg;
        bool nonTeaching;
        const std::vector<exams::GradeBand> *bands;
        exams::LineMarks expected; // grade, point, weighted, remark
    } cases[] = {
        {"45 of 60: 75 %", "45", "60", "", false, &bands, {"B1", "8", "", ""}},
        {"37 of 60: 61.67 % rounds to 62", "37", "60", "", false, &bands, {"B2", "7", "", ""}},
        {"8.7 of 60: 14.5 % rounds up to 15", "8.7", "60", "", false, &bands, {"E", "0", "", "NEEDS CARE"}},
        {"2.3 of 20: 11.5 % rounds up to 12", "2.3", "20", "", false, &bands, {"E", "0", "", "NEEDS CARE"}},
        {"upper limit included: 90", "90", "100", "", false, &bands, {"A2", "9", "", "EXCELLENT"}},
        {"lower limit included: 91", "91", "100", "", false, &bands, {"A1", "10", "", "OUTSTANDING"}},
        {"WTG 25: 41 gives 10", "41", "100", "25", false, &bands, {"C", "5", "10", ""}},
        {"WTG 25: 42 gives 11 (10.5 up)", "42", "100", "25", false, &bands, {"C", "5", "11", ""}},
        {"WTG 25: 47 gives 12 (11.75)", "47", "100", "25", false, &bands, {"C", "5", "12", ""}},
        {"45 at WTG 30: 13.5 shown 14", "45", "60", "30", false, &bands, {"B1", "8", "14", ""}},
        {"no band holds: WTG still shown", "45", "40", "30", false, &bands, {"", "", "14", ""}},
        {"two bands hold: the last read wins", "75", "100", "", false, &overlap, {"X", "99", "", "LAST"}},
        {"marks 0: direct, point into WTG", "0", "60", "25", false, &bands, {"E", "", "0", "NEEDS CARE"}},
        {"marks emptied: tested as 0", "", "60", "25", false, &bands, {"E", "", "0", "NEEDS CARE"}},
        {"letters read as 0", "abc", "60", "", false, &bands, {"E", "", "0", "NEEDS CARE"}},
        {"negative marks: direct, nothing holds", "-3", "60", "25", false, &bands, {"", "", "", ""}},
        {"non-teaching: marks against the limits", "4", "60", "25", true, &bands, {"E", "", "0", "NEEDS CARE"}},
        {"no full marks: direct, point replaces WTG", "45", "", "30", false, &bands, {"C", "", "5", ""}},
        {"no bands at all", "45", "60", "30", false, nullptr, {"", "", "14", ""}},
        {"fractional marks tested unrounded", "32.5", "", "", false, &bands, {"", "", "", ""}},
    };
    // Takes the place of the null pointer in the "no bands at all" case, because the function
    // wants a list. With it the grade stays blank while 45 at WTG 30 still gives 13.5, shown 14.
    const std::vector<exams::GradeBand> none;
    for (const auto &c : cases) {
        // The marks go in as raw text, unlike the full marks and WTG, since an emptied cell and
        // letters are inputs of their own here. Both must grade as zero does.
        const auto got = exams::ComputeResultLineMarks(QString::fromLatin1(c.marks), Marks::fromText(c.full),
                                                       Marks::fromText(c.wtg), c.nonTeaching,
                                                       c.bands ? *c.bands : none);
        // Prints the four results joined by bars, in the order of the expected values, so that a
        // failing row can be read without a debugger.
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.grade.toStdString() << "|" << got.point.toStdString()
                                   << "|" << got.weighted.toStdString() << "|" << got.remark.toStdString();
    }
}

TEST(ResultLineMarks, ExactDecimalsAndTheLegend)
{
    // Marks are counted in whole hundredths. Reading skips a leading blank and stops at the first
    // character that does not belong to a plain decimal, so "1e5" is 1 and not 100000. A third
    // decimal rounds half up, which makes 0.005 one hundredth, and the shown form drops trailing
    // zeros, as 8.70 becomes 8.7.
    const struct {
        const char *text, *shown;
        qint64 hundredths;
    } reads[] = {{"12", "12", 1200},    {" 12.5x", "12.5", 1250}, {"8.70", "8.7", 870}, {"0.005", "0.01", 1},
                 {"", "0", 0},          {"-3.25", "-3.25", -325}, {"abc", "0", 0},    {"1e5", "1", 100}};
    for (const auto &r : reads) {
        EXPECT_EQ(Marks::fromText(QString::fromLatin1(r.text)).hundredths(), r.hundredths) << r.text;
        EXPECT_EQ(Marks::fromText(QString::fromLatin1(r.text)).text(), QString::fromLatin1(r.shown)) << r.text;
    }
    // 14.55 has no exact binary form, so the conversion must round to the nearest hundredth;
    // cutting the digits off could lose one.
    EXPECT_EQ(Marks::fromDouble(14.55).hundredths(), 1455);
    // 8.7 of 60 is 14.5 %, exactly on the half, and must go up to 15. Binary rounding error just
    // below the half would turn it into 14.
    EXPECT_EQ(Marks::percentOf(Marks::fromText("8.7"), Marks::whole(60)), Marks::whole(15));
    EXPECT_EQ(Marks::weighted(Marks::whole(45), Marks::whole(30)), Marks::whole(14));
    // The arguments are the text, the cursor, the start and length of the selection (-1 and 0 for
    // none) and the typed key. 12.3 may become 12.34, but 12.34 may not become 12.345. In the
    // third call the selected "34" is replaced, giving 12.5, so the selection has to be taken out
    // before the decimals are counted.
    EXPECT_TRUE(exams::keepsTwoDecimals("12.3", 4, -1, 0, "4"));
    EXPECT_FALSE(exams::keepsTwoDecimals("12.34", 5, -1, 0, "5"));
    EXPECT_TRUE(exams::keepsTwoDecimals("12.34", 5, 3, 2, "5")) << "typed over the decimals";

    // Three shapes of a legend entry: whole limits, both limits zero, and fractions. The entry
    // whose limits are both zero is printed without a range, so AB reads "AB : 0" and not "AB(0-0)
    // : 0".
    const std::vector<exams::GradeBand> legend{
        {1, "A1", Marks::whole(91), Marks::whole(100), Marks::whole(10), ""},
        {2, "AB", Marks::whole(0), Marks::whole(0), Marks::whole(0), ""},
        {3, "H", Marks::fromText("0.5"), Marks::fromText("1.75"), Marks::fromText("2.5"), ""}};
    EXPECT_EQ(exams::gradeLegend(legend), "A1(91-100) : 10, AB : 0, H(0.5-1.75) : 2.5");
}

// ---- the entry window ----------------------------------------------------------------

class Results : public test::ExamsTest {
protected:
    // Builds a small school on top of the base fixture. The tests below rely on its exact codes,
    // roll numbers and grade limits, so a changed row here shifts expected texts in many of them.
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip raised in the base SetUp returns from that function only. Without this check the
        // script would go on to a connection that a skipped test may not have.
        if (IsSkipped())
            return;
        // The odd rows are deliberate. Admission 103 has no roll number, 104 is in section B, and
        // 105 carries Transfer 1 and must be left out of a class list. Grade Z belongs to another
        // subject group and must never show in a legend or win a band. The two employees share one
        // name, so only their codes tell them apart. Class II has no students. Subject 1 has
        // different schemes in its two exams (60/20/25 and 100/33/50), which makes a change of
        // exam visible.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (2, 'ANNUAL', 2);"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B');"
            "UPDATE Subject SET Subgroup = 1, SubSection = 1 WHERE Subcode IN (1, 2);"
            "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection, Nonteaching) VALUES (3, 'DRAWING', 1, 1, 1);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 1, 60, 20, 25);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 2, 100, 33, 50);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (2, 1, 80, 27, 0);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, Remarks) "
            "VALUES (1, 'A1', 91, 100, 10, 1, 1, 'OUTSTANDING');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, Remarks) "
            "VALUES (2, 'A2', 81, 90, 9, 1, 1, 'EXCELLENT');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
            "VALUES (3, 'B', 41, 80, 7, 1, 1);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, Remarks) "
            "VALUES (4, 'E', 0, 40, 0, 1, 1, 'NEEDS CARE');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
            "VALUES (5, 'Z', 0, 100, 1, 2, 2);"
            "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade) "
            "VALUES (1, 'READS FLUENTLY', 1, 8, 'A2');"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (101, 'AMIT', 'R101', 2, 'RAM', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (102, 'BINA', 'R102', 1, 'SHYAM', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (103, 'CHETAN', 'R103', 'MOHAN', 1, 1, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (104, 'DEV', 'R104', 3, 'HARI', 1, 2, 0);"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (105, 'ESHA', 'R105', 4, 'GOPAL', 1, 1, 1);"
            "INSERT INTO Empmaster (Empno, Empcode, Empname) VALUES (1, 'E1', 'R SHARMA');"
            "INSERT INTO Empmaster (Empno, Empcode, Empname) VALUES (2, 'E2', 'R SHARMA');"));
    }

    QWidget *openResult() { return open(exams::kResultMenuKey); }
    ui::FlexGrid *grid(QWidget *w) { return find<ui::FlexGrid>(w, "MSHFlexGrid1"); }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    // Gives an empty string when nothing has the focus, so a comparison fails with a readable
    // message instead of following a null pointer.
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }

    // Enter on the emptied box opens its list; the text is typed there and chosen.
    void pick(QWidget *w, const char *name, const QString &choice)
    {
        QLineEdit *b = box(w, name);
        // The box is emptied first because Enter on a box that already holds a name may simply go
        // on; a blank one opens the list. A caller therefore also tests what emptying the box
        // does.
        retype(b, QString());
        // The handler has to be in place before Enter is pressed below: the list is modal, so it
        // must be answered from inside that key press. The choice is captured by copy, which
        // leaves the handler independent of the caller's string.
        test::whenModal(QStringLiteral("FrmSelection"), [choice](QWidget *list) {
            QWidget *in = test::focused() ? test::focused() : list;
            // An empty choice means the list is left with Esc, and the box stays blank. Tests use
            // this to take a section away again.
            if (choice.isEmpty()) {
                test::pressKey(in, Qt::Key_Escape); // nothing chosen
                return;
            }
            QTest::keyClicks(in, choice);
            // The focus is asked for again because typing may have moved it within the list.
            test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
        });
        test::pressKey(b, Qt::Key_Return);
        test::settle();
    }
    // A typed name and Enter.
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Session, exam, date, the class from its list, the subject typed.
    void header(QWidget *w, const QString &cls = QStringLiteral("I"), const QString &subject = QStringLiteral("english"))
    {
        // The digits are typed without separators; the box shows them as 01/09/2024 and the sheet
        // is stored under 2024-09-01. The subject comes last, so that when its box is left the
        // whole combination is known and the duplicate check can answer.
        fill(w, {{"MaskEdBox1", QStringLiteral("01092024")}});
        type(w, "Text24", QStringLiteral("2024-25"));
        type(w, "Text23", QStringLiteral("half yearly"));
        pick(w, "Text25", cls);
        type(w, "Text27", subject);
    }
    // Marks typed into the grid's editor, each with Enter, from the first line on.
    void marks(QWidget *w, const QStringList &typed)
    {
        ui::FlexGrid *g = grid(w);
        // Entering the grid on a marks cell opens the editor Text39. Since the grid may already
        // have the focus, it is sent to the remarks box and back, so that the grid is truly
        // entered on the cell just set.
        g->setCurrentCell(1, exams::kColMarks);
        test::focus(box(w, "Text2"));
        test::focus(g);
        for (const QString &m : typed) {
            QLineEdit *ed = box(w, "Text39");
            // A failed ASSERT inside a helper ends the helper alone; the calling test runs on and
            // will report its own mismatches after this one.
            ASSERT_TRUE(ed->isVisible());
            // The selection makes typed text replace the old marks. An empty string sends no key
            // at all, so it leaves the cell's text as it is and merely presses Enter, which grades
            // the line. It cannot be used to clear marks already there.
            ed->selectAll();
            QTest::keyClicks(ed, m);
            test::pressKey(ed, Qt::Key_Return);
            test::settle();
        }
    }
    QStringList lines(QWidget *w) { return gridRows(grid(w)); }
    QStringList stored(int n)
    {
        // Reads the lines in their stored order, with the columns joined by bars as in the
        // expected strings. A null column shows as NULL, which tells it from a stored zero.
        return rows(QStringLiteral("SELECT Admissionno, Obtained, Grade, Gradepoint, Credit, Remarks, Indicatorno "
                                   "FROM Resultdetail WHERE Resultno = %1 ORDER BY Lineno")
                        .arg(n));
    }
    // A sheet written as another desktop would have.
    void storedSheet(db::Connection &c, int n, int exam, int cls, int subject, int section,
                     const std::vector<std::tuple<int, double, const char *>> &ls)
    {
        // Goes straight to the tables, past the window and the save functions, so it writes no
        // audit row and meets none of their checks; the unique key still applies. Full marks 50
        // and pass marks 18 differ from the scheme's 60 and 20, so a test can see whether a figure
        // came from the stored sheet or from the scheme.
        c.exec(QStringLiteral("INSERT INTO Result (Resultno, Resultdate, noofitems, Sessionno, Examno, Classcode, "
                              "Subcode, Sectioncode, Examiner, Totalmarks, Passmarks, Remarks) "
                              "VALUES (?, ?, ?, 1, ?, ?, ?, ?, 2, 50, 18, 'OLD')"),
               {n, Date(2024, 9, 2), qint64(ls.size()), exam, cls, subject, section});
        // Point 7 and credit 3 are fixed and do not follow from the marks. If a line still shows
        // them later, nobody has graded it again. The line's remarks are not given, so they read
        // NULL.
        for (const auto &[adm, obtained, grade] : ls)
            c.exec(QStringLiteral("INSERT INTO Resultdetail (Resultno, Admissionno, Obtained, Grade, Gradepoint, "
                                  "Credit, Indicatorno) VALUES (?, ?, ?, ?, 7, 3, 0)"),
                   {n, adm, obtained, QString::fromLatin1(grade)});
    }
};

TEST_F(Results, AClerkKeysASheetSavesItAndMovesOn)
{
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    // The table is still empty, so the first number offered is 1. After a save the window offers
    // the next one, as the end of this test checks.
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(box(w, "MaskEdBox1")->text(), Date::today().toString());
    EXPECT_EQ(focusName(), "Text24");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_TRUE(lines(w).isEmpty());
    // Up arrow from the session reaches the date and the serial number.
    test::pressKey(box(w, "Text24"), Qt::Key_Up);
    EXPECT_EQ(focusName(), "MaskEdBox1");

    header(w);
    // The class's current students by roll number, no roll last; the one who left is out.
    EXPECT_EQ(lines(w), (QStringList{"BINA|R102|1|SHYAM||102|||||", "AMIT|R101|2|RAM||101|||||",
                                     "DEV|R104|3|HARI||104|||||", "CHETAN|R103||MOHAN||103|||||"}));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "4");
    // The subject's scheme in the exam, and its legend in Gradeno order.
    EXPECT_EQ(box(w, "Text14")->text(), "60");
    EXPECT_EQ(box(w, "Text12")->text(), "20");
    EXPECT_EQ(box(w, "Text35")->text(), "25");
    // Grade Z is absent because its subgroup and subsection are 2 while the subject's are 1. A
    // legend built from the whole Grade table would end with it.
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "A1(91-100) : 10, A2(81-90) : 9, B(41-80) : 7, E(0-40) : 0");
    EXPECT_TRUE(find<QFrame>(w, "Picture2")->isVisible());
    // Section B narrows the class.
    pick(w, "Text26", QStringLiteral("B"));
    // Of the four students listed before, 104 alone has section code 2.
    EXPECT_EQ(lines(w), QStringList{"DEV|R104|3|HARI||104|||||"});
    pick(w, "Text26", QString());
    EXPECT_EQ(lines(w).size(), 4) << "a blank section takes the whole class";
    // Typing an employee's code instead of the name is what makes the second of the two namesakes
    // reachable. The box then shows the shared name, so the hidden code in Text20 is the proof
    // that employee 2 was taken.
    type(w, "Text28", QStringLiteral("E2"));
    EXPECT_EQ(box(w, "Text28")->text(), "R SHARMA");
    EXPECT_EQ(box(w, "Text20")->text(), "2");
    fill(w, {{"Text2", "first term"}});

    // With full marks 60 and WTG 25, 50 is 83 % and so A2 with 9, and 12.5 is shown as 13. 8.7 is
    // 14.5 %, rounded to 15, grade E, with 2.175 shown as 2. The empty entry is graded as zero, so
    // its point stays blank. 60 is 100 %, A1 with 10 and a credit of 15.
    marks(w, {"50", "8.7", "", "60"});
    EXPECT_EQ(lines(w), (QStringList{"BINA|R102|1|SHYAM|50|102|A2|9|13|EXCELLENT|0",
                                     "AMIT|R101|2|RAM|8.7|101|E|0|2|NEEDS CARE|0",
                                     "DEV|R104|3|HARI||104|E||0|NEEDS CARE|0",
                                     "CHETAN|R103||MOHAN|60|103|A1|10|15|OUTSTANDING|0"}));
    EXPECT_EQ(box(w, "Text39")->text(), "60") << "Enter on the last line keeps the editor there";

    EXPECT_EQ(save(w), QStringList{kAccept});
    // The blank section is stored as code 0 and not as null, and the remarks typed in small
    // letters arrive in capitals. Code 0 matters for the unique combination, because SQL unique
    // keys by default do not treat nulls as equal.
    EXPECT_EQ(rows(QStringLiteral("SELECT Resultno, Resultdate, noofitems, Sessionno, Examno, Classcode, Subcode, "
                                  "Sectioncode, Examiner, Totalmarks, Passmarks, Remarks FROM Result")),
              QStringList{"1|2024-09-01|4|1|1|1|1|0|2|60|20|FIRST TERM"});
    // The line left without marks is saved too, its blank marks and blank point both as 0. The
    // sheet therefore holds a line for each student listed, in the order of the grid.
    EXPECT_EQ(stored(1), (QStringList{"102|50|A2|9|13|EXCELLENT|0", "101|8.7|E|0|2|NEEDS CARE|0",
                                      "104|0|E|0|0|NEEDS CARE|0", "103|60|A1|10|15|OUTSTANDING|0"}));
    EXPECT_EQ(auditRows(), QStringList{"Exam Result|1|Created"});
    // On to the next number, an empty sheet; the date stays.
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    // The lines go together with the class. Were they to stay, the next Accept could store one
    // class's marks under another number.
    EXPECT_TRUE(lines(w).isEmpty());
    EXPECT_EQ(box(w, "Text23")->text(), "");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "0");
    EXPECT_EQ(box(w, "MaskEdBox1")->text(), "01/09/2024");
    EXPECT_EQ(focusName(), "Text23");
}

// The marks typed into the lines stay until the clerk names another class or section: a
// list closed with Esc, the same class chosen again, or an unchanged box walked by Enter
// never draws the lines again.
TEST_F(Results, ALookupLeftAsItWasKeepsTheMarksTyped)
{
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    header(w);
    marks(w, {"50", "8.7", "", "60"});
    // This snapshot, marks and grades included, is what the grid must still equal after each of
    // the steps that follow.
    const QStringList typed = lines(w);
    ASSERT_EQ(typed.size(), 4);
    // Makes sure the snapshot really holds marks. Comparing two grids without marks would pass
    // even if the lines had been drawn again.
    ASSERT_TRUE(typed.first().startsWith(QStringLiteral("BINA|R102|1|SHYAM|50|")));

    const auto escInList = [] {
        test::whenModal(QStringLiteral("FrmSelection"), [](QWidget *list) {
            test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Escape);
        });
    };
    // The blank section's list closed with Esc, then Enter goes on: the whole class as drawn.
    test::focus(box(w, "Text26"));
    // Called anew before each list that is to be closed with Esc, and always before the key or
    // click that opens it.
    escInList();
    test::pressKey(box(w, "Text26"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lines(w), typed) << "Esc in the section's list";
    EXPECT_EQ(focusName(), "Text26");
    // The same key now has another effect: the first Enter on the blank box offered the list, the
    // second accepts the blank section and goes on. Without that a clerk could never leave the
    // section out by Enter.
    test::pressKey(box(w, "Text26"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(focusName(), "Text27") << "Enter after Esc goes on";
    EXPECT_EQ(lines(w), typed);
    // The class's list opened by a double-click and closed with Esc.
    escInList();
    test::doubleClick(box(w, "Text25"));
    test::settle();
    EXPECT_EQ(box(w, "Text25")->text(), "I");
    EXPECT_EQ(lines(w), typed) << "Esc in the class's list";
    // The class already drawn, chosen again from its list.
    pick(w, "Text25", QStringLiteral("I"));
    EXPECT_EQ(box(w, "Text25")->text(), "I");
    EXPECT_EQ(lines(w), typed) << "the same class chosen again";
    // Enter on the unchanged class box goes on.
    test::focus(box(w, "Text25"));
    test::pressKey(box(w, "Text25"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lines(w), typed) << "Enter on the unchanged class";

    EXPECT_EQ(save(w), QStringList{kAccept});
    // What is stored matches the marks keyed before all the detours, so the lines were kept in
    // full and not merely in what the grid displays.
    EXPECT_EQ(stored(1), (QStringList{"102|50|A2|9|13|EXCELLENT|0", "101|8.7|E|0|2|NEEDS CARE|0",
                                      "104|0|E|0|0|NEEDS CARE|0", "103|60|A1|10|15|OUTSTANDING|0"}));

    // Another section is another set of lines: drawn again, as named.
    show(w, QStringLiteral("1"));
    ASSERT_EQ(lines(w).size(), 4);
    // The counterpart to the checks above: section B is a real change, so the stored marks give
    // way to one fresh line with its marks and grade columns blank.
    pick(w, "Text26", QStringLiteral("B"));
    EXPECT_EQ(lines(w), QStringList{"DEV|R104|3|HARI||104|||||"});
}

// The marks of the sheet are read whole: a row's marks or a header figure that holds no
// marks is named, the focus goes to it, and nothing is saved.
TEST_F(Results, MarksAreReadWholeOrRefusedByName)
{
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    header(w);
    ASSERT_EQ(lines(w).size(), 4);
    ui::FlexGrid *g = grid(w);
    // AMIT's marks, as pasted: into the cell, and into the cell's editor once a refusal opened it there.
    auto setMarks = [&](const QString &text) {
        // Row 0 is the heading, so row 2 is the second student listed, admission 101.
        g->setTextMatrix(2, exams::kColMarks, text);
        // An open editor is written back into its cell when the sheet is accepted, so text set in
        // the cell alone would be overwritten by the old contents of the editor.
        if (box(w, "Text39")->isVisible())
            box(w, "Text39")->setText(text);
    };
    // One text at a time is put into an otherwise valid sheet. The message has to name the student
    // and quote the text as entered, so that a clerk can find the line among many.
    for (const char *text : test::kLooseTexts) {
        if (QLatin1String(text) == QLatin1String("-2"))
            continue; // marks obtained may stand below zero: saved below
        SCOPED_TRACE(text);
        setMarks(QString::fromLatin1(text));
        EXPECT_EQ(save(w, false), QStringList{test::looseTextMessage(test::Figure::Marks, QStringLiteral("Marks of AMIT"),
                                                                     QString::fromLatin1(text))});
        // The refusal also moves the grid to the offending cell, wherever it stood before.
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), exams::kColMarks);
    }
    // A blank cell is a permitted value, counted as zero. With the bad text gone from this line,
    // the refusals below can come from the header figures alone.
    setMarks(QString());
    for (const auto &[name, caption] : {std::pair{"Text14", "Full"}, std::pair{"Text12", "Pass"}, std::pair{"Text35", "WTG%"}}) {
        const QString kept = box(w, name)->text();
        // -2 is refused here although the same text is valid as marks obtained, and 37.125 fails
        // for its third decimal. The texts are set directly because the boxes limit what can be
        // typed.
        for (const char *text : {"12-5", "-2", "37.125"}) {
            SCOPED_TRACE(std::string(name) + " " + text);
            box(w, name)->setText(QString::fromLatin1(text));
            EXPECT_EQ(save(w, false), QStringList{QStringLiteral("%1: \"%2\" is not a valid number.")
                                                      .arg(QString::fromLatin1(caption), QString::fromLatin1(text))});
            EXPECT_EQ(focusName(), name);
        }
        // Puts the good figure back, so that the next box in the loop is the sole one in error and
        // its caption is the one named.
        box(w, name)->setText(kept);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Result")), QStringList{"0"});
    setMarks(QStringLiteral("37.5"));
    // The admission number is read from the grid rather than written out, so the check further
    // down follows whichever student stands in the third row.
    const QString below = g->TextMatrix(3, exams::kColAdmission);
    g->setTextMatrix(3, exams::kColMarks, QStringLiteral("-2"));
    EXPECT_EQ(save(w), QStringList{kAccept});
    EXPECT_EQ(rows(QStringLiteral("SELECT Obtained FROM Resultdetail WHERE Admissionno = 101")), QStringList{"37.5"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Obtained FROM Resultdetail WHERE Admissionno = ") + below), QStringList{"-2"});
}

TEST_F(Results, TypedDigitsShowASheetThatIsCorrectedAndDeleted)
{
    // Student 999 has no admission record, and the lines are not in roll order. Both have to
    // survive being shown. Sheet 1 below exists so that the first digit of "12" already finds a
    // sheet of its own.
    storedSheet(cnn(), 12, 1, 1, 1, 0, {{101, 30, "B"}, {999, 12, ""}, {102, 45.5, "B"}});
    storedSheet(cnn(), 1, 2, 1, 1, 0, {{101, 70, "B"}});
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QString());
    // The window looks the number up at each keystroke. After "1" it shows the ANNUAL sheet, and
    // the second digit must replace all of that with sheet 12, leaving nothing behind from the
    // sheet shown on the way.
    QTest::keyClicks(box(w, "Text1"), QStringLiteral("1"));
    EXPECT_EQ(box(w, "Text23")->text(), "ANNUAL") << "sheet 1 after the first digit";
    QTest::keyClicks(box(w, "Text1"), QStringLiteral("2"));
    test::settle();
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(box(w, "Text23")->text(), "HALF YEARLY");
    EXPECT_EQ(box(w, "Text25")->text(), "I");
    EXPECT_EQ(box(w, "Text26")->text(), "");
    EXPECT_EQ(box(w, "Text11")->text(), "0");
    EXPECT_EQ(box(w, "Text28")->text(), "R SHARMA");
    EXPECT_EQ(box(w, "Text20")->text(), "2");
    EXPECT_EQ(box(w, "Text14")->text(), "50") << "the stored full marks win over the scheme's";
    EXPECT_EQ(box(w, "Text12")->text(), "18");
    // The sheet written by storedSheet carries no WTG%, so this figure comes from the subject's
    // scheme in the exam, while full and pass marks come from the sheet.
    EXPECT_EQ(box(w, "Text35")->text(), "25");
    EXPECT_EQ(box(w, "Text2")->text(), "OLD");
    EXPECT_EQ(box(w, "MaskEdBox1")->text(), "02/09/2024");
    // Lines as written, stored values as they are; a student who is gone keeps his line.
    EXPECT_EQ(lines(w), (QStringList{"AMIT|R101|2|RAM|30|101|B|7|3||0", "||||12|999||7|3||0",
                                     "BINA|R102|1|SHYAM|45.5|102|B|7|3||0"}));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "3");

    // Corrected: the examiner keeps the second of two same-named employees, the
    // remarks box emptied keeps the stored remarks, one mark changed.
    retype(box(w, "Text2"), QString());
    // Enter on the unchanged name must keep the stored code 2. Looking the name up again would
    // find two employees and could settle on the first.
    test::focus(box(w, "Text28"));
    test::pressKey(box(w, "Text28"), Qt::Key_Return);
    // 28 of the stored 50 is 56 %, so B with 7, and 28 at 25 % makes a credit of 7. The two lines
    // not touched keep their stored credit of 3, which shows that accepting a sheet does not grade
    // it all again.
    marks(w, {"28"});
    EXPECT_EQ(save(w), QStringList{kModify});
    EXPECT_EQ(stored(12), (QStringList{"101|28|B|7|7|NULL|0", "999|12|NULL|7|3|NULL|0", "102|45.5|B|7|3|NULL|0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Examiner, Remarks, Totalmarks FROM Result WHERE Resultno = 12")),
              QStringList{"2|OLD|50"});
    // One audit row in all: storedSheet wrote none, so this one is the correction's.
    EXPECT_EQ(auditRows(), QStringList{"Exam Result|12|Modified"});
    // A correction stays on its own number with the focus in the number box, where a new sheet
    // moves on to the next number.
    EXPECT_EQ(box(w, "Text1")->text(), "12");
    EXPECT_EQ(focusName(), "Text1");

    // Deleted: No keeps it; Yes puts a copy into the bin and leaves the number empty.
    msgs->clear();
    msgs->no();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = 12")), 1);
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = 12")), 0);
    EXPECT_TRUE(stored(12).isEmpty());
    // The bin entry is keyed by table and number. Its serial is used further down to bring the
    // sheet back with its lines.
    EXPECT_EQ(recycled(), QStringList{"Result|12|EXAM RESULT"});
    EXPECT_EQ(auditRows().last(), "Exam Result|12|Deleted");
    EXPECT_EQ(box(w, "Text1")->text(), "12");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_TRUE(lines(w).isEmpty());
    // A number never saved deletes nothing and writes nothing.
    show(w, QStringLiteral("40"));
    // An answer of Yes is ready in case a question is asked, so the unchanged counts below cannot
    // be due to a refused question. The two audit rows are the earlier correction and deletion.
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(recycled().size(), 1);
    EXPECT_EQ(auditRows().size(), 2);

    // Restored from the bin; refused once the combination is entered again.
    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    // Sheet 13 takes the combination that the deleted sheet 12 had. Putting 12 back would make two
    // sheets for one combination, so the restore has to wait until 13 is gone.
    storedSheet(cnn(), 13, 1, 1, 1, 0, {});
    EXPECT_NE(tools::restoreRecycleEntry(cnn(), sno).status, tools::RestoreOutcome::Restored);
    cnn().exec(QStringLiteral("DELETE FROM Result WHERE Resultno = 13"));
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), sno).status, tools::RestoreOutcome::Restored);
    // All three lines return with the sheet, the one of the missing student 999 among them.
    EXPECT_EQ(stored(12).size(), 3);
}

TEST_F(Results, TheRefusalsOfASaveInOrder)
{
    storedSheet(cnn(), 7, 1, 1, 1, 0, {{101, 30, "B"}});
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    // The rows build on each other: each supplies what the one before was refused for, and the
    // next gap is then reported. Their order is therefore the order of the checks, which are
    // number, date, exam, session, class, subject. A row moved or left out changes the message of
    // those after it.
    const struct {
        const char *what;
        std::vector<std::pair<const char *, QString>> boxes; // typed over what the case before left
        const char *message;
        const char *focus;
    } cases[] = {
        {"1 no serial number", {{"Text1", ""}}, "Please Enter Serial No. ???", "Text1"},
        {"2 zero, written 0.00", {{"Text1", "0.00"}}, "Serial No. Cannot Be Zero !!!", "Text1"},
        {"not a whole number", {{"Text1", "8.5"}}, "Please Enter A Valid Serial No. !!!", "Text1"},
        {"3 no date", {{"Text1", "8"}, {"MaskEdBox1", ""}}, "Please Enter Serial Date !!!", "MaskEdBox1"},
        {"4 no exam", {{"MaskEdBox1", "01092024"}}, "Please Enter Exam Name ???", "Text23"},
        {"5 no session", {{"Text23", "half yearly"}}, "Please Enter Session ???", "Text24"},
        {"6 no class", {{"Text24", "2024-25"}}, "Please Enter Class Name ???", "Text25"},
        {"7 no subject", {{"Text25", "i"}}, "Please Enter Subject Name ???", "Text27"},
    };
    for (const auto &c : cases) {
        fill(w, c.boxes);
        EXPECT_EQ(save(w, false), QStringList{QString::fromLatin1(c.message)}) << c.what;
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus)) << c.what;
    }
    // 8: sheet 7 holds the combination; leaving the subject box says so.
    msgs->clear();
    // Session 1, exam 1, class 1 and a blank section are already entered, so subject 1 completes
    // the combination of sheet 7. The window answers on leaving the box, long before Accept, and
    // keeps the focus there.
    retype(box(w, "Text27"), QStringLiteral("english"));
    test::pressKey(box(w, "Text27"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kDuplicate});
    EXPECT_EQ(focusName(), "Text27");
    retype(box(w, "Text27"), QString());
    box(w, "Text10")->setText(QStringLiteral("1")); // the code an emptied name leaves behind
    // A leftover code does not count as a subject. The name is what the check looks at, otherwise
    // the sheet would be saved under a subject the clerk no longer sees.
    EXPECT_EQ(save(w, false), QStringList{"Please Enter Subject Name ???"});
    // Another section is another sheet; No writes nothing.
    type(w, "Text26", QStringLiteral("a"));
    type(w, "Text27", QStringLiteral("english"));
    msgs->no();
    EXPECT_EQ(save(w, false), QStringList{kAccept});
    // The one sheet counted is number 7 from the start of the test. It was written directly to the
    // tables, which is why the audit must still be empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result")), 1);
    EXPECT_TRUE(auditRows().isEmpty());
    // The same choice on sheet 7's own number is its own.
    exams::ResultSheetEntry e;
    // The blanks around the number must be ignored. If " 7 " were not recognised as 7, the sheet
    // would be reported as a duplicate of itself, and no stored sheet could be corrected.
    e.number = QStringLiteral(" 7 ");
    // The names match nothing stored; the codes alone decide whether two sheets share a
    // combination.
    e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
    e.examNo = e.sessionNo = e.classCode = e.subcode = 1;
    EXPECT_FALSE(exams::FindDuplicateResultSheet(cnn(), e));
    e.number = QStringLiteral("8");
    EXPECT_TRUE(exams::FindDuplicateResultSheet(cnn(), e));
    // Sheet 7 has section 0. Section 1 with the other four codes alike is a different combination,
    // so number 8 is free to use it.
    e.sectionName = QStringLiteral("A");
    e.sectionCode = 1;
    EXPECT_FALSE(exams::FindDuplicateResultSheet(cnn(), e));
}

TEST_F(Results, DuplicateOnPickExamChangeAndThePickedGrade)
{
    storedSheet(cnn(), 5, 1, 1, 2, 0, {});
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    header(w);
    // Picking MATHS finds sheet 5.
    msgs->clear();
    // Picking from the list has to run the same check as typing a name and leaving the box; the
    // message appears at once and the focus stays on the subject.
    pick(w, "Text27", QStringLiteral("MATHS"));
    EXPECT_EQ(msgs->texts(), QStringList{kDuplicate});
    EXPECT_EQ(focusName(), "Text27");
    type(w, "Text27", QStringLiteral("english"));
    // 54 of 60 is 90 %, the top of A2, and 54 at 25 % is 13.5, shown 14. The 30 is half of 60,
    // which is a B until the exam changes below.
    marks(w, {"54", "30"});
    EXPECT_EQ(lines(w).at(0), "BINA|R102|1|SHYAM|54|102|A2|9|14|EXCELLENT|0");
    // Another exam brings its scheme and grades the lines with marks again.
    type(w, "Text23", QStringLiteral("annual"));
    EXPECT_EQ(box(w, "Text14")->text(), "100");
    EXPECT_EQ(box(w, "Text35")->text(), "50");
    // The annual scheme is 100 at 50 %, so 54 is now 54 %, B with 7, and the weighted marks are
    // 27. EXCELLENT remains because band B has no remark, and a band without one leaves the line's
    // remark as it was.
    EXPECT_EQ(lines(w).at(0), "BINA|R102|1|SHYAM|54|102|B|7|27|EXCELLENT|0");
    EXPECT_EQ(lines(w).at(2), "DEV|R104|3|HARI||104|||||") << "a line without marks stays as it is";
    // A corrected WTG% as well.
    retype(box(w, "Text35"), QStringLiteral("10"));
    // 30 of the new 100 is 30 %, hence E with its remark, and 30 at 10 % gives 3.
    EXPECT_EQ(lines(w).at(1), "AMIT|R101|2|RAM|30|101|E|0|3|NEEDS CARE|0");
    // Full marks take two decimals at most.
    retype(box(w, "Text14"), QStringLiteral("100.255"));
    // The last 5 is rejected as it is typed; the text is cut at two decimals and not rounded to
    // 100.26.
    EXPECT_EQ(box(w, "Text14")->text(), "100.25");

    // A grade typed in its cell writes the grade only; one picked from the list stays
    // in the editor until Enter.
    ui::FlexGrid *g = grid(w);
    // The same editor, Text39, serves the grade column. The focus leaves the grid and comes back
    // for the reason given in the marks helper.
    g->setCurrentCell(1, exams::kColGrade);
    test::focus(box(w, "Text2"));
    test::focus(g);
    QLineEdit *ed = box(w, "Text39");
    ASSERT_TRUE(ed->isVisible());
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("a1"));
    test::pressKey(ed, Qt::Key_Return);
    test::settle();
    // The small letters become A1, but the point 7 and the remark still belong to the earlier
    // grading. The credit 5 is 54 at 10 %, 5.4 rounded. A grade set by hand is thus not
    // overwritten by its own band's values.
    EXPECT_EQ(lines(w).at(0), "BINA|R102|1|SHYAM|54|102|A1|7|5|EXCELLENT|0");
    EXPECT_EQ(g->Row(), 2);
    ed->selectAll();
    // No grade is called q, so Enter opens the list of grades instead of storing the text. The
    // handler that answers the list is set before that Enter.
    QTest::keyClicks(ed, QStringLiteral("q"));
    test::whenModal(QStringLiteral("FrmSelection"), [](QWidget *list) {
        QTest::keyClicks(test::focused() ? test::focused() : list, QStringLiteral("A2"));
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
    });
    test::pressKey(ed, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lines(w).at(1), "AMIT|R101|2|RAM|30|101|A2|0|3|NEEDS CARE|0");
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(g->Row(), 2) << "the picked grade waits for a second Enter";

    // Marks left in an open editor are graded when Accept is clicked.
    g->setCurrentCell(3, exams::kColMarks);
    test::focus(box(w, "Text2"));
    test::focus(g);
    ed->selectAll();
    // No Enter follows, so these marks exist in the editor alone. Accept has to take them over and
    // grade them before it stores the sheet, or the line would be saved as zero.
    QTest::keyClicks(ed, QStringLiteral("95"));
    EXPECT_EQ(save(w), QStringList{kAccept});
    ASSERT_EQ(stored(6).size(), 4);
    // 95 of 100 is A1 with 10, and 95 at 10 % is 9.5, shown 10. The sheet is number 6 because 5
    // was already stored.
    EXPECT_EQ(stored(6).at(2), "104|95|A1|10|10|OUTSTANDING|0");
}

// A pupil beside the marks that name her, on an exam result and a regular test result: a
// sheet saved with her line keeps her, her deletion refused in words that name it; once she
// is deleted (since the grid listed her), a sheet with her line is refused in words that
// name her and nothing of it is written.
TEST_F(Results, APupilIsKeptByHerMarksAndADeletedOneIsGivenNone)
{
    // Deletes through the students module rather than by SQL, since its check for records in use
    // is half of what this test is about.
    const auto deletePupil = [&](qint64 pupil) {
        students::AdmissionScreen screen;
        screen.admissionNo = QString::number(pupil);
        return students::DeleteAdmissionRecord(cnn(), screen);
    };
    // Each kind of sheet gets pupils of its own, because the first round really deletes 104 and
    // leaves 102 tied to a sheet. The kind supplies the table and key names used in the queries at
    // the end.
    const struct {
        const exams::SheetKind &kind;
        qint64 kept, deleted; // her line saved and kept; deleted before the save
        const char *deletedName, *inUse;
    } cases[] = {
        {exams::examSheetKind(), 102, 104, "DEV", "Student Admission In Use By Exam Result Record, Delete Not Allowed ???"},
        {exams::testSheetKind(), 103, 105, "ESHA",
         "Student Admission In Use By Regular Test Result Record, Delete Not Allowed ???"},
    };
    // The regular test the test sheets name, as its screen stores one.
    cnn().exec(QStringLiteral("INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (1, 'X', 1)"));
    // Counts on across both kinds and serves as sheet number and subject code alike, running from
    // 1 to 4. No two sheets can then share a combination, so a refusal cannot be a duplicate in
    // disguise.
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.header.toStdString());
        const auto sheet = [&](qint64 pupil, const QString &name) {
            exams::ResultSheetEntry e;
            e.number = QString::number(++number);
            e.sheetDate = QStringLiteral("01/09/2024");
            e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
            e.examNo = e.sessionNo = e.classCode = 1;
            e.subcode = number;
            // A subject of its own, stored as the subject screen stores one.
            if (count(QStringLiteral("SELECT COUNT(*) FROM Subject WHERE Subcode = %1").arg(number)) == 0)
                cnn().exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)"),
                           {number, QStringLiteral("SUBJECT %1").arg(number)});
            exams::ResultLine l;
            l.admissionNo = pupil;
            l.obtained = Marks::whole(30);
            // The name travels with the line, as the grid would have it. The refusal needs it from
            // there, since the deleted pupil's record can no longer supply it.
            l.studentName = name;
            e.lines = {l};
            return exams::saveSheet(cnn(), c.kind, e, true);
        };
        const exams::ExamSaveOutcome saved = sheet(c.kept, QString());
        ASSERT_EQ(saved.status, exams::ExamSaveOutcome::Saved) << saved.refusal.message.toStdString();
        const students::AdmissionOutcome kept = deletePupil(c.kept);
        EXPECT_EQ(kept.status, students::AdmissionOutcome::Refused);
        EXPECT_EQ(kept.refusal.message, QString::fromLatin1(c.inUse));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = %1").arg(c.kept)), 1);

        // This pupil has no marks yet, so the deletion goes through. If it were refused, the next
        // save would succeed and prove nothing, hence the ASSERT.
        ASSERT_EQ(deletePupil(c.deleted).status, students::AdmissionOutcome::Done);
        const exams::ExamSaveOutcome refused = sheet(c.deleted, QString::fromLatin1(c.deletedName));
        EXPECT_EQ(refused.status, exams::ExamSaveOutcome::Refused);
        EXPECT_EQ(refused.refusal.message,
                  QStringLiteral("Student %1 was deleted on another desktop meanwhile ???").arg(c.deletedName));
        // The counter now holds the refused sheet's number. Header and lines are both checked, as
        // a header stored without its line would be just as wrong.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(c.kind.header, c.kind.key).arg(number)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Admissionno = %2").arg(c.kind.detail).arg(c.deleted)), 0);
    }
}

TEST_F(Results, AFailureAtTheFortiethOfSixtyLinesStoresNothing)
{
    exams::ResultSheetEntry e;
    e.number = QStringLiteral("3");
    e.sheetDate = QStringLiteral("01/09/2024");
    e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
    e.examNo = e.sessionNo = e.classCode = e.subcode = 1;
    // Admission numbers run from 1001 to 1060, so the trigger's 1040 is the fortieth line. The
    // pupils must exist, otherwise the save would be refused for a missing student before it
    // reached the trigger.
    for (int i = 1; i <= 60; ++i) {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname) VALUES (?, ?)"),
                   {1000 + i, QStringLiteral("PUPIL %1").arg(i)});
        e.lines.push_back({1000 + i, Marks::whole(i), QStringLiteral("B"), Marks::whole(7), Marks::whole(2), {}, 0, {}});
    }
    // PostgreSQL needs a trigger function and folds unquoted names to lower case; the other branch
    // can raise from the trigger body itself. Both abort the insert of the same line with the same
    // text, so the checks below hold for either database.
    if (cnn().backend() == db::Backend::PostgreSQL)
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN "
            "IF NEW.admissionno = 1040 THEN RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
            "CREATE TRIGGER refuse BEFORE INSERT ON resultdetail FOR EACH ROW EXECUTE FUNCTION refuse_line()"));
    else
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Resultdetail WHEN NEW.Admissionno = 1040 "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const auto out = exams::SaveResultSheet(cnn(), e, true);
    // Failed stands for an error of the database, with its text in error; Refused stands for a
    // rule of the program, with its words in refusal. The two must not be mixed up, as the caller
    // shows different texts.
    EXPECT_EQ(out.status, exams::ExamSaveOutcome::Failed);
    EXPECT_TRUE(out.error.contains(QLatin1String("disk full"))) << out.error.toStdString();
    // The lines written before the fortieth must be rolled back together with the header and the
    // audit row, so all of them belong to one transaction.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Resultdetail")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result")), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_F(Results, TwoDesktopsNeverStoreTwoSheetsOfOneCombination)
{
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    header(w);
    // The other desktop saves the same combination meanwhile.
    db::Connection other = openSecond();
    storedSheet(other, 30, 1, 1, 1, 0, {});
    // The window had found no duplicate while the header was keyed. The message comes alone,
    // without the Accept question, so the check is made again before the clerk is asked.
    EXPECT_EQ(save(w, false), QStringList{kDuplicate});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result")), 1);
    // The store refuses whatever the window read before: the check runs inside the
    // save and the unique key stands behind it.
    exams::ResultSheetEntry e;
    e.number = QStringLiteral("31");
    e.sheetDate = QStringLiteral("01/09/2024");
    e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
    e.examNo = e.sessionNo = e.classCode = e.subcode = 1;
    auto out = exams::SaveResultSheet(cnn(), e, true);
    EXPECT_EQ(out.status, exams::ExamSaveOutcome::Refused);
    EXPECT_EQ(out.refusal.message, kDuplicate);
    // Goes past the save functions on purpose. Sheet 30 still holds the combination, and the
    // database itself has to reject a second one, even with a number of its own.
    EXPECT_THROW(other.exec(QStringLiteral("INSERT INTO Result (Resultno, Sessionno, Examno, Classcode, Subcode, "
                                           "Sectioncode) VALUES (32, 1, 1, 1, 1, 0)")),
                 db::UniqueViolation);
    // A number the other desktop saved while this one entered it.
    other.exec(QStringLiteral("DELETE FROM Result"));
    // This sheet differs from the window's in exam, class and subject and shares just the number
    // 1, so the refusal must be about the number and not about a duplicate.
    storedSheet(other, 1, 2, 2, 2, 0, {});
    EXPECT_EQ(save(w, false), QStringList{"Serial No. 1 Already Saved ???"});
    // A shown sheet whose lines another desktop changed is not overwritten.
    storedSheet(cnn(), 9, 1, 2, 1, 0, {{101, 30, "B"}});
    show(w, QStringLiteral("9"));
    test::focus(box(w, "Text2"));
    // The sheet's header stays the same and one mark goes from 30 to 31. Noticing this takes a
    // comparison of the lines as shown with the lines as stored.
    other.exec(QStringLiteral("UPDATE Resultdetail SET Obtained = 31 WHERE Resultno = 9"));
    EXPECT_EQ(save(w, false), QStringList{"Result Sheet Changed On Another Desktop ???"});
    EXPECT_EQ(stored(9), QStringList{"101|31|B|7|3|NULL|0"});
}

// Two desktops on one stored sheet, the first holding its transaction open until the
// second has begun and waits for it: a deletion takes the lines a correction wrote, and a
// correction of a sheet deleted meanwhile is refused, never written again; no marks line
// ever stands without its sheet.
TEST_F(Results, TwoDesktopsOnOneSheetLeaveNoMarksWithoutTheirSheet)
{
    enum Step { Modify, Delete };
    // One order of events: who acts first, who has to wait, and the words the second one is
    // refused with.
    struct Case {
        Step first, second;
        const char *secondRefusal; // "%1" the sheet's number; empty: it goes through
    };
    const Case cases[] = {
        {Modify, Delete, ""},
        {Delete, Modify, "Serial No. %1 was deleted on another desktop meanwhile ???"},
    };
    db::Connection other = openSecond();
    qint64 number = 40;
    for (const Case &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        exams::ResultSheetEntry e;
        e.number = QString::number(number);
        e.sheetDate = QStringLiteral("01/09/2024");
        e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
        e.examNo = e.sessionNo = e.classCode = 1;
        // Number 41 or 42 is sheet number and subject code in one, so the two rounds never meet
        // each other's combination.
        e.subcode = number; // a combination of its own, of a subject of its own
        cnn().exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)"),
                   {number, QStringLiteral("SUBJECT %1").arg(number)});
        e.lines = {{101, Marks::whole(30), QStringLiteral("B"), Marks::whole(7), Marks::whole(2), {}, 0, {}}};
        ASSERT_EQ(exams::SaveResultSheet(cnn(), e, true).status, exams::ExamSaveOutcome::Saved);
        // Added after the first save, so the correction writes a line the stored sheet did not
        // have. When the deletion comes second it must take this new line as well, not just those
        // it could have seen at the start.
        e.lines.push_back({102, Marks::whole(40), QStringLiteral("B"), Marks::whole(7), Marks::whole(2), {}, 0, {}});
        const auto step = [&](Step s) {
            // The step number is captured by copy because this inner function is returned and runs
            // after the outer one has ended. The sheet is captured by reference and lives until
            // the end of the round.
            return [&, s](db::Connection &on) {
                if (s == Modify) {
                    // The last argument tells a new sheet (true) from a correction (false). As a
                    // correction, a number that is gone must be refused and not created.
                    const auto out = exams::SaveResultSheet(on, e, false);
                    return test::ChangeOutcome{out.status == exams::ExamSaveOutcome::Saved, out.refusal.message + out.error};
                }
                const masters::DeleteOutcome out = exams::DeleteResultSheet(on, e.number);
                return test::ChangeOutcome{out.status == masters::DeleteOutcome::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        // The sheet is gone in both orders: either the deletion ran last, or the late correction
        // was turned away.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = ?"), {number}), 0);
        // Looks at the whole table and not just this number, so a line left behind by the earlier
        // round would show as well.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Resultdetail d WHERE NOT EXISTS "
                                       "(SELECT 1 FROM Result r WHERE r.Resultno = d.Resultno)")),
                  0);
    }
}

TEST_F(Results, TheF2ListAndPrintPreview)
{
    storedSheet(cnn(), 2, 1, 1, 1, 0, {{101, 30, "B"}});
    storedSheet(cnn(), 1, 2, 2, 2, 1, {});
    // The dates run against the numbers: sheet 1 is of May and sheet 2 of April. The list is
    // expected with 2 first, so it goes by date.
    cnn().exec(QStringLiteral("UPDATE Result SET Resultdate = ? WHERE Resultno = 1"), {Date(2024, 5, 15)});
    cnn().exec(QStringLiteral("UPDATE Result SET Resultdate = ? WHERE Resultno = 2"), {Date(2024, 4, 20)});
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    msgs->clear();
    find<QPushButton>(w, "Command10")->click();
    test::settle();
    // The window opened on a number not yet stored, and printing reads the stored sheet, so there
    // is nothing to print until it has been saved.
    EXPECT_EQ(msgs->texts(), QStringList{"Please Save The Sheet First ???"});
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(focusName(), "MSHFlexGrid3");
    EXPECT_EQ(gridRows(list), (QStringList{"2|20/04/2024|2024-25|HALF YEARLY|I||ENGLISH|50|18|R SHARMA|OLD",
                                           "1|15/05/2024|2024-25|ANNUAL|II|A|MATHS|50|18|R SHARMA|OLD"}));
    EXPECT_EQ(list->TextMatrix(0, 4), "Class");
    // Row 0 is the heading and row 2 the later sheet. Enter on any of its cells, here the first,
    // loads that number and closes the list.
    list->setCurrentCell(2, 0);
    test::pressKey(list, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(box(w, "Text27")->text(), "MATHS");
    EXPECT_FALSE(find<QWidget>(w, "Frame10")->isVisible());
}

TEST_F(Results, PicturesAndThePrintedSheet)
{
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmResult")).isEmpty());
    // The window with its frame has to fit a screen of 1366 by 768.
    EXPECT_LE(w->frameGeometry().width(), 1366);
    EXPECT_LE(w->frameGeometry().height(), 768);
    header(w);
    marks(w, {"50", "8.7", "", "60"});
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmResult_class")).isEmpty());
    EXPECT_EQ(save(w), QStringList{kAccept});
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmResult_list")).isEmpty());

    // The form's record and its layout file must both be in place before the report runs. The
    // application path is pointed at the test's own folder first, so the report uses the layouts
    // installed there.
    output::addMissingPrintableForms(cnn());
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    const qint64 formno =
        cnn().scalar(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formname = 'EXAM RESULT SHEET'")).toLongLong();
    EXPECT_GE(formno, 901);
    // The finished page goes to the build folder if the variable names one, otherwise to the
    // system's temporary folder.
    const QString pdf = qEnvironmentVariable("RARIDI_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screens");
    QDir().mkpath(pdf);
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const auto r = output::RunFormReportWithStyle(QStringLiteral("RESULT"), formno, exams::resultQueryList(), {},
                                                  cnn(), choice, pdf + QStringLiteral("/exams_RESULT.pdf"),
                                                  exams::resultQueryParams(1));
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // The text is taken out of the PDF by the external program pdftotext, which must be on the
    // search path; the final dash sends its output to the standard output. If it cannot start or
    // takes over twenty seconds, the wait below fails and the test stops there.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf + QStringLiteral("/exams_RESULT.pdf"),
                                          QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"Exam Result Sheet", "HALF YEARLY", "ENGLISH", "01/09/2024", "NEEDS CARE"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    // The lines by roll number, the one without a roll last.
    EXPECT_LT(text.indexOf(QLatin1String("BINA")), text.indexOf(QLatin1String("AMIT")));
    EXPECT_LT(text.indexOf(QLatin1String("DEV")), text.indexOf(QLatin1String("CHETAN")));
}

TEST_F(Results, AnIndicatorFillsOnlyWhatTheLineLacksAndALineNamesItsStudent)
{
    using Student = std::array<QString, 4>;
    EXPECT_EQ(exams::ShowResultLineStudent(cnn(), 102), (Student{"BINA", "R102", "1", "SHYAM"}));
    // An unknown student gives four empty strings and no error, which is what lets a stored line
    // of a deleted student still be shown.
    EXPECT_EQ(exams::ShowResultLineStudent(cnn(), 999), Student{});
    // Indicator 1 carries point 8 and grade A2. Marks of "0" count as missing, so the first line
    // becomes 8, A2, 8. The second row keeps its own values and still returns true: the result
    // says whether the indicator exists, not whether the line was changed.
    const struct {
        const char *what;
        double indicator;
        exams::WorkingLine before, after;
        bool found;
    } cases[] = {
        {"empty line: marks, grade and point from it", 1, {"0", "", ""}, {"8", "A2", "8"}, true},
        {"filled line stays", 1, {"5", "B", "3"}, {"5", "B", "3"}, true},
        {"no such indicator", 9, {"", "", ""}, {"", "", ""}, false},
    };
    for (const auto &c : cases) {
        // A working copy, because the lookup changes the line in place and the table of cases is
        // constant.
        exams::WorkingLine l = c.before;
        EXPECT_EQ(exams::LookupIndicatorGrade(cnn(), c.indicator, l), c.found) << c.what;
        EXPECT_EQ(QStringList({l.marks, l.grade, l.point}), QStringList({c.after.marks, c.after.grade, c.after.point}))
            << c.what;
    }
}

TEST_F(Results, EveryActionMeetsTheItemsRights)
{
    storedSheet(cnn(), 4, 1, 1, 1, 0, {{101, 30, "B"}});
    // Save and modify run the same method; whether the number is already stored decides which
    // right it needs. Hence one row with a new sheet and one with sheet 4.
    const struct {
        const char *withheld;
        const char *number; // "" a new sheet
        users::Role role;
        void (exams::FrmResult::*action)();
    } cases[] = {
        {"Entry", "", users::Role::Save, &exams::FrmResult::save},
        {"Modify", "4", users::Role::Modify, &exams::FrmResult::save},
        {"Delete", "4", users::Role::Delete, &exams::FrmResult::deleteClicked},
        {"Print", "4", users::Role::Print, &exams::FrmResult::previewClicked},
    };
    for (const auto &c : cases) {
        users::OperatorSettings op;
        op.found = true;
        op.userName = QStringLiteral("CLERK");
        op.group = 2;
        // The rights are loaded before the window is opened, and each round replaces those of the
        // round before. The single entry takes one right away from the operator's group for this
        // menu item.
        users::OperatorRights::current().load(op, {{2, QStringLiteral("mnuExamResult"), 0,
                                                    QString::fromLatin1(c.withheld)}});
        // The concrete class is needed here because the actions are called through member pointers
        // rather than by clicking, so a disabled button could not hide a missing check.
        auto *w = qobject_cast<exams::FrmResult *>(openResult());
        ASSERT_NE(w, nullptr) << c.withheld;
        if (*c.number)
            show(w, QString::fromLatin1(c.number));
        else
            header(w, QStringLiteral("II"));
        msgs->clear();
        (w->*c.action)();
        test::settle();
        // The refusal must be the sole message: no question comes first, and nothing is checked or
        // asked after it.
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(c.role)}) << c.withheld;
        // Closes the window so that the next round opens a new one under its own rights instead of
        // getting this one back.
        test::closeAllScreens();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Result")), 1);
    EXPECT_EQ(stored(4), QStringList{"101|30|B|7|3|NULL|0"});
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_F(Results, QuickAddsGridKeysAndAHeldNumber)
{
    // The session window hands back the name saved; the exam window hands back nothing.
    ui::registerQuickAddWindow(QStringLiteral("master"), [this](const ui::QuickAddRequest &r) {
        EXPECT_EQ(r.table, "[Session]");
        cnn().exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (2, '2025-26')"));
        // The returned name is what the calling window puts into its box, and it looks up the code
        // by it. The row therefore has to be inserted before the name is handed back.
        return QStringLiteral("2025-26");
    });
    int examWindows = 0;
    ui::registerQuickAddWindow(QStringLiteral("exam"), [&examWindows](const ui::QuickAddRequest &) {
        ++examWindows;
        // An empty string means that nothing was saved, and the box must then keep what it held.
        return QString();
    });
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    find<QPushButton>(w, "Command8")->click();
    test::settle();
    EXPECT_EQ(box(w, "Text24")->text(), "2025-26");
    EXPECT_EQ(box(w, "Text8")->text(), "2");
    EXPECT_EQ(focusName(), "Text24");
    EXPECT_EQ(find<QPushButton>(w, "Command8")->focusPolicy(), Qt::NoFocus) << "passed over once named";
    type(w, "Text23", QStringLiteral("annual"));
    find<QPushButton>(w, "Command5")->click();
    test::settle();
    EXPECT_EQ(examWindows, 1);
    EXPECT_EQ(box(w, "Text23")->text(), "ANNUAL") << "the exam box keeps its text";
    // Both registrations capture things that end with this test, the fixture and a local counter,
    // while the registry lives on. They are replaced by empty ones before a later test can call
    // them.
    ui::registerQuickAddWindow(QStringLiteral("master"), {});
    ui::registerQuickAddWindow(QStringLiteral("exam"), {});

    // Delete on a marks cell of the focused grid empties the marks and grades the line
    // again; letters never reach a marks cell; Esc in the editor stores nothing.
    pick(w, "Text25", QStringLiteral("I"));
    type(w, "Text27", QStringLiteral("english"));
    marks(w, {"95"});
    QLineEdit *ed = box(w, "Text39");
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("4x-"));
    // The letter is filtered out and the minus sign is kept, since marks below zero are allowed.
    // Whether the text makes a valid number is a question for the save, not for the keystroke.
    EXPECT_EQ(ed->text(), "4-");
    test::pressKey(ed, Qt::Key_Escape);
    test::settle();
    EXPECT_EQ(ed->text(), "") << "opened again on the cell with what it holds";
    ui::FlexGrid *g = grid(w);
    EXPECT_EQ(g->TextMatrix(2, exams::kColMarks), "");
    // Into the grid on a name: no editor; along the line to the marks with the arrows.
    test::focus(box(w, "Text2"));
    g->setCurrentCell(1, exams::kColStudent);
    test::focus(g);
    EXPECT_FALSE(box(w, "Text39")->isVisible());
    // Steps right as often as the index of the marks column. The ASSERT that follows confirms the
    // cursor landed there, otherwise Delete would be tried on another column.
    for (int i = 0; i < exams::kColMarks; ++i)
        test::pressKey(g, Qt::Key_Right);
    ASSERT_EQ(g->Col(), exams::kColMarks);
    test::pressKey(g, Qt::Key_Delete);
    // 95 had graded this line A1. Emptied, it counts as zero: grade E, a blank point, a credit of
    // 0 and the remark of E in place of the old one.
    EXPECT_EQ(lines(w).at(0), "BINA|R102|1|SHYAM||102|E||0|NEEDS CARE|0");
    // The class box emptied and its list left with nothing chosen names no other class: the
    // lines stay as they were keyed; Esc in the grid goes to Accept.
    const QStringList keyed = lines(w);
    // With no choice given, the helper empties the box and leaves the list with Esc. A blank class
    // is not another class, so the keyed lines are not thrown away.
    pick(w, "Text25", QString());
    EXPECT_EQ(box(w, "Text25")->text(), "");
    EXPECT_EQ(lines(w), keyed);
    test::focus(g);
    test::pressKey(g, Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Command2");

    // A number another desktop holds.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('Result3', 'Result', 'Resultno', '3', 'DESK-B', 'RUN-B')"));
    msgs->clear();
    // The row in XXX reserves number 3 of this table for another desktop under a different run.
    // Leaving the box tries to take the number, finds it held and keeps the focus there, so nobody
    // keys a whole sheet under it.
    retype(box(w, "Text1"), QStringLiteral("3"));
    test::pressKey(box(w, "Text1"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Rsult Serial No 3 Reserved By DESK-B"});
    EXPECT_EQ(focusName(), "Text1");
}

// ---- the choosers ----------------------------------------------------------------------

TEST_F(Results, TheChoosersOpenTheirItemsScreens)
{
    auto &reg = ui::ScreenRegistry::instance();
    // Chooses an entry the way a user would, by its first letter and then the arrow. The answer to
    // the modal picker is set up before the chooser is opened, because the opening call has to be
    // answered from within.
    auto choose = [&](const char *chooser, const char *entry) {
        test::whenModal(QStringLiteral("FrmAskoption"), [entry](QWidget *picker) {
            auto *list = find<QWidget>(picker, "List1");
            if (!*entry) {
                test::pressKey(list, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(list, QString::fromLatin1(entry).left(1));
            // Several entries may begin with the same letter, so the arrow moves on until the text
            // matches. The limit of eight steps keeps a missing entry from looping for ever; Enter
            // then takes whatever is current, and the checks after the call have to notice it.
            for (int i = 0; i < 8; ++i) {
                auto *lw = qobject_cast<QListWidget *>(list);
                if (lw && lw->currentItem() && lw->currentItem()->text() == QLatin1String(entry))
                    break;
                test::pressKey(list, Qt::Key_Down);
            }
            test::pressKey(list, Qt::Key_Return);
        });
        reg.open(QString::fromLatin1(chooser));
        test::settle();
    };
    choose("ChooseResultScreen", "");
    EXPECT_EQ(reg.openInstance(exams::kResultMenuKey), nullptr) << "Esc opens nothing";
    choose("ChooseResultScreen", "EXAMS RESULT ENTRY");
    QWidget *w = reg.openInstance(exams::kResultMenuKey);
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text2"), QStringLiteral("KEPT"));
    choose("ChooseResultScreen", "EXAMS RESULT ENTRY");
    // The same pointer shows that the open window was brought back and not replaced; the remark
    // typed into it is the second proof.
    EXPECT_EQ(reg.openInstance(exams::kResultMenuKey), w);
    EXPECT_EQ(box(w, "Text2")->text(), "KEPT") << "an open screen is shown again unchanged";
    choose("ChooseExamScreen", "QUESTION BANK");
    choose("ChooseExamScreen", "EXAM SCHEDULE CREATION");
    EXPECT_NE(reg.openInstance(QStringLiteral("mnuExamSchedule(0)")), nullptr);
    // A menu item the operator does not see opens nothing from its chooser.
    common::hooks::setRightsCheck([](const QString &name, int) { return name != QLatin1String("mnuExammastercreation"); });
    choose("ChooseResultScreen", "RESULT GRADE MASTER");
    // The hook is global, so the check is taken off again at once; left in place it would hide the
    // menu item from later tests.
    common::hooks::setRightsCheck({});
    EXPECT_EQ(reg.openInstance(exams::kGradeMenuKey), nullptr);
}

} // namespace

// B shows sheet N; A deletes it and saves another class's (or another subject's) sheet
// under N: B's Accept and Delete are refused and the new sheet stands.
TEST_F(Results, ASheetSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    enum Action { Accept, Delete };
    struct Case {
        // What the first desktop tries with the outdated sheet still on its screen.
        Action action;
        qint64 cls, subject; // of the sheet saved afresh under the number
    };
    const Case cases[] = {
        {Accept, 1, 2}, // the same students: the lines read alike
        {Accept, 2, 1},
        {Delete, 1, 2},
        {Delete, 2, 1},
    };
    db::Connection other = openSecond();
    QWidget *w = openResult();
    ASSERT_NE(w, nullptr);
    // Class 1 gets one line for student 101, and class 2 none, as the fixture has no students
    // there. Two sheets of class 1 therefore differ in their subject alone, which a comparison of
    // the lines would miss.
    const auto sheet = [](qint64 number, qint64 cls, qint64 subject) {
        // Session, exam, class and subject as the fixture names them.
        exams::ResultSheetEntry e;
        e.number = QString::number(number);
        e.sheetDate = QStringLiteral("01/09/2024");
        e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
        e.examNo = e.sessionNo = 1;
        e.classCode = cls;
        e.subcode = subject;
        if (cls == 1)
            e.lines = {{101, Marks::whole(30), QStringLiteral("B"), Marks::whole(7), Marks::whole(2), {}, 0, {}}};
        return e;
    };
    qint64 number = 50;
    for (const Case &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        // The sheet always starts as class 1, subject 1, and none of the four cases saves that
        // same pair afresh.
        ASSERT_EQ(exams::SaveResultSheet(cnn(), sheet(number, 1, 1), true).status, exams::ExamSaveOutcome::Saved);
        show(w, QString::number(number));
        // Makes sure the sheet is really shown as a stored one. On an empty sheet Accept and
        // Delete would take other paths.
        ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        test::focus(box(w, "Text2")); // B goes on to the remarks
        ASSERT_EQ(exams::DeleteResultSheet(other, QString::number(number)).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(exams::SaveResultSheet(other, sheet(number, c.cls, c.subject), true).status,
                  exams::ExamSaveOutcome::Saved);
        const QString refusal = QStringLiteral("Serial No. %1 was changed or deleted on another desktop since this "
                                               "screen showed it: show it again ???")
                                    .arg(number);
        msgs->clear();
        if (c.action == Accept) {
            // No answer is prepared here, because the refusal is expected ahead of the question.
            // Delete, in the other branch, has its Yes ready should it ask.
            accept(w); // refused before its question
        } else {
            msgs->yes();
            find<QPushButton>(w, "Command3")->click();
            test::settle();
        }
        EXPECT_TRUE(msgs->texts().contains(refusal)) << msgs->texts().join(QLatin1Char('\n')).toStdString();
        // The new sheet's class and subject must still stand under the number: neither overwritten
        // with what the screen held nor deleted in its place.
        EXPECT_EQ(rows(QStringLiteral("SELECT Classcode, Subcode FROM Result WHERE Resultno = %1").arg(number)),
                  QStringList{QStringLiteral("%1|%2").arg(c.cls).arg(c.subject)});
        EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno FROM Resultdetail WHERE Resultno = %1").arg(number)),
                  c.cls == 1 ? QStringList{"101"} : QStringList{});
        // Frees the combination for the later rounds. Without this, the first round's sheet of
        // class 1, subject 2 would make the third round's save a duplicate.
        ASSERT_EQ(exams::DeleteResultSheet(other, QString::number(number)).status, masters::DeleteOutcome::Deleted);
    }
}
