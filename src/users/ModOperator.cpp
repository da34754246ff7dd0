#include "users/ModOperator.h"

#include "common/MenuTree.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "ui/Msg.h"
#include "users/Passwords.h"
#include "users/Rights.h"
#include "users/WithheldRows.h"

namespace raridi::users {

namespace {

// The operator's ticks by their columns in Operator (1 for ticked), shown and saved alike.
using R = OperatorRecord;
const std::pair<const char *, bool R::*> kFlagColumns[] = {
    {"Savepassword", &R::savePassword},         {"Lastmodify", &R::lastModify},
    {"ViewRecords", &R::viewRecords},           {"Autocomplete", &R::autoComplete},
    {"Nomastercreation", &R::noMasterCreation}, {"disableQuicktoolbar", &R::disableQuickToolbar},
    {"disablehiddenkeys", &R::disableHiddenKeys}, {"Empindbook", &R::empInDaybook},
};

// A look-up whose table may be missing from an older data file answers nothing.
QString lookupName(db::Connection &cnn, const QString &sql, qint64 code)
{
    try {
        auto rs = cnn.query(sql, {code});
        if (rs.next())
            return rs.text(0);
    } catch (const db::Error &) {
    }
    return {};
}

} // namespace

Viewer LoadViewer(db::Connection &cnn, const QString &currentUser)
{
    Viewer v;
    v.name = currentUser;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, [group] AS Grp FROM Operator "
                                       "WHERE upper(trim(UserName)) = upper(?) ORDER BY Sno"),
                        {currentUser.trimmed()});
    if (rs.next()) {
        v.found = true;
        v.sno = rs.integer("Sno");
        v.level = rs.isNull("Grp") ? 0 : int(rs.integer("Grp"));
    }
    return v;
}

bool HasAccountsTable(db::Connection &cnn)
{
    db::Transaction probe(cnn); // a refused probe rolls back to its savepoint only
    try {
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Party WHERE 1 = 0"));
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

QString OperatorListQuery(const Viewer &viewer, bool withAccounts)
{
    if (!viewer.found)
        return {};
    QString cond;
    const int L = viewer.level;
    if (L == 0)
        cond = QStringLiteral("Operator.[group] > 0");
    else if (L == 1 && viewer.name == QLatin1String("Administrator"))
        cond = QStringLiteral("Operator.[group] > 0");
    else if (L == 1)
        cond = QStringLiteral("Operator.[group] > 0 AND upper(trim(Operator.UserName)) <> 'ADMINISTRATOR'");
    else if (L == 2)
        cond = QStringLiteral("Operator.[group] > 1");
    else // level 3 and below: the viewer alone
        cond = QStringLiteral("Operator.[group] > %1 AND Operator.Sno = %2").arg(L - 1).arg(viewer.sno);
    if (!withAccounts)
        return QStringLiteral("SELECT Operator.Sno, Operator.UserName, OperatorGroup.GroupName, '' AS Pname "
                              "FROM Operator LEFT JOIN OperatorGroup ON Operator.[group] = OperatorGroup.Sno "
                              "WHERE %1 ORDER BY Operator.Sno")
            .arg(cond);
    return QStringLiteral("SELECT Operator.Sno, Operator.UserName, OperatorGroup.GroupName, Party.Pname "
                          "FROM (Operator LEFT JOIN OperatorGroup ON Operator.[group] = OperatorGroup.Sno) "
                          "LEFT JOIN Party ON Operator.Pcode = Party.Pcode "
                          "WHERE %1 ORDER BY Operator.Sno")
        .arg(cond);
}

bool HiddenFromViewer(const Viewer &viewer, std::optional<int> group, const QString &storedName)
{
    if (!viewer.found)
        return true;
    const int L = viewer.level;
    if (L == 0)
        return group && *group == 0;
    if (L == 1) {
        if (group && *group == 0)
            return true;
        return !viewer.namedAdministrator() && storedName.toUpper() == QLatin1String("ADMINISTRATOR");
    }
    // Below the top an operator without a group (who would stand above every level)
    // is not shown either.
    if (!group)
        return true;
    if (L == 2)
        return *group < 2;
    return *group < L || storedName != viewer.name;
}

OperatorShown ShowOperator(db::Connection &cnn, const Viewer &viewer, const QString &number)
{
    OperatorShown out;
    const auto sno = wholeNumber(number);
    if (!sno)
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Operator WHERE Sno = ?"), {*sno});
    if (rs.next()) {
        const std::optional<int> group = rs.isNull("group") ? std::nullopt : std::optional<int>(int(rs.integer("group")));
        if (HiddenFromViewer(viewer, group, rs.text("UserName"))) {
            out.state = ShowState::Hidden;
            return out;
        }
        out.state = ShowState::Shown;
        OperatorRecord &r = out.record;
        r.number = number;
        const Date d = rs.date("Date");
        r.date = d.isNull() ? QString() : d.toString();
        r.userName = rs.text("UserName");
        if (group) {
            r.groupNo = QString::number(*group);
            if (*group > 0)
                r.groupName = lookupName(cnn, QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = ?"), *group);
        }
        if (!rs.isNull("Pcode")) {
            const qint64 pcode = rs.integer("Pcode");
            r.accountCode = QString::number(pcode);
            if (pcode > 0)
                r.accountName = lookupName(cnn, QStringLiteral("SELECT Pname FROM Party WHERE Pcode = ?"), pcode);
        }
        for (const auto &[column, flag] : kFlagColumns)
            r.*flag = rs.integer(column) == 1;
        r.rcpStartNo = rs.isNull("MRTStartno") ? QString() : rs.text("MRTStartno");
        r.adjPrefix = rs.isNull("MAdjprefix") ? QString() : rs.text("MAdjprefix");
    }
    out.ownWithheld = readWithheldPaths(cnn, WithheldTable::Operator, *sno);
    return out;
}

std::vector<QString> GroupWithheldPaths(db::Connection &cnn, const QString &groupNo)
{
    const auto g = wholeNumber(groupNo);
    if (!g)
        return {};
    return readWithheldPaths(cnn, WithheldTable::Group, *g);
}

RightsTree BuildOperatorRightsTree(db::Connection &cnn, const QString &groupName, const QString &groupNo)
{
    if (groupName.trimmed().isEmpty())
        return {};
    RightsTree t = RightsTree::buildFromMainMenu();
    t.removePaths(GroupWithheldPaths(cnn, groupNo));
    return t;
}

SaveOutcome SaveOperator(db::Connection &cnn, const Viewer &viewer, const OperatorRecord &rec, bool isNew,
                         const std::vector<RightsRow> &withheld)
{
    using F = OperatorField;
    if (rec.number.trimmed().isEmpty())
        return {false, QStringLiteral("Please Enter No. ???"), F::Number};
    if (rec.number == QLatin1String("0"))
        return {false, QStringLiteral("No. Cannot be Zero ???"), F::Number};
    if (rec.userName.trimmed().isEmpty())
        return {false, QStringLiteral("Please Enter User Name ???"), F::UserName};

    const auto sno = wholeNumber(rec.number);
    if (!sno)
        return {false, QStringLiteral("Please Enter No. ???"), F::Number};

    // The stored row of the number, if any.
    bool exists = false;
    std::optional<int> storedGroup;
    QString storedName;
    {
        auto rs = cnn.query(QStringLiteral("SELECT UserName, [group] AS Grp FROM Operator WHERE Sno = ?"), {*sno});
        if (rs.next()) {
            exists = true;
            storedName = rs.text("UserName");
            if (!rs.isNull("Grp"))
                storedGroup = int(rs.integer("Grp"));
        }
    }

    if (isNew && exists)
        return {false, common::alreadySavedMessage(QString::number(*sno)), F::Number};

    // A new password is needed for a new operator; a stored operator keeps its
    // password while both boxes are blank.
    const bool keepPassword = exists && rec.password.trimmed().isEmpty() && rec.confirm.trimmed().isEmpty();
    if (!keepPassword) {
        if (rec.password.trimmed().isEmpty())
            return {false, QStringLiteral("Please Enter Password ???"), F::Password};
        if (rec.confirm.trimmed().isEmpty())
            return {false, QStringLiteral("Please Re-Enter Password ???"), F::Confirm};
        if (rec.confirm.trimmed() != rec.password.trimmed())
            return {false, QStringLiteral("Mismatch Password ???"), F::Confirm};
        if (rec.password.trimmed().size() > kMaxPasswordLength)
            return {false, QStringLiteral("Password Too Long ???"), F::Password};
    }
    {
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM Operator WHERE upper(trim(UserName)) = upper(?) ORDER BY Sno"),
                            {rec.userName.trimmed()});
        if (rs.next() && rs.integer("Sno") != *sno)
            return {false, QStringLiteral("Duplicate User Name Not Allowed ???"), F::UserName};
    }
    if (rec.groupName.trimmed().isEmpty())
        return {false, QStringLiteral("Please Enter Operator Group ???"), F::Group};
    // The group must be one of the groups (group 0 would stand above every level).
    const auto group = wholeNumber(rec.groupNo);
    if (!group || *group <= 0
        || !cnn.query(QStringLiteral("SELECT Sno FROM OperatorGroup WHERE Sno = ?"), {*group}).next())
        return {false, QStringLiteral("Please Enter Operator Group ???"), F::Group};

    // The viewer's level.
    if (!viewer.found)
        return {false, QStringLiteral("You Are Not Allowed To Change Operators ???"), F::Number};
    if (exists && HiddenFromViewer(viewer, storedGroup, storedName))
        return {false, QStringLiteral("You Are Not Allowed To Change This Operator ???"), F::Number};
    if (!viewer.isTop() && *group < viewer.level)
        return {false, QStringLiteral("Group Above Your Own Level Not Allowed ???"), F::Group};
    const bool self = exists && *sno == viewer.sno;
    if (self && !viewer.isTop()) {
        if (storedGroup && *group < *storedGroup)
            return {false, QStringLiteral("You Cannot Raise Your Own Group ???"), F::Group};
        if (dropsStoredRestriction(cnn, WithheldTable::Operator, *sno, withheld))
            return {false, QStringLiteral("You Cannot Raise Your Own Rights ???"), F::None};
    }
    if (!checkRight(QString::fromLatin1(kOperatorMenuKey), isNew ? Role::Save : Role::Modify))
        return {false, QString(), F::None};
    // Below the administrators' group an operator gives no right it lacks itself, by
    // any route: the operator saved (its group's rows and its own) withholds at least
    // what the viewer's group and own rows withhold, and no other stored operator gets
    // a password the viewer chose (and could then log in with).
    if (viewer.level != 1) {
        if (!keepPassword && exists && *sno != viewer.sno)
            return {false, QStringLiteral("You May Change Only Your Own Password ???"), F::Password};
        std::vector<WithheldRight> target;
        auto rs = cnn.query(QStringLiteral("SELECT MenuName, MenuIndex, RightName FROM OperatorGroupRight "
                                           "WHERE Sno = ? AND trim(Formname) = ?"),
                            {*group, QString::fromLatin1(common::kMainFormName)});
        while (rs.next())
            target.push_back({1, rs.text("MenuName"), int(rs.integer("MenuIndex")), rs.text("RightName")});
        for (const RightsRow &r : withheld)
            if (r.formName.trimmed() == QLatin1String(common::kMainFormName))
                target.push_back({2, r.menuName, r.menuIndex, r.rightName});
        if (!withholdsAtLeast(target, readWithheldRights(cnn, viewer.name)))
            return {false, QStringLiteral("You Cannot Give Rights That You Do Not Have ???"), F::None};
    }

    // Date: written unless the box is blank.
    std::optional<Date> date;
    if (!Date::isBlankMask(rec.date)) {
        auto d = Date::tryParse(rec.date);
        if (!d)
            return {false, QStringLiteral("Please Enter Valid Date ???"), F::Date};
        date = *d;
    }
    const bool hasAccount = !rec.accountName.trimmed().isEmpty();
    const db::Param pcode = hasAccount ? db::Param(qint64(db::val(rec.accountCode))) : db::Param::null();
    const db::Param prefix = rec.adjPrefix.trimmed().isEmpty() ? db::Param::null() : db::Param(rec.adjPrefix.trimmed());

    // The hash takes a moment and much memory: made before the transaction, so that
    // the write lock is held only while the rows are written.
    QString hash;
    if (!keepPassword) {
        try {
            hash = hashPassword(rec.password);
        } catch (const std::runtime_error &e) {
            return {false, QStringLiteral("The Operator Could Not Be Saved !!!\r") + QString::fromUtf8(e.what()), F::None};
        }
    }

    // A new operator is only ever added, and its name is checked again inside the
    // save (the unique index on the name refuses what another desktop slips in).
    const auto storedMeanwhile = [&]() -> std::optional<SaveOutcome> {
        if (isNew && cnn.query(QStringLiteral("SELECT Sno FROM Operator WHERE Sno = ?"), {*sno}).next())
            return SaveOutcome{false, common::alreadySavedMessage(QString::number(*sno)), F::Number};
        auto rs = cnn.query(QStringLiteral("SELECT Sno FROM Operator WHERE upper(trim(UserName)) = upper(?) ORDER BY Sno"),
                            {rec.userName.trimmed()});
        if (rs.next() && rs.integer("Sno") != *sno)
            return SaveOutcome{false, QStringLiteral("Duplicate User Name Not Allowed ???"), F::UserName};
        return std::nullopt;
    };
    try {
        db::Transaction tx(cnn);
        if (auto refused = storedMeanwhile())
            return *refused;
        writeWithheldRows(cnn, WithheldTable::Operator, *sno, withheld);

        QStringList fields{QStringLiteral("UserName"), QStringLiteral("[group]"), QStringLiteral("Pcode")};
        db::Params params{rec.userName.trimmed(), *group, pcode};
        for (const auto &[column, flag] : kFlagColumns) {
            fields << QString::fromLatin1(column);
            params.push_back(rec.*flag ? 1 : 0);
        }
        fields << QStringLiteral("MRTStartno") << QStringLiteral("MAdjprefix");
        params.push_back(db::val(rec.rcpStartNo));
        params.push_back(prefix);
        if (date) {
            fields << QStringLiteral("[Date]");
            params.push_back(*date);
        }
        if (!keepPassword) {
            fields << QStringLiteral("Password");
            params.push_back(hash);
        }
        if (exists) {
            QStringList sets;
            for (const QString &f : fields)
                sets << f + QStringLiteral(" = ?");
            params.push_back(*sno);
            cnn.exec(QStringLiteral("UPDATE Operator SET %1 WHERE Sno = ?").arg(sets.join(QStringLiteral(", "))), params);
        } else {
            fields.prepend(QStringLiteral("Sno"));
            params.insert(params.begin(), *sno);
            QStringList marks;
            for (int i = 0; i < fields.size(); ++i)
                marks << QStringLiteral("?");
            cnn.exec(QStringLiteral("INSERT INTO Operator (%1) VALUES (%2)")
                         .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     params);
        }
        common::WriteUserLog(cnn, QStringLiteral("Operator"), *sno,
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
    } catch (const db::UniqueViolation &e) {
        // Rolled back: what another desktop committed first is seen now.
        if (auto refused = storedMeanwhile())
            return *refused;
        return {false, QStringLiteral("The Operator Could Not Be Saved !!!\r") + e.message(), F::None};
    } catch (const db::Error &e) {
        return {false, QStringLiteral("The Operator Could Not Be Saved !!!\r") + e.message(), F::None};
    } catch (const std::runtime_error &e) {
        return {false, QStringLiteral("The Operator Could Not Be Saved !!!\r") + QString::fromUtf8(e.what()), F::None};
    }
    return {true, QString(), F::None};
}

bool DeleteOperator(db::Connection &cnn, const Viewer &viewer, const QString &number)
{
    const auto sno = wholeNumber(number);
    if (!sno)
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT UserName, [group] AS Grp FROM Operator WHERE Sno = ?"), {*sno});
    if (!rs.next())
        return false;
    const std::optional<int> group = rs.isNull("Grp") ? std::nullopt : std::optional<int>(int(rs.integer("Grp")));
    if (HiddenFromViewer(viewer, group, rs.text("UserName"))) {
        ui::Msg::information(QStringLiteral("You Are Not Allowed To Change This Operator ???"));
        return false;
    }
    if (!checkRight(QString::fromLatin1(kOperatorMenuKey), Role::Delete))
        return false;
    try {
        db::Transaction tx(cnn);
        common::SaveToRecycleBin(cnn, {QStringLiteral("OPERATOR"), QString::number(*sno), QStringLiteral("Sno"), 1,
                                       QStringLiteral("Operator"), {}});
        cnn.exec(QStringLiteral("DELETE FROM Operator WHERE Sno = ?"), {*sno});
        common::WriteUserLog(cnn, QStringLiteral("Operator"), *sno, common::UserLogAction::Deleted);
        tx.commit();
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The Operator Could Not Be Deleted !!!\r") + e.message());
        return false;
    }
    return true;
}

} // namespace raridi::users
