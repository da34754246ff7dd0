#pragma once
// The one-time changes: what a release changes once to bring a new default where an
// earlier release's still stands (a print style at an earlier pitch). Each change has a
// name, and its mark is kept with what it changed:
//
// - A change of the data file (its rows: the print styles) is marked in the data file,
//   as it keeps its tables: a row of table Onetimechange (common/schema.sql), written in
//   the change's own transaction. Every desktop that shares the data file finds it.
// - A change of a desktop's own files is marked in their folder, beside the files: a
//   line of its file Onetimechange.tsv, written once the files are changed. Each
//   desktop keeps its own folder, so each makes the change once, at its own first
//   opening, whatever the shared data file holds. (A folder brought back from a backup
//   brings its marks back with it: the shipped layouts, which a school restores so,
//   are looked at on every opening instead, output/DefaultLayouts.h.)
//
// A change whose mark is kept never runs again, whatever its rows or files hold by
// then: a setting the school saves afterwards at the earlier default is the school's,
// and stays. A data file without the table (made by an earlier release,
// its structure not brought up to date because the clerk answered No) is left with its
// earlier defaults, for no mark could be kept there; its change runs at the first
// opening after the structure check has added the table.
//
//   const QString name = common::oneTimeChangeName("Earlier print styles", entries);
//   if (const auto changed = common::runOneTimeChange(cnn, name, [&](db::Connection &c) {
//           return int(c.exec("UPDATE ... WHERE <still the earlier default>", {...}));
//       }))
//       ...; // it ran now and changed *changed rows
//
// Two desktops opening the data file at once make a change once: the one that comes
// second finds the first one's mark, or is refused its own and undoes its work. Two
// programs opening one folder at the same moment may both make its change: each gives
// the same files the same text, as once, and one mark stands.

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

// ---- a desktop's own files ----------------------------------------------------------
// The file of a folder that keeps the marks of the changes made to its files.
inline constexpr const char *kFolderMarksFile = "Onetimechange.tsv";

// Whether the change has run on the files of `folder` (its mark is in the folder's file).
bool oneTimeFolderChangeDone(const QString &folder, const QString &name);

// Runs `change` on the files of `folder` and then writes its mark there (a line
// "<name>\t<when>\t<files changed>" of the folder's marks file, the file written whole
// and for its owner alone), unless the folder holds the mark already: then nothing is
// changed and the answer is nullopt, as it is when the folder is not there. Otherwise
// what `change` returned (how many files it changed). Whatever `change` throws leaves
// the folder unmarked, for the next opening to make the change again, and is thrown
// on; a mark that cannot be written throws std::runtime_error saying why.
std::optional<int> runOneTimeFolderChange(const QString &folder, const QString &name, const std::function<int()> &change);

} // namespace raridi::common
