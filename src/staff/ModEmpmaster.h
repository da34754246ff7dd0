#pragma once
// Employees (table Empmaster) with their qualification and experience lines, their
// photo and their own ledger account (a Party row): the checks and the save, loading,
// deleting and the list of employees. The Employee Appointment screen (FrmEmpmaster)
// hands these what its boxes hold; nothing here touches a widget.

#include "common/DocumentStore.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

using masters::DeleteOutcome;

// The menu item of the employee screen, whose rights every action meets.
inline constexpr const char *kEmployeeMenuKey = "mnuEmployeemenu(0)";
inline constexpr const char *kAttendanceMenuKey = "mnuEmployeemenu(7)";
inline constexpr const char *kSalaryMenuKey = "mnuEmployeemenu(10)";
// The bio-data print.
inline constexpr const char *kBiodataReportCode = "EMPLOYEE BIODATA";
inline constexpr int kBiodataFormNo = 24;

// One qualification line as the grid holds it (marks formatted "########0.00").
struct QualificationLine {
    QString name;        // shown only
    QString university;
    QString passingYear;
    QString marks;
    QString code;        // Qualification.QualificationCode
};
// One experience line as the grid holds it.
struct ExperienceLine {
    QString name;        // shown only
    QString place;
    QString period;
    QString code;        // Experience.Experienceno
};

// What the screen holds, as typed. Each member names the control it comes from.
struct EmployeeEntry {
    QString number;         // Text1
    QString joiningDate;    // MaskEdBox1, "dd/mm/yyyy" or the blank mask
    QString empCode;        // Text41
    QString name;           // Text2
    QString birthDate;      // MaskEdBox2
    QString fatherName;     // Text13
    QString gender;         // Text47
    QString religionName;   // Text49
    QString religionCode;   // Text22
    QString casteName;      // Text48
    QString casteCode;      // Text21
    QString maritalStatus;  // Text36
    QString epfNo;          // Text44
    QString panNo;          // Text43
    QString esicNo;         // Text45
    QString bankAccount;    // Text42
    QString cAddress1;      // Text5
    QString cAddress2;      // Text6
    QString cCityName;      // Text51
    QString cCityCode;      // Text23
    QString cStateName;     // Text52
    QString cStateCode;     // Text24
    QString cPin;           // Text7
    QString cPhone;         // Text8
    QString pAddress1;      // Text9
    QString pAddress2;      // Text10
    QString pCityName;      // Text37
    QString pCityCode;      // Text25
    QString pStateName;     // Text38
    QString pStateCode;     // Text26
    QString pPin;           // Text11
    QString pPhone;         // Text12
    QString remarks;        // Text16
    QString declaration;    // Text46
    QString accountCode;    // Text29
    QString accountGroup;   // Text30
    std::vector<QualificationLine> qualifications; // MSHFlexGrid1
    std::vector<ExperienceLine> experiences;       // MSHFlexGrid2
    bool photoFlag = false; // Check1
    QByteArray photo;       // Image2, the BMP bytes
    // A stored employee's stamp as the screen loaded it (Empmaster.Changestamp, 0: none):
    // the save and the delete write over only that employee, refused "Emp. No. 3 was
    // changed or deleted on another desktop since this screen showed it: show it again
    // ???" once another desktop saved him. None: any stored one (a caller's own change).
    std::optional<qint64> stamp = std::nullopt;
};

// The field a refusal sends the focus to.
enum class EmployeeField { None, Number, Name, JoiningDate, BirthDate, Gender, Religion, Caste, Marital };

struct EmployeeRefusal {
    QString message;
    EmployeeField focus = EmployeeField::None;
};

// The checks of Accept, in order: a number, a whole number above 0, a name, no other
// employee of that name, both dates given and valid, the date of joining inside the
// financial year, gender, religion, caste, marital status.
std::optional<EmployeeRefusal> checkEmployee(db::Connection &cnn, const EmployeeEntry &entry);

// True when another employee (another number) has the name, compared trimmed and
// without regard to case.
bool IsDuplicateEmployeeName(db::Connection &cnn, const QString &name, const QString &numberText);

// The number typed, when it is a whole number above 0.
std::optional<qint64> parseEmployeeNumber(const QString &text);

struct EmployeeSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    qint64 accountCode = 0; // the account the employee was saved with
    EmployeeRefusal refusal; // Refused
    QString error;           // Failed: why
    qint64 stamp = 0;        // Saved: the employee's new stamp, which the screen keeps
};

// Saves the employee in one transaction: the checks again (the name test sees what
// other desktops committed), for a new entry (`asNew`) the number still unsaved and
// held by this run, the lines replaced, the Empmaster row (blank boxes keep the
// stored values, a blank declaration clears it), the employee's own account, the
// photo when flagged, then the audit row. A stored employee keeps the account its row
// names; a new one gets the screen's code when no account has it, else a fresh code.
EmployeeSaveOutcome SaveEmployee(db::Connection &cnn, const EmployeeEntry &entry, bool asNew);

// An employee as stored, for the screen: codes with their names looked up.
// Found: an Empmaster row exists; the entry's dates "dd/mm/yyyy", empty when none.
using EmployeeRecord = common::StoredEntry<EmployeeEntry>;
// The lines of the number (shown whether or not the employee exists) and the row.
EmployeeRecord loadEmployee(db::Connection &cnn, const QString &numberText);

// Deletes the employee: refused while another record keeps the number or the account
// has ledger lines besides its opening line; else the recycle-bin copy (lines, account,
// photo), the rows, the account's opening line and the audit row, in one transaction.
// With `shownStamp`, refused (InUse, in the words of EmployeeEntry::stamp) when the
// stored employee is no longer the one the screen loaded.
DeleteOutcome DeleteEmployee(db::Connection &cnn, const QString &numberText,
                             std::optional<qint64> shownStamp = std::nullopt);

// One row of the F2 list.
struct EmployeeListRow {
    QString number;
    QString joiningDate;
    QString name;
    QString fatherName;
    QString gender;
    QString maritalStatus;
};
// Employees with a date of joining, by name.
std::vector<EmployeeListRow> listEmployees(db::Connection &cnn);

// The twelve statements of the bio-data print, joined by "::". The number goes in
// as the whole number it was parsed to, never as typed text.
QString biodataQueryList(qint64 number);

// The marks as a line shows them: the leading number of the text, "########0.00".
QString formatMarks(const QString &text);

// Adds the uses of an employee's number by other records (delete check), the restore
// step of a deleted employee, and the bio-data print form.
void registerEmployeeData();

} // namespace raridi::staff
