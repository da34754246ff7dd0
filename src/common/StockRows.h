#pragma once
// Stock rows: the quantity on hand of a product, held in one row of table Stock per
// product, stock type and net rate (unit cost). Every change of a stock row's quantity
// goes through these routines; they run on the caller's connection, so a document and
// its stock change are saved in the caller's one transaction:
//
//   db::Transaction tx(cnn);
//   ...write the purchase line...
//   AddStockByRate(cnn, pno, qty, netRate, mrp, StockType::Sale);
//   tx.commit();
//
// Net rates and prices are money (whole paise) and are matched exactly; quantities are
// numbers. A stock row is removed when a change (a removal, or an addition joining a
// row that was below 0) brings its quantity to exactly 0. A
// removal larger than the row leaves a negative quantity (deleting a purchase whose
// goods were partly sold must go through); the sale screen checks with CheckStockQty
// before it takes stock, and takes it with TakeStockBySno.

#include "db/Money.h"

#include <optional>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

namespace StockType {
inline constexpr int Sale = 1;
inline constexpr int Library = 2;
inline constexpr int Others = 3;
} // namespace StockType

// Adds qty to the stock row of this product, stock type and net rate; any row of the
// product and type with that net rate is joined (the oldest first), otherwise a new
// row is made. When a row is joined, qty receives its new total and the row takes the
// latest mrp (when one is given); a row the addition brings to exactly 0 is deleted.
// A negative qty records a shortfall (goods taken that no row holds). A stock type of
// 0 or less leaves Stock empty on a new row. Returns the stock row number (Sno) used.
qint64 AddStockByRate(db::Connection &cnn, qint64 product, double &qty, Money netRate,
                      std::optional<Money> mrp, int stockType);

// Takes qty from the stock row of this product, net rate and stock type (the oldest
// when there are several); deletes the row when its quantity comes to 0. No such row:
// nothing happens. Returns whether a row was changed.
bool SubtractStockByRate(db::Connection &cnn, qint64 product, double qty, Money netRate,
                         int stockType);

// True when the stock row exists and holds at least qty. When it exists but holds
// less, available receives its quantity; otherwise available is 0. A row without a
// quantity holds 0.
bool CheckStockQty(db::Connection &cnn, qint64 stockNo, double qty, double &available);

// Takes qty from the stock row stockNo, deleting it when its quantity comes to 0.
// No such row: nothing happens. Returns whether a row was changed.
bool SubtractStockBySno(db::Connection &cnn, qint64 stockNo, double qty);

// Takes qty from the stock row stockNo in one conditional write: only while the row
// is the product's and holds at least qty, deleting it when it comes to 0. Two
// desktops selling the last pieces at once cannot both take them: the write of the
// later one finds too little and changes nothing. Refused: false, and available
// receives what the row holds at that moment (0 when there is no such row of the
// product). Run it in the transaction of the line that sells.
bool TakeStockBySno(db::Connection &cnn, qint64 stockNo, qint64 product, double qty, double &available);

// Gives qty back to the stock row stockNo (qty receives the new total). When the row
// no longer exists (it was removed at 0), or its number now belongs to another
// product's row, a new row is made with the product, qty,
// net rate, mrp and the stock type given (the type of the stock the line was sold
// from). Returns the stock row number: stockNo, or the new row's number, which the
// sale line must refer to from then on.
qint64 AddStockBySno(db::Connection &cnn, qint64 stockNo, qint64 product, double &qty,
                     Money netRate, std::optional<Money> mrp, int stockType);

} // namespace raridi::common
