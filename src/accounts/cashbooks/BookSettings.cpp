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

QString studentCashPosting()
{
    return QStringLiteral("(COALESCE(D.Vchtype, 0) = 0 AND substr(upper(D.Mno), 1, 5) NOT IN ('SFDIS', 'OPBAL'))");
}

} // namespace raridi::accounts
