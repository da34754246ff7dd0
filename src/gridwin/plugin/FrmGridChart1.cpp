/*
 * Shows a grid's data as a chart strip at the foot of the grid and gives the room back when it
 * closes. The caller sets the shape and the data, then calls dock, which either joins the grid's
 * vertical layout or covers the bottom of a shortened grid. From then on, row and column changes
 * in the grid's model schedule a check that redraws the chart if the counts differ. m_active
 * guards these checks and the return of the height, and is cleared by the first close or by the
 * grid's destruction.
 */
#include "FrmGridChart1.h"

#include "FrmChartEditor.h"
#include "FrmSplitgrid1.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QAction>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QLegend>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace raridi::gridwin {

namespace {

// The box layout (the grid's parent's, or one inside it) that holds the grid.
QBoxLayout *boxLayoutOf(QLayout *layout, QWidget *w, int *index)
{
    if (!layout)
        return nullptr;
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        // The index is -1 when the widget is not directly in this box; the search then goes on
        // through the nested layouts below.
        const int i = box->indexOf(w);
        if (i >= 0) {
            *index = i;
            return box;
        }
    }
    // Items holding a widget or a spacer have no layout and are passed over, and the first match
    // ends the search.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            if (QBoxLayout *found = boxLayoutOf(inner, w, index))
                return found;
    return nullptr;
}

} // namespace

// The height passed in must be the one from before docking, as giveHeightBack restores it
// unchanged.
FrmGridChart1::FrmGridChart1(ui::FlexGrid *grid, int gridHeight, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_savedHeight(gridHeight)
{
    setObjectName(QStringLiteral("FrmGridChart1"));
    // Closing also deletes the strip, but only through a deferred deletion, so the object outlives
    // closeEvent for a while.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Picture1"));
    m_panel->setAutoFillBackground(true);
    QPalette ppal = m_panel->palette();
    ppal.setColor(QPalette::Window, ppal.color(QPalette::Base));
    m_panel->setPalette(ppal);
    SetSplitterBarStyle(m_panel);
    outer->addWidget(m_panel);

    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    auto *chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(chart, m_panel);
    m_view->setObjectName(QStringLiteral("MSChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    row->addWidget(m_view, 1);

    m_toolbar = new QToolBar(m_panel);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setOrientation(Qt::Vertical);
    m_toolbar->setIconSize(QSize(16, 16));
    auto button = [this](const char *key, QStyle::StandardPixmap icon, const char *tip) {
        QAction *a = m_toolbar->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(QLatin1String(key));
        a->setToolTip(QLatin1String(tip));
        return a;
    };
    connect(button("Close", QStyle::SP_TitleBarCloseButton, "Close Chart Window"), &QAction::triggered, this,
            [this] { close(); });
    button("Zoom", QStyle::SP_TitleBarMaxButton, "Full Screen");
    button("Type", QStyle::SP_FileDialogDetailedView, "Change Chart Type");
    connect(button("Editor", QStyle::SP_FileDialogContentsView, "Open Chart Editor"), &QAction::triggered, this,
            [this] { OpenChartEditor(this); });
    row->addWidget(m_toolbar, 0);

    // The window is as high as its panel.
    setFixedHeight(ui::twipsToPixelsY(kStripTwips, this));

    if (m_grid) {
        QAbstractItemModel *m = m_grid->model();
        for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                         &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            connect(m, sig, this, &FrmGridChart1::scheduleCheck);
        // Clearing m_active first makes giveHeightBack return at once, so closing does not try to
        // resize a grid that is being destroyed.
        connect(m_grid, &QObject::destroyed, this, [this] {
            m_active = false;
            close();
        });
    }
}

// Records the counts the chart stands for, which checkShape compares with the grid's.
void FrmGridChart1::setShape(int rows, int cols)
{
    m_shapeRows = rows;
    m_shapeCols = cols;
}

void FrmGridChart1::setData(const ChartData &data)
{
    m_data = data;
    // A fresh look on each call, so a rebuild draws with the default settings.
    ChartLook look;
    drawChart(m_view->chart(), m_data, look);
}

// Returns false, with the strip still unplaced, when the grid or a parent for the strip is
// missing; the caller then deletes it.
bool FrmGridChart1::dock(QWidget *container, int type)
{
    ui::FlexGrid *g = m_grid;
    if (!g)
        return false;
    // A container counts only with a non-zero type and a parent of its own; otherwise the strip
    // goes beside the grid.
    QWidget *parent = (type != 0 && container && container->parentWidget()) ? container->parentWidget()
                                                                             : g->parentWidget();
    if (!parent)
        return false;
    const int h = ui::twipsToPixelsY(kStripTwips, this);
    // A grid laid out in a column of widgets: the strip goes in right under it, and
    // the layout takes its height from the grid.
    int index = -1;
    if (parent == g->parentWidget()) {
        QBoxLayout *box = boxLayoutOf(parent->layout(), g, &index);
        if (box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
            setParent(parent);
            // With the grid at index 2, a top-to-bottom box takes the strip at 3. A bottom-to-top
            // box takes it at 2, pushing the grid to 3, which is the place above.
            box->insertWidget(box->direction() == QBoxLayout::TopToBottom ? index + 1 : index, this);
            // A set m_layout tells giveHeightBack to leave the layout instead of resizing the
            // grid.
            m_layout = box;
            show();
            return true;
        }
    }
    // Otherwise the strip takes the bottom of the grid's place, 30 twips further left
    // and 2 pixels wider, and the grid is made shorter.
    setParent(parent);
    // mapTo needs the chosen parent to be an ancestor of the grid.
    const QRect gr(g->mapTo(parent, QPoint(0, 0)), g->size());
    // For a grid at y 100 with height 300 and a strip of 80, the strip starts at 320 and ends
    // level with the grid's old bottom at 400. It is measured before the grid is shortened.
    setGeometry(gr.x() - ui::twipsToPixelsX(30, this), gr.y() + gr.height() - h, gr.width() + 2, h);
    raise();
    show();
    g->setHeight(g->Height() - kStripTwips);
    return true;
}

// One resize can send several model signals; the pending flag folds them into a single check.
void FrmGridChart1::scheduleCheck()
{
    if (m_checkPending || !m_active)
        return;
    m_checkPending = true;
    // Runs once control is back in the event loop, after the change is finished, and not at all if
    // the strip is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so a change made during it can schedule another.
        m_checkPending = false;
        checkShape();
    });
}

void FrmGridChart1::checkShape()
{
    ui::FlexGrid *g = m_grid;
    if (!g || !m_active)
        return;
    // Only the counts matter here: edited texts, or an insertion and a removal that cancel out,
    // leave the chart as drawn.
    if (g->Rows() != m_shapeRows || g->Cols() != m_shapeCols)
        RebuildGridChart(g, this);
}

void FrmGridChart1::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // This is how ClsVqCommon::HideChartWnd closes the strip, by title alone.
    if (e->type() == QEvent::WindowTitleChange && windowTitle() == QStringLiteral("Unload"))
        close();
}

// Works once per strip, since m_active is cleared at the start. In a layout, leaving it frees the
// room; otherwise the grid gets its saved height back.
void FrmGridChart1::giveHeightBack()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_layout) {
        hide();
        m_layout->removeWidget(this);
    } else if (m_grid && m_savedHeight > 0) {
        m_grid->setHeight(m_savedHeight);
    }
    m_savedHeight = 0;
}

void FrmGridChart1::closeEvent(QCloseEvent *e)
{
    giveHeightBack();
    // Lets ClsVqCommon::find treat the strip as gone while its deletion is still pending.
    setProperty("raridiClosed", true);
    e->accept();
}

void RebuildGridChart(ui::FlexGrid *source, FrmGridChart1 *window)
{
    if (!source || !window)
        return;
    // The new counts are stored even when no data comes back, so the same change does not trigger
    // another rebuild; the chart then keeps its last drawing.
    window->setShape(source->Rows(), source->Cols());
    if (const auto data = gridChartData(source, false))
        window->setData(*data);
}

void OpenChartEditor(FrmGridChart1 *window)
{
    if (!window)
        return;
    // The editor lives on the stack, and exec blocks until it is closed. The maximized state is
    // set beforehand, so it applies when the dialog first appears.
    FrmChartEditor editor(window->data(), window);
    editor.setWindowState(editor.windowState() | Qt::WindowMaximized);
    editor.exec();
}

} // namespace raridi::gridwin
