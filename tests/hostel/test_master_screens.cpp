// The hostel and room master screens driven through their widgets: the checks of a
// save in their order, the room name unique over all hostels, the hostel's proposed
// room charge, the delete guard, and the quick-add pop-ups handing back the name
// saved last.
#include "HostelFixture.h"

#include "hostel/FrmHostalMaster.h"
#include "hostel/ModHostelMasters.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

class MasterScreens : public HostelScreenTest {
protected:
    // Sets the text without pressing Enter, so what a screen does on Enter does not happen;
    // enterText is used where that is wanted.
    static void set(QWidget *w, const char *name, const QString &text) { box(w, name)->setText(text); }
    // Earlier messages are cleared first, so texts() afterwards holds just what this one click
    // showed.
    void accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
    }
    // Accept refused before its question.
    void refused(QWidget *w)
    {
        msgs->clear();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
    }
};

// Takes hostel 3 through its whole life: refused, created, modified and deleted. The expected
// numbers build on each other, so a step moved or added here changes the ones after it.
TEST_F(MasterScreens, HostelChecksInOrderAndSave)
{
    QWidget *w = open(hostel::kHostelMenuKey);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmHostalMaster1"));
    // The fixture stores hostels 1 and 2, so 3 is proposed; the list then has a heading and two
    // rows.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("3"));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Accept"));
    auto *grid = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid3"));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 5), QStringLiteral("Administartor"));
    struct Case {
        const char *number, *name;
        const char *message;
    };
    // Each row gets past the checks of the rows before it and stops at its own. A name of spaces
    // counts as missing, and "boys" clashes with the stored BOYS, so upper and lower case make no
    // difference.
    const Case cases[] = {
        {"", "HILL", "Please Enter Hostal No. !!!"},
        {"00", "HILL", "Hostal No. Cannot be Zero ???"},
        {"1.5", "HILL", "Please Enter A Valid No !!!"},
        {"3", "  ", "Please Enter Hostal Name !!!"},
        {"3", "boys", "Duplicate Hostal Name Not Allowed ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        set(w, "Text1", QString::fromLatin1(c.number));
        set(w, "Text2", QString::fromLatin1(c.name));
        refused(w);
        ASSERT_FALSE(msgs->texts().isEmpty());
        EXPECT_EQ(msgs->texts().first(), QString::fromLatin1(c.message));
        // Checked after every case, so a row that slipped in is reported with the case that wrote
        // it.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostal")), QStringList({"2"}));
    }
    set(w, "Text1", QStringLiteral("3"));
    set(w, "Text2", QStringLiteral("HILL VIEW"));
    set(w, "Text3", QStringLiteral("MALL ROAD"));
    set(w, "Text10", QStringLiteral("-150"));
    accept(w);
    // The question is the only message, so a successful save says nothing more.
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // A negative charge is accepted for a hostel: -150 is stored as -15000 hundredths. The gap
    // between the two bars is the second address, which was left blank.
    EXPECT_EQ(rows(QStringLiteral("SELECT Hostalno, Hostalname, Address1, Address2, RoomCharges FROM Hostal WHERE Hostalno = 3")),
              QStringList({"3|HILL VIEW|MALL ROAD||-15000"}));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("4"));
    EXPECT_EQ(grid->Rows(), 4) << "the list shows the new hostel at once";
    saveScreenshot(w, QStringLiteral("frmHostalMaster1"));

    // Saving again under its own name; a blank address keeps the stored one.
    set(w, "Text1", QStringLiteral("3"));
    // Putting in the stored number loads the record: the button turns to "&Modify" and the charge
    // comes back as -150.00, with two decimals.
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(box(w, "Text10")->text(), QStringLiteral("-150.00"));
    set(w, "Text3", QString());
    set(w, "Text5", QStringLiteral("12345"));
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Address1, Phone FROM Hostal WHERE Hostalno = 3")), QStringList({"MALL ROAD|12345"}));
    // Two entries for two saves: the refused attempts above must leave no trace in the log.
    EXPECT_EQ(rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno")),
              QStringList({"Hostal|3|Created", "Hostal|3|Modified"}));

    // A hostel with rooms is not deleted.
    set(w, "Text1", QStringLiteral("1"));
    // Rooms 1 to 4 belong to hostel 1. A yes is scripted, so it is the guard that stops the
    // deletion and not a missing answer.
    msgs->clear();
    msgs->yes();
    click(find<QPushButton>(w, QStringLiteral("Command3")));
    EXPECT_EQ(msgs->last(), QStringLiteral("Hostal In Use By Room/Bed Record, Delete Not Allowed ???"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostal")), QStringList({"3"}));
    set(w, "Text1", QStringLiteral("3"));
    msgs->clear();
    msgs->yes();
    // No room names hostel 3, so this deletion goes through, and its number is proposed again for
    // a new hostel.
    click(find<QPushButton>(w, QStringLiteral("Command3")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostal")), QStringList({"2"}));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("3"));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Accept"));
}

TEST_F(MasterScreens, RoomChecksChargeAndNamesOverAllHostels)
{
    QWidget *w = open(hostel::kRoomMenuKey);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmRoomsMaster1"));
    // Five rooms are stored by the fixture, so the next one is 6.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("6"));
    // The hostel proposes its room charge.
    enterText(w, "Text9", QStringLiteral("2"));
    // The hostel can be entered by its number: 2 becomes the name GIRLS, the number goes to Text5,
    // and the hostel's 2000 hundredths are proposed as 20.00.
    EXPECT_EQ(box(w, "Text9")->text(), QStringLiteral("GIRLS"));
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("2"));
    EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("20.00"));
    struct Case {
        const char *number, *name, *hostel, *charge;
        const char *message;
    };
    // Again each row stops one check later than the one before. A blank charge and a charge of
    // 0.00 have messages of their own.
    const Case cases[] = {
        {"", "G2", "GIRLS", "100", "Please Enter Room/Bed No. !!!"},
        {"00", "G2", "GIRLS", "100", "Room/Bed No. Cannot be Zero ???"},
        {"1.5", "G2", "GIRLS", "100", "Please Enter A Valid No !!!"},
        {"6", "", "GIRLS", "100", "Please Enter Room/Bed Name !!!"},
        {"6", "a", "GIRLS", "100", "Duplicate Room/Bed Name Not Allowed ???"}, // room A is in BOYS
        {"6", "G2", "", "100", "Please Enter Hostal Name !!!"},
        {"6", "G2", "GIRLS", "", "Please Enter Yearly Room/Bed Charge !!!"},
        {"6", "G2", "GIRLS", "0.00", "Yearly Room/Bed Charge Cannot Be Zero !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        set(w, "Text1", QString::fromLatin1(c.number));
        set(w, "Text2", QString::fromLatin1(c.name));
        set(w, "Text9", QString::fromLatin1(c.hostel));
        // Without an Enter nothing is looked up, so the number belonging to the hostel's name is
        // put in by hand.
        if (*c.hostel)
            set(w, "Text5", QStringLiteral("2"));
        set(w, "Text4", QString::fromLatin1(c.charge));
        refused(w);
        ASSERT_FALSE(msgs->texts().isEmpty());
        EXPECT_EQ(msgs->texts().first(), QString::fromLatin1(c.message));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Room")), QStringList({"5"}));
    }
    set(w, "Text1", QStringLiteral("6"));
    set(w, "Text2", QStringLiteral("G2"));
    set(w, "Text9", QStringLiteral("GIRLS"));
    set(w, "Text5", QStringLiteral("2"));
    set(w, "Text3", QStringLiteral("ROOF"));
    set(w, "Text4", QStringLiteral("2500"));
    accept(w);
    EXPECT_EQ(rows(QStringLiteral("SELECT Roomno, Roomname, Hostalno, Location, Charge FROM Room WHERE Roomno = 6")),
              QStringList({"6|G2|2|ROOF|250000"}));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("7"));
    // A shown room keeps its own charge, not the hostel's.
    set(w, "Text1", QStringLiteral("1"));
    EXPECT_EQ(box(w, "Text9")->text(), QStringLiteral("BOYS"));
    // Room 1 is stored with 120000 hundredths, hence 1200.00. The proposal of its hostel BOYS
    // would be 10.00, so the two cannot be mixed up.
    EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("1200.00"));
    saveScreenshot(w, QStringLiteral("frmRoomsMaster1"));
    // An allotted room is not deleted.
    cnn().exec(QStringLiteral("INSERT INTO Hostalstudent (Sno, Admissionno, Hostalno, Roomno) VALUES (1, 101, 1, 1)"));
    msgs->clear();
    msgs->yes();
    click(find<QPushButton>(w, QStringLiteral("Command3")));
    EXPECT_EQ(msgs->last(), QStringLiteral("Room/Bed In Use By Hostal Allotment Record, Delete Not Allowed ???"));
    // The five rooms of the fixture and G2 are all still there.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Room")), QStringList({"6"}));
}

// The pop-ups through their openers' quick-add: two saves, then Reject; the opener
// gets the name saved last. Closed without a save they hand back nothing.
TEST_F(MasterScreens, PopupsHandBackTheNameSavedLast)
{
    // fill receives 0 for the first save and 1 for the second, so the two names differ. As set is
    // a static member, these lambdas need no capture.
    struct Case {
        const char *kind, *window;
        std::function<void(QWidget *, int)> fill;
        const char *expected;
    };
    const Case cases[] = {
        {"hostel", "frmHostalMaster",
         [](QWidget *f, int i) { set(f, "Text2", i == 0 ? QStringLiteral("EAST") : QStringLiteral("WEST")); }, "WEST"},
        {"room", "frmRoomsMaster",
         [](QWidget *f, int i) {
             set(f, "Text2", i == 0 ? QStringLiteral("X1") : QStringLiteral("X2"));
             set(f, "Text9", QStringLiteral("BOYS"));
             set(f, "Text5", QStringLiteral("1"));
             set(f, "Text4", QStringLiteral("900"));
         },
         "X2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Set before the window opens, because runQuickAddWindow returns its result only once the
        // window has closed.
        whenModal(QString::fromLatin1(c.window), [&](QWidget *dlg) {
            if (QString::fromLatin1(c.kind) == QLatin1String("hostel"))
                saveScreenshot(dlg, QStringLiteral("frmHostalMaster"));
            else
                saveScreenshot(dlg, QStringLiteral("frmRoomsMaster"));
            // The window stays open after a save, which is why a second record can follow in the
            // same one. Every box is filled anew for it.
            for (int i = 0; i < 2; ++i) {
                c.fill(dlg, i);
                accept(dlg);
            }
            msgs->yes();
            click(find<QPushButton>(dlg, QStringLiteral("Command4")));
        });
        ui::QuickAddRequest r;
        r.kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(ui::runQuickAddWindow(r), QString::fromLatin1(c.expected));
        // Opened again and left at once. WEST or X2 is stored by now, but a name saved in an
        // earlier window must not be handed back by this one.
        whenModal(QString::fromLatin1(c.window), [&](QWidget *dlg) {
            msgs->yes();
            click(find<QPushButton>(dlg, QStringLiteral("Command4")));
        });
        EXPECT_EQ(ui::runQuickAddWindow(r), QString());
    }
    // Both saves of each window are stored, though only the last name was returned. The conditions
    // leave out the rows of the fixture.
    EXPECT_EQ(rows(QStringLiteral("SELECT Hostalname FROM Hostal WHERE Hostalno > 2 ORDER BY Hostalno")),
              QStringList({"EAST", "WEST"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Roomname FROM Room WHERE Roomno > 5 ORDER BY Roomno")), QStringList({"X1", "X2"}));
}

} // namespace
} // namespace raridi::test

#include <QApplication>
#include <QClipboard>

namespace raridi::test {
namespace {

// The hostel's room charges and a room's charge are read strictly: what is no amount is
// refused with the program's words, the focus stays in the box and nothing is saved;
// it is never read as the number it begins with.
TEST_F(MasterScreens, TheChargesRefuseWhatIsNoAmount)
{
    // One row for each screen: the box holding the charge, the table and column it is stored in, a
    // free name to save under, and the caption that begins the refusal.
    struct Screen {
        const char *key, *box, *table, *column;
        const char *name, *caption;
    };
    const Screen screens[] = {
        {hostel::kHostelMenuKey, "Text10", "Hostal", "RoomCharges", "HILL VIEW", "Room Charges"},
        {hostel::kRoomMenuKey, "Text4", "Room", "Charge", "G2", "Charge"},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.key);
        QWidget *w = open(s.key);
        ASSERT_TRUE(w);
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the
        // record's name further down is bound with a question mark.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(s.table));
        const QStringList before = rows(count);
        set(w, "Text2", QString::fromLatin1(s.name));
        // A room needs a hostel before it can be saved. Enter looks it up here and also proposes a
        // charge, which the loop below then replaces.
        if (QLatin1String(s.table) == QLatin1String("Room"))
            enterText(w, "Text9", QStringLiteral("GIRLS"));
        QLineEdit *charge = box(w, s.box);
        // All four are pasted, so no key filter can keep a character out. Read by its beginning,
        // "2abc" would be saved as 2 and "12-5" as 12.
        for (const char *bad : {"1,500.00", "1e5", "12-5", "2abc"}) {
            SCOPED_TRACE(bad);
            focus(charge);
            charge->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(bad));
            charge->paste();
            refused(w);
            settle();
            // Just the one message is expected, so the save question was not reached.
            EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("%1: \"%2\" is not a valid amount.").arg(QString::fromLatin1(s.caption), QString::fromLatin1(bad))});
            EXPECT_EQ(focused(), charge);
            EXPECT_EQ(charge->text(), QString::fromLatin1(bad));
            EXPECT_EQ(rows(count), before);
        }
        // The refused text is still in the box and is selected, so the typing replaces it. 1500.5
        // is then stored as 150050 hundredths on both screens.
        focus(charge);
        charge->selectAll();
        typeInto(charge, QStringLiteral("1500.5"));
        accept(w);
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(QLatin1String(s.column), QLatin1String(s.table),
                                QLatin1String(s.table) == QLatin1String("Room") ? QStringLiteral("Roomname")
                                                                                : QStringLiteral("Hostalname")),
                       {QString::fromLatin1(s.name)}),
                  QStringList({"150050"}));
        // Each screen is closed, and its pending events are run, before the next one is opened.
        ui::ScreenRegistry::instance().close(QString::fromLatin1(s.key));
        settle();
    }
}

} // namespace
} // namespace raridi::test
