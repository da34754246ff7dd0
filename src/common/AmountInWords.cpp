#include "common/AmountInWords.h"

#include <array>

namespace raridi::common {

namespace {

constexpr std::array<const char *, 20> kUnits = {
    "", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine",
    "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen",
    "Seventeen", "Eighteen", "Nineteen"};

constexpr std::array<const char *, 10> kTens = {
    "", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// One group: its count in words followed by the singular or plural word.
QString groupWords(quint64 count, const char *singular, const char *plural);

// The words of a whole number without the rupee word: crores, lakhs, thousands,
// hundreds and the part below a hundred.
QString wholeWords(quint64 n)
{
    const quint64 crores = n / 10000000ULL;
    const quint64 rest = n % 10000000ULL;
    QString words;
    words += groupWords(crores, " Crore ", " Crores ");
    words += groupWords(rest / 100000ULL, " Lakh ", " Lakhs ");
    words += groupWords((rest / 1000ULL) % 100ULL, " Thousand ", " Thousands ");
    words += groupWords((rest / 100ULL) % 10ULL, " Hundred ", " Hundreds ");
    words += TwoDigitWords(qint64(rest % 100ULL));
    return words;
}

QString groupWords(quint64 count, const char *singular, const char *plural)
{
    if (count == 0)
        return {};
    // Only the crore group can exceed 99; it is worded as a number of its own.
    const QString number = count <= 99 ? TwoDigitWords(qint64(count)) : wholeWords(count);
    return number + QLatin1String(count == 1 ? singular : plural);
}

} // namespace

QString TwoDigitWords(qint64 value)
{
    if (value < 1 || value > 99)
        return {};
    if (value < 20)
        return QLatin1Char(' ') + QLatin1String(kUnits[size_t(value)]);
    QString words = QLatin1Char(' ') + QLatin1String(kTens[size_t(value / 10)]);
    if (value % 10 != 0)
        words += QLatin1Char(' ') + QLatin1String(kUnits[size_t(value % 10)]);
    return words;
}

QString TwoDigitWords(const QString &digits)
{
    const QString t = digits.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return {};
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return {};
    return TwoDigitWords(t.toLongLong());
}

QString CollapseSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ')) {
            if (!inRun)
                out += c;
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

QString AmountInWords(Money amount)
{
    const bool negative = amount.isNegative();
    // Magnitude in unsigned arithmetic, so that the most negative amount has one too.
    const quint64 paise = negative ? quint64(0) - quint64(amount.paise()) : quint64(amount.paise());
    const quint64 rupees = paise / 100ULL;
    const qint64 paisePart = qint64(paise % 100ULL);

    QString text;
    if (negative)
        text += QStringLiteral(" Minus ");
    text += wholeWords(rupees);
    text += QStringLiteral(" Rupees");
    if (paisePart != 0)
        text += QLatin1Char(' ') + TwoDigitWords(paisePart) + QStringLiteral(" Paise");
    text += QStringLiteral(" Only");
    return CollapseSpaces(text);
}

QString AmountInWords(const QString &amountText)
{
    return AmountInWords(Money::tryParse(amountText).value_or(Money()));
}

} // namespace raridi::common
