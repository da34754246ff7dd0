#pragma once
// The cash book screens on the book window, the day-book chooser, and their registration.
//
//   FrmDailycashbook    the daily cash book (cash in hand)    mnucashinhand(0)      "CASH BOOK"
//   FrmMonthlycashbook  the cash book for a period            mnucashbookmonthly(0) Ctrl+D: a period
//   FrmFcashbook        the daily inflow and outflow          mnuinflowoutflow(0)   "FLOW BOOK"
//   FrmExpensebook      the expenses book                     mnuexpensebook(0)     "EXPENSE BOOK"
//
// Each screen has one instance, opened through the screen registry (whose open guard
// applies the operator's rights); opened again, it comes to the front as it is.

#include "accounts/cashbooks/BookWindow.h"

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::accounts {

inline constexpr const char *kDailyCashBookKey = "mnucashinhand(0)";
inline constexpr const char *kPeriodCashBookKey = "mnucashbookmonthly(0)";
inline constexpr const char *kInflowOutflowKey = "mnuinflowoutflow(0)";
inline constexpr const char *kExpensesBookKey = "mnuexpensebook(0)";
inline constexpr const char *kDailyFeeReceiptKey = "mnudailyfreceipt(0)";
inline constexpr const char *kDailyMoneyReceiptKey = "mnuDailyMreceipt(0)";
inline constexpr const char *kDayBookChooserKey = "ChooseDayBook";

BookWindow *newDailyCashBookWindow();
BookWindow *newPeriodCashBookWindow();
BookWindow *newInflowOutflowWindow();
BookWindow *newExpensesBookWindow();

// Fills the daily cash book with the book of a day ("dd/mm/yyyy"), opening it first
// when it is not open. An unreadable date shows nothing.
void ShowCashBookForDay(const QString &dateText);
void ShowInflowOutflowForDay(const QString &dateText);
void ShowExpensesBookForDay(const QString &dateText);
// The same for the cash book of a period.
void ShowCashBookForPeriod(const QString &firstText, const QString &lastText);

// The open instance of a book screen (opened when `open`), or null.
BookWindow *bookWindow(const char *key, bool open);

void registerCashBookScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
