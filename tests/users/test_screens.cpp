// The operator, operator group, user log and legacy user screens, driven as a clerk
// would use them, and their pictures for the gallery.

#include "UsersFixture.h"
#include "support/Gallery.h"
#include "support/Widgets.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/NumberReservation.h"
#include "common/UserLog.h"
#include "platform/Shell.h"
#include "db/Date.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "users/FrmLogin.h"
#include "users/FrmOperator.h"
#include "users/FrmOperatorGroup.h"
#include "users/FrmUserLogRegister.h"
#include "users/FrmUsermaster.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"
#include "users/RightsTreeWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>
#include <QApplication>
#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

using namespace raridi;
using namespace raridi::test;
using namespace raridi::users;
using raridi::common::app;

namespace {

// The doubled backslash is one separator in the path, and the ampersand belongs to the menu text,
// so it has to stay for itemByPath to find the node. A child is reached by adding a separator and
// its own text, as the tests do with Print.
const QString kFeesBill = QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation");
const QString kFeesStructure = QStringLiteral("FrmMainRaridi\\&Fees\\Monthly Fee Structure");

// Runs `fn` on the modal window of that name once it is up (the name is added to
// `seen`); the watch ends when `watching` turns false.
void onModalWindow(const QString &name, std::function<void(QWidget *)> fn, QStringList *seen,
                   std::shared_ptr<bool> watching, int triesLeft = 300)
{
    // A modal window runs its own event loop, so the test's own code stands still until it closes.
    // The timer still fires inside that loop. Everything is captured by value, so each retry
    // carries its own copies, but whatever `fn` itself holds by reference must outlive the watch.
    QTimer::singleShot(5, [=] {
        if (!*watching)
            return;
        // Comparing the name lets two watches wait side by side for dialogs that follow each
        // other: each passes over the window meant for the other and tries again.
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && w->objectName() == name) {
            *seen << name;
            // After `fn` no new timer is started, so a watch acts once at most. The name goes into
            // `seen` first, so it is recorded even if `fn` closes the window.
            fn(w);
        } else if (triesLeft > 0) {
            // 300 retries at 5 ms give the window at least a second and a half to appear. After
            // that the watch ends silently, and the test notices only by the name lacking in
            // `seen`.
            onModalWindow(name, fn, seen, watching, triesLeft - 1);
        }
    });
}


// Every test here starts from groups 1 and 2 and operator 1, with the Administrator logged in. The
// numbers the tests expect follow from that: the next new operator is 2 and the next new group is
// 3.
class Screens : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before any data is written.
        if (IsSkipped())
            return;
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addOperator(1, QStringLiteral("Administrator"), QStringLiteral("admin"), 1);
        // The clerks' group may not touch the monthly fee structure at all.
        withholdForGroup(2, QStringLiteral("mnuMreceipt"), 6, QStringLiteral("Monthly Fee Structure"), kFeesStructure);
        loginAs(QStringLiteral("Administrator"));
    }

    // The old text is selected first so that the typing replaces it. The keys arrive one by one,
    // so the screen sees each stage on the way: "12" is "1" for a moment.
    void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// One operator goes the whole way: entered by keyboard, saved, checked in the tables and called up
// again. The message script set up before Accept stays in force to the end, so its last count of 0
// covers all the steps after it too.
TEST_F(Screens, OperatorIsEnteredWithItsRightsAndShownWithoutItsPassword)
{
    FrmOperator w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    auto *name = find<QLineEdit>(&w, "Text2");
    auto *accept = find<QPushButton>(&w, "Command2");
    auto *tree = find<RightsTreeWidget>(&w, "TreeView1");
    EXPECT_EQ(no->text(), QStringLiteral("2"));
    EXPECT_EQ(find<ui::MaskedDateEdit>(&w, "MaskEdBox1")->Text(), Date::today().toString());
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(tree->topLevelItemCount(), 0) << "no group named yet";
    EXPECT_EQ(focused(), name);

    typeInto(name, QStringLiteral("new clerk"));
    EXPECT_EQ(name->text(), QStringLiteral("NEWCLERK")) << "capitals, and no blank in a user name";
    EXPECT_TRUE(find<QCheckBox>(&w, "Check1")->isChecked()) << "typing marks the screen changed";
    pressKey(name, Qt::Key_Return);
    EXPECT_EQ(focused(), find<QWidget>(&w, "Text3"));
    // The password is typed into whatever has the focus, not into a box looked up by name, so this
    // also proves that Enter moved on. The full stop, apostrophe and @ must all survive as far as
    // the login check below.
    QTest::keyClicks(focused(), QStringLiteral("Pw.1'@"));
    pressKey(Qt::Key_Return);
    QTest::keyClicks(focused(), QStringLiteral("Pw.1'@"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(&w, "Text3")->text(), QStringLiteral("Pw.1'@")) << "every printable character";
    auto *group = find<QLineEdit>(&w, "Text5");
    EXPECT_EQ(focused(), group);
    QTest::keyClicks(group, QStringLiteral("2"));
    pressKey(group, Qt::Key_Return); // a group's number is replaced by its name
    EXPECT_EQ(group->text(), QStringLiteral("CLERKS"));
    // Text5 shows the group's name while Text8 keeps its number. The number is what the saved row
    // must hold, as the query on Operator checks after Accept.
    EXPECT_EQ(find<QLineEdit>(&w, "Text8")->text(), QStringLiteral("2"));
    EXPECT_EQ(focused(), find<QWidget>(&w, "Text6"));
    // The tree is filled only once the group is known. The lookups below need its nodes, so the
    // test stops here if there are none.
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->itemByPath(kFeesStructure), nullptr) << "what the group withholds is not offered";
    QTreeWidgetItem *bill = tree->itemByPath(kFeesBill);
    ASSERT_NE(bill, nullptr);
    // Unticking the entry takes the nodes below it along: this single change gives five
    // OperatorRight rows on saving, and Print is found unticked when the operator is shown again.
    bill->setCheckState(0, Qt::Unchecked);

    MsgScript msgs;
    click(accept);
    EXPECT_EQ(msgs.count(), 0);
    // The stored password is tested through the login check itself, with the name as the screen
    // changed it (NEWCLERK) and the password exactly as typed.
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("NEWCLERK"), QStringLiteral("Pw.1'@")));
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT [group] FROM Operator WHERE Sno = 2")).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 2")), 5)
        << "the entry and its four rights";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Userlog WHERE Rectype = 'Operator' AND Action = 'Created'")), 1);
    EXPECT_EQ(no->text(), QStringLiteral("3")) << "on to the next new operator";
    EXPECT_TRUE(name->text().isEmpty());

    // The saved operator comes back with its rights, but no password.
    retype(no, QStringLiteral("2"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(name->text(), QStringLiteral("NEWCLERK"));
    EXPECT_TRUE(find<QLineEdit>(&w, "Text3")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>(&w, "Text4")->text().isEmpty());
    EXPECT_EQ(find<QLabel>(&w, "Label3")->text(), QStringLiteral("New Password"));
    ASSERT_NE(tree->itemByPath(kFeesBill), nullptr);
    EXPECT_EQ(tree->itemByPath(kFeesBill)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tree->itemByPath(kFeesBill + QStringLiteral("\\Print"))->checkState(0), Qt::Unchecked);
    // Filling the boxes and the tree from the tables must not count as a change, or Reject would
    // ask its question about an operator that was only looked at.
    EXPECT_FALSE(find<QCheckBox>(&w, "Check1")->isChecked());

    // A new number shows an empty screen; Reject with nothing typed closes at once.
    retype(no, QStringLiteral("7"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Going from operator 2 to the unused number 7 changes nothing that could be lost, so no
    // question comes. RejectAsksOnceSomethingWasTyped covers the other case.
    click(find<QPushButton>(&w, "Command4"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_FALSE(w.isVisible());
}

// The keys of the operator screen's number box, one after the other as a clerk uses
// them.
TEST_F(Screens, OperatorNumberBoxKeys)
{
    // With operators 1, 5 and 7 there are gaps at 2 to 4 and at 6. The paging steps must jump
    // them, and Insert must find the lowest one.
    addOperator(5, QStringLiteral("CLERK"), QStringLiteral("c"), 2);
    addOperator(7, QStringLiteral("TYPIST"), QStringLiteral("t"), 2);
    // Another desktop is entering operator 9.
    data().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) "
                               "VALUES ('Operator9', 'Operator', 'Sno', '9', 'OTHERDESK')"));
    FrmOperator w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    auto *name = find<QLineEdit>(&w, "Text2");
    auto *date = find<ui::MaskedDateEdit>(&w, "MaskEdBox1");
    auto *accept = find<QPushButton>(&w, "Command2");
    // Opening the screen counts on from the highest operator (7 + 1 = 8), while Insert further
    // down fills the lowest gap (2). The other desktop's hold on 9 does not affect either.
    EXPECT_EQ(no->text(), QStringLiteral("8")) << "the next number after the highest";

    // The steps are a sequence, not separate cases: each starts from the operator the one before
    // left on the screen, so they cannot be reordered or dropped singly.
    struct Step {
        const char *what;
        int key;
        const char *number; // the number box afterwards
        const char *name;   // the name box afterwards
        const char *focus;  // the focused control afterwards
    };
    // The start of the sequence is operator 5. PageDown goes to 7 as there is no 6, a second one
    // stays at 7, and PageUp then goes to 5, to 1 and stays at 1.
    retype(no, QStringLiteral("5"));
    const Step steps[] = {
        {"PageDown: the next listed operator", Qt::Key_PageDown, "7", "TYPIST", "Text1"},
        {"PageDown on the last one", Qt::Key_PageDown, "7", "TYPIST", "Text1"},
        {"PageUp", Qt::Key_PageUp, "5", "CLERK", "Text1"},
        {"PageUp", Qt::Key_PageUp, "1", "Administrator", "Text1"},
        {"PageUp on the first one", Qt::Key_PageUp, "1", "Administrator", "Text1"},
        {"Esc with a name: Accept", Qt::Key_Escape, "1", "Administrator", "Command2"},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        focus(no);
        pressKey(no, st.key);
        settle();
        EXPECT_EQ(no->text(), QString::fromLatin1(st.number));
        EXPECT_EQ(name->text(), QString::fromLatin1(st.name));
        // The name of the focused control is read next, so a screen without any focus must end the
        // test here and not crash it.
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(st.focus));
    }

    // Insert on a shown operator: today's date, and the lowest free number.
    date->setText(QStringLiteral("01/01/2020"));
    focus(no);
    pressKey(no, Qt::Key_Insert);
    EXPECT_EQ(date->Text(), Date::today().toString());
    // 1, 5 and 7 are taken, so 2 is the lowest free number.
    EXPECT_EQ(no->text(), QStringLiteral("2"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(name->text().isEmpty());
    // Where Esc leads depends on the name box: with a name it went to Accept in the last step
    // above, and with the box now empty it goes to Reject.
    pressKey(no, Qt::Key_Escape);
    EXPECT_EQ(focused(), find<QWidget>(&w, "Command4")) << "Esc without a name: Reject";

    // A number another desktop holds.
    MsgScript msgs;
    retype(no, QStringLiteral("9"));
    pressKey(no, Qt::Key_Escape);
    // The whole list of messages is compared, so typing the 9 must raise no message of its own.
    // Only leaving the box with Esc does, and it names the holder from the Cn column of the row
    // written above.
    EXPECT_EQ(msgs.texts(), QStringList{"Please Try Other No !!!\rNo Reserved By OTHERDESK ???"});
    EXPECT_EQ(focused(), no);

    // F2: the list of the operators the viewer may list; the chosen one is shown.
    retype(no, QStringLiteral("5"));
    QString title;
    QStringList headers;
    auto watching = std::make_shared<bool>(true);
    QStringList seen;
    // The watch has to be in place before F2 is pressed, because that call comes back only when
    // the list has closed. Title and headings are read inside it, while the list still exists.
    onModalWindow(QStringLiteral("VQ_FrmMulticolSelection"), [&](QWidget *list) {
        title = find<QLabel>(list, "Label10")->text();
        auto *grid = find<ui::FlexGrid>(list, "MSHFlexGrid1");
        for (int c = 0; c < 4; ++c)
            headers << grid->TextMatrix(0, c);
        // Typing the first letters moves the grid to TYPIST and Enter takes that row. The box held
        // 5 before, so the 7 found afterwards can only come from the list.
        QTest::keyClicks(grid, QStringLiteral("TYP"));
        QTest::keyClick(grid, Qt::Key_Return);
    }, &seen, watching);
    focus(no);
    pressKey(no, Qt::Key_F2);
    settle();
    *watching = false;
    EXPECT_EQ(seen, QStringList{"VQ_FrmMulticolSelection"});
    EXPECT_EQ(title, QStringLiteral("LIST OF ACCOUNT PARTY"));
    EXPECT_EQ(headers, (QStringList{"USER NO", "USER NAME", "GROUP", "MGT. PERSONAL"}));
    EXPECT_EQ(no->text(), QStringLiteral("7"));
    EXPECT_EQ(name->text(), QStringLiteral("TYPIST"));
}

// Insert takes a number with the framework's numbering and the number box's change
// gives up the one before with the program-wide one: every number the screen took is
// given up by the time it closes; another desktop's hold stays.
TEST_F(Screens, OperatorScreenGivesUpEveryNumberItHeld)
{
    addOperator(5, QStringLiteral("CLERK"), QStringLiteral("c"), 2);
    data().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) "
                               "VALUES ('Operator9', 'Operator', 'Sno', '9', 'OTHERDESK')"));
    // Reads the holds in the order of their names as text, where "Operator12" comes before
    // "Operator9". The expected lists below rely on that order.
    auto holds = [&] {
        QStringList out;
        auto rs = data().query(QStringLiteral("SELECT Sno FROM XXX ORDER BY Sno"));
        while (rs.next())
            out << rs.text(0);
        return out;
    };
    {
        // The inner block ends the window's life before the last check. Nothing closes the screen
        // by hand, so its going away must itself give up the number still held.
        FrmOperator w;
        showWindow(&w);
        auto *no = find<QLineEdit>(&w, "Text1");
        for (int i = 0; i < 3; ++i) {
            focus(no);
            pressKey(no, Qt::Key_Insert);
            // The expected hold is taken from the number box and not written out, so the test
            // demands one hold that matches the screen, whichever number Insert picks.
            EXPECT_EQ(holds(), (QStringList{QStringLiteral("Operator") + no->text(), "Operator9"}))
                << "one hold at a time, after Insert " << i + 1;
        }
        // Typing 12 passes through 1 on the way. Only the final number may remain held, along with
        // the other desktop's.
        retype(no, QStringLiteral("12"));
        EXPECT_EQ(holds(), (QStringList{"Operator12", "Operator9"}));
    }
    EXPECT_EQ(holds(), QStringList{"Operator9"});
}

// A data file this program cannot write: each screen says so (once in the run, not
// on every opening), and a typed number is refused with that reason rather than "No
// Reserved By" and a blank name.
TEST_F(Screens, OperatorScreensOnAReadOnlyDataFile)
{
    // The notice comes once in a run of the program, and an earlier test in the same process may
    // have used it up. Without this reset the first case would depend on the order of the tests.
    common::resetReservationNotice();
    // Writing is switched off only now, since SetUp had to write its groups and operator first.
    // Both statements act on the open connection, one for each kind of database.
    data().execScript(onPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                   : QStringLiteral("PRAGMA query_only = 1"));
    struct Case {
        const char *screen;
        // A function that makes the screen, not the screen itself: each one must be built inside
        // the loop, when the message script of its case is already listening.
        std::function<std::unique_ptr<QWidget>()> open;
        bool noticeExpected;
    };
    const Case cases[] = {
        {"operator", [] { return std::make_unique<FrmOperator>(); }, true},
        {"operator group", [] { return std::make_unique<FrmOperatorGroup>(); }, false}, // told already
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        MsgScript msgs;
        auto w = c.open();
        showWindow(w.get());
        auto *no = find<QLineEdit>(w.get(), "Text1");
        EXPECT_TRUE(no->text().isEmpty()) << "no number could be held";
        // An assertion that stops the test, because the message itself is read next. The operator
        // screen uses up the notice, so the group screen must open without one.
        ASSERT_EQ(msgs.count(), c.noticeExpected ? 1 : 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
        if (c.noticeExpected) {
            EXPECT_TRUE(msgs.last().startsWith(QLatin1String("The data file cannot be written"))) << msgs.last().toStdString();
        }
        // The notice is cleared away so that the count below covers the refusal alone.
        msgs.clear();
        retype(no, QStringLiteral("7"));
        pressKey(no, Qt::Key_Escape);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().startsWith(QLatin1String("Please Try Other No !!!\rThe data file cannot be written.\r")))
            << msgs.last().toStdString();
        EXPECT_EQ(focused(), no);
    }
    // Neither screen may leave a hold behind, neither for the number it wanted at opening nor for
    // the typed 7.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

TEST_F(Screens, OperatorOfAHigherLevelCannotBeTouched)
{
    addOperator(5, QStringLiteral("CLERK"), QStringLiteral("c"), 2);
    // CLERK is in group 2 and the Administrator in group 1, and the lower group number is the
    // higher level.
    loginAs(QStringLiteral("CLERK"));
    FrmOperator w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    // An operator out of reach is shown like an unused number, with a blank name and Accept. What
    // tells the two apart is that Frame3 is disabled, so nothing can be entered over him.
    retype(no, QStringLiteral("1"));
    EXPECT_TRUE(find<QLineEdit>(&w, "Text2")->text().isEmpty());
    EXPECT_EQ(find<QPushButton>(&w, "Command2")->text(), QStringLiteral("&Accept"));
    EXPECT_FALSE(find<QGroupBox>(&w, "Frame3")->isEnabled());
    // The clerk's own entry is allowed, and calling it up must enable the frame again after the
    // refusal.
    retype(no, QStringLiteral("5"));
    EXPECT_TRUE(find<QGroupBox>(&w, "Frame3")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(&w, "Text2")->text(), QStringLiteral("CLERK"));

    // Giving oneself a higher group is refused.
    auto *group = find<QLineEdit>(&w, "Text5");
    retype(group, QStringLiteral("1"));
    pressKey(group, Qt::Key_Return);
    // The higher group is still looked up and named in the box. It is refused only on saving, and
    // the row in the table keeps group 2.
    EXPECT_EQ(group->text(), QStringLiteral("ADMINISTRATOR"));
    MsgScript msgs;
    click(find<QPushButton>(&w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList{"Group Above Your Own Level Not Allowed ???"});
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT [group] FROM Operator WHERE Sno = 5")).toInt(), 2);
}

TEST_F(Screens, RejectAsksOnceSomethingWasTyped)
{
    FrmOperatorGroup w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    focus(no);
    // The refused letter leaves the 3 as it was but still marks the screen changed, and that is
    // enough for Reject to ask.
    QTest::keyClicks(no, QStringLiteral("x"));
    EXPECT_EQ(no->text(), QStringLiteral("3")) << "a letter does not go into the number box";
    EXPECT_TRUE(find<QCheckBox>(&w, "Check1")->isChecked());
    MsgScript msgs;
    // The answers are used up in order: the first Reject gets No and the window stays, the second
    // gets Yes and it closes. The same question must come both times.
    msgs.no().yes();
    click(find<QPushButton>(&w, "Command4"));
    EXPECT_TRUE(w.isVisible());
    click(find<QPushButton>(&w, "Command4"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(msgs.texts(), (QStringList{"Reject ???\rAre You Sure ?", "Reject ???\rAre You Sure ?"}));
}

TEST_F(Screens, OperatorGroupKeys)
{
    addGroup(12, QStringLiteral("TWELVE"));
    FrmOperatorGroup w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    auto *name = find<QLineEdit>(&w, "Text2");
    auto *accept = find<QPushButton>(&w, "Command2");
    // With groups 1, 2 and 12 the group screen opens on 3, the lowest gap. The operator screen
    // instead starts after its highest number.
    EXPECT_EQ(no->text(), QStringLiteral("3")) << "the lowest free number";
    EXPECT_EQ(focused(), name);

    // Each digit typed shows the group of the digits so far.
    focus(no);
    no->selectAll();
    // The keys are sent singly to look at the screen in between: 1 alone is the ADMINISTRATOR
    // group, and the 2 added to it makes 12.
    QTest::keyClick(no, Qt::Key_1);
    EXPECT_EQ(name->text(), QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    QTest::keyClick(no, Qt::Key_2);
    EXPECT_EQ(name->text(), QStringLiteral("TWELVE"));

    // `in` names the control that gets the key, since Esc does different things in the number box
    // and on a button. As in the operator's test, each step goes on from the one before, starting
    // at group 12.
    struct Step {
        const char *what;
        const char *in;
        int key;
        const char *number;
        const char *focus;
    };
    const Step steps[] = {
        {"PageUp", "Text1", Qt::Key_PageUp, "2", "Text1"},
        {"PageDown", "Text1", Qt::Key_PageDown, "12", "Text1"},
        {"PageDown on the last group", "Text1", Qt::Key_PageDown, "12", "Text1"},
        {"Esc with a name: Accept", "Text1", Qt::Key_Escape, "12", "Command2"},
        {"Esc on a button: the number box", "Command2", Qt::Key_Escape, "12", "Text1"},
        {"Enter in the name box: Accept", "Text2", Qt::Key_Return, "12", "Command2"},
        {"Up arrow in the name box: the number box", "Text2", Qt::Key_Up, "12", "Text1"},
        {"Insert: the lowest free number", "Text1", Qt::Key_Insert, "3", "Text1"},
        {"Esc without a name: Reject", "Text1", Qt::Key_Escape, "3", "Command4"},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        QWidget *in = find<QWidget>(&w, st.in);
        focus(in);
        pressKey(in, st.key);
        settle();
        EXPECT_EQ(no->text(), QString::fromLatin1(st.number));
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(st.focus));
    }
    // Checked once after the loop: the Insert step left the unused number 3 on the screen, and the
    // Esc after it only moved the focus.
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(Screens, OperatorGroupIsSavedShownAndDeleted)
{
    FrmOperatorGroup w;
    showWindow(&w);
    auto *no = find<QLineEdit>(&w, "Text1");
    auto *name = find<QLineEdit>(&w, "Text2");
    auto *accept = find<QPushButton>(&w, "Command2");
    auto *tree = find<RightsTreeWidget>(&w, "TreeView1");
    EXPECT_EQ(no->text(), QStringLiteral("3"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    // A new group starts with every right ticked; what is unticked is what gets withheld.
    EXPECT_TRUE(tree->tree().uncheckedRows().empty());
    EXPECT_EQ(focused(), name);

    typeInto(name, QStringLiteral("guest's"));
    EXPECT_EQ(name->text(), QStringLiteral("GUESTS"));
    QTreeWidgetItem *fees = tree->itemByPath(QStringLiteral("FrmMainRaridi\\&Fees"));
    fees->setCheckState(0, Qt::Unchecked);
    const int unticked = int(tree->tree().uncheckedRows().size());
    // Unticking the menu takes everything below it along. The lower bound only proves that this
    // happened; the exact number is kept and compared with the stored rows and with the tree shown
    // again.
    EXPECT_GT(unticked, 20);
    MsgScript msgs;
    click(accept);
    EXPECT_EQ(msgs.count(), 0);
    // One row is stored for each unticked node, so the table lists what the group may not do.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroupRight WHERE Sno = 3")), unticked);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = 3")).toString(),
              QStringLiteral("GUESTS"));
    // The date is stored as ISO text, so it is turned back into a Date before comparing.
    EXPECT_EQ(Date::fromIso(data().scalar(QStringLiteral("SELECT GDate FROM OperatorGroup WHERE Sno = 3")).toString()),
              Date::today());
    // Saving also leaves the group's name in the shared application state, as typed and changed by
    // the screen.
    EXPECT_EQ(app().pickReturn, QStringLiteral("GUESTS"));
    EXPECT_EQ(no->text(), QStringLiteral("4"));

    // The same name for another group is refused, whatever its case.
    typeInto(name, QStringLiteral("Guests "));
    click(accept);
    EXPECT_EQ(msgs.texts(), QStringList{"Duplicate User Name Not Allowed ???"});
    EXPECT_EQ(focused(), name);

    // Shown again: exactly the stored nodes are unticked, each by its own row.
    msgs.clear();
    focus(no);
    no->selectAll();
    QTest::keyClicks(no, QStringLiteral("3"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(name->text(), QStringLiteral("GUESTS"));
    EXPECT_EQ(int(tree->tree().uncheckedRows().size()), unticked);
    EXPECT_EQ(tree->itemByPath(QStringLiteral("FrmMainRaridi\\&Fees"))->checkState(0), Qt::Unchecked);

    // Deleted: the row goes, its rights rows stay, and the number is not given again.
    msgs.yes();
    click(find<QPushButton>(&w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroup WHERE Sno = 3")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroupRight WHERE Sno = 3")), unticked);
    EXPECT_EQ(accept->text(), QStringLiteral("&Accept"));
    // The screen still stands on number 3 after the deletion, now as a new entry. Saving under it
    // is refused, which the last count confirms by finding no row.
    typeInto(name, QStringLiteral("NEWGROUP"));
    click(accept);
    EXPECT_EQ(msgs.last(),
              QStringLiteral("Please Try Other No !!!\rNo 3 was deleted: the number of a deleted entry is not given again ???"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroup WHERE Sno = 3")), 0);
}

TEST_F(Screens, UserLogRegisterListsThePeriodInTimeOrder)
{
    using common::WriteUserLogAt;
    const QDate d(2024, 5, 10);
    // The entries are written out of order on purpose: 15:04 before 09:30. The 23:00 of the day
    // before and the 01:00 of the day after lie close to the borders of the one-day period.
    WriteUserLogAt(data(), QStringLiteral("A"), QStringLiteral("Money Receipt"), QStringLiteral("7"),
                   QStringLiteral("Created"), QDateTime(d, QTime(15, 4, 5)));
    WriteUserLogAt(data(), QStringLiteral("B"), QStringLiteral("Admission"), QStringLiteral("12"),
                   QStringLiteral("Deleted"), QDateTime(d, QTime(9, 30, 0)));
    WriteUserLogAt(data(), QStringLiteral("C"), QStringLiteral("Voucher"), QStringLiteral("3"),
                   QStringLiteral("Modified"), QDateTime(d.addDays(-1), QTime(23, 0, 0)));
    WriteUserLogAt(data(), QStringLiteral("D"), QStringLiteral("Voucher"), QStringLiteral("4"),
                   QStringLiteral("Modified"), QDateTime(d.addDays(1), QTime(1, 0, 0)));

    FrmUserLogRegister w;
    w.fill(Date(d), Date(d));
    auto *grid = find<ui::FlexGrid>(&w, "MSHFlexGrid1");
    EXPECT_EQ(find<QLabel>(&w, "Label4")->text(), QStringLiteral("Login Users Detail From 10/05/2024 To 10/05/2024"));
    // The one-day period gives three rows, the headings and entries B and A. Entries C and D on
    // the neighbouring days must stay out.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->Cols(), 6);
    QStringList headings;
    for (int c = 0; c < 6; ++c)
        headings << grid->TextMatrix(0, c);
    EXPECT_EQ(headings, (QStringList{"Date", "Time", "Rec No", "Rec Type", "Task Done", "User Name"}));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("09:30:00 AM"));
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("B"));
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("10/05/2024"));
    // Times are shown on the twelve-hour clock: 15:04:05 becomes 03:04:05 PM, though the rows
    // still follow the real time and not this text.
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("03:04:05 PM"));
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("Created"));
    EXPECT_EQ(grid->ColWidth(3), 3000);

    // Filling the same window again must replace the old rows, not add to them. The three days
    // give the headings and all four entries, from C the day before to D the day after.
    w.fill(Date(d.addDays(-1)), Date(d.addDays(1)));
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("C"));
    EXPECT_EQ(grid->TextMatrix(4, 5), QStringLiteral("D"));

    // A period without rows: the headings and one empty row.
    w.fill(Date(2023, 1, 1), Date(2023, 1, 31));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(0, 4), QStringLiteral("Task Done"));
    EXPECT_TRUE(grid->TextMatrix(1, 0).isEmpty());

    // The window is shown only now because fill works on a hidden one, while the key press needs
    // it on the screen. Esc asks first, and No leaves it open.
    showWindow(&w);
    MsgScript msgs;
    msgs.no();
    pressKey(grid, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
}

TEST_F(Screens, UserLogRegisterAfterThePeriodIsGivenAndItsExport)
{
    // The financial year from April 2024 to March 2025, which the register must fall back on when
    // both date boxes are left blank.
    data().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    common::WriteUserLogAt(data(), QStringLiteral("CLERK"), QStringLiteral("Money Receipt"), QStringLiteral("17"),
                           QStringLiteral("Created"), QDateTime(QDate(2024, 5, 10), QTime(10, 15, 0)));
    QTemporaryDir folder;
    common::setExportFolder(folder.path());
    // Records what the program asks the system to open, so the exported workbook can be found and
    // read below.
    platform::ShellRecorder shell;

    // Esc in the period dialog: no register.
    QStringList seen;
    auto watching = std::make_shared<bool>(true);
    onModalWindow(QStringLiteral("FrmDatedialog"), [](QWidget *d) {
        pressKey(find<QWidget>(d, "MaskEdBox1"), Qt::Key_Escape);
    }, &seen, watching);
    // This watch should never act. If the register came up after all, it would close it, so the
    // test could not hang, and the name in `seen` would make the check fail.
    onModalWindow(QStringLiteral("FrmUserLogRegister"), [](QWidget *r) { static_cast<QDialog *>(r)->reject(); },
                  &seen, watching);
    ShowUserLogRegister(nullptr);
    settle();
    *watching = false;
    EXPECT_EQ(seen, QStringList{"FrmDatedialog"});

    // Both boxes blanked and Enter: the financial year; the register lists it and
    // exports its grid with the title.
    seen.clear();
    // A new flag, not the old one set to true again: the unused register watch above may still
    // have a timer waiting on the old flag, and would wake up and close the register of this
    // second run.
    watching = std::make_shared<bool>(true);
    QString title;
    int rows = 0;
    onModalWindow(QStringLiteral("FrmDatedialog"), [](QWidget *d) {
        find<ui::MaskedDateEdit>(d, "MaskEdBox1")->setText(QString());
        find<ui::MaskedDateEdit>(d, "MaskEdBox2")->setText(QString());
        pressKey(find<QWidget>(d, "MaskEdBox2"), Qt::Key_Return);
    }, &seen, watching);
    onModalWindow(QStringLiteral("FrmUserLogRegister"), [&](QWidget *r) {
        title = find<QLabel>(r, "Label4")->text();
        rows = find<ui::FlexGrid>(r, "MSHFlexGrid1")->Rows();
        // Triggering Mnucancel makes the export and mnuexit closes the register. Two separate
        // passes keep that order, however the window lists its actions.
        for (QAction *a : r->findChildren<QAction *>())
            if (a->objectName() == QLatin1String("Mnucancel"))
                a->trigger();
        for (QAction *a : r->findChildren<QAction *>())
            if (a->objectName() == QLatin1String("mnuexit"))
                a->trigger();
    }, &seen, watching);
    ShowUserLogRegister(nullptr);
    settle();
    *watching = false;
    // The folder setting is undone before the checks that can leave the test early, so that it
    // does not outlast the temporary folder.
    common::setExportFolder(QString());
    EXPECT_EQ(seen, (QStringList{"FrmDatedialog", "FrmUserLogRegister"}));
    EXPECT_EQ(title, QStringLiteral("Login Users Detail From 01/04/2024 To 31/03/2025"));
    EXPECT_EQ(rows, 2);
    // The path of the workbook is taken from this list next, so the test stops here if nothing was
    // opened.
    ASSERT_EQ(shell.opened().size(), 1) << "the workbook is opened for the clerk";
    QProcess unzip;
    // An .xlsx file is a zip archive that keeps its cell texts in xl/sharedStrings.xml. The test
    // needs the unzip program on the machine; -p writes that one part to standard output.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), shell.opened().first(), QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *text : {"Login Users Detail From 01/04/2024 To 31/03/2025", "Task Done", "Money Receipt", "CLERK"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(text))) << text;
}

TEST_F(Screens, LegacyUsersKeepNoReadablePassword)
{
    FrmUsermaster w;
    showWindow(&w);
    MsgScript msgs;
    auto *name = find<QLineEdit>(&w, "Text1");
    auto *accept = find<QPushButton>(&w, "Command2");
    // Here the blank in the name stays and only the case changes, unlike on the operator screen,
    // where NEWCLERK lost it.
    typeInto(name, QStringLiteral("old hand"));
    EXPECT_EQ(name->text(), QStringLiteral("OLD HAND"));
    click(accept);
    EXPECT_EQ(msgs.last(), QStringLiteral("Please Enter Password ???"));
    // The two entries differ only in the case of one letter, so this proves that the passwords are
    // compared exactly.
    typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("Pw"));
    typeInto(find<QLineEdit>(&w, "Text3"), QStringLiteral("PW"));
    click(accept);
    EXPECT_EQ(msgs.last(), QStringLiteral("Please Verify Password ???"));
    find<QLineEdit>(&w, "Text3")->setText(QStringLiteral("Pw"));
    // Check2 becomes the Modify column and the third module Empappointment. Both are switched off
    // here and must be stored as 0, while Entry, left alone, is stored as 1.
    find<QCheckBox>(&w, "Check2")->setChecked(false);
    auto *modules = find<QListWidget>(&w, "List1");
    ASSERT_EQ(modules->count(), 18);
    modules->item(2)->setCheckState(Qt::Unchecked); // EMPLOYEE APPOINTMENT
    msgs.no();
    click(accept);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [user]")), 0) << "No to the question writes nothing";
    msgs.yes();
    click(accept);
    EXPECT_EQ(msgs.last(), QStringLiteral("Accept  !!!\rAre you Sure ?"));
    auto rs = data().query(QStringLiteral("SELECT * FROM [user]"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("Username"), QStringLiteral("OLD HAND"));
    EXPECT_TRUE(isPasswordHash(rs.text("Password")));
    EXPECT_EQ(rs.integer("Modify"), 0);
    EXPECT_EQ(rs.integer("Empappointment"), 0);
    EXPECT_EQ(rs.integer("Entry"), 1);
    EXPECT_TRUE(name->text().isEmpty()) << "the screen starts afresh";

    auto *list = find<QComboBox>(&w, "Combo1");
    ASSERT_EQ(list->count(), 1);
    // Setting the combo box from code would not send this signal, which stands for a choice made
    // by the user, so the test sends it itself.
    emit list->activated(0);
    EXPECT_EQ(name->text(), QStringLiteral("OLD HAND"));
    EXPECT_TRUE(find<QLineEdit>(&w, "Text2")->text().isEmpty());
    EXPECT_FALSE(find<QCheckBox>(&w, "Check2")->isChecked());
    EXPECT_EQ(modules->item(2)->checkState(), Qt::Unchecked);
    // Rights changed without a password keep the stored one.
    const QString hash = data().scalar(QStringLiteral("SELECT Password FROM [user]")).toString();
    find<QCheckBox>(&w, "Check2")->setChecked(true);
    msgs.yes();
    click(accept);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Password FROM [user]")).toString(), hash);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Modify FROM [user]")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [user]")), 1);

    // Lower case and a trailing blank still have to find OLD HAND for deletion. The list must lose
    // the entry as well.
    name->setText(QStringLiteral("old hand "));
    msgs.yes();
    click(find<QPushButton>(&w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [user]")), 0);
    EXPECT_EQ(list->count(), 0);

    // A click on a frame leaves the window open; one on its own background closes it.
    click(find<QWidget>(&w, "Frame2"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(w.isVisible());
    QPoint background;
    // Looks for a spot that no control covers, trying every second pixel. A null QPoint is (0, 0),
    // so starting at 1 keeps any spot found from looking like none. The inner break leaves only
    // one row; the test in the outer loop ends the search.
    for (int y = 1; y < w.height() && background.isNull(); y += 2)
        for (int x = 1; x < w.width(); x += 2)
            if (!w.childAt(x, y)) {
                background = QPoint(x, y);
                break;
            }
    ASSERT_FALSE(background.isNull());
    click(&w, Qt::LeftButton, Qt::NoModifier, background);
    EXPECT_FALSE(w.isVisible());
}

// The user-name list taken again on the user shown (Enter on its entry) is no choice: the
// rights the clerk ticked stay and are saved; another user is shown only once the clerk
// agrees to drop what was ticked.
TEST_F(Screens, LegacyUserListTakenAgainKeepsWhatWasTicked)
{
    for (const char *n : {"ANIL", "BINA"}) {
        LegacyUser u;
        // Both users are saved with the default rights, so a ticked Modify box means a user as
        // stored and an unticked one means the clerk's own change.
        u.userName = QString::fromLatin1(n);
        u.password = u.verify = QStringLiteral("pw");
        users::SaveLegacyUser(data(), u);
    }
    FrmUsermaster w;
    showWindow(&w);
    MsgScript msgs;
    auto *name = find<QLineEdit>(&w, "Text1");
    auto *list = find<QComboBox>(&w, "Combo1");
    auto *modify = find<QCheckBox>(&w, "Check2");
    auto *modules = find<QListWidget>(&w, "List1");
    // Space in the empty name box opens the list; Down shows ANIL, Enter goes on.
    focus(name);
    pressKey(name, Qt::Key_Space);
    // Space goes to the list only from an empty name box, which is why the helpers below clear the
    // box before pressing it.
    ASSERT_EQ(focused(), list);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("ANIL"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("ANIL"));
    EXPECT_TRUE(modify->isChecked());
    // Modify taken away with Space, one module switched off.
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Return);
    ASSERT_EQ(focused(), modify);
    pressKey(modify, Qt::Key_Space);
    EXPECT_FALSE(modify->isChecked());
    modules->item(2)->setCheckState(Qt::Unchecked);

    // Back in the emptied name box: the list dropped down and Enter on ANIL, who is shown.
    const auto enterOnShownEntry = [&] {
        focus(name);
        name->selectAll();
        pressKey(name, Qt::Key_Backspace);
        pressKey(name, Qt::Key_Space);
        ASSERT_EQ(focused(), list);
        // Alt with Down opens the popup without moving to another entry, so the list still stands
        // on ANIL.
        pressKey(list, Qt::Key_Down, Qt::AltModifier);
        settle();
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        pressKey(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Return);
        settle();
        pressKey(Qt::Key_Return);
        settle();
    };
    enterOnShownEntry();
    // The name was wiped to reach the list, and it must come back although taking the same user
    // again counts as no choice.
    EXPECT_EQ(name->text(), QStringLiteral("ANIL"));
    EXPECT_FALSE(modify->isChecked()) << "the user shown, taken again, is no choice";
    EXPECT_EQ(modules->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(msgs.count(), 0);

    // Another user after a tick: No keeps ANIL as ticked, Yes shows BINA.
    const auto downToBina = [&] {
        focus(name);
        name->selectAll();
        pressKey(name, Qt::Key_Backspace);
        pressKey(name, Qt::Key_Space);
        pressKey(Qt::Key_Down);
    };
    msgs.no();
    downToBina();
    EXPECT_EQ(msgs.last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
    // After No the list itself must go back to ANIL, or it would name one user while the screen
    // holds the rights of another.
    EXPECT_EQ(list->currentText(), QStringLiteral("ANIL"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("ANIL"));
    EXPECT_FALSE(modify->isChecked());

    msgs.yes();
    click(find<QPushButton>(&w, "Command2"));
    // Both changes made before the list was taken again and before the refused move to BINA must
    // reach the table.
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Modify FROM [user] WHERE Username = 'ANIL'")).toInt(), 0);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Empappointment FROM [user] WHERE Username = 'ANIL'")).toInt(), 0);

    // After the save the screen starts afresh: each entry the arrows reach shows at once, unasked.
    const int asked = msgs.count();
    downToBina();
    EXPECT_EQ(list->currentText(), QStringLiteral("ANIL"));
    EXPECT_FALSE(modify->isChecked()) << "ANIL as saved";
    pressKey(Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("BINA"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("BINA"));
    EXPECT_TRUE(modify->isChecked());
    EXPECT_EQ(msgs.count(), asked);
}

// Each window lives in its own block and is gone before the next one is made. The log entries have
// fixed dates, so the register's picture does not change with the day of the run.
TEST_F(Screens, Gallery)
{
    OperatorFlags f;
    f.autoComplete = true;
    addOperator(5, QStringLiteral("CLERK"), QStringLiteral("c"), 2, f);
    // Gives CLERK one withheld right of his own, on top of what his group withholds, so the tree
    // in his picture has something unticked.
    withholdForOperator(5, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Print"), kFeesBill + QStringLiteral("\\Print"));
    common::WriteUserLogAt(data(), QStringLiteral("CLERK"), QStringLiteral("Money Receipt"), QStringLiteral("17"),
                           QStringLiteral("Created"), QDateTime(QDate(2024, 5, 10), QTime(10, 15, 0)));
    common::WriteUserLogAt(data(), QStringLiteral("Administrator"), QStringLiteral("Operator"), QStringLiteral("5"),
                           QStringLiteral("Modified"), QDateTime(QDate(2024, 5, 10), QTime(16, 2, 9)));
    {
        FrmLogin w;
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("FrmLogin")).isEmpty());
    }
    {
        FrmOperator w;
        w.resize(1100, 700);
        showWindow(&w);
        auto *no = find<QLineEdit>(&w, "Text1");
        no->setText(QStringLiteral("5"));
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("Vq_FrmOperator")).isEmpty());
    }
    {
        FrmOperatorGroup w;
        w.resize(1000, 600);
        showWindow(&w);
        find<QLineEdit>(&w, "Text1")->setText(QStringLiteral("2"));
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("Vq_FrmOperatorGroup")).isEmpty());
    }
    {
        FrmUserLogRegister w;
        // The period is the whole of May 2024, which takes in both entries written above for the
        // 10th.
        w.fill(Date(2024, 5, 1), Date(2024, 5, 31));
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("FrmUserLogRegister")).isEmpty());
    }
    {
        FrmUsermaster w;
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("FrmUsermaster")).isEmpty());
    }
}

} // namespace
