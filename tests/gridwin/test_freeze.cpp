// Freezing a register's grid at its current cell and unfreezing it again.

#include "GridwinTest.h"
#include "gridwin/VqCommon.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <gtest/gtest.h>
#include <vector>

using namespace raridi;
using namespace raridi::test;

namespace {

class FreezeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gridwin::available());
        reg = makeRegisterWindow();
        showWindow(reg.window.get());
        g = reg.grid;
        fillNumbered(g, 40, 20, 1, 1);
        // What registers and text printing keep in the grid.
        g->setRowData(2, 999999);
        g->setRowData(4, 3);
        g->setColData(2, 102);
        g->setColData(3, 4711);
        g->setRowHeight(2, 400);
        g->setColWidth(2, 1500);
        settle();
    }

    struct Snapshot {
        int rows, cols, fixedRows, fixedCols;
        std::vector<QString> texts;
        std::vector<int> rowData, colData, heights, widths;
    };
    Snapshot snap() const
    {
        Snapshot s{g->Rows(), g->Cols(), g->FixedRows(), g->FixedCols(), {}, {}, {}, {}, {}};
        for (int r = 0; r < g->Rows(); ++r) {
            s.rowData.push_back(g->RowData(r));
            s.heights.push_back(g->RowHeight(r));
            for (int c = 0; c < g->Cols(); ++c)
                s.texts.push_back(g->TextMatrix(r, c));
        }
        for (int c = 0; c < g->Cols(); ++c) {
            s.colData.push_back(g->ColData(c));
            s.widths.push_back(g->ColWidth(c));
        }
        return s;
    }
    void expectSame(const Snapshot &a, const Snapshot &b) const
    {
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.cols, b.cols);
        EXPECT_EQ(a.fixedRows, b.fixedRows);
        EXPECT_EQ(a.fixedCols, b.fixedCols);
        EXPECT_EQ(a.texts, b.texts);
        EXPECT_EQ(a.rowData, b.rowData);
        EXPECT_EQ(a.colData, b.colData);
        EXPECT_EQ(a.heights, b.heights);
        EXPECT_EQ(a.widths, b.widths);
    }

    RegisterWindow reg;
    ui::FlexGrid *g = nullptr;
};

TEST_F(FreezeTest, FreezesAtTheCurrentCellAndComesBack)
{
    g->setCurrentCell(4, 2);
    const Snapshot before = snap();
    EXPECT_EQ(gridwin::Vq_FreezGridWnd(g), QStringLiteral("Unfreez Grid"));
    EXPECT_EQ(g->Tag(), QStringLiteral("FREEZ GRID"));
    EXPECT_EQ(g->Rows(), 41);
    EXPECT_EQ(g->Cols(), 21);
    EXPECT_EQ(g->FixedRows(), 5);
    EXPECT_EQ(g->FixedCols(), 3);
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->GridLines(), 3);
    EXPECT_EQ(g->GridLinesFixed(), 3);
    // The separators: an empty thin row and column at the current cell.
    EXPECT_EQ(g->RowHeight(4), 20);
    EXPECT_EQ(g->ColWidth(2), 20);
    EXPECT_EQ(g->TextMatrix(4, 5), QString());
    EXPECT_EQ(g->TextMatrix(5, 3), QStringLiteral("R4C2"));
    // The frozen part looks like ordinary cells; the former headings keep their look.
    EXPECT_EQ(g->BackColorFixed(), g->BackColor());
    g->setCurrentCell(0, 1);
    EXPECT_EQ(g->CellBackColor(), QColor(0xDC, 0xDC, 0xDC));
    g->setCurrentCell(5, 3);
    // Marks and keep counts travel with their rows and columns.
    EXPECT_EQ(g->RowData(2), 999999);
    EXPECT_EQ(g->RowData(5), 3);
    EXPECT_EQ(g->ColData(3), 102);
    EXPECT_EQ(g->ColData(4), 4711);

    EXPECT_EQ(gridwin::Vq_UnFreezGridWnd(g), QStringLiteral("Freez Grid"));
    expectSame(snap(), before);
    EXPECT_EQ(g->Tag(), QString());
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->BackColorFixed(), QColor(0xDC, 0xDC, 0xDC));
    // Grid lines come back as inset (fixed) and flat, whatever they were.
    EXPECT_EQ(g->GridLines(), 1);
    EXPECT_EQ(g->GridLinesFixed(), 2);
}

TEST_F(FreezeTest, ScrolledRowsAndColumnsAreCollapsedAndGivenBack)
{
    g->setTopRow(6);
    g->setLeftCol(3);
    g->setCurrentCell(8, 4);
    ASSERT_EQ(g->TopRow(), 6);
    ASSERT_EQ(g->LeftCol(), 3);
    const Snapshot before = snap();
    gridwin::Vq_FreezGridWnd(g);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(g->RowHeight(r), 1) << r;
    for (int c = 1; c <= 2; ++c)
        EXPECT_EQ(g->ColWidth(c), 1) << c;
    // The collapsed sizes are kept apart: the rows' and columns' own values stay.
    EXPECT_EQ(g->RowData(2), 999999);
    EXPECT_EQ(g->RowData(4), 3);
    EXPECT_EQ(g->ColData(2), 102);
    EXPECT_EQ(g->RowData(1), 0);

    gridwin::Vq_UnFreezGridWnd(g);
    expectSame(snap(), before);
    EXPECT_EQ(g->TopRow(), 6);
    EXPECT_EQ(g->LeftCol(), 3);
    EXPECT_EQ(g->Row(), 8);
    EXPECT_EQ(g->Col(), 4);
}

TEST_F(FreezeTest, FreezesDoNotStackAndUnfreezingAnOpenGridDoesNothing)
{
    const Snapshot before = snap();
    EXPECT_EQ(gridwin::Vq_UnFreezGridWnd(g), QString());
    expectSame(snap(), before);

    g->setCurrentCell(4, 2);
    gridwin::Vq_FreezGridWnd(g);
    g->setCurrentCell(10, 6);
    gridwin::Vq_FreezGridWnd(g); // undoes the first, then freezes at (9, 5)
    EXPECT_EQ(g->Rows(), 41);
    EXPECT_EQ(g->Cols(), 21);
    EXPECT_EQ(g->FixedRows(), 10);
    EXPECT_EQ(g->FixedCols(), 6);
    gridwin::Vq_UnFreezGridWnd(g);
    expectSame(snap(), before);
}

TEST_F(FreezeTest, GridWithoutHeadingsKeepsItsCellColours)
{
    fillNumbered(g, 10, 5, 0, 0);
    g->setCurrentCell(3, 2);
    gridwin::Vq_FreezGridWnd(g);
    g->setCurrentCell(0, 0);
    EXPECT_EQ(g->CellBackColor(), g->BackColor()); // nothing painted with the heading colour
    g->setCurrentCell(4, 3);
    gridwin::Vq_UnFreezGridWnd(g);
    EXPECT_EQ(g->Rows(), 10);
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 2);
}

TEST_F(FreezeTest, SplittingAFrozenGridUnfreezesItFirst)
{
    g->setCurrentCell(6, 3);
    gridwin::Vq_FreezGridWnd(g);
    ASSERT_EQ(g->Row(), 7);
    const QString id = gridwin::VQ_ShowSplitWnd(g);
    EXPECT_EQ(g->Tag(), QString());
    EXPECT_EQ(g->Rows(), 40);
    QWidget *split = gridwin::windowById(id);
    ASSERT_NE(split, nullptr);
    // The panes are cut at the cell the user was on.
    EXPECT_EQ(splitPane(split, 0)->Row(), 6);
    EXPECT_EQ(splitPane(split, 0)->Col(), 3);
    EXPECT_EQ(splitPane(split, 3)->TextMatrix(splitPane(split, 3)->Row(), splitPane(split, 3)->Col()),
              QStringLiteral("R6C3"));
    gridwin::VQ_HideSplitWnd(id);
}

} // namespace
