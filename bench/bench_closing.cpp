// Closing a school's year with every option ticked: the new year's data file made from
// the template, the closing year's masters copied, its documents left behind and the
// dues, balances, stock and pending books carried (goal: under 30 s on SQLite; the
// PostgreSQL figure is reported when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
//
// The year (bench::makeFeeYear, as the data-file tools' benchmark has it): 4,000
// students, each with an admission fee and twelve monthly demand bills of four fee
// heads settled by their receipts (every seventh bill left part paid), entered
// vouchers, the ledger lines of every document, 1,000 products with 3,000 opening
// stock lines and 5,000 stock batches, 2,000 library issue lines of which half are out.
// Then the look that each opening of the closed year makes for carried items.

#include "BenchData.h"
#include "BenchSize.h"
#include "accounts/ModClosing.h"
#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "tools/ModDataVerification.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace raridi;

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

db::ConnectionInfo fileOf(const QString &name, bool postgres)
{
    return postgres ? db::ConnectionInfo::postgres(bench::benchServer(), QStringLiteral("raridi_bench_") + name.toLower())
                    : db::ConnectionInfo::sqlite(tempDir().filePath(name + QStringLiteral(".db")));
}

db::ConnectionInfo yearFile(bool postgres)
{
    db::Connection c = bench::openFreshDataFile(tempDir().path(), QStringLiteral("closeyear"), postgres);
    accounts::writeStarterRows(c);
    c.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2026, 4, 1), Date(2027, 3, 31)});
    bench::makeFeeYear(c, bench::sized(4000, 40), bench::sized(12, 2), 4, bench::sized(8000, 40));
    // Every seventh bill unpaid: its receipt is not taken (the receipts are numbered as their
    // bills), so Account Verification leaves it owing and the closing carries it.
    for (const char *table : {"Moneydetail1", "Moneydetail", "[Money]"})
        c.exec(QStringLiteral("DELETE FROM %1 WHERE MOD(Sno, 7) = 0").arg(QLatin1String(table)));
    const tools::VerifyResult r = tools::verifyAccountData(c);
    if (!r.ok)
        throw std::runtime_error("the year could not be posted: " + r.message.toStdString());
    if (!r.unposted.isEmpty())
        throw std::runtime_error("the year's documents not posted: " + r.unposted.join(QStringLiteral(", ")).toStdString());
    bench::makeProducts(c, bench::sized(1000, 40), bench::sized(300, 10));
    bench::makeOpeningStock(c, bench::sized(3000, 60));
    bench::makeStockRows(c, bench::sized(5000, 100));
    {
        db::Transaction tx(c);
        for (int i = 1; i <= bench::sized(1000, 10); ++i) {
            c.exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno) VALUES (?, ?, ?, ?)"),
                   {i, Date(2027, 1, 1).addDays(i % 60), i, i});
            c.exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (?, ?, 1, 0), (?, ?, 1, 1)"),
                   {i, bench::sized(701, 31) + i % bench::sized(300, 10), i, bench::sized(702, 31) + i % bench::sized(290, 9)});
        }
        tx.commit();
    }
    std::fprintf(stderr, "ledger lines: %lld, stock batches: %lld\n",
                 c.scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong(),
                 c.scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toLongLong());
    return c.info();
}

// Where the bench year's closing writes: a fresh organisation list, the new year's files
// beside the year's own.
accounts::ClosingPlace closingPlace(bool postgres)
{
    accounts::ClosingPlace place;
    place.dataFile = [postgres](const QString &name) { return fileOf(name, postgres); };
    place.main = fileOf(QStringLiteral("benchmain"), postgres);
    place.openDataFile = QStringLiteral("closeyear");
    db::Schema::dropDataFile(place.main);
    db::Schema::createDataFile(place.main);
    common::app().currentUser = QStringLiteral("BENCH");
    return place;
}

void BM_CloseYear(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    if (postgres && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server named");
        return;
    }
    const db::ConnectionInfo year = yearFile(postgres);
    const accounts::ClosingPlace place = closingPlace(postgres);
    int run = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("NEXT%1").arg(++run);
        db::Schema::dropDataFile(place.dataFile(name));
        const accounts::ClosingResult r =
            accounts::CloseFinancialYear(year, {name, QStringLiteral("01/04/2027"), QStringLiteral("31/03/2028"), {}}, place);
        if (!r.closed)
            state.SkipWithError(qPrintable(r.reason));
        state.PauseTiming();
        db::Schema::dropDataFile(place.dataFile(name));
        state.ResumeTiming();
    }
    db::Schema::dropDataFile(place.main);
    if (postgres)
        db::Schema::dropDataFile(year);
}

// What every opening of a year after its first pays to look for carried items that are no
// open items yet (accounts::UpgradeCarriedItems): the closed bench year, whose carried bills (every seventh of its 48,000,
// unpaid: some 6,860) and books out are its open items and issues already, each marked as
// made, so the look finds nothing and writes nothing (goals: under 50 ms on SQLite, 100 ms
// on PostgreSQL, where the look is a read of the carried rows not yet marked; the anti-join
// over their 27,400 open-item rows it replaced took 18 ms and 69 ms in a debug build).
void BM_OpeningLooksForCarriedItems(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    if (postgres && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server named");
        return;
    }
    const db::ConnectionInfo year = yearFile(postgres);
    const accounts::ClosingPlace place = closingPlace(postgres);
    const QString name = QStringLiteral("OPENED");
    db::Schema::dropDataFile(place.dataFile(name));
    const accounts::ClosingResult r =
        accounts::CloseFinancialYear(year, {name, QStringLiteral("01/04/2027"), QStringLiteral("31/03/2028"), {}}, place);
    if (!r.closed) {
        state.SkipWithError(qPrintable(r.reason));
        return;
    }
    {
        db::Connection opened = db::Connection::open(place.dataFile(name));
        state.counters["carried_bills"] = opened.scalar(QStringLiteral("SELECT COUNT(*) FROM OpFee")).toDouble();
        // The first opening by this release also looks for the pupils whose carried dues
        // are more than their ledger owes, once (its time a counter); every later one only
        // looks for carried items.
        const auto first = std::chrono::steady_clock::now();
        accounts::UpgradeCarriedItems(opened);
        state.counters["first_opening_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
        for (auto _ : state) {
            const accounts::CarriedItemsUpgrade made = accounts::UpgradeCarriedItems(opened);
            if (made.rows != 0)
                state.SkipWithError("the closed year lacked open items");
        }
    }
    db::Schema::dropDataFile(place.dataFile(name));
    db::Schema::dropDataFile(place.main);
    if (postgres)
        db::Schema::dropDataFile(year);
}

} // namespace

BENCHMARK(BM_CloseYear)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpeningLooksForCarriedItems)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
