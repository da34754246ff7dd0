#include "support/PrivateServer.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <mutex>
#include <unistd.h>

namespace raridi::test {

namespace {

constexpr int kPort = 5432; // names the socket in the server's own folder only

// The newest installed server's programs ("/usr/lib/postgresql/15/bin").
QString serverPrograms()
{
    QDir base(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = base.filePath(*it + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// The new cluster that every server of the process copies: made once, on the first
// server's start, and removed when the process ends.
struct NewCluster {
    std::mutex lock;
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/raridi-cluster-XXXXXX")};
    bool made = false;
};
NewCluster &newCluster()
{
    static NewCluster cluster;
    return cluster;
}

} // namespace

PrivateServer::PrivateServer() : dir_(QDir::tempPath() + QStringLiteral("/raridi-server-XXXXXX")), bin_(serverPrograms()) {}

PrivateServer::~PrivateServer() { stop(); }

QString PrivateServer::server() const
{
    return QStringLiteral("host=%1 port=%2 user=postgres").arg(dir_.filePath(QStringLiteral("sock"))).arg(kPort);
}

bool PrivateServer::run(const QStringList &command, QString *output)
{
    QStringList args = command;
    QString program = args.takeFirst();
    if (::geteuid() == 0) {
        // The server refuses to run as root.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ended = p.waitForFinished(120000);
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = out;
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why_ = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") + out.trimmed();
        return false;
    }
    return true;
}

bool PrivateServer::start()
{
    if (running_)
        return true;
    if (bin_.isEmpty()) {
        why_ = QStringLiteral("no PostgreSQL server is installed");
        return false;
    }
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder for the server");
        return false;
    }
    const QString data = dir_.filePath(QStringLiteral("data"));
    const QString sock = dir_.filePath(QStringLiteral("sock"));
    if (!made_) {
        QDir().mkpath(sock);
        if (::geteuid() == 0 && !run({QStringLiteral("true")})) {
            why_ = QStringLiteral("no postgres user to run the server as");
            return false;
        }
        if (::geteuid() == 0) {
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres"), dir_.path()});
            // The temporary folder is the owner's alone; the server's user now owns it.
        }
        NewCluster &cluster = newCluster();
        {
            std::lock_guard hold(cluster.lock);
            const QString made = cluster.dir.filePath(QStringLiteral("data"));
            if (!cluster.made) {
                if (!cluster.dir.isValid()) {
                    why_ = QStringLiteral("no temporary folder for the new cluster");
                    return false;
                }
                if (::geteuid() == 0)
                    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), cluster.dir.path()});
                // Not written through to the disk: the machine stays up, as with fsync off.
                if (!run({bin_ + QStringLiteral("/initdb"), QStringLiteral("--no-sync"), QStringLiteral("-D"), made,
                          QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")}))
                    return false;
                cluster.made = true;
            }
            if (!run({QStringLiteral("cp"), QStringLiteral("-a"), made, data}))
                return false;
        }
        made_ = true;
    }
    // Every commit reaches the server's log before it is answered, so that a stop at
    // once loses nothing committed (no fsync: the machine itself stays up). The log of
    // what is not committed yet stays in the server's memory for up to ten seconds, as
    // on a busy server a moment's worth of it does: a stop at once takes it, and the
    // transaction ids it held are given out again after the restart.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off -c wal_writer_delay=10s")
                                .arg(sock)
                                .arg(kPort);
    if (!run({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
              dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"), options,
              QStringLiteral("start")}))
        return false;
    running_ = true;
    return true;
}

void PrivateServer::stop()
{
    if (!running_.exchange(false))
        return;
    run({bin_ + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

} // namespace raridi::test
