// The audit row belongs to the save it records: same connection, same transaction,
// real date and time values.

#include "common/UserLog.h"

#include "common/AppState.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Each test gets an operator name and a small table, TLogHostal, that stands for the record being
// saved, so the log row and the record can be counted against each other.
class UserLogTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the connection.
        if (IsSkipped())
            return;
        app().currentUser = QStringLiteral("ANITA");
        cnn().execScript("CREATE TABLE TLogHostal (Code INTEGER, Name VARCHAR(40))");
    }
    void TearDown() override
    {
        // The application state outlives a single test, so the name is cleared to keep it from
        // reaching later ones.
        app().currentUser.clear();
        DbTest::TearDown();
    }
    int logRows() { return cnn().scalar("SELECT COUNT(*) FROM Userlog").toInt(); }
};

TEST_F(UserLogTest, WritesTheRowWithRealDateAndTime)
{
    // The time carries 400 milliseconds on purpose. The stored value must come back as 14:05:09
    // exactly, because QTime equality also compares milliseconds.
    WriteUserLogAt(cnn(), "ANITA", "Hostal", "15", UserLogAction::Created,
                   QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 400)));
    // Selected by date range and ordered by time, as the login register reads it.
    auto rs = cnn().query("SELECT * FROM Userlog WHERE udate BETWEEN ? AND ? ORDER BY utime",
                          {Date(2024, 3, 1), Date(2024, 3, 31)});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("USERNAME"), "ANITA");
    EXPECT_EQ(rs.text("rectype"), "Hostal");
    EXPECT_EQ(rs.text("Recno"), "15");
    EXPECT_EQ(rs.date("UDate"), Date(2024, 3, 3));
    EXPECT_EQ(rs.time("UTime"), QTime(14, 5, 9));
    EXPECT_EQ(rs.text("action"), "Created");
    EXPECT_FALSE(rs.next());
}

TEST_F(UserLogTest, TakesTheOperatorAndTodayAndNumbersAsText)
{
    // Stored times have whole seconds, so a row written at 14:05:09.400 reads back as
    // 14:05:09.000, earlier than the real moment. The margins on both sides absorb that loss.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    WriteUserLog(cnn(), "Fee-Month", 12, UserLogAction::Deleted);
    auto rs = cnn().query("SELECT * FROM Userlog");
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("Username"), "ANITA");
    EXPECT_EQ(rs.text("Recno"), "12");
    EXPECT_EQ(rs.text("Action"), "Deleted");
    // Date and time are joined before comparing, so a run that crosses midnight still passes;
    // comparing the time alone would not.
    const QDateTime at(rs.date("udate").qdate(), rs.time("utime"));
    EXPECT_GE(at, before.addSecs(-1));
    EXPECT_LE(at, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(UserLogTest, CommittedSaveKeepsItsRowAndAFailedSaveLeavesNone)
{
    {
        db::Transaction tx(cnn());
        cnn().exec("INSERT INTO TLogHostal (Code, Name) VALUES (1, 'GIRLS')");
        WriteUserLog(cnn(), "Hostal", "1", UserLogAction::Created);
        tx.commit();
    }
    EXPECT_EQ(logRows(), 1);

    // A save that fails after its log row was written: the row goes with it.
    try {
        // The transaction lives inside the try block, so the exception destroys it and rolls back
        // before the handler runs. The counts below then see only the first save: one log row and
        // the GIRLS record.
        db::Transaction tx(cnn());
        cnn().exec("INSERT INTO TLogHostal (Code, Name) VALUES (2, 'BOYS')");
        WriteUserLog(cnn(), "Hostal", "2", UserLogAction::Created);
        // The failure comes after both inserts have succeeded, which is the case where a log row
        // written outside the transaction would be left behind.
        cnn().exec("INSERT INTO NoSuchTable (x) VALUES (1)");
        tx.commit();
        FAIL() << "the failing statement did not throw";
    } catch (const db::Error &) {
    }
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TLogHostal").toInt(), 1);
}

TEST_F(UserLogTest, TheRowIsNotSeenByAnotherDesktopBeforeTheSaveCommits)
{
    // A second connection is needed because a transaction sees its own uncommitted rows; counting
    // through cnn() would give 1 even before the commit.
    db::Connection other = openSecond();
    db::Transaction tx(cnn());
    WriteUserLog(cnn(), "Hostal", "3", UserLogAction::Modified);
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM Userlog").toInt(), 0);
    tx.commit();
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM Userlog").toInt(), 1);
}

} // namespace
