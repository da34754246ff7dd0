#pragma once
// The lists behind the profit and loss figures: for each of the seven measures a day
// list (Enter in the month view) and a period list (F2 in the year view), shown in the
// detail window FrmDPlAccount. Each list shows exactly the lines its figure sums, so its
// Paid total equals the figure:
//
//   ADM COLL     the admissions of the day or period with a paid admission fee (> 0)
//   FEE COLL     the monthly-bill items ("M") of the receipts, in the period list
//                grouped by student inside each day, with a TOTAL row per student
//   SALE COLL    every sale invoice; a buyer who is no student shows the account's name
//   EMP(PAID)    the ledger lines of the employee group's accounts, named after the
//                employee record that points to the account, else the account
//   PUR(PAID)    the ledger lines of the supplier group's accounts, with address and city
//   EXPENSES     the ledger lines of the expense group's accounts, entered vouchers and
//   LIABILITIES  automatic postings alike (narration, else the line's remarks)
//
// A day list ends with a blank row and the GRAND TOTAL row (also when empty); a period
// list shows each day under a date row (white on blue), a day of two or more records
// closed by a DAY TOTAL row, and a GRAND TOTAL row when it has two or more days. Period
// lists leave out lines whose debit is not above zero; day lists keep them. Rows run by
// date, then by the document (receipt, invoice, admission, ledger line); the fee period
// list by date, admission number and receipt number.
//
// The employee and supplier lists show each line's old balance (the account before the
// line's own day) and the balance the line's payment leaves.

#include "accounts/pl/ModPLAccount.h"
#include "output/GroupedList.h"

namespace raridi::accounts {

struct PlList {
    QString title;
    QList<output::ListColumn> columns;
    std::vector<output::ListRow> rows;
    Money paid;        // the Paid column's grand sum (the figure)
    QString failure;   // why the list could not be read; empty when it was
    bool ok() const { return failure.isEmpty(); }
};

// Computes a list in one read transaction; a failing query leaves `failure` set.
PlList plList(db::Connection &cnn, PlMeasure m, bool oneDay, const Date &from, const Date &to);

// The balance of an account over its lines dated before `cutoff`: "1249.50 Dr ",
// "300.00 Cr ", "0.00 Cr " when there is none or both sides are equal.
QString AccountBalanceBefore(db::Connection &cnn, qint64 account, const Date &cutoff);
// The balance a payment leaves: the old balance (debit minus credit) plus the payment.
QString newBalanceText(Money oldBalance, Money paid);

// Fills the detail window's grid with a list; false (after "<title> Not Shown: ...")
// when the list could not be read, the grid untouched.
bool fillPlList(ui::FlexGrid &grid, PlMeasure m, bool oneDay, const Date &from, const Date &to);

// Makes the detail window show these lists (PlWindows' list filler).
void installPlLists();

} // namespace raridi::accounts
