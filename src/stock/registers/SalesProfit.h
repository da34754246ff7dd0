#pragma once
// The net sales profit (ModSProfit): the financial year month by month, a month day by
// day, and the bills by student or the products of a day or of a month, on the register
// engine (output/RegisterRows.h, output/RegisterWindow.h).
//
//   year window   FrmSProfit   (menu "Net Sales Profit", the chooser's "NET SALES PROFIT")
//     Enter  the month of the row, day by day    FrmMSProfit
//     F2     the month's bills by student         FrmDSProfit
//     F3     the month's products
//   month window
//     Enter  the day's bills by student           (days whose sales value is above 0)
//     F3     the day's products
//
// Nothing is disabled while a list is open. The cost of a line is its quantity times
// the lot's net rate, rounded once to paise; freight, other adjustment and round off
// each count 0 when empty.

#include "stock/registers/RegisterParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <optional>

namespace raridi::stock {

inline constexpr const char *kSalesProfitKey = "mnusalesprofit(0)";

// ---- reading and the views (throw db::Error) -------------------------------------------

output::RegisterView profitYearRegisterView(db::Connection &cnn, const std::optional<Date> &yearStart);
output::RegisterView profitMonthRegisterView(db::Connection &cnn, const Date &first, const Date &last);
// The sales to students of [first, last] that have lines, one per bill.
std::vector<output::ProfitBill> readProfitBills(db::Connection &cnn, const Date &first, const Date &last);
std::vector<output::ProfitProduct> readProfitProducts(db::Connection &cnn, const Date &first, const Date &last);
std::map<Date, output::ProfitDayAmounts> readProfitDayAmounts(db::Connection &cnn, const Date &first, const Date &last);

enum class ProfitList { StudentsOfDay, ProductsOfDay, StudentsOfPeriod, ProductsOfPeriod };
output::RegisterView profitListView(db::Connection &cnn, ProfitList list, const Date &first, const Date &last);
// "Net Sales Profit Detail As On 05 Apr 2010", "... From 01 Apr 2010 To 30 Apr 2010".
QString profitListTitle(ProfitList list, const Date &first, const Date &last);

// ---- the windows -----------------------------------------------------------------------

output::RegisterWindow *ShowSalesProfitMonth(const Date &first, const Date &last);
output::RegisterWindow *ShowSalesProfitList(ProfitList list, const Date &first, const Date &last);

void registerSalesProfit(ui::ScreenRegistry &registry);

} // namespace raridi::stock
