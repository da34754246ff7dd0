// The school fee register's levels read and built on the fee register's school, both
// backends: what counts in a month (first and last day in, the next day out, the
// year's months only), under which class (the bill's, the admission's present one),
// equal bill and admission halves both counted, head 0 left out, namesakes apart, the
// unheaded column, and the levels tying to each other; then the months of a year and
// the column widths on the builders alone.

#include "support/BooksCheck.h"
#include "FeeRegisterFixture.h"

#include "registers/feeregister/SchoolFeeRegister.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;
using output::RegisterRowKind;
using output::RegisterView;

// Headings measured as their length in characters times 100 twips.
int byLength(const QString &h) { return int(h.size()) * 100; }

// Each test reads the school through a reader and lays it out through a builder, so an expected
// row checks the query and the layout together. byLength stands in for font measuring and keeps
// column widths independent of the machine.
class FeeRegister : public FeeRegisterTest {
protected:
    void SetUp() override
    {
        FeeRegisterTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it writes rows for a skipped test.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        feeRegisterSchool();
    }
    // No dates are passed here: the reader takes the year from the Dt table, which is why
    // MonthsOfTheYear can empty that table and then call this again.
    RegisterView months() { return buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn()), byLength); }
    // The kind goes to both the reader and the builder, so they must agree on it. classCode picks
    // the class at the student level; the class level is called with 0. The builder gets the
    // period too, because its rows carry it.
    RegisterView level(FeeRegisterLevel lv, bool paid, qint64 classCode, const Date &first, const Date &last)
    {
        const FeeRegisterKind k{lv, paid};
        return buildFeeRegister(k, readFeeRegister(cnn(), k, classCode, first, last), byLength, first, last);
    }
    const Date apr1{2024, 4, 1}, apr30{2024, 4, 30};
};

TEST_F(FeeRegister, MonthLevelCountsTheYearsChargesByBillAndAdmissionDate)
{
    // April traced: 77 under head 999; ANNUAL 1000 + 1000 + 200 = 2200; TUITION 500 + 500 + 100 =
    // 1100; with BUS 200 and 300 the total is 3877. PAID is 500 + 400 from ASHA's bill, 400 from
    // her admission fee, 100 from RAVI and 300 from ODD, so 1700.
    const RegisterView v = months();
    const QStringList rows = viewRows(v);
    // An assertion rather than an expectation, since the checks below index up to rows[13].
    ASSERT_EQ(rows.size(), 14) << "heading, twelve months, GRAND TOTAL";
    // The empty heading belongs to charges whose head has no account, here the 77 under head 999.
    // The two BUS columns are heads 102 and 104, which share a name but stay separate.
    EXPECT_EQ(rows[0], "Month||ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID|FROM DATE|TO DATE")
        << "the unheaded column first, then the heads by name and code";
    // April: bills of 01/04 and 30/04, both ANNUAL halves of ASHA (1000 each), the
    // admission fees of 02/04, 20/04 and 25/04; head 0 and the bill of 31/03 are out.
    EXPECT_EQ(rows[1], "APR 2024|77.00|2200.00|200.00|300.00|1100.00|3877.00|1700.00|01/04/2024|30/04/2024");
    // A month with charges but no payment shows PAID as 0.00, while its heads without charges stay
    // empty; a month without charges leaves PAID empty too.
    EXPECT_EQ(rows[2], "MAY 2024|||||500.00|500.00|0.00|01/05/2024|31/05/2024") << "the bill of 01/05";
    EXPECT_EQ(rows[3], "JUN 2024||||||||01/06/2024|30/06/2024") << "a month without charges stays empty";
    EXPECT_EQ(rows[11], "FEB 2025||||||||01/02/2025|28/02/2025");
    EXPECT_EQ(rows[12], "MAR 2025||||||||01/03/2025|31/03/2025");
    // April plus May: TUITION 1100 + 500 = 1600 and TOTAL 3877 + 500 = 4377. The two date cells of
    // the total row are empty.
    EXPECT_EQ(rows[13], "GRAND TOTAL|77.00|2200.00|200.00|300.00|1600.00|4377.00|1700.00||")
        << "only the months' charges: not 9999 (2025), 8888 (March 2024) nor 7777 (2023)";

    // The rows keep their months; the total row is red and carries none.
    EXPECT_EQ(v.rows[0].kind, RegisterRowKind::Period);
    // v.rows leaves out the heading row that viewRows puts first, so v.rows[0] is the April row
    // seen above as rows[1].
    EXPECT_EQ(v.rows[0].first, apr1);
    EXPECT_EQ(v.rows[0].last, apr30);
    EXPECT_EQ(v.rows[12].kind, RegisterRowKind::GrandTotal);
    EXPECT_TRUE(v.rows[12].first.isNull());
    EXPECT_EQ(v.rows[12].colour, output::RegisterColour::Red);
    // Columns 8 and 9 are FROM DATE and TO DATE, kept in the view but one twip wide. The indexes
    // count the unheaded column; without it they would be 7 and 8.
    EXPECT_EQ(v.columns[8].widthTw, 1);
    EXPECT_EQ(v.columns[9].widthTw, 1);
    EXPECT_EQ(v.rowHeightTw, 400);
    EXPECT_EQ(monthWiseFeeRegisterTitle(QStringLiteral("2024 - 2025")), "FINANCIAL YEAR : 2024 - 2025");
}

TEST_F(FeeRegister, ClassAndStudentLevelsOfAMonth)
{
    struct Case {
        const char *what;
        FeeRegisterLevel level;
        bool paid;
        qint64 classCode;
        QStringList rows;
    };
    // ODD separates the two class rules: his bill of 300 counts in V, where it was billed, and his
    // admission fee of 200 in VI, where he is now. Hence V has 3877 - 200 = 3677. With payments,
    // V's ANNUAL PAID is 800, 400 from the bill and 400 from the admission fee.
    const Case cases[] = {
        {"classes: the bill's class for bills, the present class for admission fees", FeeRegisterLevel::Class, false, 0,
         {"CLASS NAME||ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID",
          "V|77.00|2000.00|200.00|300.00|1100.00|3677.00|1700.00", "VI||200.00||||200.00|0.00",
          "Grand Total|77.00|2200.00|200.00|300.00|1100.00|3877.00|1700.00"}},
        {"classes with payments: a pair per head, an empty row before the Grand Total", FeeRegisterLevel::Class, true, 0,
         {"CLASS NAME||PAID|ANNUAL CHARGES|PAID|BUS|PAID|BUS|PAID|TUITION FEE|PAID|TOTAL FEE|TOTAL PAID",
          "V|77.00|0.00|2000.00|800.00|200.00|0.00|300.00|300.00|1100.00|600.00|3677.00|1700.00",
          "VI|||200.00|0.00|||||||200.00|0.00", "||||||||||||",
          "Grand Total|77.00|0.00|2200.00|800.00|200.00|0.00|300.00|300.00|1100.00|600.00|3877.00|1700.00"}},
        {"students of V: namesakes apart, by name and number; ODD by his bill", FeeRegisterLevel::Student, false, 1,
         {"STUDENT NAME||ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID", "ASHA||2000.00|200.00||500.00|2700.00|1300.00",
          "ASHA|||||100.00|100.00|0.00", "ODD||||300.00||300.00|300.00", "RAVI|77.00||||500.00|577.00|100.00",
          "Grand Total|77.00|2000.00|200.00|300.00|1100.00|3677.00|1700.00"}},
        {"students of VI: one student has a Grand Total; no unheaded line, no unheaded column",
         FeeRegisterLevel::Student, false, 2,
         {"STUDENT NAME|ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID", "ODD|200.00||||200.00|0.00",
          "Grand Total|200.00|0.00|0.00|0.00|200.00|0.00"}},
        {"students of VI with payments: one student, no Grand Total", FeeRegisterLevel::Student, true, 2,
         {"STUDENT NAME|ANNUAL CHARGES|PAID|BUS|PAID|BUS|PAID|TUITION FEE|PAID|TOTAL FEE|TOTAL PAID",
          "ODD|200.00|0.00|||||||200.00|0.00"}},
        {"a class without charges: one empty row", FeeRegisterLevel::Student, true, 3,
         {"STUDENT NAME|ANNUAL CHARGES|PAID|BUS|PAID|BUS|PAID|TUITION FEE|PAID|TOTAL FEE|TOTAL PAID", "||||||||||"}},
    };
    // The cases share April as their period, so their totals can be compared: the V students'
    // Grand Total of 3677 equals V's row at the class level.
    for (const Case &c : cases) {
        const RegisterView v = level(c.level, c.paid, c.classCode, apr1, apr30);
        EXPECT_EQ(viewRows(v), c.rows) << c.what;
    }

    // The rows carry what Enter opens: the class code and the month.
    const RegisterView classes = level(FeeRegisterLevel::Class, false, 0, apr1, apr30);
    EXPECT_EQ(classes.rows[1].kind, RegisterRowKind::Record);
    // Row 1 is VI, after V. The Grand Total's code of 0 below names no class.
    EXPECT_EQ(classes.rows[1].code, 2);
    EXPECT_EQ(classes.rows[1].first, apr1);
    EXPECT_EQ(classes.rows[1].last, apr30);
    EXPECT_EQ(classes.rows[2].kind, RegisterRowKind::GrandTotal);
    EXPECT_EQ(classes.rows[2].code, 0);
    const RegisterView students = level(FeeRegisterLevel::Student, false, 1, apr1, apr30);
    // At the student level the code is the admission number, which tells the two ASHA rows apart
    // where the name cannot.
    EXPECT_EQ(students.rows[0].code, 1);
    EXPECT_EQ(students.rows[1].code, 3) << "the second ASHA by her own number";

    // May: ASHA(3)'s bill of 01/05 only; the bill of 30/04 stays in April.
    EXPECT_EQ(viewRows(level(FeeRegisterLevel::Class, false, 0, Date(2024, 5, 1), Date(2024, 5, 31))),
              (QStringList{"CLASS NAME|ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID", "V||||500.00|500.00|0.00",
                           "Grand Total|0.00|0.00|0.00|500.00|500.00|0.00"}));
    // The title takes its month from the date passed in, here the last day of the period.
    EXPECT_EQ(classWiseFeeRegisterTitle(apr30), "MONTH : April 2024");
    EXPECT_EQ(studentWiseFeeRegisterTitle(QStringLiteral("VI"), Date(2010, 4, 30)), "FEE DETAIL OF CLASS VI (April 2010)");
}

TEST_F(FeeRegister, MonthsOfTheYear)
{
    struct Case {
        const char *what;
        Date from, to;
        int rows;
        QStringList first, last; // the first and last month row: label, FROM DATE, TO DATE
    };
    const Case cases[] = {
        {"1 April - 31 March, a leap February", Date(2023, 4, 1), Date(2024, 3, 31), 12,
         {"APR 2023", "01/04/2023", "30/04/2023"}, {"MAR 2024", "01/03/2024", "31/03/2024"}},
        {"15 April - 10 March: whole calendar months, both ends in", Date(2024, 4, 15), Date(2025, 3, 10), 12,
         {"APR 2024", "01/04/2024", "30/04/2024"}, {"MAR 2025", "01/03/2025", "31/03/2025"}},
    };
    for (const Case &c : cases) {
        // This reader call is given the year's dates instead of taking them from Dt, so one school
        // can serve several years.
        const RegisterView v = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn(), c.from, c.to), byLength);
        // One row more than the months, for GRAND TOTAL; the heading is not among v.rows.
        ASSERT_EQ(int(v.rows.size()), c.rows + 1) << c.what;
        // The dates are picked from the end of the row because the number of columns before them
        // changes with the unheaded column.
        auto dates = [](const output::RegisterRow &r) {
            return QStringList{r.cells.first(), r.cells.at(r.cells.size() - 2), r.cells.last()};
        };
        EXPECT_EQ(dates(v.rows.front()), c.first) << c.what;
        EXPECT_EQ(dates(v.rows[size_t(c.rows - 1)]), c.last) << c.what;
    }
    const RegisterView leap = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn(), Date(2023, 4, 1), Date(2024, 3, 31)), byLength);
    // Row 0 is April, so row 10 is February.
    EXPECT_EQ(leap.rows[10].cells.last(), "29/02/2024");
    // Cell 5 is TOTAL here: no line of this year lacks an account, so there is no unheaded column.
    // In the 2024 year below, the 77 brings that column in and TOTAL moves to cell 6.
    EXPECT_EQ(leap.rows[11].cells.at(5), "8888.00") << "31/03/2024 is in this year's March";
    EXPECT_EQ(leap.rows[2].cells.at(5), "7777.00") << "OLDIE admitted in June 2023";
    // The bill of 01/04/2024 counts in a year that starts on the 15th.
    const RegisterView mid = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn(), Date(2024, 4, 15), Date(2025, 3, 10)), byLength);
    EXPECT_EQ(mid.rows[0].cells.at(6), "3877.00");

    // No Dt row: the heading row above GRAND TOTAL, nothing counted.
    cnn().exec(QStringLiteral("DELETE FROM Dt"));
    // Head columns come from the fee heads, not from the charges, so they remain with no month to
    // show. GRAND TOTAL then has 0.00 for each sum and empty dates.
    EXPECT_EQ(viewRows(months()), (QStringList{"Month|ANNUAL CHARGES|BUS|BUS|TUITION FEE|TOTAL|PAID|FROM DATE|TO DATE",
                                               "GRAND TOTAL|0.00|0.00|0.00|0.00|0.00|0.00||"}))
        << "the unheaded column is there only when a counted line needs it";
}

// ---- the builders alone --------------------------------------------------------------------

FeeCharge charge(qint64 code, const char *name, qint64 head, const char *amount, const char *paid = "0",
                 ChargeSource source = ChargeSource::Bill)
{
    // The code is what the builder groups by: a class code at the class level, an admission number
    // at the student level. Charges with the same code fall into one row.
    FeeCharge c;
    c.source = source;
    c.code = code;
    c.name = QString::fromLatin1(name);
    c.head = head;
    c.amount = Money::parse(QString::fromLatin1(amount));
    c.paid = Money::parse(QString::fromLatin1(paid));
    return c;
}

TEST(FeeRegisterBuild, HeadingsAboveTheirBoundWidenTheirColumns)
{
    // Measured: "N" 1200, "W" 1300, "X" 1600 (stub).
    const output::HeadingMeasure measure = [](const QString &h) {
        // The widths sit around the two bounds: 1200 is exactly the month level's bound, 1300 lies
        // between the bounds and 1600 is above both. Any other heading measures 100 and cannot
        // widen its column.
        return h == "N" ? 1200 : h == "W" ? 1300 : h == "X" ? 1600 : 100;
    };
    const std::vector<output::PivotHead> heads{{1, "N", {}}, {2, "W", {}}, {3, "X", {}}};
    MonthWiseFeeRegister year;
    year.months = output::monthRows(Date(2024, 4, 1), Date(2024, 4, 30), QStringLiteral("MMM yyyy"));
    year.data.heads = heads;
    const RegisterView m = buildMonthWiseFeeRegister(year, measure);
    // N at 1200 is not above the bound and gets 1500, while W at 1300 is above it and keeps 1300,
    // so a longer heading can end up with the narrower column. Columns 0 and 4 are Month and
    // TOTAL.
    EXPECT_EQ((QList<int>{m.columns[0].widthTw, m.columns[1].widthTw, m.columns[2].widthTw, m.columns[3].widthTw,
                          m.columns[4].widthTw}),
              (QList<int>{1600, 1500, 1300, 1600, 1500}))
        << "the month level: above 1200 as measured, else 1500";
    EXPECT_EQ(m.columns[1].headingPoints, 9);
    EXPECT_EQ(m.columns[4].headingPoints, 10);

    FeeRegisterData data;
    data.heads = heads;
    const RegisterView c = buildFeeRegister({FeeRegisterLevel::Class, false}, data, measure);
    // W at 1300 is now under the bound of 1500 and gets 1500; X alone keeps its measured 1600.
    // Column 0 is the name column, which has its own fixed width per level.
    EXPECT_EQ((QList<int>{c.columns[0].widthTw, c.columns[1].widthTw, c.columns[2].widthTw, c.columns[3].widthTw}),
              (QList<int>{2000, 1500, 1500, 1600}))
        << "the lower levels: above 1500 as measured, else 1500";
    const RegisterView s = buildFeeRegister({FeeRegisterLevel::Student, false}, data, measure);
    EXPECT_EQ(s.columns[0].widthTw, 3000);
    EXPECT_EQ(s.columns[1].headingPoints, 8);
    EXPECT_EQ(buildFeeRegister({FeeRegisterLevel::Student, true}, data, measure).columns[0].widthTw, 2000);
}

TEST(FeeRegisterBuild, GrandTotalsOfTheLevels)
{
    // TUITION FEE is given first on purpose for the expected rows: the builder orders heads by
    // name, so ANNUAL CHARGES comes first in them.
    const std::vector<output::PivotHead> heads{{101, "TUITION FEE", {}}, {103, "ANNUAL CHARGES", {}}};
    struct Case {
        const char *what;
        FeeRegisterKind kind;
        std::vector<FeeCharge> charges;
        QStringList last; // the last rows
    };
    // With payments, the Grand Total's last two cells are filled when their sum is above zero,
    // each by itself: 50 - 80 = -30 leaves TOTAL FEE empty while TOTAL PAID still shows 10.00.
    // Sums per head appear even when zero or negative.
    const Case cases[] = {
        {"with payments, two rows whose sums are 0: TOTAL FEE and TOTAL PAID empty",
         {FeeRegisterLevel::Class, true},
         {charge(1, "V", 101, "100"), charge(2, "VI", 101, "-100")},
         {"||||||", "Grand Total|0.00|0.00|0.00|0.00||"}},
        {"with payments, a negative sum: empty as well",
         {FeeRegisterLevel::Student, true},
         {charge(1, "A", 101, "50"), charge(2, "B", 103, "-80", "10")},
         {"||||||", "Grand Total|-80.00|10.00|50.00|0.00||10.00"}},
        {"without payments, one row: the Grand Total shows every sum",
         {FeeRegisterLevel::Class, false},
         {charge(1, "V", 101, "100", "100"), charge(1, "V", 101, "100", "0", ChargeSource::Admission)},
         {"V||200.00|200.00|100.00", "Grand Total|0.00|200.00|200.00|100.00"}},
    };
    for (const Case &c : cases) {
        FeeRegisterData data{heads, c.charges};
        const QStringList rows = viewRows(buildFeeRegister(c.kind, data, byLength));
        // The last two rows are the empty row and the Grand Total with payments, but the last
        // record and the Grand Total without them.
        EXPECT_EQ(rows.mid(rows.size() - 2), c.last) << c.what;
    }
}

} // namespace
} // namespace raridi::test
