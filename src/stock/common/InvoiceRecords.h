#pragma once
// What the purchase and the sale invoice modules store alike: a header row in the
// invoice table (Purchase, Sale) keyed by Sno with its lines in the detail table
// (Purchasedetail, Saledetail) by ProductPos. The sums of the stored lines, the lock
// of the header row and the check that the screen still shows what is stored, the
// header's charges read and recomputed, the lines renumbered, the serial held by
// another desktop, the audit row, the recycle-bin copy, the serial given back on a
// restore and the printable form. Table names come from code only.

#include "db/Connection.h"
#include "db/Money.h"
#include "stock/NetRate.h"
#include "stock/purchase/InvoiceCore.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::stock {

// The stored lines of an invoice: their count and the sums of amount, tax and discount.
struct StoredSums {
    int items = 0;
    Money total, tax, discount;
};
StoredSums storedSums(db::Connection &cnn, const QString &detailTable, qint64 serial);

// Takes the invoice (takeInvoice: `exists` says whether it is stored) and checks that the
// stored lines are what the screen last saw (`loadedItems`, `loadedTotal`) and, with
// `loadedStamp`, that the stored invoice still bears the stamp the screen loaded (its
// charges, remarks or party corrected on another desktop move it too).
bool lockAndMatch(db::Connection &cnn, const QString &table, const QString &detailTable, qint64 serial,
                  int loadedItems, Money loadedTotal, std::optional<qint64> loadedStamp, bool &exists);
// Whether the stored invoice (taken by the step) no longer bears the stamp its screen
// loaded (`shownStamp`); never without one.
bool invoiceChangedSince(db::Connection &cnn, const QString &table, qint64 serial, std::optional<qint64> shownStamp);
// The invoice's new stamp: every step that writes its header calls it once the header is
// written, inside the step's transaction.
qint64 stampInvoice(db::Connection &cnn, const QString &table, qint64 serial);
// Takes the stored invoice (its header row) for a change before its lines are read
// (db::takeForChange): a second desktop on the same invoice waits until the first has
// ended, then reads what it left. Whether it is stored.
bool takeInvoice(db::Connection &cnn, const QString &table, qint64 serial);

// The figures of a stored line read from a row of the detail table (its MRP under `mrpField`).
inline void readLineAmounts(const db::Recordset &rs, LineAmounts &l, const QString &mrpField)
{
    l.position = int(rs.integer(QStringLiteral("ProductPos")));
    l.product = rs.integer(QStringLiteral("Pno1"));
    l.productName = rs.text(QStringLiteral("Pname"));
    l.qty = rs.number(QStringLiteral("Qty"));
    l.rate = rs.money(QStringLiteral("Rate"));
    l.mrp = rs.money(mrpField);
    l.taxPercent = rs.number(QStringLiteral("Taxper"));
    l.discPercent = rs.number(QStringLiteral("Discper"));
    l.amount = rs.money(QStringLiteral("Amount"));
    l.tax = rs.money(QStringLiteral("Tax"));
    l.discount = rs.money(QStringLiteral("Discount"));
}

// The charges of a header row (Nitem to Payable) read into a header.
template <class Header>
void readCharges(const db::Recordset &rs, Header &h)
{
    h.items = int(rs.integer(QStringLiteral("Nitem")));
    h.total = rs.money(QStringLiteral("Total"));
    h.productTax = rs.money(QStringLiteral("Producttax"));
    h.productDiscount = rs.money(QStringLiteral("ProductDiscount"));
    h.cashDiscountOn = rs.money(QStringLiteral("Cashdiscounton"));
    h.cashDiscountPercent = rs.number(QStringLiteral("Cashdiscountper"));
    h.cashDiscount = rs.money(QStringLiteral("Cashdiscount"));
    h.freight = rs.money(QStringLiteral("Freight"));
    h.otherAdj = rs.money(QStringLiteral("Otheradj"));
    h.gross = rs.money(QStringLiteral("Gross"));
    h.roundoff = rs.money(QStringLiteral("Roundoff"));
    h.payable = rs.money(QStringLiteral("Payable"));
}

// The line count and the line sums of the stored lines in a header.
template <class Header>
void takeStoredSums(Header &h, const StoredSums &sums)
{
    h.items = sums.items;
    h.total = sums.total;
    h.productTax = sums.tax;
    h.productDiscount = sums.discount;
}

// After a line operation: the stored sums, the cash discount on the new total at the
// header's percent, then gross, payable and rounding.
template <class Header>
void recomputeAfterLineChange(Header &h, const StoredSums &sums)
{
    takeStoredSums(h, sums);
    h.cashDiscountOn = sums.total;
    h.cashDiscount = cashDiscountOf(sums.total, h.cashDiscountPercent);
    const InvoiceTotals t =
        computeInvoiceTotals({h.total, h.productTax, h.productDiscount, h.cashDiscount, h.freight, h.otherAdj});
    h.gross = t.gross;
    h.payable = t.payable;
    h.roundoff = t.roundoff;
}

// Lines numbered 1, 2, 3 ... again where one was taken away; positions only move
// down, so no two lines ever share one on the way.
template <class Line>
void renumberLines(db::Connection &cnn, const QString &detailTable, qint64 serial, std::vector<Line> &lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        Line &l = lines[i];
        const int want = int(i) + 1;
        if (l.position != want) {
            cnn.exec(QStringLiteral("UPDATE %1 SET ProductPos = ? WHERE Sno = ? AND ProductPos = ?").arg(detailTable),
                     {want, serial, l.position});
            l.position = want;
        }
    }
}

// Whether a line already stands at `position`: another desktop added it meanwhile.
bool positionTaken(db::Connection &cnn, const QString &detailTable, qint64 serial, int position);

// The product a new line names, taken for the line's step (common::takeMasterForUse): the
// refusal "Product <name> was deleted on another desktop meanwhile ???" when it is gone.
std::optional<QString> takeLineProduct(db::Connection &cnn, qint64 product, const QString &name);

// Another desktop's hold on the serial: "Serial No. <n> Reserved By <computer>"; the serial
// of an invoice that was deleted (on another desktop, or here before it was typed again):
// "Sale <n> has been deleted, and a deleted sale's number is not given again ???" with what
// to do.
std::optional<QString> serialHeldElsewhere(db::Connection &cnn, const QString &table, qint64 serial);
// The words of the serial of a deleted invoice (above); none for any other serial.
std::optional<QString> deletedSerial(db::Connection &cnn, const QString &table, qint64 serial);

// The audit row of a save: "modified" or "created".
void writeSaveAudit(db::Connection &cnn, const QString &table, qint64 serial, bool modified);

// The invoice with its lines kept in the recycle bin under `location`.
void keepInRecycleBin(db::Connection &cnn, const QString &location, const QString &table,
                      const QString &detailTable, qint64 serial);

// A restored invoice's serial is its own again (no longer retired).
void unretireSerial(db::Connection &cnn, const QString &table, qint64 serial);

// The invoice's printable form, with its default style.
void registerInvoiceForm(int formNo, const char *code, const char *name);

// The outcomes of an invoice operation.
template <class Outcome>
Outcome failedOutcome(const QString &why)
{
    Outcome out;
    out.status = Outcome::Failed;
    out.error = why;
    return out;
}

template <class Outcome, class Field>
Outcome refusedOutcome(const QString &message, Field focus)
{
    Outcome out;
    out.status = Outcome::Refused;
    out.refusal = {message, focus};
    return out;
}

template <class Outcome>
Outcome changedOutcome(const QString &message)
{
    Outcome out;
    out.status = Outcome::Changed;
    out.error = message;
    return out;
}

} // namespace raridi::stock
