// A connection to the server that is lost (the session ended on the server, as when
// the server restarts): the next statement says that the connection was lost, in the
// clerk's words, and once the user agrees the connection works again.

#include "support/CommitCut.h"
#include "support/PrivateServer.h"
#include "support/TestDb.h"

#include <deque>
#include <functional>
#include <utility>

using namespace raridi;
using namespace raridi::db;

namespace {

const QString kPassword = QStringLiteral("not-for-eyes-19char");

class DbReconnect : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        if (!onPostgres())
            GTEST_SKIP() << "a file of this machine has no connection to lose";
        cnn().execScript(QStringLiteral("CREATE TABLE Note (Id INTEGER, Txt VARCHAR(20))"));
        ConnectionInfo info = dataFile();
        info.password = kPassword; // never to be shown
        c = Connection::open(info);
        previous_ = setReconnectQuestion([this](const ConnectionLost &lost) {
            asked << lost.message();
            return answer;
        });
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            setReconnectQuestion(previous_);
            c.close();
        }
        DbTest::TearDown();
    }

    // Ends the session of `c` on the server, from another connection, and waits until
    // it has gone.
    void killSession()
    {
        const qint64 pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        Connection other = openSecond();
        ASSERT_TRUE(other.scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());
    }

    int notes() { return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Note")).toInt(); }

    // The message says the connection was lost in the clerk's words: never the server's
    // socket, host or port as the installation reaches it, nor the password.
    void expectPlainWords(const QString &msg)
    {
        for (const QString &part : test::testServer().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (part.startsWith(QLatin1String("host=")) || part.startsWith(QLatin1String("port="))) {
                EXPECT_FALSE(msg.contains(part)) << qPrintable(msg) << " names " << qPrintable(part);
                EXPECT_FALSE(msg.contains(part.section(QLatin1Char('='), 1))) << qPrintable(msg);
            }
        }
        EXPECT_TRUE(msg.startsWith(QLatin1String("The connection to the database server was lost."))) << qPrintable(msg);
        EXPECT_FALSE(msg.contains(kPassword)) << qPrintable(msg);
    }

    Connection c;
    QStringList asked;
    bool answer = true;

private:
    ReconnectQuestion previous_;
};

TEST_F(DbReconnect, TheNextStatementSaysTheConnectionWasLostAndWorksAgainOnceTheUserAgrees)
{
    struct Case {
        const char *what;
        std::function<void(Connection &)> statement;
    };
    const Case cases[] = {
        {"insert", [](Connection &k) { k.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {1, "a"}); }},
        {"query", [](Connection &k) { k.query(QStringLiteral("SELECT Id, Txt FROM Note WHERE Id = ?"), {1}); }},
        {"scalar", [](Connection &k) { k.scalar(QStringLiteral("SELECT COUNT(*) FROM Note")); }},
        {"script", [](Connection &k) { k.execScript(QStringLiteral("UPDATE Note SET Txt = 'b'")); }},
        {"transaction", [](Connection &k) {
             Transaction tx(k);
             k.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {2, "t"});
             tx.commit();
         }},
    };
    for (const Case &cs : cases) {
        asked.clear();
        killSession();
        try {
            cs.statement(c);
            ADD_FAILURE() << cs.what << ": no error on a lost connection";
        } catch (const ConnectionLost &e) {
            expectPlainWords(e.message());
            expectPlainWords(QString::fromUtf8(e.what()));
            // Asked once, with the same words, and connected again.
            ASSERT_EQ(asked.size(), 1) << cs.what;
            EXPECT_EQ(asked[0], e.message());
        }
        EXPECT_FALSE(c.isLost()) << cs.what;
        const int before = notes();
        c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {9, cs.what});
        EXPECT_EQ(notes(), before + 1) << cs.what;
        EXPECT_EQ(asked.size(), 1) << cs.what;
    }
    // Only the rows of the statements that ran after the reconnection were stored.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Note WHERE Id <> 9")).toInt(), 0);
}

TEST_F(DbReconnect, DeclinedItStaysLostAndAsksAgainAtTheNextActionUntilReconnected)
{
    answer = false;
    killSession();
    EXPECT_THROW(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Note")), ConnectionLost);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(c.isLost());

    // The rest of the same action fails at once, without asking again.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Note")), ConnectionLost);
    EXPECT_EQ(asked.size(), 1);

    // At the user's next action the next statement asks first, and is not sent when
    // the answer is No.
    userActionBegins();
    try {
        c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {1, "x"});
        ADD_FAILURE() << "a statement ran on a lost connection";
    } catch (const ConnectionLost &e) {
        expectPlainWords(e.message());
    }
    EXPECT_EQ(asked.size(), 2);
    userActionBegins();

    // With no question installed nobody is asked; reconnect() brings it back.
    setReconnectQuestion({});
    EXPECT_THROW(c.scalar(QStringLiteral("SELECT 1")), ConnectionLost);
    EXPECT_EQ(asked.size(), 2);
    c.reconnect();
    EXPECT_FALSE(c.isLost());
    c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {1, "x"});
    EXPECT_EQ(notes(), 1);
}

// Inside a transaction the first statement that finds the connection gone asks at once,
// before the caller can report its failure. Nothing more of the transaction is sent,
// on the old connection or a new one; Yes connects again once the transaction has been
// rolled back, No leaves it lost.
TEST_F(DbReconnect, InsideATransactionTheFirstLostStatementAsksAndTheRestNeverCommits)
{
    for (const bool commitTried : {true, false}) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string("commit tried ") + (commitTried ? "yes" : "no") + ", answer " + (yes ? "Yes" : "No"));
            asked.clear();
            answer = yes;
            {
                Transaction tx(c);
                c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {1, "in"});
                killSession();
                EXPECT_THROW(c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {2, "in"}),
                             ConnectionLost);
                EXPECT_EQ(asked.size(), 1);
                // The rest of the work is not sent, and asks nothing more.
                EXPECT_THROW(c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {3, "in"}),
                             ConnectionLost);
                if (commitTried) {
                    EXPECT_THROW(tx.commit(), ConnectionLost);
                }
                EXPECT_EQ(asked.size(), 1);
            }
            EXPECT_EQ(c.isLost(), !yes);
            if (!yes) {
                // Declined: the next statement of the user's next action asks again;
                // Yes then connects.
                answer = true;
                userActionBegins();
                EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Note")).toInt(), 0);
                EXPECT_EQ(asked.size(), 2);
            }
            EXPECT_EQ(notes(), 0);
            c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {4, "after"});
            EXPECT_EQ(notes(), 1);
            c.exec(QStringLiteral("DELETE FROM Note"));
        }
    }
}

// What a save's commit threw: its message, and whether it was CommitInDoubt (an empty
// message: it returned).
struct CommitFailure {
    QString message;
    bool inDoubt = false;
};
CommitFailure failureOf(const std::function<void()> &save)
{
    try {
        save();
    } catch (const CommitInDoubt &e) {
        return {e.message(), true};
    } catch (const ConnectionLost &e) {
        return {e.message(), false};
    }
    return {};
}

} // namespace

// ---- commit marks ----------------------------------------------------------------------

// Every transaction that writes leaves a mark of its opening of the connection, in the
// layer's own table: a database made before that table gets it with its first
// transaction; the data file's tables as the structure check and the tools read them
// never show it; an opening keeps one mark however much it saves, a transaction that
// only reads leaves none, and the marks of openings that wrote nothing for a month go
// with the next opening's first save.
TEST_F(DbReconnect, CommitMarksAreTheLayersOwnAndStayFew)
{
    cnn().execScript(QStringLiteral("DROP TABLE IF EXISTS commitmark")); // as in a database made before it
    const auto marks = [this] {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT writer, seq, made > now() - interval '2 days' FROM commitmark "
                                             "ORDER BY writer"));
        while (rs.next())
            out << QStringLiteral("%1|%2|%3").arg(rs.text(0).left(3), rs.text(1), rs.text(2));
        return out;
    };
    const auto save = [](Connection &k, int id) {
        Transaction tx(k);
        k.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, 'saved')"), {id});
        tx.commit();
    };
    Connection first = Connection::open(dataFile());
    save(first, 1);
    ASSERT_EQ(marks().size(), 1);
    const QString mine = cnn().scalar(QStringLiteral("SELECT writer FROM commitmark")).toString();
    EXPECT_EQ(mine.size(), 32);
    {
        Transaction tx(first);
        first.scalar(QStringLiteral("SELECT COUNT(*) FROM Note"));
        tx.commit();
    }
    for (int id = 2; id <= 10; ++id)
        save(first, id);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT seq FROM commitmark WHERE writer = ?"), {mine}).toInt(), 10);
    EXPECT_EQ(marks().size(), 1);
    EXPECT_EQ(Schema::readCatalogue(first).table(QStringLiteral("commitmark")), nullptr);
    EXPECT_EQ(Schema::readCatalogue(first).tables.size(), Schema::templateCatalogue().tables.size() + 1); // and Note

    // Marks of two other openings: one that last wrote 40 days ago, one yesterday.
    cnn().exec(QStringLiteral("INSERT INTO commitmark (writer, seq, made) VALUES "
                              "('00a0000000000000000000000000000a', 3, now() - interval '40 days'), "
                              "('00b0000000000000000000000000000b', 5, now() - interval '1 day')"));
    Connection second = Connection::open(dataFile());
    second.scalar(QStringLiteral("SELECT COUNT(*) FROM Note")); // reading removes nothing
    EXPECT_EQ(marks().size(), 3);
    save(second, 11);
    const QStringList left = marks();
    ASSERT_EQ(left.size(), 3) << qPrintable(left.join(' '));
    EXPECT_TRUE(left.contains(QStringLiteral("00b|5|1"))) << qPrintable(left.join(' '));
    EXPECT_FALSE(left.contains(QStringLiteral("00a|3|0"))) << qPrintable(left.join(' '));
    EXPECT_EQ(notes(), 11);
}

// ---- the server stops ------------------------------------------------------------------

namespace {

// A server of the test's own, stopped at once under an open connection as a crash, a
// power cut or a cut cable leaves it: the sessions end without a word to the program,
// so that libpq learns of it only from the statement that fails.
class DbOutage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::testBackend() != Backend::PostgreSQL)
            GTEST_SKIP() << "a file of this machine has no server to stop";
        if (!server.start())
            GTEST_SKIP() << "no server of the test's own: " << server.why().toStdString();
        info = ConnectionInfo::postgres(server.server(), QStringLiteral("raridi_outage"));
        Schema::createDataFile(info);
        c = Connection::open(info);
        c.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
        previous_ = setReconnectQuestion([this](const ConnectionLost &lost) {
            asked << lost.message();
            if (meanwhile)
                std::exchange(meanwhile, {})();
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
            return yes;
        });
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        setReconnectQuestion(previous_);
        c.close();
        EXPECT_TRUE(answers.empty()) << answers.size() << " answers were never asked for";
    }

    int classes() { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(); }

    test::PrivateServer server;
    ConnectionInfo info;
    Connection c;
    QStringList asked;
    std::deque<bool> answers;
    // Run when the question is next asked, before it is answered.
    std::function<void()> meanwhile;

private:
    ReconnectQuestion previous_;
};

// The first statement that finds the server gone asks before it fails, whether it is
// prepared already (a plain call), new (sent with its preparation) or in a transaction;
// declined, the rest of the action fails at once without a question; the next action
// asks again, and while the server is still down Yes finds no server and asks once
// more; once it is back Yes connects and the work goes on.
TEST_F(DbOutage, TheFirstStatementToFindTheServerGoneAsksAndDeclinedOnlyTheNextActionAsksAgain)
{
    struct Case {
        const char *what;
        std::function<void(Connection &)> statement;
    };
    const QString known = QStringLiteral("SELECT Class FROM Class WHERE Classcode = ?");
    const Case cases[] = {
        {"a prepared statement", [&](Connection &k) { k.query(known, {1}); }},
        {"a new statement", [](Connection &k) { k.query(QStringLiteral("SELECT Class FROM Class")); }},
        {"a save", [](Connection &k) {
             Transaction tx(k);
             k.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {2, "LKG"});
             k.exec(QStringLiteral("UPDATE Class SET Class = ? WHERE Classcode = ?"), {"UKG", 2});
             tx.commit();
         }},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.what);
        userActionBegins();
        c.query(known, {1}); // prepared on this connection
        server.stop();
        asked.clear();

        answers = {false};
        EXPECT_THROW(cs.statement(c), ConnectionLost);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QLatin1String("The connection to the database server was lost."))) << qPrintable(asked[0]);
        EXPECT_TRUE(c.isLost());
        for (int i = 0; i < 3; ++i)
            EXPECT_THROW(cs.statement(c), ConnectionLost);
        EXPECT_EQ(asked.size(), 1);

        // The next action: Yes, but no server answers; asked again, No.
        userActionBegins();
        answers = {true, false};
        EXPECT_THROW(cs.statement(c), ConnectionLost);
        EXPECT_EQ(asked.size(), 3);
        EXPECT_THROW(cs.statement(c), ConnectionLost);
        EXPECT_EQ(asked.size(), 3);

        ASSERT_TRUE(server.start()) << server.why().toStdString();
        userActionBegins();
        answers = {true};
        cs.statement(c);
        EXPECT_EQ(asked.size(), 4);
        EXPECT_FALSE(c.isLost());
        c.exec(QStringLiteral("DELETE FROM Class WHERE Classcode <> 1"));
    }
    EXPECT_EQ(classes(), 1);
}

// The server stops at once while a statement goes out, whichever way it goes: a plain
// call, one sent with its preparation, one inside a transaction between its savepoint and
// its release, a write that waits for the COMMIT, a batch, a script. What the clerk is
// told of it (the failure and the question) is in plain words: not the server's socket,
// host or port, nor the engine's own text ("server closed the connection unexpectedly",
// "cannot exit pipeline mode with uncollected results"). Declined, the connection is not
// left in a state that spoils the statement after it: with the server back, Yes at the
// next action connects again and that statement works.
TEST_F(DbOutage, ALostStatementIsToldInPlainWordsAndTheNextOneWorksOnceConnected)
{
    const QString known = QStringLiteral("SELECT Class FROM Class WHERE Classcode = ?");
    const struct Case {
        const char *what;
        std::function<void(Connection &)> statement;
    } cases[] = {
        {"a prepared statement", [&](Connection &k) { k.query(known, {1}); }},
        {"a new statement", [](Connection &k) { k.query(QStringLiteral("SELECT Class FROM Class WHERE Classcode > 0")); }},
        {"a write in a transaction", [](Connection &k) {
             Transaction tx(k);
             k.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {2, "LKG"});
             tx.commit();
         }},
        {"a read after a write that waits", [&](Connection &k) {
             Transaction tx(k);
             k.execLater(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {3, "UKG"});
             k.query(known, {3});
             tx.commit();
         }},
        {"a write that waits for the commit", [](Connection &k) {
             Transaction tx(k);
             k.execLater(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {4, "ONE"});
             tx.commit();
         }},
        {"a batch", [](Connection &k) {
             Transaction tx(k);
             Batch rows(k, QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"));
             for (int n = 5; n < 9; ++n)
                 rows.add({n, QStringLiteral("C%1").arg(n)});
             rows.finish();
             tx.commit();
         }},
        {"a script", [](Connection &k) { k.execScript(QStringLiteral("UPDATE Class SET Class = Class WHERE Classcode = 1")); }},
    };
    // Words that are the engine's or the connection's, not the clerk's.
    const auto plain = [this](const QString &text) {
        QStringList found;
        for (const QString &inner : {QStringLiteral("host="), QStringLiteral("port="), QStringLiteral("dbname="),
                                     QStringLiteral("socket"), QStringLiteral("pipeline"), QStringLiteral("unexpectedly"),
                                     QStringLiteral("PGSQL"), QStringLiteral("\t"), QStringLiteral("\n"),
                                     server.server().section(QLatin1Char(' '), 0, 0).mid(5)})
            if (!inner.isEmpty() && text.contains(inner))
                found << inner;
        return found.join(QStringLiteral(", "));
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.what);
        userActionBegins();
        c.query(known, {1}); // prepared on this connection
        server.stop();
        asked.clear();
        answers = {false};
        try {
            cs.statement(c);
            ADD_FAILURE() << "no failure on a stopped server";
        } catch (const ConnectionLost &e) {
            // (A commit's adds what became of it.)
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The connection to the database server was lost.")))
                << qPrintable(e.message());
            EXPECT_EQ(plain(e.message()), QString()) << qPrintable(e.message());
        }
        for (const QString &q : asked)
            EXPECT_EQ(plain(q), QString()) << qPrintable(q);

        // Asked again while the server is still down: Yes finds no server, and that is
        // said plainly too.
        userActionBegins();
        answers = {true, false};
        asked.clear();
        EXPECT_THROW(cs.statement(c), ConnectionLost);
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(plain(asked[1]), QString()) << qPrintable(asked[1]);
        EXPECT_TRUE(asked[1].startsWith(QLatin1String("The database server of this computer cannot be reached"))) << qPrintable(asked[1]);

        ASSERT_TRUE(server.start()) << server.why().toStdString();
        userActionBegins();
        answers = {true};
        cs.statement(c);
        EXPECT_FALSE(c.isLost());
        c.exec(QStringLiteral("DELETE FROM Class WHERE Classcode <> 1"));
    }
    EXPECT_EQ(classes(), 1);
}

// The server stops at once (a power cut) while a save is being committed: before its
// COMMIT reached the server, or after the server committed it and before the answer
// came. Started again, another desktop saves first, and so takes the transaction ids
// whose log the stop lost. Connected again at once, or declined and looked up at the
// next action, the save is found as it is in the data file: not saved, then saved
// once by the next try; or saved, and never saved twice.
TEST_F(DbOutage, ASaveCutByAStopOfTheServerIsFoundAsTheDataFileHoldsItWhateverOthersSaveMeanwhile)
{
    test::CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    c.close();
    c = Connection::open(ConnectionInfo::postgres(cut.server(), info.database));
    c.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (9, 'SEEN')")); // a save before, in its own transaction
    struct Case {
        const char *what;
        test::CommitCut::When when;
        bool yes;             // "Reconnect?" at the commit
        LostCommit outcome;   // as the data file holds it
    };
    const Case cases[] = {
        {"the COMMIT never arrived, connected again", test::CommitCut::NeverArrived, true, LostCommit::NotSaved},
        {"committed, the answer lost, connected again", test::CommitCut::AnswerLost, true, LostCommit::Saved},
        {"the COMMIT never arrived, declined", test::CommitCut::NeverArrived, false, LostCommit::NotSaved},
        {"committed, the answer lost, declined", test::CommitCut::AnswerLost, false, LostCommit::Saved},
    };
    qint64 code = 10;
    int others = 0;
    const auto save = [this](qint64 k) {
        Transaction tx(c);
        c.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {k, QStringLiteral("LKG %1").arg(k)});
        c.execLater(QStringLiteral("UPDATE Class SET Class = ? WHERE Classcode = ?"), {QStringLiteral("UKG %1").arg(k), k});
        tx.commit();
    };
    const auto stored = [this](qint64 k) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Class WHERE Classcode = ? AND Class LIKE 'UKG %'"), {k}).toInt();
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.what);
        ++code;
        userActionBegins();
        asked.clear();
        cut.arm(cs.when, [this] { server.stop(); });
        // While "Reconnect?" is up: the server back, and another desktop's saves first.
        meanwhile = [&] {
            ASSERT_TRUE(server.start()) << server.why().toStdString();
            test::anotherDesktopSaves(info, 3, &others);
        };
        answers = {cs.yes};
        const auto [failure, inDoubt] = failureOf([&] { save(code); });
        EXPECT_EQ(asked.size(), 1);
        if (!cs.yes) {
            EXPECT_TRUE(inDoubt) << qPrintable(failure);
            EXPECT_TRUE(failure.endsWith(lostCommitNotKnownWords())) << qPrintable(failure);
            userActionBegins();
            answers = {true};
            EXPECT_EQ(c.settleLostCommit(), cs.outcome);
        } else if (cs.outcome == LostCommit::Saved) {
            EXPECT_EQ(failure, QString());
        } else {
            EXPECT_FALSE(inDoubt);
            EXPECT_TRUE(failure.endsWith(lostCommitNotSavedWords())) << qPrintable(failure);
        }
        EXPECT_EQ(lostCommitNews().outcome, cs.outcome);
        EXPECT_FALSE(c.hasLostCommit());
        EXPECT_EQ(stored(code), cs.outcome == LostCommit::Saved ? 1 : 0);
        if (cs.outcome != LostCommit::Saved)
            save(code);
        EXPECT_EQ(stored(code), 1);
    }
    EXPECT_EQ(cut.cuts(), 4);
    EXPECT_EQ(others, 12);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Class WHERE Class LIKE 'OTHER DESK %'")).toInt(), 12);
}

} // namespace

// ---- a commit whose answer is lost -------------------------------------------------------

namespace {

// The program reaches the server through a forwarder that cuts the connection at a
// COMMIT: after the server committed, before its answer; or before the COMMIT reached
// the server. Connected again, the commit is looked up: committed, it returns as a
// commit does; not, it fails saying it was not saved; not connected again, it is not
// known until the next look-up. The row is never written twice.
class DbLostCommit : public DbReconnect {
protected:
    void SetUp() override
    {
        DbReconnect::SetUp();
        if (IsSkipped())
            return;
        if (!cut.start())
            GTEST_SKIP() << "no forwarder: " << cut.why().toStdString();
        c.close();
        c = Connection::open(ConnectionInfo::postgres(cut.server(), dataFile().database, kPassword));
    }

    // A save of note `id` in one transaction: a read, a write sent at once and one sent
    // later (which goes with the COMMIT).
    void save(int id)
    {
        Transaction tx(c);
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM Note WHERE Id = ?"), {id});
        c.exec(QStringLiteral("INSERT INTO Note (Id, Txt) VALUES (?, ?)"), {id, "saved"});
        c.execLater(QStringLiteral("UPDATE Note SET Txt = ? WHERE Id = ?"), {"whole", id});
        tx.commit();
    }
    QStringList noteRows()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Id, Txt FROM Note ORDER BY Id"));
        while (rs.next())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1);
        return out;
    }

    test::CommitCut cut{test::testServer()};
};

TEST_F(DbLostCommit, ConnectedAgainTheCommitIsLookedUpAndDeclinedItIsLookedUpAtTheNextReconnect)
{
    struct Case {
        const char *what;
        test::CommitCut::When when;
        bool yes;
        LostCommit outcome;   // as the commit tells it
        bool written;         // the note is in the file
    };
    const Case cases[] = {
        {"answer lost, connected again", test::CommitCut::AnswerLost, true, LostCommit::Saved, true},
        {"never arrived, connected again", test::CommitCut::NeverArrived, true, LostCommit::NotSaved, false},
        {"answer lost, declined", test::CommitCut::AnswerLost, false, LostCommit::NotKnown, true},
        {"never arrived, declined", test::CommitCut::NeverArrived, false, LostCommit::NotKnown, false},
    };
    int id = 0;
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.what);
        ++id;
        userActionBegins();
        asked.clear();
        answer = cs.yes;
        const quint64 before = lostCommitNews().serial;
        cut.arm(cs.when);
        const auto [failure, inDoubt] = failureOf([&] { save(id); });
        EXPECT_EQ(cut.cuts(), id);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(lostCommitNews().serial, before + 1);
        EXPECT_EQ(lostCommitNews().outcome, cs.outcome);
        EXPECT_TRUE(lostCommitNews().atCommit);
        switch (cs.outcome) {
        case LostCommit::Saved:
            EXPECT_EQ(failure, QString());
            break;
        case LostCommit::NotSaved:
            EXPECT_FALSE(inDoubt);
            EXPECT_TRUE(failure.endsWith(lostCommitNotSavedWords())) << qPrintable(failure);
            break;
        default:
            EXPECT_TRUE(inDoubt);
            EXPECT_TRUE(failure.endsWith(lostCommitNotKnownWords())) << qPrintable(failure);
        }
        EXPECT_TRUE(failure.isEmpty() || failure.startsWith(QLatin1String("The connection to the database server was lost.")))
            << qPrintable(failure);
        EXPECT_EQ(c.hasLostCommit(), !cs.yes);
        const QString row = QString::number(id) + QStringLiteral("|whole");
        EXPECT_EQ(noteRows().contains(row), cs.written) << qPrintable(noteRows().join(' '));

        if (!cs.yes) {
            // The next action connects again and looks it up first.
            userActionBegins();
            answer = true;
            EXPECT_EQ(c.settleLostCommit(), cs.written ? LostCommit::Saved : LostCommit::NotSaved);
            EXPECT_FALSE(lostCommitNews().atCommit);
            EXPECT_FALSE(c.hasLostCommit());
            EXPECT_EQ(c.settleLostCommit(), LostCommit::None);
        }
        // Saved again where it was not: never twice.
        if (!cs.written)
            save(id);
        EXPECT_EQ(noteRows().count(row), 1);
    }
    EXPECT_EQ(notes(), 4);
}

} // namespace
