// The special reports on a small school bench year (bench/BenchData.h: bills by the
// billing run, fee and money receipts through their saves, paid in full, in part, in
// instalments or not at all, bus services, promotions and transfers), on both
// backends: each printout's sums equal sums taken straight from the receipts, their
// fee-head lines, the bills and the items they list.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/StudentPrintouts.h"

#include <gtest/gtest.h>

#include <map>

namespace raridi::test {
namespace {

using namespace registers;

class PrintoutTies : public BenchYearTest {
protected:
    PrintoutTies() : BenchYearTest(Date(2024, 6, 15), bench::SchoolYearSize{48, 4, 0, 2}) {}
    void SetUp() override
    {
        BenchYearTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GT(benchYear.feeReceipts, 50);
        ASSERT_GT(benchYear.moneyReceipts, 20);
        ASSERT_GT(benchYear.promoted, 0);
        ASSERT_GT(benchYear.transfers, 0);
    }

    qint64 sql(const QString &statement, const db::Params &params = {})
    {
        const QVariant v = cnn().scalar(statement, params);
        return v.isNull() ? 0 : v.toLongLong();
    }
    static qint64 sum(const report::DataTable &t, const QString &column)
    {
        qint64 s = 0;
        const int c = t.columnIndex(column);
        for (int r = 0; r < t.rows.size(); ++r)
            s += t.cell(r, c).toLongLong();
        return s;
    }
    // The settings' fee columns: column number -> fee head.
    std::map<int, qint64> feeColumns()
    {
        std::map<int, qint64> out;
        const FeeSettings s = readFeeSettings(cnn());
        for (int n = 0; n < s.feeColumns.size(); ++n)
            if (s.feeColumns[n] > 0)
                out[n + 1] = s.feeColumns[n];
        return out;
    }
    // The head lines of the receipts dated in the period (by head when one is named).
    qint64 headLines(const Date &from, const Date &to, qint64 head = 0)
    {
        return sql(QStringLiteral("SELECT SUM(D1.Adjust) FROM Moneydetail1 D1 JOIN [Money] M ON M.Sno = D1.Sno "
                                  "WHERE M.Sdate BETWEEN ? AND ? AND (D1.Feeno = ? OR ? = 0)"),
                   {from, to, head, head});
    }
    static StudentCondition allClasses(db::Connection &cnn)
    {
        db::Params codes;
        auto rs = cnn.query(QStringLiteral("SELECT Classcode FROM Class ORDER BY Classcode"));
        while (rs.next())
            codes.emplace_back(rs.integer(0));
        return classSectionCondition(picklists::inValues(std::move(codes)), std::nullopt);
    }
};

TEST_F(PrintoutTies, CollectionRegisterFeeColumnsAreTheHeadLinesOfTheReceipts)
{
    const std::map<int, qint64> columns = feeColumns();
    ASSERT_GE(columns.size(), 8u);
    const struct {
        Date from, to;
    } periods[] = {{Date(2024, 4, 1), Date(2025, 3, 31)}, {Date(2024, 5, 1), Date(2024, 5, 31)}, {Date(2024, 5, 10), Date(2024, 5, 10)}};
    for (const auto &p : periods) {
        SCOPED_TRACE(p.from.toString().toStdString());
        const auto tables = collectionRegisterTables(cnn(), p.from, p.to);
        ASSERT_EQ(tables.size(), 8);
        EXPECT_EQ(tables[0].rows.size(), sql(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sdate BETWEEN ? AND ?"),
                                             {p.from, p.to}));
        EXPECT_EQ(tables[1].rows.size(), tables[0].rows.size()) << "a fee row per receipt";
        for (const auto &[n, head] : columns)
            EXPECT_EQ(sum(tables[1], QStringLiteral("Fee%1").arg(n)), headLines(p.from, p.to, head)) << "Fee" << n;
        ASSERT_GT(tables[0].rows.size(), 0);
        // What no column shows (CAUTION MONEY, sale invoices) is all that is left out.
        qint64 shown = 0;
        for (int n = 1; n <= 20; ++n)
            shown += sum(tables[1], QStringLiteral("Fee%1").arg(n));
        db::Params params{p.from, p.to};
        QStringList marks;
        for (const auto &[n, head] : columns) {
            params.emplace_back(head);
            marks << QStringLiteral("?");
        }
        const qint64 unshown = sql(QStringLiteral("SELECT SUM(D1.Adjust) FROM Moneydetail1 D1 JOIN [Money] M ON M.Sno = D1.Sno "
                                                  "WHERE M.Sdate BETWEEN ? AND ? AND D1.Feeno NOT IN (%1)")
                                       .arg(marks.join(QStringLiteral(", "))),
                                   params);
        EXPECT_GT(unshown, 0);
        EXPECT_EQ(shown + unshown, headLines(p.from, p.to));
    }
}

TEST_F(PrintoutTies, MonthlyReportTiesToTheMonthsReceiptsBillsAndServices)
{
    const FeeSettings settings = readFeeSettings(cnn());
    const std::map<int, qint64> columns = feeColumns();
    for (qint64 number : {1, 2, 3}) {
        const FeeMonthChoice month = *readFeeMonth(cnn(), number);
        SCOPED_TRACE(month.name.toStdString());
        const auto t = monthlyReportTables(cnn(), month);
        ASSERT_EQ(t.size(), 8);
        const report::DataTable &t14 = t[0], &t12 = t[2], &t17 = t[3], &t13 = t[4], &t15 = t[5];
        const db::Params period{month.from, month.to};
        EXPECT_EQ(sum(t14, "TotalfeeAmt"), sql(QStringLiteral("SELECT SUM(Amount) FROM [Money] WHERE Sdate BETWEEN ? AND ?"), period));
        EXPECT_EQ(sum(t14, "currentdueses"),
                  sql(QStringLiteral("SELECT SUM(Gross - COALESCE(Paid, 0)) FROM StudentFeestruct WHERE Feemonth = ? "
                                     "AND Gross > COALESCE(Paid, 0)"),
                      {number}));
        EXPECT_EQ(sum(t14, "Totaldueses"),
                  sql(QStringLiteral("SELECT SUM(Gross - COALESCE(Paid, 0)) FROM StudentFeestruct WHERE Sdate < ? "
                                     "AND Gross > COALESCE(Paid, 0)"),
                      {month.to}));
        EXPECT_EQ(sum(t14, "BusfeeAmt"), headLines(month.from, month.to, settings.transportFee));
        // Table15: the month's head lines under their columns.
        for (const auto &[n, head] : columns)
            EXPECT_EQ(sum(t15, QStringLiteral("Fee%1").arg(n)), headLines(month.from, month.to, head)) << "Fee" << n;
        // Table12, Table17: the month's tuition and pupils' fund lines, class by class
        // as the receipts were written (every class is listed).
        EXPECT_EQ(sum(t12, "Total"), headLines(month.from, month.to, settings.tuitionFee));
        EXPECT_EQ(sum(t17, "Total"), headLines(month.from, month.to, settings.pupilsFee));
        // Table13: the month's transport lines of the students with a service, and what
        // the month's receipts paid on transport for them.
        EXPECT_EQ(sum(t13, "Amount"),
                  sql(QStringLiteral("SELECT SUM(SD.Amount) FROM StudentFeestruct S JOIN StudentFeestructdetail SD "
                                     "ON SD.Sno = S.Sno WHERE S.Feemonth = ? AND SD.Feeno = ? AND S.Admissionno IN "
                                     "(SELECT Admissionno FROM Busstudent)"),
                      {number, settings.transportFee}));
        if (number > 1) { // transport is first charged a month after the service starts
            EXPECT_GT(sum(t13, "Amount"), 0);
            EXPECT_GT(sum(t14, "BusfeeAmt"), 0);
        }
        EXPECT_EQ(sum(t13, "noofstudents"),
                  sql(QStringLiteral("SELECT COUNT(DISTINCT S.Admissionno) FROM StudentFeestruct S JOIN StudentFeestructdetail SD "
                                     "ON SD.Sno = S.Sno WHERE S.Feemonth = ? AND SD.Feeno = ? AND S.Admissionno IN "
                                     "(SELECT Admissionno FROM Busstudent)"),
                      {number, settings.transportFee}));
        EXPECT_LE(sum(t13, "Paidamt"), headLines(month.from, month.to, settings.transportFee));
    }
}

TEST_F(PrintoutTies, DuesAndLedgersTieToTheBillsAndReceipts)
{
    const StudentCondition all = allClasses(cnn());
    // The dues list: the unpaid balance of the bills and admission fees of the students
    // in a listed class.
    const auto dues = duesListTables(cnn(), all);
    ASSERT_FALSE(dues[0].rows.isEmpty());
    EXPECT_EQ(sum(dues[0], "Gross") - sum(dues[0], "Paid"),
              sql(QStringLiteral("SELECT SUM(S.Gross - COALESCE(S.Paid, 0)) FROM StudentFeestruct S JOIN Admission A "
                                 "ON A.Admissionno = S.Admissionno WHERE S.Gross > COALESCE(S.Paid, 0)")) +
                  sql(QStringLiteral("SELECT SUM(F.NetAmount - COALESCE(F.Paid, 0)) FROM Admissionfee F "
                                     "WHERE F.NetAmount > COALESCE(F.Paid, 0)")));
    EXPECT_EQ(dues[1].rows.size(),
              sql(QStringLiteral("SELECT COUNT(*) FROM Admission A WHERE EXISTS (SELECT 1 FROM StudentFeestruct S WHERE "
                                 "S.Admissionno = A.Admissionno AND S.Gross > COALESCE(S.Paid, 0)) OR EXISTS (SELECT 1 FROM "
                                 "Admissionfee F WHERE F.Admissionno = A.Admissionno AND F.NetAmount > COALESCE(F.Paid, 0))")));

    // The ledgers: every bill and admission fee; what the receipts applied to each, and
    // the earliest of them.
    for (const bool studentWise : {false, true}) {
        SCOPED_TRACE(studentWise ? "student-wise" : "class-wise");
        const auto t = feeLedgerTables(cnn(), studentWise ? studentListCondition(std::nullopt) : all, studentWise);
        EXPECT_EQ(t[0].rows.size(), sql(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")) +
                                        sql(QStringLiteral("SELECT COUNT(*) FROM Admission")));
        EXPECT_EQ(sum(t[0], "Gross"), sql(QStringLiteral("SELECT SUM(Gross) FROM StudentFeestruct")) +
                                          sql(QStringLiteral("SELECT SUM(NetAmount) FROM Admissionfee")));
        const report::DataTable &rcp = t[6];
        EXPECT_EQ(sum(rcp, "RcpAmt"), sql(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail WHERE Type IN ('M', 'A')")));
        // Each item's first receipt: the earliest dated, then the lowest number.
        std::map<std::pair<qint64, QString>, qint64> first;
        auto rs = cnn().query(QStringLiteral("SELECT D.Tono, D.Type, M.Sno FROM Moneydetail D JOIN [Money] M ON M.Sno = D.Sno "
                                             "WHERE D.Type IN ('M', 'A') ORDER BY M.Sdate DESC, M.Sno DESC"));
        while (rs.next())
            first[{rs.integer(0), rs.text(1)}] = rs.integer(2);
        ASSERT_EQ(qsizetype(first.size()), rcp.rows.size());
        int twice = 0;
        for (int r = 0; r < rcp.rows.size(); ++r) {
            const std::pair<qint64, QString> item{rcp.cell(r, 0).toLongLong(), rcp.cell(r, 1).toString()};
            EXPECT_EQ(rcp.cell(r, rcp.columnIndex(QStringLiteral("Rcpno"))).toLongLong(), first[item]) << item.first;
            twice += sql(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Tono = ? AND Type = ?"), {item.first, item.second}) > 1;
        }
        EXPECT_GT(twice, 0) << "some items are paid by two receipts";
        if (studentWise) {
            EXPECT_EQ(sum(t[8], "Amount"), sql(QStringLiteral("SELECT SUM(Amount) FROM StudentFeestructdetail")) +
                                               sql(QStringLiteral("SELECT SUM(Charge) FROM AdmissionFeedetail")));
        }
    }
}

} // namespace
} // namespace raridi::test
#endif
