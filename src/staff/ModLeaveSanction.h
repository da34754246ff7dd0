#pragma once
// Leave sanctions (table LeaveSanction): an employee away on one kind of leave from a
// first to a last day, both counted. A save is refused while another sanction of the
// employee overlaps the days, while a daily attendance sheet is dated inside them, or
// when the days would pass what the leave plan of the employee's type allows (the
// employee's type taken from the service record in force on the approved date).

#include "staff/ModLeaveAndDropOut.h"

namespace raridi::staff {

struct SanctionEntry {
    QString number;        // Text1
    QString approvedDate;  // MaskEdBox1
    QString employeeName;  // Text18
    QString employeeNo;    // Text3
    QString leaveName;     // Text12
    QString leaveNo;       // Text4
    QString fromDate;      // MaskEdBox2
    QString toDate;        // MaskEdBox3
    QString approvedBy;    // Text2
    // A stored sanction's stamp as its screen loaded it (SanctionRecord::stamp): the save
    // writes over only that sanction, refused "Leave Sanction No 3 was changed or deleted
    // on another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another under its number).
    // Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

// The days from the From to the To date, both counted; 0 when either is no date or
// the To date is before the From date.
int countLeaveDays(const QString &fromDate, const QString &toDate);

// The figures of the limit for an employee, leave type and sanction number at the
// approved date.
struct LeaveBalance {
    qint64 emptype = 0;   // of the service record in force; 0 when none
    double allowed = 0;   // the plan's days; 0 without a plan
    double previous = 0;  // the employee's other sanctions of the leave type
    double remaining = 0; // allowed - previous
};
LeaveBalance leaveBalance(db::Connection &cnn, qint64 empno, qint64 leavetype, qint64 sanctionNo, const Date &approved);

// The days of the employee's sanctions of the leave type other than `sanctionNo`.
double GetSanctionedLeaveDays(db::Connection &cnn, qint64 empno, qint64 leavetype, qint64 sanctionNo);

// The clash refusal: another sanction of the employee overlapping the days, else an
// attendance sheet dated inside them; nothing when neither.
std::optional<QString> CheckLeaveSanctionClash(db::Connection &cnn, const SanctionEntry &e);

// The checks of Accept in order, the limit recomputed from the data.
std::optional<LeaveRefusal> checkLeaveSanction(db::Connection &cnn, const SanctionEntry &e);

// One transaction, saves taking turns: the checks again, for a new sanction the
// number still free, the row (days recounted from the dates, a blank approved-by
// clears the stored name), then the audit row.
StoreOutcome SaveLeaveSanction(db::Connection &cnn, const SanctionEntry &e, bool asNew);

struct SanctionRecord {
    bool found = false;
    SanctionEntry entry;
    int days = 0;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
SanctionRecord LoadLeaveSanction(db::Connection &cnn, const QString &numberText);
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// SanctionEntry::stamp) when the stored sanction is no longer the one loaded.
masters::DeleteOutcome DeleteLeaveSanction(db::Connection &cnn, const QString &numberText,
                                           std::optional<qint64> shownStamp = std::nullopt);

struct SanctionListRow {
    QString number, approvedDate, employee, leaveType, fromDate, toDate, days, approvedBy;
};
std::vector<SanctionListRow> ListLeaveSanctions(db::Connection &cnn);

} // namespace raridi::staff
