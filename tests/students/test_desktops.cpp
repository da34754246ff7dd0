// Several desktops admitting students on one data file at once: each runs as its own
// process (another run of the program), as desktops do, and another program opens and
// closes the data file while they save.
#include "StudentsFixture.h"

#include "platform/ComputerName.h"
#include "support/Widgets.h"
#include "tools/FrmBackup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTreeView>
#include <QSet>
#include <cstdio>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class AdmissionDesktops : public StudentsTest {
protected:
    // Runs the child in `role` to its end; its printed lines.
    QStringList runChild(const QString &role)
    {
        auto p = startChild(QStringLiteral("AdmissionDesktops.Child"), role);
        EXPECT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        QStringList lines;
        for (const QString &l : out.split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("NEW ")) || l.startsWith(QLatin1String("HOLD "))
                || l.startsWith(QLatin1String("SAVE ")))
                lines << l;
        return lines;
    }
};

constexpr int kRollRounds = 5;

void say(const char *what, const QString &text)
{
    std::printf("%s %s\n", what, qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char('/'))));
    std::fflush(stdout);
}

void saveAndSay(AdmissionScreen &s)
{
    const QString no = s.admissionNo;
    const qint64 account = s.accountCode;
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    say("SAVE", o.status == AdmissionOutcome::Done ? QStringLiteral("DONE %1|%2").arg(no).arg(account)
                                                   : QStringLiteral("REFUSED %1").arg(o.refusal.message));
}

// The other desktops (run by the tests below).
TEST_F(AdmissionDesktops, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP();
    platform::setComputerName(QStringLiteral("DESK-B"));
    AdmissionScreen s;
    OpenNewAdmission(common::Cnn(), s);
    if (role == QLatin1String("new")) {
        say("NEW", s.admissionNo + QLatin1Char('|') + QString::number(s.accountCode));
    } else if (role == QLatin1String("take1")) {
        QString holder;
        const bool free = ChangeAdmissionNo(common::Cnn(), s, QStringLiteral("1"), &holder);
        say("HOLD", QStringLiteral("%1|%2").arg(free ? 1 : 0).arg(holder));
        fill(s);
        s.studentName = QStringLiteral("INTRUDER");
        saveAndSay(s);
    } else if (role == QLatin1String("accept1")) {
        // The screen showed number 1 as new before the other desktop accepted it.
        s.admissionNo = QStringLiteral("1");
        fill(s);
        s.studentName = QStringLiteral("INTRUDER");
        saveAndSay(s);
    } else if (role.startsWith(QLatin1String("roll-"))) {
        // A desktop admitting into class II, section A: each round the screen proposes
        // the next roll number as the class is chosen, and the clerks accept together.
        const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
        for (int k = 0; k < kRollRounds; ++k) {
            fill(s);
            s.studentName = QStringLiteral("%1-%2").arg(role).arg(k);
            s.rollNo = QString::number(SetNextRollNo(common::Cnn(), 2, 1));
            QFile(dir + QStringLiteral("/ready-%1-%2").arg(role).arg(k)).open(QIODevice::WriteOnly);
            ASSERT_TRUE(waitForSignFile(dir + QStringLiteral("/go-%1").arg(k)));
            saveAndSay(s);
        }
    } else {
        // A desktop as after its login: the backup window has listed the home folder,
        // where the data file is.
        const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
        common::app().appPath = dir;
        {
            tools::FrmBackup backup;
            backup.show();
            ASSERT_TRUE(waitUntilListed(backup.findChild<QTreeView *>(QStringLiteral("Dir1"))));
        }
        QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitForSignFile(dir + QStringLiteral("/go")));
        for (int k = 0; k < 3; ++k) {
            fill(s);
            s.studentName = QStringLiteral("R%1-%2").arg(role).arg(k);
            s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(100 + k), 501, Money()}};
            saveAndSay(s);
            // After the first save another program opens and closes the data file.
            if (k == 0) {
                QFile(dir + QStringLiteral("/first-") + role).open(QIODevice::WriteOnly);
                ASSERT_TRUE(waitForSignFile(dir + QStringLiteral("/visited")));
            }
        }
        // The desktop stays open until the others have read what it saved.
        QFile(dir + QStringLiteral("/saved-") + role).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitForSignFile(dir + QStringLiteral("/read")));
    }
    CloseAdmissionScreen(common::Cnn(), s);
}

TEST_F(AdmissionDesktops, TwoDesktopsNeverShareANumberOrOverwrite)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    AdmissionScreen a = openNew();
    EXPECT_EQ(a.admissionNo, QStringLiteral("1"));
    EXPECT_EQ(a.accountCode, 504);
    EXPECT_EQ(runChild(QStringLiteral("new")), (QStringList{"NEW 2|505"}));

    // The other desktop types the number this one holds: it is told, and its Accept refused.
    EXPECT_EQ(runChild(QStringLiteral("take1")),
              (QStringList{"HOLD 0|DESK-A", "SAVE REFUSED Admission No 1 Reserved By DESK-A"}));

    fill(a);
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), a).status, AdmissionOutcome::Done);
    EXPECT_EQ(runChild(QStringLiteral("accept1")), (QStringList{"SAVE REFUSED Admission No. 1 Already Saved ???"}));

    EXPECT_EQ(column(QStringLiteral("SELECT Studentname FROM Admission")), (QStringList{"ASHA"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 504")), (QStringList{"ASHA"}));
    EXPECT_EQ(auditRows(), (QStringList{"Admission|1|Created"}));
    EXPECT_EQ(ledger().size(), 1);
}

TEST_F(AdmissionDesktops, DesktopsAcceptingAtOnceGetDistinctNumbersAndAccounts)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    // Each desktop as after its login, its backup window shown on the home folder that
    // holds the data file; this one leaves the file to them meanwhile.
    const QString dir = tempDir();
    QDir(dir).mkpath(QStringLiteral("Reports"));
    cnn().close();
    common::app().cnn.close();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= 4; ++i)
        children.push_back(startChild(QStringLiteral("AdmissionDesktops.Child"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    auto all = [&](const char *sign) {
        for (int i = 1; i <= 4; ++i)
            if (!waitForSignFile(dir + QStringLiteral("/%1-%2").arg(QLatin1String(sign)).arg(i)))
                return false;
        return true;
    };
    ASSERT_TRUE(all("ready"));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);
    // A program that opens the data file and closes it again while the others save:
    // what they save after it is still seen by everyone.
    ASSERT_TRUE(all("first"));
    EXPECT_EQ(rowsReadByAnotherProgram(QStringLiteral("SELECT COUNT(*) FROM Admission")), QStringList{"4"});
    QFile(dir + QStringLiteral("/visited")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(all("saved"));
    const QStringList read = rowsReadByAnotherProgram(QStringLiteral("SELECT Admissionno FROM Admission"));
    QFile(dir + QStringLiteral("/read")).open(QIODevice::WriteOnly);
    QSet<QString> numbers;
    QSet<qint64> accounts;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out);
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("SAVE ")))
                continue;
            ASSERT_TRUE(line.startsWith(QLatin1String("SAVE DONE "))) << qPrintable(line);
            const QString rest = line.mid(10);
            const QString no = rest.section(QLatin1Char('|'), 0, 0);
            const qint64 account = rest.section(QLatin1Char('|'), 1, 1).toLongLong();
            EXPECT_FALSE(numbers.contains(no)) << qPrintable(no);
            EXPECT_FALSE(accounts.contains(account)) << account;
            numbers.insert(no);
            accounts.insert(account);
        }
    }
    EXPECT_EQ(numbers.size(), 12);
    EXPECT_EQ(QSet<QString>(read.cbegin(), read.cend()), numbers) << "the saves another program read while the desktops were open";
    cnn() = db::Connection::open(dataFile());
    common::app().cnn = openSecond();
    // Every admission has its own account with its own name, and one fee line of its own.
    auto rs = cnn().query(QStringLiteral("SELECT a.Admissionno, a.Studentname, p.Pname, v.Voucherno FROM Admission a "
                                         "LEFT JOIN Party p ON p.Pcode = a.Pcode "
                                         "LEFT JOIN Voucherdetail v ON v.Pcode = a.Pcode"));
    int seen = 0;
    while (rs.next()) {
        ++seen;
        EXPECT_TRUE(numbers.contains(rs.text(0))) << qPrintable(rs.text(0));
        EXPECT_EQ(rs.text(2), rs.text(1));
        EXPECT_EQ(rs.text(3), QStringLiteral("FEE") + rs.text(0));
    }
    EXPECT_EQ(seen, 12);
}

// Two desktops admitting into one class and section at the same moment, round after
// round: both screens proposed the same next roll number, yet every pupil of the section
// gets a roll number of her own, and each admission is saved at its first Accept.
TEST_F(AdmissionDesktops, TwoDesktopsAdmittingIntoOneSectionGiveEachPupilHerOwnRollNumber)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    const QStringList env{QStringLiteral("RARIDI_RACE_DIR=") + dir};
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char *role : {"roll-a", "roll-b"})
        children.push_back(startChild(QStringLiteral("AdmissionDesktops.Child"), QString::fromLatin1(role), env));
    for (int k = 0; k < kRollRounds; ++k) {
        for (const char *role : {"roll-a", "roll-b"})
            ASSERT_TRUE(waitForSignFile(dir + QStringLiteral("/ready-%1-%2").arg(QLatin1String(role)).arg(k)));
        QFile(dir + QStringLiteral("/go-%1").arg(k)).open(QIODevice::WriteOnly);
    }
    int saved = 0;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out);
        for (const QString &line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("SAVE "))) {
                EXPECT_TRUE(line.startsWith(QLatin1String("SAVE DONE "))) << qPrintable(line);
                ++saved;
            }
    }
    EXPECT_EQ(saved, 2 * kRollRounds);
    EXPECT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission GROUP BY Rollno HAVING COUNT(*) > 1")), QStringList())
        << "no roll number given twice";
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(DISTINCT Rollno) FROM Admission WHERE Classcode = 2 AND Sectioncode = 1")),
              QStringList{QString::number(2 * kRollRounds)});
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE 'ROLLNO%'")), QStringList())
        << "no hold of a roll number is left";
}

} // namespace
} // namespace raridi::test
