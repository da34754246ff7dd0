#pragma once
// Student fee discount entries: a discount given after the bills were made on open
// lines of one student's demand bills. StudentFeeDis holds the entry, StudentFeeDisdetail
// one row per discounted bill line. While a row exists its Disamt counts in Paid of its
// bill line and of its bill; the entry's total is credited to the student's ledger
// account under "FDIS" followed by the number (a discount moves no cash: no cash line).
// Nothing here touches a widget; the discount entry screen calls these with plain values.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/FeeTransaction.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kFeeDiscountEntryMenuKey = "mnuMreceipt(10)";
inline constexpr const char *kFeeDiscountEntryRecordType = "Fee Discount";
inline constexpr const char *kFeeDiscountEntryBinLocation = "FEE DISCOUNT ENTRY";

// "FDIS" followed by the number: the reference of the entry's ledger line.
QString feeDiscountReference(qint64 sno);

// One line of the discount grid.
struct FeeDiscountEntryLine {
    QString feeMonthName;
    QString feeName;
    Money amount;
    Money paid;
    Money dues;
    Money discount;
    qint64 billNo = 0;
    qint64 feeMonth = 0;
    qint64 feeNo = 0;
};

// The student's open bill lines (Amount above Paid), each with its whole dues proposed
// as the discount, by fee month and line. Lines whose bill, month or fee head is gone
// are not listed.
std::vector<FeeDiscountEntryLine> ListOpenBillLinesForDiscount(db::Connection &cnn, qint64 admissionNo);

struct StoredFeeDiscount {
    bool stored = false;
    Date sdate;
    qint64 admissionNo = 0;
    QString studentName;
    Money total;
    QString remarks;
    qint64 stamp = 0; // of the entry's last save (db/TakeForChange.h); 0: none
    std::vector<FeeDiscountEntryLine> lines; // by fee month, then fee name
};
// The entry and its lines of one moment (db::ReadSnapshot, outside a transaction).
StoredFeeDiscount loadStudentFeeDiscount(db::Connection &cnn, qint64 sno);

// The sum of the discounts (what the total caption shows).
Money GetFeeDiscountTotal(const std::vector<FeeDiscountEntryLine> &lines);

struct FeeDiscountEntry {
    qint64 sno = 0;
    Date sdate;
    qint64 admissionNo = 0;
    QString remarks;
    std::vector<FeeDiscountEntryLine> lines; // lines with a discount above 0 are stored
    bool isNew = true;
    // A stored entry's stamp as the screen loaded it: the save writes over only that
    // entry (refused "Fee Discount 3 was changed or deleted on another desktop since this
    // screen showed it: show it again ???" when another desktop saved it since, or deleted
    // it and saved another under its number).
    qint64 stamp = 0;
};
struct FeeDiscountOutcome : FeeDocumentOutcome {
    int line = -1; // Refused on a line: its index in the entry's lines
};

// In one transaction: the lines stored under the number are taken back from the bills
// and removed; each line with a discount above 0 is checked against its bill line's
// dues as they stand now ("Discount Cannot be More Than Dues !!!"), counted as paid and
// stored; the header (Totaldiscount = the sum of the stored lines), the credit line on
// the student's account and the audit row "Fee Discount" ("Created" or "Modified").
// The stored entry is taken first (db::takeForChange), before its lines are read. A new
// entry whose number another desktop saved meanwhile is refused, and so is a modify of
// an entry another desktop deleted meanwhile ("Fee Discount 3 was deleted on another
// desktop meanwhile ???").
FeeDiscountOutcome SaveStudentFeeDiscount(db::Connection &cnn, const FeeDiscountEntry &entry);

// In one transaction, the entry taken first (a second deletion waits, then finds it
// gone): the recycle-bin copy, the lines taken back and removed, the header with its
// audit row "Deleted", and the entry's ledger lines. Refused when there was nothing to
// delete ("Fee Discount 3 was deleted on another desktop meanwhile ???"). With
// `shownStamp` (the stamp the screen loaded), refused too when the stored entry is no
// longer the one loaded.
FeeDiscountOutcome DeleteStudentFeeDiscount(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt);
// An entry back from the recycle bin: its lines counted against their bills again and
// its ledger line posted again. Throws db::Error when a line is above what its bill
// line owes now.
void RestoreFeeDiscountPostings(db::Connection &cnn, qint64 sno);

// Counts a discount as paid on a bill's lines of one fee head (takeBack false), or
// takes it back (takeBack true), with the bill's own Paid, in the caller's transaction.
void AdjustBillPaidByDiscount(db::Connection &cnn, qint64 billNo, qint64 feeNo, Money amount, bool takeBack);

} // namespace raridi::fees
