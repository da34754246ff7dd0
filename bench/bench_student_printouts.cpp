// The student registers and special reports on the school-year generator's school
// (3,000 students admitted through the admission save, 12 classes of two sections, bus
// services for every second student through the service save) with a year of fees in
// plain rows (a bill of three heads per student and month, 36,000, most paid by a
// receipt of their own dated three days later), transfers, promotions and three months
// of attendance, on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG
// names a server):
//   admission / transfer / promotion  the year: query and rows          goal: under 0.5 s (SQLite)
//   attendance                        a month, every class               goal: under 0.5 s (SQLite)
//   collection, dues, monthly         the year / every class / a month   goal: under 0.5 s (SQLite)
//   ledger class                      one class                          goal: under 0.5 s (SQLite)
//   ledger school                     every student                      goal: under 2 s (SQLite)

#include "BenchReady.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "registers/AttendanceRegister.h"
#include "registers/PeriodRegisters.h"
#include "registers/StudentPrintouts.h"
#include "staff/EmployeeRegisters.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

constexpr int kStudents = 3000;

// A year of bills and receipts, transfers, promotions and attendance in plain rows.
void makeYear(db::Connection &cnn, const bench::SchoolData &school)
{
    bench::makeFeeMonths(cnn, 12);
    const qint64 h1 = school.feeHeads.at(0).code, h2 = school.feeHeads.at(1).code, h3 = school.feeHeads.at(2).code;
    cnn.exec(QStringLiteral("UPDATE Raridi SET Fee1 = ?, Fee2 = ?, Fee3 = ?, TutionFeeAcc = ?, TransportFeeno = ?, Pupilsfeeno = ?"),
             {h1, h2, h3, h1, h2, h3});
    db::Transaction tx(cnn);
    qint64 bill = 0;
    for (size_t i = 0; i < school.admissions.size(); ++i) {
        const qint64 adm = school.admissions[i];
        const qint64 cls = school.classes[i % school.classes.size()];
        for (int m = 0; m < 12; ++m) {
            ++bill;
            const Date day = Date(2024, 4, 1).addMonths(m);
            const bool paid = (bill % 5) != 0;
            cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, "
                                    "Total, Gross, Paid) VALUES (?, ?, ?, ?, ?, ?, 3, 150000, 150000, ?)"),
                     {bill, day, adm, cls, m + 1, day.addDays(9), paid ? qint64(150000) : qint64(0)});
            for (qint64 h : {h1, h2, h3})
                cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount, Paid) VALUES (?, ?, 50000, 50000, ?)"),
                         {bill, h, paid ? qint64(50000) : qint64(0)});
            if (!paid)
                continue;
            cnn.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES (?, ?, ?, ?, 150000)"),
                     {bill, day.addDays(3), adm, cls});
            cnn.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (?, ?, 'M', 150000)"), {bill, bill});
            for (qint64 h : {h1, h2, h3})
                cnn.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, ?, 'M', ?, 50000)"),
                         {bill, bill, h});
        }
        if (i % 20 == 0)
            cnn.exec(QStringLiteral("INSERT INTO Transfer (Transferno, Transferdate, Admissionno, Reason) VALUES (?, ?, ?, 'MOVED')"),
                     {qint64(i + 1), Date(2024, 5, 1).addDays(qint64(i % 200)), adm});
    }
    // A promotion per class, every student of it.
    for (size_t c = 0; c < school.classes.size(); ++c) {
        cnn.exec(QStringLiteral("INSERT INTO Promotion (Sno, Sdate, Fromclass, FromSection, ToClass, ToSection, Remarks) "
                                "VALUES (?, '2024-04-05', ?, ?, ?, ?, 'ANNUAL')"),
                 {qint64(c + 1), school.classes[c], school.sections.at(0), school.classes[c], school.sections.at(0)});
        cnn.exec(QStringLiteral("INSERT INTO Promotiondetail (Sno, Admissionno, PrevRollno, Rollno) "
                                "SELECT ?, Admissionno, Rollno, Rollno FROM Admission WHERE Classcode = ?"),
                 {qint64(c + 1), school.classes[c]});
    }
    // Three months of attendance: a sheet per class, section and weekday.
    qint64 sheet = 0;
    for (Date d(2024, 4, 1); d <= Date(2024, 6, 30); d = d.addDays(1)) {
        if (d.dayOfWeek() == 7)
            continue;
        for (qint64 cls : school.classes)
            for (qint64 sec : school.sections) {
                ++sheet;
                cnn.exec(QStringLiteral("INSERT INTO SAttendance (Sno, Attendancedate, Classcode, Sectioncode) VALUES (?, ?, ?, ?)"),
                         {sheet, d, cls, sec});
                cnn.exec(QStringLiteral("INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) SELECT ?, Admissionno, "
                                        "CASE WHEN MOD(Admissionno + ?, 9) = 0 THEN 'A' ELSE 'P' END FROM Admission "
                                        "WHERE Classcode = ? AND Sectioncode = ?"),
                         {sheet, qint64(d.day()), cls, sec});
            }
    }
    tx.commit();
}

QString prepared(db::Backend backend)
{
    return bench::prepareSchoolFile(backend, QStringLiteral("special"), [] {
        QString error;
        bench::SchoolData school = bench::makeMasters(common::Cnn());
        if (bench::admitStudents(common::Cnn(), school, kStudents, &error) &&
            bench::makeBusServices(common::Cnn(), school, 30, 20, 2, &error))
            makeYear(common::Cnn(), school);
        return error;
    });
}

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return prepared(backend); });
}

using bench::codes;

StudentCondition classes(const QList<qint64> &c)
{
    return classSectionCondition(picklists::inValues(db::Params(c.begin(), c.end())), std::nullopt);
}

void BM_Period(benchmark::State &state, db::Backend backend, PeriodRegister which)
{
    if (!ready(state, backend))
        return;
    size_t rows = 0;
    for (auto _ : state) {
        rows = buildPeriodRegister(which, readPeriodRegister(common::Cnn(), which, Date(2024, 4, 1), Date(2025, 3, 31))).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Attendance(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    const AttendanceCriteria c{{Date(2024, 5, 1)}, codes("SELECT Classcode FROM Class"), std::nullopt};
    size_t rows = 0;
    for (auto _ : state) {
        const auto students = readStudentAttendance(common::Cnn(), c);
        rows = buildStudentAttendanceRegister(students, staff::readHolidays(common::Cnn(), c.months)).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_Tables(benchmark::State &state, db::Backend backend, int which)
{
    if (!ready(state, backend))
        return;
    const QList<qint64> all = codes("SELECT Classcode FROM Class");
    const FeeMonthChoice may = *readFeeMonth(common::Cnn(), 2);
    qint64 rows = 0;
    for (auto _ : state) {
        QList<report::DataTable> t;
        switch (which) {
        case 0: t = collectionRegisterTables(common::Cnn(), Date(2024, 4, 1), Date(2025, 3, 31)); break;
        case 1: t = duesListTables(common::Cnn(), classes(all)); break;
        case 2: t = monthlyReportTables(common::Cnn(), may); break;
        case 3: t = feeLedgerTables(common::Cnn(), classes({all.first()}), false); break;
        default: t = feeLedgerTables(common::Cnn(), studentListCondition(std::nullopt), true); break;
        }
        rows = t.first().rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

#define REPORTS(backend, tag)                                                                                         \
    BENCHMARK_CAPTURE(BM_Period, admission_##tag, backend, PeriodRegister::Admission)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Period, transfer_##tag, backend, PeriodRegister::Transfer)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Period, promotion_##tag, backend, PeriodRegister::Promotion)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_Attendance, month_##tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();             \
    BENCHMARK_CAPTURE(BM_Tables, collection_year_##tag, backend, 0)->Unit(benchmark::kMillisecond)->UseRealTime();   \
    BENCHMARK_CAPTURE(BM_Tables, dues_##tag, backend, 1)->Unit(benchmark::kMillisecond)->UseRealTime();              \
    BENCHMARK_CAPTURE(BM_Tables, monthly_##tag, backend, 2)->Unit(benchmark::kMillisecond)->UseRealTime();           \
    BENCHMARK_CAPTURE(BM_Tables, ledger_class_##tag, backend, 3)->Unit(benchmark::kMillisecond)->UseRealTime();      \
    BENCHMARK_CAPTURE(BM_Tables, ledger_school_##tag, backend, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

REPORTS(db::Backend::SQLite, sqlite)
REPORTS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
