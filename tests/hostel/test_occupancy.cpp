// The occupancy routine as one table of steps: after each, every row of Hostalstudent
// and Roomsdetail and the allotment's delete guard are checked.
#include "HostelFixture.h"

#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "hostel/Occupancy.h"
#include "support/DocumentMeet.h"

#include <functional>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace raridi::hostel;

// Builds entries that differ from one another only in what a test is about, and reads both tables
// back in full. Expected rows are therefore complete: a row too many fails as surely as a wrong
// value.
class Occupancy : public HostelTest {
protected:
    // The number is fixed at 1, so saving a second entry from here modifies allotment 1 rather
    // than adding another. Tests that need a second allotment change the number and the student.
    AllotmentEntry allotment(qint64 room)
    {
        AllotmentEntry e;
        e.number = 1;
        e.date = Date(2024, 4, 10);
        e.admissionNo = 101;
        e.hostelNo = 1;
        e.roomNo = room;
        e.charge = Money::fromRupees(1200);
        e.months = 12;
        return e;
    }
    // Moves student 101 within hostel 1. The stay and the stamp a screen would have shown are left
    // unset; tests about stale screens fill them in.
    TransferEntry transfer(qint64 number, qint64 room, Date date)
    {
        TransferEntry e;
        e.number = number;
        e.date = date;
        e.admissionNo = 101;
        e.toHostel = 1;
        e.toRoom = room;
        return e;
    }
    // A row reads number, student, hostel, room, current stay, released flag, period type.
    // 1|101|1|3|2|0|M is allotment 1 of student 101 in room 3, on stay 2, not released, counted in
    // months.
    QStringList allotments()
    {
        return rows(QStringLiteral("SELECT Sno, Admissionno, Hostalno, Roomno, roomdetailsno, COALESCE(Discharge, 0), PeriodType "
                                   "FROM Hostalstudent ORDER BY Sno"));
    }
    // A row reads stay, allotment, room, closed flag, and the transfer that opened it or 0.
    QStringList stays()
    {
        return rows(QStringLiteral("SELECT Sno, Hsdno, Roomno, Checkout, COALESCE(Transferno, 0) FROM Roomsdetail ORDER BY Sno"));
    }
};

// The steps share one database and each starts from what the one before it left, so they cannot be
// reordered or run singly. After a refused step the expected rows are those of the step before it.
TEST_F(Occupancy, EveryStepKeepsOneOpenStayPerAllotment)
{
    // An empty refusal means the step must go through, and an empty guard means the allotment
    // could be deleted at that point.
    struct Step {
        const char *what;
        std::function<Refusal()> run;
        QString refusal;
        QStringList allotments;
        QStringList stays;
        QString guard;
    };
    // This guard appears with the first transfer and goes only when the last one is deleted.
    const QString transfers = QStringLiteral("First Delete All Room/Bed Transfer ???");
    const QString discharge = QStringLiteral("First Delete Discharge Detail ???");
    // Rooms 1 to 4 are A to D. Before any transfer, changing the room from A to B edits stay 1 in
    // place. Transfers then add rows: B to C closes stay 1 and opens 2, C to D closes 2 and opens
    // 3. Deleting the last transfer drops stay 3 and reopens 2, and the allotment's stay number
    // follows each time.
    const std::vector<Step> steps = {
        {"allot in A", [&] { return SaveAllotment(cnn(), allotment(1)); }, {},
         {"1|101|1|1|1|0|M"}, {"1|1|1|0|0"}, {}},
        {"modify to B moves the one stay", [&] { return SaveAllotment(cnn(), allotment(2)); }, {},
         {"1|101|1|2|1|0|M"}, {"1|1|2|0|0"}, {}},
        {"transfer B to C", [&] { return SaveTransfer(cnn(), transfer(1, 3, Date(2024, 5, 1))); }, {},
         {"1|101|1|3|2|0|M"}, {"1|1|2|1|0", "2|1|3|0|1"}, transfers},
        {"transfer C to D", [&] { return SaveTransfer(cnn(), transfer(2, 4, Date(2024, 6, 1))); }, {},
         {"1|101|1|4|3|0|M"}, {"1|1|2|1|0", "2|1|3|1|1", "3|1|4|0|2"}, transfers},
        {"a plain save cannot change the room now", [&] { return SaveAllotment(cnn(), allotment(1)); },
         QStringLiteral("Use Room/Bed Transfer To Change The Room ???"),
         {"1|101|1|4|3|0|M"}, {"1|1|2|1|0", "2|1|3|1|1", "3|1|4|0|2"}, transfers},
        {"delete the first transfer: refused", [&] { return DeleteTransfer(cnn(), 1); },
         QStringLiteral("First Delete All Room/Bed Transfer After That ???"),
         {"1|101|1|4|3|0|M"}, {"1|1|2|1|0", "2|1|3|1|1", "3|1|4|0|2"}, transfers},
        {"delete the last transfer reopens C", [&] { return DeleteTransfer(cnn(), 2); }, {},
         {"1|101|1|3|2|0|M"}, {"1|1|2|1|0", "2|1|3|0|1"}, transfers},
        {"release", [&] {
             // The release closes stay 2 and sets the flag, but room 3 and stay 2 remain on the
             // allotment for the undoing. The guard still names the transfer although a release
             // now stands as well, so the transfer is looked at first.
             ReleaseEntry r;
             r.number = 1;
             r.date = Date(2024, 7, 1);
             r.admissionNo = 101;
             return SaveRelease(cnn(), r);
         }, {}, {"1|101|1|3|2|1|M"}, {"1|1|2|1|0", "2|1|3|1|1"}, transfers},
        {"a second release is refused", [&] {
             // A fresh number and a later date, so neither can be the cause: the student is
             // refused because her allotment is already released.
             ReleaseEntry r;
             r.number = 2;
             r.date = Date(2024, 7, 2);
             r.admissionNo = 101;
             return SaveRelease(cnn(), r);
         }, QStringLiteral("Student Has No Hostal Allotment ???"), {"1|101|1|3|2|1|M"}, {"1|1|2|1|0", "2|1|3|1|1"}, transfers},
        {"transfer delete after the release: refused", [&] { return DeleteTransfer(cnn(), 1); },
         QStringLiteral("First Delete All Room/Bed Transfer After That ???"),
         {"1|101|1|3|2|1|M"}, {"1|1|2|1|0", "2|1|3|1|1"}, transfers},
        {"release delete", [&] { return DeleteRelease(cnn(), 1); }, {},
         {"1|101|1|3|2|0|M"}, {"1|1|2|1|0", "2|1|3|0|1"}, transfers},
        {"delete of a release never saved", [&] { return DeleteRelease(cnn(), 9); }, QStringLiteral("Release No 9 Not Saved ???"),
         {"1|101|1|3|2|0|M"}, {"1|1|2|1|0", "2|1|3|0|1"}, transfers},
        {"allotment delete refused while transferred", [&] { return DeleteAllotment(cnn(), 1); }, transfers,
         {"1|101|1|3|2|0|M"}, {"1|1|2|1|0", "2|1|3|0|1"}, transfers},
        {"last transfer deleted: back in B", [&] { return DeleteTransfer(cnn(), 1); }, {},
         {"1|101|1|2|1|0|M"}, {"1|1|2|0|0"}, {}},
        {"allotment delete", [&] { return DeleteAllotment(cnn(), 1); }, {}, {}, {}, {}},
    };
    // EXPECT lets the later steps run after a mismatch. The first failing step is the one to look
    // at, since those after it build on its rows.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const Refusal r = s.run();
        // No refusal is turned into an empty string, so accepted and refused steps compare in the
        // same way.
        EXPECT_EQ(r.value_or(QString()), s.refusal);
        EXPECT_EQ(allotments(), s.allotments);
        EXPECT_EQ(stays(), s.stays);
        // The guard is asked after each step, refused ones included. After the final deletion no
        // allotment 1 is left, and the answer is then no objection.
        EXPECT_EQ(CanDeleteAllotment(cnn(), 1).value_or(QString()), s.guard);
    }
    // Both transfers made on the way were deleted again, so no transfer row may remain.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RoomTransfer")), QStringList({"0"}));
}

// There is no transfer here, so the guard comes to speak of the release, which the step table
// never reaches.
TEST_F(Occupancy, ReleasedAllotmentIsGuardedAndKeepsItsRoom)
{
    ASSERT_FALSE(SaveAllotment(cnn(), allotment(1)));
    ReleaseEntry r;
    r.number = 1;
    r.date = Date(2024, 7, 1);
    r.admissionNo = 101;
    ASSERT_FALSE(SaveRelease(cnn(), r));
    EXPECT_EQ(CanDeleteAllotment(cnn(), 1).value_or(QString()), QStringLiteral("First Delete Discharge Detail ???"));
    // Asking beforehand and deleting outright give the same words, so the deletion itself is
    // guarded and does not depend on the caller having asked.
    EXPECT_EQ(DeleteAllotment(cnn(), 1).value_or(QString()), QStringLiteral("First Delete Discharge Detail ???"));
    // No transfer was made, yet the room is fixed: a plain save may move only an open stay, and
    // the release closed this one.
    EXPECT_EQ(SaveAllotment(cnn(), allotment(2)).value_or(QString()), QStringLiteral("Use Room/Bed Transfer To Change The Room ???"));
    // The released bed is free again for another student.
    AllotmentEntry other = allotment(1);
    // A new number and a new student make this a second allotment instead of a change to the
    // released one.
    other.number = 2;
    other.admissionNo = 102;
    // Allotment 1 still names room 1, but its stay is closed. Only an open stay keeps a bed taken.
    EXPECT_FALSE(SaveAllotment(cnn(), other));
}

// One entry is altered step by step, so that each save has a single reason to be refused.
TEST_F(Occupancy, AllotmentRefusals)
{
    ASSERT_FALSE(SaveAllotment(cnn(), allotment(1)));
    // Room 5 is G, which belongs to another hostel than the entry's hostel 1.
    AllotmentEntry e = allotment(5);
    e.number = 2;
    e.admissionNo = 102;
    EXPECT_EQ(SaveAllotment(cnn(), e).value_or(QString()), QStringLiteral("Room/Bed G Is Not In Hostal BOYS ???"));
    // Now the room is in the right hostel, but student 101 has an open stay in it.
    e.roomNo = 1;
    EXPECT_EQ(SaveAllotment(cnn(), e).value_or(QString()), QStringLiteral("Room/Bed A Already Allotted ???"));
    // Room 2 is free, so what is left to object to is the student: 101 already holds allotment 1,
    // and number 2 would give her another.
    e.roomNo = 2;
    e.admissionNo = 101;
    EXPECT_EQ(SaveAllotment(cnn(), e).value_or(QString()), QStringLiteral("Duplicate Hostal Allotment Not Allowed !!!"));
    // An admission number of 0 stands for no student chosen.
    e.admissionNo = 0;
    EXPECT_EQ(SaveAllotment(cnn(), e).value_or(QString()), QStringLiteral("Please Enter Student Name !!!"));
    // One allotment and one stay, both from the first save: none of the refused entries left a row
    // in either table.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList({"1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Roomsdetail")), QStringList({"1"}));
    TransferEntry t = transfer(1, 2, Date(2024, 5, 1));
    // Student 103 was never allotted a room, so there is nothing to move.
    t.admissionNo = 103;
    EXPECT_EQ(SaveTransfer(cnn(), t).value_or(QString()), QStringLiteral("Student Has No Hostal Allotment ???"));
    t.admissionNo = 101;
    // The stay began on 10/04/2024 and this is one day earlier. Only the refusal is checked here,
    // not its words.
    t.date = Date(2024, 4, 9);
    EXPECT_TRUE(SaveTransfer(cnn(), t).has_value()); // before the stay began
    t.date = Date(2024, 5, 1);
    // The date is good again, so the shown stay alone decides. The open stay is 1, and a screen
    // that showed 99 is out of date. Left unset, as in the step table, the shown stay is not held
    // against a transfer.
    t.shownStay = 99;
    EXPECT_EQ(SaveTransfer(cnn(), t).value_or(QString()), QStringLiteral("Allotment Changed On Another Desktop ???"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RoomTransfer")), QStringList({"0"}));
}

// Two desktops: the second allotment of one bed and the second transfer of one
// allotment are refused by the database, with nothing half written.
TEST_F(Occupancy, SecondDesktopCannotTakeTheSameBed)
{
    // A second connection to the same data plays the other desktop. It saves first each time, and
    // the fixture's own connection comes late.
    db::Connection other = openSecond();
    AllotmentEntry e = allotment(1);
    ASSERT_FALSE(SaveAllotment(other, e));
    // Number and student differ from the first allotment, so the shared bed is the only thing the
    // two can clash over.
    AllotmentEntry mine = allotment(1);
    mine.number = 2;
    mine.admissionNo = 102;
    EXPECT_EQ(SaveAllotment(cnn(), mine).value_or(QString()), QStringLiteral("Room/Bed A Already Allotted ???"));
    // Only the other desktop's allotment is there; the refused one left no row behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Roomno FROM Hostalstudent ORDER BY Sno")), QStringList({"1|1"}));
    // The bed's open stay is unique in the data file itself.
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO Roomsdetail (Hsdno, Roomno, Checkout) VALUES (2, 1, 0)")),
                 db::UniqueViolation);

    TransferEntry t1 = transfer(1, 2, Date(2024, 5, 1));
    // Both desktops looked at the allotment while stay 1 was open. The first transfer closes it
    // and opens stay 2, so the second one's shown stay no longer fits. Numbers and target rooms
    // differ, which rules out a clash over either.
    t1.shownStay = 1;
    TransferEntry t2 = transfer(2, 3, Date(2024, 5, 1));
    t2.shownStay = 1;
    ASSERT_FALSE(SaveTransfer(other, t1));
    EXPECT_EQ(SaveTransfer(cnn(), t2).value_or(QString()), QStringLiteral("Allotment Changed On Another Desktop ???"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, ToRoomno FROM RoomTransfer")), QStringList({"1|2"}));
    // Stay 1 is closed and stay 2 is open in room 2. No stay was begun in room 3 for the refused
    // transfer.
    EXPECT_EQ(rows(QStringLiteral("SELECT Roomno, Checkout FROM Roomsdetail ORDER BY Sno")), QStringList({"1|1", "2|0"}));
}

} // namespace
} // namespace raridi::test

#include "fees/DemandBills.h"

namespace raridi::test {
namespace {

// The bills read what the allotment stored: 12 months of type "M" fall due once a year.
TEST_F(Occupancy, TwelveMonthAllotmentIsBilledOnceAYear)
{
    AllotmentEntry e;
    e.number = 1;
    e.date = Date(2024, 4, 10);
    e.admissionNo = 101;
    e.hostelNo = 1;
    e.roomNo = 1;
    e.charge = Money::fromRupees(1200);
    e.months = 12;
    ASSERT_FALSE(hostel::SaveAllotment(cnn(), e));
    // The period is read back from the table and not taken from the entry, so the test covers what
    // the save wrote, including the unit, which the entry never sets.
    auto rs = cnn().query(QStringLiteral("SELECT Checkindate, FeeForPeriod, PeriodType FROM Hostalstudent"));
    ASSERT_TRUE(rs.next());
    const Date start = rs.date(0);
    const int months = int(rs.integer(1));
    const QString unit = rs.text(2);
    EXPECT_EQ(unit, QStringLiteral("M"));
    // With a bill for April 2024 in the history, the next falls due twelve months on. May 2024 is
    // one month later and March 2025 eleven, so neither is due; April 2025 is.
    const fees::PeriodicHistory firstBill{Date(2024, 4, 10), false, Date(2024, 4, 1)};
    EXPECT_FALSE(fees::IsPeriodicFeeDue(firstBill, Date(2024, 5, 1), months, unit, start));
    EXPECT_FALSE(fees::IsPeriodicFeeDue(firstBill, Date(2025, 3, 1), months, unit, start));
    // The stay began on the 10th, yet the fee is due on 1 April 2025: whole months are counted,
    // not the days up to the date of entry.
    EXPECT_TRUE(fees::IsPeriodicFeeDue(firstBill, Date(2025, 4, 1), months, unit, start));
}

} // namespace
} // namespace raridi::test

namespace raridi::test {
namespace {

// Two desktops on one allotment at once: the first holds its transaction open until the
// second has begun and waits for it. An allotment deleted beside a transfer or a release
// of it is either refused for it or leaves no stay, transfer or release without it.
class AllotmentMeet : public Occupancy {
protected:
    // What a school's auditor finds wrong: a stay, transfer or release of no allotment, an
    // allotment not released without its one open stay.
    QStringList occupancyFaults()
    {
        // Each fault becomes one readable line, so an empty list means the tables agree and a
        // failing test prints what is wrong.
        QStringList out;
        // The three tables share the columns Sno and Hsdno, so one query serves them all. arg()
        // replaces both places marked %1, the label and the table name.
        for (const char *table : {"Roomsdetail", "RoomTransfer", "Roomdischarge"})
            out << rows(QStringLiteral("SELECT '%1 ' || x.Sno || ' of no allotment ' || x.Hsdno FROM %1 x "
                                       "WHERE NOT EXISTS (SELECT 1 FROM Hostalstudent h WHERE h.Sno = x.Hsdno)")
                            .arg(QString::fromLatin1(table)));
        // A released allotment is left out, as its stay is meant to be closed.
        out << rows(QStringLiteral("SELECT 'allotment ' || h.Sno || ': no open stay' FROM Hostalstudent h "
                                   "WHERE COALESCE(h.Discharge, 0) = 0 AND NOT EXISTS "
                                   "(SELECT 1 FROM Roomsdetail r WHERE r.Hsdno = h.Sno AND r.Checkout = 0)"));
        return out;
    }
};

TEST_F(AllotmentMeet, AnAllotmentDeletedBesideItsTransferOrReleaseLeavesNothingOfIt)
{
    // The four things a desktop may do to the allotment; the table below pairs them by who starts
    // first.
    enum Step { Transfer, Release, Modify, Delete };
    struct Case {
        Step first, second;
        const char *secondRefusal; // the second's refusal; empty: it goes through
        int allotmentsLeft;
    };
    // Whichever starts second must act on what the first committed, not on what it could see when
    // it began. One allotment is left where the move came first, and none where a deletion went
    // through.
    const Case cases[] = {
        // The deletion waits for the move, then sees it and is refused.
        {Transfer, Delete, "First Delete All Room/Bed Transfer ???", 1},
        {Release, Delete, "First Delete Discharge Detail ???", 1},
        // The move waits for the deletion and finds no allotment.
        {Delete, Transfer, "Student Has No Hostal Allotment ???", 0},
        {Delete, Release, "Student Has No Hostal Allotment ???", 0},
        // The deletion waits for the correction, then takes its stay.
        {Modify, Delete, "", 0},
    };
    db::Connection other = openSecond();
    for (const Case &c : cases) {
        // The cases have no names, so a failure is marked by the case's position in the table,
        // from 0.
        SCOPED_TRACE(int(&c - cases));
        // The allotments are emptied last, so no move or stay is ever left without its allotment
        // on the way.
        for (const char *table : {"Roomdischarge", "RoomTransfer", "Roomsdetail", "Hostalstudent"})
            cnn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        ASSERT_FALSE(SaveAllotment(cnn(), allotment(1)));
        // Turns a table entry into something that can run on either connection. The inner lambda
        // copies the step because that parameter is gone once the outer one returns; the rest
        // outlives the call and is taken by reference.
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                Refusal r;
                if (s == Transfer) {
                    // No shown stay or stamp is given to any of the steps. A refusal must
                    // therefore come from the state of the allotment itself and not from the check
                    // for stale screens.
                    r = SaveTransfer(on, transfer(1, 3, Date(2024, 5, 1)));
                } else if (s == Release) {
                    ReleaseEntry e;
                    e.number = 1;
                    e.date = Date(2024, 6, 1);
                    e.admissionNo = 101;
                    r = SaveRelease(on, e);
                } else {
                    // The correction moves the stay from room 1 to room 2. The deletion that
                    // waited for it must take the stay in its new room too.
                    r = s == Modify ? SaveAllotment(on, allotment(2)) : DeleteAllotment(on, 1);
                }
                // No refusal counts as success; otherwise the words go along so they can be
                // compared with the table.
                return test::ChangeOutcome{!r, r.value_or(QString())};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList{QString::number(c.allotmentsLeft)});
        // Checked even where the refusal was right: it shows that neither side left a stay or a
        // move behind without its allotment.
        EXPECT_EQ(occupancyFaults(), QStringList{});
    }
}

// The allotment screen left standing over allotment 1 (desktop B) while desktop A deletes
// it and allots another student under the number it is offered again (the highest plus
// one): B's Accept and B's Delete are refused in words, and the other student stays in
// her bed, her stay open.
TEST_F(AllotmentMeet, AStaleScreenNeverWritesOverTheAllotmentMadeUnderItsNumberAgain)
{
    db::Connection b = openSecond();
    // The stamp as the allotment screen loads it with the allotment.
    const auto shownOn = [](db::Connection &c) {
        // A row without a stamp reads as 0, and so does a missing row, which lets the check below
        // tell a true stamp from none.
        return c.scalar(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM Hostalstudent WHERE Sno = 1")).toLongLong();
    };
    // Reserves the next number and gives it back at once, so asking does not use it up. A failed
    // reservation gives 0, which fails the comparison with 1.
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Hostalstudent"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Hostalstudent"), QString::number(n), cnn());
        return n;
    };
    ASSERT_EQ(offer(), 1);
    ASSERT_FALSE(SaveAllotment(cnn(), allotment(1)));
    // Must be read before the deletion below: this is the stamp of the allotment that is about to
    // vanish.
    const qint64 shownOnB = shownOn(b);
    EXPECT_GT(shownOnB, 0) << "a saved allotment bears a stamp";
    // The first desktop passes a stamp it has just read, so its own deletion is not taken for a
    // stale one.
    ASSERT_FALSE(DeleteAllotment(cnn(), 1, shownOn(cnn())));
    ASSERT_EQ(offer(), 1) << "the deleted number is the one offered next";
    // Only the number is the same as before. Student 102 and room 2 both differ, so any write from
    // the stale screen would show in the rows.
    AllotmentEntry other = allotment(2);
    other.admissionNo = 102;
    ASSERT_FALSE(SaveAllotment(cnn(), other));
    const struct {
        const char *act;
        std::function<Refusal()> run;
    } acts[] = {
        {"Accept",
         [&] {
             // Saved unchecked, this would put student 101 in room 1 over the allotment of 102,
             // since both go by number 1. The old stamp is what tells them apart.
             AllotmentEntry e = allotment(1);
             e.stamp = shownOnB;
             return SaveAllotment(b, e);
         }},
        {"Delete", [&] { return DeleteAllotment(b, 1, shownOnB); }},
    };
    // Both acts run against the same rows. The first must change nothing, or the second would not
    // be tested on the new allotment.
    for (const auto &a : acts) {
        SCOPED_TRACE(a.act);
        EXPECT_EQ(a.run().value_or(QString()), db::changedOnAnotherDesktop(QStringLiteral("Hostal Allotment 1")));
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Admissionno, Roomno FROM Hostalstudent")), QStringList{"1|102|2"});
        // The stay of the deleted allotment is gone, and the one that remains belongs to student
        // 102 and is open.
        EXPECT_EQ(rows(QStringLiteral("SELECT Hsdno, Admissionno, Roomno, Checkout FROM Roomsdetail")), QStringList{"1|102|2|0"});
        EXPECT_EQ(occupancyFaults(), QStringList{});
    }
    // A screen showing the new allotment corrects it and deletes it.
    AllotmentEntry shown = other;
    // With the stamp of the allotment as it now stands, the same desktop is let through, so it is
    // the stale stamp that was refused and not the connection.
    shown.stamp = shownOn(b);
    // The save hands back the new stamp through this pointer. A screen can then delete what it has
    // just saved without loading it again, as the last step does.
    qint64 saved = 0;
    EXPECT_EQ(SaveAllotment(b, shown, &saved), std::nullopt);
    EXPECT_EQ(saved, shownOn(b));
    EXPECT_EQ(DeleteAllotment(b, 1, saved), std::nullopt);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList{"0"});
}

// The same for the transfer and release screens: desktop B shows move 1 of ASHA (101);
// desktop A deletes it and saves move 1 of BINU (102) under the number offered again. B's
// Accept and Delete are refused in words; BINU's move stands, and ASHA is in her own bed.
TEST_F(AllotmentMeet, AStaleMoveScreenNeverWritesOverTheMoveSavedUnderItsNumberAgain)
{
    // One kind of move with its table, its name in messages, and how to save, delete and look at
    // it. An unset stamp saves a new move; a given one says which saved state the screen was
    // showing.
    struct Kind {
        const char *table, *what;
        std::function<Refusal(db::Connection &, qint64 student, std::optional<qint64> stamp)> save;
        std::function<Refusal(db::Connection &, qint64)> remove;
        const char *stands; // the stored move and the open stays
    };
    const Kind kinds[] = {
        {"RoomTransfer", "Room/Bed Transfer",
         [&](db::Connection &on, qint64 student, std::optional<qint64> stamp) {
             // Rooms 1 and 2 are taken by the two allotments, so the moves go to 3 and 4. The room
             // stored thus tells whose move stands.
             TransferEntry e = transfer(1, student == 101 ? 3 : 4, Date(2024, 5, 1));
             e.admissionNo = student;
             e.stamp = stamp;
             return SaveTransfer(on, e);
         },
         [](db::Connection &on, qint64 stamp) { return DeleteTransfer(on, 1, stamp); },
         "SELECT (SELECT Admissionno || '|' || ToRoomno FROM RoomTransfer WHERE Sno = 1) || ' open ' || "
         "(SELECT COUNT(*) FROM Roomsdetail WHERE Checkout = 0 AND Admissionno = 101 AND Roomno = 1) || "
         "(SELECT COUNT(*) FROM Roomsdetail WHERE Checkout = 0 AND Admissionno = 102 AND Roomno = 4)"},
        {"Roomdischarge", "Hostal Release",
         [](db::Connection &on, qint64 student, std::optional<qint64> stamp) {
             // A release has no target room, so the date tells the two apart: 1 June for student
             // 101 and 1 May for 102.
             ReleaseEntry e;
             e.number = 1;
             e.date = Date(2024, student == 101 ? 6 : 5, 1);
             e.admissionNo = student;
             e.stamp = stamp;
             return SaveRelease(on, e);
         },
         [](db::Connection &on, qint64 stamp) { return DeleteRelease(on, 1, stamp); },
         "SELECT (SELECT Admissionno || '|' || Sdate FROM Roomdischarge WHERE Sno = 1) || ' open ' || "
         "(SELECT COUNT(*) FROM Roomsdetail WHERE Checkout = 0 AND Admissionno = 101 AND Roomno = 1) || "
         "(SELECT COUNT(*) FROM Roomsdetail WHERE Checkout = 0 AND Admissionno = 102)"},
    };
    // In the order of the kinds. After "open" come two counts side by side, not one number. 11
    // means 101 has her open stay in room 1 and 102 has one in room 4; 10 means 101 has hers and
    // 102, being released, has none.
    const QString standing[] = {QStringLiteral("102|4 open 11"), QStringLiteral("102|2024-05-01 open 10")};
    db::Connection b = openSecond();
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.table);
        for (const char *table : {"Roomdischarge", "RoomTransfer", "Roomsdetail", "Hostalstudent"})
            cnn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Both students hold an allotment from the start, so the same move number can pass from
        // one to the other.
        AllotmentEntry asha = allotment(1), binu = allotment(2);
        binu.number = 2;
        binu.admissionNo = 102;
        ASSERT_FALSE(SaveAllotment(cnn(), asha));
        ASSERT_FALSE(SaveAllotment(cnn(), binu));
        const QString table = QString::fromLatin1(kind.table);
        const auto shownOn = [&](db::Connection &c) {
            return c.scalar(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM %1 WHERE Sno = 1").arg(table)).toLongLong();
        };
        const auto offer = [&] {
            const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), table, cnn()).value_or(0);
            common::ReleaseReservation(table, QString::number(n), cnn());
            return n;
        };
        // The number offered is that of the move's own table, which is empty here, whatever
        // allotments exist.
        ASSERT_EQ(offer(), 1);
        ASSERT_FALSE(kind.save(cnn(), 101, std::nullopt));
        // Taken while the move of 101 still stands, as a screen left open would hold it.
        const qint64 shownOnB = shownOn(b);
        EXPECT_GT(shownOnB, 0) << "a saved move bears a stamp";
        // Undoing the move reopens the stay of 101 in room 1, which the first count in the query
        // relies on.
        ASSERT_FALSE(kind.remove(cnn(), shownOn(cnn())));
        ASSERT_EQ(offer(), 1) << "the deleted number is the one offered next";
        ASSERT_FALSE(kind.save(cnn(), 102, std::nullopt));
        // The position of this kind in its array picks the matching text, so the two arrays must
        // keep the same order.
        const QString stands = standing[&kind - kinds];
        const QString told = db::changedOnAnotherDesktop(QStringLiteral("%1 1").arg(QString::fromLatin1(kind.what)));
        EXPECT_EQ(kind.save(b, 101, shownOnB).value_or(QString()), told) << "Accept";
        // Had the stale save been written, the row would begin with 101. If move 1 had vanished,
        // the joined text would be null and could not match either.
        EXPECT_EQ(rows(QString::fromLatin1(kind.stands)), QStringList{stands}) << "Accept";
        // The number alone would find the move of 102; the old stamp keeps the deletion from
        // reaching it.
        EXPECT_EQ(kind.remove(b, shownOnB).value_or(QString()), told) << "Delete";
        EXPECT_EQ(rows(QString::fromLatin1(kind.stands)), QStringList{stands}) << "Delete";
        EXPECT_EQ(occupancyFaults(), QStringList{});
        // A screen showing the new move deletes it.
        EXPECT_EQ(kind.remove(b, shownOn(b)), std::nullopt);
        // Student 102 must have an open stay again after her move is undone, or her allotment
        // would be listed here as having none.
        EXPECT_EQ(occupancyFaults(), QStringList{});
    }
}

} // namespace
} // namespace raridi::test
