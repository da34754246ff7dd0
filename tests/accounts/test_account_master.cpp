// The account master through its widgets: the main-menu screen and the "+" pop-up.

#include "AccountsFixture.h"

#include "accounts/FrmPartymaster.h"
#include "accounts/ModPartymaster.h"
#include "accounts/Postings.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "platform/ComputerName.h"
#include "settings/FrmRaridiInfo.h"
#include "support/LedgerLines.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;
using raridi::test::find;

namespace {

// Drives the account master as a clerk does, through boxes and buttons found by object name, and
// then compares the screen, the messages and the stored rows. A question's answer has to be queued
// with msgs->yes() before the click that raises it.
class AccountMaster : public test::AccountsTest {
protected:
    QWidget *openMain(const char *key = kPartyAccountMenuKey)
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(key));
        if (w)
            test::showWindow(w);
        return w;
    }
    // Uses real key presses because setText does not emit textEdited and passes by the key
    // handling. An empty text leaves the box cleared.
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }
    // The group box: a group's number or name, then Enter.
    static void enterGroup(QWidget *w, const QString &group)
    {
        auto *box = find<QLineEdit>(w, "Text15");
        retype(box, group);
        test::pressKey(box, Qt::Key_Return);
    }
    // Accounts 1 and 2 come with every data file and are left out, so an untouched file gives an
    // empty list. The opening columns hold paise and are shown in rupees: a stored 125075 reads
    // "1250.75".
    QStringList accounts()
    {
        QStringList out;
        auto rs = cnn().query("SELECT Pcode, Pname, Acctype, Address1, City, Sname, Cropening, Dropening, Creationdate "
                              "FROM Party WHERE Pcode > 2 ORDER BY Pcode");
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5),
                               rs.money(6).toString(), rs.money(7).toString(), rs.date(8).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    static QStringList gridColumn(ui::FlexGrid *g, int c)
    {
        QStringList out;
        // Row 0 is the heading row.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    // One entry for each account number reserved in XXX, with the computer that holds it, such as
    // "Party3:DESK-A". The Party*NAMES row is not a number's reservation and is left out.
    QStringList heldNumbers()
    {
        return column("SELECT Sno || ':' || Cn FROM XXX WHERE Tblname = 'Party' AND Sno <> 'Party*NAMES' ORDER BY Sno");
    }
};

TEST_F(AccountMaster, OpensOnTheNextFreeNumberWithTodayAndTheList)
{
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "  Account / Party Master");
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "Raridi Accounts / Party");
    auto *number = find<QLineEdit>(w, "Text1");
    auto *date = find<QLineEdit>(w, "MaskEdBox1");
    auto *name = find<QLineEdit>(w, "Text2");
    EXPECT_EQ(number->text(), "3") << "1 CASH and 2 SALE come with every data file";
    // The number is reserved as soon as the screen opens, before anything is typed or saved.
    EXPECT_EQ(heldNumbers(), QStringList{"Party3:DESK-A"});
    EXPECT_EQ(date->text(), "15/06/2024");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(test::focused(), name);
    // The number and date boxes are not in this list, as they open filled.
    for (const char *box : {"Text2", "Text11", "Text15", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text12", "Text13"})
        EXPECT_TRUE(find<QLineEdit>(w, box)->text().isEmpty()) << box;
    // Up arrow from the name: the date, then the number.
    test::pressKey(name, Qt::Key_Up);
    EXPECT_EQ(test::focused(), date);
    test::pressKey(date, Qt::Key_Up);
    EXPECT_EQ(test::focused(), number);
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(gridColumn(grid, 1), (QStringList{"CASH", "SALE"}));
    // Column 8 shows the name of the account's group, not its number.
    EXPECT_EQ(gridColumn(grid, 8), (QStringList{"CASH IN HAND", "FEE HEADS AND INCOME"}));
    // Closing gives the number up.
    ui::ScreenRegistry::closeScreen(w);
    test::settle();
    EXPECT_EQ(heldNumbers(), QStringList{});
}

// All cases run on one open screen, so each types its number, name and openings afresh. Account 50
// is there for the duplicate-name case, which types the stored name in small letters.
TEST_F(AccountMaster, SaveChecksRefuseAndWriteNothing)
{
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (50, 'RAM KUMAR', 2)");
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *number;
        const char *name;
        const char *group;
        const char *message;
        const char *focus;
        const char *creditOpening = "";
        const char *debitOpening = "";
    };
    // Each case breaks one rule and satisfies the others, so the message names the check that
    // stopped it. The amount cases have a good number, name and group: 12.345 has three decimals,
    // and 1-2 is not a number.
    const Case cases[] = {
        {"0", "ANY", "6", "Party No. Cannot be Zero ???", "Text1"},
        {"00", "ANY", "6", "Party No. Cannot be Zero ???", "Text1"},
        {"-3", "ANY", "6", "Please Enter A Valid Party No. !!!", "Text1"},
        {"1.5", "ANY", "6", "Please Enter A Valid Party No. !!!", "Text1"},
        {"7", "", "6", "Please Enter Party Name !!!", "Text2"},
        {"7", "  ", "6", "Please Enter Party Name !!!", "Text2"},
        {"7", "ANY", "", "Please Enter/Select Account Type !!!", "Text15"},
        {"7", "ram kumar", "6", "Duplicate Party Name Not Allowed ???", "Text2"},
        {"7", "ANY", "6", "Please Enter A Valid Amount !!!", "Text12", "12.345", ""},
        {"7", "ANY", "6", "Please Enter A Valid Amount !!!", "Text13", "", "1-2"},
    };
    const QStringList before = accounts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number + std::string(" / ") + c.name + " / " + c.group);
        msgs->clear();
        retype(find<QLineEdit>(w, "Text1"), QString::fromLatin1(c.number));
        retype(find<QLineEdit>(w, "Text2"), QString::fromLatin1(c.name));
        // Without a group the box is not touched. That case relies on retyping the number to clear
        // the group which the case before it entered.
        if (*c.group)
            enterGroup(w, QString::fromLatin1(c.group));
        retype(find<QLineEdit>(w, "Text12"), QString::fromLatin1(c.creditOpening));
        retype(find<QLineEdit>(w, "Text13"), QString::fromLatin1(c.debitOpening));
        test::click(find<QPushButton>(w, "Command2"));
        // No yes is queued. The refusal being the only message shows that the checks come before
        // the "Are you Sure" question.
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
    }
    // Compared with the earlier list rather than an empty one, because account 50 is above the
    // Pcode > 2 limit.
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(ledger(), QStringList{});
    EXPECT_EQ(auditRows(), QStringList{});
}

// Follows account 3 through a first save and a later change. The first save leaves the openings
// blank; the change clears some boxes and fills others, to tell apart those that keep their stored
// value from those that are overwritten.
TEST_F(AccountMaster, SavesAnAccountWithItsOpeningLineAndKeepsBlankBoxes)
{
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    auto *number = find<QLineEdit>(w, "Text1");
    auto *accept = find<QPushButton>(w, "Command2");
    // A new account without openings: its opening line has zero amounts.
    test::typeInto(find<QLineEdit>(w, "Text2"), "state bank");
    enterGroup(w, "4");
    EXPECT_EQ(find<QLineEdit>(w, "Text15")->text(), "BANK ACCOUNTS");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text3")) << "a found group moves on to the address";
    test::typeInto(find<QLineEdit>(w, "Text3"), "main road");
    test::typeInto(find<QLineEdit>(w, "Text5"), "patna");
    test::typeInto(find<QLineEdit>(w, "Text11"), "sbi");
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(accounts(), QStringList{"3|STATE BANK|4|MAIN ROAD|PATNA|SBI|0.00|0.00|15/06/2024"});
    // "OPBAL" and the account number serve as both Voucherno and Mno. The empty part before the
    // last 0 is Username.
    EXPECT_EQ(ledger(), QStringList{"OPBAL3|OPBAL3|3|0.00|0.00|OPENING BALANCE||0"});
    EXPECT_EQ(number->text(), "4") << "the next number, for the next account";
    EXPECT_EQ(accept->text(), "&Accept");
    QStringList listed = gridColumn(find<ui::FlexGrid>(w, "MSHFlexGrid3"), 1);
    // Sorted because only the list's content is checked here, not its order.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"CASH", "SALE", "STATE BANK"})) << "the list holds the new account";

    // Back to it: cleared boxes keep their stored values; name, group and openings are
    // always written, and the opening line follows them.
    retype(number, "3");
    // Typing the number of a stored account loads it and turns Accept into Modify.
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "MAIN ROAD");
    EXPECT_EQ(find<QLineEdit>(w, "Text12")->text(), "0.00");
    retype(find<QLineEdit>(w, "Text3"), "");
    retype(find<QLineEdit>(w, "Text5"), "");
    retype(find<QLineEdit>(w, "Text2"), "sbi main");
    retype(find<QLineEdit>(w, "Text12"), "1250.75");
    retype(find<QLineEdit>(w, "Text13"), "");
    // The date is emptied as well. The row expected below still ends in 15/06/2024, so a blank
    // date keeps the stored one.
    find<QLineEdit>(w, "MaskEdBox1")->setText("");
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    EXPECT_EQ(accounts(), QStringList{"3|SBI MAIN|4|MAIN ROAD|PATNA|SBI|1250.75|0.00|15/06/2024"});
    // Still a single line: the change replaces the opening line of the first save instead of
    // adding another.
    EXPECT_EQ(ledger(), QStringList{"OPBAL3|OPBAL3|3|1250.75|0.00|OPENING BALANCE||0"});
    EXPECT_EQ(column("SELECT Mdate FROM Voucherdetail"), QStringList{"2024-06-15"}) << "the stored creation date";
    // After a change the screen stays on the account, unlike after a new one, where it moved on
    // from 3 to 4.
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(auditRows(), (QStringList{"Account Master|3|Created", "Account Master|3|Modified"}));
    EXPECT_EQ(heldNumbers(), QStringList{}) << "numbers of saved accounts are not held";
}

// The account's opening line as stored, every column, saved and then changed: the
// table that pins what an opening balance posts.
TEST_F(AccountMaster, StoresItsOpeningLineColumnByColumn)
{
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    test::typeInto(find<QLineEdit>(w, "Text2"), "state bank");
    enterGroup(w, "4");
    retype(find<QLineEdit>(w, "Text13"), "75.50");
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    // These lines give paise with the debit first, so 75.50 in the debit box reads 7550|0 and DR.
    // ledger() gives rupees with the credit first.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"OPBAL3|OPBAL3|2024-06-15|3|7550|0|OPENING BALANCE|-|0|DR|0|-|O|3|0"}));
    retype(find<QLineEdit>(w, "Text1"), "3");
    retype(find<QLineEdit>(w, "Text12"), "1250.75");
    // With the debit cleared and the credit at 1250.75, the line changes sides: 0|125075 and CR.
    retype(find<QLineEdit>(w, "Text13"), "");
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"OPBAL3|OPBAL3|2024-06-15|3|0|125075|OPENING BALANCE|-|0|CR|0|-|O|3|0"}));
}

TEST_F(AccountMaster, DeleteIsRefusedWhileTheAccountIsInUse)
{
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (20, 'STUDENT A', 2), (21, 'TUITION FEE', 6)");
    // An opening line alone does not block a delete, as the test with account 30 shows. It is the
    // fee posting after it that makes account 20 count as used by the ledger.
    PostOpeningBalance(cnn(), 20, Money(), Money(), Date(2024, 4, 1));
    postWithCash(cnn(), {.account = 20, .reference = "FEE1", .date = Date(2024, 4, 2),
                         .debit = Money::fromRupees(100), .credit = Money(), .remarks = "Admission Fee"});
    // Account 21 has no ledger line, so this setting is the only thing that keeps it from being
    // deleted.
    cnn().exec("UPDATE Raridi SET Fee3 = 21");
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *number;
        const char *message;
    };
    const Case cases[] = {
        {"1", "Party Account In Use By Automatic Posting Record, Delete Not Allowed ???"},
        {"2", "Party Account In Use By Automatic Posting Record, Delete Not Allowed ???"},
        {"20", "Party Account In Use By Ledger Record, Delete Not Allowed ???"},
        {"21", "Party Account In Use By School Settings Record, Delete Not Allowed ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        retype(find<QLineEdit>(w, "Text1"), QString::fromLatin1(c.number));
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command3"));
        // Delete asks first and checks afterwards, the reverse of a save, so each case needs its
        // yes and gives two messages.
        EXPECT_EQ(msgs->texts(), (QStringList{"Delete  !!!\rAre you Sure ?", QString::fromLatin1(c.message)}));
    }
    EXPECT_EQ(column("SELECT Pcode FROM Party ORDER BY Pcode"), (QStringList{"1", "2", "20", "21"}));
    // The fee line is the party's side of the cash posting: a debit of 100 under FEE1, with "S"
    // put before the reference in Mno.
    EXPECT_EQ(ledger(), (QStringList{"OPBAL20|OPBAL20|20|0.00|0.00|OPENING BALANCE||0",
                                     "FEE1|SFEE1|20|0.00|100.00|Admission Fee|CLERK|0"}));
    EXPECT_EQ(auditRows(), QStringList{});
}

// Delete keeps the account in the recycle bin and takes its opening line away; the
// bin's restore writes the row back and runs the step the accounts register for
// Party, which posts the opening line again.
TEST_F(AccountMaster, DeleteThenRestoreBringsTheOpeningLineBack)
{
    // A direct insert posts nothing, so the opening line is posted separately below. The two must
    // agree: 45000 paise is 450 rupees, and both carry the date 2024-05-01.
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening, Creationdate) "
               "VALUES (30, 'OLD SUPPLIER', 5, 0, 45000, '2024-05-01')");
    PostOpeningBalance(cnn(), 30, Money(), Money::fromRupees(450), Date(2024, 5, 1));
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    auto *number = find<QLineEdit>(w, "Text1");
    retype(number, "30");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_EQ(column("SELECT Pcode FROM Party WHERE Pcode = 30"), QStringList{});
    EXPECT_EQ(ledger(), QStringList{});
    EXPECT_EQ(auditRows(), QStringList{"Account Master|30|Deleted"});
    EXPECT_EQ(number->text(), "30") << "the deleted number, now free for a new account";
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");

    // The entry is looked up by where it was deleted from and by the account number, which the bin
    // keeps as text.
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = ? AND Recno = ?",
                                   {QString::fromLatin1(kAccountBinLocation), QStringLiteral("30")});
    ASSERT_EQ(bin.size(), 1);
    const std::optional<common::RecycleEntry> entry = common::readRecycleEntry(cnn(), bin.first().toLongLong());
    ASSERT_TRUE(entry.has_value());
    ASSERT_EQ(entry->master.rows.size(), 1u);
    // The bin's restore: the stored row back into Party, then the registered step.
    ui::ScreenRegistry::closeScreen(w);
    test::settle();
    // Checked by itself because a restore without the step would bring back the Party row but not
    // its opening line, and the cause would be hard to see.
    ASSERT_TRUE(common::restoreStepFor(QStringLiteral("Party"))) << "the accounts register a restore step for Party";
    const tools::RestoreOutcome restored = tools::restoreRecycleEntry(cnn(), bin.first().toLongLong());
    EXPECT_EQ(restored.status, tools::RestoreOutcome::Restored) << restored.message.toStdString();
    EXPECT_EQ(column("SELECT Pname FROM Party WHERE Pcode = 30"), QStringList{"OLD SUPPLIER"});
    EXPECT_EQ(ledger(), QStringList{"OPBAL30|OPBAL30|30|0.00|450.00|OPENING BALANCE||0"});
    // The line returns with the account's creation date, not the test's today of 2024-06-15.
    EXPECT_EQ(column("SELECT Mdate FROM Voucherdetail"), QStringList{"2024-05-01"});
}

TEST_F(AccountMaster, TwoDesktopsAreOfferedTwoNumbers)
{
    // Another desktop's account master holds 3, the next free number.
    cnn().exec("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
               "VALUES ('Party3', 'Party', 'Pcode', '3', 'DESK-B', 'a-run-of-desk-b')");
    QWidget *w = openMain();
    ASSERT_NE(w, nullptr);
    auto *number = find<QLineEdit>(w, "Text1");
    // Party has no account 3 yet; only the reservation stands in the way. The offered number
    // therefore takes other desktops' reservations into account as well as saved accounts.
    EXPECT_EQ(number->text(), "4");
    EXPECT_EQ(heldNumbers(), (QStringList{"Party3:DESK-B", "Party4:DESK-A"}));
    // The other desktop's number may be typed, but not confirmed.
    retype(number, "3");
    msgs->clear();
    // Typing the number raises no message. The reservation is checked when Escape confirms the
    // box, and the focus then stays there.
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(msgs->texts(), QStringList{"Party Code 3 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), number);
}

TEST_F(AccountMaster, PopupHandsTheSavedNameBackToTheSettingsPlusButton)
{
    settings::FrmRaridiInfo screen;
    test::showWindow(&screen);
    auto *box = find<QLineEdit>(&screen, "Text41");
    auto *code = find<QLineEdit>(&screen, "Text42");
    // Set up before the click on Command22, because the click does not return until the modal
    // pop-up has closed.
    test::whenModal(QStringLiteral("frmPartymaster"), [&](QWidget *popup) {
        EXPECT_EQ(popup->windowTitle(), "  Party Master");
        EXPECT_EQ(find<QLabel>(popup, "Label7")->text(), "Account Party Creation");
        EXPECT_FALSE(find<QWidget>(popup, "Frame10")->isVisible()) << "the list waits for F2";
        EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "3");
        test::typeInto(find<QLineEdit>(popup, "Text2"), "tuition fee");
        // The group box also accepts a name, and in small letters; the other tests give its
        // number.
        enterGroup(popup, "fee heads and income");
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command2"));
        EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "4") << "the pop-up stays open for another";
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command4"));
    });
    test::click(find<QPushButton>(&screen, "Command22"));
    test::settle();
    // The settings screen receives the saved account, TUITION FEE with code 3, although the pop-up
    // had already moved on to offering number 4.
    EXPECT_EQ(box->text(), "TUITION FEE");
    EXPECT_EQ(code->text(), "3");
    EXPECT_EQ(common::app().pickReturn, "TUITION FEE");
    EXPECT_EQ(column("SELECT Pname FROM Party WHERE Pcode = 3"), QStringList{"TUITION FEE"});
}

// Each case opens a new pop-up under one withheld right and looks first at a new account, then at
// the stored account 9. It then calls the save directly, to show that the right also holds when
// the button is passed by.
TEST_F(AccountMaster, PopupFollowsThePartyAccountItemsModifyAndDeleteRights)
{
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (9, 'SUPPLIER', 5)");
    struct Case {
        const char *withheld; // right withheld on "Party Account", or ""
        bool newAccept;
        bool modify;
        bool remove;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"Modify", true, false, true},
        {"Delete", true, true, false},
        {"Entry", true, true, true}, // a new account is the "+" button's business
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.withheld);
        if (*c.withheld)
            withhold({{"mnuAccountmastercreation", 0, c.withheld}});
        else
            users::OperatorRights::current().reset();
        FrmPartymaster popup;
        test::showWindow(&popup);
        auto *accept = find<QPushButton>(&popup, "Command2");
        EXPECT_EQ(accept->isEnabled(), c.newAccept);
        // setText is enough to load account 9, which switches the button to Modify and applies the
        // rights for a stored account.
        find<QLineEdit>(&popup, "Text1")->setText("9");
        EXPECT_EQ(accept->text(), "&Modify");
        EXPECT_EQ(accept->isEnabled(), c.modify);
        EXPECT_EQ(find<QPushButton>(&popup, "Command3")->isEnabled(), c.remove);
        // The actions check the rights themselves.
        msgs->clear();
        // Where Modify is withheld no answer is queued, as no question is expected.
        if (c.modify)
            msgs->yes();
        find<QLineEdit>(&popup, "Text2")->setText("SUPPLIER TWO");
        popup.form()->SaveAccount();
        EXPECT_EQ(column("SELECT Pname FROM Party WHERE Pcode = 9"),
                  QStringList{c.modify ? "SUPPLIER TWO" : "SUPPLIER"});
        // Puts the name back, so that the next case can again tell a saved change from a refused
        // one.
        cnn().exec("UPDATE Party SET Pname = 'SUPPLIER' WHERE Pcode = 9");
        popup.reject();
        // Removes the operator and login rows before the next case sets up its own withheld right.
        cnn().exec("DELETE FROM Operator WHERE Sno = 2");
        cnn().exec("DELETE FROM Userlog");
    }
}

TEST_F(AccountMaster, TheThreeMenuItemsOpenOneScreenUnderTheirOwnRights)
{
    // Only the Fee Account item loses Delete. The state of that button therefore tells which
    // item's rights the shared screen is using.
    withhold({{"mnuFeeMasterCreation", 0, "Delete"}});
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *party = openMain(kPartyAccountMenuKey);
    ASSERT_NE(party, nullptr);
    EXPECT_TRUE(find<QPushButton>(party, "Command3")->isEnabled());
    // Unsaved text, to prove that the next menu item brings this very screen forward and does not
    // load or clear it.
    test::typeInto(find<QLineEdit>(party, "Text2"), "typed before");
    // The Fee Account item brings the same screen, as it is, under its own rights.
    openMain(kFeeAccountMenuKey);
    test::settle();
    // The screen stays registered under the key that first opened it, so the Fee Account key has
    // no instance of its own.
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(kPartyAccountMenuKey)), party);
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(kFeeAccountMenuKey)), nullptr);
    EXPECT_EQ(find<QLineEdit>(party, "Text2")->text(), "TYPED BEFORE");
    EXPECT_FALSE(find<QPushButton>(party, "Command3")->isEnabled());
    // Back under Party Account (the same screen): Delete is allowed again.
    openMain(kPartyAccountMenuKey);
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(kPartyAccountMenuKey)), party);
    EXPECT_TRUE(find<QPushButton>(party, "Command3")->isEnabled());
    // Switches once more to show that the rights follow the item chosen last, however often the
    // clerk goes back and forth.
    openMain(kFeeAccountMenuKey);
    EXPECT_FALSE(find<QPushButton>(party, "Command3")->isEnabled());
}

TEST_F(AccountMaster, OpeningLineDrillDownShowsTheAccount)
{
    // Only the Party row is needed, with no opening line posted: the drill-down takes account 12
    // from "OPBAL12". The 5000 paise appear as 50.00 in the debit box.
    cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES (12, 'PETTY CASH', 11, 0, 5000)");
    QWidget caller;
    test::showWindow(&caller);
    test::whenModal(QStringLiteral("frmPartymaster"), [&](QWidget *popup) {
        EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "12");
        EXPECT_EQ(find<QLineEdit>(popup, "Text2")->text(), "PETTY CASH");
        EXPECT_EQ(find<QLineEdit>(popup, "Text13")->text(), "50.00");
        // The caller is disabled only while the pop-up is open; it is checked again after
        // openDocument returns.
        EXPECT_FALSE(caller.isEnabled());
        // F2 shows the list over the boxes, by name; Enter shows the row's account and
        // hides the list again.
        auto *number = find<QLineEdit>(popup, "Text1");
        auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
        test::focus(number);
        test::pressKey(number, Qt::Key_F2);
        EXPECT_TRUE(find<QWidget>(popup, "Frame10")->isVisible());
        // PETTY CASH stands between the other two although 12 is the highest number, which shows
        // the order is by name.
        EXPECT_EQ(gridColumn(grid, 1), (QStringList{"CASH", "PETTY CASH", "SALE"}));
        EXPECT_EQ(test::focused(), grid);
        // The grid opens on its first row, CASH, so Enter replaces account 12 in the boxes with
        // account 1.
        test::pressKey(grid, Qt::Key_Return);
        EXPECT_FALSE(find<QWidget>(popup, "Frame10")->isVisible());
        EXPECT_EQ(number->text(), "1");
        EXPECT_EQ(find<QLineEdit>(popup, "Text2")->text(), "CASH");
        // Ends the modal pop-up; until then the openDocument call below does not return.
        popup->close();
    });
    EXPECT_TRUE(ui::ScreenRegistry::instance().openDocument(QStringLiteral("OPBAL"), QStringLiteral("OPBAL12"), &caller, 1));
    EXPECT_TRUE(caller.isEnabled());
}

} // namespace
