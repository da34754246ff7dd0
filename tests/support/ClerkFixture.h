#pragma once
// The common ground of the screen tests: a data file of its own for each test, opened
// as the run's data connection (the windows use it) with the test's own connection
// beside it for checking; the operator "CLERK" on desktop "DESK-A" with all rights, no
// references registered, the settings store and the home folder in the test's folder
// and scripted message boxes. An area's fixture adds its screens and data rows in its own SetUp after
// ClerkTest::SetUp() (returning when IsSkipped()).

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class QWidget;

// Readable texts in the tests' failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace raridi::test {

// The client area of a maximised main window on the smallest display the program is made
// for, 1366x768, under a window manager: less the desktop's task bar (70 px) and the
// window's own title bar (30 px), which the offscreen test platform does not draw.
inline constexpr QSize kMaximisedMainWindow(1366, 768 - 70 - 30);

// Closes every screen the registry holds and lets them go.
void closeAllScreens();

class ClerkTest : public DbTest {
protected:
    void SetUp() override;
    // Closes the screens, then (afterScreensClosed) clears what SetUp set.
    void TearDown() override;
    // Run by TearDown once the screens are closed and the message script is gone, for
    // what an area's SetUp set besides.
    virtual void afterScreensClosed() {}

    // One column of the rows of a query, as texts.
    QStringList column(const QString &sql, const db::Params &params = {});
    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const QString &sql, const db::Params &params = {});
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();
    // The recycle-bin entries stored, as "table|recno|location", oldest first.
    QStringList recycled();

    // Withholds rights of menu items from the operator (as the login would have read
    // them): {"mnuStudentMastercreation", 4, "Delete"}. The operator's own row is added,
    // which the rights read afresh ("No Master Creation").
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    // Runs `open` (which shows a modal window and waits for it) while `drive` works
    // the modal window once it is up; the window is closed afterwards if `drive` left
    // it open.
    void withModal(const std::function<void()> &open, const std::function<void(QWidget *modal)> &drive);

    std::unique_ptr<MsgScript> msgs;

private:
    bool ready_ = false; // SetUp went through: TearDown cleans up, also after a skip
};

} // namespace raridi::test
