#include "accounts/cashbooks/BookSettings.h"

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

} // namespace raridi::accounts
