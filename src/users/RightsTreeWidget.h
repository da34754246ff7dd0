#pragma once
// The check-box tree (TreeView1) of the operator and operator group screens, showing
// a RightsTree. A tick or untick by the user carries to the node's whole subtree;
// its ancestors keep their marks. Changes made by the program do not carry. A node
// that the rights withhold through what stands above it (RightsTree::withheldFromAbove:
// an unticked item or menu above it, or a Print node whose item's Entry, Modify and
// Delete are unticked, which hides the item) shows unticked and greyed, as the rights
// check treats it, whatever its own tick, which it keeps for when that changes.
//
// The tree shows each node as the clerk reads the menu: captions without their
// access-key marks ("&Fees" shows "Fees", "Receipts && Payments" shows "Receipts &
// Payments") and the root as "Main Menu". The rows saved keep the node texts and
// paths themselves (RightsTree), which the stored rights are compared with.

#include "users/RightsTree.h"

#include <QTreeWidget>

namespace raridi::users {

// The text a node shows in the tree (see above).
QString shownNodeText(const RightsNode &node);

class RightsTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit RightsTreeWidget(QWidget *parent = nullptr);

    // Shows the tree (every level open).
    void setTree(RightsTree tree);
    void clearTree();
    const RightsTree &tree() const { return tree_; }

    // The item of a node (nullptr for a removed node) and the node of an item.
    QTreeWidgetItem *itemOf(int node) const;
    int nodeOf(const QTreeWidgetItem *item) const;
    // The item whose path is the text, or nullptr.
    QTreeWidgetItem *itemByPath(const QString &path) const;

signals:
    // A node ticked or unticked by the user (after its subtree followed).
    void userToggled(int node, bool checked);

private:
    void itemChangedByUser(QTreeWidgetItem *item);
    void syncChecks();
    void showCheck(int node);

    RightsTree tree_;
    std::vector<QTreeWidgetItem *> items_;
    bool updating_ = false;
};

} // namespace raridi::users
