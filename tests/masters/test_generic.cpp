// The code-and-name masters through their two windows: every master of the catalogue
// is added, found as its name is typed, modified, refused a duplicate name, refused
// a delete while another record uses it, and deleted; once through the main-menu
// window and once through the quick-add pop-up that hands the saved name back.

#include "MastersFixture.h"

#include "common/MenuTree.h"
#include "common/References.h"
#include "db/Schema.h"
#include "platform/RunLock.h"
#include "masters/FrmMasterEntry.h"
#include "masters/MasterCatalogue.h"
#include "masters/ModCitymaster.h"
#include "masters/QuickAdd.h"
#include "masters/RegisterMasters.h"
#include "users/Rights.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

class GenericMasters : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        // The fee month's table belongs to the fee masters; a data file without them
        // gets a plain one here.
        if (!db::Schema::readCatalogue(cnn()).table(QStringLiteral("FeeMonth")))
            cnn().execScript(QStringLiteral("CREATE TABLE FeeMonth (FeeMonthno INTEGER, FeeMonthname VARCHAR(50), "
                                            "Fromdate DATE, Todate DATE, Duedate DATE)"));
        registerMastersScreens(ui::ScreenRegistry::instance());
    }

    QStringList names(const MasterDef &def)
    {
        return column(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(def.nameField, def.table, def.codeField));
    }
    QString nameOf(const MasterDef &def, int code)
    {
        const QStringList n = column(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(def.nameField, def.table, def.codeField),
                                     {code});
        return n.isEmpty() ? QStringLiteral("<none>") : n.first();
    }

    // Replaces a box's text by typing, as a clerk does after selecting it.
    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    // Every step of the generic window on one master.
    void runScenario(const MasterDef &def, QWidget *root, bool mainMenu)
    {
        auto *code = find<QLineEdit>(root, "Text1");
        auto *name = find<QLineEdit>(root, "Text2");
        auto *accept = find<QPushButton>(root, "Command2");
        auto *del = find<QPushButton>(root, "Command3");
        auto *grid = find<ui::FlexGrid>(root, "MSHFlexGrid3");
        const QString recType = QLatin1Char(' ') + def.title;

        // A fresh master offers code 1 as a new entry.
        EXPECT_EQ(code->text(), "1");
        EXPECT_EQ(accept->text(), "&Accept");
        EXPECT_EQ(find<QLabel>(root, "Label7")->text(), def.title + " Master");

        // Add two entries; typed letters come out in capitals.
        test::typeInto(name, QStringLiteral("first entry"));
        EXPECT_EQ(name->text(), "FIRST ENTRY");
        msgs->yes();
        test::click(accept);
        EXPECT_EQ(nameOf(def, 1), "FIRST ENTRY");
        EXPECT_EQ(code->text(), "2") << "the next code is offered after a new entry";
        EXPECT_TRUE(name->text().isEmpty());
        test::typeInto(name, QStringLiteral("second"));
        msgs->yes();
        test::click(accept);
        EXPECT_EQ(names(def), (QStringList{"FIRST ENTRY", "SECOND"}));
        EXPECT_EQ(msgs->texts().mid(0, 2), (QStringList{"Accept  !!!\rAre you Sure ?", "Accept  !!!\rAre you Sure ?"}));

        // Find as you type: the list moves to the first name that begins with the text.
        retype(name, QStringLiteral("se"));
        EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), "SECOND");
        retype(name, QStringLiteral("fi"));
        EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), "FIRST ENTRY");

        // A name that another entry has, in other letter case or with blanks around it.
        msgs->clear();
        name->setText(QStringLiteral("  First Entry "));
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Name Not Allowed"});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(def.table)), 2);

        // Modify: the code of an existing entry shows it; its new name replaces the old.
        retype(code, QStringLiteral("1"));
        EXPECT_EQ(name->text(), "FIRST ENTRY");
        EXPECT_EQ(accept->text(), "&Modify");
        retype(name, QStringLiteral("first changed"));
        msgs->clear();
        msgs->yes();
        test::click(accept);
        EXPECT_EQ(msgs->last(), "Modify  !!!\rAre you Sure ?");
        EXPECT_EQ(nameOf(def, 1), "FIRST CHANGED");
        EXPECT_EQ(code->text(), "1") << "a modified entry stays shown";

        // Delete refused while another record uses the code.
        useCode(def.table, def.codeField, 1);
        msgs->clear();
        msgs->yes();
        test::click(del);
        EXPECT_EQ(msgs->last(), def.title + " In Use By Test Use Record, Delete Not Allowed ???");
        EXPECT_EQ(nameOf(def, 1), "FIRST CHANGED");

        // Delete an unused entry: gone, audited, the number offered as a new entry.
        retype(code, QStringLiteral("2"));
        msgs->yes();
        test::click(del);
        EXPECT_EQ(nameOf(def, 2), "<none>");
        EXPECT_EQ(code->text(), "2");
        EXPECT_EQ(accept->text(), "&Accept");
        // Both windows keep the deleted entry in the recycle bin under the master's heading.
        EXPECT_EQ(recycled(), QStringList{def.table + "|2|" + (def.title + " Master").toUpper()});
        if (mainMenu) {
            for (int r = 1; r < grid->Rows(); ++r)
                EXPECT_NE(grid->TextMatrix(r, 1), "SECOND") << "the main-menu list drops a deleted entry";
        }

        EXPECT_EQ(auditRows(), (QStringList{recType + "|1|Created", recType + "|2|Created", recType + "|1|Modified",
                                            recType + "|2|Deleted"}));
    }

    void clearMaster(const MasterDef &def)
    {
        cnn().exec(QStringLiteral("DELETE FROM %1").arg(def.table));
        cnn().exec(QStringLiteral("DELETE FROM Userlog"));
        cnn().exec(QStringLiteral("DELETE FROM XXX"));
        cnn().exec(QStringLiteral("DELETE FROM DeleRec"));
        msgs->clear();
        common::resetReferences();
        try {
            cnn().exec(QStringLiteral("DELETE FROM TstUse"));
        } catch (const db::Error &) {
        }
    }
};

TEST_F(GenericMasters, EveryMasterThroughItsMainMenuWindow)
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const MasterDef &def : genericMasters()) {
        SCOPED_TRACE(def.title.toStdString());
        clearMaster(def);
        QWidget *w = def.menuKey.isEmpty() ? OpenMasterEntryWindow(def, def.menuKey) : reg.open(def.menuKey);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QLatin1Char(' ') + def.title);
        runScenario(def, w, true);
        w->close();
        test::closeAllScreens();
    }
}

TEST_F(GenericMasters, EveryMasterThroughTheQuickAddPopupHandsItsEntryBack)
{
    QWidget host;
    auto *lay = new QVBoxLayout(&host);
    auto *lookup = new QLineEdit(&host);
    lookup->setObjectName(QStringLiteral("Text20"));
    lay->addWidget(lookup);
    test::showWindow(&host);

    for (const MasterDef &def : genericMasters()) {
        SCOPED_TRACE(def.title.toStdString());
        clearMaster(def);
        QuickAddResult result;
        withModal([&] { result = OpenQuickMasterEntry(lookup, def.title); },
                  [&](QWidget *popup) {
                      EXPECT_EQ(popup->objectName(), "FrmMasterEntry1");
                      EXPECT_EQ(popup->windowTitle(), QLatin1Char(' ') + def.title);
                      runScenario(def, popup, false);
                      // Two more saves: the second is what the pop-up hands back.
                      auto *name = find<QLineEdit>(popup, "Text2");
                      auto *code = find<QLineEdit>(popup, "Text1");
                      retype(code, QStringLiteral("7"));
                      test::typeInto(name, QStringLiteral("quick one"));
                      msgs->yes();
                      test::click(find<QPushButton>(popup, "Command2"));
                      test::typeInto(name, QStringLiteral("quick two"));
                      msgs->yes();
                      test::click(find<QPushButton>(popup, "Command2"));
                      msgs->yes();
                      test::click(find<QPushButton>(popup, "Command4"));
                      EXPECT_FALSE(popup->isVisible()) << "Reject closes the pop-up";
                  });
        EXPECT_EQ(lookup->text(), "QUICK TWO");
        EXPECT_EQ(common::app().pickReturn, "QUICK TWO");
        EXPECT_EQ(result.name, "QUICK TWO");
        EXPECT_EQ(result.code, "8");
        EXPECT_EQ(nameOf(def, 8), "QUICK TWO");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "the pop-up gave up the number it held";
        EXPECT_EQ(msgs->answersLeft(), 0);
    }
}

TEST_F(GenericMasters, ClosingThePopupWithoutASaveEmptiesTheLookupBox)
{
    QWidget host;
    auto *lay = new QVBoxLayout(&host);
    auto *lookup = new QLineEdit(QStringLiteral("OLD TEXT"), &host);
    lay->addWidget(lookup);
    test::showWindow(&host);
    QuickAddResult result;
    withModal([&] { result = OpenQuickMasterEntry(lookup, QStringLiteral("Caste")); },
              [&](QWidget *popup) { popup->close(); });
    EXPECT_TRUE(lookup->text().isEmpty());
    EXPECT_FALSE(result.saved());
    EXPECT_EQ(host.focusWidget(), lookup) << "the lookup box gets the focus back";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

TEST_F(GenericMasters, LookupBoxesOfOtherScreensReachThePopupThroughTheQuickAddSeam)
{
    ASSERT_TRUE(ui::hasQuickAddWindow(QStringLiteral("master")));
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("master");
    r.title = QStringLiteral("Session");
    r.codeField = QStringLiteral("Sessionno");
    r.nameField = QStringLiteral("[Session]");
    r.table = QStringLiteral("[Session]");
    QString name;
    withModal([&] { name = ui::runQuickAddWindow(r); },
              [&](QWidget *popup) {
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("2024-2025"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  popup->close();
              });
    EXPECT_EQ(name, "2024-2025");
    EXPECT_EQ(column(QStringLiteral("SELECT [Session] FROM [Session]")), QStringList{"2024-2025"});
}

TEST_F(GenericMasters, RefusalsOfTheCodeBox)
{
    struct Case {
        const char *code;
        const char *name;
        const char *message;
    };
    const Case cases[] = {
        {"", "ANY", "Please Enter No !!!"},
        {"0", "ANY", "No Cannot be Zero"},
        {"-4", "ANY", "Please Enter A Valid No !!!"},
        {"2.5", "ANY", "Please Enter A Valid No !!!"},
        {"3", "   ", "Please Enter Name !!!"},
    };
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(6)"));
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        msgs->clear();
        find<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(c.code));
        find<QLineEdit>(w, "Text2")->setText(QString::fromLatin1(c.name));
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Caste")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Userlog")), 0);
}

TEST_F(GenericMasters, NumbersAreHeldWhileShownAndGivenUpOnSwitchAndClose)
{
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> w = reg.open(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"Class1"});
    // Another master turns the one window to it: the class number is given up.
    QWidget *w2 = reg.open(QStringLiteral("mnuStudentMastercreation(5)"));
    ASSERT_NE(w2, nullptr);
    test::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "one window serves the main-menu masters";
    EXPECT_EQ(w2->windowTitle(), " State");
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"State1"});
    // Another desktop holds 4: typing it and leaving the box is refused with its name.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES ('State4', 'State', "
                              "'StateCode', '4', 'DESK-B')"));
    auto *code = find<QLineEdit>(w2, "Text1");
    test::focus(code);
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("4"));
    test::pressKey(code, Qt::Key_Escape);
    EXPECT_EQ(msgs->last(), "No 4 Reserved By DESK-B");
    EXPECT_EQ(test::focused(), code);
    // Towards Reject the held number is not checked: only Reject's own question comes.
    msgs->clear();
    msgs->no();
    test::click(find<QPushButton>(w2, "Command4"));
    EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"});
    EXPECT_TRUE(w2->isVisible());
    reg.close(QStringLiteral("mnuStudentMastercreation(5)"));
    test::settle();
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"State4"}) << "only the other desktop's hold stays";
}

// However a window is shown, closing it gives up the number it holds: every window of
// the masters' menu items opens in a working area smaller than itself (it scrolls
// inside its window, as on a small display), and each one that holds a number must
// give it up when its window is closed.
TEST_F(GenericMasters, ClosingAnyWindowGivesUpTheNumberItHolds)
{
    QMdiArea area;
    area.resize(560, 360);
    area.show();
    test::settle();
    auto &reg = ui::ScreenRegistry::instance();
    reg.setMdiArea(&area);
    auto heldHere = [&] { return column(QStringLiteral("SELECT Sno FROM XXX WHERE Runid = ?"), {platform::runId()}); };

    QStringList holders;
    for (const QString &key : reg.keys()) {
        SCOPED_TRACE(key.toStdString());
        QStringList whileOpen;
        // A modal window runs inside its opening: it is looked at and closed from here.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                whileOpen = heldHere();
                modal->close();
            }
        });
        poll.start();
        QPointer<QWidget> w = reg.open(key);
        poll.stop();
        if (w)
            whileOpen = heldHere();
        if (!whileOpen.isEmpty())
            holders << key;
        // Closed as the close box of its window closes it.
        reg.close(key);
        test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(heldHere(), QStringList{}) << "held while open: " << whileOpen.join(QLatin1Char(',')).toStdString();
    }
    // The windows that hold numbers include the Class and City masters.
    EXPECT_TRUE(holders.contains(QStringLiteral("mnuStudentMastercreation(0)"))) << holders.join(' ').toStdString();
    EXPECT_TRUE(holders.contains(QString::fromLatin1(kCityMenuKey))) << holders.join(' ').toStdString();
    EXPECT_GE(holders.size(), 10) << holders.join(' ').toStdString();
}

TEST_F(GenericMasters, PopupAppliesTheMenuItemsModifyAndDeleteRights)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    withhold({{"mnuStudentMastercreation", 0, "Modify"}, {"mnuStudentMastercreation", 0, "Delete"}});
    QWidget host;
    auto *lookup = new QLineEdit(&host);
    new QVBoxLayout(&host);
    host.layout()->addWidget(lookup);
    test::showWindow(&host);
    withModal([&] { OpenQuickMasterEntry(lookup, QStringLiteral("Class")); },
              [&](QWidget *popup) {
                  auto *code = find<QLineEdit>(popup, "Text1");
                  auto *accept = find<QPushButton>(popup, "Command2");
                  auto *del = find<QPushButton>(popup, "Command3");
                  // A new entry may still be made from the "+" button.
                  EXPECT_TRUE(accept->isEnabled());
                  EXPECT_FALSE(del->isEnabled());
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("lkg"));
                  msgs->yes();
                  test::click(accept);
                  // An existing entry may not be changed or deleted.
                  code->setText(QStringLiteral("1"));
                  EXPECT_EQ(accept->text(), "&Modify");
                  EXPECT_FALSE(accept->isEnabled());
                  EXPECT_FALSE(del->isEnabled());
                  auto *form = popup->findChild<MasterEntryForm *>();
                  find<QLineEdit>(popup, "Text2")->setText(QStringLiteral("CHANGED"));
                  form->SaveMasterEntry();
                  EXPECT_EQ(msgs->last(), "You Have No Right To Modify Records Here ???");
                  popup->close();
              });
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode")), (QStringList{"NURSERY", "LKG"}));
}

// A new entry from the pop-up needs the Entry right of the master's menu item, and an
// operator marked "No Master Creation" makes none, whichever "+" opened the pop-up.
TEST_F(GenericMasters, PopupNewEntriesNeedTheEntryRightAndMasterCreation)
{
    struct Case {
        const char *what;
        std::vector<Withheld> withheld;
        bool noMasterCreation;
        bool acceptOn;
        const char *refusal; // nullptr: saved
    };
    const Case cases[] = {
        {"nothing withheld", {}, false, true, nullptr},
        {"Entry withheld", {{"mnuStudentMastercreation", 0, "Entry"}}, false, false,
         "You Have No Right To Enter New Records Here ???"},
        {"No Master Creation", {}, true, true, "You Have No Right To Create Masters Here ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cnn().exec(QStringLiteral("DELETE FROM Class"));
        cnn().exec(QStringLiteral("DELETE FROM Operator"));
        withhold(c.withheld);
        cnn().exec(QStringLiteral("UPDATE Operator SET Nomastercreation = ? WHERE Sno = 2"), {c.noMasterCreation ? 1 : 0});
        QWidget host;
        auto *lookup = new QLineEdit(&host);
        new QVBoxLayout(&host);
        host.layout()->addWidget(lookup);
        test::showWindow(&host);
        withModal([&] { RunQuickMasterEntry(&host, QStringLiteral("Class"), QStringLiteral("Classcode"),
                                            QStringLiteral("Class"), QStringLiteral("Class")); },
                  [&](QWidget *popup) {
                      EXPECT_EQ(find<QPushButton>(popup, "Command2")->isEnabled(), c.acceptOn);
                      find<QLineEdit>(popup, "Text2")->setText(QStringLiteral("LKG"));
                      if (!c.refusal)
                          msgs->yes();
                      // The save itself, as a key or a greyed button's shortcut would reach it.
                      popup->findChild<MasterEntryForm *>()->SaveMasterEntry();
                      if (c.refusal) {
                          EXPECT_EQ(msgs->last(), QString::fromLatin1(c.refusal));
                      }
                      popup->close();
                  });
        EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class")), c.refusal ? QStringList{} : QStringList{"LKG"});
        users::OperatorRights::current().reset();
    }
}

TEST_F(GenericMasters, MainMenuWindowAppliesItsItemsRights)
{
    cnn().exec(QStringLiteral("INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACCOUNTS')"));
    withhold({{"mnuEmpMastercreation", 4, "Entry"}});
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuEmpMastercreation(4)"));
    ASSERT_NE(w, nullptr);
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_FALSE(accept->isEnabled()) << "no new entries without the Entry right";
    find<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_TRUE(accept->isEnabled()) << "changing an entry needs only Modify";
    EXPECT_TRUE(find<QPushButton>(w, "Command3")->isEnabled());
}

TEST_F(GenericMasters, TheListIsSearchedByTypingAndEnterTakesItsNumber)
{
    cnn().exec(QStringLiteral("INSERT INTO Religion (ReligionCode, Religion) VALUES (1, 'HINDU'), (2, 'SIKH'), (3, 'JAIN')"));
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(7)"));
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    auto *search = find<QLabel>(w, "Label2");
    test::focus(code);
    test::pressKey(code, Qt::Key_F2);
    EXPECT_EQ(test::focused(), grid);
    test::pressKey(grid, Qt::Key_Right); // the search runs in the current column: the names
    QTest::keyClicks(grid, QStringLiteral("si"));
    EXPECT_EQ(search->text(), "SI");
    EXPECT_EQ(grid->TextMatrix(grid->Row(), 1), "SIKH");
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(code->text(), "2");
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "SIKH");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(test::focused(), code);
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible()) << "the list never disappears";
    EXPECT_TRUE(search->text().isEmpty()) << "the search text goes when the list loses the focus";
}

TEST_F(GenericMasters, EveryMenuMasterIsBoundToItsMenuItem)
{
    auto &reg = ui::ScreenRegistry::instance();
    int bound = 0;
    for (const MasterDef &def : genericMasters()) {
        if (def.menuKey.isEmpty())
            continue;
        SCOPED_TRACE(def.menuKey.toStdString());
        QString name;
        int index = -1;
        ASSERT_TRUE(common::MenuTree::parseKey(def.menuKey, &name, &index));
        EXPECT_NE(common::MenuTree::item(name, index), nullptr) << "no such menu item";
        EXPECT_TRUE(reg.isBound(def.menuKey));
        ++bound;
    }
    EXPECT_EQ(bound, 26);
    EXPECT_TRUE(reg.isBound(QStringLiteral("mnuStudentMastercreation(4)")));
    EXPECT_TRUE(reg.isBound(QStringLiteral("mnusholidays(0)")));
    EXPECT_NE(common::MenuTree::item(QStringLiteral("mnusholidays"), 0), nullptr);
}

// The master menus: each item opens the master named for it, with the title, fields
// and table the item hands over ("Blood Group" opens "Blood-Group").
TEST_F(GenericMasters, EachMasterCreationItemOpensItsMaster)
{
    struct Item {
        const char *key, *caption, *title, *codeField, *nameField, *table;
    };
    const Item items[] = {
        {"mnuStudentMastercreation(0)", "Class", "Class", "Classcode", "Class", "Class"},
        {"mnuStudentMastercreation(1)", "Section", "Section", "Sectioncode", "[Section]", "[Section]"},
        {"mnuStudentMastercreation(2)", "Session", "Session", "Sessionno", "[Session]", "[Session]"},
        {"mnuStudentMastercreation(3)", "Language Medium", "Language Medium", "Lmediumno", "Lmedium", "Lmedium"},
        {"mnuStudentMastercreation(5)", "State", "State", "StateCode", "State", "State"},
        {"mnuStudentMastercreation(6)", "Caste", "Caste", "CasteCode", "Caste", "Caste"},
        {"mnuStudentMastercreation(7)", "Religion", "Religion", "ReligionCode", "Religion", "Religion"},
        {"mnuStudentMastercreation(8)", "Nationality", "Nationality", "NationalityCode", "Nationality", "Nationality"},
        {"mnuStudentMastercreation(9)", "Qualification", "Qualification", "QualificationCode", "Qualification", "Qualification"},
        {"mnuStudentMastercreation(10)", "Occupation", "Occupation", "OccupationCode", "Occupation", "Occupation"},
        {"mnuStudentMastercreation(11)", "Document", "Document", "Documentno", "Document", "Document"},
        {"mnuStudentMastercreation(12)", "Blood Group", "Blood-Group", "Bloodgroupno", "Bloodgroup", "Bloodgroup"},
        {"mnuStudentMastercreation(13)", "Physical Status", "Physical Status", "Sno", "Sname", "Physicalstatus"},
        {"mnuStudentMastercreation(14)", "In/Out Nature", "In/Out Nature", "Sno", "Sname", "Nature"},
        {"mnuEmpMastercreation(1)", "Drop Out Type", "Drop Out Type", "Sno", "Sname", "dropouttype"},
        {"mnuEmpMastercreation(2)", "Employee Type", "Employee Type", "Sno", "Sname", "Emptype"},
        {"mnuEmpMastercreation(4)", "Department", "Department", "Departmentno", "Department", "Department"},
        {"mnuEmpMastercreation(5)", "Designation", "Designation", "Designationno", "Designation", "Designation"},
        {"mnuExammastercreation(1)", "Exam Group", "Exam Group", "Examgroupno", "Examgroupname", "Examgroup"},
        {"mnuExammastercreation(2)", "Exam Sub-Group", "Exam Sub-Group", "Examsubgroupno", "Examsubgroupname", "Examsubgroup"},
        {"mnuExammastercreation(4)", "Subject-Group", "Subject-Group", "Subgroupno", "Subgroupname", "Subgroup"},
        {"mnuExammastercreation(5)", "Subject-Section", "Subject-Section", "Subsectionno", "Subsectionname", "Subsection"},
        {"mnuExammastercreation(8)", "Question Type", "Question Type", "Sno", "Sname", "Questiontype"},
        {"mnuLibMastercreation(3)", "Book Category", "Book Category", "Categoryno", "Category", "Category"},
        {"mnuLibMastercreation(4)", "Recomended For", "Recomended For", "Recomendedno", "Recomended", "Recomended"},
        {"mnuAccountmastercreation(1)", "Account Group", "Account Group", "Groupno", "Groupname", "AccountGroup"},
    };
    auto same = [](const QString &a, const char *b) { return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0; };
    auto &reg = ui::ScreenRegistry::instance();
    for (const Item &it : items) {
        SCOPED_TRACE(it.key);
        QString control;
        int index = -1;
        ASSERT_TRUE(common::MenuTree::parseKey(QString::fromLatin1(it.key), &control, &index));
        const common::MenuItemDef *item = common::MenuTree::item(control, index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->displayCaption(), QString::fromLatin1(it.caption));
        // A row of another master's table must not be taken for this one's.
        cnn().exec(QStringLiteral("DELETE FROM XXX"));
        QWidget *w = reg.open(QString::fromLatin1(it.key));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QLatin1Char(' ') + QString::fromLatin1(it.title));
        EXPECT_EQ(find<QLabel>(w, "Label7")->text(), QString::fromLatin1(it.title) + " Master");
        EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), QString::fromLatin1(it.title));
        EXPECT_TRUE(same(find<QLineEdit>(w, "Text6")->text(), it.codeField));
        EXPECT_TRUE(same(find<QLineEdit>(w, "Text7")->text(), it.nameField));
        EXPECT_TRUE(same(find<QLineEdit>(w, "Text8")->text(), it.table));
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1") << "the next code of the item's own table";
    }
    test::closeAllScreens();
    // "City" opens the city master, "Raridi Holidays" the holidays window.
    QWidget *city = reg.open(QStringLiteral("mnuStudentMastercreation(4)"));
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->objectName(), "FrmCitymaster1");
    EXPECT_EQ(common::MenuTree::item(QStringLiteral("mnuStudentMastercreation"), 4)->displayCaption(), "City");
    EXPECT_EQ(common::MenuTree::item(QStringLiteral("mnusholidays"), 0)->displayCaption(), "Raridi Holidays");
}

// The "+" button of a lookup box on a screen of another area: the pop-up opens through
// the "master" quick-add kind, and the entry saved there lands in the lookup box with
// its code in the box's hidden code box.
TEST_F(GenericMasters, LookupBoxPlusButtonAddsAnEntryAndTakesItsCode)
{
    cnn().exec(QStringLiteral("INSERT INTO Religion (ReligionCode, Religion) VALUES (1, 'HINDU')"));
    QWidget screen;
    auto *lay = new QVBoxLayout(&screen);
    auto *nameBox = new QLineEdit(&screen);
    nameBox->setObjectName(QStringLiteral("Text26"));
    auto *codeBox = new QLineEdit(&screen);
    codeBox->hide();
    auto *plus = new QPushButton(QStringLiteral("+"), &screen);
    lay->addWidget(nameBox);
    lay->addWidget(plus);
    ui::LookupBoxConfig cfg;
    cfg.find = [this](const QString &text) -> std::optional<ui::LookupMatch> {
        auto rs = cnn().query(QStringLiteral("SELECT ReligionCode, Religion FROM Religion WHERE upper(Religion) = upper(?)"),
                              {text});
        if (!rs.next())
            return std::nullopt;
        return ui::LookupMatch{rs.text(0), rs.text(1)};
    };
    cfg.quickAdd = [](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("master");
        r.title = QStringLiteral("Religion");
        r.codeField = QStringLiteral("ReligionCode");
        r.nameField = QStringLiteral("Religion");
        r.table = QStringLiteral("Religion");
        r.parent = box->window();
        return ui::runQuickAddWindow(r);
    };
    new ui::LookupBox(nameBox, codeBox, cfg, nullptr, plus);
    test::showWindow(&screen);

    withModal([&] { test::click(plus); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "FrmMasterEntry1");
                  EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "2");
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("jain"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(nameBox->text(), "JAIN");
    EXPECT_EQ(codeBox->text(), "2") << "the new entry's code reaches the screen";
    EXPECT_EQ(screen.focusWidget(), nameBox);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// The keys of the entry fields and buttons, as a clerk works them.
TEST_F(GenericMasters, KeysOfTheEntryFieldsAndButtons)
{
    cnn().exec(QStringLiteral("INSERT INTO Caste (CasteCode, Caste) VALUES (2, 'GENERAL'), (5, 'OBC')"));
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(6)"));
    ASSERT_NE(w, nullptr);
    auto *code = find<QLineEdit>(w, "Text1");
    auto *name = find<QLineEdit>(w, "Text2");
    auto *accept = find<QPushButton>(w, "Command2");
    auto *reject = find<QPushButton>(w, "Command4");
    test::settle();
    EXPECT_EQ(test::focused(), name) << "the window opens in the name box";
    EXPECT_EQ(code->text(), "6");
    EXPECT_EQ(code->toolTip(), "'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For "
                               "Next Record , 'F2' For All Records List View");
    EXPECT_EQ(name->maxLength(), 50);

    // Up arrow from the name box reaches the code box; Esc there with no name goes to
    // Reject, Esc on Reject comes back.
    test::pressKey(name, Qt::Key_Up);
    EXPECT_EQ(test::focused(), code);
    test::pressKey(code, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), reject);
    test::pressKey(reject, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), code);
    EXPECT_TRUE(w->isVisible()) << "Esc never closes the window";

    // Only digits, "." and "-" reach the code box.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("a5x"));
    EXPECT_EQ(code->text(), "5");
    EXPECT_EQ(name->text(), "OBC");
    EXPECT_EQ(accept->text(), "&Modify");
    // PageUp and PageDown walk the saved codes; Insert offers the next free one.
    test::pressKey(code, Qt::Key_PageUp);
    EXPECT_EQ(code->text(), "2");
    EXPECT_EQ(name->text(), "GENERAL");
    test::pressKey(code, Qt::Key_PageDown);
    EXPECT_EQ(code->text(), "5");
    test::pressKey(code, Qt::Key_Insert);
    EXPECT_EQ(code->text(), "6");
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(accept->text(), "&Accept");

    // Esc with a name goes to Accept; Enter in the name box goes to Accept too, and
    // Enter on Accept saves after the question.
    test::focus(name);
    QTest::keyClicks(name, QStringLiteral("sc"));
    test::pressKey(name, Qt::Key_Up);
    test::pressKey(code, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), accept);
    test::focus(name);
    test::pressKey(name, Qt::Key_Return);
    EXPECT_EQ(test::focused(), accept);
    msgs->clear();
    msgs->yes();
    test::pressKey(accept, Qt::Key_Return);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(column(QStringLiteral("SELECT Caste FROM Caste WHERE CasteCode = 6")), QStringList{"SC"});
    EXPECT_EQ(code->text(), "7");
}

// The pop-up lists entries with a name, by code; the main-menu window every entry, by
// name. A delete leaves the pop-up's list as it was; a code without a row deletes
// nothing and writes no audit row, and stays offered as a new entry.
TEST_F(GenericMasters, ListsAndDeletesOfTheTwoWindows)
{
    cnn().exec(QStringLiteral("INSERT INTO Occupation (OccupationCode, Occupation) VALUES (1, 'TEACHER'), (2, NULL), "
                              "(3, 'FARMER')"));
    auto listed = [](QWidget *root) {
        auto *g = find<ui::FlexGrid>(root, "MSHFlexGrid3");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1);
        return out;
    };
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuStudentMastercreation(10)"));
    ASSERT_NE(w, nullptr);
    // The grid is sorted on the name box's text as the window opens: compare as a set.
    QStringList mainRows = listed(w);
    mainRows.sort();
    EXPECT_EQ(mainRows, (QStringList{"1|TEACHER", "2|", "3|FARMER"}));

    QWidget host;
    auto *box = new QLineEdit(&host);
    new QVBoxLayout(&host);
    host.layout()->addWidget(box);
    test::showWindow(&host);
    withModal([&] { OpenQuickMasterEntry(box, QStringLiteral("Occupation")); },
              [&](QWidget *popup) {
                  EXPECT_EQ(listed(popup), (QStringList{"1|TEACHER", "3|FARMER"}));
                  auto *code = find<QLineEdit>(popup, "Text1");
                  code->setText(QStringLiteral("3"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command3"));
                  EXPECT_EQ(listed(popup), (QStringList{"1|TEACHER", "3|FARMER"})) << "listed until the next fill";
                  // A code that has no row.
                  code->setText(QStringLiteral("9"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command3"));
                  EXPECT_EQ(code->text(), "9");
                  EXPECT_EQ(find<QPushButton>(popup, "Command2")->text(), "&Accept");
                  EXPECT_EQ(popup->focusWidget(), code);
                  popup->close();
              });
    EXPECT_EQ(column(QStringLiteral("SELECT OccupationCode FROM Occupation ORDER BY OccupationCode")),
              (QStringList{"1", "2"}));
    EXPECT_EQ(auditRows(), QStringList{" Occupation|3|Deleted"});
}

// A master whose table the data file lacks opens with an empty list and no code.
TEST_F(GenericMasters, AMasterWithoutItsTableOpensEmpty)
{
    const MasterDef missing{QStringLiteral("Nothing"), QStringLiteral("NoSuchTable"), QStringLiteral("Code"),
                            QStringLiteral("Name"), {}, {}};
    QPointer<QWidget> w = OpenMasterEntryWindow(missing, QString());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(find<QLineEdit>(w, "Text1")->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "nothing held for it";
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(grid->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(grid->TextMatrix(0, 1), "NAME");
    w->close();
}

} // namespace
