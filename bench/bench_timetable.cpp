// The class timetables of a school year: 40 class-sections, each with 3 timetables of
// 48 lines (6 days x 8 periods), 60 teachers. Goals (SQLite): a line with its checks
// under 20 ms; Accept of a 48-line timetable whose dates changed (every line's teacher
// checked again) under 50 ms; each daily view under 200 ms. On PostgreSQL too when
// RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a server.

#include "BenchData.h"

#include "common/AppState.h"
#include "exams/ModTimetable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

// Each backend gets one data file, built by makeTimetables the first time dataFile is asked for it
// and then shared by the benchmarks of that backend. BM_TimetableLine and BM_TimetableRecheck48
// both work on timetable 1, class 1 section 1 in the first date range; the first removes its line
// after each pass, the second leaves a changed to date behind. BM_DayView only reads, on a day of
// the second range, so the changes to timetable 1 do not reach its date. Building happens before a
// benchmark's timed loop starts and is not measured.
constexpr int kClasses = 20, kSections = 2, kTeachers = 60, kDays = 6, kPeriods = 8;

// The static is made on the first call, and QTemporaryDir deletes the folder with its contents
// when the process ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The year's three ranges of a class-section.
const Date kFrom[] = {Date(2024, 4, 1), Date(2024, 8, 1), Date(2024, 12, 1)};
// Each range ends the day before the next one starts, so the three timetables of a class-section
// never share a date.
const Date kTo[] = {Date(2024, 7, 31), Date(2024, 11, 30), Date(2025, 3, 31)};

void makeTimetables(db::Connection &cnn)
{
    // One transaction holds all the inserts, as a commit for each row would make the SQLite file
    // slow to build.
    db::Transaction tx(cnn);
    for (int c = 1; c <= kClasses; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    for (int s = 1; s <= kSections; ++s)
        cnn.exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (?, ?)"),
                 {s, QString(QChar(u'A' + s - 1))});
    for (int t = 1; t <= kTeachers; ++t)
        cnn.exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empname) VALUES (?, ?)"), {t, QStringLiteral("TEACHER %1").arg(t)});
    for (int p = 1; p <= kPeriods; ++p)
        cnn.exec(QStringLiteral("INSERT INTO [Period] (Periodno, [Period], Pname) VALUES (?, ?, ?)"),
                 {p, QString::number(p), QStringLiteral("P%1").arg(p)});
    for (int b = 1; b <= kPeriods; ++b)
        cnn.exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)"), {b, QStringLiteral("SUBJECT %1").arg(b)});
    cnn.exec(QStringLiteral("INSERT INTO AttendanceType (Sno, [Type], Attendancetype, Sname) VALUES (1, 'P', 'PRESENT', 'P')"));
    // Designation 1 is the one each EmpStatus row below carries, so all 60 employees hold the
    // teacher designation.
    cnn.exec(QStringLiteral("INSERT INTO Raridi (Raridino, Teacherdesignation) VALUES (1, 1)"));
    for (int t = 1; t <= kTeachers; ++t) {
        cnn.exec(QStringLiteral("INSERT INTO EmpStatus (Sno, Empno, Designation) VALUES (?, ?, 1)"), {t, t});
        // Teachers 5, 10, ... 60 get no attendance row, which leaves 48 with one and 12 without.
        // The date is the one BM_DayView asks for.
        if (t % 5)
            cnn.exec(QStringLiteral("INSERT INTO EmpAttendancedetail (Sno, Empno, Attendance, Attendancedate) "
                                    "VALUES (1, ?, 1, ?)"),
                     {t, Date(2024, 9, 2)});
    }
    // The rows are gathered first so that each table is filled by one batch: 120 headers and 5,760
    // lines.
    std::vector<db::Params> headRows, lineRows;
    int sno = 0;
    // k numbers the class-sections from 0: k = 5 gives class 3, section 2, and with r = 1 its Sno
    // is 17. The teacher on day 2, period 1 is then (5 + 14 + 3 + 1) % 60 + 1 = 24. k stays below
    // kTeachers, so two class-sections cannot come to the same teacher at one time; more than 60
    // of them would.
    for (int k = 0; k < kClasses * kSections; ++k)
        for (int r = 0; r < 3; ++r) {
            ++sno;
            headRows.push_back({sno, kFrom[r], k / kSections + 1, k % kSections + 1, kFrom[r], kTo[r], kDays * kPeriods});
            // At one day and period the 40 class-sections have 40 different teachers.
            for (int d = 2; d < 2 + kDays; ++d)
                for (int p = 1; p <= kPeriods; ++p)
                    lineRows.push_back({sno, d, p, p, (k + d * 7 + p * 3 + r) % kTeachers + 1});
        }
    {
        // Headers go in ahead of the lines, which refer to them by Sno.
        db::Batch heads(cnn, QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const auto &row : headRows)
            heads.add(row);
        heads.finish();
    }
    {
        db::Batch lines(cnn, QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) "
                                            "VALUES (?, ?, ?, ?, ?)"));
        for (const auto &row : lineRows)
            lines.add(row);
        lines.finish();
    }
    tx.commit();
}

// The map owns the connection and callers only borrow the pointer. A null means PostgreSQL was
// asked for and no server is named; the caller must then skip its run. The file enters the map
// only after it is filled, so an exception on the way leaves no half-built entry.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("timetables"), postgres));
    makeTimetables(*cnn);
    return (files[postgres] = std::move(cnn)).get();
}

// The entry date equals the from date, as in the rows makeTimetables writes, so a header built
// with a stored range matches the stored one.
exams::TimetableHeader headerOf(int sno, int cls, int section, const Date &from, const Date &to)
{
    exams::TimetableHeader h;
    h.number = QString::number(sno);
    h.entryDate = from;
    h.fromDate = from;
    h.toDate = to;
    h.classGiven = true;
    h.classCode = cls;
    h.sectionCode = section;
    return h;
}

// Ok on a stored timetable: a Sunday line with its three checks, stored with the
// header and its audit row (taken out again outside the timing).
void BM_TimetableLine(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    const auto h = headerOf(1, 1, 1, kFrom[0], kTo[0]);
    exams::LineBoxes l;
    l.dayGiven = l.periodGiven = l.subjectGiven = l.teacherGiven = true;
    // The generated lines use days 2 to 7, so day 1 is empty in every timetable and teacher 1 is
    // free there.
    l.line = {1, 1, 1, 1, {}, {}, {}, {}};
    int failed = 0;
    for (auto _ : state) {
        const auto out = exams::addTimetableLine(*cnn, h, l, false);
        // Only the first failure sets the label, while each one is counted: three failures give
        // failed = 3 and the text of the first.
        if (out.status != exams::TimetableOutcome::Saved && failed++ == 0)
            state.SetLabel((out.refusal.message + out.error).toStdString());
        state.PauseTiming();
        // The next pass adds the same line again and must find its place empty. No generated line
        // has day 1, so nothing else is deleted.
        cnn->exec(QStringLiteral("DELETE FROM Timetabledetail WHERE Sno = 1 AND [Day] = 1"));
        state.ResumeTiming();
    }
    state.counters["failed"] = failed;
    // After a failure the label keeps the refusal or error text instead of the goal.
    if (!failed)
        state.SetLabel("goal < 20 ms");
}

// Accept of a 48-line timetable whose to date changed: the date clash and every line's
// teacher checked again, then the header.
void BM_TimetableRecheck48(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    int failed = 0, n = 0;
    for (auto _ : state) {
        // The date alternates between 30 July (n = 0, 2, ...) and 29 July (n = 1, 3, ...), so
        // within a run each save differs from the one before it. Both lie before 1 August, clear
        // of the next range.
        const Date to = kTo[0].addDays(-(n++ % 2) - 1);
        if (exams::saveTimetable(*cnn, headerOf(1, 1, 1, kFrom[0], to), false).status != exams::TimetableOutcome::Saved)
            ++failed;
    }
    state.counters["failed"] = failed;
    state.SetLabel("goal < 50 ms");
}

void BM_DayView(benchmark::State &state, bool postgres, exams::DayView view)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // Every choice of the view is ticked, the widest request it can get. The list is read once,
    // outside the timing.
    QList<qint64> chosen;
    for (const auto &[text, code] : exams::dayViewChoices(*cnn, view))
        chosen << code;
    size_t rows = 0;
    for (auto _ : state) {
        // 2 September 2024 is a Monday in the second range, and the only date with attendance
        // rows.
        rows = exams::dayViewRows(*cnn, view, Date(2024, 9, 2), chosen).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.SetLabel("goal < 200 ms");
}

} // namespace

// The line benchmark is registered ahead of the recheck because its header carries the original to
// date, which the recheck replaces in the file.
BENCHMARK_CAPTURE(BM_TimetableLine, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimetableRecheck48, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, period_sqlite, false, exams::DayView::Period)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, teacher_sqlite, false, exams::DayView::Teacher)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, class_sqlite, false, exams::DayView::Class)->Unit(benchmark::kMillisecond);
// The PostgreSQL runs are always registered; without a server each one reports itself skipped.
BENCHMARK_CAPTURE(BM_TimetableLine, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TimetableRecheck48, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, period_postgres, true, exams::DayView::Period)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, teacher_postgres, true, exams::DayView::Teacher)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayView, class_postgres, true, exams::DayView::Class)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
