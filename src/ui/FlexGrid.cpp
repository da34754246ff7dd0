#include "ui/FlexGrid.h"
#include "ui/FlexGridDelegate.h"
#include "ui/FlexGridMetrics.h"
#include "ui/FlexGridModel.h"
#include "ui/FlexGridPane.h"
#include "ui/FocusEntry.h"

#include "ui/Units.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTimer>
#include <QVarLengthArray>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace raridi::ui {

namespace {

// Resizing a row makes a header work out every row's position afresh before it asks
// where that row stands, to repaint it there: resizing the rows coming into view, or
// every row, took time in proportion to all the rows of the grid for each row resized.
// While this stands, the views' vertical headers hold their updates, so that a resize
// only records the size (each view still repaints the rows resized, as after any
// resize); the headers are drawn again when it ends.
class HeldRowHeaders
{
public:
    explicit HeldRowHeaders(const QList<QTableView *> &views)
    {
        for (QTableView *v : views)
            if (QHeaderView *h = v->verticalHeader(); h->updatesEnabled()) {
                h->setUpdatesEnabled(false);
                m_held << h;
            }
    }
    ~HeldRowHeaders()
    {
        for (QHeaderView *h : m_held)
            h->setUpdatesEnabled(true);
    }
    HeldRowHeaders(const HeldRowHeaders &) = delete;
    HeldRowHeaders &operator=(const HeldRowHeaders &) = delete;

private:
    QList<QHeaderView *> m_held;
};

// The leading number of a text (blanks skipped, optional sign, digits with one
// decimal point); 0 when there is none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// A column set narrower than this hides its cells on purpose: it is never widened.
constexpr int kHiddenColumnTwips = 100;

// A rule: a run of dashes, equals signs or underscores, drawn as far as its cell goes.
bool isRule(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 3)
        return false;
    const QChar ch = t.at(0);
    if (ch != QLatin1Char('-') && ch != QLatin1Char('=') && ch != QLatin1Char('_'))
        return false;
    return std::all_of(t.cbegin(), t.cend(), [ch](QChar x) { return x == ch; });
}

// A text that goes onto more lines at its words when wider than its cell (a figure never does).
bool breaksAtWords(const QString &text)
{
    return text.contains(QLatin1Char(' ')) && !flexReadNumber(text, nullptr);
}

int textPx(const QFontMetricsF &fm, QStringView text)
{
    return int(std::ceil(fm.horizontalAdvance(text.toString())));
}

// Whether the fit measures a cell's text: one of one line that is no rule.
bool measured(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\n')) && !isRule(text);
}

} // namespace

// ---------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new FlexGridModel(this);
    setModel(m_model);
    m_backColor = QColor(Qt::white);
    m_foreColor = QColor(Qt::black);
    m_backColorFixed = QColor(0xDC, 0xDC, 0xDC);
    m_foreColorFixed = QColor(Qt::black);
    m_backColorSel = QColor(0x31, 0x6A, 0xC5);
    m_foreColorSel = QColor(Qt::white);
    m_backColorBkg = QColor(0x80, 0x80, 0x80);
    m_gridColor = QColor(0xC0, 0xC0, 0xC0);
    m_gridColorFixed = QColor(Qt::black);

    // The body's headers are kept (covered by the panes) only to hold the margin in
    // which the panes sit: the table view sizes its margins from them, without
    // measuring any caption (FlexGridMarginHeader).
    setHorizontalHeader(new FlexGridMarginHeader(Qt::Horizontal, this));
    setVerticalHeader(new FlexGridMarginHeader(Qt::Vertical, this));
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setFixedHeight(0);
    verticalHeader()->setFixedWidth(0);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    viewport()->setMouseTracking(true);

    m_delegate = new FlexGridDelegate(this);
    setItemDelegate(m_delegate);
    m_corner = new FlexGridPane(this, m_model, m_delegate);
    m_top = new FlexGridPane(this, m_model, m_delegate);
    m_left = new FlexGridPane(this, m_model, m_delegate);

    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsRemoved(first, last); });
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex &, int first, int last) { onColsInserted(first, last); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this,
            [this](const QModelIndex &, int first, int last) { onColsRemoved(first, last); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        syncPaneScroll();
        emit Scroll();
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_followEnd = false; });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        showSpansOfVisibleRows();
        syncPaneScroll();
        emit Scroll();
    });

    for (QTableView *v : views()) {
        QPalette pal = v->viewport()->palette();
        pal.setColor(QPalette::Base, m_backColorBkg);
        v->viewport()->setPalette(pal);
        v->verticalHeader()->setDefaultSectionSize(defaultRowPx());
        v->horizontalHeader()->setDefaultSectionSize(defaultColPx());
    }

    // The grid starts as two rows and two columns, one of each fixed, on cell (1, 1).
    m_model->setRowCountTo(2);
    m_model->setColumnCountTo(2);
    m_fixedRows = 1;
    m_fixedCols = 1;
    m_row = m_rowSel = 1;
    m_col = m_colSel = 1;
    FlexGridPane::fitRows(this);
    applyHidden();
    updateFixedArea();
}

FlexGrid::~FlexGrid() = default;

QList<QTableView *> FlexGrid::views() const
{
    QList<QTableView *> list{const_cast<FlexGrid *>(this)};
    for (QTableView *p : {static_cast<QTableView *>(m_corner), static_cast<QTableView *>(m_top),
                          static_cast<QTableView *>(m_left)})
        if (p)
            list << p;
    return list;
}

// ---- structure bookkeeping ---------------------------------------------------------

// Rows or columns added or removed: the
// per-row/column data follows, and only the part that can have changed is laid out
// again (a long list filled with AddItem stays linear).
void FlexGrid::onRowsInserted(int first, int last)
{
    const int n = last - first + 1;
    m_rowData.insert(m_rowData.begin() + first, n, 0);
    m_rowHeight.insert(m_rowHeight.begin() + first, n, -1);
    m_rowFit.insert(m_rowFit.begin() + first, size_t(n), RowFit());
    m_mergeRow.insert(m_mergeRow.begin() + first, n, 0);
    structureChanged(first < m_fixedRows ? m_fixedRows + n : 0, 0);
    noteRowsAdded(first, last);
}

bool FlexGrid::rowWhollyShown(int r) const
{
    if (r < m_fixedRows)
        return true;
    const int top = rowViewportPosition(r);
    return top >= 0 && top + rowHeight(r) <= viewport()->height();
}

void FlexGrid::noteRowsAdded(int first, int last)
{
    if (last != rowCount() - 1 || first == 0)
        return; // not at the end of rows the grid had
    if (m_followFrom >= 0)
        return; // the turn's first growth decides
    m_followFrom = first;
    m_followShown = rowWhollyShown(first - 1);
    m_followSpoiled = false;
    QMetaObject::invokeMethod(this, [this] { followEnd(); }, Qt::QueuedConnection);
}

void FlexGrid::followEnd()
{
    const bool one = !m_followSpoiled && m_followShown && rowCount() == m_followFrom + 1;
    m_followFrom = -1;
    if (!one || rowCount() <= m_fixedRows || hasFocus() || isAncestorOf(QApplication::focusWidget()))
        return;
    updateGeometries();
    m_followEnd = true; // and so after the rows shown now are measured (a name wrapped)
    if (rowWhollyShown(rowCount() - 1))
        return;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

void FlexGrid::onRowsRemoved(int first, int last)
{
    m_rowData.erase(m_rowData.begin() + first, m_rowData.begin() + last + 1);
    m_rowHeight.erase(m_rowHeight.begin() + first, m_rowHeight.begin() + last + 1);
    m_rowFit.erase(m_rowFit.begin() + first, m_rowFit.begin() + last + 1);
    m_mergeRow.erase(m_mergeRow.begin() + first, m_mergeRow.begin() + last + 1);
    m_followSpoiled = true;
    m_followEnd = false;
    const bool fixedTouched = first < m_fixedRows;
    m_fixedRows = std::min(m_fixedRows, rowCount());
    if (rowCount() <= m_fixedRows)
        resetColumnFits(); // the body's texts are gone: the columns are as set again
    structureChanged(fixedTouched ? m_fixedRows + 1 : 0, 0);
}

void FlexGrid::onColsInserted(int first, int last)
{
    const int n = last - first + 1;
    m_colData.insert(m_colData.begin() + first, n, 0);
    m_colWidth.insert(m_colWidth.begin() + first, n, -1);
    m_colFitPx.insert(m_colFitPx.begin() + first, n, 0);
    m_colAlign.insert(m_colAlign.begin() + first, n, 9);
    m_colAlignFixed.insert(m_colAlignFixed.begin() + first, n, 9);
    m_mergeCol.insert(m_mergeCol.begin() + first, n, 0);
    structureChanged(0, first < m_fixedCols ? m_fixedCols + n : 0);
}

void FlexGrid::onColsRemoved(int first, int last)
{
    auto erase = [&](auto &v) { v.erase(v.begin() + first, v.begin() + last + 1); };
    erase(m_colData);
    erase(m_colWidth);
    erase(m_colFitPx);
    erase(m_colAlign);
    erase(m_colAlignFixed);
    erase(m_mergeCol);
    const bool fixedTouched = first < m_fixedCols;
    m_fixedCols = std::min(m_fixedCols, columnCount());
    structureChanged(0, fixedTouched ? m_fixedCols + 1 : 0);
}

void FlexGrid::structureChanged(int rowsToCheck, int colsToCheck)
{
    // New sections come visible and at the default size, which is right for body
    // rows and columns; sections keep their state when others move past them. Only a
    // change among the fixed ones needs the hidden flags (of the first rows/columns
    // given) and the margins redone. The panes over the body hold only the fixed rows.
    ++m_fitGeneration;
    FlexGridPane::fitRows(this);
    if (rowsToCheck > 0 || colsToCheck > 0) {
        applyHidden(rowsToCheck, colsToCheck);
        updateFixedArea();
    }
    markMergesDirty();
    markHeadingsDirty();
    clampCurrent();
}

void FlexGrid::clampCurrent()
{
    const int maxR = std::max(0, rowCount() - 1);
    const int maxC = std::max(0, columnCount() - 1);
    const int r = std::clamp(m_row, 0, maxR), c = std::clamp(m_col, 0, maxC);
    const int rs = std::clamp(m_rowSel, 0, maxR), cs = std::clamp(m_colSel, 0, maxC);
    if (r != m_row || c != m_col || rs != m_rowSel || cs != m_colSel)
        moveTo(r, c, rs, cs);
}

void FlexGrid::applyHidden(int rowLimit, int colLimit)
{
    const int R = rowLimit < 0 ? rowCount() : std::min(rowLimit, rowCount());
    const int C = colLimit < 0 ? columnCount() : std::min(colLimit, columnCount());
    auto setRow = [](QTableView *v, int r, bool hide) {
        if (v->isRowHidden(r) != hide)
            v->setRowHidden(r, hide);
    };
    auto setCol = [](QTableView *v, int c, bool hide) {
        if (v->isColumnHidden(c) != hide)
            v->setColumnHidden(c, hide);
    };
    for (int r = 0; r < R; ++r) {
        const bool fixed = r < m_fixedRows;
        setRow(this, r, fixed);
        setRow(m_left, r, fixed);
        setRow(m_top, r, false);
        setRow(m_corner, r, false);
    }
    for (int c = 0; c < C; ++c) {
        const bool fixed = c < m_fixedCols;
        setCol(this, c, fixed);
        setCol(m_top, c, fixed);
        setCol(m_left, c, false);
        setCol(m_corner, c, false);
    }
}

int FlexGrid::defaultRowPx() const
{
    const int h = std::max(QFontMetrics(font()).height(), QFontMetrics(FontFixed()).height());
    return std::max(h + 4, twipsToPixelsY(240, this));
}

int FlexGrid::defaultColPx() const
{
    return twipsToPixelsX(960, this);
}

int FlexGrid::rowPx(int r) const
{
    const int set = (r < 0 || r >= int(m_rowHeight.size()) || m_rowHeight[r] < 0) ? defaultRowPx()
                                                                                  : twipsToPixelsY(m_rowHeight[r], this);
    // A heading row grows to its wrapped texts, a body row to those of its cells; a hidden
    // one (no height) stays hidden.
    if (set > 0 && r < m_fixedRows && r < int(m_headingPx.size()))
        return std::max(set, m_headingPx[size_t(r)]);
    if (set > 0 && r >= m_fixedRows && r < int(m_rowFit.size()))
        return std::max(set, m_rowFit[size_t(r)].px);
    return set;
}

QTextOption flexHeadingWrap(Qt::Alignment alignment)
{
    QTextOption o(alignment);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

int flexWrappedHeightPx(const QFont &font, const QString &text, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(flexHeadingWrap(Qt::AlignLeft));
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int FlexGrid::headingWidthPx(int r, int c) const
{
    for (const MergeSpan &s : m_spans) {
        if (s.r > r)
            break;
        if (r >= s.r + s.rs || c < s.c || c >= s.c + s.cs)
            continue;
        if (s.rs > 1 || c != s.c)
            return -1;
        int w = 0;
        for (int i = s.c; i < s.c + s.cs; ++i)
            w += colPx(i);
        return w;
    }
    return colPx(c);
}

void FlexGrid::markHeadingsDirty()
{
    m_headingsDirty = true;
    if (m_headingsScheduled)
        return;
    m_headingsScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_headingsScheduled = false;
        if (m_headingsDirty)
            fitHeadings();
    });
}

void FlexGrid::fitHeadings()
{
    flushMerges(); // the runs decide a heading's width
    m_headingsDirty = false;
    const int rows = std::min(m_fixedRows, rowCount());
    std::vector<int> need(size_t(std::max(0, rows)), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const QString text = m_model->text(r, c);
            if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                continue;
            const int room = headingWidthPx(r, c) - 2 * kFlexCellTextMargin;
            const QFont f = cellFont(r, c);
            if (room <= 0 || QFontMetrics(f).horizontalAdvance(text) <= room)
                continue;
            // The text's lines and the pixel kept clear above and below it.
            need[size_t(r)] = std::max(need[size_t(r)], flexWrappedHeightPx(f, text, room) + 3);
        }
    if (need == m_headingPx)
        return;
    const size_t before = m_headingPx.size();
    m_headingPx = std::move(need);
    {
        const HeldRowHeaders held(views());
        for (int r = 0; r < int(std::max(before, m_headingPx.size())) && r < rowCount(); ++r)
            applyRowSize(r);
    }
    updateFixedArea();
    repaintAll();
}

int FlexGrid::colPx(int c) const
{
    if (c < 0 || c >= int(m_colWidth.size()))
        return defaultColPx();
    const int set = m_colWidth[c] < 0 ? defaultColPx() : twipsToPixelsX(m_colWidth[c], this);
    // Widened on screen for a text that does not break; a hidden one stays hidden.
    if (set > 0 && c < int(m_colFitPx.size()))
        return std::max(set, m_colFitPx[size_t(c)]);
    return set;
}

bool FlexGrid::hiddenOnPurpose(int c) const
{
    return m_colWidth[size_t(c)] >= 0 && m_colWidth[size_t(c)] < kHiddenColumnTwips;
}

void FlexGrid::resetColumnFits()
{
    for (int c = 0; c < int(m_colFitPx.size()); ++c)
        if (m_colFitPx[size_t(c)] != 0) {
            m_colFitPx[size_t(c)] = 0;
            applyColSize(c);
        }
    ++m_fitGeneration;
}

quint32 FlexGrid::fitStamp() const
{
    const quint32 s = m_fitGeneration + m_model->changes;
    return s ? s : 1;
}

template <class F>
void FlexGrid::eachRunOfRow(int r, F &&f) const
{
    // The runs that cover the row: those that start on it, and those of the rows above
    // that reach down to it, by column.
    QVarLengthArray<MergeSpan, 16> runs;
    auto it = std::lower_bound(m_spans.begin(), m_spans.end(), r - m_spanRowsMost + 1,
                               [](const MergeSpan &s, int row) { return s.r < row; });
    for (; it != m_spans.end() && it->r <= r; ++it)
        if (it->r + it->rs > r)
            runs.push_back(*it);
    std::sort(runs.begin(), runs.end(), [](const MergeSpan &a, const MergeSpan &b) { return a.c < b.c; });
    const int C = columnCount();
    qsizetype k = 0;
    for (int c = 0; c < C;) {
        while (k < runs.size() && runs[k].c + runs[k].cs <= c)
            ++k;
        if (k < runs.size() && runs[k].c <= c) {
            const MergeSpan &s = runs[k];
            if (s.r == r && s.rs == 1 && s.c == c)
                f(c, s.cs);
            c = s.c + s.cs;
            continue;
        }
        f(c, 1);
        ++c;
    }
}

int FlexGrid::cellTextPx(int r, int c, const QString &text) const
{
    // A cell in a font of its own (or a fixed one) is measured as it is.
    if (isFixedCell(r, c) || m_model->hasFormat(r, c))
        return textPx(QFontMetricsF(cellFont(r, c)), text);
    // The body's cells in the grid's font: a register's dates, amounts, classes and
    // narrations come again row after row, and each is measured once.
    if (m_widthsFont != font() || m_widths.size() > kWidthsKept) {
        m_widths.clear();
        m_widthsFont = font();
    }
    const auto known = m_widths.constFind(text);
    if (known != m_widths.cend())
        return *known;
    const int px = textPx(QFontMetricsF(m_widthsFont), text);
    m_widths.insert(text, px);
    return px;
}

int FlexGrid::cellWrappedPx(int r, int c, const QString &text, int room) const
{
    if (isFixedCell(r, c) || m_model->hasFormat(r, c))
        return flexWrappedHeightPx(cellFont(r, c), text, room);
    // The body's cells in the grid's font, each text at each width laid out once.
    if (m_wrappedFont != font() || m_wrapped.size() > kWidthsKept) {
        m_wrapped.clear();
        m_wrappedFont = font();
    }
    const std::pair<QString, int> key(text, room);
    const auto known = m_wrapped.constFind(key);
    if (known != m_wrapped.cend())
        return *known;
    const int px = flexWrappedHeightPx(m_wrappedFont, text, room);
    m_wrapped.insert(key, px);
    return px;
}

bool FlexGrid::widenForRow(int r)
{
    bool words = false;
    eachRunOfRow(r, [&](int c, int cs) {
        // The run's room, and the last column of it that may widen.
        int width = 0, last = -1;
        for (int i = c; i < c + cs; ++i) {
            const int px = colPx(i);
            width += px;
            if (px > 0 && !hiddenOnPurpose(i))
                last = i;
        }
        if (last < 0)
            return;
        const QString text = m_model->text(r, c);
        if (!measured(text))
            return;
        const int room = width - 2 * kFlexCellTextMargin;
        const int whole = cellTextPx(r, c, text);
        if (whole <= room)
            return;
        const bool wraps = breaksAtWords(text);
        words = words || wraps;
        int need = whole;
        if (wraps) {
            need = 0;
            for (const QStringView word : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                need = std::max(need, cellTextPx(r, c, word.toString()));
        }
        if (need > room)
            m_colFitPx[size_t(last)] = colPx(last) + need - room;
    });
    return words;
}

int FlexGrid::wrappedRowPx(int r) const
{
    int most = 0;
    eachRunOfRow(r, [&](int c, int cs) {
        int width = 0;
        for (int i = c; i < c + cs; ++i)
            width += colPx(i);
        const QString text = m_model->text(r, c);
        if (width <= 0 || !measured(text) || !breaksAtWords(text))
            return;
        const int room = width - 2 * kFlexCellTextMargin;
        if (room <= 0 || cellTextPx(r, c, text) <= room)
            return;
        // The lines and the pixel kept clear above and below them; two lines at least, as
        // the painting breaks a text in a row high enough for two.
        const int lines = std::max(cellWrappedPx(r, c, text, room), 2 * QFontMetrics(cellFont(r, c)).lineSpacing());
        most = std::max(most, lines + 3);
    });
    return most;
}

bool FlexGrid::fitShownRows()
{
    if (!m_redraw || rowCount() <= m_fixedRows || viewport()->height() <= 0)
        return false;
    flushMerges(); // the runs decide a cell's room
    const quint32 stamp = fitStamp();
    bool widened = false, fixedWider = false, taller = false;
    // Rows measured again may take less room and bring more rows into view.
    for (int pass = 0; pass < 64; ++pass) {
        const int top = rowAt(0);
        if (top < 0)
            break;
        int bottom = rowAt(viewport()->height() - 1);
        if (bottom < 0)
            bottom = rowCount() - 1;
        std::vector<int> rows;
        for (int r = std::max(top, m_fixedRows); r <= bottom; ++r)
            if (m_rowFit[size_t(r)].stamp != stamp)
                rows.push_back(r);
        if (rows.empty())
            break;
        // The columns first, then the rows' lines in the widths they come to.
        const std::vector<int> before = m_colFitPx;
        std::vector<char> words(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            words[i] = widenForRow(rows[i]);
        for (int c = 0; c < int(before.size()); ++c)
            if (m_colFitPx[size_t(c)] != before[size_t(c)]) {
                const int was = columnWidth(c);
                if (c >= m_fixedCols && !isColumnHidden(c) && columnViewportPosition(c) + was <= 0)
                    m_heldShiftX += colPx(c) - was; // off to the left of those shown
                applyColSize(c);
                widened = true;
                fixedWider = fixedWider || c < m_fixedCols;
            }
        const HeldRowHeaders held(views());
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = rows[i];
            const int px = words[i] ? wrappedRowPx(r) : 0;
            const bool resize = px != m_rowFit[size_t(r)].px || px > 0;
            m_rowFit[size_t(r)] = {stamp, px};
            if (resize) {
                const int was = rowHeight(r);
                applyRowSize(r);
                taller = taller || rowHeight(r) != was;
            }
        }
    }
    if (widened) {
        markHeadingsDirty(); // the headings have more room
        if (fixedWider)
            updateFixedArea();
        repaintAll();
    }
    return widened || taller;
}

void FlexGrid::fitBeforePainting()
{
    const bool whole = currentCellWhollyShown();
    const bool grew = fitShownRows();
    if (m_holdQueued) {
        m_holdCurrent = m_holdCurrent || whole; // as it stood before any of these fits
        return;
    }
    if (!grew)
        return;
    m_holdQueued = true;
    m_holdCurrent = whole;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_holdQueued = false;
            holdView(std::exchange(m_holdCurrent, false));
        },
        Qt::QueuedConnection);
}

void FlexGrid::applyHeldShift()
{
    if (m_heldShiftX == 0)
        return;
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() + std::exchange(m_heldShiftX, 0));
}

void FlexGrid::holdView(bool keepCurrent)
{
    updateGeometries(); // the scroll ranges take in what grew
    applyHeldShift();
    if (m_followEnd && !rowWhollyShown(rowCount() - 1)) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(bar->maximum());
        return;
    }
    if (keepCurrent && !currentCellWhollyShown())
        ensureCellVisible(m_row, m_col);
}

bool FlexGrid::currentCellWhollyShown() const
{
    if (!validCell(m_row, m_col))
        return false;
    const QRect cell = visualRect(model()->index(m_row, m_col));
    const QRect area = viewport()->rect();
    // A cell larger than the area stands as well as it can at the area's top or left.
    const bool rowShown = m_row < m_fixedRows
                          || (cell.top() >= 0 && (cell.bottom() <= area.bottom() || cell.top() == 0));
    const bool colShown = m_col < m_fixedCols
                          || (cell.left() >= 0 && (cell.right() <= area.right() || cell.left() == 0));
    return rowShown && colShown;
}

void FlexGrid::wholeRowsShown(int *first, int *last) const
{
    const int height = viewport()->height();
    int top = rowAt(0);
    if (top >= 0 && rowViewportPosition(top) < 0) {
        const int next = rowAt(rowViewportPosition(top) + rowHeight(top));
        top = next >= 0 ? next : rowCount();
    }
    int bottom = rowAt(height - 1);
    if (bottom < 0)
        bottom = rowCount() - 1; // the rows end inside the area
    else if (rowViewportPosition(bottom) + rowHeight(bottom) > height)
        bottom = rowAt(rowViewportPosition(bottom) - 1);
    *first = top < 0 ? rowCount() : std::max(top, m_fixedRows);
    *last = bottom;
}

void FlexGrid::wheelEvent(QWheelEvent *e)
{
    m_followEnd = false; // the clerk has the view now
    QScrollBar *bar = verticalScrollBar();
    const int before = bar->value();
    QTableView::wheelEvent(e);
    if (bar->value() == before || m_row < m_fixedRows)
        return;
    // The rows now shown measured before the current cell goes along (or the view comes
    // back to it), so that it stays wholly in view when they are painted.
    flushMerges();
    showSpansOfVisibleRows();
    if (fitShownRows())
        holdView(false);
    const QWidget *keys = QApplication::focusWidget();
    if (keys && keys != this && isAncestorOf(keys)) {
        // An editor open over the current cell: the cell stays, and in view.
        if (!currentCellWhollyShown())
            ensureCellVisible(m_row, m_col);
        return;
    }
    if (!hasFocus() || m_row != m_rowSel || m_col != m_colSel)
        return; // the keyboard elsewhere, or a selection of several cells: only the rows scroll
    if (currentCellWhollyShown())
        return;
    int first = 0, last = -1;
    wholeRowsShown(&first, &last);
    if (first > last)
        return; // a row taller than the area
    const int r = std::clamp(m_row, first, last);
    if (r == m_row)
        return;
    moveTo(r, m_col, r, m_col);
    // A cell event that kept the current cell where it was (a check of the cell left):
    // the view goes back to it.
    if (!currentCellWhollyShown())
        ensureCellVisible(m_row, m_col);
}

void FlexGrid::applyRowSize(int r)
{
    const int px = rowPx(r);
    for (QTableView *v : views()) {
        QHeaderView *h = v->verticalHeader();
        if (r >= h->count())
            continue; // a pane that does not show the row
        if (h->isSectionHidden(r) || h->sectionSize(r) != px)
            h->resizeSection(r, px);
    }
}

int flexTextWidthTw(const FlexGrid &grid, const QString &text, const QFont &font)
{
    // One pixel more than the text and its margins: the pixel width a column gets back
    // from twips is rounded.
    const int px = QFontMetrics(font).horizontalAdvance(text) + 2 * kFlexCellTextMargin + 1;
    return pixelsToTwipsX(px, &grid);
}

void FlexGrid::applyColSize(int c)
{
    const int px = colPx(c);
    for (QTableView *v : views()) {
        QHeaderView *h = v->horizontalHeader();
        if (h->isSectionHidden(c) || h->sectionSize(c) != px)
            h->resizeSection(c, px);
    }
}

void FlexGrid::applyAllSizes()
{
    const int dr = defaultRowPx(), dc = defaultColPx();
    for (QTableView *v : views()) {
        if (v->verticalHeader()->defaultSectionSize() != dr)
            v->verticalHeader()->setDefaultSectionSize(dr);
        if (v->horizontalHeader()->defaultSectionSize() != dc)
            v->horizontalHeader()->setDefaultSectionSize(dc);
    }
    {
        const HeldRowHeaders held(views());
        for (int r = 0; r < rowCount(); ++r)
            applyRowSize(r);
    }
    for (int c = 0; c < columnCount(); ++c)
        applyColSize(c);
}

void FlexGrid::updateFixedArea()
{
    int top = 0, left = 0;
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r)
        top += rowPx(r);
    for (int c = 0; c < m_fixedCols && c < columnCount(); ++c)
        left += colPx(c);
    const QRect cr = contentsRect();
    top = std::clamp(top, 0, std::max(0, cr.height()));
    left = std::clamp(left, 0, std::max(0, cr.width()));
    if (top != m_marginTop || left != m_marginLeft) {
        m_marginTop = top;
        m_marginLeft = left;
        horizontalHeader()->setFixedHeight(top);
        verticalHeader()->setFixedWidth(left);
        updateGeometries(); // sets the margins from the headers and places the panes
    } else {
        placePanes();
    }
}

void FlexGrid::placePanes()
{
    if (!m_top)
        return;
    const QRect vp = viewport()->geometry();
    const int mT = m_marginTop, mL = m_marginLeft;
    m_corner->setGeometry(vp.left() - mL, vp.top() - mT, mL, mT);
    m_top->setGeometry(vp.left(), vp.top() - mT, vp.width(), mT);
    m_left->setGeometry(vp.left() - mL, vp.top(), mL, vp.height());
    m_corner->setVisible(mT > 0 && mL > 0);
    m_top->setVisible(mT > 0);
    m_left->setVisible(mL > 0);
    for (FlexGridPane *p : {m_corner, m_top, m_left})
        p->raise();
    syncPaneScroll();
}

void FlexGrid::syncPaneScroll()
{
    if (!m_top)
        return;
    m_top->follow(horizontalScrollBar()->value(), 0);
    m_left->follow(0, verticalScrollBar()->value());
    m_corner->follow(0, 0);
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Arrows and the wheel step by whole default rows and columns.
    verticalScrollBar()->setSingleStep(defaultRowPx());
    horizontalScrollBar()->setSingleStep(defaultColPx());
    placePanes();
}

void FlexGrid::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    updateFixedArea();
    showSpansOfVisibleRows();
}

void FlexGrid::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The columns widened for texts in the font before are fitted afresh in this one.
        resetColumnFits();
        applyAllSizes();
        updateFixedArea();
        markHeadingsDirty();
    }
}

void FlexGrid::paintEvent(QPaintEvent *e)
{
    flushMerges();
    showSpansOfVisibleRows();
    fitBeforePainting();
    if (m_headingsDirty)
        fitHeadings();
    QTableView::paintEvent(e);
}

void FlexGrid::repaintAll()
{
    for (QTableView *v : views())
        v->viewport()->update();
}

int FlexGrid::firstBodyRow() const
{
    return m_fixedRows < rowCount() ? m_fixedRows : -1;
}

int FlexGrid::firstBodyCol() const
{
    return m_fixedCols < columnCount() ? m_fixedCols : -1;
}

// ---- shape -------------------------------------------------------------------------

int FlexGrid::Rows() const { return rowCount(); }
int FlexGrid::Cols() const { return columnCount(); }
int FlexGrid::rowCount() const { return m_model->rowCount(); }
int FlexGrid::columnCount() const { return m_model->columnCount(); }
int FlexGrid::FixedRows() const { return m_fixedRows; }
int FlexGrid::FixedCols() const { return m_fixedCols; }

void FlexGrid::setRows(int n)
{
    if (n < 0 || n == rowCount())
        return;
    m_model->setRowCountTo(n);
}

void FlexGrid::setCols(int n)
{
    if (n < 0 || n == columnCount())
        return;
    m_model->setColumnCountTo(n);
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0)
        return;
    if (n > rowCount())
        setRows(n);
    if (n == m_fixedRows)
        return;
    const int before = m_fixedRows;
    m_fixedRows = n;
    ++m_fitGeneration;
    markHeadingsDirty();
    FlexGridPane::fitRows(this);
    applyHidden(std::max(before, n) + 1, 0);
    updateFixedArea();
    markMergesDirty();
    if (m_row < n && rowCount() > n)
        moveTo(n, m_col, n, m_colSel);
    repaintAll();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0)
        return;
    if (n > columnCount())
        setCols(n);
    if (n == m_fixedCols)
        return;
    const int before = m_fixedCols;
    m_fixedCols = n;
    ++m_fitGeneration;
    FlexGridPane::fitRows(this);
    applyHidden(0, std::max(before, n) + 1);
    updateFixedArea();
    markMergesDirty();
    if (m_col < n && columnCount() > n)
        moveTo(m_row, n, m_rowSel, n);
    repaintAll();
}

void FlexGrid::Clear()
{
    m_model->clearCells();
    resetColumnFits();
    markMergesDirty();
    markHeadingsDirty();
    repaintAll();
}

void FlexGrid::AddItem(const QString &text, int index)
{
    if (index < 0 || index > rowCount())
        index = rowCount();
    m_model->insertRowsAt(index, 1);
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < columnCount(); ++c)
        setTextMatrix(index, c, parts[c]);
}

void FlexGrid::RemoveItem(int index)
{
    if (index >= 0 && index < rowCount())
        m_model->removeRowsAt(index, 1);
}

void FlexGrid::insertColumn(int index)
{
    if (index < 0 || index > columnCount())
        index = columnCount();
    m_model->insertColumnsAt(index, 1);
}

void FlexGrid::removeColumn(int index)
{
    if (index >= 0 && index < columnCount())
        m_model->removeColumnsAt(index, 1);
}

// ---- current cell and selection ----------------------------------------------------------

int FlexGrid::Row() const { return m_row; }
int FlexGrid::Col() const { return m_col; }
int FlexGrid::RowSel() const { return m_rowSel; }
int FlexGrid::ColSel() const { return m_colSel; }

void FlexGrid::moveTo(int r, int c, int rs, int cs)
{
    m_followEnd = false; // the clerk has the view now
    const bool cellChanged = r != m_row || c != m_col;
    const bool selChanged = cellChanged || rs != m_rowSel || cs != m_colSel;
    if (!selChanged)
        return;
    if (cellChanged)
        emit LeaveCell();
    m_row = r;
    m_col = c;
    m_rowSel = rs;
    m_colSel = cs;
    repaintAll();
    if (cellChanged) {
        emit RowColChange();
        emit EnterCell();
        selectCellText();
    }
    emit SelChange();
}

void FlexGrid::selectCellText()
{
    m_cellTextSelected = true;
    emit CellTextSelected();
}

void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    moveTo(r, m_col, r, m_col);
}

void FlexGrid::setCol(int c)
{
    if (c < 0 || c >= columnCount())
        return;
    moveTo(m_row, c, m_row, c);
}

void FlexGrid::setCurrentCell(int r, int c)
{
    if (!validCell(r, c))
        return;
    moveTo(r, c, r, c);
}

void FlexGrid::setRowSel(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    moveTo(m_row, m_col, r, m_colSel);
}

void FlexGrid::setColSel(int c)
{
    if (c < 0 || c >= columnCount())
        return;
    moveTo(m_row, m_col, m_rowSel, c);
}

void FlexGrid::normalizeSelection(int &r1, int &c1, int &r2, int &c2) const
{
    r1 = std::min(m_row, m_rowSel);
    r2 = std::max(m_row, m_rowSel);
    c1 = std::min(m_col, m_colSel);
    c2 = std::max(m_col, m_colSel);
}

int FlexGrid::TopRow() const
{
    const int first = firstBodyRow();
    if (first < 0)
        return m_fixedRows;
    const int r = rowAt(0);
    return r < 0 ? first : r;
}

void FlexGrid::setTopRow(int r)
{
    if (r < m_fixedRows || r >= rowCount())
        return;
    updateGeometries();
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(r));
}

int FlexGrid::LeftCol() const
{
    const int first = firstBodyCol();
    if (first < 0)
        return m_fixedCols;
    const int c = columnAt(0);
    return c < 0 ? first : c;
}

void FlexGrid::setLeftCol(int c)
{
    if (c < m_fixedCols || c >= columnCount())
        return;
    updateGeometries();
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(c));
}

int FlexGrid::MouseRow() const { return m_mouseRow; }
int FlexGrid::MouseCol() const { return m_mouseCol; }

bool FlexGrid::RowIsVisible(int r) const
{
    if (r < 0 || r >= rowCount())
        return false;
    if (r < m_fixedRows)
        return true;
    const int y = rowViewportPosition(r);
    return y + rowPx(r) > 0 && y < viewport()->height();
}

bool FlexGrid::ColIsVisible(int c) const
{
    if (c < 0 || c >= columnCount())
        return false;
    if (c < m_fixedCols)
        return true;
    const int x = columnViewportPosition(c);
    return x + colPx(c) > 0 && x < viewport()->width();
}

void FlexGrid::ensureCellVisible(int r, int c)
{
    if (!validCell(r, c))
        return;
    const bool bodyRow = r >= m_fixedRows, bodyCol = c >= m_fixedCols;
    if (!bodyRow && !bodyCol)
        return;
    updateGeometries();
    const int rr = bodyRow ? r : TopRow();
    const int cc = bodyCol ? c : LeftCol();
    if (!validCell(rr, cc))
        return;
    flushMerges();
    laySpansAround(rr);
    const QModelIndex cell = model()->index(rr, cc);
    // The rows and columns that come into view are measured now rather than when they are
    // painted: as they grow, the cell is scrolled to again, until nothing grows.
    for (int pass = 0; pass < 16; ++pass) {
        scrollTo(cell);
        if (!isVisible())
            break; // the painting measures them
        showSpansOfVisibleRows();
        if (!fitShownRows())
            break;
        updateGeometries();
        applyHeldShift();
    }
}

int FlexGrid::SelectionMode() const { return m_selectionMode; }

void FlexGrid::setSelectionMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    m_selectionMode = mode;
    repaintAll();
}

// ---- cell texts --------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int r, int c) const
{
    if (!validCell(r, c))
        return {};
    return m_model->text(r, c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString &text)
{
    if (!validCell(r, c))
        return;
    if (m_model->setText(r, c, text) && m_mergeCells != 0 && (m_mergeRow[r] || m_mergeCol[c]))
        markMergesDirty();
    if (r < m_fixedRows)
        markHeadingsDirty();
}

void FlexGrid::setRowTexts(int first, QList<QStringList> rows)
{
    if (first < 0 || first >= rowCount() || columnCount() == 0)
        return;
    const int last = std::min<int>(first + int(rows.size()), rowCount()) - 1;
    m_model->setRowTexts(first, std::move(rows));
    if (first < m_fixedRows)
        markHeadingsDirty();
    if (m_mergeCells != 0 && std::any_of(m_mergeRow.begin() + first, m_mergeRow.begin() + last + 1, [](char f) { return f != 0; }))
        markMergesDirty();
    else if (m_mergeCells != 0 && std::any_of(m_mergeCol.begin(), m_mergeCol.end(), [](char f) { return f != 0; }))
        markMergesDirty();
}

void FlexGrid::setTypedRows(int first, std::vector<GridRow> rows)
{
    if (first < 0 || first >= rowCount() || columnCount() == 0)
        return;
    const int last = std::min<int>(first + int(rows.size()), rowCount()) - 1;
    m_model->setTypedRows(first, std::move(rows));
    typedRowsSet(first, last);
}

void FlexGrid::packTypedRows(int first, const std::vector<GridRowView> &rows)
{
    if (first < 0 || first >= rowCount() || columnCount() == 0)
        return;
    const int last = std::min<int>(first + int(rows.size()), rowCount()) - 1;
    m_model->packTypedRows(first, rows);
    typedRowsSet(first, last);
}

void FlexGrid::typedRowsSet(int first, int last)
{
    if (first < m_fixedRows)
        markHeadingsDirty();
    if (m_mergeCells != 0 && std::any_of(m_mergeRow.begin() + first, m_mergeRow.begin() + last + 1, [](char f) { return f != 0; }))
        markMergesDirty();
    else if (m_mergeCells != 0 && std::any_of(m_mergeCol.begin(), m_mergeCol.end(), [](char f) { return f != 0; }))
        markMergesDirty();
}

QString FlexGrid::ColDateFormat(int c) const
{
    return c >= 0 && c < columnCount() ? m_model->dateFormat(c) : QString();
}

void FlexGrid::setColDateFormat(int c, const QString &qtFormat)
{
    if (c < 0 || c >= columnCount())
        return;
    m_model->setDateFormat(c, qtFormat);
    markMergesDirty();
}

void FlexGrid::setRowColors(int r, const QColor &fore, const QColor &back)
{
    if (r < 0 || r >= rowCount())
        return;
    m_model->setRowColours(r, fore, back);
}

QString FlexGrid::TextArray(int index) const
{
    if (index < 0 || columnCount() == 0)
        return {};
    return TextMatrix(index / columnCount(), index % columnCount());
}

void FlexGrid::setTextArray(int index, const QString &text)
{
    if (index < 0 || columnCount() == 0)
        return;
    setTextMatrix(index / columnCount(), index % columnCount(), text);
}

QString FlexGrid::Text() const
{
    return TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString &text)
{
    for (const auto &rc : fillCells())
        setTextMatrix(rc.first, rc.second, text);
}

QString FlexGrid::Clip() const
{
    int r1, c1, r2, c2;
    normalizeSelection(r1, c1, r2, c2);
    QStringList rowsText;
    for (int r = r1; r <= r2; ++r) {
        QStringList cells;
        for (int c = c1; c <= c2; ++c)
            cells << TextMatrix(r, c);
        rowsText << cells.join(QLatin1Char('\t'));
    }
    return rowsText.join(QLatin1Char('\r'));
}

void FlexGrid::setClip(const QString &text)
{
    int r1, c1, r2, c2;
    normalizeSelection(r1, c1, r2, c2);
    static const QRegularExpression rowSep(QStringLiteral("\r\n|\r"));
    const QStringList lines = text.split(rowSep);
    for (int i = 0; i < lines.size() && r1 + i <= r2; ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && c1 + j <= c2; ++j)
            setTextMatrix(r1 + i, c1 + j, cells[j]);
    }
}

void FlexGrid::setRecordsetRows(const QStringList &headings, const QList<QStringList> &rows)
{
    const bool redraw = m_redraw;
    setRedraw(false);
    Clear();
    setCols(int(headings.size()));
    setRows(std::max<int>(2, int(rows.size()) + 1));
    setFixedRows(1);
    if (m_fixedCols >= columnCount())
        setFixedCols(std::max(0, columnCount() - 1));
    for (int c = 0; c < headings.size(); ++c)
        setTextMatrix(0, c, headings[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < columnCount(); ++c)
            setTextMatrix(r + 1, c, rows[r][c]);
    setRedraw(redraw);
}

// ---- sizes and alignment ---------------------------------------------------------------------

int FlexGrid::ColWidth(int c) const
{
    if (c < 0 || c >= columnCount())
        return 0;
    return m_colWidth[c];
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (c < -1 || c >= columnCount())
        return;
    if (twips < -1)
        twips = 0;
    // A width set is the column's again: its texts are measured against it afresh.
    if (c == -1) {
        std::fill(m_colWidth.begin(), m_colWidth.end(), twips);
        std::fill(m_colFitPx.begin(), m_colFitPx.end(), 0);
        for (int i = 0; i < columnCount(); ++i)
            applyColSize(i);
    } else {
        m_colWidth[c] = twips;
        m_colFitPx[size_t(c)] = 0;
        applyColSize(c);
    }
    ++m_fitGeneration;
    markHeadingsDirty();
    if (c < m_fixedCols)
        updateFixedArea();
}

int FlexGrid::RowHeight(int r) const
{
    if (r < 0 || r >= rowCount())
        return 0;
    return m_rowHeight[r] >= 0 ? m_rowHeight[r] : pixelsToTwipsY(defaultRowPx(), this);
}

void FlexGrid::setRowHeight(int r, int twips)
{
    if (r < -1 || r >= rowCount())
        return;
    if (twips < -1)
        twips = 0;
    if (r == -1) {
        std::fill(m_rowHeight.begin(), m_rowHeight.end(), twips);
        const HeldRowHeaders held(views());
        for (int i = 0; i < rowCount(); ++i)
            applyRowSize(i);
    } else {
        m_rowHeight[r] = twips;
        applyRowSize(r);
    }
    if (r < m_fixedRows)
        updateFixedArea();
}

int FlexGrid::ColAlignment(int c) const
{
    return c >= 0 && c < columnCount() ? m_colAlign[c] : 0;
}

void FlexGrid::setColAlignment(int c, int code)
{
    if (c < -1 || c >= columnCount())
        return;
    if (c == -1)
        std::fill(m_colAlign.begin(), m_colAlign.end(), code);
    else
        m_colAlign[c] = code;
    repaintAll();
}

int FlexGrid::ColAlignmentFixed(int c) const
{
    return c >= 0 && c < columnCount() ? m_colAlignFixed[c] : 0;
}

void FlexGrid::setColAlignmentFixed(int c, int code)
{
    if (c < -1 || c >= columnCount())
        return;
    if (c == -1)
        std::fill(m_colAlignFixed.begin(), m_colAlignFixed.end(), code);
    else
        m_colAlignFixed[c] = code;
    repaintAll();
}

QString FlexGrid::FormatString() const
{
    return m_formatString;
}

void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    const int semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi >= 0 ? format.left(semi) : format;
    const QString rowPart = semi >= 0 ? format.mid(semi + 1) : QString();
    auto strip = [](QString s, int *code) {
        *code = -1;
        if (s.startsWith(QLatin1Char('<')))
            *code = 1;
        else if (s.startsWith(QLatin1Char('^')))
            *code = 4;
        else if (s.startsWith(QLatin1Char('>')))
            *code = 7;
        if (*code >= 0)
            s.remove(0, 1);
        return s;
    };
    if (!colPart.isEmpty()) {
        const QStringList cols = colPart.split(QLatin1Char('|'));
        if (cols.size() > columnCount())
            setCols(int(cols.size()));
        if (rowCount() < 1)
            setRows(1);
        const QFontMetrics fmBody(font()), fmFixed(FontFixed());
        for (int c = 0; c < cols.size(); ++c) {
            int code;
            const QString heading = strip(cols[c], &code);
            setTextMatrix(0, c, heading);
            if (code >= 0)
                setColAlignment(c, code);
            if (!heading.isEmpty()) {
                const int px = std::max(fmBody.horizontalAdvance(heading), fmFixed.horizontalAdvance(heading)) + 8;
                setColWidth(c, pixelsToTwipsX(px, this));
            }
        }
    }
    if (!rowPart.isEmpty()) {
        const QStringList rows = rowPart.split(QLatin1Char('|'));
        if (rows.size() > rowCount())
            setRows(int(rows.size()));
        if (columnCount() < 1)
            setCols(1);
        for (int r = 1; r < rows.size(); ++r) {
            int code;
            setTextMatrix(r, 0, strip(rows[r], &code));
        }
    }
}

// ---- per-row and per-column data ---------------------------------------------------------------

int FlexGrid::RowData(int r) const
{
    return r >= 0 && r < rowCount() ? m_rowData[r] : 0;
}

void FlexGrid::setRowData(int r, int value)
{
    if (r >= 0 && r < rowCount())
        m_rowData[r] = value;
}

int FlexGrid::ColData(int c) const
{
    return c >= 0 && c < columnCount() ? m_colData[c] : 0;
}

void FlexGrid::setColData(int c, int value)
{
    if (c >= 0 && c < columnCount())
        m_colData[c] = value;
}

// ---- moving rows and columns ---------------------------------------------------------------

void FlexGrid::setRowPosition(int r, int n)
{
    const int R = rowCount();
    if (r < m_fixedRows || n < m_fixedRows || r >= R || n >= R || r == n)
        return;
    m_model->moveRow(r, n);
    rotateMove(m_rowData, r, n);
    rotateMove(m_rowHeight, r, n);
    rotateMove(m_rowFit, r, n);
    rotateMove(m_mergeRow, r, n);
    {
        const HeldRowHeaders held(views());
        for (int i = std::min(r, n); i <= std::max(r, n); ++i)
            applyRowSize(i);
    }
    markMergesDirty();
    repaintAll();
}

void FlexGrid::setColPosition(int c, int n)
{
    const int C = columnCount();
    if (c < m_fixedCols || n < m_fixedCols || c >= C || n >= C || c == n)
        return;
    m_model->moveColumn(c, n);
    rotateMove(m_colData, c, n);
    rotateMove(m_colWidth, c, n);
    rotateMove(m_colFitPx, c, n);
    rotateMove(m_colAlign, c, n);
    rotateMove(m_colAlignFixed, c, n);
    rotateMove(m_mergeCol, c, n);
    for (int i = std::min(c, n); i <= std::max(c, n); ++i)
        applyColSize(i);
    markMergesDirty();
    repaintAll();
}

// ---- cell formats --------------------------------------------------------------------------

int FlexGrid::FillStyle() const { return m_fillStyle; }

void FlexGrid::setFillStyle(int style)
{
    if (style == 0 || style == 1)
        m_fillStyle = style;
}

QList<QPair<int, int>> FlexGrid::fillCells() const
{
    QList<QPair<int, int>> cells;
    if (m_fillStyle == 0) {
        if (validCell(m_row, m_col))
            cells.append({m_row, m_col});
        return cells;
    }
    int r1, c1, r2, c2;
    normalizeSelection(r1, c1, r2, c2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (validCell(r, c))
                cells.append({r, c});
    return cells;
}

void FlexGrid::setCellRole(int role, const QVariant &v)
{
    for (const auto &rc : fillCells())
        m_model->setRole(rc.first, rc.second, role, v);
    if (m_row < m_fixedRows || m_rowSel < m_fixedRows)
        markHeadingsDirty();
    repaintAll();
}

QVariant FlexGrid::cellRole(int role) const
{
    if (!validCell(m_row, m_col))
        return {};
    return m_model->cellData(m_row, m_col, role);
}

QColor FlexGrid::CellBackColor() const
{
    const QVariant v = cellRole(Qt::BackgroundRole);
    if (v.isValid())
        return qvariant_cast<QBrush>(v).color();
    return isFixedCell(m_row, m_col) ? m_backColorFixed : m_backColor;
}

void FlexGrid::setCellBackColor(const QColor &c)
{
    setCellRole(Qt::BackgroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

QColor FlexGrid::CellForeColor() const
{
    const QVariant v = cellRole(Qt::ForegroundRole);
    if (v.isValid())
        return qvariant_cast<QBrush>(v).color();
    return isFixedCell(m_row, m_col) ? m_foreColorFixed : m_foreColor;
}

void FlexGrid::setCellForeColor(const QColor &c)
{
    setCellRole(Qt::ForegroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

bool FlexGrid::CellFontBold() const { return cellFont(m_row, m_col).bold(); }
void FlexGrid::setCellFontBold(bool on) { setCellRole(RoleBold, on); }

QPixmap FlexGrid::CellPicture() const
{
    const QVariant v = cellRole(RolePicture);
    return v.isValid() ? qvariant_cast<QPixmap>(v) : QPixmap();
}

void FlexGrid::setCellPicture(const QPixmap &picture)
{
    setCellRole(RolePicture, picture.isNull() ? QVariant() : QVariant(picture));
}
bool FlexGrid::CellFontItalic() const { return cellFont(m_row, m_col).italic(); }
void FlexGrid::setCellFontItalic(bool on) { setCellRole(RoleItalic, on); }
bool FlexGrid::CellFontUnderline() const { return cellFont(m_row, m_col).underline(); }
void FlexGrid::setCellFontUnderline(bool on) { setCellRole(RoleUnderline, on); }
bool FlexGrid::CellFontStrikeThrough() const { return cellFont(m_row, m_col).strikeOut(); }
void FlexGrid::setCellFontStrikeThrough(bool on) { setCellRole(RoleStrike, on); }
QString FlexGrid::CellFontName() const { return cellFont(m_row, m_col).family(); }

void FlexGrid::setCellFontName(const QString &name)
{
    setCellRole(RoleFontName, name.isEmpty() ? QVariant() : QVariant(name));
}

double FlexGrid::CellFontSize() const { return cellFont(m_row, m_col).pointSizeF(); }

void FlexGrid::setCellFontSize(double points)
{
    setCellRole(RoleFontSize, points > 0 ? QVariant(points) : QVariant());
}

int FlexGrid::CellAlignment() const
{
    return effectiveAlignment(m_row, m_col);
}

void FlexGrid::setCellAlignment(int code)
{
    setCellRole(RoleAlign, code >= 0 ? QVariant(code) : QVariant());
}

QRect FlexGrid::cellRect(int r, int c) const
{
    if (!validCell(r, c))
        return {};
    const_cast<FlexGrid *>(this)->flushMerges();
    const_cast<FlexGrid *>(this)->laySpansAround(r);
    const QTableView *v = this;
    const bool fr = r < m_fixedRows, fc = c < m_fixedCols;
    if (fr && fc)
        v = m_corner;
    else if (fr)
        v = m_top;
    else if (fc)
        v = m_left;
    const QRect vr = v->visualRect(v->model()->index(r, c));
    return QRect(v->viewport()->mapTo(this, vr.topLeft()), vr.size());
}

int FlexGrid::CellLeft() const { return pixelsToTwipsX(cellRect(m_row, m_col).x(), this); }
int FlexGrid::CellTop() const { return pixelsToTwipsY(cellRect(m_row, m_col).y(), this); }
int FlexGrid::CellWidth() const { return pixelsToTwipsX(cellRect(m_row, m_col).width(), this); }
int FlexGrid::CellHeight() const { return pixelsToTwipsY(cellRect(m_row, m_col).height(), this); }

// ---- merging --------------------------------------------------------------------------------

int FlexGrid::MergeCells() const { return m_mergeCells; }

void FlexGrid::setMergeCells(int mode)
{
    if (mode < 0 || mode == m_mergeCells)
        return;
    m_mergeCells = mode;
    markMergesDirty();
}

bool FlexGrid::MergeRow(int r) const
{
    return r >= 0 && r < rowCount() && m_mergeRow[r];
}

void FlexGrid::setMergeRow(int r, bool on)
{
    if (r < 0 || r >= rowCount() || bool(m_mergeRow[r]) == on)
        return;
    m_mergeRow[r] = on;
    markMergesDirty();
}

bool FlexGrid::MergeCol(int c) const
{
    return c >= 0 && c < columnCount() && m_mergeCol[c];
}

void FlexGrid::setMergeCol(int c, bool on)
{
    if (c < 0 || c >= columnCount() || bool(m_mergeCol[c]) == on)
        return;
    m_mergeCol[c] = on;
    markMergesDirty();
}

void FlexGrid::markMergesDirty()
{
    if (m_mergeCells == 0 && !m_spansSet && m_spans.empty())
        return;
    m_mergesDirty = true;
    if (m_mergeScheduled)
        return;
    m_mergeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_mergeScheduled = false;
        flushMerges();
    });
}

void FlexGrid::flushMerges()
{
    if (m_mergesDirty)
        applyMerges();
}

void FlexGrid::applyMerges()
{
    m_mergesDirty = false;
    ++m_fitGeneration; // the runs give the cells their room
    std::vector<MergeSpan>().swap(m_spans);
    m_spanRowsMost = 1;
    laySpans(0, -1); // the views' spans go
    if (m_mergeCells == 0)
        return;
    const int R = rowCount(), C = columnCount();
    const int fc = std::min(m_fixedCols, C), fr = std::min(m_fixedRows, R);
    // A run never crosses the fixed rows' or columns' edge (the runs below stop there).
    const bool anyCol = std::any_of(m_mergeCol.begin(), m_mergeCol.end(), [](char f) { return f != 0; });
    std::vector<char> covered(anyCol ? size_t(R) * size_t(C) : 0, 0);
    for (int r = 0; r < R; ++r) {
        if (!m_mergeRow[r])
            continue;
        for (auto [start, end] : {std::pair{0, fc}, std::pair{fc, C}}) {
            int c = start;
            while (c < end) {
                const int j = m_model->sameTextRunEnd(r, c, end);
                if (j > c) {
                    m_spans.push_back({r, c, 1, j - c + 1});
                    if (anyCol)
                        for (int k = c; k <= j; ++k)
                            covered[size_t(r) * C + k] = 1;
                }
                c = j + 1;
            }
        }
    }
    if (anyCol) {
        for (int c = 0; c < C; ++c) {
            if (!m_mergeCol[c])
                continue;
            for (auto [start, end] : {std::pair{0, fr}, std::pair{fr, R}}) {
                int r = start;
                while (r < end) {
                    if (covered[size_t(r) * C + c]) {
                        ++r;
                        continue;
                    }
                    int j = r;
                    while (j + 1 < end && !covered[size_t(j + 1) * C + c] && m_model->sameText(r, c, j + 1, c))
                        ++j;
                    if (j > r) {
                        m_spans.push_back({r, c, j - r + 1, 1});
                        m_spanRowsMost = std::max(m_spanRowsMost, j - r + 1);
                    }
                    r = j + 1;
                }
            }
        }
        std::sort(m_spans.begin(), m_spans.end(),
                  [](const MergeSpan &a, const MergeSpan &b) { return a.r != b.r ? a.r < b.r : a.c < b.c; });
    }
    showSpansOfVisibleRows();
}

namespace {
// Up to this many runs the views hold them all; above, those of the rows about the
// ones shown, a page above and below them at least.
constexpr size_t kAllSpans = 4096;
constexpr int kSpanPage = 64;
} // namespace

void FlexGrid::showSpansOfVisibleRows()
{
    if (m_mergesDirty || m_spans.empty())
        return;
    const int R = rowCount();
    if (m_spans.size() <= kAllSpans) {
        if (m_spansFrom > 0 || m_spansTo < R - 1)
            laySpans(0, R - 1);
        return;
    }
    int top = rowAt(0), bottom = rowAt(viewport()->height() - 1);
    if (top < 0)
        top = std::min(m_fixedRows, R - 1);
    if (bottom < 0)
        bottom = R - 1;
    if (top >= m_spansFrom && bottom <= m_spansTo)
        return;
    const int page = std::max(kSpanPage, bottom - top + 1);
    laySpans(std::max(0, top - page), std::min(R - 1, bottom + page));
}

void FlexGrid::laySpansAround(int r)
{
    if (m_mergesDirty || m_spans.empty() || (r >= m_spansFrom && r <= m_spansTo) || r < m_fixedRows)
        return;
    // The rows shown with it when they are near, else the rows about it alone (the next
    // paint lays those shown again).
    const int top = std::max(TopRow(), 0), bottom = std::max(rowAt(viewport()->height() - 1), top);
    const int page = std::max(kSpanPage, bottom - top + 1);
    if (r >= top - 2 * page && r <= bottom + 2 * page)
        laySpans(std::max(0, std::min(r, top) - page), std::min(rowCount() - 1, std::max(r, bottom) + page));
    else
        laySpans(std::max(0, r - page), std::min(rowCount() - 1, r + page));
}

void FlexGrid::laySpans(int first, int last)
{
    if (m_spansSet)
        for (QTableView *v : views())
            v->clearSpans();
    m_spansSet = false;
    m_spansFrom = first;
    m_spansTo = last;
    if (m_spans.empty() || last < first)
        return;
    const int R = rowCount(), C = columnCount();
    const int fc = std::min(m_fixedCols, C), fr = std::min(m_fixedRows, R);
    // The body holds the spans; a pane only those of the cells it shows (the top pane the
    // fixed rows', the left pane the fixed columns', the corner both).
    auto put = [&](const MergeSpan &s) {
        setSpan(s.r, s.c, s.rs, s.cs);
        if (m_top && s.r < fr)
            m_top->setSpan(s.r, s.c, s.rs, s.cs);
        if (m_left && s.c < fc)
            m_left->setSpan(s.r, s.c, s.rs, s.cs);
        if (m_corner && s.r < fr && s.c < fc)
            m_corner->setSpan(s.r, s.c, s.rs, s.cs);
        m_spansSet = true;
    };
    // The fixed rows' runs always (they are shown whatever the scrolling), then those that
    // cover a row of the range.
    auto it = m_spans.begin();
    for (; it != m_spans.end() && it->r < fr; ++it)
        put(*it);
    const int from = std::max(fr, first - m_spanRowsMost + 1);
    it = std::lower_bound(it, m_spans.end(), from, [](const MergeSpan &s, int r) { return s.r < r; });
    for (; it != m_spans.end() && it->r <= last; ++it)
        if (it->r + it->rs - 1 >= first)
            put(*it);
}

// ---- look ------------------------------------------------------------------------------------

int FlexGrid::GridLines() const { return m_gridLines; }
void FlexGrid::setGridLines(int style) { m_gridLines = style; repaintAll(); }
int FlexGrid::GridLinesFixed() const { return m_gridLinesFixed; }
void FlexGrid::setGridLinesFixed(int style) { m_gridLinesFixed = style; repaintAll(); }
int FlexGrid::HighLight() const { return m_highLight; }
void FlexGrid::setHighLight(int mode) { m_highLight = mode; repaintAll(); }
int FlexGrid::FocusRect() const { return m_focusRect; }
void FlexGrid::setFocusRect(int mode) { m_focusRect = mode; repaintAll(); }
QColor FlexGrid::BackColor() const { return m_backColor; }
void FlexGrid::setBackColor(const QColor &c) { m_backColor = c; repaintAll(); }
QColor FlexGrid::ForeColor() const { return m_foreColor; }
void FlexGrid::setForeColor(const QColor &c) { m_foreColor = c; repaintAll(); }
QColor FlexGrid::BackColorFixed() const { return m_backColorFixed; }
void FlexGrid::setBackColorFixed(const QColor &c) { m_backColorFixed = c; repaintAll(); }
QColor FlexGrid::ForeColorFixed() const { return m_foreColorFixed; }
void FlexGrid::setForeColorFixed(const QColor &c) { m_foreColorFixed = c; repaintAll(); }
QColor FlexGrid::BackColorSel() const { return m_backColorSel; }
void FlexGrid::setBackColorSel(const QColor &c) { m_backColorSel = c; repaintAll(); }
QColor FlexGrid::ForeColorSel() const { return m_foreColorSel; }
void FlexGrid::setForeColorSel(const QColor &c) { m_foreColorSel = c; repaintAll(); }
QColor FlexGrid::BackColorBkg() const { return m_backColorBkg; }
QColor FlexGrid::GridColor() const { return m_gridColor; }
void FlexGrid::setGridColor(const QColor &c) { m_gridColor = c; repaintAll(); }
QColor FlexGrid::GridColorFixed() const { return m_gridColorFixed; }
void FlexGrid::setGridColorFixed(const QColor &c) { m_gridColorFixed = c; repaintAll(); }

void FlexGrid::setBackColorBkg(const QColor &c)
{
    m_backColorBkg = c;
    for (QTableView *v : views()) {
        QPalette pal = v->viewport()->palette();
        pal.setColor(QPalette::Base, c);
        v->viewport()->setPalette(pal);
    }
    repaintAll();
}

QFont FlexGrid::Font() const { return font(); }
QFont FlexGrid::FontFixed() const { return m_fontFixedSet ? m_fontFixed : font(); }

void FlexGrid::setFontFixed(const QFont &f)
{
    m_fontFixed = f;
    m_fontFixedSet = true;
    resetColumnFits(); // the frozen columns' texts and the headings are measured again
    markHeadingsDirty();
    applyAllSizes();
    updateFixedArea();
    repaintAll();
}

int FlexGrid::ScrollBars() const { return m_scrollBars; }

void FlexGrid::setScrollBars(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    m_scrollBars = mode;
    setHorizontalScrollBarPolicy(mode & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(mode & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool FlexGrid::Redraw() const { return m_redraw; }

quint32 FlexGrid::cellTextChanges() const { return m_model->textChanges; }

void FlexGrid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    m_model->notify = on;
    setUpdatesEnabled(on);
    if (on) {
        flushMerges();
        repaintAll();
    }
}

bool FlexGrid::isFixedCell(int r, int c) const
{
    return r < m_fixedRows || c < m_fixedCols;
}

bool FlexGrid::isCellHighlighted(int r, int c) const
{
    if (isFixedCell(r, c) || m_highLight == 0 || (m_highLight == 2 && !hasFocus()))
        return false;
    int r1, c1, r2, c2;
    normalizeSelection(r1, c1, r2, c2);
    if (m_selectionMode == 1) {
        c1 = 0;
        c2 = columnCount() - 1;
    } else if (m_selectionMode == 2) {
        r1 = 0;
        r2 = rowCount() - 1;
    }
    if (r < r1 || r > r2 || c < c1 || c > c2)
        return false;
    // In free selection the current cell itself shows plain, with the focus frame.
    if (m_selectionMode == 0 && r == m_row && c == m_col)
        return false;
    return true;
}

bool FlexGrid::isCurrentCellFocused(int r, int c) const
{
    return m_focusRect != 0 && r == m_row && c == m_col && hasFocus();
}

int FlexGrid::effectiveAlignment(int r, int c) const
{
    if (!validCell(r, c))
        return 9;
    const QVariant v = m_model->cellData(r, c, RoleAlign);
    if (v.isValid())
        return v.toInt();
    return isFixedCell(r, c) ? m_colAlignFixed[c] : m_colAlign[c];
}

QFont FlexGrid::cellFont(int r, int c) const
{
    QFont f = isFixedCell(r, c) ? FontFixed() : font();
    if (!validCell(r, c))
        return f;
    if (!m_model->hasFormat(r, c))
        return f;
    QVariant v;
    if ((v = m_model->cellData(r, c, RoleBold)).isValid())
        f.setBold(v.toBool());
    if ((v = m_model->cellData(r, c, RoleItalic)).isValid())
        f.setItalic(v.toBool());
    if ((v = m_model->cellData(r, c, RoleUnderline)).isValid())
        f.setUnderline(v.toBool());
    if ((v = m_model->cellData(r, c, RoleStrike)).isValid())
        f.setStrikeOut(v.toBool());
    if ((v = m_model->cellData(r, c, RoleFontName)).isValid())
        f.setFamily(v.toString());
    if ((v = m_model->cellData(r, c, RoleFontSize)).isValid())
        f.setPointSizeF(v.toDouble());
    return f;
}

// ---- sorting ------------------------------------------------------------------------------------

int FlexGrid::Sort() const { return m_sort; }

void FlexGrid::setSort(int order)
{
    m_sort = order;
    if (order < 1 || order > 8)
        return;
    int r1, c1, r2, c2;
    normalizeSelection(r1, c1, r2, c2);
    r1 = std::max(r1, m_fixedRows);
    if (r2 <= r1 || c1 < 0 || c2 >= columnCount())
        return;
    const int n = r2 - r1 + 1;
    const bool desc = order % 2 == 0;
    auto compareCells = [order](const QString &a, const QString &b) -> int {
        switch (order) {
        case 1:
        case 2: {
            double x, y;
            const bool nx = flexReadNumber(a, &x), ny = flexReadNumber(b, &y);
            if (nx && ny)
                return x < y ? -1 : x > y ? 1 : 0;
            if (nx != ny)
                return nx ? -1 : 1;
            return QString::compare(a, b, Qt::CaseInsensitive);
        }
        case 3:
        case 4: {
            const double x = leadingNumber(a), y = leadingNumber(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case 5:
        case 6:
            return QString::compare(a, b, Qt::CaseInsensitive);
        default:
            return QString::compare(a, b, Qt::CaseSensitive);
        }
    };
    std::vector<QStringList> keys(n);
    for (int i = 0; i < n; ++i)
        for (int c = c1; c <= c2; ++c)
            keys[i] << TextMatrix(r1 + i, c);
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        for (int k = 0; k < keys[a].size(); ++k) {
            const int cmp = compareCells(keys[a][k], keys[b][k]);
            if (cmp != 0)
                return desc ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    m_model->permuteRows(r1, perm);
    std::vector<int> data(n), height(n);
    std::vector<RowFit> fit(n);
    std::vector<char> merge(n);
    for (int i = 0; i < n; ++i) {
        data[i] = m_rowData[r1 + perm[i]];
        height[i] = m_rowHeight[r1 + perm[i]];
        fit[i] = m_rowFit[r1 + perm[i]];
        merge[i] = m_mergeRow[r1 + perm[i]];
    }
    for (int i = 0; i < n; ++i) {
        m_rowData[r1 + i] = data[i];
        m_rowHeight[r1 + i] = height[i];
        m_rowFit[r1 + i] = fit[i];
        m_mergeRow[r1 + i] = merge[i];
    }
    {
        const HeldRowHeaders held(views());
        for (int i = 0; i < n; ++i)
            applyRowSize(r1 + i);
    }
    markMergesDirty();
    repaintAll();
}

// ---- other members -------------------------------------------------------------------------------

QString FlexGrid::ColHeaderCaption(int band, int c) const
{
    return m_headerCaptions.value({band, c});
}

void FlexGrid::setColHeaderCaption(int band, int c, const QString &text)
{
    m_headerCaptions.insert({band, c}, text);
}

QString FlexGrid::Tag() const { return m_tag; }
void FlexGrid::setTag(const QString &tag) { m_tag = tag; }

int FlexGrid::Left() const { return pixelsToTwipsX(x(), this); }
int FlexGrid::Top() const { return pixelsToTwipsY(y(), this); }
int FlexGrid::Width() const { return pixelsToTwipsX(width(), this); }
int FlexGrid::Height() const { return pixelsToTwipsY(height(), this); }
void FlexGrid::setLeft(int twips) { move(twipsToPixelsX(twips, this), y()); }
void FlexGrid::setTop(int twips) { move(x(), twipsToPixelsY(twips, this)); }
void FlexGrid::setWidth(int twips) { resize(twipsToPixelsX(twips, this), height()); }
void FlexGrid::setHeight(int twips) { resize(width(), twipsToPixelsY(twips, this)); }

// ---- user input ------------------------------------------------------------------------------------

QModelIndex FlexGrid::bodyIndexAt(const QPoint &viewportPos) const
{
    const QModelIndex idx = indexAt(viewportPos);
    if (!idx.isValid() || isFixedCell(idx.row(), idx.column()))
        return {};
    return idx;
}

void FlexGrid::userMoveTo(int r, int c, bool extend)
{
    if (!validCell(r, c) || isFixedCell(r, c))
        return;
    if (extend)
        moveTo(m_row, m_col, r, c);
    else
        moveTo(r, c, r, c);
}

void FlexGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const QModelIndex idx = indexAt(pos);
    m_mouseRow = idx.isValid() ? idx.row() : -1;
    m_mouseCol = idx.isValid() ? idx.column() : -1;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton) {
        const QModelIndex body = bodyIndexAt(pos);
        if (body.isValid()) {
            userMoveTo(body.row(), body.column(), e->modifiers() & Qt::ShiftModifier);
            m_dragging = true;
        }
    }
    emit MouseDown(e->button(), e->modifiers(), viewport()->mapTo(this, pos));
    e->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const QModelIndex idx = indexAt(pos);
    m_mouseRow = idx.isValid() ? idx.row() : -1;
    m_mouseCol = idx.isValid() ? idx.column() : -1;
    if (m_dragging && (e->buttons() & Qt::LeftButton)) {
        const QModelIndex body = bodyIndexAt(pos);
        if (body.isValid())
            moveTo(m_row, m_col, body.row(), body.column());
    }
    emit MouseMove(e->buttons(), e->modifiers(), viewport()->mapTo(this, pos));
    e->accept();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    m_dragging = false;
    const QPoint pos = viewport()->mapTo(this, e->position().toPoint());
    emit MouseUp(e->button(), e->modifiers(), pos);
    if (e->button() == Qt::LeftButton)
        emit Click();
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    emit DblClick();
    const QModelIndex body = bodyIndexAt(e->position().toPoint());
    if (body.isValid())
        emit cellDoubleClicked(body.row(), body.column());
    e->accept();
}

void FlexGrid::handlePaneMouse(FlexGridPane *pane, QMouseEvent *e)
{
    const QPoint local = e->position().toPoint();
    const QPoint pos = pane->viewport()->mapTo(this, local);
    const QModelIndex idx = pane->indexAt(local);
    m_mouseRow = idx.isValid() ? idx.row() : -1;
    m_mouseCol = idx.isValid() ? idx.column() : -1;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (focusPolicy() & Qt::ClickFocus)
            setFocus(Qt::MouseFocusReason);
        const int br = firstBodyRow(), bc = firstBodyCol();
        if (e->button() == Qt::LeftButton && idx.isValid() && br >= 0 && bc >= 0) {
            const int lastR = rowCount() - 1, lastC = columnCount() - 1;
            if (pane == m_top && idx.column() >= bc) // a heading cell: its whole column
                moveTo(br, idx.column(), lastR, idx.column());
            else if (pane == m_left && idx.row() >= br) // a row heading: the whole row
                moveTo(idx.row(), bc, idx.row(), lastC);
            else if (pane == m_corner)
                moveTo(br, bc, lastR, lastC);
        }
        emit MouseDown(e->button(), e->modifiers(), pos);
        break;
    }
    case QEvent::MouseMove:
        emit MouseMove(e->buttons(), e->modifiers(), pos);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(e->button(), e->modifiers(), pos);
        if (e->button() == Qt::LeftButton)
            emit Click();
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    emit KeyDown(key, e->modifiers());
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    const int br = firstBodyRow(), bc = firstBodyCol();
    int r = extend ? m_rowSel : m_row;
    int c = extend ? m_colSel : m_col;
    const int lastR = rowCount() - 1, lastC = columnCount() - 1;
    const int page = std::max(1, viewport()->height() / std::max(1, defaultRowPx()) - 1);
    bool nav = true;
    switch (key) {
    case Qt::Key_Up: r -= 1; break;
    case Qt::Key_Down: r += 1; break;
    case Qt::Key_Left: c -= 1; break;
    case Qt::Key_Right: c += 1; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home:
        c = bc;
        if (e->modifiers() & Qt::ControlModifier)
            r = br;
        break;
    case Qt::Key_End:
        c = lastC;
        if (e->modifiers() & Qt::ControlModifier)
            r = lastR;
        break;
    default: nav = false; break;
    }
    if (nav) {
        if (br >= 0 && bc >= 0) {
            r = std::clamp(r, br, lastR);
            c = std::clamp(c, bc, lastC);
            userMoveTo(r, c, extend);
            ensureCellVisible(r, c);
        }
        e->accept();
        return;
    }
    int ascii = 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ascii = 13; break;
    case Qt::Key_Escape: ascii = 27; break;
    case Qt::Key_Backspace: ascii = 8; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: break;
    default:
        if (!e->text().isEmpty() && e->text().at(0).isPrint())
            ascii = e->text().at(0).unicode();
        break;
    }
    if (ascii != 0)
        emit KeyPress(ascii);
    // Enter and Esc go on to the window (default buttons, closing); characters stay.
    if (ascii == 0 || ascii == 13 || ascii == 27)
        e->ignore();
    else
        e->accept();
}

void FlexGrid::focusInEvent(QFocusEvent *e)
{
    m_followEnd = false; // the clerk has the view now
    QWidget::focusInEvent(e);
    // The keyboard moved into the grid (not a click, which takes a cell of its own, nor a
    // return to it): its current cell, which the wheel may have scrolled away meanwhile,
    // comes into view.
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        if (!currentCellWhollyShown())
            ensureCellVisible(m_row, m_col);
        break;
    default:
        break;
    }
    // Moved into, the current cell's text stands selected; only come back to, it stays as
    // the clerk left it.
    if (e->reason() != Qt::PopupFocusReason && movedInto(this))
        selectCellText();
    repaintAll();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    repaintAll();
    emit LostFocus();
}

} // namespace raridi::ui
