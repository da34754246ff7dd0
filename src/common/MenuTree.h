#pragma once
// The main menu as data: every entry of the main window's menu bar with its control
// name, index, caption, place in the tree, visibility and rights class. The entries
// stand in the data file common/MenuTree.tsv, one line each, built into the program.
//
// Control names and indexes are stored keys: the operator and group rights are kept
// against the form name "FrmMainRaridi", the control name and the index. They never
// change and are never renumbered; a new entry gets a name (and index) of its own.
//
// The main window builds its menu bar from this table; the users area reads it to
// build the rights tree. A screen is bound to an entry through the screen registry
// under the entry's key "<controlName>(<index>)" ("mnuMreceipt(3)"; an entry that is
// not a member of an item array has index 0 there: "mnuQuit(0)").

#include <QString>
#include <vector>

class QAction;
class QWidget;

namespace raridi::common {

// The form name under which rights are stored.
inline constexpr const char *kMainFormName = "FrmMainRaridi";

enum class MenuKind {
    Menu,      // top-level menu of the menu bar
    SubMenu,   // an entry that opens a sub-menu (no handler)
    Separator, // "-": a line, cannot be clicked
    Command,   // an entry that runs a handler when one is bound
};

enum MenuFlag : unsigned {
    MenuNone = 0,
    MenuHidden = 1,    // Visible off from the start
    MenuNoAction = 2,  // defined without a handler: stays disabled unless something binds it
    MenuTypeList = 4,  // member 0 of a list filled at start-up (voucher types, notice types)
    MenuChecked = 8,   // ticked at design (the scrolling line's credits item)
};

// The rights class of a register or report item: the Print right alone (print, print
// preview, export and save of what it shows); the item stays open to view.
inline constexpr int kRightsPrintOnly = 4;
// Whether an item of this rights class has a Print right in the rights tree: the entry
// screens of class 3 and the registers and reports of class 4. Whatever prints, previews,
// exports or saves what it shows checks the Print right of an item of such a class.
inline constexpr bool offersPrintRight(int rightsClass) { return rightsClass == 3 || rightsClass == kRightsPrintOnly; }

struct MenuItemDef {
    int level = 0;               // 0 menu bar, 1 entry of a menu, 2 and 3 deeper
    QString controlName;         // as stored, mixed case
    int index = -1;              // member index in its item array, -1 for a single entry
    QString caption;             // as stored: "&" marks the access key, "&&" shows one "&"
    int helpContextId = 0;       // rights class: 2 Entry/Modify/Delete, 3 also Print, 4 Print alone, 0 none
    MenuKind kind = MenuKind::Command;
    unsigned flags = MenuNone;
    int parent = -1;             // position of the parent entry in items(), -1 for the bar

    bool isArrayMember() const { return index >= 0; }
    // The index under which rights are stored: the member index, 0 for a single entry.
    int rightsIndex() const { return index < 0 ? 0 : index; }
    // "<controlName>(<rightsIndex>)": the screen registry key of the entry.
    QString key() const;
    bool visibleAtStart() const { return !(flags & MenuHidden); }
    bool isSeparator() const { return kind == MenuKind::Separator; }
    bool hasSubItems() const { return kind == MenuKind::Menu || kind == MenuKind::SubMenu; }
    // The caption as shown: access-key marks removed, "&&" as "&".
    QString displayCaption() const;
};

class MenuTree {
public:
    // Every entry, in menu order (a parent comes before its entries).
    static const std::vector<MenuItemDef> &items();
    // Position of the entry with this control name (compared without regard to case
    // and surrounding blanks) and rights index; -1 when there is none.
    static int find(const QString &controlName, int index = 0);
    static const MenuItemDef *item(const QString &controlName, int index = 0);
    // Positions of the entries directly under the entry at `pos` (-1: the menus).
    static std::vector<int> children(int pos);
    static QString key(const QString &controlName, int index);
    // Splits a key "<name>(<index>)" back; false when the text is not a key.
    static bool parseKey(const QString &key, QString *controlName, int *index);
};

// The running main window keeps one QAction per entry (menus and sub-menus included),
// with these dynamic properties, so that code below the shell (the users area) can
// walk and change the live menu without the shell's headers:
//   "controlName" (QString), "menuIndex" (int, rights index), "helpContextId" (int),
//   "Tag" (QString, the operator's rights text), "menuPos" (int, position in items()
//   or -1 for a member added at start-up).
// The main window also holds the hidden operator-setting controls as children named
// TxtRcpstartno, TxtAdjprefix (QLineEdit) and Chkempindaybook, Chkdisablehiddenkeys,
// ChkdisableQuicktoolbar (QCheckBox).
namespace menu {
QList<QAction *> actions(QWidget *mainWindow);
QAction *find(QWidget *mainWindow, const QString &controlName, int index = 0);
QString tag(const QAction *a);
void setTag(QAction *a, const QString &tag);
// Hides an entry: Enabled and Visible off (its sub-menu goes with it).
void hide(QAction *a);
} // namespace menu

} // namespace raridi::common
