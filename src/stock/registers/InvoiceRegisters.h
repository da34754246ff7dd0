#pragma once
// The sale and the purchase register: the financial year month by month, a month day by
// day, and a day's or a month's bills, bill by bill or product by product within each
// bill. Both are one configuration of the register engine (output/RegisterRows.h,
// output/RegisterWindow.h) over their own tables.
//
//   year window   FrmSRegister  / FrmPRegister   (menu "Sales Register" / "Purchase Register")
//     Enter  the month of the row, day by day    FrmMSRegister / FrmMPRegister
//     F2     the month's bills                   FrmDSRegister / FrmDPRegister
//     F3     the month's bills, product-wise
//   month window
//     Enter  the day's bills                     (days whose value is above 0)
//     F3     the day's bills, product-wise
//
// F2 and F3 disable the year window until the detail window closes (or the fill fails).
// The year window keeps the month of the row last entered as two dates taken from the
// data file's year; without a year (no Dt row) the months stay empty and its keys do
// nothing. Every fill reads with one grouped query per kind of row (lines, invoices)
// over the whole period, and a query that fails ends the fill with
// "<register> Not Shown: <reason> ???".

#include "stock/registers/RegisterParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::stock {

inline constexpr const char *kSaleRegisterKey = "mnusalesledger(0)";
inline constexpr const char *kPurchaseRegisterKey = "mnuPurchledger(0)";

struct InvoiceRegister {
    QString header;      // "Sale" / "Purchase"
    QString lines;       // "Saledetail" / "Purchasedetail"
    QString word;        // "Sale" / "Purchase": "Sale Detail As On 05 Apr 2008"
    QString name;        // "Sales Register": "<name> Not Shown: ..."
    QString heading;     // "Raridi Sale Register"
    QString yearKey;     // the menu item's key, whose Print right Print and Export need
    QString yearForm, monthForm, detailForm;
    output::SummaryWords yearWords, monthWords;
};
const InvoiceRegister &saleRegister();
const InvoiceRegister &purchaseRegister();

// ---- reading (throw db::Error) ---------------------------------------------------------

// The figures of each period, from one query on the lines and one on the invoices.
std::vector<output::PeriodFigures> readPeriodFigures(db::Connection &cnn, const InvoiceRegister &reg,
                                                     const QList<output::PeriodSpan> &periods);
// Every day of [first, last] that has an invoice, with its figures, in date order.
std::vector<output::DayFigures> readDayFigures(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                               const Date &last);
// The bills of [first, last] whose party has an account.
std::vector<output::RegisterBill> readBills(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                            const Date &last);
// The lines of those bills grouped by bill, product and rate (lines of a product
// without a Product row are left out).
std::vector<output::RegisterLine> readLines(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                            const Date &last);

// ---- the views -------------------------------------------------------------------------

output::RegisterView yearRegisterView(db::Connection &cnn, const InvoiceRegister &reg,
                                      const std::optional<Date> &yearStart);
output::RegisterView monthRegisterView(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                       const Date &last);
enum class DetailKind { BillsOfDay, ProductsOfDay, BillsOfPeriod, ProductsOfPeriod };
output::RegisterView detailRegisterView(db::Connection &cnn, const InvoiceRegister &reg, DetailKind kind,
                                        const Date &first, const Date &last);
// "Sale Detail As On 05 Apr 2008", "Purchase Detail From 01 Apr 2023 To 30 Apr 2023".
QString detailTitle(const InvoiceRegister &reg, DetailKind kind, const Date &first, const Date &last);
// "MONTH : April 2008".
QString monthTitle(const Date &last);

// ---- the windows -----------------------------------------------------------------------

// Fill and show the month window / the detail window; null (after the message) when the
// figures could not be read.
output::RegisterWindow *ShowRegisterMonth(const InvoiceRegister &reg, const Date &first, const Date &last);
output::RegisterWindow *ShowRegisterDetail(const InvoiceRegister &reg, DetailKind kind, const Date &first,
                                           const Date &last);

// The routines the menus and the windows' keys run, by the names the registers' users
// know. The year windows open (or come to the front) through their menu keys.
output::RegisterWindow *ShowSaleRegisterYear();
output::RegisterWindow *ShowPurchaseYear();
output::RegisterWindow *ShowSaleRegisterMonth(const Date &first, const Date &last);
output::RegisterWindow *ShowSaleBillsOfDay(const Date &day);
output::RegisterWindow *ShowSaleProductsOfDay(const Date &day);
output::RegisterWindow *ShowSalePeriodBills(const Date &first, const Date &last);
output::RegisterWindow *ShowSalePeriodProducts(const Date &first, const Date &last);
output::RegisterWindow *ShowPurchaseMonth(const Date &first, const Date &last);
output::RegisterWindow *ShowPurchaseDayBills(const Date &day);
output::RegisterWindow *ShowPurchaseDayProducts(const Date &day);
output::RegisterWindow *ShowPurchasePeriodBills(const Date &first, const Date &last);
output::RegisterWindow *ShowPurchasePeriodProducts(const Date &first, const Date &last);

void registerInvoiceRegisters(ui::ScreenRegistry &registry);

} // namespace raridi::stock
