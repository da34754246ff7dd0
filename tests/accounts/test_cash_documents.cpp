// What each kind of document does to the cash in hand, every document made through its
// own save on the rows a new data file gets: the daily and period cash books, the
// inflow and outflow book and the year closing's carried cash move by the cash the
// document took or paid, counted once.

#include "support/BooksCheck.h"
#include "AccountsFixture.h"

#include "accounts/ModClosing.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/voucher/ModVoucher.h"
#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "library/ModBookReturn.h"
#include "staff/ModEmpLoan.h"
#include "staff/ModEmpWork.h"
#include "stock/purchase/ModPurchase.h"
#include "stock/sale/ModSale.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>

namespace raridi::test {
namespace {

using accounts::BookPage;

// Runs one invoice through its two saves: `add` stores the line, then `accept` stores the whole
// invoice from the state this function builds. The state is taken by value, so the caller's copy
// stays as it was typed. The fatal assertions leave just this function, so the caller has to look
// for a failure itself before going on.
template <typename State, typename Line, typename Outcome>
void storeInvoice(db::Connection &cnn, State s, const Line &line,
                  Outcome (*add)(db::Connection &, const State &, const Line &),
                  Outcome (*accept)(db::Connection &, const State &), const std::function<void(State &)> &typed = {})
{
    const Outcome added = add(cnn, s, line);
    ASSERT_EQ(added.status, Outcome::Done) << added.error.toStdString() << added.refusal.message.toStdString();
    // The header the add returned becomes the shown one before `typed` runs. In the other order,
    // an amount the callback enters, such as the paid 300.00 of the counter sale, would be
    // overwritten.
    s.shown = added.header;
    if (typed)
        typed(s);
    // The loaded count and total come from the header the add returned, not from `s.shown`, so an
    // edit made by `typed` cannot change what the accept is told was loaded.
    s.loadedItems = added.header.items;
    s.loadedTotal = added.header.total;
    const Outcome done = accept(cnn, s);
    ASSERT_EQ(done.status, Outcome::Done) << done.error.toStdString() << done.refusal.message.toStdString();
}

// Builds a receipt item with a single fee head, account 10, that carries the item's whole dues and
// whole adjustment, so head and item agree. With dues of 500.00 and an adjustment of 200.00, both
// say 200.00 of 500.00 is being taken.
fees::ReceiptItem receiptItem(const char *type, qint64 number, Money dues, Money adjust, const QString &voucher)
{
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

// A school on the starter groups (students 2, employees 3, suppliers 5, fee heads 6,
// expenses 8, salary heads 10, the cash group 11, loans 13): two students with a demand
// bill, an employee with a salary and a loan head, a pen in stock, a library card with a
// book overdue; the cash account opens the year with 1000.00.
class CashDocuments : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // script below would run although the base had given up.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // The documents below are dated this same day. It also lies five days after the library
        // book's due date of 10 June, which is the lateness the fine case enters.
        Date::setToday(Date(2024, 6, 15));
        // Amounts are stored in paise: 50000 is the bill's 500.00, 1200 a pen's 12.00 and 300000
        // the monthly pay of 3000.00. The cases below refer to these rows by number (bill 7, stock
        // row 7, pen 1, book 11, card 1, accounts 500, 504 and 601), so a number changed here must
        // be changed there too.
        cnn().execScript(QStringLiteral(
            "UPDATE Raridi SET LibLatefineno = 502;"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', '2024-04-01', "
            "  '2024-04-30'), (2, 'MAY', '2024-05-01', '2024-05-31'), (3, 'JUNE', '2024-06-01', '2024-06-30');"
            "INSERT INTO Party (Pcode, Pname, Acctype, City) VALUES (10, 'TUITION FEE', 6, NULL), (40, 'SUPPLY HOUSE', 5, NULL), "
            "  (300, 'OFFICE EXPENSES', 8, NULL), (500, 'ASHA KUMARI', 2, NULL), (502, 'LIBRARY LATE FINE', 6, NULL), "
            "  (504, 'STAFF LOAN', 13, 'D'), (510, 'BASIC PAY', 10, NULL), (601, 'AMIT', 3, NULL);"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, Fathername) VALUES "
            "  (1, 'ASHA KUMARI', 1, 1, 500, '2024-04-02', 'RAMESH');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Total, Discount, Gross, Paid) "
            "  VALUES (7, '2024-04-05', 1, 1, 1, 1, 50000, 0, 50000, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) VALUES (7, 10, 50000, 0, 50000, 0);"
            "INSERT INTO Product (Pno1, Pname, PRate, Taxper, Discper, Type) VALUES (1, 'BLUE PEN', 1000, 0, 0, 1), "
            "  (11, 'GODAN', 0, 0, 0, 2);"
            "INSERT INTO Stock (Sno, Pno1, Stock, mrp, Netrate, Qty) VALUES (7, 1, 1, 1200, 800, 50);"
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
        {
            db::Transaction tx(cnn());
            // The first amount is the credit and the second the debit, so the cash account starts
            // with 1000.00 on the debit side, which is cash in hand.
            accounts::PostOpeningBalance(cnn(), accounts::kCashAccount, Money(), Money::fromRupees(1000), Date(2024, 4, 1));
            // Bill 7 was inserted by hand above, so its line in the student's ledger has to be
            // posted separately; the money receipt case later pays on this bill.
            fees::PostDemandBillLedgerLine(cnn(), 7);
            tx.commit();
        }
    }

    // Cash in hand at the end of the day by each book, as balance texts ("Dr"/"Cr" as the
    // cash book writes them).
    struct InHand {
        QString daily, period, flow;
    };
    // Reads the three books for the same day and returns their closing balances as comparable
    // texts. The period book starts on 1 April, the date of the opening balance, so it covers the
    // same cash as the daily book.
    InHand inHand(const Date &day)
    {
        const BookPage daily = accounts::DailyCashBook(cnn(), day, false);
        const BookPage period = accounts::PeriodCashBook(cnn(), Date(2024, 4, 1), day);
        const BookPage flow = accounts::InflowOutflowBook(cnn(), day);
        // A fatal assertion cannot be used in a function that returns a value, so a failed book is
        // reported here and the texts are still returned.
        EXPECT_TRUE(daily.ok() && period.ok() && flow.ok())
            << daily.failure.toStdString() << period.failure.toStdString() << flow.failure.toStdString();
        // The inflow book writes the same cash the other way round: Cr when in hand.
        BookPage mirrored = flow;
        // Negating the closing turns Cr into Dr for any amount except zero, which has no sign to
        // turn, so the side written for zero is set as well. This matters after the first case,
        // where the loan takes the cash from 1000.00 to exactly 0.00.
        mirrored.zeroSide = accounts::ZeroSide::Dr;
        mirrored.closing = -flow.closing;
        return {daily.closingText(), period.closingText(), mirrored.closingText()};
    }
};

// Each document moves the cash in hand by the cash it took or paid, in every book; the
// book lists it once, under its party.
TEST_F(CashDocuments, EveryDocumentMovesTheCashInHandByItsCash)
{
    const Date day(2024, 6, 15);
    // The cases share one data file and run in the order listed, each on top of what the earlier
    // ones saved. The salary sheet needs the loan before it, so moving or removing a case affects
    // those after it.
    struct Case {
        const char *what;
        std::function<void()> save;
        qint64 movedRupees; // + received, - paid
        // Written as side, party and amount, in the form the loop below builds from the book's
        // cells; null means the document must add no row on either side.
        const char *listed; // the book's row, received or paid
    };
    const Money hundred = Money::fromRupees(100);
    const Case cases[] = {
        {"a staff loan paid out in cash",
         [&] {
             staff::LoanSchedule s;
             s.loanAmount = Money::fromRupees(1000);
             // The whole loan is a single instalment dated 1 June 2024, inside the work month JUNE
             // 2024 that the next case's salary sheet covers.
             s.rows = {{1, Date(2024, 6, 1), Money::fromRupees(1000), {}, Money::fromRupees(1000), {}}};
             // The entry holds a pointer to the schedule, so the schedule must outlive the save;
             // the same holds for the sheet in the next case.
             const staff::LoanEntry e{"1", "15/06/2024", "AMIT", "1", "STAFF LOAN", "504", "1000", "0", {}, true, &s};
             const staff::LoanSaveOutcome out = staff::SaveEmployeeLoan(cnn(), e);
             ASSERT_EQ(out.status, staff::LoanSaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
         },
         -1000, "paid|STAFF LOAN|1000.00"},
        {"the loan's instalment deducted by a salary sheet: no cash",
         [&] {
             // The month is dereferenced without a check, relying on work month 1 inserted in
             // SetUp.
             staff::SalarySheetModel s = staff::FillSalarySheet(cnn(), *staff::ReadSalaryMonth(cnn(), 1));
             for (staff::SalaryRow &r : s.rows)
                 r.marked = true;
             const staff::SalarySaveOutcome out = staff::SaveSalarySheet(cnn(), {"1", "15/06/2024", "JUNE 2024", "1", true, &s});
             ASSERT_EQ(out.status, staff::SalarySaveOutcome::Saved) << out.error.toStdString();
         },
         0, nullptr},
        {"the salary paid by a cash payment voucher",
         [&] {
             accounts::VoucherEntry e;
             e.number = QStringLiteral("CPV1");
             e.dateText = QStringLiteral("15/06/2024");
             e.typeName = QStringLiteral("CASH PAYMENT");
             e.typeNumber = QStringLiteral("2");
             e.mop = QStringLiteral("CASH");
             // Each line gives side, name, account, credit and debit. The employee is debited and
             // cash credited with the same 2000.00, so the voucher balances; the credit on cash is
             // what lowers the cash in hand, and the book names the other line's party, AMIT.
             e.lines = {{QStringLiteral("DR"), QStringLiteral("AMIT"), 601, Money(), Money::fromRupees(2000)},
                        {QStringLiteral("CR"), QStringLiteral("CASH"), 1, Money::fromRupees(2000), Money()}};
             const auto out = accounts::saveVoucherRecord(cnn(), e);
             ASSERT_EQ(out.status, accounts::VoucherSaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
         },
         -2000, "paid|AMIT|2000.00"},
        {"a counter sale to the employee, paid",
         [&] {
             stock::SaleScreenState s;
             s.serialText = QStringLiteral("7");
             s.dateText = QStringLiteral("15/06/2024");
             s.buyerName = QStringLiteral("AMIT");
             s.buyer = 601;
             stock::SaleLineEntry e;
             e.productName = QStringLiteral("BLUE PEN");
             e.product = 1;
             e.stockNo = 7;
             // 25 pens at 12.00 make the 300.00 entered as the amount and typed as paid. With the
             // 2 pens of the next sale, 27 of the 50 in stock are used.
             e.qty = QStringLiteral("25");
             e.rate = e.netRate = e.mrp = QStringLiteral("12");
             e.amount = QStringLiteral("300");
             // The state type is spelled out because it cannot be deduced from a lambda passed
             // where a std::function is expected. The purchase below passes no callback, so there
             // it is deduced from the other arguments.
             storeInvoice<stock::SaleScreenState>(cnn(), s, e, &stock::addSaleLine, &stock::acceptSale,
                                                  [](stock::SaleScreenState &t) { t.shown.paid = Money::fromRupees(300); });
         },
         300, "received|AMIT|300.00"},
        {"a sale to a student, paid: once, from her credit",
         [&] {
             stock::SaleScreenState s;
             s.serialText = QStringLiteral("8");
             s.dateText = QStringLiteral("15/06/2024");
             s.buyerName = QStringLiteral("ASHA KUMARI");
             s.buyer = 500;
             stock::SaleLineEntry e;
             e.productName = QStringLiteral("BLUE PEN");
             e.product = 1;
             e.stockNo = 7;
             e.qty = QStringLiteral("2");
             e.rate = e.netRate = e.mrp = QStringLiteral("12");
             e.amount = QStringLiteral("24");
             storeInvoice<stock::SaleScreenState>(cnn(), s, e, &stock::addSaleLine, &stock::acceptSale,
                                                  [](stock::SaleScreenState &t) { t.shown.paid = Money::fromRupees(24); });
         },
         24, "received|ASHA KUMARI|24.00"},
        {"a purchase paid in cash (bought on the cash account)",
         [&] {
             stock::PurchaseScreenState s;
             s.serialText = QStringLiteral("1");
             s.dateText = QStringLiteral("15/06/2024");
             s.supplierName = QStringLiteral("CASH");
             // The supplier is the cash account itself, so no paid amount is typed: 10 pens at
             // 8.00 take 80.00 from cash, and the book's row bears the name CASH.
             s.supplier = accounts::kCashAccount;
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
         -80, "paid|CASH|80.00"},
        {"an expense paid by voucher",
         [&] {
             accounts::VoucherEntry e;
             e.number = QStringLiteral("CPV2");
             e.dateText = QStringLiteral("15/06/2024");
             e.typeName = QStringLiteral("CASH PAYMENT");
             e.typeNumber = QStringLiteral("2");
             e.mop = QStringLiteral("CASH");
             e.lines = {{QStringLiteral("DR"), QStringLiteral("OFFICE EXPENSES"), 300, Money(), hundred},
                        {QStringLiteral("CR"), QStringLiteral("CASH"), 1, hundred, Money()}};
             const auto out = accounts::saveVoucherRecord(cnn(), e);
             ASSERT_EQ(out.status, accounts::VoucherSaveOutcome::Saved) << out.error.toStdString() << out.refusal.message.toStdString();
         },
         -100, "paid|OFFICE EXPENSES|100.00"},
        {"a money receipt",
         [&] {
             fees::MoneyReceipt r;
             r.number = 21;
             r.date = day;
             r.admissionNo = 1;
             r.account = 500;
             r.classCode = 1;
             r.sectionCode = 1;
             r.mode = QStringLiteral("CASH");
             r.amount = r.adjustable = Money::fromRupees(200);
             // Pays 200.00 of the 500.00 due on demand bill 7 from SetUp; the amount received, not
             // the dues, is what must reach the cash books.
             r.items = {receiptItem("M", 7, Money::fromRupees(500), Money::fromRupees(200), QStringLiteral("MADJ1"))};
             fees::SaveMoneyReceipt(cnn(), r, fees::ReceiptSave::New);
         },
         200, "received|ASHA KUMARI|200.00"},
        {"a monthly fee receipt",
         [&] {
             fees::MonthlyFeeReceipt r;
             r.number = 22;
             r.date = day;
             r.admissionNo = 1;
             r.account = 500;
             r.classCode = 1;
             r.sectionCode = 1;
             r.fromDate = Date(2024, 5, 1);
             r.toDate = Date(2024, 5, 31);
             fees::FeeReceiptLine l;
             l.monthName = QStringLiteral("MAY");
             l.feeName = QStringLiteral("TUITION FEE");
             // The month's fee is 400.00 but 250.00 is paid, so a book that counted the fee
             // instead of the payment would be 150.00 too high.
             l.fee = l.net = l.dues = Money::fromRupees(400);
             l.paid = Money::fromRupees(250);
             l.feeMonth = 2;
             l.feeno = 10;
             l.billDate = Date(2024, 5, 1);
             r.lines = {l};
             fees::SaveMonthlyFeeReceipt(cnn(), r, fees::ReceiptSave::New);
         },
         250, "received|ASHA KUMARI|250.00"},
        {"a library late fine",
         [&] {
             library::ReturnLineEntry e;
             e.returnNoText = QStringLiteral("1");
             e.returnDate = day;
             e.cardNo = 1;
             e.pno1 = 11;
             // Five days at 2.00 a day give the 10.00 passed to the save below. The line is added
             // first under return number 1, and the save then completes that same return.
             e.lateDays = 5;
             e.ratePerDay = Money::fromRupees(2);
             ASSERT_EQ(library::addBookReturnLine(cnn(), e).status, library::ReturnOutcome::Done);
             ASSERT_EQ(library::saveBookReturn(cnn(), 1, Money(), Money::fromRupees(10), true).status,
                       library::ReturnOutcome::Done);
         },
         10, "received|ASHA KUMARI|10.00"},
    };
    // Starts at the opening balance and runs through the cases: 0.00 after the loan, -2000.00
    // after the salary voucher, -1700.00 after the counter sale and -1396.00 at the end. The books
    // are therefore checked in hand, at zero and overdrawn.
    Money expected = Money::fromRupees(1000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must be read before the save, as the new row is found by comparing this page with the
        // one read afterwards.
        const BookPage before = accounts::DailyCashBook(cnn(), day, false);
        c.save();
        // A fatal assertion inside a case's lambda leaves just the lambda. The test stops here,
        // because every later balance builds on this document having been saved.
        ASSERT_FALSE(HasFatalFailure());
        expected += Money::fromRupees(c.movedRupees);
        // The expected amount is put into an empty page so that the book's own code writes its
        // text, including the Dr or Cr, and the comparison does not repeat that format.
        BookPage want;
        want.closing = expected;
        const InHand got = inHand(day);
        EXPECT_EQ(got.daily, want.closingText());
        EXPECT_EQ(got.period, want.closingText());
        EXPECT_EQ(got.flow, want.closingText());
        // The cash is counted up to but not including the date given, so the next day is passed to
        // take in the documents of this one.
        EXPECT_EQ(accounts::cashInHandBefore(cnn(), day.addDays(1)), expected);
        // The day's new row, in the list of its side.
        const BookPage after = accounts::DailyCashBook(cnn(), day, false);
        QStringList added;
        for (int side = 0; side < 2; ++side) {
            QStringList was;
            for (const auto &r : before.grids[side].rows)
                was << r.cells.join(QLatin1Char('|'));
            for (const auto &r : after.grids[side].rows) {
                const QString row = r.cells.at(0) + QLatin1Char('|') + r.cells.at(2);
                // Each earlier row is struck off once when it is met again, so repeats are
                // counted: a row that stood once before and twice now leaves one as added. Whole
                // rows are compared, though just the first and third cells are reported.
                if (!was.removeOne(r.cells.join(QLatin1Char('|'))))
                    added << QString::fromLatin1(side == 0 ? "received|" : "paid|") + row;
            }
        }
        // The whole list is compared, so a document listed twice, on the wrong side or under
        // another party fails, as does a row for the salary sheet, which expects none.
        EXPECT_EQ(added, c.listed ? QStringList{QString::fromLatin1(c.listed)} : QStringList{});
        // The day's receipts less its payments must explain the move from the opening cash. After
        // the loan that is 0.00 less 1000.00 on both sides of the comparison. It also catches a
        // total that does not follow the rows.
        EXPECT_EQ(after.grids[0].total - after.grids[1].total, expected - after.opening);
    }
}

} // namespace
} // namespace raridi::test
