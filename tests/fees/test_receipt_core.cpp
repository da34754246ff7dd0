// The receipt core: adjustment voucher numbers, the Paid write-back of receipt items
// onto bills, admission fees, old balances and sale invoices, and the records and ledger
// lines one item leaves, on both backends.

#include "FeesFixture.h"

#include "accounts/LedgerLines.h"
#include "fees/AccountLedgerGrid.h"
#include "fees/ReceiptCore.h"
#include "ui/FlexGrid.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;

namespace {

// Amounts are written in rupees here but stored in paise, so m("400") shows up as 40000 in the
// rows read back, and m("100.01") is one paisa above 100 rupees.
Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text));
}

// The seeded rows are shared by the tests below. Both pupils have an old bill numbered 3 with
// different amounts, so a lookup by number alone would touch the wrong pupil's row, and two Paid
// values start as Null.
class ReceiptCoreTest : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be asked for
        // here before the connection is used.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' bills and invoices are written by hand, posted to no ledger");
        addFeeHead(10, QStringLiteral("TUITION FEE"));
        addFeeHead(11, QStringLiteral("COMPUTER FEE"));
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname) VALUES (500, 'ASHA KUMARI'), (501, 'RAVI KUMAR'), (90, 'LATE FINE');"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES "
            "  (1, 'ASHA KUMARI', 500, '2024-04-02'), (2, 'RAVI KUMAR', 501, '2024-04-03');"
            // Bill 7 of Asha: tuition on two lines (300 and 200), computer 100.
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (7, '2024-04-05', 1, 1, 600, 0);"
            "INSERT INTO StudentFeestructdetail (Lineid, Sno, Feeno, Amount, Paid) VALUES "
            "  (1, 7, 10, 30000, 0), (2, 7, 10, 20000, 0), (3, 7, 11, 10000, NULL);"
            // Old bills: number 3 for both students.
            "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feeno, Type, Paid) VALUES "
            "  (3, '2024-03-01', 1, 500, 40000, 10, 'S', 0), (3, '2024-03-01', 2, 501, 70000, 10, 'S', 0);"
            "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (3, '2024-03-01', 500, 40000, 0), "
            "  (3, '2024-03-01', 501, 70000, 0);"
            "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (12, '2024-04-10', 500, 50000, NULL)"));
    }

    // Paid comes back in paise, in Lineid order. A Null reads as an empty string, which keeps a
    // line never written to apart from one set to 0.
    QStringList billLines() { return column(QStringLiteral("SELECT Paid FROM StudentFeestructdetail ORDER BY Lineid")); }
    // value(0) gives an empty string when the bill is missing, so the comparison fails instead of
    // reading past the list.
    QString billPaid() { return column(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 7")).value(0); }

    // Type, document number, admission number and account. The calls under test take the pupil
    // along with the number, which the tests with a second pupil depend on.
    const SourceDocument bill{QStringLiteral("M"), 7, 1, 500};
};

TEST_F(ReceiptCoreTest, AdjustmentVoucherNumbersFollowTheHighestOfTheirPrefix)
{
    struct Case {
        const char *what;
        QStringList refs;
        const char *prefix;
        const char *next;
    } cases[] = {
        {"none yet", {}, "MADJ", "MADJ1"},
        {"9 then 10: numeric order", {"MADJ9"}, "MADJ", "MADJ10"},
        {"10 above 9", {"MADJ9", "MADJ10"}, "MADJ", "MADJ11"},
        {"case ignored", {"madj5"}, "MADJ", "MADJ6"},
        {"other prefixes ignored", {"AADJ20", "SAdj4"}, "MADJ", "MADJ1"},
        {"sale prefix", {"SAdj4", "AADJ20"}, "SAdj", "SAdj5"},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty table, so its expected number follows from its own refs
        // alone.
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
        for (const QString &r : c.refs)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Pcode) VALUES (?, ?, 1)"),
                       {r, QStringLiteral("S") + r});
        // Compared as text, MADJ9 would rank above MADJ10 and MADJ10 would be offered a second
        // time. Compared as numbers, the next after 9 and 10 is 11.
        EXPECT_EQ(GetNextAdjustmentVoucherNo(cnn(), QString::fromLatin1(c.prefix)), QString::fromLatin1(c.next)) << c.what;
    }
    // A reserved number is not offered again to another run.
    const auto first = ReserveAdjustmentVoucherNo(common::app().cnn, QStringLiteral("MADJ"));
    // The result is dereferenced just below, so the test has to stop here if no number was
    // reserved.
    ASSERT_TRUE(first);
    // The hold is handed to another run and desktop, since here one program makes both calls. Its
    // key is the table name followed by the number, VoucherdetailMADJ1, matched without regard to
    // case.
    cnn().exec(QStringLiteral("UPDATE XXX SET Runid = 'another-run', Cn = 'DESK-B' WHERE upper(Sno) = upper(?)"),
               {QStringLiteral("Voucherdetail") + *first});
    const auto second = ReserveAdjustmentVoucherNo(common::app().cnn, QStringLiteral("MADJ"));
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, QStringLiteral("MADJ1"));
    // No voucher row carries MADJ1 yet, so it is the hold in XXX alone that moves the second call
    // on to MADJ2.
    EXPECT_EQ(*second, QStringLiteral("MADJ2"));
    EXPECT_EQ(adjustmentPrefix(QStringLiteral("A"), QString()), QStringLiteral("AADJ"));
    // The type OM loses its O and the suffix is trimmed, giving MXY. The sale type on the next
    // line keeps SAdj whatever suffix is passed.
    EXPECT_EQ(adjustmentPrefix(QStringLiteral("OM"), QStringLiteral(" XY ")), QStringLiteral("MXY"));
    EXPECT_EQ(adjustmentPrefix(QStringLiteral("OS"), QStringLiteral("XY")), QStringLiteral("SAdj"));
}

TEST_F(ReceiptCoreTest, OneHeadOnTwoLinesFillsInLineOrderAndEmptiesInReverse)
{
    TakeBackSourceLinePaid(cnn(), bill, 10, m("400"), PaidMove::Add);
    EXPECT_EQ(billLines(), (QStringList{"30000", "10000", ""}));
    // More than the head still owes: refused whole, nothing written.
    try {
        // Tuition is 500 with 400 paid, so 100 is still owed and this asks for one paisa more. A
        // plain EXPECT_THROW could not look at the dues and the message carried by the exception.
        TakeBackSourceLinePaid(cnn(), bill, 10, m("100.01"), PaidMove::Add);
        ADD_FAILURE() << "accepted above the dues";
    } catch (const DuesExceeded &e) {
        EXPECT_EQ(e.dues, m("100"));
        EXPECT_STREQ(e.what(), "Adjust Amount Cannot Be More Than 100.00 ???");
    }
    // The test has opened no transaction that could undo a partial write, so the refusal itself
    // must leave the lines as they were.
    EXPECT_EQ(billLines(), (QStringList{"30000", "10000", ""}));
    // A Null Paid counts as 0.
    TakeBackSourceLinePaid(cnn(), bill, 11, m("40"), PaidMove::Add);
    EXPECT_EQ(billLines(), (QStringList{"30000", "10000", "4000"}));
    // Taking back starts at the last line: its 100 goes to 0, then the other 150 comes off the
    // first line, 300 to 150.
    TakeBackSourceLinePaid(cnn(), bill, 10, m("250"), PaidMove::TakeBack);
    EXPECT_EQ(billLines(), (QStringList{"15000", "0", "4000"}));
    // Taking back more than is paid stops at 0.
    TakeBackSourceLinePaid(cnn(), bill, 10, m("1000"), PaidMove::TakeBack);
    TakeBackSourceLinePaid(cnn(), bill, 11, m("1000"), PaidMove::TakeBack);
    EXPECT_EQ(billLines(), (QStringList{"0", "0", "0"}));
    // The header alike.
    UpdateSourceDocumentPaid(cnn(), bill, m("50"), PaidMove::Add);
    EXPECT_EQ(billPaid(), "5000");
    // Only 50 is paid on the header, so taking back 80 ends at 0 and not at -30.
    UpdateSourceDocumentPaid(cnn(), bill, m("80"), PaidMove::TakeBack);
    EXPECT_EQ(billPaid(), "0");
    cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = NULL"));
    UpdateSourceDocumentPaid(cnn(), bill, m("20"), PaidMove::Add);
    EXPECT_EQ(billPaid(), "2000");
    // A head the bill does not carry owes nothing.
    EXPECT_THROW(TakeBackSourceLinePaid(cnn(), bill, 99, m("1"), PaidMove::Add), DuesExceeded);
}

// A demand bill is the pupil's own: a receipt of Ravi's naming bill 7 (a number his bill
// had until it was deleted and the number given to Asha's new bill, while his receipt
// screen still showed it) pays nothing of Asha's bill, and takes nothing back from it.
TEST_F(ReceiptCoreTest, ABillNumberGivenToAnotherPupilsBillIsNoBillOfHis)
{
    // The same type and number as Asha's bill, but with Ravi's admission and account.
    const SourceDocument his{QStringLiteral("M"), 7, 2, 501};
    EXPECT_THROW(TakeBackSourceLinePaid(cnn(), his, 10, m("100"), PaidMove::Add), DuesExceeded);
    // Asking for the dues of a bill that is not his gives zero, whereas trying to pay it throws.
    EXPECT_EQ(SourceHeadDues(cnn(), his, 10), Money());
    // The header call does not throw when the pupil does not match; it simply changes nothing. A
    // caller learns of the mismatch from the line call before it.
    UpdateSourceDocumentPaid(cnn(), his, m("100"), PaidMove::Add);
    EXPECT_EQ(billLines(), (QStringList{"0", "0", ""}));
    EXPECT_EQ(billPaid(), "0");
    // Hers is paid as ever.
    TakeBackSourceLinePaid(cnn(), bill, 10, m("100"), PaidMove::Add);
    UpdateSourceDocumentPaid(cnn(), bill, m("100"), PaidMove::Add);
    // By now her bill has 100 paid, so there is something to lose: a take-back matched by number
    // alone would bring both her line and her header to 0.
    TakeBackSourceLinePaid(cnn(), his, 10, m("100"), PaidMove::TakeBack);
    UpdateSourceDocumentPaid(cnn(), his, m("100"), PaidMove::TakeBack);
    EXPECT_EQ(billLines(), (QStringList{"10000", "0", ""}));
    EXPECT_EQ(billPaid(), "10000");
}

TEST_F(ReceiptCoreTest, OldInvoicesAndSalesAreTheStudentsOwnAndMoveOnce)
{
    const SourceDocument old{QStringLiteral("OS"), 3, 1, 500};
    // Head 0 is passed although the stored row is under head 10, so an old invoice is found by its
    // number and pupil, not by the head.
    TakeBackSourceLinePaid(cnn(), old, 0, m("150"), PaidMove::Add);
    UpdateSourceDocumentPaid(cnn(), old, m("150"), PaidMove::Add);
    // Both the line call and the header call were given 150, yet each table shows 15000 and not
    // 30000: neither table is moved twice by the pair.
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Paid FROM Openingbalance ORDER BY Admissionno")),
              (QStringList{"1|15000", "2|0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Pcode, Paid FROM OpSale ORDER BY Pcode")), (QStringList{"500|15000", "501|0"}));
    // 400 less the 150 paid leaves 250, so 250.01 is one paisa too much.
    EXPECT_THROW(TakeBackSourceLinePaid(cnn(), old, 0, m("250.01"), PaidMove::Add), DuesExceeded);

    // A sale invoice: its line is the invoice; the header level leaves it alone.
    const SourceDocument sale{QStringLiteral("S"), 12, 1, 500};
    TakeBackSourceLinePaid(cnn(), sale, 2, m("200"), PaidMove::Add);
    // The line call has already taken the invoice from Null to 200. If this call moved it too,
    // Paid would read 40000.
    UpdateSourceDocumentPaid(cnn(), sale, m("200"), PaidMove::Add);
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Sale")), QStringList{"20000"});
    // Another student's account does not reach the invoice.
    const SourceDocument notHis{QStringLiteral("S"), 12, 2, 501};
    EXPECT_THROW(TakeBackSourceLinePaid(cnn(), notHis, 2, m("1"), PaidMove::Add), DuesExceeded);
    // Paying another pupil's invoice throws, but taking back from it passes silently and leaves
    // the 200 in place.
    TakeBackSourceLinePaid(cnn(), notHis, 2, m("100"), PaidMove::TakeBack);
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Sale")), QStringList{"20000"});
}

// A carried invoice kept in more than one row of the pupil (an opening due entered at her
// admission under a head beside the invoice carried under the same number, 50.00 of it
// paid before the year), whose number another pupil's carried invoice also has: a
// receipt's save, its correction and its deletion move each of her rows by what falls on
// it, never the paid of before the year, and the other pupil's rows not at all.
TEST_F(ReceiptCoreTest, ACarriedInvoiceOfSeveralRowsIsPaidRowByRow)
{
    // After this Asha's number 3 is two rows, 100 under head 0 and 400 under head 10 with 50
    // already paid. Carriedpaid records that 50 as the part no receipt may take back. The header
    // agrees: 500 payable, 50 paid, 450 due.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (2, 'SALE', 0);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feeno, Type, Paid) "
        "  VALUES (3, '2024-03-01', 1, 500, 10000, 0, 'S', 0);"
        "UPDATE Openingbalance SET Paid = 5000, Carriedpaid = 5000 WHERE Admissionno = 1 AND Feeno = 10;"
        "UPDATE OpSale SET Payable = 50000, Paid = 5000 WHERE Sno = 3 AND Pcode = 500"));
    const ReceiptPosting posting{42, 1, 500, Date(2024, 5, 2), QStringLiteral("Payment By Cash")};
    // Gross, paid and dues stay as they were before the receipt, in the corrections as well; only
    // the adjusted amount differs from step to step.
    const auto item = [](const char *adjust) {
        ReceiptItem it;
        it.type = QStringLiteral("OS");
        it.number = 3;
        it.date = Date(2024, 3, 1);
        it.particulars = QStringLiteral("OLD INVOICE 3");
        it.gross = m("500");
        it.paid = m("50");
        it.dues = m("450");
        it.adjust = m(adjust);
        it.voucherNo = QStringLiteral("SAdj1");
        return it;
    };
    // Rows and headers are read in one list so that a step checks both levels together. The
    // leading literal keeps them apart and sorts the headers first.
    const auto paid = [&] {
        return rows(QStringLiteral("SELECT 'row', Admissionno, Feeno, Paid FROM Openingbalance WHERE Sno = 3 "
                                   "UNION ALL SELECT 'header', Pcode, 0, Paid FROM OpSale WHERE Sno = 3 "
                                   "ORDER BY 1, 2, 3"));
    };
    // A correction takes the old item back and writes the new one in a single transaction. The
    // order matters, because the take-back goes by receipt number and would also undo an item
    // written before it. A null adjust means deletion, with nothing written afterwards.
    const auto save = [&](const char *adjust, bool takeBackFirst) {
        db::Transaction tx(cnn());
        if (takeBackFirst)
            TakeBackReceiptItems(cnn(), posting.receiptNo, posting.admissionNo, posting.studentAccount);
        if (adjust)
            WriteReceiptItem(cnn(), posting, item(adjust));
        tx.commit();
    };
    struct Step {
        const char *what, *adjust;
        bool takeBackFirst;
        QStringList paid;
    } steps[] = {
        {"paid", "400.25", false, {"header|500|0|45025", "header|501|0|0", "row|1|0|10000", "row|1|10|35025", "row|2|10|0"}},
        {"corrected to less", "80.10", true, {"header|500|0|13010", "header|501|0|0", "row|1|0|8010", "row|1|10|5000", "row|2|10|0"}},
        {"corrected to all it owes", "450", true,
         {"header|500|0|50000", "header|501|0|0", "row|1|0|10000", "row|1|10|40000", "row|2|10|0"}},
        {"deleted", nullptr, true, {"header|500|0|5000", "header|501|0|0", "row|1|0|0", "row|1|10|5000", "row|2|10|0"}},
    };
    // The steps build on one another: each starts from what the previous one left in the tables,
    // so they cannot be reordered or run alone.
    for (const Step &step : steps) {
        save(step.adjust, step.takeBackFirst);
        // With 400.25, head 0 takes its full 100 and head 10 goes from 50 to 350.25. Corrected to
        // 80.10, everything fits under head 0 and head 10 falls back to its earlier 50, which also
        // survives the deletion.
        EXPECT_EQ(paid(), step.paid) << step.what;
    }
}

TEST_F(ReceiptCoreTest, AnItemLeavesItsRecordsAndBalancedLinesAndIsTakenBackWhole)
{
    const ReceiptPosting posting{41, 1, 500, Date(2024, 5, 2), QStringLiteral("Payment By Cash")};
    ReceiptItem item;
    item.type = QStringLiteral("M");
    item.number = 7;
    item.date = Date(2024, 4, 5);
    item.particulars = QStringLiteral("FEE OF APRIL");
    item.gross = m("600");
    item.dues = m("600");
    item.adjust = m("550");
    item.voucherNo = QStringLiteral("MADJ1");
    // The last amount of each head is what this receipt pays: 100 and 450 add up to the item's
    // 550. WriteReceiptItem refuses an item where they do not.
    item.heads = {{11, {}, m("100"), m("0"), m("100"), m("100")}, {10, {}, m("500"), m("0"), m("500"), m("450")}};
    // The fine of 100 less the excuse of 30 leaves 70 paid, to account 90. 20 April is 12 days
    // before the receipt's date.
    item.lateFine = {Date(2024, 4, 20), 12, m("100"), QStringLiteral("<=30 Days"), m("100"), m("30"), m("70"), 90};

    {
        // One item changes the bill, its receipt records and the ledger lines, so they are
        // committed together.
        db::Transaction tx(cnn());
        WriteReceiptItem(cnn(), posting, item);
        tx.commit();
    }
    // Tuition's 450 is spread over its two lines as 300 and 150.
    EXPECT_EQ(billLines(), (QStringList{"30000", "15000", "10000"}));
    EXPECT_EQ(billPaid(), "55000");
    // Fromno holds the item's voucher number, which ties the head rows to their item.
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Adjust, Fromno FROM Moneydetail1 ORDER BY Feeno")),
              (QStringList{"10|45000|MADJ1", "11|10000|MADJ1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Tono, Type, Adjust, LatefineAmt, LatefineExcuse, LatefinePaid, "
                                  "LateFineAccount, LFineForPeriod FROM Moneydetail")),
              QStringList{"41|7|M|55000|10000|3000|7000|90|<=30 Days"});
    // Settlement: the student's credit against one debit per head; late fine: charged,
    // received, and the fine account.
    EXPECT_EQ(rows(QStringLiteral("SELECT Mno, Pcode, Dramount, Cramount FROM Voucherdetail ORDER BY Mno, Pcode, Dramount")),
              (QStringList{"LMADJ1|90|7000|0", "LMADJ1|500|0|7000", "LMADJ1|500|7000|0", "SMADJ1|10|45000|0",
                           "SMADJ1|11|10000|0", "SMADJ1|500|0|55000"}));
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Dramount) - SUM(Cramount) FROM Voucherdetail WHERE Mno = 'SMADJ1'")),
              QStringList{"0"});

    const auto loaded = LoadReceiptItems(cnn(), 41);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].heads.size(), 2u);
    // The item was written with empty head names, so the name seen here is supplied on loading.
    EXPECT_EQ(loaded[0].heads[1].name, QStringLiteral("TUITION FEE"));
    EXPECT_EQ(loaded[0].lateFine.paid, m("70"));

    // Heads that do not add up to the item, an excuse above the fine: refused.
    ReceiptItem wrong = item;
    wrong.number = 7;
    // The heads still add up to 550, so 560 leaves 10 that belongs to no head.
    wrong.adjust = m("560");
    EXPECT_THROW(WriteReceiptItem(cnn(), posting, wrong), std::invalid_argument);
    wrong = item;
    wrong.lateFine.excuse = m("101");
    EXPECT_THROW(WriteReceiptItem(cnn(), posting, wrong), std::invalid_argument);

    {
        db::Transaction tx(cnn());
        // No amounts are passed: what to undo is worked out from the records saved for receipt 41.
        TakeBackReceiptItems(cnn(), 41, 1, 500);
        tx.commit();
    }
    // The computer line was Null before the receipt and is 0 after the take-back; the Null is not
    // restored.
    EXPECT_EQ(billLines(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(billPaid(), "0");
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1")), QStringList{"0"});
}

TEST_F(ReceiptCoreTest, ASecondDesktopCannotPayWhatTheFirstJustPaid)
{
    // Both desktops saw dues of 500 on tuition; the first commits, the second is refused.
    auto other = openSecond();
    {
        db::Transaction tx(cnn());
        TakeBackSourceLinePaid(cnn(), bill, 10, m("500"), PaidMove::Add);
        tx.commit();
    }
    // This transaction begins after the first has committed, so it sees the 500 already paid
    // whichever backend is in use.
    db::Transaction tx(other);
    // The call takes no dues from its caller. It works them out from the stored lines, so a figure
    // that has gone stale on a screen cannot let even 1 rupee through.
    EXPECT_THROW(TakeBackSourceLinePaid(other, bill, 10, m("1"), PaidMove::Add), DuesExceeded);
    tx.rollback();
    EXPECT_EQ(billLines(), (QStringList{"30000", "20000", ""}));
}

} // namespace

namespace {

TEST_F(ReceiptCoreTest, TheLedgerGridRunsTheBalanceLineByLine)
{
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> lines; // debit, credit
        QStringList balances;
        // A debt and a credit are reported apart: owing 850 gives toPay 850.00 and balance 0.00,
        // while 300 in credit gives toPay 0.00 and balance -300.00.
        const char *toPay, *balance;
    } cases[] = {
        {"paid off", {{"1000", "0"}, {"0", "400"}, {"0", "600"}}, {"1000.00 Dr", "600.00 Dr", "0.00 Cr"}, "0.00", "0.00"},
        {"in credit", {{"0", "500"}, {"200", "0"}}, {"500.00 Cr", "300.00 Cr"}, "0.00", "-300.00"},
        {"owing", {{"1000", "0"}, {"0", "150"}}, {"1000.00 Dr", "850.00 Dr"}, "850.00", "0.00"},
        {"no lines", {}, {}, "0.00", "0.00"},
    };
    // One grid serves all the cases, so a fill must also clear the rows left by a longer ledger
    // before it.
    ui::FlexGrid grid;
    for (const Case &c : cases) {
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
        // Each line gets its own date, which fixes the order the running balance is built in: 1000
        // Dr, less 400 is 600 Dr, less 600 is 0.00, shown as Cr.
        int day = 1;
        for (const auto &[dr, cr] : c.lines)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                                      "VALUES ('SX', ?, 'X', 500, ?, ?, 'fee of april')"),
                       {Date(2024, 4, day++), m(dr), m(cr)});
        // A line of 999.00 on the other pupil's account, which must reach neither the grid nor the
        // balance of account 500.
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount) VALUES ('SY', '2024-04-01', 501, 99900)"));
        accounts::FillAccountLedgerGrid(grid, 500, cnn());
        // Two rows come on top of the ledger lines: the heading, and a last row that the loop
        // below leaves out. Stopping on a mismatch keeps the loop from comparing the wrong rows.
        ASSERT_EQ(grid.Rows(), int(c.lines.size()) + 2) << c.what;
        QStringList got;
        for (int r = 1; r < grid.Rows() - 1; ++r)
            got << grid.TextMatrix(r, 5);
        EXPECT_EQ(got, c.balances) << c.what;
        // With no lines, row 1 is the closing row and has no remark to compare. Otherwise the
        // remark, stored in small letters, is shown in capitals.
        if (!c.lines.empty()) {
            EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("FEE OF APRIL"));
        }
        const AccountBalance b = StudentAccountBalance(cnn(), 500);
        EXPECT_EQ(b.toPay.toString(), QString::fromLatin1(c.toPay)) << c.what;
        EXPECT_EQ(b.balance.toString(), QString::fromLatin1(c.balance)) << c.what;
    }
    // Account 0 has no lines, yet the grid keeps its heading, its closing row and its six columns.
    accounts::FillAccountLedgerGrid(grid, 0, cnn());
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 6);
}

} // namespace
