// calfmt's grid export: which columns and rows of a grid go to the workbook, read
// back from the file the program's spreadsheet export wrote.

#include "common/ExportExcel.h"
#include "helpers/calfmt/Calfmt.h"
#include "platform/Shell.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace raridi;
using namespace raridi::test;

namespace {

// A cell's text as stored in the sheet, with shared strings already looked up; `number` tells a
// numeric cell from a text that merely looks like one.
struct Cell {
    QString text;
    bool number = false;
};

// The cells of the workbook's one sheet, by reference ("A3").
std::map<QString, Cell> readSheet(const QString &file)
{
    // A workbook is a zip archive, so one part of it is printed by the unzip command and taken
    // from its output. The command has to be installed where the tests run; without it the parts
    // come back empty.
    const auto part = [&file](const char *name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QLatin1String(name)});
        unzip.waitForFinished();
        return unzip.readAllStandardOutput();
    };
    // Cells refer to shared strings by position, so each si element adds one entry, even an empty
    // one. A string split into several formatted runs has several t elements, which are joined
    // into that entry.
    QStringList strings;
    QXmlStreamReader s(part("xl/sharedStrings.xml"));
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("si"))
            strings << QString();
        else if (s.isStartElement() && s.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += s.readElementText();
    }
    std::map<QString, Cell> cells;
    QXmlStreamReader x(part("xl/worksheets/sheet1.xml"));
    // Kept across loop turns, because a cell's reference and type stand on its c element while the
    // value comes in a child element read later.
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            Cell c;
            // A cell without a type attribute is numeric by the format's default. Type "s" means
            // that v holds an index into the shared strings, not the text.
            c.number = type.isEmpty() || type == QLatin1String("n");
            c.text = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
            cells[ref] = c;
        } else if (x.isStartElement() && x.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells[ref] = Cell{x.readElementText(), false};
        }
    }
    return cells;
}

// The texts of one sheet row from column A on, as far as it is filled.
QStringList sheetRow(const std::map<QString, Cell> &cells, int row)
{
    QStringList out;
    // Stops at the first missing cell, so a gap hides what follows it, and a row with nothing in
    // column A comes back as an empty list.
    for (char col = 'A'; col <= 'Z'; ++col) {
        const auto it = cells.find(QString(QLatin1Char(col)) + QString::number(row));
        if (it == cells.end())
            break;
        out << it->second.text;
    }
    return out;
}

// A form with a title label and a grid of one heading row and nine student rows. The form owns
// both widgets, so `grid_` is valid only as long as `form_`.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(calfmt::available());
        ASSERT_TRUE(folder_.isValid());
        common::setExportFolder(folder_.path());
        form_ = std::make_unique<QWidget>();
        auto *title = new QLabel(QStringLiteral("FEE REGISTER"), form_.get());
        title->setObjectName(QStringLiteral("Label3"));
        grid_ = new ui::FlexGrid(form_.get());
        grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
        grid_->setRows(10);
        grid_->setCols(6);
        grid_->setFixedRows(1);
        grid_->setFixedCols(1);
        const QStringList headings = {"NO", "NAME", "CLASS", "FEE", "DATE", "REMARK"};
        for (int c = 0; c < 6; ++c)
            grid_->setTextMatrix(0, c, headings[c]);
        for (int r = 1; r < 10; ++r) {
            const QStringList line = {QString::number(r), QStringLiteral("STUDENT %1").arg(r), "V",
                                      QStringLiteral("1234.5"), "25/12/2005", "ABC-12"};
            for (int c = 0; c < 6; ++c)
                grid_->setTextMatrix(r, c, line[c]);
        }
        // Starts on a single cell, so a test that selects no rows exports all of them.
        grid_->setCurrentCell(1, 1);
    }
    void TearDown() override { common::setExportFolder(QString()); }

    // Marks a column through its cell in row 1. This moves the grid's current cell there, so a row
    // selection has to be made after marking.
    void markRed(int col)
    {
        grid_->setCurrentCell(1, col);
        grid_->setCellBackColor(QColor(255, 0, 0));
    }

    // Exports and reads back the workbook that was opened.
    std::map<QString, Cell> exportGrid()
    {
        // The recorder has to be in place before the export, since the path of the workbook is
        // taken from what was opened. A failed export gives an empty map, on which at() throws.
        platform::ShellRecorder opened;
        calfmt::ExportToExcel(*grid_);
        if (opened.opened().size() != 1) {
            ADD_FAILURE() << "no workbook was opened";
            return {};
        }
        return readSheet(opened.opened().first());
    }

    QTemporaryDir folder_;
    std::unique_ptr<QWidget> form_;
    ui::FlexGrid *grid_ = nullptr;
};

TEST_F(GridExport, WithNothingMarkedEveryColumnAndRowGoesOut)
{
    // The title is in sheet row 1, row 2 stays empty and the headings are in row 3, so grid row r
    // lands in sheet row r + 3: row 1 in 4 and row 9 in 12, with nothing in 13.
    const auto cells = exportGrid();
    EXPECT_EQ(cells.at("A1").text, QStringLiteral("FEE REGISTER"));
    EXPECT_EQ(sheetRow(cells, 2), QStringList());
    EXPECT_EQ(sheetRow(cells, 3), QStringList({"NO", "NAME", "CLASS", "FEE", "DATE", "REMARK"}));
    for (int r = 1; r < 10; ++r)
        EXPECT_EQ(sheetRow(cells, r + 3).value(1), QStringLiteral("STUDENT %1").arg(r));
    EXPECT_EQ(sheetRow(cells, 13), QStringList());
    EXPECT_EQ(cells.at("D4").text, QStringLiteral("1234.5"));   // an amount goes out as a number
    EXPECT_TRUE(cells.at("D4").number);
    EXPECT_EQ(cells.at("F4").text, QStringLiteral("ABC-12"));
    // The grid is left on the heading of the last column written.
    EXPECT_EQ(grid_->Row(), 0);
    EXPECT_EQ(grid_->Col(), 5);
}

TEST_F(GridExport, ColumnsMarkedRedGoOutAfterTheFixedOnes)
{
    // Column 0 is fixed and goes out unmarked, before the red columns 2 and 4.
    markRed(2);
    markRed(4);
    const auto cells = exportGrid();
    EXPECT_EQ(sheetRow(cells, 3), QStringList({"NO", "CLASS", "DATE"}));
    EXPECT_EQ(sheetRow(cells, 4), QStringList({"1", "V", "25/12/2005"}));
    EXPECT_EQ(grid_->Col(), 4);

    // With no fixed columns, only marked ones are left to go out. An invalid QColor takes the red
    // off columns 2 and 4, so FEE stands alone in column A.
    grid_->setFixedCols(0);
    grid_->setCurrentCell(1, 2);
    grid_->setCellBackColor(QColor());
    grid_->setCurrentCell(1, 4);
    grid_->setCellBackColor(QColor());
    markRed(3);
    const auto only = exportGrid();
    EXPECT_EQ(sheetRow(only, 3), QStringList({"FEE"}));
    EXPECT_EQ(sheetRow(only, 12), QStringList({"1234.5"}));
}

TEST_F(GridExport, ASelectionOfRowsGoesOutAloneAndAnUpwardOneNotAtAll)
{
    // Grid rows 5 to 8 follow the headings without a gap, in sheet rows 4 to 7, so row r is found
    // in r - 1 and sheet row 8 is empty.
    grid_->setRow(5);
    grid_->setRowSel(8);
    auto cells = exportGrid();
    for (int r = 5; r <= 8; ++r)
        EXPECT_EQ(sheetRow(cells, r - 1).value(0), QString::number(r));
    EXPECT_EQ(sheetRow(cells, 8), QStringList());

    // Upwards no row goes out: the headings alone are nothing to export, and the clerk
    // is told so.
    grid_->setRow(8);
    grid_->setRowSel(5);
    // The folder is listed just before the second export, so whatever the first one wrote there
    // does not count as a new file.
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);
    platform::ShellRecorder opened;
    test::MsgScript msgs;
    calfmt::ExportToExcel(*grid_);
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(common::kNothingToExportText)});
    EXPECT_EQ(opened.opened(), QStringList());
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), before);
}

} // namespace
