// The demand bill outstanding registers and the monthly class demand bills on a small
// school bench year (bench/BenchData.h: bills by the billing run with their ledger
// lines, fee and money receipts through their saves paying in full, in part, in
// instalments or not at all), on both backends:
// each register's grand totals equal sums taken straight from the bills or lines it
// lists, and the sheet's TOTAL rows sum to its bills' Gross and their positive dues.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "common/AppState.h"
#include "fees/bills/ModFeebillHF.h"
#include "registers/ClassBillSheet.h"
#include "registers/DemandBillOutstandings.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

class OutstandingTies : public BenchYearTest {
protected:
    OutstandingTies() : BenchYearTest(Date(2024, 6, 15), bench::SchoolYearSize{48, 4, 0, 2}) {}
    void SetUp() override
    {
        BenchYearTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GT(benchYear.feeReceipts + benchYear.moneyReceipts, 50);
        all.months = column(QStringLiteral("SELECT Feemonthname FROM Feemonth"));
        all.classes = column(QStringLiteral("SELECT Class FROM Class"));
    }

    // `count` cells of the list's grand total row from column `from` (-1: its last ones).
    static QStringList grand(const FrameList &l, int count, int from = -1)
    {
        for (const output::ListRow &r : l.listedRows())
            if (r.role == output::ListRowRole::GrandTotal)
                return r.cells.mid(from < 0 ? r.cells.size() - count : from, count);
        return {QStringLiteral("no grand total")};
    }
    // The bills of every month and class, as the month/class registers choose them.
    const QString chosen = QStringLiteral(
        "FROM StudentFeestruct b INNER JOIN Admission a ON a.Admissionno = b.Admissionno "
        "INNER JOIN Class c ON c.Classcode = a.Classcode INNER JOIN Feemonth f ON f.Feemonthno = b.Feemonth ");
    MonthClassCriteria all;
};

TEST_F(OutstandingTies, GrandTotalsTieToTheBillsAndLinesListed)
{
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) ") + chosen + QStringLiteral("WHERE b.Gross > COALESCE(b.Paid, 0)"))
                  .toLongLong(),
              10);
    const QString unpaidBills = chosen + QStringLiteral("WHERE b.Gross > COALESCE(b.Paid, 0)");
    const QString linesOfUnpaidBills =
        QStringLiteral("SELECT SUM(d.Amount), SUM(COALESCE(d.Paid, 0)), SUM(d.Amount - COALESCE(d.Paid, 0)) ") + chosen +
        QStringLiteral("INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno WHERE b.Gross > COALESCE(b.Paid, 0)");

    // (18) by date: the unpaid lines of the bills dated in the period.
    const Date from(2024, 4, 1), to(2024, 6, 30);
    const FrameList date = buildOutstandingDetailByDateInColumns(readBillLinesByDate(cnn(), from, to, LineFilter::Unpaid));
    EXPECT_EQ(grand(date, 3),
              sums(QStringLiteral("SELECT SUM(d.Amount), SUM(COALESCE(d.Paid, 0)), SUM(d.Amount - COALESCE(d.Paid, 0)) "
                                  "FROM StudentFeestruct b INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno "
                                  "WHERE b.Sdate BETWEEN '2024-04-01' AND '2024-06-30' AND d.Amount > COALESCE(d.Paid, 0)")));
    // (13) the unpaid bills.
    EXPECT_EQ(grand(buildOutstandingSummaryByMonthClass(readUnpaidBillsByMonthClass(cnn(), all)), 3, 7),
              sums(QStringLiteral("SELECT SUM(b.Gross), SUM(COALESCE(b.Paid, 0)), SUM(b.Gross - COALESCE(b.Paid, 0)) ") +
                   unpaidBills));
    // (16) and (19) every line of the unpaid bills.
    EXPECT_EQ(grand(buildOutstandingDetailByMonthClassInRows(readUnpaidBillLinesByMonthClass(cnn(), all)), 3),
              sums(linesOfUnpaidBills));
    const output::CodePivot heads = readOutstandingHeadsByMonthClass(cnn(), all);
    ASSERT_GE(heads.size(), 5);
    const FrameList columns =
        buildOutstandingDetailByMonthClassInColumns(heads, readUnpaidBillLinesByMonthClass(cnn(), all));
    EXPECT_EQ(grand(columns, 3), sums(linesOfUnpaidBills));
    // Head by head: each head's three columns of the GRAND TOTAL.
    const QStringList g = grand(columns, 3 * (heads.size() + 1));
    for (int h = 0; h < heads.size(); ++h)
        EXPECT_EQ(g.mid(3 * h, 3), sums(linesOfUnpaidBills + QStringLiteral(" AND d.Feeno = %1").arg(heads.codes()[h])))
            << heads.headings()[h].toStdString();
}

TEST_F(OutstandingTies, SheetTotalsAreTheBillsGrossAndTheirDues)
{
    const std::vector<ClassBillRecord> records = readClassBills(cnn(), all);
    fees::BillHeaderFooter lines;
    lines.lines[0] = QStringLiteral("SCHOOL");
    const ClassBillSheet sheet = buildClassBillSheet(classBillOptions(2, true, lines), records);
    Money shown;
    int bills = 0;
    for (const SheetRow &row : sheet.rows)
        for (int c = 0; c + 3 < sheet.columns; c += 5)
            if (row.cells[c] == QLatin1String("  TOTAL")) {
                shown += Money::parse(row.cells[c + 3]);
                ++bills;
            }
    EXPECT_EQ(bills, int(cnn().scalar(QStringLiteral("SELECT COUNT(*) ") + chosen).toLongLong()));
    // Each bill's dues by itself: the student's lines before the bill's date.
    const QString dues = QStringLiteral(
        "(SELECT SUM(COALESCE(v.Dramount, 0) - COALESCE(v.Cramount, 0)) FROM Voucherdetail v "
        "WHERE v.Pcode = a.Pcode AND v.Mdate < b.Sdate)");
    EXPECT_EQ(shown.toString(),
              sums(QStringLiteral("SELECT SUM(b.Gross) + SUM(CASE WHEN %1 > 0 THEN %1 ELSE 0 END) ").arg(dues) + chosen)
                  .value(0));
    EXPECT_GT(cnn().scalar(QStringLiteral("SELECT SUM(CASE WHEN %1 > 0 THEN 1 ELSE 0 END) ").arg(dues) + chosen).toLongLong(),
              0)
        << "some bills carry dues";
}

} // namespace
} // namespace raridi::test
#endif
