// Staff attendance: the monthly sheet's fill for 300 employees over 26 daily sheets of
// 300 lines and 200 leave sanctions (goal on SQLite: under 1 s); a daily sheet of 300
// lines saved (goal on PostgreSQL: under 0.5 s). On PostgreSQL too when
// RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "staff/ModEmpAttendance.h"
#include "staff/ModMonthlyEmpAttendance.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

// The data set both benchmarks work on. The 26 sheets run from 1 to 26 June 2024, so they stay
// inside the one work month dataFile inserts; with 300 lines each they give 7,800 detail rows.
constexpr int kEmployees = 300;
constexpr int kSheets = 26;
constexpr int kSanctions = 200;

// Created on first use and shared by the data files; QTemporaryDir removes it with its contents
// when the program ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Hands out one filled connection per backend, building it on the first request and reusing it
// afterwards. The benchmarks call this before their timed loops, so the fill is not measured. The
// map keeps ownership; callers get a borrowed pointer, or null when PostgreSQL is asked for and no
// server is named.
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
        bench::openFreshDataFile(folder().path(), QStringLiteral("attendance"), postgres));
    db::Transaction tx(*cnn);
    // Later rows refer to these by number: department and designation 9001, work month 1, and
    // attendance types 1 to 4. June 2024 does have five Sundays.
    cnn->execScript(QStringLiteral(
        "INSERT INTO Department (Departmentno, Department) VALUES (9001, 'BENCH DEPARTMENT');"
        "INSERT INTO Designation (Designationno, Designation) VALUES (9001, 'BENCH DESIGNATION');"
        "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays) VALUES "
        "(1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 5, 1);"
        "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
        "(1, 'P', 'PRESENT', 'P', 1), (2, 'P', 'HALF DAY', 'HD', 0.5), (3, 'A', 'ABSENT', 'AB', 0), "
        "(4, 'L', 'CASUAL LEAVE', 'CL', 1)"));
    {
        db::Batch emp(*cnn, QStringLiteral("INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (?, ?, 0)"));
        for (int e = 1; e <= kEmployees; ++e)
            emp.add({e, QStringLiteral("EMPLOYEE %1").arg(e)});
        emp.finish();
    }
    {
        // One status row per employee, starting 1 April, so the posting is already in force when
        // the June sheets begin.
        db::Batch rec(*cnn, QStringLiteral("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation) "
                                           "VALUES (?, ?, ?, 9001, 9001)"));
        for (int e = 1; e <= kEmployees; ++e)
            rec.add({e, Date(2024, 4, 1), e});
        rec.finish();
    }
    {
        db::Batch head(*cnn, QStringLiteral("INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES (?, ?, ?, ?)"));
        for (int s = 1; s <= kSheets; ++s) {
            const Date d = Date(2024, 6, 1).addDays(s - 1);
            head.add({s, d, d, kEmployees});
        }
        head.finish();
    }
    {
        db::Batch lines(*cnn, QStringLiteral("INSERT INTO EmpAttendancedetail (Sno, Empno, Department, Designation, "
                                             "Attendance, Attendancedate) VALUES (?, ?, 9001, 9001, ?, ?)"));
        // The type cycles through 1, 2 and 3 (present, half day, absent): employee 1 on sheet 1
        // gets 1 + 2 % 3 = 3, absent. Type 4, casual leave, comes only from the sanctions below.
        for (int s = 1; s <= kSheets; ++s)
            for (int e = 1; e <= kEmployees; ++e)
                lines.add({s, e, 1 + (e + s) % 3, Date(2024, 6, 1).addDays(s - 1)});
        lines.finish();
    }
    {
        db::Batch leave(*cnn, QStringLiteral("INSERT INTO LeaveSanction (Sno, Empno, Leavetype, Fromdate, Todate, noofdays) "
                                             "VALUES (?, ?, 4, ?, ?, 3)"));
        for (int k = 1; k <= kSanctions; ++k) {
            // Starts range from 25 May (k = 40) to 3 July (k = 39), three days each. Some
            // therefore cross a month boundary, such as 30 May to 1 June, and some miss June
            // altogether. Employees 2 to 201 get one sanction each.
            const Date from = Date(2024, 5, 25).addDays(k % 40);
            leave.add({k, 1 + k % kEmployees, from, from.addDays(2)});
        }
        leave.finish();
    }
    tx.commit();
    // Stored only after the commit, so a fill that throws leaves no half-made entry to be reused.
    // Moving the pointer leaves the connection itself where it is, so the transaction's reference
    // stays valid until it is destroyed.
    return (files[postgres] = std::move(cnn)).get();
}

void BM_MonthlyAttendanceFill(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        // A range-for benchmark loop must not be entered once the run is skipped, hence the
        // return.
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    for (auto _ : state) {
        // Columns, work month and rows are all read anew in each iteration, so the time covers the
        // three steps together. Month 1 is inserted by dataFile, which is why the result is
        // dereferenced directly.
        const auto columns = staff::MonthlyAttendanceColumns(*cnn);
        const auto month = staff::ReadWorkMonth(*cnn, 1);
        const auto rows = staff::FillMonthlyStaffAttendance(*cnn, *month, columns);
        if (rows.size() != size_t(kEmployees))
            state.SkipWithError("not every employee has a row");
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetLabel(postgres ? "" : "goal < 1 s");
}

void BM_DailySheetSave(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    staff::DailySheet sheet;
    // Number 500 is clear of the made sheets 1 to 26, and 30 July lies outside the work month that
    // the monthly fill reads.
    sheet.number = QStringLiteral("500");
    sheet.serialDate = sheet.attendanceDate = QStringLiteral("30/07/2024");
    for (int e = 1; e <= kEmployees; ++e) {
        staff::DailyLine l;
        // Name, number and the 9001 codes must match the rows dataFile inserted; attendance 1 is
        // PRESENT.
        l.employee = QStringLiteral("EMPLOYEE %1").arg(e);
        l.empno = e;
        l.departmentNo = l.designationNo = 9001;
        l.attendanceNo = 1;
        l.inTime = QStringLiteral("09:30 AM");
        l.outTime = QStringLiteral("04:00 PM");
        sheet.lines.push_back(l);
    }
    // The library may call this function several times while settling on an iteration count, and
    // the data file outlives each call. Only the very first save is a new sheet; later iterations
    // and calls save over number 500.
    bool asNew = !cnn->query(QStringLiteral("SELECT Sno FROM Empattendance WHERE Sno = 500")).next();
    for (auto _ : state) {
        const auto out = staff::SaveDailyStaffAttendance(*cnn, sheet, asNew);
        if (out.status != staff::AttendanceSaveOutcome::Saved)
            state.SkipWithError((QStringLiteral("the sheet was not saved: ") + out.refusal.message + out.error).toStdString().c_str());
        asNew = false;
    }
    state.SetLabel(postgres ? "goal < 0.5 s" : "");
}

} // namespace

BENCHMARK_CAPTURE(BM_MonthlyAttendanceFill, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthlyAttendanceFill, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailySheetSave, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DailySheetSave, postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
