// The demand bill registers' rows, read from a small school on both backends and laid
// out without a window: bills on the first and last day of a period, a student without
// an admission record, a bill of no fee month, a bill without lines, a line whose head
// has no account, a student without section, a roll number shared by two students,
// Paid never written; and the check of the bills against their ledger lines.

#include "support/BooksCheck.h"
#include "DemandBillsFixture.h"

#include "registers/DemandBillRegisters.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <limits>

namespace raridi::test {
namespace {

using namespace registers;

class DemandBillRegisters : public DemandBillsTest {
protected:
    const Date from{2024, 4, 1}, to{2024, 4, 30};

    // The month/class choice: names as the option window gives them (none ticked: all).
    MonthClassCriteria everything(bool payments = false)
    {
        MonthClassCriteria c;
        c.months = column(QStringLiteral("SELECT FeeMonthname FROM FeeMonth ORDER BY FeeMonthno"));
        c.classes = column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode"));
        c.payments = payments;
        return c;
    }
    // The option window's answer as a month/class register's menu item gets it: the fee
    // months and classes of `months` and `classes` ticked (none: every one), the check
    // box for the payments.
    FrameChoice monthClassChoice(const QStringList &months, const QStringList &classes, bool payments)
    {
        FrameChoice c;
        c.from = from;
        c.to = to;
        c.options.accepted = true;
        for (const QString &m : column(QStringLiteral("SELECT FeeMonthname FROM FeeMonth ORDER BY FeeMonthno"))) {
            c.options.List1.items << picklists::OptionItem{m, 0};
            c.options.List1.ticked << months.contains(m);
        }
        for (const QString &cl : column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode"))) {
            c.options.List2.items << picklists::OptionItem{cl, 0};
            c.options.List2.ticked << classes.contains(cl);
        }
        c.options.checked = payments;
        return c;
    }
    // Every line written again, in the order it was, under new ids: `ids` in turn.
    void renumberLines(const std::vector<qint64> &ids)
    {
        std::vector<db::Params> lines;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid "
                                             "FROM StudentFeestructdetail ORDER BY Lineid"));
        while (rs.next()) {
            auto value = [&rs](int i) { return rs.isNull(i) ? db::Param() : db::Param(rs.money(i)); };
            lines.push_back({ids[lines.size() % ids.size()], rs.integer(0),
                             rs.isNull(1) ? db::Param() : db::Param(rs.integer(1)), value(2), value(3), value(4),
                             value(5)});
        }
        cnn().exec(QStringLiteral("DELETE FROM StudentFeestructdetail"));
        for (const db::Params &line : lines)
            cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Lineid, Sno, Feeno, FeeAmt, FeeDiscount, "
                                      "Amount, Paid) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       line);
    }
};

TEST_F(DemandBillRegisters, SummaryByDate)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    remarks(2, "PART PAID", 3);
    FrameList l = buildSummaryByDate(readBillsByDate(cnn(), from, to, false), false);
    EXPECT_EQ(headings(l), (QStringList{"BILL NO", "BILL DATE", "DUE DATE", "FEE FOR MONTH", "STUDENT NAME", "ADM NO",
                                        "REGD NO", "CLASS", "SECTION", "ROLL NO", "AMOUNT", "N.ITEMS", "REMARKS"}));
    // The first and the last day in, by date and number; no student, no fee month: empty
    // cells; a paid bill counts; no closing row.
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 1, 2, 3, 4, 7, 8, 10, 11, 12}),
              (QStringList{"1|01/04/24|10/04/24|APRIL|ASHA|V|A|500.00|0", "2|05/04/24|10/04/24|APRIL|RAVI|V|A|375.00|3|PART PAID",
                           "3|06/04/24|10/04/24|APRIL|MINA|V||1000.00|0", "5|10/04/24|10/04/24|APRIL|KIM|O'NEIL|A|0.00|0",
                           "4|30/04/24|10/04/24|||||80.00|0", "", "TOTAL|||||||1955.00[B]"}));
    // With payments: PAID after AMOUNT, totalled too.
    l = buildSummaryByDate(readBillsByDate(cnn(), from, to, false), true);
    EXPECT_EQ(l.columns.value(11).heading, "PAID");
    EXPECT_EQ(l.columns.value(11).widthTw, 1500);
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 10, 11, 12, 13}),
              (QStringList{"1|500.00|500.00|0", "2|375.00|100.00|3|PART PAID", "3|1000.00|0.00|0", "5|0.00|0.00|0",
                           "4|80.00|0.00|0", "", "TOTAL|1955.00|600.00[B]"}));
    // No bill: two empty rows and the TOTAL with empty amounts.
    l = buildSummaryByDate(readBillsByDate(cnn(), Date(2024, 6, 1), Date(2024, 6, 1), false), true);
    EXPECT_EQ(rowTexts(l.listedRows()), (QStringList{"", "", "TOTAL[B]"}));
}

TEST_F(DemandBillRegisters, DetailByDateInRows)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    paidNotRecorded(3, true);
    struct Case {
        const char *what;
        Date from, to;
        bool payments;
        QList<int> cols;
        QStringList rows;
    };
    const Case cases[] = {
        {"the period: a bill's first line carries it, a bold TOTAL after three lines, GRAND TOTAL after two bills",
         from, to, false, {0, 4, 10, 11},
         {"1|ASHA|TUITION FEE|500.00", "2|RAVI|TUITION FEE|300.00", "||BUS|50.00", "|||25.00",
          "TOTAL||TOTAL NO OF ITEMS : 3|375.00[B]", "3|MINA|TUITION FEE|1000.00", "5|KIM||0.00",
          "4||ANNUAL CHARGES|80.00", "", "GRAND TOTAL||TOTAL NO OF BILLS : 5|1955.00[B]", ""}},
        {"with payments: PAID, G.TOTAL; Paid never written shows 0.00", from, to, true, {0, 10, 11, 12},
         {"1|TUITION FEE|500.00|500.00", "2|TUITION FEE|300.00|100.00", "|BUS|50.00|0.00", "||25.00|0.00",
          "TOTAL|TOTAL NO OF ITEMS : 3|375.00|100.00[B]", "3|TUITION FEE|1000.00|0.00", "5||0.00|0.00",
          "4|ANNUAL CHARGES|80.00|0.00", "", "G.TOTAL|TOTAL NO OF BILLS : 5|1955.00|600.00[B]", ""}},
        {"one bill of three lines: its TOTAL, no grand total", Date(2024, 4, 5), Date(2024, 4, 5), false, {0, 10, 11},
         {"2|TUITION FEE|300.00", "|BUS|50.00", "||25.00", "TOTAL|TOTAL NO OF ITEMS : 3|375.00[B]", ""}},
        {"one line: no total at all", Date(2024, 5, 2), Date(2024, 5, 2), false, {0, 10, 11}, {"6|TUITION FEE|400.00", ""}},
        {"no bill: the closing row only", Date(2024, 6, 1), Date(2024, 6, 30), true, {}, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FrameList l = buildDetailByDateInRows(readBillLinesByDate(cnn(), c.from, c.to, LineFilter::All), c.payments);
        EXPECT_EQ(l.columns.size(), c.payments ? 13 : 12);
        EXPECT_EQ(rowTexts(l.listedRows(), c.cols), c.rows);
    }
}

// The year's lines are read a slice of ids after another: every line comes out once and
// in its bill's line order wherever its id falls (on a slice's first or last id, ids far
// apart or below zero, a bill's lines in three slices).
TEST_F(DemandBillRegisters, DetailByDateTakesEveryLineWhateverItsId)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    struct Case {
        const char *what;
        std::array<qint64, 7> ids; // the lines' new ids, in the order they were written
        bool sqliteOnly;           // beyond PostgreSQL's integer
        QStringList rows;
    };
    const QStringList inOrder = {"1|TUITION FEE|500.00|500.00", "2|TUITION FEE|300.00|100.00", "|BUS|50.00|0.00",
                                 "||25.00|0.00", "TOTAL|TOTAL NO OF ITEMS : 3|375.00|100.00[B]",
                                 "3|TUITION FEE|1000.00|0.00", "5||0.00|0.00", "4|ANNUAL CHARGES|80.00|0.00", "",
                                 "G.TOTAL|TOTAL NO OF BILLS : 5|1955.00|600.00[B]", ""};
    const Case cases[] = {
        {"on both sides of the slices' ends", {1, 65536, 65537, 131072, 131073, 131074, 200000}, false, inOrder},
        {"far apart and below zero", {-2147483647, -5, 0, 3, 65539, 1000000, 2147483646}, false, inOrder},
        {"the whole range of ids", {-kMax, -kMax + 1, -1, 0, kMax / 2, kMax - 1, kMax}, true, inOrder},
        {"a bill's lines in three slices, its last written first",
         {1, 300000, 150000, 2, 400000, 500000, 600000}, false,
         {"1|TUITION FEE|500.00|500.00", "2||25.00|0.00", "|BUS|50.00|0.00", "|TUITION FEE|300.00|100.00",
          "TOTAL|TOTAL NO OF ITEMS : 3|375.00|100.00[B]", "3|TUITION FEE|1000.00|0.00", "5||0.00|0.00",
          "4|ANNUAL CHARGES|80.00|0.00", "", "G.TOTAL|TOTAL NO OF BILLS : 5|1955.00|600.00[B]", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sqliteOnly && cnn().backend() != db::Backend::SQLite)
            continue;
        // The lines written again, in the order they were, under the case's ids.
        std::vector<db::Params> lines;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid "
                                             "FROM StudentFeestructdetail ORDER BY Lineid"));
        while (rs.next()) {
            auto amount = [&rs](int i) { return rs.isNull(i) ? db::Param() : db::Param(rs.money(i)); };
            lines.push_back({c.ids[lines.size() % c.ids.size()], rs.integer(0), rs.integer(1), amount(2), amount(3),
                             amount(4), amount(5)});
        }
        ASSERT_EQ(lines.size(), c.ids.size());
        cnn().exec(QStringLiteral("DELETE FROM StudentFeestructdetail"));
        for (const db::Params &line : lines)
            cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Lineid, Sno, Feeno, FeeAmt, FeeDiscount, "
                                      "Amount, Paid) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       line);
        const FrameList l = buildDetailByDateInRows(readBillLinesByDate(cnn(), from, to, LineFilter::All), true);
        EXPECT_EQ(rowTexts(l.listedRows(), {0, 10, 11, 12}), c.rows);
    }
}

TEST_F(DemandBillRegisters, DetailByDateInColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // Without payments: the unheaded column first (a line of no account, a bill without
    // lines), then the heads by full name, each headed by its short name when it has one;
    // the heads' headings to the right, TOTAL's to the left.
    FrameList l = buildDetailByDateInColumns(readBillLinesByDate(cnn(), from, to, LineFilter::All), false);
    EXPECT_EQ(headings(l).mid(10), (QStringList{"", "ANN", "BUS", "TUITION FEE", "TOTAL"}));
    EXPECT_EQ(l.columns[11].headingAlign, 7);
    EXPECT_EQ(l.columns[14].headingAlign, 1);
    EXPECT_EQ(l.columns[14].align, 7);
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 10, 11, 12, 13, 14}),
              (QStringList{"1|ASHA|0.00|0.00|0.00|500.00|500.00", "2|RAVI|25.00|0.00|50.00|300.00|375.00",
                           "3|MINA|0.00|0.00|0.00|1000.00|1000.00", "5|KIM|0.00|0.00|0.00|0.00|0.00",
                           "4||0.00|80.00|0.00|0.00|80.00", "", "TOTAL||25.00|80.00|50.00|1800.00|1955.00[B]", ""}));
    // With payments: a PAID column after each head and after TOTAL, every heading left.
    l = buildDetailByDateInColumns(readBillLinesByDate(cnn(), from, to, LineFilter::All), true);
    EXPECT_EQ(headings(l).mid(10), (QStringList{"", "PAID", "ANN", "PAID", "BUS", "PAID", "TUITION FEE", "PAID",
                                               "TOTAL", "PAID"}));
    for (int c = 10; c < l.columns.size(); ++c)
        EXPECT_EQ(l.columns[c].headingAlign, 1) << c;
    EXPECT_EQ(rowTexts(l.listedRows(), range(10, 19)).value(1), "25.00|0.00|0.00|0.00|50.00|0.00|300.00|100.00|375.00|100.00");
    EXPECT_EQ(rowTexts(l.listedRows(), range(10, 19)).value(6),
              "25.00|0.00|80.00|0.00|50.00|0.00|1800.00|600.00|1955.00|600.00[B]");
    // One bill: no TOTAL row; no unheaded column when every line has its account.
    l = buildDetailByDateInColumns(readBillLinesByDate(cnn(), Date(2024, 4, 1), Date(2024, 4, 1), LineFilter::All), false);
    EXPECT_EQ(headings(l).mid(10), (QStringList{"TUITION FEE", "TOTAL"}));
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 10, 11}), (QStringList{"1|500.00|500.00", ""}));
    // No bill: TOTAL alone after the bill columns.
    l = buildDetailByDateInColumns(readBillLinesByDate(cnn(), Date(2024, 6, 1), Date(2024, 6, 1), LineFilter::All), true);
    EXPECT_EQ(headings(l).mid(10), (QStringList{"TOTAL", "PAID"}));
    EXPECT_EQ(rowTexts(l.listedRows()), QStringList{""});
}

TEST_F(DemandBillRegisters, SummaryByMonthClass)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    struct Case {
        const char *what;
        std::function<void(MonthClassCriteria &)> choose;
        QStringList rows;
    };
    const Case cases[] = {
        {"nothing ticked: every month by name, class, section (none first), roll",
         [](MonthClassCriteria &) {},
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5|0.00|0.00", "CLASS : V [BU]", "MINA|3|1000.00|0.00",
          "CLASS : V A[BU]", "ASHA|1|500.00|500.00", "RAVI|2|375.00|100.00", "CLASS TOTAL||875.00|600.00",
          "MONTH TOTAL||1875.00|600.00", "", "MAY[Y]", "CLASS : VI B[BU]", "ODD|6|400.00|0.00", "",
          "GRAND TOTAL||2275.00|600.00", ""}},
        {"a section ticked: students without it (or without any) left out",
         [](MonthClassCriteria &c) { c.sections = QStringList{QStringLiteral("A")}; },
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5|0.00|0.00", "CLASS : V A[BU]", "ASHA|1|500.00|500.00",
          "RAVI|2|375.00|100.00", "CLASS TOTAL||875.00|600.00", "MONTH TOTAL||875.00|600.00", ""}},
        {"a class ticked, no month: that class in every month",
         [](MonthClassCriteria &c) { c.classes = {QStringLiteral("O'NEIL")}; },
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5|0.00|0.00", ""}},
        {"a month without bills: nothing but the empty rows",
         [](MonthClassCriteria &c) {
             c.months = {QStringLiteral("AUGUST")};
         },
         {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MonthClassCriteria criteria = everything();
        c.choose(criteria);
        const FrameList l = buildSummaryByMonthClass(readBillsByMonthClass(cnn(), criteria), false);
        EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 7, 8}), c.rows);
        EXPECT_EQ(l.columns.value(8).widthTw, 1) << "PAID unticked: filled and totalled, 1 twip wide";
    }
    const FrameList ticked = buildSummaryByMonthClass(readBillsByMonthClass(cnn(), everything(true)), true);
    EXPECT_EQ(ticked.columns.value(8).widthTw, 1500);
    EXPECT_EQ(headings(ticked), (QStringList{"MONTH/CLASS/STUDENT NAME", "ADM NO", "REGD NO", "ROLL NO", "BILL NO",
                                             "BILL DATE", "DUE DATE", "AMOUNT", "PAID", "N.ITEMS", "REMARKS"}));
    EXPECT_EQ(rowTexts(ticked.listedRows(), range(0, 6)).value(7), "ASHA|1|R-1|1|1|01/04/24|10/04/24");
}

TEST_F(DemandBillRegisters, DetailByMonthClassInRows)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    struct Case {
        const char *what;
        std::function<void()> data;
        QStringList rows;
    };
    const Case cases[] = {
        {"the bill level inside the class: a BILL TOTAL after two lines or more, a bill without lines is one",
         [] {},
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5", "CLASS : V [BU]", "MINA|3|TUITION FEE|1000.00|0.00",
          "CLASS : V A[BU]", "ASHA|1|TUITION FEE|500.00|500.00", "RAVI|2|TUITION FEE|300.00|100.00",
          "||BUS|50.00|0.00", "|||25.00|0.00", "BILL TOTAL|||375.00|100.00", "CLASS TOTAL|||875.00|600.00",
          "MONTH TOTAL|||1875.00|600.00", "", "MAY[Y]", "CLASS : VI B[BU]", "ODD|6|TUITION FEE|400.00|0.00", "",
          "GRAND TOTAL|||2275.00|600.00", ""}},
        {"a roll number shared by two students: each bill once, its lines together",
         [this] {
             cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 1 WHERE Admissionno IN (1, 2)"));
             bill({7, 7, 1, 1, {{101, "10"}, {102, "20"}}, due, QDate(2024, 4, 2)});
             cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 1 WHERE Admissionno = 7"));
         },
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5", "CLASS : V [BU]", "MINA|3|TUITION FEE|1000.00|0.00",
          "CLASS : V A[BU]", "ASHA|1|TUITION FEE|500.00|500.00", "RAVI|2|TUITION FEE|300.00|100.00",
          "||BUS|50.00|0.00", "|||25.00|0.00", "BILL TOTAL|||375.00|100.00", "NOSEX|7|TUITION FEE|10.00|0.00",
          "||BUS|20.00|0.00", "BILL TOTAL|||30.00|0.00", "CLASS TOTAL|||905.00|600.00", "MONTH TOTAL|||1905.00|600.00",
          "", "MAY[Y]", "CLASS : VI B[BU]", "ODD|6|TUITION FEE|400.00|0.00", "", "GRAND TOTAL|||2305.00|600.00", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.data();
        const FrameList l = buildDetailByMonthClassInRows(readBillLinesByMonthClass(cnn(), everything()), false);
        EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 7, 8, 9}), c.rows);
        EXPECT_EQ(l.columns.value(9).widthTw, 1);
    }
}

TEST_F(DemandBillRegisters, DetailByMonthClassInColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // The heads of the listed bills only (ANNUAL CHARGES is on no listed bill).
    FrameList l = buildDetailByMonthClassInColumns(readBillLinesByMonthClass(cnn(), everything()), false);
    EXPECT_EQ(headings(l).mid(7), (QStringList{"", "BUS", "TUITION FEE", "TOTAL"}));
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 7, 8, 9, 10}),
              (QStringList{"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM|5|0.00|0.00|0.00|0.00", "CLASS : V [BU]",
                           "MINA|3|0.00|0.00|1000.00|1000.00", "CLASS : V A[BU]", "ASHA|1|0.00|0.00|500.00|500.00",
                           "RAVI|2|25.00|50.00|300.00|375.00", "CLASS TOTAL||25.00|50.00|800.00|875.00",
                           "MONTH TOTAL||25.00|50.00|1800.00|1875.00", "", "MAY[Y]", "CLASS : VI B[BU]",
                           "ODD|6|0.00|0.00|400.00|400.00", "", "GRAND TOTAL||25.00|50.00|2200.00|2275.00", ""}));
    // Ticked: each head with its PAID, TOTAL with its PAID.
    l = buildDetailByMonthClassInColumns(readBillLinesByMonthClass(cnn(), everything(true)), true);
    EXPECT_EQ(headings(l).mid(7), (QStringList{"", "PAID", "BUS", "PAID", "TUITION FEE", "PAID", "TOTAL", "PAID"}));
    EXPECT_EQ(rowTexts(l.listedRows(), range(7, 14)).value(8), "25.00|0.00|50.00|0.00|300.00|100.00|375.00|100.00");
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 13, 14}).value(16), "GRAND TOTAL|2275.00|600.00");
}

// The month/class cross-tab as its menu item runs it: the year's lines summed per bill and
// head as they are read, a slice of ids after another in whatever order they come (or,
// for a choice of few bills, read through the bills). Its headings, rows and progress are
// those of the cross-tab of the lines listed (above) whatever the lines' ids, the bills'
// numbers, a line without a head, a head without its account, a bill without lines or the
// choice; a step per record (a line; a bill without lines one) as ever.
TEST_F(DemandBillRegisters, TheMonthClassCrossTabSumsTheYearsLinesAsRead)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    struct Case {
        const char *what;
        std::function<void()> data; // added to what the cases before added
        QStringList months, classes; // ticked; none: every one
        bool payments;
    };
    const Case cases[] = {
        {"every month and class, with payments", [] {}, {}, {}, true},
        {"without payments", [] {}, {}, {}, false},
        {"the lines in slices far apart, a bill's lines in three of them, ids below zero",
         [this] { renumberLines({-2147483647, 300000, -5, 65539, 150000, 1000000, 2147483646}); }, {}, {}, true},
        {"a bill numbered far from the others, a line without a head",
         [this] {
             bill({5000000, 9, 2, 1, {{101, "70", "20"}, {102, "30"}}, due, QDate(2024, 4, 20)});
             cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (6, NULL, ?, ?)"),
                        {rs("15"), rs("5")});
         },
         {}, {}, true},
        {"one class", [] {}, {}, {"V"}, true},
        {"a class whose bill has a line without a head", [] {}, {}, {"VI"}, true},
        {"a class whose one bill has no lines", [] {}, {}, {"O'NEIL"}, false},
        {"a month of few bills", [] {}, {"MAY"}, {}, true},
        {"a month of few bills, without payments", [] {}, {"MAY"}, {}, false},
    };
    const RegisterDescription &d = demandBillDescription(DemandBillRegister::DetailMonthClassColumn);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.data();
        const FrameChoice choice = monthClassChoice(c.months, c.classes, c.payments);
        const BillLines lines = readBillLinesByMonthClass(cnn(), monthClassCriteria(choice));
        const FrameList listed = buildDetailByMonthClassInColumns(lines, c.payments);
        QList<double> steps;
        FrameProgress p;
        p.setObserver([&steps](double v) { steps << v; });
        const FrameList run = d.build(cnn(), choice, p);
        p.finish();
        EXPECT_EQ(headings(run), headings(listed));
        EXPECT_EQ(rowTexts(run.listedRows()), rowTexts(listed.listedRows()));
        QList<double> perRecord;
        const int total = int(lines.lines.size()) + 3;
        for (int step = 1; step <= total; ++step)
            perRecord << 100.0 * step / total;
        EXPECT_EQ(steps, perRecord);
    }
}

TEST_F(DemandBillRegisters, OutstandingsByDateAndBill)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    paidNotRecorded(3, false); // the bill's Paid never written: still unpaid
    FrameList l = buildOutstandingsByDateBill(readBillsByDate(cnn(), from, to, true));
    EXPECT_EQ(headings(l).mid(10), (QStringList{"AMOUNT", "PAID", "BALANCE", "N.ITEMS", "REMARKS"}));
    // Paid in full (1) and nothing asked (5) out; the rest with their balance.
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 10, 11, 12}),
              (QStringList{"2|RAVI|375.00|100.00|275.00", "3|MINA|1000.00||1000.00", "4||80.00|0.00|80.00", "",
                           "TOTAL||1455.00|100.00|1355.00[B]", ""}));
    l = buildOutstandingsByDateBill(readBillsByDate(cnn(), Date(2024, 6, 1), Date(2024, 6, 1), true));
    EXPECT_EQ(rowTexts(l.listedRows()), (QStringList{"", "", "TOTAL[B]", ""}));
}

TEST_F(DemandBillRegisters, OutstandingDetailByDate)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    paidNotRecorded(3, true);
    struct Case {
        const char *what;
        Date from, to;
        QStringList rows;
    };
    const Case cases[] = {
        {"unpaid lines under their bills; a bill paid in full, a bill without lines out; Paid never written unpaid",
         from, to,
         {"2|TUITION FEE|300.00|100.00|200.00", "|BUS|50.00|0.00|50.00", "||25.00|0.00|25.00",
          "TOTAL|TOTAL NO OF ITEMS : 3|375.00|100.00|275.00[B]", "3|TUITION FEE|1000.00|0.00|1000.00",
          "4|ANNUAL CHARGES|80.00|0.00|80.00", "", "G.TOTAL|TOTAL NO OF BILLS : 3|1455.00|100.00|1355.00[B]", ""}},
        {"one bill of one line", Date(2024, 4, 6), Date(2024, 4, 6), {"3|TUITION FEE|1000.00|0.00|1000.00", ""}},
        {"nothing unpaid", Date(2024, 4, 1), Date(2024, 4, 1), {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FrameList l = buildOutstandingDetailByDateInRows(readBillLinesByDate(cnn(), c.from, c.to, LineFilter::Unpaid));
        EXPECT_EQ(rowTexts(l.listedRows(), {0, 10, 11, 12, 13}), c.rows);
    }
}

TEST_F(DemandBillRegisters, ABillSavedOrDeletedMidRunIsNotHalfRead)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // Between the bills and their lines another desktop saves a bill on a new head and
    // deletes bill 2: the run reads one moment, so neither shows, every line has its
    // column and the TOTALs equal the rows.
    db::Connection other = openSecond();
    setFrameReadStepHook([&other] {
        other.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (20, 104, ?, 0)"),
                   {rs("999")});
        other.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, Paid) "
                                  "VALUES (20, ?, 10, 2, 1, ?, 0)"),
                   {QDate(2024, 4, 3), rs("999")});
        other.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno = 2"));
        other.exec(QStringLiteral("DELETE FROM StudentFeestruct WHERE Sno = 2"));
    });
    const RegisterDescription &d = demandBillDescription(DemandBillRegister::DetailDateColumn);
    FrameChoice choice;
    choice.from = from;
    choice.to = to;
    const std::optional<FrameList> l = buildFrameList(d, cnn(), choice);
    setFrameReadStepHook({});
    ASSERT_TRUE(l);
    EXPECT_EQ(headings(*l).mid(10), (QStringList{"", "ANN", "BUS", "TUITION FEE", "TOTAL"}));
    EXPECT_EQ(rowTexts(l->rows, {0, 10, 11, 12, 13, 14}),
              (QStringList{"1|0.00|0.00|0.00|500.00|500.00", "2|25.00|0.00|50.00|300.00|375.00",
                           "3|0.00|0.00|0.00|1000.00|1000.00", "5|0.00|0.00|0.00|0.00|0.00",
                           "4|0.00|80.00|0.00|0.00|80.00", "", "TOTAL|25.00|80.00|50.00|1800.00|1955.00[B]", ""}));
    // The next run sees what was saved.
    const FrameList after = buildDetailByDateInColumns(readBillLinesByDate(cnn(), from, to, LineFilter::All), false);
    EXPECT_EQ(rowTexts(after.listedRows(), {0, 14}), (QStringList{"1|500.00", "20|999.00", "3|1000.00", "5|0.00", "4|80.00", "",
                                                         "TOTAL|2579.00[B]", ""}));
}

TEST_F(DemandBillRegisters, CorruptedBillsCheck)
{
    giveAccount(1, 1001);
    giveAccount(2, 1002);
    giveAccount(3, 1003);
    giveAccount(5, 1005);
    giveAccount(8, 1008);
    const QDate d1(2024, 4, 1), d10(2024, 4, 10);
    bill({1, 1, 1, 1, {{101, "500"}}, due, d1});
    posting("SMFee1", 1001, d1, "500");             // as posted: fine
    bill({2, 2, 1, 1, {{101, "300"}}, due, d1});      // never posted
    bill({3, 3, 1, 1, {{101, "200"}}, due, d1});
    posting("SMFEE3", 1003, d1, "100");             // posted in two lines, letter case aside
    posting(" smfee3 ", 1003, d1, "100");
    bill({4, 1, 1, 2, {{101, "150"}}, due, d10});
    posting("SMFee4", 1002, d10, "150");            // on another student's account
    bill({5, 77, 1, 1, {{101, "40"}}, due, d10});     // no student: no account to post to
    bill({6, 5, 2, 1, {}, due, d10});                 // nothing asked, something posted
    posting("SMFee6", 1005, d10, "10");
    bill({7, 8, 3, 1, {{104, "200"}}, due, QDate(2024, 4, 15)});
    posting("SMFee7", 1008, QDate(2024, 4, 15), "150"); // posted short
    posting("SMFee98", 5000, d1, "12.50");          // an account of no student
    posting("SMFee99", 1001, QDate(2024, 5, 2), "70"); // a deleted bill, its line twice
    posting("SMFee99", 1001, QDate(2024, 5, 2), "70");
    posting("MFee2", 1002, d1, "300");              // not a bill's posting key

    const FrameList l = buildCorruptedBills(readCorruptedBills(cnn()));
    EXPECT_EQ(headings(l), (QStringList{"BILL NO", "BILL DATE", "BILL AMT", "A/C AMT", "STUDENT NAME", "ADM NO", "REGD NO",
                                        "CLASS", "SECTION", "ROLL NO", "FEE FOR MONTH", "DUE DATE"}));
    // By date (15/04 before 02/05), bills before postings, then number; every line a row.
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 1, 2, 3, 4, 5, 10, 11}),
              (QStringList{"DBILL-2|01/04/24|300.00||RAVI|2|APRIL|10/04/24", "VCH-SMFee98|01/04/24|0.00|12.5",
                           "DBILL-4|10/04/24|150.00||ASHA|1|MAY|10/04/24", "DBILL-5|10/04/24|40.00||||APRIL|10/04/24",
                           "DBILL-6|10/04/24|0.00|10|ODD|5|APRIL|10/04/24", "VCH-SMFee4|10/04/24|0.00|150|RAVI|2",
                           "VCH-SMFee6|10/04/24|0.00|10|ODD|5", "DBILL-7|15/04/24|200.00|150|KIM|8|APRIL|10/04/24",
                           "VCH-SMFee99|02/05/24|0.00|70|ASHA|1", "VCH-SMFee99|02/05/24|0.00|70|ASHA|1"}));
    // Nothing listed: one empty row.
    clearBills();
    EXPECT_EQ(rowTexts(buildCorruptedBills(readCorruptedBills(cnn())).listedRows()), QStringList{""});
}

TEST_F(DemandBillRegisters, TheLinesReadAsideAreOfTheRunsMoment)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // The details with a row per line, and the month/class detail with the heads in
    // columns, read the year's lines aside, on sibling connections, after the bills:
    // another desktop saving a bill on a new head and changing bill 2's lines between the
    // two changes nothing the run shows; the next run has both.
    db::Connection other = openSecond();
    const FrameChoice choice = monthClassChoice({}, {}, true); // the period; every month and class
    for (DemandBillRegister r : {DemandBillRegister::DetailDateRow, DemandBillRegister::DetailDateRowPayments,
                                 DemandBillRegister::DetailMonthClassColumn}) {
        SCOPED_TRACE(demandBillMenuIndex(r));
        const RegisterDescription &d = demandBillDescription(r);
        auto run = [&] {
            const std::optional<FrameList> l = buildFrameList(d, cnn(), choice);
            return l ? rowTexts(l->listedRows()) : QStringList{QStringLiteral("not built")};
        };
        const QStringList before = run();
        bool saved = false;
        setFrameReadStepHook([&] {
            if (std::exchange(saved, true))
                return;
            other.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (20, 104, ?, 0)"),
                       {rs("999")});
            other.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, "
                                      "Paid) VALUES (20, ?, 10, 2, 1, ?, 0)"),
                       {QDate(2024, 4, 3), rs("999")});
            // (an amount of its own for each register: the lines change in every run)
            other.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Amount = ? WHERE Sno = 2"),
                       {Money::parse(QString::number(demandBillMenuIndex(r)))});
        });
        EXPECT_EQ(run(), before);
        setFrameReadStepHook({});
        ASSERT_TRUE(saved);
        EXPECT_NE(run(), before);
        other.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno = 20"));
        other.exec(QStringLiteral("DELETE FROM StudentFeestruct WHERE Sno = 20"));
    }
}

// With 7 records (April: five bills, one of three lines, one without lines) every date
// register of lines moves its bar record by record: 10 before the first, 20 after it,
// 80 after the seventh, 90 after the rows and 100 at the end, never from 10 to 90 at once.
TEST_F(DemandBillRegisters, DetailByDateStepsItsProgressPerRecord)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    FrameChoice choice;
    choice.from = Date(2024, 4, 1);
    choice.to = Date(2024, 4, 30);
    for (DemandBillRegister r : {DemandBillRegister::DetailDateRow, DemandBillRegister::DetailDateRowPayments,
                                 DemandBillRegister::DetailDateColumn, DemandBillRegister::DetailDateColumnPayments}) {
        QList<double> values;
        FrameProgress p;
        p.setObserver([&values](double v) { values << v; });
        demandBillDescription(r).build(cnn(), choice, p);
        p.finish();
        EXPECT_EQ(values, (QList<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100})) << demandBillMenuIndex(r);
    }
}

} // namespace
} // namespace raridi::test
