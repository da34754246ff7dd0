#pragma once
// The school holidays: table Holiday, one row per period in which the school is closed
// (Sno, Remarks the reason, Fromdate and Todate both included, Totaldays). No day lies
// in two periods; both dates lie inside the financial year; Todate is not before
// Fromdate. The window FrmSholidays calls these with its boxes' texts.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::masters {

inline constexpr const char *kHolidaysMenuKey = "mnusholidays(0)";

struct HolidayRow {
    QString sno;
    QString remarks;
    QString fromDate; // dd/mm/yyyy
    QString toDate;
    QString totalDays;
};
// Every period, by first and last date.
std::vector<HolidayRow> listHolidays(db::Connection &cnn);

struct HolidayRecord {
    QString remarks;
    Date fromDate;
    Date toDate;
    QString totalDays; // as stored (empty for NULL)
    qint64 stamp = 0;  // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<HolidayRecord> findHoliday(db::Connection &cnn, const QString &numberText);

// The days from the first to the last date, both included, as text; empty when either
// text is not a date or the last date is before the first.
QString countHolidayDays(const QString &fromText, const QString &toText);

// True when a period with another number shares a day with from..to.
bool holidayPeriodOverlaps(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to);

// The checks of a save in their order: number given, not zero, a valid whole number,
// From given, To given, both dates real and inside the financial year, From not after
// To, no overlap with another period, a reason. For a new period (`isNew`: the window
// showed no stored period of the number) first no stored period of the number.
std::optional<Refusal> checkHoliday(db::Connection &cnn, const QString &numberText, const QString &fromText,
                                    const QString &toText, const QString &reasonText, bool isNew = false);

// Writes the period (new, or the reason and dates of the existing number) and its
// audit row "Holiday" in one transaction; the checks run again inside it, so that two
// desktops cannot both save overlapping periods. A new period (`isNew`) is only ever
// added; a stored one with `shownStamp` only while it bears that stamp ("Holiday No. 3
// was changed or deleted on another desktop ...", masters::StampedRow).
SaveOutcome saveHoliday(db::Connection &cnn, const QString &numberText, const QString &fromText,
                        const QString &toText, const QString &reasonText, bool isNew = false,
                        std::optional<qint64> shownStamp = std::nullopt);

// Deletes the period of the number with its audit row in one transaction.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
DeleteOutcome deleteHoliday(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::masters
