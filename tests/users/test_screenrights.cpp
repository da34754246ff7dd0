// The save and delete actions of the operator, operator group and school settings
// screens meet the operator's rights of the menu entry that owns each screen, however
// the screen was opened (here: built directly, as a chooser or a second window would).

#include "UsersFixture.h"
#include "support/Widgets.h"

#include "common/AppState.h"
#include "settings/FrmRaridiInfo.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "users/FrmOperator.h"
#include "users/FrmOperatorGroup.h"
#include "users/ModLoginusermaster.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"
#include "users/RightsTreeWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace raridi;
using namespace raridi::test;
using namespace raridi::users;

namespace {

// Tests compare whole message lists with this text, so a change of wording, spacing or question
// marks in the refusal breaks them.
const QString kNoOpen = QStringLiteral("You Have No Right To Open This Screen ???");

// Every test calls startClerk before it builds a screen, so the clerk's rights are already loaded
// when a button or an action asks for them. The screens are then built on the stack, without going
// through the menu.
class ScreenRights : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        // A skip raised in the base set-up ends only that function, so it has to be asked for here
        // before anything touches the database.
        if (IsSkipped())
            return;
        // The tests rely on these numbers: the clerk belongs to group 2, whose rows decide what he
        // lacks, while group 3 and its operator 6 are what he tries to change or delete.
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addGroup(3, QStringLiteral("GUESTS"));
        addOperator(1, QStringLiteral("Administrator"), QStringLiteral("admin"), 1);
        addOperator(5, QStringLiteral("CLERK"), QStringLiteral("pw"), 2);
        addOperator(6, QStringLiteral("HELPER"), QStringLiteral("pw6"), 3);
    }

    // The clerk logs in; the clerks' group withholds the whole menu entry when asked.
    void startClerk(const char *withheldEntry, const QString &caption)
    {
        // Tests call this twice in a loop. Without the clearing, the row written for the withheld
        // round would still count in the round where nothing is withheld.
        data().exec(QStringLiteral("DELETE FROM OperatorGroupRight"));
        // A null entry means that nothing is withheld, and the caption is then unused. The row has
        // to be stored before ApplyMenuRights runs below, or the rights in force would not reflect
        // it.
        if (withheldEntry)
            withholdForGroup(2, QString::fromLatin1(withheldEntry), 0, caption);
        loginAs(QStringLiteral("CLERK"));
        mainWindow();
        ApplyMenuRights(QStringLiteral("CLERK"), mainWindow_.get(), data());
        // If the rights were not loaded, the outcomes checked by the tests would say nothing about
        // the row just stored.
        ASSERT_EQ(OperatorRights::current().status(), OperatorRights::Status::Loaded);
    }

    // Selecting all first makes the typed keys replace the old content. Otherwise a new number
    // would be joined to the digits already in the box.
    static void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(ScreenRights, OperatorScreenSavesAndDeletesOnlyWithTheUserEntry)
{
    for (const bool withheld : {true, false}) {
        SCOPED_TRACE(withheld ? "User withheld" : "nothing withheld");
        startClerk(withheld ? "mnuuser" : nullptr, QStringLiteral("User"));
        // Counted anew in each round, so the check after the save looks at the difference alone: 0
        // when withheld, 1 when not.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM Operator"));
        FrmOperator w;
        showWindow(&w);
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("NEWHAND"));
        typeInto(find<QLineEdit>(&w, "Text3"), QStringLiteral("Pw.7"));
        typeInto(find<QLineEdit>(&w, "Text4"), QStringLiteral("Pw.7"));
        auto *group = find<QLineEdit>(&w, "Text5");
        typeInto(group, QStringLiteral("3"));
        pressKey(group, Qt::Key_Return);
        // The group is typed as number 3 and Return turns it into its name. The save is tried only
        // once that has happened, so an unresolved group cannot be the cause of a refusal.
        ASSERT_EQ(group->text(), QStringLiteral("GUESTS"));
        MsgScript msgs;
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), withheld ? QStringList{kNoOpen} : QStringList{});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator")), before + (withheld ? 0 : 1));
        // The login proves more than the row count: the stored name and password work after a
        // permitted save, and no such operator exists after a refused one.
        EXPECT_EQ(CheckOperatorLogin(data(), QStringLiteral("NEWHAND"), QStringLiteral("Pw.7")), !withheld);

        // Delete of an operator the clerk may see.
        msgs.clear();
        retype(find<QLineEdit>(&w, "Text1"), QStringLiteral("6"));
        // Makes sure operator 6 is the one on screen before the delete is confirmed.
        ASSERT_EQ(find<QLineEdit>(&w, "Text2")->text(), QStringLiteral("HELPER"));
        msgs.yes();
        click(find<QPushButton>(&w, "Command3"));
        // The question comes in both rounds and the refusal follows the yes, so this screen checks
        // the right after the confirmation.
        EXPECT_EQ(msgs.texts(), withheld ? QStringList({"Delete  !!!\rAre you Sure ?", kNoOpen})
                                         : QStringList({"Delete  !!!\rAre you Sure ?"}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE Sno = 6")), withheld ? 1 : 0);
        if (!withheld) // put the helper back for the next round
            addOperator(6, QStringLiteral("HELPER"), QStringLiteral("pw6"), 3);
        // Takes out what the permitted round saved; after the withheld round it matches no row.
        data().exec(QStringLiteral("DELETE FROM Operator WHERE UserName = 'NEWHAND'"));
    }
}

TEST_F(ScreenRights, OperatorGroupScreenSavesAndDeletesOnlyWithTheUserGroupEntry)
{
    // The withheld round must come first, as nothing is restored between rounds. The other way
    // round, VISITORS would already be stored and group 3 gone when the withheld round expects
    // counts of 0 and 1.
    for (const bool withheld : {true, false}) {
        SCOPED_TRACE(withheld ? "User Group withheld" : "nothing withheld");
        startClerk(withheld ? "mnuusergroup" : nullptr, QStringLiteral("User Group"));
        FrmOperatorGroup w;
        showWindow(&w);
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("VISITORS"));
        MsgScript msgs;
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), withheld ? QStringList{kNoOpen} : QStringList{});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroup WHERE GroupName = 'VISITORS'")),
                  withheld ? 0 : 1);

        // Drops the messages of the save, so the next list holds those of the delete alone.
        msgs.clear();
        retype(find<QLineEdit>(&w, "Text1"), QStringLiteral("3"));
        ASSERT_EQ(find<QLineEdit>(&w, "Text2")->text(), QStringLiteral("GUESTS"));
        msgs.yes();
        click(find<QPushButton>(&w, "Command3"));
        EXPECT_EQ(msgs.texts(), withheld ? QStringList({"Delete  !!!\rAre you Sure ?", kNoOpen})
                                         : QStringList({"Delete  !!!\rAre you Sure ?"}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroup WHERE Sno = 3")), withheld ? 1 : 0);
    }
}

// A clerk whose group hides "Demand Bill Creation" reaches the operator and group
// screens: none of their routes hands that entry to anyone.
TEST_F(ScreenRights, TheOperatorAndGroupScreensHandOutNoRightTheClerkLacks)
{
    const QString kNoGift = QStringLiteral("You Cannot Give Rights That You Do Not Have ???");
    const QString bill = QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation");
    startClerk(nullptr, QString());
    // startClerk withholds at index 0 only, so this entry is stored separately: index 3 is its
    // position in the Fees menu, separators counted. The rights loaded by startClerk predate this
    // row, hence the second ApplyMenuRights.
    withholdForGroup(2, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Demand Bill Creation"), bill);
    ApplyMenuRights(QStringLiteral("CLERK"), mainWindow_.get(), data());

    {
        // A new operator: refused while the tree offers the entry, saved once it is unticked.
        FrmOperator w;
        showWindow(&w);
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("NEWHAND"));
        typeInto(find<QLineEdit>(&w, "Text3"), QStringLiteral("Pw@7"));
        typeInto(find<QLineEdit>(&w, "Text4"), QStringLiteral("Pw@7"));
        auto *group = find<QLineEdit>(&w, "Text5");
        typeInto(group, QStringLiteral("3"));
        pressKey(group, Qt::Key_Return);
        MsgScript msgs;
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), QStringList{kNoGift});
        EXPECT_FALSE(CheckOperatorLogin(data(), QStringLiteral("NEWHAND"), QStringLiteral("Pw@7")));
        auto *tree = find<RightsTreeWidget>(&w, "TreeView1");
        ASSERT_NE(tree->itemByPath(bill), nullptr);
        // Unticking the entry also unticks the Entry, Modify, Delete and Print nodes under it, so
        // nothing of it is left to give.
        tree->itemByPath(bill)->setCheckState(0, Qt::Unchecked);
        msgs.clear();
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), QStringList{});
        EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("NEWHAND"), QStringLiteral("Pw@7")));

        // A stored lower operator gets no password the clerk chose.
        retype(find<QLineEdit>(&w, "Text1"), QStringLiteral("6"));
        ASSERT_EQ(find<QLineEdit>(&w, "Text2")->text(), QStringLiteral("HELPER"));
        typeInto(find<QLineEdit>(&w, "Text3"), QStringLiteral("Taken.6"));
        typeInto(find<QLineEdit>(&w, "Text4"), QStringLiteral("Taken.6"));
        // With the entry unticked, the rule on giving rights has no ground to refuse, and the
        // password rule is what the next save meets.
        find<RightsTreeWidget>(&w, "TreeView1")->itemByPath(bill)->setCheckState(0, Qt::Unchecked);
        msgs.clear();
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), QStringList{"You May Change Only Your Own Password ???"});
        EXPECT_EQ(focused(), find<QLineEdit>(&w, "Text3"));
        EXPECT_FALSE(CheckOperatorLogin(data(), QStringLiteral("HELPER"), QStringLiteral("Taken.6")));
        // The old password still opens the account, so the refused save left it as it was.
        EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("HELPER"), QStringLiteral("pw6")));
    }
    {
        // A lower group emptied of that entry: refused, its rows stay.
        withholdForGroup(3, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Demand Bill Creation"), bill);
        FrmOperatorGroup w;
        showWindow(&w);
        retype(find<QLineEdit>(&w, "Text1"), QStringLiteral("3"));
        pressKey(find<QLineEdit>(&w, "Text1"), Qt::Key_Return); // leaving the number shows the group
        ASSERT_EQ(find<QLineEdit>(&w, "Text2")->text(), QStringLiteral("GUESTS"));
        auto *tree = find<RightsTreeWidget>(&w, "TreeView1");
        // The row stored above shows as an unticked box. Ticking it is the attempted gift, since
        // the clerk's own group lacks the same entry.
        ASSERT_EQ(tree->itemByPath(bill)->checkState(0), Qt::Unchecked);
        tree->itemByPath(bill)->setCheckState(0, Qt::Checked);
        MsgScript msgs;
        click(find<QPushButton>(&w, "Command2"));
        EXPECT_EQ(msgs.texts(), QStringList{kNoGift});
        // This is the row stored above for group 3, still there after the refusal.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroupRight WHERE Sno = 3")), 1);
    }
}

// The settings screen meets the rights of its menu entry.
TEST_F(ScreenRights, SettingsAcceptAndDeleteMeetTheUsersRights)
{
    auto &registry = ui::ScreenRegistry::instance();
    registerUsersScreens(registry);
    data().exec(QStringLiteral("INSERT INTO Raridi (Raridino, City) VALUES (1, 'SHILLONG')"));
    data().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    // Withheld goes first here too: its refusals leave the single Raridi row in place with
    // SHILLONG, and the second round changes the city and then deletes that row.
    for (const bool withheld : {true, false}) {
        SCOPED_TRACE(withheld ? "Raridi Information withheld" : "nothing withheld");
        startClerk(withheld ? settings::kSettingsMenuControl : nullptr, QStringLiteral("Raridi Information"));
        settings::FrmRaridiInfo w;
        // The window lives on the stack, so Qt must not delete it when it closes; the scope would
        // destroy it a second time.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        showWindow(&w);
        auto *city = find<QLineEdit>(&w, "Text6");
        focus(city);
        city->selectAll();
        QTest::keyClicks(city, QStringLiteral("TURA"));
        // The buttons are greyed, and the actions refuse however they are reached.
        EXPECT_EQ(find<QPushButton>(&w, "Command2")->isEnabled(), !withheld);
        EXPECT_EQ(find<QPushButton>(&w, "Command3")->isEnabled(), !withheld);
        MsgScript msgs;
        // An answer is scripted only for the permitted round. When the entry is withheld the
        // refusal comes alone, before any question, unlike the delete on the operator and group
        // screens.
        if (!withheld)
            msgs.yes();
        // Called directly because a greyed button ignores clicks, so a click could not show that
        // the action itself refuses.
        w.accept();
        EXPECT_EQ(msgs.texts(), withheld ? QStringList{kNoOpen} : QStringList{"Accept  !!!\rAre you Sure ?"});
        EXPECT_EQ(data().scalar(QStringLiteral("SELECT City FROM Raridi WHERE Raridino = 1")).toString(),
                  withheld ? QStringLiteral("SHILLONG") : QStringLiteral("TURA"));
        msgs.clear();
        if (!withheld)
            msgs.yes();
        w.deleteSettings();
        EXPECT_EQ(msgs.texts(), withheld ? QStringList{kNoOpen} : QStringList{"Delete  !!!\rAre you Sure ?"});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Raridi")), withheld ? 1 : 0);
    }
}

} // namespace
