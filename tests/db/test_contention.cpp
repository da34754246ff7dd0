// Two desktops whose transactions meet: a deadlock made on purpose by two connections is
// tried again by retrying(), never shown; without it the failure says so in plain words;
// a table held against writers (holdTables) makes a save wait, and a table or row held by
// another transaction for longer than a moment is given up (holdTables, GivingWay) and
// taken again.

#include "support/MadeContention.h"
#include "support/TestDb.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbContention : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'ASSAM')"));
    }

    QStringList states()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT State FROM State ORDER BY StateCode"));
        while (rs.next())
            out << rs.text(0);
        return out;
    }
};

// Each of two saves writes both rows, in the other order: the first write of each waits
// until the other has made its own, so that they meet.
struct CrossedSaves {
    std::atomic<int> first{0};
    std::atomic<int> runs{0};

    void save(Connection &c, int firstRow, int secondRow, const QString &mark, bool retried)
    {
        const auto work = [&] {
            const bool meeting = runs++ < 2; // the first run of each meets the other
            Transaction tx(c);
            c.exec(QStringLiteral("UPDATE State SET State = State || ? WHERE StateCode = ?"), {mark, firstRow});
            if (meeting) {
                ++first;
                while (first < 2)
                    std::this_thread::yield();
            }
            c.exec(QStringLiteral("UPDATE State SET State = State || ? WHERE StateCode = ?"), {mark, secondRow});
            tx.commit();
        };
        if (retried)
            retrying(c, work);
        else
            work();
    }
};

TEST_F(DbContention, ADeadlockMadeOnPurposeIsTriedAgainNotShown)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite lets one desktop write at a time: two transactions never wait on each other";
    for (const bool retried : {true, false}) {
        SCOPED_TRACE(retried ? "tried again" : "run once");
        cnn().execScript(QStringLiteral("UPDATE State SET State = CASE WHEN StateCode = 1 THEN 'BIHAR' ELSE 'ASSAM' END"));
        Connection a = openSecond(), b = openSecond();
        CrossedSaves saves;
        QString shownA, shownB;
        std::thread ta([&] {
            try {
                saves.save(a, 1, 2, QStringLiteral("-A"), retried);
            } catch (const Error &e) {
                shownA = e.message();
            }
        });
        std::thread tb([&] {
            try {
                saves.save(b, 2, 1, QStringLiteral("-B"), retried);
            } catch (const Error &e) {
                shownB = e.message();
            }
        });
        ta.join();
        tb.join();
        if (retried) {
            // One of them was undone by the server and run again after the other.
            EXPECT_EQ(shownA, QString());
            EXPECT_EQ(shownB, QString());
            EXPECT_EQ(saves.runs, 3);
            const QStringList s = states();
            EXPECT_TRUE(s == (QStringList{"BIHAR-A-B", "ASSAM-A-B"}) || s == (QStringList{"BIHAR-B-A", "ASSAM-B-A"})) << s.join(", ").toStdString();
        } else {
            // Without it the failure is told in the clerk's words, and the other saves.
            EXPECT_EQ(int(shownA.isEmpty()) + int(shownB.isEmpty()), 1);
            EXPECT_EQ(shownA + shownB, Contention::words());
            const QStringList s = states();
            EXPECT_TRUE(s == (QStringList{"BIHAR-A", "ASSAM-A"}) || s == (QStringList{"BIHAR-B", "ASSAM-B"})) << s.join(", ").toStdString();
        }
    }
}

// A write whose commit the server undoes for another desktop's transaction (the failure
// found at the end, not at the write) is a contention like any other, however the write
// went to the server: its first run on a connection (prepared in the same round trip), a
// prepared run, a transaction's COMMIT. retrying() runs it again and it is saved once; run
// once, it is told in the clerk's words. The connection is never taken for lost.
TEST_F(DbContention, ACommitThatMeetsAnotherDesktopsTransactionIsTriedAgainAndKeepsTheConnection)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite lets one desktop write at a time: a commit never meets another's transaction";
    const QString insert = QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, 1)");
    const auto name = [](int city) { return QStringLiteral("PATNA %1").arg(city); };
    struct Case {
        const char *what;
        bool preparedBefore; // the statement ran once on the connection already
        bool inTransaction;
    };
    const Case cases[] = {
        {"first run on the connection", false, false},
        {"prepared run", true, false},
        {"a transaction's commit", false, true},
    };
    int code = 0;
    for (const Case &c : cases) {
        for (const bool retried : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (retried ? ", tried again" : ", run once"));
            Connection desk = openSecond();
            if (c.preparedBefore) {
                ++code;
                desk.exec(insert, {code, name(code)});
                desk.exec(QStringLiteral("DELETE FROM City WHERE Citycode = ?"), {code});
            }
            const int city = ++code;
            const auto work = [&] {
                if (!c.inTransaction) {
                    desk.exec(insert, {city, name(city)});
                    return;
                }
                Transaction tx(desk);
                desk.exec(insert, {city, name(city)});
                tx.commit();
            };
            QString shown;
            {
                test::MadeContention made(cnn(), QStringLiteral("City"), 1, test::MadeContention::Kind::SerializationFailure,
                                          QStringLiteral("TRUE"), test::MadeContention::Moment::Commit);
                try {
                    if (retried)
                        retrying(desk, work);
                    else
                        work();
                } catch (const Error &e) {
                    shown = e.message();
                }
            }
            EXPECT_EQ(shown.toStdString(), (retried ? QString() : Contention::words()).toStdString());
            EXPECT_FALSE(desk.isLost());
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = ?"), {city}).toString(),
                      retried ? name(city) : QString());
            // The connection goes on: the next write is saved.
            EXPECT_NO_THROW(desk.exec(QStringLiteral("UPDATE City SET City = ? WHERE Citycode = ?"), {name(city) + " GAYA", city}));
        }
    }
}

TEST_F(DbContention, AToolHoldingTablesOrGivingWayNeverKeepsASaveWaitingOnIt)
{
    Connection tool = openSecond(), desk = openSecond();
    // Held: the other desktop's save waits for the tool's end, then writes on what it wrote.
    {
        Transaction tx(tool);
        holdTables(tool, {QStringLiteral("State")});
        tool.exec(QStringLiteral("UPDATE State SET State = State || '-T'"));
        std::atomic<bool> saved{false};
        std::thread t([&] {
            Transaction dtx(desk);
            desk.exec(QStringLiteral("UPDATE State SET State = State || '-D' WHERE StateCode = 1"));
            dtx.commit();
            saved = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(saved) << "the save did not wait for the tool";
        tx.commit();
        t.join();
        EXPECT_TRUE(saved);
    }
    EXPECT_EQ(states(), (QStringList{"BIHAR-T-D", "ASSAM-T"}));
    if (!onPostgres())
        return; // one writer at a time: the tool's transaction waited for the file itself
    // A save under way that holds a row for long: the tool gives the table (or the row)
    // up rather than keep the other desktops waiting behind it, and takes it again once
    // the save is done.
    struct Case {
        const char *what;
        std::function<void(Connection &)> write;
    };
    const Case cases[] = {
        {"a held table",
         [](Connection &c) {
             holdTables(c, {QStringLiteral("State")});
             c.exec(QStringLiteral("UPDATE State SET State = State || '-U' WHERE StateCode = 2"));
         }},
        {"a row written giving way",
         [](Connection &c) {
             const GivingWay way(c);
             c.exec(QStringLiteral("UPDATE State SET State = State || '-U' WHERE StateCode = 2"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cnn().exec(QStringLiteral("UPDATE State SET State = 'ASSAM' WHERE StateCode = 2"));
        // The save holds the row until the tool's first try has given it up (however long
        // the machine takes to get there), then ends.
        std::atomic<bool> holding{false}, givenUp{false};
        std::thread t([&] {
            Transaction dtx(desk);
            desk.exec(QStringLiteral("UPDATE State SET State = State || '-L' WHERE StateCode = 2"));
            holding = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!givenUp && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            dtx.commit();
        });
        while (!holding)
            std::this_thread::yield();
        int runs = 0;
        retrying(tool, [&] {
            ++runs;
            try {
                Transaction tx(tool);
                c.write(tool);
                tx.commit();
            } catch (...) {
                givenUp = true;
                throw;
            }
        });
        t.join();
        EXPECT_TRUE(givenUp) << "the tool's first try did not give the row up";
        EXPECT_GT(runs, 1);
        EXPECT_EQ(states().value(1), QStringLiteral("ASSAM-L-U"));
    }
}

// The server's own vacuum of a table the tool holds is no desktop at work: the hold waits
// it out (the server then stops the vacuum, to come back to it later) where it would be
// refused on every try for as long as the vacuum runs. The vacuum is the server's: many
// rows deleted from a table, whose vacuum is made slow, and the test waits until the
// server has begun it.
TEST_F(DbContention, AToolHoldingATableTheServerIsVacuumingTakesItAtOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "the embedded engine has no vacuum of its own at work";
    cnn().execScript(QStringLiteral(
        "ALTER TABLE City SET (autovacuum_vacuum_threshold = 0, autovacuum_vacuum_scale_factor = 0, "
        "autovacuum_vacuum_cost_delay = 100, autovacuum_vacuum_cost_limit = 1)"));
    {
        Transaction tx(cnn());
        cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) SELECT g, 'PATNA ' || g, 1 "
                                  "FROM generate_series(1, 30000) g"));
        cnn().exec(QStringLiteral("DELETE FROM City WHERE Citycode % 2 = 0"));
        tx.commit();
    }
    const auto vacuumed = [&] {
        return cnn()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                          "WHERE a.backend_type = 'autovacuum worker' AND l.locktype = 'relation' AND l.granted "
                                          "AND l.relation = 'city'::regclass"))
                   .toInt()
               > 0;
    };
    // The server looks at each database about once a minute.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!vacuumed() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!vacuumed())
        GTEST_SKIP() << "the server did not vacuum the table within four minutes (its autovacuum may be off)";

    Connection tool = openSecond();
    Transaction tx(tool);
    try {
        holdTables(tool, {QStringLiteral("State"), QStringLiteral("[City]")});
    } catch (const Contention &e) {
        FAIL() << "the hold was refused while only the server's vacuum had the table: " << qPrintable(e.engineWords());
    }
    EXPECT_FALSE(vacuumed());
    tool.exec(QStringLiteral("UPDATE City SET City = 'GAYA' WHERE Citycode = 1"));
    tx.commit();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = 1")).toString(), QStringLiteral("GAYA"));
}

} // namespace
