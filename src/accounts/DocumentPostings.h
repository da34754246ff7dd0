#pragma once
// What each kind of document posts to the ledger: one rule per kind, giving the
// document's lines under its reference as values (Posting), and one way to write them.
//
// The document's save posts through its rule (postDocument), and account verification
// writes the ledger again through the same rules (replaceDocumentLines): a change to
// how a document posts is a change here, and the next verification keeps it.
//
//   db::Transaction tx(cnn);
//   ...write the sale...
//   accounts::postDocument(cnn, accounts::salePosting(serial, buyer, date, payable, paidAtCounter));
//   tx.commit();
//
// A document's lines under its reference are its own lines: those whose Mno is the one
// its kind gives ("S" + the reference, or the reference itself for an opening balance).
// Other lines under the same reference (a receipt item's late fine, Mno "L" + the
// reference) are not the document's and are left alone.

#include "accounts/Postings.h"

#include <QString>
#include <map>
#include <vector>

namespace raridi::accounts {

// A document's lines, in the order the document writes them, under one reference.
struct DocumentPosting {
    QString reference;
    std::vector<Posting> lines; // none: the document posts nothing (its lines go)
    // rebuildLedger: the document cannot be posted (an account of its lines is gone);
    // the lines stored under its reference stay as they are.
    bool leftAsStored = false;
};

// ---- the rules ------------------------------------------------------------------------

// An account's opening balance: "OPBAL" + the account, "OPENING BALANCE", no operator,
// on the debit side when there is a debit opening; the line is there also when both
// openings are 0.
DocumentPosting openingBalancePosting(qint64 account, Money creditOpening, Money debitOpening, const Date &date);

// A demand bill: "MFee" + the bill number, the student debited with the gross,
// "FEE FOR MONTH " + the fee month's name.
QString demandBillReference(qint64 bill);
DocumentPosting demandBillPosting(qint64 bill, qint64 studentAccount, const Date &date, Money gross, const QString &feeMonthName);

// An admission's fee: "FEE" + the admission number, the student debited with the net
// admission fee (0 for an admission without fee lines), "Admission Fee".
QString admissionFeeReference(qint64 admissionNo);
DocumentPosting admissionFeePosting(qint64 admissionNo, qint64 studentAccount, const Date &date, Money netFee);
// A pupil admitted in an earlier year than the data file's (her admission dated before
// the file's first day, Dt.Fromyear; a date typed anew must lie in the year, so only the
// year closing brings such an admission): the closing carried her admission fee, paid or
// not, in her account's opening balance and in the fee's Paid. This year's ledger holds
// no line of it, and its Paid counts last year's receipts beside this year's: neither a
// save nor account verification posts it again or counts its Paid from this year's
// receipts alone. The SQL condition, true for such an admission, of the date column (or
// expression) given; false where the file holds no year.
QString admittedInAnEarlierYearSql(const QString &admissionDate);
bool admittedInAnEarlierYear(db::Connection &cnn, const Date &admissionDate);

// The opening dues a pupil brought to her admission (her Openingbalance rows entered on
// the admission screen, not those a year closing carried in, whose money stands in her
// account's opening balance): "OPDUE" + the admission number, one line per bill on the
// student's account with the bill's debit and credit, "OPENING BALANCE BILL NO. " + the
// bill number, on the date openingDuesDate gives. No bills: the reference has no lines.
struct OpeningDue {
    qint64 billNo = 0;
    Money debit;
    Money credit;
    // A carried line taken out on the admission screen (Openingtakenout): its dues, which
    // stood in her opening balance, taken off again, "CARRIED BILL NO. n TAKEN OUT" (debit
    // and credit the other way round from the line's own).
    bool takenOut = false;
};
// The rows those lines are made from, as a table to select from: Admissionno, Sno, Type,
// Feeno, Debit, Credit and Takenout (0 or 1) of the rows entered at admission (Posted 1)
// and, where the file keeps them (`takenOutKept`), of the carried lines taken out, their
// amounts the other way round. openingDuesOrder(alias): the order of the lines, by
// admission, the rows entered first, each by bill, type and head.
QString openingDuesRowsSql(bool takenOutKept);
QString openingDuesOrder(const QString &alias);
// What a pupil's opening-balance rows (her old bills and invoices, those carried by a
// closing and those entered at admission) owe together, as the money receipt's items owe
// it: their dues less her opening credits, never below 0; a table of Admissionno and Dues
// to join (the bills' "Earlier Dues", the opening's pupils whose carried dues are more
// than their ledger owes).
QString openingItemsDuesByPupilSql();
QString openingDuesReference(qint64 admissionNo);
// The date of those lines: the admission date, or the year's first day for a pupil
// admitted in an earlier year (admittedInAnEarlierYear), whose dues entered now are this
// year's, as the year's registers read her account. The SQL expression of the admission
// date column (or expression) given, and the same for a date.
QString openingDuesDateSql(const QString &admissionDate);
Date openingDuesDate(db::Connection &cnn, const Date &admissionDate);
DocumentPosting openingDuesPosting(qint64 admissionNo, qint64 studentAccount, const Date &date,
                                   const std::vector<OpeningDue> &bills);

// A purchase invoice: "PURCHASE" + the number, the supplier's purchase line credited
// with what is payable, "PURCHASE INVOICE " + the number.
QString purchaseReference(qint64 invoice);
DocumentPosting purchasePosting(qint64 invoice, qint64 supplier, const Date &date, Money payable);

// A sale invoice: "SALE" + the number, the buyer debited with what is payable and
// credited with what was paid at the counter, that money debited to the cash account
// (a second line, only when something was paid), "SALE INVOICE " + the number.
QString saleReference(qint64 invoice);
DocumentPosting salePosting(qint64 invoice, qint64 buyer, const Date &date, Money payable, Money paidAtCounter);

// A fee discount entry: "FDIS" + the number, the student credited with the total
// discount, "BY FEE DISCOUNT"; nothing for a student without an account.
QString feeDiscountReference(qint64 entry);
DocumentPosting feeDiscountPosting(qint64 entry, qint64 studentAccount, const Date &date, Money total);

// A receipt's modes of payment: the letter it stores (Money.Mop) for a mode's word,
// "CASH" "C", "CHEQUE" "H", "DRAFT" "D", "ECS" "E" (the word without regard to case and
// blanks; any other word stores none), and the word for a stored letter (empty for none
// or another: such a receipt reads back as a cash receipt).
QString receiptModeLetter(const QString &mode);
QString receiptModeName(const QString &letter);

// The remarks of a receipt's lines, from what the receipt stores of its mode of payment:
// its letter and number ("C", none or another letter -> "Payment By Cash", "H" ->
// "Payment By CHEQUE [No.-123456]"). The saves and verification both word them so.
QString receiptPaymentRemarks(const QString &modeLetter, const QString &modeNo);

// A receipt's adjustment voucher under its reference (a receipt item's "MADJ12"): the
// student credited with everything the fee heads take, with the payment remarks, then
// one debit without remarks per fee-head account (0 is the cash account), in the
// accounts' order; the lines carry type "M" and the receipt number. Nothing when
// nothing is taken.
DocumentPosting receiptPosting(const QString &reference, qint64 receiptNo, qint64 studentAccount, const Date &date,
                               const QString &paymentRemarks, const std::map<qint64, Money> &feeHeads);

// ---- writing ----------------------------------------------------------------------------

// Makes the document's own lines under its reference hold the document's lines: taken
// in the order added, each line is rewritten where it holds other values (keeping its
// operator), lines left over are removed and lines missing are added (with the operator
// their kind gives). Lines that already hold their values are not written.
void postDocument(db::Connection &cnn, const DocumentPosting &document);

// Account verification's write of the ledger, in one reading of it. The lines it keeps
// get the kinds they are kept by (accounts/LineTypes.h: entered vouchers only when
// `vouchers`, purchase lines only when `purchase`); every other line is made to hold the
// documents' lines, reference by reference as postDocument does (lines added carry no
// operator), and the lines of references no document has are removed; a reference with
// a document leftAsStored keeps its lines as they are, unwritten. Only the lines
// that change are written. The ledger is read `pageLines` lines at a time (0: the usual
// page), each page compared on a thread of its own while the next is read.
void rebuildLedger(db::Connection &cnn, bool vouchers, bool purchase, const std::vector<DocumentPosting> &documents,
                   int pageLines = 0);

} // namespace raridi::accounts
