#pragma once
// Monthly demand bills: what each student of a class owes for a fee month.
//
// A run bills the ticked students of a class for one fee month. Everything a bill
// depends on is read once per run (loadRunSources) and every bill is then decided in
// memory by buildDemandBill from plain values; saveDemandBillRun writes the bills,
// one transaction per student: its lines, header, audit row and ledger line "MFee"
// followed by the bill number. The unique index on (Admissionno, Feemonth) refuses a
// student billed meanwhile by another desktop: that student is rolled back alone and
// named in the outcome. Each student is judged again in the transaction that bills her,
// her admission row held till its end: still in the run's class and the section read,
// not left, her ledger account the one read and on file; a student moved meanwhile (a
// promotion on another desktop) is not billed and is named in the outcome.
//
// Nothing here touches a widget; the demand bill screen and the benchmarks drive it.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kDemandBillMenuKey = "mnuMreceipt(3)";
inline constexpr const char *kDemandBillRecordType = "Student Demand Bill";
inline constexpr const char *kDemandBillLocation = "STUDENT DEMAND BILL";

// The ledger reference of a bill: "MFee" followed by its number.
QString demandBillReference(qint64 sno);
// The bill's ledger line, by the demand bill's posting rule (accounts/DocumentPostings.h):
// the student's account debited with the bill's gross, "FEE FOR MONTH " + the month.
void postBillLine(db::Connection &cnn, qint64 account, qint64 sno, const Date &date, Money gross, const QString &feeMonthName);

// ---- a bill's earlier bills --------------------------------------------------------------

// What a bill owes from before it (its Earlier Dues, and the days its late fine counts)
// comes from its earlier bills: the same student's other bills that come before it in
// the order of their fee months (each month placed by its first day; a bill whose month
// has no row, by its own date), then of their dates, then of their numbers. So two bills
// made the same day follow their months, and a December bill made after January's is
// still January's earlier bill. One rule for every bill that is printed or previewed.
//
//   "FROM " + placedBills() + " B INNER JOIN " + placedBills() + " E ON " + billComesBefore("E", "B")
//
// The demand bills with each one's place: every column of StudentFeestruct and Placed.
QString placedBills();
// Bill `earlier` comes before bill `bill` of the same student (aliases of placedBills()).
QString billComesBefore(const QString &earlier, const QString &bill);

// ---- periodic charges -----------------------------------------------------------------

// What decides when a periodic charge last fell: the latest bill of the student with a
// line of the fee head (null when none), whether the student's admission fee holds the
// head, and the admission date.
struct PeriodicHistory {
    Date lastBillWithHead;
    bool headInAdmissionFee = false;
    Date admissionDate;
};

// Whether a periodic charge (transport, hostel, library) falls on a bill of the date.
// The charge started on the latest bill holding the head, else on admission when the
// admission fee holds it, else on the service's own start date; it is next due on the
// first of the month in which start + period falls. Period units: "YYYY" years, "M"
// months, "D" days. An unknown or empty unit, no period length or no start date: due.
bool IsPeriodicFeeDue(const PeriodicHistory &history, const Date &billDate, std::optional<int> periodLength,
                      const QString &periodUnit, const Date &serviceStart);
// A student's history of one fee head, read from the data file.
PeriodicHistory ReadPeriodicHistory(db::Connection &cnn, qint64 admissionNo, qint64 feeHead);

// ---- standing discounts ----------------------------------------------------------------

// A standing discount row: percentage when above 0, else the amount.
struct DiscountRow {
    double percent = 0;
    Money amount;
};
// The standing discount rows that apply to one student: the staff-ward plan (by fee
// head) and the student's own manual discounts (by fee head).
struct StandingDiscounts {
    std::map<qint64, DiscountRow> staffPlan;
    std::map<qint64, DiscountRow> manual;
};
// The discount on a fee head for a student of the ward type, over the rows handed in
// (a bill run reads them once): S the staff plan's row (else the staff-ward percent of
// the tuition head), H half and F all of the tuition head, M the student's own row, any
// other ward type (lower case included: the letter is compared as stored) none. A row
// with a percent above 0 gives that percent of the amount, else its amount as stored;
// nothing is capped. Percents are worked on the paise in double precision and rounded
// half away from zero (1001.00 x 50 % = 500.50). The one-student form that reads the
// rows itself is in fees/ModFeediscountmaster.h.
Money GetFeeHeadDiscount(const QString &wardType, qint64 feeHead, Money amount, qint64 tuitionHead,
                         double staffWardPercent, const StandingDiscounts &discounts);
// A standing discount row read from its Disper and Disamt columns (firstColumn and the
// next); a row without the value that decides throws db::Error.
DiscountRow discountRowOf(const db::Recordset &rs, int firstColumn);
// Every StaffDis row by fee head (the first row read of a head counts).
std::map<qint64, DiscountRow> readStaffDiscountRows(db::Connection &cnn);

// ---- building a bill -------------------------------------------------------------------

// The settings a run reads once (Raridi).
struct BillSettings {
    qint64 transportHead = 0;
    qint64 hostelHead = 0;
    qint64 libraryHead = 0;
    qint64 tuitionHead = 0;
    double staffWardPercent = 0;
    qint64 projectHead = 0;
    qint64 feeGroup = 0; // account group whose accounts are fee heads
};
BillSettings readBillSettings(db::Connection &cnn);

// A shared fee line of the run: the fee head, the fee before discount, and the paid
// amount (0 on a new bill).
struct BillGridLine {
    qint64 feeno = 0;
    QString particulars;
    Money feeAmt;
    Money discount; // modify only: as shown
    Money amount;   // modify only: as shown
    Money paid;
};

struct TransportService {
    Date fromDate;
    Money charge;
};
struct HostelService {
    Date checkinDate;
    Money charge;
    std::optional<int> period;
    QString periodType;
};
struct LibraryCard {
    Date issueDate;
    Date validUpto;
    Money fee;
    std::optional<int> period;
    QString periodType;
};
struct ExtraFeeCharge {
    qint64 feeno = 0;
    Money amount;
};

// One student of a run, with everything the bill depends on.
struct StudentToBill {
    qint64 admissionNo = 0;
    QString name;
    qint64 account = 0;      // Admission.Pcode
    qint64 sectionCode = 0;  // Admission.Sectioncode as the run read it (0: none)
    QString wardType;
    Money projectFee;        // the project fee plan's amount for the student (0 none)
    std::optional<TransportService> transport;
    std::optional<HostelService> hostel;
    std::vector<LibraryCard> libraryCards; // the first one valid after the bill date is used
    std::vector<ExtraFeeCharge> extraFees;  // of the month and of month 0, in entry order
    StandingDiscounts discounts;
    std::map<qint64, Date> lastBillByHead;  // latest bill date holding each periodic head
    std::set<qint64> admissionFeeHeads;
    Date admissionDate;
};

// The vehicle fee discount of the screen: when on with a percentage above 0, the
// transport charge's discount is that percentage of it instead of the standing one.
struct VehicleDiscount {
    bool on = false;
    double percent = 0;
};

struct BillLine {
    qint64 feeno = 0;
    Money feeAmt;
    Money discount;
    Money amount;
    Money paid;
};
struct BillDraft {
    std::vector<BillLine> lines;
    Money total;
    Money discount;
    Money gross;
};

// The bill of one student: the project fee alone for a project student with a plan
// amount; else the shared lines less the standing discount, the transport, hostel and
// library charges due, and the extra fees. A fee head discounted to its whole fee (or
// with no fee) is left off. No line: an empty draft, no bill.
BillDraft buildDemandBill(const BillSettings &settings, const StudentToBill &student,
                          const std::vector<BillGridLine> &grid, const Date &billDate,
                          const VehicleDiscount &vehicle);

// ---- a run ------------------------------------------------------------------------------

// Reads the students (by admission number, in the order given) with their services,
// extra fees of the month, standing discounts, last bills and admission fee heads, in a
// few statements for the whole run. Tables of areas the data file lacks give nothing.
// A student asked for who is no longer in the class is read with no account: the run
// does not bill her.
std::vector<StudentToBill> loadRunSources(db::Connection &cnn, const std::vector<qint64> &admissionNos,
                                          qint64 classCode, qint64 feeMonth);

struct RunRequest {
    qint64 classCode = 0;
    qint64 feeMonth = 0;
    QString feeMonthName;
    Date billDate;
    Date dueDate; // null: none
    QString remarks;
    std::vector<BillGridLine> lines;
    VehicleDiscount vehicle;
    std::optional<qint64> firstNumber; // a number this desktop already holds
};

struct RunOutcome {
    std::vector<qint64> billNumbers;      // in the order written
    std::vector<qint64> billedStudents;   // their admission numbers
    QStringList alreadyBilled;            // names of students billed meanwhile
    // Students not billed for they moved since the run read them, each in words: "PUPIL 4
    // moved to UKG meanwhile: not billed" (also "left the school", "moved to section B",
    // "has no ledger account").
    QStringList movedMeanwhile;
    std::vector<qint64> noLines;          // students for whom no line came out
    bool cancelled = false;
    QString error;                        // a failure: the database's message; the run stopped
    // The last bill whose commit's answer was lost with the server, whatever the look-up
    // found (db::lostCommitNews): saved (it is then in billNumbers and the run went on),
    // not saved, or not known (the run stopped there).
    struct CutBill {
        qint64 sno = 0;
        qint64 admissionNo = 0;
        QString name;
    };
    std::optional<CutBill> cut;
    int standing() const { return int(billNumbers.size()); }
};

// Progress: called after each student with (done, total, saved: the bills written so
// far); false stops the run there (the bills written stand).
using RunProgress = std::function<bool(int done, int total, int saved)>;

// The refusal of a pupil's bill that would hold a line of no fee head: her bus place,
// hostel place or library card while the school's settings name no fee account for it
// ("No Transport Fee Account In School Settings: The Bus Place Of ASHA Cannot Be Billed
// ???"). The bill run and the monthly fee receipt refuse such a charge in these words.
QString unsetFeeAccountRefusal(const BillSettings &settings, const StudentToBill &student);

RunOutcome saveDemandBillRun(db::Connection &cnn, const BillSettings &settings, const RunRequest &request,
                             const std::vector<StudentToBill> &students, const RunProgress &progress = {});

// ---- a stored bill -----------------------------------------------------------------------

struct StoredBillLine {
    qint64 feeno = 0;
    QString particulars;
    Money feeAmt;
    Money discount;
    Money amount;
    Money paid;
};
struct StoredBill {
    bool found = false;
    qint64 sno = 0;
    Date sdate;
    qint64 admissionNo = 0;
    QString studentName;
    qint64 account = 0;
    qint64 classCode = 0;
    QString className;
    qint64 feeMonth = 0;
    QString feeMonthName;
    Date dueDate;
    int nitems = 0;
    Money total, discount, gross, paid;
    QString remarks;
    qint64 stamp = 0; // of the bill's last save (db/TakeForChange.h); 0: none
    std::vector<StoredBillLine> lines; // in written order
};
// The bill with its lines, of one moment (db::ReadSnapshot, outside a transaction).
StoredBill loadDemandBill(db::Connection &cnn, qint64 sno);

// A modify of a shown bill: the lines as they stand, the header's date, due date
// (null keeps the stored one) and remarks (blank keeps them), posted with its Gross.
struct ModifyRequest {
    qint64 sno = 0;
    Date billDate;
    Date dueDate;
    QString remarks;
    QString feeMonthName;
    std::vector<BillGridLine> lines;
    Money paidWhenShown; // the header's Paid when the bill was shown
    std::vector<Money> linePaidWhenShown;
    // The bill's stamp when it was shown: refused ("Demand Bill 41 was changed or deleted
    // on another desktop since this screen showed it: show it again ???") when the stored
    // bill bears another (corrected, or deleted and another pupil's billed under its
    // number). Nothing: not judged by the stamp.
    std::optional<qint64> stampWhenShown;
};
struct BillOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    QString message;
};
BillOutcome modifyDemandBill(db::Connection &cnn, const ModifyRequest &request);

// A stored bill's lines made the `wanted` ones in place, inside the caller's transaction,
// its lines taken first (db::takeForChange): the k-th wanted line of a fee head is the
// k-th stored line of that head (in written order), its amounts rewritten and its Paid
// kept, for what receipts and discounts wrote into it (a receipt waiting for that row
// then writes the row as it now stands); a wanted line with no stored one is added
// unpaid; a stored line with no wanted one is removed. False, with nothing written,
// when a line to remove holds a payment or a kept line's payment is above its new amount.
// Neither the header nor the ledger line is touched. (`paid` of the wanted lines is not
// read.)
bool rewriteBillLines(db::Connection &cnn, qint64 sno, const std::vector<BillLine> &wanted);

// Whether a money receipt item "M" names the bill.
bool BillHasReceipts(db::Connection &cnn, qint64 sno);

// Deletes a bill in one transaction, the bill locked first (its lines, then its header,
// as a receipt writes them): refused while a receipt names it or any of its Paid is not
// 0; a recycle-bin copy, the ledger line "MFee"+n, the lines, the header and the audit
// row "Deleted". A deletion that met another desktop's save is run again (db::retrying).
// With `shownStamp` (the stamp the screen loaded), refused as a modify is when the stored
// bill is no longer the one shown.
BillOutcome deleteDemandBill(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt);

// The bills of a class and fee month, by number, for the bulk deletion.
struct BillRow {
    qint64 sno = 0;
    Date sdate;
    QString studentName;
    QString rollNo;
    Money gross;
    Date dueDate;
    qint64 account = 0;
};
std::vector<BillRow> listBillsForDeletion(db::Connection &cnn, qint64 classCode, qint64 feeMonth);

// Deletes each bill as deleteDemandBill does; bills held by a receipt or a payment are
// skipped and returned; a failure stops there (error set).
struct BulkDeleteOutcome {
    std::vector<qint64> deleted;
    std::vector<qint64> held;
    QString error;
};
BulkDeleteOutcome deleteDemandBills(db::Connection &cnn, const std::vector<qint64> &snos);

// The students of the class without a bill for the month, not transferred, by section
// and roll number (a student without a section, or whose section has no row, first,
// her section empty); each with the project fee plan's amount for the student.
struct UnbilledStudent {
    qint64 admissionNo = 0;
    QString name;
    QString fatherName;
    QString registrationNo;
    QString section;
    QString rollNo;
    qint64 account = 0;
    QString wardType;
    Money projectFee;
};
std::vector<UnbilledStudent> ListUnbilledStudents(db::Connection &cnn, qint64 classCode, qint64 feeMonth);

// Registers the recycle-bin restore step of a bill (its ledger line comes back).
void registerDemandBillRestore();
// A bill's ledger line (the student's debit of its Gross, "FEE FOR MONTH" and the month),
// as a restored bill posts it again.
void PostDemandBillLedgerLine(db::Connection &cnn, qint64 sno);

} // namespace raridi::fees
