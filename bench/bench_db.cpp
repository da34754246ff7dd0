// The database layer against the bare client libraries: 100,000 document lines
// inserted in one transaction and read back, through the layer and through the SQLite
// C library or libpq alone (prepared statements, one transaction), on SQLite and on
// PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server); and the same
// rows through the layer's batch path.
//
// The layer/bare ratios come from pairs: each repetition of a pair benchmark does the
// work twice through the layer and twice through the bare library, on the same table
// of the same data file, in the order layer, bare, bare, layer (mirrored in the next
// repetition), and the ratio of the two sides' times is that repetition's. A
// spell of a busy machine then slows both sides of a repetition alike instead of one
// side's whole run, and the median of the repetitions' ratios (counter "ratio", the
// figure of the goals) holds from run to run where a ratio of two separately measured
// times did not. Each pair is warmed first (two untimed rounds of both sides).

#include "db/Connection.h"
#include "BenchSize.h"
#include "db/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <functional>
#include <map>
#include <unistd.h>

using namespace raridi;
using namespace raridi::db;

namespace {

const int kRows = bench::sized(100000, 1000);

const char *kTable =
    "CREATE TABLE DocLine (Sno INTEGER, Lineno INTEGER, Code VARCHAR(20), Qty DOUBLE PRECISION, "
    "Rate amount, Amount amount, Ddate DATE, Remarks VARCHAR(100))";
const char *kInsert =
    "INSERT INTO DocLine (Sno, Lineno, Code, Qty, Rate, Amount, Ddate, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
const char *kSelect = "SELECT Sno, Lineno, Code, Qty, Rate, Amount, Ddate, Remarks FROM DocLine";

struct Line {
    int sno, lineno;
    QString code;
    double qty;
    qint64 rate, amount;
    Date date;
    QString remarks;
};

Line lineAt(int i)
{
    return {i / 10 + 1, i % 10 + 1, QStringLiteral("P%1").arg(i % 997), 1.5 + i % 7, 12345 + i % 100,
            (12345 + i % 100) * 3, Date(2024, 4, 1).addDays(i % 365), QStringLiteral("line %1 of the bill").arg(i)};
}

const std::vector<Line> &lines()
{
    static const std::vector<Line> all = [] {
        std::vector<Line> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            v.push_back(lineAt(i));
        return v;
    }();
    return all;
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString pgServer()
{
    QString s = qEnvironmentVariable("RARIDI_BENCH_PG");
    return s.isEmpty() ? qEnvironmentVariable("RARIDI_TEST_PG") : s;
}

// True, with the benchmark skipped, when the backend is PostgreSQL and no server is named.
bool noServerFor(benchmark::State &state, Backend backend)
{
    if (backend == Backend::SQLite || !pgServer().isEmpty())
        return false;
    state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
    return true;
}

std::vector<ConnectionInfo> &madeFiles()
{
    static std::vector<ConnectionInfo> v;
    return v;
}

// A fresh data file of the backend with the DocLine table.
ConnectionInfo freshFile(Backend backend, const QString &name)
{
    ConnectionInfo info = backend == Backend::SQLite
                              ? ConnectionInfo::sqlite(tempDir().filePath(name + QStringLiteral(".db")))
                              : ConnectionInfo::postgres(pgServer(), QStringLiteral("raridi_bench_%1_%2")
                                                                         .arg(::getpid()).arg(name.toLower()));
    Schema::dropDataFile(info);
    Schema::createDataFile(info);
    madeFiles().push_back(info);
    Connection c = Connection::open(info);
    c.execScript(QString::fromLatin1(kTable));
    return info;
}

void insertLayer(Connection &cnn)
{
    Transaction tx(cnn);
    const QString sql = QString::fromLatin1(kInsert);
    for (const Line &l : lines())
        cnn.exec(sql, {l.sno, l.lineno, l.code, l.qty, Money::fromPaise(l.rate), Money::fromPaise(l.amount), l.date,
                       l.remarks});
    tx.commit();
}

void BM_LayerInsert(benchmark::State &state, Backend backend)
{
    if (noServerFor(state, backend))
        return;
    ConnectionInfo info = freshFile(backend, QStringLiteral("insert"));
    Connection cnn = Connection::open(info);
    for (auto _ : state) {
        state.PauseTiming();
        cnn.exec(QStringLiteral("DELETE FROM DocLine"));
        state.ResumeTiming();
        insertLayer(cnn);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void insertBatch(Connection &cnn)
{
    Transaction tx(cnn);
    Batch batch(cnn, QString::fromLatin1(kInsert));
    for (const Line &l : lines())
        batch.add({l.sno, l.lineno, l.code, l.qty, Money::fromPaise(l.rate), Money::fromPaise(l.amount), l.date,
                   l.remarks});
    batch.finish();
    tx.commit();
}

// The same rows through the layer's batch path (bill runs, imports, copies).
void BM_LayerBatchInsert(benchmark::State &state, Backend backend)
{
    if (noServerFor(state, backend))
        return;
    ConnectionInfo info = freshFile(backend, QStringLiteral("batch"));
    Connection cnn = Connection::open(info);
    for (auto _ : state) {
        state.PauseTiming();
        cnn.exec(QStringLiteral("DELETE FROM DocLine"));
        state.ResumeTiming();
        insertBatch(cnn);
    }
    if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM DocLine")).toInt() != kRows)
        state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Reads every line through the layer, each field as the C++ value a screen takes;
// returns the rows read.
qint64 readLayer(Connection &cnn)
{
    Recordset rs = cnn.query(QString::fromLatin1(kSelect));
    qint64 paise = 0, n = 0;
    double qty = 0;
    while (rs.next()) {
        n += rs.integer("Sno") + rs.integer("Lineno");
        benchmark::DoNotOptimize(rs.text("Code"));
        qty += rs.number("Qty");
        paise += rs.money("Rate").paise() + rs.money("Amount").paise();
        benchmark::DoNotOptimize(rs.date("Ddate"));
        benchmark::DoNotOptimize(rs.text("Remarks"));
    }
    benchmark::DoNotOptimize(paise + n + qty);
    return rs.rowCount();
}

void BM_LayerRead(benchmark::State &state, Backend backend)
{
    if (noServerFor(state, backend))
        return;
    ConnectionInfo info = freshFile(backend, QStringLiteral("read"));
    Connection cnn = Connection::open(info);
    insertLayer(cnn);
    for (auto _ : state) {
        if (readLayer(cnn) != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same work through the SQLite C library alone.
sqlite3 *openBare(const ConnectionInfo &info)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(info.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // As the layer opens a data file: each commit on the disk before it returns.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 10000);
    return db;
}

void insertBare(sqlite3 *db)
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (const Line &l : lines()) {
        const QByteArray code = l.code.toUtf8(), date = l.date.toIso().toUtf8(), remarks = l.remarks.toUtf8();
        sqlite3_bind_int64(st, 1, l.sno);
        sqlite3_bind_int64(st, 2, l.lineno);
        sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, l.qty);
        sqlite3_bind_int64(st, 5, l.rate);
        sqlite3_bind_int64(st, 6, l.amount);
        sqlite3_bind_text(st, 7, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 8, remarks.constData(), int(remarks.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_BareInsert(benchmark::State &state)
{
    ConnectionInfo info = freshFile(Backend::SQLite, QStringLiteral("bareinsert"));
    sqlite3 *db = openBare(info);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM DocLine", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        insertBare(db);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

qint64 readBare(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    qint64 paise = 0, n = 0, rows = 0;
    double qty = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        n += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1);
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
                                                   sqlite3_column_bytes(st, 2)));
        qty += sqlite3_column_double(st, 3);
        paise += sqlite3_column_int64(st, 4) + sqlite3_column_int64(st, 5);
        benchmark::DoNotOptimize(QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 6))), Qt::ISODate));
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 7)),
                                                   sqlite3_column_bytes(st, 7)));
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(paise + n + qty);
    return rows;
}

void BM_BareRead(benchmark::State &state)
{
    ConnectionInfo info = freshFile(Backend::SQLite, QStringLiteral("bareread"));
    sqlite3 *db = openBare(info);
    insertBare(db);
    for (auto _ : state) {
        if (readBare(db) != kRows)
            state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same work through libpq alone: one prepared statement, one transaction, the
// values as text (as the layer sends them), the results converted to the same C++
// values as the layer gives.
PGconn *openBarePg(const ConnectionInfo &info)
{
    PGconn *c = PQconnectdb(info.libpqConnInfo().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        PQfinish(c);
        return nullptr;
    }
    PQclear(PQexec(c, "SET datestyle TO ISO, YMD"));
    QByteArray numbered;
    for (const char *p = kInsert; *p; ++p)
        numbered += *p == '?' ? "$" + QByteArray::number(int(std::count(kInsert, p, '?')) + 1) : QByteArray(1, *p);
    PGresult *prep = PQprepare(c, "ins", numbered.constData(), 0, nullptr);
    if (PQresultStatus(prep) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "%s", PQerrorMessage(c));
    PQclear(prep);
    return c;
}

void pgExec(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        std::fprintf(stderr, "%s", PQerrorMessage(c));
    PQclear(r);
}

bool insertBarePg(PGconn *c)
{
    pgExec(c, "BEGIN");
    bool ok = true;
    char ints[5][24];
    for (const Line &l : lines()) {
        if (!ok)
            break;
        const QByteArray code = l.code.toUtf8(), date = l.date.toIso().toUtf8(), remarks = l.remarks.toUtf8();
        const qint64 whole[4] = {l.sno, l.lineno, l.rate, l.amount};
        for (int k = 0; k < 4; ++k)
            *std::to_chars(ints[k], ints[k] + 23, whole[k]).ptr = 0;
        *std::to_chars(ints[4], ints[4] + 23, l.qty).ptr = 0;
        const char *values[8] = {ints[0], ints[1], code.constData(), ints[4], ints[2], ints[3], date.constData(),
                                 remarks.constData()};
        PGresult *r = PQexecPrepared(c, "ins", 8, values, nullptr, nullptr, 0);
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            std::fprintf(stderr, "%s", PQerrorMessage(c));
        PQclear(r);
    }
    pgExec(c, ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

void BM_BarePgInsert(benchmark::State &state)
{
    if (noServerFor(state, Backend::PostgreSQL))
        return;
    ConnectionInfo info = freshFile(Backend::PostgreSQL, QStringLiteral("bareinsert"));
    PGconn *c = openBarePg(info);
    for (auto _ : state) {
        state.PauseTiming();
        pgExec(c, "DELETE FROM DocLine");
        state.ResumeTiming();
        if (!insertBarePg(c)) {
            state.SkipWithError("insert failed");
            break;
        }
    }
    PQfinish(c);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void prepareBareSelect(PGconn *c)
{
    PQclear(PQprepare(c, "sel", kSelect, 0, nullptr));
}

qint64 readBarePg(PGconn *c)
{
    PGresult *r = PQexecPrepared(c, "sel", 0, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(r);
    qint64 paise = 0, n = 0;
    double qty = 0;
    auto whole = [r](int row, int col) {
        const char *v = PQgetvalue(r, row, col);
        qint64 x = 0;
        std::from_chars(v, v + PQgetlength(r, row, col), x);
        return x;
    };
    for (int i = 0; i < rows; ++i) {
        n += whole(i, 0) + whole(i, 1);
        benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 2), PQgetlength(r, i, 2)));
        double d = 0;
        std::from_chars(PQgetvalue(r, i, 3), PQgetvalue(r, i, 3) + PQgetlength(r, i, 3), d);
        qty += d;
        paise += whole(i, 4) + whole(i, 5);
        benchmark::DoNotOptimize(
            QDate::fromString(QString::fromUtf8(PQgetvalue(r, i, 6), PQgetlength(r, i, 6)), Qt::ISODate));
        benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, i, 7), PQgetlength(r, i, 7)));
    }
    PQclear(r);
    benchmark::DoNotOptimize(paise + n + qty);
    return rows;
}

void BM_BarePgRead(benchmark::State &state)
{
    if (noServerFor(state, Backend::PostgreSQL))
        return;
    ConnectionInfo info = freshFile(Backend::PostgreSQL, QStringLiteral("bareread"));
    PGconn *c = openBarePg(info);
    insertBarePg(c);
    prepareBareSelect(c);
    for (auto _ : state) {
        if (readBarePg(c) != kRows)
            state.SkipWithError("wrong row count");
    }
    PQfinish(c);
    state.SetItemsProcessed(state.iterations() * kRows);
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One side of a pair: the untimed step before it (emptying the table for an insert)
// and the timed work, which returns the rows it did.
struct Side {
    std::function<void()> before;
    std::function<qint64()> work;
};

// Runs the layer's side and the bare library's side twice each per iteration, in the
// order layer, bare, bare, layer or its mirror (alternating), after `warm` untimed
// rounds of both. Counters: ratio (the median
// of the iterations' layer/bare ratios), ratio_low and ratio_high (the quartiles of
// those ratios, to show how far one iteration's ratio strays), layer_ms and bare_ms
// (the median times).
void runPair(benchmark::State &state, const Side &layer, const Side &bare, int warm)
{
    auto timed = [&state](const Side &side) {
        if (side.before)
            side.before();
        const Clock::time_point start = Clock::now();
        const qint64 rows = side.work();
        const double ms = millisecondsSince(start);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
        return ms;
    };
    for (int i = 0; i < warm; ++i) {
        timed(layer);
        timed(bare);
    }
    std::vector<double> ratios, layerMs, bareMs;
    bool layerFirst = true;
    for (auto _ : state) {
        // Layer, bare, bare, layer (or the other way round): a machine that grows
        // busier or quieter during the repetition weighs on both sides alike.
        double l = 0, b = 0;
        if (layerFirst) {
            l += timed(layer);
            b += timed(bare);
            b += timed(bare);
            l += timed(layer);
        } else {
            b += timed(bare);
            l += timed(layer);
            l += timed(layer);
            b += timed(bare);
        }
        l /= 2;
        b /= 2;
        layerFirst = !layerFirst;
        state.SetIterationTime((l + b) / 1000.0);
        layerMs.push_back(l);
        bareMs.push_back(b);
        ratios.push_back(b > 0 ? l / b : 0);
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["ratio"] = medianOf(ratios);
    if (!sorted.empty()) {
        state.counters["ratio_low"] = sorted[sorted.size() / 4];
        state.counters["ratio_high"] = sorted[(sorted.size() * 3) / 4];
    }
    state.counters["layer_ms"] = medianOf(layerMs);
    state.counters["bare_ms"] = medianOf(bareMs);
}

// The read pair: both sides read the same 100,000 lines of one data file.
void BM_ReadPair(benchmark::State &state, Backend backend)
{
    if (noServerFor(state, backend))
        return;
    ConnectionInfo info = freshFile(backend, QStringLiteral("readpair"));
    Connection cnn = Connection::open(info);
    insertLayer(cnn);
    const Side layer{{}, [&cnn] { return readLayer(cnn); }};
    if (backend == Backend::SQLite) {
        sqlite3 *db = openBare(info);
        runPair(state, layer, {{}, [db] { return readBare(db); }}, 2);
        sqlite3_close(db);
    } else {
        PGconn *c = openBarePg(info);
        if (!c) {
            state.SkipWithError("no bare connection");
            return;
        }
        prepareBareSelect(c);
        runPair(state, layer, {{}, [c] { return readBarePg(c); }}, 2);
        PQfinish(c);
    }
}

// The insert pair: both sides insert the 100,000 lines into one emptied table of one
// data file (emptied, its log written out, before each side, untimed).
void BM_InsertPair(benchmark::State &state, Backend backend)
{
    if (noServerFor(state, backend))
        return;
    ConnectionInfo info = freshFile(backend, QStringLiteral("insertpair"));
    Connection cnn = Connection::open(info);
    auto empty = [&cnn, backend] {
        cnn.exec(QStringLiteral("DELETE FROM DocLine"));
        if (backend == Backend::SQLite)
            cnn.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).next();
        else {
            cnn.exec(QStringLiteral("VACUUM DocLine"));
            // The server's own write-out of the last side's rows, here rather than
            // in the middle of the next side (the bench's server lets its owner ask).
            try {
                cnn.exec(QStringLiteral("CHECKPOINT"));
            } catch (const Error &) {
            }
        }
    };
    const Side layer{empty, [&cnn] {
                         insertLayer(cnn);
                         return qint64(kRows);
                     }};
    if (backend == Backend::SQLite) {
        sqlite3 *db = openBare(info);
        runPair(state, layer, {empty, [db] {
                                   insertBare(db);
                                   return qint64(kRows);
                               }},
                1);
        sqlite3_close(db);
    } else {
        PGconn *c = openBarePg(info);
        if (!c) {
            state.SkipWithError("no bare connection");
            return;
        }
        runPair(state, layer, {empty, [c] { return insertBarePg(c) ? qint64(kRows) : 0; }}, 1);
        PQfinish(c);
    }
}

// Keeps the pairs' ratios for the lines printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double ratio = 0, low = 0, high = 0;
    };
    std::map<std::string, Figures> pairs;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration)
                continue;
            auto ratio = r.counters.find("ratio");
            if (ratio == r.counters.end())
                continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            auto value = [&r](const char *counter) {
                auto it = r.counters.find(counter);
                return it == r.counters.end() ? 0.0 : double(it->second.value);
            };
            pairs[name] = {ratio->second.value, value("ratio_low"), value("ratio_high")};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// Each is run several times and the quickest run counts: on a busy machine the
// slower runs measure the other work of the machine.
double quickest(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

template <int Iterations>
void runs(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)
        ->Iterations(Iterations)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true)
        ->ComputeStatistics("min", quickest);
}

// A pair runs once, its iterations being the repetitions whose ratios it takes the
// median of.
template <int Iterations>
void pairRuns(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(Iterations)->UseManualTime();
}

BENCHMARK_CAPTURE(BM_LayerInsert, sqlite, Backend::SQLite)->Apply(runs<1>);
BENCHMARK(BM_BareInsert)->Apply(runs<1>);
BENCHMARK_CAPTURE(BM_LayerRead, sqlite, Backend::SQLite)->Apply(runs<3>);
BENCHMARK(BM_BareRead)->Apply(runs<3>);
BENCHMARK_CAPTURE(BM_LayerBatchInsert, sqlite, Backend::SQLite)->Apply(runs<1>);
BENCHMARK_CAPTURE(BM_LayerInsert, postgres, Backend::PostgreSQL)->Apply(runs<1>);
BENCHMARK_CAPTURE(BM_LayerBatchInsert, postgres, Backend::PostgreSQL)->Apply(runs<1>);
BENCHMARK(BM_BarePgInsert)->Apply(runs<1>);
BENCHMARK_CAPTURE(BM_LayerRead, postgres, Backend::PostgreSQL)->Apply(runs<3>);
BENCHMARK(BM_BarePgRead)->Apply(runs<3>);
BENCHMARK_CAPTURE(BM_ReadPair, sqlite, Backend::SQLite)->Apply(pairRuns<31>);
BENCHMARK_CAPTURE(BM_InsertPair, sqlite, Backend::SQLite)->Apply(pairRuns<11>);
BENCHMARK_CAPTURE(BM_ReadPair, postgres, Backend::PostgreSQL)->Apply(pairRuns<31>);
BENCHMARK_CAPTURE(BM_InsertPair, postgres, Backend::PostgreSQL)->Apply(pairRuns<5>);

int main(int argc, char **argv)
{
    // The runs interleaved unless the command line says otherwise.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char *a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char *label, const char *pair) {
        auto p = reporter.pairs.find(pair);
        if (p != reporter.pairs.end())
            std::printf("ratio layer/bare %-34s %.2f (middle half of the repetitions %.2f-%.2f)\n", label,
                        p->second.ratio, p->second.low, p->second.high);
    };
    std::printf("\n");
    ratio("(SQLite, insert 100,000 rows)", "BM_InsertPair/sqlite");
    ratio("(SQLite, read 100,000 rows)", "BM_ReadPair/sqlite");
    ratio("(PostgreSQL, insert 100,000 rows)", "BM_InsertPair/postgres");
    ratio("(PostgreSQL, read 100,000 rows)", "BM_ReadPair/postgres");
    for (const ConnectionInfo &info : madeFiles()) {
        try {
            Schema::dropDataFile(info);
        } catch (const Error &e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
    benchmark::Shutdown();
    return 0;
}
