// The bulk deletion of a class's bills while other desktops take money and monthly fee
// receipts of the same pupils (support/SchoolDay.h): round after round the classes are
// billed again and their bills deleted. Neither side meets the other's locks in the engine's words: each
// bill is deleted whole or kept whole with what paid it, and the receipts told saved are
// whole.

#include "FeesFixture.h"

#include "fees/DemandBills.h"
#include "support/SchoolDay.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

using namespace raridi;

namespace {

class BillsBesideReceipts : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        school = test::makeSchool(cnn(), {.perClass = 16});
    }

    test::School school;
};

TEST_F(BillsBesideReceipts, BillsDeletedInBulkBesideMonthlyReceiptsGoWholeOrStayWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    db::Connection own = openSecond();
    test::SchoolDay day(dataFile(), school, {.counters = 2, .monthly = true, .office = false,
                                             .limit = std::chrono::minutes(10), .between = std::chrono::milliseconds(0)});
    day.start();
    QStringList stopped;
    std::set<qint64> deleted, held;
    // Round after round the bills are made and deleted, and between two rounds the desks
    // save one more money receipt and one more monthly receipt at least: the receipts are
    // taken while the deletions run, however the machine shares its time.
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t m = 0; m < 3; ++m) {
            const test::School::Month &month = school.months[m];
            // The classes the desks take receipts of (I and II money receipts, III monthly
            // ones) billed again where a bill went, then the month's bills deleted.
            for (std::size_t c = 0; c < 3; ++c) {
                const qint64 cls = school.classes[c].code;
                if (const QString why = test::runSchoolBills(own, school, cls, month);
                    !why.isEmpty() && !why.startsWith(QLatin1String("already billed")))
                    stopped << why;
                std::vector<qint64> bills;
                for (const fees::BillRow &b : fees::listBillsForDeletion(own, cls, month.number))
                    bills.push_back(b.sno);
                const fees::BulkDeleteOutcome out = fees::deleteDemandBills(own, bills);
                if (!out.error.isEmpty())
                    stopped << QStringLiteral("%1 Demand Bill(s) Deleted / Stopped: %2").arg(out.deleted.size()).arg(out.error);
                deleted.insert(out.deleted.begin(), out.deleted.end());
                held.insert(out.held.begin(), out.held.end());
            }
        }
        bool desksWork = true;
        for (const char *kind : {"money receipt", "monthly receipt"})
            if (!day.waitForSaves(QString::fromLatin1(kind), round + 1)) {
                ADD_FAILURE() << "the desks stopped before saving " << round + 1 << " of " << kind;
                desksWork = false;
            }
        if (!desksWork)
            break;
    }
    const test::DayRecord &record = day.finish();
    EXPECT_EQ(stopped.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_FALSE(deleted.empty());
    EXPECT_FALSE(held.empty());
    for (const char *kind : {"money receipt", "monthly receipt"})
        EXPECT_GE(record.done.count(QString::fromLatin1(kind)) ? record.done.at(QString::fromLatin1(kind)) : 0, kRounds) << kind;

    // Nothing of a bill is left without the bill: its lines and ledger line go with it.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestructdetail d WHERE NOT EXISTS "
                                          "(SELECT 1 FROM StudentFeestruct b WHERE b.Sno = d.Sno)")).toInt(), 0);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail v WHERE upper(substr(trim(v.Voucherno), 1, 4)) = 'MFEE' "
                                          "AND NOT EXISTS (SELECT 1 FROM StudentFeestruct b WHERE 'MFEE' || b.Sno = upper(trim(v.Voucherno)))"))
                  .toInt(),
              0);
    // The money as the auditor finds it. A receipt whose bill went (or was billed anew)
    // while the clerk had its lines on the screen is refused in the screen's words: the
    // lines to be collected again, or its amount that no longer fits what is owed.
    const QRegularExpression billGone(QStringLiteral("^(counter \\d|monthly desk): (money|monthly fee) receipt \\d+: .*"
                                                     "(Collect The Lines Again|Adjust Amount Cannot Be More Than [0-9.]+|"
                                                     "Adjust Amount Must Equal Fee Head Total) \\?\\?\\?$"));
    QStringList faults;
    for (const QString &f : test::schoolMoneyFaults(cnn(), record))
        if (!billGone.match(f).hasMatch())
            faults << f;
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
