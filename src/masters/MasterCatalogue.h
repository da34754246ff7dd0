#pragma once
// The small code-and-name masters: a whole-number code and a name each, kept through
// one pair of windows (the main-menu window FrmMasterEntry and the quick-add pop-up
// FrmMasterEntry1). Each is described by its title, table, code field and name field,
// and by the main-menu item that owns it (its rights, and the item that opens it).

#include <QString>
#include <vector>

namespace raridi::masters {

struct MasterDef {
    QString title;     // "Exam Sub-Group": captions and the audit rows' record type
    QString table;     // as the statements write it ("[Section]")
    QString codeField; // the whole-number code
    QString nameField; // the name (at most 50 characters)
    // The main-menu item that opens the master ("mnuExammastercreation(2)"), empty
    // when it has none. Its rights govern the master's windows.
    QString menuKey;
    // The menu item whose rights govern the master when it has no main-menu item of
    // its own that opens the generic window (the fee month's own master screen).
    QString rightsKey;

    // The key whose rights apply: menuKey, else rightsKey (empty: nothing withheld).
    QString rightsMenuKey() const { return menuKey.isEmpty() ? rightsKey : menuKey; }
};

// Every code-and-name master, in the order of the masters' table.
const std::vector<MasterDef> &genericMasters();

// The master of a table (compared without brackets and without regard to case), or
// of a title; null when there is none.
const MasterDef *findMasterByTable(const QString &table);
const MasterDef *findMasterByTitle(const QString &title);
// The master the main-menu item opens; null when the item opens none.
const MasterDef *findMasterByMenuKey(const QString &menuKey);

} // namespace raridi::masters
