// A purchase or sale and the masters its lines and header name: the product or the party
// deleted on another desktop while a line is added (the first desktop holding its
// transaction open until the second has begun and waits for it), or since the screen
// listed it. The deletion that comes second finds the invoice and refuses; the line that
// comes second, or after, finds its master gone and is refused in words that name it; no
// invoice line is ever left on a product, nor an invoice on a party, that is not stored.

#include "StockFixture.h"

#include "accounts/ModPartymaster.h"
#include "stock/ModProductmaster.h"
#include "stock/purchase/ModPurchase.h"
#include "stock/sale/ModSale.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;

namespace {

enum Step { Purchase, Sale, DeleteProduct, DeleteParty };

class InvoiceMasters : public test::StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 15));
    }
    void TearDown() override
    {
        Date::setToday(Date());
        StockTest::TearDown();
    }
    // Product `code` (with a lot of ten for sale when `lot`) and party `code`, of the case.
    qint64 addMasters(qint64 code, bool lot)
    {
        product(code, QStringLiteral("ITEM %1").arg(code), "10.00");
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 1)"),
                   {code, QStringLiteral("PARTY %1").arg(code)});
        if (!lot)
            return 0;
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty, Netrate, mrp) VALUES (?, 1, 10, ?, ?)"),
                   {code, Money::fromRupees(10), Money::fromRupees(10)});
        return cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM Stock WHERE Pno1 = ?"), {code}).toLongLong();
    }
    // A new purchase `code` from party `code` of one ITEM `code` kept as OTHERS (no stock
    // row of its own), as the screen gives its first line.
    static PurchaseOutcome purchaseLine(db::Connection &on, qint64 code)
    {
        PurchaseScreenState s;
        s.serialText = QString::number(code);
        s.dateText = QStringLiteral("15/06/2024");
        s.supplierName = QStringLiteral("PARTY %1").arg(code);
        s.supplier = code;
        PurchaseLineEntry e;
        e.productName = QStringLiteral("ITEM %1").arg(code);
        e.product = code;
        e.stockType = 3;
        e.qty = QStringLiteral("1");
        e.rate = QStringLiteral("10");
        e.amount = QStringLiteral("10");
        e.position = 1;
        return addPurchaseLine(on, s, e);
    }
    // A new sale `code` to party `code` of one ITEM `code` from its lot.
    static SaleOutcome saleLine(db::Connection &on, qint64 code, qint64 lot)
    {
        SaleScreenState s;
        s.serialText = QString::number(code);
        s.dateText = QStringLiteral("15/06/2024");
        s.buyerName = QStringLiteral("PARTY %1").arg(code);
        s.buyer = code;
        SaleLineEntry e;
        e.productName = QStringLiteral("ITEM %1").arg(code);
        e.product = code;
        e.stockNo = lot;
        e.qty = QStringLiteral("1");
        e.rate = QStringLiteral("12");
        e.amount = QStringLiteral("12");
        e.netRate = QStringLiteral("10");
        e.position = 1;
        return addSaleLine(on, s, e);
    }
    // Invoice lines on a product not stored, and invoices on a party not stored.
    QStringList orphans()
    {
        return rows(QStringLiteral(
            "SELECT 'purchase line ' || Sno FROM Purchasedetail d WHERE NOT EXISTS (SELECT 1 FROM Product p WHERE "
            "p.Pno1 = d.Pno1) UNION ALL SELECT 'sale line ' || Sno FROM Saledetail d WHERE NOT EXISTS (SELECT 1 FROM "
            "Product p WHERE p.Pno1 = d.Pno1) UNION ALL SELECT 'purchase ' || Sno FROM Purchase i WHERE NOT EXISTS "
            "(SELECT 1 FROM Party p WHERE p.Pcode = i.Pcode) UNION ALL SELECT 'sale ' || Sno FROM Sale i WHERE NOT "
            "EXISTS (SELECT 1 FROM Party p WHERE p.Pcode = i.Pcode)"));
    }
    qint64 count(const QString &sql, qint64 code) { return cnn().scalar(sql, {code}).toLongLong(); }
    static test::ChangeOutcome run(Step s, db::Connection &on, qint64 code, qint64 lot)
    {
        if (s == Purchase) {
            const PurchaseOutcome out = purchaseLine(on, code);
            return {out.status == PurchaseOutcome::Done, out.refusal.message + out.error};
        }
        if (s == Sale) {
            const SaleOutcome out = saleLine(on, code, lot);
            return {out.status == SaleOutcome::Done, out.refusal.message + out.error};
        }
        const masters::DeleteOutcome out = s == DeleteProduct ? deleteProduct(on, QString::number(code))
                                                              : accounts::DeleteAccountRecord(on, QString::number(code));
        return {out.status == masters::DeleteOutcome::Deleted, out.message};
    }
};

TEST_F(InvoiceMasters, AnInvoiceLineAndTheDeletionOfAMasterItNamesNeverLeaveALineWithoutItsMaster)
{
    struct Case {
        Step first, second;
        const char *secondRefusal; // "%1": the case's code; nullptr: refused in any words
        bool invoiceStored, productStored, partyStored;
    };
    const Case cases[] = {
        // The deletion waits for the line, then finds it.
        {Purchase, DeleteProduct, "Product In Use By Purchase Record, Delete Not Allowed ???", true, true, true},
        {Purchase, DeleteParty, nullptr, true, true, true},
        {Sale, DeleteParty, nullptr, true, true, true},
        // The line waits for the deletion, then finds its master gone.
        {DeleteProduct, Purchase, "Product ITEM %1 was deleted on another desktop meanwhile ???", false, false, true},
        {DeleteParty, Purchase, "Party PARTY %1 was deleted on another desktop meanwhile ???", false, true, false},
        {DeleteParty, Sale, "Party PARTY %1 was deleted on another desktop meanwhile ???", false, true, false},
    };
    db::Connection other = openSecond();
    qint64 code = 100;
    for (const Case &c : cases) {
        ++code;
        SCOPED_TRACE(code);
        const bool sale = c.first == Sale || c.second == Sale;
        const qint64 lot = addMasters(code, sale);
        const auto step = [&](Step s) { return [&, s](db::Connection &on) { return run(s, on, code, lot); }; };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, code);
        const QString header = sale ? QStringLiteral("SELECT COUNT(*) FROM Sale WHERE Sno = ?")
                                    : QStringLiteral("SELECT COUNT(*) FROM Purchase WHERE Sno = ?");
        EXPECT_EQ(count(header, code), c.invoiceStored ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = ?"), code), c.productStored ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = ?"), code), c.partyStored ? 1 : 0);
        EXPECT_EQ(orphans(), QStringList{});
    }
}

// A master deleted since the screen listed it: the line is refused in words that name it,
// the keyboard sent to its box, and nothing of the invoice is written.
TEST_F(InvoiceMasters, AMasterDeletedSinceTheScreenListedItTakesNoLine)
{
    const struct {
        Step line, deletion;
        const char *refusal; // "%1": the case's code
        bool toProduct;      // the focus: the product box, else the party box
    } cases[] = {
        {Purchase, DeleteProduct, "Product ITEM %1 was deleted on another desktop meanwhile ???", true},
        {Purchase, DeleteParty, "Party PARTY %1 was deleted on another desktop meanwhile ???", false},
        {Sale, DeleteParty, "Party PARTY %1 was deleted on another desktop meanwhile ???", false},
    };
    qint64 code = 200;
    for (const auto &c : cases) {
        ++code;
        SCOPED_TRACE(code);
        const qint64 lot = addMasters(code, c.line == Sale);
        ASSERT_TRUE(run(c.deletion, cnn(), code, lot).done);
        const QString words = QString::fromLatin1(c.refusal).arg(code);
        if (c.line == Purchase) {
            const PurchaseOutcome out = purchaseLine(cnn(), code);
            EXPECT_EQ(out.status, PurchaseOutcome::Refused);
            EXPECT_EQ(out.refusal.message, words);
            EXPECT_EQ(out.refusal.focus, c.toProduct ? PurchaseField::Product : PurchaseField::Party);
        } else {
            const SaleOutcome out = saleLine(cnn(), code, lot);
            EXPECT_EQ(out.status, SaleOutcome::Refused);
            EXPECT_EQ(out.refusal.message, words);
            EXPECT_EQ(out.refusal.focus, SaleField::Party);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Purchase WHERE Sno = ?"), code)
                      + count(QStringLiteral("SELECT COUNT(*) FROM Purchasedetail WHERE Sno = ?"), code)
                      + count(QStringLiteral("SELECT COUNT(*) FROM Sale WHERE Sno = ?"), code)
                      + count(QStringLiteral("SELECT COUNT(*) FROM Saledetail WHERE Sno = ?"), code),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Pcode = ?"), code), 0);
        if (c.line == Sale) {
            EXPECT_EQ(count(QStringLiteral("SELECT CAST(Qty AS INTEGER) FROM Stock WHERE Sno = ?"), lot), 10);
        }
        EXPECT_EQ(orphans(), QStringList{});
    }
}

} // namespace
