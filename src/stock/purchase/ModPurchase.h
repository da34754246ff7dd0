#pragma once
// Purchase invoices: a supplier's invoice stored line by line while it is entered.
//
// Every line operation is one transaction: Ok (addPurchaseLine) stores the line, adds
// its quantity to the stock row of its product, stock type and net rate (SALE and
// LIBRARY lines only), rewrites the header from the stored lines and the screen's
// charges, keeps the supplier's one ledger line in step and writes the audit row;
// taking a line back (takeBackPurchaseLine) undoes the stored line the same way.
// Before it writes, a line operation checks that the stored invoice is still the one
// the screen shows (its line count and total): another desktop's change refuses it.
//
// The supplier is posted once: one purchase-flagged ledger line under "PURCHASE"
// followed by the serial, crediting the net payable; no cash line. Accept rewrites the
// header and that line; Delete keeps the invoice in the recycle bin, gives its stock
// back and removes lines, header and ledger line, and the serial is never given again.
//
// Money is in paise throughout; the line tax and discount are rounded to paise.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "stock/purchase/InvoiceCore.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::stock {

inline constexpr const char *kPurchaseMenuKey = "mnuPurchase(0)";
inline constexpr const char *kPurchaseFormName = "PURCHASE INVOICE";
inline constexpr const char *kPurchaseFormCode = "PURCHASE";

// "PURCHASE" followed by the serial: the reference of the supplier's ledger line.
QString purchaseReference(qint64 serial);

// One stored line.
struct PurchaseLine : LineAmounts {
    int stockType = 0; // 1 SALE, 2 LIBRARY, 3 OTHERS, 0 none
};

// The stock type's name as the grid shows it ("" for a code other than 1 to 3).
QString purchaseStockTypeName(int code);

// The header as the screen shows it.
struct PurchaseHeader : HeaderCharges {
    qint64 serial = 0;
    Date date;
    qint64 supplier = 0; // 0 when the party box is blank
    QString supplierName;
    QString remarks; // trimmed; stored as Null when empty
};

struct PurchaseInvoice {
    bool stored = false; // a header row exists
    PurchaseHeader header;
    std::vector<PurchaseLine> lines;
};

// Loads the invoice: its lines by position, renumbered 1, 2, 3 ... where a line was
// taken away (the new positions are stored). Throws db::Error.
PurchaseInvoice loadPurchase(db::Connection &cnn, qint64 serial);

// The item row as typed.
struct PurchaseLineEntry : LineTyped {
    int stockType = 0;
};

// Where a refusal sends the focus.
enum class PurchaseField { Serial, Date, Party, Product, Rate, Qty, Grid };

using PurchaseRefusal = InvoiceRefusal<PurchaseField>;

// The purchase on the screen, with the party box (the supplier).
struct PurchaseScreenState : InvoiceScreenState<PurchaseHeader> {
    QString supplierName;
    qint64 supplier = 0;
};

using PurchaseOutcome = InvoiceOutcome<PurchaseRefusal, PurchaseHeader, PurchaseLine>;

// Checks of Ok, in this order: serial, serial above 0, date, date inside the year,
// party, product, rate, quantity, quantity above 0.
std::optional<PurchaseRefusal> checkPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s,
                                                const PurchaseLineEntry &e);

// The line's figures as they are stored: amount from the amount box, tax and
// discount = amount x percent / 100 to paise; the unit cost for its stock row.
PurchaseLine purchaseLineFromEntry(const PurchaseLineEntry &e);
Money purchaseNetRate(const PurchaseLine &l);

// Another desktop's hold on the serial: "Serial No. <n> Reserved By <computer>".
std::optional<QString> purchaseSerialHeldElsewhere(db::Connection &cnn, qint64 serial);

PurchaseOutcome addPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s, const PurchaseLineEntry &e);
PurchaseOutcome takeBackPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s, int position);

// Accept: the five checks (a stored line, not a grid row), then the header as shown,
// the ledger line and the audit row in one transaction. The caller asks first.
std::optional<PurchaseRefusal> checkPurchaseAccept(db::Connection &cnn, const PurchaseScreenState &s);
PurchaseOutcome acceptPurchase(db::Connection &cnn, const PurchaseScreenState &s);

// Delete: recycle bin, stock back, lines, header, ledger line, audit row, the serial
// retired; one transaction.
// With `shownStamp` (the stamp the screen loaded), refused (Changed) when the stored
// purchase is no longer the one loaded.
PurchaseOutcome deletePurchase(db::Connection &cnn, qint64 serial, std::optional<qint64> shownStamp = std::nullopt);

// The invoice list: every invoice with a supplier account, newest date first, then
// the highest serial first.
struct PurchaseListRow {
    qint64 serial = 0;
    Date date;
    QString supplierName;
    Money total, productTax, productDiscount, cashDiscount, freight, otherAdj, gross, roundoff, payable;
    QString remarks;
};
std::vector<PurchaseListRow> listPurchases(db::Connection &cnn);

// The restore step of a purchase back from the recycle bin, the printable form and
// the account reference (run once at registration).
void registerPurchaseData();

} // namespace raridi::stock
