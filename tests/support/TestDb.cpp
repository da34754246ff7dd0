/*
 * Gives each database test a data file of its own, or, in a child process, the file of the test
 * that started it. SetUp chooses between the two by the environment, and TearDown closes the
 * connection, checks the books and drops what this process made. startChild hands the file's path
 * or database name to a second run of the same binary, whose SetUp then attaches instead of
 * creating. rowsReadByAnotherProgram builds on that: the child test at the end prints marked
 * lines, and the parent picks them out of its output.
 */
#include "TestDb.h"

#include "support/BooksCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace raridi::test {

namespace {

// What parent and child agree on: startChild sets the first two, rowsReadByAnotherProgram the
// third, and the child's fixture reads them. The attach value is a file path under SQLite but a
// database name under PostgreSQL, where the server still comes from testServer().
const char *kAttachVar = "RARIDI_TEST_ATTACH";
const char *kRoleVar = "RARIDI_TEST_CHILD";
const char *kReadVar = "RARIDI_TEST_READ";
const char *kReaderRole = "reader";

// Raised before use, so database names differ within one process: under pid 4711 the first test
// gets raridi_t_4711_1, the next raridi_t_4711_2. The pid keeps apart runs that go on at the same
// time.
std::atomic<int> counter{0};

QString selfExecutable()
{
    // The kernel's link to the running binary, so the child is found whatever the working
    // directory or argv[0] says.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

db::Backend testBackend()
{
    // "Postgres" in any letter case chooses PostgreSQL; unset or any other text falls to SQLite.
    return qEnvironmentVariable("RARIDI_TEST_BACKEND").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? db::Backend::PostgreSQL
               : db::Backend::SQLite;
}

QString testServer() { return qEnvironmentVariable("RARIDI_TEST_PG"); }

QString DbTest::childRole() { return qEnvironmentVariable(kRoleVar); }

QString DbTest::reportsDir() const
{
    const QString build = qEnvironmentVariable("RARIDI_BUILD_DIR");
    const QString dir = build.isEmpty()
                            ? tempDir() + QStringLiteral("/reports")
                            : build + QStringLiteral("/reports/") + (onPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    QDir().mkpath(dir);
    return dir;
}

void DbTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const db::Backend backend = testBackend();
    // A skip returns from SetUp with info_ still empty, yet GoogleTest runs TearDown all the same;
    // the tests for an empty path and database there and in checkBooks are for this case.
    if (backend == db::Backend::PostgreSQL && testServer().isEmpty())
        GTEST_SKIP() << "RARIDI_TEST_PG is not set: no PostgreSQL server for this run";

    const QString attach = qEnvironmentVariable(kAttachVar);
    if (!attach.isEmpty()) {
        // Set before the connection is opened, so that even a failed open does not let TearDown
        // drop the parent's file.
        attached_ = true;
        info_ = backend == db::Backend::SQLite ? db::ConnectionInfo::sqlite(attach)
                                               : db::ConnectionInfo::postgres(testServer(), attach);
    } else if (backend == db::Backend::SQLite) {
        info_ = db::ConnectionInfo::sqlite(dir_.filePath(QStringLiteral("data.db")));
    } else {
        const QString server = dataServer();
        if (server.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server of the test's own";
        info_ = db::ConnectionInfo::postgres(server, QStringLiteral("raridi_t_%1_%2").arg(::getpid()).arg(++counter));
        db::Schema::dropDataFile(info_); // a leftover of an earlier run under the same pid
    }
    if (!attached_)
        db::Schema::createDataFile(info_);
    cnn_ = db::Connection::open(info_);
}

// The books of the test's own data file, as the test left it (BooksCheck.h): each fault a
// failure of the test. Not for a test that failed fatally (its file is half made), nor
// one that left its file spoiled on purpose (leaveBooksUnchecked).
namespace {

void checkBooks(const db::ConnectionInfo &info)
{
    // Read before checkBooksAgain() is called, and that call stands before the early return, so it
    // is made after skipped and failed tests too.
    const bool wanted = !booksLeftUnchecked() && !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure();
    checkBooksAgain();
    if (!wanted || (info.path.isEmpty() && info.database.isEmpty()))
        return;
    // An exception is turned into a failure here so that TearDown goes on to drop the files.
    try {
        db::Connection file = db::Connection::open(info);
        const QStringList faults = booksFaults(file);
        // A badly spoiled file must not flood the log: with 15 faults, twelve are listed and one
        // line tells of "3 more faults".
        for (qsizetype i = 0; i < faults.size() && i < 12; ++i)
            ADD_FAILURE() << "the books of the test's data file: " << faults[i].toStdString();
        if (faults.size() > 12)
            ADD_FAILURE() << "the books of the test's data file: " << faults.size() - 12 << " more faults";
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the books of the test's data file could not be read: " << e.what();
    }
}

} // namespace

void DbTest::TearDown()
{
    // Closed before the drop further down, since PostgreSQL does not drop a database that still
    // has a session on it. checkBooks opens and closes a connection of its own in between.
    cnn_.close();
    // The file belongs to the parent, which may still be using it and does the check and the
    // removal itself.
    if (attached_) {
        checkBooksAgain();
        return;
    }
    checkBooks(info_);
    try {
        for (const auto &info : extra_)
            db::Schema::dropDataFile(info);
        if (!info_.path.isEmpty() || !info_.database.isEmpty())
            db::Schema::dropDataFile(info_);
    } catch (const db::Error &e) {
        ADD_FAILURE() << "could not remove the test data file: " << e.what();
    }
}

db::Connection DbTest::openSecond() const { return db::Connection::open(info_); }

db::ConnectionInfo DbTest::makeDataFile(const QString &name)
{
    // Named after the test's own file so that parallel runs do not meet: on PostgreSQL, "Other"
    // beside raridi_t_4711_1 becomes raridi_t_4711_1_other. It takes its backend from info_, so
    // SetUp must have run.
    db::ConnectionInfo info;
    if (onPostgres())
        info = db::ConnectionInfo::postgres(info_.server, info_.database + QLatin1Char('_') + name.toLower());
    else
        info = db::ConnectionInfo::sqlite(dir_.filePath(name + QStringLiteral(".db")));
    // Dropped first, so that asking for the same name again gives a fresh file and not the old
    // rows.
    db::Schema::dropDataFile(info);
    db::Schema::createDataFile(info);
    extra_.push_back(info);
    return info;
}

std::unique_ptr<QProcess> DbTest::startChild(const QString &test, const QString &role,
                                             const QStringList &env) const
{
    // The caller owns the process and must keep the pointer until the child has ended: destroying
    // a QProcess kills what it still runs.
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kAttachVar), onPostgres() ? info_.database : info_.path);
    e.insert(QString::fromLatin1(kRoleVar), role);
    // Inserted after the attach and role values, so an entry of the same name replaces them;
    // rowsReadByAnotherProgram relies on this to name another file.
    for (const QString &kv : env) {
        // Only the first "=" parts name and value, so SQL such as "... WHERE Sno=1" arrives whole.
        // An entry with no "=" or no name is passed over.
        const qsizetype eq = kv.indexOf(QLatin1Char('='));
        if (eq > 0)
            e.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p->setProcessEnvironment(e);
    // Kept apart so that warnings on stderr cannot break into the rows read from stdout.
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(selfExecutable(), {QStringLiteral("--gtest_filter=") + test});
    p->waitForStarted();
    return p;
}

bool DbTest::waitForSignFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFileInfo::exists(path); ++i)
        QThread::msleep(1);
    // Looked at once more because the loop can end on its count straight after a sleep, without
    // having seen a file that came during it.
    return QFileInfo::exists(path);
}

QStringList DbTest::rowsReadByAnotherProgram(const QString &sql, const db::ConnectionInfo &file) const
{
    QStringList env{QString::fromLatin1(kReadVar) + QLatin1Char('=') + sql};
    // The default argument has neither path nor database: nothing is added, and the child attaches
    // to this test's file. For another file the backend goes along too, as it may differ from this
    // run's.
    if (!file.path.isEmpty() || !file.database.isEmpty()) {
        const bool sqlite = file.backend == db::Backend::SQLite;
        env << QStringLiteral("RARIDI_TEST_BACKEND=") + (sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"))
            << QString::fromLatin1(kAttachVar) + QLatin1Char('=') + (sqlite ? file.path : file.database);
    }
    auto p = startChild(QStringLiteral("AnotherProgram.ReadsAndCloses"), QString::fromLatin1(kReaderRole), env);
    if (!p->waitForFinished(120000)) {
        ADD_FAILURE() << "the other program did not end";
        p->kill();
        p->waitForFinished();
        return {};
    }
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    // An expectation, not an assertion: a failed child fails the test, but the rows it printed are
    // still returned.
    EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
    QStringList rows;
    // GoogleTest writes its own progress to the same stdout, so only marked lines count: "ROW
    // 1|PATNA" gives "1|PATNA".
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ROW ")))
            rows << line.mid(4);
    return rows;
}

namespace {

class AnotherProgram : public DbTest {};

// Run only by rowsReadByAnotherProgram: the data file opened by SetUp, the rows read
// and printed, the file closed by TearDown as the process ends.
TEST_F(AnotherProgram, ReadsAndCloses)
{
    // In an ordinary run of the suite the role is empty, and the test skips itself. Its suite and
    // test name must stay equal to the filter given to startChild.
    if (childRole() != QLatin1String(kReaderRole))
        GTEST_SKIP() << "runs only as the other program of rowsReadByAnotherProgram";
    auto rs = cnn().query(qEnvironmentVariable(kReadVar));
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.text(i);
        std::printf("ROW %s\n", qPrintable(cells.join(QLatin1Char('|'))));
    }
    std::fflush(stdout);
}

} // namespace

} // namespace raridi::test
