// The bus stop master through its main-menu screen and its quick-add pop-up.

#include "TransportFixture.h"

#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "transport/FrmBusstopmaster.h"
#include "transport/RegisterTransport.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::transport;
using raridi::test::find;

namespace {

// This one key serves to open the screen and to close it. The pair "mnuTransportMasterCreation"
// and 1 names the same item when rights are withheld for the pop-up.
const QString kStopItem = QStringLiteral("mnuTransportMasterCreation(1)");

class BusStops : public test::TransportTest {
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only returns from that function, so control comes back
        // here. Without the IsSkipped() check the screens would be registered for a test that is
        // not going to run.
        TransportTest::SetUp();
        if (IsSkipped())
            return;
        registerTransportScreens(ui::ScreenRegistry::instance());
    }
    // Replaces a box's text by key events, as a user would, where setText() would bypass the
    // keyboard. The old text is selected first, so the first key overwrites it. An empty string
    // sends no keys at all, so that case needs Backspace to remove the selection.
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // Reads the table itself and not the screen, so a test can tell what was saved from what is
    // merely shown. Rows come by number, and a stored charge of 10000 reads as "100.00".
    QStringList stops()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Busstopno, Busstop, Charge FROM Busstop ORDER BY Busstopno"));
        while (rs.next())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.money(2).toString();
        return out;
    }
    // Starts at row 1 because row 0 holds the headings. The three cells are joined with bars, so
    // an empty row gives "||" and not an empty string.
    static QStringList gridRows(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
        return out;
    }
};

TEST_F(BusStops, MainMenuScreenKeepsStopsWithTheirCharges)
{
    QWidget *w = ui::ScreenRegistry::instance().open(kStopItem);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "  Bus-Stop");
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "Bus-Stop Master Creation");
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *charge = find<QLineEdit>(w, "Text12");
    auto *accept = find<QPushButton>(w, "Command2");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_EQ(gridRows(grid), QStringList{"||"}) << "no stop: the heading and one empty row";

    // The typed name is saved in capitals, as the MAIN GATE row shows further down. A name put in
    // with setText() keeps its case, which is why stop 2 later ends up as "Bazar".
    test::typeInto(name, QStringLiteral("main gate"));
    retype(charge, QStringLiteral("12.5"));
    test::pressKey(charge, Qt::Key_Return);
    EXPECT_EQ(charge->text(), "12.50") << "leaving the charge box shows two decimals";
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(code->text(), "2") << "the next number is offered";
    EXPECT_TRUE(name->text().isEmpty());
    test::typeInto(name, QStringLiteral("bazar"));
    // Return is not pressed here, unlike for the first stop. Accept must still take the plain
    // "300" and store it as 300.00.
    retype(charge, QStringLiteral("300"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(stops(), (QStringList{"1|MAIN GATE|12.50", "2|BAZAR|300.00"}));
    qobject_cast<BusstopForm *>(w)->ListBusStops();
    EXPECT_EQ(gridRows(grid), (QStringList{"2|BAZAR|300.00", "1|MAIN GATE|12.50"})) << "listed by name";

    // The checks in their order.
    struct Case {
        const char *number;
        const char *name;
        const char *charge;
        const char *message;
        const char *focus;
    };
    // Each row has a single fault, so exactly one message is expected, and the focus must land on
    // the box at fault. In the last row " Bazar " differs from the stored BAZAR in case and outer
    // spaces and still counts as the same name; number 7 is free, so the name belongs to another
    // stop.
    const Case cases[] = {
        {"", "X", "1", "Please Enter Busstop Code !!!", "Text1"},
        {"00", "X", "1", "Busstop No. Cannot be Zero", "Text1"},
        {"1.5", "X", "1", "Please Enter A Valid Serial No. !!!", "Text1"},
        {"-3", "X", "1", "Please Enter A Valid Serial No. !!!", "Text1"},
        {"7", " ", "1", "Please Enter Busstop Name !!!", "Text2"},
        {"7", "X", "", "Please Enter Busstop Charge !!!", "Text12"},
        {"7", " Bazar ", "1", "Duplicate Busstop Name Not Allowed", "Text2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The number goes in first because entering the number of a stored stop fills the name and
        // charge boxes, as number 2 does below. Set later, it could overwrite the values of the
        // case.
        code->setText(QString::fromLatin1(c.number));
        name->setText(QString::fromLatin1(c.name));
        charge->setText(QString::fromLatin1(c.charge));
        // No answer is queued after clearing, since a refused entry should never get as far as the
        // question.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
    }
    EXPECT_EQ(stops(), (QStringList{"1|MAIN GATE|12.50", "2|BAZAR|300.00"}));

    // A stop saved again under its own name, in other case, is a modification.
    code->setText(QStringLiteral("2"));
    EXPECT_EQ(name->text(), "BAZAR");
    EXPECT_EQ(charge->text(), "300.00");
    EXPECT_EQ(accept->text(), "&Modify");
    name->setText(QStringLiteral("Bazar"));
    charge->setText(QStringLiteral("350"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    EXPECT_EQ(stops(), (QStringList{"1|MAIN GATE|12.50", "2|Bazar|350.00"}));
    // One row for each successful save and none for the seven refused attempts.
    EXPECT_EQ(auditRows(), (QStringList{"Busstop|1|Created", "Busstop|2|Created", "Busstop|2|Modified"}));
}

// A stop is not deleted while a route or a bus service names it; a free stop goes to
// the recycle bin and comes back from it whole.
TEST_F(BusStops, DeleteIsRefusedWhileInUseElseKeptInTheBin)
{
    cnn().exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'A', 10000), (2, 'B', 20000), "
                              "(3, 'C', 30000)"));
    // Stop 1 is named by a bus route and stop 2 by a bus service, while nothing names stop 3. Each
    // refusal therefore has one cause, and stop 3 is left as the one that can go.
    cnn().exec(QStringLiteral("INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (1, 1, 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno, Status) VALUES (1, 5, 2, 1, 1)"));
    QWidget *w = ui::ScreenRegistry::instance().open(kStopItem);
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *del = find<QPushButton>(w, "Command3");
    const struct {
        const char *number;
        const char *message;
    } refused[] = {{"1", "Busstop In Use By Bus Route Record, Delete Not Allowed ???"},
                   {"2", "Busstop In Use By Bus Service Record, Delete Not Allowed ???"}};
    for (const auto &r : refused) {
        retype(code, QString::fromLatin1(r.number));
        msgs->clear();
        msgs->yes();
        test::click(del);
        // Only the last message is compared, so a question asked before the refusal does not
        // matter here.
        EXPECT_EQ(msgs->last(), QString::fromLatin1(r.message));
    }
    retype(code, QStringLiteral("3"));
    msgs->yes();
    test::click(del);
    EXPECT_EQ(stops(), (QStringList{"1|A|100.00", "2|B|200.00"}));
    EXPECT_EQ(recycled(), QStringList{"Busstop|3|BUS STOP"});
    EXPECT_EQ(auditRows(), QStringList{"Busstop|3|Deleted"});
    // With the deleted stop gone from the table, the button is back to offering a new entry
    // instead of a modification.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");

    const QStringList bin = column(QStringLiteral("SELECT Sno FROM DeleRec"));
    // This has to be an ASSERT, because first() must not be called on an empty list.
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status, tools::RestoreOutcome::Restored);
    // The charge comes back too: stop 3 was inserted with 30000 and reads 300.00 again.
    EXPECT_EQ(stops(), (QStringList{"1|A|100.00", "2|B|200.00", "3|C|300.00"}));
}

// A number another desktop holds is refused on leaving the box and again at Accept;
// closing the screen leaves no reservation behind.
TEST_F(BusStops, ANumberHeldElsewhereIsRefused)
{
    QWidget *w = ui::ScreenRegistry::instance().open(kStopItem);
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    // Merely opening the screen adds one row, before anything is typed or saved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 1);
    // The key is the table name followed by the number, so "Busstop5" stands for stop 5. The row
    // carries another desktop's name and another run id, so the screen must treat it as not its
    // own.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn, Runid) VALUES ('Busstop5', 'Busstop', 'DESK-B', 'other-run')"));
    retype(code, QStringLiteral("5"));
    test::pressKey(code, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"No 5 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), code) << test::focused()->objectName().toStdString();
    name->setText(QStringLiteral("X"));
    find<QLineEdit>(w, "Text12")->setText(QStringLiteral("1"));
    // Name and charge are now valid, so the reservation is the only thing left that can stop
    // Accept. Clearing the messages shows that the refusal is given a second time.
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"No 5 Reserved By DESK-B"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busstop")), 0);
    ui::ScreenRegistry::instance().close(kStopItem);
    test::settle();
    // The row inserted by the test for DESK-B is left out of the count, since closing this screen
    // must only remove what the screen itself reserved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Cn <> 'DESK-B'")), 0);
}

TEST_F(BusStops, PopupListsOnF2AppliesRightsAndHandsNothingBack)
{
    ASSERT_TRUE(ui::hasQuickAddWindow(QStringLiteral("busstop")));
    cnn().exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'RANCHI', 1000), (2, 'BAZAR', 2000)"));
    // Modify and Delete are withheld before the pop-up opens, while the right to add stays. That
    // is why the buttons are disabled for stop 2 and Accept works again for the new stop 3.
    withhold({{"mnuTransportMasterCreation", 1, "Modify"}, {"mnuTransportMasterCreation", 1, "Delete"}});
    QWidget host;
    auto *lay = new QVBoxLayout(&host);
    auto *stopBox = new QLineEdit(QStringLiteral("OLD"), &host);
    lay->addWidget(stopBox);
    test::showWindow(&host);
    // Starts out non-empty, so the isEmpty() check at the end can only pass if the call really
    // returned an empty string.
    QString handed = QStringLiteral("unset");
    // The first function opens the pop-up and does not get its result until the window is closed;
    // the second works the pop-up in the meantime and has to close it at the end.
    withModal(
        [&] {
            ui::QuickAddRequest r;
            r.kind = QStringLiteral("busstop");
            r.parent = &host;
            handed = ui::runQuickAddWindow(r);
        },
        [&](QWidget *popup) {
            EXPECT_EQ(popup->objectName(), "FrmBusstopmaster");
            EXPECT_EQ(find<QLabel>(popup, "Label7")->text(), "Bus-Stop Master");
            auto *frame = find<QWidget>(popup, "Frame10");
            auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
            auto *code = find<QLineEdit>(popup, "Text1");
            auto *accept = find<QPushButton>(popup, "Command2");
            EXPECT_FALSE(frame->isVisible()) << "the pop-up's list waits for F2";
            test::focus(code);
            test::pressKey(code, Qt::Key_F2);
            EXPECT_TRUE(frame->isVisible());
            // Row 1 is BAZAR although its number is 2, so the list goes by name. Return on that
            // row must therefore put "2" into the code box, not the row's position.
            EXPECT_EQ(grid->TextMatrix(1, 1), "BAZAR");
            test::pressKey(grid, Qt::Key_Return);
            EXPECT_FALSE(frame->isVisible());
            EXPECT_EQ(code->text(), "2");
            EXPECT_EQ(accept->text(), "&Modify");
            EXPECT_FALSE(accept->isEnabled()) << "no Modify right";
            EXPECT_FALSE(find<QPushButton>(popup, "Command3")->isEnabled());
            // A new stop is allowed.
            retype(code, QStringLiteral("3"));
            EXPECT_TRUE(accept->isEnabled());
            test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("gaya"));
            find<QLineEdit>(popup, "Text12")->setText(QStringLiteral("5"));
            msgs->yes();
            test::click(accept);
            // Each click gets its own answer: the one before went to Accept, this one is for
            // Command4, which ends the pop-up.
            msgs->yes();
            test::click(find<QPushButton>(popup, "Command4"));
        });
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(stopBox->text(), "OLD");
    EXPECT_EQ(stops(), (QStringList{"1|RANCHI|10.00", "2|BAZAR|20.00", "3|GAYA|5.00"}));
    // Neither the offered number nor the ones typed in the pop-up may stay reserved after it
    // closes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// The stop's charge is read strictly: what is no amount is refused with the program's
// words as the box is left, the focus stays in it and nothing is saved; it is never cut
// to the number it begins with.
TEST_F(BusStops, TheChargeRefusesWhatIsNoAmount)
{
    QWidget *w = ui::ScreenRegistry::instance().open(kStopItem);
    ASSERT_NE(w, nullptr);
    auto *charge = find<QLineEdit>(w, "Text12");
    auto *accept = find<QPushButton>(w, "Command2");
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("main gate"));
    // Each of these starts with digits, so a reader that stopped at the first odd character would
    // take 1, 1, 12 and 2 and save a wrong charge.
    for (const char *bad : {"1,500.00", "1e5", "12-5", "2abc"}) {
        SCOPED_TRACE(bad);
        test::focus(charge);
        charge->selectAll();
        // Pasting puts the whole text in at once over the selection, so the box holds exactly the
        // bad string whatever it does with single keys.
        QApplication::clipboard()->setText(QString::fromLatin1(bad));
        charge->paste();
        const QStringList expected{QStringLiteral("Charge: \"%1\" is not a valid amount.").arg(QString::fromLatin1(bad))};
        msgs->clear();
        test::pressKey(charge, Qt::Key_Return);
        test::settle();
        EXPECT_EQ(msgs->texts(), expected);
        EXPECT_EQ(test::focused(), charge);
        EXPECT_EQ(charge->text(), QString::fromLatin1(bad));
        msgs->clear();
        test::click(accept);
        test::settle();
        // The expected list holds one message, so Accept may not report the same fault twice, once
        // for leaving the box and once for its own check.
        EXPECT_EQ(msgs->texts(), expected);
        EXPECT_TRUE(stops().isEmpty());
    }
    retype(charge, QStringLiteral("1500.5"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    // The stop still gets number 1 and the name typed before the loop, so the eight refusals
    // neither used up a number nor cleared the other box.
    EXPECT_EQ(stops(), QStringList{"1|MAIN GATE|1500.50"});
}

} // namespace
