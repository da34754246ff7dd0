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
#include "db/Connection.h"

#include <utility>
#include <vector>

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

// The daily registers in the daily register window. Mode 1 (the menu item) and 0 (the
// chooser, Ctrl+D) both show the window at the top left, in front.
void ShowDailyFeeReceiptRegister(const QString &dateText, int mode);
void ShowDailyMoneyReceiptRegister(const QString &dateText);
// Asks for the accounts (all when none is ticked), then shows their status of the day.
void ShowTodaysAccountsStatus(const QString &dateText);
// The day's receipt report (form 40, "COLL"): its statements with their values (the
// day's receipts with their items, fee-head lines and students, the classes, sections,
// sessions, the fee heads and the heading lines), and its print.
std::pair<QString, std::vector<db::Params>> dailyReceiptStatements(const Date &day);
void PrintDailyRegisterForDate(const Date &day);
// The day books in a task picker; the choice opens through the screen registry.
QStringList dayBookChoices();
void ChooseDayBook();

inline constexpr const char *kAccountsStatusKey = "mnuDacstatus(0)";
inline constexpr int kDailyReceiptsForm = 40;

// The open instance of a book screen (opened when `open`), or null.
BookWindow *bookWindow(const char *key, bool open);
// Shows the book of a day ("dd/mm/yyyy") in the book screen of `key`, opening it first
// when it is not open. An unreadable date shows nothing.
void showBookForDay(const char *key, const QString &dateText);
// A book screen's setup with its names and titles; the rest as BookSetup has it.
BookSetup bookSetup(const char *formName, const char *menuKey, const QString &bookTitle, const QString &titleWord1,
                    const QString &titleWord2, const QString &label1, const QString &callerTag = QString());

void registerCashBookScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
