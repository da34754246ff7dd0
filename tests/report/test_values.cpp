// Formatting of printed values: amounts exact in paise with Indian or thousands
// grouping, numbers rounded half away from zero, dates and texts.

#include "report/Value.h"

#include <gtest/gtest.h>

using namespace raridi::report;

namespace {

struct FormatCase {
    Value value;
    const char *format;
    const char *expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, PrintsAsExpected)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
        << "format \"" << c.format << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTest,
    ::testing::Values(
        // Amounts (whole paise): exact at any size, Indian lakh grouping.
        FormatCase{Value::money(12345678), "##,##,##0.00", "1,23,456.78"},
        FormatCase{Value::money(1000000000), "##,##,##0.00", "1,00,00,000.00"},
        FormatCase{Value::money(-123456789), "##,##,##0.00", "-12,34,567.89"},
        FormatCase{Value::money(12345678), "#,##0.00", "123,456.78"},
        FormatCase{Value::money(99999), "##,##,##0.00", "999.99"},
        FormatCase{Value::money(100000), "##,##,##0.00", "1,000.00"},
        FormatCase{Value::money(-5), "0.00", "-0.05"},
        FormatCase{Value::money(0), "", "0.00"},
        FormatCase{Value::money(922337203685477580LL), "0.00", "9223372036854775.80"},
        FormatCase{Value::money(12350), "0", "124"},
        FormatCase{Value::money(-12350), "0", "-124"},
        FormatCase{Value::money(12345), "0.0", "123.5"},
        FormatCase{Value::money(-49), "0", "0"},
        FormatCase{Value::money(250000), "Rs. 0.00 only", "Rs. 2500.00 only"},
        // Numbers
        FormatCase{Value::number(1234.5), "0.00", "1234.50"},
        FormatCase{Value::number(2.5), "0", "3"},
        FormatCase{Value::number(-2.5), "0", "-3"},
        FormatCase{Value::number(0.125), "0.00", "0.13"},
        FormatCase{Value::number(1234567.891), "##,##,##0.##", "12,34,567.89"},
        FormatCase{Value::number(12.5), "0.0#", "12.5"},
        FormatCase{Value::number(100000), "##,##,##0", "1,00,000"},
        FormatCase{Value::number(5), "", "5"},
        FormatCase{Value::number(2.5), "", "2.5"},
        FormatCase{Value::number(0.1 + 0.2), "", "0.3"},
        FormatCase{Value::number(0.5), "#.00", ".50"},
        // Dates, texts, yes/no, null
        FormatCase{Value::date(QDate(2024, 4, 5)), "", "05/04/2024"},
        FormatCase{Value::date(QDate(2024, 4, 5)), "dd-MMM-yyyy", "05-Apr-2024"},
        FormatCase{Value::text(QStringLiteral("2024-04-05")), "dd/MM/yyyy", "05/04/2024"},
        FormatCase{Value::text(QStringLiteral("Asha Kumari")), ">", "ASHA KUMARI"},
        FormatCase{Value::text(QStringLiteral("Asha Kumari")), "0.00", "Asha Kumari"},
        FormatCase{Value::boolean(true), "", "Yes"},
        FormatCase{Value::boolean(false), "Y/N", "N"},
        FormatCase{Value(), "0.00", ""}));

TEST(ValueTest, DatabaseValuesKeepTheirKind)
{
    EXPECT_EQ(Value::fromVariant(QVariant(qint64(125050)), true).type(), Value::Type::Money);
    EXPECT_EQ(Value::fromVariant(QVariant(qint64(125050)), true).paise(), 125050);
    // An amount column read back as text (SQLite) still is an amount.
    EXPECT_EQ(Value::fromVariant(QVariant(QStringLiteral("125050")), true).paise(), 125050);
    EXPECT_EQ(Value::fromVariant(QVariant(7)).type(), Value::Type::Number);
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
    EXPECT_TRUE(Value::fromVariant(QVariant(QMetaType(QMetaType::QString))).isNull());
    EXPECT_EQ(Value::fromVariant(QVariant(QByteArray("ab"))).type(), Value::Type::Bytes);
    // Going out to a registered function, an amount is rupees.
    EXPECT_DOUBLE_EQ(Value::money(125050).toVariant().toDouble(), 1250.50);
}

TEST(ValueTest, OrderingForSortsAndGroups)
{
    EXPECT_LT(compareValues(Value(), Value::number(-5)), 0);
    EXPECT_EQ(compareValues(Value::money(500), Value::number(5)), 0);
    EXPECT_LT(compareValues(Value::text(QStringLiteral("apple")), Value::text(QStringLiteral("Banana"))), 0);
    EXPECT_FALSE(sameValue(Value::text(QStringLiteral("A")), Value::text(QStringLiteral("a"))));
    EXPECT_LT(compareValues(Value::date(QDate(2024, 1, 1)), Value::date(QDate(2024, 1, 2))), 0);
}

} // namespace
