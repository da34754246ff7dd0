#pragma once
// Two desktops on one stored document, made to meet: the first desktop's change runs
// inside a transaction that it holds open until the second desktop's change has begun
// and, on PostgreSQL, waits for a lock the first holds (or has ended without waiting);
// only then does the first commit. On SQLite the second waits for the file's write lock
// all the same; its waiting is not seen from outside, so the first commits once the
// second has started.
//
//   test::meetOnOneDocument(cnn(), second,
//       [&](db::Connection &c) { modified = saveVoucherRecord(c, entry).status; },
//       [&](db::Connection &c) { deleted = deleteVoucherRecord(c, "JV3").status; });
//
// The first change's own transaction is a savepoint of the held one: what it refuses
// it rolls back alone, what it saves is committed with the held transaction.

#include "db/Connection.h"

#include <functional>

namespace raridi::test {

// Whether the meeting was made: false (with a test failure added) when the second
// change neither waited nor ended within two minutes.
bool meetOnOneDocument(db::Connection &first, db::Connection &second,
                       const std::function<void(db::Connection &)> &firstChange,
                       const std::function<void(db::Connection &)> &secondChange);

} // namespace raridi::test
