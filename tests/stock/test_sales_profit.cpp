// The net sales profit: its row rules as a table, the student-wise and product-wise
// lists on plain data and on the data file, and the three windows driven by their keys.

#include "RegisterViewText.h"
#include "StockFixture.h"

#include "common/DateEntry.h"
#include "db/Connection.h"
#include "output/RegisterRows.h"
#include "output/RegisterWindow.h"
#include "stock/registers/SalesProfit.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QLabel>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::ProfitBill;
using output::ProfitFigures;
using output::ProfitProduct;
using output::RegisterRowKind;
using output::RegisterView;
using output::RegisterWindow;

// Net sales are sales value less discount and taxes plus other, and profit is net sales less cost:
// 1000 - 50 - 40 + 10 = 920, then 920 - 700 = 220. An unset amount gives a blank cell, not 0.00,
// and a loss keeps its minus sign.
TEST(SalesProfitRows, YearAndMonthRule)
{
    struct Case {
        const char *what;
        // The braces fill sales value, discount, taxes, cost, cash discount and other, in that
        // order. The cells run differently: other comes fourth, then net sales, cost and profit,
        // so the two lists of a case do not line up by position.
        ProfitFigures f;
        QStringList cells; // columns 1 to 7
    } cases[] = {
        {"sales 1000, discount 50, taxes 40, other 10, cost 700",
         {m("1000"), m("50"), m("40"), m("700"), {}, m("10")},
         {"1000.00", "50.00", "40.00", "10.00", "920.00", "700.00", "220.00"}},
        {"sold below cost", {m("500"), {}, {}, m("625.50"), {}, {}}, {"500.00", "", "", "", "500.00", "625.50", "-125.50"}},
        {"the cash discount joins the discount", {m("100"), m("5"), {}, m("50"), m("10"), {}},
         {"100.00", "15.00", "", "", "85.00", "50.00", "35.00"}},
        {"net sales of 0: blank, no profit", {m("100"), m("60"), m("40"), m("80"), {}, {}},
         {"100.00", "60.00", "40.00", "", "", "80.00", ""}},
        {"a cash discount without sales value empties the discount", {{}, m("5"), {}, {}, m("10"), m("30")},
         {"", "", "", "30.00", "30.00", "", "30.00"}},
        {"nothing", {}, {"", "", "", "", "", "", ""}},
    };
    // mid(1) drops the month name in column 0, so the table holds amounts alone.
    for (const Case &c : cases)
        EXPECT_EQ(output::profitRow(QStringLiteral("April"), c.f).cells.mid(1), c.cells) << c.what;

    // A month of net sales 0 or below keeps its P.Value in the Grand Total.
    const auto months = output::financialYearMonths(Date(2024, 4, 1));
    // One entry per month from April, matched to months by position. The ten entries left
    // untouched are empty and add nothing to the totals.
    std::vector<ProfitFigures> f(12);
    f[0] = {m("1000"), m("50"), m("40"), m("700"), {}, m("10")};
    f[1] = {m("100"), m("60"), m("40"), m("80"), {}, {}};
    const RegisterView v = output::profitYearView(months, f);
    // The total profit is the sum of the months' profits, not total net sales less total cost. May
    // has a cost of 80 but a blank profit, so the total stays 220.00, where 920 - 780 would give
    // 140.00.
    EXPECT_EQ(v.rows.back().cells,
              QStringList({"Grand Total", "1100.00", "110.00", "80.00", "10.00", "920.00", "780.00", "220.00"}));
}

// Bills differ in day, party, name and number but share their amounts, so the break tests depend
// on grouping alone. Worked out: discount 5 + 3 = 8, other 20 + 0 - 0.40 = 19.60, net 100 - 8 - 2
// + 19.60 = 109.60, profit 109.60 - 70 = 39.60.
ProfitBill bill(int day, qint64 party, const char *name, qint64 no)
{
    ProfitBill b;
    b.date = Date(2024, 4, day);
    b.party = party;
    b.name = QString::fromLatin1(name);
    b.number = no;
    b.value = m("100");
    b.discount = m("5");
    b.tax = m("2");
    b.cost = m("70");
    b.cashDiscount = m("3");
    b.freight = m("20");
    b.otherAdj = m("0");
    b.roundOff = m("0.40"); // Gross - Payable, as the invoices keep it
    return b;
}

// The kinds() strings hold one letter per row: B a bill, D a date heading, _ a blank row, Z a day
// total, G the grand total. A day total needs two bills on its date, and the period's grand total
// needs two dates. That is why two bills on one date end in Z in the period list but in G in the
// day list.
TEST(SalesProfitRows, StudentWiseBreaks)
{
    struct Case {
        const char *what;
        std::vector<ProfitBill> bills;
        QString day, period;
    } cases[] = {
        {"one bill", {bill(1, 10, "ASHA", 1)}, "B", "DB"},
        {"two bills of one student: no subtotal", {bill(1, 10, "ASHA", 1), bill(1, 10, "ASHA", 2)}, "BB_G", "DBB_Z"},
        {"several dates of one bill each", {bill(1, 10, "ASHA", 1), bill(2, 11, "RAVI", 2), bill(3, 10, "ASHA", 3)},
         "BBB_G", "DB_DB_DB_G"},
        {"a last date of several bills", {bill(1, 10, "ASHA", 1), bill(2, 11, "RAVI", 2), bill(2, 10, "ASHA", 3)},
         "BBB_G", "DB_DBB_Z_G"},
        {"two students of one name", {bill(1, 10, "RAVI", 1), bill(1, 11, "RAVI", 2)}, "BB_G", "DBB_Z"},
    };
    for (const Case &c : cases) {
        // The day view is given the same bills even where they span several dates. It writes no
        // date headings and does not break on the date, so three bills always give BBB_G.
        EXPECT_EQ(kinds(output::profitBillsOfDayView(c.bills)), c.day) << c.what;
        EXPECT_EQ(kinds(output::profitBillsOfPeriodView(c.bills)), c.period) << c.what;
    }
    // Round off taken off in the detail: freight 20.00, other 0.00, round off 0.40 -> 19.60;
    // the cash discount always joins the discount; Net Sale and Net Profit whatever their sign.
    ProfitBill b = bill(1, 10, "ASHA", 1);
    ProfitBill loss = bill(1, 11, "RAVI", 2);
    // Resetting leaves the amounts unset, which is not the same as zero. The freight must still
    // come through whole, as 20.00 in the other column.
    loss.otherAdj.reset(); // freight with an empty other adjustment
    loss.roundOff.reset();
    loss.cost = m("200");
    const RegisterView v = output::profitBillsOfDayView({b, loss});
    EXPECT_EQ(v.rows[0].cells, QStringList({"ASHA", "1", "100.00", "8.00", "2.00", "19.60", "109.60", "70.00", "39.60"}));
    EXPECT_EQ(v.rows[1].cells, QStringList({"RAVI", "2", "100.00", "8.00", "2.00", "20.00", "110.00", "200.00", "-90.00"}));
    // Row 3 is the grand total because the layout is BB_G, with a blank row at index 2. It adds
    // the loss in with its sign: 39.60 - 90.00 = -50.40.
    EXPECT_EQ(v.rows[3].cells,
              QStringList({"GRAND TOTAL", "", "200.00", "16.00", "4.00", "39.60", "219.60", "270.00", "-50.40"}));
}

// Only the date, number, name, sales value and cost vary. The two zeros between value and cost are
// the product's own discount and taxes, so a discount seen in a total must come from the day's
// amounts.
ProfitProduct product(int day, qint64 no, const char *name, const char *value, const char *cost)
{
    return {Date(2024, 4, day), no, QString::fromLatin1(name), m(value), m("0"), m("0"), m(cost)};
}

TEST(SalesProfitRows, ProductWiseTotals)
{
    const output::ProfitDayAmounts none{m("0"), m("0")};
    const output::ProfitDayAmounts cash{m("10"), m("19.60")};
    // One product, cash discount 10.00: its total is written, carrying the day's amounts.
    RegisterView v = output::profitProductsOfDayView({product(1, 1, "PEN", "100", "60")}, cash);
    EXPECT_EQ(kinds(v), QStringLiteral("p_G"));
    EXPECT_EQ(v.rows[0].cells, QStringList({"PEN", "100.00", "0.00", "0.00", "0.00", "100.00", "60.00", "40.00"}));
    EXPECT_EQ(v.rows[2].cells, QStringList({"GRAND TOTAL", "100.00", "10.00", "0.00", "19.60", "109.60", "60.00", "49.60"}));
    // Without day amounts a total would just repeat the single product row, so none is written.
    EXPECT_EQ(kinds(output::profitProductsOfDayView({product(1, 1, "PEN", "100", "60")}, none)), QStringLiteral("p"));
    EXPECT_EQ(kinds(output::profitProductsOfDayView({product(1, 1, "PEN", "100", "60"), product(1, 2, "INK", "5", "9")}, none)),
              QStringLiteral("pp_G"));
    // A day without products gives no rows at all, even when it has a cash discount to carry.
    EXPECT_EQ(kinds(output::profitProductsOfDayView({}, cash)), QString());

    // The period: a date of one product but with a cash discount gets its DAY TOTAL.
    std::map<Date, output::ProfitDayAmounts> days{{Date(2024, 4, 1), none}, {Date(2024, 4, 2), cash}};
    // The products arrive out of date order and are grouped by date. Within 1 April INK comes
    // before PEN, although it was passed later and has the higher number. The grand total takes in
    // both dates' amounts: 155 - 10 + 19.60 = 164.60, less cost 99 = 65.60.
    v = output::profitProductsOfPeriodView(
        {product(1, 1, "PEN", "100", "60"), product(2, 1, "PEN", "50", "30"), product(1, 2, "INK", "5", "9")}, days);
    EXPECT_EQ(kinds(v), QStringLiteral("Dpp_Z_Dp_Z_G"));
    EXPECT_EQ(v.rows[1].cells[0], QStringLiteral("INK"));
    EXPECT_EQ(v.rows.back().cells, QStringList({"GRAND TOTAL", "155.00", "10.00", "0.00", "19.60", "164.60", "99.00", "65.60"}));
    // Dates missing from the map count as having no day amounts, so single-product dates get no
    // day total.
    EXPECT_EQ(kinds(output::profitProductsOfPeriodView({product(1, 1, "PEN", "100", "60"), product(2, 1, "PEN", "5", "3")},
                                                       {})),
              QStringLiteral("Dp_Dp_G"));
}

class SalesProfit : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        // Two students share the name RAVI under different codes, to show that lists go by party
        // and not by name. Party 701 has another account type and no Admission row, so its bill
        // can test what the student lists leave out.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA', 2), (502, 'RAVI', 2), "
                                  "(503, 'RAVI', 2), (701, 'BOOK DEPOT', 7)"));
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (1, 'ASHA', 501), "
                                  "(2, 'RAVI', 502), (3, 'RAVI', 503)"));
        // This is the member inherited from StockTest, which hides the five-argument product()
        // above inside this class.
        product(1, QStringLiteral("PEN"), "10");
        product(2, QStringLiteral("NOTEBOOK"), "25");
    }
    void sale(int sno, const Date &date, int party, const char *cash = "0", const char *freight = "0",
              const char *other = "0", const char *round = "0")
    {
        // A nullptr amount becomes an empty Param instead of being dereferenced, so a test can
        // tell a missing amount from a stored 0.
        auto opt = [](const char *t) { return t ? db::Param(*m(t)) : db::Param(); };
        cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Cashdiscount, Freight, Otheradj, Roundoff) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {sno, date, party, opt(cash), opt(freight), opt(other), opt(round)});
    }
    // Sales value is qty times rate and cost is qty times netrate, while disc is for the whole
    // line: 10 at 10 with netrate 7 and disc 5 gives value 100, cost 70 and discount 5.
    void line(int sno, int pno, double qty, const char *rate, const char *netrate, const char *disc = "0", const char *tax = "0")
    {
        cnn().exec(QStringLiteral("INSERT INTO Saledetail (Sno, Pno1, Qty, Rate, Netrate, Discount, Tax) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {sno, pno, qty, *m(rate), *m(netrate), *m(disc), *m(tax)});
    }
    // The expected figures, grid rows and drill steps of the tests below all rest on these six
    // bills, so a change here moves them too. Sale 6 falls in May to stay out of the April
    // figures.
    void fill()
    {
        sale(1, Date(2024, 4, 2), 501, "10", "20", nullptr, "0.40");
        line(1, 1, 10, "10", "7", "5");
        line(1, 2, 2, "25", "20");
        sale(2, Date(2024, 4, 5), 502);
        line(2, 1, 3, "10", "7");
        sale(3, Date(2024, 4, 5), 503);
        line(3, 2, 1, "25", "20");
        sale(4, Date(2024, 4, 5), 701); // not a student
        line(4, 1, 1, "10", "7");
        sale(5, Date(2024, 4, 5), 501, "0", "5"); // no lines
        sale(6, Date(2024, 5, 7), 501);
        line(6, 1, 1, "10", "7");
    }
    // Gives null when no such window is open, which the tests use to check both opening and
    // closing.
    static RegisterWindow *instance(const QString &key)
    {
        return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().openInstance(key));
    }
    // The row must be current before the key is sent, since the windows act on the current row.
    // Rows count from the heading at 0, so the first data row is 1.
    void key(ui::FlexGrid *g, int row, int k)
    {
        g->setCurrentCell(row, 1);
        focus(g);
        pressKey(g, k);
        settle();
    }
};

TEST_F(SalesProfit, FiguresFromTheDataFile)
{
    fill();
    const RegisterView year = stock::profitYearRegisterView(cnn(), Date(2024, 4, 1));
    // April: lines 100 + 50 + 30 + 25 + 10 = 215, discount 5 + cash 10, other 20 + 5
    // (round off left out), cost 70 + 40 + 21 + 20 + 7 = 158.
    EXPECT_EQ(year.rows[0].cells, QStringList({"April", "215.00", "15.00", "0.00", "25.00", "225.00", "158.00", "67.00"}));
    // The bill without lines still adds its freight to the month, and other amounts here ignore
    // the round off: 02 Apr shows 20.00 and a profit of 45.00, where the lists below show 19.60
    // and 44.60.
    const RegisterView month = stock::profitMonthRegisterView(cnn(), Date(2024, 4, 1), Date(2024, 4, 30));
    EXPECT_EQ(kinds(month), QStringLiteral("MM_G"));
    EXPECT_EQ(month.rows[0].cells, QStringList({"02 Apr 2024", "150.00", "15.00", "0.00", "20.00", "155.00", "110.00", "45.00"}));

    // Students of 05 Apr: the two RAVIs apart; the depot's bill and the bill without lines left out.
    const RegisterView students =
        stock::profitListView(cnn(), stock::ProfitList::StudentsOfDay, Date(2024, 4, 5), Date(2024, 4, 5));
    EXPECT_EQ(kinds(students), QStringLiteral("BB_G"));
    EXPECT_EQ(students.rows[0].cells.mid(0, 3), QStringList({"RAVI", "2", "30.00"}));
    EXPECT_EQ(students.rows[1].cells.mid(0, 3), QStringList({"RAVI", "3", "25.00"}));
    // 02 Apr: round off taken off: 20 + 0 - 0.40.
    const RegisterView first =
        stock::profitListView(cnn(), stock::ProfitList::StudentsOfDay, Date(2024, 4, 2), Date(2024, 4, 2));
    EXPECT_EQ(first.rows[0].cells, QStringList({"ASHA", "1", "150.00", "15.00", "0.00", "19.60", "154.60", "110.00", "44.60"}));
    const RegisterView products =
        stock::profitListView(cnn(), stock::ProfitList::ProductsOfDay, Date(2024, 4, 2), Date(2024, 4, 2));
    EXPECT_EQ(kinds(products), QStringLiteral("pp_G"));
    // The bill's cash discount joins the line discount in the total, 5 + 10 = 15. The row thus
    // agrees with the student list of the same day.
    EXPECT_EQ(products.rows[3].cells, QStringList({"GRAND TOTAL", "150.00", "15.00", "0.00", "19.60", "154.60", "110.00", "44.60"}));
    EXPECT_EQ(stock::profitListTitle(stock::ProfitList::ProductsOfPeriod, Date(2024, 4, 1), Date(2024, 4, 30)),
              QStringLiteral("Net Sales Profit Detail From 01 Apr 2024 To 30 Apr 2024"));
}

// Enter goes one level down, F2 lists students and F3 lists products. The steps depend on each
// other, as later keys act on windows opened earlier.
TEST_F(SalesProfit, DrillFromTheMenuItem)
{
    fill();
    auto *year = qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(stock::kSalesProfitKey)));
    ASSERT_NE(year, nullptr);
    showWindow(year);
    EXPECT_EQ(year->objectName(), QStringLiteral("FrmSProfit"));
    EXPECT_EQ(year->Label3->text(), QStringLiteral("FINANCIAL YEAR : 2024 - 2025"));
    auto *g = year->MSHFlexGrid1;
    key(g, 1, Qt::Key_Return);
    RegisterWindow *month = instance(QStringLiteral("FrmMSProfit"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->Label3->text(), QStringLiteral("MONTH : April 2024"));
    key(g, 13, Qt::Key_F2); // the Grand Total row keeps April
    RegisterWindow *detail = instance(QStringLiteral("FrmDSProfit"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(year->isEnabled()) << "nothing is disabled";
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Net Sales Profit Detail From 01 Apr 2024 To 30 Apr 2024"));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("Student Name"));
    // Row 2 is May. The checks read through the old detail pointer, so they also show that the
    // open list window is refilled rather than a second one made.
    key(g, 2, Qt::Key_F3);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Net Sales Profit Detail From 01 May 2024 To 31 May 2024"));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("Product Name"));
    // The profit windows' own grid look: Arial bold, 12 points (the lists 9.75), cells
    // on steel blue, the fixed cells yellow on dark blue.
    for (const auto &[w, points] : {std::pair{year, 12.0}, std::pair{month, 12.0}, std::pair{detail, 9.75}}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const ui::FlexGrid *grid = w->MSHFlexGrid1;
        EXPECT_EQ(grid->font().family(), QStringLiteral("Arial"));
        EXPECT_TRUE(grid->font().bold());
        EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), points);
        EXPECT_EQ(grid->BackColor(), QColor(86, 158, 192));
        EXPECT_EQ(grid->BackColorFixed(), QColor(0, 0, 64));
        EXPECT_EQ(grid->ForeColorFixed(), QColor(255, 255, 0));
        EXPECT_EQ(grid->BackColorBkg(), QColor(86, 158, 192));
    }

    auto *mg = month->MSHFlexGrid1;
    // The month grid is MM_G below its heading, so row 4 is the total. The title still naming May
    // proves that the key did nothing.
    key(mg, 4, Qt::Key_Return); // Grand Total: nothing
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Net Sales Profit Detail From 01 May 2024 To 31 May 2024"));
    key(mg, 2, Qt::Key_Return);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Net Sales Profit Detail As On 05 Apr 2024"));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("RAVI"));
    // NOTEBOOK leads although PEN has the lower product number.
    key(mg, 2, Qt::Key_F3);
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("NOTEBOOK"));

    // The answer has to be set before Escape, because the question comes up while the key is being
    // handled.
    msgs->yes();
    focus(mg);
    pressKey(mg, Qt::Key_Escape);
    settle();
    // Deferred deletes are flushed by hand, as no event loop is running to do it. From here on
    // month and mg must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(QStringLiteral("FrmMSProfit")), nullptr);
    EXPECT_NE(instance(QStringLiteral("FrmDSProfit")), nullptr) << "closing one leaves the others";
    EXPECT_EQ(msgs->texts(), QStringList({"Exit  !!!\rAre you Sure ?"}));

    // The year's spreadsheet title: "Sales Profit/Loss For" and the title at once.
    year->action(QStringLiteral("mnuexpexcel"))->trigger();
    settle();
    const QString dir = tempDir() + QStringLiteral("/export");
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.xlsx")});
    // Stops the test before files.first() is called on an empty list.
    ASSERT_EQ(files.size(), 1);
    QProcess unzip;
    // An xlsx file is a zip archive that can keep its texts in this entry, and -p writes the entry
    // to standard output. The unzip program must be on the path, otherwise the output is empty and
    // the check fails.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir + QLatin1Char('/') + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput())
                    .contains(QStringLiteral("Sales Profit/Loss ForFINANCIAL YEAR : 2024 - 2025")));
}

TEST_F(SalesProfit, Gallery)
{
    fill();
    auto *year = qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(stock::kSalesProfitKey)));
    ASSERT_NE(year, nullptr);
    showWindow(year);
    EXPECT_FALSE(saveScreenshot(year, QStringLiteral("FrmSProfit")).isEmpty());
    // The month and the list are opened by direct calls here, so the pictures do not depend on the
    // key handling.
    auto *month = stock::ShowSalesProfitMonth(Date(2024, 4, 1), Date(2024, 4, 30));
    ASSERT_NE(month, nullptr);
    showWindow(month);
    EXPECT_FALSE(saveScreenshot(month, QStringLiteral("FrmMSProfit")).isEmpty());
    auto *detail = stock::ShowSalesProfitList(stock::ProfitList::StudentsOfPeriod, Date(2024, 4, 1), Date(2024, 4, 30));
    ASSERT_NE(detail, nullptr);
    showWindow(detail);
    EXPECT_FALSE(saveScreenshot(detail, QStringLiteral("FrmDSProfit")).isEmpty());
}

} // namespace
} // namespace raridi::test
