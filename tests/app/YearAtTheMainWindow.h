#pragma once
// The clerk at the main window of a new organisation's year, for the screen tests that open
// every kind of screen from its menu item.

#include "app/MainWindow.h"
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Date.h"

#include <QPointer>

namespace raridi::test {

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
