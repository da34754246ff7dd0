// Spreadsheet exports, read back from the workbook file: cells, bold and boxed rows,
// column widths and the day book layouts.

#include "common/ExportExcel.h"

#include "platform/Shell.h"
#include "support/MsgScript.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace raridi;
using namespace raridi::common;

namespace {

// ---- a small reader of the one worksheet of a workbook -------------------------

struct XCell {
    QString text;
    bool bold = false;
    bool left = false, right = false, top = false, bottom = false;
    bool number = false;
    QString numberFormat; // the format code of a number cell ("0.00"); empty: General
};

// What readSheet found in the workbook, keyed the way the tests name cells, so that they need not
// know about style or string indexes.
struct XSheet {
    std::map<QString, XCell> cells; // by reference, "A3"
    std::map<int, double> widths;   // column (1-based) -> width
    // A cell that is stored only for its border or font has no text and counts as absent here. Use
    // at() to look at its formatting.
    bool has(const QString &ref) const { return cells.count(ref) && !cells.at(ref).text.isEmpty(); }
    // An unknown reference gives a default cell without text, bold or borders, so a test can ask
    // about cells the workbook does not hold.
    XCell at(const QString &ref) const { return cells.count(ref) ? cells.at(ref) : XCell(); }
    QString text(const QString &ref) const { return at(ref).text; }
    // The highest row that holds a text.
    int lastRow() const
    {
        int last = 0;
        // The map is sorted by text, so A10 comes before A3 and the last entry need not be the
        // lowest row. Hence the scan over all cells.
        for (const auto &[ref, c] : cells) {
            if (c.text.isEmpty())
                continue;
            // Cuts the column letters off: for C12 the first digit is at index 1, which leaves 12.
            const qsizetype i = ref.indexOf(QRegularExpression("[0-9]"));
            last = std::max(last, ref.mid(i).toInt());
        }
        return last;
    }
};

// Runs the external unzip program, which must be on the search path; -p writes the part to
// standard output. If nothing comes out, the XML readers find no elements and the sheet stays
// empty.
QByteArray unzipPart(const QString &file, const QString &part)
{
    QProcess p;
    p.start("unzip", {"-p", file, part});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// Reads shared strings and styles first, because the cells of the worksheet refer to both by
// index. The order of entries in those lists must therefore be kept exactly.
XSheet readSheet(const QString &file)
{
    XSheet sheet;
    // Shared strings.
    QStringList strings;
    {
        QXmlStreamReader x(unzipPart(file, "xl/sharedStrings.xml"));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                // One string may be split into several t elements when its text has runs of
                // formatting, so the pieces are joined until the si element ends.
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                // Added even when the string is empty; skipping one would shift the index of those
                // after it.
                strings << cur;
                inSi = false;
            }
        }
    }
    // Styles: fonts (bold), borders (sides), cell formats.
    std::vector<bool> fontBold;
    struct Sides {
        bool l = false, r = false, t = false, b = false;
    };
    std::vector<Sides> borders;
    // Position in this list is the style number a cell carries in its s attribute. xfFormats is
    // filled in step with it, so one index serves both.
    std::vector<std::pair<int, int>> xfs; // font, border
    std::vector<int> xfFormats;           // numFmtId per cell format
    // Built-in formats are not written out in the styles part, so number 2 is entered beforehand.
    // A number found in neither place leaves the cell's numberFormat empty.
    std::map<int, QString> numFmts{{2, "0.00"}}; // the built-in one used, and the sheet's own
    {
        QXmlStreamReader x(unzipPart(file, "xl/styles.xml"));
        // The same element names occur in several sections. An xf also appears under cellStyleXfs,
        // and counting those would shift each cell's style number, so elements are taken only in
        // the section they are meant for.
        QString section;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const QString n = x.name().toString();
                if (n == "fonts" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs")
                    section = n;
                else if (n == "font" && section == "fonts")
                    fontBold.push_back(false);
                else if (n == "b" && section == "fonts" && !fontBold.empty())
                    fontBold.back() = true;
                else if (n == "border" && section == "borders")
                    borders.push_back({});
                else if (section == "borders" && !borders.empty()
                         && (n == "left" || n == "right" || n == "top" || n == "bottom")) {
                    // A side element can be present without a style attribute, which means no line
                    // is drawn there.
                    const bool on = x.attributes().hasAttribute("style");
                    Sides &s = borders.back();
                    (n == "left" ? s.l : n == "right" ? s.r : n == "top" ? s.t : s.b) = on;
                } else if (n == "xf" && section == "cellXfs") {
                    xfs.emplace_back(x.attributes().value("fontId").toInt(),
                                     x.attributes().value("borderId").toInt());
                    xfFormats.push_back(x.attributes().value("numFmtId").toInt());
                } else if (n == "numFmt") {
                    numFmts[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
                }
            }
        }
    }
    QXmlStreamReader x(unzipPart(file, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("col")) {
            const int min = x.attributes().value("min").toInt();
            const int max = x.attributes().value("max").toInt();
            // One col element can cover a range: min 2 and max 4 give columns 2, 3 and 4 the same
            // width.
            for (int c = min; c <= max; ++c)
                sheet.widths[c] = x.attributes().value("width").toDouble();
        } else if (x.name() == QLatin1String("c")) {
            const QString ref = x.attributes().value("r").toString();
            const QString type = x.attributes().value("t").toString();
            // A cell without the s attribute reads as 0, the default format, which the next check
            // passes over and leaves plain.
            const int style = x.attributes().value("s").toInt();
            XCell cell;
            if (style > 0 && style < int(xfs.size())) {
                const auto [font, border] = xfs[size_t(style)];
                if (numFmts.count(xfFormats[size_t(style)]))
                    cell.numberFormat = numFmts.at(xfFormats[size_t(style)]);
                cell.bold = font < int(fontBold.size()) && fontBold[size_t(font)];
                if (border < int(borders.size())) {
                    const Sides s = borders[size_t(border)];
                    cell.left = s.l, cell.right = s.r, cell.top = s.t, cell.bottom = s.b;
                }
            }
            // Stops at the end tag of this cell, or at the end of the input if the XML breaks off.
            // A cell without a v element leaves the loop with an empty text.
            while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v")) {
                    const QString v = x.readElementText();
                    // Type s means that v is an index into the shared strings. Other values are
                    // taken as they stand in the file and marked as numbers, so 1250.50 is read
                    // back as 1250.5.
                    if (type == "s")
                        cell.text = strings.value(v.toInt());
                    else {
                        cell.text = v;
                        cell.number = true;
                    }
                }
            }
            // Stored even without text, because the tests also check the borders of empty cells,
            // such as C5 between the two grids of the cash book.
            sheet.cells[ref] = cell;
        }
    }
    return sheet;
}

// A grid of `rows` rows and `cols` columns whose cells read "r<row>c<col>", with a
// heading row "H<col>".
GridCells grid(int rows, int cols, const QString &tag = QString())
{
    // The row count includes the heading: grid(4, 3, "T") runs from TH0 to TH2 and then from Tr1c0
    // to Tr3c2. The tag tells apart the grids of one workbook.
    std::vector<QStringList> data;
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < cols; ++c)
            line << (r == 0 ? QStringLiteral("%1H%2").arg(tag).arg(c)
                            : QStringLiteral("%1r%2c%3").arg(tag).arg(r).arg(c));
        data.push_back(line);
    }
    return GridCells(data);
}

class ExportExcelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        setExportFolder(dir_.path());
    }
    void TearDown() override
    {
        // Folder and progress callbacks are set outside the fixture and would reach into the next
        // test. The folder is deleted with dir_, and the callbacks of the progress test refer to
        // its local variables, so both are reset here.
        setExportFolder(QString());
        setExportProgress({});
    }
    QTemporaryDir dir_;
    // Takes the requests to open a workbook, so a test can see which files were handed over.
    platform::ShellRecorder shell_;
};

TEST_F(ExportExcelTest, SingleGridHasTitleBoldBoxedHeadingAndFittedColumns)
{
    // The grid's heading lands on row 3 of the sheet and its first data row on row 4, so 007 is
    // looked up at A6 and 1,250.00 at C7.
    const GridCells g({{"NAME", "CLASS", "AMOUNT"},
                       {"ANITA KUMARI", "V", "1250.50"},
                       {"RAVI", "X-A", "-3"},
                       {"007", "", "12.50"},
                       {"501234567890", "IX", "1,250.00"}});
    const QString title = "FEE RECEIPT REGISTER FROM 01/04/2024 TO 31/03/2025 FOR THE WHOLE SCHOOL";
    const QString file = ExportGridToExcel(g, title);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(shell_.opened(), QStringList{file}); // handed to the desktop to open
    const XSheet s = readSheet(file);

    EXPECT_EQ(s.text("A1"), title);
    EXPECT_TRUE(s.at("A1").bold);
    // Row 2 stays free between the title and the heading.
    EXPECT_FALSE(s.has("A2"));
    EXPECT_EQ(s.text("A3"), "NAME");
    EXPECT_EQ(s.text("C3"), "AMOUNT");
    EXPECT_EQ(s.text("A4"), "ANITA KUMARI");
    // Codes keep their leading zeros and a 12-digit account number is not turned into
    // 5.01235E+11: texts as the grid shows them, as is an amount with separators.
    // Plain amounts and counts are numbers, an amount with its two decimals shown.
    const struct {
        const char *ref, *text;
        bool number;
        const char *format;
    } texts[] = {{"A6", "007", false, ""},       {"A7", "501234567890", false, ""},
                 {"C4", "1250.5", true, "0.00"}, {"C5", "-3", true, ""},
                 {"C6", "12.5", true, "0.00"},   {"C7", "1,250.00", false, ""}};
    for (const auto &t : texts) {
        EXPECT_EQ(s.text(t.ref), QString::fromLatin1(t.text)) << t.ref;
        EXPECT_EQ(s.at(t.ref).number, t.number) << t.ref;
        EXPECT_EQ(s.at(t.ref).numberFormat, QString::fromLatin1(t.format)) << t.ref;
    }
    EXPECT_FALSE(s.has("B6"));

    // Heading row: bold, one box around A3:C3.
    for (const char *ref : {"A3", "B3", "C3"}) {
        EXPECT_TRUE(s.at(ref).bold) << ref;
        EXPECT_TRUE(s.at(ref).top && s.at(ref).bottom) << ref;
    }
    // Only the outer sides are drawn: left on the first column, right on the last, nothing between
    // them, and the row below is outside the box.
    EXPECT_TRUE(s.at("A3").left);
    EXPECT_FALSE(s.at("A3").right);
    EXPECT_FALSE(s.at("B3").left || s.at("B3").right);
    EXPECT_TRUE(s.at("C3").right);
    EXPECT_FALSE(s.at("A4").bold || s.at("A4").top);

    // Columns fit their widest text; the long title does not widen column A.
    ASSERT_TRUE(s.widths.count(1) && s.widths.count(2) && s.widths.count(3));
    // The widest text of column A has 12 characters and the title 71, so the width must be at
    // least 12 and below 35.
    EXPECT_GE(s.widths.at(1), QString("ANITA KUMARI").size());
    EXPECT_LT(s.widths.at(1), title.size() / 2);
    EXPECT_LT(s.widths.at(2), s.widths.at(1));
}

TEST(ExportCellKinds, PlainNumbersOnly)
{
    // A leading zero is allowed only for 0 itself or before a decimal point. Whole numbers pass
    // with 9 digits but not with 10, while 1234567890.25 passes because of its decimals. A point
    // needs digits on both sides, and plus signs, spaces, separators and exponents make the entry
    // a text.
    const struct {
        const char *text;
        bool number;
    } cases[] = {
        {"0", true},           {"12", true},          {"-3", true},           {"1250.50", true},
        {"0.75", true},        {"-0.50", true},       {"123456789", true},    {"1234567890.25", true},
        {"007", false},        {"0012.50", false},    {"1234567890", false},  {"501234567890", false},
        {"1,250.00", false},   {"12.50 Cr", false},   {" 12", false},         {"12.", false},
        {".5", false},         {"15/06/2024", false}, {"1e5", false},         {"", false},
        {"+5", false},         {"V", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPlainNumberText(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST_F(ExportExcelTest, AGridsLeftAlignedColumnsStayText)
{
    ui::FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    g.setColAlignment(0, 1); // admission numbers, left
    g.setColAlignment(1, 7); // amounts, right
    g.setColAlignment(2, 4); // counts, centred
    // 2024 as a heading and 1234 in the left-aligned column are both plain number texts. They show
    // that position and alignment overrule what the text alone would allow.
    const char *cells[3][3] = {{"ADM NO", "2024", "COUNT"}, {"1234", "1250.50", "3"}, {"0042", "75", "10"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QString::fromLatin1(cells[r][c]));
    const XSheet s = readSheet(ExportGridToExcel(g, "KINDS"));
    EXPECT_FALSE(s.at("B3").number) << "a heading stays text";
    EXPECT_FALSE(s.at("A4").number);
    EXPECT_EQ(s.text("A4"), "1234");
    EXPECT_EQ(s.text("A5"), "0042");
    EXPECT_TRUE(s.at("B4").number);
    EXPECT_EQ(s.at("B4").numberFormat, "0.00");
    EXPECT_TRUE(s.at("B5").number);
    // 75 has no decimals in the grid, so it gets no format, unlike 1250.50 above it in the same
    // column.
    EXPECT_EQ(s.at("B5").numberFormat, "");
    EXPECT_TRUE(s.at("C4").number && s.at("C5").number);
}

// A grid with no row under its headings (or only blank ones) has nothing to export: the
// clerk is told so, as Print tells him "Nothing To Print", and no workbook is written.
TEST_F(ExportExcelTest, HeadingRowAloneAndEmptyGridAreNothingToExport)
{
    // The blank rows include one of spaces and one with no cells, so neither counts as data.
    const struct Case {
        const char *what;
        GridCells grid;
    } cases[] = {
        {"headings alone", GridCells({{"A", "B"}})},
        {"no cell at all", GridCells()},
        {"blank rows", GridCells({{"A", "B"}, {"", "  "}, {}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so one message is expected each time and not a growing list.
        test::MsgScript msgs;
        EXPECT_EQ(ExportGridToExcel(c.grid, "NOTHING"), QString());
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(kNothingToExportText)});
        // The folder is shared by the three cases, so a workbook written by an earlier one would
        // show up here too.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
        EXPECT_TRUE(shell_.opened().isEmpty());
    }
}

TEST_F(ExportExcelTest, ProgressRunsFromOneStepToAHundred)
{
    std::vector<double> shown;
    QString caption;
    bool closed = false;
    // The three callbacks receive the caption, the percentage and the closing, in that order. They
    // refer to local variables of this test, which TearDown allows for by clearing them.
    setExportProgress({[&](const QString &c) { caption = c; },
                       [&](double p) { shown.push_back(p); }, [&] { closed = true; }});
    ExportGridToExcel(grid(10, 4), "T");
    EXPECT_EQ(caption, "PLEASE WAIT !!! EXPORTING TO EXCEL...");
    // Must stop the test here, since front() and back() are undefined on an empty vector.
    ASSERT_FALSE(shown.empty());
    EXPECT_DOUBLE_EQ(shown.front(), 6.25); // step 1 of 16
    EXPECT_DOUBLE_EQ(shown.back(), 100);
    // One call per step: 16 steps of 6.25 each end exactly at 100.
    EXPECT_EQ(shown.size(), 16u);
    EXPECT_TRUE(closed);
}

TEST_F(ExportExcelTest, TwoGridBookLayout)
{
    const QString file = ExportTwoGridsToExcel(grid(4, 3, "T"), grid(3, 2, "B"), "EXPENSES", "SUMMARY",
                                               "Total Expense :", "950.00", "Opening Balance   100.00",
                                               "Closing Balance   50.00", "EXPENSE BOOK AS ON 01/04/2024");
    const XSheet s = readSheet(file);
    // Number of data rows in the top grid. They fill rows 7 to 9 under the heading on row 6, so
    // everything below moves with d: total on 10, closing line on 12, bottom title on 15.
    const int d = 3;
    EXPECT_EQ(s.text("A1"), "EXPENSE BOOK AS ON 01/04/2024");
    EXPECT_EQ(s.text("A3"), "Opening Balance   100.00");
    EXPECT_TRUE(s.at("A1").bold && s.at("A3").bold);
    EXPECT_EQ(s.text("A5"), "EXPENSES");
    // The grid's title fills only A5, but its box spans the grid's three columns.
    EXPECT_TRUE(s.at("A5").bold && s.at("A5").left && s.at("C5").right && s.at("B5").top);
    EXPECT_EQ(s.text("A6"), "TH0");
    EXPECT_FALSE(s.at("A6").bold); // the top grid's heading row is plain
    EXPECT_EQ(s.text("C9"), "Tr3c2");
    EXPECT_EQ(s.text(QString("A%1").arg(d + 7)), "Total Expense :");
    // Compared as a number, because 950.00 is not expected to come back with its decimals in the
    // cell's stored value.
    EXPECT_EQ(s.text(QString("C%1").arg(d + 7)).toDouble(), 950);
    EXPECT_EQ(s.text(QString("A%1").arg(d + 9)), "Closing Balance   50.00");
    EXPECT_TRUE(s.at(QString("A%1").arg(d + 9)).bold);
    EXPECT_EQ(s.text(QString("A%1").arg(d + 12)), "SUMMARY");
    EXPECT_TRUE(s.at(QString("A%1").arg(d + 12)).bold);
    EXPECT_EQ(s.text(QString("A%1").arg(d + 13)), "BH0");
    // The bottom grid has two columns, so its heading box closes at B. Unlike the top grid's, this
    // heading is bold.
    EXPECT_TRUE(s.at(QString("B%1").arg(d + 13)).bold && s.at(QString("B%1").arg(d + 13)).right);
    EXPECT_EQ(s.text(QString("B%1").arg(d + 15)), "Br2c1");
    // The bottom grid's two data rows end at row 18; nothing may follow them.
    EXPECT_EQ(s.lastRow(), d + 15);
}

TEST_F(ExportExcelTest, ThreeGridBookPlacesTheLongerGridsTotalsAndTheBottomGrid)
{
    // Left: 3 data rows and 2 columns; right: 5 data rows and 3 columns.
    const QString file = ExportThreeGridsToExcel(
        grid(4, 2, "L"), grid(6, 3, "R"), "RECEIPTS", "PAYMENTS", "Total Receipts :", "Total Payments :",
        "500.00", "300.00", "Opening   10.00", "Closing   210.00", "CASH BOOK", grid(2, 2, "B"),
        "DETAILS", 1);
    const XSheet s = readSheet(file);
    EXPECT_EQ(s.text("A5"), "RECEIPTS");
    EXPECT_FALSE(s.has("C5"));          // the empty column between the grids
    EXPECT_EQ(s.text("D5"), "PAYMENTS"); // the right grid starts at Cols(left) + 2
    // The title box runs across both grids and through the empty column C, which is bold and has a
    // top line although it holds no text.
    EXPECT_TRUE(s.at("A5").left && s.at("F5").right && s.at("C5").top && s.at("C5").bold);
    EXPECT_EQ(s.text("D6"), "RH0");
    EXPECT_EQ(s.text("B9"), "Lr3c1");
    // The left grid ends on row 9 and the right one on row 11. Both totals go below the longer
    // grid, on row 12, so that they stand side by side.
    EXPECT_FALSE(s.has("A10")); // the shorter grid's rows stay empty
    EXPECT_EQ(s.text("F11"), "Rr5c2");
    // Totals on row 12, closing line on 14, bottom title on 17, its heading on 18.
    EXPECT_EQ(s.text("A12"), "Total Receipts :");
    EXPECT_EQ(s.text("B12").toDouble(), 500);
    EXPECT_EQ(s.text("D12"), "Total Payments :");
    // Each amount stands under the last column of its own grid: B for the left one, F for the
    // right one.
    EXPECT_EQ(s.text("F12").toDouble(), 300);
    EXPECT_EQ(s.text("A14"), "Closing   210.00");
    EXPECT_EQ(s.text("A17"), "DETAILS");
    EXPECT_EQ(s.text("A18"), "BH0");
    EXPECT_TRUE(s.at("A18").bold && s.at("A18").left && s.at("B18").right);
    EXPECT_EQ(s.text("B19"), "Br1c1");
    EXPECT_EQ(s.lastRow(), 19);
}

TEST_F(ExportExcelTest, ThreeGridBookWithoutTheBottomGridEndsAtTheClosingLine)
{
    const XSheet s = readSheet(ExportThreeGridsToExcel(
        grid(4, 2, "L"), grid(6, 3, "R"), "RECEIPTS", "PAYMENTS", "a", "b", "1", "2", "Opening",
        "Closing", "CASH BOOK", grid(5, 2, "B"), "DETAILS", 0));
    // The grids above have the same sizes as in the previous test, so the closing line is again on
    // row 14. The last argument is 0, and the bottom grid and its title are left out although both
    // are passed in.
    EXPECT_EQ(s.text("A14"), "Closing");
    EXPECT_EQ(s.lastRow(), 14);
}

TEST_F(ExportExcelTest, ExportsAGridsCellsFixedOnesIncluded)
{
    ui::FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    // The fixed column is exported like the others: grid cell (1, 0) becomes A4, and (2, 2)
    // becomes C5.
    g.setFixedCols(1);
    g.setTextMatrix(0, 1, "APR");
    g.setTextMatrix(1, 0, "CLASS I");
    g.setTextMatrix(2, 2, "75.00");
    const XSheet s = readSheet(ExportGridToExcel(g, "DEMAND"));
    EXPECT_EQ(s.text("B3"), "APR");
    EXPECT_TRUE(s.at("B3").bold);
    EXPECT_EQ(s.text("A4"), "CLASS I");
    EXPECT_EQ(s.text("C5").toDouble(), 75);
    // Neither of these heading cells was given a text, yet the box must still reach from the first
    // to the last column.
    EXPECT_TRUE(s.at("C3").right && s.at("A3").left);
}

TEST_F(ExportExcelTest, WorkbooksOfOneTitleDoNotOverwriteEachOther)
{
    // Same title and same folder, but different row counts. The second export has to choose
    // another file name and leave the first workbook in place.
    const QString a = ExportGridToExcel(grid(2, 2), "SAME");
    const QString b = ExportGridToExcel(grid(3, 2), "SAME");
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
    EXPECT_TRUE(a.startsWith(dir_.path()));
}

} // namespace

// When no program opens a workbook the clerk is told where it was saved, and a workbook
// that cannot be written is reported, not dropped.
TEST_F(ExportExcelTest, AWorkbookNoProgramOpensOrThatCannotBeWrittenIsReported)
{
    {
        // This recorder reports that no program opened the file. It stands in for the fixture's
        // one only until the block ends.
        platform::ShellRecorder nothingOpens(false);
        test::MsgScript msgs;
        const QString file = ExportGridToExcel(GridCells({{"NAME"}, {"RAVI"}}), "NOT OPENED");
        // A workbook that was written but not opened still returns its path; an empty result is
        // kept for exports that wrote nothing.
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_EQ(msgs.texts(),
                  QStringList({QString::fromLatin1(kExportNotOpenedText) + QDir::toNativeSeparators(file)}));
    }
    {
        // The export folder is a file: nothing can be written there.
        const QString blocked = dir_.filePath("blocked");
        // Creates an ordinary file at the path that is then set as the export folder.
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        setExportFolder(blocked);
        test::MsgScript msgs;
        EXPECT_TRUE(ExportGridToExcel(GridCells({{"NAME"}, {"RAVI"}}), "NOT WRITTEN").isEmpty());
        // The refusal names the folder in the platform's own notation, so the expected path is
        // converted in the same way.
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromLatin1(kExportRefusedText) + QDir::toNativeSeparators(blocked)
                                             + QStringLiteral(" is not a folder: nothing is written there.")}));
        // The workbook of the first block went to that block's own recorder, so the fixture's list
        // must be empty after both exports.
        EXPECT_TRUE(shell_.opened().isEmpty());
    }
}
