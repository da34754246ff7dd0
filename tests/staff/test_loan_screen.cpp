// The loan and advance screen through its widgets: a schedule with interest per
// instalment, the interest spread and the Accept rule, the ledger lines, a take-back
// for correction, a head changed, delete and restore, and the rights.

#include "SalaryFixture.h"

#include "staff/FrmEmpLoan.h"
#include "staff/ModEmpLoan.h"
#include "staff/ModEmpWork.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/LooseFigures.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Runs the loan screen and the loan routines behind it against the salary fixture's database. Most
// tests open the screen, fill the header, add instalments with Ok and save with Accept, then
// compare the grid, the totals and the messages with the rows stored for the loan, its instalments
// and its ledger lines. Others seed loans by SQL or call the save and delete routines directly, to
// reach rules that do not depend on typing. The helpers share the fixture's message recorder,
// which they clear before a click so that the texts returned belong to that click alone. Money is
// stored in hundredths, so 10000.00 on the screen is 1000000 in a table.
class LoanScreen : public test::SalaryTest {
protected:
    void SetUp() override
    {
        SalaryTest::SetUp();
        if (IsSkipped())
            return;
        // Starts from empty loan tables, so the first loan saved gets number 1 and the bare row
        // counts in the tests see their own loans alone.
        cnn().exec("DELETE FROM EmpLoanDetail");
        cnn().exec("DELETE FROM EmpLoan");
        cnn().exec("UPDATE Party SET City = 'D' WHERE Pcode IN (503, 504)");
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kLoanMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    static QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, name); }
    static void retype(QWidget *w, const char *name, const QString &t)
    {
        auto *b = box(w, name);
        test::focus(b);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, t);
    }
    // Typing a name is not enough for a box that looks up a record; Enter is what completes the
    // choice, as the filled codes in Text3 and Text4 show later.
    static void pick(QWidget *w, const char *name, const QString &t)
    {
        retype(w, name, t);
        QTest::keyClick(box(w, name), Qt::Key_Return);
    }
    // The employee and the head are picked first, then the amount and the rate are typed without
    // Enter. Moving the focus to the next box is what leaves each one.
    void header(QWidget *w, const char *amount, const char *rate)
    {
        pick(w, "Text18", QStringLiteral("AMIT"));
        pick(w, "Text9", QStringLiteral("STAFF LOAN"));
        retype(w, "Text7", QString::fromLatin1(amount));
        retype(w, "Text2", QString::fromLatin1(rate));
    }
    // Adds one instalment and returns the messages that Ok raised; an empty list means it was
    // taken without complaint. The month is six digits, month first: 072024 is July 2024. The
    // caller may ignore the result when the grid is checked afterwards.
    QStringList ok(QWidget *w, const char *no, const char *month, const char *amount)
    {
        msgs->clear();
        retype(w, "Text10", QString::fromLatin1(no));
        retype(w, "MaskEdBox2", QString::fromLatin1(month));
        retype(w, "Text11", QString::fromLatin1(amount));
        test::click(find<QPushButton>(w, "Command8"));
        return msgs->texts();
    }
    // Reads one grid column from row 1 on, as row 0 holds the headings. A grid without instalments
    // gives an empty list.
    static QStringList column(QWidget *w, int c)
    {
        QStringList out;
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    using test::StaffTest::column;
    // Sets the answer Yes before the click, since the question is asked during it. The returned
    // texts hold the question itself and any refusal.
    QStringList accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        return msgs->texts();
    }
    static QPushButton *acceptButton(QWidget *w) { return find<QPushButton>(w, "Command2"); }
};

// Interest is taken at 1 per cent on what is still owed before each instalment: 10000 gives 100,
// 7500 gives 75, then 50 and 25, in all 250. Accept opens when the instalments add up to the loan
// with its interest, which here takes the spread.
TEST_F(LoanScreen, InterestPerInstalmentTheSpreadAndThePosting)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(test::focused(), box(w, "Text18"));
    header(w, "10000", "1");
    EXPECT_EQ(box(w, "Text3")->text(), "1");
    EXPECT_EQ(box(w, "Text4")->text(), "504");
    // The first pair spells out its type, and the compiler takes the type of the whole list from
    // it; without it the bare braces after it could not be deduced.
    for (const auto &[no, month] : {std::pair{"1", "072024"}, {"2", "082024"}, {"3", "092024"}, {"4", "102024"}})
        EXPECT_EQ(ok(w, no, month, "2500"), QStringList());
    EXPECT_EQ(column(w, 5), QStringList({"100.00", "75.00", "50.00", "25.00"}));
    EXPECT_EQ(box(w, "Text13")->text(), "250.00");
    EXPECT_EQ(box(w, "Text14")->text(), "10250.00");
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "10000.00");
    // The instalments come to 10000.00 against a total of 10250.00, so the loan is not balanced
    // yet.
    EXPECT_FALSE(acceptButton(w)->isEnabled());
    test::click(find<QCheckBox>(w, "Check1"));
    // The 250.00 of interest is shared over four instalments, 62.50 each, so 2500.00 becomes
    // 2562.50 and the sum reaches 10250.00.
    EXPECT_EQ(column(w, 2), QStringList({"2562.50", "2562.50", "2562.50", "2562.50"}));
    EXPECT_TRUE(acceptButton(w)->isEnabled());
    // Clearing the tick must give back the typed amounts and close Accept again, so the spread can
    // be undone without retyping the schedule.
    test::click(find<QCheckBox>(w, "Check1"));
    EXPECT_EQ(column(w, 2), QStringList({"2500.00", "2500.00", "2500.00", "2500.00"}));
    EXPECT_FALSE(acceptButton(w)->isEnabled());
    test::click(find<QCheckBox>(w, "Check1"));
    retype(w, "Text15", QStringLiteral("festival advance"));
    EXPECT_EQ(accept(w), QStringList{"Accept  !!!\rAre you Sure ?"});

    EXPECT_EQ(rows("SELECT Sno, Sdate, Empno, Pcode, Amount, Interestper, InterestAmt, AddInterest, Total, noofinstallments, "
                   "Remarks FROM EmpLoan"),
              QStringList{"1|2024-06-15|1|504|1000000|1|25000|1|1025000|4|FESTIVAL ADVANCE"});
    // InstAmount is the instalment with its share of the interest, and Amount the part without it.
    // Interest keeps the figure worked out on the balance, 100.00 down to 25.00, and not the even
    // share of 62.50.
    EXPECT_EQ(rows("SELECT Instno, Instmonth, InstAmount, Amount, Interest FROM EmpLoanDetail ORDER BY Instno"),
              QStringList({"1|2024-07-01|256250|250000|10000", "2|2024-08-01|256250|250000|7500",
                           "3|2024-09-01|256250|250000|5000", "4|2024-10-01|256250|250000|2500"}));
    // The ledger carries the 10000.00 paid out, debited to head 504 and credited to account 1. The
    // interest of 250.00 is not posted with it.
    EXPECT_EQ(rows("SELECT Pcode, Dramount, Cramount, Mno, Remarks FROM Voucherdetail WHERE Voucherno = 'ELOAN1' ORDER BY Pcode"),
              QStringList({"1|0|1000000|ELOAN1|PAID TO AMIT", "504|1000000|0|ELOAN1|PAID TO AMIT"}));
    EXPECT_EQ(auditRows(), QStringList{"Emp Loan/Adv|1|Created"});
    EXPECT_EQ(box(w, "Text1")->text(), "2");
}

// The loan's ledger lines as stored, every column: the table that pins what a loan
// posts.
TEST_F(LoanScreen, StoresItsLedgerLinesColumnByColumn)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "10000", "1");
    for (const auto &[no, month] : {std::pair{"1", "072024"}, {"2", "082024"}, {"3", "092024"}, {"4", "102024"}})
        EXPECT_EQ(ok(w, no, month, "2500"), QStringList());
    test::click(find<QCheckBox>(w, "Check1"));
    EXPECT_EQ(accept(w), QStringList{"Accept  !!!\rAre you Sure ?"});
    // The spread is ticked here too, yet both lines still carry 1000000, the loan without its
    // interest. A column added to or dropped from the stored line shows up as a changed text.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"ELOAN1|ELOAN1|2024-06-15|504|1000000|0|PAID TO AMIT|-|0|-|0|-|N|1|0",
                                                           "ELOAN1|ELOAN1|2024-06-15|1|0|1000000|PAID TO AMIT|-|0|-|0|-|N|1|0"}));
}

// From the keyboard alone: Enter walks an instalment's boxes to Ok, and Enter on Ok adds
// the instalment, which the loan keeps.
TEST_F(LoanScreen, EnterOnOkAddsTheInstalment)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "5000", "0");
    // This local name hides the ok() helper for the rest of the test, which has to add its
    // instalments by keys instead.
    auto *ok = find<QPushButton>(w, "Command8");
    for (const auto &[no, month] : {std::pair{"1", "072024"}, {"2", "082024"}}) {
        SCOPED_TRACE(no);
        retype(w, "Text10", QString::fromLatin1(no));
        test::pressKey(Qt::Key_Return);
        // Nothing is cleared before typing, so the second round also proves that Ok leaves the
        // month and amount boxes ready for a new instalment.
        QTest::keyClicks(box(w, "MaskEdBox2"), QString::fromLatin1(month));
        test::pressKey(Qt::Key_Return);
        QTest::keyClicks(box(w, "Text11"), QStringLiteral("2500"));
        test::pressKey(Qt::Key_Return);
        test::pressKey(Qt::Key_Return); // past the narration
        // Four presses of Enter lead from the number through month, amount and narration to the
        // button. The test stops here if the focus is elsewhere, as the next Enter would then act
        // on another widget.
        ASSERT_EQ(test::focused(), ok);
        msgs->clear();
        test::pressKey(Qt::Key_Return);
        EXPECT_EQ(msgs->texts(), QStringList());
    }
    EXPECT_EQ(column(w, 0), QStringList({"1", "2"}));
    // At a rate of 0 the two instalments of 2500 already equal the loan of 5000, so Accept is open
    // without the spread.
    EXPECT_EQ(accept(w), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(rows("SELECT Instno, Instmonth, InstAmount FROM EmpLoanDetail ORDER BY Instno"),
              QStringList({"1|2024-07-01|250000", "2|2024-08-01|250000"}));
}

TEST_F(LoanScreen, TheSpreadPutsTheRemainderOnTheLastInstalmentAndFollowsOk)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "300", "0");
    // With a rate of 0 the interest is typed by hand, making 400.00 to be repaid. The tick is set
    // while the grid is still empty, so the later results come from Ok applying it.
    retype(w, "Text13", QStringLiteral("100"));
    test::click(find<QCheckBox>(w, "Check1"));
    ok(w, "1", "072024", "100");
    ok(w, "2", "082024", "100");
    // Two instalments of 100 and the whole interest of 100 make 300, so 150.00 each.
    EXPECT_EQ(column(w, 2), QStringList({"150.00", "150.00"}));
    ok(w, "3", "092024", "100"); // a ticked spread is applied again on Ok
    // The interest is shared again over three: 400 / 3 is 133.33, which leaves 0.01 over. The last
    // instalment takes it, so the sum is exactly 400.00 and the loan balances.
    EXPECT_EQ(column(w, 2), QStringList({"133.33", "133.33", "133.34"}));
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "400.00");
    EXPECT_TRUE(acceptButton(w)->isEnabled());
}

TEST_F(LoanScreen, ATakenBackInstalmentIsCorrectedAndTheLimitHolds)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "10000", "1");
    ok(w, "1", "072024", "2500");
    ok(w, "2", "082024", "2500");
    // The schedule's room: 10000 + 175 interest - 5000.
    EXPECT_EQ(ok(w, "3", "092024", "5175.01"), QStringList{"Installment Amount Cannot Be More Than 5175.00 ???"});
    // After the refusal the box holds the largest amount that would fit, so the clerk can accept
    // it with Ok.
    EXPECT_EQ(box(w, "Text11")->text(), "5175.00");
    // Each of the two calls repeats just one thing, first the number with a free month, then the
    // month with a free number, and 100 is well within the room. So each message can come from one
    // rule only.
    EXPECT_EQ(ok(w, "2", "092024", "100"), QStringList{"Duplicate Installment No. Not Allowed ???"});
    EXPECT_EQ(ok(w, "3", "082024", "100"), QStringList{"Duplicate Installment Month Not Allowed ???"});
    // Enter on the first row takes it back into the entry row.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    test::focus(grid);
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(box(w, "Text10")->text(), "1");
    EXPECT_EQ(box(w, "Text11")->text(), "2500.00");
    // The row taken back no longer counts: the instalments drop from 5000.00 to 2500.00 and the
    // interest from 175.00 to 75.00. The remaining row keeps its 75.00 although it now stands
    // first.
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "2500.00");
    EXPECT_EQ(box(w, "Text13")->text(), "75.00");
    retype(w, "Text11", QStringLiteral("7500"));
    test::click(find<QPushButton>(w, "Command8"));
    // The corrected instalment is added at the end of the grid and is not put back in its former
    // place, so the rows are not in order of their numbers.
    EXPECT_EQ(column(w, 0), QStringList({"2", "1"}));
    // The other instalment covers 2500 of the 10000, which leaves 7500, and 1 per cent of that is
    // 75.00. Before it was taken back this instalment bore 100.00.
    EXPECT_EQ(column(w, 5), QStringList({"75.00", "75.00"})); // its interest afresh on 7500 not covered
}

TEST_F(LoanScreen, AChangedHeadLeavesNoLineOfTheFormerDeleteAndRestore)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "1000", "0");
    ok(w, "1", "072024", "1000");
    accept(w);
    // Typing a stored number loads that loan, and the button turns from accepting a new loan to
    // modifying this one.
    retype(w, "Text1", QStringLiteral("1"));
    EXPECT_EQ(acceptButton(w)->text(), "&Modify");
    EXPECT_EQ(box(w, "Text9")->text(), "STAFF LOAN");
    pick(w, "Text9", QStringLiteral("P.F."));
    EXPECT_EQ(accept(w), QStringList{"Modify  !!!\rAre you Sure ?"});
    // The debit has moved from 504 to 503 and there are still two lines. A leftover line for 504
    // would count the loan under both heads.
    EXPECT_EQ(rows("SELECT Pcode, Dramount, Cramount FROM Voucherdetail WHERE Voucherno = 'ELOAN1' ORDER BY Pcode"),
              QStringList({"1|0|100000", "503|100000|0"}));

    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan"), QStringList{"0"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoanDetail"), QStringList{"0"});
    EXPECT_EQ(ledger("ELOAN1"), "0|0");
    EXPECT_EQ(auditRows().last(), "Emp Loan/Adv|1|Deleted");
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'EMP. LOAN/ADVANCES'");
    // Must stop the test when the entry is not there, as first() on an empty list is undefined.
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoanDetail"), QStringList{"1"});
    // The restore brings back the posting as well as the loan and its instalment: the ledger
    // showed 0|0 after the delete.
    EXPECT_EQ(ledger("ELOAN1"), "2|0");
}

TEST_F(LoanScreen, TheRightsOfTheMenuItemBindAccept)
{
    // Both rights are withheld before the screen is opened, so it opens and loads the loan with
    // them already gone.
    withhold({{"mnuEmployeemenu", 11, "Modify"}, {"mnuEmployeemenu", 11, "Delete"}});
    // The loan is written by SQL and is balanced, one instalment of 10000 against a total of
    // 10000. A closed Accept can then not be put down to the schedule.
    cnn().execScript("INSERT INTO EmpLoan (Sno, Sdate, Empno, Pcode, Amount, Interestper, InterestAmt, AddInterest, Total, "
                     "noofinstallments) VALUES (5, '2024-06-01', 1, 504, 10000, 0, 0, 0, 10000, 1);"
                     "INSERT INTO EmpLoanDetail (Sno, Instno, Instmonth, InstAmount, Amount, Interest) VALUES "
                     "(5, 1, '2024-07-01', 10000, 10000, 0)");
    QWidget *w = open();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("5"));
    EXPECT_EQ(acceptButton(w)->text(), "&Modify");
    EXPECT_FALSE(acceptButton(w)->isEnabled()); // balanced, but Modify is withheld
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    // Qt's click() does nothing on a disabled button, so the loan must still be there after a
    // click made from code.
    QMetaObject::invokeMethod(find<QPushButton>(w, "Command3"), "click");
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan"), QStringList{"1"});
}

TEST_F(LoanScreen, GalleryPicture)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "10000", "1");
    ok(w, "1", "072024", "5000");
    ok(w, "2", "082024", "5000");
    test::settle();
    // The limits are checked on a filled screen, since the rows and totals take part in the
    // layout.
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 620);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmEmpLoan")).isEmpty());
}

} // namespace

namespace {

// A loan whose instalment a saved salary sheet deducted is kept while the sheet is:
// the delete is refused (on the screen too), and so is a change of a deducted
// instalment, its employee or its head; an instalment not yet deducted may change.
TEST_F(LoanScreen, ALoanASavedSheetDeductedFromIsNotDeletedNorItsDeductedInstalmentsChanged)
{
    // Two instalments of 500.00, June and July. The sheet saved next is for June, so it deducts
    // the first and leaves the second open.
    cnn().execScript("INSERT INTO EmpLoan (Sno, Sdate, Empno, Pcode, Amount, Interestper, InterestAmt, AddInterest, Total, "
                     "noofinstallments) VALUES (1, '2024-05-10', 1, 504, 100000, 0, 0, 0, 100000, 2);"
                     "INSERT INTO EmpLoanDetail (Sno, Instno, Instmonth, InstAmount, Amount, Interest) VALUES "
                     "(1, 1, '2024-06-01', 50000, 50000, 0), (1, 2, '2024-07-01', 50000, 50000, 0)");
    {
        SalarySheetModel s = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        // AMIT's row alone is marked, so his loan is the one that the saved sheet deducts from.
        for (SalaryRow &r : s.rows)
            r.marked = r.name == QLatin1String("AMIT");
        ASSERT_EQ(SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &s}).status, SalarySaveOutcome::Saved);
    }
    const QString inUse = QStringLiteral("Loan/Advance In Use By Salary Sheet Record, Delete Not Allowed ???");
    const LoanDeleteOutcome refused = DeleteEmployeeLoan(cnn(), 1);
    EXPECT_EQ(refused.status, LoanDeleteOutcome::InUse);
    EXPECT_EQ(refused.error, inUse);
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoanDetail WHERE Sno = 1"), QStringList{"2"});
    // A refused delete must leave nothing in the recycle bin either, or a restore could bring in a
    // loan that still exists.
    EXPECT_EQ(column("SELECT COUNT(*) FROM DeleRec"), QStringList{"0"});

    // Loan 1: June's 500.00 deducted, July's 500.00 not yet.
    auto save = [&](std::vector<LoanInstalment> rows, const char *head = "504") {
        LoanSchedule s;
        s.loanAmount = Money::fromRupees(1000);
        s.rows = std::move(rows);
        const LoanEntry e{"1", "10/05/2024", "AMIT", "1", "STAFF LOAN", QString::fromLatin1(head), "1000", "0", {}, false, &s};
        return SaveEmployeeLoan(cnn(), e);
    };
    const Money half = Money::fromRupees(500);
    const Date june(2024, 6, 1), july(2024, 7, 1), august(2024, 8, 1);
    struct Case {
        const char *name;
        std::vector<LoanInstalment> rows;
        const char *head;
        bool saved;
    };
    // Every schedule adds up to the loan of 1000.00, for instance 600 + 400, so a refusal cannot
    // come from an unbalanced loan. The case that saves stands last, because it changes the stored
    // instalments that the others start from.
    const Case cases[] = {
        {"June's amount changed", {{1, june, Money::fromRupees(600), {}, Money::fromRupees(600), {}},
                                   {2, july, Money::fromRupees(400), {}, Money::fromRupees(400), {}}}, "504", false},
        {"June's instalment moved", {{1, august, half, {}, half, {}}, {2, july, half, {}, half, {}}}, "504", false},
        {"June's instalment taken out", {{2, july, Money::fromRupees(1000), {}, Money::fromRupees(1000), {}}}, "504", false},
        {"another head", {{1, june, half, {}, half, {}}, {2, july, half, {}, half, {}}}, "503", false},
        {"July's instalment moved to August", {{1, june, half, {}, half, {}}, {2, august, half, {}, half, {}}}, "504", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoanSaveOutcome out = save(c.rows, c.head);
        if (c.saved) {
            EXPECT_EQ(out.status, LoanSaveOutcome::Saved) << out.error.toStdString();
        } else {
            EXPECT_EQ(out.status, LoanSaveOutcome::Refused);
            EXPECT_EQ(out.refusal.message,
                      "Installment No. 1 (06/2024) Deducted In Salary Sheet No. 1, Modify Not Allowed ???");
        }
    }
    // June is as it was after four refused saves, and July has moved to August by the one that was
    // allowed.
    EXPECT_EQ(rows("SELECT Instno, Instmonth, InstAmount FROM EmpLoanDetail WHERE Sno = 1 ORDER BY Instno"),
              QStringList({"1|2024-06-01|50000", "2|2024-08-01|50000"}));

    // The screen's Delete says why and keeps the loan.
    QWidget *w = open();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("1"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    // The last message is compared, so a question asked before the refusal does not matter.
    EXPECT_EQ(msgs->last(), inUse);
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan WHERE Sno = 1"), QStringList{"1"});

    // Without the sheet the loan goes.
    ASSERT_EQ(DeleteSalarySheet(cnn(), 1).status, SalaryDeleteOutcome::Deleted);
    EXPECT_EQ(DeleteEmployeeLoan(cnn(), 1).status, LoanDeleteOutcome::Deleted);
}

} // namespace

namespace {

// The amount boxes of a loan are read strictly: what the clerk pastes or types that is
// no amount, or is below zero, is refused naming the box as the box is left (the loan
// amount's own message when it is blank), the focus stays and nothing is added or saved;
// it is never read as 0.00 or as the number it begins with.
TEST_F(LoanScreen, TheAmountBoxesRefuseWhatIsNoAmount)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w, "10000", "1");
    // The entry row is complete and valid from the start, so whenever an instalment is not added,
    // the one bad box is the reason.
    retype(w, "Text10", QStringLiteral("1"));
    retype(w, "MaskEdBox2", QStringLiteral("072024"));
    retype(w, "Text11", QStringLiteral("2500"));
    // The boxes take digits, "." and "-" from the keyboard; anything else comes pasted.
    auto put = [&](const char *name, const char *text) {
        QLineEdit *b = box(w, name);
        test::focus(b);
        b->selectAll();
        if (QString::fromLatin1(text).contains(QRegularExpression(QStringLiteral("[^0-9.-]")))) {
            QApplication::clipboard()->setText(QString::fromLatin1(text));
            b->paste();
        } else {
            b->del();
            QTest::keyClicks(b, QString::fromLatin1(text));
        }
        ASSERT_EQ(b->text(), QString::fromLatin1(text));
    };
    // Each amount box with each loose text, then Ok: the box is named, the focus stays in
    // it, no instalment is added.
    const struct {
        const char *box, *caption, *valid;
    } boxes[] = {{"Text7", "Loan Amount", "10000"},
                 {"Text2", "Interest Rate", "1"},
                 {"Text11", "Installment Amount", "2500"},
                 {"Text13", "Interest Amount", "0"}};
    for (const auto &b : boxes)
        for (const char *text : test::kLooseTexts) {
            SCOPED_TRACE(std::string(b.box) + " " + text);
            put(b.box, text);
            msgs->clear();
            test::click(find<QPushButton>(w, "Command8"));
            test::settle();
            EXPECT_EQ(msgs->texts(), QStringList{test::looseTextMessage(test::Figure::Amount, QString::fromLatin1(b.caption),
                                                                         QString::fromLatin1(text))});
            // The focus has to come back from the button to the bad box, with the text left as
            // entered for the clerk to correct.
            EXPECT_EQ(test::focused(), box(w, b.box));
            EXPECT_EQ(box(w, b.box)->text(), QString::fromLatin1(text));
            EXPECT_TRUE(column(w, 0).isEmpty());
            // A valid figure goes back in before the next round; otherwise leaving this box for
            // the next one would raise its refusal again and spoil the message count.
            put(b.box, b.valid);
        }
    // A blank loan amount has its own message.
    put("Text7", "");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command8"));
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Loan Amount ???"});
    EXPECT_EQ(test::focused(), box(w, "Text7"));
    EXPECT_TRUE(column(w, 0).isEmpty());
    put("Text7", "10000");
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan"), QStringList{"0"});

    // A balanced loan: Accept goes grey while a box holds no amount, and nothing is saved.
    header(w, "1500.5", "0");
    EXPECT_EQ(ok(w, "1", "072024", "1500.5"), QStringList());
    EXPECT_TRUE(acceptButton(w)->isEnabled());
    // The loan is balanced at 1500.50, so the text in the interest box is the one thing that can
    // close Accept.
    put("Text13", "2abc");
    EXPECT_FALSE(acceptButton(w)->isEnabled());
    msgs->clear();
    // The click on the grey button adds no message of its own. The single text expected below
    // comes from Enter trying to leave the box.
    test::click(find<QPushButton>(w, "Command2"));
    test::pressKey(box(w, "Text13"), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Interest Amount: \"2abc\" is not a valid amount."});
    EXPECT_EQ(test::focused(), box(w, "Text13"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan"), QStringList{"0"});
    // A blank interest is allowed and counts as 0, unlike a blank loan amount. It is stored as 0.
    put("Text13", "");
    EXPECT_TRUE(acceptButton(w)->isEnabled());
    EXPECT_EQ(accept(w), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(rows("SELECT Amount, Interestper, InterestAmt, Total FROM EmpLoan"), QStringList{"150050|0|0|150050"});
    EXPECT_EQ(rows("SELECT Instno, InstAmount FROM EmpLoanDetail"), QStringList{"1|150050"});
}

// The save routine reads the amount and the rate as the screen does.
TEST_F(LoanScreen, TheSaveRoutineRefusesAnAmountOrRateThatIsNoAmount)
{
    LoanSchedule s;
    // The schedule is balanced and shared by all the cases, so what differs between them is the
    // amount and rate text passed in.
    s.loanAmount = Money::fromRupees(1000);
    s.rows = {{1, Date(2024, 7, 1), Money::fromRupees(1000), {}, Money::fromRupees(1000), {}}};
    struct Case {
        const char *amount, *rate, *message;
    };
    // The first four texts are no amounts at all, though each begins with a number: 2abc must not
    // be read as 2, nor 1,000.00 as 1. The last two are proper numbers out of range and get
    // messages of their own.
    const Case cases[] = {
        {"2abc", "0", "Loan Amount: \"2abc\" is not a valid amount."},
        {"1,000.00", "0", "Loan Amount: \"1,000.00\" is not a valid amount."},
        {"1000", "1e5", "Interest Rate: \"1e5\" is not a valid amount."},
        {"1000", "12-5", "Interest Rate: \"12-5\" is not a valid amount."},
        {"0", "0", "Loan Amount Cannot Be Zero ???"},
        {"1000", "-1", "Interest Rate Cannot Be Less Than 0 ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.rate);
        const LoanEntry e{"1", "10/05/2024", "AMIT", "1", "STAFF LOAN", "504", c.amount, c.rate, {}, true, &s};
        const LoanSaveOutcome out = SaveEmployeeLoan(cnn(), e);
        EXPECT_EQ(out.status, LoanSaveOutcome::Refused);
        EXPECT_EQ(out.refusal.message, QString::fromLatin1(c.message));
    }
    // Counted once after the loop, which covers all the cases: a single saved loan would show
    // here.
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpLoan"), QStringList{"0"});
}

} // namespace
