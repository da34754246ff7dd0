#pragma once
// The rights tree of the operator and operator group screens, as data: built from the
// main menu (common/MenuTree.h, with the voucher-type and notice-type entries that the
// main window adds at start-up), every node ticked at first. A ticked node is a right
// granted; each unticked node becomes one withheld-rights row.
//
// Nodes, in the order they are added (depth first, so that a node's subtree lies
// right after it):
//   root        text "FrmMainRaridi", tag "FrmMainRaridi"
//   menu entry  text = the entry's caption with leading blanks removed ("&" marks
//               kept), tag = "<controlName>|:|<index>", its own control and index
//   right       text "Entry", "Modify", "Delete" (and "Print" for rights class 3),
//               or "Print" alone for a register or report (class 4),
//               tag = its entry's tag
// Menus of the bar are walked whatever their class and get no right nodes; deeper
// entries of class 1 or more get right nodes and their sub-menus are not walked; a
// class 0 entry's sub-menu is walked. Separators get no node but count as positions.
// A node's path is the texts from the root down joined by "\".

#include <QString>
#include <vector>

class QWidget;

namespace raridi::users {

// One entry of the menu that the tree is built from.
struct MenuEntry {
    int level = 0;           // 0 the menu bar
    QString controlName;
    int index = 0;           // rights index (0 for a single entry)
    QString caption;         // as the menu holds it ("&" marks kept)
    int kind = 0;            // rights class: the menu item's HelpContextID
    bool separator = false;
    int parent = -1;         // position in the list, -1 for the menus of the bar
};

// The main menu as the tree is built from it: the menu data, with the members of the
// voucher-type (MVCH) and notice-type (MNOTICE) lists as the running main window holds
// them; without a main window, as the registered type-list fills give them; without
// either, the design member alone.
std::vector<MenuEntry> currentMainMenu();
// The running main window (a top-level widget named "FrmMainRaridi"), or nullptr.
QWidget *runningMainWindow();

// One withheld right as OperatorRight and OperatorGroupRight keep it.
struct RightsRow {
    QString rights;    // the node's path
    QString formName;  // the root's text
    QString menuName;
    int menuIndex = 0;
    QString rightName; // the node's text
};

struct RightsNode {
    QString text;
    QString tag;
    QString key;       // "FrmMainRaridi 1 0", unique in the tree
    int parent = -1;
    int level = 0;     // 0 the root
    bool checked = true;
    bool removed = false;
    bool right = false; // a right node ("Entry" ... "Print") of its parent entry
};

class RightsTree {
public:
    // Builds the tree of the menu, every node ticked.
    static RightsTree build(const std::vector<MenuEntry> &menu);
    static RightsTree buildFromMainMenu() { return build(currentMainMenu()); }

    bool isEmpty() const { return liveCount() == 0; }
    int size() const { return int(nodes_.size()); }      // removed nodes included
    int liveCount() const;
    const RightsNode &node(int i) const { return nodes_[size_t(i)]; }
    bool isLive(int i) const { return i >= 0 && i < size() && !nodes_[size_t(i)].removed; }
    QString path(int i) const;
    QString rootText(int i) const;
    std::vector<int> children(int i) const;              // live children in order
    bool hasChildren(int i) const { return !children(i).empty(); }
    // The live nodes below `i`, in tree order.
    std::vector<int> descendants(int i) const;

    // The first live node whose trimmed path equals the trimmed text (exact), -1.
    int findByPath(const QString &path) const;
    int findByKey(const QString &key) const;

    // Whether the rights that a save of the tree gives withhold the node through what
    // stands above it, whatever its own tick: an unticked node above it (the root aside,
    // whose row withholds nothing), or, for a Print node, its entry's Entry, Modify and
    // Delete unticked (or withheld by the group, so not in the tree), which hide the
    // entry with every right of its screens.
    bool withheldFromAbove(int i) const;
    // The tick the node shows: its own, unless withheld from above.
    bool shownChecked(int i) const { return nodes_[size_t(i)].checked && !withheldFromAbove(i); }

    void setChecked(int i, bool on) { nodes_[size_t(i)].checked = on; }
    // A tick or untick by the user: the node and its whole subtree take the state;
    // its ancestors are not changed.
    void userSetChecked(int i, bool on);
    // Removes a node with its subtree (what an operator's group withholds).
    void removeSubtree(int i);
    void clear() { nodes_.clear(); }

    // One row per live unticked node, in tree order; `sno` is not part of the row.
    std::vector<RightsRow> uncheckedRows() const;

    // Applies stored rows: each row's path unticks its first matching node (that node
    // alone); rows that match no node are ignored.
    void untickPaths(const std::vector<QString> &paths);
    // Removes the first node of each path with its subtree.
    void removePaths(const std::vector<QString> &paths);

private:
    std::vector<RightsNode> nodes_;
};

// "name|:|index" split into its two parts; the whole tag and 0 when it has no "|:|".
void splitNodeTag(const QString &tag, QString *menuName, int *menuIndex);

} // namespace raridi::users
