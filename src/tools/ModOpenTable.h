#pragma once
// The table browser's data side: the tables of a data file, the rows of one table with
// the key that finds each row again, and the write of one changed row.
//
// A row is found again by its key: SQLite's rowid, PostgreSQL's primary key. A table
// without a key on PostgreSQL is shown read-only. Rows are neither added nor deleted.
// Money columns are shown and typed with two decimals; other values as stored.

#include "db/Connection.h"
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::tools {

struct BrowsedTable {
    QString name;                 // as the data file names it
    std::vector<db::ColumnInfo> columns;
    QStringList keyColumns;       // PostgreSQL primary key; empty on SQLite (rowid)
    bool readOnly = false;
    std::vector<QVariant> keys;   // per row: the rowid, or a QVariantList of key values
    std::vector<QStringList> rows; // per row: the columns' texts
};

// The tables of the file, names in capitals, in name order.
QStringList browsableTables(db::Connection &cnn);

// Every row of a table (found without regard to case).
BrowsedTable loadBrowsedTable(db::Connection &cnn, const QString &table);

// Writes the changed texts of one row back by its key, with the audit row, in one
// transaction. Throws db::Error (with a message to show) when the value does not fit
// the column or the database refuses; nothing is written then.
void saveBrowsedRow(db::Connection &cnn, BrowsedTable &table, int row, const QStringList &texts);

} // namespace raridi::tools
