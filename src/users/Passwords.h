#pragma once
// Operator passwords: kept only as salted hashes (Argon2id through libsodium), never
// as the password itself, and never read back into a box.
//
// A password is compared after removing leading and trailing blanks, so it is
// hashed trimmed. The login box and the operator screen take the same number of
// characters (kMaxPasswordLength).
//
// Data files written by older versions of the program may still hold clear
// passwords; convertClearPasswords() replaces them by their hashes when the data file
// is first opened (the login step runs it before the login window shows).

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

inline constexpr int kMaxPasswordLength = 50;

// A fresh salted hash of the trimmed password. Throws std::runtime_error when the
// hashing library cannot work (out of memory).
QString hashPassword(const QString &typed);

// True when `stored` is a hash made by hashPassword().
bool isPasswordHash(const QString &stored);

// True when the trimmed typed password matches the stored hash. A NULL or empty
// stored value, or one that is not a hash, never matches.
bool passwordMatches(const QString &stored, const QString &typed);

// Replaces every clear password of Operator and of the legacy [user] table by its
// hash, in one transaction. Returns how many rows it changed. Throws db::Error when
// the rows cannot be read or written (nothing is changed then). A data file without
// the legacy table is fine.
int convertClearPasswords(db::Connection &cnn);

} // namespace raridi::users
