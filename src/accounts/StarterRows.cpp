#include "accounts/StarterRows.h"

#include "accounts/Postings.h"
#include "db/Connection.h"

namespace raridi::accounts {

const std::vector<StarterGroup> &starterGroups()
{
    static const std::vector<StarterGroup> groups = {
        {1, "CAPITAL ACCOUNT", nullptr},
        {2, "STUDENTS", "StudentAccno"},
        {3, "EMPLOYEES", "Employeeaccno"},
        {4, "BANK ACCOUNTS", "Bankaccno"},
        {5, "SUPPLIERS", nullptr},
        {6, "FEE HEADS AND INCOME", "FeeHeadaccno"},
        {7, "PURCHASE ACCOUNTS", "PurAccno"},
        {8, "EXPENSES", "Expenseaccno"},
        {9, "LIABILITIES", "Liabilityaccno"},
        {10, "SALARY HEADS", "Salaryaccno"},
        {11, "CASH IN HAND", "CashAccno"}, // the cash account's group
        {12, "OTHER STAFF", nullptr},
        {13, "LOANS AND ADVANCES", nullptr},
        {14, "FIXED ASSETS", nullptr},
    };
    return groups;
}

void writeStarterRows(db::Connection &cnn)
{
    for (const StarterGroup &g : starterGroups())
        if (!cnn.scalar(QStringLiteral("SELECT Groupno FROM AccountGroup WHERE Groupno = ?"), {g.number}).isValid())
            cnn.exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (?, ?)"),
                     {g.number, QString::fromLatin1(g.name)});

    struct Account {
        qint64 code;
        const char *name;
        int group;
    };
    for (const Account &a : {Account{kCashAccount, "CASH", 11}, Account{kSaleAccount, "SALE", 6}})
        if (!cnn.scalar(QStringLiteral("SELECT Pcode FROM Party WHERE Pcode = ?"), {a.code}).isValid())
            cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES (?, ?, ?, 0, 0)"),
                     {a.code, QString::fromLatin1(a.name), a.group});

    if (!cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toLongLong())
        cnn.exec(QStringLiteral("INSERT INTO Raridi (Raridino) VALUES (1)"));
    for (const StarterGroup &g : starterGroups()) {
        if (!g.raridiField)
            continue;
        const QString f = QString::fromLatin1(g.raridiField);
        cnn.exec(QStringLiteral("UPDATE Raridi SET %1 = ? WHERE %1 IS NULL OR %1 = 0").arg(f), {g.number});
    }
}

} // namespace raridi::accounts
