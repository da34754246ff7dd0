// Voucher entry on a year of 5,000 vouchers saved through the voucher save. Goals
// (SQLite): a 10-line voucher saved under 30 ms; a voucher shown (as on each keystroke
// in the number box) under 5 ms; the next number of a prefix among 5,000 under 10 ms;
// the F2 list of a type's 2,000 vouchers under 0.1 s. On PostgreSQL too when
// RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"
#include "BenchSize.h"

#include "accounts/voucher/ModVoucher.h"
#include "common/AppState.h"
#include "common/NumberReservation.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace raridi;

namespace {

// Each backend gets one file with a year of vouchers, filled on first use and then shared by the
// benchmarks of that backend. They time a save, the show of a voucher, the reservation of a number
// and the list of one type. The save writes to the same file the others read, so the later ones
// run on what it left behind. A failed step ends its benchmark with an error, so that a wrong
// result is not reported as a fast one.
const int kVouchers = bench::sized(5000, 50);

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Null means only that no PostgreSQL server is named. A year that cannot be filled throws instead,
// before the file enters the map, so no caller gets a partly filled one.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(
        bench::openFreshDataFile(folder().path(), QStringLiteral("vouchers"), postgres));
    QString error;
    if (!bench::makeVoucherYear(*cnn, kVouchers, 200, &error))
        throw std::runtime_error(error.toStdString());
    return (files[postgres] = std::move(cnn)).get();
}

// A macro, because it declares cnn in the benchmark itself and returns from it when there is no
// server. It fits only functions returning void, once in a scope.
#define NEED_FILE(state, postgres)                                                                                    \
    db::Connection *cnn = dataFile(postgres);                                                                          \
    if (!cnn) {                                                                                                        \
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");                                                 \
        return;                                                                                                        \
    }

void BM_SaveTenLineVoucher(benchmark::State &state, bool postgres)
{
    NEED_FILE(state, postgres)
    int n = 2; // journals: 2, 5, 8, ...
    for (auto _ : state) {
        QString error;
        // Building the voucher is timed along with its save.
        if (!bench::saveBenchVoucher(*cnn, bench::benchVoucher(n, 10, 200), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        n += 3;
    }
}

void BM_ShowVoucher(benchmark::State &state, bool postgres)
{
    NEED_FILE(state, postgres)
    int n = 1;
    for (auto _ : state) {
        const QString number = QStringLiteral("BJV%1").arg(n);
        // What a change of the number box does: the number left behind, then the show.
        accounts::RemoveEmptyVoucher(*cnn, QStringLiteral("BJV%1").arg(n + 1));
        // The number just given to RemoveEmptyVoucher is the one the next pass reads, so a filled
        // voucher has to survive that call or the check below ends the run.
        auto header = accounts::readVoucherHeader(*cnn, number);
        auto lines = accounts::readVoucherLines(*cnn, number, QStringLiteral("3"));
        if (!header || lines.empty()) {
            state.SkipWithError("a voucher of the year was not found");
            return;
        }
        // Walks the numbers from 1 and wraps round: with 5,000 vouchers the third is 1,666, and
        // after 1,666 comes 1,666 % 1,666 + 1 = 1.
        n = n % (kVouchers / 3) + 1;
    }
}

void BM_NextNumber(benchmark::State &state, bool postgres)
{
    NEED_FILE(state, postgres)
    for (auto _ : state) {
        // Declared inside the loop so that every search begins at 1 again.
        qint64 start = 1;
        auto number = common::ReserveNextPrefixedNumber(QStringLiteral("CRV"), QStringLiteral("Mno"),
                                                        QStringLiteral("Voucher"), start, *cnn);
        if (!number) {
            state.SkipWithError("no number");
            return;
        }
        // Giving the number back lets each pass start from the same state; reservations would
        // otherwise pile up. The release is part of the measured time.
        common::ReleaseReservation(QStringLiteral("Voucher"), *number, *cnn);
    }
}

void BM_ListVouchers(benchmark::State &state, bool postgres)
{
    NEED_FILE(state, postgres)
    for (auto _ : state) {
        const auto rows = accounts::listVouchers(*cnn, QStringLiteral("901"));
        // A third of the year is the least the type must hold, 1,666 of 5,000; a longer list
        // passes too.
        if (int(rows.size()) < kVouchers / 3) {
            state.SkipWithError("the list is short");
            return;
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

// Within each backend the save comes first, so its run also bears the building of the file,
// outside the timed loop.
BENCHMARK_CAPTURE(BM_SaveTenLineVoucher, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowVoucher, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NextNumber, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListVouchers, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveTenLineVoucher, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowVoucher, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NextNumber, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListVouchers, postgres, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
