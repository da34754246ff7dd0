// The schema template, data files made from it and the reading of their structure.

#include "support/TestDb.h"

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
