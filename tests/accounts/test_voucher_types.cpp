// The voucher type screen through its widgets, and what voucher entry asks of the types.

#include "AccountsFixture.h"

#include "common/StartupHooks.h"

#include "accounts/FrmVouchertype.h"
#include "accounts/ModVouchertype.h"
#include "accounts/VoucherEntryHelpers.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/StartupHooks.h"
#include "platform/ComputerName.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;
using raridi::test::find;

namespace {

class VoucherTypes : public test::AccountsTest {
protected:
    // A skip in the base set-up ends just that function, so IsSkipped is asked before the database
    // is touched. The starter types are removed so that numbering begins at 1 and types() lists
    // nothing but a test's own rows. The two accounts lie in different groups, 11 and 4, which
    // lets a test tell which of them the opposite-account box offers.
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        deleteStarterVoucherTypes();
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (40, 'PETTY CASH', 11), (41, 'STATE BANK', 4)");
    }
    // Returns null when the registry opens nothing, so callers assert on the result before looking
    // for widgets. The window has to be shown for focus and key presses to work, and a list that
    // dropped on opening is closed so that it does not take the first keys.
    QWidget *openScreen()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kVoucherTypeMenuKey));
        if (w)
            test::showWindow(w);
        test::closePopups();
        return w;
    }
    // Sends real key presses instead of setText, so the box's key handling and edit signals run as
    // they do for a clerk. Backspace on the selected text empties the box even when the new text
    // is empty.
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }
    // Types into a combo box (its list, which opens as an empty box takes the focus, is
    // closed first) and presses Enter.
    static void enterCombo(QComboBox *combo, const QString &text)
    {
        combo->setFocus(Qt::OtherFocusReason);
        test::closePopups();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), text);
        test::pressKey(combo->lineEdit(), Qt::Key_Return);
        test::closePopups();
    }
    // The credit side is Combo4 with Command5, the debit side Combo5 with Command1. The button
    // must belong to the same side as the box, or the typed group is not the one added.
    static void addGroup(QWidget *w, bool credit, const QString &group)
    {
        enterCombo(find<QComboBox>(w, credit ? "Combo4" : "Combo5"), group);
        test::click(find<QPushButton>(w, credit ? "Command5" : "Command1"));
        test::closePopups();
    }
    // Gives each line as its text and the number kept in its user data, such as "STUDENTS=2", so a
    // right name with a wrong group number still fails.
    static QStringList listed(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text() + QLatin1Char('=') + l->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    // One string per type, its seven columns joined by bars; the loop bound must match the column
    // list of the query. A column without a value shows as nothing between its bars, as in
    // "9|RECEIPT|3|R|1||", which has neither opposite account nor shortcut.
    QStringList types()
    {
        QStringList out;
        auto rs = cnn().query("SELECT Sno, Vchname, Type, Prefix, Startno, Optype, Shortcut FROM Vchtype ORDER BY Sno");
        while (rs.next()) {
            QStringList f;
            for (int i = 0; i < 7; ++i)
                f << rs.text(i);
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
    bool cnnHasType(const char *serial)
    {
        return cnn().scalar("SELECT COUNT(*) FROM Vchtype WHERE Sno = ?", {QString::fromLatin1(serial).toLongLong()}).toLongLong() > 0;
    }
    // Sorted by Lineno and not by account, so the result shows the order in which the groups were
    // stored; the tests on saving and restoring depend on that.
    QStringList details(const char *table)
    {
        return column(QStringLiteral("SELECT Sno || ':' || Account FROM %1 ORDER BY Lineno").arg(QString::fromLatin1(table)));
    }
    // A receipt type: credit entry, group 2 on the credit side, PETTY CASH opposite.
    void fillReceipt(QWidget *w, const QString &name)
    {
        // The entry type goes in first because it decides the layout: "Cr" opens the credit group
        // box and shows the opposite account, both of which are filled below.
        enterCombo(find<QComboBox>(w, "Combo1"), "Cr");
        retype(find<QLineEdit>(w, "Text2"), name);
        retype(find<QLineEdit>(w, "Text4"), "rc");
        enterCombo(find<QComboBox>(w, "Combo3"), "petty cash");
        addGroup(w, true, "STUDENTS");
    }
};

TEST_F(VoucherTypes, OpensEmptyOnTheNextNumber)
{
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "Multi - Voucher Type");
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    // Showing the number already reserves it: a row keyed by table name and number, "Vchtype1",
    // stands under this computer's name before anything is saved.
    EXPECT_EQ(column("SELECT Sno || ':' || Cn FROM XXX WHERE Tblname = 'Vchtype'"), QStringList{"Vchtype1:DESK-A"});
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "1");
    for (const char *c : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        EXPECT_TRUE(find<QComboBox>(w, c)->currentText().isEmpty()) << c;
    EXPECT_EQ(find<QComboBox>(w, "Combo2")->count(), int(shortcutKeyNames().size()));
    EXPECT_EQ(find<QLabel>(w, "Label14_3")->text(), "Cr Account");
    EXPECT_TRUE(find<QWidget>(w, "Combo4")->isEnabled());
    EXPECT_TRUE(find<QWidget>(w, "Combo5")->isEnabled());
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));
}

TEST_F(VoucherTypes, TheShortcutListHoldsTheKeyNamesInOrder)
{
    const QStringList &n = shortcutKeyNames();
    EXPECT_EQ(n.mid(0, 3), (QStringList{"Ctrl+A", "Ctrl+B", "Ctrl+D"}));
    EXPECT_FALSE(n.contains("Ctrl+C") || n.contains("Ctrl+V") || n.contains("Alt+A") || n.contains("F2") || n.contains("F4"));
    EXPECT_EQ(n.mid(n.indexOf("Shift+A"), 2), (QStringList{"Shift+A", "Shift+B"}));
    EXPECT_EQ(n.mid(n.indexOf("F1"), 3), (QStringList{"F1", "F3", "F5"}));
    EXPECT_EQ(n.last(), "Shift+F12");
    EXPECT_EQ(n.size(), 117);
    // removeDuplicates changes the list it is called on and returns how many entries it dropped,
    // so it works on a copy and must return 0.
    QStringList unique = n;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST_F(VoucherTypes, SaveChecksRefuseAndWriteNothing)
{
    // This row gives the duplicate-name case its opponent: "receipt" in small letters must still
    // collide with it. It is also the one row that may remain at the end.
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno) VALUES (9, 'RECEIPT', 3, 'R', 1)");
    struct Case {
        const char *name;
        std::function<void(QWidget *)> spoil; // applied to a valid new type
        const char *message;
        const char *focus;
    };
    auto box = [](QWidget *w, const char *n) { return find<QLineEdit>(w, n); };
    // Each change is made to a form that fillReceipt has just completed, so a single check has
    // reason to refuse. Serial "00" is listed beside "0" because it is zero as a number but a
    // different text. A missing group sends the clerk to Combo4, where a group is typed, and not
    // to the list that is empty.
    const std::vector<Case> cases = {
        {"no serial", [&](QWidget *w) { box(w, "Text1")->setText(""); }, "Please Enter Serial No. !!!", "Text1"},
        {"serial 0", [&](QWidget *w) { box(w, "Text1")->setText("0"); }, "Serial No. Cannot be Zero ???", "Text1"},
        {"serial 00", [&](QWidget *w) { box(w, "Text1")->setText("00"); }, "Serial No. Cannot be Zero ???", "Text1"},
        {"no entry type", [](QWidget *w) { find<QComboBox>(w, "Combo1")->setEditText(""); },
         "Please Enter/Select Voucher Type !!!", "Combo1"},
        {"unknown entry type", [](QWidget *w) { find<QComboBox>(w, "Combo1")->setEditText("XX"); },
         "Please Enter/Select Voucher Type !!!", "Combo1"},
        {"no name", [&](QWidget *w) { box(w, "Text2")->setText(""); }, "Please Enter Voucher Name !!!", "Text2"},
        {"blank name", [&](QWidget *w) { box(w, "Text2")->setText("   "); }, "Please Enter Voucher Name !!!", "Text2"},
        {"no start number", [&](QWidget *w) { box(w, "Text3")->setText(""); }, "Please Enter Start No. !!!", "Text3"},
        {"start number -1", [&](QWidget *w) { box(w, "Text3")->setText("-1"); }, "Please Enter A Valid Start No. !!!", "Text3"},
        {"no prefix", [&](QWidget *w) { box(w, "Text4")->setText(""); }, "Please Enter 3 Characters Prefix !!!", "Text4"},
        {"blank prefix", [&](QWidget *w) { box(w, "Text4")->setText("  "); }, "Please Enter 3 Characters Prefix !!!", "Text4"},
        {"no credit group", [](QWidget *w) { find<QListWidget>(w, "List1")->clear(); }, "Please Enter Voucher Accounts Detail",
         "Combo4"},
        {"no opposite account", [](QWidget *w) { find<QComboBox>(w, "Combo3")->setEditText(""); },
         "Please Select Opposite Account ???", "Combo3"},
        {"the name of another type", [&](QWidget *w) { box(w, "Text2")->setText("receipt"); },
         "Duplicate Voucher Name Not Allowed ???", "Text2"},
    };
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases. QLineEdit signals no change when it is given the text
        // it already holds, so the box is emptied first and setting "1" always counts as a change.
        find<QLineEdit>(w, "Text1")->setText("");
        find<QLineEdit>(w, "Text1")->setText("1");
        fillReceipt(w, "CASH RECEIPT");
        c.spoil(w);
        // Cleared after the form is filled and spoiled, so that what is compared below comes from
        // the save alone. No yes is queued: the refusal has to come before the "Accept" question,
        // which would otherwise appear in the texts as well.
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        // Pending events are run first, so that a list about to drop has dropped by the time the
        // popup is looked for. The look must also come before closePopups, which would remove the
        // evidence.
        test::settle();
        // Sent back to be corrected, a drop-down box (the entry type, the opposite account) keeps
        // its list closed: what is typed goes into it.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a list stands dropped";
        test::closePopups();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
        // Made a std::string because comparing two char pointers with == compares addresses, not
        // letters.
        if (std::string(c.name) == "unknown entry type") {
            EXPECT_EQ(find<QComboBox>(w, "Combo1")->currentText(), "") << "an unknown entry type is emptied";
        }
    }
    // Checked once after all the cases: a write by any of them would leave a second type, a credit
    // group or an audit row here.
    EXPECT_EQ(types(), QStringList{"9|RECEIPT|3|R|1||"});
    EXPECT_EQ(details("Vchcrdetail"), QStringList{});
    EXPECT_EQ(auditRows(), QStringList{});
}

TEST_F(VoucherTypes, EntryTypeInSmallLettersTakesTheCreditLayout)
{
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    enterCombo(find<QComboBox>(w, "Combo1"), "cr");
    EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "1");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text2"));
    // The label names the side opposite to the entry: a credit type is balanced by a debit
    // account, so "cr" gives "Dr Account" and "dr" below gives "Cr Account".
    EXPECT_EQ(find<QLabel>(w, "Label14_3")->text(), "Dr Account");
    EXPECT_TRUE(find<QWidget>(w, "Combo3")->isVisible());
    EXPECT_TRUE(find<QWidget>(w, "Combo4")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "Combo5")->isEnabled());
    EXPECT_FALSE(find<QWidget>(w, "List2")->isEnabled());
    enterCombo(find<QComboBox>(w, "Combo1"), "dr");
    EXPECT_EQ(find<QLabel>(w, "Label14_3")->text(), "Cr Account");
    EXPECT_FALSE(find<QWidget>(w, "Combo4")->isEnabled());
    EXPECT_TRUE(find<QWidget>(w, "Command1")->isEnabled());
    enterCombo(find<QComboBox>(w, "Combo1"), "cr/dr both");
    // A type that takes both sides needs no fixed opposite account, so the label and its box
    // disappear and both group boxes are open.
    EXPECT_FALSE(find<QWidget>(w, "Label14_3")->isVisible());
    EXPECT_FALSE(find<QWidget>(w, "Combo3")->isVisible());
    EXPECT_TRUE(find<QWidget>(w, "Combo4")->isEnabled());
    EXPECT_TRUE(find<QWidget>(w, "Combo5")->isEnabled());
    // A text that is no entry type cannot be left, and the clerk is told why.
    enterCombo(find<QComboBox>(w, "Combo1"), "credit");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Combo1"));
    // The list holds this one message, which also shows that the three accepted entry types before
    // it raised none.
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("No Entry Type \"credit\" !!!\rChoose one from the list.")});
}

TEST_F(VoucherTypes, GroupListsRefuseADuplicateAndGiveLinesBack)
{
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    auto *list = find<QListWidget>(w, "List1");
    addGroup(w, true, "STUDENTS");
    addGroup(w, true, "bank accounts");
    // The typed "bank accounts" is listed under the group's own spelling and with its number, and
    // new lines go to the end.
    EXPECT_EQ(listed(list), (QStringList{"STUDENTS=2", "BANK ACCOUNTS=4"}));
    addGroup(w, true, "students");
    // The duplicate is found although it was typed in small letters, and the list stays as it was.
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Account Not Allowed ???"});
    EXPECT_EQ(listed(list), (QStringList{"STUDENTS=2", "BANK ACCOUNTS=4"}));
    // "Ok" on an empty box adds nothing.
    test::click(find<QPushButton>(w, "Command5"));
    EXPECT_EQ(listed(list), (QStringList{"STUDENTS=2", "BANK ACCOUNTS=4"}));
    // Enter on a line takes it back into the group box.
    list->setCurrentRow(0);
    // The row is chosen before the list takes the focus, so that Enter acts on STUDENTS, the first
    // line.
    test::focus(list);
    test::pressKey(list, Qt::Key_Return);
    test::closePopups();
    EXPECT_EQ(listed(list), QStringList{"BANK ACCOUNTS=4"});
    EXPECT_EQ(find<QComboBox>(w, "Combo4")->currentText(), "STUDENTS");
    auto *combo4 = find<QComboBox>(w, "Combo4");
    // In an editable combo box the focus may be held by the box or by the line edit inside it, so
    // both are accepted.
    EXPECT_TRUE(combo4->hasFocus() || combo4->isAncestorOf(test::focused()))
        << (test::focused() ? test::focused()->objectName().toStdString() : "nothing");
}

TEST_F(VoucherTypes, SavesBothListsAndShowsThemLastFirst)
{
    QStringList rebuilt; // the Voucher menu is built again at every save
    // Takes the place of the real menu builder and records the argument of each call; the save
    // below must call it once, with "MVCH".
    common::hooks::setTypeMenuChangedHandler([&rebuilt](const QString &list) { rebuilt << list; });
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    enterCombo(find<QComboBox>(w, "Combo1"), "Cr");
    retype(find<QLineEdit>(w, "Text2"), "cash receipt");
    retype(find<QLineEdit>(w, "Text3"), "100");
    retype(find<QLineEdit>(w, "Text4"), "rcp");
    enterCombo(find<QComboBox>(w, "Combo2"), "Ctrl+R");
    enterCombo(find<QComboBox>(w, "Combo3"), "petty cash");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "40");
    for (const char *g : {"EMPLOYEES", "SUPPLIERS", "PURCHASE ACCOUNTS"})
        addGroup(w, true, g);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    test::closePopups();
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // Name and prefix were typed in small letters and are stored in capitals. The 40 is PETTY
    // CASH's account number, which Text6 took when the account was entered.
    EXPECT_EQ(types(), QStringList{"1|CASH RECEIPT|1|RCP|100|40|Ctrl+R"});
    EXPECT_EQ(details("Vchcrdetail"), (QStringList{"1:3", "1:5", "1:7"}));
    EXPECT_EQ(auditRows(), QStringList{"Voucher Type|1|Created"});
    EXPECT_EQ(rebuilt, QStringList{"MVCH"});
    // After a save the form stands on the next number, ready for another type, while the grid
    // already shows the saved one with its type code 1 written as "Cr".
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(grid->TextMatrix(1, 0) + "|" + grid->TextMatrix(1, 1) + "|" + grid->TextMatrix(1, 2) + "|" +
                  grid->TextMatrix(1, 3),
              "1|CASH RECEIPT|RCP|Cr");

    // Shown again from the list (F2, Enter): the groups come back last first; a blank
    // shortcut keeps the stored one.
    test::pressKey(find<QLineEdit>(w, "Text1"), Qt::Key_F2);
    EXPECT_EQ(test::focused(), grid);
    test::pressKey(grid, Qt::Key_Return);
    test::closePopups();
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "CASH RECEIPT");
    // The groups were stored as 3, 5, 7 and are shown as 7, 5, 3.
    EXPECT_EQ(listed(find<QListWidget>(w, "List1")),
              (QStringList{"PURCHASE ACCOUNTS=7", "SUPPLIERS=5", "EMPLOYEES=3"}));
    EXPECT_EQ(find<QComboBox>(w, "Combo3")->currentText(), "PETTY CASH");
    // Emptied without key presses. The save that follows must still leave Ctrl+R stored, so
    // clearing this box does not remove a key.
    find<QComboBox>(w, "Combo2")->setEditText("");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    test::closePopups();
    EXPECT_EQ(types(), QStringList{"1|CASH RECEIPT|1|RCP|100|40|Ctrl+R"});
    // The save writes the lines in the order shown, so loading and saving a type turns its stored
    // order round: 3, 5, 7 became 7, 5, 3 on the form and is now stored that way.
    EXPECT_EQ(details("Vchcrdetail"), (QStringList{"1:7", "1:5", "1:3"}));
    EXPECT_EQ(auditRows(), (QStringList{"Voucher Type|1|Created", "Voucher Type|1|Modified"}));
    // The groups come back in their stored order as quoted numbers with a comma between them; a
    // side without groups gives an empty text, not a pair of quotes.
    EXPECT_EQ(GetVoucherTypeCrAccounts(cnn(), "1"), "'7' , '5' , '3'");
    EXPECT_EQ(GetVoucherTypeDrAccounts(cnn(), "1"), "");
}

TEST_F(VoucherTypes, ErasingTheOppositeAccountClearsIt)
{
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    enterCombo(find<QComboBox>(w, "Combo3"), "petty cash");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "40");
    // With an empty text enterCombo just deletes what is there and presses Enter, and the account
    // number kept in Text6 must go with the name.
    enterCombo(find<QComboBox>(w, "Combo3"), "");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "");
    // The opposite-account box offers the cash-in-hand accounts only.
    QStringList offered;
    auto *c = find<QComboBox>(w, "Combo3");
    for (int i = 0; i < c->count(); ++i)
        offered << c->itemText(i);
    // PETTY CASH is offered because set-up put it in group 11; STATE BANK, added beside it in
    // group 4, must be missing.
    EXPECT_EQ(offered, (QStringList{"CASH", "PETTY CASH"}));
}

TEST_F(VoucherTypes, DeleteIsRefusedWhileUsedThenKeepsTheTypeInTheBin)
{
    // The type gets lines on the credit and the debit side although its code is 1, so that both
    // tables have something to delete and to bring back.
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) VALUES (4, 'RECEIPT', 1, 'R', 1, 40)");
    cnn().exec("INSERT INTO Vchcrdetail (Sno, Account) VALUES (4, 2), (4, 6)");
    cnn().exec("INSERT INTO Vchdrdetail (Sno, Account) VALUES (4, 11)");
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    auto *serial = find<QLineEdit>(w, "Text1");
    // Types the number again on each call, which brings the stored type back onto the form, then
    // drops messages from that step so that just the deletion's own are compared.
    auto tryDelete = [&] {
        retype(serial, "4");
        test::closePopups();
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command3"));
        test::closePopups();
    };
    struct Use {
        const char *name;
        const char *set;
        const char *unset;
        const char *message;
    };
    // Each use is set, tried and taken away again, so every refusal rests on one use alone. The
    // voucher line is tried after the voucher has been removed: a line by itself is enough to
    // block the deletion.
    const Use uses[] = {
        {"receipt voucher of the settings", "UPDATE Raridi SET ReceiptVoucher = 4", "UPDATE Raridi SET ReceiptVoucher = 0",
         "Voucher Type In Use By School Settings Record, Delete Not Allowed ???"},
        {"an entered voucher", "INSERT INTO Voucher (Mno, Vchtype) VALUES ('R1', 4)", "DELETE FROM Voucher",
         "Voucher Type In Use By Voucher Record, Delete Not Allowed ???"},
        {"a voucher line", "INSERT INTO Voucherdetail (Mno, Pcode, Vchtype) VALUES ('R1', 40, 4)",
         "DELETE FROM Voucherdetail", "Voucher Type In Use By Voucher Record, Delete Not Allowed ???"},
    };
    for (const Use &u : uses) {
        SCOPED_TRACE(u.name);
        cnn().exec(QString::fromLatin1(u.set));
        tryDelete();
        // The order matters: the clerk is asked first, and the use is reported after the yes.
        EXPECT_EQ(msgs->texts(), (QStringList{"Delete  !!!\rAre you Sure ?", QString::fromLatin1(u.message)}));
        cnn().exec(QString::fromLatin1(u.unset));
    }
    EXPECT_EQ(types(), QStringList{"4|RECEIPT|1|R|1|40|"});

    tryDelete();
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_EQ(types(), QStringList{});
    EXPECT_EQ(details("Vchcrdetail") + details("Vchdrdetail"), QStringList{});
    // One audit row in all, so the three refused attempts left none.
    EXPECT_EQ(auditRows(), QStringList{"Voucher Type|4|Delete"});
    // No type is left in the table, so the next number is 1 again.
    EXPECT_EQ(serial->text(), "1") << "the next free number";

    // The bin holds the type with both lists; restored, they are as they were.
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'VOUCHER-TYPE' AND Recno = '4'");
    // Asserted, not just expected, because first() below must not be called on an empty list.
    ASSERT_EQ(bin.size(), 1);
    const tools::RestoreOutcome restored = tools::restoreRecycleEntry(cnn(), bin.first().toLongLong());
    EXPECT_EQ(restored.status, tools::RestoreOutcome::Restored) << restored.message.toStdString();
    EXPECT_EQ(types(), QStringList{"4|RECEIPT|1|R|1|40|"});
    // The line order has to survive the trip through the bin as well, since details() reads the
    // lines by Lineno.
    EXPECT_EQ(details("Vchcrdetail"), (QStringList{"4:2", "4:6"}));
    EXPECT_EQ(details("Vchdrdetail"), QStringList{"4:11"});
}

TEST_F(VoucherTypes, ATypeSavedMeanwhileUnderTheSerialIsNotOverwritten)
{
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    // Filled before the other type is inserted, so the form still treats serial 1 as new when it
    // is saved.
    fillReceipt(w, "CASH RECEIPT");
    // Another desktop saves a type under the number shown here as new.
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno) VALUES (1, 'BANK RECEIPT', 3, 'BR', 1)");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    test::closePopups();
    // The clash comes to light after the clerk has agreed, so both messages appear, the question
    // first.
    EXPECT_EQ(msgs->texts(), (QStringList{"Accept  !!!\rAre you Sure ?",
                                          "Serial No. 1 Was Saved Meanwhile On Another Desktop ???"}));
    // The other desktop's row is unchanged, and neither the credit group entered here nor an audit
    // row was written.
    EXPECT_EQ(types(), QStringList{"1|BANK RECEIPT|3|BR|1||"});
    EXPECT_EQ(details("Vchcrdetail"), QStringList{});
    EXPECT_EQ(auditRows(), QStringList{});
}

// A shortcut key starts one voucher type: a save that gives another type's key (in any case,
// blanks around it) is refused inside its transaction, naming that type, and writes nothing; a
// type keeps its own key when saved again, and a type may have none.
TEST_F(VoucherTypes, AShortcutKeyOfAnotherTypeIsRefusedNamingIt)
{
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Shortcut) VALUES "
               "(9, 'RECEIPT', 3, 'R', 1, 'Ctrl+R'), (8, 'NO KEY', 3, 'N', 1, NULL), (7, 'BLANK KEY', 3, 'B', 1, '')");
    // Builds an entry that is valid apart from its shortcut, so a refusal can come from the key
    // alone. Whether it counts as new is read from the table at the moment of the call, so the
    // same helper serves first saves and corrections.
    auto entry = [this](const char *serial, const char *name, const char *shortcut) {
        VoucherTypeEntry e;
        e.serial = QString::fromLatin1(serial);
        e.entryType = QStringLiteral("Cr/Dr Both");
        e.name = QString::fromLatin1(name);
        e.startNo = QStringLiteral("1");
        e.prefix = QStringLiteral("JNL");
        e.shortcut = QString::fromLatin1(shortcut);
        e.credit = {{3, QStringLiteral("EMPLOYEES")}};
        e.debit = {{5, QStringLiteral("SUPPLIERS")}};
        e.asNew = !cnnHasType(serial);
        return e;
    };
    const QStringList stored = types();
    const struct Refused {
        const char *shortcut, *message;
    } refused[] = {
        {"Ctrl+R", "Shortcut Key Ctrl+R Already Given To RECEIPT ???"},
        {" ctrl+r ", "Shortcut Key ctrl+r Already Given To RECEIPT ???"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.shortcut);
        const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(cnn(), entry("1", "JOURNAL", r.shortcut));
        EXPECT_EQ(out.status, VoucherTypeSaveOutcome::Refused);
        // The message repeats the key as it was typed but without its blanks: " ctrl+r " is
        // reported as "ctrl+r", though it matched the stored "Ctrl+R".
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(r.message));
        EXPECT_EQ(out.refusal.focus, VoucherTypeField::Shortcut);
        EXPECT_EQ(types(), stored);
        EXPECT_EQ(details("Vchcrdetail"), QStringList{});
        EXPECT_EQ(auditRows(), QStringList{});
    }
    const struct Saved {
        const char *serial, *name, *shortcut;
    } saved[] = {
        {"1", "JOURNAL", ""},      // no key, beside two types without one
        {"2", "CONTRA", "Ctrl+J"}, // a key nobody has
        {"9", "RECEIPT", "Ctrl+R"}, // its own key, saved again
    };
    for (const Saved &v : saved) {
        SCOPED_TRACE(v.name);
        const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(cnn(), entry(v.serial, v.name, v.shortcut));
        EXPECT_EQ(out.status, VoucherTypeSaveOutcome::Saved) << out.refusal.message.toStdString();
    }
    // In SQL, joining a text with NULL gives NULL, so without coalesce a type with no key would
    // lose its serial number here too.
    EXPECT_EQ(column("SELECT Sno || ':' || coalesce(Shortcut, '') FROM Vchtype ORDER BY Sno"),
              (QStringList{"1:", "2:Ctrl+J", "7:", "8:", "9:Ctrl+R"}));

    // An older data file's second type with the same key keeps it: saved with it (in any case),
    // or with its box emptied, as an empty box keeps what is stored.
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Shortcut) VALUES (6, 'OLD RECEIPT', 3, 'O', 1, "
               "'Ctrl+R')");
    // The empty text comes last on purpose: the key found at the end must have outlived a save
    // with an empty box.
    for (const char *kept : {" CTRL+R", "Ctrl+R", ""}) {
        SCOPED_TRACE(kept);
        const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(cnn(), entry("6", "OLD RECEIPT", kept));
        EXPECT_EQ(out.status, VoucherTypeSaveOutcome::Saved) << out.refusal.message.toStdString();
    }
    // A type given that key anew is refused still (naming its first holder): one that had
    // another key, or none.
    for (const char *serial : {"2", "7"}) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(SaveVoucherTypeRecord(cnn(), entry(serial, "ANOTHER", "Ctrl+R")).refusal.message,
                  "Shortcut Key Ctrl+R Already Given To OLD RECEIPT ???");
    }
    EXPECT_EQ(column("SELECT Sno || ':' || coalesce(Shortcut, '') FROM Vchtype ORDER BY Sno"),
              (QStringList{"1:", "2:Ctrl+J", "6:Ctrl+R", "7:", "8:", "9:Ctrl+R"}));
}

TEST_F(VoucherTypes, AHeldSerialIsRefusedOnLeavingTheBox)
{
    // A reservation in another computer's name, with a key of the same form as the one this screen
    // writes for itself. No type 7 exists, so the refusal rests on the reservation alone.
    cnn().exec("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
               "VALUES ('Vchtype7', 'Vchtype', 'Sno', '7', 'DESK-B', 'a-run-of-desk-b')");
    QWidget *w = openScreen();
    ASSERT_NE(w, nullptr);
    auto *serial = find<QLineEdit>(w, "Text1");
    retype(serial, "7");
    test::pressKey(serial, Qt::Key_Return);
    test::closePopups();
    EXPECT_EQ(msgs->texts(), QStringList{"Serial No. 7 Reserved By DESK-B"});
    // Enter would normally move on; the cursor staying in the box shows that the held number
    // cannot be left standing.
    EXPECT_EQ(test::focused(), serial);
}

// ---- what voucher entry asks ---------------------------------------------------------

class FakeVoucherScreen : public VoucherEntryView {
public:
    QString type, number, side;
    QStringList buttons;
    std::vector<QColor> colours;
    int height = 300;
    // Room for eighteen buttons of the height above, 5400 in all.
    int shown = 18 * 300;
    int scroll = 0;
    // Starts at 1, a place none of the scrolling cases expects, so a panel that was never moved
    // can be told from one that was.
    int top = 1;

    QString entryTypeCode() const override { return type; }
    QString voucherTypeNumber() const override { return number; }
    QString lineSide() const override { return side; }
    // value() gives an empty text for an index beyond the list, so asking for a button that does
    // not exist does not break the test.
    QString typeButtonText(int i) const override { return buttons.value(i); }
    void setTypeButtonColour(int i, const QColor &c) override
    {
        // Grows the list as far as this index and never shrinks it, so the buttons may be coloured
        // in any order.
        colours.resize(std::max<size_t>(colours.size(), size_t(i) + 1));
        colours[size_t(i)] = c;
    }
    int typeButtonHeight() const override { return height; }
    int visibleHeight() const override { return shown; }
    int scrollValue() const override { return scroll; }
    void setPanelTop(int t) override { top = t; }
};

TEST_F(VoucherTypes, LineAccountFilterFollowsEntryTypeAndSide)
{
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type) VALUES (1, 'R', 1), (2, 'P', 2), (3, 'J', 3), (4, 'EMPTY', 1)");
    cnn().exec("INSERT INTO Vchcrdetail (Sno, Account) VALUES (1, 2), (1, 6), (3, 4)");
    cnn().exec("INSERT INTO Vchdrdetail (Sno, Account) VALUES (2, 11), (3, 8), (3, 9)");
    struct Case {
        const char *type;
        const char *number;
        const char *side;
        std::vector<qint64> groups; // empty: every account
    };
    // Codes 1 and 2 fix the side themselves: type 1 gives its credit groups 2 and 6 even for "DR".
    // Code 3 goes by the line's side, which must be "DR" or "CR" in capitals; anything else gives
    // group 0. The code is taken from the screen, not looked up: number 1 with code "4" also gives
    // 0. Blanks around the number are ignored.
    const Case cases[] = {
        {"1", "1", "", {2, 6}},      {"1", "1", "DR", {2, 6}}, {"2", "2", "CR", {11}}, {"3", "3", "CR", {4}},
        {"3", "3", "DR", {8, 9}},    {"3", "3", "", {0}},      {"3", "3", "cr", {0}},  {"", "1", "CR", {0}},
        {"4", "1", "CR", {0}},       {"1", "4", "CR", {}}, // no group on the side: every account
        {"1", " 1 ", "", {2, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.number + "/" + c.side);
        FakeVoucherScreen v;
        v.type = QString::fromLatin1(c.type);
        v.number = QString::fromLatin1(c.number);
        v.side = QString::fromLatin1(c.side);
        const AccountGroupFilter f = GetVoucherLineAccountFilter(cnn(), v);
        EXPECT_EQ(f.groups, c.groups);
        // An empty list means no restriction, while a list holding just 0 is a restriction, so the
        // two must not be confused.
        EXPECT_EQ(f.allAccounts(), c.groups.empty());
    }
}

TEST_F(VoucherTypes, TheCurrentTypesButtonIsMarkedAndInView)
{
    struct Case {
        int buttons;
        int marked;     // index of the current type's button
        int scroll;
        int expectedTop;
    };
    // Places are negative because the panel moves up. Button 27 ends at 28 * 300 = 8400, which is
    // 3000 below the visible 5400, so the top becomes -3000 and the button is the last one shown.
    // Button 19 ends at 6000, and the usual shift of 600 brings it exactly to 5400, so it needs no
    // further move.
    const Case cases[] = {
        {20, 12, 0, -300},   // past ten: one button up
        {20, 17, 0, -600},   // past fifteen: two
        {20, 4, 150, -150},  // else the scroll bar's place
        {30, 27, 0, -(28 * 300 - 18 * 300)}, // far down: brought up until it is the last shown
        {30, 19, 0, -600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.marked);
        FakeVoucherScreen v;
        v.scroll = c.scroll;
        for (int i = 0; i < c.buttons; ++i)
            v.buttons << QStringLiteral("TYPE OF VOUCHER %1 %2").arg(i).arg(100 + i);
        // The type is found by the number at the end of the button's caption: for index 12 the
        // caption ends in 112. The last argument is the highest index, not the count.
        ScrollToVoucherTypeButton(v, QString::number(100 + c.marked), c.buttons - 1);
        EXPECT_EQ(v.top, c.expectedTop);
        // Works out where the button lands from the recorded top, so the view is checked
        // independently of the expected figure: button 12 lies at 3600 - 300 = 3300.
        const int buttonTop = c.marked * v.height + v.top;
        EXPECT_GE(buttonTop, 0);
        EXPECT_LE(buttonTop + v.height, v.shown) << "the marked button is in view";
        for (int i = 0; i < c.buttons; ++i)
            EXPECT_EQ(v.colours[size_t(i)], i == c.marked ? kCurrentTypeColour : kOtherTypeColour) << i;
    }
    // No button carries the number: all pale, the panel stays.
    FakeVoucherScreen v;
    v.buttons = QStringList{"A 1", "B 2"};
    ScrollToVoucherTypeButton(v, "9", 1);
    // Still the starting value, so setPanelTop was not used to move the panel; both buttons are
    // coloured all the same.
    EXPECT_EQ(v.top, 1);
    EXPECT_EQ(v.colours, (std::vector<QColor>{kOtherTypeColour, kOtherTypeColour}));
}

} // namespace
