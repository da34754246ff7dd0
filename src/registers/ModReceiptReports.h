#pragma once
// The fee and money receipt reports, the inflow-outflow and account summaries and the
// voucher details from their items of the general report window's "&Account Reports"
// menu: each checks the right of the main menu's register of the same data, asks the
// date period (Esc: nothing changes) and, where it has one, the option window's choice
// (Reject, or nothing to offer: nothing changes), then fills the window through
// output::runReport (the progress window; a failure said once, the grid kept).

#include "db/Date.h"
#include "registers/FeeReceiptReports.h"

#include <QList>

namespace raridi::output {
class FrmReports;
}

namespace raridi::registers {

// The steps after the choices: the fee receipts of a period (chosen classes or students
// for the class- and student-wise reports) and the money receipt detail, read, laid out
// and shown in the window with the progress window up. False when nothing was shown.
bool showFeeReceipts(output::FrmReports &w, FeeReceiptReport report, const Date &from, const Date &to,
                     const QList<qint64> &chosen = {});
bool showMoneyReceiptDetail(output::FrmReports &w, const Date &from, const Date &to);

void ShowMiscFeeReceiptSummaryDateWise(output::FrmReports &w);       // mnufrecdatesummary
void ShowMiscFeeReceiptDetailDateWise(output::FrmReports &w);        // mnudatewisefeercpt
void ShowMiscFeeReceiptClassWise(output::FrmReports &w);             // mnufeereceiptClass
void ShowMiscFeeReceiptStudentWise(output::FrmReports &w);           // mnufeereceiptStd
void ShowMiscInflowOutflowSummaryDateWise(output::FrmReports &w);    // mnuinoutflowsummary
void ShowMiscMoneyReceiptSummaryDateBillWise(output::FrmReports &w); // mnurfres
void ShowMiscMoneyReceiptDetailDateBillWise(output::FrmReports &w);  // mnuFrerow
void ShowMiscVoucherDetailDateWise(output::FrmReports &w);           // vouchertewise
void ShowMiscVoucherDetailTypeWise(output::FrmReports &w);           // mnuinoutflowDetail
void ShowMiscVoucherDetailDatePeriod(output::FrmReports &w);         // mnuvchdateper
void ShowMiscVoucherDetailSelectedTypes(output::FrmReports &w);      // mnuVctypevoucher
void ShowMiscVoucherDetailSelectedAccounts(output::FrmReports &w);   // AccountVoucher
void ShowMiscAccountSummarySelected(output::FrmReports &w);          // mnuinoutaccount

// Binds the thirteen items of the report window.
void registerReceiptReports();

} // namespace raridi::registers
