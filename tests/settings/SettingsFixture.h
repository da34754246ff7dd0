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
};

} // namespace raridi::test
