/*
 * Builds the tree in which rights are ticked and unticked, and turns its unticked nodes into rows.
 * currentMainMenu() flattens the menu data, with the members of type lists filled in, and
 * RightsTree::build() makes nodes of it, adding right nodes under the entries that have them.
 * Nodes lie in one vector with each parent ahead of its children and each subtree in one piece,
 * and the searches rely on that order. Removing a node only sets a flag, so positions stay valid
 * for the life of the tree.
 */
#include "users/RightsTree.h"

#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "users/Rights.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QWidget>
#include <algorithm>
#include <map>

namespace raridi::users {

namespace {

// Joins control name and index in a node's tag, as in "mnuuser|:|0"; splitNodeTag() takes it apart
// again.
const QString kSeparator = QStringLiteral("|:|");
// The order fixes each right's number in the node keys: Entry ends in 1, Modify in 2, Delete in 3,
// Print in 4.
const char *const kRightNodes[] = {"Entry", "Modify", "Delete", "Print"};

QString leftTrimmed(const QString &s)
{
    int i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

// The members of a type list (voucher types "MVCH", notice types "MNOTICE") with
// their rights indexes, member 0 first; empty when nothing tells them. A member's
// index is the one its menu item carries (a notice type's own number), else its place.
struct TypeMember {
    int index;
    QString caption;
};
std::vector<TypeMember> typeListMembers(const QString &arrayName)
{
    std::vector<TypeMember> out;
    // The running window comes first, because its actions show the members as they really stand in
    // the menu. The fill hook is asked only when there is no window or it has no such member.
    if (QWidget *mw = runningMainWindow()) {
        for (QAction *a : common::menu::actions(mw))
            if (a->property("controlName").toString().compare(arrayName, Qt::CaseInsensitive) == 0)
                out.push_back({a->property("menuIndex").toInt(), a->text()});
        if (!out.empty())
            return out;
    }
    if (auto fill = common::hooks::typeMenuFill(arrayName)) {
        try {
            int place = 0;
            for (const auto &e : fill()) {
                // A negative rightsIndex means that the member has no number of its own: as third
                // in the list it gets index 2.
                out.push_back({e.rightsIndex >= 0 ? e.rightsIndex : place, e.caption});
                ++place;
            }
        } catch (const std::exception &) {
            // Members read before the error are dropped, so the caller sees either a whole list or
            // none.
            out.clear();
        }
    }
    return out;
}

} // namespace

QWidget *runningMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(common::kMainFormName))
            return w;
    return nullptr;
}

std::vector<MenuEntry> currentMainMenu()
{
    const auto &items = common::MenuTree::items();
    std::vector<MenuEntry> out;
    out.reserve(items.size() + 16);
    // Maps a position in the menu data to its place in the output, as added members push later
    // entries down. A list at 10 with three members fills 10 to 12, so the item from position 11
    // lands at 13.
    std::vector<int> newPos(items.size(), -1);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto &d = items[i];
        MenuEntry e;
        e.level = d.level;
        e.controlName = d.controlName;
        e.index = d.rightsIndex();
        e.caption = d.caption;
        e.kind = d.helpContextId;
        e.separator = d.isSeparator();
        // Needs the parent to stand before its children in the menu data, or its new place would
        // still be -1.
        e.parent = d.parent < 0 ? -1 : newPos[size_t(d.parent)];
        newPos[i] = int(out.size());
        if (d.flags & common::MenuTypeList) {
            const auto members = typeListMembers(d.controlName);
            // Without known members the list keeps the single entry of the menu data, with that
            // entry's index and caption.
            if (!members.empty()) {
                e.index = members.front().index;
                e.caption = members.front().caption;
            }
            out.push_back(e);
            for (size_t m = 1; m < members.size(); ++m) {
                // Copied from member 0, so each added member gets the same parent, level and kind
                // and becomes its sibling.
                MenuEntry member = e;
                member.index = members[m].index;
                member.caption = members[m].caption;
                out.push_back(member);
            }
            continue;
        }
        out.push_back(e);
    }
    return out;
}

void splitNodeTag(const QString &tag, QString *menuName, int *menuIndex)
{
    // A tag without the separator is a bare control name with index 0.
    const int at = tag.indexOf(kSeparator);
    if (at < 0) {
        *menuName = tag;
        *menuIndex = 0;
        return;
    }
    *menuName = tag.left(at);
    *menuIndex = int(QStringView(tag).mid(at + kSeparator.size()).trimmed().toDouble());
}

RightsTree RightsTree::build(const std::vector<MenuEntry> &menu)
{
    RightsTree t;
    const QString root = QString::fromLatin1(common::kMainFormName);
    // The root is node 0, with parent -1 and the form's name as text, tag and key.
    t.nodes_.push_back({root, root, root, -1, 0, true, false});

    // Shifted by one so that the bar's menus, whose parent is -1, fall into slot 0; the children
    // of entry 4 are in slot 5.
    std::vector<std::vector<int>> kids(menu.size() + 1);
    for (size_t i = 0; i < menu.size(); ++i)
        kids[size_t(menu[i].parent + 1)].push_back(int(i));

    // level: 1 for the menus of the bar.
    auto walk = [&](auto &&self, int parentNode, int parentEntry, int level) -> void {
        const auto &siblings = kids[size_t(parentEntry + 1)];
        // pos also counts the separators and blank captions that are skipped. If the second of
        // three siblings is a separator, the third still gets a key ending in 2, not 1.
        for (int pos = 0; pos < int(siblings.size()); ++pos) {
            const MenuEntry &e = menu[size_t(siblings[size_t(pos)])];
            const QString text = leftTrimmed(e.caption);
            if (e.separator || text.trimmed().isEmpty())
                continue;
            const QString tag = e.controlName + kSeparator + QString::number(e.index);
            // Built as a separate string, and nodes are addressed by number, because the push_back
            // calls below may move the vector's contents.
            const QString key = t.nodes_[size_t(parentNode)].key + QLatin1Char(' ') + QString::number(pos);
            const int node = int(t.nodes_.size());
            t.nodes_.push_back({text, tag, key, parentNode, level, true, false});
            // A menu of the bar is always opened up, whatever its kind; right nodes can appear
            // only from level 2 on. An entry below level 5 is added without anything under it.
            if (level == 1) {
                self(self, node, siblings[size_t(pos)], level + 1);
            } else if (level <= 5) {
                if (e.kind >= 1) {
                    // A register or report (kind 4) has its Print right alone, numbered
                    // as Print is everywhere (4).
                    const int first = e.kind == common::kRightsPrintOnly ? 3 : 0;
                    const int count = common::offersPrintRight(e.kind) ? 4 : 3;
                    for (int r = first; r < count; ++r)
                        t.nodes_.push_back({QString::fromLatin1(kRightNodes[r]), tag,
                                            key + QLatin1Char(' ') + QString::number(r + 1), node,
                                            level + 1, true, false, true});
                } else {
                    self(self, node, siblings[size_t(pos)], level + 1);
                }
            }
        }
    };
    walk(walk, 0, -1, 1);
    return t;
}

int RightsTree::liveCount() const
{
    // The root counts too.
    return int(std::count_if(nodes_.begin(), nodes_.end(), [](const RightsNode &n) { return !n.removed; }));
}

QString RightsTree::path(int i) const
{
    QStringList parts;
    for (int n = i; n >= 0; n = nodes_[size_t(n)].parent)
        parts.prepend(nodes_[size_t(n)].text);
    return parts.join(QLatin1Char('\\'));
}

QString RightsTree::rootText(int i) const
{
    int n = i;
    while (nodes_[size_t(n)].parent >= 0)
        n = nodes_[size_t(n)].parent;
    return nodes_[size_t(n)].text;
}

std::vector<int> RightsTree::children(int i) const
{
    std::vector<int> out;
    for (int n = i + 1; n < size(); ++n)
        if (nodes_[size_t(n)].parent == i && !nodes_[size_t(n)].removed)
            out.push_back(n);
    return out;
}

std::vector<int> RightsTree::descendants(int i) const
{
    // A subtree lies right after its top node: walk on while the nodes descend from i.
    std::vector<int> out;
    // A parent's position is lower than its child's, so the climb from n ends at i or before it.
    // Ending before i means that the subtree is over. Removed nodes are left out of the result but
    // do not stop the walk.
    for (int n = i + 1; n < size(); ++n) {
        int p = nodes_[size_t(n)].parent;
        while (p > i)
            p = nodes_[size_t(p)].parent;
        if (p != i)
            break;
        if (!nodes_[size_t(n)].removed)
            out.push_back(n);
    }
    return out;
}

int RightsTree::findByPath(const QString &p) const
{
    const QString want = p.trimmed();
    // Siblings with the same caption share one path; the first live one in tree order is found.
    for (int i = 0; i < size(); ++i)
        if (!nodes_[size_t(i)].removed && path(i).trimmed() == want)
            return i;
    return -1;
}

int RightsTree::findByKey(const QString &key) const
{
    for (int i = 0; i < size(); ++i)
        if (!nodes_[size_t(i)].removed && nodes_[size_t(i)].key == key)
            return i;
    return -1;
}

bool RightsTree::withheldFromAbove(int i) const
{
    const RightsNode &n = nodes_[size_t(i)];
    // Stops before the root, so an unticked root does not count as withholding.
    for (int p = n.parent; p > 0; p = nodes_[size_t(p)].parent)
        if (!nodes_[size_t(p)].checked)
            return true;
    if (!n.right || n.text != QLatin1String("Print"))
        return false;
    // The entry's rights text as a save of the tree gives it (with what the group
    // withholds, whose nodes are removed), asked by the rule that hides the entry.
    QStringList withheld;
    // Right nodes directly follow their entry, so the first node with another parent ends the
    // group. Example: Entry removed, Modify and Delete unticked gives "Entry,Modify,Delete", and
    // Print counts as withheld although its own tick is set.
    for (int c = n.parent + 1; c < size(); ++c) {
        const RightsNode &sibling = nodes_[size_t(c)];
        if (sibling.parent != n.parent)
            break;
        if (sibling.right && (sibling.removed || !sibling.checked))
            withheld << sibling.text;
    }
    return rightsHideEntry(withheld.join(QLatin1Char(',')));
}

void RightsTree::userSetChecked(int i, bool on)
{
    nodes_[size_t(i)].checked = on;
    // The tick spreads downwards only; ticking a child leaves an unticked parent as it is, and
    // withheldFromAbove() still reports it.
    for (int d : descendants(i))
        nodes_[size_t(d)].checked = on;
}

void RightsTree::removeSubtree(int i)
{
    // The nodes are flagged and not erased, because parent numbers are positions in the vector.
    for (int d : descendants(i))
        nodes_[size_t(d)].removed = true;
    nodes_[size_t(i)].removed = true;
}

std::vector<RightsRow> RightsTree::uncheckedRows() const
{
    std::vector<RightsRow> out;
    for (int i = 0; i < size(); ++i) {
        const RightsNode &n = nodes_[size_t(i)];
        // Removed nodes give no row even when unticked, so rights that the group withholds are not
        // listed again.
        if (n.removed || n.checked)
            continue;
        RightsRow r;
        r.rights = path(i);
        r.formName = rootText(i);
        splitNodeTag(n.tag, &r.menuName, &r.menuIndex);
        // A right node gives "Entry" or the like, a menu entry its caption. OperatorRights::load()
        // takes any name other than the four rights as hiding the entry.
        r.rightName = n.text;
        out.push_back(r);
    }
    return out;
}

namespace {

// Every node's trimmed path, and the nodes of each path in tree order.
QHash<QString, std::vector<int>> nodesByPath(const RightsTree &t)
{
    QHash<QString, std::vector<int>> out;
    std::vector<QString> paths(size_t(t.size()));
    for (int i = 0; i < t.size(); ++i) {
        const int p = t.node(i).parent;
        // The parent's path is already there, since parents come first, so one pass is enough.
        // Paths are joined untrimmed and trimmed only as keys, which keeps them equal to what
        // path() gives after trimming.
        paths[size_t(i)] = p < 0 ? t.node(i).text : paths[size_t(p)] + QLatin1Char('\\') + t.node(i).text;
        out[paths[size_t(i)].trimmed()].push_back(i);
    }
    return out;
}

int firstLive(const RightsTree &t, const QHash<QString, std::vector<int>> &byPath, const QString &path)
{
    auto it = byPath.constFind(path.trimmed());
    if (it == byPath.constEnd())
        return -1;
    // Liveness is asked at the time of the search, as nodes may have been removed since the map
    // was built.
    for (int i : *it)
        if (t.isLive(i))
            return i;
    return -1;
}

} // namespace

void RightsTree::untickPaths(const std::vector<QString> &paths)
{
    const auto byPath = nodesByPath(*this);
    for (const QString &p : paths) {
        // Unticks this one node and not those below it, unlike userSetChecked(); uncheckedRows()
        // lists each unticked node with its own path. A path that the tree does not have is
        // skipped.
        const int i = firstLive(*this, byPath, p);
        if (i >= 0)
            nodes_[size_t(i)].checked = false;
    }
}

void RightsTree::removePaths(const std::vector<QString> &paths)
{
    // One map serves all paths, since removal changes no position. If two nodes share a path and
    // it is given twice, the second round finds the second node, the first being no longer live.
    const auto byPath = nodesByPath(*this);
    for (const QString &p : paths) {
        const int i = firstLive(*this, byPath, p);
        if (i >= 0)
            removeSubtree(i);
    }
}

} // namespace raridi::users
