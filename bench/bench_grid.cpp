// The grid with a year's book in it: 40,000 rows of 6 columns (a date, a number, a name,
// a narration and two amounts; every twentieth row a red total row), filled
//   bulk        through the grouped-list fill (the rows handed over at once)
//   bulktyped   the same rows typed (a date, a number, amounts as they are), moved in as
//               a register's window takes them
//   textmatrix  cell by cell through TextMatrix, as a screen's own loop does
//   register    a year's bill register of 415,000 rows of 13 columns as its window takes
//               them, moved in: a bill's first line typed, the lines after it the texts of
//               their head and amounts (one list shared by every line that shows the same),
//               a bold total after each bill shared by the bills of the same sums; filled
//               into a new grid and drawn once
//   paging      the book shown with its names over two lines in their column: 200 page
//               downs and as many steps down, each drawn as on screen (the rows measured as
//               they come into view, the current row kept in view)
// Each reports the time and, as counters, the heap the filled grid holds (mem_mb) and the
// peak growth of the resident memory while it fills (peak_mb).

#include "output/GroupedList.h"
#include "BenchSize.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace raridi;

namespace {

const int kRows = bench::sized(40000, 400);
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

const int kBills = bench::sized(35000, 350);
constexpr int kRegisterCols = 13;

// The bill register's rows: per bill a typed first line, up to eleven lines after it and
// a bold total (kBills bills, 420,000 rows in all).
std::vector<output::ListRow> registerRows()
{
    static const std::vector<QString> heads = [] {
        std::vector<QString> out;
        for (int h = 0; h < 12; ++h)
            out.push_back(QStringLiteral("FEE HEAD %1").arg(h));
        return out;
    }();
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (int k = 0; k < 3000; ++k)
            out.push_back(QStringLiteral("STUDENT NAME %1").arg(k));
        return out;
    }();
    // The texts of a later line of head h and amount a, and of a total, made once.
    static const std::vector<QStringList> later = [] {
        std::vector<QStringList> out;
        for (int h = 0; h < 12; ++h)
            for (int a = 0; a < 4; ++a) {
                QStringList cells(10, QString());
                cells << heads[size_t(h)] << QStringLiteral("%1.00").arg(100 * (a + 1)) << QStringLiteral("%1.00").arg(50 * a);
                out.push_back(cells);
            }
        return out;
    }();
    static const std::vector<QStringList> totals = [] {
        std::vector<QStringList> out;
        for (int t = 0; t < 8; ++t) {
            QStringList cells(kRegisterCols, QString());
            cells[0] = QStringLiteral("TOTAL");
            cells[10] = QStringLiteral("%1").arg(11 + t % 2);
            cells[11] = QStringLiteral("%1.00").arg(2000 + 100 * t);
            cells[12] = QStringLiteral("%1.00").arg(1000 + 50 * t);
            out.push_back(cells);
        }
        return out;
    }();
    std::vector<output::ListRow> out;
    out.reserve(size_t(kBills) * 12);
    for (int b = 0; b < kBills; ++b) {
        const int lines = 11 - (b % 7 == 0 ? 1 : 0);
        output::ListRow first;
        first.values = {qint64(b + 1), Date(2026, 4 + b % 9, 1 + b % 28), Date(2026, 4 + b % 9, 10),
                        names[size_t(b % 3000)], QStringLiteral("CLASS %1").arg(b % 12), qint64(b % 40 + 1),
                        QStringLiteral("A"), QString::number(1000 + b % 3000), Date(2026, 4, 1), QString(),
                        heads[0], Money::fromPaise(10000 + 100 * (b % 5)), Money::fromPaise(5000)};
        out.push_back(std::move(first));
        for (int l = 1; l < lines; ++l) {
            output::ListRow row;
            row.cells = later[size_t((l % 12) * 4 + (b + l) % 4)];
            out.push_back(std::move(row));
        }
        output::ListRow total;
        total.colour = output::RowColour::Bold;
        total.cells = totals[size_t(b % 8)];
        out.push_back(std::move(total));
    }
    return out;
}

QList<output::ListColumn> registerColumns()
{
    QList<output::ListColumn> cols;
    for (int c = 0; c < kRegisterCols; ++c)
        cols << output::ListColumn{QStringLiteral("COLUMN %1").arg(c), 1200, c >= 11 ? 7 : 1, -1};
    return cols;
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

void BM_Register(benchmark::State &state)
{
    const auto cols = registerColumns();
    std::vector<output::ListRow> rows;
    measure(
        state,
        [&](ui::FlexGrid &g) {
            output::fillGroupedGrid(g, cols, std::move(rows));
            g.resize(1300, 650);
            g.grab(); // drawn once, as the window shows it
        },
        [&] { rows = registerRows(); });
    state.counters["rows"] = double(kBills) * 12 - (kBills + 6) / 7;
}

void BM_Paging(benchmark::State &state)
{
    const auto &rows = bookRows();
    auto cols = bookColumns();
    cols[2].widthTw = 1000; // "STUDENT NAME 123" goes over two lines
    constexpr int kSteps = 200;
    for (auto _ : state) {
        state.PauseTiming();
        ui::FlexGrid g;
        output::fillGroupedGrid(g, cols, rows);
        g.resize(1300, 650);
        g.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (const int key : {int(Qt::Key_PageDown), int(Qt::Key_Down)})
            for (int i = 0; i < kSteps; ++i) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(&g, &press);
                g.viewport()->repaint();
                QCoreApplication::processEvents();
            }
        state.PauseTiming();
        g.setRows(0);
        state.ResumeTiming();
    }
    state.counters["keys"] = 2 * kSteps;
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
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(BM_Paging)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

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
