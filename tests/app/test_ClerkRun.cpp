// The whole program as a clerk meets it, on a fresh home folder with every area
// registered as the program registers them: a new organisation from the empty list,
// the login, a class in the Class master, the school settings from the toolbar, an
// operator whose group may not enter classes, a second start as that operator, and
// quitting. Runs on the installation's backend: SQLite files in the home folder, or
// the PostgreSQL test server.

#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "common/Lookup.h"
#include "common/OneTimeChanges.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/FrmReports.h"
#include "report/ReportPreview.h"
#include "output/FrmPrintoption.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "shell/ModOrgMaster.h"
#include "accounts/ledgers/LedgerScreen.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "db/Date.h"
#include "db/Schema.h"
#include "platform/InstallConfig.h"
#include "shell/DataFiles.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "shell/Startup.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/ModOperator.h"
#include "users/ModOperatorGroup.h"
#include "users/Rights.h"
#include "users/RightsTreeWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QFileInfo>
#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>

using namespace raridi;
using namespace raridi::test;

namespace {

const QString kClassKey = QStringLiteral("mnuStudentMastercreation(0)");
const QString kRefusedLogin = QStringLiteral("Please Enter Valid Username & Password ???");
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");


void retype(QLineEdit *box, const QString &text)
{
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Types the name and password into the login window and presses Enter in the
// password box, as a clerk does.
void typeLogin(QWidget *login, const QString &user, const QString &password)
{
    closePopups();
    auto *name = find<QLineEdit>(login, QStringLiteral("Text1"));
    retype(name, user);
    closePopups();
    auto *pw = find<QLineEdit>(login, QStringLiteral("Text2"));
    retype(pw, password);
    pressKey(pw, Qt::Key_Return);
}

class ClerkRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        postgres_ = qEnvironmentVariable("RARIDI_TEST_BACKEND") == QLatin1String("postgres");
        platform::InstallConfig cfg;
        if (postgres_) {
            // The installation points at the test server ("host=... port=... user=...").
            if (testServer().isEmpty())
                GTEST_SKIP() << "no PostgreSQL test server (RARIDI_TEST_PG is not set)";
            cfg.setBackend(platform::Backend::Postgres);
            for (const QString &part : testServer().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
                if (key == QLatin1String("host"))
                    cfg.setHost(value);
                else if (key == QLatin1String("port"))
                    cfg.setPort(value.toInt());
                else if (key == QLatin1String("user"))
                    cfg.setUser(value);
            }
        }
        common::setInstallConfig(cfg);
        common::app().appPath = home_.path();
        // A short name of this run's own: the PostgreSQL server is shared by the suites.
        shortName_ = QStringLiteral("E2E%1").arg(QCoreApplication::applicationPid() % 1000000);
        if (postgres_)
            dropDatabases();
        Date::setToday(Date(2024, 6, 10)); // a Monday in the year 2024-25
    }

    void TearDown() override
    {
        delete main_.data();
        delete list_.data();
        ui::ScreenRegistry::instance().clear();
        common::CloseDataFile();
        if (postgres_ && !IsSkipped())
            dropDatabases();
        Date::setToday(Date());
        common::hooks::resetAll();
        common::resetInstallConfig();
        users::OperatorRights::current().reset();
        common::app().appPath.clear();
        common::app().currentUser.clear();
    }

    // The organisation database and this run's data file (with any safety copies).
    void dropDatabases()
    {
        const QStringList fixed = {db::ConnectionInfo::postgresDatabaseName(QStringLiteral("Main")),
                                   db::ConnectionInfo::postgresDatabaseName(shortName_),
                                   db::ConnectionInfo::postgresDatabaseName(lastYearsName())};
        QStringList names;
        try {
            auto admin = db::Connection::open(db::ConnectionInfo::postgres(testServer(), QStringLiteral("postgres")));
            auto rs = admin.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ? OR datname = ? "
                                                 "OR datname = ? OR datname LIKE ? OR datname LIKE ?"),
                                  {fixed[0], fixed[1], fixed[2], fixed[1] + QStringLiteral("\\_%"),
                                   fixed[2] + QStringLiteral("\\_%")});
            while (rs.next())
                names << rs.text("datname");
        } catch (const db::Error &) {
        }
        for (const QString &n : names)
            db::Schema::dropDataFile(db::ConnectionInfo::postgres(testServer(), n));
    }

    // What the program does at its start: the home folder (this run's, or another
    // desktop's on the same database), every area's screens and services, and the
    // organisation list.
    void startProgram(const QString &home = {})
    {
        common::hooks::resetAll();
        ui::ScreenRegistry::instance().clear();
        files_ = shell::prepareHome(home.isEmpty() ? home_.path() : home);
        shell::registerShellScreens();
        registerAllScreens(ui::ScreenRegistry::instance());
        installProgramServices();
        list_ = new shell::FrmOrgList(*files_, [this](const QString &datafile) {
            main_ = shell::openOrganisation(list_, datafile);
        });
        list_->setAttribute(Qt::WA_DeleteOnClose);
        showWindow(list_);
    }

    // Enter on an organisation of the list (the first by default), then the login window.
    void enterAndLogin(const std::function<void(QWidget *)> &login, int row = 1)
    {
        ui::FlexGrid *grid = list_->grid();
        ASSERT_GT(grid->Rows(), row);
        whenModal(QStringLiteral("FrmLogin"), login);
        // After the login the backup window is offered: declined here.
        whenModal(QStringLiteral("FrmBackup"), [](QWidget *w) { click(find<QPushButton>(w, QStringLiteral("Command4"))); });
        focus(grid);
        grid->setRow(row);
        pressKey(grid, Qt::Key_Return);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The Quit entry of the menu, answered Yes: everything closes.
    void quit(MsgScript &msgs)
    {
        ASSERT_FALSE(main_.isNull());
        QMdiArea *mdi = main_->mdiArea();
        QList<QPointer<QWidget>> screens;
        for (QWidget *w : mdi->subWindowList())
            screens << QPointer<QWidget>(w);
        msgs.yes();
        main_->menuAction(QStringLiteral("mnuQuit"))->trigger();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(msgs.last(), QStringLiteral("Quit KDT  !!!\rAre you Sure ?"));
        EXPECT_TRUE(main_.isNull()) << "the main window is gone";
        for (const auto &s : screens)
            EXPECT_TRUE(s.isNull()) << "its screens are gone";
        EXPECT_FALSE(common::Cnn().isOpen()) << "the data file is closed";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "still shown: " << w->objectName().toStdString() << " "
                                         << w->metaObject()->className();
    }

    // A connection of the test's own to the data file, for checking what was saved.
    db::Connection data() { return files_->open(shortName_); }

    // This run's organisation, made through the organisation master; with `lastYear`, the
    // school's data file of the year before, under a short name of its own.
    void makeOrganisation(bool lastYear = false)
    {
        shell::Organisation org;
        org.number = lastYear ? QStringLiteral("2") : QStringLiteral("1");
        org.fromText = lastYear ? QStringLiteral("01/04/2023") : QStringLiteral("01/04/2024");
        org.toText = lastYear ? QStringLiteral("31/03/2024") : QStringLiteral("31/03/2025");
        org.name = QStringLiteral("HILL VIEW SCHOOL");
        org.shortName = lastYear ? lastYearsName() : shortName_;
        shell::OrgMaster(*files_).save(org, QStringLiteral("adminpw"), true);
    }
    QString lastYearsName() const { return shortName_ + QStringLiteral("L"); }
    // The row of the organisation list that opens the data file named so.
    int rowOf(const QString &dataFile)
    {
        ui::FlexGrid *grid = list_->grid();
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 11).compare(dataFile, Qt::CaseInsensitive) == 0)
                return r;
        ADD_FAILURE() << "no organisation of data file " << dataFile.toStdString();
        return 1;
    }

    // The report folder of a home as the previous release left it: the bill's layout as
    // that release installed it, and the transfer certificate's as the school edited it
    // there (its title).
    static QByteArray previousReleasesLayout(const char *file)
    {
        QFile f(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray previousBill() { return previousReleasesLayout("/tests/fees/earlier/DBILL.json"); }
    static QByteArray editedCertificate()
    {
        QByteArray edited = previousReleasesLayout("/tests/students/earlier/RPTTC.json");
        edited.replace("\"title\": \"Transfer Certificate\"", "\"title\": \"OUR TRANSFER CERTIFICATE\"");
        return edited;
    }
    static void leaveThePreviousReleasesLayouts(const QString &home)
    {
        const QString folder = home + QStringLiteral("/Reports");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_FALSE(previousBill().isEmpty()) << "the previous release's bill layout";
        ASSERT_TRUE(editedCertificate().contains("OUR TRANSFER CERTIFICATE"));
        for (const auto &[file, text] : {std::pair{"/DBILL.json", previousBill()}, {"/RPTTC.json", editedCertificate()}}) {
            QFile f(folder + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(text), text.size());
        }
    }
    static QByteArray layoutOf(const QString &home, const char *file)
    {
        QFile f(home + QStringLiteral("/Reports/") + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray currentLayout(const char *file)
    {
        QFile f(QStringLiteral(":/output/layouts/") + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The bill's layout of the home is the current one (or still the previous release's),
    // and the edited certificate is kept.
    static void expectLayouts(const QString &home, bool currentBill)
    {
        SCOPED_TRACE(home.toStdString());
        EXPECT_EQ(layoutOf(home, "DBILL.json") == currentLayout("DBILL.json"), currentBill);
        EXPECT_EQ(layoutOf(home, "DBILL.json") == previousBill(), !currentBill);
        EXPECT_EQ(layoutOf(home, "RPTTC.json"), editedCertificate()) << "the school's edited layout";
        EXPECT_EQ(layoutOf(home, "RCP.json"), currentLayout("RCP.json")) << "a missing layout is installed";
    }

    // The data file as the previous release left it: this release's table of the one-time
    // changes' marks and its print styles' Schoolsaved column are not in it yet (the rest
    // of its structure is the same), and every print style stands as `styles` sets it.
    void leaveAsThePreviousRelease(const std::function<void(db::Connection &)> &styles)
    {
        auto cnn = data();
        const db::Catalogue cat = db::Schema::readCatalogue(cnn);
        if (cat.table(QStringLiteral("Onetimechange")))
            cnn.execScript(QStringLiteral("DROP TABLE Onetimechange"));
        if (const db::TableInfo *t = cat.table(QStringLiteral("PrintFiledetail")); t && t->column(QStringLiteral("Schoolsaved")))
            cnn.execScript(QStringLiteral("ALTER TABLE PrintFiledetail DROP COLUMN Schoolsaved"));
        styles(cnn);
    }

    // The login of the administrator after Enter on the organisation; a data file whose
    // structure is behind the template's is brought up to date first (Yes to "Copy Data ???").
    void openAndLogin(MsgScript &msgs, int row = 1)
    {
        if (common::CompareDataFileStructure(files_->info(shortName_)) == 2)
            msgs.yes();
        enterAndLogin([](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); },
                      row);
        ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    }

    // The paper settings of a form's default style, or of the style named so.
    double pitchOf(int formno)
    {
        return data()
            .scalar(QStringLiteral("SELECT CharPerinch FROM PrintFiledetail WHERE Sno = (SELECT Dfileno FROM PrintForms "
                                   "WHERE Formno = ?)"),
                    {formno})
            .toDouble();
    }
    // The marks the data file keeps of the one-time changes named so (-1 when it cannot
    // keep them).
    int marksOf(const char *change)
    {
        try {
            return data()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Onetimechange WHERE Changename LIKE ?"),
                        {QString::fromLatin1(change) + QStringLiteral(" %")})
                .toInt();
        } catch (const db::Error &) {
            return -1;
        }
    }
    double pitchOf(const char *style)
    {
        return data()
            .scalar(QStringLiteral("SELECT CharPerinch FROM PrintFiledetail WHERE Sname = ?"), {QString::fromLatin1(style)})
            .toDouble();
    }

    QWidget *openScreen(const QString &key)
    {
        QAction *a = main_->menuAction(key.section(QLatin1Char('('), 0, 0),
                                       key.section(QLatin1Char('('), 1).chopped(1).toInt());
        if (!a) {
            ADD_FAILURE() << "no menu entry " << key.toStdString();
            return nullptr;
        }
        a->trigger(); // as a click on the entry
        settle();
        return ui::ScreenRegistry::instance().openInstance(key);
    }

    QTemporaryDir home_;
    bool postgres_ = false;
    QString shortName_;
    std::unique_ptr<shell::DataFiles> files_;
    QPointer<shell::FrmOrgList> list_;
    QPointer<shell::FrmMainRaridi> main_;
};

TEST_F(ClerkRun, FromAnEmptyHomeToAClerkWithFewerRights)
{
    MsgScript msgs;
    startProgram();
    ui::FlexGrid *grid = list_->grid();

    // 1. The empty list; Ctrl+F2 makes a new organisation.
    EXPECT_EQ(grid->Rows(), 1) << "the heading row alone";
    msgs.yes(); // "Accept  !!!"
    whenModal(QStringLiteral("FrmOrgMaster"), [&](QWidget *w) {
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("Text1"))->text(), QStringLiteral("1"));
        typeInto(find<QWidget>(w, QStringLiteral("MaskEdBox1")), QStringLiteral("01042024"));
        typeInto(find<QWidget>(w, QStringLiteral("MaskEdBox2")), QStringLiteral("31032025"));
        typeInto(find<QLineEdit>(w, QStringLiteral("Text10")), QStringLiteral("green valley school"));
        typeInto(find<QLineEdit>(w, QStringLiteral("Text26")), shortName_.toLower());
        typeInto(find<QLineEdit>(w, QStringLiteral("Text6")), QStringLiteral("dehradun"));  // city
        typeInto(find<QLineEdit>(w, QStringLiteral("Text19")), QStringLiteral("dehradun")); // heading line 2
        whenModal(QStringLiteral("FrmAdminPassword"), [](QWidget *p) {
            typeInto(find<QLineEdit>(p, QStringLiteral("Text1")), QStringLiteral("adminpw"));
            typeInto(find<QLineEdit>(p, QStringLiteral("Text2")), QStringLiteral("adminpw"));
            click(find<QPushButton>(p, QStringLiteral("Command1")));
        });
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        settle();
        if (w->isVisible()) {
            ADD_FAILURE() << "the organisation master stayed open: " << msgs.texts().join(" | ").toStdString();
            w->close();
        }
    });
    focus(grid);
    pressKey(grid, Qt::Key_F2, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(msgs.saw(kAccept));
    ASSERT_TRUE(files_->exists(shortName_));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), shortName_);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("01/04/24 - 31/03/25"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("GREEN VALLEY SCHOOL"));

    // 2. Enter: the login refuses a wrong password, then takes the right one.
    msgs.clear();
    bool loginShown = false;
    enterAndLogin([&](QWidget *login) {
        loginShown = true;
        typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("wrongpw"));
        EXPECT_EQ(msgs.last(), kRefusedLogin);
        EXPECT_TRUE(login->isVisible());
        // The main window built while the password was checked went with the refusal.
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<shell::FrmMainRaridi *>(w), nullptr) << "a main window after a refused password";
        typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw"));
        if (login->isVisible()) {
            ADD_FAILURE() << "the right password was refused: " << msgs.texts().join(" | ").toStdString();
            login->close();
        }
    });
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(msgs.texts(), QStringList({kRefusedLogin}));
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    EXPECT_TRUE(list_.isNull()) << "the list is put away";
    EXPECT_EQ(common::app().currentUser.toUpper(), QStringLiteral("ADMINISTRATOR"));
    EXPECT_EQ(find<QLabel>(main_, QStringLiteral("Label4"))->text(),
              QStringLiteral("GREEN VALLEY SCHOOL ( APR 2024 - MAR 2025 )"));
    EXPECT_EQ(find<QLabel>(main_, QStringLiteral("Label8"))->text(), QStringLiteral("DEHRADUN"));
    EXPECT_EQ(find<QLabel>(main_, QStringLiteral("Label9"))->text().toUpper(), QStringLiteral("USER : ADMINISTRATOR"));

    // 3. The Class master from its menu entry: a class typed and accepted.
    msgs.clear();
    QWidget *classes = openScreen(kClassKey);
    ASSERT_TRUE(classes) << msgs.texts().join(" | ").toStdString();
    EXPECT_TRUE(classes->isVisible());
    EXPECT_EQ(find<QLineEdit>(classes, QStringLiteral("Text1"))->text(), QStringLiteral("1"));
    auto *className = find<QLineEdit>(classes, QStringLiteral("Text2"));
    typeInto(className, QStringLiteral("nursery"));
    EXPECT_EQ(className->text(), QStringLiteral("NURSERY"));
    msgs.yes();
    click(find<QPushButton>(classes, QStringLiteral("Command2")));
    EXPECT_EQ(msgs.texts(), QStringList({kAccept}));
    {
        auto cnn = data();
        auto rs = cnn.query(QStringLiteral("SELECT Classcode, Class FROM Class"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value(0).toInt(), 1);
        EXPECT_EQ(rs.text(1), QStringLiteral("NURSERY"));
        EXPECT_FALSE(rs.next());
        auto log = cnn.query(QStringLiteral("SELECT Username, Recno, Action FROM Userlog WHERE Rectype LIKE ?"),
                             {QStringLiteral("%Class%")});
        ASSERT_TRUE(log.next());
        EXPECT_EQ(log.text(0), common::app().currentUser);
        EXPECT_EQ(log.text(1).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(log.text(2), QStringLiteral("Created"));
        EXPECT_FALSE(log.next());
    }
    EXPECT_EQ(find<QLineEdit>(classes, QStringLiteral("Text1"))->text(), QStringLiteral("2"));

    // 4. The school settings from the toolbar: the city changed and accepted.
    msgs.clear();
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    QWidget *settings = ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo"));
    ASSERT_TRUE(settings) << msgs.texts().join(" | ").toStdString();
    // The keyboard is in the first box at once.
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(settings, QStringLiteral("MaskEdBox1")));
    auto *city = find<QLineEdit>(settings, QStringLiteral("Text6"));
    EXPECT_EQ(city->text(), QStringLiteral("DEHRADUN"));
    retype(city, QStringLiteral("mussoorie"));
    EXPECT_EQ(city->text(), QStringLiteral("MUSSOORIE"));
    msgs.yes();
    click(find<QPushButton>(settings, QStringLiteral("Command2")));
    settle();
    EXPECT_EQ(msgs.texts(), QStringList({kAccept}));
    {
        auto cnn = data();
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), 1);
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT City FROM Raridi")).toString(), QStringLiteral("MUSSOORIE"));
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Raridiname FROM Raridi")).toString(),
                  QStringLiteral("GREEN VALLEY SCHOOL"));
    }

    // 5. A group that may not enter classes, and the operator CLERK in it.
    msgs.clear();
    QWidget *groups = openScreen(QString::fromLatin1(users::kOperatorGroupMenuKey));
    ASSERT_TRUE(groups) << msgs.texts().join(" | ").toStdString();
    const QString groupNo = find<QLineEdit>(groups, QStringLiteral("Text1"))->text();
    EXPECT_NE(groupNo, QStringLiteral("1")) << "group 1 is the administrators'";
    typeInto(find<QLineEdit>(groups, QStringLiteral("Text2")), QStringLiteral("clerks"));
    auto *tree = find<users::RightsTreeWidget>(groups, QStringLiteral("TreeView1"));
    QTreeWidgetItem *classEntry = nullptr;
    for (int i = 0; i < tree->tree().size() && !classEntry; ++i) {
        if (!tree->tree().isLive(i) || tree->tree().node(i).text != QLatin1String("Entry"))
            continue;
        QString menu;
        int index = -1;
        users::splitNodeTag(tree->tree().node(i).tag, &menu, &index);
        if (menu == QLatin1String("mnuStudentMastercreation") && index == 0)
            classEntry = tree->itemOf(i);
    }
    ASSERT_TRUE(classEntry) << "the Class entry's Entry right in the group's tree";
    classEntry->setCheckState(0, Qt::Unchecked); // as the clerk's click on its box
    ASSERT_EQ(tree->tree().uncheckedRows().size(), 1u);
    click(find<QPushButton>(groups, QStringLiteral("Command2")));
    settle();
    {
        auto cnn = data();
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = ?"), {groupNo.toInt()})
                      .toString(),
                  QStringLiteral("CLERKS"))
            << msgs.texts().join(" | ").toStdString();
        auto rs = cnn.query(QStringLiteral("SELECT MenuName, MenuIndex, RightName FROM OperatorGroupRight WHERE Sno = ?"),
                            {groupNo.toInt()});
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.text(0), QStringLiteral("mnuStudentMastercreation"));
        EXPECT_EQ(rs.value(1).toInt(), 0);
        EXPECT_EQ(rs.text(2), QStringLiteral("Entry"));
        EXPECT_FALSE(rs.next());
    }

    QWidget *operators = openScreen(QString::fromLatin1(users::kOperatorMenuKey));
    ASSERT_TRUE(operators) << msgs.texts().join(" | ").toStdString();
    auto *opName = find<QLineEdit>(operators, QStringLiteral("Text2"));
    typeInto(opName, QStringLiteral("clerk"));
    EXPECT_EQ(opName->text(), QStringLiteral("CLERK"));
    pressKey(opName, Qt::Key_Return);
    EXPECT_EQ(focused(), find<QWidget>(operators, QStringLiteral("Text3")));
    QTest::keyClicks(focused(), QStringLiteral("clerk.1"));
    pressKey(Qt::Key_Return);
    QTest::keyClicks(focused(), QStringLiteral("clerk.1"));
    pressKey(Qt::Key_Return);
    auto *group = find<QLineEdit>(operators, QStringLiteral("Text5"));
    EXPECT_EQ(focused(), group);
    QTest::keyClicks(group, groupNo);
    pressKey(group, Qt::Key_Return); // the group's number becomes its name
    EXPECT_EQ(group->text(), QStringLiteral("CLERKS"));
    click(find<QPushButton>(operators, QStringLiteral("Command2")));
    settle();
    {
        auto cnn = data();
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT [group] FROM Operator WHERE Username = 'CLERK'")).toInt(),
                  groupNo.toInt())
            << msgs.texts().join(" | ").toStdString();
    }

    // Quit, and start again as CLERK.
    quit(msgs);
    msgs.clear();
    startProgram();
    ASSERT_EQ(list_->grid()->Rows(), 2);
    enterAndLogin([&](QWidget *login) {
        typeLogin(login, QStringLiteral("clerk"), QStringLiteral("clerk.1"));
        if (login->isVisible()) {
            ADD_FAILURE() << "CLERK was refused: " << msgs.texts().join(" | ").toStdString();
            login->close();
        }
    });
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(common::app().currentUser, QStringLiteral("CLERK"));
    EXPECT_EQ(find<QLabel>(main_, QStringLiteral("Label9"))->text(), QStringLiteral("USER : CLERK"));

    // The Class entry stays in the menu (only its Entry right is withheld), and its
    // screen opens with Accept refused: nothing typed there reaches the data file.
    QAction *classAction = main_->menuAction(QStringLiteral("mnuStudentMastercreation"), 0);
    ASSERT_TRUE(classAction);
    EXPECT_TRUE(classAction->isVisible());
    EXPECT_FALSE(users::hasRight(kClassKey, users::Role::Entry));
    msgs.clear();
    QWidget *again = openScreen(kClassKey);
    ASSERT_TRUE(again) << msgs.texts().join(" | ").toStdString();
    auto *accept = find<QPushButton>(again, QStringLiteral("Command2"));
    typeInto(find<QLineEdit>(again, QStringLiteral("Text2")), QStringLiteral("lkg"));
    EXPECT_FALSE(accept->isEnabled());
    click(accept);
    settle();
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 1) << "no class entered by CLERK";

    // What the group leaves CLERK still works: a section from the master beside it.
    msgs.clear();
    QWidget *sections = openScreen(QStringLiteral("mnuStudentMastercreation(1)"));
    ASSERT_TRUE(sections) << msgs.texts().join(" | ").toStdString();
    auto *sectionAccept = find<QPushButton>(sections, QStringLiteral("Command2"));
    EXPECT_TRUE(sectionAccept->isEnabled());
    typeInto(find<QLineEdit>(sections, QStringLiteral("Text2")), QStringLiteral("a"));
    msgs.yes();
    click(sectionAccept);
    EXPECT_EQ(msgs.texts(), QStringList({kAccept}));
    {
        auto cnn = data();
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT [Section] FROM [Section]")).toString(), QStringLiteral("A"));
        EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Username FROM Userlog WHERE Rectype LIKE ?"),
                             {QStringLiteral("%Section%")})
                      .toString(),
                  QStringLiteral("CLERK"));
    }

    // A student admitted from Student > Admission (in the front panel) and found with F2.
    qint64 classCode = 0;
    {
        auto cnn = data();
        cnn.exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2026-27')"));
        cnn.exec(QStringLiteral("INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH')"));
        classCode = cnn.scalar(QStringLiteral("SELECT MIN(Classcode) FROM Class")).toLongLong();
    }
    msgs.clear();
    main_->menuAction(QStringLiteral("mnuAdmission"), 0)->trigger();
    settle();
    auto *admission = main_->findChild<QWidget *>(QStringLiteral("FrmAdmission"));
    ASSERT_TRUE(admission) << msgs.texts().join(" | ").toStdString();
    auto enterText = [&](const char *name, const QString &text) {
        auto *b = find<QLineEdit>(admission, QString::fromLatin1(name));
        focus(b);
        b->selectAll();
        QTest::keyClicks(b, text);
        pressKey(b, Qt::Key_Return);
    };
    EXPECT_EQ(focused(), find<QLineEdit>(admission, QStringLiteral("Text43"))); // no default session
    enterText("Text43", QStringLiteral("1"));
    enterText("Text44", QStringLiteral("english"));
    enterText("Text45", QString::number(classCode));
    enterText("Text5", QStringLiteral("asha devi"));
    enterText("Text47", QStringLiteral("f"));
    enterText("Text10", QStringLiteral("ram lal"));
    msgs.yes();
    click(find<QPushButton>(admission, QStringLiteral("Command2")));
    settle();
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = 1")).toString(),
              QStringLiteral("ASHA DEVI"))
        << msgs.texts().join(" | ").toStdString();
    auto *number = find<QLineEdit>(admission, QStringLiteral("Text1"));
    EXPECT_EQ(number->text(), QStringLiteral("2"));
    focus(number);
    pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(admission, QStringLiteral("MSHFlexGrid3"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->TextMatrix(1, 2), QStringLiteral("ASHA DEVI"));
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(admission, QStringLiteral("Text5"))->text(), QStringLiteral("ASHA DEVI"));

    // The hostel button allots her a bed; the admission shows "Hostel Student: Yes" and
    // the hostel fee line with the room's yearly charge.
    {
        auto cnn = data();
        cnn.execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Sname, Acctype) VALUES (9901, 'HOSTEL FEE', 'HOSTEL', 9);"
            "UPDATE Raridi SET HostalFeeno = 9901;"
            "INSERT INTO Hostal (Hostalno, Hostalname, RoomCharges) VALUES (1, 'BOYS', 0);"
            "INSERT INTO Room (Roomno, Roomname, Hostalno, Charge) VALUES (1, 'B1', 1, 1500000)"));
    }
    msgs.clear();
    whenModal(QStringLiteral("FrmHostalAllotmentWindow"), [&msgs](QWidget *dlg) {
        QWidget *w = find<QWidget>(dlg, QStringLiteral("FrmHostalAllotment"));
        for (const auto &[name, text] : {std::pair{"Text13", "BOYS"}, std::pair{"Text14", "B1"}}) {
            auto *b = find<QLineEdit>(w, QString::fromLatin1(name));
            focus(b);
            b->selectAll();
            QTest::keyClicks(b, QString::fromLatin1(text));
            pressKey(b, Qt::Key_Return);
        }
        msgs.yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        if (dlg->isVisible()) // refused: close so that the run goes on
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    click(find<QPushButton>(admission, QStringLiteral("Command25")));
    settle();
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Roomno FROM Hostalstudent WHERE Admissionno = 1")).toInt(), 1)
        << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(find<QLabel>(admission, QStringLiteral("Label9"))->text(), QStringLiteral("Yes"));
    auto *fees = find<ui::FlexGrid>(admission, QStringLiteral("MSHFlexGrid1"));
    QStringList feeLines;
    for (int r = 1; r < fees->Rows(); ++r)
        feeLines << fees->TextMatrix(r, 2) + QLatin1Char('|') + fees->TextMatrix(r, 1);
    EXPECT_TRUE(feeLines.contains(QStringLiteral("9901|15000.00"))) << feeLines.join(QLatin1Char(' ')).toStdString();

    // 6. Quit from the menu with Yes.
    quit(msgs);
    EXPECT_EQ(msgs.answersLeft(), 0);
}

// An organisation whose data file an earlier version made: it lacks the class rooms' and
// the floors' tables. Opened from the list, the structure question comes as the clerk
// starts typing his name for the login: the letters and Enter answer nothing, Alt+N
// answers No, and the login follows. List Reports' List of Class Room and List of Floor
// then say that the data file lacks their table, instead of showing the list before them
// under their title. Opened again, Alt+Y brings the structure up to date.
TEST_F(ClerkRun, TheStructureQuestionAtOpeningTakesNoAnswerFromTheClerksTyping)
{
    MsgScript msgs;
    // The structure question shows its own box, whose keys are under test; every other box is scripted.
    const ui::Msg::Handler script = ui::Msg::setHandler({});
    ui::Msg::setHandler([&script](const ui::MsgRequest &r) { return r.unasked ? ui::Msg::showBox(r) : script(r); });
    startProgram();
    {
        shell::OrgMaster m(*files_);
        shell::Organisation o;
        o.number = QStringLiteral("1");
        o.name = QStringLiteral("GREEN VALLEY SCHOOL");
        o.shortName = shortName_;
        o.fromText = QStringLiteral("01/04/2024");
        o.toText = QStringLiteral("31/03/2025");
        m.save(o, QStringLiteral("adminpw"));
        list_->LoadOrganisationList();
        // The older file: this version's class rooms and floors are not in it yet; a class is.
        auto cnn = data();
        cnn.execScript(QStringLiteral("DROP TABLE Classeroom; DROP TABLE Floor; "
                                      "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    }
    auto tableThere = [this](const char *table) {
        auto cnn = data();
        return db::Schema::readCatalogue(cnn).table(QString::fromLatin1(table)) != nullptr;
    };
    auto answerTheQuestion = [](bool yes, bool *answeredByTyping) {
        whenModal(QStringLiteral("MsgUnaskedQuestion"), [yes, answeredByTyping](QWidget *q) {
            EXPECT_TRUE(find<QLabel>(q, QStringLiteral("Text"))->text().startsWith(QStringLiteral("Copy Data ???\nAre You Sure ?")));
            // The clerk, not looking, goes on with his name and its Enter.
            QTest::keyClicks(q->focusWidget(), QStringLiteral("Administrator"));
            QTest::keyClick(q->focusWidget(), Qt::Key_Return);
            *answeredByTyping = QTest::qWaitFor([q] { return !q->isVisible(); }, 300);
            if (q->isVisible())
                QTest::keyClick(q->focusWidget(), yes ? Qt::Key_Y : Qt::Key_N, Qt::AltModifier);
        });
    };

    // 1. Alt+N: the file opens with its old structure.
    bool answeredByTyping = true;
    answerTheQuestion(false, &answeredByTyping);
    enterAndLogin([](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); });
    EXPECT_FALSE(answeredByTyping) << "the typed name answered the question";
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    EXPECT_FALSE(tableThere("Classeroom")) << "answered No, the structure stays as it was";

    // 2. F10, the report window: the class list, then the lists whose table is missing.
    QTest::keyClick(main_, Qt::Key_F10);
    settle();
    auto *reports = qobject_cast<output::FrmReports *>(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmReports")));
    ASSERT_NE(reports, nullptr);
    for (const auto &[item, title, table] : {std::tuple{"mnuLclassrom", "LIST OF CLASS ROOMS", "Classeroom"},
                                             std::tuple{"mnuLfloor", "LIST OF FLOORS", "Floor"}}) {
        SCOPED_TRACE(item);
        reports->action(QStringLiteral("mnuLclass"))->trigger();
        settle();
        ASSERT_EQ(reports->MSHFlexGrid1->TextMatrix(1, 1), QStringLiteral("NURSERY"));
        msgs.clear();
        reports->action(QString::fromLatin1(item))->trigger();
        settle();
        EXPECT_EQ(reports->Label2->text(), QString::fromLatin1(title));
        for (int r = 0; r < reports->MSHFlexGrid1->Rows(); ++r)
            for (int c = 0; c < reports->MSHFlexGrid1->Cols(); ++c)
                EXPECT_NE(reports->MSHFlexGrid1->TextMatrix(r, c), QStringLiteral("NURSERY")) << "the list before it";
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().startsWith(QString::fromLatin1(title) + QStringLiteral(" cannot be shown: this data file has no table ")
                                           + QString::fromLatin1(table)))
            << msgs.last().toStdString();
        EXPECT_TRUE(msgs.last().contains(QStringLiteral("\"Copy Data ???\""))) << msgs.last().toStdString();
    }
    quit(msgs);

    // 3. Opened again: Alt+Y, the safety copy and the structure brought up to date.
    msgs.clear();
    startProgram();
    answeredByTyping = true;
    answerTheQuestion(true, &answeredByTyping);
    enterAndLogin([](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); });
    EXPECT_FALSE(answeredByTyping);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("Copy Data Successfully !!!\rThe data file as it was before is "
                                                      "kept as the safety copy")))
        << msgs.last().toStdString();
    EXPECT_TRUE(tableThere("Classeroom"));
    EXPECT_TRUE(tableThere("Floor"));
    quit(msgs);
    ui::Msg::setHandler(script);
}

// A new organisation made through the program prints at once: its data file has the
// printable forms and their default styles, a clerk saves a print style of his own in
// the print style master, and a shipped layout is previewed (page by page), printed
// and saved as a PDF with it.
TEST_F(ClerkRun, ANewOrganisationSavesAPrintStyleAndPrintsAShippedLayout)
{
    MsgScript msgs;
    startProgram();
    shell::Organisation org;
    org.number = QStringLiteral("1");
    org.fromText = QStringLiteral("01/04/2024");
    org.toText = QStringLiteral("31/03/2025");
    org.name = QStringLiteral("HILL VIEW SCHOOL");
    org.shortName = shortName_;
    org.headers[1] = QStringLiteral("SHIMLA");
    shell::OrgMaster(*files_).save(org, QStringLiteral("adminpw"), true);
    // The forms come with the new data file, before anyone opens it.
    const auto listFormOf = [this] {
        auto cnn = data();
        return common::GetPrintFormNo(QString::fromLatin1(output::kMasterListForm), cnn).toLongLong();
    };
    const qint64 listForm = listFormOf();
    ASSERT_GT(listForm, 0);
    list_->LoadOrganisationList();
    enterAndLogin([&](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); });
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    for (int i = 1; i <= 90; ++i)
        common::Cnn().exec(QStringLiteral("INSERT INTO Caste (Castecode, Caste) VALUES (?, ?)"),
                           {i, QStringLiteral("CASTE %1").arg(i, 2, 10, QChar('0'))});

    // The print style master from its menu entry: a style of the master list.
    msgs.clear();
    QWidget *styles = openScreen(QString::fromLatin1(output::kPrintStyleMenuKey));
    ASSERT_TRUE(styles) << msgs.texts().join(" | ").toStdString();
    const QString styleNo = find<QLineEdit>(styles, QStringLiteral("Text1"))->text();
    typeInto(find<QLineEdit>(styles, QStringLiteral("Text2")), QStringLiteral("caste list"));
    auto *form = find<QLineEdit>(styles, QStringLiteral("Text18"));
    typeInto(form, QString::number(listForm));
    pressKey(form, Qt::Key_Return);
    EXPECT_EQ(form->text(), QStringLiteral("MASTER LIST"));
    auto *file = find<QLineEdit>(styles, QStringLiteral("Text4"));
    focus(file);
    typeInto(file, QStringLiteral("masterlist"));
    msgs.yes();
    click(find<QPushButton>(styles, QStringLiteral("Command2")));
    settle();
    EXPECT_EQ(msgs.texts(), QStringList({kAccept}));
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Formno FROM PrintFiledetail WHERE Sname = 'CASTE LIST'")).toString(),
              QString::number(listForm))
        << msgs.texts().join(" | ").toStdString();

    // Preview with that style, made the form's default: the option window and the
    // preview as the clerk answers them.
    const QString printed = home_.filePath(QStringLiteral("printed.pdf"));
    output::setPrinterProvider([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printed);
        return p;
    });
    FileDialogScript files;
    files.answer(home_.filePath(QStringLiteral("castes.pdf")));
    QStringList pagesSeen;
    const char *button = "Command2";   // Preview
    output::setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            retype(opt->Text11, QStringLiteral("caste list"));
            pressKey(opt->Text11, Qt::Key_Tab);
            opt->Check1->setChecked(true);   // save as the form's default
            click(find<QPushButton>(opt, QString::fromLatin1(button)));
            return int(d.result());
        }
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            showWindow(v);
            focus(v->CRViewer91);
            pagesSeen << v->LblPage->text();
            pressKey(focused(), Qt::Key_PageDown);
            pagesSeen << v->LblPage->text();
            pressKey(focused(), Qt::Key_P, Qt::ControlModifier);   // print
            click(v->CmdPdf);                                      // save as PDF
            pressKey(focused(), Qt::Key_Escape);
            return 0;
        }
        return 0;
    });
    const QString queries = QStringLiteral("Select * From MFBHF::Select Castecode As Code, Caste As Name From Caste Order By Castecode");
    output::RunOutcome r = output::RunPrintFormReport(QStringLiteral("CASTES"), QString::number(listForm), queries, {});
    EXPECT_TRUE(r.printed) << r.error.toStdString() << " " << msgs.texts().join(" | ").toStdString();
    ASSERT_EQ(pagesSeen.size(), 2);
    EXPECT_TRUE(pagesSeen[0].startsWith(QStringLiteral("Page 1 of "))) << pagesSeen[0].toStdString();
    EXPECT_TRUE(pagesSeen[1].startsWith(QStringLiteral("Page 2 of "))) << pagesSeen[1].toStdString();
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Dfileno FROM PrintForms WHERE Formno = ?"), {listForm}).toString(),
              styleNo);
    for (const QString &pdf : {printed, home_.filePath(QStringLiteral("castes.pdf"))}) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("HILL VIEW SCHOOL"))) << pdf.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CASTE 90"))) << pdf.toStdString();
    }

    // Print straight from the option window, with the style now the default.
    QFile::remove(printed);
    button = "Command3";
    r = output::RunPrintFormReport(QStringLiteral("CASTES"), QString::number(listForm), queries, {});
    EXPECT_TRUE(r.printed) << r.error.toStdString();
    EXPECT_EQ(r.layoutPath, home_.filePath(QStringLiteral("Reports/MASTERLIST.json")));
    EXPECT_GT(QFileInfo(printed).size(), 0);
    EXPECT_FALSE(msgs.saw(QStringLiteral("layout not found")));

    // A register's text printout is headed as the main window's first two lines read,
    // the financial year with the school's name.
    QString heading;
    output::setModalRunner([&heading](QDialog &d) {
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d))
            heading = dlg->Check2->toolTip();
        return 0;   // Reject
    });
    auto *reg = new output::FrmRaridiRegister;
    reg->MSHFlexGrid1->setRows(2);
    reg->MSHFlexGrid1->setCols(2);
    reg->MSHFlexGrid1->setTextMatrix(1, 0, QStringLiteral("GENERAL")); // a row to print
    reg->setTitle(QStringLiteral("Caste Register"));
    reg->clickButton(QStringLiteral("Print"));
    EXPECT_EQ(heading, find<QLabel>(main_, QStringLiteral("Label4"))->text() + QStringLiteral("::")
                           + find<QLabel>(main_, QStringLiteral("Label8"))->text());
    EXPECT_EQ(heading, QStringLiteral("HILL VIEW SCHOOL ( APR 2024 - MAR 2025 )::SHIMLA"));
    reg->close();
    output::setModalRunner({});
    output::setPrinterProvider({});
}


// A school that upgrades opens its organisation with the data file and the report folder
// the previous release left it: the print styles it never changed hold an earlier
// release's defaults (10 characters per inch for the fee ledgers, the collection
// register and the party and employee ledgers), except the collection register's, which
// the school saved at 15; and its party ledger's layout is of the earlier design (the
// vouchers' posting rows), which the school edited. At the opening the structure is
// brought up to date, and at the login the unchanged styles take this release's
// defaults, the saved one is kept, and the clerk is told once that the edited ledger
// layout is kept and what the current one prints. The next opening says nothing and
// changes nothing.
TEST_F(ClerkRun, AnUpgradedOrganisationTakesTheCurrentPrintStylesAndIsToldOnceOfItsEditedLedgerLayout)
{
    MsgScript msgs;
    startProgram();
    makeOrganisation();

    // The previous release's data file: each form's default style at an earlier
    // default, the collection register's saved at 15.
    const std::vector<output::EarlierPrintStyle> earlier = output::earlierPrintStyles();
    ASSERT_FALSE(earlier.empty());
    const std::vector<output::PrintableForm> forms = output::printableForms();
    std::map<int, double> pitchAfter;
    constexpr int kCollectionRegister = 41;
    leaveAsThePreviousRelease([&](db::Connection &cnn) {
        for (const output::EarlierPrintStyle &e : earlier) {
            SCOPED_TRACE(e.formno);
            const auto form = std::find_if(forms.begin(), forms.end(),
                                           [&](const output::PrintableForm &f) { return f.formno == e.formno; });
            ASSERT_NE(form, forms.end()) << "an earlier default of a form the program declares";
            EXPECT_EQ(form->style.layout.toUpper(), e.style.layout);
            EXPECT_EQ(form->style.name, e.style.name);
            EXPECT_NE(form->style.charPerInch, e.style.charPerInch) << "a default this release changed";
            const output::DefaultPrintStyle &s = e.style;
            const double pitch = e.formno == kCollectionRegister ? 15 : s.charPerInch;
            cnn.exec(QStringLiteral("UPDATE PrintFiledetail SET Paperorientation = ?, Papersize = ?, PaperWidth = ?, "
                                    "PaperHeight = ?, Leftmargin = ?, Rightmargin = ?, Topmargin = ?, Bottommargin = ?, "
                                    "CharPerinch = ?, Linesperpage = ? "
                                    "WHERE Sno = (SELECT Dfileno FROM PrintForms WHERE Formno = ?)"),
                     {s.orientation, s.paperSize, s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin, s.topMargin,
                      s.bottomMargin, pitch, s.linesPerPage, e.formno});
            pitchAfter[e.formno] = e.formno == kCollectionRegister ? 15 : form->style.charPerInch;
        }
    });
    ASSERT_TRUE(pitchAfter.count(kCollectionRegister));
    // Its report folder: the party ledger's layout of the earlier design, edited.
    const QString folder = home_.filePath(QStringLiteral("Reports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile shipped(QStringLiteral(":/output/layouts/SACPARTY.json"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(shipped.readAll()).object();
        o.insert(QStringLiteral("detailTable"), QStringLiteral("Voucherdetail"));
        o.insert(QStringLiteral("title"), QStringLiteral("OUR PARTY LEDGER"));
        QFile f(folder + QStringLiteral("/SACPARTY.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(o).toJson());
    }

    list_->LoadOrganisationList();
    openAndLogin(msgs);
    ASSERT_EQ(msgs.count(), 3) << msgs.texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs.texts().at(0).startsWith(QStringLiteral("Copy Data ???"))) << msgs.texts().at(0).toStdString();
    EXPECT_TRUE(msgs.texts().at(1).startsWith(QStringLiteral("Copy Data Successfully !!!"))) << msgs.texts().at(1).toStdString();
    EXPECT_EQ(msgs.shown().last().kind, ui::MsgKind::Information);
    EXPECT_TRUE(msgs.last().startsWith(
        QStringLiteral("SACPARTY.json, the layout of the party ledger, is an earlier one that was edited here: it is kept "
                       "as it is, and prints the vouchers' posting keys (SMFee1, SMADJ601) and their remarks. The current "
                       "layout prints the ledger as its screen shows it, with the screen's references (DBILL::1, RCP::624) "
                       "and particulars.\rTo print with the current layout, rename or remove the file in ")))
        << msgs.last().toStdString();
    for (const auto &[formno, pitch] : pitchAfter)
        EXPECT_EQ(pitchOf(formno), pitch) << "form " << formno;
    EXPECT_TRUE(QFile(folder + QStringLiteral("/SACPARTY.json")).open(QIODevice::ReadOnly));
    quit(msgs);

    // Opened again: said once is enough.
    msgs.clear();
    startProgram();
    openAndLogin(msgs);
    EXPECT_EQ(msgs.texts(), QStringList());
    for (const auto &[formno, pitch] : pitchAfter)
        EXPECT_EQ(pitchOf(formno), pitch) << "form " << formno;
    quit(msgs);
}

// A school upgrading from the previous release whose fee ledger's default style still
// holds an earlier default, and which keeps a copy of it under a name of its own; its
// party ledger's default style holds the previous release's default (12 characters per
// inch). At the first opening the fee ledger's default takes this release's pitch, once,
// and the renamed copy keeps its own. The clerk then opens the party ledger from the
// menu and, in the print window of its Print Preview, saves the style at 10 characters
// per inch ("Save As Default Print Style Setting"), the earlier default: at each of the
// next two openings it is still at 10, and nothing else has moved.
TEST_F(ClerkRun, APitchSavedThroughThePrintWindowIsKeptAtEveryOpening)
{
    MsgScript msgs;
    startProgram();
    makeOrganisation();
    constexpr int kPartyLedger = 21, kFeeLedger = 42;
    const std::vector<output::EarlierPrintStyle> earlier = output::earlierPrintStyles();
    const auto feeLedger = std::find_if(earlier.begin(), earlier.end(),
                                        [](const output::EarlierPrintStyle &e) { return e.formno == kFeeLedger; });
    ASSERT_NE(feeLedger, earlier.end());
    const double previousPartyPitch = pitchOf(kPartyLedger);
    ASSERT_EQ(previousPartyPitch, 12);
    leaveAsThePreviousRelease([&](db::Connection &cnn) {
        const output::DefaultPrintStyle &s = feeLedger->style;
        cnn.exec(QStringLiteral("UPDATE PrintFiledetail SET Paperorientation = ?, Papersize = ?, PaperWidth = ?, "
                                "PaperHeight = ?, Leftmargin = ?, Rightmargin = ?, Topmargin = ?, Bottommargin = ?, "
                                "CharPerinch = ?, Linesperpage = ? "
                                "WHERE Sno = (SELECT Dfileno FROM PrintForms WHERE Formno = ?)"),
                 {s.orientation, s.paperSize, s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin, s.topMargin,
                  s.bottomMargin, s.charPerInch, s.linesPerPage, kFeeLedger});
        cnn.exec(QStringLiteral("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, "
                                "Paperorientation, Papersize, PaperWidth, PaperHeight, Leftmargin, Rightmargin, Topmargin, "
                                "Bottommargin, CharPerinch, Linesperpage) SELECT 500, 'OUR FEE LEDGER', Formno, "
                                "ReportFilename, DosPrinting, Paperorientation, Papersize, PaperWidth, PaperHeight, "
                                "Leftmargin, Rightmargin, Topmargin, Bottommargin, CharPerinch, Linesperpage "
                                "FROM PrintFiledetail WHERE Sno = (SELECT Dfileno FROM PrintForms WHERE Formno = ?)"),
                 {kFeeLedger});
        // A supplier with a purchase, whose ledger is printed.
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (401, 'CITY STATIONERS', 5)"));
        cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                                "VALUES ('SPURCHASE4', 'SPURCHASE4', ?, 401, ?, ?, 'STATIONERY')"),
                 {Date(2024, 4, 5), Money(), Money::fromRupees(2500)});
    });
    ASSERT_EQ(pitchOf("OUR FEE LEDGER"), 10);
    auto expectTheEarlierDefaultMovedOnce = [&] {
        EXPECT_EQ(pitchOf(kFeeLedger), 15) << "the fee ledger's untouched default";
        EXPECT_EQ(pitchOf("OUR FEE LEDGER"), 10) << "the school's copy under its own name";
        EXPECT_EQ(marksOf("Earlier print styles"), 1) << "the change's mark, kept in the data file";
    };

    // 1. The first opening by this release.
    list_->LoadOrganisationList();
    openAndLogin(msgs);
    expectTheEarlierDefaultMovedOnce();
    EXPECT_EQ(pitchOf(kPartyLedger), previousPartyPitch);

    // 2. The party ledger from its menu item, the supplier looked up, Print Preview: in
    // the print window the clerk types 10 into Char Per Inch and ticks "Save As Default
    // Print Style Setting".
    auto *ledger = qobject_cast<accounts::LedgerScreen *>(openScreen(QString::fromLatin1(accounts::kPartyLedgerMenuKey)));
    ASSERT_NE(ledger, nullptr);
    auto *party = find<QLineEdit>(ledger, QStringLiteral("Text11"));
    retype(party, QStringLiteral("CITY STATIONERS"));
    pressKey(party, Qt::Key_Return);
    settle();
    ASSERT_EQ(focused(), ledger->Command1) << msgs.texts().join(" | ").toStdString();
    pressKey(ledger->Command1, Qt::Key_Return);
    settle();
    int windows = 0;
    output::setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            ++windows;
            showWindow(opt);
            EXPECT_EQ(opt->Text6->text(), QStringLiteral("12"));
            retype(opt->Text6, QStringLiteral("10"));
            click(opt->Check2);
            EXPECT_EQ(opt->Check2->text(), QStringLiteral("Save As Default Print Style Setting"));
            EXPECT_TRUE(opt->Check2->isChecked());
            click(opt->Command2); // Preview
            return int(d.result());
        }
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            ++windows;
            showWindow(v);
            pressKey(focused(), Qt::Key_Escape);
        }
        return 0;
    });
    ledger->action(QStringLiteral("Mnusave"))->trigger();
    settle();
    output::setModalRunner({});
    EXPECT_EQ(windows, 2) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(pitchOf(kPartyLedger), 10);
    quit(msgs);

    // 3. Two more openings: the saved pitch stays, and the earlier default is not moved again.
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        msgs.clear();
        startProgram();
        openAndLogin(msgs);
        EXPECT_EQ(msgs.texts(), QStringList());
        EXPECT_EQ(pitchOf(kPartyLedger), 10) << "the pitch the school saved";
        expectTheEarlierDefaultMovedOnce();
        quit(msgs);
    }
}

// A school upgrading from the previous release, two desktops on one PostgreSQL database:
// each desktop's home holds its report folder as that release left it (the bill's layout
// unedited, the transfer certificate's edited). The first desktop opens the organisation,
// then the second: each takes the current bill layout at its own first opening, whatever
// the other desktop did to the shared data file, and keeps the edited certificate. The
// first desktop's report folder is then brought back from a backup of before the upgrade
// (the earlier bill layout again): its next opening gives it the current one again, and
// later openings of both desktops change nothing; none of them says anything.
TEST_F(ClerkRun, EachDesktopOnTheSharedDatabaseTakesTheCurrentLayoutsAtItsOwnFirstOpening)
{
    if (!postgres_)
        GTEST_SKIP() << "on SQLite the desktops that share a data file share its home and report folder";
    QTemporaryDir secondHome;
    ASSERT_TRUE(secondHome.isValid());
    const QStringList homes = {home_.path(), secondHome.path()};
    MsgScript msgs;
    startProgram();
    makeOrganisation();
    delete list_.data(); // that program ends: each desktop starts its own below
    leaveAsThePreviousRelease([](db::Connection &) {});
    for (const QString &home : homes)
        leaveThePreviousReleasesLayouts(home);

    for (const QString &home : homes) {
        msgs.clear();
        startProgram(home);
        openAndLogin(msgs);
        expectLayouts(home, true);
        quit(msgs);
    }
    expectLayouts(homes[0], true);

    QFile putBack(homes[0] + QStringLiteral("/Reports/DBILL.json"));
    ASSERT_TRUE(putBack.open(QIODevice::WriteOnly | QIODevice::Truncate));
    putBack.write(previousBill());
    putBack.close();
    for (int opening = 0; opening < 2; ++opening)
        for (const QString &home : homes) {
            SCOPED_TRACE(opening);
            msgs.clear();
            startProgram(home);
            openAndLogin(msgs);
            EXPECT_EQ(msgs.texts(), QStringList());
            quit(msgs);
            expectLayouts(home, true);
        }
}

// The data file of a school whose first desktop upgraded with the earlier release of
// this one, which marked the layouts' change in the data file: a desktop whose report
// folder still holds the previous release's layouts (on PostgreSQL another desktop's
// home; on SQLite the home's folder brought back from a backup of before the upgrade)
// takes the current ones at its next opening, and keeps the edited one.
TEST_F(ClerkRun, ADesktopWhoseLayoutsTheDataFilesMarkDoesNotCoverTakesTheCurrentOnes)
{
    MsgScript msgs;
    startProgram();
    makeOrganisation();
    QByteArrayList earlier;
    for (const QString &key : output::earlierShippedTexts())
        earlier << key.toUtf8();
    data().exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) VALUES (?, ?, 22)"),
                {common::oneTimeChangeName(QStringLiteral("Earlier layouts"), earlier),
                 QDateTime(QDate(2024, 6, 3), QTime(9, 30))});
    leaveThePreviousReleasesLayouts(home_.path());

    list_->LoadOrganisationList();
    openAndLogin(msgs);
    expectLayouts(home_.path(), true);
    quit(msgs);
}

// One home with the school's data files of two years, which share its report folder as
// the previous release left it. This year's opens first and takes the current bill
// layout; the folder is then brought back from a backup of before the upgrade (the
// earlier bill layout again): last year's data file, opened next, gives it the current
// one again, and this year's, opened after it, changes nothing.
TEST_F(ClerkRun, TheDataFilesOfOneHomeKeepItsLayoutsCurrent)
{
    MsgScript msgs;
    startProgram();
    makeOrganisation();
    makeOrganisation(true);
    leaveThePreviousReleasesLayouts(home_.path());
    list_->LoadOrganisationList();
    openAndLogin(msgs, rowOf(shortName_));
    expectLayouts(home_.path(), true);
    quit(msgs);

    QFile putBack(home_.filePath(QStringLiteral("Reports/DBILL.json")));
    ASSERT_TRUE(putBack.open(QIODevice::WriteOnly | QIODevice::Truncate));
    putBack.write(previousBill());
    putBack.close();
    for (const QString &dataFile : {lastYearsName(), shortName_}) {
        SCOPED_TRACE(dataFile.toStdString());
        msgs.clear();
        startProgram();
        openAndLogin(msgs, rowOf(dataFile));
        EXPECT_EQ(msgs.texts(), QStringList());
        quit(msgs);
        expectLayouts(home_.path(), true);
    }
}

TEST_F(ClerkRun, AnAdministratorClosesTheYearFromUtilityAndOpensTheNewOne)
{
    MsgScript msgs;
    startProgram();
    // The organisation and a year of vouchers: a supplier owed 700, a bank at 250.
    shell::Organisation org;
    org.number = QStringLiteral("1");
    org.fromText = QStringLiteral("01/04/2024");
    org.toText = QStringLiteral("31/03/2025");
    org.name = QStringLiteral("GREEN VALLEY SCHOOL");
    org.shortName = shortName_;
    org.city = QStringLiteral("DEHRADUN");
    shell::OrgMaster(*files_).save(org, QStringLiteral("adminpw"));
    {
        auto cnn = data();
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (20, 'PAPER MART', 5), (21, 'STATE BANK', 4)"));
        const QString line = QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount) "
                                            "VALUES (?, ?, ?, ?, ?, ?)");
        cnn.exec(line, {"P1", "P1", Date(2024, 5, 2), 20, Money::fromRupees(700), Money()});
        cnn.exec(line, {"P1", "P1", Date(2024, 5, 2), 1, Money(), Money::fromRupees(700)});
        cnn.exec(line, {"B1", "B1", Date(2024, 6, 2), 21, Money(), Money::fromRupees(250)});
        cnn.exec(line, {"B1", "B1", Date(2024, 6, 2), 1, Money::fromRupees(250), Money()});
        // Both are entered vouchers: the cash book counts their cash lines.
        cnn.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype) VALUES ('P1', ?, 1), ('B1', ?, 1)"),
                 {Date(2024, 5, 2), Date(2024, 6, 2)});
    }
    const QString next = shortName_ + QStringLiteral("-N");
    auto dropNext = [&] { db::Schema::dropDataFile(files_->info(next)); };
    dropNext();
    delete list_.data();
    startProgram();
    enterAndLogin([&](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); });
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();

    // Utility > Close Financial Year: the proposed year, the new name typed, Accept.
    msgs.clear();
    bool shown = false;
    whenModal(QStringLiteral("FrmClosing"), [&](QWidget *w) {
        shown = true;
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("MaskEdBox3"))->text(), QStringLiteral("01/04/2025"));
        EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("MaskEdBox4"))->text(), QStringLiteral("31/03/2026"));
        typeInto(find<QLineEdit>(w, QStringLiteral("Text2")), next.toLower());
        msgs.yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        if (w->isVisible()) {
            ADD_FAILURE() << "the closing window stayed open: " << msgs.texts().join(" | ").toStdString();
            w->close();
        }
    });
    QAction *closing = main_->menuAction(QStringLiteral("mnuFyearclosing"));
    ASSERT_TRUE(closing);
    closing->trigger();
    settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(msgs.texts(), QStringList({kAccept, QStringLiteral("Current Financial Year Has Been Closed Successfully !!!")}));
    EXPECT_TRUE(files_->exists(next));
    // The program stays on the closed year.
    EXPECT_EQ(common::app().dataFile, shortName_);

    // Quit; the organisation list shows the new year first; Enter opens it.
    quit(msgs);
    msgs.clear();
    startProgram();
    ASSERT_EQ(list_->grid()->Rows(), 3);
    EXPECT_EQ(list_->grid()->TextMatrix(1, 1), next);
    EXPECT_EQ(list_->grid()->TextMatrix(1, 2), QStringLiteral("01/04/25 - 31/03/26"));
    EXPECT_EQ(list_->grid()->TextMatrix(2, 1), shortName_);
    enterAndLogin([&](QWidget *login) { typeLogin(login, QStringLiteral("Administrator"), QStringLiteral("adminpw")); });
    ASSERT_FALSE(main_.isNull()) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(common::app().dataFile, next);
    EXPECT_EQ(find<QLabel>(main_, QStringLiteral("Label4"))->text(), QStringLiteral("GREEN VALLEY SCHOOL ( APR 2025 - MAR 2026 )"));

    // Its balance sheet: the supplier's and the bank's balances carried, and the cash.
    QWidget *sheet = openScreen(QStringLiteral("mnubalancesheet(0)"));
    ASSERT_TRUE(sheet) << msgs.texts().join(" | ").toStdString();
    QStringList rows;
    for (ui::FlexGrid *g : sheet->findChildren<ui::FlexGrid *>())
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c).trimmed();
            rows << cells.join(QLatin1Char('|'));
        }
    auto rowOf = [&](const QString &group) {
        for (const QString &r : rows)
            if (r.contains(group))
                return r;
        return QString();
    };
    EXPECT_TRUE(rowOf(QStringLiteral("SUPPLIERS")).contains(QStringLiteral("700.00"))) << rows.join(" / ").toStdString();
    EXPECT_TRUE(rowOf(QStringLiteral("BANK ACCOUNTS")).contains(QStringLiteral("250.00"))) << rows.join(" / ").toStdString();
    EXPECT_TRUE(rowOf(QStringLiteral("CASH IN HAND")).contains(QStringLiteral("450.00"))) << rows.join(" / ").toStdString();
    quit(msgs);
    dropNext();
}

} // namespace
