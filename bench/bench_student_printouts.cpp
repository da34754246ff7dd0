// The student registers and special reports on the school bench year (bench/BenchData.h:
// 3,000 students admitted through the admission save, bus services for every second,
// every class billed for 12 fee months through the billing run, about 38,000 fee and
// money receipts through their saves, three months of attendance sheets, promotions
// and transfers through theirs), on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or
// RARIDI_TEST_PG names a server):
//   admission / transfer / promotion  the year: query and rows          goal: under 0.5 s (SQLite)
//   attendance                        a month, every class               goal: under 0.5 s (SQLite)
//   collection, dues, monthly         the year / every class / a month   goal: under 0.5 s (SQLite)
//   ledger class                      one class                          goal: under 0.5 s (SQLite)
//   ledger school                     every student                      goal: under 2 s (SQLite)

#include "BenchReady.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "registers/AttendanceRegister.h"
#include "registers/PeriodRegisters.h"
#include "registers/StudentPrintouts.h"
#include "staff/EmployeeRegisters.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
}

using bench::codes;

StudentCondition classes(const QList<qint64> &c)
{
    return classSectionCondition(picklists::inValues(db::Params(c.begin(), c.end())), std::nullopt);
}

void BM_Period(benchmark::State &state, db::Backend backend, PeriodRegister which)
{
    if (!ready(state, backend))
        return;
    size_t rows = 0;
    for (auto _ : state) {
        rows = buildPeriodRegister(which, readPeriodRegister(common::Cnn(), which, Date(2024, 4, 1), Date(2025, 3, 31))).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Attendance(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    const AttendanceCriteria c{{Date(2024, 5, 1)}, codes("SELECT Classcode FROM Class ORDER BY Classcode"), std::nullopt};
    size_t rows = 0;
    for (auto _ : state) {
        const auto students = readStudentAttendance(common::Cnn(), c);
        rows = buildStudentAttendanceRegister(students, staff::readHolidays(common::Cnn(), c.months)).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Tables(benchmark::State &state, db::Backend backend, int which)
{
    if (!ready(state, backend))
        return;
    const QList<qint64> all = codes("SELECT Classcode FROM Class ORDER BY Classcode");
    const FeeMonthChoice may = *readFeeMonth(common::Cnn(), 2);
    qint64 rows = 0;
    for (auto _ : state) {
        QList<report::DataTable> t;
        switch (which) {
        case 0: t = collectionRegisterTables(common::Cnn(), Date(2024, 4, 1), Date(2025, 3, 31)); break;
        case 1: t = duesListTables(common::Cnn(), classes(all)); break;
        case 2: t = monthlyReportTables(common::Cnn(), may); break;
        case 3: t = feeLedgerTables(common::Cnn(), classes({all.first()}), false); break;
        default: t = feeLedgerTables(common::Cnn(), studentListCondition(std::nullopt), true); break;
        }
        rows = t.first().rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

#define REPORTS(backend, tag)                                                                                         \
    BENCHMARK_CAPTURE(BM_Period, admission_##tag, backend, PeriodRegister::Admission)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Period, transfer_##tag, backend, PeriodRegister::Transfer)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Period, promotion_##tag, backend, PeriodRegister::Promotion)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Attendance, month_##tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();             \
    BENCHMARK_CAPTURE(BM_Tables, collection_year_##tag, backend, 0)->Unit(benchmark::kMillisecond)->UseRealTime();   \
    BENCHMARK_CAPTURE(BM_Tables, dues_##tag, backend, 1)->Unit(benchmark::kMillisecond)->UseRealTime();              \
    BENCHMARK_CAPTURE(BM_Tables, monthly_##tag, backend, 2)->Unit(benchmark::kMillisecond)->UseRealTime();           \
    BENCHMARK_CAPTURE(BM_Tables, ledger_class_##tag, backend, 3)->Unit(benchmark::kMillisecond)->UseRealTime();      \
    BENCHMARK_CAPTURE(BM_Tables, ledger_school_##tag, backend, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

REPORTS(db::Backend::SQLite, sqlite)
REPORTS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
