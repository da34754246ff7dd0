/*
 * Checks the settings store end to end, through its free functions and the Settings class, against
 * a real ini file in a temporary folder. The fixture points the process-wide settings path at a
 * fresh folder before a test body runs and clears it afterwards, so cases share no stored values.
 * The last test stands outside the fixture because it checks which folder is used when no path is
 * set.
 */
#include "platform/Settings.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace raridi::platform;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed QTemporaryDir has an empty path, and an empty setPath selects the default
        // folder; this fatal check keeps the test body from writing there.
        ASSERT_TRUE(dir_.isValid());
        Settings::setPath(dir_.path());
    }
    // Runs before dir_ is destroyed, so the path does not go on naming a removed folder.
    void TearDown() override { Settings::setPath(QString()); }
    QTemporaryDir dir_;
};

TEST_F(SettingsTest, MissingValuesGiveTheCallersDefault)
{
    EXPECT_EQ(GetAppSetting("Brinor", "BkpDest", "D:"), "D:");
    EXPECT_EQ(GetAppSetting("SVoucher", "Vchtype", "No"), "No");
    EXPECT_EQ(Settings::get("RPRINT", "LinesperPage", "60"), "60");
    EXPECT_EQ(Settings::get("RPRINT", "PGN"), QString());
    // Reading creates nothing.
    EXPECT_FALSE(QFileInfo::exists(Settings::filePath()));
}

TEST_F(SettingsTest, ValuesRoundTripIntoTheRedirectedFolder)
{
    // Texts an ini file could mangle: a backslash, commas, a leading @, = and ;, outer spaces,
    // non-Latin letters.
    const QString values[] = {
        "E:\\backups", "Receipt Voucher 12", "a, b, c", "@start", "x=y;z", "  padded  ",
        QString::fromUtf8("विद्यालय"), "",
    };
    int n = 0;
    for (const QString &v : values) {
        const QString key = QString("K%1").arg(n++);
        SaveAppSetting("Test", key, v);
        EXPECT_EQ(GetAppSetting("Test", key, "missing"), v) << v.toStdString();
    }
    EXPECT_EQ(Settings::filePath(), dir_.filePath("TRVO/TRVO.ini"));
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("TRVO/TRVO.ini")));
    // Another application name keeps its own values.
    SaveSetting("NMasterdetail", "Saved", "K0", "other");
    EXPECT_EQ(GetSetting("NMasterdetail", "Saved", "K0"), "other");
    // GetAppSetting reads TRVO.ini, where section Saved was not written, so the K0 stored for
    // NMasterdetail must not appear.
    EXPECT_EQ(GetAppSetting("Saved", "K0", "none"), "none");
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("TRVO/NMasterdetail.ini")));
}

TEST_F(SettingsTest, SectionAndKeyIgnoreCase)
{
    // The voucher screen writes under "SVoucher" and deletes under "Svoucher".
    SaveAppSetting("SVoucher", "Vchtype", "Journal 3");
    EXPECT_EQ(GetAppSetting("svoucher", "VCHTYPE", "No"), "Journal 3");
    DeleteAppSetting("Svoucher", "Vchtype");
    EXPECT_EQ(GetAppSetting("SVoucher", "Vchtype", "No"), "No");
    SaveAppSetting("Svoucher", "vchtype", "Payment Voucher 4");
    SaveAppSetting("SVOUCHER", "VchType", "Receipt 5");
    EXPECT_EQ(GetAppSetting("SVoucher", "Vchtype", "No"), "Receipt 5");

    // One key in the file, under the first writer's spelling.
    QFile f(Settings::filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Had the second spelling become its own key, Payment Voucher 4 would still be in the file;
    // counts of 1 and 0 show it was replaced.
    EXPECT_EQ(text.count("Receipt 5"), 1);
    EXPECT_EQ(text.count("Payment Voucher"), 0);
}

TEST_F(SettingsTest, DeletingWhatIsNotThereIsHarmless)
{
    DeleteAppSetting("Nothing", "Here");
    DeleteSetting("TRVO", "Nothing");
    SaveAppSetting("RPRINT", "PHF", "NO");
    SaveAppSetting("RPRINT", "PGN", "YES");
    SaveAppSetting("SMReceipt", "FWidth", "1150");
    // With no key given the whole section goes, here both PHF and PGN, matched without regard to
    // case.
    DeleteSetting("TRVO", "rprint");
    EXPECT_EQ(GetAppSetting("RPRINT", "PHF", "gone"), "gone");
    EXPECT_EQ(GetAppSetting("RPRINT", "PGN", "gone"), "gone");
    EXPECT_EQ(GetAppSetting("SMReceipt", "FWidth"), "1150");
}

TEST_F(SettingsTest, ValuesSurviveAChangeOfFolderAndBack)
{
    SaveAppSetting("Brinor", "BkpDest", "/media/usb");
    QTemporaryDir other;
    Settings::setPath(other.path());
    EXPECT_EQ(GetAppSetting("Brinor", "BkpDest", "D:"), "D:");
    Settings::setPath(dir_.path());
    EXPECT_EQ(GetAppSetting("Brinor", "BkpDest", "D:"), "/media/usb");
}

TEST_F(SettingsTest, UnreadableStoreGivesEmptyNotTheDefault)
{
    // A folder where the settings file should be: the store cannot be read.
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("TRVO/TRVO.ini")));
    // Unlike a missing value, a failed read does not fall back to "D:".
    EXPECT_EQ(GetAppSetting("Brinor", "BkpDest", "D:"), QString());
    SaveAppSetting("Brinor", "BkpDest", "x"); // not written, no crash
}

TEST(SettingsDefaultPath, EnvironmentThenConfigFolder)
{
    Settings::setPath(QString());
    const QByteArray old = qgetenv("RARIDI_SETTINGS_DIR");
    qputenv("RARIDI_SETTINGS_DIR", "/tmp/raridi-settings-test");
    EXPECT_EQ(Settings::path(), "/tmp/raridi-settings-test");
    qunsetenv("RARIDI_SETTINGS_DIR");
    // The fallback folder depends on the machine, so only its presence and difference are checked.
    EXPECT_FALSE(Settings::path().isEmpty());
    EXPECT_NE(Settings::path(), "/tmp/raridi-settings-test");
    // qgetenv returns null only for an unset variable, so one set to empty is restored too.
    if (!old.isNull())
        qputenv("RARIDI_SETTINGS_DIR", old);
}

} // namespace
