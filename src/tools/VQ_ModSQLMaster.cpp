#include "tools/VQ_ModSQLMaster.h"

#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "picklists/FrameworkEntry.h"

namespace raridi::tools {

std::optional<SqlStatement> loadSqlStatement(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno, SName, Description FROM SQLMaster WHERE Sno = ?"), {number});
    if (!rs.next())
        return std::nullopt;
    return SqlStatement{rs.integer(0), rs.text(1), rs.text(2)};
}

SqlCheck checkSqlStatement(db::Connection &cnn, const QString &numberText, const QString &work, const QString &sql)
{
    if (numberText.trimmed().isEmpty())
        return SqlCheck::NoNumber;
    if (db::val(numberText) == 0)
        return SqlCheck::ZeroNumber;
    if (work.trimmed().isEmpty())
        return SqlCheck::NoWork;
    if (picklists::IsDuplicateName(QStringLiteral("Sno"), QStringLiteral("SName"), QStringLiteral("SQLMaster"),
                                   QString::number(qint64(db::val(numberText))), work.trimmed(), cnn))
        return SqlCheck::DuplicateWork;
    if (sql.trimmed().isEmpty())
        return SqlCheck::NoSql;
    return SqlCheck::Ok;
}

QString checkMessage(SqlCheck check)
{
    switch (check) {
    case SqlCheck::NoNumber:
        return QStringLiteral("Please Enter No. !!!");
    case SqlCheck::ZeroNumber:
        return QStringLiteral("No. Cannot Be Zero ???");
    case SqlCheck::NoWork:
        return QStringLiteral("Please Enter SQL Work !!!");
    case SqlCheck::DuplicateWork:
        return QStringLiteral("Duplicate Work Not Allowed ???");
    case SqlCheck::NoSql:
        return QStringLiteral("Please Enter SQL !!!");
    case SqlCheck::Ok:
        break;
    }
    return {};
}

void saveSqlStatement(db::Connection &cnn, const SqlStatement &st)
{
    db::Transaction tx(cnn);
    const QVariant other = cnn.scalar(QStringLiteral("SELECT Sno FROM SQLMaster WHERE upper(trim(SName)) = upper(?) AND Sno <> ?"),
                                      {st.work.trimmed(), st.number});
    if (other.isValid())
        throw db::Error(QStringLiteral("Duplicate Work Not Allowed ???"));
    const bool existed = cnn.exec(QStringLiteral("UPDATE SQLMaster SET SName = ?, Description = ? WHERE Sno = ?"),
                                  {st.work.trimmed(), st.sql.trimmed(), st.number}) > 0;
    if (!existed)
        cnn.exec(QStringLiteral("INSERT INTO SQLMaster (Sno, SName, Description) VALUES (?, ?, ?)"),
                 {st.number, st.work.trimmed(), st.sql.trimmed()});
    common::WriteUserLog(cnn, QStringLiteral("SQL Master"), st.number,
                         existed ? common::UserLogAction::Modified : common::UserLogAction::Created);
    tx.commit();
}

void deleteSqlStatement(db::Connection &cnn, qint64 number)
{
    db::Transaction tx(cnn);
    common::SaveToRecycleBin(cnn, {.location = QStringLiteral("SQL-MASTER"),
                                   .recordNo = QString::number(number),
                                   .numberField = QStringLiteral("Sno"),
                                   .numberType = 1,
                                   .masterTable = QStringLiteral("SQLMaster"),
                                   .details = {}});
    cnn.exec(QStringLiteral("DELETE FROM SQLMaster WHERE Sno = ?"), {number});
    common::WriteUserLog(cnn, QStringLiteral("SQL Master"), number, common::UserLogAction::Deleted);
    tx.commit();
}

} // namespace raridi::tools
