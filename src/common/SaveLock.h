#pragma once
// Saves that take turns. A rule that no unique index can express (no day in two
// periods, a name compared in capitals before the row exists) is checked inside the
// save's transaction; for two desktops not to check at the same moment, the save first
// writes a lock row of table XXX and removes it again before it commits:
//
//   db::Transaction tx(cnn);
//   common::TakeSaveLock(cnn, "FeeMonth*PERIODS", "FeeMonth", "Fromdate");
//   ...checks and writes...
//   common::DropSaveLock(cnn, "FeeMonth*PERIODS");
//   tx.commit();
//
// A second desktop's insert of the same key waits until the first has committed
// (SQLite: its write lock; PostgreSQL: the unique key), so its checks see the rows
// just saved. A row left behind by a save that never ended is taken over.

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

void TakeSaveLock(db::Connection &cnn, const QString &key, const QString &table, const QString &field);
void DropSaveLock(db::Connection &cnn, const QString &key);

} // namespace raridi::common
