#pragma once
// The account-group settings the books select on (Raridi.CashAccno, StudentAccno,
// Employeeaccno, Expenseaccno), read afresh for every book.

#include "db/Connection.h"

#include <optional>

namespace raridi::accounts {

// The group number of a setting; nothing when it is empty or not a number.
std::optional<qint64> bookGroupSetting(db::Connection &cnn, const char *field);
// The same as a bound value: NULL when the setting is empty, so that a comparison with
// it matches no account (an empty group setting selects nothing and fails nothing).
db::Param bookGroupParam(const std::optional<qint64> &group);

// Stands for an account without a group in "COALESCE(P.Acctype, ?) <> ?": such an
// account is outside every group.
inline constexpr qint64 kNoAccountGroup = -2147483647;

} // namespace raridi::accounts
