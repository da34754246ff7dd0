#pragma once
// The issue-return register: every book lent in a period (issue date from `from` to
// `to`, both days included), all of them, those still out or those back, in issue
// date and number order.

#include "db/Connection.h"
#include "db/Date.h"

#include <QStringList>
#include <vector>

namespace raridi::library {

enum class LoanStatus { All = 1, Pending = 2, Returned = 3 };

// The register's columns: issue no, issue date, book no, title, category, student,
// class, roll no, due date, return date (dates "dd/mm/yy", blank when none).
QStringList issueRegisterHeadings();
std::vector<QStringList> issueReturnRegister(db::Connection &cnn, const Date &from, const Date &to, LoanStatus status);

} // namespace raridi::library
