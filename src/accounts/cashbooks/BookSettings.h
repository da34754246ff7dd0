#pragma once
// The account groups the books select on, read afresh for every book: the cash group
// (the cash account's own group) and the settings' StudentAccno, Employeeaccno and
// Expenseaccno.

#include "db/Connection.h"

#include <optional>

namespace raridi::accounts {

// The group number of a setting; nothing when it is empty or not a number.
std::optional<qint64> bookGroupSetting(db::Connection &cnn, const char *field);
// The same as a bound value: NULL when the setting is empty, so that a comparison with
// it matches no account (an empty group setting selects nothing and fails nothing).
db::Param bookGroupParam(const std::optional<qint64> &group);

// The cash group: the group of the cash account (Party 1), whose accounts hold cash and
// whose lines are never cash received or paid; the settings' CashAccno only when the
// cash account has no group.
std::optional<qint64> cashGroup(db::Connection &cnn);

// The condition (on Voucherdetail D) that a student account's line is a posting of a
// document that took money: an automatic posting (voucher type 0) other than a fee
// discount entry ("SFDIS") and an opening balance ("OPBAL"), which credit the student
// without money. Its credit is cash received. The reference is told by its first five
// letters in capitals: the same test on both engines, and far cheaper per line than a
// pattern that ignores case.
QString studentCashPosting();

// Stands for an account without a group in "COALESCE(P.Acctype, ?) <> ?": such an
// account is outside every group.
inline constexpr qint64 kNoAccountGroup = -2147483647;

} // namespace raridi::accounts
