// The cash books and daily registers on a school's year: 3,334 students, twelve monthly
// bills each (a debit on the student, five fee-head credits), every bill paid by its own
// receipt (Money, its item and five fee-head lines; the student's credit and the cash
// account's debit), 40,008 receipts in all, and 4,000 entered expense vouchers (the
// expense account's debit, the cash account's credit): about 330,000 ledger lines, on
// SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
//   cash book year computed   the period book of the financial year       goal: under 0.5 s
//   cash book year shown      the same in the book window                 goal: under 2 s
//   cash book month           one month's book computed                   goal: under 0.1 s
//   daily cash book           one day's book                              goal: under 50 ms
//   inflow-outflow book       one day's book                              goal: under 50 ms
//   expenses book             one day's book                              goal: under 50 ms
//   fee receipt register      one day's register                          goal: under 50 ms
//   money receipt register    one day's register                          goal: under 50 ms

#include "BenchData.h"
#include "accounts/cashbooks/BookWindow.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/cashbooks/Registers.h"
#include "common/AppState.h"
#include "db/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;

namespace {

constexpr int kMonths = 12;
constexpr int kHeads = 5;
constexpr int kVouchers = 4000;

int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3334;
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

void makeCashYear(db::Connection &cnn, int students)
{
    db::Transaction tx(cnn);
    // The school keeps its cash accounts in the cash-in-hand group.
    cnn.exec(QStringLiteral("UPDATE Raridi SET CashAccno = 11, StudentAccno = 2, Expenseaccno = 8"));
    for (int h = 1; h <= kHeads; ++h)
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Sname, Acctype) VALUES (?, ?, ?, 6)"),
                 {100 + h, QStringLiteral("FEE HEAD %1").arg(h), QStringLiteral("FH%1").arg(h)});
    for (int e = 1; e <= 10; ++e)
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 8)"), {200 + e, QStringLiteral("EXPENSE %1").arg(e)});
    {
        db::Batch party(cnn, QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"));
        db::Batch adm(cnn, QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, "
                                          "Classcode, Sectioncode, Pcode) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int s = 1; s <= students; ++s) {
            const int pcode = 1000 + s;
            party.add({pcode, QStringLiteral("STUDENT %1").arg(s)});
            adm.add({s, QStringLiteral("STUDENT %1").arg(s), QStringLiteral("R-%1").arg(s), (s - 1) / 24 + 1, (s - 1) % 12 + 1,
                     ((s - 1) / 12) % 2 + 1, pcode});
        }
        adm.finish();
        party.finish();
    }
    db::Batch lines(cnn, QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks, "
                                        "Vchtype) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Batch money(cnn, QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Pcode, Amount) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"));
    db::Batch items(cnn, QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Remarks, Todate, Adjust) "
                                        "VALUES (?, ?, 'M', ?, ?, ?, ?)"));
    db::Batch heads(cnn, QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, ?, 'M', ?, ?)"));
    db::Batch vouchers(cnn, QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype, Narration) VALUES (?, ?, 1, ?)"));
    int bill = 0;
    for (int m = 1; m <= kMonths; ++m) {
        const Date billDay = Date(2024, 4, 1).addMonths(m - 1);
        for (int s = 1; s <= students; ++s) {
            ++bill;
            const int pcode = 1000 + s;
            const Money amount = Money::fromPaise(150000 + 500 * (s % 11));
            const Money part = amount.mulDiv(1, kHeads);
            const QString billNo = QString::number(bill);
            const QString remarks = QStringLiteral("FEE FOR MONTH %1").arg(m);
            lines.add({QStringLiteral("SMFEE") + billNo, billDay, billNo, pcode, amount, Money(), remarks, 0});
            for (int h = 1; h <= kHeads; ++h)
                lines.add({QStringLiteral("SMFEE") + billNo, billDay, billNo, 100 + h, Money(), part, remarks, 0});
            // Paid over the month's first 25 days.
            const Date paid = billDay.addDays(s % 25);
            const QString adj = QStringLiteral("MADJ") + billNo;
            money.add({bill, paid, s, (s - 1) % 12 + 1, pcode, part * kHeads});
            items.add({bill, bill, adj, remarks, billDay.monthEnd(), part * kHeads});
            for (int h = 1; h <= kHeads; ++h)
                heads.add({bill, bill, 100 + h, part});
            lines.add({QStringLiteral("S") + adj, paid, adj, pcode, Money(), part * kHeads, QStringLiteral("RECEIPT"), 0});
            lines.add({QStringLiteral("S") + adj, paid, adj, 1, part * kHeads, Money(), QStringLiteral("RECEIPT"), 0});
        }
    }
    for (int v = 1; v <= kVouchers; ++v) {
        const Date day = Date(2024, 4, 1).addDays(v % 365);
        const QString no = QStringLiteral("EXP%1").arg(v);
        const Money amount = Money::fromPaise(10000 + 137 * (v % 50));
        vouchers.add({no, day, QStringLiteral("EXPENSE %1").arg(v)});
        lines.add({no, day, no, 200 + (v % 10) + 1, amount, Money(), QStringLiteral("PAID"), 1});
        lines.add({no, day, no, 1, Money(), amount, QStringLiteral("PAID"), 1});
    }
    vouchers.finish();
    heads.finish();
    items.finish();
    money.finish();
    lines.finish();
    tx.commit();
}

std::map<db::Backend, db::ConnectionInfo> &files()
{
    static std::map<db::Backend, db::ConnectionInfo> f;
    return f;
}

bool ready(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return false;
    }
    auto it = files().find(backend);
    if (it != files().end()) {
        common::app().cnn = db::Connection::open(it->second);
        return true;
    }
    const QString name = QStringLiteral("cashbooks_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    const db::ConnectionInfo info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    makeCashYear(common::Cnn(), studentCount());
    files().emplace(backend, info);
    return true;
}

void check(benchmark::State &state, const accounts::BookPage &page)
{
    if (!page.ok())
        state.SkipWithError(qPrintable(page.failure));
}

void BM_CashBookYear(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state) {
        const auto page = accounts::PeriodCashBook(common::Cnn(), Date(2024, 4, 1), Date(2025, 3, 31));
        check(state, page);
        state.counters["receipt rows"] = double(page.grids[0].rows.size());
        state.counters["lines"] = common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toDouble();
    }
}

void BM_CashBookYearShown(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    accounts::BookSetup s;
    s.formName = QStringLiteral("FrmMonthlycashbook");
    s.period = true;
    s.compute = [](const Date &first, const Date &last) { return accounts::PeriodCashBook(common::Cnn(), first, last); };
    accounts::BookWindow w(s);
    for (auto _ : state) {
        w.showRange(Date(2024, 4, 1), Date(2025, 3, 31));
        QApplication::processEvents();
    }
}

void BM_CashBookMonth(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state)
        check(state, accounts::PeriodCashBook(common::Cnn(), Date(2024, 11, 1), Date(2024, 11, 30)));
}

void BM_DailyCashBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::DailyCashBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360), false));
}

void BM_InflowOutflowBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::InflowOutflowBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

void BM_ExpensesBook(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        check(state, accounts::ExpensesBook(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

// The part every book starts with: the cash in hand before a day.
void BM_CashInHandBefore(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::cashInHandBefore(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360)));
}

void BM_FeeReceiptRegister(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state) {
        const auto g = accounts::DailyFeeReceiptRegister(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360));
        state.counters["rows"] = double(g.rows.size());
    }
}

void BM_MoneyReceiptRegister(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int d = 0;
    for (auto _ : state) {
        const auto g = accounts::DailyMoneyReceiptRegister(common::Cnn(), Date(2024, 4, 1).addDays(d++ % 360));
        state.counters["rows"] = double(g.rows.size());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_CashBookYear, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYear, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYearShown, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookYearShown, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashBookMonth, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashBookMonth, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailyCashBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailyCashBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InflowOutflowBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InflowOutflowBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpensesBook, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpensesBook, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashInHandBefore, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CashInHandBefore, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeeReceiptRegister, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FeeReceiptRegister, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceiptRegister, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceiptRegister, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
