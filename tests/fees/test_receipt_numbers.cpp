// Receipt numbers on several desktops at once: eight programs on one machine (one
// desktop name) each ask for the next receipt number again and again, save some
// receipts and give the other numbers back. Every call gives a number or a reason the
// clerk can be shown, and no number is saved twice.

#include "FeesFixture.h"

#include "common/NumberReservation.h"
#include "fees/ModSFeeReceipt.h"
#include "support/MadeContention.h"
#include "support/BooksCheck.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

constexpr int kDesktops = 8;
constexpr int kCallsEach = 100;

class ReceiptNumbers : public test::FeesTest {
protected:
    void TearDown() override
    {
        // The child test skips itself in a normal run: its connection goes all the same.
        if (IsSkipped())
            common::app().cnn.close();
        FeesTest::TearDown();
    }
};

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// One program, started by EveryCallGivesANumberOrAReason: a receipt number for each
// call; two of three are saved as receipts, the third is given back unsaved, as a
// clerk who closes the screen does.
TEST_F(ReceiptNumbers, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of ReceiptNumbers.EveryCallGivesANumberOrAReason";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    auto &cnn = common::Cnn();
    const QString table = QString::fromLatin1(kReceiptReservationTable);
    for (int i = 0; i < kCallsEach; ++i) {
        const qint64 n = ReserveNextReceiptNumber(cnn, 1);
        if (n == 0) {
            const QString why = common::lastReservationError();
            printf("FAILED %s\n", why.isEmpty() ? "with no reason" : qPrintable(why));
            continue;
        }
        if (i % 3 != 2) {
            try {
                cnn.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode) VALUES (?, '2024-05-01', 500)"), {n});
                printf("SAVED %lld\n", static_cast<long long>(n));
            } catch (const db::Error &e) {
                printf("NOTSAVED %lld %s\n", static_cast<long long>(n), qPrintable(e.message()));
            }
        }
        common::ReleaseReservation(table, QString::number(n), cnn);
    }
    fflush(stdout);
}

TEST_F(ReceiptNumbers, EveryCallGivesANumberOrAReason)
{
    raridi::test::leaveBooksUnchecked("its receipts are rows written by hand, of no account");
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("ReceiptNumbers.Child"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    for (int i = 1; i <= kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);

    QMap<qint64, int> saved; // receipt number -> programs that saved it
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            // A number held elsewhere only moves the search on: on a data file that can
            // be written every call gives a number.
            if (line.startsWith(QLatin1String("FAILED")) || line.startsWith(QLatin1String("NOTSAVED")))
                ADD_FAILURE() << qPrintable(line);
            if (line.startsWith(QLatin1String("SAVED ")))
                ++saved[line.section(QLatin1Char(' '), 1, 1).toLongLong()];
        }
    }
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "receipt " << it.key() << " saved by more than one program";
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toInt(), saved.size());
    // Every hold was given up by the program that took it.
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{});
}

// A reservation that cannot be made says why: on a data file that cannot be written
// the call gives 0 and the database's reason.
TEST_F(ReceiptNumbers, AFailedReservationKeepsItsReason)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    db::Connection &data = common::Cnn();
    data.execScript(onPostgres() ? QStringLiteral("SET default_transaction_read_only = on")
                                 : QStringLiteral("PRAGMA query_only = 1"));
    EXPECT_EQ(ReserveNextReceiptNumber(data, 1), 0);
    EXPECT_FALSE(common::lastReservationError().isEmpty());
    data.execScript(onPostgres() ? QStringLiteral("SET default_transaction_read_only = off")
                                 : QStringLiteral("PRAGMA query_only = 0"));
}

// A receipt number held while other desktops' saves keep the data file busy. The
// embedded file locked past its wait is said to be busy, in plain words, never as numbers
// other desktops took; on the server a hold that meets another desktop's transaction is
// made again, and held once.
TEST_F(ReceiptNumbers, AHoldBesideABusyFileSaysSoOrIsMadeAgain)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    db::Connection &data = common::Cnn();
    if (onPostgres()) {
        {
            test::MadeContention made(cnn(), QStringLiteral("XXX"), 2);
            EXPECT_EQ(ReserveNextReceiptNumber(data, 1), 1) << common::lastReservationError().toStdString();
            EXPECT_EQ(made.made(), 3);
        }
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"Money1"});
        return;
    }
    // Another desktop's save holds the file past the wait.
    db::Connection other = openSecond();
    db::Transaction tx(other);
    other.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Busy1', 'Busy', 'DESK-B')"));
    EXPECT_EQ(ReserveNextReceiptNumber(data, 1), 0);
    EXPECT_EQ(common::lastReservationError(), QStringLiteral("The data file was busy with other desktops' saves, so no "
                                                             "receipt number could be held: please try again."));
    tx.rollback();
    EXPECT_EQ(ReserveNextReceiptNumber(data, 1), 1);
}

} // namespace
