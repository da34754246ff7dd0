#pragma once
// The ledger's one gateway for writing: every line of Voucherdetail is written, rewritten
// and removed here, as a Posting, under its document's reference (a kind prefix followed
// by the document's number: "FEE12", "MFee40", "SALE7", "OPBAL15", or a voucher's number).
//
// One rule matches a reference everywhere, in C++ and in SQL on both backends: without
// regard to case and to blanks around it (referenceSql, referenceMatch). Where several
// lines match, the one added earliest (the lowest Detailno) is the one worked on.
//
// Saving a document again posts again under the same reference: its lines are rewritten
// in place, keeping their Voucherno, Mno and Username; a line added takes the Mno and the
// operator its kind gives it (PostingKind).
//
// The operations run on the caller's connection, inside the caller's transaction, so a
// document and its lines are saved together or not at all:
//
//   db::Transaction tx(cnn);
//   ...write the admission...
//   accounts::postWithCash(cnn, {.account = studentAccount, .reference = "FEE" + no, .date = date,
//                                .debit = netFee, .credit = paid, .remarks = "Admission Fee"});
//   tx.commit();
//
// A failing statement throws db::Error; a posting without a valid date (Date::isNull)
// throws db::Error before anything is written.
//
// The reads of lines (LedgerLine) are in accounts/LedgerLines.h.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace raridi::accounts {

// The cash account: the second line of a document posted with money received.
inline constexpr qint64 kCashAccount = 1;
// The sale account (sale invoice adjustments post to it).
inline constexpr qint64 kSaleAccount = 2;

// ---- the reference rule -------------------------------------------------------------

// A reference as it is compared, in SQL for a column (or expression): blanks around it
// trimmed, upper-cased, "upper(trim(<column>))".
QString referenceSql(const QString &column);
// "upper(trim(<column>)) = upper(trim(?))": the column matches the reference bound to the
// one parameter.
QString referenceMatch(const QString &column);

// The next reference of a prefix: the prefix followed by one more than the highest
// number that follows it among the references ("MADJ" with "MADJ9" and "madj10" stored:
// "MADJ11").
QString nextReference(db::Connection &cnn, const QString &prefix);
// The same number held for this desktop in the number reservations (under
// "Voucherdetail" + the reference) until releaseReference or the save that uses it;
// nothing when it cannot be held.
std::optional<QString> reserveNextReference(db::Connection &cnn, const QString &prefix);
void releaseReference(db::Connection &cnn, const QString &reference);

// ---- postings -----------------------------------------------------------------------

// How a line is marked when it is added: what its Mno holds and whether it carries the
// operator.
enum class PostingKind {
    Document, // Mno "S" + reference, with the operator: the documents' own lines
    Unsigned, // Mno "S" + reference, no operator: library late fines, lines rebuilt by verification
    Own,      // Mno the reference itself, no operator: opening balances, salary sheets, loans
    LateFine, // Mno "L" + reference, with the operator: a receipt item's late fine
    Voucher,  // Mno the reference itself, with the operator: entered vouchers
    Deposit,  // Mno the reference itself, no Voucherno, no operator: a receipt's bank deposit voucher
};

// One ledger line as a document posts it. A field left unset is not written: a line
// rewritten keeps what it held, a line added gets the column's default (0 for the
// amounts, Null for the texts).
struct Posting {
    qint64 account = 0;                   // Pcode
    QString reference{};                  // Voucherno, stored with blanks around it trimmed
    Date date{};                          // Mdate
    std::optional<Money> debit{};         // Dramount
    std::optional<Money> credit{};        // Cramount
    std::optional<QString> remarks{};     // Remarks
    PostingKind kind = PostingKind::Document;
    bool purchase = false;                // the purchase line of a purchase invoice (Purchase = 1)
    std::optional<QString> side{};        // Type: "DR" or "CR"
    std::optional<qint64> voucherType{};  // Vchtype
    std::optional<qint64> position{};     // VchPos: the voucher line it belongs to
    std::optional<QString> billType{};    // Billtype and Billno, as verification types the lines
    std::optional<QString> billNo{};
};

// Every line written here names an account that exists: a posting to account 0 (no
// account) or to a number no account has throws db::Error in plain words ("The ledger
// line of MFee12 names no account: it is not saved.") before anything of it is written,
// so the caller's document is refused with it, its transaction rolled back. post, add,
// replaceLines and the document writes of DocumentPostings.h check through this. Inside
// a transaction the accounts are taken as masters the lines name (common/References.h):
// an account's deletion at that moment waits for the save and then finds its lines, or
// the save waits for the deletion and then finds the account gone.
void requireAccounts(db::Connection &cnn, const std::vector<const Posting *> &postings);
void requireAccounts(db::Connection &cnn, const std::vector<Posting> &postings);

// Which line of the reference a posting rewrites.
enum class LineMatch {
    Reference, // the reference's earliest line, whatever its account
    Account,   // the reference's earliest line on the posting's account
    Purchase,  // the reference's purchase line
};

// The Mno a posting's line carries, by its kind: "S" + the reference for a document's
// line, "L" + the reference for a late fine, the reference itself for the rest.
QString postingMno(const Posting &p);

// Writes the posting over the line it matches, or adds it when none does; `besides` (a
// Detailno) is never the line taken. Returns the line's Detailno.
qint64 post(db::Connection &cnn, const Posting &posting, LineMatch match, std::optional<qint64> besides = {});
// Adds the lines as they are, in their order (many at once: a salary sheet, a voucher,
// a verification run).
void add(db::Connection &cnn, const std::vector<Posting> &postings);
// The same when the caller has told the cash books (cashChangedForReference) from the
// first day of the lines' references already: `cashNoted` true tells them nothing more.
void add(db::Connection &cnn, const std::vector<Posting> &postings, bool cashNoted);

// Puts the postings in the place of the lines `replaced` names (Detailnos, ascending),
// leaving the ledger as removing those lines and then adding the postings would: the
// postings' lines follow every other line, in the postings' order, and hold what add()
// writes. A replaced line after every other line that already holds its posting's
// values, in its place, is left as it is; one that holds other values is written again
// under its own Detailno; the rest are removed and the postings left over are added.
// A ledger that is already right is only read.
void replaceLines(db::Connection &cnn, const std::vector<qint64> &replaced, const std::vector<Posting> &postings);

// Removes every line of the reference, whatever its account.
void removeReference(db::Connection &cnn, const QString &reference);
// Removes the reference's line that `match` picks (for LineMatch::Account, on `account`).
void removeLine(db::Connection &cnn, const QString &reference, LineMatch match, qint64 account = 0);
// Removes the lines of an entered or deposit voucher (by Mno, the same rule).
void removeVoucherLines(db::Connection &cnn, const QString &voucherNo);
// Sets the voucher line position of a voucher's lines at one position to another.
void moveVoucherLines(db::Connection &cnn, const QString &voucherNo, qint64 fromPosition, qint64 toPosition);

// ---- the documents' postings ----------------------------------------------------------

// The party line (the reference's earliest line) with the debit and the credit; with a
// credit other than 0 also the cash line (the reference's other line on account 1),
// whose debit carries the credit. With a credit of 0 an earlier cash line of the
// reference is removed: the money is no longer received with the document.
void postWithCash(db::Connection &cnn, const Posting &party);
// Removes the reference's line on the account and its cash line.
void removeWithCash(db::Connection &cnn, qint64 account, const QString &reference);

// An adjustment voucher under its reference (a receipt item's "MADJ12", a discount's
// "FDIS3"): the account's credit line with the remarks, and a debit line without remarks
// for each account of `debits` (0 is the cash account), each written over its earlier
// line on that account.
void postAdjustment(db::Connection &cnn, qint64 account, const QString &reference, const Date &date, Money credit,
                    const QString &remarks, const std::map<qint64, Money> &debits = {});

// The account's opening-balance line, reference "OPBAL" followed by the account number,
// remarks "OPENING BALANCE", no operator; written also when both openings are 0.
QString openingReference(qint64 account);
void PostOpeningBalance(db::Connection &cnn, qint64 account, Money creditOpening, Money debitOpening,
                        const Date &date);
void RemoveOpeningBalance(db::Connection &cnn, qint64 account);

} // namespace raridi::accounts
