// The save step of an entry screen whose checks read a data file that cannot be read
// (a table they read gone from it): however a check takes the failed read, thrown at the
// step, worded as its own refusal, taken for "not there" or let by, the clerk is told that
// the data file could not be read and that nothing typed is refused. Nothing is asked and
// nothing is saved.

#include "MastersFixture.h"

#include "common/AppState.h"
#include "masters/MasterWindowParts.h"
#include "ui/ReadFailed.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace raridi::test {
namespace {

using masters::parts::SaveStop;

class SaveStepReads : public MastersTest {};

// A check's read of the classes, which the data file can no longer give.
void readClasses() { common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class WHERE Class = 'LKG'")); }

TEST_F(SaveStepReads, AFailedReadOfTheChecksRefusesNothingHoweverTheCheckTakesIt)
{
    const struct {
        const char *how;
        std::function<std::optional<SaveStop>()> check;
    } cases[] = {
        {"thrown at the step",
         []() -> std::optional<SaveStop> {
             readClasses();
             return std::nullopt;
         }},
        {"worded as the screen's refusal",
         []() -> std::optional<SaveStop> {
             try {
                 readClasses();
             } catch (const std::exception &e) {
                 return SaveStop{QStringLiteral("Class Not Saved: %1 ???").arg(QString::fromUtf8(e.what())), SaveStop::Icon::Information, {}};
             }
             return std::nullopt;
         }},
        {"taken for a name not there",
         []() -> std::optional<SaveStop> {
             try {
                 readClasses();
             } catch (const std::exception &) {
             }
             return SaveStop{QStringLiteral("Class Does Not Exist ???"), SaveStop::Icon::Information, {}};
         }},
        {"let by as a name held by no other",
         []() -> std::optional<SaveStop> {
             try {
                 readClasses();
             } catch (const std::exception &) {
             }
             return std::nullopt;
         }},
    };
    cnn().exec(QStringLiteral("DROP TABLE Class"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        msgs->clear();
        bool saveRan = false;
        masters::parts::EntrySave steps;
        steps.askRight = false;
        steps.check = c.check;
        steps.save = [&]() -> std::optional<SaveStop> {
            saveRan = true;
            return std::nullopt;
        };
        steps.notSaved = QStringLiteral("Class Not Saved ???");
        EXPECT_FALSE(masters::parts::runEntrySave(steps));
        EXPECT_FALSE(saveRan);
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        EXPECT_TRUE(msgs->last().startsWith(QLatin1String("The data file could not be read: ")))
            << msgs->last().toStdString();
        EXPECT_TRUE(msgs->last().contains(QLatin1String("nothing typed is refused"))) << msgs->last().toStdString();
        EXPECT_FALSE(msgs->last().contains(QLatin1String("???"))) << msgs->last().toStdString();
    }
}

// A check that read what it needed refuses as before, and a refusal after a read that
// failed in an earlier Accept is the check's own.
TEST_F(SaveStepReads, AReadThatWorkedLeavesTheChecksRefusal)
{
    cnn().exec(QStringLiteral("DROP TABLE Class"));
    try {
        readClasses();
    } catch (const std::exception &) {
    }
    masters::parts::EntrySave steps;
    steps.askRight = false;
    steps.check = []() -> std::optional<SaveStop> {
        common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Section]"));
        return SaveStop{QStringLiteral("Section Already Exists ???"), SaveStop::Icon::Information, {}};
    };
    steps.save = []() -> std::optional<SaveStop> { return std::nullopt; };
    msgs->clear();
    EXPECT_FALSE(masters::parts::runEntrySave(steps));
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Section Already Exists ???")});
}

} // namespace
} // namespace raridi::test
