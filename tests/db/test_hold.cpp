// A data file held for a whole-file action: taken only while no other connection has it
// open, keeping others out until it ends, and given up when the program that held it
// dies (PostgreSQL: the database takes sessions again).

#include "support/TestDb.h"

#include <QFileInfo>
#include <QThread>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbHold : public test::DbTest {};

// Run only by the test below: holds the parent's data file until it is killed.
TEST_F(DbHold, Child)
{
    if (childRole().isEmpty())
        GTEST_SKIP() << "runs only as the holding program of DbHold";
    cnn().close();
    FileHold hold(dataFile());
    QFile(qEnvironmentVariable("RARIDI_TEST_HELD")).open(QIODevice::WriteOnly);
    for (;;)
        QThread::sleep(1);
}

TEST_F(DbHold, KeepsOthersOutUntilItEndsOrItsProgramDies)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    cnn().close();
    // Refused while another connection has the file open.
    {
        Connection other = openSecond();
        EXPECT_THROW(FileHold hold(dataFile()), OpenElsewhere);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 0);
    }
    // Taken, and the others are out until it ends; the action works through it.
    {
        FileHold hold(dataFile());
        hold.connection().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
        EXPECT_THROW(FileHold second(dataFile()), OpenElsewhere);
        EXPECT_THROW(Connection::open(dataFile()), DataFileHeld);
    }
    EXPECT_EQ(openSecond().scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("PATNA"));

    // A program that dies holding the file leaves it to the next one that opens it.
    const QString held = tempDir() + QStringLiteral("/held");
    auto holder = startChild(QStringLiteral("DbHold.Child"), QStringLiteral("holder"),
                             {QStringLiteral("RARIDI_TEST_HELD=") + held});
    ASSERT_TRUE(waitForSignFile(held));
    try {
        Connection::open(dataFile());
        ADD_FAILURE() << "the held data file was opened";
    } catch (const DataFileHeld &e) {
        EXPECT_EQ(e.message(), DataFileHeld::words(DataFileHeld::shortNameOf(dataFile())));
        EXPECT_TRUE(e.message().contains(QStringLiteral("is being changed as a whole on another desktop")))
            << qPrintable(e.message());
    }
    holder->kill();
    holder->waitForFinished();
    EXPECT_EQ(openSecond().scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("PATNA"));
    FileHold again(dataFile());
}

} // namespace

namespace {

// A hold tells who holds the file: a second hold is refused as held by a tool, with the
// words the first gave for itself, and anyone can ask whether a tool holds the file and
// which; one refused because another connection has the file open is not taken for a
// tool's, and nobody holds the file once the hold ends.
TEST_F(DbHold, AHoldNamesItsHolderToThoseItKeepsOut)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    cnn().close();
    struct Case {
        const char *what;
        QString holder;
    };
    const Case cases[] = {{"a holder that names itself", QStringLiteral("Repair Database on DESK-2")},
                          {"a holder that gave no words", QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Schema::toolHolding(dataFile()), std::nullopt);
        {
            FileHold hold(dataFile(), FileHold::Session::Keep, c.holder);
            EXPECT_EQ(Schema::toolHolding(dataFile()), std::optional<QString>(c.holder));
            try {
                FileHold second(dataFile(), FileHold::Session::None, QStringLiteral("Clear Data on DESK-3"));
                ADD_FAILURE() << "a second hold was taken";
            } catch (const HeldByTool &e) {
                EXPECT_EQ(e.holder(), c.holder);
            }
            // The refused hold has not put its own words in place of the holder's.
            EXPECT_EQ(Schema::toolHolding(dataFile()), std::optional<QString>(c.holder));
        }
        EXPECT_EQ(Schema::toolHolding(dataFile()), std::nullopt);
    }
    Connection other = openSecond();
    other.scalar(QStringLiteral("SELECT COUNT(*) FROM City"));
    try {
        FileHold hold(dataFile(), FileHold::Session::Keep, QStringLiteral("Repair Database on DESK-2"));
        ADD_FAILURE() << "the hold was taken while another connection has the file open";
    } catch (const HeldByTool &e) {
        ADD_FAILURE() << "taken for a tool's hold: " << qPrintable(e.holder());
    } catch (const OpenElsewhere &) {
    }
    EXPECT_EQ(Schema::toolHolding(dataFile()), std::nullopt);
}

} // namespace
