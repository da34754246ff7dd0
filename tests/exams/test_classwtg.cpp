// The class-wise exam weightage window as a clerk uses it: Ok adds a row at once (its
// checks as a table, a row saved meanwhile elsewhere refused), a pick takes a row back
// only after the clerk says Yes, audit rows, and the item's rights.

#include "ExamsFixture.h"

#include "exams/FrmClassWtg.h"
#include "exams/ModClassWtg.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Works the weightage window through its own boxes, button and grid, then compares the messages,
// the grid's lines, the rows of ClassWtgdetail and the audit rows with what each step should
// leave. add() fills the boxes and clicks Ok, pick() presses Return on a grid row, and both settle
// before anything is read back. The messages gather in the shared msgs: add() clears it itself,
// while a test has to clear it before pick() and set the clerk's answer before the question can
// come. SetUp gives each test two classes and two exams to name.
class ClassWeightage : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the inserts
        // would still run on a fixture the base did not finish.
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (2, 'ANNUAL', 1);"));
    }

    // Types the three boxes and clicks Ok (the focus left in the weightage box).
    QStringList add(QWidget *w, const QString &cls, const QString &exam, const QString &wtg)
    {
        // Cleared before the typing, so the returned texts hold whatever the boxes raise as well
        // as what Ok raises.
        msgs->clear();
        fill(w, {{"Text1", cls}, {"Text3", exam}, {"Text5", wtg}});
        find<QPushButton>(w, "Command1")->click();
        test::settle();
        return msgs->texts();
    }
    // The grid's rows in the order shown, as class, exam, weightage, class code and exam code:
    // I|ANNUAL|12.5|1|2.
    QStringList lines(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    // Sorted by class and exam, so unlike lines() it does not show in which order the rows were
    // saved.
    QStringList stored() { return rows(QStringLiteral("SELECT Classcode, Examno, WTG FROM ClassWtgdetail ORDER BY 1, 2")); }
    // Rows count from 1 here: pick(w, 1) takes the first weightage listed.
    void pick(QWidget *w, int row)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        test::focus(g);
        g->setCurrentCell(row, 0);
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
    }
};

TEST_F(ClassWeightage, OkChecksAndWhatItStores)
{
    exams::FrmClassWtg win;
    win.show();
    test::showWindow(&win);
    // The cases run in order on one window and build on each other. "The same class and exam" is
    // refused only because "negative kept" has stored 1|1 before it, and its empty weightage shows
    // that the duplicate is reported ahead of a missing weightage.
    const struct {
        const char *what;
        const char *cls, *exam, *wtg;
        QStringList messages;
        // The box that holds the focus afterwards: the one at fault after most refusals, the class
        // box again after a saved row or a duplicate.
        const char *focus;
    } cases[] = {
        {"no class", "", "annual", "5", {"Please Enter Class Name ???"}, "Text1"},
        {"no exam", "i", "", "5", {"Please Enter Exam Name ???"}, "Text3"},
        {"zero", "i", "half yearly", "0", {"Please Enter Waitage ???"}, "Text5"},
        {"zero written 0.0", "i", "half yearly", "0.0", {"Please Enter Waitage ???"}, "Text5"},
        {"minus zero", "i", "half yearly", "-0", {"Please Enter Waitage ???"}, "Text5"},
        {"empty", "i", "half yearly", "", {"Please Enter Waitage ???"}, "Text5"},
        {"negative kept", "i", "half yearly", "-5", {}, "Text1"},
        {"a fraction kept", "i", "annual", "12.5", {}, "Text1"},
        {"above a hundred kept", "ii", "half yearly", "150", {}, "Text1"},
        {"the same class and exam, by code, no weightage", "1", "1", "", {"Please Class Waitage Not Allowed ???"},
         "Text1"},
        // Read strictly, never as the number it begins with.
        {"12.5.3 is no weightage", "ii", "2", "12.5.3", {"\"12.5.3\" is not a valid quantity."}, "Text5"},
        {"12-5 is none either", "ii", "2", "12-5", {"\"12-5\" is not a valid quantity."}, "Text5"},
        {"12.5 kept", "ii", "2", "12.5", {}, "Text1"},
    };
    for (const auto &c : cases) {
        // Emptied first, so that a text left by the case before cannot fill a box this case means
        // to leave empty.
        for (const char *b : {"Text1", "Text3", "Text5"})
            find<QLineEdit>(&win, b)->clear();
        EXPECT_EQ(add(&win, QString::fromLatin1(c.cls), QString::fromLatin1(c.exam), QString::fromLatin1(c.wtg)),
                  c.messages)
            << c.what;
        // The next line reads through this pointer, so a lost focus has to end the test here.
        ASSERT_NE(test::focused(), nullptr) << c.what;
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus)) << c.what;
    }
    // Four of the thirteen cases are kept; the refused ones leave neither a row nor, below, an
    // audit row.
    EXPECT_EQ(stored(), (QStringList{"1|1|-5", "1|2|12.5", "2|1|150", "2|2|12.5"}));
    EXPECT_EQ(lines(&win), (QStringList{"I|HALF YEARLY|-5|1|1", "I|ANNUAL|12.5|1|2", "II|HALF YEARLY|150|2|1",
                                        "II|ANNUAL|12.5|2|2"}));
    EXPECT_EQ(auditRows(), (QStringList{"Class Exam Waitage|1/1|Created", "Class Exam Waitage|1/2|Created",
                                        "Class Exam Waitage|2/1|Created", "Class Exam Waitage|2/2|Created"}));
    // Opened again, the list is in class and exam order.
    exams::FrmClassWtg again;
    EXPECT_EQ(lines(&again), (QStringList{"I|HALF YEARLY|-5|1|1", "I|ANNUAL|12.5|1|2", "II|HALF YEARLY|150|2|1",
                                          "II|ANNUAL|12.5|2|2"}));
}

TEST_F(ClassWeightage, ARowSavedMeanwhileElsewhereIsRefused)
{
    exams::FrmClassWtg win;
    win.show();
    test::showWindow(&win);
    // Inserted behind the open window, whose grid does not list it, so the refusal has to come
    // from looking at the table at Ok.
    cnn().exec(QStringLiteral("INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 1, 30)"));
    EXPECT_EQ(add(&win, "i", "half yearly", "40"), QStringList{"Please Class Waitage Not Allowed ???"});
    EXPECT_EQ(stored(), QStringList{"1|1|30"});
    EXPECT_TRUE(lines(&win).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_F(ClassWeightage, APickAsksFirst)
{
    cnn().execScript(QStringLiteral("INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 1, 30);"
                                    "INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 2, 70);"));
    exams::FrmClassWtg win;
    win.show();
    test::showWindow(&win);
    const QString question = QStringLiteral("Delete  !!!\rAre you Sure ?");

    msgs->clear();
    // The answer is set before the pick because the question comes up while the key press is being
    // handled.
    msgs->no();
    pick(&win, 1);
    EXPECT_EQ(msgs->texts(), QStringList{question});
    EXPECT_EQ(stored(), (QStringList{"1|1|30", "1|2|70"})) << "No changes nothing";
    EXPECT_EQ(lines(&win).size(), 2);
    EXPECT_EQ(find<QLineEdit>(&win, "Text1")->text(), QString());

    msgs->clear();
    msgs->yes();
    // Yes deletes the stored row at once and moves its values to the boxes. Until Ok is clicked,
    // the weightage 30 stands in no row of the table.
    pick(&win, 1);
    EXPECT_EQ(stored(), QStringList{"1|2|70"});
    EXPECT_EQ(lines(&win), QStringList{"I|ANNUAL|70|1|2"});
    EXPECT_EQ(find<QLineEdit>(&win, "Text1")->text(), "I");
    EXPECT_EQ(find<QLineEdit>(&win, "Text3")->text(), "HALF YEARLY");
    EXPECT_EQ(find<QLineEdit>(&win, "Text5")->text(), "30");
    EXPECT_EQ(test::focused(), find<QWidget>(&win, "Text1"));

    // Changed and written back: it comes at the end of the list.
    msgs->clear();
    // Only the weightage is typed again; class and exam are still those the pick put back, so Ok
    // stores under 1|1 once more.
    retype(find<QLineEdit>(&win, "Text5"), QStringLiteral("35"));
    find<QPushButton>(&win, "Command1")->click();
    test::settle();
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(stored(), (QStringList{"1|1|35", "1|2|70"}));
    EXPECT_EQ(lines(&win), (QStringList{"I|ANNUAL|70|1|2", "I|HALF YEARLY|35|1|1"}));
    // A change is audited as a deletion and a creation. The pick answered No left no audit row.
    EXPECT_EQ(auditRows(), (QStringList{"Class Exam Waitage|1/1|Deleted", "Class Exam Waitage|1/1|Created"}));
}

TEST_F(ClassWeightage, TheItemsRightsHold)
{
    cnn().exec(QStringLiteral("INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 1, 30)"));
    // This one withheld right has to stop Ok, the pick and the + button alike.
    withhold({{"mnuExammastercreation", 10, "Entry"}});
    const QString refusal = users::refusalText(users::Role::Open);
    exams::FrmClassWtg win;
    win.show();
    test::showWindow(&win);
    EXPECT_EQ(add(&win, "ii", "annual", "10"), QStringList{refusal}) << "Ok";
    msgs->clear();
    pick(&win, 1);
    // Exactly one text: had the question been asked first, it would stand in the list too.
    EXPECT_EQ(msgs->texts(), QStringList{refusal}) << "a pick, before any question";
    msgs->clear();
    find<QPushButton>(&win, "Command6")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{refusal}) << "the class's +";
    // A window opened by the + button would be the active modal one in place of this.
    EXPECT_EQ(QApplication::activeModalWidget(), &win) << "no window opened";
    EXPECT_EQ(stored(), QStringList{"1|1|30"});
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace

namespace {

// What is pasted past the weightage box's key filter is read as strictly: refused with
// the program's words, the focus in the box, nothing stored.
TEST_F(ClassWeightage, APastedWeightageThatIsNoQuantityIsRefused)
{
    exams::FrmClassWtg win;
    win.show();
    test::showWindow(&win);
    fill(&win, {{"Text1", QStringLiteral("i")}, {"Text3", QStringLiteral("annual")}});
    auto *wtg = find<QLineEdit>(&win, "Text5");
    // Each begins like a number, so a lenient reading could take them as 1, 100000 and 2.
    for (const char *bad : {"1,500.00", "1e5", "2abc"}) {
        SCOPED_TRACE(bad);
        test::focus(wtg);
        // Selected whole, so the paste replaces the bad text of the round before and does not add
        // to it.
        wtg->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(bad));
        wtg->paste();
        msgs->clear();
        find<QPushButton>(&win, "Command1")->click();
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("\"%1\" is not a valid quantity.").arg(QString::fromLatin1(bad))});
        EXPECT_EQ(test::focused(), wtg);
        EXPECT_TRUE(stored().isEmpty());
    }
    // The same class and exam with a plain 1500.5 are stored, so the refusals above were for how
    // the text was written and not for its size.
    EXPECT_TRUE(add(&win, "i", "annual", "1500.5").isEmpty());
    EXPECT_EQ(stored(), QStringList{"1|2|1500.5"});
}

} // namespace
