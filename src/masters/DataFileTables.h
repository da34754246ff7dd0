#pragma once
// Whether the data file holds a table: the tables of later areas that a record reads (a
// data file made before them has none of their rows).

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::masters {

// True when the data file has the table (its name in any case); false without it, or when
// the data file cannot be asked.
bool tableExists(db::Connection &cnn, const QString &table);

} // namespace raridi::masters
