#pragma once
// The login against table Operator, and the records of the legacy user master
// (table [user]).
//
// Names are compared by the database after trimming both sides, without regard to
// letter case; passwords are compared with their stored hash after trimming (see
// Passwords.h). Every typed value is a query parameter.
//
// "Save Password" no longer keeps a password anywhere: this desktop only remembers
// (in its settings store) that the operator ticked it, so that the box is ticked
// again next time; the password is always asked. "Auto Complete" pre-fills the user
// name only.

#include <QString>
#include <QStringList>
#include <array>
#include <future>
#include <optional>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

// True when an operator with that name exists and the password matches the first
// such row. Any failure counts as a refusal.
bool CheckOperatorLogin(db::Connection &cnn, const QString &userName, const QString &password);

// The same check in two halves: the operator's row is read at once (on the calling
// thread, which owns the connection), and the typed password is compared with its
// hash on a worker thread; the caller may do other work meanwhile, then asks for the
// answer. An unknown name, or a row without a password, is answered at once.
class OperatorLoginCheck
{
public:
    // Whether the comparison runs on the worker (an answer is still to come).
    bool running() const { return comparing_.valid(); }
    // Waits for the comparison; true when the name and password are right. Asked once.
    bool passed();

private:
    friend OperatorLoginCheck StartOperatorLoginCheck(db::Connection &, const QString &, const QString &);
    std::future<bool> comparing_;
};
OperatorLoginCheck StartOperatorLoginCheck(db::Connection &cnn, const QString &userName, const QString &password);

// The user name of the auto-complete operator (the first row whose Autocomplete is
// set), as stored; nothing when there is none or the table cannot be read.
std::optional<QString> FindAutoCompleteOperator(db::Connection &cnn);

// The login's look-up on every change of the user-name box: nothing when no operator
// has the name (or the look-up fails), otherwise whether this desktop remembers that
// the operator chose "Save Password".
std::optional<bool> LookupSavedPassword(db::Connection &cnn, const QString &userName);

// Auto Complete ticked: the flag is cleared on every operator, then set on this one;
// not ticked: cleared on every operator. One transaction; throws db::Error.
void StoreAutocompleteChoice(db::Connection &cnn, const QString &userName, bool ticked);

// Savepassword of this operator := ticked, and this desktop remembers the choice.
// Throws db::Error when the row cannot be written (the desktop's memory is then
// left as it was).
void StoreSavePasswordChoice(db::Connection &cnn, const QString &userName, bool ticked);

// Whether this desktop remembers "Save Password" for the operator (the settings
// store, section "Login", not the shared data file).
bool DesktopRemembersSavePassword(const QString &userName);

// The group (level) of an operator that logs in with this name and password, when
// they match; nothing otherwise. The legacy user master asks for an operator of
// group 1 first.
std::optional<int> CheckOperatorGroupLogin(db::Connection &cnn, const QString &userName,
                                           const QString &password);

// ---- legacy user master ------------------------------------------------------------

// The eighteen modules in the order of the screen's list: the entry's text and the
// field it selects.
struct LegacyModule {
    const char *entry;
    const char *field;
};
const std::array<LegacyModule, 18> &legacyModules();
inline constexpr std::array<const char *, 4> kLegacyRightFields{"Entry", "Modify", "[Delete]", "Print"};

struct LegacyUser {
    QString userName;
    // Only for saving: a new user needs one; for an existing user a blank password
    // keeps the stored one. The stored password is never read back.
    QString password;
    QString verify;
    std::array<bool, 4> rights{true, true, true, true};   // Entry, Modify, Delete, Print
    std::array<bool, 18> modules{};                          // in legacyModules() order
    LegacyUser() { modules.fill(true); }
};

struct LegacyUserEntry {
    qint64 userNo = 0;
    QString userName;
};
// "Select * From [user] Order By Username ASC": the entries of the user-name list.
std::vector<LegacyUserEntry> ListLegacyUsers(db::Connection &cnn);

// The first row whose trimmed name equals the trimmed name (case ignored); nothing
// when there is none. The password is left empty.
std::optional<LegacyUser> ShowLegacyUser(db::Connection &cnn, const QString &userName);

enum class LegacyField { None, UserName, Password, Verify };
struct LegacySaveCheck {
    QString message; // empty when the entry may be saved
    LegacyField focus = LegacyField::None;
};
// The save's checks, in order: name, password, verification, equal. A blank
// password and verification pass for a user who already has a row.
LegacySaveCheck CheckLegacyUser(db::Connection &cnn, const LegacyUser &u);
// Rewrites the first row of the name, or adds one (password hashed). Call only after
// CheckLegacyUser passed. Throws db::Error (nothing written then).
void SaveLegacyUser(db::Connection &cnn, const LegacyUser &u);
// Deletes the first row of the name; false when there was none.
bool DeleteLegacyUser(db::Connection &cnn, const QString &userName);

} // namespace raridi::users
