/*
 * Opens split, cell-editor and chart windows on a grid and hands the caller a decimal text id for
 * each, while the progress window is kept apart behind a single pointer and has no id. An opened
 * window passes through remember, which files it in m_windows; a later call brings the id back,
 * find resolves it, and the window is closed or retitled. A window leaves the map when it is
 * destroyed, but counts as gone as soon as it carries the raridiClosed property. Freezing is
 * forwarded to the free functions of the same name.
 */
#include "ClsVqCommon.h"

#include "ChartDraw.h"
#include "Freeze.h"
#include "FrmGridChart1.h"
#include "FrmSplitgrid1.h"
#include "Frmeditgrid1.h"
#include "Frmprogress.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>

#include <memory>

namespace raridi::gridwin {

ClsVqCommon::ClsVqCommon() = default;

ClsVqCommon::~ClsVqCommon()
{
    // The library may be unloaded after the application object has gone; widgets are
    // only deleted while it lives.
    if (QCoreApplication::instance())
        delete m_progress.data();
}

// ---- window ids -------------------------------------------------------------------

QString ClsVqCommon::remember(QWidget *w)
{
    // Ids count up from 1 and are not reused, so a stale id finds nothing instead of a newer
    // window.
    const qint64 id = m_nextId++;
    m_windows.insert(id, w);
    // A window may delete itself on close, so its entry is dropped by signal; with this as the
    // context the connection ends with the plug-in object.
    connect(w, &QObject::destroyed, this, [this, id] { m_windows.remove(id); });
    return QString::number(id);
}

QWidget *ClsVqCommon::find(const QString &id) const
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    // Empty or non-numeric text finds no window; blanks around a number are accepted.
    if (!ok)
        return nullptr;
    QWidget *w = m_windows.value(n);
    // A closed window can live on until its deferred deletion runs; the property keeps it from
    // being found in that gap.
    if (!w || w->property("raridiClosed").toBool())
        return nullptr;
    return w;
}

QWidget *ClsVqCommon::windowById(const QString &id)
{
    return find(id);
}

QString ClsVqCommon::closeById(const QString &id)
{
    if (QWidget *w = find(id))
        w->close();
    return {};
}

// The three names share one lookup, so each closes whatever kind of window the id belongs to.
QString ClsVqCommon::VQ_HideSplitWnd(const QString &P_Hwnd) { return closeById(P_Hwnd); }
QString ClsVqCommon::VQ_HideGridEditWnd(const QString &P_Hwnd) { return closeById(P_Hwnd); }
QString ClsVqCommon::VQ_HideWnd(const QString &P_Hwnd) { return closeById(P_Hwnd); }

// ---- split view ---------------------------------------------------------------------

QString ClsVqCommon::VQ_ShowSplitWnd(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type)
{
    ui::FlexGrid *g = P_Tgt;
    if (!g)
        return {};
    // A frozen grid is unfrozen first; the split is made at the current cell as the
    // unfrozen grid has it.
    if (g->Tag() == freezeMarker())
        gridwin::Vq_UnFreezGridWnd(g);

    SplitParams params;
    params.source = g;
    // Read after the unfreeze, which moves the current cell back by one row and one column.
    const int R = g->Row(), C = g->Col();
    params.splitLeftOffset = g->CellLeft();
    params.splitTopOffset = g->CellTop() - 50;
    // The loop runs one column past the fixed ones, as far as the grid has it. With one fixed
    // column of width 600 and a next one of -1, the minimum grows by 600 + 1000 = 1600.
    for (int c = 0; c <= g->FixedCols() && c < g->Cols(); ++c) {
        const int w = g->ColWidth(c);
        params.minSplitLeft += w == -1 ? 1000 : w;
    }
    for (int r = 0; r <= g->FixedRows() && r < g->Rows(); ++r)
        params.minSplitTop += g->RowHeight(r);

    auto *window = new FrmSplitgrid1(params, g->parentWidget() ? g->parentWidget() : g);
    window->hide();
    // The progress window counts along while the grid is copied (not for a grid too
    // small to copy).
    std::unique_ptr<Frmprogress> progress;
    if (g->Rows() >= 2 && g->Cols() >= 2) {
        progress = std::make_unique<Frmprogress>();
        progress->showCentred();
    }
    fillSplitPanes(g, window, true, progress.get());
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, g->BackColorBkg());
    window->setPalette(pal);
    progress.reset();

    window->setStartView(R, C, g->TopRow(), g->LeftCol());
    window->placeOverSource(P_Container, P_Type);
    // The pane that shows the current cell at its corner takes the keys.
    window->pane(3)->setFocus();
    return remember(window);
}

void ClsVqCommon::VQ_RefreshSplitWnd(ui::FlexGrid *P_Tgt)
{
    if (!P_Tgt)
        return;
    // Several split windows may belong to one grid, and each open one is refilled; a cleared
    // pointer fails the cast and is skipped.
    for (const QPointer<QWidget> &w : m_windows)
        if (auto *split = qobject_cast<FrmSplitgrid1 *>(w.data()))
            if (split->sourceGrid() == P_Tgt && !split->property("raridiClosed").toBool())
                RefillSplitPanes(P_Tgt, split);
}

void ClsVqCommon::VQ_TransferGriddata(ui::FlexGrid *P_Sgrid, ui::FlexGrid *P_Tgrid)
{
    ui::FlexGrid *s = P_Sgrid, *t = P_Tgrid;
    if (!s || !t)
        return;
    // The sizes are matched first, so that each source cell has a target cell when the texts are
    // copied.
    if (t->Rows() != s->Rows())
        t->setRows(s->Rows());
    if (t->Cols() != s->Cols())
        t->setCols(s->Cols());
    if (t->FixedRows() != s->FixedRows())
        t->setFixedRows(s->FixedRows());
    if (t->FixedCols() != s->FixedCols())
        t->setFixedCols(s->FixedCols());
    for (int r = 0; r < s->Rows(); ++r)
        for (int c = 0; c < s->Cols(); ++c) {
            const QString text = s->TextMatrix(r, c);
            // Texts that differ only in outer blanks count as equal: a target "12" stays when the
            // source has "12 ".
            if (t->TextMatrix(r, c).trimmed() != text.trimmed())
                t->setTextMatrix(r, c, text);
        }
}

// ---- cell editor -------------------------------------------------------------------

QString ClsVqCommon::Vq_ShowGridEditWnd(ui::FlexGrid *P_Tgt, int P_NavOrder)
{
    if (!P_Tgt)
        return {};
    auto *editor = new Frmeditgrid1(P_Tgt, P_NavOrder);
    // Registered before it opens, so an editor destroyed during open() already has its entry
    // removed and the returned id leads nowhere.
    const QString id = remember(editor);
    editor->open();
    return id;
}

// ---- freezing ------------------------------------------------------------------------

QString ClsVqCommon::Vq_FreezGridWnd(ui::FlexGrid *P_Tgt)
{
    // The qualifier is needed: the bare name would pick this member and recurse.
    return gridwin::Vq_FreezGridWnd(P_Tgt);
}

QString ClsVqCommon::Vq_UnFreezGridWnd(ui::FlexGrid *P_Tgt)
{
    return gridwin::Vq_UnFreezGridWnd(P_Tgt);
}

// ---- progress window -----------------------------------------------------------------

void ClsVqCommon::setProgress(int maxPrg, int currPrg)
{
    if (maxPrg == 0 || !m_progress)
        return;
    // Step 50 of 200 gives 100 / 200 * 50 = 25 percent; the guard above keeps a maximum of 0 out
    // of the division.
    const float value = 100.0f / float(maxPrg) * float(currPrg);
    m_progress->setPercent(value);
}

void ClsVqCommon::Vq_ShowProgressWnd(int P_MaxPrg, int P_CurrPrg, const QString &P_Caption)
{
    // A second call reuses the window with a new caption and value; the pointer is null again once
    // the window has been deleted.
    if (!m_progress)
        m_progress = new Frmprogress;
    m_progress->setWindowTitle(P_Caption.trimmed().isEmpty() ? Frmprogress::defaultCaption() : P_Caption);
    m_progress->showCentred();
    setProgress(P_MaxPrg, P_CurrPrg);
    m_progressShown = true;
}

void ClsVqCommon::Vq_SetProgress(const QString &, int P_MaxPrg, int P_CurrPrg)
{
    // The message is ignored, and calls before showing or after hiding change nothing.
    if (m_progressShown)
        setProgress(P_MaxPrg, P_CurrPrg);
}

void ClsVqCommon::Vq_HideProgressWnd()
{
    if (!m_progressShown)
        return;
    delete m_progress.data();
    m_progressShown = false;
}

// ---- chart strip -----------------------------------------------------------------------

QString ClsVqCommon::VQ_ShowChartWindow(ui::FlexGrid *P_Tgt, QWidget *P_Container, int P_Type)
{
    ui::FlexGrid *g = P_Tgt;
    if (!g)
        return {};
    const auto data = gridChartData(g, true);
    if (!data)
        return {}; // no numeric column: no strip, the grid keeps its height
    // The height is taken before docking, which may shorten the grid, because the strip restores
    // this value when it closes.
    auto *window = new FrmGridChart1(g, g->Height(), nullptr);
    window->setShape(g->Rows(), g->Cols());
    window->setData(*data);
    // A strip that finds no place was never given an id, so it is deleted here directly.
    if (!window->dock(P_Container, P_Type)) {
        delete window;
        return {};
    }
    return remember(window);
}

void ClsVqCommon::HideChartWnd(const QString &P_Hwnd)
{
    // The title is the signal: FrmGridChart1::changeEvent sees it and closes the strip.
    if (QWidget *w = find(P_Hwnd))
        w->setWindowTitle(QStringLiteral("Unload"));
}

} // namespace raridi::gridwin
