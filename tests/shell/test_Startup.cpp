// Start-up as a clerk meets it: the empty organisation list, a new organisation,
// Enter into its data file, the main window, its menu and toolbar, and quitting.
#include "ShellFixture.h"
#include "support/FullDisk.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/PrivateServer.h"
#include "support/Widgets.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/ProgramRelease.h"
#include "common/StartupHooks.h"
#include "db/Schema.h"
#include "platform/InstallConfig.h"
#include "shell/DataFiles.h"
#include "shell/FrmAbout.h"
#include "shell/FrmAgent.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "shell/FrmOrgMaster.h"
#include "shell/FrmRegInfo.h"
#include "shell/ModOrgMaster.h"
#include "shell/Startup.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

using namespace raridi;
using namespace raridi::shell;
using namespace raridi::test;

namespace {

QString cell(ui::FlexGrid *g, int r, int c) { return g->TextMatrix(r, c); }

} // namespace

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        common::hooks::resetAll();
        ui::ScreenRegistry::instance().clear();
        common::app().appPath = home_.path();
        // The whole start-up runs on the SQLite files of a home folder of its own,
        // whatever backend the suite's database tests use.
        common::setInstallConfig(platform::InstallConfig());
        files_ = sqliteDataFiles(home_.path());
        registerShellScreens();
        Date::setToday(Date(2024, 6, 10)); // a Monday
    }
    void TearDown() override
    {
        Date::setToday(Date());
        common::CloseDataFile();
        common::resetInstallConfig();
        common::hooks::resetAll();
        ui::ScreenRegistry::instance().clear();
        common::app().appPath.clear();
        common::app().currentUser.clear();
    }

    QTemporaryDir home_;
    std::unique_ptr<DataFiles> files_;
};

TEST_F(StartupTest, AClerkCreatesAnOrganisationOpensItAndQuits)
{
    MsgScript msgs;
    QPointer<FrmMainRaridi> main;
    QPointer<FrmOrgList> list;
    list = new FrmOrgList(*files_, [&](const QString &df) { main = openOrganisation(list, df); });
    list->setAttribute(Qt::WA_DeleteOnClose);
    showWindow(list);
    ui::FlexGrid *grid = list->grid();

    // An empty list: the heading row alone; Enter and F2 do nothing.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(cell(grid, 0, 3), QStringLiteral("ORGANISATION NAME"));
    focus(grid);
    pressKey(grid, Qt::Key_Return);
    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(main.isNull());
    saveScreenshot(list, QStringLiteral("FrmOrgList_empty"));

    // An older period made earlier.
    {
        OrgMaster m(*files_);
        Organisation o;
        o.number = QStringLiteral("1");
        o.name = QStringLiteral("GREEN VALLEY SCHOOL");
        o.shortName = QStringLiteral("GVS2023");
        o.fromText = QStringLiteral("01/04/2023");
        o.toText = QStringLiteral("31/03/2024");
        m.save(o, QStringLiteral("old"));
        list->LoadOrganisationList();
    }
    ASSERT_EQ(grid->Rows(), 2);

    // Ctrl+F2: a new organisation in the master window.
    msgs.yes(); // "Accept  !!!" / "Are you Sure ?"
    whenModal(QStringLiteral("FrmOrgMaster"), [&](QWidget *w) {
        auto *t1 = find<QLineEdit>(w, QStringLiteral("Text1"));
        EXPECT_EQ(t1->text(), QStringLiteral("2"));
        EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Accept"));
        EXPECT_EQ(find<QListWidget>(w, QStringLiteral("List1"))->item(0)->text(),
                  QStringLiteral("GVS2023  ( GREEN VALLEY SCHOOL )"));
        typeInto(find<QWidget>(w, QStringLiteral("MaskEdBox1")), QStringLiteral("01042024"));
        typeInto(find<QWidget>(w, QStringLiteral("MaskEdBox2")), QStringLiteral("31032025"));
        auto *name = find<QLineEdit>(w, QStringLiteral("Text10"));
        typeInto(name, QStringLiteral("green valley school"));
        EXPECT_EQ(name->text(), QStringLiteral("GREEN VALLEY SCHOOL"));
        auto *shortName = find<QLineEdit>(w, QStringLiteral("Text26"));
        typeInto(shortName, QStringLiteral("gvs 2024."));
        EXPECT_EQ(shortName->text(), QStringLiteral("GVS2024")); // blank and full stop dropped
        auto *accept = find<QPushButton>(w, QStringLiteral("Command2"));

        // Names that typing cannot give, as a paste would: refused with a message.
        struct Bad {
            QString name;
            QString message;
        };
        const Bad bad[] = {
            {QStringLiteral("MAIN"), QStringLiteral("Short Name MAIN Is Reserved By The Program ???")},
            {QStringLiteral("A/B"), QStringLiteral("Short Name May Hold Only Letters, Digits, ( ) And - ???")},
            {QStringLiteral("gvs2023"), QStringLiteral("Duplicate Short Name Not Allowed ???")},
        };
        for (const Bad &b : bad) {
            shortName->setText(b.name);
            click(accept);
            EXPECT_EQ(msgs.last(), b.message);
            EXPECT_EQ(focused(), shortName);
        }
        shortName->clear();
        typeInto(shortName, QStringLiteral("gvs2024"));
        typeInto(find<QLineEdit>(w, QStringLiteral("Text19")), QStringLiteral("dehradun"));
        saveScreenshot(w, QStringLiteral("FrmOrgMaster"));
        whenModal(QStringLiteral("FrmAdminPassword"), [&](QWidget *p) {
            typeInto(find<QLineEdit>(p, QStringLiteral("Text1")), QStringLiteral("adminpw"));
            typeInto(find<QLineEdit>(p, QStringLiteral("Text2")), QStringLiteral("adminpw"));
            click(find<QPushButton>(p, QStringLiteral("Command1")));
        });
        click(accept);
    });
    focus(grid);
    pressKey(grid, Qt::Key_F2, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Accept  !!!\rAre you Sure ?")));
    EXPECT_TRUE(files_->exists(QStringLiteral("GVS2024")));

    // The new period comes first.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(cell(grid, 1, 1), QStringLiteral("GVS2024"));
    EXPECT_EQ(cell(grid, 1, 2), QStringLiteral("01/04/24 - 31/03/25"));
    EXPECT_EQ(cell(grid, 2, 1), QStringLiteral("GVS2023"));
    EXPECT_EQ(grid->Row(), 1);
    saveScreenshot(list, QStringLiteral("FrmOrgList"));

    // The chain after Enter: the after-login steps in order, then the main window.
    QStringList steps;
    common::hooks::addAfterLoginStep(200, [&](QWidget *) { steps << QStringLiteral("reminders"); });
    common::hooks::addAfterLoginStep(100, [&](QWidget *) { steps << QStringLiteral("backup"); });
    QStringList unloadOrder;
    common::hooks::addShutdownHook([&] {
        unloadOrder << (common::Cnn().isOpen() ? QStringLiteral("formula library, data file open")
                                               : QStringLiteral("formula library, data file closed"));
    });
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"),
        [] {
            return std::vector<common::hooks::TypeMenuEntry>{{QStringLiteral("RECEIPT"), QStringLiteral("1")},
                                                             {QStringLiteral("PAYMENT"), QStringLiteral("2")}};
        },
        [&](const QString &caption, const QString &tag) { steps << caption + QLatin1Char('/') + tag; });

    focus(grid);
    pressKey(grid, Qt::Key_Return);
    settle();
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(steps, QStringList({QStringLiteral("backup"), QStringLiteral("reminders")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull()); // the list is gone
    EXPECT_EQ(common::app().currentUser, QStringLiteral("Administrator"));
    EXPECT_TRUE(common::Cnn().isOpen());

    EXPECT_EQ(main->windowTitle(), QStringLiteral("Brinor Raridi Veraduvozo"));
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label4"))->text(),
              QStringLiteral("GREEN VALLEY SCHOOL ( APR 2024 - MAR 2025 )"));
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label8"))->text(), QStringLiteral("DEHRADUN"));
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label9"))->text(), QStringLiteral("USER : Administrator"));
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label1"))->text(), QStringLiteral("MONDAY"));
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label24"))->text(), QStringLiteral("10 Jun 2024"));
    EXPECT_EQ(find<QLineEdit>(main, QStringLiteral("Text1"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(find<QWidget>(main, QStringLiteral("Picture1"))->isVisible());
    EXPECT_FALSE(find<QLabel>(main, QStringLiteral("Label7"))->text().isEmpty());
    ASSERT_TRUE(main->frontPanel());

    // The scrolling line starts on the credits, ticked.
    EXPECT_TRUE(main->menuAction(QStringLiteral("mnuScrollPoweredby"))->isChecked());
    main->scrollTimerTick();
    EXPECT_EQ(find<QLabel>(main, QStringLiteral("Label2"))->text().size(), 1);

    // Menu: every entry is there; unbound entries are disabled until an area binds them.
    QAction *admission = main->menuAction(QStringLiteral("mnuAdmission"), 0);
    ASSERT_TRUE(admission);
    EXPECT_FALSE(admission->isEnabled());
    EXPECT_FALSE(main->menuAction(QStringLiteral("mnuAdmission"), 11)->isVisible());
    EXPECT_TRUE(main->menuAction(QStringLiteral("mnuQuit"))->isEnabled());
    EXPECT_FALSE(main->toolButton(QStringLiteral("Option15"))->isEnabled());
    int opened = 0;
    ui::ScreenRegistry::instance().registerScreen(QStringLiteral("mnuAdmission(0)"), QStringLiteral("Admission"),
                                                  [&]() -> QWidget * {
                                                      ++opened;
                                                      return nullptr;
                                                  });
    EXPECT_TRUE(admission->isEnabled());
    admission->trigger();
    EXPECT_EQ(opened, 1);

    // The voucher types became members of MVCH; a click hands over caption and tag.
    EXPECT_EQ(main->menuAction(QStringLiteral("MVCH"), 0)->text(), QStringLiteral("RECEIPT"));
    QAction *payment = main->menuAction(QStringLiteral("MVCH"), 1);
    ASSERT_TRUE(payment);
    payment->trigger();
    EXPECT_EQ(steps.last(), QStringLiteral("PAYMENT/2"));

    // The toolbar meets the rights of the entry it stands for.
    ui::ScreenRegistry::instance().registerScreen(QStringLiteral("mnuTimetable(0)"), QStringLiteral("Time Table"),
                                                  [&]() -> QWidget * {
                                                      ++opened;
                                                      return nullptr;
                                                  });
    common::hooks::setRightsCheck([](const QString &name, int) { return name != QLatin1String("mnuTimetable"); });
    QToolButton *timetable = main->toolButton(QStringLiteral("Option8"));
    timetable->setEnabled(true);
    click(timetable);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(msgs.last(), QStringLiteral("You Have No Right To Open This Screen ???"));
    common::hooks::setRightsCheck({});
    click(timetable);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(timetable->isChecked()); // "F7 : Time-Table" stays pressed

    // Gallery: the main window with its first menu open, and the about box.
    QMenu *student = main->findChild<QMenu *>(QStringLiteral("mnuFile"));
    ASSERT_TRUE(student);
    student->popup(main->menuBar()->mapToGlobal(main->menuBar()->actionGeometry(student->menuAction()).bottomLeft()));
    settle();
    {
        QPixmap shot = main->grab();
        QPainter p(&shot);
        p.drawPixmap(main->mapFromGlobal(student->pos()), student->grab());
        p.end();
        EXPECT_TRUE(shot.save(screensDir() + QStringLiteral("/FrmMainRaridi_menu.png"), "PNG"));
    }
    student->hide();
    // The about box from its toolbar item shows the release that the data file's mark
    // reads (every opening writes its release there).
    click(main->toolButton(QStringLiteral("Option6")));
    settle();
    auto *aboutBox = qobject_cast<FrmAbout *>(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FRMAQRB")));
    ASSERT_TRUE(aboutBox);
    QWidget *about = aboutBox;
    const QString mark =
        common::Cnn().scalar(QStringLiteral("SELECT Releasename FROM Programrelease WHERE Releaseno = 1")).toString();
    EXPECT_FALSE(mark.isEmpty());
    // 0.3.0 was the previous release's number: this one is newer, so that a data file tells
    // its desktops from theirs.
    EXPECT_GT(common::releaseOrder(mark), common::releaseOrder(QStringLiteral("0.3.0"))) << mark.toStdString();
    auto *release = aboutBox->findChild<QLabel *>(QStringLiteral("LabelRelease"));
    ASSERT_TRUE(release);
    EXPECT_EQ(release->text(), QStringLiteral("Release ") + mark);
    EXPECT_TRUE(release->isVisible());
    const int before = FrmAbout::step();
    aboutBox->timerTick();
    EXPECT_EQ(FrmAbout::step(), (before + 1) % 27);
    saveScreenshot(about, QStringLiteral("FRMAQRB"));
    saveScreenshot(main, QStringLiteral("FrmMainRaridi"));

    // Quit: No leaves everything as it was; Yes closes in order.
    msgs.no();
    main->menuAction(QStringLiteral("mnuQuit"))->trigger();
    EXPECT_EQ(msgs.last(), QStringLiteral("Quit KDT  !!!\rAre you Sure ?"));
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(common::Cnn().isOpen());
    QPointer<FrmRegInfo> front = main->frontPanel();
    msgs.yes();
    main->menuAction(QStringLiteral("mnuQuit"))->trigger();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(front.isNull());
    EXPECT_EQ(unloadOrder, QStringList({QStringLiteral("formula library, data file open")}));
    EXPECT_FALSE(common::Cnn().isOpen());
}

TEST_F(StartupTest, ModifyAsksForTheAdministratorOfThatDataFile)
{
    {
        OrgMaster m(*files_);
        Organisation o;
        o.number = QStringLiteral("1");
        o.name = QStringLiteral("SCHOOL");
        o.shortName = QStringLiteral("SCH");
        o.fromText = QStringLiteral("01/04/2024");
        o.toText = QStringLiteral("31/03/2025");
        m.save(o, QStringLiteral("rightpw"));
    }
    MsgScript msgs;
    FrmOrgMaster master(*files_);
    master.setNumber(QStringLiteral("1"));
    showWindow(&master);
    EXPECT_EQ(find<QPushButton>(&master, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(master.box(QStringLiteral("Text26"))->text(), QStringLiteral("SCH"));
    master.box(QStringLiteral("Text6"))->setText(QStringLiteral("DEHRADUN"));

    // A wrong password is refused and nothing is saved; the right one goes on.
    whenModal(QStringLiteral("FrmAdminPassword"), [&](QWidget *p) {
        typeInto(find<QLineEdit>(p, QStringLiteral("Text2")), QStringLiteral("wrong"));
        whenModal(QStringLiteral("FrmAdminPassword"), [&](QWidget *p2) {
            typeInto(find<QLineEdit>(p2, QStringLiteral("Text2")), QStringLiteral("rightpw"));
            click(find<QPushButton>(p2, QStringLiteral("Command1")));
        });
        click(find<QPushButton>(p, QStringLiteral("Command1")));
    });
    msgs.yes(); // "Modify  !!!"
    click(find<QPushButton>(&master, QStringLiteral("Command2")));
    settle();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Please Enter Valid Username & Password ???")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Modify  !!!\rAre you Sure ?")));
    auto cnn = files_->open(QStringLiteral("SCH"));
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT City FROM Raridi")).toString(), QStringLiteral("DEHRADUN"));

    // Delete: cancelled at the login, nothing goes.
    FrmOrgMaster again(*files_);
    again.setNumber(QStringLiteral("1"));
    showWindow(&again);
    whenModal(QStringLiteral("FrmAdminPassword"),
              [&](QWidget *p) { click(find<QPushButton>(p, QStringLiteral("Command2"))); });
    click(find<QPushButton>(&again, QStringLiteral("Command3")));
    settle();
    EXPECT_TRUE(files_->exists(QStringLiteral("SCH")));
    EXPECT_FALSE(msgs.saw(QStringLiteral("Delete  !!!\rAre you Sure ?")));
}

TEST_F(StartupTest, FrontPictureArrows)
{
    QDir(home_.path()).mkpath(QStringLiteral("Front"));
    for (const char *n : {"a.png", "b.png", "c.png"}) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(n[0] == 'a' ? Qt::red : n[0] == 'b' ? Qt::green : Qt::blue));
        ASSERT_TRUE(img.save(home_.path() + QStringLiteral("/Front/") + QString::fromLatin1(n)));
    }
    {
        FrmRegInfo panel(home_.path());
        auto *prev = find<QLabel>(&panel, QStringLiteral("Label8"));
        auto *next = find<QLabel>(&panel, QStringLiteral("Label9"));
        showWindow(&panel);
        EXPECT_FALSE(prev->isEnabled());
        click(next);
        EXPECT_EQ(panel.pictures().position(), 1);
        EXPECT_FALSE(prev->isEnabled());
        click(next);
        click(next);
        click(next); // nothing after c
        EXPECT_EQ(panel.pictures().position(), 3);
        EXPECT_TRUE(prev->isEnabled());
        click(prev);
        EXPECT_EQ(panel.pictures().position(), 2);
        panel.close(); // the panel cannot be closed on its own
        EXPECT_FALSE(QFile::exists(home_.path() + QStringLiteral("/Front.Jpg")));
        panel.unload(); // with the main window: b is kept for the next start
    }
    QImage kept(home_.path() + QStringLiteral("/Front.Jpg"));
    ASSERT_FALSE(kept.isNull());
    EXPECT_GT(QColor(kept.pixel(kept.width() / 2, kept.height() / 2)).green(), 150);

    // Closing without an arrow click writes nothing.
    QFile::remove(home_.path() + QStringLiteral("/Front.Jpg"));
    {
        FrmRegInfo panel(home_.path());
        panel.unload();
    }
    EXPECT_FALSE(QFile::exists(home_.path() + QStringLiteral("/Front.Jpg")));
}

TEST_F(StartupTest, UtilityTaskPickerMeetsTheRightsOfTheEntries)
{
    MsgScript msgs;
    FrmMainRaridi main;
    QStringList opened;
    for (const char *key : {"mnuuserlog(0)", "mnuAdmission(3)", "mnusholidays(0)", "mnuservicesmenu(4)"}) {
        const QString k = QString::fromLatin1(key);
        ui::ScreenRegistry::instance().registerScreen(k, k, [&opened, k]() -> QWidget * {
            opened << k;
            return nullptr;
        });
    }
    // Esc opens nothing.
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) { pressKey(find<QWidget>(w, QStringLiteral("List1")), Qt::Key_Escape); });
    main.ChooseUtilityTask();
    EXPECT_TRUE(opened.isEmpty());

    // Enter on the third task opens the user log.
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) {
        auto *list = find<QListWidget>(w, QStringLiteral("List1"));
        EXPECT_EQ(list->count(), 4);
        EXPECT_EQ(list->currentRow(), 0);
        focus(list);
        pressKey(list, Qt::Key_Down);
        pressKey(list, Qt::Key_Down);
        pressKey(list, Qt::Key_Return);
    });
    main.ChooseUtilityTask();
    EXPECT_EQ(opened, QStringList({QStringLiteral("mnuuserlog(0)")}));

    // An operator without the right to the SQL window's entry does not reach it here.
    common::hooks::setRightsCheck([](const QString &name, int index) {
        return !(name == QLatin1String("mnuservicesmenu") && index == 4);
    });
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) {
        auto *list = find<QListWidget>(w, QStringLiteral("List1"));
        list->setCurrentRow(3);
        pressKey(list, Qt::Key_Return);
    });
    main.ChooseUtilityTask();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(msgs.last(), QStringLiteral("You Have No Right To Open This Screen ???"));
}

TEST_F(StartupTest, AssistantCharacterBesideAProgressWindow)
{
    QWidget progress;
    progress.setGeometry(200, 300, 400, 100);
    showWindow(&progress);
    common::hooks::showAssistantCharacter(3, 5, &progress, 9);
    FrmAgent *agent = currentAssistant();
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->isVisible());
    EXPECT_EQ(agent->animation(), QStringLiteral("Searching"));
    // Standing on the top edge of the window, centred across it.
    const QPoint top = progress.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(agent->y(), top.y() - agent->height());
    EXPECT_NEAR(agent->x() + agent->width() / 2.0, top.x() + progress.frameGeometry().width() / 2.0, 1.0);
    saveScreenshot(agent, QStringLiteral("Vq_FrmAgent"));
    // A second call replaces the first character.
    common::hooks::showAssistantCharacter(4, 10, &progress, 9);
    EXPECT_EQ(currentAssistant(), agent);
    EXPECT_EQ(agent->animation(), QStringLiteral("Goodbye"));
    common::hooks::hideAssistantCharacter();
    EXPECT_EQ(currentAssistant(), nullptr);
}

TEST_F(StartupTest, ANumberTakenMeanwhileIsNotOverwritten)
{
    MsgScript msgs;
    FrmOrgMaster master(*files_);
    master.setNumber(QStringLiteral("1"));
    showWindow(&master);
    // Another desktop saves number 1 while this window is open on it as new.
    {
        OrgMaster m(*files_);
        Organisation o;
        o.number = QStringLiteral("1");
        o.name = QStringLiteral("OTHER DESKTOP");
        o.shortName = QStringLiteral("OTHER");
        o.fromText = QStringLiteral("01/04/2024");
        o.toText = QStringLiteral("31/03/2025");
        m.save(o, QStringLiteral("pw"));
    }
    typeInto(find<QWidget>(&master, QStringLiteral("MaskEdBox1")), QStringLiteral("01042024"));
    typeInto(find<QWidget>(&master, QStringLiteral("MaskEdBox2")), QStringLiteral("31032025"));
    typeInto(master.box(QStringLiteral("Text10")), QStringLiteral("mine"));
    typeInto(master.box(QStringLiteral("Text26")), QStringLiteral("mine"));
    click(find<QPushButton>(&master, QStringLiteral("Command2")));
    EXPECT_EQ(msgs.last(), QStringLiteral("Organisation/Branch No. 1 Was Saved Meanwhile On Another Desktop ???"));
    EXPECT_EQ(master.box(QStringLiteral("Text1"))->text(), QStringLiteral("2"));
    EXPECT_EQ(master.box(QStringLiteral("Text10"))->text(), QStringLiteral("MINE")); // kept
    EXPECT_TRUE(files_->exists(QStringLiteral("OTHER")));
    EXPECT_FALSE(files_->exists(QStringLiteral("MINE")));
    OrgMaster m(*files_);
    EXPECT_EQ(m.show(QStringLiteral("1")).values.name, QStringLiteral("OTHER DESKTOP"));
}

TEST_F(StartupTest, OrganisationMasterKeys)
{
    MsgScript msgs;
    FrmOrgMaster master(*files_);
    master.setNumber(QStringLiteral("1"));
    showWindow(&master);
    auto *from = find<ui::MaskedDateEdit>(&master, QStringLiteral("MaskEdBox1"));
    auto *to = find<QWidget>(&master, QStringLiteral("MaskEdBox2"));
    auto *reject = find<QPushButton>(&master, QStringLiteral("Command4"));

    // Enter moves on from a good date; an impossible date keeps the focus, and Reject
    // does nothing until it is corrected.
    typeInto(from, QStringLiteral("31022024"));
    pressKey(from, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), from);
    click(reject);
    settle();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(master.isVisible());
    from->setText(QString());
    typeInto(from, QStringLiteral("01042024"));
    pressKey(from, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), to);
    // Up arrow goes back; Enter runs through to the name box.
    pressKey(to, Qt::Key_Up);
    EXPECT_EQ(focused(), from);

    // Esc on a button puts the focus into the number box; Esc in a box does nothing.
    focus(reject);
    pressKey(reject, Qt::Key_Escape);
    EXPECT_EQ(focused(), master.box(QStringLiteral("Text1")));
    typeInto(master.box(QStringLiteral("Text12")), QStringLiteral("office@school.in"));
    EXPECT_EQ(master.box(QStringLiteral("Text12"))->text(), QStringLiteral("OFFICE@SCHOOL.IN"));
    pressKey(master.box(QStringLiteral("Text12")), Qt::Key_Escape);
    EXPECT_TRUE(master.isVisible());

    // The short name takes 20 characters at most.
    typeInto(master.box(QStringLiteral("Text26")), QStringLiteral("abcdefghij0123456789x"));
    EXPECT_EQ(master.box(QStringLiteral("Text26"))->text(), QStringLiteral("ABCDEFGHIJ0123456789"));

    // Reject asks; No keeps everything.
    msgs.no();
    click(reject);
    EXPECT_EQ(msgs.last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
    EXPECT_TRUE(master.isVisible());
    EXPECT_EQ(master.box(QStringLiteral("Text12"))->text(), QStringLiteral("OFFICE@SCHOOL.IN"));
}

// Starting on a full disk under the home folder, a new home folder or one whose
// organisation database is there already: one message that the disk holding the home
// folder is full, naming the folder, and nothing half-made is left to be taken for a
// good organisation database at the next start; with room again the start goes
// through and the organisation database is whole. On a small file system of its own
// when the test may mount one, and through the file seam of the embedded engine
// (which any test may use) in any case.
TEST_F(StartupTest, AFullDiskUnderTheHomeFolderIsSaidOnceAndLeavesNothingHalfMade)
{
    int n = 0;
    for (const bool realDisk : {false, true}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(realDisk ? "small file system" : "file seam") + (existing ? ", Main.db made before" : ", new home folder"));
            const QString disk = home_.path() + QStringLiteral("/disk%1").arg(++n);
            const QString home = disk + QStringLiteral("/home");
            std::optional<SmallDisk> small;
            if (realDisk) {
                small.emplace(disk, 16 * 1024 * 1024);
                if (!small->mounted()) {
                    std::printf("the small file system variant skipped: %s\n", qPrintable(small->why()));
                    continue;
                }
            }
            const QString mainDb = home + QStringLiteral("/Main.db");
            if (existing) {
                ASSERT_NE(startHome(home), nullptr);
                ASSERT_TRUE(QFile::exists(mainDb));
            }
            {
                std::optional<FullDisk> seam;
                if (realDisk)
                    small->fill();
                else
                    seam.emplace(disk);
                MsgScript msgs;
                EXPECT_EQ(startHome(home), nullptr);
                EXPECT_EQ(msgs.texts(), QStringList({homeDiskFullText(home)}));
                EXPECT_TRUE(msgs.last().contains(home)) << qPrintable(msgs.last());
                EXPECT_EQ(QFile::exists(mainDb), existing);
                const QStringList left = QDir(home).entryList({QStringLiteral("*.db*")}, QDir::Files | QDir::Hidden);
                for (const QString &f : left)
                    EXPECT_TRUE(f == QLatin1String("Main.db") || f.startsWith(QLatin1String("Main.db-"))) << qPrintable(f);
                if (realDisk)
                    small->room();
            }
            MsgScript msgs;
            ASSERT_NE(startHome(home), nullptr);
            EXPECT_EQ(msgs.count(), 0) << qPrintable(msgs.texts().join(" | "));
            db::Connection main = db::Connection::open(db::ConnectionInfo::sqlite(mainDb));
            EXPECT_EQ(main.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            EXPECT_EQ(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Master")).toInt(), 0);
            main.close();
            common::app().appPath = home_.path();
        }
    }
}

// A desktop of a PostgreSQL installation started, and an organisation opened from its
// list, while the database server is stopped: told that the server cannot be reached and
// what to do, at the start and at the opening alike; never of a data file (the server's
// own database is none of the school's), nor that the home folder cannot be made ready.
// Once the server runs again, both go through.
TEST_F(StartupTest, StartAndOpeningWithTheDatabaseServerStoppedNameTheServerAndWhatToDo)
{
    test::PrivateServer server;
    if (!server.start())
        GTEST_SKIP() << qPrintable(server.why());
    platform::InstallConfig cfg;
    cfg.setBackend(platform::Backend::Postgres);
    for (const QString &part : server.server().split(QLatin1Char(' '))) {
        const QString value = part.section(QLatin1Char('='), 1);
        if (part.startsWith(QLatin1String("host=")))
            cfg.setHost(value);
        else if (part.startsWith(QLatin1String("port=")))
            cfg.setPort(value.toInt());
        else if (part.startsWith(QLatin1String("user=")))
            cfg.setUser(value);
    }
    common::setInstallConfig(cfg);
    const QString home = home_.filePath(QStringLiteral("desk"));
    {
        auto files = startHome(home);
        ASSERT_NE(files, nullptr);
        files->create(QStringLiteral("GVS-2024"));
    }
    server.stop();
    const QString away = QStringLiteral("The database server of this computer cannot be reached: it is not running, or "
                                        "the network to it is down.\rStart it, or ask whoever looks after it, then ");
    {
        MsgScript msgs;
        EXPECT_EQ(startHome(home), nullptr);
        EXPECT_EQ(msgs.texts(), QStringList{away + QStringLiteral("open raridi again.")});
    }
    {
        MsgScript msgs;
        EXPECT_FALSE(common::OpenDataFile(QStringLiteral("GVS-2024")));
        EXPECT_EQ(msgs.texts(), QStringList{away + QStringLiteral("open the organisation again.")});
        EXPECT_FALSE(common::Cnn().isOpen());
    }
    ASSERT_TRUE(server.start()) << qPrintable(server.why());
    MsgScript msgs;
    ASSERT_NE(startHome(home), nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(common::OpenDataFile(QStringLiteral("GVS-2024"))) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    common::CloseDataFile();
    common::app().appPath = home_.path();
}
