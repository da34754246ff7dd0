#pragma once
// A data file of its own for each test, opened as the run's data connection (the
// windows use it) with the test's own connection beside it for checking; a financial
// year 01/04/2024 - 31/03/2025, the operator "CLERK" on desktop "DESK-A", scripted
// message boxes, and the settings store in the test's folder.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <ostream>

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

class TransportTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One column of the rows of a query, as texts.
    QStringList column(const QString &sql, const db::Params &params = {});
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();
    qint64 count(const QString &sql, const db::Params &params = {});

    // Withholds rights of menu items from the operator (as the login would have
    // read them): {"mnuStudentMastercreation", 4, "Delete"}.
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    // A table "TstUse" with an integer column "Code" holding the code, registered as a
    // use of the master's codes ("Test Use").
    void useCode(const QString &masterTable, const QString &codeField, qint64 code);

    // Runs `open` (which shows a modal window and waits for it) while `drive` works
    // the modal window once it is up; the window is closed afterwards if `drive` left
    // it open.
    void withModal(const std::function<void()> &open, const std::function<void(QWidget *modal)> &drive);

    // The recycle-bin entries stored, as "table|recno|location", oldest first.
    QStringList recycled();

    std::unique_ptr<MsgScript> msgs;
};

// Closes every screen the registry holds and lets them go.
void closeAllScreens();

} // namespace raridi::test
