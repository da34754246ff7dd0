// Data and Account Verification run again and again while other desktops work through a
// school's day (support/SchoolDay.h): money receipts taken, corrected and deleted,
// monthly fee receipts taken and corrected, pupils admitted and promoted, a bill run.
// Afterwards the auditor's money check finds every receipt told saved whole, no bill
// paid above its amount or apart from its receipts, and no desk refused.

#include "ToolsFixture.h"

#include "support/SchoolDay.h"
#include "tools/ModDataVerification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace raridi;

namespace {

// The kinds of the desks' work that go on beside the tool.
constexpr const char *kWork[] = {"money receipt", "correction", "correction unchanged", "monthly receipt", "admission"};

class VerificationBesideADay : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        if (IsSkipped())
            return;
        school = test::makeSchool(cnn());
    }

    // The tool run `runs` times on a connection of its own while the day goes on (and
    // again until the desks have made a good part of a day's saves beside it), `pause`
    // between the end of a run and the next (the administrator starting it again); the
    // faults the money check finds afterwards.
    std::string faultsBeside(tools::VerifyResult (*tool)(db::Connection &, const tools::StepShown &), int runs,
                             std::chrono::milliseconds pause)
    {
        db::Connection own = openSecond();
        test::SchoolDay day(dataFile(), school, {.limit = std::chrono::minutes(10)});
        day.start();
        QStringList failed;
        for (int run = 0; run < runs || (day.saves() < 150 && day.running() && run < 50 * runs); ++run) {
            // The first runs each come after one more save of every kind of the desks' work.
            if (run < runs) {
                for (const char *kind : kWork)
                    EXPECT_TRUE(day.waitForSaves(QString::fromLatin1(kind), run + 1)) << "the desks stopped before " << kind << " " << run + 1;
            }
            const tools::VerifyResult r = tool(own, {});
            if (!r.ok)
                failed << QStringLiteral("run %1: %2").arg(run + 1).arg(r.message);
            std::this_thread::sleep_for(pause);
        }
        const test::DayRecord &record = day.finish();
        EXPECT_EQ(failed.join(QLatin1Char('\n')).toStdString(), "");
        // The desks did their day's work beside the tool.
        for (const char *kind : kWork)
            EXPECT_GE(record.done.count(QString::fromLatin1(kind)) ? record.done.at(QString::fromLatin1(kind)) : 0, runs) << kind;
        return test::schoolMoneyFaults(cnn(), record).join(QLatin1Char('\n')).toStdString();
    }

    test::School school;
};

TEST_F(VerificationBesideADay, DataVerificationLeavesEveryDesktopsWorkWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(faultsBeside(&tools::verifyReceiptData, 40, std::chrono::milliseconds(20)), "");
}

TEST_F(VerificationBesideADay, AccountVerificationLeavesEveryDesktopsWorkWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(faultsBeside(&tools::verifyAccountData, 25, std::chrono::milliseconds(150)), "");
}

} // namespace
