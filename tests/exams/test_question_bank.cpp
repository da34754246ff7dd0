// The question bank driven through its screen: opening, saving new and stored
// questions, the duplicate test, the number checks, rights, the delete through the
// recycle bin, a number another desktop holds, and the list of questions.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "exams/FrmQuestionBank.h"
#include "exams/ModQuestionBank.h"
#include "exams/ModResult.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {
// The tests work on the open screen: they fill its boxes, queue the answer to the coming question,
// press the button, and then check the messages shown, the focus and the stored rows. The answer
// has to be queued before the click, because the click itself brings the question up. SetUp stores
// one question under number 1, so the first free number in a fresh test is 2. The \r belongs to
// both texts, which are compared in full.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
const QString kModify = QStringLiteral("Modify  !!!\rAre you Sure ?");
} // namespace

class QuestionBank : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this test
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // No Subject rows are added here, though question 1 refers to subject 1 and the tests type
        // subject names. They have to be there already, with ENGLISH as 1 and MATHS as 2.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Questiontype (Sno, Sname) VALUES (1, 'SHORT ANSWER');"
            "INSERT INTO Questiontype (Sno, Sname) VALUES (2, 'ESSAY');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VI');"
            "INSERT INTO QuestionBank (Qno, Type, Subject, Classcode, Question, Answer) "
            "VALUES (1, 1, 1, 1, 'What is a noun?', 'A naming word.');"));
    }
    QWidget *openBank()
    {
        // The settling comes before the return, so that a test reads the number and the focus
        // after the opening has finished.
        QWidget *w = open(exams::kQuestionBankMenuKey);
        test::settle();
        return w;
    }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    QPlainTextEdit *memo(QWidget *w, const char *name) { return find<QPlainTextEdit>(w, QString::fromLatin1(name)); }
    QPushButton *button(QWidget *w, const char *name) { return find<QPushButton>(w, QString::fromLatin1(name)); }
    // Gives an empty name when nothing has the focus, so a check then fails with a readable
    // difference instead of going through a null pointer.
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
    // Return takes the entry and moves on: "2" in Text11 turns into ESSAY and the focus goes to
    // Text12.
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Sets the text without key events, so line breaks and outer blanks arrive exactly as given
    // and the focus stays where it was.
    void write(QWidget *w, const char *name, const QString &text)
    {
        memo(w, name)->setPlainText(text);
    }
};

TEST_F(QuestionBank, OpeningAndANewQuestion)
{
    QWidget *w = openBank();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmQuestionBank");
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    EXPECT_EQ(button(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(focusName(), "Text11");
    // A type by its code number.
    type(w, "Text11", QStringLiteral("2"));
    EXPECT_EQ(box(w, "Text11")->text(), "ESSAY");
    EXPECT_EQ(focusName(), "Text12");
    // Typed in small letters, yet the row checked below holds subject 2: the name is matched
    // without regard to case.
    type(w, "Text12", QStringLiteral("maths"));
    // The class left blank is allowed; Tab from a filled box skips its "+".
    write(w, "Text5", QStringLiteral("  Prove that\nroot 2 is irrational.  \n"));
    write(w, "Text6", QStringLiteral("By contradiction."));
    msgs->yes();
    button(w, "Command2")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kAccept});
    // The outer blanks and the last line break are cut off, while the line break inside stays. The
    // class box left blank is stored as NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT Qno, Type, Subject, Classcode, Question, Answer FROM QuestionBank "
                                  "WHERE Qno = 2")),
              QStringList{"2|2|2|NULL|Prove that\nroot 2 is irrational.|By contradiction."});
    EXPECT_EQ(auditRows().last(), "Question Bank|2|Created");
    // The next free number, empty boxes.
    EXPECT_EQ(box(w, "Text1")->text(), "3");
    EXPECT_EQ(memo(w, "Text5")->toPlainText(), "");

    // Typing a stored number shows it, with "&Modify".
    retype(box(w, "Text1"), QStringLiteral("1"));
    test::settle();
    // The caption follows the number: a free one offers Accept, a stored one Modify.
    EXPECT_EQ(button(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(box(w, "Text11")->text(), "SHORT ANSWER");
    EXPECT_EQ(box(w, "Text13")->text(), "VI");
    EXPECT_EQ(memo(w, "Text6")->toPlainText(), "A naming word.");
}

TEST_F(QuestionBank, DuplicatesAndNumbers)
{
    QWidget *w = openBank();
    ASSERT_NE(w, nullptr);
    // An empty number stands for the next free one. The first message also decides whether a Yes
    // is queued. The focus ends in Text5 for a duplicate, in Text1 for a bad number and in Text11
    // after a save, ready for the next question.
    const struct Case {
        const char *what;
        const char *number;
        QString question;
        QStringList messages;
        const char *focus;
    } cases[] = {
        {"the same question in other letter case and with outer blanks", "", "  WHAT IS A NOUN?  ",
         {"Duplicate Question Not Allowed ???"}, "Text5"},
        {"an inner blank more is another question", "", "What is  a noun?", {kAccept}, "Text11"},
        {"a line break inside is another question", "", "What is\na noun?", {kAccept}, "Text11"},
        {"an apostrophe and quotes", "", "Isn't \"run\" a verb?", {kAccept}, "Text11"},
        {"the same again", "", "isn't \"RUN\" a verb?", {"Duplicate Question Not Allowed ???"}, "Text5"},
        {"0", "0", "Zero?", {"Question Serial No.  Cannot be Zero ???"}, "Text1"},
        {"00", "00", "Zero?", {"Question Serial No.  Cannot be Zero ???"}, "Text1"},
        {"-1", "-1", "Minus?", {"Please Enter A Valid Serial No. !!!"}, "Text1"},
        {"1.5", "1.5", "Half?", {"Please Enter A Valid Serial No. !!!"}, "Text1"},
    };
    // The cases share one screen and one database and depend on their order: "the same again" is a
    // duplicate because the case before it has been stored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.number)
            retype(box(w, "Text1"), QString::fromLatin1(c.number));
        else
            retype(box(w, "Text1"), QString::number(count(QStringLiteral("SELECT MAX(Qno) FROM QuestionBank")) + 1));
        // Filled in again for each case, since a saved question leaves the screen at a new entry.
        type(w, "Text11", QStringLiteral("essay"));
        type(w, "Text12", QStringLiteral("english"));
        write(w, "Text5", c.question);
        msgs->clear();
        // The refused cases must stop at their one notice and never reach the question, so no Yes
        // is queued for them.
        if (c.messages.first() == kAccept)
            msgs->yes();
        button(w, "Command2")->click();
        test::settle();
        EXPECT_EQ(msgs->texts(), c.messages);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
    // The stored question and the three accepted ones, in number order. The case refused at number
    // 2 used up no number: the next one takes it.
    EXPECT_EQ(column(QStringLiteral("SELECT Question FROM QuestionBank ORDER BY Qno")),
              (QStringList{"What is a noun?", "What is  a noun?", "What is\na noun?", "Isn't \"run\" a verb?"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QuestionBank WHERE Qno = 0")), 0);
    // A stored question saved again under its own number is no duplicate.
    retype(box(w, "Text1"), QStringLiteral("1"));
    test::settle();
    msgs->clear();
    msgs->yes();
    button(w, "Command2")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kModify});
}

TEST_F(QuestionBank, ModifyClearsAnswerAndClassAndNeedsItsRight)
{
    QWidget *w = openBank();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("1"));
    test::settle();
    // Emptying a filled box must reach the table too: class 1 and the old answer both become NULL
    // below.
    retype(box(w, "Text13"), QString());
    write(w, "Text6", QString());
    // click() does not move the focus by itself, so the edited boxes are left first, as they would
    // be with a mouse.
    test::focus(memo(w, "Text5"));
    msgs->yes();
    button(w, "Command2")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kModify});
    EXPECT_EQ(rows(QStringLiteral("SELECT Classcode, Answer FROM QuestionBank WHERE Qno = 1")),
              QStringList{"NULL|NULL"});
    EXPECT_EQ(auditRows().last(), "Question Bank|1|Modified");

    // Without the Modify right the button is off for a stored question, and the
    // action refuses all the same.
    test::closeAllScreens();
    // The right is taken away while no screen is open, so that the one opened next starts without
    // it.
    withhold({{"mnuQuestionbank", 0, "Modify"}});
    w = openBank();
    retype(box(w, "Text1"), QStringLiteral("1"));
    test::settle();
    EXPECT_FALSE(button(w, "Command2")->isEnabled());
    msgs->clear();
    // A click on a disabled button does nothing, so save() is called directly to reach its own
    // check of the right.
    static_cast<exams::FrmQuestionBank *>(w)->save();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"You Have No Right To Modify Records Here ???"});
    EXPECT_EQ(auditRows().last(), "Question Bank|1|Modified");
    // A new question is still taken.
    retype(box(w, "Text1"), QStringLiteral("5"));
    test::settle();
    // Number 5 is free, so saving would create a question and the missing Modify right does not
    // matter. The button is switched again with each number typed.
    EXPECT_TRUE(button(w, "Command2")->isEnabled());
}

TEST_F(QuestionBank, DeleteHeldNumberAndTheList)
{
    QWidget *w = openBank();
    ASSERT_NE(w, nullptr);
    // The list: F2 in the number box, typing searches the types, Enter shows it.
    cnn().exec(QStringLiteral("INSERT INTO QuestionBank (Qno, Type, Subject, Question) VALUES (7, 2, 2, 'Essay on rain')"));
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    test::settle();
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(focusName(), "MSHFlexGrid3");
    // Question 7 was added after the screen had opened, so the list is not one read at opening.
    // Its missing answer shows as an empty last cell.
    EXPECT_EQ(gridRows(g), (QStringList{"1|SHORT ANSWER|ENGLISH|What is a noun?|A naming word.",
                                        "7|ESSAY|MATHS|Essay on rain|"}));
    // The letters are matched against the type column: "es" finds ESSAY, which is question 7.
    QTest::keyClicks(g, QStringLiteral("es"));
    test::pressKey(g, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(w, "Text1")->text(), "7");
    EXPECT_EQ(memo(w, "Text5")->toPlainText(), "Essay on rain");
    EXPECT_FALSE(find<QWidget>(w, "Frame10")->isVisible());

    // Delete: into the bin, the row gone, the number a new entry again.
    msgs->yes();
    button(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QuestionBank WHERE Qno = 7")), 0);
    EXPECT_EQ(recycled().last(), "[QuestionBank]|7|QUESTION-BANK");
    EXPECT_EQ(auditRows().last(), "Question Bank|7|Deleted");
    // The box keeps 7 although the highest stored number is now 1. The number is free again, hence
    // the Accept caption.
    EXPECT_EQ(box(w, "Text1")->text(), "7");
    EXPECT_EQ(button(w, "Command2")->text(), "&Accept");

    // A number another desktop holds.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('QuestionBank9', 'QuestionBank', 'Qno', '9', 'DESK-B', 'RUN-B')"));
    msgs->clear();
    retype(box(w, "Text1"), QStringLiteral("9"));
    // Tab tries to leave the box. The focus check below shows that a held number keeps the user in
    // it.
    test::pressKey(box(w, "Text1"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Question No 9 Reserved By DESK-B"});
    EXPECT_EQ(focusName(), "Text1");
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_FrmQuestionBank")).isEmpty());
    // The whole window with its frame has to fit a screen 768 pixels high.
    EXPECT_LE(w->frameGeometry().height(), 768);
}
