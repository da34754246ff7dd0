/*
 * Shows a RightsTree as check-box items and carries the user's ticks back into it. The tree holds
 * the real state: items_ runs parallel to its node numbers, with nullptr for removed nodes, and
 * each item keeps its node number under Qt::UserRole. A tick by the user comes in through
 * itemChanged, is written to the tree for the whole subtree, and then every item is drawn again
 * from the tree. updating_ is true while the program itself changes items, so that those changes
 * are not taken for the user's.
 */
#include "users/RightsTreeWidget.h"

#include <QHeaderView>

namespace raridi::users {

QString shownNodeText(const RightsNode &node)
{
    if (node.parent < 0)
        return QStringLiteral("Main Menu");
    QString out;
    const QString &t = node.text;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&')) {
            // The ++i takes the second mark as text, so it cannot start another pair: "A&&&B"
            // gives "A&B".
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&'))
                out += t[++i];
            continue;
        }
        out += t[i];
    }
    return out;
}

RightsTreeWidget::RightsTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        if (!updating_)
            itemChangedByUser(item);
    });
}

void RightsTreeWidget::clearTree()
{
    updating_ = true;
    clear();
    // clear() has deleted the items, so the pointers to them must go too.
    items_.clear();
    tree_.clear();
    updating_ = false;
}

void RightsTreeWidget::setTree(RightsTree tree)
{
    updating_ = true;
    clear();
    tree_ = std::move(tree);
    items_.assign(size_t(tree_.size()), nullptr);
    for (int i = 0; i < tree_.size(); ++i) {
        if (!tree_.isLive(i))
            continue;
        const RightsNode &n = tree_.node(i);
        // The parent's item must exist by now. It does because a parent comes before its children
        // in the tree, and a removed node takes its subtree with it.
        QTreeWidgetItem *item = n.parent < 0 ? new QTreeWidgetItem(this)
                                             : new QTreeWidgetItem(items_[size_t(n.parent)]);
        item->setText(0, shownNodeText(n));
        item->setData(0, Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        items_[size_t(i)] = item;
        showCheck(i);
    }
    expandAll();
    updating_ = false;
}

void RightsTreeWidget::showCheck(int node)
{
    QTreeWidgetItem *item = items_[size_t(node)];
    // A node withheld through what stands above it shows so, greyed: its own tick
    // would change nothing until that is ticked again.
    const bool fromAbove = tree_.withheldFromAbove(node);
    item->setCheckState(0, tree_.node(node).checked && !fromAbove ? Qt::Checked : Qt::Unchecked);
    item->setDisabled(fromAbove);
}

QTreeWidgetItem *RightsTreeWidget::itemOf(int node) const
{
    return node >= 0 && node < int(items_.size()) ? items_[size_t(node)] : nullptr;
}

int RightsTreeWidget::nodeOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

QTreeWidgetItem *RightsTreeWidget::itemByPath(const QString &path) const
{
    return itemOf(tree_.findByPath(path));
}

void RightsTreeWidget::itemChangedByUser(QTreeWidgetItem *item)
{
    const int node = nodeOf(item);
    if (!tree_.isLive(node))
        return;
    // Leaves before userSetChecked, so the node's own tick and its subtree stay as they were.
    if (tree_.withheldFromAbove(node)) {
        syncChecks(); // greyed: its tick stays as the rights have it
        return;
    }
    const bool on = item->checkState(0) == Qt::Checked;
    tree_.userSetChecked(node, on);
    syncChecks();
    emit userToggled(node, on);
}

void RightsTreeWidget::syncChecks()
{
    updating_ = true;
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[size_t(i)])
            showCheck(i);
    updating_ = false;
}

} // namespace raridi::users
