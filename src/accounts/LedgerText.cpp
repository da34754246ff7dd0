/*
 * Writes a balance as an unsigned amount and its side; the two-amount form hands its difference to
 * the signed form.
 */
#include "accounts/LedgerText.h"

namespace raridi::accounts {

QString balanceText(Money debit, Money credit, ZeroSide zeroSide)
{
    return balanceText(debit - credit, zeroSide);
}

QString balanceText(Money debitMinusCredit, ZeroSide zeroSide)
{
    // Zero is tested first, having no side of its own; 200 against 350 gives "150.00 Cr".
    const bool dr = debitMinusCredit.isZero() ? zeroSide == ZeroSide::Dr : !debitMinusCredit.isNegative();
    const Money amount = debitMinusCredit.isNegative() ? -debitMinusCredit : debitMinusCredit;
    return amount.toString() + (dr ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

} // namespace raridi::accounts
