// The one reading of the amount and quantity boxes, and the limits of the save
// routines: what a clerk may type or paste, and what is refused instead of being cut
// to its leading number.

#include "common/AmountEntry.h"
#include "common/KeyFilters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace raridi;
using namespace raridi::common;

// A refused box must yield no value and a reason, while an accepted one yields the exact paise.
// Blank text counts as accepted and reads as zero.
TEST(AmountEntry, AnAmountBoxTakesAPlainDecimalAndRefusesEverythingElse)
{
    // The sentinel is the lowest qint64 because negative amounts are real readings here: "-3"
    // gives -300, so a plain -1 could not stand for refusal.
    constexpr qint64 refused = std::numeric_limits<qint64>::min();
    struct Case {
        const char *text;
        qint64 paise;
    };
    // Half a paisa rounds up, so "0.005" becomes 1. The upper edge is tested from both sides:
    // "9999999999.99" passes as 999999999999 paise and "10000000000" is refused.
    const Case cases[] = {
        {"1500", 150000},     {" 1500.5 ", 150050},   {"-3", -300},          {"", 0},
        {"   ", 0},           {"0.005", 1},           {"9999999999.99", 999999999999},
        {"1,500.00", refused}, {"1e5", refused},      {"12-5", refused},     {"1.5.0", refused},
        {"2abc", refused},    {".", refused},         {"-", refused},        {"10000000000", refused},
        {"99999999999999999", refused}, // 17 digits: too large, never an exception out of a box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const auto m = readAmount(QString::fromLatin1(c.text), &why);
        if (c.paise == refused) {
            EXPECT_FALSE(m.has_value());
            EXPECT_FALSE(why.isEmpty());
            // shownAmount has no way to report a refusal, so it falls back to zero for the same
            // text that readAmount rejects.
            EXPECT_EQ(shownAmount(QString::fromLatin1(c.text)), Money());
        } else {
            // ASSERT rather than EXPECT, since the next line dereferences the optional and must
            // not run when it is empty.
            ASSERT_TRUE(m.has_value()) << why.toStdString();
            EXPECT_EQ(m->paise(), c.paise);
        }
    }
    // Malformed and oversized text are refused with different wording, which the loop above does
    // not check.
    QString why;
    readAmount(QStringLiteral("1,500.00"), &why);
    EXPECT_EQ(why, "\"1,500.00\" is not a valid amount.");
    readAmount(QStringLiteral("99999999999999999"), &why);
    EXPECT_EQ(why, "The amount \"99999999999999999\" is too large.");
}

TEST(AmountEntry, AQuantityBoxTakesAtMostThreeDecimals)
{
    struct Case {
        const char *text;
        double value; // -1: refused
    };
    // "0.125" uses all three permitted decimals. "1234567890" is well formed but too long, and
    // still gets the same message as malformed text.
    const Case cases[] = {
        {"2", 2},      {"2.5", 2.5},      {"0.125", 0.125}, {"", 0},          {"2abc", -1},
        {"0.0000001", -1}, {"1e5", -1},   {"1,000", -1},    {"1.5.0", -1},    {".", -1},
        {"1234567890", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const auto q = readQuantity(QString::fromLatin1(c.text), &why);
        if (c.value < 0) {
            EXPECT_FALSE(q.has_value());
            // The message quotes the text after trimming, so the expected string is trimmed too.
            EXPECT_EQ(why, QStringLiteral("\"%1\" is not a valid quantity.").arg(QString::fromLatin1(c.text).trimmed()));
        } else {
            ASSERT_TRUE(q.has_value());
            EXPECT_DOUBLE_EQ(*q, c.value);
        }
    }
}

TEST(AmountEntry, ACountOrMarksBoxIsReadWholeNeverByItsLeadingDigits)
{
    constexpr qint64 refused = -1;
    struct Case {
        const char *text;
        qint64 count;  // refused: not a count
        double marks;  // -1: not marks
    };
    // Each text goes through both readers, which differ: "37.5" is marks but no count, "1234567"
    // is a count but too large for marks, and "37.125" fails as marks for its third decimal. A
    // sign is refused by both, which leaves -1 free to mean refused.
    const Case cases[] = {
        {"12", 12, 12},           {" 7 ", 7, 7},         {"", 0, 0},           {"   ", 0, 0},
        {"007", 7, 7},            {"37.5", refused, 37.5}, {"37.25", refused, 37.25},
        {"1,500.00", refused, -1}, {"1e5", refused, -1}, {"12-5", refused, -1}, {"2abc", refused, -1},
        {"12abc", refused, -1},   {"-2", refused, -1},   {"+2", refused, -1},  {"1.5.0", refused, -1},
        {".", refused, -1},       {"37.125", refused, -1}, {"999999999", 999999999, -1},
        {"1234567", 1234567, -1}, {"99999999999999999", refused, -1}, // 17 digits
        {"\u0661\u0662", refused, -1}, // digits of another script
    };
    for (const Case &c : cases) {
        // UTF-8 is needed for the last case; Latin-1 would split each of its digits into two
        // characters, and the refusal would no longer prove anything about digits of another
        // script.
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        QString why;
        const auto n = readCount(text, &why);
        if (c.count == refused) {
            EXPECT_FALSE(n.has_value());
            EXPECT_FALSE(why.isEmpty());
            EXPECT_EQ(shownCount(text), 0);
        } else {
            ASSERT_TRUE(n.has_value()) << why.toStdString();
            EXPECT_EQ(*n, c.count);
        }
        // The string is shared by both readers, so it is emptied to keep a reason left by
        // readCount out of the marks checks.
        why.clear();
        const auto m = readMarks(text, &why);
        if (c.marks < 0) {
            EXPECT_FALSE(m.has_value());
            EXPECT_EQ(why, QStringLiteral("\"%1\" is not a valid number.").arg(text.trimmed()));
        } else {
            ASSERT_TRUE(m.has_value()) << why.toStdString();
            EXPECT_DOUBLE_EQ(*m, c.marks);
        }
    }
    QString why;
    readCount(QStringLiteral("12abc"), &why);
    EXPECT_EQ(why, "\"12abc\" is not a whole number.");
    // Ten digits are too many for a count, although the value would fit a qint64. The reason left
    // in why is then reused by the boxRefusal check, so these calls must stay in order.
    readCount(QStringLiteral("1234567890"), &why);
    EXPECT_EQ(why, "The number \"1234567890\" is too large.");
    EXPECT_EQ(boxRefusal(QStringLiteral("Seats"), why), "Seats: The number \"1234567890\" is too large.");
}

// The second argument of amountRefusal lets zero through and the third lets negatives through;
// both are off by default.
TEST(AmountEntry, SavesRefuseAmountsBelowAPaisaAndAboveTheLargest)
{
    const Money largest = kLargestAmount;
    EXPECT_EQ(amountRefusal(Money::fromPaise(1)), "");
    EXPECT_EQ(amountRefusal(largest), "");
    EXPECT_EQ(amountRefusal(Money()), "Amount Cannot Be Zero ???");
    EXPECT_EQ(amountRefusal(Money(), true), "");
    EXPECT_EQ(amountRefusal(Money::fromRupees(-100)), "Amount Cannot Be Negative ???");
    EXPECT_EQ(amountRefusal(Money::fromRupees(-100), false, true), "");
    EXPECT_EQ(amountRefusal(largest + Money::fromPaise(1)), "Amount Cannot Be More Than 9999999999.99 ???");
    // Even with both allowances on, the limit applies to the size of the amount, so one paisa
    // beyond the negative end is refused as well.
    EXPECT_EQ(amountRefusal(-largest - Money::fromPaise(1), true, true), "Amount Cannot Be More Than 9999999999.99 ???");
    // A million lines of the largest amount still add up inside an amount column.
    EXPECT_LT(largest.paise(), std::numeric_limits<qint64>::max() / 1'000'000);
}

// An accepted key comes back unchanged and a refused one comes back as 0. The plus sign is refused
// along with the minus.
TEST(AmountEntry, TheUnsignedAmountKeyFilterRefusesTheMinus)
{
    for (char c : {'0', '9', '.'}) {
        int k = c;
        EXPECT_EQ(FilterUnsignedAmountKey(k), c);
    }
    int minus = '-';
    EXPECT_EQ(FilterUnsignedAmountKey(minus), 0);
    int plus = '+';
    EXPECT_EQ(FilterUnsignedAmountKey(plus), 0);
}
