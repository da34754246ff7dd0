// The demand bill registers on a billed year of the benchmarks' school (bills made by
// the billing run with their ledger lines, paid in full, in part and over, a bill now
// and then without Paid), on both backends: every register's grand total (head by head
// where fee heads are columns) equals a sum taken straight from the bills or lines it
// lists; the corrupted bills check finds nothing until a ledger line is altered.

#include "support/BooksCheck.h"
#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/DemandBillRegisters.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

class DemandBillTies : public BenchYearTest {
protected:
    DemandBillTies() : BenchYearTest(Date(2024, 8, 15), 60, 3) {}
    static QStringList grand(const FrameList &l, const QList<int> &cols)
    {
        for (const output::ListRow &r : l.listedRows())
            if (r.role == output::ListRowRole::GrandTotal) {
                QStringList out;
                for (int c : cols)
                    out << r.cells.value(c);
                return out;
            }
        return {QStringLiteral("no grand total")};
    }
    static QList<int> from(int first, const FrameList &l)
    {
        QList<int> out;
        for (int c = first; c < l.columns.size(); ++c)
            out << c;
        return out;
    }
    MonthClassCriteria everything()
    {
        MonthClassCriteria c;
        c.months = column(QStringLiteral("SELECT FeeMonthname FROM FeeMonth"));
        c.classes = column(QStringLiteral("SELECT Class FROM Class"));
        c.payments = true;
        return c;
    }
    const Date yearFrom{2024, 4, 1}, yearTo{2025, 3, 31};
};

TEST_F(DemandBillTies, GrandTotalsEqualTheBillsAndLinesListed)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong(), 150);
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Paid IS NULL")).toLongLong(), 0);
    const QString bills = QStringLiteral("SELECT SUM(Gross), SUM(COALESCE(Paid, 0)) FROM StudentFeestruct");
    const QString lines = QStringLiteral("SELECT SUM(Amount), SUM(COALESCE(Paid, 0)) FROM StudentFeestructdetail");
    const QString count = QStringLiteral("TOTAL NO OF BILLS : ") +
                          cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toString();

    // By date, the whole year.
    EXPECT_EQ(grand(buildSummaryByDate(readBillsByDate(cnn(), yearFrom, yearTo, false), true), {10, 11}), sums(bills));
    EXPECT_EQ(grand(buildDetailByDateInRows(readBillLinesByDate(cnn(), yearFrom, yearTo, LineFilter::All), true),
                    {10, 11, 12}),
              QStringList{count} + sums(lines));
    // A month only.
    EXPECT_EQ(grand(buildSummaryByDate(readBillsByDate(cnn(), Date(2024, 5, 1), Date(2024, 5, 31), false), false), {10}),
              sums(bills + QStringLiteral(" WHERE Sdate BETWEEN '2024-05-01' AND '2024-05-31'")).mid(0, 1));

    // Fee heads in columns: head by head, then TOTAL and PAID.
    {
        const BillLines read = readBillLinesByDate(cnn(), yearFrom, yearTo, LineFilter::All);
        const FrameList l = buildDetailByDateInColumns(read, true);
        ASSERT_GE(l.columns.size(), 10 + 2 * 5 + 2);
        QStringList want;
        for (int c = 10; c + 2 < l.columns.size(); c += 2)
            want << sums(QStringLiteral("SELECT SUM(d.Amount), SUM(d.Paid) FROM StudentFeestructdetail d "
                                        "INNER JOIN Party p ON p.Pcode = d.Feeno WHERE COALESCE(NULLIF(p.Sname, ''), p.Pname) = '%1'")
                             .arg(l.columns[c].heading));
        want << sums(lines);
        EXPECT_EQ(grand(l, from(10, l)), want);
    }

    // By fee month and class: every month and class.
    EXPECT_EQ(grand(buildSummaryByMonthClass(readBillsByMonthClass(cnn(), everything()), true), {7, 8}), sums(bills));
    EXPECT_EQ(grand(buildDetailByMonthClassInRows(readBillLinesByMonthClass(cnn(), everything()), true), {8, 9}),
              sums(lines));
    {
        const FrameList l = buildDetailByMonthClassInColumns(readBillLinesByMonthClass(cnn(), everything()), true);
        QStringList want;
        for (int c = 7; c + 2 < l.columns.size(); c += 2)
            want << sums(QStringLiteral("SELECT SUM(d.Amount), SUM(d.Paid) FROM StudentFeestructdetail d "
                                        "INNER JOIN Party p ON p.Pcode = d.Feeno WHERE COALESCE(NULLIF(p.Sname, ''), p.Pname) = '%1'")
                             .arg(l.columns[c].heading));
        want << sums(lines);
        EXPECT_EQ(grand(l, from(7, l)), want);
    }

    // Outstandings: the unpaid bills and lines, Paid never written counting as nothing.
    EXPECT_EQ(grand(buildOutstandingsByDateBill(readBillsByDate(cnn(), yearFrom, yearTo, true)), {10, 11, 12}),
              sums(QStringLiteral("SELECT SUM(Gross), SUM(COALESCE(Paid, 0)), SUM(Gross - COALESCE(Paid, 0)) "
                                  "FROM StudentFeestruct WHERE Gross > COALESCE(Paid, 0)")));
    EXPECT_EQ(grand(buildOutstandingDetailByDateInRows(readBillLinesByDate(cnn(), yearFrom, yearTo, LineFilter::Unpaid)),
                    {10, 11, 12, 13}),
              QStringList{QStringLiteral("TOTAL NO OF BILLS : ") +
                          cnn().scalar(QStringLiteral("SELECT COUNT(DISTINCT Sno) FROM StudentFeestructdetail "
                                                      "WHERE Amount > COALESCE(Paid, 0)")).toString()} +
                  sums(QStringLiteral("SELECT SUM(Amount), SUM(COALESCE(Paid, 0)), SUM(Amount - COALESCE(Paid, 0)) "
                                      "FROM StudentFeestructdetail WHERE Amount > COALESCE(Paid, 0)")));
}

TEST_F(DemandBillTies, TheBillsOfTheBillingRunAreNotCorrupted)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    EXPECT_TRUE(readCorruptedBills(cnn()).empty());
    // A bill's ledger line altered: that bill is listed with what its line says.
    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MIN(Sno) FROM StudentFeestruct")).toLongLong();
    cnn().exec(QStringLiteral("UPDATE Voucherdetail SET Dramount = Dramount + 100 WHERE upper(Mno) = ?"),
               {QStringLiteral("SMFEE%1").arg(sno)});
    const std::vector<CorruptedRow> rows = readCorruptedBills(cnn());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].posting);
    EXPECT_EQ(rows[0].sno, sno);
    EXPECT_EQ(*rows[0].posted - *rows[0].gross, Money::fromPaise(100));
}

} // namespace
} // namespace raridi::test
#endif
