#pragma once
// The fee outstanding and demand bill reports from their menu items of the general
// report window: each checks the right of the main menu's register of the same data,
// asks its choices (the option window, or the date period), and fills the window
// through output::runReport (the progress window, a failure said once). Reject, Esc or
// an empty first list ends a report with the window as it was.

namespace raridi::output {
class FrmReports;
}

namespace raridi::registers {

void ShowMiscFeeOutstandingMonthWise(output::FrmReports &w);        // mnumfeeout
void ShowMiscStudentsOutstandingClassWise(output::FrmReports &w);   // mnusout
void ShowMiscFeeOutstandingMonthClassWise(output::FrmReports &w);   // mnuhj
void ShowMiscSalesOutstandings(output::FrmReports &w);              // mnusalesout
void ShowMiscDemandBillSummaryMonthClassWise(output::FrmReports &w); // mnudbillmonthclass
void ShowMiscClassDemandBillStructure(output::FrmReports &w);       // mnuclassfeestruct
void ShowMiscDemandBillDetailMonthWise(output::FrmReports &w);      // mnudemandbillsmonth
void ShowMiscFeeOutstandingsBillHeadWise(output::FrmReports &w);    // billsoutheadwise

// Binds the eight items of the report window.
void registerStudentReports();

} // namespace raridi::registers
