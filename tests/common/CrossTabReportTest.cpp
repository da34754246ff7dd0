// The cross-tab text report of a register grid: the records of the grid's body, the
// paginated layout and the per-desktop file.

#include "common/CrossTabReport.h"

#include "common/AppState.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "support/PrinterForms.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Row 0 holds the column headings and column 0 the row captions, so this 3 by 4 grid has a body of
// 2 by 3 cells. One body cell is empty and one is "0.00", to show that neither is dropped.
GridCells register3x4()
{
    return GridCells({{"CLASS", "APR", "MAY", "JUN"},
                      {"I", "100.00", "", "50.00"},
                      {"II", "200.00", "25.50", "0.00"}});
}

TEST(CrossTabRecords, OneRecordPerBodyCellInGridOrder)
{
    const auto recs = GridCrossTabRecords(register3x4());
    // Fatal on purpose: the loop below indexes six records and would read past the end of a
    // shorter list.
    ASSERT_EQ(recs.size(), 6u);
    // The body is read row by row, left to right. The empty cell under MAY still gives a record,
    // with an empty value.
    const char *expected[6][3] = {{"I", "APR", "100.00"}, {"I", "MAY", ""},      {"I", "JUN", "50.00"},
                                  {"II", "APR", "200.00"}, {"II", "MAY", "25.50"}, {"II", "JUN", "0.00"}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(recs[i].rowName, expected[i][0]) << i;
        EXPECT_EQ(recs[i].colName, expected[i][1]) << i;
        EXPECT_EQ(recs[i].value, expected[i][2]) << i;
    }
    // Two rows with one caption keep it; nothing is merged in the records.
    const auto twins = GridCrossTabRecords(GridCells({{"", "A"}, {"X", "1"}, {"X", "2"}}));
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].rowName, "X");
    EXPECT_EQ(twins[1].rowName, "X");
    // No body: no records.
    EXPECT_TRUE(GridCrossTabRecords(GridCells({{"A", "B"}})).empty());
    // Captions without a value column are no body either, just as a heading row alone is none.
    EXPECT_TRUE(GridCrossTabRecords(GridCells({{"A"}, {"B"}})).empty());
}

TEST(CrossTabPages, LaysOutRowsByColumnsAndAddsUpSharedCells)
{
    std::vector<CrossTabRecord> recs = GridCrossTabRecords(register3x4());
    recs.push_back({"I", "APR", "10.5"}); // a second grid row captioned I
    // Both its row and its column are new, and its value is not a number: the layout takes its
    // rows and columns from the records, and prints such text as it stands.
    recs.push_back({"III", "JUL", "LEFT"});
    const QStringList pages = RenderCrossTabPages(recs, 60, 110);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages.front().split('\n');
    // A page is filled up to its full length although it has only three rows, so that the page
    // number falls on the last line.
    ASSERT_EQ(lines.size(), 60);
    EXPECT_TRUE(lines[0].contains("APR") && lines[0].contains("JUL"));
    EXPECT_TRUE(lines[0].indexOf("APR") < lines[0].indexOf("MAY"));
    EXPECT_TRUE(lines[1].startsWith("----"));
    EXPECT_TRUE(lines[2].startsWith("I ")) << qPrintable(lines[2]);
    EXPECT_TRUE(lines[2].contains("110.50")); // 100.00 + 10.5
    EXPECT_TRUE(lines[3].startsWith("II ") && lines[3].contains("25.50"));
    // JUL came last among the columns, so its value ends the line, with no padding after it.
    EXPECT_TRUE(lines[4].startsWith("III") && lines[4].endsWith("LEFT"));
    EXPECT_EQ(lines.back(), "Page 1");
}

TEST(CrossTabPages, LongListsAndWideTablesGoOnFurtherPages)
{
    std::vector<CrossTabRecord> recs;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 12; ++c)
            recs.push_back({QStringLiteral("ROW %1").arg(r), QStringLiteral("COLUMN %1").arg(c),
                            QString::number(r * 100 + c)});
    // 10 lines a page: 6 rows each -> 5 pages per band; 12 columns of 11 characters
    // on 80-character lines -> 2 bands.
    const QStringList pages = RenderCrossTabPages(recs, 10, 80);
    // The 25 rows take five pages (four of 6 rows and one with the last row), once for each of the
    // two bands of columns.
    ASSERT_EQ(pages.size(), 10);
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList lines = pages[i].split('\n');
        EXPECT_EQ(lines.size(), 10);
        // Page numbers run on through the bands; the second band starts at Page 6, not at 1 again.
        EXPECT_EQ(lines.back(), QStringLiteral("Page %1").arg(i + 1));
        for (const QString &l : lines)
            EXPECT_LE(l.size(), 80);
    }
    EXPECT_TRUE(pages[0].contains("COLUMN 0") && !pages[0].contains("COLUMN 11"));
    // The first band is finished for all rows before the second begins, so page index 5 goes back
    // to ROW 0 with the remaining columns.
    EXPECT_TRUE(pages[5].contains("COLUMN 11") && pages[5].contains("ROW 0"));
    EXPECT_TRUE(pages[4].contains("ROW 24"));
    // Every page of a band starts with that band's headings and rule.
    for (int i : {1, 4})
        EXPECT_TRUE(pages[i].startsWith(pages[0].section('\n', 0, 1))) << i;
    EXPECT_TRUE(pages[6].split('\n').at(0).contains("COLUMN 11"));
}

// The program folder, the settings path and the computer name are shared by the whole test
// process. Each test points them at temporary folders or names of its own, and TearDown must set
// them again before the next test runs.
class CrossTabFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid() && settings_.isValid());
        before_ = app().appPath;
        app().appPath = home_.path();
        platform::Settings::setPath(settings_.path());
    }
    void TearDown() override
    {
        // This runs before the members are destroyed, so the program folder no longer points at
        // home_ when QTemporaryDir deletes it.
        app().appPath = before_;
        platform::Settings::setPath(QString());
        platform::setComputerName(QString());
    }
    static QString read(const QString &path)
    {
        // A file that cannot be opened reads as empty text, which fails the checks that look for
        // something in it.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir home_, settings_;
    QString before_;
};

TEST_F(CrossTabFileTest, EachDesktopWritesItsOwnFile)
{
    platform::setComputerName("DESK1");
    const QString first = ExportGridCrossTabReport(register3x4());
    EXPECT_EQ(first, home_.filePath("DESK1Demandbills.txt"));

    platform::setComputerName("DESK2");
    const QString second = ExportGridCrossTabReport(GridCells({{"", "A"}, {"OTHER", "9"}}));
    EXPECT_EQ(second, home_.filePath("DESK2Demandbills.txt"));

    EXPECT_TRUE(read(first).contains("JUN"));
    EXPECT_TRUE(read(second).contains("OTHER"));
    // The first file is read after the second export, so a file shared by the two desktops would
    // show OTHER here.
    EXPECT_FALSE(read(first).contains("OTHER"));
}

TEST_F(CrossTabFileTest, UsesTheDesktopsPageLengthAndWritesNothingWithoutABody)
{
    platform::setComputerName("DESK1");
    // The export takes its page length from this setting: 20 lines leave 16 for rows, so the 30
    // rows below split into 16 and 14.
    platform::SaveAppSetting("RPRINT", "LinesperPage", "20");
    std::vector<QStringList> rows{{"CLASS", "FEE"}};
    for (int i = 0; i < 30; ++i)
        rows.push_back({QStringLiteral("C%1").arg(i), "1"});
    const QString text = read(ExportGridCrossTabReport(GridCells(rows)));
    const QStringList pages = text.split('\f');
    // Exactly two parts also means that a form feed stands between the pages and none follows the
    // last, which would give a third, empty part.
    ASSERT_EQ(pages.size(), 2); // 16 rows a page
    EXPECT_TRUE(pages[1].contains("Page 2"));
    // Fed to a character printer whose form is 20 lines, each page prints on its own form.
    QList<QStringList> meant;
    // The expected pages are rendered from the same rows at 20 lines and 110 characters, then
    // compared with what the file's text puts on each form.
    for (const QString &page : RenderCrossTabPages(GridCrossTabRecords(GridCells(rows)), 20, 110))
        meant << page.split('\n');
    test::expectPagesOnForms(text, 20, meant, "the cross-tab file");

    // The export above left a file at this path; unless it is removed first, the last check would
    // find that one. Without a body the export returns an empty path and creates no file.
    QFile::remove(CrossTabReportPath());
    EXPECT_TRUE(ExportGridCrossTabReport(GridCells({{"CLASS", "FEE"}})).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(CrossTabReportPath()));
}

} // namespace
