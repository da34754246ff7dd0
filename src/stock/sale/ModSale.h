#pragma once
// Sale invoices to students: each line sells a quantity out of one chosen stock row
// (a lot) at the school's rate, and the invoice is stored line by line while it is
// entered.
//
// Every line operation is one transaction: Ok (addSaleLine) checks that the stored
// invoice is still what the screen shows, stores the line, takes its quantity from
// its lot (TakeStockBySno: never below 0, however many desktops sell at once),
// rewrites the header from the stored lines and the screen's charges and payment,
// posts the buyer's ledger line and writes the audit row; taking a line back
// (takeBackSaleLine) gives the quantity back to its lot (or a new lot of the same
// type when the lot is gone) and undoes the rest the same way. Accept rewrites the
// header and the posting once more; Delete keeps the invoice in the recycle bin,
// gives the stock back and removes lines, header and ledger lines.
//
// The buyer's ledger line is posted under "SALE" followed by the serial: debit the
// net payable, credit what was paid at the counter (CurPaid), with the cash account's
// line for that payment (none when it is 0). Paid is CurPaid plus the money receipts
// that settle the invoice, read inside the transaction that writes it.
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

inline constexpr const char *kSaleMenuKey = "mnusale(0)";
inline constexpr const char *kSaleFormName = "SALE INVOICE";
inline constexpr const char *kSaleFormCode = "SALE";
inline constexpr int kSaleFormNo = 35;

// "SALE" followed by the serial: the reference of the buyer's ledger lines.
QString saleReference(qint64 serial);

// One stored line.
struct SaleLine : LineAmounts {
    Money netRate;      // the lot's unit cost at the sale
    qint64 stockNo = 0; // the lot sold from
    int stockType = 0;  // its type: 1 sale, 2 library
};

// The header as the screen shows it.
struct SaleHeader : HeaderCharges {
    qint64 serial = 0;
    Date date;
    qint64 buyer = 0;
    QString buyerName;
    Money paid;    // everything paid
    Money curPaid; // paid at the counter
    QString remarks;
};

struct SaleInvoice {
    bool stored = false; // a header row exists (with its buyer's account)
    SaleHeader header;
    Money receipts;      // brought in by money receipts
    std::vector<SaleLine> lines;
};

// What money receipts brought in against the invoice (Moneydetail rows of Type 'S').
Money GetSalePaidAmount(db::Connection &cnn, qint64 serial);

// Loads the invoice: its lines by position, renumbered 1, 2, 3 ... where a line was
// taken away (the new positions are stored). Throws db::Error.
SaleInvoice loadSale(db::Connection &cnn, qint64 serial);

// The item row as typed.
struct SaleLineEntry : LineTyped {
    qint64 stockNo = 0;
    QString netRate;
};

// Where a refusal sends the focus.
enum class SaleField { Serial, Date, Party, Product, Rate, Qty, Paid, Grid };

using SaleRefusal = InvoiceRefusal<SaleField>;

// The sale on the screen, with the party box (the buyer) and the receipts it loaded
// (Text28); its shown header's paid is PAID AMOUNT.
struct SaleScreenState : InvoiceScreenState<SaleHeader> {
    QString buyerName;
    qint64 buyer = 0;
    Money receiptsShown;
};

using SaleOutcome = InvoiceOutcome<SaleRefusal, SaleHeader, SaleLine>;

// The header checks of a line operation and Accept, in this order: a serial, a whole
// serial above 0, a date, a date inside the year, a party, PAID AMOUNT not below the
// receipts the screen shows.
std::optional<SaleRefusal> checkSaleHeader(db::Connection &cnn, const SaleScreenState &s);
// Ok's checks: the header, then product, rate, quantity above 0, a lot.
std::optional<SaleRefusal> checkSaleLine(db::Connection &cnn, const SaleScreenState &s, const SaleLineEntry &e);

SaleLine saleLineFromEntry(const SaleLineEntry &e);

// Another desktop's hold on the serial: "Serial No. <n> Reserved By <computer>", or the
// words of a deleted sale's serial (stock/common/InvoiceRecords.h).
std::optional<QString> saleSerialHeldElsewhere(db::Connection &cnn, qint64 serial);

SaleOutcome addSaleLine(db::Connection &cnn, const SaleScreenState &s, const SaleLineEntry &e);
// Takes the line at `position` back: its row goes, its quantity goes back to its lot
// (the outcome's line names the lot that took it).
SaleOutcome takeBackSaleLine(db::Connection &cnn, const SaleScreenState &s, int position);

// Accept: the header checks and a stored line, then the header, the posting and the
// audit row in one transaction. The caller asks first.
std::optional<SaleRefusal> checkSaleAccept(db::Connection &cnn, const SaleScreenState &s);
SaleOutcome acceptSale(db::Connection &cnn, const SaleScreenState &s);

// Delete: refused while money receipts settle the invoice; otherwise stock back,
// recycle bin, lines, header, ledger lines, audit row, the serial retired.
// With `shownStamp` (the stamp the screen loaded), refused (Changed) when the stored sale
// is no longer the one loaded.
SaleOutcome deleteSale(db::Connection &cnn, qint64 serial, std::optional<qint64> shownStamp = std::nullopt);

// The lots the picker offers: the product's of the stock type, oldest first.
struct SaleLot {
    qint64 stockNo = 0;
    std::optional<Money> mrp;
    std::optional<Money> netRate;
    double qty = 0;
};
std::vector<SaleLot> saleLots(db::Connection &cnn, qint64 product, int stockType);
// One lot by its number.
std::optional<SaleLot> findLot(db::Connection &cnn, qint64 stockNo);

// The invoice list: every dated invoice with its buyer's account, by date then serial.
struct SaleListRow {
    qint64 serial = 0;
    Date date;
    QString buyerName;
    int items = 0;
    Money total, productTax, productDiscount, cashDiscountOn;
    double cashDiscountPercent = 0;
    Money cashDiscount, freight, otherAdj, gross, roundoff, payable;
    QString remarks;
};
std::vector<SaleListRow> listSales(db::Connection &cnn);

// The statements of the printed invoice: its header, lines, products, buyer, the
// student of that account, class, section and the school's lines, joined by "::".
QString salePrintQueries(qint64 serial);

// The restore step, the printable form and the account references (run once).
void registerSaleData();

} // namespace raridi::stock
