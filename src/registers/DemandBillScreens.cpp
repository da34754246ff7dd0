// The demand bill registers from their items of Demand Bills Reports: each run asks its
// criteria and opens a register window of its own (none after Esc, Reject or a failure).

#include "registers/DemandBillRegisters.h"

#include "ui/ScreenRegistry.h"

namespace raridi::registers {

// Every item of the menu ends here: the register's description supplies the criteria, columns,
// title and builder, so the registers differ by their description alone and this function has no
// case for any of them.
output::FrmRaridiRegister *ShowDemandBillRegister(DemandBillRegister r)
{
    return runRegister(demandBillDescription(r));
}

// These wrappers take no argument and return nothing, so that each fits the plain function pointer
// of the table in registerDemandBillScreens. They drop the window pointer; a caller that needs the
// window, or must know whether one was opened, calls ShowDemandBillRegister itself.
void ShowDemandBillSummaryDateWise() { ShowDemandBillRegister(DemandBillRegister::SummaryDate); }
void ShowDemandBillSummaryWithPaymentsDateWise() { ShowDemandBillRegister(DemandBillRegister::SummaryDatePayments); }
void ShowDemandBillSummaryMonthClassWise() { ShowDemandBillRegister(DemandBillRegister::SummaryMonthClass); }
void ShowDemandBillDetailDateWiseHeadInRow() { ShowDemandBillRegister(DemandBillRegister::DetailDateRow); }
void ShowDemandBillDetailWithPaymentsDateWiseHeadInRow()
{
    ShowDemandBillRegister(DemandBillRegister::DetailDateRowPayments);
}
void ShowDemandBillDetailMonthClassWiseHeadInRow() { ShowDemandBillRegister(DemandBillRegister::DetailMonthClassRow); }
void ShowDemandBillDetailDateWiseHeadInColumn() { ShowDemandBillRegister(DemandBillRegister::DetailDateColumn); }
void ShowDemandBillDetailWithPaymentsDateWiseHeadInColumn()
{
    ShowDemandBillRegister(DemandBillRegister::DetailDateColumnPayments);
}
void ShowDemandBillDetailMonthClassWiseHeadInColumn()
{
    ShowDemandBillRegister(DemandBillRegister::DetailMonthClassColumn);
}
void ShowDemandBillOutstandingsDateBillWise() { ShowDemandBillRegister(DemandBillRegister::OutstandingDateBill); }
void ShowDemandBillOutstandingsDateWiseHeadInRow() { ShowDemandBillRegister(DemandBillRegister::OutstandingDateRow); }
void ShowCorruptedDemandBills() { ShowDemandBillRegister(DemandBillRegister::CorruptedBills); }

// The menu key comes from the enumerator, not from the row's position here, because the menu's
// numbering has gaps: DetailDateRow has the value 3 but the menu index 4.
void registerDemandBillScreens(ui::ScreenRegistry &registry)
{
    // The key and title are taken from `which` but the action from `run`, and the compiler can't
    // check that the two agree: a mismatched row would open another register under this title. The
    // table is not derived from kDemandBillRegisters, so a new register needs its own row here.
    const struct {
        DemandBillRegister which;
        void (*run)();
    } items[] = {
        {DemandBillRegister::SummaryDate, ShowDemandBillSummaryDateWise},
        {DemandBillRegister::SummaryDatePayments, ShowDemandBillSummaryWithPaymentsDateWise},
        {DemandBillRegister::SummaryMonthClass, ShowDemandBillSummaryMonthClassWise},
        {DemandBillRegister::DetailDateRow, ShowDemandBillDetailDateWiseHeadInRow},
        {DemandBillRegister::DetailDateRowPayments, ShowDemandBillDetailWithPaymentsDateWiseHeadInRow},
        {DemandBillRegister::DetailMonthClassRow, ShowDemandBillDetailMonthClassWiseHeadInRow},
        {DemandBillRegister::DetailDateColumn, ShowDemandBillDetailDateWiseHeadInColumn},
        {DemandBillRegister::DetailDateColumnPayments, ShowDemandBillDetailWithPaymentsDateWiseHeadInColumn},
        {DemandBillRegister::DetailMonthClassColumn, ShowDemandBillDetailMonthClassWiseHeadInColumn},
        {DemandBillRegister::OutstandingDateBill, ShowDemandBillOutstandingsDateBillWise},
        {DemandBillRegister::OutstandingDateRow, ShowDemandBillOutstandingsDateWiseHeadInRow},
        {DemandBillRegister::CorruptedBills, ShowCorruptedDemandBills},
    };
    // Each run opens a register window of its own; the registry keeps none.
    for (const auto &i : items)
        registry.registerScreen(demandBillMenuKey(i.which), demandBillDescription(i.which).title,
                                [run = i.run]() -> QWidget * {
                                    // `run` was copied into the lambda, since the table is gone
                                    // once registration returns.
                                    run();
                                    // Null comes back even when a window was opened, so it does
                                    // not signal a failure.
                                    return nullptr;
                                });
}

} // namespace raridi::registers
