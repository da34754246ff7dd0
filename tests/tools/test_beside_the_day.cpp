// The tools that run while other desktops work, each run beside a school's day
// (support/SchoolDay.h: other desktops taking, correcting and deleting receipts, taking
// monthly receipts, admitting, promoting and billing), then the auditor's money check:
// on the school's data file afterwards, and on what the tool copied out of it (the copy
// is one moment of the school, so the check finds nothing in it either).

#include "DataToolsFixture.h"

#include "app/Registration.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptCore.h"
#include "support/SchoolDay.h"
#include "tools/ModBackup.h"
#include "tools/ModServices.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace raridi;

namespace {

class BesideTheDay : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        // The restore steps of the documents, as the program registers its areas.
        registerAllScreens(ui::ScreenRegistry::instance());
    }
    void TearDown() override
    {
        if (!IsSkipped())
            ui::ScreenRegistry::instance().clear();
        DataToolsTest::TearDown();
    }

    // What the auditor finds in a copy of the school taken while its day went on: the
    // money check on what the copy holds (the desks' record is of the whole day, not of
    // the copy's moment), and receipt items or fee-head rows whose receipt is not in it.
    static QStringList copyFaults(db::Connection &copy)
    {
        QStringList faults = test::schoolMoneyFaults(copy, test::DayRecord{});
        for (const char *table : {"Moneydetail", "Moneydetail1"}) {
            auto rs = copy.query(QStringLiteral("SELECT DISTINCT d.Sno FROM %1 d WHERE NOT EXISTS "
                                                "(SELECT 1 FROM [Money] m WHERE m.Sno = d.Sno) ORDER BY d.Sno")
                                     .arg(QString::fromLatin1(table)));
            while (rs.next())
                faults << QStringLiteral("receipt %1: rows of %2 without the receipt").arg(rs.text(0), QString::fromLatin1(table));
        }
        return faults;
    }

    // The desks' next step beside the tool: before the tool's run `run` (from 0) they have
    // saved one more money receipt and monthly receipt, and five more saves of any kind,
    // however the machine shares its time.
    static void desksStep(test::SchoolDay &day, int run)
    {
        for (const char *kind : {"money receipt", "monthly receipt"})
            EXPECT_TRUE(day.waitForSaves(QString::fromLatin1(kind), run + 1)) << "the desks stopped before " << kind << " " << run + 1;
        EXPECT_TRUE(day.waitForSaves({}, 5 * (run + 1))) << "the desks stopped";
    }

    // Every day of these tests does some of each kind of work while the tool runs (the
    // desks' steps made it so).
    static void expectABusyDay(const test::DayRecord &record, int runs)
    {
        for (const char *kind : {"money receipt", "monthly receipt"})
            EXPECT_GE(record.done.count(QString::fromLatin1(kind)) ? record.done.at(QString::fromLatin1(kind)) : 0, runs) << kind;
        EXPECT_GE(record.saves, 5 * runs);
    }

    // A day that goes on until it is stopped.
    static constexpr test::DayPlan kUntilStopped{.rounds = 100000, .limit = std::chrono::minutes(10)};
};

// Copy Records from a school in use: each copy is the school at one moment (every
// receipt with its items, every bill paid by what its receipts adjust), and the school
// itself keeps every save its desktops were told of.
TEST_F(BesideTheDay, CopyRecordsTakesOneMomentOfTheSchool)
{
    const db::ConnectionInfo schoolFile = makeDataFile(QStringLiteral("school"));
    db::Connection school = db::Connection::open(schoolFile);
    const test::School made = test::makeSchool(school);
    const QStringList tables = tools::copyableTables(school);
    closeAll();

    test::SchoolDay day(schoolFile, made, kUntilStopped);
    day.start();
    const QDateTime when(QDate(2024, 6, 15), QTime(11, 0));
    constexpr int kRuns = 6;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        desksStep(day, run);
        const tools::ToolOutcome r = tools::copyRecords(schoolFile, dataFile(), tables, when.addSecs(run));
        ASSERT_TRUE(r.ok()) << qPrintable(r.message);
        if (onPostgres())
            dropAfter(r.safetyCopy);
        db::Connection copy = db::Connection::open(dataFile());
        const QStringList faults = copyFaults(copy);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
        EXPECT_GT(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toInt(), 0);
    }
    EXPECT_TRUE(day.running()) << "the day ended before the copies did";
    const test::DayRecord &record = day.finish();
    expectABusyDay(record, kRuns);
    const QStringList faults = test::schoolMoneyFaults(school, record);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
    reopenOwn();
}

// Backup while the school works: each backup's data file is the school at one moment,
// and the school keeps every save.
TEST_F(BesideTheDay, BackupCopiesOneMomentOfTheSchool)
{
    const test::School made = test::makeSchool(cnn());
    tools::BackupRequest req;
    req.programFolder = tempDir();
    req.dataFile = dataFile();
    req.dataFileName = QStringLiteral("SCHOOL");
    req.destination = tempDir() + QStringLiteral("/usb");
    QDir().mkpath(req.destination);

    test::SchoolDay day(dataFile(), made, kUntilStopped);
    day.start();
    constexpr int kRuns = 4;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        desksStep(day, run);
        const tools::BackupResult r = tools::BackupProgramFolder(req, QDateTime(QDate(2024, 6, 15), QTime(12, run)));
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        db::Connection copy = db::Connection::open(db::ConnectionInfo::sqlite(r.folder + QStringLiteral("/SCHOOL.db")));
        const QStringList faults = copyFaults(copy);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
        EXPECT_GT(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toInt(), 0);
    }
    EXPECT_TRUE(day.running()) << "the day ended before the backups did";
    const test::DayRecord &record = day.finish();
    expectABusyDay(record, kRuns);
    const QStringList faults = test::schoolMoneyFaults(cnn(), record);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
}

// The recycle bin restores receipts deleted earlier and purges other entries while the
// desktops save, correct and delete: each restored receipt is whole again and pays its
// admission fee again, the purge removes only the entries it was given (the receipts the
// desktops delete meanwhile stay in the bin), and no desktop's save is lost or refused.
TEST_F(BesideTheDay, TheRecycleBinRestoresAndPurgesWhileTheSchoolWorks)
{
    const test::School made = test::makeSchool(cnn());
    // Receipts of the admission fees of class IV (whose pupils no counter takes), the
    // first three to be restored during the day, the other three to be purged.
    const qint64 fourth = made.classes.at(3).code;
    const QString prefix = cnn().scalar(QStringLiteral("SELECT MAdjprefix FROM Raridi")).toString();
    std::vector<fees::MoneyReceipt> receipts;
    qint64 number = 800000;
    for (const test::School::Pupil &p : made.pupils) {
        if (p.classCode != fourth)
            continue;
        fees::ReceiptItem item;
        item.type = QStringLiteral("A");
        item.number = p.admissionNo;
        for (const fees::OpenItem &open : fees::ListStudentOpenItems(cnn(), p.admissionNo, p.account))
            if (open.type == item.type && open.number == item.number) {
                item.date = open.date;
                item.particulars = open.particulars;
                item.gross = open.gross;
                item.paid = open.paid;
                item.dues = open.dues();
            }
        ASSERT_GT(item.dues, Money()) << "pupil " << p.admissionNo << " owes no admission fee";
        item.adjust = Money::fromRupees(300);
        item.heads = fees::SourceItemHeads(cnn(), {item.type, item.number, p.admissionNo, p.account});
        fees::SpreadFeeHeadAdjustAmount(item.heads, item.adjust);
        item.voucherNo = fees::adjustmentPrefix(item.type, prefix) + QString::number(++number);
        fees::MoneyReceipt r = cashReceiptOf(p, number, made.day, item);
        fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
        ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), r.number));
        receipts.push_back(r);
    }
    ASSERT_EQ(receipts.size(), 6u);
    std::vector<qint64> toRestore, toPurge;
    for (const tools::RecycleListRow &row : tools::readAllRecycleBinEntries(cnn()))
        for (std::size_t i = 0; i < receipts.size(); ++i)
            if (row.recordNo.trimmed() == QString::number(receipts[i].number))
                (i < 3 ? toRestore : toPurge).push_back(row.sno);
    ASSERT_EQ(toRestore.size(), 3u);
    ASSERT_EQ(toPurge.size(), 3u);

    test::SchoolDay day(dataFile(), made, kUntilStopped);
    day.start();
    db::Connection desk = db::Connection::open(dataFile()); // the clerk at the recycle bin
    int run = 0;
    for (qint64 sno : toRestore) {
        desksStep(day, run++);
        const tools::RestoreOutcome r = tools::restoreRecycleEntry(desk, sno);
        EXPECT_EQ(r.status, tools::RestoreOutcome::Restored) << qPrintable(r.message);
    }
    desksStep(day, run++);
    EXPECT_EQ(tools::purgeRecycleEntries(desk, toPurge), 3);
    EXPECT_TRUE(day.running()) << "the day ended before the restores did";
    test::DayRecord record = day.finish();
    expectABusyDay(record, run);

    // The restored receipts are told saved, as the restore told them.
    for (std::size_t i = 0; i < 3; ++i) {
        const fees::MoneyReceipt &r = receipts[i];
        test::DayRecord::Receipt told;
        told.number = r.number;
        told.admissionNo = r.admissionNo;
        told.account = r.account;
        told.amount = r.amount;
        told.desk = QStringLiteral("recycle bin");
        told.items.push_back({r.items[0].type, r.items[0].number, 0, r.items[0].adjust, r.items[0].voucherNo});
        record.receipts[r.number] = told;
    }
    const QStringList faults = test::schoolMoneyFaults(cnn(), record);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
    // What the purge was not given stays in the bin: every receipt the desks deleted.
    std::set<QString> binned;
    for (const tools::RecycleListRow &row : tools::readAllRecycleBinEntries(cnn()))
        binned.insert(row.recordNo.trimmed());
    for (const auto &[n, r] : record.deleted)
        EXPECT_TRUE(binned.count(QString::number(n))) << "receipt " << n << " deleted by " << qPrintable(r.desk);
    for (const fees::MoneyReceipt &r : receipts)
        EXPECT_FALSE(binned.count(QString::number(r.number))) << "receipt " << r.number;
}

} // namespace
