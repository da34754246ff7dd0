#pragma once
// The operator records behind the operator master screen: who may list and see whom,
// showing an operator, saving it with its withheld rights, deleting it.
//
// The viewer is the operator who logged in. Group numbers are levels: group 1 is the
// top, then 2, 3 ...; a viewer without a group (level 0) sees as the top does. The
// operator named "Administrator" in group 1 is above every other operator of group 1.
//
// A save checks, besides the entry itself, that the viewer stays within its level:
// it may not give an operator a group above its own level, may not change an
// operator it may not see, and may not raise its own group or rights. Outside group 1
// the operator saved must withhold at least what the viewer withholds (group and own
// rows together), and the viewer may set no stored operator's password but its own.

#include "users/RightsTree.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

struct Viewer {
    bool found = false;     // the viewer has an Operator row
    QString name;           // CurrentUser as given
    qint64 sno = 0;
    int level = 0;          // the viewer's group; 0 when empty or no row
    bool namedAdministrator() const { return name.toUpper() == QLatin1String("ADMINISTRATOR"); }
    // The top: the Administrator of group 1, or a viewer without a group.
    bool isTop() const { return found && (level == 0 || (level == 1 && namedAdministrator())); }
};

// The viewer's row (trimmed name, case ignored). Throws db::Error.
Viewer LoadViewer(db::Connection &cnn, const QString &currentUser);

// The query of the operators the viewer may list (F2 list and PageUp/PageDown):
// Sno, UserName, GroupName, pname in number order. It holds no typed value (the
// viewer of level 3 and below is named by its number). Empty when the viewer has no
// row. Without the ledger accounts' table (withAccounts false) the account column is
// empty.
QString OperatorListQuery(const Viewer &viewer, bool withAccounts = true);
// Whether the data file has the ledger accounts' table Party.
bool HasAccountsTable(db::Connection &cnn);

// Whether a stored operator (its group, nothing when empty; its stored name) is hidden
// from the viewer.
bool HiddenFromViewer(const Viewer &viewer, std::optional<int> group, const QString &storedName);

// What the operator screen holds.
struct OperatorRecord {
    QString number;         // Text1
    QString date;           // MaskEdBox1 ("  /  /    " when blank)
    QString userName;       // Text2
    QString password;       // Text3: a new password; blank keeps a stored operator's
    QString confirm;        // Text4
    QString groupName;      // Text5
    QString groupNo;        // Text8
    QString accountName;    // Text6
    QString accountCode;    // Text9
    bool savePassword = false, lastModify = false, viewRecords = false, autoComplete = false;
    bool noMasterCreation = false, disableQuickToolbar = false, disableHiddenKeys = false,
         empInDaybook = false;
    QString rcpStartNo;     // TxtRcpstartno
    QString adjPrefix;      // TxtAdjprefix
};

enum class ShowState { NoRow, Hidden, Shown };
struct OperatorShown {
    ShowState state = ShowState::NoRow;
    OperatorRecord record;              // filled for Shown; the password boxes stay empty
    std::vector<QString> ownWithheld;   // the operator's own rows (not for Hidden)
};
// The operator with the number's numeric value. Throws db::Error.
OperatorShown ShowOperator(db::Connection &cnn, const Viewer &viewer, const QString &number);

// The paths that a group withholds (its OperatorGroupRight rows). Throws db::Error.
std::vector<QString> GroupWithheldPaths(db::Connection &cnn, const QString &groupNo);

// The operator's tree: the main menu without what the group withholds (empty when
// no group is named).
RightsTree BuildOperatorRightsTree(db::Connection &cnn, const QString &groupName, const QString &groupNo);

enum class OperatorField { None, Number, Date, UserName, Password, Confirm, Group, Account };
struct SaveOutcome {
    bool saved = false;
    QString message;                    // to show when not saved (empty: already said)
    OperatorField focus = OperatorField::None;
};
// `isNew`: the Accept button reads "&Accept". `withheld`: the unticked nodes of the
// tree. The rights rows, the Operator row and the audit row are one transaction.
SaveOutcome SaveOperator(db::Connection &cnn, const Viewer &viewer, const OperatorRecord &rec, bool isNew,
                         const std::vector<RightsRow> &withheld);

// Deletes the Operator row of the number (its rights rows stay, as they were). False
// when nothing was deleted; refusals are shown.
bool DeleteOperator(db::Connection &cnn, const Viewer &viewer, const QString &number);

// Menu key of the operator master.
inline constexpr const char *kOperatorMenuKey = "mnuuser(0)";

} // namespace raridi::users
