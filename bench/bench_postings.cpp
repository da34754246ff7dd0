// The automatic ledger postings as documents make them: 36,000 postings, each in its
// own transaction (one document saved), into an empty ledger and into a ledger that
// already holds 300,000 lines, on SQLite. The goal: the full ledger takes at most 1.5
// times the time of the empty one, since a posting finds its lines through the
// reference's index and not by reading the ledger. Ends with the ratio.

#include "BenchData.h"
#include "BenchSize.h"
#include "accounts/Postings.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>

using namespace raridi;
using namespace raridi::db;

namespace {

const int kPostings = bench::sized(36000, 60);
const int kLedgerLines = bench::sized(300000, 600);
const int kStudents = bench::sized(3000, 30);
const int kOldAccounts = bench::sized(500, 20);

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The financial year and the accounts of the ledger's lines, made once through the
// account master's save: the
// cash account (a new organisation's), 500 accounts of earlier documents (100 up) and the
// 3,000 students the postings go to (10000 up). Each run takes a copy of that file.
const QString &accountsFile()
{
    static const QString path = [] {
        Connection cnn = bench::openFreshDataFile(tempDir().path(), QStringLiteral("postings_accounts"));
        cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        bench::makeAccounts(cnn, 100, kOldAccounts, 6, QStringLiteral("INCOME"));
        bench::makeAccounts(cnn, 10000, kStudents, 2, QStringLiteral("STUDENT"));
        const QString file = cnn.info().path;
        cnn.close();
        return file;
    }();
    return path;
}

// A new data file whose ledger holds `lines` lines of earlier documents: admissions
// with money received (two lines each) and month bills (one line each).
Connection dataFileWith(int lines, const QString &name)
{
    const ConnectionInfo info = ConnectionInfo::sqlite(tempDir().filePath(name + QStringLiteral(".db")));
    Schema::dropDataFile(info);
    if (!QFile::copy(accountsFile(), info.path))
        throw std::runtime_error("the accounts' data file could not be copied");
    Connection cnn = Connection::open(info);
    Transaction tx(cnn);
    const QString sql = QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount, "
                                       "Remarks, Username) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < lines; ++i) {
        const QString ref = (i % 3 == 2 ? QStringLiteral("MFee%1") : QStringLiteral("OLD%1")).arg(i / 2);
        const qint64 account = i % 2 ? 1 : 100 + i % kOldAccounts;
        cnn.exec(sql, {ref, QStringLiteral("S") + ref, Date(2024, 4, 1).addDays(i % 365), account,
                       Money::fromPaise(i % 2 ? 0 : 50000), Money::fromPaise(90000 + i % 1000),
                       QStringLiteral("FEE FOR MONTH APRIL"), QStringLiteral("CLERK")});
    }
    tx.commit();
    return cnn;
}

void postDocuments(Connection &cnn)
{
    for (int i = 0; i < kPostings; ++i) {
        Transaction tx(cnn);
        // Admissions with money received, bills without, and a third saved again.
        const QString ref = QStringLiteral("FEE%1").arg(i % 24000);
        accounts::postWithCash(cnn, {.account = 10000 + i % kStudents, .reference = ref, .date = Date(2024, 6, 1).addDays(i % 200),
                                     .debit = Money::fromPaise(120000), .credit = Money::fromPaise(i % 2 ? 25000 : 0),
                                     .remarks = QStringLiteral("Admission Fee")});
        tx.commit();
    }
}

void BM_Postings(benchmark::State &state, int ledgerLines)
{
    common::app().currentUser = QStringLiteral("CLERK");
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Connection cnn = dataFileWith(ledgerLines, QStringLiteral("postings_%1_%2").arg(ledgerLines).arg(run++));
        state.ResumeTiming();
        postDocuments(cnn);
    }
    state.SetItemsProcessed(state.iterations() * kPostings);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK_CAPTURE(BM_Postings, empty_ledger, 0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_Postings, ledger_of_300000, kLedgerLines)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto empty = reporter.times.find("BM_Postings/empty_ledger/iterations:1/real_time");
    const auto full = reporter.times.find("BM_Postings/ledger_of_300000/iterations:1/real_time");
    if (empty != reporter.times.end() && full != reporter.times.end() && empty->second > 0)
        std::printf("\nratio 300,000-line ledger / empty ledger (SQLite, 36,000 postings): %.2f (goal: at most 1.50)\n",
                    full->second / empty->second);
    benchmark::Shutdown();
    return 0;
}
