// Operator records: who sees whom, the checks of a save, its single transaction, and
// that no stored password ever comes back.

#include "UsersFixture.h"

#include "common/AppState.h"
#include "users/ModLoginusermaster.h"
#include "users/ModOperator.h"
#include "users/ModOperatorGroup.h"
#include "users/Rights.h"
#include "users/Passwords.h"
#include "users/RightsTree.h"

#include <algorithm>

using namespace raridi;
using namespace raridi::test;
using namespace raridi::users;

namespace {

// Builds a viewer by hand, so the visibility rule can be tested without a database. Setting found
// matters: a default Viewer{} counts as having no row and sees nobody. The rule is asked about a
// group and a name, so the default sno of 100 need not belong to an operator.
Viewer viewer(int level, const QString &name, qint64 sno = 100)
{
    Viewer v;
    v.found = true;
    v.level = level;
    v.name = name;
    v.sno = sno;
    return v;
}

// Lower level numbers stand higher. Levels 0 to 2 see by group: level 2 sees groups 2 and 4 but
// not 1. From level 3 on, only the viewer's own name in its own group is seen, so C3 in group 2
// stays hidden from the C3 of level 3.
TEST(OperatorVisibility, ByGroupLevel)
{
    struct Case {
        Viewer v;
        // Empty stands for an operator without a group. Levels 0 and 1 differ from level 2 here in
        // what they may reach: level 0 still sees such an operator, while level 2 does not.
        std::optional<int> group;
        const char *name;
        bool hidden;
    };
    // Within group 1 the name Administrator is special and is compared in any letter case: CHIEF
    // does not see it but does see DEPUTY, and Administrator sees itself even when the name
    // arrives in capitals. From level 3 the comparison is exact, so c3 is not C3.
    const Case cases[] = {
        {viewer(0, "BOSS"), 0, "X", true},
        {viewer(0, "BOSS"), 1, "X", false},
        {viewer(0, "BOSS"), std::nullopt, "X", false},
        {viewer(1, "Administrator"), 1, "ADMINISTRATOR", false},
        {viewer(1, "Administrator"), 0, "X", true},
        {viewer(1, "CHIEF"), 1, "Administrator", true},
        {viewer(1, "CHIEF"), 1, "DEPUTY", false},
        {viewer(1, "CHIEF"), 3, "X", false},
        {viewer(2, "CLERK"), 1, "X", true},
        {viewer(2, "CLERK"), 2, "X", false},
        {viewer(2, "CLERK"), 4, "X", false},
        {viewer(2, "CLERK"), std::nullopt, "X", true}, // no group would stand above every level
        {viewer(3, "C3"), 3, "C3", false},
        {viewer(3, "C3"), 3, "OTHER", true},
        {viewer(3, "C3"), 2, "C3", true},
        {viewer(3, "C3"), 3, "c3", true},                // the viewer's name exactly
        {viewer(5, "C5"), 5, "C5", false},
        {viewer(5, "C5"), 6, "OTHER", true},             // below level 3 only oneself
        {Viewer{}, 5, "X", true},                        // a viewer without a row sees nobody
    };
    for (const Case &c : cases) {
        // Viewer and operator names go into the trace because the rows have no label of their own;
        // a failing row is found by that pair.
        SCOPED_TRACE(c.v.name.toStdString() + " -> " + c.name);
        EXPECT_EQ(HiddenFromViewer(c.v, c.group, QString::fromLatin1(c.name)), c.hidden);
    }
}

// Works on a small fixed staff: two operators in group 1, one in group 2 and two in group 3. The
// tests rely on these numbers and names, for example on five rows being present before any save,
// and on 9 being a free operator number.
class Operators : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        // A skip in the base SetUp only ends that function, so this one has to stop by itself;
        // otherwise it would go on to add rows after the base class had given up.
        if (IsSkipped())
            return;
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addGroup(3, QStringLiteral("GUESTS"));
        addOperator(1, QStringLiteral("Administrator"), QStringLiteral("admin"), 1);
        addOperator(2, QStringLiteral("CHIEF"), QStringLiteral("chief"), 1);
        addOperator(3, QStringLiteral("CLERK"), QStringLiteral("clerk"), 2);
        addOperator(4, QStringLiteral("GUEST"), QStringLiteral("guest"), 3);
        addOperator(5, QStringLiteral("GUEST2"), QStringLiteral("guest2"), 3);
    }

    // Reads the viewer from its stored row, so level and name come from the data just as SetUp
    // left them. A name without a row gives a viewer that sees nobody.
    Viewer as(const QString &name) { return LoadViewer(data(), name); }

    // Runs the real list query and keeps its first column, the operator number, in the order the
    // query returns it. The expected vectors therefore check the order as well as the choice of
    // operators.
    std::vector<qint64> listed(const Viewer &v)
    {
        std::vector<qint64> out;
        const QString sql = OperatorListQuery(v, HasAccountsTable(data()));
        // For a viewer that may see nobody the query text is empty. That means an empty list, so
        // nothing is sent to the database.
        if (sql.isEmpty())
            return out;
        auto rs = data().query(sql);
        while (rs.next())
            out.push_back(rs.integer(0));
        return out;
    }

    // Fills in a record that passes the field checks when its arguments are good, with the
    // confirmation equal to the password. Tests then spoil one field at a time, so a refusal can
    // be traced to that field.
    OperatorRecord record(const QString &number, const QString &name, const QString &password, int group)
    {
        OperatorRecord r;
        r.number = number;
        // The separators with blanks between them are a date left unfilled; the saves that use
        // this record unchanged go through, so a date is not required.
        r.date = QStringLiteral("  /  /    ");
        r.userName = name;
        r.password = password;
        r.confirm = password;
        r.groupNo = QString::number(group);
        r.groupName = data().scalar(QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = ?"), {group}).toString();
        // A group that does not exist still gets a name. Without it, the case with group 7 would
        // be refused for its blank group name, and the check that the group number exists would go
        // untested.
        if (r.groupName.isEmpty())
            r.groupName = QStringLiteral("X");
        return r;
    }

    // Starts from the full menu tree, unticks the given paths and returns the rows for what is
    // unticked. An empty list thus means that nothing is withheld. Paths are the captions from the
    // main window down, ampersands included, joined by backslashes.
    std::vector<RightsRow> withheld(const QStringList &paths)
    {
        RightsTree t = RightsTree::buildFromMainMenu();
        for (const QString &p : paths)
            t.setChecked(t.findByPath(p), false);
        return t.uncheckedRows();
    }
};

// Shows the level rule through the database. CLERK of group 2 gets itself and both guests (3, 4,
// 5), while GUEST gets only 4 although GUEST2 is in the same group. The lookup by "clerk" also
// shows that a viewer's row is found in any letter case.
TEST_F(Operators, ListedOperatorsByViewer)
{
    EXPECT_EQ(listed(as(QStringLiteral("Administrator"))), (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(listed(as(QStringLiteral("CHIEF"))), (std::vector<qint64>{2, 3, 4, 5}));
    EXPECT_EQ(listed(as(QStringLiteral("clerk"))), (std::vector<qint64>{3, 4, 5}));
    EXPECT_EQ(listed(as(QStringLiteral("GUEST"))), (std::vector<qint64>{4}));
    EXPECT_TRUE(listed(as(QStringLiteral("NOBODY"))).empty());
}

// A row the viewer may not see and a row that does not exist give different states: for CLERK, 2
// is Hidden and 99 is NoRow.
TEST_F(Operators, ShownOperatorNeverCarriesItsPassword)
{
    withholdForOperator(3, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"),
                        QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"));
    const OperatorShown s = ShowOperator(data(), as(QStringLiteral("Administrator")), QStringLiteral("3"));
    ASSERT_EQ(s.state, ShowState::Shown);
    EXPECT_EQ(s.record.userName, QStringLiteral("CLERK"));
    EXPECT_EQ(s.record.groupName, QStringLiteral("CLERKS"));
    EXPECT_TRUE(s.record.password.isEmpty());
    EXPECT_TRUE(s.record.confirm.isEmpty());
    EXPECT_EQ(s.ownWithheld, (std::vector<QString>{"FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"}));
    EXPECT_EQ(ShowOperator(data(), as(QStringLiteral("CLERK")), QStringLiteral("2")).state, ShowState::Hidden);
    EXPECT_EQ(ShowOperator(data(), as(QStringLiteral("CLERK")), QStringLiteral("99")).state, ShowState::NoRow);
    // A number with a fraction must not be cut down to a whole one: 3.5 taken as 3 would show
    // CLERK its own record instead of reporting no row.
    EXPECT_EQ(ShowOperator(data(), as(QStringLiteral("CLERK")), QStringLiteral("3.5")).state, ShowState::NoRow);
}

// The viewer is the Administrator of group 1, which may hand out any group and right. Each refusal
// below therefore comes from the checks of the fields and not from those of the viewer's rank.
TEST_F(Operators, ChecksOfASave)
{
    const Viewer admin = as(QStringLiteral("Administrator"));
    struct Case {
        const char *what;
        OperatorRecord rec;
        bool isNew;
        const char *message;
        // The box the refusal sends the user back to. It is checked along with the text because
        // several cases share one message, and a blank or a differing confirmation both lead to
        // the second password box.
        OperatorField focus;
    };
    auto rec = [this](const char *no, const char *name, const char *pw, int group) {
        return record(QString::fromLatin1(no), QString::fromLatin1(name), QString::fromLatin1(pw), group);
    };
    OperatorRecord mismatch = rec("9", "NEWONE", "abc", 2);
    // Differs from the password only in letter case, so the case fails if the two are ever
    // compared without regard to it.
    mismatch.confirm = QStringLiteral("ABC");
    OperatorRecord noConfirm = rec("9", "NEWONE", "abc", 2);
    noConfirm.confirm.clear();
    OperatorRecord noGroup = rec("9", "NEWONE", "abc", 2);
    noGroup.groupName = QStringLiteral("  ");
    // Group 7 has no row, so record() names it "X" and only the number is wrong. In zeroGroup
    // below it is the other way round from noGroup: the name CLERKS is good and the number is 0.
    OperatorRecord unknownGroup = rec("9", "NEWONE", "abc", 7);
    OperatorRecord zeroGroup = rec("9", "NEWONE", "abc", 2);
    zeroGroup.groupNo = QStringLiteral("0");
    const Case cases[] = {
        {"no number", rec(" ", "NEWONE", "abc", 2), true, "Please Enter No. ???", OperatorField::Number},
        {"number zero", rec("0", "NEWONE", "abc", 2), true, "No. Cannot be Zero ???", OperatorField::Number},
        {"no name", rec("9", " ", "abc", 2), true, "Please Enter User Name ???", OperatorField::UserName},
        {"no password", rec("9", "NEWONE", "  ", 2), true, "Please Enter Password ???", OperatorField::Password},
        {"not typed again", noConfirm, true, "Please Re-Enter Password ???", OperatorField::Confirm},
        {"typed again in capitals", mismatch, true, "Mismatch Password ???", OperatorField::Confirm},
        {"a name in use, any case", rec("9", "clerk", "abc", 2), true, "Duplicate User Name Not Allowed ???",
         OperatorField::UserName},
        {"no group", noGroup, true, "Please Enter Operator Group ???", OperatorField::Group},
        {"a group that does not exist", unknownGroup, true, "Please Enter Operator Group ???", OperatorField::Group},
        {"group 0", zeroGroup, true, "Please Enter Operator Group ???", OperatorField::Group},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SaveOutcome out = SaveOperator(data(), admin, c.rec, c.isNew, {});
        EXPECT_FALSE(out.saved);
        EXPECT_EQ(out.message, QString::fromLatin1(c.message));
        EXPECT_EQ(out.focus, c.focus);
    }
    // Still the five operators of SetUp and no audit row: a refused save must leave no trace.
    // These counts have to be taken before the good save below, which adds to the data.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Userlog")), 0);
    // Blanks around the password typed again do not count.
    OperatorRecord ok = rec("9", "NEWONE", "abc", 2);
    ok.confirm = QStringLiteral(" abc ");
    EXPECT_TRUE(SaveOperator(data(), admin, ok, true, {}).saved);
}

// First a complete save and everything it writes, then a second one made to fail late. The second
// part builds on operator 9 from the first, so the order matters.
TEST_F(Operators, SaveWritesRightsRowAndAuditTogether)
{
    loginAs(QStringLiteral("Administrator"));
    const Viewer admin = as(QStringLiteral("Administrator"));
    OperatorRecord r = record(QStringLiteral("9"), QStringLiteral("NEWONE"), QStringLiteral("Pass.9"), 2);
    r.date = QStringLiteral("01/04/2024");
    r.viewRecords = true;
    // Blank boxes are not stored as typed: an empty start number reads back as 0, and a prefix of
    // blanks becomes NULL, not an empty text.
    r.rcpStartNo = QStringLiteral("");
    r.adjPrefix = QStringLiteral("  ");
    const auto rows = withheld({QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Print"),
                                QStringLiteral("FrmMainRaridi\\&Fees\\Fee - Discount")});
    // Two unticked leaves must give exactly two rows; the counts in OperatorRight further down
    // depend on it.
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(SaveOperator(data(), admin, r, true, rows).saved);
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("NEWONE"), QStringLiteral("Pass.9")));
    EXPECT_TRUE(isPasswordHash(storedPassword(9)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 9")), 2);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT MenuName FROM OperatorRight WHERE RightName = 'Print'")).toString(),
              QStringLiteral("mnuMreceipt"));
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT MRTStartno FROM Operator WHERE Sno = 9")).toInt(), 0);
    EXPECT_TRUE(data().scalar(QStringLiteral("SELECT MAdjprefix FROM Operator WHERE Sno = 9")).isNull());
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT ViewRecords FROM Operator WHERE Sno = 9")).toInt(), 1);
    auto log = data().query(QStringLiteral("SELECT Username, Rectype, Recno, Action FROM Userlog"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.text("Username"), QStringLiteral("Administrator"));
    EXPECT_EQ(log.text("Rectype"), QStringLiteral("Operator"));
    EXPECT_EQ(log.text("Recno"), QStringLiteral("9"));
    EXPECT_EQ(log.text("Action"), QStringLiteral("Created"));

    // A save that fails part-way changes nothing: the audit row cannot be written.
    const QString hash = storedPassword(9);
    // Takes away the table the audit row goes to, so the save fails at that step. The new name,
    // the new password and the emptied rights must all be undone with it: NEWONE, the old hash and
    // both rights rows remain.
    data().execScript(QStringLiteral("DROP TABLE Userlog"));
    r.password = r.confirm = QStringLiteral("Other.1");
    r.userName = QStringLiteral("RENAMED");
    const SaveOutcome failed = SaveOperator(data(), admin, r, false, {});
    EXPECT_FALSE(failed.saved);
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("The Operator Could Not Be Saved !!!")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 9")), 2);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT UserName FROM Operator WHERE Sno = 9")).toString(), QStringLiteral("NEWONE"));
    EXPECT_EQ(storedPassword(9), hash);
}

// A blank password is refused for a new operator but means "no change" for a stored one. As soon
// as a password is typed, the confirmation is required again, even on an edit.
TEST_F(Operators, BlankPasswordKeepsTheStoredOne)
{
    const Viewer admin = as(QStringLiteral("Administrator"));
    const QString before = storedPassword(3);
    OperatorRecord r = record(QStringLiteral("3"), QStringLiteral("CLERK"), QString(), 2);
    r.accountName = QString();
    ASSERT_TRUE(SaveOperator(data(), admin, r, false, {}).saved);
    // Comparing the stored text, and not just the login, shows that the hash itself was left
    // untouched.
    EXPECT_EQ(storedPassword(3), before);
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("CLERK"), QStringLiteral("clerk")));
    r.password = QStringLiteral("fresh.1");
    r.confirm.clear();
    EXPECT_EQ(SaveOperator(data(), admin, r, false, {}).message, QStringLiteral("Please Re-Enter Password ???"));
    r.confirm = QStringLiteral("fresh.1");
    ASSERT_TRUE(SaveOperator(data(), admin, r, false, {}).saved);
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("CLERK"), QStringLiteral("fresh.1")));
    EXPECT_FALSE(CheckOperatorLogin(data(), QStringLiteral("CLERK"), QStringLiteral("clerk")));
}

// The steps build on one another: each save that passes changes what CLERK has withheld and so
// what the next save is measured against. Moving a step changes the expected messages.
TEST_F(Operators, NobodyRisesAboveTheirLevel)
{
    withholdForOperator(3, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"),
                        QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"));
    const Viewer clerk = as(QStringLiteral("CLERK"));
    // A group above one's own level.
    EXPECT_EQ(SaveOperator(data(), clerk, record(QStringLiteral("9"), QStringLiteral("NEWONE"), QStringLiteral("a"), 1),
                           true, {})
                  .message,
              QStringLiteral("Group Above Your Own Level Not Allowed ???"));
    // An operator one may not see.
    EXPECT_EQ(SaveOperator(data(), clerk, record(QStringLiteral("2"), QStringLiteral("CHIEF"), QString(), 2), false, {})
                  .message,
              QStringLiteral("You Are Not Allowed To Change This Operator ???"));
    // One's own rights: more may be withheld, none given back.
    const auto same = withheld({QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry")});
    // Holds the Entry of the first set and Print as well. Once CLERK has saved itself with this
    // set, going back to the smaller one would return Print to it, which is why the same call
    // passes first and is refused afterwards.
    const auto more = withheld({QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"),
                                QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Print")});
    OperatorRecord self = record(QStringLiteral("3"), QStringLiteral("CLERK"), QString(), 2);
    EXPECT_EQ(SaveOperator(data(), clerk, self, false, {}).message, QStringLiteral("You Cannot Raise Your Own Rights ???"));
    EXPECT_TRUE(SaveOperator(data(), clerk, self, false, same).saved);
    EXPECT_TRUE(SaveOperator(data(), clerk, self, false, more).saved);
    EXPECT_EQ(SaveOperator(data(), clerk, self, false, same).message, QStringLiteral("You Cannot Raise Your Own Rights ???"));
    // A lower operator may be given a lower group, withholding what the clerk lacks.
    EXPECT_EQ(SaveOperator(data(), clerk, record(QStringLiteral("4"), QStringLiteral("GUEST"), QString(), 2), false, same)
                  .message,
              QStringLiteral("You Cannot Give Rights That You Do Not Have ???"));
    // Moving GUEST from group 3 to 2 is allowed because 2 is CLERK's own level and not above it.
    // By now CLERK lacks both Entry and Print, so the set with Entry alone was refused just before
    // and only the larger one passes.
    EXPECT_TRUE(SaveOperator(data(), clerk, record(QStringLiteral("4"), QStringLiteral("GUEST"), QString(), 2), false, more)
                    .saved);
    // The Administrator of group 1 may change even itself.
    const Viewer admin = as(QStringLiteral("Administrator"));
    // Puts a restriction on the Administrator so that the save has something to lift. Saving with
    // nothing withheld removes that row, the very change that was refused to CLERK for itself.
    withholdForOperator(1, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"),
                        QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry"));
    EXPECT_TRUE(SaveOperator(data(), admin, record(QStringLiteral("1"), QStringLiteral("Administrator"), QString(), 1),
                             false, {})
                    .saved);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 1")), 0);
    // Another operator of group 1 may not change the Administrator.
    EXPECT_FALSE(SaveOperator(data(), as(QStringLiteral("CHIEF")),
                              record(QStringLiteral("1"), QStringLiteral("Administrator"), QString(), 1), false, {})
                     .saved);
}

// Every route by which an operator outside group 1 could hand out a right it lacks:
// a new operator, a stored operator's password, a lower group's rows.
TEST_F(Operators, NoRouteAroundTheRights)
{
    const QString billEntry = QStringLiteral("FrmMainRaridi\\&Fees\\Demand Bill Creation\\Entry");
    const QString receiptPrint = QStringLiteral("FrmMainRaridi\\&Fees\\Fee/Money Receipt\\Print");
    const QString discount = QStringLiteral("FrmMainRaridi\\&Fees\\Fee - Discount");
    // The clerk lacks the receipt's Print through its group and the bill's Entry itself.
    withholdForGroup(2, QStringLiteral("mnuMreceipt"), 0, QStringLiteral("Print"), receiptPrint);
    withholdForOperator(3, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"), billEntry);

    // The three places where a right could be handed on. Operators go through SaveOperator and
    // groups through SaveOperatorGroup, yet both must apply the same limit.
    enum class Route { NewOperator, Password, Group };
    struct Case {
        const char *what;
        const char *viewer;
        Route route;
        // Menu paths left unticked in the save. For CLERK the least that may be given is its own
        // restriction and its group's together, billEntry and receiptPrint; either one alone is
        // refused, and withholding more, such as discount, is fine.
        QStringList withheld;
        const char *refusal; // nullptr: saved
    };
    const char *kNoGift = "You Cannot Give Rights That You Do Not Have ???";
    const char *kOwnPassword = "You May Change Only Your Own Password ???";
    // The password case withholds all that CLERK lacks and is still refused, since only its own
    // password is open to it. It must stand before CHIEF's password case: that one really changes
    // GUEST's password and is not undone, so a later refused case would find Taken.4 already
    // working.
    const Case cases[] = {
        {"a new operator with nothing withheld", "CLERK", Route::NewOperator, {}, kNoGift},
        {"a new operator without the clerk's own restriction", "CLERK", Route::NewOperator, {receiptPrint}, kNoGift},
        {"a new operator without the group's restriction", "CLERK", Route::NewOperator, {billEntry}, kNoGift},
        {"a new operator withholding what the clerk lacks", "CLERK", Route::NewOperator,
         {receiptPrint, billEntry, discount}, nullptr},
        {"a new password for a lower operator", "CLERK", Route::Password, {receiptPrint, billEntry}, kOwnPassword},
        {"a lower group emptied", "CLERK", Route::Group, {}, kNoGift},
        {"a lower group without the clerk's own restriction", "CLERK", Route::Group, {receiptPrint}, kNoGift},
        {"a lower group withholding what the clerk lacks", "CLERK", Route::Group, {receiptPrint, billEntry}, nullptr},
        {"the administrators' group: a new operator", "CHIEF", Route::NewOperator, {}, nullptr},
        {"the administrators' group: a password", "CHIEF", Route::Password, {}, nullptr},
        {"the administrators' group: a group", "Administrator", Route::Group, {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Viewer v = as(QString::fromLatin1(c.viewer));
        const auto rows = withheld(c.withheld);
        const QString guestHash = storedPassword(4);
        // Reads the rights of group 3 sorted by their text, so the comparison before and after
        // does not depend on the order in which rows were stored.
        const auto groupRows = [this] {
            QStringList out;
            auto rs = data().query(QStringLiteral("SELECT Rights FROM OperatorGroupRight WHERE Sno = 3 ORDER BY Rights"));
            while (rs.next())
                out << rs.text(0);
            return out;
        };
        const QStringList groupBefore = groupRows();
        QString message;
        bool saved = false;
        switch (c.route) {
        case Route::NewOperator: {
            const SaveOutcome out =
                SaveOperator(data(), v, record(QStringLiteral("9"), QStringLiteral("NEWONE"), QStringLiteral("New.9"), 3),
                             true, rows);
            saved = out.saved;
            message = out.message;
            // The login must succeed exactly when the save did, so a refusal that had still
            // written the operator would be caught here.
            EXPECT_EQ(CheckOperatorLogin(data(), QStringLiteral("NEWONE"), QStringLiteral("New.9")), saved);
            // Clears number 9 and the name NEWONE for the next case, which would otherwise meet a
            // duplicate name. The rights rows need their own delete, as they do not go with the
            // operator's row.
            data().exec(QStringLiteral("DELETE FROM Operator WHERE Sno = 9"));
            data().exec(QStringLiteral("DELETE FROM OperatorRight WHERE Sno = 9"));
            break;
        }
        case Route::Password: {
            const SaveOutcome out = SaveOperator(
                data(), v, record(QStringLiteral("4"), QStringLiteral("GUEST"), QStringLiteral("Taken.4"), 3), false, rows);
            saved = out.saved;
            message = out.message;
            EXPECT_EQ(CheckOperatorLogin(data(), QStringLiteral("GUEST"), QStringLiteral("Taken.4")), saved);
            if (!saved) {
                EXPECT_EQ(storedPassword(4), guestHash);
            }
            break;
        }
        case Route::Group: {
            const GroupSaveOutcome out = SaveOperatorGroup(data(), v, QStringLiteral("3"), QStringLiteral("GUESTS"), rows);
            saved = out.saved;
            message = out.message;
            if (!saved) {
                EXPECT_EQ(groupRows(), groupBefore);
            }
            // Empties the group again, so that rows saved by one case do not restrict the guests
            // in the next.
            data().exec(QStringLiteral("DELETE FROM OperatorGroupRight WHERE Sno = 3"));
            break;
        }
        }
        // A saved case must also come back without a message, so success and text are checked
        // against the same field.
        EXPECT_EQ(saved, c.refusal == nullptr);
        EXPECT_EQ(message, c.refusal ? QString::fromLatin1(c.refusal) : QString());
    }
    // The clerk still keeps its own password in its own hands.
    OperatorRecord self = record(QStringLiteral("3"), QStringLiteral("CLERK"), QStringLiteral("Mine.3"), 2);
    // Only billEntry is withheld here, though CLERK lacks receiptPrint too. That one comes from
    // its group, which stays the same, so the operator's own rows need not repeat it.
    EXPECT_TRUE(SaveOperator(data(), as(QStringLiteral("CLERK")), self, false, withheld({billEntry})).saved);
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("CLERK"), QStringLiteral("Mine.3")));
}

// Withholding an entry's three rights hides the entry as unticking the entry itself
// does: either form covers the other.
TEST(WithheldSets, CompareByWhatTheyWithhold)
{
    using W = WithheldRight;
    // Names the entry itself by its caption, where the next four name single rights of the same
    // entry. All five share the menu name, so only the last field tells the whole entry from one
    // of its rights.
    const W billHidden{2, "mnuMreceipt", 3, "Demand Bill Creation"};
    const W billEntry{2, "mnuMreceipt", 3, "Entry"}, billModify{2, "mnuMreceipt", 3, "Modify"},
        billDelete{2, "mnuMreceipt", 3, "Delete"}, billPrint{2, "mnuMreceipt", 3, "Print"};
    const W feesMenu{1, "mnuFees", 0, "&Fees"};
    // An entry the menu does not have. Withholding it takes nothing away, so as a floor it is met
    // even by an empty target.
    const W gone{1, "mnuNoSuchEntry", 0, "Entry"};
    struct Case {
        const char *what;
        // The target must withhold at least what the floor does. The relation has a direction:
        // feesMenu as target covers billHidden, but billHidden as target does not cover feesMenu.
        std::vector<W> target, floor;
        bool covers;
    };
    // Entry, Modify and Delete together count as hiding the entry, even with Print not listed;
    // with Delete missing the entry is still reachable. A hidden entry in turn covers each of its
    // rights, Print included.
    const Case cases[] = {
        {"nothing withheld by either", {}, {}, true},
        {"the same right", {billEntry}, {billEntry}, true},
        {"one right missing", {billEntry}, {billEntry, billPrint}, false},
        {"the entry hidden covers its rights", {billHidden}, {billEntry, billPrint}, true},
        {"three rights hide the entry", {billEntry, billModify, billDelete}, {billHidden}, true},
        {"two rights do not hide it", {billEntry, billModify}, {billHidden}, false},
        {"the menu above hides everything below", {feesMenu}, {billHidden, billPrint}, true},
        {"an entry below does not hide the menu", {billHidden}, {feesMenu}, false},
        {"a row of an entry the menu has no more", {}, {gone}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withholdsAtLeast(c.target, c.floor), c.covers);
    }
}

// Deleting takes the operator's row but keeps its rights rows, so the number still has one row in
// OperatorRight. It is the next save under that number that replaces them.
TEST_F(Operators, DeleteLeavesTheRightsRowsForTheNextOperatorOfTheNumber)
{
    loginAs(QStringLiteral("Administrator"));
    withholdForOperator(4, QStringLiteral("mnuMreceipt"), 3, QStringLiteral("Entry"));
    test::MsgScript msgs;
    EXPECT_TRUE(DeleteOperator(data(), as(QStringLiteral("Administrator")), QStringLiteral("4")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE Sno = 4")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 4")), 1);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Action FROM Userlog")).toString(), QStringLiteral("Deleted"));
    // The operator is already gone, so this fails without a word: the message list checked below
    // holds only the refusal caused by GUEST2.
    EXPECT_FALSE(DeleteOperator(data(), as(QStringLiteral("Administrator")), QStringLiteral("4")));
    // An operator one may not see is not deleted.
    EXPECT_FALSE(DeleteOperator(data(), as(QStringLiteral("GUEST2")), QStringLiteral("2")));
    EXPECT_EQ(msgs.texts(), QStringList{"You Are Not Allowed To Change This Operator ???"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE Sno = 2")), 1);
    // Saving a new operator under the number replaces the old rows.
    ASSERT_TRUE(SaveOperator(data(), as(QStringLiteral("Administrator")),
                             record(QStringLiteral("4"), QStringLiteral("NEWGUEST"), QStringLiteral("g"), 3), true, {})
                    .saved);
    // The new operator was saved with nothing withheld, so no row may remain; a leftover one would
    // restrict NEWGUEST by what its predecessor lacked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorRight WHERE Sno = 4")), 0);
}

} // namespace
