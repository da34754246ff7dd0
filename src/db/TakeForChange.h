#pragma once
// A stored document taken for a correction or a deletion.

#include "db/Connection.h"

namespace raridi::db {

// Takes a stored document for a correction or a deletion, before anything of it is read:
// its header row (`table` where `where` holds, with '?' parameters; a table in
// [brackets] as in SQL) is written to itself, so that it stays this transaction's until
// the transaction ends (PostgreSQL: the row's lock, as FOR UPDATE takes it; SQLite: the
// file's write lock). A second desktop correcting or deleting the same document waits
// here, then reads what the first one left. Inside a transaction. False when no such row
// is stored (deleted on another desktop meanwhile): the caller refuses in its own words.
//
//   db::Transaction tx(cnn);
//   if (!db::takeForChange(cnn, "[Money]", "Sno", "Sno = ?", {number}))
//       throw Refused("Receipt 3 was deleted on another desktop meanwhile ???");
//   ...then read its lines and what they paid, take them back, write...
bool takeForChange(Connection &cnn, const QString &table, const QString &keyColumn, const QString &where,
                   const Params &params);

} // namespace raridi::db
