#pragma once
// The database layer: one API over the embedded SQLite files and a PostgreSQL server.
//
//   db::Connection cnn = db::Connection::open(db::ConnectionInfo::sqlite(path));
//   auto rs = cnn.query("SELECT Sno, Name FROM City WHERE Citycode = ?", {code});
//   while (rs.next()) { rs.integer("sno"); rs.text("NAME"); }
//   db::Transaction tx(cnn); cnn.exec("INSERT ...", {a, b}); tx.commit();
//
// SQL is written once for both backends: '?' parameters, [Bracketed] names for words
// that either backend reserves, and the functions val(), year(), month(), day(),
// which the layer provides on both. LIKE ignores letter case on both backends.

#include "db/Date.h"
#include "db/Money.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace raridi::db {

enum class Backend { SQLite, PostgreSQL };
struct ConnectionInfo;

// A failed statement: the statement's text and the engine's message. what() is the
// message alone, as message() is: a screen that shows what() of whatever it caught
// shows no statement of the program's; sql() keeps the statement.
class Error : public std::runtime_error {
public:
    Error(const QString &message, const QString &sql = {});
    QString message() const { return message_; }
    QString sql() const { return sql_; }

private:
    QString message_;
    QString sql_;
};

// A row refused because it would duplicate a unique key. Inside a transaction the
// layer has already rolled back to a savepoint taken before the statement, so the
// transaction can go on.
// message() says so in the clerk's words (words()): the engine's text names constraints
// and keys of the program's own, and is kept beside it (engineWords()) for the log.
class UniqueViolation : public Error {
public:
    UniqueViolation(const QString &engineWords, const QString &sql = {});
    QString engineWords() const { return engineWords_; }
    // "an entry with the same number or name is already in the data file (another desktop
    // may have saved it a moment ago)".
    static QString words();

private:
    QString engineWords_;
};

// A transaction the server undid because of what another one held at that moment: two
// transactions each waited for rows the other had (a deadlock), the server could not
// put the transaction in order with others (a serialization failure), or a table the
// program asked to hold against other desktops (holdTables) stayed taken longer than a
// moment. The transaction can only be rolled back; run again, it goes through once the
// other one is done: retrying() runs it again, so that a clerk is never shown it.
// message() says so in the clerk's words (words()); the engine's text is kept beside it
// (engineWords()) for the log.
class Contention : public Error {
public:
    Contention(const QString &engineWords, const QString &sql = {});
    QString engineWords() const { return engineWords_; }
    // "Another desktop was changing the same entries at that moment: nothing was saved.
    // Please try again."
    static QString words();

private:
    QString engineWords_;
};

// The embedded data file stayed locked by another desktop's work (a save, a tool that
// holds the file) for the whole wait of the busy timeout (10 s): nothing of the statement's
// transaction was written. Not Contention: that transaction waited its time already, and
// run again at once it would wait as long again, so retrying() leaves it to the clerk.
// message() says so in the clerk's words (words()); the engine's text ("database is
// locked") is kept beside it (engineWords()) for the log.
class FileBusy : public Error {
public:
    FileBusy(const QString &engineWords, const QString &sql = {});
    QString engineWords() const { return engineWords_; }
    // "Another desktop's work held the data file for more than 10 seconds: nothing was
    // saved. Please try again."
    static QString words();

private:
    QString engineWords_;
};

// How long a transaction of this program may stand on the database server with no
// statement of it running (PostgreSQL), in seconds: a desktop that hangs or sleeps in the
// middle of its work frees what that work holds after it, for the server ends its
// session then. raridi.ini's Database/HoldLimit sets it at start-up
// (platform::InstallConfig::holdLimitSeconds); connections opened afterwards take it.
inline constexpr int kDefaultHoldLimitSeconds = 50;
void setHoldLimitSeconds(int seconds);
int holdLimitSeconds();

// How often retrying() runs a transaction that meets Contention, the first run included.
inline constexpr int kContentionTries = 12;
// The wait before the next try (the `tries`th has failed): a few milliseconds more each
// time, and never the same for two desktops, so that those that met go on one after the
// other.
void waitBeforeTryingAgain(int tries);

// A write refused because the disk that holds the data file is full (or the user's
// share of it is used up). Whatever the statement's transaction held is undone; the
// data file is as it was before it. message() says the disk is full, in the same
// words on both backends (reason()), whether the embedded engine's file or the
// database server's disk has no room left.
class DiskFull : public Error {
public:
    using Error::Error;
    // "database or disk is full".
    static QString reason();
    // Which disk is full, as the clerk knows it: "The disk that holds the home folder
    // /home/school/raridi" (the folder of an embedded data file) or "The disk of the
    // database server OFFICE-SERVER" (ConnectionInfo::serverWords).
    static QString diskOf(const ConnectionInfo &info);
    static QString folderDisk(const QString &folder);
    // The clerk's words of it: "<disk> is full: <cannot>.\rMake room on that disk, then
    // <again>."
    static QString words(const QString &disk, const QString &cannot, const QString &again);
};

// The data file is kept to itself by another program's whole-file action (Repair,
// Clear Data, Copy Data, Copy Records, the year closing: db::FileHold) while this one
// tries to open it:
// the action has taken the file (SQLite: it holds the file's lock and its hold mark, so
// the opening is refused at once, without waiting its busy timeout; PostgreSQL: the
// server takes no session on the database now). message() says so in the clerk's
// words, naming the data file by its short name (words()).
class DataFileHeld : public Error {
public:
    using Error::Error;
    // "GVS-2024 is being changed as a whole on another desktop (Repair Database, Clear
    // Data, Copy Data, Copy Records or Close Financial Year): open it again when that is
    // done.", or with the hold's words of itself when they are known (`holder`): "GVS-2024
    // is being changed as a whole on another desktop (Close Financial Year on DESK-1): open
    // it again when that is done."
    static QString words(const QString &shortName, const QString &holder = {});
    // The short name of a data file as the organisation list knows it: the file's base
    // name (SQLite), the database's name without the program's prefix (PostgreSQL).
    static QString shortNameOf(const ConnectionInfo &info);
};

// A connection could not be made because the database server could not be reached (it
// is not running, or the network to it is down). message() says so in the clerk's words,
// naming the server (ConnectionInfo::serverWords), never a database of it: "The database
// server OFFICE-SERVER cannot be reached: it is not running, or the network to it is
// down." (words()). What the clerk does then depends on where he met it (whatToDo()).
class ServerUnreachable : public Error {
public:
    using Error::Error;
    static QString words(const ConnectionInfo &server);
    // "Start it, or ask whoever looks after it, then open raridi again." for `again`
    // "open raridi again".
    static QString whatToDo(const QString &again);
};

// The connection to the database server was lost (the server restarted, the network
// failed, the session was ended on the server). The message says so in the clerk's
// words, "The connection to the database server was lost.": neither the server's socket,
// host or port nor the engine's text of the failure. Whatever the open transaction held
// is gone.
// Connection::reconnect(), or the reconnect question below, makes it usable again.
class ConnectionLost : public Error {
public:
    using Error::Error;
    // Whether the server ended the session itself because this desktop's transaction
    // stood unfinished past the hold limit (the desktop hung or slept): the server runs,
    // and the message says that the unfinished work was not saved.
    bool endedPastHoldLimit() const;
    // The same, told by a loss's words alone (the news of a loss, a message handed on).
    static bool endedPastHoldLimit(const QString &lossWords);
};

// A commit whose answer was lost with the connection to the server (the COMMIT went out,
// its answer never came): the transaction may have been committed or not. On PostgreSQL
// every transaction that writes also writes a mark that no other transaction writes (in
// the layer's own table, which the layer makes in a database that lacks it), in its
// COMMIT's round trip. Connected again, before anything else runs on the new connection,
// the layer ends the old session when the server still has it and looks the mark up:
//   committed       the commit returns as a commit does, and the news says Saved;
//   not committed   it throws ConnectionLost, whose message says it was not saved;
//   not connected   it throws CommitInDoubt (not known); the connection keeps the doubt
//                   and asks again once connected (settleLostCommit, or reconnect()).
// The answer holds after any stop of the server (a crash, a power cut), whatever other
// desktops commit meanwhile. A transaction that could leave no mark (a database where the
// table cannot be made) is not known for good: CommitInDoubt, no doubt kept.
enum class LostCommit { None, Saved, NotSaved, NotKnown };
// The last commit whose answer was lost, as it turned out; `serial` grows with every
// such news (a doubt left, a doubt settled), so that a caller tells a new one apart.
struct LostCommitNews {
    quint64 serial = 0;
    LostCommit outcome = LostCommit::None;
    // Settled (or left) by the commit itself, not by a later look-up.
    bool atCommit = false;
    // Not known, and kept to be looked up later (false: it can never be).
    bool pending = false;
};
LostCommitNews lostCommitNews();

// The words of a lost commit's outcome, as the messages say them.
QString lostCommitSavedWords();      // found saved
QString lostCommitNotSavedWords();   // found not saved
QString lostCommitNotKnownWords();   // not connected again: not known
QString lostCommitUnknowableWords(); // no mark to look up: never known

// The last loss of the connection to the server that a statement or a commit failed
// with: `serial` grows with each, so that a caller tells whether its work met one;
// `message` is ConnectionLost's message (without what a lost commit's look-up found).
struct LossNews {
    quint64 serial = 0;
    QString message;
};
LossNews connectionLossNews();

// The last statement of any connection that failed (a duplicate key refused is a normal
// outcome, not a failure): `serial` grows with each, `message` is the engine's words (the
// statement left out). For a caller that runs code which takes a failure quietly (a
// look-up that finds nothing when it cannot read) and must not take a read that failed
// for an empty answer.
struct FailureNews {
    quint64 serial = 0;
    QString message;
    // The statement read the data file (a SELECT): what failed was a read, not a write.
    bool read = false;
    // A full disk (DiskFull): which one, as DiskFull::diskOf names it; else empty.
    QString fullDisk;
};
FailureNews failedStatementNews();

// Thrown by a commit whose answer was lost when the server could not be asked what
// became of it (the user declined to connect again), or cannot ever tell (no mark).
class CommitInDoubt : public ConnectionLost {
public:
    using ConnectionLost::ConnectionLost;
};

// Asked by the first statement that finds its connection lost, before the statement
// fails (inside a transaction the connecting waits until the transaction has been
// rolled back): true connects again (and asks again when that fails too). The
// program installs a question to the user at start-up; without one nothing is asked
// and the connection stays lost until reconnect() is called. Returns the question it
// replaces.
//
// Declined, it is not asked again during the same action of the user: the action's
// remaining statements fail as lost at once, and the question comes back at the
// user's next action, which userActionBegins() announces (the application calls it
// for each key, click or menu command it is given).
using ReconnectQuestion = std::function<bool(const ConnectionLost &)>;
ReconnectQuestion setReconnectQuestion(ReconnectQuestion question);
void userActionBegins();

// One bound parameter. Built implicitly from the C++ value, so a call reads
// cnn.query(sql, {code, name, Date::today(), Money::parse(box)}).
class Param {
public:
    enum class Kind { Null, Int, Double, Text, Money, Date, Time, DateTime, Blob, Bool };
    Param() = default;                       // SQL NULL
    Param(std::nullptr_t) {}
    Param(int v) : kind_(Kind::Int), i_(v) {}
    Param(long v) : kind_(Kind::Int), i_(v) {}
    Param(long long v) : kind_(Kind::Int), i_(v) {}
    Param(unsigned v) : kind_(Kind::Int), i_(v) {}
    Param(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {} // stored as 1 / 0
    Param(double v) : kind_(Kind::Double), d_(v) {}
    Param(const QString &v) : kind_(Kind::Text), s_(v.isNull() ? QString("") : v) {} // a null QString binds as ""
    Param(const char *v) : kind_(Kind::Text), s_(QString::fromUtf8(v)) {}
    Param(Money v) : kind_(Kind::Money), i_(v.paise()) {}   // stored as whole paise
    Param(const Date &v) : kind_(v.isNull() ? Kind::Null : Kind::Date), s_(v.toIso()) {}
    Param(const QDate &v) : Param(Date(v)) {}
    Param(const QTime &v);                   // "hh:mm:ss"; an invalid time is NULL
    Param(const QDateTime &v);               // "yyyy-mm-dd hh:mm:ss"; invalid is NULL
    Param(const QByteArray &v) : kind_(Kind::Blob), b_(v) {}
    static Param null() { return Param(); }
    // From a QVariant as a recordset's value() returns it (QVariant() is NULL).
    static Param fromVariant(const QVariant &v);

    Kind kind() const { return kind_; }
    qint64 integer() const { return i_; }
    double number() const { return d_; }
    const QString &text() const { return s_; }
    const QByteArray &blob() const { return b_; }
    // The value as the text that a backend's text protocol takes.
    QString toText() const;

private:
    Kind kind_ = Kind::Null;
    qint64 i_ = 0;
    double d_ = 0;
    QString s_;
    QByteArray b_;
};

using Params = std::vector<Param>;

// The numeric value of a text as the SQL function val() gives it: the number that the
// text begins with, blanks ignored anywhere, 0 when it begins with none
// (" 12ab" 12, "-3" -3, "4.5x" 4.5, "1 2" 12, "ab" 0, "" 0).
double val(QStringView text);

class RecordsetImpl;

// A forward-only result. Field names are matched without regard to case; a field that
// the query does not return throws Error. Typed getters turn NULL into the type's
// empty value (0, "", empty Date); isNull() tells them apart. The rows are fetched
// when the query runs, so a recordset holds no lock and the connection is free for
// other statements while it is read.
class Recordset {
public:
    Recordset();
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    bool next();          // moves to the next row; false after the last
    bool eof() const;     // true when there is no current row (before next() or after the end)
    int rowCount() const; // rows of the whole result

    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(QAnyStringView name) const; // -1 when absent

    bool isNull(QAnyStringView field) const;
    QString text(QAnyStringView field) const;       // numbers as their shortest text
    qint64 integer(QAnyStringView field) const;     // text as val() does; fractions rounded half away from zero
    double number(QAnyStringView field) const;      // text as val() does
    Money money(QAnyStringView field) const;         // whole paise as stored
    Date date(QAnyStringView field) const;           // ISO text or date; empty when not a date
    QTime time(QAnyStringView field) const;
    QDateTime dateTime(QAnyStringView field) const;
    QByteArray blob(QAnyStringView field) const;
    bool boolean(QAnyStringView field) const;        // non-zero
    QVariant value(QAnyStringView field) const;      // raw, QVariant() for NULL

    bool isNull(int i) const;
    QString text(int i) const;
    qint64 integer(int i) const;
    double number(int i) const;
    Money money(int i) const;
    Date date(int i) const;
    QTime time(int i) const;
    QDateTime dateTime(int i) const;
    QByteArray blob(int i) const;
    bool boolean(int i) const;
    QVariant value(int i) const;

private:
    int column(QAnyStringView field) const; // throws Error when absent
    std::unique_ptr<RecordsetImpl> impl_;
};

// Where a data file lives. SQLite: a file path. PostgreSQL: a libpq connection text
// (host, port, user) and a database name; the password is kept apart and never put
// into a text that is logged or shown.
struct ConnectionInfo {
    Backend backend = Backend::SQLite;
    QString path;         // SQLite file
    QString server;       // libpq "host=... port=... user=..." (a dbname in it is overridden)
    QString database;     // PostgreSQL database name, e.g. "raridi_main"
    QString password;     // PostgreSQL password (never logged)
    // SQLite: the file is opened for reading only and nothing is ever written into it,
    // nor its journal mode changed (a safety copy, a backup's copy read by Copy Records).
    bool readOnly = false;
    // PostgreSQL: the desktop's name that the session goes by and its hold limit in
    // seconds, for a connection opened by a plug-in, whose own copy of the program's
    // settings knows neither; empty (0): this program's (platform::computerName(),
    // holdLimitSeconds()).
    QString desktop;
    int holdLimit = 0;

    static ConnectionInfo sqlite(const QString &path);
    static ConnectionInfo sqliteReadOnly(const QString &path);
    static ConnectionInfo postgres(const QString &server, const QString &database,
                                   const QString &password = {});
    // The PostgreSQL database that holds a data file: "raridi_" + the name in lower case.
    static QString postgresDatabaseName(const QString &dataFile);
    // For messages: the path, or the database and its server as the clerk knows it
    // ("the database raridi_gvs on the database server of this computer"): never the
    // socket folder, port, user or password.
    QString describe() const;
    // The database server as the clerk knows it, by raridi.ini's host name: "the
    // database server SCHOOL-SERVER", or "the database server of this computer" for a
    // server reached through a local socket or a loopback name.
    QString serverWords() const;
    // The libpq connection text for this database (password included: never show it).
    QByteArray libpqConnInfo() const;
};

class ConnectionImpl;
class BatchImpl;

// One open connection. Movable, not copyable. Statements are prepared once and cached.
class Connection {
public:
    Connection();
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;
    ~Connection();

    // Opens an existing data file (throws Error when it does not exist or cannot be
    // opened). SQLite is put in WAL mode with a busy timeout of 10 s.
    static Connection open(const ConnectionInfo &info);

    bool isOpen() const;
    void close();         // rolls back an open transaction
    // Connects again to the same data file, as open() does, and takes the place of
    // the old connection (throws Error and keeps the old one when it cannot). An open
    // transaction is lost with the old connection.
    void reconnect();
    // True when the connection to the server was found lost (never on SQLite).
    bool isLost() const;
    // A commit of this connection whose answer was lost and is not settled yet: asks
    // the server what became of it, first asking to connect again when the connection
    // is lost (the reconnect question). None when there is no such commit.
    LostCommit settleLostCommit();
    bool hasLostCommit() const { return !doubtWriter_.isEmpty(); }
    Backend backend() const;
    const ConnectionInfo &info() const;

    Recordset query(const QString &sql, const Params &params = {});
    qint64 exec(const QString &sql, const Params &params = {}); // rows affected
    // A write whose rows affected nobody waits for. Inside a transaction on PostgreSQL
    // it waits on the connection and goes to the server in the round trip of the next
    // statement, or of the COMMIT; elsewhere it runs at once, as exec() does. Its
    // refusal (a duplicate key, a missing value) is thrown by that next call, as the
    // statement's own error (UniqueViolation...), and whatever went with it was not
    // run: the transaction can then only be rolled back, as the Transaction that holds
    // it does when the error leaves it. A rollback drops what still waits.
    void execLater(const QString &sql, const Params &params = {});
    // First column of the first row; QVariant() when no row or NULL.
    QVariant scalar(const QString &sql, const Params &params = {});
    // Runs several statements separated by ';' with no parameters (schema scripts).
    void execScript(const QString &sql);
    // PostgreSQL on both sides: the rows that `select` (a SELECT without parameters)
    // reads on `source` written into `into` ("table (column, ...)") here by the server's
    // COPY, streamed through this program in the server's text form, never held whole.
    // One statement: all the rows or, with Error thrown (a refused row: Error,
    // UniqueViolation...), none; inside a transaction a failure spoils it as any failed
    // statement would, so run it in a Transaction of its own to undo it alone. The rows
    // copied; none, with nothing done, when either connection is not on PostgreSQL.
    std::optional<qint64> copyRowsFrom(Connection &source, const QString &select, const QString &into);
    // The key given to the last row inserted into a table with an INTEGER PRIMARY KEY.
    qint64 lastInsertId();

    // The SQL text as the backend will run it ([X] and ? rewritten on PostgreSQL).
    QString translate(const QString &sql) const;

    bool inTransaction() const;
    int transactionDepth() const; // 0 outside, 1 in a transaction, more in savepoints

    // Runs `done` once what this connection has written so far is in the data file: when
    // the outermost transaction open now commits (a commit whose answer was lost: once it
    // is found saved), or at once outside a transaction. Never when that transaction, or
    // the savepoint open now, is rolled back or fails to commit: `done` is dropped then.
    // For what must follow a save only when it has been saved (the screen's mark of an
    // entry not saved, ui/UnsavedEntry.h).
    void afterCommit(std::function<void()> done);
    // Runs `step` in the outermost transaction open now, as its last work before its
    // COMMIT (at once outside a transaction); dropped when that transaction, or the
    // savepoint open now, is rolled back. A step that throws fails the commit: nothing
    // of the transaction is saved. For a write that must come after every other write
    // of a save, whichever routine of the save writes last (db::stampChange).
    void beforeCommit(std::function<void(Connection &)> step);

    // A text that tells whether the data file may have changed: two stamps of this
    // connection that are equal mean that nothing was committed to the data file in
    // between, by this connection or any other. (SQLite: the file's data version and
    // this connection's changes; PostgreSQL: the server's snapshot, which moves with
    // every writing transaction.) A reopened or reconnected connection never repeats
    // an earlier stamp. For keeping what was read while the data stands still.
    QString changeStamp();

private:
    friend class Transaction;
    friend class Batch;
    friend class ReadSnapshot;
    friend class FileHold;
    ConnectionImpl &impl() const; // throws Error when closed
    // Runs one call of the backend: a lost connection is asked back (outside a
    // transaction) before, and reported as ConnectionLost after.
    template <typename F>
    auto guarded(F &&call);   // also tells failedStatementNews() of a failure
    template <typename F>
    auto guardedCall(F &&call);
    int begin();                  // returns the new depth
    void commit(int depth);
    void rollback(int depth);
    // The commit whose answer was lost (its writer's name and its mark): connected again
    // when the user agrees, settled.
    void commitAnswerLost(const QByteArray &writer, qint64 seq, const ConnectionLost &why);
    // The server asked what became of the lost commit (on the present connection).
    LostCommit lookUpLostCommit();
    std::unique_ptr<ConnectionImpl> impl_;
    // The writer's name and the mark of a commit whose answer was lost, while not
    // settled (empty: none).
    QByteArray doubtWriter_;
    qint64 doubtSeq_ = 0;
    // What waits for the commit (afterCommit), each with the transaction depth it waits
    // in, in the order given.
    struct AfterCommit {
        int depth;
        std::function<void()> done;
    };
    std::vector<AfterCommit> afterCommit_;
    // What runs just before the outermost commit (beforeCommit), the same way.
    struct BeforeCommit {
        int depth;
        std::function<void(Connection &)> step;
    };
    std::vector<BeforeCommit> beforeCommit_;
};

// Rolls back unless committed. Nested transactions become savepoints: an inner
// rollback undoes only the inner work, an inner commit keeps it for the outer one.
class Transaction {
public:
    explicit Transaction(Connection &cnn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();

private:
    Connection &cnn_;
    int depth_ = 0;
    bool done_ = false;
};

// One moment of the data file for reading: while it lives, every query on the
// connection sees the data file as it stood when it began, whatever other
// connections save meanwhile (SQLite: a read transaction; PostgreSQL: REPEATABLE READ
// READ ONLY, which also refuses any write). It holds no write lock. Ends when it goes.
//
//   db::ReadSnapshot moment(source);   // then read as much as needed
//
// Reading aside: a snapshot begun with aside > 0 may run queries on as many sibling
// connections of the same data file, each on a thread of its own, while the caller
// goes on; every sibling sees exactly the snapshot's moment.
//
//   db::ReadSnapshot moment(cnn, 2);
//   db::Pending lines = moment.aside(linesSql, {from, to}); // starts at once
//   db::Recordset bills = cnn.query(billsSql, {from, to});  // meanwhile, here
//   db::Recordset rows = lines.take();                      // waits; throws its error
//
// When no sibling can be had at that moment (SQLite: another desktop is saving, the
// file is read-only or in memory; PostgreSQL: the moment cannot be shared or a
// sibling cannot connect), an aside query runs on the snapshot's own connection when
// it is taken: the same rows, only later. Siblings are opened once per connection and
// kept with it (closed with it, dropped when it connects again).
struct Query {
    QString sql;
    Params params = {};
};

class AsideRead;
class SnapshotAside;

// A query of a read snapshot that runs aside. Movable, not copyable. One never taken
// is waited for (or never started) and dropped when it goes or its snapshot ends.
class Pending {
public:
    Pending();
    Pending(Pending &&) noexcept;
    Pending &operator=(Pending &&) noexcept;
    ~Pending();
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;

    // Waits for the query and returns its rows, or throws its own error (Error,
    // ConnectionLost...) in the caller's thread. Once only; throws Error after its
    // snapshot has ended.
    Recordset take();

private:
    friend class ReadSnapshot;
    std::shared_ptr<AsideRead> read_;
};

class ReadSnapshot {
public:
    // aside: how many sibling connections its aside queries may run on (0: none, every
    // aside query runs here when taken). Throws Error inside a transaction.
    explicit ReadSnapshot(Connection &cnn, int aside = 0);
    ~ReadSnapshot(); // waits for the aside queries still running
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // Starts a query of this moment on a free sibling (or the least busy one).
    Pending aside(const QString &sql, const Params &params = {});
    // The queries at once: the first on the snapshot's own connection, the others
    // aside; the rows in the order asked. Throws the first error in that order.
    std::vector<Recordset> together(const std::vector<Query> &queries);
    // True when aside queries run on siblings; false when they run here when taken.
    bool readsAside() const;

private:
    Connection &cnn_;
    std::shared_ptr<SnapshotAside> aside_;
};

// Many rows through one statement, for bulk work (bill runs, imports, copies): the
// statement is prepared once and the rows are sent in groups; on PostgreSQL an
// INSERT ... VALUES (...) takes a group of rows at a time, other statements are
// pipelined, and no row pays a savepoint of its own. The rows of a batch are kept
// all or none: the batch is a transaction of its own (a savepoint inside the
// caller's), ended by finish(). A refused row (a duplicate key, a missing value)
// throws Error or UniqueViolation from add() or finish(), then or when its group is
// sent; the batch's rows are undone and the caller's transaction goes on.
//
//   db::Batch lines(cnn, "INSERT INTO Feedetail (Billno, Head, Amount) VALUES (?, ?, ?)");
//   for (const Line &l : bill) lines.add({l.no, l.head, l.amount});
//   lines.finish();
class Batch {
public:
    Batch(Connection &cnn, const QString &sql);
    ~Batch(); // without finish(): every row of the batch is undone
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    void add(const Params &row);
    // Sends what is left and keeps every row of the batch. Returns the rows affected.
    qint64 finish();

private:
    Connection &cnn_;
    Transaction tx_;
    std::unique_ptr<BatchImpl> impl_;
    qint64 affected_ = 0;
    bool broken_ = false;
    bool done_ = false;
};

// Runs `work`, which makes one whole transaction of its own on `cnn` (begun and
// committed inside it), again while it fails for Contention: up to kContentionTries
// runs in all, waiting a moment between them (waitBeforeTryingAgain). What `work` keeps
// outside the data file it makes again on each run. Called inside a transaction, `work`
// runs once and its Contention goes on to the transaction's own retrying(): only a
// whole transaction can be run again. The last run's failure is thrown.
//
//   db::retrying(cnn, [&] {
//       db::Transaction tx(cnn);
//       ...
//       tx.commit();
//   });
template <typename Work>
auto retrying(Connection &cnn, Work &&work) -> decltype(work())
{
    const bool whole = !cnn.inTransaction();
    for (int tries = 1;; ++tries) {
        try {
            return work();
        } catch (const Contention &) {
            if (!whole || tries >= kContentionTries)
                throw;
        }
        waitBeforeTryingAgain(tries);
    }
}

// While it lives (inside a transaction), a row or table another transaction holds is
// waited for a moment only; then this transaction gives way to the other (Contention),
// for the caller's retrying() to run it again once the other is done. For tools and bulk
// work beside the saves (the deletion of many bills, a tool's page): a save never waits on
// them for more than a moment, and never meets them in a deadlock. After it the
// connection waits as it did before. SQLite: nothing to do (one desktop writes at a time).
//
//   db::Transaction tx(cnn);
//   { db::GivingWay way(cnn); ...lock what a save may be writing... }
class GivingWay {
public:
    explicit GivingWay(Connection &cnn);
    ~GivingWay();
    GivingWay(const GivingWay &) = delete;
    GivingWay &operator=(const GivingWay &) = delete;

private:
    Connection &cnn_;
    QString earlier_; // the wait before it; empty: nothing was changed
    int exceptions_ = 0;
};

// Holds the tables against every other desktop's writes until the transaction ends
// (inside one): others go on reading them, and their saves into them wait for it. So a
// tool that judges rows by others of these tables and writes them works on what stays
// as it read it. SQLite: the transaction's write lock holds the whole file already.
// PostgreSQL: each table locked against writers, in the order given (the order the saves
// write them in); one that another transaction holds for longer than a moment is given
// up with the rest (Contention), for the caller's retrying() to take again, so that the
// tool and a save never wait on each other. Tables in [brackets] as in SQL.
void holdTables(Connection &cnn, const QStringList &tables);

} // namespace raridi::db
