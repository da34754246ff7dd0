// The admission records with 3,000 students stored (12 classes of two sections, made
// by the school-year data generator through the admission save), on SQLite and on
// PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server):
//   generator      3,000 admissions with fee lines, documents, a photo and a bill every
//                  tenth                                           goal: under a minute
//   save new       one new admission accepted, screen moved on      goal: well under 50 ms (SQLite)
//   modify         one stored admission saved again                 goal: well under 50 ms (SQLite)
//   show           a stored admission loaded (each keystroke)       goal: under 10 ms
//   list           the F2 list of all admissions                    goal: under 300 ms
// and a new admission saved on the school bench year (bench::prepareSchoolYear), whose
// next number is looked for in every table that keeps admission numbers (goal in
// bench/goals.tsv).

#include "common/AppState.h"
#include "db/Schema.h"
#include "BenchData.h"
#include "BenchReady.h"
#include "BenchSize.h"
#include "students/ModStudentAdmission.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::students;

namespace {

const int kStudents = bench::sized(3000, 40);

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString pgServer() { return bench::benchServer(); }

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

// One data file per backend with the 3,000 students, made on first use.
Prepared &prepared(db::Backend backend)
{
    static std::map<db::Backend, Prepared> files;
    auto it = files.find(backend);
    if (it != files.end()) {
        common::app().cnn = db::Connection::open(it->second.info);
        return it->second;
    }
    Prepared p;
    const QString name = QStringLiteral("students_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    p.info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    madeFiles().push_back(p.info);
    p.school = bench::makeMasters(common::Cnn());
    bench::admitStudents(common::Cnn(), p.school, kStudents, &p.error);
    return files.emplace(backend, std::move(p)).first->second;
}

bool skipped(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && pgServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return true;
    }
    return false;
}

void fillNew(AdmissionScreen &s, int i)
{
    s.classCode = 1 + i % 12;
    s.className = QStringLiteral("CLASS");
    s.sectionCode = 1;
    s.sectionName = QStringLiteral("A");
    s.rollNo = QString::number(500 + i);
    s.studentName = QStringLiteral("NEW STUDENT %1").arg(i);
    s.gender = QStringLiteral("MALE");
    s.fatherName = QStringLiteral("FATHER");
    s.documents = {{QStringLiteral("BIRTH CERTIFICATE"), 1}};
    s.feeLines = {{QStringLiteral("ADMISSION FEE"), Money::fromRupees(500), 101, Money()},
                  {QStringLiteral("TUITION FEE"), Money::fromPaise(150075), 102, Money()}};
}

void BM_Generator(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    int run = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("generator_%1_%2_%3").arg(::getpid()).arg(int(backend)).arg(run++);
        const db::ConnectionInfo info =
            bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
        madeFiles().push_back(info);
        bench::SchoolData school = bench::makeMasters(common::Cnn());
        QString error;
        if (!bench::admitStudents(common::Cnn(), school, kStudents, &error))
            state.SkipWithError(error.toStdString().c_str());
        common::app().cnn.close();
    }
    state.SetItemsProcessed(state.iterations() * kStudents);
}

void BM_SaveNew(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    AdmissionScreen s;
    OpenNewAdmission(common::Cnn(), s);
    int i = 0;
    for (auto _ : state) {
        fillNew(s, i++);
        if (SaveAdmissionRecord(common::Cnn(), s).status != AdmissionOutcome::Done)
            state.SkipWithError("refused");
    }
    CloseAdmissionScreen(common::Cnn(), s);
}

void BM_Modify(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    if (!p.error.isEmpty() || p.school.admissions.size() < size_t(kStudents)) {
        state.SkipWithError("the students could not be generated");
        return;
    }
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(p.school.admissions.at(p.school.admissions.size() / 2)));
    int i = 0;
    for (auto _ : state) {
        s.address2 = QStringLiteral("CHANGE %1").arg(i++);
        if (SaveAdmissionRecord(common::Cnn(), s).status != AdmissionOutcome::Done)
            state.SkipWithError("refused");
    }
}

void BM_Show(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    if (!p.error.isEmpty() || p.school.admissions.size() < size_t(kStudents)) {
        state.SkipWithError("the students could not be generated");
        return;
    }
    AdmissionScreen s;
    OpenAdmissionView(common::Cnn(), s, QString::number(p.school.admissions.at(10)));
    size_t k = 0;
    for (auto _ : state) {
        k = (k + 97) % p.school.admissions.size();
        ChangeAdmissionNo(common::Cnn(), s, QString::number(p.school.admissions[k]));
        benchmark::DoNotOptimize(s.studentName);
    }
}

// New admissions saved one after the other on the school bench year, as the clerk
// accepts each and the screen moves on to the next number.
void BM_SaveNewOnSchoolYear(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    if (const QString error = bench::prepareSchoolYear(backend); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    AdmissionScreen s;
    OpenNewAdmission(common::Cnn(), s);
    static int i = 0; // on from the repetition before: each a new pupil of her own
    for (auto _ : state) {
        fillNew(s, i++);
        const AdmissionOutcome out = SaveAdmissionRecord(common::Cnn(), s);
        if (out.status != AdmissionOutcome::Done) {
            state.SkipWithError(("refused: " + out.refusal.message.toStdString()).c_str());
            break;
        }
    }
    CloseAdmissionScreen(common::Cnn(), s);
}

void BM_List(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    prepared(backend);
    for (auto _ : state) {
        auto rows = ListAdmissions(common::Cnn());
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Generator, sqlite, db::Backend::SQLite)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveNew, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(BM_Modify, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(BM_Show, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_List, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveNewOnSchoolYear, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveNewOnSchoolYear, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_Generator, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveNew, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(BM_Modify, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(BM_Show, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_List, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::dropPreparedFiles();
    common::app().cnn.close();
    for (const db::ConnectionInfo &info : madeFiles()) {
        try {
            db::Schema::dropDataFile(info);
        } catch (const std::exception &) {
        }
    }
    return 0;
}
