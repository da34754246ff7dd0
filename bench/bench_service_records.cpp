// The service record in force of every employee at one date, in one query: 3,000
// employees with five records each. Goal (SQLite): under 100 ms. On PostgreSQL too
// when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "staff/ModEmpStatus.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

constexpr int kEmployees = 3000;
constexpr int kRecordsEach = 5;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::Connection *dataFile(bool postgres)
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so each backend's data is built once and its connection kept until the program ends.
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(
        bench::openFreshDataFile(folder().path(), QStringLiteral("servicerecords"), postgres));
    db::Transaction tx(*cnn);
    int sno = 0;
    // Each employee's records start two months apart, from April to December 2024, shifted by 0 to
    // 19 days so that the start dates differ. Employee 25 starts on the 6th of each of those
    // months. On 15/09/2024 the records with k = 0, 1 and 2 have begun, and the August one (k = 2)
    // is the latest.
    for (int e = 1; e <= kEmployees; ++e)
        for (int k = 0; k < kRecordsEach; ++k)
            cnn->exec(QStringLiteral("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype, Department, Designation, "
                                     "Dcbasis, nitems, NetSalary) VALUES (?, ?, ?, 1, 1, 1, 'T', 1, ?)"),
                      {++sno, Date(2024, 4, 1).addMonths(k * 2).addDays(e % 20), e, Money::fromRupees(10000 + k)});
    tx.commit();
    // Stored only after the commit, so an exception while filling leaves no half-filled entry to
    // be found later. Moving the pointer leaves the connection object where it is, so tx still
    // refers to a live one when it is destroyed.
    return (files[postgres] = std::move(cnn)).get();
}

void BM_RecordsInForce(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        const auto all = staff::RecordsInForce(*cnn, Date(2024, 9, 15));
        // One record per employee is expected, 3,000 in all, although 9,000 of the 15,000 have
        // started by this date.
        if (all.size() != size_t(kEmployees))
            state.SkipWithError("not every employee has a record in force");
        benchmark::DoNotOptimize(all.size());
    }
    state.SetLabel(postgres ? "" : "goal < 100 ms");
}

} // namespace

BENCHMARK_CAPTURE(BM_RecordsInForce, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsInForce, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
