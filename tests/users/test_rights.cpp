// The operator's rights: menu entries hidden at start-up, buttons of the screens
// enabled or not, and every action refused when the right is withheld, however the
// screen was reached.

#include "UsersFixture.h"
#include "support/Widgets.h"

#include "db/Date.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace raridi;
using namespace raridi::test;
using namespace raridi::users;

namespace {

// The tests compare this text whole with the message shown, so it must agree with the real one to
// the character.
const QString kNoOpen = QStringLiteral("You Have No Right To Open This Screen ???");

// A screen as the areas build them: its buttons carry their roles, and its actions
// ask for the right before they act (a toolbar button, a key or a chooser may call
// them while the button is greyed).
class SampleScreen : public QWidget {
public:
    QPushButton *accept, *del, *print, *quickAdd, *ok;
    // The screen's own toolbar reaches the same actions without the (maybe greyed)
    // buttons.
    QToolBar *tools;
    // Each action that gets past its rights check adds one word here, in the order of the calls. A
    // refused action adds nothing, which is how the tests tell the two apart.
    QStringList done;

    // Builds two ways to the same three actions: toolbar buttons wired to them, which carry no
    // role and so stay enabled, and push buttons with roles, which the rights can grey. The push
    // buttons are not connected to anything; the tests look at their state and call the actions
    // themselves.
    SampleScreen()
    {
        auto *h = new QHBoxLayout(this);
        tools = new QToolBar(this);
        // The object name is what clickTool() searches for. Passing this as the context ends the
        // connection when the screen is destroyed.
        tools->addAction(QStringLiteral("Save"), this, [this] { save(); })->setObjectName(QStringLiteral("ToolSave"));
        tools->addAction(QStringLiteral("Delete"), this, [this] { remove(); })->setObjectName(QStringLiteral("ToolDelete"));
        tools->addAction(QStringLiteral("Print"), this, [this] { printIt(); })->setObjectName(QStringLiteral("ToolPrint"));
        h->addWidget(tools);
        accept = add("Command2", "&Accept", Role::Save);
        del = add("Command3", "&Delete", Role::Delete);
        print = add("Command5", "&Print", Role::Print);
        quickAdd = add("Command9", "2", Role::QuickAdd);
        ok = add("Command6", "&Ok", Role::Ok);
        for (QPushButton *b : {accept, del, print, quickAdd, ok})
            h->addWidget(b);
    }
    // Clicks the toolbar button of an action.
    void clickTool(const char *actionName)
    {
        // The toolbar makes a QToolButton for each action, and widgetForAction() finds it. A name
        // that matches no action clicks nothing and reports nothing, so a misspelt name would show
        // up just as a missing entry in done.
        for (QAction *a : tools->actions())
            if (a->objectName() == QLatin1String(actionName))
                if (auto *b = qobject_cast<QToolButton *>(tools->widgetForAction(a)))
                    test::click(b);
    }
    // One action serves new and stored records, so the right it asks for depends on the caption of
    // the Accept button: "&Modify" asks for Modify, and any other text for Save.
    void save()
    {
        const bool existing = accept->text() == QLatin1String("&Modify");
        if (checkFormRight(this, existing ? Role::Modify : Role::Save))
            done << QStringLiteral("saved");
    }
    void remove()
    {
        if (checkFormRight(this, Role::Delete))
            done << QStringLiteral("deleted");
    }
    void printIt()
    {
        if (checkFormRight(this, Role::Print))
            done << QStringLiteral("printed");
    }

private:
    // The button becomes a child of the screen, which deletes it. Registering its role ties it to
    // a right; its name and caption alone do not say which right governs it.
    QPushButton *add(const char *name, const char *caption, Role role)
    {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        registerButtonRole(b, role);
        return b;
    }
};

// Sets up three groups and two operators for the tests below. The numbers come back throughout:
// CLERK is operator 5 in group 2, so withholdForGroup(2, ...) and withholdForOperator(5, ...) both
// reach him, while group 3 has no operator and serves as a stranger.
class Rights : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so this one has to stop by
        // itself before it uses the data file.
        if (IsSkipped())
            return;
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addGroup(3, QStringLiteral("GUESTS"));
        addOperator(1, QStringLiteral("Administrator"), QStringLiteral("admin"), 1);
        addOperator(5, QStringLiteral("CLERK"), QStringLiteral("pw"), 2);
    }

    // The order matters: the login comes first, then the main window is made, and last the rights
    // are applied to its menu, which must exist by then.
    void startAs(const QString &user)
    {
        loginAs(user);
        mainWindow();
        ApplyMenuRights(user, mainWindow_.get(), data());
    }
};

// The tables hold what is taken away, not what is granted: with no row at all, the operator may do
// everything the entry offers.
struct Withheld {
    int by; // 1 the operator's group, 2 the operator, 3 another group, 4 another form
    const char *menuName;
    int index;
    const char *right;
};

// The button states and the refusals are separate fields because they can differ: a button may be
// enabled while its action is still refused, as in the case of the class 2 master.
struct RightsCase {
    const char *what;
    std::vector<Withheld> rows;
    const char *item; // the screen's menu key
    bool hidden;      // the operator may not use the entry at all
    bool acceptOn, deleteOn, printOn;
    bool saveRefused, deleteRefused, printRefused;
};

// Runs each case through the whole chain: rows in the data file, login, menu, opening through the
// registry, button states, then the actions called directly and from the toolbar. A right must
// hold at each of these points.
TEST_F(Rights, GroupAndOperatorRightsOnMenuButtonsAndActions)
{
    // An entry disappears when Entry, Modify and Delete are all withheld, no matter whether the
    // group or the operator row does it. Entry, Modify and Print together leave it visible, since
    // Delete still works: Accept and Print are greyed and one action of three succeeds.
    const RightsCase cases[] = {
        {"nothing withheld", {}, "mnuMreceipt(3)", false, true, true, true, false, false, false},
        {"group withholds Entry", {{1, "mnuMreceipt", 3, "Entry"}}, "mnuMreceipt(3)", false,
         false, true, true, true, false, false},
        {"operator withholds Print", {{2, "mnuMreceipt", 3, "Print"}}, "mnuMreceipt(3)", false,
         true, true, false, false, false, true},
        {"Entry, Modify and Delete split between group and operator",
         {{1, "mnuMreceipt", 3, "Delete"}, {2, "mnuMreceipt", 3, "Modify"}, {1, "mnuMreceipt", 3, "Entry"}},
         "mnuMreceipt(3)", true, false, false, false, true, true, true},
        {"Entry, Modify and Print leave the entry", {{1, "mnuMreceipt", 3, "Entry"}, {2, "mnuMreceipt", 3, "Modify"},
                                                     {2, "mnuMreceipt", 3, "Print"}},
         "mnuMreceipt(3)", false, false, true, false, true, false, true},
        {"the same right withheld twice", {{1, "mnuMreceipt", 3, "Entry"}, {2, "mnuMreceipt", 3, "Entry"}},
         "mnuMreceipt(3)", false, false, true, true, true, false, false},
        {"the whole entry unticked", {{2, "mnuMreceipt", 3, "Demand Bill Creation"}}, "mnuMreceipt(3)", true,
         false, false, false, true, true, true},
        {"an entry without rights class", {{2, "mnuMreceipt", 9, "Print"}}, "mnuMreceipt(9)", true,
         false, false, false, true, true, true},
        {"the menu above it", {{1, "mnuFees", 0, "&Fees"}}, "mnuMreceipt(3)", true,
         false, false, false, true, true, true},
        {"another entry of the same array", {{1, "mnuMreceipt", 0, "Entry"}}, "mnuMreceipt(3)", false,
         true, true, true, false, false, false},
        {"another group's rows", {{3, "mnuMreceipt", 3, "Entry"}}, "mnuMreceipt(3)", false,
         true, true, true, false, false, false},
        {"rows of another form", {{4, "mnuMreceipt", 3, "Entry"}}, "mnuMreceipt(3)", false,
         true, true, true, false, false, false},
        {"a register's Print withheld alone", {{2, "mnuAdmRpt", 0, "Print"}}, "mnuAdmRpt(0)", false,
         true, true, false, false, false, true},
        // A master without a list in the report window (Session) has no Print right to
        // grant: a print asked under its item is refused.
        {"a master of class 2", {{2, "mnuStudentMastercreation", 2, "Modify"}}, "mnuStudentMastercreation(2)", false,
         true, true, true, false, false, true},
    };
    for (const RightsCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that a case sees no rows of the one before it.
        data().exec(QStringLiteral("DELETE FROM OperatorRight"));
        data().exec(QStringLiteral("DELETE FROM OperatorGroupRight"));
        for (const Withheld &w : c.rows) {
            const QString name = QString::fromLatin1(w.menuName), right = QString::fromLatin1(w.right);
            // Kind 4 writes a row for the same operator, entry and right, but under another form
            // name. It must have no effect, which shows that the form name is part of the look-up.
            if (w.by == 1)
                withholdForGroup(2, name, w.index, right);
            else if (w.by == 2)
                withholdForOperator(5, name, w.index, right);
            else if (w.by == 3)
                withholdForGroup(3, name, w.index, right);
            else
                data().exec(QStringLiteral("INSERT INTO OperatorRight (Sno, Rights, Formname, MenuName, MenuIndex, RightName) "
                                           "VALUES (5, 'x', 'FrmOther', ?, ?, ?)"),
                            {name, w.index, right});
        }
        startAs(QStringLiteral("CLERK"));
        // Failed rights refuse everything as well, so without this check a failed read could pass
        // for a correct refusal in the hidden cases.
        ASSERT_EQ(OperatorRights::current().status(), OperatorRights::Status::Loaded);

        QString name;
        int index = 0;
        // Splits a key such as "mnuMreceipt(3)" into the name "mnuMreceipt" and the index 3.
        ASSERT_TRUE(common::MenuTree::parseKey(QString::fromLatin1(c.item), &name, &index));
        EXPECT_EQ(!common::hooks::mayUse(name, index), false) << "no rights check registered yet";
        auto &registry = ui::ScreenRegistry::instance();
        // The registry is one shared instance, so screens bound earlier must go before this case
        // binds its own.
        registry.clear();
        SampleScreen *screen = nullptr;
        // open() returns a plain QWidget, so the factory also keeps the typed pointer, through
        // which the buttons and done are reached later.
        registry.registerScreen(QString::fromLatin1(c.item), QStringLiteral("Sample"), [&screen] {
            screen = new SampleScreen;
            return screen;
        });
        // From here on the hooks and registry.open() ask the operator's rights; until this call
        // the hook allowed the entry.
        registerUsersScreens(registry);

        // The menu, and the toolbar's and task picker's check.
        EXPECT_EQ(!OperatorRights::current().mayUse(name, index), c.hidden);
        EXPECT_EQ(!common::hooks::mayUse(name, index), c.hidden);
        // The entry's own action is looked up just when the first row names that entry. In the
        // case of "mnuFees" the row hides the menu above, so the entry's own visibility is not
        // examined.
        if (c.rows.size() && c.rows[0].menuName == name && c.hidden) {
            EXPECT_FALSE(action(name, index)->isVisible());
        }

        // The screen reached through the registry (menu, toolbar button, task picker).
        MsgScript msgs;
        QWidget *opened = registry.open(QString::fromLatin1(c.item));
        if (c.hidden) {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(msgs.texts(), QStringList{kNoOpen});
            msgs.clear();
            // A screen made another way (a chooser, a quick-add) still meets the rights.
            screen = new SampleScreen;
            // Nothing was opened, so the rights are applied by hand to the new screen; otherwise
            // its buttons would keep their enabled state.
            ApplyFormRights(screen, QString::fromLatin1(c.item));
        } else {
            ASSERT_NE(opened, nullptr);
        }
        EXPECT_EQ(screen->accept->isEnabled(), c.acceptOn);
        EXPECT_EQ(screen->del->isEnabled(), c.deleteOn);
        EXPECT_EQ(screen->print->isEnabled(), c.printOn);
        // The quick-add button follows the Entry right like Accept here, because the operator's
        // Nomastercreation setting is not set in these cases.
        EXPECT_EQ(screen->quickAdd->isEnabled(), c.acceptOn);
        EXPECT_TRUE(screen->ok->isEnabled()) << "an Ok button is not governed at opening";

        // The calls go past the buttons, so a greyed button cannot be what stops them.
        screen->save();
        screen->remove();
        screen->printIt();
        // The list is built in the order of the three calls above, because comparing string lists
        // depends on order.
        QStringList expected;
        if (!c.saveRefused)
            expected << QStringLiteral("saved");
        if (!c.deleteRefused)
            expected << QStringLiteral("deleted");
        if (!c.printRefused)
            expected << QStringLiteral("printed");
        EXPECT_EQ(screen->done, expected);
        // Each refusal shows one message. With Entry alone withheld the sum is 1 + 0 + 0 = 1; for
        // a hidden entry it is 3.
        const int refusals = int(c.saveRefused) + int(c.deleteRefused) + int(c.printRefused);
        EXPECT_EQ(msgs.count(), refusals);

        // The same actions reached from the screen's toolbar buttons, which no rights
        // grey: the actions themselves refuse.
        screen->done.clear();
        msgs.clear();
        test::showWindow(screen);
        screen->clickTool("ToolSave");
        screen->clickTool("ToolDelete");
        screen->clickTool("ToolPrint");
        EXPECT_EQ(screen->done, expected) << "through the toolbar";
        EXPECT_EQ(msgs.count(), refusals) << "through the toolbar";
        // The test made this screen itself, without a parent, and so has to delete it; an opened
        // one came from the registry and is not deleted here.
        if (c.hidden)
            delete screen;
        registry.clear();
        // Takes the rights check out of the hooks again; otherwise the next case would fail where
        // it expects an unregistered check to allow the entry.
        common::hooks::resetAll();
    }
}

// The counterpart, an operator of group 2 who loses this menu, is in the next test.
TEST_F(Rights, OnlyTheAdministratorsGroupKeepsTheServicesMenu)
{
    startAs(QStringLiteral("Administrator"));
    EXPECT_TRUE(action(QStringLiteral("mnuservices"))->isVisible());
}

// The rights withheld from an entry are kept as a comma-separated text in the tag of its menu
// action. This test follows that text from the rows through the tag to hasRight(), and again after
// a reload.
TEST_F(Rights, RightsTextOfEachEntryAndTheServicesMenu)
{
    withholdForGroup(2, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"));
    withholdForOperator(5, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"));
    withholdForOperator(5, QStringLiteral("MVCH"), 3, QStringLiteral("Entry"));
    data().exec(QStringLiteral("UPDATE Operator SET MRTStartno = 250, MAdjprefix = 'ADJ', Empindbook = 1 WHERE Sno = 5"));
    loginAs(QStringLiteral("CLERK"));
    mainWindow(5);
    ApplyMenuRights(QStringLiteral("CLERK"), mainWindow_.get(), data());

    // The group's row and the operator's row each add their word; duplicates are not merged.
    EXPECT_EQ(common::menu::tag(action(QStringLiteral("mnuMreceipt"), 3)), QStringLiteral("Entry,Entry"));
    // A voucher type added at start-up: its number, then the withheld right.
    EXPECT_EQ(common::menu::tag(action(QStringLiteral("MVCH"), 3)), QStringLiteral("4,Entry"));
    // The leading number is the index plus one, so MVCH(2) carries "3". It is no right: with the
    // number alone in the tag, Save stays allowed.
    EXPECT_EQ(common::menu::tag(action(QStringLiteral("MVCH"), 2)), QStringLiteral("3"));
    EXPECT_TRUE(action(QStringLiteral("MVCH"), 3)->isVisible());
    EXPECT_FALSE(hasRight(QStringLiteral("MVCH(3)"), Role::Save));
    EXPECT_TRUE(hasRight(QStringLiteral("MVCH(2)"), Role::Save));
    // An operator of a group loses the data-file tools.
    EXPECT_FALSE(action(QStringLiteral("mnuservices"))->isVisible());
    EXPECT_FALSE(OperatorRights::current().mayUse(QStringLiteral("mnuservicesmenu"), 1));
    // The operator's settings go into the main window's hidden controls.
    EXPECT_EQ(mainWindow_->findChild<QLineEdit *>(QStringLiteral("TxtRcpstartno"))->text(), QStringLiteral("250"));
    EXPECT_EQ(mainWindow_->findChild<QLineEdit *>(QStringLiteral("TxtAdjprefix"))->text(), QStringLiteral("ADJ"));
    EXPECT_TRUE(mainWindow_->findChild<QCheckBox *>(QStringLiteral("Chkempindaybook"))->isChecked());
    // This setting was not touched by the UPDATE above, so its box must stay unticked while its
    // neighbour is ticked.
    EXPECT_FALSE(mainWindow_->findChild<QCheckBox *>(QStringLiteral("Chkdisablehiddenkeys"))->isChecked());

    // Rights saved meanwhile apply at once after a reload, without restarting.
    data().exec(QStringLiteral("DELETE FROM OperatorRight"));
    data().exec(QStringLiteral("DELETE FROM OperatorGroupRight"));
    // A row whose right is "Fee/Money Receipt" instead of Entry, Modify, Delete or Print takes
    // away the entry as a whole, as the check of its visibility below shows.
    withholdForOperator(5, QStringLiteral("mnuMreceipt"), 0, QStringLiteral("Fee/Money Receipt"));
    ReloadMenuRights(mainWindow_.get(), data());
    EXPECT_TRUE(common::menu::tag(action(QStringLiteral("mnuMreceipt"), 3)).isEmpty());
    // The reload drops the old right but keeps the voucher number: "4,Entry" becomes "4" and not
    // an empty text.
    EXPECT_EQ(common::menu::tag(action(QStringLiteral("MVCH"), 3)), QStringLiteral("4"));
    EXPECT_FALSE(action(QStringLiteral("mnuMreceipt"), 0)->isVisible());
    EXPECT_TRUE(hasRight(QStringLiteral("mnuMreceipt(3)"), Role::Save));
}

// When the rights cannot be read, nothing may be allowed by default: menus are hidden, buttons
// greyed, keys swallowed and the main window closed.
TEST_F(Rights, RightsThatCannotBeReadStopTheStart)
{
    loginAs(QStringLiteral("CLERK"));
    mainWindow();
    // The table is dropped after login and window creation, so the read inside ApplyMenuRights()
    // is the step that fails.
    data().execScript(QStringLiteral("DROP TABLE OperatorGroupRight"));
    MsgScript msgs;
    ApplyMenuRights(QStringLiteral("CLERK"), mainWindow_.get(), data());
    EXPECT_EQ(OperatorRights::current().status(), OperatorRights::Status::Failed);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("The Operator's Rights Could Not Be Read !!!")));
    EXPECT_FALSE(action(QStringLiteral("mnuFees"))->isVisible());
    EXPECT_FALSE(OperatorRights::current().mayUse(QStringLiteral("mnuMreceipt"), 3));
    msgs.clear();
    EXPECT_FALSE(checkRight(QStringLiteral("mnuMreceipt(3)"), Role::Print));
    SampleScreen s;
    ApplyFormRights(&s, QStringLiteral("mnuMreceipt(3)"));
    EXPECT_FALSE(s.accept->isEnabled());
    // Stricter than at a normal opening, where Ok stays enabled whatever is withheld.
    EXPECT_FALSE(s.ok->isEnabled());
    // A result of 0 means that the key is refused; an allowed key comes back unchanged.
    EXPECT_EQ(CheckRecordAccessRight(&s, 34), 0);
    // The main window is closed once the message has been seen.
    settle();
    EXPECT_FALSE(mainWindow_->isVisible());
}

// An operator without a row has no withheld rights either, and an empty list would normally mean
// that all is allowed. The missing row therefore has to count as a failure, with one message, and
// not as a successful read.
TEST_F(Rights, AnOperatorWhoseRowIsGoneGetsNoRights)
{
    loginAs(QStringLiteral("GONE"));
    mainWindow();
    MsgScript msgs;
    ApplyMenuRights(QStringLiteral("GONE"), mainWindow_.get(), data());
    EXPECT_EQ(OperatorRights::current().status(), OperatorRights::Status::Failed);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(hasRight(QStringLiteral("mnuuser(0)"), Role::Open));
}

// Nomastercreation bars the quick-add role alone: Accept on the same screen stays enabled although
// no right is withheld by a row.
TEST_F(Rights, NoMasterCreationBarsQuickAddButtons)
{
    data().exec(QStringLiteral("UPDATE Operator SET Nomastercreation = 1 WHERE Sno = 5"));
    startAs(QStringLiteral("CLERK"));
    SampleScreen s;
    ApplyFormRights(&s, QStringLiteral("mnuMreceipt(3)"));
    EXPECT_TRUE(s.accept->isEnabled());
    EXPECT_FALSE(s.quickAdd->isEnabled());
    // Applying the rights again, as happens when the record shown changes, must not bring the
    // barred button back.
    ApplyRightsToFormControls(&s);
    EXPECT_FALSE(s.quickAdd->isEnabled());
    EXPECT_FALSE(hasRight(QStringLiteral("mnuMreceipt(3)"), Role::QuickAdd));
    // A quick-add window opened without a menu entry is barred as well.
    QWidget plain;
    MsgScript msgs;
    // No rights were applied to this widget, so Save passes, but the operator's setting is still
    // asked for quick-add. The one message counted below comes from this call.
    EXPECT_FALSE(checkFormRight(&plain, Role::QuickAdd));
    EXPECT_TRUE(checkFormRight(&plain, Role::Save));
    EXPECT_EQ(msgs.count(), 1);
}

TEST_F(Rights, ButtonsFollowTheRecordShownAfterLookUps)
{
    withholdForGroup(2, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Modify"));
    withholdForGroup(2, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Print"));
    startAs(QStringLiteral("CLERK"));
    SampleScreen s;
    // Applying the rights sets the state both ways: it enables a button whose right is not
    // withheld as well as greying one whose right is.
    s.accept->setEnabled(false); // disabled by the screen's design: the rights enable it
    ApplyFormRights(&s, QStringLiteral("mnuMreceipt(3)"));
    EXPECT_TRUE(s.accept->isEnabled());
    EXPECT_FALSE(s.print->isEnabled());
    EXPECT_TRUE(s.del->isEnabled());
    // A stored record is shown: Accept reads "&Modify" and is governed by Modify.
    s.accept->setText(QStringLiteral("&Modify"));
    // The right is chosen anew from the caption at this call. Under "&Accept" the button was
    // governed by Entry and enabled; under "&Modify" it is governed by the withheld Modify and
    // greyed.
    ApplyRightsToFormControls(&s);
    EXPECT_FALSE(s.accept->isEnabled());
    EXPECT_TRUE(s.ok->isEnabled()) << "Ok follows its own kept text, which withholds nothing";
    EXPECT_TRUE(s.del->isEnabled());
    MsgScript msgs;
    // Called directly, the action reads the same caption, so its message names Modify and not
    // Save.
    s.save();
    EXPECT_TRUE(s.done.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{refusalText(Role::Modify)});
}

// Whether a key in a number box is let through depends on the rights text of the screen and on two
// settings of the operator, ViewRecords and Lastmodify.
TEST_F(Rights, RecordKeysOfNumberBoxes)
{
    struct Case {
        bool viewRecords, lastModify;
        const char *withheld;
        int key, result;
    };
    // With ViewRecords off and Modify withheld, 33, 34, 38, 40 and 113 give 0 but 45 passes.
    // ViewRecords off alone bars nothing: with an empty text 33 comes back as 33. Lastmodify bars
    // 113 even if no right is withheld, but not 34. Key 45 depends on Entry.
    const Case cases[] = {
        {true, false, "Modify", 33, 33},  {false, false, "Modify", 33, 0}, {false, false, "Modify", 34, 0},
        {false, false, "Modify", 113, 0}, {false, false, "Modify", 38, 0}, {false, false, "Modify", 40, 0},
        {false, false, "Modify", 45, 45}, {false, false, "", 33, 33},      {true, true, "", 113, 0},
        {true, true, "", 34, 34},         {true, false, "Entry", 45, 0},   {true, false, "Delete", 45, 45},
    };
    startAs(QStringLiteral("CLERK"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.withheld) + " key " + std::to_string(c.key));
        // The settings change after the login and without a reload, yet each case gets its own
        // result, so they are read from the data file after this point and not kept from the
        // start.
        data().exec(QStringLiteral("UPDATE Operator SET ViewRecords = ?, Lastmodify = ? WHERE Sno = 5"),
                    {c.viewRecords ? 1 : 0, c.lastModify ? 1 : 0});
        SampleScreen s;
        // Hands the rights text over directly, in the form of a menu tag, so no menu entry or
        // rights row is needed.
        ApplyFormRightsByMenuTag(&s, QString::fromLatin1(c.withheld));
        EXPECT_EQ(CheckRecordAccessRight(&s, c.key), c.result);
    }
    // Before anyone has logged in in this process nothing is withheld.
    OperatorRights::current().reset();
    SampleScreen s;
    ApplyFormRightsByMenuTag(&s, QStringLiteral("Entry"));
    EXPECT_EQ(CheckRecordAccessRight(&s, 45), 0) << "the screen's own text still counts";
    EXPECT_EQ(CheckRecordAccessRight(&s, 113), 113);
}

// Userlog serves here as a table with dates; its latest one is 5 April 2024. With Lastmodify on, a
// record counts as within the period if it bears that date, and the one of 1 April does not.
TEST_F(Rights, LatestDateRule)
{
    data().exec(QStringLiteral("INSERT INTO Userlog (Username, Udate) VALUES ('A', ?)"), {Date(2024, 4, 1)});
    data().exec(QStringLiteral("INSERT INTO Userlog (Username, Udate) VALUES ('A', ?)"), {Date(2024, 4, 5)});
    // The operator's name is passed with blanks and in lower case, so the look-up has to trim it
    // and ignore case to find CLERK.
    auto within = [this](const char *date) {
        return IsWithinLastModifyPeriod(QStringLiteral(" clerk "), QStringLiteral("Userlog"), QStringLiteral("Udate"),
                                        QString::fromLatin1(date), data());
    };
    EXPECT_TRUE(within("01/04/2024")) << "Lastmodify off: every dated record";
    EXPECT_FALSE(within(""));
    data().exec(QStringLiteral("UPDATE Operator SET Lastmodify = 1 WHERE Sno = 5"));
    EXPECT_TRUE(within("05/04/2024"));
    // The date is accepted day first or as year-month-day; both texts mean 5 April. An empty date
    // is refused with the setting on or off.
    EXPECT_TRUE(within("2024-04-05"));
    EXPECT_FALSE(within("01/04/2024"));
    EXPECT_FALSE(within(""));
    // The date alone would pass, so the refusal comes from the unknown operator.
    EXPECT_FALSE(IsWithinLastModifyPeriod(QStringLiteral("NOBODY"), QStringLiteral("Userlog"), QStringLiteral("Udate"),
                                          QStringLiteral("05/04/2024"), data()));
}

TEST(NameKeys, LettersDigitsAndFullStopOnly)
{
    // The codes 8 and 13 pass as well, though they are not characters of a name.
    for (int key : {int('a'), int('Z'), int('7'), int('.'), 8, 13}) {
        int k = key;
        EXPECT_EQ(FilterNameKey(k), key);
    }
    for (int key : {int(' '), int('-'), int('_'), int('/'), int('\''), 0x00e9}) {
        // The filter takes the key by reference and sets it to 0 on refusal, besides returning the
        // result. Working on a copy keeps the original for the comparison and the failure text.
        int k = key;
        EXPECT_EQ(FilterNameKey(k), 0) << key;
        EXPECT_EQ(k, 0);
    }
}

} // namespace

namespace {

// Shows that registering the screens is enough to put the rights in force: the test does not call
// ApplyMenuRights() itself, and the menu, the hooks, the registry and the number boxes all follow
// the rows.
TEST_F(Rights, RegistrationPlugsIntoTheStartUp)
{
    auto &registry = ui::ScreenRegistry::instance();
    registerUsersScreens(registry);
    for (const char *key : {"mnuuser(0)", "mnuusergroup(0)", "mnuuserlog(0)"})
        EXPECT_TRUE(registry.isBound(QString::fromLatin1(key))) << key;

    withholdForGroup(2, QStringLiteral("mnuuser"), 0, QStringLiteral("User"));
    withholdForGroup(2, QStringLiteral("mnuAdmission"), 0, QStringLiteral("Entry"));
    loginAs(QStringLiteral("CLERK"));
    mainWindow();
    // Running the menu hooks is what reads the rights and hides the entries here, so registration
    // must have added a hook that does this.
    common::hooks::runMenuHooks(mainWindow_.get());
    EXPECT_FALSE(action(QStringLiteral("mnuuser"))->isVisible());
    EXPECT_FALSE(common::hooks::mayUse(QStringLiteral("mnuuser"), 0));
    // Withholding one entry leaves its neighbour usable, which shows that the hook judges by name
    // and does not refuse everything.
    EXPECT_TRUE(common::hooks::mayUse(QStringLiteral("mnuusergroup"), 0));
    MsgScript msgs;
    EXPECT_EQ(registry.open(QStringLiteral("mnuuser(0)")), nullptr);
    EXPECT_EQ(msgs.texts(), QStringList{kNoOpen});

    // The number boxes of every screen ask the same rights through the common routines.
    SampleScreen s;
    ApplyFormRights(&s, QStringLiteral("mnuAdmission(0)"));
    auto *box = new QLineEdit(&s);
    box->setText(QStringLiteral("5"));
    // The key goes in by reference: 0 afterwards tells the caller that it was refused, and the
    // number in the box must stay as it was.
    int key = 45;
    common::HandleRecordNumberKeys(key, box, QStringLiteral("Sno"), QStringLiteral("Operator"), &s);
    EXPECT_EQ(key, 0) << "Insert is refused where Entry is withheld";
    EXPECT_EQ(box->text(), QStringLiteral("5"));
}

} // namespace
