#pragma once
// What the verification tools mark on each ledger line: the kind of document it comes
// from (Billtype) and that document's number (Billno). A line left without a kind
// belongs to no document. References are matched by the rule of accounts/Postings.h.
// Each runs on the caller's connection, in the caller's transaction.

#include <QString>
#include <utility>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

// Every line: no kind (''), number '0'.
void clearLineTypes(db::Connection &cnn);
// The lines of entered vouchers (their Mno is a Voucher's): 'V'.
void typeVoucherLines(db::Connection &cnn);
// The lines whose reference begins with the prefix: the type, and the rest of the
// reference as the number ("MFEE12": 'D', "12").
void typeReferencePrefix(db::Connection &cnn, const QString &prefix, const QString &type);
// The purchase lines: 'P', the reference as the number.
void typePurchaseLines(db::Connection &cnn);
// The lines under a receipt item's adjustment reference: 'M' and the highest receipt
// number of its fee-head rows. `feeHeadRows` is the clause "FROM ... WHERE ..." that
// gives the receipts' fee-head rows as d1 (with d1.Sno and d1.Fromno).
void typeReceiptLines(db::Connection &cnn, const QString &feeHeadRows);
// The lines still without a kind whose Mno begins with "L" (a receipt item's late fine): 'L'.
void typeLateFineLines(db::Connection &cnn);
// The kinds that clearLineTypes, then typeVoucherLines (when `vouchers`),
// typeReferencePrefix for each of `prefixes` in turn, typeLateFineLines and
// typePurchaseLines (when `purchase`) would leave on the lines that get one; only the
// lines whose kind or number changes are written. Returns the lines that get no kind
// (Detailnos, ascending): they are left as they are.
std::vector<qint64> typeKeptLines(db::Connection &cnn, bool vouchers, const std::vector<std::pair<QString, QString>> &prefixes,
                                  bool purchase);
// Removes the lines left without a kind.
void removeUntypedLines(db::Connection &cnn);

} // namespace raridi::accounts
