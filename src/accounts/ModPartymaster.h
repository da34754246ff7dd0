#pragma once
// Ledger accounts (table Party): saving an account together with its opening-balance
// ledger line, deleting it, showing it and listing all accounts. Both account master
// windows (frmPartymaster1 from the menus, frmPartymaster the "+" pop-up) call these
// with what their boxes hold.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::accounts {

using masters::DeleteOutcome;
using masters::EntryField;
using masters::Refusal;
using masters::SaveOutcome;

// The menu items that open the account master, each with its own rights.
inline constexpr const char *kPartyAccountMenuKey = "mnuAccountmastercreation(0)";
inline constexpr const char *kSalaryAccountMenuKey = "mnuEmpMastercreation(6)";
inline constexpr const char *kFeeAccountMenuKey = "mnuFeeMasterCreation(0)";
// What the recycle bin and the audit log call an account.
inline constexpr const char *kAccountAuditType = "Account Master";
inline constexpr const char *kAccountBinLocation = "PARTY-ACCOUNT MASTER";

// An account's name and where it is reached, as stored and as typed alike.
struct AccountParticulars {
    QString name;
    QString shortName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString phone;
    QString mobile;
};

// An account as stored.
struct AccountRecord : AccountParticulars {
    qint64 code = 0;
    qint64 group = 0;
    QString groupName; // empty when the group has no row
    Date creationDate;
    Money creditOpening;
    Money debitOpening;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
std::optional<AccountRecord> findAccount(db::Connection &cnn, qint64 code);

// What the window's boxes hold when Accept is pressed, as typed.
struct AccountEntry : AccountParticulars {
    QString number;
    QString groupName;
    QString groupCode;
    QString creditOpening;
    QString debitOpening;
    QString creationDate; // "dd/mm/yyyy", or the empty mask
    // A stored account's stamp as the screen loaded it (AccountRecord::stamp): the save
    // writes over only that account, refused "Party No. 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" once another desktop
    // saved or deleted it. None: a new account, or any stored one (a caller's own change).
    std::optional<qint64> stamp = std::nullopt;
};

// The account number typed, when it is a whole number above 0.
std::optional<qint64> parseAccountNumber(const QString &text);

// An opening as the box holds it: blank (0.00), or rupees with at most two decimals,
// taken exactly.
bool isOpeningAmount(const QString &text);

// True when another account (a student's or employee's included) has the name,
// compared trimmed and without regard to case.
bool IsDuplicateAccountName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save, in order: number given, not zero, a whole number above 0,
// a name, a group, openings that are amounts, a creation date that is a date, no
// other account of that name.
std::optional<Refusal> checkAccount(db::Connection &cnn, const AccountEntry &entry);

// Saves the account (a new one when `asNew`, else the stored one) with its
// opening-balance line and its audit row in one transaction (the outcome's stamp: the
// account's as the save left it). Boxes left blank keep a
// stored account's address, city, state, phone, mobile, short name and date. The
// opening line is dated by the creation date, else the stored one, else the start of
// the financial year. Saves of accounts take turns, so that two desktops cannot save
// one name twice. A new account whose number was saved meanwhile is refused.
SaveOutcome SaveAccountRecord(db::Connection &cnn, const AccountEntry &entry, bool asNew);

// The fields of an account that another record keeps in step with itself (an
// employee's own account). Blank texts keep what is stored; the group is always
// written. Runs on the caller's connection, inside its transaction: creates the row
// when no account has the code (its other fields empty), then writes the values.
// True when the row was created. Throws db::Error.
struct AccountValues {
    qint64 code = 0;
    QString name;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString phone;
    qint64 group = 0;
};
bool StoreAccountValues(db::Connection &cnn, const AccountValues &values);

// Deletes the account, unless it is the cash or sale account or something uses it (a
// ledger line other than its own opening line, a student, a voucher type, a setting):
// a copy goes to the recycle bin, the opening line is removed, an audit row written.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
DeleteOutcome DeleteAccountRecord(db::Connection &cnn, const QString &numberText,
                                  std::optional<qint64> shownStamp = std::nullopt);

// After the recycle bin puts an account's row back: its opening-balance line again.
void restoreOpeningBalance(db::Connection &cnn, qint64 code);

// One line of the account lists.
struct AccountRow {
    QString code;
    QString name;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString phone;
    QString mobile;
    QString groupName;
};
// Every account that has a group: by group name, then name (byName: by name only).
std::vector<AccountRow> listAccounts(db::Connection &cnn, bool byName = false);

} // namespace raridi::accounts
