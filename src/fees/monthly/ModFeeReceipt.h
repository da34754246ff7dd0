#pragma once
// The monthly fee receipt, without widgets: the fee lines a student owes over a period
// (unpaid lines of the student's demand bills, and the charges of every fee month of the
// period that has no bill yet), and the receipt's save, load and delete.
//
// A save is one transaction. The receipt's earlier amounts are taken back first; then
// per fee month an existing bill gets the Paid of its lines, a month without bill gets a
// new bill (the receipt made it: Moneydetail.Newbill = 1) and a bill this receipt made
// earlier is rewritten in place, keeping what others paid on it. A bill the receipt did
// not make is never deleted or re-added. Every bill becomes one receipt item "M" with
// its fee-head lines, all under one adjustment voucher ("MAdj" followed by a number).

#include "fees/ModSFeeReceipt.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kMonthlyFeeReceiptMenuKey = "mnuMreceipt(1)";
inline constexpr const char *kMonthlyFeeReceiptLogType = "Monthly Fee Receipt";
inline constexpr const char *kMonthlyFeeReceiptBinLocation = "MONTHLY FEE RECEIPT";

// One line of the receipt grid.
struct FeeReceiptLine {
    QString monthName;
    QString feeName;
    Money fee, discount, net, prevPaid, dues, paid;
    qint64 feeMonth = 0;
    qint64 feeno = 0;
    Date billDate;      // the bill's date, or the month's start for a month without bill
    qint64 billNo = 0;  // 0: the month has no bill yet (the save makes one)
    bool prevType = false; // something was paid on the line before
    QString fromNo;
};

struct DueFeeLines {
    std::vector<FeeReceiptLine> lines;
    QString error; // a collection that failed: why (the lines are then empty)
    // What the student owes on her opening-balance items (old dues entered at her
    // admission, the bills and invoices a year closing carried in): the money receipt
    // takes them, this receipt does not, and says so (earlierDuesWords).
    Money earlierDues;
};
// "Earlier Dues 1000.00 (Opening Balance, Carried From Last Year) Are Taken In
// Fee/Money Receipt !!!"
QString earlierDuesWords(Money dues);

// The sums the screen shows and the save stores: count, Net, Prev.Paid, Dues, Paid.
struct FeeReceiptTotals {
    int count = 0;
    Money net, prevPaid, dues, paid;
};
FeeReceiptTotals totalsOf(const std::vector<FeeReceiptLine> &lines);

// Everything the student owes: unpaid lines of every bill (by bill date, fee month, fee
// name), then for each fee month starting within [from, to] (by number) without a bill
// of the student: the class structure lines (class and month, class and month 0, class 0
// and month, class 0 and month 0; the first level with lines), transport, hostel and
// library (the last two when due), and the extra fees of the month and of month 0.
// Structure and service lines discounted to their whole amount are left off.
DueFeeLines CollectDueFeeLines(db::Connection &cnn, qint64 admissionNo, const Date &from, const Date &to);

// A line as the clerk types it: Net = Fee - Dis, Dues = Net - Prev.Paid; refused
// (the message) for a negative amount or a Paid Amt above the dues.
std::optional<QString> checkFeeReceiptLine(FeeReceiptLine &line);

struct MonthlyFeeReceipt {
    qint64 number = 0;
    Date date;
    qint64 admissionNo = 0;
    qint64 account = 0;
    qint64 classCode = 0, sectionCode = 0;
    Date fromDate, toDate;
    QString mode = QStringLiteral("CASH");
    QString modeNo;
    Date modeDate;
    QString modeBank;
    Money modeAmount;  // the instrument's amount; 0 when none was typed
    Date clearDate;    // when the instrument cleared
    QString remarks;
    QString voucherNo; // the adjustment voucher (kept by a modify)
    QString userName;
    // The stamp of the stored receipt's last change, as loaded (0: none, or a new
    // receipt): a correction or deletion saves over only the receipt it loaded.
    qint64 stamp = 0;
    std::vector<FeeReceiptLine> lines;
    // A new receipt's number is the screen's hold. One that the screen could not hold (the
    // data file refused the hold when it was offered) is taken inside the save: kept when
    // free, else the next free number; one the clerk typed is kept or refused.
    bool numberHeld = true;
    bool numberTyped = false;
};

// The Money row of a monthly receipt with its lines (from its fee-head lines, the bills'
// own figures); nothing when none, or when the row is a money receipt (no From date:
// `isMoneyReceipt` set).
std::optional<MonthlyFeeReceipt> LoadMonthlyFeeReceipt(db::Connection &cnn, qint64 number, bool *isMoneyReceipt = nullptr);

// Saves in one transaction; ReceiptRefused carries the screen's reason, db::Error a
// database failure; nothing is kept then. A modify takes the stored receipt first
// (takeShownReceipt) and reads its items only then; one deleted meanwhile is refused
// (receiptDeletedMeanwhile), and so is one that is no longer the receipt loaded, by its
// stamp (receiptChangedMeanwhile). The receipt then bears its new stamp.
void SaveMonthlyFeeReceipt(db::Connection &cnn, MonthlyFeeReceipt &receipt, ReceiptSave how);

// Deletes in one transaction with its audit row "Deleted", the receipt taken first
// (takeStoredReceipt): its copy kept in the recycle bin with the bills it made, amounts
// taken back, the adjustment lines removed, bills it made removed with their "MFee" lines
// unless another receipt or a discount pays them (ReceiptRefused). False when none
// (deleted on another desktop meanwhile: the screen says receiptDeletedMeanwhile).
// With `shownStamp` (the stamp the screen loaded) a receipt that is no longer the one
// loaded is refused (receiptChangedMeanwhile).
bool DeleteMonthlyFeeReceipt(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp = std::nullopt);

// A monthly fee receipt back from the recycle bin (the bills it made come back with it):
// those bills' ledger lines, its items' payments and its adjustment voucher posted again.
// Throws db::Error when an item no longer fits its bill.
void RestoreMonthlyFeeReceiptPostings(db::Connection &cnn, qint64 number);

inline constexpr const char *kUseOtherReceiptMessage = "Use Fee/Money Receipt For This Receipt ???";

} // namespace raridi::fees
