#pragma once
// The data-file tools: a data file from the template, open as the run's data file,
// with an operator of group 1 (or another group) logged in, and helpers.

#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace raridi::test {

class DataToolsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in an operator of the group (1 the administrators).
    void loginGroup(int group);
    // Rows of a table of the data file, by the fixture's own connection.
    qint64 rows(const QString &table);
    // Audit rows of a tool ("Done", "Refused").
    qint64 auditRows(const QString &tool, const QString &action);
    // Some rows in a few tables: cities, classes, reservations (one of a deleted
    // record), audit rows.
    void seedRows();
    // The fixture's connection closed (another desktop leaving), and back.
    // With closeAll() the program's data connection closes too (as the menu items do
    // before they change the file).
    void closeOwn() { cnn().close(); }
    void closeAll();
    void reopenOwn() { cnn() = db::Connection::open(dataFile()); }
    // Forgets a safety copy made on PostgreSQL at the end of the test.
    void dropAfter(const QString &database);

    // The documents' tables that the template does not have yet (receipts, bills,
    // discounts, admission fees, sales, purchases).
    static void createDocumentTables(db::Connection &cnn);

    std::unique_ptr<MsgScript> msgs;

private:
    QStringList dropDatabases_;
};

} // namespace raridi::test
