// The rights tree, built from the menu data with each entry's own control name and
// index, and its tick rules.

#include "UsersFixture.h"
#include "support/Widgets.h"

#include "common/StartupHooks.h"
#include "users/Rights.h"
#include "users/RightsTree.h"
#include "users/RightsTreeWidget.h"

#include <QSet>
#include <QTreeWidgetItem>

using namespace raridi;
using namespace raridi::users;
using raridi::test::MsgScript;

namespace {

QStringList childTexts(const RightsTree &t, int node)
{
    QStringList out;
    for (int c : t.children(node))
        out << t.node(c).text;
    return out;
}

class RightsTreeBuild : public ::testing::Test {
protected:
    void TearDown() override { common::hooks::resetAll(); }
};

TEST_F(RightsTreeBuild, NodesOfTheMainMenu)
{
    const RightsTree t = RightsTree::buildFromMainMenu();
    ASSERT_GT(t.size(), 300);
    EXPECT_EQ(t.node(0).text, QStringLiteral("FrmMainRaridi"));
    EXPECT_EQ(t.node(0).tag, QStringLiteral("FrmMainRaridi"));

    // Positions count separators: "Demand Bill Creation" is position 3 of "&Fees".
    const int bill = t.findByKey(QStringLiteral("FrmMainRaridi 1 3"));
    ASSERT_GE(bill, 0);
    EXPECT_EQ(t.node(bill).text, QStringLiteral("Demand Bill Creation"));
    EXPECT_EQ(t.node(bill).tag, QStringLiteral("mnuMreceipt|:|3"));
    EXPECT_EQ(childTexts(t, bill), (QStringList{"Entry", "Modify", "Delete", "Print"}));
    for (int c : t.children(bill))
        EXPECT_EQ(t.node(c).tag, t.node(bill).tag);
    EXPECT_EQ(t.path(t.children(bill)[0]), QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"));
    EXPECT_EQ(t.node(t.findByKey(QStringLiteral("FrmMainRaridi 1 12"))).text, QStringLiteral("Fee - Discount"));
    // A menu of the bar never gets right nodes; a class 2 entry gets three.
    EXPECT_FALSE(childTexts(t, t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees"))).contains(QStringLiteral("Entry")));
    EXPECT_EQ(childTexts(t, t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Master Creation - Fee\\Fee Account"))),
              (QStringList{"Entry", "Modify", "Delete"}));
    // A register carries its Print right alone, numbered 4 as Print is everywhere.
    const int reg = t.findByPath(QStringLiteral("FrmMainRaridi\\&Student\\Misc Reports - Student\\Admission Register"));
    ASSERT_GE(reg, 0);
    EXPECT_EQ(childTexts(t, reg), QStringList{"Print"});
    EXPECT_EQ(t.node(t.children(reg)[0]).key, t.node(reg).key + QStringLiteral(" 4"));
    // Separators get no node; an entry hidden at design time does.
    for (int i = 0; i < t.size(); ++i)
        EXPECT_NE(t.node(i).text.trimmed(), QStringLiteral("-"));
    EXPECT_GE(t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Monthly Fee Receipt")), 0);
    // A trailing blank of a caption stays in the path.
    EXPECT_GE(t.findByPath(QStringLiteral("FrmMainRaridi\\&Employee\\Drop Out \\Entry")), 0);
}

TEST_F(RightsTreeBuild, EqualCaptionsKeepTheirOwnEntries)
{
    const RightsTree t = RightsTree::buildFromMainMenu();
    const int examResult = t.findByPath(QStringLiteral("FrmMainRaridi\\E&xam\\Result"));
    const int testResult = t.findByPath(QStringLiteral("FrmMainRaridi\\E&xam\\Regular Test\\Result"));
    ASSERT_GE(examResult, 0);
    ASSERT_GE(testResult, 0);
    EXPECT_EQ(t.node(examResult).tag, QStringLiteral("mnuExamResult|:|0"));
    EXPECT_EQ(t.node(testResult).tag, QStringLiteral("mnuRegularTestR|:|0"));
    EXPECT_EQ(t.children(examResult).size(), 4u);
    EXPECT_EQ(childTexts(t, testResult), QStringList{"Print"}) << "the test result has no record rights of its own";
    const int card = t.findByPath(QStringLiteral("FrmMainRaridi\\E&xam\\Regular Test\\Report Card"));
    ASSERT_GE(card, 0);
    EXPECT_EQ(t.node(card).tag, QStringLiteral("mnuRegularTestR|:|2"));
}

TEST_F(RightsTreeBuild, VoucherTypesAddedAtStartUp)
{
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"),
        [] {
            return std::vector<common::hooks::TypeMenuEntry>{
                {QStringLiteral("RECEIPT"), QStringLiteral("1")},
                {QStringLiteral("PAYMENT"), QStringLiteral("2")},
                {QStringLiteral("Purchase"), QStringLiteral("3")}};
        },
        {});
    const RightsTree t = RightsTree::buildFromMainMenu();
    const int receipt = t.findByPath(QStringLiteral("FrmMainRaridi\\V&oucher\\RECEIPT"));
    const int purchase = t.findByPath(QStringLiteral("FrmMainRaridi\\V&oucher\\Purchase"));
    ASSERT_GE(receipt, 0);
    ASSERT_GE(purchase, 0);
    EXPECT_EQ(t.node(receipt).tag, QStringLiteral("MVCH|:|0"));
    // Named like a stock entry, a voucher type keeps its own identity.
    EXPECT_EQ(t.node(purchase).tag, QStringLiteral("MVCH|:|2"));
    EXPECT_EQ(childTexts(t, purchase), (QStringList{"Entry", "Modify", "Delete", "Print"}));
}

TEST_F(RightsTreeBuild, TicksRowsAndStoredPaths)
{
    RightsTree t = RightsTree::buildFromMainMenu();
    const int fees = t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees"));
    const int bill = t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation"));
    const int billPrint = t.findByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Print"));

    // Unticking a menu unticks everything under it, down to the deepest level, and
    // leaves its parent alone.
    t.userSetChecked(fees, false);
    for (int d : t.descendants(fees))
        EXPECT_FALSE(t.node(d).checked) << t.path(d).toStdString();
    EXPECT_TRUE(t.node(0).checked);
    EXPECT_TRUE(t.node(t.findByPath(QStringLiteral("FrmMainRaridi\\&Student"))).checked);
    t.userSetChecked(fees, true);
    // A right node changes alone.
    t.userSetChecked(billPrint, false);
    const auto rows = t.uncheckedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rights, QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Print"));
    EXPECT_EQ(rows[0].formName, QStringLiteral("FrmMainRaridi"));
    EXPECT_EQ(rows[0].menuName, QStringLiteral("mnuMreceipt"));
    EXPECT_EQ(rows[0].menuIndex, 3);
    EXPECT_EQ(rows[0].rightName, QStringLiteral("Print"));

    // The root unticked: a row for every node, the root's own with the form's name.
    t.userSetChecked(0, false);
    const auto all = t.uncheckedRows();
    EXPECT_EQ(int(all.size()), t.liveCount());
    EXPECT_EQ(all[0].menuName, QStringLiteral("FrmMainRaridi"));
    EXPECT_EQ(all[0].menuIndex, 0);
    EXPECT_EQ(all[0].rightName, QStringLiteral("FrmMainRaridi"));

    // Stored rows untick their node alone; a path of a changed menu is ignored.
    RightsTree shown = RightsTree::buildFromMainMenu();
    shown.untickPaths({QStringLiteral(" FrmMainRaridi\\&Fees\\Demand Bill Creation "),
                       QStringLiteral("FrmMainRaridi\\&Fees\\No Such Entry\\Entry")});
    EXPECT_FALSE(shown.node(bill).checked);
    EXPECT_TRUE(shown.node(billPrint).checked);
    EXPECT_EQ(shown.uncheckedRows().size(), 1u);

    // What a group withholds is not in its operators' trees.
    RightsTree op = RightsTree::buildFromMainMenu();
    const int before = op.liveCount();
    op.removePaths({QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation")});
    EXPECT_EQ(op.liveCount(), before - 5);
    EXPECT_LT(op.findByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry")), 0);
    op.userSetChecked(op.findByPath(QStringLiteral("FrmMainRaridi\\&Fees")), false);
    for (const auto &r : op.uncheckedRows())
        EXPECT_NE(r.menuIndex == 3 && r.menuName == QLatin1String("mnuMreceipt"), true);
}

TEST(RightsTreeView, UserTicksCarryToTheSubtree)
{
    RightsTreeWidget view;
    RightsTree t = RightsTree::buildFromMainMenu();
    t.untickPaths({QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry")});
    view.setTree(t);
    EXPECT_EQ(view.objectName(), QStringLiteral("TreeView1"));
    QTreeWidgetItem *entry = view.itemByPath(QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->checkState(0), Qt::Unchecked) << "shown as stored";
    QTreeWidgetItem *fees = view.itemByPath(QStringLiteral("FrmMainRaridi\\&Fees"));
    ASSERT_TRUE(fees->isExpanded());
    fees->setCheckState(0, Qt::Unchecked); // as a click on its box does
    const int feesNode = view.nodeOf(fees);
    for (int d : view.tree().descendants(feesNode)) {
        EXPECT_FALSE(view.tree().node(d).checked);
        EXPECT_EQ(view.itemOf(d)->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(view.itemOf(0)->checkState(0), Qt::Checked);
    fees->setCheckState(0, Qt::Checked);
    EXPECT_EQ(entry->checkState(0), Qt::Checked);
    EXPECT_TRUE(view.tree().uncheckedRows().empty());
}

// The tree shows captions as the menu reads them and a plain root; the rows it gives
// keep the stored paths.
TEST(RightsTreeView, ShowsCaptionsWithoutAccessKeyMarks)
{
    RightsTreeWidget view;
    view.setTree(RightsTree::buildFromMainMenu());
    const struct {
        const char *path;
        const char *shown;
    } cases[] = {
        {"FrmMainRaridi", "Main Menu"},
        {"FrmMainRaridi\\&Fees", "Fees"},
        {"FrmMainRaridi\\Tra&nsport", "Transport"},
        {"FrmMainRaridi\\S&pecial Reports\\Statement of Receipts && Payments", "Statement of Receipts & Payments"},
        {"FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry", "Entry"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QTreeWidgetItem *item = view.itemByPath(QString::fromLatin1(c.path));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0), QString::fromLatin1(c.shown));
    }
    view.itemByPath(QStringLiteral("FrmMainRaridi\\&Fees"))->setCheckState(0, Qt::Unchecked);
    const auto rows = view.tree().uncheckedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().rights, QStringLiteral("FrmMainRaridi\\&Fees"));
    EXPECT_EQ(rows.front().rightName, QStringLiteral("&Fees"));
    EXPECT_EQ(rows.front().formName, QStringLiteral("FrmMainRaridi"));
}

// Every right node of an entry shows what the rights a save of the tree gives do: the
// check refuses exactly the rights the tree shows unticked. A Print node whose entry
// is hidden by its Entry, Modify and Delete, or by a menu above it, shows unticked and
// greyed, and its list's export is refused as the screen is.
class RightsTreeShown : public ::testing::Test {
protected:
    void TearDown() override { OperatorRights::current().reset(); }

    // The rows the paths give, as the start-up reads them (the operator's own, or the group's).
    static std::vector<WithheldRight> rowsOf(const RightsTree &t, int type)
    {
        std::vector<WithheldRight> out;
        for (const RightsRow &r : t.uncheckedRows())
            out.push_back({type, r.menuName, r.menuIndex, r.rightName});
        return out;
    }
};

TEST_F(RightsTreeShown, EachRightShowsWhatTheRightsCheckDoes)
{
    const QString caste = QStringLiteral("FrmMainRaridi\\&Student\\Master Creation - Student\\Caste");
    const QString key = QStringLiteral("mnuStudentMastercreation(6)");
    const QString noPrint = QStringLiteral("You Have No Right To Print Here ???");
    const QString hiddenEntry = QStringLiteral("You Have No Right To Open This Screen ???");
    const struct {
        Role role;
        const char *node;
    } rights[] = {{Role::Save, "Entry"}, {Role::Modify, "Modify"}, {Role::Delete, "Delete"}, {Role::Print, "Print"}};
    const struct Case {
        const char *what;
        QStringList group;    // the operator's group withholds these (not in his tree)
        QStringList stored;   // rows stored by an earlier save, shown again
        QStringList unticked; // unticked by the clerk
        bool printTicked, printGreyed;
        QString refusal; // of the list's export, asked under the entry's Print right
    } cases[] = {
        {"Entry, Modify and Delete unticked", {}, {}, {"Entry", "Modify", "Delete"}, false, true, hiddenEntry},
        {"Entry, Modify and Delete stored before the entry had Print", {}, {"Entry", "Modify", "Delete"}, {}, false,
         true, hiddenEntry},
        {"Entry and Modify unticked", {}, {}, {"Entry", "Modify"}, true, false, {}},
        {"Print unticked alone", {}, {}, {"Print"}, false, false, noPrint},
        {"Entry and Modify withheld by the group, Delete unticked", {"Entry", "Modify"}, {}, {"Delete"}, false, true,
         hiddenEntry},
        {"the menu above stored", {}, {"..\\"}, {}, false, true, hiddenEntry},
    };
    const auto pathOf = [&](const QString &node) {
        return node == QLatin1String("..\\") ? caste.left(caste.lastIndexOf(QLatin1Char('\\')))
                                              : caste + QLatin1Char('\\') + node;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RightsTree groupTree = RightsTree::buildFromMainMenu();
        RightsTree t = RightsTree::buildFromMainMenu();
        std::vector<QString> groupPaths, storedPaths;
        for (const QString &n : c.group)
            groupPaths.push_back(pathOf(n));
        for (const QString &n : c.stored)
            storedPaths.push_back(pathOf(n));
        groupTree.untickPaths(groupPaths);
        t.removePaths(groupPaths);
        t.untickPaths(storedPaths);
        RightsTreeWidget view;
        view.setTree(t);
        for (const QString &n : c.unticked)
            view.itemByPath(pathOf(n))->setCheckState(0, Qt::Unchecked); // as a click on its box does

        QTreeWidgetItem *print = view.itemByPath(pathOf(QStringLiteral("Print")));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->checkState(0) == Qt::Checked, c.printTicked);
        EXPECT_EQ(print->isDisabled(), c.printGreyed);

        // The rights that the tree saves, read as the start-up reads them.
        std::vector<WithheldRight> rows = rowsOf(groupTree, 1);
        for (const WithheldRight &r : rowsOf(view.tree(), 2))
            rows.push_back(r);
        OperatorSettings op;
        op.found = true;
        op.group = 2;
        OperatorRights::current().load(op, rows);
        for (const auto &r : rights) {
            QTreeWidgetItem *item = view.itemByPath(pathOf(QString::fromLatin1(r.node)));
            if (!item)
                continue; // the group withholds it
            EXPECT_EQ(item->checkState(0) == Qt::Checked, hasRight(key, r.role)) << r.node;
        }
        MsgScript msgs;
        EXPECT_EQ(checkRight(key, Role::Print), c.refusal.isEmpty());
        EXPECT_EQ(msgs.texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    }

    // Ticked again, Modify brings the entry back, and Print with it as it was ticked.
    RightsTreeWidget view;
    view.setTree(RightsTree::buildFromMainMenu());
    for (const char *n : {"Print", "Entry", "Modify", "Delete"})
        view.itemByPath(pathOf(QString::fromLatin1(n)))->setCheckState(0, Qt::Unchecked);
    view.itemByPath(pathOf(QStringLiteral("Print")))->setCheckState(0, Qt::Checked); // greyed: no change
    view.itemByPath(pathOf(QStringLiteral("Modify")))->setCheckState(0, Qt::Checked);
    QTreeWidgetItem *print = view.itemByPath(pathOf(QStringLiteral("Print")));
    EXPECT_EQ(print->checkState(0), Qt::Unchecked) << "unticked before the others, it keeps its own tick";
    EXPECT_FALSE(print->isDisabled());
    print->setCheckState(0, Qt::Checked);
    EXPECT_EQ(print->checkState(0), Qt::Checked);
    view.itemByPath(pathOf(QStringLiteral("Modify")))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(print->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(print->isDisabled());
    // The entry unticked and ticked again ticks every right of it.
    view.itemByPath(caste)->setCheckState(0, Qt::Unchecked);
    view.itemByPath(caste)->setCheckState(0, Qt::Checked);
    for (const auto &r : rights)
        EXPECT_EQ(view.itemByPath(pathOf(QString::fromLatin1(r.node)))->checkState(0), Qt::Checked) << r.node;
    EXPECT_TRUE(view.tree().uncheckedRows().empty());
}

} // namespace

namespace {

// The whole main menu with one voucher type and one notice type: every item once,
// under the menu that holds it, and the right nodes of the entries with rights. Two
// things differ from a menu whose items borrow the identity of the first equal
// caption: the item under "Regular Test" captioned "Result" keeps its own entry (which
// has no record rights), so it has none of the four right nodes "E&xam\Result" has;
// and "&Utility" holds the entry "User Group" that opens the operator group screen.
TEST_F(RightsTreeBuild, NodeCountsOfTheWholeMenu)
{
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"),
        [] { return std::vector<common::hooks::TypeMenuEntry>{{QStringLiteral("CASH RECEIPT VOUCHER"), QStringLiteral("1")}}; },
        {});
    common::hooks::setTypeMenu(
        QStringLiteral("MNOTICE"),
        [] { return std::vector<common::hooks::TypeMenuEntry>{{QStringLiteral("CHARACTER CERTIFICATE"), QStringLiteral("1")}}; },
        {});
    const RightsTree t = RightsTree::buildFromMainMenu();
    const QSet<QString> rightTexts{QStringLiteral("Entry"), QStringLiteral("Modify"), QStringLiteral("Delete"),
                                   QStringLiteral("Print")};
    int items = 0, rights = 0;
    for (int i = 1; i < t.size(); ++i) {
        const RightsNode &n = t.node(i);
        const bool isRight = rightTexts.contains(n.text) && n.tag == t.node(n.parent).tag;
        (isRight ? rights : items) += 1;
    }
    EXPECT_EQ(items, 276 + 1 + 2 + 1); // the two fee bill sheet windows, the Day Book's "Today's Accounts Status"
    // The recycle bin and "Raridi Information" (the settings screen) each carry Entry,
    // Modify and Delete; "Opening Stock" and "Books Stock" carry Entry, Modify, Delete
    // and Print; the 113 registers, reports, ledgers, books and printouts carry Print alone;
    // the 25 masters whose lists the report window shows carry Print beside Entry, Modify
    // and Delete.
    EXPECT_EQ(rights, 297 - 4 + 3 + 3 + 4 + 4 + 113 + 25);
    EXPECT_EQ(t.size(), 1 + 280 + 307 + 113 + 25);
    const int settingsItem = t.findByPath(QStringLiteral("FrmMainRaridi\\&Utility\\Scrolling\\Raridi Information"));
    ASSERT_GE(settingsItem, 0);
    QStringList settingsRights;
    for (int c : t.children(settingsItem))
        settingsRights << t.node(c).text;
    EXPECT_EQ(settingsRights, (QStringList{"Entry", "Modify", "Delete"}));
    EXPECT_GE(t.findByPath(QStringLiteral("FrmMainRaridi\\&Utility\\User Group")), 0);
    // Every item whose window prints, previews, exports or saves has a Print node: the
    // two outstanding reports of the report window ask the Print right of these two.
    for (const char *path : {"FrmMainRaridi\\&Student\\Student A/c Ledger - Multi", "FrmMainRaridi\\Stoc&k\\Sales Register"})
        EXPECT_EQ(childTexts(t, t.findByPath(QString::fromLatin1(path))), QStringList{"Print"}) << path;
    // Keys of positions above 9.
    EXPECT_EQ(t.node(t.findByKey(QStringLiteral("FrmMainRaridi 11 0"))).text, QStringLiteral("Accounts Ledger"));
}

} // namespace
