// The clash rules of the class timetables, through ModTimetable: the date ranges of one
// class and section (closed ranges, no section as 0), the day and period of one
// timetable, the teacher across timetables; changed headers checked again at Ok and
// Accept; two desktops at once.

#include "TimetableFixture.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "tools/Vq_ModDeleRec.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;

namespace {

const QString kDatesClash = QStringLiteral(
    "Duplicate Timetable Not Allowed !!!\r\nFrom Date/To Date Conflicts With Any Prev. Timetable ???");
const QString kTeacherBusy = QStringLiteral("Teacher Is Not Free For That Period On That Day ???");
const QString kPeriodTaken = QStringLiteral("Duplicate Period For Same Day Not Allowed ???");

class TimetableClashes : public test::TimetableTest {
protected:
    // Brings an outcome down to one string: empty when saved, the message when refused. A failure
    // gets a prefix of its own, so a database error cannot pass for an expected refusal or for
    // success.
    QString refusalOf(const exams::TimetableOutcome &out)
    {
        if (out.status == exams::TimetableOutcome::Failed)
            return QStringLiteral("FAILED: ") + out.error;
        return out.status == exams::TimetableOutcome::Refused ? out.refusal.message : QString();
    }
    // Removes a timetable by plain SQL, lines before header. No audit row is written or removed by
    // this, which the audit count in the first test relies on.
    void forget(int sno)
    {
        cnn().exec(QStringLiteral("DELETE FROM Timetabledetail WHERE Sno = ?"), {sno});
        cnn().exec(QStringLiteral("DELETE FROM Timetable WHERE Sno = ?"), {sno});
    }
};

TEST_F(TimetableClashes, DateRangesOfOneClassAndSectionAreClosed)
{
    // Class I A from 01/04 to 30/06; class II without section on 01/08 alone.
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 3, 1, 3}});
    // Lines read day, period, subject, teacher. Both stored lines use period 3 and teacher 3, out
    // of the way of the line tried below, which is day 2, period 1, teacher 1. Only the date rules
    // can refuse it.
    stored(2, 2, 0, Date(2024, 8, 1), Date(2024, 8, 1), {{2, 3, 1, 3}});
    const struct {
        // An empty refusal means the line is to be stored. Section 0 is a section value of its own
        // here: it clashes with another 0 of the class but not with section 1.
        const char *what;
        int cls, section;
        Date from, to;
        QString refusal;
    } cases[] = {
        {"ends on its last day", 1, 1, Date(2024, 6, 30), Date(2024, 12, 31), kDatesClash},
        {"begins the day after", 1, 1, Date(2024, 7, 1), Date(2024, 12, 31), {}},
        {"ends on its first day", 1, 1, Date(2024, 1, 1), Date(2024, 4, 1), kDatesClash},
        {"ends the day before", 1, 1, Date(2024, 1, 1), Date(2024, 3, 31), {}},
        {"inside it", 1, 1, Date(2024, 5, 1), Date(2024, 5, 2), kDatesClash},
        {"no section beside a section", 1, 0, Date(2024, 5, 1), Date(2024, 5, 31), {}},
        {"another section", 1, 2, Date(2024, 5, 1), Date(2024, 5, 31), {}},
        {"another class", 3, 1, Date(2024, 5, 1), Date(2024, 5, 31), {}},
        {"the same one day", 2, 0, Date(2024, 8, 1), Date(2024, 8, 1), kDatesClash},
        {"no section over no section", 2, 0, Date(2024, 7, 15), Date(2024, 8, 15), kDatesClash},
        {"to before from", 1, 1, Date(2024, 8, 1), Date(2024, 7, 31),
         QStringLiteral("To Date Cannot Be Less Than From Date ???")},
    };
    for (const auto &c : cases) {
        // Two closed ranges clash when each begins no later than the other ends. Against 01/04 to
        // 30/06, a range from 30/06 shares that one day and is refused, while one from 01/07
        // passes. Number 10 is new in each case, so header and line are written together or not at
        // all.
        const auto out = exams::addTimetableLine(cnn(), head(10, c.cls, c.section, c.from, c.to), boxes(2, 1, 1, 1), true);
        EXPECT_EQ(refusalOf(out), c.refusal) << c.what;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(storedLines(10), QStringList{"2|1|1|1"}) << c.what;
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable WHERE Sno = 10 AND Nitem = 1")), 1) << c.what;
        } else {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable WHERE Sno = 10")), 0) << c.what;
            EXPECT_TRUE(storedLines(10).isEmpty()) << c.what;
        }
        // Number 10 has to be free again, or the next case would be refused for its number, or for
        // the dates of this one, instead of for its own reason.
        forget(10);
    }
    // A line added to a stored timetable: its own header is no clash.
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), head(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30)),
                                                boxes(3, 1, 2, 2), false)),
              QString());
    EXPECT_EQ(storedLines(1), (QStringList{"2|3|1|3", "3|1|2|2"}));
    // Nitem follows the lines: one was stored and one added, making 2.
    EXPECT_EQ(count(QStringLiteral("SELECT Nitem FROM Timetable WHERE Sno = 1")), 2);
    // No audit row for a refusal; one for each line stored.
    EXPECT_EQ(auditRows().count(QStringLiteral("Time-Table|10|Created")), 5);
    EXPECT_EQ(auditRows().last(), QStringLiteral("Time-Table|1|Modified"));
}

TEST_F(TimetableClashes, ATeacherIsNotInTwoClassesAtOnce)
{
    // RAM teaches class I A on Mondays in the first period, 01/04 to 30/06.
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}});
    const struct {
        const char *what;
        Date from, to;
        int day, period, teacher;
        QString refusal;
    } cases[] = {
        {"overlapping range", Date(2024, 6, 1), Date(2024, 7, 31), 2, 1, 1, kTeacherBusy},
        {"another day", Date(2024, 6, 1), Date(2024, 7, 31), 3, 1, 1, {}},
        {"another period", Date(2024, 6, 1), Date(2024, 7, 31), 2, 2, 1, {}},
        {"another teacher", Date(2024, 6, 1), Date(2024, 7, 31), 2, 1, 2, {}},
        {"ranges sharing one day", Date(2024, 6, 30), Date(2024, 12, 31), 2, 1, 1, kTeacherBusy},
        {"range after it", Date(2024, 7, 1), Date(2024, 12, 31), 2, 1, 1, {}},
    };
    for (const auto &c : cases) {
        // Timetable 11 belongs to class II without a section, so its dates never meet those of
        // class I A. What is left to refuse is the teacher: 01/06 to 31/07 overlaps in June, and
        // 30/06 to 31/12 shares a single day.
        const auto out = exams::addTimetableLine(cnn(), head(11, 2, 0, c.from, c.to), boxes(c.day, c.period, 2, c.teacher),
                                                 true);
        EXPECT_EQ(refusalOf(out), c.refusal) << c.what;
        EXPECT_EQ(storedLines(11).size(), c.refusal.isEmpty() ? 1 : 0) << c.what;
        forget(11);
    }
    // One day and period twice in one timetable; free again once taken back.
    const auto h = head(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30));
    // Teacher 2 is free and the header is the stored one, so only the day and period stand in the
    // way. This rule looks within one timetable and does not care who teaches.
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), h, boxes(2, 1, 2, 2), false)), kPeriodTaken);
    EXPECT_EQ(refusalOf(exams::takeBackTimetableLine(cnn(), h, 2, 1, false)), QString());
    // Taking back the last line leaves the header in place with no items, so a line can still be
    // added to it as a stored timetable.
    EXPECT_EQ(count(QStringLiteral("SELECT Nitem FROM Timetable WHERE Sno = 1")), 0);
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), h, boxes(2, 1, 2, 2), false)), QString());
    EXPECT_EQ(storedLines(1), QStringList{"2|1|2|2"});
}

TEST_F(TimetableClashes, ChangedHeadersAreCheckedAgainAtOkAndAccept)
{
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}});
    // RAM has the same day and period in both timetables. That is allowed as long as timetable 2
    // begins on 01/07, the day after timetable 1 ends.
    stored(2, 2, 0, Date(2024, 7, 1), Date(2024, 12, 31), {{2, 1, 2, 1}});
    // When a changed header brings a stored line into conflict, the message also names that line
    // by day, period and teacher. The line just being added gets the plain message.
    const QString busyLine = kTeacherBusy + QStringLiteral("\r\nMONDAY / 1ST[ 08:00 AM - 08:40 AM ] / RAM");
    // Timetable 2 moved to begin on 15/06: RAM is then taken on Mondays.
    auto moved = head(2, 2, 0, Date(2024, 6, 15), Date(2024, 12, 31));
    EXPECT_EQ(refusalOf(exams::saveTimetable(cnn(), moved, false)), busyLine);
    // The new line itself is free, with teacher 2 on another day. It is refused because the
    // changed header is checked against the lines already stored.
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), moved, boxes(3, 2, 1, 2), false)), busyLine);
    EXPECT_EQ(refusalOf(exams::takeBackTimetableLine(cnn(), moved, 2, 1, false)), QString())
        << "without the line nothing is in the way";
    // Taking a line back writes the changed header too: the new From date is stored now that no
    // line of RAM's is left to clash.
    EXPECT_EQ(rows(QStringLiteral("SELECT Fdate FROM Timetable WHERE Sno = 2")), QStringList{"2024-06-15"});
    stored(3, 3, 0, Date(2024, 1, 1), Date(2024, 1, 31), {{2, 1, 2, 1}});
    // Timetable 3 moved to class I A over its range: the dates clash, checked first.
    auto intoClassI = head(3, 1, 1, Date(2024, 1, 1), Date(2024, 4, 1));
    // Moved to class I A up to 01/04, timetable 3 shares that one day with timetable 1. RAM's
    // Monday period would clash as well, so the message shows that the dates are checked before
    // the teacher.
    EXPECT_EQ(refusalOf(exams::saveTimetable(cnn(), intoClassI, false)), kDatesClash);
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), intoClassI, boxes(4, 1, 1, 3), false)), kDatesClash);
    // Both refusals left the stored header and its line as they were.
    EXPECT_EQ(rows(QStringLiteral("SELECT Class, [Section], Fdate, Tdate, Nitem FROM Timetable WHERE Sno = 3")),
              QStringList{"3|0|2024-01-01|2024-01-31|1"});
    EXPECT_EQ(storedLines(3), QStringList{"2|1|2|1"});
    const QStringList audit = auditRows();
    EXPECT_EQ(audit, QStringList{"Time-Table|2|Modified"}) << "only the take back was written";
    // Accept of an unchanged header writes it and its audit row.
    EXPECT_EQ(refusalOf(exams::saveTimetable(cnn(), head(3, 3, 0, Date(2024, 1, 1), Date(2024, 1, 31)), false)),
              QString());
    // Saving writes an audit row even when nothing in the header has changed.
    EXPECT_EQ(auditRows().last(), QStringLiteral("Time-Table|3|Modified"));
    // A new number saved meanwhile by another desktop.
    EXPECT_EQ(refusalOf(exams::addTimetableLine(cnn(), head(3, 3, 0, Date(2024, 1, 1), Date(2024, 1, 31)),
                                                boxes(5, 1, 1, 2), true)),
              QStringLiteral("Serial No. 3 Already Saved ???"));
}

// Two desktops add clashing lines at the same moment: one is stored, the other refused.
TEST_F(TimetableClashes, TwoDesktopsAtOnce)
{
    // Each case gives both sides of the race, and each line would be accepted if it were alone. In
    // the first, two new timetables overlap in June with one teacher; in the second, both lines go
    // into stored timetable 23 with different teachers, so only the day and period clash.
    const struct {
        const char *what;
        exams::TimetableHeader a, b;
        bool newA, newB;
        exams::LineBoxes lineA, lineB;
        QString refusal;
    } cases[] = {
        {"one teacher in two classes", head(21, 1, 0, Date(2024, 4, 1), Date(2024, 6, 30)),
         head(22, 2, 0, Date(2024, 6, 1), Date(2024, 9, 30)), true, true, boxes(2, 1, 1, 1), boxes(2, 1, 2, 1),
         kTeacherBusy},
        {"one day and period twice", head(23, 3, 0, Date(2024, 4, 1), Date(2024, 6, 30)),
         head(23, 3, 0, Date(2024, 4, 1), Date(2024, 6, 30)), false, false, boxes(2, 1, 1, 1), boxes(2, 1, 2, 2),
         kPeriodTaken},
    };
    for (const auto &c : cases)
        for (int round = 0; round < 3; ++round) {
            cnn().exec(QStringLiteral("DELETE FROM Timetabledetail"));
            cnn().exec(QStringLiteral("DELETE FROM Timetable"));
            // Timetable 23 is needed by the second case and does no harm in the first. Its line is
            // on day 4, so the count of day 2 lines below sees only what the two threads stored.
            stored(23, 3, 0, Date(2024, 4, 1), Date(2024, 6, 30), {{4, 3, 1, 3}});
            // Each thread works on its own connection, as two desktops would.
            db::Connection a = openSecond();
            db::Connection b = openSecond();
            std::atomic<int> ready{0};
            exams::TimetableOutcome outA, outB;
            auto run = [&ready](db::Connection &cn, const exams::TimetableHeader &h, const exams::LineBoxes &l, bool isNew,
                                exams::TimetableOutcome &out) {
                // Both threads count themselves in and spin until the other has arrived, so the
                // two calls start as close together as possible. Without this the first could
                // finish before the second begins.
                ++ready;
                while (ready.load() < 2) {
                }
                out = exams::addTimetableLine(cn, h, l, isNew);
            };
            // std::thread copies its arguments unless they are wrapped in a reference. The
            // outcomes are written through these references, so they may be read only after both
            // joins.
            std::thread ta(run, std::ref(a), std::cref(c.a), std::cref(c.lineA), c.newA, std::ref(outA));
            std::thread tb(run, std::ref(b), std::cref(c.b), std::cref(c.lineB), c.newB, std::ref(outB));
            ta.join();
            tb.join();
            // Which thread wins is left open; only the number of saved outcomes is fixed. Both
            // stored would mean the checks ran side by side, and none stored that the two got in
            // each other's way.
            const int saved = (outA.status == exams::TimetableOutcome::Saved) +
                              (outB.status == exams::TimetableOutcome::Saved);
            EXPECT_EQ(saved, 1) << c.what << " round " << round << ": " << outA.error.toStdString() << " / "
                                << outB.error.toStdString();
            const auto &lost = outA.status == exams::TimetableOutcome::Saved ? outB : outA;
            EXPECT_EQ(refusalOf(lost), c.refusal) << c.what << " round " << round;
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail WHERE [Day] = 2")), 1) << c.what;
            // The turn is a row in XXX under this key. It has to be gone after a refusal as well
            // as after a save, so the rows of both threads are looked for.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Sno = 'Timetable*TIMETABLES'")), 0)
                << "the turn is given back";
        }
}

TEST_F(TimetableClashes, DeleteKeepsACopyAndARestoreIsCheckedAgain)
{
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}, {3, 1, 2, 2}});
    ASSERT_EQ(exams::deleteTimetable(cnn(), QStringLiteral("1")).status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 0);
    EXPECT_TRUE(storedLines(1).isEmpty());
    EXPECT_EQ(recycled(), QStringList{"Timetable|1|TIME-TABLE"});
    EXPECT_EQ(auditRows(), QStringList{"Time-Table|1|Deleted"});
    // The deletion just made is the newest entry, so the highest number is its own.
    const qint64 bin = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    // Meanwhile class I A got another timetable over the same days.
    stored(5, 1, 1, Date(2024, 6, 1), Date(2024, 7, 31), {});
    // Timetable 5 has no lines, so the dates of class I A in June are the only thing against the
    // restore.
    EXPECT_NE(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable WHERE Sno = 1")), 0);
    // And RAM teaches elsewhere on Mondays in the first period.
    cnn().exec(QStringLiteral("UPDATE Timetable SET Class = 2 WHERE Sno = 5"));
    // With timetable 5 now in class II the dates no longer clash. This line puts teacher 1 on day
    // 2, period 1, inside the shared month of June, and the restore is refused for the teacher
    // instead.
    cnn().exec(QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) VALUES (5, 2, 1, 1, 1)"));
    EXPECT_NE(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored);
    cnn().exec(QStringLiteral("DELETE FROM Timetabledetail WHERE Sno = 5"));
    // The entry outlived two refused restores and can still be used once nothing is in the way.
    // Header and both lines come back under the old number.
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(storedLines(1), (QStringList{"2|1|1|1", "3|1|2|2"}));
}


// B shows timetable N; A deletes it and saves another class's under N, the number it is
// offered again: B's Ok, taking a line back, Accept and Delete are refused in the shared
// words and A's timetable stands; a screen that shows the new one goes on writing it.
TEST_F(TimetableClashes, AStaleScreenNeverWritesOverTheTimetableSavedUnderItsNumberAgain)
{
    const Date from(2024, 4, 1), to(2024, 6, 30);
    // Reserves the next number and gives it straight back, so the call only tells which number
    // would be offered and leaves it free. It gives 0 when no number could be had.
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Timetable"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Timetable"), QString::number(n), cnn());
        return int(n);
    };
    const int n = offer();
    ASSERT_GT(n, 0);
    const QString no = QString::number(n);
    ASSERT_EQ(refusalOf(exams::addTimetableLine(cnn(), head(n, 1, 1, from, to), boxes(2, 3, 1, 3), true)), QString());
    db::Connection b = openSecond();
    // Read while the first timetable still stands. This is the value B's screen goes on holding
    // after the timetable is deleted.
    const qint64 shownOnB = exams::findTimetable(b, no)->stamp;
    EXPECT_GT(shownOnB, 0) << "a stored timetable bears a stamp";
    ASSERT_EQ(exams::deleteTimetable(cnn(), no, exams::findTimetable(cnn(), no)->stamp).status,
              masters::DeleteOutcome::Deleted);
    // The number alone cannot tell the two timetables apart, as it is given out again. The stamp
    // is what does.
    ASSERT_EQ(offer(), n) << "the deleted number is the one offered next";
    ASSERT_EQ(refusalOf(exams::addTimetableLine(cnn(), head(n, 2, 0, from, to), boxes(3, 2, 1, 2), true)), QString());
    // Header fields and lines in one list, so a single comparison shows whether anything of the
    // timetable changed. The COALESCE makes a missing section read as 0.
    const auto stands = [&] {
        return rows(QStringLiteral("SELECT Class, COALESCE([Section], 0), Nitem FROM Timetable WHERE Sno = %1").arg(n)) +
               storedLines(n);
    };
    const QStringList asSaved = stands();
    ASSERT_EQ(asSaved, (QStringList{"2|0|1", "3|2|1|2"}));
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Time-Table No %1").arg(n));
    exams::TimetableHeader onB = head(n, 1, 1, from, to);
    // B's header is that of the deleted timetable, class I A, together with its old stamp.
    onB.stamp = shownOnB;
    const struct {
        // Each step is kept as a function, so that it runs inside the loop and the stored rows can
        // be compared after it. The take back names day 3, period 2, a line the new timetable
        // really has, so the refusal cannot come from a line that is not there.
        const char *step;
        std::function<QString()> act;
    } steps[] = {
        {"Ok", [&] { return refusalOf(exams::addTimetableLine(b, onB, boxes(4, 1, 1, 1), false)); }},
        {"take back", [&] { return refusalOf(exams::takeBackTimetableLine(b, onB, 3, 2, false)); }},
        {"Accept", [&] { return refusalOf(exams::saveTimetable(b, onB, false)); }},
        {"Delete", [&] { return exams::deleteTimetable(b, no, shownOnB).message; }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        // All four give the one message for a record changed elsewhere, and it has to come before
        // the clash checks for the texts to agree.
        EXPECT_EQ(s.act(), told);
        EXPECT_EQ(stands(), asSaved);
    }
    // A screen that shows the new one goes on over it: each write keeps the stamp it made.
    exams::TimetableHeader shown = head(n, 2, 0, from, to);
    shown.stamp = exams::findTimetable(b, no)->stamp;
    const exams::TimetableOutcome added = exams::addTimetableLine(b, shown, boxes(4, 1, 1, 1), false);
    ASSERT_EQ(refusalOf(added), QString());
    // Adding the line gave the timetable a new stamp. The screen has to carry it on, because with
    // the stamp it read first the next save would be refused as changed on another desktop.
    shown.stamp = added.stamp;
    EXPECT_EQ(refusalOf(exams::saveTimetable(b, shown, false)), QString());
    EXPECT_EQ(storedLines(n), (QStringList{"3|2|1|2", "4|1|1|1"}));
}

} // namespace
