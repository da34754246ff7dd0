#pragma once
// Marks: the exact decimal of the result sheets. Marks, full and pass marks, the
// weightage per cent, band limits, grade points, totals and percentages are whole
// hundredths in 64 bits, so that 8.7 of 60 is 14.5 % exactly and rounds up to 15
// (in binary floating point it is 14.4999... and would round to 14).
//
// Reading a text takes its leading number, as every box of the sheet does ("12abc"
// is 12, "" and "abc" are 0), rounded half up to hundredths. Showing one writes it in
// plain decimals with no grouping and no trailing zeros ("13", "12.5", "8.75").

#include <QString>
#include <QtGlobal>

namespace raridi::exams {

class Marks {
public:
    constexpr Marks() = default;
    static constexpr Marks fromHundredths(qint64 h)
    {
        Marks m;
        m.h_ = h;
        return m;
    }
    static constexpr Marks whole(qint64 n) { return fromHundredths(n * 100); }
    // The leading number of the text (blanks before it skipped), 0 when none.
    static Marks fromText(const QString &text);
    // A stored number, rounded half away from zero to hundredths.
    static Marks fromDouble(double v);

    constexpr qint64 hundredths() const { return h_; }
    double toDouble() const { return double(h_) / 100.0; }
    QString text() const;
    constexpr bool isZero() const { return h_ == 0; }

    // Rounded half up to a whole number (12.5 gives 13, 12.49 gives 12); for values
    // above 0, where the sheet rounds.
    Marks roundedWhole() const;
    // m x 100 / full, rounded half up to a whole number; both above 0.
    static Marks percentOf(Marks m, Marks full);
    // m x percent / 100, rounded half up to a whole number; both above 0.
    static Marks weighted(Marks m, Marks percent);
    // m x 100 / full, rounded half up (away from zero) to hundredths; full above 0.
    static Marks percentToHundredths(Marks m, Marks full);
    // Always two decimals, no grouping ("75.13", "100.00", "-2.50").
    QString fixedText() const;

    friend constexpr bool operator==(Marks a, Marks b) { return a.h_ == b.h_; }
    friend constexpr auto operator<=>(Marks a, Marks b) { return a.h_ <=> b.h_; }
    friend constexpr Marks operator+(Marks a, Marks b) { return fromHundredths(a.h_ + b.h_); }
    Marks &operator+=(Marks b)
    {
        h_ += b.h_;
        return *this;
    }

private:
    qint64 h_ = 0;
};

// A box's text with at most two decimals after the point: true when typing `typed`
// at the cursor (replacing the selection) keeps it so.
bool keepsTwoDecimals(const QString &text, int cursor, int selectionStart, int selectionLength, const QString &typed);

} // namespace raridi::exams
