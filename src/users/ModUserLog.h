#pragma once
// The user log register: the audit rows of Userlog for a date range.

#include "db/Date.h"

#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::users {

struct UserLogLine {
    QString date;      // dd/mm/yyyy
    QString time;      // hh:mm:ss AM/PM
    QString recNo;
    QString recType;
    QString action;
    QString userName;
};

// The rows whose Udate lies between the two dates (both included), by date and time.
// Throws db::Error.
std::vector<UserLogLine> ReadUserLog(db::Connection &cnn, const Date &from, const Date &to);

// "Login Users Detail From dd/mm/yyyy To dd/mm/yyyy".
QString UserLogTitle(const Date &from, const Date &to);

inline constexpr const char *kUserLogMenuKey = "mnuuserlog(0)";

} // namespace raridi::users
