#pragma once
// FrmSplitgrid1: a copy of a caller's grid in four panes, laid over that grid.
//
//   pane 0 top-left      the whole grid                        FixedRows FR, FixedCols FC
//   pane 1 bottom-left   without the first FR rows             FixedCols FC
//   pane 2 top-right     without the first FC columns          FixedRows FR
//   pane 3 bottom-right  without both
//
// A cell (R, C) of pane 0 is (R - FR, C) in pane 1, (R, C - FC) in pane 2 and
// (R - FR, C - FC) in pane 3. Between the panes lie a column bar and a row bar that
// the user drags (a drop inside the limits places the bar there, a drop outside them
// or a double-click parks it at the far edge). Panes of one column scroll sideways
// together and panes of one row up and down together; the current cell and the
// selection are mirrored into every pane; the column widths of the top panes and the
// row heights of the left panes are copied to the others. When the source grid gains
// or loses rows or columns the panes are copied again; when it takes another font the
// panes take it too. Esc in the window closes it, and
// so does standing with both bars parked for 600 ticks (about nine seconds).
//
// All places and sizes of the layout are reckoned in twips, as the window's design
// gives them, and turned into pixels when they are applied.

#include "ui/FlexGrid.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>

class QRubberBand;
class QTimer;

namespace raridi::gridwin {

class Frmprogress;

// What the opening hands to a new split window (twips).
struct SplitParams {
    QPointer<ui::FlexGrid> source; // SplitSourceGrid
    int splitLeftOffset = 0;       // SplitLeftOffset: column split from pane 0's left edge
    int splitTopOffset = 0;        // SplitTopOffset: row split from pane 0's top edge
    int minSplitLeft = 0;          // MinSplitLeft
    int minSplitTop = 0;           // MinSplitTop
};

class FrmSplitgrid1 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool columnBarParked READ columnBarParked)
    Q_PROPERTY(bool rowBarParked READ rowBarParked)
    Q_PROPERTY(int parkedTicks READ parkedTicks)
    Q_PROPERTY(int activePane READ activePane)
    Q_PROPERTY(int minSplitLeft READ minSplitLeft)
    Q_PROPERTY(int minSplitTop READ minSplitTop)
    Q_PROPERTY(int splitLeftOffset READ splitLeftOffset)
    Q_PROPERTY(int splitTopOffset READ splitTopOffset)

public:
    // The number of ticks that both bars stand parked before the window closes.
    static constexpr int kParkedTicksToClose = 600;

    FrmSplitgrid1(const SplitParams &params, QWidget *parent);
    ~FrmSplitgrid1() override;

    ui::FlexGrid *sourceGrid() const { return m_params.source; }
    ui::FlexGrid *pane(int i) const { return i >= 0 && i < 4 ? m_grid[i] : nullptr; }
    QWidget *paneArea() const { return m_area; }    // Picture3
    QWidget *paneBox(int i) const { return i >= 0 && i < 4 ? m_box[i] : nullptr; } // Picture1(i)
    QFrame *rowBar() const { return m_rowBar; }     // Picture2
    QFrame *columnBar() const { return m_colBar; }  // Picture4
    const SplitParams &params() const { return m_params; }
    int minSplitLeft() const { return m_params.minSplitLeft; }
    int minSplitTop() const { return m_params.minSplitTop; }
    int splitLeftOffset() const { return m_params.splitLeftOffset; }
    int splitTopOffset() const { return m_params.splitTopOffset; }

    bool columnBarParked() const { return m_colParked; } // Check1
    bool rowBarParked() const { return m_rowParked; }    // Check2
    int parkedTicks() const { return m_parkedTicks; }    // Text1
    int activePane() const { return m_activePane; }
    bool rowBarDragging() const { return m_rowDragging; }
    bool columnBarDragging() const { return m_colDragging; }
    // The ScrollBars value each pane was given by the bar moves (0 none, 1
    // horizontal, 2 vertical, 3 both), before the panes' own hiding (see layout).
    int paneScrollBars(int i) const { return i >= 0 && i < 4 ? m_scroll[i] : 0; }

    // Places of the panes and bars, in twips, within the pane area.
    QRect paneRectTwips(int i) const { return m_paneTw[i]; }
    int columnSplitTwips() const { return m_colBarLeft; }
    int rowSplitTwips() const { return m_rowBarTop; }

    // ---- what the user does (the mouse handlers call these) ------------------------
    // A bar drag starts; a drop on pane i at pos (pixels, in that pane) ends it.
    void startBarDrag(bool rowBar);
    void dropBar(int pane, QPoint pos);
    // A release outside the panes: the drag is given up, the bars stay.
    void cancelBarDrag();
    // Double-click on a bar.
    void parkRowBar();
    void parkColumnBar();

    // The layout: both splits at their opening offsets, panes around them.
    void layoutPanes();
    // Copies the source again when its shape differs from pane 0's.
    void followSource();
    // One tick of the parked count.
    Q_INVOKABLE void parkedTick();

    // The panes' current cells and scroll positions at the opening: pane 0 at the
    // source's current cell (row, col) and scroll position (topRow, leftCol); the lower
    // panes start at the current row and the right ones at the current column. Applied
    // once the window is on screen.
    void setStartView(int row, int col, int topRow, int leftCol);

    // Lays the window over the source grid (P_Type 0: in the grid's parent; otherwise
    // in the container's parent) and keeps it there when the grid moves or resizes.
    void placeOverSource(QWidget *container, int type);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void placeNow();
    void applyStartView();
    void applyRects();
    void applyScrollBars();
    void placeColumnSplit(int p);
    void placeRowSplit(int q);
    void parkColumn();
    void parkRow();
    void parkedStateChanged();
    int carryRow(int from, int to, int r) const;
    int carryCol(int from, int to, int c) const;
    void mirrorCell(int i);
    void mirrorSelection(int i);
    void mirrorMouse(int i, bool move, Qt::MouseButtons buttons);
    void copySelTo(int from, std::initializer_list<int> to);
    void syncScroll(int i, Qt::Orientation o);
    void copySizes();
    void scheduleFollow();
    void scheduleSizes();
    int twX(int px) const;
    int twY(int px) const;
    int pxX(int tw) const;
    int pxY(int tw) const;

    SplitParams m_params;
    QWidget *m_area = nullptr;                 // Picture3
    QFrame *m_rowBar = nullptr;                // Picture2
    QFrame *m_colBar = nullptr;                // Picture4
    std::array<QWidget *, 4> m_box{};          // Picture1(0..3)
    std::array<ui::FlexGrid *, 4> m_grid{};    // MSHFlexGrid3(0..3)
    std::array<QRect, 4> m_paneTw{};
    std::array<int, 4> m_scroll{{3, 3, 3, 3}};
    int m_colBarLeft = 0;
    int m_rowBarTop = 0;
    bool m_colParked = false;
    bool m_rowParked = false;
    bool m_rowDragging = false;
    bool m_colDragging = false;
    int m_parkedTicks = 0;
    int m_activePane = 0;
    bool m_mirroring = false;
    bool m_scrolling = false;
    bool m_followPending = false;
    bool m_sizesPending = false;
    bool m_closing = false;
    QTimer *m_parkTimer = nullptr;
    QRubberBand *m_outline = nullptr;
    bool m_barPressed = false;
    QPointer<QWidget> m_container;
    int m_type = 0;
    bool m_placed = false;
    bool m_startPending = false;
    int m_startRow = 0, m_startCol = 0, m_startTop = 0, m_startLeft = 0;
};

// Copies the source grid once more into the four panes (texts, shape, colours, fonts,
// headings and column layout), cutting the header rows out of the lower panes and the
// header columns out of the right ones, while the progress window counts along. A
// source of fewer than 2 rows or 2 columns leaves the panes empty, of the source's
// shape, without a progress window. The system clipboard is not used.
void RefillSplitPanes(ui::FlexGrid *source, FrmSplitgrid1 *window);

// The copy at the opening: as RefillSplitPanes, with the source's background and grid
// lines, and the progress window of the caller's choosing.
void fillSplitPanes(ui::FlexGrid *source, FrmSplitgrid1 *window, bool withLook, Frmprogress *progress);

// The column format line of a grid: per column the alignment sign ("<", "^", ">" or
// none) and the heading of row 0 padded with blanks until it is at least as wide as the
// column in the grid's font; joined by "|".
QString splitFormatLine(const ui::FlexGrid *source);

// Gives a bar (or panel) of the library its raised frame.
void SetSplitterBarStyle(QFrame *bar);

} // namespace raridi::gridwin
