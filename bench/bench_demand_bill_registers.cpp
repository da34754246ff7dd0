// The demand bill registers of Demand Bills Reports on a billed year of the school-year
// generator's school (3,000 students through the admission save, every class billed for
// 12 fee months through the billing run: 36,000 bills with their lines and ledger lines,
// paid in full, in part and over), on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or
// RARIDI_TEST_PG names a server). RARIDI_BENCH_STUDENTS makes a smaller school. Each
// run reads and builds as a register does, in one read moment of the data file (the
// counters split the time into the query and the row model):
//   <register>_Year   the whole year (every fee month, class and section)
//                     summaries, cross-tabs, the check: goal under 0.5 s (SQLite);
//                     details: under 2 s
//   <register>_Month  one month (3,000 bills): details, goal under 0.5 s
//   GridFill          a month's detail (fee heads in rows) into a grid     reported

#include "BenchReady.h"
#include "common/AppState.h"
#include "registers/DemandBillRegisters.h"
#include "ui/FlexGrid.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3000;
}

QString prepared(db::Backend backend)
{
    // The same file as the fee outstanding reports' benchmark (a billed year).
    return bench::prepareSchoolFile(backend, QStringLiteral("outstanding"), [] {
        QString error;
        bench::SchoolData school = bench::makeMasters(common::Cnn());
        if (bench::admitStudents(common::Cnn(), school, studentCount(), &error))
            bench::makeBilledYear(common::Cnn(), school, 12, &error);
        return error;
    });
}

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return prepared(backend); });
}

// The criteria: a date period (the year, or the first month's bills), or every fee
// month, class and section (or the first fee month only).
FrameChoice choice(bool year)
{
    FrameChoice c;
    c.from = Date(2024, 4, 1);
    c.to = year ? Date(2025, 3, 31) : Date(2024, 4, 30);
    auto list = [](const char *sql) {
        picklists::OptionAnswer a;
        auto rs = common::Cnn().query(QString::fromLatin1(sql));
        while (rs.next()) {
            a.items << picklists::OptionItem{rs.text(0), rs.integer(1)};
            a.ticked << false;
        }
        return a;
    };
    c.options.accepted = true;
    c.options.List1 = list("SELECT FeeMonthname, FeeMonthno FROM FeeMonth ORDER BY FeeMonthno");
    if (!year && !c.options.List1.ticked.isEmpty())
        c.options.List1.ticked[0] = true;
    c.options.List2 = list("SELECT Class, Classcode FROM Class");
    c.options.List3 = list("SELECT [Section], Sectioncode FROM [Section]");
    c.options.checked = true; // with the payments
    return c;
}

// Reads the register's records in one read moment, then builds its rows; the time of
// each part into the counters.
FrameList run(DemandBillRegister r, bool year, double *readMs = nullptr, double *buildMs = nullptr)
{
    using R = DemandBillRegister;
    const FrameChoice c = choice(year);
    const MonthClassCriteria mc = monthClassCriteria(c);
    db::Connection &cnn = common::Cnn();
    QElapsedTimer t;
    t.start();
    db::ReadSnapshot moment(cnn);
    std::vector<BillRecord> bills;
    BillLines lines;
    std::vector<CorruptedRow> corrupted;
    switch (r) {
    case R::SummaryDate:
    case R::SummaryDatePayments: bills = readBillsByDate(cnn, c.from, c.to, false); break;
    case R::OutstandingDateBill: bills = readBillsByDate(cnn, c.from, c.to, true); break;
    case R::SummaryMonthClass: bills = readBillsByMonthClass(cnn, mc); break;
    case R::DetailDateRow:
    case R::DetailDateRowPayments:
    case R::DetailDateColumn:
    case R::DetailDateColumnPayments: lines = readBillLinesByDate(cnn, c.from, c.to, LineFilter::All); break;
    case R::OutstandingDateRow: lines = readBillLinesByDate(cnn, c.from, c.to, LineFilter::Unpaid); break;
    case R::DetailMonthClassRow:
    case R::DetailMonthClassColumn: lines = readBillLinesByMonthClass(cnn, mc); break;
    case R::CorruptedBills: corrupted = readCorruptedBills(cnn); break;
    }
    const qint64 read = t.nsecsElapsed();
    FrameList out;
    switch (r) {
    case R::SummaryDate: out = buildSummaryByDate(bills, false); break;
    case R::SummaryDatePayments: out = buildSummaryByDate(bills, true); break;
    case R::OutstandingDateBill: out = buildOutstandingsByDateBill(bills); break;
    case R::SummaryMonthClass: out = buildSummaryByMonthClass(bills, true); break;
    case R::DetailDateRow: out = buildDetailByDateInRows(lines, false); break;
    case R::DetailDateRowPayments: out = buildDetailByDateInRows(lines, true); break;
    case R::DetailDateColumn: out = buildDetailByDateInColumns(lines, false); break;
    case R::DetailDateColumnPayments: out = buildDetailByDateInColumns(lines, true); break;
    case R::OutstandingDateRow: out = buildOutstandingDetailByDateInRows(lines); break;
    case R::DetailMonthClassRow: out = buildDetailByMonthClassInRows(lines, true); break;
    case R::DetailMonthClassColumn: out = buildDetailByMonthClassInColumns(lines, true); break;
    case R::CorruptedBills: out = buildCorruptedBills(corrupted); break;
    }
    if (readMs)
        *readMs = double(read) / 1e6;
    if (buildMs)
        *buildMs = double(t.nsecsElapsed() - read) / 1e6;
    return out;
}

void BM_Register(benchmark::State &state, db::Backend backend, DemandBillRegister r, bool year)
{
    if (!ready(state, backend))
        return;
    size_t rows = 0;
    double readMs = 0, buildMs = 0;
    for (auto _ : state) {
        double read = 0, build = 0;
        rows = run(r, year, &read, &build).rowCount();
        readMs += read;
        buildMs += build;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["query_ms"] = readMs / double(state.iterations());
    state.counters["model_ms"] = buildMs / double(state.iterations());
}

void BM_GridFill(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    bench::measureGridFill(state, run(DemandBillRegister::DetailDateRowPayments, false));
}

} // namespace

#define REG(name, year, backend, tag)                                                                                \
    BENCHMARK_CAPTURE(BM_Register, name##_##year##_##tag, backend, DemandBillRegister::name, bool(year##_IS_YEAR))    \
        ->Unit(benchmark::kMillisecond)                                                                              \
        ->UseRealTime();
#define Year_IS_YEAR 1
#define Month_IS_YEAR 0
#define REGISTERS(backend, tag)                                                                                      \
    REG(SummaryDatePayments, Year, backend, tag)                                                                     \
    REG(SummaryMonthClass, Year, backend, tag)                                                                       \
    REG(OutstandingDateBill, Year, backend, tag)                                                                     \
    REG(DetailDateColumnPayments, Year, backend, tag)                                                                \
    REG(DetailMonthClassColumn, Year, backend, tag)                                                                  \
    REG(CorruptedBills, Year, backend, tag)                                                                          \
    REG(DetailDateRowPayments, Month, backend, tag)                                                                  \
    REG(DetailMonthClassRow, Month, backend, tag)                                                                    \
    REG(OutstandingDateRow, Month, backend, tag)                                                                     \
    REG(DetailDateRowPayments, Year, backend, tag)                                                                   \
    REG(DetailMonthClassRow, Year, backend, tag)                                                                     \
    REG(OutstandingDateRow, Year, backend, tag)                                                                      \
    BENCHMARK_CAPTURE(BM_GridFill, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();

REGISTERS(db::Backend::SQLite, sqlite)
REGISTERS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
