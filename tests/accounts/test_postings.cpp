// The automatic ledger lines: written, rewritten in place and removed by reference.

#include "support/BooksCheck.h"
#include "AccountsFixture.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace raridi;
using namespace raridi::accounts;

namespace {

// The school's accounts the lines below are posted to (beside the new data file's cash
// and sale accounts).
class Postings : public test::AccountsTest {
protected:
    // Postings to an account missing from Party are refused, so each account that the tests post
    // to with success, beyond those of the new data file, must be in this list. Accounts 99999 and
    // 90001 are left out on purpose, being used where a row must not exist.
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        for (const qint64 account : {7, 8, 12, 15, 16, 17, 30, 31, 101, 102, 103, 501, 502})
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"),
                       {account, QStringLiteral("ACCOUNT %1").arg(account)});
    }
};

// Amounts in the tests are whole rupees, while raw SQL in this file writes paise: rs(2) and a
// stored 200 both read back as 2.00.
Money rs(qint64 rupees)
{
    return Money::fromRupees(rupees);
}

const Date d1(2024, 5, 10);

// One scenario: run makes the postings on an emptied ledger, and lines is the complete ledger
// expected afterwards. The lists are compared whole, so an extra line or another order fails too.
struct Case {
    const char *name;
    std::function<void(db::Connection &)> run;
    QStringList lines; // Voucherno|Mno|Pcode|Cr|Dr|Remarks|User|Purchase
};

TEST_F(Postings, WriteRewriteAndRemoveByReference)
{
    // The current user is global and outlives a case, so a case that changes it must set it back
    // to CLERK or the later expectations break.
    const auto user = [](const char *u) { common::app().currentUser = QString::fromLatin1(u); };
    // In the expected lines a document's Mno is its reference with S in front. Money received
    // stands on the party line's credit and again on the debit of account 1: a debit of 900 with a
    // credit of 50 gives the party 50.00 and 900.00, and the cash account a debit of 50.00.
    const std::vector<Case> cases = {
        {"no money received: the party line alone",
         [](db::Connection &c) { postWithCash(c, {.account = 7, .reference = "FEE1", .date = d1, .debit = rs(900),
                                                  .credit = Money(), .remarks = "Admission Fee"}); },
         {"FEE1|SFEE1|7|0.00|900.00|Admission Fee|CLERK|0"}},
        {"money received: a cash line with it on its debit side",
         [](db::Connection &c) { postWithCash(c, {.account = 7, .reference = "FEE1", .date = d1, .debit = rs(900),
                                                  .credit = rs(50), .remarks = "Admission Fee"}); },
         {"FEE1|SFEE1|7|50.00|900.00|Admission Fee|CLERK|0", "FEE1|SFEE1|1|0.00|50.00|Admission Fee|CLERK|0"}},
        {"a negative credit is not 0",
         [](db::Connection &c) { postWithCash(c, {.account = 7, .reference = "SALE3", .date = d1, .debit = rs(100),
                                                  .credit = rs(-20), .remarks = "SALE INVOICE 3"}); },
         {"SALE3|SSALE3|7|-20.00|100.00|SALE INVOICE 3|CLERK|0", "SALE3|SSALE3|1|0.00|-20.00|SALE INVOICE 3|CLERK|0"}},
        {"posted again: rewritten in place, the first user kept",
         [&](db::Connection &c) {
             postWithCash(c, {.account = 7, .reference = "FEE1", .date = d1, .debit = rs(900), .credit = rs(500),
                              .remarks = "Admission Fee"});
             user("OTHER");
             // The reference is given in lower case and the user is another one, yet the stored
             // line keeps FEE1 and CLERK; only the amounts move, from 900 and 500 to 800 and 300.
             postWithCash(c, {.account = 7, .reference = "fee1", .date = d1, .debit = rs(800), .credit = rs(300),
                              .remarks = "Admission Fee"});
             user("CLERK");
         },
         {"FEE1|SFEE1|7|300.00|800.00|Admission Fee|CLERK|0", "FEE1|SFEE1|1|0.00|300.00|Admission Fee|CLERK|0"}},
        {"credit back to 0: the cash line goes",
         [](db::Connection &c) {
             postWithCash(c, {.account = 7, .reference = "SALE4", .date = d1, .debit = rs(100), .credit = rs(40),
                              .remarks = "SALE INVOICE 4"});
             // A zero credit on the second posting must delete the cash line written by the first,
             // not leave it at 40 or turn it into a line of zeros.
             postWithCash(c, {.account = 7, .reference = "SALE4", .date = d1, .debit = rs(100), .credit = Money(),
                              .remarks = "SALE INVOICE 4"});
         },
         {"SALE4|SSALE4|7|0.00|100.00|SALE INVOICE 4|CLERK|0"}},
        {"party account 1: the party line is never taken for the cash line",
         [](db::Connection &c) {
             // Here the party is the cash account itself, so both lines share reference and
             // account, and account 1 alone cannot tell them apart.
             postWithCash(c, {.account = 1, .reference = "SALE5", .date = d1, .debit = rs(100), .credit = rs(60),
                              .remarks = "SALE INVOICE 5"});
             // The party line must become 70 against 100 and the cash line a debit of 70. Mixing
             // the two up would put the party's amounts on the cash line or add a third line.
             postWithCash(c, {.account = 1, .reference = "SALE5", .date = d1, .debit = rs(100), .credit = rs(70),
                              .remarks = "SALE INVOICE 5"});
         },
         {"SALE5|SSALE5|1|70.00|100.00|SALE INVOICE 5|CLERK|0", "SALE5|SSALE5|1|0.00|70.00|SALE INVOICE 5|CLERK|0"}},
        {"party account 1, credit back to 0: only the cash line goes",
         [](db::Connection &c) {
             postWithCash(c, {.account = 1, .reference = "SALE5", .date = d1, .debit = rs(100), .credit = rs(60),
                              .remarks = "SALE INVOICE 5"});
             // Deleting by reference and account 1 alone could take the party line as well, which
             // must stay with its debit of 100.
             postWithCash(c, {.account = 1, .reference = "SALE5", .date = d1, .debit = rs(100), .credit = Money(),
                              .remarks = "SALE INVOICE 5"});
         },
         {"SALE5|SSALE5|1|0.00|100.00|SALE INVOICE 5|CLERK|0"}},
        {"another account under the same reference moves the party line",
         [](db::Connection &c) {
             postWithCash(c, {.account = 7, .reference = "MFee9", .date = d1, .debit = rs(100), .credit = Money(),
                              .remarks = "FEE FOR MONTH APRIL"});
             // The party line is found by its reference and not by its account, so account 12
             // replaces account 7 and no second line appears.
             postWithCash(c, {.account = 12, .reference = "MFee9", .date = d1, .debit = rs(100), .credit = Money(),
                              .remarks = "FEE FOR MONTH APRIL"});
         },
         {"MFee9|SMFee9|12|0.00|100.00|FEE FOR MONTH APRIL|CLERK|0"}},
        {"debit adjustment on account 0 goes to the cash account; credit adjustment on the student",
         [](db::Connection &c) {
             // With LineMatch::Account the account is part of the match, so one reference can hold
             // a line for the cash account and another for the student, each rewritten on its own.
             post(c, {.account = kCashAccount, .reference = "MADJ1", .date = d1, .debit = rs(30),
                      .remarks = ""}, LineMatch::Account);
             postAdjustment(c, 7, "MADJ1", d1, rs(30), "Payment By Cash");
             // This rewrites the cash account's 30 to 35 and must leave the student's credit of 30
             // untouched.
             post(c, {.account = kCashAccount, .reference = "MADJ1", .date = d1, .debit = rs(35),
                      .remarks = ""}, LineMatch::Account);
         },
         {"MADJ1|SMADJ1|1|0.00|35.00||CLERK|0", "MADJ1|SMADJ1|7|30.00|0.00|Payment By Cash|CLERK|0"}},
        {"opening balance: written also with both openings 0, then rewritten, no user",
         [](db::Connection &c) {
             // The line is written even with both sides zero. The second call finds it and sets
             // the credit to 10; a duplicate would show as a second OPBAL15 line.
             PostOpeningBalance(c, 15, Money(), Money(), d1);
             PostOpeningBalance(c, 15, rs(10), rs(0), d1);
         },
         {"OPBAL15|OPBAL15|15|10.00|0.00|OPENING BALANCE||0"}},
        {"removal without a cash line removes the party line only; unknown references nothing",
         [](db::Connection &c) {
             postWithCash(c, {.account = 7, .reference = "FDIS2", .date = d1, .debit = rs(10), .credit = Money(),
                              .remarks = "BY FEE DISCOUNT"});
             postWithCash(c, {.account = 8, .reference = "FDIS3", .date = d1, .debit = rs(10), .credit = rs(5),
                              .remarks = "BY FEE DISCOUNT"});
             // FDIS2 was posted without money, so there is no cash line to take. The cash line of
             // FDIS3 must not be taken in its place.
             removeWithCash(c, 7, "FDIS2");
             // A reference that matches nothing is passed over without an error.
             removeWithCash(c, 7, "FDIS99");
         },
         {"FDIS3|SFDIS3|8|5.00|10.00|BY FEE DISCOUNT|CLERK|0", "FDIS3|SFDIS3|1|0.00|5.00|BY FEE DISCOUNT|CLERK|0"}},
        {"removal with the prefix in other case and blanks around the reference",
         [](db::Connection &c) {
             postWithCash(c, {.account = 7, .reference = "FEE12", .date = d1, .debit = rs(10), .credit = rs(5),
                              .remarks = "Admission Fee"});
             removeWithCash(c, 7, " Fee12 ");
         },
         {}},
        {"two lines of one account and reference: one removal takes the earlier",
         [](db::Connection &c) {
             postAdjustment(c, 7, "ADJ5", d1, rs(1), "first");
             // The second line is inserted by SQL because posting it again by the same account and
             // reference would rewrite the first one.
             c.exec("INSERT INTO Voucherdetail (Voucherno, Mno, Pcode, Cramount, Remarks) VALUES ('ADJ5', 'SADJ5', 7, 200, 'second')");
             // Both lines match in account and reference, and a single call deletes just one of
             // them: "first" goes and "second" stays.
             removeLine(c, "adj5", LineMatch::Account, 7);
         },
         {"ADJ5|SADJ5|7|2.00|0.00|second||0"}},
        {"purchase line: found by reference and flag, moved to another account, removed",
         [](db::Connection &c) {
             // This leaves two unflagged lines under reference 44, one of them on account 30 like
             // the purchase below, so only the purchase flag tells the purchase line from its
             // neighbour.
             postWithCash(c, {.account = 30, .reference = "44", .date = d1, .debit = Money(), .credit = rs(9),
                              .remarks = "other line"});
             post(c, {.account = 30, .reference = "44", .date = d1, .debit = Money(), .credit = rs(500),
                      .remarks = "PURCHASE INVOICE 44", .purchase = true}, LineMatch::Purchase);
             // The flagged line is found although its account changes from 30 to 31, and it is
             // rewritten from 500 to 600. The unflagged line of 9 on account 30 must stay as it
             // is.
             post(c, {.account = 31, .reference = "44", .date = d1, .debit = Money(), .credit = rs(600),
                      .remarks = "PURCHASE INVOICE 44", .purchase = true}, LineMatch::Purchase);
         },
         {"44|S44|30|9.00|0.00|other line|CLERK|0", "44|S44|1|0.00|9.00|other line|CLERK|0",
          "44|S44|31|600.00|0.00|PURCHASE INVOICE 44|CLERK|1"}},
        {"a removed purchase takes only its flagged line",
         [](db::Connection &c) {
             post(c, {.account = 30, .reference = "45", .date = d1, .debit = Money(), .credit = rs(500),
                      .remarks = "PURCHASE INVOICE 45", .purchase = true}, LineMatch::Purchase);
             // This reference ends in 45 and has the same account and remarks as the purchase, but
             // without the flag, so removing purchase 45 must leave both its lines.
             postWithCash(c, {.account = 30, .reference = "PURCHASE45", .date = d1, .debit = Money(),
                              .credit = rs(500), .remarks = "PURCHASE INVOICE 45"});
             removeLine(c, "45", LineMatch::Purchase);
             // Account 30 has other lines but no opening line, so this call must change nothing.
             RemoveOpeningBalance(c, 30);
         },
         {"PURCHASE45|SPURCHASE45|30|500.00|0.00|PURCHASE INVOICE 45|CLERK|0",
          "PURCHASE45|SPURCHASE45|1|0.00|500.00|PURCHASE INVOICE 45|CLERK|0"}},
        {"the opening line of another account is not removed",
         [](db::Connection &c) {
             PostOpeningBalance(c, 15, rs(1), Money(), d1);
             PostOpeningBalance(c, 16, rs(2), Money(), d1);
             RemoveOpeningBalance(c, 16);
             // Account 17 never had an opening line; removing it is no error and leaves account
             // 15's line alone.
             RemoveOpeningBalance(c, 17);
         },
         {"OPBAL15|OPBAL15|15|1.00|0.00|OPENING BALANCE||0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty ledger, because several cases use the same references
        // again.
        cnn().exec("DELETE FROM Voucherdetail");
        db::Transaction tx(cnn());
        c.run(cnn());
        tx.commit();
        EXPECT_EQ(ledger(), c.lines);
    }
}

TEST_F(Postings, TheDocumentDateIsStored)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The credit makes this posting write two lines, so the check covers the date on the cash line
    // as well as on the party line.
    postWithCash(cnn(), {.account = 7, .reference = "FEE1", .date = Date(2024, 12, 31), .debit = rs(10),
                         .credit = rs(5), .remarks = "x"});
    EXPECT_EQ(column("SELECT Mdate FROM Voucherdetail ORDER BY Detailno"), (QStringList{"2024-12-31", "2024-12-31"}));
}

TEST_F(Postings, ABlankDateWritesNothing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Step {
        const char *name;
        std::function<void(db::Connection &)> run;
    };
    // The existing lines give a wrong posting something to damage: the first step below uses FEE1
    // again, so a rewrite or a delete made before the refusal would show.
    postWithCash(cnn(), {.account = 7, .reference = "FEE1", .date = d1, .debit = rs(10), .credit = rs(5),
                         .remarks = "kept"});
    const QStringList before = ledger();
    // Each step goes through a different way of writing with a blank date. The opening balance
    // starts from 31 February, which is no day, so value_or supplies the blank one.
    const std::vector<Step> steps = {
        {"document", [](db::Connection &c) { postWithCash(c, {.account = 7, .reference = "FEE1", .date = Date(),
                                                              .debit = rs(2), .credit = rs(1), .remarks = "x"}); }},
        {"purchase", [](db::Connection &c) { post(c, {.account = 7, .reference = "P1", .date = Date(), .debit = rs(2),
                                                      .credit = rs(1), .remarks = "x", .purchase = true}, LineMatch::Purchase); }},
        {"credit adjustment", [](db::Connection &c) { postAdjustment(c, 7, "A1", Date(), rs(1), "x"); }},
        {"debit adjustment", [](db::Connection &c) { post(c, {.account = 7, .reference = "A1", .date = Date(),
                                                              .debit = rs(1), .remarks = "x"}, LineMatch::Account); }},
        {"opening", [](db::Connection &c) { PostOpeningBalance(c, 7, rs(1), rs(2), Date::tryParse("31/02/2024").value_or(Date())); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // There is no transaction around the step, so an unchanged ledger means that the refusal
        // came before the first write, not that something was rolled back.
        EXPECT_THROW(s.run(cnn()), db::Error);
        EXPECT_EQ(ledger(), before);
    }
}

// No line goes to account 0 or to an account that does not exist, by any way of writing:
// the posting is refused in words before anything of it is written, and the document's
// transaction with it.
TEST_F(Postings, ALineOfNoAccountOrOfAnUnknownOneIsRefusedWithItsDocument)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Step {
        const char *name;
        std::function<void(db::Connection &, qint64)> run;
        // Marks the step in which account 0 stands for the cash account and would be accepted.
        // That step swaps 0 for 99999, so in both rounds the message about an unknown account is
        // expected.
        bool cashForNone = false;
    };
    postWithCash(cnn(), {.account = 7, .reference = "FEE1", .date = d1, .debit = rs(10), .credit = rs(5), .remarks = "kept"});
    const QStringList before = ledger();
    // The steps cover new lines, lines rewritten over FEE1, several lines at once and a rebuild.
    // In the step that adds two lines the first, on account 7, is valid, so one bad line must hold
    // back its good neighbour too.
    const std::vector<Step> steps = {
        {"a document with money received",
         [](db::Connection &c, qint64 a) { postWithCash(c, {.account = a, .reference = "FEE2", .date = d1, .debit = rs(2),
                                                            .credit = rs(1), .remarks = "x"}); }},
        {"a line posted over the document's own",
         [](db::Connection &c, qint64 a) { post(c, {.account = a, .reference = "FEE1", .date = d1, .debit = rs(2),
                                                    .remarks = "x"}, LineMatch::Reference); }},
        {"a fee head of an adjustment",
         [](db::Connection &c, qint64 a) { postAdjustment(c, 7, "MADJ5", d1, rs(3), "Payment By Cash", {{a == 0 ? 99999 : a, rs(3)}}); },
         true},
        {"lines added at once",
         [](db::Connection &c, qint64 a) { add(c, {{.account = 7, .reference = "JV1", .date = d1, .debit = rs(4)},
                                                   {.account = a, .reference = "JV1", .date = d1, .credit = rs(4)}}); }},
        {"a document's rule",
         [](db::Connection &c, qint64 a) { postDocument(c, demandBillPosting(40, a, d1, rs(600), QStringLiteral("APRIL"))); }},
        {"a document's line rewritten",
         [](db::Connection &c, qint64 a) { postDocument(c, admissionFeePosting(1, a, d1, rs(10))); }},
        {"lines put in the place of others",
         [](db::Connection &c, qint64 a) { replaceLines(c, {}, {{.account = a, .reference = "JV2", .date = d1, .debit = rs(4)}}); }},
        {"the ledger rebuilt",
         [](db::Connection &c, qint64 a) { rebuildLedger(c, true, true, {demandBillPosting(41, a, d1, rs(600), QStringLiteral("APRIL"))}); }},
    };
    for (const qint64 account : {qint64(0), qint64(99999)})
        for (const Step &s : steps) {
            SCOPED_TRACE(QStringLiteral("%1, account %2").arg(QString::fromLatin1(s.name)).arg(account).toStdString());
            try {
                // The transaction lives inside the try block, so it is destroyed, and with it
                // rolled back, before the handler runs. The checks after the handler therefore see
                // the books as the failed save leaves them.
                db::Transaction tx(cnn());
                // This row stands for the document being saved. It goes in before the posting, so
                // its absence afterwards shows that the refusal undid the whole save and not just
                // the ledger lines.
                cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (90001, 'THE DOCUMENT''S OWN ROW', 2)"));
                s.run(cnn(), account);
                tx.commit();
                // Reached only when nothing was thrown. It is not fatal, so the remaining steps
                // still run.
                ADD_FAILURE() << "posted";
            } catch (const db::Error &e) {
                // A fee head's account 0 is the cash account: that step names an unknown one.
                const QString words = account == 0 && !s.cashForNone ? QStringLiteral(" names no account: it is not saved.")
                                                                      : QStringLiteral(" names account 99999, which does not exist: it is not saved.");
                // Only the start and the end of the message are fixed; the part between them names
                // the line and differs from step to step.
                EXPECT_TRUE(e.message().startsWith(QLatin1String("The ledger line of ")) && e.message().endsWith(words))
                    << e.message().toStdString();
            }
            EXPECT_EQ(ledger(), before);
            EXPECT_EQ(column("SELECT COUNT(*) FROM Party WHERE Pcode = 90001"), QStringList{"0"}) << "the document is not saved";
        }
}

TEST_F(Postings, ASaveFailingAfterItsPostingLeavesNoLine)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    try {
        db::Transaction tx(cnn());
        postWithCash(cnn(), {.account = 7, .reference = "FEE20", .date = d1, .debit = rs(10), .credit = rs(5),
                             .remarks = "Admission Fee"});
        // The posting has already succeeded when this statement throws, so commit is never reached
        // and the lines must go with the transaction. This holds only as long as a posting does
        // not commit by itself.
        cnn().exec("INSERT INTO NoSuchTable (x) VALUES (1)"); // the document's own row fails
        tx.commit();
        FAIL() << "the failing statement did not throw";
    } catch (const db::Error &) {
    }
    EXPECT_EQ(ledger(), QStringList{});
    // The same posting in a save that succeeds.
    {
        // The same reference can be posted afresh, which shows that the failed save left nothing
        // to be matched or rewritten.
        db::Transaction tx(cnn());
        postWithCash(cnn(), {.account = 7, .reference = "FEE20", .date = d1, .debit = rs(10), .credit = rs(5),
                             .remarks = "Admission Fee"});
        tx.commit();
    }
    EXPECT_EQ(ledger(), (QStringList{"FEE20|SFEE20|7|5.00|10.00|Admission Fee|CLERK|0",
                             "FEE20|SFEE20|1|0.00|5.00|Admission Fee|CLERK|0"}));
}

} // namespace

namespace {

// Lines stored by earlier saves with their reference in lower case and blanks around it
// are the reference's lines for every operation: rewritten, read and removed, never
// posted twice nor left behind.
TEST_F(Postings, AReferenceStoredInLowerCaseWithBlanksStillMatches)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The rows are inserted by SQL because a posting would not store such references. Amounts are
    // in paise, so the party owes 100.00 and the cash line holds 20.00.
    const auto stored = [](db::Connection &c) {
        c.exec("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Cramount, Dramount, Remarks, Username) VALUES "
               "(' fee30 ', 'SFEE30', '2024-05-01', 7, 0, 10000, 'Admission Fee', 'FIRST'), "
               "(' fee30 ', 'SFEE30', '2024-05-01', 1, 0, 2000, 'Admission Fee', 'FIRST'), "
               "('madj7 ', 'Smadj7', '2024-05-01', 7, 500, 0, 'Payment By Cash', 'FIRST')");
    };
    const std::vector<Case> cases = {
        {"posted again: rewritten in place, reference, Mno and operator kept",
         [](db::Connection &c) {
             // The match ignores case and outer blanks, but the rewrite touches only amounts, date
             // and remarks: the reference stays " fee30 " and the user FIRST, while the amounts
             // become 30.00 and 90.00.
             postWithCash(c, {.account = 7, .reference = "FEE30", .date = d1, .debit = rs(90), .credit = rs(30),
                              .remarks = "Admission Fee"});
             postAdjustment(c, 7, "MADJ7", d1, rs(6), "Payment By Cash");
         },
         {" fee30 |SFEE30|7|30.00|90.00|Admission Fee|FIRST|0", " fee30 |SFEE30|1|0.00|30.00|Admission Fee|FIRST|0",
          "madj7 |Smadj7|7|6.00|0.00|Payment By Cash|FIRST|0"}},
        {"removed with its cash line",
         [](db::Connection &c) { removeWithCash(c, 7, "Fee30"); },
         {"madj7 |Smadj7|7|5.00|0.00|Payment By Cash|FIRST|0"}},
        {"removed whole",
         [](db::Connection &c) {
             removeReference(c, "FEE30");
             // The blank stands in front here and behind in the stored "madj7 ", so both the
             // reference asked for and the stored one have to be trimmed.
             removeLine(c, " MADJ7", LineMatch::Account, 7);
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec("DELETE FROM Voucherdetail");
        // The rows are laid down again for each case, since the cases before it rewrite or delete
        // them.
        stored(cnn());
        db::Transaction tx(cnn());
        c.run(cnn());
        tx.commit();
        EXPECT_EQ(ledger(), c.lines);
    }
    // Read and numbered by the same rule.
    cnn().exec("DELETE FROM Voucherdetail");
    stored(cnn());
    std::vector<LedgerLine> lines = referenceLines(cnn(), "FEE30");
    // Fatal, because the next checks index the second line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].account, 1);
    // The balance runs on from line to line as debit less credit: 100 after the party line, then
    // 120 with the cash line's 20.
    EXPECT_EQ(lines[1].balance, rs(120));
    // The stored "madj7 " must count as number 7 of this series. Were it overlooked for its case
    // or its blank, a number already in use could be given out again.
    EXPECT_EQ(nextReference(cnn(), "MADJ"), "MADJ8");
    // A voucher's lines by their Mno alike.
    cnn().exec("INSERT INTO Voucherdetail (Voucherno, Mno, Pcode, Type, Cramount, VchPos) VALUES ('rv3 ', ' rv3', 7, 'CR', 100, 1)");
    removeVoucherLines(cnn(), "RV3");
    // The rows from stored have no type, so this counts just the voucher line inserted above,
    // whose Mno has a blank in front and lower-case letters.
    EXPECT_EQ(column("SELECT COUNT(*) FROM Voucherdetail WHERE Pcode = 7 AND Type = 'CR'"), QStringList{"0"});
}

// The ledger rebuilt from the documents a page at a time, each page compared on a thread
// of its own: whatever the page size, every line is met once and in its order (a
// reference's lines take its postings in the order added, across a page's edge), a line
// only the database can type is typed by it, and the ledger comes out as it does read in
// one page.
TEST_F(Postings, TheLedgerRebuiltInPagesOfAnySizeComesOutTheSame)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The documents mix bills, receipts with one and with three heads and a sale, so references
    // have different numbers of lines. One reference is in lower case from the start.
    const std::vector<DocumentPosting> documents = {
        demandBillPosting(1, 501, d1, rs(600), QStringLiteral("APRIL")),
        demandBillPosting(2, 502, d1, rs(300), QStringLiteral("APRIL")),
        receiptPosting(QStringLiteral("MADJ1"), 7, 501, d1, QStringLiteral("Payment By Cash"), {{101, rs(500)}, {102, rs(50)}, {103, rs(5)}}),
        salePosting(4, 501, d1, rs(300), rs(100)),
        receiptPosting(QStringLiteral("madj2"), 8, 502, d1, QStringLiteral("Payment By Cash"), {{101, rs(70)}}),
    };
    // The first rebuild writes the correct ledger, which the script below then damages.
    rebuildLedger(cnn(), false, true, documents);
    // Broken behind the documents' backs: amounts altered on both sides of the receipt's
    // lines, a line gone, a reference in other letters, a line of no document, kept lines
    // (the library's, a late fine) and lines whose Mno only the database upper-cases.
    cnn().execScript(QString::fromUtf8(
        "UPDATE Voucherdetail SET Dramount = 1 WHERE Voucherno = 'MADJ1' AND Pcode = 103;"
        "UPDATE Voucherdetail SET Cramount = 2 WHERE Voucherno = 'MADJ1' AND Pcode = 501;"
        "DELETE FROM Voucherdetail WHERE Voucherno = 'SALE4' AND Pcode = 1;"
        "UPDATE Voucherdetail SET Voucherno = 'MFEE2' WHERE Voucherno = 'MFee2';"
        "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount) VALUES "
        "('SJUNK1', 'JUNK1', 501, 1, 0), ('SLIB3', 'LIB3', 501, 5, 0), ('LMADJ1', 'MADJ1', 801, 20, 0), "
        "('\u00c9X1', 'MADJ1', 803, 8, 0), ('SMFee1', 'MFee1', 501, 9, 0), ('S\u00e9X2', 'madj2', 804, 7, 0);"));
    // Every line in the ledger's order, by its number when it was there before (a line
    // added is numbered by the database, which on PostgreSQL does not take a number back).
    const qint64 before = cnn().scalar(QStringLiteral("SELECT MAX(Detailno) FROM Voucherdetail")).toLongLong();
    // This local ledger hides the fixture's and also shows the line number, type and bill columns.
    // The highest number is taken after the damage, so the lines put in by the script keep their
    // numbers in the output and only those added by a rebuild read "added".
    const auto ledger = [this, before] {
        QStringList out;
        auto r = cnn().query(QStringLiteral("SELECT Detailno, Voucherno, Mno, Pcode, Dramount, Cramount, Remarks, Type, Billtype, "
                                            "Billno FROM Voucherdetail ORDER BY Detailno"));
        while (r.next()) {
            QStringList cells{r.integer(0) <= before ? r.text(0) : QStringLiteral("added")};
            // A null prints as a dash, so a column left null does not pass for one holding an
            // empty text.
            for (int i = 1; i < r.fieldCount(); ++i)
                cells << (r.isNull(i) ? QStringLiteral("-") : r.text(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    };
    const QString broken = ledger();
    // The transaction is never committed. The returned text is built before it is destroyed, so
    // the caller gets the rebuilt ledger while the database goes back to the damaged one, and each
    // page size starts from the same rows.
    const auto rebuilt = [&](int pageLines) {
        db::Transaction tx(cnn());
        rebuildLedger(cnn(), false, true, documents, pageLines);
        return ledger(); // taken back as the transaction ends
    };
    // Page size 0 gives the result that all other sizes are measured against.
    const QString whole = rebuilt(0);
    // If the rebuild changed nothing, every page size would agree without proving anything.
    ASSERT_NE(whole, broken);
    // Confirms that the rollback brought the damage back; otherwise the later rounds would start
    // from a ledger already put right.
    ASSERT_EQ(ledger(), broken);
    // The small sizes make page edges fall inside a reference's lines, as with the receipt that
    // has three heads; 1000 is more than the ledger holds and reads it in one page.
    for (int pageLines : {1, 2, 3, 4, 7, 1000})
        EXPECT_EQ(rebuilt(pageLines), whole) << pageLines << " lines a page";
}

} // namespace
