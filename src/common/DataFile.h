#pragma once
// Opening the data file of an organisation and period for the run.
//
//   if (!OpenDataFile(row.datafile)) return;   // the organisation list stays
//
// OpenDataFile checks that the data file exists, brings its structure up to the
// template's (asking first, see StructureCheck.h), opens the data connection Cnn()
// and tells the report-formula library where the file is. On failure it says so
// ("The data file could not be opened: ...", a full disk as diskFullText says it, a
// server that cannot be reached as serverUnreachableText) and
// returns false, leaving no connection behind.
//
// Where data files live is the installation's choice (raridi.ini in the home
// folder): SQLite files <home>/<name>.db, or PostgreSQL databases raridi_<name>. The
// database password is the installation's; it travels only inside
// db::ConnectionInfo::password and never in a text that is logged or shown.

#include "common/AppState.h"
#include "platform/InstallConfig.h"

#include <QString>
#include <functional>
#include <optional>

namespace raridi::common {

// A full disk as the program says it, whichever step met it: where the disk is (the
// home folder that holds the data files, or the database server's), what cannot be
// done now and what to do once there is room:
//   "The disk that holds the home folder /home/school/raridi is full: raridi cannot
//   start.\rMake room on that disk, then start raridi again."
// diskFullText names the disk of the data file `info` (its folder, or its server).
QString homeDiskFullText(const QString &home, const QString &cannot, const QString &again);
QString diskFullText(const db::ConnectionInfo &info, const QString &cannot, const QString &again);
// A database server that cannot be reached, as the start and every opening say it: its
// words, then what to do, "then <again>":
//   "The database server OFFICE-SERVER cannot be reached: it is not running, or the
//   network to it is down.\rStart it, or ask whoever looks after it, then open raridi again."
QString serverUnreachableText(const db::ServerUnreachable &e, const QString &again);

// The program folder of the run: app().appPath when set, else the home folder that
// the program's arguments and environment choose.
QString programFolder();

// The installation settings used to reach data files: those given to
// setInstallConfig(), else raridi.ini of the program folder.
platform::InstallConfig installConfig();
void setInstallConfig(const platform::InstallConfig &config);
void resetInstallConfig(); // back to raridi.ini (tests)
// What raridi.ini says of this desktop's run, for every connection opened afterwards: the
// desktop's name (platform::setComputerName) and the hold limit on the database server
// (db::setHoldLimitSeconds). Start-up calls it once the settings are read.
void applyDesktopSettings(const platform::InstallConfig &config);

// How a data file of the program folder is reached, by its base name ("ABC2024").
db::ConnectionInfo dataFileInfo(const QString &baseName);

// A data file given by its full path with extension (".../ABC2024.db"); on
// PostgreSQL the file's base name names the database.
db::ConnectionInfo BuildConnectionString(const QString &fullPath);

// A file of the program folder by its base name ("Main"); also sets app().appPath.
db::ConnectionInfo BuildAppFileConnectionString(const QString &baseName);

// A connection of its own to a data file given by its full path; nothing when it
// cannot be opened (the reason in *error when given).
std::optional<db::Connection> OpenDaoDatabase(const QString &fullPath, QString *error = nullptr);

// Makes the data file `baseName` the open data file of the run (see above).
bool OpenDataFile(const QString &baseName);

// Closes the data connection of the run (the main window's unload, after the
// shutdown hooks), after the closing hook. The state keeps the program folder.
void CloseDataFile();

// The tools that replace or rewrite the data file close this program's connection to
// it (running the closing hook, so the report-formula library lets go too) and open
// it again afterwards on the same file (running the opened hook).
struct SuspendedDataFile {
    db::ConnectionInfo info;
    QString dataFile;
    QString dataPath;
    bool wasOpen = false;
};
SuspendedDataFile SuspendDataFile();

// The words of a whole-file action (delete, rename, repair, clear, copy) refused while
// another program has the data file open, naming the organisation by its short name
// (the data file's base name), and the desktops that have it open as far as they name
// themselves (db::Schema::desktopsWithFileOpen):
//   "GVS-2024 is open on another desktop (DESK-1): close it there first"
//   "GVS-2024 is open on another desktop: close it there first" (no desktop named)
QString openOnAnotherDesktop(const QString &shortName, const QStringList &desktops = {});
// Opens the suspended file again; false when it cannot, with the clerk's words of it in
// *error ("raridi could not open the data file again: open the organisation again.", the
// full disk's words of diskFullText, a server that cannot be reached as
// serverUnreachableText says it, or db::DataFileHeld's words when another desktop's
// tool took the file meanwhile); the engine's reason goes to the log.
bool ResumeDataFile(const SuspendedDataFile &suspended, QString *error = nullptr);

// Installs the question that the database layer asks when the connection to the
// server was lost outside a transaction (reconnectQuestionText) through Msg, as a
// question that takes no answer from typing (ui::Msg::unaskedQuestion: Alt+Y, Alt+N, Tab
// to a button, a click). Yes connects again (and asks again while that fails); No leaves
// the connection lost until the next statement asks again. The program calls this once at start-up.
// With it goes the look-up of a save whose commit's answer was lost (ui/SaveStep.h),
// on the data connection.
void installReconnectQuestion();
// The question's words: what was lost, what to do while the server stays away (naming it
// as serverUnreachableText does), then "Reconnect?":
//   "The connection to the database server was lost.\rIf the database server OFFICE-SERVER
//   is not running, or the network to it is down: start it, or ask whoever looks after it,
//   then answer Yes.\rReconnect?"
// and, asked again after a Yes that found no server, serverUnreachableText's words:
//   "The database server OFFICE-SERVER cannot be reached: it is not running, or the
//   network to it is down.\rStart it, or ask whoever looks after it, then answer
//   Yes.\rReconnect?"
// A session the server ended because this desktop's work stood unfinished past the hold
// limit is told as the loss says it, the server being there: "The connection to the
// database server was lost. This desktop's work stood unfinished for more than 50 seconds
// (...). That unfinished work was not saved: do it again.\rReconnect?"
QString reconnectQuestionText(const db::ConnectionLost &lost);

// Called after every successful OpenDataFile with how the file is reached: the
// report-formula library opens its own connection from it.
using DataFileOpenedHook = std::function<void(const db::ConnectionInfo &)>;
void setDataFileOpenedHook(DataFileOpenedHook hook);
// Called by CloseDataFile (and so by every OpenDataFile) while a data file is open,
// before its connection closes: the report-formula library closes its own, so that
// the structure check finds the file free.
using DataFileClosingHook = std::function<void()>;
void setDataFileClosingHook(DataFileClosingHook hook);

} // namespace raridi::common
