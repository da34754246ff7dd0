#pragma once
// A PostgreSQL server of one test's own, in a temporary folder, listening only on a
// socket there: for tests that stop the server under the program (the suites' shared
// server must stay up for every other test). Run as the postgres user when the test
// runs as root. Each server's data folder is a copy of one new cluster that the process
// makes once (initdb), so that a case's own server costs a copy, not a cluster.
//
//   PrivateServer server;
//   if (!server.start()) GTEST_SKIP() << server.why();
//   ... db::ConnectionInfo::postgres(server.server(), "raridi_x") ...
//   server.stop();   // at once, as a crash or a cut cable leaves the clients
//   server.start();  // the same data again

#include <QString>
#include <QTemporaryDir>

#include <atomic>

namespace raridi::test {

class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer(); // stops the server
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Makes the server's data folder on the first call, then starts it. False when no
    // server program is installed or it does not start (why() says which).
    bool start();
    // Stops it at once: the server's sessions end without a word to their clients, and
    // what its log held only in memory (a transaction's rows that no commit wrote out) is
    // gone, as after a power cut. May be called from another thread than start().
    void stop();
    bool running() const { return running_; }
    // Whether start() made its data folder (a case that never started it has nothing on it).
    bool made() const { return made_; }
    QString why() const { return why_; }
    // The libpq text that reaches it ("host=<socket folder> port=... user=postgres").
    QString server() const;

private:
    bool run(const QStringList &command, QString *output = nullptr);

    QTemporaryDir dir_;
    QString bin_;
    QString why_;
    bool made_ = false;
    std::atomic<bool> running_{false};
};

} // namespace raridi::test
