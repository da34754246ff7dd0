// Data Verification, Account Verification, Repair, Backup and Clear Data on the school
// bench year on SQLite and on PostgreSQL (goals in bench/goals.tsv). The data-file tools
// on a school year's data file on SQLite: account verification
// over a ledger of about 300,000 lines (its goal in bench/goals.tsv) and the backup of
// that file. Copy Data and Copy Records (every table ticked, from a copy of the same
// year on the same backend) on the school bench year (bench::prepareSchoolYear), on
// SQLite and on PostgreSQL: each with its safety copy, dropped again outside the timing
// (goals: PostgreSQL within four times SQLite's time).
//
// The year (bench::makeFeeYear): 4,000 students, each with an admission fee and twelve
// monthly demand bills of four fee heads, each bill settled by its own receipt, and
// entered vouchers; their ledger lines are written by the first verification. With
// RARIDI_BENCH_CACHE the posted year is kept there and later runs take a copy of it.

#include "BenchData.h"
#include "BenchSize.h"
#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/DataFileCopies.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "tools/ModBackup.h"
#include "tools/ModDataVerification.h"
#include "tools/ModServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>
#include <optional>
#include <stdexcept>

using namespace raridi;

namespace {

const int kStudents = bench::sized(4000, 40);
const int kMonths = bench::sized(12, 2);
constexpr int kHeads = 4;
const int kVoucherLines = bench::sized(8000, 40);

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The year made and posted (its first verification writes the documents' lines, as
// their screens post them).
void makeYear(const db::ConnectionInfo &i)
{
    db::Schema::createDataFile(i);
    db::Connection c = db::Connection::open(i);
    {
        // The rows a new organisation gets, and its financial year.
        db::Transaction tx(c);
        accounts::writeStarterRows(c);
        c.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2026, 4, 1), Date(2027, 3, 31)});
        tx.commit();
    }
    bench::makeFeeYear(c, kStudents, kMonths, kHeads, kVoucherLines);
    const tools::VerifyResult r = tools::verifyAccountData(c);
    if (!r.ok)
        throw std::runtime_error("the year could not be posted: " + r.message.toStdString());
    if (!r.unposted.isEmpty())
        throw std::runtime_error("the year's documents not posted: " + r.unposted.join(QStringLiteral(", ")).toStdString());
}

// The run's year: made here, or with RARIDI_BENCH_CACHE a copy of the one kept there
// (<cache>/toolsyear<version>_<students>_<schema>.db, made when missing; the version
// counts the changes of the generator that give other rows), so that later runs
// start from the same file without making it again.
db::ConnectionInfo yearFile()
{
    static const db::ConnectionInfo info = [] {
        const db::ConnectionInfo i = db::ConnectionInfo::sqlite(tempDir().filePath(QStringLiteral("YEAR2026.db")));
        const QString cache = qEnvironmentVariable("RARIDI_BENCH_CACHE");
        if (cache.isEmpty()) {
            makeYear(i);
        } else {
            QDir().mkpath(cache);
            const QString kept = QStringLiteral("%1/toolsyear2_%2_%3.db").arg(cache).arg(kStudents).arg(db::Schema::schemaHash().left(12));
            if (!QFile::exists(kept)) {
                // Made under a name of this process: the first of two runs started together is kept.
                const db::ConnectionInfo part =
                    db::ConnectionInfo::sqlite(kept + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid()));
                makeYear(part); // its connection closed: the WAL is in the file
                if (!QFile::exists(kept))
                    QFile::rename(part.path, kept);
                db::Schema::dropDataFile(part);
            }
            if (!QFile::copy(kept, i.path))
                std::fprintf(stderr, "the kept year could not be copied from %s\n", qPrintable(kept));
        }
        db::Connection c = db::Connection::open(i);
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

// The school bench year's data file on `backend`, this program's connection to it closed
// (the whole-file tools refuse while any program has it open); none, with the run
// skipped, when it cannot be had.
std::optional<db::ConnectionInfo> schoolYearForTools(benchmark::State &state, db::Backend backend)
{
    db::ConnectionInfo info;
    if (const QString error = bench::closedSchoolYear(backend, &info); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return std::nullopt;
    }
    return info;
}

using bench::beside;

// Each run of a tool at a moment of its own, so that its copies take the first names.
QDateTime toolMoment()
{
    static int run = 0;
    return QDateTime(QDate(2026, 12, 17), QTime(10, 0)).addSecs(++run);
}

void BM_CopyData(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    qint64 tables = 0;
    for (auto _ : state) {
        const tools::ToolOutcome r = tools::rebuildFromTemplate(*info, toolMoment());
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        tables = r.count;
        state.PauseTiming();
        db::Schema::dropDataFile(beside(*info, r.safetyCopy));
        state.ResumeTiming();
    }
    state.counters["tables"] = double(tables);
    state.counters["MB"] = double(common::dataFileSize(*info)) / (1024.0 * 1024.0);
}

// Copy Records of every table from a copy of the year on the same backend.
void BM_CopyRecords(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    const db::ConnectionInfo source =
        beside(*info, backend == db::Backend::SQLite ? tempDir().filePath(QStringLiteral("copysource.db"))
                                                     : info->database + QStringLiteral("_source"));
    QStringList tables;
    try {
        db::Schema::dropDataFile(source);
        if (backend == db::Backend::SQLite) {
            db::Connection c = db::Connection::open(*info);
            db::Schema::copySqliteFile(c, source.path);
        } else {
            db::Connection admin = db::Connection::open(beside(*info, QStringLiteral("postgres")));
            admin.execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(source.database, info->database));
        }
        db::Connection c = db::Connection::open(source);
        tables = tools::copyableTables(c);
    } catch (const db::Error &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        const tools::ToolOutcome r = tools::copyRecords(source, *info, tables, toolMoment());
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        rows = r.count;
        state.PauseTiming();
        db::Schema::dropDataFile(beside(*info, r.safetyCopy));
        state.ResumeTiming();
    }
    db::Schema::dropDataFile(source);
    state.counters["rows"] = double(rows);
}

// Data Verification on the school bench year (goal: under 10 s on SQLite, within four
// times that on PostgreSQL), on a connection of its own as the menu item runs it.
void BM_DataVerification(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    db::Connection c = db::Connection::open(*info);
    for (auto _ : state) {
        const tools::VerifyResult r = tools::verifyReceiptData(c);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
    state.counters["lines"] = double(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
}

// Another desktop's saves while Data Verification works through the school bench year:
// a correction's write of a receipt's fee-head rows (as a Modify writes them again, to be
// marked anew by the run) every few milliseconds, on a connection of its own; its
// longest wait for the data file (goal: no longer than a save's own time and a moment, a
// page of the run holding the file no longer than a save would).
void BM_SaveBesideDataVerification(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    db::Connection tool = db::Connection::open(*info);
    db::Connection desk = db::Connection::open(*info);
    std::vector<qint64> receipts;
    {
        auto rs = desk.query(QStringLiteral("SELECT Sno FROM [Money] ORDER BY Sno"));
        while (rs.next())
            receipts.push_back(rs.integer(0));
    }
    if (receipts.empty()) {
        state.SkipWithError("no receipts in the bench year");
        return;
    }
    double longest = 0;
    int saves = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        QString failed;
        std::thread run([&] {
            const tools::VerifyResult r = tools::verifyReceiptData(tool);
            if (!r.ok)
                failed = r.message;
            done = true;
        });
        std::size_t next = 0;
        while (!done) {
            const qint64 receipt = receipts[next];
            next = (next + receipts.size() / 97 + 1) % receipts.size();
            QElapsedTimer waited;
            waited.start();
            {
                db::Transaction tx(desk);
                desk.exec(QStringLiteral("UPDATE Moneydetail1 SET VRF = 0 WHERE Sno = ?"), {receipt});
                tx.commit();
            }
            longest = std::max(longest, double(waited.nsecsElapsed()) / 1e6);
            ++saves;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run.join();
        if (!failed.isEmpty())
            state.SkipWithError(qPrintable(failed));
    }
    state.counters["longest_save_ms"] = longest;
    state.counters["saves"] = double(saves);
}

// Account Verification on the school bench year.
void BM_SchoolAccountVerification(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    db::Connection c = db::Connection::open(*info);
    for (auto _ : state) {
        const tools::VerifyResult r = tools::verifyAccountData(c);
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
}

// Repair Database on the school bench year, its safety copy dropped outside the timing.
void BM_Repair(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    for (auto _ : state) {
        const tools::ToolOutcome r = tools::repairDataFile(*info, toolMoment());
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        db::Schema::dropDataFile(beside(*info, r.safetyCopy));
        state.ResumeTiming();
    }
}

// The backup of the school bench year's data file (and the program folder's layouts).
void BM_SchoolBackup(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    tools::BackupRequest req;
    req.programFolder = tempDir().path();
    req.dataFile = *info;
    req.dataFileName = QStringLiteral("SCHOOL");
    req.destination = tempDir().filePath(QStringLiteral("usb-school"));
    QDir().mkpath(req.destination);
    int minute = 0;
    for (auto _ : state) {
        const tools::BackupResult r = tools::BackupProgramFolder(req, QDateTime(QDate(2026, 12, 18), QTime(10, minute++ % 60)));
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
    }
}

// Clear Data on the school bench year, the year put back from its safety copy outside
// the timing (the other tools' benchmarks of this program come before it).
void BM_ClearData(benchmark::State &state, db::Backend backend)
{
    const std::optional<db::ConnectionInfo> info = schoolYearForTools(state, backend);
    if (!info)
        return;
    for (auto _ : state) {
        const tools::ToolOutcome r = tools::clearData(*info, toolMoment());
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        const db::ConnectionInfo kept = beside(*info, r.safetyCopy);
        try {
            db::Schema::dropDataFile(*info);
            if (backend == db::Backend::SQLite) {
                QFile::rename(kept.path, info->path);
            } else {
                db::Connection admin = db::Connection::open(beside(*info, QStringLiteral("postgres")));
                admin.execScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(kept.database, info->database));
            }
        } catch (const db::Error &e) {
            state.SkipWithError(e.message().toStdString().c_str());
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_DataVerification, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_DataVerification, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SaveBesideDataVerification, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SaveBesideDataVerification, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SchoolAccountVerification, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SchoolAccountVerification, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Repair, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Repair, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SchoolBackup, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SchoolBackup, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_CopyData, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_CopyData, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_CopyRecords, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_CopyRecords, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AccountVerification)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ClearData, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ClearData, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::dropPreparedFiles();
    return 0;
}
