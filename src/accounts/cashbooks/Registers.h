#pragma once
// The daily registers of the receipts and today's accounts status, computed into grids
// of typed rows and shown in the daily register window (output::FrmDailyRegister).
//
//   DFEE RECEIPT   every receipt of the day, a row per receipt and per item description,
//                  the amounts under the fee heads, BILL TOTAL rows, the DAY TOTAL row
//   MONEY RECEIPT  one row per receipt, the amounts under the fee heads, GRAND TOTAL
//   DACSTATUS      the chosen accounts' opening, day's credit and debit and closing
//
// The fee-head columns are the accounts the day's fee-head lines name, in the order
// of their names, each headed by its short name or else its name, and found by code.

#include "accounts/cashbooks/BookPage.h"

#include <QList>

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

// The fee heads of a day's receipts as columns (by code, headed by short name else name).
using FeeHeadColumns = output::CodePivot;
FeeHeadColumns feeHeadsOfDay(db::Connection &cnn, const DateBounds &range);

// Throw db::Error when the receipts cannot be read.
BookGrid DailyFeeReceiptRegister(db::Connection &cnn, const Date &day);
BookGrid DailyMoneyReceiptRegister(db::Connection &cnn, const Date &day);
// The accounts (other than the cash account) that have a line on or before the day,
// by name, as (name, code).
QList<QPair<QString, qint64>> accountsUpTo(db::Connection &cnn, const Date &day);
BookGrid TodaysAccountsStatus(db::Connection &cnn, const Date &day, const QList<qint64> &accounts);

} // namespace raridi::accounts
