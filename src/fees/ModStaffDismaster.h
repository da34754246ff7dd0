#pragma once
// The staff-ward discount list (StaffDis): one line per fee head for every student of
// ward type "S", kept from the menu's "Staff Discount". Lines as in
// fees/ModFeediscountmaster.h.

#include "fees/ModFeediscountmaster.h"

namespace raridi::fees {

inline constexpr const char *kStaffDiscountMenuKey = "mnuFeeMasterCreation(2)";
inline constexpr const char *kStaffDiscountRecordType = "Staff Discount Master";

// Every line, by fee name.
std::vector<FeeDiscountLine> LoadStaffDiscounts(db::Connection &cnn);
// The lines with the list's mark, read in one moment (as showFeeDiscounts).
ShownDiscounts showStaffDiscounts(db::Connection &cnn);
// Replaces the list by the lines, with the audit row "Staff Discount Master" (the
// number of lines), in one transaction; with `shownMark` only while the list bears it
// ("Staff Discount Master was changed or deleted on another desktop ...", as
// SaveFeeDiscounts).
masters::SaveOutcome SaveStaffDiscounts(db::Connection &cnn, const std::vector<FeeDiscountLine> &lines,
                                        std::optional<qint64> shownMark = std::nullopt);
// Empties the list, with its audit row, in one transaction; NotFound when it was empty;
// with `shownMark` refused as the save is (InUse).
masters::DeleteOutcome DeleteStaffDiscounts(db::Connection &cnn, std::optional<qint64> shownMark = std::nullopt);

} // namespace raridi::fees
