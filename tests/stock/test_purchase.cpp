// Purchase invoices through their screen, as a clerk enters them: the arithmetic of the
// boxes, line entry and its stock, the supplier's one ledger line, taking lines back,
// loading and the list, Accept, Delete and the recycle bin, two desktops, rights and
// the printed invoice.

#include "StockFixture.h"

#include "common/AmountEntry.h"
#include "common/NumberReservation.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "platform/RunLock.h"
#include "stock/purchase/FrmPurchase.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;
using raridi::test::find;

namespace {

// ---- the totals --------------------------------------------------------------------

struct TotalsCase {
    // The six boxes as typed. Total, tax, freight and other are added, while disc and cash are
    // taken off: 1000.00 + 50.00 - 20.00 - 9.50 + 12.25 + 0 = 1032.75.
    const char *total, *tax, *disc, *cash, *freight, *other;
    // What the three result boxes must show. Roundoff is gross less payable, so it carries the
    // sign of the gross: 1032.75 - 1032.00 = 0.75, and -12.50 - (-12.00) = -0.50.
    const char *gross, *payable, *roundoff;
};

// Checks the arithmetic without a screen. Each text goes through shownAmount first, so the rows
// pin the reading of a box and the sum together.
TEST(PurchaseTotals, GrossPayableAndRoundoff)
{
    // The row 0.7 + 0.1 + 0.2 needs exact decimals. In binary doubles that sum falls just short of
    // 1, and cutting it to whole rupees would give a payable of 0 instead of 1.
    const TotalsCase cases[] = {
        {"1000.00", "50.00", "20.00", "9.50", "12.25", "0", "1032.75", "1032.00", "0.75"},
        // A freight typed with a third decimal counts to the paisa.
        {"99.99", "", "", "", "0.009", "", "100.00", "100.00", "0.00"},
        {"0.7", "0.1", "", "", "0.2", "", "1.00", "1.00", "0.00"},
        // Payable is cut toward zero, also below zero.
        {"0", "", "12.50", "", "", "", "-12.50", "-12.00", "-0.50"},
        {"500", "", "", "", "", "", "500.00", "500.00", "0.00"},
        {"", "", "", "", "", "", "0.00", "0.00", "0.00"},
        // A text that is no amount is never cut to its leading number ("12abc" was 12):
        // it counts for nothing here, and the screen refuses it before a save.
        {"100", "", "", "", "12abc", "xyz", "100.00", "100.00", "0.00"},
        {"1234.99", "", "", "", "", "-", "1234.99", "1234.00", "0.99"},
    };
    // The results are compared as texts with two decimals, so a wrong sign or a missing trailing
    // zero fails as well as a wrong sum.
    for (const TotalsCase &c : cases) {
        const InvoiceTotals t = computeInvoiceTotals(
            {common::shownAmount(QString::fromLatin1(c.total)), common::shownAmount(QString::fromLatin1(c.tax)),
             common::shownAmount(QString::fromLatin1(c.disc)), common::shownAmount(QString::fromLatin1(c.cash)),
             common::shownAmount(QString::fromLatin1(c.freight)), common::shownAmount(QString::fromLatin1(c.other))});
        SCOPED_TRACE(std::string(c.total) + " / " + c.freight);
        EXPECT_EQ(t.gross.toString(), QString::fromLatin1(c.gross));
        EXPECT_EQ(t.payable.toString(), QString::fromLatin1(c.payable));
        EXPECT_EQ(t.roundoff.toString(), QString::fromLatin1(c.roundoff));
    }
}

// leadingNumber reads as far as the text still makes a number and gives 0 when nothing does:
// 12.5.3 is 12.5, 7abc is 7 and a lone minus is 0. This differs from the totals above, where 12abc
// counts for nothing.
TEST(PurchaseTotals, LeadingNumberOfABox)
{
    const std::pair<const char *, double> cases[] = {
        {"12.5.3", 12.5}, {"-", 0}, {"7abc", 7}, {"  3", 3}, {"", 0}, {"abc", 0}, {"-10.40", -10.4}, {".5", 0.5}};
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(text)), value) << text;
}

// ---- the screen ----------------------------------------------------------------------

class Purchase : public test::StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the lines below would still run against a fixture that was not set up.
        if (IsSkipped())
            return;
        // Fixes the day. The opening date of the screen and the dates expected in the stored rows
        // depend on it, and it must be set before a screen is opened.
        Date::setToday(Date(2024, 6, 15));
        // Code 1 at a rate of 100.00 with 12.5 percent tax and 10 percent discount. The other two
        // products carry neither, so their line amounts go into the totals unchanged.
        product(1, QStringLiteral("BLUE PEN"), "100.00", 12.5, 10);
        product(2, QStringLiteral("EXERCISE BOOK"), "30.00");
        product(3, QStringLiteral("DUSTER"), "40.00");
        // The code 40 given here is what the ledger lines show in their third field. The second
        // party lets the tests tell two suppliers apart.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (40, 'SUPPLY HOUSE', 1)"));
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (41, 'BOOK DEPOT', 1)"));
    }
    void TearDown() override
    {
        // Takes the fixed day away again, so that it does not reach into tests that run later in
        // the same process.
        Date::setToday(Date());
        StockTest::TearDown();
    }

    // The cast gives null when no purchase screen came up, which is why the tests assert on the
    // result before they touch a box.
    FrmPurchase *open() { return qobject_cast<FrmPurchase *>(openScreen(kPurchaseMenuKey)); }

    // Typing the name is not enough: Enter makes the lookup take it. Without a supplier taken, Ok
    // stops at the party message.
    void party(QWidget *w, const QString &name)
    {
        retype(box(w, "Text30"), name);
        test::pressKey(box(w, "Text30"), Qt::Key_Return);
    }
    // The item row as a clerk fills it: product and stock type through their lookups,
    // then the amounts (a null text leaves the box as the product filled it).
    void enterLine(QWidget *w, const QString &product, const QString &stockType, const QString &qty,
                   const QString &rate = QString(), const QString &tax = QString(), const QString &disc = QString(),
                   const QString &mrp = QStringLiteral("150"))
    {
        // The product has to come first, since choosing it fills rate, tax and discount. Typed
        // earlier, the amounts passed in would be overwritten by those of the product.
        retype(box(w, "Text31"), product);
        test::pressKey(box(w, "Text31"), Qt::Key_Return);
        retype(box(w, "Text32"), stockType);
        test::pressKey(box(w, "Text32"), Qt::Key_Return);
        // Unlike the rate, the quantity is typed even when it is null, which empties the box. The
        // checks of Ok use this to reach the missing quantity.
        retype(box(w, "Text2"), qty);
        if (!rate.isNull())
            retype(box(w, "Text5"), rate);
        retype(box(w, "Text25"), mrp);
        if (!tax.isNull())
            retype(box(w, "Text6"), tax);
        if (!disc.isNull())
            retype(box(w, "Text7"), disc);
    }
    void accept(QWidget *w)
    {
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled.
        msgs->yes();
        test::click(button(w, "Command2"));
    }
    // The invoice's ledger lines: "Voucherno|Pcode|Cramount|Dramount|Purchase|Remarks".
    QStringList ledger()
    {
        // Each text has seven fields with Mno in second place, for example
        // PURCHASE1|SPURCHASE1|40|307.00|0.00|1|PURCHASE INVOICE 1. The query has no filter on the
        // voucher, so a stray second line from any posting makes the comparison fail.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Purchase, Remarks "
                                             "FROM Voucherdetail ORDER BY Detailno"));
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.money(3).toString(), rs.money(4).toString(),
                               rs.text(5), rs.text(6)}
                       .join(QLatin1Char('|'));
        return out;
    }
    QStringList header(qint64 serial)
    {
        // Gives an empty list when the serial has no header, so the same call shows both the
        // stored figures and that nothing was stored. The order is item count, total, tax,
        // discount, gross, roundoff, payable.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Nitem, Total, Producttax, ProductDiscount, Gross, Roundoff, Payable "
                                             "FROM Purchase WHERE Sno = ?"),
                              {serial});
        while (rs.next())
            out << rs.text(0) + QLatin1Char('|') + rs.money(1).toString() + QLatin1Char('|') + rs.money(2).toString()
                       + QLatin1Char('|') + rs.money(3).toString() + QLatin1Char('|') + rs.money(4).toString()
                       + QLatin1Char('|') + rs.money(5).toString() + QLatin1Char('|') + rs.money(6).toString();
        return out;
    }
    QStringList lines(qint64 serial)
    {
        // One text for each stored line, in order of position: position, product, stock type,
        // quantity, amount, tax, discount. In the expected rows the stock type is 1 for SALE, 2
        // for LIBRARY and 3 for OTHERS.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT ProductPos, Pno1, Stock, Qty, Amount, Tax, Discount FROM "
                                             "Purchasedetail WHERE Sno = ? ORDER BY ProductPos"),
                              {serial});
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), QString::number(rs.number(3)),
                               rs.money(4).toString(), rs.money(5).toString(), rs.money(6).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    QStringList gridRow(QWidget *w, int r)
    {
        // Reads all twelve columns. The last one holds the position of the line in the invoice,
        // and it stays filled even when the rest of the row has been blanked.
        QStringList out;
        for (int c = 0; c < 12; ++c)
            out << grid(w)->TextMatrix(r, c);
        return out;
    }
};

// The database holds no purchase yet, so the serial offered is 1. The grid counts its heading as a
// row, so one row means no lines.
TEST_F(Purchase, OpensOnTheNextSerialWithTodayAndAnEmptyInvoice)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox1")->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_EQ(grid(w)->Cols(), 12);
    EXPECT_EQ(box(w, "Text18")->text(), QStringLiteral("0.00"));
    // A new invoice starts at the supplier, as serial and date are already filled.
    EXPECT_EQ(test::focused(), box(w, "Text30"));
    // The serial is held for this desktop.
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Purchase1")).has_value());
    // Esc in the serial box: to TYPE while the grid has no line.
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_Escape);
    ASSERT_NE(test::focused(), nullptr);
    EXPECT_EQ(test::focused()->objectName(), QStringLiteral("Text29"));
}

// The change chains of the amount boxes.
TEST_F(Purchase, BoxesRecomputeAsTheyChange)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text2"), QStringLiteral("3"));
    retype(box(w, "Text5"), QStringLiteral("12.5"));
    // 3 x 12.5 = 37.50, worked out as the rate is typed and without leaving the box.
    EXPECT_EQ(box(w, "Text8")->text(), QStringLiteral("37.50"));
    retype(box(w, "Text6"), QStringLiteral("18"));
    // The tax percent does not enter the line amount. Tax and discount are kept as sums of their
    // own and meet the amount in the gross.
    EXPECT_EQ(box(w, "Text8")->text(), QStringLiteral("37.50"));
    // Letters never reach an amount box; 1.2.3 is no quantity, never read as 1.2: the
    // line amount counts nothing of it (and Ok refuses it).
    retype(box(w, "Text2"), QStringLiteral("1x.2.3"));
    // The letter is dropped key by key while both points stay, so the box can hold a text that is
    // no number. The amount must cope with that.
    EXPECT_EQ(box(w, "Text2")->text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(box(w, "Text8")->text(), QStringLiteral("0.00"));
    retype(box(w, "Text2"), QStringLiteral("1.2"));
    // 1.2 x 12.5 = 15.00: the amount recovers as soon as the quantity can be read again.
    EXPECT_EQ(box(w, "Text8")->text(), QStringLiteral("15.00"));

    // One step: text is typed into box, then expectBox must show expect. The two may be the same
    // box, which shows whether typed text is kept or replaced.
    struct Chain {
        const char *box;
        const char *text;
        const char *expectBox;
        const char *expect;
    };
    // The steps build on each other and cannot be reordered. 2.5 percent of 1000 is 25.00, so the
    // gross goes 1000 - 25 = 975, + 50 = 1025, - 20 = 1005, + 10.40 = 1015.40. With -1030.80 in
    // Text17 it becomes -15.40, cut to -15.00 with a roundoff of -0.40. Text16 is typed three
    // times to look at three different boxes.
    const Chain chain[] = {
        {"Text12", "1000", "Text15", "0.00"},  // no percent yet
        {"Text13", "2.5", "Text15", "25.00"},
        {"Text9", "1000", "Text18", "975.00"},
        {"Text10", "50", "Text18", "1025.00"},
        {"Text11", "20", "Text18", "1005.00"},
        {"Text16", "10.40", "Text18", "1015.40"},
        {"Text16", "10.40", "Text20", "1015.00"},
        {"Text16", "10.40", "Text19", "0.40"},
        // Typing into the gross is undone at once.
        {"Text18", "5", "Text18", "1015.40"},
        // A typed payable stays until a feeding box changes.
        {"Text20", "999", "Text20", "999"},
        {"Text17", "-1030.80", "Text20", "-15.00"},
        {"Text17", "-1030.80", "Text19", "-0.40"},
    };
    for (const Chain &c : chain) {
        QLineEdit *b = box(w, c.box);
        // Focus, selection and real keystrokes are used so that the change handling runs for each
        // key, as it does for a clerk. The selection makes the first key replace the old text.
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(c.text));
        EXPECT_EQ(box(w, c.expectBox)->text(), QString::fromLatin1(c.expect)) << c.box << " " << c.text;
    }
}

// Each step cures the refusal before it and leaves the next one standing, so the order of the
// steps is the order of the checks. A check that is moved shows up as the wrong message.
TEST_F(Purchase, OkChecksInOrder)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    struct Step {
        // Brings the boxes into the state for this step. It works on what the earlier steps left
        // on the screen.
        std::function<void()> fill;
        // The start of the expected message. The match is by prefix, because the date message goes
        // on with text that depends on the year.
        const char *message;
        // Object name of the box that must have the focus afterwards, so that the clerk lands
        // where the correction is due.
        const char *focus;
    };
    QLineEdit *date = find<QLineEdit>(w, "MaskEdBox1");
    const Step steps[] = {
        {[&] { retype(box(w, "Text1"), QString()); }, "Please Enter Serial No. ???", "Text1"},
        {[&] { retype(box(w, "Text1"), QStringLiteral("0")); }, "Purchase Serial No. Cannot be Zero !!!", "Text1"},
        {[&] {
             // A valid serial is needed here, or the zero from the step before would be refused
             // again and the date never looked at.
             retype(box(w, "Text1"), QStringLiteral("5"));
             date->clear();
         },
         "Please Enter Serial Date ???", "MaskEdBox1"},
        {[&] {
             // The refusal before left the focus in the date box, which does not let go of a date
             // outside the year. The focus is therefore moved away while the box is still empty,
             // and the date is put in afterwards.
             test::focus(box(w, "Text1"));
             date->setText(QStringLiteral("15/06/2023"));
         },
         "Date Must Be Between", "MaskEdBox1"},
        {[&] { date->setText(QStringLiteral("15/06/2024")); }, "Please Select Party Name ???", "Text30"},
        {[&] { party(w, QStringLiteral("SUPPLY HOUSE")); }, "Please Select Product Name ???", "Text31"},
        {[&] {
             // Quantity and rate are both left empty. The rate message must come first, which
             // fixes the order of these two checks.
             enterLine(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("SALE"), QString());
             box(w, "Text5")->clear();
         },
         "Please Enter Purchase Rate !!!", "Text5"},
        {[&] { box(w, "Text5")->setText(QStringLiteral("30")); }, "Please Enter Quantity ???", "Text2"},
        {[&] { box(w, "Text2")->setText(QStringLiteral("0")); }, "Please Enter Quantity ???", "Text2"},
    };
    for (const Step &s : steps) {
        s.fill();
        msgs->clear();
        ok(w);
        // Exactly one message: Ok stops at the first failed check instead of listing every one.
        ASSERT_EQ(msgs->count(), 1) << s.message;
        EXPECT_TRUE(msgs->last().startsWith(QString::fromLatin1(s.message))) << msgs->last().toStdString();
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(s.focus)) << s.message;
        // Looks at both tables after every refusal, since a check that ran after a write would
        // leave a line or a header behind.
        EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Purchasedetail")).isEmpty());
        EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Purchase")).isEmpty());
    }
}

// Follows one invoice through its whole life: three lines, Accept, a change, a payable of zero and
// the delete. After each stage the supplier must have one ledger line with the current payable,
// replaced and never added to.
TEST_F(Purchase, LinesGoIntoStockAndTheSupplierIsPostedOnce)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    // The worked example: the product brings its rate, tax and discount.
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(box(w, "Text8")->text(), QStringLiteral("300.00"));
    ok(w);
    EXPECT_EQ(msgs->count(), 0) << msgs->last().toStdString();
    // Tax and discount are both taken on the full line amount: 12.5 percent of 300.00 is 37.50 and
    // 10 percent is 30.00. The discount does not lower the amount that is taxed.
    EXPECT_EQ(gridRow(w, 1), (QStringList{"BLUE PEN", "SALE", "3", "100.00", "150.00", "12.50", "10.00", "300.00",
                                          "37.50", "30.00", "1", "1"}));
    EXPECT_EQ(lines(1), QStringList{"1|1|1|3|300.00|37.50|30.00"});
    // A lot is kept at its net cost for one piece: (300.00 + 37.50 - 30.00) / 3 = 102.50. This
    // cost is part of what tells one lot from another.
    EXPECT_EQ(lots(), QStringList{"1|1|102.50|3"});
    // Ok stores the header with the line and does not wait for Accept. The gross of 307.50 is cut
    // to 307.00, and the half rupee goes to the roundoff.
    EXPECT_EQ(header(1), QStringList{"1|300.00|37.50|30.00|307.50|0.50|307.00"});
    // The supplier is credited with the payable and not with the gross, so the ledger holds whole
    // rupees.
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|307.00|0.00|1|PURCHASE INVOICE 1"});
    EXPECT_EQ(label10(w), QStringLiteral("1"));
    EXPECT_EQ(box(w, "Text20")->text(), QStringLiteral("307.00"));
    // Text23 holds the position that the next line will take, one past the line just stored.
    EXPECT_EQ(box(w, "Text23")->text(), QStringLiteral("2"));
    EXPECT_EQ(test::focused(), box(w, "Text29"));

    // The same product again at the same cost joins its lot; OTHERS adds no stock.
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("2"));
    ok(w);
    enterLine(w, QStringLiteral("DUSTER"), QStringLiteral("OTHERS"), QStringLiteral("5"));
    ok(w);
    // The second line costs (200.00 + 25.00 - 20.00) / 2 = 102.50 for one piece, the same as the
    // first, so the lot grows from 3 to 5. Invoice lines are not merged: the product keeps two of
    // them.
    EXPECT_EQ(lots(), QStringList{"1|1|102.50|5"});
    EXPECT_EQ(lines(1), (QStringList{"1|1|1|3|300.00|37.50|30.00", "2|1|1|2|200.00|25.00|20.00",
                                     "3|3|3|5|200.00|0.00|0.00"}));
    // 300 + 200 + 200 = 700.00, with 62.50 tax and 50.00 discount, makes 712.50. The OTHERS line
    // counts in the money although it adds no stock.
    EXPECT_EQ(header(1), QStringList{"3|700.00|62.50|50.00|712.50|0.50|712.00"});
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|712.00|0.00|1|PURCHASE INVOICE 1"});

    // Accept: the same one line, no cash line; then a freight changed and accepted again.
    accept(w);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|712.00|0.00|1|PURCHASE INVOICE 1"});
    retype(box(w, "Text1"), QStringLiteral("1"));
    // Typing a serial that is stored loads that invoice, and the caption shows that the next save
    // changes it.
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Modify"));
    // 712.50 + 10.75 = 723.25. The payable becomes 723.00 and the roundoff falls from 0.50 to
    // 0.25.
    retype(box(w, "Text16"), QStringLiteral("10.75"));
    accept(w);
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|723.00|0.00|1|PURCHASE INVOICE 1"});
    EXPECT_EQ(header(1), QStringList{"3|700.00|62.50|50.00|723.25|0.25|723.00"});
    // One row for each save: the first Ok creates the invoice, the two further Oks and the two
    // Accepts modify it.
    EXPECT_EQ(auditRows(), (QStringList{"Purchase|1|Created", "Purchase|1|Modified", "Purchase|1|Modified",
                                        "Purchase|1|Modified", "Purchase|1|Modified"}));

    // A payable of 0 keeps the one line at 0.
    retype(box(w, "Text17"), QStringLiteral("-723.25"));
    // The serial is not typed again, so this relies on invoice 1 still being shown after the
    // change: 723.25 - 723.25 = 0.
    accept(w);
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|0.00|0.00|1|PURCHASE INVOICE 1"});

    // Deleted: no ledger line, the stock given back.
    msgs->yes();
    // The delete asks first, so the yes is queued before the click. The stock lines took 3 and 2
    // from the lot of 5, and the lot is then no longer listed.
    test::click(button(w, "Command3"));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_TRUE(lots().isEmpty());
    EXPECT_TRUE(lines(1).isEmpty());
    EXPECT_TRUE(header(1).isEmpty());
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Accept"));
}

// Enter on a grid row takes that line out of the invoice and puts it back into the item row.
// Totals, stock and ledger must follow at once, while the other lines keep their positions.
TEST_F(Purchase, TakingLinesBack)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("SALE"), QStringLiteral("10"), QStringLiteral("30"));
    ok(w);
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("LIBRARY"), QStringLiteral("1"), QStringLiteral("100"),
              QStringLiteral("5"), QStringLiteral("2"));
    ok(w);
    enterLine(w, QStringLiteral("DUSTER"), QStringLiteral("SALE"), QStringLiteral("2"), QStringLiteral("40"));
    ok(w);
    // 300 + 100 + 80 = 480.00. The tax of 5 percent and the discount of 2 percent belong to the
    // middle line alone, so taking that line back must bring both sums to zero.
    ASSERT_EQ(header(1), QStringList{"3|480.00|5.00|2.00|483.00|0.00|483.00"});

    // The heading row gives nothing back.
    grid(w)->setCurrentCell(0, 0);
    test::focus(grid(w));
    test::pressKey(grid(w), Qt::Key_Return);
    // The count is unchanged: row 0 is the heading and stands for no stored line.
    EXPECT_EQ(label10(w), QStringLiteral("3"));

    // The middle line: amount 100.00, tax 5.00, discount 2.00.
    grid(w)->setCurrentCell(2, 0);
    test::focus(grid(w));
    test::pressKey(grid(w), Qt::Key_Return);
    EXPECT_EQ(msgs->count(), 0) << msgs->last().toStdString();
    EXPECT_EQ(label10(w), QStringLiteral("2"));
    EXPECT_EQ(box(w, "Text9")->text(), QStringLiteral("380.00"));
    EXPECT_EQ(box(w, "Text10")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(box(w, "Text11")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(box(w, "Text12")->text(), QStringLiteral("380.00"));
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("100.00"));
    // Not 4 but 2: the item row remembers the place the line came from, so that a corrected line
    // returns there.
    EXPECT_EQ(box(w, "Text23")->text(), QStringLiteral("2"));
    EXPECT_EQ(test::focused(), box(w, "Text5"));
    // The row is blanked and not removed, with its position left in the last column. Removing it
    // would shift the third line and leave the grid out of step with the stored positions 1 and 3.
    EXPECT_EQ(gridRow(w, 2), (QStringList{"", "", "", "", "", "", "", "", "", "", "", "2"}));
    EXPECT_EQ(lines(1), (QStringList{"1|2|1|10|300.00|0.00|0.00", "3|3|1|2|80.00|0.00|0.00"}));
    EXPECT_EQ(header(1), QStringList{"2|380.00|0.00|0.00|380.00|0.00|380.00"});
    // The LIBRARY lot held just this one piece and disappears. Lots are kept apart by stock type
    // as well as by product and cost.
    EXPECT_EQ(lots(), (QStringList{"2|1|30.00|10", "3|1|40.00|2"}));
    EXPECT_EQ(ledger(), QStringList{"PURCHASE1|SPURCHASE1|40|380.00|0.00|1|PURCHASE INVOICE 1"});

    // A blanked row cannot be taken back again.
    grid(w)->setCurrentCell(2, 0);
    test::focus(grid(w));
    test::pressKey(grid(w), Qt::Key_Return);
    EXPECT_EQ(label10(w), QStringLiteral("2"));
    EXPECT_EQ(header(1), QStringList{"2|380.00|0.00|0.00|380.00|0.00|380.00"});

    // Corrected and stored again in its own place.
    retype(box(w, "Text2"), QStringLiteral("4"));
    // Just the quantity was retyped, so rate, tax and discount must have come back with the line:
    // 4 x 100 = 400.00, tax 20.00, discount 8.00. The lot cost is (400 + 20 - 8) / 4 = 103.00.
    ok(w);
    EXPECT_EQ(lines(1), (QStringList{"1|2|1|10|300.00|0.00|0.00", "2|1|2|4|400.00|20.00|8.00",
                                     "3|3|1|2|80.00|0.00|0.00"}));
    EXPECT_EQ(gridRow(w, 2).first(), QStringLiteral("BLUE PEN"));
    EXPECT_EQ(lots(), (QStringList{"2|1|30.00|10", "3|1|40.00|2", "1|2|103.00|4"}));
}

// Accept and taking a line back keep to the financial year, as Ok does: a date outside
// it is refused with the year's message and nothing stored moves.
TEST_F(Purchase, AcceptAndTakeBackKeepToTheYear)
{
    // One stored line is enough here. Both refusals are measured against the state right after
    // this Ok.
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("SALE"), QStringLiteral("10"), QStringLiteral("30"));
    ok(w);
    ASSERT_EQ(msgs->count(), 0) << msgs->last().toStdString();
    const QString stored = QStringLiteral("SELECT Sno, Sdate, Payable FROM Purchase");
    // Copies of header, ledger, lines and stock, taken before the first refusal. The unchanged
    // check below compares all four, since a save touches each of them.
    const QStringList header = rows(stored), book = ledger(), line = lines(1), stock = lots();
    QLineEdit *date = find<QLineEdit>(w, "MaskEdBox1");
    // The last two are the days just outside a year that runs from 01/04/2024 to 31/03/2025, so a
    // limit that is off by one day fails here.
    const char *const outside[] = {"15/06/2027", "31/03/2024", "01/04/2025"};
    auto unchanged = [&] {
        EXPECT_EQ(rows(stored), header);
        EXPECT_EQ(ledger(), book);
        EXPECT_EQ(lines(1), line);
        EXPECT_EQ(lots(), stock);
    };
    // The date box itself refuses to be left with such a date, so it is put there while
    // the grid has the focus.
    grid(w)->setCurrentCell(1, 0);
    test::focus(grid(w));
    for (const char *d : outside) {
        SCOPED_TRACE(d);
        date->setText(QString::fromLatin1(d));
        msgs->clear();
        test::pressKey(grid(w), Qt::Key_Return);
        ASSERT_EQ(msgs->count(), 1);
        EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Date Must Be Between"))) << msgs->last().toStdString();
        // The row must still be filled: a line that was blanked in the grid while it stayed stored
        // could no longer be taken back.
        EXPECT_EQ(grid(w)->TextMatrix(1, 0), QStringLiteral("EXERCISE BOOK"));
        unchanged();
    }
    for (const char *d : outside) {
        SCOPED_TRACE(d);
        // A refused date keeps the focus in its box. A date inside the year is put in first so
        // that the focus can move to the grid, and the bad date follows once it is there.
        date->setText(QStringLiteral("15/06/2024"));
        test::focus(grid(w));
        date->setText(QString::fromLatin1(d));
        msgs->clear();
        // Clicked directly and without a queued yes, because the date must be refused before
        // Accept gets to its question.
        test::click(button(w, "Command2"));
        ASSERT_EQ(msgs->count(), 1);
        EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Date Must Be Between"))) << msgs->last().toStdString();
        unchanged();
    }
}

// Works on rows put straight into the tables, so that it can start from states the screen would
// not produce: a gap in the positions, a line without a stock type and invoices without lines.
TEST_F(Purchase, LoadingRenumbersAndTheListShowsEveryInvoiceNewestFirst)
{
    // Money is stored in hundredths, so 60000 is 600.00. The lines of invoice 4 stand at positions
    // 1, 4 and 3, and two invoices share a date to test the order of the list.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Purchase (Sno, Sdate, Pcode, Nitem, Total, Payable, remarks) VALUES (4, '2024-05-02', 40, 3, 60000, 60000, NULL);"
        "INSERT INTO Purchase (Sno, Sdate, Pcode, Nitem, Total, Payable, remarks) VALUES (5, '2024-05-02', 41, 0, 0, 0, 'BY HAND');"
        "INSERT INTO Purchase (Sno, Sdate, Pcode, Nitem, Total, Payable, remarks) VALUES (6, '2024-04-20', 40, 0, 0, 0, NULL);"
        "INSERT INTO Purchasedetail (Sno, Pno1, Rate, Stock, Qty, Amount, Tax, Discount, ProductPos) VALUES (4, 1, 10000, 1, 1, 10000, 0, 0, 1);"
        "INSERT INTO Purchasedetail (Sno, Pno1, Rate, Stock, Qty, Amount, Tax, Discount, ProductPos) VALUES (4, 2, 3000, 3, 10, 30000, 0, 0, 4);"
        "INSERT INTO Purchasedetail (Sno, Pno1, Rate, Stock, Qty, Amount, Tax, Discount, ProductPos) VALUES (4, 3, 4000, 0, 5, 20000, 0, 0, 3)"));
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("4"));
    EXPECT_EQ(grid(w)->Rows(), 4);
    EXPECT_EQ(gridRow(w, 1).mid(0, 2), (QStringList{"BLUE PEN", "SALE"}));
    // Stock type 0 has no name, so its cell stays empty and the line is still shown.
    EXPECT_EQ(gridRow(w, 2).mid(0, 2), (QStringList{"DUSTER", ""}));
    EXPECT_EQ(gridRow(w, 3).mid(0, 2), (QStringList{"EXERCISE BOOK", "OTHERS"}));
    // The new numbers are written to the table and not just to the grid: 3 becomes 2 and 4 becomes
    // 3. Grid row and stored position have to agree, as a line is taken back by its row.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pno1, ProductPos FROM Purchasedetail ORDER BY ProductPos")),
              (QStringList{"1|1", "3|2", "2|3"}));
    EXPECT_EQ(box(w, "Text23")->text(), QStringLiteral("4"));
    EXPECT_EQ(box(w, "Text30")->text(), QStringLiteral("SUPPLY HOUSE"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Modify"));

    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    QStringList serials;
    for (int r = 1; r < list->Rows(); ++r)
        serials << list->TextMatrix(r, 0) + QLatin1Char('|') + list->TextMatrix(r, 1) + QLatin1Char('|')
                       + list->TextMatrix(r, 2);
    // Sorted by date, newest first, and within one date by the higher serial: 5 before 4. Invoice
    // 6 comes last in spite of its serial, because its date is the oldest.
    EXPECT_EQ(serials, (QStringList{"5|02/05/2024|BOOK DEPOT", "4|02/05/2024|SUPPLY HOUSE", "6|20/04/2024|SUPPLY HOUSE"}));
    EXPECT_EQ(list->TextMatrix(1, 12), QStringLiteral("BY HAND"));
    // Enter on a row loads it.
    list->setCurrentCell(3, 1);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("6"));
    EXPECT_FALSE(list->isVisible());
    // Invoice 6 has no lines, so nothing but the heading is left. The three lines of invoice 4
    // must be gone from the grid.
    EXPECT_EQ(grid(w)->Rows(), 1);
}

// A ledger line's PUR reference shows its invoice in a window of its own; the invoice
// being entered in the panel stays.
TEST_F(Purchase, OpenedFromItsReference)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    accept(w);
    ASSERT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    // Puts unsaved work on the screen: a supplier on invoice 2 that exists nowhere but in the box.
    // The window for invoice 1 must not disturb it.
    party(w, QStringLiteral("BOOK DEPOT"));
    QString shown, caption, supplier;
    // Set up before the document is opened, since that call does not return until the window
    // closes. The texts are copied out because the boxes are not to be used after the close.
    test::whenModal(QStringLiteral("FrmPurchaseModal"), [&](QWidget *dialog) {
        shown = find<QLineEdit>(dialog, "Text1")->text();
        caption = find<QPushButton>(dialog, "Command2")->text();
        supplier = find<QLineEdit>(dialog, "Text30")->text();
        dialog->close();
    });
    EXPECT_TRUE(ui::ScreenRegistry::instance().openDocument(QStringLiteral("PUR"), QStringLiteral("1"), w, 1));
    EXPECT_EQ(shown, QStringLiteral("1"));
    EXPECT_EQ(caption, QStringLiteral("&Modify"));
    EXPECT_EQ(supplier, QStringLiteral("SUPPLY HOUSE"));
    // Serial and supplier are still those of the unfinished invoice, so the window loaded invoice
    // 1 into its own boxes and not into this screen.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    EXPECT_EQ(box(w, "Text30")->text(), QStringLiteral("BOOK DEPOT"));
    // The modal window gave its serial back; serial 2 is still this screen's.
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Purchase2")).has_value());
}

// A statement that fails after the stock was written leaves nothing stored.
TEST_F(Purchase, AFailedLineStoresNothing)
{
    // The trigger makes the insert into Userlog fail, that is the audit row of the save. Stock,
    // line, header and ledger can be written by then, so an empty result shows that they share one
    // transaction. PostgreSQL needs a function for the trigger, while SQLite raises the error
    // inside it.
    if (onPostgres())
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql;"
            "CREATE TRIGGER refuse_audit BEFORE INSERT ON Userlog FOR EACH ROW EXECUTE FUNCTION refuse_line()"));
    else
        cnn().exec(QStringLiteral("CREATE TRIGGER refuse_audit BEFORE INSERT ON Userlog BEGIN "
                                  "SELECT RAISE(ABORT, 'disk full'); END"));
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Purchase Not Saved: "))) << msgs->last().toStdString();
    // Four separate looks, because a write made outside the transaction would survive in its own
    // table alone.
    EXPECT_TRUE(lots().isEmpty());
    EXPECT_TRUE(lines(1).isEmpty());
    EXPECT_TRUE(header(1).isEmpty());
    EXPECT_TRUE(ledger().isEmpty());
    // The screen is as it was: the line still in the item row, nothing in the grid.
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_EQ(box(w, "Text31")->text(), QStringLiteral("BLUE PEN"));
    // The count stays at 0 and the item row stays filled, so the clerk can press Ok again without
    // typing the line anew.
    EXPECT_EQ(label10(w), QStringLiteral("0"));
}

// Two ways in which desktops meet: a serial that another run holds is refused outright, and an
// invoice that changed since it was shown is refused and then loaded again.
TEST_F(Purchase, AnotherDesktopsSerialAndChanges)
{
    // Serial 7 is held by another desktop's run: shown, but not written.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES "
                              "('Purchase7', 'Purchase', 'Sno', '7', 'DESK-B', 'other-run')"));
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("7"));
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    msgs->clear();
    ok(w);
    // The message names the desktop from the Cn column of the hold, so the clerk knows whom to
    // ask.
    EXPECT_EQ(msgs->last(), QStringLiteral("Serial No. 7 Reserved By DESK-B"));
    EXPECT_TRUE(lines(7).isEmpty());

    // Invoice 1 shown here, while another desktop adds a line to it.
    retype(box(w, "Text1"), QStringLiteral("1"));
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    ASSERT_EQ(lines(1).size(), 1);
    db::Connection other = openSecond();
    // Taken while the screen is up to date, so the line added through the second connection passes
    // the check for changes. The screen itself does not hear of that line.
    PurchaseScreenState s = w->screenState();
    PurchaseLineEntry e;
    e.productName = QStringLiteral("DUSTER");
    e.product = 3;
    e.stockType = 1;
    e.qty = QStringLiteral("1");
    e.rate = QStringLiteral("40");
    e.amount = QStringLiteral("40");
    e.position = 2;
    // The other desktop holds no reservation of its own here: the hold is this run's.
    ASSERT_EQ(addPurchaseLine(other, s, e).status, PurchaseOutcome::Done);
    // The screen still believes in one line while two are stored. Without the check this line
    // would take position 2 a second time.
    enterLine(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("SALE"), QStringLiteral("1"), QStringLiteral("30"));
    msgs->clear();
    ok(w);
    EXPECT_EQ(msgs->last(), QStringLiteral("Purchase Changed On Another Desktop ???"));
    // Still two lines: the EXERCISE BOOK was refused, and the DUSTER of the other desktop was not
    // overwritten.
    EXPECT_EQ(lines(1).size(), 2);
    // Reloaded: the other desktop's line is shown.
    EXPECT_EQ(grid(w)->Rows(), 3);
    EXPECT_EQ(grid(w)->TextMatrix(2, 0), QStringLiteral("DUSTER"));
}

// A delete followed by a restore must bring back lines, header, ledger and stock exactly as they
// were.
TEST_F(Purchase, DeletedAndRestoredFromTheRecycleBin)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    // A line without stock is included so that the restore is also tried on a line for which no
    // lot may appear.
    enterLine(w, QStringLiteral("DUSTER"), QStringLiteral("OTHERS"), QStringLiteral("5"), QStringLiteral("40"));
    ok(w);
    // Each table is joined into one text, so the whole invoice can be compared in one step after
    // the restore.
    const QStringList before{lines(1).join(QLatin1Char(';')), header(1).join(QLatin1Char(';')),
                             ledger().join(QLatin1Char(';')), lots().join(QLatin1Char(';'))};
    // Part of the lot sold meanwhile: it goes below 0 when the invoice goes.
    cnn().exec(QStringLiteral("UPDATE Stock SET Qty = 1"));
    msgs->yes();
    test::click(button(w, "Command3"));
    // The lot stood at 1 and the invoice takes back its 3, which leaves -2. The delete is neither
    // refused nor stopped at 0, so the shortage stays visible.
    EXPECT_EQ(lots(), QStringList{"1|1|102.50|-2"});
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(auditRows().last(), QStringLiteral("Purchase|1|Deleted"));
    // The number is never given again.
    test::focus(box(w, "Text1"));
    // Insert asks for a fresh serial. It gives 2 although no purchase is stored any more, so the
    // next number does not come from the stored rows alone.
    test::pressKey(box(w, "Text1"), Qt::Key_Insert);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));

    const auto bin = tools::readAllRecycleBinEntries(cnn());
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin[0].location, QString::fromLatin1(kPurchaseFormName));
    // Sets the lot from -2 to 0, so that the 3 pieces of the restore bring it to the 3 it had
    // before.
    cnn().exec(QStringLiteral("UPDATE Stock SET Qty = 0"));
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin[0].sno).status, tools::RestoreOutcome::Restored);
    // Clears a lot left at 0, which would otherwise stand in the list and spoil the comparison.
    cnn().exec(QStringLiteral("DELETE FROM Stock WHERE Qty = 0"));
    EXPECT_EQ((QStringList{lines(1).join(QLatin1Char(';')), header(1).join(QLatin1Char(';')),
                           ledger().join(QLatin1Char(';')), lots().join(QLatin1Char(';'))}),
              before);
    // The restored invoice is the clerk's to change again.
    retype(box(w, "Text1"), QStringLiteral("1"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Modify"));
    accept(w);
    // Neither the delete nor the restore may leave a hold on serial 1 that stops this save.
    EXPECT_FALSE(msgs->saw(QStringLiteral("Reserved By")));
}

// The product box's "+": the product saved in the window comes back into the box, but
// not one the window deleted again after saving it.
TEST_F(Purchase, TheProductPopUpHandsBackOnlyAProductThatIsThere)
{
    // deletedAgain says whether the window removes the product after saving it. In that case name
    // and code must both stay empty.
    struct Case {
        const char *what;
        bool deletedAgain;
        const char *name, *code;
    };
    const Case cases[] = {
        {"saved", false, "STAPLER", "4"},
        {"saved, then deleted", true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrmPurchase *w = open();
        ASSERT_NE(w, nullptr);
        // Both boxes are emptied first, so whatever they hold afterwards came from the window.
        // Text21 carries the product code that belongs to the name in Text31.
        retype(box(w, "Text31"), QString());
        box(w, "Text21")->clear();
        // Must be arranged before the click, since the click opens the window and goes on when it
        // has closed.
        whenProductWindowSavesStapler(c.deletedAgain);
        test::click(button(w, "Command6"));
        EXPECT_EQ(rows(QStringLiteral("SELECT Pno1 FROM Product WHERE Pname = 'STAPLER'")),
                  c.deletedAgain ? QStringList() : QStringList{"4"});
        EXPECT_EQ(box(w, "Text31")->text(), QString::fromLatin1(c.name));
        // The code is checked with the name: a code left behind without its name would point a
        // purchase line at a product that is not there.
        EXPECT_EQ(box(w, "Text21")->text(), QString::fromLatin1(c.code));
        // Closes the screen so that the next case starts with a new one. Settling lets the pending
        // events finish before it is opened.
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kPurchaseMenuKey));
        test::settle();
    }
}

// A delete that fails (the recycle bin cannot take the copy) says so in its own words
// and leaves the invoice stored.
TEST_F(Purchase, AFailedDeleteSaysPurchaseNotDeleted)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    const QStringList before = lines(1);
    const QString said = deleteWithoutTheBin(w);
    // The message must name the delete. The prefix for a failed save would tell the clerk about
    // something that was not tried.
    EXPECT_TRUE(said.startsWith(QStringLiteral("Purchase Not Deleted: "))) << said.toStdString();
    EXPECT_EQ(lines(1), before);
    // The lot is still there, so the stock was not given back for an invoice that stayed.
    EXPECT_EQ(lots().size(), 1);
}

// Entry covers Ok on a new invoice and Modify covers Ok on a stored one, each without the other.
// The rows that are not refused show that a missing right does not block more than its own action.
TEST_F(Purchase, RightsOfTheMenuItem)
{
    struct Case {
        // The one right taken away in this case.
        const char *withheld;
        const char *action;
        // True when the action must be stopped. It is compared with the result in both directions,
        // so a right that blocks too much fails as well.
        bool refused;
    };
    const Case cases[] = {
        {"Entry", "ok-new", true},     {"Modify", "ok-new", false},  {"Modify", "ok-stored", true},
        {"Entry", "ok-stored", false}, {"Delete", "delete", true},   {"Print", "print", true},
        {"Modify", "accept-stored", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.withheld) + " " + c.action);
        // The cases share one database. Left over rows would change the line count, old rights
        // would add up, and old holds could refuse a serial.
        cnn().execScript(QStringLiteral("DELETE FROM Purchase; DELETE FROM Purchasedetail; DELETE FROM Voucherdetail; "
                                        "DELETE FROM Stock; DELETE FROM Operator; DELETE FROM XXX"));
        test::closeAllScreens();
        const std::string action = c.action;
        // Every action but ok-new needs a stored invoice. It is inserted directly, so the setup
        // does not depend on the rights under test.
        if (action != "ok-new") {
            cnn().execScript(QStringLiteral(
                "INSERT INTO Purchase (Sno, Sdate, Pcode, Nitem, Total, Payable) VALUES (1, '2024-06-01', 40, 1, 3000, 3000);"
                "INSERT INTO Purchasedetail (Sno, Pno1, Rate, Stock, Qty, Amount, Tax, Discount, ProductPos) VALUES (1, 2, 3000, 3, 1, 3000, 0, 0, 1)"));
        }
        // Comes before the screen is opened, because the state of the buttons is looked at right
        // after the opening.
        withhold({{"mnuPurchase", 0, c.withheld}});
        FrmPurchase *w = open();
        ASSERT_NE(w, nullptr);
        if (action != "ok-new")
            retype(box(w, "Text1"), QStringLiteral("1"));
        msgs->clear();
        const int before = int(lines(1).size());
        // Tests for the beginning of the text, which takes in both ok-new and ok-stored.
        if (action.rfind("ok", 0) == 0) {
            party(w, QStringLiteral("SUPPLY HOUSE"));
            enterLine(w, QStringLiteral("DUSTER"), QStringLiteral("OTHERS"), QStringLiteral("1"), QStringLiteral("40"));
            ok(w);
            // An unchanged line count means refused. The count is 0 before a new invoice and 1
            // before a stored one, so the comparison is with the earlier count and not with zero.
            EXPECT_EQ(int(lines(1).size()) == before, c.refused);
        } else if (action == "delete") {
            QPushButton *b = button(w, "Command3");
            EXPECT_EQ(!b->isEnabled(), c.refused);
            w->DeletePurchase();
        } else if (action == "print") {
            EXPECT_EQ(!button(w, "Command7")->isEnabled(), c.refused);
        } else {
            EXPECT_EQ(!button(w, "Command2")->isEnabled(), c.refused);
        }
    }
}

// Prints through the report runner into a file and reads the text back, so that layout, queries
// and the amount in words are tested together.
TEST_F(Purchase, PrintedInvoiceAsPdf)
{
    // Points the program at the temporary folder before the layouts are installed below it, so the
    // test leaves the real report folder alone.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')"));
    output::addMissingPrintableForms(cnn());
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    const QVariant formno = cnn().scalar(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formname = ?"),
                                         {QString::fromLatin1(kPurchaseFormCode)});
    ASSERT_TRUE(formno.isValid());
    const QString pdf = tempDir() + QStringLiteral("/purchase.pdf");
    // With a preview and a file name the run writes the PDF, and no printer is needed.
    output::PrintChoice choice;
    choice.action = output::PrintAction::Preview;
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kPurchaseFormCode), formno.toLongLong(),
                                                                FrmPurchase::printQueries(1), {}, cnn(), choice, pdf);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters. This check still counts when the text cannot be
    // taken out below.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A program that could not be started also makes waitForFinished return false, so a machine
    // without the tool skips the rest instead of failing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The words belong to the payable of 307.00 and not to the gross of 307.50. Case is ignored,
    // so a change of capitals in the layout does not fail the test.
    for (const char *part : {"SUNRISE PUBLIC SCHOOL", "PURCHASE INVOICE", "SUPPLY HOUSE", "BLUE PEN", "300.00", "307.00",
                             "Three Hundreds Seven Rupees Only"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part), Qt::CaseInsensitive)) << part << "\n" << text.toStdString();
}

// Takes pictures of the screen in three states and checks that the window fits a desktop of 1366
// by 768.
TEST_F(Purchase, Gallery)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 768);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmPurchase_empty")).isEmpty());
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    enterLine(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("SALE"), QStringLiteral("20"), QStringLiteral("30"));
    ok(w);
    // Gives the picture a gross with a fraction, so that the roundoff box is not shown empty of
    // meaning: 307.50 + 600.00 + 25.40 = 932.90.
    retype(box(w, "Text16"), QStringLiteral("25.40"));
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmPurchase_lines")).isEmpty());
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmPurchase_list")).isEmpty());
}

} // namespace

// The purchase's one ledger line as stored, every column: the table that pins what a
// purchase posts.
TEST_F(Purchase, StoresItsLedgerLineColumnByColumn)
{
    FrmPurchase *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("SUPPLY HOUSE"));
    enterLine(w, QStringLiteral("BLUE PEN"), QStringLiteral("SALE"), QStringLiteral("3"));
    ok(w);
    accept(w);
    // The invoice is stored by Ok, by Accept and by a changed Accept. Three saves must still leave
    // one line.
    retype(box(w, "Text1"), QStringLiteral("1"));
    retype(box(w, "Text16"), QStringLiteral("10.75"));
    accept(w);
    // 307.50 + 10.75 = 318.25, cut to 318.00 and stored as 31800 hundredths. Comparing the whole
    // row means that a change in any column a purchase posts has to be made here as well.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"PURCHASE1|SPURCHASE1|2024-06-15|40|0|31800|PURCHASE INVOICE 1|CLERK|1|CR|0|-|P|PURCHASE1|0"}));
}
