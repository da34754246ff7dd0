// The demand bill outstanding registers and the monthly class demand bills on the school
// bench year (bench/BenchData.h: 3,000 students, every class billed for 12 fee months
// through the billing run, 36,000 bills paid by the receipts' saves in full, in part or
// not at all, their ledger lines), on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or
// RARIDI_TEST_PG names a server). RARIDI_BENCH_STUDENTS makes a smaller school.
//   Register/<n>   a register over the year, every student: its reads in one moment of
//                  the data file and its rows                goal: under 0.35 s (SQLite)
//   Sheet          one fee month of the school (3,000 bills), two bills a band, header
//                  and footer lines on: the bills, their dues and the sheet
//                                                                goal: under 0.5 s (SQLite)
//   SheetGrid      that sheet onto a register grid                               reported
//   SheetText      the grid's text print                                         reported
//   RegisterGrid   the fee-head columns by month register onto a grid            reported

#include "BenchReady.h"
#include "common/AppState.h"
#include "fees/bills/ModFeebillHF.h"
#include "output/TextPrint.h"
#include "registers/ClassBillSheet.h"
#include "registers/DemandBillOutstandings.h"
#include "ui/FlexGrid.h"

#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
}

QStringList names(const char *sql)
{
    QStringList out;
    auto rs = common::Cnn().query(QString::fromLatin1(sql));
    while (rs.next())
        out << rs.text(0);
    return out;
}

// Every fee month, class and section, as the option window gives them untouched.
FrameChoice everything()
{
    FrameChoice c;
    c.from = Date(2024, 4, 1);
    c.to = Date(2025, 3, 31);
    for (const QString &m : names("SELECT FeeMonthname FROM FeeMonth ORDER BY FeeMonthno")) {
        c.options.List1.items << picklists::OptionItem{m, 0};
        c.options.List1.ticked << false;
    }
    for (const QString &cl : names("SELECT Class FROM Class ORDER BY Class")) {
        c.options.List2.items << picklists::OptionItem{cl, 0};
        c.options.List2.ticked << false;
    }
    c.options.accepted = true;
    return c;
}

FrameList buildRegister(OutstandingRegister r)
{
    db::Connection &cnn = common::Cnn();
    FrameProgress progress;
    db::ReadSnapshot moment(cnn);
    return outstandingDescription(r).build(cnn, everything(), progress);
}

void BM_Register(benchmark::State &state, db::Backend backend, OutstandingRegister r)
{
    if (!ready(state, backend))
        return;
    bench::measureBuilds(state, [r] { return buildRegister(r).rows.size(); });
}

// The first fee month of every class, two bills a band, two header lines and three
// footers.
ClassBillSheet buildSheet()
{
    db::Connection &cnn = common::Cnn();
    MonthClassCriteria c;
    c.months = names("SELECT FeeMonthname FROM FeeMonth WHERE FeeMonthno = 1");
    c.classes = names("SELECT Class FROM Class");
    std::vector<ClassBillRecord> records;
    {
        db::ReadSnapshot moment(cnn);
        records = readClassBills(cnn, c);
    }
    fees::BillHeaderFooter lines;
    lines.lines = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("MAIN ROAD, RANCHI"), {}, {}, {},
                   QStringLiteral("Fees are due by the 10th"), QStringLiteral("Late fine after the due date"),
                   QStringLiteral("Keep this bill")};
    return buildClassBillSheet(classBillOptions(2, true, lines), records);
}

void BM_Sheet(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    size_t bills = 0, rows = 0;
    for (auto _ : state) {
        const ClassBillSheet s = buildSheet();
        bills = s.billTotals.size();
        rows = s.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["bills"] = double(bills);
    state.counters["rows"] = double(rows);
}

void BM_SheetGrid(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    const ClassBillSheet sheet = buildSheet();
    ui::FlexGrid grid;
    for (auto _ : state)
        renderClassBillSheet(grid, sheet);
    state.counters["rows"] = double(sheet.rows.size());
}

void BM_SheetText(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    ui::FlexGrid grid;
    renderClassBillSheet(grid, buildSheet());
    output::TextPrintSettings settings;
    settings.charsPerLine = 0;
    size_t lines = 0;
    for (auto _ : state) {
        const QStringList text = output::gridTextLines(output::GridSnapshot::fromGrid(grid),
                                                       QString::fromLatin1(kMonthlyClassDemandBillsTitle), QString(),
                                                       settings);
        lines = size_t(text.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

void BM_RegisterGrid(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    bench::measureGridFill(state, buildRegister(OutstandingRegister::MonthClassColumn));
}

} // namespace

#define REGISTER(name, backend, tag)                                                                                 \
    BENCHMARK_CAPTURE(BM_Register, name##_##tag, backend, OutstandingRegister::name)                                 \
        ->Unit(benchmark::kMillisecond)                                                                              \
        ->UseRealTime();
#define ALL(backend, tag)                                                                                            \
    REGISTER(DateColumn, backend, tag)                                                                               \
    REGISTER(MonthClassBill, backend, tag)                                                                           \
    REGISTER(MonthClassRow, backend, tag)                                                                            \
    REGISTER(MonthClassColumn, backend, tag)                                                                         \
    BENCHMARK_CAPTURE(BM_Sheet, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();                         \
    BENCHMARK_CAPTURE(BM_SheetGrid, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();                     \
    BENCHMARK_CAPTURE(BM_SheetText, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();                     \
    BENCHMARK_CAPTURE(BM_RegisterGrid, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();

ALL(db::Backend::SQLite, sqlite)
ALL(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
