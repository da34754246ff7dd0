// A one-time change of a data file runs once in the file's life, its mark kept in the
// file with it (a change of a desktop's own files, in their folder): what a clerk saves
// afterwards at the earlier default stays, on every desktop; a change that fails leaves
// no mark and changes nothing; a data file of an earlier release, its structure not
// brought up to date, is left as it is until the structure check has added the table of
// marks. On both backends.

#include "common/OneTimeChanges.h"
#include "common/StructureCheck.h"
#include "support/FileModes.h"
#include "support/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace raridi;
using namespace raridi::common;

namespace {

class OneTimeChangesTest : public test::DbTest {
protected:
    // The change under test: castes still at an earlier release's short name take the
    // current one.
    std::function<int(db::Connection &)> change()
    {
        return [this](db::Connection &c) {
            ++runs;
            return int(c.exec(QStringLiteral("UPDATE Caste SET Caste = 'GENERAL' WHERE Caste = 'GEN'")));
        };
    }
    QString casteOf(db::Connection &c, int code)
    {
        return c.scalar(QStringLiteral("SELECT Caste FROM Caste WHERE Castecode = ?"), {code}).toString();
    }
    void addCaste(int code, const char *name)
    {
        cnn().exec(QStringLiteral("INSERT INTO Caste (Castecode, Caste) VALUES (?, ?)"), {code, QString::fromLatin1(name)});
    }
    const QString name = oneTimeChangeName(QStringLiteral("Earlier castes"), {"GEN\tGENERAL"});
    int runs = 0;
};

} // namespace

TEST_F(OneTimeChangesTest, RunsOnceAndKeepsItsMarkForEveryDesktop)
{
    addCaste(1, "GEN");
    addCaste(2, "OBC");
    EXPECT_FALSE(oneTimeChangeDone(cnn(), name));
    EXPECT_EQ(runOneTimeChange(cnn(), name, change()), std::optional<int>(1));
    EXPECT_EQ(casteOf(cnn(), 1), QStringLiteral("GENERAL"));
    EXPECT_EQ(casteOf(cnn(), 2), QStringLiteral("OBC"));
    auto mark = cnn().query(QStringLiteral("SELECT Rowschanged, Changedon FROM Onetimechange WHERE Changename = ?"), {name});
    ASSERT_TRUE(mark.next()) << "the mark is kept in the data file";
    EXPECT_EQ(mark.integer("Rowschanged"), 1);
    EXPECT_TRUE(mark.dateTime("Changedon").isValid());

    // The clerk saves the earlier name again: no later opening takes it, here or on
    // another desktop.
    cnn().exec(QStringLiteral("UPDATE Caste SET Caste = 'GEN' WHERE Castecode = 1"));
    db::Connection other = openSecond();
    for (db::Connection *c : {&cnn(), &other, &cnn()}) {
        EXPECT_TRUE(oneTimeChangeDone(*c, name));
        EXPECT_EQ(runOneTimeChange(*c, name, change()), std::nullopt);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(casteOf(cnn(), 1), QStringLiteral("GEN"));

    // Another change (a later release's list) runs once of its own.
    const QString later = oneTimeChangeName(QStringLiteral("Earlier castes"), {"GEN\tGENERAL", "SC\tSCHEDULED CASTE"});
    EXPECT_NE(later, name);
    EXPECT_EQ(oneTimeChangeName(QStringLiteral("Earlier castes"), {"SC\tSCHEDULED CASTE", "GEN\tGENERAL"}), later)
        << "the same list in another order names the same change";
    EXPECT_EQ(runOneTimeChange(other, later, change()), std::optional<int>(1));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Onetimechange")).toInt(), 2);
}

TEST_F(OneTimeChangesTest, AChangeThatFailsChangesNothingAndRunsAgainAtTheNextOpening)
{
    addCaste(1, "GEN");
    const auto failing = [this](db::Connection &c) -> int {
        change()(c);
        throw std::runtime_error("the disk is full");
    };
    EXPECT_THROW(runOneTimeChange(cnn(), name, failing), std::runtime_error);
    EXPECT_EQ(casteOf(cnn(), 1), QStringLiteral("GEN"));
    EXPECT_FALSE(oneTimeChangeDone(cnn(), name));
    EXPECT_EQ(runOneTimeChange(cnn(), name, change()), std::optional<int>(1));
    EXPECT_EQ(casteOf(cnn(), 1), QStringLiteral("GENERAL"));
}

// The clerk answered No to the structure question: the data file has no table of marks,
// so nothing is changed (a change made there could never be marked, and would be made
// again at every opening). Once the structure is brought up to date it runs, once.
TEST_F(OneTimeChangesTest, ADataFileWithoutTheTableOfMarksIsLeftUntilItsStructureIsUpToDate)
{
    addCaste(1, "GEN");
    cnn().execScript(QStringLiteral("DROP TABLE Onetimechange"));
    EXPECT_FALSE(keepsOneTimeChanges(cnn()));
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(runOneTimeChange(cnn(), name, change()), std::nullopt);
        EXPECT_FALSE(oneTimeChangeDone(cnn(), name));
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(casteOf(cnn(), 1), QStringLiteral("GEN"));

    cnn().close(); // the structure upgrade needs the file to itself
    const UpgradeResult r = upgradeStructureInPlace(dataFile(), QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    ASSERT_EQ(r.outcome, UpgradeResult::Upgraded) << r.message.toStdString();
    EXPECT_TRUE(r.added.tables.contains(QStringLiteral("Onetimechange"), Qt::CaseInsensitive)) << r.added.tables.join(',').toStdString();
    db::Connection c = db::Connection::open(dataFile());
    EXPECT_TRUE(keepsOneTimeChanges(c));
    EXPECT_EQ(runOneTimeChange(c, name, change()), std::optional<int>(1));
    EXPECT_EQ(runOneTimeChange(c, name, change()), std::nullopt);
    EXPECT_EQ(casteOf(c, 1), QStringLiteral("GENERAL"));
}

// A change of a desktop's own files is marked in their folder, for its owner alone: it
// runs once there, whatever else the desktop opens, and again in another desktop's
// folder; a change that fails leaves the folder unmarked and runs again at the next
// opening.
TEST(OneTimeFolderChanges, AChangeOfAFoldersFilesIsMarkedInThatFolderOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first")), second = dir.filePath(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
    const QString name = oneTimeChangeName(QStringLiteral("Earlier pictures"), {"FRONT.JPG\t0123"});
    int runs = 0;
    const auto change = [&runs] { return ++runs, 2; };

    EXPECT_THROW(runOneTimeFolderChange(first, name, [] () -> int { throw std::runtime_error("the disk is full"); }),
                 std::runtime_error);
    EXPECT_FALSE(oneTimeFolderChangeDone(first, name));
    EXPECT_EQ(runOneTimeFolderChange(first, name, change), std::optional<int>(2));
    EXPECT_TRUE(oneTimeFolderChangeDone(first, name));
    EXPECT_EQ(test::modeOf(QDir(first).filePath(QString::fromLatin1(kFolderMarksFile))), 0600);
    EXPECT_EQ(runOneTimeFolderChange(first, name, change), std::nullopt);
    EXPECT_EQ(runs, 1);

    EXPECT_FALSE(oneTimeFolderChangeDone(second, name)) << "another desktop's folder";
    EXPECT_EQ(runOneTimeFolderChange(second, name, change), std::optional<int>(2));
    EXPECT_EQ(runs, 2);

    // A later release's change runs once of its own, and the first one's mark stays.
    const QString later = oneTimeChangeName(QStringLiteral("Earlier pictures"), {"FRONT.JPG\t0123", "LOGO.JPG\t4567"});
    EXPECT_EQ(runOneTimeFolderChange(first, later, change), std::optional<int>(2));
    EXPECT_TRUE(oneTimeFolderChangeDone(first, name));
    EXPECT_TRUE(oneTimeFolderChangeDone(first, later));
    EXPECT_EQ(runOneTimeFolderChange(first, later, change), std::nullopt);
    EXPECT_EQ(runs, 3);
}
