#pragma once
// What the purchase and the sale benchmarks build alike: a data file per backend, made
// once for the run (the year 2024-25 and 1,000 products, then the benchmark's own
// rows), the year's older ledger lines, and the skip of a PostgreSQL case without a
// server.

#include "BenchData.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "db/Connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace raridi::bench {

// `count` ledger lines of the year that belong to no invoice, in pairs of one
// reference; in the caller's transaction.
inline void addOldLedgerLines(db::Connection &cnn, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString ref = QStringLiteral("OLD%1").arg(i / 2);
        cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount, "
                                "Remarks, Username) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {ref, QStringLiteral("S") + ref, Date(2024, 4, 1).addDays(i % 365), qint64(i % 2 ? 1 : 100 + i % sized(500, 20)),
                  Money::fromPaise(i % 2 ? 0 : 50000), Money::fromPaise(90000), QStringLiteral("OLD LINE"),
                  QStringLiteral("CLERK")});
    }
}

// The run's data file `name` on the backend, made on the first call: the year, 1,000
// products (300 of them books), then `fill`; the time it took and the invoices, lines
// and ledger lines it holds are written to stderr. None for PostgreSQL without a server.
inline db::Connection *invoiceDataFile(bool postgres, const QString &name, const QString &headerTable,
                                       const QString &detailTable,
                                       const std::function<void(db::Connection &, bool postgres)> &fill)
{
    static QTemporaryDir folder;
    static std::map<std::pair<QString, bool>, std::unique_ptr<db::Connection>> files;
    const auto key = std::make_pair(name, postgres);
    auto it = files.find(key);
    if (it != files.end())
        return it->second.get();
    if (postgres && benchServer().isEmpty())
        return nullptr;
    common::app().currentUser = QStringLiteral("BENCH");
    auto cnn = std::make_unique<db::Connection>(openFreshDataFile(folder.path(), name, postgres));
    const auto start = std::chrono::steady_clock::now();
    cnn->exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    makeProducts(*cnn, sized(1000, 40), sized(300, 10));
    makeAccounts(*cnn, 100, sized(500, 20), 6, QStringLiteral("INCOME")); // the old lines' accounts
    fill(*cnn, postgres);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%s data on %s: %.1f s to generate (%lld invoices, %lld lines, %lld ledger lines)\n",
                 qPrintable(name), postgres ? "PostgreSQL" : "SQLite", s,
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(headerTable)).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(detailTable)).toLongLong(),
                 cnn->scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong());
    return (files[key] = std::move(cnn)).get();
}

// The data file, or the case skipped when there is none.
inline db::Connection *orSkip(benchmark::State &state, db::Connection *cnn)
{
    if (!cnn)
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
    return cnn;
}

} // namespace raridi::bench
