// The account ledgers on a school's year: 3,000 students in 12 classes of two sections,
// 12 monthly bills each (a debit on the student, five fee-head credits), every bill
// paid by a receipt (a credit on the student and a debit on the cash account, both
// referring to the receipt through its adjustment), about 290,000 ledger lines in all,
// on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
//   student ledger     one student's statement read and built        goal: under 10 ms
//   cash year built    the cash account's year (36,000 lines) read and built
//                                                                     goal: under 0.5 s
//   cash year shown    the same put into a ledger grid                goal: under 1.5 s
//   walk 60 students   Down arrow 60 times in the multi-student screen, each move
//                      showing the student's particulars and ledger    goal: under 1 s
//   class list         the list of one class of 250 put into the multi-student screen's
//                      list (goals.tsv: class-list)

#include "BenchData.h"
#include "accounts/ledgers/AccountLedger.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;

namespace {

// With kHeads this fixes the size of the year: a bill and its receipt post 1 + 5 + 2 = 8 ledger
// lines, so 3,000 students over 12 months give 288,000.
constexpr int kMonths = 12;
constexpr int kHeads = 5;

// An unset, unreadable, zero or negative variable reads as no choice and gives the full 3,000.
int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3000;
}

// Made at the first call and deleted with its contents at program exit, so what files() remembers
// is good for this run only.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Fee heads take the codes 101 to 105 and students those from 1001 up. Account 1, the cash
// account, is not made here but gets a line from every receipt, so the data file must already hold
// it.
void makeLedgerYear(db::Connection &cnn, int students)
{
    // The fee heads' and the students' accounts, through the account master's save.
    for (int h = 1; h <= kHeads; ++h)
        bench::makeAccount(cnn, 100 + h, QStringLiteral("FEE HEAD %1").arg(h), 6);
    for (int s = 1; s <= students; ++s)
        bench::makeAccount(cnn, 1000 + s, QStringLiteral("STUDENT %1").arg(s), 2);
    // Everything from here to commit() is one transaction, which spares a disk sync for each of
    // the many rows. The account saves above stay outside it.
    db::Transaction tx(cnn);
    for (int c = 1; c <= 12; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    cnn.exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B')"));
    {
        db::Batch adm(cnn, QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, "
                                          "Classcode, Sectioncode, Pcode, Admissiondate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int s = 1; s <= students; ++s) {
            const int pcode = 1000 + s;
            const QString name = QStringLiteral("STUDENT %1").arg(s);
            // Twelve students in a row fill the twelve classes, the next twelve the other section,
            // and the roll number then goes up by one, so it is unique in its class and section.
            // Student 30 gets roll number 29 / 24 + 1 = 2, class 29 % 12 + 1 = 6 and section 2 % 2
            // + 1 = 1.
            adm.add({s, name, QStringLiteral("FATHER %1").arg(s), QStringLiteral("R-%1").arg(s), (s - 1) / 24 + 1,
                     (s - 1) % 12 + 1, ((s - 1) / 12) % 2 + 1, pcode, Date(2024, 4, 1)});
        }
        adm.finish();
    }
    db::Batch lines(cnn, QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Type is a literal, so a row takes four values for five columns: the receipt's reference goes
    // to Fromno and the amount to Adjust.
    db::Batch receipts(cnn, QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (?, ?, 'M', ?, ?)"));
    int bill = 0;
    for (int m = 1; m <= kMonths; ++m) {
        // Bills fall on the 5th, from April 2024 to March 2025; the receipts three days later stay
        // inside the same year.
        const Date day = Date(2024, 4, 5).addMonths(m - 1);
        for (int s = 1; s <= students; ++s) {
            ++bill;
            const int pcode = 1000 + s;
            // Eleven different amounts, the same each month for a student: 1500.00 for student 11
            // (11 % 11 = 0), 1503.70 for student 10.
            const Money amount = Money::fromPaise(150000 + 37 * (s % 11));
            const QString billNo = QString::number(bill);
            const QString remarks = QStringLiteral("FEE FOR MONTH %1").arg(m);
            // The student's debit and the five credits below share one Mno, SMFEE and the bill
            // number, which ties them together as one voucher.
            lines.add({QStringLiteral("SMFEE") + billNo, day, billNo, pcode, amount, Money(), remarks});
            for (int h = 1; h <= kHeads; ++h)
                lines.add({QStringLiteral("SMFEE") + billNo, day, billNo, 100 + h, Money(), amount.mulDiv(1, kHeads), remarks});
            // The receipt row keeps MADJ1 for bill 1, and its two ledger lines carry SMADJ1. The
            // two spellings must change together, or the lines no longer refer to their receipt.
            const QString adj = QStringLiteral("MADJ") + billNo;
            receipts.add({bill, bill, adj, amount});
            lines.add({QStringLiteral("S") + adj, day.addDays(3), billNo, pcode, Money(), amount, QStringLiteral("RECEIPT")});
            // Every receipt debits this one account, which is how it comes to 36,000 lines for
            // 3,000 students while a student has 24.
            lines.add({QStringLiteral("S") + adj, day.addDays(3), billNo, 1, amount, Money(), QStringLiteral("RECEIPT")});
        }
    }
    receipts.finish(); // the later batch is the inner one
    lines.finish();
    tx.commit();
}

// An entry is added only after its year is fully generated, so finding one means the data can be
// used as it stands.
std::map<db::Backend, db::ConnectionInfo> &files()
{
    static std::map<db::Backend, db::ConnectionInfo> f;
    return f;
}

// On false the state is already marked as skipped and the caller must return before its loop. The
// benchmark library may call a function several times while it settles the iteration count, so the
// year is generated once for each backend and reopened after that.
bool ready(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return false;
    }
    auto it = files().find(backend);
    if (it != files().end()) {
        // Benchmarks of both backends take turns in one process, so the program's connection is
        // set to the wanted one on each call.
        common::app().cnn = db::Connection::open(it->second);
        return true;
    }
    // The process id keeps runs that share a server apart, and the last digit tells the backends
    // apart, as in ledgers_4242_2 for PostgreSQL.
    const QString name = QStringLiteral("ledgers_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    const db::ConnectionInfo info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    // The rows go in through common::Cnn(), so the new data file has to be open as the program's
    // connection by now.
    makeLedgerYear(common::Cnn(), studentCount());
    // Gathered after the bulk load, so that the query planner knows the real table sizes before
    // anything is timed.
    bench::gatherStatistics(common::Cnn());
    files().emplace(backend, info);
    return true;
}

void BM_StudentLedger(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    int s = 0;
    for (auto _ : state) {
        // Each pass takes the next student, so that one ledger is not read over and over. With
        // 3,000 students the codes run from 1001 to 4000 and then start again.
        const QString code = QString::number(1000 + 1 + (s++ % studentCount()));
        const auto lines = accounts::readLedgerLines(common::Cnn(), code, accounts::LedgerKind::Student);
        auto st = accounts::buildLedgerStatement(accounts::LedgerKind::Student, lines,
                                                 accounts::modeContext(common::Cnn(), code, accounts::LedgerKind::Student));
        benchmark::DoNotOptimize(st);
    }
}

void BM_CashYearBuilt(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state) {
        const QString code = QStringLiteral("1");
        const auto lines = accounts::readLedgerLines(common::Cnn(), code, accounts::LedgerKind::Party);
        auto st = accounts::buildLedgerStatement(accounts::LedgerKind::Party, lines,
                                                 accounts::modeContext(common::Cnn(), code, accounts::LedgerKind::Party));
        state.counters["lines"] = double(st.lineCount);
        benchmark::DoNotOptimize(st);
    }
}

void BM_CashYearShown(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    // One grid serves all passes and is never shown, so neither its construction nor any painting
    // is in the time.
    ui::FlexGrid grid;
    for (auto _ : state) {
        accounts::FillPartyLedger(QStringLiteral("1"), grid);
        state.counters["rows"] = double(grid.Rows());
    }
}

void BM_WalkSixtyStudents(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // A new screen for each pass makes every walk start from the same place; building and
        // deleting it happen while the clock is stopped.
        auto *w = new accounts::FrmMultiSAcstatus;
        w->show();
        QApplication::processEvents();
        w->MSHFlexGrid2->setFocus();
        state.ResumeTiming();
        // keyClick hands the key straight to the grid and returns once it is handled, so the work
        // done in the key handlers falls inside the timing.
        for (int i = 0; i < 60; ++i)
            QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Down);
        state.PauseTiming();
        // Shows in the results which student the walk ended on, a sign that the keys really moved
        // the selection.
        state.counters["student"] = w->Text5->text().toDouble();
        delete w;
        state.ResumeTiming();
    }
}

void BM_ClassList(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    auto *w = new accounts::FrmMultiSAcstatus;
    w->show();
    QApplication::processEvents();
    // The filter is filled in before the loop, so whatever the text changes set off is not timed,
    // only the list filling itself.
    w->Text12->setText(QStringLiteral("CLASS 1"));
    w->Text1->setText(QStringLiteral("1"));
    w->Text13->clear();
    w->Text2->clear();
    for (auto _ : state)
        w->FillClassStudentList();
    // The heading row is taken off, which leaves the students: 250 for one class of 3,000 / 12.
    state.counters["rows"] = double(w->MSHFlexGrid2->Rows() - 1);
    delete w;
}

} // namespace

BENCHMARK_CAPTURE(BM_StudentLedger, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StudentLedger, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond);
// Three fixed passes, as one already handles a whole year; the student ledger above leaves the
// count to the library.
BENCHMARK_CAPTURE(BM_CashYearBuilt, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashYearBuilt, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashYearShown, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CashYearShown, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ClassList, sqlite, db::Backend::SQLite)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ClassList, postgres, db::Backend::PostgreSQL)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WalkSixtyStudents, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WalkSixtyStudents, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
