// The backup after login: what the copy holds, that it opens with the same rows, and
// what the window does on Yes, No and a destination that cannot take a backup.

#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "platform/Settings.h"
#include "support/BooksCheck.h"
#include "support/FileModes.h"
#include "support/FullDisk.h"
#include "support/Widgets.h"
#include "tools/FrmBackup.h"
#include "tools/ModBackup.h"
#include "tools/ModServices.h"
#include "tools/RegisterTools.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QLineEdit>
#include <QComboBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <cstdio>
#include <latch>
#include <thread>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;
using test::find;

namespace {

class Backup : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
        seedRows();
        home = tempDir();
        QDir(home).mkpath(QStringLiteral("Reports"));
        QDir(home).mkpath(QStringLiteral("Front"));
        writeFile(home + QStringLiteral("/Reports/FeeReceipt.json"), "{}");
        writeFile(home + QStringLiteral("/Front/school.jpg"), "JPEG");
        writeFile(home + QStringLiteral("/raridi.ini"), "; installation settings\n");
        const db::ConnectionInfo main = db::ConnectionInfo::sqlite(home + QStringLiteral("/Main.db"));
        db::Schema::createDataFile(main);
        db::Connection m = db::Connection::open(main);
        m.exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile) VALUES ('1', 'SUNRISE PUBLIC SCHOOL', 'data')"));
        dest = tempDir() + QStringLiteral("/usb");
        QDir().mkpath(dest);
    }
    void TearDown() override
    {
        platform::Settings::setPath(QString());
        common::hooks::resetAll();
        DataToolsTest::TearDown();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList backups() const { return QDir(dest + QStringLiteral("/Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    QString home;
    QString dest;
};

TEST_F(Backup, TheCopyOpensWithTheSameRows)
{
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (4, ?, 1)"), {QStringLiteral("ARA | BHOJPUR")});
    const QDateTime when(QDate(2026, 12, 17), QTime(8, 45));
    const BackupResult r = BackupProgramFolder(currentBackupRequest(dest), when);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.folder, dest + QStringLiteral("/Backup/1712260845"));
    EXPECT_EQ(backups(), QStringList{QStringLiteral("1712260845")});

    db::Connection copy = db::Connection::open(db::ConnectionInfo::sqlite(r.folder + QStringLiteral("/data.db")));
    for (const QString &table : {QStringLiteral("City"), QStringLiteral("Class"), QStringLiteral("State"),
                                 QStringLiteral("XXX"), QStringLiteral("Userlog"), QStringLiteral("Raridi")})
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLongLong(), rows(table)) << qPrintable(table);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = 4")).toString(), QStringLiteral("ARA | BHOJPUR"));
    db::Connection main = db::Connection::open(db::ConnectionInfo::sqlite(r.folder + QStringLiteral("/Main.db")));
    EXPECT_EQ(main.scalar(QStringLiteral("SELECT Name FROM Master")).toString(), QStringLiteral("SUNRISE PUBLIC SCHOOL"));
    EXPECT_TRUE(QFile::exists(r.folder + QStringLiteral("/Reports/FeeReceipt.json")));
    EXPECT_TRUE(QFile::exists(r.folder + QStringLiteral("/Front/school.jpg")));
    // The installation settings hold the database password: never copied.
    EXPECT_FALSE(QFile::exists(r.folder + QStringLiteral("/raridi.ini")));

}

// Two organisations of one home (this year's data file and last year's) backed up into
// one destination in the same minute, at the same moment: each backup has a folder of
// its own, and neither replaces or removes the other's; a third of that minute comes
// after them, and the first two keep what they copied.
TEST_F(Backup, BackupsOfOneMinuteEachKeepAFolderOfTheirOwn)
{
    // Pictures enough that the two backups are at work at the same time.
    for (int i = 0; i < 200; ++i)
        writeFile(home + QStringLiteral("/Front/pupil%1.jpg").arg(i, 3, 10, QLatin1Char('0')), QByteArray(32 * 1024, 'J'));
    const db::ConnectionInfo lastYear = makeDataFile(QStringLiteral("bk2"));
    {
        db::Connection c = db::Connection::open(lastYear);
        c.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (9, 'LAST YEAR', 1)"));
    }
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (8, 'THIS YEAR', 1)"));
    const QDateTime when(QDate(2026, 12, 17), QTime(11, 30));
    auto request = [&](const db::ConnectionInfo &file, const QString &name) {
        BackupRequest req = currentBackupRequest(dest);
        req.dataFile = file;
        req.dataFileName = name;
        return req;
    };
    const BackupRequest requests[] = {request(dataFile(), QStringLiteral("BK3")), request(lastYear, QStringLiteral("BK2"))};
    BackupResult results[2];
    {
        std::latch start(2);
        std::vector<std::thread> backups;
        for (int i = 0; i < 2; ++i)
            backups.emplace_back([&, i] {
                start.arrive_and_wait();
                results[i] = BackupProgramFolder(requests[i], when);
            });
        for (std::thread &t : backups)
            t.join();
    }
    const QString stamp = dest + QStringLiteral("/Backup/1712261130");
    for (const BackupResult &r : results)
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(QSet<QString>({results[0].folder, results[1].folder}), QSet<QString>({stamp, stamp + QStringLiteral("_2")}));
    const BackupResult third = BackupProgramFolder(request(dataFile(), QStringLiteral("BK3")), when);
    ASSERT_TRUE(third.ok) << qPrintable(third.message);
    EXPECT_EQ(third.folder, stamp + QStringLiteral("_3"));
    EXPECT_EQ(backups(), (QStringList{QStringLiteral("1712261130"), QStringLiteral("1712261130_2"),
                                      QStringLiteral("1712261130_3")}));

    const std::tuple<QString, QString, const char *> kept[] = {{results[0].folder, QStringLiteral("BK3"), "THIS YEAR"},
                                                               {results[1].folder, QStringLiteral("BK2"), "LAST YEAR"},
                                                               {third.folder, QStringLiteral("BK3"), "THIS YEAR"}};
    for (const auto &[folder, name, city] : kept) {
        SCOPED_TRACE(qPrintable(folder));
        QStringList there = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        there.sort();
        EXPECT_EQ(there, (QStringList{name + QStringLiteral(".db"), QStringLiteral("Front"), QStringLiteral("Main.db"),
                                      QStringLiteral("Reports")}));
        EXPECT_EQ(QDir(folder + QStringLiteral("/Front")).entryList(QDir::Files).size(), 201);
        db::Connection copy = db::Connection::open(db::ConnectionInfo::sqlite(folder + QLatin1Char('/') + name + QStringLiteral(".db")));
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode IN (8, 9)")).toString(), QString::fromLatin1(city));
    }
}

// A destination whose disk fills up under the backup is named, with what to do, never
// in the engine's words; nothing of the backup is left there.
TEST_F(Backup, AFullDiskAtTheDestinationIsSaidPlainlyAndLeavesNothing)
{
    BackupResult r;
    {
        test::FullDisk full(dest, 8192);
        r = BackupProgramFolder(currentBackupRequest(dest), QDateTime(QDate(2026, 12, 17), QTime(9, 10)));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("the disk that holds %1 is full, so the data file could not be copied there (nothing "
                                        "of this backup is left there): make room on that disk or choose another "
                                        "destination, and back up again")
                             .arg(QDir::toNativeSeparators(dest + QStringLiteral("/Backup"))));
    EXPECT_EQ(QDir(dest + QStringLiteral("/Backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// A backup's data file (on PostgreSQL too, where it is an SQLite file) gives its rows
// back to the data file through Copy Records, the way back that the guide describes.
TEST_F(Backup, ItsDataFileGivesItsRowsBackThroughCopyRecords)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Amount) VALUES (12, '2024-05-02', 500, 150000)"));
    const BackupResult r = BackupProgramFolder(currentBackupRequest(dest), QDateTime(QDate(2026, 12, 17), QTime(9, 40)));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // Lost since: a city and the receipt.
    cnn().execScript(QStringLiteral("DELETE FROM City WHERE Citycode = 2; DELETE FROM [Money]"));
    closeAll();
    const ToolOutcome back = copyRecords(db::ConnectionInfo::sqlite(r.folder + QStringLiteral("/data.db")), dataFile(),
                                         {QStringLiteral("CITY"), QStringLiteral("MONEY")},
                                         QDateTime(QDate(2026, 12, 17), QTime(9, 45)));
    ASSERT_TRUE(back.ok()) << qPrintable(back.message);
    if (onPostgres())
        dropAfter(back.safetyCopy);
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("City")), 3);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = 2")).toString(), QStringLiteral("RANCHI"));
    auto receipt = cnn().query(QStringLiteral("SELECT Sdate, Amount FROM [Money] WHERE Sno = 12"));
    ASSERT_TRUE(receipt.next());
    EXPECT_EQ(receipt.date(0), Date(2024, 5, 2));
    EXPECT_EQ(receipt.money(1), Money::fromPaise(150000));
}

// A database found among the layouts and pictures is copied through SQLite, also while
// a connection has it open: the copy holds what its -wal holds, and the connection
// keeps its locks (another program that opens and closes the file meanwhile leaves its
// -wal). A file that only bears such a name (Windows' picture cache) goes as it is.
TEST_F(Backup, ADatabaseAmongThePicturesIsCopiedThroughSqlite)
{
    const db::ConnectionInfo gallery = db::ConnectionInfo::sqlite(home + QStringLiteral("/Front/gallery.db"));
    db::Schema::createDataFile(gallery);
    db::Connection open = db::Connection::open(gallery);
    open.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
    writeFile(home + QStringLiteral("/Front/Thumbs.db"), "not a database");

    const BackupResult r = BackupProgramFolder(currentBackupRequest(dest), QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(rowsReadByAnotherProgram(QStringLiteral("SELECT Class FROM Class"), gallery), QStringList{"NURSERY"});
    EXPECT_TRUE(QFile::exists(gallery.path + QStringLiteral("-wal"))) << "the other program removed the -wal of the open file";
    const QString copied = r.folder + QStringLiteral("/Front/gallery.db");
    for (const char *side : {"-wal", "-shm"})
        EXPECT_FALSE(QFile::exists(copied + QLatin1String(side))) << side;
    db::Connection copy = db::Connection::open(db::ConnectionInfo::sqlite(copied));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Class FROM Class")).toString(), QStringLiteral("NURSERY"));
    QFile thumbs(r.folder + QStringLiteral("/Front/Thumbs.db"));
    ASSERT_TRUE(thumbs.open(QIODevice::ReadOnly));
    EXPECT_EQ(thumbs.readAll(), QByteArray("not a database"));
}

// A backup holds every pupil's fees: its folders are the clerk's alone (0700) and so is
// every file in it (0600), whatever the umask, whatever the layouts and pictures it
// copies allow, and a Backup folder that was open to all is brought to his alone.
TEST_F(Backup, TheCopyIsTheClerksAloneWhateverTheUmask)
{
    for (const char *shared : {"/Reports/FeeReceipt.json", "/Front/school.jpg"})
        ASSERT_EQ(::chmod(QFile::encodeName(home + QLatin1String(shared)).constData(), 0644), 0) << shared;
    const QString backupDir = dest + QStringLiteral("/Backup");
    const test::FolderCase cases[] = {
        {"umask 022, a new Backup folder", 022, 0},
        {"umask 000, a Backup folder open to all", 0, 0777},
        {"umask 000, a Backup folder readable by all", 0, 0755},
    };
    int minute = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.prepare(backupDir));
        BackupResult r;
        {
            test::UmaskScope mask(c.umask);
            r = BackupProgramFolder(currentBackupRequest(dest), QDateTime(QDate(2026, 12, 17), QTime(10, ++minute)));
        }
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        for (const char *copied : {"/data.db", "/Main.db", "/Reports/FeeReceipt.json", "/Front/school.jpg"})
            EXPECT_TRUE(QFile::exists(r.folder + QLatin1String(copied))) << copied;
        EXPECT_EQ(test::modesOtherThan(backupDir, 0700, 0600), "");
    }
}

TEST_F(Backup, BackupFolderOfADestination)
{
    QDir().mkpath(dest + QStringLiteral("/BACKUP"));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("E:\\"), QStringLiteral("E:/Backup")},
        {QStringLiteral("E:"), QStringLiteral("E:/Backup")},
        {QStringLiteral("  E:\\Data  "), QStringLiteral("E:\\Data/Backup")},
        {dest + QStringLiteral("/"), dest + QStringLiteral("/BACKUP")}, // the one there, in its own case
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(backupFolderOf(given), expected) << qPrintable(given);
}

TEST_F(Backup, TheWindowAsksRemembersAndCopies)
{
    FrmBackup w;
    test::showWindow(&w);
    EXPECT_EQ(find<QLineEdit>(&w, QStringLiteral("Text1"))->text(), QDir::toNativeSeparators(home));
    auto *text2 = find<QLineEdit>(&w, QStringLiteral("Text2"));
    text2->setText(dest);

    msgs->no();
    test::click(find<QPushButton>(&w, QStringLiteral("Command5")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_NE(platform::GetAppSetting(QStringLiteral("Brinor"), QStringLiteral("BkpDest")), dest);

    msgs->yes();
    test::pressKey(text2, Qt::Key_Return); // Enter in the destination box: Backup
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(w.lastBackupFolder(), dest + QStringLiteral("/Backup/") + backups().value(0));
    // The question asked twice, then where the backup went.
    EXPECT_EQ(msgs->count(), 3);
    EXPECT_EQ(msgs->last(), QStringLiteral("Backup Done In ") + QDir::toNativeSeparators(w.lastBackupFolder()));
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("Brinor"), QStringLiteral("BkpDest")), dest);

    // The next window starts on the remembered destination.
    FrmBackup next;
    EXPECT_EQ(find<QLineEdit>(&next, QStringLiteral("Text2"))->text(), dest);
}

TEST_F(Backup, TheFolderListsStartAtTheHomeFolderAndTheDestination)
{
    auto listed = [](QWidget *w, const char *name) {
        auto *view = find<QTreeView>(w, QString::fromLatin1(name));
        auto *model = static_cast<QFileSystemModel *>(view->model());
        return std::pair{model->filePath(view->rootIndex()), model->filePath(view->currentIndex())};
    };
    {
        SCOPED_TRACE("no destination remembered: the user's home folder");
        platform::SaveAppSetting(QStringLiteral("Brinor"), QStringLiteral("BkpDest"), QString());
        FrmBackup w;
        test::showWindow(&w);
        // The source list shows the home folder's own folders, not the whole file system.
        EXPECT_EQ(listed(&w, "Dir1").first, QDir::cleanPath(home));
        EXPECT_EQ(listed(&w, "Dir2").first, QDir::cleanPath(QDir::homePath()));
    }
    {
        SCOPED_TRACE("the destination remembered");
        rememberBackupDestination(dest);
        FrmBackup w;
        test::showWindow(&w);
        EXPECT_EQ(listed(&w, "Dir2").first, QDir::cleanPath(dest));
        EXPECT_EQ(find<QComboBox>(&w, QStringLiteral("Drive2"))->currentData().toString(), QDir::cleanPath(dest));
        EXPECT_EQ(find<QLineEdit>(&w, QStringLiteral("Text2"))->text(), dest);
    }
}

TEST_F(Backup, AFailedBackupIsShownAndLeavesNoFolder)
{
    // A file where the Backup folder would be made.
    writeFile(dest + QStringLiteral("/Backup"), "not a folder");
    FrmBackup w;
    test::showWindow(&w);
    find<QLineEdit>(&w, QStringLiteral("Text2"))->setText(dest);
    msgs->yes();
    test::click(find<QPushButton>(&w, QStringLiteral("Command5")));
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Backup Not Done: "))) << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().endsWith(QStringLiteral(" ???")));
    EXPECT_TRUE(QFileInfo(dest + QStringLiteral("/Backup")).isFile());
}

TEST_F(Backup, TheWindowComesAfterTheLogin)
{
    registerToolsScreens(ui::ScreenRegistry::instance());
    bool shown = false;
    test::whenModal(QStringLiteral("FrmBackup"), [&](QWidget *w) {
        shown = true;
        test::click(find<QPushButton>(w, QStringLiteral("Command4")));
    });
    common::hooks::runAfterLoginSteps(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(backups().isEmpty());
    // Left with Reject: the reminders that follow are shown.
    EXPECT_EQ(common::app().backupExit, common::AppState::BackupExit::Rejected);

    // A backup taken: the step says so, and the reminders are not shown after it.
    test::whenModal(QStringLiteral("FrmBackup"), [&](QWidget *w) {
        find<QLineEdit>(w, QStringLiteral("Text2"))->setText(dest);
        msgs->yes();
        test::click(find<QPushButton>(w, QStringLiteral("Command5")));
    });
    common::hooks::runAfterLoginSteps(nullptr);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_EQ(common::app().backupExit, common::AppState::BackupExit::Taken);
    ui::ScreenRegistry::instance().clear();
}

} // namespace

// Another program's Backup, started by TheNextBackupRemovesWhatAKilledOneLeft...: backs
// the tests' data file and the home folder's layouts and pictures up to the destination,
// at the moment given, and prints how it went: "DONE", or "FAILED" and the words.
TEST(BackupOtherProgram, Child)
{
    if (qEnvironmentVariable("RARIDI_TEST_CHILD").isEmpty())
        GTEST_SKIP() << "runs only as another program of the backup's tests";
    const QString attached = qEnvironmentVariable("RARIDI_TEST_ATTACH");
    BackupRequest req;
    req.dataFile = test::testBackend() == db::Backend::PostgreSQL ? db::ConnectionInfo::postgres(test::testServer(), attached)
                                                                  : db::ConnectionInfo::sqlite(attached);
    req.dataFileName = QStringLiteral("data");
    req.programFolder = qEnvironmentVariable("RARIDI_BACKUP_HOME");
    req.destination = qEnvironmentVariable("RARIDI_BACKUP_DEST");
    req.organisationList = db::ConnectionInfo::sqlite(req.programFolder + QStringLiteral("/Main.db"));
    const BackupResult r =
        BackupProgramFolder(req, QDateTime::fromString(qEnvironmentVariable("RARIDI_BACKUP_WHEN"), Qt::ISODate));
    std::printf("%s %s\n", r.ok ? "DONE" : "FAILED", qPrintable(r.message));
    std::fflush(stdout);
}

// A Backup killed while it writes leaves its half-written "<stamp>.part" folder on the
// backup disk: the next Backup removes it, so that nothing of it is left there to be
// taken for a backup; a backup that another program is writing at that moment is left to
// it, and it finishes.
TEST_F(Backup, TheNextBackupRemovesWhatAKilledOneLeftButNotOneBeingWritten)
{
    // Pictures enough that a backup takes a while, each file written through to the disk.
    for (int i = 0; i < 400; ++i)
        writeFile(home + QStringLiteral("/Front/pupil%1.jpg").arg(i, 3, 10, QLatin1Char('0')), QByteArray(64 * 1024, 'J'));
    const auto otherBackup = [&](const QTime &at) {
        return startChild(QStringLiteral("BackupOtherProgram.Child"), QStringLiteral("backup"),
                          {QStringLiteral("RARIDI_BACKUP_HOME=") + home, QStringLiteral("RARIDI_BACKUP_DEST=") + dest,
                           QStringLiteral("RARIDI_BACKUP_WHEN=") + QDateTime(QDate(2026, 12, 17), at).toString(Qt::ISODate)});
    };
    // The moment a program's backup has copied the data file and writes the pictures.
    const auto writingPictures = [&](const QString &stamp) {
        const QString front = dest + QStringLiteral("/Backup/") + stamp + QStringLiteral(".part/Front");
        for (int i = 0; i < 120000; ++i) {
            if (QFileInfo::exists(front + QStringLiteral("/pupil001.jpg")))
                return true;
            QThread::msleep(1);
        }
        return false;
    };

    auto killed = otherBackup(QTime(10, 0));
    ASSERT_TRUE(writingPictures(QStringLiteral("1712261000")));
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(dest + QStringLiteral("/Backup/1712261000.part"))) << "the killed backup's folder";

    auto running = otherBackup(QTime(10, 5));
    ASSERT_TRUE(writingPictures(QStringLiteral("1712261005")));
    const BackupResult r = BackupProgramFolder(currentBackupRequest(dest), QDateTime(QDate(2026, 12, 17), QTime(10, 10)));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_TRUE(running->waitForFinished(120000));
    const QString told = QString::fromUtf8(running->readAllStandardOutput());
    EXPECT_TRUE(told.contains(QLatin1String("DONE"))) << qPrintable(told);
    EXPECT_EQ(QDir(dest + QStringLiteral("/Backup")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("1712261005"), QStringLiteral("1712261010")}));
    for (const QString &stamp : {QStringLiteral("1712261005"), QStringLiteral("1712261010")}) {
        const QString folder = dest + QStringLiteral("/Backup/") + stamp;
        EXPECT_EQ(QDir(folder + QStringLiteral("/Front")).entryList(QDir::Files).size(), 401) << qPrintable(stamp);
        QStringList there = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        there.sort();
        EXPECT_EQ(there, (QStringList{QStringLiteral("Front"), QStringLiteral("Main.db"), QStringLiteral("Reports"),
                                      QStringLiteral("data.db")}))
            << qPrintable(stamp) << ": nothing but the backup";
    }
}
