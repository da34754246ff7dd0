// calfmt's checks and conversions of what was typed: blank date boxes, numbers within
// bounds, the number at the end of a text, dates against the financial year, and
// whole rupees in words.

#include "helpers/calfmt/Calfmt.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/MaskedDateEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <cmath>

using namespace raridi;
using namespace raridi::test;

namespace {

// Runs each check on real widgets against a table of inputs and expected results; a plug-in that
// did not load stops every test before its first call.
class Class1Values : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(calfmt::available()) << "the calfmt plug-in did not load"; }
};

TEST_F(Class1Values, BlankDateBoxes)
{
    ui::MaskedDateEdit box;
    // The box starts from its mask, so even an empty text shows the two separators. Zeros alone in
    // the month still count as blank, while a day or a month above zero does not.
    const struct {
        const char *typed;
        bool blank;
    } cases[] = {
        {"", true},             // "  /  /    "
        {"  /00/    ", true},   // only zeros as the month
        {"12/  /    ", false},  // a day typed
        {"  /04/    ", false},  // a month above zero
        {"01/04/2005", false},
    };
    for (const auto &c : cases) {
        box.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(calfmt::IsMaskDateBlank(&box), c.blank) << c.typed << " shows " << qPrintable(box.Text());
    }

    QLineEdit monthYear; // a box whose mask has one separator
    // Here the separator itself is needed: "/" with nothing but blanks around it is blank, but a
    // wholly empty text is not.
    const struct {
        const char *text;
        bool blank;
    } exp[] = {{"/", true}, {"  /    ", true}, {"12/", false}, {"", false}, {"12/2005", false}};
    for (const auto &c : exp) {
        monthYear.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(calfmt::IsMaskDateBlankExp(&monthYear), c.blank) << c.text;
    }
}

TEST_F(Class1Values, NumericCheckRefusesNumbersOutsideTheBoundsAndPartNumbers)
{
    QLineEdit box;
    // True means refused. Both bounds belong to the range, so 1 and 15 pass while 0 and 16 do not,
    // and fractions such as 7.5 are accepted. An empty or blank box passes, so a required field
    // needs a check of its own. "1e1" is refused even though it would be 10, within the bounds.
    const struct {
        const char *text;
        bool refused;
    } cases[] = {
        {"15", false}, {"1", false}, {" 7 ", false}, {"7.5", false}, {"16", true}, {"0", true},
        {"-3", true},  {"ABC", true}, {"", false},  {"   ", false},
        {"1,000", true}, // only its "1" is a number: refused, not taken as 1
        {"12abc", true}, {"1e1", true},
    };
    for (const auto &c : cases) {
        box.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(calfmt::NumericCheck(&box, 1, 15), c.refused) << '"' << c.text << '"';
    }
}

TEST_F(Class1Values, TheNumberAtTheEndOfATextOrAfterTheLastBlank)
{
    // Only the unbroken digits at the very end count: "12.50" gives 50 because the point ends the
    // run, and "A12B" gives 0 because it ends in a letter. Leading zeros are dropped, so "0012" is
    // 12.
    const struct {
        const char *text;
        double value;
    } crev[] = {{"ROLL127", 127}, {"A12B", 0}, {"12.50", 50}, {"4500", 4500}, {"ADM 0012", 12}};
    for (const auto &c : crev) {
        const QVariant v = calfmt::CREV(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.isValid()) << c.text;
        EXPECT_EQ(v.toDouble(), c.value) << c.text;
    }
    // An empty text gives an invalid variant, which callers can tell from the 0 of a text without
    // a number at its end.
    EXPECT_FALSE(calfmt::CREV(QString()).isValid());
    QLineEdit roll(QStringLiteral("ROLL127"));
    EXPECT_EQ(calfmt::CREV(&roll).toDouble(), 127);

    QComboBox combo;
    combo.setEditable(true);
    // ComboSelect reads forward from the last blank, unlike CREV: "BUS 7A" gives 7, where the
    // digits need not reach the end. A text ending in a blank gives 0, and one without a blank is
    // read whole.
    const struct {
        const char *text;
        double value;
    } combos[] = {{"CLASS VI 12", 12}, {"CLASS VI ", 0}, {"45", 45}, {"BUS 7A", 7}};
    for (const auto &c : combos) {
        combo.setEditText(QString::fromLatin1(c.text));
        const QVariant v = calfmt::ComboSelect(&combo);
        ASSERT_TRUE(v.isValid()) << c.text;
        EXPECT_EQ(v.toDouble(), c.value) << c.text;
    }
    combo.setEditText(QString());
    EXPECT_FALSE(calfmt::ComboSelect(&combo).isValid());
}

TEST_F(Class1Values, DatesAreWrittenDayMonthYearAndBoxesCleared)
{
    QLineEdit box;
    // Day and month are padded to two digits and dashes become slashes. A date the calendar does
    // not have, such as 31 February, gives an empty string just as "ABC" does.
    const struct {
        const char *text, *formatted;
    } cases[] = {{"1/4/2005", "01/04/2005"}, {"01-04-2005", "01/04/2005"}, {"31/02/2005", ""}, {"ABC", ""}};
    for (const auto &c : cases) {
        box.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(calfmt::DateFormat(&box), QString::fromLatin1(c.formatted)) << c.text;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.text)); // the box itself is not changed
    }

    ui::MaskedDateEdit date;
    date.setText(QStringLiteral("05/06/2007"));
    EXPECT_EQ(calfmt::DateFormat(&date), QStringLiteral("05/06/2007"));
    // Clearing leaves the mask in place, so the box shows only its separators and counts as blank
    // again.
    calfmt::DateClear(&date);
    EXPECT_EQ(date.Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(date.Mask(), QStringLiteral("##/##/####"));
    EXPECT_TRUE(calfmt::IsMaskDateBlank(&date));
}

TEST_F(Class1Values, DatesOutsideTheFinancialYearAreRefusedWithTheFocusKept)
{
    QWidget form;
    auto *box = new ui::MaskedDateEdit(&form);
    auto *other = new QLineEdit(&form);
    showWindow(&form);
    // The year row as a recordset gives it: names in any case, dates or ISO text.
    const QVariantMap year{{QStringLiteral("YearFrom"), QDate(2005, 4, 1)},
                           {QStringLiteral("YEARTO"), QStringLiteral("2006-03-31")}};
    // The message texts are compared in full, including the leading blanks and the carriage return
    // between the two lines.
    const QString inRange = QStringLiteral("               PLEASE !!!\rDate In Range Of Financial Year.");
    const QString beyond = QStringLiteral("               PLEASE !!!\rDate Beyond Range Of Financial Year.");

    // The plain check takes the year with both end days, 01/04/2005 to 31/03/2006. The extra one
    // allows 30 days more on either side: 02/03/2005 is 30 days before the start and 30/04/2006 is
    // 30 days after the end, while one day further is refused.
    const struct {
        const char *date;
        bool extra;
        int result;
    } cases[] = {
        {"01/04/2005", false, 0}, {"31/03/2006", false, 0}, {"31/03/2005", false, 1}, {"01/04/2006", false, 1},
        {"02/03/2005", true, 0},  {"30/04/2006", true, 0},  {"01/03/2005", true, 1},  {"01/05/2006", true, 1},
        {"", false, 1}, // no date at all
    };
    for (const auto &c : cases) {
        MsgScript msgs;
        box->setText(QString::fromLatin1(c.date));
        // The focus starts in the other field, so a refusal shows as a move to the date box and an
        // accepted date as no move at all.
        focus(other);
        const int r = c.extra ? calfmt::DateCheckExtra(box, &year) : calfmt::DateCheck(box, &year);
        EXPECT_EQ(r, c.result) << c.date << (c.extra ? " (extra)" : "");
        if (c.result == 1) {
            ASSERT_EQ(msgs.count(), 1) << c.date;
            EXPECT_EQ(msgs.last(), c.extra ? beyond : inRange);
            EXPECT_EQ(msgs.shown().first().title, QStringLiteral("calfmt"));
            EXPECT_EQ(focused(), box) << c.date;
        } else {
            EXPECT_EQ(msgs.count(), 0) << c.date;
            EXPECT_EQ(focused(), other) << c.date;
        }
    }

    // No recordset, or a row without the year's end: every date is refused.
    box->setText(QStringLiteral("01/06/2005"));
    // Without a YearTo there is no upper bound to compare with, so even a date inside the usual
    // year is refused. The cast on the null entry gives both items of the braced list the same
    // pointer type.
    const QVariantMap noEnd{{QStringLiteral("yearfrom"), QDate(2005, 4, 1)}};
    for (const QVariantMap *row : {static_cast<const QVariantMap *>(nullptr), &noEnd}) {
        MsgScript msgs;
        EXPECT_EQ(calfmt::DateCheck(box, row), 1);
        EXPECT_EQ(msgs.texts(), QStringList{inRange});
    }
}

TEST_F(Class1Values, WholeRupeesInWords)
{
    // Each word brings its own leading blank, so the result starts with one. The ending follows
    // the length of the whole amount and not the count: 1000 has " One Thousand" but 101000 has "
    // One Lakhs One Thousands". 1234567 splits into 12 lakhs, 34 thousands, 5 hundreds and 67.
    // From ten digits on the crores are worded as a number of their own: 12345678901 has 1234
    // crores, then 56 lakhs, 78 thousands and 901.
    const struct {
        double amount;
        const char *words;
        double whole;
    } cases[] = {
        {7, " Seven", 7},
        {10, " Ten", 10},
        {15, " Fifteen", 15},
        {21, " Twenty One", 21},
        {40, " Forty", 40},
        {99, " Ninety Nine", 99},
        {100, " One Hundred", 100},
        {101, " One Hundred One", 101},
        {110, " One Hundred Ten", 110},
        {200, " Two Hundred", 200}, // the hundreds take no plural
        {1000, " One Thousand", 1000},
        {1001, " One Thousand One", 1001},
        {2000, " Two Thousand", 2000}, // a four-digit amount: " Thousand" whatever the count
        {1250.75, " One Thousand Two Hundred Fifty", 1250},
        {10000, " Ten Thousands", 10000},
        {12345, " Twelve Thousands Three Hundred Forty Five", 12345},
        {100000, " One Lakhs", 100000}, // lakhs always " Lakhs"
        {101000, " One Lakhs One Thousands", 101000},
        {205007, " Two Lakhs Five Thousands Seven", 205007},
        {1000000, " Ten Lakhs", 1000000},
        {1234567, " Twelve Lakhs Thirty Four Thousands Five Hundred Sixty Seven", 1234567},
        {10000000, " One Crore", 10000000},
        {10000001, " One Crore One", 10000001},
        {20000000, " Two Crore", 20000000}, // an eight-digit amount: " Crore"
        {100000000, " Ten Crores", 100000000},
        {123456789, " Twelve Crores Thirty Four Lakhs Fifty Six Thousands Seven Hundred Eighty Nine", 123456789},
        {999999999, " Ninety Nine Crores Ninety Nine Lakhs Ninety Nine Thousands Nine Hundred Ninety Nine",
         999999999},
        // Ten digits and more: the crores worded as a number.
        {1000000000, " One Hundred Crores", 1000000000},
        {12345678901.0, " One Thousand Two Hundred Thirty Four Crores Fifty Six Lakhs Seventy Eight Thousands Nine "
                        "Hundred One",
         12345678901.0},
        {0, "", 0},
        {0.99, "", 0},
        {-5, "", -5},
    };
    for (const auto &c : cases) {
        // RupeesInWords writes the amount back without its fraction, so it gets a local variable:
        // 1250.75 comes back as 1250. Zero, a fraction below one rupee and -5 give no words, and
        // -5 itself is left as it was.
        double amount = c.amount;
        EXPECT_EQ(calfmt::RupeesInWords(amount), QString::fromLatin1(c.words)) << c.amount;
        EXPECT_EQ(amount, c.whole) << c.amount;
    }

    // conv knows single words only: 19, 20 and 90 have one, but 21, 25 and 99 give an empty string
    // because they need two, as in " Twenty One" above. 0 and 100 are empty as well.
    const struct {
        int f;
        const char *word;
    } words[] = {{1, " One"}, {10, " Ten"}, {19, " Nineteen"}, {20, " Twenty"}, {40, " Forty"},
                 {90, " Ninety"}, {0, ""}, {21, ""}, {25, ""}, {99, ""}, {100, ""}};
    for (const auto &c : words)
        EXPECT_EQ(calfmt::conv(c.f), QString::fromLatin1(c.word)) << c.f;
}

} // namespace
