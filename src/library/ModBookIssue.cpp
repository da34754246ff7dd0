/*
 * Stores, checks, loads and deletes book issues, and holds the document and loan helpers that the
 * returns also call. A save runs in a fixed order: header checks, the shared lock, the card and
 * books, the stored issue, the line checks, and only then the writes. Copies on loan are never
 * kept as a counter; they are summed from the unreturned lines whenever they are needed, so a
 * check holds only while the other issue saves wait their turn. A stamp on each stored document
 * lets a change be refused when the screen behind it showed an older state.
 */
#include "library/ModBookIssue.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "ui/LookupBox.h"
#include "library/ModIssueScreens.h"
#include "masters/DeleteInTransaction.h"
#include "masters/RowReading.h"

#include <map>

namespace raridi::library {

namespace {
// One name for all issues, not one per issue number: two different issues can compete for the last
// copy of the same title. saveBookIssue and reopenLoans must both take this same name, since each
// counts loans and then adds to them.
const char *const kIssueLock = "BookIssue*LOANS";

// Gives a message its title where only the book's number is at hand: a line entered without a
// title, or a loan being reopened.
QString titleOf(db::Connection &cnn, qint64 pno1)
{
    return cnn.scalar(QStringLiteral("SELECT Pname FROM Product WHERE Pno1 = ?"), {pno1}).toString();
}
} // namespace

std::optional<BookIssueRecord> loadBookIssue(db::Connection &cnn, qint64 issueNo)
{
    std::optional<db::ReadSnapshot> moment; // the header and its lines of one moment
    // Inside a caller's transaction no snapshot is opened: saveBookIssue and deleteBookIssue then
    // read the rows within the transaction in which they took the issue.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    // A row that was never stamped reads as 0, the value BookIssueRecord uses for "none".
    auto h = cnn.query(QStringLiteral("SELECT Issueno, Issuedate, Cardno, Admissionno, Remarks, COALESCE(Changestamp, 0) "
                                      "FROM BookIssue WHERE Issueno = ?"),
                       {issueNo});
    if (!h.next())
        return std::nullopt;
    BookIssueRecord r;
    // The fields stand in the order of the SELECT's columns; a column added to one has to be added
    // at the same place in the other.
    masters::readFields(h, r.issueNo, r.issueDate, r.cardNo, r.admissionNo, r.remarks, r.stamp);
    // The LEFT JOIN keeps a line whose book has no Product row. With an inner join such a line
    // would vanish from the record, and a returned one would no longer block a removal or a
    // deletion.
    r.lines = masters::readRows<IssueLine>(
        cnn.query(QStringLiteral("SELECT d.Lineid, d.Pno1, p.Pname, d.Qty, d.Duedate, d.Return, d.Returndate "
                                 "FROM BookIssuedetail d LEFT JOIN Product p ON p.Pno1 = d.Pno1 "
                                 "WHERE d.Issueno = ? ORDER BY d.Lineid"),
                  {issueNo}),
        [](const db::Recordset &rs) -> IssueLine {
            return {rs.integer(0), rs.integer(1), rs.text(2), rs.number(3), rs.date(4), rs.integer(5) != 0, rs.date(6)};
        });
    return r;
}

// A title without any library stock row gives 0 rather than NULL. The two callers treat that 0
// differently: availabilityRefusal refuses a loan, reopenLoans lets the line be lent again.
double libraryCopies(db::Connection &cnn, qint64 pno1)
{
    return cnn.scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM Stock WHERE Pno1 = ? AND Stock = 2"), {pno1})
        .toDouble();
}

// Counts by quantity, not by line, and leaves out one issue, so that a correction does not count
// its own stored lines on top of the lines about to replace them.
double copiesOnLoan(db::Connection &cnn, qint64 pno1, qint64 exceptIssue)
{
    return cnn.scalar(QStringLiteral("SELECT COALESCE(SUM(Qty), 0) FROM BookIssuedetail "
                                     "WHERE Pno1 = ? AND Return = 0 AND Issueno <> ?"),
                      {pno1, exceptIssue})
        .toDouble();
}

// Compares the loans of the other issues plus the wanted copies with the stock. With 3 copies and
// 2 lent elsewhere, wanting 1 gives 2 + 1 = 3 and passes; wanting 2 gives 4 and is refused with "2
// Of 3 Copies Issued", the number lent being that of the other issues alone.
std::optional<QString> availabilityRefusal(db::Connection &cnn, qint64 pno1, const QString &title, double wanted,
                                           qint64 issueNo)
{
    const double copies = libraryCopies(cnn, pno1);
    const double lent = copiesOnLoan(cnn, pno1, issueNo);
    // Quantities are doubles, so the small margin keeps a sum that should equal the stock from
    // being refused for a rounding remainder. A wanted quantity of zero or less lends nothing and
    // passes even when the title is already lent beyond its copies.
    if (wanted <= 0 || lent + wanted <= copies + 1e-9)
        return std::nullopt;
    return QStringLiteral("Book %1 Not Available, %2 Of %3 Copies Issued ???")
        .arg(title.trimmed(), QString::number(lent), QString::number(copies));
}

namespace {
// The first failing check wins, and its IssueField tells the screen where to put the focus. Of the
// lines only their presence is checked here; their content needs the stored issue and is left to
// checkLines.
std::optional<IssueRefusal> checkHeader(db::Connection &cnn, const IssueEntry &e, bool isNew)
{
    if (auto r = masters::checkNumberText(e.numberText, {QStringLiteral("Please Enter Issue No. ???"),
                                                         QStringLiteral("Issue No. Cannot Be Zero !!!"),
                                                         QStringLiteral("Please Enter A Valid No !!!")}))
        return IssueRefusal{r->message, IssueField::Number};
    // The dereference relies on the check above having refused each text that parseMasterCode
    // cannot read. checkBookIssue and saveBookIssue repeat it on the strength of this function
    // having passed.
    const qint64 number = *masters::parseMasterCode(e.numberText);
    // On the save's second pass, made in its turn, this catches a number that another desktop
    // stored after the first pass.
    if (isNew && cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssue WHERE Issueno = ?"), {number}).toLongLong() > 0)
        return IssueRefusal{common::alreadySavedMessage(e.numberText.trimmed()), IssueField::Number};
    if (Date::isBlankMask(e.issueDate))
        return IssueRefusal{QStringLiteral("Please Enter Issue Date !!!"), IssueField::Date};
    if (!Date::tryParse(e.issueDate))
        return IssueRefusal{QStringLiteral("Please Enter A Valid Issue Date !!!"), IssueField::Date};
    if (e.cardText.trimmed().isEmpty())
        return IssueRefusal{QStringLiteral("Please Enter Lib Card No. ???"), IssueField::Card};
    // A card without a student (Admissionno 0) is refused like one that does not exist, because
    // the issue is stored under the card's student and its loans are later found by that student.
    const qint64 card = qint64(db::val(e.cardText));
    if (card <= 0 || cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Library WHERE Cardno = ? AND Admissionno > 0"), {card})
                             .toLongLong() == 0)
        return IssueRefusal{ui::notListedText(QStringLiteral("Library Card"), e.cardText.trimmed()), IssueField::Card};
    // A correction cannot empty an issue; removing all its books means deleting it.
    if (e.lines.empty())
        return IssueRefusal{QStringLiteral("Please Enter Book Name ???"), IssueField::Lines};
    return std::nullopt;
}

// The lines' checks against what is stored: no returned line removed, every title
// within its copies.
std::optional<IssueRefusal> checkLines(db::Connection &cnn, const IssueEntry &e, qint64 number)
{
    // For a number not stored yet nothing is loaded and this part passes. Lines are matched by
    // Lineid, so entering the same book again as a new line does not count as keeping the returned
    // one.
    if (auto stored = loadBookIssue(cnn, number)) {
        for (const IssueLine &s : stored->lines) {
            if (!s.returned)
                continue;
            const bool kept = std::any_of(e.lines.begin(), e.lines.end(), [&](const IssueLine &l) { return l.lineId == s.lineId; });
            if (!kept)
                return IssueRefusal{QStringLiteral("Returned Book %1 Cannot Be Removed ???").arg(s.title), IssueField::Lines};
        }
    }
    // Quantities are added up per title before they are compared: two lines of one copy each need
    // two copies, while each line checked alone would pass with a single one left.
    std::map<qint64, double> wanted;
    std::map<qint64, QString> titles;
    std::map<qint64, bool> returnedLine;
    for (const IssueLine &l : e.lines) {
        // A line already returned lends nothing any more.
        bool returned = false;
        // Whether a line is returned is read from the table and not from the entry, since the book
        // may have come back after the screen loaded the issue. The Issueno condition stops a line
        // number of another issue from counting as returned here.
        if (l.lineId > 0)
            returned = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail WHERE Lineid = ? AND Issueno = ? "
                                                 "AND Return <> 0"),
                                  {l.lineId, number})
                           .toLongLong() > 0;
        if (!returned)
            wanted[l.pno1] += l.qty;
        // Filled for returned lines too, though only titles in `wanted` are looked up below.
        titles[l.pno1] = l.title.isEmpty() ? titleOf(cnn, l.pno1) : l.title;
    }
    // The issue's own number is passed so that its stored loans are left out. If it held 1 copy
    // and is corrected to 2, with 3 in stock and 1 lent elsewhere, 1 + 2 = 3 passes; counting its
    // stored copy as well would give 4 and a false refusal.
    for (const auto &[pno1, qty] : wanted)
        if (auto msg = availabilityRefusal(cnn, pno1, titles[pno1], qty, number))
            return IssueRefusal{*msg, IssueField::Lines};
    return std::nullopt;
}

// The card and the books of an issue taken for its save (common::takeMasterForUse).
std::optional<IssueRefusal> takeIssueMasters(db::Connection &cnn, qint64 card, const QString &cardText,
                                             const std::vector<IssueLine> &lines)
{
    // The card is taken in a call of its own, and each book in another, so that a refusal can
    // point at the card box or at the lines.
    if (auto gone = common::takeMastersForUse(
            cnn, {{QStringLiteral("Library"), QStringLiteral("Cardno"), card, QStringLiteral("Library Card"), cardText}}))
        return IssueRefusal{*gone, IssueField::Card};
    for (const IssueLine &l : lines)
        if (auto gone = common::takeMastersForUse(
                cnn, {{QStringLiteral("Product"), QStringLiteral("Pno1"), l.pno1, QStringLiteral("Book"), l.title}}))
            return IssueRefusal{*gone, IssueField::Lines};
    return std::nullopt;
}
} // namespace

// Takes no lock and no rows, so its answer holds only for the moment it is asked; saveBookIssue
// runs the same checks again in its turn. The lines come second because their check needs a number
// that parses.
std::optional<IssueRefusal> checkBookIssue(db::Connection &cnn, const IssueEntry &e, bool isNew)
{
    if (auto r = checkHeader(cnn, e, isNew))
        return r;
    return checkLines(cnn, e, *masters::parseMasterCode(e.numberText));
}

IssueSaveOutcome saveBookIssue(db::Connection &cnn, const IssueEntry &e, bool isNew)
{
    IssueSaveOutcome out;
    // Each refusal after the transaction has begun returns through here before tx.commit(), so the
    // transaction ends uncommitted.
    auto refuse = [&](const IssueRefusal &r) {
        out.status = IssueSaveOutcome::Refused;
        out.refusal = r;
        return out;
    };
    try {
        // A first pass outside the transaction: a plain entry mistake is answered without making
        // other desktops wait for the lock.
        if (auto r = checkHeader(cnn, e, isNew))
            return refuse(*r);
        db::Transaction tx(cnn);
        // Has to come before the copies are counted. Two saves counting at once could each see the
        // last copy free and both lend it.
        common::TakeSaveLock(cnn, QString::fromLatin1(kIssueLock), QStringLiteral("BookIssue"), QStringLiteral("Issueno"));
        // The card and each book the issue names are taken: one deleted on another desktop
        // (since the screen listed it, or at this moment) is refused, and its deletion waits
        // for this save and then finds the issue.
        const qint64 card = qint64(db::val(e.cardText));
        if (auto gone = takeIssueMasters(cnn, card, e.cardText, e.lines))
            return refuse(*gone);
        // The second pass, because the wait for the lock may have been long: the number may have
        // been stored, or the card changed, in the meantime.
        if (auto r = checkHeader(cnn, e, isNew))
            return refuse(*r);
        const qint64 number = *masters::parseMasterCode(e.numberText);
        // A stored issue is taken before its lines are read: a correction never writes
        // again, in part, an issue deleted on another desktop meanwhile.
        if (!isNew) {
            // With a stamp in the entry, only the issue the screen loaded is taken; without one,
            // whichever issue is stored under the number.
            const Taking taken = takeLibraryDocument(cnn, QStringLiteral("BookIssue"), QStringLiteral("Issueno"), number, e.stamp);
            if (taken == Taking::Changed)
                return refuse({changedMeanwhile(QStringLiteral("Book Issue"), QString::number(number)), IssueField::Number});
            // DeletedMeanwhile and NotStored get the same answer: for a correction the issue is
            // gone either way, and going on would insert it anew.
            if (taken != Taking::Taken)
                return refuse({deletedMeanwhile(QStringLiteral("Book Issue"), QString::number(number)), IssueField::Number});
        }
        if (auto r = checkLines(cnn, e, number))
            return refuse(*r);
        // Stored in the header beside the card, because pendingLoans finds a student's loans by
        // Admissionno and not by the card they were issued on.
        const qint64 student = cardHolder(cnn, card);
        // The lines: stored ones not kept go, kept ones are rewritten, new ones added.
        std::vector<qint64> kept;
        for (const IssueLine &l : e.lines)
            if (l.lineId > 0)
                kept.push_back(l.lineId);
        auto stored = cnn.query(QStringLiteral("SELECT Lineid FROM BookIssuedetail WHERE Issueno = ?"), {number});
        // The numbers are collected first, so that no DELETE runs while the stored lines are still
        // being read.
        std::vector<qint64> gone;
        while (stored.next())
            if (std::find(kept.begin(), kept.end(), stored.integer(0)) == kept.end())
                gone.push_back(stored.integer(0));
        // Returns do not wait for the issue lock, so a line may have been returned since
        // checkLines ran; the Return = 0 condition leaves such a line standing, as a return refers
        // to it by its Lineid.
        for (qint64 id : gone)
            cnn.exec(QStringLiteral("DELETE FROM BookIssuedetail WHERE Lineid = ? AND Return = 0"), {id});
        for (const IssueLine &l : e.lines) {
            // A missing due date is stored as NULL; lateDays later counts no late days for such a
            // loan.
            const db::Param due = l.due.isNull() ? db::Param() : db::Param(l.due);
            // Return, Returndate and Pno1 are left out of the UPDATE, which is how a line already
            // returned keeps its return through a correction.
            if (l.lineId > 0)
                cnn.exec(QStringLiteral("UPDATE BookIssuedetail SET Qty = ?, Duedate = ? WHERE Lineid = ? AND Issueno = ?"),
                         {l.qty, due, l.lineId, number});
            else
                cnn.exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) "
                                        "VALUES (?, ?, ?, ?, 0)"),
                         {number, l.pno1, l.qty, due});
        }
        // The table itself decides between UPDATE and INSERT, and between the audit words
        // "Modified" and "Created", not the caller's isNew.
        const bool exists =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM BookIssue WHERE Issueno = ?"), {number}).toLongLong() > 0;
        // The number stands last so that one list fits both statements: it is the WHERE value of
        // the UPDATE and the last column of the INSERT. Noofbooks counts lines, not quantities.
        const db::Params header{Date::parse(e.issueDate), card, student, qint64(e.lines.size()), number};
        if (exists)
            cnn.exec(QStringLiteral("UPDATE BookIssue SET Issuedate = ?, Cardno = ?, Admissionno = ?, Noofbooks = ? "
                                    "WHERE Issueno = ?"),
                     header);
        else
            cnn.exec(QStringLiteral("INSERT INTO BookIssue (Issuedate, Cardno, Admissionno, Noofbooks, Issueno) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     header);
        // An empty remarks box leaves the stored remarks as they are.
        if (!e.remarks.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE BookIssue SET Remarks = ? WHERE Issueno = ?"), {e.remarks.trimmed(), number});
        // Needs the header row to exist, so it follows the INSERT. From now on a screen that
        // loaded the earlier stamp gets Changed when it tries to save or delete.
        stampLibraryDocument(cnn, QStringLiteral("BookIssue"), QStringLiteral("Issueno"), number);
        common::DropSaveLock(cnn, QString::fromLatin1(kIssueLock));
        // Written in the same transaction as the issue, so neither is stored without the other.
        common::WriteUserLog(cnn, QStringLiteral("Library Book Issue"), e.numberText.trimmed(),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = IssueSaveOutcome::Saved;
    } catch (const db::Error &err) {
        out.status = IssueSaveOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

masters::DeleteOutcome deleteBookIssue(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const auto number = masters::parseMasterCode(numberText);
    // A text that is no number can name no stored issue and is answered before a transaction is
    // opened.
    if (!number)
        return masters::notFound();
    // An outcome returned from the block is a refusal; nullopt at its end means that everything
    // was deleted.
    return masters::deleteInTransaction(cnn, [&]() -> std::optional<masters::DeleteOutcome> {
        // The stored issue first, then its lines: a second desktop deleting or correcting
        // it waits here, then finds what this deletion left.
        const Taking taken = takeLibraryDocument(cnn, QStringLiteral("BookIssue"), QStringLiteral("Issueno"), *number, shownStamp);
        if (taken == Taking::Changed)
            return masters::inUse(changedMeanwhile(QStringLiteral("Book Issue"), QString::number(*number)));
        if (taken == Taking::DeletedMeanwhile)
            return masters::inUse(deletedMeanwhile(QStringLiteral("Book Issue"), QString::number(*number)));
        if (taken == Taking::NotStored)
            return masters::notFound();
        // Read only after the issue is taken, so that the lines checked below belong to the issue
        // being deleted and not to a state before another desktop's correction.
        const auto stored = loadBookIssue(cnn, *number);
        if (!stored)
            return masters::notFound();
        const auto returnedBook = [&](const QString &title) {
            return masters::inUse(QStringLiteral("Returned Book %1 Cannot Be Removed ???").arg(title));
        };
        for (const IssueLine &l : stored->lines)
            if (l.returned)
                return returnedBook(l.title);
        // The copy is made while the header and lines are still stored; it has to stay ahead of
        // the deletes.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("LIB-BOOK ISSUE"), numberText.trimmed(),
                                                          QStringLiteral("Issueno"), 1, QStringLiteral("BookIssue"),
                                                          {{QStringLiteral("BookIssuedetail"), QStringLiteral("Issueno"), 1, {}}}});
        // A book returned at this moment on another desktop (its return does not wait for
        // the issue) keeps its line, and the issue stays.
        cnn.exec(QStringLiteral("DELETE FROM BookIssuedetail WHERE Issueno = ? AND Return = 0"), {*number});
        // The delete above skips returned lines, so a row still found here was returned after the
        // check of `stored`. Its title goes into the refusal, and the header is not deleted.
        auto left = cnn.query(QStringLiteral("SELECT p.Pname FROM BookIssuedetail d LEFT JOIN Product p ON p.Pno1 = d.Pno1 "
                                             "WHERE d.Issueno = ? ORDER BY d.Lineid"),
                              {*number});
        if (left.next())
            return returnedBook(left.text(0));
        cnn.exec(QStringLiteral("DELETE FROM BookIssue WHERE Issueno = ?"), {*number});
        common::WriteUserLog(cnn, QStringLiteral("Library Book Issue"), numberText.trimmed(), common::UserLogAction::Deleted);
        return std::nullopt;
    });
}

// The table and column names become part of the SQL text while the number is bound as a parameter,
// so callers must pass fixed names and never typed text.
Taking takeLibraryDocument(db::Connection &cnn, const QString &table, const QString &keyColumn, qint64 number,
                           std::optional<qint64> shownStamp)
{
    const QString where = keyColumn + QStringLiteral(" = ?");
    // Has to be read before the row is taken, since taking it may wait for another desktop. Only
    // this earlier look can tell a document deleted during the wait from one that was never there.
    const bool seen =
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), {number}).toLongLong() > 0;
    if (shownStamp) {
        switch (db::takeAsShown(cnn, table, keyColumn, where, {number}, *shownStamp)) {
        case db::Taken::AsShown:
            return Taking::Taken;
        case db::Taken::Changed:
            return Taking::Changed;
        case db::Taken::Gone:
            // A screen that showed a stamped document proves that it was stored, so its absence
            // means Changed, even if it was gone before this change began. With a shown stamp of 0
            // there is no such proof, and `seen` decides between DeletedMeanwhile and NotStored.
            if (*shownStamp != 0)
                return Taking::Changed;
            break;
        }
    } else if (db::takeForChange(cnn, table, keyColumn, where, {number})) {
        return Taking::Taken;
    }
    return seen ? Taking::DeletedMeanwhile : Taking::NotStored;
}

QString changedMeanwhile(const QString &document, const QString &number)
{
    return db::changedOnAnotherDesktop(document + QLatin1Char(' ') + number);
}

qint64 stampLibraryDocument(db::Connection &cnn, const QString &table, const QString &keyColumn, qint64 number)
{
    return db::stampChange(cnn, table, keyColumn + QStringLiteral(" = ?"), {number});
}

QString deletedMeanwhile(const QString &document, const QString &number)
{
    return QStringLiteral("%1 %2 was deleted on another desktop meanwhile ???").arg(document, number);
}

// Runs on the caller's transaction and opens none. A refusal comes before the first update of a
// line, but the caller may have written rows of its own by then and must leave without committing.
std::optional<QString> reopenLoans(db::Connection &cnn, const std::vector<qint64> &issueLineIds)
{
    if (issueLineIds.empty())
        return std::nullopt;
    // In the issues' turn: no issue counts the copies while they are lent again here.
    common::TakeSaveLock(cnn, QString::fromLatin1(kIssueLock), QStringLiteral("BookIssue"), QStringLiteral("Issueno"));
    std::map<qint64, double> wanted;
    for (qint64 id : issueLineIds) {
        // Only lines still marked returned are added up. One that is already open is part of
        // copiesOnLoan, and adding it here would count its copies twice.
        auto rs = cnn.query(QStringLiteral("SELECT Pno1, Qty FROM BookIssuedetail WHERE Lineid = ? AND Return <> 0"), {id});
        if (rs.next())
            wanted[rs.integer(0)] += rs.number(1);
    }
    for (const auto &[pno1, qty] : wanted) {
        const double copies = libraryCopies(cnn, pno1);
        // Issue 0 is never stored, because checkHeader refuses that number, so no issue is left
        // out of the count. With 3 copies, 2 lent and 1 to reopen, 3 is within the stock; with all
        // 3 lent again, 4 is not and the reopening is refused.
        const double lent = copiesOnLoan(cnn, pno1, 0);
        // A title whose copies the library stock does not hold (lent before its copies
        // were counted) is taken back as before.
        if (copies > 0 && lent + qty > copies + 1e-9)
            return QStringLiteral("Book %1 Has Been Issued Again, %2 Of %3 Copies Issued ???")
                .arg(titleOf(cnn, pno1).trimmed(), QString::number(lent), QString::number(copies));
    }
    // Starts only after every title has passed, so a refusal for the last title leaves no earlier
    // line reopened.
    for (qint64 id : issueLineIds)
        cnn.exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 0, Returndate = NULL WHERE Lineid = ?"), {id});
    common::DropSaveLock(cnn, QString::fromLatin1(kIssueLock));
    return std::nullopt;
}

} // namespace raridi::library
