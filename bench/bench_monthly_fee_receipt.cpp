// The monthly fee receipt on a data file of 3,000 students in 10 classes, each class
// with a month-0 structure of 8 fee heads and 12 fee months, on SQLite and on
// PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
//   collect and save   the lines of a 12-month period collected for one student (no
//                      bill yet: 96 computed lines) and the receipt saved in its one
//                      transaction (12 new bills, items, fee-head lines, postings, Money,
//                      audit); the receipt and its bills are deleted outside the timing
//                                          goal: under 50 ms on SQLite

#include "BenchData.h"
#include "BenchSize.h"
#include "common/AppState.h"
#include "fees/monthly/ModFeeReceipt.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

const int kStudents = bench::sized(3000, 30);
constexpr int kClasses = 10;
constexpr int kHeads = 8;
constexpr int kMonths = 12;
const qint64 kStudent = bench::sized(1234, 12);

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

void fill(db::Connection &cnn)
{
    // The fee heads' and the students' accounts, through the account master's save.
    bench::makeAccounts(cnn, 101, kHeads, 5, QStringLiteral("HEAD"));
    bench::makeAccounts(cnn, 10001, kStudents, 3, QStringLiteral("STUDENT"));
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("INSERT INTO Raridi (Raridino, CashAccno, MAdjprefix, MRTStartno, TutionFeeAcc) VALUES (1, 5, '', 0, 101)"));
    for (int m = 1; m <= kMonths; ++m)
        cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (?, ?, ?, ?)"),
                 {m, QStringLiteral("MONTH %1").arg(m), Date(2024, 4, 1).addMonths(m - 1), Date(2024, 4, 1).addMonths(m).addDays(-1)});
    for (int c = 1; c <= kClasses; ++c) {
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
        cnn.exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth) VALUES (?, ?, 0)"), {c, c});
        for (int h = 1; h <= kHeads; ++h)
            cnn.exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, ?)"),
                     {c, 100 + h, Money::fromRupees(100 * h)});
    }
    for (int s = 1; s <= kStudents; ++s) {
        const qint64 pcode = 10000 + s;
        cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, "
                                "Wardtype) VALUES (?, ?, ?, 1, ?, ?, 'G')"),
                 {s, QStringLiteral("STUDENT %1").arg(s), 1 + s % kClasses, pcode, Date(2024, 4, 1)});
    }
    tx.commit();
}

db::ConnectionInfo prepared(db::Backend backend)
{
    static std::map<db::Backend, db::ConnectionInfo> files;
    auto it = files.find(backend);
    if (it == files.end()) {
        const QString name = QStringLiteral("mfr_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
        const db::ConnectionInfo info =
            bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
        fill(common::Cnn());
        it = files.emplace(backend, info).first;
    }
    common::app().cnn = db::Connection::open(it->second);
    common::app().currentUser = QStringLiteral("BENCH");
    return it->second;
}

void BM_CollectAndSave(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    prepared(backend);
    db::Connection &cnn = common::Cnn();
    qint64 number = 1;
    size_t lines = 0;
    for (auto _ : state) {
        MonthlyFeeReceipt r;
        r.number = number;
        r.date = Date(2024, 5, 2);
        r.fromDate = Date(2024, 4, 1);
        r.toDate = Date(2025, 3, 31);
        r.admissionNo = kStudent;
        r.account = 10000 + kStudent;
        r.classCode = 1 + kStudent % kClasses;
        r.lines = CollectDueFeeLines(cnn, kStudent, r.fromDate, r.toDate).lines;
        lines = r.lines.size();
        SaveMonthlyFeeReceipt(cnn, r, ReceiptSave::New);
        state.PauseTiming();
        DeleteMonthlyFeeReceipt(cnn, number);
        ++number;
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
}

} // namespace

BENCHMARK_CAPTURE(BM_CollectAndSave, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK_CAPTURE(BM_CollectAndSave, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
