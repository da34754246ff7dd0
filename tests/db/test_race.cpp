// Two processes reserve the same keys at the same moment: for each key exactly one
// row is stored, the other process gets UniqueViolation and its transaction goes on.

#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace raridi;
using namespace raridi::db;

namespace {

constexpr int kKeys = 40;

class DbRace : public test::DbTest {};

// Polls about once a millisecond, so it gives up after a minute or a little more. The last check
// decides the result, so a file that appears during the final sleep still counts.
bool waitForFile(const QString &path)
{
    for (int i = 0; i < 60000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// The file stays empty, as only its existence is the signal. A failed ASSERT leaves just this
// function, and the caller goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The child side: started by SameKeysFromTwoProcesses, skipped in a normal run.
TEST_F(DbRace, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of DbRace.SameKeysFromTwoProcesses";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    touch(dir + QStringLiteral("/ready-") + role);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));

    int stored = 0, refused = 0;
    for (int k = 0; k < kKeys; ++k) {
        // One transaction for each key, so a child keeps a key uncommitted only briefly while the
        // other tries the same one.
        Transaction tx(cnn());
        try {
            cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES (?, ?, ?)"),
                       {QStringLiteral("Race%1").arg(k), QStringLiteral("Race"), role});
            ++stored;
        } catch (const UniqueViolation &) {
            ++refused;
        }
        // Runs after a stored and a refused row alike, in the same transaction, so the two
        // children leave 2 * 40 = 80 rows.
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Recno, Action) VALUES (?, ?, ?)"),
                   {role, k, QStringLiteral("race")});
        tx.commit();
    }
    // The parent searches for this marker and splits the line at spaces: keep the word, the order
    // and the single spaces.
    printf("RACE-RESULT %d %d\n", stored, refused);
    fflush(stdout);
}

TEST_F(DbRace, SameKeysFromTwoProcesses)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + tempDir()};
    auto a = startChild(QStringLiteral("DbRace.Child"), QStringLiteral("A"), env);
    auto b = startChild(QStringLiteral("DbRace.Child"), QStringLiteral("B"), env);
    ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-A")));
    ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-B")));
    // Given only once both children are waiting; otherwise the first could finish its keys before
    // the second begins.
    touch(tempDir() + QStringLiteral("/go"));

    int storedTotal = 0, refusedTotal = 0;
    for (QProcess *p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        const qsizetype at = out.indexOf(QLatin1String("RACE-RESULT "));
        ASSERT_GE(at, 0) << out.toStdString();
        // Cuts the one line out of the test output around it: "RACE-RESULT 25 15" gives 25 stored
        // and 15 refused.
        const QStringList parts = out.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[1].toInt() + parts[2].toInt(), kKeys);
        storedTotal += parts[1].toInt();
        refusedTotal += parts[2].toInt();
    }
    // How the keys fall between the children is left open, but 25 and 15 in one mean 15 and 25 in
    // the other.
    EXPECT_EQ(storedTotal, kKeys);
    EXPECT_EQ(refusedTotal, kKeys);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM XXX")).toInt(), kKeys);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(DISTINCT Sno) FROM XXX")).toInt(), kKeys);
    // Every transaction went on after its refused row and was committed.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Userlog WHERE Action = ?"), {"race"}).toInt(),
              2 * kKeys);
}

} // namespace
