// The in-place cell editor over a register's grid: typing goes into the cell, the keys
// move the current cell, the editor follows the grid.

#include "GridwinTest.h"
#include "gridwin/VqCommon.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gridwin::available());
        reg = makeRegisterWindow();
        g = reg.grid;
        fillFeeRegister(g);
        showWindow(reg.window.get());
    }

    void open(int r, int c, int navOrder = 0)
    {
        g->setCurrentCell(r, c);
        id = gridwin::Vq_ShowGridEditWnd(g, navOrder);
        editor = gridwin::windowById(id);
        ASSERT_NE(editor, nullptr);
        box = editor->findChild<QLineEdit *>(QStringLiteral("Text1"));
        ASSERT_NE(box, nullptr);
    }

    RegisterWindow reg;
    ui::FlexGrid *g = nullptr;
    QString id;
    QWidget *editor = nullptr;
    QLineEdit *box = nullptr;
};

TEST_F(EditorTest, TypingGoesIntoTheCellAndEscPutsTheTextBack)
{
    open(2, 1);
    EXPECT_EQ(editor->objectName(), QStringLiteral("Frmeditgrid1"));
    EXPECT_EQ(editor->parentWidget(), g);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), g->cellRect(2, 1));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("V-B"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("V-B")); // unchanged until something is typed
    EXPECT_EQ(g->HighLight(), 0);

    QTest::keyClicks(box, QStringLiteral("X"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("V-BX"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("C"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("V-C"));

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), QStringLiteral("V-B"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("V-B"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_NE(gridwin::windowById(id), nullptr);

    EXPECT_EQ(gridwin::VQ_HideGridEditWnd(id), QString());
    EXPECT_EQ(gridwin::windowById(id), nullptr);
    EXPECT_EQ(g->HighLight(), 1);
    deleteClosed();
    EXPECT_EQ(g->findChild<QFrame *>(QStringLiteral("Frmeditgrid1")), nullptr);
}

TEST_F(EditorTest, KeysMoveTheCurrentCell)
{
    // The fee register: rows 0 to 6 (one heading row), columns 0 to 4, no fixed column.
    struct Case {
        const char *what;
        int row, col, navOrder;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int wantRow, wantCol;
    };
    const Case cases[] = {
        {"Left on the first column", 2, 0, 0, Qt::Key_Left, Qt::NoModifier, 2, 0},
        {"Left", 2, 3, 0, Qt::Key_Left, Qt::NoModifier, 2, 2},
        {"Ctrl+Left", 2, 3, 0, Qt::Key_Left, Qt::ControlModifier, 2, 0},
        {"Right", 2, 3, 0, Qt::Key_Right, Qt::NoModifier, 2, 4},
        {"Right on the last column", 2, 4, 0, Qt::Key_Right, Qt::NoModifier, 2, 4},
        {"Ctrl+Right", 2, 1, 0, Qt::Key_Right, Qt::ControlModifier, 2, 4},
        {"Home", 4, 3, 0, Qt::Key_Home, Qt::NoModifier, 4, 0},
        {"End", 4, 1, 0, Qt::Key_End, Qt::NoModifier, 4, 4},
        {"Up", 3, 2, 0, Qt::Key_Up, Qt::NoModifier, 2, 2},
        {"Up on the first row", 1, 2, 0, Qt::Key_Up, Qt::NoModifier, 1, 2},
        {"Ctrl+Up", 5, 2, 0, Qt::Key_Up, Qt::ControlModifier, 1, 2},
        {"Down", 3, 2, 0, Qt::Key_Down, Qt::NoModifier, 4, 2},
        {"Ctrl+Down", 2, 2, 0, Qt::Key_Down, Qt::ControlModifier, 6, 2},
        {"Enter across the row", 2, 2, 0, Qt::Key_Return, Qt::NoModifier, 2, 3},
        {"Enter on the last column", 2, 4, 0, Qt::Key_Return, Qt::NoModifier, 3, 0},
        {"Enter on the last cell stays", 6, 4, 0, Qt::Key_Return, Qt::NoModifier, 6, 4},
        {"Enter down the column", 2, 2, 1, Qt::Key_Return, Qt::NoModifier, 3, 2},
        {"Enter on the last row", 6, 2, 1, Qt::Key_Return, Qt::NoModifier, 1, 3},
        {"Tab whatever the order", 2, 2, 1, Qt::Key_Tab, Qt::NoModifier, 2, 3},
        {"Shift+Tab as Tab", 2, 4, 0, Qt::Key_Backtab, Qt::ShiftModifier, 3, 0},
        {"PageDown stops on the last row", 4, 2, 0, Qt::Key_PageDown, Qt::NoModifier, 6, 2},
        {"PageUp stops on the first row", 3, 2, 0, Qt::Key_PageUp, Qt::NoModifier, 1, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        fillFeeRegister(g);
        open(k.row, k.col, k.navOrder);
        QTest::keyClick(box, k.key, k.mods);
        EXPECT_EQ(g->Row(), k.wantRow);
        EXPECT_EQ(g->Col(), k.wantCol);
        // The editor has taken the new cell at once.
        EXPECT_EQ(box->text(), g->TextMatrix(k.wantRow, k.wantCol));
        EXPECT_EQ(editor->geometry(), g->cellRect(k.wantRow, k.wantCol));
        gridwin::VQ_HideGridEditWnd(id);
        deleteClosed();
    }
}

TEST_F(EditorTest, TypingRightAfterAMoveGoesToTheNewCell)
{
    open(1, 2);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClicks(box, QStringLiteral("9"));
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("1200.00"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("1000.009"));
}

TEST_F(EditorTest, FollowsTheGridsCurrentCell)
{
    g->setCellFontBold(false);
    g->setCurrentCell(5, 4);
    g->setCellFontBold(true);
    g->setCellBackColor(QColor(255, 255, 0));
    open(1, 0);
    // A click (or code) on another cell: the editor goes there with its text and look.
    g->setCurrentCell(5, 4);
    EXPECT_EQ(box->text(), QStringLiteral("Paid"));
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(editor->geometry(), g->cellRect(5, 4));
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    g->setCurrentCell(5, 2);
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight); // ColAlignment 7
    g->setCurrentCell(5, 1);
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter); // 4
}

TEST_F(EditorTest, HidesWhileItsCellIsScrolledOutOfView)
{
    fillNumbered(g, 80, 6, 1, 1);
    showWindow(reg.window.get());
    open(2, 2);
    ASSERT_TRUE(editor->isVisible());
    g->setTopRow(40);
    EXPECT_FALSE(editor->isVisible());
    g->setTopRow(1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), g->cellRect(2, 2));
}

TEST_F(EditorTest, AlignmentOfTheOpeningColumn)
{
    const std::pair<int, Qt::Alignment> cases[] = {
        {7, Qt::AlignRight}, {1, Qt::AlignLeft}, {4, Qt::AlignHCenter}, {5, Qt::AlignLeft}, {9, Qt::AlignLeft}};
    for (auto [code, want] : cases) {
        SCOPED_TRACE(code);
        g->setColAlignment(3, code);
        open(2, 3);
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, want);
        gridwin::VQ_HideGridEditWnd(id);
        deleteClosed();
    }
}

} // namespace
