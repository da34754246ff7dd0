// The money receipt on a data file of 2,000 students whose ledger holds 100,000 lines
// (50 per student), each student with 12 demand bills of 10 fee heads, on SQLite and on
// PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
//   show student   what choosing a student does: the ledger grid filled with the
//                  running balance, the open items listed, the balance read
//                                          goal: under 30 ms on SQLite
//   save receipt   a new receipt of 10 items (bills, 2 heads each) saved in its one
//                  transaction (items, Paid, ledger lines, Money, audit); the receipt is
//                  deleted again outside the timing
//                                          goal: under 50 ms on SQLite

#include "BenchData.h"
#include "BenchSize.h"
#include "common/AppState.h"
#include "accounts/LedgerLines.h"
#include "fees/AccountLedgerGrid.h"
#include "fees/ModSFeeReceipt.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

const int kStudents = bench::sized(2000, 20);
constexpr int kLinesPerStudent = 50;
constexpr int kBills = 12;
constexpr int kHeads = 10;
const qint64 kStudent = bench::sized(777, 7); // the student shown and paying

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

struct Prepared {
    db::ConnectionInfo info;
};

void fill(db::Connection &cnn)
{
    // The fee heads' and the students' accounts, through the account master's save.
    bench::makeAccounts(cnn, 101, kHeads, 5, QStringLiteral("HEAD"));
    bench::makeAccounts(cnn, 1001, kStudents, 3, QStringLiteral("STUDENT"));
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL')"));
    qint64 bill = 0;
    for (int s = 1; s <= kStudents; ++s) {
        const qint64 pcode = 1000 + s;
        cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (?, ?, ?, ?)"),
                 {s, QStringLiteral("STUDENT %1").arg(s), pcode, Date(2024, 4, 1)});
        for (int l = 0; l < kLinesPerStudent; ++l)
            cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'Fee Of Month')"),
                     {QStringLiteral("SMFEE%1").arg(s * 100 + l), Date(2024, 4, 1).addDays(l * 7),
                      QStringLiteral("MFEE%1").arg(s * 100 + l), pcode, l % 2 ? Money() : Money::fromRupees(1000),
                      l % 2 ? Money::fromRupees(800) : Money()});
        for (int b = 0; b < kBills; ++b) {
            ++bill;
            cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                                    "VALUES (?, ?, ?, ?, ?, 0)"),
                     {bill, Date(2024, 4, 5).addDays(b), s, b + 1, Money::fromRupees(100 * kHeads)});
            for (int h = 1; h <= kHeads; ++h)
                cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, ?, ?, 0)"),
                         {bill, 100 + h, Money::fromRupees(100)});
        }
    }
    // Every bill is in a fee month, so that it is listed.
    for (int m = 2; m <= kBills; ++m)
        cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (?, ?)"), {m, QStringLiteral("MONTH %1").arg(m)});
    tx.commit();
}

Prepared *prepared(db::Backend backend)
{
    static std::map<db::Backend, Prepared> files;
    auto it = files.find(backend);
    if (it == files.end()) {
        Prepared p;
        const QString name = QStringLiteral("rcp_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
        p.info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
        fill(common::Cnn());
        it = files.emplace(backend, p).first;
    }
    common::app().cnn = db::Connection::open(it->second.info);
    common::app().currentUser = QStringLiteral("BENCH");
    return &it->second;
}

bool skipped(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return true;
    }
    prepared(backend);
    return false;
}

void BM_ShowStudent(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    db::Connection &cnn = common::Cnn();
    ui::FlexGrid grid;
    for (auto _ : state) {
        accounts::FillAccountLedgerGrid(grid, 1000 + kStudent, cnn);
        const auto items = ListStudentOpenItems(cnn, kStudent, 1000 + kStudent);
        const AccountBalance b = StudentAccountBalance(cnn, 1000 + kStudent);
        benchmark::DoNotOptimize(items.size());
        benchmark::DoNotOptimize(b.toPay);
    }
    state.counters["ledger lines"] = grid.Rows() - 2;
}

void BM_SaveReceipt(benchmark::State &state, db::Backend backend)
{
    if (skipped(state, backend))
        return;
    db::Connection &cnn = common::Cnn();
    qint64 number = 1;
    const qint64 firstBill = (kStudent - 1) * kBills + 1;
    for (auto _ : state) {
        MoneyReceipt r;
        r.number = number;
        r.date = Date(2024, 5, 2);
        r.admissionNo = kStudent;
        r.account = 1000 + kStudent;
        r.mode = QStringLiteral("CASH");
        for (int i = 0; i < 10; ++i) {
            ReceiptItem it;
            it.type = QStringLiteral("M");
            it.number = firstBill + i;
            it.gross = it.dues = Money::fromRupees(100 * kHeads);
            it.adjust = Money::fromRupees(150);
            it.voucherNo = QStringLiteral("MADJ%1").arg(number * 100 + i);
            it.particulars = QStringLiteral("FEE OF MONTH");
            it.heads = {{101, QString(), Money::fromRupees(100), Money(), Money::fromRupees(100), Money::fromRupees(100)},
                        {102, QString(), Money::fromRupees(100), Money(), Money::fromRupees(100), Money::fromRupees(50)}};
            r.items.push_back(it);
        }
        r.amount = r.adjustable = Money::fromRupees(1500);
        SaveMoneyReceipt(cnn, r, ReceiptSave::New);
        state.PauseTiming();
        DeleteMoneyReceipt(cnn, number);
        ++number;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ShowStudent, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveReceipt, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(BM_ShowStudent, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveReceipt, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the ledger grid is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
