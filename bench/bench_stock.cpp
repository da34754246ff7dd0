// The stock lists on a school's year of stock: 1,000 products (300 of them books),
// 3,000 opening stock lines and 5,000 stock rows, made through the program's routines.
// Goals (SQLite): each stock list under 0.2 s, the opening stock list under 0.2 s, the
// product master's F2 list under 0.1 s. On PostgreSQL too when RARIDI_BENCH_PG (or
// RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "db/Schema.h"
#include "stock/ModProductmaster.h"
#include "stock/ModStockstatus.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

// The directory is made on the first call and kept until the program ends, because the data files
// in it serve several benchmarks.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// One data file per backend, made on first use.
db::Connection *dataFile(bool postgres)
{
    // Keyed by the postgres flag. The map owns the connections for the life of the process, so the
    // raw pointers handed out stay valid from one benchmark to the next.
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    // Nothing is stored for a missing server, so each PostgreSQL benchmark comes through here
    // again and gets null.
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("stock"), postgres));
    // The clock starts once the file is open, so the printed seconds cover only the three make
    // calls.
    const auto start = std::chrono::steady_clock::now();
    bench::makeProducts(*cnn, 1000, 300);
    bench::makeOpeningStock(*cnn, 3000);
    bench::makeStockRows(*cnn, 5000);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Goes to stderr to stay out of the results on stdout. The counts are read back from the
    // tables, so they show what was stored rather than what was asked for.
    std::fprintf(stderr, "stock data on %s: %.1f s to generate (%lld stock rows, %lld opening lines)\n",
                 postgres ? "PostgreSQL" : "SQLite", s,
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Prodstockopening")).toLongLong());
    // Stored only after all the data is made: an exception on the way leaves no half-filled file
    // to be found by the next call.
    return (files[postgres] = std::move(cnn)).get();
}

// The goal is only shown beside the result as a label; a slower run does not fail.
void BM_StockList(benchmark::State &state, bool postgres, stock::StockList list, const char *goal)
{
    // Fetched before the timed loop, so the first benchmark on a backend does not count the making
    // of the data.
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        rows = stock::readStockList(*cnn, list).rows.size();
    // A plain counter, neither summed nor divided by the iterations: the rows of the last read.
    state.counters["rows"] = double(rows);
    state.SetLabel(goal);
}

void BM_OpeningStockList(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        rows = stock::listOpeningStock(*cnn).size();
    state.counters["rows"] = double(rows);
    state.SetLabel("goal < 200 ms");
}

void BM_ProductList(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        rows = stock::listProducts(*cnn).size();
    state.counters["rows"] = double(rows);
    state.SetLabel("goal < 100 ms");
}

} // namespace

BENCHMARK_CAPTURE(BM_StockList, items_sqlite, false, stock::StockList::Items, "goal < 200 ms")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockList, books_sqlite, false, stock::StockList::BooksForSale, "goal < 200 ms")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockList, library_sqlite, false, stock::StockList::LibraryBooks, "goal < 200 ms")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpeningStockList, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductList, sqlite, false)->Unit(benchmark::kMillisecond);
// The goals are set for SQLite, so these three pass an empty label.
BENCHMARK_CAPTURE(BM_StockList, items_postgres, true, stock::StockList::Items, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockList, books_postgres, true, stock::StockList::BooksForSale, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockList, library_postgres, true, stock::StockList::LibraryBooks, "")->Unit(benchmark::kMillisecond);
// Work done in the server's own process shows in the Time column, not under CPU.
BENCHMARK_CAPTURE(BM_OpeningStockList, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductList, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
