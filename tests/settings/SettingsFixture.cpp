#include "SettingsFixture.h"

#include "support/Widgets.h"

#include "users/Rights.h"

namespace raridi::test {

void SettingsTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    // Party and Vchtype belong to the ledger accounts; a data file of this test may
    // not have them yet.
    cnn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Party (Pcode INTEGER, Pname VARCHAR(100), Acctype INTEGER)"));
    cnn().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Vchtype (Sno INTEGER, Vchname VARCHAR(50))"));
    seed();
    common::app().cnn = db::Connection::open(dataFile());
    common::app().currentUser = QStringLiteral("CLERK");
    common::hooks::resetAll();
}

void SettingsTest::TearDown()
{
    common::hooks::resetAll();
    users::OperatorRights::current().reset();
    ui::registerQuickAddWindow(QStringLiteral("master"), {});
    ui::registerQuickAddWindow(QStringLiteral("ledger"), {});
    common::app().cnn.close();
    DbTest::TearDown();
}

void SettingsTest::loginClerk(const QStringList &withheld, bool noMasterCreation)
{
    cnn().exec(QStringLiteral("DELETE FROM Operator WHERE Sno = 2"));
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, ?, 0, 1)"),
               {noMasterCreation ? 1 : 0});
    users::OperatorSettings op;
    op.found = true;
    op.sno = 2;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    op.noMasterCreation = noMasterCreation;
    std::vector<users::WithheldRight> rows;
    for (const QString &right : withheld)
        rows.push_back({1, QStringLiteral("mnuscrollRaridiInfo"), 0, right});
    users::OperatorRights::current().load(op, rows);
}

void SettingsTest::seed()
{
    for (int i = 1; i <= 24; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 3)"),
                   {100 + i, QStringLiteral("FEE HEAD %1").arg(i)});
    const char *groups[] = {"STUDENTS", "CASH IN HAND", "SUPPLIERS", "STAFF", "EXPENSES", "BANKS", "LOANS", "SALARY",
                            "FEE HEADS"};
    for (int i = 0; i < 9; ++i)
        cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (?, ?)"),
                   {i + 1, QString::fromLatin1(groups[i])});
    const char *vch[] = {"RECEIPT", "PAYMENT", "BANK DEPOSIT", "EXPENSE"};
    for (int i = 0; i < 4; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Vchtype (Sno, Vchname) VALUES (?, ?)"),
                   {i + 1, QString::fromLatin1(vch[i])});
    cnn().exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2023-2024'), (2, '2024-2025')"));
    cnn().exec(QStringLiteral("INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH'), (2, 'HINDI')"));
    cnn().exec(QStringLiteral("INSERT INTO Designation (Designationno, Designation) VALUES (1, 'CLERK'), (2, 'TEACHER')"));
}

QLineEdit *SettingsTest::line(QWidget *screen, const QString &name)
{
    return find<QLineEdit>(screen, name);
}

QVariant SettingsTest::field(const QString &name)
{
    return cnn().scalar(QStringLiteral("SELECT %1 FROM Raridi WHERE Raridino = 1").arg(name));
}

int SettingsTest::userlogRows(const QString &action)
{
    return cnn()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog WHERE Rectype = 'Raridi Information' AND Action = ?"),
                {action})
        .toInt();
}

} // namespace raridi::test
