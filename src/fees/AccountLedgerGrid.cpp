#include "fees/AccountLedgerGrid.h"

#include "accounts/LedgerText.h"
#include "ui/FlexGrid.h"

namespace raridi::fees {

std::vector<AccountLedgerLine> ReadAccountLedger(db::Connection &cnn, qint64 account)
{
    std::vector<AccountLedgerLine> out;
    if (account <= 0)
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT Mdate, Remarks, Mno, Dramount, Cramount FROM Voucherdetail "
                                       "WHERE Pcode = ? ORDER BY Mdate, Detailno"),
                        {account});
    Money net; // debit less credit
    while (rs.next()) {
        AccountLedgerLine l;
        l.date = rs.date("Mdate");
        l.particulars = rs.text("Remarks").toUpper();
        l.reference = rs.text("Mno");
        l.debit = rs.money("Dramount");
        l.credit = rs.money("Cramount");
        net += l.debit - l.credit;
        l.balance = accounts::balanceText(net, accounts::ZeroSide::Cr);
        out.push_back(std::move(l));
    }
    return out;
}

void FillAccountLedgerGrid(ui::FlexGrid &grid, qint64 account, db::Connection &cnn)
{
    grid.setUpdatesEnabled(false);
    grid.Clear();
    grid.setRows(2);
    grid.setCols(6);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    struct Col {
        const char *head;
        int width, align;
    } cols[] = {{"DATE", 1300, 1},      {"PARTICULARS", 5000, 1}, {"BILL/VCH NO.", 1, 1},
                {"DR AMOUNT", 2000, 7}, {"CR AMOUNT", 2000, 7},   {"BALANCE", 2000, 7}};
    for (int c = 0; c < 6; ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(cols[c].head));
        grid.setColWidth(c, cols[c].width);
        grid.setColAlignment(c, cols[c].align);
        grid.setColAlignmentFixed(c, 1);
    }
    const std::vector<AccountLedgerLine> lines = ReadAccountLedger(cnn, account);
    grid.setRows(int(lines.size()) + 2);
    int r = 1;
    for (const AccountLedgerLine &l : lines) {
        grid.setTextMatrix(r, 0, l.date.isNull() ? QString() : l.date.toString());
        grid.setTextMatrix(r, 1, l.particulars);
        grid.setTextMatrix(r, 2, l.reference);
        grid.setTextMatrix(r, 3, l.debit.toString());
        grid.setTextMatrix(r, 4, l.credit.toString());
        grid.setTextMatrix(r, 5, l.balance);
        ++r;
    }
    grid.setUpdatesEnabled(true);
}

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
    grid.setRows(1);
}

AccountBalance StudentAccountBalance(db::Connection &cnn, qint64 account)
{
    AccountBalance b;
    if (account <= 0)
        return b;
    auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0) AS dr, COALESCE(SUM(Cramount), 0) AS cr "
                                       "FROM Voucherdetail WHERE Pcode = ?"),
                        {account});
    if (!rs.next())
        return b;
    const Money dr = rs.money("dr"), cr = rs.money("cr");
    if (cr <= dr)
        b.toPay = dr - cr;
    else
        b.balance = dr - cr;
    return b;
}

} // namespace raridi::fees
