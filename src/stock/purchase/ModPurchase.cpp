/*
 * Stores, takes back, confirms, deletes and lists purchase invoices, moving stock and the
 * supplier's ledger line along with them. PurchaseKind supplies what is particular to a purchase,
 * and the shared invoice templates call it at their own steps. A line operation runs its checks
 * first, then enters changeShownInvoice, whose callback changes the stored line and its stock
 * before it passes the open transaction to finishLineChange. Refusals come back inside a
 * PurchaseOutcome with the field to focus.
 */
#include "stock/purchase/ModPurchase.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/References.h"
#include "common/StockRows.h"
#include "masters/RowReading.h"
#include "stock/NetRate.h"
#include "stock/common/InvoiceChanges.h"

namespace raridi::stock {

namespace {

const QString kTable = QStringLiteral("Purchase");
const QString kDetail = QStringLiteral("Purchasedetail");

// The supplier's one line of the purchase (its purchase line), credited with what is payable.
void postPurchaseLine(db::Connection &cnn, qint64 supplier, qint64 serial, Money payable, const Date &date)
{
    accounts::postDocument(cnn, accounts::purchasePosting(serial, supplier, date, payable));
}

void addLineStock(db::Connection &cnn, const PurchaseLine &l)
{
    // This test must stay the same as the one in takeLineStock. If one of them moved stock for a
    // type that the other skips, adding a line and taking it back would leave the stock changed.
    if (l.stockType != common::StockType::Sale && l.stockType != common::StockType::Library)
        return;
    double qty = l.qty;
    common::AddStockByRate(cnn, l.product, qty, purchaseNetRate(l), l.mrp, l.stockType);
}

// Takes the line's quantity off its stock row; a row already gone is owed the
// quantity (a negative row), so that the stock on hand stays true.
void takeLineStock(db::Connection &cnn, const PurchaseLine &l)
{
    if (l.stockType != common::StockType::Sale && l.stockType != common::StockType::Library)
        return;
    // The row is looked for by product, net rate and stock type. If 5 pieces are to come off and
    // no row is found, -5 is added at the same net rate and MRP.
    if (!common::SubtractStockByRate(cnn, l.product, l.qty, purchaseNetRate(l), l.stockType)) {
        double shortfall = -l.qty;
        common::AddStockByRate(cnn, l.product, shortfall, purchaseNetRate(l), l.mrp, l.stockType);
    }
}

// The purchase as the invoice steps (stock/common/InvoiceChanges.h) see it.
struct PurchaseKind {
    using Header = PurchaseHeader;
    using Line = PurchaseLine;
    using State = PurchaseScreenState;
    using Outcome = PurchaseOutcome;

    static const InvoiceTables &tables()
    {
        // The select ends in a blank and has no condition or order of its own, so that these can
        // be appended. The LEFT JOIN keeps a line whose product row is missing, and the aliases
        // are the names by which the columns are read back.
        static const InvoiceTables t{
            kTable, kDetail,
            QStringLiteral(
                "SELECT Purchasedetail.ProductPos AS ProductPos, Purchasedetail.Pno1 AS Pno1, Product.Pname AS Pname, "
                "Purchasedetail.Stock AS Stock, Purchasedetail.Qty AS Qty, Purchasedetail.Rate AS Rate, "
                "Purchasedetail.mrp AS mrp, Purchasedetail.Taxper AS Taxper, Purchasedetail.Discper AS Discper, "
                "Purchasedetail.Amount AS Amount, Purchasedetail.Tax AS Tax, Purchasedetail.Discount AS Discount "
                "FROM Purchasedetail LEFT JOIN Product ON Purchasedetail.Pno1 = Product.Pno1 "),
            QStringLiteral("Purchase Changed On Another Desktop ???"), QString::fromLatin1(kPurchaseFormName)};
        return t;
    }

    static PurchaseLine lineFromRow(db::Recordset &rs)
    {
        PurchaseLine l;
        readLineAmounts(rs, l, QStringLiteral("mrp"));
        // The stock type is the one field PurchaseLine adds to the common line figures, so it is
        // read here and not in readLineAmounts.
        l.stockType = int(rs.integer(QStringLiteral("Stock")));
        return l;
    }

    static void readParty(const db::Recordset &rs, PurchaseHeader &h)
    {
        h.supplier = rs.integer(QStringLiteral("Pcode"));
        // Without a supplier code the name is left empty, so code and name are blank together, as
        // in screenHeader.
        h.supplierName = h.supplier > 0 ? rs.text(QStringLiteral("Partyname")) : QString();
    }

    // Date, supplier (none while the party box is blank), remarks and charges as shown.
    static PurchaseHeader screenHeader(db::Connection &, const PurchaseScreenState &s, qint64 serial)
    {
        // The charges and remarks come over with this copy; serial, date and supplier are then
        // replaced by what the screen state holds outside the shown header.
        PurchaseHeader h = s.shown;
        h.serial = serial;
        h.date = Date::parseOrNull(s.dateText);
        // A blank name wins over a code still held in the state: with the party box cleared,
        // supplier 7 is stored as 0.
        h.supplier = s.supplierName.trimmed().isEmpty() ? 0 : s.supplier;
        h.supplierName = s.supplierName.trimmed();
        return h;
    }

    // The header row (insert or update) and the supplier's ledger line.
    static void writeHeader(db::Connection &cnn, const PurchaseHeader &h, bool exists)
    {
        const db::Param remarks = h.remarks.trimmed().isEmpty() ? db::Param() : db::Param(h.remarks.trimmed());
        const db::Param date(h.date);
        // One parameter list serves both statements, so their columns must stay in the same order.
        // The serial comes last because it fills the WHERE of the update and the final column of
        // the insert; a new column belongs before it, at the same place in both texts and here.
        db::Params p{date, h.supplier, h.items, h.total, h.productTax, h.productDiscount, h.cashDiscountOn,
                     h.cashDiscountPercent, h.cashDiscount, h.freight, h.otherAdj, h.gross, h.roundoff, h.payable,
                     remarks, h.serial};
        if (exists)
            cnn.exec(QStringLiteral("UPDATE Purchase SET Sdate = ?, Pcode = ?, Nitem = ?, Total = ?, Producttax = ?, "
                                    "ProductDiscount = ?, Cashdiscounton = ?, Cashdiscountper = ?, Cashdiscount = ?, "
                                    "Freight = ?, Otheradj = ?, Gross = ?, Roundoff = ?, Payable = ?, remarks = ? "
                                    "WHERE Sno = ?"),
                     p);
        else
            cnn.exec(QStringLiteral("INSERT INTO Purchase (Sdate, Pcode, Nitem, Total, Producttax, ProductDiscount, "
                                    "Cashdiscounton, Cashdiscountper, Cashdiscount, Freight, Otheradj, Gross, Roundoff, "
                                    "Payable, remarks, Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
        // Posting right after the header is written keeps the ledger line's supplier, date and
        // amount equal to the row just stored.
        postPurchaseLine(cnn, h.supplier, h.serial, h.payable, h.date);
    }

    static common::NamedMaster party(const PurchaseHeader &h)
    {
        return {QStringLiteral("Party"), QStringLiteral("Pcode"), h.supplier, QStringLiteral("Party"), h.supplierName};
    }

    // Accept counts as a modification exactly when a header row exists; the connection and serial
    // play no part for a purchase.
    static bool acceptModifies(db::Connection &, qint64, bool exists) { return exists; }

    // A purchase has no ground of its own for refusing a deletion, so the empty result lets it go
    // on.
    static std::optional<PurchaseOutcome> refuseDelete(db::Connection &, qint64) { return std::nullopt; }

    static void giveStockBack(db::Connection &cnn, qint64, std::vector<PurchaseLine> &lines)
    {
        // The goods came in with the purchase, so undoing it takes each quantity off the stock. A
        // stock row already gone ends up negative, as when a single line is taken back.
        for (const PurchaseLine &l : lines)
            takeLineStock(cnn, l);
    }

    static void removePosting(db::Connection &cnn, const PurchaseHeader &, qint64 serial)
    {
        // The line is matched by its reference and by its purchase kind, so the header is not
        // needed to find it.
        accounts::removeLine(cnn, purchaseReference(serial), accounts::LineMatch::Purchase);
    }

    // The reverse of giveStockBack, one line at a time: a restored purchase brings its quantities
    // in again.
    static void takeStockAgain(db::Connection &cnn, const PurchaseLine &l) { addLineStock(cnn, l); }

    static void postAgain(db::Connection &cnn, const PurchaseHeader &h)
    {
        // The amount posted is the payable held in the header, not one worked out again from the
        // lines.
        postPurchaseLine(cnn, h.supplier, h.serial, h.payable, h.date);
    }
};

// A header check's refusal with the purchase screen's focus.
PurchaseRefusal refusalOf(const HeaderRefusal &r)
{
    // A focus that is neither serial nor date falls through to the party, so a further HeaderField
    // value would need a branch of its own here.
    const PurchaseField f = r.focus == HeaderField::Serial ? PurchaseField::Serial
                            : r.focus == HeaderField::Date ? PurchaseField::Date
                                                           : PurchaseField::Party;
    return PurchaseRefusal{r.message, f};
}

PurchaseOutcome refused(const QString &message, PurchaseField focus)
{
    return refusedOutcome<PurchaseOutcome>(message, focus);
}

PurchaseOutcome changedElsewhere()
{
    // Serves both line operations: when the position to be filled is already taken, and when the
    // line to be taken back is not there.
    return changedOutcome<PurchaseOutcome>(PurchaseKind::tables().changedWords);
}

} // namespace

QString purchaseReference(qint64 serial)
{
    return accounts::purchaseReference(serial);
}

QString purchaseStockTypeName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("SALE");
    case 2: return QStringLiteral("LIBRARY");
    case 3: return QStringLiteral("OTHERS");
    default: return QString();
    }
}

PurchaseInvoice loadPurchase(db::Connection &cnn, qint64 serial)
{
    // The callback is empty because a purchase adds nothing of its own to the common loading.
    return loadInvoice<PurchaseKind, PurchaseInvoice>(cnn, serial, [](PurchaseInvoice &) {});
}

std::optional<PurchaseRefusal> checkPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s,
                                                const PurchaseLineEntry &e)
{
    // The header is checked before the item row, so a missing party is reported even when the
    // product is missing too.
    if (auto r = checkInvoiceHeader(s.serialText, s.dateText, s.supplierName,
                                    QStringLiteral("Please Select Party Name ???"), cnn))
        return refusalOf(*r);
    // Both are needed: a typed name without a product code is refused, and so is a code left
    // behind a cleared name.
    if (e.productName.trimmed().isEmpty() || e.product <= 0)
        return PurchaseRefusal{QStringLiteral("Please Select Product Name ???"), PurchaseField::Product};
    if (auto r = checkLineFigures({e.rate, e.qty, e.mrp, e.taxPercent, e.discPercent, e.amount},
                                  QStringLiteral("Please Enter Purchase Rate !!!"), QStringLiteral("Please Enter Quantity ???")))
        return PurchaseRefusal{r->message, r->field == LineFigureRefusal::Qty ? PurchaseField::Qty : PurchaseField::Rate};
    return std::nullopt;
}

PurchaseLine purchaseLineFromEntry(const PurchaseLineEntry &e)
{
    PurchaseLine l;
    l.position = e.position < 1 ? 1 : e.position;
    l.product = e.product;
    l.productName = e.productName.trimmed();
    // A code outside 1 to 3 is kept as 0, which has no name in the grid and moves no stock.
    l.stockType = (e.stockType >= 1 && e.stockType <= 3) ? e.stockType : 0;
    l.qty = common::shownQuantity(e.qty);
    l.rate = common::shownAmount(e.rate);
    l.mrp = common::shownAmount(e.mrp);
    // The percentages are rounded before anything is worked out from them, so that the tax, the
    // discount and the net rate rest on the same values that are stored with the line.
    l.taxPercent = roundPercent(common::shownQuantity(e.taxPercent));
    l.discPercent = roundPercent(common::shownQuantity(e.discPercent));
    l.amount = common::shownAmount(e.amount);
    // Both are taken on the line amount, not one on top of the other: 1000.00 at 5% tax and 2.5%
    // discount gives 50.00 and 25.00.
    l.tax = percentOf(l.amount, l.taxPercent);
    l.discount = percentOf(l.amount, l.discPercent);
    return l;
}

Money purchaseNetRate(const PurchaseLine &l)
{
    // Worked out from the rate and the percentages, not from amount and quantity, so an amount
    // typed over by hand does not change which stock row the line belongs to. Adding and taking
    // back must both use this rate to meet at the same row.
    return netRate(l.rate, l.taxPercent, l.discPercent);
}

std::optional<QString> purchaseSerialHeldElsewhere(db::Connection &cnn, qint64 serial)
{
    return serialHeldElsewhere(cnn, kTable, serial);
}

PurchaseOutcome addPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s, const PurchaseLineEntry &e)
{
    if (auto r = checkPurchaseLine(cnn, s, e))
        return refused(r->message, r->focus);
    return changeShownInvoice<PurchaseKind>(cnn, s, [&](db::Transaction &tx, qint64 serial, bool exists) {
        PurchaseOutcome out;
        out.line = purchaseLineFromEntry(e);
        // This refers into out, so it must not be used once out has been moved into
        // finishLineChange.
        const PurchaseLine &l = out.line;
        // Tested before the insert, so that two desktops filling the same grid row do not end up
        // with two lines at one position.
        if (positionTaken(cnn, kDetail, serial, l.position))
            return changedElsewhere();
        // The product is taken for the line (its deletion waits, then finds the line).
        if (auto gone = takeLineProduct(cnn, l.product, l.productName))
            return refused(*gone, PurchaseField::Product);
        cnn.exec(QStringLiteral("INSERT INTO Purchasedetail (Sno, Pno1, Rate, mrp, Stock, Qty, Taxper, Discper, Amount, "
                                "Tax, Discount, ProductPos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {serial, l.product, l.rate, l.mrp, l.stockType, l.qty, l.taxPercent, l.discPercent, l.amount, l.tax,
                  l.discount, l.position});
        addLineStock(cnn, l);
        return finishLineChange<PurchaseKind>(cnn, tx, s, serial, exists, std::move(out));
    });
}

PurchaseOutcome takeBackPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s, int position)
{
    const qint64 serial = serialOf(s.serialText);
    if (serial <= 0)
        return refused(QStringLiteral("Purchase Serial No. Cannot be Zero !!!"), PurchaseField::Serial);
    // Unlike the header check, a date that cannot be read gets the same words here as a blank one.
    // The party is not checked, so a line can be taken back while the party box is empty.
    if (Date::parseOrNull(s.dateText).isNull())
        return refused(QStringLiteral("Please Enter Serial Date ???"), PurchaseField::Date);
    if (const QString why = common::finYearRefusal(s.dateText, cnn); !why.isEmpty())
        return refused(why, PurchaseField::Date);
    return changeShownInvoice<PurchaseKind>(cnn, s, [&](db::Transaction &tx, qint64, bool exists) {
        PurchaseOutcome out;
        auto line = takeOutLine<PurchaseKind>(cnn, serial, position);
        if (!line)
            return changedElsewhere();
        // The stock is reduced by the figures of the line as it was stored, not by what the item
        // row holds now, so that the quantity and net rate are those it was added with.
        out.line = *line;
        takeLineStock(cnn, out.line);
        return finishLineChange<PurchaseKind>(cnn, tx, s, serial, exists, std::move(out));
    });
}

std::optional<PurchaseRefusal> checkPurchaseAccept(db::Connection &cnn, const PurchaseScreenState &s)
{
    if (auto r = checkInvoiceHeader(s.serialText, s.dateText, s.supplierName,
                                    QStringLiteral("Please Select Purchase Party ???"), cnn))
        return refusalOf(*r);
    // (Its lines gone with a deletion on another desktop: said so, not as lines to enter.)
    if (auto gone = deletedSerial(cnn, kTable, serialOf(s.serialText)))
        return PurchaseRefusal{*gone, PurchaseField::Serial};
    if (storedSums(cnn, kDetail, serialOf(s.serialText)).items == 0)
        return PurchaseRefusal{QStringLiteral("Please Enter Purchase Detail ???"), PurchaseField::Product};
    return std::nullopt;
}

PurchaseOutcome acceptPurchase(db::Connection &cnn, const PurchaseScreenState &s)
{
    return acceptInvoice<PurchaseKind>(cnn, s, [&]() -> std::optional<PurchaseRefusal> {
        if (auto r = checkPurchaseAccept(cnn, s))
            return r;
        // Stops a text that passed the header check but yields no date, since screenHeader would
        // otherwise hand a null date to the header row and the posting.
        if (Date::parseOrNull(s.dateText).isNull())
            return PurchaseRefusal{QStringLiteral("Not A Valid date ???"), PurchaseField::Date};
        return std::nullopt;
    });
}

PurchaseOutcome deletePurchase(db::Connection &cnn, qint64 serial, std::optional<qint64> shownStamp)
{
    // A serial of 0 or less is refused before the common deletion starts.
    if (serial <= 0)
        return refused(QStringLiteral("Purchase Serial No. Cannot be Zero !!!"), PurchaseField::Serial);
    return deleteInvoice<PurchaseKind>(cnn, serial, shownStamp);
}

std::vector<PurchaseListRow> listPurchases(db::Connection &cnn)
{
    // The INNER JOIN leaves out a purchase stored with supplier 0, as happens when its party box
    // was blank.
    return masters::readRows<PurchaseListRow>(
        cnn.query(QStringLiteral(
            "SELECT Purchase.Sno, Purchase.Sdate, Party.Pname, Purchase.Total, Purchase.Producttax, "
            "Purchase.ProductDiscount, Purchase.Cashdiscount, Purchase.Freight, Purchase.Otheradj, Purchase.Gross, "
            "Purchase.Roundoff, Purchase.Payable, Purchase.remarks FROM Purchase "
            "INNER JOIN Party ON Purchase.Pcode = Party.Pcode ORDER BY Purchase.Sdate DESC, Purchase.Sno DESC")),
        [](db::Recordset &rs) {
            PurchaseListRow r;
            // The fields are given without names, so their order must follow the columns of the
            // select; a column added there needs its field at the same place here.
            masters::readFields(rs, r.serial, r.date, r.supplierName, r.total, r.productTax, r.productDiscount,
                                r.cashDiscount, r.freight, r.otherAdj, r.gross, r.roundoff, r.payable, r.remarks);
            return r;
        });
}

void registerPurchaseData()
{
    // Records that Pcode in Purchase points to Pcode in Party, so the tie between a supplier and
    // its purchases is known outside this module.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), kTable, QStringLiteral("Pcode"),
                         QStringLiteral("Purchase"));
    // Back from the recycle bin: the stock of its lines and its ledger line again; the
    // number belongs to the invoice again.
    addInvoiceRestoreStep<PurchaseKind>();
    registerInvoiceForm(0, kPurchaseFormCode, kPurchaseFormName);
}

} // namespace raridi::stock
