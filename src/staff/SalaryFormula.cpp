/*
 * Turns a salary line's formula into an amount in two steps: references to other lines are
 * replaced by those lines' amounts as text, then a recursive descent parser evaluates the plain
 * arithmetic that results. The parser works on exact fractions, reduced as they are combined, and
 * gives up at the first thing it cannot read or hold, so rounding touches just the typed numbers
 * and the final result. Renumbering after a line is removed uses the same reference scanner as the
 * expansion, so both agree on what counts as a reference.
 */
#include "staff/SalaryFormula.h"

#include <cstdlib>

namespace raridi::staff {

namespace {

using Int = __int128;

// Magnitude above which a value is refused rather than risk overflow.
constexpr Int kLimit = Int(1) << 100;

Int absOf(Int v)
{
    return v < 0 ? -v : v;
}

Int gcdOf(Int a, Int b)
{
    a = absOf(a);
    b = absOf(b);
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

struct Fraction {
    Int num = 0;
    Int den = 1;
};

// Brings a fraction to the form the other steps rely on: denominator above zero, lowest terms,
// both parts below kLimit. False means a zero denominator or a value still too large once reduced.
// For 6/-4 the sign moves up and the common divisor 2 goes out, giving -3/2; 0/5 becomes 0/1.
bool normalise(Fraction &f)
{
    if (f.den == 0)
        return false;
    if (f.den < 0) {
        f.num = -f.num;
        f.den = -f.den;
    }
    const Int g = gcdOf(f.num, f.den);
    if (g > 1) {
        f.num /= g;
        f.den /= g;
    }
    return absOf(f.num) < kLimit && f.den < kLimit;
}

// Keeping products below 2^100 leaves headroom in the 128 bits: expr can add two of them and
// roundHundredths can multiply by 100 without overflow.
bool mul(Int a, Int b, Int &out)
{
    return !__builtin_mul_overflow(a, b, &out) && absOf(out) < kLimit;
}

// Rounds to hundredths, halves away from zero: the result in hundredths.
Int roundHundredths(const Fraction &f)
{
    // Works on the magnitude and restores the sign at the end. 1005/1000 scales to 100500:
    // quotient 100, remainder 500, and 500 * 2 >= 1000 makes it 101; -1005/1000 gives -101. The
    // denominator must be positive.
    const Int scaled = absOf(f.num) * 100;
    Int q = scaled / f.den;
    const Int r = scaled % f.den;
    if (r * 2 >= f.den)
        ++q;
    return f.num < 0 ? -q : q;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The methods go from loosest to tightest binding: expr takes + and -, term * and /, unary the
// signs, primary parentheses and numbers. Each returns false on an error and its caller passes
// that up. An object parses once, as pos_ is not reset.
class Parser {
public:
    explicit Parser(const QString &text) : s_(text) {}

    std::optional<Fraction> parse()
    {
        Fraction v;
        if (!expr(v))
            return std::nullopt;
        skip();
        if (pos_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void skip()
    {
        while (pos_ < s_.size() && s_[pos_] == QLatin1Char(' '))
            ++pos_;
    }
    // Skips spaces first, so on true pos_ stands on the character itself; callers rely on that
    // when they step over it.
    bool peek(char c)
    {
        skip();
        return pos_ < s_.size() && s_[pos_] == QLatin1Char(c);
    }

    bool expr(Fraction &v)
    {
        if (!term(v))
            return false;
        // The loop makes operators group from the left: 10-4-3 is (10-4)-3 = 3.
        while (peek('+') || peek('-')) {
            const bool plus = s_[pos_++] == QLatin1Char('+');
            Fraction r;
            if (!term(r))
                return false;
            Int a, b, d;
            if (!mul(v.num, r.den, a) || !mul(r.num, v.den, b) || !mul(v.den, r.den, d))
                return false;
            v = {plus ? a + b : a - b, d};
            if (!normalise(v))
                return false;
        }
        return true;
    }

    bool term(Fraction &v)
    {
        if (!unary(v))
            return false;
        while (peek('*') || peek('/')) {
            const bool times = s_[pos_++] == QLatin1Char('*');
            Fraction r;
            if (!unary(r))
                return false;
            Int n, d;
            if (times) {
                if (!mul(v.num, r.num, n) || !mul(v.den, r.den, d))
                    return false;
            } else {
                // A zero divisor is refused here. A negative one makes the denominator negative
                // until normalise moves the sign.
                if (r.num == 0)
                    return false;
                if (!mul(v.num, r.den, n) || !mul(v.den, r.num, d))
                    return false;
            }
            v = {n, d};
            if (!normalise(v))
                return false;
        }
        return true;
    }

    bool unary(Fraction &v)
    {
        if (peek('+') || peek('-')) {
            const bool minus = s_[pos_++] == QLatin1Char('-');
            if (!unary(v))
                return false;
            if (minus)
                v.num = -v.num;
            return true;
        }
        return primary(v);
    }

    bool primary(Fraction &v)
    {
        skip();
        if (pos_ >= s_.size())
            return false;
        if (s_[pos_] == QLatin1Char('(')) {
            ++pos_;
            if (!expr(v) || !peek(')'))
                return false;
            ++pos_;
            return true;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (isDigit(s_[pos_]) || s_[pos_] == QLatin1Char('.')))
            ++pos_;
        if (pos_ == start)
            return false;
        return number(s_.mid(start, pos_ - start), v);
    }

    // A run of digits and points: the value of its longest leading decimal number
    // ("1.2.3" is 1.2, "." is 0), rounded to hundredths.
    static bool number(const QString &run, Fraction &v)
    {
        Int whole = 0;
        Int frac = 0;
        Int fracDen = 1;
        qsizetype i = 0;
        for (; i < run.size() && isDigit(run[i]); ++i) {
            if (!mul(whole, 10, whole))
                return false;
            whole += run[i].digitValue();
        }
        if (i < run.size() && run[i] == QLatin1Char('.')) {
            for (++i; i < run.size() && isDigit(run[i]); ++i) {
                // Digits past the 27th decimal cannot move a rounding to hundredths.
                if (fracDen >= Int(1) << 90)
                    continue;
                frac = frac * 10 + run[i].digitValue();
                fracDen *= 10;
            }
        }
        Fraction exact;
        Int scaledWhole;
        if (!mul(whole, fracDen, scaledWhole))
            return false;
        exact = {scaledWhole + frac, fracDen};
        // 2.345 becomes 235/100 here, which normalise reduces to 47/20.
        v = {roundHundredths(exact), 100};
        return normalise(v);
    }

    QString s_;
    qsizetype pos_ = 0;
};

// Calls f(start, end, number) for every "R" reference written without leading zero.
template <typename F>
QString rewriteReferences(const QString &formula, F f)
{
    QString out;
    qsizetype i = 0;
    while (i < formula.size()) {
        if (formula[i] == QLatin1Char('R') && i + 1 < formula.size() && isDigit(formula[i + 1])) {
            qsizetype j = i + 1;
            while (j < formula.size() && isDigit(formula[j]))
                ++j;
            const QString digits = formula.mid(i + 1, j - i - 1);
            bool ok = false;
            // Nine digits are sure to fit an int; a longer run leaves ok false and is copied
            // unchanged.
            const int k = digits.size() <= 9 ? digits.toInt(&ok) : 0;
            if (ok && digits[0] != QLatin1Char('0'))
                out += f(k, formula.mid(i, j - i));
            else
                out += formula.mid(i, j - i);
            i = j;
            continue;
        }
        out += formula[i];
        ++i;
    }
    return out;
}

// The .00 test must come first: 1500.00 becomes 1500, while 1234.50 fails it and loses one zero to
// become 1234.5.
QString plainAmount(Money m)
{
    QString t = m.toString();
    if (t.endsWith(QLatin1String(".00")))
        t.chop(3);
    else if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

} // namespace

QString ExpandFormulaReferences(const std::vector<Money> &amounts, const QString &formula)
{
    const QString expanded = rewriteReferences(formula, [&](int k, const QString &ref) {
        return k >= 1 && k <= int(amounts.size()) ? plainAmount(amounts[size_t(k - 1)]) : ref;
    });
    QString out = expanded;
    out.replace(QLatin1Char('%'), QLatin1String("/100"));
    return out;
}

// With lines of 1500 and 200, R1*10%+R2 expands to 1500*10/100+200, evaluates to 350 and returns
// 35000 paise. A reference to no line keeps its R, which the parser cannot read, so the result is
// nothing.
std::optional<Money> EvaluateSalaryFormula(const std::vector<Money> &amounts, const QString &formula)
{
    const QString text = ExpandFormulaReferences(amounts, formula.trimmed());
    auto value = Parser(text).parse();
    if (!value)
        return std::nullopt;
    const Int paise = roundHundredths(*value);
    // Checked before the cast to qint64, which would cut a larger value down to a different
    // amount.
    if (absOf(paise) > Int(INT64_MAX / 2))
        return std::nullopt;
    return Money::fromPaise(qint64(paise));
}

// A match followed by a digit belongs to a longer reference, and the search goes on behind it: R3
// in R31+R3 is passed over at the start and found at the end.
bool FormulaRefersTo(const QString &formula, const QString &label)
{
    qsizetype from = 0;
    while ((from = formula.indexOf(label, from)) >= 0) {
        const qsizetype end = from + label.size();
        if (end >= formula.size() || !isDigit(formula[end]))
            return true;
        from = end;
    }
    return false;
}

QString RelabelAfterRemoval(const QString &formula, int removed)
{
    return rewriteReferences(formula, [&](int k, const QString &ref) {
        return k > removed ? QStringLiteral("R%1").arg(k - 1) : ref;
    });
}

} // namespace raridi::staff
