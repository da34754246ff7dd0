// The employee screen on a school's staff: 500 employees with their lines, photos and
// accounts, made through the employee save. Goals (SQLite): loading an employee (what
// each keystroke in the number box does) under 10 ms, saving one under 50 ms. On
// PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "staff/ModEmpmaster.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

constexpr int kEmployees = 500;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    // Tested before anything is opened or stored, so a missing server yields null on each call and
    // the benchmarks turn that into a skip message.
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("staff"), postgres));
    const auto start = std::chrono::steady_clock::now();
    bench::makeEmployees(*cnn, kEmployees);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Written to stderr, which keeps the line out of benchmark results sent to stdout. The count
    // is read back from the table, not taken from kEmployees.
    std::fprintf(stderr, "staff data on %s: %.1f s to generate %lld employees\n", postgres ? "PostgreSQL" : "SQLite", s,
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empmaster")).toLongLong());
    return (files[postgres] = std::move(cnn)).get();
}

void BM_LoadEmployee(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // 37 shares no factor with 500, so the numbers go 1, 38, 75 and so on, and all 500
        // employees are loaded once before one repeats. A change of kEmployees to a multiple of 37
        // would cut the range to a few employees.
        const staff::EmployeeRecord r = staff::loadEmployee(*cnn, QString::number(1 + (n++ * 37) % kEmployees));
        benchmark::DoNotOptimize(r.found);
    }
    state.SetLabel(postgres ? "" : "goal < 10 ms");
}

void BM_SaveEmployee(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // The same walk with a step of 53: 1, 54, 107 and so on. n is raised here, so the first
        // remark below reads SAVED 1.
        const QString number = QString::number(1 + (n++ * 53) % kEmployees);
        // The entry to be saved is loaded with the clock stopped, so that only SaveEmployee counts
        // against the goal.
        state.PauseTiming();
        staff::EmployeeEntry e = staff::loadEmployee(*cnn, number).entry;
        e.number = number;
        e.accountGroup = QStringLiteral("7");
        e.remarks = QStringLiteral("SAVED %1").arg(n);
        state.ResumeTiming();
        const staff::EmployeeSaveOutcome out = staff::SaveEmployee(*cnn, e, false);
        // A refused save ends the run, since its time would not be that of a real save. Both the
        // error and the refusal text go into the message, whichever of them is filled.
        if (out.status != staff::EmployeeSaveOutcome::Saved) {
            state.SkipWithError((out.error + out.refusal.message).toStdString().c_str());
            return;
        }
    }
    state.SetLabel(postgres ? "" : "goal < 50 ms");
}

} // namespace

// Benchmarks run in the order they are registered, so on each backend the loads are measured
// before the saves change the shared data file.
BENCHMARK_CAPTURE(BM_LoadEmployee, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveEmployee, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadEmployee, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveEmployee, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
