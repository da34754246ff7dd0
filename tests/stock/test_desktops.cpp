// Several desktops keeping products and opening stock in one data file at once:
// names stay unique, no product replaces another, and every opening line's quantity
// reaches the stock.

#include "StockFixture.h"

#include "common/NumberReservation.h"
#include "stock/ModProductmaster.h"
#include "stock/ModStockstatus.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;

namespace {

// Each desktop saves 5 names of its own and tries the 4 shared ones, so 4 * 5 + 4 = 24 new
// products should result. kShared must not exceed kOwnEach, because the shared names are tried
// inside the loop over the own ones.
constexpr int kDesktops = 4;
constexpr int kOwnEach = 5;
constexpr int kShared = 4;
constexpr int kLinesEach = 10;

class StockDesktops : public test::StockTest {
protected:
    void TearDown() override
    {
        // A test that skips in its body has already been through SetUp and holds an open
        // connection, but StockTest::TearDown passes over its cleanup for skipped tests. The
        // connection is therefore closed here, before the base class runs.
        if (IsSkipped())
            common::app().cnn.close();
        StockTest::TearDown();
    }
};

bool waitForFile(const QString &path)
{
    // Sleeps at least 1 ms up to 120000 times, so it gives up after two minutes or somewhat more.
    // The final check decides the result, so a file that appears during the last sleep still
    // counts.
    for (int i = 0; i < 120000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

// One desktop: products saved as the product window saves them (a number held, the
// save, the hold given up), the shared names that every desktop tries, then opening
// stock lines of one product at one rate.
TEST_F(StockDesktops, Child)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of StockDesktops.ProductsAndLinesAtOnce";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    // The file's existence is the whole signal, so it is created and left empty.
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    // The children all wait here, so they start saving together rather than in the order they were
    // launched.
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    auto &cnn = common::Cnn();
    // Reports each attempt as one line on standard output whose first word, SAVED, REFUSED or
    // FAILED, is what the parent test sorts by. A change to these formats must be made in the
    // parent's parsing as well.
    auto saveNew = [&](const QString &name) {
        const auto n = common::ReserveNextNumber(QStringLiteral("Pno1"), QStringLiteral("Product"), cnn);
        if (!n) {
            printf("FAILED reserve\n");
            return;
        }
        ProductEntry e;
        e.number = QString::number(*n);
        e.name = name;
        e.purchaseRate = QStringLiteral("12.50");
        const masters::SaveOutcome out = saveProduct(cnn, e, true);
        // Released before the outcome is looked at, so that a refused or failed save gives up its
        // number too. The parent checks that no hold on Product remains.
        common::ReleaseReservation(QStringLiteral("Product"), QString::number(*n), cnn);
        if (out.status == masters::SaveOutcome::Saved)
            printf("SAVED %lld %s\n", static_cast<long long>(*n), qPrintable(name));
        else if (out.status == masters::SaveOutcome::Refused)
            printf("REFUSED %lld %s|%s\n", static_cast<long long>(*n), qPrintable(name), qPrintable(out.refusal.message));
        else
            printf("FAILED %lld %s|%s\n", static_cast<long long>(*n), qPrintable(name), qPrintable(out.error));
    };
    // Own and shared names alternate, which brings the desktops to the same shared name at about
    // the same time.
    for (int i = 0; i < kOwnEach; ++i) {
        saveNew(QStringLiteral("D%1 ITEM %2").arg(role).arg(i));
        if (i < kShared)
            saveNew(QStringLiteral("SHARED %1").arg(i));
    }
    // The quantities run from 1 to 10, 55 in all for each desktop. The rate of 4.00 with 5 per
    // cent added gives the net rate of 4.20 for every line, so all of them add to the same goods.
    for (int i = 0; i < kLinesEach; ++i) {
        OpeningEntry e{QStringLiteral("PENCIL"), QStringLiteral("1000"), QStringLiteral("1"), QString::number(i + 1),
                       QStringLiteral("4.00"), QStringLiteral("6.00"), QStringLiteral("5"), QString()};
        const OpeningOutcome out = addOpeningLine(cnn, e);
        if (out.status != OpeningOutcome::Done)
            printf("FAILED line %s%s\n", qPrintable(out.error), qPrintable(out.refusal.message));
    }
    // Standard output is a pipe here and therefore buffered, so the lines are pushed out before
    // the test ends.
    fflush(stdout);
}

TEST_F(StockDesktops, ProductsAndLinesAtOnce)
{
    // A process started as a child must not start children of its own.
    if (!childRole().isEmpty())
        GTEST_SKIP();
    // Stored before the children start, because their opening lines name product 1000.
    product(1000, QStringLiteral("PENCIL"), "4.00", 5);
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("StockDesktops.Child"), QString::number(i),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    // The go file is written only once every child has reported ready.
    for (int i = 1; i <= kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);

    QMap<qint64, QString> saved;
    QMap<QString, int> sharedSaves;
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("FAILED")))
                ADD_FAILURE() << qPrintable(line);
            if (line.startsWith(QLatin1String("REFUSED"))) {
                // Losing a shared name to another desktop is the only refusal accepted.
                EXPECT_TRUE(line.endsWith(QLatin1String("|Duplicate Product Name Not Allowed ???"))) << qPrintable(line);
            }
            if (!line.startsWith(QLatin1String("SAVED ")))
                continue;
            // "SAVED 7 SHARED 2" gives number 7 from section 1 and the name "SHARED 2" from
            // section 2 onwards, with its space kept.
            const qint64 n = line.section(QLatin1Char(' '), 1, 1).toLongLong();
            const QString name = line.section(QLatin1Char(' '), 2);
            EXPECT_FALSE(saved.contains(n)) << "number " << n << " saved twice";
            saved.insert(n, name);
            if (name.startsWith(QLatin1String("SHARED ")))
                ++sharedSaves[name];
        }
    }
    // PENCIL was stored by this test, not reported by a child, and is added so that the two maps
    // can be compared whole. A lost, replaced or unreported product makes them differ.
    saved.insert(1000, QStringLiteral("PENCIL"));
    QMap<qint64, QString> stored;
    auto rs = cnn().query(QStringLiteral("SELECT Pno1, Pname FROM Product"));
    while (rs.next())
        stored.insert(rs.integer(0), rs.text(1));
    EXPECT_EQ(stored, saved);
    // Exactly one desktop may win each shared name: 0 would mean that all were refused, 2 that a
    // duplicate got in.
    for (int k = 0; k < kShared; ++k)
        EXPECT_EQ(sharedSaves.value(QStringLiteral("SHARED %1").arg(k)), 1) << "SHARED " << k;
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM XXX WHERE Tblname = 'Product'")).isEmpty());

    // Every line stored, and all of their goods on hand at the one net rate.
    const double each = kLinesEach * (kLinesEach + 1) / 2.0;
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Prodstockopening")), QStringList{QString::number(kDesktops * kLinesEach)});
    // With 55 from each of four desktops the sum must be 220 at 420 hundredths. Summing makes the
    // check independent of how many stock rows hold the goods.
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("SELECT SUM(Qty) FROM Stock WHERE Pno1 = 1000 AND Netrate = 420")).toDouble(),
                     kDesktops * each);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Stock WHERE Netrate <> 420")), QStringList{"0"});
}

} // namespace
