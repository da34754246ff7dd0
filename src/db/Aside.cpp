// Reading aside: the queries of a read snapshot run on sibling connections of the same
// data file, each on a thread of its own, all seeing the snapshot's moment.
//
// A sibling (`Reader`) is a connection and the one thread that uses it: every call on
// the sibling's connection (opening it, beginning and ending its transaction, its
// queries) is a task of that thread, run in the order given. Nothing of the calling
// connection is touched from a sibling's thread.
//
// The same moment:
//  - PostgreSQL: the snapshot's connection exports its snapshot; each sibling begins
//    REPEATABLE READ READ ONLY and takes that snapshot as its own.
//  - SQLite: a reader's moment is fixed by its first read, and in WAL mode readers do
//    not hold writers back. A separate connection (the gate) takes the write lock for
//    a moment, with a short wait, while the snapshot's connection and every sibling
//    begin and make their first read; no commit can fall in between. Then the gate
//    lets go at once (it writes nothing).
// When that cannot be had, the snapshot reads here: each aside query runs on the
// snapshot's own connection, in the caller's thread, when it is taken.

#include "db/Internal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace raridi::db {

namespace {

// At most this many siblings a connection (a caller asking more gets this many).
constexpr int kMostSiblings = 8;
// How long the gate waits for another desktop's save before the snapshot reads here.
constexpr int kGateWaitMs = 25;

// Rows read on a sibling are made in its thread's heap area and go back to that area
// when the caller frees them, where glibc keeps them for that thread: with an area for
// each sibling and for each thread that builds on their rows, a desktop would keep tens
// of megabytes after every long register. The process's threads other than the main
// one share one area instead (the main thread keeps its own). Set as the program
// loads, before any thread starts; a MALLOC_ARENA_MAX in the environment is left to rule.
//
// A result's rows are held at once, so reading a register again (a clerk paging through
// months, a report run twice) frees megabytes and asks for them again at once; glibc
// handed the freed top of the heap back to the system after each read and the next
// read faulted every page in anew, a fifth of the time of reading 100,000 lines. Up to
// 16 MB of freed heap stays for the next result, and blocks of up to 4 MB come from the
// heap rather than from mappings of their own (a fixed trim threshold stops glibc's own
// sliding one). MALLOC_TRIM_THRESHOLD_ or MALLOC_MMAP_THRESHOLD_ in the environment rule.
#if defined(__GLIBC__)
[[maybe_unused]] const bool heapAreasShared = [] {
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
    if (qEnvironmentVariableIsEmpty("MALLOC_TRIM_THRESHOLD_") && qEnvironmentVariableIsEmpty("MALLOC_MMAP_THRESHOLD_")) {
        mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    }
    return true;
}();
#endif

QString endedMessage() { return QStringLiteral("The read snapshot ended before its query was taken"); }

// Counts down the tasks a caller waits for.
class Latch {
public:
    explicit Latch(int count) : left_(count) {}
    void done()
    {
        std::lock_guard lock(m_);
        if (--left_ == 0)
            cv_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return left_ <= 0; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int left_;
};

} // namespace

// One aside query: queued on a sibling, running there, done (rows or error), or to be
// run here when taken.
class AsideRead {
public:
    enum class State { Queued, Running, Done, Here, Taken, Ended };

    AsideRead(QString sql, Params params, Connection *cnn, quint64 moment)
        : sql(std::move(sql)), params(std::move(params)), cnn(cnn), moment(moment)
    {
    }

    const QString sql;
    const Params params;
    Connection *const cnn;  // the snapshot's own connection, while the snapshot lives
    const quint64 moment;   // the snapshot it belongs to

    // The sibling's side: true when the query is to run now (it was not dropped).
    bool claim()
    {
        std::lock_guard lock(m_);
        if (state_ != State::Queued)
            return false;
        state_ = State::Running;
        return true;
    }
    void finish(std::unique_ptr<RecordsetImpl> rows, std::exception_ptr error)
    {
        std::lock_guard lock(m_);
        rows_ = std::move(rows);
        error_ = std::move(error);
        state_ = State::Done;
        cv_.notify_all();
    }
    // The sibling cannot read this moment: the query runs here when taken.
    void runHere()
    {
        std::lock_guard lock(m_);
        if (state_ == State::Queued || state_ == State::Running)
            state_ = State::Here;
        cv_.notify_all();
    }

    // The caller's side.
    Recordset take()
    {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return state_ != State::Queued && state_ != State::Running; });
        const State was = state_;
        if (was == State::Taken)
            throw Error(QStringLiteral("The aside query has already been taken"), sql);
        if (was == State::Ended)
            throw Error(endedMessage(), sql);
        state_ = State::Taken;
        if (was == State::Here) {
            lock.unlock();
            // The snapshot's transaction went with its connection (closed or connected
            // again): what the connection reads now is of another moment.
            if (!cnn->inTransaction())
                throw Error(QStringLiteral("The read snapshot's moment was lost with its connection"), sql);
            return cnn->query(sql, params);
        }
        std::unique_ptr<RecordsetImpl> rows = std::move(rows_);
        std::exception_ptr error = std::move(error_);
        lock.unlock();
        if (error)
            std::rethrow_exception(error);
        return Recordset(std::move(rows));
    }
    // Dropped: not started if still queued, else waited for; what it read goes.
    void drop()
    {
        std::unique_lock lock(m_);
        if (state_ == State::Queued)
            state_ = State::Ended;
        cv_.wait(lock, [this] { return state_ != State::Running; });
        state_ = State::Ended;
        rows_.reset();
        error_ = nullptr;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    State state_ = State::Queued;
    std::unique_ptr<RecordsetImpl> rows_;
    std::exception_ptr error_;
};

// A sibling connection and its thread.
class Reader {
public:
    explicit Reader(ConnectionInfo info) : info_(std::move(info)), thread_([this] { work(); }) {}
    ~Reader() { stop(); }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Queues a task for the sibling's thread; false once stopped.
    bool post(std::function<void()> task)
    {
        std::lock_guard lock(m_);
        if (stopping_)
            return false;
        tasks_.push_back(std::move(task));
        cv_.notify_one();
        return true;
    }
    // Runs what is queued, then ends the thread and closes the connection.
    void stop()
    {
        {
            std::lock_guard lock(m_);
            if (stopping_ && !thread_.joinable())
                return;
            stopping_ = true;
            cv_.notify_one();
        }
        if (thread_.joinable())
            thread_.join();
        cnn_.reset();
    }

    // Broken readers (the connection lost or never made) are replaced.
    bool broken() const { return broken_.load(); }
    // Queries queued or running: the least busy sibling takes the next one.
    int load() const { return load_.load(); }

    // ---- the tasks, run on the sibling's thread
    // Opens the connection if it is not open yet; false when it cannot be.
    bool open()
    {
        if (cnn_)
            return true;
        if (broken_)
            return false;
        try {
            cnn_ = info_.backend == Backend::SQLite ? openSqlite(info_) : openPostgres(info_);
            return true;
        } catch (...) {
            broken_ = true;
            return false;
        }
    }
    // Begins a read of the moment `moment`: SQLite at once (the caller holds the gate);
    // PostgreSQL taking the exported snapshot `shared`. False when it could not.
    bool begin(quint64 moment, const QByteArray &shared)
    {
        moment_ = 0;
        if (!open())
            return false;
        try {
            endTransaction();
            if (cnn_->backend() == Backend::SQLite) {
                cnn_->script(QStringLiteral("BEGIN DEFERRED"));
                RecordsetImpl rows;
                cnn_->run(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &rows);
            } else {
                cnn_->script(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION SNAPSHOT '")
                             + QString::fromLatin1(shared) + QLatin1Char('\''));
            }
            open_ = true;
            moment_ = moment;
            shared_ = shared;
            return true;
        } catch (...) {
            lostOrKept();
            return false;
        }
    }
    void end()
    {
        moment_ = 0;
        if (cnn_) {
            try {
                endTransaction();
            } catch (...) {
                lostOrKept();
            }
        }
    }
    void read(const std::shared_ptr<AsideRead> &r)
    {
        struct Unload {
            std::atomic<int> &load;
            ~Unload() { --load; }
        } unload{load_};
        if (!r->claim())
            return;
        if (!cnn_ || moment_ != r->moment || !cnn_->transactionOpen()) {
            r->runHere();
            return;
        }
        auto rows = std::make_unique<RecordsetImpl>();
        try {
            cnn_->run(r->sql, r->params, rows.get());
            r->finish(std::move(rows), nullptr);
            return;
        } catch (const ConnectionLost &) {
            broken_ = true;
            moment_ = 0;
            r->finish(nullptr, std::current_exception());
            return;
        } catch (const Error &e) {
            if (cnn_->lost()) {
                broken_ = true;
                moment_ = 0;
                r->finish(nullptr, std::make_exception_ptr(ConnectionLost(lostMessage(), e.sql())));
                return;
            }
            r->finish(nullptr, std::current_exception());
        } catch (...) {
            r->finish(nullptr, std::current_exception());
        }
        // A failed statement ends a PostgreSQL transaction: the sibling takes the
        // moment again for the snapshot's later queries.
        if (!cnn_->transactionOpen() && cnn_->backend() == Backend::PostgreSQL)
            begin(r->moment, shared_);
    }
    void queued() { ++load_; }
    void unqueued() { --load_; }

private:
    void endTransaction()
    {
        // (SQLite's rollback looks for itself whether a transaction is open.)
        if (open_ || cnn_->backend() == Backend::SQLite)
            cnn_->rollbackTransaction();
        open_ = false;
    }
    void lostOrKept()
    {
        moment_ = 0;
        if (cnn_ && cnn_->lost())
            broken_ = true;
    }
    void work()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
                if (tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    const ConnectionInfo info_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::atomic<bool> broken_{false};
    std::atomic<int> load_{0};
    // Touched on the sibling's thread only.
    std::unique_ptr<ConnectionImpl> cnn_;
    bool open_ = false; // a transaction was begun and not yet ended
    quint64 moment_ = 0;
    QByteArray shared_;
    std::thread thread_; // last: starts when the rest is made
};

// The siblings of one connection and, on SQLite, its gate.
class AsideReaders {
public:
    ~AsideReaders()
    {
        for (const std::shared_ptr<Reader> &r : readers)
            r->stop();
    }
    std::vector<std::shared_ptr<Reader>> readers;
    std::unique_ptr<ConnectionImpl> gate;
    bool gateFailed = false; // the gate could not be opened: it is not tried again
};

ConnectionImpl::ConnectionImpl(ConnectionInfo info) : info_(std::move(info)) {}
ConnectionImpl::~ConnectionImpl() = default;

// ---------------------------------------------------------------- SnapshotAside

namespace {
quint64 nextMoment()
{
    static std::atomic<quint64> moment{0};
    return ++moment;
}
} // namespace

SnapshotAside::SnapshotAside(Connection &cnn, ConnectionImpl &c, int count)
    : cnn_(cnn), moment_(nextMoment()), backend_(c.backend())
{
    count = std::min(count, kMostSiblings);
    if (count <= 0 || !c.shareable())
        return;
    if (!c.aside)
        c.aside = std::make_unique<AsideReaders>();
    AsideReaders &all = *c.aside;
    // Broken siblings go; as many as asked are made (each opens on its own thread).
    for (auto it = all.readers.begin(); it != all.readers.end();) {
        if ((*it)->broken()) {
            (*it)->stop();
            it = all.readers.erase(it);
        } else {
            ++it;
        }
    }
    while (int(all.readers.size()) < count)
        all.readers.push_back(std::make_shared<Reader>(c.info()));
    readers_.assign(all.readers.begin(), all.readers.begin() + count);

    if (backend_ == Backend::SQLite) {
        // The siblings are opened before the gate is taken, so that the lock is held
        // only while the moment is fixed.
        Latch opened(count);
        for (const std::shared_ptr<Reader> &r : readers_) {
            Reader *reader = r.get();
            if (!r->post([reader, &opened] { reader->open(); opened.done(); }))
                opened.done();
        }
        opened.wait();
        if (!all.gate && !all.gateFailed) {
            try {
                all.gate = openSqlite(c.info());
                all.gate->setBusyWait(kGateWaitMs);
            } catch (...) {
                all.gateFailed = true;
            }
        }
        try {
            if (!all.gate)
                throw Error(QStringLiteral("no gate"));
            all.gate->script(QStringLiteral("BEGIN IMMEDIATE"));
            gate_ = all.gate.get();
        } catch (...) {
            readers_.clear(); // another desktop is saving, or the file is read-only
        }
    }
}

SnapshotAside::~SnapshotAside() { releaseGate(); }

void SnapshotAside::releaseGate()
{
    if (!gate_)
        return;
    try {
        gate_->rollbackTransaction();
    } catch (...) {
    }
    gate_ = nullptr;
}

void SnapshotAside::fallBack()
{
    releaseGate();
    readers_.clear();
}

void SnapshotAside::start(const QByteArray &shared)
{
    if (readers_.empty())
        return releaseGate();
    if (backend_ == Backend::PostgreSQL) {
        // The server's text, yet sent only when it is what an exported snapshot's
        // name is made of.
        const bool plain = !shared.isEmpty() && std::all_of(shared.begin(), shared.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f') || ch == '-';
        });
        if (!plain)
            return fallBack();
        for (const std::shared_ptr<Reader> &r : readers_) {
            Reader *reader = r.get();
            const quint64 moment = moment_;
            r->post([reader, moment, shared] { reader->begin(moment, shared); });
        }
        return;
    }
    // SQLite: every sibling makes its first read while the gate holds the lock.
    Latch begun(int(readers_.size()));
    std::vector<char> ok(readers_.size(), 0);
    for (size_t i = 0; i < readers_.size(); ++i) {
        Reader *reader = readers_[i].get();
        char *flag = &ok[i];
        const quint64 moment = moment_;
        if (!readers_[i]->post([reader, moment, flag, &begun] {
                *flag = reader->begin(moment, {}) ? 1 : 0;
                begun.done();
            }))
            begun.done();
    }
    begun.wait();
    releaseGate();
    std::vector<std::shared_ptr<Reader>> kept;
    for (size_t i = 0; i < readers_.size(); ++i) {
        if (ok[i])
            kept.push_back(readers_[i]);
        else
            readers_[i]->post([reader = readers_[i].get()] { reader->end(); });
    }
    readers_ = std::move(kept);
}

std::shared_ptr<AsideRead> SnapshotAside::aside(const QString &sql, const Params &params)
{
    auto read = std::make_shared<AsideRead>(sql, params, &cnn_, moment_);
    reads_.push_back(read);
    Reader *least = nullptr;
    for (const std::shared_ptr<Reader> &r : readers_) {
        if (!least || r->load() < least->load())
            least = r.get();
    }
    if (!least) {
        read->runHere();
        return read;
    }
    least->queued();
    if (!least->post([least, read] { least->read(read); })) {
        least->unqueued(); // its connection was closed: the query runs here
        read->runHere();
    }
    return read;
}

void SnapshotAside::end()
{
    for (const std::shared_ptr<AsideRead> &r : reads_)
        r->drop();
    reads_.clear();
    for (const std::shared_ptr<Reader> &r : readers_)
        r->post([reader = r.get()] { reader->end(); });
    readers_.clear();
    releaseGate();
}

bool SnapshotAside::readsAside() const { return !readers_.empty(); }

// ---------------------------------------------------------------- Pending

Pending::Pending() = default;
Pending::Pending(Pending &&) noexcept = default;
Pending &Pending::operator=(Pending &&o) noexcept
{
    if (this != &o) {
        if (read_)
            read_->drop();
        read_ = std::move(o.read_);
    }
    return *this;
}

Pending::~Pending()
{
    if (read_)
        read_->drop();
}

Recordset Pending::take()
{
    if (!read_)
        throw Error(QStringLiteral("No aside query was started"));
    return read_->take();
}

// ---------------------------------------------------------------- ReadSnapshot

Pending ReadSnapshot::aside(const QString &sql, const Params &params)
{
    Pending p;
    p.read_ = aside_->aside(sql, params);
    return p;
}

std::vector<Recordset> ReadSnapshot::together(const std::vector<Query> &queries)
{
    std::vector<Recordset> out;
    if (queries.empty())
        return out;
    std::vector<Pending> rest;
    rest.reserve(queries.size() - 1);
    for (size_t i = 1; i < queries.size(); ++i)
        rest.push_back(aside(queries[i].sql, queries[i].params));
    out.reserve(queries.size());
    out.push_back(cnn_.query(queries[0].sql, queries[0].params));
    for (Pending &p : rest)
        out.push_back(p.take());
    return out;
}

bool ReadSnapshot::readsAside() const { return aside_->readsAside(); }

} // namespace raridi::db
