// Amounts in words as printed bills carry them: every amount worded in full, crores
// included, paise rounded, negative amounts with "Minus".

#include "common/AmountInWords.h"

#include <gtest/gtest.h>
#include <limits>

using namespace raridi;
using namespace raridi::common;

namespace {

// One row of the table. The words are compared exactly, with the single space that stands before
// the first word, so a row written without it fails.
struct WordsCase {
    const char *amount; // as text, read exactly as an amount
    const char *words;
};

class AmountInWordsCases : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWordsCases, WordsTheAmount)
{
    const WordsCase c = GetParam();
    EXPECT_EQ(AmountInWords(QString::fromLatin1(c.amount)), QString::fromLatin1(c.words)) << c.amount;
    // The string overload is checked for each row; the Money overload only where tryParse takes
    // the text. Where both run they must agree, so a change to one way of reading an amount shows
    // up against the other.
    if (auto m = Money::tryParse(QString::fromLatin1(c.amount))) {
        EXPECT_EQ(AmountInWords(*m), QString::fromLatin1(c.words)) << c.amount;
    }
}

// Group words turn plural from two on ("One Lakh", "Two Lakhs"), while "Rupees" stays as it is
// even for 1. The count of crores is itself worded in groups: 12345000000 is 1234 crores and 50
// lakhs, and 1000000000000 is 100000 crores, hence "One Lakh Crores". Rounding comes before the
// split into rupees and paise, so 99999.995 becomes 100000.00 and reads "One Lakh" with no paise.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountInWordsCases,
    ::testing::Values(
        // nothing, and paise only
        WordsCase{"0", " Rupees Only"}, WordsCase{"0.00", " Rupees Only"}, WordsCase{"", " Rupees Only"},
        WordsCase{"0.75", " Rupees Seventy Five Paise Only"}, WordsCase{".5", " Rupees Fifty Paise Only"},
        WordsCase{"12.05", " Twelve Rupees Five Paise Only"}, WordsCase{"12.", " Twelve Rupees Only"},
        // the groups and their singular and plural words
        WordsCase{"1234.50", " One Thousand Two Hundreds Thirty Four Rupees Fifty Paise Only"},
        WordsCase{"1234.5", " One Thousand Two Hundreds Thirty Four Rupees Fifty Paise Only"},
        WordsCase{"1", " One Rupees Only"}, WordsCase{"100", " One Hundred Rupees Only"},
        WordsCase{"105", " One Hundred Five Rupees Only"},
        WordsCase{"45", " Forty Five Rupees Only"}, WordsCase{"19", " Nineteen Rupees Only"},
        WordsCase{"90", " Ninety Rupees Only"},
        WordsCase{"100000", " One Lakh Rupees Only"},
        WordsCase{"201001", " Two Lakhs One Thousand One Rupees Only"},
        WordsCase{"1205000", " Twelve Lakhs Five Thousands Rupees Only"},
        WordsCase{"1201000", " Twelve Lakhs One Thousand Rupees Only"},
        WordsCase{"9999999", " Ninety Nine Lakhs Ninety Nine Thousands Nine Hundreds Ninety Nine Rupees Only"},
        WordsCase{"9999999.99", " Ninety Nine Lakhs Ninety Nine Thousands Nine Hundreds Ninety Nine Rupees "
                                "Ninety Nine Paise Only"},
        // a crore and more
        WordsCase{"10000000", " One Crore Rupees Only"},
        WordsCase{"12345678.90", " One Crore Twenty Three Lakhs Forty Five Thousands Six Hundreds Seventy Eight "
                                 "Rupees Ninety Paise Only"},
        WordsCase{"250000000", " Twenty Five Crores Rupees Only"},
        WordsCase{"12345000000", " One Thousand Two Hundreds Thirty Four Crores Fifty Lakhs Rupees Only"},
        WordsCase{"1000000000000", " One Lakh Crores Rupees Only"},
        // fractions beyond paise are rounded first
        WordsCase{"0.125", " Rupees Thirteen Paise Only"}, WordsCase{"1.999", " Two Rupees Only"},
        WordsCase{"99999.995", " One Lakh Rupees Only"},
        // negative amounts
        WordsCase{"-1234.50", " Minus One Thousand Two Hundreds Thirty Four Rupees Fifty Paise Only"},
        WordsCase{"-10000000", " Minus One Crore Rupees Only"},
        WordsCase{"-0.40", " Minus Rupees Forty Paise Only"}));

// The largest qint64 is 9223372036854775807 paise, so its last two digits give seven paise. The
// smallest ends in 808, one further from zero, which gives eight; its magnitude does not fit a
// qint64, so plain negation would overflow.
TEST(AmountInWords, TheLargestAmountsAreWordedWithoutOverflow)
{
    const QString most = AmountInWords(Money::fromPaise(std::numeric_limits<qint64>::max()));
    const QString least = AmountInWords(Money::fromPaise(std::numeric_limits<qint64>::min()));
    EXPECT_TRUE(most.endsWith(QLatin1String(" Rupees Seven Paise Only"))) << qPrintable(most);
    // The rupees hold 9223372036 crores, which is more than a crore of crores. That count is split
    // again into 922 crores and a rest, and so the words open with "Nine Hundreds Twenty Two
    // Crores".
    EXPECT_TRUE(least.startsWith(QLatin1String(" Minus Nine Hundreds Twenty Two Crores "))) << qPrintable(least);
    EXPECT_TRUE(least.endsWith(QLatin1String(" Rupees Eight Paise Only"))) << qPrintable(least);
}

// Text may carry a leading zero, as the paise of 12.05 do. Zero, three digits, a sign, a letter or
// no text at all give an empty string rather than an error.
TEST(TwoDigitWords, WordsOneToNinetyNineAndNothingElse)
{
    struct Case {
        QString digits;
        const char *words;
    };
    const Case cases[] = {{"05", " Five"}, {"5", " Five"}, {"19", " Nineteen"}, {"40", " Forty"},
                          {"41", " Forty One"}, {"99", " Ninety Nine"}, {"20", " Twenty"},
                          {"0", ""}, {"100", ""}, {"", ""}, {"7a", ""}, {"-5", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(TwoDigitWords(c.digits), QString::fromLatin1(c.words)) << qPrintable(c.digits);
    // The overload that takes a number keeps the same limits as the one that takes text. QString
    // compares null and empty as equal, so either passes for 0 and 100.
    EXPECT_EQ(TwoDigitWords(5), QStringLiteral(" Five"));
    EXPECT_EQ(TwoDigitWords(0), QString());
    EXPECT_EQ(TwoDigitWords(100), QString());
    // Every value from 1 to 99 has words, one space before each word.
    for (int v = 1; v <= 99; ++v) {
        // This checks the shape of the words, not their meaning: the leading space lets them be
        // joined to what stands before them without a separator, and the size rules out a bare
        // space.
        const QString w = TwoDigitWords(v);
        EXPECT_TRUE(w.startsWith(QLatin1Char(' ')) && !w.contains(QLatin1String("  ")) && w.size() > 2) << v;
    }
}

TEST(CollapseSpaces, ReducesEveryRunOfSpacesToOne)
{
    // Runs at either end shrink to one space too; the text is not trimmed, which keeps a leading
    // space like the one the worded amounts begin with.
    EXPECT_EQ(CollapseSpaces(QStringLiteral("  a   b  ")), QStringLiteral(" a b "));
    EXPECT_EQ(CollapseSpaces(QString()), QString());
    // Tabs are not spaces here and pass through unchanged.
    EXPECT_EQ(CollapseSpaces(QStringLiteral("a\t\tb")), QStringLiteral("a\t\tb"));
}

} // namespace
