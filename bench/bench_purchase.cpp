// Purchase invoices on a school's year of purchases: 1,000 products, 2,000 invoices of
// 5 lines entered through the line routine, a ledger of 300,000 lines.
// Goals (SQLite): adding a line (one transaction: line, stock, header, ledger line,
// audit row) under 15 ms; loading a 20-line invoice under 20 ms; the F2 list under
// 0.2 s. On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "InvoiceBench.h"
#include "BenchSize.h"

#include "stock/purchase/ModPurchase.h"

#include <benchmark/benchmark.h>

using namespace raridi;

namespace {

const int kInvoices = bench::sized(2000, 20);
const int kLedgerLines = bench::sized(300000, 600);
constexpr qint64 kLongInvoice = 9000;

stock::PurchaseScreenState screenFor(qint64 serial)
{
    stock::PurchaseScreenState st;
    st.serialText = QString::number(serial);
    st.dateText = QStringLiteral("15/09/2024");
    st.supplier = 5001;
    st.supplierName = QStringLiteral("SUPPLIER 001");
    return st;
}

stock::PurchaseLineEntry lineAt(int position)
{
    stock::PurchaseLineEntry e;
    e.productName = QStringLiteral("ITEM");
    e.product = 1 + position % 500;
    e.stockType = 1;
    e.qty = QStringLiteral("4");
    e.rate = QStringLiteral("25.50");
    e.taxPercent = QStringLiteral("5");
    e.amount = QStringLiteral("102.00");
    e.position = position;
    return e;
}

db::Connection *dataFile(bool postgres)
{
    return bench::invoiceDataFile(postgres, QStringLiteral("purchase"), QStringLiteral("Purchase"),
                                  QStringLiteral("Purchasedetail"), [](db::Connection &cnn, bool) {
                                      {
                                          db::Transaction tx(cnn);
                                          bench::addOldLedgerLines(cnn, kLedgerLines);
                                          tx.commit();
                                      }
                                      bench::makePurchases(cnn, bench::sized(50, 5), kInvoices, 5);
                                      // One long invoice of 20 lines.
                                      stock::PurchaseScreenState st = screenFor(kLongInvoice);
                                      for (int p = 1; p <= 20; ++p) {
                                          const stock::PurchaseOutcome out = stock::addPurchaseLine(cnn, st, lineAt(p));
                                          st.loadedItems = out.header.items;
                                          st.loadedTotal = out.header.total;
                                      }
                                  });
}

void BM_LineAdd(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    qint64 serial = 20000;
    for (auto _ : state) {
        // The first line of a new invoice: it makes the header and the ledger line too.
        const stock::PurchaseOutcome out = stock::addPurchaseLine(*cnn, screenFor(++serial), lineAt(1));
        if (out.status != stock::PurchaseOutcome::Done)
            state.SkipWithError("line not stored");
    }
}

void BM_LoadLongInvoice(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    for (auto _ : state) {
        const stock::PurchaseInvoice inv = stock::loadPurchase(*cnn, kLongInvoice);
        if (inv.lines.size() != 20)
            state.SkipWithError("the invoice lost lines");
    }
}

void BM_List(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    size_t rows = 0;
    for (auto _ : state)
        rows = stock::listPurchases(*cnn).size();
    state.counters["invoices"] = double(rows);
}

BENCHMARK_CAPTURE(BM_LineAdd, sqlite_goal_15ms, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_LoadLongInvoice, sqlite_goal_20ms, false)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_List, sqlite_goal_200ms, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_LineAdd, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_LoadLongInvoice, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_List, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
