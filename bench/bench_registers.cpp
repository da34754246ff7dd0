// The sale and purchase registers on a school's year: 1,000 products, 3,000 students'
// accounts, 2,000 purchase invoices of 3 lines from 50 suppliers and 20,000 sale
// invoices of 2 to 5 lines, all entered through the purchase and sale line routines.
// Every level of both registers, its queries and its rows (the view):
//   year, a month day by day, a day's bills and products, a month's bills and products
//   goal on SQLite: each under 0.2 s
// and the grid fill of the largest views (reported); the net sales profit's levels, each
// under 0.2 s on SQLite; the purchase detail reports over the year, all chosen, each
// under 0.3 s. On PostgreSQL too when
// RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "output/RegisterRows.h"
#include "stock/registers/InvoiceRegisters.h"
#include "stock/registers/SalesProfit.h"
#include "stock/registers/PurchaseReports.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace raridi;

namespace {

// At full size the student accounts run from 10001 to 13000, the numbers dataFile gives to
// makeAccounts, to Admission.Pcode and to the buyers of the sales.
const int kStudents = bench::sized(3000, 30);
const int kSalesPerSize = bench::sized(5000, 20); // of 2, 3, 4 and 5 lines: 20,000 invoices

// The directory is made at the first call and lasts until the program ends, so the data file in it
// serves every benchmark of the run.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Hands out one connection per back end, generating the year's data at the first request and
// returning the stored connection after that. The result is null when PostgreSQL is asked for and
// no server is named, so callers test it before use. The map keeps ownership, and callers must not
// delete the pointer.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("registers"), postgres));
    // The clock starts once the data file is open, so the figure printed below covers generating
    // the data and not creating the schema.
    const auto start = std::chrono::steady_clock::now();
    cnn->exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    bench::makeProducts(*cnn, bench::sized(1000, 40), bench::sized(300, 10));
    std::vector<qint64> students;
    bench::makeAccounts(*cnn, 10001, kStudents, 2, QStringLiteral("STUDENT"));
    {
        // One transaction for all the admissions, so 3,000 inserts cost a single commit.
        db::Transaction tx(*cnn);
        for (int s = 1; s <= kStudents; ++s) {
            cnn->exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (?, ?, ?)"),
                      {s, QStringLiteral("STUDENT %1").arg(s, 5, 10, QLatin1Char('0')), 10000 + s});
            students.push_back(10000 + s);
        }
        tx.commit();
    }
    bench::makePurchases(*cnn, bench::sized(50, 5), bench::sized(2000, 20), 3);
    // Each round enters invoices of one length, and the last argument moves on by kSalesPerSize:
    // 1, 5001, 10001 and 15001 at full size, so the four rounds do not share serials. Together
    // they make 5,000 x (2 + 3 + 4 + 5) = 70,000 sale lines.
    for (int lines = 2; lines <= 5; ++lines)
        bench::makeSales(*cnn, students, bench::sized(200, 20), kSalesPerSize, lines, 1 + qint64(lines - 2) * kSalesPerSize);
    // Gives PostgreSQL's planner statistics on the rows just loaded, so the timed queries are not
    // planned on a guess at empty or unknown tables.
    if (postgres)
        cnn->exec(QStringLiteral("ANALYZE"));
    // The summary goes to stderr, which keeps it out of the benchmark report on stdout.
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "register data on %s: %.1f s to generate (%lld sales, %lld sale lines, %lld purchases)\n",
                 postgres ? "PostgreSQL" : "SQLite", s, cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Sale")).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Saledetail")).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Purchase")).toLongLong());
    // The connection enters the map only after the data is complete; an exception on the way
    // leaves no half-filled entry to be reused.
    return (files[postgres] = std::move(cnn)).get();
}

enum Level { Year, Month, DayBills, DayProducts, MonthBills, MonthProducts };

// Turns a level into the matching register view. The narrower levels all lie in September 2024,
// inside the year that starts on 1 April 2024, so they read the same generated data as the year
// view.
output::RegisterView build(db::Connection &cnn, const stock::InvoiceRegister &reg, Level level)
{
    const Date day(2024, 9, 15), first(2024, 9, 1), last(2024, 9, 30);
    switch (level) {
    case Year:
        return stock::yearRegisterView(cnn, reg, Date(2024, 4, 1));
    case Month:
        return stock::monthRegisterView(cnn, reg, first, last);
    case DayBills:
        return stock::detailRegisterView(cnn, reg, stock::DetailKind::BillsOfDay, day, day);
    case DayProducts:
        return stock::detailRegisterView(cnn, reg, stock::DetailKind::ProductsOfDay, day, day);
    case MonthBills:
        return stock::detailRegisterView(cnn, reg, stock::DetailKind::BillsOfPeriod, first, last);
    // MonthProducts leaves the switch for the return below it, which gives the function a result
    // on every path without a default label. A new Level without its own case would end there too
    // and be measured as MonthProducts.
    case MonthProducts:
        break;
    }
    return stock::detailRegisterView(cnn, reg, stock::DetailKind::ProductsOfPeriod, first, last);
}

// Times the queries and the building of the rows in memory, with no drawing. The data is fetched
// before the loop, so generating it at first use is not counted.
void BM_View(benchmark::State &state, bool sale, Level level, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        // The PostgreSQL cases are registered whether or not a server is named, so a missing one
        // is reported here, and the return keeps the null pointer from being used.
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    const auto &reg = sale ? stock::saleRegister() : stock::purchaseRegister();
    size_t rows = 0;
    for (auto _ : state) {
        const output::RegisterView v = build(*cnn, reg, level);
        rows = v.rows.size();
        // Makes the compiler treat the count as used, so the work behind it cannot be dropped.
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The net sales profit's levels over the same year.
void BM_Profit(benchmark::State &state, int level, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    const Date day(2024, 9, 15), first(2024, 9, 1), last(2024, 9, 30);
    size_t rows = 0;
    for (auto _ : state) {
        output::RegisterView v;
        // The numbers follow the order of profitLevels in registerAll, with 5 falling to the
        // default. Reordering one without the other would put a figure under the wrong name.
        switch (level) {
        case 0: v = stock::profitYearRegisterView(*cnn, Date(2024, 4, 1)); break;
        case 1: v = stock::profitMonthRegisterView(*cnn, first, last); break;
        case 2: v = stock::profitListView(*cnn, stock::ProfitList::StudentsOfDay, day, day); break;
        case 3: v = stock::profitListView(*cnn, stock::ProfitList::ProductsOfDay, day, day); break;
        case 4: v = stock::profitListView(*cnn, stock::ProfitList::StudentsOfPeriod, first, last); break;
        default: v = stock::profitListView(*cnn, stock::ProfitList::ProductsOfPeriod, first, last); break;
        }
        rows = v.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The purchase detail reports over the year, every supplier and product chosen: the
// query and the grouped rows; goal under 0.3 s on SQLite.
void BM_PurchaseDetail(benchmark::State &state, int kind, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // The choices are collected before the timed loop. The dates have to be set first, because the
    // supplier and product options are read for that range.
    stock::PurchaseCriteria c;
    c.from = Date(2024, 4, 1);
    c.to = Date(2025, 3, 31);
    for (const auto &i : stock::supplierOptions(*cnn, c.from, c.to).items)
        c.suppliers.insert(i.data);
    for (const auto &i : stock::productOptions(*cnn, c.from, c.to).items)
        c.products.insert(i.data);
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<output::ListRow> r;
        // Kinds 0 and 1 group the same sums in two ways, while kind 2 reads the single lines; the
        // numbers match the order of details in registerAll.
        if (kind == 0)
            r = stock::partyWiseRows(stock::readPurchaseSums(*cnn, c));
        else if (kind == 1)
            r = stock::productWiseRows(stock::readPurchaseSums(*cnn, c));
        else
            r = stock::billWiseRows(stock::readPurchaseLines(*cnn, c), {});
        rows = r.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// Builds the view once, untimed, then times only drawing it. The same grid is used for each pass,
// so from the second pass on it already holds the previous fill.
void BM_GridFill(benchmark::State &state, bool sale, Level level)
{
    db::Connection *cnn = dataFile(false);
    const auto &reg = sale ? stock::saleRegister() : stock::purchaseRegister();
    const output::RegisterView v = build(*cnn, reg, level);
    ui::FlexGrid g;
    for (auto _ : state)
        output::renderRegister(g, v);
    state.counters["rows"] = double(v.rows.size());
}

// Registers the cases at run time because their names are put together from parts, such as
// Sale/MonthBills/SQLite, which a benchmark filter can match. It makes 24 register cases, 12 for
// profit, 6 for purchase details and 6 grid fills.
void registerAll()
{
    const struct {
        Level level;
        const char *name;
    } levels[] = {{Year, "Year"},          {Month, "Month"},           {DayBills, "DayBills"},
                  {DayProducts, "DayProducts"}, {MonthBills, "MonthBills"}, {MonthProducts, "MonthProducts"}};
    for (bool postgres : {false, true})
        for (bool sale : {true, false})
            for (const auto &l : levels) {
                const std::string name = std::string(sale ? "Sale" : "Purchase") + "/" + l.name + "/"
                                         + (postgres ? "PostgreSQL" : "SQLite");
                benchmark::RegisterBenchmark(name.c_str(), BM_View, sale, l.level, postgres)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
            }
    // The index in this list is the level passed to BM_Profit, so entry 2, StudentsOfDay, has to
    // stay case 2 there.
    const char *profitLevels[] = {"Year", "Month", "StudentsOfDay", "ProductsOfDay", "StudentsOfMonth", "ProductsOfMonth"};
    for (bool postgres : {false, true})
        for (int l = 0; l < 6; ++l) {
            const std::string name = std::string("Profit/") + profitLevels[l] + "/" + (postgres ? "PostgreSQL" : "SQLite");
            benchmark::RegisterBenchmark(name.c_str(), BM_Profit, l, postgres)->Unit(benchmark::kMillisecond)->Iterations(5);
        }
    const char *details[] = {"PartyWise", "ProductWise", "BillWise"};
    for (bool postgres : {false, true})
        for (int k = 0; k < 3; ++k) {
            const std::string name = std::string("PurchaseDetail/") + details[k] + "/" + (postgres ? "PostgreSQL" : "SQLite");
            benchmark::RegisterBenchmark(name.c_str(), BM_PurchaseDetail, k, postgres)->Unit(benchmark::kMillisecond)->Iterations(5);
        }
    // The names carry no back end: BM_GridFill takes its view from SQLite, and the drawing itself
    // works on rows already in memory.
    for (bool sale : {true, false})
        for (Level l : {Year, MonthBills, MonthProducts}) {
            const std::string name = std::string(sale ? "Sale" : "Purchase") + "/GridFill/"
                                     + (l == Year ? "Year" : l == MonthBills ? "MonthBills" : "MonthProducts");
            benchmark::RegisterBenchmark(name.c_str(), BM_GridFill, sale, l)->Unit(benchmark::kMillisecond)->Iterations(3);
        }
}

} // namespace

// A main of its own is needed because the grid benchmarks want a QApplication to exist before a
// FlexGrid is made.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. Offscreen lets the program run without a display, and a value already in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Has to come before RunSpecifiedBenchmarks, which runs what is registered by then.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
