// Account verification on a year posted by the documents' own saves: an account with
// its opening, admission fees, demand bills, a money receipt and a monthly fee receipt
// paying them, a fee discount, a sale paid partly at the counter, a purchase, a
// voucher, a salary sheet, a loan and a library fine. Verification posts each document
// through the rule its save posts through, so it finds nothing to change; a line
// broken behind the documents' backs is posted again as the save wrote it.

#include "ToolsFixture.h"

#include "accounts/ModPartymaster.h"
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
#include "tools/ModDataVerification.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>
#include <string>

using namespace raridi;

namespace {

// ---- the documents, each through its save -------------------------------------------------

void saveAccount(db::Connection &cnn, qint64 code, const char *name, const char *debitOpening)
{
    // The number and the opening go in as text, as an entry screen would hold them. Account 45
    // with "250.00" gives the ledger line found later under OPBAL45. The ASSERT at the end leaves
    // this helper alone, not the test that called it, so callers look at HasFatalFailure
    // afterwards.
    accounts::AccountEntry e;
    e.number = QString::number(code);
    e.name = QString::fromLatin1(name);
    e.groupName = QStringLiteral("SUPPLIERS");
    e.groupCode = QStringLiteral("1");
    e.debitOpening = QString::fromLatin1(debitOpening);
    e.creationDate = QStringLiteral("01/04/2024");
    const accounts::SaveOutcome out = accounts::SaveAccountRecord(cnn, e, true);
    ASSERT_EQ(out.status, accounts::SaveOutcome::Saved) << out.refusal.message.toStdString() << out.error.toStdString();
}

// Bills class 1 for one fee month with a single head, tuition under account 10. SetUp puts two
// pupils in that class, admissions 1 and 3, so the run has to report two bills standing; another
// pupil added to the class there would need this count and the {1, 3} list changed together.
void saveDemandBills(db::Connection &cnn, qint64 feeMonth, const char *monthName, const Date &date, Money tuition)
{
    fees::RunRequest r;
    r.classCode = 1;
    r.feeMonth = feeMonth;
    r.feeMonthName = QString::fromLatin1(monthName);
    r.billDate = date;
    r.lines = {{10, QStringLiteral("TUITION FEE"), tuition, {}, {}, {}}};
    const auto sources = fees::loadRunSources(cnn, {1, 3}, 1, feeMonth);
    const fees::RunOutcome out = fees::saveDemandBillRun(cnn, fees::readBillSettings(cnn), r, sources);
    ASSERT_EQ(out.standing(), 2) << out.error.toStdString();
}

// Makes an open item whose one fee head carries the same dues and the same payment as the item, so
// header and head agree by construction. Gross is set to the dues and nothing counts as paid
// before: an item already paid in part is described by what is left of it, as the second payment
// on the admission fee is.
fees::ReceiptItem receiptItem(const char *type, qint64 number, Money dues, Money adjust, const char *voucher)
{
    fees::ReceiptItem it;
    it.type = QString::fromLatin1(type);
    it.number = number;
    it.gross = it.dues = dues;
    it.adjust = adjust;
    it.voucherNo = QString::fromLatin1(voucher);
    it.particulars = QStringLiteral("ITEM %1").arg(number);
    it.heads = {{10, QStringLiteral("TUITION FEE"), dues, Money(), dues, adjust}};
    return it;
}

// Takes the receipt of admission 1, account 500. The receipt's amount is not passed in but added
// up from the items, so receipt 21 with 100.00 on the admission fee and 200.00 on a bill comes to
// 300.00.
void saveMoneyReceipt(db::Connection &cnn, qint64 number, const QString &mode, std::vector<fees::ReceiptItem> items)
{
    fees::MoneyReceipt r;
    r.number = number;
    r.date = Date(2024, 6, 12);
    r.admissionNo = 1;
    r.account = 500;
    r.classCode = 1;
    r.sectionCode = 1;
    r.mode = mode;
    // Any mode but CASH gets an instrument number, so the receipt saved with mode "OTHER" has one
    // too. The broken payment remark tried later holds this same 123456.
    r.modeNo = mode == QLatin1String("CASH") ? QString() : QStringLiteral("123456");
    // The sum has to be taken before the items are moved into the receipt below; after the move
    // the vector can no longer be relied on to hold them.
    for (const fees::ReceiptItem &i : items)
        r.amount += i.adjust;
    r.adjustable = r.amount;
    r.items = std::move(items);
    fees::SaveMoneyReceipt(cnn, r, fees::ReceiptSave::New);
}

// Receipt of the other pupil, admission 3, for June: 250.00 paid of a fee of 400.00. Month 3 is
// outside the two demand bill runs, which cover April and May, so this payment does not touch the
// bills those runs made. All dates lie inside the June row that SetUp writes.
void saveMonthlyFeeReceipt(db::Connection &cnn, qint64 number)
{
    fees::MonthlyFeeReceipt r;
    r.number = number;
    r.date = Date(2024, 6, 14);
    r.admissionNo = 3;
    r.account = 520;
    r.classCode = 1;
    r.sectionCode = 1;
    r.fromDate = Date(2024, 6, 1);
    r.toDate = Date(2024, 6, 30);
    fees::FeeReceiptLine l;
    l.monthName = QStringLiteral("JUNE");
    l.feeName = QStringLiteral("TUITION FEE");
    l.fee = l.net = l.dues = Money::fromRupees(400);
    l.paid = Money::fromRupees(250);
    l.feeMonth = 3;
    l.feeno = 10;
    l.billDate = Date(2024, 6, 1);
    r.lines = {l};
    fees::SaveMonthlyFeeReceipt(cnn, r, fees::ReceiptSave::New);
}

// Gives admission 3 a discount of 50.00 on the 500.00 tuition of April. The bill passed in must be
// that pupil's April bill, as the line also names month 1 and head 10. The entry number becomes
// part of the ledger reference: 5 gives FDIS5.
void saveFeeDiscount(db::Connection &cnn, qint64 number, qint64 bill)
{
    fees::FeeDiscountEntry e;
    e.sno = number;
    e.sdate = Date(2024, 6, 13);
    e.admissionNo = 3;
    e.lines = {{QStringLiteral("APRIL"), QStringLiteral("TUITION FEE"), Money::fromRupees(500), Money(), Money::fromRupees(500),
                Money::fromRupees(50), bill, 1, 10}};
    const fees::FeeDiscountOutcome out = fees::SaveStudentFeeDiscount(cnn, e);
    ASSERT_EQ(out.status, fees::FeeDiscountOutcome::Saved) << out.message.toStdString();
}

// A balanced journal: 100.00 debited to account 300 and 100.00 credited to account 1. In a line
// the credit stands before the debit, so the DR line has its amount in the last place and the CR
// line in the one before. Type number 3 is the JOURNAL row SetUp puts in Vchtype.
void saveVoucher(db::Connection &cnn)
{
    accounts::VoucherEntry e;
    e.number = QStringLiteral("JV1");
    e.dateText = QStringLiteral("15/06/2024");
    e.typeName = QStringLiteral("JOURNAL");
    e.typeNumber = QStringLiteral("3");
    e.mop = QStringLiteral("CASH");
    const Money amount = Money::fromRupees(100);
    e.lines = {{QStringLiteral("DR"), QStringLiteral("OFFICE EXPENSES"), 300, Money(), amount},
               {QStringLiteral("CR"), QStringLiteral("CASH"), 1, amount, Money()}};
    ASSERT_EQ(accounts::saveVoucherRecord(cnn, e).status, accounts::VoucherSaveOutcome::Saved);
}

// An invoice as its screen stores it: one line (stored at once), then Accept on the
// invoice as the line left it.
template <class State, class Line, class Outcome>
void storeInvoice(db::Connection &cnn, State s, const Line &line, Outcome (*add)(db::Connection &, const State &, const Line &),
                  Outcome (*accept)(db::Connection &, const State &))
{
    // The state is a copy, so the caller's stays as it was filled. Accept needs the header that
    // the add returned, together with the item count and total as loaded, which is why the three
    // fields are set between the two calls. Outcome is deduced from the two function pointers,
    // which therefore must return the same type, one with a Done status.
    const Outcome added = add(cnn, s, line);
    ASSERT_EQ(added.status, Outcome::Done) << added.error.toStdString() << added.refusal.message.toStdString();
    s.shown = added.header;
    s.loadedItems = added.header.items;
    s.loadedTotal = added.header.total;
    const Outcome done = accept(cnn, s);
    ASSERT_EQ(done.status, Outcome::Done) << done.error.toStdString() << done.refusal.message.toStdString();
}

// Sells 2 pens at 12.00, so 24.00, from stock row 7, which SetUp fills with 5. The steps of
// storeInvoice are written out here because the amount paid at the counter has to be set between
// the add and the accept. With "10" paid, 14.00 stays owed by account 500.
void saveSale(db::Connection &cnn, const char *paidAtCounter)
{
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
    const stock::SaleOutcome added = stock::addSaleLine(cnn, s, e);
    ASSERT_EQ(added.status, stock::SaleOutcome::Done) << added.error.toStdString() << added.refusal.message.toStdString();
    s.shown = added.header;
    // Must follow the assignment of the returned header, which would otherwise overwrite the
    // amount paid.
    s.shown.paid = Money::parse(QString::fromLatin1(paidAtCounter));
    s.loadedItems = added.header.items;
    s.loadedTotal = added.header.total;
    const stock::SaleOutcome done = stock::acceptSale(cnn, s);
    ASSERT_EQ(done.status, stock::SaleOutcome::Done) << done.error.toStdString() << done.refusal.message.toStdString();
}

// Buys 10 pens at 8.00, so 80.00, from account 40. Nothing is changed between the line and the
// accept, so the shared storeInvoice serves.
void savePurchase(db::Connection &cnn)
{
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
    storeInvoice(cnn, s, e, &stock::addPurchaseLine, &stock::acceptPurchase);
}

// Fills the sheet for work month 1 from the employee, status and pay rows of SetUp, then marks the
// rows and saves. The month is dereferenced without a check, so the Workmonth row with number 1
// has to be there. The entry holds a pointer to the sheet, which must live until the save returns.
void saveSalarySheet(db::Connection &cnn)
{
    staff::SalarySheetModel s = staff::FillSalarySheet(cnn, *staff::ReadSalaryMonth(cnn, 1));
    for (staff::SalaryRow &r : s.rows)
        r.marked = true;
    ASSERT_EQ(staff::SaveSalarySheet(cnn, {"1", "30/06/2024", "JUNE 2024", "1", true, &s}).status,
              staff::SalarySaveOutcome::Saved);
}

// The schedule has one instalment, 1000.00 on 1 August 2024, equal to the whole loan, so schedule
// and loan agree. The entry points at the schedule instead of holding it, so the schedule is
// declared first and outlives the save. Account 504 is the STAFF LOAN account of SetUp.
void saveLoan(db::Connection &cnn)
{
    staff::LoanSchedule s;
    s.loanAmount = Money::fromRupees(1000);
    s.rows = {{1, Date(2024, 8, 1), Money::fromRupees(1000), {}, Money::fromRupees(1000), {}}};
    const staff::LoanEntry e{"1", "15/06/2024", "AMIT", "1", "STAFF LOAN", "504", "1000", "0", {}, true, &s};
    const staff::LoanSaveOutcome out = staff::SaveEmployeeLoan(cnn, e);
    ASSERT_EQ(out.status, staff::LoanSaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
}

// Book 11 on card 1 was due on 10 June and comes back on 15 June: 5 late days at 2.00 make the
// 10.00 handed to the save. The line has to be added first, since the save then finishes return 1,
// the number that line was entered under.
void saveBookReturn(db::Connection &cnn)
{
    library::ReturnLineEntry e;
    e.returnNoText = QStringLiteral("1");
    e.returnDate = Date(2024, 6, 15);
    e.cardNo = 1;
    e.pno1 = 11;
    e.lateDays = 5;
    e.ratePerDay = Money::fromRupees(2);
    ASSERT_EQ(library::addBookReturnLine(cnn, e).status, library::ReturnOutcome::Done);
    ASSERT_EQ(library::saveBookReturn(cnn, 1, Money(), Money::fromRupees(10), true).status, library::ReturnOutcome::Done);
}

// SetUp writes the master rows and the admission fees by hand but posts nothing to the ledger; a
// test calls postYear for that, then checks for a fatal failure before going on. The snapshots
// ledger() and paid() are plain text, so a comparison that fails shows the differing line.
class VerifiedYear : public test::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        if (IsSkipped())
            return;
        registerAllScreens(ui::ScreenRegistry::instance());
        // The current day is fixed for the whole process, so a save that reads it writes the same
        // thing on whatever day the test runs. TearDown has to release it again.
        Date::setToday(Date(2024, 6, 15));
        // Accounts 1 and 2 are added where the new data file does not have them yet, as a second
        // row under the same code would spoil the lookups. The codes are fixed because other steps
        // name them: the voucher credits account 1, and the sale's cash line is looked for under
        // it.
        for (const auto &[code, name] : {std::pair{1, "CASH"}, std::pair{2, "SALE"}})
            if (count(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = ?"), {code}) == 0)
                cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 0)"),
                           {code, QString::fromLatin1(name)});
        // Money is stored in hundredths: the admission fee of 30000 is the 300.00 that postYear
        // posts for admission 1, and 20000 the 200.00 for admission 3. These rows and those calls
        // have to stay in step, because verification posts from the stored document and is
        // expected to find the same line.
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
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, Fathername, Transfer) "
            "  VALUES (1, 'ASHA KUMARI', 1, 1, 500, '2024-04-02', 'RAMESH', 0), (3, 'KIRAN DEVI', 1, 1, 520, '2024-04-03', 'SURESH', 0);"
            "INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, Roundoff, NetAmount, Paid) VALUES "
            "  (1, 1, 30000, 0, 30000, 0, 30000, 0), (3, 1, 20000, 0, 20000, 0, 20000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (1, 10, 30000, 0), (3, 10, 20000, 0);"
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
    }
    // Runs after a skipped SetUp as well, so it must not count on the rows or the day having been
    // set. An empty Date gives the current day back to the clock, and the references are reset so
    // that none carries over into the next test.
    void TearDown() override
    {
        Date::setToday(Date());
        common::resetReferences();
        ToolsTest::TearDown();
    }

    // A year of every kind of document, each posted by its own save.
    void postYear()
    {
        // The order matters: fees and bills come before the receipts and the discount that pay or
        // reduce them. The reference numbers written out below, such as AADJ1 and MADJ2, are named
        // again by the tests, so a document added here needs numbers of its own.
        saveAccount(cnn(), 45, "BOOK HOUSE", "250.00");
        // The admission save's posting of its fee.
        students::postAdmissionFee(cnn(), 500, 1, Date(2024, 4, 2), Money::fromRupees(300));
        students::postAdmissionFee(cnn(), 520, 3, Date(2024, 4, 3), Money::fromRupees(200));
        // April is billed before May, and the lookups below depend on it: they take a pupil's
        // lowest bill number as April and the highest as May.
        saveDemandBills(cnn(), 1, "APRIL", Date(2024, 4, 5), Money::fromRupees(500));
        saveDemandBills(cnn(), 2, "MAY", Date(2024, 5, 5), Money::fromRupees(500));
        // A failed ASSERT in a helper returns from that helper only. Without this check the year
        // would go on with bill numbers read from an empty table.
        ASSERT_FALSE(HasFatalFailure());
        const qint64 aprilBill = count(QStringLiteral("SELECT MIN(Sno) FROM StudentFeestruct WHERE Admissionno = 1"));
        const qint64 mayBill = count(QStringLiteral("SELECT MAX(Sno) FROM StudentFeestruct WHERE Admissionno = 1"));
        const qint64 kiranBill = count(QStringLiteral("SELECT MIN(Sno) FROM StudentFeestruct WHERE Admissionno = 3"));
        // One receipt over two kinds of item: 100.00 of the 300.00 admission fee and 200.00 of the
        // 500.00 April bill. Each item has its own reference, so the ledger holds the receipt's
        // lines under AADJ1 and MADJ1 and not under 21.
        saveMoneyReceipt(cnn(), 21, QStringLiteral("CASH"),
                         {receiptItem("A", 1, Money::fromRupees(300), Money::fromRupees(100), "AADJ1"),
                          receiptItem("M", aprilBill, Money::fromRupees(500), Money::fromRupees(200), "MADJ1")});
        // Pays the May bill in full and by cheque, so the year has a bill paid in part, a bill
        // fully paid and a payment with an instrument number.
        saveMoneyReceipt(cnn(), 22, QStringLiteral("CHEQUE"),
                         {receiptItem("M", mayBill, Money::fromRupees(500), Money::fromRupees(500), "MADJ2")});
        // A mode the receipt stores no letter for (it reads back as cash), and a late fine
        // paid with the item.
        fees::ReceiptItem withFine = receiptItem("A", 1, Money::fromRupees(200), Money::fromRupees(50), "AADJ2");
        // The item's dues are 200.00 because receipt 21 has already paid 100.00 of the 300.00.
        // This receipt puts 50.00 on the fee; the fine of 10.00 is kept apart from the heads and
        // names its own account, 502.
        withFine.lateFine.amount = withFine.lateFine.paid = Money::fromRupees(10);
        withFine.lateFine.account = 502;
        saveMoneyReceipt(cnn(), 24, QStringLiteral("OTHER"), {withFine});
        saveMonthlyFeeReceipt(cnn(), 23);
        saveFeeDiscount(cnn(), 5, kiranBill);
        saveVoucher(cnn());
        saveSale(cnn(), "10");
        savePurchase(cnn());
        saveSalarySheet(cnn());
        saveLoan(cnn());
        saveBookReturn(cnn());
    }

    // Every ledger line, every column, in the order added; `whole` false leaves out the
    // line numbers and operators (a line posted again is a new line).
    std::string ledger(bool whole = true)
    {
        // In SQL a NULL joined to text makes the whole text NULL, so nullable columns are turned
        // into '-' first; joining '' in front makes numbers and dates text. Without line numbers
        // the order has to come from the contents, since a line posted again would otherwise move
        // to the end and look like a difference. The leading line break starts the text on its own
        // line in a failure message.
        return (QLatin1Char('\n') + column(QStringLiteral("SELECT %1Voucherno || '|' || COALESCE(Mno, '-') || '|' || COALESCE('' || Mdate, '-') || '|' "
                                     "|| COALESCE('' || Pcode, '-') || '|' || COALESCE('' || Dramount, '-') || '|' "
                                     "|| COALESCE('' || Cramount, '-') || '|' || COALESCE(Remarks, '-') || '|' "
                                     "|| COALESCE('' || Purchase, '-') || '|' || COALESCE(Type, '-') || '|' "
                                     "|| COALESCE('' || Vchtype, '-') || '|' || COALESCE('' || VchPos, '-') || '|' "
                                     "|| COALESCE(Billtype, '-') || '|' || COALESCE(Billno, '-') || '|' || COALESCE('' || Sale, '-') "
                                     "%2 FROM Voucherdetail ORDER BY %3")
                          .arg(whole ? QStringLiteral("Detailno || '|' || ") : QString(),
                               whole ? QStringLiteral("|| '|' || COALESCE(Username, '-')") : QString(),
                               whole ? QStringLiteral("Detailno") : QStringLiteral("Voucherno, Pcode, Dramount, Cramount, Mno")))
                    .join(QLatin1Char('\n')))
            .toStdString();
    }

    // The paid amounts verification counts again.
    std::string paid()
    {
        // The five queries are joined into one column, and the label in front keeps a bill's
        // header apart from its lines when the whole is sorted as text. Amounts appear in
        // hundredths: the May bill, paid in full with 500.00, ends in 50000.
        return (QLatin1Char('\n') + column(QStringLiteral("SELECT 'bill ' || Sno || ': ' || Paid FROM StudentFeestruct UNION ALL "
                                     "SELECT 'bill line ' || Sno || '/' || Feeno || ': ' || Paid FROM StudentFeestructdetail UNION ALL "
                                     "SELECT 'admission ' || Admissionno || ': ' || Paid FROM Admissionfee UNION ALL "
                                     "SELECT 'admission line ' || Admissionno || '/' || Fee || ': ' || Paid FROM AdmissionFeedetail UNION ALL "
                                     "SELECT 'sale ' || Sno || ': ' || Paid FROM Sale ORDER BY 1"))
                    .join(QLatin1Char('\n')))
            .toStdString();
    }

    // Checks that the run finished, not that every document was posted; a test that cares about
    // unposted ones calls the tool itself and reads the list.
    void verify()
    {
        const tools::VerifyResult r = tools::verifyAccountData(cnn());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
};

// Nothing changed in a posted year: verification leaves every line as the saves wrote
// it (its number and operator too) and every paid amount as the saves counted it.
TEST_F(VerifiedYear, LeavesEveryLineAsTheSavesWroteIt)
{
    postYear();
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the first run and with line numbers, so a line that verification deleted and
    // posted again with equal values would still fail the comparison: its Detailno would be new.
    const std::string lines = ledger();
    const std::string amounts = paid();
    // Each kind of document posted something.
    for (const char *reference : {"OPBAL45", "FEE1", "MFEE1", "AADJ1", "MADJ2", "FDIS5", "SALE1", "PURCHASE1", "JV1", "ELOAN1", "LIB1"})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(Voucherno) = ? OR upper(Mno) = ?"),
                        {QString::fromLatin1(reference), QString::fromLatin1(reference)}),
                  0)
            << reference;
    verify();
    EXPECT_EQ(ledger(), lines);
    EXPECT_EQ(paid(), amounts);
    // Receipt 24 was saved with mode "OTHER" and a number, and its pupil line still reads as a
    // cash payment. Mno is the reference with an S in front, so AADJ2 is looked up as SAADJ2.
    EXPECT_EQ(column(QStringLiteral("SELECT Remarks FROM Voucherdetail WHERE Mno = 'SAADJ2' AND Pcode = 500")),
              QStringList{"Payment By Cash"});
    // The kinds of the lines it keeps, as the saves wrote them.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Voucherno || ' ' || Billtype || '/' || Billno FROM Voucherdetail "
                                    "WHERE Billtype IN ('V', 'R', 'N', 'L') ORDER BY 1")),
              (QStringList{"AADJ2 L/0", "ELOAN1 N/1", "ESALARY1 R/1", "JV1 V/0", "LIB1 L/1"}));
    // A second run is compared with the result of the first, not with the saves. If the first run
    // did change something, this shows separately whether the tool settles or goes on changing
    // lines.
    const std::string verified = ledger();
    verify();
    EXPECT_EQ(ledger(), verified);
}

// A line broken behind the documents' backs (deleted, or a value altered) is posted again
// by verification as the document's save wrote it; an altered line keeps its place and
// operator.
TEST_F(VerifiedYear, PostsABrokenLineAgainAsItsSaveWroteIt)
{
    postYear();
    ASSERT_FALSE(HasFatalFailure());
    // Starts the breaks from a verified ledger, so whatever changes later comes from the break and
    // its repair.
    verify();
    struct Break {
        const char *what;
        const char *sql;
        // True where the repair adds or takes away a row. A line posted again gets a new Detailno,
        // so such a case is compared by contents alone; the others must also get back the same
        // number and operator.
        bool removes;
    };
    // The breaks run one after another on the same file, so a new one may count on the lines it
    // names being there again. For example, the bill MFee1 has its amount set to 1, must return to
    // 50000 hundredths, and later has its Mno and its date altered in the same line. References
    // are matched here in the exact letters the saves wrote.
    const Break breaks[] = {
        {"a receipt's fee-head line deleted", "DELETE FROM Voucherdetail WHERE Voucherno = 'MADJ1' AND Pcode = 10", true},
        {"a receipt's student line deleted", "DELETE FROM Voucherdetail WHERE Voucherno = 'MADJ2' AND Pcode = 500", true},
        {"a sale's cash line deleted", "DELETE FROM Voucherdetail WHERE Voucherno = 'SALE1' AND Pcode = 1", true},
        {"an opening balance deleted", "DELETE FROM Voucherdetail WHERE Voucherno = 'OPBAL45'", true},
        {"a demand bill's amount altered", "UPDATE Voucherdetail SET Dramount = 1 WHERE Voucherno = 'MFee1'", false},
        {"an admission fee's remarks altered", "UPDATE Voucherdetail SET Remarks = 'X' WHERE Voucherno = 'FEE3'", false},
        {"a discount's account altered", "UPDATE Voucherdetail SET Pcode = 40 WHERE Voucherno = 'FDIS5'", false},
        {"a sale's credit altered", "UPDATE Voucherdetail SET Cramount = 0 WHERE Voucherno = 'SALE1' AND Pcode = 500", false},
        {"a purchase's mark taken off", "UPDATE Voucherdetail SET Purchase = 0 WHERE Voucherno = 'PURCHASE1'", false},
        {"a monthly receipt's reference in other letters",
         "UPDATE Voucherdetail SET Voucherno = lower(Voucherno) WHERE Voucherno IN (SELECT Fromno FROM Moneydetail WHERE Sno = 23)",
         false},
        {"a receipt's payment remarks altered",
         "UPDATE Voucherdetail SET Remarks = 'Payment By  [No.-123456]' WHERE Mno = 'SAADJ2' AND Pcode = 500", false},
        {"a stray line under a bill's reference", "INSERT INTO Voucherdetail (Voucherno, Mno, Pcode, Dramount) VALUES ('MFee2', 'SMFee2', 1, 5)",
         true},
        // Each column a line is compared by, and the Mno its kind gives (a prefix and the
        // reference) in each of the ways it can differ.
        {"a demand bill's Mno in other letters", "UPDATE Voucherdetail SET Mno = lower(Mno) WHERE Voucherno = 'MFee1'", false},
        {"a demand bill's Mno under another prefix", "UPDATE Voucherdetail SET Mno = 'X' || substr(Mno, 2) WHERE Voucherno = 'MFee1'",
         false},
        {"a receipt line's Mno without its prefix", "UPDATE Voucherdetail SET Mno = Voucherno WHERE Voucherno = 'MADJ1' AND Pcode = 10",
         false},
        {"an opening balance's Mno with a prefix", "UPDATE Voucherdetail SET Mno = 'S' || Mno WHERE Voucherno = 'OPBAL45'", false},
        {"a receipt's reference with a blank after it", "UPDATE Voucherdetail SET Voucherno = Voucherno || ' ' WHERE Voucherno = 'MADJ2'",
         false},
        {"a demand bill's date altered", "UPDATE Voucherdetail SET Mdate = '2020-01-01' WHERE Voucherno = 'MFee1'", false},
        {"a receipt line given a voucher position", "UPDATE Voucherdetail SET VchPos = 3 WHERE Voucherno = 'MADJ1' AND Pcode = 10",
         false},
        {"a sale's cash line marked a sale", "UPDATE Voucherdetail SET Sale = 1 WHERE Voucherno = 'SALE1' AND Pcode = 1", false},
        {"a receipt's student line on the debit side", "UPDATE Voucherdetail SET Type = 'DR' WHERE Mno = 'SAADJ2' AND Pcode = 500",
         false},
        {"a receipt line's receipt number altered", "UPDATE Voucherdetail SET Billno = '999' WHERE Voucherno = 'MADJ1' AND Pcode = 10",
         false},
        // A receipt's last line, after lines that hold their values under the same reference.
        {"a receipt's last line's amount altered",
         "UPDATE Voucherdetail SET Dramount = Dramount + 100 WHERE Detailno = (SELECT MAX(Detailno) FROM Voucherdetail WHERE Voucherno = 'MADJ1')",
         false},
        {"a receipt's last line's reference in other letters",
         "UPDATE Voucherdetail SET Voucherno = lower(Voucherno) WHERE Detailno = (SELECT MAX(Detailno) FROM Voucherdetail WHERE Voucherno = 'MADJ1')",
         false},
    };
    for (const Break &b : breaks) {
        SCOPED_TRACE(b.what);
        // Both snapshots are taken anew for each break, because an earlier repair may have given a
        // line a new number. They must be read before the SQL runs.
        const std::string whole = ledger();
        const std::string lines = ledger(false);
        cnn().exec(QString::fromLatin1(b.sql));
        // An UPDATE or DELETE that matches no row would leave the ledger intact, and the check
        // after verification would then pass without having tested anything.
        ASSERT_NE(ledger(false), lines) << "the break changed nothing";
        verify();
        EXPECT_EQ(ledger(false), lines);
        if (!b.removes) {
            EXPECT_EQ(ledger(), whole);
        }
    }
}

// A file in which an account that documents post to is gone (an older file, an import of
// a release that copied no accounts) is verified all the same: every other document is
// posted (a broken line elsewhere comes back), the documents that name the account are
// named in the outcome with it and keep their stored lines (the account's own opening
// line goes with it), and the run is done. Once the account is made again through the
// account master, they are posted.
TEST_F(VerifiedYear, PostsEveryOtherDocumentWhenADocumentsAccountIsGone)
{
    raridi::test::leaveBooksUnchecked("a document's account is deleted by hand under its lines, as the tool must name");
    postYear();
    ASSERT_FALSE(HasFatalFailure());
    verify();
    // The documents field is SQL that returns one column of references. It is run while the
    // account still exists, so the expectation comes from the stored documents and not from the
    // tool.
    struct Case {
        const char *what;
        qint64 account;
        const char *name;
        const char *documents; // the references of the documents that post to the account
    };
    // Account 520 is posted to by its pupil's bills, admission fee, discount and monthly receipt.
    // Account 10 is looked for in the receipts' head rows alone: the demand bills also carry head
    // 10 but are not expected in the list, so a bill must still be posted when just its fee head's
    // account is gone.
    const Case cases[] = {
        {"a student's account", 520, "KIRAN DEVI",
         "SELECT 'MFee' || Sno FROM StudentFeestruct WHERE Admissionno = 3 UNION SELECT 'FEE3' UNION SELECT 'FDIS5' "
         "UNION SELECT d.Fromno FROM Moneydetail d JOIN [Money] m ON m.Sno = d.Sno WHERE m.Pcode = 520"},
        {"a fee head's account", 10, "TUITION FEE", "SELECT DISTINCT Fromno FROM Moneydetail1 WHERE Feeno = 10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the account is deleted, as the group is needed at the end to make the
        // account again.
        const qint64 group = count(QStringLiteral("SELECT Acctype FROM Party WHERE Pcode = ?"), {c.account});
        QStringList expected;
        for (const QString &r : column(QString::fromLatin1(c.documents)))
            expected << QStringLiteral("%1 (account %2)").arg(r).arg(c.account);
        // For the pupil's account two of the references are constants in the SQL, so at least
        // three means that the tables gave some as well. It keeps an empty query from passing as a
        // match.
        ASSERT_GE(expected.size(), 3);
        // Has to come before the snapshot. The opening belongs to the account itself and goes when
        // the account does, so a line left here would be in the expected ledger but not in the
        // result.
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno = ?"), {QStringLiteral("OPBAL%1").arg(c.account)});
        const std::string lines = ledger(false);
        const std::string amounts = paid();
        // Another document's line broken, and the account gone from under its documents.
        cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Voucherno = 'SALE1' AND Pcode = 1"));
        // The account's row goes while the lines posted to it stay. Together with the cash line of
        // SALE1 deleted just above, one run has to do both things: bring that line back and leave
        // the lines of the missing account alone.
        cnn().exec(QStringLiteral("DELETE FROM Party WHERE Pcode = ?"), {c.account});

        const tools::VerifyResult r = tools::verifyAccountData(cnn());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // A copy is sorted for this comparison because the query and the tool may list the
        // documents in different orders. The list in r keeps its own order for the comparison with
        // the second run.
        QStringList got = r.unposted;
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        // Compared without line numbers, as the cash line of SALE1 comes back as a new line.
        // Equality here proves both halves: the broken line is there again, and no line of the
        // missing account was dropped or altered.
        EXPECT_EQ(ledger(false), lines);
        EXPECT_EQ(paid(), amounts);
        // Run again, it names the same documents and changes nothing.
        const std::string verified = ledger();
        const tools::VerifyResult again = tools::verifyAccountData(cnn());
        EXPECT_EQ(again.unposted, r.unposted);
        EXPECT_EQ(ledger(), verified);

        // The account is made under its old number, as the stored documents refer to it by that.
        // The next case depends on this too: with 520 still missing, its list would also name that
        // pupil's documents, while it expects account 10 alone.
        accounts::AccountEntry e;
        e.number = QString::number(c.account);
        e.name = QString::fromLatin1(c.name);
        e.groupName = QStringLiteral("GROUP");
        e.groupCode = QString::number(group);
        e.creationDate = QStringLiteral("01/04/2024");
        const accounts::SaveOutcome out = accounts::SaveAccountRecord(cnn(), e, true);
        ASSERT_EQ(out.status, accounts::SaveOutcome::Saved) << out.refusal.message.toStdString() << out.error.toStdString();
        const tools::VerifyResult made = tools::verifyAccountData(cnn());
        ASSERT_TRUE(made.ok) << made.message.toStdString();
        // With the account back, a single run is enough to post everything, and the list of
        // unposted documents is empty again.
        EXPECT_EQ(made.unposted, QStringList());
    }
}

// The menu item's outcome names the documents not posted and what to do.
TEST_F(VerifiedYear, TheOutcomeNamesTheDocumentsNotPostedAndWhatToDo)
{
    raridi::test::leaveBooksUnchecked("a document's account is deleted by hand under its lines, as the tool must name");
    postYear();
    ASSERT_FALSE(HasFatalFailure());
    cnn().exec(QStringLiteral("DELETE FROM Party WHERE Pcode = 520"));
    // The menu function works for the current operator, so one of group 1 is loaded first; the
    // earlier tests call the tool directly and need none.
    users::OperatorSettings administrator;
    administrator.found = true;
    administrator.sno = 1;
    administrator.userName = QStringLiteral("ADMIN");
    administrator.group = 1;
    users::OperatorRights::current().load(administrator, {});
    // The answer to the question the menu function asks must be set before the call, as the
    // function does not return until it is done.
    msgs->yes();
    tools::VerifyAccountData();
    const QString shown = msgs->last();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Account Verification is done, but these documents were not posted, as "
                                                "they name an account that does not exist:\nMFee")))
        << qPrintable(shown);
    // The line breaks on both sides make this match a whole line of the list. A bare "FEE3
    // (account 520)" could also be found inside a longer reference.
    EXPECT_TRUE(shown.contains(QStringLiteral("\nFEE3 (account 520)\n"))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("\nFDIS5 (account 520)\n"))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Make the account again in the Account Master under that number, or correct "
                                              "the document, then run Account Verification again.")))
        << qPrintable(shown);
    // Documents left unposted do not make the run a failure: it is logged once, and as done.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERLOG WHERE Rectype = 'Account Verification' AND Action = 'Done'")), 1);
    // A list longer than the message shows is cut after its first documents.
    QStringList many;
    // Twenty references against the fifteen that the message shows: MADJ15 must be the last one
    // named, followed by "and 5 more", and MADJ16 must not appear.
    for (int i = 1; i <= 20; ++i)
        many << QStringLiteral("MADJ%1 (account 10)").arg(i);
    const QString cut = tools::unpostedMessage(many);
    EXPECT_TRUE(cut.contains(QStringLiteral("\nMADJ15 (account 10)\nand 5 more\n"))) << qPrintable(cut);
    EXPECT_FALSE(cut.contains(QStringLiteral("MADJ16"))) << qPrintable(cut);
}

} // namespace
