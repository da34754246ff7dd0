// The multi-voucher screen through its widgets: saving each voucher type, the
// refusals and rights, showing, taking back, deleting, listing and the shortcut keys.

#include "AccountsFixture.h"
#include "support/MadeContention.h"

#include "accounts/voucher/FrmVoucher.h"
#include "accounts/voucher/ModVoucher.h"
#include "common/NumberReservation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace raridi;
using namespace raridi::accounts;
using raridi::test::find;

namespace {

// A run id other than this process's own. An XXX row that carries it together with Cn 'DESK-B'
// counts as a number held by another desktop, which the refusal tests need.
constexpr const char *kOtherRun = "0123456789abcdef0123456789abcdef";

// Fixture for the voucher screen. It adds four accounts and three voucher types to the books of
// AccountsTest, works the screen through its widgets by object name, and reads the stored rows
// back as text joined with '|', so that a whole row is compared in one expectation. Answers to the
// screen's questions are put into msgs before the click that raises them.
class VoucherEntryTest : public test::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The base SetUp may have skipped the test, and a child process works on the data its
        // parent has already set up. Seeding in either case would fail or would change rows under
        // the running desktops.
        if (IsSkipped() || !childRole().isEmpty())
            return;
        // Sno 1 to 3 and the order of the types by name must belong to the types made here.
        // Several tests rely on JOURNAL being the first type by name.
        deleteStarterVoucherTypes();
        account(7, "RENT", 5);
        account(9, "SALARY", 5);
        account(11, "CITY BANK", 6);
        account(12, "PRINTING", 5);
        // The third argument decides the entry: type 1 takes credit lines, 2 debit lines, 3 both
        // sides. The sixth is the counter account: RECEIPT and PAYMENT post a counter-line to
        // account 1 for each line, while JOURNAL has 0 and must balance by its own lines.
        type(1, "RECEIPT", 1, "RV", 1, 1, "Ctrl+F5");
        type(2, "PAYMENT", 2, "PV", 1, 1, "F7");
        type(3, "JOURNAL", 3, "JV", 1, 0, "Shift+J");
    }

    void account(qint64 code, const char *name, int group)
    {
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, ?)", {code, name, group});
    }
    void type(qint64 sno, const char *name, int entry, const char *prefix, int start, qint64 counter,
              const char *shortcut)
    {
        cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype, Shortcut) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {sno, name, entry, prefix, start, counter, shortcut});
    }

    FrmVoucher *open()
    {
        // Opens the screen through the registry under the menu key, as the menu would. The cast
        // gives null when nothing opened or when the screen is of another class, so callers assert
        // on the result before they use it.
        auto *w = qobject_cast<FrmVoucher *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(kVoucherMenuKey)));
        if (w)
            test::showWindow(w);
        return w;
    }
    static QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    static void retype(QLineEdit *b, const QString &text)
    {
        // Works by focus and key strokes, not setText, so that the box's own key rules and focus
        // handling run as they do for a clerk. An empty text leaves the box rubbed out.
        test::focus(b);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(b, text);
    }
    // The type button of that name.
    static void chooseType(QWidget *w, const QString &name)
    {
        // The caption holds the name followed by " [" and more. Matching with that bracket keeps a
        // name from finding a longer one that begins the same way, such as TYPE 1 and TYPE 12.
        for (auto *b : w->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("Command7_")) && b->text().startsWith(name + QLatin1String(" [")))
                return test::click(b);
        // FAIL returns from this helper alone. The test goes on after it with the type it had
        // before, so later failures in the same test may follow from this one.
        FAIL() << "no button for " << name.toStdString();
    }
    // One line through the entry boxes: the side (for a both-sides type), the party, the amount, Ok.
    static void addLine(QWidget *w, const QString &side, const QString &party, const QString &amount)
    {
        // Text21 shows for a both-sides type and is left alone otherwise. The side argument is
        // needed in either case, because it picks the amount box: Text7 for DR, Text6 for anything
        // else.
        auto *t21 = box(w, "Text21");
        if (t21->isVisible())
            retype(t21, side);
        retype(box(w, "Text5"), party);
        auto *amountBox = box(w, side == QLatin1String("DR") ? "Text7" : "Text6");
        test::focus(amountBox);
        // The screen keeps the amount box of the side not chosen read-only, and a read-only line
        // edit ignores typed keys. The box is opened here after it has the focus, so that the
        // amount goes in whatever the screen proposed.
        amountBox->setReadOnly(false);
        retype(amountBox, amount);
        test::click(find<QPushButton>(w, "Command1"));
    }
    static void setMop(QWidget *w, const QString &mop)
    {
        // The mode may be typed short: the box completes it when the focus leaves, so a test that
        // reads the full word must move the focus first.
        retype(box(w, "Text23"), mop);
    }
    static QStringList grid(QWidget *w)
    {
        // Gives the lines on the screen as side|party|credit|debit|account code. Row 0 is the
        // heading, hence the start at 1; a grid without lines gives an empty list.
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << QStringList{g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                               g->TextMatrix(r, 4)}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Journal JV1 of 15/06/2024: 900.00 from cash to the city bank.
    static VoucherEntry cashJournal()
    {
        // A line is side, party, account code, credit, debit, in that order, so the DR line has
        // its amount last. asNew keeps its default, which saves the voucher as a new one; a test
        // that changes the voucher must set it to false.
        VoucherEntry e;
        e.number = "JV1";
        e.dateText = "15/06/2024";
        e.typeName = "JOURNAL";
        e.typeNumber = "3";
        e.mop = "CASH";
        e.lines = {{"DR", "CITY BANK", 11, Money(), Money::fromRupees(900)}, {"CR", "CASH", 1, Money::fromRupees(900), Money()}};
        return e;
    }
    // The voucher's lines as (Pcode, Type, Cramount, Dramount, VchPos), in the order written.
    QStringList lines(const QString &mno)
    {
        // Detailno gives the order of writing, which puts a counter-line straight after the line
        // it belongs to. The query reads nine columns, but the text holds just the first five.
        QStringList out;
        auto rs = cnn().query("SELECT Pcode, Type, Cramount, Dramount, VchPos, Vchtype, Voucherno, Username, Mdate "
                              "FROM Voucherdetail WHERE Mno = ? ORDER BY Detailno",
                              {mno});
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.money(2).toString(), rs.money(3).toString(), rs.text(4)}
                       .join(QLatin1Char('|'));
        return out;
    }
    QString header(const QString &mno)
    {
        // The field positions matter to callers: section 2 is Mop and section 9 is noitem. A
        // column added to the query must go at the end, and the loop's 11 must follow the number
        // of columns.
        auto rs = cnn().query("SELECT Mdate, Vchtype, Mop, Mopno, mopdate, mopbank, mopamount, cleardate, Narration, noitem, "
                              "Username FROM Voucher WHERE Mno = ?",
                              {mno});
        // A missing header reads "(none)", so that it cannot be mistaken for a header with empty
        // fields. For the same reason a null column is written as NULL below.
        if (!rs.next())
            return QStringLiteral("(none)");
        QStringList f;
        // Field 6 is mopamount, kept in paise, so it goes through money() and prints as 0.00 or
        // 300.00; the other fields are taken as text.
        for (int i = 0; i < 11; ++i)
            f << (rs.isNull(i) ? QStringLiteral("NULL") : i == 6 ? rs.money(i).toString() : rs.text(i));
        return f.join(QLatin1Char('|'));
    }
    // Accept with Yes; for a new voucher No to the print question.
    void accept(QWidget *w, bool isNew = true)
    {
        // The answers must be in place before the click, because the questions come up while the
        // click is being handled. Modify asks a single question, so the No for printing is added
        // for a new voucher alone.
        msgs->yes();
        if (isNew)
            msgs->no();
        test::click(find<QPushButton>(w, "Command2"));
    }
    QStringList held()
    {
        // Each entry is the word Voucher with the number behind it, so a hold on RV1 reads
        // VoucherRV1. Holds of other desktops are in the list too, since the query does not look
        // at Cn.
        return column("SELECT Sno FROM XXX WHERE Tblname = 'Voucher' ORDER BY Sno");
    }
};

// Follows one receipt from the empty screen to its stored rows and back again. The first save
// writes two lines with their counter-lines; the second, after a line has been taken back, must
// replace those four rows by two and add a Modified audit row beside the Created one.
TEST_F(VoucherEntryTest, CreditVoucherSavesItsLinesWithCounterLinesAndASecondSaveRewritesThem)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    // No type remembered: the first type by name (JOURNAL) on its first number.
    EXPECT_EQ(box(w, "Text20")->text(), "JOURNAL");
    EXPECT_EQ(box(w, "Text1")->text(), "JV1");
    chooseType(w, "RECEIPT");
    EXPECT_EQ(box(w, "Text1")->text(), "RV1");
    // Choosing a type reserves its next number at once. The list has one entry, so the number JV1
    // shown at opening was given up when the type changed.
    EXPECT_EQ(held(), QStringList{"VoucherRV1"});
    EXPECT_FALSE(find<QWidget>(w, "Picture6")->isVisible()); // no side box for credit lines
    setMop(w, "CASH");
    addLine(w, "CR", "RENT", "100");
    addLine(w, "CR", "SALARY", "50.005");
    // An amount is rounded to whole paise with the half going up: 50.005 becomes 50.01, and the
    // credit total below becomes 100.00 + 50.01 = 150.01.
    EXPECT_EQ(grid(w), QStringList({"CR|RENT|100.00|0.00|7", "CR|SALARY|50.01|0.00|9"}));
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "150.01");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "2");
    box(w, "Text11")->setText("RENT AND SALARY");
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?", "Print ???\rAre You Sure ?"}));
    // Each typed line is followed by its counter-line: account 1, the other side, the same amount
    // and the same VchPos. The shared position is what ties the pair together.
    EXPECT_EQ(lines("RV1"), QStringList({"7|CR|100.00|0.00|1", "1|DR|0.00|100.00|1", "9|CR|50.01|0.00|2",
                                          "1|DR|0.00|50.01|2"}));
    // CASH is stored as the letter C, and instrument fields left blank are stored as NULL, not as
    // empty text. noitem is 2: it counts the typed lines and leaves out the counter-lines.
    EXPECT_EQ(header("RV1"), "2024-06-15|1|C|NULL|NULL|NULL|0.00|NULL|RENT AND SALARY|2|CLERK");
    EXPECT_EQ(auditRows(), QStringList{"Voucher|RV1|Created"});
    // The next number of the type, held; the saved one is no longer held.
    EXPECT_EQ(box(w, "Text1")->text(), "RV2");
    EXPECT_EQ(held(), QStringList{"VoucherRV2"});
    EXPECT_EQ(common::ReadLastVoucherType().name, "RECEIPT");
    EXPECT_EQ(common::ReadLastVoucherType().number, "1");

    // Back to RV1: the second line taken back, saved again.
    retype(box(w, "Text1"), "1");
    // A stored number set as the box's text is enough to show its voucher; no key is needed to
    // leave the box.
    box(w, "Text1")->setText("RV1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(grid(w), QStringList({"CR|RENT|100.00|0.00|7", "CR|SALARY|50.01|0.00|9"}));
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    test::focus(g);
    // Enter on a line takes it out of the grid and back into the entry boxes. The total falls from
    // 150.01 to 100.00, and since the line is not added again, the save that follows stores the
    // voucher without it.
    g->setCurrentCell(2, 1);
    test::pressKey(g, Qt::Key_Return);
    EXPECT_EQ(box(w, "Text5")->text(), "SALARY");
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "100.00");
    msgs->clear();
    accept(w, false);
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    // The old rows are removed before the new ones are written. If the save added to them instead,
    // RENT would be posted twice and SALARY would stay in the ledger.
    EXPECT_EQ(lines("RV1"), QStringList({"7|CR|100.00|0.00|1", "1|DR|0.00|100.00|1"}));
    EXPECT_EQ(header("RV1").section('|', 9, 9), "1");
    EXPECT_EQ(auditRows(), QStringList({"Voucher|RV1|Created", "Voucher|RV1|Modified"}));
}

// The voucher's lines as stored, every column: a receipt voucher with its counter lines.
// The table pins what a voucher posts.
TEST_F(VoucherEntryTest, StoresItsLinesColumnByColumn)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "RECEIPT");
    setMop(w, "CASH");
    addLine(w, "CR", "RENT", "100");
    addLine(w, "CR", "SALARY", "50");
    accept(w);
    // These rows have the debit before the credit, the reverse of lines(), and the amounts are in
    // paise: RENT's 100.00 is 0|10000 and its counter-line on account 1 is 10000|0. After the side
    // come the voucher type and the position, so the second pair ends its count at 1|2.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"RV1|RV1|2024-06-15|7|0|10000|-|CLERK|0|CR|1|1|V|0|0",
                                                           "RV1|RV1|2024-06-15|1|10000|0|-|CLERK|0|DR|1|1|V|0|0",
                                                           "RV1|RV1|2024-06-15|9|0|5000|-|CLERK|0|CR|1|2|V|0|0",
                                                           "RV1|RV1|2024-06-15|1|5000|0|-|CLERK|0|DR|1|2|V|0|0"}));
}

// Takes the two other kinds of type through a save: a payment by cheque, with the instrument's
// fields, and a journal, where the screen proposes the balance after each line. It ends with a
// stored mode of payment that must survive being shown and saved again.
TEST_F(VoucherEntryTest, DebitAndBothSidesVouchersAndThePaymentModes)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "PAYMENT");
    setMop(w, "CH");
    EXPECT_EQ(box(w, "Text23")->text(), "CH");
    test::focus(box(w, "Text2")); // leaving the box completes the mode
    EXPECT_EQ(box(w, "Text23")->text(), "CHEQUE");
    // Choosing CHEQUE brings up the panel with the instrument's number, date, bank and amount,
    // which the next lines fill in.
    EXPECT_TRUE(find<QWidget>(w, "Picture2")->isVisible());
    retype(box(w, "Text2"), "445566");
    find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText("10/06/2024");
    retype(box(w, "Text3"), "STATE BANK");
    retype(box(w, "Text4"), "300");
    addLine(w, "DR", "PRINTING", "300");
    accept(w);
    // A payment is the mirror of a receipt: the typed line is the debit, and the counter-line
    // credits account 1.
    EXPECT_EQ(lines("PV1"), QStringList({"12|DR|0.00|300.00|1", "1|CR|300.00|0.00|1"}));
    // CHEQUE is stored as H, and the date typed as 10/06/2024 is read back as 2024-06-10. No
    // remark was typed, so Narration is NULL.
    EXPECT_EQ(header("PV1"), "2024-06-15|2|H|445566|2024-06-10|STATE BANK|300.00|NULL|NULL|1|CLERK");

    // Both sides: the screen proposes the balancing amount, Accept follows the totals.
    chooseType(w, "JOURNAL");
    EXPECT_TRUE(find<QWidget>(w, "Picture6")->isVisible());
    auto *acceptButton = find<QPushButton>(w, "Command2");
    // With no lines both totals are zero and therefore equal, which leaves Accept enabled. A
    // voucher without lines is refused later, by the save.
    EXPECT_TRUE(acceptButton->isEnabled());
    EXPECT_EQ(box(w, "Text21")->text(), "CR");
    EXPECT_EQ(box(w, "Text6")->text(), "0");
    setMop(w, "ECS");
    addLine(w, "DR", "CITY BANK", "500");
    // Accept stays disabled while debit and credit differ. After DR 500 the screen proposes CR
    // 500.00, after CR 200 it proposes 300.00, and after CR 300 nothing is left, so the box shows
    // 0 and Accept is enabled again.
    EXPECT_FALSE(acceptButton->isEnabled());
    EXPECT_EQ(box(w, "Text21")->text(), "CR");
    EXPECT_EQ(box(w, "Text6")->text(), "500.00");
    addLine(w, "CR", "RENT", "200");
    EXPECT_EQ(box(w, "Text6")->text(), "300.00");
    EXPECT_FALSE(acceptButton->isEnabled());
    addLine(w, "CR", "SALARY", "300");
    EXPECT_TRUE(acceptButton->isEnabled());
    EXPECT_EQ(box(w, "Text6")->text(), "0");
    accept(w);
    // A both-sides type gets no counter-lines: three typed lines give three rows, at positions 1
    // to 3.
    EXPECT_EQ(lines("JV1"), QStringList({"11|DR|0.00|500.00|1", "7|CR|200.00|0.00|2", "9|CR|300.00|0.00|3"}));
    EXPECT_EQ(header("JV1").section('|', 2, 2), "E");

    // Shown again: the mode's word comes back; a stored "O" shows OTHER and is kept.
    box(w, "Text1")->setText("JV1");
    EXPECT_EQ(box(w, "Text23")->text(), "ECS");
    // The letter is changed behind the screen's back, so the voucher has to be shown anew. The box
    // is emptied first because setting a line edit to the text it already has signals no change.
    cnn().exec("UPDATE Voucher SET Mop = 'O' WHERE Mno = 'JV1'");
    box(w, "Text1")->setText("");
    box(w, "Text1")->setText("JV1");
    EXPECT_EQ(box(w, "Text23")->text(), "OTHER");
    EXPECT_EQ(box(w, "Text4")->text(), "0");
    accept(w, false);
    // OTHER goes back to the letter O it came from, so a Modify that touches nothing else leaves
    // the stored mode as it was.
    EXPECT_EQ(header("JV1").section('|', 2, 2), "O");
}

// Enter on an emptied Cr/Dr box opens its list; the list closed with Esc leaves the box
// blank, and the next Enter goes on to the party instead of the list again. Moved away and
// back, Enter opens the list once more.
TEST_F(VoucherEntryTest, TheSideListLeftWithEscIsNoLoop)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    // The screen opened on JOURNAL, the first type by name. That is a both-sides type, so the side
    // box is visible, as this test needs.
    setMop(w, "CASH");
    auto *side = box(w, "Text21");
    ASSERT_TRUE(side->isVisible());
    int lists = 0;
    // Any list that opens within the next moments is counted and closed with Esc.
    const auto escAnyList = [&lists] {
        // The list is modal, and the key press that opens it does not return until it is closed. A
        // timer still fires inside the list's own event loop, so it can send the Esc from there.
        auto *timer = new QTimer;
        timer->setInterval(5);
        // At 5 ms a tick, a count from 100 down to below zero keeps the watch going for about half
        // a second. Then the timer stops and deletes itself.
        auto left = std::make_shared<int>(100);
        QObject::connect(timer, &QTimer::timeout, [timer, left, &lists] {
            // A modal window counts once it is visible and active, so a tick that falls while the
            // list is still opening does nothing. The key goes to the widget with the focus, or to
            // the window when none has it.
            if (QWidget *m = QApplication::activeModalWidget(); m && m->isVisible() && m->isActiveWindow()) {
                ++lists;
                QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape);
            }
            if (--*left < 0) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    };
    retype(side, QString());
    escAnyList();
    test::pressKey(side, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(test::focused(), side);
    EXPECT_EQ(side->text(), "");
    // The watch is set although no list is expected. Should one open after all, it is counted and
    // closed, and the test fails on the count instead of hanging in a modal list.
    escAnyList();
    test::pressKey(side, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 1) << "no list the second time";
    EXPECT_EQ(test::focused(), box(w, "Text5")) << "Enter after Esc goes on to the party";
    // Back into the box with Up arrow: its Enter opens the list again.
    test::pressKey(box(w, "Text5"), Qt::Key_Up);
    ASSERT_EQ(test::focused(), side);
    escAnyList();
    test::pressKey(side, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 2);
    test::settle();

    // The side typed afterwards, the voucher is kept as keyed.
    addLine(w, "DR", "RENT", "500");
    addLine(w, "CR", "SALARY", "500");
    accept(w);
    EXPECT_EQ(lines("JV1"), QStringList({"7|DR|0.00|500.00|1", "9|CR|500.00|0.00|2"}));
}

// The balance belongs to one side alone. With DR 500 and CR 700 the screen proposes DR 200.00;
// choosing CR clears both amounts, and going back to DR brings the 200.00 back and opens Text7 for
// typing.
TEST_F(VoucherEntryTest, TheSideChosenOpensItsAmountWithTheBalance)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    setMop(w, "CASH");
    addLine(w, "DR", "RENT", "500");
    addLine(w, "CR", "SALARY", "700");
    EXPECT_EQ(box(w, "Text21")->text(), "DR"); // the smaller side is proposed
    EXPECT_EQ(box(w, "Text7")->text(), "200.00");
    auto *side = box(w, "Text21");
    retype(side, "c");
    // A small letter is turned into a capital as it is typed. Completing it to CR waits until the
    // box is left.
    EXPECT_EQ(side->text(), "C");
    test::pressKey(side, Qt::Key_Return); // completed and left
    EXPECT_EQ(side->text(), "CR");
    // Credit is already 200.00 ahead, so another credit line has no balancing amount to offer. The
    // debit box is emptied and locked, so that an amount cannot be entered on the side not chosen.
    EXPECT_EQ(box(w, "Text6")->text(), "");
    EXPECT_EQ(box(w, "Text7")->text(), "");
    EXPECT_TRUE(box(w, "Text7")->isReadOnly());
    retype(side, "DR");
    test::focus(box(w, "Text5"));
    EXPECT_EQ(box(w, "Text7")->text(), "200.00");
    EXPECT_TRUE(box(w, "Text6")->isReadOnly());
    EXPECT_FALSE(box(w, "Text7")->isReadOnly());
    // A side that is none stays in its box.
    retype(side, "X");
    // The focus is moved as the Tab key would move it, and the screen has to bring it back.
    // settle() lets the events of that return run before the focus is looked at.
    box(w, "Text5")->setFocus(Qt::TabFocusReason);
    test::settle();
    EXPECT_EQ(test::focused(), side);
    // Ok refuses a party already on a line, whichever side.
    retype(side, "DR");
    // SALARY already stands on a credit line of 700.00. The duplicate check goes by party and not
    // by side, so the debit is refused although it would balance the voucher.
    retype(box(w, "Text5"), "SALARY");
    retype(box(w, "Text7"), "200");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Party Not Allowed ???"});
}

TEST_F(VoucherEntryTest, TheOpeningTypeTheButtonRowsAndNoTypesAtAll)
{
    // A remembered type deleted meanwhile: the first type by name.
    common::SaveLastVoucherType("OLD CONTRA", "99");
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "Text20")->text(), "JOURNAL");
    // The remembered type when there is one.
    test::closeAllScreens();
    common::SaveLastVoucherType("PAYMENT", "2");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "Text20")->text(), "PAYMENT");
    EXPECT_EQ(box(w, "Text1")->text(), "PV1");
    test::closeAllScreens();
    // Closing a screen gives up the number it had reserved. Otherwise PV1 would still be listed
    // here without a voucher behind it.
    EXPECT_EQ(held(), QStringList());

    // Twelve types: rows of five; the scroll bar works; choosing the twelfth brings its row in view.
    for (int i = 4; i <= 12; ++i)
        type(i, QStringLiteral("TYPE %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), 3, "TV", 1, 0, "");
    w = open();
    ASSERT_NE(w, nullptr);
    auto *b0 = find<QPushButton>(w, "Command7_0");
    auto *b5 = find<QPushButton>(w, "Command7_5");
    auto *b11 = find<QPushButton>(w, "Command7_11");
    // Buttons count from 0, so the sixth, Command7_5, begins the second row: it is level with the
    // first from the left, and lower down.
    EXPECT_EQ(b5->x(), b0->x());
    EXPECT_GT(b5->y(), b0->y());
    auto *bar = find<QWidget>(w, "VScroll1");
    EXPECT_TRUE(bar->isEnabled());
    auto *window = find<QWidget>(w, "Picture4");
    auto *sheet = find<QWidget>(w, "Picture3");
    auto inView = [&](QPushButton *b) {
        // The buttons lie on the sheet Picture3, which moves inside the window Picture4. Adding
        // the sheet's y, negative once it is scrolled, gives a button's place in the window; it is
        // in view when both its top and its bottom fit.
        const int top = sheet->y() + b->y();
        return top >= 0 && top + b->height() <= window->height();
    };
    EXPECT_FALSE(inView(b11));
    test::click(find<QPushButton>(w, "Command7_1"));
    w->HighlightVoucherTypeButton();
    // The two boxes are set directly, with no click on the twelfth button, so the scroll to its
    // row must come from the change of type itself. With the last row in view, the first has moved
    // out.
    box(w, "Text20")->setText("TYPE 12");
    box(w, "Text10")->setText("12");
    EXPECT_TRUE(inView(b11));
    EXPECT_FALSE(inView(b0));
    test::closeAllScreens();

    // No types at all: no button, and Accept refuses.
    cnn().exec("DELETE FROM Vchtype");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->findChildren<QPushButton *>(QRegularExpression("^Command7_")).isEmpty());
    EXPECT_FALSE(find<QPushButton>(w, "Command2")->isEnabled());
    msgs->clear();
    // Accept is disabled without types, so the routine is called directly to reach its own
    // refusal.
    w->SaveVoucher();
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Voucher No."}); // no type gives no number
}

// The number box works by the number behind the prefix, not by the text, and it is left only with
// a number this desktop can have. RV1, RV2 and RV10 are stored, and RV12 is held by DESK-B.
TEST_F(VoucherEntryTest, TheNumberBoxStepsTypesAndRefusesANumberHeldElsewhere)
{
    const Date d(2024, 6, 1);
    for (const char *n : {"RV1", "RV2", "RV10"})
        cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES (?, ?, 1, 'C', 1)", {n, d});
    cnn().exec("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES ('VoucherRV12', 'Voucher', 'Mno', '', "
               "'DESK-B', ?)",
               {kOtherRun});
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "RECEIPT");
    auto *number = box(w, "Text1");
    // The next number follows the highest stored one, counted as a number. By text RV2 would come
    // last and RV3 would be offered.
    EXPECT_EQ(number->text(), "RV11");
    test::pressKey(number, Qt::Key_PageUp);
    // PageUp steps back through the stored vouchers of the type: from the new RV11 to RV10, then
    // over the gap to RV2.
    EXPECT_EQ(number->text(), "RV10");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    test::pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "RV2");
    // Letters are refused; the prefix cannot be rubbed out.
    test::focus(number);
    number->end(false);
    QTest::keyClick(number, Qt::Key_Backspace);
    // From RV2 the first Backspace rubs out the 2 and the second stops at the prefix. Of the keys
    // x12 the x is refused, which leaves RV12.
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, "x12");
    EXPECT_EQ(number->text(), "RV12");
    msgs->clear();
    // Leaving the box is when the number is checked and reserved. RV12 belongs to DESK-B, so the
    // screen names the holder and the focus stays in the box.
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(msgs->texts(), QStringList{"Voucher No RV12 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), number);
    test::settle();
    // The refused number stands selected after its prefix; End, and its last digit corrected.
    EXPECT_EQ(number->selectedText(), "12");
    // The digits are selected, so a Backspace without End would rub out both. With End it takes
    // the 2 alone: RV12 becomes RV1, and the typed 3 makes it RV13.
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, "3");
    EXPECT_EQ(number->text(), "RV13");
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), box(w, "Text23"));
    // contains() is used because DESK-B's hold on RV12 is in the list as well.
    EXPECT_TRUE(held().contains("VoucherRV13"));
    // Insert: the next free number of the type.
    test::pressKey(number, Qt::Key_Insert);
    // The answer is again one past the highest stored number, RV10. The number the screen had
    // moved on to, RV13, is no voucher yet and does not push the count up.
    EXPECT_EQ(number->text(), "RV11");
}

// Each case starts from a fresh receipt screen with its number reserved, breaks one thing, and
// presses Accept. The last message and the box that gets the focus must fit the case, and neither
// ledger lines nor audit rows may be written.
TEST_F(VoucherEntryTest, RefusalsKeepTheScreenAndWriteNothing)
{
    // what names the case in a failure. arrange runs after the type and mode are set and may
    // change the screen or the data behind it. focus is the object name of the widget that must
    // have the focus after the refusal.
    struct Case {
        const char *what;
        std::function<void(db::Connection &, QWidget *)> arrange;
        const char *message;
        const char *focus;
    };
    const std::vector<Case> cases = {
        {"no lines", [](db::Connection &, QWidget *) {}, "Please Enter Voucherdetail !!!", "Text5"},
        {"no mode of payment",
         [](db::Connection &, QWidget *w) {
             // The line is added first in this case and in those that follow, because a voucher
             // without lines is refused for that reason and the check meant here would not be
             // reached.
             addLine(w, "CR", "RENT", "10");
             box(w, "Text23")->clear();
         },
         "Please Select Mode Of Payment !!!", "Text23"},
        {"no date",
         [](db::Connection &, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText("");
         },
         "Please Enter Voucher Date", "MaskEdBox1"},
        {"date outside the year",
         [](db::Connection &, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // The last day before the year that begins on 01/04/2024, so the lower edge of the
             // range is tested.
             find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText("31/03/2024");
         },
         "Date Must Be Between 01/04/2024 And 31/03/2025 ???", "MaskEdBox1"},
        {"a number that is not the type's",
         [](db::Connection &, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // With its signals blocked the box changes without the screen hearing of it. The line
             // and the type stay as they were, and the save itself has to find that RV0 is not a
             // number of this type.
             const QSignalBlocker quiet(box(w, "Text1"));
             box(w, "Text1")->setText("RV0");
         },
         "Please Enter A Valid Voucher No. ???", "Text1"},
        {"a counter account gone",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // Optype 0 is right for a both-sides type, but a receipt needs an account for its
             // counter-lines. It is changed after the type was chosen, so the save must look at
             // the stored type again.
             t.exec("UPDATE Vchtype SET Optype = 0 WHERE Sno = 1");
         },
         "Voucher Type Has No Opposite Account ???", "Text20"},
        {"a line's account deleted meanwhile",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // Party 7 was found when the line was added and is gone at the save. The save checks
             // the account of each line again; without that, a line could be posted to an account
             // that does not exist.
             t.exec("DELETE FROM Party WHERE Pcode = 7");
         },
         "Party RENT Not Found ???", "MSHFlexGrid1"},
        {"the type deleted meanwhile",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             t.exec("DELETE FROM Vchtype WHERE Sno = 1");
         },
         "Please Enter/Select Voucher Type", "Text20"},
        {"the number held by another desktop",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // The screen's own hold is turned into one of DESK-B. Having reserved a number once
             // is not enough: the hold is checked again when the voucher is saved.
             t.exec("UPDATE XXX SET Cn = 'DESK-B', Runid = ? WHERE Sno = 'VoucherRV1'", {kOtherRun});
         },
         "Voucher No RV1 Reserved By DESK-B", "Text1"},
        {"the number of a voucher deleted meanwhile",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // A hold whose Cn is '(DELETED)' belongs to no desktop. It marks the number of a
             // deleted voucher as used up, and it has a message of its own.
             t.exec("UPDATE XXX SET Cn = '(DELETED)', CL = NULL, Runid = NULL WHERE Sno = 'VoucherRV1'");
         },
         "Voucher No RV1 was deleted: the number of a deleted entry is not given again ???", "Text1"},
        {"the number saved meanwhile",
         [](db::Connection &t, QWidget *w) {
             addLine(w, "CR", "RENT", "10");
             // The hold on RV1 is still this desktop's, yet a voucher of that number is now
             // stored. The save must refuse rather than write over it.
             t.exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, noitem) VALUES ('RV1', ?, 1, 1)",
                          {Date(2024, 6, 1)});
         },
         "Voucher No. RV1 Already Saved ???", "Text1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrmVoucher *w = open();
        ASSERT_NE(w, nullptr);
        chooseType(w, "RECEIPT");
        setMop(w, "CASH");
        c.arrange(cnn(), w);
        const QStringList before = lines("RV1");
        msgs->clear();
        // The test is on the start of the message: "Voucher No" covers the forms with and without
        // the full stop but not "Voucher Type". The other refusals come before the question, so no
        // answer is put in for them.
        if (QString::fromLatin1(c.message).startsWith(QLatin1String("Voucher No")))
            msgs->yes(); // these are found by the save itself, after the question
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->last(), c.message);
        EXPECT_EQ(test::focused(), find<QWidget>(w, QString::fromLatin1(c.focus)));
        EXPECT_EQ(lines("RV1"), before);
        EXPECT_EQ(auditRows(), QStringList());
        test::closeAllScreens();
        // Puts back what a case may have changed: vouchers, holds and retired numbers, the receipt
        // type, and account 7 if it was deleted. The next case must again find RV1 free.
        cnn().exec("DELETE FROM Voucher");
        cnn().exec("DELETE FROM XXX");
        cnn().exec("DELETE FROM Vchtype WHERE Sno = 1");
        type(1, "RECEIPT", 1, "RV", 1, 1, "Ctrl+F5");
        if (!cnn().query("SELECT Pcode FROM Party WHERE Pcode = 7").next())
            account(7, "RENT", 5);
    }
}

// Rights are read under the key of the menu item the screen was opened from. The first half
// withholds Entry, Delete and Print from the multi-voucher item; the second withholds Modify from
// a single type opened through the MVCH menu.
TEST_F(VoucherEntryTest, RightsOfTheMenuItemGovernEverySave)
{
    withhold({{"mnumultivoucher", 0, "Entry"}, {"mnumultivoucher", 0, "Delete"}, {"mnumultivoucher", 0, "Print"}});
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "RECEIPT");
    setMop(w, "CASH");
    addLine(w, "CR", "RENT", "10");
    auto *acceptButton = find<QPushButton>(w, "Command2");
    // Entry is what a new voucher needs, so Accept is off even with a complete line. Delete and
    // Print have their own buttons, Command3 and Command5.
    EXPECT_FALSE(acceptButton->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command5")->isEnabled());
    // Reached anyway, the save refuses.
    msgs->clear();
    w->SaveVoucher();
    EXPECT_EQ(msgs->count(), 1);
    EXPECT_EQ(lines("RV1"), QStringList());
    // A stored voucher may be modified.
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES ('RV7', ?, 1, 'C', 1)", {Date(2024, 6, 1)});
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Type, Cramount, Vchtype, VchPos) "
               "VALUES ('RV7', 'RV7', ?, 7, 'CR', 1000, 1, 1)",
               {Date(2024, 6, 1)});
    box(w, "Text1")->setText("RV7");
    // Showing a stored voucher turns Accept into Modify, a right that was not withheld, so the
    // same button comes on again.
    EXPECT_TRUE(acceptButton->isEnabled());
    accept(w, false);
    EXPECT_EQ(auditRows(), QStringList{"Voucher|RV7|Modified"});
    msgs->clear();
    w->DeleteVoucher(); // the button's own check is the gate; the routine itself deletes
    test::closeAllScreens();

    // The voucher menu's items carry rights by the type's number.
    users::OperatorRights::current().reset();
    cnn().exec("DELETE FROM Operator WHERE Sno = 2");
    withhold({{"MVCH", 3, "Modify"}});
    // The voucher menu's items: one per type by name, their rights under the type's number.
    const auto items = common::hooks::typeMenuFill("MVCH")();
    QStringList got;
    for (const auto &i : items)
        got << QStringLiteral("%1 %2 %3").arg(i.caption, i.tag).arg(i.rightsIndex);
    EXPECT_EQ(got, QStringList({"JOURNAL 3 3", "PAYMENT 2 2", "RECEIPT 1 1"}));
    // The tag carries the type's number and a right, separated by a comma. The screen opened this
    // way starts on that type and not on the remembered one.
    common::hooks::typeMenuOpen("MVCH")("JOURNAL", QStringLiteral("3,Modify"));
    auto *jw = qobject_cast<FrmVoucher *>(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kVoucherMenuKey)));
    ASSERT_NE(jw, nullptr);
    EXPECT_EQ(box(jw, "Text20")->text(), "JOURNAL");
    // The key contains the type's number, so two types opened from the same menu can have
    // different rights.
    EXPECT_EQ(users::formMenuKey(jw), "MVCH(3)");
    EXPECT_FALSE(users::hasRight(users::formMenuKey(jw), users::Role::Modify));
}

// A journal voucher saved, then changed, beside another desktop's transaction (a
// serialization failure or a deadlock made on purpose on PostgreSQL): run again, its
// lines and audit row are written once; when every try meets one, nothing is written and
// the clerk reads plain words.
TEST_F(VoucherEntryTest, AVoucherThatMeetsAnotherDesktopsTransactionIsSavedOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite lets one desktop write at a time: a save never meets another's transaction";
    VoucherEntry e = cashJournal();
    // The first pass saves JV1 as new against serialization failures; the second changes it
    // against deadlocks. Both ways of writing a voucher are thus run with retries.
    for (const test::MadeContention::Kind kind : {test::MadeContention::Kind::SerializationFailure,
                                                  test::MadeContention::Kind::Deadlock}) {
        // The contention is made on Voucherdetail for two tries, so the third try of the save is
        // the first that can finish.
        test::MadeContention made(cnn(), QStringLiteral("Voucherdetail"), 2, kind);
        const VoucherSaveOutcome out = saveVoucherRecord(cnn(), e);
        EXPECT_EQ(out.status, VoucherSaveOutcome::Saved) << out.error.toStdString();
        EXPECT_EQ(made.made(), 4); // two tries undone at their first line, then both lines
        e.asNew = false;
        // Both sides are raised together, because the voucher must still balance. The second pass
        // therefore changes 900.00 to 1000.00 on each line.
        e.lines[0].dr = e.lines[1].cr = Money::fromRupees(1000);
    }
    EXPECT_EQ(lines("JV1"), QStringList({"11|DR|0.00|1000.00|1", "1|CR|1000.00|0.00|2"}));
    // Six tries were made over the two saves, yet there are two audit rows. The row is part of the
    // transaction, so it goes with every try that is undone.
    EXPECT_EQ(auditRows(), QStringList({"Voucher|JV1|Created", "Voucher|JV1|Modified"}));
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Voucher").toLongLong(), 1);

    // With 1000 failures waiting, the save gives up first. It must then leave nothing of JV2
    // behind and return the words meant for the clerk, not the database's own.
    test::MadeContention made(cnn(), QStringLiteral("Voucherdetail"), 1000);
    e.number = "JV2";
    e.asNew = true;
    const VoucherSaveOutcome out = saveVoucherRecord(cnn(), e);
    EXPECT_EQ(out.status, VoucherSaveOutcome::Failed);
    EXPECT_EQ(out.error, db::Contention::words());
    EXPECT_TRUE(lines("JV2").isEmpty());
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Voucher").toLongLong(), 1);
}

// A voucher made by a money receipt is tied to it by the receipt's Mno. Changing or deleting it
// here would leave the receipt with a voucher that no longer agrees, so both buttons refuse and
// name the receipt.
TEST_F(VoucherEntryTest, AReceiptsBankDepositVoucherIsNeitherChangedNorDeletedHere)
{
    VoucherEntry e = cashJournal();
    ASSERT_EQ(saveVoucherRecord(cnn(), e).status, VoucherSaveOutcome::Saved);
    try {
        // Not every data file has the Money table. Without it there is no receipt to tie the
        // voucher to, so the test is skipped rather than failed.
        cnn().exec("INSERT INTO [Money] (Sno, Mno) VALUES (5, 'JV1')");
    } catch (const db::Error &) {
        GTEST_SKIP() << "this data file keeps no money receipts";
    }
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    box(w, "Text1")->setText("JV1");
    msgs->clear();
    // The owner is looked for after the clerk has said Yes, so each of the two presses needs its
    // answer, and last() is the refusal behind the question.
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->last(), "Voucher No. JV1 Belongs To Receipt No. 5 ???");
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->last(), "Voucher No. JV1 Belongs To Receipt No. 5 ???");
    EXPECT_EQ(lines("JV1").size(), 2);
    EXPECT_EQ(auditRows(), QStringList{"Voucher|JV1|Created"});
}

TEST_F(VoucherEntryTest, ASaveFailingAtItsAuditRowKeepsEverythingAsItWas)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "RECEIPT");
    setMop(w, "CASH");
    addLine(w, "CR", "RENT", "10");
    // With the table renamed, the audit row cannot be written and the save fails there. The name
    // is put back right after the click, before anything else needs the table.
    cnn().exec("ALTER TABLE Userlog RENAME TO Userlog_gone");
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    cnn().exec("ALTER TABLE Userlog_gone RENAME TO Userlog");
    // Just the start is compared: what follows is the database's own text, which differs between
    // SQLite and PostgreSQL.
    EXPECT_TRUE(msgs->last().startsWith("Voucher Not Saved: ")) << msgs->last().toStdString();
    EXPECT_EQ(header("RV1"), "(none)");
    EXPECT_EQ(lines("RV1"), QStringList());
    // The screen keeps the number, its hold and the line, so the clerk can press Accept again
    // without typing anything anew.
    EXPECT_EQ(box(w, "Text1")->text(), "RV1");
    EXPECT_EQ(grid(w), QStringList{"CR|RENT|10.00|0.00|7"});
    EXPECT_EQ(held(), QStringList{"VoucherRV1"});
}

TEST_F(VoucherEntryTest, TwoConnectionsNumberOnePrefixWithoutGapsAndModifyDoesNotDoubleLines)
{
    db::Connection other = openSecond();
    std::vector<QString> numbers;
    for (int i = 0; i < 6; ++i) {
        db::Connection &c = i % 2 ? other : cnn();
        // The count starts at 1 in each turn, so the numbers must come from what both connections
        // have stored, not from a value carried along in this loop.
        qint64 start = 1;
        auto n = common::ReserveNextPrefixedNumber("JV", "Mno", "Voucher", start, c);
        ASSERT_TRUE(n.has_value());
        VoucherEntry e;
        e.number = *n;
        e.dateText = "15/06/2024";
        e.typeName = "JOURNAL";
        e.typeNumber = "3";
        e.mop = "CASH";
        e.lines = {{"DR", "RENT", 7, Money(), Money::fromRupees(5)}, {"CR", "SALARY", 9, Money::fromRupees(5), Money()}};
        EXPECT_EQ(saveVoucherRecord(c, e).status, VoucherSaveOutcome::Saved);
        numbers.push_back(*n);
    }
    EXPECT_EQ(numbers, (std::vector<QString>{"JV1", "JV2", "JV3", "JV4", "JV5", "JV6"}));
    // A saved voucher keeps its number by being stored, so its hold is dropped; six saves leave
    // none behind.
    EXPECT_EQ(held(), QStringList());
    // Two Modify saves of one voucher, one after the other from each connection: one set of lines.
    for (db::Connection *c : {&cnn(), &other}) {
        VoucherEntry e;
        e.number = "JV3";
        e.dateText = "16/06/2024";
        e.typeName = "JOURNAL";
        e.typeNumber = "3";
        e.mop = "CASH";
        e.asNew = false;
        e.lines = {{"DR", "RENT", 7, Money(), Money::fromRupees(8)}, {"CR", "SALARY", 9, Money::fromRupees(8), Money()}};
        EXPECT_EQ(saveVoucherRecord(*c, e).status, VoucherSaveOutcome::Saved);
    }
    EXPECT_EQ(lines("JV3"), QStringList({"7|DR|0.00|8.00|1", "9|CR|8.00|0.00|2"}));
    // A new voucher under a saved number is refused; Modify of a number not stored too.
    VoucherEntry again;
    // The number is compared without regard to case: jv3 is the stored JV3. The message repeats it
    // as it was typed.
    again.number = "jv3";
    again.dateText = "16/06/2024";
    again.typeName = "JOURNAL";
    again.typeNumber = "3";
    again.mop = "CASH";
    again.lines = {{"DR", "RENT", 7, Money(), Money::fromRupees(8)}, {"CR", "SALARY", 9, Money::fromRupees(8), Money()}};
    auto out = saveVoucherRecord(other, again);
    EXPECT_EQ(out.status, VoucherSaveOutcome::Refused);
    EXPECT_EQ(out.refusal.message, "Voucher No. jv3 Already Saved ???");
    again.number = "JV40";
    again.asNew = false;
    out = saveVoucherRecord(other, again);
    EXPECT_EQ(out.refusal.message, "Voucher No. JV40 Not Found ???");
}

// A voucher of another type is shown from the journal screen. The screen changes to the voucher's
// type, leaves out the counter-lines, closes the gap in the stored positions, and lets a line be
// taken back and added again.
TEST_F(VoucherEntryTest, ShowingVouchersOfAnotherTypeWithRenumberedLinesAndTakingLinesBack)
{
    // A receipt stored with positions 1, 2 and 4 (and its counter-lines).
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES ('RV5', ?, 1, 'E', 3)", {Date(2024, 5, 2)});
    // Amounts are in rupees here and become paise in the insert. Each line shares its position
    // with its counter-line on account 1, and position 3 is left out on purpose.
    const struct {
        qint64 pcode;
        const char *side;
        qint64 cr, dr, pos;
    } rows[] = {{7, "CR", 100, 0, 1}, {1, "DR", 0, 100, 1}, {9, "CR", 200, 0, 2},
                {1, "DR", 0, 200, 2}, {12, "CR", 300, 0, 4}, {1, "DR", 0, 300, 4}};
    for (const auto &r : rows)
        cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Type, Cramount, Dramount, Vchtype, VchPos) "
                   "VALUES ('RV5', 'RV5', ?, ?, ?, ?, ?, 1, ?)",
                   {Date(2024, 5, 2), r.pcode, r.side, Money::fromRupees(r.cr), Money::fromRupees(r.dr), r.pos});
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "Text20")->text(), "JOURNAL");
    box(w, "Text1")->setText("RV5");
    // The screen switches to the voucher's own type, without reserving a number.
    EXPECT_EQ(box(w, "Text20")->text(), "RECEIPT");
    EXPECT_EQ(box(w, "Text12")->text(), "1");
    // Six rows are stored and three are shown: the debits on account 1 are counter-lines and do
    // not appear as lines of the receipt.
    EXPECT_EQ(grid(w), QStringList({"CR|RENT|100.00|0.00|7", "CR|SALARY|200.00|0.00|9", "CR|PRINTING|300.00|0.00|12"}));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "3");
    EXPECT_EQ(box(w, "Text23")->text(), "ECS");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox1")->Text(), "02/05/2024");
    // Showing the voucher renumbers the stored rows: position 4 becomes 3 for PRINTING and its
    // counter-line alike. The debit of 30000 paise, that is 300.00, picks out that counter-line
    // among the three on account 1.
    EXPECT_EQ(column("SELECT VchPos FROM Voucherdetail WHERE Mno = 'RV5' AND Pcode IN (12, 1) AND "
                     "(Pcode = 12 OR Cramount = 0 AND Dramount = 30000) ORDER BY Detailno"),
              QStringList({"3", "3"}));
    // A stored voucher needs no hold, and the JV1 the screen had opened with was given up when it
    // moved on.
    EXPECT_EQ(held(), QStringList());
    // Take the first line back, add it again: it comes last, count and totals as before.
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    g->setCurrentCell(1, 1);
    // A double click takes a line back just as Enter does. Model row 1 is the first line, because
    // the heading is row 0.
    test::doubleClick(g->viewport(), g->visualRect(g->model()->index(1, 1)).center());
    EXPECT_EQ(box(w, "Text5")->text(), "RENT");
    EXPECT_EQ(box(w, "Text13")->text(), "7");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "2");
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "500.00");
    // The boxes still hold the line that was taken back, so Ok alone adds it again. It goes to the
    // end, and the total returns from 500.00 to 600.00.
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(grid(w).last(), "CR|RENT|100.00|0.00|7");
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "600.00");
    // A type switch over changed lines asks; No keeps them.
    msgs->no();
    chooseType(w, "PAYMENT");
    EXPECT_EQ(msgs->last(), "Reject  !!!\rAre you Sure ?");
    EXPECT_EQ(box(w, "Text20")->text(), "RECEIPT");
    EXPECT_EQ(grid(w).size(), 3);
}

// Follows a receipt through deletion, into the recycle bin and back. A deleted number stays used
// up while its voucher is gone, and the deletion is refused or undone as a whole when the header
// is missing or the copy cannot be made.
TEST_F(VoucherEntryTest, DeleteKeepsACopyRetiresTheNumberAndTheBinBringsItBack)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "RECEIPT");
    setMop(w, "CASH");
    addLine(w, "CR", "RENT", "75");
    accept(w);
    box(w, "Text1")->setText("RV1");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(header("RV1"), "(none)");
    EXPECT_EQ(lines("RV1"), QStringList());
    EXPECT_EQ(auditRows().last(), "Voucher|RV1|Delete");
    EXPECT_EQ(box(w, "Text1")->text(), "RV1");
    // The screen stays on the deleted number with an empty grid, and the button reads Accept again
    // because no voucher is stored under it.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(grid(w), QStringList());
    // The number is never given again.
    qint64 start = 1;
    // No RV voucher is stored at this point, yet RV2 is given: the mark left by the deletion keeps
    // RV1 from being used for another voucher.
    EXPECT_EQ(common::ReserveNextPrefixedNumber("RV", "Mno", "Voucher", start, cnn()).value_or(""), "RV2");
    // The bin gives it back with its counter-line.
    const qint64 sno = cnn().scalar("SELECT max(Sno) FROM DeleRec").toLongLong();
    test::closeAllScreens();
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), sno).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(lines("RV1"), QStringList({"7|CR|75.00|0.00|1", "1|DR|0.00|75.00|1"}));
    EXPECT_EQ(header("RV1").section('|', 9, 9), "1");

    // Lines without a header stay; a failed copy deletes nothing.
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Type, Cramount, VchPos) VALUES ('RV9', 'RV9', 7, 'CR', 1, 1)");
    // Deleting starts from the header. RV9 has a line and no header, so it counts as not found and
    // the line is left where it is.
    EXPECT_EQ(deleteVoucherRecord(cnn(), "RV9").status, VoucherDeleteOutcome::NotFound);
    EXPECT_EQ(lines("RV9").size(), 1);
    // Without DeleRec the copy cannot be stored. The deletion must then fail as a whole, or the
    // voucher would be lost with nothing to restore it from.
    cnn().exec("ALTER TABLE DeleRec RENAME TO DeleRec_gone");
    EXPECT_EQ(deleteVoucherRecord(cnn(), "RV1").status, VoucherDeleteOutcome::Failed);
    cnn().exec("ALTER TABLE DeleRec_gone RENAME TO DeleRec");
    EXPECT_EQ(lines("RV1").size(), 2);
}

TEST_F(VoucherEntryTest, AnEmptyHeaderGoesOnlyWithoutItemsAndLines)
{
    const Date d(2024, 6, 1);
    // The four headers cover the cases: JV1 has no items, JV2 a null count, JV3 a count of 2
    // without lines, and JV4 a count of 0 with a line. A count or a line is each enough to keep
    // the header.
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, noitem) VALUES ('JV1', ?, 3, 0), ('JV2', ?, 3, NULL), "
               "('JV3', ?, 3, 2), ('JV4', ?, 3, 0)",
               {d, d, d, d});
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Type, Cramount, VchPos) VALUES ('JV4', 'JV4', 7, 'CR', 1, 1)");
    // The number is trimmed and compared without regard to case, so " jv1 " removes JV1.
    EXPECT_TRUE(RemoveEmptyVoucher(cnn(), " jv1 "));
    EXPECT_TRUE(RemoveEmptyVoucher(cnn(), "JV2"));
    EXPECT_FALSE(RemoveEmptyVoucher(cnn(), "JV3"));
    EXPECT_FALSE(RemoveEmptyVoucher(cnn(), "JV4"));
    EXPECT_EQ(column("SELECT Mno FROM Voucher ORDER BY Mno"), QStringList({"JV3", "JV4"}));
    // The screen leaves such a header behind when it moves on from its number.
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, noitem) VALUES ('JV9', ?, 3, 0)", {d});
    box(w, "Text1")->setText("JV9");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    // Moving from JV9 to another number is what removes it: JV9 had no items and no lines. JV3,
    // which is now shown, stays because of its count.
    box(w, "Text1")->setText("JV3");
    EXPECT_EQ(column("SELECT Mno FROM Voucher ORDER BY Mno"), QStringList({"JV3", "JV4"}));
}

// F2 lists the vouchers of the screen's type. The undated JV4 and the receipt RV1 are stored to
// show that neither appears, and the picked line is then opened for Modify.
TEST_F(VoucherEntryTest, F2ListsTheTypesDatedVouchersInCalendarOrder)
{
    const struct {
        const char *mno;
        Date date;
        const char *mop;
    } rows[] = {{"JV10", Date(2024, 5, 2), "H"}, {"JV2", Date(2024, 5, 2), "C"}, {"JV3", Date(2024, 12, 1), "D"},
                {"JV1", Date(2024, 11, 30), "E"}};
    for (const auto &r : rows)
        cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES (?, ?, 3, ?, 1)", {r.mno, r.date, r.mop});
    cnn().exec("INSERT INTO Voucher (Mno, Vchtype, noitem) VALUES ('JV4', 3, 1)");
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, noitem) VALUES ('RV1', ?, 1, 1)", {Date(2024, 5, 1)});
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible());
    QStringList got;
    for (int r = 1; r < list->Rows(); ++r)
        got << list->TextMatrix(r, 0) + " " + list->TextMatrix(r, 1) + " " + list->TextMatrix(r, 2) + " " +
                   list->TextMatrix(r, 7);
    // Dates sort by the calendar, not by the text shown: 01/12/2024 would come before 30/11/2024
    // as text. On the same day the number decides, so JV2 is before JV10.
    EXPECT_EQ(got, QStringList({"JV2 02/05/2024 CASH JOURNAL", "JV10 02/05/2024 CHEQUE JOURNAL",
                                "JV1 30/11/2024 ECS JOURNAL", "JV3 01/12/2024 DRAFT JOURNAL"}));
    // The third line is JV1; Enter closes the list and puts its number into the box, which shows
    // the voucher.
    list->setCurrentCell(3, 1);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_FALSE(find<QWidget>(w, "Frame10")->isVisible());
    EXPECT_EQ(box(w, "Text1")->text(), "JV1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
}

TEST_F(VoucherEntryTest, ShortcutKeysChooseTypesByTheirModifiers)
{
    // Ctrl+F5 RECEIPT, F7 PAYMENT, Shift+J JOURNAL (set up above); and more.
    type(4, "CONTRA", 3, "CV", 1, 0, "Alt+K");
    type(5, "ADJUSTMENT", 3, "AV", 1, 0, "Alt+K");   // the same key: never reached, CONTRA comes... after
    type(6, "BANK", 3, "BV", 1, 0, "ctrl+F9");       // another letter case: never matches
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    auto *remarks = box(w, "Text11");
    struct Case {
        const char *what;
        QWidget *target;
        int key;
        Qt::KeyboardModifiers mods;
        const char *type;
    };
    // The cases run in order on one screen, and each begins on the type the one before left. A key
    // that must do nothing is therefore expected to leave that type standing, as F5 alone leaves
    // RECEIPT.
    const Case cases[] = {
        {"Ctrl+F5 in the remarks", remarks, Qt::Key_F5, Qt::ControlModifier, "RECEIPT"},
        {"F5 alone chooses nothing", remarks, Qt::Key_F5, Qt::NoModifier, "RECEIPT"},
        {"F7 alone", remarks, Qt::Key_F7, Qt::NoModifier, "PAYMENT"},
        {"Ctrl+F5 again", remarks, Qt::Key_F5, Qt::ControlModifier, "RECEIPT"},
        {"Ctrl+Shift+F7: the plain lookup runs too", remarks, Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier,
         "PAYMENT"},
        {"Shift+J on a button", find<QPushButton>(w, "Command2"), Qt::Key_J, Qt::ShiftModifier, "JOURNAL"},
        {"Alt+K: the first of the two by name", find<QPushButton>(w, "Command2"), Qt::Key_K, Qt::AltModifier,
         "ADJUSTMENT"},
        {"Ctrl+F9 does not match ctrl+F9", find<QPushButton>(w, "Command2"), Qt::Key_F9, Qt::ControlModifier,
         "ADJUSTMENT"},
        {"a capital J typed in the remarks is typed", remarks, Qt::Key_J, Qt::ShiftModifier, "ADJUSTMENT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::focus(c.target);
        // The focus decides what a letter does. Shift+J chooses JOURNAL on a button, but in the
        // remarks it is text and the type stays.
        QTest::keyClick(c.target, Qt::Key(c.key), c.mods);
        test::settle();
        EXPECT_EQ(box(w, "Text20")->text(), c.type);
    }
    // One letter is all the remarks have received: the function keys pressed there before it typed
    // nothing.
    EXPECT_EQ(remarks->text(), "J");
    // A switch over typed lines asks first.
    box(w, "Text23")->setText("CASH");
    addLine(w, "DR", "RENT", "5");
    msgs->clear();
    msgs->no();
    test::focus(remarks);
    // F7 belongs to PAYMENT, but a typed line would be lost by the switch. The No keeps both the
    // type and the line.
    QTest::keyClick(remarks, Qt::Key_F7);
    EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
    EXPECT_EQ(box(w, "Text20")->text(), "ADJUSTMENT");
    EXPECT_EQ(grid(w).size(), 1);
}

// A voucher opened from a ledger line gets a modal screen of its own, so the one being typed in
// the menu's screen must keep its line, its type and its number.
TEST_F(VoucherEntryTest, ALedgerLineOpensTheVoucherInAScreenOfItsOwn)
{
    cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES ('PV4', ?, 2, 'C', 1)", {Date(2024, 6, 1)});
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Type, Dramount, Vchtype, VchPos) "
               "VALUES ('PV4', 'PV4', ?, 9, 'DR', 4000, 2, 1)",
               {Date(2024, 6, 1)});
    // A voucher being typed in the menu's screen keeps its lines.
    FrmVoucher *front = open();
    ASSERT_NE(front, nullptr);
    chooseType(front, "RECEIPT");
    setMop(front, "CASH");
    addLine(front, "CR", "RENT", "10");
    QStringList shown;
    // The call below does not return until the modal screen is closed. The timer is set beforehand
    // and fires inside that screen's event loop, where it reads the voucher and closes it. If no
    // such screen is up, shown stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        auto *modal = qobject_cast<FrmVoucher *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        shown << box(modal, "Text20")->text() << box(modal, "Text1")->text() << grid(modal);
        modal->close();
    });
    common::OpenVoucherRefDocument(front, "PV4");
    EXPECT_EQ(shown, QStringList({"PAYMENT", "PV4", "DR|SALARY|0.00|40.00|9"}));
    EXPECT_EQ(grid(front), QStringList{"CR|RENT|10.00|0.00|7"});
    EXPECT_EQ(box(front, "Text1")->text(), "RV1");
}

// Checks the print twice: first the rows that the print queries give, then the words found in the
// finished PDF. The program pdftotext must be on the path for the second part.
TEST_F(VoucherEntryTest, PrintGivesTheVoucherWithItsLinesTotalAndWords)
{
    cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    // The application path is set to the temporary folder before the layouts are installed under
    // its Reports folder, so that printing works from files this test has made.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    output::addMissingPrintableForms(cnn());
    VoucherEntry e;
    e.number = "JV1";
    e.dateText = "15/06/2024";
    e.typeName = "JOURNAL";
    e.typeNumber = "3";
    e.mop = "CHEQUE";
    e.mopNo = "445566";
    e.mopBank = "STATE BANK";
    e.narration = "BANK CHARGES";
    e.lines = {{"DR", "RENT", 7, Money(), Money::fromRupees(1250)}, {"CR", "CITY BANK", 11, Money::fromRupees(1250), Money()}};
    ASSERT_EQ(saveVoucherRecord(cnn(), e).status, VoucherSaveOutcome::Saved);
    QStringList problems;
    // The number is passed in small letters to show that the queries find JV1 regardless of case.
    // A query that fails adds to problems instead of stopping the run, so that list is checked
    // first.
    const auto tables = output::runQueryList(cnn(), voucherPrintQueries(), &problems, voucherPrintParams("jv1"));
    EXPECT_EQ(problems, QStringList());
    ASSERT_EQ(tables.size(), 5);
    EXPECT_EQ(tables[0].rows.size(), 1);
    EXPECT_EQ(tables[1].rows.size(), 2);
    EXPECT_EQ(tables[2].rows.size(), 2);

    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/VCH.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kVoucherReportCode), kVoucherPrintForm,
                                                                voucherPrintQueries(), {}, cnn(), print, pdf,
                                                                voucherPrintParams("JV1"));
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // The last argument sends the text to the standard output, where it is read back; -layout
    // keeps the words in their places on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "JOURNAL", "JV1", "15/06/2024", "RENT", "CITY BANK", "1250.00",
                              "BANK CHARGES", "CHEQUE", "445566", "STATE BANK"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    // The total of 1250.00 is also printed in words, which must contain the word for its thousand.
    EXPECT_TRUE(text.contains(QStringLiteral("Thousand"), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(VoucherEntryTest, GalleryPictures)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmVoucher_new")).isEmpty());
    chooseType(w, "JOURNAL");
    setMop(w, "CHEQUE");
    retype(box(w, "Text2"), "445566");
    addLine(w, "DR", "RENT", "1250");
    // The credit is left 250.00 short, so the picture shows a voucher in the middle of its entry
    // with the balance proposed.
    addLine(w, "CR", "CITY BANK", "1000");
    box(w, "Text11")->setText("RENT OF JUNE");
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmVoucher_type3_lines")).isEmpty());
    test::closeAllScreens();
    for (int i = 1; i <= 12; ++i)
        cnn().exec("INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, Mopno, noitem) VALUES (?, ?, 3, ?, ?, 2)",
                   {QStringLiteral("JV%1").arg(i), Date(2024, 4 + i % 9, 1 + i), i % 2 ? "C" : "H",
                    i % 2 ? QString() : QStringLiteral("10%1").arg(i)});
    w = open();
    ASSERT_NE(w, nullptr);
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmVoucher_F2_list")).isEmpty());
}

// Several desktops (processes) at once on one data file.
constexpr int kDesktops = 4;
// Four desktops with 8 new vouchers each make 32 numbers, and with 4 changes each 16 saves of the
// one shared voucher.
constexpr int kNewEach = 8;
constexpr int kModifyEach = 4;

bool waitForFile(const QString &path)
{
    // Looks once a millisecond for up to 120000 turns, a little over two minutes. The file is
    // looked for once more at the end, so one that appears during the last pause still counts.
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

VoucherEntry journal(const QString &number, qint64 rupees, bool asNew)
{
    // A balanced journal of one debit and one credit, so its amount can be any positive sum
    // without the save refusing it.
    VoucherEntry e;
    e.number = number;
    e.dateText = "15/06/2024";
    e.typeName = "JOURNAL";
    e.typeNumber = "3";
    e.mop = "CASH";
    e.asNew = asNew;
    e.lines = {{"DR", "RENT", 7, Money(), Money::fromRupees(rupees)},
               {"CR", "SALARY", 9, Money::fromRupees(rupees), Money()}};
    return e;
}

// The receipt RV500 that every desktop changes: two lines and their counter-lines.
VoucherEntry receipt(qint64 rupees, bool asNew)
{
    // The second line is one rupee more than the first. Each pair of line and counter-line then
    // has its own amount, and the parent's check can tell whether a counter-line belongs to its
    // line.
    VoucherEntry e = journal("RV500", rupees, asNew);
    e.typeName = "RECEIPT";
    e.typeNumber = "1";
    e.lines = {{"CR", "RENT", 7, Money::fromRupees(rupees), Money()},
               {"CR", "SALARY", 9, Money::fromRupees(rupees + 1), Money()}};
    return e;
}

// One desktop of SeveralDesktopsNumberWithoutGapsAndNeverDoubleLines: new journals under
// the next reserved number, and changes of the one voucher every desktop modifies.
TEST_F(VoucherEntryTest, DesktopChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of SeveralDesktopsNumberWithoutGapsAndNeverDoubleLines";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    // Opening the file creates it, which tells the parent that this desktop is up. Waiting for the
    // common go file then lets the desktops start together, so that their saves really meet.
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    auto &c = common::Cnn();
    for (int i = 0; i < kNewEach; ++i) {
        qint64 start = 1;
        const auto n = common::ReserveNextPrefixedNumber("JV", "Mno", "Voucher", start, c);
        // A failure is printed and the loop goes on. The parent reads these lines and reports each
        // FAILED as a failure of its own test.
        if (!n) {
            printf("FAILED reserve\n");
            continue;
        }
        const auto out = saveVoucherRecord(c, journal(*n, 10 + i, true));
        if (out.status == VoucherSaveOutcome::Saved)
            printf("SAVED %s\n", qPrintable(*n));
        else
            printf("FAILED %s|%s|%s\n", qPrintable(*n), qPrintable(out.refusal.message), qPrintable(out.error));
    }
    for (int i = 0; i < kModifyEach; ++i) {
        // The amount depends on the desktop and the turn: desktop 2 writes 200 to 203, desktop 3
        // writes 300 to 303. Two saves of RV500 thus never carry the same first amount.
        const auto out = saveVoucherRecord(c, receipt(100 * role.toInt() + i, false));
        printf(out.status == VoucherSaveOutcome::Saved ? "MODIFIED\n" : "FAILED modify|%s\n", qPrintable(out.error));
    }
    fflush(stdout);
}

TEST_F(VoucherEntryTest, SeveralDesktopsNumberWithoutGapsAndNeverDoubleLines)
{
    // A child process must not start children of its own.
    if (!childRole().isEmpty())
        GTEST_SKIP();
    // RV500 has to be stored before the children start, since they save it as a change and a
    // change of a number not stored is refused.
    ASSERT_EQ(saveVoucherRecord(cnn(), receipt(1, true)).status, VoucherSaveOutcome::Saved);
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("VoucherEntryTest.DesktopChild"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    // The go file is written after the last desktop has reported ready; a slow start would
    // otherwise let the others finish before it begins.
    for (int i = 1; i <= kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);
    QStringList saved;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("FAILED")))
                ADD_FAILURE() << qPrintable(line);
            if (line.startsWith(QLatin1String("SAVED ")))
                saved << line.mid(6);
        }
    }
    // Distinct and without gaps: JV1 .. JV(n).
    QStringList expected;
    for (int i = 1; i <= kDesktops * kNewEach; ++i)
        expected << QStringLiteral("JV%1").arg(i);
    // Both lists are sorted as text, which puts JV10 before JV2 in each alike. A number given
    // twice or left out makes them differ.
    saved.sort();
    expected.sort();
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(column("SELECT count(*) FROM Voucher WHERE Mno LIKE 'JV%'"), QStringList{QString::number(kDesktops * kNewEach)});
    // The voucher every desktop changed holds the lines of one save.
    EXPECT_EQ(column("SELECT count(*) FROM Voucherdetail WHERE Mno = 'RV500'"), QStringList{"4"});
    EXPECT_EQ(column("SELECT count(DISTINCT VchPos) FROM Voucherdetail WHERE Mno = 'RV500'"), QStringList{"2"});
    // ... and they are the lines of one save: the counter-lines carry their lines' amounts.
    EXPECT_EQ(column("SELECT count(*) FROM Voucherdetail a JOIN Voucherdetail b ON b.Mno = a.Mno AND b.VchPos = a.VchPos "
                     "AND b.Pcode = 1 WHERE a.Mno = 'RV500' AND a.Pcode <> 1 AND b.Dramount = a.Cramount"),
              QStringList{"2"});
    EXPECT_EQ(held(), QStringList());
}

} // namespace

// Saved through the routine the screen calls, as an import would: a voucher that the
// screen would refuse is refused here too, and nothing of it is stored.
TEST_F(VoucherEntryTest, TheSaveRoutineRefusesWhatTheScreenWould)
{
    // Far beyond the largest amount the save accepts, and near enough to the range of a 64-bit
    // count of paise to show that the limit is checked on very large values too.
    const Money huge = Money::fromPaise(4'611'686'018'427'387'903);
    struct Case {
        const char *what;
        std::vector<VoucherLine> lines;
        Money mopAmount;
        const char *date;
        const char *message;
    };
    const Money hundred = Money::fromRupees(100);
    // The two sides of each voucher are equal, so none of these is refused for being out of
    // balance. Each refusal must come from the fault that the case names.
    const Case cases[] = {
        {"negative on both sides",
         {{"DR", "RENT", 7, Money(), -hundred}, {"CR", "CASH", 1, -hundred, Money()}},
         Money(), "15/06/2024", "Amount Cannot Be Negative ???"},
        {"all lines nil",
         {{"DR", "RENT", 7, Money(), Money()}, {"CR", "CASH", 1, Money(), Money()}},
         Money(), "15/06/2024", "Please Enter Amount !!!"},
        {"beyond the largest amount",
         {{"DR", "RENT", 7, Money(), huge}, {"CR", "CASH", 1, huge, Money()}},
         Money(), "15/06/2024", "Amount Cannot Be More Than 9999999999.99 ???"},
        {"a negative instrument amount",
         {{"DR", "RENT", 7, Money(), hundred}, {"CR", "CASH", 1, hundred, Money()}},
         -hundred, "15/06/2024", "Amount Cannot Be Negative ???"},
        {"dated before the year",
         {{"DR", "RENT", 7, Money(), hundred}, {"CR", "CASH", 1, hundred, Money()}},
         Money(), "31/03/2024", "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        VoucherEntry e;
        e.number = "JV1";
        e.dateText = QString::fromLatin1(c.date);
        e.typeName = "JOURNAL";
        e.typeNumber = "3";
        e.mop = "CASH";
        e.mopAmount = c.mopAmount;
        e.lines = c.lines;
        // The routine is called without a screen, so the disabled buttons and key rules of the
        // boxes play no part. What is refused here is refused by the save itself.
        const VoucherSaveOutcome out = saveVoucherRecord(cnn(), e);
        EXPECT_EQ(out.status, VoucherSaveOutcome::Refused);
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.message));
    }
    EXPECT_TRUE(column("SELECT Mno FROM Voucher").isEmpty());
    EXPECT_TRUE(lines("JV1").isEmpty());
}

// The amount boxes read an amount or refuse the text: a pasted "1,500.00" is never
// taken as 1.00, and "-" cannot be typed into a line's amount at all.
TEST_F(VoucherEntryTest, TheAmountBoxesRefuseWhatIsNoAmount)
{
    FrmVoucher *w = open();
    ASSERT_NE(w, nullptr);
    chooseType(w, "PAYMENT");
    setMop(w, "CASH");
    retype(box(w, "Text5"), "RENT");
    auto *dr = box(w, "Text7");
    for (const char *pasted : {"1,500.00", "1e5", "12-5", "1.5.0", "2abc"}) {
        SCOPED_TRACE(pasted);
        msgs->clear();
        test::focus(dr);
        // setText puts the text in as a whole, as a paste does, and passes by the filter on typed
        // keys. The check on Ok is therefore what has to refuse it, naming the box and the text.
        dr->setText(QString::fromLatin1(pasted));
        test::click(find<QPushButton>(w, "Command1"));
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Dr Amount: \"%1\" is not a valid amount.").arg(QString::fromLatin1(pasted))});
        // The party typed before the loop stays in its box after a refusal, so each text is tried
        // on an otherwise complete line.
        EXPECT_TRUE(grid(w).isEmpty());
    }
    dr->clear();
    test::focus(dr);
    // Typed keys are filtered one by one: the minus is dropped and the digits pass, so -150
    // becomes 150 and is added as a debit of 150.00.
    QTest::keyClicks(dr, "-150");
    EXPECT_EQ(dr->text(), "150");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(grid(w), QStringList{"DR|RENT|0.00|150.00|7"});
}
