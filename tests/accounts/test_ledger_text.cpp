// Balance texts: the side follows the sign, and a zero balance takes the ledger's own side.

#include "accounts/LedgerText.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;

TEST(LedgerText, SideAndZeroSide)
{
    struct Case {
        qint64 debit, credit;
        ZeroSide zero;
        const char *text;
    };
    const Case cases[] = {
        {10000, 2550, ZeroSide::Cr, "74.50 Dr"},
        {2550, 10000, ZeroSide::Dr, "74.50 Cr"},
        {500, 500, ZeroSide::Cr, "0.00 Cr"},
        {500, 500, ZeroSide::Dr, "0.00 Dr"},
        {0, 1, ZeroSide::Dr, "0.01 Cr"},
        {-300, 0, ZeroSide::Dr, "3.00 Cr"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(balanceText(Money::fromPaise(c.debit), Money::fromPaise(c.credit), c.zero).toStdString(), c.text)
            << c.debit << " " << c.credit;
}
