#pragma once
// The benchmarks' data generator: fills a data file made from the template the way the
// program's own routines would, so that the benchmarks measure real rows. Each area
// adds the makers of its documents here; a benchmark calls the ones it needs.
//
//   db::Connection cnn = bench::openFreshDataFile(tempFolder, "stock");
//   bench::makeProducts(cnn, 1000, 300);     // 700 items through the product save,
//   bench::makeOpeningStock(cnn, 3000);      // 300 books with their titles
//   bench::makeStockRows(cnn, 5000);         // more stock rows, as purchases leave them

#include "db/Connection.h"

#include <QString>

namespace raridi::bench {

// The PostgreSQL server of the benchmarks (RARIDI_BENCH_PG, else RARIDI_TEST_PG); empty
// when none is named.
QString benchServer();

// A new data file from the template: SQLite in `folder`, or on the benchmarks' server
// when `postgres` is set (replacing a data file of that name).
db::Connection openFreshDataFile(const QString &folder, const QString &name, bool postgres = false);

// `total` products numbered from 1: the last `books` of them book titles (Type 2 with a
// Bookmaster row, an author and a publisher), the others items saved through the
// product master's save.
void makeProducts(db::Connection &cnn, int total, int books);

// `lines` opening stock lines through the opening stock routine, spread over the
// products made by makeProducts, stock types for sale and library, several rates.
void makeOpeningStock(db::Connection &cnn, int lines);

// Adds stock rows through the stock routines (new net rates of the products) until the
// data file holds `total` of them.
void makeStockRows(db::Connection &cnn, int total);

// A school year of fees: `students` admissions with their accounts and admission fees,
// `months` demand bills each of `heads` fee heads, every bill paid by its own receipt,
// and `voucherLines` lines of entered vouchers. No ledger lines of the documents: the
// account verification writes them.
void makeFeeYear(db::Connection &cnn, int students, int months, int heads, int voucherLines);

} // namespace raridi::bench
