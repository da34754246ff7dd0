// The split view: a four-pane copy of the register's grid laid over it, cut at the
// current cell; its bars, its following of the grid, and the user's clipboard.

#include "GridwinTest.h"
#include "gridwin/VqCommon.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class SplitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gridwin::available()) << "VQCOMMDLL not found in " << builtPluginFolder().toStdString();
        reg = makeRegisterWindow();
        showWindow(reg.window.get());
    }

    // A window of 60 rows and 20 columns, two heading rows and one fixed column, on
    // cell (r, c).
    QWidget *splitAt(int r, int c)
    {
        fillNumbered(reg.grid, 60, 20, 2, 1);
        reg.grid->setCurrentCell(r, c);
        id = gridwin::VQ_ShowSplitWnd(reg.grid);
        settle();
        return gridwin::windowById(id);
    }

    RegisterWindow reg;
    QString id;
};

// What the source's cell shows in a pane: a blank cell as one blank.
QString copied(const ui::FlexGrid *src, int r, int c)
{
    const QString t = src->TextMatrix(r, c);
    return t.trimmed().isEmpty() ? QStringLiteral(" ") : t;
}

TEST_F(SplitTest, FourPanesCutAtTheCurrentCell)
{
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(split->objectName(), QStringLiteral("FrmSplitgrid1"));
    EXPECT_TRUE(split->isVisible());
    // Laid over the grid, in the grid's window.
    EXPECT_EQ(split->parentWidget(), reg.grid->parentWidget());
    EXPECT_EQ(split->geometry(), reg.grid->geometry());

    struct Expect {
        int rows, cols, fixedRows, fixedCols, row, col, rowOffset, colOffset;
    };
    const Expect want[4] = {
        {60, 20, 2, 1, 5, 3, 0, 0}, // whole grid
        {58, 20, 0, 1, 3, 3, 2, 0}, // without the two heading rows
        {60, 19, 2, 0, 5, 2, 0, 1}, // without the fixed column
        {58, 19, 0, 0, 3, 2, 2, 1}, // without both
    };
    const ui::FlexGrid *src = reg.grid;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ui::FlexGrid *p = splitPane(split, i);
        ASSERT_NE(p, nullptr);
        const Expect &e = want[i];
        EXPECT_EQ(p->Rows(), e.rows);
        EXPECT_EQ(p->Cols(), e.cols);
        EXPECT_EQ(p->FixedRows(), e.fixedRows);
        EXPECT_EQ(p->FixedCols(), e.fixedCols);
        EXPECT_EQ(p->Row(), e.row);
        EXPECT_EQ(p->Col(), e.col);
        int mismatches = 0;
        for (int r = 0; r < p->Rows(); ++r)
            for (int c = 0; c < p->Cols(); ++c) {
                const int sr = r + e.rowOffset, sc = c + e.colOffset;
                // Row 0 holds the padded headings.
                const bool heading = sr == 0;
                const QString got = heading ? p->TextMatrix(r, c).trimmed() : p->TextMatrix(r, c);
                const QString expected = heading ? src->TextMatrix(sr, sc) : copied(src, sr, sc);
                if (got != expected && ++mismatches < 5)
                    ADD_FAILURE() << "pane " << i << " cell " << r << "," << c << ": " << got.toStdString()
                                  << " instead of " << expected.toStdString();
            }
        EXPECT_EQ(mismatches, 0);
    }
    // The lower panes start at the current row, the right ones at the current column.
    EXPECT_EQ(splitPane(split, 1)->TopRow(), 3);
    EXPECT_EQ(splitPane(split, 3)->TopRow(), 3);
    EXPECT_EQ(splitPane(split, 2)->LeftCol(), 2);
    EXPECT_EQ(splitPane(split, 3)->LeftCol(), 2);
    // A row whose first cells are blank keeps its later cells in their columns.
    EXPECT_EQ(splitPane(split, 0)->TextMatrix(3, 0), QStringLiteral(" "));
    EXPECT_EQ(splitPane(split, 0)->TextMatrix(3, 2), QStringLiteral("R3C2"));
    EXPECT_EQ(splitPane(split, 2)->TextMatrix(3, 1), QStringLiteral("R3C2"));
    // The source is left as it was.
    EXPECT_EQ(src->Row(), 5);
    EXPECT_EQ(src->Col(), 3);
}

TEST_F(SplitTest, HeadingsCarryTheColumnAlignmentAndAtLeastTheWidth)
{
    fillFeeRegister(reg.grid);
    reg.grid->setColAlignment(4, 5); // centre-bottom: no sign
    reg.grid->setColWidth(1, -1);    // default width: no blanks added
    reg.grid->setCurrentCell(2, 2);
    id = gridwin::VQ_ShowSplitWnd(reg.grid);
    ui::FlexGrid *p0 = splitPane(gridwin::windowById(id), 0);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0->ColAlignment(0), 1);
    EXPECT_EQ(p0->ColAlignment(1), 4);
    EXPECT_EQ(p0->ColAlignment(2), 7);
    EXPECT_EQ(p0->ColAlignment(4), 9); // as a new grid's column
    EXPECT_EQ(p0->TextMatrix(0, 1), QStringLiteral("Class"));
    EXPECT_TRUE(p0->TextMatrix(0, 0).startsWith(QStringLiteral("Student Name ")));
    for (int c : {0, 2, 3, 4})
        EXPECT_GE(p0->ColWidth(c), reg.grid->ColWidth(c)) << c;
}

TEST_F(SplitTest, TheClipboardKeepsWhatTheUserPutThere)
{
    QClipboard *clip = QGuiApplication::clipboard();
    clip->setText(QStringLiteral("copied by the clerk"));
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(clip->text(), QStringLiteral("copied by the clerk"));
    // A copy made again after the grid changes shape leaves it too.
    reg.grid->setRows(61);
    settle();
    EXPECT_EQ(splitPane(split, 0)->Rows(), 61);
    EXPECT_EQ(clip->text(), QStringLiteral("copied by the clerk"));
    gridwin::VQ_RefreshSplitWnd(reg.grid);
    EXPECT_EQ(clip->text(), QStringLiteral("copied by the clerk"));
}

TEST_F(SplitTest, FollowsTheGridWhenItGainsOrLosesRowsOrColumns)
{
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    reg.grid->setRows(65);
    reg.grid->setTextMatrix(64, 4, QStringLiteral("added"));
    reg.grid->setCols(21);
    settle();
    ui::FlexGrid *p1 = splitPane(split, 1), *p3 = splitPane(split, 3);
    EXPECT_EQ(splitPane(split, 0)->Rows(), 65);
    EXPECT_EQ(splitPane(split, 0)->Cols(), 21);
    EXPECT_EQ(p1->Rows(), 63);
    EXPECT_EQ(p3->Cols(), 20);
    EXPECT_EQ(p3->TextMatrix(62, 3), QStringLiteral("added"));
    // A text changed without a change of shape is not copied until a refresh.
    reg.grid->setTextMatrix(10, 5, QStringLiteral("edited"));
    settle();
    EXPECT_EQ(splitPane(split, 0)->TextMatrix(10, 5), QStringLiteral("R10C5"));
    gridwin::VQ_RefreshSplitWnd(reg.grid);
    EXPECT_EQ(splitPane(split, 0)->TextMatrix(10, 5), QStringLiteral("edited"));
    EXPECT_EQ(p3->TextMatrix(8, 4), QStringLiteral("edited"));
}

// Counts the times a window of that name is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(const char *name) : m_name(QLatin1String(name)) { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == m_name)
            ++shown;
        return false;
    }

private:
    QString m_name;
};

QWidget *visibleProgressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Frmprogress") && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(SplitTest, TheProgressWindowCountsAlongWhileTheGridIsCopied)
{
    ShowCounter progress("Frmprogress");
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(progress.shown, 1);
    EXPECT_EQ(visibleProgressWindow(), nullptr); // gone once the copy is done
    // A copy made again when the grid changes shape counts along too.
    reg.grid->setRows(61);
    settle();
    EXPECT_EQ(progress.shown, 2);
    EXPECT_EQ(visibleProgressWindow(), nullptr);
}

TEST_F(SplitTest, SplitOffsetsAndLimitsComeFromTheCurrentCellAndTheHeadings)
{
    fillNumbered(reg.grid, 60, 20, 2, 1);
    reg.grid->setColWidth(0, 1200);
    reg.grid->setColWidth(1, -1); // the default width counts 1000
    reg.grid->setRowHeight(0, 300);
    reg.grid->setRowHeight(1, 400);
    reg.grid->setRowHeight(2, 250);
    reg.grid->setCurrentCell(4, 3);
    const int cellLeft = reg.grid->CellLeft(), cellTop = reg.grid->CellTop();
    id = gridwin::VQ_ShowSplitWnd(reg.grid);
    QWidget *split = gridwin::windowById(id);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->property("minSplitLeft").toInt(), 1200 + 1000);
    EXPECT_EQ(split->property("minSplitTop").toInt(), 300 + 400 + 250);
    EXPECT_EQ(split->property("splitLeftOffset").toInt(), cellLeft);
    EXPECT_EQ(split->property("splitTopOffset").toInt(), cellTop - 50);
}

TEST_F(SplitTest, SmallGridGivesEmptyPanesOfItsShape)
{
    reg.grid->Clear();
    reg.grid->setRows(1);
    reg.grid->setCols(4);
    reg.grid->setTextMatrix(0, 1, QStringLiteral("only"));
    ShowCounter progress("Frmprogress");
    id = gridwin::VQ_ShowSplitWnd(reg.grid);
    QWidget *split = gridwin::windowById(id);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(progress.shown, 0); // nothing to copy, no progress window
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(splitPane(split, i)->Rows(), 1) << i;
        EXPECT_EQ(splitPane(split, i)->Cols(), 4) << i;
        EXPECT_EQ(splitPane(split, i)->TextMatrix(0, 1), QString()) << i;
    }
}

TEST_F(SplitTest, CurrentCellAndScrollingAreMirrored)
{
    QWidget *split = splitAt(5, 3);
    ui::FlexGrid *p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = splitPane(split, i);
    p[3]->setCurrentCell(20, 6);
    EXPECT_EQ(p[0]->Row(), 22);
    EXPECT_EQ(p[0]->Col(), 7);
    EXPECT_EQ(p[1]->Row(), 20);
    EXPECT_EQ(p[1]->Col(), 7);
    EXPECT_EQ(p[2]->Row(), 22);
    EXPECT_EQ(p[2]->Col(), 6);
    // A selection below the last row and column is carried too.
    p[0]->setRowSel(30);
    p[0]->setColSel(9);
    EXPECT_EQ(p[3]->RowSel(), 28);
    EXPECT_EQ(p[3]->ColSel(), 8);
    // Panes of one row scroll up and down together, panes of one column sideways.
    p[3]->verticalScrollBar()->setValue(p[3]->verticalScrollBar()->value() + 40);
    EXPECT_EQ(p[1]->verticalScrollBar()->value(), p[3]->verticalScrollBar()->value());
    p[3]->horizontalScrollBar()->setValue(p[3]->horizontalScrollBar()->value() + 30);
    EXPECT_EQ(p[2]->horizontalScrollBar()->value(), p[3]->horizontalScrollBar()->value());
}

TEST_F(SplitTest, WidthsGoFromTheTopPanesAndHeightsFromTheLeftOnes)
{
    QWidget *split = splitAt(5, 3);
    ui::FlexGrid *p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = splitPane(split, i);
    focus(p[0]);
    ASSERT_EQ(split->property("activePane").toInt(), 0);
    p[0]->setColWidth(5, 2500);
    p[0]->setRowHeight(9, 600);
    settle();
    EXPECT_EQ(p[1]->ColWidth(5), 2500);
    EXPECT_EQ(p[2]->ColWidth(4), 2500);
    EXPECT_EQ(p[3]->ColWidth(4), 2500);
    EXPECT_EQ(p[2]->RowHeight(9), 600);
    EXPECT_EQ(p[1]->RowHeight(7), 600);
    EXPECT_EQ(p[3]->RowHeight(7), 600);
    // From the bottom-right pane nothing is copied.
    focus(p[3]);
    p[3]->setColWidth(6, 3000);
    settle();
    EXPECT_NE(p[2]->ColWidth(6), 3000);
    EXPECT_NE(p[0]->ColWidth(7), 3000);
}

TEST_F(SplitTest, BarsAreDroppedInsideTheLimitsOrParked)
{
    QWidget *split = splitAt(5, 6);
    ASSERT_NE(split, nullptr);
    auto *colBar = split->findChild<QFrame *>(QStringLiteral("Picture4"));
    auto *rowBar = split->findChild<QFrame *>(QStringLiteral("Picture2"));
    auto *pane0box = split->findChild<QWidget *>(QStringLiteral("Picture1(0)"));
    auto *pane2box = split->findChild<QWidget *>(QStringLiteral("Picture1(2)"));
    ASSERT_TRUE(colBar && rowBar && pane0box && pane2box);

    // Dragging the column bar into pane 0 and dropping it there places it.
    const QPoint start = colBar->rect().center();
    QTest::mousePress(colBar, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(60, 0)), colBar->mapToGlobal(QPointF(start - QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(colBar, &move);
    const QPoint drop = start - QPoint(60, 0);
    const int dropX = colBar->mapTo(split, drop).x();
    QTest::mouseRelease(colBar, Qt::LeftButton, Qt::NoModifier, drop);
    EXPECT_NEAR(colBar->x(), dropX, 1);
    EXPECT_NEAR(pane2box->x(), dropX + ui::twipsToPixelsX(120), 1);
    EXPECT_FALSE(split->property("columnBarParked").toBool());
    EXPECT_FALSE(split->property("rowBarParked").toBool());

    // A double-click parks a bar at the far edge: the far panes 100 twips wide.
    QTest::mouseDClick(colBar, Qt::LeftButton);
    EXPECT_NEAR(pane2box->width(), ui::twipsToPixelsX(100), 1);
    EXPECT_NEAR(colBar->x(), split->width() - ui::twipsToPixelsX(135 + 150), 1);
    EXPECT_TRUE(split->property("columnBarParked").toBool());

    // A drop at the top edge (not farther than the heading rows) parks the row bar.
    const QPoint rstart = rowBar->rect().center();
    QTest::mousePress(rowBar, Qt::LeftButton, Qt::NoModifier, rstart);
    const QPoint up = rowBar->mapFrom(split, QPoint(rstart.x(), 2));
    QMouseEvent rmove(QEvent::MouseMove, QPointF(up), rowBar->mapToGlobal(QPointF(up)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rowBar, &rmove);
    QTest::mouseRelease(rowBar, Qt::LeftButton, Qt::NoModifier, up);
    auto *pane1box = split->findChild<QWidget *>(QStringLiteral("Picture1(1)"));
    EXPECT_NEAR(pane1box->height(), ui::twipsToPixelsY(100), 1);
    EXPECT_NEAR(rowBar->y(), split->height() - ui::twipsToPixelsY(135 + 150), 1);
    EXPECT_TRUE(split->property("rowBarParked").toBool());
}

TEST_F(SplitTest, BothBarsParkedCloseTheWindowAfter600Ticks)
{
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    auto *colBar = split->findChild<QFrame *>(QStringLiteral("Picture4"));
    auto *rowBar = split->findChild<QFrame *>(QStringLiteral("Picture2"));
    QTest::mouseDClick(colBar, Qt::LeftButton);
    QTest::mouseDClick(rowBar, Qt::LeftButton);
    // The ticks are driven here one by one instead of by the clock.
    auto tick = [&] { QMetaObject::invokeMethod(split, "parkedTick"); };
    for (int i = 0; i < 600; ++i)
        tick();
    EXPECT_EQ(split->property("parkedTicks").toInt(), 600);
    EXPECT_NE(gridwin::windowById(id), nullptr);
    tick();
    EXPECT_EQ(gridwin::windowById(id), nullptr);
}

TEST_F(SplitTest, AResizePutsTheBarsBackAtTheCurrentCellButKeepsThemParked)
{
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    auto *colBar = split->findChild<QFrame *>(QStringLiteral("Picture4"));
    auto *rowBar = split->findChild<QFrame *>(QStringLiteral("Picture2"));
    const int colX = colBar->x(), rowY = rowBar->y();
    EXPECT_NEAR(colX, ui::twipsToPixelsX(split->property("splitLeftOffset").toInt()), 1);
    EXPECT_NEAR(rowY, ui::twipsToPixelsY(split->property("splitTopOffset").toInt()), 1);
    QTest::mouseDClick(colBar, Qt::LeftButton);
    QTest::mouseDClick(rowBar, Qt::LeftButton);
    ASSERT_NE(colBar->x(), colX);

    // The register's grid changes size: the split window follows it, and the bars go back.
    reg.grid->resize(reg.grid->width() - 40, reg.grid->height() - 30);
    settle();
    EXPECT_EQ(split->geometry(), reg.grid->geometry());
    EXPECT_EQ(colBar->x(), colX);
    EXPECT_EQ(rowBar->y(), rowY);
    EXPECT_TRUE(split->property("columnBarParked").toBool());
    EXPECT_TRUE(split->property("rowBarParked").toBool());
}

TEST_F(SplitTest, EscInAPaneAndCloseByIdEndTheWindow)
{
    QWidget *split = splitAt(5, 3);
    ASSERT_NE(split, nullptr);
    QTest::keyClick(splitPane(split, 3), Qt::Key_Escape);
    EXPECT_EQ(gridwin::windowById(id), nullptr);
    deleteClosed();

    splitAt(6, 2);
    ASSERT_NE(gridwin::windowById(id), nullptr);
    EXPECT_EQ(gridwin::VQ_HideSplitWnd(QStringLiteral("   ")), QString());
    EXPECT_EQ(gridwin::VQ_HideSplitWnd(QStringLiteral("no window")), QString());
    EXPECT_NE(gridwin::windowById(id), nullptr);
    EXPECT_EQ(gridwin::VQ_HideWnd(id), QString());
    EXPECT_EQ(gridwin::windowById(id), nullptr);
    deleteClosed();
    EXPECT_EQ(reg.window->findChild<QWidget *>(QStringLiteral("FrmSplitgrid1")), nullptr);
    // A closed id stays closed.
    EXPECT_EQ(gridwin::VQ_HideSplitWnd(id), QString());
}

TEST(TransferGriddata, CopiesShapeAndChangedTextsOnly)
{
    ui::FlexGrid src, dst;
    src.setCols(3);
    src.setRows(3);
    src.setFixedRows(1);
    src.setFixedCols(0);
    src.setTextMatrix(0, 0, QStringLiteral("Name"));
    src.setTextMatrix(1, 1, QStringLiteral("  12.50"));
    src.setTextMatrix(2, 2, QStringLiteral("z"));
    dst.setCols(5);
    dst.setRows(2);
    dst.setFixedRows(0);
    dst.setTextMatrix(1, 1, QStringLiteral("12.50 "));
    gridwin::VQ_TransferGriddata(&src, &dst);
    EXPECT_EQ(dst.Rows(), 3);
    EXPECT_EQ(dst.Cols(), 3);
    EXPECT_EQ(dst.FixedRows(), 1);
    EXPECT_EQ(dst.FixedCols(), 0);
    EXPECT_EQ(dst.TextMatrix(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(dst.TextMatrix(1, 1), QStringLiteral("12.50 ")); // equal but for blanks: kept
    EXPECT_EQ(dst.TextMatrix(2, 2), QStringLiteral("z"));
}

} // namespace
