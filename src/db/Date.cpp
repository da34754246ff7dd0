/*
 * Turns typed and ISO text into dates, does month arithmetic on them and writes them back as text.
 * Typed text is split at its separators and then either checked strictly or, for half-filled
 * masks, completed from a reference date. Rejected text leaves as a ParseError, while blank input
 * gives a null date, an error or an empty optional, depending on the entry point. The current day
 * comes from the clock unless an override shared by the whole process is set.
 */
#include "db/Date.h"

#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace raridi {

namespace {

// Fixed "today" for tests, as a Julian day; 0 means the clock.
std::atomic<qint64> g_fixedToday{0};

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool isPrompt(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('\t');
}

// The three parts of a typed date with the mask's blanks and prompts removed;
// fewer or more than three parts give an empty list.
QStringList splitParts(const QString &text)
{
    QStringList parts;
    QString cur;
    // Prompts are dropped wherever they stand, so "1_/02/2024" yields "1", "02", "2024". Empty
    // parts are kept, which leaves day, month and year at fixed positions.
    for (QChar c : text) {
        if (isSeparator(c)) {
            parts << cur;
            cur.clear();
        } else if (!isPrompt(c)) {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    // Compares with ASCII digits only, so signs and digits of other scripts are rejected before
    // toInt sees them.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

[[noreturn]] void refuse(const QString &text)
{
    throw ParseError(QStringLiteral("\"%1\" is not a valid date (dd/mm/yyyy).")
                         .arg(text.trimmed())
                         .toStdString());
}

} // namespace

Date::Date(int year, int month, int day) : d_(year, month, day) {}

bool Date::isBlankMask(const QString &text)
{
    // Empty text counts as blank too. Only the slash is accepted as a mask character here: "--" is
    // not blank and goes on to be split.
    for (QChar c : text)
        if (!isPrompt(c) && c != QLatin1Char('/'))
            return false;
    return true;
}

int Date::widenYear(int year)
{
    // The pivot lies between 29 and 30: 29 becomes 2029, 30 becomes 1930. Anything outside 0 to 99
    // is returned unchanged.
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

Date Date::serial(int year, int month, int day)
{
    // Months counted from January of year 0, so that 13 or 0 carry into the
    // neighbouring year; then the day counted from the first of that month.
    const qint64 months = qint64(year) * 12 + (month - 1);
    qint64 y = months / 12;
    qint64 m = months % 12;
    // Division truncates toward zero, so a negative count leaves a negative remainder. Year 0,
    // month 0 gives -1, which becomes month index 11 of year -1.
    if (m < 0) {
        m += 12;
        y -= 1;
    }
    const QDate first(int(y), int(m) + 1, 1);
    if (!first.isValid())
        return Date();
    // The day may lie outside the month: day 0 is the last day of the month before, and 31 in
    // April becomes 1 May.
    return Date(first.addDays(qint64(day) - 1));
}

Date Date::parse(const QString &text)
{
    if (isBlankMask(text))
        throw ParseError("Please enter a date (dd/mm/yyyy).");
    const QStringList parts = splitParts(text);
    if (parts.size() != 3)
        refuse(text);
    const QString &dd = parts[0], &mm = parts[1], &yy = parts[2];
    if (!allDigits(dd) || !allDigits(mm) || !allDigits(yy) || dd.size() > 2 || mm.size() > 2
        || yy.size() == 3 || yy.size() > 4)
        refuse(text);
    int year = yy.toInt();
    // Widening depends on the digits typed, not on the value: "29" means 2029, but "0029" stays
    // year 29.
    if (yy.size() <= 2)
        year = widenYear(year);
    const QDate d(year, mm.toInt(), dd.toInt());
    if (!d.isValid())
        refuse(text);
    return Date(d);
}

std::optional<Date> Date::tryParse(const QString &text)
{
    // Blank text also ends up here as an empty optional, because parse throws for it.
    try {
        return parse(text);
    } catch (const ParseError &) {
        return std::nullopt;
    }
}

Date Date::parseOrNull(const QString &text)
{
    if (isBlankMask(text))
        return Date();
    return parse(text);
}

Date Date::fromIso(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Date();
    // yyyy-mm-dd, optionally followed by a time part after "T" or a blank.
    QString datePart = t;
    const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (cut >= 0)
        datePart = t.left(cut);
    const QStringList parts = datePart.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4 || !allDigits(parts[0]) || !allDigits(parts[1])
        || !allDigits(parts[2]) || parts[1].size() > 2 || parts[2].size() > 2)
        throw ParseError(QStringLiteral("\"%1\" is not a valid date (yyyy-mm-dd).").arg(t).toStdString());
    const QDate d(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    if (!d.isValid())
        throw ParseError(QStringLiteral("\"%1\" is not a valid date (yyyy-mm-dd).").arg(t).toStdString());
    return Date(d);
}

Date Date::today()
{
    // Loaded once, so the test and the conversion use the same value even if another thread calls
    // setToday in between.
    const qint64 fixed = g_fixedToday.load();
    if (fixed != 0)
        return Date(QDate::fromJulianDay(fixed));
    return Date(QDate::currentDate());
}

void Date::setToday(const Date &fixed)
{
    // A null date stores 0 and so returns today() to the clock.
    g_fixedToday.store(fixed.isNull() ? 0 : fixed.d_.toJulianDay());
}

Date Date::completeMasked(const QString &text, const Date &reference)
{
    if (isBlankMask(text))
        return Date();
    QStringList parts = splitParts(text);
    while (parts.size() < 3)
        parts << QString();
    // Empty, non-numeric or overlong parts become 0, meaning "take it from the reference". The
    // limit of nine digits keeps toInt within range.
    auto number = [](const QString &s) { return allDigits(s) && s.size() <= 9 ? s.toInt() : 0; };
    int day = number(parts[0]);
    int month = number(parts[1]);
    int year = number(parts[2]);
    // A year typed as "00" is already 0 here, so it is filled from the reference and not widened
    // to 2000 as in parse.
    if (year != 0 && parts[2].size() <= 2)
        year = widenYear(year);
    if (day == 0 || month == 0 || year == 0) {
        if (reference.isNull())
            return Date();
        if (day == 0)
            day = reference.day();
        if (month == 0)
            month = reference.month();
        if (year == 0)
            year = reference.year();
    }
    // The result may roll over: "31/__/____" with a reference in April 2024 gives 1 May 2024.
    return serial(year, month, day);
}

namespace {
// Day, month and a four-digit year in the order given, joined by `sep` (the years of a
// school's records have four digits; QDate's own formatting is many times slower).
QString joinDate(int first, int second, int third, int firstWidth, char sep)
{
    char buf[16];
    int n = 0;
    auto put = [&](int v, int width) {
        char digits[8];
        int k = 0;
        // Digits come out lowest first and are padded with zeros up to the width, then copied in
        // reverse: 7 at width 2 becomes "07". The callers pass only years 1000 to 9999, so the
        // text is always ten characters and fits the buffer.
        do {
            digits[k++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 || k < width);
        while (k > 0)
            buf[n++] = digits[--k];
    };
    put(first, firstWidth);
    buf[n++] = sep;
    put(second, 2);
    buf[n++] = sep;
    put(third, firstWidth == 4 ? 2 : 4);
    return QString::fromLatin1(buf, n);
}
} // namespace

QString Date::toString() const
{
    if (isNull())
        return QString();
    if (d_.year() < 1000 || d_.year() > 9999)
        return d_.toString(QStringLiteral("dd/MM/yyyy"));
    return joinDate(d_.day(), d_.month(), d_.year(), 2, '/');
}

QString Date::toIso() const
{
    if (isNull())
        return QString();
    if (d_.year() < 1000 || d_.year() > 9999)
        return d_.toString(QStringLiteral("yyyy-MM-dd"));
    return joinDate(d_.year(), d_.month(), d_.day(), 4, '-');
}

Date Date::monthStart() const
{
    return isNull() ? Date() : Date(d_.year(), d_.month(), 1);
}

Date Date::monthEnd() const
{
    return isNull() ? Date() : Date(d_.year(), d_.month(), d_.daysInMonth());
}

std::strong_ordering Date::operator<=>(const Date &o) const
{
    // A null QDate carries the lowest possible day number, so null dates sort before all valid
    // ones and equal each other.
    return d_.toJulianDay() <=> o.d_.toJulianDay();
}

} // namespace raridi
