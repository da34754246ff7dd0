#pragma once
// The main window of the program's screen tests.

#include "shell/FrmMainRaridi.h"
#include "support/ClerkFixture.h"
#include "support/Widgets.h"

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

} // namespace raridi::test
