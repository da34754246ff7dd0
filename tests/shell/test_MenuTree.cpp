// The menu tree is stored rights vocabulary: names and indexes must stay as they are.
#include "common/MenuTree.h"

#include <QCryptographicHash>
#include <QSet>
#include <gtest/gtest.h>

using raridi::common::MenuItemDef;
using raridi::common::MenuKind;
using raridi::common::MenuTree;

// The totals are written as plain numbers rather than derived from the tree, so an entry added,
// dropped or changed in kind fails here first. The 334 is the 329 and the five additions.
TEST(MenuTree, CountsOfEntriesMenusAndNames)
{
    const auto &items = MenuTree::items();
    // 329 entries of the original tree, plus "Powered By", "User Group", the two fee bill
    // sheet windows and the Day Book's "Today's Accounts Status".
    EXPECT_EQ(int(items.size()), 334);
    int menus = 0, subMenus = 0;
    // Members of an item array share one control name and differ only by index. The sets fold them
    // together: 334 entries come down to 172 names, and 28 of those names belong to arrays.
    QSet<QString> names, arrays;
    for (const auto &i : items) {
        // A comparison adds 1 or 0, so each counter grows only on entries of its own kind.
        menus += i.kind == MenuKind::Menu;
        subMenus += i.kind == MenuKind::SubMenu;
        names.insert(i.controlName);
        if (i.isArrayMember())
            arrays.insert(i.controlName);
    }
    EXPECT_EQ(menus, 15);
    EXPECT_EQ(subMenus, 22);
    EXPECT_EQ(names.size(), 168 + 4);
    EXPECT_EQ(arrays.size(), 28);
}

// Stored rights refer to entries by key, so two entries with one key could not be told apart, and
// a key that changes would leave the rights saved under it without an entry.
TEST(MenuTree, EveryKeyIsUniqueAndTheOrderedKeysNeverChange)
{
    QSet<QString> keys;
    QStringList ordered;
    for (const auto &i : MenuTree::items()) {
        // Looked up before the insert, so a duplicate is printed by its own key. EXPECT lets the
        // loop go on and report further ones.
        EXPECT_FALSE(keys.contains(i.key())) << i.key().toStdString();
        keys.insert(i.key());
        // One line per entry, as in mnuAdmission(5)=Report Card/4. Kind, parent and visibility are
        // not part of it, so a change in those does not alter the fingerprint; EntriesAsDefined
        // samples them.
        ordered << i.key() + QLatin1Char('=') + i.caption + QLatin1Char('/') + QString::number(i.helpContextId);
    }
    // A fingerprint of every key, caption and rights class in menu order: renaming,
    // renumbering or moving an entry changes it (and breaks stored rights). The
    // registers' and reports' rights class 4 (Print alone), and the masters' class 3 (with
    // Print) of the report window's master lists, are part of it.
    const QByteArray hash =
        QCryptographicHash::hash(ordered.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
    // The first 16 hex digits are compared, and the whole hash is printed on failure. The lines
    // are joined in tree order, so swapping two entries changes it even though no key or caption
    // does.
    EXPECT_EQ(hash.left(16), QByteArray("ce85dcfc9f0e66a0")) << hash.toStdString();
}

TEST(MenuTree, ItemArraysRunFromZeroWithoutGaps)
{
    struct Array {
        const char *name;
        // The highest index, not a count: 11 for mnuAdmission means twelve entries, 0 to 11, and 0
        // for MVCH means a single one.
        int last;
    };
    const Array arrays[] = {
        {"mnuAdmission", 11},           {"mnuAdmRpt", 4},
        {"mnuListofstudentsM", 4},      {"mnuStudentMastercreation", 14},
        {"mnuMreceipt", 14},            {"mnuFstructRpt", 4},
        {"mnuDBillRpt", 22},            {"mnuFreceiptRpt", 18},
        {"mnuFeeMasterCreation", 3},    {"mnuEmployeemenu", 13},
        {"mnuEmpSalarysheet", 5},       {"mnuEmpMastercreation", 6},
        {"mnuLibMastercreation", 4},    {"mnuHostalMasterCreation", 1},
        {"mnuTransportServiceStart", 1}, {"mnuBusStudentReport", 3},
        {"mnuTransportMasterCreation", 1}, {"mnuRegularTestR", 2},
        {"mnuExammastercreation", 11},  {"mnuStockMasterCreation", 1},
        {"mnuDailytimetablePeriod", 2}, {"MNOTICE", 0},
        {"mnuMiscmasterCreation", 2},   {"MVCH", 0},
        {"mnuAccountmastercreation", 2}, {"mnuSpecialReport", 8},
        {"mnuservicesmenu", 5},
    };
    for (const auto &a : arrays) {
        for (int i = 0; i <= a.last; ++i)
            EXPECT_NE(MenuTree::find(a.name, i), -1) << a.name << "(" << i << ")";
        // The index after the last must be unknown, so a member appended to an array fails here as
        // surely as a missing one fails in the loop above.
        EXPECT_EQ(MenuTree::find(a.name, a.last + 1), -1) << a.name;
    }
}

// Samples the fields the fingerprint leaves out, together with captions that are easy to spoil,
// such as the trailing blank of "Drop Out " and the doubled ampersand of the receipts statement.
TEST(MenuTree, EntriesAsDefined)
{
    struct Case {
        const char *name;
        int index;
        const char *caption;
        int help;
        MenuKind kind;
        bool visible;
        // nullptr stands for an entry at the top level, which has no parent.
        const char *parent;
    };
    const Case cases[] = {
        {"mnuAdmission", 4, "-", 0, MenuKind::Separator, true, "mnuFile"},
        {"mnuAdmission", 5, "Report Card", 4, MenuKind::Command, true, "mnuFile"},
        {"mnuAdmission", 9, "Student A/c Ledger - Multi", 4, MenuKind::Command, true, "mnuFile"},
        {"mnuMreceipt", 9, "Del Multi-Demand Bill", 0, MenuKind::Command, true, "mnuFees"},
        {"mnuAdmission", 11, "Student Verification", 0, MenuKind::Command, false, "mnuFile"},
        {"mnuMreceipt", 1, "Monthly Fee Receipt", 3, MenuKind::Command, false, "mnuFees"},
        {"mnuMreceipt", 6, "Monthly Fee Structure", 3, MenuKind::Command, true, "mnuFees"},
        {"mnuListofstudentsM", 4, "L.Medium Wise", 4, MenuKind::Command, true, "mnuListofstudents"},
        {"mnuListofstudents", 0, "List of Students", 0, MenuKind::SubMenu, true, "MnuMiscReports"},
        {"mnuDBillRpt", 22, "Corrupted Demand Bills", 4, MenuKind::Command, true, "MnuFdbill"},
        {"mnuEmployeemenu", 2, "Drop Out ", 3, MenuKind::Command, true, "mnuEmployee"},
        {"mnuEmployeemenu", 5, "Leave Plan", 2, MenuKind::Command, true, "mnuEmployee"},
        {"mnuSpecialReport", 8, "Statement of Receipts && Payments", 4, MenuKind::Command, true, "mnuSpecialrpt"},
        {"mnuSpecialReport", 2, "-", 0, MenuKind::Separator, true, "mnuSpecialrpt"},
        {"MVCH", 0, "MVCH", 3, MenuKind::Command, true, "mnuVoucher"},
        {"MNOTICE", 0, "NOTICE", 3, MenuKind::Command, true, "mnuNotices"},
        {"mnuQuit", 0, "Quit", 0, MenuKind::Command, true, "mnuFile"},
        {"mnuScrollDebtors", 0, "Vacant Class Periods", 0, MenuKind::Command, true, "mnuScrolling"},
        {"mnuScrollPoweredby", 0, "Powered By", 0, MenuKind::Command, true, "mnuScrolling"},
        {"mnuusergroup", 0, "User Group", 0, MenuKind::Command, true, "mnuUtility"},
        {"mnuservicesmenu", 5, "Copy Records", 0, MenuKind::Command, true, "mnuservices"},
        {"mnuStockMasterCreation", 1, "Measuring Unit", 2, MenuKind::Command, true, "mnuStockMasters"},
        {"mnuservices", 0, "Ser&vices", 0, MenuKind::Menu, true, nullptr},
    };
    const auto &items = MenuTree::items();
    for (const auto &c : cases) {
        // Names the entry in each failure of this pass, since the checks below are the same for
        // every case.
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.index) + ")");
        const MenuItemDef *d = MenuTree::item(c.name, c.index);
        // ASSERT ends the test here, because the following lines read through the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(d->helpContextId, c.help);
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_EQ(d->visibleAtStart(), c.visible);
        // The parent is kept as a position in items(), with -1 for none, so it has to be resolved
        // through the list before the names can be compared.
        if (c.parent)
            EXPECT_EQ(items[d->parent].controlName, QString::fromLatin1(c.parent));
        else
            EXPECT_EQ(d->parent, -1);
    }
}

TEST(MenuTree, UtilityNeighbours)
{
    // The operator group screen sits right after the operator screen.
    const int user = MenuTree::find("mnuuser");
    // With -1 the next line would look at entry 0 and report a misleading name.
    ASSERT_NE(user, -1);
    EXPECT_EQ(MenuTree::items()[user + 1].controlName, QStringLiteral("mnuusergroup"));
    // The credits item follows "Raridi Information" and is ticked at design.
    const int info = MenuTree::find("mnuscrollRaridiInfo");
    EXPECT_EQ(MenuTree::items()[info + 1].controlName, QStringLiteral("mnuScrollPoweredby"));
    // The flags are bits, so only the tick is tested and other flags may be set beside it.
    EXPECT_TRUE(MenuTree::items()[info + 1].flags & raridi::common::MenuChecked);
}

TEST(MenuTree, KeysCaptionsAndLookup)
{
    // The index defaults to 0, and an entry outside an array still carries it in its key.
    EXPECT_EQ(MenuTree::item("mnuQuit")->key(), QStringLiteral("mnuQuit(0)"));
    EXPECT_EQ(MenuTree::item("mnuMreceipt", 3)->key(), QStringLiteral("mnuMreceipt(3)"));
    QString name;
    // Starts at a value no key holds, so the 21 below can only have come from parseKey.
    int index = -1;
    EXPECT_TRUE(MenuTree::parseKey(QStringLiteral("mnuDBillRpt(21)"), &name, &index));
    EXPECT_EQ(name, QStringLiteral("mnuDBillRpt"));
    EXPECT_EQ(index, 21);
    // A name without an index in brackets is not a menu key, and parseKey says so by its result.
    EXPECT_FALSE(MenuTree::parseKey(QStringLiteral("FrmReports"), &name, &index));
    // Names are found without regard to case and surrounding blanks, as the rights
    // tables compare them.
    EXPECT_EQ(MenuTree::find(" MNUMRECEIPT ", 3), MenuTree::find("mnuMreceipt", 3));
    // The stored caption holds "&&", the menu notation for one literal ampersand; the text for
    // display has it reduced to "&".
    EXPECT_EQ(MenuTree::item("mnuSpecialReport", 8)->displayCaption(),
              QStringLiteral("Statement of Receipts & Payments"));
    EXPECT_EQ(MenuTree::item("mnuStockmgt", 0)->displayCaption(), QStringLiteral("Stock"));
}
