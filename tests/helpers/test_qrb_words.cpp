// Amounts and numbers in words for printed receipts and bills, and blanks shortened.

#include "helpers/CRUFLVQFN/Qrb.h"

#include <gtest/gtest.h>
#include <limits>

using namespace raridi;

namespace {

class QrbWords : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so an absent plug-in gives one
    // clear message and not a mismatch for every row of the tables.
    void SetUp() override { ASSERT_TRUE(CRUFLVQFN::available()) << "the CRUFLVQFN plug-in did not load"; }
};

// Every word brings its own leading blank, which is why results start with one and why zero rupees
// leaves just " Rupees Only".
TEST_F(QrbWords, AmountsInRupeesAndPaise)
{
    // Groups follow the Indian system: 1234567.89 splits into 12 lakhs, 34 thousands, 5 hundreds,
    // 67 and 89 paise. A group counting one is singular, a larger one plural, and an empty group
    // is left out, as in 100000. Paise are rounded to two places, so 12.345 gives thirty five;
    // not-a-number reads like zero.
    const struct {
        double amount;
        const char *words;
    } cases[] = {
        {0, " Rupees Only"},
        {5, " Five Rupees Only"},
        {19, " Nineteen Rupees Only"},
        {94, " Ninety Four Rupees Only"},
        {100, " One Hundred Rupees Only"},
        {200, " Two Hundreds Rupees Only"},
        {999, " Nine Hundreds Ninety Nine Rupees Only"},
        {1000, " One Thousand Rupees Only"},
        {1234, " One Thousand Two Hundreds Thirty Four Rupees Only"},
        {12345, " Twelve Thousands Three Hundreds Forty Five Rupees Only"},
        {20500, " Twenty Thousands Five Hundreds Rupees Only"},
        {100000, " One Lakh Rupees Only"},
        {105000, " One Lakh Five Thousands Rupees Only"},
        {123456, " One Lakh Twenty Three Thousands Four Hundreds Fifty Six Rupees Only"},
        {1001000, " Ten Lakhs One Thousand Rupees Only"},
        {1205000, " Twelve Lakhs Five Thousands Rupees Only"},
        {9999999, " Ninety Nine Lakhs Ninety Nine Thousands Nine Hundreds Ninety Nine Rupees Only"},
        {12.5, " Twelve Rupees Fifty Paise Only"},
        {100.05, " One Hundred Rupees Five Paise Only"},
        {0.75, " Rupees Seventy Five Paise Only"},
        {1234567.89, " Twelve Lakhs Thirty Four Thousands Five Hundreds Sixty Seven Rupees Eighty Nine Paise Only"},
        // Beyond the lakhs, more than two decimals and below zero:
        {10000000, " One Crore Rupees Only"},
        {123456789, " Twelve Crores Thirty Four Lakhs Fifty Six Thousands Seven Hundreds Eighty Nine Rupees Only"},
        {12.345, " Twelve Rupees Thirty Five Paise Only"},
        {-500, " Minus Five Hundreds Rupees Only"},
        {std::numeric_limits<double>::quiet_NaN(), " Rupees Only"},
    };
    for (const auto &c : cases) {
        const QString words = CRUFLVQFN::InWords(c.amount);
        EXPECT_EQ(words, QString::fromLatin1(c.words)) << c.amount;
        // Guards the joins: a group left out must not leave its blank behind.
        EXPECT_FALSE(words.contains(QLatin1String("  "))) << c.amount;
    }
}

// The argument is matched as text, not read as a number. "05", " 7" and "7.0" all amount to a
// number in range, yet give nothing because they are not written in the plain form.
TEST_F(QrbWords, ConvertWordsOnlyTheExactNumbersOneToNinetyNine)
{
    const struct {
        const char *t, *word;
    } cases[] = {
        {"7", " Seven"},   {"19", " Nineteen"}, {"40", " Forty"}, {"47", " Forty Seven"},
        {"94", " Ninety Four"}, {"99", " Ninety Nine"},
        {"0", ""},  {"05", ""}, {"100", ""}, {"", ""}, {" 7", ""}, {"-7", ""}, {"7.0", ""}, {"X", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CRUFLVQFN::Convert(QLatin1String(c.t)), QString::fromLatin1(c.word)) << '"' << c.t << '"';
}

// Runs at the ends are shortened to one blank, not removed, so this differs from an ordinary trim.
TEST_F(QrbWords, SuperTrimShortensEveryRunOfBlanks)
{
    EXPECT_EQ(CRUFLVQFN::SuperTrim(QStringLiteral("  A   B  ")), QStringLiteral(" A B "));
    EXPECT_EQ(CRUFLVQFN::SuperTrim(QStringLiteral("A\t\tB")), QStringLiteral("A\t\tB")); // only blanks count
    EXPECT_EQ(CRUFLVQFN::SuperTrim(QString()), QString());
}

} // namespace
