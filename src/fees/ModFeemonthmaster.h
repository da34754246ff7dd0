#pragma once
// Fee months: table FeeMonth, one named period of dates per number, with an optional
// due date. No month has the number 0 (other tables keep 0 for "no particular month"),
// no two months share a name (compared in capitals) or a day. The two fee month
// windows call these with their boxes' texts; nothing here touches a widget.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::fees {

using masters::DeleteOutcome;
using masters::EntryField;
using masters::Refusal;
using masters::SaveOutcome;

inline constexpr const char *kFeeMonthMenuKey = "mnuFeeMasterCreation(1)";

struct FeeMonthRecord {
    qint64 number = 0;
    QString name;
    Date fromDate;
    Date toDate;
    Date dueDate; // null when none
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<FeeMonthRecord> findFeeMonth(db::Connection &cnn, const QString &numberText);

// The list of the windows: number, name, From and To as dd/mm/yyyy, by period.
struct FeeMonthRow {
    QString number;
    QString name;
    QString fromDate;
    QString toDate;
};
std::vector<FeeMonthRow> listFeeMonths(db::Connection &cnn);

// Another month (another number) has the name, compared trimmed and in capitals.
bool IsDuplicateFeeMonthName(db::Connection &cnn, const QString &name, const QString &numberText);
// Another month shares a day with from..to (both ends included).
bool IsFeeMonthPeriodTaken(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to);

// What the window holds: the texts of its boxes (dates as the masks show them).
struct FeeMonthEntry {
    QString number;
    QString name;
    QString fromDate;
    QString toDate;
    QString dueDate;
    bool isNew = true; // the window shows a new month ("&Accept")
    // A stored month's stamp as the window loaded it: the save writes over only that
    // month (masters::savePeriodRow). None: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

// The checks of a save in their order. Nothing when the month may be saved.
std::optional<Refusal> checkFeeMonth(db::Connection &cnn, const FeeMonthEntry &entry);

// Writes the month and its audit row "Fee-Month" in one transaction; the checks run
// again inside it while the saves of fee months take turns, so that two desktops
// cannot both save one name or overlapping periods. A blank Due Date keeps the stored
// one. A new month whose number was saved meanwhile is refused.
SaveOutcome SaveFeeMonth(db::Connection &cnn, const FeeMonthEntry &entry);

// Deletes the month with its recycle-bin copy "FEE-MONTH" and audit row "Work Month"
// in one transaction, unless a record still keeps its number.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
DeleteOutcome DeleteFeeMonth(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::fees
