#pragma once
// The backup after login: a copy of the organisation's data that opens in the program.
//
// Into a folder of its own, <destination>/Backup/<ddmmyyhhmm> (a "Backup" folder of any
// letter case is used when there is one), go:
//   <Datafile>.db   the open data file, a consistent copy taken while it is in use
//                   (PostgreSQL: one read-only snapshot copied into a file made from
//                   the template), so that it opens in the program and its rows come
//                   back through Copy Records;
//   Main.db         the organisation list, the same way;
//   Reports, Front, RTWAGENT   the report layouts and the picture folders.
// The installation settings (raridi.ini, which holds the database password) are never
// copied. The Backup folder and every folder of the copy are for the clerk alone (0700),
// and so is every file in it (0600), whatever the umask. A backup never replaces or
// removes another's folder: a second backup of the same minute into the same Backup
// folder (another organisation's, or the same one's again, on this desktop or another)
// takes <ddmmyyhhmm>_2, a third _3, and so on. The copy is written into "<name>.part",
// claimed by making it, and renamed when complete; a failed backup leaves no folder
// behind and says why. A backup's program holds its "<name>.part" while it writes it (a
// locked file in it, platform::HeldFile): the next backup removes the ones that no
// running program holds (a killed backup's), never one being written nor a finished one.

#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace raridi::tools {

struct BackupRequest {
    QString programFolder;                         // the home folder: layouts and pictures
    db::ConnectionInfo dataFile;                   // the open data file
    QString dataFileName;                          // its base name ("ABC2024")
    std::optional<db::ConnectionInfo> organisationList;
    QString destination;                           // as typed: "D:", "E:\\", "/media/usb"
};

struct BackupResult {
    bool ok = false;
    QString folder;   // the finished backup folder
    QString message;  // why it failed
};

// The destination remembered on this desktop (section "Brinor", key BkpDest); "D:" on
// Windows, else the user's home folder, when none is.
QString rememberedBackupDestination();
void rememberBackupDestination(const QString &destination);

// The folder a destination's backups go to: <destination>/Backup, a drive root such
// as "E:\\" taken as "E:".
QString backupFolderOf(const QString &destination);

BackupResult BackupProgramFolder(const BackupRequest &request, const QDateTime &when = QDateTime::currentDateTime());

// The request for the run's open data file and home folder.
BackupRequest currentBackupRequest(const QString &destination);

} // namespace raridi::tools
