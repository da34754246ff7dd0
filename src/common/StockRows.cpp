#include "common/StockRows.h"

#include "db/Connection.h"

#include <cmath>

namespace raridi::common {

namespace {

// Quantities are numbers typed by clerks (whole pieces, sometimes a fraction); a
// remainder this small is the arithmetic's dust, not stock.
bool isZeroQty(double q)
{
    return std::abs(q) < 1e-9;
}

db::Param mrpParam(const std::optional<Money> &mrp)
{
    return mrp ? db::Param(*mrp) : db::Param();
}

db::Param typeParam(int stockType)
{
    return stockType > 0 ? db::Param(stockType) : db::Param();
}

// The quantity of a stock row after a change; the row is deleted when it is 0.
void dropWhenEmpty(db::Connection &cnn, qint64 sno)
{
    const QVariant q = cnn.scalar("SELECT COALESCE(Qty, 0) FROM Stock WHERE Sno = ?", {sno});
    if (q.isValid() && isZeroQty(q.toDouble()))
        cnn.exec("DELETE FROM Stock WHERE Sno = ?", {sno});
}

qint64 insertRow(db::Connection &cnn, qint64 product, double qty, Money netRate,
                 const std::optional<Money> &mrp, int stockType)
{
    cnn.exec("INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (?, ?, ?, ?, ?)",
             {product, typeParam(stockType), mrpParam(mrp), netRate, qty});
    return cnn.lastInsertId();
}

} // namespace

qint64 AddStockByRate(db::Connection &cnn, qint64 product, double &qty, Money netRate,
                      std::optional<Money> mrp, int stockType)
{
    db::Transaction tx(cnn);
    auto rs = cnn.query("SELECT Sno FROM Stock WHERE Pno1 = ? AND COALESCE(Stock, 0) = ? "
                        "AND Netrate = ? ORDER BY Sno",
                        {product, stockType > 0 ? stockType : 0, netRate});
    qint64 sno = 0;
    if (rs.next()) {
        sno = rs.integer(0);
        cnn.exec("UPDATE Stock SET Qty = COALESCE(Qty, 0) + ? WHERE Sno = ?", {qty, sno});
        if (mrp)
            cnn.exec("UPDATE Stock SET mrp = ? WHERE Sno = ?", {*mrp, sno});
        qty = cnn.scalar("SELECT Qty FROM Stock WHERE Sno = ?", {sno}).toDouble();
        // A shortfall made good (a negative row joined by a positive quantity, or the
        // other way round) leaves nothing on hand: the row goes, as after a removal.
        dropWhenEmpty(cnn, sno);
    } else {
        sno = insertRow(cnn, product, qty, netRate, mrp, stockType);
    }
    tx.commit();
    return sno;
}

bool SubtractStockByRate(db::Connection &cnn, qint64 product, double qty, Money netRate,
                         int stockType)
{
    db::Transaction tx(cnn);
    auto rs = cnn.query("SELECT Sno FROM Stock WHERE Pno1 = ? AND COALESCE(Stock, 0) = ? "
                        "AND Netrate = ? ORDER BY Sno",
                        {product, stockType > 0 ? stockType : 0, netRate});
    if (!rs.next())
        return false;
    const qint64 sno = rs.integer(0);
    cnn.exec("UPDATE Stock SET Qty = COALESCE(Qty, 0) - ? WHERE Sno = ?", {qty, sno});
    dropWhenEmpty(cnn, sno);
    tx.commit();
    return true;
}

bool CheckStockQty(db::Connection &cnn, qint64 stockNo, double qty, double &available)
{
    available = 0;
    const QVariant q = cnn.scalar("SELECT COALESCE(Qty, 0) FROM Stock WHERE Sno = ?", {stockNo});
    if (!q.isValid())
        return false;
    const double onHand = q.toDouble();
    if (qty <= onHand)
        return true;
    available = onHand;
    return false;
}

bool SubtractStockBySno(db::Connection &cnn, qint64 stockNo, double qty)
{
    db::Transaction tx(cnn);
    if (cnn.exec("UPDATE Stock SET Qty = COALESCE(Qty, 0) - ? WHERE Sno = ?", {qty, stockNo}) == 0)
        return false;
    dropWhenEmpty(cnn, stockNo);
    tx.commit();
    return true;
}

bool TakeStockBySno(db::Connection &cnn, qint64 stockNo, qint64 product, double qty, double &available)
{
    available = 0;
    db::Transaction tx(cnn);
    // The comparison allows the arithmetic's dust, so that a row is sold down to 0.
    if (cnn.exec("UPDATE Stock SET Qty = COALESCE(Qty, 0) - ? WHERE Sno = ? AND Pno1 = ? "
                 "AND COALESCE(Qty, 0) >= ? - 0.000000001",
                 {qty, stockNo, product, qty})
        > 0) {
        dropWhenEmpty(cnn, stockNo);
        tx.commit();
        return true;
    }
    const QVariant q = cnn.scalar("SELECT COALESCE(Qty, 0) FROM Stock WHERE Sno = ? AND Pno1 = ?", {stockNo, product});
    if (q.isValid())
        available = q.toDouble();
    tx.commit();
    return false;
}

qint64 AddStockBySno(db::Connection &cnn, qint64 stockNo, qint64 product, double &qty,
                     Money netRate, std::optional<Money> mrp, int stockType)
{
    db::Transaction tx(cnn);
    qint64 sno = stockNo;
    // The row must still be this product's: a removed row's number may have been given
    // to another row since.
    if (cnn.exec("UPDATE Stock SET Qty = COALESCE(Qty, 0) + ? WHERE Sno = ? AND Pno1 = ?",
                 {qty, stockNo, product}) > 0) {
        qty = cnn.scalar("SELECT Qty FROM Stock WHERE Sno = ?", {stockNo}).toDouble();
    } else {
        sno = insertRow(cnn, product, qty, netRate, mrp, stockType);
    }
    tx.commit();
    return sno;
}

} // namespace raridi::common
