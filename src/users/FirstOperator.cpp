/*
 * Writes the first operator of a data file and repairs the operator tables before a login. Both
 * entry points do their writes inside a transaction and share the helper that adds the row of
 * group 1 when it is missing, so calling either again adds no second group row.
 */
#include "users/FirstOperator.h"

#include "db/Connection.h"
#include "db/Date.h"
#include "users/Passwords.h"

#include <stdexcept>

namespace raridi::users {

namespace {

void ensureAdministratorGroup(db::Connection &cnn)
{
    if (!cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE Sno = 1")).next())
        cnn.exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName, GDate) VALUES (1, ?, ?)"),
                 {QString::fromLatin1(kAdministratorGroupName), Date::today()});
}

} // namespace

void createFirstOperator(db::Connection &cnn, const QString &name, const QString &password)
{
    // Passwords are compared trimmed: blanks alone would be an empty password.
    if (password.trimmed().isEmpty())
        throw std::runtime_error("The first operator needs a password.");
    // Hashed before the transaction begins, so a failure here throws with no row touched.
    const QString hash = hashPassword(password);
    db::Transaction tx(cnn);
    ensureAdministratorGroup(cnn);
    // Clearing number 1 first lets a repeated call replace that operator instead of adding a
    // second one with the same number.
    cnn.exec(QStringLiteral("DELETE FROM Operator WHERE Sno = 1"));
    cnn.exec(QStringLiteral("INSERT INTO Operator (Sno, [Date], UserName, Password, [group], Pcode, Savepassword, "
                            "Autocomplete, Lastmodify, ViewRecords, Nomastercreation, disableQuicktoolbar, "
                            "disablehiddenkeys, Empindbook, MRTStartno) "
                            "VALUES (1, ?, ?, ?, 1, NULL, 0, 0, 0, 1, 0, 0, 0, 0, 0)"),
             {Date::today(), name.trimmed(), hash});
    tx.commit();
}

void prepareOperators(db::Connection &cnn)
{
    db::Transaction tx(cnn);
    convertClearPasswords(cnn);
    if (cnn.query(QStringLiteral("SELECT Sno FROM Operator WHERE [group] = 1")).next())
        ensureAdministratorGroup(cnn);
    tx.commit();
}

} // namespace raridi::users
