#include "shell/Startup.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "platform/Home.h"
#include "shell/DataFiles.h"
#include "shell/FrmAbout.h"
#include "shell/FrmAgent.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace raridi::shell {

void registerShellScreens()
{
    ui::ScreenRegistry::instance().registerScreen(QStringLiteral("FRMAQRB"), QStringLiteral(" About"),
                                                  [] { return new FrmAbout; });
    installAssistant();
}

FrmMainRaridi *openOrganisation(QWidget *orgList, const QString &datafile)
{
    if (!common::OpenDataFile(datafile))
        return nullptr; // OpenDataFile has said why; the list stays
    bool loggedIn = false;
    try {
        loggedIn = common::hooks::runLoginStep(orgList);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The login failed.\n") + QString::fromStdString(e.what()));
    }
    if (!loggedIn) {
        common::CloseDataFile();
        return nullptr;
    }
    try {
        common::hooks::runAfterLoginSteps(orgList);
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromStdString(e.what()));
    }
    auto *main = new FrmMainRaridi;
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("raridi"));
    QApplication::setApplicationDisplayName(QStringLiteral("raridi"));
    QApplication::setOrganizationName(QStringLiteral("TRVO"));

    QString home;
    try {
        home = platform::resolveHome(QApplication::arguments()).path;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "raridi: %s\n", e.what());
        return 2;
    }
    QString error;
    if (!platform::ensureHomeFolders(home, &error)) {
        ui::Msg::error(QStringLiteral("The home folder cannot be made ready.\n") + error);
        return 1;
    }
    common::app().appPath = home;

    std::unique_ptr<DataFiles> files;
    try {
        files = installationDataFiles(home);
        files->openMain(); // made from the template when missing
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The organisation list cannot be opened.\n") + QString::fromStdString(e.what()));
        return 1;
    }
    registerShellScreens();
    if (registerScreens)
        registerScreens();

    // Enter on the list runs the chain with the list itself as the owner of the
    // login and after-login windows.
    FrmOrgList *list = nullptr;
    list = new FrmOrgList(*files, [&list](const QString &datafile) { openOrganisation(list, datafile); });
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    const int rc = app.exec();
    ui::ScreenRegistry::instance().clear();
    return rc;
}

} // namespace raridi::shell
