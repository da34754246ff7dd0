#include "common/ShortNames.h"

#include "db/Connection.h"

#include <QRegularExpression>

namespace raridi::common {

bool isPlainShortName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9()\\-]+$"));
    return re.match(name).hasMatch();
}

bool isReservedShortName(const QString &name)
{
    const QString n = name.trimmed();
    return n.compare(QStringLiteral("Main"), Qt::CaseInsensitive) == 0
        || n.compare(QStringLiteral("Start"), Qt::CaseInsensitive) == 0;
}

QString shortNameRefusal(const QString &name)
{
    const QString n = name.trimmed();
    if (!isPlainShortName(n))
        return QStringLiteral("Short Name May Hold Only Letters, Digits, ( ) And - ???");
    if (n.size() > kShortNameMaxLength)
        return QStringLiteral("Short Name May Hold At Most %1 Characters ???").arg(kShortNameMaxLength);
    if (isReservedShortName(n))
        return QStringLiteral("Short Name ") + n.toUpper() + QStringLiteral(" Is Reserved By The Program ???");
    return {};
}

bool masterRowNamesDataFile(db::Connection &main, const QString &shortName, long long ownNumber)
{
    auto rs = main.query(QStringLiteral("SELECT Compno FROM Master WHERE upper(trim(Datafile)) = upper(?)"),
                         {shortName.trimmed()});
    while (rs.next())
        if (ownNumber == 0 || static_cast<long long>(db::val(rs.text("Compno"))) != ownNumber)
            return true;
    return false;
}

QString dataFileExistsMessage(const QString &shortName)
{
    return QStringLiteral("A Data File Named ") + shortName + QStringLiteral(" Exists Already ???");
}

} // namespace raridi::common
