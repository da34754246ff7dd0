/*
 * Formats dates, weekdays and times as caption texts, and fills the main window's captions from
 * them, the user's name and two tables of the data file. loadMainCaptions reads each table in its
 * own try block, so one that fails does not stop the other.
 */
#include "shell/ModMainRaridi.h"

#include "db/Connection.h"

namespace raridi::shell {

namespace {
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString monthYear(const Date &d)
{
    if (d.isNull())
        return QString();
    return QString::fromLatin1(kMonths[d.month() - 1]).toUpper() + ' ' + QString::number(d.year());
}
} // namespace

int weekdayNumber(const Date &d)
{
    // Sunday is 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7. A null date gives 0, for which
    // weekdayName returns an empty text.
    return d.isNull() ? 0 : d.dayOfWeek() % 7 + 1; // Qt: 1 Monday .. 7 Sunday
}

QString weekdayName(int weekday)
{
    static const char *const names[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY",
                                        "THURSDAY", "FRIDAY", "SATURDAY"};
    if (weekday < 1 || weekday > 7)
        return QString();
    return QString::fromLatin1(names[weekday - 1]);
}

QString longDateText(const Date &d)
{
    if (d.isNull())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(QString::fromLatin1(kMonths[d.month() - 1]))
        .arg(d.year(), 4, 10, QChar('0'));
}

// A null date leaves its side blank, but the brackets and the dash stay.
QString financialYearText(const Date &from, const Date &to)
{
    return QStringLiteral("( ") + monthYear(from) + QStringLiteral(" - ") + monthYear(to) + QStringLiteral(" )");
}

QString clockText(const QTime &t)
{
    // Hours 0 and 12 both leave 0 and are shown as 12, so 00:05:00 is "12:05:00 AM" and 13:05:00
    // is "01:05:00 PM".
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h, 2, 10, QChar('0'))
        .arg(t.minute(), 2, 10, QChar('0'))
        .arg(t.second(), 2, 10, QChar('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

MainCaptions loadMainCaptions(db::Connection &cnn, const Date &today, const QString &user)
{
    MainCaptions c;
    const int wd = weekdayNumber(today);
    c.text1 = QString::number(wd);
    c.label1 = weekdayName(wd);
    c.label24 = longDateText(today);
    try {
        auto rs = cnn.query(QStringLiteral("SELECT * FROM MFBHF"));
        if (rs.next()) {
            if (!rs.text("Header1").isEmpty())
                c.label4 = rs.text("Header1").toUpper();
            if (!rs.text("Header2").isEmpty())
                c.label8 = rs.text("Header2").toUpper();
        }
    } catch (const db::Error &) {
    }
    // Decided before the year is appended: afterwards label4 would not be blank even without a
    // school name.
    c.picture1Visible = !c.label4.trimmed().isEmpty();
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (rs.next())
            c.label4 += ' ' + financialYearText(rs.date("Fromyear"), rs.date("Toyear"));
        else
            c.label4 += ' ';
    } catch (const db::Error &) {
    }
    c.label9 = QStringLiteral("USER : ") + user;
    return c;
}

} // namespace raridi::shell
