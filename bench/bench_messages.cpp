// The SMS screen's dues list (F4) on a school's year: 3,000 students, each with a
// ledger account, and 300,000 ledger lines. Goal (SQLite): under 1 s. On PostgreSQL
// too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "messages/ModSmsRecipients.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

// The directory is made on the first call and lives until the program ends, so the data file in it
// outlasts every run of the benchmarks.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 3,000 students in 15 classes with ten-digit mobiles; 100 ledger lines each (fees
// charged and receipts), about a third of them left owing.
void makeStudentsAndLedger(db::Connection &cnn)
{
    // One transaction spans all the inserts: a failure part way leaves nothing behind, and the
    // ledger lines don't each pay for a commit.
    db::Transaction tx(cnn);
    for (int c = 1; c <= 15; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    for (int s = 1; s <= bench::sized(3000, 30); ++s) {
        // Classes go round by remainder: student 14 is in class 15, student 15 in class 1. The
        // mobile is a 9 and the number padded to nine digits, so student 7 has 9000000007.
        cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Mobile, Transfer, Pcode) "
                                "VALUES (?, ?, ?, ?, 0, ?)"),
                 {s, QStringLiteral("STUDENT %1").arg(s), 1 + s % 15, QStringLiteral("9%1").arg(s, 9, 10, QLatin1Char('0')),
                  10000 + s});
        for (int l = 0; l < 100; ++l) {
            const bool charge = l % 2 == 0;
            // Amounts are in paise. Each student is charged 50 times 150000; where the number
            // divides by 3 the 50 receipts are 10000 short each, which leaves 500000 paise (5,000
            // rupees) owing. The others come out at zero.
            const qint64 paise = charge ? 150000 : (s % 3 == 0 ? 140000 : 150000);
            cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("B%1").arg(s * 100 + l), Date(2024, 4, 1).addDays(l * 3), 10000 + s,
                      charge ? paise : 0, charge ? 0 : paise});
        }
    }
    tx.commit();
}

// Builds each backend's data once and hands out the same connection afterwards, since the library
// may call a benchmark several times while it settles the iteration count. The map keeps
// ownership; the result is null when PostgreSQL is asked for and no server is named.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("sms"), postgres));
    const auto start = std::chrono::steady_clock::now();
    makeStudentsAndLedger(*cnn);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "students and ledger on %s: %.1f s to generate (%lld ledger lines)\n",
                 postgres ? "PostgreSQL" : "SQLite", s,
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
    // Stored only once filled, so an exception above leaves no half-made entry for a later call to
    // find.
    return (files[postgres] = std::move(cnn)).get();
}

void BM_DuesList(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // These names must match the ones makeStudentsAndLedger inserts.
    QStringList classes;
    for (int c = 1; c <= 15; ++c)
        classes << QStringLiteral("CLASS %1").arg(c);
    size_t rows = 0;
    for (auto _ : state)
        rows = messages::listRecipientsWithDues(*cnn, classes, messages::StudentStatus::Continued).size();
    state.counters["rows"] = double(rows);
    state.SetLabel("goal < 1 s");
}

} // namespace

BENCHMARK_CAPTURE(BM_DuesList, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DuesList, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
