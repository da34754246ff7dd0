#pragma once
// The hostels' and rooms' data work: tables Hostal (one row per hostel) and Room (one
// row per room or bed, its name unique over all hostels). The master windows
// (frmHostalMaster1 / frmHostalMaster, frmRoomsMaster1 / frmRoomsMaster) call these with
// their boxes' texts. Each save and delete is one transaction with its audit row; a box
// left blank keeps what is stored in an optional field.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::hostel {

inline constexpr const char *kHostelMenuKey = "mnuHostalMasterCreation(0)";
inline constexpr const char *kRoomMenuKey = "mnuHostalMasterCreation(1)";

// ---- hostels ------------------------------------------------------------------------------
struct HostelRecord {
    QString name, address1, address2, phone;
    qint64 administrator = 0;
    QString administratorName; // empty when the account is gone
    std::optional<Money> roomCharges;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<HostelRecord> findHostel(db::Connection &cnn, const QString &numberText);
bool hostelExists(db::Connection &cnn, const QString &numberText);
bool isDuplicateHostelName(db::Connection &cnn, const QString &name, const QString &numberText);

struct HostelRow {
    QString number, name, address1, address2, phone, administrator, roomCharges;
};
// Every hostel with its administrator's account name (empty without one), by number.
std::vector<HostelRow> listHostels(db::Connection &cnn);

struct HostelEntry {
    QString number, name, address1, address2, phone;
    QString administratorCode; // empty: kept
    QString roomCharges;       // blank: kept
    // A stored hostel's stamp as the screen loaded it: the save writes over only that one
    // ("Hostal No. 3 was changed or deleted on another desktop ...", masters::StampedRow).
    std::optional<qint64> stamp = std::nullopt;
};
std::optional<masters::Refusal> checkHostel(db::Connection &cnn, const HostelEntry &e, bool isNew = false);
masters::SaveOutcome saveHostel(db::Connection &cnn, const HostelEntry &e, bool isNew = false);
// Refused while a room, an allotment or a transfer keeps the hostel's number.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteHostel(db::Connection &cnn, const QString &numberText,
                                    std::optional<qint64> shownStamp = std::nullopt);

// ---- rooms and beds -------------------------------------------------------------------------
struct RoomRecord {
    QString name;
    qint64 hostel = 0;
    QString hostelName; // empty when the hostel is gone
    QString location;
    Money charge;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<RoomRecord> findRoom(db::Connection &cnn, const QString &numberText);
bool roomExists(db::Connection &cnn, const QString &numberText);
bool isDuplicateRoomName(db::Connection &cnn, const QString &name, const QString &numberText);
// The names of the hostel and of the room of those numbers, as stored; empty when none
// has the number (0 never names one). Throw db::Error.
QString hostelName(db::Connection &cnn, qint64 hostel);
QString roomName(db::Connection &cnn, qint64 room);
// The standard room charge of the hostel of that number ("0.00" without one).
QString hostelRoomCharge(db::Connection &cnn, qint64 hostel);

struct RoomRow {
    QString number, name, hostelName, location, charge;
};
std::vector<RoomRow> listRooms(db::Connection &cnn);

struct RoomEntry {
    QString number, name;
    QString hostelName; // the hostel box (must not be blank)
    QString hostelCode; // its number
    QString location;   // blank: kept
    QString charge;
    // A stored room's stamp as the screen loaded it: the save writes over only that one
    // ("Room No. 3 was changed or deleted on another desktop ...", masters::StampedRow).
    std::optional<qint64> stamp = std::nullopt;
};
std::optional<masters::Refusal> checkRoom(db::Connection &cnn, const RoomEntry &e, bool isNew = false);
masters::SaveOutcome saveRoom(db::Connection &cnn, const RoomEntry &e, bool isNew = false);
// Refused while an allotment, a stay or a transfer keeps the room's number.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteRoom(db::Connection &cnn, const QString &numberText,
                                  std::optional<qint64> shownStamp = std::nullopt);

// The uses of hostel and room numbers that block their deletion (common/References).
void addHostelReferences();

} // namespace raridi::hostel
