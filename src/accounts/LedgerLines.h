#pragma once
// The ledger's one gateway for reading lines: every statement, grid and register that
// shows ledger lines one by one (the student, party and employee ledgers, the receipt
// screen's account grid, the transfer certificate's ledger) reads them as LedgerLine,
// with Money amounts and the running balance as Money; each makes its own text where it
// shows them. Writing is in accounts/Postings.h; sums grouped for books and registers
// are read in their own areas.

#include "common/AppState.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace raridi::db {
class Connection;
class Recordset;
}
namespace raridi::ui {
class FlexGrid;
}

namespace raridi::accounts {

// One ledger line as it is read, with the balance after it.
struct LedgerLine {
    qint64 lineNo = 0;     // Voucherdetail.Detailno
    qint64 account = 0;    // Pcode
    Date date;             // Mdate
    QString source;        // Mno as stored
    QString reference;     // the display reference ("DBILL::312"), the drill-down key
    QString voucherNo;     // Voucherno (the invoice number of a purchase line)
    QString remarks;
    Money debit;           // Dramount
    Money credit;          // Cramount
    bool debitNull = false;
    bool creditNull = false;
    bool purchase = false; // Purchase flag
    bool sale = false;     // Sale flag
    bool hasVoucher = false; // a Voucher row carries Mno
    QString mop;           // Voucher.Mop
    QString mopNo;         // Voucher.Mopno
    Money balance;         // debits less credits of the lines up to this one, in the order given
};

// The columns a LedgerLine is read from, of the ledger table under `alias` ("D.Detailno,
// D.Pcode, ..."), and the line read from a row that begins with them.
QString ledgerLineColumns(const QString &alias);
LedgerLine ledgerLineFromRow(const db::Recordset &rs);
inline constexpr int kLedgerLineColumnCount = 10;

// Sets each line's balance: the debits less the credits up to it, in the vector's order.
void runBalances(std::vector<LedgerLine> &lines);

// The lines of an account by date (the lines of one date in the order added) with
// their balances; none for an account of 0 or less.
std::vector<LedgerLine> accountLines(db::Connection &cnn, qint64 account);
// The lines of a document's reference (the rule of accounts/Postings.h), in the order added.
std::vector<LedgerLine> referenceLines(db::Connection &cnn, const QString &reference);

// The debit and credit totals of an account's lines.
struct AccountTotals {
    Money debit;
    Money credit;
};
AccountTotals accountTotals(db::Connection &cnn, qint64 account);

// Whether an entered or deposit voucher has lines (by their Mno, the reference rule).
bool voucherHasLines(db::Connection &cnn, const QString &voucherNo);

// Whether the account has a line under another reference than `reference` (its opening
// balance's, the admission fee's): such an account is in use and cannot be deleted.
bool hasLinesBesides(db::Connection &cnn, qint64 account, const QString &reference);
// The same with several references of the account's own (an admission's fee and its
// opening dues).
bool hasLinesBesides(db::Connection &cnn, qint64 account, const QStringList &references);

// The ledger of one account in a grid with its running balance: the student's account on
// the money receipt screen and on the transfer certificate. Layout: DATE, PARTICULARS,
// BILL/VCH NO. (hidden: the line's reference, for opening its document), DR AMOUNT,
// CR AMOUNT, BALANCE ("1250.00 Dr", a zero balance "0.00 Cr"), one heading row, lines
// by date, and one empty row below the last line. An account of 0 or less leaves the
// heading and one empty row.
void FillAccountLedgerGrid(ui::FlexGrid &grid, qint64 account, db::Connection &cnn = common::Cnn());

} // namespace raridi::accounts
