#pragma once
// A data file with the code-and-name tables that the settings name, the program's
// data connection pointed at it, and helpers to open the settings screen.

#include "support/TestDb.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "ui/LookupBox.h"

#include <QLineEdit>
#include <QString>

namespace raridi::test {

class SettingsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Party accounts "FEE HEAD 1".."FEE HEAD 24" (Pcode 101..124), groups, voucher
    // types, sessions, media and designations.
    void seed();
    QLineEdit *line(QWidget *screen, const QString &name);
    QVariant field(const QString &name);
    int userlogRows(const QString &action);
    // The clerk (CurrentUser) logs in: an Operator row of group 2 with the flag given,
    // and these rights of the settings' menu entry withheld ("Modify", "Delete", or
    // "Raridi Information" for the whole entry).
    void loginClerk(const QStringList &withheld, bool noMasterCreation = false);
};

} // namespace raridi::test
