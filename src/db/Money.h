#pragma once
// Money: an exact amount in whole paise. Every amount of the system (fees, receipts,
// ledger lines, salaries, stock values) is held in this type, never in float or double.

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>

namespace raridi {

// Thrown for text that is not a valid amount or date. what() is a message that a
// screen can show as it is.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromPaise(qint64 paise) { Money m; m.p_ = paise; return m; }
    static constexpr Money fromRupees(qint64 rupees) { return fromPaise(rupees * 100); }

    // Parses "1234", "1234.5", "1234.50", "-12.05", " 12.00 ", "+3"; more than two
    // decimals are rounded half away from zero to paise ("0.005" gives 0.01).
    // Empty or malformed text throws ParseError (never a silent 0); so do thousands
    // separators ("1,234.00"), exponents ("1e5") and amounts beyond 64-bit paise.
    // No floating point is used on the way.
    static Money parse(const QString &text);
    static std::optional<Money> tryParse(const QString &text);
    // Like parse, but an empty (or blank) box counts as 0.00.
    static Money parseOrZero(const QString &text);

    // For values that arrive as binary floating point (legacy imports, engine
    // results): the shortest decimal text of the value, rounded half away from zero
    // to paise (1.005 gives 1.01). NaN, infinity or a value too large throws
    // ParseError.
    static Money fromDouble(double value);

    constexpr qint64 paise() const { return p_; }
    constexpr qint64 rupees() const { return p_ / 100; }     // truncated toward zero
    constexpr int paisePart() const { return int(p_ % 100); } // sign follows the amount
    constexpr bool isZero() const { return p_ == 0; }
    constexpr bool isNegative() const { return p_ < 0; }
    double toDouble() const { return double(p_) / 100.0; }

    // "########0.00": no thousands separator, two decimals, "-" in front when negative.
    QString toString() const;

    // amount * num / den, rounded half away from zero to paise, in integer arithmetic
    // (percentages: mulDiv(rate_in_hundredths, 10000)). den 0 throws
    // std::invalid_argument, a result beyond 64 bits std::overflow_error.
    Money mulDiv(qint64 num, qint64 den) const;

    constexpr Money operator-() const { return fromPaise(-p_); }
    constexpr Money operator+(Money o) const { return fromPaise(p_ + o.p_); }
    constexpr Money operator-(Money o) const { return fromPaise(p_ - o.p_); }
    constexpr Money operator*(qint64 n) const { return fromPaise(p_ * n); }
    constexpr Money &operator+=(Money o) { p_ += o.p_; return *this; }
    constexpr Money &operator-=(Money o) { p_ -= o.p_; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 p_ = 0;
};

} // namespace raridi
