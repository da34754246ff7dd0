/*
 * Reads, saves and deletes operator groups, whose number doubles as the level that the viewer's
 * own level is measured against. A save runs through a chain of refusals, entry checks first and
 * database checks after them; the first that fails returns its message and the field to focus.
 * Once all pass, one transaction writes the withheld rows, the group row and the audit row. A
 * delete also checks level and right before its transaction, but shows its refusals itself where
 * the save hands them back to the caller.
 */
#include "users/ModOperatorGroup.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "picklists/FrameworkNumbering.h"
#include "ui/Msg.h"
#include "users/Rights.h"
#include "users/WithheldRows.h"

namespace raridi::users {

namespace {

// May the viewer change the group of this number at all?
QString levelRefusal(const Viewer &viewer, qint64 group)
{
    if (!viewer.found)
        return QStringLiteral("You Are Not Allowed To Change Operator Groups ???");
    // A smaller number is a higher level: a viewer of level 3 is refused group 2 but let through
    // for 3 and 4. The viewer's own group passes here, so save and delete each add their own rule
    // for it.
    if (!viewer.isTop() && group < viewer.level)
        return QStringLiteral("Group Above Your Own Level Not Allowed ???");
    return {};
}

} // namespace

GroupShown ShowOperatorGroup(db::Connection &cnn, const QString &number)
{
    GroupShown out;
    const auto g = wholeNumber(number);
    if (!g)
        return out;
    // Read before the group row is looked up, so the number of a deleted group still returns its
    // rows, with `exists` false.
    out.withheld = readWithheldPaths(cnn, WithheldTable::Group, *g);
    auto rs = cnn.query(QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = ?"), {*g});
    if (rs.next()) {
        out.exists = true;
        out.name = rs.text("GroupName");
    }
    return out;
}

GroupSaveOutcome SaveOperatorGroup(db::Connection &cnn, const Viewer &viewer, const QString &number,
                                   const QString &name, const std::vector<RightsRow> &withheld, bool isNew)
{
    using F = GroupField;
    if (number.trimmed().isEmpty())
        return {false, QStringLiteral("Please Enter No. ???"), F::Number};
    if (number == QLatin1String("0"))
        return {false, QStringLiteral("No. Cannot be Zero ???"), F::Number};
    if (name.trimmed().isEmpty())
        return {false, QStringLiteral("Please Enter Group Name ???"), F::Name};
    const auto g = wholeNumber(number);
    if (!g)
        return {false, QStringLiteral("Please Enter No. ???"), F::Number};
    {
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE upper(trim(GroupName)) = upper(?) ORDER BY Sno"),
                            {name.trimmed()});
        // A match with the same number is the group being saved, so keeping its name, or changing
        // only its case, is no duplicate.
        if (rs.next() && rs.integer("Sno") != *g)
            return {false, QStringLiteral("Duplicate User Name Not Allowed ???"), F::Name};
    }
    if (const QString why = levelRefusal(viewer, *g); !why.isEmpty())
        return {false, why, F::Number};
    // `isNew` is what the screen believes, `exists` what the data file holds. The second one
    // decides whether the number must be free, which right is asked for, and whether the row is
    // updated or inserted.
    bool exists = false;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE Sno = ?"), {*g});
        exists = rs.next();
    }
    if (isNew && exists)
        return {false, common::alreadySavedMessage(QString::number(*g)), F::Number};
    // The number of a deleted group is not used again, nor one another desktop holds.
    if (!exists) {
        // Filled by the check below; it tells a retired number from one that another desktop
        // holds, and so picks the wording.
        QString holder;
        if (!picklists::CheckNumberReservedElsewhere(QString::number(*g), QStringLiteral("Sno"), QStringLiteral("GroupName"),
                                                     QStringLiteral("OperatorGroup"), cnn, &holder))
            return {false,
                    QStringLiteral("Please Try Other No !!!\r")
                        + (common::isRetiredHolder(holder)
                               ? common::reservationRefusal(QStringLiteral("No "), QString::number(*g), holder)
                               : QStringLiteral("No Reserved By ") + holder + QStringLiteral(" ???")),
                    F::Number};
    }
    // The viewer's own group: its restrictions may grow, not shrink.
    if (!viewer.isTop() && *g == viewer.level && dropsStoredRestriction(cnn, WithheldTable::Group, *g, withheld))
        return {false, QStringLiteral("You Cannot Raise Your Own Group's Rights ???"), F::None};
    // The message stays empty because the right check has already told the user; a text here would
    // be shown a second time.
    if (!checkRight(QString::fromLatin1(kOperatorGroupMenuKey), exists ? Role::Modify : Role::Save))
        return {false, QString(), F::None};
    // A lower group withholds at least what the viewer's group and own rows withhold:
    // below the administrators' group nobody hands out a right it lacks.
    if (viewer.level != 1 && *g != viewer.level) {
        // Only rows of the main form count towards the comparison. The viewer's own group is left
        // out of this block because the check on dropped restrictions above covers it.
        std::vector<WithheldRight> target;
        for (const RightsRow &r : withheld)
            if (r.formName.trimmed() == QLatin1String(common::kMainFormName))
                target.push_back({1, r.menuName, r.menuIndex, r.rightName});
        // For example, when the viewer lacks the delete right of a menu entry and the group leaves
        // that right ticked, it is missing from `target` and the save is refused.
        if (!withholdsAtLeast(target, readWithheldRights(cnn, viewer.name)))
            return {false, QStringLiteral("You Cannot Give Rights That You Do Not Have ???"), F::None};
    }
    // Read again inside the save: what another desktop committed meanwhile.
    const auto storedMeanwhile = [&]() -> std::optional<GroupSaveOutcome> {
        // A group being modified is expected to exist, so only a new one is refused for a number
        // already stored.
        if (isNew && cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE Sno = ?"), {*g}).next())
            return GroupSaveOutcome{false, common::alreadySavedMessage(QString::number(*g)), F::Number};
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE upper(trim(GroupName)) = upper(?) ORDER BY Sno"),
                            {name.trimmed()});
        if (rs.next() && rs.integer("Sno") != *g)
            return GroupSaveOutcome{false, QStringLiteral("Duplicate User Name Not Allowed ???"), F::Name};
        // Nothing stands in the way, and the caller goes on.
        return std::nullopt;
    };
    try {
        db::Transaction tx(cnn);
        // Runs before the first write, and a return from here leaves the transaction uncommitted.
        if (auto refused = storedMeanwhile())
            return *refused;
        // The rights rows go in ahead of the group row; sharing the transaction keeps a group from
        // being stored with half of its restrictions.
        writeWithheldRows(cnn, WithheldTable::Group, *g, withheld);
        // An update touches the name alone, so GDate keeps the day on which the row was made.
        if (exists)
            cnn.exec(QStringLiteral("UPDATE OperatorGroup SET GroupName = ? WHERE Sno = ?"), {name.trimmed(), *g});
        else
            cnn.exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName, GDate) VALUES (?, ?, ?)"),
                     {*g, name.trimmed(), Date::today()});
        common::WriteUserLog(cnn, QStringLiteral("Operator Group"), *g,
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
    } catch (const db::UniqueViolation &e) {
        // Unwinding has already ended the transaction here, so this reads what the other desktop
        // committed and can name the real clash. If neither number nor name explains it, the
        // database's own message is shown.
        if (auto refused = storedMeanwhile())
            return *refused;
        return {false, QStringLiteral("The Operator Group Could Not Be Saved !!!\r") + e.message(), F::None};
    } catch (const db::Error &e) {
        return {false, QStringLiteral("The Operator Group Could Not Be Saved !!!\r") + e.message(), F::None};
    }
    // Set only past the commit, so a refused or failed save leaves the earlier value alone.
    common::app().pickReturn = name.trimmed();
    return {true, QString(), F::None};
}

bool DeleteOperatorGroup(db::Connection &cnn, const Viewer &viewer, const QString &number)
{
    const auto g = wholeNumber(number);
    if (!g)
        return false;
    // An unknown number ends quietly, before any level or right is checked.
    if (!cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE Sno = ?"), {*g}).next())
        return false;
    QString why = levelRefusal(viewer, *g);
    // The level check lets the viewer's own group through, so it is caught here: a viewer of level
    // 3 may delete group 4, but neither 3 nor 2. The top is exempt.
    if (why.isEmpty() && !viewer.isTop() && *g == viewer.level)
        why = QStringLiteral("You Cannot Delete Your Own Group ???");
    if (!why.isEmpty()) {
        ui::Msg::information(why);
        return false;
    }
    if (!checkRight(QString::fromLatin1(kOperatorGroupMenuKey), Role::Delete))
        return false;
    try {
        db::Transaction tx(cnn);
        // Must come before the DELETE, while the row is still there to be kept. Being in the same
        // transaction, a failure further down undoes this step too.
        common::SaveToRecycleBin(cnn, {QStringLiteral("OPERATOR GROUP"), QString::number(*g), QStringLiteral("Sno"), 1,
                                       QStringLiteral("OperatorGroup"), {}});
        cnn.exec(QStringLiteral("DELETE FROM OperatorGroup WHERE Sno = ?"), {*g});
        // The number is not handed out again: a new group would take over the
        // deleted group's operators and withheld rights.
        picklists::RetireNumber(QString::number(*g), QStringLiteral("Sno"), QStringLiteral("OperatorGroup"), cnn);
        common::WriteUserLog(cnn, QStringLiteral("Operator Group"), *g, common::UserLogAction::Deleted);
        tx.commit();
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The Operator Group Could Not Be Deleted !!!\r") + e.message());
        return false;
    }
    return true;
}

} // namespace raridi::users
