// The run lock: a run's id, and how another run of the same home folder tells a live
// run from an ended one by its lock file.

#include "platform/RunLock.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace raridi::platform;

namespace {

TEST(RunLock, StatesOfRunsSeenFromAHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(runId()).hasMatch());
    EXPECT_EQ(runId(), runId());
    EXPECT_FALSE(holdRunLock(QString())) << "no lock file in the working folder by accident";
    ASSERT_TRUE(holdRunLock(home.path()));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Runs/") + runId() + QStringLiteral(".run"))));

    const QString ended = QStringLiteral("00000000000000000000000000000001");
    const QString held = QStringLiteral("00000000000000000000000000000002");
    QFile(home.filePath(QStringLiteral("Runs/") + ended + QStringLiteral(".run"))).open(QIODevice::WriteOnly);
    // A lock held by another open file description stands for a live process.
    const QByteArray heldPath = QFile::encodeName(home.filePath(QStringLiteral("Runs/") + held + QStringLiteral(".run")));
    const int fd = ::open(heldPath.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    struct Case {
        const char *what;
        QString run;
        RunState state;
    };
    const Case cases[] = {
        {"this run", runId(), RunState::Live},
        {"this run, written with blanks", QStringLiteral("  ") + runId(), RunState::Live},
        {"a run whose file nobody holds", ended, RunState::Ended},
        {"a run whose file is held", held, RunState::Live},
        {"a run without a file here", QStringLiteral("00000000000000000000000000000003"), RunState::Unknown},
        {"not a run id (no path is made of it)", QStringLiteral("../../etc/passwd"), RunState::Unknown},
        {"blank", QString(), RunState::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runState(home.path(), c.run), c.state) << c.what;
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Runs/") + ended + QStringLiteral(".run"))))
        << "an ended run's file goes";
    EXPECT_EQ(runState(home.path(), ended), RunState::Unknown);
    ::close(fd);
    EXPECT_EQ(runState(home.path(), held), RunState::Ended) << "the process holding it ended";
}

// The folder of the runs' lock files is the program's own: made for its owner alone, or
// brought to it when it was readable by all, whatever the umask; so are the files in it.
TEST(RunLock, TheRunsFolderIsTheOwnersAlone)
{
    const raridi::test::FolderCase cases[] = {
        {"made, umask 000", 0, 0},
        {"there, readable by all", 022, 0755},
        {"there, open to all, umask 000", 0, 0777},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home; // a new one each time: a run marks a folder once
        ASSERT_TRUE(home.isValid());
        const QString runs = home.filePath(QStringLiteral("Runs"));
        ASSERT_TRUE(c.prepare(runs));
        {
            raridi::test::UmaskScope mask(c.umask);
            ASSERT_TRUE(holdRunLock(home.path()));
        }
        EXPECT_EQ(raridi::test::modesOtherThan(runs, 0700, 0600), "");
        EXPECT_TRUE(QFile::exists(runs + QLatin1Char('/') + runId() + QStringLiteral(".run")));
    }
}

} // namespace
