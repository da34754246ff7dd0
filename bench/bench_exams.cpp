// The exam schedule tree on 1,000 schedules of 8 lines (3 sessions, 10 exams, 40
// classes), saved through the schedule's own save. Goal (SQLite): building the tree
// under 0.2 s. On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG) names a
// server.
//
// The result sheets of a school year: 3,000 students, six exams, eight subjects marked
// (144,000 lines through the sheet's save). Goals: an Enter in the marks grid (one
// line graded) under 2 ms; saving a sheet of 60 lines under 50 ms on SQLite and
// 200 ms on PostgreSQL; showing a sheet (header, lines, scheme) under 30 ms.

#include "BenchData.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "exams/ModExamSchedule.h"
#include "exams/ClassSheet.h"
#include "exams/CCEPrint.h"
#include "exams/ModResult.h"
#include "exams/ReportCard.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

using namespace raridi;

namespace {

// The first number of each pair gives the school of the goals, the second a small one. The first
// would make 3 x 10 x 40 = 1,200 schedules, which makeSchedules() cuts at 1,000; the second makes
// 1 x 2 x 4 = 8.
const int kSessions = bench::sized(3, 1), kExams = bench::sized(10, 2), kClasses = bench::sized(40, 4), kLines = 8;

// One temporary folder for the whole process. It holds the data files and also the report layouts
// and the PDF of BM_CCEClassPdf, and goes with them at exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Fills an empty data file for the tree. The masters are written first by plain inserts, because
// the schedules refer to their numbers; the schedules go through exams::saveSchedule, so their
// rows are what the program itself would write.
void makeSchedules(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    // Session 1 is named 2021-22, session 2 is 2022-23, and so on.
    for (int s = 1; s <= kSessions; ++s)
        cnn.exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (?, ?)"),
                 {s, QStringLiteral("20%1-%2").arg(20 + s).arg(21 + s)});
    for (int e = 1; e <= kExams; ++e)
        cnn.exec(QStringLiteral("INSERT INTO Exam (Examno, Examname) VALUES (?, ?)"), {e, QStringLiteral("EXAM %1").arg(e)});
    for (int c = 1; c <= kClasses; ++c)
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    for (int b = 1; b <= kLines; ++b)
        cnn.exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)"),
                 {b, QStringLiteral("SUBJECT %1").arg(b)});
    // The one exam time. Each schedule line below refers to it by its number 1 and its short name
    // I.
    cnn.exec(QStringLiteral("INSERT INTO ExTime (ExTimeno, ExTime, Tname) VALUES (1, 'I', 'I[ 09:00 AM - 12:00 PM ]')"));
    int sno = 0;
    // Sessions, then exams, then classes, until 1,000 are saved. In the full size, sessions 1 and
    // 2 take 400 each and session 3 gets the remaining 200, its exams 1 to 5; after that the inner
    // loop ends at once.
    for (int s = 1; s <= kSessions; ++s)
        for (int e = 1; e <= kExams; ++e)
            for (int c = 1; c <= kClasses && sno < 1000; ++c) {
                exams::ScheduleEntry en;
                en.number = QString::number(++sno);
                en.serialDate = QStringLiteral("01/09/2024");
                en.examName = QStringLiteral("EXAM %1").arg(e);
                en.examNo = e;
                en.sessionName = QStringLiteral("S");
                en.sessionNo = s;
                en.className = QStringLiteral("CLASS %1").arg(c);
                en.classCode = c;
                en.fromDate = QStringLiteral("01/09/2024");
                en.toDate = QStringLiteral("30/09/2024");
                // Subject l is examined on day l + 1, padded to two digits: subject 1 on
                // 02/09/2024, subject 8 on 09/09/2024. All of them fall within the schedule's from
                // and to dates.
                for (int l = 1; l <= kLines; ++l)
                    en.lines.push_back({QStringLiteral("SUBJECT %1").arg(l), QStringLiteral("%1/09/2024").arg(l + 1, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("I"), l, 1});
                exams::saveSchedule(cnn, en, true);
            }
}

// Gives the schedule file of a backend, made on the first call and then reused. The static map
// owns the connection and callers just borrow it. Null means PostgreSQL was asked for without a
// server, and the caller must skip.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end())
        return it->second.get();
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(bench::openFreshDataFile(folder().path(), QStringLiteral("exams"), postgres));
    const auto start = std::chrono::steady_clock::now();
    makeSchedules(*cnn);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Goes to stderr, so that the benchmark's own report on stdout can still be read by a tool.
    // The counts come from the tables and show what was really saved.
    std::fprintf(stderr, "schedules on %s: %.1f s to save %lld schedules, %lld lines\n", postgres ? "PostgreSQL" : "SQLite",
                 s, cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM ExamScheduledetail")).toLongLong());
    return (files[postgres] = std::move(cnn)).get();
}

// Reads and builds the whole tree anew in each iteration. The file is fetched before the loop, so
// the cost of making it, paid by the first caller, is not in the time.
void BM_ScheduleTree(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    size_t nodes = 0;
    for (auto _ : state) {
        const auto tree = exams::scheduleTree(*cnn);
        nodes = tree.size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = double(nodes);
    state.SetLabel(postgres ? "" : "goal < 200 ms");
}

// ---- result sheets ---------------------------------------------------------------------

struct ResultsFile {
    // Kept so that the file can be opened again after the other backend has taken the
    // application's connection.
    db::ConnectionInfo info;
    bench::SchoolData school;
    // The exam sheets are in made and the regular test sheets in tests. The number of exam sheets
    // in made also bounds the sheet numbers that BM_ResultShow asks for.
    bench::ExamResultsData made;
    bench::ExamResultsData tests;
};

// Like dataFile(), one file per backend made on first use and null without a server. The
// difference is the connection: this one is the application's, replaced on each later call, so
// callers must call this first and take common::Cnn() afterwards.
ResultsFile *resultsFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<ResultsFile>> files;
    auto it = files.find(postgres);
    if (it != files.end()) {
        common::app().cnn = db::Connection::open(it->second->info);
        return it->second.get();
    }
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto f = std::make_unique<ResultsFile>();
    f->info = bench::openSchoolDataFile(folder().path(), QStringLiteral("results"), postgres);
    f->school = bench::makeMasters(common::Cnn());
    QString error;
    bench::admitStudents(common::Cnn(), f->school, bench::sized(3000, 48), &error);
    // The clock starts once the students are admitted, so the figure printed is for saving
    // results.
    const auto start = std::chrono::steady_clock::now();
    f->made = bench::makeExamResults(common::Cnn(), f->school);
    f->tests = bench::makeRegularTestResults(common::Cnn(), f->school);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "results on %s: %.1f s to save %d sheets, %lld lines (%.1f ms a sheet)\n",
                 postgres ? "PostgreSQL" : "SQLite", s, f->made.sheets, f->made.lines,
                 f->made.sheets ? 1000.0 * s / f->made.sheets : 0.0);
    return (files[postgres] = std::move(f)).get();
}

// Grades one line, as an Enter in the marks grid does. The marks scheme is read once before the
// loop, and the timed call gets all it needs as arguments. It uses the SQLite file, for which
// resultsFile() never returns null.
void BM_ResultEnter(benchmark::State &state)
{
    ResultsFile *f = resultsFile(false);
    const exams::MarksScheme scheme = exams::LoadSubjectMarksScheme(common::Cnn(), 1, 3);
    const exams::Marks full = exams::Marks::fromText(scheme.fullMarks);
    const exams::Marks wtg = exams::Marks::fromText(scheme.wtgPercent);
    int m = 0;
    for (auto _ : state) {
        // The marks typed go 0.5, 1.5 and so on up to 100.5 and then start again, so successive
        // lines are not all graded from the same text.
        const exams::LineMarks l = exams::ComputeResultLineMarks(QString::number(m++ % 101) + QStringLiteral(".5"), full,
                                                                 wtg, scheme.nonTeaching, scheme.bands);
        benchmark::DoNotOptimize(l.grade.size());
    }
    state.counters["sheets"] = double(f->made.sheets);
    state.SetLabel("goal < 2 ms");
}

// Saves the same sheet under the same number in each iteration. After the first save, the later
// ones therefore meet a sheet already stored, and the table does not grow with the number of
// iterations.
void BM_ResultSave60(benchmark::State &state, bool postgres)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    db::Connection &cnn = common::Cnn();
    // A sheet of the two unmarked subjects, 60 lines, saved again and again.
    exams::ResultSheetEntry e;
    e.number = QStringLiteral("90000");
    e.sheetDate = QStringLiteral("15/09/2024");
    e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
    e.examNo = 1;
    e.sessionNo = 2;
    e.classCode = f->school.classes.front();
    e.subcode = 9;
    e.fullMarks = exams::Marks::whole(20);
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Admission ORDER BY Admissionno"));
    for (int i = 0; i < 60 && rs.next(); ++i)
        e.lines.push_back({qint64(rs.number(0)), exams::Marks::whole(i % 21), QStringLiteral("B1"),
                           exams::Marks::whole(8), exams::Marks::whole(2), QStringLiteral("GOOD"), 0, {}});
    int failed = 0;
    for (auto _ : state)
        if (exams::SaveResultSheet(cnn, e, false).status != exams::ExamSaveOutcome::Saved)
            ++failed;
    // Failures are counted and do not stop the loop. The time is that of real saves when this
    // counter reads 0.
    state.counters["failed"] = failed;
    state.SetLabel(postgres ? "goal < 200 ms" : "goal < 50 ms");
}

// Does the four reads that showing a sheet takes: header, lines, marks scheme and the stamp of the
// lines. The scheme needs the subject and exam found in the header, so the header is read first.
void BM_ResultShow(benchmark::State &state, bool postgres)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    db::Connection &cnn = common::Cnn();
    size_t lines = 0;
    int n = 0;
    for (auto _ : state) {
        // Steps through the sheets by 37, so that neighbouring iterations read different ones.
        // With 100 sheets the numbers are 1, 38, 75, 12 and so on. The lower bound of 1 avoids a
        // division by zero when there are no sheets.
        const QString number = QString::number(1 + (n++ * 37) % std::max(1, f->made.sheets));
        const auto header = exams::findResultSheet(cnn, number);
        const auto rows = exams::resultSheetLines(cnn, number);
        const auto scheme = exams::LoadSubjectMarksScheme(cnn, header ? header->subcode : 0, header ? header->examNo : 0);
        const QString stamp = exams::resultLinesStamp(cnn, number);
        lines = rows.size();
        benchmark::DoNotOptimize(stamp.size() + scheme.bands.size());
    }
    state.counters["lines"] = double(lines);
    state.SetLabel("goal < 30 ms");
}

// The class with the most students, and its size.
std::pair<qint64, qint64> biggestClass(db::Connection &cnn)
{
    // A Transfer of NULL counts as 0, so such students are included. Classes of equal size are
    // ordered by code, which makes the choice the same in every run. Without students the result
    // is a pair of zeros.
    auto rs = cnn.query(QStringLiteral("SELECT Classcode, COUNT(*) FROM Admission WHERE COALESCE(Transfer, 0) = 0 "
                                       "GROUP BY Classcode ORDER BY COUNT(*) DESC, Classcode"));
    return rs.next() ? std::pair{qint64(rs.number(0)), qint64(rs.number(1))} : std::pair<qint64, qint64>{0, 0};
}

// Builds the sheet of the biggest class, the slowest case of the school. One function serves both
// kinds of sheet, exam and regular test; the kind and the second number of the choice change
// together.
void BM_ClassSheet(benchmark::State &state, bool postgres, bool regularTest)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    db::Connection &cnn = common::Cnn();
    const auto [cls, students] = biggestClass(cnn);
    const exams::SheetKind &k = regularTest ? exams::testSheetKind() : exams::examSheetKind();
    size_t rows = 0;
    int subjects = 0;
    for (auto _ : state) {
        const exams::ClassSheet s = exams::BuildClassSheet(cnn, k, {2, regularTest ? 1 : 3, cls, 0});
        rows = s.rows.size();
        subjects = int(s.subjects.size());
        benchmark::DoNotOptimize(rows);
    }
    // Three of the sheet's rows are not students. The test matters because rows is unsigned: with
    // fewer than 3 rows the subtraction would wrap to a huge number. The result can be compared
    // with "in class", counted from the admissions.
    state.counters["students"] = double(rows > 3 ? rows - 3 : 0);
    state.counters["subjects"] = subjects;
    state.counters["in class"] = double(students);
    state.SetLabel("goal < 300 ms");
}

// Writes roll numbers for up to 60 students of the biggest class. The sheet that supplies their
// admission numbers is built once, before the loop. Reversing the order in each round gives the
// update real changes to write; with a fixed order, later rounds would ask for the rolls already
// there.
void BM_UpdateRollNo(benchmark::State &state, bool postgres)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    db::Connection &cnn = common::Cnn();
    const qint64 cls = biggestClass(cnn).first;
    exams::ClassSheet s = exams::BuildClassSheet(cnn, exams::examSheetKind(), {2, 3, cls, 0});
    // Each round numbers the class the other way round, so that every roll changes.
    std::vector<qint64> order(s.admissionNos.begin(), s.admissionNos.end());
    // Entries of 0 are taken out and the others keep their order.
    order.erase(std::remove(order.begin(), order.end(), 0), order.end());
    // The minimum makes this a cut and never a growth. A plain resize to 60 would fill a shorter
    // list up with zeros, which the line above has just removed.
    order.resize(std::min<size_t>(order.size(), 60));
    int failed = 0;
    int changed = 0;
    for (auto _ : state) {
        std::reverse(order.begin(), order.end());
        const exams::RollUpdateOutcome out = exams::UpdateRollNoByRank(cnn, order, cls, 0);
        if (out.status != exams::RollUpdateOutcome::Updated)
            ++failed;
        // The value of the last round, not a sum, so it can be held against the number of
        // students.
        changed = out.changed;
    }
    state.counters["students"] = double(order.size());
    state.counters["changed"] = changed;
    state.counters["failed"] = failed;
    state.SetLabel("goal < 300 ms");
}

void BM_ExamReportCard(benchmark::State &state, bool postgres)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    db::Connection &cnn = common::Cnn();
    int n = 0, rows = 0;
    for (auto _ : state) {
        // A step of 101 spreads the cards over the school: indexes 0, 101, 202 and so on. Among
        // 3,000 students the 31st card is at 3,030 - 3,000 = 30, so the second pass meets other
        // students than the first.
        const qint64 adm = f->school.admissions[size_t(n++ * 101) % f->school.admissions.size()];
        const exams::ReportCard card = exams::BuildExamReportCard(cnn, QStringLiteral("2"), QString::number(adm));
        rows = card.grid.rows();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.SetLabel("goal < 50 ms");
}

// Times the CCE report of a whole class from reading the tables to the finished PDF. The scheme,
// the form and the layouts are set up before the loop.
void BM_CCEClassPdf(benchmark::State &state, bool postgres)
{
    ResultsFile *f = resultsFile(postgres);
    if (!f) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // The script below clears the group tables before filling them. Its updates depend on their
    // order: all exams first get a weightage of 10 and sub-group 1, then exams 3 and 6 are changed
    // to 30 and sub-group 2.
    db::Connection &cnn = common::Cnn();
    // The CCE scheme on the year's exams and subjects: short names, weightages and
    // sub-groups of two terms; the last two subjects co-scholastic.
    cnn.execScript(QStringLiteral(
        "DELETE FROM Examgroup; DELETE FROM Examsubgroup; DELETE FROM Subgroup; DELETE FROM Subsection;"
        "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (1, 'TERM I');"
        "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (2, 'TERM II');"
        "INSERT INTO Examsubgroup (Examsubgroupno, Examsubgroupname) VALUES (1, 'FA');"
        "INSERT INTO Examsubgroup (Examsubgroupno, Examsubgroupname) VALUES (2, 'SA');"
        "INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (1, 'SCHOLASTIC');"
        "INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (2, 'CO-SCHOLASTIC');"
        "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (1, 'PART 1');"
        "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (3, 'LIFE SKILLS');"
        "UPDATE Exam SET Shortname = 'FA' || Examno, Wtgper = 10, Examsubgroupno = 1;"
        "UPDATE Exam SET Wtgper = 30, Examsubgroupno = 2 WHERE Examno IN (3, 6);"
        "UPDATE Subject SET Subgroup = 2, SubSection = 3 WHERE Subcode > 8;"));
    // The form is registered before the missing printable forms are added to the data file, and
    // the layouts are installed under the temporary folder, which becomes the application's path.
    // The installed program's own report folder is not used.
    exams::registerCCEPrintForm();
    output::addMissingPrintableForms(cnn);
    const QString reports = folder().path() + QStringLiteral("/Reports");
    common::app().appPath = folder().path();
    output::installDefaultLayouts(reports);
    // The biggest class, every session-2 student of it.
    const qint64 cls = biggestClass(cnn).first;
    exams::CCEChoice choice;
    choice.sessions = {2};
    choice.classes = {cls};
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const QString pdf = folder().path() + QStringLiteral("/cce.pdf");
    int pages = 0, failed = 0;
    qint64 students = 0;
    for (auto _ : state) {
        const QList<report::DataTable> tables = exams::cceTables(cnn, choice);
        // A student can have several rows in this table, so the set counts each number in the
        // first column once.
        QSet<qint64> seen;
        for (const QVariantList &r : tables[11].rows)
            seen.insert(r[0].toLongLong());
        students = seen.size();
        // Printing goes to the PDF path given last.
        const auto out = output::RunFormReportWithStyle(QStringLiteral("CCE"), exams::kCCEFormNo, tables, {}, cnn,
                                                        print, pdf);
        if (!out.printed)
            ++failed;
        // Despite its name, pages holds the size of the PDF in whole KiB: 150,000 bytes give 146.
        // It is reported as "pdf KiB".
        pages = int(QFileInfo(pdf).size() / 1024);
    }
    state.counters["students"] = double(students);
    state.counters["pdf KiB"] = pages;
    state.counters["failed"] = failed;
    state.SetLabel(postgres ? "measured" : "goal < 10 s");
}

} // namespace

// Without a fixed count the library repeats the loop until the time is steady enough to report.
// The first benchmark on each backend also makes the results file, before its loop starts.
BENCHMARK_CAPTURE(BM_ExamReportCard, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExamReportCard, postgres, true)->Unit(benchmark::kMillisecond);
// One iteration, because a whole class is printed. Benchmarks run in the order they are
// registered, so the groups and weightages this one writes stay in the results file for those
// below it.
BENCHMARK_CAPTURE(BM_CCEClassPdf, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CCEClassPdf, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);
// The two flags are the backend and the kind of sheet: false, true is the regular test sheet on
// SQLite.
BENCHMARK_CAPTURE(BM_ClassSheet, exam_sqlite, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassSheet, test_sqlite, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassSheet, exam_postgres, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassSheet, test_postgres, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UpdateRollNo, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UpdateRollNo, postgres, true)->Unit(benchmark::kMillisecond);
// Shown in microseconds, since grading one line touches no data file.
BENCHMARK(BM_ResultEnter)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResultSave60, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResultShow, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResultSave60, postgres, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResultShow, postgres, true)->Unit(benchmark::kMillisecond);
// These two use the schedule file of dataFile(), separate from the results file, so nothing
// written by the benchmarks above changes the tree.
BENCHMARK_CAPTURE(BM_ScheduleTree, sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScheduleTree, postgres, true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    // With offscreen the reports can be drawn on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the report engine paints with the widgets' fonts
    // QApplication has already taken its own options out of argc and argv; the benchmark library
    // then reads its flags, such as the filter, from what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
