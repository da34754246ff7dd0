#pragma once
// A database fixture (support/TestDb.h, ClerkFixture.h ...) whose data file is on a
// PostgreSQL server of the test's own, which the test stops at once (as a power cut
// does) and starts again; the suites' shared server is never stopped.
//
//   class ReceiptOwnServer : public test::OwnServer<MoneyReceiptTest> {};
//   cut.arm(test::CommitCut::NeverArrived, [this] { server.stop(); });
//   msgs->answer(true, [this] { serverBackAndOthersSave(); });   // "Reconnect?"

#include "support/CommitCut.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

namespace raridi::test {

template <class Fixture>
class OwnServer : public Fixture {
protected:
    QString dataServer() override { return server.start() ? server.server() : QString(); }
    void TearDown() override
    {
        // Whatever a case left, the data file is removed from it; a case that never made
        // its server (skipped on SQLite) has none to start.
        if (server.made())
            server.start();
        Fixture::TearDown();
    }
    // The server started again, and another desktop saves three times before this one
    // asks anything, taking the transaction ids that the stop lost; the fixture's own
    // connection, for the test's look at the file, connected again.
    void serverBackAndOthersSave()
    {
        ASSERT_TRUE(server.start()) << server.why().toStdString();
        anotherDesktopSaves(this->dataFile(), 3, &othersSaved_);
        this->cnn().reconnect();
    }

    PrivateServer server;

private:
    int othersSaved_ = 0;
};

} // namespace raridi::test
