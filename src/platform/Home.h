#pragma once
// The home folder (the program folder of a run): where raridi.ini, Main.db, the
// template, the data files and the picture, layout and backup folders live.

#include <QString>
#include <QStringList>

namespace raridi::platform {

struct HomeResolution {
    enum class Source { Argument, Environment, Default };
    QString path;   // absolute, cleaned, without a trailing separator
    Source source = Source::Default;
};

// Chooses the home folder: "--home DIR" or "--home=DIR" in args (the program's
// arguments, args[0] being the program), else the environment variable RARIDI_HOME
// when it is set and not blank, else GenericDataLocation + "/raridi"
// (~/.local/share/raridi). Throws std::invalid_argument when "--home" has no folder.
HomeResolution resolveHome(const QStringList &args);

// The sub-folders that every home folder has.
QStringList homeSubfolders(); // Front, RTWAGENT, Backup, Reports

// Creates the home folder and its sub-folders where they are missing (a sub-folder
// that is there under another case, "front", counts as there). Folders made here are
// for their owner alone (0700); folders that are there keep their permissions. Returns false
// with a message in *error when one cannot be made.
bool ensureHomeFolders(const QString &home, QString *error = nullptr);

} // namespace raridi::platform
