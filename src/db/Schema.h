#pragma once
// The schema template (every area's schema.sql, built into the program), the making
// and removing of data files from it, and the reading of a data file's tables and
// columns for the structure check.
//
//   db::Schema::createDataFile(db::ConnectionInfo::sqlite(home + "/ABC.db"));
//   auto cat = db::Schema::readCatalogue(cnn);   // compare with templateCatalogue()

#include "db/Connection.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::db {

// One column: its name as the backend reports it and its normalised kind, one of
// integer, bigint, double, amount, varchar(n), text, date, time, timestamp, smallint,
// blob (or the declared type in lower case when it is none of them).
struct ColumnInfo {
    QString name;
    QString kind;
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    const ColumnInfo *column(const QString &name) const; // without regard to case; nullptr when absent
};

struct Catalogue {
    std::vector<TableInfo> tables;
    const TableInfo *table(const QString &name) const;   // without regard to case; nullptr when absent
};

class Schema {
public:
    // The template's SQL text as written in the schema files.
    static QString schemaTemplate();
    // A fingerprint of the template (and the PostgreSQL functions), hex text.
    static QString schemaHash();

    // Makes a new data file from the template. Refuses (throws Error) when the file or
    // database already exists. SQLite: a new file at info.path, readable and writable
    // by its owner alone (as its -wal and -shm files then are). PostgreSQL: the
    // database info.database, copied from the template database raridi_start, which
    // is built (again) first when it is missing or holds another version of the schema.
    static void createDataFile(const ConnectionInfo &info);
    static bool dataFileExists(const ConnectionInfo &info);
    // Why an existing data file cannot be taken for one of the program's: it is empty,
    // it is not a database, or it holds none of the template's tables. Empty when it
    // can. The file is only read, never changed. Throws DiskFull when the disk has no
    // room for what reading it needs (an embedded file's shared memory).
    static QString unusableReason(const ConnectionInfo &info);
    // Whether SQLite takes the file at `path` for a database: asked of SQLite itself,
    // which reads it beside this program's connections without upsetting their locks.
    // The file is not changed; false only for a file that SQLite finds no database in.
    static bool isSqliteDatabase(const QString &path);
    // Whether another connection (another program, or another connection of this one)
    // has the data file open; false when it does not exist. SQLite tells it by its own
    // locks: every connection that has read a file in WAL mode keeps a shared lock on
    // it, so an exclusive lock asked for without waiting is refused; when it is given,
    // it goes again at once. PostgreSQL: the database's other sessions, once those this
    // program has just closed have had two seconds to leave. Throws Error when it
    // cannot be told.
    static bool openElsewhere(const ConnectionInfo &info);
    // PostgreSQL: how many programs' sessions the server has on `database`, the session of
    // process `exceptPid` (0: none) left out. The server's own workers (an autovacuum that
    // came to a new or large database) are no program: DROP DATABASE ends them itself, and
    // they never keep a tool out. `admin` is a connection to the server's own database.
    static qint64 programSessions(Connection &admin, const QString &database, qint64 exceptPid = 0);
    // The desktops that have the data file open, as far as they name themselves (each
    // once, in name order; a program of an earlier version names none). PostgreSQL: by
    // the application names of the database's sessions, the session of process
    // `exceptPid` left out; SQLite: by the marks that programs keep in the data file's
    // folder while they have it open (platform::RunMark, kDataFileOpenMark), this
    // program's own included. Nothing when it cannot be told.
    static QStringList desktopsWithFileOpen(const ConnectionInfo &info, qint64 exceptPid = 0);
    static QStringList programDesktops(Connection &admin, const QString &database, qint64 exceptPid = 0);
    // Whether a whole-file action (a FileHold, of any program) holds the data file now,
    // or is taking it: its holder's words as the hold gave them (empty when it gave
    // none); nullopt when no hold is on it. Throws Error when it cannot be told (PostgreSQL: the server).
    static std::optional<QString> toolHolding(const ConnectionInfo &info);
    // Runs `work` while no whole-file action holds the data file nor can start on it: the
    // claim that a FileHold takes first is had for the moment of `work` (a hold started
    // meanwhile is refused as by another hold), though the file stays open to everyone.
    // False, without running it, while a hold is on the file or the claim cannot be had.
    // Throws what `work` throws, and Error when the server cannot be reached.
    static bool whileNoHold(const ConnectionInfo &info, const std::function<void()> &work);
    // A consistent copy of the SQLite database that `cnn` has open (with what its -wal
    // holds) in a new file at `target`: readable and writable by its owner alone from
    // its first byte, whatever the umask, and on the disk when this returns. Refuses
    // (throws Error) a target that is there already, a file or a folder; a copy that
    // fails halfway is removed with its journal (DiskFull when the disk is full).
    static void copySqliteFile(Connection &cnn, const QString &target);
    // Removes the data file (SQLite: the file and its WAL side files; PostgreSQL: the
    // database, refused with Error while another connection has it open). Nothing
    // happens when it does not exist.
    static void dropDataFile(const ConnectionInfo &info);

    // The tables and columns of an open data file, tables in name order, columns in
    // their order (never the layer's own table of commit marks on PostgreSQL).
    static Catalogue readCatalogue(Connection &cnn);
    // The tables and columns that the template makes.
    static Catalogue templateCatalogue();
    // Whether the template makes the table `name` (any case): read from the template's
    // text, without making the template, so that the start need not wait for it.
    static bool templateHasTable(const QString &name);
    // Whether the open data file's table has the column (both names in any case): false
    // also when it lacks the table. One small read, for a routine that writes a table or
    // column that a data file made by an earlier release, its structure not brought up
    // to date, may lack. Throws Error when the data file cannot be read.
    static bool hasColumn(Connection &cnn, const QString &table, const QString &column);

    // A declared column type ("VARCHAR(20)", "character varying", "amount") as a kind.
    static QString normaliseKind(const QString &declaredType, int length = -1);
    // The schema type text of a kind, for ALTER TABLE ... ADD COLUMN.
    static QString typeName(const QString &kind);
};

// A whole-file action refused because another connection (another desktop, or another
// connection of this program) has the data file open. desktops(): the desktops that
// have it open, as far as they name themselves (Schema::desktopsWithFileOpen).
class OpenElsewhere : public Error {
public:
    explicit OpenElsewhere(const QString &message, const QStringList &desktops = {})
        : Error(message), desktops_(desktops) {}
    QStringList desktops() const { return desktops_; }

private:
    QStringList desktops_;
};

// A whole-file action refused because another one (a tool of another program, or of
// this one: a FileHold) holds the data file. holder() is what that hold gave as its
// holder ("Repair Database on DESK-2"), empty when it gave nothing or it cannot be read.
class HeldByTool : public OpenElsewhere {
public:
    HeldByTool(const QString &message, const QString &holder) : OpenElsewhere(message), holder_(holder) {}
    QString holder() const { return holder_; }

private:
    QString holder_;
};

// A data file kept from every other program while a whole-file action (repair, clear,
// rebuild, copy of whole tables) runs on it: from the check that no other connection
// has it open to the end of the action, with no moment between the two in which
// another program could open it. A program that tries meanwhile is refused with
// DataFileHeld, at once; it is told so only once the hold has taken the file, never
// while a hold that may yet be refused is being taken.
//
//   db::FileHold hold(info);                 // throws OpenElsewhere while in use
//   db::Transaction tx(hold.connection()); ...; tx.commit();
//
// SQLite: the hold first claims the file (a lock on its hold mark, <path>-hold, see
// sqliteHoldMarkPath in the layer, into which it writes its holder's words), before it
// opens it: refused with HeldByTool while another hold has the claim, so that of two
// holds started together one goes on and the other names it. Then its own connection
// takes the file's exclusive lock at once (refused while any other connection has the
// file open) and keeps it until the hold ends; the action reads and writes through connection(), and replaces the whole file through
// writeBack(), inside the file and under the lock, never by renaming a copy over it;
// with the lock taken it also takes the hold mark's own lock, by which an opening knows
// at once that the file is held rather than busy for a moment.
// PostgreSQL: the database's other sessions are given two seconds to leave (refused
// when one stays), then it takes no new sessions (ALLOW_CONNECTIONS false) until the
// hold ends, after a last count of its other sessions; locks of the maintenance
// database mark the hold as alive and, once the database is taken, as taken, so that a
// database left so by a program that died takes sessions again at the next opening
// (see reopen in the layer), and an opener is told it is held only once it is taken.
// A hold that takes the first mark of a database closed to new sessions knows that the
// program that closed it has gone, and opens it again before it goes on.
// With Session::Keep the hold opens its connection to the database before others are
// kept out; with Session::None it has none, as a copy (CREATE DATABASE ... TEMPLATE)
// or a rename of the database needs.
// `holder` names the action and where it runs ("Repair Database on DESK-2"), for a
// whole-file action that is refused meanwhile (HeldByTool, Schema::toolHolding): kept in
// the hold mark (SQLite) or as the application name of the session that holds the
// mark (PostgreSQL). A hold refused because another hold has the file throws HeldByTool.
class FileHold {
public:
    enum class Session { Keep, None };
    explicit FileHold(const ConnectionInfo &info, Session session = Session::Keep, const QString &holder = {});
    ~FileHold(); // ends the hold
    FileHold(const FileHold &) = delete;
    FileHold &operator=(const FileHold &) = delete;

    // The connection the action works through (SQLite: the one that holds the file;
    // PostgreSQL with Session::Keep: the database's only session). Throws Error when
    // there is none.
    Connection &connection();
    // PostgreSQL: throws OpenElsewhere when another session is on the database now (one
    // that was connecting at the very moment of the check); nothing on SQLite.
    void checkAlone();
    // SQLite: the whole of the database file `path` becomes the data file's contents,
    // written through the holding connection in one write transaction (all or nothing).
    void writeBack(const QString &path);
    // PostgreSQL (Session::None): in one step the held database takes the name
    // `oldName` and the database `replacement` takes the held one's name; refused (Error)
    // while any session is on either. The hold goes on over `oldName` until it ends.
    void swapIn(const QString &replacement, const QString &oldName);
    // Ends the hold (as the destructor does); the connection closes.
    void release();

private:
    int othersThanThis(Connection &admin);
    ConnectionInfo info_;
    QString held_;      // PostgreSQL: the held database's present name
    QString lockName_;  // PostgreSQL: the name its hold mark was taken under
    Connection cnn_;
    Connection admin_;
    int pid_ = 0;
    int markFd_ = -1;     // SQLite: the hold mark's descriptor, with the hold's claim
    bool closedToOthers_ = false;
    bool marked_ = false; // PostgreSQL: the hold's mark,
    bool taken_ = false;  // and the mark of a database taken
};

} // namespace raridi::db
