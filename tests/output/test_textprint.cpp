// Text printing of grids: page lengths, keep counts, column groups, marked rows and
// selected columns, as the text file receives them.

#include "output/TextPrint.h"

#include <gtest/gtest.h>

using namespace raridi::output;

namespace {

// A grid of texts: row 0 the heading (one fixed row), widths in twips.
GridSnapshot grid(const std::vector<QStringList> &cells, std::vector<int> widths, std::vector<int> align = {},
                  std::vector<int> rowData = {}, std::vector<int> colData = {})
{
    GridSnapshot g;
    g.rows = int(cells.size());
    g.cols = int(widths.size());
    g.fixedRows = 1;
    g.cells = cells;
    g.colWidth = widths;
    g.colAlign = align.empty() ? std::vector<int>(widths.size(), 1) : align;
    g.colData = colData.empty() ? std::vector<int>(widths.size(), 0) : colData;
    g.rowData = rowData.empty() ? std::vector<int>(cells.size(), 0) : rowData;
    return g;
}

TextPrintSettings plain(int lines, int chars)
{
    TextPrintSettings s;
    s.linesPerPage = lines;
    s.charsPerLine = chars;
    s.titleFirstPage = s.titleAllPages = false;
    s.pageNumber = false;
    s.dateTime = false;
    return s;
}

std::vector<QStringList> numbered(int n)
{
    std::vector<QStringList> cells{{QStringLiteral("No"), QStringLiteral("Name")}};
    for (int i = 1; i <= n; ++i)
        cells.push_back({QString::number(i), QStringLiteral("N%1").arg(i)});
    return cells;
}

// The pages of a text, split at form-feed lines.
QList<QStringList> pages(const QStringList &lines)
{
    QList<QStringList> out{{}};
    for (const QString &l : lines) {
        if (l == QLatin1String("\f"))
            out.append(QStringList());
        else
            out.last() << l;
    }
    return out;
}

} // namespace

TEST(TextPrint, CellsAreCutPaddedAndAlignedToTheirWidth)
{
    struct Case { QString text; int align; QString expected; };
    const Case cases[] = {
        {"12", 7, "       12 "},        // right: 7 blanks, text, one blank
        {"12", 4, "    12    "},        // centred over the width
        {"12", 1, "12        "},        // left
        {"ABCDEFGHIJ", 1, "ABCDEFGHI "}, // as long as the width: cut by one
        {"ABCDEFGHIJKL", 7, "ABCDEFGHI "},
    };
    for (const Case &c : cases) {
        auto g = grid({{"H"}, {c.text}}, {1000}, {c.align});
        const QStringList lines = gridTextLines(g, {}, {}, plain(60, 0));
        // "", rule, heading row, rule, the cell's row
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.at(4), c.expected) << c.text.toStdString() << " align " << c.align;
    }
}

TEST(TextPrint, PagesHoldRRowsAndRepeatTheHeadingRow)
{
    auto g = grid(numbered(7), {500, 1000});
    TextPrintSettings s = plain(3, 0);
    s.pageNumber = true;
    const auto p = pages(gridTextLines(g, QStringLiteral("TITLE"), {}, s));
    ASSERT_EQ(p.size(), 3);
    // Page 1: blank line, rule, heading, rule, rows 1..3, footer.
    EXPECT_EQ(p[0], QStringList({"", "---------------", "No   Name      ", "---------------", "1    N1        ",
                                 "2    N2        ", "3    N3        ", "", "    Page 1", ""}));
    // Page 2 repeats the heading row between rules and holds rows 4..6.
    EXPECT_EQ(p[1].mid(0, 6), QStringList({"---------------", "No   Name      ", "---------------",
                                           "4    N4        ", "5    N5        ", "6    N6        "}));
    // The last page is filled with empty lines up to a full page, then its footer.
    EXPECT_EQ(p[2], QStringList({"---------------", "No   Name      ", "---------------", "7    N7        ", "",
                                 "", "", "    Page 3", ""}));
}

TEST(TextPrint, AKeepCountStartsTheNextPageAndThatPageCountsFromWhereItEnded)
{
    // Row 2 keeps the 3 rows after it together: with 4 rows a page, the page ends
    // after row 2 and the next one holds rows 3..6, never more than 4 rows.
    auto g = grid(numbered(10), {500, 1000}, {}, {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto p = pages(gridTextLines(g, {}, {}, plain(4, 0)));
    auto bodyRows = [](const QStringList &page) {
        QStringList out;
        for (const QString &l : page)
            if (!l.isEmpty() && l.at(0).isDigit())
                out << l.section(QLatin1Char(' '), 0, 0);
        return out;
    };
    // Without footers pages follow each other directly: split by the repeated heading.
    QList<QStringList> byHeading;
    for (const QString &l : p[0]) {
        if (l.startsWith(QLatin1String("No ")))
            byHeading.append(QStringList());
        else if (!byHeading.isEmpty())
            byHeading.last() << l;
    }
    ASSERT_EQ(byHeading.size(), 4);
    EXPECT_EQ(bodyRows(byHeading[0]), QStringList({"1", "2"}));
    EXPECT_EQ(bodyRows(byHeading[1]), QStringList({"3", "4", "5", "6"}));
    EXPECT_EQ(bodyRows(byHeading[2]), QStringList({"7", "8", "9", "10"}));
    EXPECT_TRUE(bodyRows(byHeading[3]).isEmpty());
}

TEST(TextPrint, ColumnGroupsSplitAtTheLineWidthWithTheirOwnPageNumbers)
{
    auto g = grid({{"A", "B", "C"}, {"a", "b", "c"}}, {1500, 3000, 1200});
    TextPrintSettings s = plain(60, 50);
    s.pageNumber = true;
    const auto p = pages(gridTextLines(g, {}, {}, s));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].at(1), QString(45, QLatin1Char('-')));
    EXPECT_EQ(p[1].at(0), QString(12, QLatin1Char('-')));
    EXPECT_TRUE(p[0].contains(QString(22, QLatin1Char(' ')) + "Page 1"));
    EXPECT_TRUE(p[1].contains(QString(22, QLatin1Char(' ')) + "Page 1"));
}

TEST(TextPrint, SelectedColumnsAloneAndZeroWidthColumnsLeftOut)
{
    // Column 1 is a hidden code column (50 twips); it must not shift the others.
    auto g = grid({{"Name", "code", "Amt"}, {"Ravi", "77", "10"}}, {1000, 50, 600}, {1, 1, 7});
    EXPECT_EQ(gridTextLines(g, {}, {}, plain(60, 0)).at(4), QStringLiteral("Ravi         10 "));
    g.colData = {0, 0, 102};
    EXPECT_EQ(gridTextLines(g, {}, {}, plain(60, 0)).at(4), QStringLiteral("   10 "));
}

TEST(TextPrint, MarkedRowsPrintEqualNeighboursOnceOverTheirWidth)
{
    auto g = grid({{"A", "B", "C"}, {"TOTAL", "TOTAL", "TOTAL"}, {"TOTAL", "TOTAL", "TOTAL"}}, {1000, 1000, 1000},
                  {1, 1, 1}, {0, 9999994, 0});
    const QStringList lines = gridTextLines(g, {}, {}, plain(60, 0));
    EXPECT_EQ(lines.at(4), QString(12, QLatin1Char(' ')) + "TOTAL" + QString(13, QLatin1Char(' ')));
    EXPECT_EQ(lines.at(5), QStringLiteral("TOTAL     TOTAL     TOTAL     "));   // an ordinary row repeats
}

TEST(TextPrint, HeadingTitleAndFooterWithDateAndPage)
{
    auto g = grid({{"A"}, {"x"}}, {1000});
    TextPrintSettings s = plain(60, 110);
    s.headerFirstPage = true;
    s.titleFirstPage = true;
    s.pageNumber = true;
    s.dateTime = true;
    s.now = QDateTime(QDate(2009, 3, 5), QTime(14, 30));
    const QStringList lines = gridTextLines(g, QStringLiteral("REGISTER"), QStringLiteral("SCHOOL::TOWN::"), s);
    EXPECT_EQ(lines.at(1), QString(52, QLatin1Char(' ')) + "SCHOOL");
    EXPECT_EQ(lines.at(2), QString(53, QLatin1Char(' ')) + "TOWN");
    EXPECT_EQ(lines.at(3), QString(55, QLatin1Char(' ')));   // the empty third heading line
    EXPECT_EQ(lines.at(5), QString(51, QLatin1Char(' ')) + "REGISTER");
    EXPECT_TRUE(lines.contains("05/03/2009 02:30 PM" + QString(33, QLatin1Char(' ')) + "Page 1"));
    EXPECT_FALSE(lines.contains(QStringLiteral("\f")));
    EXPECT_TRUE(gridText(g, {}, {}, s).endsWith(QStringLiteral("\r\n")));
}

TEST(TextPrint, ZeroLinesPerPageMeansSixtyLessTheHeadingOnEveryPage)
{
    auto g = grid(numbered(100), {500, 1000});
    TextPrintSettings s = plain(0, 0);
    s.headerAllPages = true;
    const auto lines = gridTextLines(g, {}, QStringLiteral("A::B"), s);
    // rows 1..58 on the first page: the heading row of page 2 follows row 58.
    const int at58 = int(lines.indexOf(QRegularExpression(QStringLiteral("^58 .*"))));
    ASSERT_GT(at58, 0);
    EXPECT_TRUE(lines.at(at58 + 1).trimmed() == QLatin1String("A"));
}
