#pragma once
// A fresh data file for each database test, made from the schema template:
//   SQLite      a file in a temporary folder (RARIDI_TEST_BACKEND unset or "sqlite");
//   PostgreSQL  a database raridi_t_<pid>_<n> on the server named by RARIDI_TEST_PG
//               (RARIDI_TEST_BACKEND=postgres); the test is skipped when that is unset.
// The data file is removed after the test.
//
//   class MyTest : public raridi::test::DbTest {};
//   TEST_F(MyTest, Saves) { cnn().exec("INSERT INTO Dt (Fromyear) VALUES (?)", {Date(2024, 4, 1)}); }
//
// A fixture that overrides SetUp() calls DbTest::SetUp() first and returns when
// IsSkipped().
//
// Several processes: startChild() runs this test binary again for one test, attached
// to this test's data file; in the child, childRole() gives the role it was started
// with and the fixture opens the parent's data file instead of making one.

#include "db/Connection.h"
#include "db/Schema.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace raridi::test {

// The backend that this run of the suite uses.
db::Backend testBackend();
// The PostgreSQL server text of RARIDI_TEST_PG (empty when unset).
QString testServer();

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The server the PostgreSQL data file is made on: RARIDI_TEST_PG's. A fixture that
    // stops its server under the program gives a server of its own (empty: the test is
    // skipped).
    virtual QString dataServer() { return testServer(); }

    db::Connection &cnn() { return cnn_; }
    const db::ConnectionInfo &dataFile() const { return info_; }
    db::Backend backend() const { return info_.backend; }
    bool onPostgres() const { return info_.backend == db::Backend::PostgreSQL; }
    // A private folder for the test's own files (on both backends).
    QString tempDir() const { return dir_.path(); }
    // The folder printouts are written to for a look after the run: reports/<backend>
    // under the build folder (the suites of the two backends run at once and must not
    // write the same file), the private folder when no build folder is named.
    QString reportsDir() const;

    // A second, independent connection to the same data file (as another desktop).
    db::Connection openSecond() const;
    // Another empty data file from the template, removed after the test.
    db::ConnectionInfo makeDataFile(const QString &name);

    // Runs this test binary again with --gtest_filter=<test> (e.g. "DbRace.Child"),
    // attached to this test's data file, with RARIDI_TEST_CHILD=<role> and the extra
    // environment given. The process has started when this returns; wait for it with
    // waitForFinished() and read its output with readAllStandardOutput().
    std::unique_ptr<QProcess> startChild(const QString &test, const QString &role,
                                         const QStringList &env = {}) const;
    // The role this process was started with by startChild(); empty in the parent.
    static QString childRole();

    // The rows of `sql` (each as its columns joined by "|") as another program on this
    // machine reads them: a process of its own opens the test's data file (or `file`)
    // as the program does, reads and closes it again, and is gone when this returns.
    QStringList rowsReadByAnotherProgram(const QString &sql, const db::ConnectionInfo &file = {}) const;
    // Waits for the file to appear, the sign one process of a test gives another;
    // whether it did, within two minutes.
    static bool waitForSignFile(const QString &path);

private:
    QTemporaryDir dir_;
    db::ConnectionInfo info_;
    db::Connection cnn_;
    bool attached_ = false;
    std::vector<db::ConnectionInfo> extra_;
};

} // namespace raridi::test
