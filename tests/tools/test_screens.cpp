// The tools' windows driven as a clerk would: Run Command, Open Table and the table
// choice of Copy Records.

#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "common/DataFileCopies.h"
#include "support/Widgets.h"
#include "tools/FrmRunCommand.h"
#include "tools/ModServices.h"
#include "tools/RegisterTools.h"
#include "tools/ToolProgress.h"
#include "tools/Vq_FrmCopyData.h"
#include "tools/Vq_FrmOpenTable.h"
#include "ui/ProgressWindows.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;
using test::find;

namespace {

// Fixture shared by the tests of this group, all of which start from the rows written by
// seedRows(): three in City, with PATNA under code 1. The tests drive the windows by widget name
// and then read the tables through cnn(), so a message of success is not taken as proof that the
// data changed.
class Screens : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        // A skip raised in the base SetUp only returns from that function. Without this check
        // seedRows() would still run in a test already marked as skipped.
        if (IsSkipped())
            return;
        seedRows();
    }
    // Gives the name stored under a code, or an empty string when no row has it. The tests of Copy
    // Records count on the empty string to show that code 10 did not arrive.
    QString city(int code)
    {
        return cnn().scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = ?"), {code}).toString();
    }
};

// A question a tool's work asks while it runs in the progress window (the server's
// "Reconnect?") comes up over that window, in the program's window thread, and its
// answer goes back to the work, which goes on from there.
TEST_F(Screens, AQuestionAToolAsksAsItWorksComesOverItsProgressWindow)
{
    // Both flags start as false, so the test also fails if the question is never asked.
    bool overTheWindow = false;
    bool inTheWindowThread = false;
    // The lambda runs at the moment the question comes up, the only time the progress window can
    // be seen standing under it. What it finds is kept in the flags and checked after the work has
    // ended.
    msgs->answer(false, [&] {
        overTheWindow = ui::standingProgressWindow() != nullptr;
        inTheWindowThread = QThread::currentThread() == qApp->thread();
    });
    // Starts as the opposite of the scripted answer, so false afterwards can only have come back
    // through the question.
    bool answer = true;
    tools::runShowingSteps(QStringLiteral("Repair Database"), [&](const tools::StepShown &shown) {
        shown(QStringLiteral("Compacting"), 10);
        answer = ui::Msg::question(QStringLiteral("The connection to the database server was lost.\rReconnect?"));
        shown(QStringLiteral("Checking"), 50);
    });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(overTheWindow);
    EXPECT_TRUE(inTheWindowThread);
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("The connection to the database server was lost.\rReconnect?")});
    EXPECT_EQ(ui::standingProgressWindow(), nullptr);
}

TEST_F(Screens, RunCommandRunsOneStatementAndSaysHowItWent)
{
    // The cases run in order against one database and each builds on the one before: the first
    // renames city 1, and the five after it expect PATNA SAHIB to be still there.
    struct Case {
        const char *typed;
        bool answer;
        const char *message;  // the start of the last box; "" when only the question
        const char *city1;
        qint64 cities;
    };
    const Case cases[] = {
        // Letters typed become capitals, also inside quotes.
        {"update city set city = 'patna sahib' where citycode = 1", true, "SQL Run Successfully !!!\n1 row(s)",
         "PATNA SAHIB", 3},
        {"delete from city where citycode = 3", false, "", "PATNA SAHIB", 3},
        {"update nosuch set a = 1", true, "SQL Not Run: ", "PATNA SAHIB", 3},
        {"delete from city; delete from class", true, "SQL Not Run: only one statement", "PATNA SAHIB", 3},
        // A refused row undoes the whole statement.
        {"update city set citycode = 2 where citycode in (1, 3)", true, "SQL Not Run: ", "PATNA SAHIB", 3},
        {"select * from city", true, "SQL Run Successfully !!!\n3 row(s)", "PATNA SAHIB", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new window for each case, so the text of the statement before is not in the box.
        FrmRunCommand w;
        test::showWindow(&w);
        auto *text = find<QPlainTextEdit>(&w, QStringLiteral("Text1"));
        test::typeInto(text, QString::fromLatin1(c.typed));
        // Drops the boxes of the earlier cases. The count of one below then means that the
        // question was the only box shown.
        msgs->clear();
        msgs->answer(c.answer);
        test::click(find<QPushButton>(&w, QStringLiteral("Command2")));
        // Looks at the first character: an empty message marks the case where the clerk says No,
        // and there the question must not be followed by a report.
        if (*c.message)
            EXPECT_TRUE(msgs->last().startsWith(QString::fromLatin1(c.message))) << qPrintable(msgs->last());
        else
            EXPECT_EQ(msgs->count(), 1);
        EXPECT_EQ(city(1), QString::fromLatin1(c.city1));
        EXPECT_EQ(rows(QStringLiteral("City")), c.cities);
        EXPECT_EQ(text->toPlainText(), QString::fromLatin1(c.typed).toUpper()); // the statement stays
    }
    // Two of the six cases are logged as Done, the first update and the select. The declined
    // delete and the three statements that were not run leave no such row.
    EXPECT_EQ(auditRows(QStringLiteral("Run Command"), QStringLiteral("Done")), 2);
}

TEST_F(Screens, RunCommandIsRefusedToAnotherGroup)
{
    loginGroup(2);
    FrmRunCommand w;
    test::showWindow(&w);
    // A delete with no condition: had it run, City would hold 0 rows and not the 3 expected below.
    test::typeInto(find<QPlainTextEdit>(&w, QStringLiteral("Text1")), QStringLiteral("delete from city"));
    test::click(find<QPushButton>(&w, QStringLiteral("Command2")));
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("administrators only")));
    EXPECT_EQ(rows(QStringLiteral("City")), 3);
    EXPECT_EQ(auditRows(QStringLiteral("Run Command"), QStringLiteral("Refused")), 1);
}

// Adds what the Open Table tests need: the window is opened through the screen registry under its
// menu name, so the check of the user's group on that path is tested too.
class OpenTable : public Screens {
protected:
    // Returns null when the registry opens nothing, as for a user of group 2, or when the screen
    // is of another type. Callers must check the result before using it.
    Vq_FrmOpenTable *openScreen()
    {
        registerToolsScreens(ui::ScreenRegistry::instance());
        auto *w = qobject_cast<Vq_FrmOpenTable *>(ui::ScreenRegistry::instance().open(QStringLiteral("mnuservicesmenu(0)")));
        if (w)
            test::showWindow(w);
        return w;
    }
    void TearDown() override
    {
        // The registry is one shared instance that outlives the test, so it is cleared here,
        // before the base fixture takes down its own state.
        ui::ScreenRegistry::instance().clear();
        Screens::TearDown();
    }
    // Compares the whole name with regard to case, so callers pass capitals, as the list shows
    // them. The result is -1 when the name is absent, and setCurrentCell would then leave no cell
    // current.
    int rowOf(QTableWidget *list, const QString &name)
    {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == name)
                return r;
        return -1;
    }
};

TEST_F(OpenTable, ListsTheTablesAndJumpsByTheLettersTyped)
{
    Vq_FrmOpenTable *w = openScreen();
    ASSERT_NE(w, nullptr);
    auto *list = find<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
    auto *label1 = find<QLabel>(w, QStringLiteral("Label1"));
    // Without this an empty list would pass the loop below unseen, and item(0, 0) would be null.
    ASSERT_GT(list->rowCount(), 10);
    for (int r = 0; r < list->rowCount(); ++r)
        EXPECT_EQ(list->item(r, 0)->text(), list->item(r, 0)->text().toUpper());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(label1->text().endsWith(QStringLiteral(" : [ ") + list->item(0, 0)->text() + QStringLiteral(" ]")))
        << qPrintable(label1->text());

    test::focus(list);
    // The letters add up to one prefix: "c" and then "i" look for CI, which leads to CITY. Moving
    // there also changes the label and loads the table's 3 rows into the grid.
    QTest::keyClicks(list, QStringLiteral("ci"));
    EXPECT_EQ(list->item(list->currentRow(), 0)->text(), QStringLiteral("CITY"));
    EXPECT_TRUE(label1->text().endsWith(QStringLiteral("[ CITY ]")));
    EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DataGrid1"))->rowCount(), 3);
    QTest::keyClicks(list, QStringLiteral("z")); // nothing begins with CIZ: the row stays
    EXPECT_EQ(list->item(list->currentRow(), 0)->text(), QStringLiteral("CITY"));
    // One Backspace for each letter typed, c, i and z, so that no prefix is left. With any of them
    // remaining, "cl" would be searched as something like CICL and CLASS would not be found.
    test::pressKey(list, Qt::Key_Backspace);
    test::pressKey(list, Qt::Key_Backspace);
    test::pressKey(list, Qt::Key_Backspace);
    QTest::keyClicks(list, QStringLiteral("cl"));
    EXPECT_EQ(list->item(list->currentRow(), 0)->text(), QStringLiteral("CLASS"));
}

TEST_F(OpenTable, AChangedRowIsWrittenOnLeavingItAndARefusedOneKeepsTheEdit)
{
    Vq_FrmOpenTable *w = openScreen();
    ASSERT_NE(w, nullptr);
    auto *list = find<QTableWidget>(w, QStringLiteral("MSHFlexGrid1"));
    auto *grid = find<QTableWidget>(w, QStringLiteral("DataGrid1"));
    // Making a table current in the list is enough to load its rows into the grid.
    list->setCurrentCell(rowOf(list, QStringLiteral("CITY")), 0);
    ASSERT_EQ(grid->rowCount(), 3);
    // The columns are found by their headings, without regard to case, because PostgreSQL folds
    // unquoted names to small letters. Their order is not assumed either.
    int nameCol = -1, codeCol = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->horizontalHeaderItem(c)->text().compare(QLatin1String("City"), Qt::CaseInsensitive) == 0)
            nameCol = c;
        if (grid->horizontalHeaderItem(c)->text().compare(QLatin1String("Citycode"), Qt::CaseInsensitive) == 0)
            codeCol = c;
    }
    ASSERT_GE(nameCol, 0);
    int patna = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, nameCol)->text() == QLatin1String("PATNA"))
            patna = r;
    ASSERT_GE(patna, 0);
    // Any row but the edited one will do: row 1 if PATNA is at 0, otherwise row 0. Both exist, as
    // the grid has 3 rows.
    const int other = patna == 0 ? 1 : 0;

    grid->setCurrentCell(patna, nameCol);
    grid->item(patna, nameCol)->setText(QStringLiteral("PATLIPUTRA"));
    EXPECT_EQ(city(1), QStringLiteral("PATNA")); // not yet: the clerk is still on the row
    // Only the row changes here, not the column, so it is leaving the row that causes the write.
    grid->setCurrentCell(other, nameCol);
    test::settle();
    EXPECT_EQ(city(1), QStringLiteral("PATLIPUTRA"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog WHERE Rectype = 'Open Table CITY' AND "
                                          "Action = 'Modified'")).toInt(), 1);

    // A code that is no number: refused, the typed text stays and the row is current again.
    grid->setCurrentCell(patna, codeCol);
    grid->item(patna, codeCol)->setText(QStringLiteral("1A"));
    grid->setCurrentCell(other, codeCol);
    test::settle();
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("The row was not written: "))) << qPrintable(msgs->last());
    EXPECT_EQ(grid->item(patna, codeCol)->text(), QStringLiteral("1A"));
    // The move to the other row was undone, so the clerk is back on the cell that must be put
    // right.
    EXPECT_EQ(grid->currentRow(), patna);
    EXPECT_EQ(city(1), QStringLiteral("PATLIPUTRA"));
    // Choosing another table is refused as well while the row cannot be written.
    list->setCurrentCell(rowOf(list, QStringLiteral("CLASS")), 0);
    EXPECT_EQ(list->item(list->currentRow(), 0)->text(), QStringLiteral("CITY"));
    // Put right, it is written when the window closes.
    grid->item(patna, codeCol)->setText(QStringLiteral("11"));
    // The code itself changes from 1 to 11, so the name is looked for under 11 afterwards. That
    // close() returns true shows the window no longer holds the clerk back.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(city(11), QStringLiteral("PATLIPUTRA"));
}

TEST_F(OpenTable, AnOpenBrowserDoesNotKeepTheToolsFromTheFile)
{
    Vq_FrmOpenTable *w = openScreen();
    ASSERT_NE(w, nullptr);
    // The fixture's own connection is given up before the rebuild and taken back only at the end,
    // which leaves the browser window as the one thing still open. The rows are therefore counted
    // in its grid in between.
    closeOwn(); // no other desktop
    msgs->yes();
    RebuildDataFileFromTemplate();
    // On PostgreSQL the safety copies made by the rebuild are each handed to dropAfter, so that
    // they do not pile up on the server.
    if (onPostgres())
        for (const QString &copy : common::safetyCopiesOf(dataFile()))
            dropAfter(copy);
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Copy Data Successfully !!!\r"))) << qPrintable(msgs->last());
    // The window opened before the rebuild must still be able to read a table after it, and must
    // find the same 3 rows.
    ASSERT_TRUE(w->showTable(QStringLiteral("CITY")));
    EXPECT_EQ(find<QTableWidget>(w, QStringLiteral("DataGrid1"))->rowCount(), 3);
    reopenOwn();
}

TEST_F(OpenTable, IsRefusedToAnotherGroup)
{
    loginGroup(2);
    EXPECT_EQ(openScreen(), nullptr);
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("administrators only")));
    EXPECT_EQ(auditRows(QStringLiteral("Open Table"), QStringLiteral("Refused")), 1);
}

TEST_F(Screens, CopyRecordsTakesTheTablesChosenInTheWindow)
{
    if (onPostgres())
        GTEST_SKIP() << "on PostgreSQL the other data file is chosen from the organisation list";
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    {
        // The inner block closes this connection before any copying starts. Code 10 is not among
        // the seeded cities, so finding DELHI there proves that the row came from this file.
        db::Connection o = db::Connection::open(other);
        o.execScript(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (10, 'DELHI', 5);"
                                    "INSERT INTO Class (Classcode, Class) VALUES (4, 'I')"));
    }
    struct Case {
        const char *name;
        bool cancelFile;
        bool accept;
        const char *cityOf10;
    };
    // The accepted case stands last because it replaces the rows of City. The two before it must
    // leave code 10 without a city.
    const Case cases[] = {
        {"file dialog cancelled", true, false, ""},
        {"rejected", false, false, ""},
        {"accepted", false, true, "DELHI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FileDialogScript files;
        if (c.cancelFile)
            files.cancel();
        else
            files.answer(other.path);
        // The script is set before the tool is called, because the call does not return while the
        // modal window is open. With the file dialog cancelled no table window is expected, so
        // none is scripted.
        if (!c.cancelFile)
            test::whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
                auto *list = find<QListWidget>(w, QStringLiteral("List1"));
                EXPECT_FALSE(list->findItems(QStringLiteral("XXX"), Qt::MatchExactly).size());
                // NoUpdate makes CITY current without ticking it, so the Space that follows does
                // the ticking as a clerk's key would.
                list->setCurrentItem(list->findItems(QStringLiteral("CITY"), Qt::MatchExactly).value(0),
                                     QItemSelectionModel::NoUpdate);
                test::pressKey(list, Qt::Key_Space);
                if (!c.accept) {
                    // Ctrl+A ticks every table (Reject then copies none of them).
                    test::pressKey(list, Qt::Key_A, Qt::ControlModifier);
                    EXPECT_EQ(list->selectedItems().size(), list->count());
                }
                test::click(find<QPushButton>(w, c.accept ? QStringLiteral("Command2") : QStringLiteral("Command3")));
            });
        if (c.accept) {
            // Clears the earlier boxes so that the first text checked below is the question of
            // this run.
            msgs->clear();
            msgs->yes(); // the question that names the table
        }
        closeOwn(); // no other desktop
        CopyRecordsFromDataFile(nullptr);
        reopenOwn();
        EXPECT_EQ(city(10), QString::fromLatin1(c.cityOf10));
        if (c.accept) {
            EXPECT_TRUE(msgs->texts().value(0).contains(QStringLiteral("The rows of CITY in the open data file")))
                << qPrintable(msgs->texts().value(0));
            EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Copy Records Successfully !!!\r"))) << qPrintable(msgs->last());
            // City goes from 3 rows to 1, as the copy replaces the rows and does not add to them.
            // Class was not ticked and keeps its 2, though the other file has a class to offer.
            EXPECT_EQ(rows(QStringLiteral("City")), 1);
            EXPECT_EQ(rows(QStringLiteral("Class")), 2);
        }
    }
    // The open data file itself is refused.
    test::FileDialogScript files;
    files.answer(dataFile().path);
    CopyRecordsFromDataFile(nullptr);
    EXPECT_EQ(msgs->last(), QStringLiteral("The open data file cannot be copied into itself ???"));
    // The single row left by the accepted case is still there, so the refusal came before anything
    // was emptied.
    EXPECT_EQ(rows(QStringLiteral("City")), 1);
}

// The organisation list that Copy Records offers on PostgreSQL also takes a data file
// on the disk, such as a backup's copy: "Data File..." picks it, and the list's choice
// is then none.
TEST_F(Screens, TheOrganisationChoiceAlsoTakesADataFileOnTheDisk)
{
    const db::ConnectionInfo main = db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db"));
    db::Schema::createDataFile(main);
    // This one row of Master is the organisation to choose, and its Datafile, "data", is the value
    // expected back.
    db::Connection::open(main).exec(
        QStringLiteral("INSERT INTO Master (Compno, Name, Datafile) VALUES ('1', 'SUNRISE PUBLIC SCHOOL', 'data')"));
    // Nothing is created at this path here: the test looks only at whether the chosen path is
    // handed back as it is.
    const QString backup = tempDir() + QStringLiteral("/usb/Backup/1712260940/data.db");
    // The two results exclude each other: an organisation gives a name and an empty path, a file
    // on the disk gives an empty name and its path.
    struct Case {
        const char *name;
        bool pickFile;
        const char *dataFile;
        QString path;
    };
    const Case cases[] = {
        {"an organisation", false, "data", QString()},
        {"a data file on the disk", true, "", backup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FileDialogScript files;
        if (c.pickFile)
            files.answer(backup);
        test::whenModal(QStringLiteral("FrmOrganisationChoice"), [&](QWidget *w) {
            test::click(find<QPushButton>(w, c.pickFile ? QStringLiteral("Command2") : QStringLiteral("Command1")));
        });
        // A new empty string for each case, so a path from one choice cannot be mistaken for the
        // result of the next.
        QString path;
        EXPECT_EQ(chooseOrganisationDataFile(nullptr, &path), QString::fromLatin1(c.dataFile));
        EXPECT_EQ(path, c.path);
    }
}

} // namespace
