#pragma once
// Leave plans (table LeavePlan): the days of a leave type an employee type may take;
// and employees' drop-outs (table EmpDropout) with the leaving mark Empmaster.Dropout,
// which is set exactly while a drop-out record names the employee. Nothing here
// touches a widget.

#include "common/DocumentStore.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

enum class LeaveField { None, Number, Date, Employee, EmpType, LeaveType, Days, DropType, From, To };

struct LeaveRefusal {
    QString message;
    LeaveField focus = LeaveField::None;
};

using StoreOutcome = common::SaveOutcomeOf<LeaveRefusal>;

// ---- leave plans ---------------------------------------------------------------------

struct LeavePlanEntry {
    QString number;      // Text1
    QString typeName;    // Text8
    QString typeNo;      // Text3
    QString leaveName;   // Text9
    QString leaveNo;     // Text4
    QString days;        // Text2
    // A stored plan's stamp as its screen loaded it (LeavePlanRecord::stamp): the save
    // writes over only that plan, refused "Leave Plan No 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another under its number).
    // Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

std::optional<LeaveRefusal> checkLeavePlan(db::Connection &cnn, const LeavePlanEntry &e);
// True when another plan (another number) has the entry's employee and leave types.
bool IsDuplicateLeavePlan(db::Connection &cnn, const LeavePlanEntry &e);
// One transaction: the checks again, for a new plan the number still free, the row
// (a pair another desktop saved meanwhile refused as a duplicate), the audit row.
StoreOutcome SaveLeavePlan(db::Connection &cnn, const LeavePlanEntry &e, bool asNew);
struct LeavePlanRecord : common::StoredEntry<LeavePlanEntry> {
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
LeavePlanRecord LoadLeavePlan(db::Connection &cnn, const QString &numberText);
// Bin copy, row, audit row in one transaction; NotFound writes nothing. With
// `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// LeavePlanEntry::stamp) when the stored plan is no longer the one loaded.
masters::DeleteOutcome DeleteLeavePlan(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);
struct LeavePlanListRow {
    QString number, empType, leaveType, days;
};
std::vector<LeavePlanListRow> ListLeavePlans(db::Connection &cnn);
// The allowed days of the pair; nothing when no plan has it.
std::optional<double> GetLeavePlanDays(db::Connection &cnn, qint64 emptype, qint64 leavetype);

// ---- drop-outs -------------------------------------------------------------------------

struct DropOutEntry {
    QString number;       // Text1
    QString date;         // MaskEdBox1
    QString employeeName; // Text18
    QString employeeNo;   // Text3
    QString typeName;     // Text9
    QString typeNo;       // Text4
    QString reason;       // Text7
    QString approvedBy;   // Text2
    // A stored record's stamp as its screen loaded it (DropOutRecord::stamp): the save
    // writes over only that record, refused "Drop-Out No 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" otherwise (as
    // LeavePlanEntry::stamp). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

std::optional<LeaveRefusal> checkDropOut(db::Connection &cnn, const DropOutEntry &e);
bool IsDuplicateDropOut(db::Connection &cnn, const DropOutEntry &e);
// One transaction: the checks again; for a new record the number still free; the row
// (blank reason and approved-by clear the stored texts); the leaving mark moved: the
// employee the record named before is unmarked, the one it names now marked with the
// date; then the audit row.
StoreOutcome SaveEmployeeDropOut(db::Connection &cnn, const DropOutEntry &e, bool asNew);
struct DropOutRecord : common::StoredEntry<DropOutEntry> {
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
DropOutRecord LoadEmployeeDropOut(db::Connection &cnn, const QString &numberText);
// Bin copy, row, the stored record's employee unmarked, audit row, in one transaction.
// With `shownStamp`, refused (InUse) as DeleteLeavePlan when the stored record is no
// longer the one loaded.
masters::DeleteOutcome DeleteEmployeeDropOut(db::Connection &cnn, const QString &numberText,
                                             std::optional<qint64> shownStamp = std::nullopt);
struct DropOutListRow {
    QString number, date, employee, type, reason, approvedBy;
};
std::vector<DropOutListRow> ListEmployeeDropOuts(db::Connection &cnn);

// Adds the restore step that marks a restored drop-out's employee again.
void registerLeaveAndDropOutData();

} // namespace raridi::staff
