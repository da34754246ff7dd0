// The student lists on the school-year generator's school (3,000 students admitted through
// the admission save, 12 classes of two sections) with bus services (30 buses, every
// second student, through the service save), on SQLite and on PostgreSQL (when
// RARIDI_BENCH_PG or RARIDI_TEST_PG names a server):
//   register <grouping>  every class (and group): the query and the rows   goal: under 0.5 s (SQLite)
//   quick <list>         every class or bus: the query and the rows        goal: under 0.5 s (SQLite)
//   grid fill            the class-wise register's rows into a grid        reported

#include "common/AppState.h"
#include "BenchSize.h"
#include "BenchReady.h"
#include "output/GroupedList.h"
#include "registers/QuickLists.h"
#include "registers/StudentRegisters.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

const int kStudents = bench::sized(3000, 48);

// The school with its services and in-out natures, made on first use per backend.
QString prepared(db::Backend backend)
{
    return bench::prepareSchoolFile(backend, QStringLiteral("lists"), [] {
        QString error;
        bench::SchoolData school = bench::makeMasters(common::Cnn());
        if (bench::admitStudents(common::Cnn(), school, kStudents, &error))
            bench::makeBusServices(common::Cnn(), school, 30, 20, 2, &error);
        common::Cnn().exec(QStringLiteral("INSERT INTO Nature (Sno, Sname) VALUES (1, 'DAY'), (2, 'HOSTEL')"));
        common::Cnn().exec(QStringLiteral("UPDATE Admission SET Nature = 1 + MOD(Admissionno, 2)"));
        return error;
    });
}

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return prepared(backend); });
}

QStringList names(const char *sql)
{
    QStringList out;
    auto rs = common::Cnn().query(QString::fromLatin1(sql));
    while (rs.next())
        out << rs.text(0);
    return out;
}

RegisterCriteria everything(StudentGrouping grouping)
{
    RegisterCriteria c;
    c.status = grouping == StudentGrouping::Class ? RegisterStatus::All : RegisterStatus::Current;
    c.classes = names("SELECT Class FROM Class");
    if (const GroupingParams *g = groupingParams(grouping))
        c.groups = names(g->listSource);
    return c;
}

void BM_Register(benchmark::State &state, db::Backend backend, StudentGrouping grouping)
{
    if (!ready(state, backend))
        return;
    const RegisterCriteria c = everything(grouping);
    size_t rows = 0;
    for (auto _ : state) {
        const RegisterList list = buildStudentRegister(grouping, readRegisterStudents(common::Cnn(), grouping, c));
        rows = list.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Quick(benchmark::State &state, db::Backend backend, QuickList list)
{
    if (!ready(state, backend))
        return;
    QList<qint64> codes;
    for (const QuickChoice &c : quickListChoices(common::Cnn(), list))
        codes << c.code;
    size_t rows = 0;
    for (auto _ : state) {
        const output::ReportList shown = buildQuickList(list, readQuickList(common::Cnn(), list, codes));
        rows = shown.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_GridFill(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    const RegisterList list = buildStudentRegister(
        StudentGrouping::Class, readRegisterStudents(common::Cnn(), StudentGrouping::Class, everything(StudentGrouping::Class)));
    ui::FlexGrid grid;
    for (auto _ : state)
        output::fillGroupedGrid(grid, list.columns, list.rows);
    state.counters["rows"] = double(list.rows.size());
}

} // namespace

#define LISTS(backend, tag)                                                                                           \
    BENCHMARK_CAPTURE(BM_Register, class_##tag, backend, StudentGrouping::Class)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Register, city_##tag, backend, StudentGrouping::City)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Register, session_##tag, backend, StudentGrouping::Session)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Register, nature_##tag, backend, StudentGrouping::Nature)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Register, medium_##tag, backend, StudentGrouping::Medium)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Quick, students_##tag, backend, QuickList::Students)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Quick, bus_by_class_##tag, backend, QuickList::BusStudentsByClass)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Quick, bus_by_bus_##tag, backend, QuickList::BusStudentsByBus)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_GridFill, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();

LISTS(db::Backend::SQLite, sqlite)
LISTS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
