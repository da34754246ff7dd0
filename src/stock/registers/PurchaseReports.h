#pragma once
// The purchase detail reports of the general report window's "&Purchase" menu
// (ModPurchaseReport): a period's purchases by supplier (product rows under each
// supplier), by bill (the lines of each bill under its supplier) and by product
// (supplier rows under each product), for the suppliers and products chosen.
//
//   period        the date-period dialog; Esc leaves the window as it was
//   suppliers     SOPT's list (and the products in the other list); nothing ticked
//                 means all; a confirmed Reject leaves the window as it was
//
// The lists carry each account's and product's code, and the reports select by code:
// two suppliers of one name are two items (each with its code after the name) and are
// reported apart. Each report is one grouped query over the period. The "Rate" of the
// supplier and product rows is the average rate paid, the lines' quantity times rate
// over their quantity (blank when the quantity is 0). Gross = Amount + Tax - Disc. from
// the shown values; Net Amount = Gross cut toward zero to whole rupees.

#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"
#include "picklists/Dialogs.h"

#include <QList>
#include <QSet>
#include <optional>
#include <vector>

class QWidget;

namespace raridi::db {
class Connection;
}
namespace raridi::output {
class FrmReports;
}

namespace raridi::stock {

enum class PurchaseDetail { PartyWise, BillWise, ProductWise };

struct PurchaseCriteria {
    Date from;
    Date to;
    QSet<qint64> suppliers; // the account codes to report
    QSet<qint64> products;  // the product codes (all of the period's for the bill-wise report)
};

// The suppliers (account code, name) and the products of the period's purchases, in name
// order; a name that two codes share shows its code after it.
picklists::OptionList supplierOptions(db::Connection &cnn, const Date &from, const Date &to);
picklists::OptionList productOptions(db::Connection &cnn, const Date &from, const Date &to);

// Asks for the period, then the suppliers (and, but for the bill-wise report, the
// products: the party-wise report offers the suppliers first, the product-wise report
// the products first). Nothing on Esc or Reject.
std::optional<PurchaseCriteria> askPurchaseCriteria(db::Connection &cnn, PurchaseDetail kind, QWidget *parent = nullptr);

// One supplier's purchases of one product in the period.
struct PurchaseSum {
    qint64 party = 0;
    QString partyName;
    qint64 product = 0;
    QString productName;
    double qty = 0;
    Money value; // quantity times rate, rounded once to paise
    std::optional<Money> amount, tax, discount;
};
// One purchase line.
struct PurchaseDetailLine {
    qint64 party = 0;
    QString partyName;
    qint64 bill = 0;
    Date date;
    QString product;
    double qty = 0;
    std::optional<Money> rate, amount, tax, discount;
};

std::vector<PurchaseSum> readPurchaseSums(db::Connection &cnn, const PurchaseCriteria &c);
std::vector<PurchaseDetailLine> readPurchaseLines(db::Connection &cnn, const PurchaseCriteria &c);

// The average rate: value / quantity in paise, nothing when the quantity is 0.
std::optional<Money> averageRate(Money value, double qty);
// Gross cut toward zero to whole rupees (106.75 -> 106.00, -12.50 -> -12.00).
Money netOfGross(Money gross);

QList<output::ListColumn> partyWiseColumns();
QList<output::ListColumn> billWiseColumns();
QList<output::ListColumn> productWiseColumns();
// The rows of each report (the suppliers and the products in name order, then code).
std::vector<output::ListRow> partyWiseRows(std::vector<PurchaseSum> sums);
std::vector<output::ListRow> productWiseRows(std::vector<PurchaseSum> sums);
// `suppliersWithBills`: the chosen suppliers that have bills in the period, as
// (code, name); a supplier whose bills have no listed line still gets its heading.
std::vector<output::ListRow> billWiseRows(std::vector<PurchaseDetailLine> lines,
                                          const std::vector<std::pair<qint64, QString>> &suppliersWithBills);

// "Purchase Detail From 01 April 2008 To 31 March 2009".
QString purchaseDetailTitle(const Date &from, const Date &to);

// The three reports on the general report window: criteria, rows, title.
void ShowMiscPurchaseDetailPartyWise(output::FrmReports &w);
void ShowMiscPurchaseDetailBillWise(output::FrmReports &w);
void ShowMiscPurchaseDetailProductWise(output::FrmReports &w);
// Binds the three reports to their items of the general report window.
void registerPurchaseReports();

} // namespace raridi::stock
