#pragma once
// Standing discounts per fee head: one student's list (FeeDiscountmaster, ward type
// "M", kept from the admission screen's "Manual Dis") and the one list for wards of
// staff (StaffDis, ward type "S"; fees/ModStaffDismaster.h). A line holds a percent
// and an amount; the percent wins when it is above 0. A list is always written whole.
// GetFeeHeadDiscount gives the discount of one fee head of one student.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kFeeDiscountRecordType = "Fee Discount Master";
inline constexpr const char *kFeeDiscountBinLocation = "FEE-DISCOUNT DETAIL";

// One line of a standing discount list (the grid's four columns).
struct FeeDiscountLine {
    QString feeName; // empty when the fee account is gone
    double percent = 0;
    Money amount;
    qint64 feeNo = 0;
};

// A line of the list has the fee name already (trimmed, in capitals).
bool IsFeeDiscountLineDuplicate(const std::vector<FeeDiscountLine> &lines, const QString &feeName);

// The student's lines (admission number N), by fee name.
std::vector<FeeDiscountLine> loadFeeDiscounts(db::Connection &cnn, qint64 admissionNo);
// The lines as the window shows them, with the mark of the list (fees/PlanTables.h), read
// in one moment.
using ShownDiscounts = std::pair<std::vector<FeeDiscountLine>, qint64>;
ShownDiscounts showFeeDiscounts(db::Connection &cnn, qint64 admissionNo);
// Replaces the student's list by the lines, with the audit row "Fee Discount Master"
// (the admission number, "Created" when the student had no line, else "Modified"), in
// one transaction. With `shownMark` (the list's mark as its window showed it), only
// while the list still bears it: else refused, "Fee Discount Master of Admission No. 12
// was changed or deleted on another desktop since this screen showed it: show it again
// ???", and nothing is written. The outcome holds the list's new mark.
masters::SaveOutcome SaveFeeDiscounts(db::Connection &cnn, qint64 admissionNo, const std::vector<FeeDiscountLine> &lines,
                                      std::optional<qint64> shownMark = std::nullopt);
// Copies the student's lines into the recycle bin ("FEE-DISCOUNT DETAIL") and deletes
// them, with the audit row "Deleted", in one transaction; NotFound when there was none.
// With `shownMark`, refused as the save is (InUse) when the list no longer bears it.
masters::DeleteOutcome DeleteFeeDiscounts(db::Connection &cnn, qint64 admissionNo,
                                          std::optional<qint64> shownMark = std::nullopt);

// The discount of one fee head of one student, read from the standing lists as the
// rule in fees/DemandBills.h gives it: ward type as stored ("S", "H", "F", "M"; any
// other letter none), the student's admission number, the fee head, the amount before
// discount, the tuition fee head and the staff-ward percent of the settings. A failing
// read throws db::Error: the caller's operation fails whole.
Money GetFeeHeadDiscount(db::Connection &cnn, const QString &wardType, qint64 admissionNo, qint64 feeHead, Money amount,
                         qint64 tuitionHead, double staffWardPercent);

} // namespace raridi::fees
