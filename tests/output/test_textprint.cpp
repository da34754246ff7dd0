// Text printing of grids: page lengths, keep counts, column groups, marked rows and
// selected columns, as the text file receives them.

#include "output/OutputSeams.h"
#include "output/TextPrint.h"
#include "output/TextPrintPreview.h"
#include "report/Report.h"
#include "support/TextPages.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sstream>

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

// A figure (a date, an amount, a number) is never cut to its column: one longer than its
// column takes the blanks the line ends in, a blank kept before it, then what more it
// needs; the cells after it give that room back out of their own blanks, so that the
// later columns stand in their places again. Two figures never touch. A word that holds
// digits is words: it is cut to its column as before. On a total row (its equal cells
// printed once) the same holds.
TEST(TextPrint, AFigureIsNeverCutNorPrintedAgainstAnother)
{
    struct Case {
        const char *what;
        QStringList cells;
        std::vector<int> widths, align;
        int rowData;
        QString expected;
    };
    const Case cases[] = {
        {"an amount after a short word", {"NO", "1813807.50"}, {1000, 800}, {1, 7}, 0, "NO     1813807.50 "},
        {"two amounts side by side", {"1813807.50", "2132145.00"}, {800, 800}, {7, 7}, 0, "1813807.50 2132145.00 "},
        {"the next columns give the room back", {"1813807.50", "A", "7"}, {800, 1000, 500}, {7, 1, 7}, 0,
         "1813807.50 A         7 "},
        {"a date in a narrow column", {"05/04/2024", "X"}, {600, 500}, {1, 1}, 0, "05/04/2024 X "},
        {"a balance with its side", {"AB", "2425000.00 Dr"}, {300, 1000}, {1, 7}, 0, "AB 2425000.00 Dr "},
        {"a word that holds digits is cut", {"RCP::624567", "X"}, {600, 500}, {1, 1}, 0, "RCP:: X    "},
        {"a total row", {"TOTAL", "12345678.00"}, {1000, 800}, {1, 7}, 999999, "TOTAL 12345678.00 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList heading;
        for (qsizetype k = 0; k < c.cells.size(); ++k)
            heading << QStringLiteral("H");
        auto g = grid({heading, c.cells}, c.widths, c.align, {0, c.rowData});
        const QStringList lines = gridTextLines(g, {}, {}, plain(60, 0));
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.at(4).toStdString(), c.expected.toStdString());
    }
}

// A register's grid with its GRAND TOTAL row (a total row whose equal cells print once,
// or a plain row): a name, then amounts right-aligned in columns of 8 that their lines
// fill short of their width, the totals longer than the columns hold, side by side. Every
// column stands where its widest figure needs it on every row: each total ends in the
// cell where the amounts above it and its heading end, whole and apart from its
// neighbours (a figure's room taken from the blanks the name column leaves on every row,
// then from the line beside it); the remarks after them give that room back out of their
// own blanks, so that every line is as long as the grid's columns.
TEST(TextPrint, EveryTotalEndsWhereItsColumnsAmountsEnd)
{
    for (const int totalRow : {999999, 0}) {
        SCOPED_TRACE(totalRow);
        auto g = grid({{"NAME", "FEE", "FINE", "DUE", "REMARKS"},
                       {"ASHA", "210.00", "5.00", "215.00", "PAID"},
                       {"RAVI KUMAR", "3500.00", "50.00", "3550.00", "TWO MONTHS"},
                       {"GRAND TOTAL", "1033350.00", "90693.75", "11243043.75", ""}},
                      {1300, 800, 800, 800, 2000}, {1, 7, 7, 7, 1}, {0, 0, 0, totalRow});
        const QStringList lines = gridTextLines(g, {}, {}, plain(60, 0));
        ASSERT_GE(lines.size(), 7);
        const QString shown = lines.join(QLatin1Char('\n'));
        // Where the amounts' headings end, and each row's amounts.
        QList<int> columns;
        for (const char *h : {" FEE ", " FINE ", " DUE "})
            columns << int(lines.at(2).indexOf(QLatin1String(h))) + int(qstrlen(h)) - 1;
        auto ends = [](const QString &line) {
            QList<int> out;
            static const QRegularExpression amount(QStringLiteral("\\d+\\.\\d\\d"));
            for (auto it = amount.globalMatch(line); it.hasNext();)
                out << int(it.next().capturedEnd());
            return out;
        };
        for (int row = 4; row <= 6; ++row)
            EXPECT_EQ(ends(lines.at(row)), columns) << shown.toStdString();
        EXPECT_TRUE(lines.at(6).startsWith(QLatin1String("GRAND TOTAL 1033350.00 90693.75 11243043.75")))
            << shown.toStdString();
        // The remarks give the room back: every line as long as the grid's columns.
        for (int row : {2, 4, 5, 6})
            EXPECT_EQ(lines.at(row).size(), 13 + 3 * 8 + 20) << shown.toStdString();
    }
}

TEST(TextPrint, PagesHoldWhatTheirLengthHoldsAndRepeatTheHeadingRow)
{
    auto g = grid(numbered(8), {500, 1000});
    TextPrintSettings s = plain(10, 0);
    s.pageNumber = true;
    const auto p = pages(gridTextLines(g, QStringLiteral("TITLE"), {}, s));
    ASSERT_EQ(p.size(), 3);
    // Page 1: blank line, rule, heading, rule, rows 1..3, footer: 10 lines.
    EXPECT_EQ(p[0], QStringList({"", "---------------", "No   Name      ", "---------------", "1    N1        ",
                                 "2    N2        ", "3    N3        ", "", "    Page 1", ""}));
    // Page 2 repeats the heading row between rules and holds rows 4..7.
    EXPECT_EQ(p[1], QStringList({"---------------", "No   Name      ", "---------------", "4    N4        ",
                                 "5    N5        ", "6    N6        ", "7    N7        ", "", "    Page 2", ""}));
    // The last page is filled with empty lines up to a full page, then its footer.
    EXPECT_EQ(p[2], QStringList({"---------------", "No   Name      ", "---------------", "8    N8        ", "",
                                 "", "", "", "    Page 3", ""}));
    // A grid that ends where its page ends opens no page of empty lines.
    EXPECT_EQ(pages(gridTextLines(grid(numbered(7), {500, 1000}), {}, {}, s)).size(), 2);
}

TEST(TextPrint, AKeepCountStartsTheNextPageWhenItsRowsDoNotFit)
{
    // Row 2 keeps the 3 rows after it together: with 8 lines a page and no footer, page
    // 1 (blank line, rule, heading, rule) has room for rows 1..4, but ends after row 2;
    // the next pages (rule, heading, rule) hold 5 rows each. Without form feeds every
    // page is filled to its length.
    auto g = grid(numbered(10), {500, 1000}, {}, {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    const QStringList lines = gridTextLines(g, {}, {}, plain(8, 0));
    ASSERT_EQ(lines.size(), 24);
    auto bodyRows = [](const QStringList &page) {
        QStringList out;
        for (const QString &l : page)
            if (!l.isEmpty() && l.at(0).isDigit())
                out << l.section(QLatin1Char(' '), 0, 0);
        return out;
    };
    EXPECT_EQ(bodyRows(lines.mid(0, 8)), QStringList({"1", "2"}));
    EXPECT_EQ(bodyRows(lines.mid(8, 8)), QStringList({"3", "4", "5", "6", "7"}));
    EXPECT_EQ(bodyRows(lines.mid(16, 8)), QStringList({"8", "9", "10"}));
    EXPECT_EQ(lines.at(8), QStringLiteral("---------------"));
    EXPECT_EQ(lines.at(16), QStringLiteral("---------------"));
}

// Two bands kept together under a group's title, as the class demand bill sheet has
// them: the title, a blank row holding the first band's keep count, band A, two blank
// rows (the second holding band B's keep count), band B. Where keeping every blank row
// would push band B to the next page, the blank rows between the bands give way down to
// one, then the one under the title; where that is not enough, band B starts the next
// page and the blank rows stay as they were.
TEST(TextPrint, BlankRowsAboveABandGiveWayWhereKeepingThemPushesItOn)
{
    std::vector<QStringList> cells{{"GROUP"}, {""}};
    for (int i = 1; i <= 5; ++i)
        cells.push_back({QStringLiteral("A%1").arg(i)});
    cells.push_back({""});
    cells.push_back({""});
    for (int i = 1; i <= 5; ++i)
        cells.push_back({QStringLiteral("B%1").arg(i)});
    cells.push_back({""});
    auto g = grid(cells, {1000}, {}, {9999994, 5, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0});
    g.fixedRows = 0;
    const QStringList bandA{"A1", "A2", "A3", "A4", "A5"}, bandB{"B1", "B2", "B3", "B4", "B5"};
    const struct {
        int length;          // with the page number's three lines at the foot
        QStringList first;   // the first page above its footer, trimmed, its blank end left off
        int pages;
    } cases[] = {
        {18, QStringList{"", "GROUP", ""} + bandA + QStringList{"", ""} + bandB, 1},
        {17, QStringList{"", "GROUP", ""} + bandA + QStringList{""} + bandB, 1},
        {16, QStringList{"", "GROUP"} + bandA + QStringList{""} + bandB, 1},
        {15, QStringList{"", "GROUP", ""} + bandA, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        TextPrintSettings s = plain(c.length, 0);
        s.pageNumber = true;
        const QList<QStringList> paged = pages(gridTextLines(g, {}, {}, s));
        ASSERT_EQ(paged.size(), c.pages);
        QStringList first;
        for (const QString &l : paged.first().mid(0, c.length - 3))
            first << l.trimmed();
        while (!first.isEmpty() && first.last().isEmpty())
            first.removeLast();
        EXPECT_EQ(first, c.first);
        if (c.pages > 1) {
            EXPECT_EQ(paged.at(1).first().trimmed(), "B1");
        }
    }
}

// Bands kept together under a group's title, as the class demand bill sheet has them,
// printed on a page longer than a sheet (continuous stationery of 200 lines): the
// program's Print cuts the page into sheets of 13 lines between the bands, each band
// whole on one sheet, the group's title on the sheet of its first band.
TEST(TextPrint, BandsOfAGridStandWholeOnTheSheetsOfAPageLongerThanASheet)
{
    std::vector<QStringList> cells{{"GROUP"}};
    std::vector<int> rowData{9999994};
    for (const QChar band : QStringLiteral("ABCDEF")) {
        cells.push_back({""});
        rowData.push_back(5);
        for (int i = 1; i <= 5; ++i) {
            cells.push_back({QString(band) + QString::number(i)});
            rowData.push_back(0);
        }
        cells.push_back({""});
        rowData.push_back(0);
    }
    auto g = grid(cells, {1000}, {}, rowData);
    g.fixedRows = 0;
    raridi::report::TextBlocks blocks;
    const QString text = gridText(g, {}, {}, plain(200, 0), &blocks);
    const QList<QStringList> sheets = textSheets(textPrintPages(text, 200), 13, blocks);
    ASSERT_GT(sheets.size(), 2);
    for (qsizetype k = 0; k < sheets.size(); ++k) {
        const QString sheet = sheets.at(k).join(QLatin1Char(' '));
        for (const QChar band : QStringLiteral("ABCDEF")) {
            int rows = 0;
            for (int i = 1; i <= 5; ++i)
                rows += sheet.contains(QString(band) + QString::number(i));
            EXPECT_TRUE(rows == 0 || rows == 5) << "sheet " << k + 1 << " holds " << rows << " rows of band "
                                                << QString(band).toStdString() << ":\n"
                                                << sheets.at(k).join(QLatin1Char('\n')).toStdString();
        }
        if (sheet.contains(QStringLiteral("GROUP"))) {
            EXPECT_TRUE(sheet.contains(QStringLiteral("A1"))) << "the title stands apart from its first band";
        }
    }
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

// The file fed as it is to a character printer on continuous stationery whose form is
// the lines per page: page k prints on form k from its top and no form is fed blank,
// with a footer (a form feed in place of the line end of each page's last line), without
// one (the lines alone part the pages), and over two strips of columns (a form feed
// before the second).
TEST(TextPrint, EveryPagePrintsOnItsOwnFormOfContinuousStationery)
{
    const struct {
        const char *what;
        int lines, chars;
        bool pageNumber, dateTime;
    } cases[] = {
        {"page number", 10, 0, true, false},        {"date", 12, 0, false, true},
        {"no footer", 10, 0, false, false},         {"two strips, page number", 10, 12, true, false},
        {"two strips, no footer", 9, 12, false, false}, {"page number, 60 lines", 0, 0, true, true},
    };
    const auto g = grid(numbered(130), {500, 1000});
    for (const auto &c : cases) {
        TextPrintSettings s = plain(c.lines, c.chars);
        s.pageNumber = c.pageNumber;
        s.dateTime = c.dateTime;
        s.titleAllPages = true;
        const QStringList lines = gridTextLines(g, QStringLiteral("TITLE"), {}, s);
        const QString bytes = gridText(g, QStringLiteral("TITLE"), {}, s);
        raridi::test::expectPagesOnForms(bytes, s.pageLength(), raridi::test::textPages(lines, s), c.what);
        EXPECT_TRUE(bytes.endsWith(QStringLiteral("\r\n"))) << c.what;
    }
}

TEST(TextPrint, ZeroLinesPerPageMeansSixtyWithTheHeadingOnEveryPage)
{
    auto g = grid(numbered(100), {500, 1000});
    TextPrintSettings s = plain(0, 0);
    s.headerAllPages = true;
    const auto lines = gridTextLines(g, {}, QStringLiteral("A::B"), s);
    // Page 1: blank line, A, B, blank line, rule, heading row, rule and rows 1..53; page
    // 2 starts with the heading at line 60.
    ASSERT_EQ(lines.size(), 120);
    EXPECT_TRUE(lines.at(59).startsWith(QLatin1String("53 ")));
    EXPECT_EQ(lines.at(60).trimmed(), QStringLiteral("A"));
}

// Three shapes of report grid at a school's volume, printed at 60, 66 and 72 lines a
// page, with the school's heading, the title and both footers on every page and with
// none of them: a year's fee register (a heading row, 40-character names, seven-figure
// amounts, two strips of columns at 110 characters), a class list in groups (a centred
// title over each group's kept rows, groups from 3 rows to more than a page, a total
// row, a remark on two lines), and a grid without a heading row. No page runs past its
// length and none holds only headings, titles and a page number; fed to a character
// printer whose form is the page length, every page prints on its own form.
TEST(TextPrint, EveryPageStaysWithinItsLength)
{
    const QString name = QStringLiteral("VENKATARAMANA SUBRAHMANYAM BHATTACHARYA");
    // The fee register.
    GridSnapshot reg;
    {
        std::vector<QStringList> cells{{"S.No.", "Adm. No.", "Student Name", "Father's Name", "Class", "Paid", "Dues"}};
        for (int i = 1; i <= 1500; ++i)
            cells.push_back({QString::number(i), QString::number(1000000 + i), name + QChar(u'A' + i % 26),
                             QStringLiteral("RAMACHANDRAN KRISHNAMURTHY IYER"), QStringLiteral("XII B"),
                             QStringLiteral("%1.50").arg(1000000 + 37 * i), QStringLiteral("%1.00").arg(i * 913)});
        reg = grid(cells, {700, 1000, 4100, 3300, 800, 1400, 1400}, {1, 1, 1, 1, 1, 7, 7});
    }
    // The class list in groups.
    GridSnapshot groups;
    {
        std::vector<QStringList> cells{{"Roll", "Student Name", "Amount"}};
        std::vector<int> marks{0};
        const int sizes[] = {3, 12, 40, 95, 7, 58, 59, 60, 61, 1, 130, 20, 33, 47, 5, 64, 66, 70};
        int n = 0;
        for (const int size : sizes) {
            ++n;
            const QString t = QStringLiteral("CLASS %1 ( APRIL 2024 )").arg(n);
            cells.push_back({t, t, t});
            marks.push_back(9999994);
            cells.push_back({"", "", ""});
            marks.push_back(size + 1);
            for (int k = 1; k <= size; ++k) {
                cells.push_back({QString::number(k), name, k == 2 ? QStringLiteral("1234567.89\nREMARK") : "4500.00"});
                marks.push_back(0);
            }
            cells.push_back({"TOTAL", "TOTAL", "9999999.99"});
            marks.push_back(999999);
        }
        groups = grid(cells, {600, 4200, 1500}, {1, 1, 7}, marks);
    }
    GridSnapshot bare = grid(numbered(333), {500, 1000});
    bare.fixedRows = 0;
    const struct {
        const char *what;
        const GridSnapshot &grid;
    } forms[] = {{"fee register", reg}, {"class list in groups", groups}, {"grid without a heading row", bare}};
    const QString title = QStringLiteral("SCHOOL FEE REGISTER");
    const QString heading = QStringLiteral("SUNRISE PUBLIC SCHOOL ( APR 2024 - MAR 2025 )::MAIN ROAD, DHANBAD");
    auto groupTitle = [](const QString &t) { return t.startsWith(QLatin1String("CLASS ")); };
    for (const auto &form : forms) {
        for (const int length : {60, 66, 72}) {
            for (const bool headerFooter : {false, true}) {
                TextPrintSettings s = plain(length, 110);
                s.headerAllPages = s.titleAllPages = s.pageNumber = s.dateTime = headerFooter;
                s.titleFirstPage = true;
                s.now = QDateTime(QDate(2025, 3, 31), QTime(17, 45));
                std::ostringstream what;
                what << form.what << ", " << length << " lines, heading and footer " << headerFooter;
                const QStringList text = gridTextLines(form.grid, title, heading, s);
                raridi::test::expectWholePages(text, s, title, heading, what.str(), groupTitle);
                raridi::test::expectPagesOnForms(gridText(form.grid, title, heading, s), length,
                                                 raridi::test::textPages(text, s), what.str());
                // Every row is printed.
                const int last = form.grid.rows - 1;
                EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("^%1 ").arg(
                                             QRegularExpression::escape(form.grid.text(last, 0))))).isEmpty())
                    << what.str();
            }
        }
    }
}

// The program's own Print, which draws a text print's pages on the desktop's printer
// (here a PDF of A4 sheets), and its preview: the pages as a character printer whose
// form is the lines per page parts them, each from the top of a sheet. Pages without a
// form feed part at every lines per page; a form feed stands in place of a page's last
// line end; a page longer than a sheet holds at a size that can be read (the bill sheet's
// one page of all its lines) runs on over the next sheets. No line is left off.
TEST(TextPrint, PrintPutsEachPageFromTheTopOfASheetAndLeavesNoLineOff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto numberedLines = [](int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QStringLiteral("LINE %1 OF THE PRINT").arg(i, 3, 10, QLatin1Char('0'));
        return out;
    };
    const struct {
        const char *what;
        int length;
        QStringList lines;   // the text's lines, "\f" a form feed in place of a line end
        int pages;           // as a character printer parts them
        QList<int> firstLines;   // the line that opens each page
    } cases[] = {
        {"180 lines, no form feed, 60 a page", 60, numberedLines(1, 180), 3, {1, 61, 121}},
        {"three pages of 66 parted by form feeds", 66,
         numberedLines(1, 66) + QStringList{"\f"} + numberedLines(67, 132) + QStringList{"\f"} + numberedLines(133, 150),
         3, {1, 67, 133}},
        {"a page of 300 lines", 300, numberedLines(1, 300), 1, {1}},
    };
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    setPrinterProvider([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    });
    static const QRegularExpression numbered(QStringLiteral("LINE (\\d{3}) OF THE PRINT"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("PRINT.TXT"));
        ASSERT_TRUE(writeTextFile(file, raridi::report::formFeedText(c.lines)));
        FrmTextPreview preview(file, c.length);
        EXPECT_EQ(preview.pageCount(), c.pages);
        for (int p = 0; p < c.pages; ++p) {
            preview.goToPage(p + 1);
            EXPECT_TRUE(preview.pageText().startsWith(numberedLines(c.firstLines[p], c.firstLines[p]).first()))
                << "page " << p + 1;
        }
        QFile::remove(pdf);
        QString error;
        ASSERT_TRUE(printTextFile(file, c.length, &error)) << error.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        QStringList sheets = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
        sheets.removeLast();   // after the last sheet's feed
        // Every line once, in order, sheet after sheet; each page opens a sheet.
        QList<int> printed, opening;
        for (const QString &sheet : sheets) {
            QList<int> here;
            for (auto it = numbered.globalMatch(sheet); it.hasNext();)
                here << it.next().captured(1).toInt();
            opening << here.value(0);
            printed << here;
        }
        QList<int> all;
        for (const QString &l : c.lines)
            if (const auto m = numbered.match(l); m.hasMatch())
                all << m.captured(1).toInt();
        EXPECT_EQ(printed, all) << "sheets: " << sheets.size();
        for (const int first : c.firstLines)
            EXPECT_TRUE(opening.contains(first)) << "line " << first << " does not open a sheet";
        if (c.pages > 1)
            EXPECT_EQ(sheets.size(), c.pages);
        else
            EXPECT_GT(sheets.size(), 1);
    }
    setPrinterProvider({});
}

// A page longer than a sheet goes on over the next sheets, cut between the documents it
// holds: a block that the rest of a sheet cannot hold starts the next sheet, one taller
// than a sheet starts a sheet of its own and goes on over the next (under its heading,
// when it has one: what the block is and whose), lines outside blocks
// part anywhere, and a blank line between blocks does not open a sheet. A page that a
// sheet holds stays whole on it.
TEST(TextPrint, APageLongerThanASheetIsCutBetweenItsDocuments)
{
    // Line k of a page reads "k", a blank line "".
    auto page = [](int lines, QList<int> blank = {}) {
        QStringList out;
        for (int i = 0; i < lines; ++i)
            out << (blank.contains(i) ? QString() : QString::number(i));
        return out;
    };
    using Blocks = raridi::report::TextBlocks;
    const struct {
        const char *what;
        QList<QStringList> pages;
        Blocks blocks;
        QList<QList<int>> sheets;   // the page lines each sheet holds
    } cases[] = {
        {"blocks that fill each sheet", {page(12)}, {{0, 0, 6}, {0, 6, 6}}, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
        {"a block the rest of the sheet cannot hold starts the next", {page(12)}, {{0, 0, 4}, {0, 4, 4}, {0, 8, 4}},
         {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}},
        {"a block taller than a sheet starts its own and goes on over the next", {page(12)},
         {{0, 0, 2}, {0, 2, 8}, {0, 10, 2}}, {{0, 1}, {2, 3, 4, 5, 6, 7}, {8, 9, 10, 11}}},
        // (its heading, "-2" here, a line the page holds above it, -2 in the list below)
        {"a block taller than a sheet goes on under its heading", {page(12)},
         {{0, 0, 2}, {0, 2, 8, {QStringLiteral("-2")}}, {0, 10, 2}}, {{0, 1}, {2, 3, 4, 5, 6, 7}, {-2, 8, 9, 10, 11}}},
        {"lines outside blocks part anywhere", {page(12)}, {}, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
        {"a blank line between blocks does not open a sheet", {page(11, {5, 6})}, {{0, 0, 5}, {0, 7, 4}},
         {{0, 1, 2, 3, 4, 5}, {7, 8, 9, 10}}},
        {"the blocks of the second page", {page(6), page(12)}, {{0, 0, 6}, {1, 0, 4}, {1, 4, 4}, {1, 8, 4}},
         {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QList<int>> sheets;
        for (const QStringList &sheet : textSheets(c.pages, 6, c.blocks)) {
            QList<int> lines;
            for (const QString &l : sheet)
                lines << (l.isEmpty() ? -1 : l.toInt());
            sheets << lines;
        }
        QList<QList<int>> expected = c.sheets;
        for (QList<int> &sheet : expected)
            for (int &l : sheet)
                if (l >= 0 && c.pages.size() == 1 && c.pages.first().value(l).isEmpty())
                    l = -1;
        EXPECT_EQ(sheets, expected);
    }
}
