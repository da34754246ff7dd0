// Every kind of document through the recycle bin as the program registers its areas:
// saved through its own save, deleted through its own delete, found in the bin,
// restored, and the data file (its rows, the documents it pays, the stock and the
// ledger lines) as before the delete.

#include "support/BooksCheck.h"
#include "ToolsFixture.h"

#include "accounts/voucher/ModVoucher.h"
#include "app/Registration.h"
#include "common/References.h"
#include "fees/DemandBills.h"
#include "fees/ModSFeeDis.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "library/ModBookReturn.h"
#include "staff/ModEmpLoan.h"
#include "staff/ModEmpWork.h"
#include "stock/purchase/ModPurchase.h"
#include "stock/sale/ModSale.h"
#include "students/ModStudentAdmission.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/ScreenRegistry.h"

#include <gtest/gtest.h>
#include <functional>

using namespace raridi;

namespace {

// Fixture for the tests below: a small school written by SQL (two pupils, their fees and bills,
// one employee, one product, one book on loan), helpers that save documents through the program's
// own functions, and snapshot(), which turns the touched tables into text so that two states can
// be compared with ==.
class RecycledDocuments : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // A skip raised in the base SetUp leaves just that function, so this one has to ask for
        // itself before it touches the data file. RecycleBinFromMenu::SetUp does the same after
        // calling this one.
        if (IsSkipped())
            return;
        registerAllScreens(ui::ScreenRegistry::instance());
        // The day is pinned so that dates and year checks do not depend on when the test runs. 15
        // June 2024 lies inside the Dt year inserted below (April 2024 to March 2025) and is the
        // date that the receipts, voucher and invoices carry.
        Date::setToday(Date(2024, 6, 15));
        // Accounts 1 and 2 are inserted just when the base fixture has not already made them; a
        // plain insert would put a second row under the same Pcode.
        for (const auto &[code, name] : {std::pair{1, "CASH"}, std::pair{2, "SALE"}})
            if (count(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = ?"), {code}) == 0)
                cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 0)"),
                           {code, QString::fromLatin1(name)});
        // Amounts in these rows are in hundredths of a rupee: 50000 on bill 7 is the 500.00 the
        // receipts call its dues. Pupil 1 has account 500 and pupil 3 has account 520. Pupil 1 is
        // billed for April (bill 7) and June (bill 9) but not for May, which leaves May open for a
        // monthly receipt that makes its own bill. Changing a number here means changing the
        // entries in the tests that repeat it.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Dt (Fromyear, Toyear) VALUES ('2024-04-01', '2025-03-31');"
            "INSERT INTO Raridi (Raridino, CashAccno, MAdjprefix, MRTStartno, LibLatefineno) VALUES (1, 5, '', 0, 502);"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', '2024-04-01', "
            "  '2024-04-30'), (2, 'MAY', '2024-05-01', '2024-05-31'), (3, 'JUNE', '2024-06-01', '2024-06-30');"
            "INSERT INTO Party (Pcode, Pname, Acctype, City) VALUES (10, 'TUITION FEE', 5, NULL), (40, 'SUPPLY HOUSE', 1, NULL), "
            "  (300, 'OFFICE EXPENSES', 5, NULL), (500, 'ASHA KUMARI', 3, NULL), (502, 'LIBRARY LATE FINE', 5, NULL), "
            "  (504, 'STAFF LOAN', 9, 'D'), (510, 'BASIC PAY', 9, NULL), (520, 'KIRAN DEVI', 3, NULL), (601, 'AMIT', 7, NULL);"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, Fathername) VALUES "
            "  (1, 'ASHA KUMARI', 1, 1, 500, '2024-04-02', 'RAMESH'), (3, 'KIRAN DEVI', 1, 1, 520, '2024-04-03', 'SURESH');"
            "INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, Roundoff, NetAmount, Paid) VALUES "
            "  (1, 1, 30000, 0, 30000, 0, 30000, 0), (3, 1, 20000, 0, 20000, 0, 20000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (1, 10, 30000, 0), (3, 10, 20000, 0);"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Total, Discount, Gross, Paid) "
            "  VALUES (7, '2024-04-05', 1, 1, 1, 1, 50000, 0, 50000, 0), (9, '2024-06-05', 1, 1, 3, 1, 45000, 0, 45000, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) VALUES "
            "  (7, 10, 50000, 0, 50000, 0), (9, 10, 45000, 0, 45000, 0);"
            "INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype, Shortcut) VALUES (3, 'JOURNAL', 3, 'JV', 1, 0, '');"
            "INSERT INTO Product (Pno1, Pname, PRate, Taxper, Discper, Type) VALUES (1, 'BLUE PEN', 1000, 0, 0, 1), "
            "  (11, 'GODAN', 0, 0, 0, 2);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (7, 1, 1, 1200, 800, 5);"
            "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (1, 1, 0, 1, 'YYYY');"
            "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (1, '2024-06-01', 1, 1, 1);"
            "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES (1, 11, 1, '2024-06-10', 0);"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
            "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) VALUES "
            "  (1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 4, 0, 26);"
            "INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (1, 'AMIT', 601, 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) VALUES (1, '2024-04-01', 1, 1, 1, 'W');"
            "INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) VALUES (1, 1, 510, 'E', 300000, 0)"));
        // The charges the receipts pay, as their own saves post them.
        fees::PostDemandBillLedgerLine(cnn(), 7);
        fees::PostDemandBillLedgerLine(cnn(), 9);
        // The Admissionfee rows above came in by SQL, so no ledger line stands behind them yet.
        // The sums must agree with those rows: 300.00 for the 30000 of pupil 1 and 200.00 for the
        // 20000 of pupil 3.
        students::postAdmissionFee(cnn(), 500, 1, Date(2024, 4, 2), Money::fromRupees(300));
        students::postAdmissionFee(cnn(), 520, 3, Date(2024, 4, 3), Money::fromRupees(200));
    }
    void TearDown() override
    {
        // The pinned day and the references are held outside the fixture object, so they are put
        // back here or the next test would start with them. GoogleTest runs TearDown after a
        // skipped or failed SetUp too, so nothing here may count on the data having been written.
        Date::setToday(Date());
        common::resetReferences();
        ToolsTest::TearDown();
    }

    // Journal voucher JV1, OFFICE EXPENSES Dr 100.00 to CASH, as its screen saves it.
    void saveJournalVoucher()
    {
        const Money hundred = Money::fromRupees(100);
        accounts::VoucherEntry e;
        e.number = QStringLiteral("JV1");
        e.dateText = QStringLiteral("15/06/2024");
        e.typeName = QStringLiteral("JOURNAL");
        e.typeNumber = QStringLiteral("3");
        e.mop = QStringLiteral("CASH");
        // In each line the credit amount comes before the debit amount: the DR line leaves the
        // first empty and has 100.00 in the second, the CR line the other way round. Both sides
        // come to 100.00, so the voucher balances.
        e.lines = {{QStringLiteral("DR"), QStringLiteral("OFFICE EXPENSES"), 300, Money(), hundred},
                   {QStringLiteral("CR"), QStringLiteral("CASH"), 1, hundred, Money()}};
        // A failed ASSERT returns from this helper alone. The test goes on unless its loop looks
        // at HasFatalFailure(), which is why the loops below do so after each save.
        ASSERT_EQ(accounts::saveVoucherRecord(cnn(), e).status, accounts::VoucherSaveOutcome::Saved);
    }
    // A pupil deleted as her admission screen deletes her.
    void deleteAdmission(qint64 admissionNo)
    {
        // The delete takes the state of a screen rather than a bare number, so the helper fills in
        // what it needs: the number as text, and isNew off to say that a stored pupil is shown.
        students::AdmissionScreen s;
        s.admissionNo = QString::number(admissionNo);
        s.isNew = false;
        const students::AdmissionOutcome out = students::DeleteAdmissionRecord(common::Cnn(), s);
        ASSERT_EQ(out.status, students::AdmissionOutcome::Done) << out.refusal.message.toStdString();
    }
    // The ledger lines of a reference, as account|debit|credit.
    QStringList ledgerOf(const QString &reference)
    {
        // Case and surrounding blanks of the stored reference are ignored, and the fixed order
        // lets two results be compared directly. A reference with no lines gives an empty list,
        // which is how a test sees that a refused restore posted nothing.
        return column(QStringLiteral("SELECT Pcode || '|' || Dramount || '|' || Cramount FROM Voucherdetail WHERE "
                                     "upper(trim(Voucherno)) = upper(?) ORDER BY Pcode, Dramount, Cramount"),
                      {reference});
    }
    // A money receipt of one item as its save stores it.
    void saveReceipt(qint64 number, qint64 admission, qint64 account, const char *type, qint64 item, Money dues,
                     Money adjust, const QString &voucher);

    // Everything a document and its delete touch, each table's rows sorted; ledger lines
    // without their line numbers (a line posted again is a new line).
    QStringList snapshot()
    {
        // Voucherdetail has to stay first: ADocumentWhoseMasterWasDeletedWaitsForIt drops the
        // first element of two snapshots to leave the ledger out. Tables read with SELECT * are
        // compared in full, so for [Money] the Docmark, Madein and Changestamp must come back as
        // well. Where columns are named, a difference in some other column goes unnoticed, so a
        // new column that matters must be added by hand.
        const char *queries[] = {
            "SELECT Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Username FROM Voucherdetail",
            "SELECT * FROM Voucher",
            "SELECT * FROM [Money]",
            "SELECT * FROM Moneydetail",
            "SELECT * FROM Moneydetail1",
            "SELECT * FROM StudentFeestruct",
            "SELECT * FROM StudentFeestructdetail",
            "SELECT Sno, Sdate, Admissionno, Totaldiscount, Remarks FROM StudentFeeDis",
            "SELECT Sno, Billno, Feemonth, Feeno, Amount, Paid, Dues, Disamt FROM StudentFeeDisdetail",
            "SELECT * FROM Admission",
            "SELECT * FROM Admissionfee",
            "SELECT * FROM AdmissionFeedetail",
            "SELECT * FROM Party",
            "SELECT * FROM Sale",
            "SELECT * FROM Saledetail",
            "SELECT * FROM Purchase",
            "SELECT * FROM Purchasedetail",
            "SELECT * FROM Stock",
            "SELECT * FROM EmpWork",
            "SELECT * FROM EmpWorkdetail",
            "SELECT * FROM EmpLoan",
            "SELECT * FROM EmpLoanDetail",
            "SELECT * FROM BookReturn",
            "SELECT * FROM BookReturndetail",
            "SELECT * FROM BookIssuedetail",
        };
        QStringList out;
        for (const char *q : queries) {
            QStringList rows;
            auto rs = cnn().query(QString::fromLatin1(q));
            while (rs.next()) {
                QStringList values;
                // Fields are taken by position as text, so the order of columns in the table or
                // the query is part of the comparison.
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << rs.text(i);
                rows << values.join(QLatin1Char('|'));
            }
            // Deleted rows that are inserted again may come out of the query in another order.
            // Sorting makes the comparison depend on what the rows hold and not on where they lie.
            rows.sort();
            // The label is the last word of the query, so "SELECT * FROM Sale" gives "Sale:"
            // followed by its rows. A query must therefore end with its table name; a WHERE clause
            // at the end would spoil the label. An empty table still adds its label, so each table
            // keeps its place in the list.
            out << QString::fromLatin1(q).section(QLatin1Char(' '), -1) + QLatin1Char(':') + rows.join(QLatin1String(" ; "));
        }
        return out;
    }
};

// An invoice as its screen stores it: one line (stored at once), then Accept on the
// invoice as the line left it.
template <class State, class Line, class Outcome>
void storeInvoice(db::Connection &cnn, State s, const Line &line,
                  Outcome (*add)(db::Connection &, const State &, const Line &),
                  Outcome (*accept)(db::Connection &, const State &))
{
    // Both functions must share one Outcome type that has Done, error, refusal and, for the added
    // line, header. The line goes in first because the step after it works on the invoice header
    // that this call hands back.
    const Outcome added = add(cnn, s, line);
    ASSERT_EQ(added.status, Outcome::Done) << added.error.toStdString() << added.refusal.message.toStdString();
    // Accept gets the header as it stands after the line was stored, along with the item count and
    // total the screen would have loaded with it. Without these three assignments it would be
    // given the figures from before the line. The state was passed by value, so the caller's copy
    // does not change.
    s.shown = added.header;
    s.loadedItems = added.header.items;
    s.loadedTotal = added.header.total;
    const Outcome done = accept(cnn, s);
    ASSERT_EQ(done.status, Outcome::Done) << done.error.toStdString() << done.refusal.message.toStdString();
}

fees::ReceiptItem item(const char *type, qint64 number, Money dues, Money adjust, const QString &voucher)
{
    // One receipt item whose whole amount sits under a single fee head, account 10. For item("M",
    // 7, 500, 200, "MADJ1") gross and dues are both 500.00, there is no discount, and 200.00 is
    // paid against it. In the calls below type "A" goes with an admission number and type "M" with
    // a bill number.
    fees::ReceiptItem it;
    it.type = QString::fromLatin1(type);
    it.number = number;
    it.gross = it.dues = dues;
    it.adjust = adjust;
    it.voucherNo = voucher;
    it.particulars = QStringLiteral("ITEM %1").arg(number);
    it.heads = {{10, QStringLiteral("TUITION FEE"), dues, Money(), dues, adjust}};
    return it;
}

void RecycledDocuments::saveReceipt(qint64 number, qint64 admission, qint64 account, const char *type, qint64 itemNo,
                                    Money dues, Money adjust, const QString &voucher)
{
    // The receipt's amount, its adjustable part and the item's adjustment are the same figure, so
    // the payment is used up by its one item and nothing is left over. The caller picks the
    // receipt number, which lets a test give the same number out twice.
    fees::MoneyReceipt r;
    r.number = number;
    r.date = Date(2024, 6, 15);
    r.admissionNo = admission;
    r.account = account;
    r.classCode = 1;
    r.sectionCode = 1;
    r.mode = QStringLiteral("CASH");
    r.amount = r.adjustable = adjust;
    r.items = {item(type, itemNo, dues, adjust, voucher)};
    fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
}

// Each kind: saved, deleted, found in the bin under its location, restored, and the data
// file as it was after the save.
TEST_F(RecycledDocuments, EveryKindComesBackAsItWas)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The location must be the exact text under which the delete files its entry, since the loop
    // looks the entry up by it. The two functions carry their own assertions and return nothing,
    // so a failure in them shows through HasFatalFailure().
    struct Kind {
        const char *name;
        const char *location;
        std::function<void()> save;
        std::function<void()> remove;
    };
    const Money hundred = Money::fromRupees(100);
    // The kinds run in this order on one data file, and each restored document stays there for
    // those after it. The fee discount relies on that, as it quotes what receipt 21 paid. The
    // demand bill and the admission have an empty save because bill 9 and pupil 3 are already in
    // the seeded rows.
    const Kind kinds[] = {
        {"money receipt", "MONEY RECEIPT",
         [&] {
             fees::MoneyReceipt r;
             r.number = 21;
             r.date = Date(2024, 6, 15);
             r.admissionNo = 1;
             r.account = 500;
             r.classCode = 1;
             r.sectionCode = 1;
             r.mode = QStringLiteral("CASH");
             // The 300.00 received covers both items below: 100.00 towards the admission fee of
             // 300.00 and 200.00 towards bill 7 of 500.00. Each item has its own adjustment
             // voucher, so the restore has two references to bring back.
             r.amount = r.adjustable = Money::fromRupees(300);
             r.items = {item("A", 1, Money::fromRupees(300), hundred, QStringLiteral("AADJ1")),
                        item("M", 7, Money::fromRupees(500), Money::fromRupees(200), QStringLiteral("MADJ1"))};
             fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
         },
         [&] { ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 21)); }},
        {"monthly fee receipt with the bill it made", "MONTHLY FEE RECEIPT",
         [&] {
             // Pupil 1 has no bill for May, so the save has to make one and the receipt then pays
             // it. The delete and the restore must carry that bill along with the receipt.
             fees::MonthlyFeeReceipt r;
             r.number = 22;
             r.date = Date(2024, 6, 15);
             r.admissionNo = 1;
             r.account = 500;
             r.classCode = 1;
             r.sectionCode = 1;
             r.fromDate = Date(2024, 5, 1);
             r.toDate = Date(2024, 5, 31);
             fees::FeeReceiptLine l;
             l.monthName = QStringLiteral("MAY");
             l.feeName = QStringLiteral("TUITION FEE");
             // 400.00 is charged with no discount and 250.00 is paid, so 150.00 of the new bill
             // stays due. A part payment shows whether the restore brings back the paid figure and
             // not merely the bill's total.
             l.fee = l.net = l.dues = Money::fromRupees(400);
             l.paid = Money::fromRupees(250);
             l.feeMonth = 2;
             l.feeno = 10;
             l.billDate = Date(2024, 5, 1);
             r.lines = {l};
             fees::SaveMonthlyFeeReceipt(cnn(), r, fees::ReceiptSave::New);
         },
         [&] { ASSERT_TRUE(fees::DeleteMonthlyFeeReceipt(cnn(), 22)); }},
        {"fee discount entry", fees::kFeeDiscountEntryBinLocation,
         [&] {
             fees::FeeDiscountEntry e;
             e.sno = 5;
             e.sdate = Date(2024, 6, 15);
             e.admissionNo = 1;
             // The figures follow from receipt 21, restored earlier in this loop: bill 7 is
             // 500.00, 200.00 of it is paid, 300.00 is due, and 50.00 is now given as discount.
             // The last three numbers are the bill, the fee month and the fee account. Moving this
             // kind ahead of the money receipt would make the paid and due amounts untrue.
             e.lines = {{QStringLiteral("APRIL"), QStringLiteral("TUITION FEE"), Money::fromRupees(500), Money::fromRupees(200),
                         Money::fromRupees(300), Money::fromRupees(50), 7, 1, 10}};
             const fees::FeeDiscountOutcome out = fees::SaveStudentFeeDiscount(cnn(), e);
             ASSERT_EQ(out.status, fees::FeeDiscountOutcome::Saved) << out.message.toStdString();
         },
         [&] { ASSERT_EQ(fees::DeleteStudentFeeDiscount(cnn(), 5).status, fees::FeeDiscountOutcome::Saved); }},
        {"demand bill", fees::kDemandBillLocation, [] {},
         [&] { ASSERT_EQ(fees::deleteDemandBill(cnn(), 9).status, fees::BillOutcome::Done); }},
        {"voucher", "VOUCHER",
         [&] { saveJournalVoucher(); },
         [&] { ASSERT_EQ(accounts::deleteVoucherRecord(cnn(), QStringLiteral("JV1")).status,
                         accounts::VoucherDeleteOutcome::Deleted); }},
        {"sale invoice", stock::kSaleFormName,
         [&] {
             // Two pens at 12.00 make the 24.00 entered below. They come from stock row 7, which
             // is seeded with 5, so the quantity is there to sell. The serial typed here is the
             // number the delete asks for.
             stock::SaleScreenState s;
             s.serialText = QStringLiteral("1");
             s.dateText = QStringLiteral("15/06/2024");
             s.buyerName = QStringLiteral("ASHA KUMARI");
             s.buyer = 500;
             stock::SaleLineEntry e;
             e.productName = QStringLiteral("BLUE PEN");
             e.product = 1;
             e.stockNo = 7;
             e.qty = QStringLiteral("2");
             e.rate = e.netRate = QStringLiteral("12");
             e.mrp = QStringLiteral("12");
             e.amount = QStringLiteral("24");
             storeInvoice(cnn(), s, e, &stock::addSaleLine, &stock::acceptSale);
         },
         [&] { ASSERT_EQ(stock::deleteSale(cnn(), 1).status, stock::SaleOutcome::Done); }},
        {"purchase invoice", stock::kPurchaseFormName,
         [&] {
             // Ten pens at 8.00 make 80.00, with the rate and MRP that stock row 7 already has
             // (800 and 1200 in the table). Purchases are numbered apart from sales, so serial 1
             // can be used again here.
             stock::PurchaseScreenState s;
             s.serialText = QStringLiteral("1");
             s.dateText = QStringLiteral("15/06/2024");
             s.supplierName = QStringLiteral("SUPPLY HOUSE");
             s.supplier = 40;
             stock::PurchaseLineEntry e;
             e.productName = QStringLiteral("BLUE PEN");
             e.product = 1;
             e.stockType = 1;
             e.qty = QStringLiteral("10");
             e.rate = QStringLiteral("8");
             e.mrp = QStringLiteral("12");
             e.amount = QStringLiteral("80");
             storeInvoice(cnn(), s, e, &stock::addPurchaseLine, &stock::acceptPurchase);
         },
         [&] { ASSERT_EQ(stock::deletePurchase(cnn(), 1).status, stock::PurchaseOutcome::Done); }},
        {"salary sheet", staff::kSalarySheetBinLocation,
         [&] {
             // The sheet is built from the seeded work month 1 and the pay rows of the one
             // employee. The month is dereferenced unchecked, so the Workmonth row in SetUp has to
             // be there.
             staff::SalarySheetModel s = staff::FillSalarySheet(cnn(), *staff::ReadSalaryMonth(cnn(), 1));
             for (staff::SalaryRow &r : s.rows)
                 r.marked = true;
             // The entry holds a pointer to the sheet and not a copy, so the sheet must live until
             // the save returns. The date is the last day of the seeded month.
             const staff::SalarySaveOutcome out = staff::SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &s});
             ASSERT_EQ(out.status, staff::SalarySaveOutcome::Saved);
         },
         [&] { ASSERT_EQ(staff::DeleteSalarySheet(cnn(), 1).status, staff::SalaryDeleteOutcome::Deleted); }},
        {"loan", staff::kLoanBinLocation,
         [&] {
             staff::LoanSchedule s;
             s.loanAmount = Money::fromRupees(1000);
             // A single instalment on 1 August 2024 repays the whole 1000.00, with the interest
             // and the closing balance left empty. The schedule thus agrees with the amount typed
             // in the entry, which also points at it and needs it alive during the save.
             s.rows = {{1, Date(2024, 8, 1), Money::fromRupees(1000), {}, Money::fromRupees(1000), {}}};
             const staff::LoanEntry e{"1", "15/06/2024", "AMIT", "1", "STAFF LOAN", "504", "1000", "0", {}, true, &s};
             const staff::LoanSaveOutcome out = staff::SaveEmployeeLoan(cnn(), e);
             ASSERT_EQ(out.status, staff::LoanSaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
         },
         [&] { ASSERT_EQ(staff::DeleteEmployeeLoan(cnn(), 1).status, staff::LoanDeleteOutcome::Deleted); }},
        {"book return", "LIB-BOOK ISSUE",
         [&] {
             // The book was due on 10 June and comes back on the 15th: 5 late days at 2.00 a day
             // make the 10.00 handed to saveBookReturn. The line is stored first and the return is
             // saved over it. Although this is a return, its bin entry is looked up under LIB-BOOK
             // ISSUE.
             library::ReturnLineEntry e;
             e.returnNoText = QStringLiteral("1");
             e.returnDate = Date(2024, 6, 15);
             e.cardNo = 1;
             e.pno1 = 11;
             e.lateDays = 5;
             e.ratePerDay = Money::fromRupees(2);
             ASSERT_EQ(library::addBookReturnLine(cnn(), e).status, library::ReturnOutcome::Done);
             ASSERT_EQ(library::saveBookReturn(cnn(), 1, Money(), Money::fromRupees(10), true).status,
                       library::ReturnOutcome::Done);
         },
         [&] { ASSERT_EQ(library::deleteBookReturn(cnn(), 1).status, masters::DeleteOutcome::Deleted); }},
        {"admission", students::kAdmissionBinLocation, [] {},
         [&] { deleteAdmission(3); }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        k.save();
        // An ASSERT inside the lambda ends the lambda and not the test. Without this check the
        // loop would go on to delete a document that was never properly saved.
        ASSERT_FALSE(HasFatalFailure());
        const QStringList before = snapshot();
        k.remove();
        ASSERT_FALSE(HasFatalFailure());
        // Without this, a delete that did nothing could pass the comparison at the end, since
        // before and after would be equal anyway.
        ASSERT_NE(snapshot(), before) << "the delete changed nothing";
        const auto bin = tools::readRecycleBinList(cnn(), {QString::fromLatin1(k.location), Date(), Date()});
        // No location is used by two kinds, so the bin must hold exactly one entry here. A monthly
        // receipt that also takes its bill away has to leave one entry for both, not two.
        ASSERT_EQ(bin.size(), 1u);
        const tools::RestoreOutcome out = tools::restoreRecycleEntry(cnn(), bin[0].sno);
        ASSERT_EQ(out.status, tools::RestoreOutcome::Restored) << out.message.toStdString();
        // EXPECT lets the remaining kinds run after a mismatch. They share the data file, though,
        // so a first failure can bring on others further down; read the topmost one first.
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace

namespace {

// A number that the restored document held, given to another record while it lay in the
// bin: nothing comes back under a number another record holds. A number the document
// brings back that the program gives itself (a pupil's roll number) is taken by its rule
// and the words say which; the document's own number, or a number another record's money
// stands under (an adjustment voucher), refuses the restore, naming it, and the entry
// stays in the bin. The other record is as it was.
TEST_F(RecycledDocuments, ANumberGivenMeanwhileIsNeverRestoredUnderItTwice)
{
    const auto receipt = [&](qint64 number, qint64 admission, qint64 account, const char *type, qint64 item, Money dues,
                             Money adjust, const QString &voucher) {
        saveReceipt(number, admission, account, type, item, dues, adjust, voucher);
    };
    // Fee month 1 is April, so adding 3 gives the calendar month: month 2 becomes May, and the
    // receipt runs from 1 to 28 May. Day 28 exists in any month, which saves working out the last
    // day.
    const auto monthly = [&](qint64 number, qint64 admission, qint64 account, qint64 month, const char *name) {
        fees::MonthlyFeeReceipt r;
        r.number = number;
        r.date = Date(2024, 6, 15);
        r.admissionNo = admission;
        r.account = account;
        r.classCode = 1;
        r.sectionCode = 1;
        r.fromDate = Date(2024, int(month) + 3, 1);
        r.toDate = Date(2024, int(month) + 3, 28);
        fees::FeeReceiptLine l;
        l.monthName = QString::fromLatin1(name);
        l.feeName = QStringLiteral("TUITION FEE");
        l.fee = l.net = l.dues = Money::fromRupees(400);
        l.paid = Money::fromRupees(250);
        l.feeMonth = month;
        l.feeno = 10;
        l.billDate = Date(2024, int(month) + 3, 1);
        r.lines = {l};
        fees::SaveMonthlyFeeReceipt(cnn(), r, fees::ReceiptSave::New);
    };
    const auto voucherOf = [&](qint64 receipt) {
        // The receipts asked about have one item, so MAX merely picks its voucher number. It has
        // to be read while the receipt exists, because the delete takes its Moneydetail rows away.
        return cnn().scalar(QStringLiteral("SELECT MAX(Fromno) FROM Moneydetail WHERE Sno = ?"), {receipt}).toString().trimmed();
    };
    const auto billMadeBy = [&](qint64 receipt) {
        // Newbill = 1 marks the receipt line whose bill was made by the receipt itself, and Tono
        // is that bill's number. A receipt that made no bill gives NULL from MAX, which turns into
        // 0.
        return cnn().scalar(QStringLiteral("SELECT MAX(Tono) FROM Moneydetail WHERE Sno = ? AND Newbill = 1"), {receipt})
            .toLongLong();
    };
    // The lambdas hold this by reference. A case's remove step fills it just before deleting, and
    // its takeMeanwhile, expected and other steps read it afterwards. The value is overwritten by
    // the next case that needs it, so it means something just within one turn of the loop.
    QString taken; // the number the other record took, as the case found it
    // The loop calls the steps in the order save, remove, takeMeanwhile, then other for the rows
    // to guard, then the restore, then expected and other again. The words are a function and not
    // a string because some contain a number that is not known until the case has run.
    struct Case {
        const char *name;
        const char *location;
        std::function<void()> save, remove, takeMeanwhile;
        std::function<QString()> expected; // the restore's words
        bool restored;
        std::function<QStringList()> other; // the other record's rows, unchanged by a refused restore
    };
    // The cases share one data file, and a refused document stays in the bin beside the record
    // that took its number. The admission case comes first and must succeed: pupil 3, deleted in
    // it, is needed again by receipts 33 and 45 and by bill 15.
    const Case cases[] = {
        {"an admission whose roll number a new pupil was given", students::kAdmissionBinLocation,
         [&] { cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 251 WHERE Admissionno = 3")); },
         [&] { deleteAdmission(3); },
         [&] {
             // The new pupil joins the class and section of pupil 3 with the same roll number,
             // 251. Another class or section would not clash, as roll numbers are compared within
             // those two.
             cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                       "Transfer) VALUES (4, 'SECOND RIGHT', 1, 1, 251, 0)"));
         },
         [] {
             // The highest roll number in NURSERY A is 251 by now, held by pupil 4, so pupil 3
             // returns with 251 + 1 = 252. The message must name both the number given and the one
             // that was taken.
             return QStringLiteral("NO-3 Restored To STUDENT ADMISSION Successfully !!!\rHer roll number was given to "
                                   "another pupil meanwhile, so she has the number after the highest of her class and "
                                   "section:\rKIRAN DEVI (Adm No. 3) in NURSERY A with Roll No. 252: No. 251 was taken");
         },
         true,
         [&] { return column(QStringLiteral("SELECT Admissionno || '|' || Rollno FROM Admission WHERE Admissionno IN (3, 4) "
                                            "ORDER BY Admissionno")); }},
        {"a money receipt whose adjustment voucher number another receipt took", "MONEY RECEIPT",
         [&] { receipt(31, 1, 500, "M", 7, Money::fromRupees(500), Money::fromRupees(200), QStringLiteral("MADJ1")); },
         [&] { ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 31)); },
         [&] { receipt(32, 1, 500, "M", 7, Money::fromRupees(500), Money::fromRupees(150), QStringLiteral("MADJ1")); },
         [] { return QStringLiteral("NO-31 Not Restored To MONEY RECEIPT: Adjustment Voucher No. MADJ1 Is In Use ???"); },
         false, [&] { return ledgerOf(QStringLiteral("MADJ1")); }},
        {"a money receipt whose number another receipt took", "MONEY RECEIPT",
         [&] { receipt(33, 1, 500, "A", 1, Money::fromRupees(300), Money::fromRupees(100), QStringLiteral("AADJ1")); },
         [&] { ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 33)); },
         [&] { receipt(33, 3, 520, "A", 3, Money::fromRupees(200), Money::fromRupees(50), QStringLiteral("AADJ1")); },
         [] {
             // The second receipt 33 repeats both the receipt number and the voucher number AADJ1.
             // The words expected are those about the receipt's own number, so that clash has to
             // be reported ahead of the voucher's. The 100.00 and 50.00 are the amounts the two
             // receipts were saved with.
             return QStringLiteral("NO-33 Exists In MONEY RECEIPT ???\rThe deleted receipt 33 of ASHA KUMARI (Adm No. 1), "
                                   "100.00 on 15/06/2024 cannot come back under its number: receipt 33 of KIRAN DEVI (Adm "
                                   "No. 3), 50.00 on 15/06/2024 was given it since. Both stay as they are; if the deleted "
                                   "payment was made, take it again as a new receipt (Fees > Money Receipt)");
         },
         false,
         [&] { return ledgerOf(QStringLiteral("AADJ1")); }},
        {"a monthly fee receipt whose adjustment voucher number another receipt took", "MONTHLY FEE RECEIPT",
         [&] { monthly(41, 1, 500, 2, "MAY"); },
         [&] {
             // The program chose this voucher number during the save, so it is read from the file
             // and not assumed. Receipt 43 then uses it against bill 9.
             taken = voucherOf(41);
             ASSERT_TRUE(fees::DeleteMonthlyFeeReceipt(cnn(), 41));
         },
         [&] { receipt(43, 1, 500, "M", 9, Money::fromRupees(450), Money::fromRupees(100), taken); },
         [&] { return QStringLiteral("NO-41 Not Restored To MONTHLY FEE RECEIPT: Adjustment Voucher No. %1 Is In Use ???")
                   .arg(taken); },
         false, [&] { return ledgerOf(taken); }},
        {"a monthly fee receipt whose bill's number a bill run gave another bill", "MONTHLY FEE RECEIPT",
         [&] { monthly(45, 3, 520, 1, "APRIL"); },
         [&] {
             // Read before the delete, which removes the receipt's lines and with them the trace
             // of the bill it made for April.
             taken = QString::number(billMadeBy(45));
             ASSERT_TRUE(fees::DeleteMonthlyFeeReceipt(cnn(), 45));
         },
         [&] {
             // The other bill has the freed number but a different month and amount: June and
             // 450.00, where the receipt's own bill was for April and 400.00. If the restore wrote
             // over it, the rows checked by this case would show it.
             cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, "
                                       "Total, Discount, Gross, Paid) VALUES (?, '2024-06-05', 3, 1, 3, 1, 45000, 0, 45000, 0)"),
                        {taken.toLongLong()});
             // The bill was inserted by SQL, so its ledger line is posted separately, as SetUp
             // does for bills 7 and 9.
             fees::PostDemandBillLedgerLine(cnn(), taken.toLongLong());
         },
         [&] { return QStringLiteral("NO-45 Not Restored To MONTHLY FEE RECEIPT: Bill No. %1 Is In Use ???").arg(taken); },
         false,
         [&] { return column(QStringLiteral("SELECT Admissionno || '|' || Feemonth || '|' || Gross FROM StudentFeestruct "
                                            "WHERE Sno = ?"), {taken.toLongLong()}); }},
        {"a demand bill whose number a bill run gave another bill", fees::kDemandBillLocation,
         [&] {
             cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, "
                                       "Total, Discount, Gross, Paid) VALUES (15, '2024-05-05', 3, 1, 2, 1, 30000, 0, 30000, 0)"));
             fees::PostDemandBillLedgerLine(cnn(), 15);
         },
         [&] { ASSERT_EQ(fees::deleteDemandBill(cnn(), 15).status, fees::BillOutcome::Done); },
         [&] {
             // Same number and month as the deleted bill, but for pupil 1 and 350.00 where the
             // first was for pupil 3 and 300.00. The check on pupil and gross amount can therefore
             // tell which of the two holds number 15.
             cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, "
                                       "Total, Discount, Gross, Paid) VALUES (15, '2024-05-05', 1, 1, 2, 1, 35000, 0, 35000, 0)"));
             fees::PostDemandBillLedgerLine(cnn(), 15);
         },
         [] { return QStringLiteral("NO-15 Exists In STUDENT DEMAND BILL ???"); }, false,
         [&] { return column(QStringLiteral("SELECT Admissionno || '|' || Gross FROM StudentFeestruct WHERE Sno = 15")); }},
        {"a money receipt whose number a receipt screen shows for a receipt it is taking", "MONEY RECEIPT",
         [&] { receipt(35, 1, 500, "A", 1, Money::fromRupees(300), Money::fromRupees(60), QStringLiteral("AADJ2")); },
         [&] { ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 35)); },
         [&] { ASSERT_TRUE(common::HoldNumberIfFree(QStringLiteral("Sno"), QStringLiteral("Money"), 35, cnn())); },
         [] {
             // Here the number is held for a receipt being entered and no [Money] row has it yet.
             // The rows watched by this case are therefore empty before the restore and must still
             // be empty after it.
             return QStringLiteral("NO-35 Not Restored To MONEY RECEIPT: a receipt screen shows that number for a receipt "
                                   "it is taking: restore it once that receipt is saved or left ???");
         },
         false, [&] { return column(QStringLiteral("SELECT Sno FROM [Money] WHERE Sno = 35")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.save();
        ASSERT_FALSE(HasFatalFailure());
        c.remove();
        ASSERT_FALSE(HasFatalFailure());
        c.takeMeanwhile();
        const QStringList otherBefore = c.other();
        // Taken after the other record was written, so that record is part of the picture and a
        // refused restore must leave it alone too.
        const QStringList before = snapshot();
        const auto bin = tools::readRecycleBinList(cnn(), {QString::fromLatin1(c.location), Date(), Date()});
        ASSERT_FALSE(bin.empty());
        // Several cases use the same location and refused entries stay behind: by the last case
        // the bin holds receipts 31, 33 and 35. The one just deleted is taken from the end of the
        // list, which counts on the list putting the newest entry last.
        const tools::RestoreOutcome out = tools::restoreRecycleEntry(cnn(), bin.back().sno);
        EXPECT_EQ(out.message.toStdString(), c.expected().toStdString());
        EXPECT_EQ(out.status == tools::RestoreOutcome::Restored, c.restored);
        if (c.restored) {
            // This fixed text fits the admission, the one case marked as restored: pupil 3 now has
            // 252 and pupil 4 keeps 251. A further case that restores would need its expected rows
            // in the table.
            EXPECT_EQ(c.other().join(QLatin1Char(' ')).toStdString(), "3|252 4|251");
        } else {
            EXPECT_TRUE(snapshot() == before) << "a refused restore writes nothing";
            EXPECT_EQ(c.other().join(QLatin1Char(' ')).toStdString(), otherBefore.join(QLatin1Char(' ')).toStdString());
            // The same count as before shows that a refusal neither used up the entry nor added
            // another.
            EXPECT_EQ(tools::readRecycleBinList(cnn(), {QString::fromLatin1(c.location), Date(), Date()}).size(), bin.size());
        }
        // No roll number twice in a section, no reference under two receipts.
        EXPECT_EQ(column(QStringLiteral("SELECT Classcode || '|' || Sectioncode || '|' || Rollno FROM Admission WHERE "
                                        "COALESCE(Transfer, 0) = 0 AND Rollno IS NOT NULL GROUP BY Classcode, Sectioncode, "
                                        "Rollno HAVING COUNT(*) > 1"))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  "");
        // Receipts are counted with DISTINCT, so two lines of one receipt may share a voucher
        // number while two receipts may not. Case and blanks are folded, so " madj1" and "MADJ1"
        // count as one.
        EXPECT_EQ(column(QStringLiteral("SELECT upper(trim(Fromno)) FROM Moneydetail GROUP BY upper(trim(Fromno)) "
                                        "HAVING COUNT(DISTINCT Sno) > 1"))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  "");
    }
}

} // namespace

#include "accounts/ModPartymaster.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "db/DocumentMarks.h"
#include "common/MenuTree.h"
#include "shell/FrmMainRaridi.h"
#include "support/Widgets.h"
#include "tools/Vq_FrmRecycleBin.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

namespace {

// The recycle bin opened from its item in the main window, the clerk's way: the entries
// of one location ticked with Space, Re&Store, its question answered Yes.
class RecycleBinFromMenu : public RecycledDocuments {
protected:
    void SetUp() override
    {
        RecycledDocuments::SetUp();
        if (IsSkipped())
            return;
        withhold({});
        // The clerk's operator row, which the main window reads the rights from; the home
        // folder in the test's own.
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                                  "VALUES (2, 'CLERK', 2, 0, 0, 1)"));
        common::app().appPath = tempDir();
        // The operator row and the home folder have to be in place before this, because the window
        // reads both its rights and its folder from them. The event loop is then given a turn, so
        // that the window has settled before a test uses its menu.
        main_ = new shell::FrmMainRaridi;
        main_->load();
        main_->resize(1366, 668);
        main_->show();
        test::settle();
    }
    void TearDown() override
    {
        // Child screens go first, then the main window, and the base fixture last, so that no
        // window outlives the data it works on. After a skipped SetUp the pointer is null, and
        // deleting null does nothing.
        test::closeAllScreens();
        delete main_.data();
        common::app().appPath.clear();
        RecycledDocuments::TearDown();
    }
    // The words the restore of the location's entries shows, after its question.
    QStringList restoreFromBin(const QString &location)
    {
        QString name;
        int index = 0;
        // The menu key is split into a name and an index, and those find the action. A key that
        // cannot be parsed gives a null item, which is answered below with a sentence in place of
        // the restore's words, so the caller's comparison fails and prints the reason.
        QAction *item = common::MenuTree::parseKey(QString::fromLatin1(tools::kRecycleBinMenuKey), &name, &index)
                            ? main_->menuAction(name, index)
                            : nullptr;
        if (!item || !item->isEnabled())
            return {QStringLiteral("the Recycle Bin's menu item is not there")};
        item->trigger();
        test::settle();
        auto *bin = main_->findChild<tools::Vq_FrmRecycleBin *>();
        if (!bin)
            return {QStringLiteral("the Recycle Bin did not open")};
        auto *g = test::find<ui::FlexGrid>(bin, "MSHFlexGrid1");
        test::focus(g);
        // Row 0 is the heading, so the search starts at 1. Column 2 holds the location, and every
        // row that matches is ticked, not just the newest. A test that expects one message must
        // therefore have one entry under that location.
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 2).trimmed() != location)
                continue;
            // The cell is made current first because Space acts on the row where the cursor
            // stands.
            g->setCurrentCell(r, 1);
            test::pressKey(g, Qt::Key_Space);
        }
        // Clearing drops messages from earlier steps, so the texts read below belong to this
        // restore. The Yes must be set before the click, since the question appears while the
        // click is being handled.
        msgs->clear();
        msgs->yes();
        test::click(test::find<QPushButton>(bin, "Command2"));
        QStringList shown = msgs->texts();
        // The question is recorded along with the messages. It is taken off the front so that what
        // is returned is the outcome alone, ready to compare with the expected words.
        if (!shown.isEmpty() && shown.front() == QLatin1String("Restore ???\rAre You Sure ?"))
            shown.removeFirst();
        test::closeAllScreens();
        return shown;
    }
    // A guarded pointer: it turns null by itself if the window is destroyed some other way, so the
    // delete in TearDown cannot hit the same window twice.
    QPointer<shell::FrmMainRaridi> main_;
};

// A document whose master (the account of a voucher's line, the pupil of a receipt) was
// deleted while it lay in the bin stays there, refused in the words a save uses, and
// writes nothing; once the master is restored, the document comes back as it was.
TEST_F(RecycleBinFromMenu, ADocumentWhoseMasterWasDeletedWaitsForIt)
{
    // Two locations are needed because the document and its master lie in the bin under different
    // ones, and the test restores them one at a time. The ledgerOf member is a voucher reference,
    // passed to the fixture's method of the same name.
    struct Case {
        const char *name;
        std::function<void()> save, remove, removeMaster;
        const char *location, *masterLocation;
        QString refused;
        QString ledgerOf; // the ledger lines of the document's reference
    };
    const Money hundred = Money::fromRupees(100);
    const Case cases[] = {
        {"a voucher whose account was deleted",
         [&] { saveJournalVoucher(); },
         [&] {
             ASSERT_EQ(accounts::deleteVoucherRecord(cnn(), QStringLiteral("JV1")).status,
                       accounts::VoucherDeleteOutcome::Deleted);
         },
         [&] { ASSERT_EQ(accounts::DeleteAccountRecord(cnn(), QStringLiteral("300")).status, masters::DeleteOutcome::Deleted); },
         "VOUCHER", accounts::kAccountBinLocation,
         QStringLiteral("NO-JV1 Not Restored To VOUCHER: Account 300 was deleted on another desktop meanwhile ???"),
         QStringLiteral("JV1")},
        {"a money receipt whose pupil was deleted",
         [&] { saveReceipt(21, 3, 520, "A", 3, Money::fromRupees(200), hundred, QStringLiteral("AADJ1")); },
         [&] { ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 21)); },
         [&] { deleteAdmission(3); },
         "MONEY RECEIPT", students::kAdmissionBinLocation,
         QStringLiteral("NO-21 Not Restored To MONEY RECEIPT: Student Adm No. 3 was deleted on another desktop meanwhile ???"),
         QStringLiteral("AADJ1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.save();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList saved = snapshot(), savedLines = ledgerOf(c.ledgerOf);
        // The comparison at the end is worth something only if the document did post lines. With
        // none saved, an empty list would match an empty list.
        ASSERT_FALSE(savedLines.isEmpty());
        // The document is deleted before its master, so that its own lines are already gone when
        // the account or the pupil is deleted.
        c.remove();
        c.removeMaster();
        ASSERT_FALSE(HasFatalFailure());
        // State with both gone. The refused restore is measured against this one, and the final
        // restore against the state saved before the deletes.
        const QStringList withoutBoth = snapshot();
        const QString location = QString::fromLatin1(c.location);
        const auto words = [](const QStringList &shown) { return shown.join(QLatin1Char('\n')).toStdString(); };
        EXPECT_EQ(words(restoreFromBin(location)), c.refused.toStdString());
        EXPECT_TRUE(snapshot() == withoutBoth) << "a refused restore writes nothing";
        EXPECT_EQ(tools::readRecycleBinList(cnn(), {location, Date(), Date()}).size(), 1u);
        // The lines of the document's reference must not appear either. A restore that posted the
        // ledger first and looked for the master afterwards would be caught here.
        EXPECT_EQ(words(ledgerOf(c.ledgerOf)), "");
        // The master back first, then the document.
        for (const QString &back : {QString::fromLatin1(c.masterLocation), location}) {
            const auto entries = tools::readRecycleBinList(cnn(), {back, Date(), Date()});
            ASSERT_EQ(entries.size(), 1u) << back.toStdString();
            // The number in the expected words comes from the bin entry, so the same check serves
            // for a voucher (JV1), an account (300), a receipt (21) and a pupil (3).
            EXPECT_EQ(words(restoreFromBin(back)),
                      QStringLiteral("NO-%1 Restored To %2 Successfully !!!").arg(entries[0].recordNo, back).toStdString());
        }
        // As they were, their ledger lines too (an account's restore posts its opening line,
        // which the account written here by hand had not).
        QStringList after = snapshot(), before = saved;
        // Drops the Voucherdetail part, which snapshot() puts first, from both sides. What the
        // document itself posted is then compared on its own through its reference.
        after.removeFirst();
        before.removeFirst();
        EXPECT_TRUE(after == before) << "the document and its master are back as they were";
        EXPECT_EQ(words(ledgerOf(c.ledgerOf)), words(savedLines));
    }
}

} // namespace

namespace {

// A receipt restored from the bin is the receipt it was: its mark and the file it was made
// in as before its deletion (a receipt deleted before the marks were kept: the mark its
// number and stamp give, as the file's opening gave it), and its history here holds its
// deletion and its coming back. Restored through the screen.
TEST_F(RecycleBinFromMenu, ARestoredReceiptIsTheReceiptItWas)
{
    // One text of three parts, split on the bar by the test: part 0 is the mark, part 1 the file
    // it was made in (empty when NULL), part 2 the change stamp.
    const auto identity = [&](qint64 number) {
        return column(QStringLiteral("SELECT Docmark || '|' || COALESCE(Madein, '') || '|' || Changestamp FROM [Money] WHERE "
                                     "Sno = ?"),
                      {number});
    };
    // What the file's history holds of a mark, event by event.
    const auto history = [&](const QString &mark) {
        // Sorting by event puts D, the deletion, before R, the restore, whatever order the rows
        // were written in.
        return column(QStringLiteral("SELECT Event || '|' || Docno || '|' || COALESCE(Stamp, 0) FROM DocumentHistory WHERE "
                                     "Docmark = ? ORDER BY Event"),
                      {mark});
    };
    struct Case {
        const char *name;
        qint64 number;
        bool olderEntry; // the entry as a release from before the marks stored it
    };
    const Case cases[] = {{"a receipt of this release", 21, false}, {"a receipt deleted before the marks were kept", 22, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both receipts pay 100.00 of bill 7, under vouchers MADJ21 and MADJ22. The first is back
        // in the file when the second is saved, so they need different numbers and vouchers.
        saveReceipt(c.number, 1, 500, "M", 7, Money::fromRupees(500), Money::fromRupees(100),
                    QStringLiteral("MADJ%1").arg(c.number));
        const QStringList saved = identity(c.number);
        ASSERT_EQ(saved.size(), 1);
        const QStringList was = saved.front().split(QLatin1Char('|'));
        ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), c.number));
        // The mark to expect after the restore. It is the receipt's own mark, unless the older
        // entry below replaces it with one worked out from number and stamp.
        QString mark = was[0];
        if (c.olderEntry) {
            // Its stored row without the identity's columns, as an earlier release kept it.
            const qint64 entry = count(QStringLiteral("SELECT MAX(Sno) FROM DeleRec"));
            const auto kept = common::readRecycleEntry(cnn(), entry);
            ASSERT_TRUE(kept && kept->master.rows.size() == 1);
            QStringList fields, values;
            for (qsizetype i = 0; i < kept->master.fields.size(); ++i) {
                // A name and its value are skipped together. The two lists are matched by
                // position, so leaving out one without the other would shift each later value into
                // the wrong column. Changestamp stays in, because the older mark is worked out
                // from it.
                const QString f = kept->master.fields[i].trimmed();
                if (f.compare(QLatin1String("Docmark"), Qt::CaseInsensitive) == 0
                    || f.compare(QLatin1String("Madein"), Qt::CaseInsensitive) == 0)
                    continue;
                fields << f;
                values << common::recycleValueText(kept->master.rows.front().value(i));
            }
            // The entry is written back in its stored form: names parted by commas, values parted
            // by |P|M|S| and closed with |D|N|D|. Two values a and b would be stored as
            // a|P|M|S|b|D|N|D|. The restore reads this text, so the separators must match exactly.
            cnn().exec(QStringLiteral("UPDATE DeleRec SET MFLD = ?, MFLDVAL = ? WHERE Sno = ?"),
                       {fields.join(QLatin1Char(',')), values.join(QStringLiteral("|P|M|S|")) + QStringLiteral("|D|N|D|"),
                        entry});
            // Worked out from the receipt number and the stamp read before the delete. The restore
            // has the same two values in the entry, so it can arrive at the same mark.
            mark = db::legacyDocumentMark(c.number, was[2].toLongLong());
        }
        EXPECT_EQ(restoreFromBin(QStringLiteral("MONEY RECEIPT")).join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("NO-%1 Restored To MONEY RECEIPT Successfully !!!").arg(c.number).toStdString());
        const QStringList now = identity(c.number);
        ASSERT_EQ(now.size(), 1);
        const QStringList is = now.front().split(QLatin1Char('|'));
        EXPECT_EQ(is[0].toStdString(), mark.toStdString()) << "no new identity";
        // With Madein cut from the entry there is nothing to bring back, so the column must be
        // empty and not filled with the present file.
        EXPECT_EQ(is[1].toStdString(), c.olderEntry ? "" : was[1].toStdString());
        QStringList events = history(mark);
        // A receipt of this release has both events under its mark: D with the stamp it had before
        // and R with the stamp it has now. The older entry has R alone, because its delete ran
        // before the entry was rewritten and so is not recorded under the worked-out mark.
        if (!c.olderEntry)
            EXPECT_EQ(events.join(QLatin1Char(' ')).toStdString(),
                      QStringLiteral("D|%1|%2 R|%1|%3").arg(c.number).arg(was[2], is[2]).toStdString());
        else
            EXPECT_EQ(events.join(QLatin1Char(' ')).toStdString(), QStringLiteral("R|%1|%2").arg(c.number).arg(is[2]).toStdString());
    }
}

} // namespace

