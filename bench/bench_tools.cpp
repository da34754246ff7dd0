// The data-file tools on a school year's data file on SQLite: account verification
// over a ledger of about 300,000 lines (goal: under 10 s) and the backup of that file
// (goal: under 3 s).
//
// The year (bench::makeFeeYear): 4,000 students, each with an admission fee and twelve
// monthly demand bills of four fee heads, each bill settled by its own receipt, and
// entered vouchers; their ledger lines are written by the first verification.

#include "BenchData.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "tools/ModBackup.h"
#include "tools/ModDataVerification.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace raridi;

namespace {

constexpr int kStudents = 4000;
constexpr int kMonths = 12;
constexpr int kHeads = 4;
constexpr int kVoucherLines = 8000;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

db::ConnectionInfo yearFile()
{
    static const db::ConnectionInfo info = [] {
        const db::ConnectionInfo i = db::ConnectionInfo::sqlite(tempDir().filePath(QStringLiteral("YEAR2026.db")));
        db::Schema::createDataFile(i);
        db::Connection c = db::Connection::open(i);
        bench::makeFeeYear(c, kStudents, kMonths, kHeads, kVoucherLines);
        // The documents' ledger lines, as their screens post them.
        const tools::VerifyResult r = tools::verifyAccountData(c);
        if (!r.ok)
            std::fprintf(stderr, "the year could not be posted: %s\n", qPrintable(r.message));
        std::fprintf(stderr, "ledger lines: %lld\n", c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
        return i;
    }();
    return info;
}

void BM_AccountVerification(benchmark::State &state)
{
    const db::ConnectionInfo info = yearFile();
    db::Connection c = db::Connection::open(info);
    for (auto _ : state) {
        const tools::VerifyResult r = tools::verifyAccountData(c);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
    state.counters["lines"] = double(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
}

void BM_Backup(benchmark::State &state)
{
    const db::ConnectionInfo info = yearFile();
    common::app().cnn = db::Connection::open(info);
    tools::BackupRequest req;
    req.programFolder = tempDir().path();
    req.dataFile = info;
    req.dataFileName = QStringLiteral("YEAR2026");
    req.destination = tempDir().filePath(QStringLiteral("usb"));
    QDir().mkpath(req.destination);
    int minute = 0;
    for (auto _ : state) {
        const tools::BackupResult r = tools::BackupProgramFolder(req, QDateTime(QDate(2026, 12, 17), QTime(10, minute++ % 60)));
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
    common::app().cnn.close();
}

} // namespace

BENCHMARK(BM_AccountVerification)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
