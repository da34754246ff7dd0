/*
 * Checks the Date value type with GoogleTest, from reading and writing text to calendar
 * arithmetic, ordering and the completion of half-typed masks. Most tests walk a table of inputs
 * and expected dates, with SCOPED_TRACE naming the failing row. Typed text is read day first and
 * ISO text year first, through separate functions. A null Date stands for "no date" and is
 * compared, formatted and passed on like any other value. The tests are independent except for the
 * fixed current date, which is shared state and must be released again.
 */
#include "db/Date.h"

#include <gtest/gtest.h>

using raridi::Date;
using raridi::ParseError;

namespace {

// The text is day first but the numbers are in constructor order, so "01/04/2024" pairs with 2024,
// 4, 1.
struct DateCase {
    const char *text;
    int y, m, d;
};

TEST(DateParse, TypedDatesAsDayMonthYear)
{
    const DateCase cases[] = {
        {"01/04/2024", 2024, 4, 1},
        {"1/4/2024", 2024, 4, 1},
        {"31-12-2023", 2023, 12, 31},
        {"29.02.2024", 2024, 2, 29},
        {" 05/06/2007 ", 2007, 6, 5},
        {"1 /3 /2024", 2024, 3, 1},     // blanks a masked box leaves in a part
        {"_1/_3/2024", 2024, 3, 1},
        // Two-digit years: the desktop's window 1930-2029.
        {"15/08/47", 1947, 8, 15},
        {"15/08/30", 1930, 8, 15},
        {"15/08/29", 2029, 8, 15},
        {"15/08/00", 2000, 8, 15},
        {"15/08/24  ", 2024, 8, 15},
        {"15/08/5", 2005, 8, 15},
        {"01/01/1899", 1899, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Date d = Date::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(d, Date(c.y, c.m, c.d));
        // tryParse returns an optional; an empty one never equals a Date, so this also fails when
        // the text is refused.
        EXPECT_EQ(Date::tryParse(QString::fromUtf8(c.text)), Date(c.y, c.m, c.d));
    }
}

TEST(DateParse, RefusesWhatIsNotADate)
{
    // Besides impossible days and months, this covers wrong shapes: a three- or five-digit year,
    // ISO order, too few or too many parts, and a trailing time. Blank text is refused here as
    // well; parseOrNull is the call that accepts it.
    const char *bad[] = {
        "",           "   ",          "  /  /    ",  "__/__/____", "31/02/2024", "29/02/2023",
        "31/04/2024", "00/01/2024",   "01/00/2024",  "32/01/2024", "01/13/2024", "12/  /    ",
        "12/03/    ", "01/01/202",    "1/1/20245",   "2024-03-01", "aa/bb/cccc", "01/02",
        "01/02/2024/5", "123/01/2024", "01/01/-2024", "01/01/2024 10:00",
    };
    for (const char *t : bad) {
        SCOPED_TRACE(t);
        EXPECT_THROW(Date::parse(QString::fromUtf8(t)), ParseError);
        EXPECT_FALSE(Date::tryParse(QString::fromUtf8(t)).has_value());
    }
}

TEST(DateParse, ParseOrNullForgivesOnlyAnEmptyMask)
{
    EXPECT_TRUE(Date::parseOrNull(QStringLiteral("  /  /    ")).isNull());
    EXPECT_TRUE(Date::parseOrNull(QStringLiteral("__/__/____")).isNull());
    EXPECT_TRUE(Date::parseOrNull(QString()).isNull());
    EXPECT_EQ(Date::parseOrNull(QStringLiteral("02/03/2024")), Date(2024, 3, 2));
    EXPECT_THROW(Date::parseOrNull(QStringLiteral("31/02/2024")), ParseError);
    // A day without month and year is a started entry, so it throws instead of passing as empty.
    EXPECT_THROW(Date::parseOrNull(QStringLiteral("02/  /    ")), ParseError);
}

TEST(DateFormat, ScreenAndDatabaseTexts)
{
    const Date d(2024, 3, 5);
    EXPECT_EQ(d.toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(d.toIso(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(Date().toString(), QString());
    EXPECT_EQ(Date().toIso(), QString());
    EXPECT_EQ(Date::parse(d.toString()), d);
    EXPECT_EQ(Date::fromIso(d.toIso()), d);
    // The year is padded to four digits. The constructor takes year 202, although parse refuses a
    // typed three-digit year.
    EXPECT_EQ(Date(202, 1, 1).toString(), QStringLiteral("01/01/0202"));
}

// A time after "T" or a blank is dropped, and month and day may have one digit. The year needs all
// four and the separator must be a hyphen, so "24-03-05" and "2024/03/05" throw.
TEST(DateIso, AcceptsDateAndTimestampTexts)
{
    const DateCase cases[] = {
        {"2024-03-05", 2024, 3, 5},
        {"2024-03-05T10:20:30", 2024, 3, 5},
        {"2024-03-05 00:00:00", 2024, 3, 5},
        {" 2024-3-5 ", 2024, 3, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date::fromIso(QString::fromUtf8(c.text)), Date(c.y, c.m, c.d));
    }
    // Empty text gives a null date here, whereas parse throws on it.
    EXPECT_TRUE(Date::fromIso(QString()).isNull());
    for (const char *t : {"05/03/2024", "2024-02-30", "24-03-05", "2024/03/05", "x"}) {
        SCOPED_TRACE(t);
        EXPECT_THROW(Date::fromIso(QString::fromUtf8(t)), ParseError);
    }
}

TEST(DateArithmetic, MonthEndsAndLeapYears)
{
    struct Case {
        int y, m, end;
    };
    // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 and 2100 do
    // not.
    const Case cases[] = {
        {2024, 1, 31}, {2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28},
        {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31}, {2100, 2, 28},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m);
        const Date mid(c.y, c.m, 15);
        EXPECT_EQ(mid.monthEnd(), Date(c.y, c.m, c.end));
        EXPECT_EQ(mid.monthStart(), Date(c.y, c.m, 1));
        EXPECT_EQ(mid.daysInMonth(), c.end);
    }
    EXPECT_TRUE(Date().monthEnd().isNull());
    // Adding a month keeps to the month's last day.
    EXPECT_EQ(Date(2024, 1, 31).addMonths(1), Date(2024, 2, 29));
    EXPECT_EQ(Date(2024, 2, 29).addYears(1), Date(2025, 2, 28));
    EXPECT_EQ(Date(2024, 2, 28).addDays(1), Date(2024, 2, 29));
    EXPECT_EQ(Date(2023, 12, 31).addDays(1), Date(2024, 1, 1));
    // The count leaves out the starting day: a full year from 1 April to 31 March is 365 days long
    // but 364 days apart.
    EXPECT_EQ(Date(2024, 4, 1).daysTo(Date(2025, 3, 31)), 364);
    EXPECT_EQ(Date(2024, 3, 5).dayOfWeek(), 2); // a Tuesday
}

// Out-of-range parts carry over instead of failing. Month 0 is December of the year before, so
// month -11 of 2024 is January 2023. Day 0 is the last day of the previous month, so day -30 of
// January lies thirty days before 31 December, on 1 December.
TEST(DateArithmetic, SerialCarriesDaysAndMonths)
{
    struct Case {
        int y, m, d;
        Date expected;
    };
    const Case cases[] = {
        {2024, 4, 31, Date(2024, 5, 1)},   {2024, 13, 1, Date(2025, 1, 1)},
        {2024, 3, 0, Date(2024, 2, 29)},   {2024, 0, 1, Date(2023, 12, 1)},
        {2024, -11, 1, Date(2023, 1, 1)},  {2024, 2, 30, Date(2024, 3, 1)},
        {2023, 12, 32, Date(2024, 1, 1)},  {2024, 1, -30, Date(2023, 12, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "," << c.m << "," << c.d);
        EXPECT_EQ(Date::serial(c.y, c.m, c.d), c.expected);
    }
}

TEST(DateArithmetic, OrderingPutsEmptyFirst)
{
    EXPECT_LT(Date(2024, 3, 31), Date(2024, 4, 1));
    EXPECT_LT(Date(), Date(1900, 1, 1));
    EXPECT_EQ(Date(), Date());
    EXPECT_NE(Date(), Date(2024, 1, 1));
    // An impossible day makes the constructor return a null date; it neither throws nor carries as
    // serial does.
    EXPECT_TRUE(Date(2024, 2, 30).isNull());
}

// Missing parts come from the reference date, then the result carries over as in serial: "31/09/"
// takes 2024 from the reference, and 31 September becomes 1 October.
TEST(DateComplete, PartlyTypedMaskTakesTheReference)
{
    const Date ref(2024, 8, 20);
    struct Case {
        const char *text;
        Date expected;
    };
    const Case cases[] = {
        {"15/  /    ", Date(2024, 8, 15)},   // day only: this month and year
        {"15/09/    ", Date(2024, 9, 15)},   // day and month: this year
        {"31/09/    ", Date(2024, 10, 1)},   // day beyond a 30-day month carries
        {"  /03/2023", Date(2023, 3, 20)},
        {"05/13/2024", Date(2025, 1, 5)},    // month 13 is January of the next year
        {"05/06/23  ", Date(2023, 6, 5)},    // two-digit year widened
        {"05/06/75  ", Date(1975, 6, 5)},
        {"05/06/00  ", Date(2024, 6, 5)},    // a year part of 0 is missing
        {"ab/06/2022", Date(2022, 6, 20)},   // an unreadable part too
        {"01/02/2021", Date(2021, 2, 1)},
        {"15", Date(2024, 8, 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date::completeMasked(QString::fromUtf8(c.text), ref), c.expected);
    }
    // A wholly blank mask stays null even though a reference is at hand.
    EXPECT_TRUE(Date::completeMasked(QStringLiteral("  /  /    "), ref).isNull());
    // With no reference there is nothing to fill the gaps from, so the result is null; a complete
    // text, as below, does not need one.
    EXPECT_TRUE(Date::completeMasked(QStringLiteral("15/  /    "), Date()).isNull());
    EXPECT_EQ(Date::completeMasked(QStringLiteral("15/08/2024"), Date()), Date(2024, 8, 15));
}

TEST(DateToday, CanBeFixedForTests)
{
    // The fixed date outlives this test, so it has to be cleared below; a null date switches
    // today() back to the system clock.
    Date::setToday(Date(2024, 2, 29));
    EXPECT_EQ(Date::today(), Date(2024, 2, 29));
    EXPECT_EQ(Date::completeMasked(QStringLiteral("01/  /    "), Date::today()), Date(2024, 2, 1));
    Date::setToday(Date());
    EXPECT_EQ(Date::today().qdate(), QDate::currentDate());
}

TEST(DateBlankMask, OnlyTheMaskIsBlank)
{
    EXPECT_TRUE(Date::isBlankMask(QStringLiteral("  /  /    ")));
    EXPECT_TRUE(Date::isBlankMask(QStringLiteral("__/__/____")));
    EXPECT_TRUE(Date::isBlankMask(QString()));
    // A single digit anywhere is enough to make the mask count as filled.
    EXPECT_FALSE(Date::isBlankMask(QStringLiteral("1 /  /    ")));
}

} // namespace
