#pragma once
// The steps every report benchmark takes before it measures: its school data file on
// the backend asked for (made once per run by prepareSchoolFile), or the run skipped
// with the reason; and a list of codes read from the open data file.

#include "BenchData.h"
#include "common/AppState.h"

#include <QList>
#include <benchmark/benchmark.h>

namespace raridi::bench {

inline bool readySchoolFile(benchmark::State &state, db::Backend backend, const std::function<QString()> &prepare)
{
    if (backend == db::Backend::PostgreSQL && benchServer().isEmpty()) {
        state.SkipWithError("no PostgreSQL server (RARIDI_BENCH_PG)");
        return false;
    }
    const QString error = prepare();
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    return true;
}

inline QList<qint64> codes(const char *sql)
{
    QList<qint64> out;
    auto rs = common::Cnn().query(QString::fromLatin1(sql));
    while (rs.next())
        out << rs.integer(0);
    return out;
}

} // namespace raridi::bench
