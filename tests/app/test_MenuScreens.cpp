// Screens opened as a clerk opens them: from their menu item in the main window, on a
// 1366x768 display, with every area registered as the program registers them. What the
// clerk sees there: the whole of a form without scrolling, titled windows that show their
// lists from the top, and the tools that the Utility menu reaches.

#include "app/MainWindow.h"
#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"
#include "support/CommitCut.h"
#include "support/FullDisk.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "accounts/StarterRows.h"
#include "accounts/pl/ModPLAccount.h"
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFileCopies.h"
#include "common/MenuTree.h"
#include "common/RecycleBin.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "db/Money.h"
#include "gridwin/VqCommon.h"
#include "output/FrmRaridiRegister.h"
#include "platform/Settings.h"
#include "shell/FrmMainRaridi.h"
#include "tools/ModBackup.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/ProgressWindows.h"
#include "ui/ScreenRegistry.h"
#include "ui/UnsavedEntry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

class MenuScreens : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 10));
        common::app().appPath = tempDir();
        // The clerk as an operator of the top group: the main window reads his rights.
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group]) VALUES (5, 'CLERK', 1)"));
        // The school's name lines: the main window shows them in its band on top.
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', "
                                  "'12, STATION ROAD, NASHIK')"));
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = showMainWindow();
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    // Clicks the menu item, as a clerk does; the item must be there and enabled.
    void choose(const char *controlName, int index = 0)
    {
        QAction *a = main_->menuAction(QString::fromLatin1(controlName), index);
        ASSERT_NE(a, nullptr) << controlName;
        ASSERT_TRUE(a->isEnabled()) << controlName << " is greyed";
        a->trigger();
        settle();
    }

    // True when the whole widget shows: no part of it is cut by a window or scrolled away.
    static bool wholeInView(QWidget *w)
    {
        QRect shown = QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            shown &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
            if (p->isWindow())
                break;
        }
        return shown.size() == w->size();
    }

    QPointer<shell::FrmMainRaridi> main_;
};

// Every box and button of a form lies whole in the main window's working area, without
// scrolling sideways or down.
TEST_F(MenuScreens, FormsFitTheWorkAreaOfA1366x768Display)
{
    const struct Case {
        const char *menu;
        int index;
        const char *form;
    } cases[] = {
        {"mnuMreceipt", 3, "FrmStudentfeestruct"}, // Fees > Demand Bill Creation
        {"mnuAdmission", 0, "FrmAdmission"},       // Student > Admission
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        choose(c.menu, c.index);
        QWidget *form = nullptr;
        for (QWidget *w : main_->findChildren<QWidget *>(QString::fromLatin1(c.form)))
            if (w->isVisible())
                form = w;
        ASSERT_NE(form, nullptr);
        QStringList cut;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w);
            if (!control || !w->isVisible() || w->width() <= 1 || w->height() <= 1)
                continue;
            if (!wholeInView(w))
                cut << w->objectName();
        }
        EXPECT_TRUE(cut.isEmpty()) << "not wholly in view: " << cut.join(QLatin1Char(' ')).toStdString();
        for (QScrollArea *s : form->findChildren<QScrollArea *>()) {
            EXPECT_FALSE(s->horizontalScrollBar()->isVisible()) << "scrolls sideways";
            EXPECT_FALSE(s->verticalScrollBar()->isVisible()) << "scrolls down";
        }
        ui::ScreenRegistry::closeScreen(form);
        settle();
    }
}

// The entry screens whose number and date are filled when they open take no Tab or
// Enter there until their first entry box has had the focus, so that the screen's
// first stop is that box; from then on Up arrow reaches the date and the number.
TEST_F(MenuScreens, NumberAndDateWaitForTheFirstEntryBox)
{
    const struct Case {
        const char *menu;
        int index;
        const char *form, *first;
    } cases[] = {
        {"mnuExamSchedule", 0, "FrmExamSchedule", "Text14"},  // exam
        {"mnuExamResult", 0, "FrmResult", "Text24"},          // session
        {"mnuTimetable", 0, "FrmTimetable", "Text15"},        // class
        {"mnuHostalallotment", 0, "FrmHostalAllotment1", "Text12"}, // student
        {"mnuMreceipt", 3, "FrmStudentfeestruct", "Text19"},  // fee month
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // The boxes of the new screen that take the focus while it opens, in order.
        QStringList focusedBoxes;
        const QString form_name = QString::fromLatin1(c.form);
        QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
                if (qobject_cast<QScrollArea *>(now))
                    return; // the scroll area that holds a form, not one of its boxes
                for (QWidget *p = now; p; p = p->parentWidget())
                    if (p->objectName() == form_name) {
                        focusedBoxes << now->objectName();
                        break;
                    }
            });
        choose(c.menu, c.index);
        QObject::disconnect(watch);
        QWidget *form = nullptr;
        for (QWidget *w : main_->findChildren<QWidget *>(form_name))
            if (w->isVisible())
                form = w;
        ASSERT_NE(form, nullptr);
        QWidget *first = find<QWidget>(form, QString::fromLatin1(c.first));
        QWidget *number = find<QWidget>(form, QStringLiteral("Text1"));
        QWidget *date = find<QWidget>(form, QStringLiteral("MaskEdBox1"));
        if (focusedBoxes.isEmpty()) {
            // Not yet in the screen: Tab and Enter pass the number and the date, so
            // the screen's first stop is its first entry box.
            EXPECT_FALSE(number->focusPolicy() & Qt::TabFocus);
            EXPECT_FALSE(date->focusPolicy() & Qt::TabFocus);
        } else {
            EXPECT_EQ(focusedBoxes.first(), QString::fromLatin1(c.first)) << focusedBoxes.join(QLatin1Char(' ')).toStdString();
        }
        focus(first);
        pressKey(first, Qt::Key_Up);
        EXPECT_EQ(focused(), date);
        pressKey(Qt::Key_Up);
        EXPECT_EQ(focused(), number);
    }
}

// Closing the main window (its close box, Alt+F4, Quit) throws no typed entry away
// unasked: each screen that holds one comes to the front and asks its own Reject
// question, titled with its name; No keeps the program and every screen as they were.
// An entry saved, or a screen with nothing typed, asks nothing.
TEST_F(MenuScreens, ClosingTheMainWindowAsksBeforeTypedEntriesAreLost)
{
    const QString masterQuestion = QStringLiteral("Reject  !!!\rAre you Sure ?");
    const QString groupQuestion = QStringLiteral("Reject ???\rAre You Sure ?");
    auto &reg = ui::ScreenRegistry::instance();
    choose("mnuStudentMastercreation", 0); // Class
    QPointer<QWidget> classScreen = reg.openInstance(QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_TRUE(classScreen);
    auto *className = find<QLineEdit>(classScreen, "Text2");
    ASSERT_EQ(focused(), className);
    QTest::keyClicks(className, QStringLiteral("ROSE"));
    choose("mnuusergroup");
    QPointer<QWidget> groupScreen = reg.openInstance(QStringLiteral("mnuusergroup(0)"));
    ASSERT_TRUE(groupScreen);
    auto *groupName = find<QLineEdit>(groupScreen, "Text2");
    ASSERT_EQ(focused(), groupName);
    QTest::keyClicks(groupName, QStringLiteral("GUESTS"));
    const QString classTitle = ui::ScreenRegistry::subWindowOf(classScreen)->windowTitle();
    const QString groupTitle = ui::ScreenRegistry::subWindowOf(groupScreen)->windowTitle();
    ASSERT_FALSE(classTitle.isEmpty());

    const struct Round {
        const char *what;
        std::vector<bool> answers;
        QStringList asked, titles;
    } rounds[] = {
        {"No for the first", {false}, {masterQuestion}, {classTitle}},
        {"Yes, then No", {true, false}, {masterQuestion, groupQuestion}, {classTitle, groupTitle}},
    };
    for (const Round &r : rounds) {
        SCOPED_TRACE(r.what);
        msgs->clear();
        for (bool a : r.answers)
            msgs->answer(a);
        EXPECT_FALSE(main_->close());
        settle();
        EXPECT_EQ(msgs->texts(), r.asked);
        QStringList titles;
        for (const auto &m : msgs->shown())
            titles << m.title;
        EXPECT_EQ(titles, r.titles);
        EXPECT_TRUE(main_->isVisible());
        ASSERT_TRUE(classScreen && groupScreen);
        EXPECT_TRUE(classScreen->isVisible() && groupScreen->isVisible());
        EXPECT_EQ(className->text(), QStringLiteral("ROSE"));
        EXPECT_EQ(groupName->text(), QStringLiteral("GUESTS"));
    }
    EXPECT_EQ(reg.mdiArea()->activeSubWindow(), ui::ScreenRegistry::subWindowOf(groupScreen))
        << "the screen that was asked about last is in front";

    // The class saved, the group rejected by its own button, a master opened and left
    // untouched: nothing is asked, and the program closes.
    msgs->clear();
    msgs->yes();
    click(find<QPushButton>(classScreen, "Command2"));
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class WHERE upper(Class) = 'ROSE'")).size(), 1);
    msgs->yes();
    click(find<QPushButton>(groupScreen, "Command4"));
    settle();
    EXPECT_FALSE(groupScreen && groupScreen->isVisible());
    choose("mnuStudentMastercreation", 6); // Caste
    // A register's boxes hold what it shows, not an entry: typed into, it asks nothing.
    choose("mnuAdmission", 8); // Student A/c Ledger
    QWidget *shown = focused();
    ASSERT_TRUE(ui::isEntryBox(shown)) << (shown ? shown->objectName().toStdString() : "none");
    QTest::keyClicks(shown, QStringLiteral("1"));
    msgs->clear();
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(main_->isVisible());
}

// A change typed into the school settings (Raridi Information, from the toolbar) is an
// entry until it is in the data file: a save whose commit fails (the disk full under an
// embedded data file; the commit lost with the server and found not saved) is told, and
// closing the program still asks about the change, which stays as typed; saved, closing
// asks nothing.
TEST_F(MenuScreens, ASaveWhoseCommitFailsIsStillAskedAboutAtClosing)
{
    const QString question = QStringLiteral("Reject  !!!\rAre you Sure ?");
    const QString accept = QStringLiteral("Accept  !!!\rAre you Sure ?");
    accounts::writeStarterRows(cnn()); // the settings row a new organisation gets
    cnn().exec(QStringLiteral("UPDATE Raridi SET City = 'DEHRADUN'"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    std::unique_ptr<CommitCut> cut;
    std::unique_ptr<DataConnectionThroughCut> through;
    if (onPostgres()) {
        cut = std::make_unique<CommitCut>(testServer());
        ASSERT_TRUE(cut->start()) << cut->why().toStdString();
        through = std::make_unique<DataConnectionThroughCut>(*cut, dataFile().database, dataFile().password);
    }
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    QWidget *settings = ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo"));
    ASSERT_NE(settings, nullptr) << msgs->texts().join(QLatin1Char('|')).toStdString();
    auto *city = find<QLineEdit>(settings, "Text6");
    ASSERT_EQ(city->text(), QStringLiteral("DEHRADUN"));
    focus(city);
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("MUSSOORIE"));
    auto *save = find<QPushButton>(settings, "Command2");

    // The commit fails.
    msgs->clear();
    msgs->yes(); // Accept
    if (cut) {
        cut->arm(CommitCut::NeverArrived);
        msgs->yes(); // Reconnect?
        click(save);
    } else {
        FullDisk full(tempDir());
        click(save);
        EXPECT_GT(full.refused(), 0);
    }
    settle();
    const QStringList told = msgs->texts();
    ASSERT_GE(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.first(), accept);
    EXPECT_TRUE(told.last().startsWith(QLatin1String("The settings could not be saved.\r"))) << told.last().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT City FROM Raridi")), QStringList{"DEHRADUN"}) << "saved after all";
    EXPECT_EQ(city->text(), QStringLiteral("MUSSOORIE"));
    msgs->clear();
    msgs->no();
    EXPECT_FALSE(main_->close()) << "the change not saved is thrown away unasked";
    EXPECT_EQ(msgs->texts(), QStringList{question});
    ASSERT_TRUE(settings->isVisible());

    // Saved: nothing is asked.
    msgs->clear();
    msgs->yes();
    click(save);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList{accept});
    EXPECT_EQ(column(QStringLiteral("SELECT City FROM Raridi")), QStringList{"MUSSOORIE"});
    msgs->clear();
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

// A screen's save refused by a full disk (the disk that holds the home folder of an
// embedded data file, the database server's disk) names that disk and what to do, as the
// tools and the opening do, after the screen's words that it is not saved: never the
// engine's bare "database or disk is full", whichever way the screen words its failure
// (a master's save step, the settings' own result). The entry stays as typed, and saves
// at the next Accept once there is room.
TEST_F(MenuScreens, ASaveOnAFullDiskNamesTheDiskAndWhatToDo)
{
    accounts::writeStarterRows(cnn()); // the settings row a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    if (onPostgres())
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION test_full_disk() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = 'disk_full'; "
            "END $$"));
    // The tests' server is reached through a socket of this computer.
    const QString disk = onPostgres() ? QStringLiteral("The disk of the database server of this computer")
                                      : QStringLiteral("The disk that holds the home folder ")
                                            + QDir::toNativeSeparators(QFileInfo(dataFile().path).absolutePath());
    const QString accept = QStringLiteral("Accept  !!!\rAre you Sure ?");
    auto &reg = ui::ScreenRegistry::instance();
    const struct Case {
        const char *what;
        std::function<void()> open;
        const char *screen, *box, *typed, *table, *notSaved, *stored;
    } cases[] = {
        {"Student > Masters > Class", [&] { choose("mnuStudentMastercreation", 0); }, "mnuStudentMastercreation(0)", "Text2",
         "ROSE", "Class", "Entry Not Saved ???", "SELECT Class FROM Class WHERE upper(Class) = 'ROSE'"},
        {"Raridi Information", [&] { click(main_->toolButton(QStringLiteral("Option5"))); settle(); }, "FrmRaridiInfo",
         "Text6", "MUSSOORIE", "Raridi", "The settings could not be saved.", "SELECT City FROM Raridi WHERE City = 'MUSSOORIE'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QWidget *screen = reg.openInstance(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(QLatin1Char('|')).toStdString();
        auto *box = find<QLineEdit>(screen, c.box);
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        auto *save = find<QPushButton>(screen, "Command2");
        msgs->clear();
        msgs->yes();
        if (onPostgres()) {
            cnn().execScript(QStringLiteral("CREATE TRIGGER test_full_disk BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                                            "EXECUTE FUNCTION test_full_disk()")
                                 .arg(QLatin1String(c.table)));
            click(save);
            cnn().execScript(QStringLiteral("DROP TRIGGER test_full_disk ON %1").arg(QLatin1String(c.table)));
        } else {
            FullDisk full(tempDir());
            click(save);
            EXPECT_GT(full.refused(), 0);
        }
        settle();
        EXPECT_EQ(msgs->texts(), (QStringList{accept, QString::fromLatin1(c.notSaved) + QLatin1Char('\r') + disk
                                                          + QStringLiteral(" is full: nothing of the entry was saved.\r"
                                                                           "Make room on that disk, then accept it again.")}));
        EXPECT_TRUE(column(QString::fromLatin1(c.stored)).isEmpty()) << "saved after all";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));

        msgs->clear();
        msgs->yes();
        click(save);
        settle();
        EXPECT_EQ(msgs->texts().value(0), accept);
        EXPECT_EQ(column(QString::fromLatin1(c.stored)).size(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
    }
}

// A number that cannot be held on a full disk (the hold is a row of the data file) names
// the disk and what to do, as a save on a full disk does, never the engine's bare
// "database or disk is full": the next number that a screen opened meanwhile cannot offer
// (said each time, for the disk gets room again), and a number typed into its box as the
// box is left, whichever numbering the screen has (a master's record number, the
// operator's own, the operator group's, the receipt's). With room again, the number typed
// is held.
TEST_F(MenuScreens, ANumberThatCannotBeHeldOnAFullDiskNamesTheDiskAndWhatToDo)
{
    accounts::writeStarterRows(cnn()); // the settings row a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    if (onPostgres())
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION test_full_disk() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = 'disk_full'; "
            "END $$"));
    const QString disk = onPostgres() ? QStringLiteral("The disk of the database server of this computer")
                                      : QStringLiteral("The disk that holds the home folder ")
                                            + QDir::toNativeSeparators(QFileInfo(dataFile().path).absolutePath());
    const QString offered = disk + QStringLiteral(" is full: no number can be reserved and nothing can be saved.\r"
                                                  "Make room on that disk, then try again.");
    auto &reg = ui::ScreenRegistry::instance();
    const struct Case {
        const char *what, *menu;
        int index;
        const char *screen, *typed;
    } cases[] = {
        {"Student > Masters > Class", "mnuStudentMastercreation", 0, "mnuStudentMastercreation(0)", "7"},
        {"Utility > Operator", "mnuuser", 0, "mnuuser(0)", "8"},
        {"Utility > Operator Group", "mnuusergroup", 0, "mnuusergroup(0)", "9"},
        // (A receipt's number typed is held by its save.)
        {"Fees > Fee/Money Receipt", "mnuMreceipt", 0, "mnuMreceipt(0)", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString typed = c.typed ? QString::fromLatin1(c.typed) : QString();
        QWidget *screen = nullptr;
        QLineEdit *number = nullptr;
        const auto onFullDisk = [&](const std::function<void()> &step) {
            if (onPostgres()) {
                cnn().execScript(QStringLiteral("CREATE TRIGGER test_full_disk BEFORE INSERT OR UPDATE ON XXX FOR EACH ROW "
                                                "EXECUTE FUNCTION test_full_disk()"));
                step();
                cnn().execScript(QStringLiteral("DROP TRIGGER test_full_disk ON XXX"));
            } else {
                FullDisk full(tempDir());
                step();
                EXPECT_GT(full.refused(), 0);
            }
            settle();
        };
        msgs->clear();
        onFullDisk([&] {
            choose(c.menu, c.index);
            screen = reg.openInstance(QString::fromLatin1(c.screen));
        });
        ASSERT_NE(screen, nullptr) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(), offered.toStdString()) << "opened";
        number = find<QLineEdit>(screen, "Text1");
        EXPECT_TRUE(number->text().isEmpty());
        if (!c.typed) {
            ui::ScreenRegistry::closeScreen(screen);
            settle();
            continue;
        }

        msgs->clear();
        onFullDisk([&] {
            focus(number);
            number->selectAll();
            QTest::keyClicks(number, typed);
            pressKey(number, Qt::Key_Escape);
        });
        EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(),
                  (disk + QStringLiteral(" is full: No %1 cannot be reserved.\rMake room on that disk, then try the "
                                         "number again.")
                              .arg(typed))
                      .toStdString());
        EXPECT_EQ(number->text(), typed);

        // Room again: the number is held as the box is left.
        msgs->clear();
        focus(number);
        pressKey(number, Qt::Key_Escape);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList());
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE trim(Sno) LIKE ?"), {QLatin1Char('%') + typed}).size(), 1)
            << rows(QStringLiteral("SELECT Sno, Cn FROM XXX")).join(QLatin1Char(' ')).toStdString();
        ui::ScreenRegistry::closeScreen(screen);
        settle();
    }
}

// A register's cells typed into through its Window > Editable Window are no entry (a
// register only shows what it read, to be printed or exported; nothing typed in it is
// saved): closing the program asks nothing about it, as about a register's boxes.
TEST_F(MenuScreens, ClosingAsksNothingAboutARegisterTypedIntoInItsEditableWindow)
{
    // The register window's cell editor, from the grid window library the build made.
    const QString build = qEnvironmentVariable("RARIDI_BUILD_DIR");
    gridwin::setPluginSearchPath({QDir::cleanPath(
        (build.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..") : build)
        + QStringLiteral("/plugins"))});
    gridwin::resetForTests();
    installProgramServices();
    cnn().execScript(QStringLiteral(
        "INSERT INTO Dt (Fromyear, Toyear) VALUES ('2024-04-01', '2025-03-31');"
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Rollno, Classcode, Sectioncode, Transfer) "
        "VALUES (11, '2024-05-02', 'ASHA VERMA', 1, 1, 1, 0);"));
    // Student > Misc Reports > Admission Register, for the year.
    answerPeriod(QStringLiteral("01/04/2024"), QStringLiteral("31/03/2025"));
    choose("mnuAdmRpt", 0);
    output::FrmRaridiRegister *shown = nullptr;
    for (auto *w : main_->findChildren<output::FrmRaridiRegister *>())
        if (w->isVisible())
            shown = w;
    ASSERT_NE(shown, nullptr) << msgs->texts().join(QLatin1Char('|')).toStdString();
    ui::FlexGrid *grid = shown->MSHFlexGrid1;
    ASSERT_GE(grid->Rows(), 2);
    grid->setCurrentCell(1, 1);
    QAction *editable = shown->item(QStringLiteral("Edit"));
    ASSERT_EQ(editable->text(), QStringLiteral("Editable Window"));
    editable->trigger();
    settle();
    auto *cell = qobject_cast<QLineEdit *>(focused());
    ASSERT_TRUE(cell && shown->isAncestorOf(cell)) << "the cell editor has not the keyboard";
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("ASHA RANI VERMA"));
    settle();
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("ASHA RANI VERMA")) << "the cell did not take what was typed";
    msgs->clear();
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
    output::setRegisterGridServices({});
    gridwin::setPluginSearchPath({});
    gridwin::resetForTests();
}

// What closing the main window asks about is what the clerk typed: marks typed into a
// grid's own cells (a class's attendance) are an entry like a typed box, asked about until
// they are saved; a stored record brought up by typing its number, and left as the data
// file holds it, is none (every look-up of the day would ask otherwise); changed, it asks,
// and shown again from the file, it no longer does.
TEST_F(MenuScreens, ClosingAsksAboutMarksTypedIntoAGridButNotAboutARecordLookedUp)
{
    const QString question = QStringLiteral("Reject  !!!\rAre you Sure ?");
    cnn().execScript(QStringLiteral(
        "INSERT INTO Dt (Fromyear, Toyear) VALUES ('2024-04-01', '2025-03-31');"
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO Admission (Admissionno, Studentname, Rollno, Classcode, Sectioncode, Transfer) "
        "VALUES (11, 'ASHA VERMA', 1, 1, 1, 0);"
        "INSERT INTO Admission (Admissionno, Studentname, Rollno, Classcode, Sectioncode, Transfer) "
        "VALUES (12, 'RAVI KUMAR', 2, 1, 1, 0);"
        "INSERT INTO Busmaster (Busserialno, Busno) VALUES (1, 'MH15 AB 1234');"
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'TUITION FEE', 6);"
        "INSERT INTO Empmaster (Empno, Empname) VALUES (1, 'RAM KUMAR');"));
    auto &reg = ui::ScreenRegistry::instance();
    // Enter on a blank look-up box opens its list on no row; Down stands on its first row,
    // and Enter takes it.
    auto enterThroughList = [](QWidget *box) {
        whenModal(QStringLiteral("FrmSelection"), [](QWidget *list) {
            pressKey(focused() ? focused() : list, Qt::Key_Down);
            pressKey(focused() ? focused() : list, Qt::Key_Return);
        });
        pressKey(box, Qt::Key_Return);
        settle();
    };

    // Student > Attendence: the class and section from their lists, the date, then "A" for
    // the first student in the grid.
    choose("mnuAdmission", 3);
    QWidget *sheet = reg.openInstance(QStringLiteral("mnuAdmission(3)"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(focused(), find<QLineEdit>(sheet, "Text15"));
    enterThroughList(focused());
    // A class chosen from its list, nothing typed: an entry begun all the same.
    EXPECT_EQ(find<QLineEdit>(sheet, "Text15")->text(), QStringLiteral("NURSERY"));
    EXPECT_TRUE(ui::holdsUnsavedEntry(sheet)) << "a choice from a list is no entry";
    ASSERT_EQ(focused(), find<QLineEdit>(sheet, "Text16"));
    enterThroughList(focused());
    pressKey(Qt::Key_Return); // the date as it stands
    auto *marks = find<ui::FlexGrid>(sheet, "MSHFlexGrid1");
    ASSERT_EQ(focused(), marks);
    ASSERT_EQ(marks->Rows(), 3);
    marks->setCurrentCell(1, 5);
    pressKey(marks, Qt::Key_A);
    settle();
    ASSERT_EQ(marks->TextMatrix(1, 5), QStringLiteral("A"));
    msgs->clear();
    msgs->no();
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(msgs->texts(), QStringList{question}) << "the marks typed are asked about";
    ASSERT_TRUE(sheet->isVisible());
    // Saved (Esc to Accept, Enter, Yes), the sheet asks no more.
    focus(marks);
    pressKey(marks, Qt::Key_Escape);
    msgs->clear();
    msgs->yes();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM SAttendance")), QStringList{"1"}) << msgs->texts().join('|').toStdString();
    EXPECT_FALSE(ui::holdsUnsavedEntry(sheet));

    // Stored records brought up by their numbers: Up arrow to the number box, the number,
    // Enter.
    const struct LookUp {
        const char *what;
        const char *menu;
        int index;
        const char *number, *shows, *stored;
    } lookUps[] = {
        {"Student > Class", "mnuStudentMastercreation", 0, "1", "Text2", "NURSERY"},
        {"Transport > Raridi Bus", "mnuTransportMasterCreation", 0, "1", "Text2", "MH15 AB 1234"},
        {"Fees > Fee Account", "mnuFeeMasterCreation", 0, "101", "Text2", "TUITION FEE"},
        {"Employee > Bio-Data", "mnuEmployeemenu", 0, "1", "Text2", "RAM KUMAR"},
    };
    auto lookUp = [&](const LookUp &l) -> QWidget * {
        choose(l.menu, l.index);
        QWidget *screen = reg.openInstance(QStringLiteral("%1(%2)").arg(QLatin1String(l.menu)).arg(l.index));
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        for (int i = 0; i < 3 && focused() != number; ++i)
            pressKey(Qt::Key_Up);
        EXPECT_EQ(focused(), number) << "Up arrow does not reach the number";
        QTest::keyClicks(number, QString::fromLatin1(l.number));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(find<QLineEdit>(screen, QString::fromLatin1(l.shows))->text(), QString::fromLatin1(l.stored));
        return screen;
    };
    for (const LookUp &l : lookUps) {
        SCOPED_TRACE(l.what);
        QWidget *screen = lookUp(l);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(ui::holdsUnsavedEntry(screen));
    }
    // A record looked up and then changed asks; shown again as stored, it does not.
    QWidget *classes = lookUp(lookUps[0]);
    QTest::keyClicks(find<QLineEdit>(classes, "Text2"), QStringLiteral(" A"));
    msgs->clear();
    msgs->no();
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(msgs->texts(), QStringList{question});
    lookUp(lookUps[0]);
    msgs->clear();
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

// What closing the program asks about a screen, as a clerk leaves it: a record only
// looked up (its number typed, or PgUp to it) and shown as the data file holds it is no
// entry, and nothing is asked about it; a change typed into it afterwards is, and so is
// an entry begun on a screen that saves what is typed in it under a report's item (the
// class book list), and so is a tick given alone (an SMS setting's choice); an option button
// that stands ticked, ticked again, changes nothing and is no entry.
TEST_F(MenuScreens, ClosingAsksAboutWhatWasTypedNotAboutARecordOnlyLookedUp)
{
    accounts::writeStarterRows(cnn()); // the voucher types a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'ASHA VERMA', 2);"
        "INSERT INTO Voucher (Mno, Mdate, Vchtype, Mop, noitem) VALUES ('CRV1', '2024-05-02', 1, 'C', 1);"
        "INSERT INTO Voucherdetail (Mno, Detailno, Pcode, Type, Cramount, Dramount, Vchtype, Mdate) "
        "VALUES ('CRV1', 1, 101, 'CR', 50000, 0, 1, '2024-05-02');"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Payable, Paid) VALUES (12, '2024-05-10', 101, 0, 0, 0);"
        "INSERT INTO AttendanceType (Sno, Attendancetype, Sname, Type, CountDays) VALUES (1, 'PRESENT', 'P', 'P', 1)"));
    // A key pressed (0: the text typed) where the keyboard is.
    struct Key {
        int key;
        const char *text = "";
    };
    const Key enter{Qt::Key_Return}, up{Qt::Key_Up};
    const struct Case {
        const char *what;
        const char *menu;
        int index;
        std::vector<Key> keys;
        bool asked;
    } cases[] = {
        {"Voucher > Party Account, a stored account shown by its number", "mnuAccountmastercreation", 0,
         {{0, "101"}, enter}, false},
        {"Voucher > Party Account, the account shown and its name changed", "mnuAccountmastercreation", 0,
         {{0, "101"}, enter, enter, {0, "ASHA RANI"}}, true},
        {"Voucher > Voucher Type, a stored type shown by its number", "mnuAccountmastercreation", 2,
         {{0, "1"}, enter}, false},
        {"Voucher > Multi - Voucher Entry, a stored voucher of a type chosen by name, shown by PgUp",
         "mnumultivoucher", 0, {up, up, up, {0, "CASH RECEIPT"}, enter, {Qt::Key_PageUp}, enter}, false},
        {"Stock > Sale, a stored invoice shown by its number", "mnusale", 0, {up, up, {0, "12"}, enter}, false},
        {"Misc > Book List, a class's list begun", "MnuBookList", 0, {{0, "1"}}, true},
        {"Staff > Attendance Type, a stored type shown by its number", "mnuEmpMastercreation", 0,
         {up, {0, "1"}, enter, enter}, false},
        {"Staff > Attendance Type, a stored type's kind changed with the arrow and nothing typed", "mnuEmpMastercreation",
         0, {up, {0, "1"}, enter, enter, {Qt::Key_Down}}, true},
        {"Staff > Attendance Type, a stored type's kind ticked again with Space", "mnuEmpMastercreation", 0,
         {up, {0, "1"}, enter, enter, {Qt::Key_Space}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.menu, c.index);
        QWidget *screen = ui::ScreenRegistry::instance().openInstance(common::MenuTree::key(QString::fromLatin1(c.menu), c.index));
        ASSERT_NE(screen, nullptr);
        for (const Key &k : c.keys) {
            ASSERT_TRUE(focused() && screen->isAncestorOf(focused()));
            if (k.key)
                pressKey(k.key);
            else
                QTest::keyClicks(focused(), QString::fromLatin1(k.text));
            settle();
        }
        msgs->clear();
        if (c.asked)
            msgs->no();
        // What the main window's closing asks (a No keeps it open).
        EXPECT_EQ(ui::mayThrowAwayEntries(main_), !c.asked);
        EXPECT_EQ(msgs->texts(), c.asked ? QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")} : QStringList());
        MsgScript lenient(MsgScript::Lenient);
        closeAllScreens();
    }
}

// Voucher > Multi - Voucher Entry, a day's long voucher keyed in: each line added at its Ok
// stands in view in the lines' grid below the boxes, however many lines came before it (long
// party names among them), and closing the program asks about the voucher not yet accepted.
TEST_F(MenuScreens, EachVoucherLineAddedStandsInViewInItsGrid)
{
    accounts::writeStarterRows(cnn());
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    auto partyName = [](int i) {
        return QStringLiteral("SHRI RAMCHANDRA VISHWANATH KULKARNI-DESHPANDE %1").arg(i, 2, 10, QLatin1Char('0'));
    };
    for (int i = 1; i <= 40; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"), {1000 + i, partyName(i)});
    choose("mnumultivoucher");
    QWidget *voucher = ui::ScreenRegistry::instance().openInstance(QStringLiteral("mnumultivoucher(0)"));
    ASSERT_NE(voucher, nullptr);
    auto *lines = find<ui::FlexGrid>(voucher, "MSHFlexGrid1");
    auto named = [](const char *name) { return focused() && focused()->objectName() == QLatin1String(name); };
    ASSERT_TRUE(named("Text23")) << "the mode of payment";
    QTest::keyClicks(focused(), QStringLiteral("CASH"));
    pressKey(Qt::Key_Return);
    QStringList outOfView;
    for (int l = 1; l <= 25; ++l) {
        ASSERT_TRUE(named("Text21")) << "line " << l;
        QTest::keyClicks(focused(), l % 2 ? QStringLiteral("CR") : QStringLiteral("DR"));
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(named("Text5")) << "line " << l;
        QTest::keyClicks(focused(), partyName(l));
        pressKey(Qt::Key_Return);
        for (int i = 0; i < 4 && !named("Command1"); ++i) {
            if (auto *amount = qobject_cast<QLineEdit *>(focused()); amount && amount->text().isEmpty())
                QTest::keyClicks(amount, QStringLiteral("12345.50"));
            pressKey(Qt::Key_Return);
        }
        ASSERT_TRUE(named("Command1")) << "line " << l << " does not reach its Ok";
        pressKey(Qt::Key_Return);
        settle();
        ASSERT_EQ(lines->Rows(), l + 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
        const QRect cell = lines->visualRect(lines->model()->index(l, 1));
        if (cell.top() < 0 || cell.bottom() > lines->viewport()->rect().bottom())
            outOfView << QString::number(l);
    }
    EXPECT_TRUE(outOfView.isEmpty()) << "lines added out of the grid's view: "
                                     << outOfView.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(lines->TextMatrix(25, 1), partyName(25));
    msgs->clear();
    msgs->no();
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")});
}

// An amount box left holding no amount (pasted: the box takes only digits, "." and "-"
// from the keyboard) is refused with a message that names the box by its caption, and
// the focus stays in it, on every screen whose boxes are checked as they are left.
TEST_F(MenuScreens, AnAmountBoxLeftHoldingNoAmountIsRefusedByName)
{
    const struct Case {
        const char *menu;
        int index;
        const char *box, *caption;
    } cases[] = {
        {"mnuTransportServiceStart", 0, "Text7", "Fee Charge"},  // Transport > Service Start
        {"mnuTransportMasterCreation", 1, "Text12", "Charge"},   // Transport > Bus-Stop Master
        {"mnuHostalMasterCreation", 0, "Text10", "Room Charges"}, // Hostel > Hostel Master
        {"mnuHostalallotment", 0, "Text7", "Fee Charge"},         // Hostel > Allotment
        {"mnuLibMastercreation", 0, "Text6", "Price"},            // Library > Book Master
        {"mnuMreceipt", 6, "Text6", "Amount"},                    // Fees > Class Fee Structure
        {"mnumultivoucher", 0, "Text6", "Cr Amount"},             // Accounts > Voucher
    };
    auto *mdi = main_->findChild<QMdiArea *>();
    ASSERT_NE(mdi, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.box);
        choose(c.menu, c.index);
        ASSERT_NE(mdi->activeSubWindow(), nullptr);
        QWidget *form = mdi->activeSubWindow()->widget();
        auto *box = find<QLineEdit>(form, QString::fromLatin1(c.box));
        msgs->clear();
        focus(box);
        box->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("2abc"));
        box->paste();
        ASSERT_EQ(box->text(), QStringLiteral("2abc"));
        pressKey(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("%1: \"2abc\" is not a valid amount.").arg(QString::fromLatin1(c.caption))});
        EXPECT_EQ(focused(), box);
        box->clear();
        ui::ScreenRegistry::closeScreen(form);
        settle();
    }
}

// Library > Master Creation > Books: a book that nothing else uses is deleted with its
// recommended-for rows and its own stock item, all three kept in the recycle bin; a book
// that is issued, bought or sold stays, and the refusal names the record that uses it.
TEST_F(MenuScreens, ABookDeletesWithItsOwnStockItemUnlessAnotherRecordUsesIt)
{
    cnn().execScript(QStringLiteral("INSERT INTO Recomended (Recomendedno, Recomended) VALUES (1, 'CLASS V');"));
    choose("mnuLibMastercreation", 0);
    QWidget *form = nullptr;
    for (QWidget *w : main_->findChildren<QWidget *>(QStringLiteral("frmBookmaster1")))
        if (w->isVisible())
            form = w;
    ASSERT_NE(form, nullptr);
    auto *number = find<QLineEdit>(form, QStringLiteral("Text1"));
    const QStringList titles{"GODAN", "GITANJALI", "NIRMALA", "KARMABHUMI"};
    for (const QString &title : titles) {
        typeInto(find<QLineEdit>(form, QStringLiteral("Text2")), title);
        find<QLineEdit>(form, QStringLiteral("Text20"))->setText(QStringLiteral("CLASS V"));
        click(find<QPushButton>(form, QStringLiteral("Command9")));
        msgs->yes();
        click(find<QPushButton>(form, QStringLiteral("Command2")));
    }
    ASSERT_EQ(column(QStringLiteral("SELECT Title FROM Bookmaster ORDER BY Bookserialno")), titles)
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    auto stockItem = [&](int book) {
        return column(QStringLiteral("SELECT Pno1 FROM Bookmaster WHERE Bookserialno = ?"), {book}).value(0).toLongLong();
    };
    // The second book is issued, the third bought, the fourth sold.
    cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (1, ?, 1, 0)"), {stockItem(2)});
    cnn().exec(QStringLiteral("INSERT INTO Purchasedetail (Sno, Pno1, Qty) VALUES (1, ?, 1)"), {stockItem(3)});
    cnn().exec(QStringLiteral("INSERT INTO Saledetail (Sno, Pno1, Qty) VALUES (1, ?, 1)"), {stockItem(4)});

    const struct Case {
        int book;
        const char *refusal; // empty: deleted
    } cases[] = {
        {2, "Book In Use By Book Issue Record, Delete Not Allowed ???"},
        {3, "Book In Use By Purchase Record, Delete Not Allowed ???"},
        {4, "Book In Use By Sale Record, Delete Not Allowed ???"},
        {1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.book);
        const qint64 item = stockItem(c.book);
        number->setText(QString::number(c.book)); // the book shows as its number is typed
        ASSERT_EQ(find<QLineEdit>(form, QStringLiteral("Text2"))->text(), titles[c.book - 1]);
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(form, QStringLiteral("Command3")));
        const bool refused = *c.refusal;
        EXPECT_EQ(msgs->texts().value(1), QString::fromLatin1(c.refusal)) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Bookmaster WHERE Bookserialno = ?"), {c.book}),
                  QStringList{refused ? "1" : "0"});
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM BookRecomended WHERE Bookserialno = ?"), {c.book}),
                  QStringList{refused ? "1" : "0"});
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = ?"), {item}),
                  QStringList{refused ? "1" : "0"});
    }
    // The one deleted book is in the bin with its recommended-for row and its stock item.
    ASSERT_EQ(recycled(), QStringList{"Bookmaster|1|BOOK MASTER"});
    const auto entry = common::readRecycleEntry(cnn(), column(QStringLiteral("SELECT Sno FROM DeleRec")).value(0).toLongLong());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->master.rows.size(), 1u);
    QStringList details;
    for (const common::RecycleTable &t : entry->details)
        details << t.table + QLatin1Char(' ') + QString::number(t.rows.size());
    EXPECT_EQ(details, (QStringList{"BookRecomended 1", "Product 1"}));
    EXPECT_EQ(find<QPushButton>(form, QStringLiteral("Command2"))->text(), QStringLiteral("&Accept"));
    ui::ScreenRegistry::closeScreen(form);
    settle();
}

// Hostel > Allotment Register, Room Transfer Register and Release/Discharge Register: a
// register window titled with the register, its list under the headings.
TEST_F(MenuScreens, HostelRegistersShowTheirLists)
{
    const struct Case {
        const char *menu, *title, *lastHeading;
    } cases[] = {
        {"mnuAllotregister", "Allotment Register", "Hostal Name"},
        {"mnuRtransRegister", "Room Transfer Register", "To Hostal Name"},
        {"mnuHostalReleaseRegister", "Release/Discharge Register", "Hostal Name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QList<QWidget *> before;
        for (QWidget *w : main_->findChildren<output::FrmRaridiRegister *>())
            before << w;
        choose(c.menu);
        output::FrmRaridiRegister *shown = nullptr;
        for (auto *w : main_->findChildren<output::FrmRaridiRegister *>())
            if (!before.contains(w))
                shown = w;
        ASSERT_NE(shown, nullptr) << "no register window";
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(shown);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(sub->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(shown->title(), QString::fromLatin1(c.title));
        auto *grid = shown->MSHFlexGrid1;
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("No"));
        EXPECT_EQ(grid->TextMatrix(0, grid->Cols() - 1), QString::fromLatin1(c.lastHeading));
        sub->close();
        settle();
    }
}

// Account > Trial Balance ( Profit/Loss ): its title bar names it, and it opens at its
// top, with its heading in view.
TEST_F(MenuScreens, TrialBalanceIsTitledAndOpensAtItsHeading)
{
    choose("mnuTrialbalance");
    QWidget *w = nullptr;
    for (QWidget *x : main_->findChildren<QWidget *>(QStringLiteral("FrmBSheetdetail")))
        if (x->isVisible())
            w = x;
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(w);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Trial Balance"));
    auto *heading = find<QLabel>(w, QStringLiteral("Label3"));

    EXPECT_TRUE(heading->text().startsWith(QStringLiteral("Trial Balance As On ")));
    EXPECT_TRUE(wholeInView(heading)) << "the heading is scrolled out of view";
    EXPECT_TRUE(wholeInView(find<QLabel>(w, QStringLiteral("Label1"))));
}


// Both trial balances: the help line under the main window, which names the window the
// keyboard is in, names the trial balance once it is shown.
TEST_F(MenuScreens, BothTrialBalancesNameThemselvesInTheHelpLine)
{
    cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (901, 'SUNDRY DEBTORS')"));
    const struct Case {
        const char *menu;
        bool asksGroups;
        const char *title;
    } cases[] = {{"mnuTrialbalance", false, "Trial Balance"}, {"mnuAcbalance", true, "Trial Balance (A/c Group)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        if (c.asksGroups)
            withModal([&] { choose(c.menu); },
                      [](QWidget *options) { test::click(find<QPushButton>(options, "Command1")); });
        else
            choose(c.menu);
        QWidget *w = nullptr;
        for (QWidget *x : main_->findChildren<QWidget *>(QStringLiteral("FrmBSheetdetail")))
            if (x->isVisible())
                w = x;
        ASSERT_NE(w, nullptr);
        find<QWidget>(w, "MSHFlexGrid1")->setFocus();
        settle();
        const QString help = main_->statusBar()->currentMessage();
        EXPECT_TRUE(help.endsWith(QStringLiteral(" | ") + QString::fromLatin1(c.title))) << help.toStdString();
        EXPECT_FALSE(help.contains(QStringLiteral("Balance Sheet"))) << help.toStdString();
        ui::ScreenRegistry::closeScreen(w);
        settle();
    }
}

// The "+" beside a lookup box reads "+" on every screen that has one: the bus service,
// the bus and the book masters among them.
TEST_F(MenuScreens, AddButtonsShowTheirPlus)
{
    const struct Case {
        const char *menu;
        int index;
        int adds;
    } cases[] = {
        {"mnuTransportServiceStart", 0, 2},   // Transport > Start/Stop Service: bus stop, bus
        {"mnuTransportMasterCreation", 0, 2}, // Transport > Master Creation > Raridi Bus: driver, stop
        {"mnuLibMastercreation", 0, 5},       // Library > Master Creation > Books
    };
    auto *mdi = main_->findChild<QMdiArea *>();
    ASSERT_NE(mdi, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        choose(c.menu, c.index);
        QMdiSubWindow *sub = mdi->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QStringList captions;
        for (QPushButton *b : sub->findChildren<QPushButton *>())
            if (b->isVisible() && b->toolTip().startsWith(QStringLiteral("Click Here To Add New")))
                captions << b->text();
        EXPECT_EQ(captions, QStringList(c.adds, QStringLiteral("+")));
        closeAllScreens();
        settle();
    }
}

// Misc > Book List names its boxes as the clerk knows them.
TEST_F(MenuScreens, BookListNamesItsBoxes)
{
    choose("MnuBookList");
    QMdiSubWindow *sub = main_->findChild<QMdiArea *>()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    QStringList labels;
    for (QLabel *l : sub->findChildren<QLabel *>())
        if (l->isVisible())
            labels << l->text();
    for (const char *caption : {"SERIAL NO", "CLASS  ", "BOOK NAME", "PRICE", "REMARKS"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(caption))) << caption << " not among " << labels.join('|').toStdString();
}

// Account > P/L Account on a year of nine-figure collections: the window's title bar
// names it, the GRAND TOTAL caption and every total show whole in their cells, and the
// window lies in the working area.
TEST_F(MenuScreens, ProfitAndLossShowsNineFigureTotalsWhole)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The organisation's year, as its data file holds it.
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    const accounts::FinancialYear year = accounts::readFinancialYear(cnn());
    ASSERT_FALSE(year.from.isNull());
    cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Paid) VALUES (1, ?, ?), (2, ?, ?)"),
               {year.from, Money::parse(QStringLiteral("49927072.75")), year.from.addMonths(1),
                Money::parse(QStringLiteral("49927072.75"))});
    choose("mnuplacc");
    QWidget *w = nullptr;
    for (QWidget *x : main_->findChildren<QWidget *>(QStringLiteral("FrmPlAccount")))
        if (x->isVisible())
            w = x;
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(w);
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowTitle().trimmed().isEmpty()) << "the title bar is empty";
    auto *grid = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid1"));
    const int total = grid->Rows() - 1;
    EXPECT_EQ(grid->TextMatrix(total, 0), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(grid->TextMatrix(total, 10), QStringLiteral("99854145.50 Dr"));
    for (int c = 0; c <= 10; ++c)
        for (int r = 0; r < grid->Rows(); ++r) {
            const QString text = grid->TextMatrix(r, c);
            if (text.isEmpty())
                continue;
            const int room = grid->cellRect(r, c).width() - 6; // the cell's text inset
            EXPECT_LE(QFontMetrics(grid->cellFont(r, c)).horizontalAdvance(text), room)
                << "row " << r << " column " << c << " cuts \"" << text.toStdString() << "\"";
        }
    EXPECT_TRUE(wholeInView(w)) << "the window is larger than the working area";
}

// Utility > Backup opens the backup window of the login at any time, on the destination
// used last.
TEST_F(MenuScreens, UtilityBackupOpensTheBackupWindow)
{
    const QString dest = tempDir() + QStringLiteral("/usb");
    QDir().mkpath(dest);
    tools::rememberBackupDestination(dest);
    bool shown = false;
    whenModal(QStringLiteral("FrmBackup"), [&](QWidget *w) {
        shown = true;
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("Text2"))->text(), dest);
        click(find<QAbstractButton>(w, QStringLiteral("Command4")));
    });
    choose("mnuimbackup");
    EXPECT_TRUE(shown);
}

// The lists of files a clerk meets show the home folder, the open data file and its
// -wal and -shm in it, and leave them to SQLite: another program that opens and closes
// the data file while the list is shown does not take itself for the file's last user
// (it would fold the -wal into the file and remove it, and this program would go on
// writing into the removed one), and this program's next save is seen by a third.
TEST_F(MenuScreens, FileListsLeaveTheOpenDataFileToSqlite)
{
    QDir(tempDir()).mkpath(QStringLiteral("Reports"));
    const struct Case {
        const char *what;
        const char *menu;
        int index;
        const char *window;
        const char *list;
        bool filesOnly; // on PostgreSQL the item offers the organisations instead
    } cases[] = {
        {"Utility > Backup", "mnuimbackup", 0, "FrmBackup", "Dir1", false},
        {"the Open window of Copy Records", "mnuservicesmenu", 5, "QFileDialog", "listView", true},
    };
    // The real Open window, not the suite's guard that stands in for it.
    struct RealDialogs {
        ui::FileDialogs::Handler guard = ui::FileDialogs::setHandler({});
        ~RealDialogs() { ui::FileDialogs::setHandler(std::move(guard)); }
    } realDialogs;
    const QString wal = dataFile().path + QStringLiteral("-wal");
    const QString classes = QStringLiteral("SELECT Class FROM Class ORDER BY Classcode");
    int code = 0;
    for (const Case &c : cases) {
        if (c.filesOnly && onPostgres())
            continue;
        SCOPED_TRACE(c.what);
        ++code;
        common::Cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"),
                           {code, QStringLiteral("BEFORE %1").arg(code)});
        const QStringList before = column(classes);
        if (!onPostgres()) {
            ASSERT_TRUE(QFile::exists(wal));
        }
        QStringList seen;
        whenModal(QString::fromLatin1(c.window), [&](QWidget *w) {
            // The list shows the home folder once it has looked at its files.
            ASSERT_TRUE(waitUntilListed(find<QAbstractItemView>(w, QString::fromLatin1(c.list))))
                << "the home folder was not listed";
            seen = rowsReadByAnotherProgram(classes);
            qobject_cast<QDialog *>(w)->reject();
        });
        choose(c.menu, c.index);
        EXPECT_EQ(seen, before);
        if (!onPostgres()) {
            EXPECT_TRUE(QFile::exists(wal)) << "the other program removed the -wal of the open data file";
        }
        common::Cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"),
                           {code + 100, QStringLiteral("AFTER %1").arg(code)});
        EXPECT_EQ(rowsReadByAnotherProgram(classes), column(classes));
    }
}

// Copy Records' list of the other file's tables, as a clerk finds and ticks a table:
// typing a table's name moves to it and ticks nothing on the way; Space or a click
// ticks and unticks; Accept names the ticked tables and asks once, No leaving the
// window open with nothing copied, Yes replacing only the ticked table's rows.
TEST_F(MenuScreens, CopyRecordsTicksOnlyWhatTheClerkTicksAndAsksBeforeReplacing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    if (onPostgres())
        GTEST_SKIP() << "on PostgreSQL the other data file is chosen from the organisation list";
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("backup"));
    {
        db::Connection o = db::Connection::open(other);
        o.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (7, 70, 'M', 1, 5000)"));
    }
    cnn().execScript(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (3, 30, 'M', 1, 900);"
                                    "INSERT INTO Occupation (Occupationcode, Occupation) VALUES (1, 'FARMER')"));
    const QString lines = QStringLiteral("SELECT Sno, Tono, Adjust FROM Moneydetail1 ORDER BY Sno");
    const QStringList kept = rows(lines);
    const QStringList occupations = rows(QStringLiteral("SELECT * FROM Occupation"));
    QStringList questions;
    auto typeName = [](QWidget *list, const char *name) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not the last one's end
        typeInto(list, QString::fromLatin1(name));
    };
    FileDialogScript files;
    files.answer(other.path);
    whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
        auto *list = find<QListWidget>(w, QStringLiteral("List1"));
        auto ticked = [list] {
            QStringList out;
            for (QListWidgetItem *it : list->selectedItems())
                out << it->text();
            return out;
        };
        typeName(list, "MONEYDETAIL1");
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("MONEYDETAIL1"));
        EXPECT_EQ(ticked(), QStringList());
        pressKey(list, Qt::Key_Space);
        typeName(list, "OPFEE");
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("OPFEE"));
        EXPECT_EQ(ticked(), QStringList{QStringLiteral("MONEYDETAIL1")});
        pressKey(list, Qt::Key_Space);
        EXPECT_EQ(ticked().size(), 2);
        pressKey(list, Qt::Key_Space);
        pressKey(list, Qt::Key_Up);
        pressKey(list, Qt::Key_Down);
        EXPECT_EQ(ticked(), QStringList{QStringLiteral("MONEYDETAIL1")});
        QListWidgetItem *occupation = list->findItems(QStringLiteral("OCCUPATION"), Qt::MatchExactly).value(0);
        ASSERT_NE(occupation, nullptr);
        list->scrollToItem(occupation);
        click(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(occupation).center());
        EXPECT_TRUE(occupation->isSelected());
        click(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(occupation).center());
        EXPECT_FALSE(occupation->isSelected());
        // No: nothing is copied and the window stays for another choice.
        msgs->no();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(rows(lines), kept);
        questions = msgs->texts();
        // Yes: the ticked table alone. (This test's own connection stands aside first:
        // another program with the file open would be refused.)
        cnn().close();
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
    });
    choose("mnuservicesmenu", 5);
    cnn() = db::Connection::open(dataFile());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.value(0), QStringLiteral("Copy Records ???\rThe rows of MONEYDETAIL1 in the open data file are "
                                                 "deleted and replaced by those of %1, after a safety copy of the open "
                                                 "data file is made.\rAre You Sure ?")
                                      .arg(QDir::toNativeSeparators(other.path)));
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Copy Records Successfully !!!\rThe data file as it was before "
                                                       "is kept as the safety copy ")))
        << msgs->last().toStdString();
    EXPECT_EQ(rows(lines), QStringList{QStringLiteral("7|70|5000")});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Occupation")), occupations);
}


// The tools that can take long, from their menu items: each shows its steps in the
// program's progress window, captioned with the tool's name, and while it works the
// program goes on with its events, its windows' paintings among them (a timer set
// before the click fires while the window stands).
TEST_F(MenuScreens, TheLongToolsShowTheirStepsInTheProgressWindowAndKeepTheWindowsDrawn)
{
    cnn().execScript(QStringLiteral("INSERT INTO Voucher (Mno, Mdate) VALUES ('V1', '2024-06-01');"
                                    "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount) VALUES "
                                    "('V1', 'X1', 1, 100, 0), ('SJUNK1', 'JUNK1', 1, 5, 0)"));
    const struct Case {
        const char *menu;
        int index;
        const char *tool;
        const char *done;
    } cases[] = {
        {"mnudataverification", 0, "Data Verification", "Data Verification Completed Successfully !!!"},
        {"mnuaccountverification", 0, "Account Verification", "Acount Verification Completed Successfully !!!"},
        {"mnurepairdate", 0, "Repair Database", "Database Repaired Successfully !!!"},
        {"mnuservicesmenu", 2, "Copy Data", "Copy Data Successfully !!!"},
        {"mnuimbackup", 0, "Backup", "Backup Done In "},
        {"mnuservicesmenu", 1, "Clear Data", "Clear Data Successfully !!!"},
    };
    const QString usb = tempDir() + QStringLiteral("/usb");
    QDir().mkpath(usb);
    tools::rememberBackupDestination(usb);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        cnn().close(); // this test's own look at the file stands aside: it would be another desktop
        msgs->clear();
        msgs->yes();
        QStringList captions;
        QTimer meanwhile;
        meanwhile.setInterval(0);
        QObject::connect(&meanwhile, &QTimer::timeout, &meanwhile, [&] {
            if (QWidget *w = ui::standingProgressWindow(); w && !captions.contains(w->windowTitle()))
                captions << w->windowTitle();
        });
        if (QLatin1String(c.menu) == QLatin1String("mnuimbackup"))
            whenModal(QStringLiteral("FrmBackup"), [](QWidget *w) { click(find<QAbstractButton>(w, QStringLiteral("Command5"))); });
        meanwhile.start();
        choose(c.menu, c.index);
        meanwhile.stop();
        cnn() = db::Connection::open(dataFile());
        EXPECT_TRUE(msgs->last().startsWith(QString::fromLatin1(c.done))) << qPrintable(msgs->texts().join(" | "));
        ASSERT_FALSE(captions.isEmpty()) << "no progress window stood while the tool worked";
        for (const QString &caption : captions)
            EXPECT_TRUE(caption.startsWith(QString::fromLatin1(c.tool))) << qPrintable(caption);
        EXPECT_EQ(ui::standingProgressWindow(), nullptr) << "the progress window goes with the tool";
        EXPECT_TRUE(common::Cnn().isOpen()) << "the program goes on with its data file";
    }
}

// The whole-file tools from their menu items, one after another in one minute, on a data
// file with its masters and receipts: each says that it is done and names the safety copy
// it kept, no copy is replaced, each holds the data file as it was before its own tool,
// and the program goes on with its data file.
TEST_F(MenuScreens, TheWholeFileToolsFromTheirMenuItemsEachKeepAndNameACopyOfTheirOwn)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
                                    "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
                                    "INSERT INTO State (StateCode, State) VALUES (5, 'DELHI')"));
    for (int no = 11; no <= 13; ++no)
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Classcode, Sectioncode, "
                                  "Rollno, Transfer) VALUES (?, ?, ?, 1, 1, ?, 0)"),
                   {no, Date(2024, 4, 1), QStringLiteral("PUPIL %1").arg(no), no});
    // The backup that Copy Records takes the cities of (an SQLite file, as the backup makes it).
    const QString backup = tempDir() + QStringLiteral("/usb/Backup/1712260940/data.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(backup).absolutePath()));
    db::Schema::createDataFile(db::ConnectionInfo::sqlite(backup));
    {
        db::Connection b = db::Connection::open(db::ConnectionInfo::sqlite(backup));
        b.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'AGRA', 5)"));
    }
    if (onPostgres()) // the organisation list that Copy Records offers first, as the program's start makes it
        db::Schema::createDataFile(db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db")));
    struct Tool {
        const char *menu;
        int index;
        const char *done;
    };
    const Tool clear{"mnuservicesmenu", 1, "Clear Data Successfully !!!"};
    const Tool copyData{"mnuservicesmenu", 2, "Copy Data Successfully !!!"};
    const Tool repair{"mnurepairdate", 0, "Database Repaired Successfully !!!"};
    const Tool copyRecords{"mnuservicesmenu", 5, "Copy Records Successfully !!!"};
    const Tool walk[] = {clear, copyData, repair, copyRecords, clear, repair, copyData, clear, copyRecords};
    QStringList copies;
    for (int k = 0; k < int(std::size(walk)); ++k) {
        const Tool &t = walk[k];
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(k).arg(QLatin1String(t.done)).toStdString());
        // What the file holds before this tool: city 100 + k and receipt 1000 + k.
        cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, 5)"),
                   {100 + k, QStringLiteral("BEFORE %1").arg(k)});
        cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Remarks) VALUES (?, ?, 500, 'R')"),
                   {1000 + k, Date(2024, 6, 10)});
        cnn().close(); // this test's own look at the file stands aside: it would be another desktop
        msgs->clear();
        FileDialogScript files;
        if (t.menu == copyRecords.menu && t.index == copyRecords.index) {
            files.answer(backup);
            if (onPostgres())
                whenModal(QStringLiteral("FrmOrganisationChoice"), [](QWidget *w) {
                    click(find<QPushButton>(w, QStringLiteral("Command2"))); // Data File...
                });
            whenModal(QStringLiteral("Vq_FrmCopyData"), [this](QWidget *w) {
                auto *list = find<QListWidget>(w, QStringLiteral("List1"));
                list->setCurrentItem(list->findItems(QStringLiteral("CITY"), Qt::MatchExactly).value(0),
                                     QItemSelectionModel::NoUpdate);
                pressKey(list, Qt::Key_Space);
                msgs->yes();
                click(find<QPushButton>(w, QStringLiteral("Command2")));
            });
        } else {
            msgs->yes();
        }
        const QStringList before = common::safetyCopiesOf(dataFile());
        choose(t.menu, t.index);
        cnn() = db::Connection::open(dataFile());
        QString made;
        for (const QString &c : common::safetyCopiesOf(dataFile()))
            if (!before.contains(c))
                made = c;
        ASSERT_FALSE(made.isEmpty()) << msgs->texts().join(" | ").toStdString();
        EXPECT_FALSE(copies.contains(made));
        copies << made;
        EXPECT_EQ(msgs->last(), QString::fromLatin1(t.done) + QLatin1Char('\r') + common::safetyCopyWords(dataFile(), made)
                                    + QLatin1Char('\r') + common::keptCopiesWords(dataFile()))
            << msgs->texts().join(" | ").toStdString();
        // Every tool's copy so far, this one's included, is counted as kept.
        EXPECT_TRUE(msgs->last().contains(QStringLiteral("\r%1 %2 of this data file %3 kept ")
                                              .arg(k + 1)
                                              .arg(k == 0 ? QStringLiteral("safety copy") : QStringLiteral("safety copies"),
                                                   k == 0 ? QStringLiteral("is") : QStringLiteral("are"))))
            << qPrintable(msgs->last());
        EXPECT_EQ(msgs->answersLeft(), 0);
        EXPECT_TRUE(common::Cnn().isOpen()) << "the program goes on with its data file";
    }
    // Every copy is there and holds what the data file held before its own tool.
    for (int k = 0; k < int(copies.size()); ++k) {
        SCOPED_TRACE(QStringLiteral("copy %1: %2").arg(k).arg(copies[k]).toStdString());
        db::ConnectionInfo info = dataFile();
        (onPostgres() ? info.database : info.path) = copies[k];
        db::Connection c = db::Connection::open(info);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(Citycode) FROM City WHERE Citycode >= 100")).toInt(), 100 + k);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ?"), {1000 + k}).toInt(), 1);
        c.close();
        if (onPostgres())
            db::Schema::dropDataFile(info);
    }
    // The program reads the file as the last tool (Copy Records of the cities) left it.
    EXPECT_EQ(column(QStringLiteral("SELECT City FROM City ORDER BY Citycode")), QStringList{"AGRA"});
    EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("AGRA"));
}

} // namespace
