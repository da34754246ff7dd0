#pragma once
// The six day books computed for a day, without widgets: monthly fees, school fee heads,
// admissions, sales, purchases and employees. Each gives the page its window shows (the
// day's documents or credits, the day's receipts or payments, what stands open at the
// end of the day, the balances before the day and at its end) and the same lists as the
// tables its print feeds to its layout, so that the print lists what the window lists.
//
//   DayBook book = MonthlyFeeDayBook(cnn, day);
//   window->showPage(book.page);                 // or print the lists
//
// A day is [D, D+1). Amounts of the day's lists are those above zero; the balances
// count every amount. Outstandings are as at the end of the day: what was settled on
// an item by a receipt (or, for a bill, a discount entry) dated after the day is taken
// off its stored Paid.
//
// Balances (debit minus credit in the page), with the side equal sums take:
//   monthly fee   receipts' type 'M' adjustments against bills' Gross     Cr
//   school fee    the fee-head accounts' debits against their credits     Dr
//   admission     admission fees' NetAmount against type 'A' adjustments  Dr
//   sales         Sale.CurPaid and type 'S' adjustments against Payable   Cr
//   purchase      the supplier group's debits against its credits         Cr
//   employees     the employee group's debits against its credits         Cr

#include "accounts/cashbooks/BookPage.h"
#include "report/DataTable.h"

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

struct DayBook {
    BookPage page;
    // The print's lists, in the order the layout takes them: the first list of the day,
    // the second, then the outstandings (the school fee book adds the accounts).
    report::DataTable printList1;
    report::DataTable printList2;
    report::DataTable printOwing;
};

enum class DayBookKind { MonthlyFee, RaridiFee, Admission, Sales, Purchase, Employees };

DayBook MonthlyFeeDayBook(db::Connection &cnn, const Date &day);
DayBook RaridiFeeDayBook(db::Connection &cnn, const Date &day);
DayBook AdmissionDayBook(db::Connection &cnn, const Date &day);
DayBook SalesDayBook(db::Connection &cnn, const Date &day);
DayBook PurchaseDayBook(db::Connection &cnn, const Date &day);
DayBook EmployeesDayBook(db::Connection &cnn, const Date &day);
DayBook computeDayBook(DayBookKind kind, db::Connection &cnn, const Date &day);

// "<name>  <number>": the name, a blank, and the number with a blank before it when it
// is not negative.
QString studentText(const QString &name, qint64 admissionNo);

} // namespace raridi::accounts
