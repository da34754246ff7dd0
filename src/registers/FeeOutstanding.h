#pragma once
// The fee outstanding and demand bill reports of the general report window (F10 >
// Reports > Account Reports, and Sales > Sales Outstandings). Each report reads its
// rows into plain records (read...), lays them out on the report frame
// (output/ReportFrame.h) in a pure function (build...), and is run from its menu item
// by the routines of ModStudentReports.h. Nothing is written.
//
//   auto bills = readOutstandingByMonth(cnn, {4, 5});       // fee month numbers
//   output::ReportList list = buildOutstandingByMonth(bills);
//
// Groups go by codes (fee month number, class and section code, admission number) and
// show names; a student is shown as "name, two blanks, admission number" (empty when
// either is missing).

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "registers/RecordStep.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::registers {

// One demand bill (this year's, or one carried over from the year before) with its
// student's present class and section.
struct OutstandingBill {
    qint64 sno = 0;
    Date sdate, duedate;
    qint64 feemonthNo = 0;
    QString feemonthName;
    qint64 classCode = 0;  // the student's present class; 0: none
    QString className;
    qint64 sectionCode = 0; // 0: none
    QString sectionName;
    QString student;       // "name  number"
    QString fatherName, regdNo, rollNo;
    Money gross;
    std::optional<Money> paid; // none: nothing recorded (NULL)
};

// "name  number", empty when either is missing.
QString studentCaption(const QString &name, const std::optional<qint64> &admissionNo);
// Days from a date to today, when above 0 (else empty): the "Late" cells.
QString lateDays(const Date &due, const Date &billDate);

// Monthly fee outstanding: the unpaid bills of the fee months, by month: this year's and
// those carried over from earlier years (read as readOutstandingByMonthClass reads them),
// each under its own fee month.
std::vector<OutstandingBill> readOutstandingByMonth(db::Connection &cnn, const QList<qint64> &months);
output::ReportList buildOutstandingByMonth(const std::vector<OutstandingBill> &bills, const RecordStep &recordStep = {});

// Fee outstanding by month and class: the unpaid bills, carried over and this year's,
// of the classes (the class stored on the bill) and fee months. The carried bills are
// read where the money receipt takes them (the pupils' opening-balance rows of type "M",
// as paid by the receipts), so that a bill carried at two closings in a row is listed
// as her open items show it; one whose class no row keeps goes under her present class.
std::vector<OutstandingBill> readOutstandingByMonthClass(db::Connection &cnn, const QList<qint64> &classes,
                                                         const QList<qint64> &months);
output::ReportList buildOutstandingByMonthClass(const std::vector<OutstandingBill> &bills,
                                                const RecordStep &recordStep = {});

// Demand bills summary: every bill of the classes and fee months, paid or not, fee
// months by name.
std::vector<OutstandingBill> readDemandBills(db::Connection &cnn, const QList<qint64> &classes,
                                             const QList<qint64> &months);
output::ReportList buildDemandBillSummary(const std::vector<OutstandingBill> &bills, const RecordStep &recordStep = {});

// Students outstanding by class: a student's debits and credits on his own ledger
// account in the period.
struct StudentBalance {
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0;
    QString sectionName;
    qint64 admissionNo = 0;
    QString name, fatherName, regdNo, rollNo;
    Money dr, cr;
};
// Classes in the order given.
std::vector<StudentBalance> readStudentBalances(db::Connection &cnn, const QList<qint64> &classes, const Date &from,
                                                const Date &to);
output::ReportList buildStudentBalances(const std::vector<StudentBalance> &rows, const RecordStep &recordStep = {});
// "<amount> Dr " when the debits are more, else "<amount> Cr ".
QString balanceText(Money dr, Money cr);

// Sales outstanding: every unpaid sale invoice to a student's own account.
struct UnpaidInvoice {
    qint64 admissionNo = 0;
    QString name, className, sectionName, regdNo, rollNo;
    qint64 sno = 0;
    Date sdate;
    Money payable, paid;
};
std::vector<UnpaidInvoice> readSalesOutstanding(db::Connection &cnn);
output::ReportList buildSalesOutstanding(const std::vector<UnpaidInvoice> &rows, const RecordStep &recordStep = {});

// ---- The fee-head cross-tabs ----
enum class CrossTabReport {
    Structure,   // the demand per head
    Detail,      // demand and paid per head
    Outstanding, // demand, paid and dues per head, unpaid bills only
};
const output::CrossTab &crossTabOf(CrossTabReport report);

struct CrossTabBill {
    qint64 sno = 0;
    Date sdate;
    qint64 feemonthNo = 0;
    QString feemonthName;
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0;
    QString sectionName;
    QString student;
    std::vector<Money> values; // CodePivot::crossTabValues: per head, the values read
};
struct CrossTabData {
    output::CodePivot pivot;    // the heads found in the chosen bills' lines
    std::vector<CrossTabBill> bills;
};
// The heads and the bills in one moment of the data file: every line's head is a column.
CrossTabData readCrossTab(db::Connection &cnn, CrossTabReport report, const QList<qint64> &classes,
                          const QList<qint64> &months);
output::ReportList buildCrossTab(CrossTabReport report, const CrossTabData &data,
                                 const output::HeadingMeasure &measure, const RecordStep &recordStep = {});

} // namespace raridi::registers
