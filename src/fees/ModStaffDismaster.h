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
// Replaces the list by the lines, with the audit row "Staff Discount Master" (the
// number of lines), in one transaction.
masters::SaveOutcome SaveStaffDiscounts(db::Connection &cnn, const std::vector<FeeDiscountLine> &lines);
// Empties the list, with its audit row, in one transaction; NotFound when it was empty.
masters::DeleteOutcome DeleteStaffDiscounts(db::Connection &cnn);

} // namespace raridi::fees
