// A class section of 60 on the school's data file (with 600 other students), on SQLite
// and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server):
//   promotion of 60   the whole section promoted with the roll numbers its list carries,
//                     into a class whose own pupils hold some of them (those move on to
//                     the next free ones); each run moves it the other way, under a new
//                     promotion number                                   goal: under 0.5 s
//   sheet of 60       one attendance sheet of the section saved again with its 60
//                     marks                                              goal: under 0.5 s

#include "common/AppState.h"
#include "db/Schema.h"
#include "BenchData.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentPromotion.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::students;

namespace {

constexpr int kSection = 60;
constexpr qint64 kFirst = 900001;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::vector<db::ConnectionInfo> &madeFiles()
{
    static std::vector<db::ConnectionInfo> v;
    return v;
}

struct Prepared {
    db::ConnectionInfo info;
    bench::SchoolData school;
    QString error;
};

Prepared &prepared(db::Backend backend)
{
    static std::map<db::Backend, Prepared> files;
    auto it = files.find(backend);
    if (it != files.end()) {
        common::app().cnn = db::Connection::open(it->second.info);
        return it->second;
    }
    Prepared p;
    const QString name = QStringLiteral("promo_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    p.info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    madeFiles().push_back(p.info);
    p.school = bench::makeMasters(common::Cnn());
    bench::admitStudents(common::Cnn(), p.school, 600, &p.error);
    // The section of 60: class 1, section 1 of the masters, numbers 900001 on.
    db::Connection &cnn = common::Cnn();
    db::Transaction tx(cnn);
    for (int i = 0; i < kSection; ++i)
        cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                                "VALUES (?, ?, ?, ?, ?, 0)"),
                 {kFirst + i, QStringLiteral("PUPIL %1").arg(i + 1), p.school.classes.at(0), p.school.sections.at(0), i + 1});
    tx.commit();
    return files.emplace(backend, std::move(p)).first->second;
}

bool skipped(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return true;
    }
    return false;
}

void BM_PromotionOf60(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    const qint64 a = p.school.classes.at(0), b = p.school.classes.at(1), sec = p.school.sections.at(0);
    qint64 number = 1;
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool up = number % 2 == 1;
        // The section's roll numbers as the list carries them, untyped: where a pupil of
        // the other class holds one, its pupil takes the next free number.
        const PromotionEntry e = bench::promotionEntry(
            common::Cnn(), number, Date(2024, 6, 15), up ? a : b, up ? b : a, sec, [](const PromotionStudent &s) {
                return s.admissionNo.toLongLong() >= kFirst ? s.rollNo.toLongLong() : qint64(0);
            });
        // How many of the carried numbers the other class's own pupils hold.
        taken = common::Cnn()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Classcode = ? AND Sectioncode = ? AND "
                                           "Admissionno < ? AND COALESCE(Transfer, 0) = 0 AND Rollno BETWEEN 1 AND ?"),
                            {up ? b : a, sec, kFirst, kSection})
                    .toInt();
        state.ResumeTiming();
        const PromotionOutcome o = SavePromotion(common::Cnn(), e, true);
        if (o.status != PromotionOutcome::Saved) {
            state.SkipWithError(qPrintable(o.refusal.message + o.error));
            break;
        }
        ++number;
    }
    state.counters["carried taken"] = taken;
}

void BM_SheetOf60(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    std::vector<AttendanceRow> rows;
    for (int i = 0; i < kSection; ++i)
        rows.push_back({QStringLiteral("PUPIL"), QString::number(kFirst + i), {}, {}, {}, {}});
    AttendanceSheet s = bench::attendanceSheet(1, Date(2024, 6, 15), p.school.classes.at(2), p.school.sections.at(0), rows);
    bool asNew = true;
    int k = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSection; ++i)
            s.rows[size_t(i)].mark = (i + k) % 7 == 0 ? QStringLiteral("A") : QStringLiteral("P");
        ++k;
        const AttendanceOutcome o = SaveAttendanceSheet(common::Cnn(), s, asNew);
        if (o.status != AttendanceOutcome::Saved || o.saved != kSection) {
            state.SkipWithError(qPrintable(o.refusal.message + o.error));
            break;
        }
        asNew = false;
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_PromotionOf60, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_CAPTURE(BM_SheetOf60, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_CAPTURE(BM_PromotionOf60, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_CAPTURE(BM_SheetOf60, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    common::app().cnn.close();
    for (const db::ConnectionInfo &info : madeFiles()) {
        try {
            db::Schema::dropDataFile(info);
        } catch (const std::exception &) {
        }
    }
    return 0;
}
