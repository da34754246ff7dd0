#pragma once
// The saves of an accounts master whose names must not repeat (accounts, voucher types)
// take turns (common/SaveLock.h): a save writes the lock row "<table>*NAMES" first in its
// transaction and removes it before it commits, so that a second desktop's name test
// waits and sees the name just saved.

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

struct NameSaveTurn {
    const char *table;     // "Party"
    const char *nameField; // "Pname"

    void take(db::Connection &cnn) const;
    void drop(db::Connection &cnn) const;
};

} // namespace raridi::accounts
