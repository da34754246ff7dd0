#pragma once
// How a ledger balance is written: its absolute amount in the money format followed by
// " Dr" or " Cr". Every ledger, cash book, day book and receipt screen uses this one
// routine, so the side a zero balance takes is the only thing each of them chooses.

#include "db/Money.h"

#include <QString>

namespace raridi::accounts {

// Which side an exactly balanced account is written on ("0.00 Cr" or "0.00 Dr").
enum class ZeroSide { Cr, Dr };

// The balance of `debit` against `credit`: "<credit-debit> Cr" when credit is larger,
// "<debit-credit> Dr" when debit is larger, and "0.00" with `zeroSide` when they are equal.
QString balanceText(Money debit, Money credit, ZeroSide zeroSide);

// The same for a signed balance (debit minus credit): positive is Dr, negative Cr.
QString balanceText(Money debitMinusCredit, ZeroSide zeroSide);

} // namespace raridi::accounts
