// The sale and purchase registers: the rows of every view worked out from plain data
// (a table of cases per view), the periods and figures read from the data file, and the
// year, month and detail windows driven through their keys.

#include "RegisterViewText.h"
#include "StockFixture.h"

#include "common/DateEntry.h"
#include "db/Connection.h"
#include "output/RegisterRows.h"
#include "output/RegisterWindow.h"
#include "output/FrmRPrintDialog.h"
#include "stock/registers/InvoiceRegisters.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::PeriodFigures;
using output::RegisterBill;
using output::RegisterLine;
using output::RegisterRowKind;
using output::RegisterView;
using output::RegisterWindow;

// The rows of the given kind, their cells.
QList<QStringList> rowsOf(const RegisterView &v, RegisterRowKind k)
{
    // The cells of the matching rows are kept in the order of the view, so a caller can check
    // sorting as well as content.
    QList<QStringList> out;
    for (const auto &r : v.rows)
        if (r.kind == k)
            out << r.cells;
    return out;
}

// ---- the summaries --------------------------------------------------------------------

TEST(RegisterRows, PeriodRowNetAmount)
{
    // The figures are given as amount, discount, tax, cash discount, freight with other
    // adjustment, and round off. The net is amount - discount + tax - cash discount + freight and
    // other - round off: 1000 - 50 + 90.50 - 10 + 20 - 0.50 = 1050.00.
    struct Case {
        const char *what;
        PeriodFigures f;
        QStringList cells; // columns 1 to 7
    } cases[] = {
        // The invoices keep Roundoff = Gross - Payable: the net is their payable.
        {"the sale month: 2 at 50.00, tax 5.40, discount 10, cash 4, freight 3 + other 2: gross 96.40, payable 96.00",
         {m("100.00"), m("10.00"), m("5.40"), m("4.00"), m("5.00"), m("0.40")},
         {"100.00", "10.00", "5.40", "4.00", "5.00", "0.40", "96.00"}},
        {"the purchase month of May", {m("1000"), m("50"), m("90.50"), m("10"), m("20"), m("0.50")},
         {"1000.00", "50.00", "90.50", "10.00", "20.00", "0.50", "1050.00"}},
        {"the purchase day", {m("1000"), m("50"), m("40.60"), m("10"), m("25"), m("0.60")},
         {"1000.00", "50.00", "40.60", "10.00", "25.00", "0.60", "1005.00"}},
        {"a negative gross rounds towards 0", {m("10"), m("20.50"), {}, {}, {}, m("-0.50")},
         {"10.00", "20.50", "", "", "", "-0.50", ""}},
        {"a net of 0 is blank", {m("10"), m("10"), {}, {}, {}, {}}, {"10.00", "10.00", "", "", "", "", ""}},
        {"a net below 0 is blank", {m("10"), m("5"), {}, m("6"), {}, {}}, {"10.00", "5.00", "", "6.00", "", "", ""}},
        {"nothing at all", {}, {"", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        // Cell 0 is the label passed in, so the comparison starts at cell 1. A missing figure must
        // come out as an empty cell, not as 0.00.
        const auto row = output::periodRow(QStringLiteral("May"), c.f);
        EXPECT_EQ(row.cells.mid(1), c.cells) << c.what;
    }
}

// The net column is totalled from what the months show, so it can differ from the net worked out
// across the total row.
TEST(RegisterRows, YearTotalsCountShownNetsOnly)
{
    const auto months = output::financialYearMonths(Date(2008, 4, 1));
    std::vector<PeriodFigures> f(12);
    // The three filled months are the first, the second and the last, so the order of the rows is
    // checked along with the sums.
    f[0] = {m("100"), m("10"), m("5.40"), m("4"), m("5"), m("0.40")}; // net 96.00
    f[1] = {m("10"), m("20"), {}, {}, {}, {}};                     // net below 0: blank, not totalled
    f[11] = {m("0.50"), {}, {}, {}, {}, {}};
    const RegisterView v = output::yearView(output::saleYearWords(), months, f);
    // Twelve months and the total, with no empty row between them; row 12 is therefore the Grand
    // Total.
    ASSERT_EQ(v.rows.size(), 13u);
    EXPECT_EQ(v.rows[0].cells[0], QStringLiteral("April"));
    EXPECT_EQ(v.rows[1].cells[7], QString());
    EXPECT_EQ(v.rows[11].cells[0], QStringLiteral("March"));
    // The second month's 10 and 20 count in their own columns, 100 + 10 + 0.50 = 110.50 and 10 +
    // 20 = 30.00, but its blank net does not: 96.00 + 0.50 = 96.50, not 86.50.
    EXPECT_EQ(v.rows[12].cells, QStringList({"Grand Total", "110.50", "30.00", "5.40", "4.00", "5.00", "0.40", "96.50"}));
    EXPECT_EQ(v.rows[12].colour, output::RegisterColour::Red);

    // A null year start and an empty list of figures still give the full set of rows.
    const RegisterView none = output::yearView(output::purchaseYearWords(), output::financialYearMonths({}), {});
    // The total row writes 0.00 where a month row would leave its cells empty.
    EXPECT_EQ(none.rows[12].cells,
              QStringList({"Grand Total", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_TRUE(none.rows[9].first.isNull()) << "without a year the months carry no dates";
    EXPECT_EQ(none.columns[1].heading, QStringLiteral("Purch Amount"));
}

TEST(RegisterRows, MonthRowsToDates)
{
    // Row 0 is April, so rows 9 to 11 belong to the calendar year after the one the financial year
    // starts in: row 9 of 2008 is January 2009.
    struct Case {
        Date yearStart;
        int row;
        Date first, last;
    } cases[] = {
        {Date(2008, 4, 1), 9, Date(2009, 1, 1), Date(2009, 1, 31)},   // January of 2008 - 2009
        {Date(2008, 4, 1), 0, Date(2008, 4, 1), Date(2008, 4, 30)},   // April
        {Date(2011, 4, 1), 10, Date(2012, 2, 1), Date(2012, 2, 29)},  // February 2012, a leap year
        {Date(2009, 4, 1), 10, Date(2010, 2, 1), Date(2010, 2, 28)},  // February 2010
        {Date(2009, 4, 1), 8, Date(2009, 12, 1), Date(2009, 12, 31)}, // December of the first year
    };
    // The last day comes from the calendar, leap years included, and it is an inclusive date:
    // February 2012 ends on the 29th, February 2010 on the 28th.
    for (const Case &c : cases) {
        const auto months = output::financialYearMonths(c.yearStart);
        ASSERT_EQ(months.size(), 12);
        EXPECT_EQ(months.at(c.row).first, c.first) << c.yearStart.toString().toStdString() << " row " << c.row;
        EXPECT_EQ(months.at(c.row).last, c.last) << c.yearStart.toString().toStdString() << " row " << c.row;
    }
}

TEST(RegisterRows, MonthViewLists)
{
    using output::DayFigures;
    const PeriodFigures some{m("100"), m("10"), m("5.40"), m("4"), m("5"), m("0.40")}; // payable 96.00
    // A cash discount and freight but no amount, discount or tax: what remains of a day whose
    // invoices have no lines.
    const PeriodFigures headerOnly{{}, {}, {}, m("4"), m("5"), {}};
    struct Case {
        const char *what;
        std::vector<DayFigures> days;
        // One letter a row: M a day, _ an empty row, G the grand total. A total needs two days
        // that are shown, so a day with lines beside one without gives plain "M".
        QString kinds;
    } cases[] = {
        {"no day", {}, "_"},
        {"one day", {{Date(2008, 4, 2), some}}, "M"},
        {"two days", {{Date(2008, 4, 2), some}, {Date(2008, 4, 5), some}}, "MM_G"},
        {"a day whose invoices have no lines", {{Date(2008, 4, 2), some}, {Date(2008, 4, 3), headerOnly}}, "M"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kinds(output::monthView(output::saleMonthWords(), c.days)), c.kinds) << c.what;
    const auto v = output::monthView(output::saleMonthWords(), {{Date(2008, 4, 2), some}, {Date(2008, 4, 5), some}});
    EXPECT_EQ(v.rows[0].cells[0], QStringLiteral("02 Apr 2008"));
    EXPECT_EQ(v.rows[0].first, Date(2008, 4, 2));
    // Row 3 follows two days and the empty row. Each column is twice the single day's, the net 2 x
    // 96.00 = 192.00.
    EXPECT_EQ(v.rows[3].cells, QStringList({"Grand Total", "200.00", "20.00", "10.80", "8.00", "10.00", "0.80", "192.00"}));
}

// ---- the bills ------------------------------------------------------------------------

RegisterBill bill(int day, qint64 party, const char *name, qint64 no, const char *total = "100")
{
    // Every bill gets the same charges, so the cases differ only in day, party, number and total.
    RegisterBill b;
    b.date = Date(2008, 4, day);
    b.party = party;
    b.partyName = QString::fromLatin1(name);
    b.number = no;
    b.total = m(total);
    b.discount = m("5");
    b.tax = m("12.50");
    b.cashDiscount = m("2");
    b.freight = m("3");
    b.otherAdj = m("1");
    b.roundOff = m("0.50"); // gross 109.50 cut to 109.00
    // The payable amount is fixed: 100 - 5 + 12.50 - 2 + 3 + 1 = 109.50, less the round off. It
    // stays 109 when a caller passes another total.
    b.payable = m("109");
    return b;
}

TEST(RegisterRows, BillViews)
{
    // B is a bill, D a day's heading, Z a day's total, G the grand total and _ an empty row. Z
    // needs two bills on the day. G needs two bills in the day view but two days in the period
    // view, so three bills of one day end in G there and in Z here.
    struct Case {
        const char *what;
        std::vector<RegisterBill> bills;
        QString day, period;
    } cases[] = {
        {"no bill", {}, "", ""},
        {"one bill", {bill(1, 10, "A", 1)}, "B", "DB"},
        {"three bills of one day", {bill(1, 10, "A", 1), bill(1, 20, "B", 2), bill(1, 10, "A", 3)}, "BBB_G", "DBBB_Z"},
        {"two days of one bill each", {bill(1, 10, "A", 1), bill(2, 20, "B", 2)}, "BB_G", "DB_DB_G"},
        {"two bills, then one", {bill(1, 10, "A", 1), bill(1, 20, "B", 2), bill(2, 20, "B", 3)}, "BBB_G",
         "DBB_Z_DB_G"},
    };
    // Both views take the same bills, so a change in how one breaks its groups shows up beside the
    // other.
    for (const Case &c : cases) {
        EXPECT_EQ(kinds(output::billsOfDayView(c.bills)), c.day) << c.what;
        EXPECT_EQ(kinds(output::billsOfPeriodView(c.bills)), c.period) << c.what;
    }
    // By name, then account code, then number: two students of one name stay apart.
    auto v = output::billsOfDayView({bill(1, 30, "ravi", 7), bill(1, 10, "Zeta", 1), bill(1, 20, "RAVI", 9),
                                     bill(1, 20, "RAVI", 4)});
    QStringList order;
    for (const auto &r : rowsOf(v, RegisterRowKind::Bill))
        order << r[0] + QLatin1Char('/') + r[1];
    // Letter case does not count in the name order: account 20 comes before account 30 although
    // one is "RAVI" and the other "ravi", and within account 20 bill 4 precedes bill 9 although it
    // was given later.
    EXPECT_EQ(order, QStringList({"RAVI/4", "RAVI/9", "ravi/7", "Zeta/1"}));

    // Freight with an empty other adjustment; an empty round off stays empty and adds
    // nothing; the stored payable amount is shown.
    RegisterBill a = bill(1, 10, "A", 1);
    // Freight and other adjustment share one cell. With the second one empty the cell is the
    // freight alone, 10.00, and not empty.
    a.otherAdj.reset();
    a.freight = m("10");
    RegisterBill b = bill(1, 20, "B", 2);
    b.roundOff.reset();
    // Deliberately not what the other amounts add up to, so that a payable worked out anew would
    // be noticed.
    b.payable = m("99.99");
    v = output::billsOfDayView({a, b});
    // The payable stays at the stored 109.00 although the freight went up by 7.
    EXPECT_EQ(v.rows[0].cells, QStringList({"A", "1", "100.00", "5.00", "12.50", "2.00", "10.00", "0.50", "109.00"}));
    EXPECT_EQ(v.rows[1].cells, QStringList({"B", "2", "100.00", "5.00", "12.50", "2.00", "4.00", "", "99.99"}));
    // The empty round off counts as nothing, 0.50 in all. Freight and other come to 10 + 4 =
    // 14.00, the payable to 109.00 + 99.99 = 208.99.
    EXPECT_EQ(v.rows[3].cells,
              QStringList({"GRAND TOTAL", "", "200.00", "10.00", "25.00", "4.00", "14.00", "0.50", "208.99"}));

    v = output::billsOfPeriodView({bill(1, 10, "A", 1), bill(1, 20, "B", 2), bill(2, 20, "B", 3, "50")});
    EXPECT_EQ(v.rows[0].cells[0], QStringLiteral("01 Apr 2008"));
    EXPECT_EQ(v.rows[0].colour, output::RegisterColour::HeadingCell);
    // The rows run D B B _ Z _ D B _ G, so index 4 is the total of 1 April, 100 + 100.
    EXPECT_EQ(v.rows[4].cells[2], QStringLiteral("200.00")) << "the first day's total";
    // The second day has one bill and no total of its own, yet its 50 is in the grand total: 200 +
    // 50.
    EXPECT_EQ(v.rows[9].cells[2], QStringLiteral("250.00")) << "the grand total";
}

// Builds one invoice line, tied to its invoice by the bill number. The value is passed in, not
// worked out from rate and quantity, and must not be null. Discount and tax are 0 unless given,
// not empty.
RegisterLine line(qint64 bill, const char *product, const char *rate, double qty, const char *value,
                  const char *disc = "0", const char *tax = "0")
{
    RegisterLine l;
    l.bill = bill;
    l.product = QString::fromLatin1(product);
    l.rate = m(rate);
    l.qty = qty;
    l.value = *m(value);
    l.discount = m(disc);
    l.tax = m(tax);
    return l;
}

TEST(RegisterRows, ProductViews)
{
    // Bills 1 to 4 have one line each. A case that uses another number, such as 9, gets an invoice
    // without lines.
    const std::vector<RegisterLine> lines = {line(1, "PEN", "10", 5, "50"), line(2, "INK", "20", 1, "20"),
                                             line(3, "BAG", "250", 1, "250"), line(4, "PEN", "10", 2, "20")};
    struct Case {
        const char *what;
        std::vector<RegisterBill> bills;
        QString day, period;
    } cases[] = {
        {"no bill", {}, "", ""},
        {"one bill", {bill(1, 10, "A", 1)}, "PIpT", "DPIpT"},
        {"a bill without lines", {bill(1, 10, "A", 9)}, "PIT", "DPIT"},
        {"one party, two bills", {bill(1, 10, "A", 1), bill(1, 10, "A", 2)}, "PIpTIpTY", "DPIpTIpTY"},
        // Party A (bills 3 and 5 of the day-view example), then B.
        {"two bills of A, one of B", {bill(1, 10, "A", 1), bill(1, 10, "A", 2), bill(1, 20, "B", 3)},
         "PIpTIpT_Y_PIpT_G", "DPIpTIpT_YPIpT_Z"},
        {"one bill each of A and B", {bill(1, 10, "A", 1), bill(1, 20, "B", 3)}, "PIpT_PIpT_G", "DPIpTPIpT_Z"},
        // A and B on the first day, B again on the second: B's group runs on.
        {"A and B, then B the next day", {bill(1, 10, "A", 1), bill(1, 20, "B", 2), bill(2, 20, "B", 3)},
         "PIpT_PIpTIpTY_G", "DPIpTPIpT_Z_DIpTY_G"},
        {"two students of one name", {bill(1, 10, "RAVI", 1), bill(1, 11, "RAVI", 2)}, "PIpT_PIpT_G", "DPIpTPIpT_Z"},
    };
    // In the case that runs over two days, B has no second heading on the second day, and its
    // total Y comes after its last invoice, counting both days.
    for (const Case &c : cases) {
        EXPECT_EQ(kinds(output::productsOfDayView(c.bills, lines)), c.day) << c.what;
        EXPECT_EQ(kinds(output::productsOfPeriodView(c.bills, lines)), c.period) << c.what;
    }

    // The invoice total: lines of 100.00, discount 5, tax 12.50, cash discount 2,
    // freight 3 + other 1, round off 0.50 → 109.00 (the round off taken off: the payable).
    const auto v = output::productsOfDayView({bill(1, 10, "A", 7), bill(1, 20, "B", 8)},
                                             {line(7, "BOOK", "25", 2, "50", "5", "12.50"), line(7, "PEN", "10", 5, "50"),
                                              line(8, "PEN", "12.5", 2.5, "31.25")});
    // A product row's last cell is its own value less discount with tax, 50 - 5 + 12.50 = 57.50.
    // Cash discount, freight and round off belong to the invoice and are 0.00 here.
    EXPECT_EQ(v.rows[2].cells, QStringList({"BOOK", "25.00", "2", "50.00", "5.00", "12.50", "0.00", "0.00", "0.00", "57.50"}));
    // The lines supply value, discount and tax; the bill supplies the rest: 100 - 5 + 12.50 - 2 +
    // 4 - 0.50 = 109.00.
    EXPECT_EQ(v.rows[4].cells,
              QStringList({"INV. TOTAL", "", "", "100.00", "5.00", "12.50", "2.00", "4.00", "0.50", "109.00"}));
    EXPECT_EQ(v.rows[8].cells[2], QStringLiteral("2.5")) << "a fractional quantity";
    // Discount and tax are those of the lines: both bills carry 5 and 12.50 in their headers, yet
    // the totals count them once, for the line that has them. Invoice 8 comes to 31.25 - 2 + 4 -
    // 0.50 = 32.75, and 109.00 + 32.75 = 141.75.
    EXPECT_EQ(v.rows.back().cells,
              QStringList({"GRAND TOTAL", "", "", "131.25", "5.00", "12.50", "4.00", "8.00", "1.00", "141.75"}));
    EXPECT_EQ(v.rows[0].colour, output::RegisterColour::HeadingCell);
    EXPECT_EQ(v.rows[1].cells[0], QStringLiteral("INVOICE NO. :- 7"));
}

// ---- reading the data file ------------------------------------------------------------

class Registers : public StockTest {
protected:
    // Adds the parties and products that the invoices below refer to. Accounts 502 and 503 share
    // the name RAVI, so a view that grouped by name would join them.
    void SetUp() override
    {
        StockTest::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA', 1), (502, 'RAVI', 1), "
                                  "(503, 'RAVI', 1), (701, 'BOOK DEPOT', 7)"));
        product(1, QStringLiteral("PEN"), "10");
        product(2, QStringLiteral("NOTEBOOK"), "25");
    }
    // Replaces whatever year is stored by one row from 1 April to 31 March of the next year, so
    // there is no second row to choose from.
    void yearFrom(int year)
    {
        cnn().exec(QStringLiteral("DELETE FROM Dt"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(year, 4, 1), Date(year + 1, 3, 31)});
    }
    // An invoice: header amounts as given (nullptr: left empty).
    void invoice(const stock::InvoiceRegister &reg, int sno, const Date &date, int party, const char *cash = "0",
                 const char *freight = "0", const char *other = "0", const char *round = "0", const char *payable = "0")
    {
        // Total, ProductDiscount and Producttax are stored as 0. An amount in a summary can then
        // only come from the lines, while the bill views, which show the stored total, give 0.00.
        // The table name is joined to the text because a name cannot be bound as a parameter.
        cnn().exec(QStringLiteral("INSERT INTO ") + reg.header
                       + QStringLiteral(" (Sno, Sdate, Pcode, Total, ProductDiscount, Producttax, Cashdiscount, Freight, "
                                        "Otheradj, Roundoff, Payable) VALUES (?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?)"),
                   {sno, date, party, opt(cash), opt(freight), opt(other), opt(round), opt(payable)});
    }
    void addLine(const stock::InvoiceRegister &reg, int sno, int pno, double qty, const char *rate, const char *disc = "0",
                 const char *tax = "0")
    {
        // No amount is stored with the line. The registers work it out from quantity and rate,
        // which lets a case use values finer than a paisa, such as 0.4 x 25.01 = 10.004.
        cnn().exec(QStringLiteral("INSERT INTO ") + reg.lines
                       + QStringLiteral(" (Sno, Pno1, Qty, Rate, Discount, Tax) VALUES (?, ?, ?, ?, ?, ?)"),
                   {sno, pno, qty, *m(rate), *m(disc), *m(tax)});
    }
    // A null text becomes an empty parameter, stored as NULL. That differs from "0", and the cases
    // on empty amounts depend on it.
    static db::Param opt(const char *t) { return t ? db::Param(*m(t)) : db::Param(); }
    static QStringList rowTexts(ui::FlexGrid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
    static int rowOf(ui::FlexGrid *g, const QString &label)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == label)
                return r;
        return -1;
    }
    // Looks a window up by its key without opening it. The result is null when no such window is
    // open, and the cast keeps that null, so it also serves to check that a window is closed or
    // never came.
    static RegisterWindow *instance(const QString &key)
    {
        return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().openInstance(key));
    }
    // Opens the year window through the screen registry under its key. A failed open returns null,
    // which the callers check before they go on.
    RegisterWindow *openYear(const stock::InvoiceRegister &reg)
    {
        auto *w = qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(reg.yearKey));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    // The current cell is set before the key is sent because the windows act on the selected row:
    // it decides which month or day is opened.
    void key(ui::FlexGrid *g, int row, int k)
    {
        g->setCurrentCell(row, 1);
        focus(g);
        pressKey(g, k);
        settle();
    }
    QString exportedStrings()
    {
        const QString dir = tempDir() + QStringLiteral("/export");
        // Sorted by time, newest first, so after several exports the first name is the latest one.
        const QStringList files = QDir(dir).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return {};
        QProcess unzip;
        // An .xlsx file is a zip archive; -p writes the named member to standard output, so
        // nothing is unpacked on disk. The texts of the cells are in this member. If the program
        // cannot be run the result is empty and the checks on it fail.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir + QLatin1Char('/') + files.first(),
                                              QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
};

TEST_F(Registers, YearCountsItsOwnMonthsByDate)
{
    // Invoices 1 and 6 lie just outside this year and carry 1000 each, so one counted by mistake
    // would stand out in any total.
    yearFrom(2008);
    const auto &reg = stock::saleRegister();
    invoice(reg, 1, Date(2008, 3, 15), 501);  // the year before: not counted
    addLine(reg, 1, 1, 1, "1000");
    invoice(reg, 2, Date(2009, 3, 15), 501);  // March of the year
    addLine(reg, 2, 1, 2, "50");
    invoice(reg, 3, Date(2008, 4, 10), 501);  // April
    addLine(reg, 3, 1, 1, "10");
    // May's first day; freight, other empty; gross 23.40 cut to 23.00.
    invoice(reg, 4, Date(2008, 5, 1), 502, "0", "3.40", nullptr, "0.40", "23");
    addLine(reg, 4, 1, 1, "20");
    invoice(reg, 5, Date(2008, 5, 31), 503);  // May's last day
    addLine(reg, 5, 2, 0.4, "25.01");         // 10.004
    invoice(reg, 6, Date(2009, 4, 1), 501);   // the next year
    addLine(reg, 6, 1, 1, "1000");
    // The year is read back from the data file, so the stored row and the view are checked
    // together.
    const auto fy = common::readFinancialYear(cnn());
    ASSERT_TRUE(fy.has_value());
    const RegisterView v = stock::yearRegisterView(cnn(), reg, fy->first);
    ASSERT_EQ(v.rows.size(), 13u);
    // The invoice was stored with a payable of 0, yet the net is 10.00: this view works the net
    // out from its figures.
    EXPECT_EQ(v.rows[0].cells, QStringList({"April", "10.00", "0.00", "0.00", "0.00", "0.00", "0.00", "10.00"}));
    // Two invoices of two accounts, on the first and last day of May: 20 + 10.004 is shown as
    // 30.00, and 30.00 + 3.40 - 0.40 = 33.00.
    EXPECT_EQ(v.rows[1].cells, QStringList({"May", "30.00", "0.00", "0.00", "0.00", "3.40", "0.40", "33.00"}));
    EXPECT_EQ(v.rows[11].cells[1], QStringLiteral("100.00"));
    // 10 + 30 + 100 = 140.00, April, May and March, without the two invoices of 1000.
    EXPECT_EQ(v.rows[12].cells[1], QStringLiteral("140.00"));

    // The same two May invoices by day. The empty other adjustment must not turn the day's freight
    // empty.
    const RegisterView month = stock::monthRegisterView(cnn(), reg, Date(2008, 5, 1), Date(2008, 5, 31));
    EXPECT_EQ(kinds(month), QStringLiteral("MM_G"));
    EXPECT_EQ(month.rows[0].cells, QStringList({"01 May 2008", "20.00", "0.00", "0.00", "0.00", "3.40", "0.40", "23.00"}));
    EXPECT_EQ(month.rows[1].cells[1], QStringLiteral("10.00"));

    // A month's bills by the month's two dates: its first and last day are in.
    const RegisterView bills = stock::detailRegisterView(cnn(), reg, stock::DetailKind::BillsOfPeriod, Date(2008, 5, 1),
                                                         Date(2008, 5, 31));
    // One bill on each of two days: no day total, but a grand total.
    EXPECT_EQ(kinds(bills), QStringLiteral("DB_DB_G"));
    EXPECT_EQ(bills.rows[1].cells[6], QStringLiteral("3.40")) << "freight with an empty other adjustment";
}

TEST_F(Registers, ProductValuesRoundOncePerProduct)
{
    const auto &reg = stock::purchaseRegister();
    const Date day(2024, 6, 3);
    invoice(reg, 1, day, 701);
    addLine(reg, 1, 1, 0.4, "25.01");
    invoice(reg, 2, day, 502);
    addLine(reg, 2, 1, 0.4, "25.01");
    // Two lines of one product at one rate, to be shown as a single row.
    addLine(reg, 2, 2, 1.5, "10");
    addLine(reg, 2, 2, 1, "10");
    invoice(reg, 3, day, 501); // no lines
    const RegisterView v = stock::detailRegisterView(cnn(), reg, stock::DetailKind::ProductsOfDay, day, day);
    // The parties come in name order, not in order of number: ASHA with an invoice that has no
    // lines, BOOK DEPOT with one product, RAVI with two.
    EXPECT_EQ(kinds(v), QStringLiteral("PIT_PIpT_PIppT_G"));
    const auto products = rowsOf(v, RegisterRowKind::Product);
    ASSERT_EQ(products.size(), 3);
    EXPECT_EQ(products[0].mid(0, 4), QStringList({"PEN", "25.01", "0.4", "10.00"}));
    // The quantities are added before the value is taken: 1.5 + 1 = 2.5, and 2.5 x 10 = 25.00.
    EXPECT_EQ(products[1].mid(0, 4), QStringList({"NOTEBOOK", "10.00", "2.5", "25.00"})) << "one product at one rate";
    EXPECT_EQ(v.rows.back().cells[3], QStringLiteral("45.00")) << "10.004 + 10.004 + 25 shown as 10.00 + 10.00 + 25.00";
    // A view of one day is asked for with that day as both ends, and its title names it once.
    EXPECT_EQ(stock::detailTitle(reg, stock::DetailKind::ProductsOfDay, day, day),
              QStringLiteral("Purchase Detail As On 03 Jun 2024"));
}

// ---- the windows ----------------------------------------------------------------------

class RegisterWindows : public Registers, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the register, true for sales and false for purchases. The cases read
    // form names, keys and tables from it, so one body serves both.
    const stock::InvoiceRegister &reg() const { return GetParam() ? stock::saleRegister() : stock::purchaseRegister(); }
    // Writes 100 on 2 April, 50 and 20 on 5 April and 30 on 7 May. The two invoices of 5 April
    // belong to the two accounts named RAVI. Each payable equals its line's value, so amount and
    // net agree in the summaries.
    void fill()
    {
        invoice(reg(), 1, Date(2024, 4, 2), 501, "0", "0", "0", "0", "100");
        addLine(reg(), 1, 1, 10, "10");
        invoice(reg(), 2, Date(2024, 4, 5), 502, "0", "0", "0", "0", "50");
        addLine(reg(), 2, 2, 2, "25");
        invoice(reg(), 3, Date(2024, 4, 5), 503, "0", "0", "0", "0", "20");
        addLine(reg(), 3, 1, 2, "10");
        invoice(reg(), 4, Date(2024, 5, 7), 501, "0", "0", "0", "0", "30");
        addLine(reg(), 4, 1, 3, "10");
    }
};

TEST_P(RegisterWindows, DrillFromTheMenuItem)
{
    fill();
    RegisterWindow *year = openYear(reg());
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->objectName(), reg().yearForm);
    EXPECT_EQ(year->Label3->text(), QStringLiteral("FINANCIAL YEAR : 2024 - 2025"));
    auto *g = year->MSHFlexGrid1;
    // Grid row 0 is the heading, so row 1 is April: 100 + 50 + 20 = 170.00. Row 2 is May.
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("170.00"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("30.00"));

    // Down to May, Enter: May day by day.
    g->setCurrentCell(1, 1);
    focus(g);
    pressKey(g, Qt::Key_Down);
    settle();
    // The arrow key alone moves the chosen month; Enter is not needed for that.
    EXPECT_EQ(stock::chosenMonth(year).first, Date(2024, 5, 1));
    pressKey(g, Qt::Key_Return);
    settle();
    RegisterWindow *month = instance(reg().monthForm);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->Label3->text(), QStringLiteral("MONTH : May 2024"));
    EXPECT_EQ(rowTexts(month->MSHFlexGrid1, 1)[0], QStringLiteral("07 May 2024"));
    EXPECT_EQ(month->MSHFlexGrid1->Rows(), 2) << "one day: no Grand Total";

    // "Grand Total" keeps the month last entered; April's days.
    g->setCurrentCell(1, 1);
    // Heading row 0 and twelve months put the Grand Total in row 13.
    key(g, 13, Qt::Key_Return);
    // Read through the pointer obtained for May: the open month window was filled again, not
    // replaced by a second one.
    EXPECT_EQ(month->Label3->text(), QStringLiteral("MONTH : April 2024"));
    auto *mg = month->MSHFlexGrid1;
    // The heading, two days, the empty row and the total.
    EXPECT_EQ(mg->Rows(), 5);
    EXPECT_EQ(mg->TextMatrix(4, 0), QStringLiteral("Grand Total"));

    // Enter on "Grand Total" and on the empty row does nothing; Enter on a day lists its bills.
    key(mg, 4, Qt::Key_Return);
    key(mg, 3, Qt::Key_Return);
    // Checked before the next key, since a detail window opened by either of these rows would
    // otherwise be taken for the one the day opens.
    EXPECT_EQ(instance(reg().detailForm), nullptr);
    key(mg, 2, Qt::Key_Return);
    RegisterWindow *detail = instance(reg().detailForm);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Label3->text(), reg().word + QStringLiteral(" Detail As On 05 Apr 2024"));
    // The bill view shows the total stored with the invoice, which invoice() writes as 0, so 0.00
    // is right here although the line is worth 50.
    EXPECT_EQ(rowTexts(detail->MSHFlexGrid1, 1).mid(0, 3), QStringList({"RAVI", "2", "0.00"}));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(4, 0), QStringLiteral("GRAND TOTAL"));
    // The last column is the payable amount, 50 + 20, read from the invoices themselves.
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(4, 8), QStringLiteral("70.00"));
    // F3 on the day: its products, in the same window.
    key(mg, 2, Qt::Key_F3);
    EXPECT_EQ(instance(reg().detailForm), detail);
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(0, 0), QStringLiteral("Product Name"));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("RAVI"));

    // F2 on the year: the month's bills, the year window disabled until the detail closes.
    key(g, 1, Qt::Key_F2);
    // The disabled year window is the sign that the detail was opened from it. Closing the detail
    // has to enable it again, both by the menu and by Esc.
    EXPECT_FALSE(year->isEnabled());
    EXPECT_EQ(detail->Label3->text(), reg().word + QStringLiteral(" Detail From 01 Apr 2024 To 30 Apr 2024"));
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("02 Apr 2024"));
    detail->action(QStringLiteral("mnuQuit"))->trigger();
    settle();
    // A window's deletion can wait in the queue as a DeferredDelete event. Delivering those events
    // here makes sure the closed window is gone before instance() looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(reg().detailForm), nullptr);
    EXPECT_TRUE(year->isEnabled());
    key(g, 1, Qt::Key_F3);
    EXPECT_FALSE(year->isEnabled());
    // The pointer is fetched again because the earlier detail window was closed and this is a new
    // one.
    detail = instance(reg().detailForm);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(2, 0), QStringLiteral("ASHA"));
    // Esc asks before it closes, so the answer is queued before the key is pressed.
    msgs->yes();
    focus(detail->MSHFlexGrid1);
    pressKey(detail->MSHFlexGrid1, Qt::Key_Escape);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(year->isEnabled());

    // Opening again brings the same window without reading again.
    invoice(reg(), 9, Date(2024, 4, 9), 501);
    addLine(reg(), 9, 1, 1, "1000");
    EXPECT_EQ(ui::ScreenRegistry::instance().open(reg().yearKey), year);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("170.00"));

    // Esc: No keeps the window, Yes closes it.
    msgs->clear();
    msgs->no();
    focus(g);
    pressKey(g, Qt::Key_Escape);
    settle();
    EXPECT_NE(instance(reg().yearKey), nullptr);
    msgs->yes();
    pressKey(g, Qt::Key_Escape);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(reg().yearKey), nullptr);
    EXPECT_EQ(msgs->texts(), QStringList({"Exit  !!!\rAre you Sure ?", "Exit  !!!\rAre you Sure ?"}));
    year = openYear(reg());
    ASSERT_NE(year, nullptr);
    // 170 + 1000: the closed window was not kept and shown again with its old figures.
    EXPECT_EQ(year->MSHFlexGrid1->TextMatrix(1, 1), QStringLiteral("1170.00")) << "a new window reads afresh";
}

TEST_P(RegisterWindows, WithoutAFinancialYearTheKeysOpenNothing)
{
    fill();
    // The invoices stay in place, so empty cells result from the missing year and not from missing
    // data.
    cnn().exec(QStringLiteral("DELETE FROM Dt"));
    RegisterWindow *year = openYear(reg());
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->Label3->text(), QStringLiteral("FINANCIAL YEAR : "));
    EXPECT_EQ(year->MSHFlexGrid1->TextMatrix(1, 1), QString());
    // The month rows are empty but the total row still shows 0.00.
    EXPECT_EQ(year->MSHFlexGrid1->TextMatrix(13, 1), QStringLiteral("0.00"));
    // The number of rows is the same as with a year, so row 1 can be selected; it has no dates to
    // open a month or a detail with.
    for (int k : {int(Qt::Key_Return), int(Qt::Key_F2), int(Qt::Key_F3)})
        key(year->MSHFlexGrid1, 1, k);
    EXPECT_EQ(instance(reg().monthForm), nullptr);
    EXPECT_EQ(instance(reg().detailForm), nullptr);
    EXPECT_TRUE(year->isEnabled());
}

TEST_P(RegisterWindows, AFailedFillSaysSoAndGivesTheYearBack)
{
    fill();
    RegisterWindow *year = GetParam() ? stock::ShowSaleRegisterYear() : stock::ShowPurchaseYear();
    ASSERT_NE(year, nullptr);
    showWindow(year);
    // Dropped after the year window has been read, so that the window is there to press keys in
    // while the reading for the next window fails.
    cnn().exec(QStringLiteral("DROP TABLE ") + reg().lines);
    msgs->clear();
    key(year->MSHFlexGrid1, 1, Qt::Key_F3);
    // F3 disables the year window for the time the detail is open. When the detail cannot be
    // filled there is no window whose closing would enable it, so the failure itself has to.
    EXPECT_TRUE(year->isEnabled());
    EXPECT_EQ(instance(reg().detailForm), nullptr);
    key(year->MSHFlexGrid1, 1, Qt::Key_Return);
    EXPECT_EQ(instance(reg().monthForm), nullptr);
    // One message for each of the two keys.
    ASSERT_EQ(msgs->count(), 2);
    EXPECT_TRUE(msgs->texts().first().startsWith(reg().name + QStringLiteral(" Not Shown: ")));
    EXPECT_TRUE(msgs->texts().first().endsWith(QStringLiteral(" ???")));
}

TEST_P(RegisterWindows, PrintAndExport)
{
    fill();
    RegisterWindow *year = openYear(reg());
    ASSERT_NE(year, nullptr);
    QString title, heading;
    // Captured by reference so that the texts can be used afterwards. The dialog is closed inside
    // the handler, as trigger() would otherwise wait on it.
    whenModal(QStringLiteral("FrmRPrintDialog"), [&](QWidget *d) {
        auto *dlg = qobject_cast<output::FrmRPrintDialog *>(d);
        title = dlg->Check6->toolTip();
        heading = dlg->Check2->toolTip();
        dlg->close();
    });
    year->action(QStringLiteral("mnuPreview"))->trigger();
    settle();
    EXPECT_EQ(title, QStringLiteral("FINANCIAL YEAR : 2024 - 2025"));
    EXPECT_TRUE(heading.contains(QStringLiteral("::")));
    year->action(QStringLiteral("mnuexpexcel"))->trigger();
    settle();
    const QString strings = exportedStrings();
    EXPECT_TRUE(strings.contains(QStringLiteral("FINANCIAL YEAR : 2024 - 2025"))) << strings.toStdString();
    EXPECT_TRUE(strings.contains(QStringLiteral("Grand Total")));

    // Without the Print right of the menu item neither prints nor exports, in any window
    // of the register.
    const QString dir = tempDir() + QStringLiteral("/export");
    const auto files = [&] { return QDir(dir).entryList({QStringLiteral("*.xlsx")}).size(); };
    // Counted after the export above, so an unchanged number means that the refused export wrote
    // nothing.
    const auto before = files();
    // The right belongs to the register's menu item, yet it is tried on a detail window, which
    // must follow the same item.
    withhold({{GetParam() ? "mnusalesledger" : "mnuPurchledger", 0, "Print"}});
    msgs->clear();
    bool asked = false;
    QTimer guard; // a print dialog that should not come is closed, not waited on
    // The timer also fires inside a modal dialog's own event loop. It records the dialog and
    // closes it, so a print dialog that comes up makes the check fail instead of stopping the run.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            asked = true;
            d->close();
        }
    });
    guard.start(10);
    auto *detail = stock::ShowRegisterDetail(reg(), stock::DetailKind::BillsOfPeriod, Date(2024, 4, 1), Date(2024, 4, 30));
    ASSERT_NE(detail, nullptr);
    detail->action(QStringLiteral("mnuPreview"))->trigger();
    detail->action(QStringLiteral("mnuexpexcel"))->trigger();
    settle();
    EXPECT_FALSE(asked);
    EXPECT_EQ(files(), before);
    // One refusal for the print and one for the export.
    EXPECT_EQ(msgs->count(), 2);
}

TEST_P(RegisterWindows, DaysFoundUnderAnotherLanguage)
{
    // A default-constructed QLocale is the default in force at that moment, so this keeps it for
    // restoring.
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fill();
    auto *w = stock::ShowRegisterMonth(reg(), Date(2024, 5, 1), Date(2024, 5, 31));
    // Restored before the first check, because ASSERT leaves the function at once and the German
    // default would then stay for the cases that follow.
    QLocale::setDefault(keep);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("MONTH : May 2024"));
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("07 May 2024"));
    // The second half is done in German again: the day is found from a row whose date was written
    // in English form, "07 May 2024", while German month names differ.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    key(w->MSHFlexGrid1, 1, Qt::Key_Return);
    QLocale::setDefault(keep);
    RegisterWindow *detail = instance(reg().detailForm);
    ASSERT_NE(detail, nullptr);
    // Invoice 4 is the one of 7 May, so the right day was opened.
    EXPECT_EQ(detail->MSHFlexGrid1->TextMatrix(1, 1), QStringLiteral("4"));
}

TEST_P(RegisterWindows, Gallery)
{
    // The three windows are shown in turn on the same data, each saved under its form's name, so
    // the two registers do not overwrite each other's pictures.
    fill();
    RegisterWindow *year = openYear(reg());
    ASSERT_NE(year, nullptr);
    EXPECT_FALSE(saveScreenshot(year, reg().yearForm).isEmpty());
    auto *month = stock::ShowRegisterMonth(reg(), Date(2024, 4, 1), Date(2024, 4, 30));
    ASSERT_NE(month, nullptr);
    showWindow(month);
    EXPECT_FALSE(saveScreenshot(month, reg().monthForm).isEmpty());
    auto *detail = stock::ShowRegisterDetail(reg(), stock::DetailKind::ProductsOfPeriod, Date(2024, 4, 1), Date(2024, 4, 30));
    ASSERT_NE(detail, nullptr);
    showWindow(detail);
    EXPECT_FALSE(saveScreenshot(detail, reg().detailForm).isEmpty());
}

// Bool() runs each case twice, with false and with true. The last argument names the runs Purchase
// and Sale, so a failure tells which register it concerns.
INSTANTIATE_TEST_SUITE_P(SaleAndPurchase, RegisterWindows, ::testing::Bool(),
                         [](const auto &info) { return info.param ? std::string("Sale") : std::string("Purchase"); });

} // namespace
} // namespace raridi::test
