#pragma once
// Where the program writes what it makes for its user: exports, text prints, the text
// files of reports and bill sheets. They go into the home folder, or a folder of it,
// only when that folder is the user's own (not a folder of another user, not a link in
// the place of a folder the program makes), and every file made there is for its owner
// alone (0600), as the data files are.
//
//   QString why;
//   const QString file = userOutputFile(name + "SCHPRINT.TXT", &why); // "" and why: refused

#include <QString>

namespace raridi::common {

// The user's output folder: the home folder (app().appPath) when it is a folder of the
// user's own; "" with the reason in *error otherwise.
QString userOutputFolder(QString *error = nullptr);

// The path of the file `name` (a plain file name) in the user's output folder; "" with
// the reason in *error when the folder is refused or the name is not a plain one.
QString userOutputFile(const QString &name, QString *error = nullptr);

// A folder of the user's output folder ("Exports"), found without regard to case, made
// when missing and for its owner alone (0700) whether made now or found; "" with the
// reason in *error when it, or the output folder, is refused: a link or a file in its
// place, a folder that another user owns.
QString userOutputSubfolder(const QString &name, QString *error = nullptr);

} // namespace raridi::common
