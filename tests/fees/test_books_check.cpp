// The books check every database test ends with (support/BooksCheck.h): a school made
// through the program's saves holds its books, and each way a file's books go wrong is
// named by its rule and its row.

#include "FeesFixture.h"

#include "support/BooksCheck.h"
#include "support/SchoolDay.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

// Runs the books check over a small school, first as the saves left it and then with its rows
// spoiled by SQL. SetUp makes the school with two pupils per class, and both tests read its
// receipts, so they need at least two of them. The first test expects booksFaults to return an
// empty list. The second picks a receipt, its account, a bill and two vouchers, then runs a table
// of statements, each in its own transaction, and looks for the fault text that belongs to it. An
// empty list at the end shows that the spoilings were undone.
class BooksCheck : public FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // school would still be made.
        if (IsSkipped())
            return;
        school = makeSchool(cnn(), {.perClass = 2});
    }

    School school;
};

TEST_F(BooksCheck, ASchoolMadeThroughTheSavesHoldsItsBooks)
{
    ASSERT_GE(school.receipts.size(), 2u);
    EXPECT_EQ(booksFaults(cnn()), QStringList());
}

// One spoiling at a time, each undone before the next: the fault its rule names.
TEST_F(BooksCheck, EachSpoilingIsNamedByItsRuleAndRow)
{
    ASSERT_GE(school.receipts.size(), 2u);
    const qint64 receipt = school.receipts[0], other = school.receipts[1];
    // Parameters bind in the order the question marks stand: the inner one takes the other
    // receipt, the last one the receipt under test. MIN picks one voucher or bill where there are
    // several, so the cases have a single value to spoil.
    auto rs = cnn().query(QStringLiteral("SELECT m.Pcode, m.Admissionno, (SELECT MIN(upper(trim(d.Fromno))) FROM Moneydetail1 d "
                                         "WHERE d.Sno = m.Sno), (SELECT MIN(b.Sno) FROM StudentFeestruct b WHERE b.Admissionno = "
                                         "m.Admissionno), (SELECT MIN(upper(trim(d.Fromno))) FROM Moneydetail1 d WHERE d.Sno = ?) "
                                         "FROM [Money] m WHERE m.Sno = ?"),
                          {other, receipt});
    ASSERT_TRUE(rs.next());
    const qint64 account = rs.integer(0), admission = rs.integer(1), bill = rs.integer(3);
    const QString voucher = rs.text(2), othersVoucher = rs.text(4);
    ASSERT_GT(bill, 0);

    struct Case {
        const char *what;
        QString sql;
        db::Params params;
        QString fault; // how the fault it names begins
    };
    // Amounts are in hundredths, so 10000 moves a figure by 100.00. Statements that touch an
    // existing row take its number from the query above, and the expected text repeats that number
    // to prove the right row is named.
    const Case cases[] = {
        {"a pupil credited as paid by no money document",
         QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) VALUES (?, ?, ?, ?, 0, "
                        "10000, 0)"),
         {QStringLiteral("PAID%1").arg(admission), QStringLiteral("SPAID%1").arg(admission), school.day, account},
         QStringLiteral("cash: account %1: the cash book takes").arg(account)},
        {"a bill raised outside its save",
         QStringLiteral("UPDATE StudentFeestruct SET Gross = Gross + 10000 WHERE Sno = ?"),
         {bill},
         QStringLiteral("ledger: account %1: ledger").arg(account)},
        {"a bill's paid amount of no receipt",
         QStringLiteral("UPDATE StudentFeestruct SET Paid = Paid + 10000 WHERE Sno = ?"),
         {bill},
         QStringLiteral("paid: demand bill %1: paid").arg(bill)},
        {"a receipt's credit posted twice",
         QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Vchtype) "
                        "SELECT Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Vchtype FROM Voucherdetail "
                        "WHERE upper(trim(Voucherno)) = ? AND Pcode = ? AND Cramount > 0"),
         {voucher, account},
         QStringLiteral("lines: %1 on account %2: the ledger").arg(voucher).arg(account)},
        {"a receipt removed without its rows",
         QStringLiteral("DELETE FROM [Money] WHERE Sno = ?"),
         {receipt},
         QStringLiteral("gone: fee-head row")},
        {"two receipts under one adjustment voucher",
         QStringLiteral("UPDATE Moneydetail1 SET Fromno = ? WHERE Sno = ?"),
         {voucher, other},
         QStringLiteral("numbers: adjustment voucher %1 is on receipts").arg(voucher)},
    };
    // With equal vouchers the last case would write back the value already there and spoil
    // nothing.
    ASSERT_NE(voucher, othersVoucher);
    leaveBooksUnchecked("each case spoils the file's books on purpose, undone before the next");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Never committed, so the change ends with this pass of the loop. The check reads through
        // the same connection and therefore sees the change while it is still open.
        db::Transaction tx(cnn());
        // A statement that matched no row would leave the books whole and make the case
        // meaningless.
        ASSERT_GT(cnn().exec(c.sql, c.params), 0);
        const QStringList faults = booksFaults(cnn());
        // One spoiling may break several rules, so a match anywhere in the list is enough, and the
        // beginning alone is compared.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const QString &f) { return f.startsWith(c.fault); }))
            << qPrintable(faults.join(QLatin1Char('\n')));
    }
    EXPECT_EQ(booksFaults(cnn()), QStringList());
}

} // namespace
} // namespace raridi::test
