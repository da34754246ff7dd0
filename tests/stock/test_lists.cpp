// The stock lists from one data file: which stock rows each list shows, the chooser,
// printing and the spreadsheet export.

#include "StockFixture.h"

#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "stock/FrmStockStatus.h"
#include "stock/ModStockstatus.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;
using raridi::test::find;

namespace {

class StockLists : public test::StockTest {
protected:
    // Adds stock that gives each list something to show and something to leave out. In the Stock
    // column 1 is for sale and 2 is library stock; rows with 3 belong to none of the three lists.
    // The product type separates items (1) from books (2).
    void SetUp() override
    {
        StockTest::SetUp();
        if (IsSkipped())
            return;
        product(1, QStringLiteral("BLUE PEN"), "10.00");
        product(2, QStringLiteral("ERASER"), "2.00");
        product(10, QStringLiteral("PHYSICS PART I"), "120.00", 0, 0, 2);
        product(11, QStringLiteral("CHEMISTRY"), "90.00", 0, 0, 2);
        product(12, QStringLiteral("LOOSE TITLE"), "50.00", 0, 0, 2); // a type-2 product with no title row
        cnn().execScript(QStringLiteral(
            "INSERT INTO Author (Authorno, Authorname) VALUES (1, 'H C VERMA');"
            "INSERT INTO Publisher (Publisherno, Publishername) VALUES (1, 'BHARATI BHAWAN');"
            "INSERT INTO Category (Categoryno, Category) VALUES (1, 'SCIENCE');"
            "INSERT INTO Bookmaster (Bookserialno, Pno1, Title, Authorno, Publisherno, Category, edition, Noofpages) "
            "VALUES (1, 10, 'PHYSICS PART I', 1, 1, 1, '2024', 400);"
            "INSERT INTO Bookmaster (Bookserialno, Pno1, Title) VALUES (2, 11, 'CHEMISTRY');"
            // Stock rows: two of one item, items and books of every type.
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (1, 1, 2000, 1050, 10);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (1, 1, 2000, 1100, 5);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (1, 2, 2000, 1050, 3);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (2, 3, 300, 200, 7);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (10, 1, 15000, 12000, 4);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (10, 2, 15000, 12000, 2);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (10, 3, 15000, 12000, 1);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (11, 2, 11000, 9000, 1.5);"
            "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (12, 1, 6000, 5000, 9);"
            "INSERT INTO MFBHF (Header1, Header2) VALUES ('HILL VIEW SCHOOL', 'SHIMLA')"));
    }
    void TearDown() override
    {
        // The tests' runners capture local variables by reference, so the runner must not stay
        // installed once the test body has ended.
        output::setModalRunner({});
        StockTest::TearDown();
    }
    static QStringList gridRows(QWidget *w)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        // Row 0, the headings, is included. Empty cells still add their bar, so a blank row of ten
        // columns reads as nine bars.
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Picks the chooser's entry `row` with Enter (-1: Esc).
    void choose(int row)
    {
        // Registered before the chooser is opened, because a modal window holds up open() until it
        // is dismissed. Entries count from 0: library books, books for sale, items for sale,
        // opening stock.
        test::whenModal(QStringLiteral("FrmAskoption"), [row](QWidget *w) {
            auto *list = find<QListWidget>(w, QStringLiteral("List1"));
            EXPECT_EQ(list->count(), 4);
            if (row < 0) {
                test::pressKey(list, Qt::Key_Escape);
                return;
            }
            list->setCurrentRow(row);
            test::pressKey(list, Qt::Key_Return);
        });
        ui::ScreenRegistry::instance().open(QString::fromLatin1(kStockChooserKey));
        test::settle();
    }
    // Null when no list is open, which the tests use to tell that nothing was opened or that the
    // window has closed.
    QWidget *listWindow() { return ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kStockListKey)); }
};

TEST_F(StockLists, EachListShowsItsStockRows)
{
    struct Case {
        int entry;
        const char *title;
        QStringList rows;
    };
    const Case cases[] = {
        {2, "Items Stock For Sale",
         {"Product Name|M.R.P.|Net Rate|Qty", "BLUE PEN|20.00|10.50|10", "BLUE PEN|20.00|11.00|5"}},
        {1, "Books Stock For Sale",
         {"Book Name|M.R.P.|Net Rate|Qty|Edition|Pages|Author|Publisher|Supplier|Category",
          "PHYSICS PART I|150.00|120.00|4|2024|400|H C VERMA|BHARATI BHAWAN||SCIENCE"}},
        {0, "Library Books Stock",
         {"Book Name|M.R.P.|Net Rate|Qty|Edition|Pages|Author|Publisher|Supplier|Category",
          "CHEMISTRY|110.00|90.00|1.5||||||", "PHYSICS PART I|150.00|120.00|2|2024|400|H C VERMA|BHARATI BHAWAN||SCIENCE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        choose(c.entry);
        // Looked up again on each pass, since the previous pass's list was never closed and
        // choosing may put another window in its place.
        QWidget *w = listWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(find<QLabel>(w, "Label1")->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(gridRows(w), c.rows);
    }

    // Nothing of the kind: the headings and one empty row.
    cnn().execScript(QStringLiteral("DELETE FROM Stock WHERE Stock = 2"));
    choose(0);
    EXPECT_EQ(gridRows(listWindow()).size(), 2);
    // value(1) gives an empty string when the row is missing, so the check fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(gridRows(listWindow()).value(1), "|||||||||");

    // The fourth entry opens the opening stock screen.
    choose(3);
    EXPECT_NE(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kOpeningStockMenuKey)), nullptr);
}

TEST_F(StockLists, EscInTheChooserOpensNothing)
{
    // Both windows the chooser can lead to are checked, the list and the opening stock screen.
    choose(-1);
    EXPECT_EQ(listWindow(), nullptr);
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kOpeningStockMenuKey)), nullptr);
}

TEST_F(StockLists, PrintedUnderTheSchoolsHeadingAndExportedUnderTheTitle)
{
    choose(0);
    auto *w = qobject_cast<FrmStockStatus *>(listWindow());
    ASSERT_NE(w, nullptr);
    QString heading, title;
    // Stands in for showing the dialog: it reads the heading and title from the tooltips of two
    // check boxes and returns at once. If another kind of dialog came up, both strings would stay
    // empty and the checks below would fail.
    output::setModalRunner([&](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
            heading = dlg->Check2->toolTip();
            title = dlg->Check6->toolTip();
        }
        return 0; // Reject: nothing printed
    });
    w->print();
    // The two header fields of the MFBHF row are joined by "::".
    EXPECT_EQ(heading, "HILL VIEW SCHOOL::SHIMLA");
    EXPECT_EQ(title, "Library Books Stock");

    w->exportToExcel();
    const QStringList files = QDir(tempDir() + QStringLiteral("/export")).entryList({QStringLiteral("*.xlsx")});
    ASSERT_EQ(files.size(), 1);
    // An .xlsx file is a zip archive whose cell texts are kept in xl/sharedStrings.xml, and unzip
    // -p writes that part to standard output. The test needs the unzip program; without it the
    // text is empty and the checks fail.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), tempDir() + QStringLiteral("/export/") + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(strings.contains(QStringLiteral("Library Books Stock"))) << strings.toStdString();
    EXPECT_TRUE(strings.contains(QStringLiteral("H C VERMA")));

    // Esc asks before the window closes.
    msgs->no();
    test::pressKey(w, Qt::Key_Escape);
    EXPECT_NE(listWindow(), nullptr);
    msgs->yes();
    test::pressKey(w, Qt::Key_Escape);
    test::settle();
    EXPECT_EQ(listWindow(), nullptr);
}

// The lists follow the rights of "Opening Stock": printing needs its Print right.
TEST_F(StockLists, PrintingNeedsThePrintRight)
{
    // The right is withheld before the list opens, so the window meets it from the start. The
    // items list has rows, so an empty list cannot be the reason nothing is printed.
    withhold({{"mnuOpStock", 0, "Print"}});
    choose(2);
    auto *w = qobject_cast<FrmStockStatus *>(listWindow());
    ASSERT_NE(w, nullptr);
    int dialogs = 0;
    output::setModalRunner([&](QDialog &) {
        ++dialogs;
        return 0;
    });
    // Earlier messages are dropped so that the count of 2 means one for print() and one for
    // exportToExcel().
    msgs->clear();
    w->print();
    w->exportToExcel();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(msgs->count(), 2);
    // entryList() is also empty when the folder does not exist, so the check holds whether or not
    // the export folder was made.
    EXPECT_TRUE(QDir(tempDir() + QStringLiteral("/export")).entryList({QStringLiteral("*.xlsx")}).isEmpty());
}

} // namespace
