// The fee and money receipt reports, the inflow-outflow and account summaries and the
// voucher details of the report window on the school bench year (bench/BenchData.h:
// 3,000 students, every class billed for 12 fee months through the billing run, about
// 38,000 fee and money receipts through their saves, with their ledger lines) and 5,000
// vouchers through the voucher save (on SQLite kept with the year in RARIDI_BENCH_CACHE),
// on SQLite and on PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server).
// RARIDI_BENCH_STUDENTS makes a smaller school.
//   <report>     the whole year, every class, student, voucher type or account:
//                the query and the rows                     goal: under 0.5 s (SQLite)
//   grid fill    the fee receipt detail by date into a grid                   reported
//                (MoneyDetail: the year's money receipt detail, money-receipt-detail)
//   window_<report> the year's fee receipt detail by date (receipt-detail) and money
//                receipt detail by date and bill as the report window shows them: the
//                progress window, the reading, the rows laid out and put into the
//                window's grid, with the peak resident memory (peak_MB)

#include "BenchReady.h"
#include "BenchSize.h"
#include "PeakMemory.h"
#include "common/AppState.h"
#include "db/Schema.h"
#include "output/FrmReports.h"
#include "output/GroupedList.h"
#include "registers/FeeReceiptReports.h"
#include "registers/ModReceiptReports.h"
#include "registers/VoucherReports.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <set>

using namespace raridi;
using namespace raridi::registers;

namespace {

// Where the school year with its vouchers is kept, beside the school year itself:
// <RARIDI_BENCH_CACHE>/schoolyear_<students>_<schema>_vouchers<n>.db; empty without a
// cache folder.
const int kVouchers = bench::sized(5000, 50), kVoucherAccounts = bench::sized(200, 10);
QString keptVoucherYear()
{
    const QString cache = qEnvironmentVariable("RARIDI_BENCH_CACHE");
    if (cache.isEmpty())
        return QString();
    const int students = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS");
    return QStringLiteral("%1/schoolyear_%2_%3_vouchers%4.db")
        .arg(cache)
        .arg(students > 0 ? students : bench::SchoolYearSize().students)
        .arg(db::Schema::schemaHash().left(12))
        .arg(kVouchers);
}

// The run's data file (the connection closed, so that its WAL is in the file) replaced
// by, or copied to, `to`; the connection opened again on the run's file.
bool copyDataFile(const QString &from, const QString &to, QString *error)
{
    const db::ConnectionInfo target = common::Cnn().info();
    common::app().cnn.close();
    const bool replacing = to == target.path;
    if (replacing)
        db::Schema::dropDataFile(target);
    // A copy made under a name of this process: two programs started together each make
    // their own, and the first one done is kept.
    const QString part = replacing ? to : to + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
    bool done = QFile::copy(from, part);
    if (done && !replacing && (QFile::exists(to) || !QFile::rename(part, to)))
        done = QFile::remove(part) && QFile::exists(to);
    common::app().cnn = db::Connection::open(target);
    if (!done)
        *error = QStringLiteral("the school year's vouchers could not be copied from ") + from + QStringLiteral(" to ") + to;
    return done;
}

// The school year, and once per backend and run its year of vouchers (saved through the
// voucher save). On SQLite the year with its vouchers is kept in the bench cache as the
// school year is, and later runs take a copy of that file: the same rows, and a run
// that starts in seconds.
QString prepared(db::Backend backend)
{
    QString error = bench::prepareSchoolYear(backend);
    static std::set<db::Backend> withVouchers;
    if (!error.isEmpty() || withVouchers.count(backend))
        return error;
    const QString kept = backend == db::Backend::SQLite ? keptVoucherYear() : QString();
    try {
        if (!kept.isEmpty() && QFile::exists(kept)) {
            if (!copyDataFile(kept, common::Cnn().info().path, &error))
                return error;
        } else {
            if (!bench::makeVoucherYear(common::Cnn(), kVouchers, kVoucherAccounts, &error))
                return error;
            if (!kept.isEmpty() && !copyDataFile(common::Cnn().info().path, kept, &error))
                return error;
        }
    } catch (const db::Error &e) {
        return e.message();
    }
    withVouchers.insert(backend);
    return error;
}

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return prepared(backend); });
}

using bench::codes;

const Date kFrom(2024, 4, 1), kTo(2025, 3, 31);

enum class Report {
    FeeDetail, FeeSummary, FeeByClass, FeeByStudent, MoneyDetail, MoneySummary, InflowOutflow,
    VoucherByType, VoucherByDate, VoucherPeriod, VoucherTypes, VoucherAccounts, AccountSummary
};

QList<qint64> chosen(const picklists::OptionList &l)
{
    QList<qint64> out;
    for (const picklists::OptionItem &i : l.items)
        out << i.data;
    return out;
}

// The time spent reading (the queries and their records), apart from laying out the rows.
double readSeconds = 0;
template <typename F>
auto timed(F read)
{
    QElapsedTimer t;
    t.start();
    auto data = read();
    readSeconds += double(t.nsecsElapsed()) / 1e9;
    return data;
}

output::ReportList build(Report r)
{
    db::Connection &cnn = common::Cnn();
    auto fee = [&](FeeReceiptReport k, const QList<qint64> &c) {
        return buildFeeReceipts(k, timed([&] { return readFeeReceipts(cnn, k, kFrom, kTo, c); }), nullptr);
    };
    auto vouchers = [&](VoucherReport k, const QList<qint64> &c) {
        return buildVoucherDetail(k, timed([&] { return readVoucherLines(cnn, k, kFrom, kTo, c); }));
    };
    switch (r) {
    case Report::FeeDetail: return fee(FeeReceiptReport::DetailByDate, {});
    case Report::FeeSummary: return fee(FeeReceiptReport::SummaryByDate, {});
    case Report::FeeByClass: return fee(FeeReceiptReport::ByClass, chosen(feeReceiptClasses(cnn, kFrom, kTo)));
    case Report::FeeByStudent: return fee(FeeReceiptReport::ByStudent, chosen(feeReceiptStudents(cnn, kFrom, kTo)));
    case Report::MoneyDetail:
        return buildMoneyReceiptDetail(timed([&] { return readMoneyReceiptDetail(cnn, kFrom, kTo); }));
    case Report::MoneySummary: {
        const QList<qint64> classes = codes("SELECT Classcode FROM Class");
        return buildMoneyReceiptSummary(timed([&] { return readMoneyReceiptSummary(cnn, kFrom, kTo, classes); }));
    }
    case Report::InflowOutflow:
        return buildInflowOutflow(timed([&] { return readInflowOutflow(cnn, readFlowSettings(cnn), kFrom, kTo); }));
    case Report::VoucherByType: return vouchers(VoucherReport::ByType, {});
    case Report::VoucherByDate: return vouchers(VoucherReport::ByDate, {});
    case Report::VoucherPeriod: return vouchers(VoucherReport::Period, {});
    case Report::VoucherTypes: return vouchers(VoucherReport::ChosenTypes, chosen(voucherTypesOffered(cnn, kFrom, kTo)));
    case Report::VoucherAccounts:
        return vouchers(VoucherReport::ChosenAccounts, chosen(voucherAccountsOffered(cnn, kFrom, kTo)));
    case Report::AccountSummary: break;
    }
    const QList<qint64> accounts = chosen(accountSummaryAccounts(cnn, kFrom, kTo));
    const qint64 cash = raridiGroup(cnn, QStringLiteral("CashAccno"));
    return buildAccountSummary(timed([&] { return readAccountSummary(cnn, accounts, kFrom, kTo, cash); }));
}

void BM_Report(benchmark::State &state, db::Backend backend, Report report)
{
    if (!ready(state, backend))
        return;
    readSeconds = 0;
    bench::measureBuilds(state, [report] { return build(report).rows.size(); });
    state.counters["read_ms"] = readSeconds * 1000 / double(state.iterations());
}

void BM_GridFill(benchmark::State &state, db::Backend backend)
{
    if (!ready(state, backend))
        return;
    bench::measureGridFill(state, build(Report::FeeDetail));
}

// The report window's run from the period on (what follows the clerk's choices).
void BM_Window(benchmark::State &state, db::Backend backend, bool money)
{
    if (!ready(state, backend))
        return;
    output::FrmReports w;
    double peak = 0, added = 0;
    for (auto _ : state) {
        bench::resetPeakMemory();
        const double before = bench::peakMemoryMB();
        const bool shown = money ? showMoneyReceiptDetail(w, kFrom, kTo)
                                 : showFeeReceipts(w, FeeReceiptReport::DetailByDate, kFrom, kTo);
        if (!shown) {
            state.SkipWithError("not shown");
            return;
        }
        peak = std::max(peak, bench::peakMemoryMB());
        added = std::max(added, bench::peakMemoryMB() - before);
    }
    const int rows = w.MSHFlexGrid1->Rows();
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = peak;
    state.counters["added_KB_per_1000_rows"] = rows ? added * 1024.0 * 1000.0 / double(rows) : 0;
}

} // namespace

#define REPORT(name, backend, tag)                                                                                   \
    BENCHMARK_CAPTURE(BM_Report, name##_##tag, backend, Report::name)->Unit(benchmark::kMillisecond)->UseRealTime();
#define REPORTS(backend, tag)                                                                                        \
    REPORT(FeeDetail, backend, tag)                                                                                  \
    REPORT(FeeSummary, backend, tag)                                                                                 \
    REPORT(FeeByClass, backend, tag)                                                                                 \
    REPORT(FeeByStudent, backend, tag)                                                                               \
    REPORT(MoneyDetail, backend, tag)                                                                                \
    REPORT(MoneySummary, backend, tag)                                                                               \
    REPORT(InflowOutflow, backend, tag)                                                                              \
    REPORT(VoucherByType, backend, tag)                                                                              \
    REPORT(VoucherByDate, backend, tag)                                                                              \
    REPORT(VoucherPeriod, backend, tag)                                                                              \
    REPORT(VoucherTypes, backend, tag)                                                                               \
    REPORT(VoucherAccounts, backend, tag)                                                                            \
    REPORT(AccountSummary, backend, tag)                                                                             \
    BENCHMARK_CAPTURE(BM_GridFill, tag, backend)->Unit(benchmark::kMillisecond)->UseRealTime();                      \
    BENCHMARK_CAPTURE(BM_Window, window_FeeDetail_##tag, backend, false)                                            \
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);                  \
    BENCHMARK_CAPTURE(BM_Window, window_MoneyDetail_##tag, backend, true)                                           \
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

REPORTS(db::Backend::SQLite, sqlite)
REPORTS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
