#pragma once
// The four bus-student lists of Transport > Bus Student: every service, and the services
// grouped by class and section, by stop (route) and by bus. These are the queries and
// the grid layouts; BusStudentLists.h asks for the choices and shows the register.

#include "db/Connection.h"
#include "db/Date.h"
#include "output/GroupedList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::transport {

inline constexpr const char *kAllBusStudentsMenuKey = "mnuBusStudentReport(0)";
inline constexpr const char *kClassWiseBusStudentsMenuKey = "mnuBusStudentReport(1)";
inline constexpr const char *kRouteWiseBusStudentsMenuKey = "mnuBusStudentReport(2)";
inline constexpr const char *kBusWiseBusStudentsMenuKey = "mnuBusStudentReport(3)";

// Which services: running ones, stopped ones, or both ("CONTINUED", "STOPPED" ticks;
// neither ticked is both).
enum class ServiceStatus { Running = 1, Stopped = 2, Both = 3 };
ServiceStatus statusChoice(bool continuedTicked, bool stoppedTicked);

// One service with what is left of its student, class, section, stop and bus (a
// missing row gives empty names and code 0).
struct BusStudentRow {
    qint64 sno = 0;
    QString studentName, fatherName, regdNo, rollNo;
    qint64 classCode = 0, sectionCode = 0;
    QString className, sectionName;
    qint64 stopNo = 0, busSerial = 0;
    QString stopName, busNo;
    QString charge;           // "########0.00"
    QString fromDate, toDate; // dd/MM/yy, empty when none
    // The rest of the student's particulars, as stored (the city by its name).
    qint64 admissionNo = 0;
    Date dob;
    QString sex, address1, address2, cityName, phone;
};

// Every service of the status, by start date and number.
std::vector<BusStudentRow> listAllBusStudents(db::Connection &cnn, ServiceStatus status);

// The services of the chosen classes (by name) and, when sections are given, of those
// sections, by class, section (names, then codes) and student name.
std::vector<BusStudentRow> listBusStudentsByClass(db::Connection &cnn, ServiceStatus status,
                                                  const QStringList &classes,
                                                  const std::optional<QStringList> &sections);

// The running services of the chosen classes (by class code) or on the chosen buses (by
// serial number), whether or not the student has left: by class code, or by bus number
// and serial, then section code (none first), roll and admission number.
enum class ServicesOf { Classes, Buses };
std::vector<BusStudentRow> listRunningServices(db::Connection &cnn, ServicesOf of, const QList<qint64> &codes);

enum class BusGrouping { Route, Bus };
// The services whose stop (route-wise) or bus (bus-wise) has one of the names, by that
// name and then student name. A service whose stop (bus) row is missing is left out.
std::vector<BusStudentRow> listBusStudentsGrouped(db::Connection &cnn, ServiceStatus status, BusGrouping grouping,
                                                  const QStringList &names);

// The register grids: headings, widths, alignments and rows, ending with the blank
// row; row 1 is always blank.
void fillAllBusStudents(ui::FlexGrid &grid, const std::vector<BusStudentRow> &rows);
void fillBusStudentsClassWise(ui::FlexGrid &grid, const std::vector<BusStudentRow> &rows);
void fillBusStudentsGrouped(ui::FlexGrid &grid, BusGrouping grouping, const std::vector<BusStudentRow> &rows);

} // namespace raridi::transport
