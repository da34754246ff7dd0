#include "accounts/LineTypes.h"

#include "accounts/Postings.h"
#include "db/Connection.h"

namespace raridi::accounts {

void clearLineTypes(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = '', Billno = '0'"));
}

void typeVoucherLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'V' WHERE Mno IN (SELECT v.Mno FROM Voucher v WHERE v.Mno IS NOT NULL)"));
}

void typeReferencePrefix(db::Connection &cnn, const QString &prefix, const QString &type)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = ?, Billno = trim(substr(trim(Voucherno), %1)) "
                            "WHERE substr(%2, 1, %3) = upper(?)")
                 .arg(prefix.size() + 1)
                 .arg(referenceSql(QStringLiteral("Voucherno")))
                 .arg(prefix.size()),
             {type, prefix});
}

void typePurchaseLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'P', Billno = trim(Voucherno) WHERE Purchase = 1"));
}

void typeReceiptLines(db::Connection &cnn, const QString &feeHeadRows)
{
    const QString match = referenceSql(QStringLiteral("d1.Fromno")) + QStringLiteral(" = ")
        + referenceSql(QStringLiteral("Voucherdetail.Voucherno"));
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'M', Billno = (SELECT '' || MAX(d1.Sno) %1 AND %2) "
                            "WHERE EXISTS (SELECT 1 %1 AND %2)")
                 .arg(feeHeadRows, match));
}

void typeLateFineLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'L' WHERE (Billtype IS NULL OR trim(Billtype) = '') "
                            "AND upper(substr(trim(Mno), 1, 1)) = 'L'"));
}

void removeUntypedLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Billtype IS NULL OR trim(Billtype) = ''"));
}

} // namespace raridi::accounts
