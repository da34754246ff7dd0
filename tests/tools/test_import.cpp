// Fees > Import Fee/Money Receipt: receipts of a period from another data file.

#include "DataToolsFixture.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "db/Date.h"
#include "db/Money.h"
#include "tools/ModImport.h"
#include "users/Rights.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;

namespace {

class Import : public test::DataToolsTest {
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
        // Both files: the cash and sale accounts a new organisation gets, the fee heads.
        for (db::Connection *file : {&cnn(), &src}) {
            accounts::writeStarterRows(*file);
            file->execScript(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'TUITION FEE', 6), "
                                            "(102, 'GAMES FEE', 6), (103, 'ADMISSION FEE', 6);"));
        }
        // Here: student 1 (account 501), receipt 11, and account 706 of someone else.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA KUMARI', 2), (706, 'MOHAN LAL', 2);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (1, 'ASHA KUMARI', 501, '2026-04-01');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL');"
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (11, '2026-04-11', 1, 501);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (11, 21, 'M', 'MADJ11', 20000);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (11, 21, 'M', 101, 20000, 'MADJ11');"
            "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Money14', 'Money', 'DESK-2')"));
        // The branch's file: students 1, 5 and 6, their bills and receipts 10 to 14.
        src.execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA KUMARI', 2), (705, 'RAVI SHANKAR', 2), "
            "  (706, 'SITA DEVI', 2);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (1, 'ASHA KUMARI', 501, '2026-04-01'), "
            "  (5, 'RAVI SHANKAR', 705, '2026-04-02'), (6, 'SITA DEVI', 706, '2026-04-02');"
            "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (5, 100000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (5, 103, 100000, 0);"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES "
            "  (20, '2026-04-05', 5, 4, 60000, 0), (21, '2026-04-05', 1, 4, 20000, 0), (22, '2026-04-05', 5, 5, 9900, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (20, 101, 50000, 0), (20, 102, 10000, 0), "
            "  (21, 101, 20000, 0), (22, 101, 9900, 0);"
            "INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (10, '2026-04-10', 5, 705), (11, '2026-04-11', 1, 501), "
            "  (12, '2026-04-12', 6, 706), (13, '2026-05-20', 5, 705), (14, '2026-04-13', 1, 501);"
            // Receipt 10: bill 20 in full, part of the admission fee, and a sale item whose
            // number is also a bill's number (no bill comes along for it).
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (10, 20, 'M', 'MADJ10', 60000), "
            "  (10, 5, 'A', 'MADJ10A', 40000), (10, 22, 'S', 'MADJ10S', 500);"
            "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (10, 20, 'M', 101, 50000, 'MADJ10'), "
            "  (10, 20, 'M', 102, 10000, 'MADJ10'), (10, 5, 'A', 103, 40000, 'MADJ10A'), (10, 22, 'S', 0, 500, 'MADJ10S');"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (11, 21, 'M', 'MADJ11', 20000), "
            "  (12, 20, 'M', 'MADJ12', 100), (14, 21, 'M', 'MADJ14', 100);"));
    }
    void TearDown() override
    {
        src.close();
        DataToolsTest::TearDown();
    }
    qint64 count(const QString &sql) { return cnn().scalar(sql).toLongLong(); }

    db::ConnectionInfo source;
    db::Connection src;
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
    const ImportResult self = importReceipts(dataFile(), common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
    EXPECT_TRUE(self.ok);
    EXPECT_EQ(self.imported, 0);
    const ImportResult none = importReceipts(source, common::Cnn(), Date(2026, 6, 1), Date(2026, 6, 30));
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.imported, 0);
    // Nothing imported: no recount either.
    EXPECT_EQ(count(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = 30")), 77);
}

TEST_F(Import, AFailureLeavesTheOpenFileAsItWas)
{
    // Fee-head rows whose sum no amount can hold: the recount fails after the copies.
    src.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES "
                            "(10, 20, 'M', 105, 9000000000000000000, 'MADJ10'), (10, 20, 'M', 106, 9000000000000000000, 'MADJ10')"));
    const ImportResult r = importReceipts(source, common::Cnn(), Date(2026, 4, 1), Date(2026, 4, 30));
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
