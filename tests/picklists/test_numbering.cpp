// The framework's record numbering and its meeting with the common numbering in XXX.
#include "common/NumberReservation.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/FrameworkNumbering.h"
#include "platform/ComputerName.h"
#include "platform/RunLock.h"
#include "support/TestDb.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <set>

using namespace raridi;
using namespace raridi::picklists;

namespace {

// Plays a desktop for the length of a scope.
struct Desk {
    // The initialiser reads the present name before the body replaces it, so the destructor has
    // the right name to put back. Scopes can follow one another in a loop without one desk leaking
    // into the next.
    explicit Desk(const QString &name) : previous(platform::computerName()) { platform::setComputerName(name); }
    ~Desk() { platform::setComputerName(previous); }
    QString previous;
};

class FrameworkNumberingTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        if (childRole().isEmpty()) // a child works on its parent's table
            cnn().exec("CREATE TABLE TNum (Sno INTEGER, Sname VARCHAR(50), Sdate DATE)");
        // Each test begins as DESK-A, so a hold that a routine writes carries this name unless a
        // Desk scope is open.
        platform::setComputerName("DESK-A");
    }
    void TearDown() override
    {
        platform::setComputerName(QString());
        DbTest::TearDown();
    }
    // Saves plain records. The name is built from the number, so rows({3}) also gives the code N3,
    // on which the typed-code test relies.
    void rows(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            cnn().exec("INSERT INTO TNum (Sno, Sname) VALUES (?, ?)", {n, QString("N%1").arg(n)});
    }
    // A hold of `desk`, written by another run unless `run` says otherwise.
    void reserveAs(const QString &desk, int number, const QString &run = QStringLiteral("0123456789abcdef0123456789abcdef"))
    {
        // The key is the table name joined to the number, for example TNum5. The routines under
        // test use the same form, so a row written here meets their holds on one key.
        cnn().exec("INSERT INTO XXX (Sno, [No], [Name], CL, Runid) VALUES (?, ?, ?, ?, ?)",
                   {QString("TNum%1").arg(number), number, "TNum", desk, run});
    }
    QString holderOf(const QString &key)
    {
        return cnn().scalar("SELECT CL FROM XXX WHERE Sno = ?", {key}).toString();
    }
};

} // namespace

TEST_F(FrameworkNumberingTest, NextNumberFillsTheLowestGapElseTakesTheTop)
{
    struct Case {
        const char *what;
        std::vector<int> used;
        std::vector<int> reservedElsewhere;
        int expected;
    };
    // Three cases need care. In 5-9 the search begins at the lowest used number, so 1 to 4 are no
    // gap. In 1, 1, 2, 4 there are four rows for the range 1 to 4, yet 3 is free. In the last case
    // seven records and one hold make eight for the range 1 to 8, but 2 is in both, so 4 is still
    // free; a plain comparison of counts would miss it.
    const Case cases[] = {
        {"empty table", {}, {}, 1},
        {"1-9 without a gap", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 10},
        {"1-9, 10 held elsewhere", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}, 11},
        {"1-5 and 7-9", {1, 2, 3, 4, 5, 7, 8, 9}, {}, 6},
        {"1-5 and 7-9, 6 held elsewhere", {1, 2, 3, 4, 5, 7, 8, 9}, {6}, 10},
        {"5-9: numbers below are never offered", {5, 6, 7, 8, 9}, {}, 10},
        {"1, 2, 5", {1, 2, 5}, {}, 3},
        {"gap high in a long range", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20}, {}, 17},
        {"duplicate rows do not hide a gap", {1, 1, 2, 4}, {}, 3},
        {"held number also saved counts once", {1, 2, 3, 5, 6, 7, 8}, {2}, 4},
    };
    for (const auto &c : cases) {
        cnn().exec("DELETE FROM TNum");
        cnn().exec("DELETE FROM XXX");
        for (int n : c.used)
            rows({n});
        for (int n : c.reservedElsewhere)
            reserveAs("DESK-B", n);
        // The call both finds the number and writes its hold. That is why the next line finds
        // DESK-A on the key, and why XXX has to be emptied along with TNum before each case.
        EXPECT_EQ(GetNextReservedNumber("Sno", "TNum", cnn()), c.expected) << c.what;
        EXPECT_EQ(holderOf(QString("TNum%1").arg(c.expected)), "DESK-A") << c.what;
    }
}

TEST_F(FrameworkNumberingTest, SuccessiveCallsNeverRepeatANumber)
{
    rows({1, 2, 5, 6});
    std::set<int> got;
    for (int i = 0; i < 6; ++i) {
        // The desks alternate and no record is saved between calls, so only the hold rows keep the
        // numbers apart. A desktop's own earlier holds must be skipped as well as the other's. The
        // gaps 3 and 4 go first, then the numbers above 6.
        Desk d(i % 2 ? "DESK-B" : "DESK-A");
        EXPECT_TRUE(got.insert(GetNextReservedNumber("Sno", "TNum", cnn())).second);
    }
    EXPECT_EQ(got, (std::set<int>{3, 4, 7, 8, 9, 10}));
}

TEST_F(FrameworkNumberingTest, DatedFormMovesTheDocumentDateAndSearchesThatDay)
{
    auto add = [&](int n, Date d) { cnn().exec("INSERT INTO TNum (Sno, Sdate) VALUES (?, ?)", {n, d}); };
    add(1, Date(2024, 3, 5));
    add(2, Date(2024, 3, 10));
    add(4, Date(2024, 3, 10));
    add(3, Date(2024, 3, 1));
    // The date goes in by pointer and is changed by the call. It moves from 5 to 10 March, which
    // here is both the latest date in the table and the date of its highest number. The only gap
    // of that day, between 2 and 4, is 3, and since another day has it the answer is 5.
    Date doc(2024, 3, 5);
    // On 10 March the numbers 2 and 4 are used; 3 is a record of another day.
    EXPECT_EQ(GetNextReservedNumber("Sno", "TNum", cnn(), &doc, "Sdate"), 5);
    EXPECT_EQ(doc, Date(2024, 3, 10));
    // On 1 April: 20 and 23; 21 is a record of another day and is never offered.
    add(20, Date(2024, 4, 1));
    add(23, Date(2024, 4, 1));
    add(21, Date(2024, 3, 1));
    EXPECT_EQ(FindFreeNumberOnDate(Date(2024, 4, 1), "Sdate", "Sno", "TNum", cnn()), 22);
    // Zero stands for no number found: no record carries 2 April, so there is no range in which to
    // look for a gap.
    EXPECT_EQ(FindFreeNumberOnDate(Date(2024, 4, 2), "Sdate", "Sno", "TNum", cnn()), 0);
}

TEST_F(FrameworkNumberingTest, TypedNumbersAndCodes)
{
    rows({3});
    // The result and the row are separate facts. True does not mean that a hold was written:
    // blank, zero, negative, non-numeric and already saved numbers are all accepted without one.
    struct Case {
        const char *typed;
        bool result;
        bool rowWritten;
    };
    const Case numbers[] = {
        {"", true, false}, {"0", true, false}, {"-4", true, false}, {"AB", true, false},
        {"3", true, false},   // an existing record
        {"12", true, true},   // free: reserved now
        {"12", true, true},   // reserved already (by this desktop)
        {"07", true, true},   // as typed: the key is TNum07, not TNum7
    };
    for (const auto &c : numbers) {
        EXPECT_EQ(ReserveTypedNumber(c.typed, "Sno", "TNum", cnn()), c.result) << c.typed;
        // The count must be exactly 1, so the second "12" also proves that reserving a number
        // again under the same desktop adds no second row.
        const bool written = cnn().scalar("SELECT COUNT(*) FROM XXX WHERE Sno = ?", {QString("TNum") + c.typed}).toInt() == 1;
        EXPECT_EQ(written, c.rowWritten) << c.typed;
    }
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM XXX WHERE Sno = 'TNum7'").toInt(), 0);
    EXPECT_TRUE(ReserveTypedCode("  ", "Sname", "TNum", cnn()));
    EXPECT_TRUE(ReserveTypedCode("n3", "Sname", "TNum", cnn())); // an existing code, any case
    // The key is compared in capitals, so a hold would be found whether it had been written as
    // typed, n3, or as saved, N3.
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM XXX WHERE upper(Sno) = 'TNUMN3'").toInt(), 0);
}

TEST_F(FrameworkNumberingTest, ReservedElsewhereAndRelease)
{
    rows({1});
    reserveAs("DESK-B", 5);
    // The blanks around the name are deliberate: the hold still counts as this run's own, both in
    // the check of "6" and in the release further down.
    reserveAs(" DESK-A ", 6, platform::runId()); // this run
    reserveAs("", 7, platform::runId());
    reserveAs("DESK-A", 12); // this desktop's name, another run of the program
    cnn().exec("INSERT INTO XXX (Sno, [No], [Name], CL) VALUES ('TNum1', 1, 'TNum', 'DESK-B')");
    struct Case {
        const char *typed;
        bool result;
        const char *holder;
    };
    const Case cases[] = {
        {"5", false, "DESK-B"},
        {"6", true, "?"},   // this run
        {"7", false, ""},   // a row naming no desktop counts as another's, whatever its run
        {"12", false, "DESK-A"}, // one desktop name, two programs: not this run's
        {"1", true, "?"},   // an existing record is not a reservation
        {"8", true, "?"},
        {"0", true, "?"},
    };
    for (const auto &c : cases) {
        // The question mark shows whether the routine touched the holder at all. An empty string
        // could not do that, because it is the expected holder of 7.
        QString holder = "?";
        EXPECT_EQ(CheckNumberReservedElsewhere(c.typed, "Sno", "Sname", "TNum", cnn(), &holder), c.result) << c.typed;
        EXPECT_EQ(holder, c.holder) << c.typed;
    }

    // The release takes the number now in the box and, by reference, the one held before. It drops
    // the old hold if it belongs to this run, and then moves `last` on to the new number, even
    // when the old row had to stay.
    QString last = "5"; // another desktop's row stays
    ReleaseNumberReservation("9", last, "Sno", "Sname", "TNum", cnn());
    EXPECT_EQ(last, "9");
    EXPECT_EQ(holderOf("TNum5"), "DESK-B");
    last = "12"; // this desktop's name, another run: stays
    ReleaseNumberReservation("10", last, "Sno", "Sname", "TNum", cnn());
    EXPECT_EQ(holderOf("TNum12"), "DESK-A");
    last = "6";
    ReleaseNumberReservation("10", last, "Sno", "Sname", "TNum", cnn());
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM XXX WHERE Sno = 'TNum6'").toInt(), 0);
    // With no earlier number there is nothing to drop, but `last` must still take the new number
    // so that the next release knows it.
    last = "";
    ReleaseNumberReservation("11", last, "Sno", "Sname", "TNum", cnn());
    EXPECT_EQ(last, "11");
}

TEST_F(FrameworkNumberingTest, AWriteFailureOtherThanADuplicateIsReported)
{
    rows({1, 2});
    // Either trigger refuses every insert into XXX with an error that is not a key clash. Taken
    // for a number already held, it would send the search on to further numbers, none of which
    // could be written either.
    if (onPostgres()) {
        cnn().execScript("CREATE FUNCTION refuse_xxx() RETURNS trigger LANGUAGE plpgsql AS "
                         "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
                         "CREATE TRIGGER refuse BEFORE INSERT ON xxx FOR EACH ROW EXECUTE FUNCTION refuse_xxx()");
    } else {
        cnn().execScript("CREATE TRIGGER refuse BEFORE INSERT ON XXX BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    // The two routines report the same failure differently: the automatic one throws, the typed
    // one returns false. A caller has to handle both ways.
    EXPECT_THROW(GetNextReservedNumber("Sno", "TNum", cnn()), db::Error);
    EXPECT_FALSE(ReserveTypedNumber("12", "Sno", "TNum", cnn()));
}

TEST_F(FrameworkNumberingTest, ADeletedRecordsNumberIsNeverHandedOutAgain)
{
    rows({1, 2, 3, 4});
    cnn().exec("DELETE FROM TNum WHERE Sno = 2");
    // Retiring leaves a row for TNum2 in XXX under RetiredHolder. Without it the lowest gap would
    // be 2; with it 1 to 4 are all taken and 5 is next.
    RetireNumber("2", "Sno", "TNum", cnn());
    EXPECT_EQ(GetNextReservedNumber("Sno", "TNum", cnn()), 5);
    // The top number of the table too, and by the common numbering as well.
    cnn().exec("DELETE FROM TNum WHERE Sno = 4");
    RetireNumber("4", "Sno", "TNum", cnn());
    const auto common = common::ReserveNextNumber("Sno", "TNum", cnn());
    ASSERT_TRUE(common.has_value());
    // At this point 1 and 3 are records, 2 and 4 are retired and 5 is held from the call above, so
    // the first number past them all is 6.
    EXPECT_EQ(*common, 6);
    // Typing it is refused on both kinds of screen, whoever asks.
    QString holder;
    EXPECT_FALSE(CheckNumberReservedElsewhere("2", "Sno", "Sname", "TNum", cnn(), &holder));
    EXPECT_EQ(holder, RetiredHolder);
    EXPECT_FALSE(common::ReserveEnteredNumber("Sno", "TNum", QString("4"), &holder, cnn()));
    // And no desktop's release removes it.
    QString last = "2";
    {
        // Even a desktop that bears the very name written in the retired row must not be able to
        // release it.
        Desk d(RetiredHolder);
        ReleaseNumberReservation("3", last, "Sno", "Sname", "TNum", cnn());
    }
    // The first release has moved `last` on to "3", so it is set back to aim at the retired number
    // again.
    last = "2";
    ReleaseNumberReservation("3", last, "Sno", "Sname", "TNum", cnn());
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM XXX WHERE Sno = 'TNum2'").toInt(), 1);
}

TEST_F(FrameworkNumberingTest, TheTwoFamiliesNeverHandOutTheSameNumber)
{
    rows({1, 2, 4, 8});
    // The common numbering works through its own connection, so it learns of the framework's holds
    // from the database and not from anything kept in the first connection.
    db::Connection second = openSecond();
    std::set<qint64> got;
    for (int i = 0; i < 20; ++i) {
        qint64 n = 0;
        if (i % 2 == 0) {
            Desk d("DESK-A");
            n = GetNextReservedNumber("Sno", "TNum", cnn());
        } else {
            Desk d("DESK-B");
            auto c = common::ReserveNextNumber("Sno", "TNum", second);
            ASSERT_TRUE(c.has_value());
            n = *c;
        }
        EXPECT_TRUE(got.insert(n).second) << "number " << n << " handed out twice";
        // Multiples of 3 are even and odd in turn, so numbers from both families become records
        // while others stay as holds only.
        if (i % 3 == 0) // some become records at once
            cnn().exec("INSERT INTO TNum (Sno) VALUES (?)", {n});
    }
    // The framework filled the gaps 3, 5, 6, 7 that the common numbering never offers.
    for (qint64 n : {3, 5, 6, 7})
        EXPECT_TRUE(got.count(n)) << n;
}

// Two desktops in two processes: this one takes numbers with the framework routine,
// a child process with the common one, both as fast as they can, on one table.
TEST_F(FrameworkNumberingTest, TwoProcessesNeverShareANumber)
{
    // A child that came into this test must not start a child of its own.
    if (!childRole().isEmpty())
        return; // the child runs NumberingChild below
    rows({1, 3, 6, 10});
    // The child is started before this process begins its own loop, so that the two can compete
    // for numbers. The role given here is the one NumberingChild checks for.
    auto child = startChild("FrameworkNumberingTest.NumberingChild", "common");
    std::set<qint64> mine;
    for (int i = 0; i < 40; ++i) {
        const int n = GetNextReservedNumber("Sno", "TNum", cnn());
        EXPECT_TRUE(mine.insert(n).second);
        if (i % 4 == 0)
            cnn().exec("INSERT INTO TNum (Sno) VALUES (?)", {n});
    }
    ASSERT_TRUE(child->waitForFinished(120000));
    const QString out = QString::fromUtf8(child->readAllStandardOutput());
    ASSERT_EQ(child->exitCode(), 0) << out.toStdString() << child->readAllStandardError().toStdString();
    int theirs = 0;
    std::set<qint64> childs;
    for (const QString &line : out.split('\n')) {
        if (!line.startsWith("NUMBER "))
            continue;
        // Seven characters are skipped, the length of the prefix with its blank. Lines without the
        // prefix are the test runner's own output.
        const qint64 n = line.mid(7).toLongLong();
        ++theirs;
        EXPECT_FALSE(mine.count(n)) << "both desktops took " << n;
        EXPECT_TRUE(childs.insert(n).second) << "the other desktop took " << n << " twice";
    }
    // The count equals the child's loop, so lost output cannot pass for an absence of clashes.
    EXPECT_EQ(theirs, 40);
    // Every number either desktop took is still held: a record or its reservation row.
    for (const std::set<qint64> *taken : {&mine, &childs})
        for (qint64 n : *taken)
            EXPECT_GT(cnn().scalar("SELECT COUNT(*) FROM TNum WHERE Sno = ?", {n}).toInt()
                          + cnn().scalar("SELECT COUNT(*) FROM XXX WHERE Sno = ?", {QString("TNum%1").arg(n)}).toInt(),
                      0)
                << n;
}

TEST_F(FrameworkNumberingTest, NumberingChild)
{
    if (childRole() != "common")
        GTEST_SKIP() << "runs only as the child of TwoProcessesNeverShareANumber";
    // Replaces the DESK-A given by SetUp, so that the two processes hold numbers under different
    // names.
    platform::setComputerName("DESK-CHILD");
    for (int i = 0; i < 40; ++i) {
        auto n = common::ReserveNextNumber("Sno", "TNum", cnn());
        ASSERT_TRUE(n.has_value()) << common::lastReservationError().toStdString();
        printf("NUMBER %lld\n", (long long)*n);
        // Output to a pipe is buffered, so each number is pushed out at once and is not lost
        // should the process end abruptly.
        fflush(stdout);
        if (i % 5 == 0)
            cnn().exec("INSERT INTO TNum (Sno) VALUES (?)", {*n});
    }
}

TEST_F(FrameworkNumberingTest, NavigationKeys)
{
    struct Case {
        const char *what;
        std::vector<int> used;
        int key;
        const char *from;
        const char *to;
    };
    // PageUp and PageDown go to the nearest saved record below or above, whether or not the
    // starting number is itself a record: from 6 up is 5. Where there is none, the text comes back
    // unchanged. Insert gives a number instead, by the lowest-gap rule.
    const Case cases[] = {
        {"empty table PageUp", {}, Qt::Key_PageUp, "4", "4"},
        {"empty table PageDown", {}, Qt::Key_PageDown, "4", "4"},
        {"PageDown from 2", {1, 2, 5}, Qt::Key_PageDown, "2", "5"},
        {"PageUp from 2", {1, 2, 5}, Qt::Key_PageUp, "2", "1"},
        {"PageUp from a number no record has", {1, 2, 5}, Qt::Key_PageUp, "6", "5"},
        {"PageDown from a number no record has", {1, 2, 5}, Qt::Key_PageDown, "6", "6"},
        {"PageUp on the first", {1, 2, 5}, Qt::Key_PageUp, "1", "1"},
        {"PageDown on the last", {1, 2, 5}, Qt::Key_PageDown, "5", "5"},
        {"Insert takes the lowest gap", {1, 2, 5}, Qt::Key_Insert, "5", "3"},
        {"Insert on an empty table", {}, Qt::Key_Insert, "", "1"},
        {"other keys do nothing", {1, 2, 5}, Qt::Key_Return, "2", "2"},
    };
    for (const auto &c : cases) {
        cnn().exec("DELETE FROM TNum");
        cnn().exec("DELETE FROM XXX");
        for (int n : c.used)
            rows({n});
        QString field = "Sno";
        EXPECT_EQ(NavigateRecordKeys(c.key, c.from, field, "TNum", cnn()), c.to) << c.what;
    }
}
