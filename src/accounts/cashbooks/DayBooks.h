#pragma once
// The daily inflow and outflow book and the expenses book, computed into book pages.
//
// Inflow and outflow: the cash book's cash (accounts/cashbooks/CashBook.h), one row per
// reference and account: inflow is the cash received, outflow the cash paid; first the
// documents' and students' rows ("[<reference>] <name>"), then the entered vouchers'
// ("[<voucher>] <name>", with the narration), each part by name. The balance is the
// cash in hand, the cash account's opening either side included, written Cr when it is
// not below zero (inflow to date the larger or equal) and Dr when payments exceed it.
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
