#pragma once
// Display references of ledger lines and the opening of the document behind them.
//
// Every ledger line (Voucherdetail) keeps in Mno the voucher number that posted it, or,
// for an automatic posting, a source text made of a kind prefix and the document's
// number ("SMFee312", "SPURCHASE17", "OPBAL45"). The ledgers, cash books and day books
// show it as a reference "<code>::<number>" ("DBILL::312") and open the document behind
// it on a double-click or Enter.
//
// Document screens register an opener under the reference code with
// ui::ScreenRegistry::registerDocumentOpener(code, screenMenuKey, fn(docNo, caller, mode));
// the codes are the constants of DocKind below. OpenVoucherRefDocument calls them in
// mode 1 (show the one document, modally, over the calling screen), after the open
// guard has let the operator use the document's screen.

#include <QString>

class QWidget;

namespace raridi::db {
class Connection;
}

namespace raridi::common {

// Document codes of the references, which are also the document kinds under which the
// openers register.
namespace DocKind {
inline constexpr const char *MoneyReceipt = "RCP";     // money receipt
inline constexpr const char *Voucher = "VCH";          // entered voucher (plain number)
inline constexpr const char *Purchase = "PUR";         // purchase invoice
inline constexpr const char *Sale = "SALE";            // sale invoice
inline constexpr const char *Salary = "ESAL";          // salary preparation
inline constexpr const char *DemandBill = "DBILL";     // monthly demand bill
inline constexpr const char *FeeDiscount = "DIS";      // fee discount entry
inline constexpr const char *Admission = "ADM";        // student admission
inline constexpr const char *OpeningBalance = "OPBAL"; // account master, number = account code
} // namespace DocKind

// The message shown when a reference names no document that can be opened.
inline constexpr const char *kDocumentNotFound = "Document Not Found !!!";

// The display reference of a ledger line's source text (its Mno). The source is
// trimmed in place. Recognised prefixes, first match wins:
//   "OPBAL" (exact case)           -> "OPBAL::" + rest
//   "SFEE"                         -> "ADM::" + rest
//   "SOPDUE"                       -> "ADM::" + rest (an admission's opening dues)
//   "SMFEE"                        -> "DBILL::" + rest
//   "SFDIS"                        -> "DIS::" + rest
//   "SSALE"                        -> "SALE::" + rest
//   "ESALARY"                      -> "ESAL::" + rest
//   "SPURCHASE" or "PURCHASE"      -> "PUR::" + rest
//   "SAADJ", "SMADJ", "SSADJ"      -> "RCP::" + the receipt that carries the adjustment
// (all but OPBAL compared without regard to case). Anything else is returned trimmed.
// The receipt of an adjustment is looked up in moneydetail on cnn; when none carries
// it (or the look-up fails) the result is "RCP::" alone.
QString SourceToVoucherRef(QString &source, db::Connection &cnn);
QString SourceToVoucherRef(const QString &source, db::Connection &cnn);

// The receipt number (moneydetail.Sno) whose Fromno equals the trimmed code without
// its first character; empty when there is none or the table cannot be read.
QString FindReceiptNoByFromNo(const QString &code, db::Connection &cnn);

// The document code of a reference: the text before its first ':', untrimmed; "VCH"
// when there is no ':' or only blanks stand before it.
QString GetVoucherRefType(const QString &reference);

// The number of a reference: the text after its last ':', untrimmed; the whole text
// when there is no ':' or only blanks follow it.
QString GetVoucherRefNumber(const QString &reference);

// What OpenVoucherRefDocument would open: the kind and the trimmed number. ok is false
// when the reference carries no usable number (a code followed by nothing, such as
// "RCP::" of an adjustment whose receipt was not found) or its code is not a document
// code; kind is then what was read.
struct VoucherRefTarget {
    QString kind;
    QString number;
    bool ok = false;
};
VoucherRefTarget ResolveVoucherRef(const QString &reference);

// Opens the document behind a reference in view mode over the owner window (the
// opener registered for its code, called with the number, the owner and mode 1). A
// reference without a number, or whose kind has no opener, gives the message
// "Document Not Found !!!" (an opener itself says so when the number names no
// document). A code that is not a document code opens nothing and says nothing.
// Returns whether an opener was called or the guard refused the operator its screen.
bool OpenVoucherRefDocument(QWidget *owner, const QString &reference);

} // namespace raridi::common
