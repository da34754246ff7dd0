#pragma once
// The buses' data work: table Busmaster (one row per bus) and its route Busdetail (the
// stops in the order of Seqno). The two bus windows (frmBusmaster1, frmBusmaster) call
// these with their boxes' texts and the route as the list holds it.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::transport {

inline constexpr const char *kBusMenuKey = "mnuTransportMasterCreation(0)";

struct RouteStop {
    qint64 stop = 0;
    QString name; // empty when the stop row is gone
};

struct BusRecord {
    QString busNo;
    qint64 driver = 0;
    QString driverName;
    QString dlNo;
    QString seats;
    QString nstop;
    std::vector<RouteStop> route;
    qint64 stamp = 0;    // Changestamp, 0: none (db/TakeForChange.h)
    bool stored = false; // the bus row is stored (else only route rows of its number are)
};

// The bus of the number (its route in order, whether the bus row exists or not); no
// value when there is neither a bus row nor a route row. Read in one moment.
std::optional<BusRecord> findBus(db::Connection &cnn, const QString &numberText);
bool busExists(db::Connection &cnn, const QString &numberText);

// The stops of a bus's route, in route order.
std::vector<RouteStop> busRoute(db::Connection &cnn, qint64 bus);

struct BusRow {
    QString number, busNo, driverName, dlNo, seats, nstop;
};
// Every bus with its driver's name (empty without one), by number.
std::vector<BusRow> listBuses(db::Connection &cnn);

bool isDuplicateBusName(db::Connection &cnn, const QString &name, const QString &numberText);

struct BusEntry {
    QString number;
    QString busNo;
    QString driverCode; // the driver account's Pcode, empty for none
    QString dlNo;
    QString seats;
    std::vector<qint64> route; // stops in route order
    // A stored bus's stamp as the window loaded it: the save writes over only that bus
    // ("Bus No. 3 was changed or deleted on another desktop ...", masters::StampedRow).
    std::optional<qint64> stamp = std::nullopt;
};

// The checks of a save in their order: number given, not zero, a whole number above 0,
// for a new bus (`isNew`) no stored bus of the number, a name, a capacity (a whole number), a stop, no
// other bus of that name.
std::optional<masters::Refusal> checkBus(db::Connection &cnn, const BusEntry &e, bool isNew = false);

// Writes the bus, its route (replaced whole, in list order) and its audit row
// "Bus Master" in one transaction. A field whose box is empty keeps its stored value.
masters::SaveOutcome saveBus(db::Connection &cnn, const BusEntry &e, bool isNew = false);

// Deletes the bus and its route with the audit row in one transaction, after the copy
// in the recycle bin ("BUS MASTER" with its route), unless a bus service names it.
// Route rows of a number without a bus are removed all the same.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored bus bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteBus(db::Connection &cnn, const QString &numberText,
                                 std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::transport
