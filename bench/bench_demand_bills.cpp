// A whole school billed for a year: 3,000 students (through the admission save) in 12
// classes, 12 fee months, each class's monthly structure of 10 fee heads and extra fees
// on every tenth student, on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or
// RARIDI_TEST_PG names a server). RARIDI_BENCH_STUDENTS makes a smaller school.
//   run            every class billed for every month through the billing run, one
//                  transaction per bill (36,000 bills)
//   bare inserts   the same rows (lines, header, audit row, ledger line) written by
//                  bare prepared inserts in the same transactions
//                                          goal: the run at most about 2x the inserts
//   month run      every class billed for one month (3,000 bills): goal under a minute

#include "BenchData.h"
#include "common/AppState.h"
#include "fees/DemandBills.h"
#include "fees/ModClassfeestruct.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

// Fee months 1 to 12, made once when the data file is prepared. BM_Run and BM_BareInserts go
// through all of them, so both write the same year of bills and their times can be compared.
constexpr int kMonths = 12;

// qEnvironmentVariableIntValue gives 0 for a variable that is unset or not a number, so those
// cases, zero and negative values fall back to 3000. A value of 48 makes a school of 48 students.
int studentCount()
{
    const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return n > 0 ? n : 3000;
}

// Made on first use and kept for the whole process, so a SQLite file prepared by one benchmark is
// still there for the next. QTemporaryDir removes the folder when the static is destroyed at exit.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// What is kept of a prepared school between benchmarks: how to open its data file again, the codes
// of its masters, and the admission error, empty when the students were saved.
struct Prepared {
    db::ConnectionInfo info;
    bench::SchoolData school;
    QString error;
};

// Builds the school on the first call for a backend and on later calls just reopens its file.
// Either way common::Cnn() is then the connection to that backend, so a reference to it has to be
// taken after this call, not before.
Prepared &prepared(db::Backend backend)
{
    static std::map<db::Backend, Prepared> files;
    auto it = files.find(backend);
    if (it != files.end()) {
        // The application holds one connection at a time, and a benchmark of the other backend may
        // have replaced it since.
        common::app().cnn = db::Connection::open(it->second.info);
        return it->second;
    }
    Prepared p;
    // The process id keeps two runs on the same server apart, and the last digit tells the
    // backends apart: process 4711 gives bills_4711_1 for SQLite and bills_4711_2 for PostgreSQL.
    const QString name = QStringLiteral("bills_%1_%2").arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    p.info = bench::openSchoolDataFile(tempDir().path(), name, backend == db::Backend::PostgreSQL);
    p.school = bench::makeMasters(common::Cnn());
    // An admission error is stored with the file instead of ending the program, and skipped() then
    // reports it for each benchmark of this backend.
    bench::admitStudents(common::Cnn(), p.school, studentCount(), &p.error);
    bench::makeFeeMonths(common::Cnn(), kMonths);
    bench::makeMonthlyStructures(common::Cnn(), p.school);
    bench::makeExtraFees(common::Cnn(), p.school, 10);
    // A std::map does not move its elements when others are added, so the reference returned stays
    // valid after the second backend is prepared.
    return files.emplace(backend, std::move(p)).first->second;
}

// Besides the check, this prepares or reopens the data file. The server test comes first because
// preparing a PostgreSQL file needs one.
bool skipped(benchmark::State &state, db::Backend backend)
{
    if (backend == db::Backend::PostgreSQL && bench::benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return true;
    }
    Prepared &p = prepared(backend);
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return true;
    }
    return false;
}

// Removes the rows a run or the bare inserts wrote in the four tables and leaves the school itself
// alone. The ledger and audit tables are shared with other records, so there the rows are picked
// by the MFee prefix and the record type, which BM_BareInserts must write in the same form.
void clearBills(db::Connection &cnn)
{
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestructdetail"));
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestruct"));
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno LIKE 'MFee%'"));
    cnn.exec(QStringLiteral("DELETE FROM Userlog WHERE Rectype = 'Student Demand Bill'"));
    tx.commit();
}

// Turns the monthly structure of one class into the request the billing run takes. The bill date
// is the 5th of the fee month, counted from April 2024: month 1 gives 5 April 2024, month 12 gives
// 5 March 2025.
RunRequest requestFor(db::Connection &cnn, qint64 cls, qint64 month)
{
    RunRequest r;
    r.classCode = cls;
    r.feeMonth = month;
    r.feeMonthName = QStringLiteral("MONTH %1").arg(month);
    r.billDate = Date(2024, 4, 5).addMonths(int(month - 1));
    const StructureLines s = ReadClassFeeStructureLines(cnn, cls, month, FallbackOrder::DemandBill);
    for (const FeeLine &l : s.lines)
        r.lines.push_back({l.feeno, l.particulars, l.amount, {}, {}, {}});
    return r;
}

std::vector<qint64> studentsOf(db::Connection &cnn, qint64 cls)
{
    std::vector<qint64> out;
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Admission WHERE Classcode = ? ORDER BY Admissionno"), {cls});
    while (rs.next())
        out.push_back(rs.integer(0));
    return out;
}

// The bill runs of months 1 to `months`, every class of the school, the bills cleared
// outside the timing.
void billMonths(benchmark::State &state, db::Backend backend, qint64 months)
{
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    db::Connection &cnn = common::Cnn();
    // Settings and student lists are read before the loop, so they are not part of the time. The
    // structure and the run's sources are read inside it, as they belong to billing a class.
    const BillSettings settings = readBillSettings(cnn);
    std::map<qint64, std::vector<qint64>> students;
    for (qint64 cls : p.school.classes)
        students[cls] = studentsOf(cnn, cls);
    qint64 bills = 0;
    for (auto _ : state) {
        for (qint64 month = 1; month <= months; ++month)
            for (qint64 cls : p.school.classes) {
                const RunRequest r = requestFor(cnn, cls, month);
                const auto sources = loadRunSources(cnn, students[cls], cls, month);
                const RunOutcome out = saveDemandBillRun(cnn, settings, r, sources);
                // A failed run ends the benchmark with its message, since a time for part of the
                // bills would mislead.
                if (!out.error.isEmpty()) {
                    state.SkipWithError(out.error.toStdString().c_str());
                    return;
                }
                bills += out.standing();
            }
        state.PauseTiming();
        clearBills(cnn);
        state.ResumeTiming();
    }
    // The sum over all iterations is divided back to one: 3,000 students over 12 months give
    // 36,000.
    state.counters["bills"] = double(bills) / double(state.iterations());
}

void BM_Run(benchmark::State &state, db::Backend backend) { billMonths(state, backend, kMonths); }

// The whole school billed for one month.
void BM_MonthRun(benchmark::State &state, db::Backend backend) { billMonths(state, backend, 1); }

// The same rows, decided beforehand, written by bare prepared inserts.
void BM_BareInserts(benchmark::State &state, db::Backend backend)
{
    // The drafts are all computed before the timed loop, so what is measured is the writing alone,
    // the floor against which BM_Run is judged.
    if (skipped(state, backend))
        return;
    Prepared &p = prepared(backend);
    db::Connection &cnn = common::Cnn();
    const BillSettings settings = readBillSettings(cnn);
    struct Bill {
        qint64 student, account, cls, month;
        Date date;
        BillDraft draft;
    };
    std::vector<Bill> all;
    for (qint64 month = 1; month <= kMonths; ++month)
        for (qint64 cls : p.school.classes) {
            const RunRequest r = requestFor(cnn, cls, month);
            for (const StudentToBill &s : loadRunSources(cnn, studentsOf(cnn, cls), cls, month))
                all.push_back({s.admissionNo, s.account, cls, month, r.billDate,
                               buildDemandBill(settings, s, r.lines, r.billDate, {})});
        }
    for (auto _ : state) {
        qint64 sno = 1;
        // One transaction per bill, as in the billing run. A single transaction around all bills
        // would save most of the commits and make the comparison unfair.
        for (const Bill &b : all) {
            db::Transaction tx(cnn);
            for (const BillLine &l : b.draft.lines)
                cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {sno, l.feeno, l.feeAmt, l.discount, l.amount, l.paid});
            cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Total, "
                                    "Discount, Gross, Paid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                     {sno, b.date, b.student, b.cls, b.month, qint64(b.draft.lines.size()), b.draft.total, b.draft.discount,
                      b.draft.gross});
            cnn.exec(QStringLiteral("INSERT INTO Userlog (Username, Rectype, Recno, udate, Action) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("CLERK"), QStringLiteral("Student Demand Bill"), QString::number(sno), b.date,
                      QStringLiteral("Created")});
            // The gross amount is debited to the student's account. Bill 7 gets Mno SMFee7 and
            // Voucherno MFee7, and clearBills() finds the row by the latter.
            cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks, Username) "
                                    "VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                     {QStringLiteral("SMFee%1").arg(sno), b.date, QStringLiteral("MFee%1").arg(sno), b.account, b.draft.gross,
                      QStringLiteral("FEE FOR MONTH"), QStringLiteral("CLERK")});
            tx.commit();
            ++sno;
        }
        // Numbers start again at 1 in the next iteration, so the rows must be gone by then. The
        // deletion is kept out of the time.
        state.PauseTiming();
        clearBills(cnn);
        state.ResumeTiming();
    }
    state.counters["bills"] = double(all.size());
}

} // namespace

// The count is fixed at one because an iteration bills the whole year. The month run is short
// enough to be repeated three times, which adds mean, median and deviation to its report.
BENCHMARK_CAPTURE(BM_Run, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MonthRun, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_BareInserts, sqlite, db::Backend::SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Run, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MonthRun, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_BareInserts, postgres, db::Backend::PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
