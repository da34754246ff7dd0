// Two desktops save new accounts with the same names at the same moment: each name is
// saved once, the other desktop's save is refused as a duplicate.

#include "AccountsFixture.h"

#include "accounts/ModPartymaster.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;

namespace {

constexpr int kNames = 25;

class AccountRace : public test::AccountsTest {};

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 60000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The child side: started by SameNamesFromTwoDesktops, skipped in a normal run.
TEST_F(AccountRace, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of AccountRace.SameNamesFromTwoDesktops";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    touch(dir + QStringLiteral("/ready-") + role);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    int saved = 0, refused = 0, failed = 0;
    for (int i = 0; i < kNames; ++i) {
        AccountEntry e;
        e.number = QString::number((role == QLatin1String("A") ? 1000 : 2000) + i);
        e.name = QStringLiteral("PARTY %1").arg(i);
        e.groupName = QStringLiteral("SUPPLIERS");
        e.groupCode = QStringLiteral("5");
        e.creationDate = QStringLiteral("01/05/2024");
        const SaveOutcome out = SaveAccountRecord(cnn(), e, true);
        if (out.status == SaveOutcome::Saved)
            ++saved;
        else if (out.status == SaveOutcome::Refused && out.refusal.message == "Duplicate Party Name Not Allowed ???")
            ++refused;
        else
            ++failed;
    }
    printf("RACE-RESULT %d %d %d\n", saved, refused, failed);
    fflush(stdout);
}

TEST_F(AccountRace, SameNamesFromTwoDesktops)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + tempDir()};
    auto a = startChild(QStringLiteral("AccountRace.Child"), QStringLiteral("A"), env);
    auto b = startChild(QStringLiteral("AccountRace.Child"), QStringLiteral("B"), env);
    ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-A")));
    ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-B")));
    touch(tempDir() + QStringLiteral("/go"));
    int savedTotal = 0, refusedTotal = 0;
    for (QProcess *p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        const qsizetype at = out.indexOf(QLatin1String("RACE-RESULT "));
        ASSERT_GE(at, 0) << out.toStdString();
        const QStringList parts = out.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(parts[3], "0") << "no save failed";
        savedTotal += parts[1].toInt();
        refusedTotal += parts[2].toInt();
    }
    EXPECT_EQ(savedTotal, kNames);
    EXPECT_EQ(refusedTotal, kNames);
    EXPECT_EQ(column("SELECT upper(Pname) FROM Party GROUP BY upper(Pname) HAVING COUNT(*) > 1"), QStringList{})
        << "no name saved twice";
    // Each saved account has its opening line, the refused ones none.
    EXPECT_EQ(column("SELECT Pcode FROM Party WHERE Pcode >= 1000 AND Pcode NOT IN "
                     "(SELECT Pcode FROM Voucherdetail WHERE Voucherno = 'OPBAL' || Pcode)"),
              QStringList{});
    EXPECT_EQ(column("SELECT Pcode FROM Voucherdetail WHERE Pcode NOT IN (SELECT Pcode FROM Party)"), QStringList{});
}

} // namespace
