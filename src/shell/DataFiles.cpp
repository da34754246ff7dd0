/*
 * Turns an organisation's short name into an SQLite file or a PostgreSQL database and creates,
 * drops, renames and copies it as a whole. Both backends stand behind DataFiles, and
 * installationDataFiles picks one from the installation's configuration. Each backend's info() is
 * the one place where a short name becomes a connection, and refuseWhileOpen in the base class
 * builds on it. Drop and rename call that check before they touch anything, since a program still
 * connected would be working on data that is gone or has moved.
 */
#include "shell/DataFiles.h"

#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/InstallConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace raridi::shell {

namespace {

// SQLite keeps these beside the database under its full name plus the suffix. The -wal can hold
// committed changes that are not yet in the main file, so a rename has to take it along.
const char *const kSqliteSideFiles[] = {"-wal", "-shm"};

class SqliteFiles : public DataFiles {
public:
    explicit SqliteFiles(QString home) : home_(std::move(home)) {}

    // The first opening makes the file; later ones find it and leave it as it is.
    db::Connection openMain() override
    {
        const auto i = info(QStringLiteral("Main"));
        if (!db::Schema::dataFileExists(i))
            db::Schema::createDataFile(i);
        return db::Connection::open(i);
    }

    db::ConnectionInfo info(const QString &shortName) const override
    {
        return db::ConnectionInfo::sqlite(platform::pathNoCase(home_, shortName + QStringLiteral(".db")));
    }

    // A short name that is no plain file name counts as not existing, so it is never searched for
    // outside the home folder, and drop() returns for it without an error.
    bool exists(const QString &shortName) override
    {
        return platform::isPlainFileName(shortName + QStringLiteral(".db"))
            && platform::findFileNoCase(home_, shortName + QStringLiteral(".db")).has_value();
    }

    void create(const QString &shortName) override
    {
        if (exists(shortName))
            throw db::Error(QStringLiteral("the data file exists already"), shortName);
        db::Schema::createDataFile(db::ConnectionInfo::sqlite(inside(shortName)));
    }

    void drop(const QString &shortName) override
    {
        // Dropping what is not there is no error, so a delete that is repeated can go through.
        if (!exists(shortName))
            return;
        refuseWhileOpen(shortName);
        db::Schema::dropDataFile(info(shortName));
    }

    void rename(const QString &from, const QString &to) override
    {
        const QString src = info(from).path;
        const QString dst = inside(to);
        if (!QFile::exists(src))
            throw db::Error(QStringLiteral("the data file does not exist"), src);
        // An existing target is accepted only when it is the source itself. Where the file system
        // ignores case, renaming "abc.db" to "ABC.db" finds the target existing, but both
        // canonical paths are the same.
        if (QFile::exists(dst) && QFileInfo(dst).canonicalFilePath() != QFileInfo(src).canonicalFilePath())
            throw db::Error(QStringLiteral("a data file of that name exists already"), dst);
        // A program that has the file open would go on saving into a file of the old
        // name, or lose its -wal to the new one.
        refuseWhileOpen(from);
        // A case-only change on a file system that ignores case goes through a
        // temporary name.
        const QString tmp = dst + QStringLiteral(".renaming");
        if (!QFile::rename(src, tmp) || !QFile::rename(tmp, dst)) {
            // Undoes the first step when only the second failed. If the first one failed, the
            // source is still in place and this changes nothing, because QFile::rename does not
            // overwrite an existing file.
            QFile::rename(tmp, src);
            throw db::Error(QStringLiteral("the data file cannot be renamed"), src);
        }
        // Done after the main file has its new name: SQLite looks for the side files by the
        // database's path, so they must follow it to dst.
        for (const char *side : kSqliteSideFiles) {
            const QString s = src + QLatin1String(side);
            if (QFile::exists(s))
                QFile::rename(s, dst + QLatin1String(side));
        }
    }

    QString backup(const QString &shortName) override
    {
        const auto i = info(shortName);
        // completeBaseName cuts only the last suffix: "A.B.db" gives "A.B", and the copy is named
        // "A.B-", the time stamp and ".db".
        const QString target = home_ + QStringLiteral("/Backup/") + QFileInfo(i.path).completeBaseName()
            + QLatin1Char('-') + platform::backupStamp(QDateTime::currentDateTime()) + QStringLiteral(".db");
        if (QFileInfo::exists(target))
            throw db::Error(QStringLiteral("the copy exists already"), target);
        if (QString why; !platform::privateFolder(QFileInfo(target).absolutePath(), &why))
            throw db::Error(QStringLiteral("the folder of the copy cannot be made: %1").arg(why), target);
        // The copy is read through SQLite, with what the -wal holds: a plain copy would
        // open and close the file beside the connections to it, and closing any
        // descriptor of a file drops every lock this program holds on it.
        const QString part = target + QStringLiteral(".part");
        // Clears a part file left by an interrupted copy, which would otherwise stand in the way
        // of this one.
        QFile::remove(part);
        {
            // The inner block closes this connection before the file gets its final name.
            db::Connection cnn = db::Connection::open(i);
            db::Schema::copySqliteFile(cnn, part);
        }
        // The final name appears only once the copy is complete, so a ".db" in the backup folder
        // is never a half-written one from here.
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            throw db::Error(QStringLiteral("the copy cannot be named"), target);
        }
        return target;
    }

private:
    // The path of a new data file, strictly inside the home folder.
    QString inside(const QString &shortName) const
    {
        // For names about to be created, where info() serves those to be reached: a name that does
        // not lead to a child of the home folder is refused with an exception.
        auto p = platform::childPathInside(home_, shortName + QStringLiteral(".db"));
        if (!p)
            throw db::Error(QStringLiteral("the short name cannot be a data file name"), shortName);
        return *p;
    }

    QString home_;
};

// Identifiers cannot be bound as parameters, so the name goes into the SQL text in quotes, with
// each inner quote doubled: a"b becomes "a""b".
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

class PostgresFiles : public DataFiles {
public:
    PostgresFiles(QString home, QString server, QString password, QString prefix)
        : home_(std::move(home)), server_(std::move(server)), password_(std::move(password)),
          prefix_(std::move(prefix))
    {
    }

    db::Connection openMain() override
    {
        const auto i = info(QStringLiteral("Main"));
        if (!db::Schema::dataFileExists(i))
            db::Schema::createDataFile(i);
        return db::Connection::open(i);
    }

    db::ConnectionInfo info(const QString &shortName) const override
    {
        // With the prefix "t1_" the short name "Main" gives the database t1_main; without a prefix
        // the name comes from postgresDatabaseName.
        const QString name = prefix_.isEmpty() ? db::ConnectionInfo::postgresDatabaseName(shortName)
                                               : prefix_ + shortName.toLower();
        return db::ConnectionInfo::postgres(server_, name, password_);
    }

    bool exists(const QString &shortName) override { return db::Schema::dataFileExists(info(shortName)); }

    void create(const QString &shortName) override { db::Schema::createDataFile(info(shortName)); }

    void drop(const QString &shortName) override
    {
        if (!exists(shortName))
            return;
        refuseWhileOpen(shortName);
        db::Schema::dropDataFile(info(shortName));
    }

    void rename(const QString &from, const QString &to) override
    {
        const QString a = info(from).database, b = info(to).database;
        if (a == b)
            return; // database names are lower case: a case-only change keeps the database
        refuseWhileOpen(from);
        // PostgreSQL does not rename the database a session is connected to, so the command is
        // sent from another one.
        db::Connection admin = maintenance();
        admin.exec(QStringLiteral("ALTER DATABASE ") + quoteIdent(a) + QStringLiteral(" RENAME TO ") + quoteIdent(b));
    }

    QString backup(const QString &shortName) override
    {
        const QString source = info(shortName).database;
        const QString target = source + QStringLiteral("_") + platform::backupStamp(QDateTime::currentDateTime());
        db::Connection admin = maintenance();
        // The server copies the whole database itself. It refuses to do so while other sessions
        // are connected to the source, so connections to it must be closed before this call.
        admin.exec(QStringLiteral("CREATE DATABASE ") + quoteIdent(target) + QStringLiteral(" TEMPLATE ")
                   + quoteIdent(source));
        return target;
    }

private:
    // Connects to the server's standard "postgres" database, from which the others can be renamed
    // or used as a template.
    db::Connection maintenance()
    {
        return db::Connection::open(db::ConnectionInfo::postgres(server_, QStringLiteral("postgres"), password_));
    }

    QString home_, server_, password_, prefix_;
};

} // namespace

// Works for both backends because info() is virtual. It returns silently when nobody holds the
// file; the order matters, as a file held by a tool must be reported as such before the general
// test for other connections.
void DataFiles::refuseWhileOpen(const QString &shortName) const
{
    const db::ConnectionInfo file = info(shortName);
    // A tool at work on it is named as such, not as another desktop that has it open.
    if (const std::optional<QString> holder = db::Schema::toolHolding(file))
        throw DataFileOpenElsewhere(common::fileHeldRefusal(shortName, holder));
    if (db::Schema::openElsewhere(file))
        throw DataFileOpenElsewhere(
            common::fileHeldRefusal(shortName, std::nullopt, db::Schema::desktopsWithFileOpen(file)));
}

std::unique_ptr<DataFiles> sqliteDataFiles(const QString &home) { return std::make_unique<SqliteFiles>(home); }

std::unique_ptr<DataFiles> postgresDataFiles(const QString &home, const QString &server, const QString &password,
                                             const QString &databasePrefix)
{
    return std::make_unique<PostgresFiles>(home, server, password, databasePrefix);
}

std::unique_ptr<DataFiles> installationDataFiles(const QString &home)
{
    const auto cfg = common::installConfig();
    if (cfg.backend() == platform::Backend::Sqlite)
        return sqliteDataFiles(home);
    const QString server = QStringLiteral("host=%1 port=%2 user=%3").arg(cfg.host()).arg(cfg.port()).arg(cfg.user());
    // No prefix is passed, so info() uses the standard database names. The password stays out of
    // the server text and travels as its own argument.
    return postgresDataFiles(home, server, cfg.databasePassword());
}

} // namespace raridi::shell
