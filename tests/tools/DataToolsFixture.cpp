/*
 * Sets up the program's global state around a DbTest data file, so that data tools run as they
 * would for a logged-in operator. SetUp fills common::app() and the operator's rights once the
 * base fixture has its file; TearDown undoes this before the base removes the file. Both the
 * fixture's connection and the application's are open on the same file, and the remaining helpers
 * seed it, count its rows or close it.
 */
#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "users/Rights.h"

namespace raridi::test {

void DataToolsTest::SetUp()
{
    DbTest::SetUp();
    // A skip in the base returns only from the base's SetUp; without this test the code below
    // would open a data file that was never made.
    if (IsSkipped())
        return;
    common::app().appPath = tempDir();
    // A connection apart from cnn(), so a test that needs the file free must close both, as
    // closeAll() does.
    common::app().cnn = db::Connection::open(dataFile());
    common::app().connInfo = dataFile();
    common::app().dataFile = QStringLiteral("data");
    common::app().dataPath = tempDir() + QStringLiteral("/data");
    loginGroup(1);
    msgs = std::make_unique<MsgScript>();
}

void DataToolsTest::TearDown()
{
    // The globals outlive the test, so rights, connection and names are cleared here, or the next
    // test in the process would start with them.
    msgs.reset();
    users::OperatorRights::current().reset();
    common::app().cnn.close();
    common::app().connInfo = db::ConnectionInfo();
    common::app().dataFile.clear();
    for (const QString &name : dropDatabases_) {
        // Errors are passed over one name at a time: a test may have failed before making the
        // database, and the others must still be dropped.
        try {
            db::Schema::dropDataFile(db::ConnectionInfo::postgres(dataFile().server, name, dataFile().password));
        } catch (const db::Error &) {
        }
    }
    // A test may have ended with closeAll(), so the connection is seen to before the base class
    // takes over.
    if (!cnn().isOpen())
        reopenOwn();
    DbTest::TearDown();
}

void DataToolsTest::loginGroup(int group)
{
    // Can be called again in mid-test to change operator. Group 1 is named ADMIN and any other
    // CLERK; the rights and currentUser are set together so that they agree.
    users::OperatorSettings op;
    op.found = true;
    op.sno = group;
    op.userName = group == 1 ? QStringLiteral("ADMIN") : QStringLiteral("CLERK");
    op.group = group;
    users::OperatorRights::current().load(op, {});
    common::app().currentUser = op.userName;
}

qint64 DataToolsTest::rows(const QString &table)
{
    // A table name cannot be bound as a parameter, so it is put into the SQL text; pass only plain
    // names written in the test.
    return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLongLong();
}

qint64 DataToolsTest::auditRows(const QString &tool, const QString &action)
{
    return cnn()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog WHERE Rectype = ? AND Action = ?"), {tool, action})
        .toLongLong();
}

void DataToolsTest::seedRows()
{
    // Adds two states, three cities (two of them in state 1), two classes, two XXX rows and one
    // log row, so auditRows("City", "Created") rises by one.
    cnn().execScript(QStringLiteral(
        "INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'JHARKHAND');"
        "INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1), (2, 'RANCHI', 2), (3, 'GAYA', 1);"
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY'), (2, 'LKG');"
        "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('City7', 'City', 'DESK-2'), ('Class9', 'Class', '(DELETED)');"
        "INSERT INTO Userlog (Username, Rectype, Recno, Action) VALUES ('ADMIN', 'City', '1', 'Created')"));
}

void DataToolsTest::closeAll()
{
    cnn().close();
    common::app().cnn.close();
}

void DataToolsTest::createDocumentTables(db::Connection &cnn)
{
    // Tables that already exist are left with their rows, so a second call does no harm. The
    // connection is a parameter because the tables may be wanted in another file.
    cnn.execScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS StudentFeeDis (Sno INTEGER, Sdate DATE, Admissionno INTEGER, "
        "  Totaldiscount amount DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS StudentFeeDisdetail (Sno INTEGER, Billno INTEGER, Feeno INTEGER, "
        "  Disamt amount DEFAULT 0)"));
}

void DataToolsTest::dropAfter(const QString &database)
{
    // Only noted here; TearDown does the drop, on the same server as the test's own data file.
    dropDatabases_ << database;
}

} // namespace raridi::test
