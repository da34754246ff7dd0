// The profit and loss account: its seven measures, the month rows of a year, and the
// year, month and detail windows driven through their keys.

#include "AccountsFixture.h"

#include "accounts/pl/ModPLAccount.h"
#include "accounts/pl/PlWindows.h"
#include "db/Connection.h"
#include "output/PeriodDrill.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::FrmDPlAccount;
using accounts::FrmMPlAccount;
using accounts::FrmPlAccount;
using accounts::PlMeasure;

// Group numbers of the starter settings: employees 3, purchases 7, expenses 8, liabilities 9.
class PlAccount : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skipped base set-up ends here, before any statement is sent to the database.
        if (IsSkipped())
            return;
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        // The first digit of each code repeats its group number, so 801 is an expense account and
        // 301 an employee. Account 201 is in group 2, which is none of the four payment groups,
        // and stands for the student.
        exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (301, 'MEENA IYER', 3), (701, 'BOOK DEPOT', 7), "
             "(801, 'ELECTRICITY', 8), (901, 'BANK LOAN', 9), (201, 'RAMAN', 2)");
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    // Writes one admission as two rows joined by the admission number: the date goes to Admission,
    // the amount to Admissionfee. A paid text of "0" still writes both rows, which is how a month
    // can have documents and yet add up to zero.
    void admission(int no, const char *date, const char *paid)
    {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (?, 'S', 201, ?)"),
                   {no, Date::fromIso(QString::fromLatin1(date))});
        cnn().exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Paid) VALUES (?, ?)"),
                   {no, Money::parse(QString::fromLatin1(paid))});
    }
    // Adds one item to receipt sno. The date belongs to the receipt's head row and the type and
    // amount to the item, so a receipt with several items is built by calling this repeatedly with
    // the same number.
    void receipt(int sno, const char *date, const char *type, const char *adjust)
    {
        // The head row is inserted only when the number is new. On a later call for the same
        // receipt the date argument is therefore ignored, and the item counts under the date of
        // the first call.
        if (!cnn().scalar(QStringLiteral("SELECT Sno FROM [Money] WHERE Sno = ?"), {sno}).isValid())
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate) VALUES (?, ?)"), {sno, Date::fromIso(QString::fromLatin1(date))});
        cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Type, Adjust) VALUES (?, ?, ?)"),
                   {sno, QString::fromLatin1(type), Money::parse(QString::fromLatin1(adjust))});
    }
    void sale(int sno, const char *date, const char *paid)
    {
        cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Paid) VALUES (?, ?, ?)"),
                   {sno, Date::fromIso(QString::fromLatin1(date)), Money::parse(QString::fromLatin1(paid))});
    }
    // Takes the date as a database parameter so that a test can also store a QDateTime, that is, a
    // line with a time of day. The debit comes first; the credit may be left out and is then zero.
    void line(int pcode, const db::Param &date, const char *dr, const char *cr = "0")
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES ('VCH1', ?, ?, ?, ?)"),
                   {date, pcode, Money::parse(QString::fromLatin1(dr)), Money::parse(QString::fromLatin1(cr))});
    }
    // The usual form, with the date as ISO text. It converts the text to a Date and passes it to
    // the overload above; a Date is not a const char pointer, so the call cannot come back here.
    void line(int pcode, const char *date, const char *dr, const char *cr = "0")
    {
        line(pcode, Date::fromIso(QString::fromLatin1(date)), dr, cr);
    }
    // Opens the year view through its menu key, as the program's menu would, and lets pending
    // events run before the grid is read. The result is null when the registry yields no window of
    // this type, so callers assert on it first.
    FrmPlAccount *openYear()
    {
        auto *w = qobject_cast<FrmPlAccount *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kPlAccountMenuKey)));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    // Looks up a window that is already open and gives null when there is none. The tests use it
    // to prove that a key opened nothing, so it must not open the window itself.
    static QWidget *openWindow(const char *key) { return ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)); }
    // Collects every column of the row, including those holding the hidden dates, so expected
    // lists must name these too.
    static QStringList rowTexts(ui::FlexGrid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
    // Finds a row by the text of its first column, starting at 1 because row 0 holds the headings.
    // The result is -1 when the label is absent, which callers must rule out before using it as a
    // row.
    static int rowOf(ui::FlexGrid *g, const QString &label)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == label)
                return r;
        return -1;
    }
    // The cell is made current before the key is sent, because the windows decide from the current
    // row and column what to open. The events are then run so that a window opened by the key can
    // be found at once.
    void key(ui::FlexGrid *g, int row, int col, int k)
    {
        g->setCurrentCell(row, col);
        focus(g);
        pressKey(g, k);
        settle();
    }
};

TEST_F(PlAccount, MeasuresCountWhatEachDocumentPaysUnderItsOwnDate)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Admission 1 gives April a sum of 1000.00. Admission 2 pays nothing, so May shows "0.00"
    // where June, without any admission, shows an empty text; the two results must stay distinct.
    admission(1, "2024-04-02", "1000");
    admission(2, "2024-05-01", "0");
    // Four items on one receipt, of which only type M counts as a monthly fee. April must
    // therefore give 250.00, and any of the other amounts would show up in the sum.
    receipt(1, "2024-04-30", "M", "250");
    receipt(1, "2024-04-30", "A", "999");
    receipt(1, "2024-04-30", "S", "888");
    receipt(1, "2024-04-30", "OM", "77");
    receipt(2, "2024-05-01", "M", "100");
    // The negative sale lowers the sum: 1234567.50 - 12.50 = 1234555.00. The result is written
    // with two decimals and without digit grouping.
    sale(1, "2024-04-15", "1234567.50");
    sale(2, "2024-04-16", "-12.50");
    line(801, "2024-06-10", "300");
    line(801, "2024-06-10", "0", "100");     // a credit does not lower the expenses
    // A half past nine entry lies after midnight of 11 June, so comparing it with the bare date as
    // an upper limit would lose it. It must count for that single day, and makes the month's
    // expenses 300.00 + 45.60 = 345.60.
    line(801, QDateTime(QDate(2024, 6, 11), QTime(9, 30)), "45.60");
    line(301, "2024-06-10", "700");
    line(701, "2024-06-10", "80.25");
    line(901, "2024-06-12", "5");
    line(201, "2024-06-10", "9999");      // a student's debit is no payment

    const Date apr1(2024, 4, 1), apr30(2024, 4, 30), may(2024, 5, 1), may31(2024, 5, 31), jun(2024, 6, 1), jun30(2024, 6, 30);
    struct Case {
        const char *what;
        PlMeasure m;
        Date from, to;
        const char *expected;
    } cases[] = {
        {"admission under its date", PlMeasure::Admission, apr1, apr30, "1000.00"},
        {"documents adding up to zero", PlMeasure::Admission, may, may31, "0.00"},
        {"no admission", PlMeasure::Admission, jun, jun30, ""},
        {"monthly items only, last day of the period counts", PlMeasure::Fee, apr1, apr30, "250.00"},
        {"one day", PlMeasure::Fee, may, may, "100.00"},
        {"the day before", PlMeasure::Fee, apr30.addDays(-1), apr30.addDays(-1), ""},
        {"sales, negative formatted", PlMeasure::Sale, apr1, apr30, "1234555.00"},
        {"sale of one day", PlMeasure::Sale, Date(2024, 4, 16), Date(2024, 4, 16), "-12.50"},
        {"expenses: debits only", PlMeasure::Expense, Date(2024, 6, 10), Date(2024, 6, 10), "300.00"},
        {"a line with a time of day", PlMeasure::Expense, Date(2024, 6, 11), Date(2024, 6, 11), "45.60"},
        {"expenses of the month", PlMeasure::Expense, jun, jun30, "345.60"},
        {"employees", PlMeasure::Employee, jun, jun30, "700.00"},
        {"purchases", PlMeasure::Purchase, jun, jun30, "80.25"},
        {"liabilities", PlMeasure::Liability, jun, jun30, "5.00"},
    };
    // The case name is added to any failure message, since the comparison itself shows only two
    // amounts.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accounts::plSum(cnn(), c.m, c.from, c.to), QString::fromLatin1(c.expected));
    }
    // The one-day and period forms through the program's connection.
    EXPECT_EQ(accounts::SumExpensesAsOn(Date(2024, 6, 11)), QStringLiteral("45.60"));
    // Both ends belong to the period: 250.00 on 30 April and 100.00 on 1 May make 350.00.
    EXPECT_EQ(accounts::SumFeeCollectionFromTo(apr1, may31), QStringLiteral("350.00"));
    // A group number that is not set matches nothing.
    exec("UPDATE Raridi SET Liabilityaccno = NULL");
    // The same call gave 5.00 in the table above, so this also shows that the group number is read
    // anew for a sum and not kept from the earlier one.
    EXPECT_EQ(accounts::plSum(cnn(), PlMeasure::Liability, jun, jun30), QString());
}

TEST_F(PlAccount, MonthRowsRunOverCalendarMonths)
{
    struct Case {
        Date from, to;
        int rows;
        const char *lastLabel;
        // Tells whether the leap year is respected: the year from April 2023 holds February 2024
        // and so ends that month on the 29th.
        const char *februaryEnd;
    } cases[] = {
        {Date(2024, 4, 1), Date(2025, 3, 31), 12, "MAR 2025", "28/02/2025"},
        {Date(2023, 4, 1), Date(2024, 3, 31), 12, "MAR 2024", "29/02/2024"},
        {Date(2024, 4, 15), Date(2025, 3, 10), 12, "MAR 2025", "28/02/2025"},
    };
    for (const Case &c : cases) {
        const auto rows = output::monthRows(c.from, c.to, QStringLiteral("MMM yyyy"));
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.first().label, QStringLiteral("APR ") + QString::number(c.from.year()));
        // A start inside a month is moved back to its first day. The third case begins on 15 April
        // and ends on 10 March, yet still gives twelve rows, the first one starting on 1 April.
        EXPECT_EQ(rows.first().first.day(), 1);
        EXPECT_EQ(rows.last().label, QString::fromLatin1(c.lastLabel));
        // Counting from April as 0, index 10 is February.
        EXPECT_EQ(rows.at(10).last.toString(), QString::fromLatin1(c.februaryEnd));
    }
}

TEST_F(PlAccount, YearViewShowsEachMonthsProfitOrLoss)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The documents are chosen so that the months cover a profit, a loss, payments only,
    // collections only and equal sums. The months without any entry cover the empty case.
    admission(1, "2024-04-02", "5000");                         // APR: 5000 / 3000
    line(801, "2024-04-20", "3000");
    receipt(1, "2024-05-05", "M", "1000");                       // MAY: 1000 / 1500.50
    line(301, "2024-05-31", "1500.50");
    line(701, "2024-06-01", "700");                              // JUN: 700 paid
    sale(1, "2024-07-15", "250");                                // JUL: 250 collected
    sale(2, "2024-08-01", "400");                                // AUG: equal
    line(901, "2024-08-31", "400");
    line(801, "2025-03-31", "10");                               // MAR

    FrmPlAccount *w = openYear();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(w->Label3->text(), QStringLiteral("FINANCIAL YEAR : APR 2024 - MAR 2025"));
    // One heading row, twelve months and the grand total. The thirteen columns are the month, the
    // seven measures, collection, payments, profit or loss, and the first and last day of the
    // month.
    ASSERT_EQ(g->Rows(), 14);
    EXPECT_EQ(g->Cols(), 13);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("APR 2024"));
    EXPECT_EQ(g->TextMatrix(12, 0), QStringLiteral("MAR 2025"));
    EXPECT_EQ(g->TextMatrix(11, 12), QStringLiteral("28/02/2025"));
    // The last figure is collection less payments, written without a sign: Dr marks a profit and
    // Cr a loss. April gives 5000.00 - 3000.00 = 2000.00 Dr, May 1000.00 - 1500.50 = 500.50 Cr.
    // Equal sums count as Dr, and a month with neither figure stays empty.
    struct Row {
        const char *month;
        const char *collection, *payments, *profit;
    } rows[] = {
        {"APR 2024", "5000.00", "3000.00", "2000.00 Dr"}, {"MAY 2024", "1000.00", "1500.50", "500.50 Cr"},
        {"JUN 2024", "", "700.00", "700.00 Cr"},         {"JUL 2024", "250.00", "", "250.00 Dr"},
        {"AUG 2024", "400.00", "400.00", "0.00 Dr"},     {"SEP 2024", "", "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.month);
        const int row = rowOf(g, QString::fromLatin1(r.month));
        ASSERT_GT(row, 0);
        EXPECT_EQ(g->TextMatrix(row, 8), QString::fromLatin1(r.collection));
        EXPECT_EQ(g->TextMatrix(row, 9), QString::fromLatin1(r.payments));
        EXPECT_EQ(g->TextMatrix(row, 10), QString::fromLatin1(r.profit));
    }
    // Collections are 5000.00 + 1000.00 + 650.00 = 6650.00 and payments 1500.50 + 700.00 + 3010.00
    // + 400.00 = 5610.50, which leaves 1039.50 Dr. The two date cells are empty because the row
    // stands for no month.
    EXPECT_EQ(rowTexts(g, 13), QStringList({"GRAND TOTAL", "5000.00", "1000.00", "650.00", "1500.50", "700.00", "3010.00",
                                             "400.00", "6650.00", "5610.50", "1039.50 Dr", "", ""}));
    // CellForeColor answers for the current cell, so the total row has to be made current first.
    g->setCurrentCell(13, 0);
    EXPECT_EQ(g->CellForeColor(), QColor(255, 0, 0));
    // The hidden dates follow the current row; the model keeps the typed dates.
    g->setCurrentCell(12, 1);
    EXPECT_EQ(w->MaskEdBox2->text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(w->MaskEdBox3->text(), QStringLiteral("31/03/2025"));

    // Keys on GRAND TOTAL open nothing.
    key(g, 13, 6, Qt::Key_Return);
    key(g, 13, 6, Qt::Key_F2);
    EXPECT_EQ(openWindow(accounts::kMonthPlKey), nullptr);
    EXPECT_EQ(openWindow(accounts::kDetailPlKey), nullptr);
    // F2 on PROFIT/LOSS opens nothing; on EXPENSES the month's expenses list.
    key(g, 12, 10, Qt::Key_F2);
    EXPECT_EQ(openWindow(accounts::kDetailPlKey), nullptr);
    // March has the single expense of 10.00, so this cell holds a figure and F2 lists it for the
    // whole month.
    key(g, 12, 6, Qt::Key_F2);
    auto *detail = qobject_cast<FrmDPlAccount *>(openWindow(accounts::kDetailPlKey));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Expenses Detail From 01 Mar 2025 To 31 Mar 2025"));
    // Enter on MAR opens its month.
    key(g, 12, 3, Qt::Key_Return);
    auto *month = qobject_cast<FrmMPlAccount *>(openWindow(accounts::kMonthPlKey));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->Label3->text(), QStringLiteral("MONTH : March 2025"));
    // One heading row, 31 days and the total, so the row number equals the day of the month and
    // row 31 is 31 March. The month view has one hidden date column, the last, where the year view
    // has two.
    EXPECT_EQ(month->MSHFlexGrid1->Rows(), 1 + 31 + 1);
    EXPECT_EQ(month->MSHFlexGrid1->TextMatrix(31, 6), QStringLiteral("10.00"));
    EXPECT_EQ(month->MSHFlexGrid1->TextMatrix(31, 11), QStringLiteral("31/03/2025"));
}

TEST_F(PlAccount, EmptyYearEndsWithZeroDr)
{
    FrmPlAccount *w = openYear();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 14);
    // The total row shows zeros even when nothing was entered, while the profit cell of a month
    // without figures, checked below on row 5, stays empty.
    EXPECT_EQ(g->TextMatrix(13, 10), QStringLiteral("0.00 Dr"));
    EXPECT_EQ(g->TextMatrix(13, 8), QStringLiteral("0.00"));
    EXPECT_EQ(g->TextMatrix(5, 10), QString());
}

TEST_F(PlAccount, MonthViewOpensDayListsOfFiguresAboveZero)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    sale(1, "2024-04-03", "500");
    line(801, "2024-04-03", "200");
    // A sale with nothing paid fills the cell of 4 April with "0.00" instead of leaving it empty,
    // which gives the keys a zero figure to be tried on.
    sale(2, "2024-04-04", "0");
    struct Month {
        Date first, last;
        int days;
    } months[] = {{Date(2024, 4, 1), Date(2024, 4, 30), 30}, {Date(2025, 2, 1), Date(2025, 2, 28), 28},
                  {Date(2024, 2, 1), Date(2024, 2, 29), 29}};
    FrmMPlAccount *first = nullptr;
    // Months of 30, 28 and 29 days are shown in turn. The row count has to shrink and grow with
    // them, which shows that the grid is rebuilt for the new month.
    for (const Month &m : months) {
        auto *w = accounts::ShowProfitAndLossMonth(m.first, m.last);
        ASSERT_NE(w, nullptr);
        if (!first)
            first = w;
        EXPECT_EQ(w, first) << "a second month replaces the first in the same window";
        EXPECT_EQ(w->MSHFlexGrid1->Rows(), m.days + 2);
        EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(m.days + 1, 0), QStringLiteral("Grand Total"));
    }
    // The loop ended on February 2024, so April is shown again for the checks on its figures.
    auto *w = accounts::ShowProfitAndLossMonth(Date(2024, 4, 1), Date(2024, 4, 30));
    showWindow(w);
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(rowTexts(g, 3), QStringList({"03 Apr 2024", "", "", "500.00", "", "", "200.00", "", "500.00", "200.00",
                                            "300.00 Dr", "03/04/2024"}));
    EXPECT_EQ(g->TextMatrix(4, 3), QStringLiteral("0.00"));
    EXPECT_EQ(g->TextMatrix(4, 10), QString());
    EXPECT_EQ(g->TextMatrix(31, 10), QStringLiteral("300.00 Dr"));
    // Zero, empty, derived and total cells open nothing.
    key(g, 4, 3, Qt::Key_Return);
    key(g, 5, 3, Qt::Key_Return);
    key(g, 3, 8, Qt::Key_Return);
    key(g, 31, 3, Qt::Key_Return);
    EXPECT_EQ(openWindow(accounts::kDetailPlKey), nullptr);
    key(g, 3, 3, Qt::Key_Return);
    auto *detail = qobject_cast<FrmDPlAccount *>(openWindow(accounts::kDetailPlKey));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Sale Collection Detail As On 03 Apr 2024"));
    // The expenses of the same day replace the sales in the window that is already open, so the
    // pointer stays the same and only the title and rows change.
    key(g, 3, 6, Qt::Key_Return);
    EXPECT_EQ(openWindow(accounts::kDetailPlKey), detail);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Expenses Detail As On 03 Apr 2024"));
}

TEST_F(PlAccount, EscAsksBeforeClosing)
{
    FrmPlAccount *w = openYear();
    ASSERT_NE(w, nullptr);
    // The script made in SetUp is destroyed before its successor is built. A plain assignment
    // would build the new one first, and both would exist for a moment.
    msgs.reset();
    msgs = std::make_unique<MsgScript>();
    msgs->no();
    focus(w->MSHFlexGrid1);
    pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList({"Exit  !!!\rAre you Sure ?"}));
    EXPECT_NE(openWindow(accounts::kPlAccountMenuKey), nullptr);
    // After the answer no the window is still open, so the same key can ask again; this time the
    // answer closes it.
    msgs->yes();
    pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
    settle();
    EXPECT_EQ(openWindow(accounts::kPlAccountMenuKey), nullptr);
}

TEST_F(PlAccount, Gallery)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    admission(1, "2024-04-02", "5000");
    receipt(1, "2024-04-05", "M", "1250");
    sale(1, "2024-04-15", "340");
    line(801, "2024-04-20", "3000");
    line(301, "2024-05-31", "12500");
    FrmPlAccount *w = openYear();
    ASSERT_NE(w, nullptr);
    // An empty result would mean that no picture was saved. The figures above only fill the
    // windows and are not checked here.
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmPlAccount")).isEmpty());
    auto *m = accounts::ShowProfitAndLossMonth(Date(2024, 4, 1), Date(2024, 4, 30));
    showWindow(m);
    EXPECT_FALSE(saveScreenshot(m, QStringLiteral("FrmMPlAccount")).isEmpty());
}

} // namespace
} // namespace raridi::test
