#pragma once
// Book returns: a document (BookReturn) per visit and a line (BookReturndetail) per
// book taken back, each closing one unreturned issue line of the member and carrying
// its late fine. Lines are stored as they are added; Accept completes the document
// and posts the fine paid to the ledger.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::common {
struct RecycleEntry;
}

namespace raridi::library {

inline constexpr const char *kReturnMenuKey = "mnuReturn(0)";

// Late days: calendar days from the due date to the return date, 0 when not late or
// without a due date.
int lateDays(const Date &due, const Date &returned);
// The late fine: days x rate, in paise, halves away from zero.
Money lateFine(double days, Money ratePerDay);

// A book the member still has out.
struct PendingLoan {
    qint64 lineId = 0;
    qint64 issueNo = 0;
    Date issueDate;
    qint64 pno1 = 0;
    QString title;
    Date due;
};
// The card's unreturned lines, oldest first.
std::vector<PendingLoan> pendingLoans(db::Connection &cnn, qint64 cardNo);

struct ReturnLineEntry {
    QString returnNoText;
    Date returnDate;
    qint64 cardNo = 0;
    qint64 issueLineId = 0; // the line picked; 0: the oldest pending line of pno1
    qint64 pno1 = 0;
    double lateDays = 0;    // may be typed over (2.5)
    Money ratePerDay;
    Money excused;
    Money cashDiscount;     // the document's
    // The stamp of the return as the screen holds it (db/TakeForChange.h): loaded, or
    // left by the screen's own last write; 0 for a return not stored yet. Nothing: the
    // stored return of the number, whichever it is.
    std::optional<qint64> shownStamp;
};
struct ReturnOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    QString message;
    qint64 issueLineId = 0;
    qint64 stamp = 0; // the return's stamp after the write, for the screen to hold
};
// Adds one line in one transaction: closes the issue line (refused "Book Already
// Returned ???" when another desktop closed it first), stores the line, and writes the
// header with FineAmount the sum of the stored net fines.
ReturnOutcome addBookReturnLine(db::Connection &cnn, const ReturnLineEntry &e);
// Removes the return line of the issue line and reopens it, in one transaction.
ReturnOutcome removeBookReturnLine(db::Connection &cnn, qint64 returnNo, qint64 issueLineId, Money cashDiscount,
                                   std::optional<qint64> shownStamp = std::nullopt);

struct StoredReturnLine {
    qint64 issueLineId = 0;
    qint64 pno1 = 0;
    double lateDays = 0;
    Money lateFine;
    Money excused;
    Money netFine;
};
struct BookReturnRecord {
    qint64 returnNo = 0;
    Date returnDate;
    qint64 cardNo = 0;
    qint64 admissionNo = 0;
    int books = 0;
    Money fineAmount, discount, payable, paid;
    std::vector<StoredReturnLine> lines;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
std::optional<BookReturnRecord> loadBookReturn(db::Connection &cnn, qint64 returnNo);

// The late fine's two ledger lines under the reference (the student's line with the
// amount on both sides, then the fine account's debit), rewritten in place; an amount
// of 0 or less removes them. On the caller's transaction; throws db::Error.
void PostLibraryLateFine(db::Connection &cnn, qint64 studentAccount, const QString &reference, const Date &date,
                         Money amount, qint64 fineAccount);
void RemoveLibraryLateFine(db::Connection &cnn, const QString &reference);

// Accept: the header from the document as it stands and the fine paid posted, with
// the audit row last, in one transaction. Refused without the member's ledger
// account ("Please Enter Lib Card No. ???") and, paid above 0, without the library
// late-fine account ("Please Set Library Late Fine Account ???").
// Remarks not blank replace the stored ones.
// Each write of a return (a line added or removed, Accept, Delete) given the stamp its
// screen holds is refused when the stored return is no longer that one ("Book Return 3
// was changed or deleted on another desktop since this screen showed it: show it again
// ???").
ReturnOutcome saveBookReturn(db::Connection &cnn, qint64 returnNo, Money cashDiscount, Money paid, bool isNew,
                             const QString &remarks = QString(), std::optional<qint64> shownStamp = std::nullopt);
// Delete: a recycle-bin copy, the issue lines reopened, lines, header and ledger lines
// removed, the audit row; one transaction.
masters::DeleteOutcome deleteBookReturn(db::Connection &cnn, qint64 returnNo, std::optional<qint64> shownStamp = std::nullopt);

// The restore step of a return back from the recycle bin: its loans closed again
// (refused, "Book Already Returned ???", when one was returned meanwhile) and the fine
// paid posted again.
void restoreBookReturn(db::Connection &cnn, const common::RecycleEntry &entry);

} // namespace raridi::library
