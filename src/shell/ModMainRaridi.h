#pragma once
// What the main window shows at its load: the day, the date, the school name lines,
// the financial year and the operator; and the clock's text.

#include "db/Date.h"

#include <QString>
#include <QTime>

namespace raridi::db {
class Connection;
}

namespace raridi::shell {

// 1 = Sunday ... 7 = Saturday.
int weekdayNumber(const Date &d);
// "SUNDAY" ... "SATURDAY" for 1 to 7; empty for any other number.
QString weekdayName(int weekday);
// "05 Apr 2010".
QString longDateText(const Date &d);
// "( APR 2009 - MAR 2010 )".
QString financialYearText(const Date &from, const Date &to);
// "hh:mm:ss AM" with hours 01 to 12.
QString clockText(const QTime &t);

struct MainCaptions {
    QString label1;   // day name
    QString label24;  // date
    QString text1;    // weekday number
    QString label4;   // first school-name line + " " + financial year
    QString label8;   // second school-name line
    QString label9;   // "USER : " + user
    bool picture1Visible = false; // the top panel: only with a first school-name line
};

// The captions of the main window for `today`, the data file on `cnn` and `user`.
// A table that cannot be read leaves its captions empty.
MainCaptions loadMainCaptions(db::Connection &cnn, const Date &today, const QString &user);

} // namespace raridi::shell
