#pragma once
// The five employee registers of "Misc Reports - Employee": appointments and drop-outs
// of a period, the salary registers I and II of chosen work months and employees, and
// the daily attendance register of chosen months. Each is read into plain rows, built
// into a RegisterSheet (the grid's cells, formats, widths and alignments) without
// widgets, and then put on a new register window:
//
//   auto rows = readSalaryLines(cnn, empnos, monthnos);     // bound lists, never spliced
//   RegisterSheet s = buildSalaryRegisterI(rows);
//   auto *w = new output::FrmRaridiRegister;  renderRegisterSheet(*w, s);  w->showRegister();
//
// The menu's items run ShowAppointmentRegister ... ShowEmployeeMonthlySalarySheet: they
// ask for the period, months and employees, show the progress window while they build,
// and end without a window when the question is rejected; a failing query says
// "<title> Not Shown: <reason> ???".
//
// Grouping is by codes: a salary block or row belongs to an employee number, a month to
// a work month number (months in the order of their first day), so namesakes stay apart.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::output {
class FrmRaridiRegister;
}
namespace raridi::ui {
class FlexGrid;
class ScreenRegistry;
}

namespace raridi::staff {

// Menu keys of the register items.
inline constexpr const char *kAppointmentRegisterKey = "mnuEmpSalarysheet(0)";
inline constexpr const char *kDropOutRegisterKey = "mnuEmpSalarysheet(1)";
inline constexpr const char *kAttendanceRegisterKey = "mnuEmpSalarysheet(2)";
inline constexpr const char *kSalaryRegisterIKey = "mnuEmpSalarysheet(4)";
inline constexpr const char *kSalaryRegisterIIKey = "mnuEmpSalarysheet(5)";

// ---- the sheet ---------------------------------------------------------------------------
struct RegisterColumn {
    QString heading;
    int widthTw = 1000;
    int align = 1;        // the grid's codes: 1 left, 4 centre, 7 right
    int headingAlign = 1;
};
struct RegisterCellFormat {
    int row = 0; // grid row (0 the heading row)
    int col = 0;
    bool bold = false;
    std::optional<QColor> back;
    std::optional<QColor> fore;
};
struct RegisterSheet {
    QString title;
    std::vector<RegisterColumn> columns;
    std::vector<QStringList> rows; // grid rows 1 .. n (the heading row is not among them)
    std::vector<RegisterCellFormat> formats;
    int currentRow = 1;
    int currentCol = 0;
    bool autoFit = false; // columns refitted to their widest text at the end

    int gridRows() const { return int(rows.size()) + 1; }
    // The text of grid cell (row, col); row 0 the headings.
    QString text(int row, int col) const;
    const RegisterCellFormat *format(int row, int col) const;
};

// Puts the sheet on the grid: shape, headings, widths, alignments, cells and formats;
// one fixed row, no fixed column; the current cell as the sheet says. With autoFit the
// columns are then sized with common::AutoFitGridColumns.
void renderRegisterSheet(ui::FlexGrid &grid, const RegisterSheet &sheet);
// The same on a register window, with its title.
void renderRegisterSheet(output::FrmRaridiRegister &window, const RegisterSheet &sheet);

// "########0.00"
QString moneyText(Money m);
// Month names "MMM YYYY" in English: "Apr 2008".
QString englishMonthName(const Date &anyDayOfMonth);

// ---- appointment and drop-out registers ----------------------------------------------------
struct AppointmentRegisterRow {
    qint64 empno = 0;
    Date joining;
    Date birth;
    // The other 25 fields in column order: name, father's name, sex, marital status,
    // caste, religion, correspondence address (add1, add2, city, state, pin, phone),
    // permanent address (the same six), bank account, PAN, E.P.F., E.S.I.C., code,
    // remarks, declaration. Missing masters are empty.
    QStringList texts;
};
std::vector<AppointmentRegisterRow> readAppointments(db::Connection &cnn, const Date &from, const Date &to);
RegisterSheet buildAppointmentRegister(const std::vector<AppointmentRegisterRow> &records, const Date &from, const Date &to);

struct DropOutRegisterRow {
    qint64 sno = 0;
    Date sdate;
    QString name, father;
    Date birth;
    QString sex, marital, dropOutType, reason, approvedBy;
};
std::vector<DropOutRegisterRow> readDropOuts(db::Connection &cnn, const Date &from, const Date &to);
RegisterSheet buildDropOutRegister(const std::vector<DropOutRegisterRow> &records, const Date &from, const Date &to);

// ---- salary registers ------------------------------------------------------------------------
// One salary line of a stored sheet, with its month, employee and head.
struct SalaryRegisterLine {
    qint64 sheetNo = 0;
    qint64 monthNo = 0;
    QString month;
    Date monthFrom;
    qint64 empno = 0;
    QString empname;
    QString department, designation;
    qint64 pcode = 0;
    bool headFound = false; // the head's account is in Party
    QString headName;       // Party.Pname
    QString headShort;      // Party.Sname
    QString wdays, crdays;  // as stored, plain numbers; empty when missing
    Money amount;
    QString type;           // "E", "D" or anything else
};
// The lines of the chosen employees (numbers) in the chosen work months (numbers).
std::vector<SalaryRegisterLine> readSalaryLines(db::Connection &cnn, const QList<qint64> &empnos,
                                                const QList<qint64> &monthnos);
RegisterSheet buildSalaryRegisterI(std::vector<SalaryRegisterLine> lines);
RegisterSheet buildSalaryRegisterII(std::vector<SalaryRegisterLine> lines);

// ---- daily attendance register -------------------------------------------------------------
struct AttendanceTypeInfo {
    qint64 sno = 0;
    QString sname;
    double countDays = 0;
};
// One line of a daily sheet (or a sheet without lines: empname empty).
struct DailyAttendanceLine {
    Date date;
    qint64 empno = 0;
    QString empname;
    QString department, designation;
    std::optional<qint64> type; // the line's attendance type number
    QString mark;               // the type's short name; empty when the type is gone
};
struct HolidayPeriod {
    Date from, to;
};
// The first days of the months of the financial year, Fromyear's month to Toyear's.
std::vector<Date> financialYearMonths(const Date &fromYear, const Date &toYear);
std::vector<AttendanceTypeInfo> readAttendanceTypes(db::Connection &cnn);
std::vector<DailyAttendanceLine> readDailyAttendance(db::Connection &cnn, const std::vector<Date> &months);
std::vector<HolidayPeriod> readHolidays(db::Connection &cnn, const std::vector<Date> &months);
RegisterSheet buildAttendanceRegister(const std::vector<AttendanceTypeInfo> &types,
                                      std::vector<DailyAttendanceLine> lines,
                                      const std::vector<HolidayPeriod> &holidays);

// ---- the menu items ------------------------------------------------------------------------
void ShowAppointmentRegister();
void ShowEmployeeDropOutRegister();
void ShowEmployeeAttendanceRegister();
void ShowEmployeeSalarySheet();
void ShowEmployeeMonthlySalarySheet();

// Binds the five items (index 3 stays without action).
void registerEmployeeRegisters(ui::ScreenRegistry &registry);

} // namespace raridi::staff
