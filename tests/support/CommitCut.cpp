/*
 * Relays PostgreSQL traffic between a socket of its own and the server's, one whole message at a
 * time, so that a connection can be ended exactly at a COMMIT. A single thread accepts
 * connections, pairs each with one to the server and keeps the pair in a Link. Messages from the
 * program tell whether its transaction has written; the server's are watched for the answer to the
 * COMMIT. The test's thread arms a cut through an atomic, which the forwarder takes back when it
 * uses it. The last functions supply a rival desktop's saves and a data connection that runs
 * through the forwarder.
 */
#include "support/CommitCut.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "ui/SaveStep.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <cstring>
#include <utility>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace raridi::test {

namespace {

bool fillAddress(sockaddr_un &addr, const QString &path)
{
    const QByteArray p = path.toLocal8Bit();
    // The path must leave a byte of sun_path for the closing NUL, which the memset below supplies.
    if (p.size() >= qsizetype(sizeof addr.sun_path))
        return false;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    return true;
}

// Reads a length in network byte order: 00 00 01 02 gives 258. The casts to quint8 keep a byte
// above 127 from being sign-extended over the others.
quint32 be32(const char *p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8) | quint8(p[3]);
}

bool sendAll(int fd, const char *p, qsizetype n)
{
    while (n > 0) {
        // A send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer
        // an error here instead of a SIGPIPE that would end the test process.
        const ssize_t k = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        p += k;
        n -= k;
    }
    return true;
}

// Judges by the first six letters in any case; a statement that starts otherwise, such as one with
// WITH, counts as not writing.
bool isWrite(const QByteArray &query)
{
    const QByteArray q = query.trimmed().left(6).toUpper();
    return q == "INSERT" || q == "UPDATE" || q == "DELETE";
}

// One connection through the forwarder: the program's side, the server's, what each has
// sent that is not a whole message yet, and what the program's transaction has done.
struct Link {
    int client = -1, server = -1;
    QByteArray fromClient, fromServer;
    bool started = false;           // the start-up message has gone
    // The unnamed statement has the empty name as its key, and each new Parse of a name replaces
    // its entry.
    QHash<QByteArray, bool> writes; // prepared statements by name: whether each writes
    bool wrote = false;             // the open transaction has written
    bool commitSent = false;        // its COMMIT went to the server, to be cut at its answer
    bool closed = false;

    void close()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
        client = server = -1;
        closed = true;
    }
};

} // namespace

// Takes the socket file's path from the text: "host=/tmp/pg port=5433" gives
// "/tmp/pg/.s.PGSQL.5433". A host that is not an absolute folder leaves target_ empty, which
// start() reports.
CommitCut::CommitCut(const QString &serverText) : dir_(QStringLiteral("/tmp/raridi-cut-XXXXXX"))
{
    QString host;
    for (const QString &part : serverText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1String("host=")))
            host = part.mid(5);
        else if (part.startsWith(QLatin1String("port=")))
            port_ = part.mid(5);
        else if (part.startsWith(QLatin1String("user=")))
            user_ = part.mid(5);
    }
    if (port_.isEmpty())
        port_ = QStringLiteral("5432");
    if (host.startsWith(QLatin1Char('/')))
        target_ = host + QStringLiteral("/.s.PGSQL.") + port_;
}

CommitCut::~CommitCut()
{
    // The thread looks at this flag between polls of at most 50 ms. It must have ended before the
    // listener it polls is closed.
    stop_ = true;
    if (thread_)
        thread_->join();
    if (listener_ >= 0)
        ::close(listener_);
}

QString CommitCut::server() const
{
    // Keeps the real server's port, as libpq builds the socket's file name from folder and port,
    // and start() binds that same name.
    QString s = QStringLiteral("host=%1 port=%2").arg(dir_.path(), port_);
    if (!user_.isEmpty())
        s += QStringLiteral(" user=") + user_;
    return s;
}

void CommitCut::arm(When when, std::function<void()> atCut)
{
    // Stored before armed_, so that the forwarder's thread finds the step in place once it sees
    // the arming. Arm again only after cuts() has risen, since an AnswerLost step is still to be
    // read until then.
    atCut_ = std::move(atCut);
    armed_ = int(when);
}

bool CommitCut::start()
{
    if (target_.isEmpty()) {
        why_ = QStringLiteral("the server is not reached through a socket folder");
        return false;
    }
    sockaddr_un addr;
    if (!dir_.isValid() || !fillAddress(addr, dir_.path() + QStringLiteral("/.s.PGSQL.") + port_)) {
        why_ = QStringLiteral("no folder for the forwarder's socket");
        return false;
    }
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(listener_, 16) != 0) {
        why_ = QStringLiteral("the forwarder cannot listen: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Started last: the socket already listens, so a connection made as soon as start() returns
    // waits in the queue until it is accepted.
    thread_ = std::make_unique<std::thread>([this] { serve(); });
    return true;
}

void CommitCut::serve()
{
    std::vector<std::unique_ptr<Link>> links;
    // Forwards the whole messages that `from` holds, looking at each: false when the
    // link is to be cut.
    const auto clientMessages = [this](Link &l) {
        for (;;) {
            QByteArray &b = l.fromClient;
            if (!l.started) {
                // The start-up message has no type byte, just a length that counts its own four
                // bytes.
                if (b.size() < 4 || b.size() < qsizetype(be32(b.constData())))
                    return true;
                const qsizetype n = be32(b.constData());
                if (!sendAll(l.server, b.constData(), n))
                    return false;
                b.remove(0, n);
                l.started = true;
                continue;
            }
            if (b.size() < 5)
                return true;
            // Later messages are a type byte and a length that counts itself but not the type: a
            // length of 4 makes n 5 and the body empty.
            const qsizetype n = 1 + qsizetype(be32(b.constData() + 1));
            if (b.size() < n)
                return true;
            const char type = b[0];
            const QByteArray body = b.mid(5, n - 5);
            if (type == 'P') { // Parse: statement name, query text
                // The name ends at its NUL, so the query begins one byte after it.
                const QByteArray name(body.constData());
                const QByteArray query(body.constData() + name.size() + 1);
                l.writes.insert(name, isWrite(query));
                const QByteArray q = query.trimmed().toUpper();
                if (q == "BEGIN")
                    l.wrote = false;
                // A COMMIT of a transaction that has only read passes and leaves the cut armed for
                // a later one.
                if (q == "COMMIT" && l.wrote && armed_ >= 0) {
                    // Taking the value resets it to -1, so one arming cuts one COMMIT.
                    const int when = armed_.exchange(-1);
                    if (when == NeverArrived) {
                        if (atCut_)
                            std::exchange(atCut_, {})();
                        // Counted after the step has run, so a test that sees the count rise knows
                        // the step is over.
                        ++cuts_;
                        return false;
                    }
                    l.commitSent = true;
                }
            } else if (type == 'B') { // Bind: portal name, statement name
                const QByteArray portal(body.constData());
                const QByteArray name(body.constData() + portal.size() + 1);
                // Noted at Bind, not at Parse, because a statement prepared once can be run again
                // in later transactions without a new Parse.
                if (l.writes.value(name))
                    l.wrote = true;
            }
            if (!sendAll(l.server, b.constData(), n))
                return false;
            b.remove(0, n);
        }
    };
    const auto serverMessages = [this](Link &l) {
        for (;;) {
            QByteArray &b = l.fromServer;
            if (b.size() < 5)
                return true;
            const qsizetype n = 1 + qsizetype(be32(b.constData() + 1));
            if (b.size() < n)
                return true;
            // Type 'C' is CommandComplete, with the command's tag as its body. A failed
            // transaction answers COMMIT with the tag ROLLBACK, which is passed on.
            if (l.commitSent && b[0] == 'C' && b.mid(5, 6) == "COMMIT") {
                if (atCut_)
                    std::exchange(atCut_, {})();
                ++cuts_; // committed on the server; the program never hears it
                return false;
            }
            if (!sendAll(l.client, b.constData(), n))
                return false;
            b.remove(0, n);
        }
    };

    while (!stop_) {
        std::vector<pollfd> fds;
        // The listener is entry 0 and link i has entries 1 + 2i (program) and 2 + 2i (server); the
        // loop below counts on this order.
        fds.push_back({listener_, POLLIN, 0});
        for (const auto &l : links) {
            fds.push_back({l->client, POLLIN, 0});
            fds.push_back({l->server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            sockaddr_un addr;
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (client >= 0 && server >= 0 && fillAddress(addr, target_)
                && ::connect(server, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0) {
                auto l = std::make_unique<Link>();
                l->client = client;
                l->server = server;
                // The new link has no entry in this round's `fds`, so it is first read in the next
                // round.
                links.push_back(std::move(l));
            } else {
                if (client >= 0)
                    ::close(client);
                if (server >= 0)
                    ::close(server);
            }
        }
        // With two links `fds` has five entries, and k takes 0 and 2 for links 0 and 1.
        for (size_t k = 0; k + 1 < fds.size(); k += 2) {
            Link &l = *links[k / 2];
            for (const bool fromClient : {true, false}) {
                const pollfd &p = fds[k + 1 + (fromClient ? 0 : 1)];
                // The program's side may just have closed the link, which makes the poll result
                // for the server's side stale.
                if (l.closed || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buf[65536];
                const ssize_t got = ::recv(p.fd, buf, sizeof buf, 0);
                // The end of either side closes both, so a program that disconnects also ends its
                // server session.
                if (got <= 0) {
                    l.close();
                    continue;
                }
                (fromClient ? l.fromClient : l.fromServer).append(buf, got);
                if (!(fromClient ? clientMessages(l) : serverMessages(l)))
                    l.close();
            }
        }
        // Removed only after the loop, as the indexes into `links` must match `fds` until then.
        std::erase_if(links, [](const auto &l) { return l->closed; });
    }
    for (auto &l : links)
        l->close();
}

void anotherDesktopSaves(const db::ConnectionInfo &file, int times, int *saved)
{
    db::Connection other = db::Connection::open(file);
    for (int k = 0; k < times; ++k) {
        db::Transaction tx(other);
        // Counted before the insert, so a number is not used again if the save fails: from 0,
        // three saves take the codes 901, 902 and 903.
        const int n = ++*saved;
        other.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"),
                   {900 + n, QStringLiteral("OTHER DESK %1").arg(n)});
        tx.commit();
    }
}

// The forwarder must already be started, as the connection is opened through its socket here.
// Setting an empty question first is what yields the earlier one to keep.
DataConnectionThroughCut::DataConnectionThroughCut(const CommitCut &cut, const QString &database,
                                                   const QString &password)
    : previous_(db::setReconnectQuestion({}))
{
    common::installReconnectQuestion();
    common::app().cnn = db::Connection::open(db::ConnectionInfo::postgres(cut.server(), database, password));
}

DataConnectionThroughCut::~DataConnectionThroughCut()
{
    db::setReconnectQuestion(previous_);
    ui::setLostCommitLookup({});
}

} // namespace raridi::test
