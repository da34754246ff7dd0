// The shipped layouts in a school's report folder: a missing one is installed, one the
// school edited is kept, and one left as an earlier version of the program installed it
// takes the current text.

#include "output/DefaultLayouts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray shipped(const QString &name) { return readAll(QStringLiteral(":/output/layouts/") + name); }

TEST(DefaultLayouts, AnUneditedEarlierTextIsReplacedAndAnEditedOneKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QByteArray earlierLedger = "{\"format\": \"raridi-report-layout\", \"version\": 1, \"name\": \"an earlier ledger\"}\n";
    const QByteArray editedParty = "{\"format\": \"raridi-report-layout\", \"version\": 1, \"name\": \"the school's own\"}\n";
    // The earlier ledger is on the list under its own name only: the same text under
    // another layout's name (sac.json found without regard to case) stays.
    const QSet<QString> earlier = {
        output::earlierTextKey(QStringLiteral("SAC.json"),
                               QCryptographicHash::hash(earlierLedger, QCryptographicHash::Sha256).toHex())};
    ASSERT_TRUE(write(folder + QStringLiteral("/sac.json"), earlierLedger));
    ASSERT_TRUE(write(folder + QStringLiteral("/SACPARTY.json"), editedParty));
    ASSERT_TRUE(write(folder + QStringLiteral("/SACEMP.json"), earlierLedger));

    QString error;
    const QStringList written = output::installDefaultLayouts(folder, earlier, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    EXPECT_EQ(readAll(folder + QStringLiteral("/sac.json")), shipped(QStringLiteral("SAC.json")));
    // Written over the file found, not beside it under the shipped spelling.
    QDir d(folder);
    d.setNameFilters({QStringLiteral("sac.json")});
    EXPECT_EQ(d.entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(written.contains(folder + QStringLiteral("/sac.json")));
    EXPECT_EQ(readAll(folder + QStringLiteral("/SACPARTY.json")), editedParty);
    EXPECT_EQ(readAll(folder + QStringLiteral("/SACEMP.json")), earlierLedger);
    EXPECT_FALSE(written.contains(folder + QStringLiteral("/SACPARTY.json")));
    // Every other shipped layout was missing and is installed.
    EXPECT_EQ(readAll(folder + QStringLiteral("/RCP.json")), shipped(QStringLiteral("RCP.json")));

    // Run again (the next start), nothing is written.
    EXPECT_TRUE(output::installDefaultLayouts(folder, earlier).isEmpty());
}

// The list the program carries is read, and names only layouts it ships, none by the
// text it ships now (which would be written again at every start).
TEST(DefaultLayouts, TheEarlierTextsTheProgramKnowsAreOfItsOwnLayouts)
{
    const QSet<QString> earlier = output::earlierShippedTexts();
    ASSERT_FALSE(earlier.isEmpty());
    QStringList names;
    for (const QString &f : output::defaultLayoutFiles())
        names << f.toUpper();
    for (const QString &key : earlier) {
        const QString name = key.section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
    for (const QString &f : output::defaultLayoutFiles())
        EXPECT_FALSE(earlier.contains(output::earlierTextKey(
            f, QCryptographicHash::hash(shipped(f), QCryptographicHash::Sha256).toHex())))
            << f.toStdString() << ": its current text is on the list of earlier ones";
    for (const char *ledger : {"SAC.JSON", "SACPARTY.JSON", "SACEMP.JSON"})
        EXPECT_TRUE(std::any_of(earlier.begin(), earlier.end(),
                                [&](const QString &k) { return k.startsWith(QLatin1String(ledger) + QLatin1Char('\t')); }))
            << ledger;
}

} // namespace
} // namespace raridi::test
