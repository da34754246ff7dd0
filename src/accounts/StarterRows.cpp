/*
 * Seeds a data file with its chart of account groups, cash and sale accounts, settings fields and
 * voucher types. Two fixed tables hold most of the rows, and the writers go through them with the
 * groups first, because the accounts, the settings and the voucher types all refer to group
 * numbers. Existing rows are looked up before anything is inserted, so a second run makes no
 * duplicates.
 */
#include "accounts/StarterRows.h"

#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "db/Connection.h"

namespace raridi::accounts {

// These numbers are repeated as literals in writeStarterRows (11 and 6) and in the group lists of
// starterVoucherTypes, so renumbering a group means changing those too.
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
    // Presence is judged by number alone: a file whose group 5 has another name keeps that name.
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
        if (!partyExists(cnn, a.code))
            cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES (?, ?, ?, 0, 0)"),
                     {a.code, QString::fromLatin1(a.name), a.group});

    // The updates below need a row to act on; on an empty table they would change nothing.
    if (!cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toLongLong())
        cnn.exec(QStringLiteral("INSERT INTO Raridi (Raridino) VALUES (1)"));
    for (const StarterGroup &g : starterGroups()) {
        if (!g.raridiField)
            continue;
        const QString f = QString::fromLatin1(g.raridiField);
        // A column name cannot be a bound parameter, so it goes into the text, taken only from the
        // fixed table. NULL and 0 both count as unset: a CashAccno of 7 stays 7, while 0 becomes
        // 11.
        cnn.exec(QStringLiteral("UPDATE Raridi SET %1 = ? WHERE %1 IS NULL OR %1 = 0").arg(f), {g.number});
    }
    writeStarterVoucherTypes(cnn);
}

const std::vector<StarterVoucherType> &starterVoucherTypes()
{
    // Every group but the bank accounts (4) and cash in hand (11): the other side of a
    // cash or bank voucher, and both sides of a journal.
    static const std::vector<qint64> others = {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14};
    static const std::vector<qint64> bank = {4};
    static const std::vector<qint64> cashAndBank = {4, 11};
    // Entry types 1 and 2 leave the unused side's list empty; GetVoucherLineAccountFilter does not
    // read that side for them.
    static const std::vector<StarterVoucherType> types = {
        {1, "CASH RECEIPT", 1, "CRV", kCashAccount, others, {}},
        {2, "CASH PAYMENT", 2, "CPV", kCashAccount, {}, others},
        {3, "BANK RECEIPT", 3, "BRV", 0, others, bank},
        {4, "BANK PAYMENT", 3, "BPV", 0, bank, others},
        {5, "JOURNAL", 3, "JNL", 0, others, others},
        {6, "CONTRA", 3, "CON", 0, cashAndBank, cashAndBank},
    };
    return types;
}

void writeStarterVoucherTypes(db::Connection &cnn)
{
    // Only into a data file without voucher types: the school's own are never
    // overwritten, nor are types it deleted brought back.
    if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Vchtype")).toLongLong() > 0)
        return;
    for (const StarterVoucherType &t : starterVoucherTypes()) {
        cnn.exec(QStringLiteral("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) VALUES (?, ?, ?, ?, 1, ?)"),
                 {t.number, QString::fromLatin1(t.name), t.entryType, QString::fromLatin1(t.prefix),
                  t.oppositeAccount > 0 ? db::Param(t.oppositeAccount) : db::Param()});
        // One row per allowed group, tied to the type by Sno: CASH RECEIPT gives 12 credit rows
        // and no debit rows.
        for (qint64 g : t.creditGroups)
            cnn.exec(QStringLiteral("INSERT INTO Vchcrdetail (Sno, Account) VALUES (?, ?)"), {t.number, g});
        for (qint64 g : t.debitGroups)
            cnn.exec(QStringLiteral("INSERT INTO Vchdrdetail (Sno, Account) VALUES (?, ?)"), {t.number, g});
    }
}

} // namespace raridi::accounts
