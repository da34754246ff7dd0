#pragma once
// The receipt core: what every screen that settles a student's open items shares (the
// money receipt, the monthly fee receipt, the fee discount entries).
//
// An open item is one document the student owes on, told by its type:
//   "M"  demand bill           StudentFeestruct / StudentFeestructdetail (by Lineid)
//   "A"  admission fee         Admissionfee / AdmissionFeedetail (by Lineno)
//   "OM" old fee bill          Openingbalance row (type 'M') of the student; OpFee header
//   "OS" old invoice           Openingbalance row (type 'S') of the student; OpSale header
//   "S"  sale invoice          Sale (the invoice is its own single line)
//
// Paid is kept at two levels: the fee-head lines and the document's header. The
// write-back moves both, always inside the caller's transaction, and never lets a Paid
// fall below 0 (a Null Paid counts as 0). A sale invoice's Paid moves once: at the line
// level, the header level leaves it alone. Old bills and invoices are matched by number
// and student, since their numbers repeat across students, and each of their rows by its
// fee head (an old invoice may be kept in rows of several heads under one number).
//
//   db::Transaction tx(cnn);
//   fees::TakeBackSourceLinePaid(cnn, doc, feeHead, amount, fees::PaidMove::Add);   // throws DuesExceeded
//   fees::UpdateSourceDocumentPaid(cnn, doc, amount, fees::PaidMove::Add);
//   tx.commit();

#include "accounts/Postings.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace raridi::fees {

enum class PaidMove { Add, TakeBack };

// The document behind one receipt item, with the student who owes it.
struct SourceDocument {
    QString type;          // "M", "A", "OM", "OS", "S"
    qint64 number = 0;     // bill, admission, old bill or invoice number
    qint64 admissionNo = 0; // the student (old bills and invoices are found by it)
    qint64 account = 0;     // the student's ledger account (sale invoices, OpSale)
};

// The item types a receipt knows; "OM" and "OS" are told apart from "M" and "S".
bool isKnownItemType(const QString &type);
// Items whose money is spread over fee heads (the fee-head adjustment): "M", "A", "OM".
bool isFeeHeadItemType(const QString &type);

// An amount that does not fit in what a document still owes. `dues` is what the fee
// head (or the invoice) still owes; what() is the screen's message
// "Adjust Amount Cannot Be More Than <dues> ???".
class DuesExceeded : public std::runtime_error {
public:
    explicit DuesExceeded(Money dues);
    Money dues;
};

// What a fee head of the document still owes (charge less paid over its lines; a head
// of "S"/"OS" is the whole invoice and `feeHead` is not used).
// Of an old bill or invoice, what is left once her opening credits took their share of
// it (openingCreditOnHead), never below 0.
Money SourceHeadDues(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead);

// What a pupil's opening credits (the Cr amounts of her Openingbalance rows: an advance,
// or what she paid before on an old bill) pay on her old bills and invoices still owing,
// as her ledger holds it: set against their dues oldest first (by date, an item without
// a date first, then by number; an old invoice before an old bill of the same date and
// number) until spent. A table of Admissionno, Kind ('M' an old bill, 'S' an old
// invoice), Sno and Paidbefore, one row for each item still owing of a pupil with
// credits, to join; with `onePupil` only one pupil's, her admission number given twice
// as the parameters. The money receipt's open items, its save's check of what an item
// still owes and the fee outstanding registers all read it.
QString openingCreditSharesSql(bool onePupil);
// The share of one old bill or invoice ("OM", "OS"; any other item: 0).
Money openingCreditShare(db::Connection &cnn, const SourceDocument &doc);
// An old bill's share spread over its fee heads still owing, in the order the receipt
// shows them (by name, then number), each up to its dues: (fee head, share) for each.
std::vector<std::pair<qint64, Money>> openingCreditOnHeads(db::Connection &cnn, const SourceDocument &doc);
// The share that falls on one fee head of an old bill (openingCreditOnHeads), or on an old
// invoice as a whole (`feeHead` not used); any other item: 0.
Money openingCreditOnHead(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead);

// The Paid of one fee head's lines of the document. Add fills the head's lines in
// line order, each up to its charge, and throws DuesExceeded (before writing anything)
// when the amount is more than the head still owes (SourceHeadDues: less what her
// opening credits pay on it); each line's update checks the charge again, and the lines
// of an item her credits pay on are read again after the writes, so that another
// desktop's payment in between is refused, not overpaid. TakeBack empties the lines in reverse line order, none below 0 (a carried
// row none below what was paid on it before the year, its Carriedpaid); what is more
// than they hold is dropped. A negative or zero amount does nothing; a document
// or head that has no line does nothing for TakeBack and throws DuesExceeded(0) for Add.
// A line read here that its write then no longer finds (another desktop removed it
// meanwhile) throws db::Contention: the caller's save is undone whole and run again by
// db::retrying on the lines as they then stand, never committed without that write.
void TakeBackSourceLinePaid(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead, Money amount,
                            PaidMove move);

// The Paid of the document's header row: Admissionfee, StudentFeestruct, OpFee (of the
// same student), OpSale (of the same account). Not below 0. A sale invoice, an unknown
// type or a missing row: nothing.
void UpdateSourceDocumentPaid(db::Connection &cnn, const SourceDocument &doc, Money amount, PaidMove move);

// The next adjustment voucher number of a prefix ("MADJ" gives MADJ1, then MADJ10 after
// MADJ9): the prefix followed by one more than the highest number that follows it in the
// ledger's references (accounts::nextReference). Reserves nothing.
QString GetNextAdjustmentVoucherNo(db::Connection &cnn, const QString &prefix);
// The same number, held for this run of the program (released with
// accounts::releaseReference); nothing when it cannot be held.
std::optional<QString> ReserveAdjustmentVoucherNo(db::Connection &cnn, const QString &prefix);
// A receipt back from the recycle bin posts again under the adjustment voucher numbers
// it was saved with (its items' and `receiptVoucher`, a monthly receipt's own): each is
// taken again by the rule of the numbers (common::TakeKeyInSave), inside the restore's
// transaction, before anything is posted. One that another receipt, voucher or screen has
// now refuses the restore (db::Error "Adjustment Voucher No. MADJ4 Is In Use"): its lines
// are never posted over, nor taken for the restored receipt's.
void TakeBackAdjustmentVoucherNos(db::Connection &cnn, qint64 receiptNo, const QString &receiptVoucher = {});
// The prefix of an item's adjustment numbers: "SAdj" for invoices, else the item's
// letter ("A" admission, "M" bills and old bills) followed by the school's adjustment
// prefix ("ADJ" when blank).
QString adjustmentPrefix(const QString &itemType, const QString &schoolPrefix);

// ---- Receipt items ------------------------------------------------------------------------

// One fee head of an item as the receipt applies money to it.
struct ItemHead {
    qint64 feeHead = 0; // Party.Pcode (2, the sale account, for invoices)
    QString name;
    Money gross, paid, dues, adjust;
};

// The late fine of an item, as the fee-head adjustment settled it.
struct ItemLateFine {
    Date dueDate;
    qint64 dueDays = 0;
    Money rate;
    QString period; // "1 Day", "<=30 Days"
    Money amount, excuse, paid;
    qint64 account = 0; // the plan's fine account
};

// One open item settled by a receipt: its figures before the receipt, the money applied
// and how it falls on the fee heads.
struct ReceiptItem {
    QString type;
    qint64 number = 0;
    Date date;             // the item's own date
    QString particulars;   // "FEE OF APRIL", "ADMISSION FEE", "SALE INVOICE - 12"
    Money gross, paid, dues, adjust;
    QString voucherNo;     // adjustment voucher number (Fromno)
    std::vector<ItemHead> heads;
    ItemLateFine lateFine;
};

// Who pays and when, for the ledger lines of the items.
struct ReceiptPosting {
    qint64 receiptNo = 0;
    qint64 admissionNo = 0;
    qint64 studentAccount = 0;
    Date date;
    QString paymentRemarks; // "Payment By Cash"
};

// Writes one item of a receipt inside the caller's transaction: each head's Adjust onto
// the source lines (DuesExceeded when above the head's dues), the header Paid, the
// Moneydetail1 rows (heads with Adjust > 0), the Moneydetail row with the late fine,
// the settlement lines "S"+N (one debit per account, summed; the student's credit of the
// item's Adjust) and the late-fine lines "L"+N when a fine is paid. An item whose heads
// do not add up to its Adjust throws std::invalid_argument ("Adjust Amount Must Equal
// Fee Head Total ???"); a zero item writes nothing.
void WriteReceiptItem(db::Connection &cnn, const ReceiptPosting &posting, const ReceiptItem &item);

// The late-fine lines of an item whose fine was paid (`paid` above zero; none else),
// under its adjustment voucher `reference`: the fine charged to the student and paid by
// him, and the fine account's share. What WriteReceiptItem adds, and what the receipts'
// postings of the receipt import add with the receipts' own lines.
std::vector<accounts::Posting> LateFineLines(const QString &reference, const Date &date, qint64 studentAccount,
                                             qint64 fineAccount, Money paid, const QString &particulars,
                                             const QString &paymentRemarks);

// Takes back every item of a receipt inside the caller's transaction: the heads' Paid,
// the headers' Paid, the ledger lines under each item's voucher number, and the rows of
// Moneydetail1 and Moneydetail. `admissionNo` and `studentAccount` are the receipt's
// student (the stored rows do not carry them).
void TakeBackReceiptItems(db::Connection &cnn, qint64 receiptNo, qint64 admissionNo, qint64 studentAccount);

// What taking a receipt back moves of its documents' Paid, read from its stored rows, so
// that a caller may move it later in its transaction (the receipt import moves the bills'
// under its short hold of the paid amounts): its fee-head rows' and its items', each with
// the adjustment voucher its ledger lines stand under.
struct PaidTakeBack {
    struct Head {
        SourceDocument doc;
        qint64 feeHead = 0;
        Money adjust;
        QString voucherNo;
    };
    struct Item {
        SourceDocument doc;
        Money adjust;
        QString voucherNo;
    };
    std::vector<Head> heads;
    std::vector<Item> items;
};
PaidTakeBack ReadPaidTakeBack(db::Connection &cnn, qint64 receiptNo, qint64 admissionNo, qint64 studentAccount);
// Takes the Paid back (TakeBackSourceLinePaid, UpdateSourceDocumentPaid), heads first.
void TakeBackPaid(db::Connection &cnn, const PaidTakeBack &paid);

// Writes again the items of a receipt whose rows are back from the recycle bin (the
// delete took its items back): each item with an amount is taken off the stored rows
// and written as the save writes it, so that its documents' Paid and its ledger lines
// come back. A student's account that is gone, or an item that no longer fits what its
// document owes, throws db::Error naming it.
void ReplayReceiptItems(db::Connection &cnn, const ReceiptPosting &posting);

// The items stored with a receipt, in written order, with their heads (named from Party).
std::vector<ReceiptItem> LoadReceiptItems(db::Connection &cnn, qint64 receiptNo);

// Deletes every ledger line whose reference is the voucher number (blank: nothing).
void RemoveAdjustmentVoucherLines(db::Connection &cnn, const QString &voucherNo);

// The part of the receipts' OS items on its invoice that a carried invoice's row takes, as
// an SQL expression over the statement's row of Openingbalance (by that name): the rows of
// one invoice (one, or one a fee head) are filled in head order, each up to what it owed
// at the year's start (less its Carriedpaid, where the file keeps that), the last taking
// what is more, as the receipt's write-back fills them.
QString carriedInvoiceRowShare(bool keepsCarriedPaid);

} // namespace raridi::fees
