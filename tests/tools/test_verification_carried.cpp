// Account Verification on a year made by Close Financial Year: the carried dues' paid
// amounts (Openingbalance rows, OpFee, OpSale) are counted again as the receipts' write-back
// moves them, keeping what was paid on them before the year.

#include "support/BooksCheck.h"
#include "ToolsFixture.h"

#include "accounts/ModClosing.h"
#include "accounts/Postings.h"
#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "db/Schema.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptCore.h"
#include "platform/Files.h"
#include "tools/ModDataVerification.h"
#include "users/Rights.h"

#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

const QString kOpenYear = QStringLiteral("OPENYEAR");

QStringList rowsOf(db::Connection &c, const QString &sql)
{
    QStringList out;
    auto rs = c.query(sql);
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.isNull(i) ? QStringLiteral("<null>") : rs.text(i));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A closing year whose pupil owes, at the closing, a bill of the year paid in part, a bill
// carried in at an earlier closing and paid in part then, and a sale invoice paid in part;
// the year is closed through the program and the new year's receipts pay on each.
class CarriedRecount : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        users::OperatorSettings op;
        op.found = true;
        op.userName = QStringLiteral("ADMINISTRATOR");
        op.group = 1;
        users::OperatorRights::current().load(op, {});
        common::app().currentUser = QStringLiteral("ADMINISTRATOR");
        common::app().dataFile = kOpenYear;
        main_ = makeDataFile(QStringLiteral("orgmain"));
        db::Connection m = db::Connection::open(main_);
        m.exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile, Fromyear, Toyear) VALUES "
                              "('1', 'NORTH SCHOOL', 'OPENYEAR', ?, ?)"),
               {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("UPDATE Raridi SET Raridiname = 'NORTH SCHOOL', Branchname = 'NORTH'"));
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            year_.reset();
            for (const QString &name : made_)
                try {
                    db::Schema::dropDataFile(target(name));
                } catch (const db::Error &) {
                }
            common::app().dataFile.clear();
        }
        ToolsTest::TearDown();
    }

    db::ConnectionInfo target(const QString &name) const
    {
        if (onPostgres())
            return db::ConnectionInfo::postgres(test::testServer(), dataFile().database + QStringLiteral("_y_") + name.toLower());
        const QString folder = QFileInfo(dataFile().path).absolutePath();
        return db::ConnectionInfo::sqlite(platform::pathNoCase(folder, name + QStringLiteral(".db")));
    }

    // Asha (admission 501, account 10) owes at the closing: bill 1 of April (1000.00
    // tuition of which 400.00 paid, 500.00 lab), bill 7 carried in by last year's closing
    // (400.00 lab of which 100.00 paid then) and sale invoice 4 (870.00, 200.00 paid at
    // the counter). The year is closed into NEXT, whose receipts then pay 300.00 on bill
    // 1, 100.00 on bill 7 and 270.00 on the invoice.
    db::Connection &closedAndPaid()
    {
        accounts::writeStarterRows(cnn()); // the cash and sale accounts a new organisation gets
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'ASHA', 2), (22, 'TUITION FEE', 6), (23, 'LAB FEE', 6);"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (501, 'ASHA', 10, 3, 0);"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL'), (2, 'MAY');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Duedate, Admissionno, Classcode, Feemonth, Nitems, Gross, Paid) VALUES "
            "  (1, '2024-04-01', '2024-04-10', 501, 3, 1, 2, 150000, 40000);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (1, 22, 100000, 40000), (1, 23, 50000, 0);"
            "INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid, "
            "  Carriedpaid) VALUES (7, '2023-05-01', '2023-05-10', 501, 10, 40000, 2, 23, 'M', 10000, 10000);"
            "INSERT INTO Sale (Sno, Sdate, Pcode, Nitem, Payable, CurPaid, Paid) VALUES "
            "  (4, '2024-06-01', 10, 1, 87000, 20000, 20000);"));
        accounts::ClosingPlace place;
        place.dataFile = [this](const QString &name) {
            made_ << name;
            return target(name);
        };
        place.main = main_;
        place.openDataFile = kOpenYear;
        accounts::ClosingResult closed;
        cnn().close();
        {
            const common::SuspendedDataFile open = common::SuspendDataFile();
            closed = accounts::CloseFinancialYear(dataFile(), {QStringLiteral("NEXT"), QStringLiteral("01/04/2025"),
                                                               QStringLiteral("31/03/2026"), {}},
                                                  place);
            EXPECT_TRUE(common::ResumeDataFile(open));
        }
        cnn() = db::Connection::open(dataFile());
        EXPECT_TRUE(closed.closed) << closed.reason.toStdString();
        year_ = std::make_unique<db::Connection>(db::Connection::open(target(QStringLiteral("NEXT"))));
        pay(1, QStringLiteral("OM"), 1, Money::fromRupees(300));
        pay(2, QStringLiteral("OM"), 7, Money::fromRupees(100));
        pay(3, QStringLiteral("OS"), 4, Money::fromRupees(270));
        return *year_;
    }

    // A cash receipt of `amount` on the pupil's open item, spread over its heads as the
    // screen spreads it.
    void pay(qint64 receiptNo, const QString &type, qint64 number, Money amount)
    {
        db::Connection &y = *year_;
        const auto open = fees::ListStudentOpenItems(y, 501, 10);
        const auto it = std::find_if(open.begin(), open.end(),
                                     [&](const fees::OpenItem &i) { return i.type == type && i.number == number; });
        ASSERT_NE(it, open.end()) << type.toStdString() << number;
        fees::ReceiptItem item = fees::receiptItemFrom(*it);
        item.adjust = amount;
        if (fees::isFeeHeadItemType(type)) {
            item.heads = fees::SourceItemHeads(y, {type, number, 501, 10});
            fees::SpreadFeeHeadAdjustAmount(item.heads, amount);
        } else {
            item.heads.push_back({2, QString(), item.gross, item.paid, item.dues, amount});
        }
        const auto voucher = fees::ReserveAdjustmentVoucherNo(y, fees::adjustmentPrefix(type, QString()));
        ASSERT_TRUE(voucher.has_value());
        item.voucherNo = *voucher;
        fees::MoneyReceipt r;
        r.number = receiptNo;
        r.date = Date(2025, 4, 10);
        r.admissionNo = 501;
        r.account = 10;
        r.classCode = 3;
        r.mode = QStringLiteral("CASH");
        r.amount = r.adjustable = amount;
        r.payable = item.dues;
        r.items = {item};
        fees::SaveMoneyReceipt(y, r, fees::ReceiptSave::New);
        accounts::releaseReference(y, *voucher);
    }

    static QStringList carriedPaid(db::Connection &y)
    {
        QStringList out = rowsOf(y, QStringLiteral("SELECT 'row', Type, Sno, Feeno, Dramount, Paid FROM Openingbalance "
                                                   "ORDER BY Type, Sno, Feeno"));
        out << rowsOf(y, QStringLiteral("SELECT 'bill', Sno, Gross, Paid FROM OpFee ORDER BY Sno"));
        out << rowsOf(y, QStringLiteral("SELECT 'invoice', Sno, Payable, Paid FROM OpSale ORDER BY Sno"));
        return out;
    }

    db::ConnectionInfo main_;
    QStringList made_;
    std::unique_ptr<db::Connection> year_;
};

// What the new year's receipts left: the lab fee of bill 1 is paid first (by name), the
// tuition kept its 400.00 paid in the closed year; bill 7, carried twice, has no header.
const QStringList kPaidByTheReceipts{
    "row|M|1|22|100000|40000", "row|M|1|23|50000|30000", "row|M|7|23|40000|20000", "row|S|4|0|87000|47000",
    "bill|1|150000|70000",     "invoice|4|87000|47000"};

TEST_F(CarriedRecount, AfterOrdinaryReceiptsAccountVerificationChangesNothing)
{
    db::Connection &y = closedAndPaid();
    ASSERT_EQ(carriedPaid(y), kPaidByTheReceipts);
    const tools::VerifyResult r = tools::verifyAccountData(y);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(carriedPaid(y), kPaidByTheReceipts);
}

TEST_F(CarriedRecount, SpoiledPaidAmountsArePutRightFromTheReceipts)
{
    db::Connection &y = closedAndPaid();
    ASSERT_EQ(carriedPaid(y), kPaidByTheReceipts);
    // Paid amounts spoiled behind the receipts' backs: every row of the bills nothing,
    // the invoice's row and headers more than they owe.
    y.execScript(QStringLiteral("UPDATE Openingbalance SET Paid = 0 WHERE Type = 'M';"
                                "UPDATE Openingbalance SET Paid = 87000 WHERE Type = 'S';"
                                "UPDATE OpFee SET Paid = 150000; UPDATE OpSale SET Paid = NULL;"));
    const tools::VerifyResult r = tools::verifyAccountData(y);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(carriedPaid(y), kPaidByTheReceipts);
    // The receipt then sees what is still owed.
    QStringList open;
    for (const fees::OpenItem &i : fees::ListStudentOpenItems(y, 501, 10))
        open << QStringLiteral("%1 %2 %3").arg(i.type).arg(i.number).arg(i.dues().toString());
    EXPECT_EQ(open, (QStringList{"OM 7 200.00", "OM 1 800.00", "OS 4 400.00"}));
}

// A carried invoice kept in two rows under its number (a head owed beside it, entered for
// the pupil under the same number), paid past its first row: each row is counted again at
// what the receipts' write-back filled it to, the first in full, the other with the rest;
// another pupil's invoice of that number is left alone.
TEST_F(CarriedRecount, ACarriedInvoiceOfTwoRowsIsCountedRowByRow)
{
    db::Connection &y = closedAndPaid();
    y.execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (11, 'RAVI', 2);"
        "INSERT INTO Admission (Admissionno, Studentname, Pcode, Classcode, Transfer) VALUES (502, 'RAVI', 11, 3, 0);"
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid, Carriedpaid) "
        "  VALUES (4, '2024-06-01', 501, 10, 10000, 0, 23, 'S', 0, 0), (4, '2024-06-01', 502, 11, 30000, 0, 0, 'S', 5000, 5000);"));
    pay(4, QStringLiteral("OS"), 4, Money::fromRupees(450) + Money::fromPaise(25));
    const QStringList paid{"501|0|87000|87000", "501|23|10000|5025", "502|0|30000|5000"};
    const QString sql = QStringLiteral("SELECT Admissionno, Feeno, Dramount, Paid FROM Openingbalance WHERE Type = 'S' "
                                       "ORDER BY Admissionno, Feeno");
    ASSERT_EQ(rowsOf(y, sql), paid);
    const tools::VerifyResult r = tools::verifyAccountData(y);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rowsOf(y, sql), paid);
}

} // namespace
