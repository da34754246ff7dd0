#pragma once
// The demand bill outstanding registers of Demand Bills Reports, on the register frame
// (RegisterFrame.h) with the readers of DemandBillRegisters.h, and the monthly class
// demand bills (ClassBillSheet.h):
//   mnuDBillRpt(18) Outstandings - Date Wise (Fee Head In Column): the bills of a date
//                   period with an unpaid line, a row each, three columns per fee head
//                   of the unpaid lines (amount, PAID, BALANCE), only unpaid lines counted;
//   mnuDBillRpt(13) Outstandings - Fee Month/Class/Bill Wise: the unpaid bills, a row each;
//   mnuDBillRpt(16) Outstandings - Fee Month/Class (Fee Head In Row): every line of the
//                   unpaid bills under its bill, bill, class, month and grand totals;
//   mnuDBillRpt(19) Outstandings - Fee Month/Class (Fee Head In Column): the unpaid bills,
//                   a row each, three columns per fee head of every chosen bill (paid or
//                   not);
//   mnuDBillRpt(21) Monthly Class Demand Bills.
// A bill is unpaid while its Gross is above what was paid (nothing recorded: nothing), a
// line while its Amount is (fees/Unpaid.h). Each run reads in one moment of the data
// file and opens a register window of its own; nothing is written.
//
//   const BillLines lines = readBillLinesByDate(cnn, from, to, LineFilter::Unpaid);
//   FrameList list = buildOutstandingDetailByDateInColumns(lines);

#include "registers/DemandBillRegisters.h"

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::registers {

enum class OutstandingRegister {
    DateColumn,       // mnuDBillRpt(18)
    MonthClassBill,   // mnuDBillRpt(13)
    MonthClassRow,    // mnuDBillRpt(16)
    MonthClassColumn, // mnuDBillRpt(19)
};
inline constexpr OutstandingRegister kOutstandingRegisters[] = {
    OutstandingRegister::DateColumn, OutstandingRegister::MonthClassBill, OutstandingRegister::MonthClassRow,
    OutstandingRegister::MonthClassColumn};
int outstandingMenuIndex(OutstandingRegister r);
QString outstandingMenuKey(OutstandingRegister r);
const RegisterDescription &outstandingDescription(OutstandingRegister r);

// Amount, PAID and BALANCE (amount less paid) under each head, then TOTAL, PAID and
// BALANCE; total rows show every sum, 0.00 included.
const output::CrossTab &outstandingCrossTab();

// The fee heads of every bill of the chosen fee months, classes and sections, paid or
// not; the unheaded column first when one has no line or a line of no account.
output::CodePivot readOutstandingHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c);
// The same when the unpaid bills of that choice with their lines (readUnpaidBillLinesByMonthClass)
// are read already.
output::CodePivot readOutstandingHeadsByMonthClass(db::Connection &cnn, const MonthClassCriteria &c,
                                                   const BillLines &unpaidBills);

// The rows. `progress` (optional) advances a step for each record (a line; a bill for
// the summary).
// (18) A row per bill (the unpaid lines only), an empty row and the bold TOTAL after two
// bills or more.
FrameList buildOutstandingDetailByDateInColumns(const BillLines &unpaidLines, FrameProgress *progress = nullptr);
// (13) A row per unpaid bill under its month and class.
FrameList buildOutstandingSummaryByMonthClass(const std::vector<BillRecord> &bills, FrameProgress *progress = nullptr);
// (16) The lines of the unpaid bills under their bill, BILL TOTAL after two lines or more.
FrameList buildOutstandingDetailByMonthClassInRows(const BillLines &lines, FrameProgress *progress = nullptr);
// (19) A row per unpaid bill; the heads' columns from `heads`.
FrameList buildOutstandingDetailByMonthClassInColumns(const output::CodePivot &heads, const BillLines &lines,
                                                       FrameProgress *progress = nullptr);

// From the menu: the window shown, or null after Esc, Reject or a failure (said).
output::FrmRaridiRegister *ShowOutstandingRegister(OutstandingRegister r);
void ShowDemandBillOutstandingsDateWiseHeadInColumn();
void ShowDemandBillOutstandingsMonthClassBillWise();
void ShowDemandBillOutstandingsMonthClassHeadInRow();
void ShowDemandBillOutstandingsMonthClassHeadInColumn();

// Binds mnuDBillRpt(13), (16), (18), (19) and (21); each run opens a window of its own.
void registerDemandBillOutstandings(ui::ScreenRegistry &registry);

} // namespace raridi::registers
