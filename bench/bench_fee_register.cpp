// The school fee register and the fee structure registers on the school bench year
// (bench::prepareSchoolYear: 3,000 students admitted through the admission save with
// their admission fees, every class billed for 12 fee months through the billing run:
// 36,000 bills, paid by the year's receipts), with a structure per class and fee month,
// on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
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

#include <map>
#include <set>

using namespace raridi;
using namespace raridi::registers;

namespace {

// Each class's structure for every fee month (the year's are for every month, which the
// structure registers do not list), copied from its every-month structure through the
// structure save.
QString makeMonthStructures(db::Connection &cnn, int months)
{
    std::map<qint64, std::vector<fees::FeeLine>> byClass;
    auto rs = cnn.query(QStringLiteral("SELECT s.Class, d.Feeno, p.Pname, d.Amount FROM Classfeestruct s "
                                       "INNER JOIN Classfeestructdetail d ON d.Sno = s.Sno "
                                       "LEFT JOIN Party p ON p.Pcode = d.Feeno WHERE s.Feemonth = 0 "
                                       "ORDER BY s.Class, d.Lineid"));
    while (rs.next())
        byClass[rs.integer(0)].push_back({rs.integer(1), rs.text(2), rs.money(3)});
    int number = int(cnn.scalar(QStringLiteral("SELECT COALESCE(MAX(Sno), 0) FROM Classfeestruct")).toLongLong());
    for (const auto &[cls, lines] : byClass)
        for (int m = 1; m <= months; ++m) {
            // Only the fee months the year has (a small school has fewer).
            if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM FeeMonth WHERE FeeMonthno = ?"), {m}).toLongLong() == 0)
                continue;
            fees::FeeStructureEntry e;
            e.number = QString::number(++number);
            e.classCode = cls;
            e.feeMonth = m;
            e.dueDate = Date(2024, 4, 10).addMonths(m - 1).toString();
            e.lines = lines;
            for (fees::FeeLine &l : e.lines)
                l.amount += Money::fromPaise(m * 100);
            const fees::SaveOutcome out = fees::saveFeeStructure(cnn, fees::StructureKind::Monthly, e);
            if (out.status != fees::SaveOutcome::Saved)
                return out.error + out.refusal.message;
        }
    return {};
}

// The school bench year, with the structures of each fee month added once per backend.
QString prepared(db::Backend backend)
{
    static std::set<db::Backend> structured;
    const QString error = bench::prepareSchoolYear(backend);
    if (!error.isEmpty() || structured.count(backend))
        return error;
    structured.insert(backend);
    return makeMonthStructures(common::Cnn(), 12);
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
