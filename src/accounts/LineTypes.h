#pragma once
// What the verification tools mark on each ledger line: the kind of document it comes
// from (Billtype) and that document's number (Billno). A line left without a kind
// belongs to no document. References are matched by the rule of accounts/Postings.h.
// Each runs on the caller's connection, in the caller's transaction.

#include "db/Connection.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace raridi::accounts {

// The receipt of a line under a receipt item's adjustment reference, as SQL over
// Voucherdetail: the highest receipt number of the fee-head rows under the line's
// reference, as text, Null when there is none. `feeHeadRows` is the clause "FROM ... WHERE ..."
// that gives the receipts' fee-head rows as d1 (with d1.Sno and d1.Fromno); their
// references are found through the index on them, one look-up a line.
QString receiptOfLineSql(const QString &feeHeadRows);
// ---- the kinds of the lines account verification keeps ---------------------------------
//
// Account verification keeps the purchase lines ('P', the reference as the number), the
// lines of salaries, loans and the library (by the reference's prefix, keptPrefixes), of
// entered and deposit vouchers ('V', '0') and of a receipt item's late fine (Mno beginning
// with "L": 'L', '0'), checked in that order. The saves write the same kinds on the lines
// they post (the ledger gateway gives them, accounts/Postings.h), so that verification
// finds nothing to write on them.

// The prefixes and their kinds, in the order applied: a later one decides a reference
// that begins with several.
const std::vector<std::pair<QString, QString>> &keptPrefixes();

struct LineKind {
    QString type;                  // Billtype; empty: the line gets no kind
    std::optional<QString> number; // Billno (Null for a purchase line without a reference)
    // False when the reference or Mno holds a character outside ASCII, whose upper case
    // the database decides: the kind given is then the one ASCII upper-casing gives.
    bool certain = true;
};

// The kind a line gets, from its reference (Voucherno; none for a deposit voucher's
// lines), Mno, whether it belongs to an entered or deposit voucher (its Mno is a
// Voucher's) and whether it is a purchase line (marked Purchase).
LineKind keptLineKind(const std::optional<QString> &reference, const std::optional<QString> &mno, bool voucher,
                      bool purchaseLine = false);

// Where a line's kind is decided in SQL (a line keptLineKind is not certain of): the
// kind and number it gets, as "SELECT kind, number FROM Voucherdetail WHERE Detailno = ?"
// when purchase lines are typed (`purchase`) and vouchers are (`vouchers`).
QString keptLineKindSql(bool vouchers, bool purchase, db::Params &prefixParams);

// ---- the kinds data verification gives every line ---------------------------------------
//
// Data verification types every line by what it comes from, the first of these that holds
// deciding: the purchase mark ('P', the reference as the number); the reference's prefix,
// the last of documentPrefixes() it begins with ("MFEE12": 'D', "12"); the receipt whose
// fee-head rows name the reference, of a receipt that has items ('M', its number); an
// entered or deposit voucher its Mno names ('V', '0'). A line of none of these belongs to
// no document.

// The prefixes and their kinds, in the order applied (a later one decides).
const std::vector<std::pair<QString, QString>> &documentPrefixes();

// What the data file has to type lines by.
struct DocumentKindSources {
    bool purchase = false; // the purchase mark (Voucherdetail.Purchase)
    bool receipts = false; // the receipts, their items and fee-head rows
    bool vouchers = false; // the entered vouchers (Voucher)
};

// A line's kind as data verification gives it: `type` empty when it belongs to no document.
struct DocumentKind {
    QString type;
    std::optional<QString> number;
};

class DocumentKinds {
public:
    explicit DocumentKinds(const DocumentKindSources &sources);

    // The columns a reading of Voucherdetail takes a line's kind from (after its own
    // columns), their parameters, and the kind read back from the first of them.
    QString columns() const;
    const db::Params &columnParams() const { return columnParams_; }
    DocumentKind kindOf(const db::Recordset &rs, int first) const;

    // The lines given the kinds they have when written: each is judged again in the
    // statement that writes it, on what is saved at that moment (another desktop's save
    // since the lines were read decides); a line that belongs to no document by then is
    // left as it is.
    void typeLines(db::Connection &cnn, const std::vector<qint64> &lines) const;
    // The lines removed that belong to no document when they are removed, judged in the
    // statement that removes each (a line a save has made a document's since is kept);
    // the cash books are told first, as every writer of lines tells them. The lines removed.
    qint64 removeLinesOfNoDocument(db::Connection &cnn, const std::vector<qint64> &lines) const;

private:
    // The kind and number in SQL over Voucherdetail, each with its parameters.
    QString kindSql_, numberSql_;
    db::Params kindParams_, numberParams_;
    db::Params columnParams_;
    QString columns_;
};

} // namespace raridi::accounts
