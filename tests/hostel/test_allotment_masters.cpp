// A hostel allotment and the masters it names: the room/bed or the pupil deleted on another
// desktop while she is allotted it (the first desktop holding its transaction open until
// the second has begun and waits for it), or since the screen listed it. The deletion
// that comes second finds the allotment and refuses; the save that comes second, or
// after, finds its master gone and is refused in words that name it; no stay is ever left
// in a room, nor an allotment with a pupil, that is not stored.

#include "HostelFixture.h"

#include "hostel/ModHostelMasters.h"
#include "hostel/Occupancy.h"
#include "students/ModStudentAdmission.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace raridi::hostel;

class AllotmentMasters : public HostelTest {
protected:
    // Allotment `number` of pupil `student` to room D (4) of BOYS, as the screen lists them.
    static AllotmentEntry allotment(qint64 number, qint64 student, const char *name)
    {
        AllotmentEntry e;
        e.number = number;
        e.date = Date(2024, 4, 10);
        e.admissionNo = student;
        e.studentName = QString::fromLatin1(name);
        e.hostelNo = 1;
        e.hostelName = QStringLiteral("BOYS");
        e.roomNo = 4;
        e.roomName = QStringLiteral("D");
        e.charge = Money::fromRupees(1200);
        e.months = 12;
        return e;
    }
    static ChangeOutcome deleteRoomD(db::Connection &on)
    {
        const masters::DeleteOutcome out = deleteRoom(on, QStringLiteral("4"));
        return {out.status == masters::DeleteOutcome::Deleted, out.message};
    }
    static ChangeOutcome deletePupil(db::Connection &on, qint64 student)
    {
        students::AdmissionScreen s;
        s.admissionNo = QString::number(student);
        const students::AdmissionOutcome out = students::DeleteAdmissionRecord(on, s);
        return {out.status == students::AdmissionOutcome::Done, out.refusal.message};
    }
    // Allotments and stays that name a room or pupil not stored.
    QStringList masterless()
    {
        return rows(QStringLiteral(
            "SELECT 'stay ' || Sno FROM Roomsdetail d WHERE NOT EXISTS (SELECT 1 FROM Room r WHERE r.Roomno = d.Roomno) "
            "UNION ALL SELECT 'allotment ' || Sno FROM Hostalstudent h WHERE NOT EXISTS (SELECT 1 FROM Room r WHERE "
            "r.Roomno = h.Roomno) OR NOT EXISTS (SELECT 1 FROM Admission a WHERE a.Admissionno = h.Admissionno)"));
    }
    qint64 count(const QString &sql) { return cnn().scalar(sql).toLongLong(); }
};

TEST_F(AllotmentMasters, APupilIsNeverAllottedARoomOrAsAPupilDeletedMeanwhile)
{
    enum Step { Allot, DeleteRoom, DeletePupil };
    struct Case {
        Step first, second;
        const char *secondRefusal; // nullptr: refused in any words
        bool allotted, roomStored, pupilStored;
    };
    const Case cases[] = {
        // The deletion waits for the save, then finds her allotment.
        {Allot, DeleteRoom, "Room/Bed In Use By Hostal Allotment Record, Delete Not Allowed ???", true, true, true},
        {Allot, DeletePupil, "Student Admission In Use By Hostal Allotment Record, Delete Not Allowed ???", true, true, true},
        // The save waits for the deletion, then finds its master gone.
        {DeleteRoom, Allot, "Room/Bed D was deleted on another desktop meanwhile ???", false, false, true},
        {DeletePupil, Allot, "Student CHARU was deleted on another desktop meanwhile ???", false, true, false},
    };
    db::Connection other = openSecond();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        // Each case from the same start: room D stored and free, CHARU stored.
        cnn().exec(QStringLiteral("DELETE FROM Roomsdetail"));
        cnn().exec(QStringLiteral("DELETE FROM Hostalstudent"));
        if (count(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Roomno = 4")) == 0)
            cnn().exec(QStringLiteral("INSERT INTO Room (Roomno, Roomname, Hostalno, Location, Charge) "
                                      "VALUES (4, 'D', 1, 'SECOND', 150000)"));
        if (count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = 103")) == 0)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Admissiondate, Registrationno) "
                                      "VALUES (103, 'CHARU', '2024-04-01', 'R103')"));
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> ChangeOutcome {
                if (s == DeleteRoom)
                    return deleteRoomD(on);
                if (s == DeletePupil)
                    return deletePupil(on, 103);
                const Refusal r = SaveAllotment(on, allotment(7, 103, "CHARU"));
                return {!r, r.value_or(QString())};
            };
        };
        expectOutcome(meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent WHERE Sno = 7")), c.allotted ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Roomno = 4")), c.roomStored ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = 103")), c.pupilStored ? 1 : 0);
        EXPECT_EQ(masterless(), QStringList{});
    }
}

// A room/bed deleted since the screen listed it: an allotment to it, and a transfer into
// it, are refused in words that name it, and nothing of them is written.
TEST_F(AllotmentMasters, ARoomDeletedSinceTheScreenListedItTakesNoPupil)
{
    // ASHA allotted room A, to be moved into D.
    AllotmentEntry asha = allotment(1, 101, "ASHA");
    asha.roomNo = 1;
    asha.roomName = QStringLiteral("A");
    ASSERT_EQ(SaveAllotment(cnn(), asha), std::nullopt);
    const QStringList before = rows(QStringLiteral("SELECT Sno, Hsdno, Roomno, Checkout FROM Roomsdetail ORDER BY Sno"));
    ASSERT_EQ(deleteRoom(cnn(), QStringLiteral("4")).status, masters::DeleteOutcome::Deleted);
    const QString gone = QStringLiteral("Room/Bed D was deleted on another desktop meanwhile ???");
    const struct {
        const char *what;
        std::function<Refusal()> save;
    } cases[] = {
        {"allotment", [&] { return SaveAllotment(cnn(), allotment(2, 102, "BINU")); }},
        {"transfer",
         [&] {
             TransferEntry e;
             e.number = 1;
             e.date = Date(2024, 5, 1);
             e.admissionNo = 101;
             e.toHostel = 1;
             e.toHostelName = QStringLiteral("BOYS");
             e.toRoom = 4;
             e.toRoomName = QStringLiteral("D");
             return SaveTransfer(cnn(), e);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(), gone);
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Hsdno, Roomno, Checkout FROM Roomsdetail ORDER BY Sno")), before);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RoomTransfer")), 0);
        EXPECT_EQ(masterless(), QStringList{});
    }
}

} // namespace
} // namespace raridi::test
