// FlexGrid: the members the screens rely on, driven through the public calls and,
// for the user's side, through QTest mouse and key events.

#include "support/ClerkFixture.h" // readable texts in the failures
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextLayout>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using raridi::ui::FlexGrid;

namespace {

// A grid of rows x cols with no fixed cells and "r,c" in every cell.
std::unique_ptr<FlexGrid> filledGrid(int rows, int cols, int fixedRows = 0, int fixedCols = 0)
{
    auto g = std::make_unique<FlexGrid>();
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    return g;
}

QStringList column(const FlexGrid &g, int c)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r)
        out << g.TextMatrix(r, c);
    return out;
}

QStringList row(const FlexGrid &g, int r)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}

} // namespace

// ---- shape ----------------------------------------------------------------------------

TEST(FlexGridShape, NewGridIsTwoByTwoWithOneFixedRowAndColumn)
{
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGridShape, SmallerCountDropsLastCellsAndLargerAddsEmptyOnes)
{
    auto g = filledGrid(5, 4);
    g->setRowData(4, 77);
    g->setColData(3, 88);
    g->setRows(3);
    g->setCols(2);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Cols(), 2);
    g->setRows(5);
    g->setCols(4);
    EXPECT_EQ(row(*g, 2), QStringList({"2,0", "2,1", "", ""})) << "kept cells keep their text";
    EXPECT_EQ(row(*g, 4), QStringList({"", "", "", ""})) << "a dropped row comes back empty";
    EXPECT_EQ(column(*g, 3), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(g->RowData(4), 0) << "RowData goes with its row";
    EXPECT_EQ(g->ColData(3), 0) << "ColData goes with its column";
}

TEST(FlexGridShape, FixedCountsAndRowCountsStayConsistent)
{
    struct Case {
        const char *what;
        int rows, fixedRows;          // set in this order
        int wantRows, wantFixedRows;
    } cases[] = {
        {"fixed rows above the count grow the count", 1, 3, 3, 3},
        {"fixed rows within the count", 5, 2, 5, 2},
        {"header only", 1, 1, 1, 1},
        {"no rows at all", 0, 0, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FlexGrid g;
        g.setFixedRows(0);
        g.setRows(k.rows);
        g.setFixedRows(k.fixedRows);
        EXPECT_EQ(g.Rows(), k.wantRows);
        EXPECT_EQ(g.FixedRows(), k.wantFixedRows);
    }
    FlexGrid g;
    g.setRows(5);
    g.setFixedRows(3);
    g.setRows(2);
    EXPECT_EQ(g.FixedRows(), 2) << "dropping rows under the fixed count lowers it";
    EXPECT_LT(g.Row(), g.Rows()) << "the current row stays inside the grid";
}

TEST(FlexGridShape, ClearEmptiesCellsAndFormatsButKeepsShapeAndData)
{
    auto g = filledGrid(3, 3, 1, 0);
    g->setRowData(2, 5);
    g->setColWidth(1, 2000);
    g->setRow(2);
    g->setCol(2);
    g->setCellFontBold(true);
    g->Clear();
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->TextMatrix(0, 0), "") << "fixed cells are emptied too";
    EXPECT_EQ(g->TextMatrix(2, 2), "");
    EXPECT_FALSE(g->CellFontBold());
    EXPECT_EQ(g->RowData(2), 5);
    EXPECT_EQ(g->ColWidth(1), 2000);
}

TEST(FlexGridShape, AddItemAndRemoveItem)
{
    auto g = filledGrid(3, 3, 1, 0);
    g->AddItem(QStringLiteral("a\tb\tc\td"));
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(row(*g, 3), QStringList({"a", "b", "c"})) << "parts beyond the columns are dropped";
    g->AddItem(QStringLiteral("x"), 1);
    EXPECT_EQ(column(*g, 0), QStringList({"0,0", "x", "1,0", "2,0", "a"}));
    g->RemoveItem(1);
    EXPECT_EQ(column(*g, 0), QStringList({"0,0", "1,0", "2,0", "a"}));
}

TEST(FlexGridShape, RowsAddedOrRemovedAmongTheFixedRowsKeepTheLayout)
{
    QWidget form;
    auto *g = new FlexGrid(&form);
    g->setRows(4);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->resize(300, 200);
    raridi::test::showWindow(g);
    const int top = g->cellRect(0, 1).top();
    const int bodyTop = g->cellRect(1, 1).top();
    g->AddItem(QStringLiteral("a"), 0); // the new row 0 is fixed, the old heading is a body row
    g->AddItem(QStringLiteral("b"), 0);
    EXPECT_EQ(g->cellRect(0, 1).top(), top);
    EXPECT_EQ(g->cellRect(1, 1).top(), bodyTop) << "the row pushed out of the fixed rows shows as a body row";
    EXPECT_EQ(g->cellRect(3, 1).top(), bodyTop + 2 * g->cellRect(1, 1).height());
    g->RemoveItem(0);
    EXPECT_EQ(g->cellRect(1, 1).top(), bodyTop);
    EXPECT_EQ(g->TextMatrix(0, 0), "a");
    EXPECT_TRUE(g->RowIsVisible(4));
}

TEST(FlexGridShape, PanesOfALongGridShowItsFixedCellsAsTheRowsAndFixedCountsChange)
{
    using raridi::ui::twipsToPixelsY;
    QWidget form;
    auto *g = new FlexGrid(&form);
    g->setRows(3000);
    g->setCols(4);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setRowHeight(1, 600);
    g->setRowHeight(2, 480);
    g->setRowHeight(2500, 720);
    for (int r = 0; r < 3000; ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    g->resize(400, 250);
    raridi::test::showWindow(g);
    // The cell of a fixed column stands level with the body cells of its row.
    auto level = [&](int r) {
        const QRect fixed = g->cellRect(r, 0), body = g->cellRect(r, 1);
        return fixed.top() == body.top() && fixed.height() == body.height() && fixed.right() + 1 == body.left();
    };

    g->setFixedCols(1); // the column beside the body comes with every row
    EXPECT_TRUE(level(0));
    EXPECT_TRUE(level(1));
    EXPECT_EQ(g->cellRect(1, 0).height(), twipsToPixelsY(600, g));
    g->setTopRow(2500);
    EXPECT_TRUE(level(2500)) << "a row far down, of a height of its own";
    EXPECT_EQ(g->cellRect(2500, 0).height(), twipsToPixelsY(720, g));
    g->setTopRow(1);

    g->setFixedRows(2); // a row of its own height becomes a heading
    EXPECT_EQ(g->cellRect(1, 1).height(), twipsToPixelsY(600, g));
    EXPECT_TRUE(level(1));
    EXPECT_EQ(g->cellRect(2, 1).top(), g->cellRect(1, 1).bottom() + 1) << "the body starts under the headings";

    g->RemoveItem(0); // the row after the headings comes up among them
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "2");
    EXPECT_EQ(g->cellRect(1, 1).height(), twipsToPixelsY(480, g)) << "with its own height";
    EXPECT_TRUE(level(1));
    EXPECT_EQ(g->cellRect(2, 1).top(), g->cellRect(1, 1).bottom() + 1);

    g->AddItem(QStringLiteral("NEW"), 0); // a heading pushed down into the body
    EXPECT_EQ(g->cellRect(1, 1).height(), twipsToPixelsY(600, g));
    EXPECT_TRUE(level(1));
    EXPECT_TRUE(level(2));

    g->setFixedCols(0);
    g->setFixedCols(2);
    g->setTopRow(2500);
    EXPECT_EQ(g->cellRect(2500, 1).height(), twipsToPixelsY(720, g)) << "again after the fixed columns came back";
    EXPECT_EQ(g->cellRect(2500, 1).top(), g->cellRect(2500, 2).top());
}

TEST(FlexGridShape, InvalidIndexesReadEmptyAndWriteNothing)
{
    auto g = filledGrid(2, 2);
    g->setCurrentCell(1, 0);
    EXPECT_EQ(g->TextMatrix(5, 0), "");
    EXPECT_EQ(g->TextMatrix(-1, 0), "");
    g->setTextMatrix(2, 0, QStringLiteral("x"));
    g->setRow(7);
    g->setCol(-1);
    g->setRowData(9, 1);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(g->RowData(9), 0);
}

// ---- cell texts ---------------------------------------------------------------------------

TEST(FlexGridText, TextArrayIndexesRowTimesColsPlusColumn)
{
    auto g = filledGrid(3, 4);
    EXPECT_EQ(g->TextArray(0), "0,0");
    EXPECT_EQ(g->TextArray(6), "1,2");
    EXPECT_EQ(g->TextArray(11), "2,3");
    EXPECT_EQ(g->TextArray(12), "");
    g->setTextArray(5, QStringLiteral("x"));
    EXPECT_EQ(g->TextMatrix(1, 1), "x");
    g->setCols(2); // the same index now falls elsewhere
    EXPECT_EQ(g->TextArray(5), "2,1");
}

TEST(FlexGridText, ClipReadsAndFillsTheSelection)
{
    struct Case {
        const char *what;
        QString clip;
        QStringList row1, row2; // columns 1..3 of rows 1 and 2 afterwards
    } cases[] = {
        {"exact fit", "a\tb\tc\rd\te\tf", {"a", "b", "c"}, {"d", "e", "f"}},
        {"CR LF rows", "a\tb\tc\r\nd\te\tf", {"a", "b", "c"}, {"d", "e", "f"}},
        {"short parts leave cells as they were", "a\rd\te", {"a", "1,2", "1,3"}, {"d", "e", "2,3"}},
        {"parts outside the selection are dropped", "a\tb\tc\tX\rd\te\tf\rY", {"a", "b", "c"}, {"d", "e", "f"}},
        {"empty parts empty cells", "\t\t\r", {"", "", ""}, {"", "2,2", "2,3"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto g = filledGrid(4, 5);
        g->setRow(2); // the corners may be given either way round
        g->setCol(3);
        g->setRowSel(1);
        g->setColSel(1);
        g->setClip(k.clip);
        EXPECT_EQ(row(*g, 1).mid(1, 3), k.row1);
        EXPECT_EQ(row(*g, 2).mid(1, 3), k.row2);
        EXPECT_EQ(row(*g, 3), QStringList({"3,0", "3,1", "3,2", "3,3", "3,4"}));
        EXPECT_EQ(g->TextMatrix(1, 4), "1,4");
    }
    auto g = filledGrid(3, 3);
    g->setRow(0);
    g->setCol(1);
    g->setRowSel(1);
    g->setColSel(2);
    EXPECT_EQ(g->Clip(), "0,1\t0,2\r1,1\t1,2");
}

TEST(FlexGridText, TextFollowsFillStyle)
{
    auto g = filledGrid(3, 3);
    g->setRow(0);
    g->setCol(0);
    g->setRowSel(1);
    g->setColSel(1);
    g->setText(QStringLiteral("one"));
    EXPECT_EQ(g->Text(), "one");
    EXPECT_EQ(g->TextMatrix(1, 1), "1,1") << "FillStyle 0 writes the current cell only";
    g->setFillStyle(1);
    g->setText(QStringLiteral("all"));
    EXPECT_EQ(g->Clip(), "all\tall\rall\tall");
    EXPECT_EQ(g->TextMatrix(2, 2), "2,2");
}

TEST(FlexGridText, RecordsetRowsFillHeadingAndBody)
{
    FlexGrid g;
    g.setFixedCols(0);
    g.setRecordsetRows({"Admissionno", "Studentname"}, {{"12", "ASHA"}, {"15", "RAVI"}});
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(row(g, 0), QStringList({"Admissionno", "Studentname"}));
    EXPECT_EQ(row(g, 2), QStringList({"15", "RAVI"}));

    g.setRecordsetRows({"A", "B", "C"}, {});
    EXPECT_EQ(g.Rows(), 2) << "an empty result leaves one empty body row";
    EXPECT_EQ(row(g, 0), QStringList({"A", "B", "C"}));
    EXPECT_EQ(row(g, 1), QStringList({"", "", ""}));
}

// Rows handed over whole: texts, and typed values shown as the registers write them;
// every member that reads or moves cells sees the text shown.
TEST(FlexGridText, RowsHandedOverWholeReadAsTheirTexts)
{
    using raridi::Date;
    using raridi::Money;
    using raridi::ui::GridRow;
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(4);
    g.setRows(5);
    g.setRowTexts(1, {{"A", "B", "", ""}, {"C"}, {"X", "Y", "Z", "W", "past the last column"}});
    EXPECT_EQ(row(g, 1), QStringList({"A", "B", "", ""}));
    EXPECT_EQ(row(g, 3), QStringList({"X", "Y", "Z", "W"}));

    std::vector<GridRow> typed(3);
    typed[0].cells = {QStringLiteral("ASHA"), Money::fromPaise(125050), Date(2024, 6, 5), qint64(42)};
    typed[0].fore = QColor(255, 0, 0);
    typed[0].align = 4;
    typed[1].cells = {std::monostate(), Money::fromPaise(-5), Date()};
    typed[2].cells = {QStringLiteral("beyond the grid's end")};
    g.setColDateFormat(2, QStringLiteral("dd/MM/yy"));
    g.setTypedRows(3, std::move(typed));
    EXPECT_EQ(row(g, 2), QStringList({"C", "", "", ""})) << "rows before `first` stay";
    EXPECT_EQ(row(g, 3), QStringList({"ASHA", "1250.50", "05/06/24", "42"}));
    EXPECT_EQ(row(g, 4), QStringList({"", "-0.05", "", ""})) << "a null date shows nothing";
    EXPECT_EQ(g.Rows(), 5) << "rows past the end are left out";
    g.setCurrentCell(3, 1);
    EXPECT_EQ(g.CellForeColor(), QColor(255, 0, 0)) << "the row's own colour";
    EXPECT_EQ(g.CellAlignment(), 4) << "the row's own alignment";
    g.setCellAlignment(7);
    EXPECT_EQ(g.CellAlignment(), 7) << "a cell's own alignment over its row's";
    g.setCurrentCell(3, 2);
    EXPECT_EQ(g.CellAlignment(), 4);
    g.setCurrentCell(4, 2);
    EXPECT_EQ(g.CellAlignment(), g.ColAlignment(2)) << "a row without one: its column's";
    g.setCurrentCell(3, 1);
    EXPECT_EQ(g.Text(), "1250.50");
    g.setColDateFormat(2, QString());
    EXPECT_EQ(g.TextMatrix(3, 2), "05/06/2024");

    // Writing over a typed row, moving and inserting columns, sorting: the texts shown.
    g.setTextMatrix(3, 3, QStringLiteral("43"));
    g.setColPosition(1, 3);
    EXPECT_EQ(row(g, 3), QStringList({"ASHA", "05/06/2024", "43", "1250.50"}));
    EXPECT_EQ(g.ColDateFormat(1), QString());
    g.setColDateFormat(1, QStringLiteral("yyyy"));
    g.insertColumn(0);
    EXPECT_EQ(row(g, 3), QStringList({"", "ASHA", "2024", "43", "1250.50"})) << "a column's date format moves with it";
    g.removeColumn(0);
    g.setRow(3);
    g.setCol(3);
    g.setRowSel(4);
    g.setSort(1);
    EXPECT_EQ(g.TextMatrix(3, 3), "-0.05");
    EXPECT_EQ(g.TextMatrix(4, 3), "1250.50");
    EXPECT_EQ(g.TextMatrix(4, 0), "ASHA") << "rows move whole";

    // A refill: Clear empties the typed cells like any other.
    g.Clear();
    EXPECT_EQ(row(g, 4), QStringList({"", "", "", ""}));
}

TEST(FlexGridText, ManyTypedRowsKeepEveryValueAndABoldRowBoldsItsTexts)
{
    using raridi::Date;
    using raridi::Money;
    using raridi::ui::GridRow;
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(4);
    const int n = 20000; // more cells than one block of the grid's storage holds
    g.setRows(1 + n);
    const QString head = QStringLiteral("TUITION FEE"); // one text handed over in every row
    std::vector<GridRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        GridRow &r = rows[size_t(i)];
        r.cells = {i % 7 ? raridi::ui::GridCell(head) : raridi::ui::GridCell(QString::number(i)),
                   Money::fromPaise(qint64(i) * 101 - 5000), Date(2024, 4, 1).addDays(i % 365)};
        if (i == n - 1)
            r.cells.push_back(std::numeric_limits<qint64>::min());
        r.bold = i % 1000 == 999;
    }
    g.setTypedRows(1, std::move(rows));
    EXPECT_EQ(row(g, 1), QStringList({"0", "-50.00", "01/04/2024", ""}));
    EXPECT_EQ(row(g, 2), QStringList({"TUITION FEE", "-48.99", "02/04/2024", ""}));
    EXPECT_EQ(g.TextMatrix(15001, 0), "TUITION FEE") << "a row of a later block";
    EXPECT_EQ(g.TextMatrix(15001, 1), "15100.00");
    EXPECT_EQ(g.TextMatrix(15001, 2), Date(2024, 4, 1).addDays(15000 % 365).format(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(g.TextMatrix(n, 3), QString::number(std::numeric_limits<qint64>::min()));
    EXPECT_EQ(g.TextMatrix(n, 1), Money::fromPaise(qint64(n - 1) * 101 - 5000).toString());

    // Bold: the cells of the bold row that hold a text, and no other.
    g.setCurrentCell(1000, 0);
    EXPECT_TRUE(g.CellFontBold());
    g.setCol(3);
    EXPECT_FALSE(g.CellFontBold()) << "an empty cell of a bold row";
    g.setCurrentCell(999, 0);
    EXPECT_FALSE(g.CellFontBold());
    g.setCurrentCell(1000, 1);
    g.setCellFontBold(false);
    EXPECT_FALSE(g.CellFontBold()) << "a cell's own format over its row's";

    // Writing one cell leaves its neighbours and the other rows as they were.
    g.setTextMatrix(15001, 2, QStringLiteral("X"));
    EXPECT_EQ(g.TextMatrix(15001, 2), "X");
    EXPECT_EQ(g.TextMatrix(15001, 0), "TUITION FEE");
    EXPECT_EQ(g.TextMatrix(15002, 1), Money::fromPaise(qint64(15001) * 101 - 5000).toString());
    g.setTextMatrix(2, 0, QString());
    EXPECT_EQ(row(g, 2), QStringList({"", "-48.99", "02/04/2024", ""}));

    // The rows gone and others handed over: nothing of the old ones shows.
    g.setRows(1);
    g.setRows(3);
    std::vector<GridRow> again(2);
    again[0].cells = {QStringLiteral("NEW")};
    g.setTypedRows(1, std::move(again));
    EXPECT_EQ(row(g, 1), QStringList({"NEW", "", "", ""}));
    EXPECT_EQ(row(g, 2), QStringList({"", "", "", ""}));
    g.setCurrentCell(1, 0);
    EXPECT_FALSE(g.CellFontBold());
}

TEST(FlexGridText, RowsHandedOneListOfTextsEachKeepTheirOwnCellsAndStyle)
{
    using raridi::ui::GridRowView;
    FlexGrid g;
    g.setFixedCols(0);
    g.setCols(4);
    g.setRows(9);
    // One list shared by many rows, as a register's lines that show the same.
    const QStringList shared = {"TOTAL", "", "500.00", "3"};
    std::vector<GridRowView> views(5);
    for (GridRowView &v : views) {
        v.texts = shared.constData();
        v.size = int(shared.size());
    }
    views[1].bold = true;
    views[2].fore = QColor(255, 0, 0);
    views[4].size = 2; // the same list, only its first two texts
    g.packTypedRows(1, views);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(row(g, r), shared) << "row " << r;
    EXPECT_EQ(row(g, 5), QStringList({"TOTAL", "", "", ""})) << "a row given fewer of the list's texts";
    g.setCurrentCell(2, 0);
    EXPECT_TRUE(g.CellFontBold());
    g.setCurrentCell(1, 0);
    EXPECT_FALSE(g.CellFontBold());
    g.setCurrentCell(3, 0);
    EXPECT_EQ(g.CellForeColor(), QColor(255, 0, 0));
    g.setCurrentCell(4, 0);
    EXPECT_EQ(g.CellForeColor(), g.ForeColor());

    g.setTextMatrix(2, 2, QStringLiteral("600.00"));
    EXPECT_EQ(row(g, 2), QStringList({"TOTAL", "", "600.00", "3"}));
    EXPECT_EQ(row(g, 1), shared) << "the rows that showed the same keep it";
    EXPECT_EQ(row(g, 3), shared);

    // The caller's lists go once handed over; others made after them (where the first
    // ones stood, as often as not) show their own texts.
    for (int round = 0; round < 3; ++round) {
        auto later = std::make_unique<QStringList>(QStringList{QStringLiteral("R%1").arg(round), "A", "B", "C"});
        GridRowView view;
        view.texts = later->constData();
        view.size = 4;
        g.packTypedRows(6 + round, {view});
        later.reset();
        EXPECT_EQ(g.TextMatrix(6 + round, 0), QStringLiteral("R%1").arg(round));
    }
    EXPECT_EQ(row(g, 6), QStringList({"R0", "A", "B", "C"}));
    EXPECT_EQ(row(g, 1), shared);
}

// ---- sizes, alignment, FormatString --------------------------------------------------------

TEST(FlexGridSizes, TwipsBecomePixelsWithTheScreenDpi)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    EXPECT_EQ(g.ColWidth(1), -1) << "a width never set reads -1 (the default)";
    g.setColWidth(1, 1440);
    EXPECT_EQ(g.ColWidth(1), 1440);
    EXPECT_EQ(g.columnWidth(1), raridi::ui::logicalDpiX(&g)) << "1440 twips are one inch";
    g.setRowHeight(2, 720);
    EXPECT_EQ(g.RowHeight(2), 720);
    EXPECT_EQ(g.QTableView::rowHeight(2), raridi::ui::logicalDpiY(&g) / 2);
    g.setRowHeight(2, 1); // collapsed, as a freeze does it
    EXPECT_EQ(g.RowHeight(2), 1) << "the twips set are given back exactly";
    EXPECT_EQ(g.QTableView::rowHeight(2), 0);
    g.setColWidth(-1, 500);
    EXPECT_EQ(g.ColWidth(0), 500);
    EXPECT_EQ(g.ColWidth(2), 500);
    g.setColWidth(2, -1);
    EXPECT_EQ(g.ColWidth(2), -1);
    EXPECT_GT(g.columnWidth(2), 0);
}

// A heading wider than its column goes onto more lines: the column keeps its width, the
// heading row grows as high as the lines, and each word shows whole in the cell; a heading
// that fits, a merged heading wide enough over its run and the body rows keep their heights.
TEST(FlexGridSizes, AHeadingWiderThanItsColumnWrapsAndItsRowGrows)
{
    FlexGrid g;
    g.resize(600, 300);
    g.setCols(5);
    g.setRows(3);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, 1000);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(true);
    g.setFont(f);
    g.setTextMatrix(0, 0, QStringLiteral("TOTAL"));
    g.setTextMatrix(1, 0, QStringLiteral("BODY"));
    // The merged heading over columns 3 and 4 fits the two.
    g.setMergeCells(1);
    g.setMergeRow(0, true);
    g.setTextMatrix(0, 3, QStringLiteral("BILL DATE"));
    g.setTextMatrix(0, 4, QStringLiteral("BILL DATE"));
    g.show();
    raridi::test::settle();
    const int oneLine = g.cellRect(0, 0).height();
    EXPECT_EQ(oneLine, g.cellRect(1, 0).height()) << "headings that fit keep the row's height";

    for (const QString &heading : {QStringLiteral("EXAMINATION FEE"), QStringLiteral("SMART CLASS FEE"),
                                   QStringLiteral("DEVELOPMENTCHARGES")}) {
        SCOPED_TRACE(heading.toStdString());
        g.setTextMatrix(0, 1, heading);
        raridi::test::settle();
        EXPECT_EQ(g.ColWidth(1), 1000) << "the column keeps its width";
        const QRect cell = g.cellRect(0, 1);
        EXPECT_GT(cell.height(), oneLine) << "the heading row did not grow";
        // Every word (or piece of a word wider than the cell) in the room the cell leaves.
        const QRect room = cell.adjusted(3, 1, -3, -1);
        QTextLayout layout(heading, f);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            EXPECT_LE(line.naturalTextWidth(), room.width());
            height += line.height();
        }
        layout.endLayout();
        EXPECT_LE(height, room.height()) << "the lines do not fit the heading row";
        EXPECT_EQ(g.cellRect(1, 1).height(), g.cellRect(1, 0).height()) << "a body row grew";
        EXPECT_EQ(g.cellRect(1, 1).top(), cell.bottom() + 1) << "the body starts under the grown heading";
    }
    // Back to a heading that fits: the row is its set height again.
    g.setTextMatrix(0, 1, QStringLiteral("FEE"));
    raridi::test::settle();
    EXPECT_EQ(g.cellRect(0, 1).height(), oneLine);
}

// Body cells as a register fills them, in columns of 1000 twips: a text of words wider
// than its cell (or its merged run) goes onto more lines and its row grows; a figure, or
// a single word, wider than its cell widens its column on screen, a right-aligned one
// too; a rule, a column hidden on purpose and a text that fits change nothing. The
// widths and heights set stay what ColWidth and RowHeight give (the printouts go by them).
// A long grid's rows are measured as they come into view.
TEST(FlexGridSizes, ABodyTextWiderThanItsCellWrapsOrWidensItsColumn)
{
    FlexGrid g;
    g.resize(700, 400);
    g.setCols(8);
    g.setRows(2000);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < 8; ++c)
        g.setColWidth(c, 1000);
    g.setColWidth(0, 1500); // its words each fit
    g.setColWidth(6, 50);   // hidden on purpose
    g.setColAlignment(1, 7);
    g.setColAlignment(3, 7);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.75);
    g.setFont(f);
    const QString words = QStringLiteral("Forty Seven Lakhs Sixty Seven Thousands Two Hundreds Only");
    g.setTextMatrix(1, 0, QStringLiteral("Regd. No."));
    g.setTextMatrix(1, 1, QStringLiteral("RS28/2024"));
    g.setTextMatrix(2, 0, words);
    g.setTextMatrix(3, 3, QStringLiteral("1234567.50"));
    g.setTextMatrix(4, 2, QString(90, QLatin1Char('-')));
    g.setTextMatrix(5, 6, QStringLiteral("A CODE KEPT OUT OF SIGHT"));
    g.setTextMatrix(6, 4, QStringLiteral("OK"));
    // A merged run of two columns.
    g.setMergeCells(1);
    g.setMergeRow(7, true);
    g.setTextMatrix(7, 4, words);
    g.setTextMatrix(7, 5, words);
    // Far down, out of view at first.
    g.setTextMatrix(1900, 7, QStringLiteral("SUBRAHMANYASWAMYVENKATARAMAN"));
    g.show();
    raridi::test::settle();
    const int oneLine = g.cellRect(6, 4).height();
    const int narrow = g.cellRect(6, 4).width();
    const int hiddenWidth = g.columnWidth(6);
    const int ruleRowWidth = g.columnWidth(2);
    const int wordsWidth = g.columnWidth(0);

    EXPECT_EQ(raridi::test::cutCellsThroughout(&g), QStringList());
    EXPECT_GT(g.columnWidth(1), narrow) << "a right-aligned word widens its column";
    EXPECT_GT(g.columnWidth(3), narrow) << "a figure widens its column";
    EXPECT_GT(g.cellRect(2, 0).height(), oneLine) << "words go onto lines";
    EXPECT_EQ(g.columnWidth(0), wordsWidth) << "the words' column keeps its width";
    EXPECT_GT(g.cellRect(7, 4).height(), oneLine);
    EXPECT_EQ(g.cellRect(7, 4).width(), 2 * narrow) << "a run's words break in the run's width";
    EXPECT_EQ(g.columnWidth(2), ruleRowWidth) << "a rule widens nothing";
    EXPECT_EQ(g.columnWidth(6), hiddenWidth) << "a column hidden on purpose stays so";
    EXPECT_EQ(g.cellRect(6, 4).height(), oneLine) << "a text that fits keeps its row";
    EXPECT_GT(g.columnWidth(7), narrow) << "the word far down widened its column once in view";
    for (int c = 1; c < 8; ++c)
        EXPECT_EQ(g.ColWidth(c), c == 6 ? 50 : 1000) << c;
    EXPECT_EQ(g.RowHeight(2), g.RowHeight(6)) << "the row grew on screen only";

    // A text made shorter: its row comes back to one line.
    g.setTopRow(1);
    g.setTextMatrix(2, 0, QStringLiteral("Only"));
    g.viewport()->repaint();
    raridi::test::settle();
    EXPECT_EQ(g.cellRect(2, 0).height(), oneLine);

    // The grid's font made larger: the texts are measured in it again, none taken at the
    // width it had in the font before.
    const int figureWidth = g.columnWidth(3);
    QFont larger = f;
    larger.setPointSizeF(16);
    g.setFont(larger);
    g.viewport()->repaint();
    raridi::test::settle();
    EXPECT_GT(g.columnWidth(3), figureWidth) << "the figure's column widens for the larger font";
    EXPECT_EQ(raridi::test::cutCellsThroughout(&g), QStringList());
}

// A body text over several lines in its column, the grid's font and the column's width
// changed one after the other: each time the row is as high as the text's lines in the
// font and width it now has, never as it was laid out before.
TEST(FlexGridSizes, AWrappedRowFollowsTheGridsFontAndItsColumnsWidth)
{
    FlexGrid g;
    g.resize(700, 400);
    g.setCols(3);
    g.setRows(40);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setColWidth(0, 1300);
    g.setColWidth(1, 1300);
    g.setColWidth(2, 1300);
    QFont small(QStringLiteral("Courier New"));
    small.setPointSizeF(9);
    QFont large = small;
    large.setPointSizeF(13);
    g.setFont(small);
    const QString words = QStringLiteral("AB CD EF GH IJ KL MN OP QR ST UV WX");
    for (int r = 1; r < 20; ++r)
        g.setTextMatrix(r, 0, words); // the same text row after row
    g.setTextMatrix(20, 1, QStringLiteral("OK"));
    g.show();
    raridi::test::settle();
    const int oneLine = g.cellRect(20, 1).height();
    int before = g.cellRect(1, 0).height();
    ASSERT_GT(before, 2 * oneLine) << "the words start over three lines";

    const struct {
        const char *what;
        std::function<void()> change;
        int taller; // 1 taller than before, -1 lower, 0 one line
    } steps[] = {
        {"a larger font", [&] { g.setFont(large); }, 1},
        {"a narrower column", [&] { g.setColWidth(0, 700); }, 1},
        {"the smaller font again", [&] { g.setFont(small); }, -1},
        {"a column wide enough for one line", [&] { g.setColWidth(0, 8000); }, 0},
        {"the larger font in it", [&] { g.setFont(large); }, 0},
    };
    for (const auto &s : steps) {
        s.change();
        g.viewport()->repaint();
        raridi::test::settle();
        const int now = g.cellRect(1, 0).height();
        if (s.taller > 0)
            EXPECT_GT(now, before) << s.what;
        else if (s.taller < 0)
            EXPECT_LT(now, before) << s.what;
        else
            EXPECT_EQ(now, g.cellRect(20, 1).height()) << s.what << ": one line, as a row of one word";
        EXPECT_EQ(raridi::test::cutCellsThroughout(&g), QStringList()) << s.what;
        before = now;
    }
}

TEST(FlexGridSizes, FormatStringSetsHeadingsAlignmentsAndWidths)
{
    FlexGrid g;
    g.setCols(2);
    g.setFormatString(QStringLiteral("<Name|^Class|>Amount|Plain"));
    EXPECT_EQ(g.Cols(), 4) << "more sections than columns add columns";
    EXPECT_EQ(row(g, 0), QStringList({"Name", "Class", "Amount", "Plain"}));
    EXPECT_EQ(g.ColAlignment(0), 1);
    EXPECT_EQ(g.ColAlignment(1), 4);
    EXPECT_EQ(g.ColAlignment(2), 7);
    EXPECT_EQ(g.ColAlignment(3), 9) << "no sign keeps the column's alignment";
    EXPECT_EQ(g.FormatString(), "<Name|^Class|>Amount|Plain");
    // Padding the heading with blanks widens the column at least to the text.
    g.setFormatString(QStringLiteral("<Name                              |^Class"));
    const int textPx = QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("Name                              "));
    EXPECT_GE(g.cellRect(0, 0).width(), textPx);
    EXPECT_GE(g.ColWidth(0), raridi::ui::pixelsToTwipsX(textPx, &g));
}

TEST(FlexGridSizes, AlignmentCodesPerColumnAndCell)
{
    auto g = filledGrid(3, 3, 1, 0);
    g->setColAlignment(-1, 7);
    g->setColAlignmentFixed(1, 4);
    g->setRow(2);
    g->setCol(1);
    EXPECT_EQ(g->CellAlignment(), 7) << "a cell without its own alignment uses the column's";
    g->setCellAlignment(1);
    EXPECT_EQ(g->CellAlignment(), 1);
    g->setCellAlignment(-1);
    EXPECT_EQ(g->CellAlignment(), 7);
    g->setRow(0);
    EXPECT_EQ(g->CellAlignment(), 4) << "fixed cells use ColAlignmentFixed";
}

// ---- moving rows and columns -----------------------------------------------------------------

TEST(FlexGridMove, RowPositionCarriesTextsDataSizeAndFormats)
{
    auto g = filledGrid(6, 3, 1, 0);
    for (int r = 0; r < 6; ++r)
        g->setRowData(r, 100 + r);
    g->setRowHeight(4, 600);
    g->setRow(4);
    g->setCol(2);
    g->setCellFontBold(true);
    g->setMergeRow(4, true);

    g->setRowPosition(4, 1); // up
    EXPECT_EQ(column(*g, 0), QStringList({"0,0", "4,0", "1,0", "2,0", "3,0", "5,0"}));
    EXPECT_EQ(g->RowData(1), 104);
    EXPECT_EQ(g->RowData(2), 101);
    EXPECT_EQ(g->RowHeight(1), 600);
    EXPECT_TRUE(g->MergeRow(1));
    EXPECT_FALSE(g->MergeRow(4));
    g->setRow(1);
    g->setCol(2);
    EXPECT_TRUE(g->CellFontBold()) << "the cell's format travelled with the row";

    g->setRowPosition(1, 5); // down to the end
    EXPECT_EQ(column(*g, 0), QStringList({"0,0", "1,0", "2,0", "3,0", "5,0", "4,0"}));
    EXPECT_EQ(g->RowData(5), 104);
    EXPECT_EQ(g->RowData(4), 105);
}

TEST(FlexGridMove, ColPositionCarriesWidthAlignmentAndData)
{
    auto g = filledGrid(3, 5, 1, 1);
    g->setColWidth(3, 2500);
    g->setColAlignment(3, 7);
    g->setColData(3, 102);
    g->setColPosition(3, 1);
    EXPECT_EQ(row(*g, 1), QStringList({"1,0", "1,3", "1,1", "1,2", "1,4"}));
    EXPECT_EQ(g->ColWidth(1), 2500);
    EXPECT_EQ(g->ColAlignment(1), 7);
    EXPECT_EQ(g->ColData(1), 102);
    EXPECT_EQ(g->ColData(3), 0);
    EXPECT_EQ(g->ColWidth(3), -1);
}

TEST(FlexGridMove, MovesOutsideTheBodyAreRefused)
{
    struct Case {
        const char *what;
        int from, to;
    } cases[] = {
        {"into the fixed rows", 2, 0},
        {"out of the fixed rows", 0, 2},
        {"beyond the last row", 2, 4},
        {"from before the first row", -1, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        auto g = filledGrid(4, 2, 1, 1);
        g->setRowPosition(k.from, k.to);
        g->setColPosition(k.from, k.to);
        EXPECT_EQ(column(*g, 0), QStringList({"0,0", "1,0", "2,0", "3,0"}));
        EXPECT_EQ(row(*g, 0), QStringList({"0,0", "0,1"}));
    }
}

TEST(FlexGridMove, InsertingARowAsTheRegisterDoes)
{
    // Insert Row: one more row, then the new last row moved to the current row.
    auto g = filledGrid(4, 2, 1, 0);
    g->setRowData(2, 9);
    g->setRow(2);
    g->setRows(g->Rows() + 1);
    g->setRowPosition(g->Rows() - 1, g->Row());
    EXPECT_EQ(column(*g, 0), QStringList({"0,0", "1,0", "", "2,0", "3,0"}));
    EXPECT_EQ(g->RowData(3), 9);
    EXPECT_EQ(g->RowData(2), 0);
}

// ---- sorting ------------------------------------------------------------------------------------

TEST(FlexGridSort, OrdersTheSelectedRowsOnTheSelectedColumns)
{
    struct Case {
        const char *what;
        int order;
        QStringList keys, want;
    } cases[] = {
        {"generic ascending: numbers by value, before texts, texts without case", 1,
         {"10", "9", "abc", " 2.5", "Abd", "-3", "ABC"},
         {"-3", " 2.5", "9", "10", "abc", "ABC", "Abd"}},
        {"generic descending", 2, {"10", "9", "b", "a", "100"}, {"b", "a", "100", "10", "9"}},
        {"numeric by leading number", 3, {"12 kg", "9", "x", "1,000"}, {"x", "1,000", "9", "12 kg"}},
        {"text without case", 5, {"10", "9", "b", "A"}, {"10", "9", "A", "b"}},
        {"text descending", 6, {"b", "C", "a"}, {"C", "b", "a"}},
        {"numbers with thousands commas read as numbers", 1, {"1,250.00", "980.50", "12,000.00"},
         {"980.50", "1,250.00", "12,000.00"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FlexGrid g;
        g.setFixedCols(0);
        g.setCols(2);
        g.setRows(int(k.keys.size()) + 1);
        g.setTextMatrix(0, 0, QStringLiteral("Key"));
        for (int i = 0; i < k.keys.size(); ++i) {
            g.setTextMatrix(i + 1, 0, k.keys[i]);
            g.setTextMatrix(i + 1, 1, QString::number(i));
            g.setRowData(i + 1, 100 + i);
        }
        g.setRow(1);
        g.setCol(0);
        g.setRowSel(g.Rows() - 1);
        g.setSort(k.order);
        QStringList got = column(g, 0);
        EXPECT_EQ(got.takeFirst(), "Key") << "the fixed row does not move";
        EXPECT_EQ(got, k.want);
        for (int r = 1; r < g.Rows(); ++r) { // rows moved whole, RowData included
            const int was = g.TextMatrix(r, 1).toInt();
            EXPECT_EQ(g.TextMatrix(r, 0), k.keys[was]);
            EXPECT_EQ(g.RowData(r), 100 + was);
        }
    }
}

TEST(FlexGridSort, OnlyTheSelectedRangeMovesAndLaterColumnsBreakTies)
{
    FlexGrid g;
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setCols(3);
    g.setRows(6);
    const QStringList a = {"z", "b", "a", "b", "a", "0"};
    const QStringList b = {"1", "2", "9", "1", "3", "0"};
    for (int r = 0; r < 6; ++r) {
        g.setTextMatrix(r, 0, a[r]);
        g.setTextMatrix(r, 1, b[r]);
        g.setTextMatrix(r, 2, QString::number(r));
    }
    g.setRow(4); // rows 1..4, keys columns 0..1, corners given in reverse
    g.setCol(1);
    g.setRowSel(1);
    g.setColSel(0);
    g.setSort(1);
    EXPECT_EQ(column(g, 2), QStringList({"0", "4", "2", "3", "1", "5"}));
}

// ---- current cell and selection -------------------------------------------------------------------

TEST(FlexGridCursor, EventsComeOnlyWithRealChangesAndLeaveCellSeesTheOldCell)
{
    auto g = filledGrid(5, 5, 1, 1);
    g->setRow(1);
    g->setCol(1);
    QStringList events;
    QObject::connect(g.get(), &FlexGrid::LeaveCell, [&] { events << QStringLiteral("leave %1,%2").arg(g->Row()).arg(g->Col()); });
    QObject::connect(g.get(), &FlexGrid::EnterCell, [&] { events << QStringLiteral("enter %1,%2").arg(g->Row()).arg(g->Col()); });
    QObject::connect(g.get(), &FlexGrid::SelChange, [&] { events << QStringLiteral("sel"); });

    g->setRow(3);
    EXPECT_EQ(events, QStringList({"leave 1,1", "enter 3,1", "sel"}));
    events.clear();
    g->setRow(3);
    g->setRow(99);
    EXPECT_TRUE(events.isEmpty()) << "no event for the same row, nor for a refused one";
    g->setRowSel(4);
    g->setColSel(3);
    EXPECT_EQ(events, QStringList({"sel", "sel"}));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->RowSel(), 4);
    events.clear();
    g->setCol(2);
    EXPECT_EQ(g->RowSel(), 3) << "setting the current cell collapses the selection";
    EXPECT_EQ(g->ColSel(), 2);
}

TEST(FlexGridCursor, TwoGridsMirroringEachOtherSettle)
{
    // Panes that copy each other's current cell on EnterCell must not loop.
    auto a = filledGrid(6, 6, 1, 1);
    auto b = filledGrid(6, 6, 1, 1);
    int enters = 0;
    QObject::connect(a.get(), &FlexGrid::EnterCell, [&] { ++enters; b->setCurrentCell(a->Row(), a->Col()); });
    QObject::connect(b.get(), &FlexGrid::EnterCell, [&] { ++enters; a->setCurrentCell(b->Row(), b->Col()); });
    a->setCurrentCell(4, 3);
    EXPECT_EQ(b->Row(), 4);
    EXPECT_EQ(b->Col(), 3);
    EXPECT_LT(enters, 10);
}

TEST(FlexGridCursor, MouseAndKeysMoveOnlyOverBodyCells)
{
    QWidget form;
    auto *g = new FlexGrid(&form);
    g->setRows(10);
    g->setCols(6);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->resize(500, 300);
    raridi::test::showWindow(g);
    g->setCurrentCell(2, 2);

    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->viewport()->mapFrom(g, g->cellRect(4, 3).center()));
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_TRUE(g->hasFocus());

    raridi::test::pressKey(g, Qt::Key_Down);
    raridi::test::pressKey(g, Qt::Key_Right);
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(g->Col(), 4);
    raridi::test::pressKey(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g->Row(), 5) << "Shift extends the selection";
    EXPECT_EQ(g->RowSel(), 6);
    for (int i = 0; i < 10; ++i)
        raridi::test::pressKey(g, Qt::Key_Up);
    for (int i = 0; i < 10; ++i)
        raridi::test::pressKey(g, Qt::Key_Left);
    EXPECT_EQ(g->Row(), 1) << "the keys stop at the fixed rows";
    EXPECT_EQ(g->Col(), 1);

    // A click on a heading cell selects that column's body cells.
    g->setCurrentCell(3, 3);
    const QRect heading = g->cellRect(0, 2);
    QWidget *pane = g->childAt(heading.center());
    ASSERT_NE(pane, nullptr);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->mapFrom(g, heading.center()));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->RowSel(), 9);
    EXPECT_EQ(g->ColSel(), 2);
}

TEST(FlexGridCursor, KeyPressReportsCharactersEnterAndEscape)
{
    auto g = filledGrid(3, 3, 1, 0);
    QList<int> keys;
    QObject::connect(g.get(), &FlexGrid::KeyPress, [&](int k) { keys << k; });
    QTest::keyClicks(g.get(), QStringLiteral("aC"));
    QTest::keyClick(g.get(), Qt::Key_Backspace);
    QTest::keyClick(g.get(), Qt::Key_Return);
    QTest::keyClick(g.get(), Qt::Key_Escape);
    EXPECT_EQ(keys, QList<int>({'a', 'C', 8, 13, 27}));
}

TEST(FlexGridCursor, FixedCellsStayInPlaceWhileTheBodyScrolls)
{
    QWidget form;
    auto *g = new FlexGrid(&form);
    g->setRows(80);
    g->setCols(20);
    g->setFixedRows(2);
    g->setFixedCols(1);
    g->resize(400, 250);
    raridi::test::showWindow(g);
    const QRect heading = g->cellRect(0, 3);
    const QRect rowHeading = g->cellRect(5, 0);
    QSignalSpy scrolled(g, &FlexGrid::Scroll);

    g->setTopRow(40);
    g->setLeftCol(10);
    EXPECT_EQ(g->TopRow(), 40);
    EXPECT_EQ(g->LeftCol(), 10);
    EXPECT_GE(scrolled.count(), 2);
    EXPECT_EQ(g->cellRect(0, 10).top(), heading.top()) << "the heading rows do not scroll";
    EXPECT_EQ(g->cellRect(40, 0).left(), rowHeading.left()) << "the fixed column does not scroll";
    EXPECT_EQ(g->cellRect(40, 10).top(), g->cellRect(1, 10).bottom() + 1) << "the top row sits under the headings";
    EXPECT_TRUE(g->RowIsVisible(40));
    EXPECT_FALSE(g->RowIsVisible(5));
    EXPECT_TRUE(g->RowIsVisible(1));
    EXPECT_FALSE(g->ColIsVisible(3));
    g->setTopRow(1); // a fixed row is no top row
    EXPECT_EQ(g->TopRow(), 40);

    // The wheel turned over the fixed column scrolls the body, and the column follows.
    const QPoint over = g->cellRect(45, 0).center();
    QWidget *pane = g->childAt(over);
    ASSERT_NE(pane, nullptr);
    const QPoint local = pane->mapFrom(g, over);
    QWheelEvent wheel(local, pane->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane, &wheel);
    EXPECT_GT(g->TopRow(), 40);
    EXPECT_EQ(g->cellRect(g->TopRow(), 0).top(), g->cellRect(g->TopRow(), 10).top()) << "fixed column and body agree";
}

namespace {

// A register as the register window shows it (Courier New 9.75, a heading row): 300
// pupils whose names take one line or two in their column, a fee far down wider than its
// column, which widens it once in view, and columns enough to scroll sideways.
constexpr int kPupils = 300;
constexpr int kWideFeeRow = 180;

std::unique_ptr<QWidget> pupilRegister(FlexGrid **grid)
{
    auto form = std::make_unique<QWidget>();
    auto *g = new FlexGrid(form.get());
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.75);
    g->setFont(f);
    constexpr int kCols = 12;
    g->setRows(kPupils + 1);
    g->setCols(kCols);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setColWidth(-1, 1300);
    g->setColWidth(0, 1000);
    g->setColWidth(1, 2600);
    g->setColAlignment(2, 7);
    static const char *const names[] = {"ASHA", "RAVI KUMAR", "ANANYA KUMARI SHRIVASTAVA",
                                        "MOHAMMED ABDUL RAHMAN QURESHI", "PRIYADARSHINI CHATTOPADHYAY"};
    QList<QStringList> rows;
    rows << QStringList{"ADM. NO.", "STUDENT NAME", "FEES", "CLASS", "SECTION", "ROLL NO.", "SEX", "CITY", "PHONE",
                        "WARD", "MEDIUM", "NATURE"};
    for (int r = 1; r <= kPupils; ++r)
        rows << QStringList{QString::number(1000 + r), QString::fromLatin1(names[(r * 7 + r / 11) % 5]),
                            r == kWideFeeRow ? QStringLiteral("1234567890.50") : QStringLiteral("45000.00"),
                            QStringLiteral("V"), QStringLiteral("A"), QString::number(r), QStringLiteral("F"),
                            QStringLiteral("PATNA"), QStringLiteral("5550%1").arg(r), QStringLiteral("G"),
                            QStringLiteral("HINDI"), QStringLiteral("DAY")};
    g->setRowTexts(0, rows);
    g->resize(560, 420);
    raridi::test::showWindow(g);
    raridi::test::settle();
    *grid = g;
    return form;
}

} // namespace

// Rows grow as they come into view and are painted, and a column widens for a wider
// figure: after every key of a walk through the register and back, each step painted as
// it is on screen, the current cell stands wholly in view.
TEST(FlexGridCursor, TheCurrentCellStaysWhollyInViewWhileTheRowsItShowsGrow)
{
    constexpr int kOnce = -1;
    struct Step {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        int untilRow; // pressed until the current row is this one (kOnce: once)
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const std::vector<std::vector<Step>> walks = {
        {{"PgDn", Qt::Key_PageDown, none, kPupils}, {"PgUp", Qt::Key_PageUp, none, 1}},
        {{"Down", Qt::Key_Down, none, kPupils}, {"Up", Qt::Key_Up, none, 1}},
        {{"Ctrl+End", Qt::Key_End, ctrl, kOnce}, {"Ctrl+Home", Qt::Key_Home, ctrl, kOnce}, {"End", Qt::Key_End, none, kOnce},
         {"PgDn", Qt::Key_PageDown, none, kPupils}, {"Home", Qt::Key_Home, none, kOnce}, {"Up", Qt::Key_Up, none, 1}},
        // Far right, the fee column scrolled off to the left.
        {{"End", Qt::Key_End, none, kOnce}, {"Down", Qt::Key_Down, none, kPupils}, {"Ctrl+Home", Qt::Key_Home, ctrl, kOnce},
         {"End", Qt::Key_End, none, kOnce}, {"PgDn", Qt::Key_PageDown, none, kPupils}},
    };
    for (const auto &walk : walks) {
        FlexGrid *g = nullptr;
        const auto form = pupilRegister(&g);
        QStringList cut;
        for (const Step &s : walk)
            cut << raridi::test::keyWalkCuts(g, QString::fromLatin1(s.name), s.key, s.mods, s.untilRow);
        EXPECT_TRUE(cut.isEmpty()) << walk.front().name << ": " << cut.mid(0, 6).join(QStringLiteral("; ")).toStdString();
    }

    // The columns shown keep their places while a column scrolled off to their left widens.
    FlexGrid *g = nullptr;
    const auto form = pupilRegister(&g);
    raridi::test::pressKey(g, Qt::Key_End);
    raridi::test::pressKey(g, Qt::Key_Left);
    raridi::test::pressKey(g, Qt::Key_Left);
    raridi::test::settle();
    const int col = g->Col();
    const int x = g->visualRect(g->model()->index(g->Row(), col)).left();
    ASSERT_LT(g->columnViewportPosition(2) + g->columnWidth(2), 0) << "the fee column is off to the left";
    const int feeWidth = g->columnWidth(2);
    while (g->Row() < kWideFeeRow + 5) {
        raridi::test::pressKey(g, Qt::Key_Down);
        raridi::test::settle();
        ASSERT_EQ(g->visualRect(g->model()->index(g->Row(), col)).left(), x) << "row " << g->Row();
    }
    EXPECT_GT(g->columnWidth(2), feeWidth) << "the wider fee widened its column";

    // Texts changed above the current row, at the foot of the rows shown, grow their rows
    // as they are painted: the current row is brought back wholly into view.
    raridi::test::pressKey(g, Qt::Key_Home);
    raridi::test::settle();
    const int current = g->Row();
    for (int r = g->TopRow(); r < current; ++r)
        g->setTextMatrix(r, 1, QStringLiteral("LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER"));
    raridi::test::settle();
    EXPECT_EQ(raridi::test::currentCellCut(g), QString());
    EXPECT_EQ(g->Row(), current);
}

// The wheel scrolls the register; the current row goes along with the rows shown, so
// that it stands wholly in view after every step, down to the end and back.
TEST(FlexGridCursor, TheWheelTakesTheCurrentRowAlongWithTheRowsShown)
{
    FlexGrid *g = nullptr;
    const auto form = pupilRegister(&g);
    g->setCol(3);
    auto turn = [g](int delta) {
        const QPoint at = g->viewport()->rect().center();
        QWheelEvent wheel(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g->viewport(), &wheel);
        raridi::test::settle();
    };
    QStringList cut;
    int lastRow = 0;
    for (const int delta : {-120, 120}) {
        QScrollBar *bar = g->verticalScrollBar();
        for (int i = 0; i < kPupils; ++i) {
            const int before = bar->value();
            turn(delta);
            const QString c = raridi::test::currentCellCut(g);
            if (!c.isEmpty())
                cut << QStringLiteral("wheel %1: %2").arg(delta).arg(c);
            if (bar->value() == before)
                break;
        }
        if (delta < 0)
            lastRow = g->Row();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.mid(0, 6).join(QStringLiteral("; ")).toStdString();
    EXPECT_GT(lastRow, kPupils - 30) << "the current row went down with the rows";
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_LT(g->Row(), 30) << "and came back up with them, to the last row wholly in view";
    EXPECT_EQ(g->Col(), 3) << "the column stays";

    // A selection of several cells stays as it is marked; the wheel only scrolls.
    g->setCurrentCell(2, 3);
    g->setRowSel(6);
    turn(-120);
    turn(-120);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), 6);
    EXPECT_GT(g->TopRow(), 2);
}

// An entry's lines, added one by one at their Ok from the boxes above the grid, the keyboard
// in those boxes: the grid follows its end, so that each line added stands wholly in view
// (long names wrapped over two lines too). Rows put in all at once (a stored document shown),
// a view the clerk scrolled up from the end, and a grid that has the keyboard itself keep the
// rows where they are.
TEST(FlexGridCursor, ALineAddedAtTheEndOfTheLinesShownComesIntoView)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    box->setGeometry(0, 0, 200, 24);
    auto *g = new FlexGrid(&form);
    g->setGeometry(0, 30, 480, 160);
    g->setRows(1);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setColWidth(1, 2400);
    raridi::test::focus(box);
    auto lastShown = [g] {
        const int top = g->rowViewportPosition(g->Rows() - 1);
        return top >= 0 && top + g->rowHeight(g->Rows() - 1) <= g->viewport()->height();
    };
    auto addLine = [g](int n) {
        g->setRows(g->Rows() + 1);
        g->setTextMatrix(g->Rows() - 1, 0, QString::number(n));
        g->setTextMatrix(g->Rows() - 1, 1, n % 3 ? QStringLiteral("SCHOOL FUND")
                                                 : QStringLiteral("SHRI RAMCHANDRA VISHWANATH KULKARNI-DESHPANDE"));
        g->setTextMatrix(g->Rows() - 1, 2, QStringLiteral("12345.50"));
        raridi::test::settle();
    };
    QStringList out;
    for (int n = 1; n <= 30; ++n) {
        addLine(n);
        if (!lastShown())
            out << QString::number(n);
    }
    EXPECT_TRUE(out.isEmpty()) << "lines added out of view: " << out.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(raridi::test::focused(), box);

    // Scrolled up from the end by the clerk: the next line leaves the rows he looks at.
    g->setTopRow(3);
    raridi::test::settle();
    addLine(31);
    EXPECT_EQ(g->TopRow(), 3);

    // A stored document's lines put in at once: the grid shows them from the top.
    g->setRows(1);
    raridi::test::settle();
    for (int n = 1; n <= 30; ++n) {
        g->setRows(n + 1);
        g->setTextMatrix(n, 1, QStringLiteral("LINE %1").arg(n));
    }
    raridi::test::settle();
    EXPECT_EQ(g->TopRow(), 1);

    // The keyboard in the grid, on its first line: that line stays in view.
    g->setRows(3);
    g->setCurrentCell(1, 1);
    raridi::test::focus(g);
    for (int n = 1; n <= 12; ++n)
        addLine(n);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_EQ(raridi::test::currentCellCut(g), QString());
}

TEST(FlexGridCursor, CellPlaceInTwipsMatchesTheCellOnScreen)
{
    QWidget form;
    auto *g = new FlexGrid(&form);
    g->setRows(5);
    g->setCols(4);
    g->setColWidth(0, 1440);
    g->setColWidth(1, 720);
    g->setRowHeight(0, 360);
    g->resize(400, 250);
    raridi::test::showWindow(g);
    g->setCurrentCell(1, 2);
    const QRect r = g->cellRect(1, 2);
    EXPECT_EQ(r.left(), g->frameWidth() + raridi::ui::twipsToPixelsX(1440 + 720, g));
    EXPECT_EQ(r.top(), g->frameWidth() + raridi::ui::twipsToPixelsY(360, g));
    EXPECT_EQ(g->CellLeft(), raridi::ui::pixelsToTwipsX(r.left(), g));
    EXPECT_EQ(g->CellTop(), raridi::ui::pixelsToTwipsY(r.top(), g));
    EXPECT_EQ(g->CellWidth(), raridi::ui::pixelsToTwipsX(r.width(), g));
    EXPECT_EQ(g->CellHeight(), raridi::ui::pixelsToTwipsY(r.height(), g));
}

// ---- formats ---------------------------------------------------------------------------------------

TEST(FlexGridFormat, FillStyleDecidesWhichCellsTakeAFormat)
{
    auto g = filledGrid(5, 5, 1, 1);
    g->setRow(1);
    g->setCol(1);
    g->setRowSel(2);
    g->setColSel(3);
    const QColor red = raridi::ui::vbColor(255);
    g->setCellBackColor(red);
    g->setCellFontBold(true);
    auto formatAt = [&](int r, int c) {
        g->setRow(r);
        g->setCol(c);
        return std::make_pair(g->CellBackColor(), g->CellFontBold());
    };
    auto check = [&](int r, int c, bool formatted) {
        SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
        const auto [color, bold] = formatAt(r, c);
        EXPECT_EQ(color, formatted ? red : g->BackColor());
        EXPECT_EQ(bold, formatted);
    };
    check(1, 1, true);
    check(2, 3, false); // FillStyle 0: only the current cell

    g->setCurrentCell(1, 1);
    g->setRowSel(2);
    g->setColSel(3);
    g->setFillStyle(1);
    g->setCellBackColor(red);
    g->setCellFontBold(true);
    g->setFillStyle(0);
    check(2, 3, true);
    check(2, 2, true);
    check(3, 3, false);
    check(2, 4, false);
    g->setCurrentCell(2, 3);
    g->setCellBackColor(QColor()); // back to the grid's colour
    EXPECT_EQ(g->CellBackColor(), g->BackColor());
    g->setCurrentCell(0, 2);
    EXPECT_EQ(g->CellBackColor(), g->BackColorFixed()) << "a fixed cell without its own colour";
}

TEST(FlexGridFormat, CellFontMembersReadBackWhatWasSet)
{
    auto g = filledGrid(3, 3);
    g->setCurrentCell(1, 1);
    g->setCellFontItalic(true);
    g->setCellFontUnderline(true);
    g->setCellFontStrikeThrough(true);
    g->setCellFontSize(14);
    g->setCellFontName(QStringLiteral("Courier New"));
    g->setCellForeColor(raridi::ui::vbColor(0x00FF0000));
    EXPECT_TRUE(g->CellFontItalic());
    EXPECT_TRUE(g->CellFontUnderline());
    EXPECT_TRUE(g->CellFontStrikeThrough());
    EXPECT_DOUBLE_EQ(g->CellFontSize(), 14.0);
    EXPECT_EQ(g->CellFontName(), "Courier New");
    EXPECT_EQ(g->CellForeColor(), QColor(0, 0, 255));
    g->setCurrentCell(1, 2);
    EXPECT_FALSE(g->CellFontItalic());
    EXPECT_EQ(g->CellForeColor(), g->ForeColor());
}

// ---- merging ------------------------------------------------------------------------------------------

TEST(FlexGridMerge, EqualNeighboursOfFlaggedRowsShowAsOneCell)
{
    FlexGrid g;
    g.setRows(4);
    g.setCols(6);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const QStringList total = {"TOTAL", "TOTAL", "TOTAL", "500", "500", "x"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(2, c, total[c]);
        g.setTextMatrix(3, c, total[c]);
    }
    g.setMergeRow(2, true);
    g.applyMerges();
    EXPECT_EQ(g.columnSpan(2, 1), 1) << "MergeCells 0 merges nothing";

    g.setMergeCells(1);
    g.applyMerges();
    EXPECT_EQ(g.columnSpan(2, 0), 1) << "a run does not cross from the fixed column into the body";
    EXPECT_EQ(g.columnSpan(2, 1), 2);
    EXPECT_EQ(g.columnSpan(2, 3), 2);
    EXPECT_EQ(g.columnSpan(2, 5), 1);
    EXPECT_EQ(g.columnSpan(3, 1), 1) << "a row without MergeRow stays apart";

    g.setTextMatrix(2, 4, QStringLiteral("700"));
    g.applyMerges();
    EXPECT_EQ(g.columnSpan(2, 3), 1) << "spans follow the texts";

    g.setMergeCells(0);
    g.applyMerges();
    EXPECT_EQ(g.columnSpan(2, 1), 1);
}

TEST(FlexGridMerge, SpansAreUpToDateWhenTheGridPaints)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedCols(0);
    g.setMergeCells(1);
    g.setMergeRow(1, true);
    g.setTextMatrix(1, 0, QStringLiteral("A"));
    g.setTextMatrix(1, 1, QStringLiteral("A"));
    raridi::test::settle(); // the queued update runs
    EXPECT_EQ(g.columnSpan(1, 0), 2);
}

TEST(FlexGridMerge, MergeColJoinsEqualCellsDownAColumn)
{
    FlexGrid g;
    g.setRows(5);
    g.setCols(2);
    g.setFixedCols(0);
    const QStringList cls = {"Class", "VI", "VI", "VI", "VII"};
    for (int r = 0; r < 5; ++r)
        g.setTextMatrix(r, 0, cls[r]);
    g.setMergeCells(1);
    g.setMergeCol(0, true);
    g.applyMerges();
    EXPECT_EQ(g.rowSpan(1, 0), 3);
    EXPECT_EQ(g.rowSpan(4, 0), 1);
    g.setRowPosition(4, 2); // moving rows re-merges
    g.applyMerges();
    EXPECT_EQ(g.rowSpan(1, 0), 1);
    EXPECT_EQ(g.rowSpan(3, 0), 2);
}

TEST(FlexGridMerge, RunsOfALongGridShowMergedWhereverItIsScrolled)
{
    // Some thousands of merged rows (a whole school's bill sheet): every run shows as one
    // cell in the rows on screen, after scrolling, and for a cell asked about off screen.
    FlexGrid g;
    constexpr int kRows = 12000;
    g.setRows(kRows);
    g.setCols(4);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.resize(400, 300);
    g.show();
    std::vector<raridi::ui::GridRow> rows(kRows - 1);
    for (int r = 1; r < kRows; ++r) {
        const QString t = QStringLiteral("BILL %1").arg(r);
        rows[size_t(r - 1)].cells = {t, t, QStringLiteral("x%1").arg(r), QStringLiteral("y")};
    }
    g.setTypedRows(1, std::move(rows));
    g.setTextMatrix(0, 0, QStringLiteral("HEAD"));
    g.setTextMatrix(0, 1, QStringLiteral("HEAD"));
    g.setMergeCells(1);
    g.setMergeRow(0, true);
    for (int r = 1; r < kRows; ++r)
        g.setMergeRow(r, r % 3 != 0);
    raridi::test::settle();
    EXPECT_EQ(g.columnSpan(0, 0), 2) << "the fixed row's run";
    EXPECT_EQ(g.columnSpan(1, 0), 2);
    EXPECT_EQ(g.columnSpan(3, 0), 1) << "a row without MergeRow";

    const int width = g.cellRect(1, 0).width();
    EXPECT_EQ(g.cellRect(kRows - 2, 0).width(), width) << "a merged cell far off screen";
    EXPECT_EQ(g.cellRect(kRows - 3, 0).width(), g.cellRect(3, 0).width()) << "an unmerged one";

    for (const int top : {9001, 4001, kRows - 20}) {
        g.setTopRow(top);
        raridi::test::settle();
        QPixmap shot = g.grab(); // painted
        const int shown = g.TopRow();
        for (int r = shown; r < shown + 5; ++r)
            EXPECT_EQ(g.columnSpan(r, 0), r % 3 != 0 ? 2 : 1) << "row " << r << " after scrolling to " << top;
        EXPECT_EQ(g.columnSpan(0, 0), 2) << "the fixed row's run stays";
    }
    g.setTextMatrix(kRows - 19, 1, QStringLiteral("other"));
    raridi::test::settle();
    EXPECT_EQ(g.columnSpan(kRows - 19, 0), 1) << "spans follow the texts";
}

// ---- other members ----------------------------------------------------------------------------------------

TEST(FlexGridOther, HeaderCaptionsTagAndScrollBars)
{
    FlexGrid g;
    g.setColHeaderCaption(2, 1, QStringLiteral("7"));
    g.setColHeaderCaption(0, 0, QStringLiteral("-2147483633"));
    EXPECT_EQ(g.ColHeaderCaption(2, 1), "7");
    EXPECT_EQ(g.ColHeaderCaption(0, 0), "-2147483633");
    EXPECT_EQ(g.ColHeaderCaption(3, 1), "");
    g.setTag(QStringLiteral("FREEZ GRID"));
    EXPECT_EQ(g.Tag(), "FREEZ GRID");
    g.setScrollBars(1);
    EXPECT_EQ(g.ScrollBars(), 1);
    EXPECT_EQ(g.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(g.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}
