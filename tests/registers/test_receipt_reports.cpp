// The fee and money receipt reports, the inflow-outflow and account summaries and the
// voucher details on a small school, on both backends: each report's rows read and laid
// out from its own receipts, ledger lines and vouchers (several receipts a day and one a
// day, a promoted student, students of one name, a receipt of two bills, items of the
// receipt's month and of others, accounts of one name, the cash group and the cash
// account, voucher types entering one side or both, a voucher whose type is gone).

#include "support/BooksCheck.h"
#include "ListTexts.h"
#include "ReceiptsFixture.h"

#include "registers/FeeReceiptReports.h"
#include "registers/VoucherReports.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace raridi;
using namespace raridi::registers;
using output::ReportList;
using output::RowColour;

namespace {

// Column `col` of the rows below the headings, colours marked: [W] white on blue,
// [R] red text, [Y] red on yellow, [K] red on black, [r] red in the last cell only.
QStringList cellsOf(const ReportList &l, int col = 0)
{
    using namespace raridi::test;
    return listColumn(l, col, ListWhiteOnBlue | ListRedRow | ListYellowRed | ListRedOnBlack | ListRedLastCell);
}
QStringList headings(const ReportList &l) { return test::listHeadings(l); }
// The cells of the first row whose column `col` reads `text`.
QStringList rowOf(const ReportList &l, const QString &text, int col = 0)
{
    for (const output::ListRow &r : l.rows)
        if (r.text(col) == text)
            return r.texts();
    return {};
}
QList<qint64> dataOf(const picklists::OptionList &l)
{
    QList<qint64> out;
    for (const picklists::OptionItem &i : l.items)
        out << i.data;
    return out;
}
QStringList textsOf(const picklists::OptionList &l)
{
    QStringList out;
    for (const picklists::OptionItem &i : l.items)
        out << i.text;
    return out;
}

QDate day(int d, int m = 4, int y = 2024) { return QDate(y, m, d); }
Date date(int d, int m = 4, int y = 2024) { return Date(y, m, d); }

// ---- Fee receipts with the fee heads in columns ------------------------------------

class FeeReceiptReports : public test::ReceiptsTest {
protected:
    // Heads by name: ADMISSION (105), ANNUAL CHARGES (103), BUS (102), TUITION FEE (101);
    // LATE FINE (106) is on no bill nor admission fee.
    void receipts()
    {
        feeReceipt(1, day(5), 1, {{101, "500"}, {102, "100"}});
        feeReceipt(2, day(5), 2, {{101, "300"}});
        feeReceipt(3, day(5), 5, {{103, "50"}}, 1); // ODD paid in V, is in VI now
        feeReceipt(4, day(6), 3, {{101, "200"}, {106, "30"}});
        feeReceipt(5, day(7), 7, {{101, "100"}, {103, "-150"}});
        receipt(6, day(8), 8, {{8, "A", day(2), "ADMISSION FEE", {{105, "10"}}}});
        feeReceipt(7, day(8), 1, {{106, "45"}});  // no listed head: no row
        feeReceipt(8, day(9), 99, {{101, "5"}});  // a student without a record
    }
    ReportList detail(int from, int to)
    {
        return buildFeeReceipts(FeeReceiptReport::DetailByDate,
                                readFeeReceipts(cnn(), FeeReceiptReport::DetailByDate, date(from), date(to)), nullptr);
    }
};

TEST_F(FeeReceiptReports, DetailByDateGroupsTheDaysReceipts)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    receipts();
    const struct {
        int from, to;
        QStringList col0;
    } cases[] = {
        {5, 5, {"", "05 April 2024[W]", "ASHA  1", "RAVI  2", "ODD  5", "DAY TOTAL[Y]", ""}},
        {6, 8,
         {"", "06 April 2024[W]", "MINA  3", "", "07 April 2024[W]", "NOSEX  7", "", "08 April 2024[W]", "KIM  8", "",
          "GRAND TOTAL[Y]", ""}},
        {5, 6,
         {"", "05 April 2024[W]", "ASHA  1", "RAVI  2", "ODD  5", "DAY TOTAL[Y]", "", "06 April 2024[W]", "MINA  3", "",
          "GRAND TOTAL[Y]", ""}},
        {9, 9, {"", "09 April 2024[W]", "", ""}},
        {10, 30, {"", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(cellsOf(detail(c.from, c.to)), c.col0);
    }
    const ReportList l = detail(5, 9);
    EXPECT_EQ(headings(l), (QStringList{"DATE / STUDENT NAME", "CLASS", "RECEIPT NO", "ADMISSION", "ANNUAL CHARGES", "BUS",
                                        "TUITION FEE", "TOTAL"}));
    EXPECT_EQ(rowOf(l, "ASHA  1"), (QStringList{"ASHA  1", "V A", "1", "0.00", "0.00", "100.00", "500.00", "600.00"}));
    EXPECT_EQ(rowOf(l, "MINA  3").mid(1), (QStringList{"V ", "4", "0.00", "0.00", "0.00", "200.00", "200.00"}))
        << "LATE FINE is no column and in no total";
    EXPECT_EQ(rowOf(l, "NOSEX  7").mid(3), (QStringList{"0.00", "-150.00", "0.00", "100.00", "0.00"}))
        << "a receipt summing below 0: TOTAL 0.00";
    EXPECT_EQ(rowOf(l, "DAY TOTAL").mid(3), (QStringList{"0.00", "50.00", "100.00", "800.00", "950.00"}));
    EXPECT_EQ(rowOf(l, "8", 2).mid(0, 3), (QStringList{"", " ", "8"})) << "no student record";
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(3), (QStringList{"10.00", "-100.00", "100.00", "1105.00", "1115.00"}));
    EXPECT_EQ(l.fixedCols, 1);

    // A day whose receipts sum to nothing: its DAY TOTAL shows no TOTAL.
    feeReceipt(9, day(7), 2, {{103, "-20"}});
    EXPECT_EQ(rowOf(detail(7, 7), "DAY TOTAL").mid(3), (QStringList{"0.00", "-170.00", "0.00", "100.00", ""}));
}

TEST_F(FeeReceiptReports, SummaryByDateOneRowADay)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    receipts();
    auto summary = [this](int from, int to) {
        return buildFeeReceipts(FeeReceiptReport::SummaryByDate,
                                readFeeReceipts(cnn(), FeeReceiptReport::SummaryByDate, date(from), date(to)),
                                [](const QString &h) {
                                    return h == QLatin1String("BUS")              ? 1400
                                           : h == QLatin1String("TUITION FEE")    ? 1500
                                           : h == QLatin1String("ANNUAL CHARGES") ? 2300
                                                                                  : 600;
                                });
    };
    const ReportList one = summary(5, 5);
    EXPECT_EQ(cellsOf(one), (QStringList{"05 April 2024", ""})) << "no blank row 1, no GRAND TOTAL";
    EXPECT_EQ(one.rows[0].texts(), (QStringList{"05 April 2024", "0.00", "50.00", "100.00", "800.00", "950.00"}));
    QList<int> widths;
    QList<double> points;
    for (const output::ListColumn &c : one.columns) {
        widths << c.widthTw;
        points << c.headingPoints;
    }
    EXPECT_EQ(widths, (QList<int>{1500, 1200, 2300, 1200, 1200, 1200})) << "1400 and 1500 twips: 1200; 2300: 2300";
    EXPECT_EQ(points, (QList<double>{8, 8, 8, 8, 8, 10}));

    EXPECT_EQ(cellsOf(summary(5, 30)), (QStringList{"05 April 2024", "06 April 2024", "07 April 2024", "08 April 2024",
                                                     "09 April 2024", "", "GRAND TOTAL[Y]", ""}));
    // Two days summing below 0: each day 0.00 or its sum, the GRAND TOTAL's TOTAL empty.
    const ReportList low = summary(7, 8);
    EXPECT_EQ(low.rows[0].texts().mid(1), (QStringList{"0.00", "-150.00", "0.00", "100.00", "0.00"}));
    EXPECT_EQ(rowOf(low, "GRAND TOTAL").mid(1), (QStringList{"10.00", "-150.00", "0.00", "100.00", ""}));
    EXPECT_EQ(cellsOf(summary(10, 30)), (QStringList{""}));

    // No fee head at all: the headings alone.
    cnn().execScript(QStringLiteral("DELETE FROM StudentFeestructdetail; DELETE FROM AdmissionFeedetail"));
    const ReportList none = summary(5, 30);
    EXPECT_EQ(headings(none), (QStringList{"DATE", "TOTAL"}));
    EXPECT_EQ(cellsOf(none), (QStringList{""}));
}

TEST_F(FeeReceiptReports, ByClassUnderThePresentClassAndSection)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    receipts();
    feeReceipt(10, day(10), 1, {{101, "50"}});
    const picklists::OptionList offered = feeReceiptClasses(cnn(), date(1), date(30));
    EXPECT_EQ(textsOf(offered), (QStringList{"O'NEIL", "V", "VI"})) << "ODD's present class VI is offered";
    EXPECT_EQ(dataOf(offered), (QList<qint64>{3, 1, 2}));
    auto byClass = [this](const QList<qint64> &classes) {
        return buildFeeReceipts(FeeReceiptReport::ByClass,
                                readFeeReceipts(cnn(), FeeReceiptReport::ByClass, date(1), date(30), classes), nullptr);
    };
    const ReportList all = byClass({3, 1, 2});
    EXPECT_EQ(cellsOf(all), (QStringList{"", "O'NEIL A[W]", "KIM  8", "", "V [W]", "MINA  3", "", "V A[W]", "ASHA  1", "",
                                        "[R]", "NOSEX  7", "RAVI  2", "CLASS TOTAL[Y]", "", "VI B[W]", "ODD  5", "",
                                        "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(headings(all).mid(0, 3), (QStringList{"CLASS / STUDENT NAME", "DATE", "RECEIPT NO"}));
    EXPECT_EQ(cellsOf(all, 1).mid(8, 3), (QStringList{"05/04/2024", "10/04/2024", "TOTAL[R]"}));
    EXPECT_EQ(all.rows[10].texts().mid(3), (QStringList{"0.00", "0.00", "100.00", "550.00", "650.00"}));
    EXPECT_EQ(rowOf(all, "CLASS TOTAL").mid(3), (QStringList{"0.00", "-150.00", "100.00", "950.00", "900.00"}));
    EXPECT_EQ(rowOf(all, "ODD  5").mid(1, 2), (QStringList{"05/04/2024", "3"}));
    // The promoted student's receipt is under VI alone.
    EXPECT_EQ(cellsOf(byClass({2})), (QStringList{"", "VI B[W]", "ODD  5", ""}));
}

TEST_F(FeeReceiptReports, ByStudentOneBlockEachOfStudentsOfOneName)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    admit({10, "ASHA", 2, 2});
    feeReceipt(1, day(5), 1, {{101, "500"}});
    feeReceipt(2, day(6), 10, {{102, "80"}});
    feeReceipt(3, day(7), 1, {{101, "20"}});
    feeReceipt(4, day(6), 2, {{101, "300"}});
    const picklists::OptionList offered = feeReceiptStudents(cnn(), date(1), date(30));
    EXPECT_EQ(textsOf(offered), (QStringList{"ASHA 1", "ASHA 10", "RAVI 2"}));
    auto byStudent = [this](const QList<qint64> &students) {
        return buildFeeReceipts(FeeReceiptReport::ByStudent,
                                readFeeReceipts(cnn(), FeeReceiptReport::ByStudent, date(1), date(30), students), nullptr);
    };
    const ReportList all = byStudent(dataOf(offered));
    EXPECT_EQ(cellsOf(all), (QStringList{"", "ASHA  1[W]", "CLASS: V A[W]", "05/04/2024", "07/04/2024", "TOTAL[Y]", "",
                                        "ASHA  10[W]", "CLASS: VI B[W]", "06/04/2024", "", "RAVI  2[W]",
                                        "CLASS: V A[W]", "06/04/2024", "", "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(all.rows[3].texts().mid(1), (QStringList{"1", "0.00", "0.00", "0.00", "500.00", "500.00"}));
    EXPECT_EQ(rowOf(all, "TOTAL").mid(2), (QStringList{"0.00", "0.00", "0.00", "520.00", "520.00"}));
    EXPECT_EQ(rowOf(all, "GRAND TOTAL").mid(2), (QStringList{"0.00", "0.00", "80.00", "820.00", "900.00"}));
    EXPECT_EQ(cellsOf(byStudent({10})), (QStringList{"", "ASHA  10[W]", "CLASS: VI B[W]", "06/04/2024", ""}));
}

TEST_F(FeeReceiptReports, APeriodOfManyReceiptsTakesItsOwnLinesAlone)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Over two thousand receipts make the reports read every line of the data file at
    // once: the lines of receipts outside the period or the choice stay out.
    manyReceipts(1000, 2100, day(5), 1, 101, "1.25");
    manyReceipts(5000, 10, day(5, 5), 1, 101, "7");   // May
    manyReceipts(6000, 10, day(6), 5, 103, "3");      // April, class VI
    const struct {
        FeeReceiptReport report;
        QList<qint64> chosen;
        QStringList grand; // ANNUAL CHARGES, TUITION FEE, TOTAL
    } cases[] = {
        {FeeReceiptReport::DetailByDate, {}, {"30.00", "2625.00", "2655.00"}},
        {FeeReceiptReport::SummaryByDate, {}, {"30.00", "2625.00", "2655.00"}},
        {FeeReceiptReport::ByClass, {1}, {"0.00", "2625.00", "2625.00"}},
        {FeeReceiptReport::ByStudent, {5}, {"30.00", "0.00", "30.00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.report));
        const ReportList l = buildFeeReceipts(c.report, readFeeReceipts(cnn(), c.report, date(1), date(30), c.chosen), nullptr);
        QStringList grand; // the last total row: the grand total, or the one group's
        for (const output::ListRow &r : l.rows)
            if (r.role == output::ListRowRole::GrandTotal || r.role == output::ListRowRole::Total)
                grand = r.texts().mid(r.texts().size() - 5);
        EXPECT_EQ(QStringList({grand.value(1), grand.value(3), grand.value(4)}), c.grand);
    }
    const ReportList detail = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(1), date(30)));
    EXPECT_EQ(rowOf(detail, "GRAND TOTAL", 7).value(8), "2655.00");
    EXPECT_EQ(detail.rows.size(), size_t(2110 + 3)) << "a row a receipt, a blank, GRAND TOTAL, the blank last";
}

// ---- Money receipts by date and bill -------------------------------------------------

TEST_F(FeeReceiptReports, MoneyReceiptDetailListsEachItemsOwnLines)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    receipt(20, day(10), 1,
            {{1, "M", day(1), "APRIL FEE", {{101, "500"}, {102, "100"}}}, {9, "M", day(1, 5), "MAY FEE", {{101, "500"}}}});
    receipt(21, day(10), 2, {{2, "M", day(1, 3), "", {{101, "50"}, {103, "25"}}}, {3, "OM", day(1), "OPENING", {{101, "10"}}}});
    receipt(22, day(11), 3, {});
    receipt(19, day(9), 5, {{5, "A", day(2), "ADMISSION FEE", {{105, "7.50"}}}});
    receipt(18, day(12), 1, {{1, "M", day(1), "APRIL FEE", {}, "60"}}); // an item without lines
    const ReportList l = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(1), date(11)));
    EXPECT_EQ(headings(l), (QStringList{"RECEIPT NO", "RECEIPT DATE", "STUDENT NAME", "CLASS", "REGD NO", "ROLL NO",
                                        "DESCRIPTION", "ACCOUNT HEAD", "AMOUNT"}));
    EXPECT_EQ(cellsOf(l, 0), (QStringList{"19", "20", "", "[R]", "", "[R]", "21", "", "[R]", "", "22", "", "[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 6), (QStringList{"ADMISSION FEE", "APRIL FEE", "", "[R]", "MAY FEE", "BILL TOTAL[R]", "", "",
                                         "[R]", "OPENING", "", "", "[Y]", ""}))
        << "the empty description opens no group: no BILL TOTAL for receipt 21";
    EXPECT_EQ(cellsOf(l, 7), (QStringList{"ADMISSION", "BUS", "TUITION FEE", "TOTAL[R]", "TUITION FEE", "[R]",
                                         "ANNUAL CHARGES", "TUITION FEE", "TOTAL[R]", "TUITION FEE", "", "",
                                         "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 8), (QStringList{"7.50", "100.00", "500.00", "600.00[R]", "500.00", "1100.00[R]", "25.00",
                                         "50.00", "75.00[R]", "10.00", "", "", "1192.50[Y]", ""}));
    EXPECT_EQ(l.rows[1].texts().mid(0, 6), (QStringList{"20", "10/04/2024", "ASHA  1", "V A", "R-1", "1"}));
    EXPECT_EQ(l.fixedCols, 0);
    // An item without fee-head lines: its row, no amount.
    const ReportList late = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(12), date(12)));
    EXPECT_EQ(late.rows[0].texts().mid(6), (QStringList{"APRIL FEE", "", ""}));
    EXPECT_EQ(cellsOf(late), (QStringList{"18", ""}));
}

TEST_F(FeeReceiptReports, MoneyReceiptDetailOfManyReceiptsShowsWhatAFewShow)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // A period of over two thousand receipts is read whole (every item and line of the
    // data file, each student once): its receipts show as those of a short period do.
    manyReceipts(1000, 2100, day(5), 1, 101, "1.25");
    receipt(20, day(10), 1,
            {{1, "M", day(1), "APRIL FEE", {{101, "500"}, {102, "100"}}}, {9, "M", day(1, 5), "MAY FEE", {{101, "500"}}}});
    receipt(21, day(10), 2, {{2, "M", day(1, 3), "", {{101, "50"}, {103, "25"}}}, {3, "OM", day(1), "OPENING", {{101, "10"}}}});
    receipt(22, day(11), 99, {{4, "A", day(2), "ADMISSION FEE", {{105, "7.50"}}}}); // a student without a record
    receipt(23, day(12), 3, {});
    receipt(24, day(12), 5, {{5, "M", day(1), "APRIL FEE", {}, "60"}}); // an item without lines
    std::vector<MoneyReceipt> many = readMoneyReceiptDetail(cnn(), date(1), date(30));
    ASSERT_EQ(many.size(), size_t(2105));
    many.erase(many.begin(), many.begin() + 2100); // the receipts of the 5th come first
    const ReportList few = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(10), date(12)));
    const ReportList fromMany = buildMoneyReceiptDetail(many);
    ASSERT_EQ(fromMany.rows.size(), few.rows.size());
    for (size_t i = 0; i < few.rows.size(); ++i)
        EXPECT_EQ(fromMany.rows[i].texts(), few.rows[i].texts()) << "row " << i;
    EXPECT_EQ(rowOf(fromMany, "20").mid(0, 6), (QStringList{"20", "10/04/2024", "ASHA  1", "V A", "R-1", "1"}));
    EXPECT_EQ(rowOf(fromMany, "22").mid(2, 7), (QStringList{"", " ", "", "", "ADMISSION FEE", "ADMISSION", "7.50"}));
    EXPECT_EQ(rowOf(fromMany, "24").mid(6), (QStringList{"APRIL FEE", "", ""}));
}

TEST_F(FeeReceiptReports, MoneyReceiptDetailOfManyReceiptsTakesEveryLineWhereverItStands)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The lines of a long period are read in parts of the table's own order (rowid
    // ranges): wherever the lines stand in that order, each comes once and every receipt
    // shows as it did.
    if (cnn().backend() != db::Backend::SQLite)
        GTEST_SKIP() << "the table's order by rowid is SQLite's";
    manyReceipts(1000, 2100, day(5), 1, 101, "1.25");
    receipt(20, day(10), 1,
            {{1, "M", day(1), "APRIL FEE", {{101, "500"}, {102, "100"}}}, {9, "M", day(1, 5), "MAY FEE", {{101, "500"}}}});
    receipt(21, day(10), 2, {{2, "M", day(1, 3), "", {{101, "50"}, {103, "25"}}}, {3, "OM", day(1), "OPENING", {{101, "10"}}}});
    auto shown = [this] {
        std::vector<QStringList> rows;
        for (const output::ListRow &r : buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(1), date(30))).rows)
            rows.push_back(r.texts() << QString::number(int(r.role)) << QString::number(int(r.colour)));
        return rows;
    };
    const std::vector<QStringList> before = shown();
    ASSERT_EQ(before.size(), size_t(2100 + 9 + 3));
    auto ends = [this] {
        auto rs = cnn().query(QStringLiteral("SELECT MIN(rowid), MAX(rowid) FROM Moneydetail1"));
        rs.next();
        return std::pair(rs.integer(0), rs.integer(1));
    };
    auto move = [this](qint64 from, qint64 to) {
        cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET rowid = ? WHERE rowid = ?"), {to, from});
    };
    const struct {
        const char *what;
        std::function<void()> moveLines;
    } cases[] = {
        {"a receipt's lines at both ends of the table, its last first",
         [&] {
             auto rs = cnn().query(QStringLiteral("SELECT rowid FROM Moneydetail1 WHERE Sno = 21 ORDER BY rowid"));
             std::vector<qint64> own;
             while (rs.next())
                 own.push_back(rs.integer(0));
             ASSERT_EQ(own.size(), size_t(3));
             const auto [low, high] = ends();
             move(own[2], low - 1);
             move(own[0], high + 1);
         }},
        {"far apart", [&] { cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET rowid = rowid * 1000000007")); }},
        {"below zero", [&] { cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET rowid = rowid - 1000000000000000")); }},
        {"the whole range of rowids",
         [&] {
             const auto [low, high] = ends();
             move(low, std::numeric_limits<qint64>::min());
             move(high, std::numeric_limits<qint64>::max());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.moveLines();
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(FeeReceiptReports, MoneyReceiptDetailRowsThatShowAlikeKeepTheirOwnTexts)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Rows below a receipt's first one that differ in one text only: a head's line of
    // 0.00 and one without an amount, one amount under three heads, a description of
    // another item; totals of one sum under TOTAL and BILL TOTAL. And the receipts of two
    // reads laid out together show what one read of both days shows.
    receipt(30, day(10), 1,
            {{1, "M", day(1), "APRIL FEE", {{101, "500"}, {102, "500"}}},
             {2, "M", day(1, 5), "MAY FEE", {{103, "0"}, {102, "500"}, {101, "500"}}}});
    receipt(31, day(10), 2, {{3, "M", day(1), "APRIL FEE", {{101, "500"}}}, {4, "M", day(1, 5), "MAY FEE", {{102, "500"}, {101, "500"}}}});
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (31, 4, 'M', 103, NULL)"));
    receipt(32, day(11), 3, {{5, "M", day(1, 5), "MAY FEE", {{101, "1000"}}}, {6, "M", day(1, 6), "JUNE FEE", {{103, "0"}}}});
    const ReportList l = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), date(10), date(11)));
    EXPECT_EQ(cellsOf(l, 0), (QStringList{"30", "", "[R]", "", "", "", "[R]", "[R]", "31", "", "", "", "[R]", "[R]", "32",
                                         "", "[R]", "", "[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 6), (QStringList{"APRIL FEE", "", "[R]", "MAY FEE", "", "", "[R]", "BILL TOTAL[R]", "APRIL FEE",
                                         "MAY FEE", "", "", "[R]", "BILL TOTAL[R]", "MAY FEE", "JUNE FEE", "BILL TOTAL[R]",
                                         "", "[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 7), (QStringList{"BUS", "TUITION FEE", "TOTAL[R]", "ANNUAL CHARGES", "BUS", "TUITION FEE",
                                         "TOTAL[R]", "[R]", "TUITION FEE", "ANNUAL CHARGES", "BUS", "TUITION FEE",
                                         "TOTAL[R]", "[R]", "TUITION FEE", "ANNUAL CHARGES", "[R]", "", "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 8), (QStringList{"500.00", "500.00", "1000.00[R]", "0.00", "500.00", "500.00", "1000.00[R]",
                                         "2000.00[R]", "500.00", "", "500.00", "500.00", "1000.00[R]", "1500.00[R]",
                                         "1000.00", "0.00", "1000.00[R]", "", "4500.00[Y]", ""}));
    std::vector<MoneyReceipt> two = readMoneyReceiptDetail(cnn(), date(10), date(10));
    const std::vector<MoneyReceipt> next = readMoneyReceiptDetail(cnn(), date(11), date(11));
    two.insert(two.end(), next.begin(), next.end());
    const ReportList joined = buildMoneyReceiptDetail(two);
    ASSERT_EQ(joined.rows.size(), l.rows.size());
    for (size_t i = 0; i < l.rows.size(); ++i)
        EXPECT_EQ(joined.rows[i].texts(), l.rows[i].texts()) << "row " << i;
}

TEST_F(FeeReceiptReports, MoneyReceiptSummarySplitsDuesFromTheMonthsMoney)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // One-line receipts of ASHA (V A): the receipt's date, the item's date, and where it goes.
    const struct {
        int sno;
        QDate paid, item;
        bool current;
    } cases[] = {
        {41, day(31, 3, 2025), day(1, 3, 2025), true},  // paid within the bill's month
        {42, day(1, 4), day(1, 3), false},              // the next month
        {43, day(2, 1, 2025), day(15, 12), false},      // December paid in January
        {44, day(10, 1, 2025), day(10, 1), false},      // a year later, the same month
        {45, day(5, 6), day(1, 7), false},              // a later month
        {46, day(5, 6), QDate(), false},                // no item date
    };
    for (const auto &c : cases)
        receipt(c.sno, c.paid, 1, {{c.sno, "M", c.item, "CASE", {}, "100"}});
    // Two equal lines of one receipt: both counted.
    receipt(30, day(15, 5), 1, {{1, "M", day(1, 5), "MAY FEE", {}, "100"}, {2, "M", day(1, 5), "MAY FEE", {}, "100"}});
    receipt(31, day(20, 5), 5, {{3, "M", day(1, 5), "MAY FEE", {}, "70"}});
    receipt(32, day(20, 5), 2, {});  // no items: not listed

    const picklists::OptionList offered = moneyReceiptClasses(cnn());
    EXPECT_EQ(textsOf(offered), (QStringList{"O'NEIL", "V", "VI"}));
    const ReportList l =
        buildMoneyReceiptSummary(readMoneyReceiptSummary(cnn(), date(1), date(31, 3, 2025), dataOf(offered)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sno);
        const QStringList row = rowOf(l, QString::number(c.sno), 3);
        ASSERT_EQ(row.size(), 9);
        EXPECT_EQ(row.mid(6), c.current ? (QStringList{"0.00", "100.00", "100.00"}) : (QStringList{"100.00", "0.00", "100.00"}));
    }
    EXPECT_EQ(cellsOf(l, 3), (QStringList{"", "", "42", "30", "", "[R]", "45", "46", "43", "44", "41", "[Y]", "", "", "31",
                                         "", "[Y]", ""}));
    EXPECT_EQ(cellsOf(l), (QStringList{"", "V A[W]", "ASHA  1", "ASHA  1", "", "[R]", "ASHA  1", "ASHA  1", "ASHA  1",
                                      "ASHA  1", "ASHA  1", "CLASS TOTAL[Y]", "", "VI B[W]", "ODD  5", "",
                                      "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(cellsOf(l, 8).mid(2, 4), (QStringList{"100.00[r]", "", "", "200.00[R]"})) << "a one-line receipt's total, red";
    EXPECT_EQ(cellsOf(l, 5).mid(3, 3), (QStringList{"MAY FEE", "MAY FEE", "TOTAL[R]"}));
    EXPECT_EQ(l.rows[5].texts().mid(6), (QStringList{"0.00", "200.00", "200.00"}));
    EXPECT_EQ(rowOf(l, "CLASS TOTAL").mid(6), (QStringList{"500.00", "300.00", "800.00"}));
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(6), (QStringList{"500.00", "370.00", "870.00"}));
    EXPECT_EQ(l.rows[2].texts().mid(0, 6), (QStringList{"ASHA  1", "R-1", "1", "42", "01/04/2024", "CASE"}));

    // The report's last receipt of two lines: its TOTAL under the student's name.
    const ReportList may = buildMoneyReceiptSummary(readMoneyReceiptSummary(cnn(), date(1, 5), date(31, 5), {1}));
    EXPECT_EQ(cellsOf(may), (QStringList{"", "V A[W]", "ASHA  1", "", "TOTAL[R]", ""}));
    EXPECT_EQ(cellsOf(may, 5), (QStringList{"", "", "MAY FEE", "MAY FEE", "[R]", ""}));
    EXPECT_EQ(cellsOf(buildMoneyReceiptSummary(readMoneyReceiptSummary(cnn(), date(1), date(30), {2}))), (QStringList{""}));
}

// ---- Ledger reports --------------------------------------------------------------------

class LedgerReports : public test::ReceiptsTest {
protected:
    void accounts()
    {
        account(401, "BANK OF X", 11); // the cash group (11 in the starter settings)
        account(402, "RENT", 8);
        account(403, "RENT", 8);
        account(404, "ADVANCE A/C", 8);
        account(301, "TEACHER", 3);
        account(501, "STUDENT A", 2);
        account(701, "PURCHASE", 7);
    }
};

TEST_F(LedgerReports, InflowOutflowByAccountAndDay)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    accounts();
    ledger(1, day(5), "1000", "0");
    ledger(401, day(5), "500", "200");
    ledger(401, day(7), "100", "0");
    ledger(402, day(5), "250", "100");
    ledger(402, day(6), "0", "0");
    ledger(402, day(8), "10", "10");
    ledger(403, day(6), "40", "0");
    ledger(301, day(5), "70", "500");
    ledger(301, day(6), "0", "30");
    ledger(501, day(5), "0", "900");
    ledger(701, day(5), "60", "0");
    ledger(402, day(1, 5), "999", "0"); // after the period
    auto flow = [this] {
        return buildInflowOutflow(readInflowOutflow(cnn(), readFlowSettings(cnn()), date(1), date(30)));
    };
    const ReportList l = flow();
    EXPECT_EQ(headings(l), (QStringList{"DATE / ACCOUNT NAME", "INFLOW", "OUTFLOW", "BALANCE"}));
    EXPECT_EQ(cellsOf(l), (QStringList{"", "BANK OF X[W]", "05 APRIL 2024", "07 APRIL 2024", "ACCOUNT TOTAL[Y]", "",
                                      "TEACHER[W]", "05 APRIL 2024", "", "RENT[W]", "05 APRIL 2024", "08 APRIL 2024",
                                      "ACCOUNT TOTAL[Y]", "", "RENT[W]", "06 APRIL 2024", "", "GRAND TOTAL[K]", ""}))
        << "the cash account, students and purchases never; a day of nothing no row";
    EXPECT_EQ(l.rows[2].texts().mid(1), (QStringList{"500.00", "200.00", "300.00 Cr"})) << "the bank's deposit comes in";
    EXPECT_EQ(l.rows[4].texts().mid(1), (QStringList{"600.00", "200.00", "400.00 Cr"}));
    EXPECT_EQ(l.rows[7].texts().mid(1), (QStringList{"0.00", "70.00", "70.00 Dr"})) << "an employee's debits only";
    EXPECT_EQ(l.rows[10].texts().mid(1), (QStringList{"100.00", "250.00", "150.00 Dr"}));
    EXPECT_EQ(l.rows[11].texts().mid(1), (QStringList{"10.00", "10.00", "0.00 Cr"}));
    EXPECT_EQ(l.rows[15].texts().mid(1), (QStringList{"0.00", "40.00", "40.00 Dr"}));
    EXPECT_EQ(rowOf(l, "GRAND TOTAL").mid(1), (QStringList{"710.00", "570.00", "140.00 Cr"}));
    EXPECT_EQ(l.fixedCols, 1);
    EXPECT_EQ(l.columns[1].headingAlign, 7);

    // Every setting at 0 (boxes left empty): no group is set apart, every account counts
    // its credits in and its debits out, the cash account too.
    for (const char *f : {"CashAccno", "StudentAccno", "PurAccno", "Employeeaccno"})
        setting(f, 0);
    const ReportList none = flow();
    QStringList accountsShown;
    for (const output::ListRow &r : none.rows)
        if (r.colour == RowColour::WhiteOnBlueFirstCell)
            accountsShown << r.text(0);
    EXPECT_EQ(accountsShown, (QStringList{"BANK OF X", "CASH", "TEACHER", "RENT", "RENT", "PURCHASE", "STUDENT A"}));
    EXPECT_EQ(none.rows[2].texts().mid(1), (QStringList{"200.00", "500.00", "300.00 Dr"}));
    EXPECT_EQ(rowOf(none, "GRAND TOTAL").mid(1), (QStringList{"1740.00", "2030.00", "290.00 Dr"}));
}

TEST(VoucherRules, SideFilterAndPaymentWords)
{
    const struct {
        std::optional<qint64> entry;
        const char *side;
        bool listed;
    } sides[] = {{1, "CR", true},  {1, "cr", true},  {1, "DR", false}, {1, "", false},  {2, "dr", true},
                 {2, "CR", false}, {2, "", false},   {3, "", true},    {3, "DR", true},  {std::nullopt, "DR", true}};
    for (const auto &s : sides) {
        VoucherLine l;
        l.typeRow = s.entry.has_value();
        l.entryType = s.entry;
        l.side = QString::fromLatin1(s.side);
        EXPECT_EQ(isListedLine(l), s.listed) << s.side;
    }
    const std::pair<const char *, const char *> words[] = {{"C", "CASH"}, {"H", "CHEQUE"}, {"D", "DRAFT"}, {"O", "OTHER"},
                                                           {"E", ""},     {"c", ""},       {"", ""}};
    for (const auto &[code, word] : words)
        EXPECT_EQ(mopWord(QString::fromLatin1(code)), QString::fromLatin1(word)) << code;
}

class VoucherReports : public LedgerReports {
protected:
    void SetUp() override
    {
        LedgerReports::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        accounts();
        voucherType(7, "ADVANCE", 1);
        voucher("CRV1", day(5), 1, {{501, "CR", "100", "0"}, {1, "DR", "0", "100"}}, "C", "FEES");
        voucher("CPV1", day(5), 2, {{402, "dr", "0", "250"}, {1, "CR", "250", "0"}}, "H", "RENT PAID");
        instrument("CPV1", "123456", day(6), "SBI", day(8));
        voucher("OLD1", day(5), 99, {{402, "DR", "0", "5"}, {1, "CR", "5", "0"}}, "O"); // its type is gone
        voucher("JNL10", day(6), 5, {{402, "DR", "0", "40"}, {403, "CR", "40", "0"}, {401, nullptr, "0", "10"}}, "E");
        voucher("JNL9", day(6), 5, {{403, "DR", "0", "15"}, {402, "CR", "15", "0"}}, "D");
        voucher("ADV1", day(7), 7, {{404, "DR", "0", "20"}, {1, nullptr, "20", "0"}}); // lists nothing
        voucher("CRV2", day(8), 1, {{501, "cr", "60", "0"}, {1, "DR", "0", "60"}}, "c");
        ledger(402, day(5), "999", "0"); // a document's posting: no voucher
    }
    ReportList detail(VoucherReport r, const QList<qint64> &chosen = {})
    {
        return buildVoucherDetail(r, readVoucherLines(cnn(), r, date(1), date(30), chosen));
    }
};

TEST_F(VoucherReports, ByTypeByDateAndForThePeriod)
{
    const ReportList byType = detail(VoucherReport::ByType);
    EXPECT_EQ(headings(byType), (QStringList{"VCH TYPE / VCH NO", "VCH DATE", "ACCOUNT NAME", "CR AMOUNT", "DR AMOUNT",
                                             "MOP", "MOP NO", "MOP DATE", "MOP BANK", "CLEAR DATE", "NARRATION"}));
    EXPECT_EQ(cellsOf(byType), (QStringList{"", "TYPE 99[W]", "OLD1", "OLD1", "TOTAL[R]", "", "ADVANCE[W]",
                                           "CASH PAYMENT[W]", "CPV1", "", "CASH RECEIPT[W]", "CRV1", "CRV2", "TOTAL[R]",
                                           "", "JOURNAL[W]", "JNL10", "JNL10", "JNL10", "JNL9", "JNL9", "TOTAL[R]", "",
                                           "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(cellsOf(byType, 2).mid(16, 5), (QStringList{"BANK OF X", "RENT", "RENT", "RENT", "RENT"}));
    EXPECT_EQ(rowOf(byType, "CPV1"), (QStringList{"CPV1", "05/04/2024", "RENT", "0.00", "250.00", "CHEQUE", "123456",
                                                  "06/04/24", "SBI", "08/04/24", "RENT PAID"}));
    EXPECT_EQ(cellsOf(byType, 5), (QStringList{"", "", "OTHER", "OTHER", "[R]", "", "", "", "CHEQUE", "", "", "CASH", "",
                                              "[R]", "", "", "", "", "", "DRAFT", "DRAFT", "[R]", "", "[Y]", ""}));
    EXPECT_EQ(byType.rows[21].texts().mid(3, 2), (QStringList{"55.00", "65.00"}));
    EXPECT_EQ(rowOf(byType, "GRAND TOTAL").mid(3, 2), (QStringList{"220.00", "320.00"}));
    EXPECT_EQ(byType.fixedCols, 0);

    const ReportList byDate = detail(VoucherReport::ByDate);
    EXPECT_EQ(headings(byDate).mid(0, 3), (QStringList{"VCH NO", "VCH TYPE", "ACCOUNT NAME"}));
    EXPECT_EQ(cellsOf(byDate), (QStringList{"", "05/04/2024[W]", "OLD1", "OLD1", "CPV1", "CRV1", "TOTAL[R]", "",
                                           "06/04/2024[W]", "JNL10", "JNL10", "JNL10", "JNL9", "JNL9", "TOTAL[R]", "",
                                           "07/04/2024[W]", "08/04/2024[W]", "CRV2", "", "GRAND TOTAL[Y]", ""}))
        << "a day that lists nothing keeps its heading alone";
    EXPECT_EQ(cellsOf(byDate, 1).mid(2, 4), (QStringList{"TYPE 99", "TYPE 99", "CASH PAYMENT", "CASH RECEIPT"}));
    EXPECT_EQ(byDate.rows[6].texts().mid(3, 2), (QStringList{"105.00", "255.00"}));

    const ReportList period = detail(VoucherReport::Period);
    EXPECT_EQ(headings(period).mid(0, 4), (QStringList{"VCH NO", "VCH DATE", "VCH TYPE", "ACCOUNT NAME"}));
    EXPECT_EQ(cellsOf(period), (QStringList{"CPV1", "CRV1", "OLD1", "OLD1", "JNL10", "JNL10", "JNL10", "JNL9", "JNL9",
                                           "CRV2", "", "GRAND TOTAL[Y]", ""}));
    EXPECT_EQ(rowOf(period, "GRAND TOTAL").mid(4, 2), (QStringList{"220.00", "320.00"}));
    EXPECT_EQ(period.fixedCols, 1);
    // One listed line: no GRAND TOTAL.
    EXPECT_EQ(cellsOf(buildVoucherDetail(VoucherReport::Period,
                                         readVoucherLines(cnn(), VoucherReport::Period, date(8), date(8)))),
              (QStringList{"CRV2", ""}));
    EXPECT_EQ(cellsOf(buildVoucherDetail(VoucherReport::ByType,
                                         readVoucherLines(cnn(), VoucherReport::ByType, date(9), date(30)))),
              (QStringList{"", ""}));
}

TEST_F(VoucherReports, ChosenTypesAndChosenAccounts)
{
    const picklists::OptionList types = voucherTypesOffered(cnn(), date(1), date(30));
    EXPECT_EQ(textsOf(types), (QStringList{"99", "ADVANCE", "CASH PAYMENT", "CASH RECEIPT", "JOURNAL"}));
    EXPECT_EQ(dataOf(types), (QList<qint64>{99, 7, 2, 1, 5}));
    const ReportList all = detail(VoucherReport::ChosenTypes, dataOf(types)); // nothing ticked: every type
    EXPECT_EQ(cellsOf(all), cellsOf(detail(VoucherReport::ByType)));
    EXPECT_EQ(headings(all).mid(0, 3), (QStringList{"VCH TYPE / VCH NO", "VCH DATE", "ACCOUNT NAME"}));
    EXPECT_EQ(all.columns[1].widthTw, 1300);
    EXPECT_EQ(cellsOf(detail(VoucherReport::ChosenTypes, {5})),
              (QStringList{"", "JOURNAL[W]", "JNL10", "JNL10", "JNL10", "JNL9", "JNL9", "TOTAL[R]", ""}));

    const picklists::OptionList accounts = voucherAccountsOffered(cnn(), date(1), date(30));
    EXPECT_EQ(textsOf(accounts), (QStringList{"ADVANCE A/C", "BANK OF X", "RENT", "RENT", "STUDENT A"}))
        << "the cash account is never offered";
    EXPECT_EQ(dataOf(accounts), (QList<qint64>{404, 401, 402, 403, 501}));
    const ReportList byAccount = detail(VoucherReport::ChosenAccounts, dataOf(accounts));
    EXPECT_EQ(headings(byAccount).mid(0, 3), (QStringList{"ACCOUNT / VCH NO", "VCH DATE", "VCH TYPE"}));
    EXPECT_EQ(cellsOf(byAccount), (QStringList{"", "ADVANCE A/C[W]", "BANK OF X[W]", "JNL10", "", "RENT[W]", "CPV1", "OLD1",
                                              "JNL10", "JNL9", "TOTAL[R]", "", "RENT[W]", "JNL10", "JNL9", "TOTAL[R]", "",
                                              "STUDENT A[W]", "CRV1", "CRV2", "TOTAL[R]", "", "GRAND TOTAL[Y]", ""}))
        << "two accounts of one name are two groups; a debit on a credit-side type is no line";
    EXPECT_EQ(cellsOf(byAccount, 2).mid(6, 4), (QStringList{"CASH PAYMENT", "TYPE 99", "JOURNAL", "JOURNAL"}));
    EXPECT_EQ(byAccount.rows[10].texts().mid(3, 2), (QStringList{"15.00", "295.00"}));
    EXPECT_EQ(cellsOf(detail(VoucherReport::ChosenAccounts, {404})), (QStringList{"", "ADVANCE A/C[W]", ""}));
}

TEST_F(LedgerReports, AccountSummaryFromTheOpeningDayByDay)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    accounts();
    ledger(1, day(5), "1000", "0");
    ledger(401, day(5), "500", "200");
    ledger(402, day(5), "500", "200");
    ledger(402, day(6), "0", "50");
    ledger(403, day(31, 3), "100", "0"); // before the period: the opening
    ledger(403, day(1), "0", "30");      // on its first day: in the period
    ledger(403, day(10), "0", "0");
    const picklists::OptionList offered = accountSummaryAccounts(cnn(), date(1), date(30));
    EXPECT_EQ(textsOf(offered), (QStringList{"BANK OF X", "RENT", "RENT"})) << "the cash account is never offered";
    auto summary = [&](qint64 cashGroup) {
        return buildAccountSummary(readAccountSummary(cnn(), dataOf(offered), date(1), date(30), cashGroup));
    };
    const ReportList l = summary(11);
    EXPECT_EQ(headings(l), (QStringList{"DATE / ACCOUNT NAME", "OPENING", "CR AMOUNT", "DR AMOUNT", "CLOSING"}));
    EXPECT_EQ(cellsOf(l), (QStringList{"", "BANK OF X[W]", "05 APRIL 2024", "", "RENT[W]", "05 APRIL 2024", "06 APRIL 2024",
                                      "ACCOUNT SUMMARY[Y]", "", "RENT[W]", "01 APRIL 2024", ""}));
    EXPECT_EQ(l.rows[2].texts().mid(1), (QStringList{"0.00 Cr", "500.00", "200.00", "300.00 Cr"})) << "the cash group";
    EXPECT_EQ(l.rows[5].texts().mid(1), (QStringList{"0.00 Cr", "200.00", "500.00", "300.00 Dr"}));
    EXPECT_EQ(l.rows[6].texts().mid(1), (QStringList{"300.00 Dr", "50.00", "0.00", "250.00 Dr"}));
    EXPECT_EQ(l.rows[7].texts().mid(1), (QStringList{"0.00 Cr", "250.00", "500.00", "250.00 Dr"}));
    EXPECT_EQ(l.rows[10].texts().mid(1), (QStringList{"100.00 Dr", "30.00", "0.00", "70.00 Dr"}));
    EXPECT_EQ(l.fixedCols, 1);
    // No cash group: the bank's sides as they are.
    EXPECT_EQ(summary(0).rows[2].texts().mid(1), (QStringList{"0.00 Cr", "200.00", "500.00", "300.00 Dr"}));
}

TEST(AccountSummaryRows, EachOpeningSideCountsFromNothing)
{
    AccountSummaryData d;
    d.days = {{7, "X", Date(2024, 4, 5), Money::fromRupees(10), Money()}};
    d.openings.insert(7, {Money::fromRupees(-50), Money::fromRupees(30)});
    const ReportList l = buildAccountSummary(d);
    EXPECT_EQ(l.rows[2].texts(), (QStringList{"05 APRIL 2024", "30.00 Dr", "10.00", "0.00", "20.00 Dr"}));
}

} // namespace
