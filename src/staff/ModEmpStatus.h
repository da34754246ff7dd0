#pragma once
// Service records (tables EmpStatus and EmpStatusdetail): from an effective date on,
// an employee's type, department, designation and salary structure. The salary
// structure is an ordered list of lines, each a salary head, earning or deduction,
// typed amount or formula over the other lines (staff/SalaryFormula.h), and whether
// it is earned per day. Nothing here touches a widget: the service record screen
// hands these what its boxes and grid hold.
//
// The record in force for an employee at a date is the employee's record with the
// latest Fromdate on or before that date; two of one date: the higher Sno.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace raridi::staff {

// The menu items of the four windows, whose rights each action meets.
inline constexpr const char *kServiceRecordMenuKey = "mnuEmployeemenu(1)";
inline constexpr const char *kLeavePlanMenuKey = "mnuEmployeemenu(5)";
inline constexpr const char *kLeaveSanctionMenuKey = "mnuEmployeemenu(4)";
inline constexpr const char *kDropOutMenuKey = "mnuEmployeemenu(2)";

// One salary line as the grid holds it; its label is "R" followed by its position.
struct SalaryLine {
    QString head;     // head name, shown only
    QString type;     // "EARNING" or "DEDUCTION"; anything else counts as an earning
    QString formula;  // as typed; blank: a typed amount
    Money amount;
    bool daily = false;
    qint64 pcode = 0; // Party.Pcode of the head

    bool isDeduction() const { return type.trimmed() == QLatin1String("DEDUCTION"); }
};

struct SalaryTotals {
    Money earnings;
    Money deductions;
    Money net;
};
SalaryTotals salaryTotals(const std::vector<SalaryLine> &lines);

// The amounts of the lines, in order: what formulas resolve R1, R2, ... to.
std::vector<Money> lineAmounts(const std::vector<SalaryLine> &lines);

// True when a line's formula (the line's own included) names line `row` (1-based).
bool IsSalaryLineReferenced(const std::vector<SalaryLine> &lines, int row);

// Takes line `row` (1-based) out of the lines: nothing while a formula names it.
// The lines below move up one place and every reference to them, in the other lines
// and in the line taken out, is rewritten to their new labels; amounts stay.
std::optional<SalaryLine> takeOutSalaryLine(std::vector<SalaryLine> &lines, int row);

// Evaluates the formula lines again over the current amounts until nothing changes
// (lines that name lines after them included). A formula that no longer evaluates
// keeps its amount. False when the lines did not settle (formulas naming each other).
bool recomputeFormulaLines(std::vector<SalaryLine> &lines);

// What the screen holds, as typed. Each member names the control it comes from.
struct ServiceEntry {
    QString number;          // Text1
    QString fromDate;        // MaskEdBox1, "dd/mm/yyyy" or the blank mask
    QString employeeName;    // Text18
    QString employeeNo;      // Text11
    QString typeName;        // Text19
    QString typeNo;          // Text12
    QString departmentName;  // Text20
    QString departmentNo;    // Text13
    QString designationName; // Text21
    QString designationNo;   // Text14
    bool totalDays = true;   // Option1 (T); else Option2 (W)
    std::vector<SalaryLine> lines; // MSHFlexGrid1
    QString remarks;         // Text9
    // A stored record's stamp as its screen loaded it (ServiceRecord::stamp): the save
    // writes over only that record, refused "Status No 3 was changed or deleted on another
    // desktop since this screen showed it: show it again ???" when another desktop saved
    // it since, or deleted it (and perhaps saved another under its number). Nothing: any
    // stored one.
    std::optional<qint64> stamp = std::nullopt;
};

enum class ServiceField { None, Number, Date, Employee, Type, Department, Designation, Head };

struct ServiceRefusal {
    QString message;
    ServiceField focus = ServiceField::None;
};

// The checks of Accept, in order; the date is checked against the financial year.
std::optional<ServiceRefusal> checkServiceRecord(db::Connection &cnn, const ServiceEntry &entry);

struct ServiceSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    ServiceRefusal refusal;          // Refused
    QString error;                   // Failed: why
    std::vector<SalaryLine> lines;   // Saved: the lines as stored (formulas evaluated again)
    SalaryTotals totals;             // Saved: the totals as stored
    qint64 stamp = 0;                // Saved: the stamp written, which its screen keeps
};

// Saves the record in one transaction: the checks again; for a new record (`asNew`)
// the number still unsaved and not held by another desktop; the formula lines
// evaluated again; the lines replaced (RecPos 1..n); the header with totals summed
// from those lines (blank remarks clear the stored ones); then the audit row.
ServiceSaveOutcome SaveServiceRecord(db::Connection &cnn, const ServiceEntry &entry, bool asNew);

// A record as stored, for the screen: codes with their names.
struct ServiceRecord {
    bool found = false;
    ServiceEntry entry;      // fromDate "dd/mm/yyyy"
    SalaryTotals totals;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
ServiceRecord LoadServiceRecord(db::Connection &cnn, const QString &numberText);

// Deletes the record: refused while a salary sheet names it; else the recycle-bin
// copy (header and lines), the rows and the audit row, in one transaction. A number
// with no record is NotFound and nothing is written. With `shownStamp` (the stamp the
// screen loaded), refused (InUse, in the words of ServiceEntry::stamp) when the stored
// record is no longer the one loaded.
masters::DeleteOutcome DeleteServiceRecord(db::Connection &cnn, const QString &numberText,
                                           std::optional<qint64> shownStamp = std::nullopt);

// One row of the record list (F2): records whose employee, type, department and
// designation all exist, by Fromdate then Sno.
struct ServiceListRow {
    QString number, fromDate, employee, type, department, designation;
    QString earnings, deductions, net, remarks;
};
std::vector<ServiceListRow> ShowServiceRecordList(db::Connection &cnn);

// The record in force for an employee at a date.
struct RecordInForceRow {
    qint64 sno = 0;
    qint64 empno = 0;
    Date fromDate;
    qint64 emptype = 0;
    qint64 department = 0;
    qint64 designation = 0;
    QString dcbasis;
    Money netSalary;
};
std::optional<RecordInForceRow> RecordInForce(db::Connection &cnn, qint64 empno, const Date &date);
// The record in force of every employee that has one at the date, by Empno, in one query.
std::map<qint64, RecordInForceRow> RecordsInForce(db::Connection &cnn, const Date &date);

// The service record print: its report code (an unnumbered print form found by name)
// and its eight statements joined by "::", the number bound as the whole number it
// was parsed to.
inline constexpr const char *kServiceRecordReportCode = "SERVICE RECORD";
QString serviceRecordQueryList(qint64 number);

// The uses of a service record's number and of the masters its lines name, and the
// service record print form.
void registerServiceRecordData();

} // namespace raridi::staff
