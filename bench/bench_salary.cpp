// Salary preparation: 200 employees made by the employee generator, each with a
// service record of 12 heads (3 counted by days), 40 loans of 12 instalments and a
// monthly attendance sheet with credited days. The fill of the month's sheet (goal on
// SQLite: under 0.3 s); Accept of the whole sheet, rows and ledger lines in one
// transaction, beside the bare prepared inserts of the same rows (goal: at most twice
// as long). On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "staff/ModEmpWork.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

// The employees are numbered 1 to 200. The SQL texts below write the same 200 out as Nitem, so a
// change here has to be carried over to them.
constexpr int kEmployees = 200;
// The heads use accounts 90001 to 90012: the first nine are of type E, the last three of type D.
constexpr int kHeads = 12;
constexpr int kLoans = 40;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds the salary data once per back end and returns the stored connection afterwards, or null
// when PostgreSQL is asked for and no server is named. The employees are made before the
// transaction opens; the rest of the data goes in under one commit.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("salary"), postgres));
    bench::makeEmployees(*cnn, kEmployees);
    db::Transaction tx(*cnn);
    // Month 1 is June 2024, whose figures agree with each other: 30 days less 5 Sundays and 1
    // holiday leave 24 working days. Attendance sheet 1 points to that month, and the benchmarks
    // ask for it by the same number.
    cnn->execScript(QStringLiteral(
        "INSERT INTO Department (Departmentno, Department) VALUES (9001, 'BENCH DEPARTMENT');"
        "INSERT INTO Designation (Designationno, Designation) VALUES (9001, 'BENCH DESIGNATION');"
        "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) VALUES "
        "(1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 5, 1, 24);"
        "INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, '2024-06-30', 1, 200)"));
    for (int h = 0; h < kHeads; ++h) // the salary heads' accounts, through the account master's save
        bench::makeAccount(*cnn, 90001 + h, QStringLiteral("SALARY HEAD %1").arg(h), 9, Date(2024, 4, 1), QStringLiteral("H%1").arg(h));
    {
        db::Batch rec(*cnn, QStringLiteral("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) "
                                           "VALUES (?, ?, ?, 9001, 9001, ?)"));
        // Odd employees get basis W and even ones T, so a filled sheet goes through both. The
        // record number equals the employee number, which the detail lines below rely on.
        for (int e = 1; e <= kEmployees; ++e)
            rec.add({e, Date(2024, 4, 1), e, e % 2 ? "W" : "T"});
        rec.finish();
    }
    {
        db::Batch lines(*cnn, QStringLiteral("INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        // Writes 200 x 12 = 2,400 lines. The amounts differ by employee and head: employee 1 has
        // 100,137 paise (1,001.37 rupees) on the first head, employee 200 has 137,421 paise on the
        // last. The first three heads carry Dailycalculation 1.
        for (int e = 1; e <= kEmployees; ++e)
            for (int h = 0; h < kHeads; ++h)
                lines.add({e, h + 1, 90001 + h, h < 9 ? "E" : "D", Money::fromPaise(100000 + 137 * e + 911 * h),
                           h < 3 ? 1 : 0});
        lines.finish();
    }
    {
        db::Batch cr(*cnn, QStringLiteral("INSERT INTO EmpMonthlyAttendancedetail (Sno, Empno, Attendance, Dvalue, Crdays) "
                                          "VALUES (1, ?, 1, ?, ?)"));
        // The credited days run from 20 to 24, so none exceeds the month's 24 working days:
        // employee 4 gets 24 and employee 5 gets 20.
        for (int e = 1; e <= kEmployees; ++e)
            cr.add({e, 20 + e % 5, 20 + e % 5});
        cr.finish();
    }
    {
        db::Batch loans(*cnn, QStringLiteral("INSERT INTO EmpLoan (Sno, Sdate, Empno, Pcode, Amount, Total, noofinstallments) "
                                             "VALUES (?, ?, ?, ?, ?, ?, 12)"));
        // Steps of 7 spread the loans: loan 1 goes to employee 8, loan 28 to 197 and loan 29 wraps
        // round to 4. As 7 and 200 share no factor, the 40 loans fall on 40 different employees.
        // Their accounts are 90010 and 90011, two of the type D heads.
        for (int l = 1; l <= kLoans; ++l)
            loans.add({l, Date(2024, 4, 10), 1 + (l * 7) % kEmployees, 90010 + l % 2, Money::fromRupees(12000),
                       Money::fromRupees(12000)});
        loans.finish();
    }
    {
        db::Batch inst(*cnn, QStringLiteral("INSERT INTO EmpLoanDetail (Sno, Instno, Instmonth, InstAmount, Amount) "
                                            "VALUES (?, ?, ?, ?, ?)"));
        for (int l = 1; l <= kLoans; ++l) {
            // The instalments run from April 2024 to March 2025. Up to i = 9 the month is 3 + i;
            // from i = 10 that would be month 13 or more, the date is null, and i - 9 in 2025 is
            // taken instead, so 10 gives January. Twelve times 1,000 rupees makes up the loan of
            // 12,000, and the third instalment falls in June, the month being filled.
            for (int i = 1; i <= 12; ++i)
                inst.add({l, i, Date(2024, 3 + i, 1).isNull() ? Date(2025, i - 9, 1) : Date(2024, 3 + i, 1),
                          Money::fromRupees(1000), Money::fromRupees(1000)});
        }
        inst.finish();
    }
    tx.commit();
    return (files[postgres] = std::move(cnn)).get();
}

void BM_SalaryFill(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // Reading the month is timed along with the fill. The month is dereferenced directly, which
    // relies on the Workmonth row 1 from dataFile.
    for (auto _ : state) {
        const auto month = staff::ReadSalaryMonth(*cnn, 1);
        const auto sheet = staff::FillSalarySheet(*cnn, *month);
        // Guards the figure: a sheet with fewer rows would be quicker to fill and would look like
        // a gain.
        if (sheet.rows.size() != size_t(kEmployees))
            state.SkipWithError("not every employee has a row");
        benchmark::DoNotOptimize(sheet.rows.size());
    }
    state.SetLabel(postgres ? "" : "goal < 0.3 s");
}

// Accept of the whole month, then (untimed) its deletion for the next round.
void BM_SalaryAccept(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // The sheet is filled and its rows marked once, outside the timing, so the loop measures the
    // saving alone. The same sheet is passed by pointer in each round.
    auto sheet = staff::FillSalarySheet(*cnn, *staff::ReadSalaryMonth(*cnn, 1));
    for (auto &r : sheet.rows)
        r.marked = true;
    for (auto _ : state) {
        const auto out = staff::SaveSalarySheet(*cnn, {"900", "30/06/2024", "JUNE 2024", "1", true, &sheet});
        if (out.status != staff::SalarySaveOutcome::Saved)
            state.SkipWithError((QStringLiteral("not saved: ") + out.refusal.message + out.error).toStdString().c_str());
        // Sheet 900 has to be gone before the next round saves it under the same number. The
        // removal is committed while the clock is stopped, so its disk work is not counted.
        state.PauseTiming();
        db::Transaction tx(*cnn);
        cnn->exec(QStringLiteral("DELETE FROM EmpWorkdetail WHERE Sno = 900"));
        cnn->exec(QStringLiteral("DELETE FROM EmpWork WHERE Sno = 900"));
        cnn->exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno = 'ESALARY900'"));
        // Empties the whole log table, so that entries do not pile up from round to round.
        cnn->exec(QStringLiteral("DELETE FROM Userlog"));
        tx.commit();
        state.ResumeTiming();
    }
    state.SetLabel("goal <= 2x BareInserts");
}

// The same rows as Accept writes, by bare prepared inserts in one transaction.
void BM_BareInserts(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        {
            // The inner block ends this transaction before the untimed one below begins. Its
            // commit falls within the timing, as the commit of Accept does in BM_SalaryAccept.
            db::Transaction tx(*cnn);
            {
                db::Batch rows(*cnn, QStringLiteral("INSERT INTO EmpWorkdetail (Sno, Empno, Statusno, Wdays, Crdays, Pcode, "
                                                    "Amount, Type, Amtperday, NetAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                // Thirteen rows an employee, one more than the heads, give 2,600 detail rows. The
                // amounts are fixed, since the number and shape of the rows are what is compared.
                for (int e = 1; e <= kEmployees; ++e)
                    for (int h = 0; h < kHeads + 1; ++h)
                        rows.add({901, e, e, 24.0, 22.0, 90001 + h, Money::fromPaise(1000), "E", Money(),
                                  Money::fromPaise(1000)});
                rows.finish();
            }
            {
                db::Batch lines(*cnn, QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, "
                                                     "Dramount, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                // Thirteen debit lines and one credit line to account 5000 + e for each employee:
                // 200 x 14 = 2,800 ledger lines.
                for (int e = 1; e <= kEmployees; ++e) {
                    for (int h = 0; h < kHeads + 1; ++h)
                        lines.add({"ESALARY901", "ESALARY901", Date(2024, 6, 30), 90001 + h, Money(), Money::fromPaise(1000),
                                   "SALARY OF JUNE 2024"});
                    lines.add({"ESALARY901", "ESALARY901", Date(2024, 6, 30), 5000 + e, Money::fromPaise(1000), Money(),
                               "SALARY OF JUNE 2024"});
                }
                lines.finish();
            }
            cnn->exec(QStringLiteral("INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (901, ?, 1, 200, 0)"),
                      {Date(2024, 6, 30)});
            tx.commit();
        }
        state.PauseTiming();
        db::Transaction tx(*cnn);
        // Number 901 keeps these rows apart from sheet 900 of BM_SalaryAccept, so each benchmark
        // removes only its own sheet and ledger lines.
        cnn->exec(QStringLiteral("DELETE FROM EmpWorkdetail WHERE Sno = 901"));
        cnn->exec(QStringLiteral("DELETE FROM EmpWork WHERE Sno = 901"));
        cnn->exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno = 'ESALARY901'"));
        tx.commit();
        state.ResumeTiming();
    }
}

} // namespace

// No iteration count is fixed here, so the library may call a function several times while it
// settles on one; the connection kept by dataFile saves generating the data again.
BENCHMARK_CAPTURE(BM_SalaryFill, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryFill, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryAccept, sqlite, false)->Unit(benchmark::kMillisecond);
// Registered right after the SQLite Accept, so the two figures to be compared stand next to each
// other in the report.
BENCHMARK_CAPTURE(BM_BareInserts, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryAccept, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareInserts, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
