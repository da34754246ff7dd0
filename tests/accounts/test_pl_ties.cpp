// On a year of vouchers from the benchmarks' generator: every figure of the profit and
// loss account, the balance sheet and the trial balances agrees with the others.

#include "support/BooksCheck.h"
#include "AccountsFixture.h"

#ifdef RARIDI_ACCOUNTS_BENCHDATA
#include "BenchData.h"
#include "accounts/pl/ModBalanceSheet.h"
#include "accounts/pl/ModPLAccount.h"
#include "accounts/pl/PlLists.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace accounts;

// The fixture lays down one set of books that the tests below read from different ends, so the
// amounts are picked to make wrong rounding or a wrong sign show. The generator's accounts get
// their group from their number: 9001 leaves 1 when divided by 8 and lands in group 3.
class PlTies : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        QString error;
        ASSERT_TRUE(bench::makeVoucherYear(cnn(), 90, 40, &error)) << error.toStdString();
        // The generator's accounts spread over the starter groups 2 to 9.
        cnn().exec(QStringLiteral("UPDATE Party SET Acctype = 2 + MOD(Pcode, 8) WHERE Pcode >= 9001"));
        // Day steps of 17 spread the twenty sales over the year: the first falls on 18 April 2024,
        // the last on 7 March 2025, and its money line three days later is still inside March.
        for (int i = 1; i <= 20; ++i) {
            const Date d = Date(2024, 4, 1).addDays(i * 17);
            cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Paid, Freight, Otheradj, Roundoff, Cashdiscount) "
                                      "VALUES (?, ?, ?, ?, 0, ?, ?)"),
                       {i, d, Money::fromPaise(10001 * i), Money::fromPaise(100 * i), Money::fromPaise(-3), Money::fromPaise(50)});
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate) VALUES (?, ?)"), {i, d.addDays(3)});
            // The type M line carries an amount that differs for each document (250.51 for the
            // first), the type A line a fixed 999. The number is bound twice because one statement
            // writes both rows.
            cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Type, Adjust) VALUES (?, 'M', ?), (?, 'A', 999)"),
                       {i, Money::fromPaise(25050 + i), i});
        }
        cnn().exec(QStringLiteral("INSERT INTO Product (Pno1, Pname) VALUES (1, 'CHALK'), (2, 'DUSTER')"));
        // Three of the four products of rate and quantity are not whole paise (333 x 1.5 = 499.5,
        // 333 x 2.25 = 749.25, 105 x 0.5 = 52.5), so the stock total depends on where the rounding
        // is done.
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Netrate, Qty) VALUES (1, 1, 333, 1.5), (1, 1, 333, 2.25), "
                                  "(2, 3, 1999, 3), (2, 1, 105, 0.5)"));
        // Sale lines: two rates of one product, fractional quantities, taxes and discounts.
        cnn().exec(QStringLiteral("INSERT INTO Saledetail (Sno, Pno1, Rate, Netrate, Qty, Taxper, Tax, Discount) VALUES "
                                  "(1, 1, 1050, 700, 3, 5, 158, 0), (2, 1, 1050, 700, 1.5, 5, 79, 25), "
                                  "(3, 1, 1200, 700, 2, 12, 288, 0), (4, 2, 33333, 19999, 0.75, 18, 4500, 333)"));
    }
    // Only the text before the first blank is parsed, so a word shown after the amount in the same
    // cell does not spoil the figure.
    static Money cell(ui::FlexGrid &g, int r, int c) { return Money::parseOrZero(g.TextMatrix(r, c).trimmed().section(QLatin1Char(' '), 0, 0)); }
};

TEST_F(PlTies, YearCellsAreTheirSumsAndTheSumsOfTheirDays)
{
    const FinancialYear y = readFinancialYear(cnn());
    const output::DrillModel year = buildYearModel(cnn(), y);
    // Fatal, because the loops below index the values by these rows.
    ASSERT_EQ(year.rows.size(), 12);
    int filled = 0;
    for (int r = 0; r < year.rows.size(); ++r) {
        const output::PeriodRow &p = year.rows.at(r);
        const output::DrillModel days = buildMonthModel(cnn(), p.first, p.last);
        for (int m = 0; m < kPlMeasureCount; ++m) {
            SCOPED_TRACE(QStringLiteral("%1 measure %2").arg(p.label).arg(m).toStdString());
            const auto &v = year.values.at(size_t(r)).at(size_t(m));
            // plSum answers with text, so the model's figure goes through amountText first. A
            // missing figure becomes an empty string, which keeps it apart from a figure of zero.
            const QString text = v ? output::amountText(*v) : QString();
            EXPECT_EQ(text, plSum(cnn(), PlMeasure(m), p.first, p.last));
            // The sum stays empty until a day has a figure. Days of 100 and -100 therefore give a
            // zero that is present, and a month whose days are all empty gives none, which is what
            // the month's cell must match.
            std::optional<Money> sum;
            for (size_t d = 0; d < days.values.size(); ++d)
                if (const auto &dv = days.values.at(d).at(size_t(m)))
                    sum = sum.value_or(Money()) + *dv;
            EXPECT_EQ(sum, v);
            filled += v ? 1 : 0;
        }
    }
    // Without this, a year in which every cell was empty would pass all the comparisons above.
    EXPECT_GT(filled, 20) << "the year has figures in most measures";
}

// The figure a list shows: its GRAND TOTAL, else its single DAY TOTAL, else its single
// record; empty when none of these stands alone.
std::optional<Money> shownFigure(const PlList &list)
{
    // The pointers lead into the caller's list and are used only within this call; the amount
    // itself is returned by value.
    std::vector<const output::ListRow *> grand, day, records;
    for (const output::ListRow &r : list.rows) {
        if (r.role == output::ListRowRole::GrandTotal)
            grand.push_back(&r);
        else if (r.role == output::ListRowRole::Total && r.level == 0)
            day.push_back(&r);
        else if (r.role == output::ListRowRole::Record)
            records.push_back(&r);
    }
    // One grand total wins over everything. With no grand total, one day total wins over its
    // records: one day with five records shows the day total. Two grand totals show nothing, since
    // the later choices require that there is none.
    const output::ListRow *shown = grand.size() == 1 ? grand.front()
        : day.size() == 1 && grand.empty()           ? day.front()
        : records.size() == 1 && grand.empty()       ? records.front()
                                                     : nullptr;
    if (!shown)
        return std::nullopt;
    return shown->amounts.back();
}

TEST_F(PlTies, ListsShowTheirFigures)
{
    const FinancialYear y = readFinancialYear(cnn());
    const output::DrillModel year = buildYearModel(cnn(), y);
    int busiest = 0;
    // Starting below zero lets the first month be taken even when it has no voucher lines; the
    // strict comparison below keeps the earlier of two equal months.
    qint64 most = -1;
    for (int r = 0; r < year.rows.size(); ++r) {
        const output::PeriodRow &p = year.rows.at(r);
        // The range ends before the day after the last one, so a line dated on the last day counts
        // even if its date carries a time.
        const qint64 n = cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Mdate >= ? AND Mdate < ?"),
                                      {p.first, p.last.addDays(1)}).toLongLong();
        if (n > most) {
            most = n;
            busiest = r;
        }
        for (int m = 0; m < kPlMeasureCount; ++m) {
            SCOPED_TRACE(QStringLiteral("%1 measure %2").arg(p.label).arg(m).toStdString());
            const PlList list = plList(cnn(), PlMeasure(m), false, p.first, p.last);
            ASSERT_TRUE(list.ok()) << list.failure.toStdString();
            const auto &figure = year.values.at(size_t(r)).at(size_t(m));
            // A month without a figure must give a list that paid zero, so this check runs for
            // every cell, while the shown figure is checked only for positive ones.
            EXPECT_EQ(list.paid, figure.value_or(Money()));
            if (figure && figure->paise() > 0) { // a figure of lines without debits lists none
                EXPECT_EQ(shownFigure(list), figure);
            }
        }
    }
    // Only the month with the most voucher lines is opened day by day; the others are checked by
    // their month lists alone.
    const output::PeriodRow &month = year.rows.at(busiest);
    const output::DrillModel days = buildMonthModel(cnn(), month.first, month.last);
    for (int d = 0; d < days.rows.size(); ++d)
        for (int m = 0; m < kPlMeasureCount; ++m) {
            const auto &figure = days.values.at(size_t(d)).at(size_t(m));
            if (!figure || figure->paise() <= 0)
                continue; // Enter opens no list there
            SCOPED_TRACE(QStringLiteral("%1 measure %2").arg(days.rows.at(d).label).arg(m).toStdString());
            // For a day's list both ends of the period are the same date, and the flag that was
            // false for the month lists is true.
            const PlList list = plList(cnn(), PlMeasure(m), true, days.rows.at(d).first, days.rows.at(d).first);
            EXPECT_EQ(shownFigure(list), figure);
        }
}

TEST_F(PlTies, SheetAndTrialBalancesAgree)
{
    // These sums serve parts (a) to (c). Part (d) deletes lines and must read them again.
    const QList<AccountSum> sums = accountSums(cnn());
    // (a) by group, all groups: each block is its accounts' lines; the grand total is
    // every line of the grouped accounts.
    ui::FlexGrid g;
    fillTrialBalanceByGroup(g, sums);
    // The figures come straight from the ledger, without accountSums. The inner joins leave out
    // lines whose account or group does not exist. A sum without GROUP BY yields exactly one row,
    // so a single next() is enough.
    const auto lineSum = [&](const QString &where) {
        auto rs = cnn().query(QStringLiteral("SELECT SUM(v.Cramount), SUM(v.Dramount) FROM Voucherdetail v JOIN Party p ON "
                                             "p.Pcode = v.Pcode JOIN AccountGroup g ON g.Groupno = p.Acctype ") + where);
        rs.next();
        return qMakePair(rs.money(0), rs.money(1));
    };
    const auto all = lineSum(QString());
    ASSERT_EQ(g.TextMatrix(g.Rows() - 1, 0), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(cell(g, g.Rows() - 1, 1), all.first);
    EXPECT_EQ(cell(g, g.Rows() - 1, 2), all.second);
    QHash<qint64, QPair<Money, Money>> blocks;
    for (const AccountSum &a : sums) {
        blocks[a.groupno].first += a.cr;
        blocks[a.groupno].second += a.dr;
    }
    for (auto it = blocks.constBegin(); it != blocks.constEnd(); ++it) {
        const auto lines = lineSum(QStringLiteral("WHERE p.Acctype = %1").arg(it.key()));
        EXPECT_EQ(it.value(), lines) << it.key();
    }
    // (b) each sheet group row is its block's net on the same side; with the expense
    // group the nets make the grand total's net.
    const QList<SheetRow> sheet = buildBalanceSheet(cnn());
    const qint64 expense = cnn().scalar(QStringLiteral("SELECT Expenseaccno FROM Raridi")).toLongLong();
    // The expense group is put in by hand because the sheet's group rows are expected to leave it
    // out; value() gives a zero pair if that group has no accounts.
    Money nets = blocks.value(expense).first - blocks.value(expense).second;
    for (const SheetRow &r : sheet) {
        if (r.kind != SheetRow::Group)
            continue;
        const auto b = blocks.value(r.groupno);
        const Money net = r.cr.value_or(Money()) - r.dr.value_or(Money());
        EXPECT_EQ(net, b.first - b.second) << r.label.toStdString();
        nets += net;
    }
    // The row checks above cannot notice a group that the sheet leaves out, as there is no row to
    // compare. Its net would be missing here.
    EXPECT_EQ(nets, all.first - all.second);
    // (c) each row of the trial balance by account is its account in (a): the cash group
    // swapped, the employees' credits dropped.
    const TrialGroups tg = readTrialGroups(cnn());
    for (const TrialRow &t : trialBalanceRows(sums, tg)) {
        const AccountSum &a = t.account;
        // An unset group becomes -1, so its branch is taken by no account unless a group bears
        // that number.
        if (a.groupno == tg.cash.value_or(-1)) {
            EXPECT_EQ(t.income, a.dr);
            EXPECT_EQ(t.expense, a.cr);
        } else if (a.groupno == tg.employee.value_or(-1)) {
            EXPECT_EQ(t.income, Money());
            EXPECT_EQ(t.expense, a.dr);
        } else {
            EXPECT_EQ(t.income, a.cr);
            EXPECT_EQ(t.expense, a.dr);
        }
        EXPECT_NE(a.groupno, tg.student.value_or(-1));
        EXPECT_NE(a.groupno, tg.purchase.value_or(-1));
    }
    // (e) STOCK IN HAND is its list's total; SALES PROFIT / LOSS is the list's Net Profit
    // plus the invoices' other adjustments.
    QString title;
    fillStockInHand(cnn(), g, &title);
    // The same grid is filled again for each list, so a figure must be read out before the next
    // fill replaces it.
    const Money stockList = cell(g, g.Rows() - 1, 3);
    for (const SheetRow &r : sheet) {
        if (r.kind == SheetRow::Stock) {
            EXPECT_EQ(r.dr.value_or(Money()), stockList);
        }
        if (r.kind == SheetRow::SalesProfit) {
            const SaleFigures f = saleFigures(cnn());
            EXPECT_EQ(r.cr.value_or(Money()) - r.dr.value_or(Money()), f.netSales() - f.cost);
        }
    }
    // The rows give 500, 749, 5997 and 53 paise, 7299 together. Rounding only the unrounded sum of
    // 7298.25 would give 7298.
    EXPECT_EQ(stockList, Money::fromPaise(500 + 749 + 5997 + 53)) << "each stock row rounded to paise once";
    // TAXES is its list's grand total; SALES PROFIT / LOSS is the product list's grand Net Profit.
    fillTaxesAndDuties(cnn(), g, &title);
    const Money taxList = cell(g, g.Rows() - 1, 5);
    EXPECT_EQ(taxList, Money::fromPaise(158 + 79 + 288 + 4500));
    fillSalesProfitByProduct(cnn(), g, &title);
    // The grand total is looked up by its label, not assumed to be the last row; if the label
    // occurs more than once, the last one counts.
    int grand = -1;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == QStringLiteral("GRAND TOTAL"))
            grand = r;
    ASSERT_GT(grand, 0);
    const Money netProfit = cell(g, grand, 10);
    // The checks in the loop run only for rows that exist, so the flags make a sheet without these
    // rows fail.
    bool sawTaxes = false, sawProfit = false;
    for (const SheetRow &r : sheet) {
        if (r.kind == SheetRow::Taxes) {
            sawTaxes = true;
            EXPECT_EQ(r.cr.value_or(Money()) - r.dr.value_or(Money()), taxList);
        }
        if (r.kind == SheetRow::SalesProfit) {
            sawProfit = true;
            EXPECT_EQ(r.cr.value_or(Money()) - r.dr.value_or(Money()), netProfit + saleFigures(cnn()).adjustments);
        }
    }
    EXPECT_TRUE(sawTaxes);
    EXPECT_TRUE(sawProfit);
    // (d) balanced vouchers only: credit equals debit.
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Mno LIKE 'CRV%' OR Mno LIKE 'CPV%'"));
    auto rs = cnn().query(QStringLiteral("SELECT Mno FROM Voucherdetail GROUP BY Mno HAVING SUM(Cramount) <> SUM(Dramount)"));
    // The numbers are collected before any delete, so the table does not change while the query is
    // still being read.
    QStringList unbalanced;
    while (rs.next())
        unbalanced << rs.text(0);
    for (const QString &m : unbalanced)
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Mno = ?"), {m});
    fillTrialBalanceByGroup(g, accountSums(cnn()));
    EXPECT_EQ(cell(g, g.Rows() - 1, 1), cell(g, g.Rows() - 1, 2));
}

} // namespace
} // namespace raridi::test
#endif
