#pragma once
// The main window of the program's screen tests.

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "shell/FrmMainRaridi.h"
#include "support/ClerkFixture.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QPointer>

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

// The clerk at the main window of a new organisation's year 2024-25 (today 15/06/2024): the
// operator CLERK of the top group, every screen registered, the starter rows a new
// organisation gets. A test adds its own rows after SetUp.
class YearAtTheMainWindow : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 15));
        common::app().appPath = tempDir();
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group]) VALUES (5, 'CLERK', 1)"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = showMainWindow();
        common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    QPointer<shell::FrmMainRaridi> main_;
};

} // namespace raridi::test
