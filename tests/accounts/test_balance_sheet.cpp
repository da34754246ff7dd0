// The balance sheet, its drill-down lists and the two trial balances, driven through
// their windows, and the ties between them.

#include "AccountsFixture.h"

#include "accounts/pl/BalanceWindows.h"
#include "accounts/pl/ModBalanceSheet.h"
#include "db/Connection.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::FrmBalanceSheet;
using accounts::FrmBSheetdetail;

// Starter groups: 1 capital, 2 students, 3 employees, 4 bank, 5 suppliers, 6 fee heads
// (the cash group), 7 purchases, 8 expenses (left out of the sheet), 9 liabilities ...
class BalanceSheet : public AccountsTest {
protected:
    // Seeds accounts but no ledger lines, so each test picks its own movements. Pcode 1, the cash
    // account that ledger() posts to, is not inserted here and has to come with the base fixture's
    // data.
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip inside the base SetUp only returns from that function. Without this check the
        // inserts below would run with no prepared database behind them.
        if (IsSkipped())
            return;
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        // The first digit of each code repeats its group, so 41 sits in group 4. The two LOAN
        // accounts share name and group on purpose: a list that merged accounts by name would show
        // one row where the tests expect two.
        exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (61, 'TUITION FEE', 6), (41, 'STATE BANK', 4), "
             "(11, 'CAPITAL', 1), (81, 'ELECTRICITY', 8), (31, 'MEENA IYER', 3), (21, 'RAMAN', 2), (71, 'PURCHASES', 7), "
             "(91, 'LOAN', 9), (92, 'LOAN', 9)");
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    // Takes the debit before the credit, while the grids under test show the credit column first.
    // Each call posts one single-sided or two-sided line under the same voucher number, so debits
    // and credits need not balance.
    void line(int pcode, const char *date, const char *dr, const char *cr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES ('V', ?, ?, ?, ?)"),
                   {Date::fromIso(QString::fromLatin1(date)), pcode, Money::parse(QString::fromLatin1(dr)),
                    Money::parse(QString::fromLatin1(cr))});
    }
    // The common ledger. Credits add up to 2950 and debits to 7515, and the expected totals in the
    // tests are built from these lines, so a changed amount or date here has to be carried into
    // them. The June lines (LOAN 92 and cash) are what the period tests pick out.
    void ledger()
    {
        line(61, "2024-04-10", "0", "1000");   // fee heads: 1000 Cr
        line(41, "2024-04-11", "700", "200");  // bank: 500 Dr
        line(11, "2024-04-12", "300", "300");  // capital: equal
        line(81, "2024-04-12", "450", "0");    // expenses: no sheet row
        line(31, "2024-05-01", "800", "1200"); // employee
        line(21, "2024-05-02", "5000", "0");   // student
        line(71, "2024-05-03", "90", "0");     // purchases
        line(91, "2024-05-04", "0", "250");    // two loans of one name
        line(92, "2024-06-04", "100", "0");
        line(1, "2024-06-05", "75", "0");      // the cash account
    }
    // Looks up a window that is already open and gives null when there is none. The sheet test
    // relies on that null to prove that Enter opened nothing.
    static QWidget *openWindow(const char *key) { return ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)); }
    static FrmBSheetdetail *detail() { return qobject_cast<FrmBSheetdetail *>(openWindow(accounts::kSheetDetailKey)); }
    // Starts at 1 to pass over the heading row, and returns the first match, which matters once a
    // group and a special row carry the same label. -1 means no such row.
    static int rowOf(ui::FlexGrid *g, const QString &label)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == label)
                return r;
        return -1;
    }
    static QStringList rowTexts(ui::FlexGrid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
    // Joins each row with bars, heading and empty rows included, so a whole grid compares as one
    // list. An empty row of four columns reads "|||".
    static QStringList gridRows(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r)
            out << rowTexts(g, r).join(QLatin1Char('|'));
        return out;
    }
    // Opens the sheet through its menu key. The figures are read from the database at that time,
    // so test data must be inserted first. Returns null if the key yields another kind of window.
    FrmBalanceSheet *openSheet()
    {
        auto *w = qobject_cast<FrmBalanceSheet *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kBalanceSheetMenuKey)));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    // Moves to the row before sending Return, since the row decides what opens. Settling
    // afterwards lets the drill-down finish before the caller looks at it.
    void enterOn(ui::FlexGrid *g, int row)
    {
        g->setCurrentCell(row, 1);
        focus(g);
        pressKey(g, Qt::Key_Return);
        settle();
    }
    // Answers the next period dialog with the two dates (empty: Esc).
    static void answerPeriod(const QString &from, const QString &to)
    {
        // Has to be called before the key that opens the dialog, because the modal dialog holds up
        // the caller until it closes. The dates are captured by value, as the handler runs after
        // this function has returned and its reference parameters may be gone.
        whenModal(QStringLiteral("FrmDatedialog"), [from, to](QWidget *d) {
            if (from.isEmpty()) {
                pressKey(find<QWidget>(d, "MaskEdBox1"), Qt::Key_Escape);
                return;
            }
            find<ui::MaskedDateEdit>(d, "MaskEdBox1")->setText(from);
            find<ui::MaskedDateEdit>(d, "MaskEdBox2")->setText(to);
            // Return is pressed in the second date box, once both dates are filled in, and accepts
            // the period.
            pressKey(find<QWidget>(d, "MaskEdBox2"), Qt::Key_Return);
        });
    }
    // The modifiers are a parameter so that a test can also send D alone or with Shift added.
    static void ctrlD(FrmBSheetdetail *w, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        focus(w->MSHFlexGrid1);
        pressKey(w->MSHFlexGrid1, Qt::Key_D, mods);
        settle();
    }
};

TEST_F(BalanceSheet, SheetRowsSidesAndTotals)
{
    ledger();
    exec("INSERT INTO Product (Pno1, Pname) VALUES (1, 'NOTEBOOK'), (2, 'PEN')");
    // PEN has two stock rows at one rate, 3 and 1, which must come out as one row of 4. NOTEBOOK
    // is 2.5 x 10.01 = 25.025, rounded to 25.03, so the stock total is 45.03. The Stock column's 1
    // and 3 do not enter the quantities.
    cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Netrate, Qty) VALUES (1, 1, ?, 2.5), (2, 3, ?, 3), (2, 3, ?, 1)"),
               {Money::parse(QStringLiteral("10.01")), Money::parse(QStringLiteral("5")), Money::parse(QStringLiteral("5"))});
    // A sale header without lines: freight 10 less cash discount 4 gives the 6.00 Cr expected on
    // the SALES PROFIT / LOSS row.
    cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Freight, Otheradj, Roundoff, Cashdiscount) VALUES (1, ?, ?, 0, 0, ?)"),
               {Date(2024, 5, 1), Money::parse(QStringLiteral("10")), Money::parse(QStringLiteral("4"))});
    FrmBalanceSheet *w = openSheet();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    EXPECT_TRUE(w->Label3->text().startsWith(QStringLiteral("Balance Sheet As On ")));
    EXPECT_EQ(rowOf(g, QStringLiteral("EXPENSES")), -1) << "the expense group has no row";
    // An empty string means the cell is blank, as opposed to "0.00". CAPITAL ACCOUNT has movements
    // of 300 on both sides and still shows blanks, because its net is zero. The credit total is
    // 1000 + 150 + 6 + 400 = 1556. The debit total is 500 + 45.03 plus rows not listed here:
    // student 5000, purchases 90 and cash 75, giving 5710.03.
    struct Row {
        const char *label, *cr, *dr;
    } rows[] = {
        {"FEE HEADS AND INCOME", "1000.00", "0.00"}, {"BANK ACCOUNTS", "0.00", "500.00"}, {"CAPITAL ACCOUNT", "", ""},
        {"SUPPLIERS", "", ""},                        {"LIABILITIES", "150.00", "0.00"},   {"STOCK IN HAND", "0.00", "45.03"},
        {"SALES PROFIT / LOSS", "6.00", "0.00"},      {"TAXES AND DUTIES", "", ""},        {"EMPLOYEES", "400.00", "0.00"},           {"GRAND TOTAL", "1556.00", "5710.03"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.label);
        const int row = rowOf(g, QString::fromLatin1(r.label));
        // Stops on -1 (not found) as well as on 0 (the heading), before the cells are read.
        ASSERT_GT(row, 0);
        EXPECT_EQ(g->TextMatrix(row, 1), QString::fromLatin1(r.cr));
        EXPECT_EQ(g->TextMatrix(row, 2), QString::fromLatin1(r.dr));
    }
    // The row above the grand total is a blank separator.
    EXPECT_EQ(g->TextMatrix(g->Rows() - 2, 0), QString());
    EXPECT_EQ(g->ColWidth(1), 3650);

    // Enter by row kind: a group opens its accounts, STOCK IN HAND its list (whose total
    // is the sheet's figure), rows without a figure and the total open nothing.
    enterOn(g, rowOf(g, QStringLiteral("CAPITAL ACCOUNT")));
    // The last row is the grand total. Together with the zero-net capital row above it must leave
    // the detail window unopened.
    enterOn(g, g->Rows() - 1);
    EXPECT_EQ(detail(), nullptr);
    enterOn(g, rowOf(g, QStringLiteral("LIABILITIES")));
    // This pointer is kept for the rest of the test: later drill-downs refill the same window, and
    // only its marker and rows change.
    FrmBSheetdetail *d = detail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->marker(), FrmBSheetdetail::GroupBalances);
    EXPECT_TRUE(d->Label3->text().startsWith(QStringLiteral("LIABILITIES BALANCE AS ON ")));
    EXPECT_EQ(gridRows(d->MSHFlexGrid1), QStringList({"Name|Cr Amount|Dr Amount", "LOAN|250.00|0.00", "LOAN|0.00|100.00", "||",
                                                       "GRAND TOTAL|250.00|100.00"}))
        << "two accounts of one name stay two rows";
    enterOn(g, rowOf(g, QStringLiteral("STOCK IN HAND")));
    EXPECT_EQ(d->marker(), FrmBSheetdetail::StockInHand);
    EXPECT_EQ(gridRows(d->MSHFlexGrid1), QStringList({"Product Name|Rate|Stock Qty|Amount", "NOTEBOOK|10.01|2.5|25.03",
                                                       "PEN|5.00|4|20.00", "|||", "GRAND TOTAL|||45.03"}));
    enterOn(g, rowOf(g, QStringLiteral("SALES PROFIT / LOSS")));
    EXPECT_EQ(d->marker(), FrmBSheetdetail::SalesProfit);
    // The sheet still shows 6.00 for this row, but that figure comes from the sale header alone,
    // so there are no lines to list.
    EXPECT_EQ(d->MSHFlexGrid1->Rows(), 2) << "no sale lines: the heading and one empty row";

    // A group named like a special row still opens its accounts.
    exec("UPDATE AccountGroup SET Groupname = 'STOCK IN HAND' WHERE Groupno = 4");
    // Rebuilds the open sheet so that it picks up the renamed group. Two rows are now labelled
    // STOCK IN HAND; rowOf returns the upper one, which is the bank group.
    w->ShowBalanceSheet();
    const int bank = rowOf(g, QStringLiteral("STOCK IN HAND"));
    ASSERT_GT(bank, 0);
    enterOn(g, bank);
    EXPECT_EQ(d->marker(), FrmBSheetdetail::GroupBalances);
    EXPECT_EQ(gridRows(d->MSHFlexGrid1).value(1), QStringLiteral("STATE BANK|0.00|500.00"));
}

// Checks both sides of the switch: 14 listed groups keep 3650 and 3600, 15 bring both columns to
// 3500.
TEST_F(BalanceSheet, AmountColumnsNarrowBeyondTwentyRows)
{
    // 13 listed starter groups (the expense group left out); one more keeps the widths,
    // two more narrow them.
    struct Case {
        int extraGroups, cr, dr;
    } cases[] = {{1, 3650, 3600}, {2, 3500, 3500}};
    for (const Case &c : cases) {
        for (int i = 0; i < c.extraGroups; ++i)
            cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (?, ?)"),
                       {50 + i, QStringLiteral("GROUP %1").arg(i)});
        auto *w = openSheet();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->MSHFlexGrid1->ColWidth(1), c.cr) << c.extraGroups;
        EXPECT_EQ(w->MSHFlexGrid1->ColWidth(2), c.dr) << c.extraGroups;
        // Closing the window makes the next case open and lay out a new one. Deleting the added
        // groups then brings back the starter set, since the second case inserts number 50 again.
        ui::ScreenRegistry::instance().close(QString::fromLatin1(accounts::kBalanceSheetMenuKey));
        settle();
        exec("DELETE FROM AccountGroup WHERE Groupno >= 50");
    }
}

TEST_F(BalanceSheet, GroupBalancesNarrowTheNameColumnBeyondTwentyEightRows)
{
    // 25 accounts: 28 rows with heading, empty and total rows; 30 accounts: 33 rows.
    struct Case {
        int accounts, width;
    } cases[] = {{25, 6650}, {30, 6400}};
    for (const Case &c : cases) {
        // Accounts are kept between the cases and only the lines are cleared. Otherwise the first
        // 25 accounts would hold 20 instead of 10 in the second case and its total of 300 would be
        // wrong.
        exec("DELETE FROM Voucherdetail");
        for (int i = 0; i < c.accounts; ++i) {
            // The second case repeats the codes of the first, so the conflict clause lets those
            // inserts pass and only the five new accounts are added. The number is padded to two
            // digits, as in ADVANCE 07.
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 13) ON CONFLICT DO NOTHING"),
                       {500 + i, QStringLiteral("ADVANCE %1").arg(i, 2, 10, QLatin1Char('0'))});
            line(500 + i, "2024-04-01", "10", "0");
        }
        // Calls the list directly, without opening the balance sheet first.
        FrmBSheetdetail *d = accounts::ShowAccountGroupBalances(13);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->MSHFlexGrid1->Rows(), c.accounts + 3);
        EXPECT_EQ(d->MSHFlexGrid1->ColWidth(0), c.width) << c.accounts;
        EXPECT_EQ(rowTexts(d->MSHFlexGrid1, d->MSHFlexGrid1->Rows() - 1),
                  QStringList({"GRAND TOTAL", "0.00", QStringLiteral("%1.00").arg(10 * c.accounts)}));
    }
    // A number that names no group changes nothing.
    EXPECT_EQ(accounts::ShowAccountGroupBalances(777), nullptr);
}

TEST_F(BalanceSheet, TrialBalanceByAccountAndItsPeriod)
{
    ledger();
    exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (111, 'PETTY CASH', 11)");
    // Posted as 500 Dr and 200 Cr, and expected as 500 income and 200 expense with a balance of
    // 300.00 Cr, the reverse of the other accounts.
    line(111, "2024-06-10", "500", "200"); // the cash account's group swaps its sides
    auto *w = qobject_cast<FrmBSheetdetail *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kTrialBalanceMenuKey)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Raridi Trial Balance"));
    EXPECT_EQ(w->marker(), FrmBSheetdetail::Trial);
    // MEENA IYER's credit of 1200 is not counted here, only the 800 debit, although the balance
    // sheet nets both to 400 Cr. CAPITAL and PURCHASES have no row either. The summary letter runs
    // opposite to the rows: income 1950 against expense 2250 reads 300.00 Cr. The trailing space
    // after Dr and Cr is part of the text.
    EXPECT_EQ(gridRows(w->MSHFlexGrid1),
              QStringList({"PARTICULARS|INCOME|EXPENSE|BALANCE", "STATE BANK|200.00|700.00|500.00 Dr ",
                           "PETTY CASH|500.00|200.00|300.00 Cr ", "MEENA IYER|0.00|800.00|800.00 Dr ",
                           "ELECTRICITY|0.00|450.00|450.00 Dr ", "TUITION FEE|1000.00|0.00|1000.00 Cr ",
                           "LOAN|250.00|0.00|250.00 Cr ", "LOAN|0.00|100.00|100.00 Dr ", "|||",
                           "SUMMARY TOTAL|1950.00|2250.00|300.00 Cr "}))
        << "students, suppliers and the cash account are left out; the cash account's group swaps its sides";

    // Ctrl+D: a period; Esc leaves the window as it was; D alone does nothing.
    answerPeriod(QString(), QString());
    ctrlD(w);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::Trial);
    // No dialog answer is prepared for this call, as D without Ctrl must not open one.
    ctrlD(w, Qt::NoModifier);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::Trial);
    answerPeriod(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    ctrlD(w, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::TrialPeriod);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Trial Balance From 01/06/2024 TO 30/06/2024"));
    // Only lines dated in June count: LOAN 92 of 4 June and PETTY CASH of 10 June. LOAN 91 of 4
    // May drops out, and the cash line of 5 June stays excluded as in the full list.
    EXPECT_EQ(gridRows(w->MSHFlexGrid1),
              QStringList({"PARTICULARS|INCOME|EXPENSE|BALANCE", "PETTY CASH|500.00|200.00|300.00 Cr ",
                           "LOAN|0.00|100.00|100.00 Dr ", "|||", "SUMMARY TOTAL|500.00|300.00|200.00 Dr "}));
    // After a drill-down list Ctrl+D asks nothing.
    accounts::ShowStockInHand();
    // Counts dialogs that should not appear. The timer also closes any it finds, because an
    // unexpected modal dialog would otherwise block the key press and hang the test instead of
    // failing it.
    int asked = 0;
    QTimer escape;
    escape.setInterval(5);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            ++asked;
            m->close();
        }
    });
    escape.start();
    ctrlD(w);
    escape.stop();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::StockInHand);
}

TEST_F(BalanceSheet, TrialBalanceByGroupTiesWithTheSheet)
{
    ledger();
    // All groups: no item ticked.
    whenModal(QStringLiteral("SOPT"), [](QWidget *o) { click(find<QPushButton>(o, "Command1")); });
    // Opening this screen first brings up the modal group choice, so its answer had to be prepared
    // beforehand.
    auto *w = qobject_cast<FrmBSheetdetail *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kGroupTrialBalanceMenuKey)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::GroupTrial);
    // The 14 are the 13 groups of the sheet plus the expense group, which this trial balance does
    // include.
    EXPECT_EQ(w->groupFilter().size(), 14) << "no item ticked: every group";
    // Group 4 (bank) comes before group 1 (capital), so the filter is not in number order.
    EXPECT_TRUE(w->Text3->text().startsWith(QStringLiteral("'4','1',"))) << w->Text3->text().toStdString();
    const QStringList rows = gridRows(w->MSHFlexGrid1);
    EXPECT_EQ(rows.value(1), QStringLiteral("|||"));
    EXPECT_TRUE(rows.contains(QStringLiteral("CAPITAL|300.00|300.00|0.00 Cr "))) << rows.join(QLatin1Char('\n')).toStdString();
    // The two loans together: 250 - 100 = 150 Cr, the figure the sheet shows for LIABILITIES. In
    // the June list further down, blocks with a single account have no such total row.
    EXPECT_TRUE(rows.contains(QStringLiteral("GROUP TOTAL|250.00|100.00|150.00 Cr ")));
    // GRAND TOTAL = every line of grouped accounts (the cash account has no group row).
    EXPECT_EQ(rows.last(), QStringLiteral("GRAND TOTAL|2950.00|7515.00|4565.00 Dr "));

    // (b) each sheet group row is its block's net on the same side.
    const auto sums = accounts::accountSums(cnn());
    // Computed straight from the database, without the windows, so the tie is tested on exact
    // money values and not on formatted cells.
    const auto sheet = accounts::buildBalanceSheet(cnn());
    for (const accounts::SheetRow &r : sheet) {
        // Stock and sales rows do not come from ledger accounts and have no block to compare with.
        if (r.kind != accounts::SheetRow::Group)
            continue;
        Money cr, dr;
        for (const auto &a : sums)
            if (a.groupno == r.groupno) {
                cr += a.cr;
                dr += a.dr;
            }
        SCOPED_TRACE(r.label.toStdString());
        // Compares signed nets, credit positive and debit negative: liabilities 250 - 100 = 150,
        // bank 200 - 700 = -500. A blank side counts as zero, so a group with equal sides, such as
        // capital at 300 each, must give zero.
        EXPECT_EQ(r.cr.value_or(Money()) - r.dr.value_or(Money()), cr > dr ? cr - dr : cr < dr ? cr - dr : Money());
    }

    // Reject leaves the window as it was.
    const QStringList before = gridRows(w->MSHFlexGrid1);
    // Command2 rejects the choice. The message script lives only inside this handler and answers
    // yes to a confirmation raised by the click.
    whenModal(QStringLiteral("SOPT"), [](QWidget *o) {
        MsgScript yes;
        yes.yes();
        click(find<QPushButton>(o, "Command2"));
    });
    accounts::ShowTrialBalanceByGroup();
    settle();
    EXPECT_EQ(gridRows(w->MSHFlexGrid1), before);

    // Ctrl+D keeps the groups: the period of June.
    answerPeriod(QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    // No answer for the group choice is prepared here: the period must be applied to the groups
    // already chosen.
    ctrlD(w);
    EXPECT_EQ(w->marker(), FrmBSheetdetail::GroupTrialPeriod);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("Trial Balance (A/c Group) From 01/06/2024 To 30/06/2024"));
    // The cash account does appear in this list, with its 75 under CASH IN HAND, unlike in the
    // trial balance by account. Groups without movement in June get no block, and the total is 75
    // + 100 = 175 Dr.
    EXPECT_EQ(gridRows(w->MSHFlexGrid1), QStringList({"ACCOUNT GROUP / NAME|CR AMOUNT|DR AMOUNT|BALANCE", "|||", "CASH IN HAND|||",
                                                       "CASH|0.00|75.00|75.00 Dr ", "|||", "LIABILITIES|||",
                                                       "LOAN|0.00|100.00|100.00 Dr ", "|||", "GRAND TOTAL|0.00|175.00|175.00 Dr "}));
}

// Takes a picture of both windows filled with the common ledger; an empty result from
// saveScreenshot counts as a failure.
TEST_F(BalanceSheet, Gallery)
{
    ledger();
    auto *w = openSheet();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmBalanceSheet")).isEmpty());
    auto *d = accounts::ShowTrialBalance();
    ASSERT_NE(d, nullptr);
    // The trial balance is opened by a direct call here, so it has to be shown explicitly before
    // the picture; openSheet() already did this for the sheet.
    showWindow(d);
    EXPECT_FALSE(saveScreenshot(d, QStringLiteral("FrmBSheetdetail")).isEmpty());
}

} // namespace
} // namespace raridi::test
