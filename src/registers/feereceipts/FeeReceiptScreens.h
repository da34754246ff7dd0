#pragma once
// The sixteen items of Fee Receipt Reports, each run on the register frame
// (registers/RegisterFrame.h): the date period (and, for the class-wise details, the
// classes and sections in the option window), the rows read and built in one moment
// with the progress window up, then a new register window. Esc in the date dialog,
// Reject in the option window or an empty class master open nothing; a failure says
// "<title> Not Shown: <reason> ???" and opens nothing.

#include "registers/RegisterFrame.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"

namespace raridi::ui {
class ScreenRegistry;
}
namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::registers::feereceipts {

// The register's description on the frame.
RegisterDescription feeReceiptDescription(const FeeReceiptRegister &r);
// The criteria as the reading takes them: the period, the chosen class codes (every
// listed class when none is ticked) and the ticked section codes (none: no condition).
ReceiptCriteria receiptCriteria(const FrameChoice &choice);

// Runs an item; the window shown, or null.
output::FrmRaridiRegister *runFeeReceiptRegister(int item);

void ShowFeeReceiptSummaryDateBillWise();
void ShowFeeReceiptSummaryDateWiseHeadInRow();
void ShowFeeReceiptSummaryDateWiseClassInRow();
void ShowFeeReceiptSummaryClassWiseHeadInRow();
void ShowFeeReceiptSummaryDateHeadWiseHeadInColumn();
void ShowFeeReceiptSummaryDateHeadWiseDateInColumn();
void ShowFeeReceiptSummaryDateClassWiseClassInColumn();
void ShowFeeReceiptSummaryDateClassWiseDateInColumn();
void ShowFeeReceiptSummaryClassHeadWiseHeadInColumn();
void ShowFeeReceiptSummaryClassHeadWiseClassInColumn();
void ShowFeeReceiptDetailDateWiseHeadInRow();
void ShowFeeReceiptDetailBillWiseHeadInRow();
void ShowFeeReceiptDetailClassBillWiseHeadInRow();
void ShowFeeReceiptDetailDateWiseHeadInColumn();
void ShowFeeReceiptDetailBillWiseHeadInColumn();
void ShowFeeReceiptDetailClassBillWiseHeadInColumn();

// Binds mnuFreceiptRpt(0)-(3), (5)-(10), (12)-(14), (16)-(18).
void registerFeeReceiptScreens(ui::ScreenRegistry &registry);

} // namespace raridi::registers::feereceipts
