/*
 * Saves and deletes hostel allotments, room transfers and releases, keeping the allotment
 * (Hostalstudent), its stays (Roomsdetail) and the transfer or release row in step. A stay with
 * Checkout = 0 occupies its room, and the allotment's roomdetailsno names its current stay. An
 * allotment opens the first stay, a transfer closes the current one and opens the next, a release
 * closes it without a successor, and deletions undo these steps from the latest back. Every save
 * and deletion opens a transaction, takes the allotment row before reading its stays and commits
 * last, so a refusal returned on the way never reaches the commit.
 */
#include "hostel/Occupancy.h"

#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "db/Connection.h"
#include "hostel/ModHostelMasters.h"
#include "masters/RowReading.h"

namespace raridi::hostel {

namespace {

// Shared by SaveTransfer and SaveRelease; a student whose allotment is already released gets the
// same words as one who never had any.
const QString kNoAllotment = QStringLiteral("Student Has No Hostal Allotment ???");

QString roomShown(db::Connection &cnn, qint64 room) { return roomName(cnn, room).trimmed(); }

QString hostelShown(db::Connection &cnn, qint64 hostel) { return hostelName(cnn, hostel).trimmed(); }

// The room's own hostel must be the one chosen, and the room free of other allotments.
// The hostel and the room are taken first, as the masters the stay names: one deleted on
// another desktop is refused in words that name it as the screen showed it.
Refusal checkRoom(db::Connection &cnn, qint64 hostel, qint64 room, qint64 allotment, const QString &hostelName,
                  const QString &roomName)
{
    if (auto gone = common::takeMastersForUse(
            cnn, {{QStringLiteral("Hostal"), QStringLiteral("Hostalno"), hostel, QStringLiteral("Hostal"), hostelName},
                  {QStringLiteral("Room"), QStringLiteral("Roomno"), room, QStringLiteral("Room/Bed"), roomName}}))
        return gone;
    // A room that is not found and a room of another hostel end in the same refusal.
    auto rs = cnn.query(QStringLiteral("SELECT Hostalno FROM Room WHERE Roomno = ?"), {room});
    // Inside this function the parameters hide the functions hostelName and roomName; the stored
    // names are reached through hostelShown and roomShown.
    if (!rs.next() || rs.integer(0) != hostel)
        return QStringLiteral("Room/Bed %1 Is Not In Hostal %2 ???").arg(roomShown(cnn, room), hostelShown(cnn, hostel));
    // Looks for an open stay in the room under another allotment. If allotment 7 holds room 12,
    // checking room 12 for allotment 9 finds holder 7 and refuses, while checking it for 7 itself
    // finds nothing, so a correction that keeps the room passes.
    const QVariant holder = cnn.scalar(
        QStringLiteral("SELECT Hsdno FROM Roomsdetail WHERE Roomno = ? AND Checkout = 0 AND Hsdno <> ?"), {room, allotment});
    if (holder.isValid())
        return QStringLiteral("Room/Bed %1 Already Allotted ???").arg(roomShown(cnn, room));
    return std::nullopt;
}

// Used where a write raises db::UniqueViolation: the room was free when checkRoom looked, but the
// database refuses a second occupant. The user reads the same words as from checkRoom.
Refusal roomTaken(db::Connection &cnn, qint64 room)
{
    return QStringLiteral("Room/Bed %1 Already Allotted ???").arg(roomShown(cnn, room));
}

} // namespace

// Gives the student's allotment with its current stay, released or not; callers must test
// `released` themselves and take a number of 0 as "no allotment". SaveAllotment keeps it to one
// allotment per student, so one row is read.
StudentAllotment AllotmentOfStudent(db::Connection &cnn, qint64 admissionNo)
{
    StudentAllotment a;
    // The LEFT JOIN keeps the allotment even if its stay row is not found; the start of the stay
    // is then NULL.
    auto rs = cnn.query(QStringLiteral("SELECT h.Sno, h.Hostalno, h.Roomno, h.roomdetailsno, COALESCE(h.Discharge, 0), "
                                       "h.Charge, d.Checkindate FROM Hostalstudent h LEFT JOIN Roomsdetail d "
                                       "ON d.Sno = h.roomdetailsno WHERE h.Admissionno = ?"),
                        {admissionNo});
    if (rs.next()) {
        // Columns 0 to 3 go into the fields in the order listed, column 4 is turned into a bool by
        // hand, and reading resumes at column 5. Changing the SELECT list means changing these
        // positions too.
        masters::readFields(rs, a.number, a.hostelNo, a.roomNo, a.stay);
        a.released = rs.integer(4) != 0;
        masters::readFieldsFrom(rs, 5, a.charge, a.stayBegan);
    }
    return a;
}

namespace {
// The allotment taken for a change before its stays are read: its own save and deletion,
// its transfers and its release go one after the other, each reading what the one before
// left. False when it is not stored (deleted on another desktop meanwhile).
bool takeAllotment(db::Connection &cnn, qint64 number)
{
    // A number of 0, which allotmentMoved gives for "none", is answered false without asking the
    // database.
    return number > 0
           && db::takeForChange(cnn, QStringLiteral("Hostalstudent"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number});
}

// A stored allotment, transfer or release (a row of `table`, `what` in the refusal) that
// a screen loaded (its stamp), taken for its correction or deletion: the refusal unless
// it is stored still as the screen showed it. Without a stamp nothing is refused.
Refusal takeShown(db::Connection &cnn, const char *table, const char *what, qint64 number, std::optional<qint64> shownStamp)
{
    if (!shownStamp)
        return std::nullopt;
    // Any result other than AsShown ends in one refusal, which names the record by `what` and its
    // number, for example "Hostal Allotment 7".
    if (db::takeAsShown(cnn, QString::fromLatin1(table), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number}, *shownStamp)
        == db::Taken::AsShown)
        return std::nullopt;
    return db::changedOnAnotherDesktop(QStringLiteral("%1 %2").arg(QString::fromLatin1(what)).arg(number));
}

Refusal takeShownAllotment(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return takeShown(cnn, "Hostalstudent", "Hostal Allotment", number, shownStamp);
}

// Called after the row's fields are written and before the commit. SaveAllotment hands the
// returned stamp to its caller; the transfer and release saves do not use it.
qint64 stamp(db::Connection &cnn, const char *table, qint64 number)
{
    return db::stampChange(cnn, QString::fromLatin1(table), QStringLiteral("Sno = ?"), {number});
}

// The allotment a stored transfer or release (a row of `table`) belongs to, else the
// student's; 0 when none.
qint64 allotmentMoved(db::Connection &cnn, const QString &table, qint64 number, qint64 student)
{
    // The stored row decides first, so a correction stays with the allotment it was made for,
    // whatever student the entry names. The table name cannot be bound and is put into the text;
    // callers pass literals.
    const QVariant stored = cnn.scalar(QStringLiteral("SELECT Hsdno FROM %1 WHERE Sno = ?").arg(table), {number});
    if (stored.isValid())
        return stored.toLongLong();
    // Reached when no such row is stored: a new transfer or release is then found through its
    // student. Deletions pass student 0 and so get 0, which makes takeAllotment return false.
    return student > 0 ? AllotmentOfStudent(cnn, student).number : 0;
}
} // namespace

// Writes the stay before the allotment, because the allotment row stores the stay's number.
// `savedStamp` may be null and is left untouched when the save is refused.
Refusal SaveAllotment(db::Connection &cnn, const AllotmentEntry &e, qint64 *savedStamp)
{
    if (e.admissionNo <= 0)
        return QStringLiteral("Please Enter Student Name !!!");
    if (e.date.isNull())
        return QStringLiteral("Please Enter Allotment Date !!!");
    db::Transaction tx(cnn);
    // A stored allotment is taken before it is read; one deleted meanwhile is not written
    // again in part. A screen's correction takes only the allotment it loaded.
    if (auto r = takeShownAllotment(cnn, e.number, e.stamp))
        return r;
    // The row is looked for first because a new number has nothing to take. A row that is seen
    // here but can no longer be taken was deleted between the two steps.
    if (cnn.scalar(QStringLiteral("SELECT Sno FROM Hostalstudent WHERE Sno = ?"), {e.number}).isValid()
        && !takeAllotment(cnn, e.number))
        return QStringLiteral("Hostal Allotment %1 was deleted on another desktop meanwhile ???").arg(e.number);
    // The student's row is taken as the hostel and room are in checkRoom, so that the allotment
    // does not name a pupil deleted meanwhile.
    if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"), e.admissionNo,
                                                     QStringLiteral("Student"), e.studentName}}))
        return gone;
    // There is no condition on Discharge: a released allotment still blocks a second one for the
    // same student. Its own number is left out so that a correction passes.
    const QVariant other = cnn.scalar(QStringLiteral("SELECT Sno FROM Hostalstudent WHERE Admissionno = ? AND Sno <> ?"),
                                      {e.admissionNo, e.number});
    if (other.isValid())
        return QStringLiteral("Duplicate Hostal Allotment Not Allowed !!!");
    qint64 stay = 0;
    bool exists = false;
    {
        // The block ends the recordset's life before the writes begin; only `exists` and `stay`
        // are carried on.
        auto rs = cnn.query(QStringLiteral("SELECT roomdetailsno, COALESCE(Discharge, 0), Hostalno, Roomno FROM Hostalstudent "
                                           "WHERE Sno = ?"),
                            {e.number});
        if (rs.next()) {
            exists = true;
            stay = rs.integer(0);
            const qint64 stays = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Roomsdetail WHERE Hsdno = ?"), {e.number})
                                     .toLongLong();
            // The room may be changed here only while the first stay is the sole one and still
            // open. With one stay, room 12 can be corrected to 14; after a transfer there are two
            // stays, and a change here would contradict the RoomTransfer row. Other fields may
            // still be corrected as long as hostel and room are the same.
            if ((rs.integer(1) != 0 || stays > 1) && (rs.integer(2) != e.hostelNo || rs.integer(3) != e.roomNo))
                return QStringLiteral("Use Room/Bed Transfer To Change The Room ???");
        }
    }
    if (auto r = checkRoom(cnn, e.hostelNo, e.roomNo, e.number, e.hostelName, e.roomName))
        return r;
    // The stored stay number counts only if that stay exists and belongs to this allotment;
    // otherwise a fresh stay is opened below.
    const bool stayExists
        = stay > 0 && cnn.scalar(QStringLiteral("SELECT Sno FROM Roomsdetail WHERE Sno = ? AND Hsdno = ?"), {stay, e.number}).isValid();
    try {
        // A correction rewrites the stay in place. Closing it and opening another would raise the
        // count of stays to two, which this code reads as a transfer.
        if (stayExists) {
            cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkindate = ?, Admissionno = ?, Roomno = ?, Hostalno = ? "
                                    "WHERE Sno = ?"),
                     {e.date, e.admissionNo, e.roomNo, e.hostelNo, stay});
        } else {
            // Opens the stay without a Transferno; only stays opened by SaveTransfer carry one.
            cnn.exec(QStringLiteral("INSERT INTO Roomsdetail (Hsdno, Checkindate, Admissionno, Roomno, Hostalno, Checkout) "
                                    "VALUES (?, ?, ?, ?, ?, 0)"),
                     {e.number, e.date, e.admissionNo, e.roomNo, e.hostelNo});
            stay = cnn.lastInsertId();
        }
    } catch (const db::UniqueViolation &) {
        return roomTaken(cnn, e.roomNo);
    }
    try {
        // Only the number and the cleared Discharge are inserted; the update that follows fills
        // the row for new and corrected allotments alike.
        if (!exists)
            cnn.exec(QStringLiteral("INSERT INTO Hostalstudent (Sno, Discharge) VALUES (?, 0)"), {e.number});
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Sdate = ?, Checkindate = ?, Admissionno = ?, Hostalno = ?, "
                                "Roomno = ?, Charge = ?, roomdetailsno = ?, PeriodType = 'M' WHERE Sno = ?"),
                 {e.date, e.date, e.admissionNo, e.hostelNo, e.roomNo, e.charge, stay, e.number});
    } catch (const db::UniqueViolation &) {
        // Reached when another desktop saved a clashing allotment after the duplicate check above
        // had passed.
        return QStringLiteral("Duplicate Hostal Allotment Not Allowed !!!");
    }
    // An optional field is written only when it is given; an empty date, a blank text or 0 months
    // leaves the stored value as it is.
    if (!e.dueDate.isNull())
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Duedate = ? WHERE Sno = ?"), {e.dueDate, e.number});
    if (!e.underCareOf.trimmed().isEmpty())
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET undercareof = ? WHERE Sno = ?"), {e.underCareOf.trimmed(), e.number});
    if (!e.remarks.trimmed().isEmpty())
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), e.number});
    if (e.months > 0)
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET FeeForPeriod = ? WHERE Sno = ?"), {e.months, e.number});
    const qint64 written = stamp(cnn, "Hostalstudent", e.number);
    common::WriteUserLog(cnn, QStringLiteral("Hostal Allotment"), e.number,
                         exists ? QStringLiteral("Modified") : QStringLiteral("Created"));
    tx.commit();
    // Handed out only after the commit, so the caller never holds a stamp from a save that did not
    // go through.
    if (savedStamp)
        *savedStamp = written;
    return std::nullopt;
}

// Allows a deletion only when nothing was built upon the allotment. It changes nothing itself;
// DeleteAllotment asks it again inside its transaction.
Refusal CanDeleteAllotment(db::Connection &cnn, qint64 number)
{
    // The first stay comes from the allotment itself and each further one from a transfer, so a
    // count above 1 means that transfers remain.
    if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Roomsdetail WHERE Hsdno = ?"), {number}).toLongLong() > 1)
        return QStringLiteral("First Delete All Room/Bed Transfer ???");
    if (cnn.scalar(QStringLiteral("SELECT COALESCE(Discharge, 0) FROM Hostalstudent WHERE Sno = ?"), {number}).toLongLong() != 0)
        return QStringLiteral("First Delete Discharge Detail ???");
    return std::nullopt;
}

Refusal DeleteAllotment(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    db::Transaction tx(cnn);
    // The allotment first, then its stays: a transfer or release saved at this moment on
    // another desktop is either seen here or waits for the deletion and finds no allotment.
    // A screen's deletion takes only the allotment it loaded.
    if (auto r = takeShownAllotment(cnn, number, shownStamp))
        return r;
    // An allotment that is already gone counts as deleted: no refusal, no recycle copy and no log
    // row. With a stamp, takeShownAllotment has had its say before this.
    if (!takeAllotment(cnn, number))
        return std::nullopt;
    // Asked after the allotment is taken, so that no transfer or release can slip in between the
    // answer and the deletion.
    if (auto r = CanDeleteAllotment(cnn, number))
        return r;
    // Must come before the deletes, since it is given only table names and the number and reads
    // the rows itself. The stays go along as details, found by Hsdno.
    common::SaveToRecycleBin(cnn, {.location = QStringLiteral("HOSTEL ALLOTMENT"),
                                   .recordNo = QString::number(number),
                                   .numberField = QStringLiteral("Sno"),
                                   .numberType = 1,
                                   .masterTable = QStringLiteral("Hostalstudent"),
                                   .details = {{QStringLiteral("Roomsdetail"), QStringLiteral("Hsdno"), 1, QString()}}});
    cnn.exec(QStringLiteral("DELETE FROM Roomsdetail WHERE Hsdno = ?"), {number});
    cnn.exec(QStringLiteral("DELETE FROM Hostalstudent WHERE Sno = ?"), {number});
    common::WriteUserLog(cnn, QStringLiteral("Hostal Allotment"), number, QStringLiteral("Deleted"));
    tx.commit();
    return std::nullopt;
}

// Handles two cases: a new transfer closes the current stay and opens another, while a correction
// moves the date and target of the two stays it already joined.
Refusal SaveTransfer(db::Connection &cnn, const TransferEntry &e)
{
    if (e.date.isNull())
        return QStringLiteral("Please Enter Transfer Date !!!");
    db::Transaction tx(cnn);
    // Taken before anything else is read, so two desktops moving the same pupil go one after the
    // other.
    if (!takeAllotment(cnn, allotmentMoved(cnn, QStringLiteral("RoomTransfer"), e.number, e.admissionNo)))
        return kNoAllotment;
    if (auto r = takeShown(cnn, "RoomTransfer", "Room/Bed Transfer", e.number, e.stamp))
        return r;
    qint64 savedStudent = 0, closedStay = 0, allotment = 0;
    bool exists = false;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, roomdetailsno, Hsdno FROM RoomTransfer WHERE Sno = ?"), {e.number});
        if (rs.next()) {
            exists = true;
            savedStudent = rs.integer(0);
            closedStay = rs.integer(1);
            allotment = rs.integer(2);
        }
    }
    // On a correction the stored student counts, not the one in the entry: a transfer cannot be
    // moved to another pupil.
    const qint64 student = exists ? savedStudent : e.admissionNo;
    const StudentAllotment a = AllotmentOfStudent(cnn, student);
    // A released allotment has no open stay to move, so this also blocks corrections of a transfer
    // until the release is deleted.
    if (a.number == 0 || a.released)
        return kNoAllotment;
    if (exists) {
        // Only the latest transfer of the allotment may change: its new stay must be the open one.
        const qint64 newStay = cnn.scalar(QStringLiteral("SELECT Sno FROM Roomsdetail WHERE Transferno = ? AND Hsdno = ?"),
                                          {e.number, allotment})
                                   .toLongLong();
        // Say transfer 4 opened stay 21 and transfer 5 then opened stay 22. The allotment's
        // current stay is 22, so correcting 4 (stay 21) is refused and correcting 5 passes.
        if (newStay != a.stay)
            return QStringLiteral("First Delete All Room/Bed Transfer After That ???");
        // shownStay is the stay the screen showed as the one being left; 0 skips the test. For a
        // stored transfer that is the stay it closed, for a new one the current stay.
        if (e.shownStay != 0 && e.shownStay != closedStay)
            return QStringLiteral("Allotment Changed On Another Desktop ???");
        Date began;
        {
            auto r = cnn.query(QStringLiteral("SELECT Checkindate FROM Roomsdetail WHERE Sno = ?"), {closedStay});
            if (r.next())
                began = r.date(0);
        }
        // The pupil cannot leave a room before she moved in; the same day is allowed. With a stay
        // begun on the 10th, the 10th passes and the 9th is refused.
        if (!began.isNull() && e.date < began)
            return QStringLiteral("Please Enter A Valid Transfer Date !!!");
        if (auto r = checkRoom(cnn, e.toHostel, e.toRoom, a.number, e.toHostelName, e.toRoomName))
            return r;
        try {
            // The end of the old stay and the start of the new one get the same date, so the stays
            // follow each other without a gap. Both must change together.
            cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkoutdate = ? WHERE Sno = ?"), {e.date, closedStay});
            cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Roomno = ?, Hostalno = ?, Checkindate = ? WHERE Sno = ?"),
                     {e.toRoom, e.toHostel, e.date, newStay});
        } catch (const db::UniqueViolation &) {
            return roomTaken(cnn, e.toRoom);
        }
        // FromHostal, FromRoomno and the closed stay are not touched: a correction changes where
        // the pupil went, not where she came from.
        cnn.exec(QStringLiteral("UPDATE RoomTransfer SET Sdate = ?, ToHostal = ?, ToRoomno = ? WHERE Sno = ?"),
                 {e.date, e.toHostel, e.toRoom, e.number});
    } else {
        if (e.shownStay != 0 && e.shownStay != a.stay)
            return QStringLiteral("Allotment Changed On Another Desktop ???");
        // Here the stay to be closed is the allotment's current one, whose start
        // AllotmentOfStudent has already read.
        if (!a.stayBegan.isNull() && e.date < a.stayBegan)
            return QStringLiteral("Please Enter A Valid Transfer Date !!!");
        if (auto r = checkRoom(cnn, e.toHostel, e.toRoom, a.number, e.toHostelName, e.toRoomName))
            return r;
        // Closing the open stay is conditional: a second desktop that closed it first wins.
        if (cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkout = 1, Checkoutdate = ? WHERE Sno = ? AND Checkout = 0"),
                     {e.date, a.stay})
            != 1)
            return QStringLiteral("Allotment Changed On Another Desktop ???");
        qint64 stay = 0;
        try {
            // The new stay carries the transfer's number in Transferno; a later correction and
            // DeleteTransfer find it by that.
            cnn.exec(QStringLiteral("INSERT INTO Roomsdetail (Hsdno, Checkindate, Admissionno, Roomno, Hostalno, Checkout, "
                                    "Transferno) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                     {a.number, e.date, student, e.toRoom, e.toHostel, e.number});
            // Read at once, before the next insert can replace the last id.
            stay = cnn.lastInsertId();
            // roomdetailsno means the stay that was left here, whereas in Hostalstudent it means
            // the current stay. DeleteTransfer needs the stay and the From columns to put the
            // pupil back.
            cnn.exec(QStringLiteral("INSERT INTO RoomTransfer (Sno, Sdate, Admissionno, Hsdno, FromHostal, FromRoomno, ToHostal, "
                                    "ToRoomno, roomdetailsno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {e.number, e.date, student, a.number, a.hostelNo, a.roomNo, e.toHostel, e.toRoom, a.stay});
        } catch (const db::UniqueViolation &) {
            return roomTaken(cnn, e.toRoom);
        }
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Hostalno = ?, Roomno = ?, roomdetailsno = ? WHERE Sno = ?"),
                 {e.toHostel, e.toRoom, stay, a.number});
    }
    // A correction rewrites the same stay, so only hostel and room are brought up to date and
    // roomdetailsno stays as it is.
    if (exists)
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Hostalno = ?, Roomno = ? WHERE Sno = ?"), {e.toHostel, e.toRoom, a.number});
    if (!e.remarks.trimmed().isEmpty())
        cnn.exec(QStringLiteral("UPDATE RoomTransfer SET remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), e.number});
    stamp(cnn, "RoomTransfer", e.number);
    common::WriteUserLog(cnn, QStringLiteral("Room/Bed Transfer"), e.number,
                         exists ? QStringLiteral("Modified") : QStringLiteral("Created"));
    tx.commit();
    return std::nullopt;
}

// Reverses SaveTransfer: drops the stay the transfer opened, reopens the one it closed and points
// the allotment back to it.
Refusal DeleteTransfer(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    db::Transaction tx(cnn);
    // The result is kept and judged only after takeShown, so that a screen whose transfer was
    // changed or deleted elsewhere is told so.
    const bool allotted = takeAllotment(cnn, allotmentMoved(cnn, QStringLiteral("RoomTransfer"), number, 0));
    if (auto r = takeShown(cnn, "RoomTransfer", "Room/Bed Transfer", number, shownStamp))
        return r;
    // Without a stored transfer or its allotment there is nothing to undo, and the call ends
    // without a refusal.
    if (!allotted)
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT Hsdno, roomdetailsno, FromHostal, FromRoomno FROM RoomTransfer WHERE Sno = ?"),
                        {number});
    if (!rs.next())
        return std::nullopt;
    const qint64 allotment = rs.integer(0), closed = rs.integer(1);
    const qint64 fromHostel = rs.integer(2), fromRoom = rs.integer(3);
    auto st = cnn.query(QStringLiteral("SELECT Sno, Checkout FROM Roomsdetail WHERE Transferno = ? AND Hsdno = ?"),
                        {number, allotment});
    const bool hasStay = st.next();
    const qint64 stay = hasStay ? st.integer(0) : 0;
    // The stay opened by this transfer must still be open. A later transfer or a release sets its
    // Checkout to 1, and reopening the earlier stay would then give the pupil a place out of turn.
    if (!hasStay || st.integer(1) != 0)
        return QStringLiteral("First Delete All Room/Bed Transfer After That ???");
    common::SaveToRecycleBin(cnn, {.location = QStringLiteral("ROOM TRANSFER"),
                                   .recordNo = QString::number(number),
                                   .numberField = QStringLiteral("Sno"),
                                   .numberType = 1,
                                   .masterTable = QStringLiteral("RoomTransfer"),
                                   .details = {}});
    // Deleted before the earlier stay is reopened, so the pupil does not have two open stays at
    // once.
    cnn.exec(QStringLiteral("DELETE FROM Roomsdetail WHERE Sno = ?"), {stay});
    try {
        // The old room may have been given to someone else since the transfer; the database then
        // refuses the reopened stay and the transfer remains.
        cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkout = 0 WHERE Sno = ?"), {closed});
    } catch (const db::UniqueViolation &) {
        return roomTaken(cnn, fromRoom);
    }
    // Say transfer 4 closed stay 20 in room 12 and opened stay 21 in room 14. Deleting it removes
    // 21, reopens 20 and sets the allotment back to room 12 and stay 20.
    cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Hostalno = ?, Roomno = ?, roomdetailsno = ? WHERE Sno = ?"),
             {fromHostel, fromRoom, closed, allotment});
    cnn.exec(QStringLiteral("DELETE FROM RoomTransfer WHERE Sno = ?"), {number});
    common::WriteUserLog(cnn, QStringLiteral("Room Transfer"), number, QStringLiteral("Deleted"));
    tx.commit();
    return std::nullopt;
}

// A new release closes the current stay and marks the allotment; a correction only moves the date
// and the texts, as the stay is closed already.
Refusal SaveRelease(db::Connection &cnn, const ReleaseEntry &e)
{
    if (e.date.isNull())
        return QStringLiteral("Please Enter Release Date !!!");
    db::Transaction tx(cnn);
    if (!takeAllotment(cnn, allotmentMoved(cnn, QStringLiteral("Roomdischarge"), e.number, e.admissionNo)))
        return kNoAllotment;
    if (auto r = takeShown(cnn, "Roomdischarge", "Hostal Release", e.number, e.stamp))
        return r;
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Hsdno FROM Roomdischarge WHERE Sno = ?"), {e.number});
    const bool exists = rs.next();
    // As with transfers, a stored release keeps its student whatever the entry names.
    const qint64 student = exists ? rs.integer(0) : e.admissionNo;
    const StudentAllotment a = AllotmentOfStudent(cnn, student);
    if (!exists) {
        if (a.number == 0 || a.released)
            return kNoAllotment;
        if (!a.stayBegan.isNull() && e.date < a.stayBegan)
            return QStringLiteral("Please Enter A Valid Release Date !!!");
        // Closes the stay only if it is still open; a count other than 1 means there was no open
        // stay to close, and nothing is recorded.
        if (cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkout = 1, Checkoutdate = ? WHERE Sno = ? AND Checkout = 0"),
                     {e.date, a.stay})
            != 1)
            return QStringLiteral("Allotment Changed On Another Desktop ???");
        // The closed stay's number is stored so that DeleteRelease knows which one to reopen.
        cnn.exec(QStringLiteral("INSERT INTO Roomdischarge (Sno, Sdate, Admissionno, Hsdno, roomdetailsno) VALUES (?, ?, ?, ?, ?)"),
                 {e.number, e.date, student, a.number, a.stay});
        // The allotment row stays, with its hostel, room and stay number. Discharge = 1 is what
        // stops transfers, a change of room and the deletion of the allotment.
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Discharge = 1, Checkoutdate = ? WHERE Sno = ?"), {e.date, a.number});
    } else {
        // A release does not change roomdetailsno, so a.stay is still the stay that it closed and
        // its start bounds the new date.
        if (!a.stayBegan.isNull() && e.date < a.stayBegan)
            return QStringLiteral("Please Enter A Valid Release Date !!!");
        // The release date is kept in three rows: the release, the stay and the allotment. They
        // must be changed together or the screens would show different dates.
        cnn.exec(QStringLiteral("UPDATE Roomdischarge SET Sdate = ? WHERE Sno = ?"), {e.date, e.number});
        cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkoutdate = ? WHERE Sno = ?"), {e.date, a.stay});
        cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Checkoutdate = ? WHERE Sno = ?"), {e.date, a.number});
    }
    if (!e.reason.trimmed().isEmpty())
        cnn.exec(QStringLiteral("UPDATE Roomdischarge SET Reasonofdischarge = ? WHERE Sno = ?"), {e.reason.trimmed(), e.number});
    if (!e.remarks.trimmed().isEmpty())
        cnn.exec(QStringLiteral("UPDATE Roomdischarge SET remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), e.number});
    stamp(cnn, "Roomdischarge", e.number);
    common::WriteUserLog(cnn, QStringLiteral("Hostal Release"), e.number,
                         exists ? QStringLiteral("Modified") : QStringLiteral("Created"));
    tx.commit();
    return std::nullopt;
}

// Reopens the stay the release closed and clears the mark on the allotment, after which transfers
// are possible again.
Refusal DeleteRelease(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    db::Transaction tx(cnn);
    const bool allotted = takeAllotment(cnn, allotmentMoved(cnn, QStringLiteral("Roomdischarge"), number, 0));
    if (auto r = takeShown(cnn, "Roomdischarge", "Hostal Release", number, shownStamp))
        return r;
    // Unlike DeleteTransfer, a release that is not stored is refused in words, here and after the
    // query below.
    if (!allotted)
        return QStringLiteral("Release No %1 Not Saved ???").arg(number);
    auto rs = cnn.query(QStringLiteral("SELECT Hsdno, roomdetailsno FROM Roomdischarge WHERE Sno = ?"), {number});
    if (!rs.next())
        return QStringLiteral("Release No %1 Not Saved ???").arg(number);
    const qint64 allotment = rs.integer(0), stay = rs.integer(1);
    common::SaveToRecycleBin(cnn, {.location = QStringLiteral("HOSTEL RELEASE"),
                                   .recordNo = QString::number(number),
                                   .numberField = QStringLiteral("Sno"),
                                   .numberType = 1,
                                   .masterTable = QStringLiteral("Roomdischarge"),
                                   .details = {}});
    // If room 12 was released and then allotted to another pupil, reopening this stay would put
    // two in it; the unique rule stops that, and the release stays until the room is free.
    try {
        cnn.exec(QStringLiteral("UPDATE Roomsdetail SET Checkout = 0, Checkoutdate = NULL WHERE Sno = ?"), {stay});
    } catch (const db::UniqueViolation &) {
        return QStringLiteral("Room/Bed Already Allotted ???");
    }
    // Hostel, room and roomdetailsno were left alone by the release, so clearing the mark and the
    // date is enough to restore the allotment.
    cnn.exec(QStringLiteral("UPDATE Hostalstudent SET Discharge = 0, Checkoutdate = NULL WHERE Sno = ?"), {allotment});
    cnn.exec(QStringLiteral("DELETE FROM Roomdischarge WHERE Sno = ?"), {number});
    common::WriteUserLog(cnn, QStringLiteral("Hostal Release"), number, QStringLiteral("Deleted"));
    tx.commit();
    return std::nullopt;
}

} // namespace raridi::hostel
