#pragma once
// The one routine that moves boarders between rooms: allotting, moving an allotment,
// transferring it, releasing it and undoing each. Every step runs in one transaction on
// the connection given, writes its audit row after the data, and keeps each allotment
// that is not released at exactly one open stay (Roomsdetail row with Checkout 0),
// named by Hostalstudent.roomdetailsno. A refusal returns its message; nothing is written.

#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <optional>

namespace raridi::db {
class Connection;
}

namespace raridi::hostel {

using Refusal = std::optional<QString>;

struct AllotmentEntry {
    qint64 number = 0;       // Hostalstudent.Sno
    Date date;               // allotment date
    qint64 admissionNo = 0;
    qint64 hostelNo = 0;
    qint64 roomNo = 0;
    QString hostelName;      // the hostel and room as the screen showed them (the refusal
    QString roomName;        // of one deleted meanwhile names them)
    QString studentName;
    Money charge;            // yearly charge
    Date dueDate;            // empty: kept
    QString underCareOf;     // blank: kept
    QString remarks;         // blank: kept
    int months = 0;          // FeeForPeriod; 0: kept
    // The stamp of the stored allotment as its screen loaded it (column Changestamp, 0 for
    // none; db/TakeForChange.h): the save writes over only that allotment, refused "Hostal
    // Allotment 3 was changed or deleted on another desktop since this screen showed it:
    // show it again ???" when another desktop saved it since, or deleted it (and perhaps
    // allotted another student under its number). Nothing: a new allotment, or any stored
    // one (tools).
    std::optional<qint64> stamp = std::nullopt;
};

// Saves an allotment (new or stored). The pupil, the hostel and the room/bed it names are
// taken for the save (common/References.h): one deleted on another desktop, since the
// screen listed it or at this moment, is refused "Room/Bed D was deleted on another
// desktop meanwhile ???", and its deletion waits for the save, then finds the allotment.
// Refuses a room not of the hostel, a room another
// allotment holds, a student allotted under another number, and a room or hostel change
// of an allotment that was transferred or released. `savedStamp`, when given, takes the
// stamp the save wrote (the screen keeps it for its next Accept or Delete).
Refusal SaveAllotment(db::Connection &cnn, const AllotmentEntry &e, qint64 *savedStamp = nullptr);
// Why the allotment cannot be deleted now; nothing when it can.
Refusal CanDeleteAllotment(db::Connection &cnn, qint64 number);
// Deletes the allotment and its stay after keeping both in the recycle bin; the guard
// runs again inside the transaction. With `shownStamp` (the stamp the screen loaded),
// refused as AllotmentEntry::stamp tells when it is no longer the one loaded.
Refusal DeleteAllotment(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

struct TransferEntry {
    qint64 number = 0;       // RoomTransfer.Sno
    Date date;
    qint64 admissionNo = 0;
    qint64 toHostel = 0;
    qint64 toRoom = 0;
    QString toHostelName;    // as the screen showed them
    QString toRoomName;
    QString remarks;
    qint64 shownStay = 0;    // the stay the screen showed as the student's present one
    // A stored transfer's stamp as its screen loaded it: refused "Room/Bed Transfer 3 was
    // changed or deleted on another desktop since this screen showed it: show it again
    // ???" unless it is stored still as shown. Nothing: a new one, or any stored one.
    std::optional<qint64> stamp = std::nullopt;
};
// Saves a transfer: a new one closes the allotment's open stay and opens one in the new
// room; a stored one (only the latest of its allotment) changes its date, room and remarks.
Refusal SaveTransfer(db::Connection &cnn, const TransferEntry &e);
// Deletes the latest transfer of its allotment and reopens the stay it closed. With
// `shownStamp`, refused as TransferEntry::stamp tells.
Refusal DeleteTransfer(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

struct ReleaseEntry {
    qint64 number = 0;       // Roomdischarge.Sno
    Date date;
    qint64 admissionNo = 0;
    QString reason;
    QString remarks;
    // A stored release's stamp as its screen loaded it: refused "Hostal Release 3 was
    // changed or deleted on another desktop since this screen showed it: show it again
    // ???" unless it is stored still as shown. Nothing: a new one, or any stored one.
    std::optional<qint64> stamp = std::nullopt;
};
Refusal SaveRelease(db::Connection &cnn, const ReleaseEntry &e);
Refusal DeleteRelease(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

// The allotment of a student (0 when none) and whether it is released.
struct StudentAllotment {
    qint64 number = 0;
    qint64 hostelNo = 0;
    qint64 roomNo = 0;
    qint64 stay = 0;
    Date stayBegan;
    bool released = false;
    Money charge;
};
StudentAllotment AllotmentOfStudent(db::Connection &cnn, qint64 admissionNo);

} // namespace raridi::hostel
