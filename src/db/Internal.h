#pragma once
// Inside of the database layer: the result storage shared by both backends and the
// backend interface. Not for use outside src/db.

#include "db/Connection.h"

#include <chrono>
#include <QAnyStringView>
#include <QHash>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>
#include <optional>

struct sqlite3;

namespace raridi::db {

// The data file's own triggers, lower-case name -> lower-case table (TakeForChange.cpp).
QHash<QString, QString> dataFileTriggers(Connection &cnn);

// One fetched value. Text and blob bytes live in the result's byte blocks. A Date
// (the Julian day in i, a year from 1 to 9999) reads in every way as its ISO text
// "yyyy-mm-dd" would.
struct Cell {
    enum Type : quint8 { Null, Int, Real, Text, Blob, Date };
    Type type = Null;
    quint32 len = 0;
    union {
        qint64 i;
        double d;
        const char *p;
    };
    Cell() : i(0) {}
};

// The rows of a result, fetched at once. Cells and bytes are kept in blocks that
// never move, so that a large result is filled without copying what it holds.
class RecordsetImpl {
public:
    QStringList names;
    int cols = 0;
    int rows = 0;
    int current = -1;        // -1 before the first row, rows after the last

    void setColumns(QStringList n);
    int indexOf(QAnyStringView name) const;

    // Appending while fetching (each cell written whole: a block is not cleared first).
    void addNull()
    {
        Cell &c = next();
        c.type = Cell::Null;
        c.len = 0;
        c.i = 0;
    }
    void addInt(qint64 v)
    {
        Cell &c = next();
        c.type = Cell::Int;
        c.len = 0;
        c.i = v;
    }
    void addReal(double v)
    {
        Cell &c = next();
        c.type = Cell::Real;
        c.len = 0;
        c.d = v;
    }
    void addBytes(Cell::Type t, const char *p, qsizetype n)
    {
        Cell &c = next();
        c.type = t;
        c.len = quint32(n);
        c.p = store(p, n);
    }

    // Throws Error when there is no current row or no such column.
    // A text or blob whose bytes stay where they are, in memory that `keep` holds.
    void addBytesInPlace(Cell::Type t, const char *p, qsizetype n)
    {
        Cell &c = next();
        c.type = t;
        c.len = quint32(n);
        c.p = p;
    }
    std::shared_ptr<void> keep; // what the in-place bytes live in (a backend's result)

    // Rows that stay in the backend's result (held by `keep`): each value is made
    // when it is asked for, by `read` with the column's type.
    using ReadCell = Cell (*)(const RecordsetImpl &rows, int row, int col, quint32 type);
    void readInPlace(ReadCell read, std::vector<quint32> types, int count)
    {
        read_ = read;
        types_ = std::move(types);
        rows = count;
    }

    // Throws Error when there is no current row or no such column.
    Cell cell(int col) const
    {
        if (current < 0 || current >= rows || col < 0 || col >= cols) [[unlikely]]
            noCell(col);
        if (read_)
            return read_(*this, current, col, types_[size_t(col)]);
        const size_t k = size_t(current) * size_t(cols) + size_t(col);
        return cellBlocks_[k >> kCellBlockBits][k & (kCellBlock - 1)];
    }
    QByteArray rawBytes(const Cell &c) const { return QByteArray(c.p, c.len); }
    // Bytes made while reading (a value that has no bytes of its own in the result),
    // kept while the result lives.
    const char *keepBytes(QByteArray bytes) const
    {
        made_.push_back(std::move(bytes));
        return made_.back().constData();
    }
    QString textOf(const Cell &c) const;
    // The ISO text of a date cell of column `col`, shared with the rows before it of
    // the same day.
    QString dateText(int col, const Cell &c) const;
    // The text of a text cell of column `col`. A column's texts repeat from row to row
    // (a class, a fee head, a mode of payment): the text made last for the column is
    // handed out again, shared, when the bytes are the same, rather than made anew.
    QString textIn(int col, const Cell &c) const
    {
        if (known_.empty())
            known_.resize(size_t(cols));
        KnownText &k = known_[size_t(col)];
        if (k.made && k.len == c.len && (k.p == c.p || std::memcmp(k.p, c.p, c.len) == 0))
            return k.text;
        k.text = QString::fromUtf8(c.p, c.len);
        k.p = c.p;
        k.len = c.len;
        k.made = true;
        return k.text;
    }

private:
    static constexpr size_t kCellBlockBits = 12;                 // 4096 cells a block
    static constexpr size_t kCellBlock = size_t(1) << kCellBlockBits;
    static constexpr size_t kByteBlock = 256 * 1024;

    Cell &next()
    {
        if (nextCell_ == endCell_) [[unlikely]]
            newCellBlock();
        return *nextCell_++;
    }
    void newCellBlock()
    {
        cellBlocks_.push_back(std::make_unique_for_overwrite<Cell[]>(kCellBlock));
        nextCell_ = cellBlocks_.back().get();
        endCell_ = nextCell_ + kCellBlock;
    }
    const char *store(const char *p, qsizetype n);
    [[noreturn]] void noCell(int col) const;

    std::vector<std::unique_ptr<Cell[]>> cellBlocks_;
    Cell *nextCell_ = nullptr; // the next cell to fill, in the last block
    Cell *endCell_ = nullptr;
    // The text made last for each column, and the bytes it was made from (which stay
    // where they are while the result lives).
    struct KnownText {
        const char *p = nullptr;
        quint32 len = 0;
        bool made = false;
        QString text;
    };
    mutable std::vector<KnownText> known_;
    struct KnownDate {
        qint64 day = 0;
        bool made = false;
        QString text;
    };
    mutable std::vector<KnownDate> knownDates_;
    std::vector<std::unique_ptr<char[]>> byteBlocks_;
    char *free_ = nullptr;   // the unused rest of the last byte block
    size_t left_ = 0;
    // The names as UTF-8 bytes, as given and in lower case, so that a name asked for
    // by a literal ("Studentname") is found without making a string of it.
    std::vector<QByteArray> utf8_, lower_;
    ReadCell read_ = nullptr;
    std::vector<quint32> types_;
    mutable std::deque<QByteArray> made_;
    mutable int hint_ = 0; // where the next field looked up by name is likely to be
};

// The shortest text that reads back as the same double ("12", "4.5", "1e+20").
QString shortestText(double v);
// Parses the leading number of a text as val() does. Returns the value; whole is set
// when the text had no decimal point and the digits fit a 64-bit integer, then
// wholeValue holds it exactly.
double parseLeadingNumber(QStringView text, bool *whole = nullptr, qint64 *wholeValue = nullptr);
double parseLeadingNumber(const char *utf8, qsizetype len, bool *whole = nullptr, qint64 *wholeValue = nullptr);

// [Name] -> "name" and ? -> $n outside literals and comments, LIKE -> ILIKE.
QString translateForPostgres(const QString &sql, int *paramCount = nullptr);

// The sending side of a db::Batch: rows go out in groups; each call returns the rows
// affected by what it sent.
class BatchImpl {
public:
    virtual ~BatchImpl() = default;
    virtual qint64 add(const Params &row) = 0;
    virtual qint64 flush() = 0;
};

class AsideReaders;

// A transaction whose COMMIT went out on a connection that was lost before its answer
// came: the name its opening of the connection wrote its marks under, and the number of
// the transaction's mark (0: it left none, and nothing can tell what became of it).
struct LostCommitId {
    QByteArray writer;
    qint64 seq = 0;
};

class ConnectionImpl {
public:
    explicit ConnectionImpl(ConnectionInfo info); // (both in Aside.cpp, where the
    virtual ~ConnectionImpl();                    // siblings are known)

    virtual Backend backend() const = 0;
    // Runs one statement. When rows is given, the result rows are fetched into it.
    // Returns the rows affected.
    virtual qint64 run(const QString &sql, const Params &params, RecordsetImpl *rows) = 0;
    virtual void script(const QString &sql) = 0;
    // A write whose rows affected are not wanted (Connection::execLater); at once unless
    // the backend can send it later.
    virtual void runLater(const QString &sql, const Params &params) { run(sql, params, nullptr); }
    virtual qint64 lastInsertId() = 0;
    virtual QString translate(const QString &sql) const = 0;
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    // Savepoints of nested transactions, named by depth.
    virtual void savepoint(const QString &name) = 0;
    virtual void releaseSavepoint(const QString &name) = 0;
    virtual void rollbackToSavepoint(const QString &name) = 0;

    // A batch of rows through one statement, inside the transaction that db::Batch
    // has begun.
    virtual std::unique_ptr<BatchImpl> batch(const QString &sql) = 0;
    // The rows of `select` on `source` written into `into` by the server's own copy
    // (Connection::copyRowsFrom); none when the backends cannot (SQLite).
    virtual std::optional<qint64> copyRowsFrom(ConnectionImpl &source, const QString &select, const QString &into)
    {
        (void)source, (void)select, (void)into;
        return std::nullopt;
    }
    // True once the connection to the server is gone (never on SQLite).
    virtual bool lost() const { return false; }
    virtual QString lostReason() const { return {}; }
    // The open transaction, when its COMMIT went out and the connection was lost before
    // the answer (never on SQLite): asked before the rollback that follows.
    virtual std::optional<LostCommitId> commitInDoubt() const { return std::nullopt; }
    // What became of such a commit, asked on a new connection to the same data file:
    // Saved, NotSaved, or NotKnown while the server cannot tell yet. Throws Error when
    // the asking fails.
    virtual LostCommit lookUpCommit(const LostCommitId &id) { (void)id; return LostCommit::NotKnown; }
    // True while a transaction is open and usable (begun and not ended by a failure).
    virtual bool transactionOpen() const = 0;
    // Whether other connections can open the same data (not a data file in memory).
    virtual bool shareable() const { return true; }
    // How long a statement waits for another connection's lock (SQLite only).
    virtual void setBusyWait(int ms) { (void)ms; }
    // SQLite: takes the data file's exclusive lock without waiting and keeps it until
    // the connection closes, so that no other connection can read or write the file
    // meanwhile; false (nothing kept) when another connection has the file open now.
    virtual bool holdExclusively();
    // SQLite: the whole of the database file `path` written into this connection's data
    // file through the engine (its online backup), in one write transaction: all of it
    // or, with Error thrown, nothing. The data file keeps its name and its locks.
    virtual void overwriteWith(const QString &path);

    const ConnectionInfo &info() const { return info_; }
    // This opening of the connection among all openings of this run (change stamps of
    // two openings never compare equal).
    const quint64 serial = nextSerial();
    int depth = 0;
    // The connection was found lost inside a transaction and the user was asked:
    // whether to connect again once that transaction has ended.
    bool lossAsked = false;
    bool reconnectWhenEnded = false;
    // What the first statement to find the connection lost said of it, when the server
    // ended the session past the hold limit: every later statement of this connection says
    // the same, for the time since its last answer no longer tells it.
    QString lostPastLimit;
    // When the last call of the backend on this connection ended: a connection found lost
    // inside a transaction that had stood idle since for the hold limit was ended by the
    // server for it (the server's own words of it do not always reach the program).
    std::chrono::steady_clock::time_point lastAnswer = std::chrono::steady_clock::now();
    // The sibling connections that read aside for this one's snapshots, opened when
    // first needed and closed with it (Aside.cpp).
    std::unique_ptr<AsideReaders> aside;

protected:
    ConnectionInfo info_;

private:
    static quint64 nextSerial();
};

class AsideRead;
class Reader;

// The aside side of one read snapshot (Aside.cpp). Made before the snapshot's own
// connection begins; on SQLite it holds the gate from then until start().
class SnapshotAside {
public:
    SnapshotAside(Connection &cnn, ConnectionImpl &c, int count);
    ~SnapshotAside();
    SnapshotAside(const SnapshotAside &) = delete;
    SnapshotAside &operator=(const SnapshotAside &) = delete;

    // The snapshot's connection has begun and made its first read (PostgreSQL: and
    // exported its snapshot as `shared`): the siblings begin the same moment.
    void start(const QByteArray &shared);
    // The moment cannot be shared: every aside query runs here.
    void fallBack();
    bool wantsShared() const { return backend_ == Backend::PostgreSQL && !readers_.empty(); }
    std::shared_ptr<AsideRead> aside(const QString &sql, const Params &params);
    // Before the snapshot's connection ends its transaction: drops every query not
    // taken (waiting for those running) and ends the siblings' transactions.
    void end();
    bool readsAside() const;

private:
    void releaseGate();
    Connection &cnn_;
    const quint64 moment_;
    const Backend backend_;
    std::vector<std::shared_ptr<Reader>> readers_;
    std::vector<std::shared_ptr<AsideRead>> reads_;
    ConnectionImpl *gate_ = nullptr;
};

// The message of a lost connection, in the clerk's words (not the server's address, nor
// the engine's text of the failure).
QString lostMessage();
// The words of a connection lost inside a transaction: lostMessage(), and when the server
// ended it for standing idle past the hold limit (a desktop that hung or slept), why, and
// that its unfinished work was not saved.
QString lostInTransactionMessage(const QString &engineWords, bool idlePastLimit = false);

// The domains and functions that every PostgreSQL data file holds (run once when the
// template database is built).
QString postgresFunctionsSql();

std::unique_ptr<ConnectionImpl> openSqlite(const ConnectionInfo &info);
// Whether a failure `rc` of the embedded engine on `db` (null when the opening failed)
// is a full disk under `path` (empty when unknown): see Sqlite.cpp.
bool sqliteDiskFull(sqlite3 *db, int rc, const QString &path);
std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionInfo &info);

// The words of a data file that another program's whole-file action keeps to itself
// (FileHold), said to a program that tries to open it meanwhile (DataFileHeld::words).
QString dataFileHeldMessage(const ConnectionInfo &info);

// The hold mark of an embedded data file: the file <path>-hold, which a FileHold keeps
// locked (flock) for as long as it holds the data file, from the moment it has taken
// the file's own lock. The lock goes with the holding program, killed or not.
QString sqliteHoldMarkPath(const QString &path);
// Whether a whole-file action holds the embedded data file at `path` now.
bool sqliteHoldMarked(const QString &path);
// The busy wait of an opening of an embedded data file (`db` opened on `wait->path`):
// up to wait->timeoutMs while another connection keeps a lock a moment, none at all
// while a whole-file action holds the file, so that the opening is refused (busy) at
// once. `wait` must outlive the statements run under it; sqlite3_busy_timeout ends it.
struct SqliteOpeningWait {
    QString path;
    int timeoutMs = 0;
};
void waitWhileBusyUnlessHeld(sqlite3 *db, const SqliteOpeningWait *wait);
// A database that refused a new session (PostgreSQL): when a whole-file action kept
// it from new sessions and its program has gone since (killed, crashed), the database
// takes sessions again and the answer is true (connect once more); while the action
// runs, once it has taken the database, it throws DataFileHeld; while it is still
// taking it (and may yet give it up, another session being on it), the answer waits
// for that, a moment. True as well when the database takes sessions (again) by the time
// it is asked; false when it is not there or cannot be asked.
bool reopenAbandonedHold(const ConnectionInfo &info);

} // namespace raridi::db
