// The desktop's settings: the keys of the system with their defaults, the value forms
// and the helpers of the voucher window, the fee receipt preview and text printing.

#include "common/SettingsStore.h"

#include "platform/Settings.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Checks the settings store from the raw text of a key up to the typed loaders and savers built on
// it. The fixture points the store at a new temporary folder before each of its tests, so a test
// starts with nothing stored and reads defaults until it saves something. Values are mostly
// written through one layer and read back through the other, which ties the stored text to the
// typed fields. The path is process-wide state, so TearDown changes it while dir_ still exists.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp before the path is set, and gtest then skips the test
        // body.
        ASSERT_TRUE(dir_.isValid());
        platform::Settings::setPath(dir_.path());
    }
    void TearDown() override { platform::Settings::setPath(QString()); }
    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, EveryKeyGivesItsDefaultOnAFreshDesktop)
{
    // Rows are paired with AppSettingKeys::All by index, so a new or moved key needs the same
    // change here.
    struct Case {
        const char *section, *key, *def;
    } cases[] = {
        {"Brinor", "BkpDest", "D:"},         {"SVoucher", "Vchtype", "No"},
        {"SMReceipt", "FWidth", "1150"},     {"SMReceipt", "Fheight", "1000"},
        {"SMReceipt", "LHeight", "30"},      {"RPRINT", "LinesperPage", "60"},
        {"RPRINT", "CharPerLine", "110"},    {"RPRINT", "PHF", "NO"},
        {"RPRINT", "PHA", "NO"},             {"RPRINT", "PGN", "YES"},
        {"RPRINT", "PDF", "NO"},             {"RPRINT", "PRF", "YES"},
        {"RPRINT", "PRA", "YES"},
    };
    // Must be fatal: the loop below indexes All by the size of this table.
    ASSERT_EQ(std::size(cases), AppSettingKeys::All.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const AppSettingKey &k = AppSettingKeys::All[i];
        EXPECT_STREQ(k.section, cases[i].section);
        EXPECT_STREQ(k.key, cases[i].key);
        EXPECT_EQ(GetAppSetting(k), cases[i].def) << k.key;
    }

    const TextPrintOptions print = LoadTextPrintOptions();
    EXPECT_EQ(print.linesPerPage, 60);
    EXPECT_EQ(print.charsPerLine, 110);
    EXPECT_FALSE(print.headerFirstPageOnly);
    EXPECT_FALSE(print.headerAllPages);
    EXPECT_TRUE(print.pageNumber);
    EXPECT_FALSE(print.dateTime);
    EXPECT_TRUE(print.titleFirstPage);
    EXPECT_TRUE(print.titleAllPages);

    const FeeReceiptPreviewSizes sizes = LoadFeeReceiptPreviewSizes();
    EXPECT_EQ(sizes.width, 1150);
    EXPECT_EQ(sizes.height, 1000);
    EXPECT_EQ(sizes.lineHeight, 30);
    // The default "No" has no blank to split at, so it counts as no voucher type used yet.
    EXPECT_FALSE(ReadLastVoucherType().used);
}

TEST_F(SettingsStoreTest, SectionsAndKeysIgnoreCase)
{
    SaveAppSetting("SVoucher", "Vchtype", "RECEIPT 3");
    // The fallback "No" differs from the saved text, so a lookup that missed because of case would
    // show.
    EXPECT_EQ(GetAppSetting("SVOUCHER", "VCHTYPE", "No"), "RECEIPT 3");
    DeleteAppSetting("Svoucher", "Vchtype"); // the voucher screen's own spelling
    EXPECT_EQ(GetAppSetting(AppSettingKeys::Vchtype), "No");
    DeleteAppSetting("Svoucher", "Vchtype"); // a missing key is no error
    SaveAppSetting("Brinor", "BkpDest", "/media/usb");
    EXPECT_EQ(GetAppSetting(AppSettingKeys::BkpDest), "/media/usb");
}

TEST_F(SettingsStoreTest, LastVoucherTypeSplitsAtTheLastBlank)
{
    struct Case {
        const char *stored;
        bool used;
        const char *name, *number;
    } cases[] = {
        {"No", false, "", ""},
        {"RECEIPT 3", true, "RECEIPT", "3"},
        {"CASH PAYMENT VOUCHER 12", true, "CASH PAYMENT VOUCHER", "12"},
        {"JOURNAL", false, "", ""},
    };
    for (const Case &c : cases) {
        const LastVoucherType t = SplitVoucherTypeSetting(c.stored);
        EXPECT_EQ(t.used, c.used) << c.stored;
        EXPECT_EQ(t.name, c.name) << c.stored;
        EXPECT_EQ(t.number, c.number) << c.stored;
    }
    // Saving joins name and number into one text; the blank inside the name survives because
    // reading splits at the last one.
    SaveLastVoucherType("BANK RECEIPT", "7");
    const LastVoucherType t = ReadLastVoucherType();
    EXPECT_TRUE(t.used);
    EXPECT_EQ(t.name, "BANK RECEIPT");
    EXPECT_EQ(t.number, "7");
}

// Plain TEST without the fixture: the store is not redirected here, so keep calls that read or
// write settings out.
TEST(SettingValueForms, NumbersAndFlags)
{
    struct Case {
        const char *box, *stored;
    } numbers[] = {{"060", "60"}, {"60.00", "60"}, {"12.5", "12.5"}, {"", "0"}, {" 1150 ", "1150"}};
    for (const Case &c : numbers)
        EXPECT_EQ(SettingNumberText(c.box), c.stored) << c.box;
    // Only the exact text "YES" turns a flag on; other case or a leading blank reads as off.
    EXPECT_TRUE(SettingFlag("YES"));
    for (const char *s : {"NO", "yes", "Yes", "", " YES"})
        EXPECT_FALSE(SettingFlag(s)) << s;
}

TEST_F(SettingsStoreTest, PreviewSizesAreWrittenOnlyWhenChanged)
{
    const FeeReceiptPreviewSizes loaded = LoadFeeReceiptPreviewSizes();
    // The result counts the values written: 0 for equal sizes, 1 once only the height differs.
    EXPECT_EQ(SaveChangedFeeReceiptPreviewSizes(loaded, loaded), 0);
    EXPECT_FALSE(QFileInfo::exists(platform::Settings::filePath())); // nothing was written

    FeeReceiptPreviewSizes entered = loaded;
    entered.height = 1200;
    EXPECT_EQ(SaveChangedFeeReceiptPreviewSizes(loaded, entered), 1);
    EXPECT_EQ(GetAppSetting("SMReceipt", "Fheight", ""), "1200");
    // The empty fallback tells a missing key from a stored one; falling back on 1150 would hide
    // the difference.
    EXPECT_EQ(GetAppSetting("SMReceipt", "FWidth", ""), ""); // never written
}

TEST_F(SettingsStoreTest, TextPrintOptionsRoundTrip)
{
    TextPrintOptions o;
    // Each value set here differs from its default (72 against 60, 132 against 110, both flags
    // reversed), so a load that fell back on defaults would fail.
    o.linesPerPage = 72;
    o.charsPerLine = 132;
    o.headerAllPages = true;
    o.pageNumber = false;
    SaveTextPrintOptions(o);
    EXPECT_EQ(GetAppSetting("RPRINT", "PHA", ""), "YES");
    EXPECT_EQ(GetAppSetting("RPRINT", "PGN", ""), "NO");
    const TextPrintOptions back = LoadTextPrintOptions();
    EXPECT_EQ(back.linesPerPage, 72);
    EXPECT_EQ(back.charsPerLine, 132);
    EXPECT_TRUE(back.headerAllPages);
    EXPECT_FALSE(back.pageNumber);
    EXPECT_TRUE(back.titleAllPages);
}

} // namespace
