#pragma once
// The student money receipt, without widgets: a student's open items, the spread of an
// amount over them and over an item's fee heads, the late fine of an item, and the
// receipt's save, load, list and delete. The screen FrmSFeeReceipt stages each item's
// split in its grid and hands the whole receipt to SaveMoneyReceipt at Accept: nothing
// reaches the data file before that, and the save is one transaction.

#include "common/RecycleBin.h"
#include "fees/ReceiptCore.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kMoneyReceiptMenuKey = "mnuMreceipt(0)";
inline constexpr const char *kMoneyReceiptLogType = "Money Receipt";
inline constexpr const char *kMoneyReceiptBinLocation = "MONEY RECEIPT";
inline constexpr int kMoneyReceiptPrintForm = 10;

// ---- Open items ---------------------------------------------------------------------------

struct OpenItem {
    QString type;
    qint64 number = 0;
    Date date;
    QString particulars;
    Money gross, paid; // paid: her receipts' and, for an old bill or invoice, paidBefore
    Money paidBefore;  // an old bill's or invoice's share of her opening credits
    Money dues() const { return gross - paid; }
};

// The student's open items, oldest first (by date, then number): the admission fee,
// old invoices and old fee bills (Openingbalance, one item per bill), sale invoices to
// the student's account, and demand bills whose fee month exists.
//
// The Cr amounts of her Openingbalance rows (an advance or what she paid before, entered
// on the admission screen's opening-balance grid, or carried in with a bill) are money
// she paid before on her old bills and invoices, as her ledger holds it (the opening-due
// lines credit them, a closing carries them in her opening balance): they are set against
// those items' dues oldest first, each item's share its paidBefore (fees::
// openingCreditSharesSql, the rule the receipt's save and the registers read too), and
// an item they settle is no longer open. So her old items owe what her ledger owes for them; a credit
// beyond their dues stays her credit, as money paid beyond her items does.
std::vector<OpenItem> ListStudentOpenItems(db::Connection &cnn, qint64 admissionNo, qint64 account);
// What her old bills and invoices owe together, as those items owe it: their dues less
// her opening credits, never below 0. One statement (accounts::openingItemsDuesByPupilSql
// gives it for every pupil).
Money openingItemsDues(db::Connection &cnn, qint64 admissionNo);

// An open item as a receipt's item shows it: its kind, number, date, words and amounts,
// nothing of it adjusted yet.
ReceiptItem receiptItemFrom(const OpenItem &open);

// An amount spread over dues from the first down: each gets its dues until the amount
// runs out; rows after that get nothing (empty). What is above the total is left over.
std::vector<std::optional<Money>> SpreadAdjustAmountOverDues(const std::vector<Money> &dues, Money amount);

// The open fee heads of an item ("A", "M", "OM"), one per head, charge and paid summed
// over the head's open lines, by head name; the adjust column empty.
std::vector<ItemHead> SourceItemHeads(db::Connection &cnn, const SourceDocument &doc);
// The amount spread over the heads' dues in order (the adjust column rewritten).
void SpreadFeeHeadAdjustAmount(std::vector<ItemHead> &heads, Money amount);

// ---- Late fine ----------------------------------------------------------------------------

struct LateFinePlanRule {
    qint64 account = 0;
    Money finePerDay;
    qint64 perDayPeriod = 0;
    Money blockFine;
    qint64 blockPeriod = 0;
};
// The fee plan ("F"), if any.
std::optional<LateFinePlanRule> ReadFeeLateFinePlan(db::Connection &cnn);
// The fine of `days` overdue under the plan: per day up to the plan's period (and
// beyond it when the plan has no block), else per started block counted from the due
// date. rate, period text and amount are filled; excuse 0, paid = amount.
ItemLateFine LateFineFor(const LateFinePlanRule &plan, qint64 days);
// The item's due date (the admission date, the bill's due date else its date, the
// carried bill's as its Openingbalance rows of the pupil `admissionNo` keep it, due date
// else date) and the fine on the receipt date; nothing without a plan or due date, nor for
// a bill entered at admission.
std::optional<ItemLateFine> ComputeItemLateFine(db::Connection &cnn, const QString &type, qint64 number,
                                                qint64 admissionNo, const Date &receiptDate);

// ---- The receipt -------------------------------------------------------------------------

struct MoneyReceipt {
    qint64 number = 0;
    Date date;
    qint64 admissionNo = 0;
    qint64 account = 0; // the student's ledger account
    qint64 classCode = 0, sectionCode = 0;
    QString mode;       // "CASH", "CHEQUE", "DRAFT", "ECS"
    QString modeNo;
    Date modeDate;
    QString modeBank;
    Money amount, payable, balance, adjustable;
    QString fromNo;
    QString remarks;
    bool bankDeposit = false;
    QString depositVoucher; // Voucher.Mno
    qint64 bankAccount = 0;
    qint64 voucherType = 0;
    QString userName;
    Date fromDate; // set on monthly fee receipts
    // The stamp of the stored receipt's last change, as loaded (0: none, or a new
    // receipt): a correction or deletion saves over only the receipt it loaded.
    qint64 stamp = 0;
    std::vector<ReceiptItem> items;
    bool isMonthly() const { return !fromDate.isNull(); }
};

// "C", "H", "D", "E" for the payment modes; empty for anything else (the receipt's rule,
// accounts/DocumentPostings.h).
QString paymentModeLetter(const QString &mode);
QString paymentModeName(const QString &letter);
// "Payment By Cash", or "Payment By CHEQUE [No.-004512]": the remarks of the letter the
// mode stores.
QString paymentRemark(const QString &mode, const QString &modeNo);

// A saved receipt with its items, header and items of one moment (db::ReadSnapshot,
// outside a transaction); nothing when none.
std::optional<MoneyReceipt> LoadMoneyReceipt(db::Connection &cnn, qint64 number);

// Why a receipt could not be saved or deleted; what() is the screen's message.
class ReceiptRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ReceiptSave { New, Modify };

// The steps both receipts (money and monthly fee) take with their row of [Money]:
// a receipt is refused without a number or a ledger account; the stored row (found or
// not) is checked against the save asked for; the row is written (a stored one updated,
// its new stamp and then its number bound last; a new one inserted, its number first
// and the clerk's name and its stamp last, the name kept by the receipt) with its audit
// row; or deleted with its audit row.
void refuseReceiptWithoutNumberOrAccount(qint64 number, qint64 account);
// A save or a deletion takes the stored row first, before anything of the receipt is
// read (db::takeForChange): another desktop correcting or deleting the same receipt waits
// here until it is done, and this one then reads what it left. True when it is stored.
bool takeStoredReceipt(db::Connection &cnn, qint64 number);
// The same for a receipt a screen loaded with `shownStamp`: refused in words
// (receiptChangedMeanwhile) when the stored receipt is no longer the one loaded (changed
// on another desktop, or deleted and saved anew under its number); false when gone.
bool takeShownReceipt(db::Connection &cnn, qint64 number, qint64 shownStamp);
// "Receipt 41 was changed or deleted on another desktop since this screen showed it: show
// it again ???"
QString receiptChangedMeanwhile(qint64 number);
// "Receipt 3 was deleted on another desktop meanwhile ???": what a correction or a
// deletion of a receipt that another desktop deleted since it was shown is refused with.
QString receiptDeletedMeanwhile(qint64 number);
void refuseStoredAgainstSave(bool exists, ReceiptSave how, qint64 number);
// An item written, a refusal of its amount or dues said under its particulars.
void writeReceiptItemOrRefuse(db::Connection &cnn, const ReceiptPosting &posting, const ReceiptItem &item);
struct MoneyRowWrite {
    bool exists = false;
    qint64 number = 0;
    db::Params values; // the fields both statements bind, in the same order
    QString updateSql;
    QString insertColumns; // the number's and the values' columns, in their order
    const char *logType = "";
};
// A new stamp is bound last but one in the update (before the number), which ends with
// "Changestamp"; the insert writes the columns given, then the clerk's name, the stamp
// and the file the receipt is made in (Madein). Returns the stamp the row now bears.
qint64 writeMoneyRow(db::Connection &cnn, const MoneyRowWrite &row, QString &userName);
void deleteMoneyRow(db::Connection &cnn, qint64 number, const char *logType);

// Saves the receipt in one transaction: for a modify the stored items are taken back
// first; every item with an amount is written (its dues checked), the bank-deposit
// voucher rebuilt when the receipt has one, the Money row written and the audit row.
// A modify takes the stored receipt first (takeStoredReceipt) and reads its items only
// then, so that two desktops correcting one receipt save one after the other.
// Refusals (ReceiptRefused): a new receipt whose number was saved meanwhile, a modify
// of a receipt that is gone (receiptDeletedMeanwhile) or is no longer the one loaded
// (receiptChangedMeanwhile: the receipt's stamp), a monthly fee receipt, a student
// without a ledger account, an adjusted total that is not its items' total
// (receiptItemsOffTotal), an amount above an item's dues ("Adjust Amount Cannot Be More
// Than <dues> ???"). The receipt then bears its new stamp.
// Database failures throw db::Error; nothing is kept then. A save that met another
// desktop's save is run again from the receipt as given (db::retrying).
void SaveMoneyReceipt(db::Connection &cnn, MoneyReceipt &receipt, ReceiptSave how);

// Deletes a saved receipt in one transaction (run again when it met another desktop's
// save), the receipt taken first (takeStoredReceipt): its copy kept in the recycle bin,
// its items taken back with their ledger lines, its deposit voucher, the Money row and
// the audit row "Deleted". False when there was no such receipt (deleted on another
// desktop meanwhile: the screen says receiptDeletedMeanwhile). With `shownStamp` (the
// stamp the screen loaded) a receipt that is no longer the one loaded is refused
// (receiptChangedMeanwhile); without it the stored receipt of the number is deleted.
bool DeleteMoneyReceipt(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

// "The Receipt's Adjusted Amount 500.00 Is Not The Total Of Its Items 499.00 ???"
QString receiptItemsOffTotal(Money adjusted, Money items);

// What the recycle bin keeps of a receipt (money or monthly fee receipt): the Money row
// with its items and fee-head rows, listed under `location`.
common::RecycleCopy receiptRecycleCopy(const char *location, qint64 number);
// A money receipt back from the recycle bin: its items written again (their documents'
// Paid and ledger lines) and its bank-deposit voucher posted again. Throws db::Error
// when an item no longer fits its document or the voucher's number is in use.
void RestoreMoneyReceiptPostings(db::Connection &cnn, qint64 number);

// Gives back items stored under a number that has no saved receipt (left by older
// data); nothing for a saved receipt. One transaction.
void UndoUnsavedReceiptItems(db::Connection &cnn, qint64 number);

// The dated receipts with their students, by date and number; a student without a
// class or section (or whose class or section has no row) shows it empty.
struct ReceiptListRow {
    qint64 number = 0;
    Date date;
    QString student, className, section, registration, rollNo;
    Money amount;
    QString remarks;
};
std::vector<ReceiptListRow> ListMoneyReceipts(db::Connection &cnn);

// The next receipt number to propose: max(highest + 1, start), the highest of this file's
// own receipts (not of those the import brought from another counter, which keep that
// counter's numbers: ImportedReceipt). Throws db::Error when the
// highest number cannot be read. A number proposed so, without its hold, is only shown:
// the save takes it by TakeReceiptNumberInSave.
qint64 NextReceiptNumberFloor(db::Connection &cnn, qint64 startNumber);
// Inside a new receipt's save, for a number the screen could not hold: the number when
// no run holds it and no receipt has it, else the next free one (silently), or, for a
// number the clerk typed, 0. The hold goes with the save's commit. Throws db::Error.
qint64 TakeReceiptNumberInSave(db::Connection &cnn, qint64 shown, bool typed);
// That number (or the first after it that is neither saved nor held elsewhere), held
// for this run under the reservation key "Money" + number; 0 when none can be held, or
// the highest number could not be read, with the reason in common::lastReservationError()
// and common::lastReservationFailure().
qint64 ReserveNextReceiptNumber(db::Connection &cnn, qint64 startNumber);
inline constexpr const char *kReceiptReservationTable = "Money";

} // namespace raridi::fees
