#pragma once
// Salary sheets (tables EmpWork and EmpWorkdetail): the pay of one work month for the
// employees marked on the sheet, per salary head, posted to the ledger under
// "ESALARY" followed by the sheet's number. The sheet is a plain model here; the
// salary preparation screen shows it and the save reads it. Nothing here touches a
// widget.
//
// A row is one employee, built from the service record in force on the month's first
// day: each line of it fills its head's group (full amount, and for a line counted by
// days the amount per day, rounded to paise), the month's loan instalments add to
// their heads as deductions. With the credited days known, a head counted by days pays
// its full amount less the per-day amount for each working day not credited. Days are
// kept in hundredths of a day.

#include "common/DocumentStore.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace raridi::staff {

inline constexpr const char *kSalarySheetBinLocation = "SALARY PREPERATION";
inline constexpr const char *kSalarySheetReportCode = "SALARY SHEET";
inline constexpr int kSalarySheetFormNo = 26;

// "ESALARY" followed by the number.
QString salaryReference(qint64 number);

// Days in hundredths as the sheet writes them: "26", "25.5", "0.25".
QString daysText(qint64 hundredths);
// A typed day count: empty for an empty text, nothing for a text that is no number
// of at most two decimals.
std::optional<qint64> parseDays(const QString &text, bool *ok);

struct SalaryHead {
    qint64 pcode = 0;
    QString shortName; // the column heading
    QString type;      // "E" or "D"
};

struct SalaryCell {
    bool present = false; // the row has this head
    QString type;
    Money amount;  // the pay
    Money perDay;  // 0: not counted by days
    Money full;    // before the cut for days not credited
};

struct SalaryRow {
    qint64 empno = 0;
    QString name, department, designation;
    qint64 statusNo = 0;
    Date recordDate;
    qint64 wdays = 0;                // hundredths
    std::optional<qint64> crdays;    // hundredths; empty: none known
    std::vector<SalaryCell> cells;   // one per head of the sheet
    Money net;
    bool marked = false;
};

struct SalarySheetModel {
    std::vector<SalaryHead> heads;
    std::vector<SalaryRow> rows;
    // The loan instalments that the fill deducted, by employee and head (FillSalarySheet):
    // the save deducts them only while the loans still hold them. Empty for a stored sheet
    // shown again, whose deductions keep their loans.
    std::map<std::pair<qint64, qint64>, Money> loanInstalments;

    int markedCount() const;
    Money markedTotal() const;
    // The group of a head: the account with the type, else the account's first group.
    int headIndex(qint64 pcode, const QString &type) const;
};

// The pay of a row again from its full amounts, per-day amounts and days; the net.
void RecomputeSalaryRow(SalaryRow &row);

// Every head that a service record line or a loan names: earnings first, then
// deductions, each by account. A head whose account is missing from Party still has
// its group (headed by its account number).
std::vector<SalaryHead> SalaryHeads(db::Connection &cnn);

struct SalaryMonth {
    qint64 number = 0;
    QString name;
    Date from, to;
    qint64 totalDays = 0, offDays = 0; // whole days; off = Sundays + holidays
    qint64 workingDays() const { return totalDays - offDays; }
};
std::optional<SalaryMonth> ReadSalaryMonth(db::Connection &cnn, qint64 number);

// A fresh sheet for the month: one row per employee who has not left, from the record
// in force on the month's first day, newest record first.
SalarySheetModel FillSalarySheet(db::Connection &cnn, const SalaryMonth &month);

// ---- saving -------------------------------------------------------------------------

enum class SalaryField { None, Number, Date, WorkMonth, Grid };
struct SalaryRefusal {
    QString message;
    SalaryField focus = SalaryField::None;
};

struct SalarySheetEntry {
    QString number;        // Text1
    QString date;          // MaskEdBox1, dd/mm/yyyy
    QString workMonthName; // Text9
    QString workMonthNo;   // Text2
    bool isNew = true;     // a new sheet (else a stored one)
    const SalarySheetModel *sheet = nullptr;
    // A stored sheet's stamp as its screen loaded it (StoredSalarySheet::stamp): the save
    // writes over only that sheet, refused "Emp-Work No. 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it and saved another under its number. None:
    // any stored sheet.
    std::optional<qint64> stamp = std::nullopt;
};

// The checks before the question: number, zero, date, the year, work month.
std::optional<SalaryRefusal> checkSalarySheet(db::Connection &cnn, const SalarySheetEntry &entry);

using SalarySaveOutcome = common::SaveOutcomeOf<SalaryRefusal>;
// One transaction while the saves of salary sheets take turns: the checks again; a
// new sheet's number not saved meanwhile, a stored one not deleted meanwhile; every
// marked employee with a ledger account and on no other sheet of the month; then the
// rows, the ledger lines, the header and the audit row.
SalarySaveOutcome SaveSalarySheet(db::Connection &cnn, const SalarySheetEntry &entry);

// ---- stored sheets ----------------------------------------------------------------------

struct StoredSalarySheet {
    bool exists = false; // the EmpWork row
    Date date;
    qint64 workMonth = 0;
    QString workMonthName;
    qint64 nitem = 0;
    Money total;
    SalarySheetModel sheet; // every stored employee, marked
    qint64 stamp = 0;       // of the sheet's last save (db/TakeForChange.h); 0: none
};
// The sheet and its rows of one moment (db::DocumentMoment).
StoredSalarySheet ShowSalarySheet(db::Connection &cnn, qint64 number);

struct SalaryDeleteOutcome {
    enum Status { Deleted, NotFound, Changed, Failed } status = Failed;
    QString error; // Changed: the refusal shown as it is
};
// The sheet with its rows to the bin, then rows, header, ledger lines and audit, in
// one transaction. Restoring it from the bin posts it again. With `shownStamp` (the
// stamp the screen loaded), refused (Changed, in the words of SalarySheetEntry::stamp)
// when the stored sheet is no longer the one loaded.
SalaryDeleteOutcome DeleteSalarySheet(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);
// The turn the salary sheet saves take, inside the caller's transaction: a loan's deletion
// or correction takes it before it reads what the saved sheets deducted, so that a sheet
// saved at that moment on another desktop is seen. Dropped before the commit.
void takeSalarySheetsTurn(db::Connection &cnn);
void dropSalarySheetsTurn(db::Connection &cnn);

// The list of F2: number, date, work month, employees, total; by number.
std::vector<QStringList> ListSalarySheets(db::Connection &cnn);

// The ledger lines of a stored sheet written again from its rows (the bin's restore).
void PostStoredSalarySheet(db::Connection &cnn, qint64 number);

// The print of a sheet: its nine statements joined by "::", the number bound to the
// first two.
QString salarySheetQueryList();
std::vector<db::Params> salarySheetQueryParams(qint64 number);

// The references to the sheets' codes, the restore step and the print form.
void registerSalaryData();

} // namespace raridi::staff
