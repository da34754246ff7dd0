#include "accounts/cashbooks/BookSettings.h"

#include "accounts/Postings.h"
#include "common/Lookup.h"

namespace raridi::accounts {

std::optional<qint64> bookGroupSetting(db::Connection &cnn, const char *field)
{
    const QVariant v = common::GetRaridiField(QString::fromLatin1(field), cnn);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

db::Param bookGroupParam(const std::optional<qint64> &group) { return group ? db::Param(*group) : db::Param(); }

std::optional<qint64> cashGroup(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Acctype FROM Party WHERE Pcode = ?"), {kCashAccount});
    if (rs.next() && !rs.isNull(0))
        return rs.integer(0);
    return bookGroupSetting(cnn, "CashAccno");
}

QString studentCashPosting(const QString &alias)
{
    return QStringLiteral("(COALESCE(%1.Vchtype, 0) = 0 AND substr(upper(%1.Mno), 1, 5) NOT IN ('SFDIS', 'OPBAL'))").arg(alias);
}

QString voucherCashLine()
{
    return QStringLiteral("(D.Mno IN (SELECT V.Mno FROM Voucher V) AND COALESCE(P.Acctype, ?) <> ?)");
}

QString documentCashLine()
{
    // The document's student posting is looked for among the lines of its reference
    // (the ledger's index on Mno), the voucher headers by their numbers.
    return QStringLiteral("(P.Acctype = ? AND substr(upper(D.Mno), 1, 5) <> 'OPBAL' "
                          "AND D.Mno NOT IN (SELECT V.Mno FROM Voucher V WHERE V.Mno IS NOT NULL) "
                          "AND NOT EXISTS (SELECT 1 FROM Voucherdetail S JOIN Party SP ON SP.Pcode = S.Pcode "
                          "WHERE S.Mno = D.Mno AND S.Cramount <> 0 AND SP.Acctype = ? AND ")
        + studentCashPosting(QStringLiteral("S")) + QStringLiteral("))");
}

} // namespace raridi::accounts
