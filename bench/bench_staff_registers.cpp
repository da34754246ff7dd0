// The employee registers over a year of staff data: 200 employees made by the employee
// generator, 12 salary heads, twelve monthly salary sheets and daily attendance on
// about 300 days. Salary registers I and II for every month and employee (goal on
// SQLite: each under 1 s) and the daily attendance register of the whole year (goal:
// under 2 s), each read, built and put on a register window's grid. On PostgreSQL too
// when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "output/FrmRaridiRegister.h"
#include "staff/EmployeeRegisters.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

constexpr int kEmployees = 200;
constexpr int kHeads = 12;
constexpr int kMonths = 12;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Month 0 is April 2024 and month 11 is March 2025. The work month numbers in the tables are one
// higher, 1 to 12.
Date monthStart(int m) { return Date(2024, 4, 1).addMonths(m); }

db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(
        bench::openFreshDataFile(folder().path(), QStringLiteral("staffregisters"), postgres));
    bench::makeEmployees(*cnn, kEmployees);
    db::Transaction tx(*cnn);
    // The numbers given here are used again below: 9001 by the service records and attendance
    // lines, and attendance types 1 to 4 by the daily marks. The holiday totals count both end
    // days, as in 20 May to 10 June = 22.
    cnn->execScript(QStringLiteral(
        "INSERT INTO Department (Departmentno, Department) VALUES (9001, 'BENCH DEPARTMENT');"
        "INSERT INTO Designation (Designationno, Designation) VALUES (9001, 'BENCH DESIGNATION');"
        "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
        "(1, 'P', 'PRESENT', 'P', 1), (2, 'P', 'HALF DAY', 'HD', 0.5), (3, 'A', 'ABSENT', 'AB', 0), "
        "(4, 'L', 'CASUAL LEAVE', 'CL', 1);"
        "INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES "
        "(1, 'SUMMER', '2024-05-20', '2024-06-10', 22), (2, 'WINTER', '2024-12-25', '2025-01-02', 9)"));
    // The heads get accounts 90001 to 90012, which the salary lines name in Pcode.
    for (int h = 0; h < kHeads; ++h) // the salary heads' accounts, through the account master's save
        bench::makeAccount(*cnn, 90001 + h, QStringLiteral("SALARY HEAD %1").arg(h, 2, 10, QLatin1Char('0')), 9, Date(2024, 4, 1),
                           QStringLiteral("H%1").arg(h));
    {
        db::Batch rec(*cnn, QStringLiteral("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) "
                                           "VALUES (?, ?, ?, 9001, 9001, 'W')"));
        // One record per employee, with Sno equal to the employee number. The salary lines rely on
        // this when they pass e as both Empno and Statusno.
        for (int e = 1; e <= kEmployees; ++e)
            rec.add({e, Date(2024, 4, 1), e});
        rec.finish();
    }
    {
        db::Batch months(*cnn, QStringLiteral("INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, "
                                              "NSunday, Holidays, Workingdays) VALUES (?, ?, ?, ?, ?, 4, 0, ?)"));
        db::Batch sheets(*cnn, QStringLiteral("INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (?, ?, ?, ?, 0)"));
        for (int m = 0; m < kMonths; ++m) {
            const Date from = monthStart(m);
            // The last day of the month, whatever its length: 01/02/2025 plus a month less a day
            // is 28/02/2025.
            const Date to = from.addMonths(1).addDays(-1);
            // Four Sundays are taken for every month, so April has 30 - 4 = 26 working days.
            months.add({m + 1, from.format(QStringLiteral("MMMM yyyy")).toUpper(), from, to, from.daysInMonth(),
                        from.daysInMonth() - 4});
            // Sheet number and work month number are both m + 1, and the detail lines below use
            // the same 1 to 12 as their Sno.
            sheets.add({m + 1, to, m + 1, kEmployees});
        }
        sheets.finish(); // the later batch first
        months.finish();
    }
    {
        db::Batch lines(*cnn, QStringLiteral("INSERT INTO EmpWorkdetail (Sno, Empno, Statusno, Wdays, Crdays, Pcode, Amount, "
                                             "Type, Amtperday, NetAmount) VALUES (?, ?, ?, 26, ?, ?, ?, ?, 0, ?)"));
        // 12 months x 200 employees x 12 heads = 28,800 lines.
        for (int m = 1; m <= kMonths; ++m)
            for (int e = 1; e <= kEmployees; ++e)
                for (int h = 0; h < kHeads; ++h) {
                    // The amount varies with employee, head and month, so that lines differ but
                    // each run gets the same data. Employee 1, head 0, month 1 gives 100138 paise,
                    // or 1001.38 rupees.
                    const Money amount = Money::fromPaise(100000 + 137 * e + 911 * h + m);
                    // Heads 90001 to 90009 are written as type E and 90010 to 90012 as type D.
                    // Credited days run from 20 to 25.
                    lines.add({m, e, e, 20 + e % 6, 90001 + h, amount, h < 9 ? "E" : "D", amount});
                }
        lines.finish();
    }
    {
        // A daily sheet on every day but Sunday: about 300 days of the year.
        db::Batch head(*cnn, QStringLiteral("INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES (?, ?, ?, ?)"));
        db::Batch lines(*cnn, QStringLiteral("INSERT INTO EmpAttendancedetail (Sno, Empno, Department, Designation, "
                                             "Attendance, Attendancedate) VALUES (?, ?, 9001, 9001, ?, ?)"));
        int sno = 0;
        // Both end dates are included. The year begins and ends on a Monday and has 52 Sundays,
        // which leaves 313 sheets and 62,600 lines. Days inside the two holidays get a sheet as
        // well.
        for (Date d(2024, 4, 1); d <= Date(2025, 3, 31); d = d.addDays(1)) {
            if (d.dayOfWeek() == 7)
                continue;
            head.add({++sno, d, d, kEmployees});
            // The first match wins: a sum e + sno divisible by 17 is absent (3), by 23 casual
            // leave (4), by 29 a half day (2), and the rest are present (1). A sum of 391 = 17 x
            // 23 is therefore absent, not leave.
            for (int e = 1; e <= kEmployees; ++e)
                lines.add({sno, e, (e + sno) % 17 == 0 ? 3 : (e + sno) % 23 == 0 ? 4 : (e + sno) % 29 == 0 ? 2 : 1, d});
        }
        lines.finish(); // the later batch first
        head.finish();
    }
    tx.commit();
    return (files[postgres] = std::move(cnn)).get();
}

// The numbers 1 to n, matching how employees and work months are numbered here; n below 1 gives an
// empty list.
QList<qint64> range(int n)
{
    QList<qint64> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}

// Read, build and fill a register window's grid (hidden, as the items do).
void fill(const staff::RegisterSheet &sheet)
{
    // A new window is made and destroyed on each call, and as the callers fill inside their timed
    // loops, that cost is part of the measured time.
    output::FrmRaridiRegister w;
    staff::renderRegisterSheet(w, sheet);
    benchmark::DoNotOptimize(w.MSHFlexGrid1->Rows());
}

void BM_SalaryRegisterI(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        // The lines are read from the database again in each iteration, so the figure covers the
        // query as well as the building and the grid.
        const auto sheet = staff::buildSalaryRegisterI(staff::readSalaryLines(*cnn, range(kEmployees), range(kMonths)));
        fill(sheet);
        state.counters["rows"] = double(sheet.gridRows());
    }
    state.SetLabel(postgres ? "" : "goal < 1 s");
}

void BM_SalaryRegisterII(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        const auto sheet = staff::buildSalaryRegisterII(staff::readSalaryLines(*cnn, range(kEmployees), range(kMonths)));
        fill(sheet);
        state.counters["rows"] = double(sheet.gridRows());
    }
    state.SetLabel(postgres ? "" : "goal < 1 s");
}

void BM_AttendanceRegisterYear(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // The list of months is worked out once, outside the timed loop; the three reads that follow
    // are timed.
    const auto months = staff::financialYearMonths(Date(2024, 4, 1), Date(2025, 3, 31));
    for (auto _ : state) {
        const auto types = staff::readAttendanceTypes(*cnn);
        auto lines = staff::readDailyAttendance(*cnn, months);
        const auto holidays = staff::readHolidays(*cnn, months);
        // The attendance lines are handed over without a copy, which is why they are not const
        // above. They must not be used after this call.
        const auto sheet = staff::buildAttendanceRegister(types, std::move(lines), holidays);
        fill(sheet);
        state.counters["rows"] = double(sheet.gridRows());
    }
    state.SetLabel(postgres ? "" : "goal < 2 s");
}

} // namespace

BENCHMARK_CAPTURE(BM_SalaryRegisterI, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryRegisterII, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AttendanceRegisterYear, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryRegisterI, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalaryRegisterII, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AttendanceRegisterYear, postgres, true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
    // before that. A value already in the environment is kept, which allows a run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, and the register windows are widgets, so this file has its own
    // main instead of BENCHMARK_MAIN. Qt takes its own options out of argv first, and the
    // benchmark library then reads what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
