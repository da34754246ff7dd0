#pragma once
// The special reports of the main window's "Special Reports" menu, printed through
// their layouts: the admission register with photographs, the daily collection
// register of a period, the student dues list, the fee ledgers by class and by student
// and the monthly report. Each builds its tables here (bound statements and grouped
// queries, pivoted in the program), and hands them to the report runner in its
// layout's order; nothing is written to the data file.
//
//   auto tables = collectionRegisterTables(cnn, from, to);   // the six tables, the heads, the period
//   output::RunPrintFormReport("COLL", kCollectionRegisterForm, tables, "", cnn);
//
// Tables linked to the first one carry only its linked rows (the students of the
// receipts, the receipts of the ledger's items ...). A failing statement throws
// db::Error; the menu items then say "<title> Not Shown: <reason> ???" and print nothing.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "picklists/Criteria.h"
#include "report/DataTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace raridi::report {
class Report;
}

namespace raridi::registers {

inline constexpr const char *kSpecialAdmissionRegisterKey = "mnuSpecialReport(0)";
inline constexpr const char *kCollectionRegisterKey = "mnuSpecialReport(1)";
inline constexpr const char *kFeeLedgerClassWiseKey = "mnuSpecialReport(3)";
inline constexpr const char *kFeeLedgerStudentWiseKey = "mnuSpecialReport(4)";
inline constexpr const char *kStudentDuesListKey = "mnuSpecialReport(5)";
inline constexpr const char *kMonthlyReportKey = "mnuSpecialReport(7)";

inline constexpr int kCollectionRegisterForm = 41;
inline constexpr int kFeeLedgerClassWiseForm = 42;
inline constexpr int kStudentDuesListForm = 43;
inline constexpr int kFeeLedgerStudentWiseForm = 44;
inline constexpr int kMonthlyReportForm = 51;
inline constexpr const char *kAdmissionRegisterLayout = "ADMREGISTER";

// ---- the criteria window's grids ---------------------------------------------------
enum class WhenNoneTicked { EveryRow, NoCondition };
// The codes of a check-list grid's chosen rows in `column` (numeric values, bound): the
// ticked rows, or when none is ticked every row (EveryRow) or no condition at all
// (NoCondition: nothing returned).
std::optional<picklists::InList> ReadChosenCodes(const picklists::CriteriaGrid &grid, int column,
                                                 WhenNoneTicked rule);

// The classes (grid 1) and sections (grid 2) of the dues list and the class-wise ledger.
picklists::CriteriaParams classSectionCriteria();
// The student grid of the student-wise ledger.
picklists::CriteriaParams studentCriteria();

// The students a report takes, by their present record in Admission ("A"): a condition
// and its values. Empty sql: every student.
struct StudentCondition {
    QString sql; // "A.Classcode IN (?, ?) AND A.Sectioncode IN (?)"
    db::Params params;
};
StudentCondition classSectionCondition(const picklists::InList &classes, const std::optional<picklists::InList> &sections);
StudentCondition studentListCondition(const std::optional<picklists::InList> &students);

// ---- the settings' fee-head columns -----------------------------------------------------
struct FeeSettings {
    QList<qint64> feeColumns; // Fee1 .. Fee20 as stored (0: none)
    qint64 transportFee = 0;
    qint64 tuitionFee = 0;
    qint64 pupilsFee = 0;
};
FeeSettings readFeeSettings(db::Connection &cnn);

// ---- the printouts' tables ----------------------------------------------------------------
// Receipts of the period; Sno, Fee1 .. Fee20 per receipt; their students; classes;
// sections; MFBHF; the heads' names (Fee1 .. Fee20, one row); the period itself
// (Fromdate, Todate, one row).
QList<report::DataTable> collectionRegisterTables(db::Connection &cnn, const Date &from, const Date &to);
// Unpaid bills and admission fees of the students; their students; classes; sections;
// fee months; MFBHF.
QList<report::DataTable> duesListTables(db::Connection &cnn, const StudentCondition &students);
// Every bill and admission fee of the students; fee months; students; classes;
// sections; MFBHF; receipts per item; running transport services; with `heads` the
// fee-head lines and the heads (student-wise ledger).
QList<report::DataTable> feeLedgerTables(db::Connection &cnn, const StudentCondition &students, bool heads);

struct FeeMonthChoice {
    qint64 number = 0;
    QString name;
    Date from, to;
};
// The monthly report's tables: Table14, Table11, Table12, Table17, Table13, Table15,
// MFBHF, Raridi.
QList<report::DataTable> monthlyReportTables(db::Connection &cnn, const FeeMonthChoice &month);
// The fee month of a number; nothing when it is gone.
std::optional<FeeMonthChoice> readFeeMonth(db::Connection &cnn, qint64 number);

// The admission register's five tables: the students of the classes named (all when
// none), Class twice, Occupation, MFBHF.
QList<report::DataTable> admissionRegisterTables(db::Connection &cnn, const QStringList &classNames);

// ---- the menu items ----------------------------------------------------------------------
void PrintSpecialAdmissionRegister();
void PrintDailyCollectionRegister();
void PrintFeeLedgerClassWise();
void PrintFeeLedgerStudentWise();
void PrintStudentDuesList();
void PrintMonthlyReport();

// Declares forms 41 to 44 and 51 with their layouts.
void registerSpecialReportForms();

} // namespace raridi::registers
