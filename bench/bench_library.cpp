// Library circulation on a busy year: 2,000 titles, 2,000 member cards and 20,000
// loans. Goal (SQLite): saving an issue, with its copies check inside the save, under
// 20 ms; the issue-return register of the whole year under 0.5 s. On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "library/ModBookIssue.h"
#include "library/ModIssueRegister.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

constexpr int kTitles = 2000;
constexpr int kCards = 2000;
// Counts books, not issues: at two books each, this makes 10,000 issues.
constexpr int kLoans = 20000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void makeCirculation(db::Connection &cnn)
{
    db::Transaction tx(cnn);
    for (int t = 1; t <= kTitles; ++t) {
        cnn.exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (?, ?, 2)"), {t, QStringLiteral("TITLE %1").arg(t)});
        // The generated loans touch each title ten times, so a quantity of 40 leaves room for the
        // copies check in the issues that BM_SaveBookIssue adds.
        cnn.exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (?, 2, 40)"), {t});
    }
    for (int c = 1; c <= kCards; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) "
                                "VALUES (?, ?, 0, 1, 'YYYY')"),
                 {c, c});
    // Two books per issue; most come back.
    const Date start(2024, 4, 1);
    for (int i = 1; i <= kLoans / 2; ++i) {
        // Offsets run from 0 to 359 days, so the issue dates end on 26 March 2025 and all fall
        // within the year the register asks for.
        const Date day = start.addDays(i % 360);
        cnn.exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (?, ?, ?, ?, 2)"),
                 {i, day, 1 + i % kCards, 1 + i % kCards});
        for (int k = 0; k < 2; ++k) {
            // One book in five stays out, 4,000 in all. Issue 4 returns its first book (4 % 5 = 4)
            // and keeps its second (5 % 5 = 0).
            const bool back = (i + k) % 5 != 0;
            // The two titles of an issue lie 13 apart and so always differ: issue 1 takes titles 8
            // and 21. A book still out gets an empty parameter as its return date.
            cnn.exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return, Returndate) "
                                    "VALUES (?, ?, 1, ?, ?, ?)"),
                     {i, 1 + (i * 7 + k * 13) % kTitles, day.addDays(14), back ? 1 : 0,
                      back ? db::Param(day.addDays(10)) : db::Param()});
        }
    }
    tx.commit();
}

// Generates a backend's data at the first call and returns the same connection after that. The map
// owns it until the program ends, so callers must not delete it; null means that no server is
// named and the caller has to skip.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("library"), postgres));
    const auto start = std::chrono::steady_clock::now();
    makeCirculation(*cnn);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Goes to stderr to stay out of the results on stdout. The time was taken before the count
    // query runs.
    std::fprintf(stderr, "library data on %s: %.1f s to generate %lld loans\n", postgres ? "PostgreSQL" : "SQLite", s,
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail")).toLongLong());
    return (files[postgres] = std::move(cnn)).get();
}

void BM_SaveBookIssue(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // Static because the library may call this function several times: the numbers go on from
    // 10,001 and meet neither the generated issues nor those of an earlier call. Both backends
    // draw on the same counter.
    static int next = kLoans / 2;
    for (auto _ : state) {
        ++next;
        library::IssueEntry e{QString::number(next), QStringLiteral("15/01/2025"), QString::number(1 + next % kCards),
                              QString(), {}, {}};
        for (int k = 0; k < 2; ++k) {
            library::IssueLine l;
            // Issue 10,001 takes titles 12 and 29; the step of 17 keeps the two lines on different
            // titles.
            l.pno1 = 1 + (next * 11 + k * 17) % kTitles;
            l.due = Date(2025, 1, 29);
            e.lines.push_back(l);
        }
        const library::IssueSaveOutcome out = library::saveBookIssue(*cnn, e, true);
        // A refused or failed save does other work than a real one, so the run ends with its
        // message instead of giving a time.
        if (out.status != library::IssueSaveOutcome::Saved) {
            state.SkipWithError((out.error + out.refusal.message).toStdString().c_str());
            return;
        }
    }
    state.SetLabel(postgres ? "" : "goal < 20 ms");
}

void BM_YearRegister(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        const auto rows = library::issueReturnRegister(*cnn, Date(2024, 4, 1), Date(2025, 3, 31), library::LoanStatus::All);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetLabel(postgres ? "" : "goal < 500 ms");
}

} // namespace

// The register is registered ahead of the saves, and benchmarks run in that order by default. The
// saved issues are dated 15 January 2025, inside the register's year, and would add to its rows if
// they came first.
BENCHMARK_CAPTURE(BM_YearRegister, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_YearRegister, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveBookIssue, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveBookIssue, postgres, true)->Unit(benchmark::kMillisecond);

// The library's own main is enough, as nothing here creates a widget that needs a QApplication.
BENCHMARK_MAIN();
