#pragma once
// Value: what a report field, formula or total evaluates to. Money is carried exactly
// in whole paise, never as a double; numbers that are not money are doubles.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace raridi::report {

class Value {
public:
    enum class Type { Null, Bool, Number, Money, Text, Date, DateTime, Time, Bytes };

    Value() = default;
    static Value number(double v);
    static Value money(qint64 paise);
    static Value text(const QString &s);
    static Value boolean(bool b);
    static Value date(const QDate &d);
    static Value dateTime(const QDateTime &dt);
    static Value time(const QTime &t);
    static Value bytes(const QByteArray &b);

    // A database value. With moneyColumn set, a number is an amount in whole paise
    // (a double is rounded to paise); without it, whole numbers and doubles become
    // Number. Text, dates, times, booleans and byte arrays keep their kind; a null or
    // invalid QVariant is Null.
    static Value fromVariant(const QVariant &v, bool moneyColumn = false);
    // For functions registered from outside: money goes out as a double in rupees.
    QVariant toVariant() const;

    Type type() const { return t_; }
    bool isNull() const { return t_ == Type::Null; }
    bool isNumeric() const { return t_ == Type::Number || t_ == Type::Money; }

    double toDouble() const;        // money in rupees; text by its leading number; else 0
    qint64 paise() const;           // money as is; a number rounded half away from zero
    bool toBool() const;            // numbers: non-zero; text: not empty; null: false
    QString toText() const;         // the default printed form (see formatValue)
    QDate toDate() const;
    QDateTime toDateTime() const;
    QTime toTime() const;
    QByteArray toBytes() const;

private:
    Type t_ = Type::Null;
    double d_ = 0;
    qint64 i_ = 0;          // money paise, or bool
    QString s_;
    QDateTime dt_;          // date, datetime and time
    QByteArray b_;
};

// Ordering used by sorting and grouping: Null first, then booleans, numbers (money
// compared by value with numbers), texts (without regard to case, then with it),
// dates and times, byte arrays. Returns <0, 0, >0.
int compareValues(const Value &a, const Value &b);
// Exact equality (texts compared with case): the group break and link test.
bool sameValue(const Value &a, const Value &b);

// Formats a value with a per-field format string:
//  - numbers and money: "0", "0.00", "#,##0.00" (thousands), "##,##,##0.00" (Indian
//    lakh grouping), optional literal text before and after ("Rs. 0.00"), trailing
//    '#' decimals dropped when zero. An empty format prints money as "0.00" and other
//    numbers without trailing zeros.
//  - dates and times: Qt date-time patterns ("dd/MM/yyyy", "hh:mm"); empty gives
//    "dd/MM/yyyy", "dd/MM/yyyy hh:mm" and "hh:mm".
//  - text: ">" upper case, "<" lower case, otherwise as it is.
//  - booleans: "Yes"/"No" unless the format is "a/b" (then a or b).
QString formatValue(const Value &v, const QString &format);
QString formatNumber(double v, const QString &format);
QString formatMoney(qint64 paise, const QString &format);

} // namespace raridi::report
