/*
 * Does the arithmetic of marks in whole hundredths held in a 64-bit integer, so sums and limits
 * carry no binary fractions. Texts and doubles both enter through fromText(), which rounds and
 * bounds them; percentages multiply in 128 bits before dividing, and text() or fixedText() writes
 * the result out.
 */
#include "exams/ResultMarks.h"

#include <algorithm>
#include <cmath>

namespace raridi::exams {

namespace {
// Far beyond any marks; keeps the arithmetic below inside 64 bits.
constexpr qint64 kLimit = 100000000000LL; // hundredths: a thousand million

qint64 clampH(qint64 h)
{
    return std::max(-kLimit, std::min(kLimit, h));
}

// a / b rounded half up, a >= 0, b > 0.
qint64 halfUp(__int128 a, __int128 b)
{
    // Adding half the divisor before the division does the rounding without fractions: 25 / 10
    // becomes 60 / 20 = 3.
    return qint64((2 * a + b) / (2 * b));
}
} // namespace

// Reads the number at the start and ignores what follows it; a text without digits gives zero. The
// sign is applied after rounding, so 12.345 gives 12.35 and -12.345 gives -12.35.
Marks Marks::fromText(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    bool any = false;
    bool big = false;
    while (i < n && text.at(i).isDigit()) {
        any = true;
        // Growth stops once the limit is reached, so the later multiplication by 100 cannot
        // overflow however long the text is.
        if (whole < kLimit)
            whole = whole * 10 + text.at(i).digitValue();
        else
            big = true;
        ++i;
    }
    qint64 frac = 0; // thousandths, for the rounding
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        int digits = 0;
        while (i < n && text.at(i).isDigit()) {
            any = true;
            // Digits after the third are read past but do not affect the rounding.
            if (digits < 3)
                frac = frac * 10 + text.at(i).digitValue();
            ++digits;
            ++i;
        }
        // Pads to thousandths: ".5" becomes 500.
        for (; digits < 3; ++digits)
            frac *= 10;
    }
    if (!any)
        return Marks();
    qint64 h = big ? kLimit : clampH(whole * 100 + (frac + 5) / 10);
    return fromHundredths(negative ? -h : h);
}

Marks Marks::fromDouble(double v)
{
    if (!std::isfinite(v))
        return Marks();
    // Through the shortest text of the double, so that 14.55 stays 14.55.
    return fromText(QString::number(v, 'f', 6));
}

// Writes only the decimals needed: 1200 hundredths give 12, 1250 give 12.5 and 1205 give 12.05.
QString Marks::text() const
{
    const qint64 a = h_ < 0 ? -h_ : h_;
    QString s = QString::number(a / 100);
    const qint64 f = a % 100;
    if (f) {
        s += QLatin1Char('.');
        s += QLatin1Char(char('0' + f / 10));
        if (f % 10)
            s += QLatin1Char(char('0' + f % 10));
    }
    return h_ < 0 ? QLatin1Char('-') + s : s;
}

Marks Marks::roundedWhole() const
{
    if (h_ >= 0)
        return whole(halfUp(h_, 100));
    return whole(-((-h_) / 100 + ((-h_) % 100 > 50 ? 1 : 0))); // -12.5 gives -12: half up
}

Marks Marks::percentOf(Marks m, Marks full)
{
    if (m.h_ <= 0 || full.h_ <= 0)
        return Marks();
    // The hundredths cancel out, so only the factor 100 remains: 437 of 600 gives 73.
    return whole(halfUp(__int128(m.h_) * 100, full.h_));
}

Marks Marks::weighted(Marks m, Marks percent)
{
    if (m.h_ <= 0 || percent.h_ <= 0)
        return Marks();
    // m x percent / 100 in hundredths squared: hundredths of hundredths of a whole.
    return whole(halfUp(__int128(m.h_) * percent.h_, 1000000));
}

Marks Marks::percentToHundredths(Marks m, Marks full)
{
    if (full.h_ <= 0)
        return Marks();
    // The factor 10000 is 100 for the percentage and 100 for its two decimals: 437 of 600 gives
    // 7283, or 72.83. Negative marks are allowed here and round by their size.
    const __int128 num = __int128(m.h_ < 0 ? -m.h_ : m.h_) * 10000;
    const qint64 q = qint64((num * 2 + full.h_) / (__int128(full.h_) * 2));
    return fromHundredths(m.h_ < 0 ? -q : q);
}

QString Marks::fixedText() const
{
    const qint64 a = h_ < 0 ? -h_ : h_;
    return (h_ < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Builds the text as it would stand after the typing and counts the digits behind its first point.
// Typing 5 at the end of 12.34 is refused, but with 34 selected it gives 12.5 and is accepted.
bool keepsTwoDecimals(const QString &text, int cursor, int selectionStart, int selectionLength, const QString &typed)
{
    QString after = text;
    if (selectionLength > 0 && selectionStart >= 0) {
        after.remove(selectionStart, selectionLength);
        cursor = selectionStart;
    }
    after.insert(std::clamp(cursor, 0, int(after.size())), typed);
    const int dot = int(after.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return true;
    int digits = 0;
    for (int i = dot + 1; i < after.size() && after.at(i).isDigit(); ++i)
        ++digits;
    return digits <= 2;
}

} // namespace raridi::exams
