#pragma once
// The daily inflow and outflow book and the expenses book, computed into book pages.
//
// Inflow and outflow (the cash group G = the cash account's group; account 1 is the
// cash account): inflow is the debits of the day on the other accounts of G, one row per
// account, then the credits of the day through entered vouchers on accounts outside G,
// one row per voucher and account ("[<voucher>] <name>", with the narration); outflow is
// their debits, the same way. The balance is inflow to date less outflow to date (with
// the cash account's opening debit), written Cr when inflow is the larger or equal.
//
// Expenses (the expense group = Raridi.Expenseaccno): the day's debits through entered
// vouchers on expense accounts, one row per line, each opening its voucher; the
// outstandings, one row per expense account, its debits up to the day, with an empty row
// and the yellow "GRAND TOTAL" row when there are two or more; the balance of all
// expense accounts, written Cr when their credits are the larger or equal.

#include "accounts/cashbooks/BookPage.h"

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

BookPage InflowOutflowBook(db::Connection &cnn, const Date &day);
BookPage ExpensesBook(db::Connection &cnn, const Date &day);

} // namespace raridi::accounts
