#pragma once
// The clerk's data file and desktop (support/ClerkFixture.h) with the rows every new
// data file gets (the cash and sale accounts, the starter account groups), a financial
// year 01/04/2024 - 31/03/2025, and the accounts and masters screens registered.

#include "support/ClerkFixture.h"

#include <QStringList>

namespace raridi::test {

class AccountsTest : public ClerkTest {
protected:
    void SetUp() override;
    void afterScreensClosed() override;

    // The school deletes the voucher types a new data file starts with, to keep types
    // of its own (a test that sets up types with numbers and names of its choosing).
    void deleteStarterVoucherTypes();

    // The ledger lines, oldest first, as
    // "Voucherno|Mno|Pcode|Cramount|Dramount|Remarks|Username|Purchase".
    QStringList ledger();
};

} // namespace raridi::test
