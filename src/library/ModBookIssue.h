#pragma once
// Book issues: a header (BookIssue) per issue and a line (BookIssuedetail) per book
// lent. A line keeps its database number (Lineid) for good: a re-saved issue rewrites
// its lines in place, so that a line already returned keeps its return.
//
// No copy is lent twice: a title's copies are the quantities of its library stock
// rows (Stock.Stock 2); the saves take turns and check, inside their transaction,
// that the unreturned loans of a title stay within them.

#include "db/Connection.h"
#include "db/Date.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::library {

inline constexpr const char *kIssueMenuKey = "mnuLibissue(0)";

struct IssueLine {
    qint64 lineId = 0; // 0: a line not stored yet
    qint64 pno1 = 0;
    QString title;
    double qty = 1;
    Date due;
    bool returned = false;
    Date returnDate;
};

struct BookIssueRecord {
    qint64 issueNo = 0;
    Date issueDate;
    qint64 cardNo = 0;
    qint64 admissionNo = 0;
    QString remarks;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
    std::vector<IssueLine> lines;
};
// The issue with its lines, of one moment (db::ReadSnapshot, outside a transaction).
std::optional<BookIssueRecord> loadBookIssue(db::Connection &cnn, qint64 issueNo);

// A title's copies in the library, and its copies lent and not returned outside the
// issue `exceptIssue`.
double libraryCopies(db::Connection &cnn, qint64 pno1);
double copiesOnLoan(db::Connection &cnn, qint64 pno1, qint64 exceptIssue);

// The refusal of lending `wanted` copies of the title under issue `issueNo` (the
// issue's own stored loans counted once): "Book <title> Not Available, <n> Of <m>
// Copies Issued ???".
std::optional<QString> availabilityRefusal(db::Connection &cnn, qint64 pno1, const QString &title, double wanted,
                                           qint64 issueNo);

struct IssueEntry {
    QString numberText;
    QString issueDate; // "dd/mm/yyyy"
    QString cardText;
    QString remarks;
    std::vector<IssueLine> lines; // lineId of the stored lines kept
    // A stored issue's stamp as the screen loaded it (0: it showed none); nothing: the
    // stored issue of the number, whichever it is.
    std::optional<qint64> stamp;
};
enum class IssueField { None, Number, Date, Card, Lines };
struct IssueRefusal {
    QString message;
    IssueField focus = IssueField::None;
};
struct IssueSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    IssueRefusal refusal;
    QString error;
};

// The checks of a save, as the save makes them again inside its transaction.
std::optional<IssueRefusal> checkBookIssue(db::Connection &cnn, const IssueEntry &e, bool isNew);

// Stores the issue in one transaction, taking turns with the other issue saves
// (a stored issue is taken first, and refused when deleted on another desktop meanwhile,
// or when it is no longer the one the screen loaded, by its stamp):
// the checks (number, date, card found, a line, copies available, no returned line
// removed), the lines (kept ones rewritten by Lineid, removed ones deleted, new ones
// added), the header with the card's student, and the audit row last.
IssueSaveOutcome saveBookIssue(db::Connection &cnn, const IssueEntry &e, bool isNew);

// Deletes the issue with its lines (recycle-bin copy "LIB-BOOK ISSUE", audit row);
// refused while one of its books has been returned, also by another desktop at the same
// moment. The stored issue is taken first: a second desktop deleting or correcting it
// waits, then finds it gone ("Book Issue 3 was deleted on another desktop meanwhile ???").
// With `shownStamp` (the stamp the screen loaded) an issue that is no longer the one
// loaded is refused (changedMeanwhile).
masters::DeleteOutcome deleteBookIssue(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);
// A stored issue or return (a row of `table` by `keyColumn`) taken for a change before its
// lines are read (db::takeForChange): a second desktop on the same document waits until the
// first has ended. DeletedMeanwhile: it was stored as the change began, and another desktop
// deleted it meanwhile. With `shownStamp` (the stamp the screen loaded; 0: it showed
// none): Changed when the stored document bears another stamp, or is gone though the
// screen showed a stamped one (deleted, perhaps saved anew under its number).
enum class Taking { Taken, NotStored, DeletedMeanwhile, Changed };
Taking takeLibraryDocument(db::Connection &cnn, const QString &table, const QString &keyColumn, qint64 number,
                           std::optional<qint64> shownStamp = std::nullopt);
// "Book Issue 3 was changed or deleted on another desktop since this screen showed it:
// show it again ???"
QString changedMeanwhile(const QString &document, const QString &number);
// Writes a new stamp on the stored document after its header is written; the stamp.
qint64 stampLibraryDocument(db::Connection &cnn, const QString &table, const QString &keyColumn, qint64 number);
// The refusal of a change of a stored document that another desktop deleted meanwhile:
// "Book Issue 3 was deleted on another desktop meanwhile ???".
QString deletedMeanwhile(const QString &document, const QString &number);
// Lends again the issue lines whose return is taken back (a return deleted, a book taken
// off a return), in the turn the issue saves take: refused, with nothing reopened, when a
// copy has been lent again since and the title has no copy left for the line ("Book
// <title> Has Been Issued Again, <n> Of <m> Copies Issued ???"). On the caller's
// transaction.
std::optional<QString> reopenLoans(db::Connection &cnn, const std::vector<qint64> &issueLineIds);

} // namespace raridi::library
