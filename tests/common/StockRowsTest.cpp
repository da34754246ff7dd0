// Stock rows: joining a purchase to the row of the same product, type and net rate,
// removals down to zero, the sale check and giving quantity back to a removed row.

#include "common/StockRows.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

class StockRowsTest : public test::DbTest {
protected:
    qint64 addRow(qint64 pno, int type, const char *netRate, double qty, const char *mrp = "20.00")
    {
        cnn().exec("INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (?, ?, ?, ?, ?)",
                   {pno, type > 0 ? db::Param(type) : db::Param(), Money::parse(mrp),
                    Money::parse(netRate), qty});
        return cnn().lastInsertId();
    }
    int rowCount()
    {
        return cnn().scalar("SELECT COUNT(*) FROM Stock").toInt();
    }
    double qtyOf(qint64 sno)
    {
        return cnn().scalar("SELECT Qty FROM Stock WHERE Sno = ?", {sno}).toDouble();
    }
    bool exists(qint64 sno)
    {
        return cnn().scalar("SELECT COUNT(*) FROM Stock WHERE Sno = ?", {sno}).toInt() == 1;
    }
};

TEST_F(StockRowsTest, PurchaseJoinsTheRowOfTheSameRateAndHandsBackTheTotal)
{
    const qint64 row = addRow(7, StockType::Sale, "12.50", 4, "15.00");
    double qty = 10;
    const qint64 used = AddStockByRate(cnn(), 7, qty, Money::parse("12.50"), Money::parse("16.00"),
                                       StockType::Sale);
    EXPECT_EQ(used, row);
    EXPECT_DOUBLE_EQ(qty, 14);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_DOUBLE_EQ(qtyOf(row), 14);
    // The joined row takes the latest printed price.
    auto rs = cnn().query("SELECT mrp, Stock FROM Stock WHERE Sno = ?", {row});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.money("mrp"), Money::parse("16.00"));
    EXPECT_EQ(rs.integer("Stock"), StockType::Sale);
}

TEST_F(StockRowsTest, PurchaseFindsTheMatchingRateBeyondTheFirstRow)
{
    addRow(7, StockType::Sale, "12.00", 3);
    const qint64 second = addRow(7, StockType::Sale, "12.50", 4);
    double qty = 10;
    EXPECT_EQ(AddStockByRate(cnn(), 7, qty, Money::parse("12.50"), std::nullopt, StockType::Sale), second);
    EXPECT_EQ(rowCount(), 2); // no duplicate row of the same rate
    EXPECT_DOUBLE_EQ(qtyOf(second), 14);
    EXPECT_DOUBLE_EQ(qty, 14);
}

TEST_F(StockRowsTest, PurchaseStartsANewRowForAnotherRateTypeOrProduct)
{
    addRow(7, StockType::Sale, "12.50", 4);
    struct Case {
        qint64 pno;
        int type;
        const char *rate;
    } cases[] = {{7, StockType::Sale, "12.00"}, {7, StockType::Library, "12.50"}, {8, StockType::Sale, "12.50"}};
    int expected = 1;
    for (const Case &c : cases) {
        double qty = 5;
        const qint64 sno = AddStockByRate(cnn(), c.pno, qty, Money::parse(c.rate), Money::parse("20.00"), c.type);
        EXPECT_EQ(rowCount(), ++expected) << c.pno << " " << c.type << " " << c.rate;
        EXPECT_DOUBLE_EQ(qty, 5);
        EXPECT_DOUBLE_EQ(qtyOf(sno), 5);
    }
}

TEST_F(StockRowsTest, NewRowWithoutTypeLeavesStockEmpty)
{
    double qty = 2;
    const qint64 sno = AddStockByRate(cnn(), 9, qty, Money::parse("5.00"), std::nullopt, 0);
    auto rs = cnn().query("SELECT Stock, mrp FROM Stock WHERE Sno = ?", {sno});
    ASSERT_TRUE(rs.next());
    EXPECT_TRUE(rs.isNull("Stock"));
    EXPECT_TRUE(rs.isNull("mrp"));
}

TEST_F(StockRowsTest, RemovalDeletesAtZeroAndMayGoBelow)
{
    const qint64 a = addRow(7, StockType::Sale, "12.50", 4);
    EXPECT_TRUE(SubtractStockByRate(cnn(), 7, 4, Money::parse("12.50"), StockType::Sale));
    EXPECT_FALSE(exists(a));

    const qint64 b = addRow(7, StockType::Sale, "12.50", 4);
    EXPECT_TRUE(SubtractStockByRate(cnn(), 7, 5, Money::parse("12.50"), StockType::Sale));
    EXPECT_DOUBLE_EQ(qtyOf(b), -1);

    // A rate, type or product that no row has changes nothing.
    EXPECT_FALSE(SubtractStockByRate(cnn(), 7, 1, Money::parse("12.49"), StockType::Sale));
    EXPECT_FALSE(SubtractStockByRate(cnn(), 7, 1, Money::parse("12.50"), StockType::Library));
    EXPECT_FALSE(SubtractStockByRate(cnn(), 6, 1, Money::parse("12.50"), StockType::Sale));
    EXPECT_DOUBLE_EQ(qtyOf(b), -1);
}

TEST_F(StockRowsTest, AShortfallMadeGoodLeavesNoRowAndRowNumbersAreNeverGivenAgain)
{
    // Goods taken that no row held (a row below 0), then the same quantity added back.
    const qint64 shortRow = addRow(7, StockType::Sale, "12.50", -3);
    double qty = 3;
    EXPECT_EQ(AddStockByRate(cnn(), 7, qty, Money::parse("12.50"), std::nullopt, StockType::Sale), shortRow);
    EXPECT_DOUBLE_EQ(qty, 0);
    EXPECT_FALSE(exists(shortRow));

    // The highest row went: the next row still gets a number of its own, so a sale line
    // that kept the old number never points at another product's goods.
    double more = 5;
    const qint64 next = AddStockByRate(cnn(), 8, more, Money::parse("9.00"), std::nullopt, StockType::Sale);
    EXPECT_GT(next, shortRow);
}

TEST_F(StockRowsTest, RowsWithoutRateOrQuantityAreNotTakenForAnyRate)
{
    cnn().exec("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (7, 1, 3)");
    cnn().exec("INSERT INTO Stock (Pno1, Stock, Netrate) VALUES (8, 1, 500)");
    const qint64 noQty = cnn().lastInsertId();

    EXPECT_FALSE(SubtractStockByRate(cnn(), 7, 3, Money::parse("1.00"), StockType::Sale));
    double qty = 2;
    AddStockByRate(cnn(), 7, qty, Money::parse("1.00"), std::nullopt, StockType::Sale);
    EXPECT_EQ(rowCount(), 3); // a row of its own, not merged into the one without a rate

    double available = -1;
    EXPECT_FALSE(CheckStockQty(cnn(), noQty, 1, available)); // no quantity holds nothing
    EXPECT_DOUBLE_EQ(available, 0);
}

TEST_F(StockRowsTest, SaleCheckAnswersWithTheAvailableQuantity)
{
    const qint64 sno = addRow(7, StockType::Sale, "12.50", 5);
    struct Case {
        qint64 sno;
        double qty;
        bool ok;
        double available;
    } cases[] = {{sno, 5, true, 0}, {sno, 4, true, 0}, {sno, 6, false, 5}, {sno + 100, 1, false, 0}};
    for (const Case &c : cases) {
        double available = -1;
        EXPECT_EQ(CheckStockQty(cnn(), c.sno, c.qty, available), c.ok) << c.sno << " " << c.qty;
        EXPECT_DOUBLE_EQ(available, c.available) << c.sno << " " << c.qty;
    }
}

TEST_F(StockRowsTest, SaleTakesByRowNumberAndGivesBackToTheSameRow)
{
    const qint64 sno = addRow(7, StockType::Sale, "12.50", 5);
    EXPECT_TRUE(SubtractStockBySno(cnn(), sno, 2));
    EXPECT_DOUBLE_EQ(qtyOf(sno), 3);
    double qty = 2;
    EXPECT_EQ(AddStockBySno(cnn(), sno, 7, qty, Money::parse("12.50"), Money::parse("20.00"), StockType::Sale), sno);
    EXPECT_DOUBLE_EQ(qty, 5);
    EXPECT_DOUBLE_EQ(qtyOf(sno), 5);
    EXPECT_FALSE(SubtractStockBySno(cnn(), sno + 100, 1));
}

// The take of a sale: only while the row is the product's and holds the quantity; a
// refusal tells what the row holds then and changes nothing.
TEST_F(StockRowsTest, TakingBySaleNeverGoesBelowZero)
{
    const qint64 sno = addRow(7, StockType::Sale, "12.50", 5);
    struct Case {
        qint64 product;
        double qty;
        bool taken;
        double available;
        double left; // -1: the row is gone
    } const cases[] = {
        {8, 1, false, 0, 5},   // another product's row
        {7, 6, false, 5, 5},   // more than it holds
        {7, 2, true, 0, 3},
        {7, 3.0000000001, true, 0, -1}, // sold to 0 (within the arithmetic's dust): gone
        {7, 1, false, 0, -1},  // no such row any more
    };
    for (const Case &c : cases) {
        double available = -7;
        EXPECT_EQ(TakeStockBySno(cnn(), sno, c.product, c.qty, available), c.taken) << c.qty;
        EXPECT_EQ(available, c.available) << c.qty;
        if (c.left < 0)
            EXPECT_FALSE(exists(sno)) << c.qty;
        else
            EXPECT_DOUBLE_EQ(qtyOf(sno), c.left) << c.qty;
    }
}

TEST_F(StockRowsTest, GivingBackToARemovedRowRecreatesItWithItsType)
{
    const qint64 sno = addRow(7, StockType::Library, "12.50", 3, "30.00");
    EXPECT_TRUE(SubtractStockBySno(cnn(), sno, 3));
    EXPECT_FALSE(exists(sno));

    double qty = 3;
    const qint64 again = AddStockBySno(cnn(), sno, 7, qty, Money::parse("12.50"), Money::parse("30.00"),
                                       StockType::Library);
    auto rs = cnn().query("SELECT * FROM Stock WHERE Sno = ?", {again});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.integer("Pno1"), 7);
    EXPECT_DOUBLE_EQ(rs.number("Qty"), 3);
    EXPECT_EQ(rs.money("Netrate"), Money::parse("12.50"));
    EXPECT_EQ(rs.money("mrp"), Money::parse("30.00"));
    EXPECT_EQ(rs.integer("Stock"), StockType::Library); // still listed with the library stock
}

TEST_F(StockRowsTest, GivingBackNeverAddsToAnotherProductsRowOfThatNumber)
{
    const qint64 sno = addRow(7, StockType::Sale, "12.50", 2);
    EXPECT_TRUE(SubtractStockBySno(cnn(), sno, 2));
    // The number of the removed row now belongs to another product's row.
    cnn().exec("INSERT INTO Stock (Sno, Pno1, Stock, Netrate, Qty) VALUES (?, 8, 1, 900, 10)", {sno});

    double qty = 2;
    const qint64 again = AddStockBySno(cnn(), sno, 7, qty, Money::parse("12.50"), std::nullopt,
                                       StockType::Sale);
    EXPECT_NE(again, sno);
    EXPECT_DOUBLE_EQ(qtyOf(sno), 10); // the other product's row is untouched
    EXPECT_DOUBLE_EQ(qtyOf(again), 2);
    EXPECT_DOUBLE_EQ(qty, 2);
}

TEST_F(StockRowsTest, StockChangeRollsBackWithTheCallersDocument)
{
    const qint64 sno = addRow(7, StockType::Sale, "12.50", 4);
    {
        db::Transaction tx(cnn());
        double qty = 6;
        AddStockByRate(cnn(), 7, qty, Money::parse("12.50"), std::nullopt, StockType::Sale);
        SubtractStockBySno(cnn(), sno, 1);
        // the document's own save fails: no commit
    }
    EXPECT_DOUBLE_EQ(qtyOf(sno), 4);
    EXPECT_EQ(rowCount(), 1);
}

} // namespace
