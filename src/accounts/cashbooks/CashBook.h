#pragma once
// The cash book: cash in hand at the start and the end of a day or a period, and the
// cash received and paid in it, line by line.
//
// Cash moves on two kinds of ledger lines (Voucherdetail joined to its account):
//   - student postings: the account is in the student group (Raridi.StudentAccno) and
//     the line is an automatic posting (Vchtype 0) of a document that took money; its
//     credit is cash received (a fee discount or an opening balance is no cash);
//   - entered-voucher lines: a Voucher header carries the line's Mno and the account is
//     outside the cash group (the cash account's group); credit received, debit paid.
// A line of both kinds is one line: it is listed once and counted once, in the lists
// and in the balances alike. Cash in hand also holds the cash account's opening line
// ("OPBAL1"), debit less credit: the cash a closed year handed on, Dr or Cr.
//
// Balances count every line, whatever its amount; the lists leave out amounts that are
// not above zero. The daily book orders its lines by reference, the period book by
// day then reference, each with the day's heading row.

#include "accounts/cashbooks/BookPage.h"

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

// The grids' layout: "Description", "Ref. No.", "Amount".
QList<BookColumn> cashBookColumns();

// Cash in hand at the start of `cutoff` (lines dated before it), debit minus credit.
// Throws db::Error when the ledger cannot be read.
Money cashInHandBefore(db::Connection &cnn, const Date &cutoff);

// The book of one day. With `employeesTogether` the lines on employee accounts
// (Raridi.Employeeaccno) are summed into one "OTHERS" row at the end of each list.
// A failing query leaves the page empty with the reason in `failure`.
BookPage DailyCashBook(db::Connection &cnn, const Date &day, bool employeesTogether);
// The book of a period, first and last day included, with day heading rows.
BookPage PeriodCashBook(db::Connection &cnn, const Date &first, const Date &last);

// Whether the logged-in operator has the employees summed in the day books
// (Operator.Empindbook).
bool employeesTogetherInDayBooks(db::Connection &cnn);

} // namespace raridi::accounts
