#pragma once
// The city master's data work: table City (Citycode, City, State = State.StateCode).
// The two city windows (FrmCitymaster1, FrmCitymaster) call these with their boxes'
// texts. Names are unique without regard to case, whatever the state.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::masters {

inline constexpr const char *kCityMenuKey = "mnuStudentMastercreation(4)";

struct CityRow {
    QString code;
    QString name;
    QString stateName;
};

// Every city with a state row, in name order (a city whose state is missing is left
// out, as the list's join leaves it out).
std::vector<CityRow> listCities(db::Connection &cnn);

struct CityRecord {
    QString name;
    qint64 stateCode = 0;
    QString stateName; // empty when the state row does not exist
    qint64 stamp = 0;  // Changestamp, 0: none (db/TakeForChange.h)
};
// The city of the number in the number box; nothing when there is none.
std::optional<CityRecord> findCity(db::Connection &cnn, const QString &numberText);

// True when another city (another number) has the name, case ignored.
bool isDuplicateCityName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order: number given, not zero, a valid whole number,
// for a new city (`isNew`) no stored city of the number, a name, a state, no other
// city of that name.
std::optional<Refusal> checkCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                 const QString &stateText, bool isNew = false);

// Writes the city (new, or name and state of the existing number) and its audit row
// "City" in one transaction; the checks run again inside it. stateCode is the code
// of the state named in the state box. A new city (`isNew`) is only ever added; a stored
// one with `shownStamp` only while it bears that stamp ("City No. 3 was changed or
// deleted on another desktop ...", masters::StampedRow).
SaveOutcome saveCity(db::Connection &cnn, const QString &numberText, const QString &nameText,
                     const QString &stateText, qint64 stateCode, bool isNew = false,
                     std::optional<qint64> shownStamp = std::nullopt);

// Deletes the city of the number with its audit row in one transaction, after its
// copy in the recycle bin ("CITY MASTER"), unless a student or employee still has it.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
DeleteOutcome deleteCity(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::masters
