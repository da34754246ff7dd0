// Sorting, type-ahead and placement rules of the pick lists and check-list grids.
#include "picklists/PickSearch.h"

#include <gtest/gtest.h>

using namespace raridi::picklists;

namespace {

Rows column(std::initializer_list<const char *> cells)
{
    Rows rows;
    for (const char *c : cells)
        rows.push_back(QStringList{QString::fromUtf8(c)});
    return rows;
}

QStringList col0(const Rows &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.value(0);
    return out;
}

} // namespace

TEST(PickSearch, TrailingNumberKeys)
{
    struct Case { const char *code; double key; };
    // The expected key is the number at the end of the code times ten, plus one: A12 gives 12 and
    // so 121. A code without digits counts as 0, so ABC and X0 share the key 1.
    const Case cases[] = {{"A12", 121}, {"9", 91}, {"X10", 101}, {"X0", 1}, {"ABC", 1}, {"A9", 91}, {"B2", 21}};
    for (const auto &c : cases)
        EXPECT_EQ(trailingNumberKey(c.code), c.key) << c.code;
}

TEST(PickSearch, GenericOrderPutsNumbersByValueBeforeTexts)
{
    Rows rows = column({"10", "b", "9", "A", "1.5"});
    // By value 9 comes before 10; compared as texts, "10" would come first.
    sortRows(rows, 0, SortOrder::GenericAscending);
    EXPECT_EQ(col0(rows), (QStringList{"1.5", "9", "10", "A", "b"}));
}

TEST(PickSearch, SearchGridByPrefixSortsThenFindsFirstMatch)
{
    struct Case { const char *text; int row; };
    // KOLKATA, RANCHI, RAIPUR as the query gives them: shown KOLKATA, RAIPUR, RANCHI.
    const Case cases[] = {{"", 0}, {"RA", 1}, {"ra", 1}, {" ra ", 1}, {"RAN", 2}, {"X", -1}, {"KOLKATAX", -1}};
    for (const auto &c : cases) {
        // The rows are built anew for each case because the search sorts them in place. It does so
        // even when it finds nothing, as the check after it shows.
        Rows rows = column({"KOLKATA", "RANCHI", "RAIPUR"});
        EXPECT_EQ(searchGridByPrefix(rows, 0, c.text), c.row) << c.text;
        EXPECT_EQ(col0(rows), (QStringList{"KOLKATA", "RAIPUR", "RANCHI"}));
    }
}

TEST(PickSearch, MainAndFrameworkSearchDifferOnPaddedCellsAndBlankText)
{
    struct Case { const char *text; int main; int framework; };
    // The cell " NEW DELHI" has a leading blank: the main search trims the cell.
    const Case cases[] = {{"NEW", 0, -1}, {"   ", 0, 0}, {"", 0, 0}};
    for (const auto &c : cases) {
        Rows a = column({" NEW DELHI", "PATNA"});
        Rows b = a;
        EXPECT_EQ(searchGridByPrefix(a, 0, c.text), c.main) << c.text;
        EXPECT_EQ(searchActiveGridByPrefix(b, 0, c.text), c.framework) << c.text;
    }
}

TEST(PickSearch, FrameworkSortMarksTheColumnAndSortsOnlyOnce)
{
    Rows rows = {{"3", "CHARLIE"}, {"1", "alpha"}, {"2", "Bravo"}};
    FrameworkSortState st;
    // Column 1 holds text: case-insensitive sort.
    EXPECT_EQ(sortGridAndFindPrefix(rows, st, "B", false, 0, 1, "", false), 1);
    EXPECT_EQ(st.sortedColumn, 1);
    EXPECT_EQ(col0(rows), (QStringList{"1", "2", "3"}));
    // Already sorted by column 1: a later search does not reorder (rows changed by hand stay).
    std::swap(rows[0], rows[2]);
    EXPECT_EQ(sortGridAndFindPrefix(rows, st, "AL", false, 0, 1, "", false), 2);
    EXPECT_EQ(col0(rows), (QStringList{"3", "2", "1"}));
    // Backspace state: the search starts at the current row.
    EXPECT_EQ(sortGridAndFindPrefix(rows, st, "C", true, 1, 1, "", false), -1);
}

TEST(PickSearch, FrameworkTrailingNumberSort)
{
    struct Case { bool descending; QStringList order; };
    // The rows are ordered by 2, 9 and 10, whatever the letter. The ascending case is the telling
    // one, because A10, A9, B2 is also what a plain text sort would give.
    const Case cases[] = {{false, {"B2", "A9", "A10"}}, {true, {"A10", "A9", "B2"}}};
    for (const auto &c : cases) {
        Rows rows = column({"A9", "A10", "B2"});
        FrameworkSortState st;
        // Z matches no row; the call is made for its sort alone, and the result is not looked at.
        sortGridAndFindPrefix(rows, st, "Z", false, 0, 0, "0", c.descending);
        EXPECT_EQ(col0(rows), c.order);
    }
}

TEST(PickSearch, FrameworkSearchWithTrailingBlankFindsTheSameRow)
{
    Rows rows = column({"ABC", "ABD", "XYZ"});
    FrameworkSortState st;
    EXPECT_EQ(sortGridAndFindPrefix(rows, st, "AB ", false, 0, 0, "", false), 0);
}

TEST(PickSearch, CriteriaSearchSortsOnlyForEmptyText)
{
    // The first column is the tick. It has to travel with its class when the rows are sorted, or
    // another class would appear ticked.
    Rows rows = {{"0", "CLASS II"}, {"1", "CLASS I"}, {"0", "NURSERY"}};
    EXPECT_EQ(searchCriteriaGrid(rows, 1, "cla"), 0); // no sort: first from the top
    EXPECT_EQ(rows[0][1], "CLASS II");
    EXPECT_EQ(searchCriteriaGrid(rows, 1, ""), 0); // sorted, ticks move with their rows
    EXPECT_EQ(rows[0], (QStringList{"1", "CLASS I"}));
    EXPECT_EQ(searchCriteriaGrid(rows, 1, "Q"), -1);
}

TEST(PickPlacement, EdgeRulesOfTheTwoFamilies)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize window(300, 200);
    struct Case {
        const char *what;
        QRect box;
        QPoint main;
        QPoint framework;
    };
    // At the right edge 900 + 300 passes 1000: the main rule subtracts the window's width, giving
    // 600, and the framework's lines up the right edges, 900 + 80 - 300 = 680. A window that ends
    // exactly on the edge, 700 + 300, still fits and is not moved.
    const Case cases[] = {
        {"middle", QRect(100, 100, 120, 20), QPoint(100, 100), QPoint(100, 100)},
        {"right edge", QRect(900, 100, 80, 20), QPoint(600, 100), QPoint(680, 100)},
        {"bottom edge", QRect(100, 700, 80, 20), QPoint(100, 500), QPoint(100, 520)},
        {"both edges", QRect(900, 700, 80, 20), QPoint(600, 500), QPoint(680, 520)},
        {"ends exactly at the edge", QRect(700, 600, 80, 20), QPoint(700, 600), QPoint(700, 600)},
        {"narrow screen middle", QRect(750, 100, 10, 20), QPoint(450, 100), QPoint(460, 100)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(placePickWindow(c.box, window, screen, EdgeRule::MoveBySize), c.main) << c.what;
        EXPECT_EQ(placePickWindow(c.box, window, screen, EdgeRule::AlignWithBox), c.framework) << c.what;
    }
}

TEST(PickPlacement, MainListCanPassTheLeftEdgeOnANarrowScreen)
{
    const QRect screen(0, 0, 500, 800);
    // 250 + 300 passes 500, so the window moves left by its width to -50. The result is not held
    // back at the screen's left edge.
    EXPECT_EQ(placePickWindow(QRect(250, 10, 50, 20), QSize(300, 200), screen, EdgeRule::MoveBySize).x(), -50);
}
