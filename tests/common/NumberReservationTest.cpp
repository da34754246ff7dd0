// Record numbers reserved per desktop in table XXX: the next number, typed numbers
// and keys, releases, and several processes reserving at once.

#include "common/NumberReservation.h"

#include "platform/ComputerName.h"
#include "platform/RunLock.h"
#include "support/BooksCheck.h"
#include "support/MadeContention.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

const QString kMe = QStringLiteral("DESK-A");
const QString kOtherRun = QStringLiteral("0123456789abcdef0123456789abcdef");

class Reservation : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        platform::setComputerName(kMe);
        if (!childRole().isEmpty())
            return; // a child works on its parent's data file as it is
        cnn().execScript(QStringLiteral("CREATE TABLE TstExam (Examno INTEGER, Examname VARCHAR(40));"
                                        "CREATE TABLE TstVch (Vno VARCHAR(20), Amount INTEGER)"));
    }
    void TearDown() override
    {
        platform::setComputerName(QString());
        DbTest::TearDown();
    }

    void save(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            cnn().exec(QStringLiteral("INSERT INTO TstExam (Examno) VALUES (?)"), {n});
    }
    void saveKeys(std::initializer_list<const char *> keys)
    {
        for (const char *k : keys)
            cnn().exec(QStringLiteral("INSERT INTO TstVch (Vno) VALUES (?)"), {QString::fromLatin1(k)});
    }
    // A hold of `computer`, written by another run of the program unless `run` is given.
    void hold(const QString &key, const QString &computer, const QString &run = kOtherRun)
    {
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, 'TstExam', 'Examno', '', ?, ?)"),
                   {key, computer, run.isEmpty() ? db::Param::null() : db::Param(run)});
    }
    // Sno -> Cn of every reservation.
    QMap<QString, QString> reservations()
    {
        QMap<QString, QString> out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Cn FROM XXX"));
        while (rs.next())
            out.insert(rs.text(0), rs.text(1));
        return out;
    }
};

// A reservation outside a transaction that meets another desktop's transaction (made on
// purpose on PostgreSQL) is made again and holds its number once; when every try meets
// one it fails in those words. Inside a transaction the contention goes on to the
// caller's transaction, which alone can be run again.
TEST_F(Reservation, AHoldThatMeetsAnotherDesktopsTransactionIsTakenAgainOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite lets one desktop write at a time: a hold never meets another's transaction";
    qint64 start = 1;
    struct Case {
        const char *what;
        std::function<QString()> reserve;
        const char *key;
    };
    const Case cases[] = {
        {"next number",
         [&] {
             const auto n = ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn());
             return n ? QString::number(*n) : QString();
         },
         "TstExam1"},
        {"next prefixed key",
         [&] {
             return ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"), start, cnn())
                 .value_or(QString());
         },
         "TstVchV1"},
        {"typed number",
         [&] {
             return ReserveEnteredNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), QStringLiteral("7"), nullptr, cnn())
                        ? QStringLiteral("7")
                        : QString();
         },
         "TstExam7"},
        {"typed key",
         [&] {
             return ReserveEnteredKey(QStringLiteral("Vno"), QStringLiteral("TstVch"), QStringLiteral("JV9"), nullptr, cnn())
                        ? QStringLiteral("JV9")
                        : QString();
         },
         "TstVchJV9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            test::MadeContention made(cnn(), QStringLiteral("XXX"), 2);
            EXPECT_FALSE(c.reserve().isEmpty()) << lastReservationError().toStdString();
            EXPECT_EQ(lastReservationError(), QString());
            EXPECT_EQ(made.made(), 3);
        }
        EXPECT_EQ(reservations().keys(), QStringList{QString::fromLatin1(c.key)});
        cnn().exec(QStringLiteral("DELETE FROM XXX"));
        {
            test::MadeContention made(cnn(), QStringLiteral("XXX"), 1000, test::MadeContention::Kind::Deadlock);
            EXPECT_TRUE(c.reserve().isEmpty());
            EXPECT_EQ(lastReservationError(), db::Contention::words());
            EXPECT_EQ(made.made(), db::kContentionTries);
        }
        EXPECT_TRUE(reservations().isEmpty());
    }
    test::MadeContention made(cnn(), QStringLiteral("XXX"), 1);
    db::Transaction tx(cnn());
    EXPECT_THROW(ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn()), db::Contention);
}

// A hold whose commit the server refuses as it meets another desktop's transaction (a
// serialization failure or a deadlock found at the end) is a hold not made, taken again
// like one refused at its write: on a desktop's fresh connection too, whose first hold
// goes with its statement's preparing, the connection stays and later holds and saves go on.
TEST_F(Reservation, AHoldWhoseCommitMeetsAnotherDesktopsTransactionIsTakenAgainOnItsConnection)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite lets one desktop write at a time: a hold never meets another's transaction";
    struct Case {
        const char *what;
        std::function<QString(db::Connection &)> reserve;
        const char *key;
    };
    qint64 start = 1;
    const Case cases[] = {
        {"next number",
         [&](db::Connection &c) {
             const auto n = ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), c);
             return n ? QString::number(*n) : QString();
         },
         "TstExam1"},
        {"next prefixed key",
         [&](db::Connection &c) {
             return ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"), start, c)
                 .value_or(QString());
         },
         "TstVchV1"},
        {"typed number",
         [&](db::Connection &c) {
             return ReserveEnteredNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), QStringLiteral("7"), nullptr, c)
                        ? QStringLiteral("7")
                        : QString();
         },
         "TstExam7"},
    };
    for (const auto kind : {test::MadeContention::Kind::SerializationFailure, test::MadeContention::Kind::Deadlock}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what)
                         + (kind == test::MadeContention::Kind::Deadlock ? " (deadlock)" : " (serialization failure)"));
            cnn().exec(QStringLiteral("DELETE FROM XXX"));
            db::Connection desk = openSecond();
            {
                test::MadeContention made(cnn(), QStringLiteral("XXX"), 2, kind, QStringLiteral("TRUE"),
                                          test::MadeContention::Moment::Commit);
                EXPECT_FALSE(c.reserve(desk).isEmpty()) << lastReservationError().toStdString();
                EXPECT_EQ(lastReservationError(), QString());
            }
            EXPECT_FALSE(desk.isLost());
            EXPECT_EQ(reservations().keys(), QStringList{QString::fromLatin1(c.key)});
            // The same connection holds the next number and saves.
            const auto next = ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), desk);
            EXPECT_TRUE(next.has_value()) << lastReservationError().toStdString();
            EXPECT_NO_THROW(desk.exec(QStringLiteral("INSERT INTO TstExam (Examno, Examname) VALUES (?, 'TERM')"),
                                      {next.value_or(0)}));
            cnn().exec(QStringLiteral("DELETE FROM TstExam"));
        }
    }
}

TEST_F(Reservation, NextNumberSkipsSavedAndHeldNumbers)
{
    struct Case {
        const char *name;
        std::vector<int> saved;
        std::vector<std::pair<int, QString>> held;
        qint64 expected;
    };
    const Case cases[] = {
        {"empty table", {}, {}, 1},
        {"above the highest", {1, 2, 5}, {}, 6},
        {"held by another desktop", {1, 2, 5}, {{6, QStringLiteral("DESK-B")}}, 7},
        {"held by this desktop and never released", {1, 2, 5}, {{6, kMe}, {7, QStringLiteral("desk-b")}}, 8},
    };
    for (const auto &c : cases) {
        cnn().execScript(QStringLiteral("DELETE FROM TstExam; DELETE FROM XXX"));
        for (int n : c.saved)
            save({n});
        for (const auto &[n, who] : c.held)
            hold(QStringLiteral("TstExam%1").arg(n), who);
        const auto next = ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn());
        ASSERT_TRUE(next.has_value()) << c.name;
        EXPECT_EQ(*next, c.expected) << c.name;
        const auto rows = reservations();
        EXPECT_EQ(rows.value(QStringLiteral("TstExam%1").arg(c.expected)), kMe) << c.name;
        EXPECT_EQ(rows.size(), qsizetype(c.held.size() + 1)) << c.name;
        EXPECT_EQ(GetNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn()),
                  c.saved.empty() ? 1 : 6)
            << c.name;
    }
}

// A number is held in one go only when it is free: no record has it and no run holds it,
// this one included. A number that is not free writes nothing.
TEST_F(Reservation, ANumberIsHeldOnlyWhenFree)
{
    struct Case {
        const char *name;
        bool saved;
        QString holder, run;
        bool held;
    };
    const Case cases[] = {
        {"free", false, {}, {}, true},
        {"saved", true, {}, {}, false},
        {"held by another desktop", false, QStringLiteral("DESK-B"), kOtherRun, false},
        {"held by this run for a screen", false, kMe, platform::runId(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().execScript(QStringLiteral("DELETE FROM TstExam; DELETE FROM XXX"));
        if (c.saved)
            save({7});
        if (c.run == platform::runId()) // handed to a screen by a reservation of this run
            ASSERT_TRUE(HoldNumberIfFree(QStringLiteral("Examno"), QStringLiteral("TstExam"), 7, cnn()));
        else if (!c.holder.isEmpty())
            hold(QStringLiteral("TstExam7"), c.holder, c.run);
        const auto before = reservations();
        EXPECT_EQ(HoldNumberIfFree(QStringLiteral("Examno"), QStringLiteral("TstExam"), 7, cnn()), c.held);
        auto after = reservations();
        if (c.held) {
            EXPECT_EQ(after.value(QStringLiteral("TstExam7")), kMe);
            after.remove(QStringLiteral("TstExam7"));
        }
        EXPECT_EQ(after, before);
    }
}

// A reservation whose hold was written but whose answer never came (the server went
// away between the write and its answer; the hold names this desktop and this run, as
// the lost call wrote it): the next reservation finds that hold and takes its number
// instead of the next, on every way a number is reserved; the number after it comes
// next. Holds of this run that a screen has, and holds of another run of this desktop,
// are still stepped over; a number saved meanwhile is not offered, and its hold goes.
TEST_F(Reservation, ANumberWhoseHoldsAnswerWasLostIsOfferedAgain)
{
    const QString me = platform::runId();
    auto nextExam = [&] { return ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn()).value_or(-1); };
    auto nextVch = [&] {
        qint64 start = 1;
        return ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"), start, cnn())
            .value_or(QStringLiteral("-"));
    };
    auto lostHold = [&](const QString &key) {
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, ?, ?, ?, ?, ?)"),
                   {key, QStringLiteral("TstExam"), QStringLiteral("Examno"), QString(), kMe, me});
    };

    // The next number: 156's answer was lost after 155 was saved.
    save({154, 155});
    lostHold(QStringLiteral("TstExam156"));
    EXPECT_EQ(nextExam(), 156);
    EXPECT_EQ(nextExam(), 157); // 156 is the screen's now
    EXPECT_EQ(reservations().value(QStringLiteral("TstExam156")), kMe);
    ReleaseReservation(QStringLiteral("TstExam"), QStringLiteral("156"), cnn());
    ReleaseReservation(QStringLiteral("TstExam"), QStringLiteral("157"), cnn());

    // Written in another case of letters and with blanks, behind a hold of another run.
    hold(QStringLiteral("TstExam156"), kMe);
    lostHold(QStringLiteral(" tstexam157 "));
    EXPECT_EQ(nextExam(), 157);
    EXPECT_EQ(nextExam(), 158);
    cnn().execScript(QStringLiteral("DELETE FROM XXX"));

    // Saved meanwhile under the number: not offered, and the hold is given up.
    lostHold(QStringLiteral("TstExam156"));
    save({156});
    EXPECT_EQ(nextExam(), 157);
    EXPECT_FALSE(HoldNumberIfFree(QStringLiteral("Examno"), QStringLiteral("TstExam"), 156, cnn()));
    EXPECT_FALSE(reservations().contains(QStringLiteral("TstExam156")));
    cnn().execScript(QStringLiteral("DELETE FROM XXX"));

    // A number held for itself.
    lostHold(QStringLiteral("TstExam200"));
    EXPECT_TRUE(HoldNumberIfFree(QStringLiteral("Examno"), QStringLiteral("TstExam"), 200, cnn()));
    EXPECT_FALSE(HoldNumberIfFree(QStringLiteral("Examno"), QStringLiteral("TstExam"), 200, cnn()));

    // A prefixed key.
    saveKeys({"V1", "V2"});
    lostHold(QStringLiteral("TstVchV3"));
    EXPECT_EQ(nextVch(), QStringLiteral("V3"));
    EXPECT_EQ(nextVch(), QStringLiteral("V4"));
}

TEST_F(Reservation, TypedNumbers)
{
    save({2, 12});
    hold(QStringLiteral("TstExam6"), QStringLiteral("DESK-B"));
    hold(QStringLiteral("TstExam7"), QStringLiteral("  desk-a "), platform::runId());
    hold(QStringLiteral("TstExam15"), QStringLiteral("DESK-B"));
    hold(QStringLiteral("TstExam16"), kMe);                    // this desktop's name, another program
    hold(QStringLiteral("TstExam17"), QString(), platform::runId()); // a row naming no desktop
    hold(QStringLiteral("TstExam18"), kMe, QString());          // a row naming no run
    struct Case {
        const char *typed;
        bool answer;
        const char *holder;      // what the holder receives ("?" untouched)
        const char *newKey;      // reservation added for this desktop, or nullptr
    };
    const Case cases[] = {
        {"0", true, "?", nullptr},
        {"-3", true, "?", nullptr},
        {"abc", true, "?", nullptr},
        {"2", true, "?", nullptr},           // an existing record
        {"012", true, "?", nullptr},         // the record 12, typed with a leading zero
        {"9", true, "?", "TstExam9"},        // free: reserved for this desktop
        {"6", false, "DESK-B", nullptr},     // another desktop holds it
        {"7", true, "  desk-a ", nullptr},   // this run, the desktop written otherwise
        {"16", false, "DESK-A", nullptr},    // one desktop name, two programs: not this one's
        {"17", false, "", nullptr},          // no holder is never this desktop's
        {"18", false, "DESK-A", nullptr},
        {"015", false, "DESK-B", nullptr},   // 15 held by another desktop, typed as 015
        {" 15 ", false, "DESK-B", nullptr},
    };
    for (const auto &c : cases) {
        const auto before = reservations();
        QLineEdit box;
        box.setText(QString::fromLatin1(c.typed));
        QString holder = QStringLiteral("?");
        EXPECT_EQ(ReserveEnteredNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), &box, &holder, cnn()),
                  c.answer)
            << c.typed;
        EXPECT_EQ(holder, QString::fromLatin1(c.holder)) << c.typed;
        auto after = reservations();
        if (c.newKey) {
            EXPECT_EQ(after.take(QString::fromLatin1(c.newKey)), kMe) << c.typed;
        }
        EXPECT_EQ(after, before) << c.typed;
    }
}

TEST_F(Reservation, TypedKeys)
{
    saveKeys({"V5"});
    hold(QStringLiteral("TstVchV9"), QStringLiteral("DESK-B"));
    struct Case {
        const char *typed;
        bool answer;
        const char *newKey;
    };
    const Case cases[] = {{"   ", true, nullptr},     {"V5", true, nullptr},  {"v5", true, nullptr},
                          {"V9", false, nullptr},     {"v9", false, nullptr}, {" V7 ", true, "TstVchV7"}};
    for (const auto &c : cases) {
        const auto before = reservations();
        QString holder;
        EXPECT_EQ(ReserveEnteredKey(QStringLiteral("Vno"), QStringLiteral("TstVch"), QString::fromLatin1(c.typed),
                                    &holder, cnn()),
                  c.answer)
            << c.typed;
        auto after = reservations();
        if (c.newKey) {
            EXPECT_EQ(after.take(QString::fromLatin1(c.newKey)), kMe) << c.typed;
        }
        EXPECT_EQ(after, before) << c.typed;
    }
}

TEST_F(Reservation, AnUnreadableReservationTableIsAFailureNotAPass)
{
    cnn().execScript(QStringLiteral("DROP TABLE XXX"));
    QString holder = QStringLiteral("?");
    EXPECT_FALSE(ReserveEnteredNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), QStringLiteral("9"),
                                      &holder, cnn()));
    EXPECT_FALSE(lastReservationError().isEmpty());
    EXPECT_FALSE(ReserveEnteredKey(QStringLiteral("Vno"), QStringLiteral("TstVch"), QStringLiteral("V1"), &holder, cnn()));
    EXPECT_FALSE(ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), cnn()).has_value());
    qint64 start = 1;
    EXPECT_FALSE(ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"), start,
                                           cnn())
                     .has_value());
    // Nothing to reserve still passes, without the table.
    EXPECT_TRUE(ReserveEnteredNumber(QStringLiteral("Examno"), QStringLiteral("TstExam"), QStringLiteral("0"), &holder,
                                     cnn()));
}

TEST_F(Reservation, ReleaseGivesUpOnlyThisDesktopsRow)
{
    hold(QStringLiteral("TstExam6"), QStringLiteral("DESK-B"));
    hold(QStringLiteral("TstExam8"), QStringLiteral("desk-a"), platform::runId());
    hold(QStringLiteral("TstExam9"), QStringLiteral("desk-a")); // another program on this desktop
    QLineEdit box, reserved;

    box.setText(QStringLiteral("10"));
    reserved.setText(QStringLiteral("6")); // another desktop's: left alone
    ReleaseReservedNumber(QStringLiteral("TstExam"), &box, &reserved, cnn());
    EXPECT_EQ(reserved.text(), QStringLiteral("10"));
    EXPECT_TRUE(reservations().contains(QStringLiteral("TstExam6")));

    reserved.setText(QStringLiteral("9"));
    ReleaseReservedNumber(QStringLiteral("TstExam"), &box, &reserved, cnn());
    EXPECT_TRUE(reservations().contains(QStringLiteral("TstExam9")));

    reserved.setText(QStringLiteral("08")); // this run's, typed with a zero
    ReleaseReservedNumber(QStringLiteral("TstExam"), &box, &reserved, cnn());
    EXPECT_FALSE(reservations().contains(QStringLiteral("TstExam8")));

    // A prefixed key.
    qint64 start = 0;
    const auto key = ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"),
                                               start, cnn());
    ASSERT_EQ(key, QStringLiteral("V1"));
    QString reservedKey = *key;
    ReleaseReservedKey(QStringLiteral("TstVch"), QStringLiteral("V2"), reservedKey, cnn());
    EXPECT_EQ(reservedKey, QStringLiteral("V2"));
    EXPECT_FALSE(reservations().contains(QStringLiteral("TstVchV1")));
}

TEST_F(Reservation, NextPrefixedKey)
{
    struct Case {
        const char *name;
        std::vector<const char *> saved;
        qint64 start;
        const char *expected;
        qint64 startAfter;
    };
    const Case cases[] = {
        {"no key yet, start 0", {}, 0, "V1", 1},
        {"no key yet, start 100", {}, 100, "V100", 100},
        {"after the highest number", {"V1", "V3", "V10", "R77"}, 1, "V11", 1},
        {"a key without digits counts as 0", {"VX"}, 5, "V5", 5},
        {"lower-case keys of the prefix count", {"v4"}, 1, "V5", 1},
    };
    for (const auto &c : cases) {
        cnn().execScript(QStringLiteral("DELETE FROM TstVch; DELETE FROM XXX"));
        for (const char *k : c.saved)
            cnn().exec(QStringLiteral("INSERT INTO TstVch (Vno) VALUES (?)"), {QString::fromLatin1(k)});
        qint64 start = c.start;
        const auto key = ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"),
                                                   start, cnn());
        EXPECT_EQ(key.value_or(QStringLiteral("-")), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(start, c.startAfter) << c.name;
        EXPECT_EQ(reservations().value(QStringLiteral("TstVch") + QString::fromLatin1(c.expected)), kMe) << c.name;
    }
    // A held key is stepped over.
    cnn().execScript(QStringLiteral("DELETE FROM TstVch; DELETE FROM XXX"));
    hold(QStringLiteral("TstVchV1"), QStringLiteral("DESK-B"));
    qint64 start = 1;
    EXPECT_EQ(ReserveNextPrefixedNumber(QStringLiteral("V"), QStringLiteral("Vno"), QStringLiteral("TstVch"), start, cnn()),
              QStringLiteral("V2"));
}

// The next number after a prefix among the ledger's references, read by the reference
// number index, against the same figure read the long way (every reference that begins
// with the prefix, val() of the rest): references with blanks, other cases, leading
// zeros, letters after the digits, signs and blanks among them, other prefixes.
TEST_F(Reservation, HighestPrefixedNumberAsEveryReferenceGivesIt)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Case {
        const char *name;
        std::vector<const char *> references;
        const char *prefix;
        double expected;
    };
    const Case cases[] = {
        {"none of the prefix", {"RV3", "MAD100", "MADK100"}, "MADJ", 0},
        {"the highest, not the last in text order", {"MADJ9", "madj10 ", "MADJ2"}, "MADJ", 10},
        {"blanks around and another case", {" mAdJ12 ", "MADJ3"}, "madj", 12},
        {"leading zeros", {"MADJ007", "MADJ6"}, "MADJ", 7},
        {"digits, then letters: the digits count", {"MADJ500A", "MADJ20"}, "MADJ", 500},
        {"a blank among the digits", {"MADJ 7 1", "MADJ9"}, "MADJ", 71},
        {"letters after the prefix count as 0", {"MADJX99"}, "MADJ", 0},
        {"a sign after the prefix", {"MADJ-3", "MADJ+8"}, "MADJ", 8},
        {"a longer prefix is not the prefix's", {"MADJX99", "MADJ4"}, "MADJ", 4},
        {"a prefix ending in a digit", {"ADJ15", "ADJ1", "ADJ9"}, "ADJ1", 5},
        {"a prefix of one letter", {"M12", "MADJ99", "M3"}, "M", 12},
    };
    for (const auto &c : cases) {
        cnn().execScript(QStringLiteral("DELETE FROM Voucherdetail"));
        for (const char *r : c.references)
            for (int line = 0; line < 2; ++line)
                cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Pcode) VALUES (?, 1)"), {QString::fromLatin1(r)});
        const QString prefix = QString::fromLatin1(c.prefix);
        const QVariant longWay = cnn().scalar(
            QStringLiteral("SELECT MAX(val(substr(upper(trim(Voucherno)), %1))) FROM Voucherdetail "
                           "WHERE substr(upper(trim(Voucherno)), 1, %2) = upper(?)")
                .arg(prefix.size() + 1)
                .arg(prefix.size()),
            {prefix});
        EXPECT_EQ(longWay.isNull() ? 0.0 : longWay.toDouble(), c.expected) << c.name << " (the long way)";
        EXPECT_EQ(HighestPrefixedNumber(prefix, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn()), c.expected)
            << c.name;
        qint64 start = 1;
        const auto held = ReserveNextPrefixedNumber(prefix, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), start, cnn());
        EXPECT_EQ(held.value_or(QStringLiteral("-")), prefix + QString::number(qint64(c.expected) + 1)) << c.name;
        cnn().execScript(QStringLiteral("DELETE FROM XXX"));
    }
}

// The look-ups of a save read a few index entries, never a whole table: the next
// reference of a prefix, a reference that exists, a receipt number that exists, the
// highest receipt number (SQLite's plans; PostgreSQL plans by its statistics).
TEST_F(Reservation, SaveLookUpsGoThroughAnIndex)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    if (onPostgres())
        GTEST_SKIP() << "SQLite's query plans";
    const QString reference = QStringLiteral("MADJ");
    const QStringList statements = {
        QStringLiteral("SELECT MAX(%1) FROM Voucherdetail WHERE %2 = 'MADJ'")
            .arg(referenceNumberSql(QStringLiteral("Voucherno")), referencePrefixSql(QStringLiteral("Voucherno"))),
        QStringLiteral("SELECT 1 FROM Voucherdetail WHERE %1 > 'MADJ' AND %1 < 'MADK'").arg(referencePrefixSql(QStringLiteral("Voucherno"))),
    };
    for (const QString &sql : statements) {
        QStringList plan;
        auto rs = cnn().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (rs.next())
            plan << rs.text(3);
        EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QLatin1String("Voucherdetail_refnum"))) << qPrintable(sql) << ": "
                                                                                                  << qPrintable(plan.join(QLatin1Char(';')));
    }
    // The whole path as the saves take it, timed by the statements it runs: the table
    // holds many references, each look-up stays far below reading them all.
    {
        db::Transaction tx(cnn());
        for (int i = 1; i <= 3000; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Pcode) VALUES (?, 1)"), {reference + QString::number(i)});
        for (int i = 1; i <= 3000; ++i)
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate) VALUES (?, '2024-04-01')"), {i});
        tx.commit();
    }
    EXPECT_EQ(HighestPrefixedNumber(reference, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn()), 3000);
    EXPECT_TRUE(KeyExistsInTable(QStringLiteral("madj2999"), QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn()));
    EXPECT_FALSE(KeyExistsInTable(QStringLiteral("MADJ3001"), QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn()));
    EXPECT_TRUE(NumberExistsInTable(2999, QStringLiteral("Sno"), QStringLiteral("[Money]"), cnn()));
    EXPECT_FALSE(NumberExistsInTable(2999.5, QStringLiteral("Sno"), QStringLiteral("Money"), cnn()));
    EXPECT_FALSE(NumberExistsInTable(3001, QStringLiteral("Sno"), QStringLiteral("Money"), cnn()));
    EXPECT_EQ(GetNextNumber(QStringLiteral("Sno"), QStringLiteral("[Money]"), cnn()), 3001);
    for (const QString &sql : {QStringLiteral("SELECT 1 FROM [Money] WHERE [Sno] = 5"), QStringLiteral("SELECT MAX([Sno]) FROM [Money]"),
                               QStringLiteral("SELECT 1 FROM Voucherdetail WHERE upper(trim(Voucherno)) = upper(trim('x')) AND "
                                              "upper(CAST([Voucherno] AS VARCHAR(255))) = upper('x')")}) {
        QStringList plan;
        bool scans = false;
        auto rs = cnn().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (rs.next()) {
            plan << rs.text(3);
            scans = scans || rs.text(3).startsWith(QLatin1String("SCAN"));
        }
        EXPECT_FALSE(scans) << qPrintable(sql) << ": " << qPrintable(plan.join(QLatin1Char(';')));
    }
}

// A number in a text column is still found by its value (leading zeros, blanks), as
// val() reads it.
TEST_F(Reservation, NumbersInTextColumnsAreReadByTheirValue)
{
    saveKeys({"0012", " 7 ", "9A"});
    for (const auto &[value, found] : std::vector<std::pair<double, bool>>{{12, true}, {7, true}, {9, true}, {1, false}})
        EXPECT_EQ(NumberExistsInTable(value, QStringLiteral("Vno"), QStringLiteral("TstVch"), cnn()), found) << value;
    EXPECT_EQ(GetNextNumber(QStringLiteral("Vno"), QStringLiteral("TstVch"), cnn()), 13);
}

// ---- several desktops at once ------------------------------------------------------

constexpr int kChildren = 6;
constexpr int kPerChild = 25;

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// Run only as a child of SeveralProcessesNeverShareANumber: one desktop reserving
// numbers as fast as it can, printing each one.
TEST_F(Reservation, RaceChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of Reservation.SeveralProcessesNeverShareANumber";
    platform::setComputerName(QStringLiteral("DESK-") + role);
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    for (int i = 0; i < kPerChild; ++i) {
        const auto n = ReserveNextNumber(QStringLiteral("Examno"), QStringLiteral("RaceExam"), cnn());
        ASSERT_TRUE(n.has_value()) << qPrintable(lastReservationError());
        printf("RESERVED %lld\n", static_cast<long long>(*n));
        if (i % 5 == 4) // now and then a record is saved under a reserved number
            cnn().exec(QStringLiteral("INSERT INTO RaceExam (Examno) VALUES (?)"), {*n});
    }
    fflush(stdout);
}

TEST_F(Reservation, SeveralProcessesNeverShareANumber)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    // SetUp made TstExam; the children use a table of their own.
    cnn().execScript(QStringLiteral("CREATE TABLE RaceExam (Examno INTEGER)"));
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kChildren; ++i)
        children.push_back(startChild(QStringLiteral("Reservation.RaceChild"), QString::number(i + 1),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    for (int i = 0; i < kChildren; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i + 1)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);

    QMap<qint64, QString> got; // number -> desktop
    for (int i = 0; i < kChildren; ++i) {
        auto &p = children[size_t(i)];
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        int mine = 0;
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("RESERVED ")))
                continue;
            const qint64 n = line.mid(9).toLongLong();
            EXPECT_FALSE(got.contains(n)) << "number " << n << " given to DESK-" << i + 1 << " and "
                                          << qPrintable(got.value(n));
            got.insert(n, QStringLiteral("DESK-%1").arg(i + 1));
            ++mine;
        }
        EXPECT_EQ(mine, kPerChild) << "DESK-" << i + 1;
    }
    ASSERT_EQ(got.size(), kChildren * kPerChild);

    // One reservation row per number, held by the desktop that got it.
    QMap<qint64, QString> rows;
    auto rs = cnn().query(QStringLiteral("SELECT Sno, Cn FROM XXX WHERE Tblname = 'RaceExam'"));
    while (rs.next()) {
        const QString sno = rs.text(0);
        ASSERT_TRUE(sno.startsWith(QLatin1String("RaceExam"))) << qPrintable(sno);
        const qint64 n = sno.mid(8).toLongLong();
        EXPECT_FALSE(rows.contains(n));
        rows.insert(n, rs.text(1));
    }
    EXPECT_EQ(rows, got);
}

} // namespace
