// The school fee register and the fee structure registers on a billed year of the
// school-year generator's school (3,000 students admitted through the admission save
// with their admission fees, every class billed for 12 fee months through the billing
// run: 36,000 bills), on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or
// RARIDI_TEST_PG names a server). RARIDI_BENCH_STUDENTS makes a smaller school.
//   month level          the year's queries, the view and the grid      goal: under 0.5 s (SQLite)
//   class, student level a busy month (June: bills and admissions),
//                        the queries, the view and the grid              goal: under 0.1 s (SQLite)
//   structure registers  every class and fee month chosen, the rows       goal: under 0.5 s (SQLite)

#include "BenchReady.h"
#include "common/AppState.h"
#include "fees/FeeStructures.h"
#include "output/RegisterRows.h"
#include "registers/RegisterFrame.h"
#include "registers/feeregister/FeeRegisterWindows.h"
#include "registers/feeregister/FeeStructureRegisters.h"
#include "registers/feeregister/SchoolFeeRegister.h"
#include "ui/FlexGrid.h"

#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3000;
}

// Each class's own structure for every fee month (the generator's are for every month,
// which the structure registers do not list), through the structure save.
QString makeMonthStructures(db::Connection &cnn, const bench::SchoolData &school, int months)
{
    int number = 1000;
    for (qint64 cls : school.classes)
        for (int m = 1; m <= months; ++m) {
            fees::FeeStructureEntry e;
            e.number = QString::number(++number);
            e.classCode = cls;
            e.feeMonth = m;
            e.dueDate = Date(2024, 4, 10).addMonths(m - 1).toString();
            for (size_t i = 0; i < school.feeHeads.size(); ++i)
                e.lines.push_back({school.feeHeads[i].code, school.feeHeads[i].name,
                                   Money::fromPaise(20000 + cls * 1000 + qint64(i) * 500 + m * 100)});
            const fees::SaveOutcome out = fees::saveFeeStructure(cnn, fees::StructureKind::Monthly, e);
            if (out.status != fees::SaveOutcome::Saved)
                return out.error + out.refusal.message;
        }
    return {};
}

QString prepared(db::Backend backend)
{
    return bench::prepareSchoolFile(backend, QStringLiteral("feeregister"), [] {
        QString error;
        bench::SchoolData school = bench::makeMasters(common::Cnn());
        if (bench::admitStudents(common::Cnn(), school, studentCount(), &error) &&
            bench::makeBilledYear(common::Cnn(), school, 12, &error))
            error = makeMonthStructures(common::Cnn(), school, 12);
        return error;
    });
}

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return prepared(backend); });
}

const Date kJune1(2024, 6, 1), kJune30(2024, 6, 30);

// The class with the most students admitted in June.
qint64 busyClass()
{
    const QList<qint64> c = bench::codes("SELECT Classcode FROM Admission GROUP BY Classcode ORDER BY COUNT(*) DESC");
    return c.isEmpty() ? 0 : c.first();
}

void BM_MonthLevel(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    ui::FlexGrid grid;
    const output::HeadingMeasure measure = feeRegisterHeadingMeasure();
    size_t rows = 0;
    for (auto _ : state) {
        const output::RegisterView v = buildMonthWiseFeeRegister(readMonthWiseFeeRegister(common::Cnn()), measure);
        output::renderRegister(grid, v);
        rows = v.rows.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_Level(benchmark::State &state, db::Backend backend, FeeRegisterLevel level, bool paid)
{
    if (!ready(state, backend))
        return;
    ui::FlexGrid grid;
    const output::HeadingMeasure measure = feeRegisterHeadingMeasure();
    const FeeRegisterKind kind{level, paid};
    const qint64 cls = level == FeeRegisterLevel::Student ? busyClass() : 0;
    size_t rows = 0;
    for (auto _ : state) {
        const output::RegisterView v =
            buildFeeRegister(kind, readFeeRegister(common::Cnn(), kind, cls, kJune1, kJune30), measure, kJune1, kJune30);
        output::renderRegister(grid, v);
        rows = v.rows.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_Structure(benchmark::State &state, db::Backend backend, bool detail, StructureOrder order)
{
    if (!ready(state, backend))
        return;
    const QList<qint64> classes = bench::codes("SELECT Classcode FROM Class ORDER BY Classcode");
    const QList<qint64> months = bench::codes("SELECT FeeMonthno FROM FeeMonth ORDER BY FeeMonthno");
    const RegisterDescription d = feeStructureRegister(detail, order);
    QList<picklists::OptionItem> columns;
    for (qint64 c : order == StructureOrder::ClassMonth ? months : classes)
        columns << picklists::OptionItem{QString::number(c), c};
    size_t rows = 0;
    for (auto _ : state) {
        db::Connection &cnn = common::Cnn();
        const FrameList l = detail ? buildFeeStructureDetail(d, order, readFeeStructureLines(cnn, order, classes, months))
                                   : buildFeeStructureSummary(d, order, columns,
                                                              readFeeStructureSums(cnn, order, classes, months));
        rows = l.rows.size();
    }
    state.counters["rows"] = double(rows);
}

} // namespace

#define FEE_REGISTER(backend, tag)                                                                                     \
    BENCHMARK_CAPTURE(BM_MonthLevel, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();                      \
    BENCHMARK_CAPTURE(BM_Level, Class_##tag, backend, FeeRegisterLevel::Class, false)                                  \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Level, ClassPaid_##tag, backend, FeeRegisterLevel::Class, true)                               \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Level, Student_##tag, backend, FeeRegisterLevel::Student, false)                              \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Level, StudentPaid_##tag, backend, FeeRegisterLevel::Student, true)                           \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Structure, SummaryClassMonth_##tag, backend, false, StructureOrder::ClassMonth)               \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Structure, SummaryMonthClass_##tag, backend, false, StructureOrder::MonthClass)               \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Structure, DetailClassMonth_##tag, backend, true, StructureOrder::ClassMonth)                 \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();                                                                                               \
    BENCHMARK_CAPTURE(BM_Structure, DetailMonthClass_##tag, backend, true, StructureOrder::MonthClass)                 \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseRealTime();

FEE_REGISTER(db::Backend::SQLite, sqlite)
FEE_REGISTER(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
