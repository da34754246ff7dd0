// The data-file tools: who may use them, refusal while another desktop has the file,
// the safety copy first, and the rows they keep.

#include "DataToolsFixture.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/ProgramRelease.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "db/Schema.h"
#include "db/TakeForChange.h"
#include "output/PrintableForms.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "support/BooksCheck.h"
#include "support/FileModes.h"
#include "support/FullDisk.h"
#include "support/OwnServer.h"
#include "tools/ModDataVerification.h"
#include "tools/ModServices.h"
#include "support/Widgets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <thread>
#include "db/DocumentMarks.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;

namespace {

// What the tests below tell another program (ToolsOtherProgram.Child) besides its data file.
const char *kSigns = "RARIDI_TEST_SIGNS";     // a folder for the signs between the two
const char *kToolSign = "RARIDI_TEST_TOOL";   // what shows that a tool is at work
const char *kToolRows = "RARIDI_TEST_TOOL_ROWS"; // and the table the tool's own file must hold rows of
const char *kReceipt = "RARIDI_TEST_RECEIPT"; // the number of its (first) receipt
const char *kToolName = "RARIDI_TEST_TOOL_NAME"; // the tool it runs as "tool"
const char *kToolWhen = "RARIDI_TEST_TOOL_WHEN"; // and the moment it runs it at (ISO)
const char *kToolGo = "RARIDI_TEST_TOOL_GO";     // and, when given, the sign it starts at

// The words a program is told when it opens a data file that a tool keeps to itself.
const QString kHeldWords = QStringLiteral("is being changed as a whole on another desktop");

bool signed_(const QString &signs, const char *name) { return QFileInfo::exists(signs + QLatin1Char('/') + QLatin1String(name)); }
void sign(const QString &signs, const char *name) { QFile(signs + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly); }

// Whether a tool is at work on the data file: a file of its own beside the data file
// (SQLite: a name pattern of the folder) or a database of its own (PostgreSQL: a
// pattern of names) is there, holding rows of `table` when one is named.
bool toolAtWork(const db::ConnectionInfo &file, const QString &pattern, const QString &table, db::Connection *admin)
{
    std::vector<db::ConnectionInfo> made;
    if (file.backend == db::Backend::SQLite) {
        const QDir folder(QFileInfo(file.path).absolutePath());
        for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            made.push_back(db::ConnectionInfo::sqlite(folder.filePath(name)));
    } else {
        auto rs = admin->query(QStringLiteral("SELECT datname FROM pg_database WHERE datname ~ ?"), {pattern});
        while (rs.next())
            made.push_back(db::ConnectionInfo::postgres(file.server, rs.text(0)));
    }
    if (table.isEmpty())
        return !made.empty();
    for (const db::ConnectionInfo &m : made) {
        try {
            db::Connection c = db::Connection::open(m);
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLongLong() > 0)
                return true;
        } catch (const db::Error &) {
            // not made whole yet
        }
    }
    return false;
}

// Saves receipt `no` (a row of Money) as a program does: in a transaction of its own.
void saveReceipt(db::Connection &cnn, qint64 no)
{
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode) VALUES (?, '2024-05-01', 500)"), {no});
    tx.commit();
}

// Another program on the tests' data file, run by them as a process of its own. As
// "late" it waits until a tool is at work on the file, then opens it, saves one
// receipt and quits; as "saver" it has the file open and saves a receipt every few
// milliseconds until told to stop. It prints what it was told of each receipt:
// "SAVED n", or "NOTSAVED n" and the words. As "tool" it runs a whole-file tool on the
// file ("Repair Database" or "Clear Data") and prints how it went: "DONE", "INUSE" or
// "FAILED" and the words; given a sign to start at, it signs "ready" and starts the
// moment that sign is there.
TEST(ToolsOtherProgram, Child)
{
    const QString role = qEnvironmentVariable("RARIDI_TEST_CHILD");
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as another program of the data-file tools' tests";
    const QString attached = qEnvironmentVariable("RARIDI_TEST_ATTACH");
    const db::ConnectionInfo file = test::testBackend() == db::Backend::PostgreSQL
                                        ? db::ConnectionInfo::postgres(test::testServer(), attached)
                                        : db::ConnectionInfo::sqlite(attached);
    const QString signs = qEnvironmentVariable(kSigns);
    qint64 no = qEnvironmentVariable(kReceipt).toLongLong();
    platform::setComputerName(QStringLiteral("DESK-2")); // as its session names it
    auto told = [](const char *what, qint64 n, const QString &words = {}) {
        std::printf("%s %lld %s\n", what, static_cast<long long>(n), qPrintable(words));
        std::fflush(stdout);
    };
    if (role == QLatin1String("tool")) {
        const QDateTime when = QDateTime::fromString(qEnvironmentVariable(kToolWhen), Qt::ISODate);
        if (const QString go = qEnvironmentVariable(kToolGo); !go.isEmpty()) {
            sign(signs, "ready");
            // (Looked at without a pause, so that the two tools start within a moment.)
            for (QElapsedTimer t; !QFileInfo::exists(go);)
                if (!t.isValid())
                    t.start();
                else if (t.elapsed() > 60000)
                    break;
        }
        const ToolOutcome r = qEnvironmentVariable(kToolName) == QLatin1String("Clear Data") ? clearData(file, when)
                                                                                          : repairDataFile(file, when);
        const char *result = r.ok() ? "DONE" : r.result == ToolOutcome::InUse ? "INUSE" : "FAILED";
        std::printf("%s %s\n", result, qPrintable(r.message));
        std::fflush(stdout);
        return;
    }
    if (role == QLatin1String("hold")) {
        // As a tool does: the data file held under the tool's name until told to stop.
        try {
            db::FileHold hold(file, db::FileHold::Session::Keep, common::toolHolderWords(qEnvironmentVariable(kToolName)));
            sign(signs, "held");
            for (int i = 0; i < 60000 && !signed_(signs, "stop"); ++i)
                QThread::msleep(1);
            std::printf("HELD\n");
        } catch (const db::Error &e) {
            std::printf("REFUSED %s\n", qPrintable(e.message()));
        }
        std::fflush(stdout);
        return;
    }
    if (role == QLatin1String("late")) {
        db::Connection admin;
        if (file.backend == db::Backend::PostgreSQL)
            admin = db::Connection::open(db::ConnectionInfo::postgres(file.server, QStringLiteral("postgres")));
        const QString tool = qEnvironmentVariable(kToolSign);
        const QString rows = qEnvironmentVariable(kToolRows);
        sign(signs, "waiting");
        while (!toolAtWork(file, tool, rows, &admin))
            QThread::msleep(1);
        sign(signs, "trying");
        try {
            db::Connection cnn = db::Connection::open(file);
            saveReceipt(cnn, no);
            cnn.close();
            told("SAVED", no);
        } catch (const db::Error &e) {
            told("NOTSAVED", no, e.message());
        }
        return;
    }
    db::Connection cnn = db::Connection::open(file);
    for (int k = 0; !signed_(signs, "stop"); ++k, ++no) {
        try {
            saveReceipt(cnn, no);
            told("SAVED", no);
        } catch (const db::Error &e) {
            told("NOTSAVED", no, e.message());
        }
        if (k == 3)
            sign(signs, "ready");
        QThread::msleep(5);
    }
}

// The receipts another program was told are saved, and its refusals, from its output.
struct Told {
    QSet<qint64> saved;
    QStringList refused;
};
Told toldOf(QProcess &other)
{
    Told t;
    EXPECT_TRUE(other.waitForFinished(120000));
    const QString out = QString::fromUtf8(other.readAllStandardOutput());
    EXPECT_EQ(other.exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(other.readAllStandardError()));
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("SAVED ")))
            t.saved.insert(line.section(QLatin1Char(' '), 1, 1).toLongLong());
        else if (line.startsWith(QLatin1String("NOTSAVED ")))
            t.refused << line;
    }
    return t;
}

class Services : public test::DataToolsTest {
protected:
    // The rows of every table, by name, as the fixture's connection reads them.
    QMap<QString, qint64> allCounts()
    {
        QMap<QString, qint64> out;
        for (const auto &t : db::Schema::readCatalogue(cnn()).tables)
            out[t.name.toUpper()] = rows(t.name);
        return out;
    }
    QSet<qint64> storedReceipts()
    {
        QSet<qint64> out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno FROM [Money]"));
        while (rs.next())
            out.insert(rs.integer(0));
        return out;
    }
    bool safetyCopyExists(const QString &name)
    {
        if (!onPostgres())
            return QFile::exists(name);
        dropAfter(name);
        return db::Schema::dataFileExists(db::ConnectionInfo::postgres(dataFile().server, name, dataFile().password));
    }
};

struct MenuTool {
    const char *name;
    std::function<void()> run;
    bool asks; // the administrator is asked before the work
};

const MenuTool kMenuTools[] = {
    {"Clear Data", [] { ClearDataTables(); }, true},
    {"Copy Data", [] { RebuildDataFileFromTemplate(); }, true},
    {"Repair Database", [] { RepairDatabase(); }, true},
    {"Re-Arrange", [] { ClearNumberReservations(); }, true},
    {"Data Verification", [] { VerifyReceiptData(); }, true},
    {"Account Verification", [] { VerifyAccountData(); }, true},
    {"Copy Records", [] { CopyRecordsFromDataFile(nullptr); }, false},
};

TEST_F(Services, EveryToolIsRefusedToAnOperatorOfAnotherGroup)
{
    seedRows();
    const auto before = allCounts();
    loginGroup(2);
    for (const MenuTool &t : kMenuTools) {
        SCOPED_TRACE(t.name);
        msgs->clear();
        t.run(); // a strict script: any question would fail the test
        EXPECT_TRUE(msgs->last().contains(QStringLiteral("administrators only"))) << qPrintable(msgs->last());
        EXPECT_EQ(auditRows(QString::fromLatin1(t.name), QStringLiteral("Refused")), 1);
    }
    auto after = allCounts();
    after[QStringLiteral("USERLOG")] -= qint64(std::size(kMenuTools));
    EXPECT_EQ(after, before);
}

// A desktop of an older release than the one that last opened the data file (a newer
// desktop of the office has opened it) is kept from every tool, in plain words; nothing
// changes but the audit rows of the refusals.
TEST_F(Services, EveryToolIsRefusedToADesktopOlderThanTheDataFilesRelease)
{
    seedRows();
    ASSERT_EQ(common::recordOpeningRelease(common::Cnn(), QStringLiteral("99.0.0")), QStringLiteral("99.0.0"));
    const auto before = allCounts();
    for (const MenuTool &t : kMenuTools) {
        SCOPED_TRACE(t.name);
        msgs->clear();
        t.run(); // a strict script: any question would fail the test
        EXPECT_EQ(msgs->last(), common::olderReleaseWords(QString::fromLatin1(t.name), QStringLiteral("99.0.0")));
        EXPECT_EQ(auditRows(QString::fromLatin1(t.name), QStringLiteral("Refused")), 1);
    }
    auto after = allCounts();
    after[QStringLiteral("USERLOG")] -= qint64(std::size(kMenuTools));
    EXPECT_EQ(after, before);
}

// Every tool that rewrites the file or replaces whole tables of it is refused while
// another desktop has the file open, and says so once, naming the organisation as the
// organisation master does.
TEST_F(Services, ToolsThatRewriteTheFileRefuseWhileAnotherDesktopHasItOpen)
{
    seedRows();
    const auto before = allCounts();
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    struct Case {
        const char *tool;
        const char *notDone;
        std::function<void()> run;
    };
    // The fixture's own connection stands for the other desktop.
    std::vector<Case> cases = {
        {"Clear Data", "Clear Data Not Done", [] { ClearDataTables(); }},
        {"Copy Data", "Copy Data Not Done", [] { RebuildDataFileFromTemplate(); }},
        {"Repair Database", "Database Cannot Be Repaired", [] { RepairDatabase(); }},
        // Its holds are every desktop's: one at work would lose the number it shows.
        {"Re-Arrange", "Re-Arrange Not Done", [] { ClearNumberReservations(); }},
    };
    if (!onPostgres()) // (there the other data file is chosen from the organisation list)
        cases.push_back({"Copy Records", "Copy Records Not Done", [&] {
                             test::FileDialogScript files;
                             files.answer(other.path);
                             test::whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
                                 auto *list = test::find<QListWidget>(w, QStringLiteral("List1"));
                                 list->setCurrentItem(list->findItems(QStringLiteral("CITY"), Qt::MatchExactly).value(0),
                                                      QItemSelectionModel::NoUpdate);
                                 test::pressKey(list, Qt::Key_Space);
                                 test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
                             });
                             CopyRecordsFromDataFile(nullptr);
                         }});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        msgs->clear();
        msgs->yes();
        c.run();
        // (PostgreSQL names the desktop of the fixture's connection by its session.)
        EXPECT_EQ(msgs->last(), QString::fromLatin1(c.notDone) + QStringLiteral(" ???\r")
                                    + common::openOnAnotherDesktop(QStringLiteral("data"),
                                                                   onPostgres() ? QStringList{platform::computerName()}
                                                                                : QStringList{}));
        // The program's own connection is back on the same file.
        EXPECT_TRUE(common::Cnn().isOpen());
        EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 3);
    }
    auto after = allCounts();
    EXPECT_EQ(after.value(QStringLiteral("CITY")), before.value(QStringLiteral("CITY")));
    EXPECT_EQ(after.value(QStringLiteral("XXX")), before.value(QStringLiteral("XXX")));
}

TEST_F(Services, CopyDataKeepsEveryRowAndOnlyTheReservationsOfDeletedRecords)
{
    seedRows();
    auto before = allCounts();
    closeOwn();
    msgs->yes();
    RebuildDataFileFromTemplate();
    // The old file is the safety copy, which the message names.
    const QStringList copies = common::safetyCopiesOf(dataFile());
    ASSERT_EQ(copies.size(), 1);
    if (onPostgres())
        dropAfter(copies.first());
    EXPECT_EQ(msgs->last(), QStringLiteral("Copy Data Successfully !!!\r") + common::safetyCopyWords(dataFile(), copies.first())
                                + QLatin1Char('\r') + common::keptCopiesWords(dataFile()));
    reopenOwn();
    auto after = allCounts();
    before[QStringLiteral("XXX")] = 1;          // the deleted record's number stays held
    before[QStringLiteral("USERLOG")] += 1;     // the audit row of the rebuild
    EXPECT_EQ(after, before);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Sno FROM XXX")).toString(), QStringLiteral("Class9"));
    EXPECT_EQ(auditRows(QStringLiteral("Copy Data"), QStringLiteral("Done")), 1);
    // Nothing else is left beside the data file.
    if (!onPostgres()) {
        const QStringList left = QDir(tempDir()).entryList(QDir::Files);
        for (const QString &f : left)
            EXPECT_FALSE(f.contains(QLatin1String(".NEW")) || f.contains(QLatin1String(".OLD-")) ||
                         f.endsWith(QLatin1String(".tmp")) || f.endsWith(QLatin1String("-hold")))
                << qPrintable(f);
    }
    EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 3);
}

TEST_F(Services, ClearDataEmptiesAllButTheSetUpTablesAfterItsSafetyCopy)
{
    seedRows();
    cnn().exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName) VALUES (7, 'TEACHERS')"));
    const qint64 groups = rows(QStringLiteral("OperatorGroup"));
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA KUMARI', 2)"));
    // The opening's steps have run: the printable forms, their styles and the mark of
    // the styles' one-time change, which must not run again over the styles kept.
    output::installPrintableFormsStep();
    ASSERT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
    const qint64 styles = rows(QStringLiteral("PrintFiledetail"));
    const qint64 marks = rows(QStringLiteral("Onetimechange"));
    ASSERT_GT(marks, 0);
    common::hooks::resetAll();
    // The rows a new data file starts with, as the accounts write them.
    common::hooks::addNewDataFileStep([](db::Connection &c) { accounts::writeStarterRows(c); });
    closeAll();
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 30));
    const ToolOutcome r = clearData(dataFile(), now);
    common::hooks::resetAll();
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("City")), 0);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 1")).toString(), QStringLiteral("CASH"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = 501")).toInt(), 0);
    EXPECT_EQ(rows(QStringLiteral("Class")), 0);
    EXPECT_EQ(rows(QStringLiteral("XXX")), 0);
    EXPECT_EQ(rows(QStringLiteral("OperatorGroup")), groups);
    EXPECT_EQ(rows(QStringLiteral("PrintFiledetail")), styles);
    EXPECT_EQ(rows(QStringLiteral("Onetimechange")), marks);
    // Only the audit row of the clearing itself is left of the audit log.
    EXPECT_EQ(rows(QStringLiteral("Userlog")), 1);
    EXPECT_EQ(auditRows(QStringLiteral("Clear Data"), QStringLiteral("Done")), 1);
    ASSERT_TRUE(safetyCopyExists(r.safetyCopy)) << qPrintable(r.safetyCopy);
    db::ConnectionInfo copy = dataFile();
    if (onPostgres())
        copy.database = r.safetyCopy;
    else
        copy.path = r.safetyCopy;
    db::Connection old = db::Connection::open(copy);
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 3);
}

TEST_F(Services, RepairKeepsTheRowsAndTheOldFile)
{
    seedRows();
    // Room left by rows deleted since, which the repair gives back (ledger lines: a
    // receipt's deletion is a fact its file keeps, DocumentHistory).
    cnn().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Voucherdetail (Detailno, Mdate, Pcode, Remarks) SELECT i, '2024-04-01', 500, ? FROM n"),
               {5000, QString(240, QLatin1Char('R'))});
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
    const auto before = allCounts();
    closeAll();
    const qint64 sizeBefore = onPostgres() ? 0 : QFileInfo(dataFile().path).size();
    const QDateTime now(QDate(2026, 12, 17), QTime(11, 5));
    const ToolOutcome r = repairDataFile(dataFile(), now);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    auto after = allCounts();
    after[QStringLiteral("USERLOG")] -= 1; // its audit row
    EXPECT_EQ(after, before);
    ASSERT_TRUE(safetyCopyExists(r.safetyCopy));
    if (!onPostgres()) {
        EXPECT_EQ(QDir(tempDir()).entryList({QStringLiteral("R_*")}, QDir::Files), QStringList());
        EXPECT_EQ(cnn().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_LT(QFileInfo(dataFile().path).size(), sizeBefore / 2);
    }
}

// What the tools leave of a data file is the clerk's alone, as the file was (0600), and
// so is the safety copy each makes first, whatever the umask: a repaired file, a
// cleared file's copy, a file rebuilt from the template.
TEST_F(Services, TheFilesTheToolsLeaveAreTheClerksAlone)
{
    if (onPostgres())
        GTEST_SKIP() << "the files of the SQLite backend";
    seedRows();
    ASSERT_EQ(test::modeOf(dataFile().path), 0600);
    closeAll();
    struct Case {
        const char *tool;
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const Case cases[] = {
        {"Repair Database", [&](const QDateTime &when) { return repairDataFile(dataFile(), when); }},
        {"Clear Data", [&](const QDateTime &when) { return clearData(dataFile(), when); }},
        {"Copy Data", [&](const QDateTime &when) { return rebuildFromTemplate(dataFile(), when); }},
    };
    int minute = 0;
    for (const mode_t mask : test::kUmasks) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, umask %2").arg(QLatin1String(c.tool)).arg(mask, 3, 8, QLatin1Char('0')).toStdString());
            ToolOutcome r;
            {
                test::UmaskScope scope(mask);
                r = c.run(QDateTime(QDate(2026, 12, 17), QTime(12, ++minute)));
            }
            ASSERT_TRUE(r.ok()) << qPrintable(r.message);
            EXPECT_EQ(test::modeOf(dataFile().path), 0600);
            EXPECT_EQ(test::modeOf(r.safetyCopy), 0600) << qPrintable(r.safetyCopy);
            // Opened again, its -wal and -shm take its permissions.
            reopenOwn();
            cnn().exec(QStringLiteral("DELETE FROM City WHERE Citycode = 0"));
            for (const char *side : {"-wal", "-shm"})
                EXPECT_EQ(test::modeOf(dataFile().path + QLatin1String(side)), 0600) << side;
            closeAll();
        }
    }
}

// A step that cannot be done leaves the data file as it was: here something already
// lies where the tool would write its copy.
TEST_F(Services, TheFileIsIntactWhenAStepFails)
{
    if (onPostgres())
        GTEST_SKIP() << "the blocked paths are files of the home folder";
    seedRows();
    const auto before = allCounts();
    closeAll();
    const QDateTime now(QDate(2026, 12, 17), QTime(9, 15));
    struct Case {
        const char *tool;
        QString blocked;
        std::function<ToolOutcome()> run;
    };
    const Case cases[] = {
        {"Clear Data", common::newSafetyCopyName(dataFile(), now) + QStringLiteral(".tmp"),
         [&] { return clearData(dataFile(), now); }},
        {"Copy Data", common::workCopyName(dataFile(), common::WorkCopy::Rebuilt, now),
         [&] { return rebuildFromTemplate(dataFile(), now); }},
        {"Repair Database", common::workCopyName(dataFile(), common::WorkCopy::Compacted, now),
         [&] { return repairDataFile(dataFile(), now); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_TRUE(QDir().mkpath(c.blocked + QStringLiteral("/inside")));
        const ToolOutcome r = c.run();
        EXPECT_EQ(r.result, ToolOutcome::Failed);
        EXPECT_FALSE(r.message.isEmpty());
        QDir(c.blocked).removeRecursively();
        reopenOwn();
        EXPECT_EQ(allCounts(), before);
        closeAll();
    }
    EXPECT_EQ(common::safetyCopiesOf(dataFile()), QStringList());
}

namespace {

// The pupils' photos of a school: most of what a year's data file holds, and more than
// SQLite keeps in its cache, so that a tool's copies of it go to the disk as they are
// written, as a school's do.
void addPhotos(db::Connection &cnn, int pupils, int bytes)
{
    db::Transaction tx(cnn);
    for (int n = 1; n <= pupils; ++n) {
        QByteArray photo(bytes, Qt::Uninitialized);
        for (int i = 0; i < bytes; ++i)
            photo[i] = char((i * 131 + n * 7919) ^ (i >> 5));
        cnn.exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)"), {QString::number(n), photo});
    }
    tx.commit();
}

// The files of a folder, each with a hash of what it holds: for telling that a tool left
// the data file byte for byte as it was, and nothing of its own beside it.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(&f);
        out.insert(name, hash.result());
    }
    return out;
}

// The work copies of the tests' data file that are there (SQLite: beside it; PostgreSQL:
// databases), which a refused tool must not leave.
QStringList workCopiesThere(const db::ConnectionInfo &file)
{
    if (file.backend == db::Backend::SQLite) {
        QStringList out;
        for (const QString &name : QDir(QFileInfo(file.path).absolutePath()).entryList(QDir::Files))
            if (name.endsWith(QLatin1String(".NEW")) || name.startsWith(QLatin1String("R_")) || name.endsWith(QLatin1String(".tmp")))
                out << name;
        return out;
    }
    db::Connection admin = db::Connection::open(db::ConnectionInfo::postgres(file.server, QStringLiteral("postgres")));
    QStringList out;
    auto rs = admin.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ? ORDER BY datname"),
                          {file.database + QStringLiteral("\\_%\\_new")});
    while (rs.next())
        out << rs.text(0);
    return out;
}

// Words of the engine that a clerk never reads in a tool's message.
const char *const kEngineWords[] = {"database or disk is full", "rolled back", "not copied", "SQLITE", "disk_full",
                                    "No space left"};

} // namespace

// A tool whose disk fills up under it (after its look at the room left, as when another
// program writes meanwhile), at any of its steps, says in plain words what failed, that
// the data file was not changed and what to do, never the engine's words; the data file
// is byte for byte as it was, and nothing the tool made is left beside it (no work copy,
// no copy being made nor its journal, no hold mark) but a safety copy it finished.
TEST_F(Services, AToolThatFillsTheDiskSaysSoPlainlyAndLeavesTheFileAsItWas)
{
    if (onPostgres())
        GTEST_SKIP() << "the disk of the home folder (the server's full disk: AToolMeetingAFullServerDisk...)";
    seedRows();
    addPhotos(cnn(), 40, 100 * 1024);
    // The backup Copy Records takes its photos from, on another disk.
    QTemporaryDir usb;
    const QString backup = usb.filePath(QStringLiteral("data.db"));
    db::Schema::copySqliteFile(cnn(), backup);
    const db::ConnectionInfo source = db::ConnectionInfo::sqlite(backup);
    closeAll();
    const QString home = QFileInfo(dataFile().path).absolutePath();
    const qint64 size = QFileInfo(dataFile().path).size();
    struct Case {
        const char *tool;
        double room; // what the disk holds, in sizes of the data file
        const char *step;
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const auto repair = [&](const QDateTime &t) { return repairDataFile(dataFile(), t); };
    const auto clear = [&](const QDateTime &t) { return clearData(dataFile(), t); };
    const auto rebuild = [&](const QDateTime &t) { return rebuildFromTemplate(dataFile(), t); };
    const auto records = [&](const QDateTime &t) { return copyRecords(source, dataFile(), {QStringLiteral("SPIC")}, t); };
    const Case cases[] = {
        {"Repair Database", 0.5, "the compacted copy of the data file could not be made", repair},
        {"Repair Database", 1.5, "the safety copy of the data file could not be made", repair},
        {"Repair Database", 2.5, "the compacted copy could not be written into the data file", repair},
        {"Clear Data", 0.5, "the safety copy of the data file could not be made", clear},
        {"Clear Data", 1.3, "the tables could not be emptied", clear},
        {"Copy Data", 0.2, "the new data file could not be made", rebuild},
        {"Copy Data", 0.8, "the rows could not be copied into the new data file", rebuild},
        {"Copy Data", 2.5, "the safety copy of the data file could not be made", rebuild},
        {"Copy Data", 3.4, "the new data file could not be written into the data file", rebuild},
        {"Copy Records", 0.5, "the safety copy of the data file could not be made", records},
        {"Copy Records", 1.3, "the rows of the chosen tables could not be copied", records},
    };
    int second = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, a disk of %2 data files").arg(QLatin1String(c.tool)).arg(c.room).toStdString());
        QMap<QString, QByteArray> files = filesIn(home);
        ToolOutcome r;
        {
            test::FullDisk full(home, qint64(c.room * double(size)));
            r = c.run(QDateTime(QDate(2026, 12, 17), QTime(14, 0, ++second)));
        }
        EXPECT_EQ(r.result, ToolOutcome::Failed);
        const QString said = QStringLiteral("The disk that holds the home folder %1 is full: %2.\rThe data file was not "
                                            "changed.\rMake room on that disk and run %3 again: ")
                                 .arg(QDir::toNativeSeparators(home), QLatin1String(c.step), QLatin1String(c.tool));
        EXPECT_TRUE(r.message.startsWith(said)) << qPrintable(r.message);
        for (const char *engine : kEngineWords)
            EXPECT_FALSE(r.message.contains(QLatin1String(engine), Qt::CaseInsensitive)) << qPrintable(r.message);
        // A safety copy made before the step that failed stays (none is ever removed).
        if (!r.safetyCopy.isEmpty())
            files.insert(QFileInfo(r.safetyCopy).fileName(), filesIn(home).value(QFileInfo(r.safetyCopy).fileName()));
        EXPECT_EQ(filesIn(home).keys(), files.keys());
        EXPECT_EQ(filesIn(home), files) << "the data file is as it was";
    }

    // From the menu the clerk reads the same under the tool's own heading, and that the
    // program could not open the data file again on the full disk.
    common::app().cnn = db::Connection::open(dataFile());
    {
        test::FullDisk full(home, qint64(1.5 * double(size)));
        msgs->yes();
        RepairDatabase();
    }
    const QString shown = msgs->last();
    EXPECT_TRUE(shown.startsWith(
        QStringLiteral("Database Cannot Be Repaired ???\nThe disk that holds the home folder %1 is full: the safety copy of "
                       "the data file could not be made.\rThe data file was not changed.\rMake room on that disk and run "
                       "Repair Database again: ")
            .arg(QDir::toNativeSeparators(home))))
        << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\rThe disk that holds the home folder %1 is full: raridi could not open the "
                                              "data file again.\rMake room on that disk, then open the organisation again.")
                                   .arg(QDir::toNativeSeparators(home))))
        << qPrintable(shown);
    for (const char *engine : kEngineWords)
        EXPECT_FALSE(shown.contains(QLatin1String(engine), Qt::CaseInsensitive)) << qPrintable(shown);
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("Spic")), 40);
}

// On PostgreSQL the tools work in a copy of the database on the server: a server whose
// disk fills up as the tool writes there (its disk_full, raised here as the server raises
// it for a file it cannot extend, when the tool writes its audit row in the copy) makes
// the tool say so in plain words, that the data file was not changed and what to do; the
// copy is dropped, no safety copy is left and every row is as it was.
TEST_F(Services, AToolMeetingAFullServerDiskSaysSoPlainlyAndLeavesTheDatabaseAsItWas)
{
    if (!onPostgres())
        GTEST_SKIP() << "the database server's disk (the home folder's: AToolThatFillsTheDisk...)";
    seedRows();
    const db::ConnectionInfo source = makeDataFile(QStringLiteral("backup"));
    cnn().execScript(QStringLiteral(
        "CREATE FUNCTION test_full_disk() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = 'disk_full'; END $$; "
        "CREATE TRIGGER test_full_disk BEFORE INSERT ON userlog FOR EACH ROW EXECUTE FUNCTION test_full_disk()"));
    const auto before = allCounts();
    closeAll();
    // The tests' server is reached through a socket of this computer: named so, never
    // by its socket folder, port or user.
    const QStringList connectionWords = dataFile().server.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    struct Case {
        const char *tool;
        const char *step;
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const Case cases[] = {
        {"Repair Database", "the storage and indexes of the database could not be rebuilt",
         [&](const QDateTime &t) { return repairDataFile(dataFile(), t); }},
        {"Clear Data", "the tables could not be emptied", [&](const QDateTime &t) { return clearData(dataFile(), t); }},
        {"Copy Records", "the rows of the chosen tables could not be copied",
         [&](const QDateTime &t) { return copyRecords(source, dataFile(), {QStringLiteral("CITY")}, t); }},
    };
    int minute = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        const ToolOutcome r = c.run(QDateTime(QDate(2026, 12, 17), QTime(15, ++minute)));
        EXPECT_EQ(r.result, ToolOutcome::Failed);
        const QString said = QStringLiteral("The disk of the database server of this computer is full: %1.\rThe data "
                                            "file was not changed.\rMake room on the server's disk and run %2 again: ")
                                 .arg(QLatin1String(c.step), QLatin1String(c.tool));
        EXPECT_TRUE(r.message.startsWith(said)) << qPrintable(r.message);
        for (const QString &part : connectionWords)
            EXPECT_FALSE(r.message.contains(part.section(QLatin1Char('='), 1))) << qPrintable(r.message);
        for (const char *engine : kEngineWords)
            EXPECT_FALSE(r.message.contains(QLatin1String(engine), Qt::CaseInsensitive)) << qPrintable(r.message);
        EXPECT_EQ(workCopiesThere(dataFile()), QStringList());
        EXPECT_EQ(common::safetyCopiesOf(dataFile()), QStringList());
    }
    reopenOwn();
    EXPECT_EQ(allCounts(), before);
}

// The tools' data file on a database server of the test's own, which it stops.
class ServicesOwnServer : public test::OwnServer<Services> {};

// A tool at work in its copy of the database when the server stops under it (as a server
// stops when its disk is full) cannot drop that copy then. Once the server is back, the
// next opening of the organisation removes it: nothing of the failed tool is left.
TEST_F(ServicesOwnServer, AToolThatFailedAsTheServerStoppedLeavesNothingOnceTheServerIsBack)
{
    if (!onPostgres())
        GTEST_SKIP() << "the database server stopping under a tool";
    seedRows();
    // The tool's audit row, written in its copy, waits: the server stops meanwhile.
    cnn().execScript(QStringLiteral(
        "CREATE FUNCTION test_slow_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(60); RETURN NEW; "
        "END $$; CREATE TRIGGER test_slow_log BEFORE INSERT ON userlog FOR EACH ROW EXECUTE FUNCTION test_slow_log()"));
    closeAll();
    const QDateTime when(QDate(2026, 12, 19), QTime(10, 0));
    const QString work = common::workCopyName(dataFile(), common::WorkCopy::Rebuilt, when);
    dropAfter(work); // should the test fail
    const db::ConnectionInfo maintenance = db::ConnectionInfo::postgres(dataFile().server, QStringLiteral("postgres"));
    std::thread stopper([&] {
        db::Connection admin = db::Connection::open(maintenance);
        for (int i = 0; i < 600; ++i) {
            if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND wait_event = 'PgSleep'"),
                             {work})
                    .toInt() > 0)
                break;
            QThread::msleep(50);
        }
        server.stop();
    });
    const ToolOutcome r = clearData(dataFile(), when);
    stopper.join();
    EXPECT_EQ(r.result, ToolOutcome::Failed) << qPrintable(r.message);
    ASSERT_TRUE(server.start()) << qPrintable(server.why());
    auto workCopyThere = [&] {
        db::Connection admin = db::Connection::open(maintenance);
        return admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {work}).isValid();
    };
    ASSERT_TRUE(workCopyThere()) << "the stopped server kept the tool from dropping its copy";
    {
        db::Connection c = db::Connection::open(dataFile());
        c.execScript(QStringLiteral("DROP TRIGGER test_slow_log ON userlog"));
    }

    // The organisation opened again, as a clerk opens it once the server is back.
    platform::InstallConfig cfg;
    cfg.setBackend(platform::Backend::Postgres);
    for (const QString &part : dataFile().server.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0), value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            cfg.setHost(value);
        else if (key == QLatin1String("port"))
            cfg.setPort(value.toInt());
        else if (key == QLatin1String("user"))
            cfg.setUser(value);
    }
    common::setInstallConfig(cfg);
    const QString organisation = dataFile().database.mid(db::ConnectionInfo::postgresDatabaseName(QString()).size());
    const bool opened = common::OpenDataFile(organisation);
    common::CloseDataFile();
    common::resetInstallConfig();
    ASSERT_TRUE(opened) << qPrintable(msgs->texts().join(QLatin1Char('|')));
    EXPECT_FALSE(workCopyThere());
    EXPECT_EQ(common::safetyCopiesOf(dataFile()), QStringList());
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("City")), 3) << "the data file as it was";
}

// A tool started while the database server is stopped says why it cannot work and what
// to do, in the clerk's words: never to ask whoever looks after raridi for what the
// clerk can see to himself.
TEST_F(ServicesOwnServer, AToolStartedWhileTheServerIsStoppedSaysSoAndWhatToDo)
{
    if (!onPostgres())
        GTEST_SKIP() << "the database server stopped";
    closeAll();
    server.stop();
    struct Case {
        const char *tool;
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const Case cases[] = {
        {"Copy Data", [&](const QDateTime &t) { return rebuildFromTemplate(dataFile(), t); }},
        {"Repair Database", [&](const QDateTime &t) { return repairDataFile(dataFile(), t); }},
        {"Clear Data", [&](const QDateTime &t) { return clearData(dataFile(), t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        const ToolOutcome r = c.run(QDateTime(QDate(2026, 12, 19), QTime(11, 0)));
        EXPECT_EQ(r.result, ToolOutcome::Failed);
        EXPECT_EQ(r.message, QStringLiteral("The database server could not be reached: %1 could not open the data file.\rThe "
                                            "data file was not changed.\rOnce the database server can be reached, run %1 again.")
                                 .arg(QLatin1String(c.tool)));
    }
    ASSERT_TRUE(server.start()) << qPrintable(server.why());
}

TEST_F(Services, RepairFailureIsShownAndTheProgramGoesOnWithTheFile)
{
    if (onPostgres())
        GTEST_SKIP() << "the blocked path is a file of the home folder";
    seedRows();
    closeOwn();
    // Block every name of the compacted copy that this minute and the next could take.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 120; ++second)
        QDir().mkpath(common::workCopyName(dataFile(), common::WorkCopy::Compacted, now.addSecs(second))
                      + QStringLiteral("/x"));
    msgs->yes();
    RepairDatabase();
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Database Cannot Be Repaired ???"))) << qPrintable(msgs->last());
    EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 3);
}

TEST_F(Services, ReArrangeDropsTheReservationsButThoseOfDeletedRecords)
{
    seedRows();
    msgs->no();
    ClearNumberReservations();
    EXPECT_EQ(rows(QStringLiteral("XXX")), 2);
    closeOwn(); // no other desktop has the file open
    msgs->yes();
    ClearNumberReservations();
    reopenOwn();
    EXPECT_EQ(msgs->last(), QStringLiteral("Re-Arrange Successfully !!!"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Sno FROM XXX")).toString(), QStringLiteral("Class9"));
    EXPECT_EQ(rows(QStringLiteral("XXX")), 1);
    EXPECT_EQ(auditRows(QStringLiteral("Re-Arrange"), QStringLiteral("Done")), 1);
}

// A document brought by Copy Records is this file's write: a screen here that loaded its
// own document of the number, with the stamp (or none) the other file's copy also bears,
// does not take the one brought as the one it showed.
TEST_F(Services, CopyRecordsGivesTheDocumentsItBringsAStampOfTheirOwn)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Amount, Changestamp) VALUES "
                              "(12, '2024-05-02', 500, 150000, 777), (13, '2024-05-03', 500, 20000, NULL)"));
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    {
        db::Connection o = db::Connection::open(other);
        o.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Amount, Changestamp) VALUES "
                              "(12, '2024-05-02', 501, 99000, 777), (13, '2024-05-03', 501, 5000, NULL)"));
    }
    closeAll();
    const ToolOutcome r = copyRecords(other, dataFile(), {QStringLiteral("MONEY")}, QDateTime(QDate(2026, 12, 17), QTime(13, 30)));
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Amount FROM [Money] WHERE Sno = 12")).toLongLong(), 99000);
    const struct {
        qint64 receipt, shownStamp;
    } shown[] = {{12, 777}, {13, 0}};
    for (const auto &s : shown) {
        SCOPED_TRACE(s.receipt);
        db::Transaction tx(cnn());
        EXPECT_EQ(db::takeAsShown(cnn(), QStringLiteral("[Money]"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"),
                                  {s.receipt}, s.shownStamp),
                  db::Taken::Changed);
    }
}

// Receipts that another file holds without their marks (not marked yet there), some of
// them brought there by an import: Copy Records brings each with the mark its number and
// stamp give, so that the data file takes none of them for an earlier release's receipt
// numbered after one an import brought.
TEST_F(Services, CopyRecordsBringsReceiptsWithoutMarksAfterImportedOnesWithTheirMarks)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    {
        db::Connection o = db::Connection::open(other);
        o.execScript(QStringLiteral(
            "INSERT INTO [Money] (Sno, Sdate, Pcode, Amount, Changestamp) VALUES (1, '2024-05-02', 500, 1000, 11), "
            "  (2001, '2024-05-03', 500, 2000, 12), (2002, '2024-05-04', 500, 3000, 13);"
            "INSERT INTO ImportedReceipt (Sno, Source, Sourcedigest, Copydigest) VALUES (2001, 'COUNTER', 'a', 'b'), "
            "  (2002, 'COUNTER', 'c', 'd');"
            "UPDATE [Money] SET Docmark = NULL, Madein = NULL"));
    }
    closeAll();
    const ToolOutcome r = copyRecords(other, dataFile(), {QStringLiteral("IMPORTEDRECEIPT"), QStringLiteral("MONEY")},
                                      QDateTime(QDate(2026, 12, 17), QTime(13, 40)));
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    QStringList marks;
    for (auto rs = cnn().query(QStringLiteral("SELECT Sno, Docmark FROM [Money] ORDER BY Sno")); rs.next();)
        marks << rs.text(0) + QLatin1Char(' ') + rs.text(1);
    EXPECT_EQ(marks, QStringList({QStringLiteral("1 ") + db::legacyDocumentMark(1, 11),
                                  QStringLiteral("2001 ") + db::legacyDocumentMark(2001, 12),
                                  QStringLiteral("2002 ") + db::legacyDocumentMark(2002, 13)}));
}

TEST_F(Services, CopyRecordsReplacesTheChosenTablesFromAnotherFile)
{
    seedRows();
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    {
        db::Connection o = db::Connection::open(other);
        o.execScript(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (10, 'DELHI', 5);"
                                    "INSERT INTO Class (Classcode, Class) VALUES (4, 'I')"));
    }
    closeAll(); // no other desktop
    const QDateTime when(QDate(2026, 12, 17), QTime(13, 20));
    const ToolOutcome r = copyRecords(other, dataFile(), {QStringLiteral("CITY"), QStringLiteral("NOSUCHTABLE")}, when);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    ASSERT_TRUE(safetyCopyExists(r.safetyCopy)) << qPrintable(r.safetyCopy);
    reopenOwn();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("DELHI"));
    EXPECT_EQ(rows(QStringLiteral("City")), 1);
    EXPECT_EQ(rows(QStringLiteral("Class")), 2); // not chosen: kept
    EXPECT_EQ(auditRows(QStringLiteral("Copy Records"), QStringLiteral("Done")), 1);
    // The open file itself is refused, and its tables keep their rows.
    const ToolOutcome same = copyRecords(dataFile(), dataFile(), {QStringLiteral("CITY")}, when);
    EXPECT_FALSE(same.ok());
    EXPECT_EQ(rows(QStringLiteral("City")), 1);
    db::Connection o = db::Connection::open(other);
    EXPECT_FALSE(copyableTables(o).contains(QStringLiteral("XXX")));
    EXPECT_TRUE(copyableTables(o).contains(QStringLiteral("CITY")));
}

} // namespace

namespace {

// A program that opens the data file while a tool rewrites it, saves a receipt and
// quits, finds its receipt in the rewritten file, or is told that the file is being
// changed and has saved nothing: the tool keeps it out from its check to its end, and
// writes the new contents into the file itself. A school's year of receipts makes the
// tool take long enough for the other program to come in between.
TEST_F(Services, ASaveMadeWhileAToolRewritesTheFileIsInItOrRefusedInWords)
{
    cnn().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO [Money] (Sno, Sdate, Pcode, Remarks) SELECT i, '2024-04-01', 500, ? FROM n"),
               {100000, QString(240, QLatin1Char('R'))});
    closeAll();
    struct Case {
        const char *tool;
        const char *sqliteSign; // a file the tool makes beside the data file (%1 its stamp)
        const char *signRows;   // a table the tool's file must hold rows of first
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const Case cases[] = {
        {"Repair Database", "R_data_%1.db", "", [&](const QDateTime &t) { return repairDataFile(dataFile(), t); }},
        // Once the receipts are in the new file.
        {"Copy Data", "data_%1.NEW", "Money", [&](const QDateTime &t) { return rebuildFromTemplate(dataFile(), t); }},
        // Last: it empties the receipts.
        {"Clear Data", "data_%1.OLD.tmp", "", [&](const QDateTime &t) { return clearData(dataFile(), t); }},
    };
    int minute = 0;
    qint64 receipt = 900001;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        const QDateTime when(QDate(2026, 12, 17), QTime(12, minute++));
        QTemporaryDir signs;
        const QString stamp = common::copyStamp(when);
        const QString toolSign = onPostgres() ? QStringLiteral("^%1_%2_").arg(dataFile().database, stamp)
                                              : QString::fromLatin1(c.sqliteSign).arg(stamp);
        const QString signRows = QString::fromLatin1(c.signRows);
        auto other = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("late"),
                                {QString::fromLatin1(kSigns) + QLatin1Char('=') + signs.path(),
                                 QString::fromLatin1(kToolSign) + QLatin1Char('=') + toolSign,
                                 QString::fromLatin1(kToolRows) + QLatin1Char('=') + signRows,
                                 QString::fromLatin1(kReceipt) + QLatin1Char('=') + QString::number(receipt)});
        ASSERT_TRUE(waitForSignFile(signs.filePath(QStringLiteral("waiting"))));
        const ToolOutcome r = c.run(when);
        EXPECT_TRUE(r.ok()) << qPrintable(r.message);
        if (onPostgres())
            dropAfter(r.safetyCopy);
        // The other program came in while the tool was at work.
        EXPECT_TRUE(signed_(signs.path(), "trying"));
        const Told told = toldOf(*other);
        reopenOwn();
        const QSet<qint64> stored = storedReceipts();
        if (told.saved.contains(receipt)) {
            EXPECT_TRUE(stored.contains(receipt)) << "the receipt told saved is not in the data file";
        } else {
            ASSERT_EQ(told.refused.size(), 1);
            EXPECT_TRUE(told.refused.value(0).contains(kHeldWords)) << qPrintable(told.refused.value(0));
            EXPECT_FALSE(stored.contains(receipt));
        }
        closeAll();
        ++receipt;
    }
}

// Copy Records into a data file that another program has open and saves receipts into
// is refused, in the words of every whole-file tool (naming the organisation, on
// PostgreSQL too, not its database), and every receipt that program was told is saved
// is in the file.
TEST_F(Services, CopyRecordsIsRefusedWhileAnotherProgramSavesAndKeepsEveryReceipt)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const db::ConnectionInfo backup = makeDataFile(QStringLiteral("backup"));
    {
        db::Connection b = db::Connection::open(backup);
        saveReceipt(b, 1);
    }
    closeAll();
    QTemporaryDir signs;
    auto saver = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("saver"),
                            {QString::fromLatin1(kSigns) + QLatin1Char('=') + signs.path(),
                             QString::fromLatin1(kReceipt) + QLatin1Char('=') + QStringLiteral("100")});
    ASSERT_TRUE(waitForSignFile(signs.filePath(QStringLiteral("ready"))));
    const ToolOutcome r = copyRecords(backup, dataFile(), {QStringLiteral("MONEY")}, QDateTime(QDate(2026, 12, 17), QTime(14, 0)));
    sign(signs.path(), "stop");
    const Told told = toldOf(*saver);
    EXPECT_EQ(r.result, ToolOutcome::InUse);
    // (PostgreSQL names the other program's desktop by its session; its plain connection
    // to an embedded file leaves no mark.)
    EXPECT_EQ(r.message, onPostgres() ? QStringLiteral("data is open on another desktop (DESK-2): close it there first")
                                      : QStringLiteral("data is open on another desktop: close it there first"));
    EXPECT_TRUE(told.refused.isEmpty()) << qPrintable(told.refused.join(QLatin1Char('\n')));
    EXPECT_GE(told.saved.size(), 4);
    reopenOwn();
    EXPECT_EQ(storedReceipts(), told.saved);
}

} // namespace

namespace {

// The whole-file tools as the pairs test runs them, each at one moment on the tests'
// data file (this program's connections closed); the safety copy it kept, or its failure.
struct WholeFileTool {
    const char *name;
    std::function<QString(const db::ConnectionInfo &file, const QDateTime &when, QString *why)> run;
};

// Two whole-file tools run one after the other in one minute, every pair of them (the
// same tool twice too): no safety copy is replaced, each has a name of its own, and each
// holds the data file as it was before its own tool. A clerk who clears by mistake and
// at once runs another tool to put it right keeps the cleared receipts in the first copy.
TEST_F(Services, EveryPairOfWholeFileToolsInOneMinuteKeepsACopyEach)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const db::ConnectionInfo source = makeDataFile(QStringLiteral("source"));
    {
        db::Connection o = db::Connection::open(source);
        o.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (10, 'DELHI', 5)"));
    }
    auto outcome = [](const ToolOutcome &r, QString *why) {
        *why = r.message;
        return r.ok() ? r.safetyCopy : QString();
    };
    const WholeFileTool tools[] = {
        {"Repair Database", [&](auto &f, auto &t, QString *why) { return outcome(repairDataFile(f, t), why); }},
        {"Clear Data", [&](auto &f, auto &t, QString *why) { return outcome(clearData(f, t), why); }},
        {"Copy Data", [&](auto &f, auto &t, QString *why) { return outcome(rebuildFromTemplate(f, t), why); }},
        {"Copy Records",
         [&](auto &f, auto &t, QString *why) { return outcome(copyRecords(source, f, {QStringLiteral("CITY")}, t), why); }},
        {"structure upgrade",
         [&](auto &f, auto &t, QString *why) {
             const common::UpgradeResult r = common::upgradeStructureInPlace(f, t);
             *why = r.message;
             return r.outcome == common::UpgradeResult::Upgraded ? r.safetyCopy : QString();
         }},
    };
    // Each ordered pair of tools once, as neighbours in one run of them.
    const int order[] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 1, 1, 2, 1, 3, 1, 4, 2, 2, 3, 2, 4, 3, 3, 4, 4, 0};
    // All in one second, the worst of one minute: the names part only by their counter.
    const QDateTime when(QDate(2026, 12, 17), QTime(15, 42, 7));
    closeAll();
    QStringList copies;
    for (int k = 0; k < int(std::size(order)); ++k) {
        const WholeFileTool &tool = tools[order[k]];
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(k).arg(QLatin1String(tool.name)).toStdString());
        // What the data file holds before this tool: receipt k and the set-up row k
        // (a subgroup, which Clear Data keeps), and for the upgrade a column it lacks.
        {
            db::Connection c = db::Connection::open(dataFile());
            saveReceipt(c, 1000 + k);
            c.exec(QStringLiteral("INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (?, ?)"),
                   {1000 + k, QStringLiteral("BEFORE %1").arg(k)});
            if (order[k] == 4)
                c.execScript(QStringLiteral("ALTER TABLE XXX DROP COLUMN CL"));
        }
        QString why;
        const QString copy = tool.run(dataFile(), when, &why);
        ASSERT_FALSE(copy.isEmpty()) << qPrintable(why);
        if (onPostgres())
            dropAfter(copy);
        EXPECT_FALSE(copies.contains(copy)) << qPrintable(copy) << " was made before";
        copies << copy;
    }
    // Every copy is there, and holds what the data file held before its own tool.
    QStringList there = common::safetyCopiesOf(dataFile()), made = copies;
    there.sort();
    made.sort();
    EXPECT_EQ(there, made);
    for (int k = 0; k < int(copies.size()); ++k) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(k).arg(QLatin1String(tools[order[k]].name)).toStdString());
        db::ConnectionInfo info = dataFile();
        if (onPostgres())
            info.database = copies[k];
        else
            info.path = copies[k];
        db::Connection c = db::Connection::open(info);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(Subgroupno) FROM Subgroup")).toInt(), 1000 + k);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ?"), {1000 + k}).toInt(), 1);
    }
}

// Copy Records keeps a safety copy of the open data file before it replaces any rows,
// as the other whole-file tools do, and its message says "Copy Records" and names the
// copy: the rows of a backup chosen by mistake (an older one) leave the year's receipts
// in the copy.
TEST_F(Services, CopyRecordsKeepsASafetyCopyFirstAndNamesIt)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // An older backup's data file (an SQLite file on both backends, as the backup makes it).
    const QString backup = tempDir() + QStringLiteral("/usb/Backup/1712260940/data.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(backup).absolutePath()));
    db::Schema::createDataFile(db::ConnectionInfo::sqlite(backup));
    {
        db::Connection b = db::Connection::open(db::ConnectionInfo::sqlite(backup));
        saveReceipt(b, 1);
    }
    for (qint64 no = 1; no <= 3; ++no)
        saveReceipt(cnn(), no + 100);
    // On PostgreSQL the other data file is chosen in the organisation list, or on the
    // disk through its "Data File...".
    const db::ConnectionInfo main = db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db"));
    db::Schema::createDataFile(main);
    test::FileDialogScript files;
    files.answer(backup);
    if (onPostgres())
        test::whenModal(QStringLiteral("FrmOrganisationChoice"), [&](QWidget *w) {
            test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
        });
    test::whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
        auto *list = test::find<QListWidget>(w, QStringLiteral("List1"));
        list->setCurrentItem(list->findItems(QStringLiteral("MONEY"), Qt::MatchExactly).value(0), QItemSelectionModel::NoUpdate);
        test::pressKey(list, Qt::Key_Space);
        test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
    });
    msgs->yes(); // the question that names the table
    closeOwn();  // no other desktop
    CopyRecordsFromDataFile(nullptr);
    const QStringList copies = common::safetyCopiesOf(dataFile());
    ASSERT_EQ(copies.size(), 1);
    if (onPostgres())
        dropAfter(copies.first());
    EXPECT_TRUE(msgs->texts().value(0).contains(QStringLiteral("after a safety copy of the open data file is made")))
        << qPrintable(msgs->texts().value(0));
    EXPECT_EQ(msgs->last(), QStringLiteral("Copy Records Successfully !!!\r") + common::safetyCopyWords(dataFile(), copies.first())
                                + QLatin1Char('\r') + common::keptCopiesWords(dataFile()));
    reopenOwn();
    EXPECT_EQ(storedReceipts(), QSet<qint64>{1});
    db::ConnectionInfo copy = dataFile();
    if (onPostgres())
        copy.database = copies.first();
    else
        copy.path = copies.first();
    db::Connection old = db::Connection::open(copy);
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno > 100")).toInt(), 3);
}

// A tool stopped half-way (its program killed while its work copy is being written)
// leaves that work copy: the next tool on the data file removes it, says so, and keeps
// every safety copy there is.
TEST_F(Services, TheNextToolRemovesTheWorkCopyThatAKilledToolLeft)
{
    // A school's year of receipts: the tool is at work long enough to be stopped.
    cnn().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO [Money] (Sno, Sdate, Pcode, Remarks) SELECT i, '2024-04-01', 500, ? FROM n"),
               {100000, QString(240, QLatin1Char('R'))});
    closeAll();
    const ToolOutcome earlier = repairDataFile(dataFile(), QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    ASSERT_TRUE(earlier.ok()) << qPrintable(earlier.message);
    if (onPostgres())
        dropAfter(earlier.safetyCopy);

    const QDateTime killedAt(QDate(2026, 12, 17), QTime(8, 30, 15));
    const QString work = common::workCopyName(dataFile(), common::WorkCopy::Compacted, killedAt);
    db::Connection admin;
    if (onPostgres())
        admin = db::Connection::open(db::ConnectionInfo::postgres(dataFile().server, QStringLiteral("postgres")));
    auto sessionsOn = [&](const QString &database) {
        return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"), {database}).toInt();
    };
    auto workCopyThere = [&] {
        return onPostgres() ? admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {work}).isValid()
                            : QFile::exists(work);
    };
    auto tool = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("tool"),
                           {QString::fromLatin1(kToolName) + QStringLiteral("=Repair Database"),
                            QString::fromLatin1(kToolWhen) + QLatin1Char('=') + killedAt.toString(Qt::ISODate)});
    // Killed while it works in its copy (SQLite: the compacted copy open, with its -wal;
    // PostgreSQL: the copy of the database made).
    bool atWork = false;
    for (int i = 0; i < 120000 && !atWork; ++i) {
        atWork = onPostgres() ? workCopyThere() : QFile::exists(work + QStringLiteral("-wal"));
        if (!atWork)
            QThread::msleep(1);
    }
    ASSERT_TRUE(atWork) << "the tool made no work copy";
    tool->kill();
    ASSERT_TRUE(tool->waitForFinished(60000));
    ASSERT_TRUE(workCopyThere());
    if (onPostgres()) {
        dropAfter(work); // should the test fail
        // The server ends the killed program's sessions once it finds it gone.
        for (int i = 0; i < 1200 && sessionsOn(work) > 0; ++i)
            QThread::msleep(100);
    }

    // The next tool, from the menu of a desktop that opens the organisation.
    const QStringList copiesBefore = common::safetyCopiesOf(dataFile());
    common::app().cnn = db::Connection::open(dataFile());
    msgs->yes();
    ClearDataTables();
    const QStringList copiesAfter = common::safetyCopiesOf(dataFile());
    for (const QString &copy : copiesBefore)
        EXPECT_TRUE(copiesAfter.contains(copy)) << qPrintable(copy) << " is gone";
    ASSERT_EQ(copiesAfter.size(), copiesBefore.size() + 1);
    QString made;
    for (const QString &copy : copiesAfter)
        if (!copiesBefore.contains(copy))
            made = copy;
    if (onPostgres())
        dropAfter(made);
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Clear Data Successfully !!!\r")
                                        + common::safetyCopyWords(dataFile(), made) + QStringLiteral("\r")))
        << qPrintable(msgs->last());
    const QString workName = onPostgres() ? work : QFileInfo(work).fileName();
    EXPECT_TRUE(msgs->last().contains(workName)) << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().contains(QStringLiteral(" stopped half-way had left ")));
    EXPECT_FALSE(workCopyThere());
    if (!onPostgres()) {
        for (const char *side : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFile::exists(work + QLatin1String(side))) << side;
    }
    EXPECT_TRUE(safetyCopyExists(earlier.safetyCopy));
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("Money")), 0);
}

// After a tool was killed at work (its program gone, its work copy and its hold left:
// on PostgreSQL the database still closed to new sessions), each whole-file tool run next
// clears what it left and does its work, without a program having opened the data file
// in between: nothing refused, nothing of the killed tool left.
TEST_F(Services, EveryToolRunAfterAKilledToolClearsWhatItLeftAndWorks)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO [Money] (Sno, Sdate, Pcode, Remarks) SELECT i, '2024-04-01', 500, ? FROM n"),
               {100000, QString(240, QLatin1Char('R'))});
    closeAll();
    db::Connection admin;
    if (onPostgres())
        admin = db::Connection::open(db::ConnectionInfo::postgres(dataFile().server, QStringLiteral("postgres")));
    struct Case {
        const char *tool;
        std::function<ToolOutcome(const QDateTime &)> run;
    };
    const Case cases[] = {
        {"Copy Data", [&](const QDateTime &t) { return rebuildFromTemplate(dataFile(), t); }},
        {"Repair Database", [&](const QDateTime &t) { return repairDataFile(dataFile(), t); }},
    };
    int minute = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        const QDateTime killedAt(QDate(2026, 12, 18), QTime(9, ++minute, 15));
        const QString work = common::workCopyName(dataFile(), common::WorkCopy::Compacted, killedAt);
        auto workCopyThere = [&] {
            return onPostgres() ? admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {work}).isValid()
                                : QFile::exists(work);
        };
        auto tool = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("tool"),
                               {QString::fromLatin1(kToolName) + QStringLiteral("=Repair Database"),
                                QString::fromLatin1(kToolWhen) + QLatin1Char('=') + killedAt.toString(Qt::ISODate)});
        bool atWork = false;
        for (int i = 0; i < 120000 && !atWork; ++i) {
            atWork = onPostgres() ? workCopyThere() : QFile::exists(work + QStringLiteral("-wal"));
            if (!atWork)
                QThread::msleep(1);
        }
        ASSERT_TRUE(atWork) << "the tool made no work copy";
        tool->kill();
        ASSERT_TRUE(tool->waitForFinished(60000));
        if (onPostgres()) {
            dropAfter(work); // should the test fail
            // The killed tool's sessions gone, also the one that held the file's mark (on the
            // server's own database): a busy server ends them some moments after the program.
            for (int i = 0; i < 1200 && admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname IN (?, ?)"),
                                                     {work, dataFile().database})
                                                .toInt()
                                                + admin.scalar(QStringLiteral(
                                                                   "SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' "
                                                                   "AND classid = 1920099432 AND objsubid = 2 AND objid::bigint = "
                                                                   "(hashtext(?)::bigint + 4294967296) % 4294967296 AND pid <> "
                                                                   "pg_backend_pid()"),
                                                               {dataFile().database})
                                                      .toInt()
                                            > 0;
                 ++i)
                QThread::msleep(100);
        }
        ASSERT_TRUE(workCopyThere());

        const ToolOutcome r = c.run(killedAt.addSecs(30));
        if (onPostgres())
            dropAfter(r.safetyCopy);
        ASSERT_EQ(r.result, ToolOutcome::Done) << qPrintable(r.message);
        const QString workName = onPostgres() ? work : QFileInfo(work).fileName();
        EXPECT_EQ(r.removedWorkCopies, QStringList{workName});
        EXPECT_FALSE(workCopyThere());
        if (!onPostgres()) {
            EXPECT_FALSE(QFile::exists(dataFile().path + QStringLiteral("-hold"))) << "the killed tool's claim";
        }
        reopenOwn();
        EXPECT_EQ(rows(QStringLiteral("Money")), 100000);
        closeOwn();
    }
}

// While a tool waits to see whether another desktop leaves the data file (PostgreSQL:
// some two seconds) and then refuses, a desktop that opens the organisation opens it:
// nobody is told that the file is being changed by a tool that does nothing.
TEST_F(Services, AToolThatIsRefusedKeepsNobodyOutWhileItWaits)
{
    seedRows();
    common::app().cnn.close(); // the fixture's own connection stands for the other desktop
    const QDateTime when(QDate(2026, 12, 17), QTime(16, 5));
    auto tool = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("tool"),
                           {QString::fromLatin1(kToolName) + QStringLiteral("=Repair Database"),
                            QString::fromLatin1(kToolWhen) + QLatin1Char('=') + when.toString(Qt::ISODate)});
    QStringList told;
    while (!tool->waitForFinished(10)) {
        try {
            db::Connection desktop = db::Connection::open(dataFile());
            desktop.scalar(QStringLiteral("SELECT COUNT(*) FROM City"));
        } catch (const db::DataFileHeld &e) {
            told << e.message();
        }
    }
    const QString out = QString::fromUtf8(tool->readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("^INUSE "), QRegularExpression::MultilineOption)))
        << qPrintable(out);
    EXPECT_EQ(told, QStringList());
    EXPECT_EQ(openSecond().scalar(QStringLiteral("SELECT COUNT(*) FROM City")).toInt(), 3);
}

} // namespace

namespace {

// The free room that the tools find on the disk, as a test sets it, while it lives; the
// folders they asked about.
class FreeRoom {
public:
    explicit FreeRoom(qint64 bytes)
    {
        before_ = common::setFreeRoomReading([this, bytes](const QString &folder) {
            asked_ << folder;
            return std::optional<qint64>(bytes);
        });
    }
    ~FreeRoom() { common::setFreeRoomReading(before_); }
    FreeRoom(const FreeRoom &) = delete;
    FreeRoom &operator=(const FreeRoom &) = delete;
    QStringList asked() const { return asked_; }

private:
    common::FreeRoomReading before_;
    QStringList asked_;
};

constexpr qint64 kMB = 1024 * 1024;

// Copy Records from its menu routine, the rows of `table` taken from the SQLite file
// `path` (on PostgreSQL picked through the organisation list's "Data File..."); the
// requests of the file dialog.
QList<ui::FileDialogRequest> copyRecordsFrom(test::MsgScript &msgs, const QString &path, const QString &table,
                                             bool postgres)
{
    test::FileDialogScript files;
    files.answer(path);
    if (postgres)
        test::whenModal(QStringLiteral("FrmOrganisationChoice"), [](QWidget *w) {
            test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
        });
    test::whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
        auto *list = test::find<QListWidget>(w, QStringLiteral("List1"));
        list->setCurrentItem(list->findItems(table, Qt::MatchExactly).value(0), QItemSelectionModel::NoUpdate);
        test::pressKey(list, Qt::Key_Space);
        msgs.yes(); // the question that names the table
        test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
    });
    CopyRecordsFromDataFile(nullptr);
    return files.requests();
}

// The safety copies' count and room as a closing message gives them ("4 safety copies
// of this data file are kept ..., 632 MB in all"): the count, and the room in bytes
// (as near as its words give it); -1 when the message has none.
std::pair<int, double> keptCopiesIn(const QString &message)
{
    static const QRegularExpression re(QStringLiteral(
        "(\\d+) safety cop(?:y|ies) of this data file (?:is|are) kept [^(]*\\([^)]*\\), ([0-9.]+) (KB|MB|GB)"));
    const auto m = re.match(message);
    if (!m.hasMatch())
        return {-1, -1};
    const double unit = m.captured(3) == QLatin1String("KB") ? 1024.0 : m.captured(3) == QLatin1String("MB") ? 1024.0 * 1024 : 1024.0 * 1024 * 1024;
    return {m.captured(1).toInt(), m.captured(2).toDouble() * unit};
}

// Each whole-file tool (and the structure upgrade at opening) looks at the room it needs
// before it copies anything: on a disk that cannot hold its copies it says so, what it
// needs, what is free and where to make room, and changes nothing (no safety copy, no
// work copy left, every row as it was); with the room, the same tool goes through.
TEST_F(Services, EveryToolRefusesWhenTheDiskCannotHoldItsCopiesAndChangesNothing)
{
    seedRows();
    // The backup whose cities Copy Records takes (an SQLite file, as the backup makes it).
    const QString backup = tempDir() + QStringLiteral("/usb/Backup/1712260940/data.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(backup).absolutePath()));
    db::Schema::createDataFile(db::ConnectionInfo::sqlite(backup));
    db::Connection::open(db::ConnectionInfo::sqlite(backup))
        .exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (10, 'DELHI', 5)"));
    if (onPostgres()) // the organisation list that Copy Records offers first
        db::Schema::createDataFile(db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db")));
    struct Case {
        const char *tool;
        const char *refusal; // the start of the message
        const char *done;
        std::function<void()> run;
        bool atOpening;      // the structure upgrade: while the program has no connection to the file
        bool asks = true;    // asks first (Copy Records asks in its window)
    };
    const Case cases[] = {
        {"structure upgrade", "Bringing the structure up to date needs ", "Copy Data Successfully !!!",
         [this] { common::UpgradeDataFileStructure(dataFile()); }, true},
        {"Clear Data", "Clear Data Not Done ???\rClear Data needs ", "Clear Data Successfully !!!", [] { ClearDataTables(); }, false},
        {"Copy Data", "Copy Data Not Done ???\rCopy Data needs ", "Copy Data Successfully !!!",
         [] { RebuildDataFileFromTemplate(); }, false},
        {"Repair Database", "Database Cannot Be Repaired ???\rRepair Database needs ", "Database Repaired Successfully !!!",
         [] { RepairDatabase(); }, false},
        {"Copy Records", "Copy Records Not Done ???\rCopy Records needs ", "Copy Records Successfully !!!",
         [&] { copyRecordsFrom(*msgs, backup, QStringLiteral("CITY"), onPostgres()); }, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        if (c.atOpening) // a data file of an earlier version: it lacks a column
            cnn().execScript(QStringLiteral("ALTER TABLE XXX DROP COLUMN CL"));
        auto before = allCounts();
        const QStringList copiesBefore = common::safetyCopiesOf(dataFile());
        closeOwn(); // no other desktop
        if (c.atOpening)
            common::app().cnn.close();
        {
            FreeRoom room(5 * kMB);
            msgs->clear();
            if (c.asks)
                msgs->yes();
            c.run();
            EXPECT_TRUE(msgs->last().startsWith(QString::fromLatin1(c.refusal))) << qPrintable(msgs->last());
            EXPECT_TRUE(msgs->last().contains(QStringLiteral(", and 5.0 MB are free there. Nothing was changed.\r")))
                << qPrintable(msgs->last());
            EXPECT_TRUE(msgs->last().contains(QStringLiteral("\"Removing old safety copies\""))) << qPrintable(msgs->last());
            EXPECT_FALSE(msgs->last().contains(QLatin1String("Successfully"))) << qPrintable(msgs->last());
            ASSERT_FALSE(room.asked().isEmpty());
            for (const QString &folder : room.asked()) {
                // SQLite: the home folder, where the copies go; PostgreSQL: where the server
                // keeps the database, on this machine.
                if (onPostgres())
                    EXPECT_TRUE(QFileInfo(folder).isDir()) << qPrintable(folder);
                else
                    EXPECT_EQ(folder, QFileInfo(dataFile().path).absolutePath());
            }
        }
        EXPECT_EQ(common::safetyCopiesOf(dataFile()), copiesBefore);
        EXPECT_EQ(workCopiesThere(dataFile()), QStringList());
        EXPECT_TRUE(common::Cnn().isOpen() || c.atOpening) << "the program goes on with its data file";
        reopenOwn();
        auto after = allCounts();
        if (!c.atOpening) { // the refusal's audit row
            EXPECT_EQ(auditRows(QString::fromLatin1(c.tool), QStringLiteral("Failed")), 1);
            after[QStringLiteral("USERLOG")] -= 1;
        } else {
            EXPECT_EQ(common::CompareDataFileStructure(cnn()), 2) << "the structure is as it was";
        }
        EXPECT_EQ(after, before);

        // With room on the disk the tool does its work.
        closeOwn();
        {
            FreeRoom room(1LL << 40);
            msgs->clear();
            if (c.asks)
                msgs->yes();
            c.run();
            EXPECT_TRUE(msgs->last().startsWith(QString::fromLatin1(c.done))) << qPrintable(msgs->last());
        }
        for (const QString &copy : common::safetyCopiesOf(dataFile()))
            if (onPostgres())
                dropAfter(copy);
        if (c.atOpening)
            common::app().cnn = db::Connection::open(dataFile());
        reopenOwn();
        cnn().exec(QStringLiteral("DELETE FROM Userlog WHERE Action = 'Failed'"));
    }
}

// The room is read from the disk itself: a home folder on a small disk refuses a repair
// whose copies it cannot hold, and one with room lets it go.
TEST_F(Services, ARepairOnADiskTooSmallForItsCopiesIsRefused)
{
    if (onPostgres())
        GTEST_SKIP() << "the disk of a home folder of the SQLite backend";
    struct Case {
        const char *disk;
        long long bytes;
        bool refused;
    };
    const Case cases[] = {{"a small disk", 8 * kMB, true}, {"a disk with room", 96 * kMB, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.disk);
        const QString home = tempDir() + QStringLiteral("/small");
        ASSERT_TRUE(QDir().mkpath(home));
        test::SmallDisk disk(home, c.bytes);
        if (!disk.mounted())
            GTEST_SKIP() << qPrintable(disk.why());
        const db::ConnectionInfo file = db::ConnectionInfo::sqlite(home + QStringLiteral("/data.db"));
        db::Schema::createDataFile(file);
        db::Connection::open(file).exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
        const ToolOutcome r = repairDataFile(file, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        if (c.refused) {
            EXPECT_EQ(r.result, ToolOutcome::NoRoom) << qPrintable(r.message);
            EXPECT_TRUE(r.message.contains(QStringLiteral("free on the disk that holds ") + home)) << qPrintable(r.message);
            EXPECT_EQ(QDir(home).entryList({QStringLiteral("*.OLD"), QStringLiteral("R_*")}, QDir::Files), QStringList());
        } else {
            EXPECT_TRUE(r.ok()) << qPrintable(r.message);
            EXPECT_TRUE(QFileInfo::exists(r.safetyCopy));
        }
        EXPECT_EQ(db::Connection::open(file).scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("PATNA"));
    }
}

// A tool's closing message says how many safety copies of this data file are kept and
// the room they take: every copy of its own by its name (an earlier version's, named to
// the minute, among them), the one just made too, and none of another data file's nor a
// file that is no copy of it.
TEST_F(Services, TheClosingMessageCountsTheSafetyCopiesOfThisDataFileAndTheirRoom)
{
    seedRows();
    const db::ConnectionInfo other = makeDataFile(QStringLiteral("other"));
    closeAll();
    const ToolOutcome first = repairDataFile(dataFile(), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    const ToolOutcome second = repairDataFile(dataFile(), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    const ToolOutcome others = repairDataFile(other, QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    ASSERT_TRUE(first.ok() && second.ok() && others.ok()) << qPrintable(first.message + second.message + others.message);
    db::Connection admin;
    QString earlier; // a copy of an earlier version, named to the minute
    if (onPostgres()) {
        for (const ToolOutcome *r : {&first, &second, &others})
            dropAfter(r->safetyCopy);
        admin = db::Connection::open(db::ConnectionInfo::postgres(dataFile().server, QStringLiteral("postgres")));
        earlier = dataFile().database + QStringLiteral("_1712251030_old");
        admin.execScript(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(earlier, first.safetyCopy));
        dropAfter(earlier);
    } else {
        earlier = tempDir() + QStringLiteral("/data_1712251030.OLD");
        ASSERT_TRUE(QFile::copy(first.safetyCopy, earlier));
        // Files that are no safety copies of this data file by their names.
        for (const char *name : {"data.OLD", "data_backup.OLD", "otherdata_1712251030.OLD", "data_1712251030.OLD.bak"})
            ASSERT_TRUE(QFile::copy(first.safetyCopy, tempDir() + QLatin1Char('/') + QLatin1String(name)));
    }
    auto sizeOf = [&](const QString &copy) -> double {
        if (!onPostgres())
            return double(QFileInfo(copy).size());
        return admin.scalar(QStringLiteral("SELECT pg_database_size(oid) FROM pg_database WHERE datname = ?"), {copy}).toDouble();
    };
    const QStringList before = common::safetyCopiesOf(dataFile());
    common::app().cnn = db::Connection::open(dataFile());
    msgs->yes();
    ClearDataTables();
    QString made;
    for (const QString &copy : common::safetyCopiesOf(dataFile()))
        if (!before.contains(copy))
            made = copy;
    ASSERT_FALSE(made.isEmpty()) << qPrintable(msgs->last());
    if (onPostgres())
        dropAfter(made);
    const auto [count, room] = keptCopiesIn(msgs->last());
    EXPECT_EQ(count, 4) << qPrintable(msgs->last());
    const double expected = sizeOf(first.safetyCopy) + sizeOf(second.safetyCopy) + sizeOf(earlier) + sizeOf(made);
    EXPECT_NEAR(room, expected, expected * 0.05) << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().contains(onPostgres() ? QStringLiteral("kept on the database server (the databases %1_<ddmmyyhhmmss>_old)")
                                                         .arg(dataFile().database)
                                                   : QStringLiteral("kept beside it (data_<ddmmyyhhmmss>.OLD)")))
        << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("raridi never removes them"))) << qPrintable(msgs->last());
}

// Copy Records offers the safety copies the tools kept (SQLite: the .OLD files, in the
// file dialog's first filter beside the data files; PostgreSQL: the _old databases, in
// the organisation list under their organisation), and reads the one picked without
// writing anything into it: the cleared cities come back from it, and it stays as it was.
TEST_F(Services, CopyRecordsOffersTheSafetyCopiesAndLeavesThePickedOneAsItWas)
{
    seedRows();
    closeAll();
    const ToolOutcome cleared = clearData(dataFile(), QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    ASSERT_TRUE(cleared.ok()) << qPrintable(cleared.message);
    db::ConnectionInfo copy = dataFile();
    (onPostgres() ? copy.database : copy.path) = cleared.safetyCopy;
    if (onPostgres())
        dropAfter(cleared.safetyCopy);
    // What the copy is before it is read: its bytes (SQLite), its audit rows.
    const auto copyState = [&] {
        db::Connection c = db::Connection::open(onPostgres() ? copy : db::ConnectionInfo::sqliteReadOnly(copy.path));
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog")).toLongLong();
    };
    QByteArray bytes;
    QDateTime written;
    if (!onPostgres()) {
        QFile f(cleared.safetyCopy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        written = QFileInfo(cleared.safetyCopy).lastModified();
    }
    const qint64 auditBefore = copyState();
    common::app().cnn = db::Connection::open(dataFile());
    if (!onPostgres()) {
        const QList<ui::FileDialogRequest> asked = copyRecordsFrom(*msgs, cleared.safetyCopy, QStringLiteral("CITY"), false);
        ASSERT_EQ(asked.size(), 1);
        // The filter the dialog opens with shows the data files and their safety copies.
        const QString shown = asked.first().filter.section(QStringLiteral(";;"), 0, 0);
        const QStringList patterns = shown.section(QLatin1Char('('), -1).chopped(1).split(QLatin1Char(' '));
        EXPECT_TRUE(QDir::match(patterns, QFileInfo(cleared.safetyCopy).fileName())) << qPrintable(shown);
        EXPECT_TRUE(QDir::match(patterns, QStringLiteral("data.db"))) << qPrintable(shown);
        EXPECT_EQ(asked.first().dir, tempDir());
    } else {
        const db::ConnectionInfo main = db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db"));
        db::Schema::createDataFile(main);
        db::Connection::open(main).exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile) VALUES ('1', 'SUNRISE PUBLIC SCHOOL', ?)"),
                                        {db::DataFileHeld::shortNameOf(dataFile()).toUpper()});
        QStringList listed;
        test::whenModal(QStringLiteral("FrmOrganisationChoice"), [&](QWidget *w) {
            auto *list = test::find<QListWidget>(w, QStringLiteral("List1"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            const auto found = list->findItems(cleared.safetyCopy, Qt::MatchContains);
            if (!found.isEmpty())
                list->setCurrentItem(found.first());
            test::click(test::find<QPushButton>(w, QStringLiteral("Command1")));
        });
        test::whenModal(QStringLiteral("Vq_FrmCopyData"), [&](QWidget *w) {
            auto *list = test::find<QListWidget>(w, QStringLiteral("List1"));
            list->setCurrentItem(list->findItems(QStringLiteral("CITY"), Qt::MatchExactly).value(0), QItemSelectionModel::NoUpdate);
            test::pressKey(list, Qt::Key_Space);
            msgs->yes();
            test::click(test::find<QPushButton>(w, QStringLiteral("Command2")));
        });
        CopyRecordsFromDataFile(nullptr);
        // The organisation, and below it its safety copy.
        ASSERT_EQ(listed.size(), 2) << qPrintable(listed.join(QLatin1Char('\n')));
        EXPECT_FALSE(listed[0].contains(QLatin1String("safety copy")));
        EXPECT_TRUE(listed[1].contains(QStringLiteral("safety copy ") + cleared.safetyCopy)) << qPrintable(listed[1]);
    }
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Copy Records Successfully !!!\r"))) << qPrintable(msgs->last());
    for (const QString &c : common::safetyCopiesOf(dataFile()))
        if (onPostgres())
            dropAfter(c);
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("City")), 3);
    // Nothing was written into the copy read.
    EXPECT_EQ(copyState(), auditBefore);
    if (!onPostgres()) {
        QFile f(cleared.safetyCopy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), bytes);
        EXPECT_EQ(QFileInfo(cleared.safetyCopy).lastModified(), written);
        for (const char *side : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(cleared.safetyCopy + QLatin1String(side))) << side;
    }
}

// A tool refused because another tool holds the data file says so, naming that tool and
// its desktop (or, when they cannot be told, that it is another tool), not "open on
// another desktop"; and it names the organisation as the organisation list does, on
// PostgreSQL too, never the database.
TEST_F(Services, AToolRefusedWhileAnotherToolHoldsTheFileSaysSoAndNamesTheOrganisation)
{
    seedRows();
    const db::ConnectionInfo backup = makeDataFile(QStringLiteral("backup"));
    cnn().execScript(QStringLiteral("ALTER TABLE XXX DROP COLUMN CL")); // for the structure upgrade
    closeAll();
    const QDateTime when(QDate(2026, 12, 17), QTime(11, 0));
    struct Tool {
        const char *name;
        std::function<std::pair<bool, QString>()> run; // refused as in use, and the words
    };
    auto tool = [](const ToolOutcome &r) { return std::make_pair(r.result == ToolOutcome::InUse, r.message); };
    const Tool tools[] = {
        {"Clear Data", [&] { return tool(clearData(dataFile(), when)); }},
        {"Copy Data", [&] { return tool(rebuildFromTemplate(dataFile(), when)); }},
        {"Repair Database", [&] { return tool(repairDataFile(dataFile(), when)); }},
        {"Copy Records", [&] { return tool(copyRecords(backup, dataFile(), {QStringLiteral("CITY")}, when)); }},
        {"structure upgrade",
         [&] {
             const common::UpgradeResult r = common::upgradeStructureInPlace(dataFile(), when);
             return std::make_pair(r.outcome == common::UpgradeResult::InUse, r.message);
         }},
    };
    // The organisation as the organisation list spells it, when it is not the open one.
    const QString listed = db::DataFileHeld::shortNameOf(dataFile()).toUpper();
    const db::ConnectionInfo main = db::ConnectionInfo::sqlite(tempDir() + QStringLiteral("/Main.db"));
    db::Schema::createDataFile(main);
    db::Connection::open(main).exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile) VALUES ('1', 'SUNRISE PUBLIC SCHOOL', ?)"),
                                    {listed});
    struct Case {
        const char *what;
        QString holder;       // as the holding tool gives it
        bool openFileNamed;   // the program's open data file is the one held
        QString words;
    };
    const QString repairHere = common::toolHolderWords(QStringLiteral("Repair Database"));
    const Case cases[] = {
        {"a tool that names itself", repairHere, true,
         QStringLiteral("data is being worked on by %1: try again when it is done").arg(repairHere)},
        {"a hold that names nobody", QString(), true,
         QStringLiteral("data is being worked on by another tool (Repair Database, Clear Data, Copy Data, Copy Records, "
                        "Close Financial Year or the structure upgrade at opening): try again when it is done")},
        {"while another data file is open", repairHere, false,
         QStringLiteral("%1 is being worked on by %2: try again when it is done").arg(listed, repairHere)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        common::app().dataFile = c.openFileNamed ? QStringLiteral("data") : QString();
        db::FileHold other(dataFile(), db::FileHold::Session::Keep, c.holder);
        for (const Tool &t : tools) {
            SCOPED_TRACE(t.name);
            const auto [inUse, words] = t.run();
            EXPECT_TRUE(inUse) << qPrintable(words);
            EXPECT_EQ(words, c.words);
            EXPECT_FALSE(words.contains(QLatin1String("raridi_"))) << qPrintable(words);
        }
    }
    common::app().dataFile = QStringLiteral("data");
    EXPECT_EQ(common::safetyCopiesOf(dataFile()), QStringList());
}

// From the menu, on PostgreSQL: a clerk whose tool meets another desktop's tool at work
// on the organisation is told which tool holds it (the other tool took the database's
// hold first and waits the moment it gives this desktop to leave). (On SQLite this
// program's own connection to the file would keep the other tool out until the menu
// item closes it, and then this tool takes the file first.)
TEST_F(Services, FromTheMenuAToolMeetingAnotherToolAtWorkNamesIt)
{
    if (!onPostgres())
        GTEST_SKIP() << "on SQLite another tool cannot hold the file while this program has it open";
    seedRows();
    closeOwn();
    QTemporaryDir signs;
    auto holder = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("hold"),
                             {QString::fromLatin1(kSigns) + QLatin1Char('=') + signs.path(),
                              QString::fromLatin1(kToolName) + QStringLiteral("=Repair Database")});
    // Its hold is taken once the database's hold mark is.
    bool marked = false;
    for (int i = 0; i < 30000 && !marked; ++i) {
        marked = db::Schema::toolHolding(dataFile()).has_value();
        if (!marked)
            QThread::msleep(1);
    }
    ASSERT_TRUE(marked);
    msgs->yes();
    ClearDataTables();
    sign(signs.path(), "stop");
    ASSERT_TRUE(holder->waitForFinished(60000));
    // (This program's connection may or may not be back on the file by then, as the
    // other tool has or has not yet taken it: that is said after the refusal.)
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Clear Data Not Done ???"))) << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("???\rdata is being worked on by %1: try again when it is done")
                                          .arg(QStringLiteral("Repair Database on DESK-2")))
                || msgs->last().contains(QStringLiteral("???\ndata is being worked on by %1: try again when it is done")
                                             .arg(QStringLiteral("Repair Database on DESK-2"))))
        << qPrintable(msgs->last());
    EXPECT_FALSE(msgs->last().contains(QLatin1String("open on another desktop"))) << qPrintable(msgs->last());
    reopenOwn();
    EXPECT_EQ(rows(QStringLiteral("City")), 3);
    EXPECT_EQ(common::safetyCopiesOf(dataFile()), QStringList());
}

// Two whole-file tools started at the same moment on two desktops: one does its work,
// and the other is told which tool holds the organisation and on which desktop, never
// that a desktop has it open (no desktop has: only the other tool). On SQLite as on
// PostgreSQL, whichever of the two comes first.
TEST_F(Services, OfTwoToolsStartedTogetherTheRefusedOneNamesTheOther)
{
    seedRows();
    closeAll();
    struct Pair {
        const char *here;  // this program's tool
        const char *there; // the other program's
    };
    const Pair pairs[] = {{"Repair Database", "Clear Data"}, {"Clear Data", "Repair Database"},
                          {"Repair Database", "Repair Database"}};
    int round = 0;
    // (On SQLite the moment between two tools is shortest: there each pair starts again.)
    const int rounds = onPostgres() ? 1 : 4;
    for (const Pair &p : pairs) {
        for (int again = 0; again < rounds; ++again, ++round) {
            SCOPED_TRACE(QStringLiteral("%1 here, %2 there, round %3").arg(QLatin1String(p.here), QLatin1String(p.there)).arg(round).toStdString());
            QTemporaryDir signs;
            const QString go = signs.filePath(QStringLiteral("go"));
            const QDateTime when(QDate(2026, 12, 17), QTime(13, round));
            auto other = startChild(QStringLiteral("ToolsOtherProgram.Child"), QStringLiteral("tool"),
                                    {QString::fromLatin1(kSigns) + QLatin1Char('=') + signs.path(),
                                     QString::fromLatin1(kToolName) + QLatin1Char('=') + QLatin1String(p.there),
                                     QString::fromLatin1(kToolWhen) + QLatin1Char('=') + when.toString(Qt::ISODate),
                                     QString::fromLatin1(kToolGo) + QLatin1Char('=') + go});
            ASSERT_TRUE(waitForSignFile(signs.filePath(QStringLiteral("ready"))));
            sign(signs.path(), "go");
            const ToolOutcome here = QLatin1String(p.here) == QLatin1String("Clear Data") ? clearData(dataFile(), when.addSecs(30))
                                                                                        : repairDataFile(dataFile(), when.addSecs(30));
            ASSERT_TRUE(other->waitForFinished(60000));
            QString out; // the other tool's line: how it went
            for (const QString &line : QString::fromUtf8(other->readAllStandardOutput()).split(QLatin1Char('\n')))
                if (line.contains(QRegularExpression(QStringLiteral("^(DONE|INUSE|FAILED)\\b"))))
                    out = line.trimmed();
            const bool thereDone = out == QLatin1String("DONE");
            EXPECT_NE(here.ok(), thereDone) << "one of the two does its work: " << qPrintable(here.message) << " | "
                                            << qPrintable(out);
            if (here.ok()) {
                // (The other program has no organisation list: it names the data file by its own name.)
                EXPECT_EQ(out.toStdString(),
                          ("INUSE " + common::heldByToolWords(db::DataFileHeld::shortNameOf(dataFile()),
                                                              common::toolHolderWords(QLatin1String(p.here))))
                              .toStdString());
            } else {
                EXPECT_EQ(here.result, ToolOutcome::InUse) << qPrintable(here.message);
                EXPECT_EQ(here.message.toStdString(),
                          common::heldByToolWords(QStringLiteral("data"), QLatin1String(p.there) + QStringLiteral(" on DESK-2"))
                              .toStdString()); // the other program's desktop
            }
        }
    }
    if (onPostgres()) {
        for (const QString &copy : common::safetyCopiesOf(dataFile()))
            dropAfter(copy);
    }
    // Nothing of either tool is left beside the data file but their safety copies.
    EXPECT_EQ(workCopiesThere(dataFile()), QStringList());
    if (!onPostgres()) {
        EXPECT_FALSE(QFileInfo::exists(dataFile().path + QStringLiteral("-hold")));
    }
}

// A copy that Repair Database of an earlier version left when it was stopped (named by
// its moment alone, R_<ddmmyyhhmm>.db) is no data file's work copy: no tool removes it,
// and the first tool to close after it appears names it once, with its size, so that
// the clerk can remove it by hand; a later one names only one that came since.
TEST_F(Services, ACopyThatAnEarlierRepairLeftIsNamedOnceAndNeverRemoved)
{
    seedRows();
    auto leaveCopy = [&](const QString &name) {
        const QString path = tempDir() + QLatin1Char('/') + name;
        db::Schema::createDataFile(db::ConnectionInfo::sqlite(path));
        db::Connection::open(db::ConnectionInfo::sqlite(path))
            .exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
        return path;
    };
    const QString first = leaveCopy(QStringLiteral("R_1712251030.db"));
    closeOwn();
    struct Step {
        const char *tool;
        std::function<void()> run;
        QString leftThen;   // a copy left before this tool
        QStringList named;  // the copies its closing message names
    };
    const Step steps[] = {
        {"Clear Data", [] { ClearDataTables(); }, QString(), {QStringLiteral("R_1712251030.db")}},
        {"Repair Database", [] { RepairDatabase(); }, QStringLiteral("R_1812251100.db"), {QStringLiteral("R_1812251100.db")}},
        {"Copy Data", [] { RebuildDataFileFromTemplate(); }, QString(), {}},
        {"Re-Arrange", [] { ClearNumberReservations(); }, QString(), {}},
    };
    QStringList left{first};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.tool);
        if (!s.leftThen.isEmpty())
            left << leaveCopy(s.leftThen);
        msgs->clear();
        msgs->yes();
        s.run();
        for (const QString &path : left) {
            const QString name = QFileInfo(path).fileName();
            EXPECT_EQ(msgs->last().contains(name + QStringLiteral(" (")), s.named.contains(name))
                << qPrintable(msgs->last());
            // Never removed, nor changed.
            ASSERT_TRUE(QFileInfo::exists(path)) << qPrintable(name);
            EXPECT_EQ(db::Connection::open(db::ConnectionInfo::sqliteReadOnly(path))
                          .scalar(QStringLiteral("SELECT City FROM City"))
                          .toString(),
                      QStringLiteral("PATNA"));
        }
        EXPECT_EQ(msgs->last().contains(QLatin1String("This is said once.")), !s.named.isEmpty()) << qPrintable(msgs->last());
        EXPECT_FALSE(msgs->last().contains(QLatin1String("Not Done"))) << qPrintable(msgs->last());
    }
    for (const QString &copy : common::safetyCopiesOf(dataFile()))
        if (onPostgres())
            dropAfter(copy);
    // Nor is it counted among the data file's safety copies.
    for (const QString &copy : common::safetyCopiesOf(dataFile()))
        EXPECT_FALSE(copy.contains(QLatin1String("R_"))) << qPrintable(copy);
}

} // namespace
