/*
 * Gives each test its own DataFiles over a temporary folder, or over a PostgreSQL server under a
 * name prefix. SetUp settles backend, server and prefix before it calls makeFiles, which reads all
 * three; TearDown finds the databases again by that prefix.
 */
#include "ShellFixture.h"

#include "db/Schema.h"

#include <QApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>

namespace raridi::test {


void ShellHome::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    postgres_ = qEnvironmentVariable("RARIDI_TEST_BACKEND") == QLatin1String("postgres");
    if (postgres_) {
        server_ = qEnvironmentVariable("RARIDI_TEST_PG");
        if (server_.isEmpty())
            GTEST_SKIP() << "no PostgreSQL test server (RARIDI_TEST_PG is not set)";
        // The process id and a random number keep apart the names of runs that share a server.
        prefix_ = QStringLiteral("rt_shell_%1_%2_")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->bounded(1000000));
    }
    files_ = makeFiles();
}

std::unique_ptr<shell::DataFiles> ShellHome::makeFiles() const
{
    if (postgres_)
        return shell::postgresDataFiles(dir_.path(), server_, QString(), prefix_);
    return shell::sqliteDataFiles(dir_.path());
}

void ShellHome::TearDown()
{
    // GoogleTest calls TearDown even after a skip in SetUp, and server_ is empty then.
    if (!postgres_ || server_.isEmpty())
        return;
    try {
        auto admin = db::Connection::open(db::ConnectionInfo::postgres(server_, QStringLiteral("postgres")));
        auto rs = admin.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"),
                              {prefix_ + QStringLiteral("%")});
        QStringList names;
        while (rs.next())
            names << rs.text("datname");
        admin.close();
        for (const QString &n : names)
            db::Schema::dropDataFile(db::ConnectionInfo::postgres(server_, n));
    } catch (const db::Error &) {
    }
}

} // namespace raridi::test
