#include "report/Value.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace raridi::report {

Value Value::number(double v)
{
    Value r;
    // NaN compares false with everything, so compareValues would call it equal to every number; as
    // Null it has a fixed place in the order.
    if (std::isnan(v))
        return r;
    r.t_ = Type::Number;
    r.d_ = v;
    return r;
}

Value Value::money(qint64 paise)
{
    Value r;
    r.t_ = Type::Money;
    r.i_ = paise;
    return r;
}

Value Value::text(const QString &s)
{
    Value r;
    r.t_ = Type::Text;
    r.s_ = s;
    return r;
}

Value Value::boolean(bool b)
{
    Value r;
    r.t_ = Type::Bool;
    r.i_ = b ? 1 : 0;
    return r;
}

Value Value::date(const QDate &d)
{
    Value r;
    if (!d.isValid())
        return r;
    r.t_ = Type::Date;
    // Midnight, so that a Date and a DateTime can be compared on the same field: the date equals
    // that day's 00:00 and comes before any later time of the day.
    r.dt_ = QDateTime(d, QTime(0, 0));
    return r;
}

Value Value::dateTime(const QDateTime &dt)
{
    Value r;
    if (!dt.isValid())
        return r;
    r.t_ = Type::DateTime;
    r.dt_ = dt;
    return r;
}

Value Value::time(const QTime &t)
{
    Value r;
    if (!t.isValid())
        return r;
    r.t_ = Type::Time;
    // The day is a fixed carrier. It must be the same for every Time, because compareValues
    // compares the whole QDateTime.
    r.dt_ = QDateTime(QDate(2000, 1, 1), t);
    return r;
}

Value Value::bytes(const QByteArray &b)
{
    Value r;
    r.t_ = Type::Bytes;
    r.b_ = b;
    return r;
}

static qint64 roundToPaise(double rupees)
{
    double p = rupees * 100.0;
    return qint64(p < 0 ? std::ceil(p - 0.5 - 1e-9) : std::floor(p + 0.5 + 1e-9));
}

// With moneyColumn set, a number counts paise, not rupees: 12550 becomes the amount 125.50.
// Without it the same 12550 is a plain Number.
Value Value::fromVariant(const QVariant &v, bool moneyColumn)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        if (moneyColumn)
            return money(v.toLongLong());
        return number(double(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        // Also paise, in a double: 12550.0 is 125.50. A fraction of a paisa is rounded here, so
        // Money stays whole.
        if (moneyColumn)
            return money(qint64(std::llround(v.toDouble())));
        return number(v.toDouble());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QTime:
        return time(v.toTime());
    case QMetaType::QByteArray:
        return bytes(v.toByteArray());
    default:
        break;
    }
    // A text in a money column is money when it is a whole number, again of paise. "125.50" does
    // not parse as an integer and stays Text.
    if (moneyColumn) {
        bool ok = false;
        qint64 p = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return money(p);
    }
    return text(v.toString());
}

QVariant Value::toVariant() const
{
    switch (t_) {
    case Type::Null: return {};
    case Type::Bool: return QVariant(i_ != 0);
    case Type::Number: return QVariant(d_);
    // Rupees go out, though fromVariant takes paise in for a money column. Feeding the result back
    // as money changes the amount: 12550 paise leave as 125.5 and would return as 126 paise.
    case Type::Money: return QVariant(double(i_) / 100.0);
    case Type::Text: return QVariant(s_);
    case Type::Date: return QVariant(dt_.date());
    case Type::DateTime: return QVariant(dt_);
    case Type::Time: return QVariant(dt_.time());
    case Type::Bytes: return QVariant(b_);
    }
    return {};
}

// The leading number of a text, blanks ignored; 0 when there is none.
static double leadingNumber(const QString &s)
{
    // The match is anchored at the start and ends at the first character that does not fit: "12.5
    // kg" gives 12.5, "1,200" gives 1 and "Rs 5" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\s*(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    auto m = re.match(s);
    if (!m.hasMatch())
        return 0;
    QString t = m.captured(1);
    t.remove(QLatin1Char(' '));
    return t.toDouble();
}

double Value::toDouble() const
{
    switch (t_) {
    case Type::Bool: return double(i_);
    case Type::Number: return d_;
    case Type::Money: return double(i_) / 100.0;
    case Type::Text: return leadingNumber(s_);
    default: return 0;
    }
}

// Money is returned as stored, with no trip through a double. Everything else is taken as rupees
// and rounded: the Text "12.5" gives 1250, a true Bool gives 100, a Date gives 0.
qint64 Value::paise() const
{
    if (t_ == Type::Money)
        return i_;
    return roundToPaise(toDouble());
}

// A text is true when it has any character, so "0" and "No" are true. Dates and times are true
// whatever they hold.
bool Value::toBool() const
{
    switch (t_) {
    case Type::Null: return false;
    case Type::Bool: return i_ != 0;
    case Type::Number: return d_ != 0;
    case Type::Money: return i_ != 0;
    case Type::Text: return !s_.isEmpty();
    case Type::Bytes: return !b_.isEmpty();
    default: return true;
    }
}

QString Value::toText() const
{
    return formatValue(*this, QString());
}

// The order of the attempts matters. Full ISO keeps the time of day; if the tail after an ISO date
// cannot be read, the first ten characters still give the day at midnight; last, the whole text is
// tried day first, so "05/04/2024" is 5 April. An invalid result means that the text is no date.
static QDateTime parseDateTimeText(const QString &s)
{
    QString t = s.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid())
        return dt;
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    return {};
}

QDate Value::toDate() const
{
    if (t_ == Type::Date || t_ == Type::DateTime)
        return dt_.date();
    if (t_ == Type::Text)
        return parseDateTimeText(s_).date();
    return {};
}

QDateTime Value::toDateTime() const
{
    // A Time comes back on its carrier day, 1 January 2000; compareValues relies on this to order
    // times.
    if (t_ == Type::Date || t_ == Type::DateTime || t_ == Type::Time)
        return dt_;
    if (t_ == Type::Text)
        return parseDateTimeText(s_);
    return {};
}

QTime Value::toTime() const
{
    if (t_ == Type::DateTime || t_ == Type::Time)
        return dt_.time();
    if (t_ == Type::Text)
        return QTime::fromString(s_.trimmed(), Qt::ISODate);
    return {};
}

QByteArray Value::toBytes() const
{
    if (t_ == Type::Bytes)
        return b_;
    if (t_ == Type::Text)
        return s_.toUtf8();
    return {};
}

// ---------------------------------------------------------------------------------
// Ordering

static int rank(Value::Type t)
{
    // Types that share a rank are compared by content, all others by rank alone. Number and Money
    // share one, as do Date and DateTime, so they mix in one column; the Text "5" comes after
    // every Number, and Null before everything.
    switch (t) {
    case Value::Type::Null: return 0;
    case Value::Type::Bool: return 1;
    case Value::Type::Number:
    case Value::Type::Money: return 2;
    case Value::Type::Text: return 3;
    case Value::Type::Date:
    case Value::Type::DateTime: return 4;
    case Value::Type::Time: return 5;
    case Value::Type::Bytes: return 6;
    }
    return 7;
}

int compareValues(const Value &a, const Value &b)
{
    int ra = rank(a.type()), rb = rank(b.type());
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        int x = a.toBool(), y = b.toBool();
        return x - y;
    }
    case 2:
        // Two amounts are compared as integers, which stays exact at any size. A mixed pair meets
        // in rupees: Money of 12550 paise equals the Number 125.5.
        if (a.type() == Value::Type::Money && b.type() == Value::Type::Money)
            return a.paise() < b.paise() ? -1 : (a.paise() > b.paise() ? 1 : 0);
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    case 3: {
        QString x = a.toVariant().toString(), y = b.toVariant().toString();
        // Letter case decides only between texts that are otherwise alike: "Fee" and "fee" sort
        // next to each other but never compare as equal, which sameValue depends on.
        int c = QString::compare(x, y, Qt::CaseInsensitive);
        if (c == 0)
            c = QString::compare(x, y, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 4:
    case 5: {
        QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 6: {
        QByteArray x = a.toBytes(), y = b.toBytes();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
    return 0;
}

bool sameValue(const Value &a, const Value &b)
{
    return compareValues(a, b) == 0;
}

// ---------------------------------------------------------------------------------
// Number formats

namespace {

// A number format taken apart: the text around the digits, how many digits must or may be printed,
// and the grouping. While valid is false the format held no digit place, and each caller falls
// back to its own default.
struct NumberPattern {
    bool valid = false;
    QString prefix, suffix;
    int minInt = 1;
    int minDec = 0, maxDec = 0;
    int grouping = 0; // 0 none, 3 thousands, 2 Indian (3 then 2s)
};

NumberPattern readPattern(const QString &format);

NumberPattern parsePattern(const QString &format)
{
    // A layout has a few formats, asked for every value printed: each is read once.
    thread_local QHash<QString, NumberPattern> known;
    if (auto it = known.constFind(format); it != known.constEnd())
        return *it;
    // Emptied before the insertion, never after it, since the result is read through the iterator
    // that insert() returns.
    if (known.size() > 1024)
        known.clear();
    return *known.insert(format, readPattern(format));
}

// Everything from the first to the last 0 or # is the number, the rest is prefix and suffix. "Rs
// #,##,##0.00/-" gives the prefix "Rs ", the suffix "/-", at least one integer digit, exactly two
// decimals and Indian grouping, so 12345678.9 prints as "Rs 1,23,45,678.90/-".
NumberPattern readPattern(const QString &format)
{
    NumberPattern p;
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return p;
    // A dot right before the first digit place is the decimal point, so ".00" prints 0.5 as ".50".
    // A prefix that ends in a dot therefore needs a blank after it, as in "Rs. 0.00".
    if (first > 0 && format.at(first - 1) == QLatin1Char('.'))
        --first;
    p.valid = true;
    p.prefix = format.left(first);
    p.suffix = format.mid(last + 1);
    QString core = format.mid(first, last - first + 1);
    int dot = core.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? core : core.left(dot);
    QString decPart = dot < 0 ? QString() : core.mid(dot + 1);
    p.minInt = int(intPart.count(QLatin1Char('0')));
    for (QChar c : decPart) {
        if (c == QLatin1Char('0')) {
            ++p.minDec;
            ++p.maxDec;
        } else if (c == QLatin1Char('#')) {
            ++p.maxDec;
        }
    }
    QList<int> commas;
    for (int i = 0; i < intPart.size(); ++i)
        if (intPart.at(i) == QLatin1Char(','))
            commas << i;
    // Any comma in the integer part asks for thousands. Indian grouping needs the last two commas
    // two places apart and three places after the last: in "#,##,##0" they stand at 1 and 4 of 8
    // characters.
    if (!commas.isEmpty()) {
        int afterLast = int(intPart.size()) - commas.last() - 1;
        p.grouping = 3;
        if (commas.size() >= 2 && afterLast == 3 && commas.last() - commas.at(commas.size() - 2) - 1 == 2)
            p.grouping = 2;
    }
    return p;
}

// "1234567" becomes "12,34,567" with grouping 2 and "1,234,567" with 3. The loop stops while the
// head still has a group or less, so no empty group leads the result.
QString groupDigits(const QString &digits, int grouping)
{
    if (grouping == 0 || digits.size() <= 3)
        return digits;
    QString out;
    int n = int(digits.size());
    // The last three digits, then groups of 3 (thousands) or 2 (lakhs, crores).
    QString tail = digits.right(3);
    QString head = digits.left(n - 3);
    int g = grouping == 2 ? 2 : 3;
    QStringList parts;
    while (head.size() > g) {
        parts.prepend(head.right(g));
        head.chop(g);
    }
    if (!head.isEmpty())
        parts.prepend(head);
    parts << tail;
    return parts.join(QLatin1Char(','));
}

QString assemble(const NumberPattern &p, bool negative, QString intDigits, QString frac)
{
    // intDigits without sign or leading zeros ("0" for zero); frac already maxDec long.
    while (frac.size() > p.minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // With no 0 before the decimal point a zero integer part is left out: "#.##" prints 0.5 as
    // ".5", and zero itself as nothing between prefix and suffix.
    if (intDigits == QLatin1String("0") && p.minInt == 0)
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(QLatin1Char('0'));
    // The sign is dropped when no digit other than 0 is left after rounding: -0.001 in "0.00"
    // prints "0.00", not "-0.00".
    bool allZero = true;
    for (QChar c : intDigits + frac)
        if (c != QLatin1Char('0'))
            allZero = false;
    QString body = groupDigits(intDigits, p.grouping);
    if (!frac.isEmpty())
        body += QLatin1Char('.') + frac;
    // The minus goes in before the prefix is added, so it stands next to the digits: "Rs -5.00".
    if (negative && !allZero)
        body.prepend(QLatin1Char('-'));
    return p.prefix + body + p.suffix;
}

QString defaultNumber(double v)
{
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Below 1e15 a whole double converts to an integer exactly and prints with no decimals to
    // trim.
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    // Ten decimals hide the noise of binary fractions: 0.1 + 0.2 prints as "0.3". Trimming zeros
    // cannot reach the integer digits, as the dot stops it.
    QString s = QString::number(v, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative such as -1e-12 has lost all its digits by now and would print as "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

bool looksLikeDateFormat(const QString &f)
{
    if (f.size() < 2)
        return false;
    // A layout has a few formats, asked for every value printed: each is looked at once.
    static QHash<QString, bool> known;
    if (auto it = known.constFind(f); it != known.constEnd())
        return *it;
    static const QRegularExpression re(QStringLiteral("(dd|MM|yy|hh|mm|ss|ddd|MMM)"));
    // A digit place makes it a number format even when its words contain date letters, as in "0
    // mm".
    const bool date = re.match(f).hasMatch() && !f.contains(QLatin1Char('0')) && !f.contains(QLatin1Char('#'));
    if (known.size() < 1024)
        known.insert(f, date);
    return date;
}

} // namespace

QString formatNumber(double v, const QString &format)
{
    NumberPattern p = parsePattern(format);
    // Infinity has no digits to fit into a pattern, but keeps its prefix and suffix. A format
    // without a digit place is ignored, its text included.
    if (!p.valid || std::isinf(v))
        return (p.valid ? p.prefix : QString()) + defaultNumber(v) + (p.valid ? p.suffix : QString());
    bool negative = v < 0;
    // Half away from zero, as amounts are rounded (printf would round halves to even).
    double scale = std::pow(10.0, p.maxDec);
    double a = std::fabs(v) * scale;
    // The nudge lifts halves held slightly too low, so 1.005 in "0.00" gives 101 and prints
    // "1.01". It grows with the number because doubles get coarser as they grow.
    double r = std::floor(a + 0.5 + std::max(1e-9, a * 1e-12));
    if (r < 1e15 && p.maxDec <= 9) {
        // The rounded digits are an integer exactly held by a double: split it at the
        // decimals without printing a double.
        const qint64 digits = qint64(r);
        qint64 unit = 1;
        for (int i = 0; i < p.maxDec; ++i)
            unit *= 10;
        // Padded on the left to the full count of decimals: 105 split at 100 leaves 5, which must
        // read "05".
        const QString frac = p.maxDec > 0 ? QStringLiteral("%1").arg(digits % unit, p.maxDec, 10, QLatin1Char('0')) : QString();
        return assemble(p, negative, QString::number(digits / unit), frac);
    }
    QString s = QString::number(r / scale, 'f', p.maxDec);
    int dot = s.indexOf(QLatin1Char('.'));
    QString intDigits = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    return assemble(p, negative, intDigits, frac);
}

namespace {

QString moneyText(qint64 paise, const QString &format)
{
    NumberPattern p = parsePattern(format.isEmpty() ? QStringLiteral("0.00") : format);
    // A format with no digit place still has to show the amount, so the plain two decimals stand
    // in for it.
    if (!p.valid)
        p = parsePattern(QStringLiteral("0.00"));
    bool negative = paise < 0;
    // The lowest qint64 has no positive counterpart, so one is added before negating and given
    // back in the unsigned type.
    quint64 a = negative ? quint64(-(paise + 1)) + 1 : quint64(paise);
    QString intDigits, frac;
    // Rounding is done on the paise without the sign, so halves go away from zero. 12345 paise
    // print as 123.45 with two decimals, as 123.5 with one (12350 / 10 = 1235 tenths) and as 123
    // with none; 12350 would give 124. Decimals beyond the second are zeros.
    if (p.maxDec >= 2) {
        intDigits = QString::number(a / 100);
        frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        frac += QString(p.maxDec - 2, QLatin1Char('0'));
    } else if (p.maxDec == 1) {
        quint64 tenths = (a + 5) / 10;
        intDigits = QString::number(tenths / 10);
        frac = QString::number(tenths % 10);
    } else {
        intDigits = QString::number((a + 50) / 100);
    }
    return assemble(p, negative, intDigits, frac);
}

} // namespace

QString formatMoney(qint64 paise, const QString &format)
{
    // The same amounts come back on record after record (a fee head's amount, a total):
    // each is formatted once per format.
    thread_local QHash<QString, QHash<qint64, QString>> texts;
    // Counts the texts across all formats together, so it has to go back to 0 wherever they are
    // cleared.
    thread_local qsizetype kept = 0;
    auto perFormat = texts.find(format);
    if (perFormat == texts.end()) {
        if (texts.size() > 64) {
            texts.clear();
            kept = 0;
        }
        perFormat = texts.insert(format, {});
    }
    if (auto it = perFormat->constFind(paise); it != perFormat->constEnd())
        return *it;
    if (kept > 4096) {
        // The inner tables are emptied rather than texts itself, because perFormat still points
        // into texts and is used below.
        for (auto &t : texts)
            t.clear();
        kept = 0;
    }
    ++kept;
    return *perFormat->insert(paise, moneyText(paise, format));
}

QString formatValue(const Value &v, const QString &format)
{
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Bool: {
        int slash = format.indexOf(QLatin1Char('/'));
        // "Paid/Due" prints Paid for true and Due for false. Without a slash, or with nothing
        // before it, the value prints as Yes or No.
        if (slash > 0)
            return v.toBool() ? format.left(slash) : format.mid(slash + 1);
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    case Value::Type::Number:
        return format.isEmpty() ? defaultNumber(v.toDouble()) : formatNumber(v.toDouble(), format);
    case Value::Type::Money:
        return formatMoney(v.paise(), format);
    case Value::Type::Text: {
        // A date kept as text (ISO or dd/mm/yyyy) still takes a date format.
        // Value::toText() of a Text value comes back here, so read the text directly.
        QString t = v.toVariant().toString();
        if (looksLikeDateFormat(format)) {
            // The same dates come back on every record: each text is read as a date
            // once per format (a null text: not a date).
            thread_local QHash<QString, QString> dates;
            const QString key = format + QLatin1Char('\n') + t;
            auto it = dates.constFind(key);
            if (it == dates.constEnd()) {
                const QDateTime dt = v.toDateTime();
                // Cleared before the insertion, so that the iterator read below stays valid.
                if (dates.size() > 4096)
                    dates.clear();
                it = dates.insert(key, dt.isValid() ? dt.toString(format) : QString());
            }
            // Null, not empty, marks a text that is no date; it falls through and prints as it
            // stands.
            if (!it->isNull())
                return *it;
        }
        if (format == QLatin1String(">"))
            return t.toUpper();
        if (format == QLatin1String("<"))
            return t.toLower();
        return t;
    }
    // Dates and times hand any format that is not empty straight to Qt, without asking
    // looksLikeDateFormat.
    case Value::Type::Date:
        return v.toDate().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    case Value::Type::DateTime:
        return v.toDateTime().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm") : format);
    case Value::Type::Time:
        return v.toTime().toString(format.isEmpty() ? QStringLiteral("hh:mm") : format);
    case Value::Type::Bytes:
        return {};
    }
    return {};
}

} // namespace raridi::report
