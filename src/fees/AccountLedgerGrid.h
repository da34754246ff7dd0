#pragma once
// The ledger of one account in a grid with its running balance: the student's account on
// the money receipt screen, and any screen that shows an account's lines the same way
// (the transfer-out screen).
//
//   fees::FillAccountLedgerGrid(*ledgerGrid, studentAccount);
//
// Layout: DATE, PARTICULARS, BILL/VCH NO. (hidden: the line's reference, for opening
// its document), DR AMOUNT, CR AMOUNT, BALANCE ("1250.00 Dr", a zero balance "0.00 Cr"),
// one heading row, lines by date, and one empty row below the last line.

#include "common/AppState.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::fees {

// One ledger line of an account with the balance after it.
struct AccountLedgerLine {
    Date date;
    QString particulars; // remarks in capitals
    QString reference;   // Mno of the line
    Money debit, credit;
    QString balance;     // "600.00 Dr"
};

// The lines of an account by date (lines of one date in the order they were added).
// An account of 0 or less has none.
std::vector<AccountLedgerLine> ReadAccountLedger(db::Connection &cnn, qint64 account);

// Lays out `grid` and fills it with the account's lines; an account of 0 or less leaves
// the heading and one empty row.
void FillAccountLedgerGrid(ui::FlexGrid &grid, qint64 account, db::Connection &cnn = common::Cnn());

// The empty layout shown before a student is chosen.
void SetupReceiptLedgerGrid(ui::FlexGrid &grid);

// The account's net balance as the receipt shows it: what is to pay (debit balance, else
// 0) and the credit balance (debits less credits when in credit, a negative amount, else 0).
struct AccountBalance {
    Money toPay;
    Money balance;
};
AccountBalance StudentAccountBalance(db::Connection &cnn, qint64 account);

} // namespace raridi::fees
