#pragma once
// Operator passwords and the administrator check of the organisation master. The
// first operator of a new data file is written by users::createFirstOperator.
//
// Passwords are kept only as salted hashes (Argon2id through libsodium's
// crypto_pwhash_str); a stored password is never read back into a box.

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

// The name and group of the operator that a new data file starts with.
inline constexpr const char *kFirstOperatorName = "Administrator";
inline constexpr int kAdministratorGroup = 1;

// Passwords are compared trimmed of leading and trailing blanks, as the login does.
// A fresh salted hash of the password (throws std::runtime_error when the hashing
// library cannot work, e.g. out of memory).
QString hashOperatorPassword(const QString &password);
// True when `password` matches the stored hash. A stored text that is not a hash
// (a clear password of an old data file) never matches here.
bool verifyOperatorPassword(const QString &storedHash, const QString &password);

// True when the data file has an Operator table.
bool hasOperatorTable(db::Connection &cnn);

enum class AdminCheck {
    Granted,          // an operator of group 1 with this name and password
    Refused,          // wrong name or password, or the operator is not in group 1
    NoOperatorTable,  // the data file keeps no operators (nothing to check against)
};
// Checks a typed user name (trimmed, compared without regard to case) and password
// against the data file's operators of group 1.
AdminCheck checkAdministrator(db::Connection &cnn, const QString &userName, const QString &password);

} // namespace raridi::common
