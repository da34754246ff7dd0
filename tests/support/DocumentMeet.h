#pragma once
// Two desktops on one stored document, made to meet: the first desktop's change runs
// inside a transaction that it holds open until the second desktop's change has begun
// and, on PostgreSQL, waits for a lock the first holds (or has ended without waiting);
// only then does the first commit. On SQLite the second waits for the file's write lock
// all the same; its waiting is not seen from outside, so the first commits once the
// second has started.
//
//   const test::ChangeOutcome second = test::meetOnOneDocument(cnn(), other,
//       [&](db::Connection &c) { return modifyVoucher(c); },
//       [&](db::Connection &c) { return deleteVoucher(c); });
//   test::expectOutcome(second, "Voucher JV%1 was deleted on another desktop meanwhile ???", 3);
//
// The first change's own transaction is a savepoint of the held one: what it refuses
// it rolls back alone, what it saves is committed with the held transaction.

#include "db/Connection.h"

#include <functional>

namespace raridi::test {

// What a desktop's change came to: whether it went through, else the words it was
// refused (or failed) in.
struct ChangeOutcome {
    bool done = false;
    QString words;
};
using DocumentChange = std::function<ChangeOutcome(db::Connection &)>;

// Runs the two changes as they meet; the first must go through (a test failure else), as
// must the meeting (the second neither waited nor ended within two minutes). The second's
// outcome.
ChangeOutcome meetOnOneDocument(db::Connection &first, db::Connection &second, const DocumentChange &firstChange,
                                const DocumentChange &secondChange);

// Checks an outcome against a case's words: "" when it went through, nullptr when it was
// refused in any words, "*" for either (what the backend's locks make of it, the data
// checked apart), else the words it was refused in ("%1" the document's number).
void expectOutcome(const ChangeOutcome &out, const char *words, qint64 number);

} // namespace raridi::test
