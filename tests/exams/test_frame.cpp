// The window frame, driven through the exam windows: the number box, the look-up boxes
// and their "+" buttons, the list, the buttons' questions, the quick-add pop-up that
// hands nothing back, and the number given up when a window closes.

#include "ExamsFixture.h"

#include "exams/FrmExamMasters.h"
#include "exams/ModExamMasters.h"
#include "masters/VQ_Formnmaster.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

class ExamFrame : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Examsubgroupno, Shortname, Wtgper) "
            "VALUES (1, 'ANNUAL', 2, 1, 'AN', 50);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Shortname, Wtgper) VALUES (2, 'HALF YEARLY', 1, 'HY', 30);"));
    }
    QString focusName()
    {
        QWidget *f = test::focused();
        return f ? f->objectName() : QString();
    }
};

TEST_F(ExamFrame, NumberBoxAndKeys)
{
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    auto *number = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(focusName(), "Text2") << "a window opens with the focus in the name box";
    test::pressKey(name, Qt::Key_Up);
    EXPECT_EQ(focusName(), "Text1");
    test::pressKey(number, Qt::Key_Up);
    EXPECT_EQ(focusName(), "Text1") << "Up arrow in the number box does nothing";

    const struct {
        const char *typed;
        const char *shown; // the number box afterwards
        const char *name;
        const char *caption;
    } typing[] = {
        {"1", "1", "ANNUAL", "&Modify"},
        {"9", "9", "", "&Accept"},
        {"2x y", "2", "HALF YEARLY", "&Modify"}, // letters and blanks are dropped
        {"-.", "-.", "", "&Accept"},
    };
    for (const auto &t : typing) {
        retype(number, QString());
        QTest::keyClicks(number, QString::fromLatin1(t.typed));
        EXPECT_EQ(number->text(), QString::fromLatin1(t.shown)) << t.typed;
        EXPECT_EQ(name->text(), QString::fromLatin1(t.name)) << t.typed;
        EXPECT_EQ(accept->text(), QString::fromLatin1(t.caption)) << t.typed;
    }
    // Esc: to Accept when a name is shown, else to Reject.
    retype(number, QStringLiteral("1"));
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Command2");
    test::pressKey(test::focused(), Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Text1") << "Esc on a button goes back to the number box";
    retype(number, QStringLiteral("9"));
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Command4");

    // PageUp and PageDown step through the stored exams, Insert offers the next number.
    retype(number, QStringLiteral("2"));
    test::pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "1");
    test::pressKey(number, Qt::Key_PageDown);
    EXPECT_EQ(number->text(), "2");
    test::pressKey(number, Qt::Key_Insert);
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(accept->text(), "&Accept");
}

TEST_F(ExamFrame, LookupBoxesAndPlusButtons)
{
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    auto *group = find<QLineEdit>(w, "Text12");
    auto *code = find<QLineEdit>(w, "Text5");
    auto *plus = find<QPushButton>(w, "Command5");
    // A group typed by its number becomes its name; Enter goes on past the "+".
    retype(group, QStringLiteral("2"));
    test::pressKey(group, Qt::Key_Return);
    EXPECT_EQ(group->text(), "TERM II");
    EXPECT_EQ(code->text(), "2");
    EXPECT_EQ(focusName(), "Text7") << "the + button is passed over while its box holds a name";
    EXPECT_EQ(plus->focusPolicy(), Qt::NoFocus);
    // Enter on an empty box opens its list; a choice fills the box and moves on.
    retype(group, QString());
    EXPECT_EQ(plus->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(code->text(), "2") << "emptying the box keeps its code";
    test::whenModal(QStringLiteral("FrmSelection"), [](QWidget *list) {
        QTest::keyClicks(test::focused() ? test::focused() : list, QStringLiteral("TERM I"));
        test::pressKey(test::focused() ? test::focused() : list, Qt::Key_Return);
    });
    test::pressKey(group, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(group->text(), "TERM I");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(focusName(), "Text7");
    // A name the masters lack cannot be left, and each try is told why; Reject still works.
    retype(group, QStringLiteral("nosuch"));
    test::pressKey(group, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(focusName(), "Text12");
    test::click(find<QPushButton>(w, "Command2"));
    test::settle();
    EXPECT_EQ(focusName(), "Text12") << "Accept cannot be reached either";
    msgs->no();
    test::click(find<QPushButton>(w, "Command4"));
    const QString unlisted = QStringLiteral("No Entry \"NOSUCH\" In Its List !!!\rChoose one from the list.");
    EXPECT_EQ(msgs->texts(), (QStringList{unlisted, unlisted, "Reject  !!!\rAre you Sure ?"}));
    EXPECT_TRUE(w->isVisible()) << "No keeps the window";

    // The group's "+" adds a group; closed without a save the box keeps what it held.
    retype(group, QStringLiteral("term i"));
    withModal([&] { test::click(plus); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->windowTitle(), " Exam Group");
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(group->text(), "TERM I");
    EXPECT_EQ(code->text(), "1");
    retype(group, QString());
    withModal([&] { test::click(plus); },
              [&](QWidget *popup) {
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("unit"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(group->text(), "UNIT");
    EXPECT_EQ(code->text(), "3");
}

TEST_F(ExamFrame, ListsOnScreenAndOnF2)
{
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    auto *number = find<QLineEdit>(w, "Text1");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(gridRows(grid), (QStringList{"1|ANNUAL|TERM II|WRITTEN|AN|50", "2|HALF YEARLY|TERM I||HY|30"}));
    // Typing a name brings the first exam that starts with it into view.
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("h"));
    EXPECT_EQ(grid->Row(), 2);
    // F2 into the list, Enter loads the row's exam; the list stays.
    test::focus(number);
    test::pressKey(number, Qt::Key_F2);
    EXPECT_EQ(focusName(), "MSHFlexGrid3");
    grid->setCurrentCell(1, 0);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(focusName(), "Text1");
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible());

    // The pop-up shows its list on F2 only, by name, and hides it on Esc.
    withModal(
        [&] {
            ui::QuickAddRequest r;
            r.kind = QStringLiteral("exam");
            ui::runQuickAddWindow(r);
        },
        [&](QWidget *popup) {
            auto *frame = find<QWidget>(popup, "Frame10");
            EXPECT_FALSE(frame->isVisible());
            auto *n = find<QLineEdit>(popup, "Text1");
            test::focus(n);
            test::pressKey(n, Qt::Key_F2);
            EXPECT_TRUE(frame->isVisible());
            auto *g = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
            EXPECT_EQ(g->TextMatrix(1, 1), "ANNUAL");
            test::pressKey(g, Qt::Key_Escape);
            EXPECT_FALSE(frame->isVisible());
            EXPECT_EQ(test::focused(), n);
            msgs->yes();
            test::click(find<QPushButton>(popup, "Command4"));
        });
}

// Another screen's "+" opens the exam pop-up; an exam saved there is stored, and the
// caller's box keeps its text and gets the focus back. Closing gives the number up.
TEST_F(ExamFrame, QuickAddHandsNothingBackAndGivesItsNumberUp)
{
    QWidget caller;
    auto *box = new QLineEdit(&caller);
    box->setObjectName(QStringLiteral("Text14"));
    box->setText(QStringLiteral("HALF"));
    test::showWindow(&caller);
    for (const char *kind : {"exam", "extime", "regulartest"}) {
        withModal(
            [&] {
                ui::QuickAddRequest r;
                r.kind = QString::fromLatin1(kind);
                r.parent = &caller;
                const QString handed = ui::runQuickAddWindow(r);
                EXPECT_TRUE(handed.isEmpty()) << kind;
            },
            [&](QWidget *popup) {
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 1) << kind << ": the number it shows";
                if (QString::fromLatin1(kind) == QLatin1String("exam")) {
                    fill(popup, {{"Text2", "terminal"}, {"Text12", "term i"}});
                    msgs->yes();
                    find<QPushButton>(popup, "Command2")->click();
                    EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "4") << "on to the next number";
                }
                popup->close();
            });
        EXPECT_EQ(box->text(), "HALF") << kind;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << kind << ": no number is held after closing";
    }
    EXPECT_EQ(column(QStringLiteral("SELECT Examname FROM Exam WHERE Examno = 3")), QStringList{"TERMINAL"});
    // The main-menu screens give their number up too.
    QWidget *w = open(exams::kRegularTestMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 1);
    test::closeAllScreens();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// The result grade window's own keys.
TEST_F(ExamFrame, GradeWindowKeys)
{
    cnn().exec(QStringLiteral("INSERT INTO NMaster (Sno, Ndetail, FName, LName) VALUES (1, 'WELL DONE', 'FrmGrademaster', "
                              "'Text13')"));
    QWidget *w = open(exams::kGradeMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(focusName(), "Text1") << "the grade window starts in the number box";
    auto *ind = find<QPlainTextEdit>(w, "Text13");
    // A saved note goes in at the caret.
    test::focus(ind);
    QTest::keyClicks(ind, QStringLiteral("Is "));
    withModal([&] { QTest::keyClick(ind, Qt::Key_F2); },
              [&](QWidget *modal) {
                  auto *grid = find<ui::FlexGrid>(modal, "MSHFlexGrid1");
                  grid->setCurrentCell(1, 0);
                  test::pressKey(grid, Qt::Key_Return);
              });
    EXPECT_EQ(ind->toPlainText(), "Is WELL DONE");
    test::focus(ind);
    QTest::keyClick(ind, Qt::Key_End, Qt::ControlModifier);
    // Enter starts a new line; trailing blanks, commas and line breaks go on leaving.
    QTest::keyClicks(ind, QStringLiteral(", "));
    test::pressKey(ind, Qt::Key_Return);
    EXPECT_EQ(ind->toPlainText(), "Is WELL DONE, \n");
    // Esc goes to Max%.
    test::pressKey(ind, Qt::Key_Escape);
    EXPECT_EQ(focusName(), "Text6");
    EXPECT_EQ(ind->toPlainText(), "Is WELL DONE");
    // Reject works while a look-up box holds a group nobody has.
    retype(find<QLineEdit>(w, "Text25"), QStringLiteral("nosuch"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command4"));
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "closed, its number given up";
}

// The second indicator window: the sub-section box is never stored and stays from one
// indicator to the next; the hidden grade and description are written back as shown;
// the grade point reads with two decimals.
TEST_F(ExamFrame, SecondIndicatorWindow)
{
    cnn().exec(QStringLiteral("INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade, "
                              "Description) VALUES (1, 'NEAT', 1, 4, 'B', 'Writes neatly')"));
    withModal([&] { ui::ScreenRegistry::instance().open(QStringLiteral("FrmIndicatormaster")); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "FrmIndicatormaster");
                  EXPECT_FALSE(find<QWidget>(popup, "Text8")->isVisible());
                  EXPECT_FALSE(find<QWidget>(popup, "Text11")->isVisible());
                  auto *number = find<QLineEdit>(popup, "Text1");
                  auto *section = find<QLineEdit>(popup, "Text9");
                  auto *point = find<QLineEdit>(popup, "Text7");
                  retype(section, QStringLiteral("part a"));
                  test::pressKey(section, Qt::Key_Tab);
                  test::settle();
                  EXPECT_EQ(find<QLineEdit>(popup, "Text10")->text(), "1");
                  retype(number, QString());
                  retype(number, QStringLiteral("1"));
                  EXPECT_EQ(section->text(), "PART A") << "kept from one indicator to the next";
                  EXPECT_EQ(point->text(), "4.00");
                  retype(point, QStringLiteral("7.5a"));
                  test::pressKey(point, Qt::Key_Tab);
                  test::settle();
                  EXPECT_EQ(point->text(), "7.50");
                  msgs->yes();
                  find<QPushButton>(popup, "Command2")->click();
                  // A new one: no grade and no description of its own.
                  retype(number, QString());
                  retype(number, QStringLiteral("2"));
                  fill(popup, {{"Text2", "tidy"}});
                  msgs->yes();
                  find<QPushButton>(popup, "Command2")->click();
                  msgs->yes();
                  find<QPushButton>(popup, "Command4")->click();
              });
    EXPECT_EQ(rows(QStringLiteral("SELECT DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade, Description "
                                  "FROM DIndicator ORDER BY 1")),
              (QStringList{"1|NEAT|1|7.5|B|Writes neatly", "2|TIDY|NULL|0|NULL|NULL"}));
}

} // namespace
