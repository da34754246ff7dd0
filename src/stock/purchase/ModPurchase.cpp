#include "stock/purchase/ModPurchase.h"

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

const QString kTable = QStringLiteral("Purchase");
const QString kDetail = QStringLiteral("Purchasedetail");

// The supplier's one line of the purchase (its purchase line), credited with what is payable.
void postPurchaseLine(db::Connection &cnn, qint64 supplier, qint64 serial, Money payable, const Date &date)
{
    accounts::postDocument(cnn, accounts::purchasePosting(serial, supplier, date, payable));
}

PurchaseLine lineFromRow(db::Recordset &rs)
{
    PurchaseLine l;
    readLineAmounts(rs, l, QStringLiteral("mrp"));
    l.stockType = int(rs.integer(QStringLiteral("Stock")));
    return l;
}

const QString kLineSelect = QStringLiteral(
    "SELECT Purchasedetail.ProductPos AS ProductPos, Purchasedetail.Pno1 AS Pno1, Product.Pname AS Pname, "
    "Purchasedetail.Stock AS Stock, Purchasedetail.Qty AS Qty, Purchasedetail.Rate AS Rate, "
    "Purchasedetail.mrp AS mrp, Purchasedetail.Taxper AS Taxper, Purchasedetail.Discper AS Discper, "
    "Purchasedetail.Amount AS Amount, Purchasedetail.Tax AS Tax, Purchasedetail.Discount AS Discount "
    "FROM Purchasedetail LEFT JOIN Product ON Purchasedetail.Pno1 = Product.Pno1 ");

// The stored lines of an invoice, in their order.
std::vector<PurchaseLine> readLines(db::Connection &cnn, qint64 serial)
{
    return masters::readRows<PurchaseLine>(
        cnn.query(kLineSelect + QStringLiteral("WHERE Purchasedetail.Sno = ? ORDER BY Purchasedetail.ProductPos"), {serial}),
        lineFromRow);
}

std::optional<PurchaseHeader> readHeader(db::Connection &cnn, qint64 serial)
{
    auto rs = cnn.query(QStringLiteral("SELECT Purchase.*, Party.Pname AS Suppliername FROM Purchase "
                                       "LEFT JOIN Party ON Purchase.Pcode = Party.Pcode WHERE Purchase.Sno = ?"),
                        {serial});
    if (!rs.next())
        return std::nullopt;
    PurchaseHeader h;
    h.serial = serial;
    h.date = rs.date(QStringLiteral("Sdate"));
    h.supplier = rs.integer(QStringLiteral("Pcode"));
    h.supplierName = h.supplier > 0 ? rs.text(QStringLiteral("Suppliername")) : QString();
    readCharges(rs, h);
    h.remarks = rs.text(QStringLiteral("remarks"));
    return h;
}

// Writes the header row (insert or update) and the supplier's ledger line.
void writeHeader(db::Connection &cnn, const PurchaseHeader &h, bool exists)
{
    const db::Param remarks = h.remarks.trimmed().isEmpty() ? db::Param() : db::Param(h.remarks.trimmed());
    const db::Param date(h.date);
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
    postPurchaseLine(cnn, h.supplier, h.serial, h.payable, h.date);
}

StoredSums storedSums(db::Connection &cnn, qint64 serial)
{
    return stock::storedSums(cnn, kDetail, serial);
}

// The screen's header fields: date, supplier (none while the party box is blank),
// remarks and charges as shown.
PurchaseHeader screenHeader(const PurchaseScreenState &s, qint64 serial)
{
    PurchaseHeader h = s.shown;
    h.serial = serial;
    h.date = Date::parseOrNull(s.dateText);
    h.supplier = s.supplierName.trimmed().isEmpty() ? 0 : s.supplier;
    h.supplierName = s.supplierName.trimmed();
    return h;
}

// The header after a line operation: sums of the stored lines, the cash discount on
// the new total at the screen's percent, the screen's freight, other adj., date,
// supplier and remarks.
PurchaseHeader headerAfterLineChange(db::Connection &cnn, const PurchaseScreenState &s, qint64 serial)
{
    const StoredSums sums = storedSums(cnn, serial);
    PurchaseHeader h = screenHeader(s, serial);
    recomputeAfterLineChange(h, sums);
    return h;
}

// Locks the invoice's header row (when stored) and checks that the stored lines are
// what the screen last saw. Returns false on a mismatch.
bool lockAndMatch(db::Connection &cnn, qint64 serial, const PurchaseScreenState &s, bool &exists)
{
    return stock::lockAndMatch(cnn, kTable, kDetail, serial, s.loadedItems, s.loadedTotal, exists);
}

// A header check's refusal with the purchase screen's focus.
PurchaseRefusal refusalOf(const HeaderRefusal &r)
{
    const PurchaseField f = r.focus == HeaderField::Serial ? PurchaseField::Serial
                            : r.focus == HeaderField::Date ? PurchaseField::Date
                                                           : PurchaseField::Party;
    return PurchaseRefusal{r.message, f};
}

void addLineStock(db::Connection &cnn, const PurchaseLine &l)
{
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
    if (!common::SubtractStockByRate(cnn, l.product, l.qty, purchaseNetRate(l), l.stockType)) {
        double shortfall = -l.qty;
        common::AddStockByRate(cnn, l.product, shortfall, purchaseNetRate(l), l.mrp, l.stockType);
    }
}

PurchaseOutcome failed(const QString &why)
{
    return failedOutcome<PurchaseOutcome>(why);
}

PurchaseOutcome refused(const QString &message, PurchaseField focus)
{
    return refusedOutcome<PurchaseOutcome>(message, focus);
}

PurchaseOutcome changedElsewhere()
{
    return changedOutcome<PurchaseOutcome>(QStringLiteral("Purchase Changed On Another Desktop ???"));
}

// The end of a line operation: the header from the stored lines, the ledger line and
// the audit row, committed.
PurchaseOutcome finishLineChange(db::Connection &cnn, db::Transaction &tx, const PurchaseScreenState &s,
                                 qint64 serial, bool exists, PurchaseOutcome out)
{
    out.header = headerAfterLineChange(cnn, s, serial);
    writeHeader(cnn, out.header, exists);
    writeSaveAudit(cnn, kTable, serial, exists);
    tx.commit();
    out.created = !exists;
    out.status = PurchaseOutcome::Done;
    return out;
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
    PurchaseInvoice inv;
    inv.header.serial = serial;
    db::Transaction tx(cnn);
    inv.lines = readLines(cnn, serial);
    renumberLines(cnn, kDetail, serial, inv.lines);
    if (auto h = readHeader(cnn, serial)) {
        inv.stored = true;
        inv.header = *h;
    }
    tx.commit();
    return inv;
}

std::optional<PurchaseRefusal> checkPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s,
                                                const PurchaseLineEntry &e)
{
    if (auto r = checkInvoiceHeader(s.serialText, s.dateText, s.supplierName,
                                    QStringLiteral("Please Select Party Name ???"), cnn))
        return refusalOf(*r);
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
    l.stockType = (e.stockType >= 1 && e.stockType <= 3) ? e.stockType : 0;
    l.qty = common::shownQuantity(e.qty);
    l.rate = common::shownAmount(e.rate);
    l.mrp = common::shownAmount(e.mrp);
    l.taxPercent = roundPercent(common::shownQuantity(e.taxPercent));
    l.discPercent = roundPercent(common::shownQuantity(e.discPercent));
    l.amount = common::shownAmount(e.amount);
    l.tax = percentOf(l.amount, l.taxPercent);
    l.discount = percentOf(l.amount, l.discPercent);
    return l;
}

Money purchaseNetRate(const PurchaseLine &l)
{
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
    const qint64 serial = serialOf(s.serialText);
    try {
        if (auto held = purchaseSerialHeldElsewhere(cnn, serial))
            return refused(*held, PurchaseField::Serial);
        PurchaseOutcome out;
        out.line = purchaseLineFromEntry(e);
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        const PurchaseLine &l = out.line;
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Purchasedetail WHERE Sno = ? AND ProductPos = ?"),
                       {serial, l.position})
                .toLongLong()
            > 0)
            return changedElsewhere();
        cnn.exec(QStringLiteral("INSERT INTO Purchasedetail (Sno, Pno1, Rate, mrp, Stock, Qty, Taxper, Discper, Amount, "
                                "Tax, Discount, ProductPos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {serial, l.product, l.rate, l.mrp, l.stockType, l.qty, l.taxPercent, l.discPercent, l.amount, l.tax,
                  l.discount, l.position});
        addLineStock(cnn, l);
        return finishLineChange(cnn, tx, s, serial, exists, std::move(out));
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

PurchaseOutcome takeBackPurchaseLine(db::Connection &cnn, const PurchaseScreenState &s, int position)
{
    const qint64 serial = serialOf(s.serialText);
    if (serial <= 0)
        return refused(QStringLiteral("Purchase Serial No. Cannot be Zero !!!"), PurchaseField::Serial);
    if (Date::parseOrNull(s.dateText).isNull())
        return refused(QStringLiteral("Please Enter Serial Date ???"), PurchaseField::Date);
    if (const QString why = common::finYearRefusal(s.dateText, cnn); !why.isEmpty())
        return refused(why, PurchaseField::Date);
    try {
        if (auto held = purchaseSerialHeldElsewhere(cnn, serial))
            return refused(*held, PurchaseField::Serial);
        PurchaseOutcome out;
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        {
            auto rs = cnn.query(kLineSelect + QStringLiteral("WHERE Purchasedetail.Sno = ? AND Purchasedetail.ProductPos = ?"),
                                {serial, position});
            if (!rs.next())
                return changedElsewhere();
            out.line = lineFromRow(rs);
        }
        cnn.exec(QStringLiteral("DELETE FROM Purchasedetail WHERE Sno = ? AND ProductPos = ?"), {serial, position});
        takeLineStock(cnn, out.line);
        return finishLineChange(cnn, tx, s, serial, exists, std::move(out));
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

std::optional<PurchaseRefusal> checkPurchaseAccept(db::Connection &cnn, const PurchaseScreenState &s)
{
    if (auto r = checkInvoiceHeader(s.serialText, s.dateText, s.supplierName,
                                    QStringLiteral("Please Select Purchase Party ???"), cnn))
        return refusalOf(*r);
    if (storedSums(cnn, serialOf(s.serialText)).items == 0)
        return PurchaseRefusal{QStringLiteral("Please Enter Purchase Detail ???"), PurchaseField::Product};
    return std::nullopt;
}

PurchaseOutcome acceptPurchase(db::Connection &cnn, const PurchaseScreenState &s)
{
    try {
        if (auto r = checkPurchaseAccept(cnn, s))
            return refused(r->message, r->focus);
        const qint64 serial = serialOf(s.serialText);
        if (Date::parseOrNull(s.dateText).isNull())
            return refused(QStringLiteral("Not A Valid date ???"), PurchaseField::Date);
        if (auto held = purchaseSerialHeldElsewhere(cnn, serial))
            return refused(*held, PurchaseField::Serial);
        PurchaseOutcome out;
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, serial, s, exists))
            return changedElsewhere();
        PurchaseHeader h = screenHeader(s, serial);
        takeStoredSums(h, storedSums(cnn, serial));
        writeHeader(cnn, h, exists);
        writeSaveAudit(cnn, kTable, serial, exists);
        tx.commit();
        out.header = h;
        out.created = !exists;
        out.status = PurchaseOutcome::Done;
        return out;
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

PurchaseOutcome deletePurchase(db::Connection &cnn, qint64 serial)
{
    if (serial <= 0)
        return refused(QStringLiteral("Purchase Serial No. Cannot be Zero !!!"), PurchaseField::Serial);
    try {
        if (auto held = purchaseSerialHeldElsewhere(cnn, serial))
            return refused(*held, PurchaseField::Serial);
        PurchaseOutcome out;
        db::Transaction tx(cnn);
        const bool exists = lockHeaderRow(cnn, kTable, serial);
        const std::vector<PurchaseLine> lines = readLines(cnn, serial);
        if (!exists && lines.empty()) {
            out.status = PurchaseOutcome::Done;
            return out;
        }
        if (exists)
            out.header = *readHeader(cnn, serial);
        keepInRecycleBin(cnn, QString::fromLatin1(kPurchaseFormName), kTable, kDetail, serial);
        for (const PurchaseLine &l : lines)
            takeLineStock(cnn, l);
        cnn.exec(QStringLiteral("DELETE FROM Purchasedetail WHERE Sno = ?"), {serial});
        cnn.exec(QStringLiteral("DELETE FROM Purchase WHERE Sno = ?"), {serial});
        accounts::removeLine(cnn, purchaseReference(serial), accounts::LineMatch::Purchase);
        if (exists)
            common::WriteUserLog(cnn, kTable, QString::number(serial), QString::fromLatin1(common::UserLogAction::Deleted));
        picklists::RetireNumber(QString::number(serial), QStringLiteral("Sno"), kTable, cnn);
        tx.commit();
        out.status = PurchaseOutcome::Done;
        return out;
    } catch (const db::Error &err) {
        return failed(err.message());
    }
}

std::vector<PurchaseListRow> listPurchases(db::Connection &cnn)
{
    return masters::readRows<PurchaseListRow>(
        cnn.query(QStringLiteral(
            "SELECT Purchase.Sno, Purchase.Sdate, Party.Pname, Purchase.Total, Purchase.Producttax, "
            "Purchase.ProductDiscount, Purchase.Cashdiscount, Purchase.Freight, Purchase.Otheradj, Purchase.Gross, "
            "Purchase.Roundoff, Purchase.Payable, Purchase.remarks FROM Purchase "
            "INNER JOIN Party ON Purchase.Pcode = Party.Pcode ORDER BY Purchase.Sdate DESC, Purchase.Sno DESC")),
        [](db::Recordset &rs) {
            PurchaseListRow r;
            masters::readFields(rs, r.serial, r.date, r.supplierName, r.total, r.productTax, r.productDiscount,
                                r.cashDiscount, r.freight, r.otherAdj, r.gross, r.roundoff, r.payable, r.remarks);
            return r;
        });
}

void registerPurchaseData()
{
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), kTable, QStringLiteral("Pcode"),
                         QStringLiteral("Purchase"));
    // Back from the recycle bin: the stock of its lines and its ledger line again; the
    // number belongs to the invoice again.
    common::addRestoreStep(kTable, [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 serial = serialOf(entry.recordNo);
        if (serial <= 0)
            return;
        for (const PurchaseLine &l : readLines(cnn, serial))
            addLineStock(cnn, l);
        if (auto h = readHeader(cnn, serial)) {
            if (h->date.isNull())
                throw db::Error(QStringLiteral("Purchase %1 has no date.").arg(serial));
            postPurchaseLine(cnn, h->supplier, serial, h->payable, h->date);
        }
        unretireSerial(cnn, kTable, serial);
    });
    registerInvoiceForm(0, kPurchaseFormCode, kPurchaseFormName);
}

} // namespace raridi::stock
