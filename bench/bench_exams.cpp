// The exam schedule tree on 1,000 schedules of 8 lines (3 sessions, 10 exams, 40
// classes), saved through the schedule's own save. Goal (SQLite): building the tree
// under 0.2 s. On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a
// server.

#include "BenchData.h"

#include "common/AppState.h"
#include "exams/ModExamSchedule.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

constexpr int kSessions = 3, kExams = 10, kClasses = 40, kLines = 8;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void makeSchedules(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    for (int s = 1; s <= kSessions; ++s)
        cnn.exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (?, ?)"),
                 {s, QStringLiteral("20%1-%2").arg(20 + s).arg(21 + s)});
    for (int e = 1; e <= kExams; ++e)
        cnn.exec(QStringLiteral("INSERT INTO Exam (Examno, Examname) VALUES (?, ?)"), {e, QStringLiteral("EXAM %1").arg(e)});
    for (int c = 1; c <= kClasses; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    for (int b = 1; b <= kLines; ++b)
        cnn.exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)"),
                 {b, QStringLiteral("SUBJECT %1").arg(b)});
    cnn.exec(QStringLiteral("INSERT INTO ExTime (ExTimeno, ExTime, Tname) VALUES (1, 'I', 'I[ 09:00 AM - 12:00 PM ]')"));
    int sno = 0;
    for (int s = 1; s <= kSessions; ++s)
        for (int e = 1; e <= kExams; ++e)
            for (int c = 1; c <= kClasses && sno < 1000; ++c) {
                exams::ScheduleEntry en;
                en.number = QString::number(++sno);
                en.serialDate = QStringLiteral("01/09/2024");
                en.examName = QStringLiteral("EXAM %1").arg(e);
                en.examNo = e;
                en.sessionName = QStringLiteral("S");
                en.sessionNo = s;
                en.className = QStringLiteral("CLASS %1").arg(c);
                en.classCode = c;
                en.fromDate = QStringLiteral("01/09/2024");
                en.toDate = QStringLiteral("30/09/2024");
                for (int l = 1; l <= kLines; ++l)
                    en.lines.push_back({QStringLiteral("SUBJECT %1").arg(l), QStringLiteral("%1/09/2024").arg(l + 1, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("I"), l, 1});
                exams::saveSchedule(cnn, en, true);
            }
}

db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("exams"), postgres));
    const auto start = std::chrono::steady_clock::now();
    makeSchedules(*cnn);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "schedules on %s: %.1f s to save %lld schedules, %lld lines\n", postgres ? "PostgreSQL" : "SQLite",
                 s, cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM ExamScheduledetail")).toLongLong());
    return (files[postgres] = std::move(cnn)).get();
}

void BM_ScheduleTree(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    size_t nodes = 0;
    for (auto _ : state) {
        const auto tree = exams::scheduleTree(*cnn);
        nodes = tree.size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = double(nodes);
    state.SetLabel(postgres ? "" : "goal < 200 ms");
}

} // namespace

BENCHMARK_CAPTURE(BM_ScheduleTree, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScheduleTree, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
