// The sixteen fee receipt registers on the school bench year (3,000 students, every
// class billed for 12 fee months, about 40,000 receipts through the receipts' own saves),
// on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school. Each measures the reading (one moment of
// the data file) and the rows built:
//   <summary>_year   each summary and cross-tab over the year     goal: under 0.5 s (SQLite)
//   <detail>_month   each detail over a month (June)              goal: under 0.5 s (SQLite)
//   <detail>_year    each detail over the year                    goal: under 2 s (SQLite)
//   grid_<detail>    a year's detail put into a register grid                   reported
//   shown_<register> the year read, built and put into the register grid, as its window
//                    shows it, with the peak resident memory of the run (peak_MB):
//                    Summary - Date/Bill Wise, one row per receipt (receipts-register),
//                    and the detail with every fee-head line (receipts-register-lines)
//   memory_<register> what the grid holds per shown row, typed and as texts     reported

#include "BenchReady.h"
#include "PeakMemory.h"
#include "common/AppState.h"
#include "output/GroupedList.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "ui/FlexGrid.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace raridi;
using namespace raridi::registers::feereceipts;

namespace {

const Date kYearFrom(2024, 4, 1), kYearTo(2025, 3, 31);
const Date kMonthFrom(2024, 6, 1), kMonthTo(2024, 6, 30);

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
}

FeeReceiptList build(int item, const Date &from, const Date &to)
{
    const FeeReceiptRegister &r = *feeReceiptRegister(item);
    ReceiptCriteria c{from, to, {}, {}};
    if (r.asksClasses)
        c.classes = bench::codes("SELECT Classcode FROM Class");
    return buildFeeReceiptRegister(r, readFeeReceiptData(common::Cnn(), r, c));
}

void BM_Register(benchmark::State &state, db::Backend backend, int item, bool year)
{
    if (!ready(state, backend))
        return;
    size_t rows = 0;
    for (auto _ : state) {
        rows = build(item, year ? kYearFrom : kMonthFrom, year ? kYearTo : kMonthTo).rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_GridFill(benchmark::State &state, db::Backend backend, int item)
{
    if (!ready(state, backend))
        return;
    const FeeReceiptList list = build(item, kYearFrom, kYearTo);
    ui::FlexGrid grid;
    for (auto _ : state) {
        if (list.laid.empty())
            output::fillGroupedGrid(grid, list.columns, list.rows);
        else
            output::fillGroupedGrid(grid, list.columns, output::ListRows(list.laid));
    }
    state.counters["rows"] = double(list.rowCount());
}

void BM_Shown(benchmark::State &state, db::Backend backend, int item)
{
    if (!ready(state, backend))
        return;
    ui::FlexGrid grid;
    size_t rows = 0;
    double peak = 0, added = 0;
    double readMs = 0, buildMs = 0, fillMs = 0;
    const FeeReceiptRegister &r = *feeReceiptRegister(item);
    for (auto _ : state) {
        bench::resetPeakMemory();
        const double before = bench::peakMemoryMB();
        {
            // As the register window takes them: the rows moved into its grid.
            QElapsedTimer t;
            t.start();
            ReceiptCriteria c{kYearFrom, kYearTo, {}, {}};
            if (r.asksClasses)
                c.classes = bench::codes("SELECT Classcode FROM Class");
            FeeReceiptList list;
            {
                const ReceiptData data = readFeeReceiptData(common::Cnn(), r, c);
                readMs += double(t.nsecsElapsed()) / 1e6;
                t.restart();
                list = buildFeeReceiptRegister(r, data);
                buildMs += double(t.nsecsElapsed()) / 1e6;
            }
            t.restart();
            rows = list.rowCount();
            if (list.laid.empty())
                output::fillGroupedGrid(grid, list.columns, std::move(list.rows));
            else
                output::fillGroupedGrid(grid, list.columns, std::move(list.laid));
            fillMs += double(t.nsecsElapsed()) / 1e6;
        }
        peak = std::max(peak, bench::peakMemoryMB());
        added = std::max(added, bench::peakMemoryMB() - before);
    }
    state.counters["rows"] = double(rows);
    state.counters["read_ms"] = readMs / double(state.iterations());
    state.counters["build_ms"] = buildMs / double(state.iterations());
    state.counters["fill_ms"] = fillMs / double(state.iterations());
    state.counters["peak_MB"] = peak;
    // What the run took over what the process held before it (the grid's previous
    // rows included), per 1,000 rows shown.
    state.counters["added_KB_per_1000_rows"] = rows ? added * 1024.0 * 1000.0 / double(rows) : 0;
}

// What a shown row costs the grid that holds it: a year's detail put into a fresh grid
// typed, as the register window now takes it, and again with every cell turned into its
// text first (as registers handed their rows over before), the memory the grid keeps
// once the list is gone, per row.
void BM_RowMemory(benchmark::State &state, db::Backend backend, int item)
{
    if (!ready(state, backend))
        return;
    double typedBytes = 0, textBytes = 0, typedHeap = 0, textHeap = 0;
    size_t rows = 0;
    for (auto _ : state) {
        for (const bool asTexts : {false, true}) {
            malloc_trim(0);
            const double before = bench::residentMemoryMB();
            const double heapBefore = bench::heapInUseBytes();
            auto grid = std::make_unique<ui::FlexGrid>();
            {
                FeeReceiptList list = build(item, kYearFrom, kYearTo);
                rows = list.rowCount();
                if (asTexts) {
                    list.rows = list.listedRows();
                    list.laid = {};
                    for (output::ListRow &row : list.rows)
                        if (row.typed()) {
                            row.cells = row.texts(list.columns);
                            row.values.clear();
                        }
                }
                if (list.laid.empty())
                    output::fillGroupedGrid(*grid, list.columns, std::move(list.rows));
                else
                    output::fillGroupedGrid(*grid, list.columns, std::move(list.laid));
            }
            malloc_trim(0);
            const double held = (bench::residentMemoryMB() - before) * 1024.0 * 1024.0 / double(std::max<size_t>(rows, 1));
            (asTexts ? textBytes : typedBytes) = held;
            (asTexts ? textHeap : typedHeap) = (bench::heapInUseBytes() - heapBefore) / double(std::max<size_t>(rows, 1));
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["typed_bytes_per_row"] = typedBytes;
    state.counters["text_bytes_per_row"] = textBytes;
    state.counters["typed_heap_bytes_per_row"] = typedHeap;
    state.counters["text_heap_bytes_per_row"] = textHeap;
}

} // namespace

#define YEAR(name, item, backend, tag)                                                                               \
    BENCHMARK_CAPTURE(BM_Register, name##_year_##tag, backend, item, true)->Unit(benchmark::kMillisecond)->UseRealTime();
#define MONTH(name, item, backend, tag)                                                                              \
    BENCHMARK_CAPTURE(BM_Register, name##_month_##tag, backend, item, false)->Unit(benchmark::kMillisecond)->UseRealTime();
#define DETAIL(name, item, backend, tag)                                                                             \
    MONTH(name, item, backend, tag)                                                                                  \
    YEAR(name, item, backend, tag)
#define REGISTERS(backend, tag)                                                                                      \
    YEAR(DateBill, 0, backend, tag)                                                                                  \
    YEAR(DateHeadInRow, 1, backend, tag)                                                                             \
    YEAR(DateClassInRow, 2, backend, tag)                                                                            \
    YEAR(ClassHeadInRow, 3, backend, tag)                                                                            \
    YEAR(DateHeadHeadInColumn, 5, backend, tag)                                                                      \
    YEAR(DateHeadDateInColumn, 6, backend, tag)                                                                      \
    YEAR(DateClassClassInColumn, 7, backend, tag)                                                                    \
    YEAR(DateClassDateInColumn, 8, backend, tag)                                                                     \
    YEAR(ClassHeadHeadInColumn, 9, backend, tag)                                                                     \
    YEAR(ClassHeadClassInColumn, 10, backend, tag)                                                                   \
    DETAIL(DetailDateInRow, 12, backend, tag)                                                                        \
    DETAIL(DetailBillInRow, 13, backend, tag)                                                                        \
    DETAIL(DetailClassBillInRow, 14, backend, tag)                                                                   \
    DETAIL(DetailDateInColumn, 16, backend, tag)                                                                     \
    DETAIL(DetailBillInColumn, 17, backend, tag)                                                                     \
    DETAIL(DetailClassBillInColumn, 18, backend, tag)                                                                \
    BENCHMARK_CAPTURE(BM_GridFill, DetailBillInRow_##tag, backend, 13)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_GridFill, DetailBillInColumn_##tag, backend, 17)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Shown, shown_DateBill_##tag, backend, 0)                                                 \
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);                  \
    BENCHMARK_CAPTURE(BM_Shown, shown_DetailBillInRow_##tag, backend, 13)                                         \
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);                  \
    BENCHMARK_CAPTURE(BM_RowMemory, memory_DateBill_##tag, backend, 0)->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK_CAPTURE(BM_RowMemory, memory_DetailBillInRow_##tag, backend, 13)->Unit(benchmark::kMillisecond)->Iterations(1);

REGISTERS(db::Backend::SQLite, sqlite)
REGISTERS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
