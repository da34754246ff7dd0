#pragma once
// A data file of its own for each test, opened as the run's data connection, with
// helpers that write operators, groups and withheld rights, and a stand-in main
// window whose menu is built from the menu data as the program's is.

#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QAction;

namespace raridi::test {

struct OperatorFlags {
    bool autoComplete = false;
    bool savePassword = false;
    bool lastModify = false;
    bool viewRecords = true;
    bool noMasterCreation = false;
};

class UsersTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection &data(); // the run's data connection (common::Cnn())

    // An operator with a hashed password.
    void addOperator(int sno, const QString &name, const QString &password, int group,
                     OperatorFlags flags = OperatorFlags());
    // The same with an empty group.
    void addOperatorWithoutGroup(int sno, const QString &name, const QString &password);
    // An operator row as an older data file holds it: the password in clear.
    void addClearOperator(int sno, const QString &name, const QString &clearPassword, int group);
    void addGroup(int sno, const QString &name);
    // A withheld right of a group (table OperatorGroupRight) or an operator
    // (OperatorRight); the path is made up when not given.
    void withholdForGroup(int group, const QString &menuName, int menuIndex, const QString &rightName,
                          const QString &path = {});
    void withholdForOperator(int sno, const QString &menuName, int menuIndex, const QString &rightName,
                             const QString &path = {});
    // Logs the operator in as the login window would (CurrentUser).
    void loginAs(const QString &name);

    QString storedPassword(int sno);
    int count(const QString &sql);

    // A top-level window named FrmMainRaridi with one action per menu entry (and the
    // given number of voucher types), carrying the properties the shell gives them.
    QMainWindow *mainWindow(int voucherTypes = 1);
    QAction *action(const QString &controlName, int index = 0);

    std::unique_ptr<QMainWindow> mainWindow_;
};

} // namespace raridi::test
