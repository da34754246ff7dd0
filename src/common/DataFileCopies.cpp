#include "common/DataFileCopies.h"

#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace raridi::common {

namespace {

constexpr int kMostCopiesOfASecond = 99;
constexpr int kLongestDatabaseName = 63; // bytes: PostgreSQL cuts longer names short

const char *const kSideFiles[] = {"-wal", "-shm", "-journal"};

// A stamp of a copy's name, as this version makes it (to the second, with a counter)
// and as earlier ones did (to the day, to the minute).
const QString kStampPattern = QStringLiteral("\\d{6}(?:\\d{4}(?:\\d{2})?)?(?:_\\d{1,2})?");

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

db::Connection adminConnection(const db::ConnectionInfo &info)
{
    return db::Connection::open(db::ConnectionInfo::postgres(info.server, QStringLiteral("postgres"), info.password));
}

QString folderOf(const db::ConnectionInfo &info) { return QFileInfo(info.path).absolutePath(); }
QString baseNameOf(const db::ConnectionInfo &info) { return QFileInfo(info.path).completeBaseName(); }

QString withCounter(const QString &stamp, int n)
{
    return n == 1 ? stamp : stamp + QLatin1Char('_') + QString::number(n);
}

void checkDatabaseName(const QString &name)
{
    if (name.toUtf8().size() > kLongestDatabaseName)
        throw db::Error(QStringLiteral("the name of the copy %1 is longer than the database server keeps (%2 bytes)")
                            .arg(name)
                            .arg(kLongestDatabaseName));
}

bool databaseExists(db::Connection &admin, const QString &name)
{
    return admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid();
}

QStringList databasesMatching(const db::ConnectionInfo &info, const QRegularExpression &re)
{
    db::Connection admin = adminConnection(info);
    QStringList out;
    auto rs = admin.query(QStringLiteral("SELECT datname FROM pg_database ORDER BY datname"));
    while (rs.next())
        if (re.match(rs.text(0)).hasMatch())
            out << rs.text(0);
    return out;
}

QStringList filesMatching(const QString &folder, const QRegularExpression &re)
{
    QStringList out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (re.match(name).hasMatch())
            out << name;
    return out;
}

// The safety copies' names of a data file, as a whole-name pattern.
QRegularExpression safetyCopyPattern(const db::ConnectionInfo &info)
{
    if (info.backend == db::Backend::SQLite)
        return QRegularExpression(QStringLiteral("^%1_%2\\.OLD$").arg(QRegularExpression::escape(baseNameOf(info)), kStampPattern));
    return QRegularExpression(QStringLiteral("^%1_%2_old$").arg(QRegularExpression::escape(info.database), kStampPattern));
}

// The work copies' names of a data file (SQLite: their main files, without the side
// files), as a whole-name pattern.
QRegularExpression workCopyPattern(const db::ConnectionInfo &info)
{
    if (info.backend == db::Backend::SQLite) {
        const QString base = QRegularExpression::escape(baseNameOf(info));
        return QRegularExpression(QStringLiteral("^(?:%1_%2\\.NEW|R_%1_%2\\.db|%1_%2\\.OLD\\.tmp)$").arg(base, kStampPattern));
    }
    // (<copy>_old_tmp: the copy being made by the structure upgrade of earlier versions.)
    return QRegularExpression(
        QStringLiteral("^%1_%2_(?:new|old_tmp)$").arg(QRegularExpression::escape(info.database), kStampPattern));
}

// SQLite: a work copy left in `folder` is taken away, with its side files, when no
// connection has it open; whether it was.
bool removeFileCopy(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).isFile()) {
        try {
            if (db::Schema::openElsewhere(db::ConnectionInfo::sqlite(path)))
                return false;
        } catch (const db::Error &) {
            // Whether it is open cannot be told of a file that is no database at all
            // (a copy cut off in its first bytes), nor can any program work in one.
            if (db::Schema::isSqliteDatabase(path))
                return false;
        }
    }
    bool removed = false;
    for (const char *side : {"", "-wal", "-shm", "-journal"})
        if (const QString f = path + QLatin1String(side); QFileInfo(f).isFile())
            removed = QFile::remove(f) || removed;
    return removed;
}

} // namespace

QString copyStamp(const QDateTime &when) { return when.toString(QStringLiteral("ddMMyyHHmmss")); }

QString newSafetyCopyName(const db::ConnectionInfo &info, const QDateTime &when)
{
    const QString stamp = copyStamp(when);
    if (info.backend == db::Backend::SQLite) {
        const QString base = QDir(folderOf(info)).filePath(baseNameOf(info));
        for (int n = 1; n <= kMostCopiesOfASecond; ++n) {
            const QString name = base + QLatin1Char('_') + withCounter(stamp, n) + QStringLiteral(".OLD");
            if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
                return name;
        }
    } else {
        db::Connection admin = adminConnection(info);
        for (int n = 1; n <= kMostCopiesOfASecond; ++n) {
            const QString name = info.database + QLatin1Char('_') + withCounter(stamp, n) + QStringLiteral("_old");
            checkDatabaseName(name);
            if (!databaseExists(admin, name))
                return name;
        }
    }
    throw db::Error(QStringLiteral("every name for a safety copy of %1 at %2 is taken").arg(info.describe(), stamp));
}

QStringList safetyCopiesOf(const db::ConnectionInfo &info)
{
    const QRegularExpression re = safetyCopyPattern(info);
    if (info.backend == db::Backend::PostgreSQL)
        return databasesMatching(info, re);
    QStringList out;
    for (const QString &name : filesMatching(folderOf(info), re))
        out << QDir(folderOf(info)).filePath(name);
    return out;
}

QString safetyCopyShape(const db::ConnectionInfo &info)
{
    if (info.backend == db::Backend::SQLite)
        return baseNameOf(info) + QStringLiteral("_<ddmmyyhhmmss>.OLD, beside the data file");
    return QStringLiteral("the database ") + info.database + QStringLiteral("_<ddmmyyhhmmss>_old");
}

QString safetyCopyWords(const db::ConnectionInfo &info, const QString &copy)
{
    if (info.backend == db::Backend::SQLite)
        return QStringLiteral("The data file as it was before is kept as the safety copy %1, beside the data file.")
            .arg(QFileInfo(copy).fileName());
    return QStringLiteral("The data file as it was before is kept as the safety copy, the database %1.").arg(copy);
}

QString makeSafetyCopy(db::Connection &held, const QDateTime &when)
{
    const QString target = newSafetyCopyName(held.info(), when);
    const QString part = target + QStringLiteral(".tmp");
    QFile::remove(part);
    try {
        db::Schema::copySqliteFile(held, part);
    } catch (const db::Error &e) {
        QFile::remove(part);
        throw db::Error(QStringLiteral("the safety copy %1 could not be made: %2").arg(target, e.message()));
    }
    // QFile::rename never replaces a file that is there.
    if (QFile f(part); !f.rename(target)) {
        const QString why = f.errorString();
        QFile::remove(part);
        throw db::Error(QStringLiteral("the safety copy %1 could not be made: %2").arg(target, why));
    }
    return target;
}

QString workCopyName(const db::ConnectionInfo &info, WorkCopy kind, const QDateTime &when)
{
    const QString stamp = copyStamp(when);
    if (info.backend == db::Backend::SQLite) {
        const QDir folder(folderOf(info));
        if (kind == WorkCopy::Compacted)
            return folder.filePath(QStringLiteral("R_%1_%2.db").arg(baseNameOf(info), stamp));
        return folder.filePath(QStringLiteral("%1_%2.NEW").arg(baseNameOf(info), stamp));
    }
    const QString name = info.database + QLatin1Char('_') + stamp + QStringLiteral("_new");
    checkDatabaseName(name);
    return name;
}

QString workOnCopy(db::FileHold &hold, const db::ConnectionInfo &info, const QDateTime &when,
                   const std::function<bool(db::Connection &)> &work)
{
    db::ConnectionInfo copy = info;
    copy.database = workCopyName(info, WorkCopy::Rebuilt, when);
    try {
        db::Connection admin = adminConnection(info);
        // (Refused while a session is on the held database: the hold keeps them out.)
        admin.execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoteIdent(copy.database), quoteIdent(info.database)));
    } catch (const db::Error &e) {
        throw db::Error(QStringLiteral("the data file could not be copied: %1").arg(e.message()), e.sql());
    }
    auto dropCopy = [&] {
        try {
            db::Connection admin = adminConnection(info);
            admin.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoteIdent(copy.database)));
        } catch (const db::Error &) {
            // left for the next tool on the data file
        }
    };
    try {
        bool go = false;
        {
            db::Connection cnn = db::Connection::open(copy);
            go = work(cnn);
        }
        if (!go) {
            dropCopy();
            return {};
        }
        const QString target = newSafetyCopyName(info, when);
        hold.swapIn(copy.database, target);
        return target;
    } catch (...) {
        dropCopy();
        throw;
    }
}

QStringList removeLeftWorkCopies(const db::ConnectionInfo &info)
{
    QStringList removed;
    const QRegularExpression re = workCopyPattern(info);
    if (info.backend == db::Backend::PostgreSQL) {
        QStringList left;
        try {
            left = databasesMatching(info, re);
        } catch (const db::Error &) {
            return removed;
        }
        for (const QString &name : left) {
            try {
                db::Connection admin = adminConnection(info);
                if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"), {name})
                        .toLongLong() > 0)
                    continue;
                // Refused should a session come in meanwhile.
                admin.execScript(QStringLiteral("DROP DATABASE %1").arg(quoteIdent(name)));
                removed << name;
            } catch (const db::Error &) {
                // held after all, or not to be had now: the next tool tries again
            }
        }
        return removed;
    }
    // A side file whose main file is gone counts with it.
    const QString folder = folderOf(info);
    QStringList mains;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QString main = name;
        for (const char *side : kSideFiles)
            if (main.endsWith(QLatin1String(side)))
                main.chop(qsizetype(qstrlen(side)));
        if (re.match(main).hasMatch() && !mains.contains(main))
            mains << main;
    }
    for (const QString &main : mains)
        if (removeFileCopy(folder, main))
            removed << main;
    return removed;
}

QString removedWorkCopiesWords(const QStringList &removed)
{
    if (removed.isEmpty())
        return {};
    if (removed.size() == 1)
        return QStringLiteral("A work copy that a tool stopped half-way had left was removed: %1.").arg(removed.first());
    return QStringLiteral("Work copies that tools stopped half-way had left were removed: %1.")
        .arg(removed.join(QStringLiteral(", ")));
}

} // namespace raridi::common
