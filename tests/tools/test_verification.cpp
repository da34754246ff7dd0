// Data and account verification on a small school: a demand bill paid by a receipt
// and a discount, an admission fee, a sale paid partly at the counter, two purchases,
// vouchers, salaries, a library fine, and receipt rows whose receipt is gone.

#include "support/BooksCheck.h"
#include "DataToolsFixture.h"

#include "accounts/LineTypes.h"
#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/StructureCheck.h"
#include "db/Date.h"
#include "db/Money.h"
#include "tools/ModDataVerification.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace raridi;
using namespace raridi::tools;

namespace {

class Verification : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        createDocumentTables(cnn());
    }

    void seedSchool()
    {
        accounts::writeStarterRows(cnn()); // the cash and sale accounts a new organisation gets
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening, Creationdate) VALUES "
            "  (501, 'ASHA KUMARI', 2, 0, 0, NULL), (15, 'BOOK HOUSE', 9, 0, 25000, '2026-03-31'), (601, 'PAPER MART', 9, 0, 0, NULL), "
            "  (101, 'TUITION FEE', 6, 0, 0, NULL), (102, 'GAMES FEE', 6, 0, 0, NULL), (103, 'ADMISSION FEE', 6, 0, 0, NULL), "
            "  (104, 'FORM FEE', 6, 0, 0, NULL);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (1, 'ASHA KUMARI', 501, '2026-04-01');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL'), (5, 'MAY');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES "
            "  (12, '2026-04-05', 1, 4, 60000, 999), (13, '2026-05-05', 1, 5, 30000, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (12, 101, 50000, 7), (12, 102, 10000, 7), "
            "  (13, 101, 20000, 0), (13, 102, 10000, 0);"
            "INSERT INTO StudentFeeDis (Sno, Sdate, Admissionno, Totaldiscount) VALUES (3, '2026-04-06', 1, 5000);"
            "INSERT INTO StudentFeeDisdetail (Sno, Billno, Feeno, Disamt) VALUES (3, 12, 102, 5000);"
            "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (1, 150000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (1, 103, 150000, 0), (1, 104, 0, 0);"
            "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, CurPaid, Paid) VALUES (4, '2026-04-08', 501, 30000, 10000, 0);"
            "INSERT INTO Purchase (Sno, Sdate, Pcode, Payable) VALUES (21, '2026-04-02', 601, 90000), (22, '2026-04-03', 601, 5000);"
            // Receipt 7 pays bill 12: 500 on head 101, 50 on head 102.
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (7, '2026-04-10', 1, 501), (8, '2026-05-10', 1, 501);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (7, 12, 'M', 'MADJ1', 55000);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (7, 12, 'M', 101, 50000, 'MADJ1'), "
            "  (7, 12, 'M', 102, 5000, 'MADJ1');"
            // Receipt 8 settles three items through four fee-head rows (the sale's head 0).
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (8, 13, 'M', 'MADJ2', 30000), "
            "  (8, 1, 'A', 'MADJ3', 100000), (8, 4, 'S', 'MADJ4', 20000);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (8, 13, 'M', 101, 20000, 'MADJ2'), "
            "  (8, 13, 'M', 102, 10000, 'MADJ2'), (8, 1, 'A', 103, 100000, 'MADJ3'), (8, 4, 'S', 0, 20000, 'MADJ4');"
            // Rows of a receipt that is gone.
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (99, 13, 'M', 'MADJ9', 100);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (99, 13, 'M', 101, 100, 'MADJ9');"
            "INSERT INTO Voucher (Mno, Mdate) VALUES ('V1', '2026-04-09');"));
        const char *lines =
            "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount, Purchase, Billtype, Billno) VALUES "
            "('SMFee12', 'MFee12', 501, 60000, 0, 0, 'X', '77'), "
            "('OPBAL15', 'OPBAL15', 15, 25000, 0, 0, NULL, NULL), "
            "('SESALARY3', 'ESALARY3', 15, 0, 800000, 0, NULL, NULL), "
            "('V1', 'X77', 601, 1000, 0, 0, NULL, NULL), "
            "('SLIB4', 'LIB4', 501, 500, 0, 0, NULL, NULL), "
            "('21', '21', 601, 0, 90000, 1, NULL, NULL), "
            "('SJUNK9', 'JUNK9', 501, 1, 0, 0, NULL, NULL), "
            "('SMADJ1', 'MADJ1', 101, 50000, 0, 0, NULL, NULL), "
            "('LF1', 'MADJ1', 801, 2000, 0, 0, NULL, NULL)";
        cnn().execScript(QString::fromLatin1(lines));
    }

    QString typeOf(const QString &voucherno)
    {
        auto rs = cnn().query(QStringLiteral("SELECT Billtype, Billno FROM Voucherdetail WHERE Voucherno = ?"), {voucherno});
        if (!rs.next())
            return QStringLiteral("(none)");
        return rs.text(0) + QLatin1Char('/') + rs.text(1);
    }

    // Every ledger line as text, sorted.
    QStringList ledger()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Mno, Voucherno, Pcode, Dramount, Cramount, Type, Billtype, Billno, "
                                             "Remarks FROM Voucherdetail"));
        while (rs.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(rs.text(0), rs.text(1), rs.text(2), rs.money(3).toString(), rs.money(4).toString(), rs.text(5),
                            rs.text(6), rs.text(7), rs.text(8));
        out.sort();
        return out;
    }

    // Every ledger line as text, in the ledger's order (Detailno), with every column
    // but the number itself.
    QStringList ledgerInOrder()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT * FROM Voucherdetail ORDER BY Detailno"));
        while (rs.next()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (rs.fieldName(i).compare(QStringLiteral("Detailno"), Qt::CaseInsensitive) != 0)
                    cells << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    Money paid(const QString &sql) { return Money::fromPaise(cnn().scalar(sql).toLongLong()); }

    // The ledger lines under the condition, in the ledger's order, as "reference|account|debit|credit".
    QString linesWhere(const QString &condition)
    {
        QStringList got;
        auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Pcode, Dramount, Cramount FROM Voucherdetail WHERE %1 ORDER BY Detailno")
                                  .arg(condition));
        while (rs.next())
            got << QStringLiteral("%1|%2|%3|%4").arg(rs.text(0), rs.text(1), rs.money(2).toString(), rs.money(3).toString());
        return got.join(QLatin1Char('\n'));
    }
};

TEST_F(Verification, OnAnEmptyFileEveryStepRunsAndTheMessageIsShown)
{
    msgs->yes();
    VerifyReceiptData();
    EXPECT_EQ(msgs->last(), QStringLiteral("Data Verification Completed Successfully !!!"));
    msgs->yes();
    VerifyAccountData();
    EXPECT_EQ(msgs->last(), QStringLiteral("Acount Verification Completed Successfully !!!"));
    EXPECT_EQ(auditRows(QStringLiteral("Account Verification"), QStringLiteral("Done")), 1);
    msgs->no();
    VerifyAccountData();
    EXPECT_EQ(auditRows(QStringLiteral("Account Verification"), QStringLiteral("Done")), 1);
}

TEST_F(Verification, DataVerificationTypesEveryLineAndDropsTheRest)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    const VerifyResult r = verifyReceiptData(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    const std::pair<const char *, const char *> cases[] = {
        {"MFee12", "D/12"},   {"OPBAL15", "O/15"}, {"ESALARY3", "E/3"}, {"X77", "V/0"},
        {"LIB4", "L/4"},      {"21", "P/21"},      {"JUNK9", "(none)"}, {"MADJ9", "(none)"},
    };
    for (const auto &[ref, expected] : cases)
        EXPECT_EQ(typeOf(QString::fromLatin1(ref)), QString::fromLatin1(expected)) << ref;
    // The receipt's fee-head line is typed by its receipt; the late-fine line that
    // shares its reference is typed the same way.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'MADJ1' AND Billtype = 'M' "
                                          "AND Billno = '7'")).toInt(), 2);
    // Rows of the receipt that is gone are deleted; the others hold their receipt.
    EXPECT_EQ(rows(QStringLiteral("Moneydetail")), 4);
    EXPECT_EQ(rows(QStringLiteral("Moneydetail1")), 6);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT MIN(VRF) FROM Moneydetail1")).toInt(), 7);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT MAX(VRF) FROM Moneydetail")).toInt(), 8);
}

TEST_F(Verification, AccountVerificationWritesTheDocumentsLinesAgain)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    const VerifyResult r = verifyAccountData(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);

    struct Line {
        const char *voucherno;
        int pcode;
        const char *dr;
        const char *cr;
    };
    // One entry per line expected, per reference.
    const Line expected[] = {
        {"MFee12", 501, "600.00", "0.00"},         {"MFee13", 501, "300.00", "0.00"},
        {"FEE1", 501, "1500.00", "0.00"},          {"FDIS3", 501, "0.00", "50.00"},
        {"SALE4", 501, "300.00", "100.00"},        {"SALE4", 1, "100.00", "0.00"},
        {"PURCHASE22", 601, "0.00", "50.00"},      {"21", 601, "0.00", "900.00"},
        {"OPBAL15", 15, "250.00", "0.00"},         {"ESALARY3", 15, "0.00", "8000.00"},
        {"X77", 601, "10.00", "0.00"},             {"LIB4", 501, "5.00", "0.00"},
        {"MADJ1", 801, "20.00", "0.00"},           {"MADJ1", 101, "500.00", "0.00"},
        {"MADJ1", 102, "50.00", "0.00"},           {"MADJ1", 501, "0.00", "550.00"},
        {"MADJ2", 101, "200.00", "0.00"},          {"MADJ2", 102, "100.00", "0.00"},
        {"MADJ2", 501, "0.00", "300.00"},          {"MADJ3", 103, "1000.00", "0.00"},
        {"MADJ3", 501, "0.00", "1000.00"},         {"MADJ4", 1, "200.00", "0.00"},
        {"MADJ4", 501, "0.00", "200.00"},
    };
    QStringList want;
    for (const Line &l : expected)
        want << QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(l.voucherno)).arg(l.pcode).arg(
                    QString::fromLatin1(l.dr), QString::fromLatin1(l.cr));
    want.sort();
    QStringList got;
    auto rs = cnn().query(QStringLiteral("SELECT Voucherno, Pcode, Dramount, Cramount FROM Voucherdetail"));
    while (rs.next())
        got << QStringLiteral("%1|%2|%3|%4").arg(rs.text(0), rs.text(1), rs.money(2).toString(), rs.money(3).toString());
    got.sort();
    EXPECT_EQ(got.join(QLatin1Char('\n')), want.join(QLatin1Char('\n')));

    // The receipts' lines carry the receipt; salaries "R".
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '8'")).toInt(), 7);
    EXPECT_EQ(typeOf(QStringLiteral("ESALARY3")), QStringLiteral("R/3"));
    EXPECT_EQ(typeOf(QStringLiteral("X77")), QStringLiteral("V/0"));
    // The opening balance is dated by the account's creation.
    {
        auto rs = cnn().query(QStringLiteral("SELECT Mdate FROM Voucherdetail WHERE Voucherno = 'OPBAL15'"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.date(0), Date(2026, 3, 31));
    }
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Remarks FROM Voucherdetail WHERE Voucherno = 'MFee12'")).toString(),
              QStringLiteral("FEE FOR MONTH APRIL"));

    // Paid amounts from the receipts and the discount.
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 12")).toString(), QStringLiteral("600.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Sno = 12 AND Feeno = 101")).toString(),
              QStringLiteral("500.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Sno = 12 AND Feeno = 102")).toString(),
              QStringLiteral("100.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 13")).toString(), QStringLiteral("300.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM Admissionfee WHERE Admissionno = 1")).toString(), QStringLiteral("1000.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM AdmissionFeedetail WHERE Fee = 103")).toString(), QStringLiteral("1000.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM AdmissionFeedetail WHERE Fee = 104")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(paid(QStringLiteral("SELECT Paid FROM Sale WHERE Sno = 4")).toString(), QStringLiteral("300.00"));
}

// Fee-head rows that make no voucher line (no amount, a negative one, no reference, no
// item of their kind, no item) still count towards what is paid where their kind and
// amount say so; a row without a head debits the cash account; a reference written
// otherwise joins its voucher.
TEST_F(Verification, FeeHeadRowsMakeTheirVouchersAndPaidAmountsEachByItsOwnRule)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    // Sno, Tono, Type, Feeno, Adjust, Fromno
    const char *const rows[] = {
        "8, 13, 'M', 101, 0, 'MADJ2'",     // no amount: nothing
        "8, 13, 'M', 102, -500, 'MADJ2'",  // negative: paid only
        "8, 13, 'M', 101, 700, NULL",      // no reference: paid only
        "8, 13, 'M', NULL, 300, 'MADJ2'",  // no head: the cash account; the bill's paid
        "8, 13, 'X', 101, 400, 'MADJ2'",   // no item of its kind, not a bill's: nothing
        "8, NULL, 'M', 101, 900, 'MADJ2'", // no item: nothing
        "8, 1, 'A', 103, 2500, 'MADJ3'",   // the admission fee's voucher and paid
        "8, 13, 'M', 102, 1200, ' madj2 '", // the same reference otherwise written
    };
    for (const char *row : rows)
        cnn().exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (%1)")
                       .arg(QString::fromLatin1(row)));
    const VerifyResult r = verifyAccountData(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);

    EXPECT_EQ(linesWhere(QStringLiteral("Voucherno IN ('MADJ2', 'MADJ3', 'madj2')")),
              QStringLiteral("MADJ2|501|0.00|315.00\nMADJ2|1|3.00|0.00\nMADJ2|101|200.00|0.00\n"
                             "MADJ2|102|112.00|0.00\nMADJ3|501|0.00|1025.00\nMADJ3|103|1025.00|0.00"));

    const std::pair<const char *, const char *> paids[] = {
        {"SELECT Paid FROM StudentFeestruct WHERE Sno = 13", "317.00"},
        {"SELECT Paid FROM StudentFeestructdetail WHERE Sno = 13 AND Feeno = 101", "207.00"},
        {"SELECT Paid FROM StudentFeestructdetail WHERE Sno = 13 AND Feeno = 102", "107.00"},
        {"SELECT Paid FROM StudentFeestruct WHERE Sno = 12", "600.00"},
        {"SELECT Paid FROM Admissionfee WHERE Admissionno = 1", "1025.00"},
        {"SELECT Paid FROM AdmissionFeedetail WHERE Fee = 103", "1025.00"},
    };
    for (const auto &[sql, amount] : paids)
        EXPECT_EQ(paid(QString::fromLatin1(sql)).toString(), QString::fromLatin1(amount)) << sql;
}

// SQLite keeps what it is given: a head that is not a number and an amount that is not
// a whole number of paise are taken as the database compares and sums them.
TEST_F(Verification, FeeHeadRowsOfOtherKindsOfValuesAreTakenAsTheDatabaseTakesThem)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    if (cnn().backend() != db::Backend::SQLite)
        GTEST_SKIP() << "only SQLite stores such values";
    seedSchool();
    cnn().execScript(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES "
                                    "(8, 13, 'M', 'X', 400, 'MADJ2'), (8, 13, 'M', 101, 1250.5, ' madj2')"));
    const VerifyResult r = verifyAccountData(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);

    // The reference as its first row in the order of receipt, head and amount writes it.
    EXPECT_EQ(linesWhere(QStringLiteral("upper(trim(Voucherno)) = 'MADJ2'")),
              QStringLiteral("madj2|501|0.00|316.51\nmadj2|1|4.00|0.00\nmadj2|101|212.51|0.00\nmadj2|102|100.00|0.00"));
    // What is paid is the database's sum of the amounts.
    const std::pair<const char *, const char *> paids[] = {
        {"SELECT Paid FROM StudentFeestruct WHERE Sno = 13", "SELECT SUM(Adjust) FROM Moneydetail1 WHERE Type = 'M' AND Tono = 13"},
        {"SELECT Paid FROM StudentFeestructdetail WHERE Sno = 13 AND Feeno = 101",
         "SELECT SUM(Adjust) FROM Moneydetail1 WHERE Type = 'M' AND Tono = 13 AND Feeno = 101"},
    };
    for (const auto &[paidSql, sumSql] : paids)
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(paidSql)).toString(), cnn().scalar(QString::fromLatin1(sumSql)).toString()) << paidSql;
}

// A reference with letters outside ASCII is found by its upper case: its lines written
// in other letters are its own, rewritten in their places; a reference that differs in
// a letter is another.
TEST_F(Verification, AReferenceOutsideAsciiFindsItsLinesInOtherLetters)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (8, 13, 'M', 101, 700, ?)"),
               {QStringLiteral("madj\u00e95")});
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    const QString lines = QStringLiteral("Voucherno IN ('madj\u00e95', 'MADJ\u00c95', 'MADJE5')");
    const auto numbered = [&] {
        QStringList got;
        auto rs = cnn().query(QStringLiteral("SELECT Detailno, Voucherno, Mno, Pcode, Dramount, Cramount FROM Voucherdetail WHERE %1 "
                                             "ORDER BY Detailno").arg(lines));
        while (rs.next())
            got << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.money(4).toString(),
                                                           rs.money(5).toString());
        return got.join(QLatin1Char('\n'));
    };
    const QString posted = numbered();
    ASSERT_EQ(linesWhere(lines), QStringLiteral("madj\u00e95|501|0.00|7.00\nmadj\u00e95|101|7.00|0.00"));

    // In upper case: the same lines, written back in place.
    cnn().exec(QStringLiteral("UPDATE Voucherdetail SET Voucherno = ?, Mno = ? WHERE Voucherno = ?"),
               {QStringLiteral("MADJ\u00c95"), QStringLiteral("SMADJ\u00c95"), QStringLiteral("madj\u00e95")});
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    EXPECT_EQ(numbered(), posted);

    // Another letter: lines of no document, which go; the voucher's lines are added again.
    cnn().exec(QStringLiteral("UPDATE Voucherdetail SET Voucherno = 'MADJE5', Mno = 'SMADJE5' WHERE Voucherno = ?"),
               {QStringLiteral("madj\u00e95")});
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    EXPECT_EQ(linesWhere(lines), QStringLiteral("madj\u00e95|501|0.00|7.00\nmadj\u00e95|101|7.00|0.00"));
    EXPECT_NE(numbered(), posted);
}

TEST_F(Verification, VerifyingTwiceLeavesTheSameLines)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    const QStringList once = ledger();
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    EXPECT_EQ(ledger(), once);
    ASSERT_TRUE(verifyReceiptData(cnn()).ok);
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    EXPECT_EQ(ledger(), once);
}

// A ledger changed since the last run: each document's lines are written back in their
// places (an altered line keeps its number and operator), a missing line is added after
// every other line, lines of no document go, and the lines kept and added since get
// their kinds.
TEST_F(Verification, ALedgerChangedSinceTheLastRunIsWrittenBackInPlace)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    ASSERT_TRUE(verifyAccountData(cnn()).ok);
    const QStringList first = ledgerInOrder();
    ASSERT_EQ(first.size(), 23);
    const QString admissionFee = first.filter(QStringLiteral("|FEE1|")).value(0);
    ASSERT_FALSE(admissionFee.isEmpty());

    cnn().execScript(QStringLiteral(
        "UPDATE Voucherdetail SET Dramount = 1, Username = 'ADMIN' WHERE Voucherno = 'MFee13';"
        "UPDATE Voucherdetail SET Remarks = NULL WHERE Voucherno = 'SALE4' AND Pcode = 1;"
        "DELETE FROM Voucherdetail WHERE Voucherno = 'FEE1';"
        "UPDATE Voucherdetail SET Billtype = 'Q', Billno = '5' WHERE Voucherno = 'X77';"
        "INSERT INTO Voucher (Mno, Mdate) VALUES ('V2', '2026-04-11');"
        "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount, Purchase) VALUES "
        "('SJUNK10', 'JUNK10', 501, 1, 0, 0), "
        "('V2', 'X78', 601, 2000, 0, 0), "
        "('Slib7', ' lib7', 501, 300, 0, 0), "
        "('S\u00c9LOAN3', '\u00c9LOAN3', 501, 300, 0, 0), "
        "('SELOAN2', '  eLoan2 ', 501, 400, 0, 0), "
        "(' lx1', 'MADJ2', 802, 700, 0, 0), "
        "('\u00c9X1', 'MADJ2', 803, 800, 0, 0)"));
    ASSERT_TRUE(verifyAccountData(cnn()).ok);

    QStringList expected;
    for (const QString &line : first) {
        if (line == admissionFee)
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        if (cells.value(2) == QLatin1String("MFee13"))
            cells[7] = QStringLiteral("ADMIN");
        expected << cells.join(QLatin1Char('|'));
    }
    expected << QStringLiteral("V2|<null>|X78|601|2000|0|<null>|<null>|0|<null>|0|<null>|V|0|0")
             << QStringLiteral("Slib7|<null>| lib7|501|300|0|<null>|<null>|0|<null>|0|<null>|L|7|0")
             << QStringLiteral("SELOAN2|<null>|  eLoan2 |501|400|0|<null>|<null>|0|<null>|0|<null>|N|2|0")
             << QStringLiteral(" lx1|<null>|MADJ2|802|700|0|<null>|<null>|0|<null>|0|<null>|L|0|0") << admissionFee;
    EXPECT_EQ(ledgerInOrder().join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// Data Verification holds no other desktop's work for the whole run: between its pages
// another desktop deletes a receipt (its rows and its ledger line, on a page not yet
// verified) at once, with no wait for the run to end (a wait would end in the other
// desktop's refusal after the lock wait); the run goes on and ends with that receipt gone.
TEST_F(Verification, AnotherDesktopDeletesAReceiptWhileDataVerificationRuns)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    {
        db::Transaction tx(cnn());
        for (int n = 1; n <= 4500; ++n)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount) VALUES (?, ?, 501, 1, 0)"),
                       {QStringLiteral("SMFee%1").arg(1000 + n), QStringLiteral("MFee%1").arg(1000 + n)});
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (9, '2026-06-10', 1, 501);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (9, 13, 'M', 'MADJ5', 100);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (9, 13, 'M', 101, 100, 'MADJ5');"
            "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount) VALUES ('SMADJ5', 'MADJ5', 101, 100, 0)"));
        tx.commit();
    }
    db::Connection other = db::Connection::open(dataFile());
    if (onPostgres())
        other.execScript(QStringLiteral("SET lock_timeout = '10s'"));
    bool deleted = false;
    QString refusal;
    const VerifyResult r = verifyReceiptData(cnn(), [&](const QString &step, double) {
        if (deleted || !refusal.isEmpty() || step != QLatin1String("Ledger lines"))
            return;
        try {
            db::Transaction tx(other);
            other.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno = 'MADJ5'"));
            other.exec(QStringLiteral("DELETE FROM Moneydetail1 WHERE Sno = 9"));
            other.exec(QStringLiteral("DELETE FROM Moneydetail WHERE Sno = 9"));
            other.exec(QStringLiteral("DELETE FROM [Money] WHERE Sno = 9"));
            tx.commit();
            deleted = true;
        } catch (const db::Error &e) {
            refusal = e.message();
        }
    });
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_TRUE(deleted) << qPrintable(refusal);
    EXPECT_EQ(typeOf(QStringLiteral("MADJ5")), QStringLiteral("(none)"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 9")).toInt(), 0);
    // Every other line has its kind, as a run on its own gives it.
    EXPECT_EQ(typeOf(QStringLiteral("MFee5500")), QStringLiteral("D/5500"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '7'")).toInt(), 2);
}

// The ledger lines find their receipts through the index on the fee-head rows'
// references; a data file made before the index came gets it when it is opened.
TEST_F(Verification, TheReceiptOfALineIsFoundThroughAnIndexAlsoInAnOlderFile)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    seedSchool();
    cnn().exec(QStringLiteral("DROP INDEX Moneydetail1_Fromno_ref"));
    const common::IndexReport added = common::addMissingIndexes(cnn());
    EXPECT_TRUE(added.added.contains(QStringLiteral("Moneydetail1_Fromno_ref"))) << qPrintable(added.refused.join("; "));
    const QString lookup = QStringLiteral("SELECT %1 FROM Voucherdetail WHERE Detailno = 1")
                               .arg(accounts::receiptOfLineSql(QStringLiteral("FROM Moneydetail1 d1 JOIN [Money] m ON m.Sno = d1.Sno WHERE 1 = 1")));
    QStringList plan;
    if (onPostgres()) {
        // (A table this small is read whole unless the planner is told not to.)
        cnn().execScript(QStringLiteral("SET enable_seqscan = off"));
        auto rs = cnn().query(QStringLiteral("EXPLAIN ") + lookup);
        while (rs.next())
            plan << rs.text(0);
        cnn().execScript(QStringLiteral("SET enable_seqscan = on"));
    } else {
        auto rs = cnn().query(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup);
        while (rs.next())
            plan << rs.text(3);
    }
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QLatin1String("moneydetail1_fromno_ref"), Qt::CaseInsensitive))
        << qPrintable(plan.join(QLatin1Char('\n')));
}

TEST_F(Verification, AFailingStepUndoesTheWholeRun)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    seedSchool();
    const QStringList before = ledger();
    const qint64 items = rows(QStringLiteral("Moneydetail"));
    // Two fee-head rows whose sum no amount can hold: the bills' recount fails.
    cnn().execScript(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (105, 'EXAM FEE', 6), (106, 'LATE FEE', 6);"
                                    "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES "
                                    "(8, 13, 'M', 105, 9000000000000000000, 'MADJ2'), (8, 13, 'M', 106, 9000000000000000000, 'MADJ2')"));
    const qint64 heads = rows(QStringLiteral("Moneydetail1"));
    msgs->yes();
    VerifyAccountData();
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Account Verification Not Done ???"))) << qPrintable(msgs->last());
    EXPECT_TRUE(msgs->last().contains(QStringLiteral("bills: receipts"))) << qPrintable(msgs->last());
    EXPECT_EQ(ledger(), before);
    EXPECT_EQ(rows(QStringLiteral("Moneydetail")), items); // the clean-up is undone too
    EXPECT_EQ(rows(QStringLiteral("Moneydetail1")), heads);
}

} // namespace
