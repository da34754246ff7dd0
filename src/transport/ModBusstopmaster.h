#pragma once
// The bus stop master's data work: table Busstop (Busstopno, Busstop, Charge). The two
// stop windows (FrmBusstopmaster1, FrmBusstopmaster) call these with their boxes'
// texts. Names are unique without regard to case.

#include "db/Money.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::transport {

inline constexpr const char *kBusstopMenuKey = "mnuTransportMasterCreation(1)";

struct BusstopRow {
    QString number;
    QString name;
    QString charge; // two decimals
};

// Every stop, in name order.
std::vector<BusstopRow> listBusstops(db::Connection &cnn);

struct BusstopRecord {
    QString name;
    Money charge;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
// The stop of the number in the number box; nothing when there is none.
std::optional<BusstopRecord> findBusstop(db::Connection &cnn, const QString &numberText);

// True when another stop (another number) has the name, case and outer blanks ignored.
bool isDuplicateBusstopName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order: number given, not zero, a valid whole number,
// for a new stop (`isNew`) no stored stop of the number, a name, a charge, no other
// stop of that name.
std::optional<masters::Refusal> checkBusstop(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                             const QString &chargeText, bool isNew = false);

// Writes the stop and its audit row "Busstop" in one transaction; the checks run again
// inside it. A new stop (`isNew`) is only ever added; a stored one with `shownStamp` only
// while it bears that stamp ("Bus Stop No. 3 was changed or deleted on another desktop
// ...", masters::StampedRow).
masters::SaveOutcome saveBusstop(db::Connection &cnn, const QString &numberText, const QString &nameText,
                                 const QString &chargeText, bool isNew = false,
                                 std::optional<qint64> shownStamp = std::nullopt);

// Deletes the stop with its audit row in one transaction, after its copy in the
// recycle bin ("BUS STOP"), unless a route or a bus service still names it.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteBusstop(db::Connection &cnn, const QString &numberText,
                                     std::optional<qint64> shownStamp = std::nullopt);

// The charge box's text after leaving it: the amount with two decimals ("0.00" for a
// blank box); a text that is no amount stays as typed, for the box's check to refuse.
QString chargeText(const QString &typed);

} // namespace raridi::transport
