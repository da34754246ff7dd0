// Opening an organisation's data file for the run: checked, upgraded when the user
// agrees, connected, handed on to the report library; a failure is said and leaves
// no connection behind.

#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/StartupHooks.h"

#include "common/NumberReservation.h"
#include "common/ProgramRelease.h"
#include "common/StructureCheck.h"
#include "db/Date.h"
#include "platform/ComputerName.h"
#include "platform/InstallConfig.h"
#include "platform/RunLock.h"
#include "support/FullDisk.h"
#include "support/TestDb.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"

#include <QDir>
#include <chrono>
#include <future>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace raridi;
using namespace raridi::common;

namespace {

class OpenData : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        cnn().close();
        app().appPath = tempDir();
        platform::InstallConfig cfg;
        cfg.setDatabasePassword(QStringLiteral("not-for-eyes-19char"));
        if (onPostgres()) {
            // The test server: "host=... port=... user=... dbname=...".
            cfg.setBackend(platform::Backend::Postgres);
            for (const QString &part : test::testServer().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
                if (key == QLatin1String("host"))
                    cfg.setHost(value);
                else if (key == QLatin1String("port"))
                    cfg.setPort(value.toInt());
                else if (key == QLatin1String("user"))
                    cfg.setUser(value);
            }
        }
        setInstallConfig(cfg);
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            shown << r.text;
            return ui::MsgAnswer{answer, {}};
        });
        setDataFileOpenedHook([this](const db::ConnectionInfo &info) { handedOn.push_back(info); });
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            setDataFileClosingHook({});
            setDataFileOpenedHook({});
            hooks::resetAll();
            CloseDataFile();
            ui::Msg::setHandler(previous_);
            for (const QString &name : made_) {
                for (const QString &copy : safetyCopiesOf(dataFileInfo(name)))
                    db::Schema::dropDataFile(onPostgres() ? db::ConnectionInfo::postgres(dataFile().server, copy)
                                                          : db::ConnectionInfo::sqlite(copy));
                db::Schema::dropDataFile(dataFileInfo(name));
            }
            resetInstallConfig();
            app().appPath.clear();
        }
        DbTest::TearDown();
    }

    QString makeOrganisation(const char *stem)
    {
        const QString name = QStringLiteral("%1%2x%3").arg(QLatin1String(stem)).arg(::getpid()).arg(made_.size());
        db::Schema::dropDataFile(dataFileInfo(name));
        db::Schema::createDataFile(dataFileInfo(name));
        made_ << name;
        return name;
    }

    QStringList shown;
    bool answer = true;
    std::vector<db::ConnectionInfo> handedOn;

private:
    QStringList made_;
    ui::Msg::Handler previous_;
};

bool sameFile(const db::ConnectionInfo &a, const db::ConnectionInfo &b)
{
    return a.backend == b.backend && a.path == b.path && a.database == b.database;
}

TEST_F(OpenData, OpensTheFileAndHandsItOn)
{
    const QString name = makeOrganisation("Org");
    app().dialogOK = true;
    ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('\n'));
    EXPECT_TRUE(shown.isEmpty()); // an up-to-date file opens without a question
    EXPECT_FALSE(app().dialogOK);
    EXPECT_EQ(app().dataPath, tempDir() + QLatin1Char('/') + name);
    EXPECT_EQ(app().dataFile, name);
    ASSERT_TRUE(Cnn().isOpen());
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 0);
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_TRUE(sameFile(handedOn[0], dataFileInfo(name)));
    EXPECT_TRUE(sameFile(app().connInfo, dataFileInfo(name)));
    EXPECT_FALSE(handedOn[0].describe().contains(QLatin1String("not-for-eyes")));
}

TEST_F(OpenData, EveryOpeningRunsTheDataFileStepsOnTheOpenedFile)
{
    // A step adds the rows every data file must hold; one that fails (a read-only
    // file) does not stop the opening.
    hooks::addDataFileStep([](db::Connection &) { throw db::Error(QStringLiteral("attempt to write a readonly database")); });
    int runs = 0;
    hooks::addDataFileStep([&runs](db::Connection &cnn) {
        ++runs;
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toInt() == 0)
            cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    });
    const QString name = makeOrganisation("Steps");
    ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('\n'));
    ASSERT_TRUE(OpenDataFile(name));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toInt(), 1);
    EXPECT_TRUE(shown.isEmpty());
}

// Each receipt bears a mark of its own: the file refuses a second receipt under a mark one
// already bears (a new file has the index from the template). A file made before the index
// whose receipts already share a mark opens without it, naming those receipts, at each
// opening until one of them is put right; the next opening then makes the index.
TEST_F(OpenData, EachReceiptBearsItsOwnMarkAndCopiesAreNamedAtOpening)
{
    const QString name = makeOrganisation("Marks");
    const auto receipt = [](db::Connection &c, qint64 sno, const char *mark) {
        c.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Amount, Docmark) VALUES (?, '2024-06-15', 10000, ?)"),
               {sno, QString::fromLatin1(mark)});
    };
    const auto uniqueIndex = [&](db::Connection &c) {
        return c.scalar(onPostgres() ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                                      "AND indexdef LIKE 'CREATE UNIQUE INDEX%' AND indexdef LIKE '%docmark%'")
                                     : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                                                      "'CREATE UNIQUE INDEX%' AND lower(sql) LIKE '%docmark%'"))
                   .toInt()
               == 1;
    };
    {
        db::Connection c = db::Connection::open(dataFileInfo(name));
        EXPECT_TRUE(uniqueIndex(c));
        receipt(c, 1, "A1");
        EXPECT_THROW(receipt(c, 2, "A1"), db::UniqueViolation);
        // As a file of the previous structure holds them: two receipts sharing a mark.
        const QString index = c.scalar(onPostgres() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                                                     "current_schema() AND indexdef LIKE 'CREATE UNIQUE INDEX%' "
                                                                     "AND indexdef LIKE '%docmark%'")
                                                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                                     "sql LIKE 'CREATE UNIQUE INDEX%' AND lower(sql) LIKE "
                                                                     "'%docmark%'"))
                                  .toString();
        ASSERT_FALSE(index.isEmpty());
        c.execScript(QStringLiteral("DROP INDEX ") + index);
        receipt(c, 2, "A1");
        receipt(c, 3, "B3");
    }
    const QString words = QStringLiteral(
        "Some receipts of this data file are copies of one receipt (they bear one identity), so that no import can tell "
        "them apart:\rReceipts 1 and 2\rFor each: if the pupil paid once, delete the copy taken in error (Fees > Money "
        "Receipt); if she paid twice, delete one of them and take that payment again, so that it has an identity of its "
        "own. The file is checked again at its next opening.");
    for (int opening = 0; opening < 2; ++opening) {
        shown.clear();
        ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('\n'));
        EXPECT_EQ(shown.join(QLatin1Char('\n')).toStdString(), words.toStdString());
        EXPECT_FALSE(uniqueIndex(Cnn()));
        EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toInt(), 3);
    }
    Cnn().exec(QStringLiteral("DELETE FROM [Money] WHERE Sno = 2"));
    shown.clear();
    ASSERT_TRUE(OpenDataFile(name));
    EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join('\n'));
    EXPECT_TRUE(uniqueIndex(Cnn()));
    EXPECT_THROW(receipt(Cnn(), 4, "B3"), db::UniqueViolation);
}

TEST_F(OpenData, ASecondFileReplacesTheFirst)
{
    const QString first = makeOrganisation("Org"), second = makeOrganisation("Org");
    ASSERT_TRUE(OpenDataFile(first));
    Cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Cn) VALUES ('A1', 'X')"));
    ASSERT_TRUE(OpenDataFile(second));
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 0);
    ASSERT_EQ(handedOn.size(), 2u);
    EXPECT_TRUE(sameFile(handedOn[1], dataFileInfo(second)));
    EXPECT_EQ(app().dataFile, second);
}

TEST_F(OpenData, AMissingFileIsReportedAndLeavesNoConnection)
{
    const QString first = makeOrganisation("Org");
    ASSERT_TRUE(OpenDataFile(first));
    struct Case {
        QString name;
    };
    const Case cases[] = {{QStringLiteral("NoSuchOrg%1").arg(::getpid())}, {QStringLiteral("../Escape")},
                          {QString()}, {QStringLiteral("a/b")}};
    for (const auto &c : cases) {
        shown.clear();
        EXPECT_FALSE(OpenDataFile(c.name)) << qPrintable(c.name);
        ASSERT_EQ(shown.size(), 1) << qPrintable(c.name);
        EXPECT_TRUE(shown[0].startsWith(QLatin1String("The data file could not be opened: "))) << qPrintable(shown[0]);
        EXPECT_FALSE(shown[0].contains(QLatin1String("not-for-eyes")));
        EXPECT_FALSE(Cnn().isOpen());
        EXPECT_TRUE(app().dataFile.isEmpty());
    }
    EXPECT_EQ(handedOn.size(), 1u);
}

TEST_F(OpenData, ConnectionsToOtherFilesOfTheProgramFolder)
{
    const QString name = makeOrganisation("Org");
    // Before any data file is open only the program folder is known: the file's
    // connection by its base name sets it.
    app().appPath.clear();
    const QByteArray home = qgetenv("RARIDI_HOME");
    qputenv("RARIDI_HOME", tempDir().toUtf8());
    const db::ConnectionInfo byName = BuildAppFileConnectionString(name);
    qputenv("RARIDI_HOME", home);
    EXPECT_EQ(app().appPath, tempDir());
    EXPECT_TRUE(sameFile(byName, dataFileInfo(name)));

    // By the full path, as the database tools give it.
    const QString full = tempDir() + QLatin1Char('/') + name + QStringLiteral(".db");
    EXPECT_TRUE(sameFile(BuildConnectionString(full), dataFileInfo(name)));
    std::optional<db::Connection> second = OpenDaoDatabase(full);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 0);

    // A file that is not there is not made: nothing comes back, with the reason.
    const QString missing = tempDir() + QStringLiteral("/NoSuchOrg%1.db").arg(::getpid());
    QString error;
    EXPECT_FALSE(OpenDaoDatabase(missing, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QLatin1String("not-for-eyes")));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(shown.isEmpty()); // none of them says anything itself
}

TEST_F(OpenData, AnOlderFileIsUpgradedWhenTheUserAgrees)
{
    const QString name = makeOrganisation("Old");
    {
        db::Connection c = db::Connection::open(dataFileInfo(name));
        c.execScript(QStringLiteral("DROP TABLE Company; INSERT INTO XXX (Sno, Cn) VALUES ('Exam1', 'DESK-A')"));
    }
    answer = true;
    ASSERT_TRUE(OpenDataFile(name));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], structureQuestion(dataFileInfo(name)));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Copy Data Successfully !!!\r"))) << qPrintable(shown[1]);
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 0);
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT Cn FROM XXX")).toString(), QStringLiteral("DESK-A"));
}

TEST_F(OpenData, TheReportLibraryLetsGoBeforeTheFileIsOpenedAgain)
{
    // The report library keeps a connection of its own while the file is open.
    db::Connection reportCnn;
    setDataFileOpenedHook([&](const db::ConnectionInfo &info) { reportCnn = db::Connection::open(info); });
    setDataFileClosingHook([&] { reportCnn.close(); });
    const QString name = makeOrganisation("Org");
    ASSERT_TRUE(OpenDataFile(name));
    ASSERT_TRUE(reportCnn.isOpen());
    Cnn().execScript(QStringLiteral("DROP TABLE Company"));

    // Opening it again: the structure check finds nobody else on the file.
    ASSERT_TRUE(OpenDataFile(name));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], structureQuestion(dataFileInfo(name)));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Copy Data Successfully !!!\r"))) << qPrintable(shown[1]);
    EXPECT_TRUE(reportCnn.isOpen());
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 0);
    CloseDataFile();
    EXPECT_FALSE(reportCnn.isOpen());
    setDataFileClosingHook({});
}

TEST_F(OpenData, AnEmptyOrForeignFileIsRefusedBeforeTheStructureCheckAndLeftAlone)
{
    // What a failed copy or a wrong file leaves where a data file should be: the
    // structure check would fill it with empty tables and every login would fail.
    QByteArray garbage;
    quint32 x = 12345;
    for (int i = 0; i < 8192; ++i) {
        x = x * 1103515245u + 12345u;
        garbage.append(char(x >> 24));
    }
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {{"zero bytes", QByteArray(), "is empty"},
                          {"random bytes", garbage, "is not a data file"}};
    for (const Case &c : cases) {
        if (onPostgres())
            break; // a database of the server is never a file of bytes
        const QString name = QStringLiteral("Bad%1x%2").arg(::getpid()).arg(QLatin1String(c.what).size());
        const QString path = tempDir() + QLatin1Char('/') + name + QStringLiteral(".db");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        shown.clear();
        answer = true;
        EXPECT_FALSE(OpenDataFile(name)) << c.what;
        ASSERT_EQ(shown.size(), 1) << c.what << ": " << qPrintable(shown.join('|'));
        EXPECT_TRUE(shown[0].startsWith(QLatin1String("The data file could not be opened: "))) << qPrintable(shown[0]);
        EXPECT_TRUE(shown[0].contains(QLatin1String(c.reason))) << qPrintable(shown[0]);
        EXPECT_TRUE(shown[0].contains(name)) << qPrintable(shown[0]);
        EXPECT_FALSE(Cnn().isOpen());
        EXPECT_TRUE(app().dataFile.isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.what << ": the file was changed";
        EXPECT_TRUE(safetyCopiesOf(dataFileInfo(name)).isEmpty()) << c.what;
        EXPECT_EQ(UpgradeDataFileStructure(dataFileInfo(name)).outcome, UpgradeResult::Failed) << c.what;
        f.close();
        EXPECT_EQ(QFileInfo(path).size(), c.bytes.size()) << c.what;
    }

    // A database that holds none of the program's tables, on either backend.
    const QString foreign = makeOrganisation("Foreign");
    {
        db::Connection c = db::Connection::open(dataFileInfo(foreign));
        const db::Catalogue cat = db::Schema::readCatalogue(c);
        QStringList drops;
        for (const db::TableInfo &t : cat.tables)
            drops << QStringLiteral("DROP TABLE [%1]").arg(t.name);
        c.execScript(drops.join(QStringLiteral("; ")));
    }
    shown.clear();
    EXPECT_FALSE(OpenDataFile(foreign));
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join('|'));
    EXPECT_TRUE(shown[0].contains(QLatin1String("holds none of the program's tables"))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QLatin1String("not-for-eyes")));
    db::Connection c = db::Connection::open(dataFileInfo(foreign));
    EXPECT_TRUE(db::Schema::readCatalogue(c).tables.empty());
}

// Opening an organisation whose disk has no room left (for the file's shared memory,
// the rows every data file gets, whatever the opening writes first) says it as the
// start says a full disk, naming the home folder, in one message; nothing is opened,
// and with room again the same organisation opens.
TEST_F(OpenData, AFullDiskIsSaidAsTheStartSaysIt)
{
    if (onPostgres())
        GTEST_SKIP() << "the server's disk is the server's: DbDiskFull's ServerDiskFull tells its words";
    const QString name = makeOrganisation("Full");
    const QString expected = QStringLiteral("The disk that holds the home folder %1 is full: the data file %2 "
                                            "cannot be opened.\rMake room on that disk, then open it again.")
                                 .arg(QDir::toNativeSeparators(tempDir()), name);
    for (const long long room : {0LL, 4096LL, 40000LL}) {
        SCOPED_TRACE(room);
        {
            test::FullDisk full(tempDir(), room);
            shown.clear();
            bool opened = true;
            EXPECT_NO_THROW(opened = OpenDataFile(name));
            EXPECT_FALSE(opened);
            EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), expected.toStdString());
            EXPECT_FALSE(Cnn().isOpen());
            EXPECT_TRUE(app().dataFile.isEmpty());
        }
        shown.clear();
        ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('|'));
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.join('|'));
        CloseDataFile();
    }
}

// The database server is named in the clerk's words as raridi.ini names it: by its host
// name, or as this computer's for a local socket or a loopback name; never by the socket
// folder, the port, the user or the password of the connection.
TEST(ServerWords, TheServerIsNamedAsRaridiIniNamesIt)
{
    struct Case {
        const char *host;
        const char *server;
    };
    const Case cases[] = {
        {"db.school.lan", "the database server db.school.lan"},
        {"OFFICE-SERVER", "the database server OFFICE-SERVER"},
        {"192.168.1.20", "the database server 192.168.1.20"},
        {"localhost", "the database server of this computer"},
        {"127.0.0.1", "the database server of this computer"},
        {"/var/run/postgresql", "the database server of this computer"},
        {"/tmp/raridi-pg.Zq81/sock", "the database server of this computer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        platform::InstallConfig cfg;
        cfg.setBackend(platform::Backend::Postgres);
        cfg.setHost(QLatin1String(c.host));
        cfg.setPort(27362);
        cfg.setUser(QStringLiteral("bursar"));
        cfg.setDatabasePassword(QStringLiteral("not-for-eyes-19char"));
        setInstallConfig(cfg);
        const db::ConnectionInfo info = dataFileInfo(QStringLiteral("GVS-2024"));
        const QString server = QLatin1String(c.server);
        const QStringList said{
            diskFullText(info, QStringLiteral("the data file GVS-2024 cannot be opened"), QStringLiteral("open it again")),
            info.describe(),
        };
        EXPECT_EQ(said[0], QStringLiteral("The disk of %1 is full: the data file GVS-2024 cannot be opened.\rMake room on "
                                          "that disk, then open it again.")
                               .arg(server));
        EXPECT_EQ(said[1], QStringLiteral("the database raridi_gvs-2024 on %1").arg(server));
        for (const QString &text : said)
            for (const char *inner : {"host=", "port=", "27362", "user=", "bursar", "/tmp", "/var", "not-for-eyes"})
                EXPECT_FALSE(text.contains(QLatin1String(inner))) << qPrintable(text);
    }
    resetInstallConfig();
}

TEST_F(OpenData, ALostServerConnectionIsAskedBackThroughAMessage)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no connection to lose";
    const QString name = makeOrganisation("Org");
    ASSERT_TRUE(OpenDataFile(name));
    const db::ReconnectQuestion before = db::setReconnectQuestion({});
    installReconnectQuestion();
    auto killSession = [&] {
        const qint64 pid = Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        db::Connection other = openSecond();
        ASSERT_TRUE(other.scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());
    };
    const QString insert = QStringLiteral("INSERT INTO XXX (Sno, Cn) VALUES (?, 'DESK-A')");

    // No: the save fails, said in the clerk's words (not the server's address), and the
    // next one asks again.
    killSession();
    answer = false;
    shown.clear();
    EXPECT_THROW(Cnn().exec(insert, {QStringLiteral("A1")}), db::ConnectionLost);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QLatin1String("The connection to the database server was lost."))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("port="))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QString::number(installConfig().port()))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QLatin1String("not-for-eyes")));

    // Yes, asked at the clerk's next action before its save is sent: connected again,
    // the save goes through.
    answer = true;
    db::userActionBegins();
    EXPECT_EQ(Cnn().exec(insert, {QStringLiteral("A1")}), 1);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_FALSE(Cnn().isLost());
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 1);

    // Lost again and answered Yes at once: that save fails, the next one works.
    killSession();
    EXPECT_THROW(Cnn().exec(insert, {QStringLiteral("A2")}), db::ConnectionLost);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(Cnn().exec(insert, {QStringLiteral("A2")}), 1);
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 2);
    EXPECT_EQ(shown.size(), 3);
    db::setReconnectQuestion(before);
}

// ---- number holds of programs that ended ---------------------------------------------

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// A program of this desktop, started by HoldsOfEndedRunsAreClearedAtTheNextOpening:
// opens the organisation in the shared home folder, holds two class numbers and
// waits to be stopped (or killed).
TEST_F(OpenData, HoldingChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of OpenData.HoldsOfEndedRunsAreClearedAtTheNextOpening";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    app().appPath = dir;
    ASSERT_TRUE(OpenDataFile(qEnvironmentVariable("RARIDI_ORG"))) << qPrintable(shown.join('\n'));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ReserveNextNumber(QStringLiteral("Classcode"), QStringLiteral("Class")).has_value())
            << qPrintable(lastReservationError());
    {
        QFile ready(dir + QStringLiteral("/ready-") + role + QStringLiteral(".tmp"));
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
        ready.write(platform::runId().toLatin1());
    }
    QFile::rename(dir + QStringLiteral("/ready-") + role + QStringLiteral(".tmp"), dir + QStringLiteral("/ready-") + role);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/stop-") + role));
}

TEST_F(OpenData, HoldsOfEndedRunsAreClearedAtTheNextOpening)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString org = makeOrganisation("Runs");
    const QString dir = tempDir();
    ASSERT_TRUE(OpenDataFile(org));
    ASSERT_EQ(ReserveNextNumber(QStringLiteral("Classcode"), QStringLiteral("Class")), 1);
    const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + dir, QStringLiteral("RARIDI_ORG=") + org};
    auto killed = startChild(QStringLiteral("OpenData.HoldingChild"), QStringLiteral("killed"), env);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-killed")));
    auto stopped = startChild(QStringLiteral("OpenData.HoldingChild"), QStringLiteral("stopped"), env);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-stopped")));

    const QString me = platform::computerName();
    const QString elsewhere = QStringLiteral("0123456789abcdef0123456789abcdef"); // no lock file here
    struct Row {
        const char *sno;
        QString cn;
        QString run;
    };
    const Row rows[] = {
        {"Class10", QStringLiteral("DESK-B"), elsewhere},     // another desktop
        {"Class11", me, elsewhere},                           // this desktop, a run of another home folder
        {"Class12", me, QString()},                           // this desktop, a row that names no run
        {"Class13", QStringLiteral("(DELETED)"), QString()},  // a retired number
    };
    for (const Row &r : rows)
        Cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn, Runid) VALUES (?, 'Class', ?, ?)"),
                   {QString::fromLatin1(r.sno), r.cn, r.run.isEmpty() ? db::Param::null() : db::Param(r.run)});
    auto holdsByRun = [&] {
        QMap<QString, QString> out; // Sno -> who
        auto rs = Cnn().query(QStringLiteral("SELECT Sno, Runid FROM XXX"));
        while (rs.next())
            out.insert(rs.text(0), rs.text(1) == platform::runId() ? QStringLiteral("this run") : rs.text(1));
        return out;
    };
    auto runOf = [&](const char *role) {
        QFile f(dir + QStringLiteral("/ready-") + QLatin1String(role));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    const QString killedRun = runOf("killed"), stoppedRun = runOf("stopped");
    const auto before = holdsByRun();
    ASSERT_EQ(before.keys(killedRun).size(), 2) << "each program holds two numbers";
    ASSERT_EQ(before.keys(stoppedRun).size(), 2);

    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(60000));
    // The next start on this desktop: the killed program's holds go, and the row that
    // names no run; a live program's, another home's, another desktop's and a retired
    // number's stay.
    ASSERT_TRUE(OpenDataFile(org));
    auto after = holdsByRun();
    QStringList gone;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            gone << it.key();
    QStringList expectedGone = before.keys(killedRun);
    expectedGone << QStringLiteral("Class12");
    gone.sort();
    expectedGone.sort();
    EXPECT_EQ(gone, expectedGone);
    EXPECT_TRUE(after.contains(QStringLiteral("Class1"))) << "this run's own hold";
    for (const char *kept : {"Class10", "Class11", "Class13"})
        EXPECT_TRUE(after.contains(QString::fromLatin1(kept))) << kept;

    // A program that ended without giving its holds up: they go at the next opening.
    QFile(dir + QStringLiteral("/stop-stopped")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(stopped->waitForFinished(60000));
    ASSERT_TRUE(OpenDataFile(org));
    after = holdsByRun();
    EXPECT_EQ(after.keys(), (QStringList{"Class1", "Class10", "Class11", "Class13"}));
}

// ---- two programs opening an older data file at once ------------------------------------

// A program started by TwoProgramsOpeningAnOlderFileAtOnceBothOpenItUpgradedOnce: opens
// the organisation the moment the sign "go" is there, answering Yes to every question,
// and writes down whether it opened and what it was told.
TEST_F(OpenData, OpeningChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of OpenData.TwoProgramsOpeningAnOlderFileAtOnceBothOpenItUpgradedOnce";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    const QString round = qEnvironmentVariable("RARIDI_ROUND");
    app().appPath = dir;
    answer = true;
    // Told so, its upgrade keeps the file until the other program has looked at it.
    if (qEnvironmentVariableIsSet("RARIDI_HOLD_UNTIL_LOOKED"))
        setUpgradeMomentHook([dir](UpgradeMoment m) {
            if (m != UpgradeMoment::UpgradeHolds)
                return;
            QFile(dir + QStringLiteral("/holding")).open(QIODevice::WriteOnly);
            waitForFile(dir + QStringLiteral("/looked"));
        });
    QFile(dir + QStringLiteral("/ready-%1-%2").arg(role, round)).open(QIODevice::WriteOnly);
    // (Looked at without a pause, so that the two start within a moment.)
    for (QElapsedTimer t; !QFileInfo::exists(dir + QStringLiteral("/go-") + round);)
        if (!t.isValid())
            t.start();
        else if (t.elapsed() > 60000)
            break;
    const bool opened = OpenDataFile(qEnvironmentVariable("RARIDI_ORG"));
    QFile out(dir + QStringLiteral("/told-%1-%2.tmp").arg(role, round));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(((opened ? QStringLiteral("OPENED") : QStringLiteral("REFUSED")) + QLatin1Char('\n') + shown.join(QLatin1Char('\n')))
                  .toUtf8());
    out.close();
    CloseDataFile();
    QFile::rename(out.fileName(), dir + QStringLiteral("/told-%1-%2").arg(role, round));
}

// Two programs open a data file of an earlier version at the same moment, and both
// clerks agree to its upgrade: one brings it up to date; the other waits for that and
// opens it as it then is. Neither is told that it opens with its old structure, nor
// that it could not be opened; one safety copy is made, and only the program that made
// it is told of a copy: the one that waited is told that the other program did it, or,
// asked nothing, nothing.
TEST_F(OpenData, TwoProgramsOpeningAnOlderFileAtOnceBothOpenItUpgradedOnce)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString org = makeOrganisation("Both");
    const QString dir = tempDir();
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        {
            db::Connection c = db::Connection::open(dataFileInfo(org));
            c.execScript(QStringLiteral("DROP TABLE Company"));
        }
        const QStringList copiesBefore = safetyCopiesOf(dataFileInfo(org));
        const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + dir, QStringLiteral("RARIDI_ORG=") + org,
                              QStringLiteral("RARIDI_ROUND=%1").arg(round)};
        auto first = startChild(QStringLiteral("OpenData.OpeningChild"), QStringLiteral("first"), env);
        auto second = startChild(QStringLiteral("OpenData.OpeningChild"), QStringLiteral("second"), env);
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-first-%1").arg(round)));
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-second-%1").arg(round)));
        QFile(dir + QStringLiteral("/go-%1").arg(round)).open(QIODevice::WriteOnly);
        for (auto *p : {first.get(), second.get()}) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
        }
        int copied = 0;
        for (const char *role : {"first", "second"}) {
            QFile f(dir + QStringLiteral("/told-%1-%2").arg(QLatin1String(role)).arg(round));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << role;
            const QString told = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(told.startsWith(QStringLiteral("OPENED\n"))) << role << ": " << qPrintable(told);
            for (const char *wrong : {"The data file opens with its old structure", "could not be opened", "could not be brought"})
                EXPECT_FALSE(told.contains(QLatin1String(wrong))) << role << ": " << qPrintable(told);
            const QStringList boxes = told.section(QLatin1Char('\n'), 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QString question = structureQuestion(dataFileInfo(org)).section(QLatin1Char('\r'), 0, 0);
            if (told.contains(QLatin1String("Copy Data Successfully !!!"))) {
                ++copied;
                EXPECT_FALSE(told.contains(anotherUpgradeWords())) << role << ": " << qPrintable(told);
            } else if (!boxes.isEmpty()) {
                // Asked, then it waited: the question and the other's upgrade, nothing more.
                ASSERT_EQ(boxes.size(), 2) << role << ": " << qPrintable(told);
                EXPECT_TRUE(boxes[0].startsWith(question)) << role << ": " << qPrintable(told);
                EXPECT_EQ(boxes[1], anotherUpgradeWords()) << role << ": " << qPrintable(told);
            }
        }
        EXPECT_EQ(copied, 1) << "the program that made the safety copy, alone";
        db::Connection c = db::Connection::open(dataFileInfo(org));
        EXPECT_EQ(CompareDataFileStructure(c), 0);
        EXPECT_EQ(safetyCopiesOf(dataFileInfo(org)).size(), copiesBefore.size() + 1);
    }
}

// The order of the two, set: this program's upgrade is refused by a program that works
// in the file, which then lets go, and another program opening the file brings it up to
// date meanwhile: it takes the file for its upgrade just as this one looks at the
// structure again (and keeps it while it looks), or it is done and has opened the file
// once this one has looked and is refused once more. This one opens the file as the
// other left it, told only that the other program did it; the other is told of its
// copy, the only one made.
TEST_F(OpenData, AnotherUpgradeMeanwhileOfARefusedOneOpensTheFileAsItLeftIt)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    struct Case {
        const char *name;
        UpgradeMoment moment; // this one's moment at which the other program comes
        int time;             // and at which time of that moment
        bool holdsWhileLooking;
    };
    const Case cases[] = {
        {"Takes", UpgradeMoment::RefusedLooksAgain, 1, true},
        {"Done", UpgradeMoment::RefusedLooked, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString org = makeOrganisation(c.name);
        const QString dir = tempDir();
        for (const char *sign : {"working", "done", "letting-go", "ready-upgrader-1", "go-1", "holding", "looked", "told-upgrader-1"})
            QFile::remove(dir + QLatin1Char('/') + QLatin1String(sign)); // the signs of the case before
        {
            db::Connection cnn = db::Connection::open(dataFileInfo(org));
            cnn.execScript(QStringLiteral("DROP TABLE Company"));
        }
        const QStringList copiesBefore = safetyCopiesOf(dataFileInfo(org));
        const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + dir, QStringLiteral("RARIDI_ORG=") + org};
        auto worker = startChild(QStringLiteral("OpenData.WorkingChild"), QStringLiteral("worker"), env);
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/working")));
        std::unique_ptr<QProcess> upgrader;
        int times = 0;
        bool came = false, looked = false;
        setUpgradeMomentHook([&](UpgradeMoment m) {
            if (m == c.moment && ++times == c.time) {
                came = true;
                QFile(dir + QStringLiteral("/done")).open(QIODevice::WriteOnly);
                worker->waitForFinished(60000);
                QStringList its = env + QStringList{QStringLiteral("RARIDI_ROUND=1")};
                if (c.holdsWhileLooking)
                    its << QStringLiteral("RARIDI_HOLD_UNTIL_LOOKED=1");
                upgrader = startChild(QStringLiteral("OpenData.OpeningChild"), QStringLiteral("upgrader"), its);
                waitForFile(dir + QStringLiteral("/ready-upgrader-1"));
                QFile(dir + QStringLiteral("/go-1")).open(QIODevice::WriteOnly);
                waitForFile(dir + (c.holdsWhileLooking ? QStringLiteral("/holding") : QStringLiteral("/told-upgrader-1")));
            } else if (m == UpgradeMoment::RefusedLooked && came && !looked) {
                looked = true;
                QFile(dir + QStringLiteral("/looked")).open(QIODevice::WriteOnly);
            }
        });
        answer = true;
        shown.clear();
        const bool opened = OpenDataFile(org);
        setUpgradeMomentHook({});
        EXPECT_TRUE(opened) << qPrintable(shown.join('|'));
        ASSERT_TRUE(came) << "refused, it looked again: " << qPrintable(shown.join('|'));
        EXPECT_EQ(worker->exitCode(), 0) << worker->readAllStandardOutput().toStdString();
        if (c.holdsWhileLooking) {
            EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/holding"))) << "the other program's upgrade took the file";
        }
        ASSERT_TRUE(upgrader->waitForFinished(120000));
        EXPECT_EQ(upgrader->exitCode(), 0) << upgrader->readAllStandardOutput().toStdString();
        EXPECT_EQ(shown.join('|').toStdString(),
                  (structureQuestion(dataFileInfo(org)) + QLatin1Char('|') + anotherUpgradeWords()).toStdString());
        QFile f(dir + QStringLiteral("/told-upgrader-1"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString told = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(told.startsWith(QStringLiteral("OPENED\n"))) << qPrintable(told);
        EXPECT_TRUE(told.contains(QLatin1String("Copy Data Successfully !!!"))) << qPrintable(told);
        EXPECT_EQ(CompareDataFileStructure(Cnn()), 0);
        EXPECT_EQ(safetyCopiesOf(dataFileInfo(org)).size(), copiesBefore.size() + 1);
        CloseDataFile();
    }
}

// A program that works in an older data file, started by
// AnOlderFileThatAnotherProgramWorksInIsToldSoAtOnce: opens it without its upgrade (No to
// the question), says so, and keeps it open until told to let go, or for some seconds
// (on SQLite fewer than a program refused would once go on trying), saying when it lets go.
TEST_F(OpenData, WorkingChild)
{
    if (childRole().isEmpty())
        GTEST_SKIP() << "runs only as a child of OpenData.AnOlderFileThatAnotherProgramWorksInIsToldSoAtOnce";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    app().appPath = dir;
    answer = false;
    platform::setComputerName(QStringLiteral("DESK-2"));
    ASSERT_TRUE(OpenDataFile(qEnvironmentVariable("RARIDI_ORG"))) << qPrintable(shown.join('\n'));
    QFile(dir + QStringLiteral("/working")).open(QIODevice::WriteOnly);
    for (QElapsedTimer t; !QFile::exists(dir + QStringLiteral("/done"));) {
        if (!t.isValid())
            t.start();
        if (t.elapsed() > (onPostgres() ? 60000 : 8000))
            break;
        QThread::msleep(10);
    }
    QFile(dir + QStringLiteral("/letting-go")).open(QIODevice::WriteOnly);
    CloseDataFile();
}

// An older data file opened, and its upgrade agreed to, while another program works in it
// (it opened the file without the upgrade): the upgrade is refused, and the opening says
// why while that program still has the file open, without waiting for it to let go; the
// file opens with its old structure.
TEST_F(OpenData, AnOlderFileThatAnotherProgramWorksInIsToldSoAtOnce)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString org = makeOrganisation("Work");
    const QString dir = tempDir();
    {
        db::Connection c = db::Connection::open(dataFileInfo(org));
        c.execScript(QStringLiteral("DROP TABLE Company"));
    }
    auto worker = startChild(QStringLiteral("OpenData.WorkingChild"), QStringLiteral("worker"),
                             {QStringLiteral("RARIDI_RACE_DIR=") + dir, QStringLiteral("RARIDI_ORG=") + org});
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/working")));
    answer = true;
    shown.clear();
    EXPECT_TRUE(OpenDataFile(org)) << qPrintable(shown.join('|'));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/letting-go"))) << "it waited for the other program to let go";
    QFile(dir + QStringLiteral("/done")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(worker->waitForFinished(60000));
    EXPECT_EQ(worker->exitCode(), 0) << worker->readAllStandardOutput().toStdString();
    // (The organisation named by its data file: no organisation list names it here; the
    // desktop that has it open, by its mark or its session.)
    EXPECT_EQ(shown.join('|').toLower().toStdString(),
              (structureQuestion(dataFileInfo(org)) + QLatin1Char('|')
               + QStringLiteral("The structure of the data file was not brought up to date: %1 is open on another "
                                "desktop (DESK-2): close it there first.\rThe data file opens with its old structure, and the "
                                "question comes again when it is next opened.")
                     .arg(org))
                  .toLower()
                  .toStdString());
    EXPECT_EQ(CompareDataFileStructure(Cnn()), 2);
}

// ---- a data file that another desktop's tool holds --------------------------------------

// A program of another desktop, started by AFileThatAToolHoldsIsRefusedAtOnceNamingTheOrganisation:
// holds the organisation's data file as a whole-file tool does, says so, and lets it go
// when told, or after five seconds.
TEST_F(OpenData, ToolHoldingChild)
{
    if (childRole().isEmpty())
        GTEST_SKIP() << "runs only as a child of OpenData.AFileThatAToolHoldsIsRefusedAtOnceNamingTheOrganisation";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    app().appPath = dir;
    db::FileHold hold(dataFileInfo(qEnvironmentVariable("RARIDI_ORG")));
    QFile(dir + QStringLiteral("/held")).open(QIODevice::WriteOnly);
    for (int i = 0; i < 500 && !QFile::exists(dir + QStringLiteral("/done")); ++i)
        QThread::msleep(10);
}

// An organisation opened while another desktop's tool holds its data file is refused at
// once (not after waiting the busy timeout, by which time the tool may be done), in words
// that name the organisation, not the file's path or the database.
TEST_F(OpenData, AFileThatAToolHoldsIsRefusedAtOnceNamingTheOrganisation)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString org = makeOrganisation("Held");
    const QString dir = tempDir();
    auto holder = startChild(QStringLiteral("OpenData.ToolHoldingChild"), QStringLiteral("holder"),
                             {QStringLiteral("RARIDI_RACE_DIR=") + dir, QStringLiteral("RARIDI_ORG=") + org});
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/held")));
    shown.clear();
    // Refused while the tool still holds the file (it lets go after five seconds).
    EXPECT_FALSE(OpenDataFile(org));
    QFile(dir + QStringLiteral("/done")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(holder->waitForFinished(60000));
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join('|'));
    EXPECT_EQ(shown[0], QStringLiteral("The data file could not be opened: ") + db::DataFileHeld::words(org));
    const db::ConnectionInfo info = dataFileInfo(org);
    EXPECT_FALSE(shown[0].contains(onPostgres() ? info.database : info.path)) << qPrintable(shown[0]);
    EXPECT_FALSE(Cnn().isOpen());
    // Once the tool is done, it opens.
    EXPECT_TRUE(OpenDataFile(org)) << qPrintable(shown.join('|'));
}

// ---- desktops that hang, and the desktop named in a refusal ----------------------------

// What raridi.ini of the test's home says of this desktop, applied as start-up applies it.
void applyDesktopIni(const QString &home, const QByteArray &ini)
{
    QFile file(platform::InstallConfig::filePathIn(home));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    applyDesktopSettings(platform::InstallConfig::readFile(file.fileName()));
}

class HungDesktop : public OpenData {
protected:
    // A new organisation opened as DESK-1 with a hold limit of 2 s.
    void openWithHoldLimit(const char *organisation, QString *name)
    {
        *name = makeOrganisation(organisation);
        applyDesktopIni(tempDir(), "[Database]\nHoldLimit=2\n[Workstation]\nName=DESK-1\n");
        ASSERT_TRUE(OpenDataFile(*name)) << qPrintable(shown.join('|'));
    }
    // What a desktop is told whose unfinished work the server ended past that limit.
    static QString serverEndedWords()
    {
        return QStringLiteral("The connection to the database server was lost. This desktop's work stood "
                              "unfinished for more than 2 seconds (the desktop did not answer: it hung or "
                              "slept), and the server ended it so that the other desktops could go on. That "
                              "unfinished work was not saved: do it again.");
    }
    void TearDown() override
    {
        platform::setComputerName(QString());
        db::setHoldLimitSeconds(0);
        OpenData::TearDown();
    }
};

// DESK-1 hangs (or sleeps) in the middle of its work, holding a row another desktop saves.
// PostgreSQL: the server ends the hung desktop's session once its work has stood idle for
// the hold limit (raridi.ini's HoldLimit, 2 s here), the other's save goes through, and the
// hung desktop, woken, is told that its unfinished work was not saved. SQLite: a frozen
// program keeps the file's write lock; the other's save gives up after the busy wait in
// the clerk's words, never the engine's "database is locked".
TEST_F(HungDesktop, AHungDesktopHoldsTheOthersSavesNoLongerThanItsLimitAndIsToldItsWorkWasNotSaved)
{
    const QString name = makeOrganisation("Hung");
    applyDesktopIni(tempDir(), "[Database]\nHoldLimit=2\n[Workstation]\nName=DESK-1\n");
    ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('|'));
    Cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
    if (onPostgres()) {
        EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()"))
                      .toString()
                      .section(QLatin1Char(' '), 1),
                  QStringLiteral("DESK-1"));
    }
    platform::setComputerName(QStringLiteral("DESK-2"));
    db::Connection other = db::Connection::open(dataFileInfo(name));

    db::Transaction hung(Cnn());
    Cnn().exec(QStringLiteral("UPDATE City SET City = 'GAYA' WHERE Citycode = 1"));
    // (DESK-1 now stands still.)
    auto save = std::async(std::launch::async, [&] {
        try {
            db::Transaction tx(other);
            other.exec(QStringLiteral("UPDATE City SET City = 'ARA' WHERE Citycode = 1"));
            tx.commit();
            return QString();
        } catch (const db::Error &e) {
            return e.message();
        }
    });
    const bool ended = save.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!ended) {
        hung.rollback(); // lets it go, so that the test ends
        save.wait();
    }
    ASSERT_TRUE(ended) << "the other desktop's save waited on the hung one past the hold limit";
    const QString saved = save.get();
    if (onPostgres()) {
        EXPECT_EQ(saved, QString());
        try {
            Cnn().exec(QStringLiteral("UPDATE City SET State = 2 WHERE Citycode = 1"));
            ADD_FAILURE() << "the hung desktop went on in a session the server had ended";
        } catch (const db::ConnectionLost &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("The connection to the database server was lost. This desktop's work stood "
                                     "unfinished for more than 2 seconds (the desktop did not answer: it hung or "
                                     "slept), and the server ended it so that the other desktops could go on. That "
                                     "unfinished work was not saved: do it again."))
                << qPrintable(e.message());
        }
        hung.rollback();
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = 1")).toString(), QStringLiteral("ARA"));
    } else {
        EXPECT_EQ(saved, db::FileBusy::words());
        hung.commit();
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = 1")).toString(), QStringLiteral("GAYA"));
    }
}

// A desktop whose unfinished work the server ended past the hold limit, woken at its next
// statement or just before its commit, is asked to connect again in the words of what
// happened (the server runs: no word of a server that is not running), and the step
// fails in the same words: the work was not saved, never "not known whether it was saved".
TEST_F(HungDesktop, AWokenDesktopIsToldTheServerEndedItsUnfinishedWorkWhereverItStood)
{
    if (!onPostgres())
        GTEST_SKIP() << "a frozen program keeps the embedded file's lock: no server ends its work";
    QString name;
    ASSERT_NO_FATAL_FAILURE(openWithHoldLimit("Woken", &name));
    const db::ReconnectQuestion before = db::setReconnectQuestion({});
    installReconnectQuestion();
    const QString words = serverEndedWords();
    struct Case {
        const char *where;
        bool atCommit;
    };
    const Case cases[] = {{"before its next statement", false}, {"just before its commit", true}};
    int code = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const int city = ++code;
        db::userActionBegins();
        answer = false;
        db::Connection other = db::Connection::open(dataFileInfo(name));
        const qint64 pid = Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        QString failed;
        bool inDoubt = false;
        {
            db::Transaction hung(Cnn());
            Cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, 1)"),
                       {city, QStringLiteral("PATNA %1").arg(city)});
            // (DESK-1 now stands still, until the server has ended its session.)
            bool ended = false;
            for (int i = 0; i < 600 && !ended; ++i) {
                ended = other.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0;
                if (!ended)
                    QThread::msleep(50);
            }
            ASSERT_TRUE(ended) << "the server kept the hung desktop's session";
            shown.clear();
            try {
                if (c.atCommit)
                    hung.commit();
                else
                    Cnn().exec(QStringLiteral("UPDATE City SET State = 2 WHERE Citycode = ?"), {city});
                ADD_FAILURE() << "the hung desktop went on in a session the server had ended";
            } catch (const db::CommitInDoubt &e) {
                inDoubt = true;
                failed = e.message();
            } catch (const db::Error &e) {
                failed = e.message();
            }
            if (!c.atCommit) {
                // The save goes on to its next statement before it rolls back: the same words.
                try {
                    Cnn().exec(QStringLiteral("UPDATE City SET State = 3 WHERE Citycode = ?"), {city});
                    ADD_FAILURE() << "the hung desktop's next statement went on";
                } catch (const db::Error &e) {
                    EXPECT_EQ(e.message().toStdString(), words.toStdString());
                }
                EXPECT_EQ(db::connectionLossNews().message.toStdString(), words.toStdString());
            }
        }
        EXPECT_FALSE(inDoubt);
        EXPECT_EQ(failed.toStdString(), words.toStdString());
        EXPECT_EQ(shown.join('|').toStdString(), (words + QStringLiteral("\rReconnect?")).toStdString());
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = ?"), {city}).toString(), QString());
        // Yes at the next action: connected again, the work goes on.
        answer = true;
        db::userActionBegins();
        EXPECT_NO_THROW(Cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, 1)"),
                                   {city, QStringLiteral("PATNA %1").arg(city)}));
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT City FROM City WHERE Citycode = ?"), {city}).toString(),
                  QStringLiteral("PATNA %1").arg(city));
    }
    db::setReconnectQuestion(before);
}

// A save that stood still inside its transaction past the hold limit (the desktop slept in
// it), woken, is asked to connect again in the words of what happened; declined, the save's
// second box says, after the screen's words that it is not saved, that the server ended the
// unfinished work and to do it again: no read failed, so never "The data file could not be
// read". Nothing of it is in the data file.
TEST_F(HungDesktop, ASaveWokenPastTheHoldLimitSaysTheServerEndedItNotThatTheFileCouldNotBeRead)
{
    if (!onPostgres())
        GTEST_SKIP() << "a frozen program keeps the embedded file's lock: no server ends its work";
    QString name;
    ASSERT_NO_FATAL_FAILURE(openWithHoldLimit("Slept", &name));
    const db::ReconnectQuestion before = db::setReconnectQuestion({});
    installReconnectQuestion();
    const QString words = serverEndedWords();
    db::Connection other = db::Connection::open(dataFileInfo(name));
    const qint64 pid = Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    ui::SaveStepParts steps;
    steps.confirm = false;
    steps.notSaved = QStringLiteral("City Not Saved ???");
    steps.save = [&]() -> std::optional<ui::SaveStop> {
        db::Transaction tx(Cnn());
        Cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (7, 'PATNA', 1)"));
        // (The desktop sleeps here, until the server has ended its session.)
        bool ended = false;
        for (int i = 0; i < 600 && !ended; ++i) {
            ended = other.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0;
            if (!ended)
                QThread::msleep(50);
        }
        EXPECT_TRUE(ended) << "the server kept the sleeping desktop's session";
        Cnn().exec(QStringLiteral("UPDATE City SET State = 2 WHERE Citycode = 7"));
        tx.commit();
        return std::nullopt;
    };
    db::userActionBegins();
    answer = false; // Reconnect? No
    shown.clear();
    EXPECT_FALSE(ui::runSaveStep(steps));
    EXPECT_EQ(shown.join('|').toStdString(),
              (words + QStringLiteral("\rReconnect?|City Not Saved ???\r") + words).toStdString());
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT COUNT(*) FROM City WHERE Citycode = 7")).toInt(), 0);
    db::setReconnectQuestion(before);
}

// A whole-file tool refused while another desktop has the file open names that desktop
// (SQLite: by the mark its opening keeps beside the file; PostgreSQL: by its session's
// name); a desktop that opens the file while Close Financial Year holds it reads which
// desktop runs it.
TEST_F(HungDesktop, ARefusalNamesTheDesktopThatHasTheFileOpenOrRunsTheTool)
{
    const QString name = makeOrganisation("Named");
    const db::ConnectionInfo info = dataFileInfo(name);
    platform::setComputerName(QStringLiteral("DESK-1"));
    ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('|'));
    platform::setComputerName(QStringLiteral("DESK-2"));
    QString refusal;
    EXPECT_FALSE(holdDataFile(info, db::FileHold::Session::Keep, QStringLiteral("Repair Database"), name, &refusal));
    EXPECT_EQ(refusal, name + QStringLiteral(" is open on another desktop (DESK-1): close it there first"));

    CloseDataFile();
    platform::setComputerName(QStringLiteral("DESK-1"));
    const auto closing = holdDataFile(info, db::FileHold::Session::Keep, QStringLiteral("Close Financial Year"), name, &refusal);
    ASSERT_TRUE(closing) << qPrintable(refusal);
    platform::setComputerName(QStringLiteral("DESK-2"));
    shown.clear();
    EXPECT_FALSE(OpenDataFile(name));
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join('|'));
    EXPECT_TRUE(shown[0].endsWith(name + QStringLiteral(" is being changed as a whole on another desktop (Close "
                                                         "Financial Year on DESK-1): open it again when that is done.")))
        << qPrintable(shown[0]);
}

// ---- desktops of two releases ----------------------------------------------------------------

// Each opening records its release in the data file when it is newer than the one recorded;
// an older release's opening never lowers it; a desktop older than the file's release is
// kept from the tools that rewrite data, in plain words.
TEST_F(OpenData, TheFileKeepsTheNewestReleaseThatOpenedItAndAnOlderDesktopIsKeptFromTheTools)
{
    const QString name = makeOrganisation("Release");
    ASSERT_TRUE(OpenDataFile(name)) << qPrintable(shown.join('|'));
    const auto recorded = [&] {
        return Cnn().scalar(QStringLiteral("SELECT Releasename FROM Programrelease")).toString();
    };
    EXPECT_EQ(recorded(), programRelease());
    EXPECT_EQ(olderReleaseRefusal(Cnn(), QStringLiteral("Data Verification")), QString());

    // An older desktop opens it: the row stays, and that desktop is kept from the tools.
    EXPECT_EQ(recordOpeningRelease(Cnn(), QStringLiteral("0.0.9")), programRelease());
    EXPECT_EQ(recorded(), programRelease());
    EXPECT_EQ(olderReleaseRefusal(Cnn(), QStringLiteral("Data Verification"), QStringLiteral("0.0.9")),
              olderReleaseWords(QStringLiteral("Data Verification"), programRelease(), QStringLiteral("0.0.9")));

    // A newer desktop opens it: this release is the older one now.
    EXPECT_EQ(recordOpeningRelease(Cnn(), QStringLiteral("0.10.0")), QStringLiteral("0.10.0"));
    CloseDataFile();
    ASSERT_TRUE(OpenDataFile(name));
    EXPECT_EQ(Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Programrelease")).toInt(), 1);
    EXPECT_EQ(recorded(), QStringLiteral("0.10.0"));
    const QString words = QStringLiteral("Account Verification is not run from this desktop: the data file is worked on "
                                         "by a newer release of raridi (0.10.0) than this desktop's (%1), whose tools "
                                         "would undo what the newer one mended. Upgrade raridi on this desktop first "
                                         "(every desktop of the office is upgraded before anyone runs the tools).")
                              .arg(programRelease());
    EXPECT_EQ(olderReleaseRefusal(Cnn(), QStringLiteral("Account Verification")), words);
    EXPECT_EQ(olderReleaseRefusal(dataFileInfo(name), QStringLiteral("Account Verification")), words);
}

} // namespace

