#include "db/Money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace raridi {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Parses a plain decimal text: optional sign, digits, optional point and digits.
// Returns nullopt (and the reason in *why) when the text is not such a number.
// The digits are read into whole paise; the third decimal decides the rounding,
// half away from zero.
std::optional<qint64> parseDecimal(std::string_view s, const char **why)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    if (s.empty()) {
        *why = "empty";
        return std::nullopt;
    }
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::size_t i = 0;
    // Whole rupees as unsigned magnitude; overflow is caught against kMax / 100.
    unsigned long long rupees = 0;
    std::size_t intDigits = 0;
    const unsigned long long rupeeLimit = static_cast<unsigned long long>(kMax) / 100;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        rupees = rupees * 10 + static_cast<unsigned>(s[i] - '0');
        if (rupees > rupeeLimit) {
            *why = "too large";
            return std::nullopt;
        }
        ++i;
        ++intDigits;
    }
    int fraction = 0;   // the first two decimals, as paise
    bool roundUp = false;
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            const int digit = s[i] - '0';
            if (fracDigits == 0)
                fraction += digit * 10;
            else if (fracDigits == 1)
                fraction += digit;
            else if (fracDigits == 2)
                roundUp = digit >= 5;
            ++fracDigits;
            ++i;
        }
    }
    if (i != s.size() || (intDigits == 0 && fracDigits == 0)) {
        *why = "malformed";
        return std::nullopt;
    }
    unsigned long long paise = rupees * 100 + static_cast<unsigned>(fraction) + (roundUp ? 1 : 0);
    if (paise > static_cast<unsigned long long>(kMax)) {
        *why = "too large";
        return std::nullopt;
    }
    const qint64 value = static_cast<qint64>(paise);
    return negative ? -value : value;
}

QString errorText(const QString &text, const char *why)
{
    if (std::string_view(why) == "empty")
        return QStringLiteral("Please enter an amount.");
    if (std::string_view(why) == "too large")
        return QStringLiteral("The amount \"%1\" is too large.").arg(text.trimmed());
    return QStringLiteral("\"%1\" is not a valid amount.").arg(text.trimmed());
}

} // namespace

std::optional<Money> Money::tryParse(const QString &text)
{
    const char *why = nullptr;
    const QByteArray bytes = text.toUtf8();
    if (auto p = parseDecimal(std::string_view(bytes.constData(), std::size_t(bytes.size())), &why))
        return fromPaise(*p);
    return std::nullopt;
}

Money Money::parse(const QString &text)
{
    const char *why = nullptr;
    const QByteArray bytes = text.toUtf8();
    if (auto p = parseDecimal(std::string_view(bytes.constData(), std::size_t(bytes.size())), &why))
        return fromPaise(*p);
    throw ParseError(errorText(text, why).toStdString());
}

Money Money::parseOrZero(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return parse(text);
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw ParseError("Not a valid amount (not a finite number).");
    // The shortest decimal text that reads back as the same double: 1.005 is
    // "1.005" here, so that it rounds to 1.01 as a clerk expects, not to 1.00 as
    // value * 100 would.
    if (std::fabs(value) >= 9.0e16)
        throw ParseError("The amount is too large.");
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        throw ParseError("Not a valid amount.");
    const char *why = nullptr;
    if (auto p = parseDecimal(std::string_view(buf, std::size_t(res.ptr - buf)), &why))
        return fromPaise(*p);
    throw ParseError("The amount is too large.");
}

QString Money::toString() const
{
    // Magnitude as unsigned, so that the smallest qint64 formats too. Written into one
    // buffer from the right, then made a text at once (registers write millions).
    const bool negative = p_ < 0;
    unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(p_) : static_cast<unsigned long long>(p_);
    char buf[32];
    int at = int(sizeof buf);
    buf[--at] = char('0' + mag % 10);
    mag /= 10;
    buf[--at] = char('0' + mag % 10);
    mag /= 10;
    buf[--at] = '.';
    do {
        buf[--at] = char('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (negative)
        buf[--at] = '-';
    return QString::fromLatin1(buf + at, qsizetype(sizeof buf) - at);
}

Money Money::mulDiv(qint64 num, qint64 den) const
{
    if (den == 0)
        throw std::invalid_argument("Money::mulDiv: division by zero");
    __int128 n = static_cast<__int128>(p_) * num;
    __int128 d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0)
        r = -r;
    if (2 * r >= d)
        q += (n < 0) ? -1 : 1;
    if (q > kMax || q < std::numeric_limits<qint64>::min())
        throw std::overflow_error("Money::mulDiv: result out of range");
    return fromPaise(static_cast<qint64>(q));
}

} // namespace raridi
