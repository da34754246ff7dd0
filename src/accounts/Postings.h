#pragma once
// The automatic ledger lines of the documents: every document that moves money writes
// its Voucherdetail lines through these routines, under its own reference (a kind
// prefix followed by the document's number: "FEE12", "MFee40", "SALE7", "OPBAL15").
//
// A line keeps the reference in Voucherno and "S" followed by it in Mno (an
// opening-balance line keeps the reference itself in Mno). Saving a document again
// posts again under the same reference: its lines are rewritten in place, keeping
// their Voucherno, Mno and Username. A reference matches without regard to case and
// to blanks around it; where several lines match, the one added earliest (the lowest
// Detailno) is the one worked on.
//
// The routines run on the caller's connection, inside the caller's transaction, so a
// document and its lines are saved together or not at all:
//
//   db::Transaction tx(cnn);
//   ...write the admission...
//   accounts::PostDocumentToLedger(cnn, studentAccount, "FEE" + no, date, paid, netFee,
//                                  "Admission Fee");
//   tx.commit();
//
// A failing statement throws db::Error; a blank or invalid date (Date::isNull) throws
// db::Error before anything is written.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>

namespace raridi::accounts {

// The cash account: the second line of a document posted with money received.
inline constexpr qint64 kCashAccount = 1;
// The sale account (sale invoice adjustments post to it).
inline constexpr qint64 kSaleAccount = 2;

// The party line (found by the reference alone) with the debit and the credit; with a
// credit other than 0 also the cash line (the reference on account 1), whose debit
// carries the credit. With a credit of 0 an earlier cash line of the reference is
// removed: the money is no longer received with the document.
void PostDocumentToLedger(db::Connection &cnn, qint64 account, const QString &reference, const Date &date,
                          Money credit, Money debit, const QString &remarks);
// Removes the reference's party line on the account and its cash line.
void RemoveDocumentLedgerLines(db::Connection &cnn, qint64 account, const QString &reference);

// The one purchase-flagged line of the reference (found by the reference and the flag).
void PostPurchaseLedgerLine(db::Connection &cnn, qint64 account, const QString &reference, Money credit,
                            Money debit, const Date &date, const QString &remarks);
// Removes it (a deleted purchase).
void RemovePurchaseLedgerLine(db::Connection &cnn, const QString &reference);

// The account's credit (or debit) line under an adjustment voucher; the other side is
// not written. A debit line for account 0 goes to the cash account.
void PostCreditAdjustmentLine(db::Connection &cnn, qint64 account, const QString &reference, Money credit,
                              const Date &date, const QString &remarks);
void PostDebitAdjustmentLine(db::Connection &cnn, const QString &reference, const Date &date, Money debit,
                             const QString &remarks, qint64 account);

// Removes the account's earliest line of the reference.
void RemoveLedgerLine(db::Connection &cnn, qint64 account, const QString &reference);
void RemoveAdjustLedgerLine(db::Connection &cnn, qint64 account, const QString &reference);

// The account's opening-balance line, reference "OPBAL" followed by the account number,
// remarks "OPENING BALANCE", no user; written also when both openings are 0.
QString openingReference(qint64 account);
void PostOpeningBalance(db::Connection &cnn, qint64 account, Money creditOpening, Money debitOpening,
                        const Date &date);
void RemoveOpeningBalance(db::Connection &cnn, qint64 account);

// The staff documents (salary sheets "ESALARY" + number, loans "ELOAN" + number): the
// account's line of the reference is rewritten, or a line added whose Mno is the
// reference itself, without an operator.
void PostSalaryLedgerLine(db::Connection &cnn, qint64 account, const QString &reference, const Date &date, Money credit,
                          Money debit, const QString &remarks);
// Removes every line of the reference, whatever its account.
void RemoveSalaryLedgerLines(db::Connection &cnn, const QString &reference);

} // namespace raridi::accounts
