/*
 * Computes in whole numbers: money in paise, percents in hundredths, quantities in thousandths.
 * The products are formed in 128 bits and divided once at the end by roundDiv, so no rounding
 * error builds up between the steps.
 */
#include "stock/NetRate.h"

#include <cmath>

namespace raridi::stock {

namespace {

// n / d rounded half away from zero (d > 0).
qint64 roundDiv(__int128 n, __int128 d)
{
    // Division truncates toward zero and the remainder takes the sign of n: -15 / 10 gives -1 and
    // -5, and since 2 x 5 reaches 10 the result becomes -2.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0)
        r = -r;
    if (2 * r >= d)
        q += n < 0 ? -1 : 1;
    return static_cast<qint64>(q);
}

qint64 applied(double percent)
{
    const qint64 h = percentHundredths(percent);
    return h > 0 ? h : 0;
}

} // namespace

qint64 percentHundredths(double percent)
{
    return std::llround(percent * 100.0);
}

double roundPercent(double percent)
{
    return double(percentHundredths(percent)) / 100.0;
}

Money netRate(Money rate, double taxPercent, double discPercent)
{
    if (rate.paise() <= 0)
        return Money();
    const __int128 factor = 10000 + applied(taxPercent) - applied(discPercent);
    return Money::fromPaise(roundDiv(__int128(rate.paise()) * factor, 10000));
}

Money lineAmount(double qty, Money rate, double taxPercent, double discPercent)
{
    const __int128 base = __int128(rate.paise()) * std::llround(qty * 1000.0); // paise x 1000
    if (base <= 0)
        return Money::fromPaise(roundDiv(base, 1000));
    const __int128 factor = 10000 + applied(taxPercent) - applied(discPercent);
    return Money::fromPaise(roundDiv(base * factor, __int128(1000) * 10000));
}

Money percentOf(Money amount, double percent)
{
    // Unlike netRate, this applies a negative percent too, giving a negative result.
    return Money::fromPaise(roundDiv(__int128(amount.paise()) * percentHundredths(percent), 10000));
}

QString moneyText(Money m)
{
    return m.toString();
}

QString percentText(double percent)
{
    return QString::number(roundPercent(percent), 'f', 2);
}

QString qtyText(double qty)
{
    QString t = QString::number(qty, 'f', 3);
    // Stops once the point is gone, so "2.500" becomes "2.5" while "10.000" keeps the zero of
    // "10".
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace raridi::stock
