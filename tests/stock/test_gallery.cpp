// Pictures of the stock screens with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "StockFixture.h"

#include "stock/FrmProductmaster.h"
#include "stock/FrmStockStatus.h"
#include "stock/ModStockstatus.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;
using raridi::test::find;

namespace {

class StockGallery : public test::StockTest {};

// The pictures are not compared with anything. The test fails if a window is missing or a picture
// cannot be saved, not if a screen looks different.
TEST_F(StockGallery, Windows)
{
    product(1, QStringLiteral("BLUE PEN"), "10.00", 5);
    product(2, QStringLiteral("EXERCISE BOOK 200 PAGES"), "30.00", 0, 5);
    product(3, QStringLiteral("GEOMETRY BOX"), "85.00", 12.5, 10);
    // Amounts are in hundredths of a rupee. Line one is 1000 plus 5 per cent tax, 1050, times 100
    // pieces, 105000; line two is 3000 less 5 per cent discount, 2850, times 250, 712500.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Prodstockopening (Pno1, Stock, Qty, PRate, mrp, Taxper, Discper, Netrate, Gross) VALUES "
        "(1, 1, 100, 1000, 1500, 5, 0, 1050, 105000);"
        "INSERT INTO Prodstockopening (Pno1, Stock, Qty, PRate, mrp, Taxper, Discper, Netrate, Gross) VALUES "
        "(2, 1, 250, 3000, 4000, 0, 5, 2850, 712500);"
        "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (1, 1, 1500, 1050, 100);"
        "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (2, 1, 4000, 2850, 250);"
        "INSERT INTO Stock (Pno1, Stock, mrp, Netrate, Qty) VALUES (3, 1, 11000, 8288, 40)"));

    // From here on this variable hides the fixture's product() method, so product rows have to be
    // added above.
    FrmProductmaster product(false);
    test::showWindow(&product);
    find<QLineEdit>(&product, "Text1")->setText(QStringLiteral("3"));
    EXPECT_FALSE(test::saveScreenshot(&product, QStringLiteral("stock_frmProductmaster")).isEmpty());
    // The window is built here directly instead of being opened through the registry, so its
    // closing step is called by hand.
    product.form()->windowClosing();

    QWidget *opening = ui::ScreenRegistry::instance().open(QString::fromLatin1(kOpeningStockMenuKey));
    ASSERT_NE(opening, nullptr);
    test::showWindow(opening);
    // The line is only typed in, never confirmed with Ok, so the picture shows an entry in
    // progress.
    retype(find<QComboBox>(opening, "Combo1"), QStringLiteral("GEOMETRY BOX"));
    retype(find<QComboBox>(opening, "Combo3"), QStringLiteral("For Sale"));
    retype(find<QLineEdit>(opening, "Text2"), QStringLiteral("40"));
    EXPECT_FALSE(test::saveScreenshot(opening, QStringLiteral("stock_FrmOpstock")).isEmpty());

    FrmStockStatus *list = OpenStockList(StockList::Items);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(test::saveScreenshot(list, QStringLiteral("stock_FrmStockStatus")).isEmpty());
}

} // namespace
