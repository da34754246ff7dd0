// The fee outstanding and demand bill reports on a billed year of the benchmarks' school
// (bills made by the billing run, paid in full, in part and over, carried over, with
// invoices and the bills' ledger lines), on both backends: every GRAND TOTAL, head by
// head in the cross-tabs, equals a sum taken straight from the bills, lines, invoices
// or ledger lines the report lists.

#include "support/BooksCheck.h"
#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/FeeOutstanding.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

class FeeTies : public BenchYearTest {
protected:
    FeeTies() : BenchYearTest(Date(2024, 8, 15), 60, 3) {}
    void SetUp() override
    {
        BenchYearTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        classes = codes(QStringLiteral("SELECT DISTINCT Classcode FROM Admission"));
        months = codes(QStringLiteral("SELECT Feemonthno FROM Feemonth"));
    }

    static QStringList grand(const output::ReportList &l, int from, int count)
    {
        for (const output::ListRow &r : l.rows)
            if (r.role == output::ListRowRole::GrandTotal)
                return r.cells.mid(from, count);
        return {QStringLiteral("no GRAND TOTAL")};
    }
    QList<qint64> classes, months;
};

TEST_F(FeeTies, BillListsTieToTheBills)
{
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong(), 150);
    const QString unpaid = QStringLiteral("SELECT SUM(Gross), SUM(COALESCE(Paid, 0)), SUM(Gross - COALESCE(Paid, 0)) FROM %1 "
                                          "WHERE Gross > COALESCE(Paid, 0)");
    // This year's bills and the pupils' carried old bills (their open items, a row a head).
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Openingbalance WHERE Type = 'M' "
                                          "AND Dramount > COALESCE(Paid, 0)")).toLongLong(), 0);
    EXPECT_EQ(grand(buildOutstandingByMonth(readOutstandingByMonth(cnn(), months)), 5, 3),
              sums(unpaid.arg(QStringLiteral("(SELECT Gross, Paid FROM StudentFeestruct UNION ALL "
                                             "SELECT SUM(Dramount) AS Gross, SUM(Paid) AS Paid FROM Openingbalance "
                                             "WHERE Type = 'M' GROUP BY Admissionno, Sno) b"))));
    EXPECT_EQ(grand(buildOutstandingByMonthClass(readOutstandingByMonthClass(cnn(), classes, months)), 7, 3),
              sums(unpaid.arg(QStringLiteral("(SELECT Gross, Paid FROM StudentFeestruct UNION ALL "
                                             "SELECT Gross, Paid FROM OpFee) b"))));
    EXPECT_EQ(grand(buildDemandBillSummary(readDemandBills(cnn(), classes, months)), 6, 3),
              sums(QStringLiteral("SELECT SUM(Gross), SUM(COALESCE(Paid, 0)), SUM(Gross - COALESCE(Paid, 0)) "
                                  "FROM StudentFeestruct")));
    EXPECT_EQ(grand(buildSalesOutstanding(readSalesOutstanding(cnn())), 7, 3),
              sums(QStringLiteral("SELECT SUM(s.Payable), SUM(s.Paid), SUM(s.Payable - s.Paid) FROM Sale s "
                                  "INNER JOIN Admission a ON a.Pcode = s.Pcode WHERE s.Payable > s.Paid")));
    // The students' own ledger lines of the year, of those whose sides differ.
    EXPECT_EQ(grand(buildStudentBalances(readStudentBalances(cnn(), classes, Date(2024, 4, 1), Date(2025, 3, 31))), 5, 2),
              sums(QStringLiteral("SELECT SUM(dr), SUM(cr) FROM (SELECT a.Admissionno, SUM(v.Dramount) AS dr, "
                                  "SUM(v.Cramount) AS cr FROM Admission a INNER JOIN Voucherdetail v ON v.Pcode = a.Pcode "
                                  "GROUP BY a.Admissionno HAVING SUM(v.Dramount) <> SUM(v.Cramount)) s")));
}

TEST_F(FeeTies, CrossTabsTieHeadByHeadToTheLines)
{
    const struct {
        CrossTabReport report;
        const char *where;   // which bills
        QStringList perHead; // the sums each head's columns show
    } cases[] = {
        {CrossTabReport::Structure, "1 = 1", {"SUM(d.Amount)"}},
        {CrossTabReport::Detail, "1 = 1", {"SUM(d.Amount)", "SUM(d.Paid)"}},
        {CrossTabReport::Outstanding, "b.Gross > COALESCE(b.Paid, 0)",
         {"SUM(d.Amount)", "SUM(d.Paid)", "SUM(d.Amount - d.Paid)"}},
    };
    for (const auto &c : cases) {
        const CrossTabData data = readCrossTab(cnn(), c.report, classes, months);
        const output::ReportList l = buildCrossTab(c.report, data, nullptr);
        ASSERT_GE(data.pivot.size(), 5);
        QStringList want;
        for (qint64 head : data.pivot.codes())
            want << sums(QStringLiteral("SELECT %1 FROM StudentFeestructdetail d INNER JOIN StudentFeestruct b "
                                        "ON b.Sno = d.Sno WHERE d.Feeno = %2 AND %3")
                             .arg(c.perHead.join(QStringLiteral(", ")))
                             .arg(head)
                             .arg(QString::fromLatin1(c.where)));
        want << sums(QStringLiteral("SELECT %1 FROM StudentFeestructdetail d INNER JOIN StudentFeestruct b "
                                    "ON b.Sno = d.Sno WHERE %2")
                         .arg(c.perHead.join(QStringLiteral(", ")), QString::fromLatin1(c.where)));
        EXPECT_EQ(grand(l, 2, int(want.size())), want) << int(c.report);
    }
}

} // namespace
} // namespace raridi::test
#endif
