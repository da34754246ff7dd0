// The longest demand bill registers as their windows show them, on the school bench year
// (bench/SchoolYear.cpp: 3,000 students, 36,000 bills with their lines, paid by the
// receipts' saves in full, in part or not at all, their ledger lines), on SQLite and on
// PostgreSQL (when RARIDI_BENCH_PG or RARIDI_TEST_PG names a server). Each run starts
// where the clerk has answered the criteria: the progress window drawn and stepped, the
// rows read and built in one moment of the data file, a new register window filled,
// shown and drawn, then closed. Each reports the peak resident memory of its run
// (peak_MB) and how many values its progress bar showed (steps; none without the bar).
//   Window/DetailDateRow_*            Detail - Date Wise (Fee Head In Row), the year
//   Window/DetailDateRowPayments_*    the same with payments (bill-detail)
//   Window/DetailDateColumn_*         Detail - Date Wise (Fee Head In Column), the year
//   Window/DetailMonthClassColumn_*   Detail - Fee Month/Class Wise (Fee Head In Column),
//                                     every month, class and section, payments ticked
//                                     (bill-crosstabs)
//   Window/OutstandingMonthClass_*    Outstandings - Fee Month/Class (Fee Head In Column),
//                                     everything (outstanding-month-class)
//   Window/CorruptedBills_*           Corrupted Demand Bills (corrupted-bills)
//   Window/ClassBillSheet_*           Monthly Class Demand Bills of the whole school, every
//                                     fee month, two bills a band, no header and footer
//                                     lines (class-bill-sheet)
// RARIDI_BENCH_STUDENTS makes a smaller school.

#include "BenchReady.h"
#include "PeakMemory.h"
#include "common/AppState.h"
#include "output/FrmRaridiRegister.h"
#include "picklists/Dialogs.h"
#include "registers/ClassBillSheet.h"
#include "registers/DemandBillOutstandings.h"
#include "registers/DemandBillRegisters.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QPointer>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

bool ready(benchmark::State &state, db::Backend backend)
{
    return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
}

picklists::OptionAnswer untouched(const char *sql)
{
    picklists::OptionAnswer a;
    auto rs = common::Cnn().query(QString::fromLatin1(sql));
    while (rs.next()) {
        a.items << picklists::OptionItem{rs.text(0), rs.integer(1)};
        a.ticked << false;
    }
    return a;
}

// The year's period, and the option window accepted untouched (every fee month, class
// and section) with its check box ticked.
FrameChoice everything()
{
    FrameChoice c;
    c.from = Date(2024, 4, 1);
    c.to = Date(2025, 3, 31);
    c.options.accepted = true;
    c.options.List1 = untouched("SELECT FeeMonthname, FeeMonthno FROM FeeMonth ORDER BY FeeMonthno");
    c.options.List2 = untouched("SELECT Class, Classcode FROM Class ORDER BY upper(Class), Classcode");
    c.options.List3 = untouched("SELECT [Section], Sectioncode FROM [Section] ORDER BY upper([Section]), Sectioncode");
    c.options.checked = true;
    c.options.text = QStringLiteral("2");
    return c;
}

enum class Which {
    DetailDateRow,
    DetailDateRowPayments,
    DetailDateColumn,
    DetailMonthClassColumn,
    OutstandingMonthClass,
    CorruptedBills,
    ClassBillSheet,
};

// The window drawn, then closed (and gone).
size_t drawnAndClosed(output::FrmRaridiRegister *w)
{
    if (!w)
        return 0;
    QCoreApplication::processEvents();
    w->repaint();
    const size_t rows = size_t(w->MSHFlexGrid1->Rows());
    QPointer<output::FrmRaridiRegister> gone(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    delete gone.data();
    return rows;
}

output::FrmRaridiRegister *shown(Which which, const FrameChoice &c)
{
    auto frame = [&c](const RegisterDescription &d) -> output::FrmRaridiRegister * {
        // As the register's menu item runs it: the rows built are moved into the window.
        std::optional<FrameList> list = buildFrameList(d, common::Cnn(), c);
        return list ? showFrameList(d, frameTitle(d, c), std::move(*list)) : nullptr;
    };
    switch (which) {
    case Which::DetailDateRow: return frame(demandBillDescription(DemandBillRegister::DetailDateRow));
    case Which::DetailDateRowPayments: return frame(demandBillDescription(DemandBillRegister::DetailDateRowPayments));
    case Which::DetailDateColumn: return frame(demandBillDescription(DemandBillRegister::DetailDateColumn));
    case Which::DetailMonthClassColumn: return frame(demandBillDescription(DemandBillRegister::DetailMonthClassColumn));
    case Which::OutstandingMonthClass: return frame(outstandingDescription(OutstandingRegister::MonthClassColumn));
    case Which::CorruptedBills: return frame(demandBillDescription(DemandBillRegister::CorruptedBills));
    case Which::ClassBillSheet: {
        FrameChoice sheet = c;
        sheet.options.checked = false; // without header and footer lines
        return showMonthlyClassDemandBills(common::Cnn(), sheet);
    }
    }
    return nullptr;
}

void BM_Window(benchmark::State &state, db::Backend backend, Which which)
{
    if (!ready(state, backend))
        return;
    const FrameChoice c = everything();
    size_t rows = 0;
    double peak = 0;
    int steps = 0;
    picklists::setProgressObserver([&](picklists::ProgressEvent e, int) {
        if (e == picklists::ProgressEvent::Stepped)
            ++steps;
    });
    for (auto _ : state) {
        steps = 0;
        malloc_trim(0); // what earlier runs freed goes back first: the peak is this run's
        bench::resetPeakMemory();
        rows = drawnAndClosed(shown(which, c));
        peak = std::max(peak, bench::peakMemoryMB());
    }
    picklists::setProgressObserver({});
    state.counters["rows"] = double(rows);
    state.counters["peak_MB"] = peak;
    // Only what is there: a counter that is 0 in every run has no spread, and its
    // statistics would not be numbers.
    if (steps > 0)
        state.counters["steps"] = steps;
}

} // namespace

#define WINDOW(name, backend, tag)                                                                                   \
    BENCHMARK_CAPTURE(BM_Window, name##_##tag, backend, Which::name)                                                 \
        ->Unit(benchmark::kMillisecond)                                                                              \
        ->UseRealTime()                                                                                              \
        ->Iterations(1)                                                                                              \
        ->Repetitions(5)                                                                                             \
        ->ReportAggregatesOnly(true);
#define WINDOWS(backend, tag)                                                                                        \
    WINDOW(DetailDateRow, backend, tag)                                                                              \
    WINDOW(DetailDateRowPayments, backend, tag)                                                                      \
    WINDOW(DetailDateColumn, backend, tag)                                                                           \
    WINDOW(DetailMonthClassColumn, backend, tag)                                                                     \
    WINDOW(OutstandingMonthClass, backend, tag)                                                                      \
    WINDOW(CorruptedBills, backend, tag)                                                                             \
    WINDOW(ClassBillSheet, backend, tag)

WINDOWS(db::Backend::SQLite, sqlite)
WINDOWS(db::Backend::PostgreSQL, postgres)

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
