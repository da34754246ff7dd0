#include "users/ModLoginusermaster.h"

#include "common/RecycleBin.h"
#include "db/Connection.h"
#include "platform/Settings.h"
#include "users/Passwords.h"

namespace raridi::users {

namespace {

const QString kOperatorByName = QStringLiteral(
    "SELECT Sno, UserName, Password, [group] AS Grp FROM Operator "
    "WHERE upper(trim(UserName)) = upper(?) ORDER BY Sno");

// The settings key that remembers "Save Password" for one operator on this desktop
// (the name is written in hex so that any character is safe in the store).
QString savePasswordKey(const QString &userName)
{
    return QStringLiteral("SavePassword_")
           + QString::fromLatin1(userName.trimmed().toUpper().toUtf8().toHex());
}

const QString kLoginSection = QStringLiteral("Login");

} // namespace

OperatorLoginCheck StartOperatorLoginCheck(db::Connection &cnn, const QString &userName, const QString &password)
{
    OperatorLoginCheck check;
    QString stored;
    try {
        auto rs = cnn.query(kOperatorByName, {userName.trimmed()});
        if (!rs.next() || rs.isNull("Password"))
            return check;
        stored = rs.text("Password");
    } catch (const std::exception &) {
        return check;
    }
    try {
        check.comparing_ = std::async(std::launch::async, [stored, password] { return passwordMatches(stored, password); });
    } catch (const std::exception &) {
        // No thread to be had: compared here.
        std::promise<bool> here;
        here.set_value(passwordMatches(stored, password));
        check.comparing_ = here.get_future();
    }
    return check;
}

bool OperatorLoginCheck::passed()
{
    if (!comparing_.valid())
        return false;
    try {
        return comparing_.get();
    } catch (const std::exception &) {
        return false;
    }
}

bool CheckOperatorLogin(db::Connection &cnn, const QString &userName, const QString &password)
{
    return StartOperatorLoginCheck(cnn, userName, password).passed();
}

std::optional<int> CheckOperatorGroupLogin(db::Connection &cnn, const QString &userName,
                                           const QString &password)
{
    try {
        auto rs = cnn.query(kOperatorByName, {userName.trimmed()});
        if (!rs.next() || rs.isNull("Password") || !passwordMatches(rs.text("Password"), password))
            return std::nullopt;
        return int(rs.integer("Grp"));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QString> FindAutoCompleteOperator(db::Connection &cnn)
{
    try {
        auto rs = cnn.query(QStringLiteral("SELECT UserName FROM Operator WHERE Autocomplete = 1 ORDER BY Sno"));
        if (rs.next())
            return rs.text("UserName");
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

std::optional<bool> LookupSavedPassword(db::Connection &cnn, const QString &userName)
{
    try {
        auto rs = cnn.query(kOperatorByName, {userName.trimmed()});
        if (!rs.next())
            return std::nullopt;
        return DesktopRemembersSavePassword(rs.text("UserName"));
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

bool DesktopRemembersSavePassword(const QString &userName)
{
    return platform::Settings::get(kLoginSection, savePasswordKey(userName)) == QLatin1String("YES");
}

void StoreAutocompleteChoice(db::Connection &cnn, const QString &userName, bool ticked)
{
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("UPDATE Operator SET Autocomplete = 0"));
    if (ticked)
        cnn.exec(QStringLiteral("UPDATE Operator SET Autocomplete = 1 WHERE upper(trim(UserName)) = upper(?)"),
                 {userName.trimmed()});
    tx.commit();
}

void StoreSavePasswordChoice(db::Connection &cnn, const QString &userName, bool ticked)
{
    cnn.exec(QStringLiteral("UPDATE Operator SET Savepassword = ? WHERE upper(trim(UserName)) = upper(?)"),
             {ticked ? 1 : 0, userName.trimmed()});
    if (ticked)
        platform::Settings::set(kLoginSection, savePasswordKey(userName), QStringLiteral("YES"));
    else
        platform::Settings::remove(kLoginSection, savePasswordKey(userName));
}

// ---- legacy user master ------------------------------------------------------------

const std::array<LegacyModule, 18> &legacyModules()
{
    static const std::array<LegacyModule, 18> modules{{
        {"ACCOUNTS", "Accounts"},
        {"ADMISSION", "Admission"},
        {"EMPLOYEE APPOINTMENT", "Empappointment"},
        {"EMPLOYEE ATTENDANCE", "EmpAttendance"},
        {"EMPLOYEE WORK", "EmpWork"},
        {"EXAM", "Exam"},
        {"FEE RECEIPT", "Feereceipt"},
        {"FEE STRUCTURE", "Feestructure"},
        {"HOSTEL", "Hostel"},
        {"LIBRARY", "Library"},
        {"MASTER CREATION", "Mastercreation"},
        {"PURCHASE", "Purchase"},
        {"SALE", "Sale"},
        {"SYLLABUS", "Syllabus"},
        {"TIME TABLE", "Timetable"},
        {"TRANSFEROUT", "Transfer"},
        {"VIEW REPORTS", "Reports"},
        {"VOUCHER", "Voucher"},
    }};
    return modules;
}

namespace {

const QString kLegacyByName = QStringLiteral(
    "SELECT * FROM [user] WHERE upper(trim(Username)) = upper(?) ORDER BY Userno");

// The field's name as a recordset knows it (brackets removed).
QString plainField(const char *field)
{
    QString f = QString::fromLatin1(field);
    f.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return f;
}

} // namespace

std::vector<LegacyUserEntry> ListLegacyUsers(db::Connection &cnn)
{
    std::vector<LegacyUserEntry> out;
    auto rs = cnn.query(QStringLiteral("SELECT Userno, Username FROM [user] ORDER BY Username ASC"));
    while (rs.next())
        out.push_back({rs.integer("Userno"), rs.text("Username")});
    return out;
}

std::optional<LegacyUser> ShowLegacyUser(db::Connection &cnn, const QString &userName)
{
    auto rs = cnn.query(kLegacyByName, {userName.trimmed()});
    if (!rs.next())
        return std::nullopt;
    LegacyUser u;
    u.userName = rs.text("Username");
    for (size_t i = 0; i < kLegacyRightFields.size(); ++i)
        u.rights[i] = rs.integer(plainField(kLegacyRightFields[i])) != 0;
    const auto &mods = legacyModules();
    for (size_t i = 0; i < mods.size(); ++i)
        u.modules[i] = rs.integer(QString::fromLatin1(mods[i].field)) != 0;
    return u;
}

LegacySaveCheck CheckLegacyUser(db::Connection &cnn, const LegacyUser &u)
{
    if (u.userName.trimmed().isEmpty())
        return {QStringLiteral("Please Enter User Name ???"), LegacyField::UserName};
    const bool exists = bool(cnn.query(kLegacyByName, {u.userName.trimmed()}).next());
    const bool keepStored = exists && u.password.trimmed().isEmpty() && u.verify.trimmed().isEmpty();
    if (keepStored)
        return {};
    if (u.password.trimmed().isEmpty())
        return {QStringLiteral("Please Enter Password ???"), LegacyField::Password};
    if (u.verify.trimmed().isEmpty() || u.verify.trimmed() != u.password.trimmed())
        return {QStringLiteral("Please Verify Password ???"), LegacyField::Verify};
    return {};
}

void SaveLegacyUser(db::Connection &cnn, const LegacyUser &u)
{
    // Hashed before the transaction: the write lock is held only while rows are written.
    const QString hash = u.password.trimmed().isEmpty() ? QString() : hashPassword(u.password);
    db::Transaction tx(cnn);
    std::optional<qint64> userNo;
    {
        auto rs = cnn.query(kLegacyByName, {u.userName.trimmed()});
        if (rs.next())
            userNo = rs.integer("Userno");
    }
    QStringList fields{QStringLiteral("Username")};
    db::Params params{u.userName.trimmed()};
    if (!u.password.trimmed().isEmpty()) {
        fields << QStringLiteral("Password");
        params.push_back(hash);
    }
    for (size_t i = 0; i < kLegacyRightFields.size(); ++i) {
        fields << QString::fromLatin1(kLegacyRightFields[i]);
        params.push_back(u.rights[i] ? 1 : 0);
    }
    const auto &mods = legacyModules();
    for (size_t i = 0; i < mods.size(); ++i) {
        fields << QString::fromLatin1(mods[i].field);
        params.push_back(u.modules[i] ? 1 : 0);
    }
    if (userNo) {
        QStringList sets;
        for (const QString &f : fields)
            sets << f + QStringLiteral(" = ?");
        params.push_back(*userNo);
        cnn.exec(QStringLiteral("UPDATE [user] SET %1 WHERE Userno = ?").arg(sets.join(QStringLiteral(", "))),
                 params);
    } else {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        cnn.exec(QStringLiteral("INSERT INTO [user] (%1) VALUES (%2)")
                     .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 params);
    }
    tx.commit();
}

bool DeleteLegacyUser(db::Connection &cnn, const QString &userName)
{
    db::Transaction tx(cnn);
    auto rs = cnn.query(kLegacyByName, {userName.trimmed()});
    if (!rs.next())
        return false;
    const QString userNo = QString::number(rs.integer("Userno"));
    common::SaveToRecycleBin(cnn, {QStringLiteral("USER MASTER"), userNo, QStringLiteral("Userno"), 1,
                                   QStringLiteral("[user]"), {}});
    cnn.exec(QStringLiteral("DELETE FROM [user] WHERE Userno = ?"), {rs.integer("Userno")});
    tx.commit();
    return true;
}

} // namespace raridi::users
