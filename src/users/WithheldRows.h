#pragma once
// The withheld-rights rows an operator (OperatorRight) or a group (OperatorGroupRight)
// keeps under its number, and the number rule both screens share. Internal to the
// users area.

#include "users/RightsTree.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

// The number of a box as the tables keep it: its numeric value when that is a whole
// number, nothing otherwise (such a number has no row).
std::optional<qint64> wholeNumber(const QString &text);

// The two tables of withheld rights; the name only ever comes from here.
enum class WithheldTable { Operator, Group };

// The stored paths (Rights) under the number. Throws db::Error.
std::vector<QString> readWithheldPaths(db::Connection &cnn, WithheldTable table, qint64 sno);

// Whether the rows about to be saved drop a stored row whose menu entry still
// exists: the owner would gain a right. Throws db::Error.
bool dropsStoredRestriction(db::Connection &cnn, WithheldTable table, qint64 sno,
                            const std::vector<RightsRow> &withheld);

// Replaces the rows under the number with these (inside the caller's transaction).
// Throws db::Error.
void writeWithheldRows(db::Connection &cnn, WithheldTable table, qint64 sno, const std::vector<RightsRow> &withheld);

} // namespace raridi::users
