#pragma once
// The first operator of a new organisation's data file, and the small repairs the
// login makes to a data file when it is first opened.

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

inline constexpr const char *kAdministratorGroupName = "ADMINISTRATOR";

// Writes operator number 1, `name` (trimmed), of group 1 with the hash of `password`
// (trimmed), and group 1 "ADMINISTRATOR" when the data file has no group 1. Runs in
// the caller's transaction when there is one. Throws db::Error (std::runtime_error
// when the password is blank or cannot be hashed).
void createFirstOperator(db::Connection &cnn, const QString &name, const QString &password);

// Run by the login step before the login window shows: clear passwords become hashes
// (Passwords.h) and group 1 gets its OperatorGroup row when operators of group 1 have
// none. One transaction. Throws db::Error.
void prepareOperators(db::Connection &cnn);

} // namespace raridi::users
