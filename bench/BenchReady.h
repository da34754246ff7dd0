#pragma once
// The steps every report benchmark takes before it measures: its school data file on
// the backend asked for (made once per run by prepareSchoolFile), or the run skipped
// with the reason; a list of codes read from the open data file; and the program's
// main, which drops the prepared files at the end.

#include "BenchData.h"
#include "common/AppState.h"

#include <QApplication>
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

inline int runSchoolFileBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dropPreparedFiles();
    return 0;
}

} // namespace raridi::bench
