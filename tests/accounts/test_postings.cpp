// The automatic ledger lines: written, rewritten in place and removed by reference.

#include "AccountsFixture.h"

#include "accounts/Postings.h"

#include <gtest/gtest.h>
#include <functional>

using namespace raridi;
using namespace raridi::accounts;

namespace {

class Postings : public test::AccountsTest {};

Money rs(qint64 rupees)
{
    return Money::fromRupees(rupees);
}

const Date d1(2024, 5, 10);

struct Case {
    const char *name;
    std::function<void(db::Connection &)> run;
    QStringList lines; // Voucherno|Mno|Pcode|Cr|Dr|Remarks|User|Purchase
};

TEST_F(Postings, WriteRewriteAndRemoveByReference)
{
    const auto user = [](const char *u) { common::app().currentUser = QString::fromLatin1(u); };
    const std::vector<Case> cases = {
        {"no money received: the party line alone",
         [](db::Connection &c) { PostDocumentToLedger(c, 7, "FEE1", d1, Money(), rs(900), "Admission Fee"); },
         {"FEE1|SFEE1|7|0.00|900.00|Admission Fee|CLERK|0"}},
        {"money received: a cash line with it on its debit side",
         [](db::Connection &c) { PostDocumentToLedger(c, 7, "FEE1", d1, rs(50), rs(900), "Admission Fee"); },
         {"FEE1|SFEE1|7|50.00|900.00|Admission Fee|CLERK|0", "FEE1|SFEE1|1|0.00|50.00|Admission Fee|CLERK|0"}},
        {"a negative credit is not 0",
         [](db::Connection &c) { PostDocumentToLedger(c, 7, "SALE3", d1, rs(-20), rs(100), "SALE INVOICE 3"); },
         {"SALE3|SSALE3|7|-20.00|100.00|SALE INVOICE 3|CLERK|0", "SALE3|SSALE3|1|0.00|-20.00|SALE INVOICE 3|CLERK|0"}},
        {"posted again: rewritten in place, the first user kept",
         [&](db::Connection &c) {
             PostDocumentToLedger(c, 7, "FEE1", d1, rs(500), rs(900), "Admission Fee");
             user("OTHER");
             PostDocumentToLedger(c, 7, "fee1", d1, rs(300), rs(800), "Admission Fee");
             user("CLERK");
         },
         {"FEE1|SFEE1|7|300.00|800.00|Admission Fee|CLERK|0", "FEE1|SFEE1|1|0.00|300.00|Admission Fee|CLERK|0"}},
        {"credit back to 0: the cash line goes",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 7, "SALE4", d1, rs(40), rs(100), "SALE INVOICE 4");
             PostDocumentToLedger(c, 7, "SALE4", d1, Money(), rs(100), "SALE INVOICE 4");
         },
         {"SALE4|SSALE4|7|0.00|100.00|SALE INVOICE 4|CLERK|0"}},
        {"party account 1: the party line is never taken for the cash line",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 1, "SALE5", d1, rs(60), rs(100), "SALE INVOICE 5");
             PostDocumentToLedger(c, 1, "SALE5", d1, rs(70), rs(100), "SALE INVOICE 5");
         },
         {"SALE5|SSALE5|1|70.00|100.00|SALE INVOICE 5|CLERK|0", "SALE5|SSALE5|1|0.00|70.00|SALE INVOICE 5|CLERK|0"}},
        {"party account 1, credit back to 0: only the cash line goes",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 1, "SALE5", d1, rs(60), rs(100), "SALE INVOICE 5");
             PostDocumentToLedger(c, 1, "SALE5", d1, Money(), rs(100), "SALE INVOICE 5");
         },
         {"SALE5|SSALE5|1|0.00|100.00|SALE INVOICE 5|CLERK|0"}},
        {"another account under the same reference moves the party line",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 7, "MFee9", d1, Money(), rs(100), "FEE FOR MONTH APRIL");
             PostDocumentToLedger(c, 12, "MFee9", d1, Money(), rs(100), "FEE FOR MONTH APRIL");
         },
         {"MFee9|SMFee9|12|0.00|100.00|FEE FOR MONTH APRIL|CLERK|0"}},
        {"debit adjustment on account 0 goes to the cash account; credit adjustment on the student",
         [](db::Connection &c) {
             PostDebitAdjustmentLine(c, "MADJ1", d1, rs(30), "", 0);
             PostCreditAdjustmentLine(c, 7, "MADJ1", rs(30), d1, "Payment By Cash");
             PostDebitAdjustmentLine(c, "MADJ1", d1, rs(35), "", 0);
         },
         {"MADJ1|SMADJ1|1|0.00|35.00||CLERK|0", "MADJ1|SMADJ1|7|30.00|0.00|Payment By Cash|CLERK|0"}},
        {"opening balance: written also with both openings 0, then rewritten, no user",
         [](db::Connection &c) {
             PostOpeningBalance(c, 15, Money(), Money(), d1);
             PostOpeningBalance(c, 15, rs(10), rs(0), d1);
         },
         {"OPBAL15|OPBAL15|15|10.00|0.00|OPENING BALANCE||0"}},
        {"removal without a cash line removes the party line only; unknown references nothing",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 7, "FDIS2", d1, Money(), rs(10), "BY FEE DISCOUNT");
             PostDocumentToLedger(c, 8, "FDIS3", d1, rs(5), rs(10), "BY FEE DISCOUNT");
             RemoveDocumentLedgerLines(c, 7, "FDIS2");
             RemoveDocumentLedgerLines(c, 7, "FDIS99");
         },
         {"FDIS3|SFDIS3|8|5.00|10.00|BY FEE DISCOUNT|CLERK|0", "FDIS3|SFDIS3|1|0.00|5.00|BY FEE DISCOUNT|CLERK|0"}},
        {"removal with the prefix in other case and blanks around the reference",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 7, "FEE12", d1, rs(5), rs(10), "Admission Fee");
             RemoveDocumentLedgerLines(c, 7, " Fee12 ");
         },
         {}},
        {"two lines of one account and reference: one removal takes the earlier",
         [](db::Connection &c) {
             PostCreditAdjustmentLine(c, 7, "ADJ5", rs(1), d1, "first");
             c.exec("INSERT INTO Voucherdetail (Voucherno, Mno, Pcode, Cramount, Remarks) VALUES ('ADJ5', 'SADJ5', 7, 200, 'second')");
             RemoveLedgerLine(c, 7, "adj5");
         },
         {"ADJ5|SADJ5|7|2.00|0.00|second||0"}},
        {"purchase line: found by reference and flag, moved to another account, removed",
         [](db::Connection &c) {
             PostDocumentToLedger(c, 30, "44", d1, rs(9), Money(), "other line");
             PostPurchaseLedgerLine(c, 30, "44", rs(500), Money(), d1, "PURCHASE INVOICE 44");
             PostPurchaseLedgerLine(c, 31, "44", rs(600), Money(), d1, "PURCHASE INVOICE 44");
         },
         {"44|S44|30|9.00|0.00|other line|CLERK|0", "44|S44|1|0.00|9.00|other line|CLERK|0",
          "44|S44|31|600.00|0.00|PURCHASE INVOICE 44|CLERK|1"}},
        {"a removed purchase takes only its flagged line",
         [](db::Connection &c) {
             PostPurchaseLedgerLine(c, 30, "45", rs(500), Money(), d1, "PURCHASE INVOICE 45");
             PostDocumentToLedger(c, 30, "PURCHASE45", d1, rs(500), Money(), "PURCHASE INVOICE 45");
             RemovePurchaseLedgerLine(c, "45");
             RemoveOpeningBalance(c, 30);
         },
         {"PURCHASE45|SPURCHASE45|30|500.00|0.00|PURCHASE INVOICE 45|CLERK|0",
          "PURCHASE45|SPURCHASE45|1|0.00|500.00|PURCHASE INVOICE 45|CLERK|0"}},
        {"the opening line of another account is not removed",
         [](db::Connection &c) {
             PostOpeningBalance(c, 15, rs(1), Money(), d1);
             PostOpeningBalance(c, 16, rs(2), Money(), d1);
             RemoveOpeningBalance(c, 16);
             RemoveOpeningBalance(c, 17);
         },
         {"OPBAL15|OPBAL15|15|1.00|0.00|OPENING BALANCE||0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec("DELETE FROM Voucherdetail");
        db::Transaction tx(cnn());
        c.run(cnn());
        tx.commit();
        EXPECT_EQ(ledger(), c.lines);
    }
}

TEST_F(Postings, TheDocumentDateIsStored)
{
    PostDocumentToLedger(cnn(), 7, "FEE1", Date(2024, 12, 31), rs(5), rs(10), "x");
    EXPECT_EQ(column("SELECT Mdate FROM Voucherdetail ORDER BY Detailno"), (QStringList{"2024-12-31", "2024-12-31"}));
}

TEST_F(Postings, ABlankDateWritesNothing)
{
    struct Step {
        const char *name;
        std::function<void(db::Connection &)> run;
    };
    PostDocumentToLedger(cnn(), 7, "FEE1", d1, rs(5), rs(10), "kept");
    const QStringList before = ledger();
    const std::vector<Step> steps = {
        {"document", [](db::Connection &c) { PostDocumentToLedger(c, 7, "FEE1", Date(), rs(1), rs(2), "x"); }},
        {"purchase", [](db::Connection &c) { PostPurchaseLedgerLine(c, 7, "P1", rs(1), rs(2), Date(), "x"); }},
        {"credit adjustment", [](db::Connection &c) { PostCreditAdjustmentLine(c, 7, "A1", rs(1), Date(), "x"); }},
        {"debit adjustment", [](db::Connection &c) { PostDebitAdjustmentLine(c, "A1", Date(), rs(1), "x", 7); }},
        {"opening", [](db::Connection &c) { PostOpeningBalance(c, 7, rs(1), rs(2), Date::tryParse("31/02/2024").value_or(Date())); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_THROW(s.run(cnn()), db::Error);
        EXPECT_EQ(ledger(), before);
    }
}

TEST_F(Postings, ASaveFailingAfterItsPostingLeavesNoLine)
{
    try {
        db::Transaction tx(cnn());
        PostDocumentToLedger(cnn(), 7, "FEE20", d1, rs(5), rs(10), "Admission Fee");
        cnn().exec("INSERT INTO NoSuchTable (x) VALUES (1)"); // the document's own row fails
        tx.commit();
        FAIL() << "the failing statement did not throw";
    } catch (const db::Error &) {
    }
    EXPECT_EQ(ledger(), QStringList{});
    // The same posting in a save that succeeds.
    {
        db::Transaction tx(cnn());
        PostDocumentToLedger(cnn(), 7, "FEE20", d1, rs(5), rs(10), "Admission Fee");
        tx.commit();
    }
    EXPECT_EQ(ledger(), (QStringList{"FEE20|SFEE20|7|5.00|10.00|Admission Fee|CLERK|0",
                             "FEE20|SFEE20|1|0.00|5.00|Admission Fee|CLERK|0"}));
}

} // namespace
