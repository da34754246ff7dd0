#pragma once
// The operator group records behind the operator group screen: show, save (with the
// group's withheld rights) and delete.
//
// Group numbers are levels (1 the top). A viewer below the top may not save or
// delete a group above its own level, and may not take rights away from the
// restrictions of its own group. Outside group 1 a lower group must withhold at least
// what the viewer's group and own rows withhold.

#include "users/ModOperator.h"
#include "users/RightsTree.h"

#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

struct GroupShown {
    bool exists = false;
    QString name;
    std::vector<QString> withheld; // the group's rows (also of a deleted group's number)
};
// The group of the number's numeric value. Throws db::Error.
GroupShown ShowOperatorGroup(db::Connection &cnn, const QString &number);

enum class GroupField { None, Number, Name };
struct GroupSaveOutcome {
    bool saved = false;
    QString message;      // to show when not saved (empty: already said)
    GroupField focus = GroupField::None;
};
// Checks the entry, then rewrites the group's rights rows and the OperatorGroup row
// (GDate set when the row is made) with its audit row, in one transaction. A saved
// group's trimmed name goes into PickReturn. A new group (`isNew`: the Accept
// button reads "&Accept") is only ever added: a group of its number stored meanwhile
// refuses the save ("No 4 Already Saved ???"). The name is checked again inside the
// transaction.
GroupSaveOutcome SaveOperatorGroup(db::Connection &cnn, const Viewer &viewer, const QString &number,
                                   const QString &name, const std::vector<RightsRow> &withheld, bool isNew = false);

// Deletes the group row of the number (its rights rows and its operators stay).
// False when nothing was deleted; refusals are shown.
bool DeleteOperatorGroup(db::Connection &cnn, const Viewer &viewer, const QString &number);

inline constexpr const char *kOperatorGroupMenuKey = "mnuusergroup(0)";

} // namespace raridi::users
