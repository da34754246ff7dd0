// Sale invoices through their screen, as a clerk enters them: the lot panel, the
// checks of Ok, selling a lot down to 0 and taking lines back, the buyer's ledger
// lines and the paid amounts, Accept, Delete and the recycle bin, loading and the
// list, rights, the opener, the printed invoice; and lots that never go below 0
// however many desktops sell from them at once.

#include "StockFixture.h"
#include "support/BooksCheck.h"
#include "support/DocumentMeet.h"

#include "accounts/StarterRows.h"
#include "common/DataFile.h"
#include "common/NumberReservation.h"
#include "common/StockRows.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "stock/NetRate.h"
#include "stock/sale/FrmSale.h"
#include "support/CommitCut.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/OwnServer.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;
using raridi::test::find;

namespace {

// The fixture gives each test the same accounts and the same six lots. Tests either drive the
// widgets by their object names or call the sale functions directly on a connection. The readers
// ledger(), header() and lines() turn stored rows into strings joined with '|', so a whole record
// is compared with one literal. Amounts are stored in hundredths: an mrp of 1200 reads back as
// 12.00.
class Sale : public test::StockTest {
protected:
    // Runs in the parent and again in each child process it starts. The starter rows and students_
    // are set in both, the goods, parties and lots only in the parent.
    void SetUp() override
    {
        StockTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so this one has to look
        // for it and stop before it uses the data file.
        if (IsSkipped())
            return;
        // The day is pinned because tests compare it literally, as 15/06/2024 on the screen and as
        // 2024-06-15 in the stored ledger lines.
        Date::setToday(Date(2024, 6, 15));
        accounts::writeStarterRows(cnn()); // the groups and settings a new organisation gets
        // Read after the starter rows are written, and before a child returns, so both kinds of
        // process have it. The two student parties below are filed under this code.
        students_ = cnn().scalar(QStringLiteral("SELECT StudentAccno FROM Raridi")).toLongLong();
        if (!childRole().isEmpty())
            return; // the data file is the parent's
        // Only the book, of these two, carries 5% tax and 10% discount. A pen line is plain
        // quantity times rate, 5 x 12.00 = 60.00, while 4 books at 30.00 come to 120 + 6 - 12 =
        // 114.00.
        product(1, QStringLiteral("BLUE PEN"), "10.00", 0, 0);
        product(2, QStringLiteral("EXERCISE BOOK"), "30.00", 5, 10);
        product(3, QStringLiteral("ATLAS"), "100.00", 0, 0, 2);
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (500, 'ASHA VERMA', ?)"), {students_});
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'RAVI KUMAR', ?)"), {students_});
        // This party is filed under another account type than the students, so it must be missing
        // from the students' list and present in the list of every account.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (40, 'SUPPLY HOUSE', 5)"));
        // Lots: the pen's sale lots 7, 12 and 15, its library lot 9 and a lot of
        // other stock; the book's lot 30.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (7, 1, 1, 1200, 800, 5);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (9, 1, 2, 1100, 750, 5);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (12, 1, 1, 1300, 850, 5);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (15, 1, 1, NULL, 900, 4);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (20, 1, 3, 1000, 700, 9);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (30, 2, 1, 3500, 2500, 50)"));
    }
    // Undoes SetUp in reverse: the pinned day first, the base fixture last, as the base still owns
    // what the tests used.
    void TearDown() override
    {
        // The pinned day outlives a single test, so it is replaced here even when the test was
        // skipped.
        Date::setToday(Date());
        if (IsSkipped())
            common::app().cnn.close(); // a child test skipped in the parent run
        StockTest::TearDown();
    }

    // Gives null when the screen did not open or is of another class, which is why the tests
    // assert on the pointer before they use it.
    FrmSale *open() { return qobject_cast<FrmSale *>(openScreen(kSaleMenuKey)); }

    // Typing the name is not enough: Enter is what takes the account. The name must not be empty,
    // since Enter on a blank box opens the modal list of accounts, and nothing here would close
    // it.
    void party(QWidget *w, const QString &name)
    {
        retype(box(w, "Text32"), name);
        test::pressKey(box(w, "Text32"), Qt::Key_Return);
    }
    // The product typed and Enter: the lot panel opens; the lot on row `lotRow` is
    // chosen with Enter (0: the panel is left open).
    void pick(QWidget *w, const QString &product, int lotRow)
    {
        // The product name is typed whole and Enter opens the panel for it, so a caller that
        // changes the lot type ticks Check2 before this call.
        retype(box(w, "Text33"), product);
        test::pressKey(box(w, "Text33"), Qt::Key_Return);
        if (lotRow <= 0)
            return;
        // lotRow is a place in the panel, not a lot number, and row 0 holds the headings. Sold out
        // lots leave the panel, so row 1 for the pen is lot 7 at first and lot 12 once lot 7 is
        // gone.
        ui::FlexGrid *lots = grid(w, "MSHFlexGrid4");
        lots->setCurrentCell(lotRow, 1);
        test::pressKey(lots, Qt::Key_Return);
    }
    // Fills in the entry boxes without storing anything; the caller follows it with ok(). The lot
    // is picked first because picking it writes the lot's M.R.P. into the rate box, which would
    // overwrite a rate typed earlier.
    void line(QWidget *w, const QString &product, int lotRow, const QString &qty, const QString &rate = QString())
    {
        pick(w, product, lotRow);
        retype(box(w, "Text2"), qty);
        // A null rate means that none was given and the lot's M.R.P. stands. isNull() is asked
        // rather than isEmpty(), so a caller can still pass an empty string to blank the box.
        if (!rate.isNull())
            retype(box(w, "Text5"), rate);
    }
    // Presses Accept with its questions answered. The answers are queued before the click, because
    // the message boxes come up while the click is still being handled.
    void accept(QWidget *w, bool print = false)
    {
        msgs->yes();
        // Print preview is asked about only when the button reads &Accept. An invoice loaded from
        // the file shows &Modify and gets no second question, so an answer queued for it would be
        // left over for some later box. The caption stays &Accept after a line's Ok, although that
        // line is already stored.
        if (button(w, "Command2")->text() == QLatin1String("&Accept"))
            msgs->answer(print);
        test::click(button(w, "Command2"));
    }
    // The lot numbers in the order the panel shows them, skipping the heading row. The panel must
    // have been opened by pick() for the list to be current.
    QStringList lotColumn(QWidget *w)
    {
        QStringList out;
        ui::FlexGrid *g = grid(w, "MSHFlexGrid4");
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0);
        return out;
    }
    // "Voucherno|Mno|Pcode|Cramount|Dramount|Remarks" by line.
    QStringList ledger()
    {
        // Lines come in Detailno order, so expected lists can name the buyer's line first and the
        // cash line second. The credit stands before the debit here: 500|50.00|118.00 is 50.00
        // paid and 118.00 owed.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Remarks "
                                             "FROM Voucherdetail ORDER BY Detailno"));
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.money(3).toString(), rs.money(4).toString(),
                               rs.text(5)}
                       .join(QLatin1Char('|'));
        return out;
    }
    // "Nitem|Total|Payable|Paid|CurPaid".
    QStringList header(qint64 serial)
    {
        // An invoice without a header gives an empty list, so one call serves both to check the
        // figures and to check that nothing was stored.
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Nitem, Total, Payable, Paid, CurPaid FROM Sale WHERE Sno = ?"),
                              {serial});
        while (rs.next())
            out << QStringList{rs.text(0), rs.money(1).toString(), rs.money(2).toString(), rs.money(3).toString(),
                               rs.money(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // "ProductPos|Pno1|Qty|Amount|Stockno|Stock|MRP|Netrate".
    QStringList lines(qint64 serial)
    {
        // Lists the lines by their position on the invoice, each with the lot it was taken from
        // and that lot's type, M.R.P. and cost. Qty goes through a number, so five pieces read as
        // "5".
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT ProductPos, Pno1, Qty, Amount, Stockno, Stock, MRP, Netrate FROM "
                                             "Saledetail WHERE Sno = ? ORDER BY ProductPos"),
                              {serial});
        while (rs.next())
            out << QStringList{rs.text(0), rs.text(1), QString::number(rs.number(2)), rs.money(3).toString(),
                               rs.text(4), rs.text(5), rs.money(6).toString(), rs.money(7).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // A lot sold down to 0 loses its row, and -1 stands for that missing row. A result of 0 would
    // therefore mean a row left behind empty. Sums that include this value hold only while the lot
    // still has pieces.
    double qtyOf(qint64 lot)
    {
        const QVariant q = cnn().scalar(QStringLiteral("SELECT Qty FROM Stock WHERE Sno = ?"), {lot});
        return q.isValid() ? q.toDouble() : -1;
    }
    // Writes only the receipt's own row, as if another desktop had saved a money receipt against
    // the invoice. The invoice's Paid is left as it was, so the sale code has to count the receipt
    // itself.
    void receipt(qint64 receiptNo, qint64 invoice, const char *amount)
    {
        cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (?, ?, 'S', ?)"),
                   {receiptNo, invoice, Money::parse(QString::fromLatin1(amount))});
    }
    // What a screen would hand over for a sale to Asha, built without any widget, so that the sale
    // functions can be run on whichever connection a test chooses. The loaded count and total stay
    // at their defaults, as on a screen that shows no stored line yet.
    SaleScreenState stateFor(qint64 serial)
    {
        SaleScreenState s;
        s.serialText = QString::number(serial);
        s.dateText = QStringLiteral("15/06/2024");
        s.buyerName = QStringLiteral("ASHA VERMA");
        s.buyer = 500;
        return s;
    }
    // A pen line at rate 12 on position 1. The product is the pen whatever lot is passed, so a
    // caller that sells the book's lot 30 must replace the name and the product as well.
    SaleLineEntry entryFor(qint64 lot, const char *qty)
    {
        SaleLineEntry e;
        e.productName = QStringLiteral("BLUE PEN");
        e.product = 1;
        e.stockNo = lot;
        e.qty = QString::fromLatin1(qty);
        e.rate = QStringLiteral("12");
        // The amount is worked out from the quantity text with no tax and no discount, as it is
        // for the pen: "3" gives 3 x 12.00 = 36.00.
        e.amount = moneyText(lineAmount(leadingNumber(e.qty), Money::fromRupees(12), 0, 0));
        e.position = 1;
        return e;
    }

    // The account group of the students, read from the settings row in SetUp. The party box is
    // expected to work with this group when the screen opens.
    qint64 students_ = 0;
};

// Follows the hold on the serial, a row that keeps other desktops off the number: taken when the
// screen opens, moved when another number is typed, released when the screen is given up.
TEST_F(Sale, OpensOnTheNextSerialWithTodayAndAnEmptyInvoice)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox1")->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Accept"));
    // Command7 prints, and there is nothing stored to print yet.
    EXPECT_FALSE(button(w, "Command7")->isEnabled());
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_EQ(grid(w)->Cols(), 12);
    EXPECT_EQ(test::focused(), box(w, "Text32"));
    EXPECT_EQ(box(w, "Text30")->text(), QString::number(students_));
    // Opening alone reserves the number, before anything is typed. The hold is named after the
    // table and the serial, "Sale" and "1".
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Sale1")).has_value());
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_Escape);
    // With no line in the grid Esc goes to the product box; BoxesRecomputeAsTheyChange shows it
    // landing on the grid once there is a line.
    EXPECT_EQ(test::focused(), box(w, "Text33"));
    // Typing another number moves the hold; Reject answered Yes gives it up.
    retype(box(w, "Text1"), QStringLiteral("12"));
    EXPECT_FALSE(common::findHold(cnn(), QStringLiteral("Sale1")).has_value());
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Sale12")).has_value());
    // Reject answered No must leave everything as it is, the hold included.
    msgs->no();
    test::click(button(w, "Command4"));
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Sale12")).has_value());
    msgs->yes();
    test::click(button(w, "Command4"));
    // Pending events are run before the hold is looked for, so that a screen which finishes
    // closing after the click has done so.
    test::settle();
    EXPECT_FALSE(common::findHold(cnn(), QStringLiteral("Sale12")).has_value());
}

// The change chains of the amount boxes and the Esc cycle.
TEST_F(Sale, BoxesRecomputeAsTheyChange)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    // One step: text typed into box, after which expectBox must read expect. A box may appear in
    // several rows to check more than one result of the same entry.
    struct Chain {
        const char *box;
        const char *text;
        const char *expectBox;
        const char *expect;
    };
    // The rows run in this order on one screen and build on each other. 3 x 12.5 = 37.50; 2.5% of
    // 1000 is 25.00; 1000 - 25 = 975.00; plus 10.75 makes 985.75, split into 985.00 payable and
    // 0.75 round off. With -996.25 the gross is -10.50, split into -10.00 and -0.50, so the paise
    // are cut towards zero. Moving a row changes what later rows must expect.
    const Chain chain[] = {
        {"Text2", "3", "Text8", "0.00"},
        {"Text5", "12.5", "Text8", "37.50"},
        {"Text2", "-2", "Text8", "-25.00"},
        {"Text2", "1.5", "Text8", "18.75"},
        {"Text12", "1000", "Text15", "0.00"},
        {"Text13", "2.5", "Text15", "25.00"},
        {"Text9", "1000", "Text18", "975.00"},
        {"Text16", "10.75", "Text18", "985.75"},
        {"Text16", "10.75", "Text20", "985.00"},
        {"Text16", "10.75", "Text19", "0.75"},
        {"Text18", "5", "Text18", "985.75"}, // a typed gross is undone at once
        {"Text17", "-996.25", "Text20", "-10.00"},
        {"Text17", "-996.25", "Text19", "-0.50"},
        {"Text27", "500", "Text29", "500"},
    };
    for (const Chain &c : chain) {
        QLineEdit *b = box(w, c.box);
        b->setFocus();
        b->selectAll();
        // Real key strokes, so the boxes' input filters and change handlers run for each character
        // as they do for a clerk. The selection made just before lets the first key replace the
        // old text.
        QTest::keyClicks(b, QString::fromLatin1(c.text));
        EXPECT_EQ(box(w, c.expectBox)->text(), QString::fromLatin1(c.expect)) << c.box << " " << c.text;
    }
    // Receipts of 200: the counter paid 300; PAID AMOUNT emptied, -200.
    box(w, "Text28")->setText(QStringLiteral("200"));
    retype(box(w, "Text27"), QStringLiteral("500.00"));
    EXPECT_EQ(box(w, "Text29")->text(), QStringLiteral("300"));
    retype(box(w, "Text27"), QString());
    // An empty box counts as 0, and 0 - 200 gives -200: the counter amount may go negative while
    // the clerk is still typing.
    EXPECT_EQ(box(w, "Text29")->text(), QStringLiteral("-200"));
    // Letters never reach QTY.
    retype(box(w, "Text2"), QStringLiteral("5x"));
    // The typed x is dropped key by key. Text set from the program gets past this filter, and
    // OkRefusesWhatCannotBeSold uses that for its pasted values.
    EXPECT_EQ(box(w, "Text2")->text(), QStringLiteral("5"));

    // Esc: CASH DISCOUNT ON to Reject while there is no line; the product box to CASH
    // DISCOUNT ON; the buttons back to the serial.
    test::focus(box(w, "Text12"));
    test::pressKey(box(w, "Text12"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), button(w, "Command4"));
    test::pressKey(button(w, "Command4"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), box(w, "Text1"));
    test::focus(box(w, "Text33"));
    test::pressKey(box(w, "Text33"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), box(w, "Text12"));
    // With a line: to Accept, and Esc in the serial box lands on the line grid.
    box(w, "Text28")->clear();
    // A stored line changes where Esc leads, so one is entered now and the same keys are tried
    // again.
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
    msgs->clear();
    ok(w);
    // Ok must store the line without a word. If it were refused the grid would stay empty and the
    // focus checks below would fail for the wrong reason.
    ASSERT_EQ(msgs->count(), 0) << msgs->last().toStdString();
    test::focus(box(w, "Text12"));
    test::pressKey(box(w, "Text12"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), button(w, "Command2"));
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), grid(w));
    // Ctrl+A in the line grid starts another line: the focus goes to the product box.
    test::pressKey(grid(w), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(test::focused(), box(w, "Text33"));
}

// A double-click on the party lists the students' accounts, Enter on a blank box
// every account; a choice puts the account's name in the box.
TEST_F(Sale, PartyListsOfTheStudentsOrOfEveryAccount)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    // Opens the list with openIt, reads the names in it and closes it by a choice or by Esc. The
    // handler is set up before openIt runs because the dialog is modal: openIt does not return
    // until the handler has closed it.
    auto listed = [&](const std::function<void()> &openIt, bool choose) {
        QStringList names;
        test::whenModal(QStringLiteral("FrmMultiColSelection"), [&](QWidget *dialog) {
            auto *g = dialog->findChild<ui::FlexGrid *>();
            // The grid is tested for null here and again below, so a dialog without one still gets
            // its Esc and the test fails on the empty list instead of hanging.
            for (int r = 1; g && r < g->Rows(); ++r)
                names << g->TextMatrix(r, 1);
            if (choose && g) {
                // Row 2 is the second name, RAVI KUMAR, as row 0 holds the headings. Asha in row 1
                // would not show whether the choice or merely the first row was taken.
                g->setCurrentCell(2, 1);
                test::pressKey(g, Qt::Key_Return);
            } else {
                test::pressKey(Qt::Key_Escape);
            }
        });
        openIt();
        return names;
    };
    EXPECT_EQ(listed([&] { test::doubleClick(box(w, "Text32")); }, true), (QStringList{"ASHA VERMA", "RAVI KUMAR"}));
    EXPECT_EQ(box(w, "Text32")->text(), QStringLiteral("RAVI KUMAR"));
    // The account's code goes into a box of its own beside the name.
    EXPECT_EQ(box(w, "Text14")->text(), QStringLiteral("501"));
    retype(box(w, "Text32"), QString());
    const QStringList all = listed([&] { test::pressKey(box(w, "Text32"), Qt::Key_Return); }, false);
    // Only membership is checked, since the list also holds accounts that this fixture does not
    // insert.
    EXPECT_TRUE(all.contains(QStringLiteral("SUPPLY HOUSE")) && all.contains(QStringLiteral("CASH"))) << all.join(QLatin1Char(',')).toStdString();
}

// The panel shows the lots of one product and one type: type 1 for a sale, type 2 under the
// library tick. Choosing a lot fills the entry boxes from it, and selling it out takes it off the
// panel.
TEST_F(Sale, TheLotPanelListsTheProductsLotsOfTheChosenType)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    pick(w, QStringLiteral("BLUE PEN"), 0);
    EXPECT_TRUE(find<QWidget>(w, "Frame8")->isVisible());
    // Lots 9 and 20 belong to the pen too, but are of types 2 and 3, so they must not be listed.
    EXPECT_EQ(lotColumn(w), (QStringList{"7", "12", "15"}));
    EXPECT_EQ(grid(w, "MSHFlexGrid4")->TextMatrix(2, 2), QStringLiteral("13.00"));
    EXPECT_EQ(grid(w, "MSHFlexGrid4")->TextMatrix(3, 4), QStringLiteral("4"));
    // Lot 12 chosen: its M.R.P. is the rate, its cost goes with the line.
    ui::FlexGrid *lots = grid(w, "MSHFlexGrid4");
    // Goes by the Down key from row 1 to row 2 instead of setting the row, so moving through the
    // panel by keyboard is covered as well.
    lots->setCurrentCell(1, 1);
    test::pressKey(lots, Qt::Key_Down);
    test::pressKey(lots, Qt::Key_Return);
    EXPECT_FALSE(find<QWidget>(w, "Frame8")->isVisible());
    EXPECT_EQ(box(w, "Text22")->text(), QStringLiteral("12"));
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("13.00"));
    EXPECT_EQ(box(w, "Text26")->text(), QStringLiteral("13.00"));
    // The cost of 850 hundredths is shown without padding as 8.5, whereas the M.R.P. boxes show
    // two decimals.
    EXPECT_EQ(box(w, "Text25")->text(), QStringLiteral("8.5"));
    EXPECT_EQ(test::focused(), box(w, "Text2"));

    // The library tick: the library lot only; other stock never.
    find<QCheckBox>(w, "Check2")->setChecked(true);
    pick(w, QStringLiteral("BLUE PEN"), 0);
    EXPECT_EQ(lotColumn(w), QStringList{"9"});
    // The panel is closed with no lot chosen before the tick is changed, as the panel already
    // listed is for the type ticked at that time.
    test::pressKey(grid(w, "MSHFlexGrid4"), Qt::Key_Escape);
    find<QCheckBox>(w, "Check2")->setChecked(false);

    // A lot sold out is gone from the panel.
    line(w, QStringLiteral("BLUE PEN"), 2, QStringLiteral("5"));
    ok(w);
    EXPECT_EQ(qtyOf(12), -1);
    pick(w, QStringLiteral("BLUE PEN"), 0);
    EXPECT_EQ(lotColumn(w), (QStringList{"7", "15"}));
}

// Each refusal must come as a single message, put the focus on the box to correct and leave lines,
// header, ledger and lots untouched. The first part tries quantities and lots that do not fit, the
// second text that is not a plain number.
TEST_F(Sale, OkRefusesWhatCannotBeSold)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    // One entry for the pen with the message and the focus expected from Ok. A null lot means that
    // the one chosen in the panel is kept.
    struct Case {
        const char *serial;
        int lotRow;          // of the pen's sale lots 7, 12, 15
        const char *lot;     // typed into the lot box instead, when set
        const char *qty;
        const char *message;
        const char *focus;
    };
    // Lots 30 and 20 exist and have pieces, but one belongs to the book and the other is of a type
    // not for sale; both are answered as if no lot had been chosen. 6 is more than the 5 in lot 7,
    // and 4.5 is more than the 4 in lot 15, so a quantity is compared with its fraction and not
    // cut to 4.
    const Case cases[] = {
        {"00", 1, nullptr, "1", "Sale Serial No. Cannot be Zero ???", "Text1"},
        {"1", 1, nullptr, "0", "Please Enter Sale Quantity !!!", "Text2"},
        {"1", 1, nullptr, "-2", "Please Enter Sale Quantity !!!", "Text2"},
        {"1", 1, "30", "1", "Please Select Stock Batch ???", "Text33"}, // the book's lot
        {"1", 1, "20", "1", "Please Select Stock Batch ???", "Text33"}, // other stock
        {"1", 1, nullptr, "6", "Only 5 Pieces Available In Stock ???", "Text2"},
        {"1", 3, nullptr, "4.5", "Only 4 Pieces Available In Stock ???", "Text2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        retype(box(w, "Text1"), QString::fromLatin1(c.serial));
        // Entered afresh in every round, because typing a serial reloads the screen and a number
        // without an invoice comes up with no buyer.
        party(w, QStringLiteral("ASHA VERMA"));
        line(w, QStringLiteral("BLUE PEN"), c.lotRow, QString::fromLatin1(c.qty));
        // Written into the box after the panel has been used, so Ok meets a lot that the panel
        // would not have offered.
        if (c.lot)
            box(w, "Text22")->setText(QString::fromLatin1(c.lot));
        msgs->clear();
        ok(w);
        // One message and no more: the first check that fails ends the Ok.
        ASSERT_EQ(msgs->count(), 1);
        EXPECT_EQ(msgs->last(), QString::fromLatin1(c.message));
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus));
        // With no line stored there must be no header either, as the first line's Ok is what
        // creates it.
        EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Saledetail")).isEmpty());
        EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Sale")).isEmpty());
        EXPECT_TRUE(ledger().isEmpty());
        EXPECT_EQ(qtyOf(7), 5);
        EXPECT_EQ(qtyOf(15), 4);
    }
    // Pasted text is read whole, never as its leading number ("2abc" once sold 2, and
    // "0.0000001" stored 1e-07).
    const std::pair<const char *, const char *> pasted[] = {
        {"Text2", "2abc"}, {"Text2", "0.0000001"}, {"Text2", "1e5"}, {"Text5", "1,500.00"}, {"Text5", "12-5"}};
    for (const auto &[boxName, text] : pasted) {
        SCOPED_TRACE(text);
        retype(box(w, "Text1"), QStringLiteral("1"));
        party(w, QStringLiteral("ASHA VERMA"));
        line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
        // setText puts the whole text in at once, as it stands, where typed keys would be filtered
        // one by one.
        box(w, boxName)->setText(QString::fromLatin1(text));
        msgs->clear();
        ok(w);
        ASSERT_EQ(msgs->count(), 1);
        // The box that holds the bad text decides the message: a quantity fault and a rate fault
        // are worded differently.
        EXPECT_EQ(msgs->last(), QString::fromLatin1(QByteArray(boxName) == "Text2" ? "Please Enter Sale Quantity !!!"
                                                                                   : "Please Enter Sale Rate !!!"));
        EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Saledetail")).isEmpty());
        EXPECT_EQ(qtyOf(7), 5);
    }
}

// Follows the pieces through two lines. Ok takes them from the lot at once and Enter on a grid row
// gives them back at once, without waiting for Accept, so stock, lines and header are checked
// after every step.
TEST_F(Sale, SellingALotToZeroAndTakingLinesBack)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("5"));
    ok(w);
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("2"), QStringLiteral("15")); // lot 12 now first
    ok(w);
    // The typed rate of 15 sets only the amount, 2 x 15.00 = 30.00. The stored M.R.P. stays the
    // lot's 13.00 and the cost 8.50, which is what a new lot is built from if the line is taken
    // back later.
    EXPECT_EQ(lines(1), (QStringList{"1|1|5|60.00|7|1|12.00|8.00", "2|1|2|30.00|12|1|13.00|8.50"}));
    EXPECT_EQ(qtyOf(7), -1); // sold to 0: the lot is gone
    EXPECT_EQ(qtyOf(12), 3);
    // 60.00 and 30.00 make 90.00 for two lines.
    EXPECT_EQ(header(1), QStringList{"2|90.00|90.00|0.00|0.00"});
    EXPECT_EQ(test::focused(), box(w, "Text33"));

    // The second line back: into its own lot.
    grid(w)->setCurrentCell(2, 0);
    // Enter on a grid row takes the line back: it is removed from the file, its pieces return to
    // lot 12 (3 + 2 = 5) and its values go into the entry boxes.
    test::pressKey(grid(w), Qt::Key_Return);
    EXPECT_EQ(qtyOf(12), 5);
    EXPECT_EQ(lines(1).size(), 1);
    EXPECT_EQ(header(1), QStringList{"1|60.00|60.00|0.00|0.00"});
    // The line keeps its position 2 while it is being changed, so Ok stores it in the same place
    // and not at the end.
    EXPECT_EQ(box(w, "Text23")->text(), QStringLiteral("2"));
    // The rate comes back as the clerk had typed it, not as the lot's M.R.P. of 13.00.
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("15.00"));
    EXPECT_EQ(test::focused(), box(w, "Text5"));
    // Changed and stored again in its own row.
    retype(box(w, "Text2"), QStringLiteral("3"));
    ok(w);
    EXPECT_EQ(lines(1).last(), QStringLiteral("2|1|3|45.00|12|1|13.00|8.50"));
    EXPECT_EQ(grid(w)->TextMatrix(2, 1), QStringLiteral("3"));

    // The first line back: its lot is gone, a new sale lot takes the pieces.
    grid(w)->setCurrentCell(1, 0);
    test::pressKey(grid(w), Qt::Key_Return);
    // The new lot's number is not known beforehand, so it is read from the lot box, which must
    // already point to it for the line to be sold again.
    const qint64 lot = qint64(db::val(box(w, "Text22")->text()));
    EXPECT_NE(lot, 7);
    // The new lot is made from what the line kept: product, type, M.R.P. 12.00, cost 8.00 and the
    // 5 pieces.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pno1, Stock, mrp, Netrate, Qty FROM Stock WHERE Sno = ?"), {lot}),
              QStringList{"1|1|1200|800|5"});
    EXPECT_EQ(label10(w), QStringLiteral("1"));
    // The blanked row cannot be taken back again.
    msgs->clear();
    // Enter a second time on the same row must give back nothing. Otherwise the 5 pieces would be
    // added to stock twice.
    test::pressKey(grid(w), Qt::Key_Return);
    EXPECT_EQ(msgs->count(), 0);
    EXPECT_EQ(label10(w), QStringLiteral("1"));
    // Only the line of 3 x 15.00 is left.
    EXPECT_EQ(header(1), QStringList{"1|45.00|45.00|0.00|0.00"});
    // Sold again from the new lot.
    test::click(button(w, "Command1"));
    // The entry boxes still hold the line taken back, so Ok alone sells it again. That empties the
    // new lot, and its row goes the way of lot 7's.
    EXPECT_EQ(qtyOf(lot), -1);
    EXPECT_EQ(lines(1).size(), 2);
}

// Accepts the same invoice three times, with nothing paid, with 50 paid and with the payment taken
// out, and checks that the ledger holds just the lines of the latest Accept.
TEST_F(Sale, TheBuyerIsPostedWithWhatWasPaidAtTheCounter)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("25"));
    party(w, QStringLiteral("ASHA VERMA"));
    // Row 1 is lot 30, the book's only lot. Its M.R.P. is 35.00, so the rate of 30 is typed over
    // it.
    line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
    ok(w);
    // 120 + 5% tax - 10% discount = 114; 118 with freight 4.
    retype(box(w, "Text16"), QStringLiteral("4"));
    // Tax and discount are both taken on the plain 120: 6.00 added and 12.00 off give 114.00, and
    // the freight of 4 makes 118.00.
    EXPECT_EQ(box(w, "Text20")->text(), QStringLiteral("118.00"));
    accept(w);
    // With nothing paid there is one line, the buyer debited with the payable amount. A cash line
    // of 0.00 is not written.
    EXPECT_EQ(ledger(), QStringList{"SALE25|SSALE25|500|0.00|118.00|SALE INVOICE 25"});
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("26"));

    retype(box(w, "Text1"), QStringLiteral("25"));
    // The serial typed again loads the stored invoice, which the caption shows. accept() goes by
    // this caption and queues no answer about printing.
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Modify"));
    retype(box(w, "Text27"), QStringLiteral("50"));
    EXPECT_EQ(box(w, "Text29")->text(), QStringLiteral("50"));
    accept(w);
    // The 50 paid is credited on the buyer's own line and debited to account 1 on a second line,
    // so the buyer still owes 68.00.
    EXPECT_EQ(ledger(), (QStringList{"SALE25|SSALE25|500|50.00|118.00|SALE INVOICE 25",
                                     "SALE25|SSALE25|1|0.00|50.00|SALE INVOICE 25"}));
    EXPECT_EQ(header(25), QStringList{"1|120.00|118.00|50.00|50.00"});
    retype(box(w, "Text27"), QStringLiteral("0"));
    accept(w);
    // Back to one line: an Accept replaces the invoice's earlier ledger lines and does not add to
    // them.
    EXPECT_EQ(ledger(), QStringList{"SALE25|SSALE25|500|0.00|118.00|SALE INVOICE 25"});
}

// Paid is the counter's money and the money receipts together: 500.00 here is 350.00 from the
// counter and 150.00 from two receipts. The clerk types the whole, the screen derives the
// counter's part, and receipts are counted from the file when the sale is saved.
TEST_F(Sale, PaidAmountAndTheMoneyReceipts)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral(
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Gross, Payable, Paid, CurPaid) "
        "VALUES (3, '2024-06-01', 500, 1, 100000, 100000, 100000, 50000, 35000);"
        "INSERT INTO Saledetail (Sno, Pno1, Rate, Qty, Amount, Tax, Discount, ProductPos, Stockno, Stock) "
        "VALUES (3, 2, 100000, 1, 100000, 0, 0, 1, 30, 1)"));
    // These two receipts make up the 150.00 that separates Paid from CurPaid in the row above.
    receipt(1, 3, "100");
    receipt(2, 3, "50");
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("3"));
    EXPECT_EQ(box(w, "Text27")->text(), QStringLiteral("500.00"));
    EXPECT_EQ(box(w, "Text28")->text(), QStringLiteral("150"));
    EXPECT_EQ(box(w, "Text29")->text(), QStringLiteral("350"));
    // Below what the receipts brought in: refused.
    retype(box(w, "Text27"), QStringLiteral("100"));
    msgs->clear();
    test::click(button(w, "Command2"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Paid Amount Cannot Be Less Than 150.00 ???"));
    EXPECT_EQ(header(3), QStringList{"1|1000.00|1000.00|500.00|350.00"});
    // A receipt saved meanwhile on another desktop stays counted.
    retype(box(w, "Text27"), QStringLiteral("550"));
    // Written after the clerk has typed 550 and while the screen still shows 150 of receipts, so
    // Accept works from a figure that has become old.
    receipt(3, 3, "25");
    accept(w);
    // The clerk's 550 less the 150 on the screen fixes the counter's part at 400.00. With the
    // receipts now in the file, 175.00, Paid becomes 575.00; writing the typed 550 would have lost
    // the new 25.00.
    EXPECT_EQ(header(3), QStringList{"1|1000.00|1000.00|575.00|400.00"});
    EXPECT_EQ(box(w, "Text27")->text(), QStringLiteral("575.00"));
    EXPECT_EQ(box(w, "Text28")->text(), QStringLiteral("175"));
}

// Accept with nothing entered is stopped at the buyer first and at the missing lines next. With
// both present it asks about the print, writes the audit rows and clears the screen for the next
// serial.
TEST_F(Sale, AcceptAuditsAsksToPrintAndMovesOn)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    msgs->clear();
    test::click(button(w, "Command2"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Please Select Sale Party !!!"));
    party(w, QStringLiteral("ASHA VERMA"));
    msgs->clear();
    test::click(button(w, "Command2"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Please Enter Sale Detail ???"));
    EXPECT_EQ(test::focused(), box(w, "Text33"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("2"));
    ok(w);
    msgs->clear();
    // The question about the print preview is answered No, so no report is run here.
    accept(w, false);
    EXPECT_TRUE(msgs->saw(QStringLiteral("Show Print Preview  !!!")));
    // The line's Ok has already created the sale, so the audit shows Created from the Ok and
    // Modified from the Accept.
    EXPECT_EQ(auditRows(), (QStringList{"Sale|1|Created", "Sale|1|Modified"}));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    EXPECT_EQ(test::focused(), box(w, "Text32"));
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_TRUE(box(w, "Text32")->text().isEmpty());
}

// Delete must undo everything the sale did, and a restore must do all of it again: pieces, header,
// lines and ledger. One line empties its lot and the other does not, so both ways of giving pieces
// back are covered.
TEST_F(Sale, DeletedRefusedWithAReceiptAndRestored)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("3"));
    ok(w);
    // Under the library tick row 1 of the panel is lot 9, which the next line sells out.
    find<QCheckBox>(w, "Check2")->setChecked(true);
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("5"));
    ok(w);
    retype(box(w, "Text27"), QStringLiteral("20"));
    accept(w);
    EXPECT_EQ(qtyOf(7), 2);
    EXPECT_EQ(qtyOf(9), -1);
    retype(box(w, "Text1"), QStringLiteral("1"));
    // The stored state before the delete, to compare with after the restore.
    const QStringList before{lines(1).join(QLatin1Char(';')), header(1).join(QLatin1Char(';')),
                             ledger().join(QLatin1Char(';'))};

    // A receipt settles it: refused.
    receipt(1, 1, "10");
    msgs->yes();
    test::click(button(w, "Command3"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Money Receipt Exists Against This Invoice ???"));
    EXPECT_EQ(lines(1).size(), 2);
    // With the receipt gone the same Delete is allowed.
    cnn().exec(QStringLiteral("DELETE FROM Moneydetail"));

    msgs->yes();
    test::click(button(w, "Command3"));
    // The 3 pieces go back to the 2 that lot 7 still had.
    EXPECT_EQ(qtyOf(7), 5);
    // Lot 9 was sold out, so its 5 pieces must turn up in a library lot outside the numbers that
    // were left. The test accepts it under any number.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pno1, Stock, Qty FROM Stock WHERE Sno NOT IN (7, 12, 15, 20, 30)")),
              QStringList{"1|2|5"});
    EXPECT_TRUE(lines(1).isEmpty());
    EXPECT_TRUE(header(1).isEmpty());
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(auditRows().last(), QStringLiteral("Sale|1|Deleted"));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));

    const auto bin = tools::readAllRecycleBinEntries(cnn());
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin[0].location, QString::fromLatin1(kSaleFormName));
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin[0].sno).status, tools::RestoreOutcome::Restored);
    // The restore sells again: 5 - 3 = 2 in lot 7, and the library lot is emptied and removed once
    // more.
    EXPECT_EQ(qtyOf(7), 2);
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Stock WHERE Sno NOT IN (7, 12, 15, 20, 30)")).isEmpty());
    EXPECT_EQ(header(1).join(QLatin1Char(';')), before[1]);
    EXPECT_EQ(ledger().join(QLatin1Char(';')), before[2]);
    EXPECT_EQ(lines(1).size(), 2);
}

// A delete that fails (the recycle bin cannot take the copy) says so in its own words
// and leaves the invoice stored.
TEST_F(Sale, AFailedDeleteSaysSaleNotDeleted)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("3"));
    ok(w);
    accept(w);
    retype(box(w, "Text1"), QStringLiteral("1"));
    const QString said = deleteWithoutTheBin(w);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Sale Not Deleted: "))) << said.toStdString();
    EXPECT_EQ(lines(1).size(), 1);
    EXPECT_EQ(header(1).size(), 1);
    // The lot still lacks the 3 pieces sold, so the stock given back by the failed delete was
    // undone together with the rest.
    EXPECT_EQ(qtyOf(7), 2);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
}

// The deleted line needs 3 pieces from lot 7, but the lot holds only 1 by the time of the restore.
// The restore must write nothing: no header, and the 1 piece stays.
TEST_F(Sale, ARestoreIsRefusedWhenALotLacksThePieces)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("3"));
    ok(w);
    msgs->yes();
    // Deletes a sale that was not accepted yet. Its line was stored at its Ok, so there is a full
    // entry for the recycle bin.
    test::click(button(w, "Command3"));
    // Stands for other sales made since the delete gave the pieces back.
    cnn().exec(QStringLiteral("UPDATE Stock SET Qty = 1 WHERE Sno = 7"));
    const auto bin = tools::readAllRecycleBinEntries(cnn());
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_NE(tools::restoreRecycleEntry(cnn(), bin[0].sno).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(qtyOf(7), 1);
    EXPECT_TRUE(header(1).isEmpty());
}

// Invoices written straight into the file load with their gaps closed, with or without lines, and
// the F2 list gives those that have a date.
TEST_F(Sale, LoadingRenumbersAndTheListShowsEveryDatedInvoice)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Payable, Cashdiscountper, Paid) VALUES "
        "(4, '2024-06-02', 501, 3, 9000, 9000, 5, 0);"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Payable, Paid) VALUES (2, '2024-06-02', 500, 0, 0, 0, 0);"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Payable, Paid) VALUES (6, '2024-05-30', 500, 0, 0, 0, 0);"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Payable, Paid) VALUES (8, NULL, 500, 0, 0, 0, 0);"
        "INSERT INTO Saledetail (Sno, Pno1, Rate, Qty, Amount, ProductPos, Stockno, Stock) VALUES (4, 1, 1000, 1, 1000, 1, 7, 1);"
        "INSERT INTO Saledetail (Sno, Pno1, Rate, Qty, Amount, ProductPos, Stockno, Stock) VALUES (4, 1, 1000, 3, 3000, 3, 7, 1);"
        "INSERT INTO Saledetail (Sno, Pno1, Rate, Qty, Amount, ProductPos, Stockno, Stock) VALUES (4, 2, 5000, 1, 5000, 4, 30, 1)"));
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("4"));
    // Positions 1, 3 and 4 were stored. Loading closes the gap in the file itself, not just in the
    // grid, and keeps the order of the lines.
    EXPECT_EQ(rows(QStringLiteral("SELECT ProductPos, Qty FROM Saledetail WHERE Sno = 4 ORDER BY ProductPos")),
              (QStringList{"1|1", "2|3", "3|1"}));
    EXPECT_EQ(grid(w)->TextMatrix(3, 0), QStringLiteral("EXERCISE BOOK"));
    // The next line entered would get position 4, one after the last renumbered line.
    EXPECT_EQ(box(w, "Text23")->text(), QStringLiteral("4"));
    EXPECT_EQ(box(w, "Text32")->text(), QStringLiteral("RAVI KUMAR"));
    EXPECT_EQ(box(w, "Text13")->text(), QStringLiteral("5.00"));
    EXPECT_TRUE(button(w, "Command7")->isEnabled());
    // A stored invoice without lines: nothing to print.
    retype(box(w, "Text1"), QStringLiteral("2"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Modify"));
    // The header alone makes it a stored invoice, hence &Modify, but printing needs at least one
    // line.
    EXPECT_FALSE(button(w, "Command7")->isEnabled());
    // A number without an invoice: empty, the date kept.
    retype(box(w, "Text1"), QStringLiteral("30"));
    EXPECT_EQ(button(w, "Command2")->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(box(w, "Text32")->text().isEmpty());
    EXPECT_TRUE(box(w, "Text27")->text().isEmpty());
    EXPECT_EQ(label10(w), QStringLiteral("0"));

    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    ui::FlexGrid *list = grid(w, "MSHFlexGrid3");
    QStringList serials;
    for (int r = 1; r < list->Rows(); ++r)
        serials << list->TextMatrix(r, 0);
    // Sorted by date and then by serial: 6 is of 30 May, 2 and 4 are both of 2 June.
    EXPECT_EQ(serials, (QStringList{"6", "2", "4"})); // the undated 8 is not listed
    EXPECT_EQ(list->TextMatrix(3, 8), QStringLiteral("5.00"));
    list->setCurrentCell(3, 1);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("4"));
    // The heading row and the three lines of invoice 4, loaded by choosing it in the list.
    EXPECT_EQ(grid(w)->Rows(), 4);
}

// Withholds one right at a time and tries one action. Some rights show as a disabled button,
// others only when the action leaves the stored lines as they were.
TEST_F(Sale, RightsOfTheMenuItem)
{
    struct Case {
        const char *withheld;
        const char *action;
        bool refused;
    };
    // The second row is the counter-check: without Modify a clerk may still store the line of a
    // new sale, because that needs Entry.
    const Case cases[] = {
        {"Entry", "ok-new", true}, {"Modify", "ok-new", false}, {"Modify", "take-back", true},
        {"Delete", "delete", true}, {"Print", "print", true},    {"Modify", "accept-stored", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.withheld) + " " + c.action);
        // Each case starts with no sale, no operator rights and no holds from the case before, so
        // the screen opens on serial 1 again and lines(1) counts this case's lines.
        cnn().execScript(QStringLiteral("DELETE FROM Sale; DELETE FROM Saledetail; DELETE FROM Voucherdetail; "
                                        "DELETE FROM Operator; DELETE FROM XXX"));
        test::closeAllScreens();
        const std::string action = c.action;
        if (action != "ok-new")
            cnn().execScript(QStringLiteral(
                "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Total, Payable, Paid) VALUES (1, '2024-06-01', 500, 1, 3500, 3500, 0);"
                "INSERT INTO Saledetail (Sno, Pno1, Rate, Qty, Amount, Tax, Discount, ProductPos, Stockno, Stock) "
                "VALUES (1, 2, 3500, 1, 3500, 0, 0, 1, 30, 1)"));
        // Done before the screen is opened, so the buttons checked below come from a screen that
        // was opened under these rights.
        withhold({{"mnusale", 0, c.withheld}});
        FrmSale *w = open();
        ASSERT_NE(w, nullptr);
        if (action != "ok-new")
            retype(box(w, "Text1"), QStringLiteral("1"));
        msgs->clear();
        const int before = int(lines(1).size());
        if (action == "ok-new") {
            party(w, QStringLiteral("ASHA VERMA"));
            line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
            ok(w);
            // An unchanged number of lines means refused. Comparing the two truth values checks
            // allowed and refused cases with the same statement.
            EXPECT_EQ(int(lines(1).size()) == before, c.refused);
        } else if (action == "take-back") {
            grid(w)->setCurrentCell(1, 0);
            test::pressKey(grid(w), Qt::Key_Return);
            EXPECT_EQ(int(lines(1).size()) == before, c.refused);
        } else if (action == "delete") {
            EXPECT_EQ(!button(w, "Command3")->isEnabled(), c.refused);
        } else if (action == "print") {
            EXPECT_EQ(!button(w, "Command7")->isEnabled(), c.refused);
        } else {
            EXPECT_EQ(!button(w, "Command2")->isEnabled(), c.refused);
        }
    }
}

// A stored sale is opened from a ledger reference, under either kind name, in a modal screen of
// its own. The sale screen already open must keep its own serial and its hold.
TEST_F(Sale, OpenedFromItsReference)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
    ok(w);
    accept(w);
    ASSERT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    for (const char *kind : {"SALE", "INV"}) {
        QString shown, caption, buyer;
        // The texts are copied out inside the handler because the dialog is closed there, and
        // openDocument does not return before that.
        test::whenModal(QStringLiteral("FrmSaleModal"), [&](QWidget *dialog) {
            shown = find<QLineEdit>(dialog, "Text1")->text();
            caption = find<QPushButton>(dialog, "Command2")->text();
            buyer = find<QLineEdit>(dialog, "Text32")->text();
            dialog->close();
        });
        EXPECT_TRUE(ui::ScreenRegistry::instance().openDocument(QString::fromLatin1(kind), QStringLiteral("1"), w, 1));
        EXPECT_EQ(shown, QStringLiteral("1")) << kind;
        EXPECT_EQ(caption, QStringLiteral("&Modify"));
        EXPECT_EQ(buyer, QStringLiteral("ASHA VERMA"));
    }
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Sale2")).has_value());
}

// A hold left by another run is respected at the line's Ok, before any piece is taken. The clerk
// can still type the number and fill in the line.
TEST_F(Sale, AnotherDesktopsSerialIsRefused)
{
    // A hold as another desktop would write it, with its own computer name and run id, so it does
    // not pass for one of this run's.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES "
                              "('Sale7', 'Sale', 'Sno', '7', 'DESK-B', 'other-run')"));
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("7"));
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
    msgs->clear();
    ok(w);
    EXPECT_EQ(msgs->last(), QStringLiteral("Serial No. 7 Reserved By DESK-B"));
    EXPECT_TRUE(lines(7).isEmpty());
    EXPECT_EQ(qtyOf(7), 5);
}

// A sale on this desktop's screen that another desktop deletes meanwhile: the next line's Ok,
// or Accept (before it asks), says in words that it was deleted and that its number is not given again, never
// that the number is held by a desktop "(DELETED)"; nothing is written under its number. Insert
// then offers a new sale, which is saved as ever.
TEST_F(Sale, ASaleDeletedOnAnotherDesktopIsSaidToBeDeleted)
{
    db::Connection other = openSecond();
    // A name for the trace and what the clerk does after the sale has been deleted elsewhere. Both
    // steps must end in the same words.
    const struct Case {
        const char *what;
        std::function<void(QWidget *)> step;
    } cases[] = {
        {"a line's Ok",
         [this](QWidget *w) {
             line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
             ok(w);
         }},
        {"Accept", [this](QWidget *w) { test::click(button(w, "Command2")); }},
    };
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Insert gives a new serial, so the second case does not run on the number that the first
        // one saw deleted.
        test::pressKey(box(w, "Text1"), Qt::Key_Insert);
        const qint64 serial = box(w, "Text1")->text().toLongLong();
        ASSERT_GT(serial, 0);
        party(w, QStringLiteral("ASHA VERMA"));
        line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
        ok(w); // stored at its Ok
        ASSERT_EQ(lines(serial).size(), 1);
        // The delete runs on the second connection, so this screen hears nothing of it and goes on
        // showing the sale as stored.
        ASSERT_EQ(deleteSale(other, serial).status, SaleOutcome::Done);
        msgs->clear();
        c.step(w);
        EXPECT_EQ(msgs->last(), QStringLiteral("Sale %1 has been deleted, and a deleted sale's number is not given again ???\r"
                                               "Press Insert in Serial No. for a new sale.")
                                    .arg(serial));
        EXPECT_FALSE(msgs->saw(QStringLiteral("Reserved By")));
        EXPECT_TRUE(lines(serial).isEmpty());
        EXPECT_TRUE(header(serial).isEmpty());
        test::MsgScript lenient(test::MsgScript::Lenient);
    }
    // A new sale after it.
    test::pressKey(box(w, "Text1"), Qt::Key_Insert);
    const qint64 serial = box(w, "Text1")->text().toLongLong();
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("1"));
    ok(w);
    EXPECT_EQ(lines(serial).size(), 1);
}

// Two desktops sell the last pieces of one lot: the one that comes second is told what
// is left and writes nothing.
TEST_F(Sale, TwoDesktopsSellingTheLastPieces)
{
    // A second connection to the same data file plays the other desktop.
    db::Connection other = openSecond();
    SaleScreenState a = stateFor(1), b = stateFor(2);
    const SaleOutcome first = addSaleLine(cnn(), a, entryFor(7, "3"));
    ASSERT_EQ(first.status, SaleOutcome::Done) << first.error.toStdString();
    const SaleOutcome second = addSaleLine(other, b, entryFor(7, "3"));
    ASSERT_EQ(second.status, SaleOutcome::Refused);
    // The first sale took 3 of the 5, and the refusal names what is left now, not what was there
    // when the second clerk chose the lot.
    EXPECT_EQ(second.refusal.message, QStringLiteral("Only 2 Pieces Available In Stock ???"));
    EXPECT_TRUE(lines(2).isEmpty());
    EXPECT_TRUE(header(2).isEmpty());
    EXPECT_EQ(qtyOf(7), 2);
    // The 2 pieces named in the refusal can be sold, which empties the lot and removes its row.
    EXPECT_EQ(addSaleLine(other, b, entryFor(7, "2")).status, SaleOutcome::Done);
    EXPECT_EQ(qtyOf(7), -1);
    double available = 0;
    // Lot 12 has 5 pieces, but it is the pen's and is asked for as product 2. The call refuses and
    // reports 0 available instead of the 5.
    EXPECT_FALSE(common::TakeStockBySno(cnn(), 12, 2, 1, available)); // another product's lot
    EXPECT_EQ(available, 0);
}

// Two desktops on one stored sale at once, the first holding its transaction open until
// the second has begun and waits for it: the second works on what the first left or is
// refused, and every lot keeps its pieces less those its stored lines took.
TEST_F(Sale, TwoDesktopsOnOneInvoiceKeepTheStockEqualToItsLines)
{
    // The three changes that both move pieces and alter a stored sale.
    enum Step { AddLine, TakeBack, Delete };
    struct Case {
        Step first, second;
        const char *secondRefusal; // the second's refusal; empty: it goes through
        int linesLeft;
    };
    // A change made from a screen that shows one line is refused once the sale has none or two.
    // Delete goes by the serial alone: it removes an added line with the rest, and deleting a sale
    // already gone still counts as done. In the last case the first desktop's added line stays, so
    // two lines are left.
    const Case cases[] = {
        {TakeBack, Delete, "", 0},
        {AddLine, Delete, "", 0},
        {Delete, TakeBack, "Sale Changed On Another Desktop ???", 0},
        {Delete, AddLine, "Sale Changed On Another Desktop ???", 0},
        {Delete, Delete, "", 0},
        {AddLine, TakeBack, "Sale Changed On Another Desktop ???", 2},
    };
    // The 5 pieces at the start. Each case must end with the pieces left in the lot and the pieces
    // sold adding up to this.
    const double pieces = qtyOf(7);
    db::Connection other = openSecond();
    for (const Case &c : cases) {
        // A new serial for each case, as a deleted sale's number is not given again.
        const auto n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Sale"), cnn());
        ASSERT_TRUE(n.has_value());
        const qint64 serial = *n;
        SCOPED_TRACE(serial);
        SaleScreenState shown = stateFor(serial);
        ASSERT_EQ(addSaleLine(cnn(), shown, entryFor(7, "2")).status, SaleOutcome::Done);
        // Both desktops show the sale of one line; the serial is this run's on both.
        shown.loadedItems = 1;
        // 2 pieces at 12.00. The count and the total tell the sale code which state the desktop
        // last saw; left at their defaults, even the first change would be made from a screen that
        // shows no line.
        shown.loadedTotal = Money::fromRupees(24);
        // Makes a change that can be run on whichever connection it is handed, so the same step
        // can serve as the first or the second desktop.
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                SaleOutcome out;
                if (s == AddLine) {
                    SaleLineEntry e = entryFor(7, "1");
                    e.position = 2;
                    out = addSaleLine(on, shown, e);
                } else {
                    out = s == TakeBack ? takeBackSaleLine(on, shown, 1) : deleteSale(on, serial);
                }
                return test::ChangeOutcome{out.status == SaleOutcome::Done, out.refusal.message + out.error};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, serial);
        EXPECT_EQ(lines(serial).size(), c.linesLeft);
        // Sums over all sales in the file. In the last case 2 + 1 = 3 are sold and 2 are left. Lot
        // 7 keeps at least 2 pieces in every case, which the sum needs, since qtyOf() would give
        // -1 for an emptied lot.
        const double sold = cnn().scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM Saledetail WHERE Stockno = 7")).toDouble();
        EXPECT_EQ(qtyOf(7) + sold, pieces) << "lot 7: " << qtyOf(7) << " left, " << sold << " sold";
        common::ReleaseReservation(QStringLiteral("Sale"), QString::number(serial), cnn());
    }
}

// With 6 sales each, the four sellers try lot 12 twelve times for 2 pieces and lot 15 twelve times
// for 1. That is 24 pieces wanted from 5 and 12 from 4, so both lots are certain to run short.
constexpr int kSellers = 4;
constexpr int kSalesEach = 6;

// Looks about once a millisecond, up to 120000 times, which is two minutes or somewhat more. The
// last look decides, so a file that appears during the final wait still counts.
bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// One desktop selling one piece at a time from lot 15 and two from lot 12.
TEST_F(Sale, SellerChild)
{
    // The role is set only by the parent test. In an ordinary run it is empty and the test skips
    // itself.
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of Sale.SeveralDesktopsNeverTakeALotBelowZero";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    // Opening the file for writing creates it, and its name tells the parent which seller is
    // connected and ready.
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    auto &c = common::Cnn();
    for (int i = 0; i < kSalesEach; ++i) {
        const auto n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Sale"), c);
        if (!n) {
            printf("FAILED reserve\n");
            continue;
        }
        // Even rounds take 2 pieces from lot 12 and odd rounds 1 from lot 15, so each seller goes
        // back and forth between the lots while the others do the same.
        const SaleOutcome out = addSaleLine(c, stateFor(*n), entryFor(i % 2 ? 15 : 12, i % 2 ? "1" : "2"));
        // The hold is given up after a refusal too, so no seller keeps a number it no longer uses.
        common::ReleaseReservation(QStringLiteral("Sale"), QString::number(*n), c);
        if (out.status == SaleOutcome::Done)
            printf("SOLD %lld\n", static_cast<long long>(*n));
        else if (out.status == SaleOutcome::Refused)
            printf("REFUSED %s\n", qPrintable(out.refusal.message));
        else
            printf("FAILED %s\n", qPrintable(out.error));
    }
    // Output to a pipe is buffered, so it is pushed out while the process is still sure to be
    // running.
    fflush(stdout);
}

// Starts real processes, each with its own connection, and lets them sell from the same two lots
// at the same time. Refusals are expected; errors and pieces sold beyond the stock are not.
TEST_F(Sale, SeveralDesktopsNeverTakeALotBelowZero)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kSellers; ++i)
        children.push_back(startChild(QStringLiteral("Sale.SellerChild"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    // All sellers must be ready before the go file is written. Otherwise the first could sell
    // everything while the others are still starting, and nothing would meet.
    for (int i = 1; i <= kSellers; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);
    int sold = 0;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &l : out.split(QLatin1Char('\n'))) {
            // A FAILED line is an error other than a plain shortage, such as a number that could
            // not be reserved or a conflict passed up to the caller.
            if (l.startsWith(QLatin1String("FAILED")))
                ADD_FAILURE() << qPrintable(l);
            if (l.startsWith(QLatin1String("SOLD")))
                ++sold;
            if (l.startsWith(QLatin1String("REFUSED"))) {
                // Lot 12 goes 5, 3, 1 and then cannot give 2; lot 15 goes down to 0. A refusal
                // that names 2 or more would have turned away a sale that could be met.
                EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("^REFUSED Only [01] Pieces Available In Stock \\?\\?\\?$"))))
                    << qPrintable(l);
            }
        }
    }
    // Lot 12 held 5 (two pieces a sale), lot 15 held 4: exactly what was on hand sold.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(Qty) FROM Saledetail WHERE Stockno = 15")), QStringList{"4"});
    // Two sales of 2 pieces fit into 5, which leaves 1 that no sale of 2 can take.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(Qty) FROM Saledetail WHERE Stockno = 12")), QStringList{"4"});
    EXPECT_EQ(qtyOf(15), -1);
    EXPECT_EQ(qtyOf(12), 1);
    // Four single pieces from lot 15 and two pairs from lot 12.
    EXPECT_EQ(sold, 4 + 2);
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Stock WHERE Qty < 0")).isEmpty());
}

// Two invoices with different buyers, classes and goods are on file, and only the first is
// printed. Its queries are checked by their row counts and the finished PDF by its text.
TEST_F(Sale, PrintedInvoiceCarriesOnlyItsOwnRows)
{
    // The program folder is pointed at the test's own, and the layouts are then written below it.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().execScript(QStringLiteral(
        "INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi');"
        "INSERT INTO Class (Classcode, Class) VALUES (3, 'CLASS VII');"
        "INSERT INTO Class (Classcode, Class) VALUES (4, 'CLASS VIII');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'ROSE');"
        "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode) VALUES (11, 'ASHA VERMA', 3, 1, 500);"
        "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode) VALUES (12, 'RAVI KUMAR', 4, 1, 501)"));
    output::addMissingPrintableForms(cnn());
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formno = 35 AND Formname = 'SALE'")).isValid());
    EXPECT_EQ(addSaleLine(cnn(), stateFor(1), entryFor(7, "3")).status, SaleOutcome::Done);
    SaleScreenState other = stateFor(2);
    other.buyer = 501;
    other.buyerName = QStringLiteral("RAVI KUMAR");
    // entryFor() fills in the pen, so name and product are replaced to match lot 30, which is the
    // book's. As ARefusal of a foreign lot shows in the other tests, the line would not be stored
    // otherwise.
    SaleLineEntry book = entryFor(30, "1");
    book.productName = QStringLiteral("EXERCISE BOOK");
    book.product = 2;
    EXPECT_EQ(addSaleLine(cnn(), other, book).status, SaleOutcome::Done);

    // Each statement reads this invoice's rows only.
    const QStringList statements = salePrintQueries(1).split(QStringLiteral("::"));
    // The statements are parted by "::". With two sales on file, a statement that forgot to limit
    // itself to its invoice would give more than one row, so the first seven are held to exactly
    // one.
    ASSERT_EQ(statements.size(), 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cnn().query(statements[i]).rowCount(), 1) << statements[i].toStdString();

    const QString pdf = tempDir() + QStringLiteral("/sale.pdf");
    output::PrintChoice choice;
    choice.action = output::PrintAction::Preview;
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kSaleFormCode), kSaleFormNo,
                                                                salePrintQueries(1), {}, cnn(), choice, pdf);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these four characters, so an error text or an empty file written in
    // its place is noticed.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also fails when the tool could not be started. The checks above have run by
    // then, so only the reading of the text is skipped.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // 3 pens at 12.00 make the 36.00 and its words. CLASS VII is also found inside CLASS VIII, so
    // this loop proves the class only together with the next one, which rules CLASS VIII out.
    for (const char *part : {"SUNRISE PUBLIC SCHOOL", "SALE INVOICE", "ASHA VERMA", "CLASS VII", "ROSE", "BLUE PEN",
                             "36.00", "Thirty Six Rupees Only"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part), Qt::CaseInsensitive)) << part << "\n" << text.toStdString();
    for (const char *part : {"RAVI KUMAR", "EXERCISE BOOK", "CLASS VIII"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(part), Qt::CaseInsensitive)) << part;
}

// Saves a picture of the screen empty, with lines, with the lot panel and with the list, and holds
// the window to a display of 1366 x 768.
TEST_F(Sale, Gallery)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 768);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmSale_empty")).isEmpty());
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("BLUE PEN"), 1, QStringLiteral("3"));
    ok(w);
    line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
    ok(w);
    retype(box(w, "Text27"), QStringLiteral("100"));
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmSale_lines")).isEmpty());
    pick(w, QStringLiteral("BLUE PEN"), 0);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmSale_lots")).isEmpty());
    // The lot panel is closed first, so that the list is pictured without it.
    test::pressKey(grid(w, "MSHFlexGrid4"), Qt::Key_Escape);
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("stock_FrmSale_list")).isEmpty());
}

} // namespace

// The sale's ledger lines as stored, every column, with money paid at the counter: the
// table that pins what a sale posts.
TEST_F(Sale, StoresItsLedgerLinesColumnByColumn)
{
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    retype(box(w, "Text1"), QStringLiteral("25"));
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
    ok(w);
    accept(w);
    // The payment is added on a second Accept of the reloaded invoice, so the rows below are those
    // of a sale that was saved twice.
    retype(box(w, "Text1"), QStringLiteral("25"));
    retype(box(w, "Text27"), QStringLiteral("50"));
    accept(w);
    // Amounts are in hundredths and the debit stands before the credit, the other way round from
    // ledger(). The buyer owes 11400, which is 120 + 6 - 12 = 114.00 without freight, and has paid
    // 5000; account 1 is debited with the same 5000.
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"SALE25|SSALE25|2024-06-15|500|11400|5000|SALE INVOICE 25|CLERK|0|DR|0|-||0|0",
                                                           "SALE25|SSALE25|2024-06-15|1|5000|0|SALE INVOICE 25|CLERK|0|DR|0|-||0|0"}));
}

namespace {

// The server's answer to Accept's COMMIT is lost with the connection (a forwarder between
// the program and the server cuts it): connected again, the clerk is told plainly that the
// sale was saved and the screen moves on to the next serial, the buyer posted once; the
// COMMIT never reached the server, the clerk is told that Accept was not saved and that
// the sale is in the file as its line's Ok stored it, the sale stays on the screen as it
// was, and the next Accept saves it once.
TEST_F(Sale, AnAcceptWhoseCommitsAnswerWasLostIsLookedUpOnceConnectedAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no connection to lose";
    test::CommitCut cut(test::testServer());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    // While this object lives, the program's data connection runs through the forwarder. It is
    // made before the screen is opened, so that the screen's saves pass there.
    const test::DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    // The second round goes on from the first on the same screen, which also shows that a screen
    // is fit for use after a lost connection.
    for (const test::CommitCut::When when : {test::CommitCut::AnswerLost, test::CommitCut::NeverArrived}) {
        const bool saved = when == test::CommitCut::AnswerLost;
        SCOPED_TRACE(saved ? "the answer lost" : "the COMMIT never arrived");
        const qint64 serial = box(w, "Text1")->text().toLongLong();
        party(w, QStringLiteral("ASHA VERMA"));
        line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
        ok(w);
        retype(box(w, "Text16"), QStringLiteral("4")); // freight: 118 in all
        const QString posted = QStringLiteral("SALE%1|SSALE%1|500|0.00|118.00|SALE INVOICE %1").arg(serial);
        msgs->clear();
        // Armed only now: the line's Ok has its own COMMIT, which has to get through so that the
        // cut falls on Accept's.
        cut.arm(when);
        msgs->yes(); // Accept
        msgs->yes(); // Reconnect?
        // The preview is offered only after a sale known to be saved, so in the other round this
        // answer would be left over and fail the count at the end.
        if (saved)
            msgs->no(); // Show Print Preview
        test::click(button(w, "Command2"));
        test::settle();
        const QStringList shown = msgs->texts();
        ASSERT_GE(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown[0], QStringLiteral("Accept  !!!\rAre you Sure ?"));
        EXPECT_TRUE(shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
        const QString mine = QStringLiteral("Voucherno = 'SALE%1'").arg(serial);
        if (saved) {
            EXPECT_EQ(shown.mid(2), (QStringList{db::lostCommitSavedWords(),
                                                 QStringLiteral("Show Print Preview  !!!\rAre you Sure ?")}));
            // Moving on to the next serial is the normal end of an Accept, here reached by looking
            // the sale up.
            EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial + 1));
        } else {
            ASSERT_EQ(shown.size(), 3);
            // The sale is in the file all the same, as its line's Ok stored it.
            EXPECT_TRUE(shown[2].startsWith(QLatin1String("The connection to the database server was lost.")))
                << shown[2].toStdString();
            EXPECT_TRUE(shown[2].endsWith(
                QStringLiteral("\rConnected again, the Accept was looked up: it was not saved. Sale %1 (ASHA VERMA) is in "
                               "the data file: each of its lines was stored at its Ok. The entry is kept: accept it "
                               "again to save it.")
                    .arg(serial)))
                << shown[2].toStdString();
            EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial));
            // The freight was not in the file yet, so the 118.00 still on the screen shows that
            // the entry itself was kept.
            EXPECT_EQ(box(w, "Text20")->text(), QStringLiteral("118.00"));
            // Looks for the 118.00 alone, the figure that only the Accept could have posted: the
            // line's Ok ran before the freight was typed.
            EXPECT_EQ(rows(QStringLiteral("SELECT Voucherno, Mno, Pcode, Cramount, Dramount, Remarks FROM Voucherdetail "
                                          "WHERE Dramount = 11800 AND ") + mine),
                      QStringList());
            msgs->clear();
            accept(w);
            EXPECT_EQ(msgs->texts(), (QStringList{QStringLiteral("Accept  !!!\rAre you Sure ?"),
                                                  QStringLiteral("Show Print Preview  !!!\rAre you Sure ?")}));
            EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial + 1));
        }
        // Every queued answer was used, so each expected question was really asked.
        EXPECT_EQ(msgs->answersLeft(), 0);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Sale WHERE Sno = ?"), {serial}), QStringList{"1"});
        EXPECT_EQ(header(serial), QStringList{"1|120.00|118.00|0.00|0.00"});
        QStringList postings;
        // The '|' after the serial ends the match, so SALE1 does not pick up the lines of SALE10.
        for (const QString &l : ledger())
            if (l.startsWith(QStringLiteral("SALE%1|").arg(serial)))
                postings << l;
        EXPECT_EQ(postings, QStringList{posted});
    }
    // One cut in each round; the repeated Accept of the second round ran undisturbed.
    EXPECT_EQ(cut.cuts(), 2);
}

// The sale screen on a server of the test's own, which a test stops at once (as a power
// cut does) and starts again.
class SaleOwnServer : public test::OwnServer<Sale> {
protected:
    // A sale to Asha of 4 exercise books at 30 with 4 freight (118 in all), its line stored
    // by its Ok; its serial.
    qint64 enterSale(FrmSale *w)
    {
        // Read before the sale is entered, as the box moves on to the next serial once an Accept
        // succeeds.
        const qint64 serial = box(w, "Text1")->text().toLongLong();
        party(w, QStringLiteral("ASHA VERMA"));
        line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
        ok(w);
        // Typed after the Ok, so the file holds the sale at 114.00 until Accept brings it to
        // 118.00. The tests tell by this difference whether an Accept reached the file.
        retype(box(w, "Text16"), QStringLiteral("4"));
        return serial;
    }
    // The buyer's postings of the sale.
    QStringList postings(qint64 serial)
    {
        QStringList out;
        for (const QString &l : ledger())
            if (l.startsWith(QStringLiteral("SALE%1|").arg(serial)))
                out << l;
        return out;
    }
    QString posted(qint64 serial) const
    {
        // Valid for a sale entered by enterSale() with nothing paid: one debit of 118.00 to
        // account 500.
        return QStringLiteral("SALE%1|SSALE%1|500|0.00|118.00|SALE INVOICE %1").arg(serial);
    }
};

// The server stops at once during Accept: before the COMMIT reached it, or once it had
// committed and before its answer came; or it stopped after the line's Ok, before Accept.
// Started again, another desktop saves first. The clerk is told as the data file holds
// it: saved; or Accept not saved, the sale in the file all the same as its line's Ok
// stored it (never only "connection lost", never "Sale Not Saved"), the entry kept and
// saved once by the next Accept; declined at the commit, it is not known, and the next
// Accept names the sale as it was found, saved, and saves nothing twice.
TEST_F(SaleOwnServer, ASaleCutByAStopOfTheServerIsToldAsTheDataFileHoldsIt)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no server to stop";
    test::CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const test::DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    const auto stop = [this] { server.stop(); };
    // Other desktops save before this one connects again, so the look-up has to find this very
    // sale and cannot go by the newest row in the file.
    const auto back = [this] { serverBackAndOthersSave(); };
    const QString acceptWords = QStringLiteral("Accept  !!!\rAre you Sure ?");
    const QString preview = QStringLiteral("Show Print Preview  !!!\rAre you Sure ?");
    const auto lost = [](const QString &text) {
        return text.startsWith(QLatin1String("The connection to the database server was lost."));
    };
    const auto inTheFile = [](qint64 serial) {
        return QStringLiteral("Sale %1 (ASHA VERMA) is in the data file: each of its lines was stored at its Ok. The "
                              "entry is kept: accept it again to save it.")
            .arg(serial);
    };
    // Presses the button with whatever answers are queued and returns all texts shown since the
    // last clear(), so the caller clears first.
    const auto pressAccept = [&] {
        test::click(button(w, "Command2"));
        test::settle();
        return msgs->texts();
    };
    // A sale entered and accepted while the server stops at `when` (`answers` scripts what
    // is asked after Accept's question): its serial and what was shown.
    const auto acceptCut = [&](test::CommitCut::When when, const std::function<void()> &answers) {
        const qint64 serial = enterSale(w);
        msgs->clear();
        // Set after enterSale(), whose Ok commits as well; the stop must hit the COMMIT of Accept.
        cut.arm(when, stop);
        msgs->yes(); // Accept
        answers();
        return std::pair{serial, pressAccept()};
    };
    // The sale as its line's Ok stored it (114 without the freight), and as Accept does.
    const QString asTheLineLeftIt = QStringLiteral("1|120.00|114.00|0.00|0.00");
    const QString asAccepted = QStringLiteral("1|120.00|118.00|0.00|0.00");

    {
        SCOPED_TRACE("the COMMIT never reached the server; connected again");
        // Reconnect?
        const auto [serial, shown] = acceptCut(test::CommitCut::NeverArrived, [&] { msgs->answer(true, back); });
        // Accept's question, the question about connecting again, and the result. There is no
        // preview, as nothing was saved.
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lost(shown[2])) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\rConnected again, the Accept was looked up: it was not saved. ")
                                      + inTheFile(serial)))
            << shown[2].toStdString();
        // The file still has the state of the line's Ok, so the freight in the entry was not half
        // stored.
        EXPECT_EQ(header(serial), QStringList{asTheLineLeftIt});
        EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial));
        msgs->clear();
        accept(w);
        EXPECT_EQ(msgs->texts(), (QStringList{acceptWords, preview}));
        EXPECT_EQ(header(serial), QStringList{asAccepted});
        EXPECT_EQ(postings(serial), QStringList{posted(serial)});
    }
    {
        SCOPED_TRACE("committed, the answer lost with the server; connected again");
        // Reconnect?; Show Print Preview
        const auto [serial, shown] = acceptCut(test::CommitCut::AnswerLost, [&] { msgs->answer(true, back).no(); });
        // One more than before: the sale was found saved, so the preview is offered as after any
        // Accept.
        ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown.mid(2), (QStringList{db::lostCommitSavedWords(), preview}));
        EXPECT_EQ(header(serial), QStringList{asAccepted});
        EXPECT_EQ(postings(serial), QStringList{posted(serial)});
        EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial + 1));
    }
    {
        SCOPED_TRACE("the server stopped after the line's Ok; declined at Accept, accepted later");
        const qint64 serial = enterSale(w);
        // Stopped directly and not through the forwarder, so this block adds nothing to the number
        // of cuts checked at the end.
        server.stop();
        msgs->clear();
        msgs->no(); // Reconnect?, at Accept's first look at the file
        QStringList shown = pressAccept();
        // Accept looks at the file before it asks its own question, so with the server gone the
        // clerk sees only the offer to connect and the result.
        ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
        EXPECT_TRUE(lost(shown[1])) << shown[1].toStdString();
        // No COMMIT was sent here, so the words can say outright that the Accept was not saved.
        EXPECT_TRUE(shown[1].endsWith(QStringLiteral("\rThe Accept was not saved. ") + inTheFile(serial)))
            << shown[1].toStdString();
        // The server is needed again for the test's own reading of the header.
        back();
        EXPECT_EQ(header(serial), QStringList{asTheLineLeftIt});
        msgs->clear();
        // Queued ahead of the answers that accept() adds, because the offer to connect again comes
        // before Accept's question.
        msgs->yes(); // Reconnect?, the server back
        accept(w);
        shown = msgs->texts();
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown.mid(1), (QStringList{acceptWords, preview}));
        EXPECT_EQ(header(serial), QStringList{asAccepted});
        EXPECT_EQ(postings(serial), QStringList{posted(serial)});
    }
    {
        SCOPED_TRACE("committed, the answer lost with the server; declined; the same sale accepted later");
        // Reconnect?
        auto [serial, shown] = acceptCut(test::CommitCut::AnswerLost, [&] { msgs->no(); });
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lost(shown[2])) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(
            QStringLiteral("\rIt is not known whether Sale %1 (ASHA VERMA) was saved: it will be looked up at the next "
                           "Accept.\rSale %1 (ASHA VERMA) is in the data file: each of its lines was stored at its Ok.")
                .arg(serial)))
            << shown[2].toStdString();
        msgs->clear();
        msgs->answer(true, back); // Reconnect?, at the next Accept's first look at the file
        shown = pressAccept();
        // No question about accepting comes up: the earlier Accept is settled first, and as it is
        // found saved there is nothing left to do.
        ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("Sale %1 (ASHA VERMA), accepted before the connection was lost, was looked "
                                           "up: it is saved. It is not saved again.")
                                .arg(serial));
        // The same figures and a single posting show that pressing Accept again wrote nothing.
        EXPECT_EQ(header(serial), QStringList{asAccepted});
        EXPECT_EQ(postings(serial), QStringList{posted(serial)});
        EXPECT_EQ(box(w, "Text1")->text(), QString::number(serial)); // it stays on the screen, as the words say
    }
    EXPECT_EQ(msgs->answersLeft(), 0);
    // Three of the four blocks armed the forwarder; the third one stopped the server itself.
    EXPECT_EQ(cut.cuts(), 3);
    // Four blocks and four sales, so none was lost and none stored twice.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Sale")), QStringList{"4"});
}

// The server stops at once while a line's Ok commits (the line committed, its answer
// lost) and the clerk declines to connect again: the words say that it is not known
// whether the line was stored, with no "Sale Not Saved" before them. Connected again, the
// next Accept finds the sale as the file holds it, and the sale is saved once, whole.
TEST_F(SaleOwnServer, ALinesOkCutByAStopOfTheServerIsNeverToldNotSavedBeforeItIsKnown)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no server to stop";
    test::CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const test::DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    FrmSale *w = open();
    ASSERT_NE(w, nullptr);
    const qint64 serial = box(w, "Text1")->text().toLongLong();
    party(w, QStringLiteral("ASHA VERMA"));
    line(w, QStringLiteral("EXERCISE BOOK"), 1, QStringLiteral("4"), QStringLiteral("30"));
    msgs->clear();
    // Set once the line has been typed, so the first COMMIT to pass is the one of this Ok. It
    // reaches the server, which then stops before its answer gets through.
    cut.arm(test::CommitCut::AnswerLost, [this] { server.stop(); });
    msgs->no(); // Reconnect?
    ok(w);
    test::settle();
    QStringList shown = msgs->texts();
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
    // The line is in fact stored, so words that deny it would lead the clerk to enter it a second
    // time.
    EXPECT_FALSE(shown[1].contains(QLatin1String("Not Saved"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(QLatin1String("It is not known whether"))) << shown[1].toStdString();
    EXPECT_EQ(cut.cuts(), 1);

    serverBackAndOthersSave();
    EXPECT_EQ(lines(serial).size(), 1); // the line went in before the answer was lost
    // Accept connects again and finds the sale other than the screen last showed it: the
    // sale is shown again as the file holds it, and the next Accept saves it.
    msgs->clear();
    // The answers follow the order of the questions: connecting again at Accept's first look at
    // the file, then Accept itself.
    msgs->yes().yes(); // Reconnect?, Accept
    test::click(button(w, "Command2"));
    test::settle();
    shown = msgs->texts();
    ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
    // The screen still counts no stored line while the file has one, the same mismatch that a
    // change from another desktop makes. Nothing is saved by this Accept.
    EXPECT_EQ(shown[2], QStringLiteral("Sale Changed On Another Desktop ???"));
    EXPECT_EQ(grid(w, "MSHFlexGrid1")->TextMatrix(1, 0).isEmpty(), false); // the stored line shown
    msgs->clear();
    accept(w);
    test::settle();
    // Posted at 114.00, as no freight is typed in this test: 120 + 6 - 12.
    EXPECT_EQ(postings(serial), QStringList{QStringLiteral("SALE%1|SSALE%1|500|0.00|114.00|SALE INVOICE %1").arg(serial)})
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    // One line and not two: the Ok that was cut off is not carried out again after the
    // reconnection.
    EXPECT_EQ(lines(serial).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Sale WHERE Sno = %1").arg(serial)), QStringList{"1"});
}

} // namespace
