// The recycle bin window, driven as a clerk uses it: listing, ticking, restoring and
// removing entries that real deletes stored.

#include "ToolsFixture.h"

#include "common/RecycleBin.h"
#include "masters/RegisterMasters.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/RegisterTools.h"
#include "tools/Vq_FrmRecycleBin.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using namespace raridi::tools;
using raridi::test::find;

namespace {

class RecycleBin : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        if (IsSkipped())
            return;
        registerToolsScreens(ui::ScreenRegistry::instance());
        cnn().exec("INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR')");
    }

    Vq_FrmRecycleBin *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kRecycleBinMenuKey));
        auto *bin = qobject_cast<Vq_FrmRecycleBin *>(w);
        if (!bin)
            throw std::runtime_error("the recycle bin did not open");
        test::showWindow(bin);
        return bin;
    }
    static ui::FlexGrid *grid(QWidget *w) { return find<ui::FlexGrid>(w, "MSHFlexGrid1"); }
    // The listed entries as "recno|location|by", top to bottom.
    static QStringList listed(QWidget *w)
    {
        QStringList out;
        ui::FlexGrid *g = grid(w);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + '|' + g->TextMatrix(r, 2) + '|' + g->TextMatrix(r, 4);
        return out;
    }
    static QStringList ticks(QWidget *w)
    {
        QStringList out;
        ui::FlexGrid *g = grid(w);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 6);
        return out;
    }
    // Ticks the data rows given (1-based) with Space, as the clerk would.
    static void tickRows(QWidget *w, std::initializer_list<int> rows)
    {
        ui::FlexGrid *g = grid(w);
        test::focus(g);
        for (int r : rows) {
            g->setCurrentCell(r, 1);
            test::pressKey(g, Qt::Key_Space);
        }
    }
    static void clickCell(ui::FlexGrid *g, int r, int c)
    {
        // Fixed cells lie on panes of their own: click whatever shows the cell.
        const QPoint at = g->cellRect(r, c).center();
        QWidget *target = g->childAt(at);
        ASSERT_NE(target, nullptr);
        test::click(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(g, at));
    }

    // A city deleted as its master window deletes it: copy kept, row gone.
    void deleteCity(int code, const QString &name)
    {
        cnn().exec("INSERT INTO City (Citycode, City, State) VALUES (?, ?, 1)", {code, name});
        db::Transaction tx(cnn());
        common::SaveToRecycleBin(cnn(), {"CITY MASTER", QString::number(code), "Citycode", 1, "City", {}});
        cnn().exec("DELETE FROM City WHERE Citycode = ?", {code});
        tx.commit();
    }
    qint64 lastEntry() { return count("SELECT MAX(Sno) FROM DeleRec"); }
    void stamp(qint64 sno, const Date &d, const QTime &t, const QString &by = "CLERK")
    {
        cnn().exec("UPDATE DeleRec SET Sdate = ?, Stime = ?, Delby = ? WHERE Sno = ?", {d, t, by, sno});
    }
    QStringList cities() { return column("SELECT Citycode || '|' || City || '|' || State FROM City ORDER BY Citycode"); }
};

// The criteria view, case by case; entries of two locations on three days.
TEST_F(RecycleBin, ListsByLocationAndPeriod)
{
    struct Stored {
        int code;
        const char *location;
        Date day;
        QTime time;
    };
    const Stored stored[] = {
        {1, "CITY MASTER", Date(2024, 5, 1), QTime(10, 0)},
        {2, "CLASS MASTER", Date(2024, 5, 1), QTime(9, 0)},
        {3, "CITY MASTER", Date(2024, 5, 3), QTime(13, 30)}, // PM, stored before the AM one below
        {4, "CITY MASTER", Date(2024, 5, 3), QTime(11, 15)},
        {5, "CLASS MASTER", Date(2024, 5, 9), QTime(8, 0)},
    };
    for (const Stored &s : stored) {
        deleteCity(s.code, QString("C%1").arg(s.code));
        cnn().exec("UPDATE DeleRec SET Rectype = ? WHERE Sno = ?", {s.location, lastEntry()});
        stamp(lastEntry(), s.day, s.time);
    }
    Vq_FrmRecycleBin *w = open();
    // Opened: today in both boxes, every entry listed by date and time, criteria off.
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox1")->text(), Date::today().toString());
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox2")->text(), Date::today().toString());
    EXPECT_TRUE(find<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_FALSE(find<QGroupBox>(w, "Frame1")->isEnabled());
    const QStringList all{"2|CLASS MASTER|CLERK", "1|CITY MASTER|CLERK", "4|CITY MASTER|CLERK", "3|CITY MASTER|CLERK",
                          "5|CLASS MASTER|CLERK"};
    EXPECT_EQ(listed(w), all);
    EXPECT_EQ(grid(w)->TextMatrix(4, 3), "03/05/2024 01:30:00 PM");
    EXPECT_EQ(grid(w)->ColWidth(2), 4000);

    test::click(find<QRadioButton>(w, "Option2"));
    EXPECT_TRUE(find<QGroupBox>(w, "Frame1")->isEnabled());
    EXPECT_EQ(grid(w)->ColWidth(2), 3500);
    struct Case {
        const char *name;
        const char *location;
        const char *from; // "" blank box
        const char *to;
        QStringList expected;
    };
    const Case cases[] = {
        {"location and period", "CITY MASTER", "01/05/2024", "03/05/2024",
         {"1|CITY MASTER|CLERK", "4|CITY MASTER|CLERK", "3|CITY MASTER|CLERK"}},
        {"location alone: any date", "class master", "", "", {"2|CLASS MASTER|CLERK", "5|CLASS MASTER|CLERK"}},
        {"from date alone", "", "03/05/2024", "", {"4|CITY MASTER|CLERK", "3|CITY MASTER|CLERK", "5|CLASS MASTER|CLERK"}},
        {"to date alone includes that day", "", "", "01/05/2024", {"2|CLASS MASTER|CLERK", "1|CITY MASTER|CLERK"}},
        {"location and from date", "CLASS MASTER", "02/05/2024", "", {"5|CLASS MASTER|CLERK"}},
        {"to before from lists nothing", "", "09/05/2024", "01/05/2024", {}},
        {"part of a location matches nothing", "CITY", "", "", {}},
        {"nothing given lists all", "", "", "", all},
    };
    auto *location = find<QLineEdit>(w, "Text1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        location->clear();
        if (*c.location)
            test::typeInto(location, QString::fromLatin1(c.location));
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QString::fromLatin1(c.from));
        find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QString::fromLatin1(c.to));
        test::click(find<QPushButton>(w, "Command6"));
        EXPECT_EQ(listed(w), c.expected);
        EXPECT_EQ(ticks(w), QStringList(c.expected.size(), "0"));
        if (c.expected.isEmpty()) {
            EXPECT_EQ(grid(w)->Rows(), 1) << "the heading row alone";
        }
    }
    // The location follows every letter typed, in capitals.
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QString());
    location->clear();
    test::typeInto(location, "city maste");
    EXPECT_EQ(location->text(), "CITY MASTE");
    EXPECT_TRUE(listed(w).isEmpty());
    test::typeInto(location, "r");
    EXPECT_EQ(listed(w).size(), 3);
    msgs->yes(); // closing after typing asks first
}

// Space, F3 and clicks in the first column tick and untick; other keys change nothing.
TEST_F(RecycleBin, TicksRowsWithSpaceF3AndClicks)
{
    Vq_FrmRecycleBin *empty = open();
    test::focus(grid(empty));
    test::pressKey(grid(empty), Qt::Key_F3);
    test::pressKey(grid(empty), Qt::Key_Space);
    EXPECT_EQ(grid(empty)->Rows(), 1) << "an empty bin: the heading row alone, nothing to tick";
    test::closeAllScreens();

    for (int code : {1, 2, 3})
        deleteCity(code, QString("C%1").arg(code));
    Vq_FrmRecycleBin *w = open();
    ui::FlexGrid *g = grid(w);
    struct Step {
        const char *name;
        std::function<void()> act;
        QStringList ticks;
    };
    const Step steps[] = {
        {"space on row 2", [&] { tickRows(w, {2}); }, {"0", "1", "0"}},
        {"space again unticks", [&] { tickRows(w, {2}); }, {"0", "0", "0"}},
        {"space on row 1 from another column",
         [&] {
             g->setCurrentCell(1, 3);
             test::pressKey(g, Qt::Key_Space);
         },
         {"1", "0", "0"}},
        {"F3 ticks all", [&] { test::pressKey(g, Qt::Key_F3); }, {"1", "1", "1"}},
        {"arrows and letters tick nothing",
         [&] {
             test::pressKey(g, Qt::Key_Down);
             test::pressKey(g, Qt::Key_C);
         },
         {"1", "1", "1"}},
        {"F3 again unticks all", [&] { test::pressKey(g, Qt::Key_F3); }, {"0", "0", "0"}},
        {"a click on the first column of a row", [&] { clickCell(g, 3, 0); }, {"0", "0", "1"}},
        {"a click elsewhere changes nothing", [&] { clickCell(g, 2, 2); }, {"0", "0", "1"}},
        {"a click on the heading ticks all", [&] { clickCell(g, 0, 0); }, {"1", "1", "1"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(ticks(w), s.ticks);
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_EQ(g->TextMatrix(r, 0), ticks(w)[r - 1] == "1" ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
    }
    EXPECT_EQ(g->CellBackColor(), QColor(0, 255, 0)) << "the current cell stays painted";
    // A new list drops the ticks, and the next F3 ticks all again.
    test::click(find<QRadioButton>(w, "Option2"));
    test::click(find<QRadioButton>(w, "Option1"));
    EXPECT_EQ(ticks(w), (QStringList{"0", "0", "0"}));
    test::focus(g);
    test::pressKey(g, Qt::Key_F3);
    EXPECT_EQ(ticks(w), (QStringList{"1", "1", "1"}));

    // A letter was typed (in the grid's search): closing asks first, No keeps it open.
    msgs->clear();
    msgs->no();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList{"Reject ???\rAre You Sure ?"});
    EXPECT_TRUE(w->isVisible());
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    test::settle();
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kRecycleBinMenuKey)), nullptr);
}

// Restore, case by case: what comes back, what the clerk is told, what stays in the bin.
TEST_F(RecycleBin, RestoresTickedEntries)
{
    struct Case {
        const char *name;
        std::function<void()> prepare; // stores the entries (listed in this order)
        std::vector<int> tick;
        QStringList messages;
        QStringList citiesAfter;
        QStringList entriesLeft; // Recno of the entries still in the bin
    };
    const Case cases[] = {
        {"a deleted city comes back",
         [this] { deleteCity(2, "GAYA"); }, {1},
         {"NO-2 Restored To CITY MASTER Successfully !!!"}, {"2|GAYA|1"}, {}},
        {"its number used again: nothing written, the entry kept",
         [this] {
             deleteCity(2, "GAYA");
             cnn().exec("INSERT INTO City (Citycode, City, State) VALUES (2, 'PATNA', 1)");
         },
         {1}, {"NO-2 Exists In CITY MASTER ???"}, {"2|PATNA|1"}, {"2"}},
        {"two ticked, the first in use: one message each, in order",
         [this] {
             deleteCity(3, "RANCHI");
             deleteCity(4, "DHANBAD");
             cnn().exec("INSERT INTO City (Citycode, City, State) VALUES (3, 'NEW', 1)");
         },
         {1, 2},
         {"NO-3 Exists In CITY MASTER ???", "NO-4 Restored To CITY MASTER Successfully !!!"},
         {"3|NEW|1", "4|DHANBAD|1"}, {"3"}},
        {"an entry without rows: no message, kept",
         [this] {
             cnn().exec("INSERT INTO DeleRec (Sdate, Stime, Rectype, Recno, RecnoFld, RecnoFldtype, MTBL, MFLD, MFLDVAL) "
                          "VALUES (?, ?, 'CITY MASTER', '8', 'Citycode', 1, 'City', 'Citycode,City', '')",
                          {Date::today(), QTime(9, 0)});
         },
         {1}, {}, {}, {"8"}},
        {"a value the column cannot take: nothing written, kept, told why",
         [this] {
             deleteCity(6, "ARA");
             cnn().exec("UPDATE DeleRec SET MFLDVAL = '6|P|M|S|ARA|P|M|S|one|D|N|D|' WHERE Sno = ?", {lastEntry()});
         },
         {1}, {"NO-6 Not Restored To CITY MASTER: one is not a whole number for State ???"}, {}, {"6"}},
        {"nothing ticked: nothing happens", [this] { deleteCity(7, "BUXAR"); }, {}, {}, {}, {"7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().execScript("DELETE FROM DeleRec; DELETE FROM City; DELETE FROM Userlog");
        c.prepare();
        Vq_FrmRecycleBin *w = open();
        test::focus(grid(w));
        for (int r : c.tick)
            tickRows(w, {r});
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        QStringList shown = msgs->texts();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.takeFirst(), "Restore ???\rAre You Sure ?");
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(cities(), c.citiesAfter);
        EXPECT_EQ(column("SELECT Recno FROM DeleRec ORDER BY Sno"), c.entriesLeft);
        // The list is made again: what is left, nothing ticked.
        EXPECT_EQ(listed(w).size(), c.entriesLeft.size());
        EXPECT_EQ(ticks(w), QStringList(c.entriesLeft.size(), "0"));
        QStringList restoredAudit;
        for (const QString &m : c.messages)
            if (m.endsWith("Successfully !!!"))
                restoredAudit << "CITY MASTER|" + m.mid(3, 1) + "|Restored";
        EXPECT_EQ(auditRows(), restoredAudit);
        test::closeAllScreens();
    }
}

// What a restore writes: every stored row, values trimmed, empty values left to the
// column's default, columns the table no longer has left out, numbers not handed out
// twice; and a row whose key is taken meanwhile undoes the whole entry.
TEST_F(RecycleBin, WritesTheStoredRowsBack)
{
    // A product's stock rows: several master rows under one number.
    cnn().exec("INSERT INTO Stock (Sno, Pno1, Stock, mrp, Qty) VALUES (1, 5, 10, 1250, 2.5), (2, 5, 20, NULL, 4)");
    {
        db::Transaction tx(cnn());
        common::SaveToRecycleBin(cnn(), {"STOCK", "5", "Pno1", 1, "Stock", {}});
        cnn().exec("DELETE FROM Stock WHERE Pno1 = 5");
        tx.commit();
    }
    const qint64 stockEntry = lastEntry();
    // A class whose stored text has blanks around it, an empty status, and a field the
    // table does not have (nor could have: its name is no column).
    cnn().exec("INSERT INTO Class (Classcode, Class, Status, Corder) VALUES (9, 'IX', NULL, 4)");
    {
        db::Transaction tx(cnn());
        common::SaveToRecycleBin(cnn(), {"CLASS MASTER", "9", "Classcode", 1, "Class", {}});
        cnn().exec("DELETE FROM Class WHERE Classcode = 9");
        tx.commit();
    }
    cnn().exec("UPDATE DeleRec SET MFLD = MFLD || ',Gone,x) VALUES (1); DROP TABLE City; --', "
               "MFLDVAL = '9|P|M|S|  IX  |P|M|S||P|M|S|4|P|M|S|7|P|M|S|8|D|N|D|' WHERE Sno = ?",
               {lastEntry()});

    // Meanwhile stock row 2 went to another product: the stock entry cannot come back.
    cnn().exec("INSERT INTO Stock (Sno, Pno1, Stock) VALUES (2, 6, 1)");
    Vq_FrmRecycleBin *w = open();
    tickRows(w, {1, 2});
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    const QStringList shown = msgs->texts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[1].startsWith("NO-5 Not Restored To STOCK: ")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(" ???"));
    EXPECT_EQ(shown[2], "NO-9 Restored To CLASS MASTER Successfully !!!");
    EXPECT_EQ(column("SELECT Sno || '|' || Pno1 FROM Stock ORDER BY Sno"), QStringList{"2|6"})
        << "row 1 went back with the refused row 2";
    EXPECT_EQ(column("SELECT Sno FROM DeleRec"), QStringList{QString::number(stockEntry)});
    EXPECT_EQ(column("SELECT Class || '|' || Status || '|' || Corder FROM Class WHERE Classcode = 9"),
              QStringList{"IX|0|4"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM City"), 0) << "the City table is still there";

    // With the key free again the stock rows come back whole, and a new row after them
    // takes a new number.
    cnn().exec("DELETE FROM Stock WHERE Sno = 2");
    tickRows(w, {1});
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->last(), "NO-5 Restored To STOCK Successfully !!!");
    EXPECT_EQ(column("SELECT Sno || '|' || Pno1 || '|' || Stock || '|' || COALESCE(mrp, -1) || '|' || "
                     "CAST(Qty * 10 AS INTEGER) FROM Stock ORDER BY Sno"),
              (QStringList{"1|5|10|1250|25", "2|5|20|-1|40"}));
    cnn().exec("INSERT INTO Stock (Pno1, Stock) VALUES (7, 1)");
    EXPECT_EQ(count("SELECT Sno FROM Stock WHERE Pno1 = 7"), 3);
}

// A registered restore step runs in the restore's transaction; when it fails the rows
// go back out and the entry stays.
TEST_F(RecycleBin, TheTablesRestoreStepBelongsToTheRestore)
{
    int ran = 0;
    bool fail = true;
    common::addRestoreStep("City", [&](db::Connection &c, const common::RecycleEntry &e) {
        ++ran;
        EXPECT_EQ(e.recordNo, "2");
        EXPECT_EQ(c.scalar("SELECT City FROM City WHERE Citycode = 2").toString(), "GAYA") << "after the rows";
        if (fail)
            throw db::Error("the ledger line could not be written");
    });
    deleteCity(2, "GAYA");
    Vq_FrmRecycleBin *w = open();
    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        fail = failing;
        tickRows(w, {1});
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        if (failing) {
            EXPECT_EQ(msgs->last(), "NO-2 Not Restored To CITY MASTER: the ledger line could not be written ???");
            EXPECT_TRUE(cities().isEmpty());
            EXPECT_EQ(count("SELECT COUNT(*) FROM DeleRec"), 1);
        } else {
            EXPECT_EQ(msgs->last(), "NO-2 Restored To CITY MASTER Successfully !!!");
            EXPECT_EQ(cities(), QStringList{"2|GAYA|1"});
        }
    }
    EXPECT_EQ(ran, 2);
    common::addRestoreStep("City", {});
}

// Purge: the ticked entries go for good with an audit row each; No changes nothing.
TEST_F(RecycleBin, PurgesTickedEntries)
{
    for (int code : {1, 2, 3})
        deleteCity(code, QString("C%1").arg(code));
    Vq_FrmRecycleBin *w = open();
    tickRows(w, {1, 3});
    msgs->no();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(msgs->texts(), QStringList{"Delete ???\rAre You Sure ?"});
    EXPECT_EQ(ticks(w), (QStringList{"1", "0", "1"})) << "No leaves the list alone";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DeleRec"), 3);

    msgs->yes();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(column("SELECT Recno FROM DeleRec"), QStringList{"2"});
    EXPECT_EQ(listed(w), QStringList{"2|CITY MASTER|CLERK"}) << "the purged rows leave the list";
    EXPECT_EQ(auditRows(), (QStringList{"CITY MASTER|1|Purged", "CITY MASTER|3|Purged"}));
    EXPECT_TRUE(cities().isEmpty());
}

// Restoring needs the item's Entry right and removing its Delete right; the refusal
// leaves the bin as it was.
TEST_F(RecycleBin, RestoreAndPurgeFollowTheOperatorsRights)
{
    deleteCity(2, "GAYA");
    struct Case {
        const char *name;
        const char *withheld;
        const char *button;
        users::Role role;
    };
    const Case cases[] = {
        {"restore without Entry", "Entry", "Command2", users::Role::Entry},
        {"purge without Delete", "Delete", "Command1", users::Role::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withhold({{"mnuRecycleBin", 0, c.withheld}});
        Vq_FrmRecycleBin *w = open();
        auto *button = find<QPushButton>(w, c.button);
        EXPECT_FALSE(button->isEnabled());
        tickRows(w, {1});
        msgs->clear();
        // The action checks the right itself, whatever reached it.
        if (std::string(c.button) == "Command2")
            w->RestoreRecycleBinEntries();
        else
            w->PurgeRecycleBinEntries();
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(c.role)});
        EXPECT_EQ(count("SELECT COUNT(*) FROM DeleRec"), 1);
        EXPECT_TRUE(cities().isEmpty());
        test::closeAllScreens();
    }
}

} // namespace

namespace {

// A class deleted in its master window comes back from the bin, and the window shows
// it again under its code.
TEST_F(RecycleBin, AMasterDeletedInItsWindowIsRestored)
{
    registerMastersScreens(ui::ScreenRegistry::instance());
    QWidget *master = ui::ScreenRegistry::instance().open("mnuStudentMastercreation(0)");
    ASSERT_NE(master, nullptr);
    auto *code = find<QLineEdit>(master, "Text1");
    auto *name = find<QLineEdit>(master, "Text2");
    test::typeInto(name, "nursery");
    msgs->yes();
    test::click(find<QPushButton>(master, "Command2"));
    ASSERT_EQ(column("SELECT Class FROM Class WHERE Classcode = 1"), QStringList{"NURSERY"});
    test::focus(code);
    code->selectAll();
    QTest::keyClicks(code, "1");
    msgs->yes();
    test::click(find<QPushButton>(master, "Command3"));
    ASSERT_TRUE(column("SELECT Class FROM Class").isEmpty());

    Vq_FrmRecycleBin *w = open();
    EXPECT_EQ(listed(w), QStringList{"1|CLASS MASTER|CLERK"});
    tickRows(w, {1});
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), (QStringList{"Restore ???\rAre You Sure ?", "NO-1 Restored To CLASS MASTER Successfully !!!"}));
    EXPECT_EQ(column("SELECT Classcode || '|' || Class FROM Class"), QStringList{"1|NURSERY"});
    EXPECT_TRUE(listed(w).isEmpty());

    ui::ScreenRegistry::instance().open("mnuStudentMastercreation(0)");
    test::focus(code);
    code->selectAll();
    QTest::keyClicks(code, "1");
    EXPECT_EQ(name->text(), "NURSERY");
    EXPECT_EQ(find<QPushButton>(master, "Command2")->text(), "&Modify");
}

// Two desktops on one entry: the one that comes second finds nothing and writes
// nothing, whether it comes after the first or while the first is still at work.
TEST_F(RecycleBin, TwoDesktopsRestoreOneEntryOnce)
{
    // After: the other desktop restored it since this one listed it.
    deleteCity(2, "GAYA");
    Vq_FrmRecycleBin *w = open();
    tickRows(w, {1});
    const RestoreOutcome other = restoreRecycleEntry(cnn(), lastEntry());
    EXPECT_EQ(other.status, RestoreOutcome::Restored);
    msgs->clear();
    msgs->no();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(ticks(w), QStringList{"1"}) << "No leaves the list as it was";
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), (QStringList{"Restore ???\rAre You Sure ?", "Restore ???\rAre You Sure ?"}))
        << "nothing to tell for an entry that is gone";
    EXPECT_EQ(cities(), QStringList{"2|GAYA|1"});
    EXPECT_TRUE(listed(w).isEmpty());
    // A purge of an entry another desktop removed finds nothing either.
    deleteCity(3, "ARA");
    test::click(find<QRadioButton>(w, "Option2"));
    test::click(find<QRadioButton>(w, "Option1"));
    tickRows(w, {1});
    ASSERT_EQ(purgeRecycleEntries(cnn(), {lastEntry()}), 1);
    msgs->yes();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(auditRows().filter("Purged").size(), 1);

    // At once: two desktops restore the same entry while the first is still writing.
    cnn().execScript("DELETE FROM City");
    deleteCity(4, "PATNA");
    const qint64 sno = lastEntry();
    std::atomic<int> steps{0};
    common::addRestoreStep("City", [&](db::Connection &, const common::RecycleEntry &) {
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    db::Connection deskA = openSecond();
    db::Connection deskB = openSecond();
    RestoreOutcome a, b;
    std::thread first([&] { a = restoreRecycleEntry(deskA, sno); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::thread second([&] { b = restoreRecycleEntry(deskB, sno); });
    first.join();
    second.join();
    common::addRestoreStep("City", {});
    EXPECT_EQ(a.status, RestoreOutcome::Restored) << a.message.toStdString();
    EXPECT_EQ(b.status, RestoreOutcome::Skipped) << b.message.toStdString();
    EXPECT_EQ(steps.load(), 1);
    EXPECT_EQ(column("SELECT City FROM City WHERE Citycode = 4"), QStringList{"PATNA"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DeleRec"), 0);
}

// A picture of the window with some entries, under ${RARIDI_BUILD_DIR}/screens.
TEST_F(RecycleBin, Gallery)
{
    const char *names[] = {"PATNA", "GAYA", "RANCHI", "ARA", "BUXAR"};
    int code = 0;
    for (const char *n : names)
        deleteCity(++code, n);
    cnn().exec("UPDATE DeleRec SET Rectype = 'CLASS MASTER' WHERE Recno IN ('2', '4')");
    Vq_FrmRecycleBin *w = open();
    tickRows(w, {2, 3});
    EXPECT_FALSE(test::saveScreenshot(w, "Vq_FrmRecycleBin").isEmpty());
}

} // namespace

namespace {

// Enter on an unknown location opens the list of locations; the one picked lists its
// entries and the focus goes to Ok. A known location moves on.
TEST_F(RecycleBin, LocationPickList)
{
    deleteCity(1, "PATNA");
    deleteCity(2, "GAYA");
    cnn().exec("UPDATE DeleRec SET Rectype = 'CLASS MASTER' WHERE Recno = '2'");
    Vq_FrmRecycleBin *w = open();
    test::click(find<QRadioButton>(w, "Option2"));
    auto *location = find<QLineEdit>(w, "Text1");
    test::typeInto(location, "cl");
    QStringList offered;
    test::whenModal("VQ_FrmSelection", [&](QWidget *pick) {
        auto *g = find<ui::FlexGrid>(pick, "MSHFlexGrid1");
        for (int r = 1; r < g->Rows(); ++r)
            offered << g->TextMatrix(r, 0);
        EXPECT_EQ(g->TextMatrix(0, 0), "LOCATION LIST");
        QTest::keyClick(g, Qt::Key_Return);
    });
    test::pressKey(location, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(offered, (QStringList{"CITY MASTER", "CLASS MASTER"}));
    EXPECT_EQ(location->text(), "CLASS MASTER");
    EXPECT_EQ(listed(w), QStringList{"2|CLASS MASTER|CLERK"});
    EXPECT_EQ(test::focused(), find<QPushButton>(w, "Command6"));
    // A known location: Enter goes on to the from date.
    test::focus(location);
    test::pressKey(location, Qt::Key_Return);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "MaskEdBox1"));
    msgs->yes(); // typed in: closing asks first
}

} // namespace
