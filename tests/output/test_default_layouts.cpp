// The shipped layouts in a school's report folder: a missing one is installed, one the
// school edited is kept, and one left as an earlier version of the program installed it
// takes the current text, at whichever opening finds it.

#include "output/DefaultLayouts.h"
#include "platform/Settings.h"
#include "support/MsgScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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

// The earlier text of the student ledger's layout, as the list of earlier texts names it.
const QByteArray kEarlierLedger = "{\"format\": \"raridi-report-layout\", \"version\": 1, \"name\": \"an earlier ledger\"}\n";
QSet<QString> earlierLedgerTexts()
{
    return {output::earlierTextKey(QStringLiteral("SAC.json"),
                                   QCryptographicHash::hash(kEarlierLedger, QCryptographicHash::Sha256).toHex())};
}

// Two desktops' report folders as an earlier release left them: the student ledger's
// layout at a text that release installed, the party ledger's edited, the employee
// ledger's holding the student ledger's earlier text. At the first opening on each
// desktop the student ledger's takes the current text, written over the file found
// (sac.json, found without regard to case), the edited one stays, and so does the
// employee ledger's (the text is on the list under the student ledger's name only); the
// missing ones are installed. The folder is then brought back from a backup made before
// the upgrade, copied over it as the guide has it (the earlier texts back, the marks file
// that the folder held kept, saying an upgrade was made): the next opening gives the
// current text again, the edited one still stays, and later openings change nothing.
TEST(EarlierLayouts, AnUneditedEarlierTextIsReplacedAtEveryOpeningAndAnEditedOneKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first/Reports")), second = dir.filePath(QStringLiteral("second/Reports"));
    const QByteArray editedParty = "{\"format\": \"raridi-report-layout\", \"version\": 1, \"name\": \"the school's own\"}\n";
    const QSet<QString> earlier = earlierLedgerTexts();
    const auto asTheEarlierReleaseLeftIt = [&](const QString &folder) {
        return QDir().mkpath(folder) && write(folder + QStringLiteral("/sac.json"), kEarlierLedger)
               && write(folder + QStringLiteral("/SACPARTY.json"), editedParty)
               && write(folder + QStringLiteral("/SACEMP.json"), kEarlierLedger);
    };
    for (const QString &folder : {first, second})
        ASSERT_TRUE(asTheEarlierReleaseLeftIt(folder));

    for (const QString &folder : {first, second}) {
        SCOPED_TRACE(folder.toStdString());
        // A marks file as a folder of an earlier opening holds it.
        ASSERT_TRUE(write(folder + QStringLiteral("/Onetimechange.tsv"),
                          "Earlier layouts 0123456789abcdef\t2026-04-01T09:00:00\t1\n"));
        for (const char *when : {"at its first opening", "brought back from a backup"}) {
            SCOPED_TRACE(when);
            QString error;
            EXPECT_EQ(output::replaceEarlierLayouts(folder, earlier, &error), QStringList({folder + QStringLiteral("/sac.json")}));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            const QStringList installed = output::installDefaultLayouts(folder, &error);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();

            EXPECT_EQ(readAll(folder + QStringLiteral("/sac.json")), shipped(QStringLiteral("SAC.json")));
            QDir d(folder);
            d.setNameFilters({QStringLiteral("sac.json")});
            EXPECT_EQ(d.entryList(QDir::Files).size(), 1);
            EXPECT_EQ(readAll(folder + QStringLiteral("/SACPARTY.json")), editedParty);
            EXPECT_EQ(readAll(folder + QStringLiteral("/SACEMP.json")), kEarlierLedger);
            for (const char *kept : {"/sac.json", "/SACPARTY.json", "/SACEMP.json"})
                EXPECT_FALSE(installed.contains(folder + QLatin1String(kept))) << kept;
            // Every other shipped layout was missing and is installed.
            EXPECT_EQ(readAll(folder + QStringLiteral("/RCP.json")), shipped(QStringLiteral("RCP.json")));
            // The next openings find nothing to change.
            for (int opening = 0; opening < 2; ++opening) {
                EXPECT_EQ(output::replaceEarlierLayouts(folder, earlier), QStringList());
                EXPECT_EQ(output::installDefaultLayouts(folder), QStringList());
            }
            ASSERT_TRUE(asTheEarlierReleaseLeftIt(folder));
        }
    }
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

// The party ledger's layout as an earlier release designed it (printing the vouchers'
// posting rows), as a school edited and kept it: the shipped text with another detail
// table and a field moved.
QByteArray earlierEditedLedger(const QString &name)
{
    QJsonObject o = QJsonDocument::fromJson(shipped(name)).object();
    o.insert(QStringLiteral("detailTable"), QStringLiteral("Voucherdetail"));
    o.insert(QStringLiteral("title"), QStringLiteral("OUR LEDGER"));
    return QJsonDocument(o).toJson();
}

// Two organisations' report folders, each with ledger layouts of both designs: an earlier
// one the school edited, the current one as shipped and the current one edited. At each
// opening the layouts are installed and the earlier edited ones told of, once each: the
// clerk learns which layout is kept and what the current one prints instead. Opened
// again, nothing is said, and a folder told of says nothing for the other's.
TEST(DefaultLayouts, AnEditedLayoutOfAnEarlierDesignIsKeptAndToldOfOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::Settings::setPath(dir.filePath(QStringLiteral("settings")));
    output::forgetEarlierLayoutDesigns();
    for (const char *layout : {"SAC", "SACPARTY", "SACEMP"})
        output::registerEarlierLayoutDesign({QString::fromLatin1(layout), QStringLiteral("Voucherdetail"),
                                             QStringLiteral("the %1 ledger").arg(QString::fromLatin1(layout)),
                                             QStringLiteral("the posting keys"), QStringLiteral("the references")});
    const QString first = dir.filePath(QStringLiteral("first")), second = dir.filePath(QStringLiteral("second"));
    for (const QString &folder : {first, second}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(write(folder + QStringLiteral("/sacparty.json"), earlierEditedLedger(QStringLiteral("SACPARTY.json"))));
        QJsonObject moved = QJsonDocument::fromJson(shipped(QStringLiteral("SACEMP.json"))).object();
        moved.insert(QStringLiteral("title"), QStringLiteral("OUR EMPLOYEE LEDGER"));
        ASSERT_TRUE(write(folder + QStringLiteral("/SACEMP.json"), QJsonDocument(moved).toJson()));
    }
    {
        test::MsgScript msgs;
        output::installDefaultLayouts(first);
        EXPECT_EQ(output::layoutsOfEarlierDesigns(first), QStringList({first + QStringLiteral("/sacparty.json")}));
        const QString said = output::tellOfEarlierLayoutDesigns(first);
        ASSERT_EQ(msgs.texts(), QStringList({said}));
        EXPECT_EQ(msgs.shown().first().kind, ui::MsgKind::Information);
        EXPECT_TRUE(said.startsWith(QStringLiteral("sacparty.json, the layout of the SACPARTY ledger, is an earlier one "
                                                   "that was edited here: it is kept as it is, and prints the posting keys. "
                                                   "The current layout prints the references.\r")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(first))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("SAC.json")));
        EXPECT_FALSE(said.contains(QStringLiteral("SACEMP")));
        // Kept as the school left it.
        EXPECT_EQ(readAll(first + QStringLiteral("/sacparty.json")), earlierEditedLedger(QStringLiteral("SACPARTY.json")));
    }
    {
        test::MsgScript msgs;
        output::installDefaultLayouts(first);
        EXPECT_TRUE(output::tellOfEarlierLayoutDesigns(first).isEmpty());
        EXPECT_EQ(msgs.count(), 0);
        output::installDefaultLayouts(second);
        EXPECT_TRUE(output::tellOfEarlierLayoutDesigns(second).contains(QStringLiteral("sacparty.json")));
        EXPECT_EQ(msgs.count(), 1);
        EXPECT_TRUE(output::tellOfEarlierLayoutDesigns(second).isEmpty());
        EXPECT_EQ(msgs.count(), 1);
    }
    output::forgetEarlierLayoutDesigns();
    platform::Settings::setPath(QString());
}

} // namespace
} // namespace raridi::test
