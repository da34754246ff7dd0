/*
 * Asks the database's own catalog whether a table exists, in the dialect of the connected backend.
 */
#include "masters/DataFileTables.h"

#include "db/Connection.h"

namespace raridi::masters {

bool tableExists(db::Connection &cnn, const QString &table)
{
    try {
        if (cnn.backend() == db::Backend::SQLite)
            return cnn.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                             {table})
                .next();
        // to_regclass gives NULL for an unknown name instead of raising an error, so a missing
        // table yields no row.
        return cnn.query(QStringLiteral("SELECT 1 WHERE to_regclass(lower(?)) IS NOT NULL"), {table}).next();
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace raridi::masters
