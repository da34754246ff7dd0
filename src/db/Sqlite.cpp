// The SQLite backend: an embedded data file in WAL mode, shared by several desktops
// through the file system, with the portable functions registered on each connection.

#include "db/Internal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <cerrno>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace raridi::db {
namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kStatementCacheLimit = 300;

// The library's count of its own memory is never read here (no soft heap limit, no
// memory figures), yet it takes a global lock on every allocation: a long read spends
// a tenth of its time there. Turned off before the library is first used, which is
// before main() and so before any thread opens a file (later, the call is refused and
// the count stays on: harmless).
[[maybe_unused]] const bool kMemoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

QString sqliteMessage(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Less room than this on the data file's disk, when a write failed with an I/O error
// that names no reason, is a full disk.
constexpr unsigned long long kNearlyFull = 1024 * 1024;

bool diskNearlyFull(const QString &path)
{
    struct statvfs st {};
    QString at = path;
    for (int up = 0; up < 2 && !at.isEmpty(); ++up) {
        if (::statvfs(QFile::encodeName(at).constData(), &st) == 0)
            return static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < kNearlyFull;
        at = QFileInfo(at).absolutePath(); // the file itself is not made yet: its folder
    }
    return false;
}

} // namespace

// The disk is full: SQLite says so (SQLITE_FULL), or a write of the file, its journal
// or its shared memory failed with "no space" from the system (an I/O error to SQLite,
// as when the shared-memory file cannot grow), or with no reason on a disk that has
// next to no room left.
bool sqliteDiskFull(sqlite3 *db, int rc, const QString &path)
{
    if ((rc & 0xff) == SQLITE_FULL)
        return true;
    if ((rc & 0xff) != SQLITE_IOERR && (rc & 0xff) != SQLITE_CANTOPEN)
        return false;
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (err == ENOSPC || err == EDQUOT)
        return true;
    return (rc & 0xff) == SQLITE_IOERR && !path.isEmpty() && diskNearlyFull(path);
}

namespace {

// The file still locked by another connection's work once the busy timeout has passed
// (or at once, while a whole-file action holds it): FileBusy, in the clerk's words.
void failIfBusy(int rc, const QString &msg, const QString &sql)
{
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw FileBusy(msg, sql);
}

[[noreturn]] void fail(sqlite3 *db, int rc, const QString &sql, const QString &path)
{
    const QString msg = sqliteMessage(db);
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw UniqueViolation(msg, sql);
    if (sqliteDiskFull(db, rc, path))
        throw DiskFull(DiskFull::reason(), sql);
    failIfBusy(rc, msg, sql);
    throw Error(msg, sql);
}

// val(x): numbers pass through, text gives its leading number, NULL stays NULL.
void sqlVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(v));
        return;
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    default: {
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        int n = sqlite3_value_bytes(v);
        bool whole = false;
        qint64 w = 0;
        double d = parseLeadingNumber(p ? p : "", p ? n : 0, &whole, &w);
        if (whole)
            sqlite3_result_int64(ctx, w);
        else
            sqlite3_result_double(ctx, d);
    }
    }
}

// Splits an ISO date text "yyyy-mm-dd..." (leading blanks allowed).
bool isoDateParts(sqlite3_value *v, int parts[3])
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if (!p)
        return false;
    while (*p == ' ')
        ++p;
    const int maxDigits[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        int n = 0, value = 0;
        while (*p >= '0' && *p <= '9' && n < maxDigits[k]) {
            value = value * 10 + (*p - '0');
            ++p;
            ++n;
        }
        if (n == 0 || (k == 0 && n != 4))
            return false;
        parts[k] = value;
        if (k < 2) {
            if (*p != '-')
                return false;
            ++p;
        }
    }
    if (*p >= '0' && *p <= '9')
        return false;
    return parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 && parts[2] <= 31;
}

template <int Part>
void sqlDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int parts[3];
    if (isoDateParts(argv[0], parts))
        sqlite3_result_int(ctx, parts[Part]);
    else
        sqlite3_result_null(ctx);
}

// Whether the file's catalogue can be read as the file now is.
bool readableAsItIs(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

class SqliteConnection final : public ConnectionImpl {
public:
    explicit SqliteConnection(const ConnectionInfo &info) : ConnectionImpl(info)
    {
        const bool memory = info.path == QLatin1String(":memory:");
        const bool readOnly = info.readOnly && !memory;
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
        if (memory)
            flags |= SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(info.path.toUtf8().constData(), &db_, flags, nullptr);
        if (rc == SQLITE_OK && readOnly && !readableAsItIs(db_)
            && !QFileInfo(QFileInfo(info.path).absolutePath()).isWritable()) {
            // A file read only in a folder that takes no new file (a write-protected pen
            // drive): a file in WAL mode cannot be read there as it is, for its shared-
            // memory file cannot be made; nothing can change it there, so it is read as
            // a file nobody changes. A file whose write-ahead log still holds changes
            // (the program it came from ended without folding them in) would be read
            // without them so: it is read from a private copy of the file and its log.
            sqlite3_close_v2(db_);
            db_ = nullptr;
            const QFileInfo wal(info.path + QStringLiteral("-wal"));
            if (wal.exists() && wal.size() > 0) {
                copy_ = std::make_unique<QTemporaryDir>();
                const QString copy = copy_->isValid() ? copy_->filePath(QStringLiteral("copy.db")) : QString();
                if (copy.isEmpty() || !QFile::copy(info.path, copy) || !QFile::copy(wal.filePath(), copy + QStringLiteral("-wal")))
                    throw Error(QStringLiteral("Cannot open the data file %1: it could not be copied to be read")
                                    .arg(info.path));
                for (const QString &f : {copy, copy + QStringLiteral("-wal")})
                    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                rc = sqlite3_open_v2(copy.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            } else {
                const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(info.path).absoluteFilePath(), "/")
                                       + "?immutable=1";
                rc = sqlite3_open_v2(uri.constData(), &db_, flags | SQLITE_OPEN_URI, nullptr);
            }
        }
        if (rc != SQLITE_OK) {
            QString msg = db_ ? sqliteMessage(db_) : QString::fromUtf8(sqlite3_errstr(rc));
            const bool full = sqliteDiskFull(db_, db_ ? sqlite3_extended_errcode(db_) : rc, QString());
            sqlite3_close_v2(db_);
            db_ = nullptr;
            if (full)
                throw DiskFull(QStringLiteral("Cannot open the data file %1: %2").arg(info.path, DiskFull::reason()));
            throw Error(QStringLiteral("Cannot open the data file %1: %2").arg(info.path, msg));
        }
        sqlite3_extended_result_codes(db_, 1);
        // The opening waits for a lock kept a moment, not for a whole-file action.
        const SqliteOpeningWait wait{info.path, kBusyTimeoutMs};
        waitWhileBusyUnlessHeld(db_, &wait);
        try {
            // (A file read only keeps the journal mode it has: setting it writes the file.)
            if (!memory && !readOnly)
                script(QStringLiteral("PRAGMA journal_mode=WAL"));
            // FULL: each commit syncs the write-ahead log before it returns, so that a save
            // the clerk is told of outlives a power cut or a crash of the machine (under
            // NORMAL the log is synced only at a checkpoint, and the last commits may go).
            script(QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA synchronous=FULL"));
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        } catch (const DiskFull &e) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw DiskFull(QStringLiteral("Cannot open the data file %1: %2").arg(info.path, e.message()));
        } catch (const Error &e) {
            // Another program keeps the file to itself for a whole-file action (FileHold),
            // or it was still locked after the busy timeout.
            const int code = sqlite3_extended_errcode(db_) & 0xff;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
                sqlite3_close_v2(db_);
                db_ = nullptr;
                throw DataFileHeld(dataFileHeldMessage(info));
            }
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw Error(QStringLiteral("Cannot open the data file %1: %2").arg(info.path, e.message()));
        }
        const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function_v2(db_, "val", 1, det, nullptr, sqlVal, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "year", 1, det, nullptr, sqlDatePart<0>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "month", 1, det, nullptr, sqlDatePart<1>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "day", 1, det, nullptr, sqlDatePart<2>, nullptr, nullptr, nullptr);
    }

    ~SqliteConnection() override
    {
        clearCache();
        sqlite3_close_v2(db_);
    }

    Backend backend() const override { return Backend::SQLite; }
    // The data file's path, for telling whether its disk is full (none in memory).
    QString path() const { return info_.path == QLatin1String(":memory:") ? QString() : info_.path; }
    // (An empty path is a private temporary file, no more shared than one in memory.)

    qint64 run(const QString &sql, const Params &params, RecordsetImpl *rows) override
    {
        checkTransaction(sql);
        sqlite3_stmt *st = prepare(sql);
        struct Reset {
            sqlite3_stmt *st;
            ~Reset()
            {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
        } reset{st};

        const int expected = sqlite3_bind_parameter_count(st);
        if (expected != int(params.size()))
            throw Error(QStringLiteral("The statement takes %1 parameters but %2 were given")
                            .arg(expected).arg(params.size()), sql);
        // The texts' bytes are bound in place: they are kept until the next statement,
        // this one being reset by then.
        texts_.clear();
        for (int i = 0; i < expected; ++i)
            bind(st, i + 1, params[size_t(i)], sql);

        // The columns are read after the first step: a statement prepared before its
        // table changed is prepared again by that step and may have more columns.
        int cols = -1;
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                fail(db_, rc, sql, path());
            if (rows && cols < 0) {
                cols = sqlite3_column_count(st);
                QStringList names;
                names.reserve(cols);
                for (int c = 0; c < cols; ++c)
                    names << QString::fromUtf8(sqlite3_column_name(st, c));
                rows->setColumns(names);
            }
            if (rc == SQLITE_DONE)
                break;
            if (!rows)
                continue;
            // The column's value once, then its parts: cheaper than a call per part.
            // The value is used on this thread only, before the next step.
            for (int c = 0; c < cols; ++c) {
                sqlite3_value *v = sqlite3_column_value(st, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    rows->addInt(sqlite3_value_int64(v));
                    break;
                case SQLITE_FLOAT:
                    rows->addReal(sqlite3_value_double(v));
                    break;
                case SQLITE_TEXT: {
                    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
                    rows->addBytes(Cell::Text, p, sqlite3_value_bytes(v));
                    break;
                }
                case SQLITE_BLOB: {
                    const char *p = static_cast<const char *>(sqlite3_value_blob(v));
                    rows->addBytes(Cell::Blob, p, sqlite3_value_bytes(v));
                    break;
                }
                default:
                    rows->addNull();
                }
            }
            ++rows->rows;
        }
        return sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes64(db_);
    }

    void script(const QString &sql) override
    {
        checkTransaction(sql);
        char *err = nullptr;
        int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(err);
            if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
                throw UniqueViolation(msg, sql);
            if (sqliteDiskFull(db_, sqlite3_extended_errcode(db_), path()))
                throw DiskFull(DiskFull::reason(), sql);
            failIfBusy(rc, msg, sql);
            throw Error(msg, sql);
        }
    }

    // One statement, prepared once and found again by its string at every row.
    std::unique_ptr<BatchImpl> batch(const QString &sql) override
    {
        class SqliteBatch final : public BatchImpl {
        public:
            SqliteBatch(SqliteConnection &c, QString sql) : c_(c), sql_(std::move(sql)) {}
            qint64 add(const Params &row) override { return c_.run(sql_, row, nullptr); }
            qint64 flush() override { return 0; }

        private:
            SqliteConnection &c_;
            const QString sql_;
        };
        prepare(sql); // a statement that cannot be prepared fails here, before any row
        return std::make_unique<SqliteBatch>(*this, sql);
    }

    qint64 lastInsertId() override { return sqlite3_last_insert_rowid(db_); }
    QString translate(const QString &sql) const override { return sql; }
    bool transactionOpen() const override { return !sqlite3_get_autocommit(db_); }
    bool shareable() const override { return !path().isEmpty(); }
    void setBusyWait(int ms) override { sqlite3_busy_timeout(db_, ms); }

    // In exclusive locking mode the write lock that a transaction takes on the file is
    // an exclusive lock of the whole file, and it is kept after the commit; it is
    // refused (without waiting) while any other connection has read the file, as every
    // connection in WAL mode keeps a shared lock on it for as long as it is open.
    bool holdExclusively() override
    {
        sqlite3_busy_timeout(db_, 0);
        script(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            script(QStringLiteral("COMMIT"));
            return true;
        }
        const int code = sqlite3_extended_errcode(db_) & 0xff;
        const QString why = sqliteMessage(db_);
        script(QStringLiteral("PRAGMA locking_mode = NORMAL"));
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return false;
        throw Error(QStringLiteral("Cannot keep %1 to this program: %2").arg(info_.path, why));
    }

    void overwriteWith(const QString &from) override
    {
        if (!sqlite3_get_autocommit(db_))
            throw Error(QStringLiteral("The data file cannot be written over inside a transaction"));
        clearCache(); // prepared for the old contents; made again when next run
        sqlite3 *src = nullptr;
        int rc = sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = src ? sqliteMessage(src) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(src);
            throw Error(QStringLiteral("Cannot read %1: %2").arg(from, msg));
        }
        sqlite3_busy_timeout(src, kBusyTimeoutMs);
        sqlite3_backup *copy = sqlite3_backup_init(db_, "main", src, "main");
        if (!copy) {
            const int code = sqlite3_extended_errcode(db_);
            const QString msg = sqliteMessage(db_);
            sqlite3_close_v2(src);
            if (sqliteDiskFull(db_, code, path()))
                throw DiskFull(DiskFull::reason());
            throw Error(QStringLiteral("Cannot write %1 into %2: %3").arg(from, info_.path, msg));
        }
        // Every page in one step: one write transaction, undone by the finish when it
        // did not complete.
        rc = sqlite3_backup_step(copy, -1);
        const int code = sqlite3_extended_errcode(db_);
        const int finished = sqlite3_backup_finish(copy);
        sqlite3_close_v2(src);
        if (rc == SQLITE_DONE && finished == SQLITE_OK)
            return;
        if (sqliteDiskFull(db_, rc == SQLITE_DONE ? finished : rc, path()) || sqliteDiskFull(db_, code, path()))
            throw DiskFull(DiskFull::reason());
        throw Error(QStringLiteral("Cannot write %1 into %2: %3")
                        .arg(from, info_.path, QString::fromUtf8(sqlite3_errstr(rc == SQLITE_DONE ? finished : rc))));
    }

    // IMMEDIATE takes the write lock at once (waiting up to the busy timeout), so a
    // transaction never fails half-way because another desktop wrote in between.
    void beginTransaction() override { script(QStringLiteral("BEGIN IMMEDIATE")); }
    void commitTransaction() override { script(QStringLiteral("COMMIT")); }
    void rollbackTransaction() override
    {
        if (!sqlite3_get_autocommit(db_))
            script(QStringLiteral("ROLLBACK"));
    }
    void savepoint(const QString &name) override { script(QStringLiteral("SAVEPOINT ") + name); }
    void releaseSavepoint(const QString &name) override
    {
        if (!sqlite3_get_autocommit(db_))
            script(QStringLiteral("RELEASE SAVEPOINT ") + name);
    }
    void rollbackToSavepoint(const QString &name) override
    {
        if (!sqlite3_get_autocommit(db_))
            script(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    }

private:
    // Some failures (disk full, I/O errors) make SQLite roll the whole transaction
    // back by itself. Later statements would then each commit on their own; they
    // are refused instead until the caller's transaction has been rolled back.
    void checkTransaction(const QString &sql)
    {
        if (depth > 0 && sqlite3_get_autocommit(db_))
            throw Error(QStringLiteral("The transaction was rolled back after an earlier failure"), sql);
    }

    sqlite3_stmt *prepare(const QString &sql)
    {
        if (lastStmt_ && sql.constData() == lastSql_.constData() && sql.size() == lastSql_.size())
            return lastStmt_;
        auto it = cache_.constFind(sql);
        if (it != cache_.constEnd()) {
            lastSql_ = sql;
            lastStmt_ = it.value();
            return lastStmt_;
        }
        if (cache_.size() >= kStatementCacheLimit)
            clearCache();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                    &st, &tail);
        if (rc != SQLITE_OK)
            fail(db_, rc, sql, path());
        if (!st)
            throw Error(QStringLiteral("The statement is empty"), sql);
        if (tail && *tail) {
            QByteArray rest = QByteArray(tail).trimmed();
            while (rest.startsWith(';'))
                rest = rest.mid(1).trimmed();
            if (!rest.isEmpty()) {
                sqlite3_finalize(st);
                throw Error(QStringLiteral("Only one statement may be run at a time"), sql);
            }
        }
        cache_.insert(sql, st);
        lastSql_ = sql;
        lastStmt_ = st;
        return st;
    }

    void clearCache()
    {
        lastStmt_ = nullptr;
        lastSql_.clear();
        for (sqlite3_stmt *st : std::as_const(cache_))
            sqlite3_finalize(st);
        cache_.clear();
    }

    void bind(sqlite3_stmt *st, int i, const Param &p, const QString &sql)
    {
        int rc = SQLITE_OK;
        switch (p.kind()) {
        case Param::Kind::Null:
            rc = sqlite3_bind_null(st, i);
            break;
        case Param::Kind::Int:
        case Param::Kind::Bool:
        case Param::Kind::Money:
            rc = sqlite3_bind_int64(st, i, p.integer());
            break;
        case Param::Kind::Double:
            rc = sqlite3_bind_double(st, i, p.number());
            break;
        case Param::Kind::Blob:
            if (p.blob().isEmpty())
                rc = sqlite3_bind_zeroblob(st, i, 0);
            else
                rc = sqlite3_bind_blob64(st, i, p.blob().constData(), sqlite3_uint64(p.blob().size()),
                                         SQLITE_TRANSIENT);
            break;
        default: {
            texts_.push_back(p.text().toUtf8());
            const QByteArray &t = texts_.back();
            rc = sqlite3_bind_text64(st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_STATIC, SQLITE_UTF8);
        }
        }
        if (rc != SQLITE_OK)
            fail(db_, rc, sql, path());
    }

    std::unique_ptr<QTemporaryDir> copy_; // the private copy a file read only is read from, if any
    sqlite3 *db_ = nullptr;
    QHash<QString, sqlite3_stmt *> cache_;
    // The statement run last, found again without hashing its text when the same
    // string comes back (the cache's copy keeps that string's bytes from being reused).
    QString lastSql_;
    sqlite3_stmt *lastStmt_ = nullptr;
    std::vector<QByteArray> texts_;
};

} // namespace

std::unique_ptr<ConnectionImpl> openSqlite(const ConnectionInfo &info)
{
    return std::make_unique<SqliteConnection>(info);
}

} // namespace raridi::db
