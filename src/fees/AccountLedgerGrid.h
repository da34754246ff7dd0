#pragma once
// The money receipt screen's account panel: the empty grid shown before a student is
// chosen, and the student's balance. The account's lines themselves are shown by
// accounts::FillAccountLedgerGrid (accounts/LedgerLines.h).

#include "db/Money.h"

namespace raridi::db {
class Connection;
}
namespace raridi::ui {
class FlexGrid;
}

namespace raridi::fees {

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
