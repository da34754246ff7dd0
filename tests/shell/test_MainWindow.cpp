// The main window as a clerk meets it after the login: the item handlers and the
// toolbar, a screen opened again, the voucher types, the scrolling line's menu, the
// document screens inside the front-picture panel, the assistant of the progress
// windows; and the keys of the organisation list and the making of an empty home.
#include "ShellFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "db/Schema.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "picklists/Dialogs.h"
#include "platform/ComputerName.h"
#include "platform/InstallConfig.h"
#include "shell/DataFiles.h"
#include "shell/FrmAgent.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "shell/FrmRegInfo.h"
#include "shell/ModOrgMaster.h"
#include "shell/Startup.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::shell;
using namespace raridi::test;

namespace {

// A screen that notes its own closing, as document screens release what they hold.
class NotingScreen : public QWidget {
public:
    explicit NotingScreen(bool *closed) : closed_(closed) {}

protected:
    void closeEvent(QCloseEvent *e) override
    {
        *closed_ = true;
        dataFileOpen = common::Cnn().isOpen();
        QWidget::closeEvent(e);
    }

public:
    inline static bool dataFileOpen = false; // at the last closing

private:
    bool *closed_;
};

void saveOrganisation(DataFiles &files, const QString &number, const QString &shortName, const QString &from,
                      const QString &to)
{
    OrgMaster m(files);
    Organisation o;
    o.number = number;
    o.name = QStringLiteral("SCHOOL ") + shortName;
    o.shortName = shortName;
    o.fromText = from;
    o.toText = to;
    m.save(o, QStringLiteral("pw"));
}

} // namespace

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        common::hooks::resetAll();
        ui::ScreenRegistry::instance().clear();
        common::app().appPath = home_.path();
        common::setInstallConfig(platform::InstallConfig());
        files_ = sqliteDataFiles(home_.path());
        registerShellScreens();
        Date::setToday(Date(2024, 6, 10));
    }
    void TearDown() override
    {
        if (main_)
            delete main_.data();
        output::setModalRunner({});
        Date::setToday(Date());
        common::CloseDataFile();
        common::resetInstallConfig();
        common::hooks::resetAll();
        ui::ScreenRegistry::instance().clear();
        common::app().appPath.clear();
        common::app().currentUser.clear();
        common::app().progressTick = 0;
    }

    // An organisation, opened as Enter on the list opens it.
    FrmMainRaridi *openMain()
    {
        saveOrganisation(*files_, QStringLiteral("1"), QStringLiteral("SCH"), QStringLiteral("01/04/2024"),
                         QStringLiteral("31/03/2025"));
        main_ = openOrganisation(nullptr, QStringLiteral("SCH"));
        return main_;
    }

    // Screens that only note that they were asked for.
    void registerNoting(const QStringList &keys)
    {
        for (const QString &k : keys)
            ui::ScreenRegistry::instance().registerScreen(k, k, [this, k]() -> QWidget * {
                opened_ << k;
                return nullptr;
            });
    }

    QTemporaryDir home_;
    std::unique_ptr<DataFiles> files_;
    QPointer<FrmMainRaridi> main_;
    QStringList opened_;
};

TEST_F(MainWindowTest, HandlersAndToolbarRunTheEntryOfTheirIndex)
{
    registerNoting({QStringLiteral("mnuMreceipt(0)"), QStringLiteral("mnuMreceipt(1)"),
                    QStringLiteral("mnuMreceipt(3)"), QStringLiteral("mnumultivoucher(0)"),
                    QStringLiteral("mnuAccountmastercreation(0)"), QStringLiteral("mnuAccountmastercreation(2)"),
                    QStringLiteral("mnuAdmission(0)")});
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);

    // Separators, sub-menus and indexes that no entry has do nothing.
    main->mnuMreceipt_Click(2);
    main->mnuMreceipt_Click(13);
    main->mnuMreceipt_Click(15);
    main->mnuAdmission_Click(4);
    main->menuClick(QStringLiteral("mnuFeeRegister1"));
    EXPECT_TRUE(opened_.isEmpty());

    // The hidden "Monthly Fee Receipt" is not shown, yet its handler runs.
    EXPECT_FALSE(main->menuAction(QStringLiteral("mnuMreceipt"), 1)->isVisible());
    main->mnuMreceipt_Click(1);
    main->mnuMreceipt_Click(3);
    EXPECT_EQ(opened_, QStringList({QStringLiteral("mnuMreceipt(1)"), QStringLiteral("mnuMreceipt(3)")}));

    // The toolbar runs the same handlers; each button shows released afterwards.
    struct Button {
        const char *name;
        const char *runs;
    };
    const Button buttons[] = {
        {"Option15", "mnuAdmission(0)"},
        {"Option4", "mnuMreceipt(1)"}, // "F3 : Fee Struct" opens the monthly fee receipt
        {"Option18", "mnuMreceipt(0)"},
        {"Option9", "mnumultivoucher(0)"},
        {"Option1", "mnuAccountmastercreation(0)"},
        {"Option2", "mnuAccountmastercreation(2)"},
    };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        QToolButton *t = main->toolButton(QString::fromLatin1(b.name));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isEnabled());
        click(t);
        EXPECT_EQ(opened_.last(), QString::fromLatin1(b.runs));
        EXPECT_FALSE(t->isChecked());
    }
    // "F1 : Help" runs nothing.
    const int before = int(opened_.size());
    QToolButton *help = main->toolButton(QStringLiteral("Option21"));
    EXPECT_FALSE(help->isEnabled());
    click(help);
    EXPECT_EQ(opened_.size(), before);

    // An operator whose quick toolbar is switched off opens nothing with it; the menu
    // stays as it was.
    auto *off = find<QCheckBox>(main, QStringLiteral("ChkdisableQuicktoolbar"));
    off->setChecked(true);
    for (const Button &b : buttons) {
        QToolButton *t = main->toolButton(QString::fromLatin1(b.name));
        EXPECT_FALSE(t->isEnabled()) << b.name;
        click(t);
    }
    EXPECT_EQ(opened_.size(), before);
    EXPECT_TRUE(main->menuAction(QStringLiteral("mnuMreceipt"), 0)->isEnabled());
    off->setChecked(false);
    EXPECT_TRUE(main->toolButton(QStringLiteral("Option4"))->isEnabled());
}

TEST_F(MainWindowTest, AScreenOpenedAgainComesBackToTheCornerWithItsRights)
{
    auto &registry = ui::ScreenRegistry::instance();
    const QString key = QStringLiteral("mnuTimetable(0)");
    int made = 0;
    registry.registerScreen(key, QStringLiteral("Time Table"), [&made]() -> QWidget * {
        ++made;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("FrmTimetable"));
        auto *box = new QLineEdit(w);
        box->setObjectName(QStringLiteral("Text1"));
        w->resize(300, 200);
        return w;
    });
    QStringList rightsApplied; // what the rights of the users area listen to
    QObject listening;         // the connection ends with the test
    QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &listening,
                     [&rightsApplied](const QString &k, QWidget *) { rightsApplied << k; });
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    QAction *item = main->menuAction(QStringLiteral("mnuTimetable"));
    item->trigger();
    QWidget *screen = registry.openInstance(key);
    ASSERT_TRUE(screen);
    QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(screen);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    sub->move(120, 80);
    find<QLineEdit>(screen, QStringLiteral("Text1"))->setText(QStringLiteral("typed"));

    // The second click: the same screen, back at the corner, what was typed kept, and
    // the entry's rights applied again.
    item->trigger();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(find<QLineEdit>(screen, QStringLiteral("Text1"))->text(), QStringLiteral("typed"));
    EXPECT_EQ(rightsApplied, QStringList({key, key}));

    // The toolbar's "F7 : Time-Table" opens it the same way.
    sub->move(40, 40);
    click(main->toolButton(QStringLiteral("Option8")));
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(rightsApplied.size(), 3);

    // Closed by the user, the next click opens it afresh.
    sub->close();
    settle();
    item->trigger();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(find<QLineEdit>(registry.openInstance(key), QStringLiteral("Text1"))->text().isEmpty());
}

TEST_F(MainWindowTest, AScreenThatCannotStartIsReportedAndTheMenuGoesOn)
{
    MsgScript msgs;
    int tries = 0;
    ui::ScreenRegistry::instance().registerScreen(QStringLiteral("mnuExamResult(0)"), QStringLiteral("Result"),
                                                  [&tries]() -> QWidget * {
                                                      ++tries;
                                                      throw std::runtime_error("no such table: Exammaster");
                                                  });
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    QAction *result = main->menuAction(QStringLiteral("mnuExamResult"));
    result->trigger();
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("no such table: Exammaster")));
    result->trigger();
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, TypeListsWithoutTypesKeepTheirDesignMember)
{
    QStringList got;
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"), [] { return std::vector<common::hooks::TypeMenuEntry>{}; },
        [&got](const QString &caption, const QString &tag) { got << caption + QLatin1Char('/') + tag; });
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    QAction *vch = main->menuAction(QStringLiteral("MVCH"), 0);
    EXPECT_EQ(vch->text(), QStringLiteral("MVCH"));
    EXPECT_TRUE(vch->isEnabled());
    vch->trigger();
    main->menuClick(QStringLiteral("MVCH"), 0);
    EXPECT_EQ(got, QStringList({QStringLiteral("MVCH/"), QStringLiteral("MVCH/")}));
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 1), nullptr);
    // No notice screen yet: its entry stays, disabled.
    QAction *notice = main->menuAction(QStringLiteral("MNOTICE"), 0);
    EXPECT_EQ(notice->text(), QStringLiteral("NOTICE"));
    EXPECT_FALSE(notice->isEnabled());
}

TEST_F(MainWindowTest, ScrollingMenuReplacesTheLineOrKeepsIt)
{
    MsgScript msgs;
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    QAction *dues = main->menuAction(QStringLiteral("mnuScrollSoutstanding"));
    QAction *credits = main->menuAction(QStringLiteral("mnuScrollPoweredby"));
    auto *label2 = find<QLabel>(main, QStringLiteral("Label2"));
    auto *label3 = find<QLabel>(main, QStringLiteral("Label3"));
    auto *picture3 = find<QWidget>(main, QStringLiteral("Picture3"));
    for (int i = 0; i < 5; ++i)
        main->scrollTimerTick();
    const QString creditsText = label3->text();

    // Nobody owes anything: the message, and the credits go on where they were.
    dues->trigger();
    EXPECT_EQ(msgs.last(), QStringLiteral("No Any Outstandings ???"));
    EXPECT_TRUE(credits->isChecked());
    EXPECT_FALSE(dues->isChecked());
    EXPECT_EQ(label3->text(), creditsText);
    EXPECT_EQ(label2->property("Tag").toString(), QStringLiteral("5"));

    // A student who owes: the line starts again on the dues, ticked.
    db::Connection &cnn = common::Cnn();
    cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (5, 'V')"));
    cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode) "
                            "VALUES (10, 'Student A', 5, 0, '12', 110)"));
    cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Pcode, Dramount, Cramount) VALUES (?, ?, ?)"),
             {110, Money::fromPaise(150000), Money::fromPaise(0)});
    dues->trigger();
    EXPECT_TRUE(dues->isChecked());
    EXPECT_FALSE(credits->isChecked());
    const QString text = QStringLiteral("1.Student A(CLASS-V,ROLL NO.-12):1500.00 RS.");
    EXPECT_EQ(label3->text(), text + QString(95, QLatin1Char(' ')));
    EXPECT_EQ(picture3->property("Tag").toString(), QString::number(text.size() + 95));
    EXPECT_EQ(label2->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_TRUE(label2->text().isEmpty());
    main->scrollTimerTick();
    EXPECT_EQ(label2->text(), QStringLiteral("1"));

    // The credits again from the menu.
    credits->trigger();
    EXPECT_TRUE(credits->isChecked());
    EXPECT_FALSE(dues->isChecked());
    EXPECT_EQ(label3->text(), creditsText);
}

TEST_F(MainWindowTest, DocumentScreensLieInsideTheFrontPanel)
{
    MsgScript msgs;
    // Without a main window there is nowhere to put them: the caller shows them.
    {
        QWidget alone;
        EXPECT_FALSE(common::hooks::hostDocumentScreen(&alone));
    }
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    FrmRegInfo *panel = main->frontPanel();
    ASSERT_TRUE(panel);

    bool closed1 = false, closed2 = false;
    QPointer<QWidget> doc1 = new NotingScreen(&closed1);
    doc1->resize(500, 300);
    ASSERT_TRUE(common::hooks::hostDocumentScreen(doc1));
    QMdiSubWindow *sub1 = ui::ScreenRegistry::subWindowOf(doc1);
    ASSERT_TRUE(sub1);
    EXPECT_TRUE(panel->isAncestorOf(doc1));
    EXPECT_EQ(sub1->pos(), QPoint(0, 0));
    EXPECT_EQ(doc1->size(), QSize(500, 300));
    EXPECT_TRUE(doc1->isVisible());

    // A second one lies over the first, at the same corner.
    QPointer<QWidget> doc2 = new NotingScreen(&closed2);
    doc2->resize(200, 100);
    ASSERT_TRUE(common::hooks::hostDocumentScreen(doc2));
    EXPECT_EQ(panel->hostedScreens().size(), 2);
    EXPECT_EQ(ui::ScreenRegistry::subWindowOf(doc2)->pos(), QPoint(0, 0));

    // A screen that closes itself goes, with its window.
    ui::ScreenRegistry::closeScreen(doc1);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed1);
    EXPECT_TRUE(doc1.isNull());
    EXPECT_EQ(panel->hostedScreens().size(), 1);

    // The panel itself cannot be closed.
    ui::ScreenRegistry::subWindowOf(panel)->close();
    EXPECT_TRUE(panel->isVisible());

    // Quitting closes the screens still inside before the panel goes.
    msgs.yes();
    main->mnuQuit_Click();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed2);
    EXPECT_TRUE(NotingScreen::dataFileOpen); // closed before the data file
    EXPECT_TRUE(doc2.isNull());
    QWidget late;
    EXPECT_FALSE(common::hooks::hostDocumentScreen(&late));
}

TEST_F(MainWindowTest, ProgressWindowsBringTheAssistantAlong)
{
    common::app().progressTick = 8;
    {
        picklists::ProgressWindow progress;
        FrmAgent *agent = currentAssistant();
        ASSERT_TRUE(agent);
        EXPECT_TRUE(agent->isVisible());
        EXPECT_EQ(agent->character(), 9);
        EXPECT_EQ(agent->animation(), QStringLiteral("Searching"));
    }
    EXPECT_EQ(currentAssistant(), nullptr); // waved goodbye and gone
    {
        picklists::ProgressWindow progress; // after the ninth, the first again
        ASSERT_TRUE(currentAssistant());
        EXPECT_EQ(currentAssistant()->character(), 1);
    }
    EXPECT_EQ(currentAssistant(), nullptr);
}

TEST_F(MainWindowTest, RouteWiseBusesAsksForThePrintOptionsOfItsForm)
{
    ASSERT_TRUE(openMain());
    QString form;
    int shown = 0;
    output::setModalRunner([&](QDialog &d) {
        ++shown;
        if (auto *o = qobject_cast<output::FrmPrintoption *>(&d))
            form = o->Text12->text();
        return int(QDialog::Rejected);
    });
    const output::RunOutcome out = ShowRouteWiseBuses();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form, QStringLiteral("37"));
    EXPECT_EQ(out.action, output::PrintAction::Reject);
    EXPECT_FALSE(out.printed);
    // The entry waits for the transport tables of the data files.
    const bool busTables = db::Schema::templateCatalogue().table(QStringLiteral("Busmaster")) != nullptr;
    EXPECT_EQ(ui::ScreenRegistry::instance().isBound(QStringLiteral("mnuTransportServiceStart(1)")), busTables);
}

TEST_F(MainWindowTest, OrganisationListKeys)
{
    saveOrganisation(*files_, QStringLiteral("1"), QStringLiteral("OLD"), QStringLiteral("01/04/2023"),
                     QStringLiteral("31/03/2024"));
    saveOrganisation(*files_, QStringLiteral("7"), QStringLiteral("NEW"), QStringLiteral("01/04/2024"),
                     QStringLiteral("31/03/2025"));
    {
        // A row whose number is not a number (as an old organisation database may hold).
        db::Connection main = files_->openMain();
        main.exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile, Fromyear) VALUES ('X', 'ODD', 'ODD', ?)"),
                  {Date(2022, 4, 1)});
    }
    MsgScript msgs;
    QStringList entered;
    FrmOrgList list(*files_, [&entered](const QString &df) { entered << df; });
    showWindow(&list);
    ui::FlexGrid *grid = list.grid();
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("NEW"));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("ODD"));

    // Esc answered No: the list stays, on the same row.
    focus(grid);
    grid->setRow(2);
    msgs.no();
    pressKey(grid, Qt::Key_Escape);
    EXPECT_EQ(msgs.last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(grid->Row(), 2);

    // F2: the master on that row's organisation; when it closes, the list is rebuilt
    // with the first row current.
    QString number, mode;
    auto look = [&number, &mode](QWidget *w) {
        number = find<QLineEdit>(w, QStringLiteral("Text1"))->text();
        mode = find<QPushButton>(w, QStringLiteral("Command2"))->text();
        w->close();
    };
    whenModal(QStringLiteral("FrmOrgMaster"), look);
    pressKey(grid, Qt::Key_F2);
    settle();
    EXPECT_EQ(number, QStringLiteral("1"));
    EXPECT_EQ(mode, QStringLiteral("&Modify"));
    EXPECT_EQ(grid->Row(), 1);

    // F2 on the row whose number is no number: a new organisation, the next number.
    grid->setRow(3);
    whenModal(QStringLiteral("FrmOrgMaster"), look);
    pressKey(grid, Qt::Key_F2);
    settle();
    EXPECT_EQ(number, QStringLiteral("8"));
    EXPECT_EQ(mode, QStringLiteral("&Accept"));

    // Enter opens the data file of the current row.
    grid->setRow(1);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(entered, QStringList({QStringLiteral("NEW")}));

    // Esc answered Yes ends the list (and with it the program).
    msgs.yes();
    pressKey(grid, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
}

TEST(StartHome, AnEmptyHomeIsMadeReady)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    common::resetInstallConfig(); // read the home's own raridi.ini
    const QString home = dir.path() + QStringLiteral("/office");
    auto files = prepareHome(home);
    for (const char *folder : {"Front", "RTWAGENT", "Backup", "Reports"})
        EXPECT_TRUE(QDir(home + QLatin1Char('/') + QLatin1String(folder)).exists()) << folder;
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/raridi.ini")));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Main.db")));
    EXPECT_EQ(common::app().appPath, home);
    {
        db::Connection main = files->openMain();
        EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Master")).toInt(), 0);
    }

    // raridi.ini names this desktop for the number reservations.
    const QString other = dir.path() + QStringLiteral("/desk");
    QDir().mkpath(other);
    QFile ini(other + QStringLiteral("/raridi.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
    ini.write("[Database]\nBackend=sqlite\n[Workstation]\nName=OFFICE-7\n");
    ini.close();
    prepareHome(other);
    EXPECT_EQ(platform::computerName(), QStringLiteral("OFFICE-7"));

    platform::setComputerName(QString());
    common::app().appPath.clear();
}

namespace {

// The toolbar keys: F10, F11, F12 and Ctrl+I run their buttons; the keys that stand on
// two buttons (F2 to F9) run nothing; with the quick toolbar switched off no key runs
// anything. The utility picker shows the tasks whose screens are not built disabled.
TEST_F(MainWindowTest, ToolbarKeysRunTheirButtons)
{
    registerNoting({QStringLiteral("FrmReports"), QStringLiteral("FrmRaridiInfo"),
                    QStringLiteral("ChooseResultScreen"), QStringLiteral("mnuAdmission(0)"),
                    QStringLiteral("ChooseDayBook"), QStringLiteral("mnuuserlog(0)")});
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    showWindow(main);
    struct Case {
        QKeyCombination key;
        const char *runs; // "" nothing
    };
    const Case cases[] = {
        {QKeyCombination(Qt::Key_F10), "FrmReports"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_I), "FrmRaridiInfo"},
        {QKeyCombination(Qt::Key_F12), "ChooseResultScreen"},
        {QKeyCombination(Qt::Key_F2), ""},
        {QKeyCombination(Qt::Key_F9), ""},
    };
    auto *off = find<QCheckBox>(main, QStringLiteral("ChkdisableQuicktoolbar"));
    for (const bool toolbarOff : {false, true}) {
        off->setChecked(toolbarOff);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << QKeySequence(c.key).toString().toStdString()
                                            << (toolbarOff ? " (toolbar off)" : ""));
            opened_.clear();
            pressKey(main, c.key.key(), c.key.keyboardModifiers());
            settle();
            const QString expected = toolbarOff ? QString() : QString::fromLatin1(c.runs);
            EXPECT_EQ(opened_.join(QLatin1Char(',')), expected);
        }
    }
    off->setChecked(false);

    // F11: the utility picker; only the built tasks can be picked.
    QStringList shown;
    QList<bool> usable;
    whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *picker) {
        auto *list = find<QListWidget>(picker, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            usable << bool(list->item(i)->flags() & Qt::ItemIsEnabled);
        }
        // The highlight starts on the first task that can be picked.
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("USERLOG DETAIL"));
        pressKey(list, Qt::Key_Return);
    });
    opened_.clear();
    pressKey(main, Qt::Key_F11);
    settle();
    EXPECT_EQ(shown, QStringList({"RARIDI HOLIDAYS", "STUDENTS ATTENDANCE", "USERLOG DETAIL", "RUN SQL COMMAND"}));
    EXPECT_EQ(usable, QList<bool>({false, false, true, false}));
    EXPECT_EQ(opened_, QStringList({QStringLiteral("mnuuserlog(0)")}));
}

} // namespace

// A voucher type saved while the program runs shows in the Voucher menu at once, with
// the operator's rights applied once to every item.
TEST_F(MainWindowTest, ATypeListIsBuiltAgainWhenATypeIsSaved)
{
    std::vector<common::hooks::TypeMenuEntry> types = {{QStringLiteral("JOURNAL"), QStringLiteral("5"), 5}};
    QStringList got;
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"), [&types] { return types; },
        [&got](const QString &caption, const QString &tag) { got << caption + QLatin1Char('/') + tag; });
    int rightsRuns = 0;
    common::hooks::addMenuHook([&rightsRuns](QWidget *) { ++rightsRuns; });
    FrmMainRaridi *main = openMain();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 0)->text(), QStringLiteral("JOURNAL"));
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 1), nullptr);
    const int before = rightsRuns;

    types = {{QStringLiteral("BANK RECEIPT"), QStringLiteral("7"), 7}, {QStringLiteral("JOURNAL"), QStringLiteral("5"), 5}};
    common::hooks::typeMenuChanged(QStringLiteral("MVCH"));
    // The items stand under the types' numbers in the rights tables.
    QAction *bank = main->menuAction(QStringLiteral("MVCH"), 7), *journal = main->menuAction(QStringLiteral("MVCH"), 5);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(bank, main->menuAction(QStringLiteral("MVCH"), 0)); // member 0 takes the first by name
    EXPECT_EQ(bank->text(), QStringLiteral("BANK RECEIPT"));
    EXPECT_EQ(journal->text(), QStringLiteral("JOURNAL"));
    EXPECT_EQ(rightsRuns, before + 1);
    bank->trigger();
    journal->trigger();
    EXPECT_EQ(got, QStringList({QStringLiteral("BANK RECEIPT/7"), QStringLiteral("JOURNAL/5")}));

    // The last type deleted: the design member again, alone.
    types.clear();
    common::hooks::typeMenuChanged(QStringLiteral("MVCH"));
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 0)->text(), QStringLiteral("MVCH"));
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 5), nullptr);
}
