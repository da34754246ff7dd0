// On sales and purchases entered through the program's own routines (the benchmarks'
// generator): every month of the registers and of the net sales profit agrees with
// its bills, its products and the documents themselves.

#include "StockFixture.h"

#ifdef RARIDI_STOCK_BENCHDATA
#include "BenchData.h"
#include "db/Connection.h"
#include "output/RegisterRows.h"
#include "stock/registers/InvoiceRegisters.h"
#include "stock/registers/SalesProfit.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::RegisterRowKind;
using output::RegisterView;

Money shown(const QString &cell) { return Money::tryParse(cell).value_or(Money()); }

// The sum of a column over the rows of one kind.
Money sumOf(const RegisterView &v, RegisterRowKind kind, int column)
{
    Money sum;
    for (const auto &r : v.rows)
        if (r.kind == kind)
            sum += shown(r.cells.value(column));
    return sum;
}

class RegisterTies : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        if (IsSkipped())
            return;
        common::app().currentUser = QStringLiteral("CLERK");
        bench::makeProducts(cnn(), 30, 5);
        std::vector<qint64> students;
        for (int s = 1; s <= 12; ++s) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"),
                       {20000 + s, QStringLiteral("STUDENT %1").arg(s % 5)}); // names shared by several accounts
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (?, ?, ?)"),
                       {s, QStringLiteral("STUDENT %1").arg(s % 5), 20000 + s});
            students.push_back(20000 + s);
        }
        bench::makePurchases(cnn(), 4, 40, 3);
        bench::makeSales(cnn(), students, 10, 80, 2);
        // Header amounts of every kind, empty parts included.
        for (const char *table : {"Sale", "Purchase"}) {
            cnn().exec(QStringLiteral("UPDATE %1 SET Cashdiscount = Sno * 3, Freight = Sno * 7, Otheradj = NULL, "
                                      "Roundoff = -Sno WHERE MOD(Sno, 3) = 0").arg(QString::fromLatin1(table)));
            cnn().exec(QStringLiteral("UPDATE %1 SET Otheradj = 125, Freight = NULL WHERE MOD(Sno, 3) = 1")
                           .arg(QString::fromLatin1(table)));
        }
    }
    Money sql(const QString &statement, const db::Params &params = {})
    {
        const QVariant v = cnn().scalar(statement, params);
        return v.isValid() && !v.isNull() ? Money::fromPaise(std::llround(v.toDouble())) : Money();
    }
};

TEST_F(RegisterTies, MonthsAgreeWithTheirBillsAndProducts)
{
    const auto months = output::financialYearMonths(Date(2024, 4, 1));
    for (const stock::InvoiceRegister *reg : {&stock::saleRegister(), &stock::purchaseRegister()}) {
        SCOPED_TRACE(reg->header.toStdString());
        const RegisterView year = stock::yearRegisterView(cnn(), *reg, Date(2024, 4, 1));
        ASSERT_EQ(year.rows.size(), 13u);
        int withSales = 0;
        for (int m = 0; m < 12; ++m) {
            const auto &row = year.rows.at(size_t(m));
            SCOPED_TRACE(row.cells.at(0).toStdString());
            const Date first = months.at(m).first, last = months.at(m).last;
            const RegisterView bills = stock::detailRegisterView(cnn(), *reg, stock::DetailKind::BillsOfPeriod, first, last);
            const RegisterView products =
                stock::detailRegisterView(cnn(), *reg, stock::DetailKind::ProductsOfPeriod, first, last);
            const RegisterView days = stock::monthRegisterView(cnn(), *reg, first, last);
            if (shown(row.cells.at(1)).isZero())
                continue;
            ++withSales;
            // Value, discount, tax: the invoice totals of the products and the days.
            EXPECT_EQ(shown(row.cells.at(1)), sumOf(products, RegisterRowKind::InvoiceTotal, 3));
            EXPECT_EQ(shown(row.cells.at(2)), sumOf(products, RegisterRowKind::InvoiceTotal, 4));
            EXPECT_EQ(shown(row.cells.at(3)), sumOf(products, RegisterRowKind::InvoiceTotal, 5));
            EXPECT_EQ(shown(row.cells.at(1)), sumOf(days, RegisterRowKind::Period, 1));
            // Cash discount and other adjustments: the bills, each empty part 0.
            EXPECT_EQ(shown(row.cells.at(4)), sumOf(bills, RegisterRowKind::Bill, 5));
            EXPECT_EQ(shown(row.cells.at(5)), sumOf(bills, RegisterRowKind::Bill, 6));
            EXPECT_EQ(shown(row.cells.at(5)), sumOf(products, RegisterRowKind::InvoiceTotal, 7));
            // The stored net amounts of the bills.
            EXPECT_EQ(sumOf(bills, RegisterRowKind::Bill, 8),
                      sql(QStringLiteral("SELECT SUM(Payable) FROM ") + reg->header + QStringLiteral(" WHERE Sdate >= ? AND Sdate < ?"),
                          {first, last.addDays(1)}));
            // A grand total is its invoices' sum.
            for (const auto &r : products.rows) {
                if (r.kind != RegisterRowKind::GrandTotal)
                    continue;
                for (int c = 3; c <= 9; ++c) {
                    EXPECT_EQ(shown(r.cells.at(c)), sumOf(products, RegisterRowKind::InvoiceTotal, c)) << c;
                }
            }
        }
        EXPECT_GE(withSales, 2);
        EXPECT_EQ(shown(year.rows.at(12).cells.at(1)),
                  sql(QStringLiteral("SELECT SUM(d.Qty * d.Rate) FROM ") + reg->lines + QStringLiteral(" d INNER JOIN ")
                      + reg->header + QStringLiteral(" h ON h.Sno = d.Sno WHERE h.Sdate >= ? AND h.Sdate < ?"),
                      {Date(2024, 4, 1), Date(2025, 4, 1)}));
    }
}

TEST_F(RegisterTies, ProfitMonthsAgreeWithTheirStudentsAndProducts)
{
    const auto months = output::financialYearMonths(Date(2024, 4, 1));
    const RegisterView year = stock::profitYearRegisterView(cnn(), Date(2024, 4, 1));
    Money cost;
    for (int m = 0; m < 12; ++m) {
        const auto &row = year.rows.at(size_t(m));
        SCOPED_TRACE(row.cells.at(0).toStdString());
        const Date first = months.at(m).first, last = months.at(m).last;
        const RegisterView students = stock::profitListView(cnn(), stock::ProfitList::StudentsOfPeriod, first, last);
        const RegisterView products = stock::profitListView(cnn(), stock::ProfitList::ProductsOfPeriod, first, last);
        // Every buyer is a student: the sales value and the cost of the bills and of the
        // products are the month's.
        EXPECT_EQ(shown(row.cells.at(1)), sumOf(students, RegisterRowKind::Bill, 2));
        EXPECT_EQ(shown(row.cells.at(6)), sumOf(students, RegisterRowKind::Bill, 7));
        EXPECT_EQ(shown(row.cells.at(1)), sumOf(products, RegisterRowKind::Product, 1));
        EXPECT_EQ(shown(row.cells.at(6)), sumOf(products, RegisterRowKind::Product, 6));
        cost += shown(row.cells.at(6));
    }
    EXPECT_EQ(shown(year.rows.at(12).cells.at(6)), cost);
    EXPECT_FALSE(cost.isZero());
}

} // namespace
} // namespace raridi::test
#endif
