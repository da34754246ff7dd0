// The fee outstanding and demand bill reports on a small school, on both backends: the
// report frame's layout on the rendered grid, the cross-tab's value cells, and each
// report's rows read and laid out from its own fixture (paid, over-paid and unpaid
// bills, carried-over bills, a bill without Paid, a promoted student, a student
// without a section, fee months whose names sort apart from their numbers, fee heads
// of one name, a line of no head).

#include "support/BooksCheck.h"
#include "ListTexts.h"
#include "RegistersFixture.h"

#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "registers/FeeOutstanding.h"
#include "ui/FlexGrid.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;
using output::ListRecord;
using output::ReportList;
using output::RowColour;

namespace {

// Column `col` of the rows below the headings, colours marked: [W] white on blue,
// [R] red text, [Y] red on yellow.
QStringList cellsOf(const ReportList &l, int col = 0)
{
    using namespace raridi::test;
    // Two of the four flags cover red, for a whole row and for a first cell, and both read [R]. A
    // row coloured throughout therefore carries its mark in a later column too: the TOTAL row's
    // balance in column 7 reads "0.00 Cr [R]".
    return listColumn(l, col, ListWhiteOnBlue | ListRedRow | ListRedFirstCell | ListYellowRed);
}
QStringList headings(const ReportList &l) { return test::listHeadings(l); }
// The cells of the row whose column 0 reads `first` (the first such row).
QStringList rowOf(const ReportList &l, const QString &first)
{
    // The match is on the whole, unmarked text, so "TOTAL" finds neither "CLASS TOTAL" nor "GRAND
    // TOTAL". Where a name occurs twice, as MINA's does, the second row has to be reached by its
    // index in l.rows.
    for (const output::ListRow &r : l.rows)
        if (r.cells.value(0) == first)
            return r.cells;
    // An empty list makes a missing row fail as an ordinary mismatch: mid() on it is empty too,
    // and nothing is read out of range.
    return {};
}

// ---- The frame, rendered -----------------------------------------------------------

TEST(ReportFrame, LaysOutRowsAsTheGridShowsThem)
{
    const QList<output::ListColumn> cols{{"NAME", 2000, 1, -1, 0}, {"AMOUNT", 1500, 7, -1, 0}};
    // The group's name goes in twice, as the record's key and as its first cell. The heading is
    // made from the key, so "a" gives "G a" above rows that themselves read "a".
    auto records = [](std::initializer_list<std::pair<const char *, const char *>> rows) {
        std::vector<ListRecord> out;
        for (const auto &[group, amount] : rows)
            out.push_back({{QString::fromLatin1(group)}, {QString::fromLatin1(group), QString::fromLatin1(amount)}, {}, -1, false});
        return out;
    };
    output::GroupedListSpec spec;
    // Column 1 alone is summed; column 0 of a total row holds the label.
    spec.totalColumns = {1};
    output::GroupLevel g;
    g.heading = [](const ListRecord &r) { return QStringList{QStringLiteral("G ") + r.keys[0]}; };
    g.headingColour = RowColour::WhiteOnBlueFirstCell;
    g.total = {QStringLiteral("TOTAL"), RowColour::RedRow};
    // This blank row follows every group, with or without a total. It is also the blank seen above
    // GRAND TOTAL in the third case, since blankBeforeGrand is off.
    g.blankAfter = true;
    spec.levels = {g};
    spec.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    // One group ends at its own total of 3.25 in the second case. Two groups add 1 and -3.50 to a
    // grand total of -2.50 in the third.
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = false;

    struct Case {
        const char *name;
        std::vector<ListRecord> records;
        bool row1Blank;
        // The first number is expected back as the fixed columns and the second as the current
        // column: {1, 0} gives fixedCols 1 and col 0. With LastMarked the row moves as well, to 4
        // in the last case, counting the headings as row 0: heading, two records, TOTAL.
        output::FrameFinish finish;
        QStringList col0, col1;
        int row, col, fixedCols;
    };
    // A group of one record gets no TOTAL row, as the third case shows, while a group of two does.
    // The two blanks closing the second and fourth cases are the one after the group and the
    // list's own last row.
    const Case cases[] = {
        {"empty list: headings, row 1 and the last row blank", {}, true, {0, 1}, {"", ""}, {"", ""}, 1, 1, 0},
        {"one group of two: its total, no grand total", records({{"a", "1.25"}, {"a", "2"}}), true, {0, 1},
         {"", "G a[W]", "a", "a", "TOTAL[R]", "", ""}, {"", "", "1.25", "2", "3.25", "", ""}, 1, 1, 0},
        {"two groups: one row each, no totals but the grand total", records({{"a", "1"}, {"b", "-3.50"}}), true, {1, 0},
         {"", "G a[W]", "a", "", "G b[W]", "b", "", "GRAND TOTAL[Y]", ""},
         {"", "", "1", "", "", "-3.50", "", "-2.50", ""}, 1, 0, 1},
        {"no blank row 1; the current cell on the last marked row", records({{"a", "1"}, {"a", "1"}}), false,
         {0, 1, output::FinishCell::LastMarked}, {"G a[W]", "a", "a", "TOTAL[R]", "", ""}, {"", "1", "1", "2.00", "", ""},
         4, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new frame and a new window, so no rows or current cell carry over from
        // the case before.
        output::ReportFrame f;
        f.SetUpReportGrid(cols, c.row1Blank);
        f.appendGrouped(spec, c.records);
        const ReportList list = f.FinishReportGrid(c.finish);
        output::FrmReports w;
        w.showList(QStringLiteral("T"), list, QString());
        ui::FlexGrid *g = w.MSHFlexGrid1;
        QStringList col0, col1;
        // Row 0 holds the headings, so the comparison starts at row 1.
        for (int r = 1; r < g->Rows(); ++r) {
            col1 << g->TextMatrix(r, 1);
            // The colour getters take no position and answer for the current cell, so the cell has
            // to be moved before they are read. That loses the position the list set, and the
            // checks below therefore ask the list for it and not the grid.
            g->setCurrentCell(r, 0);
            QString t = g->TextMatrix(r, 0);
            // The order of these tests matters. A grand total is red on yellow, so the yellow
            // background has to be tried before the red text, or the row would be marked [R].
            if (g->CellBackColor() == QColor(0, 0, 255) && g->CellForeColor() == QColor(255, 255, 255))
                t += QStringLiteral("[W]");
            else if (g->CellBackColor() == QColor(255, 255, 0))
                t += QStringLiteral("[Y]");
            else if (g->CellForeColor() == QColor(255, 0, 0))
                t += QStringLiteral("[R]");
            col0 << t;
        }
        // The current cell as the list left it, before the colours were read.
        EXPECT_EQ(list.currentRow, c.row);
        EXPECT_EQ(list.currentCol, c.col);
        EXPECT_EQ(col0, c.col0);
        EXPECT_EQ(col1, c.col1);
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->FixedCols(), c.fixedCols);
        EXPECT_EQ(g->TextMatrix(0, 1), "AMOUNT");
    }
}

TEST(ReportFrame, AddsTheAmountACellShows)
{
    // The side written after an amount does not change its sign: "12.5 Dr " adds 12.50. A leading
    // minus does, so "-50.00" takes 100 down to 50. Empty cells and words add nothing, and leading
    // spaces do no harm.
    const struct {
        const char *cell;
        const char *total;
    } cases[] = {{"1234.50", "1334.50"}, {"0.00 Cr ", "100.00"}, {"12.5 Dr ", "112.50"}, {"-50.00", "50.00"},
                 {"", "100.00"}, {"TOTAL", "100.00"}, {"  7", "107.00"}};
    for (const auto &c : cases) {
        output::ReportFrame f;
        f.SetUpReportGrid({{"A", 100, 1, -1, 0}});
        const int r = f.AppendReportRow();
        f.setCell(r, 0, QString::fromLatin1(c.cell));
        // Starting from 100 and not from 0 tells a cell that adds nothing from one that resets the
        // total.
        EXPECT_EQ(f.AddCellToTotal(Money::fromRupees(100), r, 0).toString(), c.total) << c.cell;
    }
}

TEST(ReportFrame, ProgressReachesAHundredAtTheLastStep)
{
    output::ReportProgress p;
    // Starting already counts as the first step: the value is 25 at once, and three advances, not
    // four, bring it to 100.
    p.StartReportProgress(4); // one chosen item
    QList<double> seen{p.value()};
    for (int i = 0; i < 3; ++i) {
        p.AdvanceReportProgress();
        seen << p.value();
    }
    EXPECT_EQ(seen, (QList<double>{25, 50, 75, 100}));
}

// ---- The cross-tab's value cells ----------------------------------------------------

TEST(CrossTabCells, TotalsFollowTheRowKind)
{
    // The heads are given as 7 and then 3, but the expected cells have head 3 first. The columns
    // do not follow the order in which the heads are handed in.
    const output::CodePivot pivot({{7, "TUITION", ""}, {3, "BUS", ""}});
    struct Case {
        CrossTabReport report;
        // Value 0 is the billed amount and value 1 the paid one. Dues are not fed in; the
        // Outstanding cells show them worked out, as 234.50 - 250 = -15.50.
        std::vector<std::tuple<qint64, int, const char *>> values; // head, value, amount
        // The same amounts are written once as a bill's row and once as a total row, and the two
        // differ where a sum is not above zero.
        QStringList record, total;
    };
    // In Structure, 100 and -150 sum to -50, which a bill shows as "0.00" and a total row as
    // blank. In Outstanding, the last case bills -20 with 5 paid: the bill's row puts its total at
    // 0.00 and so its dues at -5.00, while the total row keeps -20.00 and -25.00. Cells of a
    // single head keep their sign in both.
    const Case cases[] = {
        {CrossTabReport::Structure, {{7, 0, "100"}, {3, 0, "-150"}}, {"-150.00", "100.00", "0.00"},
         {"-150.00", "100.00", ""}},
        {CrossTabReport::Structure, {{7, 0, "0.004"}}, {"0.00", "0.00", "0.00"}, {"0.00", "0.00", ""}},
        {CrossTabReport::Detail, {{7, 0, "500"}, {7, 1, "500"}}, {"0.00", "0.00", "500.00", "500.00", "500.00", "500.00"},
         {"0.00", "0.00", "500.00", "500.00", "500.00", "500.00"}},
        {CrossTabReport::Detail, {{3, 0, "80"}}, {"80.00", "0.00", "0.00", "0.00", "80.00", "0.00"},
         {"80.00", "0.00", "0.00", "0.00", "80.00", ""}},
        {CrossTabReport::Outstanding, {{3, 0, "234.50"}, {3, 1, "250"}, {7, 0, "1000"}},
         {"234.50", "250.00", "-15.50", "1000.00", "0.00", "1000.00", "1234.50", "250.00", "984.50"},
         {"234.50", "250.00", "-15.50", "1000.00", "0.00", "1000.00", "1234.50", "250.00", "984.50"}},
        {CrossTabReport::Outstanding, {{3, 0, "-20"}, {3, 1, "5"}},
         {"-20.00", "5.00", "-25.00", "0.00", "0.00", "0.00", "0.00", "5.00", "-5.00"},
         {"-20.00", "5.00", "-25.00", "0.00", "0.00", "0.00", "-20.00", "5.00", "-25.00"}},
    };
    output::AmountTexts texts; // shared by every case: the texts written once give the same cells
    for (const Case &c : cases) {
        const output::CrossTab &t = crossTabOf(c.report);
        std::vector<Money> values = pivot.crossTabValues(t);
        for (const auto &[head, v, amount] : c.values)
            EXPECT_TRUE(pivot.addValue(t, values, head, v, Money::parse(QString::fromLatin1(amount))));
        // A head without a column is refused. The amounts are worked out after this call, so the
        // checks below also show that the refused rupee reached no cell.
        EXPECT_FALSE(pivot.addValue(t, values, 99, 0, Money::fromRupees(1))) << "no column";
        const std::vector<Money> amounts = pivot.crossTabAmounts(t, values);
        EXPECT_EQ(pivot.crossTabCells(t, amounts, false), c.record);
        EXPECT_EQ(pivot.crossTabCells(t, amounts, true), c.total);
        // Both kinds of row go through the same store of texts, although a nil sum reads "0.00" in
        // one and blank in the other. A text kept for one kind must not turn up in the other.
        EXPECT_EQ(pivot.crossTabCells(t, amounts, false, &texts), c.record);
        EXPECT_EQ(pivot.crossTabCells(t, amounts, true, &texts), c.total);
    }
}

// ---- The reports on the small school -------------------------------------------------

class FeeReports : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // A skip inside the base SetUp returns from that function only. Without this check the
        // fixture would go on to write its rows after the test had been skipped.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // The late days depend on this date. A bill due on 05/06/2024 is 10 days late and one due
        // on 10/04/2024 is 66 (20 days of April, 31 of May, 15 of June). Moving it changes the
        // Late cells expected below.
        Date::setToday(Date(2024, 6, 15));
        school();
        feeSchool();
    }
    // The day is set through a static call and outlives the fixture object, so it is handed back
    // here; otherwise 15 June 2024 would stay set for the tests that follow.
    void afterScreensClosed() override { Date::setToday(Date()); }

};

// This year's unpaid bills and those carried over (MINA's 901, Paid not recorded; ASHA's
// 902, part paid) under the fee month each falls in.
TEST_F(FeeReports, MonthlyOutstandingListsTheUnpaidBillsOfEachMonth)
{
    struct Case {
        QList<qint64> months;
        QStringList col0;
    };
    // A month with one bill, like MAY, has no TOTAL row, and a single month has no GRAND TOTAL
    // however many bills it lists. A month with nothing unpaid leaves no heading either, just the
    // two blank rows of the frame.
    const Case cases[] = {
        {{1, 2},
         {"", "Fee Month : APRIL[W]", "MINA  3", "MINA  3", "ASHA  1", "OLD  4", "A  125", "TOTAL[R]", "",
          "Fee Month : MAY[W]", "ODD  5", "", "GRAND TOTAL[Y]", ""}},
        {{1}, {"", "Fee Month : APRIL[W]", "MINA  3", "MINA  3", "ASHA  1", "OLD  4", "A  125", "TOTAL[R]", "", ""}},
        {{2}, {"", "Fee Month : MAY[W]", "ODD  5", "", ""}},
        {{5}, {"", ""}}, // paid in full, or nothing owed
    };
    for (const Case &c : cases) {
        const ReportList l = buildOutstandingByMonth(readOutstandingByMonth(cnn(), c.months));
        EXPECT_EQ(cellsOf(l), c.col0);
    }
    const ReportList l = buildOutstandingByMonth(readOutstandingByMonth(cnn(), {1, 2}));
    EXPECT_EQ(headings(l), (QStringList{"Student Name", "Class", "Regd. No.", "Roll No.", "Bill No.", "Amount", "Paid",
                                        "Dues", "Duedate", "Late"}));
    // This finds the first of MINA's two rows, her bill of the year: 1234.50 - 250.00 = 984.50.
    EXPECT_EQ(rowOf(l, "MINA  3"),
              (QStringList{"MINA  3", "V ", "R-3", "3", "3", "1234.50", "250.00", "984.50", "05/06/2024", "10"}));
    // A bill due today is not late, and its Late cell is blank, not "0".
    EXPECT_EQ(rowOf(l, "A  125"), (QStringList{"A  125", "VI A", "R-125", "1", "4", "300.00", "0.00", "300.00",
                                               "15/06/2024", ""}));
    // The bill has no due date, so that cell stays blank, yet it is one day late: the days are
    // counted from the bill's own date, 14 June.
    EXPECT_EQ(rowOf(l, "ODD  5").mid(5), (QStringList{"450.00", "100.00", "350.00", "", "1"}));
    // The carried bills: MINA's after her bill of the year, nothing recorded paid.
    EXPECT_EQ(cellsOf(l, 4).mid(2, 3), (QStringList{"3", "901", "902"}));
    EXPECT_EQ(l.rows[3].cells.mid(5), (QStringList{"300.00", "", "300.00", "10/04/2024", "66"}));
    EXPECT_EQ(rowOf(l, "ASHA  1").mid(1), (QStringList{"V A", "R-1", "1", "902", "200.00", "50.00", "150.00",
                                                       "10/04/2024", "66"}));
    // OLD's bill accounts for the remaining 60.00: 1234.50 + 300 + 200 + 60 + 300 = 2094.50.
    // MINA's carried bill without a Paid adds its full 300.00 to the dues.
    EXPECT_EQ(rowOf(l, "TOTAL").mid(5, 3), (QStringList{"2094.50", "300.00", "1794.50"}));
    // APRIL's total and MAY's single bill: 2094.50 + 450.00 = 2544.50, and 1794.50 + 350.00 =
    // 2144.50. MAY has no total row of its own but still counts.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(5, 3), (QStringList{"2544.50", "400.00", "2144.50"}));
    EXPECT_EQ(l.fixedCols, 0);
    EXPECT_EQ(l.currentCol, 1);
}

TEST_F(FeeReports, OutstandingByMonthAndClassMixesCarriedOverBills)
{
    // The classes come first and the fee months second; both are plain lists of numbers, so
    // swapping them would still compile. Months 5 and 7 are chosen as well but have nothing to
    // list, and get no heading.
    const ReportList l = buildOutstandingByMonthClass(readOutstandingByMonthClass(cnn(), {1, 2}, {1, 2, 5, 7}));
    // Totals appear level by level, where there are at least two items to add. VI A has one bill
    // and no CLASS TOTAL; APRIL has several classes and a FEE-MONTH TOTAL; MAY has one class with
    // one bill and neither.
    EXPECT_EQ(cellsOf(l), (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "MINA  3", "CLASS TOTAL[R]",
                                      "", "CLASS: V A[R]", "ASHA  1", "OLD  4", "CLASS TOTAL[R]", "", "CLASS: VI A[R]",
                                      "A  125",
                                      "FEE-MONTH TOTAL[Y]", "", "FEE-MONTH: MAY[W]", "CLASS: VI B[R]", "ODD  5",
                                      "GRAND TOTAL[Y]", ""}));
    // This year's bill, then the one carried over without a Paid: counted as nothing paid.
    EXPECT_EQ(cellsOf(l, 4).mid(3, 2), (QStringList{"3", "901"}));
    // The columns run differently from the report by month: due date and late days come before the
    // amounts, and the year has two digits.
    EXPECT_EQ(l.rows[4].cells.mid(5), (QStringList{"10/04/24", "66", "300.00", "", "300.00"}));
    EXPECT_EQ(rowOf(l, "ODD  5").mid(5), (QStringList{"14/06/24", "1", "450.00", "100.00", "350.00"})) << "yesterday: 1";
    EXPECT_EQ(rowOf(l, "A  125").mid(5, 2), (QStringList{"15/06/24", ""}));
    EXPECT_EQ(rowOf(l, "FEE-MONTH TOTAL").mid(7), (QStringList{"2094.50", "300.00", "1794.50"}));
    // The same unpaid bills are listed as in the report by month, so the three sums must be the
    // same in both.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(7), (QStringList{"2544.50", "400.00", "2144.50"}));
    EXPECT_EQ(l.fixedCols, 1);
    EXPECT_EQ(l.currentCol, 0);
    // Class VI alone: the promoted student's bill was made for V.
    EXPECT_EQ(cellsOf(buildOutstandingByMonthClass(readOutstandingByMonthClass(cnn(), {2}, {1, 2}))),
              (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: VI A[R]", "A  125", ""}));
}

TEST_F(FeeReports, DemandBillSummaryListsEveryBillByFeeMonthName)
{
    const ReportList l = buildDemandBillSummary(readDemandBills(cnn(), {1, 2}, {1, 2, 5}));
    // The months follow their names, so AUGUST (5) stands before MAY (2). Paid and over-paid bills
    // are listed here, but the carried-over ones are not: MINA has one row.
    EXPECT_EQ(cellsOf(l), (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: V A[R]", "ASHA  1",
                                      "OLD  4", "RAVI  2", "CLASS TOTAL[R]", "CLASS: VI A[R]", "A  125",
                                      "FEE-MONTH TOTAL[Y]", "", "FEE-MONTH: AUGUST[W]", "CLASS: V A[R]", "NOSEX  7",
                                      "RAVI  2", "CLASS TOTAL[R]", "", "FEE-MONTH: MAY[W]", "CLASS: VI B[R]", "ODD  5",
                                      "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(headings(l).size(), 9);
    // An over-paid bill keeps its negative dues: 500.00 - 550.00 = -50.00. It lowers the totals it
    // falls in.
    EXPECT_EQ(rowOf(l, "RAVI  2").mid(6), (QStringList{"500.00", "550.00", "-50.00"}));
    EXPECT_EQ(rowOf(l, "ODD  5").value(5), "14/06/24") << "no due date: the bill's date";
    // APRIL's bills come to 2594.50, AUGUST's to -30.00 and MAY's to 450.00, which gives 3014.50.
    // Bills below zero are thus summed as they stand.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(6), (QStringList{"3014.50", "1420.00", "1594.50"}));
    // The current cell is left on the last marked row.
    EXPECT_EQ(l.currentRow, int(l.rows.size()) - 1);
}

TEST_F(FeeReports, StudentsOutstandingByClassGroupsSections)
{
    // The report finds a student's ledger lines through the account, so each student needs one
    // before lines on it can count.
    giveAccount(1, 501);
    giveAccount(2, 502);
    giveAccount(3, 503);
    giveAccount(7, 507);
    giveAccount(9, 509);
    giveAccount(5, 505);
    ledger(501, QDate(2024, 4, 5), "1000", "0");
    ledger(501, QDate(2024, 5, 5), "0", "400");
    ledger(502, QDate(2024, 4, 5), "300", "300"); // balances: not listed
    // More is credited than charged, so the balance falls on the other side: 150.50 - 100 = 50.50
    // Cr.
    ledger(503, QDate(2024, 4, 5), "100", "150.50");
    ledger(507, QDate(2024, 4, 6), "400", "1000");
    ledger(509, QDate(2024, 4, 6), "50", "0");
    // This line is one day too early for a period starting on 1 April. It is the only one written
    // here for a student of class VI, which is why the last list of this test has no rows but
    // blank ones.
    ledger(505, QDate(2024, 3, 31), "999", "0"); // before the period
    const ReportList l = buildStudentBalances(readStudentBalances(cnn(), {1, 2}, Date(2024, 4, 1), Date(2024, 6, 30)));
    // Section is part of the group, so V without a section, V A and V C stand apart. Only V A has
    // two students to total.
    EXPECT_EQ(cellsOf(l), (QStringList{"", "Class : V [W]", "MINA", "", "Class : V [ A ][W]", "ASHA", "NOSEX", "TOTAL[R]",
                                      "", "Class : V [ C ][W]", "HUNDRED", "", "GRAND TOTAL[Y]", ""}));
    // The balance is shown without a sign and with its side. ASHA's 600.00 Dr and NOSEX's 600.00
    // Cr cancel out, and a nil balance reads as Cr.
    EXPECT_EQ(cellsOf(l, 7), (QStringList{"", "", "50.50 Cr ", "", "", "600.00 Dr ", "600.00 Cr ", "0.00 Cr [R]", "", "",
                                         "50.00 Dr ", "", "0.50 Cr [Y]", ""}));
    // The debit sides are 1000 + 100 + 400 + 50 and the credit sides 400 + 150.50 + 1000. The
    // balanced student 502's 300 is in neither.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(5, 2), (QStringList{"1550.00", "1550.50"}));
    EXPECT_EQ(rowOf(l, "ASHA").mid(0, 5), (QStringList{"ASHA", "FATHER 1", "1", "R-1", "1"}));
    // One section only: no grand total.
    EXPECT_EQ(cellsOf(buildStudentBalances(readStudentBalances(cnn(), {2}, Date(2024, 4, 1), Date(2024, 6, 30)))),
              (QStringList{"", ""}));
}

TEST_F(FeeReports, SalesOutstandingGroupsByStudentNotName)
{
    giveAccount(1, 501);
    giveAccount(2, 502);
    giveAccount(10, 510);
    sale(1, 501, QDate(2024, 6, 14), "250", "0");
    // The sale is dated today, so it has no late days, while the one of the day before has 1.
    sale(2, 501, QDate(2024, 6, 15), "1250.50", "1000");
    // Paid in full, so this sale is in neither the rows nor the totals.
    sale(3, 502, QDate(2024, 6, 1), "100", "100");
    sale(4, 510, QDate(2024, 6, 1), "80", "0");
    sale(5, 999, QDate(2024, 6, 1), "70", "0"); // no student's account
    const ReportList l = buildSalesOutstanding(readSalesOutstanding(cnn()));
    // The name stands on the first row of a student's group and is left out on the next. Students
    // 1 and 10 are both ASHA; grouped by name they would run together into one group of three
    // sales. This list has no blank first row, so l.rows[0] is already a sale.
    EXPECT_EQ(cellsOf(l), (QStringList{"ASHA", "", "TOTAL[R]", "ASHA", "", "GRAND TOTAL[Y]", "", ""}));
    EXPECT_EQ(l.rows[0].cells, (QStringList{"ASHA", "V", "A", "R-1", "1", "1", "14/06/2024", "250.00", "0.00", "250.00",
                                            "1"}));
    EXPECT_EQ(l.rows[1].cells.mid(5), (QStringList{"2", "15/06/2024", "1250.50", "1000.00", "250.50", ""}));
    EXPECT_EQ(l.rows[3].cells.mid(0, 3), (QStringList{"ASHA", "VI", "B"}));
    EXPECT_EQ(rowOf(l, "TOTAL").mid(7, 3), (QStringList{"1500.50", "1000.00", "500.50"}));
    // 250 + 1250.50 + 80 = 1580.50. The 70 on account 999 is not in it.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(7, 3), (QStringList{"1580.50", "1000.00", "580.50"}));
    // Nothing unpaid: the headings and one blank row.
    cnn().exec(QStringLiteral("DELETE FROM Sale"));
    EXPECT_EQ(cellsOf(buildSalesOutstanding(readSalesOutstanding(cnn()))), (QStringList{""}));
}

// A measure that gives the long heading 2000 twips and the others little.
int measure(const QString &h) { return h == QLatin1String("TUITION FEE") ? 2000 : 600; }

TEST_F(FeeReports, DemandBillStructureByHead)
{
    const CrossTabData data = readCrossTab(cnn(), CrossTabReport::Structure, {1, 2}, {1, 2});
    const ReportList l = buildCrossTab(CrossTabReport::Structure, data, measure);
    // Head columns are ordered by name and stand between the two fixed columns and the TOTAL.
    EXPECT_EQ(headings(l), (QStringList{"CLASS / STUDENT NAME", "BILL NO", "ANNUAL CHARGES", "BUS", "TUITION FEE", "TOTAL"}));
    QList<int> widths;
    for (const output::ListColumn &c : l.columns)
        widths << c.widthTw;
    // BUS measures 600 but its column is 1500 wide, so a measured width counts only above that;
    // TUITION FEE keeps its 2000.
    EXPECT_EQ(widths, (QList<int>{3500, 1100, 1500, 1500, 2000, 1500}));
    EXPECT_EQ(l.columns[5].headingPoints, 10);
    EXPECT_EQ(cellsOf(l), (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: V A[R]", "ASHA  1",
                                      "RAVI  2", "CLASS TOTAL[R]", "CLASS: VI A[R]", "A  125", "FEE-MONTH TOTAL[Y]", "",
                                      "FEE-MONTH: MAY[W]", "CLASS: VI B[R]", "ODD  5", "", "GRAND TOTAL[Y]", ""}))
        << "OLD's bill has a line of no head only; RAVI's line of no head adds nothing";
    EXPECT_EQ(rowOf(l, "MINA  3").mid(1), (QStringList{"3", "0.00", "234.50", "1000.00", "1234.50"}));
    EXPECT_EQ(rowOf(l, "RAVI  2").mid(2), (QStringList{"0.00", "0.00", "500.00", "500.00"}));
    // APRIL's four bills with heads give 2534.50 and ODD's 450.00 makes 2984.50. OLD's 60.00,
    // which the bill lists do count, is absent because its line has no head.
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(1), (QStringList{"", "50.00", "234.50", "2700.00", "2984.50"}));

    // A bill whose heads sum below 0 shows "0.00"; a total row below 0 shows nothing.
    const ReportList aug = buildCrossTab(CrossTabReport::Structure, readCrossTab(cnn(), CrossTabReport::Structure, {1}, {5}),
                                         measure);
    EXPECT_EQ(cellsOf(aug), (QStringList{"", "FEE-MONTH: AUGUST[W]", "CLASS: V A[R]", "NOSEX  7", "RAVI  2",
                                        "CLASS TOTAL[R]", ""}));
    // The heads keep their own amounts, -150.00 and 100.00; only their sum of -50.00 is shown as
    // "0.00".
    EXPECT_EQ(rowOf(aug, "NOSEX  7").mid(2), (QStringList{"-150.00", "100.00", "0.00"}));
    // RAVI's 20.00 joins the 100.00 under tuition, and 120.00 - 150.00 is below zero, so the cell
    // is blank.
    EXPECT_EQ(rowOf(aug, "CLASS TOTAL").mid(2), (QStringList{"-150.00", "120.00", ""}));

    // Two heads of one name are two columns; no head: headings only.
    EXPECT_EQ(headings(buildCrossTab(CrossTabReport::Structure,
                                     readCrossTab(cnn(), CrossTabReport::Structure, {1, 3}, {1}), measure)),
              (QStringList{"CLASS / STUDENT NAME", "BILL NO", "BUS", "BUS", "TUITION FEE", "TOTAL"}));
    // No bill matches this class and month, so there are no heads to make columns of.
    const ReportList none = buildCrossTab(CrossTabReport::Structure, readCrossTab(cnn(), CrossTabReport::Structure, {3}, {2}),
                                          measure);
    EXPECT_EQ(headings(none), (QStringList{"CLASS / STUDENT NAME", "BILL NO", "TOTAL"}));
    EXPECT_EQ(cellsOf(none), (QStringList{"", ""}));
}

TEST_F(FeeReports, DemandBillDetailAndOutstandingPairEachBillsPaidByHead)
{
    const ReportList detail = buildCrossTab(CrossTabReport::Detail,
                                            readCrossTab(cnn(), CrossTabReport::Detail, {1}, {1}), measure);
    EXPECT_EQ(headings(detail), (QStringList{"CLASS / STUDENT NAME", "BILL NO", "BUS", "PAID", "TUITION FEE", "PAID",
                                             "TOTAL", "PAID"}));
    EXPECT_EQ(cellsOf(detail), (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: V A[R]",
                                           "ASHA  1", "RAVI  2", "CLASS TOTAL[R]", "FEE-MONTH TOTAL[Y]", ""}));
    // Payments stay under the head they were made for: BUS has 250.00 against 234.50 billed, while
    // TUITION FEE has none.
    EXPECT_EQ(rowOf(detail, "MINA  3").mid(2), (QStringList{"234.50", "250.00", "1000.00", "0.00", "1234.50", "250.00"}));
    EXPECT_EQ(rowOf(detail, "ASHA  1").mid(2), (QStringList{"0.00", "0.00", "500.00", "500.00", "500.00", "500.00"}))
        << "paid in full";
    EXPECT_EQ(rowOf(detail, "RAVI  2").mid(2), (QStringList{"0.00", "0.00", "500.00", "550.00", "500.00", "550.00"}));
    // Over-payment is summed as it is: 500.00 from ASHA and 550.00 from RAVI make 1050.00 paid
    // against 2000.00 billed.
    EXPECT_EQ(rowOf(detail, "FEE-MONTH TOTAL").mid(2),
              (QStringList{"234.50", "250.00", "2000.00", "1050.00", "2234.50", "1300.00"}));

    const ReportList out = buildCrossTab(CrossTabReport::Outstanding,
                                         readCrossTab(cnn(), CrossTabReport::Outstanding, {1, 2}, {1}), measure);
    EXPECT_EQ(headings(out), (QStringList{"CLASS / STUDENT NAME", "BILL NO", "BUS", "PAID", "DUES", "TUITION FEE", "PAID",
                                          "DUES", "BILL TOTAL", "PAID", "DUES"}));
    EXPECT_EQ(cellsOf(out), (QStringList{"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: VI A[R]", "A  125",
                                        "FEE-MONTH TOTAL[Y]", ""}))
        << "ASHA's paid bill and RAVI's over-paid one are not outstanding";
    // The bill is outstanding as a whole though one head is over-paid: -15.50 + 1000.00 = 984.50.
    EXPECT_EQ(rowOf(out, "MINA  3").mid(2), (QStringList{"234.50", "250.00", "-15.50", "1000.00", "0.00", "1000.00",
                                                         "1234.50", "250.00", "984.50"}));
    EXPECT_EQ(rowOf(out, "A  125").mid(2), (QStringList{"0.00", "0.00", "0.00", "300.00", "0.00", "300.00", "300.00",
                                                        "0.00", "300.00"}))
        << "nothing paid";
    EXPECT_EQ(rowOf(out, "FEE-MONTH TOTAL").mid(2), (QStringList{"234.50", "250.00", "-15.50", "1300.00", "0.00",
                                                                 "1300.00", "1534.50", "250.00", "1284.50"}));
}

} // namespace

TEST_F(FeeReports, CrossTabBillsReadAlikeWhateverIsChosen)
{
    // Many bills chosen: every bill line of the file is read and the others' passed over;
    // few: only the chosen bills' lines. A bill's values per head are the same both ways.
    QList<qint64> classes, months;
    // The result set starts before its first row, so next() in the loop's condition both fetches a
    // row and ends the loop. An empty table would leave the list empty.
    for (auto rs = cnn().query(QStringLiteral("SELECT Classcode FROM Class")); rs.next();)
        classes << rs.integer(0);
    for (auto rs = cnn().query(QStringLiteral("SELECT Feemonthno FROM Feemonth")); rs.next();)
        months << rs.integer(0);
    for (CrossTabReport kind : {CrossTabReport::Structure, CrossTabReport::Detail, CrossTabReport::Outstanding}) {
        // This is the number of values kept per head, the step between one head's values and the
        // next in a bill's flat list.
        const int k = crossTabOf(kind).values();
        const CrossTabData all = readCrossTab(cnn(), kind, classes, months);
        const CrossTabData few = readCrossTab(cnn(), kind, {1}, {1});
        // Without a bill in the small choice the loop below would check nothing and still pass.
        ASSERT_FALSE(few.bills.empty());
        // The large choice has to hold well over the bills of the small one, so that the two reads
        // differ in how they fetch the lines.
        ASSERT_GT(all.bills.size(), 2 * few.bills.size());
        for (const CrossTabBill &b : few.bills) {
            // Bills are paired by their number, since a bill's position differs between the two
            // reads.
            const auto in = std::find_if(all.bills.begin(), all.bills.end(), [&b](const CrossTabBill &x) { return x.sno == b.sno; });
            // This must stop the test, because the next check reads through the iterator.
            ASSERT_NE(in, all.bills.end()) << b.sno;
            EXPECT_EQ(in->student, b.student);
            // The larger read can have more heads, so one head may sit in different columns. Its
            // place is looked up in each pivot separately: with two values per head, column 3
            // holds slots 6 and 7.
            for (qint64 head : few.pivot.codes())
                for (int v = 0; v < k; ++v)
                    EXPECT_EQ(in->values[size_t(all.pivot.indexOf(head) * k + v)],
                              b.values[size_t(few.pivot.indexOf(head) * k + v)])
                        << "bill " << b.sno << " head " << head << " value " << v;
        }
    }
}
