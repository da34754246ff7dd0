#pragma once
// FrmGridChart1: the chart strip laid under a caller's grid.
//
// A low panel holding the chart (MSChart1) and a small vertical toolbar (Toolbar1:
// Close, Zoom, Type, Editor). The grid was made shorter by the strip's height when the
// strip was added; closing the strip (its Close button, HideChartWnd, or closing by
// id) gives the grid its height back, once. The chart is drawn again when the grid
// gains or loses rows or columns, never on a cell edit.
//
// HideChartWnd asks the strip to close by setting its title to "Unload": the strip
// sees its title change and closes itself.

#include "ChartDraw.h"

#include "ui/FlexGrid.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QChartView;
class QToolBar;

namespace raridi::gridwin {

class FrmGridChart1 : public QWidget
{
    Q_OBJECT

public:
    // The strip's height (the panel's, twips): room for the value axis, a legend of a
    // few series and the four toolbar buttons.
    static constexpr int kStripTwips = 2400;

    // grid = ChartGrid; gridHeight = ChartGridHeight (twips), the grid's height before
    // the strip; the strip starts active (ChartActive).
    FrmGridChart1(ui::FlexGrid *grid, int gridHeight, QWidget *parent);

    ui::FlexGrid *grid() const { return m_grid; }
    QChartView *chartView() const { return m_view; } // MSChart1
    QToolBar *toolBar() const { return m_toolbar; }  // Toolbar1
    const ChartData &data() const { return m_data; }
    // The grid's shape at the last drawing (the hidden grid MSHFlexGrid1 of the design).
    int shapeRows() const { return m_shapeRows; }
    int shapeCols() const { return m_shapeCols; }
    void setShape(int rows, int cols);
    int savedGridHeight() const { return m_savedHeight; }
    bool active() const { return m_active; }

    // Draws the data (the strip's own look: bars, legend at the side).
    void setData(const ChartData &data);
    // Docks the strip under the grid and makes the grid shorter by its height (P_Type
    // and the container as VQ_ShowChartWindow takes them). False when the grid has no
    // window to dock in.
    bool dock(QWidget *container, int type);
    // Draws again when the grid's shape differs from the one last drawn.
    void checkShape();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void scheduleCheck();
    void giveHeightBack();

    QPointer<ui::FlexGrid> m_grid;
    QFrame *m_panel = nullptr; // Picture1
    QChartView *m_view = nullptr;
    QToolBar *m_toolbar = nullptr;
    ChartData m_data;
    int m_shapeRows = 0;
    int m_shapeCols = 0;
    int m_savedHeight = 0;
    bool m_active = true;
    bool m_checkPending = false;
    QPointer<QBoxLayout> m_layout; // the grid's layout, when the strip sits in it
};

// Draws the chart again from the grid (point labels as they are), when the grid has at
// least one numeric column; records the grid's shape either way.
void RebuildGridChart(ui::FlexGrid *source, FrmGridChart1 *window);

// The chart editor on a copy of the strip's chart, modal.
void OpenChartEditor(FrmGridChart1 *window);

} // namespace raridi::gridwin
