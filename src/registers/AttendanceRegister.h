#pragma once
// The student attendance register: for chosen months, classes and sections, a row per
// student with the day's mark under each day of the month ("01" .. "31"), "S" (red) on
// an unmarked Sunday, "H" (green) on an unmarked holiday, then the total, working,
// absent and present days and the presence percentage.
//
//   AttendanceCriteria c{months, classCodes, sectionCodes};
//   auto students = readStudentAttendance(cnn, c);          // one bound query
//   auto holidays = staff::readHolidays(cnn, c.months);     // periods overlapping the months
//   AttendanceList list = buildStudentAttendanceRegister(students, holidays);
//
// A student is listed under each chosen month in which he has a mark (a block per
// month), by his present class and section; his first mark of a day is the one of the
// lowest sheet. A mark P or A counts as present or absent, any mark as a working day;
// an unmarked weekday that is no holiday counts as a working day.

#include "db/Connection.h"
#include "db/Date.h"
#include "output/GroupedList.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace raridi::staff {
struct HolidayPeriod;
}
namespace raridi::ui {
class FlexGrid;
}

namespace raridi::registers {

struct AttendanceCriteria {
    std::vector<Date> months;               // first days of the chosen months
    QList<qint64> classes;                  // class codes
    std::optional<QList<qint64>> sections;  // section codes; none: no section condition
};

struct AttendanceStudent {
    qint64 admissionno = 0;
    QString name, regno, rollno;
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0;
    QString sectionName;
    // Per month (its first day): the first mark of each day, index 1 .. 31; a day
    // without a record stays unset.
    std::map<Date, std::array<std::optional<QString>, 32>> months;
};

std::vector<AttendanceStudent> readStudentAttendance(db::Connection &cnn, const AttendanceCriteria &criteria);

const QList<output::ListColumn> &attendanceColumns();

// A day cell with a text colour of its own: "S" red, "H" green.
struct ColouredCell {
    int row = 0; // grid row (1: the first row under the headings)
    int col = 0;
    QColor fore;
};
struct AttendanceList {
    QList<output::ListColumn> columns;
    std::vector<output::ListRow> rows; // grid rows 1 ..
    std::vector<ColouredCell> colouredCells;
};
// The list on the grid, with its coloured cells.
void fillAttendanceGrid(ui::FlexGrid &grid, const AttendanceList &list);
AttendanceList buildStudentAttendanceRegister(const std::vector<AttendanceStudent> &students,
                                              const std::vector<staff::HolidayPeriod> &holidays);

// PD% as the register writes it: up to 15 significant digits, no trailing zeros;
// 0 unless both counts are above 0.
QString presencePercent(int present, int working);

inline constexpr const char *kAttendanceRegisterTitle = "Month/Class Wise Student Attendance Register";

} // namespace raridi::registers
