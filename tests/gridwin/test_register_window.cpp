// The register window's Window menu through the library, with the plug-in and
// without it; the progress window; the program going on when the plug-in is missing.

#include "GridwinTest.h"
#include "gridwin/RegisterServices.h"
#include "gridwin/VqCommon.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// Runs the real register window with the library's services installed. Each test gets a new window
// and finds the menu items by key: an item's caption tells its state, and its tagId property holds
// the id of the window it opened.
class RegisterWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services are in place before the window is made, so the menu has them from the
        // start.
        output::RegisterGridServices services;
        gridwin::fillRegisterGridServices(services);
        output::setRegisterGridServices(services);
        w = new output::FrmRaridiRegister;
        w->resize(780, 460);
        fillFeeRegister(w->MSHFlexGrid1);
        w->setTitle(QStringLiteral("Fee Register From 01/04/24 To 31/03/25"));
        showWindow(w);
        g = w->MSHFlexGrid1;
    }
    void TearDown() override
    {
        // A test may have closed and destroyed the window already; the QPointer is then null and
        // there is nothing left to close.
        if (w)
            w->close();
        // close() alone does not destroy the window; this carries out the pending deletion before
        // the services are taken away.
        deleteClosed();
        // The services are shared by the whole program, so they are emptied to keep them from
        // reaching later tests.
        output::setRegisterGridServices({});
    }
    QString text(const char *key) const { return w->item(QLatin1String(key))->text(); }
    // Empty while the item has no window open.
    QString tag(const char *key) const { return w->item(QLatin1String(key))->property("tagId").toString(); }

    // Made with new and destroyed through closing; the QPointer turns null at that moment. g is a
    // plain pointer and does not, so it must not be used once the window is gone.
    QPointer<output::FrmRaridiRegister> w;
    ui::FlexGrid *g = nullptr;
};

TEST_F(RegisterWindowTest, EachItemOpensAndClosesItsWindow)
{
    ASSERT_TRUE(gridwin::available());
    w->chooseItem(QStringLiteral("Split"));
    EXPECT_EQ(text("Split"), QStringLiteral("Unsplit Window"));
    EXPECT_FALSE(g->isEnabled());
    // Kept now because closing the split empties the tag, and the id is needed afterwards to show
    // that the window is gone.
    const QString splitId = tag("Split");
    QWidget *split = gridwin::windowById(splitId);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->geometry(), g->geometry());
    // Pane 1 leaves out the heading row, so its row 0 is row 1 of the register.
    EXPECT_EQ(splitPane(split, 1)->TextMatrix(0, 0), QStringLiteral("Amit Kumar"));
    w->chooseItem(QStringLiteral("Split"));
    EXPECT_EQ(text("Split"), QStringLiteral("Split Window"));
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(tag("Split"), QString());
    EXPECT_EQ(gridwin::windowById(splitId), nullptr);

    g->setCurrentCell(3, 2);
    w->chooseItem(QStringLiteral("Freez"));
    EXPECT_EQ(text("Freez"), QStringLiteral("Unfreez Window"));
    // The grid's Tag marks it as frozen; unfreezing clears it again.
    EXPECT_EQ(g->Tag(), QStringLiteral("FREEZ GRID"));
    // Any toolbar button ends the freeze first.
    w->clickButton(QStringLiteral("Find"));
    EXPECT_EQ(text("Freez"), QStringLiteral("Freez Window"));
    EXPECT_EQ(g->Tag(), QString());
    EXPECT_EQ(g->Rows(), 7);

    // Measured before the strip opens, since the strip takes its height from the grid.
    const int height = g->height();
    w->chooseItem(QStringLiteral("Chart"));
    settle();
    EXPECT_EQ(text("Chart"), QStringLiteral("Hide Chart Window"));
    QWidget *strip = gridwin::windowById(tag("Chart"));
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(g->height(), height - strip->height(), 1); // the strip sits under the grid
    // QRect::bottom() is the last row of pixels inside the grid: for y = 0 and a height of 300 it
    // is 299, so the strip starts at 300.
    EXPECT_EQ(strip->y(), g->geometry().bottom() + 1);
    w->chooseItem(QStringLiteral("Edit"));
    EXPECT_EQ(text("Edit"), QStringLiteral("Noneditable Window"));
    // The grid's highlight is off while the cell editor is open.
    EXPECT_EQ(g->HighLight(), 0);
    w->chooseItem(QStringLiteral("Split"));
    // The ids are copied while the register still exists; its items cannot be asked after it is
    // destroyed.
    const QString ids[] = {tag("Split"), tag("Chart"), tag("Edit")};
    for (const QString &id : ids)
        EXPECT_NE(gridwin::windowById(id), nullptr);

    // Closing the register closes all three.
    w->close();
    // The ids stop being known as soon as the register closes, before the deferred deletion below
    // has run.
    for (const QString &id : ids)
        EXPECT_EQ(gridwin::windowById(id), nullptr);
    deleteClosed();
    EXPECT_TRUE(w.isNull());
}

TEST_F(RegisterWindowTest, TheRegistersCellsAreEditedInPlaceAndCharted)
{
    ASSERT_TRUE(gridwin::available());
    // The cell editor over "Received" of Bina Devi: what is typed goes into the grid.
    g->setCurrentCell(2, 3);
    w->chooseItem(QStringLiteral("Edit"));
    QWidget *editor = gridwin::windowById(tag("Edit"));
    ASSERT_NE(editor, nullptr);
    auto *box = editor->findChild<QLineEdit *>(QStringLiteral("Text1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("1500.00"));
    // Typing then replaces the old amount instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1250.00"));
    // The text is in the grid already, before Enter is pressed.
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("1250.00"));
    // Enter goes across the row: Remarks of the same student.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 4);
    QTest::keyClicks(box, QStringLiteral("Part paid"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("Part paid"));
    w->chooseItem(QStringLiteral("Edit"));
    EXPECT_EQ(gridwin::windowById(tag("Edit")), nullptr);
    EXPECT_EQ(g->HighLight(), 1);

    // The chart strip shows the two amount columns over the students and the total,
    // the edited amount included.
    w->chooseItem(QStringLiteral("Chart"));
    // The strip is laid out through the event loop, so events are run before its chart is read.
    settle();
    QWidget *strip = gridwin::windowById(tag("Chart"));
    ASSERT_NE(strip, nullptr);
    auto *view = strip->findChild<QChartView *>(QStringLiteral("MSChart1"));
    ASSERT_NE(view, nullptr);
    QStringList names;
    QList<QList<double>> values;
    // Each bar set stands for one grid column, labelled with its heading. Series of other kinds
    // are passed over by the cast.
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
            for (QBarSet *set : bars->barSets()) {
                names << set->label();
                QList<double> v;
                for (int i = 0; i < set->count(); ++i)
                    v << set->at(i);
                values << v;
            }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Fees Due"), QStringLiteral("Received")}));
    // Four students, then the total row. The total is charted as the text in its cell and is not
    // added up again: Received still ends in 3600.5, which is 1000 + 1500 + 0 + 1100.5, although
    // the second amount is now 1250. The amounts are exact in binary, so comparing doubles for
    // equality works.
    EXPECT_EQ(values, (QList<QList<double>>{{1200, 1500, 900, 1100.5, 4700.5}, {1000, 1250, 0, 1100.5, 3600.5}}));
    w->chooseItem(QStringLiteral("Chart"));
    EXPECT_EQ(gridwin::windowById(tag("Chart")), nullptr);
}

TEST_F(RegisterWindowTest, WithoutThePluginTheItemsOnlyFlip)
{
    // SetUp has already installed the services with the plug-in present. The menu items therefore
    // still call the library, and each call finds the plug-in missing at that moment.
    GridwinMissing missing;
    ASSERT_FALSE(gridwin::available());
    const int height = g->height();
    w->chooseItem(QStringLiteral("Split"));
    EXPECT_EQ(text("Split"), QStringLiteral("Unsplit Window"));
    // The call gave back an empty id, so the caption flips but no window is recorded.
    EXPECT_EQ(tag("Split"), QString());
    w->chooseItem(QStringLiteral("Split"));
    EXPECT_EQ(text("Split"), QStringLiteral("Split Window"));
    EXPECT_TRUE(g->isEnabled());
    // Choosing each item twice turns it on and off again, so the captions checked below are the
    // starting ones.
    for (const char *key : {"Freez", "Chart", "Edit"}) {
        w->chooseItem(QLatin1String(key));
        w->chooseItem(QLatin1String(key));
    }
    settle();
    EXPECT_EQ(text("Freez"), QStringLiteral("Freez Window"));
    EXPECT_EQ(text("Chart"), QStringLiteral("Show Chart Window"));
    EXPECT_EQ(text("Edit"), QStringLiteral("Editable Window"));
    EXPECT_EQ(g->Tag(), QString());
    // No strip was opened, so no height was taken from the grid.
    EXPECT_EQ(g->height(), height);
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(w->findChildren<QWidget *>(QStringLiteral("FrmGridChart1")).size(), 0);
}

TEST(MissingPlugin, EveryCallDoesNothing)
{
    auto reg = makeRegisterWindow();
    fillFeeRegister(reg.grid);
    showWindow(reg.window.get());
    // An untouched grid as the target of the transfer. It must keep the two rows it is made with,
    // though the source has seven.
    ui::FlexGrid other;
    GridwinMissing missing;
    EXPECT_FALSE(gridwin::available());
    EXPECT_EQ(gridwin::instance(), nullptr);
    ui::FlexGrid *g = reg.grid;
    EXPECT_EQ(gridwin::VQ_ShowSplitWnd(g), QString());
    EXPECT_EQ(gridwin::VQ_HideSplitWnd(QStringLiteral("1")), QString());
    gridwin::VQ_TransferGriddata(g, &other);
    gridwin::VQ_RefreshSplitWnd(g);
    EXPECT_EQ(gridwin::Vq_ShowGridEditWnd(g), QString());
    EXPECT_EQ(gridwin::VQ_HideGridEditWnd(QStringLiteral("1")), QString());
    EXPECT_EQ(gridwin::Vq_FreezGridWnd(g), QString());
    EXPECT_EQ(gridwin::Vq_UnFreezGridWnd(g), QString());
    gridwin::Vq_ShowProgressWnd(10, 5);
    gridwin::Vq_SetProgress(QString(), 10, 10);
    gridwin::Vq_HideProgressWnd();
    EXPECT_EQ(gridwin::VQ_HideWnd(QStringLiteral("1")), QString());
    EXPECT_EQ(gridwin::VQ_ShowChartWindow(g, reg.picture2, 0), QString());
    gridwin::HideChartWnd(QStringLiteral("1"));
    EXPECT_EQ(gridwin::windowById(QStringLiteral("1")), nullptr);
    settle();
    // Nothing was made and nothing changed.
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->Tag(), QString());
    EXPECT_EQ(g->HighLight(), 1);
    EXPECT_EQ(other.Rows(), 2);
    EXPECT_EQ(reg.window->findChildren<QWidget *>(QStringLiteral("FrmSplitgrid1")).size(), 0);
    // The progress window is a top-level window and not a child of the register, so it has to be
    // looked for among the application's windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("Frmprogress"));
}

TEST(MissingPlugin, FoundWhereTheProgramLooks)
{
    // An empty path drops the folder set for the tests, so that the environment variable decides
    // where to look.
    gridwin::setPluginSearchPath({});
    qputenv("RARIDI_PLUGIN_DIR", builtPluginFolder().toLocal8Bit());
    // value(0) gives an empty string for an empty list, so a missing entry fails the check instead
    // of stopping the program.
    EXPECT_EQ(gridwin::pluginSearchPath().value(0), builtPluginFolder());
    // Forgets the result of the earlier search, so that available() really looks again.
    gridwin::resetForTests();
    EXPECT_TRUE(gridwin::available());
    // The variable and the search path belong to the whole process and are put back for later
    // tests. The checks above are EXPECT and not ASSERT, so this runs even when one fails.
    qunsetenv("RARIDI_PLUGIN_DIR");
    useBuiltGridwin();
}

QWidget *progressWindow()
{
    // Looks for a visible window only, so one that is hidden but not yet destroyed counts as
    // closed. Gives null when there is none.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Frmprogress") && w->isVisible())
            return w;
    return nullptr;
}

TEST(ProgressWindow, ShownMovedAndClosed)
{
    ASSERT_TRUE(gridwin::available());
    // Before it is shown, setting and closing do nothing.
    gridwin::Vq_SetProgress(QString(), 10, 5);
    gridwin::Vq_HideProgressWnd();
    EXPECT_EQ(progressWindow(), nullptr);

    gridwin::Vq_ShowProgressWnd(10, 5);
    QWidget *w = progressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  PLEASE WAIT !!! SPLITING GRID DATA ......"));
    auto *bar = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    // The bar shows a percentage: 5 of 10 is 50.
    EXPECT_EQ(bar->value(), 50);
    gridwin::Vq_SetProgress(QStringLiteral("not used"), 10, 10);
    EXPECT_EQ(bar->value(), 100);
    gridwin::Vq_SetProgress(QString(), 0, 3);  // no maximum: the bar stays
    gridwin::Vq_SetProgress(QString(), 10, 30); // beyond 100: stays
    EXPECT_EQ(bar->value(), 100);
    // Showing it again while it is open reuses the same window and bar, which is why w and bar can
    // still be checked. Here 1 of 4 gives 25, so the bar may also go back.
    gridwin::Vq_ShowProgressWnd(4, 1, QStringLiteral("Copying"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Copying"));
    EXPECT_EQ(bar->value(), 25);
    gridwin::Vq_HideProgressWnd();
    EXPECT_EQ(progressWindow(), nullptr);
}

} // namespace
