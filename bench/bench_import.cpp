// Fees > Import Fee/Money Receipt on the school bench year (bench::prepareSchoolYear), on
// SQLite and on PostgreSQL: the receipts of one month (about 3,000) and of the whole year
// imported from the year's data file into a copy of it that lacks them (the main office's
// file, with its students and bills, taking a branch's receipts). Goals in
// bench/goals.tsv: a month in 10 s on SQLite and 20 s on PostgreSQL, the year within 60 s
// on both. Each run's receipts are taken out of the copy again outside the timing.

#include "BenchData.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "tools/ModDataVerification.h"
#include "tools/ModImport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace raridi;

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The receipts of the period taken out of the file, with their ledger lines, the
// import's marks and their history here (the file never held them, rather than deleted
// them), and the paid amounts counted again: the file as it stood before they were
// imported.
void takeOutPeriodOnce(db::Connection &cnn, const Date &from, const Date &to)
{
    db::Transaction tx(cnn);
    const QString ofPeriod = QStringLiteral("Sno IN (SELECT Sno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?)");
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE upper(trim(Voucherno)) IN (SELECT upper(trim(Fromno)) "
                            "FROM Moneydetail WHERE Fromno IS NOT NULL AND ") + ofPeriod + QStringLiteral(")"),
             {from, to});
    for (const char *t : {"Moneydetail1", "Moneydetail", "ImportedReceipt"})
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE ").arg(QString::fromLatin1(t)) + ofPeriod, {from, to});
    cnn.exec(QStringLiteral("DELETE FROM [Money] WHERE Sdate >= ? AND Sdate <= ?"), {from, to});
    cnn.exec(QStringLiteral("DELETE FROM DocumentHistory WHERE NOT EXISTS (SELECT 1 FROM [Money] m WHERE m.Docmark = "
                            "DocumentHistory.Docmark)"));
    tools::recountPaidAmounts(cnn);
    tx.commit();
}

// The same, run again when it met another transaction (the server's vacuum, say), as the
// program's tools are.
void takeOutPeriod(db::Connection &cnn, const Date &from, const Date &to)
{
    db::retrying(cnn, [&] { takeOutPeriodOnce(cnn, from, to); });
}

// The school bench year on `backend` (the import's other file) and a copy of it beside it
// without the period's receipts (the open file); none, with the run skipped, when they
// cannot be had.
std::optional<std::pair<db::ConnectionInfo, db::ConnectionInfo>> yearAndCopy(benchmark::State &state, db::Backend backend,
                                                                              const Date &from, const Date &to)
{
    db::ConnectionInfo year;
    if (const QString error = bench::closedSchoolYear(backend, &year); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return std::nullopt;
    }
    const db::ConnectionInfo copy =
        bench::beside(year, backend == db::Backend::SQLite ? tempDir().filePath(QStringLiteral("mainoffice.db"))
                                                           : year.database + QStringLiteral("_mainoffice"));
    try {
        db::Schema::dropDataFile(copy);
        if (backend == db::Backend::SQLite) {
            db::Connection y = db::Connection::open(year);
            db::Schema::copySqliteFile(y, copy.path);
        } else {
            db::Connection admin = db::Connection::open(bench::beside(year, QStringLiteral("postgres")));
            admin.execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy.database, year.database));
        }
        db::Connection c = db::Connection::open(copy);
        takeOutPeriod(c, from, to);
    } catch (const db::Error &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return std::nullopt;
    }
    return std::make_pair(year, copy);
}

void BM_Import(benchmark::State &state, db::Backend backend, Date from, Date to)
{
    const auto files = yearAndCopy(state, backend, from, to);
    if (!files)
        return;
    qint64 receipts = 0;
    {
        db::Connection y = db::Connection::open(files->first);
        receipts = y.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sdate >= ? AND Sdate <= ?"), {from, to}).toLongLong();
    }
    db::Connection dest = db::Connection::open(files->second);
    tools::ImportResult r;
    for (auto _ : state) {
        r = tools::importReceipts(files->first, dest, from, to);
        if (!r.ok) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        if (r.imported != receipts) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 receipts imported, %3 refused: %4")
                                               .arg(r.imported)
                                               .arg(receipts)
                                               .arg(r.refused.size())
                                               .arg(r.refused.value(0))));
            break;
        }
        state.PauseTiming();
        takeOutPeriod(dest, from, to);
        state.ResumeTiming();
    }
    state.counters["receipts"] = double(receipts);
    state.counters["imported"] = double(r.imported);
    dest.close();
    db::Schema::dropDataFile(files->second);
}

const Date kMonthFrom(2024, 5, 1), kMonthTo(2024, 5, 31);
const Date kYearFrom(2024, 4, 1), kYearTo(2025, 3, 31);

} // namespace

BENCHMARK_CAPTURE(BM_Import, month_sqlite, db::Backend::SQLite, kMonthFrom, kMonthTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, month_postgres, db::Backend::PostgreSQL, kMonthFrom, kMonthTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, year_sqlite, db::Backend::SQLite, kYearFrom, kYearTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, year_postgres, db::Backend::PostgreSQL, kYearFrom, kYearTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::dropPreparedFiles();
    return 0;
}
