/*
 * Stores, changes, accepts, deletes, lists and prints sale invoices, keeping each line's stock,
 * the header and the buyer's ledger in step. The free functions run the sale's own checks and then
 * hand over to the shared invoice steps, which call back into SaleKind for whatever differs
 * between invoice types: columns, header fields, postings and stock moves. A line change has to
 * move stock and write or remove its detail row before finishLineChange runs, because the header
 * is rebuilt from the stored lines. Refusals travel back as values naming the field for the focus,
 * while the restore steps signal trouble by throwing.
 */
#include "stock/sale/ModSale.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/References.h"
#include "common/StockRows.h"
#include "masters/RowReading.h"
#include "stock/NetRate.h"
#include "stock/common/InvoiceChanges.h"

#include <cmath>

namespace raridi::stock {

namespace {

// Both names are also spelled out inside the SQL text further down, so changing one here does not
// change the statements.
const QString kTable = QStringLiteral("Sale");
const QString kDetail = QStringLiteral("Saledetail");

// The buyer debited with what is payable and credited with what was paid at the counter
// (that money on the cash account).
void postSaleLines(db::Connection &cnn, qint64 buyer, qint64 serial, const Date &date, Money payable, Money paid)
{
    accounts::postDocument(cnn, accounts::salePosting(serial, buyer, date, payable, paid));
}

// Gives a line's quantity back to its lot, or to a new lot of its type; returns the
// lot that took it.
qint64 giveStockBack(db::Connection &cnn, const SaleLine &l)
{
    double qty = l.qty;
    // Net rate, MRP and type go along because a lot that no longer exists can only be rebuilt from
    // what the line remembers. The returned number equals l.stockNo when the old lot took the
    // pieces.
    return common::AddStockBySno(cnn, l.stockNo, l.product, qty, l.netRate, l.mrp, l.stockType);
}

QString shortfallText(double available)
{
    return QStringLiteral("Only %1 Pieces Available In Stock ???").arg(qtyText(available));
}

// The sale as the invoice steps (stock/common/InvoiceChanges.h) see it.
struct SaleKind {
    using Header = SaleHeader;
    using Line = SaleLine;
    using State = SaleScreenState;
    using Outcome = SaleOutcome;

    static const InvoiceTables &tables()
    {
        // Built on the first call and shared afterwards. The line query stops before any WHERE and
        // ends in a space, so a filter and an order can be appended to it. Its LEFT JOIN keeps a
        // line whose product row is gone, and its aliases are the names lineFromRow reads by.
        static const InvoiceTables t{
            kTable, kDetail,
            QStringLiteral(
                "SELECT Saledetail.ProductPos AS ProductPos, Saledetail.Pno1 AS Pno1, Product.Pname AS Pname, "
                "Saledetail.Qty AS Qty, Saledetail.Rate AS Rate, Saledetail.MRP AS MRP, Saledetail.Netrate AS Netrate, "
                "Saledetail.Taxper AS Taxper, Saledetail.Discper AS Discper, Saledetail.Amount AS Amount, "
                "Saledetail.Tax AS Tax, Saledetail.Discount AS Discount, Saledetail.Stockno AS Stockno, "
                "Saledetail.Stock AS Stock FROM Saledetail LEFT JOIN Product ON Saledetail.Pno1 = Product.Pno1 "),
            QStringLiteral("Sale Changed On Another Desktop ???"), QString::fromLatin1(kSaleFormName)};
        return t;
    }

    static SaleLine lineFromRow(db::Recordset &rs)
    {
        SaleLine l;
        // The columns shared by the invoice types are read here, with the MRP column named by the
        // caller. The three reads below add what only a sale line carries: the lot, its cost and
        // its type.
        readLineAmounts(rs, l, QStringLiteral("MRP"));
        l.netRate = rs.money(QStringLiteral("Netrate"));
        l.stockNo = rs.integer(QStringLiteral("Stockno"));
        l.stockType = int(rs.integer(QStringLiteral("Stock")));
        return l;
    }

    // The buyer, and what was paid in all and at the counter.
    static void readParty(const db::Recordset &rs, SaleHeader &h)
    {
        h.buyer = rs.integer(QStringLiteral("Pcode"));
        h.buyerName = rs.text(QStringLiteral("Partyname"));
        h.paid = rs.money(QStringLiteral("Paid"));
        h.curPaid = rs.money(QStringLiteral("CurPaid"));
    }

    // The screen's header fields with the payment: CurPaid is PAID AMOUNT less the
    // receipts the screen loaded; Paid is CurPaid and the receipts stored now.
    static SaleHeader screenHeader(db::Connection &cnn, const SaleScreenState &s, qint64 serial)
    {
        // Starts from the figures on the screen, then replaces the serial, date, buyer and
        // payment. The date is parsed without a test here, so checkSaleHeader must have passed
        // first or a null date would be stored.
        SaleHeader h = s.shown;
        h.serial = serial;
        h.date = Date::parseOrNull(s.dateText);
        h.buyer = s.buyer;
        h.buyerName = s.buyerName.trimmed();
        // Example: PAID AMOUNT 500 with 200 of receipts loaded gives 300 paid at the counter. If
        // the receipts have meanwhile grown to 250, Paid is stored as 550, so a receipt entered on
        // another desktop is not lost and not mistaken for counter money.
        h.curPaid = s.shown.paid - s.receiptsShown;
        h.paid = h.curPaid + GetSalePaidAmount(cnn, serial);
        return h;
    }

    // The header row (insert or update) and the buyer's ledger lines.
    static void writeHeader(db::Connection &cnn, const SaleHeader &h, bool exists)
    {
        // Blank remarks are stored as NULL, not as an empty text.
        const db::Param remarks = h.remarks.trimmed().isEmpty() ? db::Param() : db::Param(h.remarks.trimmed());
        // One list serves both statements, so its order must match the SET list and the INSERT
        // columns alike. The serial stands last because it is the WHERE value of the update and
        // the final column of the insert. A new header column has to be added to the list and to
        // both statements at the same place.
        db::Params p{db::Param(h.date), h.buyer, h.items, h.total, h.productTax, h.productDiscount, h.cashDiscountOn,
                     h.cashDiscountPercent, h.cashDiscount, h.freight, h.otherAdj, h.gross, h.roundoff, h.payable, h.paid,
                     h.curPaid, remarks, h.serial};
        if (exists)
            cnn.exec(QStringLiteral("UPDATE Sale SET Sdate = ?, Pcode = ?, Nitem = ?, Total = ?, Producttax = ?, "
                                    "ProductDiscount = ?, Cashdiscounton = ?, Cashdiscountper = ?, Cashdiscount = ?, "
                                    "Freight = ?, Otheradj = ?, Gross = ?, Roundoff = ?, Payable = ?, Paid = ?, "
                                    "CurPaid = ?, remarks = ? WHERE Sno = ?"),
                     p);
        else
            cnn.exec(QStringLiteral("INSERT INTO Sale (Sdate, Pcode, Nitem, Total, Producttax, ProductDiscount, "
                                    "Cashdiscounton, Cashdiscountper, Cashdiscount, Freight, Otheradj, Gross, Roundoff, "
                                    "Payable, Paid, CurPaid, remarks, Sno) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
        // Only the counter payment is posted with the sale. Passing h.paid would credit the buyer
        // for the money receipts too, although they are not part of this document.
        postSaleLines(cnn, h.buyer, h.serial, h.date, h.payable, h.curPaid);
    }

    static common::NamedMaster party(const SaleHeader &h)
    {
        return {QStringLiteral("Party"), QStringLiteral("Pcode"), h.buyer, QStringLiteral("Party"), h.buyerName};
    }

    // Accept's audit row says "modified" once the stored header counted lines.
    static bool acceptModifies(db::Connection &cnn, qint64 serial, bool exists)
    {
        // The test of exists comes first, so no query runs for an invoice without a header row.
        return exists && cnn.scalar(QStringLiteral("SELECT Nitem FROM Sale WHERE Sno = ?"), {serial}).toLongLong() > 0;
    }

    // Receipts that settle the invoice would pass to a later invoice of the number.
    static std::optional<SaleOutcome> refuseDelete(db::Connection &cnn, qint64 serial)
    {
        // The filter is the one GetSalePaidAmount uses, but rows are counted instead of summed, so
        // a receipt adjusting 0 still blocks the deletion.
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Tono = ? AND Type = 'S'"), {serial})
                .toLongLong()
            > 0)
            return refusedOutcome<SaleOutcome>(QStringLiteral("Money Receipt Exists Against This Invoice ???"),
                                               SaleField::Serial);
        return std::nullopt;
    }

    // Each line's quantity back to its lot; a line whose lot is gone names the new lot.
    static void giveStockBack(db::Connection &cnn, qint64 serial, std::vector<SaleLine> &lines)
    {
        // Taken by reference: the caller's lines must carry the new lot numbers as well as the
        // stored rows.
        for (SaleLine &l : lines) {
            // The stock:: prefix is needed. Inside this struct the plain name finds the member
            // function being defined, not the helper above that returns the lot.
            const qint64 lot = stock::giveStockBack(cnn, l);
            if (lot != l.stockNo) {
                // takeStockAgain draws from the lot number kept on the line. Without this update a
                // restored invoice would look for the lot that is gone and not for the one now
                // holding the pieces.
                cnn.exec(QStringLiteral("UPDATE Saledetail SET Stockno = ? WHERE Sno = ? AND ProductPos = ?"),
                         {lot, serial, l.position});
                l.stockNo = lot;
            }
        }
    }

    static void removePosting(db::Connection &cnn, const SaleHeader &h, qint64 serial)
    {
        // The reference must be built the same way as for the posting, since it is what ties the
        // ledger and cash lines to this invoice.
        accounts::removeWithCash(cnn, h.buyer, saleReference(serial));
    }

    // A lot that lacks the quantity refuses the restore.
    static void takeStockAgain(db::Connection &cnn, const SaleLine &l)
    {
        double available = 0;
        // The step returns nothing, so throwing is how it stops the restore. The call fills
        // `available` with what the lot can give, which goes into the message.
        if (!common::TakeStockBySno(cnn, l.stockNo, l.product, l.qty, available))
            throw db::Error(shortfallText(available));
    }

    static void postAgain(db::Connection &cnn, const SaleHeader &h)
    {
        // Uses the stored counter payment, exactly as writeHeader does, so the restored ledger
        // lines equal those posted before the deletion.
        postSaleLines(cnn, h.buyer, h.serial, h.date, h.payable, h.curPaid);
    }
};

SaleOutcome refused(const QString &message, SaleField focus)
{
    // Fixes the type to SaleOutcome. The lambdas below return from several places, and C++ accepts
    // that only when all their returns have the same type.
    return refusedOutcome<SaleOutcome>(message, focus);
}

SaleOutcome changedElsewhere()
{
    return changedOutcome<SaleOutcome>(SaleKind::tables().changedWords);
}

} // namespace

QString saleReference(qint64 serial)
{
    return accounts::saleReference(serial);
}

Money GetSalePaidAmount(db::Connection &cnn, qint64 serial)
{
    // A SUM without GROUP BY yields one row even when nothing matches, so an invoice without
    // receipts arrives here as a NULL sum and not as a missing row.
    auto rs = cnn.query(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail WHERE Tono = ? AND Type = 'S'"), {serial});
    return rs.next() ? rs.money(0) : Money();
}

SaleInvoice loadSale(db::Connection &cnn, qint64 serial)
{
    // Receipts are summed afresh at each load rather than derived from the stored Paid and
    // CurPaid. The screen hands this sum back as receiptsShown, which screenHeader subtracts to
    // find the counter payment.
    return loadInvoice<SaleKind, SaleInvoice>(
        cnn, serial, [&](SaleInvoice &inv) { inv.receipts = GetSalePaidAmount(cnn, serial); });
}

std::optional<SaleRefusal> checkSaleHeader(db::Connection &cnn, const SaleScreenState &s)
{
    const QString serial = s.serialText.trimmed();
    if (serial.isEmpty())
        return SaleRefusal{QStringLiteral("Please Enter Serial No. !!!"), SaleField::Serial};
    const double n = leadingNumber(serial);
    // The floor test refuses fractions: 12.5 differs from its floor 12. Zero and negative numbers
    // share the same message.
    if (n <= 0 || n != std::floor(n))
        return SaleRefusal{QStringLiteral("Sale Serial No. Cannot be Zero ???"), SaleField::Serial};
    // An untouched date mask is caught before the year check so that the user is asked for a date
    // instead of being told that it is wrong.
    if (Date::isBlankMask(s.dateText))
        return SaleRefusal{QStringLiteral("Please Enter Serial Date ???"), SaleField::Date};
    const QString why = common::finYearRefusal(s.dateText, cnn);
    if (!why.isEmpty())
        return SaleRefusal{why, SaleField::Date};
    // Text that passed the year check must still parse, because screenHeader later stores the
    // parsed value without looking at it again.
    if (Date::parseOrNull(s.dateText).isNull())
        return SaleRefusal{QStringLiteral("Not A Valid date ???"), SaleField::Date};
    // Name and code are both required: a name typed without picking a party leaves the code at 0,
    // and the ledger is posted by code.
    if (s.buyerName.trimmed().isEmpty() || s.buyer <= 0)
        return SaleRefusal{QStringLiteral("Please Select Sale Party !!!"), SaleField::Party};
    // Keeps the counter payment from going negative: 150 typed against 200 of receipts would make
    // it -50. Equal amounts pass and mean that nothing was paid at the counter.
    if (s.shown.paid < s.receiptsShown)
        return SaleRefusal{QStringLiteral("Paid Amount Cannot Be Less Than %1 ???").arg(moneyText(s.receiptsShown)),
                           SaleField::Paid};
    return std::nullopt;
}

std::optional<SaleRefusal> checkSaleLine(db::Connection &cnn, const SaleScreenState &s, const SaleLineEntry &e)
{
    // The header is checked first because storing a line also writes the header and posts the
    // ledger.
    if (auto r = checkSaleHeader(cnn, s))
        return r;
    if (e.productName.trimmed().isEmpty() || e.product <= 0)
        return SaleRefusal{QStringLiteral("Please Select A Product !!!"), SaleField::Product};
    // The shared check knows only its own field names, so they are translated here. Everything
    // except the quantity sends the focus to the rate, including a bad MRP, tax, discount or
    // amount.
    if (auto r = checkLineFigures({e.rate, e.qty, e.mrp, e.taxPercent, e.discPercent, e.amount},
                                  QStringLiteral("Please Enter Sale Rate !!!"), QStringLiteral("Please Enter Sale Quantity !!!")))
        return SaleRefusal{r->message, r->field == LineFigureRefusal::Qty ? SaleField::Qty : SaleField::Rate};
    // The cost only has to be readable here; addSaleLine replaces it with the one stored on the
    // lot.
    if (QString why; !common::readAmount(e.netRate, &why))
        return SaleRefusal{why, SaleField::Rate};
    // SaleField has no value for the lot, so the focus goes to the product, the step from which a
    // lot is chosen.
    if (e.stockNo <= 0)
        return SaleRefusal{QStringLiteral("Please Select Stock Batch ???"), SaleField::Product};
    return std::nullopt;
}

SaleLine saleLineFromEntry(const SaleLineEntry &e)
{
    SaleLine l;
    // Positions count from 1, so 0 or a negative number becomes the first line.
    l.position = e.position < 1 ? 1 : e.position;
    l.product = e.product;
    l.productName = e.productName.trimmed();
    l.qty = common::shownQuantity(e.qty);
    l.rate = common::shownAmount(e.rate);
    l.mrp = common::shownAmount(e.mrp);
    l.netRate = common::shownAmount(e.netRate);
    l.taxPercent = roundPercent(common::shownQuantity(e.taxPercent));
    l.discPercent = roundPercent(common::shownQuantity(e.discPercent));
    l.amount = common::shownAmount(e.amount);
    // Tax and discount are both taken from the full amount, neither from the other's result. On
    // 200.00 with 5 % tax and 10 % discount they are 10.00 and 20.00.
    l.tax = percentOf(l.amount, l.taxPercent);
    l.discount = percentOf(l.amount, l.discPercent);
    // stockType stays 0 at this point, because the entry does not carry it; addSaleLine fills it
    // from the Stock row.
    l.stockNo = e.stockNo;
    return l;
}

std::optional<QString> saleSerialHeldElsewhere(db::Connection &cnn, qint64 serial)
{
    return serialHeldElsewhere(cnn, kTable, serial);
}

SaleOutcome addSaleLine(db::Connection &cnn, const SaleScreenState &s, const SaleLineEntry &e)
{
    if (auto r = checkSaleLine(cnn, s, e))
        return refused(r->message, r->focus);
    // The order inside matters: position, product and lot are tested and the stock is taken before
    // the detail row is inserted, and the header follows last. Every refusal returns before the
    // transaction is handed to finishLineChange.
    return changeShownInvoice<SaleKind>(cnn, s, [&](db::Transaction &tx, qint64 serial, bool exists) {
        SaleOutcome out;
        out.line = saleLineFromEntry(e);
        SaleLine &l = out.line;
        // A line already stored at this position means the grid on the screen is out of date, so
        // it is reported as a change, not as a typing error.
        if (positionTaken(cnn, kDetail, serial, l.position))
            return changedElsewhere();
        // The product is taken for the line (its deletion waits, then finds the line).
        if (auto gone = takeLineProduct(cnn, l.product, l.productName))
            return refused(*gone, SaleField::Product);
        // The lot: the line's product's, of a type offered for sale; its cost goes with
        // the line.
        {
            // The lot is read again inside the transaction because the screen's copy may be old. A
            // lot that has vanished is reported as 0 pieces available. The braces end this
            // recordset before the stock is taken.
            auto rs = cnn.query(QStringLiteral("SELECT Pno1, Stock, Netrate FROM Stock WHERE Sno = ?"), {l.stockNo});
            if (!rs.next())
                return refused(shortfallText(0), SaleField::Qty);
            l.stockType = int(rs.integer(1));
            // Guards against a lot number left over from another product, which would lower the
            // wrong product's stock.
            if (rs.integer(0) != l.product
                || (l.stockType != common::StockType::Sale && l.stockType != common::StockType::Library))
                return refused(QStringLiteral("Please Select Stock Batch ???"), SaleField::Product);
            l.netRate = rs.money(2);
        }
        double available = 0;
        // This call is the real quantity test. Asking for 5 from a lot of 3 fails here with 3 in
        // `available`, and no line has been written yet.
        if (!common::TakeStockBySno(cnn, l.stockNo, l.product, l.qty, available))
            return refused(shortfallText(available), SaleField::Qty);
        cnn.exec(QStringLiteral("INSERT INTO Saledetail (Sno, Pno1, Rate, MRP, Netrate, Qty, Taxper, Discper, Amount, "
                                "Tax, Discount, ProductPos, Stockno, Stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {serial, l.product, l.rate, l.mrp, l.netRate, l.qty, l.taxPercent, l.discPercent, l.amount, l.tax,
                  l.discount, l.position, l.stockNo, l.stockType});
        // The line must already be stored, or the rebuilt totals would miss it. `l` refers into
        // `out`, so it must not be used once `out` has been moved.
        return finishLineChange<SaleKind>(cnn, tx, s, serial, exists, std::move(out));
    });
}

SaleOutcome takeBackSaleLine(db::Connection &cnn, const SaleScreenState &s, int position)
{
    // Taking a line back rewrites and posts the header too, so the header fields must be as good
    // as for adding one.
    if (auto r = checkSaleHeader(cnn, s))
        return refused(r->message, r->focus);
    return changeShownInvoice<SaleKind>(cnn, s, [&](db::Transaction &tx, qint64 serial, bool exists) {
        SaleOutcome out;
        auto line = takeOutLine<SaleKind>(cnn, serial, position);
        // No line at this position means that another desktop removed or renumbered it since the
        // grid was filled.
        if (!line)
            return changedElsewhere();
        out.line = *line;
        // The outcome carries the lot that really took the pieces, so the line can be sold again
        // from the item row even when its old lot was replaced. The unqualified name is the helper
        // at the top, as this is outside SaleKind.
        out.line.stockNo = giveStockBack(cnn, out.line);
        return finishLineChange<SaleKind>(cnn, tx, s, serial, exists, std::move(out));
    });
}

std::optional<SaleRefusal> checkSaleAccept(db::Connection &cnn, const SaleScreenState &s)
{
    if (auto r = checkSaleHeader(cnn, s))
        return r;
    // (Its lines gone with a deletion on another desktop: said so, not as lines to enter.)
    if (auto gone = deletedSerial(cnn, kTable, serialOf(s.serialText)))
        return SaleRefusal{*gone, SaleField::Serial};
    // Counts the rows in the database, not those in the grid, since each line was stored when it
    // was entered.
    if (storedSums(cnn, kDetail, serialOf(s.serialText)).items == 0)
        return SaleRefusal{QStringLiteral("Please Enter Sale Detail ???"), SaleField::Product};
    return std::nullopt;
}

SaleOutcome acceptSale(db::Connection &cnn, const SaleScreenState &s)
{
    // The check is passed as a callable, so acceptInvoice decides when to run it.
    return acceptInvoice<SaleKind>(cnn, s, [&] { return checkSaleAccept(cnn, s); });
}

SaleOutcome deleteSale(db::Connection &cnn, qint64 serial, std::optional<qint64> shownStamp)
{
    // No invoice can have such a serial, so there is nothing to remove and the call reports
    // success without touching the database.
    if (serial <= 0) {
        SaleOutcome out;
        out.status = SaleOutcome::Done;
        return out;
    }
    return deleteInvoice<SaleKind>(cnn, serial, shownStamp);
}

namespace {

// A lot read from `SELECT Sno, mrp, Netrate, Qty FROM Stock`; a rate left empty stays unset.
SaleLot lotFromRow(const db::Recordset &rs)
{
    // Columns are read by index. Both queries that use this reader must keep the order Sno, mrp,
    // Netrate, Qty.
    SaleLot lot;
    lot.stockNo = rs.integer(0);
    // An unset rate stays distinguishable from a rate of 0, which a plain Money could not express.
    if (!rs.isNull(1))
        lot.mrp = rs.money(1);
    if (!rs.isNull(2))
        lot.netRate = rs.money(2);
    lot.qty = rs.number(3);
    return lot;
}

} // namespace

std::vector<SaleLot> saleLots(db::Connection &cnn, qint64 product, int stockType)
{
    // There is no filter on the quantity, so lots that are sold out are returned as well.
    return masters::readRows<SaleLot>(
        cnn.query(QStringLiteral("SELECT Sno, mrp, Netrate, Qty FROM Stock WHERE Pno1 = ? AND Stock = ? ORDER BY Sno"),
                  {product, stockType}),
        lotFromRow);
}

std::optional<SaleLot> findLot(db::Connection &cnn, qint64 stockNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno, mrp, Netrate, Qty FROM Stock WHERE Sno = ?"), {stockNo});
    if (!rs.next())
        return std::nullopt;
    return lotFromRow(rs);
}

std::vector<SaleListRow> listSales(db::Connection &cnn)
{
    // The INNER JOIN leaves out a sale whose party no longer exists, and the name shown is the
    // party's present one.
    return masters::readRows<SaleListRow>(
        cnn.query(QStringLiteral(
            "SELECT Sale.Sno, Sale.Sdate, Party.Pname, Sale.Nitem, Sale.Total, Sale.Producttax, Sale.ProductDiscount, "
            "Sale.Cashdiscounton, Sale.Cashdiscountper, Sale.Cashdiscount, Sale.Freight, Sale.Otheradj, Sale.Gross, "
            "Sale.Roundoff, Sale.Payable, Sale.remarks FROM Sale INNER JOIN Party ON Sale.Pcode = Party.Pcode "
            "WHERE Sale.Sdate IS NOT NULL ORDER BY Sale.Sdate, Sale.Sno")),
        [](db::Recordset &rs) {
            SaleListRow r;
            // The fields are filled by position, so their order must follow the SELECT list
            // exactly; a new column belongs at the same place in both.
            masters::readFields(rs, r.serial, r.date, r.buyerName, r.items, r.total, r.productTax, r.productDiscount,
                                r.cashDiscountOn, r.cashDiscountPercent, r.cashDiscount, r.freight, r.otherAdj,
                                r.gross, r.roundoff, r.payable, r.remarks);
            return r;
        });
}

QString salePrintQueries(qint64 serial)
{
    const QString n = QString::number(serial);
    // The buyer is looked up by a subquery inside each statement, so every statement can run
    // alone, knowing only the serial.
    const QString buyer = QStringLiteral("(Select Pcode From Sale Where Sno = %1)").arg(n);
    // The test above 0 keeps admissions without an account from matching when the sale's own party
    // code is 0.
    const QString student = QStringLiteral("Admission.Pcode = %1 And Admission.Pcode > 0").arg(buyer);
    // Each statement has its placeholder filled before the join. The LEFT JOIN still prints a line
    // whose product was deleted, and the brackets mark Section as a name.
    return QStringList{
        QStringLiteral("Select * From Sale Where Sno = %1").arg(n),
        QStringLiteral("Select Saledetail.*, Product.Pname From Saledetail Left Join Product On Saledetail.Pno1 = "
                       "Product.Pno1 Where Saledetail.Sno = %1 Order By Saledetail.ProductPos")
            .arg(n),
        QStringLiteral("Select * From Product Where Pno1 In (Select Pno1 From Saledetail Where Sno = %1)").arg(n),
        QStringLiteral("Select * From Party Where Pcode = %1").arg(buyer),
        QStringLiteral("Select Admissionno, Studentname, Classcode, Sectioncode, Pcode From Admission Where %1")
            .arg(student),
        QStringLiteral("Select Classcode, Class From Class Where Classcode In (Select Classcode From Admission Where %1)")
            .arg(student),
        QStringLiteral("Select Sectioncode, [Section] As Sectionname From [Section] Where Sectioncode In "
                       "(Select Sectioncode From Admission Where %1)")
            .arg(student),
        QStringLiteral("Select * From MFBHF"),
    }
        .join(QStringLiteral("::"));
}

void registerSaleData()
{
    // Declares that Sale.Pcode refers to Party.Pcode, so that a party's use in sales is known
    // outside this module.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), kTable, QStringLiteral("Pcode"),
                         QStringLiteral("Sale"));
    // Back from the recycle bin: each line takes its quantity from its lot again (a lot
    // that lacks it refuses the restore) and the ledger lines are posted again.
    addInvoiceRestoreStep<SaleKind>();
    registerInvoiceForm(kSaleFormNo, kSaleFormCode, kSaleFormName);
}

} // namespace raridi::stock
