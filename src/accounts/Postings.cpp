#include "accounts/Postings.h"

#include "common/AppState.h"

#include <optional>

namespace raridi::accounts {

namespace {

void requireDate(const Date &date, const QString &reference)
{
    if (date.isNull())
        throw db::Error(QStringLiteral("The ledger line of %1 has no valid date.").arg(reference.trimmed()));
}

// The earliest line of the reference, narrowed by `extra` (an SQL condition with its
// parameters appended).
std::optional<qint64> findLine(db::Connection &cnn, const QString &reference, const QString &extra = {},
                               const db::Params &extraParams = {})
{
    db::Params p{reference.trimmed()};
    p.insert(p.end(), extraParams.begin(), extraParams.end());
    const QVariant v = cnn.scalar(QStringLiteral("SELECT MIN(Detailno) FROM Voucherdetail WHERE upper(Voucherno) = upper(?)")
                                      + extra,
                                  p);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// The fields a routine writes on its line: always the date, the account and the
// remarks; the amounts and the purchase flag only where given.
struct LineFields {
    Date date;
    qint64 account = 0;
    std::optional<Money> credit;
    std::optional<Money> debit;
    bool purchase = false;
    QString remarks;
};

// Rewrites the line found, or adds one with the reference, "S" + reference (or the
// reference itself) and the operator.
void writeLine(db::Connection &cnn, std::optional<qint64> found, const QString &reference, const LineFields &f,
               bool openingLine = false)
{
    QStringList names{QStringLiteral("Mdate"), QStringLiteral("Pcode"), QStringLiteral("Remarks")};
    db::Params values{f.date, f.account, f.remarks};
    if (f.credit) {
        names << QStringLiteral("Cramount");
        values.push_back(*f.credit);
    }
    if (f.debit) {
        names << QStringLiteral("Dramount");
        values.push_back(*f.debit);
    }
    if (f.purchase) {
        names << QStringLiteral("Purchase");
        values.push_back(1);
    }
    if (found) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        values.push_back(*found);
        cnn.exec(QStringLiteral("UPDATE Voucherdetail SET ") + sets.join(QStringLiteral(", "))
                     + QStringLiteral(" WHERE Detailno = ?"),
                 values);
        return;
    }
    const QString ref = reference.trimmed();
    names << QStringLiteral("Voucherno") << QStringLiteral("Mno");
    values.push_back(ref);
    values.push_back(openingLine ? ref : QStringLiteral("S") + ref);
    if (!openingLine) {
        names << QStringLiteral("Username");
        values.push_back(common::app().currentUser);
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                 + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
             values);
}

void deleteLine(db::Connection &cnn, std::optional<qint64> found)
{
    if (found)
        cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Detailno = ?"), {*found});
}

// The account and the purchase flag narrow the lines of the reference: the unary plus
// keeps the planner on the reference's index (an account such as the cash account
// has a large share of all lines).
const QString kOnAccount = QStringLiteral(" AND +Pcode = ?");

} // namespace

void PostDocumentToLedger(db::Connection &cnn, qint64 account, const QString &reference, const Date &date,
                          Money credit, Money debit, const QString &remarks)
{
    requireDate(date, reference);
    const std::optional<qint64> party = findLine(cnn, reference);
    writeLine(cnn, party, reference, {date, account, credit, debit, false, remarks});
    // The cash line is the reference's other line on account 1: never the party line,
    // also when the party account is itself the cash account.
    const qint64 partyLine = party ? *party : *findLine(cnn, reference);
    const std::optional<qint64> cash =
        findLine(cnn, reference, kOnAccount + QStringLiteral(" AND Detailno <> ?"), {kCashAccount, partyLine});
    if (credit.paise() != 0)
        writeLine(cnn, cash, reference, {date, kCashAccount, std::nullopt, credit, false, remarks});
    else
        deleteLine(cnn, cash);
}

void RemoveDocumentLedgerLines(db::Connection &cnn, qint64 account, const QString &reference)
{
    deleteLine(cnn, findLine(cnn, reference, kOnAccount, {account}));
    deleteLine(cnn, findLine(cnn, reference, kOnAccount, {kCashAccount}));
}

void PostPurchaseLedgerLine(db::Connection &cnn, qint64 account, const QString &reference, Money credit, Money debit,
                            const Date &date, const QString &remarks)
{
    requireDate(date, reference);
    writeLine(cnn, findLine(cnn, reference, QStringLiteral(" AND +Purchase = 1")), reference,
              {date, account, credit, debit, true, remarks});
}

void RemovePurchaseLedgerLine(db::Connection &cnn, const QString &reference)
{
    deleteLine(cnn, findLine(cnn, reference, QStringLiteral(" AND +Purchase = 1")));
}

void PostCreditAdjustmentLine(db::Connection &cnn, qint64 account, const QString &reference, Money credit,
                              const Date &date, const QString &remarks)
{
    requireDate(date, reference);
    writeLine(cnn, findLine(cnn, reference, kOnAccount, {account}), reference,
              {date, account, credit, std::nullopt, false, remarks});
}

void PostDebitAdjustmentLine(db::Connection &cnn, const QString &reference, const Date &date, Money debit,
                             const QString &remarks, qint64 account)
{
    requireDate(date, reference);
    if (account == 0)
        account = kCashAccount;
    writeLine(cnn, findLine(cnn, reference, kOnAccount, {account}), reference,
              {date, account, std::nullopt, debit, false, remarks});
}

void RemoveLedgerLine(db::Connection &cnn, qint64 account, const QString &reference)
{
    deleteLine(cnn, findLine(cnn, reference, kOnAccount, {account}));
}

void RemoveAdjustLedgerLine(db::Connection &cnn, qint64 account, const QString &reference)
{
    RemoveLedgerLine(cnn, account, reference);
}

QString openingReference(qint64 account)
{
    return QStringLiteral("OPBAL") + QString::number(account);
}

void PostOpeningBalance(db::Connection &cnn, qint64 account, Money creditOpening, Money debitOpening, const Date &date)
{
    const QString ref = openingReference(account);
    requireDate(date, ref);
    writeLine(cnn, findLine(cnn, ref), ref,
              {date, account, creditOpening, debitOpening, false, QStringLiteral("OPENING BALANCE")}, true);
}

void RemoveOpeningBalance(db::Connection &cnn, qint64 account)
{
    deleteLine(cnn, findLine(cnn, openingReference(account), kOnAccount, {account}));
}

void PostSalaryLedgerLine(db::Connection &cnn, qint64 account, const QString &reference, const Date &date, Money credit,
                          Money debit, const QString &remarks)
{
    requireDate(date, reference);
    const auto found = findLine(cnn, reference, kOnAccount, {account});
    if (found) {
        cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Mdate = ?, Pcode = ?, Cramount = ?, Dramount = ?, Remarks = ? "
                                "WHERE Detailno = ?"),
                 {date, account, credit, debit, remarks, *found});
        return;
    }
    const QString ref = reference.trimmed();
    cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount, Remarks) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {ref, ref, date, account, credit, debit, remarks});
}

void RemoveSalaryLedgerLines(db::Connection &cnn, const QString &reference)
{
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE upper(Voucherno) = upper(?)"), {reference.trimmed()});
}

} // namespace raridi::accounts
