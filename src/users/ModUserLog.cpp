/*
 * Turns the audit rows of a date range into ready display text, oldest first, and words the
 * heading for such a range.
 */
#include "users/ModUserLog.h"

#include "db/Connection.h"

#include <QLocale>

namespace raridi::users {

std::vector<UserLogLine> ReadUserLog(db::Connection &cnn, const Date &from, const Date &to)
{
    std::vector<UserLogLine> out;
    // A start date after the end date matches no row and gives an empty list, not an error.
    auto rs = cnn.query(QStringLiteral("SELECT Udate, Utime, Recno, Rectype, Action, Username FROM Userlog "
                                       "WHERE Udate >= ? AND Udate <= ? ORDER BY Udate, Utime"),
                        {from, to});
    while (rs.next()) {
        UserLogLine l;
        l.date = rs.date("Udate").toString();
        const QTime t = rs.time("Utime");
        // The C locale keeps AM and PM in English on every desktop: 14:05:09 becomes "02:05:09
        // PM". A missing time gives empty text.
        l.time = t.isValid() ? QLocale::c().toString(t, QStringLiteral("hh:mm:ss AP")) : QString();
        l.recNo = rs.text("Recno");
        l.recType = rs.text("Rectype");
        l.action = rs.text("Action");
        l.userName = rs.text("Username");
        out.push_back(l);
    }
    return out;
}

QString UserLogTitle(const Date &from, const Date &to)
{
    return QStringLiteral("Login Users Detail From ") + from.toString() + QStringLiteral(" To ") + to.toString();
}

} // namespace raridi::users
