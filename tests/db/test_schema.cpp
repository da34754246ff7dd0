// The schema template, data files made from it and the reading of their structure.

#include "support/BooksCheck.h"
#include "support/TestDb.h"

#include "db/TakeForChange.h"

#include <functional>
#include <thread>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbSchema : public test::DbTest {};

TEST_F(DbSchema, ANewDataFileHasTheTemplatesTablesAndKinds)
{
    const Catalogue expected = Schema::templateCatalogue();
    const Catalogue actual = Schema::readCatalogue(cnn());
    ASSERT_FALSE(expected.tables.empty());
    EXPECT_EQ(actual.tables.size(), expected.tables.size());
    for (const TableInfo &t : expected.tables) {
        const TableInfo *a = actual.table(t.name);
        ASSERT_NE(a, nullptr) << "missing table " << t.name.toStdString();
        ASSERT_EQ(a->columns.size(), t.columns.size()) << t.name.toStdString();
        for (size_t i = 0; i < t.columns.size(); ++i) {
            EXPECT_EQ(a->columns[i].name.toLower(), t.columns[i].name.toLower()) << t.name.toStdString();
            EXPECT_EQ(a->columns[i].kind, t.columns[i].kind)
                << t.name.toStdString() << "." << t.columns[i].name.toStdString();
        }
    }
}

TEST_F(DbSchema, CatalogueNormalisesEveryColumnKind)
{
    cnn().execScript(QStringLiteral(
        "CREATE TABLE Kinds (A INTEGER, B BIGINT, C DOUBLE PRECISION, D amount, E VARCHAR(20), F TEXT, "
        "G DATE, H TIME, I TIMESTAMP, J SMALLINT, K blob)"));
    const Catalogue cat = Schema::readCatalogue(cnn());
    const TableInfo *t = cat.table(QStringLiteral("KINDS"));
    ASSERT_NE(t, nullptr);
    QStringList kinds;
    for (const ColumnInfo &c : t->columns)
        kinds << c.kind;
    EXPECT_EQ(kinds, (QStringList{"integer", "bigint", "double", "amount", "varchar(20)", "text", "date", "time",
                                  "timestamp", "smallint", "blob"}));
    ASSERT_NE(t->column(QStringLiteral("e")), nullptr);
    EXPECT_EQ(t->column(QStringLiteral("nope")), nullptr);

    // Each kind's type name makes a column of that kind again.
    for (const ColumnInfo &c : t->columns)
        cnn().execScript(QStringLiteral("ALTER TABLE Kinds ADD COLUMN %1x %2").arg(c.name, Schema::typeName(c.kind)));
    const Catalogue after = Schema::readCatalogue(cnn());
    const TableInfo *again = after.table(QStringLiteral("kinds"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->columns.size(), 22u);
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(again->columns[i + 11].kind, again->columns[i].kind);
}

TEST_F(DbSchema, TheTemplateHoldsTheSharedTables)
{
    const Catalogue cat = Schema::templateCatalogue();
    struct Expect {
        const char *table, *column, *kind;
    } cases[] = {
        {"XXX", "Sno", "varchar(255)"}, {"XXX", "fldvalue", "varchar(100)"}, {"XXX", "CL", "varchar(100)"},
        {"Userlog", "Udate", "date"},   {"Userlog", "Utime", "time"},        {"Master", "Datafile", "varchar(20)"},
        {"Master", "Fromyear", "date"}, {"Dt", "Toyear", "date"},            {"MFBHF", "Footer3", "varchar(255)"},
        {"Raridi", "Raridino", "integer"}, {"Raridi", "LiblatefineCharge", "amount"},
    };
    for (const Expect &e : cases) {
        const TableInfo *t = cat.table(QString::fromLatin1(e.table));
        ASSERT_NE(t, nullptr) << e.table;
        const ColumnInfo *c = t->column(QString::fromLatin1(e.column));
        ASSERT_NE(c, nullptr) << e.table << "." << e.column;
        EXPECT_EQ(c->kind, QString::fromLatin1(e.kind)) << e.table << "." << e.column;
    }
    // The tables told from the template's text, without making it, are the ones it makes.
    for (const TableInfo &t : cat.tables) {
        EXPECT_TRUE(Schema::templateHasTable(t.name)) << t.name.toStdString();
        EXPECT_TRUE(Schema::templateHasTable(t.name.toUpper())) << t.name.toStdString();
    }
    for (const char *absent : {"Nosuchtable", "Bus", "Voucherdetail_credits", "Admission_Class_List", ""})
        EXPECT_FALSE(Schema::templateHasTable(QString::fromLatin1(absent))) << absent;
}

TEST_F(DbSchema, DataFilesAreMadeOnceAndRemoved)
{
    const ConnectionInfo info = makeDataFile(QStringLiteral("Second"));
    EXPECT_TRUE(Schema::dataFileExists(info));
    // A data file is never overwritten.
    {
        Connection c = Connection::open(info);
        c.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    }
    EXPECT_THROW(Schema::createDataFile(info), Error);
    {
        Connection c = Connection::open(info);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Dt")).toInt(), 1);
        // Data files are independent of each other.
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Dt")).toInt(), 0);
    }
    Schema::dropDataFile(info);
    EXPECT_FALSE(Schema::dataFileExists(info));
    EXPECT_THROW(Connection::open(info), Error);
    Schema::dropDataFile(info); // nothing left to remove: no error
}

TEST_F(DbSchema, SeveralDataFilesMadeAtOnceWhileTheTemplateIsOutOfDate)
{
    if (onPostgres()) {
        // Another version of the schema left raridi_start behind: the first maker
        // builds it again, the others wait for it.
        Connection admin = Connection::open(ConnectionInfo::postgres(test::testServer(), QStringLiteral("postgres")));
        admin.execScript(QStringLiteral("COMMENT ON DATABASE raridi_start IS 'raridi schema older'"));
    }
    std::vector<ConnectionInfo> infos;
    for (int i = 0; i < 4; ++i)
        infos.push_back(onPostgres() ? ConnectionInfo::postgres(test::testServer(),
                                                                dataFile().database + QStringLiteral("_p%1").arg(i))
                                     : ConnectionInfo::sqlite(tempDir() + QStringLiteral("/p%1.db").arg(i)));
    std::vector<std::string> errors(infos.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < infos.size(); ++i)
        threads.emplace_back([&, i] {
            try {
                Schema::createDataFile(infos[i]);
            } catch (const Error &e) {
                errors[i] = e.what();
            }
        });
    for (auto &t : threads)
        t.join();
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(errors[i], "") << i;
        if (!errors[i].empty())
            continue;
        Connection c = Connection::open(infos[i]);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT val(?)"), {" 12ab"}).toInt(), 12);
        EXPECT_NE(Schema::readCatalogue(c).table(QStringLiteral("XXX")), nullptr);
        c.close();
        Schema::dropDataFile(infos[i]);
    }
}

TEST_F(DbSchema, SqliteDataFilesUseWal)
{
    if (onPostgres())
        GTEST_SKIP() << "SQLite only";
    EXPECT_EQ(cnn().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    EXPECT_EQ(cnn().scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 10000);
    EXPECT_EQ(cnn().scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
}

// Every writer moves a document's change stamp, not only this program's saves: SQL that
// names no stamp (a desktop of an earlier release, a tool, SQL typed by hand) gets a
// fresh one from the data file itself, while the program's own stamp, its taking of a row
// and the payments written into a bill leave it as they wrote it. Then a data file of an
// earlier release (no triggers, rows without stamps) gets them at its opening's step.
TEST_F(DbSchema, EveryWriterMovesTheChangeStamp)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const auto stampOf = [&](const QString &table, qint64 sno) {
        return cnn().scalar(QStringLiteral("SELECT Changestamp FROM %1 WHERE Sno = ?").arg(table), {sno});
    };
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Admissionno, Amount) VALUES (1, 7, 10000)"));
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Admissionno, Amount, Changestamp) VALUES (2, 7, 10000, 42)"));
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Admissionno, Feemonth, Gross, Paid) VALUES (1, 7, 4, 50000, 0)"));
    ASSERT_FALSE(stampOf(QStringLiteral("[Money]"), 1).isNull()) << "an insert that names no stamp";
    EXPECT_GT(stampOf(QStringLiteral("[Money]"), 1).toLongLong(), 0);
    EXPECT_EQ(stampOf(QStringLiteral("[Money]"), 2).toLongLong(), 42) << "an insert that gives its stamp";
    ASSERT_FALSE(stampOf(QStringLiteral("StudentFeestruct"), 1).isNull());

    struct Case {
        const char *what;
        QString table;
        std::function<void()> write;
        bool moves;
    };
    const Case cases[] = {
        {"a column written, the stamp left as it was", QStringLiteral("[Money]"),
         [&] { cnn().exec(QStringLiteral("UPDATE [Money] SET Amount = 9000 WHERE Sno = 2")); }, true},
        {"the row written as it was", QStringLiteral("[Money]"),
         [&] { cnn().exec(QStringLiteral("UPDATE [Money] SET Amount = Amount, Admissionno = Admissionno WHERE Sno = 2")); }, true},
        {"the key written to itself (takeForChange)", QStringLiteral("[Money]"),
         [&] {
             db::Transaction tx(cnn());
             ASSERT_TRUE(db::takeForChange(cnn(), QStringLiteral("[Money]"), QStringLiteral("Sno"), QStringLiteral("Sno = 2"), {}));
             tx.commit();
         },
         false},
        {"a bill's Paid, written by its receipts", QStringLiteral("StudentFeestruct"),
         [&] { cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = COALESCE(Paid, 0) + 100 WHERE Sno = 1")); }, false},
        {"a bill's own column", QStringLiteral("StudentFeestruct"),
         [&] { cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Gross = 60000 WHERE Sno = 1")); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = stampOf(c.table, c.table == QLatin1String("[Money]") ? 2 : 1).toLongLong();
        c.write();
        const qint64 after = stampOf(c.table, c.table == QLatin1String("[Money]") ? 2 : 1).toLongLong();
        EXPECT_EQ(after != before, c.moves) << before << " -> " << after;
        EXPECT_GT(after, 0);
    }
    // The program's own save: the stamp it draws stands, with the row written beside it.
    {
        db::Transaction tx(cnn());
        ASSERT_EQ(db::takeAsShown(cnn(), QStringLiteral("[Money]"), QStringLiteral("Sno"), QStringLiteral("Sno = 2"), {},
                                  stampOf(QStringLiteral("[Money]"), 2).toLongLong()),
                  db::Taken::AsShown);
        cnn().exec(QStringLiteral("UPDATE [Money] SET Amount = 8000 WHERE Sno = 2"));
        const qint64 drawn = db::stampChange(cnn(), QStringLiteral("[Money]"), QStringLiteral("Sno = ?"), {2});
        tx.commit();
        EXPECT_EQ(stampOf(QStringLiteral("[Money]"), 2).toLongLong(), drawn);
    }

    // A data file of an earlier release: no triggers, rows without stamps, and a trigger
    // of an earlier shape. Its opening's step makes them, stamps the rows, drops the old.
    const QString ownTriggers =
        onPostgres() ? QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                      "WHERE NOT t.tgisinternal AND t.tgname LIKE '%\\_stamp\\_%' ESCAPE '\\'")
                     : QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' "
                                      "AND name LIKE '%\\_stamp\\_%' ESCAPE '\\'");
    std::vector<std::pair<QString, QString>> made;
    for (auto rs = cnn().query(ownTriggers); rs.next();)
        made.emplace_back(rs.text(0), rs.text(1));
    // The template's tables that keep a stamp.
    size_t stamped = 0;
    for (const db::TableInfo &t : Schema::templateCatalogue().tables)
        stamped += t.column(QString::fromLatin1(db::kChangeStampColumn)) != nullptr;
    EXPECT_GE(made.size(), 2 * stamped) << "two triggers on each table that has a Changestamp";
    for (const auto &[name, table] : made)
        cnn().execScript(onPostgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)
                                      : QStringLiteral("DROP TRIGGER %1").arg(name));
    cnn().execScript(onPostgres() ? QStringLiteral("CREATE TRIGGER money_stamp_0ld BEFORE UPDATE ON [Money] FOR EACH ROW "
                                                   "EXECUTE FUNCTION raridi_stamp_change()")
                                  : QStringLiteral("CREATE TRIGGER money_stamp_0ld AFTER UPDATE ON [Money] BEGIN SELECT 1; END"));
    cnn().exec(QStringLiteral("UPDATE [Money] SET Changestamp = NULL"));
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Admissionno, Amount) VALUES (3, 8, 7000)"));
    EXPECT_TRUE(stampOf(QStringLiteral("[Money]"), 3).isNull()) << "no trigger left";
    const db::StampTriggerReport r = db::keepStampsMoving(cnn());
    EXPECT_TRUE(r.refused.isEmpty()) << r.refused.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(size_t(r.made.size()), stamped);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Changestamp IS NULL")).toLongLong(), 0)
        << "the rows without a stamp are stamped";
    EXPECT_NE(stampOf(QStringLiteral("[Money]"), 1), stampOf(QStringLiteral("[Money]"), 3));
    qint64 ours = 0;
    for (auto rs = cnn().query(ownTriggers); rs.next();) {
        EXPECT_NE(rs.text(0).toLower(), QStringLiteral("money_stamp_0ld")) << "the earlier shape is dropped";
        ++ours;
    }
    EXPECT_EQ(ours, qint64(made.size()));
    const qint64 before = stampOf(QStringLiteral("[Money]"), 3).toLongLong();
    cnn().exec(QStringLiteral("UPDATE [Money] SET Amount = 6000 WHERE Sno = 3"));
    EXPECT_NE(stampOf(QStringLiteral("[Money]"), 3).toLongLong(), before);
    EXPECT_TRUE(db::keepStampsMoving(cnn()).made.isEmpty()) << "a second opening makes nothing";
}

// The first opening of a file made before the triggers, while another desktop (or the
// sqlite3 shell) keeps a write open on it: the step waits for the file once, as the
// opening of a file that has them waits for such a save, and leaves every table for the
// next opening, which makes them all once the write is done. (SQLite: a server holds
// tables apart, each waited for a moment only.)
TEST_F(DbSchema, AnEarlierFilesTriggersWaitForAHeldWriteOnceAndComeAtTheNextOpening)
{
    if (onPostgres())
        GTEST_SKIP() << "the embedded file's one writer";
    QStringList names;
    for (auto rs = cnn().query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")); rs.next();)
        names << rs.text(0);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &n : names)
        cnn().execScript(QStringLiteral("DROP TRIGGER ") + n);
    db::Connection holder = db::Connection::open(dataFile());
    holder.execScript(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO [Money] (Sno, Amount) VALUES (91, 100);"));
    const db::StampTriggerReport held = db::keepStampsMoving(cnn());
    EXPECT_TRUE(held.made.isEmpty());
    const auto waited = std::count_if(held.refused.begin(), held.refused.end(), [](const QString &r) {
        return !r.contains(QStringLiteral("left for the next opening"));
    });
    EXPECT_EQ(waited, 1) << held.refused.join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(held.refused.size(), 1);
    holder.execScript(QStringLiteral("ROLLBACK"));
    const db::StampTriggerReport next = db::keepStampsMoving(cnn());
    EXPECT_TRUE(next.refused.isEmpty()) << next.refused.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(next.made.size(), held.refused.size());
}

// A save returns the stamp its row ends with, whatever it writes after stampChange in
// its transaction (a remark written last, a line in a savepoint): so the screen that keeps
// it can save again. A stamp drawn in a savepoint that is rolled back, or in a
// transaction that is rolled back, is never written later.
TEST_F(DbSchema, ASaveReturnsTheStampItsRowEndsWith)
{
    raridi::test::leaveBooksUnchecked("its receipt row is written by hand, of no pupil, to follow its stamp alone");
    const auto stampOf = [&](qint64 sno) {
        return cnn().scalar(QStringLiteral("SELECT Changestamp FROM [Money] WHERE Sno = ?"), {sno}).toLongLong();
    };
    const auto stamp = [&](qint64 sno) { return db::stampChange(cnn(), QStringLiteral("[Money]"), QStringLiteral("Sno = ?"), {sno}); };
    const auto write = [&](qint64 sno, const char *remarks) {
        cnn().exec(QStringLiteral("UPDATE [Money] SET Remarks = ? WHERE Sno = ?"), {QString::fromLatin1(remarks), sno});
    };
    struct Case {
        const char *what;
        // The save; the stamp it returns, and whether the row must end with it.
        std::function<qint64()> save;
        bool kept;
    };
    const Case cases[] = {
        {"a column written after the stamp", [&] {
             db::Transaction tx(cnn());
             const qint64 s = stamp(1);
             write(1, "PAID LATE");
             tx.commit();
             return s;
         }, true},
        {"the row written in a savepoint after the stamp", [&] {
             db::Transaction tx(cnn());
             const qint64 s = stamp(1);
             {
                 db::Transaction inner(cnn());
                 write(1, "IN PART");
                 inner.commit();
             }
             tx.commit();
             return s;
         }, true},
        {"a stamp of a savepoint rolled back", [&] {
             db::Transaction tx(cnn());
             write(1, "OUTER");
             qint64 s = 0;
             {
                 db::Transaction inner(cnn());
                 s = stamp(1);
                 inner.rollback();
             }
             tx.commit();
             return s;
         }, false},
        {"a stamp of a transaction rolled back, then another save", [&] {
             qint64 s = 0;
             {
                 db::Transaction tx(cnn());
                 s = stamp(1);
                 tx.rollback();
             }
             db::Transaction tx(cnn());
             write(1, "NEXT");
             tx.commit();
             return s;
         }, false},
    };
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Admissionno, Amount) VALUES (1, 7, 10000)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = stampOf(1);
        const qint64 returned = c.save();
        const qint64 after = stampOf(1);
        EXPECT_NE(after, before) << "every save moves the stamp";
        EXPECT_EQ(after == returned, c.kept) << returned << " returned, " << after << " stored";
    }
}

TEST(DbSchemaText, TemplateIsGatheredFromTheAreas)
{
    const QString text = Schema::schemaTemplate();
    EXPECT_TRUE(text.contains(QLatin1String("CREATE TABLE XXX")));
    EXPECT_TRUE(text.contains(QLatin1String("CREATE TABLE Raridi")));
    EXPECT_EQ(Schema::schemaHash().size(), 64);
}

TEST(DbSchemaText, KindsOfDeclaredTypes)
{
    struct Case {
        const char *declared;
        int length;
        const char *kind;
    } cases[] = {
        {"INTEGER", -1, "integer"},       {"int4", -1, "integer"},
        {"BIGINT", -1, "bigint"},         {"DOUBLE  PRECISION", -1, "double"},
        {"amount", -1, "amount"},         {"VARCHAR(20)", -1, "varchar(20)"},
        {"character varying", 50, "varchar(50)"}, {"TEXT", -1, "text"},
        {"time without time zone", -1, "time"}, {"timestamp without time zone", -1, "timestamp"},
        {"SMALLINT", -1, "smallint"},     {"bytea", -1, "blob"},
        {"DATE", -1, "date"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Schema::normaliseKind(QString::fromLatin1(c.declared), c.length), QString::fromLatin1(c.kind))
            << c.declared;
}

} // namespace
