// Reading aside: the queries of a read snapshot that run on sibling connections see
// the snapshot's very moment, come back in the order asked, throw their own errors
// where they are taken, and are safe to leave untaken.

#include "support/TestDb.h"

#include <optional>

using namespace raridi;
using namespace raridi::db;

namespace {

const QString kKeys = QStringLiteral("SELECT Sno FROM XXX ORDER BY Sno");
const QString kKey = QStringLiteral("SELECT Sno FROM XXX WHERE Sno = ?");
// A statement that keeps a sibling busy for a while (a few tens of milliseconds).
const QString kLong = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) SELECT count(*) FROM n");

class DbAside : public test::DbTest {
protected:
    static void reserve(Connection &on, const QString &key)
    {
        on.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES (?, ?, ?)"),
                {key, QStringLiteral("Exam"), QStringLiteral("DESK1")});
    }
    void reserve(const QString &key) { reserve(cnn(), key); }
    static QStringList keys(Recordset rs)
    {
        QStringList out;
        while (rs.next())
            out << rs.text(0);
        return out;
    }
};

// An aside query reads the snapshot's moment: not a row another desktop saved after the
// snapshot began, whether saved before the query started or while it waited; and the
// snapshot's own connection reads the same.
TEST_F(DbAside, AsideQueriesSeeTheSnapshotsMomentWhateverIsSavedMeanwhile)
{
    reserve("Exam1");
    Connection reader = openSecond();
    {
        ReadSnapshot moment(reader, 2);
        EXPECT_TRUE(moment.readsAside()) << "nobody else is saving: the siblings share the moment";
        reserve("Exam2"); // saved after the snapshot began, before any aside query
        Pending busy = moment.aside(kLong);
        Pending first = moment.aside(kKeys);
        Pending second = moment.aside(kKeys); // waits behind the others on two siblings
        reserve("Exam3");                     // saved while they run
        EXPECT_EQ(busy.take().next(), true);
        EXPECT_EQ(keys(first.take()), QStringList{"Exam1"});
        EXPECT_EQ(keys(second.take()), QStringList{"Exam1"});
        EXPECT_EQ(keys(moment.aside(kKeys).take()), QStringList{"Exam1"}) << "started after both saves";
        EXPECT_EQ(keys(reader.query(kKeys)), QStringList{"Exam1"});
    }
    EXPECT_EQ(keys(reader.query(kKeys)).size(), 3) << "the next snapshot sees what was saved";
    ReadSnapshot next(reader, 2);
    EXPECT_EQ(keys(next.aside(kKeys).take()).size(), 3) << "its siblings too";
}

// Several queries at once, more of them than siblings: each gets its own rows, in the
// order asked, whatever order they finish in.
TEST_F(DbAside, QueriesTogetherComeBackInTheOrderAsked)
{
    const QStringList names{"Exam1", "Exam2", "Exam3", "Exam4", "Exam5"};
    for (const QString &n : names)
        reserve(n);
    ReadSnapshot moment(cnn(), 2);
    std::vector<Query> asked;
    asked.push_back({kLong});
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        asked.push_back({kKey, {*it}});
    asked.push_back({kKey, {QStringLiteral("Exam9")}});
    std::vector<Recordset> got = moment.together(asked);
    ASSERT_EQ(got.size(), asked.size());
    ASSERT_TRUE(got[0].next());
    EXPECT_EQ(got[0].integer(0), 300000);
    for (size_t i = 1; i + 1 < got.size(); ++i)
        EXPECT_EQ(keys(std::move(got[i])), QStringList{names[int(names.size() - i)]}) << i;
    EXPECT_EQ(got.back().rowCount(), 0);
    EXPECT_TRUE(moment.together({}).empty());
}

// An aside query's own error comes from take(), in the caller's thread; the snapshot,
// its siblings and its connection go on reading the same moment.
TEST_F(DbAside, AnAsideErrorIsThrownWhereTakenAndTheSnapshotGoesOn)
{
    reserve("Exam1");
    Connection reader = openSecond();
    ReadSnapshot moment(reader, 1);
    reserve("Exam2");
    struct Bad {
        const char *what;
        QString sql;
        Params params;
    };
    const Bad bad[] = {
        {"no such table", QStringLiteral("SELECT Sno FROM Nosuchtable"), {}},
        {"a parameter too many", kKeys, {1}},
        {"a parameter missing", kKey, {}},
    };
    for (const Bad &b : bad) {
        Pending p = moment.aside(b.sql, b.params);
        EXPECT_THROW(p.take(), Error) << b.what;
        EXPECT_THROW(p.take(), Error) << b.what << ": taken once only";
        EXPECT_EQ(keys(moment.aside(kKeys).take()), QStringList{"Exam1"}) << "after " << b.what;
    }
    std::vector<Query> withBad{{kKeys}, {QStringLiteral("SELECT Nosuchcolumn FROM XXX")}, {kKeys}};
    EXPECT_THROW(moment.together(withBad), Error);
    EXPECT_EQ(keys(reader.query(kKeys)), QStringList{"Exam1"});
    EXPECT_THROW(Pending().take(), Error) << "nothing was started";
}

// Aside queries left untaken, a snapshot ended while they run, a query taken after its
// snapshot ended, and a connection closed or connected again with its siblings
// reading: nothing crashes, waits for ever or is read from another moment.
TEST_F(DbAside, AsideQueriesLeftUntakenAreSafe)
{
    reserve("Exam1");
    Connection reader = openSecond();
    std::optional<Pending> late;
    {
        ReadSnapshot moment(reader, 3);
        for (int i = 0; i < 6; ++i)
            moment.aside(kLong); // dropped at once: waited for or never started
        Pending kept = moment.aside(kLong);
        late = moment.aside(kKeys);
        Pending moved = moment.aside(kKeys);
        moved = moment.aside(kLong); // the one it held is dropped
        // the snapshot ends with `kept` and `moved` still running or queued
    }
    EXPECT_THROW(late->take(), Error) << "its snapshot has ended";
    late.reset();
    EXPECT_FALSE(reader.inTransaction());
    reserve("Exam2");
    {
        ReadSnapshot moment(reader, 2);
        Pending running = moment.aside(kLong);
        EXPECT_EQ(keys(moment.aside(kKeys).take()).size(), 2);
        reader.reconnect(); // the old siblings go with the old connection
        try {
            Recordset counted = running.take();
            ASSERT_TRUE(counted.next());
            EXPECT_EQ(counted.integer(0), 300000) << "read before its sibling went";
        } catch (const Error &) {
            // its sibling had not yet taken the moment when the moment went
        }
        EXPECT_THROW(moment.aside(kKeys).take(), Error) << "the snapshot's transaction went with the connection";
    }
    {
        ReadSnapshot moment(reader, 2);
        EXPECT_EQ(keys(moment.aside(kKeys).take()).size(), 2) << "new siblings for the new connection";
        Pending running = moment.aside(kLong);
        reader.close();
    }
}

// When the siblings cannot be given the moment (on SQLite, another desktop is saving
// while the snapshot begins) or none is asked for, the aside queries run on the
// snapshot's own connection when taken, with the same rows.
TEST_F(DbAside, WithoutSiblingsTheAsideQueriesReadTheSameMomentHere)
{
    reserve("Exam1");
    struct Case {
        const char *what;
        int aside;
        bool writerHoldsTheLock;
        bool siblingsOnSqlite;
    };
    const Case cases[] = {
        {"none asked for", 0, false, false},
        {"another desktop saving", 2, true, false},
        {"nobody saving", 2, false, true},
    };
    int saved = 1;
    for (const Case &c : cases) {
        Connection reader = openSecond();
        Connection writer = openSecond();
        std::optional<Transaction> saving;
        if (c.writerHoldsTheLock) {
            saving.emplace(writer);
            reserve(writer, QStringLiteral("Exam%1").arg(++saved));
        }
        ReadSnapshot moment(reader, c.aside);
        const QStringList before = keys(reader.query(kKeys));
        EXPECT_EQ(moment.readsAside(), onPostgres() ? c.aside > 0 : c.siblingsOnSqlite) << c.what;
        if (saving)
            saving->commit();
        reserve(writer, QStringLiteral("Exam%1").arg(++saved));
        std::vector<Recordset> got = moment.together({{kKeys}, {kKeys}, {kKey, {QStringLiteral("Exam1")}}});
        EXPECT_EQ(keys(std::move(got[0])), before) << c.what;
        EXPECT_EQ(keys(std::move(got[1])), before) << c.what;
        EXPECT_EQ(keys(std::move(got[2])), QStringList{"Exam1"}) << c.what;
        EXPECT_EQ(keys(moment.aside(kKeys).take()), before) << c.what;
    }
}

} // namespace
