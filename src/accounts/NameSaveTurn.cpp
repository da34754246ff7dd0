/*
 * Builds one lock key per table, such as "Vchtype*NAMES", and passes it to the shared save lock.
 */
#include "accounts/NameSaveTurn.h"

#include "common/SaveLock.h"

#include <QString>

namespace raridi::accounts {

namespace {
QString lockKey(const char *table)
{
    return QString::fromLatin1(table) + QStringLiteral("*NAMES");
}
} // namespace

void NameSaveTurn::take(db::Connection &cnn) const
{
    common::TakeSaveLock(cnn, lockKey(table), QString::fromLatin1(table), QString::fromLatin1(nameField));
}

// Finds the lock through the same key, so table must match the one used in take.
void NameSaveTurn::drop(db::Connection &cnn) const
{
    common::DropSaveLock(cnn, lockKey(table));
}

} // namespace raridi::accounts
