// A full disk under an embedded data file: the layer says so with db::DiskFull, keeps
// the file as it was, and leaves no half-made data file behind. The database server's
// full disk is the same failure in the same words.

#include "support/FullDisk.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbDiskFull : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        if (onPostgres())
            GTEST_SKIP() << "the server's disk is the server's: nothing of it lies in the home folder";
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    }

    QStringList classes()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode"));
        while (rs.next())
            out << rs.text(0);
        return out;
    }
};

// A save that needs more room than the disk has left is refused as a full disk (the
// engine's "database or disk is full"), all of it: the rows it had written are undone
// and the file reads as before, and once there is room again the save goes through.
// Opening a data file whose shared memory cannot grow (the system's "no space left",
// an I/O error to the engine) is a full disk too, not "disk I/O error".
TEST_F(DbDiskFull, AWriteOrAnOpeningOnAFullDiskIsRefusedAsSuchAndChangesNothing)
{
    const QString big(200000, QLatin1Char('x'));
    auto save = [&](Connection &c) {
        Transaction tx(c);
        c.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, 'LKG')"));
        c.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, ?)"), {big});
        tx.commit();
    };
    {
        test::FullDisk full(tempDir(), 4096);
        try {
            save(cnn());
            ADD_FAILURE() << "saved on a full disk";
        } catch (const DiskFull &e) {
            EXPECT_EQ(e.message(), QStringLiteral("database or disk is full"));
        }
        EXPECT_GT(full.refused(), 0);
        EXPECT_EQ(classes(), QStringList({"NURSERY"}));
    }
    save(cnn());
    EXPECT_EQ(classes().size(), 3);

    // Opened anew with no room for its shared memory.
    cnn().close();
    ASSERT_FALSE(QFile::exists(dataFile().path + QStringLiteral("-shm")));
    {
        test::FullDisk full(tempDir());
        try {
            Connection::open(dataFile());
            ADD_FAILURE() << "opened with no room for the shared memory";
        } catch (const DiskFull &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot open the data file ") + dataFile().path))
                << qPrintable(e.message());
            EXPECT_TRUE(e.message().endsWith(QLatin1String("database or disk is full"))) << qPrintable(e.message());
        }
    }
    Connection again = Connection::open(dataFile());
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 3);
    EXPECT_EQ(again.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A new data file on a full disk: refused as a full disk at whatever point the disk
// filled up, and nothing is left under its name or any other in the folder; with room
// the same name makes a whole data file.
TEST_F(DbDiskFull, ANewDataFileOnAFullDiskLeavesNothingBehind)
{
    const QString folder = tempDir() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(folder));
    const ConnectionInfo made = ConnectionInfo::sqlite(folder + QStringLiteral("/ABC.db"));
    for (const long long room : {0LL, 4096LL, 200000LL}) {
        SCOPED_TRACE(room);
        test::FullDisk full(folder, room);
        EXPECT_THROW(Schema::createDataFile(made), DiskFull);
        EXPECT_GT(full.refused(), 0);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        EXPECT_FALSE(Schema::dataFileExists(made));
    }
    Schema::createDataFile(made);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"ABC.db"}));
    Connection c = Connection::open(made);
    EXPECT_EQ(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 0);
}

// The database server's disk with no room left (its disk_full, as when a table's file
// cannot grow) is the full disk of the embedded files: db::DiskFull in the same words,
// whatever the server's own text, and the save it stopped is undone whole.
class ServerDiskFull : public test::DbTest {};

TEST_F(ServerDiskFull, TheServersFullDiskIsAFullDiskInTheSameWords)
{
    if (!onPostgres())
        GTEST_SKIP() << "the embedded file's full disk is DbDiskFull's";
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    // What the server says when a write finds no room (raised here, as the server
    // raises it for a file it cannot extend).
    const QString noRoom = QStringLiteral(
        "DO $$ BEGIN RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' "
        "USING ERRCODE = 'disk_full'; END $$");
    for (const bool inSave : {false, true}) {
        SCOPED_TRACE(inSave ? "inside a save" : "a statement alone");
        try {
            if (inSave) {
                Transaction tx(cnn());
                cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, 'LKG')"));
                cnn().exec(noRoom);
                tx.commit();
            } else {
                cnn().exec(noRoom);
            }
            ADD_FAILURE() << "no failure on a full disk";
        } catch (const DiskFull &e) {
            EXPECT_EQ(e.message(), DiskFull::reason());
            EXPECT_EQ(e.message(), QStringLiteral("database or disk is full"));
        }
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 1);
    }
    // Once there is room the same save goes through.
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, 'LKG')"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 2);
}

} // namespace
