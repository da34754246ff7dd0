// The fee outstanding and demand bill reports of the report window on the school bench
// year (bench/BenchData.h: 3,000 students through the admission save, every class billed
// for 12 fee months through the billing run: 36,000 bills with their ledger lines, paid
// by about 35,000 fee and money receipts through their saves in full, in part or not at
// all, sale invoices; about 390,000 ledger lines), on SQLite and on PostgreSQL (when
// RARIDI_BENCH_PG or RARIDI_TEST_PG names a server). RARIDI_BENCH_STUDENTS makes a
// smaller school.
//   <report>     every class and fee month (the students' ledger: the whole year):
//                the query and the rows                     goal: under 0.35 s (SQLite)
//   grid fill    the bill/head outstanding cross-tab into a grid               reported

#include "common/AppState.h"
#include "BenchReady.h"
#include "output/GroupedList.h"
#include "registers/FeeOutstanding.h"
#include "ui/FlexGrid.h"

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

enum class Report { ByMonth, ByMonthClass, Summary, Students, Sales, Structure, Detail, Outstanding };

output::ReportList build(Report r)
{
    db::Connection &cnn = common::Cnn();
    const QList<qint64> classes = codes("SELECT Classcode FROM Class");
    const QList<qint64> months = codes("SELECT Feemonthno FROM Feemonth");
    switch (r) {
    case Report::ByMonth: return buildOutstandingByMonth(readOutstandingByMonth(cnn, months));
    case Report::ByMonthClass: return buildOutstandingByMonthClass(readOutstandingByMonthClass(cnn, classes, months));
    case Report::Summary: return buildDemandBillSummary(readDemandBills(cnn, classes, months));
    case Report::Students:
        return buildStudentBalances(readStudentBalances(cnn, classes, Date(2024, 4, 1), Date(2025, 3, 31)));
    case Report::Sales: return buildSalesOutstanding(readSalesOutstanding(cnn));
    case Report::Structure:
    case Report::Detail:
    case Report::Outstanding: break;
    }
    const CrossTabReport kind = r == Report::Structure ? CrossTabReport::Structure
                                : r == Report::Detail  ? CrossTabReport::Detail
                                                       : CrossTabReport::Outstanding;
    return buildCrossTab(kind, readCrossTab(cnn, kind, classes, months), nullptr);
}

void BM_Report(benchmark::State &state, db::Backend backend, Report report)
{
    if (!ready(state, backend))
        return;
    bench::measureBuilds(state, [report] { return build(report).rows.size(); });
}

void BM_GridFill(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    bench::measureGridFill(state, build(Report::Outstanding));
}

} // namespace

#define REPORT(name, backend, tag)                                                                                   \
    BENCHMARK_CAPTURE(BM_Report, name##_##tag, backend, Report::name)->Unit(benchmark::kMillisecond)->UseRealTime();
#define REPORTS(backend, tag)                                                                                        \
    REPORT(ByMonth, backend, tag)                                                                                    \
    REPORT(ByMonthClass, backend, tag)                                                                               \
    REPORT(Summary, backend, tag)                                                                                    \
    REPORT(Students, backend, tag)                                                                                   \
    REPORT(Sales, backend, tag)                                                                                      \
    REPORT(Structure, backend, tag)                                                                                  \
    REPORT(Detail, backend, tag)                                                                                     \
    REPORT(Outstanding, backend, tag)                                                                                \
    BENCHMARK_CAPTURE(BM_GridFill, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();

REPORTS(db::Backend::SQLite, sqlite)
REPORTS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
