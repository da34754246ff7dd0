#pragma once
// The quick lists of the general report window (F10 > General Reports): the current
// students of the chosen classes, class by class and section by section with their
// counts, and the running bus services of the chosen classes or buses. The three are
// one routine over a column table; the rows go into the window's grid through
// output::fillGroupedGrid.
//
//   QList<qint64> codes = ...;                              // the chosen classes
//   auto rows = readQuickList(cnn, QuickList::Students, codes);
//   output::ReportList list = buildQuickList(QuickList::Students, rows);

#include "db/Connection.h"
#include "db/Date.h"
#include "output/FrmReports.h"

#include <QList>
#include <QString>
#include <vector>

namespace raridi::registers {

enum class QuickList { Students, BusStudentsByClass, BusStudentsByBus };

// The student of one row (a bus list: of one running service).
struct QuickStudent {
    qint64 groupCode = 0;  // the class, or the bus serial number
    QString groupName;     // the class name, or the bus number
    qint64 sectionCode = 0; // 0: none
    QString sectionName;
    QString studentName, regdNo, sex, rollNo, fatherName, address1, address2, cityName, phone;
    QString className, busNo, stopName;
    Date dob;
};

// What the option window offers: the classes with at least one admission, by code, or
// the buses with at least one service, by number. Text and code of each.
struct QuickChoice {
    QString text;
    qint64 code = 0;
};
std::vector<QuickChoice> quickListChoices(db::Connection &cnn, QuickList list);

// The rows of the chosen classes (or buses), in the list's order.
std::vector<QuickStudent> readQuickList(db::Connection &cnn, QuickList list, const QList<qint64> &codes);

output::ReportList buildQuickList(QuickList list, const std::vector<QuickStudent> &rows);

QString quickListTitle(QuickList list);
// The menu item whose rights the list follows: the class-wise student list's, or the
// transport bus-student lists'.
const char *quickListRightKey(QuickList list);

} // namespace raridi::registers
