#pragma once
// The database side of a lookup box: a ui::LookupBoxConfig over one code-and-name
// table of the open data file.
//
//   auto cfg = settings::tableLookup({"AccountGroup", "Groupno", "Groupname",
//       "Select Groupname As B From AccountGroup order By Groupname", "ACCOUNT-GROUP LIST"},
//       Text86);
//   cfg.quickAdd = settings::masterQuickAdd("Account Group", "Groupno", "Groupname", "AccountGroup");
//   new ui::LookupBox(Text85, Text20, cfg, keys, Command6);
//
// Resolving: a numeric text first finds the row whose code, as a number, equals it;
// otherwise (or when none has that code) the row whose name, trimmed, equals the
// trimmed text without regard to case; then the extra name field, when given. Every
// typed text is a bound parameter; a search that cannot run finds nothing.

#include "db/Connection.h"
#include "ui/LookupBox.h"

#include <QString>
#include <functional>

namespace raridi::settings {

struct LookupSource {
    QString table;     // "[Session]"
    QString codeField; // "Sessionno"
    QString nameField; // "[Session]"
    QString listSql;   // one column, the names in order
    QString listTitle; // "SESSION LIST"
    QString extraNameField = {};
};

// The connection the box works on; by default the program's data connection.
using ConnectionSource = std::function<db::Connection &()>;

ui::LookupBoxConfig tableLookup(const LookupSource &source, QWidget *focusAfterChoice,
                                ConnectionSource connection = {});

// The quick-add of the code-and-name master window (kind "master").
std::function<QString(QLineEdit *)> masterQuickAdd(const QString &title, const QString &codeField,
                                                    const QString &nameField, const QString &table);
// The quick-add of the ledger-account window (kind "ledger").
std::function<QString(QLineEdit *)> ledgerQuickAdd();

} // namespace raridi::settings
