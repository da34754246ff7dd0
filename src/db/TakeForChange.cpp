#include "db/TakeForChange.h"

namespace raridi::db {

bool takeForChange(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                   const Params &params)
{
    if (!cnn.inTransaction())
        throw Error(QStringLiteral("A document is taken for a change only inside a transaction"));
    return cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(table, keyColumn, where), params) > 0;
}

} // namespace raridi::db
