// Fees > Import Fee/Money Receipt: receipts of a period from another data file.

#include "support/BooksCheck.h"
#include "DataToolsFixture.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/ModSFeeReceipt.h"
#include "tools/ModDataVerification.h"
#include "tools/ModImport.h"
#include "users/Rights.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

using namespace raridi;
using namespace raridi::tools;

namespace {

// This data file and the other one the receipts are imported from (the branch's).
class ImportTest : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        createDocumentTables(cnn());
        source = makeDataFile(QStringLiteral("branch"));
        src = db::Connection::open(source);
        createDocumentTables(src);
        // Both files: the school's class I, every pupil's here.
        for (db::Connection *file : {&cnn(), &src})
            file->exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'I')"));
    }
    void TearDown() override
    {
        src.close();
        DataToolsTest::TearDown();
    }

    db::ConnectionInfo source;
    db::Connection src;
};

class Import : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // Both files: the cash and sale accounts a new organisation gets, the fee heads.
        for (db::Connection *file : {&cnn(), &src}) {
            accounts::writeStarterRows(*file);
            file->execScript(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'TUITION FEE', 6), "
                                            "(102, 'GAMES FEE', 6), (103, 'ADMISSION FEE', 6);"));
        }
        // Here: student 1 (account 501), receipt 11, and account 706 of someone else.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA KUMARI', 2), (706, 'MOHAN LAL', 2);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate, Classcode) VALUES "
            "  (1, 'ASHA KUMARI', 501, '2026-04-01', 1);"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL');"
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (11, '2026-04-11', 1, 501, 20000);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (11, 21, 'M', 'MADJ11', 20000);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (11, 21, 'M', 101, 20000, 'MADJ11');"
            "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Money14', 'Money', 'DESK-2')"));
        // The branch's file: students 1, 5 and 6, their bills and receipts 10 to 14.
        src.execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA KUMARI', 2), (705, 'RAVI SHANKAR', 2), "
            "  (706, 'SITA DEVI', 2);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate, Classcode) VALUES "
            "  (1, 'ASHA KUMARI', 501, '2026-04-01', 1), (5, 'RAVI SHANKAR', 705, '2026-04-02', 1), "
            "  (6, 'SITA DEVI', 706, '2026-04-02', 1);"
            "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (5, 100000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (5, 103, 100000, 0);"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES "
            "  (20, '2026-04-05', 5, 4, 60000, 0), (21, '2026-04-05', 1, 4, 20000, 0), (22, '2026-04-05', 5, 5, 9900, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (20, 101, 50000, 0), (20, 102, 10000, 0), "
            "  (21, 101, 20000, 0), (22, 101, 9900, 0);"
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (10, '2026-04-10', 5, 705, 100500), "
            "  (11, '2026-04-11', 1, 501, 20000), (12, '2026-04-12', 6, 706, 100), (13, '2026-05-20', 5, 705, 100), "
            "  (14, '2026-04-13', 1, 501, 100);"
            // Receipt 10: bill 20 in full, part of the admission fee, and a sale item whose
            // number is also a bill's number (no bill comes along for it).
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (10, 20, 'M', 'MADJ10', 60000), "
            "  (10, 5, 'A', 'MADJ10A', 40000), (10, 22, 'S', 'MADJ10S', 500);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (10, 20, 'M', 101, 50000, 'MADJ10'), "
            "  (10, 20, 'M', 102, 10000, 'MADJ10'), (10, 5, 'A', 103, 40000, 'MADJ10A'), (10, 22, 'S', 0, 500, 'MADJ10S');"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (11, 21, 'M', 'MADJ11', 20000), "
            "  (12, 20, 'M', 'MADJ12', 100), (14, 21, 'M', 'MADJ14', 100);"));
    }
    qint64 count(const QString &sql) { return cnn().scalar(sql).toLongLong(); }
};

TEST_F(Import, CopiesTheReceiptsOfThePeriodWithWhatTheyNeed)
{
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1);  // 10
    EXPECT_EQ(r.leftOut, 3);   // 11 is here, 12's account number is another's here, 14 is held
    EXPECT_EQ(r.students, 1);  // 5
    EXPECT_EQ(r.bills, 2);     // 20 (receipt 10) and 21 (receipt 11, here before)

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money]")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Sno = 10")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1 WHERE Sno = 10")), 4);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 705")).toString(), QStringLiteral("RAVI SHANKAR"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Pname FROM Party WHERE Pcode = 706")).toString(), QStringLiteral("MOHAN LAL"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno IN (5, 6)")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Sno = 22")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StudentFeestructdetail")), 3);

    // Paid amounts per fee head, from the receipts.
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 20")), 60000);
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Sno = 20 AND Feeno = 102")), 10000);
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 21")), 20000);
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM Admissionfee WHERE Admissionno = 5")), 40000);

    // Posted: the receipt's fee heads and items, the student's admission fee, both bills.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '10'")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT Dramount FROM Voucherdetail WHERE Voucherno = 'FEE5'")), 100000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno IN ('MFee20', 'MFee21')")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'MADJ11'")), 0); // not imported
    EXPECT_EQ(auditRows(QStringLiteral("Import Fee/Money Receipt"), QStringLiteral("Done")), 1);

    // A second import finds everything here.
    const ImportResult again = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.bills, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '10'")), 7);
}

// A desktop of the previous release runs its import (which looks at no release): it
// records each receipt it brings as that release does, without a copy's digest, and
// the data file refuses it whole in words that send the clerk to an upgraded desktop,
// so that no receipt deleted here comes back from the other file. This release's import
// of the same period brings the receipt.
TEST_F(Import, AnEarlierReleasesImportIsRefusedByTheDataFileInWords)
{
    const QString words = QStringLiteral(
        "Import Fee/Money Receipt is not run from this desktop: the data file is worked on by a newer release of raridi "
        "than this desktop's, whose import would bring back receipts deleted there. Upgrade raridi on this desktop first "
        "(every desktop of the office is upgraded before anyone runs the tools).");
    {
        db::Transaction tx(cnn());
        cnn().execScript(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (10, '2026-04-10', 5, 705);"
                                        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES "
                                        "  (10, 20, 'M', 'MADJ10', 60000);"));
        try {
            cnn().exec(QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source) VALUES (?, ?)"), {10, QStringLiteral("BRANCH")});
            ADD_FAILURE() << "the earlier release's import was let through";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), words);
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 10")), 0);
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ImportedReceipt WHERE Sno = 10")), 1);
}

// A receipt the other office deposited at the bank names that file's deposit voucher; the
// number is another voucher's here, which the receipt's deletion here leaves alone.
TEST_F(Import, AReceiptBroughtNamesNoBankDepositVoucherOfTheOtherFile)
{
    src.exec(QStringLiteral("UPDATE [Money] SET Bankdeposit = 1, Mno = 'BD1', Bankaccno = 1 WHERE Sno = 10"));
    cnn().execScript(QStringLiteral(
        "INSERT INTO Voucher (Mno, Mdate, Vchtype, Narration) VALUES ('BD1', '2026-04-02', 1, 'RENT OF APRIL');"
        "INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Dramount, Cramount) VALUES "
        "  ('BD1', 'BD1', '2026-04-02', 706, 500000, 0), ('BD1', 'BD1', '2026-04-02', 1, 0, 500000)"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_EQ(r.imported, 1);
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT Mno FROM [Money] WHERE Sno = 10")).isNull());

    // Imported again, it is as it stands there: nothing taken back or brought again.
    const ImportResult again = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(again.ok) << qPrintable(again.message);
    EXPECT_EQ(again.replaced + again.imported + again.takenBack, 0);

    ASSERT_TRUE(fees::DeleteMoneyReceipt(common::Cnn(), 10));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE Mno = 'BD1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Dramount) FROM Voucherdetail WHERE Voucherno = 'BD1'")), 500000);
}

// A student or bill number that another desktop only holds here is not a stored
// student or bill: the receipt that needs it stays out, with nothing of it copied or
// posted.
TEST_F(Import, AStudentOrBillNumberHeldHereKeepsItsReceiptOut)
{
    struct Case {
        const char *name;
        const char *hold; // the reservation key another desktop holds here
    };
    const Case cases[] = {
        {"the student's admission number", "Admission5"},
        {"the number of the bill it pays", "StudentFeestruct20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().execScript(QStringLiteral("DELETE FROM XXX WHERE Sno <> 'Money14'; DELETE FROM Voucherdetail;"
                                        "DELETE FROM [Money] WHERE Sno <> 11; DELETE FROM Moneydetail WHERE Sno <> 11;"
                                        "DELETE FROM Moneydetail1 WHERE Sno <> 11; DELETE FROM Admission WHERE Admissionno <> 1;"
                                        "DELETE FROM Admissionfee; DELETE FROM AdmissionFeedetail;"
                                        "DELETE FROM Party WHERE Pcode NOT IN (501, 706);"
                                        "DELETE FROM StudentFeestruct; DELETE FROM StudentFeestructdetail"));
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn) VALUES (?, 'X', 'DESK-2')"), {QString::fromLatin1(c.hold)});
        const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(r.imported, 0);
        EXPECT_EQ(r.leftOut, 4); // 10 needs the held number; 11 is here, 12's account is another's, 14 is held
        EXPECT_EQ(r.students, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 10")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Sno = 10")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = 5")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = 705")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Sno = 20")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Pcode = 705 OR Billno = '10'")), 0);
    }
}

TEST_F(Import, TheOpenFileItselfOrAnEmptyPeriodImportsNothing)
{
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                              "VALUES (30, '2026-04-05', 1, 4, 100, 77)"));
    // The open file itself is refused in words that name it (never told imported).
    const ImportResult self = importReceipts(dataFile(), common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    EXPECT_FALSE(self.ok);
    EXPECT_EQ(self.imported, 0);
    if (!onPostgres()) {
        EXPECT_TRUE(self.message.startsWith(QStringLiteral("The data file data.db is the data file open here"))) << qPrintable(self.message);
    }
    EXPECT_FALSE(self.message.contains(tempDir())) << qPrintable(self.message);
    const ImportResult none = importReceipts(source, common::Cnn(), Date(2026, 6, 1), Date(2026, 6, 30));
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.imported, 0);
    // Nothing imported: no recount either.
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 30")), 77);
}

// A receipt whose ledger lines would name an account this file does not have (its
// pupil's account deleted here, a fee head this file never made) is left out and named
// with what to do; the rest of the period is imported and posted. A bill brought along
// for a receipt here, whose pupil's account is gone, is stored and named as not posted.
TEST_F(Import, AReceiptNamingAnAccountThisFileLacksIsLeftOutTheRestPosted)
{
    cnn().exec(QStringLiteral("DELETE FROM Party WHERE Pcode = 501"));
    src.execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (104, 'LAB FEE', 6);"
        "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (15, '2026-04-15', 1, 501, 100), "
        "  (16, '2026-04-16', 5, 705, 100);"
        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (15, 21, 'M', 'MADJ15', 100), "
        "  (16, 22, 'M', 'MADJ16', 100);"
        "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (15, 21, 'M', 101, 100, 'MADJ15'), "
        "  (16, 22, 'M', 104, 100, 'MADJ16');"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1); // 10
    const struct {
        qint64 receipt;
        qint64 account;
    } cases[] = {{15, 501}, {16, 104}};
    const QString words = importOutcomeWords(r);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.receipt);
        const QString why = QStringLiteral(": its ledger lines would name account %1, which this file does not have: make the "
                                           "account again in the Account Master under that number, then import the period "
                                           "again")
                                .arg(k.account);
        const QString head = QStringLiteral("Receipt %1 of ").arg(k.receipt);
        EXPECT_TRUE(std::any_of(r.leftOutWords.begin(), r.leftOutWords.end(),
                                [&](const QString &w) { return w.startsWith(head) && w.endsWith(why); }))
            << qPrintable(words);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = %1").arg(k.receipt)), 0);
    }
    // Receipt 10 posted as ever; bill 21 (receipt 11's) stored, named, with no lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '10'")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Sno = 21")), 1);
    EXPECT_EQ(r.unposted, QStringList{QStringLiteral("MFee21 (account 501)")});
    EXPECT_TRUE(words.contains(QStringLiteral("1 document(s) imported or brought along were not posted, as they name an "
                                              "account that does not exist:\nMFee21 (account 501)\nThey are stored, but have "
                                              "no ledger lines.")))
        << qPrintable(words);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(trim(Voucherno)) = 'MFEE21'")), 0);
}

// A pupil brought along brings her carried sale invoice (OpSale) as she brings her
// carried bills: as that file carried it, before its receipts paid it, then paid by the
// receipts brought. A receipt brought whose item took a late fine has the fine's ledger
// lines under the item's adjustment voucher, as its save wrote them in that file.
TEST_F(Import, ABroughtPupilsCarriedInvoiceAndAReceiptsLateFineComeAsTheSavesWroteThem)
{
    for (db::Connection *file : {&cnn(), &src})
        file->exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (107, 'LATE FINE', 6)"));
    src.execScript(QStringLiteral(
        "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (40, '2026-03-31', 705, 5000, 3000);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feeno, Type, Paid) VALUES "
        "  (40, '2026-03-31', 5, 705, 5000, 0, 'S', 3000);"
        "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (17, '2026-04-17', 5, 705, 2000), "
        "  (18, '2026-05-18', 5, 705, 1000);"
        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (17, 40, 'OS', 'SAdj17', 2000), "
        "  (18, 40, 'OS', 'SAdj18', 1000);"
        "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (17, 40, 'OS', 0, 2000, 'SAdj17'), "
        "  (18, 40, 'OS', 0, 1000, 'SAdj18');"
        "UPDATE Moneydetail SET LatefineAmt = 300, LatefinePaid = 300, LateFineAccount = 107, Remarks = 'FEE OF APRIL' "
        "  WHERE Sno = 10 AND Type = 'M';"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 2) << qPrintable(importOutcomeWords(r)); // 10 and 17
    struct Case {
        const char *what, *sql;
        qint64 expected;
    };
    const Case cases[] = {
        {"the carried invoice brought", "SELECT COUNT(*) FROM OpSale WHERE Sno = 40 AND Pcode = 705", 1},
        {"its paid: receipt 17's", "SELECT Paid FROM OpSale WHERE Sno = 40 AND Pcode = 705", 2000},
        {"its line's paid", "SELECT Paid FROM Openingbalance WHERE Sno = 40 AND Admissionno = 5 AND Type = 'S'", 2000},
        {"the fine account's share",
         "SELECT SUM(v.Dramount) FROM Voucherdetail v WHERE v.Pcode = 107 AND upper(trim(v.Mno)) = 'L' || "
         "(SELECT upper(trim(Fromno)) FROM Moneydetail WHERE Sno = 10 AND Type = 'M')",
         300},
        {"the fine charged to the pupil and paid",
         "SELECT SUM(v.Dramount) + SUM(v.Cramount) FROM Voucherdetail v WHERE v.Pcode = 705 AND "
         "v.Remarks = 'LATE FINE FOR FEE OF APRIL' AND upper(trim(v.Voucherno)) = "
         "(SELECT upper(trim(Fromno)) FROM Moneydetail WHERE Sno = 10 AND Type = 'M')",
         600},
    };
    for (const Case &k : cases)
        EXPECT_EQ(count(QString::fromLatin1(k.sql)), k.expected) << k.what;
}

// A brought pupil's carried invoice kept in two rows (the second a head with 4.00 paid on
// it before the year): each row comes as that file carried it, before its receipts paid
// it, and is then paid by the receipts brought, row by row.
TEST_F(Import, ABroughtPupilsCarriedInvoiceOfTwoRowsComesRowByRow)
{
    src.execScript(QStringLiteral(
        "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (40, '2026-03-31', 705, 5000, 3900);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feeno, Type, Paid, Carriedpaid) VALUES "
        "  (40, '2026-03-31', 5, 705, 3000, 0, 'S', 3000, 0), (40, '2026-03-31', 5, 705, 2000, 101, 'S', 900, 400);"
        "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (17, '2026-04-17', 5, 705, 2500), "
        "  (18, '2026-05-18', 5, 705, 1000);"
        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (17, 40, 'OS', 'SAdj17', 2500), "
        "  (18, 40, 'OS', 'SAdj18', 1000);"
        "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (17, 40, 'OS', 0, 2500, 'SAdj17'), "
        "  (18, 40, 'OS', 0, 1000, 'SAdj18');"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 2) << qPrintable(importOutcomeWords(r)); // 10 and 17
    struct Case {
        const char *what, *sql;
        qint64 expected;
    };
    const Case cases[] = {
        {"the first row: receipt 17's", "SELECT Paid FROM Openingbalance WHERE Sno = 40 AND Admissionno = 5 AND Feeno = 0", 2500},
        {"the second row: its paid of before the year",
         "SELECT Paid FROM Openingbalance WHERE Sno = 40 AND Admissionno = 5 AND Feeno = 101", 400},
        {"the invoice: both", "SELECT Paid FROM OpSale WHERE Sno = 40 AND Pcode = 705", 2900},
    };
    for (const Case &k : cases)
        EXPECT_EQ(count(QString::fromLatin1(k.sql)), k.expected) << k.what;
}

// The same invoice carried by an earlier release, which kept no paid of before the year
// apart: what it is paid comes whole, the receipts' left there taken off it once.
TEST_F(Import, ABroughtPupilsCarriedInvoiceOfTwoRowsKeepsItsOlderPaidWhole)
{
    src.execScript(QStringLiteral(
        "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (40, '2026-03-31', 705, 5000, 3900);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feeno, Type, Paid) VALUES "
        "  (40, '2026-03-31', 5, 705, 3000, 0, 'S', 3000), (40, '2026-03-31', 5, 705, 2000, 101, 'S', 900);"
        "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (17, '2026-04-17', 5, 705, 2500), "
        "  (18, '2026-05-18', 5, 705, 1000);"
        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (17, 40, 'OS', 'SAdj17', 2500), "
        "  (18, 40, 'OS', 'SAdj18', 1000);"
        "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (17, 40, 'OS', 0, 2500, 'SAdj17'), "
        "  (18, 40, 'OS', 0, 1000, 'SAdj18');"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 2) << qPrintable(importOutcomeWords(r)); // 10 and 17
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Paid) FROM Openingbalance WHERE Sno = 40 AND Admissionno = 5")), 2900);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Openingbalance WHERE Sno = 40 AND Paid > Dramount")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM OpSale WHERE Sno = 40 AND Pcode = 705")), 2900);
}

TEST_F(Import, AFailureLeavesTheOpenFileAsItWas)
{
    // A failure once the pupil and her account are copied (as a statement the data file
    // refuses there): nothing of the import stays.
    setImportStepHook([](const QString &step) {
        if (step == QLatin1String("voucher numbers chosen"))
            throw db::Error(QStringLiteral("the data file refused a row"));
    });
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    setImportStepHook(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money]")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Admission WHERE Admissionno = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = 705")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")), 0);
}

TEST_F(Import, FollowsTheRightsOfItsMenuItem)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    users::OperatorRights::current().load(op, {{1, QStringLiteral("mnuMreceipt"), 12, QStringLiteral("Entry")}});
    ImportReceiptsFromDataFile(nullptr); // no date dialog comes
    EXPECT_EQ(msgs->count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money]")), 1);
}

} // namespace

namespace {

// A branch's data file whose receipts are imported into this one, and imported again after
// the branch corrected them: student 5 with bill 1 of April (TUITION FEE 400.00, COMPUTER
// FEE 100.00), built here by document.
class ImportAgain : public ImportTest {
protected:
    struct Head {
        qint64 head;
        qint64 paise;
    };
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped())
            return;
        for (db::Connection *c : {&cnn(), &src})
            c->execScript(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'TUITION FEE', 1), "
                                         "  (102, 'COMPUTER FEE', 1), (103, 'ADMISSION FEE', 1);"
                                         "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL')"));
        addStudent(src, 5, 705, QStringLiteral("RAVI SHANKAR"));
        addBill(src, 1, 5, {{101, 40000}, {102, 10000}});
    }

    static void addStudent(db::Connection &c, qint64 admissionNo, qint64 account, const QString &name)
    {
        c.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"), {account, name});
        c.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate, Classcode) "
                              "VALUES (?, ?, ?, '2026-04-01', 1)"),
               {admissionNo, name, account});
    }
    static void addBill(db::Connection &c, qint64 bill, qint64 admissionNo, const std::vector<Head> &heads)
    {
        qint64 gross = 0;
        for (const Head &h : heads) {
            c.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, ?, ?, 0)"),
                   {bill, h.head, h.paise});
            gross += h.paise;
        }
        c.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                              "VALUES (?, '2026-04-05', ?, 4, ?, 0)"),
               {bill, admissionNo, gross});
    }
    // A money receipt of student 5 paying bill 1's heads (its adjustment voucher MADJ<no>),
    // or those of another item (`type` "A": the admission fee of student `item`).
    static void addReceipt(db::Connection &c, qint64 no, const QString &date, const std::vector<Head> &heads,
                           const QString &type = QStringLiteral("M"), qint64 item = 1)
    {
        qint64 total = 0;
        const QString voucher = QStringLiteral("MADJ%1").arg(no);
        for (const Head &h : heads) {
            c.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (?, ?, ?, ?, ?, ?)"),
                   {no, item, type, h.head, h.paise, voucher});
            total += h.paise;
        }
        c.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (?, ?, ?, ?, ?)"),
               {no, item, type, voucher, total});
        c.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount) VALUES (?, ?, 5, 705, ?)"),
               {no, date, total});
    }
    // Student 5's admission fee of one head (ADMISSION FEE, 103).
    static void addAdmissionFee(db::Connection &c, qint64 paise)
    {
        c.exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (5, ?, 0)"), {paise});
        c.exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (5, 103, ?, 0)"), {paise});
    }
    // Student 5's dues of last year as the year closing carried them (bill `bill`, TUITION
    // FEE 400.00), `paid` of them paid by this file's receipts.
    static void carryDues(db::Connection &c, qint64 bill, qint64 paid)
    {
        c.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, Feemonth, "
                              "Feeno, Type, Paid) VALUES (?, '2026-03-01', '2026-03-01', 5, 705, 0, 40000, 4, 101, 'M', ?)"),
               {bill, paid});
        c.exec(QStringLiteral("INSERT INTO OpFee (Sno, Sdate, Admissionno, Feemonth, Nitems, Gross, Paid) "
                              "VALUES (?, '2026-03-01', 5, 4, 1, 40000, ?)"),
               {bill, paid});
    }
    // The receipt corrected in place to pay `paise` on its one head, as a save corrects it
    // (its rows written again: the data file moves its stamp).
    static void correctReceipt(db::Connection &c, qint64 no, qint64 paise)
    {
        c.exec(QStringLiteral("UPDATE Moneydetail1 SET Adjust = ? WHERE Sno = ?"), {paise, no});
        c.exec(QStringLiteral("UPDATE Moneydetail SET Adjust = ? WHERE Sno = ?"), {paise, no});
        c.exec(QStringLiteral("UPDATE [Money] SET Amount = ? WHERE Sno = ?"), {paise, no});
    }
    static void deleteReceipt(db::Connection &c, qint64 no)
    {
        for (const char *t : {"Moneydetail1", "Moneydetail", "[Money]"})
            c.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(QString::fromLatin1(t)), {no});
    }
    ImportResult importApril() { return importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30)); }

    // Each receipt's fee-head rows ("receipt:head:paise", in order) of a file.
    static std::string receiptHeads(db::Connection &c)
    {
        QStringList out;
        auto rs = c.query(QStringLiteral("SELECT m.Sno, d.Feeno, d.Adjust FROM [Money] m JOIN Moneydetail1 d ON d.Sno = m.Sno "
                                         "ORDER BY m.Sno, d.Feeno, d.Adjust"));
        while (rs.next())
            out << QStringLiteral("%1:%2:%3").arg(rs.integer(0)).arg(rs.integer(1)).arg(rs.integer(2));
        return out.join(QStringLiteral(", ")).toStdString();
    }
    // The money as an auditor checks it here: every bill and bill line whose paid amount
    // differs from its receipts, or stands above its amount.
    std::string moneyFaults()
    {
        QStringList faults;
        auto lines = cnn().query(QStringLiteral(
            "SELECT l.Sno, l.Feeno, l.Amount, l.Paid, COALESCE((SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'M' "
            "AND r.Tono = l.Sno AND r.Feeno = l.Feeno), 0) FROM StudentFeestructdetail l ORDER BY l.Sno, l.Feeno"));
        while (lines.next()) {
            const QString line = QStringLiteral("bill %1 head %2 paid %3 of %4, receipts %5")
                                     .arg(lines.integer(0))
                                     .arg(lines.integer(1))
                                     .arg(lines.money(3).toString(), lines.money(2).toString(), lines.money(4).toString());
            if (lines.money(3) != lines.money(4) || lines.money(3) > lines.money(2))
                faults << line;
        }
        auto bills = cnn().query(QStringLiteral(
            "SELECT b.Sno, b.Gross, b.Paid, COALESCE((SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'M' "
            "AND r.Tono = b.Sno), 0) FROM StudentFeestruct b ORDER BY b.Sno"));
        while (bills.next())
            if (bills.money(2) != bills.money(3) || bills.money(2) > bills.money(1))
                faults << QStringLiteral("bill %1 paid %2 of %3, receipts %4")
                              .arg(bills.integer(0))
                              .arg(bills.money(2).toString(), bills.money(1).toString(), bills.money(3).toString());
        return faults.join(QStringLiteral("; ")).toStdString();
    }
    qint64 count(const QString &sql, const db::Params &params = {}) { return cnn().scalar(sql, params).toLongLong(); }
};

// The branch deletes a receipt and takes its money again under a new number, and corrects
// another: imported again, the period here is the branch's as it now stands, every bill
// paid by its receipts and none above its amount; a third import changes nothing.
TEST_F(ImportAgain, APeriodImportedTwiceEndsAsOneImportOfTheSourceAsItNowStands)
{
    addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 20000}, {102, 10000}});
    addReceipt(src, 2, QStringLiteral("2026-04-12"), {{101, 10000}});
    addReceipt(src, 3, QStringLiteral("2026-04-14"), {{101, 5000}});
    const ImportResult first = importApril();
    ASSERT_TRUE(first.ok) << qPrintable(first.message);
    EXPECT_EQ(first.imported, 3);
    EXPECT_EQ(receiptHeads(cnn()), receiptHeads(src));

    // Receipt 2 deleted there and taken again as 4; receipt 3 corrected from 50.00 to 90.00.
    deleteReceipt(src, 2);
    addReceipt(src, 4, QStringLiteral("2026-04-12"), {{101, 10000}});
    correctReceipt(src, 3, 9000);

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run == 2 ? "imported again" : "imported a third time");
        const ImportResult again = importApril();
        ASSERT_TRUE(again.ok) << qPrintable(again.message);
        EXPECT_EQ(again.imported, run == 2 ? 1 : 0);  // 4
        EXPECT_EQ(again.replaced, run == 2 ? 1 : 0);  // 3
        EXPECT_EQ(again.takenBack, run == 2 ? 1 : 0); // 2
        EXPECT_EQ(again.unchanged, run == 2 ? 1 : 3);
        EXPECT_TRUE(again.refused.isEmpty()) << qPrintable(again.refused.join(QLatin1Char('\n')));
        if (run == 2) {
            const QString words = importOutcomeWords(again);
            EXPECT_TRUE(words.startsWith(QStringLiteral("2 Data Imported Successfully !!!"))) << qPrintable(words);
            EXPECT_TRUE(words.contains(QStringLiteral("1 changed there since, imported again as they now stand; 1 taken back here")))
                << qPrintable(words);
        }
        EXPECT_EQ(receiptHeads(cnn()), receiptHeads(src));
        EXPECT_EQ(moneyFaults(), "");
        EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Sno = 1 AND Feeno = 101")), 39000);
        // The receipt taken back leaves no ledger line; the corrected one has its new amount
        // (under the adjustment voucher numbers this file gave them).
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = '2'")), 0);
        const QString voucherCredit = QStringLiteral(
            "SELECT SUM(v.Cramount) FROM Voucherdetail v WHERE upper(trim(v.Voucherno)) IN "
            "(SELECT upper(trim(d.Fromno)) FROM Moneydetail d WHERE d.Sno = ?)");
        EXPECT_EQ(count(voucherCredit, {3}), 9000);
        EXPECT_EQ(count(voucherCredit, {4}), 10000);
    }
}

// An earlier release posted what it brought under the other file's adjustment numbers, so
// that a receipt it brought shares its voucher with one of this file's own. Taken back
// after the other file deleted it, it takes only its own part: this file's receipt keeps
// its lines.
TEST_F(ImportAgain, AReceiptTakenBackLeavesTheLinesOfThisFilesReceiptUnderItsNumber)
{
    addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
    addBill(cnn(), 1, 5, {{101, 40000}, {102, 10000}});
    addReceipt(cnn(), 9, QStringLiteral("2026-04-09"), {{101, 10000}});
    addReceipt(src, 3, QStringLiteral("2026-04-14"), {{101, 5000}});
    ASSERT_TRUE(importApril().ok);
    // As the earlier release left it: receipt 3 under receipt 9's MADJ9, posted together.
    for (const char *t : {"Moneydetail", "Moneydetail1"})
        cnn().exec(QStringLiteral("UPDATE %1 SET Fromno = 'MADJ9' WHERE Sno = 3").arg(QString::fromLatin1(t)));
    cnn().exec(QStringLiteral("DELETE FROM Voucherdetail"));
    tools::postDocuments(cnn(), {3, 9}, {}, {1});
    const QString credit = QStringLiteral("SELECT SUM(Cramount) FROM Voucherdetail WHERE upper(trim(Voucherno)) = 'MADJ9' "
                                          "AND Pcode = 705");
    ASSERT_EQ(count(credit), 15000);

    deleteReceipt(src, 3);
    const ImportResult r = importApril();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.takenBack, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 3")), 0);
    EXPECT_EQ(count(credit), 10000);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Dramount) FROM Voucherdetail WHERE upper(trim(Voucherno)) = 'MADJ9' "
                                   "AND Pcode = 101")),
              10000);
    EXPECT_EQ(moneyFaults(), "");
}

// A receipt that would pay a bill, an admission fee or carried dues above its amount is
// refused by its number, nothing of it written, and the clerk is told; the period's other
// receipts come.
// The amount is passed by what this file took itself, or by the period's own receipts
// on a bill that comes along with them.
TEST_F(ImportAgain, AReceiptThatWouldOverpayIsRefusedByNameAndNothingOfItWritten)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Case {
        const char *name;
        std::function<void()> setUp;
        const char *words; // what the refusal says of receipt 2
    };
    const Case cases[] = {
        {"this file took money on the bill itself",
         [this] {
             addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
             addBill(cnn(), 1, 5, {{101, 40000}, {102, 10000}});
             addReceipt(cnn(), 9, QStringLiteral("2026-04-09"), {{101, 25000}});
             addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 10000}, {102, 10000}});
             addReceipt(src, 2, QStringLiteral("2026-04-12"), {{101, 6000}});
         },
         "bill 1 would be paid 510.00 of 500.00"},
        {"the bill comes along, paid twice by the period's receipts",
         [this] {
             addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 35000}, {102, 10000}});
             addReceipt(src, 2, QStringLiteral("2026-04-12"), {{101, 6000}});
         },
         "bill 1 would be paid 510.00 of 500.00"},
        {"this file took money on the admission fee itself",
         [this] {
             addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
             addAdmissionFee(cnn(), 100000);
             addAdmissionFee(src, 100000);
             addReceipt(cnn(), 9, QStringLiteral("2026-04-09"), {{103, 70000}}, QStringLiteral("A"), 5);
             addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 10000}});
             addReceipt(src, 2, QStringLiteral("2026-04-12"), {{103, 40000}}, QStringLiteral("A"), 5);
         },
         "admission fee 5 would be paid 1100.00 of 1000.00"},
        {"this file took money on last year's dues itself",
         [this] {
             addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
             carryDues(cnn(), 7, 25000);
             carryDues(src, 7, 0);
             addReceipt(cnn(), 9, QStringLiteral("2026-04-09"), {{101, 25000}}, QStringLiteral("OM"), 7);
             addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 10000}});
             addReceipt(src, 2, QStringLiteral("2026-04-12"), {{101, 16000}}, QStringLiteral("OM"), 7);
         },
         "carried bill 7 of admission 5 would be paid 410.00 of 400.00"},
        {"an advance entered here paid part of last year's dues",
         [this] {
             addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
             carryDues(cnn(), 7, 0);
             cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feeno, "
                                       "Type, Paid) VALUES (8, '2026-03-02', 5, 705, 15000, 0, 0, 'S', 0)"));
             carryDues(src, 7, 0);
             addReceipt(src, 1, QStringLiteral("2026-04-10"), {{101, 10000}});
             addReceipt(src, 2, QStringLiteral("2026-04-12"), {{101, 30000}}, QStringLiteral("OM"), 7);
         },
         "carried bill 7 of admission 5 would be paid 450.00 of 400.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().execScript(QStringLiteral("DELETE FROM [Money]; DELETE FROM Moneydetail; DELETE FROM Moneydetail1; "
                                        "DELETE FROM ImportedReceipt; DELETE FROM Voucherdetail; DELETE FROM Admission; "
                                        "DELETE FROM Admissionfee; DELETE FROM AdmissionFeedetail; DELETE FROM StudentFeestruct; "
                                        "DELETE FROM StudentFeestructdetail; DELETE FROM Party WHERE Pcode = 705; "
                                        "DELETE FROM Openingbalance; DELETE FROM OpFee"));
        src.execScript(QStringLiteral("DELETE FROM [Money]; DELETE FROM Moneydetail; DELETE FROM Moneydetail1; "
                                      "DELETE FROM Admissionfee; DELETE FROM AdmissionFeedetail; DELETE FROM Openingbalance; "
                                      "DELETE FROM OpFee"));
        c.setUp();

        const ImportResult r = importApril();
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(r.imported, 1);
        ASSERT_EQ(r.refused.size(), 1);
        // Named with what the clerk does next.
        EXPECT_EQ(r.refused.at(0).toStdString(),
                  QStringLiteral("Receipt 2: %1: the receipts of both files together would pay more than it owes. Look at its "
                                 "receipts here and in that file, delete or correct the one taken in error in the file that "
                                 "took it (Fees > Money Receipt), then import the period again")
                      .arg(QString::fromLatin1(c.words))
                      .toStdString());
        const QString words = importOutcomeWords(r);
        EXPECT_TRUE(words.contains(QStringLiteral("1 receipt(s) refused"))) << qPrintable(words);
        EXPECT_TRUE(words.contains(r.refused.at(0))) << qPrintable(words);

        for (const char *t : {"[Money]", "Moneydetail", "Moneydetail1", "ImportedReceipt"})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = 2").arg(QString::fromLatin1(t))), 0) << t;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 1")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(trim(Voucherno)) = 'MADJ2'")), 0);
        EXPECT_EQ(moneyFaults(), "");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AdmissionFeedetail WHERE Paid > Charge")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Openingbalance WHERE Paid > Dramount")), 0);
    }
}

// An earlier release brought a receipt paying last year's dues without adding what it paid
// to them. Taken back now (the other file deleted it), it leaves the dues paid what this
// file's own receipt paid on them, never less.
TEST_F(ImportAgain, AReceiptAnEarlierReleaseBroughtTakenBackLeavesTheCarriedDuesThisFilesReceiptPaid)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addStudent(cnn(), 5, 705, QStringLiteral("RAVI SHANKAR"));
    carryDues(cnn(), 70, 0);
    carryDues(src, 70, 0);
    addReceipt(cnn(), 9, QStringLiteral("2026-04-09"), {{101, 15000}}, QStringLiteral("OM"), 70);
    for (const char *t : {"Openingbalance", "OpFee"})
        cnn().exec(QStringLiteral("UPDATE %1 SET Paid = 15000 WHERE Sno = 70").arg(QString::fromLatin1(t)));
    addReceipt(src, 3, QStringLiteral("2026-04-14"), {{101, 5000}}, QStringLiteral("OM"), 70);
    ASSERT_TRUE(importApril().ok);
    // As the earlier release left them: receipt 3 brought, the dues paid by receipt 9 alone.
    for (const char *t : {"Openingbalance", "OpFee"})
        cnn().exec(QStringLiteral("UPDATE %1 SET Paid = 15000 WHERE Sno = 70").arg(QString::fromLatin1(t)));

    deleteReceipt(src, 3);
    const ImportResult r = importApril();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.takenBack, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 3")), 0);
    for (const char *t : {"Openingbalance", "OpFee"})
        EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM %1 WHERE Sno = 70").arg(QString::fromLatin1(t))), 15000) << t;
}

} // namespace
