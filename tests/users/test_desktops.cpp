// Eight desktops saving operators and operator groups at once, each as its screen
// does it (a number held, the entry saved as new, the hold given up): nothing saved
// is lost or replaced, and a name that several desktops try is stored once.

#include "UsersFixture.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "picklists/FrameworkNumbering.h"
#include "platform/ComputerName.h"
#include "users/ModOperator.h"
#include "users/ModOperatorGroup.h"
#include "users/Passwords.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;
using namespace raridi::users;

namespace {

// Each desktop tries 4 names of its own and 3 shared ones, for operators and for groups alike.
// With 8 desktops that should leave 8 * 4 + 3 = 35 new rows of each kind, and 7 refusals for each
// shared name.
constexpr int kDesktops = 8;
constexpr int kOwnEach = 4;
constexpr int kShared = 3;

// Looks about once a millisecond, for two minutes or a little more, and gives false if the file
// never came.
bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// Serves both the parent test and the child processes it starts; childRole() is empty in the
// parent and holds the desktop's number in a child.
class OperatorDesktops : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        if (IsSkipped())
            return;
        platform::setComputerName(QStringLiteral("DESK-A")); // one machine, several programs
        // Only the parent writes the starting rows. The children work on the same data and would
        // add them a second time.
        if (!childRole().isEmpty())
            return;
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addOperator(1, QStringLiteral("Administrator"), QStringLiteral("admin"), 1);
    }
    void TearDown() override
    {
        platform::setComputerName(QString());
        UsersTest::TearDown();
    }
};

// One desktop, started by EightDesktopsLoseAndDuplicateNothing.
TEST_F(OperatorDesktops, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of OperatorDesktops.EightDesktopsLoseAndDuplicateNothing";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    // The file's existence is the whole message, so it stays empty; the temporary QFile closes it
    // at the end of the statement. The desktop then waits for the go file, so that all of them
    // begin saving together.
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    auto &cnn = data();
    const Viewer admin = LoadViewer(cnn, QStringLiteral("Administrator"));
    ASSERT_TRUE(admin.found);

    // Holds a number, saves under it as a new entry and prints one line for the parent to read,
    // such as "SAVED operator 12 D3-0|". The text after the bar is the save's message.
    auto saveOperator = [&](const QString &name) {
        const auto n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Operator"), cnn);
        if (!n) {
            printf("FAILED operator %s\n", qPrintable(common::lastReservationError()));
            // No number was held, so there is nothing to release; the FAILED line makes the parent
            // test fail.
            return;
        }
        OperatorRecord r;
        r.number = QString::number(*n);
        r.date = QStringLiteral("  /  /    ");
        r.userName = name;
        r.password = r.confirm = QStringLiteral("Pass-") + role;
        r.groupNo = QStringLiteral("2");
        r.groupName = QStringLiteral("CLERKS");
        const SaveOutcome out = SaveOperator(cnn, admin, r, true, {});
        // Released whether the save went through or was refused. A refused shared name would
        // otherwise leave its number held, and the parent's last count of holds would not be 0.
        common::ReleaseReservation(QStringLiteral("Operator"), r.number, cnn);
        printf("%s operator %lld %s|%s\n", out.saved ? "SAVED" : "REFUSED", static_cast<long long>(*n),
               qPrintable(name), qPrintable(out.message));
    };
    // Follows the same steps as saveOperator, but takes and releases its number through the
    // picklists numbering, so both ways of holding numbers run at the same time.
    auto saveGroup = [&](const QString &name) {
        const int n = picklists::GetNextReservedNumber(QStringLiteral("Sno"), QStringLiteral("OperatorGroup"), cnn);
        const GroupSaveOutcome out = SaveOperatorGroup(cnn, admin, QString::number(n), name, {}, true);
        QString last = QString::number(n);
        picklists::ReleaseNumberReservation(QString(), last, QStringLiteral("Sno"), QStringLiteral("GroupName"),
                                            QStringLiteral("OperatorGroup"), cnn);
        printf("%s group %d %s|%s\n", out.saved ? "SAVED" : "REFUSED", n, qPrintable(name), qPrintable(out.message));
    };
    // Desktop 3 saves operators D3-0 to D3-3 and groups G3-0 to G3-3. The parent reads the
    // desktop's number back out of the operator names, so their form must stay.
    for (int i = 0; i < kOwnEach; ++i) {
        saveOperator(QStringLiteral("D%1-%2").arg(role).arg(i));
        saveGroup(QStringLiteral("G%1-%2").arg(role).arg(i));
    }
    // All desktops try the same names in the same order, which makes them meet on each one.
    for (int k = 0; k < kShared; ++k) {
        saveOperator(QStringLiteral("SHARED%1").arg(k));
        saveGroup(QStringLiteral("SHARED%1").arg(k));
    }
    fflush(stdout);
}

TEST_F(OperatorDesktops, EightDesktopsLoseAndDuplicateNothing)
{
    // A child process must not start children of its own.
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("OperatorDesktops.Child"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    // Start-up times differ from process to process; waiting for all eight before writing the go
    // file keeps early ones from finishing before late ones begin.
    for (int i = 1; i <= kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);

    // kind ("operator", "group") -> number -> name, as the desktops were told
    QMap<QString, QMap<qint64, QString>> saved;
    QMap<QString, int> sharedSaves; // "kind name" -> saves reported
    for (auto &p : children) {
        // The children are read one after another, each given up to ten minutes, while the others
        // go on running.
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            const QString status = line.section(QLatin1Char(' '), 0, 0);
            // The output also holds googletest's own lines; those start with neither word and are
            // passed over.
            if (status == QLatin1String("FAILED"))
                ADD_FAILURE() << qPrintable(line);
            if (status != QLatin1String("SAVED") && status != QLatin1String("REFUSED"))
                continue;
            const QString kind = line.section(QLatin1Char(' '), 1, 1);
            const qint64 n = line.section(QLatin1Char(' '), 2, 2).toLongLong();
            const QString rest = line.section(QLatin1Char(' '), 3);
            const QString name = rest.section(QLatin1Char('|'), 0, 0);
            // A desktop's own names are tried once only, so a refusal is right just for a shared
            // name, and just with the duplicate message, which groups use as well.
            if (status == QLatin1String("REFUSED")) {
                EXPECT_TRUE(name.startsWith(QLatin1String("SHARED"))) << qPrintable(line);
                EXPECT_TRUE(rest.endsWith(QLatin1String("|Duplicate User Name Not Allowed ???"))) << qPrintable(line);
                continue;
            }
            // Two desktops told that they saved under the same number would mean one entry took
            // the other's place.
            EXPECT_FALSE(saved[kind].contains(n)) << qPrintable(kind) << " " << n << " saved as "
                                                  << qPrintable(saved[kind].value(n)) << " and " << qPrintable(name);
            saved[kind].insert(n, name);
            if (name.startsWith(QLatin1String("SHARED")))
                ++sharedSaves[kind + QLatin1Char(' ') + name];
        }
    }
    auto stored = [&](const QString &sql) {
        QMap<qint64, QString> out;
        auto rs = cnn().query(sql);
        while (rs.next())
            out.insert(rs.integer(0), rs.text(1));
        return out;
    };
    // The rows written in SetUp were reported by no desktop, so they are added before the maps are
    // compared whole. The comparison then shows lost rows, changed names and rows nobody reported.
    saved[QStringLiteral("operator")].insert(1, QStringLiteral("Administrator"));
    saved[QStringLiteral("group")].insert(1, QStringLiteral("ADMINISTRATOR"));
    saved[QStringLiteral("group")].insert(2, QStringLiteral("CLERKS"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Sno, UserName FROM Operator")), saved.value(QStringLiteral("operator")));
    EXPECT_EQ(stored(QStringLiteral("SELECT Sno, GroupName FROM OperatorGroup")), saved.value(QStringLiteral("group")));
    // A name missing from the map counts as 0, so a shared name that nobody saved fails here just
    // as one saved twice does.
    for (const char *kind : {"operator", "group"})
        for (int k = 0; k < kShared; ++k)
            EXPECT_EQ(sharedSaves.value(QStringLiteral("%1 SHARED%2").arg(QLatin1String(kind)).arg(k)), 1)
                << kind << " SHARED" << k;
    // Every desktop gave up every number it held, whichever numbering took it.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Runid IS NOT NULL")).toInt(), 0);
    // Every saved operator can log in with the password its desktop gave.
    auto rs = cnn().query(QStringLiteral("SELECT UserName, Password FROM Operator WHERE UserName LIKE 'D%'"));
    while (rs.next()) {
        // D3-0 gives D3, then 3, so the password must be Pass-3. Shared names fall outside the
        // LIKE pattern, since the desktop that won them is not recorded.
        const QString desk = rs.text(0).section(QLatin1Char('-'), 0, 0).mid(1);
        EXPECT_TRUE(passwordMatches(rs.text(1), QStringLiteral("Pass-") + desk)) << qPrintable(rs.text(0));
    }
}

} // namespace
