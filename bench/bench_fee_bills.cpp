// Printed demand bills of a whole school: 3,000 students in 12 classes with 12 months
// of bills of 10 lines each in the data file (36,000 bills), the July bills printed
// (3,000 bills with 11 earlier bills each); 1,000 identity cards with 30 KB photos.
// Bills and photos are written by bare inserts: the printouts only read them.
//   statements   the nine "DBILL" statements of one month for every student
//                                                   goal: under 2 s on SQLite
//   pdf          those bills through the DBILL layout into a PDF (1,500 pages; median
//                of three)                          goal: under 2 s on SQLite and PostgreSQL
//   cards        1,000 cards with their photos into a PDF   goal: under 30 s

#include "BenchData.h"
#include "BenchSize.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "output/DefaultLayouts.h"
#include "output/PrintStyles.h"
#include "output/ReportRunner.h"
#include "report/Report.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace raridi;

namespace {

// Every student gets kMonths bills and every bill kLines lines, so 3,000 students mean 36,000
// bills and 360,000 detail rows. Photos are written inside the student loop, so kCards takes
// effect only up to kStudents.
const int kStudents = bench::sized(3000, 40);
constexpr int kMonths = 12;
constexpr int kLines = 10;
const int kCards = bench::sized(1000, 10);
// Fee months count from April: month 4 is dated addMonths(3) from 1 April 2024, which is 1 July.
constexpr qint64 kPrintedMonth = 4;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A photo of about 30 KB.
QByteArray photoBytes()
{
    // The fixed seed draws the same pixels in every run, so the card timings stay comparable. The
    // noise keeps the JPEG from shrinking as a smooth gradient would. Each channel stays within 0
    // to 255: red reaches at most 39 + 119 = 158 and blue falls from 200 to 101.
    QImage img(240, 300, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(int(rng.bounded(40)) + (x / 2), 120 + int(rng.bounded(30)), 200 - y / 3));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return bytes;
}

// Builds the school on the first call for a backend and returns the same connection afterwards, or
// null when PostgreSQL is asked for and no server is named. The static map owns the connection, so
// callers must not delete it. The benchmarks call this before their timed loop, which keeps the
// inserts out of the results.
db::Connection *dataFile(bool postgres)
{
    static std::map<bool, std::unique_ptr<db::Connection>> files;
    auto it = files.find(postgres);
    if (it != files.end()) {
        // The other backend may have been used last, so the application's own connection is opened
        // again on this backend's file.
        common::app().cnn = db::Connection::open(it->second->info());
        return it->second.get();
    }
    if (postgres && bench::benchServer().isEmpty())
        return nullptr;
    common::app().appPath = folder().path();
    bench::openSchoolDataFile(folder().path(), postgres ? QStringLiteral("billspg") : QStringLiteral("bills"), postgres);
    auto cnn = std::make_unique<db::Connection>(db::Connection::open(common::Cnn().info()));
    output::installDefaultLayouts(output::reportFolder(*cnn));
    // One transaction spans all the inserts; committing each of the several hundred thousand rows
    // by itself would make the preparation far slower.
    db::Transaction tx(*cnn);
    cnn->exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B')"));
    for (int c = 1; c <= 12; ++c)
        cnn->exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {c, QStringLiteral("CLASS %1").arg(c)});
    // These accounts are numbered 9001 to 9010, and the bill lines below use the same numbers as
    // Feeno, so both loops must keep the same base and count.
    for (int h = 1; h <= kLines; ++h) // the fee heads' accounts, as the fee master saves them
        bench::makeAccount(*cnn, 9000 + h, QStringLiteral("FEE HEAD %1").arg(h), common::FeeHeadGroupSetting(*cnn).toLongLong());
    // The last day is the day before the next month's first, which suits any month length: month
    // 11 runs from 1 to 28 February 2025.
    for (int m = 1; m <= kMonths; ++m)
        cnn->exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (?, ?, ?, ?)"),
                  {m, QStringLiteral("MONTH %1").arg(m), Date(2024, 4, 1).addMonths(m - 1), Date(2024, 4, 1).addMonths(m).addDays(-1)});
    cnn->exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
                             "VALUES ('LIBRARY-LATE FINE', 'L', 500, 30, 10000, 30)"));
    const QByteArray photo = photoBytes();
    qint64 sno = 0;
    // Students are dealt out in turn, 250 to a class when there are 3,000: student 1 goes to class
    // 2, student 12 to class 1. As 12 is even, each class falls wholly into one section, odd
    // classes into 1 and even classes into 2.
    for (int s = 1; s <= kStudents; ++s) {
        cnn->exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Classcode, Sectioncode, Rollno, "
                                 "Address1, Phone) VALUES (?, ?, ?, ?, ?, ?, 'MAIN ROAD', '9430000000')"),
                  {s, QStringLiteral("STUDENT %1").arg(s), QStringLiteral("FATHER %1").arg(s), 1 + s % 12, 1 + s % 2, s});
        if (s <= kCards)
            cnn->exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)"), {QString::number(s), photo});
        for (int m = 1; m <= kMonths; ++m) {
            // The bill number runs on across students and ties the detail lines to their bill:
            // student 2, month 4 gets 12 + 4 = 16.
            ++sno;
            const Date date = Date(2024, 4, 1).addMonths(m - 1);
            // April and May are paid in full and nothing after them, so the July bill has an
            // unpaid June bill of 1,000 rupees before it.
            const bool paid = m < 3;
            cnn->exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, "
                                     "Total, Gross, Paid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {sno, date, s, 1 + s % 12, m, date.addDays(10), kLines, Money::fromRupees(1000), Money::fromRupees(1000),
                       paid ? Money::fromRupees(1000) : Money()});
            // Ten lines of 100 rupees add up to the 1,000 in Total and Gross; a change to kLines
            // needs those amounts changed too.
            for (int h = 1; h <= kLines; ++h)
                cnn->exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount) VALUES (?, ?, ?, ?)"),
                          {sno, 9000 + h, Money::fromRupees(100), Money::fromRupees(100)});
        }
    }
    tx.commit();
    // The map gets its entry only after the commit, so an exception during the build leaves no
    // half-filled school to be reused.
    return (files[postgres] = std::move(cnn)).get();
}

// The numbers 1 to n match the Admissionno values that dataFile writes.
std::vector<qint64> everyStudent(int n)
{
    std::vector<qint64> v;
    for (int s = 1; s <= n; ++s)
        v.push_back(s);
    return v;
}

void BM_Statements(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    const auto students = everyStudent(kStudents);
    for (auto _ : state) {
        const auto tables = fees::demandBillStatements(*cnn, {kPrintedMonth}, students).run(*cnn);
        // The first and the ninth statement must each return one row per student, so a fast time
        // cannot come from missing bills.
        if (tables.value(0).rows.size() != kStudents || tables.value(8).rows.size() != kStudents)
            state.SkipWithError("not every bill came out");
        benchmark::DoNotOptimize(tables.size());
    }
    state.SetLabel(postgres ? "" : "goal < 2 s");
}

void BM_Pdf(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    const auto students = everyStudent(kStudents);
    for (auto _ : state) {
        QString error;
        // The layout is opened in every pass, so the time covers the whole path: opening, running
        // the statements, feeding the report and writing the file.
        auto rep = output::openLayout(*cnn, QString::fromLatin1(fees::kDemandBillLayout), &error);
        if (!rep) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        output::feedReport(*rep, fees::demandBillStatements(*cnn, {kPrintedMonth}, students).run(*cnn));
        if (!rep->writePdf(folder().path() + QStringLiteral("/bills.pdf"), &error))
            state.SkipWithError(error.toStdString().c_str());
        state.counters["pages"] = rep->pageCount();
    }
    state.SetLabel("goal < 2 s");
}

void BM_Cards(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = dataFile(postgres);
    if (!cnn) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return;
    }
    // The classes holding the first 1,000 students with photos: all 12; keep the first 1,000 by section.
    for (auto _ : state) {
        QString error;
        // Opening the cards is timed together with writing their PDF.
        fees::IdentityCards cards = fees::openIdentityCards(*cnn, {1, 2, 3, 4}, {}, &error);
        if (!cards.report) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        if (!cards.report->writePdf(folder().path() + QStringLiteral("/cards.pdf"), &error))
            state.SkipWithError(error.toStdString().c_str());
        state.counters["pages"] = cards.report->pageCount();
    }
    state.SetLabel("1,000 cards; goal < 30 s");
}

} // namespace

// Benchmarks run in the order registered here, and the first one of each backend builds its data
// file. Fixed iteration counts stop the library from choosing its own, and the three repetitions
// of the PDF run provide its median.
BENCHMARK_CAPTURE(BM_Statements, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Pdf, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_Cards, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Statements, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Pdf, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. It
    // lets the run work without a display, and a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
