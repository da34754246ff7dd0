#pragma once
// Printed monthly demand bills and identity cards.
//
// - PrintDemandBills (Fees > "Demand Bill Print"): fee months, classes and sections
//   (and, on request, single students) chosen in the option window; the chosen bills
//   go to print form 11 "DBILL" with nine statements: the bills with the student's
//   other dues, their lines, accounts, the heading lines, fee months, students with
//   their dues, classes, sections, and per bill the earlier dues and late fine days.
// - The bill sheets: the same facts and the same net payable as the printed bill
//   (earlier dues, other dues, late fine), as paginated text (layout RPTDBILL) in the
//   desktop's file <home>/Demandbills<computer>.txt, opened or printed.
// - PreviewDemandBill: bills just made, shown in the viewer (layout RPTDEMANDBILL).
// - PrintIdentityCards (Student > "Identity Card Preview"): cards with photos
//   (layout IDCARD, the photo handler on its detail section "D").
//
// Every layout is opened from the report folder before anything runs; a design saved
// in the viewer replaces the layout that was used. Chosen codes reach the statements
// as bound values. The statements are built here and run by the callers, so tests and
// benchmarks read the same tables the printouts get.

#include "db/Connection.h"
#include "db/Date.h"
#include "report/DataTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace raridi::report {
class Report;
}

namespace raridi::fees {

inline constexpr const char *kDemandBillPrintMenuKey = "mnuMreceipt(4)";
inline constexpr const char *kIdentityCardMenuKey = "mnuAdmission(6)";
inline constexpr const char *kClassBillSheetMenuKey = "mnuFeeBillSheet(0)";
inline constexpr const char *kStudentBillSheetMenuKey = "mnuFeeBillSheet(1)";
inline constexpr const char *kDemandBillReportCode = "DBILL";
inline constexpr int kDemandBillFormNo = 11;
inline constexpr const char *kDemandBillLayout = "DBILL";
inline constexpr const char *kBillSheetLayout = "RPTDBILL";
inline constexpr const char *kBillPreviewLayout = "RPTDEMANDBILL";
inline constexpr const char *kIdentityCardLayout = "IDCARD";
// What the single bill preview is called when it cannot be shown.
inline constexpr const char *kBillPreviewTitle = "Demand Bill Preview";

// A list of statements with the values bound to each, in table order.
struct StatementList {
    QStringList sql;
    std::vector<db::Params> params;
    void add(const QString &statement, db::Params values = {});
    QString joined() const; // "::"-joined, as the report runner takes it
    QList<report::DataTable> run(db::Connection &cnn, QStringList *problems = nullptr) const;
};

// ---- "DBILL" ---------------------------------------------------------------------------

// The nine statements of the bills of the fee months and students.
StatementList demandBillStatements(db::Connection &cnn, const std::vector<qint64> &feeMonths,
                                   const std::vector<qint64> &admissionNos);

// The selection of the printout: the option window's first pass (and second, with
// "Selection of Students" ticked), then the report runner. Nothing chosen ends silently.
void PrintDemandBills(QWidget *parent = nullptr);
// The selection alone: the chosen fee months and students, both empty when the clerk
// rejected a pass or nothing came out.
struct DemandBillChoice {
    std::vector<qint64> feeMonths;
    std::vector<qint64> admissionNos;
};
DemandBillChoice ChooseDemandBills(QWidget *parent = nullptr);
// The report runner's print option window, then the chosen output.
void PrintDemandBillsOfStudents(const std::vector<qint64> &feeMonths, const std::vector<qint64> &admissionNos);

// The students with a bill of the chosen months whose current class (and section, when
// sections are given: the clerk ticked some) is chosen: (admission number, name), without
// repeats. Without sections every student of the classes counts, one without a section too.
struct BilledStudent {
    qint64 admissionNo = 0;
    QString name;
};
std::vector<BilledStudent> studentsToBill(db::Connection &cnn, const std::vector<qint64> &feeMonths,
                                          const std::vector<qint64> &classes,
                                          const std::optional<std::vector<qint64>> &sections);

// ---- bill sheets -----------------------------------------------------------------------

struct BillSheetRequest {
    qint64 feeMonth = 0;             // 0: every fee month
    std::vector<qint64> classes;     // empty: every class
    std::vector<qint64> students;    // empty: the class sheet
};

struct BillSheetTables {
    // The nine of the layout, in order (the bills with their students' other dues,
    // Opdues and Admdues), then the tenth: each bill's earlier dues and late fine
    // figures as the printed bill's ninth table has them.
    QList<report::DataTable> tables;
    qint64 bills = 0, lines = 0, dues = 0;
    int headerFooterLines = 0;       // the MFBHF lines holding text
    Date referenceDate;              // student sheets: the latest date of the selected bills
};
BillSheetTables billSheetTables(db::Connection &cnn, const BillSheetRequest &request);

// What a sheet of the request holds: its bills, and the fee months and classes they are of.
struct BillSheetScope {
    qint64 bills = 0, months = 0, classes = 0;
};
BillSheetScope billSheetScope(db::Connection &cnn, const BillSheetRequest &request);

// N = B x (20 + H) + D + L + 2: a sheet holds every bill on one page. D counts every
// dues row of the table, also those of bills not printed, so N is the most the sheet
// takes; the sheet's page ends at its last printed line.
qint64 billSheetPageLength(qint64 bills, int headerFooterLines, qint64 duesRows, qint64 billLines);

// <home>/Demandbills<computer>.txt; "" with the reason in *error when the home folder is
// not the user's own.
QString billSheetFile(QString *error = nullptr);

struct BillSheetOutcome {
    QString file;           // written, empty when nothing was
    qint64 linesPerPage = 0; // the page length of the file: its printed lines when it is one page
    bool handedOn = false;  // opened or printed
    QString error;          // shown to the clerk
};
// Writes the sheet and opens it (print false) or prints it. A layout that cannot be
// opened, or a file that cannot be written, is reported and nothing is handed on.
BillSheetOutcome PrintBillSheets(const BillSheetRequest &request, bool print);
BillSheetOutcome PrintClassBillSheets(qint64 feeMonth, const std::vector<qint64> &classes, int printFlag);
BillSheetOutcome PrintStudentBillSheets(const std::vector<qint64> &students, qint64 feeMonth, qint64 classCode,
                                        int printFlag);

// ---- the lists of the bill print windows -------------------------------------------------

struct CodeName {
    qint64 code = 0;
    QString name;
};
// The fee months that have bills.
std::vector<CodeName> billedFeeMonths(db::Connection &cnn);
// Every class, as the table gives them.
std::vector<CodeName> allClasses(db::Connection &cnn);
// The classes billed in the fee month (none for 0).
std::vector<CodeName> billedClasses(db::Connection &cnn, qint64 feeMonth);
// A line per bill of the month and class whose student is still in that class (and,
// with a section, in that section), by name; code: the admission number.
std::vector<CodeName> billedStudents(db::Connection &cnn, qint64 feeMonth, qint64 classCode, bool bySection,
                                     qint64 sectionCode);

// ---- single bill preview --------------------------------------------------------------

// The nine tables of the preview: the students' bills (of the month and class when
// given, 0: not given), the lines of those bills, accounts, heading lines, fee months,
// students, classes, sections and each student's dues up to the bill of the month (that
// bill and the bills before it, fees::billComesBefore). The statements that failed go to
// *problems.
QList<report::DataTable> demandBillPreviewTables(db::Connection &cnn, const std::vector<qint64> &admissionNos,
                                                 qint64 feeMonth, qint64 classCode, QStringList *problems = nullptr);
// Shows the bills in the viewer (modal). A layout that cannot be opened, a statement that
// failed, no student or no bill to show is said instead (output::previewReport); true
// when the viewer was shown.
bool PreviewDemandBill(const std::vector<qint64> &admissionNos, qint64 feeMonth, qint64 classCode);

// ---- identity cards --------------------------------------------------------------------

QList<report::DataTable> identityCardTables(db::Connection &cnn, const std::vector<qint64> &classes,
                                            const std::vector<qint64> &sections, QStringList *problems = nullptr);
// The cards of the classes (and sections, when any), fed and with the photo handler
// attached for as long as the report lives; nullptr with the reason in *error.
struct IdentityCards {
    std::unique_ptr<report::Report> report;
    QString layoutPath;
    QList<report::DataTable> tables; // as fed
    QStringList problems;            // the statements that failed
    std::shared_ptr<void> photos; // the handler the report's hook calls
};
IdentityCards openIdentityCards(db::Connection &cnn, const std::vector<qint64> &classes,
                                const std::vector<qint64> &sections, QString *error);
void PrintIdentityCards(QWidget *parent = nullptr);

} // namespace raridi::fees
