// Fees > Import Fee/Money Receipt on the school bench year (bench::prepareSchoolYear), on
// SQLite and on PostgreSQL: the receipts of one month (about 3,000) and of the whole year
// imported from the year's data file into a copy of it that lacks them (the main office's
// file, with its students and bills, taking a branch's receipts). Goals in
// bench/goals.tsv: a month in 10 s on SQLite and 20 s on PostgreSQL, the year within 60 s
// on both. Each run's receipts are taken out of the copy again outside the timing.
//
// beside_desks_year_postgres: the same year's import while four desks of the main office
// take receipts without pause (each numbering hers as the receipt screen does, on one
// pupil of her own whom none of the year's receipts pays, where there is one), their
// numbers in the same series as the receipts brought. Figures only: the import's time,
// how many receipts the desks saved meanwhile, the longest any one of them took (its
// number held and saved), and how many the desks were refused.

#include "BenchData.h"
#include "common/NumberReservation.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptCore.h"
#include "tools/ModDataVerification.h"
#include "tools/ModImport.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <thread>

using namespace raridi;

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The receipts of the period taken out of the file, with their ledger lines, the
// import's marks and their history here (the file never held them, rather than deleted
// them), and the paid amounts counted again: the file as it stood before they were
// imported.
void takeOutPeriodOnce(db::Connection &cnn, const Date &from, const Date &to)
{
    db::Transaction tx(cnn);
    const QString ofPeriod = QStringLiteral("Sno IN (SELECT Sno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?)");
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE upper(trim(Voucherno)) IN (SELECT upper(trim(Fromno)) "
                            "FROM Moneydetail WHERE Fromno IS NOT NULL AND ") + ofPeriod + QStringLiteral(")"),
             {from, to});
    for (const char *t : {"Moneydetail1", "Moneydetail", "ImportedReceipt"})
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE ").arg(QString::fromLatin1(t)) + ofPeriod, {from, to});
    cnn.exec(QStringLiteral("DELETE FROM [Money] WHERE Sdate >= ? AND Sdate <= ?"), {from, to});
    cnn.exec(QStringLiteral("DELETE FROM DocumentHistory WHERE NOT EXISTS (SELECT 1 FROM [Money] m WHERE m.Docmark = "
                            "DocumentHistory.Docmark)"));
    tools::recountPaidAmounts(cnn);
    tx.commit();
}

// The same, run again when it met another transaction (the server's vacuum, say), as the
// program's tools are.
void takeOutPeriod(db::Connection &cnn, const Date &from, const Date &to)
{
    db::retrying(cnn, [&] { takeOutPeriodOnce(cnn, from, to); });
}

// The school bench year on `backend` (the import's other file) and a copy of it beside it
// without the period's receipts (the open file); none, with the run skipped, when they
// cannot be had.
std::optional<std::pair<db::ConnectionInfo, db::ConnectionInfo>> yearAndCopy(benchmark::State &state, db::Backend backend,
                                                                              const Date &from, const Date &to)
{
    db::ConnectionInfo year;
    if (const QString error = bench::closedSchoolYear(backend, &year); !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return std::nullopt;
    }
    const db::ConnectionInfo copy =
        bench::beside(year, backend == db::Backend::SQLite ? tempDir().filePath(QStringLiteral("mainoffice.db"))
                                                           : year.database + QStringLiteral("_mainoffice"));
    try {
        db::Schema::dropDataFile(copy);
        if (backend == db::Backend::SQLite) {
            db::Connection y = db::Connection::open(year);
            db::Schema::copySqliteFile(y, copy.path);
        } else {
            db::Connection admin = db::Connection::open(bench::beside(year, QStringLiteral("postgres")));
            admin.execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy.database, year.database));
        }
        db::Connection c = db::Connection::open(copy);
        takeOutPeriod(c, from, to);
    } catch (const db::Error &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return std::nullopt;
    }
    return std::make_pair(year, copy);
}

void BM_Import(benchmark::State &state, db::Backend backend, Date from, Date to)
{
    const auto files = yearAndCopy(state, backend, from, to);
    if (!files)
        return;
    qint64 receipts = 0;
    {
        db::Connection y = db::Connection::open(files->first);
        receipts = y.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sdate >= ? AND Sdate <= ?"), {from, to}).toLongLong();
    }
    db::Connection dest = db::Connection::open(files->second);
    tools::ImportResult r;
    for (auto _ : state) {
        r = tools::importReceipts(files->first, dest, from, to);
        if (!r.ok) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        if (r.imported != receipts) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 receipts imported, %3 refused: %4")
                                               .arg(r.imported)
                                               .arg(receipts)
                                               .arg(r.refused.size())
                                               .arg(r.refused.value(0))));
            break;
        }
        state.PauseTiming();
        takeOutPeriod(dest, from, to);
        state.ResumeTiming();
    }
    state.counters["receipts"] = double(receipts);
    state.counters["imported"] = double(r.imported);
    dest.close();
    db::Schema::dropDataFile(files->second);
}

// A desk of the main office: one pupil of hers, whose oldest unpaid bill she takes a
// rupee of at a time, and what she saw.
struct Desk {
    qint64 admission = 0, account = 0, classCode = 0, sectionCode = 0;
    std::atomic<int> saved{0}, refused{0};
    std::atomic<qint64> longestMs{0};
    std::thread thread;
};

// The pupils the desks take receipts of: those none of the period's receipts (in the
// other file) pays, else any, each with a bill to pay.
std::vector<std::unique_ptr<Desk>> desksOf(db::Connection &dest, db::Connection &year, const Date &from, const Date &to, int n)
{
    QSet<qint64> paying;
    {
        auto rs = year.query(QStringLiteral("SELECT DISTINCT Admissionno FROM [Money] WHERE Sdate >= ? AND Sdate <= ?"), {from, to});
        while (rs.next())
            paying.insert(rs.integer(0));
    }
    std::vector<std::unique_ptr<Desk>> desks;
    for (bool unpaidOnly : {true, false}) {
        auto rs = dest.query(QStringLiteral("SELECT a.Admissionno, a.Pcode, a.Classcode, a.Sectioncode FROM Admission a WHERE "
                                            "a.Pcode > 0 AND EXISTS (SELECT 1 FROM StudentFeestruct b WHERE b.Admissionno = "
                                            "a.Admissionno AND b.Gross > COALESCE(b.Paid, 0) + 100) ORDER BY a.Admissionno"));
        while (rs.next() && int(desks.size()) < n) {
            if (unpaidOnly == paying.contains(rs.integer(0)))
                continue;
            auto d = std::make_unique<Desk>();
            d->admission = rs.integer(0);
            d->account = rs.integer(1);
            d->classCode = rs.integer(2);
            d->sectionCode = rs.integer(3);
            desks.push_back(std::move(d));
        }
    }
    return desks;
}

// One receipt of a rupee on the desk's pupil's first unpaid bill, numbered as the receipt
// screen numbers it; false when it was refused.
bool takeReceipt(db::Connection &cnn, const Desk &d, const QString &schoolPrefix)
{
    const qint64 number = fees::ReserveNextReceiptNumber(cnn, 1);
    if (number <= 0)
        return false;
    bool saved = false;
    std::optional<QString> reference;
    try {
        std::optional<fees::OpenItem> bill;
        for (const fees::OpenItem &o : fees::ListStudentOpenItems(cnn, d.admission, d.account))
            if (o.type == QLatin1String("M") && o.dues() > Money::fromRupees(1)) {
                bill = o;
                break;
            }
        reference = fees::ReserveAdjustmentVoucherNo(cnn, fees::adjustmentPrefix(QStringLiteral("M"), schoolPrefix));
        if (bill && reference) {
            fees::MoneyReceipt r = bench::cashReceiptOnBill(cnn, number, Date(2024, 6, 15), d.admission, d.account,
                                                                  d.classCode, d.sectionCode, *bill, Money::fromRupees(1),
                                                                  *reference);
            fees::SaveMoneyReceipt(cnn, r, fees::ReceiptSave::New);
            saved = true;
        }
    } catch (const std::exception &) {
    }
    common::ReleaseReservation(QString::fromLatin1(fees::kReceiptReservationTable), QString::number(number), cnn);
    if (reference)
        common::ReleaseReservation(QStringLiteral("Voucherdetail"), *reference, cnn);
    return saved;
}

void BM_ImportBesideDesks(benchmark::State &state, db::Backend backend, Date from, Date to)
{
    const auto files = yearAndCopy(state, backend, from, to);
    if (!files)
        return;
    db::Connection dest = db::Connection::open(files->second);
    db::Connection year = db::Connection::open(files->first);
    const QString schoolPrefix = dest.scalar(QStringLiteral("SELECT MAdjprefix FROM Raridi")).toString().trimmed();
    tools::ImportResult r;
    std::vector<std::unique_ptr<Desk>> desks;
    for (auto _ : state) {
        state.PauseTiming();
        desks = desksOf(dest, year, from, to, 4);
        std::atomic<bool> stop{false};
        for (auto &d : desks)
            d->thread = std::thread([&, desk = d.get()] {
                db::Connection c = db::Connection::open(files->second);
                while (!stop) {
                    const auto began = std::chrono::steady_clock::now();
                    const bool saved = takeReceipt(c, *desk, schoolPrefix);
                    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
                    ++(saved ? desk->saved : desk->refused);
                    if (ms > desk->longestMs)
                        desk->longestMs = ms;
                }
            });
        state.ResumeTiming();
        r = tools::importReceipts(files->first, dest, from, to);
        state.PauseTiming();
        stop = true;
        for (auto &d : desks)
            d->thread.join();
        if (!r.ok) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        takeOutPeriod(dest, from, to);
        state.ResumeTiming();
    }
    int saved = 0, refused = 0;
    qint64 longest = 0;
    for (const auto &d : desks) {
        saved += d->saved;
        refused += d->refused;
        longest = std::max(longest, qint64(d->longestMs));
    }
    state.counters["imported"] = double(r.imported);
    state.counters["left_out"] = double(r.leftOut + r.refused.size());
    state.counters["desk_receipts"] = double(saved);
    state.counters["desk_refused"] = double(refused);
    state.counters["desk_longest_ms"] = double(longest);
    dest.close();
    year.close();
    db::Schema::dropDataFile(files->second);
}

const Date kMonthFrom(2024, 5, 1), kMonthTo(2024, 5, 31);
const Date kYearFrom(2024, 4, 1), kYearTo(2025, 3, 31);

} // namespace

BENCHMARK_CAPTURE(BM_Import, month_sqlite, db::Backend::SQLite, kMonthFrom, kMonthTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, month_postgres, db::Backend::PostgreSQL, kMonthFrom, kMonthTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, year_sqlite, db::Backend::SQLite, kYearFrom, kYearTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Import, year_postgres, db::Backend::PostgreSQL, kYearFrom, kYearTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ImportBesideDesks, beside_desks_year_postgres, db::Backend::PostgreSQL, kYearFrom, kYearTo)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::dropPreparedFiles();
    return 0;
}
