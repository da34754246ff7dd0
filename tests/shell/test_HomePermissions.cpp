// A new home holds the school's records and the database password: its folder and
// its files are for their owner alone, whatever the umask of the run.

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StructureCheck.h"
#include "platform/ComputerName.h"
#include "shell/DataFiles.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace raridi;
using namespace raridi::shell;

namespace {

int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

class UmaskScope {
public:
    explicit UmaskScope(mode_t m) : old_(::umask(m)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(HomePermissions, ANewHomeAndItsDataFilesAreTheOwnersAlone)
{
    if (!qEnvironmentVariable("RARIDI_TEST_BACKEND").isEmpty()
        && qEnvironmentVariable("RARIDI_TEST_BACKEND") != QLatin1String("sqlite"))
        GTEST_SKIP() << "the files of the SQLite backend";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    common::resetInstallConfig(); // the home's own raridi.ini
    for (const mode_t mask : {mode_t(0), mode_t(022)}) {
        UmaskScope scope(mask);
        const QString home = dir.path() + QStringLiteral("/office%1").arg(mask);
        auto files = prepareHome(home);
        const QString org = QStringLiteral("ABC2024");
        files->create(org);
        {
            // An open connection brings the write-ahead log and its index.
            db::Connection main = files->openMain();
            db::Connection cnn = files->open(org);
            cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Cn) VALUES ('A1', 'X')"));
            main.scalar(QStringLiteral("SELECT COUNT(*) FROM Master"));

            struct Case {
                QString path;
                int mode;
            };
            const Case cases[] = {
                {home, 0700},
                {home + QStringLiteral("/Backup"), 0700},
                {home + QStringLiteral("/Reports"), 0700},
                {home + QStringLiteral("/raridi.ini"), 0600},
                {home + QStringLiteral("/Main.db"), 0600},
                {home + QStringLiteral("/Main.db-wal"), 0600},
                {home + QStringLiteral("/Main.db-shm"), 0600},
                {home + QStringLiteral("/ABC2024.db"), 0600},
                {home + QStringLiteral("/ABC2024.db-wal"), 0600},
                {home + QStringLiteral("/ABC2024.db-shm"), 0600},
            };
            for (const Case &c : cases)
                EXPECT_EQ(modeOf(c.path), c.mode) << qPrintable(c.path) << " umask " << mask;
        }

        // The copies made of a data file: before a delete, and before a structure
        // upgrade.
        const QString copy = files->backup(org);
        EXPECT_TRUE(copy.startsWith(home + QStringLiteral("/Backup/"))) << qPrintable(copy);
        EXPECT_EQ(modeOf(copy), 0600) << qPrintable(copy);
        {
            db::Connection cnn = files->open(org);
            cnn.execScript(QStringLiteral("DROP TABLE Company"));
        }
        const common::UpgradeResult r = common::upgradeStructureInPlace(files->info(org), QDate(2024, 5, 6));
        ASSERT_EQ(r.outcome, common::UpgradeResult::Upgraded) << qPrintable(r.message);
        EXPECT_EQ(modeOf(r.safetyCopy), 0600) << qPrintable(r.safetyCopy);
    }
    platform::setComputerName(QString());
    common::app().appPath.clear();
}

} // namespace
