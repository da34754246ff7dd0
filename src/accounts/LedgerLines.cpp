/*
 * Reads rows of Voucherdetail as LedgerLine values and answers the sums and yes-or-no questions
 * asked about them. A list of lines goes one way: a condition picks the rows, each row is turned
 * into a LedgerLine by column position, and the balances are then run over the whole list in its
 * order. The account grid is filled from such a list, so it shows those balances and adds up
 * nothing itself.
 */
#include "accounts/LedgerLines.h"

#include "accounts/LedgerText.h"
#include "accounts/Postings.h"
#include "db/Connection.h"
#include "masters/RowReading.h"
#include "ui/FlexGrid.h"

namespace raridi::accounts {

namespace {

// `where` goes into the SQL as it stands and carries the ORDER BY too, since the row order decides
// every balance. It must name the table as D; values belong in `params`.
std::vector<LedgerLine> readLines(db::Connection &cnn, const QString &where, const db::Params &params)
{
    std::vector<LedgerLine> lines;
    auto rs = cnn.query(QStringLiteral("SELECT ") + ledgerLineColumns(QStringLiteral("D"))
                            + QStringLiteral(" FROM Voucherdetail D WHERE ") + where,
                        params);
    while (rs.next())
        lines.push_back(ledgerLineFromRow(rs));
    runBalances(lines);
    return lines;
}

} // namespace

QString ledgerLineColumns(const QString &alias)
{
    // The order here is a contract with ledgerLineFromRow, which reads by position: a column added
    // or moved must change there and in kLedgerLineColumnCount as well.
    QStringList cols;
    for (const char *c : {"Detailno", "Pcode", "Mdate", "Mno", "Voucherno", "Remarks", "Dramount", "Cramount", "Purchase", "Sale"})
        cols << alias + QLatin1Char('.') + QString::fromLatin1(c);
    return cols.join(QStringLiteral(", "));
}

LedgerLine ledgerLineFromRow(const db::Recordset &rs)
{
    LedgerLine l;
    masters::readFields(rs, l.lineNo, l.account, l.date, l.source, l.voucherNo, l.remarks);
    // Whether an amount was null is kept beside it, so a caller can tell a missing amount from an
    // entered one.
    l.debitNull = rs.isNull(6);
    l.creditNull = rs.isNull(7);
    l.debit = rs.money(6);
    l.credit = rs.money(7);
    l.purchase = rs.integer(8) != 0;
    l.sale = rs.integer(9) != 0;
    return l;
}

void runBalances(std::vector<LedgerLine> &lines)
{
    // A debit of 100 followed by a credit of 30 gives balances of 100 and then 70. Balances
    // already in the lines are overwritten.
    Money running;
    for (LedgerLine &l : lines) {
        running = running + l.debit - l.credit;
        l.balance = running;
    }
}

std::vector<LedgerLine> accountLines(db::Connection &cnn, qint64 account)
{
    if (account <= 0)
        return {};
    // Detailno settles the order within one date, so the running balances come out the same on
    // each reading.
    return readLines(cnn, QStringLiteral("D.Pcode = ? ORDER BY D.Mdate, D.Detailno"), {account});
}

std::vector<LedgerLine> referenceLines(db::Connection &cnn, const QString &reference)
{
    // There is no condition on Pcode, so the balance runs across all the accounts the document
    // posted to.
    return readLines(cnn, referenceMatch(QStringLiteral("D.Voucherno")) + QStringLiteral(" ORDER BY D.Detailno"), {reference});
}

AccountTotals accountTotals(db::Connection &cnn, qint64 account)
{
    AccountTotals t;
    // SUM over no rows is null; COALESCE makes it 0 for an account without lines.
    auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(Dramount), 0), COALESCE(SUM(Cramount), 0) FROM Voucherdetail "
                                       "WHERE Pcode = ?"),
                        {account});
    if (rs.next()) {
        t.debit = rs.money(0);
        t.credit = rs.money(1);
    }
    return t;
}

bool voucherHasLines(db::Connection &cnn, const QString &voucherNo)
{
    return cnn.query(QStringLiteral("SELECT 1 FROM Voucherdetail WHERE ") + referenceMatch(QStringLiteral("Mno")), {voucherNo})
        .next();
}

bool hasLinesBesides(db::Connection &cnn, qint64 account, const QString &reference)
{
    // MIN returns a row even when nothing matches, holding null, hence the double test below.
    // COALESCE makes a null Voucherno comparable; without it such a line would drop out of the
    // `<>` test.
    const QVariant line = cnn.scalar(QStringLiteral("SELECT MIN(Detailno) FROM Voucherdetail WHERE Pcode = ? AND COALESCE(")
                                         + referenceSql(QStringLiteral("Voucherno"))
                                         + QStringLiteral(", '') <> upper(trim(?))"),
                                     {account, reference});
    return line.isValid() && !line.isNull();
}

bool hasLinesBesides(db::Connection &cnn, qint64 account, const QStringList &references)
{
    QStringList marks;
    // The account comes first because its marker stands before those of the references.
    db::Params params{account};
    for (const QString &r : references) {
        marks << QStringLiteral("upper(trim(?))");
        params.push_back(r);
    }
    // With no references to leave out, any line of the account counts, and an empty NOT IN list is
    // avoided.
    if (marks.isEmpty())
        return cnn.query(QStringLiteral("SELECT 1 FROM Voucherdetail WHERE Pcode = ?"), {account}).next();
    const QVariant line = cnn.scalar(QStringLiteral("SELECT MIN(Detailno) FROM Voucherdetail WHERE Pcode = ? AND COALESCE(")
                                         + referenceSql(QStringLiteral("Voucherno")) + QStringLiteral(", '') NOT IN (")
                                         + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                     params);
    return line.isValid() && !line.isNull();
}

void FillAccountLedgerGrid(ui::FlexGrid &grid, qint64 account, db::Connection &cnn)
{
    // Painting stays off until the end of the fill, so a return added in between must turn it on
    // again.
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
    const std::vector<LedgerLine> lines = accountLines(cnn, account);
    // Three lines give five rows: the heading, rows 1 to 3 and the empty row 4.
    grid.setRows(int(lines.size()) + 2);
    int r = 1;
    for (const LedgerLine &l : lines) {
        grid.setTextMatrix(r, 0, l.date.isNull() ? QString() : l.date.toString());
        grid.setTextMatrix(r, 1, l.remarks.toUpper());
        grid.setTextMatrix(r, 2, l.source);
        grid.setTextMatrix(r, 3, l.debit.toString());
        grid.setTextMatrix(r, 4, l.credit.toString());
        grid.setTextMatrix(r, 5, balanceText(l.balance, ZeroSide::Cr));
        ++r;
    }
    grid.setUpdatesEnabled(true);
}

} // namespace raridi::accounts
