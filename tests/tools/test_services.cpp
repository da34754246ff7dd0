// The data-file tools: who may use them, refusal while another desktop has the file,
// the safety copy first, and the rows they keep.

#include "DataToolsFixture.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "tools/ModDataVerification.h"
#include "tools/ModServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;

namespace {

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

TEST_F(Services, ToolsThatRewriteTheFileRefuseWhileAnotherDesktopHasItOpen)
{
    seedRows();
    const auto before = allCounts();
    // The fixture's own connection stands for the other desktop.
    for (const MenuTool &t : {kMenuTools[0], kMenuTools[1], kMenuTools[2]}) {
        SCOPED_TRACE(t.name);
        msgs->yes();
        t.run();
        EXPECT_TRUE(msgs->last().contains(QStringLiteral("open on another desktop"))) << qPrintable(msgs->last());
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
    const QDateTime now = QDateTime::currentDateTime();
    RebuildDataFileFromTemplate();
    ASSERT_EQ(msgs->last(), QStringLiteral("Copy Data Successfully !!!"));
    reopenOwn();
    auto after = allCounts();
    before[QStringLiteral("XXX")] = 1;          // the deleted record's number stays held
    before[QStringLiteral("USERLOG")] += 1;     // the audit row of the rebuild
    EXPECT_EQ(after, before);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Sno FROM XXX")).toString(), QStringLiteral("Class9"));
    EXPECT_EQ(auditRows(QStringLiteral("Copy Data"), QStringLiteral("Done")), 1);
    // The old file is the safety copy; nothing else is left beside the data file.
    EXPECT_TRUE(safetyCopyExists(safetyCopyName(dataFile(), now)) ||
                safetyCopyExists(safetyCopyName(dataFile(), now.addSecs(-60))));
    if (!onPostgres()) {
        const QStringList left = QDir(tempDir()).entryList(QDir::Files);
        for (const QString &f : left)
            EXPECT_FALSE(f.contains(QLatin1String(".NEW")) || f.contains(QLatin1String(".OLD-")) ||
                         f.endsWith(QLatin1String(".tmp")))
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
    const auto before = allCounts();
    closeAll();
    const QDateTime now(QDate(2026, 12, 17), QTime(11, 5));
    const ToolOutcome r = repairDataFile(dataFile(), now);
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    auto after = allCounts();
    after[QStringLiteral("USERLOG")] -= 1; // its audit row
    EXPECT_EQ(after, before);
    EXPECT_TRUE(safetyCopyExists(r.safetyCopy));
    if (!onPostgres()) {
        EXPECT_FALSE(QFile::exists(tempDir() + QStringLiteral("/R_1712261105.db")));
        EXPECT_EQ(cnn().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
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
    const QString base = tempDir() + QStringLiteral("/data_1712260915");
    const Case cases[] = {
        {"Clear Data", base + QStringLiteral(".OLD.tmp"), [&] { return clearData(dataFile(), now); }},
        {"Copy Data", base + QStringLiteral(".NEW"), [&] { return rebuildFromTemplate(dataFile(), now); }},
        {"Repair Database", tempDir() + QStringLiteral("/R_1712260915.db"), [&] { return repairDataFile(dataFile(), now); }},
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
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".OLD")));
}

TEST_F(Services, RepairFailureIsShownAndTheProgramGoesOnWithTheFile)
{
    if (onPostgres())
        GTEST_SKIP() << "the blocked path is a file of the home folder";
    seedRows();
    closeOwn();
    // Block every R_ name this minute and the next could take.
    const QDateTime now = QDateTime::currentDateTime();
    for (int m = 0; m < 2; ++m)
        QDir().mkpath(tempDir() + QStringLiteral("/R_") + platform::backupStamp(now.addSecs(60 * m)) +
                      QStringLiteral(".db/x"));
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
    msgs->yes();
    ClearNumberReservations();
    EXPECT_EQ(msgs->last(), QStringLiteral("Re-Arrange Successfully !!!"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Sno FROM XXX")).toString(), QStringLiteral("Class9"));
    EXPECT_EQ(rows(QStringLiteral("XXX")), 1);
    EXPECT_EQ(auditRows(QStringLiteral("Re-Arrange"), QStringLiteral("Done")), 1);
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
    const ToolOutcome r = copyRecords(other, dataFile(), {QStringLiteral("CITY"), QStringLiteral("NOSUCHTABLE")});
    ASSERT_TRUE(r.ok()) << qPrintable(r.message);
    reopenOwn();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT City FROM City")).toString(), QStringLiteral("DELHI"));
    EXPECT_EQ(rows(QStringLiteral("City")), 1);
    EXPECT_EQ(rows(QStringLiteral("Class")), 2); // not chosen: kept
    EXPECT_EQ(auditRows(QStringLiteral("Copy Records"), QStringLiteral("Done")), 1);
    // The open file itself is refused, and its tables keep their rows.
    const ToolOutcome same = copyRecords(dataFile(), dataFile(), {QStringLiteral("CITY")});
    EXPECT_FALSE(same.ok());
    EXPECT_EQ(rows(QStringLiteral("City")), 1);
    db::Connection o = db::Connection::open(other);
    EXPECT_FALSE(copyableTables(o).contains(QStringLiteral("XXX")));
    EXPECT_TRUE(copyableTables(o).contains(QStringLiteral("CITY")));
}

} // namespace
