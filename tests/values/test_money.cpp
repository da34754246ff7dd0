/*
 * Checks the Money type, which holds an amount as a whole number of paise in a 64-bit integer.
 * Text and doubles are converted to paise, rounding halves away from zero, and the results are
 * compared as exact integers. Input that cannot be represented must raise an error, never turn
 * into zero or wrap around. The later tests cover formatting, sums and scaling by a fraction,
 * including values at the limits of the 64-bit range.
 */
#include "db/Money.h"

#include <gtest/gtest.h>

#include <limits>

using raridi::Money;
using raridi::ParseError;

namespace {

struct ParseCase {
    const char *text;
    qint64 paise;
};

// A sign, leading zeros and outer blanks are allowed, and digits may be missing on one side of the
// point: ".5" is 50 paise and "7." is 700.
TEST(MoneyParse, AcceptedTextsGiveExactPaise)
{
    const ParseCase cases[] = {
        {"0", 0},
        {"1234", 123400},
        {"1234.5", 123450},
        {"1234.50", 123450},
        {"-12.05", -1205},
        {" 12.00 ", 1200},
        {"+3", 300},
        {".5", 50},
        {"7.", 700},
        {"-0.01", -1},
        {"000012.30", 1230},
        // Above a crore and far beyond single precision: every paisa kept.
        {"12345678.91", 1234567891},
        {"98765432109.99", 9876543210999},
        {"92233720368547758.07", std::numeric_limits<qint64>::max()},
        {"-92233720368547758.07", -std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.text)).paise(), c.paise);
        // ASSERT stops the test at the first refused text, while the EXPECT above lets the
        // remaining rows run.
        ASSERT_TRUE(Money::tryParse(QString::fromUtf8(c.text)).has_value());
    }
}

TEST(MoneyParse, ExtraDecimalsRoundHalfAwayFromZero)
{
    const ParseCase cases[] = {
        {"0.005", 1},       {"-0.005", -1},     {"0.004999", 0},   {"-0.0049", 0},
        {"1.125", 113},     {"1.135", 114},     {"2.994", 299},    {"2.995", 300},
        {"-2.995", -300},   {"99.999", 10000},  {"10.0050", 1001}, {"0.00500000001", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.text)).paise(), c.paise);
    }
}

TEST(MoneyParse, BadTextThrowsNeverZero)
{
    // Grouping commas, exponents, hex and currency text are all refused, as are a lone sign or
    // point without digits. "92233720368547758.08" is one paisa above the largest qint64, so it
    // must throw rather than overflow.
    const char *bad[] = {"",     "   ",   "abc",  "12a",   "1.2.3", "--1",  "+-1", "-",
                         ".",    "1,234.00", "1 000", "1e5", "0x10", "12 .5", "Rs 10", "½",
                         "92233720368547758.08", "99999999999999999999"};
    for (const char *t : bad) {
        SCOPED_TRACE(t);
        const QString text = QString::fromUtf8(t);
        EXPECT_THROW(Money::parse(text), ParseError);
        EXPECT_FALSE(Money::tryParse(text).has_value());
    }
    try {
        Money::parse(QStringLiteral("12x"));
        FAIL() << "no error";
    } catch (const ParseError &e) {
        // The message has to quote the rejected text, so that the user can see which entry was
        // wrong.
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("12x")), -1) << e.what();
    }
}

TEST(MoneyParse, ParseOrZeroOnlyForgivesAnEmptyBox)
{
    EXPECT_EQ(Money::parseOrZero(QString()), Money());
    EXPECT_EQ(Money::parseOrZero(QStringLiteral("   ")), Money());
    EXPECT_EQ(Money::parseOrZero(QStringLiteral("5.5")).paise(), 550);
    EXPECT_THROW(Money::parseOrZero(QStringLiteral("five")), ParseError);
}

TEST(MoneyFormat, TwoDecimalsNoSeparators)
{
    // For -5 paise the rupee part is 0 and has no sign of its own, so the minus must be written
    // separately. The smallest qint64 has no positive counterpart, so simply negating it before
    // formatting would overflow.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {100, "1.00"},
        {123450, "1234.50"},
        {-123456, "-1234.56"},
        {1000000000, "10000000.00"},
        {std::numeric_limits<qint64>::max(), "92233720368547758.07"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758.08"},
    };
    for (const auto &[p, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Money::fromPaise(p).toString(), QString::fromUtf8(text));
    }
}

TEST(MoneyFormat, FormatThenParseIsIdentity)
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (qint64 p : {qint64(0), qint64(1), qint64(-99), qint64(1234567891234), qint64(-100)})
        EXPECT_EQ(Money::parse(Money::fromPaise(p).toString()).paise(), p);
}

// 1.005 is stored slightly below its decimal value, so multiplying by 100 and rounding could give
// 100; the expected 101 follows the decimal the double stands for.
TEST(MoneyDouble, RoundsTheDecimalValueHalfAwayFromZero)
{
    const std::pair<double, qint64> cases[] = {
        {0.0, 0},         {1.005, 101},     {-1.005, -101},   {2.675, 268},
        {0.1 + 0.2, 30},  {1234567.895, 123456790}, {0.004, 0}, {-0.015, -2},
        {99999999.99, 9999999999},
    };
    for (const auto &[d, p] : cases) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Money::fromDouble(d).paise(), p);
    }
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), ParseError);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), ParseError);
    // Finite, but its paise do not fit into 64 bits.
    EXPECT_THROW(Money::fromDouble(1e30), ParseError);
}

TEST(MoneyArithmetic, SumsStayExactWhereSinglePrecisionDrifts)
{
    // A lakh of one-paisa lines on a large fee: single precision would lose them.
    Money total = Money::parse(QStringLiteral("123456.78"));
    // A hundred thousand paise make 1000 rupees, hence 123456.78 becomes 124456.78.
    for (int i = 0; i < 100000; ++i)
        total += Money::fromPaise(1);
    EXPECT_EQ(total.toString(), QStringLiteral("124456.78"));
    EXPECT_EQ((total - Money::fromRupees(124456)).paise(), 78);
    EXPECT_EQ((Money::fromPaise(250) * 3).paise(), 750);
    EXPECT_EQ((-Money::fromPaise(250)).paise(), -250);
    EXPECT_LT(Money::fromPaise(-1), Money());
    // Both parts truncate towards zero and carry the sign, so -12 * 100 + -34 gives back -1234.
    EXPECT_EQ(Money::fromPaise(-1234).rupees(), -12);
    EXPECT_EQ(Money::fromPaise(-1234).paisePart(), -34);
}

// Multiplies first and rounds once, after the division: 1234500 * 1250 / 10000 is 154312.5 and
// becomes 154313. The sign of the result follows from all three factors together.
TEST(MoneyArithmetic, MulDivRoundsHalfAwayFromZero)
{
    struct Case {
        qint64 paise, num, den, expected;
    };
    const Case cases[] = {
        {1000, 1, 3, 333},          // 3.333.. -> 3.33
        {2000, 1, 3, 667},          // 6.666.. -> 6.67
        {1, 1, 2, 1},               // 0.005 -> 0.01
        {-1, 1, 2, -1},             // -0.005 -> -0.01
        {3, 1, 2, 2},               // 0.015 -> 0.02
        {1, -1, 2, -1},             // sign in the numerator
        {1, 1, -2, -1},             // sign in the denominator
        {-1, -1, -2, -1},
        {1234500, 1250, 10000, 154313}, // 12.5 % of 12345.00 = 1543.125 -> 1543.13
        {1000, 0, 7, 0},
        // An intermediate product beyond 64 bits still gives the exact result.
        {std::numeric_limits<qint64>::max() / 2, 4, 4, std::numeric_limits<qint64>::max() / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.paise << " * " << c.num << " / " << c.den);
        EXPECT_EQ(Money::fromPaise(c.paise).mulDiv(c.num, c.den).paise(), c.expected);
    }
    EXPECT_THROW(Money::fromPaise(1).mulDiv(1, 0), std::invalid_argument);
    // Overflow is judged on the final result: the last row above passes because dividing by 4
    // brings it back into range, while here twice the maximum remains.
    EXPECT_THROW(Money::fromPaise(std::numeric_limits<qint64>::max()).mulDiv(2, 1), std::overflow_error);
}

} // namespace
