#pragma once
// The one-time changes of a data file: what a release changes once in a data file's
// life to bring it a new default where it still holds an earlier release's (a print
// style at an earlier pitch, a shipped layout left as an earlier release installed it).
//
// Each change has a name, and the data file keeps its mark as it keeps its tables: a
// row of table Onetimechange (common/schema.sql), written in the change's own
// transaction. A change whose mark the data file holds never runs again, whatever its
// rows hold by then: a setting the school saves afterwards at the earlier default is
// the school's, and stays. A data file without the table (made by an earlier release,
// its structure not brought up to date because the clerk answered No) is left with
// its earlier defaults, for no mark could be kept there; the change runs at the first
// opening after the structure check has added the table.
//
//   const QString name = common::oneTimeChangeName("Earlier print styles", entries);
//   if (const auto changed = common::runOneTimeChange(cnn, name, [&](db::Connection &c) {
//           return int(c.exec("UPDATE ... WHERE <still the earlier default>", {...}));
//       }))
//       ...; // it ran now and changed *changed rows
//
// Two desktops opening the data file at once make a change once: the one that comes
// second finds the first one's mark, or is refused its own and undoes its work.

#include <QByteArrayList>
#include <QString>
#include <functional>
#include <optional>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

// A change's name drawn from what it brings: `what` and a fingerprint of `entries` (the
// earlier defaults it moves on, in any order), "Earlier print styles 3f9c0a1b7d2e4c58".
// A release that adds an entry names a new change, which then runs once of its own.
QString oneTimeChangeName(const QString &what, QByteArrayList entries);

// Whether the data file can keep the marks (it has table Onetimechange).
bool keepsOneTimeChanges(db::Connection &cnn);
// Whether the change has run on the data file (false also where no mark can be kept).
bool oneTimeChangeDone(db::Connection &cnn, const QString &name);

// Runs `change` and writes its mark in one transaction, unless the data file holds the
// mark already, another desktop writes it first, or the data file cannot keep it: then
// nothing is changed and the answer is nullopt. Otherwise what `change` returned (how
// many rows or files it changed, which the mark records). Whatever `change` throws
// undoes its rows and leaves the data file unmarked, and is thrown on; so is a db::Error
// of the mark's own.
std::optional<int> runOneTimeChange(db::Connection &cnn, const QString &name,
                                    const std::function<int(db::Connection &)> &change);

} // namespace raridi::common
