// On sales and purchases entered through the program's own routines (the benchmarks'
// generator): every month of the registers and of the net sales profit agrees with
// its bills, its products and the documents themselves.

#include "support/BooksCheck.h"
#include "StockFixture.h"

#ifdef RARIDI_STOCK_BENCHDATA
#include "BenchData.h"
#include "accounts/StarterRows.h"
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
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        common::app().currentUser = QStringLiteral("CLERK");
        accounts::writeStarterRows(cnn()); // the cash and sale accounts a new organisation gets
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
        // Header amounts of every kind, empty parts included: whole rupees, so that the
        // gross and the payable move together and the stored round off (Gross - Payable,
        // as the routines wrote it) stays true.
        for (const char *table : {"Sale", "Purchase"}) {
            charge(table, QStringLiteral("Sno * 300"), QStringLiteral("Sno * 700"), QString(), QStringLiteral("MOD(Sno, 3) = 0"));
            charge(table, QString(), QString(), QStringLiteral("12500"), QStringLiteral("MOD(Sno, 3) = 1"));
        }
        ASSERT_GT(sql(QStringLiteral("SELECT COUNT(*) * 100 FROM Sale WHERE Roundoff <> 0")), Money());
        ASSERT_GT(sql(QStringLiteral("SELECT COUNT(*) * 100 FROM Purchase WHERE Roundoff <> 0")), Money());
    }
    // Sets an invoice's cash discount, freight and other adjustment (an empty text: NULL)
    // and moves its gross and payable by the change.
    void charge(const char *table, const QString &cash, const QString &freight, const QString &other, const QString &where)
    {
        auto value = [](const QString &e) { return e.isEmpty() ? QStringLiteral("NULL") : e; };
        auto part = [](const QString &e) { return e.isEmpty() ? QStringLiteral("0") : e; };
        const QString change = QStringLiteral("(%1 + %2 - %3 - COALESCE(Freight, 0) - COALESCE(Otheradj, 0) + COALESCE(Cashdiscount, 0))")
                                   .arg(part(freight), part(other), part(cash));
        cnn().exec(QStringLiteral("UPDATE %1 SET Gross = Gross + %2, Payable = Payable + %2, Cashdiscount = %3, Freight = %4, "
                                  "Otheradj = %5 WHERE %6")
                       .arg(QString::fromLatin1(table), change, value(cash), value(freight), value(other), where));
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
            // Every view's net amount is what the month's invoices made payable.
            const Money payable = sql(QStringLiteral("SELECT SUM(Payable) FROM ") + reg->header
                                          + QStringLiteral(" WHERE Sdate >= ? AND Sdate < ?"),
                                      {first, last.addDays(1)});
            EXPECT_EQ(sumOf(bills, RegisterRowKind::Bill, 8), payable);
            EXPECT_EQ(shown(row.cells.at(7)), payable);
            EXPECT_EQ(sumOf(days, RegisterRowKind::Period, 7), payable);
            EXPECT_EQ(sumOf(products, RegisterRowKind::InvoiceTotal, 9), payable);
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
        // A bill's Other Adj. is what it made payable beyond its goods, less discounts,
        // with taxes.
        const Money payable = sql(QStringLiteral("SELECT SUM(Payable) FROM Sale WHERE Sdate >= ? AND Sdate < ?"),
                                  {first, last.addDays(1)});
        EXPECT_EQ(sumOf(students, RegisterRowKind::Bill, 5),
                  payable - sumOf(students, RegisterRowKind::Bill, 2) + sumOf(students, RegisterRowKind::Bill, 3)
                      - sumOf(students, RegisterRowKind::Bill, 4));
        cost += shown(row.cells.at(6));
    }
    EXPECT_EQ(shown(year.rows.at(12).cells.at(6)), cost);
    EXPECT_FALSE(cost.isZero());
}

} // namespace
} // namespace raridi::test
#endif
