// The print preview of a fee head's ledger on the school bench year (bench/BenchData.h:
// 3,000 students, a year of bills and receipts through their saves): the fee head with
// the most ledger lines, Report > Print Preview of the party ledger screen with the
// form's default print style, as the clerk chooses Preview in the print option window.
// SQLite; RARIDI_BENCH_STUDENTS makes a smaller school, RARIDI_BENCH_CACHE keeps the year.
//   first page   Print Preview until the preview's first page is drawn
//                                                   goal: under 1.5 s (ledger-preview)
//   peak_MB      the peak resident memory of a run, the preview open
//                                                   goal: under 300 MB (ledger-preview-memory)
//   kept_MB      what the program holds once the preview is closed over what it held
//                before Print Preview               goal: under 50 MB (ledger-preview-kept)
//   last_ms      End in the preview until the last page is drawn                reported
//   pages        the preview's pages                                             reported
//   steps        the same apart: the tables read (read_ms, their heap tables_MB), the
//                report laid out (layout_ms), its first page drawn (page_ms)      reported

#include "BenchReady.h"
#include "PeakMemory.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "report/ReportPreview.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace raridi;

namespace {

QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// The school year in a home folder with the program's layouts, as at its first start.
bool ready(benchmark::State &state)
{
    common::app().appPath = home().path();
    if (!bench::readySchoolFile(state, db::Backend::SQLite, [] { return bench::prepareSchoolYear(db::Backend::SQLite); }))
        return false;
    // The ledger screens' printable forms with their default styles, as the program
    // adds them to every data file it opens.
    accounts::registerLedgerScreens(ui::ScreenRegistry::instance());
    output::addMissingPrintableForms(common::Cnn());
    QString error;
    output::installDefaultLayouts(output::reportFolder(common::Cnn()), &error);
    if (!error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    return true;
}

// The fee head whose ledger has the most lines.
qint64 largestFeeHead(qint64 *lines)
{
    const qint64 group = common::FeeHeadGroupSetting(common::Cnn()).toLongLong();
    auto rs = common::Cnn().query(QStringLiteral("SELECT d.Pcode, COUNT(*) FROM Voucherdetail d JOIN Party p ON p.Pcode = d.Pcode "
                                                 "WHERE p.Acctype = ? GROUP BY d.Pcode ORDER BY COUNT(*) DESC, d.Pcode"),
                                  {group});
    if (!rs.next())
        return 0;
    *lines = rs.integer(1);
    return rs.integer(0);
}

void BM_LedgerPreview(benchmark::State &state)
{
    if (!ready(state))
        return;
    qint64 lines = 0;
    const qint64 head = largestFeeHead(&lines);
    if (head <= 0) {
        state.SkipWithError("the school year has no fee head with ledger lines");
        return;
    }
    accounts::FrmAcstatus screen;
    screen.show();
    screen.Text1->setText(QString::number(head));
    QApplication::processEvents();

    double peak = 0, kept = 0, lastMs = 0;
    int pages = 0, viewers = 0;
    QElapsedTimer clock;
    double firstPage = 0;
    output::setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            opt->Command2->click(); // Preview
            return int(d.result());
        }
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            ++viewers;
            v->show();
            QApplication::processEvents();
            v->CRViewer91->grab(); // the page the preview shows, drawn
            firstPage = clock.nsecsElapsed() / 1e9;
            QElapsedTimer end;
            end.start();
            v->goToPage(v->pageCount());
            QApplication::processEvents();
            v->CRViewer91->grab();
            lastMs = end.nsecsElapsed() / 1e6;
            pages = v->pageCount();
            peak = std::max(peak, bench::peakMemoryMB());
            v->close();
        }
        return 0;
    });
    // A message the run gives ends it: the preview did not come as the clerk asked it.
    QStringList messages;
    ui::Msg::setHandler([&](const ui::MsgRequest &r) {
        messages << r.text;
        return ui::MsgAnswer{};
    });
    for (auto _ : state) {
        malloc_trim(0); // what earlier runs freed goes back first
        const double before = bench::residentMemoryMB();
        bench::resetPeakMemory();
        viewers = 0;
        clock.start();
        screen.action(QStringLiteral("Mnusave"))->trigger();
        QApplication::processEvents();
        if (viewers != 1 || !messages.isEmpty()) {
            state.SkipWithError(("the preview did not open: " + messages.join(QLatin1Char(' ')).toStdString()).c_str());
            break;
        }
        state.SetIterationTime(firstPage);
        peak = std::max(peak, bench::peakMemoryMB());
        kept = std::max(kept, bench::residentMemoryMB() - before);
    }
    output::setModalRunner({});
    ui::Msg::setHandler({});
    state.counters["lines"] = double(lines);
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peak;
    state.counters["kept_MB"] = kept;
    state.counters["last_ms"] = lastMs;
}

// The steps of the same preview apart: the tables read, the report fed and laid out, its
// first page drawn.
void BM_LedgerPreviewSteps(benchmark::State &state)
{
    if (!ready(state))
        return;
    qint64 lines = 0;
    const qint64 head = largestFeeHead(&lines);
    accounts::FrmAcstatus screen;
    screen.Text1->setText(QString::number(head));
    double readMs = 0, layMs = 0, pageMs = 0, tablesMB = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = bench::heapInUseBytes();
        QElapsedTimer t;
        t.start();
        const QList<report::DataTable> tables = screen.printTables();
        readMs = t.nsecsElapsed() / 1e6;
        tablesMB = (bench::heapInUseBytes() - before) / 1048576.0;
        QString err;
        auto rep = output::openLayout(common::Cnn(), QStringLiteral("SACPARTY"), &err);
        output::feedReport(*rep, tables);
        t.start();
        const int pages = rep->pageCount();
        layMs = t.nsecsElapsed() / 1e6;
        t.start();
        QImage img = rep->pageImage(0, 96);
        pageMs = t.nsecsElapsed() / 1e6;
        state.counters["pages"] = pages;
    }
    state.counters["read_ms"] = readMs;
    state.counters["layout_ms"] = layMs;
    state.counters["page_ms"] = pageMs;
    state.counters["tables_MB"] = tablesMB;
}

} // namespace

BENCHMARK(BM_LedgerPreviewSteps)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LedgerPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    return bench::runSchoolFileBenchmarks(argc, argv);
}
