#include "db/TakeForChange.h"

#include <QRandomGenerator>

namespace raridi::db {

namespace {

void requireTransaction(const Connection &cnn)
{
    if (!cnn.inTransaction())
        throw Error(QStringLiteral("A document is taken for a change only inside a transaction"));
}

} // namespace

bool takeForChange(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                   const Params &params)
{
    requireTransaction(cnn);
    return cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(table, keyColumn, where), params) > 0;
}

Taken takeAsShown(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                  const Params &params, qint64 shownStamp)
{
    requireTransaction(cnn);
    // The stamp is judged in the statement that takes the row: on PostgreSQL a second
    // desktop waiting for the row judges it again as the first one left it.
    Params p = params;
    p.push_back(shownStamp);
    const QString stamp = QString::fromLatin1(kChangeStampColumn);
    if (cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE (%3) AND COALESCE(%4, 0) = ?").arg(table, keyColumn, where, stamp), p)
        > 0)
        return Taken::AsShown;
    // Not as shown: still there under another stamp (taken all the same, so that what
    // the caller reads next stands), or gone.
    return takeForChange(cnn, table, keyColumn, where, params) ? Taken::Changed : Taken::Gone;
}

std::optional<QString> refusalUnlessAsShown(Connection &cnn, const QString &table, const QString &keyColumn, qint64 key,
                                            std::optional<qint64> shownStamp, const QString &what)
{
    if (!shownStamp
        || takeAsShown(cnn, table, keyColumn, keyColumn + QStringLiteral(" = ?"), {key}, *shownStamp) == Taken::AsShown)
        return std::nullopt;
    return changedOnAnotherDesktop(what);
}

qint64 stampChange(Connection &cnn, const QString &table, const QString &where, const Params &params)
{
    requireTransaction(cnn);
    const qint64 stamp = newChangeStamp();
    Params p{stamp};
    p.insert(p.end(), params.begin(), params.end());
    cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, QString::fromLatin1(kChangeStampColumn), where), p);
    return stamp;
}

qint64 newChangeStamp()
{
    // 62 bits: never 0, never negative, and two saves drawing the same is not to be met.
    return qint64(QRandomGenerator::system()->generate64() >> 2) + 1;
}

QString changedOnAnotherDesktop(const QString &what)
{
    return QStringLiteral("%1 was changed or deleted on another desktop since this screen showed it: show it again ???").arg(what);
}

} // namespace raridi::db
