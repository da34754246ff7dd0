// The cash books and daily registers on a school's year: 3,334 students, twelve monthly
// bills each (a debit on the student, five fee-head credits), every bill paid by its own
// receipt (Money, its item and five fee-head lines; the student's credit and the cash
// account's debit), 40,008 receipts in all, and 4,000 entered expense vouchers (the
// expense account's debit, the cash account's credit): about 330,000 ledger lines, on
// SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
// On the school bench year (bench/SchoolYear.cpp: 3,000 students, about 35,500 receipts
// through their screens' saves, about 390,000 ledger lines), repeated five times for
// their medians, the goals of make bench (bench/goals.tsv):
//   school daily cash book    a day of 151 receipts in March, computed   goal: 3 ms / 5 ms (PG)
//   school cash book year     the period book of the year, computed   goal: 100 ms (SQLite)
//   school cash book year shown  the same in the book window           goal: 85 ms (PG)
//   cash book year computed   the period book of the financial year       goal: under 0.5 s
//   cash book year shown      the same in the book window                 goal: under 2 s
//   cash book month           one month's book computed                   goal: under 0.1 s
//   daily cash book           one day's book                              goal: under 50 ms
//   inflow-outflow book       one day's book                              goal: under 50 ms
//   expenses book             one day's book                              goal: under 50 ms
//   fee receipt register      one day's register                          goal: under 50 ms
//   money receipt register    one day's register                          goal: under 50 ms

#include "BenchData.h"
#include "BenchReady.h"
#include "CashYear.h"
#include "accounts/cashbooks/BookWindow.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/cashbooks/Registers.h"
#include "common/AppState.h"
#include "db/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;

namespace {

int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3334;
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::map<db::Backend, db::ConnectionInfo> &files()
{
    static std::map<db::Backend, db::ConnectionInfo> f;
    return f;
}

bool ready(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return false;
    }
    auto it = files().find(backend);
    if (it != files().end()) {
        common::app().cnn = db::Connection::open(it->second);
        return true;
    }
    const QString name = QStringLiteral("cashbooks_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    const db::ConnectionInfo info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    bench::makeCashYear(common::Cnn(), studentCount());
    bench::gatherStatistics(common::Cnn());
    files().emplace(backend, info);
    return true;
}

void check(benchmark::State &state, const accounts::BookPage &page)
{
    if (!page.ok())
        state.SkipWithError(qPrintable(page.failure));
}

void BM_CashBookYear(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state) {
        const auto page = accounts::PeriodCashBook(common::Cnn(), Date(2024, 4, 1), Date(2025, 3, 31));
        check(state, page);
        state.counters["receipt rows"] = double(page.grids[0].rows.size());
        state.counters["lines"] = common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toDouble();
    }
}

// The financial year's cash book shown in the monthly book's window, again and again.
void showYearInBookWindow(benchmark::State &state)
{
    accounts::BookSetup s;
    s.formName = QStringLiteral("FrmMonthlycashbook");
    s.period = true;
    s.compute = [](const Date &first, const Date &last) { return accounts::PeriodCashBook(common::Cnn(), first, last); };
    accounts::BookWindow w(s);
    for (auto _ : state) {
        w.showRange(Date(2024, 4, 1), Date(2025, 3, 31));
        QApplication::processEvents();
    }
}

void BM_CashBookYearShown(benchmark::State &state, db::Backend backend)
{
    if (ready(state, backend))
        showYearInBookWindow(state);
}

void BM_CashBookMonth(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state)
        check(state, accounts::PeriodCashBook(common::Cnn(), Date(2024, 11, 1), Date(2024, 11, 30)));
}

void BM_DailyCashBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::DailyCashBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360), false));
}

void BM_InflowOutflowBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::InflowOutflowBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

void BM_ExpensesBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::ExpensesBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

// The part every book starts with: the cash in hand before a day.
void BM_CashInHandBefore(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::cashInHandBefore(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

void BM_FeeReceiptRegister(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state) {
        const auto g = accounts::DailyFeeReceiptRegister(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360));
        state.counters["rows"] = double(g.rows.size());
    }
}

void BM_MoneyReceiptRegister(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state) {
        const auto g = accounts::DailyMoneyReceiptRegister(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360));
        state.counters["rows"] = double(g.rows.size());
    }
}

// ---- the school bench year

bool schoolReady(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
}

// A day of the year's last weeks as busy as most (151 receipts): the opening before it
// holds nearly the whole year.
const Date kSchoolDay(2025, 3, 24);

void BM_SchoolDailyCashBook(benchmark::State &state, db::Backend backend)
{
    if (!schoolReady(state, backend))
        return;
    const Date day = kSchoolDay;
    size_t rows = 0;
    for (auto _ : state) {
        const auto page = accounts::DailyCashBook(common::Cnn(), day, false);
        check(state, page);
        rows = page.grids[0].rows.size();
    }
    state.counters["receipt rows"] = double(rows);
    state.SetLabel(day.toString().toStdString());
}

void BM_SchoolCashBookYear(benchmark::State &state, db::Backend backend)
{
    if (!schoolReady(state, backend))
        return;
    size_t rows = 0;
    for (auto _ : state) {
        const auto page = accounts::PeriodCashBook(common::Cnn(), Date(2024, 4, 1), Date(2025, 3, 31));
        check(state, page);
        rows = page.grids[0].rows.size();
    }
    state.counters["receipt rows"] = double(rows);
}

void BM_SchoolCashBookYearShown(benchmark::State &state, db::Backend backend)
{
    if (schoolReady(state, backend))
        showYearInBookWindow(state);
}

} // namespace

#define SCHOOL_BOOKS(backend, tag)                                                                                   \
    BENCHMARK_CAPTURE(BM_SchoolDailyCashBook, tag, backend)                                                          \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);               \
    BENCHMARK_CAPTURE(BM_SchoolCashBookYear, tag, backend)                                                           \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true); \
    BENCHMARK_CAPTURE(BM_SchoolCashBookYearShown, tag, backend)                                                      \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

SCHOOL_BOOKS(db::Backend::SQLite, sqlite)
SCHOOL_BOOKS(db::Backend::PostgreSQL, postgres)

BENCHMARK_CAPTURE(BM_CashBookYear, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYear, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYearShown, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYearShown, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookMonth, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashBookMonth, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailyCashBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailyCashBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InflowOutflowBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InflowOutflowBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpensesBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpensesBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashInHandBefore, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashInHandBefore, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeeReceiptRegister, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeeReceiptRegister, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceiptRegister, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceiptRegister, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::dropPreparedFiles();
    return 0;
}
