#pragma once

// The lookups the fee windows put on their master boxes (class, section, fee month, fee head):
// the name or code typed is found in its master table, Enter opens the table's pick list, and a
// "+" button may open the quick-add window.

#include "db/Connection.h"
#include "masters/LookupPick.h"
#include "ui/LookupBox.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace raridi::fees {

// Finds the row whose name (or, given, other field) is the text typed, or whose code it is;
// nothing when none is or the data file cannot answer.
std::function<std::optional<ui::LookupMatch>(const QString &)> codeAndNameFinder(const QString &nameField,
                                                                                 const QString &codeField,
                                                                                 const QString &table,
                                                                                 const QString &otherField = {});

// A lookup on a master table: the name or code typed, and its pick list (filled with the
// statement, bound to params when given).
ui::LookupBoxConfig masterLookup(const QString &nameField, const QString &codeField, const QString &table,
                                 const QString &listSql, const QString &title, std::function<db::Params()> params = {});

// A "+" button: under the window's menu item's rights and "No Master Creation".
std::function<QString(QLineEdit *)> quickAddButton(const QString &menuKey, const QString &kind, const QString &title = {},
                                                   const QString &codeField = {}, const QString &nameField = {},
                                                   const QString &table = {});

// A master box of a fee window: its name box, code, "+" button and look-up.
using MasterPick = masters::LookupPick;

} // namespace raridi::fees
