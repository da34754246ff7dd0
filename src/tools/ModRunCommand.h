#pragma once
// Running one typed SQL statement on the open data file (Run Command).
//
// The statement runs inside a transaction together with its audit row (Rectype "Run
// Command", Recno the statement's beginning): an error rolls everything back. Only
// one statement is taken; a text with a second one is refused before anything runs.

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::tools {

struct RunResult {
    bool ok = false;
    bool empty = false;  // nothing typed: nothing ran
    qint64 rows = 0;     // rows changed, or rows a query returned
    QString message;     // the error
};

RunResult runStatement(db::Connection &cnn, const QString &sql);

// The statement without a closing ";" and blanks; empty when the text holds a second
// statement (`*several` set).
QString singleStatement(const QString &sql, bool *several = nullptr);

} // namespace raridi::tools
