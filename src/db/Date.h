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
    Date(int year, int month, int day);

    // "dd/mm/yyyy" as typed in a masked box; also "d/m/yyyy" and the separators "-"
    // and ".". A two-digit year yy is taken as 19yy when yy >= 30, else 20yy.
    // Empty, blank, "__/__/____" or impossible dates (31/02/2024) throw ParseError.
    static Date parse(const QString &text);
    static std::optional<Date> tryParse(const QString &text);
    // Same as parse, but an empty or blank mask gives an empty Date.
    static Date parseOrNull(const QString &text);
    // "yyyy-mm-dd" (a "yyyy-mm-ddThh:mm:ss" or "yyyy-mm-dd hh:mm:ss" text keeps its
    // date part); empty text gives an empty Date; malformed text throws ParseError.
    static Date fromIso(const QString &text);
    static Date today();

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
