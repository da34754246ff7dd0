/*
 * Takes lent books back, works out their late fines and posts the amount paid to the accounts. A
 * return grows line by line: each line added or removed is a transaction of its own that closes or
 * reopens the loan in BookIssuedetail and rewrites the header from the lines then stored.
 * saveBookReturn completes it with the payment, the posting and the audit row. Deleting a return
 * undoes the posting and lends the books again through reopenLoans; restoring one closes the loans
 * and posts the fine again. Each header write gives a new stamp, which the caller needs for its
 * next change.
 */
#include "library/ModBookReturn.h"

#include "accounts/Postings.h"

#include "common/Lookup.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "library/ModBookIssue.h"
#include "library/ModIssueScreens.h"
#include "masters/DeleteInTransaction.h"
#include "students/StudentLookup.h"

#include <cmath>

namespace raridi::library {

// A book due on the 10th and returned on the 14th is 4 days late; returned on the 8th it gives -2,
// which becomes 0. Without a due date or a return date nothing is late.
int lateDays(const Date &due, const Date &returned)
{
    if (due.isNull() || returned.isNull())
        return 0;
    return int(std::max<qint64>(0, due.daysTo(returned)));
}

// Days may be fractional, so the product is rounded once, to the nearest paisa with halves going
// up: 2.5 days at 125 paise give 312.5 and so 313 paise.
Money lateFine(double days, Money ratePerDay)
{
    const double paise = days * double(ratePerDay.paise());
    return Money::fromPaise(qint64(std::llround(paise)));
}

// Goes by the card's student and not by the card, so loans made on another card of the same
// student are listed too. A card that is not stored gives an empty list. The order, oldest issue
// first, matters: addBookReturnLine takes the first match as the loan to close.
std::vector<PendingLoan> pendingLoans(db::Connection &cnn, qint64 cardNo)
{
    std::vector<PendingLoan> out;
    auto rs = cnn.query(QStringLiteral("SELECT d.Lineid, d.Issueno, i.Issuedate, d.Pno1, p.Pname, d.Duedate "
                                       "FROM BookIssuedetail d INNER JOIN BookIssue i ON i.Issueno = d.Issueno "
                                       "LEFT JOIN Product p ON p.Pno1 = d.Pno1 "
                                       "WHERE i.Admissionno = (SELECT Admissionno FROM Library WHERE Cardno = ?) "
                                       "AND d.Return = 0 ORDER BY i.Issuedate, d.Issueno, d.Lineid"),
                        {cardNo});
    while (rs.next())
        out.push_back({rs.integer(0), rs.integer(1), rs.date(2), rs.integer(3), rs.text(4), rs.date(5)});
    return out;
}

namespace {
// The stored return taken for a change before its lines are read.
Taking takeStoredReturn(db::Connection &cnn, qint64 returnNo, std::optional<qint64> shownStamp = std::nullopt)
{
    return takeLibraryDocument(cnn, QStringLiteral("BookReturn"), QStringLiteral("Returnno"), returnNo, shownStamp);
}

QString returnChanged(qint64 returnNo)
{
    return changedMeanwhile(QStringLiteral("Book Return"), QString::number(returnNo));
}

// The header written from its stored lines, with a new stamp (returned).
qint64 writeHeader(db::Connection &cnn, qint64 returnNo, const Date &date, qint64 cardNo, Money cashDiscount)
{
    // The student is looked up from the card at each write, so the header follows the card's
    // present holder.
    const qint64 student = cardHolder(cnn, cardNo);
    // Count and fine are summed anew from the detail rows instead of being adjusted, so callers
    // must insert or delete their line before calling. Without lines the result is 0 books and a
    // fine of 0, not NULL.
    auto t = cnn.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(NetFine), 0) FROM BookReturndetail WHERE Returnno = ?"),
                       {returnNo});
    // A SELECT of aggregates without GROUP BY gives one row even for a return without lines, so
    // the result needs no test.
    t.next();
    const qint64 books = t.integer(0);
    const Money fine = t.money(1);
    const bool exists = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM BookReturn WHERE Returnno = ?"), {returnNo}).toLongLong() > 0;
    // The return number stands last, to serve as the WHERE value of the UPDATE and as the last
    // column of the INSERT. Payable is the sum of the net fines less the cash discount: lines of
    // 20 and 15 with a discount of 5 give a fine of 35 and 30 payable. Paid and Remarks are in
    // neither statement and keep their stored values.
    const db::Params p{date, cardNo, student, books, fine, cashDiscount, fine - cashDiscount, returnNo};
    if (exists)
        cnn.exec(QStringLiteral("UPDATE BookReturn SET Returndate = ?, Cardno = ?, Admissionno = ?, Noofbooks = ?, "
                                "FineAmount = ?, Discount = ?, Payable = ? WHERE Returnno = ?"),
                 p);
    else
        cnn.exec(QStringLiteral("INSERT INTO BookReturn (Returndate, Cardno, Admissionno, Noofbooks, FineAmount, Discount, "
                                "Payable, Returnno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
    // The stamp goes on the row just written, so this has to stay after the INSERT.
    return stampLibraryDocument(cnn, QStringLiteral("BookReturn"), QStringLiteral("Returnno"), returnNo);
}
} // namespace

// Closes one loan and adds it to the return. The first line of a new number also creates the
// header; each later one rewrites it with the date, card and cash discount of this entry.
ReturnOutcome addBookReturnLine(db::Connection &cnn, const ReturnLineEntry &e)
{
    ReturnOutcome out;
    auto refuse = [&](const QString &m) {
        out.status = ReturnOutcome::Refused;
        out.message = m;
        return out;
    };
    // What can be judged from the entry alone is refused before a transaction is opened.
    const auto returnNo = masters::parseMasterCode(e.returnNoText);
    if (!returnNo)
        return refuse(QStringLiteral("Please Enter Return No. ???"));
    if (e.returnDate.isNull())
        return refuse(QStringLiteral("Please Enter Return Date !!!"));
    if (e.cardNo <= 0)
        return refuse(QStringLiteral("Please Enter Lib Card No. ???"));
    try {
        db::Transaction tx(cnn);
        // A stored return is taken before a line is added to it: one deleted on another
        // desktop meanwhile gets no line of no return.
        const Taking taken = takeStoredReturn(cnn, *returnNo, e.shownStamp);
        // Only Changed and DeletedMeanwhile are refused. NotStored goes on, being the normal case
        // for the first line of a new return.
        if (taken == Taking::Changed)
            return refuse(returnChanged(*returnNo));
        if (taken == Taking::DeletedMeanwhile)
            return refuse(deletedMeanwhile(QStringLiteral("Book Return"), QString::number(*returnNo)));
        // The card the return is written under is taken as an issue takes it: one deleted
        // on another desktop since the screen listed its loans is refused, and its deletion
        // waits for this save and then finds the return.
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Library"), QStringLiteral("Cardno"), e.cardNo,
                                                         QStringLiteral("Library Card"), QString::number(e.cardNo)}}))
            return refuse(*gone);
        // The line closed: the one picked, else the oldest pending line of the book.
        std::optional<PendingLoan> loan;
        // The list holds only unreturned loans of this card's student, so a picked line that
        // belongs to another student, or that has already come back, finds no match. A picked line
        // is never replaced by another loan of the same book.
        for (const PendingLoan &p : pendingLoans(cnn, e.cardNo))
            if (e.issueLineId > 0 ? p.lineId == e.issueLineId : p.pno1 == e.pno1) {
                loan = p;
                break;
            }
        if (!loan)
            return refuse(QStringLiteral("Book Already Returned ???"));
        // The list above may be out of date by now. With Return = 0 in the condition, only one of
        // two desktops returning the same loan changes a row; the other gets a count of 0 and is
        // refused, so a loan is not closed twice.
        if (cnn.exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 1, Returndate = ? WHERE Lineid = ? AND Return = 0"),
                     {e.returnDate, loan->lineId})
            != 1)
            return refuse(QStringLiteral("Book Already Returned ???"));
        // The late days are taken as entered and not worked out again from the dates. Four days at
        // 200 paise make 800; with 300 excused, the line stores LateFine 800, Discount 300 and
        // NetFine 500.
        const Money fine = lateFine(e.lateDays, e.ratePerDay);
        // Issuelineid is the link back to the loan: removing the line, deleting the return and
        // restoring it all find the loan through it. Missing issue and due dates are stored as
        // NULL.
        cnn.exec(QStringLiteral("INSERT INTO BookReturndetail (Returnno, Issuelineid, Issueno, Pno1, Issuedate, Duedate, "
                                "Latedays, Latefineper, LateFine, Discount, NetFine) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {*returnNo, loan->lineId, loan->issueNo, loan->pno1,
                  loan->issueDate.isNull() ? db::Param() : db::Param(loan->issueDate),
                  loan->due.isNull() ? db::Param() : db::Param(loan->due), e.lateDays, e.ratePerDay, fine, e.excused,
                  fine - e.excused});
        // Comes after the insert, because the header's count and fine are summed from the stored
        // lines.
        out.stamp = writeHeader(cnn, *returnNo, e.returnDate, e.cardNo, e.cashDiscount);
        tx.commit();
        out.status = ReturnOutcome::Done;
        // Tells the caller which loan was closed, which it cannot know when it gave only the book.
        out.issueLineId = loan->lineId;
    } catch (const db::Error &err) {
        out.status = ReturnOutcome::Failed;
        out.message = err.message();
    }
    return out;
}

// The reverse of addBookReturnLine: the line leaves the return, its loan is open again, and the
// header is summed anew. Taking off the last line leaves a header with 0 books, which
// saveBookReturn refuses to complete.
ReturnOutcome removeBookReturnLine(db::Connection &cnn, qint64 returnNo, qint64 issueLineId, Money cashDiscount,
                                   std::optional<qint64> shownStamp)
{
    ReturnOutcome out;
    try {
        db::Transaction tx(cnn);
        // The stored return first, then its line.
        if (const Taking taken = takeStoredReturn(cnn, returnNo, shownStamp); taken != Taking::Taken) {
            out.status = ReturnOutcome::Refused;
            if (taken == Taking::Changed)
                out.message = returnChanged(returnNo);
            return out;
        }
        // writeHeader writes the date and card each time, so the stored ones are read here and
        // handed back unchanged. The row is there, as the return has just been taken.
        auto h = cnn.query(QStringLiteral("SELECT Returndate, Cardno FROM BookReturn WHERE Returnno = ?"), {returnNo});
        h.next();
        const Date date = h.date(0);
        const qint64 card = h.integer(1);
        // No row deleted means that the loan is not on this return. Going on would reopen a loan
        // that another return may have closed.
        if (cnn.exec(QStringLiteral("DELETE FROM BookReturndetail WHERE Returnno = ? AND Issuelineid = ?"),
                     {returnNo, issueLineId})
            == 0) {
            out.status = ReturnOutcome::Refused;
            return out;
        }
        // The detail row is already deleted at this point; returning without a commit is what
        // keeps it on the return when the loan cannot be reopened.
        if (auto why = reopenLoans(cnn, {issueLineId})) {
            out.status = ReturnOutcome::Refused;
            out.message = *why;
            return out;
        }
        // Summed after the delete, so the removed line's fine no longer counts. The cash discount
        // passed in replaces the stored one.
        out.stamp = writeHeader(cnn, returnNo, date, card, cashDiscount);
        tx.commit();
        out.status = ReturnOutcome::Done;
        out.issueLineId = issueLineId;
    } catch (const db::Error &err) {
        out.status = ReturnOutcome::Failed;
        out.message = err.message();
    }
    return out;
}

std::optional<BookReturnRecord> loadBookReturn(db::Connection &cnn, qint64 returnNo)
{
    std::optional<db::ReadSnapshot> moment; // the header and its lines of one moment
    // Within a transaction the caller's own view is used, so the record shows what that
    // transaction has written so far.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto h = cnn.query(QStringLiteral("SELECT Returnno, Returndate, Cardno, Admissionno, Noofbooks, FineAmount, Discount, "
                                      "Payable, Paid, COALESCE(Changestamp, 0) FROM BookReturn WHERE Returnno = ?"),
                       {returnNo});
    if (!h.next())
        return std::nullopt;
    // Filled by position: the empty braces are the lines, read below, and the stamp comes after
    // them, though it is the last column of the SELECT. The order has to match the members of
    // BookReturnRecord.
    BookReturnRecord r{h.integer(0), h.date(1), h.integer(2), h.integer(3), int(h.integer(4)),
                       h.money(5),   h.money(6), h.money(7),  h.money(8),   {}, h.integer(9)};
    // Sorted by the loan's line number, which need not be the order in which the books were handed
    // in.
    auto rs = cnn.query(QStringLiteral("SELECT Issuelineid, Pno1, Latedays, LateFine, Discount, NetFine FROM BookReturndetail "
                                       "WHERE Returnno = ? ORDER BY Issuelineid"),
                        {returnNo});
    while (rs.next())
        r.lines.push_back({rs.integer(0), rs.integer(1), rs.number(2), rs.money(3), rs.money(4), rs.money(5)});
    return r;
}

void PostLibraryLateFine(db::Connection &cnn, qint64 studentAccount, const QString &reference, const Date &date,
                         Money amount, qint64 fineAccount)
{
    const QString ref = reference.trimmed();
    // Nothing paid means that nothing may stay posted: a return first saved with a payment and
    // then saved again with 0 loses its earlier posting here.
    if (amount <= Money()) {
        RemoveLibraryLateFine(cnn, ref);
        return;
    }
    // The student's line (the reference's first) charges the fine and takes it as paid;
    // the fine account's line (another one) carries the fine.
    const qint64 first = accounts::post(cnn,
                                        {.account = studentAccount,
                                         .reference = ref,
                                         .date = date,
                                         .debit = amount,
                                         .credit = amount,
                                         .remarks = QStringLiteral("LIBRARY LATE FINE"),
                                         .kind = accounts::PostingKind::Unsigned},
                                        accounts::LineMatch::Reference);
    // `first` identifies the student's line just posted, so that this posting goes to a separate
    // line of the same reference. The student's line bears the amount as both debit and credit, so
    // a fine of 50 leaves the student's balance where it was.
    accounts::post(cnn,
                   {.account = fineAccount, .reference = ref, .date = date, .debit = amount,
                    .kind = accounts::PostingKind::Unsigned},
                   accounts::LineMatch::Account, first);
}

// Uses the reference as given; PostLibraryLateFine trims it before it calls this.
void RemoveLibraryLateFine(db::Connection &cnn, const QString &reference)
{
    accounts::removeReference(cnn, reference);
}

// Completes a return whose lines addBookReturnLine has already stored; no line is written or
// changed here. Only the cash discount, the payment, the remarks and the posting are new.
ReturnOutcome saveBookReturn(db::Connection &cnn, qint64 returnNo, Money cashDiscount, Money paid, bool isNew,
                             const QString &remarks, std::optional<qint64> shownStamp)
{
    ReturnOutcome out;
    auto refuse = [&](const QString &m) {
        out.status = ReturnOutcome::Refused;
        out.message = m;
        return out;
    };
    try {
        db::Transaction tx(cnn);
        // The stored return first: a return deleted on another desktop meanwhile posts no fine.
        const Taking taken = takeStoredReturn(cnn, returnNo, shownStamp);
        if (taken == Taking::Changed)
            return refuse(returnChanged(returnNo));
        // NotStored means that no line was ever added under this number, so it gets the same words
        // as a return without books.
        if (taken != Taking::Taken)
            return refuse(taken == Taking::DeletedMeanwhile ? deletedMeanwhile(QStringLiteral("Book Return"), QString::number(returnNo))
                                                            : QStringLiteral("Please Enter Book Name ???"));
        const auto stored = loadBookReturn(cnn, returnNo);
        // A header can outlast its lines, since removeBookReturnLine leaves it with a count of 0
        // when the last one goes.
        if (!stored || stored->books == 0)
            return refuse(QStringLiteral("Please Enter Book Name ???"));
        const qint64 studentAccount = students::studentAccount(cnn, stored->admissionNo);
        if (stored->admissionNo <= 0 || studentAccount <= 0)
            return refuse(QStringLiteral("Please Enter Lib Card No. ???"));
        const qint64 fineAccount = common::GetRaridiField(QStringLiteral("LibLatefineno"), cnn).toLongLong();
        // The fine account is required only when something was paid; with nothing paid
        // PostLibraryLateFine just removes and never uses the account.
        if (paid > Money() && fineAccount <= 0)
            return refuse(QStringLiteral("Please Set Library Late Fine Account ???"));
        // Date and card are those stored with the lines. The rewrite brings in the new cash
        // discount, and Payable with it.
        out.stamp = writeHeader(cnn, returnNo, stored->returnDate, stored->cardNo, cashDiscount);
        // writeHeader does not touch Paid, so it is stored by a statement of its own.
        // restoreBookReturn later reads this amount to post the fine again.
        cnn.exec(QStringLiteral("UPDATE BookReturn SET Paid = ? WHERE Returnno = ?"), {paid, returnNo});
        // An empty remarks text leaves the stored remarks as they are.
        if (!remarks.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE BookReturn SET Remarks = ? WHERE Returnno = ?"), {remarks.trimmed(), returnNo});
        // The reference is made from the return number, "LIB12" for return 12, and deleting and
        // restoring build it the same way to reach the same posting. The amount posted is what was
        // paid, not what was payable, dated with the return date.
        PostLibraryLateFine(cnn, studentAccount, QStringLiteral("LIB%1").arg(returnNo), stored->returnDate, paid,
                            fineAccount);
        // Adding and removing single lines writes no audit row; the return is logged here, once
        // per save.
        common::WriteUserLog(cnn, QStringLiteral("Library Book Return"), QString::number(returnNo),
                             isNew ? common::UserLogAction::Created : common::UserLogAction::Modified);
        tx.commit();
        out.status = ReturnOutcome::Done;
    } catch (const db::Error &err) {
        out.status = ReturnOutcome::Failed;
        out.message = err.message();
    }
    return out;
}

// Undoes a return as a whole: its posting, its closed loans, its lines and its header go in one
// transaction, or the deletion is refused.
masters::DeleteOutcome deleteBookReturn(db::Connection &cnn, qint64 returnNo, std::optional<qint64> shownStamp)
{
    return masters::deleteInTransaction(cnn, [&]() -> std::optional<masters::DeleteOutcome> {
        // The stored return first, then its lines: a second desktop deleting it waits here,
        // then finds it gone.
        const Taking taken = takeStoredReturn(cnn, returnNo, shownStamp);
        if (taken == Taking::Changed)
            return masters::inUse(returnChanged(returnNo));
        if (taken == Taking::DeletedMeanwhile)
            return masters::inUse(deletedMeanwhile(QStringLiteral("Book Return"), QString::number(returnNo)));
        const auto stored = loadBookReturn(cnn, returnNo);
        RemoveLibraryLateFine(cnn, QStringLiteral("LIB%1").arg(returnNo));
        if (!stored)
            return masters::notFound();
        // Copied before the loans are reopened and the rows deleted, while the return is still
        // stored in full.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("LIB-BOOK ISSUE"), QString::number(returnNo),
                                                          QStringLiteral("Returnno"), 1, QStringLiteral("BookReturn"),
                                                          {{QStringLiteral("BookReturndetail"), QStringLiteral("Returnno"), 1, {}}}});
        // Its books lent again, unless a copy has been lent since in their place.
        std::vector<qint64> loans;
        for (const StoredReturnLine &l : stored->lines)
            loans.push_back(l.issueLineId);
        // All loans go in one call, so that reopenLoans adds up the quantities per title. Two
        // lines of the same book then need two free copies, where two separate calls would each
        // test only one. If it refuses, neither lines nor header are deleted.
        if (auto why = reopenLoans(cnn, loans))
            return masters::inUse(*why);
        // The lines go before the header they belong to.
        cnn.exec(QStringLiteral("DELETE FROM BookReturndetail WHERE Returnno = ?"), {returnNo});
        cnn.exec(QStringLiteral("DELETE FROM BookReturn WHERE Returnno = ?"), {returnNo});
        common::WriteUserLog(cnn, QStringLiteral("Library Book Return"), QString::number(returnNo),
                             common::UserLogAction::Deleted);
        return std::nullopt;
    });
}

// Expects the return's rows to be back in their tables already and repairs only what lies outside
// them: the loans and the posting. It opens no transaction and reports failure by throwing
// db::Error, so the caller has to undo the restored rows along with any loans closed here.
void restoreBookReturn(db::Connection &cnn, const common::RecycleEntry &entry)
{
    const qint64 returnNo = qint64(db::val(entry.recordNo.trimmed()));
    const auto stored = loadBookReturn(cnn, returnNo);
    if (!stored)
        return;
    // Its loans are closed again, unless one was returned meanwhile: a book is not
    // returned twice.
    for (const StoredReturnLine &l : stored->lines)
        if (cnn.exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 1, Returndate = ? WHERE Lineid = ? AND Return = 0"),
                     {stored->returnDate, l.issueLineId})
            != 1)
            throw db::Error(QStringLiteral("Book Already Returned ???"));
    // The fine paid, posted again as Accept posts it.
    if (stored->paid > Money()) {
        // Both accounts are looked up again, as they may have changed since the return was
        // deleted. A return without a payment needs neither and is restored without them.
        const qint64 studentAccount = students::studentAccount(cnn, stored->admissionNo);
        const qint64 fineAccount = common::GetRaridiField(QStringLiteral("LibLatefineno"), cnn).toLongLong();
        if (studentAccount <= 0)
            throw db::Error(QStringLiteral("Student's Ledger Account Not Found ???"));
        // Thrown before anything is posted, so a missing account never leaves only the student's
        // half of the fine.
        if (fineAccount <= 0)
            throw db::Error(QStringLiteral("Please Set Library Late Fine Account ???"));
        // Posts under the same reference and the original return date, so that a later save or
        // deletion of the restored return reaches this posting again.
        PostLibraryLateFine(cnn, studentAccount, QStringLiteral("LIB%1").arg(returnNo), stored->returnDate, stored->paid,
                            fineAccount);
    }
}

} // namespace raridi::library
