// Transactions, savepoints and refused duplicates.

#include "support/TestDb.h"

#include <functional>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbTransaction : public test::DbTest {
protected:
    void reserve(const QString &key, const QString &computer = QStringLiteral("DESK1"))
    {
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES (?, ?, ?)"),
                   {key, QStringLiteral("Exam"), computer});
    }
    QStringList keys()
    {
        QStringList out;
        Recordset rs = cnn().query(QStringLiteral("SELECT Sno FROM XXX ORDER BY Sno"));
        while (rs.next())
            out << rs.text("Sno");
        return out;
    }
};

TEST_F(DbTransaction, CommitKeepsAndRollbackDiscards)
{
    {
        Transaction tx(cnn());
        reserve("Exam1");
        EXPECT_TRUE(cnn().inTransaction());
        tx.commit();
    }
    EXPECT_FALSE(cnn().inTransaction());
    {
        Transaction tx(cnn());
        reserve("Exam2");
        tx.rollback();
    }
    EXPECT_EQ(keys(), QStringList{"Exam1"});
}

TEST_F(DbTransaction, AnExceptionRollsBackEverything)
{
    auto save = [&] {
        Transaction tx(cnn());
        reserve("Exam1");
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Action) VALUES (?, ?)"), {"u", "Created"});
        throw std::runtime_error("the detail rows could not be written");
    };
    EXPECT_THROW(save(), std::runtime_error);
    EXPECT_FALSE(cnn().inTransaction());
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Userlog")).toInt(), 0);
}

TEST_F(DbTransaction, RefusedDuplicateRaisesUniqueViolationAndTheTransactionGoesOn)
{
    reserve("Exam5", "OTHER");
    Transaction tx(cnn());
    reserve("Exam6");
    try {
        reserve("Exam5");
        FAIL() << "the duplicate was stored";
    } catch (const UniqueViolation &e) {
        EXPECT_FALSE(e.sql().isEmpty());
    }
    // The number reservation moves on to the next number in the same transaction.
    reserve("Exam7");
    // An ordinary failure inside the transaction does not end it either.
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO Nowhere VALUES (1)")), Error);
    reserve("Exam8");
    tx.commit();
    EXPECT_EQ(keys(), (QStringList{"Exam5", "Exam6", "Exam7", "Exam8"}));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Cn FROM XXX WHERE Sno = ?"), {"Exam5"}).toString(), "OTHER");
}

TEST_F(DbTransaction, RefusedDuplicateOutsideATransaction)
{
    reserve("Exam1");
    EXPECT_THROW(reserve("Exam1"), UniqueViolation);
    // A NOT NULL failure is an error but not a duplicate.
    try {
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno) VALUES (?)"), {Param()});
        FAIL() << "a NULL key was stored";
    } catch (const UniqueViolation &) {
        FAIL() << "reported as a duplicate";
    } catch (const Error &) {
    }
    reserve("Exam2");
    EXPECT_EQ(keys(), (QStringList{"Exam1", "Exam2"}));
}

TEST_F(DbTransaction, NestedTransactionsAreSavepoints)
{
    {
        Transaction outer(cnn());
        reserve("A1");
        {
            Transaction inner(cnn());
            EXPECT_EQ(cnn().transactionDepth(), 2);
            reserve("A2");
        } // rolled back: only A2 goes
        {
            Transaction inner(cnn());
            reserve("A3");
            inner.commit();
        }
        EXPECT_EQ(cnn().transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(keys(), (QStringList{"A1", "A3"}));

    {
        Transaction outer(cnn());
        reserve("B1");
        Transaction inner(cnn());
        reserve("B2");
        inner.commit();
        outer.rollback(); // takes the committed inner work with it
    }
    EXPECT_EQ(keys(), (QStringList{"A1", "A3"}));

    {
        Transaction outer(cnn());
        Transaction inner(cnn());
        EXPECT_THROW(outer.commit(), Error); // the inner one is still open
        reserve("C1");
    }
    EXPECT_EQ(cnn().transactionDepth(), 0);
    EXPECT_EQ(keys(), (QStringList{"A1", "A3"}));
}

TEST_F(DbTransaction, UniqueViolationInsideASavepointKeepsTheOuterWork)
{
    reserve("K1");
    Transaction outer(cnn());
    reserve("K2");
    {
        Transaction inner(cnn());
        EXPECT_THROW(reserve("K1"), UniqueViolation);
        reserve("K3");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(keys(), (QStringList{"K1", "K2", "K3"}));
}

// A write sent later is read by the transaction's next statement, kept by its commit
// (also when nothing else was written) and dropped by a rollback, an inner one's
// included; a statement dropped before it was ever sent runs when next written.
TEST_F(DbTransaction, AWriteSentLaterGoesWithItsTransaction)
{
    const auto later = [this](const char *key) {
        cnn().execLater(QStringLiteral("INSERT INTO XXX (Sno, Tblname) VALUES (?, 'LATER')"), {QString::fromLatin1(key)});
    };
    db::Connection other = openSecond();
    const auto seen = [&other] { return other.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(); };
    {
        Transaction tx(cnn());
        later("R1"); // dropped unsent: its statement was never prepared
    }
    {
        Transaction tx(cnn());
        later("A1");
        EXPECT_EQ(keys(), QStringList{"A1"});
        EXPECT_EQ(seen(), 0);
        tx.commit();
    }
    EXPECT_EQ(seen(), 1);
    {
        Transaction tx(cnn());
        later("B1");
        tx.commit();
    }
    {
        Transaction outer(cnn());
        later("C1");
        {
            Transaction inner(cnn());
            later("C2");
        }
        {
            Transaction inner(cnn());
            reserve("C3");
            later("C4");
        }
        later("C5");
        outer.commit();
    }
    EXPECT_EQ(keys(), (QStringList{"A1", "B1", "C1", "C5"}));
    EXPECT_EQ(seen(), 4);
}

// A refused write sent later is thrown by the next call as its own refusal, and the
// transaction it was part of keeps nothing.
TEST_F(DbTransaction, ARefusedWriteSentLaterFailsItsTransaction)
{
    reserve("K1");
    const auto duplicate = [this] {
        cnn().execLater(QStringLiteral("INSERT INTO XXX (Sno, Tblname) VALUES (?, 'LATER')"), {QStringLiteral("K1")});
    };
    const std::vector<std::pair<const char *, std::function<void()>>> cases{
        {"read next", [&] {
             Transaction tx(cnn());
             reserve("K2");
             duplicate();
             keys();
             tx.commit();
         }},
        {"committed next", [&] {
             Transaction tx(cnn());
             reserve("K3");
             duplicate();
             tx.commit();
         }},
    };
    for (const auto &[name, attempt] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(attempt(), UniqueViolation);
        EXPECT_EQ(cnn().transactionDepth(), 0);
        EXPECT_EQ(keys(), QStringList{"K1"});
    }
    reserve("K4");
    EXPECT_EQ(keys(), (QStringList{"K1", "K4"}));
}

// What waits for a commit (a screen told its entry is saved) runs once the outermost
// transaction has committed, or at once outside one; never for work rolled back, a
// savepoint rolled back inside a transaction that commits, or a commit that fails.
TEST_F(DbTransaction, WhatWaitsForTheCommitRunsOnlyOnceTheWorkIsCommitted)
{
    reserve("K1");
    QStringList ran;
    const auto when = [&](const char *what) { cnn().afterCommit([&ran, what] { ran << QString::fromLatin1(what); }); };
    const struct Case {
        const char *what;
        std::function<void()> work;
        QStringList ran;
        QStringList keys;
    } cases[] = {
        {"outside a transaction", [&] { when("at once"); }, {"at once"}, {"K1"}},
        {"committed",
         [&] {
             Transaction tx(cnn());
             reserve("K2");
             when("saved");
             EXPECT_TRUE(ran.isEmpty()) << "ran before the commit";
             tx.commit();
         },
         {"saved"}, {"K1", "K2"}},
        {"rolled back",
         [&] {
             Transaction tx(cnn());
             reserve("K3");
             when("rolled back");
             tx.rollback();
         },
         {}, {"K1", "K2"}},
        {"savepoints inside a committed transaction",
         [&] {
             Transaction tx(cnn());
             {
                 Transaction kept(cnn());
                 reserve("K4");
                 when("kept savepoint");
                 kept.commit();
             }
             {
                 Transaction undone(cnn());
                 reserve("K5");
                 when("undone savepoint");
             }
             EXPECT_TRUE(ran.isEmpty()) << "ran before the outer commit";
             tx.commit();
         },
         {"kept savepoint"}, {"K1", "K2", "K4"}},
        {"a commit refused",
         [&] {
             Transaction tx(cnn());
             reserve("K6");
             when("refused");
             cnn().execLater(QStringLiteral("INSERT INTO XXX (Sno, Tblname) VALUES (?, 'LATER')"), {QStringLiteral("K1")});
             tx.commit();
         },
         {}, {"K1", "K2", "K4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        try {
            c.work();
        } catch (const UniqueViolation &) {
        }
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(keys(), c.keys);
    }
    // Nothing that waited for work that was not committed runs with a later commit.
    ran.clear();
    {
        Transaction tx(cnn());
        reserve("K7");
        tx.commit();
    }
    EXPECT_TRUE(ran.isEmpty()) << ran.join(QLatin1Char(' ')).toStdString();
}

TEST_F(DbTransaction, ClosingTheConnectionRollsBack)
{
    Connection second = openSecond();
    {
        Transaction tx(second);
        second.exec(QStringLiteral("INSERT INTO XXX (Sno) VALUES (?)"), {"Z1"});
        second.close();
    } // the transaction's own rollback finds the connection closed and does nothing
    EXPECT_TRUE(keys().isEmpty());
    reserve("Z1");
    EXPECT_EQ(keys(), QStringList{"Z1"});
}

} // namespace

namespace {

// A read snapshot sees one moment of the data file while another connection saves, and
// holds no lock that keeps the other connection waiting.
TEST_F(DbTransaction, AReadSnapshotSeesOneMomentWhileOthersSave)
{
    reserve("Exam1");
    Connection reader = openSecond();
    {
        ReadSnapshot moment(reader);
        EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 1);
        reserve("Exam2"); // another desktop saves meanwhile, without waiting
        EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 1);
        if (onPostgres()) {
            EXPECT_THROW(reader.exec(QStringLiteral("DELETE FROM XXX")), Error);
        }
        EXPECT_THROW({ ReadSnapshot again(reader); }, Error) << "one snapshot at a time";
    }
    EXPECT_FALSE(reader.inTransaction());
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 2);
    EXPECT_EQ(keys(), QStringList({QStringLiteral("Exam1"), QStringLiteral("Exam2")}));
}

} // namespace

namespace {

// The change stamp holds while nothing is saved, and moves with a save of this
// connection or of another desktop's; a reading does not move it, and a connection
// opened again never repeats an earlier stamp.
//
// On PostgreSQL the stamp is the server's snapshot, so a save in any other database of
// the server moves it too (the test server runs the other suites meanwhile): a stamp
// that holds is looked for over a few tries. A reading that moved the stamp itself
// would move it on every try.
TEST_F(DbTransaction, TheChangeStampMovesWithEverySaveAndOnlyThen)
{
    Connection other = openSecond();
    auto holdsOver = [this](const std::function<void()> &step) {
        for (int i = 0; i < 10; ++i) {
            const QString before = cnn().changeStamp();
            step();
            if (cnn().changeStamp() == before)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(holdsOver([&] {
        cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX"));
        other.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX"));
    })) << "readings change nothing";

    const QString first = cnn().changeStamp();
    reserve("Exam1");
    const QString afterOwn = cnn().changeStamp();
    EXPECT_NE(afterOwn, first) << "a save of this connection";

    other.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Exam2', 'Exam', 'DESK2')"));
    const QString afterOther = cnn().changeStamp();
    EXPECT_NE(afterOther, afterOwn) << "a save of another desktop";
    EXPECT_TRUE(holdsOver([] {})) << "nothing saved, nothing moved";

    {
        Transaction tx(other);
        other.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = 'Exam2'"));
        tx.rollback();
    }
    const QString afterRollback = cnn().changeStamp();
    cnn().reconnect();
    EXPECT_NE(cnn().changeStamp(), afterRollback) << "a new opening, a new stamp";
}

} // namespace
