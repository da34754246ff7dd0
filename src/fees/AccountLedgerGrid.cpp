/*
 * Prepares the empty five-column ledger grid and splits a student's account totals into an amount
 * to pay or a credit balance.
 */
#include "fees/AccountLedgerGrid.h"

#include "accounts/LedgerLines.h"
#include "ui/FlexGrid.h"

namespace raridi::fees {

void SetupReceiptLedgerGrid(ui::FlexGrid &grid)
{
    grid.Clear();
    grid.setRows(2);
    grid.setCols(5);
    struct Col {
        const char *head;
        int width, align;
    } cols[] = {{"DATE", 1500, 1}, {"PARTICULARS", 4500, 0}, {"DR AMOUNT", 2000, 7}, {"CR AMOUNT", 2000, 7},
                {"BALANCE", 2500, 0}};
    for (int c = 0; c < 5; ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        grid.setColWidth(c, cols[c].width);
        grid.setColAlignment(c, cols[c].align);
    }
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    // Leaves just the heading row; the second row was needed while it was being fixed.
    grid.setRows(1);
}

AccountBalance StudentAccountBalance(db::Connection &cnn, qint64 account)
{
    AccountBalance b;
    if (account <= 0)
        return b;
    const accounts::AccountTotals t = accounts::accountTotals(cnn, account);
    // Debit 500 and credit 300 give toPay 200; the reverse gives balance -200. Equal totals leave
    // both at 0.
    if (t.credit <= t.debit)
        b.toPay = t.debit - t.credit;
    else
        b.balance = t.debit - t.credit;
    return b;
}

} // namespace raridi::fees
