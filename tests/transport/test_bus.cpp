// The bus master through its main-menu screen: checks, routes kept in their order,
// deletes and the pop-up's rights.

#include "TransportFixture.h"

#include "support/DocumentMeet.h"
#include "support/LooseFigures.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "transport/FrmBusmaster.h"
#include "transport/ModBusService.h"
#include "transport/ModBusstopmaster.h"
#include "transport/ModBusmaster.h"
#include "transport/RegisterTransport.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::transport;
using raridi::test::find;

namespace {

// The menu name with its index in brackets; withhold() takes the same two parts separately.
const QString kBusItem = QStringLiteral("mnuTransportMasterCreation(0)");

// Starts each test with stops 1 to 4 named A to D and the transport screens registered. A route
// given as numbers can thus be read as letters: {3, 2, 1} is C, B, A.
class Buses : public test::TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'A', 100), (2, 'B', 200), "
                                  "(3, 'C', 300), (4, 'D', 400)"));
        registerTransportScreens(ui::ScreenRegistry::instance());
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(kBusItem);
        // ASSERT_NE needs a function returning void, so a null window is only recorded here and
        // still handed to the caller.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Where the stop lands depends on the row selected in List1 at the time of the click.
    static void addStop(QWidget *w, const QString &name)
    {
        auto *box = find<QLineEdit>(w, "Text12");
        box->setText(name);
        test::click(find<QPushButton>(w, "Command6"));
    }
    // Reads what the screen shows, which may not be saved yet; storedRoute() reads what the
    // database holds.
    static QStringList route(QWidget *w)
    {
        QStringList out;
        auto *list = find<QListWidget>(w, "List1");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Sorted by Seqno, so the list shows the stored order. The inner join leaves out a route row
    // whose stop is missing from Busstop.
    QStringList storedRoute(int bus)
    {
        return column(QStringLiteral("SELECT s.Busstop FROM Busdetail d JOIN Busstop s ON s.Busstopno = d.Busstop "
                                     "WHERE d.Busserialno = ? ORDER BY d.Seqno"),
                      {bus});
    }
    // The name must match the list exactly, capitals included; if it is not there, the selection
    // stays as it was.
    static void select(QWidget *w, const QString &stop)
    {
        auto *list = find<QListWidget>(w, "List1");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == stop)
                list->setCurrentRow(i);
    }
};

TEST_F(Buses, ChecksInOrderThenTheRouteInItsOrder)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *seats = find<QLineEdit>(w, "Text4");
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_EQ(code->text(), "1");
    struct Case {
        const char *number, *name, *seats;
        bool stops;
        const char *message, *focus;
    };
    // Each case spoils one input and leaves the others good, so the message and the focus must
    // point at that input.
    const Case cases[] = {
        {"", "X", "40", true, "Please Enter Bus Serial No. !!!", "Text1"},
        {"00", "X", "40", true, "Bus Serial No. Cannot be Zero ???", "Text1"},
        {"1.5", "X", "40", true, "Please Enter A Valid Serial No. !!!", "Text1"},
        {"1", "", "40", true, "Please Enter Bus Name/No. !!!", "Text2"},
        {"1", "X", "", true, "Please Enter Bus Capacity !!!", "Text4"},
        {"1", "X", "40", false, "Please Enter Bus Stops !!!", "Text12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        code->setText(QStringLiteral("8")); // shows an empty bus
        code->setText(QString::fromLatin1(c.number));
        name->setText(QString::fromLatin1(c.name));
        seats->setText(QString::fromLatin1(c.seats));
        if (c.stops)
            addStop(w, QStringLiteral("A"));
        // Cleared after the stop is added, so that only messages from the accept are compared.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
    }
    // None of the six refused accepts may have stored a bus.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busmaster")), 0);

    // Insert places: with nothing selected a stop goes to the top, else after the
    // selected stop.
    code->setText(QStringLiteral("8"));
    // The last case left "1" in the box, and setting the same text again would be no change; going
    // by way of 8 makes it one.
    code->setText(QStringLiteral("1"));
    test::typeInto(name, QStringLiteral("jh01 a 1234"));
    seats->setText(QStringLiteral("40"));
    // C goes into the empty list and is not left selected, so A lands above it. With A selected, B
    // then goes in behind A, which gives A, B, C.
    addStop(w, QStringLiteral("c"));
    addStop(w, QStringLiteral("a"));
    EXPECT_EQ(route(w), (QStringList{"A", "C"}));
    select(w, QStringLiteral("A"));
    addStop(w, QStringLiteral("b"));
    EXPECT_EQ(route(w), (QStringList{"A", "B", "C"}));
    msgs->clear();
    // The typed small "b" counts as the B already on the route.
    addStop(w, QStringLiteral("b"));
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Stop Name Not Allowed ???"});
    find<QLineEdit>(w, "Text12")->clear();
    // The answer is scripted before the click, because the question comes up while the click is
    // being handled.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(storedRoute(1), (QStringList{"A", "B", "C"}));
    // After the save the screen moves on to the next number, ready for another bus.
    EXPECT_EQ(code->text(), "2");

    // Reopened, B moved behind C: A, C, B comes back in that order.
    code->setText(QStringLiteral("1"));
    EXPECT_EQ(route(w), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(name->text(), "JH01 A 1234");
    select(w, QStringLiteral("B"));
    // Enter on the list puts the selected stop's name back in Text12. With C selected, Command6
    // then places B behind C and the route becomes A, C, B.
    test::pressKey(find<QListWidget>(w, "List1"), Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text12")->text(), "B");
    select(w, QStringLiteral("C"));
    test::click(find<QPushButton>(w, "Command6"));
    EXPECT_EQ(route(w), (QStringList{"A", "C", "B"}));
    // A duplicate name in other case is refused; its own name is not.
    cnn().exec(QStringLiteral("INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (9, 'OTHER', 30, 0)"));
    name->setText(QStringLiteral("other"));
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Bus Name/No. Not Allowed ???"});
    // The bus's own stored name, differing only in capitals, must not count as its duplicate.
    name->setText(QStringLiteral("jh01 A 1234"));
    msgs->yes();
    test::click(accept);
    ui::ScreenRegistry::instance().close(kBusItem);
    test::settle();
    // Counted after the screen has closed and its pending events have run, when no row may remain
    // in XXX.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
    // A new window has to load the route from the database, so this shows that the order was
    // stored and not just kept in the list.
    w = open();
    find<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    EXPECT_EQ(route(w), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(storedRoute(1), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Nstop FROM Busmaster WHERE Busserialno = 1")), QStringList{"3"});
    // Exactly one entry for each successful save; the refused accepts in between leave none.
    EXPECT_EQ(auditRows(), (QStringList{"Bus Master|1|Created", "Bus Master|1|Modified"}));
}

// From the keyboard alone: Enter takes a stop's name on to Ok, and Enter on Ok adds the
// stop to the route, which the bus keeps.
TEST_F(Buses, EnterOnOkAddsTheStop)
{
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    // Keyboard focus needs a window that is shown.
    test::showWindow(w);
    find<QLineEdit>(w, "Text2")->setText(QStringLiteral("JH01 B 1"));
    find<QLineEdit>(w, "Text4")->setText(QStringLiteral("40"));
    auto *stop = find<QLineEdit>(w, "Text12");
    auto *ok = find<QPushButton>(w, "Command6");
    // Nothing is selected between the two, so "a" lands above "c" and the route reads A, C.
    for (const char *name : {"c", "a"}) {
        SCOPED_TRACE(name);
        test::focus(stop);
        QTest::keyClicks(stop, QString::fromLatin1(name));
        // No widget is named for this key press: the first Enter must move the focus to Ok, and
        // the second must act there.
        test::pressKey(Qt::Key_Return);
        EXPECT_EQ(test::focused(), ok);
        test::pressKey(Qt::Key_Return);
    }
    EXPECT_EQ(route(w), (QStringList{"A", "C"}));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(storedRoute(1), (QStringList{"A", "C"}));
}

TEST_F(Buses, TheCapacityIsReadWholeOrRefusedByName)
{
    QWidget *w = open();
    auto *seats = find<QLineEdit>(w, "Text4");
    find<QLineEdit>(w, "Text2")->setText(QStringLiteral("X"));
    // One stop serves the whole loop, since a refused accept leaves the route on the screen.
    addStop(w, QStringLiteral("A"));
    for (const char *text : test::kLooseTexts) {
        SCOPED_TRACE(text);
        seats->setText(QString::fromLatin1(text)); // as pasted: the key filter lets some through too
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        // The expected wording is built for a count called "Capacity" and the very text entered,
        // so a general message would not pass.
        EXPECT_EQ(msgs->texts(),
                  QStringList{test::looseTextMessage(test::Figure::Count, QStringLiteral("Capacity"), QString::fromLatin1(text))});
        EXPECT_EQ(test::focused(), seats);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busmaster")), 0);
    // Blanks around a good number are no reason to refuse: " 40 " is stored as 40.
    seats->setText(QStringLiteral(" 40 "));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(column(QStringLiteral("SELECT Seats FROM Busmaster WHERE Busserialno = 1")), QStringList{"40"});
}

TEST_F(Buses, DeleteIsRefusedWhileAServiceNamesTheBusElseKeptInTheBin)
{
    cnn().exec(QStringLiteral("INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, 'ONE', 30, 2), (2, 'TWO', 30, 1)"));
    // Bus 1 runs B then A, against the order of the stop numbers, so that a restore which sorted
    // by stop would show. Bus 2 has the single stop C.
    cnn().exec(QStringLiteral("INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (1, 1, 2), (1, 2, 1), (2, 1, 3)"));
    // The service names bus 2 only, so bus 2 must be refused and bus 1 may go.
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno, Status) VALUES (1, 5, 3, 2, 1)"));
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    code->setText(QStringLiteral("2"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->last(), "Bus In Use By Bus Service Record, Delete Not Allowed ???");
    code->setText(QStringLiteral("1"));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    // The route rows have to go together with the bus.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busdetail WHERE Busserialno = 1")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT Busserialno FROM Busmaster")), QStringList{"2"});
    EXPECT_EQ(recycled(), QStringList{"Busmaster|1|BUS MASTER"});
    EXPECT_TRUE(route(w).isEmpty());
    const QStringList bin = column(QStringLiteral("SELECT Sno FROM DeleRec"));
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status, tools::RestoreOutcome::Restored);
    // The one bin entry brings back the route as well as the bus, still in its order B, A.
    EXPECT_EQ(storedRoute(1), (QStringList{"B", "A"}));
}

// Two desktops on one bus at once, the first holding its transaction open until the
// second has begun and waits for it: no stop of a route stands without its bus, and a
// bus deleted meanwhile is not made again by a correction.
TEST_F(Buses, TwoDesktopsOnOneBusLeaveNoStopWithoutItsBus)
{
    enum Step { Modify, Delete };
    struct Case {
        Step first, second;
        const char *secondRefusal; // the second's refusal; empty: it goes through
        int busesLeft;
    };
    // A deletion coming second removes the corrected bus, a correction coming second is refused,
    // and of two corrections both go through.
    const Case cases[] = {
        {Modify, Delete, "", 0},
        {Delete, Modify, "Bus %1 was deleted on another desktop meanwhile ???", 0},
        {Modify, Modify, "", 1},
    };
    db::Connection other = openSecond();
    int number = 10;
    for (const Case &c : cases) {
        // Every case gets a bus of its own, 11 to 13, so that no case meets what an earlier one
        // left.
        ++number;
        SCOPED_TRACE(number);
        const QString n = QString::number(number);
        ASSERT_EQ(saveBus(cnn(), {n, "BUS " + n, {}, {}, "30", {1, 2}}, true).status, masters::SaveOutcome::Saved);
        const auto step = [&](Step s) {
            // s is copied because step() has returned by the time the inner function runs; a
            // reference to it would dangle. The other captures live until the end of the loop
            // pass.
            return [&, s](db::Connection &on) {
                if (s == Modify) {
                    // The bus was created with stops 1 and 2; the correction writes 3, 2, 1, so C,
                    // B, A below proves that a correction was stored.
                    const masters::SaveOutcome out = saveBus(on, {n, "BUS " + n, {}, {}, "30", {3, 2, 1}}, false);
                    // Message and error are joined so that a database error also shows in the
                    // comparison with the expected refusal.
                    return test::ChangeOutcome{out.status == masters::SaveOutcome::Saved, out.refusal.message + out.error};
                }
                const masters::DeleteOutcome out = deleteBus(on, n);
                return test::ChangeOutcome{out.status == masters::DeleteOutcome::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busmaster WHERE Busserialno = ?"), {number}), c.busesLeft);
        // Looks through all buses, not just this case's, for route rows whose bus is gone; the
        // list must be empty.
        EXPECT_EQ(column(QStringLiteral("SELECT d.Busserialno || '/' || d.Seqno FROM Busdetail d WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Busmaster b WHERE b.Busserialno = d.Busserialno)")),
                  QStringList{});
        if (c.busesLeft) {
            EXPECT_EQ(storedRoute(number), (QStringList{"C", "B", "A"}));
        }
    }
}

// A bus deleted while a pupil's service on it is saved on another desktop, the first
// desktop holding its transaction open until the second has begun and waits for it: the
// deletion that comes second finds the service and refuses; the service that comes second
// finds the bus (or its stop) gone and is refused in words that name it. No service
// names a bus or a stop that is not stored.
TEST_F(Buses, AServiceAndTheDeletionOfItsBusNeverLeaveAServiceWithoutItsBus)
{
    enum Step { Service, Delete, DeleteStop };
    struct Case {
        Step first, second;
        const char *secondRefusal;
        int busesLeft, services;
    };
    // A service saved first keeps its bus. A bus deleted first leaves neither bus nor service. In
    // the last case only the stop goes, so the bus remains without a service.
    const Case cases[] = {
        {Service, Delete, "Bus In Use By Bus Service Record, Delete Not Allowed ???", 1, 1},
        {Delete, Service, "Bus BUS %1 was deleted on another desktop meanwhile ???", 0, 0},
        // Stop D, on no route, deleted before the service at it is saved.
        {DeleteStop, Service, "Bus Stop D was deleted on another desktop meanwhile ???", 1, 0},
    };
    // The pupil the services are hers.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname) VALUES (5, 'ASHA')"));
    db::Connection other = openSecond();
    int number = 20;
    for (const Case &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        const QString n = QString::number(number);
        ASSERT_EQ(saveBus(cnn(), {n, "BUS " + n, {}, {}, "30", {1, 2}}, true).status, masters::SaveOutcome::Saved);
        ServiceEntry service;
        // Service and bus share the number, so the one value finds both rows in the counts below.
        service.number = n;
        service.admissionNo = QStringLiteral("5");
        // Stop 4 is on neither the bus's route nor any service, so nothing stands against its
        // deletion. The other cases use stop 2, which the route {1, 2} contains.
        service.stopCode = c.first == DeleteStop ? QStringLiteral("4") : QStringLiteral("2");
        service.stopName = c.first == DeleteStop ? QStringLiteral("D") : QStringLiteral("B");
        service.busCode = n;
        service.busName = "BUS " + n;
        service.charge = QStringLiteral("200.00");
        service.fromDate = QStringLiteral("01/06/2024");
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                if (s == Service) {
                    const masters::SaveOutcome out = saveService(on, service, true);
                    return test::ChangeOutcome{out.status == masters::SaveOutcome::Saved, out.refusal.message + out.error};
                }
                // Stop 4 can be deleted just once in this test, which is why its case comes last.
                const masters::DeleteOutcome out = s == Delete ? deleteBus(on, n) : deleteBusstop(on, QStringLiteral("4"));
                return test::ChangeOutcome{out.status == masters::DeleteOutcome::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busmaster WHERE Busserialno = ?"), {number}), c.busesLeft);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Busstudent WHERE Sno = ?"), {number}), c.services);
        // These two queries cover every stored service: the first lists those whose stop is gone,
        // the second those whose bus is gone.
        EXPECT_EQ(column(QStringLiteral("SELECT s.Sno FROM Busstudent s WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Busstop t WHERE t.Busstopno = s.Busstop)")),
                  QStringList{});
        EXPECT_EQ(column(QStringLiteral("SELECT s.Sno FROM Busstudent s WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Busmaster b WHERE b.Busserialno = s.Busserialno)")),
                  QStringList{});
    }
}

TEST_F(Buses, PopupAppliesTheBusItemsRights)
{
    ASSERT_TRUE(ui::hasQuickAddWindow(QStringLiteral("bus")));
    cnn().exec(QStringLiteral("INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, 'ONE', 30, 0)"));
    // Set before the pop-up opens, so that its buttons are already set up under these rights.
    withhold({{"mnuTransportMasterCreation", 0, "Modify"}, {"mnuTransportMasterCreation", 0, "Delete"}});
    QWidget host;
    new QVBoxLayout(&host);
    test::showWindow(&host);
    withModal(
        [&] {
            ui::QuickAddRequest r;
            r.kind = QStringLiteral("bus");
            r.parent = &host;
            // Does not return until the pop-up is closed by the driver below; as nothing was
            // saved, the result must be empty.
            EXPECT_TRUE(ui::runQuickAddWindow(r).isEmpty());
        },
        [&](QWidget *popup) {
            EXPECT_EQ(popup->objectName(), "frmBusmaster");
            auto *code = find<QLineEdit>(popup, "Text1");
            test::focus(code);
            // F2 brings up the grid of stored buses, and Enter on it takes bus 1 into the code
            // box.
            test::pressKey(code, Qt::Key_F2);
            auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
            EXPECT_EQ(grid->TextMatrix(1, 1), "ONE");
            test::pressKey(grid, Qt::Key_Return);
            EXPECT_EQ(code->text(), "1");
            // The withheld Delete right shows at once as a disabled button, unlike the Modify
            // right below.
            EXPECT_FALSE(find<QPushButton>(popup, "Command3")->isEnabled());
            // The stored bus keeps its caption "&Accept": the Modify right is asked at the save.
            find<QLineEdit>(popup, "Text2")->setText(QStringLiteral("CHANGED"));
            msgs->clear();
            test::click(find<QPushButton>(popup, "Command2"));
            EXPECT_EQ(msgs->texts().size(), 1) << "the rights refusal, no question";
            popup->close();
        });
    // The name is still ONE although CHANGED was entered and accepted, so the refusal came before
    // anything was written.
    EXPECT_EQ(column(QStringLiteral("SELECT Busno FROM Busmaster")), QStringList{"ONE"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

} // namespace
