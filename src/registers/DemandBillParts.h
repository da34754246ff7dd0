#pragma once
// What the demand bill registers (DemandBillRegisters.cpp) and the demand bill
// outstanding registers (DemandBillOutstandings.cpp) share: the bill columns and cells,
// the fee heads in columns and the month/class layout of a list. Internal to the
// registers.

#include "registers/DemandBillRegisters.h"

#include <cstddef>
#include <vector>

namespace raridi::registers {

// The bill columns and cells of the month/class registers (seven), and the record of
// bill `bill` of `bills` with its month/class keys, its cells and its index as tag.
QList<output::ListColumn> demandBillMonthClassColumns();
QStringList demandBillMonthClassCells(const BillRecord &b);
output::ListRecord demandBillMonthClassRecord(const std::vector<BillRecord> &bills, size_t bill);
// The fee heads of the lines (the unheaded column first when a bill has no line or a
// line's head no account).
output::CodePivot demandBillHeads(const BillLines &lines);

// A money column (1500 twips unless `width`), amounts to the right.
output::ListColumn demandBillMoneyColumn(const char *heading, int width = 1500);
// The amounts as money cells.
QStringList demandBillMoneyCells(const std::vector<Money> &amounts);

// An outstanding bill's AMOUNT, PAID, BALANCE, N.ITEMS and REMARKS columns, and its
// cells and amounts added to a record (nothing recorded as paid leaves PAID empty; the
// balance counts it as nothing).
QList<output::ListColumn> demandBillBalanceColumns();
void addDemandBillBalance(output::ListRecord &r, const BillRecord &b);

// The month/class layout of a register's records (monthClassSpec), a record's tag being
// its bill's index in `bills`; the records' cells are moved onto the rows.
FrameList demandBillMonthClassList(const RegisterDescription &d, const QList<output::ListColumn> &columns,
                                   const MonthClassGrouping &g, const std::vector<BillRecord> &bills,
                                   std::vector<output::ListRecord> &&records);

// A row per bill with its values per fee head in columns (`pivot`, `t`; the heads'
// headings to the right with `headsRight`), one progress step per line read when
// `progress` is given: after the ten bill columns, the bold TOTAL row after two bills
// (date registers); after the seven bill columns, grouped by month and class.
FrameList demandBillDateCrossTab(const RegisterDescription &d, const BillLines &lines, const output::CodePivot &pivot,
                                 const output::CrossTab &t, bool headsRight, FrameProgress *progress);
FrameList demandBillMonthClassCrossTab(const RegisterDescription &d, const BillLines &lines,
                                       const output::CodePivot &pivot, const output::CrossTab &t,
                                       FrameProgress *progress);

// The same cross-tab of the unpaid bills (fees::unpaidBill) of the month/class choice,
// read and laid out in one step: their lines go into the rows as read; the heads are
// those of every bill of the choice (readBillHeadsByMonthClass); the progress started
// once the lines and heads are read, a step per line, one for the rows.
FrameList demandBillUnpaidMonthClassCrossTab(db::Connection &cnn, const RegisterDescription &d,
                                             const MonthClassCriteria &c, const output::CrossTab &t,
                                             FrameProgress &p);

// The description of each register of a menu, made once by `make`: the one of `r` (of
// `all`, the menu's registers; an unknown one: the first's).
template <class Register, std::size_t N>
const RegisterDescription &describedOnce(const Register (&all)[N], Register r, RegisterDescription (*make)(Register))
{
    static const std::vector<RegisterDescription> made = [&all, make] {
        std::vector<RegisterDescription> out;
        for (Register each : all)
            out.push_back(make(each));
        return out;
    }();
    for (std::size_t i = 0; i < N; ++i)
        if (all[i] == r)
            return made[i];
    return made.front();
}

} // namespace raridi::registers
