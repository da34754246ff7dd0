/*
 * Connects the user screens, the login and the operator's rights to the rest of the program.
 * Factories go into the registry and callbacks into the start-up hooks, so nothing here runs a
 * check by itself. Later, the login hook settles who the operator is, the menu hook loads that
 * operator's rights, and the guard and the toolbar check read them from the shared
 * OperatorRights::current().
 */
#include "users/RegisterUsers.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/AdminLogin.h"
#include "users/FrmLogin.h"
#include "users/FrmOperator.h"
#include "users/FrmOperatorGroup.h"
#include "users/FrmUserLogRegister.h"
#include "users/ModOperator.h"
#include "users/ModOperatorGroup.h"
#include "users/ModUserLog.h"
#include "users/Rights.h"
#include "users/RightsTree.h"

using namespace raridi;
using namespace raridi::users;

void registerUsersScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kOperatorMenuKey), QStringLiteral(" Operator"),
                            [] { return new FrmOperator; });
    registry.registerScreen(QString::fromLatin1(kOperatorGroupMenuKey), QStringLiteral(" Operator Group"),
                            [] { return new FrmOperatorGroup; });
    // The register is a modal window of its own: it runs inside the opening.
    registry.registerScreen(QString::fromLatin1(kUserLogMenuKey), QStringLiteral("User Log"), []() -> QWidget * {
        ShowUserLogRegister(runningMainWindow());
        return nullptr;
    });

    namespace hooks = common::hooks;
    hooks::setLoginStep([](QWidget *parent) { return runLoginStep(parent); });
    hooks::addMenuHook([](QWidget *mainWindow) {
        ApplyMenuRights(common::app().currentUser, mainWindow, common::Cnn());
    });
    // The lambda asks current() at each call, so rights that are reloaded later count at once,
    // without a new registration.
    hooks::setRightsCheck([](const QString &controlName, int index) {
        return OperatorRights::current().mayUse(controlName, index);
    });
    hooks::setAdministratorLogin([](QWidget *parent, db::Connection &dataFile) {
        return AskAdministratorLogin(parent, dataFile);
    });
    common::setRecordRights({[](QWidget *form, int key) { return CheckRecordAccessRight(form, key); },
                             [](QWidget *form, int) { ApplyRightsToFormControls(form); }});

    // Screens reached through the registry (menu, toolbar, task picker, openers that
    // go through it) meet the operator's rights of their menu entry.
    registry.setOpenGuard([](const QString &key) {
        QString name;
        int index = 0;
        // A key that does not parse as name and index belongs to no menu entry and passes
        // unchecked; the others need mayUse().
        if (!common::MenuTree::parseKey(key, &name, &index) || OperatorRights::current().mayUse(name, index))
            return true;
        ui::Msg::information(refusalText(Role::Open));
        return false;
    });
    // The static handle lets a second call replace the first connection. Without the disconnect,
    // ApplyFormRights would run twice for each opened screen. On the first call the handle is
    // empty and the disconnect does nothing.
    static QMetaObject::Connection applied;
    QObject::disconnect(applied);
    applied = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                               [](const QString &key, QWidget *screen) {
                                   // The null outputs make this a pure test of the key's form.
                                   if (common::MenuTree::parseKey(key, nullptr, nullptr))
                                       ApplyFormRights(screen, key);
                               });
}
