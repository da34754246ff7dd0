// A new home holds the school's records and the database password: its folder and
// its files are for their owner alone, whatever the umask of the run; its organisation
// list is a file that the stock SQLite tools read and write.

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StructureCheck.h"
#include "platform/ComputerName.h"
#include "shell/DataFiles.h"
#include "shell/Startup.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::shell;
using raridi::test::modeOf;
using raridi::test::UmaskScope;

namespace {

// The suite's run on SQLite, whose data files are files of the home folder.
bool sqliteRun()
{
    const QString backend = qEnvironmentVariable("RARIDI_TEST_BACKEND");
    return backend.isEmpty() || backend == QLatin1String("sqlite");
}

TEST(HomePermissions, ANewHomeAndItsDataFilesAreTheOwnersAlone)
{
    if (!sqliteRun())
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
        const common::UpgradeResult r = common::upgradeStructureInPlace(files->info(org), QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
        ASSERT_EQ(r.outcome, common::UpgradeResult::Upgraded) << qPrintable(r.message);
        EXPECT_EQ(modeOf(r.safetyCopy), 0600) << qPrintable(r.safetyCopy);
    }
    platform::setComputerName(QString());
    common::app().appPath.clear();
}

// The organisation list is a plain SQLite file as well: an index that an earlier
// version made over the program's own functions is made again over SQLite's as the
// start prepares the home folder, so that the stock sqlite3 shell checks the file and
// writes into it.
TEST(HomePermissions, TheOrganisationListIsAPlainSqliteFile)
{
    if (!sqliteRun())
        GTEST_SKIP() << "the files of the SQLite backend";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    common::resetInstallConfig();
    const QString home = dir.path() + QStringLiteral("/office");
    prepareHome(home);
    const QString main = home + QStringLiteral("/Main.db");
    {
        db::Connection cnn = db::Connection::open(db::ConnectionInfo::sqlite(main));
        cnn.execScript(QStringLiteral(
            "DROP INDEX IF EXISTS Voucherdetail_refnum; DROP INDEX IF EXISTS Voucherdetail_refnumber; "
            "CREATE INDEX Voucherdetail_refnumber ON Voucherdetail (rtrim(upper(trim(Voucherno)), '0123456789'), "
            "val(substr(upper(trim(Voucherno)), length(rtrim(upper(trim(Voucherno)), '0123456789')) + 1)))"));
    }
    prepareHome(home);
    auto shell = [&](const QString &sql) {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {main, sql});
        EXPECT_TRUE(p.waitForFinished(60000));
        return (p.readAllStandardOutput() + p.readAllStandardError()).trimmed().toStdString();
    };
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(shell(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Pcode) VALUES ('MADJ1', 1)")), "");
    platform::setComputerName(QString());
    common::app().appPath.clear();
}

} // namespace
