// The sixteen fee receipt registers' rows on the receipts of FeeReceiptFixture.h, read
// and built without any window, on both backends: row kinds, labels, bold and yellow
// rows, totals; the empty range, one row, one group; the class and section picks.

#include "support/BooksCheck.h"
#include "FeeReceiptFixture.h"

#include "registers/RegisterFrame.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>

namespace raridi::test {
namespace {

using namespace registers::feereceipts;

// Both ends belong to the period: a run from 06/05 to 06/05 still lists receipt 7. As defaults
// these two take in the fixture's seven receipts, dated 02/05 to 06/05.
const Date may1(2024, 5, 1), may31(2024, 5, 31);

class FeeReceiptRows : public FeeReceiptTest {
protected:
    // Reads and builds one register on the fixture's own connection. An item number with no
    // register records a failure and gives an empty list, so a loop over many items goes on to the
    // next one instead of dereferencing null.
    FeeReceiptList run(int item, const Date &from = may1, const Date &to = may31, QList<qint64> classes = {},
                       QList<qint64> sections = {})
    {
        const FeeReceiptRegister *r = feeReceiptRegister(item);
        if (!r) {
            ADD_FAILURE() << "no register " << item;
            return {};
        }
        // Items 14 and 18 expect a class choice, so an empty one is filled with 1, 2 and 3 (V, VI,
        // O'NEIL). The pick goes by the student's class, not the receipt's: KIM's receipt carries
        // class 99, yet class 3 brings it in. A caller's own choice is left as it is.
        if (r->asksClasses && classes.isEmpty())
            classes = {1, 2, 3};
        // listed() gathers the rows into `rows` first, so the tests compare one sequence however
        // the register laid them out.
        return listed(buildFeeReceiptRegister(*r, readFeeReceiptData(cnn(), *r, {from, to, classes, sections})));
    }
};

TEST(FeeReceiptTable, SixteenItemsEachBoundOnce)
{
    const std::vector<FeeReceiptRegister> &t = feeReceiptRegisters();
    // An ASSERT, as the checks below take a table of sixteen entries for granted.
    ASSERT_EQ(t.size(), 16u);
    QSet<int> items;
    QSet<QString> operations;
    for (const FeeReceiptRegister &r : t) {
        items.insert(r.item);
        operations.insert(QString::fromLatin1(r.operation));
        EXPECT_EQ(r.menuKey(), QStringLiteral("mnuFreceiptRpt(%1)").arg(r.item));
        EXPECT_FALSE(r.columns.empty()) << r.item;
        EXPECT_EQ(r.asksClasses, r.item == 14 || r.item == 18) << r.item;
    }
    // The numbers have gaps, 4, 11 and 15, so an item is a menu index and not a position in the
    // table. Adding or moving a register means changing this set together with the menu.
    EXPECT_EQ(items, (QSet<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18}));
    // A set drops repeats, so sixteen distinct names prove that no two registers share an
    // operation.
    EXPECT_EQ(operations.size(), 16);
    EXPECT_EQ(feeReceiptRegister(4), nullptr) << "a separator";
    EXPECT_EQ(feeReceiptTitle(*feeReceiptRegister(0), Date(2024, 4, 1), Date(2024, 4, 30)),
              "Fee Receipt Summary From 01/04/24 To 30/04/24");
    EXPECT_EQ(feeReceiptTitle(*feeReceiptRegister(18), Date(2024, 4, 1), Date(2024, 4, 30)),
              "Fee Receipt Detail From 01/04/24 To 30/04/24");
}

// Every register over the whole month.
TEST_F(FeeReceiptRows, EveryRegisterOverTheMonth)
{
    // The registers cut the same money in different ways, so their grand totals must agree. By
    // receipt it is 1050 + 500 + 100 + 1234567.50 + 0 + 100 + 10 = 1236327.50; by fee head it is
    // 77 + 50 + 100 + 23 + 200 + 1235877.50, the same sum. When a fixture receipt changes, these
    // figures have to be worked out again in every register below.
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Rows are written as texts() gives them, with the empty cells at the end cut off.
    // "03/05/2024" alone in item 1 is therefore a full row whose name and amount are empty: it
    // comes from KIM's receipt, which has no lines.
    struct Case {
        int item;
        QStringList headings; // empty: not checked
        QStringList rows;
    };
    // A group gets a total when it holds more than one row. In item 1, 03/05 has KIM's empty row
    // and TUITION FEE, so TOTAL follows, while 06/05 has one row and no total. The summaries by
    // class use the class on the receipt, so ODD's 1234567.50 counts under V, but the details show
    // his own class, VI B. Heads are kept apart by code, not name: BUS stands twice, with 100.00
    // and 23.00. Fee months are not merged either: ASHA's April, May, April stay three blocks.
    const Case cases[] = {
        {0,
         {"RCP NO", "RCP DATE", "STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "SECTION", "ROLL NO", "AMOUNT", "M.O.P",
          "MOP NO", "MOP DATE", "MOP BANK", "REMARKS"},
         {"1|02/05/24|ASHA|1|R-1|V|A|1|1050.00|C", "2|02/05/24|RAVI|2|R-2|V|A|2|500.00|C",
          "3|02/05/24|MINA|3|R-3|V||3|100.00|C", "4|03/05/24|ODD|5|R-5|VI|B|1|1234567.50|H|004512|01/05/24|SBI|PART",
          "5|03/05/24|KIM|8|R-8|O'NEIL|A|1||C", "6|03/05/24|RAVI|2|R-2|V|A|2|100.00|C", "7|06/05/24|ASHA|1|R-1|V|A|1|10.00|C",
          "~", "B TOTAL||||||||1236327.50", "~"}},
        {1,
         {"DATE", "FEE ACCOUNT NAME", "AMOUNT"},
         {"02/05/2024||77.00", "|ANNUAL CHARGES|50.00", "|BUS|100.00", "|BUS|23.00", "|SALE|200.00",
          "|TUITION FEE|1200.00", "B TOTAL||1650.00", "03/05/2024", "|TUITION FEE|1234667.50", "B TOTAL||1234667.50",
          "06/05/2024|TUITION FEE|10.00", "B GRAND TOTAL||1236327.50", "~"}},
        {2,
         {"DATE", "CLASS NAME", "AMOUNT"},
         {"02/05/2024|V|1650.00", "03/05/2024", "|V|1234667.50", "B TOTAL||1234667.50", "06/05/2024|V|10.00",
          "B GRAND TOTAL||1236327.50", "~"}},
        {3,
         {"CLASS NAME", "FEE ACCOUNT NAME", "AMOUNT"},
         {"", "V||77.00", "|ANNUAL CHARGES|50.00", "|BUS|100.00", "|BUS|23.00", "|SALE|200.00",
          "|TUITION FEE|1235877.50", "B TOTAL||1236327.50", "B GRAND TOTAL||1236327.50", "~"}},
        {5,
         {"DATE", "", "ANNL", "BUS-A", "BUS", "SALE", "TUITION FEE", "TOTAL"},
         {"02/05/24|77.00|50.00|100.00|23.00|200.00|1200.00|1650.00",
          "03/05/24|0.00|0.00|0.00|0.00|0.00|1234667.50|1234667.50", "06/05/24|0.00|0.00|0.00|0.00|0.00|10.00|10.00", "~",
          "B TOTAL|77.00|50.00|100.00|23.00|200.00|1235877.50|1236327.50", "~"}},
        {6,
         {"FEE ACCOUNT NAME", "02/05/24", "03/05/24", "06/05/24", "TOTAL"},
         {"|77.00|0.00|0.00|77.00", "ANNUAL CHARGES|50.00|0.00|0.00|50.00", "BUS|100.00|0.00|0.00|100.00",
          "BUS|23.00|0.00|0.00|23.00", "SALE|200.00|0.00|0.00|200.00", "TUITION FEE|1200.00|1234667.50|10.00|1235877.50",
          "~", "B TOTAL|1650.00|1234667.50|10.00|1236327.50", "~"}},
        {7,
         {"DATE", "", "V", "TOTAL"},
         {"02/05/24|0.00|1650.00|1650.00", "03/05/24|0.00|1234667.50|1234667.50", "06/05/24|0.00|10.00|10.00", "~",
          "B TOTAL|0.00|1236327.50|1236327.50", "~"}},
        {8,
         {"CLASS NAME", "02/05/24", "03/05/24", "06/05/24", "TOTAL"},
         {"|0.00|0.00|0.00|0.00", "V|1650.00|1234667.50|10.00|1236327.50", "~",
          "B TOTAL|1650.00|1234667.50|10.00|1236327.50", "~"}},
        {9,
         {"CLASS NAME", "", "ANNL", "BUS-A", "BUS", "SALE", "TUITION FEE", "TOTAL"},
         {"V|77.00|50.00|100.00|23.00|200.00|1235877.50|1236327.50", "~"}},
        {10,
         {"FEE ACCOUNT NAME", "", "V", "TOTAL"},
         {"|0.00|77.00|77.00", "ANNUAL CHARGES|0.00|50.00|50.00", "BUS|0.00|100.00|100.00", "BUS|0.00|23.00|23.00",
          "SALE|0.00|200.00|200.00", "TUITION FEE|0.00|1235877.50|1235877.50", "~", "B TOTAL|0.00|1236327.50|1236327.50",
          "~"}},
        {12,
         {"STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "ROLL NO", "RCP NO", "V/S FEE MONTH", "PARTICULARS", "AMOUNT"},
         {"~",
          "Y 02/05/2024",
          "ASHA|1|R-1|V A|1|1|FEE OF APRIL|TUITION FEE|500.00",
          "||||||FEE OF MAY|BUS|100.00",
          "|||||||TUITION FEE|400.00",
          "B ||||||TOTAL||500.00",
          "||||||FEE OF APRIL|ANNUAL CHARGES|50.00",
          "B BILL TOTAL||||||||1050.00",
          "RAVI|2|R-2|V A|2|2|FEE OF APRIL|TUITION FEE|300.00",
          "||||||SALE INVOICE - 15|SALE|200.00",
          "B BILL TOTAL||||||||500.00",
          "MINA|3|R-3|V |3|3|FEE OF MAY||77.00",
          "|||||||BUS|23.00",
          "B BILL TOTAL||||||||100.00",
          "B DAY TOTAL||||||||1650.00",
          "~",
          "Y 03/05/2024",
          "ODD|5|R-5|VI B|1|4|FEE OF MAY|TUITION FEE|1234567.50",
          "KIM|8|R-8|O'NEIL A|1|5|||0.00",
          "RAVI|2|R-2|V A|2|6|FEE OF JUNE|TUITION FEE|100.00",
          "||||||FEE OF JULY||0.00",
          "B BILL TOTAL||||||||100.00",
          "B DAY TOTAL||||||||1234667.50",
          "~",
          "Y 06/05/2024",
          "ASHA|1|R-1|V A|1|7|FEE OF JUNE|TUITION FEE|10.00",
          "~",
          "B GRAND TOTAL||||||NO OF BILLS : 7||1236327.50",
          "~"}},
        {13,
         {"RCP NO", "RCP DATE", "STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "ROLL NO", "V/S FEE MONTH", "PARTICULARS",
          "AMOUNT"},
         {"1|02/05/24|ASHA|1|R-1|V A|1|FEE OF APRIL|TUITION FEE|500.00",
          "|||||||FEE OF MAY|BUS|100.00",
          "||||||||TUITION FEE|400.00",
          "B |||||||TOTAL||500.00",
          "|||||||FEE OF APRIL|ANNUAL CHARGES|50.00",
          "B TOTAL|||||||||1050.00",
          "2|02/05/24|RAVI|2|R-2|V A|2|FEE OF APRIL|TUITION FEE|300.00",
          "|||||||SALE INVOICE - 15|SALE|200.00",
          "B TOTAL|||||||||500.00",
          "3|02/05/24|MINA|3|R-3|V |3|FEE OF MAY||77.00",
          "||||||||BUS|23.00",
          "B TOTAL|||||||||100.00",
          "4|03/05/24|ODD|5|R-5|VI B|1|FEE OF MAY|TUITION FEE|1234567.50",
          "5|03/05/24|KIM|8|R-8|O'NEIL A|1|||0.00",
          "6|03/05/24|RAVI|2|R-2|V A|2|FEE OF JUNE|TUITION FEE|100.00",
          "|||||||FEE OF JULY||0.00",
          "B TOTAL|||||||||100.00",
          "7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|TUITION FEE|10.00",
          "~",
          "B GRAND TOTAL|||||||NO OF BILLS : 7||1236327.50",
          "~"}},
        {14,
         {"CLASS/STUDENT NAME", "RCP NO", "RCP DATE", "ADM NO", "REGD NO", "ROLL NO", "V/S FEE MONTH", "PARTICULARS",
          "AMOUNT"},
         {"~",
          "Y V ",
          "MINA|3|02/05/24|3|R-3|3|FEE OF MAY||77.00",
          "|||||||BUS|23.00",
          "B BILL TOTAL||||||||100.00",
          "~",
          "Y V A",
          "ASHA|1|02/05/24|1|R-1|1|FEE OF APRIL|TUITION FEE|500.00",
          "||||||FEE OF MAY|BUS|100.00",
          "|||||||TUITION FEE|400.00",
          "B ||||||TOTAL||500.00",
          "||||||FEE OF APRIL|ANNUAL CHARGES|50.00",
          "B BILL TOTAL||||||||1050.00",
          "RAVI|2|02/05/24|2|R-2|2|FEE OF APRIL|TUITION FEE|300.00",
          "||||||SALE INVOICE - 15|SALE|200.00",
          "B BILL TOTAL||||||||500.00",
          "RAVI|6|03/05/24|2|R-2|2|FEE OF JUNE|TUITION FEE|100.00",
          "||||||FEE OF JULY||0.00",
          "B BILL TOTAL||||||||100.00",
          "ASHA|7|06/05/24|1|R-1|1|FEE OF JUNE|TUITION FEE|10.00",
          "B CLASS TOTAL||||||NO OF BILLS : 4||1660.00",
          "~",
          "Y VI B",
          "ODD|4|03/05/24|5|R-5|1|FEE OF MAY|TUITION FEE|1234567.50",
          "~",
          "Y O'NEIL A",
          "KIM|5|03/05/24|8|R-8|1|||0.00",
          "~",
          "B GRAND TOTAL||||||NO OF BILLS : 7||1236327.50",
          "~"}},
        {16,
         {"STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "ROLL NO", "RCP NO", "V/S FEE MONTH", "", "ANNL", "BUS-A", "BUS",
          "SALE", "TUITION FEE", "TOTAL"},
         {"~",
          "Y 02/05/2024",
          "ASHA|1|R-1|V A|1|1|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|500.00|500.00",
          "||||||FEE OF MAY|0.00|0.00|100.00|0.00|0.00|400.00|500.00",
          "||||||FEE OF APRIL|0.00|50.00|0.00|0.00|0.00|0.00|50.00",
          "B BILL TOTAL|||||||0.00|50.00|100.00|0.00|0.00|900.00|1050.00",
          "RAVI|2|R-2|V A|2|2|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|300.00|300.00",
          "||||||SALE INVOICE - 15|0.00|0.00|0.00|0.00|200.00|0.00|200.00",
          "B BILL TOTAL|||||||0.00|0.00|0.00|0.00|200.00|300.00|500.00",
          "MINA|3|R-3|V |3|3|FEE OF MAY|77.00|0.00|0.00|23.00|0.00|0.00|100.00",
          "B DAY TOTAL|||||||77.00|50.00|100.00|23.00|200.00|1200.00|1650.00",
          "~",
          "Y 03/05/2024",
          "ODD|5|R-5|VI B|1|4|FEE OF MAY|0.00|0.00|0.00|0.00|0.00|1234567.50|1234567.50",
          "KIM|8|R-8|O'NEIL A|1|5||0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "RAVI|2|R-2|V A|2|6|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "||||||FEE OF JULY|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "B BILL TOTAL|||||||0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "B DAY TOTAL|||||||0.00|0.00|0.00|0.00|0.00|1234667.50|1234667.50",
          "~",
          "Y 06/05/2024",
          "ASHA|1|R-1|V A|1|7|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|10.00|10.00",
          "B GRAND TOTAL|||||||77.00|50.00|100.00|23.00|200.00|1235877.50|1236327.50",
          "~"}},
        {17,
         {"RCP NO", "RCP DATE", "STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "ROLL NO", "V/S FEE MONTH", "", "ANNL",
          "BUS-A", "BUS", "SALE", "TUITION FEE", "TOTAL"},
         {"1|02/05/24|ASHA|1|R-1|V A|1|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|500.00|500.00",
          "|||||||FEE OF MAY|0.00|0.00|100.00|0.00|0.00|400.00|500.00",
          "|||||||FEE OF APRIL|0.00|50.00|0.00|0.00|0.00|0.00|50.00",
          "B |||||||BILL TOTAL|0.00|50.00|100.00|0.00|0.00|900.00|1050.00",
          "2|02/05/24|RAVI|2|R-2|V A|2|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|300.00|300.00",
          "|||||||SALE INVOICE - 15|0.00|0.00|0.00|0.00|200.00|0.00|200.00",
          "B |||||||BILL TOTAL|0.00|0.00|0.00|0.00|200.00|300.00|500.00",
          "3|02/05/24|MINA|3|R-3|V |3|FEE OF MAY|77.00|0.00|0.00|23.00|0.00|0.00|100.00",
          "4|03/05/24|ODD|5|R-5|VI B|1|FEE OF MAY|0.00|0.00|0.00|0.00|0.00|1234567.50|1234567.50",
          "5|03/05/24|KIM|8|R-8|O'NEIL A|1||0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "6|03/05/24|RAVI|2|R-2|V A|2|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "|||||||FEE OF JULY|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "B |||||||BILL TOTAL|0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|10.00|10.00",
          "B |||||||GRAND TOTAL|77.00|50.00|100.00|23.00|200.00|1235877.50|1236327.50",
          "~"}},
        {18,
         {"CLASS / STUDENT NAME", "RCP NO", "RCP DATE", "ADM NO", "REGD NO", "ROLL NO", "V/S FEE MONTH", "", "ANNL",
          "BUS-A", "BUS", "SALE", "TUITION FEE", "TOTAL"},
         {"~",
          "Y V ",
          "MINA|3|02/05/24|3|R-3|3|FEE OF MAY|77.00|0.00|0.00|23.00|0.00|0.00|100.00",
          "~",
          "Y V A",
          "ASHA|1|02/05/24|1|R-1|1|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|500.00|500.00",
          "||||||FEE OF MAY|0.00|0.00|100.00|0.00|0.00|400.00|500.00",
          "||||||FEE OF APRIL|0.00|50.00|0.00|0.00|0.00|0.00|50.00",
          "B BILL TOTAL|||||||0.00|50.00|100.00|0.00|0.00|900.00|1050.00",
          "RAVI|2|02/05/24|2|R-2|2|FEE OF APRIL|0.00|0.00|0.00|0.00|0.00|300.00|300.00",
          "||||||SALE INVOICE - 15|0.00|0.00|0.00|0.00|200.00|0.00|200.00",
          "B BILL TOTAL|||||||0.00|0.00|0.00|0.00|200.00|300.00|500.00",
          "RAVI|6|03/05/24|2|R-2|2|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "||||||FEE OF JULY|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "B BILL TOTAL|||||||0.00|0.00|0.00|0.00|0.00|100.00|100.00",
          "ASHA|7|06/05/24|1|R-1|1|FEE OF JUNE|0.00|0.00|0.00|0.00|0.00|10.00|10.00",
          "B CLASS TOTAL|||||||0.00|50.00|100.00|0.00|200.00|1310.00|1660.00",
          "~",
          "Y VI B",
          "ODD|4|03/05/24|5|R-5|1|FEE OF MAY|0.00|0.00|0.00|0.00|0.00|1234567.50|1234567.50",
          "~",
          "Y O'NEIL A",
          "KIM|5|03/05/24|8|R-8|1||0.00|0.00|0.00|0.00|0.00|0.00|0.00",
          "B GRAND TOTAL|||||||77.00|50.00|100.00|23.00|200.00|1235877.50|1236327.50",
          "~"}},
    };
    // The checks are EXPECTs labelled with the item number, so one run reports every register that
    // differs, not just the first.
    for (const Case &c : cases) {
        const FeeReceiptList list = run(c.item);
        if (!c.headings.isEmpty()) {
            EXPECT_EQ(headings(list.columns), c.headings) << "item " << c.item;
        }
        EXPECT_EQ(texts(list.rows), c.rows) << "item " << c.item;
    }
}

// An empty range: each register's headings, its fixed rows and the closing row.
TEST_F(FeeReceiptRows, EmptyRange)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Inside the month but after the last receipt of 06/05, so there are rows in the tables and
    // none in the period.
    const Date day(2024, 5, 10);
    // What is left is the fixed frame. Item 0 still prints its TOTAL row, with an empty amount
    // that texts() trims away. The details grouped by day or class (12, 14, 16, 18) keep two blank
    // rows, the others one.
    const QMap<int, QStringList> expected{
        {0, {"~", "~", "B TOTAL", "~"}}, {1, {"~"}},       {2, {"~"}},       {3, {"~"}},       {5, {"~"}},
        {6, {"~"}},                       {7, {"~"}},       {8, {"~"}},       {9, {"~"}},       {10, {"~"}},
        {12, {"~", "~"}},                 {13, {"~"}},      {14, {"~", "~"}}, {16, {"~", "~"}}, {17, {"~"}},
        {18, {"~", "~"}},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const FeeReceiptList list = run(it.key(), day, day);
        EXPECT_EQ(texts(list.rows), it.value()) << "item " << it.key();
        // In these three the fee-head or date columns depend on the data, so with no data TOTAL
        // must still close the headings.
        if (it.key() == 5 || it.key() == 6 || it.key() == 17) {
            EXPECT_EQ(headings(list.columns).last(), "TOTAL") << "item " << it.key();
        }
    }
    // Eight fixed headings, RCP NO to V/S FEE MONTH, and TOTAL make nine. Over the whole month the
    // same register has fifteen, with six fee heads in between.
    EXPECT_EQ(headings(run(17, day, day).columns).size(), 9) << "no fee-head column without lines";
}

// One receipt of one line on its own day: one row, no total of any kind.
TEST_F(FeeReceiptRows, OneRowHasNoTotals)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Receipt 7 is alone on this day and has a single TUITION line of 10.
    const Date day(2024, 5, 6);
    // Item 0 is the exception: it closes with its TOTAL row even for one receipt. In the
    // cross-tabs the second 10.00 is the TOTAL column at the row's end, not a total row; with one
    // row to add up, none follows.
    const QMap<int, QStringList> expected{
        {0, {"7|06/05/24|ASHA|1|R-1|V|A|1|10.00|C", "~", "B TOTAL||||||||10.00", "~"}},
        {1, {"06/05/2024|TUITION FEE|10.00", "~"}},
        {2, {"06/05/2024|V|10.00", "~"}},
        {3, {"V|TUITION FEE|10.00", "~"}},
        {5, {"06/05/24|10.00|10.00", "~"}},
        {6, {"TUITION FEE|10.00|10.00", "~"}},
        {7, {"06/05/24|10.00|10.00", "~"}},
        {8, {"V|10.00|10.00", "~"}},
        {9, {"V|10.00|10.00", "~"}},
        {10, {"TUITION FEE|10.00|10.00", "~"}},
        {12, {"~", "Y 06/05/2024", "ASHA|1|R-1|V A|1|7|FEE OF JUNE|TUITION FEE|10.00", "~"}},
        {13, {"7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|TUITION FEE|10.00", "~"}},
        {14, {"~", "Y V A", "ASHA|7|06/05/24|1|R-1|1|FEE OF JUNE|TUITION FEE|10.00", "~"}},
        {16, {"~", "Y 06/05/2024", "ASHA|1|R-1|V A|1|7|FEE OF JUNE|10.00|10.00", "~"}},
        {17, {"7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|10.00|10.00", "~"}},
        {18, {"~", "Y V A", "ASHA|7|06/05/24|1|R-1|1|FEE OF JUNE|10.00|10.00", "~"}},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(texts(run(it.key(), day, day).rows), it.value()) << "item " << it.key();
}

// One group (one day): its total, and no grand total.
TEST_F(FeeReceiptRows, OneGroupHasNoGrandTotal)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Receipts 4, 5 and 6 fall on this day: 1234567.50, a receipt without lines, and 100, together
    // 1234667.50.
    const Date day(2024, 5, 3);
    // The row with the date alone is the receipt without lines. It makes the day a group of two
    // rows, which is why a total appears although TUITION FEE is the one head with money.
    EXPECT_EQ(texts(run(1, day, day).rows), (QStringList{"03/05/2024", "|TUITION FEE|1234667.50", "B TOTAL||1234667.50", "~"}));
    EXPECT_EQ(texts(run(2, day, day).rows),
              (QStringList{"03/05/2024", "|V|1234667.50", "B TOTAL||1234667.50", "~"}));
    // Seven rows come before the day's total: a blank, the yellow date, ODD, KIM, RAVI's two fee
    // months and his bill total. The total then shows two amounts, the TUITION FEE column and
    // TOTAL.
    EXPECT_EQ(texts(run(16, day, day).rows).mid(7),
              (QStringList{"B DAY TOTAL|||||||1234667.50|1234667.50", "~"}))
        << "a day's total, no grand total; the unheaded column only when the day has such a line";
    EXPECT_EQ(texts(run(13, day, day).rows).last(2), (QStringList{"B GRAND TOTAL|||||||NO OF BILLS : 3||1234667.50", "~"}))
        << "bill-wise: three bills make a grand total";
}

// A receipt without a date (as older data left some) is in no period, however the
// period is read: a period of every dated receipt (the table read whole) lists what
// a period of the same receipts read by their dates lists.
TEST_F(FeeReceiptRows, AReceiptWithoutADateIsInNoPeriod)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Filled while receipt 7 still has its date, 06/05. The period to 05/05 then leaves a dated
    // receipt outside, so it cannot be answered by taking the whole table.
    QMap<int, QStringList> byDates;
    for (const FeeReceiptRegister &r : feeReceiptRegisters())
        byDates.insert(r.item, texts(run(r.item, may1, Date(2024, 5, 5)).rows)); // all but receipt 7 (06/05)
    // With this date gone, the month covers the six receipts that have one, the same six as the
    // shorter period above. A register that took the whole table without checking for a null date
    // would show receipt 7 again and differ.
    cnn().exec(QStringLiteral("UPDATE [Money] SET Sdate = NULL WHERE Sno = 7"));
    for (const FeeReceiptRegister &r : feeReceiptRegisters())
        EXPECT_EQ(texts(run(r.item, may1, may31).rows), byDates.value(r.item)) << "item " << r.item;
}

// The classes and sections picked for the class-wise details: a section picked leaves
// out the students without one; no section picked sets no section condition.
TEST_F(FeeReceiptRows, ClassesAndSectionsPicked)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Section 1 is A. MINA is in class V without a section, so her block, which otherwise comes
    // first, drops out and "V A" leads.
    EXPECT_EQ(texts(run(14, may1, may31, {1}, {1}).rows).mid(0, 3), (QStringList{"~", "Y V A", "ASHA|1|02/05/24|1|R-1|1|FEE OF APRIL|TUITION FEE|500.00"}));
    const QStringList vOnly = texts(run(14, may1, may31, {1}).rows);
    EXPECT_EQ(vOnly.value(1), "Y V ") << "MINA has no section: listed when no section is picked";
    // Class 1 gives five receipts: 1050 + 500 + 100 + 100 + 10 = 1760. ODD's receipt was written
    // under V but he is now in VI, so it is not among them; a filter on the receipt's class would
    // have counted six.
    EXPECT_EQ(vOnly.last(2), (QStringList{"B GRAND TOTAL||||||NO OF BILLS : 5||1760.00", "~"}));
    // Section 2 is B, where ODD is the one student. A single bill brings no class total and no
    // grand total.
    const QStringList sectionB = texts(run(18, may1, may31, {1, 2, 3}, {2}).rows);
    EXPECT_EQ(sectionB, (QStringList{"~", "Y VI B",
                                     "ODD|4|03/05/24|5|R-5|1|FEE OF MAY|0.00|0.00|0.00|0.00|0.00|1234567.50|1234567.50", "~"}))
        << "every head of the range keeps its column";
}

// The receipt list of every receipt reads their items aside while it reads the receipts
// and students: items changed on another desktop meanwhile are not in its amounts; the
// next run has them.
TEST_F(FeeReceiptRows, TheReceiptListsItemsAreOfItsMoment)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The register reads on this second connection while the hook writes on cnn(), as two desktops
    // would. On one shared connection the reader could see its own side's changes and the test
    // would show nothing.
    db::Connection other = openSecond();
    const FeeReceiptRegister &r = *feeReceiptRegister(0);
    auto read = [&] { return texts(listed(buildFeeReceiptRegister(r, readFeeReceiptData(other, r, {may1, may31, {}, {}}))).rows); };
    const QStringList before = read();
    bool changed = false;
    // The hook is called during the read and may be called more than once. The flag is exchanged
    // before the update, so the amounts rise a single time.
    registers::setFrameReadStepHook([&] {
        if (!std::exchange(changed, true))
            cnn().exec(QStringLiteral("UPDATE Moneydetail SET Adjust = Adjust + 1000"));
    });
    // This read has the hook in place, so the update lands in the middle of it; the amounts must
    // still be the earlier ones.
    EXPECT_EQ(read(), before);
    registers::setFrameReadStepHook({});
    // Without this, a hook that was never called would leave the line above true for the wrong
    // reason.
    ASSERT_TRUE(changed);
    EXPECT_NE(read(), before);
}

// A receipt saved on another desktop while a register reads: the register is of one
// moment, before it (no column of the new head without its line, no line without its
// column); the next run has it whole.
TEST_F(FeeReceiptRows, AReceiptSavedMeanwhileIsWhollyInTheNextRun)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    db::Connection other = openSecond();
    // The fee head exists before the reads start, so what arrives in the middle is the receipt
    // alone, and a LAB FEE column can come from nothing but its line.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (105, 'LAB FEE')"));
    const Date day(2024, 5, 6);
    // Joins headings and rows into one text, so a column without its line, or a line without its
    // column, breaks the comparison. Item 7 and item 17 need no class choice, so the lists stay
    // empty.
    auto read = [&](int item) {
        const FeeReceiptRegister &r = *feeReceiptRegister(item);
        const FeeReceiptList l = listed(buildFeeReceiptRegister(r, readFeeReceiptData(other, r, {day, day, {}, {}})));
        return headings(l.columns).join(QLatin1Char(',')) + QLatin1Char('/') + texts(l.rows).join(QLatin1Char('/'));
    };
    // Another desktop saves its receipt once, between two statements of the run.
    std::function<void()> meanwhile;
    // The save is taken out of `meanwhile` before it runs, so it happens once however often the
    // hook is called. The variable is captured by reference, and assigning it again arms the hook
    // for the next read.
    registers::setFrameReadStepHook([&meanwhile] {
        if (auto save = std::exchange(meanwhile, {}))
            save();
    });
    // Saved while the lines are read: neither its line nor its head's column.
    meanwhile = [this] { receipt({8, QDate(2024, 5, 6), 1, 2, {{"M", 81, "FEE OF JULY", QDate(2024, 7, 1), {{105, "40"}}}}}); };
    // Receipt 8 is stored during this read, yet neither its row nor a LAB FEE column shows. One
    // row is left, so there is no grand total either.
    EXPECT_EQ(read(17), "RCP NO,RCP DATE,STUDENT NAME,ADM NO,REGD NO,CLASS,ROLL NO,V/S FEE MONTH,TUITION FEE,TOTAL/"
                        "7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|10.00|10.00/~");
    // Saved while a cross-tab reads: no cell of a class without its column.
    meanwhile = [this] { receipt({9, QDate(2024, 5, 6), 8, 3, {{"M", 91, "FEE OF MAY", QDate(2024, 5, 1), {{101, "20"}}}}}); };
    // Receipt 8 is now in, under VI because that is the class it was written for: 10 + 40 = 50.
    // Receipt 9, saved during this read, must leave no trace, neither an O'NEIL column nor 20 more
    // in the total.
    EXPECT_EQ(read(7), "DATE,V,VI,TOTAL/06/05/24|10.00|40.00|50.00/~");
    registers::setFrameReadStepHook({});
    // The next runs have both.
    EXPECT_EQ(read(7), "DATE,V,VI,O'NEIL,TOTAL/06/05/24|10.00|40.00|20.00|70.00/~");
    // Item 17 shows the student's class, so receipt 8 reads "V A" here although item 7 counts it
    // under VI. The totals are LAB FEE 40, TUITION FEE 10 + 20 = 30, together 70.
    EXPECT_EQ(read(17), "RCP NO,RCP DATE,STUDENT NAME,ADM NO,REGD NO,CLASS,ROLL NO,V/S FEE MONTH,LAB FEE,TUITION FEE,TOTAL/"
                        "7|06/05/24|ASHA|1|R-1|V A|1|FEE OF JUNE|0.00|10.00|10.00/"
                        "8|06/05/24|ASHA|1|R-1|V A|1|FEE OF JULY|40.00|0.00|40.00/"
                        "9|06/05/24|KIM|8|R-8|O'NEIL A|1|FEE OF MAY|0.00|20.00|20.00/"
                        "B |||||||GRAND TOTAL|40.00|30.00|70.00/~");
}

// The registers that read a period of every receipt aside in spans of receipt numbers
// (the receipt list: the receipts; the details: their lines), and the register read
// whole on the desktop's own connection, where the spans are not used (inside a
// transaction no register reads aside).
class FeeReceiptSpans : public FeeReceiptRows {
public:
    // Public because the suite at the end of the file takes its parameters from it outside the
    // class. A register that starts or stops reading in spans has to be added or removed here.
    static constexpr int kSpanned[] = {0, 12, 13, 14, 16, 17, 18};

protected:
    // The month's register on the connection given, as one text, so that two ways of reading can
    // be compared in a single check. Items 14 and 18 get their three classes here, since this does
    // not go through run().
    QString shown(db::Connection &on, int item)
    {
        const FeeReceiptRegister &r = *feeReceiptRegister(item);
        QList<qint64> classes;
        if (r.asksClasses)
            classes = {1, 2, 3};
        return texts(listed(buildFeeReceiptRegister(r, readFeeReceiptData(on, r, {may1, may31, classes, {}}))).rows).join(QLatin1Char('/'));
    }
    QString shownWhole(db::Connection &on, int item)
    {
        // Holding a snapshot on this connection keeps the register from reading aside, so it is
        // read whole. It must live until shown() has returned, which the scope ensures. The result
        // is the yardstick for the reading in spans.
        db::ReadSnapshot here(on);
        return shown(on, item);
    }
    // The receipt numbers of the receipt list, as it lists them.
    QList<qint64> listedNumbers(db::Connection &on)
    {
        const FeeReceiptRegister &r = *feeReceiptRegister(0);
        const FeeReceiptList l = listed(buildFeeReceiptRegister(r, readFeeReceiptData(on, r, {may1, may31, {}, {}})));
        QList<qint64> out;
        // Record rows are the receipts; skipping the rest keeps the blank and total rows from
        // being read as number 0.
        for (const output::ListRow &row : l.rows)
            if (row.role == output::ListRowRole::Record)
                out << cellTexts(row).value(0).toLongLong();
        return out;
    }
    // Gives the receipts now numbered `from` the numbers `to` (by way of numbers no case
    // uses, so that no two ever meet), with their items and lines.
    void renumber(const QList<qint64> &from, const QList<qint64> &to)
    {
        // Two passes: the old numbers to temporary ones, then the temporary ones to the new. Done
        // directly, moving 1 to 2 while receipt 2 is still there would mix up two receipts.
        // Entries are matched by position, so `to` needs at least as many as `from`.
        for (const bool toTemporary : {true, false})
            for (qsizetype i = 0; i < from.size(); ++i) {
                const qint64 temporary = 1'500'000'000 + i;
                const qint64 was = toTemporary ? from[i] : temporary, now = toTemporary ? temporary : to[i];
                // Items and lines belong to their receipt by Sno, so the three tables change
                // together; otherwise a receipt would lose its amounts.
                for (const char *table : {"[Money]", "Moneydetail", "Moneydetail1"})
                    cnn().exec(QStringLiteral("UPDATE %1 SET Sno = ? WHERE Sno = ?").arg(QLatin1String(table)), {now, was});
            }
    }
    void removeReceipt(qint64 sno)
    {
        for (const char *table : {"[Money]", "Moneydetail", "Moneydetail1"})
            cnn().exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(QLatin1String(table)), {sno});
    }
};

// A register read in spans lists every receipt once, in order (by date, then number),
// and shows what the register read whole shows, wherever the receipts' numbers stand:
// at a span's first or last number, far apart, below zero, out of their dates' order,
// a single receipt, none; on SQLite also wherever the lines stand in their table.
TEST_F(FeeReceiptSpans, EveryReceiptOnceAndInOrderWhereverItsNumberStands)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    db::Connection other = openSecond();
    {
        // Checks that the second connection really can read aside. If it could not, shown() and
        // shownWhole() would take the same path and their agreement would prove nothing. The inner
        // scope ends the probe's snapshot before the reads below begin.
        db::ReadSnapshot probe(other, feeReceiptReadAside(*feeReceiptRegister(13)));
        ASSERT_TRUE(probe.readsAside()) << "the spans are read aside on siblings of a real data file";
    }
    // The fixture's receipts 1 to 7: 1-3 on 02/05, 4-6 on 03/05, 7 on 06/05.
    const QList<int> day{2, 2, 2, 3, 3, 3, 6};
    // The numbers are listed by receipt, first to seventh, not in the order expected on the list;
    // dates and contents stay with the receipt.
    struct Case {
        const char *what;
        QList<qint64> numbers; // receipts 1 to 7 renumbered
    };
    // The cases stay within 32-bit numbers, up to the largest, 2147483647, where working out a
    // span's end could overflow. The last case makes number order and date order disagree, so
    // spans simply joined one after another would come out wrong.
    const Case cases[] = {
        {"as saved", {1, 2, 3, 4, 5, 6, 7}},
        // The receipt list's spans 10-13, 14-17, 18-22; the details' spans of lines (by
        // receipt number on PostgreSQL) 10-12, 13-15, 16-18, 19-22.
        {"at the spans' first and last numbers", {10, 12, 13, 17, 18, 19, 22}},
        {"next to each other", {100, 101, 102, 103, 104, 105, 106}},
        {"far apart", {1, 2, 3, 1'000'000, 1'000'001, 2'000'000'000, 2'147'483'647}},
        {"below zero", {-2'147'483'647, -1000, -1, 0, 1, 1000, 2'147'483'646}},
        {"against their dates", {70, 60, 50, 40, 30, 20, 10}},
    };
    // `now` follows the numbers the receipts have at the moment, as each renumbering starts from
    // the one before. `expected` stands outside the loop because the SQLite check further down
    // uses it again.
    QList<qint64> now{1, 2, 3, 4, 5, 6, 7}, expected;
    // Two separate claims: the list names exactly these receipts in this order, and the registers
    // read in spans show the same text as when read whole. The second alone would miss a mistake
    // common to both ways.
    auto check = [&](const QString &what, const QList<qint64> &numbers) {
        EXPECT_EQ(listedNumbers(other), numbers) << what.toStdString();
        for (const int item : kSpanned)
            EXPECT_EQ(shown(other, item), shownWhole(other, item)) << what.toStdString() << ", item " << item;
    };
    for (const Case &c : cases) {
        renumber(now, c.numbers);
        now = c.numbers;
        QList<int> order{0, 1, 2, 3, 4, 5, 6};
        // Sorts the receipts' positions by date, then by number. With 70, 60, 50, 40, 30, 20, 10
        // the first three share 02/05 and the next three 03/05, so the list runs 50, 60, 70, 20,
        // 30, 40, 10.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return day[a] != day[b] ? day[a] < day[b] : now[a] < now[b]; });
        expected.clear();
        for (const int i : order)
            expected << now[i];
        check(QString::fromLatin1(c.what), expected);
    }
    // rowid is SQLite's own row key, so this part has no counterpart on the other backend.
    if (backend() == db::Backend::SQLite) {
        // The lines moved to both ends of their table, far apart and below zero: the
        // line spans go by the table's own order there.
        QList<qint64> rowids;
        auto rs = cnn().query(QStringLiteral("SELECT rowid FROM Moneydetail1 ORDER BY rowid"));
        while (rs.next())
            rowids << rs.integer(0);
        // Four rows are the least for which the positions picked below differ: with 4 they are 0,
        // 1, 2 and 3, while with 3 the position 1 would be taken twice.
        ASSERT_GE(rowids.size(), 4);
        // The targets reach from just above the smallest 64-bit number to the largest, so the
        // distance between the ends no longer fits in 64 bits signed. Spans worked out by plain
        // subtraction would overflow.
        const qint64 to[] = {std::numeric_limits<qint64>::min() + 1, -5, qint64(1) << 62, std::numeric_limits<qint64>::max()};
        const qsizetype from[] = {0, 1, rowids.size() / 2, rowids.size() - 1};
        for (int i = 0; i < 4; ++i)
            cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET rowid = ? WHERE rowid = ?"), {to[i], rowids[from[i]]});
        // Moving lines within their table changes no receipt, so the order from the last case
        // still holds.
        check(QStringLiteral("lines at their table's ends"), expected);
    }
    // A single receipt (its span the only one), then none.
    const qint64 single = now[3];
    for (const qint64 sno : now)
        if (sno != single)
            removeReceipt(sno);
    check(QStringLiteral("a single receipt"), {single});
    removeReceipt(single);
    // With the tables empty there is no first or last number to build spans from; the registers
    // must still show the fixed rows they show when read whole.
    check(QStringLiteral("no receipt"), {});
}

// A register read in spans is of one moment: what another desktop saves while its spans
// are read (a receipt taken away, another's lines and items changed, a third's mode of
// payment) is not in the run; the next run has it.
class FeeReceiptSpansMoment : public FeeReceiptSpans, public ::testing::WithParamInterface<int> {};

// Runs once for each spanned register. The text taken before the save must come out again from the
// read the save falls into, and a further read must differ from it.
TEST_P(FeeReceiptSpansMoment, WhatIsSavedWhileTheSpansAreReadIsNotInTheRun)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    db::Connection other = openSecond();
    const int item = GetParam();
    const QString before = shown(other, item);
    bool saved = false;
    registers::setFrameReadStepHook([&] {
        // The flag is set before the save starts, so later calls of the hook return at once and
        // the amounts are raised a single time.
        if (std::exchange(saved, true))
            return;
        // One transaction, so another connection sees the four changes together or not at all. A
        // register showing some of them would have mixed two moments.
        db::Transaction tx(cnn());
        removeReceipt(4);
        // Lines and items are raised by the same amount because the registers differ in what they
        // add up: the receipt list takes its amounts from the items, the details from the lines.
        // Changing one table would leave part of the registers untested on this point.
        cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET Adjust = Adjust + 100000 WHERE Sno = 7"));
        cnn().exec(QStringLiteral("UPDATE Moneydetail SET Adjust = Adjust + 100000 WHERE Sno = 7"));
        // The mode of payment has a column in the receipt list but not in the details. The details
        // still change through the receipt removed and the lines raised.
        cnn().exec(QStringLiteral("UPDATE [Money] SET Mop = 'Q' WHERE Sno = 1"));
        tx.commit();
    });
    EXPECT_EQ(shown(other, item), before);
    registers::setFrameReadStepHook({});
    // Proves that the save took place during the read; otherwise the equality above would say
    // nothing.
    ASSERT_TRUE(saved);
    const QString next = shown(other, item);
    EXPECT_NE(next, before);
    // Differing from before is not enough: the new text must also match the register read whole,
    // so that the changes have arrived completely.
    EXPECT_EQ(next, shownWhole(other, item));
}

// Makes seven tests, one per item of kSpanned. GoogleTest builds a new fixture for each, so the
// receipt removed in one is there again in the next.
INSTANTIATE_TEST_SUITE_P(Registers, FeeReceiptSpansMoment, ::testing::ValuesIn(FeeReceiptSpans::kSpanned));

} // namespace
} // namespace raridi::test
