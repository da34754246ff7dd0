#include "tools/ModBackup.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/RunLock.h"
#include "platform/Settings.h"
#include "tools/ModServices.h"
#include "tools/ToolProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <sys/stat.h>

namespace raridi::tools {

namespace {

const char *kSection = "Brinor";
const char *kKey = "BkpDest";

// A consistent copy of a data file into a new SQLite file at `target`.
void copyDataFile(const db::ConnectionInfo &info, const QString &target, db::Connection *openConnection)
{
    if (info.backend == db::Backend::SQLite) {
        if (openConnection && openConnection->isOpen()) {
            db::Schema::copySqliteFile(*openConnection, target);
            return;
        }
        db::Connection c = db::Connection::open(info);
        db::Schema::copySqliteFile(c, target);
        return;
    }
    // PostgreSQL: every table read in one moment of the database (copyAllRows).
    db::Schema::createDataFile(db::ConnectionInfo::sqlite(target));
    db::Connection source = db::Connection::open(info);
    db::Connection dest = db::Connection::open(db::ConnectionInfo::sqlite(target));
    db::Transaction tx(dest);
    copyAllRows(source, dest, false);
    tx.commit();
    dest.execScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// A file named as a data file among the layouts and pictures: a database goes through
// SQLite as the data file does; a file SQLite finds no database in (Windows' picture
// cache Thumbs.db) is copied as it is.
bool copyFolderDatabase(const QString &from, const QString &to, QString *error)
{
    if (!db::Schema::isSqliteDatabase(from))
        return platform::copyFile(from, to, true, error);
    try {
        copyDataFile(db::ConnectionInfo::sqlite(from), to, nullptr);
        return true;
    } catch (const db::Error &e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(from), e.message());
        return false;
    }
}

bool removeTree(const QString &path)
{
    QDir d(path);
    return !d.exists() || d.removeRecursively();
}

// The file in a backup being written ("<stamp>.part") that its program holds locked while
// it writes (platform::HeldFile): a killed backup's lock is gone with its program.
const char *const kWriting = ".backup-being-written";

QString writingMark(const QString &part) { return part + QLatin1Char('/') + QLatin1String(kWriting); }

// Whether a program that runs now is writing the backup folder `part`. One without the
// mark (an earlier version's, or one that is being made this moment) counts as written
// while it changed in the last minute.
bool beingWritten(const QString &part)
{
    if (QFileInfo::exists(writingMark(part)))
        return platform::HeldFile::heldElsewhere(writingMark(part));
    return QFileInfo(part).lastModified().secsTo(QDateTime::currentDateTime()) < 60;
}

// The backups that a killed program left half-written in the Backup folder, removed; the
// names removed.
QStringList removeLeftParts(const QString &backupDir)
{
    QStringList removed;
    const QDir dir(backupDir);
    for (const QString &name : dir.entryList({QStringLiteral("*.part")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString part = dir.filePath(name);
        if (!QFileInfo(part).isSymLink() && !beingWritten(part) && removeTree(part))
            removed << name;
    }
    return removed;
}

constexpr int kMostBackupsOfAMinute = 99;

bool isThere(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() || f.isSymLink();
}

// The name of this backup's folder in `backupDir`: the minute's stamp, or, when a backup
// of that minute has it (finished, being written, or left half-written), the first of
// "<stamp>_2", "<stamp>_3" ... that none has. It is claimed by making its "<name>.part",
// which only one backup can make, and looked at again once made: a backup that finished
// under that name gave up its "<name>.part" only as its finished folder took the name.
// Empty, with why in *error, when no name can be had.
QString claimBackupFolder(const QString &backupDir, const QString &stamp, QString *error)
{
    const QDir dir(backupDir);
    for (int n = 1; n <= kMostBackupsOfAMinute; ++n) {
        const QString name = n == 1 ? stamp : QStringLiteral("%1_%2").arg(stamp).arg(n);
        const QString finished = dir.filePath(name);
        const QString part = finished + QStringLiteral(".part");
        if (isThere(finished) || isThere(part))
            continue;
        if (::mkdir(QFile::encodeName(part).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue; // another backup claimed it this moment
            *error = QStringLiteral("the folder %1 could not be made").arg(QDir::toNativeSeparators(part));
            return {};
        }
        if (isThere(finished)) {
            dir.rmdir(QFileInfo(part).fileName());
            continue;
        }
        if (!platform::privateFolder(part, error)) {
            removeTree(part);
            return {};
        }
        return name;
    }
    *error = QStringLiteral("%1 holds %2 backups of this minute already: back up again in a minute")
                 .arg(QDir::toNativeSeparators(backupDir))
                 .arg(kMostBackupsOfAMinute);
    return {};
}

} // namespace

QString rememberedBackupDestination()
{
#ifdef Q_OS_WIN
    const QString def = QStringLiteral("D:");
#else
    const QString def = QDir::homePath();
#endif
    return platform::GetAppSetting(QString::fromLatin1(kSection), QString::fromLatin1(kKey), def);
}

void rememberBackupDestination(const QString &destination)
{
    platform::SaveAppSetting(QString::fromLatin1(kSection), QString::fromLatin1(kKey), destination);
}

QString backupFolderOf(const QString &destination)
{
    QString dest = destination.trimmed();
    if (dest.size() == 3 && (dest.at(2) == QLatin1Char('\\') || dest.at(2) == QLatin1Char('/')) && dest.at(1) == QLatin1Char(':'))
        dest.truncate(2);
    while (dest.size() > 1 && (dest.endsWith(QLatin1Char('/')) || dest.endsWith(QLatin1Char('\\'))))
        dest.chop(1);
    if (const auto found = platform::findFileNoCase(dest, QStringLiteral("Backup")))
        return *found;
    return dest + QStringLiteral("/Backup");
}

BackupResult BackupProgramFolder(const BackupRequest &req, const QDateTime &when)
{
    BackupResult r;
    if (req.destination.trimmed().isEmpty()) {
        r.message = QStringLiteral("no destination given");
        return r;
    }
    const QString backupDir = backupFolderOf(req.destination);
    QString finished, part;
    auto fail = [&](const QString &why) {
        if (!part.isEmpty())
            removeTree(part); // this backup's own, claimed below
        r.ok = false;
        r.message = why;
        return r;
    };
    // The Backup folder and the copy's own are the clerk's alone, whatever was there.
    QString why;
    const QString dest = QFileInfo(backupDir).absolutePath();
    if (!QFileInfo(dest).isDir() && !QDir().mkpath(dest))
        return fail(QStringLiteral("the folder %1 could not be made").arg(dest));
    if (!platform::privateFolder(backupDir, &why))
        return fail(why);
    // What a killed backup left goes; a backup another program writes now stays.
    if (const QStringList left = removeLeftParts(backupDir); !left.isEmpty())
        qInfo("raridi: what killed backups had left half-written in %s was removed: %s",
              qUtf8Printable(QDir::toNativeSeparators(backupDir)), qUtf8Printable(left.join(QStringLiteral(", "))));
    // A folder of its own: the minute's, or after another backup of that minute "_2" ...
    const QString claimed = claimBackupFolder(backupDir, platform::backupStamp(when), &why);
    if (claimed.isEmpty())
        return fail(why);
    finished = backupDir + QLatin1Char('/') + claimed;
    part = finished + QStringLiteral(".part");
    // Held while this program writes it, so that the next backup tells it from one that a
    // killed program left.
    const platform::HeldFile writing(writingMark(part));
    if (!writing.held())
        return fail(QStringLiteral("the folder %1 could not be made").arg(part));

    const QString name = req.dataFileName.isEmpty() ? QStringLiteral("Data") : req.dataFileName;
    try {
        db::Connection *open = nullptr;
        // The program's own connection is this thread's (a backup run shown in the
        // progress window works on a thread of its own, and opens its own connection).
        const bool programThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (programThread && common::Cnn().isOpen() && common::Cnn().info().backend == req.dataFile.backend &&
            common::Cnn().info().path == req.dataFile.path && common::Cnn().info().database == req.dataFile.database)
            open = &common::Cnn();
        toolStep(QStringLiteral("Data file"), 5);
        copyDataFile(req.dataFile, part + QLatin1Char('/') + name + QStringLiteral(".db"), open);
        if (req.organisationList)
            copyDataFile(*req.organisationList, part + QStringLiteral("/Main.db"), nullptr);
    } catch (const db::Error &e) {
        // The clerk reads what failed and what to do; the engine's words go to the log.
        qWarning("raridi: the backup's copy of the data file could not be made: %s", qUtf8Printable(e.message()));
        if (dynamic_cast<const db::DiskFull *>(&e))
            return fail(QStringLiteral("the disk that holds %1 is full, so the data file could not be copied there "
                                       "(nothing of this backup is left there): make room on that disk or choose another "
                                       "destination, and back up again")
                            .arg(QDir::toNativeSeparators(backupDir)));
        return fail(QStringLiteral("the data file could not be copied into %1 (nothing of this backup is left there): "
                                   "back up again; if it fails again, ask whoever looks after raridi here: the reason "
                                   "is in raridi's log")
                        .arg(QDir::toNativeSeparators(backupDir)));
    }
    toolStep(QStringLiteral("Layouts and pictures"), 90);
    for (const QString &folder : {QStringLiteral("Reports"), QStringLiteral("Front"), QStringLiteral("RTWAGENT")}) {
        const auto found = platform::findFileNoCase(req.programFolder, folder);
        if (!found || !QFileInfo(*found).isDir())
            continue;
        QString error;
        if (!platform::copyFolder(*found, part + QLatin1Char('/') + QFileInfo(*found).fileName(), &error, {},
                                  copyFolderDatabase))
            return fail(error);
    }
    // Never over another folder: no other backup takes this name while this one holds its
    // "<name>.part", and the name was free once that was claimed.
    if (!QDir().rename(part, finished))
        return fail(QStringLiteral("the folder %1 could not be renamed to %2").arg(part, finished));
    QFile::remove(writingMark(finished)); // (still held: no backup takes the finished one for its own)
    r.ok = true;
    r.folder = finished;
    return r;
}

BackupRequest currentBackupRequest(const QString &destination)
{
    BackupRequest req;
    req.programFolder = common::programFolder();
    req.dataFile = common::app().connInfo;
    req.dataFileName = common::app().dataFile;
    req.destination = destination;
    try {
        const db::ConnectionInfo main = common::dataFileInfo(QStringLiteral("Main"));
        if (db::Schema::dataFileExists(main))
            req.organisationList = main;
    } catch (const std::exception &) {
    }
    return req;
}

} // namespace raridi::tools
