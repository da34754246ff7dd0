// The school fee register on a small school bench year (bench/BenchData.h: students
// admitted through the admission save with their admission fees, every class billed for
// four fee months through the billing run, paid by fee and money receipts through their
// saves, in full, in part or not at all), both backends:
// the month level's GRAND TOTAL equals the year's bill lines' Amount and admission-fee
// lines' Charge (head not 0), head by head, and PAID their Paid; for two months each
// month's cells equal the class level's Grand Total and the sum of its classes, and each
// class's cells the sum of its students, with and without paid columns.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/feeregister/FeeRegisterWindows.h"
#include "registers/feeregister/SchoolFeeRegister.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;
using output::RegisterRowKind;
using output::RegisterView;

class FeeRegisterTies : public BenchYearTest {
protected:
    FeeRegisterTies() : BenchYearTest(Date(2024, 6, 15), bench::SchoolYearSize{48, 4, 0, 2}) {} // the admissions fall in June, a billed month
    void SetUp() override
    {
        BenchYearTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GT(benchYear.feeReceipts + benchYear.moneyReceipts, 50);
    }

    // The cells of a row as amounts (an empty cell 0), from column 1 on.
    static std::vector<Money> amounts(const output::RegisterRow &r, int count)
    {
        std::vector<Money> out;
        for (int c = 1; c <= count; ++c)
            out.push_back(Money::parseOrZero(r.cells.value(c)));
        return out;
    }
    static std::vector<Money> sumOf(const RegisterView &v, RegisterRowKind kind, int count)
    {
        std::vector<Money> out(static_cast<size_t>(count));
        for (const output::RegisterRow &r : v.rows)
            if (r.kind == kind) {
                const auto a = amounts(r, count);
                for (size_t i = 0; i < out.size(); ++i)
                    out[i] += a[i];
            }
        return out;
    }
    static const output::RegisterRow *grandTotal(const RegisterView &v)
    {
        for (const output::RegisterRow &r : v.rows)
            if (r.kind == RegisterRowKind::GrandTotal)
                return &r;
        return nullptr;
    }
    RegisterView level(FeeRegisterLevel lv, bool paid, qint64 cls, const Date &first, const Date &last)
    {
        const FeeRegisterKind k{lv, paid};
        return buildFeeRegister(k, readFeeRegister(cnn(), k, cls, first, last), feeRegisterHeadingMeasure(), first, last);
    }
    // Paise of a query's single sum.
    Money sum(const QString &sql) { return Money::fromPaise(cnn().scalar(sql).toLongLong()); }
};

TEST_F(FeeRegisterTies, GrandTotalsEqualTheBillsAndAdmissionFees)
{
    const RegisterView year = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn()), feeRegisterHeadingMeasure());
    const output::RegisterRow *grand = grandTotal(year);
    ASSERT_NE(grand, nullptr);
    const int heads = int(year.columns.size()) - 5;
    ASSERT_GT(heads, 5);
    const QString inYear = QStringLiteral("BETWEEN '2024-04-01' AND '2025-03-31'");
    const Money admissions = sum(QStringLiteral("SELECT SUM(f.Charge) FROM AdmissionFeedetail f INNER JOIN Admission a "
                                                "ON a.Admissionno = f.Admissionno WHERE f.Fee <> 0 AND a.Admissiondate ") +
                                 inYear);
    ASSERT_GT(admissions, Money()) << "the admission halves take part";
    const Money charged = sum(QStringLiteral("SELECT SUM(d.Amount) FROM StudentFeestructdetail d INNER JOIN "
                                             "StudentFeestruct b ON b.Sno = d.Sno WHERE b.Sdate ") + inYear) +
                          admissions;
    const Money paid = sum(QStringLiteral("SELECT SUM(d.Paid) FROM StudentFeestructdetail d INNER JOIN "
                                          "StudentFeestruct b ON b.Sno = d.Sno WHERE b.Sdate ") + inYear) +
                       sum(QStringLiteral("SELECT SUM(f.Paid) FROM AdmissionFeedetail f INNER JOIN Admission a ON "
                                          "a.Admissionno = f.Admissionno WHERE f.Fee <> 0 AND a.Admissiondate ") + inYear);
    ASSERT_GT(charged, Money());
    EXPECT_EQ(grand->cells.at(heads + 1), charged.toString());
    EXPECT_EQ(grand->cells.at(heads + 2), paid.toString());
    // Head by head: each column's GRAND TOTAL.
    auto rs = cnn().query(QStringLiteral("SELECT h, SUM(v) FROM (SELECT d.Feeno AS h, d.Amount AS v FROM "
                                         "StudentFeestructdetail d INNER JOIN StudentFeestruct b ON b.Sno = d.Sno "
                                         "WHERE b.Sdate ") + inYear +
                          QStringLiteral(" UNION ALL SELECT f.Fee, f.Charge FROM AdmissionFeedetail f INNER JOIN "
                                         "Admission a ON a.Admissionno = f.Admissionno WHERE f.Fee <> 0 AND "
                                         "a.Admissiondate ") + inYear + QStringLiteral(") x GROUP BY h"));
    std::vector<std::pair<qint64, Money>> byHead;
    while (rs.next())
        byHead.emplace_back(rs.integer(0), rs.money(1));
    QMap<QString, Money> byHeading; // two heads of one name add up under it, as they are shown
    for (const auto &[head, amount] : byHead)
        byHeading[cnn().scalar(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = ?"), {head}).toString()] += amount;
    QMap<QString, Money> shown;
    for (int c = 1; c <= heads; ++c)
        shown[year.columns.at(c).heading] += Money::parse(grand->cells.at(c));
    EXPECT_EQ(shown, byHeading);
    // The months' rows add up to it.
    EXPECT_EQ(sumOf(year, RegisterRowKind::Period, heads + 2), amounts(*grand, heads + 2));
}

TEST_F(FeeRegisterTies, MonthClassAndStudentLevelsTie)
{
    const RegisterView year = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn()), feeRegisterHeadingMeasure());
    const int width = int(year.columns.size()) - 3; // the heads, TOTAL and PAID
    for (int m : {0, 2}) { // April (bills), June (bills and the admissions)
        const output::RegisterRow &month = year.rows.at(size_t(m));
        SCOPED_TRACE(month.cells.first().toStdString());
        ASSERT_GT(Money::parseOrZero(month.cells.at(width - 1)), Money());
        const RegisterView classes = level(FeeRegisterLevel::Class, false, 0, month.first, month.last);
        ASSERT_EQ(int(classes.columns.size()), width + 1);
        const output::RegisterRow *grand = grandTotal(classes);
        ASSERT_NE(grand, nullptr);
        EXPECT_EQ(amounts(*grand, width), amounts(month, width));
        EXPECT_EQ(sumOf(classes, RegisterRowKind::Record, width), amounts(month, width));

        const RegisterView withPaid = level(FeeRegisterLevel::Class, true, 0, month.first, month.last);
        const int paidWidth = int(withPaid.columns.size()) - 1;
        const std::vector<Money> paidSums = sumOf(withPaid, RegisterRowKind::Record, paidWidth);
        EXPECT_EQ(amounts(*grandTotal(withPaid), paidWidth), paidSums);
        // The paid level's charged columns and totals are the plain level's.
        const int heads = width - 2;
        for (int k = 0; k < heads; ++k)
            EXPECT_EQ(paidSums[size_t(2 * k)], amounts(*grand, width)[size_t(k)]) << k;
        EXPECT_EQ(paidSums[size_t(paidWidth - 2)], amounts(*grand, width)[size_t(width - 2)]);
        EXPECT_EQ(paidSums[size_t(paidWidth - 1)], amounts(*grand, width)[size_t(width - 1)]);

        for (size_t i = 0; i < classes.rows.size(); ++i) {
            const output::RegisterRow &cls = classes.rows[i];
            if (cls.kind != RegisterRowKind::Record)
                continue;
            const RegisterView students = level(FeeRegisterLevel::Student, false, cls.code, month.first, month.last);
            EXPECT_EQ(sumOf(students, RegisterRowKind::Record, width), amounts(cls, width)) << cls.cells.first().toStdString();
            const RegisterView studentsPaid = level(FeeRegisterLevel::Student, true, cls.code, month.first, month.last);
            const output::RegisterRow &clsPaid = withPaid.rows[i];
            ASSERT_EQ(clsPaid.code, cls.code);
            EXPECT_EQ(sumOf(studentsPaid, RegisterRowKind::Record, paidWidth), amounts(clsPaid, paidWidth))
                << cls.cells.first().toStdString();
        }
    }
}

} // namespace
} // namespace raridi::test
#endif
