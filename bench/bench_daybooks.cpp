// The six day books on the cash books' year (bench/CashYear.h: 3,334 students, twelve
// monthly bills each, every bill paid by its own receipt, 4,000 expense vouchers), with
// the bills kept as demand bills, each student's admission fee, 5,000 sales (half
// settled by receipts), 20 suppliers with 1,000 purchases and their payments, and 100
// employees (two service records each, a salary and a payment every month); on SQLite
// and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
//   <book> last day           the book of 31/03/2025 (outstandings over the year)  goal: under 0.3 s
//   <book> last day shown     the same in its window                              goal: under 1 s
//   monthly fee book month    the days of March 2025 one after the other (Ctrl+D) goal: under 5 s

#include "BenchData.h"
#include "CashYear.h"
#include "DayBookYear.h"
#include "accounts/cashbooks/BookWindow.h"
#include "accounts/daybooks/DayBookPages.h"
#include "common/AppState.h"
#include "db/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using accounts::DayBookKind;

namespace {

const Date kLastDay(2025, 3, 31);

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
    const QString name = QStringLiteral("daybooks_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    const db::ConnectionInfo info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    bench::makeCashYear(common::Cnn(), studentCount());
    bench::makeDayBookYear(common::Cnn(), studentCount());
    bench::gatherStatistics(common::Cnn());
    files().emplace(backend, info);
    return true;
}

void BM_LastDay(benchmark::State &state, db::Backend backend, DayBookKind kind)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state) {
        const auto book = accounts::computeDayBook(kind, common::Cnn(), kLastDay);
        if (!book.page.ok())
            state.SkipWithError(qPrintable(book.page.failure));
        state.counters["outstanding rows"] = double(book.page.grids[2].rows.size());
    }
}

void BM_LastDayShown(benchmark::State &state, db::Backend backend, DayBookKind kind)
{
    if (!ready(state, backend))
        return;
    accounts::BookSetup s;
    s.formName = QStringLiteral("FrmDayBook");
    s.thirdGrid = true;
    s.compute = [kind](const Date &first, const Date &) { return accounts::computeDayBook(kind, common::Cnn(), first).page; };
    accounts::BookWindow w(s);
    for (auto _ : state) {
        w.showDay(kLastDay);
        QApplication::processEvents();
    }
}

void BM_MonthOfDays(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    accounts::BookSetup s;
    s.formName = QStringLiteral("FrmMFeebook");
    s.thirdGrid = true;
    s.compute = [](const Date &first, const Date &) { return accounts::MonthlyFeeDayBook(common::Cnn(), first).page; };
    accounts::BookWindow w(s);
    for (auto _ : state)
        for (Date d(2025, 3, 1); d <= kLastDay; d = d.addDays(1)) {
            w.showDay(d);
            QApplication::processEvents();
        }
}

#define DAYBOOK(kind)                                                                                                  \
    BENCHMARK_CAPTURE(BM_LastDay, kind##_sqlite, db::Backend::SQLite, DayBookKind::kind)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_LastDay, kind##_postgres, db::Backend::PostgreSQL, DayBookKind::kind)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_LastDayShown, kind##_sqlite, db::Backend::SQLite, DayBookKind::kind)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_LastDayShown, kind##_postgres, db::Backend::PostgreSQL, DayBookKind::kind)->Unit(benchmark::kMillisecond)->Iterations(3);

DAYBOOK(MonthlyFee)
DAYBOOK(RaridiFee)
DAYBOOK(Admission)
DAYBOOK(Sales)
DAYBOOK(Purchase)
DAYBOOK(Employees)

} // namespace

BENCHMARK_CAPTURE(BM_MonthOfDays, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MonthOfDays, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
