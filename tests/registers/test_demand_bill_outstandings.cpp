// The demand bill outstanding registers' rows, read from a small school on both
// backends and laid out without a window: a paid bill left out, a paid line on an
// unpaid bill, a fee head only on paid bills, Paid never written, two lines of one head,
// a line of no account, a bill without lines, a student without section, a roll number
// shared by two students; and the progress steps of the fee-head columns by month.

#include "support/BooksCheck.h"
#include "DemandBillsFixture.h"

#include "registers/DemandBillOutstandings.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

// Checks four outstanding registers against one small set of hand-written bills: their rows as
// text, their headings and some column settings, and for one of them the progress values. Each
// test calls bills() first, then chooses bills by a date range or by month and class names, and
// hands what a read function returns to the matching build function; the progress test goes
// through the register's description instead. Because the tests share the bills, a changed amount
// there moves the expected sums in several of them. The registers count differently: by date only
// unpaid lines, by month and class every line of an unpaid bill.
class Outstandings : public DemandBillsTest {
protected:
    // One due date serves every bill, even the May bills dated after it; no listed row compared
    // here includes the DUE DATE cell.
    const QDate due{2024, 4, 10};
    // The bills of the tests (TWIN shares RAVI's roll number 2 in V A):
    //   1 ASHA  V/A  APRIL 01/04/24  TUITION 500 paid 500                 (paid)
    //   2 RAVI  V/A  APRIL 05/04/24  TUITION 300 paid 100, TUITION 20, BUS 50 paid 50
    //   3 MINA  V/-  APRIL 06/04/24  TUITION 1000, Paid never written
    //   4 TWIN  V/A  APRIL 07/04/24  TUITION 200, BUS 30
    //   5 ODD   VI/B MAY   02/05/24  TUITION 400 paid 100, a head of no account 25
    //   6 KIM   O'NEIL/A APRIL 08/04/24  ANNUAL CHARGES 80 paid 80         (paid)
    //   7 NOSEX V/A  MAY   03/05/24  no line, 100 asked
    void bills()
    {
        // TWIN has RAVI's class, section and roll number but an admission number of its own, so
        // rows grouped by roll number alone would merge the two students.
        admit({20, "TWIN", 1, 1, "M", 2});
        bill({1, 1, 1, 1, {{101, "500", "500"}}, due, QDate(2024, 4, 1)});
        // Three kinds of line in one bill: part paid, unpaid and fully paid. By date the paid BUS
        // line drops out, leaving 320 less 100 = 220; by month and class it stays, giving 370 less
        // 150, again 220.
        bill({2, 2, 1, 1, {{101, "300", "100"}, {101, "20"}, {102, "50", "50"}}, due, QDate(2024, 4, 5)});
        bill({3, 3, 1, 1, {{101, "1000"}}, due, QDate(2024, 4, 6)});
        // Both calls are for MINA's bill. The summary then shows an empty PAID cell for her, the
        // detail registers 0.00, and each still gives a balance of 1000.00.
        paidNotRecorded(3, false);
        paidNotRecorded(3, true);
        bill({4, 20, 1, 1, {{101, "200"}, {102, "30"}}, due, QDate(2024, 4, 7)});
        // Code 999 has no account, so its 25 falls under the columns with an empty heading, or in
        // the rows register on a line with an empty name.
        bill({5, 5, 2, 2, {{101, "400", "100"}, {999, "25"}}, due, QDate(2024, 5, 2)});
        bill({6, 8, 3, 1, {{103, "80", "80"}}, due, QDate(2024, 4, 8)});
        // With no line to add up, the 100 shows only where the bill's own amount is read. The
        // summary's grand total is therefore 2125.00 while both month and class details end at
        // 2025.00.
        bill({7, 7, 1, 2, {}, due, QDate(2024, 5, 3), false, "100"});
    }
    // Takes the names from the tables, so a month or class added to the school is chosen too.
    // Sections stay unset, which lets in a student without a section; a section list, even a full
    // one, is a different choice.
    MonthClassCriteria everything()
    {
        MonthClassCriteria c;
        c.months = column(QStringLiteral("SELECT FeeMonthname FROM FeeMonth ORDER BY FeeMonthno"));
        c.classes = column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode"));
        return c;
    }
    // Narrows only the months; the classes stay complete until a test replaces them.
    MonthClassCriteria months(const QStringList &names)
    {
        MonthClassCriteria c = everything();
        c.months = names;
        return c;
    }
};

// The register is built from lines, not bills, so NOSEX's bill without lines is missing from May.
// That leaves ODD's as the only bill of the month, which is why May has no TOTAL row.
TEST_F(Outstandings, DetailByDateInColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    struct Case {
        const char *what;
        Date from, to;
        QStringList headings; // from column 10 on
        // The columns compared, by position. They must shift with the headings: each fee head
        // takes three columns from column 10 on, and TOTAL takes the last three, so two heads put
        // TOTAL at 16 to 18.
        QList<int> cols;
        // Each text is the chosen cells joined by a bar, with empty cells at the end dropped; an
        // empty row therefore reads as an empty string however many columns are chosen.
        QStringList rows;
    };
    // April's TOTAL by hand: TUITION FEE 320 + 1000 + 200 = 1520, BUS 30 from TWIN alone, together
    // 1550; less the 100 RAVI paid leaves 1450. ASHA's and KIM's paid bills add nothing, so ANNUAL
    // CHARGES gets no columns.
    const Case cases[] = {
        {"April: only unpaid lines count, a head only on paid lines has no columns; two unpaid lines of one head "
         "add up; Paid never written is nothing paid",
         Date(2024, 4, 1), Date(2024, 4, 30),
         {"BUS", "PAID", "BALANCE", "TUITION FEE", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"},
         {0, 4, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {"2|RAVI|V|A|0.00|0.00|0.00|320.00|100.00|220.00|320.00|100.00|220.00",
          "3|MINA|V||0.00|0.00|0.00|1000.00|0.00|1000.00|1000.00|0.00|1000.00",
          "4|TWIN|V|A|30.00|0.00|30.00|200.00|0.00|200.00|230.00|0.00|230.00", "",
          "TOTAL||||30.00|0.00|30.00|1520.00|100.00|1420.00|1550.00|100.00|1450.00[B]", ""}},
        {"one bill: no empty row, no TOTAL", Date(2024, 4, 6), Date(2024, 4, 6),
         {"TUITION FEE", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}, {0, 10, 11, 12, 13, 14, 15},
         {"3|1000.00|0.00|1000.00|1000.00|0.00|1000.00", ""}},
        {"a line of no account: the unheaded columns first", Date(2024, 5, 1), Date(2024, 5, 31),
         {"", "PAID", "BALANCE", "TUITION FEE", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"},
         {0, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {"5|25.00|0.00|25.00|400.00|100.00|300.00|425.00|100.00|325.00", ""}},
        {"a paid bill only: nothing listed", Date(2024, 4, 1), Date(2024, 4, 1), {"TOTAL", "PAID", "BALANCE"}, {}, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FrameList l = buildOutstandingDetailByDateInColumns(readBillLinesByDate(cnn(), c.from, c.to, LineFilter::Unpaid));
        EXPECT_EQ(headings(l).mid(0, 10), (QStringList{"BILL NO", "BILL DATE", "DUE DATE", "FEE FOR MONTH", "STUDENT NAME",
                                                       "ADM NO", "REGD NO", "CLASS", "SECTION", "ROLL NO"}));
        EXPECT_EQ(headings(l).mid(10), c.headings);
        EXPECT_EQ(rowTexts(l.listedRows(), c.cols), c.rows);
        // The loop runs to the last column, so the three TOTAL columns must keep the same width
        // and alignment as the fee heads.
        for (int col = 10; col < l.columns.size(); ++col) {
            EXPECT_EQ(l.columns[col].widthTw, 1500);
            EXPECT_EQ(l.columns[col].align, 7);
            EXPECT_EQ(l.columns[col].headingAlign, 1);
        }
    }
    // The title comes from the description and the chosen dates alone, so it can be checked
    // without reading a bill.
    EXPECT_EQ(frameTitle(outstandingDescription(OutstandingRegister::DateColumn), FrameChoice{Date(2024, 4, 1), Date(2024, 4, 30), {}}),
              "Demand Bills Outstanding Detail From 01/04/24 To 30/04/24");
}

// A total row appears only when it adds up more than one item of the level below: bills for a
// class, classes for a month, months for the whole. May has two classes of one bill each, so it
// gets a MONTH TOTAL but no CLASS TOTAL.
TEST_F(Outstandings, SummaryByMonthClassAndBill)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    struct Case {
        const char *what;
        MonthClassCriteria criteria;
        QStringList rows;
    };
    // The totals climb level by level: V A 370 + 230 = 600, April 1000 + 600 = 1600, May 100 + 425
    // = 525, and the whole 1600 + 525 = 2125.
    const Case cases[] = {
        {"every month: paid bills out, MINA without section first, the two students of roll 2 apart",
         everything(),
         {"", "APRIL[Y]", "CLASS : V [BU]", "MINA|3|3|1000.00||1000.00", "CLASS : V A[BU]", "RAVI|2|2|370.00|150.00|220.00",
          "TWIN|2|4|230.00|0.00|230.00", "CLASS TOTAL|||600.00|150.00|450.00", "MONTH TOTAL|||1600.00|150.00|1450.00", "",
          "MAY[Y]", "CLASS : V A[BU]", "NOSEX|5|7|100.00|0.00|100.00", "CLASS : VI B[BU]", "ODD|1|5|425.00|100.00|325.00",
          "MONTH TOTAL|||525.00|100.00|425.00", "", "GRAND TOTAL|||2125.00|250.00|1875.00", ""}},
        {"one bill: no total at all", [this] {
             // May and VI leave ODD's bill alone, so no level has two items to add.
             MonthClassCriteria c = months({QStringLiteral("MAY")});
             c.classes = {QStringLiteral("VI")};
             return c;
         }(),
         {"", "MAY[Y]", "CLASS : VI B[BU]", "ODD|1|5|425.00|100.00|325.00", ""}},
        {"a section ticked: MINA left out", [this] {
             // Section A leaves RAVI and TWIN in a single class: the class total stays, but with
             // one class in one month there is neither a month nor a grand total. KIM is in a
             // section A too, but her bill is paid.
             MonthClassCriteria c = months({QStringLiteral("APRIL")});
             c.sections = QStringList{QStringLiteral("A")};
             return c;
         }(),
         {"", "APRIL[Y]", "CLASS : V A[BU]", "RAVI|2|2|370.00|150.00|220.00", "TWIN|2|4|230.00|0.00|230.00",
          "CLASS TOTAL|||600.00|150.00|450.00", ""}},
        {"no unpaid bill: the empty rows", months({QStringLiteral("AUGUST")}), {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FrameList l = buildOutstandingSummaryByMonthClass(readUnpaidBillsByMonthClass(cnn(), c.criteria));
        EXPECT_EQ(rowTexts(l.listedRows(), {0, 3, 4, 7, 8, 9}), c.rows);
    }
    const FrameList l = buildOutstandingSummaryByMonthClass(readUnpaidBillsByMonthClass(cnn(), everything()));
    EXPECT_EQ(headings(l), (QStringList{"MONTH/CLASS/STUDENT NAME", "ADM NO", "REGD NO", "ROLL NO", "BILL NO", "BILL DATE",
                                        "DUE DATE", "AMOUNT", "PAID", "BALANCE", "N.ITEMS", "REMARKS"}));
    // value() gives a default column when the list is too short, so a missing column fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(l.columns.value(10).align, 4);
    EXPECT_EQ(l.columns.value(11).widthTw, 4000);
    EXPECT_EQ(outstandingDescription(OutstandingRegister::MonthClassBill).title,
              "Demand Bills Outstanding Summary ( Month/Class Wise )");
    EXPECT_TRUE(outstandingDescription(OutstandingRegister::MonthClassBill).checkCaption.isEmpty());
}

// BILL TOTAL follows the same rule one level down, needing more than one line. MINA's single line
// has none, while RAVI's three give 300 + 20 + 50 = 370 asked and 100 + 50 = 150 paid.
TEST_F(Outstandings, DetailByMonthClassInRows)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // A bill's name and number stand on its first line only; its further lines leave those cells
    // empty, so the order of lines within a bill matters.
    const FrameList l = buildOutstandingDetailByMonthClassInRows(readUnpaidBillLinesByMonthClass(cnn(), everything()));
    EXPECT_EQ(headings(l).mid(7), (QStringList{"PARTICULARS", "AMOUNT", "PAID", "BALANCE"}));
    // Every line of an unpaid bill, the paid one too (BALANCE 0.00); the bill without
    // lines is one bill of one row; a line of no account has no name.
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 7, 8, 9, 10}),
              (QStringList{"", "APRIL[Y]", "CLASS : V [BU]", "MINA|3|TUITION FEE|1000.00|0.00|1000.00",
                           "CLASS : V A[BU]", "RAVI|2|TUITION FEE|300.00|100.00|200.00", "||TUITION FEE|20.00|0.00|20.00",
                           "||BUS|50.00|50.00|0.00", "BILL TOTAL|||370.00|150.00|220.00",
                           "TWIN|4|TUITION FEE|200.00|0.00|200.00", "||BUS|30.00|0.00|30.00",
                           "BILL TOTAL|||230.00|0.00|230.00", "CLASS TOTAL|||600.00|150.00|450.00",
                           "MONTH TOTAL|||1600.00|150.00|1450.00", "", "MAY[Y]", "CLASS : V A[BU]", "NOSEX|7",
                           "CLASS : VI B[BU]", "ODD|5|TUITION FEE|400.00|100.00|300.00", "|||25.00|0.00|25.00",
                           "BILL TOTAL|||425.00|100.00|325.00", "MONTH TOTAL|||425.00|100.00|325.00", "",
                           "GRAND TOTAL|||2025.00|250.00|1775.00", ""}));
    EXPECT_EQ(outstandingDescription(OutstandingRegister::MonthClassRow).title,
              "Demand Bills Outstanding Detail ( Month/Class Wise )");
    // One bill: its BILL TOTAL, no class, month or grand total.
    MonthClassCriteria one = months({QStringLiteral("MAY")});
    // ODD's bill has two lines, 400 + 25 = 425, so the bill level is the only one with something
    // to add.
    one.classes = {QStringLiteral("VI")};
    EXPECT_EQ(rowTexts(buildOutstandingDetailByMonthClassInRows(readUnpaidBillLinesByMonthClass(cnn(), one)).listedRows(),
                       {0, 4, 7, 8, 9, 10}),
              (QStringList{"", "MAY[Y]", "CLASS : VI B[BU]", "ODD|5|TUITION FEE|400.00|100.00|300.00", "|||25.00|0.00|25.00",
                           "BILL TOTAL|||425.00|100.00|325.00", ""}));
    // Nothing unpaid among the chosen: the empty rows.
    MonthClassCriteria c = months({QStringLiteral("APRIL")});
    c.classes = {QStringLiteral("V")};
    // V's April bills are in section A or in no section, so B matches none of them.
    c.sections = QStringList{QStringLiteral("B")};
    EXPECT_EQ(rowTexts(buildOutstandingDetailByMonthClassInRows(readUnpaidBillLinesByMonthClass(cnn(), c)).listedRows()),
              (QStringList{"", ""}));
}

// Heads and lines are read separately and must be given the same criteria: the heads fix the
// columns, the lines fill them. The heads also come from paid bills, so a column can stand there
// with 0.00 in every row.
TEST_F(Outstandings, DetailByMonthClassInColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    const MonthClassCriteria c = everything();
    // Code 103 is only on KIM's paid bill, so its ANN columns stay at zero throughout. The columns
    // without a heading hold ODD's 25.
    const output::CodePivot heads = readOutstandingHeadsByMonthClass(cnn(), c);
    const FrameList l = buildOutstandingDetailByMonthClassInColumns(heads, readUnpaidBillLinesByMonthClass(cnn(), c));
    // Every chosen bill's heads, ANNUAL CHARGES of the paid bill too; the unheaded first.
    EXPECT_EQ(headings(l).mid(7), (QStringList{"", "PAID", "BALANCE", "ANN", "PAID", "BALANCE", "BUS", "PAID", "BALANCE",
                                               "TUITION FEE", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}));
    EXPECT_EQ(rowTexts(l.listedRows(), {0, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
              (QStringList{
                  "", "APRIL[Y]", "CLASS : V [BU]",
                  "MINA|3|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1000.00|0.00|1000.00|1000.00|0.00|1000.00",
                  "CLASS : V A[BU]",
                  "RAVI|2|0.00|0.00|0.00|0.00|0.00|0.00|50.00|50.00|0.00|320.00|100.00|220.00|370.00|150.00|220.00",
                  "TWIN|4|0.00|0.00|0.00|0.00|0.00|0.00|30.00|0.00|30.00|200.00|0.00|200.00|230.00|0.00|230.00",
                  "CLASS TOTAL||0.00|0.00|0.00|0.00|0.00|0.00|80.00|50.00|30.00|520.00|100.00|420.00|600.00|150.00|450.00",
                  "MONTH TOTAL||0.00|0.00|0.00|0.00|0.00|0.00|80.00|50.00|30.00|1520.00|100.00|1420.00|1600.00|150.00|"
                  "1450.00",
                  "", "MAY[Y]", "CLASS : V A[BU]",
                  "NOSEX|7|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "CLASS : VI B[BU]",
                  "ODD|5|25.00|0.00|25.00|0.00|0.00|0.00|0.00|0.00|0.00|400.00|100.00|300.00|425.00|100.00|325.00",
                  "MONTH TOTAL||25.00|0.00|25.00|0.00|0.00|0.00|0.00|0.00|0.00|400.00|100.00|300.00|425.00|100.00|325.00",
                  "",
                  "GRAND TOTAL||25.00|0.00|25.00|0.00|0.00|0.00|80.00|50.00|30.00|1920.00|200.00|1720.00|2025.00|250.00|"
                  "1775.00",
                  ""}));
    // Columns 0 to 6 describe the bill and its student; the amounts begin at 7 here, not at 10 as
    // in the register by date.
    for (int col = 7; col < l.columns.size(); ++col) {
        EXPECT_EQ(l.columns[col].widthTw, 1500);
        EXPECT_EQ(l.columns[col].align, 7);
    }
    EXPECT_EQ(outstandingDescription(OutstandingRegister::MonthClassColumn).title,
              "Demand Bills Outstandings Detail ( Month/Class Wise )");
    // One bill: no total row at all.
    MonthClassCriteria one = months({QStringLiteral("MAY")});
    one.classes = {QStringLiteral("VI")};
    EXPECT_EQ(rowTexts(buildOutstandingDetailByMonthClassInColumns(readOutstandingHeadsByMonthClass(cnn(), one),
                                                                   readUnpaidBillLinesByMonthClass(cnn(), one))
                           .listedRows(),
                       {0, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
              (QStringList{"", "MAY[Y]", "CLASS : VI B[BU]",
                           "ODD|5|25.00|0.00|25.00|400.00|100.00|300.00|425.00|100.00|325.00", ""}));
    // A bill without lines alone: the unheaded columns only.
    MonthClassCriteria lineless = months({QStringLiteral("MAY")});
    // V in May is NOSEX's bill alone. A bill with no line still brings in the columns without a
    // heading, which then stand beside TOTAL.
    lineless.classes = {QStringLiteral("V")};
    EXPECT_EQ(headings(buildOutstandingDetailByMonthClassInColumns(readOutstandingHeadsByMonthClass(cnn(), lineless),
                                                                   readUnpaidBillLinesByMonthClass(cnn(), lineless)))
                  .mid(7),
              (QStringList{"", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}));
    // Nothing unpaid among the chosen: the heads' columns all the same, two empty rows.
    const MonthClassCriteria paid = [this] {
        MonthClassCriteria p = months({QStringLiteral("APRIL")});
        // KIM's paid bill is the only one here, so it supplies a head but no row. The apostrophe
        // in the class name must also reach the query intact.
        p.classes = {QStringLiteral("O'NEIL")};
        return p;
    }();
    const FrameList none =
        buildOutstandingDetailByMonthClassInColumns(readOutstandingHeadsByMonthClass(cnn(), paid),
                                                    readUnpaidBillLinesByMonthClass(cnn(), paid));
    EXPECT_EQ(headings(none).mid(7), (QStringList{"ANN", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}));
    EXPECT_EQ(rowTexts(none.listedRows()), (QStringList{"", ""}));
}

// A chosen bill's line that names no head at all (no code written) adds the unheaded
// columns, as a line whose head has no account does; the other heads are still read.
TEST_F(Outstandings, ALineWithoutAHeadCodeAddsTheUnheadedColumns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // This is the only line of KIM's bill and the only one with code 103, so clearing its code
    // also removes the ANN columns.
    cnn().exec(QStringLiteral("UPDATE StudentFeestructdetail SET Feeno = NULL WHERE Sno = 6"));
    MonthClassCriteria kim = months({QStringLiteral("APRIL")});
    kim.classes = {QStringLiteral("O'NEIL")};
    EXPECT_EQ(headings(buildOutstandingDetailByMonthClassInColumns(readOutstandingHeadsByMonthClass(cnn(), kim),
                                                                   readUnpaidBillLinesByMonthClass(cnn(), kim)))
                  .mid(7),
              (QStringList{"", "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}));
    // The other bills with an empty heading are in May, so in April those columns can come only
    // from the cleared line. BUS and TUITION FEE must still follow, showing that a missing code
    // does not upset the reading of the rest.
    MonthClassCriteria april = months({QStringLiteral("APRIL")});
    EXPECT_EQ(headings(buildOutstandingDetailByMonthClassInColumns(readOutstandingHeadsByMonthClass(cnn(), april),
                                                                   readUnpaidBillLinesByMonthClass(cnn(), april)))
                  .mid(7),
              (QStringList{"", "PAID", "BALANCE", "BUS", "PAID", "BALANCE", "TUITION FEE", "PAID", "BALANCE", "TOTAL",
                           "PAID", "BALANCE"}));
}

// With 7 records the bar shows 10 before the first, 20 after it, 80 after the seventh,
// 90 after the records and 100 at the end.
TEST_F(Outstandings, ProgressOfTheHeadColumnsByMonthStepsPerRecord)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    bills();
    // The seven records are RAVI's three lines, MINA's one, TWIN's two and this one; ASHA's and
    // KIM's bills are paid and give none. Seven records share the 70 between 10 and 80, so each
    // moves the bar by exactly 10.
    bill({8, 4, 1, 1, {{101, "60"}}, due, QDate(2024, 4, 9)}); // OLD: seven lines in April
    FrameChoice choice;
    for (const QString &m : column(QStringLiteral("SELECT FeeMonthname FROM FeeMonth ORDER BY FeeMonthno"))) {
        // Items and ticks are parallel lists, so each item needs its tick added in the same turn
        // or later ticks would belong to the wrong name.
        choice.options.List1.items << picklists::OptionItem{m, 0};
        choice.options.List1.ticked << (m == QLatin1String("APRIL"));
    }
    for (const QString &cl : column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode"))) {
        choice.options.List2.items << picklists::OptionItem{cl, 0};
        // No class is ticked, yet bills of V with and without a section are counted: an option
        // list left unticked does not limit the choice.
        choice.options.List2.ticked << false;
    }
    QList<double> values;
    FrameProgress p;
    // The observer is set before the build, since values reported earlier would not be in the
    // list.
    p.setObserver([&values](double v) { values << v; });
    const FrameList l = outstandingDescription(OutstandingRegister::MonthClassColumn).build(cnn(), choice, p);
    // Called before the comparison, so that anything reported on finishing is already in the list.
    p.finish();
    EXPECT_EQ(values, (QList<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // OLD's new bill must be listed once, which shows that the steps came from a build that really
    // read the added line.
    EXPECT_EQ(rowTexts(l.listedRows(), {0}).filter(QStringLiteral("OLD")).size(), 1);
}

} // namespace
} // namespace raridi::test
