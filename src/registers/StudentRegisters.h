#pragma once
// The student registers of Student > List of Students: every particular of the chosen
// students in 29 columns, listed class by class (and section), or grouped above the
// class by session, city, in-out nature or language medium. One routine serves all five;
// a grouping differs only by its GroupingParams (the group's list, field, texts, the
// column it leaves out and the titles).
//
//   RegisterCriteria c;                        // from the criteria window
//   c.status = RegisterStatus::Current; c.classes = {"V", "VI"};
//   auto lines = readRegisterStudents(cnn, StudentGrouping::Session, c);
//   RegisterList list = buildStudentRegister(StudentGrouping::Session, lines);
//   output::fillGroupedGrid(grid, list.columns, list.rows);
//
// Rows are grouped by codes (two classes of one name stay apart) and ordered by the
// names, then the codes, then roll and admission number. A row without a section is a
// class heading of its own ("CLASS : V "), never the section of the row before it; a
// group heading is always followed by its class heading.

#include "db/Connection.h"
#include "output/GroupedList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::registers {

inline constexpr const char *kClassWiseListMenuKey = "mnuListofstudentsM(0)";
inline constexpr const char *kCityWiseListMenuKey = "mnuListofstudentsM(1)";
inline constexpr const char *kSessionWiseListMenuKey = "mnuListofstudentsM(2)";
inline constexpr const char *kNatureWiseListMenuKey = "mnuListofstudentsM(3)";
inline constexpr const char *kMediumWiseListMenuKey = "mnuListofstudentsM(4)";

enum class StudentGrouping { Class, City, Session, Nature, Medium };

// Current students (Transfer not set), previous ones (Transfer set) or both.
enum class RegisterStatus { Current = 1, Previous = 2, All = 3 };
// The class-wise register's two status rows: "CONTINUED", "NOT CONTINUED"; both or
// neither ticked is all.
RegisterStatus statusFromRows(bool continued, bool notContinued);

// What turns the class-wise register into a grouped one.
struct GroupingParams {
    const char *menuKey;
    const char *listSource;    // the criteria window's first grid
    const char *listHeader;
    const char *nameField;     // the group's name, as filtered and shown
    const char *codeField;     // the group's code, which keeps groups apart
    const char *headingPrefix; // before the group's name in its heading row
    const char *countLabel;    // before the group's count
    int droppedColumn;         // the register column the heading row stands for; -1 none
    const char *currentTitle;
    const char *previousTitle;
};
// Null for the class-wise register.
const GroupingParams *groupingParams(StudentGrouping grouping);
const char *menuKeyOf(StudentGrouping grouping);

inline constexpr const char *kStatusCheckCaption = "STUDENTS NOT IN RARIDI CURRENTLY";
inline constexpr const char *kWardTypeOptions =
    "|CURP|GENERAL WARDS,STAFF WARDS,PROJECT WARDS,FREE WARDS,HALF-FREE WARDS,MANUAL-DIS WARDS";
// The ward letter of each row of the ward-type list, in row order.
inline constexpr const char kWardLetters[] = {'G', 'S', 'P', 'F', 'H', 'M'};
// The word a ward letter shows in the WARD TYPE column; empty for any other letter.
QString wardWord(const QString &letter);

struct RegisterCriteria {
    RegisterStatus status = RegisterStatus::Current;
    QStringList groups;                 // grouped registers: the chosen (or every) group name
    QStringList classes;                // the chosen (or every) class name
    std::optional<QStringList> sections; // only the ticked ones; none ticked: no condition
    QStringList wardLetters;            // only the ticked ones; empty: no condition
};

// One student of a register, its keys and its 29 cells.
struct RegisterStudent {
    qint64 groupCode = 0;
    QString groupName;
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0; // 0: none
    QString sectionName;
    QStringList cells;
};

// The boys and girls of the criteria, in the register's order; a student whose sex is
// neither M nor F, or whose class (or group) code has no master row, is not listed.
std::vector<RegisterStudent> readRegisterStudents(db::Connection &cnn, StudentGrouping grouping,
                                                  const RegisterCriteria &criteria);

// The 29 columns: headings, widths (twips) and alignments.
const QList<output::ListColumn> &registerColumns();

struct RegisterList {
    QList<output::ListColumn> columns;
    std::vector<output::ListRow> rows;
};
RegisterList buildStudentRegister(StudentGrouping grouping, const std::vector<RegisterStudent> &students);

QString registerTitle(StudentGrouping grouping, RegisterStatus status);

} // namespace raridi::registers
