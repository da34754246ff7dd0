#pragma once
// The main window of the program's screen tests.

#include "shell/FrmMainRaridi.h"
#include "support/ClerkFixture.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QAction>

namespace raridi::test {

// The main window as the clerk finds it after the login: its menus read for the operator,
// maximised on the smallest display (kMaximisedMainWindow) and in front. Closing it does
// not delete it: the test does, once its screens are closed.
inline shell::FrmMainRaridi *showMainWindow()
{
    auto *main = new shell::FrmMainRaridi;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    main->load();
    main->resize(kMaximisedMainWindow);
    main->show();
    main->activateWindow();
    settle();
    return main;
}

// The menu item `key` ("mnuName(index)") of the main window chosen as the clerk chooses
// it; the screen it opened, if any.
inline QWidget *chooseMenuItem(shell::FrmMainRaridi *main, const QString &key)
{
    QAction *a = main->menuAction(key.section(QLatin1Char('('), 0, 0), key.section(QLatin1Char('('), 1).chopped(1).toInt());
    EXPECT_NE(a, nullptr) << key.toStdString();
    if (!a)
        return nullptr;
    a->trigger();
    settle();
    return ui::ScreenRegistry::instance().openInstance(key);
}

} // namespace raridi::test
