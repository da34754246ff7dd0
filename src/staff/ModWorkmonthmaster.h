#pragma once
// Work months: table Workmonth, the staff's named pay periods. Each has a first and a
// last day (both in the period), its days, Sundays, typed holidays and working days.
// No work month has the number 0, no two share a name (compared in capitals) or a
// day. Salary sheets and monthly attendance sheets keep the number; a work month that
// one of them keeps is not deleted. The two work month windows call these with their
// boxes' texts; nothing here touches a widget.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

inline constexpr const char *kWorkMonthMenuKey = "mnuEmpMastercreation(3)";

struct WorkMonthRecord {
    qint64 number = 0;
    QString name;
    Date fromDate, toDate;
    int totalDays = 0, sundays = 0, holidays = 0, workingDays = 0;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<WorkMonthRecord> findWorkMonthRecord(db::Connection &cnn, const QString &numberText);

// The days from `from` to `to`, both counted, and the Sundays among them; 0 and 0
// when `to` is before `from` or either is missing.
struct DayCount {
    int total = 0;
    int sundays = 0;
};
DayCount CountWorkMonthDays(const Date &from, const Date &to);

// The list of the windows, by period: number, name, dates dd/mm/yyyy, the counts.
std::vector<QStringList> listWorkMonths(db::Connection &cnn);

// Another work month (another number) has the name, trimmed and in capitals.
bool IsWorkMonthNameTaken(db::Connection &cnn, const QString &name, const QString &numberText);
// Another work month shares a day with from..to (both ends included).
bool IsWorkMonthPeriodTaken(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to);

// What the window holds (dates as the masks show them).
struct WorkMonthEntry {
    QString number;
    QString name;
    QString fromDate;
    QString toDate;
    QString holidays;
    bool isNew = true; // the window shows a new work month ("&Accept")
    // A stored month's stamp as the window loaded it: the save writes over only that
    // month (masters::savePeriodRow). None: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

// The checks of a save in their order; nothing when the work month may be saved.
// Holidays count as EntryField::Opening.
std::optional<masters::Refusal> checkWorkMonth(db::Connection &cnn, const WorkMonthEntry &entry);

// Writes the work month and then its audit row in one transaction, the checks again
// inside it while the saves of work months take turns. The day counts come from the
// dates. A new work month whose number was saved meanwhile is refused.
masters::SaveOutcome SaveWorkMonth(db::Connection &cnn, const WorkMonthEntry &entry);

// Deletes the work month with its recycle-bin copy "WORK-MONTH" and audit row in one
// transaction, unless a sheet keeps its number.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome DeleteWorkMonth(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);

// The records that keep a work month's number.
void registerWorkMonthData();

} // namespace raridi::staff
