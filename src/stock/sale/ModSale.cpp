#include "stock/sale/ModSale.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StockRows.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"
#include "picklists/FrameworkNumbering.h"
#include "stock/NetRate.h"
#include "stock/common/InvoiceRecords.h"

#include <cmath>

namespace raridi::stock {

namespace {

const QString kTable = QStringLiteral("Sale");
const QString kDetail = QStringLiteral("Saledetail");

// The buyer debited with what is payable and credited with what was paid at the counter
// (that money on the cash account).
void postSaleLines(db::Connection &cnn, qint64 buyer, qint64 serial, const Date &date, Money payable, Money paid)
{
    accounts::postDocument(cnn, accounts::salePosting(serial, buyer, date, payable, paid));
}

const QString kLineSelect = QStringLiteral(
    "SELECT Saledetail.ProductPos AS ProductPos, Saledetail.Pno1 AS Pno1, Product.Pname AS Pname, "
    "Saledetail.Qty AS Qty, Saledetail.Rate AS Rate, Saledetail.MRP AS MRP, Saledetail.Netrate AS Netrate, "
    "Saledetail.Taxper AS Taxper, Saledetail.Discper AS Discper, Saledetail.Amount AS Amount, "
    "Saledetail.Tax AS Tax, Saledetail.Discount AS Discount, Saledetail.Stockno AS Stockno, "
    "Saledetail.Stock AS Stock FROM Saledetail LEFT JOIN Product ON Saledetail.Pno1 = Product.Pno1 ");

SaleLine lineFromRow(db::Recordset &rs)
{
    SaleLine l;
    readLineAmounts(rs, l, QStringLiteral("MRP"));
    l.netRate = rs.money(QStringLiteral("Netrate"));
    l.stockNo = rs.integer(QStringLiteral("Stockno"));
    l.stockType = int(rs.integer(QStringLiteral("Stock")));
    return l;
}

std::vector<SaleLine> readLines(db::Connection &cnn, qint64 serial)
{
    return masters::readRows<SaleLine>(
        cnn.query(kLineSelect + QStringLiteral("WHERE Saledetail.Sno = ? ORDER BY Saledetail.ProductPos"), {serial}),
        lineFromRow);
}

std::optional<SaleHeader> readHeader(db::Connection &cnn, qint64 serial)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sale.*, Party.Pname AS Partyname FROM Sale "
                                       "LEFT JOIN Party ON Sale.Pcode = Party.Pcode WHERE Sale.Sno = ?"),
                        {serial});
    if (!rs.next())
        return std::nullopt;
    SaleHeader h;
    h.serial = serial;
    h.date = rs.date(QStringLiteral("Sdate"));
    h.buyer = rs.integer(QStringLiteral("Pcode"));
    h.buyerName = rs.text(QStringLiteral("Partyname"));
    readCharges(rs, h);
    h.paid = rs.money(QStringLiteral("Paid"));
    h.curPaid = rs.money(QStringLiteral("CurPaid"));
    h.remarks = rs.text(QStringLiteral("remarks"));
    return h;
}

// Writes the header row (insert or update) and posts the buyer's ledger lines.
void writeHeader(db::Connection &cnn, const SaleHeader &h, bool exists)
{
    const db::Param remarks = h.remarks.trimmed().isEmpty() ? db::Param() : db::Param(h.remarks.trimmed());
    db::Params p{db::Param(h.date), h.buyer, h.items, h.total, h.productTax, h.productDiscount, h.cashDiscountOn,
                 h.cashDiscountPercent, h.cashDiscount, h.freight, h.otherAdj, h.gross, h.roundoff, h.payable, h.paid,
                 h.curPaid, remarks, h.serial};
    if (exists)
        cnn.exec(QStringLiteral("UPDATE Sale SET Sdate = ?, Pcode = ?, Nitem = ?, Total = ?, Producttax = ?, "
                                "ProductDiscount = ?, Cashdiscounton = ?, Cashdiscountper = ?, Cashdiscount = ?, "
                                "Freight = ?, Otheradj = ?, Gross = ?, Roundoff = ?, Payable = ?, Paid = ?, CurPaid = ?, "
                                "remarks = ? WHERE Sno = ?"),
                 p);
    else
        cnn.exec(QStringLiteral("INSERT INTO Sale (Sdate, Pcode, Nitem, Total, Producttax, ProductDiscount, "
                                "Cashdiscounton, Cashdiscountper, Cashdiscount, Freight, Otheradj, Gross, Roundoff, "
                                "Payable, Paid, CurPaid, remarks, Sno) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
    postSaleLines(cnn, h.buyer, h.serial, h.date, h.payable, h.curPaid);
}

StoredSums storedSums(db::Connection &cnn, qint64 serial)
{
    return stock::storedSums(cnn, kDetail, serial);
}

// The screen's header fields with the payment: CurPaid is PAID AMOUNT less the
// receipts the screen loaded; Paid is CurPaid and the receipts stored now.
SaleHeader screenHeader(db::Connection &cnn, const SaleScreenState &s, qint64 serial)
{
    SaleHeader h = s.shown;
    h.serial = serial;
    h.date = Date::parseOrNull(s.dateText);
    h.buyer = s.buyer;
    h.buyerName = s.buyerName.trimmed();
    h.curPaid = s.shown.paid - s.receiptsShown;
    h.paid = h.curPaid + GetSalePaidAmount(cnn, serial);
    return h;
}

// The header after a line operation: the sums of the stored lines, the cash discount
// on the new total at the screen's percent and the rest from the screen.
SaleHeader headerAfterLineChange(db::Connection &cnn, const SaleScreenState &s, qint64 serial)
{
    const StoredSums sums = storedSums(cnn, serial);
    SaleHeader h = screenHeader(cnn, s, serial);
    recomputeAfterLineChange(h, sums);
    return h;
}

// Locks the header row (when stored) and checks that the stored lines are what the
// screen last saw.
bool lockAndMatch(db::Connection &cnn, qint64 serial, const SaleScreenState &s, bool &exists)
{
    return stock::lockAndMatch(cnn, kTable, kDetail, serial, s.loadedItems, s.loadedTotal, exists);
}

// Gives a line's quantity back to its lot, or to a new lot of its type; returns the
// lot that took it.
qint64 giveStockBack(db::Connection &cnn, const SaleLine &l)
{
    double qty = l.qty;
    return common::AddStockBySno(cnn, l.stockNo, l.product, qty, l.netRate, l.mrp, l.stockType);
}

QString shortfallText(double available)
{
    return QStringLiteral("Only %1 Pieces Available In Stock ???").arg(qtyText(available));
}

SaleOutcome failed(const QString &why)
{
    return failedOutcome<SaleOutcome>(why);
}

SaleOutcome refused(const QString &message, SaleField focus)
{
    return refusedOutcome<SaleOutcome>(message, focus);
}

SaleOutcome changedElsewhere()
{
    return changedOutcome<SaleOutcome>(QStringLiteral("Sale Changed On Another Desktop ???"));
}

void writeAudit(db::Connection &cnn, qint64 serial, bool modified)
{
    writeSaveAudit(cnn, kTable, serial, modified);
}

// The end of a line operation: the header from the stored lines, the posting and the
// audit row, committed.
SaleOutcome finishLineChange(db::Connection &cnn, db::Transaction &tx, const SaleScreenState &s, qint64 serial,
                             bool exists, SaleOutcome out)
{
    out.header = headerAfterLineChange(cnn, s, serial);
    writeHeader(cnn, out.header, exists);
    writeAudit(cnn, serial, exists);
    tx.commit();
    out.created = !exists;
    out.status = SaleOutcome::Done;
    return out;
}

} // namespace

QString saleReference(qint64 serial)
{
    return accounts::saleReference(serial);
}

Money GetSalePaidAmount(db::Connection &cnn, qint64 serial)
{
    auto rs = cnn.query(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail WHERE Tono = ? AND Type = 'S'"), {serial});
    return rs.next() ? rs.money(0) : Money();
}

SaleInvoice loadSale(db::Connection &cnn, qint64 serial)
{
    SaleInvoice inv;
    inv.header.serial = serial;
    db::Transaction tx(cnn);
    inv.lines = readLines(cnn, serial);
    renumberLines(cnn, kDetail, serial, inv.lines);
    if (auto h = readHeader(cnn, serial)) {
        inv.stored = true;
        inv.header = *h;
    }
    inv.receipts = GetSalePaidAmount(cnn, serial);
    tx.commit();
    return inv;
}

std::optional<SaleRefusal> checkSaleHeader(db::Connection &cnn, const SaleScreenState &s)
{
    const QString serial = s.serialText.trimmed();
    if (serial.isEmpty())
        return SaleRefusal{QStringLiteral("Please Enter Serial No. !!!"), SaleField::Serial};
    const double n = leadingNumber(serial);
    if (n <= 0 || n != std::floor(n))
        return SaleRefusal{QStringLiteral("Sale Serial No. Cannot be Zero ???"), SaleField::Serial};
    if (Date::isBlankMask(s.dateText))
        return SaleRefusal{QStringLiteral("Please Enter Serial Date ???"), SaleField::Date};
    const QString why = common::finYearRefusal(s.dateText, cnn);
    if (!why.isEmpty())
        return SaleRefusal{why, SaleField::Date};
    if (Date::parseOrNull(s.dateText).isNull())
        return SaleRefusal{QStringLiteral("Not A Valid date ???"), SaleField::Date};
    if (s.buyerName.trimmed().isEmpty() || s.buyer <= 0)
        return SaleRefusal{QStringLiteral("Please Select Sale Party !!!"), SaleField::Party};
    if (s.shown.paid < s.receiptsShown)
        return SaleRefusal{QStringLiteral("Paid Amount Cannot Be Less Than %1 ???").arg(moneyText(s.receiptsShown)),
                           SaleField::Paid};
    return std::nullopt;
}

std::optional<SaleRefusal> checkSaleLine(db::Connection &cnn, const SaleScreenState &s, const SaleLineEntry &e)
{
    if (auto r = checkSaleHeader(cnn, s))
        return r;
    if (e.productName.trimmed().isEmpty() || e.product <= 0)
        return SaleRefusal{QStringLiteral("Please Select A Product !!!"), SaleField::Product};
    if (auto r = checkLineFigures({e.rate, e.qty, e.mrp, e.taxPercent, e.discPercent, e.amount},
                                  QStringLiteral("Please Enter Sale Rate !!!"), QStringLiteral("Please Enter Sale Quantity !!!")))
        return SaleRefusal{r->message, r->field == LineFigureRefusal::Qty ? SaleField::Qty : SaleField::Rate};
    if (QString why; !common::readAmount(e.netRate, &why))
        return SaleRefusal{why, SaleField::Rate};
    if (e.stockNo <= 0)
        return SaleRefusal{QStringLiteral("Please Select Stock Batch ???"), SaleField::Product};
    return std::nullopt;
}

SaleLine saleLineFromEntry(const SaleLineEntry &e)
{
    SaleLine l;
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
    l.tax = percentOf(l.amount, l.taxPercent);
    l.discount = percentOf(l.amount, l.discPercent);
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
    const qint64 serial = serialOf(s.serialText);
    try {
        if (auto held = saleSerialHeldElsewhere(cnn, serial))
            return refused(*held, SaleField::Serial);
        SaleOutcome out;
        out.line = saleLineFromEntry(e);
        SaleLine &l = out.line;
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Saledetail WHERE Sno = ? AND ProductPos = ?"),
                       {serial, l.position})
                .toLongLong()
            > 0)
            return changedElsewhere();
        // The lot: the line's product's, of a type offered for sale; its cost goes with
        // the line.
        {
            auto rs = cnn.query(QStringLiteral("SELECT Pno1, Stock, Netrate FROM Stock WHERE Sno = ?"), {l.stockNo});
            if (!rs.next())
                return refused(shortfallText(0), SaleField::Qty);
            l.stockType = int(rs.integer(1));
            if (rs.integer(0) != l.product
                || (l.stockType != common::StockType::Sale && l.stockType != common::StockType::Library))
                return refused(QStringLiteral("Please Select Stock Batch ???"), SaleField::Product);
            l.netRate = rs.money(2);
        }
        double available = 0;
        if (!common::TakeStockBySno(cnn, l.stockNo, l.product, l.qty, available))
            return refused(shortfallText(available), SaleField::Qty);
        cnn.exec(QStringLiteral("INSERT INTO Saledetail (Sno, Pno1, Rate, MRP, Netrate, Qty, Taxper, Discper, Amount, "
                                "Tax, Discount, ProductPos, Stockno, Stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {serial, l.product, l.rate, l.mrp, l.netRate, l.qty, l.taxPercent, l.discPercent, l.amount, l.tax,
                  l.discount, l.position, l.stockNo, l.stockType});
        return finishLineChange(cnn, tx, s, serial, exists, std::move(out));
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

SaleOutcome takeBackSaleLine(db::Connection &cnn, const SaleScreenState &s, int position)
{
    if (auto r = checkSaleHeader(cnn, s))
        return refused(r->message, r->focus);
    const qint64 serial = serialOf(s.serialText);
    try {
        if (auto held = saleSerialHeldElsewhere(cnn, serial))
            return refused(*held, SaleField::Serial);
        SaleOutcome out;
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        {
            auto rs = cnn.query(kLineSelect + QStringLiteral("WHERE Saledetail.Sno = ? AND Saledetail.ProductPos = ?"),
                                {serial, position});
            if (!rs.next())
                return changedElsewhere();
            out.line = lineFromRow(rs);
        }
        cnn.exec(QStringLiteral("DELETE FROM Saledetail WHERE Sno = ? AND ProductPos = ?"), {serial, position});
        out.line.stockNo = giveStockBack(cnn, out.line);
        return finishLineChange(cnn, tx, s, serial, exists, std::move(out));
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

std::optional<SaleRefusal> checkSaleAccept(db::Connection &cnn, const SaleScreenState &s)
{
    if (auto r = checkSaleHeader(cnn, s))
        return r;
    if (storedSums(cnn, serialOf(s.serialText)).items == 0)
        return SaleRefusal{QStringLiteral("Please Enter Sale Detail ???"), SaleField::Product};
    return std::nullopt;
}

SaleOutcome acceptSale(db::Connection &cnn, const SaleScreenState &s)
{
    try {
        if (auto r = checkSaleAccept(cnn, s))
            return refused(r->message, r->focus);
        const qint64 serial = serialOf(s.serialText);
        if (auto held = saleSerialHeldElsewhere(cnn, serial))
            return refused(*held, SaleField::Serial);
        SaleOutcome out;
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        const bool hadLines =
            exists && cnn.scalar(QStringLiteral("SELECT Nitem FROM Sale WHERE Sno = ?"), {serial}).toLongLong() > 0;
        const StoredSums sums = storedSums(cnn, serial);
        SaleHeader h = screenHeader(cnn, s, serial);
        takeStoredSums(h, sums);
        writeHeader(cnn, h, exists);
        writeAudit(cnn, serial, hadLines);
        tx.commit();
        out.header = h;
        out.created = !exists;
        out.status = SaleOutcome::Done;
        return out;
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

SaleOutcome deleteSale(db::Connection &cnn, qint64 serial)
{
    SaleOutcome out;
    if (serial <= 0) {
        out.status = SaleOutcome::Done;
        return out;
    }
    try {
        if (auto held = saleSerialHeldElsewhere(cnn, serial))
            return refused(*held, SaleField::Serial);
        db::Transaction tx(cnn);
        const bool exists = lockHeaderRow(cnn, kTable, serial);
        // Receipts that settle the invoice would pass to a later invoice of the number.
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Tono = ? AND Type = 'S'"), {serial})
                .toLongLong()
            > 0)
            return refused(QStringLiteral("Money Receipt Exists Against This Invoice ???"), SaleField::Serial);
        std::vector<SaleLine> lines = readLines(cnn, serial);
        if (!exists && lines.empty()) {
            out.status = SaleOutcome::Done;
            return out;
        }
        if (exists)
            out.header = *readHeader(cnn, serial);
        // The stock back first, so that the copy names the lots that took it.
        for (SaleLine &l : lines) {
            const qint64 lot = giveStockBack(cnn, l);
            if (lot != l.stockNo) {
                cnn.exec(QStringLiteral("UPDATE Saledetail SET Stockno = ? WHERE Sno = ? AND ProductPos = ?"),
                         {lot, serial, l.position});
                l.stockNo = lot;
            }
        }
        keepInRecycleBin(cnn, QString::fromLatin1(kSaleFormName), kTable, kDetail, serial);
        cnn.exec(QStringLiteral("DELETE FROM Saledetail WHERE Sno = ?"), {serial});
        cnn.exec(QStringLiteral("DELETE FROM Sale WHERE Sno = ?"), {serial});
        accounts::removeWithCash(cnn, out.header.buyer, saleReference(serial));
        if (exists)
            common::WriteUserLog(cnn, kTable, QString::number(serial), QString::fromLatin1(common::UserLogAction::Deleted));
        picklists::RetireNumber(QString::number(serial), QStringLiteral("Sno"), kTable, cnn);
        tx.commit();
        out.line = SaleLine();
        out.status = SaleOutcome::Done;
        return out;
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

namespace {

// A lot read from `SELECT Sno, mrp, Netrate, Qty FROM Stock`; a rate left empty stays unset.
SaleLot lotFromRow(const db::Recordset &rs)
{
    SaleLot lot;
    lot.stockNo = rs.integer(0);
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
    return masters::readRows<SaleListRow>(
        cnn.query(QStringLiteral(
            "SELECT Sale.Sno, Sale.Sdate, Party.Pname, Sale.Nitem, Sale.Total, Sale.Producttax, Sale.ProductDiscount, "
            "Sale.Cashdiscounton, Sale.Cashdiscountper, Sale.Cashdiscount, Sale.Freight, Sale.Otheradj, Sale.Gross, "
            "Sale.Roundoff, Sale.Payable, Sale.remarks FROM Sale INNER JOIN Party ON Sale.Pcode = Party.Pcode "
            "WHERE Sale.Sdate IS NOT NULL ORDER BY Sale.Sdate, Sale.Sno")),
        [](db::Recordset &rs) {
            SaleListRow r;
            masters::readFields(rs, r.serial, r.date, r.buyerName, r.items, r.total, r.productTax, r.productDiscount,
                                r.cashDiscountOn, r.cashDiscountPercent, r.cashDiscount, r.freight, r.otherAdj,
                                r.gross, r.roundoff, r.payable, r.remarks);
            return r;
        });
}

QString salePrintQueries(qint64 serial)
{
    const QString n = QString::number(serial);
    const QString buyer = QStringLiteral("(Select Pcode From Sale Where Sno = %1)").arg(n);
    const QString student = QStringLiteral("Admission.Pcode = %1 And Admission.Pcode > 0").arg(buyer);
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
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), kTable, QStringLiteral("Pcode"),
                         QStringLiteral("Sale"));
    // Back from the recycle bin: each line takes its quantity from its lot again (a lot
    // that lacks it refuses the restore) and the ledger lines are posted again.
    common::addRestoreStep(kTable, [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 serial = serialOf(entry.recordNo);
        if (serial <= 0)
            return;
        for (const SaleLine &l : readLines(cnn, serial)) {
            double available = 0;
            if (!common::TakeStockBySno(cnn, l.stockNo, l.product, l.qty, available))
                throw db::Error(shortfallText(available));
        }
        if (auto h = readHeader(cnn, serial)) {
            if (h->date.isNull())
                throw db::Error(QStringLiteral("Sale %1 has no date.").arg(serial));
            postSaleLines(cnn, h->buyer, serial, h->date, h->payable, h->curPaid);
        }
        unretireSerial(cnn, kTable, serial);
    });
    registerInvoiceForm(kSaleFormNo, kSaleFormCode, kSaleFormName);
}

} // namespace raridi::stock
