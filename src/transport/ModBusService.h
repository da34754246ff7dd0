#pragma once
// The students' bus services: table Busstudent, one row per service (the student, the
// stop, the bus, the monthly charge, the start and, once stopped, the end date). The
// bus service screens (FrmBusService1 from the menu, FrmBusService from the admission
// screen) call these with their boxes' texts.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::transport {

inline constexpr const char *kServiceMenuKey = "mnuTransportServiceStart(0)";

struct ServiceEntry {
    QString number;     // Sno
    QString recordDate; // dd/mm/yyyy, blank allowed
    QString admissionNo;
    QString studentName; // as the screen showed it (a refusal names her by it; blank: her number)
    QString stopCode, stopName;
    QString busCode, busName;
    QString charge;
    QString fromDate; // dd/mm/yyyy
    QString toDate;   // dd/mm/yyyy; read only when stopping
    bool running = true;
    // A stored service's stamp as its screen loaded it (ServiceRecord::stamp): the save
    // writes over only that service, refused "Bus Service 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another desktop
    // saved it since, or deleted it (and perhaps saved another student's under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct ServiceRecord {
    QDate recordDate;
    qint64 admissionNo = 0;
    QString studentName;
    qint64 stop = 0;
    QString stopName;
    qint64 bus = 0;
    QString busName;
    Money charge;
    QDate fromDate, toDate;
    bool running = true;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
std::optional<ServiceRecord> findService(db::Connection &cnn, const QString &numberText);

// The student's first service (the lowest number), 0 when the student has none.
qint64 firstServiceOf(db::Connection &cnn, qint64 admissionNo);

// The checks of a save in their order: the number, a student, a stop, a bus, the start
// date, valid dates, a fee, not zero, an end date when stopping.
std::optional<masters::Refusal> checkService(db::Connection &cnn, const ServiceEntry &e, bool isNew);

// Writes the service and its audit row "Bus Service" in one transaction. A blank
// record date keeps the stored one; the end date is written only when stopping.
masters::SaveOutcome saveService(db::Connection &cnn, const ServiceEntry &e, bool isNew);

// Deletes the service with its audit row, after its copy in the recycle bin
// ("BUS SERVICE").
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// ServiceEntry::stamp) when the stored service is no longer the one loaded.
masters::DeleteOutcome deleteService(db::Connection &cnn, const QString &numberText,
                                     std::optional<qint64> shownStamp = std::nullopt);

// The stop's charge with two decimals ("0.00" when there is no such stop).
QString stopCharge(db::Connection &cnn, qint64 stop);

// The student pick list of the service screen: every admitted student (with an
// admission date) by name, in twelve columns from the admission number to the medium.
QString studentPickListSql();

// The pick list of the buses whose route passes the stop, by name (the stop number is
// written from code, never typed text).
QString busesPassingStopSql(qint64 stop);

struct BusDetail {
    QString driverName, driverAddress, driverPhone, dlNo, seats;
    qint64 running = 0;
};
std::optional<BusDetail> busDetail(db::Connection &cnn, qint64 bus);

struct ServiceRow {
    QString number, fromDate, student, regdNo, className, section, rollNo, busNo, stop, charge, toDate;
};
// Every service, by start date and number, with what is left of its student, stop and
// bus.
std::vector<ServiceRow> listServices(db::Connection &cnn);

// A date box's text: blank (nothing typed), or a date.
bool dateBlank(const QString &text);
QDate dateOf(const QString &text);

} // namespace raridi::transport
