// Two desktops save new accounts with the same names at the same moment: each name is
// saved once, the other desktop's save is refused as a duplicate. The same for voucher types
// given the same shortcut keys.

#include "AccountsFixture.h"

#include "accounts/ModPartymaster.h"
#include "accounts/ModVouchertype.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;

namespace {

constexpr int kNames = 25;

QStringList raceResult(QProcess *p);
bool waitForFile(const QString &path);
void touch(const QString &path);

class AccountRace : public test::AccountsTest
{
protected:
    // Starts the child test on two desktops, A and B, lets them go at one moment, and checks
    // that between them every one of the kNames entries was saved once and refused once.
    void raceTwoDesktops(const QString &childTest)
    {
        const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + tempDir()};
        auto a = startChild(childTest, QStringLiteral("A"), env);
        auto b = startChild(childTest, QStringLiteral("B"), env);
        ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-A")));
        ASSERT_TRUE(waitForFile(tempDir() + QStringLiteral("/ready-B")));
        touch(tempDir() + QStringLiteral("/go"));
        int savedTotal = 0, refusedTotal = 0;
        for (QProcess *p : {a.get(), b.get()}) {
            const QStringList counts = raceResult(p);
            ASSERT_EQ(counts.size(), 3);
            EXPECT_EQ(counts[2], "0") << "no save failed";
            savedTotal += counts[0].toInt();
            refusedTotal += counts[1].toInt();
        }
        EXPECT_EQ(savedTotal, kNames);
        EXPECT_EQ(refusedTotal, kNames);
    }
};

// The counts a child printed on its RACE-RESULT line: saved, refused, failed.
QStringList raceResult(QProcess *p)
{
    EXPECT_TRUE(p->waitForFinished(300000));
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
    const qsizetype at = out.indexOf(QLatin1String("RACE-RESULT "));
    if (at < 0) {
        ADD_FAILURE() << out.toStdString();
        return {};
    }
    return out.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' ')).mid(1);
}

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
    raceTwoDesktops(QStringLiteral("AccountRace.Child"));
    EXPECT_EQ(column("SELECT upper(Pname) FROM Party GROUP BY upper(Pname) HAVING COUNT(*) > 1"), QStringList{})
        << "no name saved twice";
    // Each saved account has its opening line, the refused ones none.
    EXPECT_EQ(column("SELECT Pcode FROM Party WHERE Pcode >= 1000 AND Pcode NOT IN "
                     "(SELECT Pcode FROM Voucherdetail WHERE Voucherno = 'OPBAL' || Pcode)"),
              QStringList{});
    EXPECT_EQ(column("SELECT Pcode FROM Voucherdetail WHERE Pcode NOT IN (SELECT Pcode FROM Party)"), QStringList{});
}

// The child side: started by SameShortcutsFromTwoDesktops, skipped in a normal run. Each
// desktop saves voucher types of its own names, with the same shortcut keys as the other's.
TEST_F(AccountRace, ShortcutChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of AccountRace.SameShortcutsFromTwoDesktops";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    touch(dir + QStringLiteral("/ready-") + role);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    int saved = 0, refused = 0, failed = 0;
    for (int i = 0; i < kNames; ++i) {
        VoucherTypeEntry e;
        e.serial = QString::number((role == QLatin1String("A") ? 1000 : 2000) + i);
        e.entryType = QStringLiteral("Cr/Dr Both");
        e.name = QStringLiteral("TYPE %1 %2").arg(role).arg(i);
        e.startNo = QStringLiteral("1");
        e.prefix = role + QStringLiteral("V");
        e.shortcut = shortcutKeyNames().at(i);
        e.credit = {{3, QStringLiteral("EMPLOYEES")}};
        e.debit = {{5, QStringLiteral("SUPPLIERS")}};
        e.asNew = true;
        const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(cnn(), e);
        if (out.status == VoucherTypeSaveOutcome::Saved)
            ++saved;
        else if (out.status == VoucherTypeSaveOutcome::Refused && out.refusal.message.startsWith("Shortcut Key "))
            ++refused;
        else
            ++failed;
    }
    printf("RACE-RESULT %d %d %d\n", saved, refused, failed);
    fflush(stdout);
}

TEST_F(AccountRace, SameShortcutsFromTwoDesktops)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    cnn().exec("DELETE FROM Vchtype");
    raceTwoDesktops(QStringLiteral("AccountRace.ShortcutChild"));
    EXPECT_EQ(column("SELECT Shortcut FROM Vchtype GROUP BY Shortcut HAVING COUNT(*) > 1"), QStringList{})
        << "no shortcut key given twice";
}

} // namespace
