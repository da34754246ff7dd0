#include "common/SaveLock.h"

#include "db/Connection.h"
#include "platform/ComputerName.h"

namespace raridi::common {

void TakeSaveLock(db::Connection &cnn, const QString &key, const QString &table, const QString &field)
{
    try {
        cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES (?, ?, ?, ?, ?)"),
                 {key, table, field, QString(), platform::computerName()});
    } catch (const db::UniqueViolation &) {
        // A row left behind by a save that never ended: the lock is taken over.
    }
}

void DropSaveLock(db::Connection &cnn, const QString &key)
{
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {key});
}

} // namespace raridi::common
