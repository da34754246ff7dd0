#pragma once
// The demand bill registers of Demand Bills Reports: summaries and details of the bills
// of a date period or of chosen fee months, classes and sections, with or without what
// was paid, the outstandings by date, and the check of every bill against its ledger
// line. Each register reads plain records (read...) in one moment of the data file,
// lays out its rows in a pure function (build...) and is run on the register frame
// (RegisterFrame.h) from its menu item (DemandBillScreens.cpp). Nothing is written.
//
//   const BillLines lines = readBillLinesByDate(cnn, from, to, LineFilter::All);
//   FrameList list = buildDetailByDateInColumns(lines, true);   // with the PAID columns
//
// Class and section are the student's present ones; a class or section code without a
// master row counts as none. Month/class registers go by fee month (months ordered by
// name), class, section, roll number, then bill number and line; date registers by
// date, bill number and line, so the lines of a bill always stay together.

#include "registers/RegisterFrame.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::registers {

enum class DemandBillRegister {
    SummaryDate,              // mnuDBillRpt(0)  Summary - Date Wise
    SummaryDatePayments,      // mnuDBillRpt(1)  Summary With Payments - Date Wise
    SummaryMonthClass,        // mnuDBillRpt(2)  Summary - Fee Month/Class Wise
    DetailDateRow,            // mnuDBillRpt(4)  Detail - Date Wise (Fee Head In Row)
    DetailDateRowPayments,    // mnuDBillRpt(5)  Detail With Payments - Date Wise (Fee Head In Row)
    DetailMonthClassRow,      // mnuDBillRpt(6)  Detail - Fee Month/Class Wise (Fee Head In Row)
    DetailDateColumn,         // mnuDBillRpt(8)  Detail - Date Wise (Fee Head In Column)
    DetailDateColumnPayments, // mnuDBillRpt(9)  Detail With Payments - Date Wise (Fee Head In Column)
    DetailMonthClassColumn,   // mnuDBillRpt(10) Detail - Fee Month/Class Wise (Fee Head In Column)
    OutstandingDateBill,      // mnuDBillRpt(12) Outstandings - Date/Bill Wise
    OutstandingDateRow,       // mnuDBillRpt(15) Outstandings - Date Wise (Fee Head In Row)
    CorruptedBills,           // mnuDBillRpt(22) Corrupted Demand Bills
};
inline constexpr DemandBillRegister kDemandBillRegisters[] = {
    DemandBillRegister::SummaryDate,         DemandBillRegister::SummaryDatePayments,
    DemandBillRegister::SummaryMonthClass,   DemandBillRegister::DetailDateRow,
    DemandBillRegister::DetailDateRowPayments, DemandBillRegister::DetailMonthClassRow,
    DemandBillRegister::DetailDateColumn,    DemandBillRegister::DetailDateColumnPayments,
    DemandBillRegister::DetailMonthClassColumn, DemandBillRegister::OutstandingDateBill,
    DemandBillRegister::OutstandingDateRow,  DemandBillRegister::CorruptedBills,
};
// The register's index in the menu array mnuDBillRpt.
int demandBillMenuIndex(DemandBillRegister r);
QString demandBillMenuKey(DemandBillRegister r);
// Its description on the frame (criteria, columns, title, builder).
const RegisterDescription &demandBillDescription(DemandBillRegister r);

// ---- Records --------------------------------------------------------------------------

// One demand bill with its student's present particulars.
struct BillRecord {
    qint64 sno = 0;
    Date sdate, duedate;
    qint64 feemonthNo = 0;
    QString feemonthName;        // empty: no FeeMonth row
    std::optional<qint64> admissionNo; // none: no Admission row
    QString studentName, regdNo;
    qint64 classCode = 0;        // 0: no Class row
    QString className;
    qint64 sectionCode = 0;      // 0: no Section row
    QString sectionName;
    std::optional<qint64> rollNo;
    std::optional<Money> gross, paid, balance; // balance: gross less paid (nothing paid: 0)
    std::optional<qint64> nitems;
    QString remarks;
    MonthClassKey key() const;
};

// One fee-head line of a listed bill; a bill without lines has one line without a head.
// Its head's account is kept once for all the lines that name it (BillLines::heads).
struct BillLineRecord {
    static constexpr quint32 kNoAccount = 0xffffffffu;
    quint32 bill = 0;                // the bill's index in BillLines::bills
    quint32 account = kNoAccount;    // the head's place in BillLines::heads; none: no Party row
    // The line's place among its bill's lines: its id, or where the lines are read in id
    // order, its place in that read. None: the bill has no line.
    std::optional<qint64> lineId;
    std::optional<qint64> feeno;     // the line's fee head (ledger account)
    std::optional<Money> amount, paid;
    bool headed() const { return account != kNoAccount; } // the fee head has its Party row
};
struct BillLines {
    std::vector<BillRecord> bills;     // in the register's order
    std::vector<BillLineRecord> lines; // bill by bill, each bill's lines in line order
    std::vector<output::PivotHead> heads; // the accounts of the lines' heads (Pcode, Pname, Sname)
    // The name (Pname) of a line's head; empty without its account.
    const QString &headName(const BillLineRecord &l) const;
};

// Which lines a reader takes.
enum class LineFilter {
    All,    // every line; a bill without lines has one line without a head
    Unpaid, // the lines whose amount is above what was paid on them; a bill without one is left out
};

// The bills dated in the period (both ends in), by date and number; with `unpaidOnly`
// only those whose amount is above what was paid on them (nothing recorded: nothing paid).
std::vector<BillRecord> readBillsByDate(db::Connection &cnn, const Date &from, const Date &to, bool unpaidOnly);
// The bills of the chosen fee months and classes (and ticked sections), by month name,
// class, section, roll number and bill number.
std::vector<BillRecord> readBillsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c);
// The same bills with their lines.
BillLines readBillLinesByDate(db::Connection &cnn, const Date &from, const Date &to, LineFilter filter);
BillLines readBillLinesByMonthClass(db::Connection &cnn, const MonthClassCriteria &c);

// A row of the corrupted bills check: a bill whose amount differs from what was posted
// for it on its student's account, or a bill posting ("SMFee" and a number) whose
// student has no bill of that number with an amount.
struct CorruptedRow {
    bool posting = false;         // a ledger line, else a bill
    qint64 sno = 0;               // the bill
    QString mno;                  // the line's Mno as stored
    qint64 detailNo = 0;          // the line
    Date date;                    // the bill's or the line's
    std::optional<Money> gross;   // the bill's
    std::optional<Money> posted;  // the bill's posted total (none: nothing posted), or the line's debit
    QString studentName, regdNo, className, sectionName, feemonthName;
    std::optional<qint64> admissionNo, rollNo;
    Date duedate;
};
// Every bill and bill posting of the data file in one statement; by date, bills before
// postings, then number.
std::vector<CorruptedRow> readCorruptedBills(db::Connection &cnn);

// ---- Rows -----------------------------------------------------------------------------
// `progress` (optional) advances a step for each record laid out (a line; a bill for
// the summaries).

// Summary by date: a row per bill, an empty row and the bold TOTAL (empty amounts
// without a bill).
FrameList buildSummaryByDate(const std::vector<BillRecord> &bills, bool payments);
// The check's rows (no totals).
FrameList buildCorruptedBills(const std::vector<CorruptedRow> &rows);
// Detail by date, fee heads in rows: the bill on its first line, a bold TOTAL with the
// number of items after a bill of two lines, the bold grand total with the number of
// bills after two bills.
FrameList buildDetailByDateInRows(const BillLines &lines, bool payments, FrameProgress *progress = nullptr);
// Detail by date, fee heads in columns: a row per bill, a column (and its PAID column)
// per fee head, the unheaded column first when a bill has no line or a line's head no
// account; the bold TOTAL row after two bills.
FrameList buildDetailByDateInColumns(const BillLines &lines, bool payments, FrameProgress *progress = nullptr);
// Month/class summary: a row per bill, PAID 1 twip wide unless `payments`.
FrameList buildSummaryByMonthClass(const std::vector<BillRecord> &bills, bool payments, FrameProgress *progress = nullptr);
// Month/class detail, fee heads in rows: the bill level inside the class.
FrameList buildDetailByMonthClassInRows(const BillLines &lines, bool payments, FrameProgress *progress = nullptr);
// Month/class detail, fee heads in columns: PAID columns only with `payments`.
FrameList buildDetailByMonthClassInColumns(const BillLines &lines, bool payments, FrameProgress *progress = nullptr);
// Outstandings by date: a row per unpaid bill with its balance, the bold TOTAL.
FrameList buildOutstandingsByDateBill(const std::vector<BillRecord> &bills);
// Outstanding detail by date: the unpaid lines under their bills.
FrameList buildOutstandingDetailByDateInRows(const BillLines &lines, FrameProgress *progress = nullptr);

// ---- From the menu --------------------------------------------------------------------

// The register's run from its item: the window shown, or null after Esc, Reject or a
// failure (said).
output::FrmRaridiRegister *ShowDemandBillRegister(DemandBillRegister r);
void ShowDemandBillSummaryDateWise();
void ShowDemandBillSummaryWithPaymentsDateWise();
void ShowDemandBillSummaryMonthClassWise();
void ShowDemandBillDetailDateWiseHeadInRow();
void ShowDemandBillDetailWithPaymentsDateWiseHeadInRow();
void ShowDemandBillDetailMonthClassWiseHeadInRow();
void ShowDemandBillDetailDateWiseHeadInColumn();
void ShowDemandBillDetailWithPaymentsDateWiseHeadInColumn();
void ShowDemandBillDetailMonthClassWiseHeadInColumn();
void ShowDemandBillOutstandingsDateBillWise();
void ShowDemandBillOutstandingsDateWiseHeadInRow();
void ShowCorruptedDemandBills();

// Binds the twelve items of Demand Bills Reports.
void registerDemandBillScreens(ui::ScreenRegistry &registry);

// ---- Shared with the outstanding registers (DemandBillOutstandings.h) ------------------
// (the rows' shared pieces: DemandBillParts.h)

// The unpaid bills (fees::unpaidBill) of the chosen fee months, classes and sections, in
// the month/class order; with their lines, every line of such a bill (paid ones too).
std::vector<BillRecord> readUnpaidBillsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c);
BillLines readUnpaidBillLinesByMonthClass(db::Connection &cnn, const MonthClassCriteria &c);

// The fee heads named on the lines of every bill of the chosen fee months, classes and
// sections, paid or not, with their accounts; `unheaded` when such a bill has no lines,
// a line names no head or a head has no account. `someBills`: bills of that choice
// already read with every line (the unpaid ones, say): what they show is not read again.
struct BillHeads {
    std::vector<output::PivotHead> heads;
    bool unheaded = false;
};
BillHeads readBillHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c, const BillLines &someBills = {});

} // namespace raridi::registers
