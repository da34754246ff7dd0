#pragma once
// A forwarder between the program and a PostgreSQL server (on a socket of the test's
// own), that cuts the connection at a COMMIT: for tests of a save whose commit's answer
// is lost. Armed, it cuts the next COMMIT that goes through it, on whichever connection:
//   AnswerLost      the COMMIT reaches the server, which commits; its answer is dropped
//                   and both sides closed, so the program never hears it;
//   NeverArrived    the COMMIT is dropped and both sides closed before it reaches the
//                   server, which rolls the transaction back.
// What is armed with a step runs it at the cut, before the sides are closed (a server of
// the test's own stopped at once: the COMMIT then never reaches it, or its answer is lost
// with it). Other connections through it, and those made after the cut, go through
// untouched.
//
//   CommitCut cut(test::testServer());
//   if (!cut.start()) GTEST_SKIP() << cut.why();
//   db::Connection c = db::Connection::open(db::ConnectionInfo::postgres(cut.server(), database));
//   cut.arm(CommitCut::AnswerLost);

#include "db/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace raridi::test {

class CommitCut {
public:
    enum When { AnswerLost, NeverArrived };
    // `serverText`: the libpq text of the server reached through a socket folder
    // ("host=<folder> port=<n> user=<u> ...").
    explicit CommitCut(const QString &serverText);
    ~CommitCut();
    CommitCut(const CommitCut &) = delete;
    CommitCut &operator=(const CommitCut &) = delete;

    bool start();
    QString why() const { return why_; }
    // The libpq text that reaches the server through the forwarder.
    QString server() const;
    void arm(When when, std::function<void()> atCut = {});
    // How many COMMITs it has cut.
    int cuts() const { return cuts_.load(); }

private:
    void serve();

    QTemporaryDir dir_;
    QString target_; // the server's socket file
    QString port_, user_;
    QString why_;
    int listener_ = -1;
    std::atomic<int> armed_{-1};
    std::function<void()> atCut_; // set while not armed, run by the forwarder's thread
    std::atomic<int> cuts_{0};
    std::atomic<bool> stop_{false};
    std::unique_ptr<std::thread> thread_;
};

// Another desktop's saves on `file`: `times` transactions that write, a class each
// (codes and names counted on from `*saved`). Run after a stop of the server at once,
// they take the transaction ids whose log the stop lost.
void anotherDesktopSaves(const db::ConnectionInfo &file, int times, int *saved);

// The program's data connection to `database` made through the forwarder, with the
// program's own reconnect question and lost-commit look-up installed as at start-up;
// the question and look-up before it come back when this ends.
class DataConnectionThroughCut {
public:
    DataConnectionThroughCut(const CommitCut &cut, const QString &database, const QString &password);
    ~DataConnectionThroughCut();
    DataConnectionThroughCut(const DataConnectionThroughCut &) = delete;
    DataConnectionThroughCut &operator=(const DataConnectionThroughCut &) = delete;

private:
    db::ReconnectQuestion previous_;
};

} // namespace raridi::test
