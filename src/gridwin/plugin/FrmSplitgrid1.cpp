/*
 * Lays a window over a source grid and shows its cells in four panes divided by two movable bars:
 * panes 0 and 1 on the left, 2 and 3 on the right, 0 and 2 on top. fillSplitPanes copies the
 * source into each pane, then strips header rows from the lower panes and header columns from the
 * right ones; carryRow and carryCol translate indexes across that difference. A pane's signals
 * pass its cell, selection, scrolling and sizes to the others, with flags stopping the echo. Pane
 * and bar places are kept in twips until applyRects turns them into pixels. A change in the
 * source's shape queues a refill.
 */
#include "FrmSplitgrid1.h"

#include "Frmprogress.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace raridi::gridwin {

namespace {

// Design sizes of the window, twips.
constexpr int kBar = 135;        // thickness of both bars
// With a bar at 4000 (135 thick) the near pane ends at 4015 and the far one begins at 4120, so the
// panes hide 15 twips on each side and 105 stay visible to be grabbed.
constexpr int kCover = 15;       // what a pane covers of a bar on either side
constexpr int kBeyond = 120;     // far panes begin this far past the split
// A far pane starts at split + 120 and is (total - split - 260) long, so it ends 140 twips before
// the window's edge wherever the split is.
constexpr int kFarLoss = 260;    // far panes are this much shorter than what is left
constexpr int kParkMargin = 150; // a parked bar stands this far from the far edge
constexpr int kParkedPane = 100; // far panes of a parked bar are this wide/high
constexpr int kEdgeLimit = 600;  // a drop this near the far edge parks the bar

// Builds control-array style names: "Picture1" with 2 gives "Picture1(2)".
QString indexedName(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// Turns a count of finished steps into a percentage for the progress window. The window is
// borrowed and may be null, in which case the steps are merely counted.
class Steps
{
public:
    // The constructor already counts one step, so the bar moves before the first row is read. A
    // total below 1 is raised to 1 to keep the division in step() valid.
    Steps(Frmprogress *w, int total) : m_w(w), m_total(std::max(1, total)) { step(); }
    void step()
    {
        ++m_done;
        if (m_w)
            m_w->setPercent(m_done * (100.0 / m_total));
    }

private:
    Frmprogress *m_w;
    int m_total;
    int m_done = 0;
};

} // namespace

// ---- the copy ---------------------------------------------------------------------

QString splitFormatLine(const ui::FlexGrid *source)
{
    // Builds a FlexGrid format line: one section per column, parted by "|", each with an alignment
    // sign and the heading of row 0. The heading is padded with blanks until it is as wide as the
    // column, so the line carries the widths as well as the texts.
    if (!source)
        return {};
    const QFontMetrics fm(source->Font());
    QStringList sections;
    for (int c = 0; c < source->Cols(); ++c) {
        const int code = source->ColAlignment(c);
        // Stays empty for a code outside the ranges below; that section then holds the text alone.
        QString sign;
        if (code >= 0 && code <= 2)
            sign = QStringLiteral("<");
        else if (code == 3 || code == 4)
            sign = QStringLiteral("^");
        else if (code >= 6 && code <= 8)
            sign = QStringLiteral(">");
        // A grid without rows has no heading to read, so its sections start from empty text and
        // are made of blanks.
        QString text = source->Rows() > 0 ? source->TextMatrix(0, c) : QString();
        const int width = source->ColWidth(c);
        if (width > 0) {
            // Blanks one at a time, as long as the column is wider than the text.
            for (int guard = 0; guard < 2000; ++guard) {
                // The whole text is measured again after each blank. For a 1500 twip column, a 600
                // twip heading and 45 twip blanks, the loop stops after 20 blanks. The guard ends
                // it even if a blank adds no width in the font.
                const int textTwips = ui::pixelsToTwipsX(fm.horizontalAdvance(text), source);
                if (width <= textTwips)
                    break;
                text.append(QLatin1Char(' '));
            }
        }
        sections << sign + text;
    }
    return sections.join(QLatin1Char('|'));
}

// Makes each pane a full copy of the source first and cuts the header parts off afterwards, so one
// set of indexes serves all four while filling. withLook also copies the background and grid line
// settings; without it the panes keep the ones they have. progress may be null.
void fillSplitPanes(ui::FlexGrid *source, FrmSplitgrid1 *window, bool withLook, Frmprogress *progress)
{
    if (!source || !window)
        return;
    const int R = source->Rows(), C = source->Cols();
    const int FRs = source->FixedRows(), FCs = source->FixedCols();
    // With fewer than two rows or columns the panes just take the source's shape: no texts, no
    // header removal and no progress steps.
    if (R < 2 || C < 2) {
        for (int p = 0; p < 4; ++p) {
            ui::FlexGrid *g = window->pane(p);
            g->Clear();
            g->setCols(C);
            g->setRows(R);
            g->setFixedRows(FRs);
            g->setFixedCols(FCs);
        }
        return;
    }

    QWidget *area = window->paneArea();
    // Painting stops for the common parent of all panes. Nothing between here and the matching
    // call at the end returns early, so painting does come back on.
    area->setUpdatesEnabled(false);
    const int row0 = source->Row(), col0 = source->Col();
    // One step per row, one per pane, two for the header removal and one from the constructor make
    // R + 7, so for 92 rows the last value shown is 99 percent.
    Steps steps(progress, R + 8);

    // The cells, a blank one as one blank, and the column format line.
    std::vector<QStringList> texts(R);
    // The source is read once into memory and the four panes are then written from that copy.
    for (int r = 0; r < R; ++r) {
        QStringList &line = texts[size_t(r)];
        line.reserve(C);
        for (int c = 0; c < C; ++c) {
            const QString t = source->TextMatrix(r, c);
            line << (t.trimmed().isEmpty() ? QStringLiteral(" ") : t);
        }
        steps.step();
    }
    const QString format = splitFormatLine(source);

    for (int p = 0; p < 4; ++p) {
        ui::FlexGrid *g = window->pane(p);
        // The pane's earlier redraw state is remembered and put back, not simply switched on.
        const bool redraw = g->Redraw();
        g->setRedraw(false);
        g->Clear();
        // The fixed counts drop to 0 before the new size is set and return after the cells are
        // written, so old fixed counts never meet new row and column counts.
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setCols(C);
        g->setRows(R);
        g->setBackColor(source->BackColor());
        g->setForeColor(source->ForeColor());
        g->setBackColorFixed(source->BackColorFixed());
        g->setForeColorFixed(source->ForeColorFixed());
        g->setBackColorSel(source->BackColorSel());
        g->setForeColorSel(source->ForeColorSel());
        if (withLook) {
            g->setBackColorBkg(source->BackColorBkg());
            g->setGridLines(source->GridLines());
            g->setGridLinesFixed(source->GridLinesFixed());
        }
        g->setFontFixed(source->FontFixed());
        g->setFont(source->Font());
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
                g->setTextMatrix(r, c, texts[size_t(r)][c]);
        g->setFixedRows(FRs);
        g->setFixedCols(FCs);
        // Source indexes still fit here because the pane is a whole copy. After the header rows
        // and columns are removed, the lower and right panes need carried indexes; followSource
        // and applyStartView set those.
        g->setCurrentCell(row0, col0);
        g->setFormatString(format);
        g->setRedraw(redraw);
        steps.step();
    }

    // Header rows out of the lower panes, header columns out of the right ones.
    const int FR = window->pane(0)->FixedRows(), FC = window->pane(0)->FixedCols();
    // The fixed counts go first, so that the header rows and columns are removed as ordinary ones.
    // With 10 source rows of which 2 are fixed, panes 0 and 2 keep 10 rows, while panes 1 and 3
    // end with 8 and their row 0 is source row 2. The loops below take index 0 each time because
    // the rest moves up, and stop early if a pane runs empty.
    window->pane(3)->setFixedRows(0);
    window->pane(3)->setFixedCols(0);
    window->pane(1)->setFixedRows(0);
    window->pane(2)->setFixedCols(0);
    for (int p : {1, 3})
        for (int i = 0; i < FR && window->pane(p)->Rows() > 0; ++i)
            window->pane(p)->RemoveItem(0);
    steps.step();
    for (int p : {2, 3})
        for (int i = 0; i < FC && window->pane(p)->Cols() > 0; ++i)
            window->pane(p)->removeColumn(0);
    steps.step();
    area->setUpdatesEnabled(true);
}

// Used when the window already exists, so withLook is false. The progress window appears only for
// a grid that fillSplitPanes will really copy, and is destroyed when this function returns.
void RefillSplitPanes(ui::FlexGrid *source, FrmSplitgrid1 *window)
{
    if (!source || !window)
        return;
    std::unique_ptr<Frmprogress> progress;
    if (source->Rows() >= 2 && source->Cols() >= 2) {
        progress = std::make_unique<Frmprogress>();
        progress->showCentred();
    }
    fillSplitPanes(source, window, false, progress.get());
}

void SetSplitterBarStyle(QFrame *bar)
{
    if (!bar)
        return;
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setLineWidth(2);
}

// ---- the window -------------------------------------------------------------------

FrmSplitgrid1::FrmSplitgrid1(const SplitParams &params, QWidget *parent) : QWidget(parent), m_params(params)
{
    setObjectName(QStringLiteral("FrmSplitgrid1"));
    // Qt deletes the window after an accepted close, so a pointer to it must not be kept past
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    // Bars, panes and the drag outline are all children of this area, so their positions share one
    // coordinate system.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("Picture3"));

    // The bars handle no mouse events themselves; eventFilter does it for both. With tracking off,
    // move events reach a bar only while a button is held.
    auto makeBar = [this](const char *name, Qt::CursorShape cursor) {
        auto *bar = new QFrame(m_area);
        bar->setObjectName(QLatin1String(name));
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, Qt::black);
        bar->setPalette(pal);
        bar->setCursor(cursor);
        bar->setMouseTracking(false);
        bar->installEventFilter(this);
        SetSplitterBarStyle(bar);
        return bar;
    };
    m_rowBar = makeBar("Picture2", Qt::SplitVCursor);
    m_colBar = makeBar("Picture4", Qt::SplitHCursor);

    // Design places of the panes (the first layout replaces them).
    m_paneTw[0] = QRect(0, 0, 6795, 3195);
    // The left edge of panes 0 and 1 and the top edge of panes 0 and 2 keep the values given here:
    // later code moves only the far edges and the far panes.
    m_paneTw[1] = QRect(0, 3300, 6795, 3195);
    m_paneTw[2] = QRect(6900, 0, 6795, 3195);
    m_paneTw[3] = QRect(6900, 3300, 6795, 3195);
    m_colBarLeft = 6780;
    m_rowBarTop = 3180;

    for (int i = 0; i < 4; ++i) {
        m_box[i] = new QWidget(m_area);
        m_box[i]->setObjectName(indexedName("Picture1", i));
        auto *lay = new QVBoxLayout(m_box[i]);
        lay->setContentsMargins(0, 0, 0, 0);
        m_grid[i] = new ui::FlexGrid(m_box[i]);
        m_grid[i]->setObjectName(indexedName("MSHFlexGrid3", i));
        lay->addWidget(m_grid[i]);
        m_grid[i]->installEventFilter(this);
        ui::FlexGrid *g = m_grid[i];
        // Moving one pane's cell or selection from code can fire these same signals in the other
        // panes; m_mirroring makes the handlers ignore them.
        connect(g, &ui::FlexGrid::EnterCell, this, [this, i] { mirrorCell(i); });
        connect(g, &ui::FlexGrid::SelChange, this, [this, i] { mirrorSelection(i); });
        connect(g, &ui::FlexGrid::MouseDown, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { mirrorMouse(i, false, b); });
        connect(g, &ui::FlexGrid::MouseMove, this,
                [this, i](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint) { mirrorMouse(i, true, b); });
        // Remembers the last pane that had the focus, even after the focus leaves the window.
        // copySizes takes the sizes from that pane.
        connect(g, &ui::FlexGrid::GotFocus, this, [this, i] { m_activePane = i; });
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i] { syncScroll(i, Qt::Horizontal); });
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i] { syncScroll(i, Qt::Vertical); });
        // A resize can come once per section, so the handler only queues a copy instead of copying
        // at once.
        connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { scheduleSizes(); });
        connect(g->verticalHeader(), &QHeaderView::sectionResized, this, [this] { scheduleSizes(); });
    }
    // The panes lie over the bars' edges.
    for (QWidget *box : m_box)
        box->raise();

    m_outline = new QRubberBand(QRubberBand::Line, m_area);
    m_parkTimer = new QTimer(this);
    m_parkTimer->setInterval(15);
    connect(m_parkTimer, &QTimer::timeout, this, &FrmSplitgrid1::parkedTick);

    // The five model signals cover changes of shape and resets, not edits of a cell. They are tied
    // to the model the source has now.
    if (ui::FlexGrid *src = m_params.source) {
        QAbstractItemModel *m = src->model();
        connect(m, &QAbstractItemModel::rowsInserted, this, &FrmSplitgrid1::scheduleFollow);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &FrmSplitgrid1::scheduleFollow);
        connect(m, &QAbstractItemModel::columnsInserted, this, &FrmSplitgrid1::scheduleFollow);
        connect(m, &QAbstractItemModel::columnsRemoved, this, &FrmSplitgrid1::scheduleFollow);
        connect(m, &QAbstractItemModel::modelReset, this, &FrmSplitgrid1::scheduleFollow);
        // The panes are copies, but the window has nothing to lie over or follow once the source
        // is gone, so it closes.
        connect(src, &QObject::destroyed, this, [this] { close(); });
    }
    applyScrollBars();
}

FrmSplitgrid1::~FrmSplitgrid1() = default;

int FrmSplitgrid1::twX(int px) const { return ui::pixelsToTwipsX(px, this); }
int FrmSplitgrid1::twY(int px) const { return ui::pixelsToTwipsY(px, this); }
int FrmSplitgrid1::pxX(int tw) const { return ui::twipsToPixelsX(tw, this); }
int FrmSplitgrid1::pxY(int tw) const { return ui::twipsToPixelsY(tw, this); }

// ---- placing --------------------------------------------------------------------------

void FrmSplitgrid1::placeOverSource(QWidget *container, int type)
{
    m_container = container;
    m_type = type;
    ui::FlexGrid *src = m_params.source;
    if (!src)
        return;
    // A nonzero type with a container that has a parent puts the window into that parent.
    // Otherwise it goes beside the source, or inside the source itself when the source has no
    // parent.
    QWidget *parent = (type != 0 && container && container->parentWidget()) ? container->parentWidget()
                                                                             : src->parentWidget();
    if (!parent)
        parent = src;
    // setParent hides a widget, which is why show() has to follow further down.
    if (parentWidget() != parent)
        setParent(parent);
    // The filter goes onto the source at the first placing; closeEvent takes it off again.
    if (!m_placed) {
        src->installEventFilter(this);
        m_placed = true;
    }
    placeNow();
    raise();
    show();
}

void FrmSplitgrid1::placeNow()
{
    ui::FlexGrid *src = m_params.source;
    QWidget *parent = parentWidget();
    if (!src || !parent)
        return;
    // mapTo needs an ancestor of the source, so a container passed to placeOverSource must have a
    // parent that also contains the source. When the source is the parent, its own origin is used.
    const QPoint at = parent == src ? QPoint(0, 0) : src->mapTo(parent, QPoint(0, 0));
    setGeometry(QRect(at, src->size()));
}

void FrmSplitgrid1::setStartView(int row, int col, int topRow, int leftCol)
{
    // Row, column, top row and left column are in source numbering. They are stored and applied at
    // the next show event, or at once if the window is already visible.
    m_startRow = row;
    m_startCol = col;
    m_startTop = topRow;
    m_startLeft = leftCol;
    m_startPending = true;
    if (isVisible())
        applyStartView();
}

void FrmSplitgrid1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_startPending)
        applyStartView();
}

void FrmSplitgrid1::applyStartView()
{
    m_startPending = false;
    const int FR = m_grid[0]->FixedRows(), FC = m_grid[0]->FixedCols();
    const int R = m_startRow, C = m_startCol;
    // Lower and right panes lack the header part: with 1 fixed row, source row 5 is row 4 there. A
    // start cell inside the headers gives 0 instead of a negative index.
    const int lowR = std::max(0, R - FR), rightC = std::max(0, C - FC);
    // Each pane is given its own cell here, so mirrorCell must not answer the cell changes.
    m_mirroring = true;
    m_grid[0]->setCurrentCell(R, C);
    m_grid[1]->setCurrentCell(lowR, C);
    m_grid[2]->setCurrentCell(R, rightC);
    m_grid[3]->setCurrentCell(lowR, rightC);
    m_mirroring = false;
    // The left panes start at the caller's left column and the upper ones at its top row; the
    // lower and right panes start at the current cell itself, so the split opens on it.
    m_grid[0]->setLeftCol(m_startLeft);
    m_grid[1]->setLeftCol(m_startLeft);
    m_grid[0]->setTopRow(m_startTop);
    m_grid[2]->setTopRow(m_startTop);
    m_grid[1]->setTopRow(lowR);
    m_grid[3]->setTopRow(lowR);
    m_grid[2]->setLeftCol(rightC);
    m_grid[3]->setLeftCol(rightC);
}

// ---- layout ---------------------------------------------------------------------------

void FrmSplitgrid1::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutPanes();
}

// Computes both splits from the offsets in m_params. For a width of 10000 and an offset of 4000
// the left panes are 4015 wide, and the right ones start at 4120, are 5740 wide and end at 9860.
void FrmSplitgrid1::layoutPanes()
{
    m_area->setGeometry(rect());
    const int W = twX(m_area->width()), H = twY(m_area->height());
    const int p = m_paneTw[0].left() + m_params.splitLeftOffset;
    m_colBarLeft = p;
    for (int i : {0, 1})
        m_paneTw[i].setWidth(p + kCover);
    for (int i : {2, 3}) {
        m_paneTw[i].moveLeft(p + kBeyond);
        m_paneTw[i].setWidth(W - p - kFarLoss);
    }
    const int q = m_paneTw[0].top() + m_params.splitTopOffset;
    m_rowBarTop = q;
    for (int i : {0, 2})
        m_paneTw[i].setHeight(q + kCover);
    for (int i : {1, 3}) {
        m_paneTw[i].moveTop(q + kBeyond);
        m_paneTw[i].setHeight(H - q - kFarLoss);
    }
    applyRects();
}

void FrmSplitgrid1::applyRects()
{
    for (int i = 0; i < 4; ++i) {
        const QRect &t = m_paneTw[i];
        const int x = pxX(t.left()), y = pxY(t.top());
        // Both edges are converted and then subtracted, so edges at the same twip value land on
        // the same pixel whatever the rounding. In a window narrower than the split the far width
        // goes negative (3000 - 4000 - 260 = -1260) and is cut to 0.
        const int w = std::max(0, pxX(t.left() + t.width()) - x);
        const int h = std::max(0, pxY(t.top() + t.height()) - y);
        m_box[i]->setGeometry(x, y, w, h);
    }
    const int bx = pxX(m_colBarLeft);
    // A bar keeps at least one pixel, however coarse the conversion.
    m_colBar->setGeometry(bx, 0, std::max(1, pxX(m_colBarLeft + kBar) - bx), m_area->height());
    const int by = pxY(m_rowBarTop);
    m_rowBar->setGeometry(0, by, m_area->width(), std::max(1, pxY(m_rowBarTop + kBar) - by));
}

// A pane's scroll bar that would stand at an open split is left out: the pane on the
// split's other side shows it and scrolls this one along. While a split is parked the
// panes on its near side show their own.
void FrmSplitgrid1::applyScrollBars()
{
    // m_scroll holds what each pane asks for and allowed what the splits permit; a bar shows when
    // both have its bit. With both splits open the masks for panes 0 to 3 are 0, 1, 2 and 3;
    // parking the row bar adds the horizontal bit to panes 0 and 2.
    const int horiz = 1, vert = 2;
    const std::array<int, 4> allowed{{(m_rowParked ? horiz : 0) | (m_colParked ? vert : 0),
                                      horiz | (m_colParked ? vert : 0), vert | (m_rowParked ? horiz : 0),
                                      horiz | vert}};
    for (int i = 0; i < 4; ++i)
        m_grid[i]->setScrollBars(m_scroll[i] & allowed[i]);
}

// ---- the bars ---------------------------------------------------------------------------

void FrmSplitgrid1::startBarDrag(bool rowBar)
{
    // Panes beside the moving bar give up scroll bars for the length of the drag. dropBar and
    // cancelBarDrag set the values back to 3, so every drag has to end in one of them.
    if (rowBar) {
        m_scroll[2] = 2;
        m_scroll[0] = 0;
        m_rowDragging = true;
    } else {
        m_scroll[0] = 0;
        m_scroll[1] = 1;
        m_colDragging = true;
    }
    // The window must not close by the parked count while a bar is in the user's hand;
    // parkedStateChanged starts the timer again after the drop if both bars are still parked.
    m_parkTimer->stop();
    applyScrollBars();
}

// Sets the twip values only; nothing moves on screen until applyRects runs. p is the bar's new
// left edge, measured in m_area.
void FrmSplitgrid1::placeColumnSplit(int p)
{
    const int W = twX(m_area->width());
    m_colBarLeft = p;
    for (int i : {0, 1})
        m_paneTw[i].setWidth(p + kCover);
    for (int i : {2, 3}) {
        m_paneTw[i].setWidth(W - p - kFarLoss);
        m_paneTw[i].moveLeft(p + kBeyond);
    }
}

void FrmSplitgrid1::placeRowSplit(int q)
{
    const int H = twY(m_area->height());
    m_rowBarTop = q;
    for (int i : {0, 2})
        m_paneTw[i].setHeight(q + kCover);
    for (int i : {1, 3}) {
        m_paneTw[i].setHeight(H - q - kFarLoss);
        m_paneTw[i].moveTop(q + kBeyond);
    }
}

// Pushes the split to the far edge and leaves a narrow rest of the right panes. In a width of
// 10000 the bar stands at 9715, the left panes are 9730 wide, and the right ones run from 9835 to
// 9935. The caller must follow with applyRects and applyScrollBars.
void FrmSplitgrid1::parkColumn()
{
    m_colParked = true;
    const int p = twX(m_area->width()) - kBar - kParkMargin;
    m_colBarLeft = p;
    for (int i : {0, 1})
        m_paneTw[i].setWidth(p + kCover);
    for (int i : {2, 3}) {
        m_paneTw[i].setWidth(kParkedPane);
        m_paneTw[i].moveLeft(p + kBeyond);
    }
    m_scroll[0] = m_scroll[1] = 3;
}

// The same along the height: the lower panes shrink to kParkedPane, and the upper ones get both
// scroll bars back in m_scroll.
void FrmSplitgrid1::parkRow()
{
    m_rowParked = true;
    const int q = twY(m_area->height()) - kBar - kParkMargin;
    m_rowBarTop = q;
    for (int i : {0, 2})
        m_paneTw[i].setHeight(q + kCover);
    for (int i : {1, 3}) {
        m_paneTw[i].setHeight(kParkedPane);
        m_paneTw[i].moveTop(q + kBeyond);
    }
    m_scroll[0] = m_scroll[2] = 3;
}

// Ends a drag. pos is in pixels relative to the pane under the mouse, so the pane's own twip
// offset is added: 100 pixels into pane 2 at 4120, with 15 twips to a pixel, gives 5620.
void FrmSplitgrid1::dropBar(int pane, QPoint pos)
{
    if (pane < 0 || pane > 3)
        return;
    const int W = twX(m_area->width()), H = twY(m_area->height());
    if (m_colDragging) {
        const int p = m_paneTw[pane].left() + twX(pos.x());
        // Both limits are exclusive: in a width of 10000 a drop at 9399 opens the split there and
        // one at 9400 parks it. A drop at or before the minimum also parks the bar, at the far
        // edge.
        if (p > m_paneTw[0].left() + m_params.minSplitLeft && p < W - kEdgeLimit) {
            m_colParked = false;
            placeColumnSplit(p);
            m_scroll[0] = m_scroll[1] = 3;
        } else {
            parkColumn();
        }
        m_colDragging = false;
    }
    if (m_rowDragging) {
        const int q = m_paneTw[pane].top() + twY(pos.y());
        if (q > m_paneTw[0].top() + m_params.minSplitTop && q < H - kEdgeLimit) {
            m_rowParked = false;
            placeRowSplit(q);
            m_scroll[0] = m_scroll[2] = 3;
        } else {
            parkRow();
        }
        m_rowDragging = false;
    }
    applyRects();
    applyScrollBars();
    // Runs after the drag flags are cleared, since it does not start the count during a drag.
    parkedStateChanged();
    // A source change during the drag was only noted by scheduleFollow; now it can be carried out.
    if (m_followPending)
        scheduleFollow();
}

// The split values were not touched during the drag, so the bar simply stays where it was and only
// the scroll bars need restoring.
void FrmSplitgrid1::cancelBarDrag()
{
    if (m_colDragging)
        m_scroll[0] = m_scroll[1] = 3;
    if (m_rowDragging)
        m_scroll[0] = m_scroll[2] = 3;
    m_colDragging = m_rowDragging = false;
    applyScrollBars();
    parkedStateChanged();
    if (m_followPending)
        scheduleFollow();
}

// Parks the bar without a drag, as a double click on it does.
void FrmSplitgrid1::parkRowBar()
{
    parkRow();
    applyRects();
    applyScrollBars();
    parkedStateChanged();
}

void FrmSplitgrid1::parkColumnBar()
{
    parkColumn();
    applyRects();
    applyScrollBars();
    parkedStateChanged();
}

// The count runs while both bars are parked and no bar is being dragged.
void FrmSplitgrid1::parkedStateChanged()
{
    if (m_colParked && m_rowParked) {
        // An active timer is left running, so parking a bar that is already parked does not
        // disturb the count.
        if (!m_colDragging && !m_rowDragging && !m_parkTimer->isActive() && !m_closing)
            m_parkTimer->start();
    } else {
        // As soon as one bar is open the count starts over from 0.
        m_parkTimer->stop();
        m_parkedTicks = 0;
    }
}

void FrmSplitgrid1::parkedTick()
{
    if (m_colParked && m_rowParked) {
        // The test comes before the increment, so a limit of 3 would close the window on the
        // fourth tick. Ticks are 15 ms apart.
        if (m_parkedTicks == kParkedTicksToClose) {
            m_parkTimer->stop();
            close();
            return;
        }
        ++m_parkedTicks;
    }
    if (!m_colParked)
        m_parkedTicks = 0;
    if (!m_rowParked)
        m_parkedTicks = 0;
}

// ---- mirroring --------------------------------------------------------------------------

int FrmSplitgrid1::carryRow(int from, int to, int r) const
{
    const int FR = m_grid[0]->FixedRows();
    if (from == 1 || from == 3)
        r += FR;
    if (to == 1 || to == 3)
        r -= FR;
    return std::max(0, r);
}

// The same for columns, where panes 2 and 3 are the ones without headers.
int FrmSplitgrid1::carryCol(int from, int to, int c) const
{
    const int FC = m_grid[0]->FixedCols();
    if (from == 2 || from == 3)
        c += FC;
    if (to == 2 || to == 3)
        c -= FC;
    return std::max(0, c);
}

void FrmSplitgrid1::mirrorCell(int i)
{
    if (m_mirroring)
        return;
    // Setting the column and row makes the other panes report a new cell; the flag turns those
    // reports away until all are set.
    m_mirroring = true;
    const int r = m_grid[i]->Row(), c = m_grid[i]->Col();
    for (int j = 0; j < 4; ++j) {
        if (j == i)
            continue;
        m_grid[j]->setCol(carryCol(i, j, c));
        m_grid[j]->setRow(carryRow(i, j, r));
    }
    m_mirroring = false;
}

// Carries only the far end of the selection, RowSel and ColSel. It clears m_mirroring on return,
// so it must not be called from code that still needs the flag set.
void FrmSplitgrid1::copySelTo(int from, std::initializer_list<int> to)
{
    m_mirroring = true;
    const int rs = m_grid[from]->RowSel(), cs = m_grid[from]->ColSel();
    for (int j : to) {
        m_grid[j]->setColSel(carryCol(from, j, cs));
        m_grid[j]->setRowSel(carryRow(from, j, rs));
    }
    m_mirroring = false;
}

void FrmSplitgrid1::mirrorSelection(int i)
{
    if (m_mirroring)
        return;
    const ui::FlexGrid *g = m_grid[i];
    // With 10 rows a selection ending in row 8 is carried from here and one ending in row 9 is
    // not; selections touching the last row or column are left to mirrorMouse, which has the pane
    // rules for them.
    if (g->RowSel() < g->Rows() - 1 && g->ColSel() < g->Cols() - 1) {
        std::vector<int> others;
        for (int j = 0; j < 4; ++j)
            if (j != i)
                others.push_back(j);
        copySelTo(i, {others[0], others[1], others[2]});
    }
}

// A selection that reaches the last row is carried only from the top panes, one that
// reaches the last column only from the left panes.
void FrmSplitgrid1::mirrorMouse(int i, bool move, Qt::MouseButtons buttons)
{
    if (m_mirroring)
        return;
    // While moving, exactly the left button must be held; a second button stops the carrying. A
    // press counts with any button.
    if (move && buttons != Qt::LeftButton)
        return;
    const ui::FlexGrid *g = m_grid[i];
    // The last row is tested first, so a selection ending in the bottom right corner follows the
    // row rule, not the column rule.
    if (g->Rows() == g->RowSel() + 1) {
        if (i == 0)
            copySelTo(0, {1, 2, 3});
        else if (i == 2)
            copySelTo(2, {3, 0, 1});
    } else if (move && g->Cols() != g->ColSel() + 1) {
        std::vector<int> others;
        for (int j = 0; j < 4; ++j)
            if (j != i)
                others.push_back(j);
        copySelTo(i, {others[0], others[1], others[2]});
    } else if (g->Cols() == g->ColSel() + 1) {
        if (i == 0)
            copySelTo(0, {2, 1, 3});
        else if (i == 1)
            copySelTo(1, {3, 0, 2});
    }
}

void FrmSplitgrid1::syncScroll(int i, Qt::Orientation o)
{
    if (m_scrolling)
        return;
    // Setting the partner's scroll bar fires its valueChanged, which would come straight back here
    // without this flag. The partner limits the value to its own range.
    m_scrolling = true;
    if (o == Qt::Horizontal) {
        const int partner = i ^ 1; // 0 and 1, 2 and 3 hold the same columns
        m_grid[partner]->horizontalScrollBar()->setValue(m_grid[i]->horizontalScrollBar()->value());
    } else {
        const int partner = i ^ 2; // 0 and 2, 1 and 3 hold the same rows
        m_grid[partner]->verticalScrollBar()->setValue(m_grid[i]->verticalScrollBar()->value());
    }
    m_scrolling = false;
}

// Column widths go from the top pane that has the focus, row heights from the left one.
void FrmSplitgrid1::copySizes()
{
    // Cleared first, so that a resize caused by the copying can queue another round.
    m_sizesPending = false;
    const int FR = m_grid[0]->FixedRows(), FC = m_grid[0]->FixedCols();
    auto width = [](ui::FlexGrid *g, int c, int w) {
        // Equal widths are not written again. A round that finds nothing to change therefore fires
        // no resize signal, and the queued rounds come to an end. The range test covers panes
        // whose column counts differ for a moment.
        if (c >= 0 && c < g->Cols() && g->ColWidth(c) != w)
            g->setColWidth(c, w);
    };
    auto height = [](ui::FlexGrid *g, int r, int h) {
        if (r >= 0 && r < g->Rows() && g->RowHeight(r) != h)
            g->setRowHeight(r, h);
    };
    if (m_activePane == 0) {
        // With 1 fixed column, column 3 here is column 3 in pane 1 but column 2 in panes 2 and 3.
        for (int c = FC; c < m_grid[0]->Cols(); ++c) {
            const int w = m_grid[0]->ColWidth(c);
            width(m_grid[1], c, w);
            width(m_grid[2], c - FC, w);
            width(m_grid[3], c - FC, w);
        }
    } else if (m_activePane == 2) {
        for (int c = 0; c < m_grid[2]->Cols(); ++c) {
            const int w = m_grid[2]->ColWidth(c);
            width(m_grid[3], c, w);
            width(m_grid[0], c + FC, w);
            width(m_grid[1], c + FC, w);
        }
    }
    if (m_activePane == 0) {
        for (int r = FR; r < m_grid[0]->Rows(); ++r) {
            const int h = m_grid[0]->RowHeight(r);
            height(m_grid[2], r, h);
            height(m_grid[1], r - FR, h);
            height(m_grid[3], r - FR, h);
        }
    } else if (m_activePane == 1) {
        for (int r = 0; r < m_grid[1]->Rows(); ++r) {
            const int h = m_grid[1]->RowHeight(r);
            height(m_grid[3], r, h);
            height(m_grid[0], r + FR, h);
            height(m_grid[2], r + FR, h);
        }
    }
}

void FrmSplitgrid1::scheduleSizes()
{
    if (m_sizesPending || m_closing)
        return;
    // Many section signals in a row lead to one copy, made when control is back in the event loop.
    // Having this as context drops the call if the window is deleted first.
    m_sizesPending = true;
    QTimer::singleShot(0, this, [this] { copySizes(); });
}

// ---- following the source -----------------------------------------------------------

void FrmSplitgrid1::scheduleFollow()
{
    // Set even when nothing is queued, since the end of a drag looks at it.
    m_followPending = true;
    if (m_closing || m_colDragging || m_rowDragging)
        return; // after the drop
    // The delay lets the source finish its change before it is read. Several signals may queue
    // several calls; the first clears the flag and the rest do nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            followSource();
    });
}

void FrmSplitgrid1::followSource()
{
    m_followPending = false;
    ui::FlexGrid *src = m_params.source;
    if (!src || m_closing)
        return;
    // Pane 0 keeps the header rows and columns, so its counts can be compared with the source's
    // directly.
    if (m_grid[0]->Rows() != src->Rows() || m_grid[0]->Cols() != src->Cols()) {
        RefillSplitPanes(src, this);
        // The panes' current cells as pane 0's, carried.
        mirrorCell(0);
    }
}

// ---- keys, mouse, closing -----------------------------------------------------------

void FrmSplitgrid1::keyPressEvent(QKeyEvent *e)
{
    // Catches Esc when the window itself gets the key; eventFilter does it for the panes.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmSplitgrid1::closeEvent(QCloseEvent *e)
{
    // Set before anything else, so that timers already queued, and the parked count, do nothing
    // more.
    m_closing = true;
    // The deletion comes later than the close, and until then this property marks the object as
    // closed.
    setProperty("raridiClosed", true);
    m_parkTimer->stop();
    if (ui::FlexGrid *src = m_params.source) {
        src->removeEventFilter(this);
        // Cuts the model's signals to this window only; other listeners of the model keep theirs.
        disconnect(src->model(), nullptr, this, nullptr);
    }
    e->accept();
}

// Serves three kinds of objects: the source, the panes and the two bars. Returning true keeps the
// event from the object, which the source branch never does.
bool FrmSplitgrid1::eventFilter(QObject *o, QEvent *e)
{
    // The source grid moved or changed size: the window follows it; and its font (the
    // register's Format > Font): the panes show in it too, their headings in its headings'.
    if (o == m_params.source.data()) {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            placeNow();
        else if (e->type() == QEvent::FontChange)
            for (ui::FlexGrid *g : m_grid) {
                g->setFontFixed(m_params.source->FontFixed());
                g->setFont(m_params.source->Font());
            }
        return false;
    }
    // Esc in any pane closes the window, before the pane sees it.
    if (e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            for (ui::FlexGrid *g : m_grid)
                if (o == g) {
                    close();
                    return true;
                }
        }
        return false;
    }
    const bool isRowBar = o == m_rowBar, isColBar = o == m_colBar;
    if (!isRowBar && !isColBar)
        return false;
    auto *bar = static_cast<QWidget *>(o);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        // Only a left press arms a drag. The drag itself starts with the first move, so a plain
        // click changes neither the split nor the scroll bars.
        m_barPressed = me->button() == Qt::LeftButton;
        return true;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->buttons() != Qt::LeftButton)
            return true;
        if (!m_rowDragging && !m_colDragging && m_barPressed)
            startBarDrag(isRowBar);
        if (m_rowDragging || m_colDragging) {
            // The bar's outline follows the mouse; the bar stays until the drop.
            const QPoint at = bar->mapTo(m_area, me->position().toPoint());
            // Starts from the bar's own rectangle and shifts it along one axis, so the outline
            // keeps the bar's full length and thickness.
            QRect g = bar->geometry();
            if (isRowBar)
                g.moveTop(at.y());
            else
                g.moveLeft(at.x());
            m_outline->setGeometry(g);
            m_outline->show();
            m_outline->raise();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        m_barPressed = false;
        m_outline->hide();
        // A release without a move, such as the ones around a double click, ends here.
        if (!m_rowDragging && !m_colDragging)
            return true;
        // The drop point is the bar's new left or top edge.
        const QPoint at = bar->mapTo(m_area, me->position().toPoint());
        // Searched from the highest index, as later boxes lie on top. The visible middle of a bar
        // belongs to no box, so a release there or outside the panes leaves -1 and cancels the
        // drag.
        int target = -1;
        for (int i = 3; i >= 0 && target < 0; --i)
            if (m_box[i]->geometry().contains(at))
                target = i;
        if (target < 0)
            cancelBarDrag();
        else
            dropBar(target, at - m_box[target]->pos());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (isRowBar)
            parkRowBar();
        else
            parkColumnBar();
        return true;
    default:
        return false;
    }
}

} // namespace raridi::gridwin
