#pragma once
// Monthly extra fees: one fee head charged to chosen students, each with an amount of
// its own, for one fee month (0: every month). Demand bills and the monthly fee
// receipt add each charge of a student's month as one fee line. Nothing here touches
// a widget; the extra fee screen calls these with plain values.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/FeeTransaction.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kExtraFeesMenuKey = "mnuMreceipt(8)";

// A student row of the extra fee grid.
struct ExtraFeeStudent {
    qint64 admissionNo = 0;
    QString name;
    QString classSection; // class name, a blank and the section name
    QString rollNo;
    QString fatherName;
    QString registrationNo;
    Money amount;         // 0 on a new list
};

// The students not transferred out and not yet charged by an extra fee of the month and
// fee head, by class, section and roll number; hostelOnly: only those with a hostel
// allotment not released.
std::vector<ExtraFeeStudent> listChargeableStudents(db::Connection &cnn, qint64 feeMonth, qint64 feeHead, bool hostelOnly);

struct ExtraFee {
    bool stored = false;
    qint64 sno = 0;
    Date sdate;
    qint64 feeMonth = 0;
    QString feeMonthName;
    qint64 feeHead = 0;
    QString feeName;
    std::vector<ExtraFeeStudent> students; // as written
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
// The extra fee and its lines of one moment (db::ReadSnapshot, outside a transaction).
ExtraFee loadExtraFee(db::Connection &cnn, qint64 sno);

struct ExtraFeeEntry {
    qint64 sno = 0;
    Date sdate;
    qint64 feeMonth = 0;
    qint64 feeHead = 0;
    std::vector<ExtraFeeStudent> rows; // rows with an amount above 0 are written
    bool isNew = true;
    // A stored extra fee's stamp as its screen loaded it: the save writes over only that
    // one, refused "Extra Fee 3 was changed or deleted on another desktop since this
    // screen showed it: show it again ???" when another desktop saved it since, or
    // deleted it (and perhaps saved another under its number). None: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};
using ExtraFeeOutcome = FeeDocumentOutcome;
// The lines, the header (count and total of the lines) and the audit row in one
// transaction. Refused: a new extra fee whose number was saved meanwhile; a student
// already charged for the month and fee head by another extra fee.
ExtraFeeOutcome saveExtraFee(db::Connection &cnn, const ExtraFeeEntry &entry);

// The recycle-bin copy, the lines, the header and the audit row in one transaction.
// With `shownStamp` (the stamp the screen loaded), refused in the words of
// ExtraFeeEntry::stamp when the stored one is no longer the one loaded.
ExtraFeeOutcome deleteExtraFee(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt);

struct ExtraFeeRow {
    qint64 sno = 0;
    Date sdate;
    QString feeMonthName;
    QString feeName;
};
// Every saved extra fee, by date (then number).
std::vector<ExtraFeeRow> listExtraFees(db::Connection &cnn);

} // namespace raridi::fees
