#pragma once
// The six day-book windows on the book window, their Ctrl+D routines and registration.
//
//   FrmMFeebook        monthly fees          mnumfeebook(0)    "MFee"
//   FrmRaridiFeebook   school fee heads      mnusfeebook(0)    "RaridiFee"  (no drill-down)
//   FrmAdmissionbook   admissions            mnuadmbook(0)     "Admission"
//   FrmSalebook        sales                 mnusalesbook(0)   "Sale"
//   FrmPurchasebook    purchases             mnupurchbook(0)   "Purchase"
//   FrmEmpbook         employees             mnuempbook(0)     "Employee"
//
// Each has one instance, opened through the screen registry (its open guard applies the
// operator's rights) on today; opened again it comes forward with the day it shows.
// Print Preview prints the book through its form under the Print right of its item.

#include "accounts/cashbooks/BookWindow.h"
#include "accounts/daybooks/DayBookPages.h"
#include "ui/ScreenWidgetsFwd.h"

namespace raridi::accounts {

inline constexpr const char *kMonthlyFeeBookKey = "mnumfeebook(0)";
inline constexpr const char *kRaridiFeeBookKey = "mnusfeebook(0)";
inline constexpr const char *kAdmissionBookKey = "mnuadmbook(0)";
inline constexpr const char *kSalesBookKey = "mnusalesbook(0)";
inline constexpr const char *kPurchaseBookKey = "mnupurchbook(0)";
inline constexpr const char *kEmployeesBookKey = "mnuempbook(0)";

const char *dayBookKey(DayBookKind kind);
BookWindow *newDayBookWindow(DayBookKind kind);

// Fills the book with the day ("dd/mm/yyyy"), opening it first when it is not open. An
// unreadable date shows nothing.
void ShowDayBookForDay(DayBookKind kind, const QString &dateText);

void registerDayBookScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
