// The chart strip under a register's grid and the chart editor.

#include "GridwinTest.h"
#include "gridwin/VqCommon.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <functional>

using namespace raridi;
using namespace raridi::test;

namespace {

// What a chart shows: per bar set (series) its name and values, and the category
// labels.
struct Plotted {
    QStringList series;
    QList<QList<double>> values;
    QStringList categories;
};

Plotted plotted(QWidget *strip)
{
    Plotted p;
    auto *view = strip ? strip->findChild<QChartView *>(QStringLiteral("MSChart1")) : nullptr;
    if (!view)
        return p;
    for (QAbstractSeries *s : view->chart()->series())
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
            for (QBarSet *set : bars->barSets()) {
                p.series << set->label();
                QList<double> v;
                for (int i = 0; i < set->count(); ++i)
                    v << set->at(i);
                p.values << v;
            }
    for (QAbstractAxis *a : view->chart()->axes(Qt::Horizontal))
        if (auto *cat = qobject_cast<QBarCategoryAxis *>(a))
            for (const QString &c : cat->categories())
                p.categories << QString(c).remove(QChar(0x200B));
    return p;
}

class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gridwin::available());
    }
    void makeWindow(bool laidOut)
    {
        reg = makeRegisterWindow(laidOut);
        fillFeeRegister(reg.grid);
        showWindow(reg.window.get());
        settle();
    }
    QWidget *showChart()
    {
        id = gridwin::VQ_ShowChartWindow(reg.grid, reg.picture2, 0);
        settle();
        return gridwin::windowById(id);
    }

    RegisterWindow reg;
    QString id;
};

TEST_F(ChartTest, NumericColumnsAreChartedOverTheNonBlankRows)
{
    makeWindow(false);
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->objectName(), QStringLiteral("FrmGridChart1"));
    const Plotted p = plotted(strip);
    // Class and Remarks hold texts: no series. The blank row is no point.
    EXPECT_EQ(p.series, (QStringList{QStringLiteral("Fees Due"), QStringLiteral("Received")}));
    EXPECT_EQ(p.categories, (QStringList{QStringLiteral("Amit Kumar"), QStringLiteral("Bina Devi"),
                                         QStringLiteral("Chetan Rao"), QStringLiteral("Deepa Singh"),
                                         QStringLiteral("TOTAL")}));
    ASSERT_EQ(p.values.size(), 2);
    EXPECT_EQ(p.values[0], (QList<double>{1200, 1500, 900, 1100.5, 4700.5}));
    EXPECT_EQ(p.values[1], (QList<double>{1000, 1500, 0, 1100.5, 3600.5}));
    auto *view = strip->findChild<QChartView *>(QStringLiteral("MSChart1"));
    EXPECT_TRUE(view->chart()->legend()->isVisible());
}

TEST_F(ChartTest, StripTakesTheBottomOfTheGridAndGivesItBackOnce)
{
    makeWindow(false);
    const QRect gridBefore = reg.grid->geometry();
    const int heightTwips = reg.grid->Height();
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    const int stripPx = ui::twipsToPixelsY(2400);
    EXPECT_EQ(strip->parentWidget(), reg.window.get());
    EXPECT_EQ(strip->height(), stripPx);
    EXPECT_EQ(reg.grid->y(), gridBefore.y());
    EXPECT_NEAR(reg.grid->height(), gridBefore.height() - stripPx, 1);
    EXPECT_NEAR(strip->y(), gridBefore.bottom() + 1 - stripPx, 1);
    EXPECT_EQ(strip->width(), gridBefore.width() + 2);

    gridwin::HideChartWnd(id);
    EXPECT_EQ(gridwin::windowById(id), nullptr);
    EXPECT_EQ(reg.grid->Height(), heightTwips);
    // Closing once more, by any way, changes nothing.
    gridwin::HideChartWnd(id);
    gridwin::VQ_HideWnd(id);
    deleteClosed();
    EXPECT_EQ(reg.grid->Height(), heightTwips);
    EXPECT_EQ(reg.window->findChild<QWidget *>(QStringLiteral("FrmGridChart1")), nullptr);

    // The strip's own Close button does the same.
    strip = showChart();
    ASSERT_NE(strip, nullptr);
    strip->findChild<QAction *>(QStringLiteral("Close"))->trigger();
    EXPECT_EQ(reg.grid->Height(), heightTwips);
    EXPECT_EQ(gridwin::windowById(id), nullptr);
}

TEST_F(ChartTest, TheStripsToolbarButtons)
{
    makeWindow(false);
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    const std::pair<const char *, const char *> buttons[] = {{"Close", "Close Chart Window"},
                                                             {"Zoom", "Full Screen"},
                                                             {"Type", "Change Chart Type"},
                                                             {"Editor", "Open Chart Editor"}};
    for (const auto &[key, tip] : buttons) {
        auto *a = strip->findChild<QAction *>(QLatin1String(key));
        ASSERT_NE(a, nullptr) << key;
        EXPECT_EQ(a->toolTip(), QLatin1String(tip));
    }
    // Zoom and Type do nothing.
    const int height = reg.grid->Height();
    const Plotted before = plotted(strip);
    for (const char *key : {"Zoom", "Type"})
        strip->findChild<QAction *>(QLatin1String(key))->trigger();
    settle();
    EXPECT_EQ(gridwin::windowById(id), strip);
    EXPECT_EQ(reg.grid->Height(), height);
    EXPECT_EQ(plotted(strip).values, before.values);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ChartTest, InALaidOutWindowTheStripGoesUnderTheGrid)
{
    makeWindow(true);
    const int before = reg.grid->height();
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    settle();
    EXPECT_NEAR(reg.grid->height(), before - strip->height(), 1);
    EXPECT_EQ(strip->y(), reg.grid->geometry().bottom() + 1);
    gridwin::HideChartWnd(id);
    deleteClosed();
    settle();
    EXPECT_EQ(reg.grid->height(), before);
}

TEST_F(ChartTest, RedrawnWhenTheGridChangesShapeNotOnEdits)
{
    makeWindow(false);
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    reg.grid->setTextMatrix(1, 2, QStringLiteral("5"));
    settle();
    EXPECT_EQ(plotted(strip).values[0].value(0), 1200);
    reg.grid->setRows(8);
    reg.grid->setTextMatrix(7, 0, QStringLiteral("7"));
    reg.grid->setTextMatrix(7, 2, QStringLiteral("250"));
    settle();
    const Plotted p = plotted(strip);
    EXPECT_EQ(p.values[0], (QList<double>{5, 1500, 900, 1100.5, 4700.5, 250}));
    // A numeric label is drawn as it is when the chart is drawn again.
    EXPECT_EQ(p.categories.value(5), QStringLiteral("7"));
}

TEST_F(ChartTest, NumericLabelsAndColumnsAsTheTestsRead)
{
    makeWindow(false);
    ui::FlexGrid *g = reg.grid;
    g->Clear();
    g->setRows(4);
    g->setCols(5);
    const QStringList rows[] = {
        {"Sno", "Amount", "Mixed", "Empty", "Thousands"},
        {"1", "10", "5", "", "1,234.50"},
        {"2", "20", "word", "", " 7 "},
        {"3", "1e2", "6", "  ", "-12,00,000"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            g->setTextMatrix(r, c, rows[r][c]);
    const Plotted p = plotted(showChart());
    EXPECT_EQ(p.categories, (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    EXPECT_EQ(p.series, (QStringList{QStringLiteral("Amount"), QStringLiteral("Empty"), QStringLiteral("Thousands")}));
    ASSERT_EQ(p.values.size(), 3);
    EXPECT_EQ(p.values[0], (QList<double>{10, 20, 100}));
    EXPECT_EQ(p.values[1], (QList<double>{0, 0, 0}));
    EXPECT_EQ(p.values[2], (QList<double>{1234.5, 7, -1200000})); // thousands commas as such
}

TEST_F(ChartTest, GridWithoutDataRowsShowsOnePointOfTheHeadings)
{
    makeWindow(false);
    ui::FlexGrid *g = reg.grid;
    g->Clear();
    g->setRows(3);
    g->setCols(3);
    const QStringList heads = {QStringLiteral("Name"), QStringLiteral("12 Items"), QStringLiteral("Total")};
    for (int c = 0; c < 3; ++c)
        g->setTextMatrix(0, c, heads[c]);
    const Plotted p = plotted(showChart());
    EXPECT_EQ(p.series, (QStringList{QStringLiteral("12 Items"), QStringLiteral("Total")}));
    ASSERT_EQ(p.categories.size(), 1);
    EXPECT_EQ(p.categories[0].trimmed(), QString());
    EXPECT_EQ(p.values, (QList<QList<double>>{{12}, {0}}));
}

TEST_F(ChartTest, GridWithoutNumericColumnGetsNoStrip)
{
    makeWindow(false);
    ui::FlexGrid *g = reg.grid;
    for (int r = 1; r < g->Rows(); ++r)
        for (int c : {2, 3})
            g->setTextMatrix(r, c, QStringLiteral("n/a"));
    const int before = g->Height();
    EXPECT_EQ(gridwin::VQ_ShowChartWindow(g, reg.picture2, 0), QString());
    EXPECT_EQ(g->Height(), before);
    EXPECT_EQ(reg.window->findChild<QWidget *>(QStringLiteral("FrmGridChart1")), nullptr);
    gridwin::HideChartWnd(QString());
    EXPECT_EQ(g->Height(), before);
}

// Runs check on the chart editor once it is up (it is modal), then closes it.
void withEditor(QWidget *strip, const std::function<void(QWidget *)> &check)
{
    bool ran = false;
    QTimer::singleShot(0, strip, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        ran = editor != nullptr;
        if (editor) {
            check(editor);
            editor->close();
        }
    });
    strip->findChild<QAction *>(QStringLiteral("Editor"))->trigger();
    EXPECT_TRUE(ran) << "the chart editor did not open";
}

// The kinds of series the editor's chart holds, in order.
QList<QAbstractSeries::SeriesType> kinds(QWidget *editor)
{
    QList<QAbstractSeries::SeriesType> k;
    for (QAbstractSeries *s : editor->findChild<QChartView *>(QStringLiteral("MSChart1"))->chart()->series())
        k << s->type();
    return k;
}

TEST_F(ChartTest, EditorCyclesTheChartTypesAndTogglesItsSettings)
{
    makeWindow(false);
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    using T = QAbstractSeries;
    withEditor(strip, [](QWidget *editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Chart Editor"));
        EXPECT_TRUE(editor->windowState() & Qt::WindowMaximized);
        auto *chartType = editor->findChild<QToolButton *>(QStringLiteral("Chtype"));
        auto *note = editor->findChild<QLabel *>(QStringLiteral("Label1"));
        ASSERT_TRUE(chartType && note);
        EXPECT_EQ(chartType->text(), QStringLiteral("Chart Type    "));
        EXPECT_EQ(chartType->property("Tag").toString(), QStringLiteral("1"));
        EXPECT_EQ(kinds(editor), (QList<T::SeriesType>{T::SeriesTypeBar}));
        // Twelve clicks run through T2 to T12 and back to T1.
        const QList<QList<T::SeriesType>> want = {
            {T::SeriesTypeBar},                                       // T2 3D bar, drawn flat
            {T::SeriesTypePie, T::SeriesTypePie, T::SeriesTypePie, T::SeriesTypePie, T::SeriesTypePie},
            {T::SeriesTypeScatter, T::SeriesTypeScatter},             // T4
            {T::SeriesTypeLine, T::SeriesTypeLine},                   // T5
            {T::SeriesTypeLine, T::SeriesTypeLine},                   // T6
            {T::SeriesTypeArea, T::SeriesTypeArea},                   // T7
            {T::SeriesTypeArea, T::SeriesTypeArea},                   // T8
            {T::SeriesTypeLine, T::SeriesTypeLine},                   // T9 step
            {T::SeriesTypeLine, T::SeriesTypeLine},                   // T10
            {T::SeriesTypeBar, T::SeriesTypeLine},                    // T11 combination
            {T::SeriesTypeBar, T::SeriesTypeLine},                    // T12
            {T::SeriesTypeBar},                                       // T1
        };
        for (int i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i + 2);
            chartType->click();
            EXPECT_EQ(kinds(editor), want[i]);
            const int n = i + 2 > 12 ? 1 : i + 2;
            EXPECT_EQ(chartType->property("Tag").toString(), QString::number(n));
            // 3D types are drawn flat, and the editor says so.
            const bool threeD = n == 2 || n == 6 || n == 8 || n == 10 || n == 12;
            EXPECT_EQ(note->isVisibleTo(editor), threeD);
        }
        // A choice from the menu does not move the button's count.
        chartType->menu()->findChild<QAction *>(QStringLiteral("T7"))->trigger();
        EXPECT_EQ(kinds(editor), (QList<T::SeriesType>{T::SeriesTypeArea, T::SeriesTypeArea}));
        chartType->click();
        EXPECT_EQ(chartType->property("Tag").toString(), QStringLiteral("2"));
        EXPECT_EQ(kinds(editor), (QList<T::SeriesType>{T::SeriesTypeBar}));

        // The projection is not drawn; the note says so.
        editor->findChild<QToolButton *>(QStringLiteral("Projection"))->click();
        EXPECT_TRUE(note->text().contains(QStringLiteral("Oblique")));

        auto *view = editor->findChild<QChartView *>(QStringLiteral("MSChart1"));
        auto *legend = editor->findChild<QToolButton *>(QStringLiteral("Legend"));
        legend->click();
        EXPECT_FALSE(view->chart()->legend()->isVisible());
        legend->click();
        EXPECT_TRUE(view->chart()->legend()->isVisible());

        editor->findChild<QToolButton *>(QStringLiteral("Stack"))->click();
        EXPECT_EQ(kinds(editor), (QList<T::SeriesType>{T::SeriesTypeStackedBar}));
        editor->findChild<QToolButton *>(QStringLiteral("Invert"))->click();
        auto values = view->chart()->axes(Qt::Vertical);
        ASSERT_FALSE(values.isEmpty());
        EXPECT_TRUE(values.first()->isReverse());

        chartType->menu()->findChild<QAction *>(QStringLiteral("T5"))->trigger();
        editor->findChild<QToolButton *>(QStringLiteral("Marker"))->click();
        for (QAbstractSeries *s : view->chart()->series())
            EXPECT_TRUE(static_cast<QLineSeries *>(s)->pointsVisible());
    });
    // Nothing done in the editor reaches the strip.
    auto *stripView = strip->findChild<QChartView *>(QStringLiteral("MSChart1"));
    ASSERT_EQ(stripView->chart()->series().size(), 1);
    EXPECT_EQ(stripView->chart()->series().first()->type(), QAbstractSeries::SeriesTypeBar);
    EXPECT_TRUE(stripView->chart()->legend()->isVisible());
    // Each opening starts from the designed tags.
    withEditor(strip, [](QWidget *editor) {
        EXPECT_EQ(editor->findChild<QToolButton *>(QStringLiteral("Chtype"))->property("Tag").toString(),
                  QStringLiteral("1"));
        EXPECT_EQ(editor->findChild<QToolButton *>(QStringLiteral("Projection"))->property("Tag").toString(),
                  QStringLiteral("13"));
    });
}

TEST_F(ChartTest, EditorButtonsAndChartTypeMenusReadAsDesigned)
{
    makeWindow(false);
    QWidget *strip = showChart();
    ASSERT_NE(strip, nullptr);
    withEditor(strip, [](QWidget *editor) {
        auto *bar = editor->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
        ASSERT_NE(bar, nullptr);
        QStringList captions;
        for (QToolButton *b : bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (!b->text().isEmpty())
                captions << b->text();
        EXPECT_EQ(captions, (QStringList{"Chart Type    ", "Projection   ", "Hide Legend  ", "Show Markers  ",
                                         "Stack Series  ", "Invert Chart  ", "Format Chart  ", "Chart Data  ",
                                         "Chart Axis  ", "Export To Excel  ", "Print Preview  "}));
        const QStringList entries = {"2D Bar/Pictograph", "3D Bar (Column)", "Pie", "XY (Scatter)", "2D Line",
                                     "3D Line (Tape)", "2D Area", "3D Area", "2D Step", "3D Step",
                                     "2D Combination", "3D Combination", "Frontal", "Oblique", "Orthogonal",
                                     "Overhead", "Perspective"};
        QStringList shown;
        for (const char *key : {"Chtype", "Projection"})
            for (QAction *a : editor->findChild<QToolButton *>(QLatin1String(key))->menu()->actions())
                shown << a->text();
        EXPECT_EQ(shown, entries);
        // The buttons without a key do nothing.
        const QList<QAbstractSeries::SeriesType> before = kinds(editor);
        for (const char *name : {"FormatChart", "ChartData", "ChartAxis", "ExportToExcel", "PrintPreview"})
            editor->findChild<QToolButton *>(QLatin1String(name))->click();
        EXPECT_EQ(kinds(editor), before);
        EXPECT_TRUE(editor->isVisible());
    });
}

} // namespace
