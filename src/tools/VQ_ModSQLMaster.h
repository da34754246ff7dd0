#pragma once
// The SQL Master's records: numbered SQL statements kept with a work name (table
// SQLMaster). The program never runs them. Saving and deleting are for administrators
// and leave an audit row ("SQL Master"); a deleted statement goes to the recycle bin
// as "SQL-MASTER".

#include "db/Connection.h"

#include <QString>
#include <optional>

namespace raridi::tools {

struct SqlStatement {
    qint64 number = 0;
    QString work;
    QString sql;
};

std::optional<SqlStatement> loadSqlStatement(db::Connection &cnn, qint64 number);

// The first refusal of a save, in the screen's order; empty when it may be saved.
//   "Please Enter No. !!!", "No. Cannot Be Zero ???", "Please Enter SQL Work !!!",
//   "Duplicate Work Not Allowed ???", "Please Enter SQL !!!"
enum class SqlCheck { Ok, NoNumber, ZeroNumber, NoWork, DuplicateWork, NoSql };
SqlCheck checkSqlStatement(db::Connection &cnn, const QString &numberText, const QString &work, const QString &sql);
QString checkMessage(SqlCheck check);

// Adds or rewrites the statement with its audit row, in one transaction (the work
// name's uniqueness is checked again inside it). Throws db::Error.
void saveSqlStatement(db::Connection &cnn, const SqlStatement &statement);
// Keeps the statement in the recycle bin, deletes it and writes the audit row, in one
// transaction. Throws db::Error.
void deleteSqlStatement(db::Connection &cnn, qint64 number);

} // namespace raridi::tools
