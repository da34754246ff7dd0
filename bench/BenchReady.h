#pragma once
// The steps every report benchmark takes before it measures: its school data file on
// the backend asked for (made once per run by prepareSchoolFile), or the run skipped
// with the reason; a list of codes read from the open data file; the two measured
// loops most report benchmarks share (a report built again and again, its rows put
// into a grid); and the program's main, which drops the prepared files at the end.

#include "BenchData.h"
#include "common/AppState.h"
#include "output/GroupedList.h"
#include "ui/FlexGrid.h"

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

// Builds a report once per iteration: `build` builds it and gives its number of rows,
// the last of which goes to the counter "rows".
template <class Build>
void measureBuilds(benchmark::State &state, Build build)
{
    size_t rows = 0;
    for (auto _ : state) {
        rows = build();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// Puts a built list (a report window's or a register window's) into a grid once per
// iteration, its fixed columns as the window fixes them; the rows go to "rows".
template <class List>
void measureGridFill(benchmark::State &state, const List &list)
{
    int fixedCols = 0;
    if constexpr (requires { list.fixedCols; })
        fixedCols = list.fixedCols;
    ui::FlexGrid grid;
    for (auto _ : state)
        output::fillGroupedGrid(grid, list.columns, list.rows, fixedCols);
    state.counters["rows"] = double(list.rows.size());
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
