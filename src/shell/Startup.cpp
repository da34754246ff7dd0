#include "shell/Startup.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "common/MenuTree.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "shell/DataFiles.h"
#include "shell/FrmAbout.h"
#include "shell/FrmAgent.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "shell/StartMeasure.h"
#include "ui/Application.h"
#include "ui/Msg.h"
#include "ui/ProgramLook.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <cstdio>
#include <future>
#include <memory>

namespace raridi::shell {

output::RunOutcome ShowRouteWiseBuses()
{
    return output::RunPrintFormReport(QStringLiteral("BUSLIST"), 37, QString::fromLatin1(kRouteWiseBusesQueries),
                                      QString(), common::Cnn());
}

void registerShellScreens()
{
    auto &registry = ui::ScreenRegistry::instance();
    registry.registerScreen(QStringLiteral("FRMAQRB"), QStringLiteral(" About"), [] { return new FrmAbout; });
    // A register's or a report's boxes hold what it shows, not an entry: closing the
    // program asks only about the screens whose menu entry enters, changes or deletes,
    // and about a screen under a report's item that saves what is typed in it (the
    // class book list).
    registry.setEntryScreenTest([](const QString &key) {
        QString name;
        int index = 0;
        if (!common::MenuTree::parseKey(key, &name, &index))
            return true;
        const common::MenuItemDef *item = common::MenuTree::item(name, index);
        return !item || item->helpContextId != common::kRightsPrintOnly;
    });
    // The bus list needs the transport tables; until the data files have them the
    // entry stays disabled like every entry whose screen is not built.
    const QString buses = common::MenuTree::key(QStringLiteral("mnuTransportServiceStart"), 1);
    // (From the template's text: the template itself is still being made meanwhile.)
    if (!registry.isBound(buses) && db::Schema::templateHasTable(QStringLiteral("Busmaster"))
        && db::Schema::templateHasTable(QStringLiteral("Busstop")) && db::Schema::templateHasTable(QStringLiteral("Busdetail")))
        registry.registerScreen(buses, QStringLiteral("Route Wise Buses"), [buses]() -> QWidget * {
            if (users::checkRight(buses, users::Role::Print)) // a printout: it only prints
                ShowRouteWiseBuses();
            return nullptr;
        });
    installAssistant();
}

std::unique_ptr<DataFiles> prepareHome(const QString &home)
{
    QString error;
    if (!platform::ensureHomeFolders(home, &error))
        throw std::runtime_error(error.toStdString());
    common::app().appPath = home;
    // raridi.ini: written with its defaults when missing; the desktop's name for the
    // number reservations and the text-print files comes from it.
    const platform::InstallConfig cfg = common::installConfig();
    common::applyDesktopSettings(cfg);
    auto files = installationDataFiles(home);
    {
        db::Connection main = files->openMain(); // made from the template when missing
        // The indexes of the template, as for a data file that opens (an index of an
        // earlier version made again as the template now makes it).
        try {
            common::addMissingIndexes(main);
        } catch (const db::Error &) {
            // An organisation list that cannot be written keeps them.
        }
    }
    return files;
}

QString homeDiskFullText(const QString &home)
{
    return common::homeDiskFullText(home, QStringLiteral("raridi cannot start"), QStringLiteral("start raridi again"));
}

std::unique_ptr<DataFiles> startHome(const QString &home)
{
    try {
        return prepareHome(home);
    } catch (const db::DiskFull &) {
        // The organisation database is a file of the home folder, or a database of the
        // server, whose disk is then the full one.
        const db::ConnectionInfo main = common::dataFileInfo(QStringLiteral("Main"));
        ui::Msg::error(main.backend == db::Backend::SQLite
                           ? homeDiskFullText(home)
                           : common::diskFullText(main, QStringLiteral("raridi cannot start"),
                                                  QStringLiteral("start raridi again")));
    } catch (const db::ServerUnreachable &e) {
        // The organisation list is a database of the server: the server is what failed,
        // not the home folder.
        ui::Msg::error(common::serverUnreachableText(e, QStringLiteral("open raridi again")));
    } catch (const std::exception &e) {
        // A step that writes no data file (a folder, raridi.ini) says only that it
        // failed: a disk with no room left is why.
        if (platform::diskIsFull(home))
            ui::Msg::error(homeDiskFullText(home));
        else
            ui::Msg::error(QStringLiteral("The home folder ") + home + QStringLiteral(" cannot be made ready.\n")
                           + QString::fromStdString(e.what()));
    }
    return nullptr;
}

FrmMainRaridi *openOrganisation(QWidget *orgList, const QString &datafile)
{
    if (!common::OpenDataFile(datafile))
        return nullptr; // OpenDataFile has said why; the list stays
    // The main window is built while the login checks the password: hidden, not
    // loaded (no operator, no rights, nothing of the data file in it) until the
    // password has passed; a refused password deletes it before the refusal is said.
    std::unique_ptr<FrmMainRaridi> prepared;
    common::hooks::setLoginPreparation({[&prepared] {
                                            if (!prepared)
                                                prepared = std::make_unique<FrmMainRaridi>();
                                        },
                                        [&prepared] { prepared.reset(); }});
    bool loggedIn = false;
    try {
        loggedIn = common::hooks::runLoginStep(orgList);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The login failed.\n") + QString::fromStdString(e.what()));
    }
    common::hooks::setLoginPreparation({});
    if (!loggedIn) {
        prepared.reset();
        common::CloseDataFile();
        return nullptr;
    }
    try {
        common::hooks::runAfterLoginSteps(orgList);
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromStdString(e.what()));
    }
    auto *main = prepared ? prepared.release() : new FrmMainRaridi;
    ui::Msg::setParentWindow(main);
    main->load(orgList);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        main->show();
    else
        main->showMaximized();
    return main;
}

int runRaridi(int argc, char **argv, const std::function<void()> &registerScreens)
{
    ui::Application app(argc, argv);
    // The template's catalogue (its schema built in a memory database), which the
    // registration of the screens and the structure check of the data file read, is
    // made while the look and the home folder are prepared; the first reader waits for
    // it. Started once the application exists (Qt's main thread is this one), waited
    // for before the program ends.
    std::future<void> templateReady = std::async(std::launch::async, [] {
        try {
            db::Schema::templateCatalogue();
        } catch (const std::exception &) {
            // Made again, and the failure met, by the first reader.
        }
    });
    QApplication::setApplicationName(QStringLiteral("raridi"));
    QApplication::setApplicationDisplayName(QStringLiteral("raridi"));
    QApplication::setOrganizationName(QStringLiteral("TRVO"));
    ui::prepareApplication();

    QString home;
    try {
        home = platform::resolveHome(QApplication::arguments()).path;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "raridi: %s\n", e.what());
        return 2;
    }
    std::unique_ptr<DataFiles> files = startHome(home);
    if (!files)
        return 1;
    // A lost connection to the database server is asked back through a message box.
    common::installReconnectQuestion();
    registerShellScreens();
    if (registerScreens)
        registerScreens();

    // Enter on the list runs the chain with the list itself as the owner of the
    // login and after-login windows.
    if (measureStartAsked(QApplication::arguments()))
        installStartMeasure();
    FrmOrgList *list = nullptr;
    list = new FrmOrgList(*files, [&list](const QString &datafile) { openOrganisation(list, datafile); });
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    const int rc = app.exec();
    ui::ScreenRegistry::instance().clear();
    return rc;
}

} // namespace raridi::shell
