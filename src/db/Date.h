#pragma once
// Date: a calendar date as the clerks type it (dd/mm/yyyy) and as the database keeps
// it (ISO yyyy-mm-dd). A default-constructed Date is empty (null).

#include "db/Money.h" // ParseError
#include <QDate>
#include <QString>
#include <compare>
#include <optional>

namespace raridi {

class Date {
public:
    Date() = default;
    explicit Date(QDate d) : d_(d) {}
    // An impossible day (31, 2, 2024) gives an empty Date.
    Date(int year, int month, int day);

    // "dd/mm/yyyy" as typed in a masked box; also "d/m/yyyy", the separators "-"
    // and ".", and the blanks a masked box leaves in a part ("1 /3 /2024").
    // A year of one or two digits is widened as the desktop's two-digit-year window
    // does (widenYear: 00-29 -> 2000-2029, 30-99 -> 1930-1999); a year of three
    // digits is refused. Empty, blank, "  /  /    ", "__/__/____", a partly typed
    // mask or an impossible date (31/02/2024) throws ParseError.
    static Date parse(const QString &text);
    static std::optional<Date> tryParse(const QString &text);
    // Same as parse, but an empty or blank mask gives an empty Date.
    static Date parseOrNull(const QString &text);
    // "yyyy-mm-dd" (a "yyyy-mm-ddThh:mm:ss" or "yyyy-mm-dd hh:mm:ss" text keeps its
    // date part); empty text gives an empty Date; malformed text throws ParseError.
    static Date fromIso(const QString &text);
    // Today's date; tests may fix it with setToday (an empty Date goes back to the
    // clock).
    static Date today();
    static void setToday(const Date &fixed);

    // A year typed with one or two digits, widened to four: 0-29 -> 2000-2029,
    // 30-99 -> 1930-1999. Other years are returned unchanged.
    static int widenYear(int year);
    // The date of year, month and day where a day or month beyond its range carries
    // into the next (or, below 1, the previous) month or year: (2024, 4, 31) is
    // 1 May 2024, (2024, 13, 1) is 1 January 2025, (2024, 3, 0) is 29 February 2024.
    // The year is taken as it is (no widening).
    static Date serial(int year, int month, int day);
    // Completes a partly typed masked date ("15/  /    ", "15/08/    "): each
    // blank or unreadable part (day, month, year) is taken from the reference date,
    // a typed one- or two-digit year is widened (widenYear), and a day or month
    // beyond its range carries over (31/04 is 01/05). An empty mask gives an empty
    // Date; so does a null reference when a part is missing.
    static Date completeMasked(const QString &text, const Date &reference);
    // True when the text of a masked date box shows nothing but its mask: empty,
    // blanks, "/" and the prompt characters " " and "_".
    static bool isBlankMask(const QString &text);

    bool isNull() const { return !d_.isValid(); }
    QDate qdate() const { return d_; }
    int year() const { return d_.year(); }
    int month() const { return d_.month(); }
    int day() const { return d_.day(); }

    QString toString() const; // "dd/mm/yyyy", empty when null
    QString toIso() const;    // "yyyy-mm-dd", empty when null
    QString format(const QString &qtFormat) const { return d_.toString(qtFormat); }

    Date addDays(qint64 n) const { return Date(d_.addDays(n)); }
    Date addMonths(int n) const { return Date(d_.addMonths(n)); }
    Date addYears(int n) const { return Date(d_.addYears(n)); }
    qint64 daysTo(const Date &o) const { return d_.daysTo(o.d_); }
    Date monthStart() const;
    Date monthEnd() const;
    int daysInMonth() const { return d_.daysInMonth(); }
    int dayOfWeek() const { return d_.dayOfWeek(); } // 1 Monday .. 7 Sunday

    bool operator==(const Date &o) const { return d_ == o.d_; }
    std::strong_ordering operator<=>(const Date &o) const;

private:
    QDate d_;
};

} // namespace raridi
