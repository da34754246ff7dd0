// The grid with a year's book in it: 40,000 rows of 6 columns (a date, a number, a name,
// a narration and two amounts; every twentieth row a red total row), filled
//   bulk        through the grouped-list fill (the rows handed over at once)
//   bulktyped   the same rows typed (a date, a number, amounts as they are), moved in as
//               a register's window takes them
//   textmatrix  cell by cell through TextMatrix, as a screen's own loop does
// Each reports the time and, as counters, the heap the filled grid holds (mem_mb) and the
// peak growth of the resident memory while it fills (peak_mb).

#include "output/GroupedList.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace raridi;

namespace {

constexpr int kRows = 40000;
constexpr int kCols = 6;

// Resident and peak resident memory of the process in kB (Linux /proc).
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Lets the peak resident figure start again from the present one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

const std::vector<output::ListRow> &bookRows()
{
    static const std::vector<output::ListRow> rows = [] {
        std::vector<output::ListRow> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            output::ListRow row;
            row.cells = {QStringLiteral("%1-%2-2026").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i / 3400, 2, 10, QLatin1Char('0')),
                         QString::number(100000 + i), QStringLiteral("STUDENT NAME %1").arg(i % 3000),
                         QStringLiteral("FEES RECEIVED FOR THE MONTH"), QStringLiteral("%1.00").arg(1000 + i % 977),
                         i % 20 == 19 ? QStringLiteral("%1.00").arg(20000 + i) : QString()};
            row.colour = i % 20 == 19 ? output::RowColour::RedText : output::RowColour::None;
            out.push_back(row);
        }
        return out;
    }();
    return rows;
}

// The same book as typed rows: the names and the narration one text each, shared by the
// rows that show it, as a register's rows share what they read.
const std::vector<output::ListRow> &typedBookRows()
{
    static const std::vector<output::ListRow> rows = [] {
        std::vector<QString> names;
        for (int k = 0; k < 3000; ++k)
            names.push_back(QStringLiteral("STUDENT NAME %1").arg(k));
        const QString narration = QStringLiteral("FEES RECEIVED FOR THE MONTH");
        std::vector<output::ListRow> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            output::ListRow row;
            const bool total = i % 20 == 19;
            row.values = {Date(2026, 1 + i / 3400, 1 + i % 28), qint64(100000 + i), names[size_t(i % 3000)], narration,
                          Money::fromPaise(100000 + 100 * (i % 977)),
                          total ? ui::GridCell(Money::fromPaise(2000000 + 100 * i)) : ui::GridCell()};
            row.colour = total ? output::RowColour::RedText : output::RowColour::None;
            out.push_back(row);
        }
        return out;
    }();
    return rows;
}

QList<output::ListColumn> bookColumns()
{
    QList<output::ListColumn> cols;
    for (const char *h : {"Date", "Rec. No.", "Name", "Narration", "Amount", "Total"})
        cols << output::ListColumn{QString::fromLatin1(h), 1500, 1, -1};
    return cols;
}

// Heap in use, in bytes.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// One fill outside the timing gives the memory figures: the heap the filled grid holds,
// and the peak resident growth while filling (free memory given back first, so that the
// peak counts only what the fill takes, with the rows made to be moved in). `prepare`
// makes those rows, outside the timing before each fill.
template <class Fill, class Prepare = void (*)()>
void measure(benchmark::State &state, Fill fill, Prepare prepare = [] {})
{
    malloc_trim(0);
    const double heapBefore = heapInUse();
    const long before = statusKb("VmRSS");
    resetPeak();
    prepare(); // rows to be moved in count in the peak, and are gone from the heap after
    auto grid = std::make_unique<ui::FlexGrid>();
    fill(*grid);
    state.counters["peak_mb"] = double(statusKb("VmHWM") - before) / 1024.0;
    state.counters["mem_mb"] = (heapInUse() - heapBefore) / (1024.0 * 1024.0);
    grid.reset();
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        ui::FlexGrid g;
        fill(g);
        state.PauseTiming();
        // the grid is let go outside the timing
        g.setRows(0);
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}

void BM_Bulk(benchmark::State &state)
{
    const auto &rows = bookRows();
    const auto cols = bookColumns();
    measure(state, [&](ui::FlexGrid &g) { output::fillGroupedGrid(g, cols, rows); });
}

void BM_BulkTyped(benchmark::State &state)
{
    const auto cols = bookColumns();
    std::vector<output::ListRow> rows;
    measure(
        state, [&](ui::FlexGrid &g) { output::fillGroupedGrid(g, cols, std::move(rows)); },
        [&] { rows = typedBookRows(); });
}

void BM_TextMatrix(benchmark::State &state)
{
    const auto &rows = bookRows();
    const auto cols = bookColumns();
    measure(state, [&](ui::FlexGrid &g) {
        g.setRedraw(false);
        g.setCols(kCols);
        g.setRows(kRows + 1);
        for (int c = 0; c < kCols; ++c)
            g.setTextMatrix(0, c, cols[c].heading);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                g.setTextMatrix(r + 1, c, rows[size_t(r)].cells.at(c));
        g.setRedraw(true);
    });
}

} // namespace

BENCHMARK(BM_Bulk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BulkTyped)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bookRows(); // made once, outside the measured memory
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
