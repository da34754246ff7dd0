// Sale invoices on a school's year of sales: 1,000 products, 3,000 students' accounts,
// 12,000 invoices of 3 lines entered through the sale line routine (a third paid at the
// counter), a ledger of 300,000 lines.
// Goals (SQLite): adding a line (one transaction: lot, line, header, ledger lines,
// audit row) under 15 ms; the lot panel's read under 10 ms; the F2 list under 0.3 s;
// 8 processes selling from 20 lots at once end with no lot below 0 and exactly the
// pieces on hand sold. On PostgreSQL too when RARIDI_BENCH_PG (or RARIDI_TEST_PG)
// names a server.

#include "InvoiceBench.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "common/StockRows.h"
#include "stock/NetRate.h"
#include "stock/sale/ModSale.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace raridi;

namespace {

const int kStudents = bench::sized(3000, 30);
const int kInvoices = bench::sized(12000, 60);
const int kLedgerLines = bench::sized(300000, 600);
// The race asks for more than there is. Each seller tries 40 sales of one piece and 40 of two, 120
// pieces, so eight ask for 960 while the 20 lots hold 25 each, 500 in all. Lots therefore run out
// while several sellers compete for them.
constexpr int kSellers = 8;
constexpr int kRaceLots = 20;
constexpr int kPiecesEach = 25;
constexpr int kSalesEach = 80;

// The screen of a new invoice with no line yet. Buyer 10001 is the first account that dataFile
// makes, so the sale has an account to be booked to.
stock::SaleScreenState screenFor(qint64 serial)
{
    stock::SaleScreenState st;
    st.serialText = QString::number(serial);
    st.dateText = QStringLiteral("15/09/2024");
    st.buyer = 10001;
    st.buyerName = QStringLiteral("STUDENT 00001");
    return st;
}

// The amount is worked out from the rate and the pieces, so it agrees with both: two pieces at
// 25.50 make 51 rupees. Position 1 makes it the first line of its invoice.
stock::SaleLineEntry lineOf(qint64 lot, qint64 product, int qty)
{
    stock::SaleLineEntry e;
    e.productName = QStringLiteral("ITEM");
    e.product = product;
    e.stockNo = lot;
    e.qty = QString::number(qty);
    e.rate = QStringLiteral("25.50");
    e.taxPercent = QStringLiteral("5");
    e.amount = stock::moneyText(Money::parse(QStringLiteral("25.50")) * qty);
    e.position = 1;
    return e;
}

db::Connection *dataFile(bool postgres)
{
    return bench::invoiceDataFile(postgres, QStringLiteral("sale"), QStringLiteral("Sale"), QStringLiteral("Saledetail"),
                                  [](db::Connection &cnn, bool postgres) {
                                      std::vector<qint64> students;
                                      // The accounts come before the sales, which are booked to
                                      // them; the list built below repeats the same numbers, from
                                      // 10001 upwards.
                                      bench::makeAccounts(cnn, 10001, kStudents, 2, QStringLiteral("STUDENT"));
                                      for (int s = 1; s <= kStudents; ++s)
                                          students.push_back(10000 + s);
                                      {
                                          // Leaves room for what the sales add themselves: one
                                          // ledger line for each invoice and a second for the
                                          // third that is paid. At full size that is 300,000 -
                                          // 12,000 - 4,000 = 284,000 lines here.
                                          db::Transaction tx(cnn);
                                          // The year's other ledger lines: with the sales' own, 300,000.
                                          bench::addOldLedgerLines(cnn, kLedgerLines - kInvoices - kInvoices / 3);
                                          tx.commit();
                                      }
                                      // The statistics a running server keeps: without them the server's first
                                      // plans for the ledger look-ups would scan every line.
                                      if (postgres)
                                          cnn.exec(QStringLiteral("ANALYZE"));
                                      // Comes after ANALYZE, so that entering the 12,000 invoices
                                      // already profits from the statistics.
                                      bench::makeSales(cnn, students, bench::sized(200, 20), kInvoices, 3);
                                  });
}

void BM_LineAdd(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    // Picks a lot with more than 1,000 pieces, so the 200 timed sales of one piece cannot use it
    // up and turn into refusals.
    const qint64 lot = cnn->scalar(QStringLiteral("SELECT MIN(Sno) FROM Stock WHERE Pno1 = 5 AND Stock = 1 AND Qty > 1000"))
                           .toLongLong();
    // The new invoices start at 50001, above the 12,000 generated ones and below 100000, where the
    // race's serials and its clean-up begin.
    qint64 serial = 50000;
    for (auto _ : state) {
        // The first line of a new invoice: it makes the header and the ledger lines too.
        stock::SaleScreenState st = screenFor(++serial);
        // A payment at the counter makes the sale write its payment line in the ledger as well,
        // which is the costlier case.
        st.shown.paid = Money::fromRupees(10);
        const stock::SaleOutcome out = stock::addSaleLine(*cnn, st, lineOf(lot, 5, 1));
        if (out.status != stock::SaleOutcome::Done)
            state.SkipWithError("line not stored");
    }
}

void BM_LotPanel(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    size_t lots = 0;
    for (auto _ : state)
        lots = stock::saleLots(*cnn, 5, 1).size();
    state.counters["lots"] = double(lots);
}

void BM_List(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    size_t rows = 0;
    for (auto _ : state)
        rows = stock::listSales(*cnn).size();
    state.counters["invoices"] = double(rows);
}

// One seller: kSalesEach sales of 1 or 2 pieces from the race lots, each on a new
// invoice of its own serial range.
int runSeller(const QString &spec, int role)
{
    // The text is pg: and a database name, or sqlite: and a file path; mid(3) and mid(7) cut off
    // those prefixes. BM_EightSellersAtOnce builds it in the same form.
    const bool postgres = spec.startsWith(QLatin1String("pg:"));
    const db::ConnectionInfo info = postgres ? db::ConnectionInfo::postgres(bench::benchServer(), spec.mid(3))
                                             : db::ConnectionInfo::sqlite(spec.mid(7));
    db::Connection cnn = db::Connection::open(info);
    common::app().currentUser = QStringLiteral("SELLER%1").arg(role);
    std::vector<qint64> lots;
    {
        // Net rate 111 marks the race lots. The order by Sno gives a position in the list the same
        // meaning in every seller. The parent inserts the lots before it starts a seller, so the
        // remainder by lots.size() below has a divisor.
        auto rs = cnn.query(QStringLiteral("SELECT Sno, Pno1 FROM Stock WHERE Netrate = 111 ORDER BY Sno"));
        while (rs.next())
            lots.push_back(rs.integer(0));
    }
    int sold = 0;
    for (int i = 0; i < kSalesEach; ++i) {
        // Steps of 7 over 20 lots bring a seller to each lot four times in 80 sales, starting at a
        // different lot for each role. The parity of i + role is also that of k, so even lots are
        // sold by one piece and odd lots by two: 32 and 64 pieces asked of lots holding 25.
        const size_t k = size_t(i * 7 + role) % lots.size();
        const qint64 product = cnn.scalar(QStringLiteral("SELECT Pno1 FROM Stock WHERE Sno = ?"), {lots[k]}).toLongLong();
        const int qty = 1 + (i + role) % 2;
        // The serial keeps sellers apart: role 1 uses 101000 to 101079 and role 8 uses 108000 to
        // 108079, so no two write the same invoice.
        const stock::SaleOutcome out =
            stock::addSaleLine(cnn, screenFor(100000 + role * 1000 + i), lineOf(lots[k], product ? product : 1 + qint64(k), qty));
        // A refusal is an expected end once a lot is short, so it is neither counted nor reported.
        // Other failures go to stderr, because stdout must carry nothing but the total that the
        // parent reads.
        if (out.status == stock::SaleOutcome::Done)
            sold += qty;
        else if (out.status != stock::SaleOutcome::Refused)
            std::fprintf(stderr, "seller %d: %s\n", role, qPrintable(out.error));
    }
    std::printf("%d\n", sold);
    return 0;
}

// Puts the race lots back, starts eight copies of this program as sellers, adds up what they
// report and compares it with the database. Separate processes with their own connections make the
// sales compete as separate workstations would.
void BM_EightSellersAtOnce(benchmark::State &state, bool postgres)
{
    db::Connection *cnn = bench::orSkip(state, dataFile(postgres));
    if (!cnn)
        return;
    const QString spec = postgres ? QStringLiteral("pg:") + cnn->info().database : QStringLiteral("sqlite:") + cnn->info().path;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the lots and invoices of an earlier race, untimed, so that the sums below cover
        // this race alone.
        cnn->exec(QStringLiteral("DELETE FROM Stock WHERE Netrate = 111"));
        for (int k = 0; k < kRaceLots; ++k)
            cnn->exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (?, 1, 2000, 111, ?)"),
                      {qint64(600 + k), kPiecesEach});
        cnn->exec(QStringLiteral("DELETE FROM Saledetail WHERE Sno >= 100000"));
        cnn->exec(QStringLiteral("DELETE FROM Sale WHERE Sno >= 100000"));
        // Each underscore stands for one character, so the pattern takes SALE1 and five more, such
        // as SALE101000. The ledger lines of shorter serials, SALE12000 or SALE50001, stay.
        cnn->exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno LIKE 'SALE1_____'"));
        state.ResumeTiming();
        std::vector<std::unique_ptr<QProcess>> sellers;
        for (int r = 1; r <= kSellers; ++r) {
            auto p = std::make_unique<QProcess>();
            // Starts from the parent's environment, so a seller finds the same PostgreSQL server
            // setting; the two added variables make main take the seller's path.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("RARIDI_SALE_SELLER"), spec);
            env.insert(QStringLiteral("RARIDI_SALE_ROLE"), QString::number(r));
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {});
            // The vector keeps the process objects alive, since destroying a QProcess kills a
            // program still running. All are started before the first wait, so they sell at the
            // same time.
            sellers.push_back(std::move(p));
        }
        int sold = 0;
        for (auto &p : sellers) {
            // Waits up to ten minutes for each seller. One that prints no number counts as 0,
            // which shows as a difference if it had stored lines.
            p->waitForFinished(600000);
            sold += QString::fromUtf8(p->readAllStandardOutput()).trimmed().toInt();
        }
        const double below = cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Stock WHERE Netrate = 111 AND Qty < 0")).toDouble();
        const double left = cnn->scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM Stock WHERE Netrate = 111")).toDouble();
        const double lines = cnn->scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM Saledetail WHERE Sno >= 100000")).toDouble();
        state.counters["sold"] = sold;
        state.counters["left"] = left;
        // Three rules must hold: no lot below 0, the stored lines equal to what the sellers
        // reported, and sold plus left equal to the 500 pieces put in. If each short sale is
        // refused, the ten odd lots keep one piece each, so 490 are sold and 10 left.
        if (below > 0 || lines != sold || sold + left != kRaceLots * kPiecesEach)
            state.SkipWithError("a lot went below 0 or pieces were lost");
    }
}

BENCHMARK_CAPTURE(BM_LineAdd, sqlite_goal_15ms, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_LotPanel, sqlite_goal_10ms, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_List, sqlite_goal_300ms, false)->Unit(benchmark::kMillisecond)->Iterations(10);
// One iteration is one whole race; its time includes starting the eight processes.
BENCHMARK_CAPTURE(BM_EightSellersAtOnce, sqlite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LineAdd, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_LotPanel, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_List, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_EightSellersAtOnce, postgres, true)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The program has two roles: run plainly it is the benchmark, and with RARIDI_SALE_SELLER set it
// is one seller of the race.
int main(int argc, char **argv)
{
    // Made first because applicationFilePath, by which the race starts this program again, needs
    // the application object.
    QCoreApplication app(argc, argv);
    // Decided before any benchmark is run; a seller that went on would start a race and further
    // sellers of its own.
    const QString seller = qEnvironmentVariable("RARIDI_SALE_SELLER");
    if (!seller.isEmpty())
        return runSeller(seller, qEnvironmentVariableIntValue("RARIDI_SALE_ROLE"));
    benchmark::Initialize(&argc, argv);
    // Stops with code 1 on an argument the library does not know, so a mistyped option does not
    // start a long run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
