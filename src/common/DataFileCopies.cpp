/*
 * Names, makes, finds and removes the copies that whole-file tools keep or work in, for a SQLite
 * data file and for a PostgreSQL database, and words what the user is told about them. Copies are
 * recognised by name alone: the functions that build names from a stamp and the patterns that
 * search for them have to agree, or a copy is neither counted nor cleared away. A tool can ask for
 * the room it needs, take the hold on the data file, work on a copy and let that copy take the
 * original's place, while a ToolStep records how far it got for the failure message. The
 * replaceable reading of free disk room is the state kept here between calls.
 */
#include "common/DataFileCopies.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "db/Schema.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sys/statvfs.h>

namespace raridi::common {

namespace {

// Two digits at most, as kStampPattern accepts only one or two after the underscore: a copy
// numbered _100 would not be found again.
constexpr int kMostCopiesOfASecond = 99;
constexpr int kLongestDatabaseName = 63; // bytes: PostgreSQL cuts longer names short

// removeFileCopy and fileWithSides spell out the same endings after an empty one for the main
// file, so an ending added here belongs there too.
const char *const kSideFiles[] = {"-wal", "-shm", "-journal"};

// A stamp of a copy's name, as this version makes it (to the second, with a counter)
// and as earlier ones did (to the day, to the minute).
const QString kStampPattern = QStringLiteral("\\d{6}(?:\\d{4}(?:\\d{2})?)?(?:_\\d{1,2})?");

// A database name cannot be bound as a parameter in CREATE DATABASE or DROP DATABASE, so it is
// written into the statement as a quoted identifier. Inner quotes are doubled: a"b becomes "a""b".
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The work is done from the server's postgres database because PostgreSQL does not drop the
// database a session is connected to, nor copy a template that other sessions are using.
db::Connection adminConnection(const db::ConnectionInfo &info)
{
    return db::Connection::open(db::ConnectionInfo::postgres(info.server, QStringLiteral("postgres"), info.password));
}

QString folderOf(const db::ConnectionInfo &info) { return QFileInfo(info.path).absolutePath(); }
// completeBaseName cuts only the last ending, so books.2023.db gives books.2023 and its copies
// stay apart from those of books.db.
QString baseNameOf(const db::ConnectionInfo &info) { return QFileInfo(info.path).completeBaseName(); }

// The first copy of a second bears the bare stamp and counting starts at 2: 010224093005, then
// 010224093005_2.
QString withCounter(const QString &stamp, int n)
{
    return n == 1 ? stamp : stamp + QLatin1Char('_') + QString::number(n);
}

// The server would shorten a long name without an error and so cut off the ending by which the
// copy is found again. The length is taken in UTF-8 bytes, as one accented letter can take two.
// Underscore, stamp and "_old" need 17 bytes, which leaves 46 for the database's own name.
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

// The names are filtered here and not in SQL, so that both backends go by the same stamp pattern.
// A server that cannot be reached comes out as db::Error, which the callers have to expect.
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

// Hidden files are listed too, since a data file whose name begins with a dot has copies that do
// as well. A folder that does not exist gives an empty list.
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
    // The base name is escaped so that a dot in it matches a dot alone, and the anchors keep data
    // from claiming the copies of data2 or mydata. The two-text form of arg fills both places in
    // one pass, so a percent sign in a file name is not taken for a place to fill.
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
        // Whatever matches here may be deleted, so a finished safety copy (.OLD) must stay outside
        // the pattern. The form .OLD.tmp is one that makeSafetyCopy had not yet renamed.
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
    // With the main file gone there is no database to ask about, and the side files left over are
    // removed without the question.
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
    // The remove call stands before the || on purpose: the other way round, the first success
    // would short-circuit the rest and leave the side files behind. The result is true when at
    // least one file went.
    bool removed = false;
    for (const char *side : {"", "-wal", "-shm", "-journal"})
        if (const QString f = path + QLatin1String(side); QFileInfo(f).isFile())
            removed = QFile::remove(f) || removed;
    return removed;
}

} // namespace

// Twelve digits, day first: 1 February 2024 at 09:30:05 gives 010224093005. kStampPattern reads
// them as 6 + 4 + 2, so a change of format needs a change there, with the older lengths still
// accepted.
QString copyStamp(const QDateTime &when) { return when.toString(QStringLiteral("ddMMyyHHmmss")); }

// Gives the first name not in use, as a full path for SQLite and a database name for PostgreSQL.
// Nothing is reserved by this: the name is free only at the moment of looking.
QString newSafetyCopyName(const db::ConnectionInfo &info, const QDateTime &when)
{
    const QString stamp = copyStamp(when);
    if (info.backend == db::Backend::SQLite) {
        const QString base = QDir(folderOf(info)).filePath(baseNameOf(info));
        for (int n = 1; n <= kMostCopiesOfASecond; ++n) {
            const QString name = base + QLatin1Char('_') + withCounter(stamp, n) + QStringLiteral(".OLD");
            // exists() follows a link to its target, so a link that points nowhere would pass for
            // a free name without the second test.
            if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
                return name;
        }
    } else {
        db::Connection admin = adminConnection(info);
        for (int n = 1; n <= kMostCopiesOfASecond; ++n) {
            const QString name = info.database + QLatin1Char('_') + withCounter(stamp, n) + QStringLiteral("_old");
            // Checked on each turn, because the counter lengthens the name: a 46-byte database
            // name just fits with the bare stamp (63 bytes) but is refused once _2 is needed (65).
            checkDatabaseName(name);
            if (!databaseExists(admin, name))
                return name;
        }
    }
    throw db::Error(QStringLiteral("every name for a safety copy of %1 at %2 is taken").arg(info.describe(), stamp));
}

// Full paths for SQLite, database names for PostgreSQL. The order is by name and not by age, as
// the stamp begins with the day: a copy of 31 December 2023 (311223...) comes after one of 1
// February 2024 (010224...).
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

// For SQLite data files. The copy is written under a .tmp name and renamed when complete, so that
// a copy cut off half-way does not stand there under a safety copy's name. If the program ends
// before the rename, the .tmp file matches workCopyPattern and a later clearing can take it away.
QString makeSafetyCopy(db::Connection &held, const QDateTime &when)
{
    const QString target = newSafetyCopyName(held.info(), when);
    const db::ConnectionInfo part = db::ConnectionInfo::sqlite(target + QStringLiteral(".tmp"));
    // (The copy with its side files: its journal, should SQLite leave it.)
    db::Schema::dropDataFile(part);
    try {
        db::Schema::copySqliteFile(held, part.path);
    } catch (...) {
        // The half-written copy is dropped before the error goes on, so a failed attempt does not
        // use up disk room.
        db::Schema::dropDataFile(part);
        throw;
    }
    // QFile::rename never replaces a file that is there.
    if (QFile f(part.path); !f.rename(target)) {
        const QString why = f.errorString();
        db::Schema::dropDataFile(part);
        throw db::Error(QStringLiteral("the safety copy %1 could not be made: %2").arg(target, why));
    }
    return target;
}

// The same data file, kind and time give the same name, with no counter and no look at what
// exists. The kind matters for SQLite only: a PostgreSQL work copy ends in _new either way. Each
// form made here has to be covered by workCopyPattern.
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

// For PostgreSQL: copies the held database, lets `work` change the copy and then has the hold swap
// it in, the original staying under the returned safety copy name. An empty result means that
// `work` returned false and the database stays as it was. Errors are passed on after an attempt to
// drop the copy.
QString workOnCopy(db::FileHold &hold, const db::ConnectionInfo &info, const QDateTime &when,
                   const std::function<bool(db::Connection &)> &work, ToolStep *step)
{
    ToolStep ignored;
    // `at` refers to the caller's step or to a throwaway one, so it can be set without a null
    // test. It is set before each action, so that after an exception it names the action that
    // failed, which toolFailureWords then puts into words.
    ToolStep &at = step ? *step : ignored;
    db::ConnectionInfo copy = info;
    at = {QStringLiteral("the copy of the database to work in could not be made")};
    copy.database = workCopyName(info, WorkCopy::Rebuilt, when);
    {
        db::Connection admin = adminConnection(info);
        // (Refused while a session is on the held database: the hold keeps them out.)
        admin.execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoteIdent(copy.database), quoteIdent(info.database)));
    }
    // Errors are swallowed because this also runs while another exception is being handled, and
    // that one is what the caller must see. A copy that stays behind keeps its _new name and is
    // found by removeLeftWorkCopies.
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
            at = {QStringLiteral("the copy of the database to work in could not be opened")};
            // This connection lives only within the inner block: PostgreSQL neither drops nor
            // renames a database while a session is in it, so it must be gone before dropCopy or
            // swapIn.
            db::Connection cnn = db::Connection::open(copy);
            go = work(cnn);
        }
        if (!go) {
            dropCopy();
            return {};
        }
        at = {QStringLiteral("the name for the safety copy of the database could not be had")};
        // The name is looked for after the work, which may have taken long, so that the look comes
        // right before the swap. The stamp is still that of `when`, the same as in the work copy's
        // name.
        const QString target = newSafetyCopyName(info, when);
        // ByStatement marks the point from which a lost connection leaves the outcome open:
        // toolFailureWords then no longer says that the data file was not changed.
        at = {QStringLiteral("the worked copy could not take the database's place"), ToolStep::ByStatement};
        hold.swapIn(copy.database, target);
        return target;
    } catch (...) {
        dropCopy();
        throw;
    }
}

// Removes the work copies that nobody has open and returns the names of those removed. It does not
// check for a running tool itself: the caller either holds the data file or goes through
// removeLeftWorkCopiesUnlessHeld, or a copy between two steps of a tool could be taken from it.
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
        // Each database has its own try and connection, so one that cannot be dropped does not
        // keep the others from being cleared.
        for (const QString &name : left) {
            try {
                db::Connection admin = adminConnection(info);
                if (db::Schema::programSessions(admin, name) > 0)
                    continue;
                // Refused should a session come in meanwhile.
                admin.execScript(QStringLiteral("DROP DATABASE %1").arg(quoteIdent(name)));
                // Reached only when the DROP succeeded. As it has no IF EXISTS, a database that
                // somebody else dropped first raises an error and is not reported as removed here.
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
        // Side files are led back to their main file: data_010224093005.NEW-wal becomes
        // data_010224093005.NEW. The main file and its side files thus give one entry, and the
        // contains test keeps it from being listed twice.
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

// For callers without a hold of their own. The names found by the first look only decide whether
// to go on: removeLeftWorkCopies lists them anew inside whileNoHold, since things may have changed
// in between. A db::Error does not reach the caller, so opening a data file is not stopped by a
// failed clearing.
QStringList removeLeftWorkCopiesUnlessHeld(const db::ConnectionInfo &info)
{
    const QRegularExpression re = workCopyPattern(info);
    QStringList removed;
    try {
        // A look first: the tools are kept out only when there is something to remove.
        if (info.backend == db::Backend::PostgreSQL ? databasesMatching(info, re).isEmpty()
                                                    : filesMatching(folderOf(info), re).isEmpty())
            return removed;
        db::Schema::whileNoHold(info, [&] { removed = removeLeftWorkCopies(info); });
    } catch (const db::Error &) {
        // the server cannot be reached now: the next opening or tool tries again
    }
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

// ---- the room a tool needs ---------------------------------------------------------------

namespace {

// Beyond what the tool adds: a tenth of the data file and a little more, so that the
// desktops' saves still find room when it is done.
constexpr qint64 kRoomMargin = 16LL * 1024 * 1024;

// The guide's section on removing old safety copies, as the messages name it.
const QString kRemovingCopies = QStringLiteral("the guide's Tools page, \"Removing old safety copies\"");

// One slot for the whole program, made at first use. While it is empty, freeRoomAt asks the file
// system.
FreeRoomReading &freeRoomReading()
{
    static FreeRoomReading reading;
    return reading;
}

// The size of a file with its side files; 0 when it is not there.
qint64 fileWithSides(const QString &path)
{
    qint64 n = 0;
    for (const char *side : {"", "-wal", "-shm", "-journal"})
        if (const QFileInfo f(path + QLatin1String(side)); f.isFile())
            n += f.size();
    return n;
}

// PostgreSQL: where the server keeps the database's files, when it runs on this machine
// and lets this program's user see it (the tablespace of the database: the server's
// data folder for the default one); none otherwise.
std::optional<QString> serverFolderOf(const db::ConnectionInfo &info)
{
    db::Connection admin = adminConnection(info);
    // A server reached through its socket, or at a loopback address, is on this machine.
    const bool here = admin.scalar(QStringLiteral("SELECT CASE WHEN inet_server_addr() IS NULL "
                                                  "OR inet_server_addr() <<= inet '127.0.0.0/8' "
                                                  "OR inet_server_addr() = inet '::1' THEN 1 ELSE 0 END"))
                          .toInt() == 1;
    if (!here)
        return std::nullopt;
    // (The data folder is shown only to the server's administrators and those it lets
    // read its settings: to others it is none.)
    const QVariant folder = admin.scalar(
        QStringLiteral("SELECT CASE WHEN t.spcname = 'pg_default' "
                       "THEN (SELECT setting FROM pg_settings WHERE name = 'data_directory') "
                       "ELSE pg_tablespace_location(t.oid) END "
                       "FROM pg_database d JOIN pg_tablespace t ON t.oid = d.dattablespace WHERE d.datname = ?"),
        {info.database});
    // No row (the database is not on the server), a null (the setting is not shown to this user)
    // and an empty text all count as "cannot be seen", upon which roomRefusal lets the tool go
    // ahead.
    if (!folder.isValid() || folder.isNull() || folder.toString().trimmed().isEmpty())
        return std::nullopt;
    return folder.toString();
}

// The sizes of the databases of a server, by name.
QHash<QString, qint64> databaseSizes(const db::ConnectionInfo &info)
{
    // pg_database_size raises an error for a database the user may not connect to, and one such
    // database fails the whole query. That is why keptCopiesOf catches it and goes on without
    // sizes.
    db::Connection admin = adminConnection(info);
    QHash<QString, qint64> sizes;
    auto rs = admin.query(QStringLiteral("SELECT datname, pg_database_size(oid) FROM pg_database"));
    while (rs.next())
        sizes.insert(rs.text(0), rs.value(1).toLongLong());
    return sizes;
}

// `bytes` means something only while sizesKnown is true; `count` holds either way.
struct KeptCopies {
    int count = 0;
    qint64 bytes = 0;
    bool sizesKnown = true;
};

KeptCopies keptCopiesOf(const db::ConnectionInfo &info)
{
    KeptCopies kept;
    // Outside the try below: failing to list the copies is an error for the caller, while failing
    // to read their sizes only clears sizesKnown.
    const QStringList copies = safetyCopiesOf(info);
    kept.count = int(copies.size());
    if (info.backend == db::Backend::SQLite) {
        for (const QString &copy : copies)
            kept.bytes += fileWithSides(copy);
        return kept;
    }
    try {
        const QHash<QString, qint64> sizes = databaseSizes(info);
        // A copy dropped since the list was read is missing from the hash and adds 0.
        for (const QString &copy : copies)
            kept.bytes += sizes.value(copy);
    } catch (const db::Error &) {
        kept.sizesKnown = false;
    }
    return kept;
}

// "data_<ddmmyyhhmmss>.OLD" or "the databases raridi_data_<ddmmyyhhmmss>_old".
QString copiesShape(const db::ConnectionInfo &info, int count)
{
    if (info.backend == db::Backend::SQLite)
        return baseNameOf(info) + QStringLiteral("_<ddmmyyhhmmss>.OLD");
    return (count == 1 ? QStringLiteral("the database ") : QStringLiteral("the databases ")) + info.database
           + QStringLiteral("_<ddmmyyhhmmss>_old");
}

// Where room can be made on a full disk: the safety copies of this data file there and
// the room they take, or the guide's section on them.
QString roomToMakeWords(const db::ConnectionInfo &info)
{
    // This text becomes part of a message about another trouble, so a failure to count must not
    // replace that message: it is treated as no copies, and the guide is named instead.
    const KeptCopies kept = [&] {
        try {
            return keptCopiesOf(info);
        } catch (const db::Error &) {
            return KeptCopies{};
        }
    }();
    if (kept.count == 0)
        return QStringLiteral("%1, says which copies can go.").arg(kRemovingCopies);
    // arg fills the lowest places still open: the count takes %1, and the six texts after it take
    // %2 to %7 in the order given. A new place in the sentence therefore shifts all texts behind
    // it.
    return QStringLiteral("%1 %2 of this data file (%3) %4 %5 there; %6 (%7).")
        .arg(kept.count)
        .arg(kept.count == 1 ? QStringLiteral("safety copy") : QStringLiteral("safety copies"), copiesShape(info, kept.count),
             kept.count == 1 ? QStringLiteral("takes") : QStringLiteral("take"),
             kept.sizesKnown ? sizeWords(kept.bytes) : QStringLiteral("room"),
             kept.count == 1 ? QStringLiteral("remove it if you no longer need it")
                             : QStringLiteral("remove the old ones, keeping the newest"),
             kRemovingCopies);
}

// SQLite paths are compared as absolute text without following links, so a link and its target
// count as different files. An empty path equals nothing, not even another empty one.
bool sameDataFileAs(const db::ConnectionInfo &a, const db::ConnectionInfo &b)
{
    if (a.backend != b.backend)
        return false;
    if (a.backend == db::Backend::SQLite)
        return !a.path.isEmpty() && QFileInfo(a.path).absoluteFilePath() == QFileInfo(b.path).absoluteFilePath();
    return a.database == b.database && a.server == b.server;
}

} // namespace

std::optional<qint64> freeRoomAt(const QString &folder)
{
    if (freeRoomReading())
        return freeRoomReading()(folder);
    // (A folder that is not there here, a server's seen from another machine's file
    // system, tells nothing of its disk.)
    struct statvfs st {};
    if (!QFileInfo(folder).isDir() || ::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize: 1000 blocks of 4096 bytes are 4096000 bytes. Both are widened first so that the
    // product is worked out in 64 bits.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// Returns the reading used before, so that the caller can put it back. An empty function brings
// back the reading of the real disk.
FreeRoomReading setFreeRoomReading(FreeRoomReading reading)
{
    FreeRoomReading before = std::move(freeRoomReading());
    freeRoomReading() = std::move(reading);
    return before;
}

qint64 dataFileSize(const db::ConnectionInfo &info)
{
    // The -wal file counts because it can hold committed pages not yet written into the main file.
    // QFileInfo gives size 0 for a file that is not there, so a missing -wal adds nothing and a
    // missing data file raises no error, unlike a missing database below.
    if (info.backend == db::Backend::SQLite)
        return QFileInfo(info.path).size() + QFileInfo(info.path + QStringLiteral("-wal")).size();
    db::Connection admin = adminConnection(info);
    const QVariant size =
        admin.scalar(QStringLiteral("SELECT pg_database_size(oid) FROM pg_database WHERE datname = ?"), {info.database});
    if (!size.isValid())
        throw db::Error(QStringLiteral("the database %1 is not on the server").arg(info.database));
    return size.toLongLong();
}

// Units go by 1024, with one decimal below 10 MB and from 1 GB up: 1572864 bytes are "1.5 MB",
// 12.4 MB are "12 MB". Negative sizes count as 0, and the smallest answer is "1 KB", so an empty
// file is not shown as taking nothing.
QString sizeWords(qint64 bytes)
{
    constexpr double kKB = 1024.0, kMB = kKB * 1024.0, kGB = kMB * 1024.0;
    const double b = double(std::max<qint64>(bytes, 0));
    if (b >= kGB)
        return QString::number(b / kGB, 'f', 1) + QStringLiteral(" GB");
    if (b >= 10 * kMB)
        return QString::number(qint64(b / kMB + 0.5)) + QStringLiteral(" MB");
    if (b >= kMB)
        return QString::number(b / kMB, 'f', 1) + QStringLiteral(" MB");
    return QString::number(std::max<qint64>(1, qint64(b / kKB + 0.5))) + QStringLiteral(" KB");
}

// An empty answer means the tool may start, either because there is room or because the room
// cannot be told: only a known shortage refuses. It has to be asked before the tool changes
// anything, as the refusal says that nothing was changed.
QString roomRefusal(const db::ConnectionInfo &info, ToolRoom room, const QString &tool)
{
    const bool sqlite = info.backend == db::Backend::SQLite;
    qint64 size = 0;
    std::optional<qint64> free;
    QString folder;
    try {
        size = dataFileSize(info);
        if (sqlite) {
            folder = folderOf(info);
        } else {
            const std::optional<QString> there = serverFolderOf(info);
            if (!there)
                return {}; // the server's disk cannot be seen from here
            folder = *there;
        }
        free = freeRoomAt(folder);
    } catch (const db::Error &) {
        return {}; // the tool's own steps say what cannot be read
    }
    if (!free)
        return {};
    // How many times the size of the data file the tool writes anew.
    int parts = 1;
    QString what;
    const QString ofSize = sizeWords(size);
    switch (room) {
    case ToolRoom::CopyOnly:
        what = sqlite ? QStringLiteral("a safety copy of the %1 data file").arg(ofSize)
                      : QStringLiteral("a copy of the %1 database to work in").arg(ofSize);
        break;
    case ToolRoom::CopyAndChanges:
        parts = 2;
        what = sqlite ? QStringLiteral("a safety copy of the %1 data file and room for its changes").arg(ofSize)
                      : QStringLiteral("a copy of the %1 database to work in and room for the server's log of the work")
                            .arg(ofSize);
        break;
    case ToolRoom::CopyWorkCopyAndRewrite:
        // PostgreSQL needs one part fewer: workOnCopy makes a single copy, and the original itself
        // becomes the safety copy at the swap.
        parts = sqlite ? 3 : 2;
        what = sqlite ? QStringLiteral("a safety copy of the %1 data file, the copy it works in, and room to write that "
                                       "copy back into the data file")
                            .arg(ofSize)
                      : QStringLiteral("a copy of the %1 database to work in and room for the server's log of the work")
                            .arg(ofSize);
        break;
    }
    // For a data file of 100 MB and two parts this is 200 + 10 + 16 = 226 MB; with three parts it
    // is 326 MB. Exactly that much free is enough.
    const qint64 needed = parts * size + size / 10 + kRoomMargin;
    if (*free >= needed)
        return {};

    const QString copies = roomToMakeWords(info);
    if (sqlite)
        return QStringLiteral("%1 needs %2 free on the disk that holds %3 for %4, and %5 are free there. Nothing was "
                              "changed.\rMake room on that disk and try again: %6")
            .arg(tool, sizeWords(needed), QDir::toNativeSeparators(folder), what, sizeWords(*free), copies);
    return QStringLiteral("%1 needs %2 free on the disk of %3 for %4 (the database as it was "
                          "stays as the safety copy), and %5 are free there. Nothing was changed.\rMake room on the server's "
                          "disk and try again: %6")
        .arg(tool, sizeWords(needed), info.serverWords(), what, sizeWords(*free), copies);
}

QString keptCopiesWords(const db::ConnectionInfo &info)
{
    KeptCopies kept;
    // Here the failure is told to the user, unlike in roomToMakeWords, as the copies are the
    // subject of this message.
    try {
        kept = keptCopiesOf(info);
    } catch (const db::Error &e) {
        return QStringLiteral("The safety copies of this data file could not be counted: %1.").arg(e.message());
    }
    if (kept.count == 0)
        return {};
    const bool one = kept.count == 1;
    const QString where = info.backend == db::Backend::SQLite ? QStringLiteral("beside it") : QStringLiteral("on the database server");
    const QString size = !kept.sizesKnown ? QStringLiteral("their size could not be read")
                         : one           ? sizeWords(kept.bytes)
                                         : sizeWords(kept.bytes) + QStringLiteral(" in all");
    return QStringLiteral("%1 %2 of this data file %3 kept %4 (%5), %6; raridi never removes %7 (%8).")
        .arg(kept.count)
        .arg(one ? QStringLiteral("safety copy") : QStringLiteral("safety copies"), one ? QStringLiteral("is") : QStringLiteral("are"),
             where, copiesShape(info, kept.count), size,
             one ? QStringLiteral("it: remove it yourself once you no longer need it")
                 : QStringLiteral("them: remove the old ones yourself, keeping the newest"),
             kRemovingCopies);
}

// ---- who holds a data file ------------------------------------------------------------------

QString organisationNameOf(const db::ConnectionInfo &info)
{
    // The data file now open answers from memory. Only for another one is the list in Main read,
    // which needs a connection of its own.
    if (!app().dataFile.isEmpty() && sameDataFileAs(info, app().connInfo))
        return app().dataFile;
    try {
        db::Connection main = db::Connection::open(dataFileInfo(QStringLiteral("Main")));
        auto rs = main.query(QStringLiteral("SELECT Datafile FROM Master"));
        while (rs.next()) {
            const QString name = rs.text(0).trimmed();
            if (name.isEmpty())
                continue;
            // SQLite names are compared without regard to case. For PostgreSQL the organisation's
            // name is first turned into its database name, as the two can be spelled differently.
            const bool same = info.backend == db::Backend::SQLite
                                  ? baseNameOf(info).compare(name, Qt::CaseInsensitive) == 0
                                  : info.database == db::ConnectionInfo::postgresDatabaseName(name);
            if (same)
                return name;
        }
    } catch (const std::exception &) {
        // no organisation list to be read: the file's own name
    }
    return db::DataFileHeld::shortNameOf(info);
}

// heldByToolWords sets a holder's text straight after "being worked on by", so this has to read on
// from there, as in "Clear Data on" and the computer's name.
QString toolHolderWords(const QString &tool) { return tool + QStringLiteral(" on ") + platform::computerName(); }

QString heldByToolWords(const QString &organisation, const QString &holder)
{
    const QString by = holder.trimmed().isEmpty()
                           ? QStringLiteral("another tool (Repair Database, Clear Data, Copy Data, Copy Records, Close "
                                            "Financial Year or the structure upgrade at opening)")
                           : holder.trimmed();
    return QStringLiteral("%1 is being worked on by %2: try again when it is done").arg(organisation, by);
}

// A tool holder that is present but blank still means a tool, merely one whose name is not known.
// Only a holder that is absent altogether means that desktops have the file open.
QString fileHeldRefusal(const QString &organisation, const std::optional<QString> &toolHolder,
                        const QStringList &desktops)
{
    return toolHolder ? heldByToolWords(organisation, *toolHolder) : openOnAnotherDesktop(organisation, desktops);
}

// Returns the hold, or null with `refusal` filled in. `refusal` must point to a string, while
// heldBy and openOn may be null. heldBy is written on a refusal only, and openOn only when
// desktops have the file open. Errors other than those caught here go on to the caller.
std::unique_ptr<db::FileHold> holdDataFile(const db::ConnectionInfo &info, db::FileHold::Session session, const QString &tool,
                                           const QString &organisation, QString *refusal, std::optional<QString> *heldBy,
                                           QStringList *openOn)
{
    // Called only once there is a refusal to word, so a hold that succeeds does not read the
    // organisation list.
    const auto named = [&] { return organisation.isEmpty() ? organisationNameOf(info) : organisation; };
    // Stays without a value when desktops are the reason. In the last handler it becomes an empty
    // text if the tool cannot be read, so that the refusal still speaks of a tool.
    std::optional<QString> by;
    try {
        return std::make_unique<db::FileHold>(info, session, toolHolderWords(tool));
    } catch (const db::HeldByTool &e) {
        by = e.holder();
        *refusal = fileHeldRefusal(named(), by);
    } catch (const db::OpenElsewhere &e) {
        *refusal = fileHeldRefusal(named(), std::nullopt, e.desktops());
        if (openOn)
            *openOn = e.desktops();
    } catch (const db::DataFileHeld &) {
        // Another program's whole-file action took the file as this hold opened it: named.
        try {
            by = db::Schema::toolHolding(info);
        } catch (const db::Error &) {
        }
        by = by.value_or(QString());
        *refusal = fileHeldRefusal(named(), by);
    }
    if (heldBy)
        *heldBy = by;
    return nullptr;
}

// ---- a tool that failed ------------------------------------------------------------------------

QString toolFailureWords(const db::ConnectionInfo &info, const ToolStep &step, const db::Error *error, const QString &again)
{
    // The error's own text and its SQL go to the log only; the user gets the words of the step and
    // what to do next.
    if (error)
        qWarning("raridi: %s: %s%s", qUtf8Printable(step.words), qUtf8Printable(error->message()),
                 error->sql().isEmpty() ? "" : qUtf8Printable(QStringLiteral(" (in: %1)").arg(error->sql().simplified())));
    const bool sqlite = info.backend == db::Backend::SQLite;
    // With a null `error` these casts give null, all the flags are false, and the message is the
    // general one built from the step.
    const bool full = dynamic_cast<const db::DiskFull *>(error) != nullptr;
    const bool lost = dynamic_cast<const db::ConnectionLost *>(error) != nullptr; // a commit in doubt too
    const bool unreachable = dynamic_cast<const db::ServerUnreachable *>(error) != nullptr;
    const QString &what = step.words;
    QStringList words;
    if (full && sqlite)
        words << QStringLiteral("The disk that holds the home folder %1 is full: %2.")
                     .arg(QDir::toNativeSeparators(folderOf(info)), what);
    else if (full)
        words << QStringLiteral("The disk of %1 is full: %2.").arg(info.serverWords(), what);
    else if (lost)
        words << QStringLiteral("The connection to the database server was lost: %1.").arg(what);
    else if (unreachable)
        words << QStringLiteral("The database server could not be reached: %1.").arg(what);
    else
        words << what.left(1).toUpper() + what.mid(1) + QLatin1Char('.');
    // Each step before the replacing one works on copies; that one is done whole or not
    // at all, and only the server's answer to it can be lost.
    const bool notKnown = (step.replaces == ToolStep::ByStatement && lost) ||
                          (step.replaces == ToolStep::ByTransaction && dynamic_cast<const db::CommitInDoubt *>(error));
    // At the swap of workOnCopy (ByStatement) a lost connection is enough for doubt, while a full
    // disk there still means unchanged. With ByTransaction only a commit in doubt counts, as the
    // server rolls back a transaction whose commit never reached it.
    if (notKnown)
        words << QStringLiteral("Whether the data file was changed cannot be told here, as the database server's answer was "
                                "lost: open the organisation again and look; if it was changed, the data file as it was is "
                                "kept as its safety copy (%1).")
                     .arg(safetyCopyShape(info));
    else
        words << QStringLiteral("The data file was not changed.");
    if (full && sqlite)
        words << QStringLiteral("Make room on that disk and %1: %2").arg(again, roomToMakeWords(info));
    else if (full)
        words << QStringLiteral("Make room on the server's disk and %1: %2").arg(again, roomToMakeWords(info));
    else if (lost || unreachable)
        words << QStringLiteral("Once the database server can be reached, %1.").arg(again);
    else
        words << QStringLiteral("%1; if it fails again, ask whoever looks after raridi here: the reason is in raridi's log.")
                     .arg(again.left(1).toUpper() + again.mid(1));
    return words.join(QLatin1Char('\r'));
}

// ---- copies an earlier version left ----------------------------------------------------------

namespace {

// The list, one name a line, of the leftovers the user has already been told of. It lies in the
// home folder itself.
const char *const kNamedEarlierCopies = ".named-earlier-copies";

} // namespace

// These names hold a ten-digit stamp and no base name, as in R_0102240930.db. workCopyPattern asks
// for a base name and a second underscore, so such files are never cleared away by it and are only
// reported.
QStringList earlierRepairLeftovers(const QString &home)
{
    static const QRegularExpression re(QStringLiteral("^R_\\d{10}\\.db$"));
    return filesMatching(home, re);
}

QString earlierLeftoversNoticeOnce(const QString &home)
{
    if (home.isEmpty())
        return {};
    const QStringList there = earlierRepairLeftovers(home);
    if (there.isEmpty())
        return {};
    const QString markPath = QDir(home).filePath(QLatin1String(kNamedEarlierCopies));
    // Without a readable mark file the set stays empty and every leftover counts as new.
    QSet<QString> named;
    if (QFile mark(markPath); mark.open(QIODevice::ReadOnly))
        for (const QByteArray &line : mark.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                named.insert(QString::fromUtf8(line.trimmed()));
    QStringList fresh;
    for (const QString &name : there)
        if (!named.contains(name))
            fresh << name;
    if (fresh.isEmpty())
        return {};
    // The mark file is written anew as a whole, so the names told earlier have to go in again, or
    // they would be announced once more next time. Sorting gives a steady content, as a QSet has
    // no fixed order.
    QStringList all(named.begin(), named.end());
    all << fresh;
    all.sort();
    if (!platform::writePrivateFile(markPath, all.join(QLatin1Char('\n')).toUtf8() + '\n'))
        return {}; // not said while it cannot be remembered as said: it would come at every tool
    QStringList shown;
    for (const QString &name : fresh)
        shown << QStringLiteral("%1 (%2)").arg(name, sizeWords(fileWithSides(QDir(home).filePath(name))));
    const bool one = fresh.size() == 1;
    return QStringLiteral("Repair Database of an earlier version, stopped half-way, left %1 in the home folder: %2. "
                          "%3 no data file's name, so raridi cannot tell whose %4 and neither uses nor removes %5: once "
                          "every organisation opens as it should, remove %5 yourself (the guide's Tools page, \"Copies "
                          "an earlier version left\"). This is said once.")
        .arg(one ? QStringLiteral("a copy") : QStringLiteral("%1 copies").arg(fresh.size()), shown.join(QStringLiteral(", ")),
             one ? QStringLiteral("Its name holds") : QStringLiteral("Their names hold"),
             one ? QStringLiteral("it is") : QStringLiteral("they are"), one ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace raridi::common
