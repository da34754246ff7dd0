// The profit and loss account, the balance sheet and the trial balances on a school's
// year (SQLite): 3,000 admissions with their paid admission fees, 36,000 receipts of a
// monthly bill each, 1,500 sale invoices and 6,000 vouchers of two to four ledger lines
// (about 18,000 lines) over accounts of every group; the busiest month is May.
//   year view          twelve months built and shown               goal: under 0.5 s
//   busiest month      the days of the busiest month built and shown goal: under 0.5 s
//   trial balance      by account, as on today                     goal: under 0.5 s
//   by account group   every group, as on today                    goal: under 0.5 s
//   balance sheet      every group, stock and sales rows           goal: under 0.5 s
//   detail lists       each of the seven figures' lists for May and for 10 May, read,
//                      grouped and shown in a grid                   goal: under 0.3 s each

#include "BenchData.h"
#include "BenchSize.h"
#include "accounts/StarterRows.h"
#include "accounts/pl/ModBalanceSheet.h"
#include "accounts/pl/ModPLAccount.h"
#include "accounts/pl/PlLists.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace raridi;

namespace {

db::Connection &year()
{
    static QTemporaryDir dir;
    static db::Connection cnn = [] {
        db::Connection c = bench::openFreshDataFile(dir.path(), QStringLiteral("plyear"));
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountGroup")).toLongLong() == 0)
            accounts::writeStarterRows(c);
        QString error;
        if (!bench::makeVoucherYear(c, bench::sized(6000, 60), bench::sized(400, 20), &error))
            throw std::runtime_error(error.toStdString());
        db::Transaction tx(c);
        c.exec(QStringLiteral("UPDATE Party SET Acctype = 2 + MOD(Pcode, 12) WHERE Pcode >= 9001"));
        const QString admSql = QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (?, ?, ?, ?)");
        const QString feeSql = QStringLiteral("INSERT INTO Admissionfee (Admissionno, Paid) VALUES (?, ?)");
        const QString moneySql = QStringLiteral("INSERT INTO [Money] (Sno, Sdate) VALUES (?, ?)");
        const QString itemSql = QStringLiteral("INSERT INTO Moneydetail (Sno, Type, Adjust) VALUES (?, 'M', ?)");
        const QString saleSql = QStringLiteral("INSERT INTO Sale (Sno, Sdate, Paid) VALUES (?, ?, ?)");
        int receipt = 0;
        for (int s = 1; s <= bench::sized(3000, 30); ++s) {
            bench::makeAccount(c, 100000 + s, QStringLiteral("STUDENT %1").arg(s), 2);
            c.exec(admSql, {s, QStringLiteral("STUDENT %1").arg(s), 100000 + s, Date(2024, 4, 1).addDays(s % 60)});
            c.exec(feeSql, {s, Money::fromPaise(500000 + s)});
            for (int m = 0; m < 12; ++m) {
                ++receipt;
                c.exec(moneySql, {receipt, Date(2024, 4, 1).addMonths(m).addDays(s % 28)});
                c.exec(itemSql, {receipt, Money::fromPaise(200000 + s % 100)});
            }
        }
        for (int i = 1; i <= 1500; ++i)
            c.exec(saleSql, {i, Date(2024, 4, 1).addDays(i % 365), Money::fromPaise(12345 + i)});
        tx.commit();
        return c;
    }();
    return cnn;
}

void BM_YearView(benchmark::State &state)
{
    db::Connection &cnn = year();
    const accounts::FinancialYear y = accounts::readFinancialYear(cnn);
    for (auto _ : state) {
        ui::FlexGrid g;
        output::fillDrillGrid(g, accounts::yearGridSpec(), accounts::buildYearModel(cnn, y));
        benchmark::DoNotOptimize(g.Rows());
    }
}

void BM_BusiestMonth(benchmark::State &state)
{
    db::Connection &cnn = year();
    for (auto _ : state) {
        ui::FlexGrid g;
        output::fillDrillGrid(g, accounts::monthGridSpec(), accounts::buildMonthModel(cnn, Date(2024, 5, 1), Date(2024, 5, 31)));
        benchmark::DoNotOptimize(g.Rows());
    }
}

void BM_DetailList(benchmark::State &state)
{
    db::Connection &cnn = year();
    const auto m = accounts::PlMeasure(state.range(0));
    const bool oneDay = state.range(1) != 0;
    const Date from = oneDay ? Date(2024, 5, 10) : Date(2024, 5, 1);
    const Date to = oneDay ? from : Date(2024, 5, 31);
    for (auto _ : state) {
        const accounts::PlList list = accounts::plList(cnn, m, oneDay, from, to);
        if (!list.ok())
            state.SkipWithError(qPrintable(list.failure));
        ui::FlexGrid g;
        output::fillGroupedGrid(g, list.columns, list.rows, 1);
        state.counters["rows"] = double(list.rows.size());
    }
}

void BM_TrialBalance(benchmark::State &state)
{
    db::Connection &cnn = year();
    for (auto _ : state) {
        ui::FlexGrid g;
        accounts::fillTrialBalance(g, accounts::trialBalanceRows(accounts::accountSums(cnn), accounts::readTrialGroups(cnn)));
        state.counters["rows"] = g.Rows();
    }
}

void BM_TrialBalanceByGroup(benchmark::State &state)
{
    db::Connection &cnn = year();
    for (auto _ : state) {
        ui::FlexGrid g;
        accounts::fillTrialBalanceByGroup(g, accounts::accountSums(cnn));
        state.counters["rows"] = g.Rows();
    }
}

void BM_BalanceSheet(benchmark::State &state)
{
    db::Connection &cnn = year();
    for (auto _ : state) {
        ui::FlexGrid g;
        accounts::fillBalanceSheet(g, accounts::buildBalanceSheet(cnn));
        state.counters["rows"] = g.Rows();
    }
}

} // namespace

BENCHMARK(BM_YearView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BusiestMonth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DetailList)
    ->ArgNames({"measure", "day"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_TrialBalance)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TrialBalanceByGroup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BalanceSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
