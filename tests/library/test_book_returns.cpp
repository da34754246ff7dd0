// Book returns: the late fine of a line, lines closing issue lines once, the fine
// paid posted to the ledger.

#include "LibraryFixture.h"

#include "library/ModBookIssue.h"
#include "library/ModBookReturn.h"
#include "library/ModLibraryMem.h"
#include "common/NumberReservation.h"
#include "support/DocumentMeet.h"
#include "support/LedgerLines.h"
#include "tools/Vq_ModDeleRec.h"
#include "support/BooksCheck.h"

#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

TEST(LateFine, DaysAndAmounts)
{
    struct Case {
        Date due, returned;
        double rate;
        double excused;
        int days;
        qint64 fine;   // paise
        qint64 net;    // paise
    };
    const Case cases[] = {
        {Date(2024, 6, 24), Date(2024, 6, 24), 2.00, 0, 0, 0, 0},        // due = return
        {Date(2024, 6, 24), Date(2024, 6, 25), 2.00, 0, 1, 200, 200},    // one day late
        {Date(2024, 6, 24), Date(2024, 6, 20), 2.00, 0, 0, 0, 0},        // earlier: never negative
        {Date(2024, 2, 28), Date(2024, 3, 2), 1.00, 0, 3, 300, 300},     // across the month end (leap year)
        {Date(2024, 6, 1), Date(2024, 6, 11), 0.00, 0, 10, 0, 0},        // rate 0
        {Date(2024, 6, 1), Date(2024, 6, 3), 1.50, 5.00, 2, 300, -200},  // excused above the fine
        {Date(), Date(2024, 6, 3), 1.50, 0, 0, 0, 0},                    // no due date
    };
    for (const Case &c : cases) {
        const int days = lateDays(c.due, c.returned);
        EXPECT_EQ(days, c.days) << c.due.toString().toStdString() << " " << c.returned.toString().toStdString();
        const Money fine = lateFine(days, Money::fromDouble(c.rate));
        EXPECT_EQ(fine.paise(), c.fine);
        EXPECT_EQ((fine - Money::fromDouble(c.excused)).paise(), c.net);
    }
    // Days typed over: 2.5 days at 3.00; halves of a paisa away from zero.
    EXPECT_EQ(lateFine(2.5, Money::fromRupees(3)).paise(), 750);
    EXPECT_EQ(lateFine(0.5, Money::fromPaise(1)).paise(), 1);
}

class BookReturns : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'GODAN', 2), (2, 'GITANJALI', 2);"
            "INSERT INTO Stock (Pno1, Stock, Qty) VALUES (1, 2, 5), (2, 2, 5);"
            "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (1, 5, 0, 1, 'YYYY');"
            "INSERT INTO Party (Pcode, Pname) VALUES (501, 'RAVI KUMAR'), (502, 'LIBRARY LATE FINE');"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (5, 'RAVI KUMAR', 501)"));
        // One issue lending GODAN twice and GITANJALI once.
        IssueEntry e{QStringLiteral("1"), QStringLiteral("01/06/2024"), QStringLiteral("1"), QString(), {}, {}};
        for (qint64 p : {1, 1, 2}) {
            IssueLine l;
            l.pno1 = p;
            l.due = Date(2024, 6, 10);
            e.lines.push_back(l);
        }
        ASSERT_EQ(saveBookIssue(cnn(), e, true).status, IssueSaveOutcome::Saved);
    }
    ReturnLineEntry line(qint64 pno1, qint64 lineId = 0)
    {
        ReturnLineEntry e;
        e.returnNoText = QStringLiteral("1");
        e.returnDate = Date(2024, 6, 13);
        e.cardNo = 1;
        e.pno1 = pno1;
        e.issueLineId = lineId;
        e.lateDays = lateDays(Date(2024, 6, 10), e.returnDate);
        e.ratePerDay = Money::fromRupees(5);
        return e;
    }
    QStringList ledger()
    {
        return column(QStringLiteral("SELECT Voucherno || '|' || Pcode || '|' || Dramount || '|' || COALESCE(Cramount, 0) "
                                     "FROM Voucherdetail WHERE Voucherno LIKE 'LIB%' ORDER BY Detailno"));
    }
    qint64 openLines() { return count(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail WHERE Return = 0")); }
    // A title of the library with its copies.
    void book(qint64 pno1, const QString &title, int copies)
    {
        cnn().exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (?, ?, 2)"), {pno1, title});
        moreCopies(pno1, copies);
    }
    // More copies of a title, bought for the library.
    void moreCopies(qint64 pno1, int copies)
    {
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (?, 2, ?)"), {pno1, copies});
    }
    // Issue `number` to card 1 of one copy of each title; its first line's Lineid.
    qint64 issue(qint64 number, std::initializer_list<qint64> titles)
    {
        const IssueSaveOutcome out = saveBookIssue(cnn(), issueEntry(number, titles), true);
        EXPECT_EQ(out.status, IssueSaveOutcome::Saved) << out.refusal.message.toStdString() << out.error.toStdString();
        return count(QStringLiteral("SELECT MIN(Lineid) FROM BookIssuedetail WHERE Issueno = ?"), {number});
    }
    static IssueEntry issueEntry(qint64 number, std::initializer_list<qint64> titles)
    {
        IssueEntry e{QString::number(number), QStringLiteral("01/06/2024"), QStringLiteral("1"), QString(), {}, {}};
        for (qint64 p : titles) {
            IssueLine l;
            l.pno1 = p;
            l.due = Date(2024, 6, 10);
            e.lines.push_back(l);
        }
        return e;
    }
    // What a school's auditor finds wrong in the loans: an issue line of no issue, a
    // return line of no issue line, a line returned without its one return line (or open
    // with one), a title with more copies out than it has.
    QStringList loanFaults()
    {
        QStringList out;
        for (const QString &sql :
             {QStringLiteral("SELECT 'issue line ' || d.Lineid || ' of no issue ' || d.Issueno FROM BookIssuedetail d "
                             "WHERE NOT EXISTS (SELECT 1 FROM BookIssue i WHERE i.Issueno = d.Issueno)"),
              QStringLiteral("SELECT 'return ' || r.Returnno || ': line of no issue line ' || r.Issuelineid FROM BookReturndetail r "
                             "WHERE NOT EXISTS (SELECT 1 FROM BookIssuedetail d WHERE d.Lineid = r.Issuelineid)"),
              QStringLiteral("SELECT 'return ' || r.Returnno || ': line of no return' FROM BookReturndetail r "
                             "WHERE NOT EXISTS (SELECT 1 FROM BookReturn h WHERE h.Returnno = r.Returnno)"),
              QStringLiteral("SELECT 'issue line ' || d.Lineid || ': returned ' || d.Return || ', return lines ' || "
                             "(SELECT COUNT(*) FROM BookReturndetail r WHERE r.Issuelineid = d.Lineid) FROM BookIssuedetail d "
                             "WHERE (SELECT COUNT(*) FROM BookReturndetail r WHERE r.Issuelineid = d.Lineid) <> "
                             "CASE WHEN d.Return <> 0 THEN 1 ELSE 0 END"),
              QStringLiteral("SELECT 'title ' || s.Pno1 || ': ' || (SELECT SUM(d.Qty) FROM BookIssuedetail d WHERE d.Pno1 = s.Pno1 "
                             "AND d.Return = 0) || ' of ' || SUM(s.Qty) || ' copies out' FROM Stock s WHERE s.Stock = 2 "
                             "GROUP BY s.Pno1 HAVING (SELECT SUM(d.Qty) FROM BookIssuedetail d WHERE d.Pno1 = s.Pno1 "
                             "AND d.Return = 0) > SUM(s.Qty)")})
            out << column(sql);
        return out;
    }
};

TEST_F(BookReturns, LinesCloseIssueLinesOnceAndFinesPost)
{
    // The same book twice: each return closes the oldest open line of it.
    const ReturnOutcome a = addBookReturnLine(common::Cnn(), line(1));
    ASSERT_EQ(a.status, ReturnOutcome::Done) << a.message.toStdString();
    const ReturnOutcome b = addBookReturnLine(cnn(), line(1));
    ASSERT_EQ(b.status, ReturnOutcome::Done) << b.message.toStdString();
    EXPECT_NE(a.issueLineId, b.issueLineId);
    // A third GODAN: none left out; the same line picked by two desktops closes once.
    EXPECT_EQ(addBookReturnLine(cnn(), line(1)).message, "Book Already Returned ???");
    EXPECT_EQ(addBookReturnLine(common::Cnn(), line(1, a.issueLineId)).message, "Book Already Returned ???");
    EXPECT_EQ(openLines(), 1);
    BookReturnRecord r = *loadBookReturn(cnn(), 1);
    EXPECT_EQ(r.books, 2);
    EXPECT_EQ(r.fineAmount, Money::fromRupees(30)) << "3 days at 5.00, twice";

    // Accept: paid 30, then 20 (lines rewritten in place), then 0 (lines gone).
    EXPECT_EQ(saveBookReturn(cnn(), 1, Money(), Money::fromRupees(30), true).message,
              "Please Set Library Late Fine Account ???");
    EXPECT_TRUE(ledger().isEmpty());
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, LibLatefineno) VALUES (1, 502)"));
    const ReturnOutcome accepted = saveBookReturn(cnn(), 1, Money(), Money::fromRupees(30), true);
    ASSERT_EQ(accepted.status, ReturnOutcome::Done) << accepted.message.toStdString();
    EXPECT_EQ(ledger(), (QStringList{"LIB1|501|3000|3000", "LIB1|502|3000|0"}));
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money::fromRupees(5), Money::fromRupees(20), false).status, ReturnOutcome::Done);
    EXPECT_EQ(ledger(), (QStringList{"LIB1|501|2000|2000", "LIB1|502|2000|0"}));
    r = *loadBookReturn(cnn(), 1);
    EXPECT_EQ(r.payable, Money::fromRupees(25));
    EXPECT_EQ(r.paid, Money::fromRupees(20));
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money(), Money(), false).status, ReturnOutcome::Done);
    EXPECT_TRUE(ledger().isEmpty());

    // Removing a line reopens its issue line; the total follows the stored lines.
    ASSERT_EQ(removeBookReturnLine(cnn(), 1, b.issueLineId, Money()).status, ReturnOutcome::Done);
    EXPECT_EQ(openLines(), 2);
    EXPECT_EQ(loadBookReturn(cnn(), 1)->fineAmount, Money::fromRupees(15));
    // Delete reopens the rest and takes the ledger lines away.
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money(), Money::fromRupees(10), false).status, ReturnOutcome::Done);
    EXPECT_EQ(deleteBookReturn(cnn(), 1).status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(openLines(), 3);
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_FALSE(loadBookReturn(cnn(), 1).has_value());
    EXPECT_EQ(recycled(), QStringList{"BookReturn|1|LIB-BOOK ISSUE"});
}

// The return's ledger lines as stored, every column, saved and then changed: the table
// that pins what a book return's fine posts.
// The card a return is written under, deleted on another desktop after the screen listed
// the loans of its pupil (lent before on another card): the return is refused in words
// that name the card, and neither the return nor its line is written, the loan left open.
TEST_F(BookReturns, ACardDeletedSinceItsLoansWereListedTakesNoReturn)
{
    cnn().exec(QStringLiteral("UPDATE BookIssue SET Cardno = 0"));
    const qint64 open = openLines();
    ASSERT_EQ(pendingLoans(cnn(), 1).size(), size_t(open));
    const masters::DeleteOutcome deleted = deleteLibraryCard(cnn(), QStringLiteral("1"));
    ASSERT_EQ(deleted.status, masters::DeleteOutcome::Deleted) << deleted.message.toStdString();
    const ReturnOutcome out = addBookReturnLine(cnn(), line(1));
    EXPECT_EQ(out.status, ReturnOutcome::Refused);
    EXPECT_EQ(out.message, QStringLiteral("Library Card 1 was deleted on another desktop meanwhile ???"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturndetail")), 0);
    EXPECT_EQ(openLines(), open);
}

TEST_F(BookReturns, StoresItsLedgerLinesColumnByColumn)
{
    ASSERT_EQ(addBookReturnLine(cnn(), line(1)).status, ReturnOutcome::Done);
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, LibLatefineno) VALUES (1, 502)"));
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money(), Money::fromRupees(15), true).status, ReturnOutcome::Done);
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"LIB1|SLIB1|2024-06-13|501|1500|1500|LIBRARY LATE FINE|-|0|-|0|-|L|1|0",
                                                           "LIB1|SLIB1|2024-06-13|502|1500|0|-|-|0|-|0|-|L|1|0"}));
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money::fromRupees(5), Money::fromRupees(10), false).status, ReturnOutcome::Done);
    EXPECT_EQ(test::storedLedgerLines(cnn()), (QStringList{"LIB1|SLIB1|2024-06-13|501|1000|1000|LIBRARY LATE FINE|-|0|-|0|-|L|1|0",
                                                           "LIB1|SLIB1|2024-06-13|502|1000|0|-|-|0|-|0|-|L|1|0"}));
}

// A post that fails leaves the return's header and ledger as they were.
TEST_F(BookReturns, AFailedPostLeavesNothing)
{
    raridi::test::leaveBooksUnchecked("its data file's ledger table is taken away on purpose");
    ASSERT_EQ(addBookReturnLine(cnn(), line(2)).status, ReturnOutcome::Done);
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, LibLatefineno) VALUES (1, 502)"));
    // A ledger line of the reference that the database refuses to change.
    cnn().exec(QStringLiteral("DROP TABLE Voucherdetail"));
    const ReturnOutcome out = saveBookReturn(cnn(), 1, Money(), Money::fromRupees(15), true);
    EXPECT_EQ(out.status, ReturnOutcome::Failed);
    EXPECT_EQ(loadBookReturn(cnn(), 1)->paid, Money());
    EXPECT_FALSE(auditRows().join(',').contains("Library Book Return"));
}

// A return back from the recycle bin closes its loans again and posts its fine again,
// so that its books cannot be returned a second time; a loan returned meanwhile keeps
// it in the bin.
TEST_F(BookReturns, ARestoredReturnClosesItsLoansAndPostsItsFineAgain)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, LibLatefineno) VALUES (1, 502)"));
    const ReturnOutcome a = addBookReturnLine(cnn(), line(1));
    const ReturnOutcome b = addBookReturnLine(cnn(), line(2));
    ASSERT_EQ(b.status, ReturnOutcome::Done) << b.message.toStdString();
    ASSERT_EQ(saveBookReturn(cnn(), 1, Money(), Money::fromRupees(30), true).status, ReturnOutcome::Done);
    auto loans = [&] {
        return column(QStringLiteral("SELECT Lineid || '|' || Return || '|' || COALESCE(CAST(Returndate AS VARCHAR(10)), '') "
                                     "FROM BookIssuedetail ORDER BY Lineid"));
    };
    const QStringList loansBefore = loans();
    const QStringList ledgerBefore = ledger();
    ASSERT_EQ(ledgerBefore.size(), 2);

    struct Case {
        const char *name;
        std::function<void()> meanwhile;
        bool restored;
    };
    const Case cases[] = {
        {"a loan of it returned meanwhile", [&] {
             ReturnLineEntry again = line(2, b.issueLineId);
             again.returnNoText = QStringLiteral("2");
             ASSERT_EQ(addBookReturnLine(cnn(), again).status, ReturnOutcome::Done);
         }, false},
        {"nothing returned meanwhile", [&] { ASSERT_EQ(deleteBookReturn(cnn(), 2).status, masters::DeleteOutcome::Deleted); },
         true},
    };
    ASSERT_EQ(deleteBookReturn(cnn(), 1).status, masters::DeleteOutcome::Deleted);
    const qint64 entry = count(QStringLiteral("SELECT MIN(Sno) FROM DeleRec"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.meanwhile();
        const tools::RestoreOutcome out = tools::restoreRecycleEntry(cnn(), entry);
        if (!c.restored) {
            EXPECT_EQ(out.status, tools::RestoreOutcome::Failed);
            EXPECT_TRUE(out.message.contains(QLatin1String("Book Already Returned ???"))) << out.message.toStdString();
            EXPECT_FALSE(loadBookReturn(cnn(), 1).has_value());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DeleRec WHERE Sno = %1").arg(entry)), 1);
            continue;
        }
        ASSERT_EQ(out.status, tools::RestoreOutcome::Restored) << out.message.toStdString();
        EXPECT_EQ(loans(), loansBefore);
        EXPECT_EQ(ledger(), ledgerBefore);
        EXPECT_EQ(loadBookReturn(cnn(), 1)->books, 2);
    }
    // Its books are out no more: a second return of them is refused.
    ReturnLineEntry second = line(1, a.issueLineId);
    second.returnNoText = QStringLiteral("3");
    EXPECT_EQ(addBookReturnLine(cnn(), second).message, "Book Already Returned ???");
    EXPECT_EQ(openLines(), 1);
}

} // namespace

TEST_F(BookReturns, TwoDesktopsOnOneIssueOrReturnLeaveNoReturnWithoutItsIssue)
{
    enum Step { ModifyIssue, DeleteIssue, ReturnBook, DeleteReturn, ReturnAnother };
    struct Case {
        Step first, second;
        bool returnedBefore;      // the issue's first book returned before the desktops meet
        const char *secondWords;  // the second's refusal; "" when it goes through, nullptr: refused in any words
        qint64 issuesLeft;        // issues of the number stored afterwards
    };
    const Case cases[] = {
        // The deletion waits for the correction, then takes the lines it wrote.
        {ModifyIssue, DeleteIssue, false, "", 0},
        // The correction of an issue deleted meanwhile writes nothing of it again.
        {DeleteIssue, ModifyIssue, false, "Book Issue %1 was deleted on another desktop meanwhile ???", 0},
        // A book returned while its issue is deleted: the issue stays with its returned line.
        {ReturnBook, DeleteIssue, false, "Returned Book GODAN Cannot Be Removed ???", 1},
        {DeleteIssue, ReturnBook, false, "Book Already Returned ???", 0},
        // Two deletions: one goes through.
        {DeleteIssue, DeleteIssue, false, nullptr, 0},
        {DeleteReturn, DeleteReturn, true, nullptr, 1},
        // A return deleted while the issue is corrected: the correction keeps the returned line.
        {DeleteReturn, ModifyIssue, true, "", 1},
        // A book added to a return while it is deleted: the deletion waits and takes it too;
        // added just after the deletion, it finds the return gone (on one data file's
        // lock it comes after the deletion and starts the return anew).
        {ReturnAnother, DeleteReturn, true, "", 1},
        {DeleteReturn, ReturnAnother, true, "*", 1},
    };
    moreCopies(1, 10);
    moreCopies(2, 10);
    db::Connection other = openSecond();
    qint64 number = 10;
    for (const Case &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        const qint64 firstLine = issue(number, {1, 2});
        const qint64 secondLine =
            count(QStringLiteral("SELECT Lineid FROM BookIssuedetail WHERE Issueno = ? AND Pno1 = 2"), {number});
        if (c.returnedBefore) {
            ReturnLineEntry e = line(1, firstLine);
            e.returnNoText = QString::number(number);
            ASSERT_EQ(addBookReturnLine(cnn(), e).status, ReturnOutcome::Done);
        }
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                if (s == ModifyIssue) {
                    // The stored line kept, another title added.
                    IssueEntry e = issueEntry(number, {1, 2});
                    e.lines[0].lineId = firstLine;
                    const IssueSaveOutcome out = saveBookIssue(on, e, false);
                    return test::ChangeOutcome{out.status == IssueSaveOutcome::Saved, out.refusal.message + out.error};
                }
                if (s == ReturnBook || s == ReturnAnother) {
                    // The issue's first book, or its second under the same return.
                    ReturnLineEntry e = line(s == ReturnBook ? 1 : 2, s == ReturnBook ? firstLine : secondLine);
                    e.returnNoText = QString::number(number);
                    const ReturnOutcome out = addBookReturnLine(on, e);
                    return test::ChangeOutcome{out.status == ReturnOutcome::Done, out.message};
                }
                const masters::DeleteOutcome out =
                    s == DeleteIssue ? deleteBookIssue(on, QString::number(number)) : deleteBookReturn(on, number);
                return test::ChangeOutcome{out.status == masters::DeleteOutcome::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondWords, number);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssue WHERE Issueno = ?"), {number}), c.issuesLeft);
        EXPECT_EQ(loanFaults(), QStringList{});
    }
}

TEST_F(BookReturns, TakingBackTheReturnOfACopyLentAgainIsRefused)
{
    // KAMAYANI has one copy: lent under issue 20, returned under return 20, lent again
    // under issue 21. Taking back return 20 would put two of one copies out.
    book(3, QStringLiteral("KAMAYANI"), 1);
    const qint64 lent = issue(20, {3});
    ReturnLineEntry back = line(3, lent);
    back.returnNoText = QStringLiteral("20");
    ASSERT_EQ(addBookReturnLine(cnn(), back).status, ReturnOutcome::Done);
    const qint64 again = issue(21, {3});
    const QString refusal = QStringLiteral("Book KAMAYANI Has Been Issued Again, 1 Of 1 Copies Issued ???");
    const struct {
        const char *how;
        std::function<QString()> takeBack;
    } cases[] = {
        {"return deleted", [&] { return deleteBookReturn(cnn(), 20).message; }},
        {"book taken off the return", [&] { return removeBookReturnLine(cnn(), 20, lent, Money()).message; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(c.takeBack(), refusal);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturndetail WHERE Returnno = 20")), 1);
        EXPECT_EQ(loanFaults(), QStringList{});
    }
    // The copy lent again comes back; the next issue of the book goes out.
    ReturnLineEntry second = line(3, again);
    second.returnNoText = QStringLiteral("21");
    ASSERT_EQ(addBookReturnLine(cnn(), second).status, ReturnOutcome::Done);
    issue(22, {3});
    EXPECT_EQ(loanFaults(), QStringList{});
}

namespace {

// An issue and a return stand on desktop B's screen; desktop A deletes each, and the
// next one, another member's, is offered its number (the highest plus one) and saved
// under it. Every write B's screen then makes of what it holds (Accept, a book put on or
// taken off the return, Delete) is refused in words, and the other member's issue and
// return stand.
TEST_F(BookReturns, AStaleScreenNeverWritesOverTheIssueOrReturnSavedUnderItsNumberAgain)
{
    // A second member: card 2 of pupil 6.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname) VALUES (503, 'SITA DEVI');"
        "INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (6, 'SITA DEVI', 503);"
        "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (2, 6, 0, 1, 'YYYY')"));
    const auto offered = [&](const char *key, const char *table) {
        const qint64 n = common::ReserveNextNumber(QString::fromLatin1(key), QString::fromLatin1(table), cnn()).value_or(0);
        common::ReleaseReservation(QString::fromLatin1(table), QString::number(n), cnn());
        return n;
    };
    const auto changed = [](const char *what, qint64 n) {
        return QStringLiteral("%1 %2 was changed or deleted on another desktop since this screen showed it: show it again ???")
            .arg(QString::fromLatin1(what))
            .arg(n);
    };
    db::Connection b = openSecond();

    // The issue: card 1's, shown on B, deleted on A; card 2's saved under its number.
    const qint64 issueNo = offered("Issueno", "BookIssue");
    ASSERT_EQ(issueNo, 2);
    issue(issueNo, {2});
    const std::optional<BookIssueRecord> shownIssue = loadBookIssue(b, issueNo);
    ASSERT_TRUE(shownIssue);
    ASSERT_EQ(deleteBookIssue(cnn(), QString::number(issueNo), loadBookIssue(cnn(), issueNo)->stamp).status,
              masters::DeleteOutcome::Deleted);
    ASSERT_EQ(offered("Issueno", "BookIssue"), issueNo);
    IssueEntry other = issueEntry(issueNo, {1});
    other.cardText = QStringLiteral("2");
    ASSERT_EQ(saveBookIssue(cnn(), other, true).status, IssueSaveOutcome::Saved);

    // The return: card 1's book back, shown on B, deleted on A; card 2's saved under its
    // number.
    const qint64 returnNo = offered("Returnno", "BookReturn");
    ASSERT_EQ(returnNo, 1);
    ReturnLineEntry mine = line(2);
    mine.shownStamp = 0;
    const ReturnOutcome first = addBookReturnLine(cnn(), mine);
    ASSERT_EQ(first.status, ReturnOutcome::Done) << first.message.toStdString();
    ASSERT_EQ(saveBookReturn(cnn(), returnNo, Money(), Money(), true, QString(), first.stamp).status, ReturnOutcome::Done);
    const std::optional<BookReturnRecord> shownReturn = loadBookReturn(b, returnNo);
    ASSERT_TRUE(shownReturn && !shownReturn->lines.empty());
    ASSERT_EQ(deleteBookReturn(cnn(), returnNo, loadBookReturn(cnn(), returnNo)->stamp).status,
              masters::DeleteOutcome::Deleted);
    ASSERT_EQ(offered("Returnno", "BookReturn"), returnNo);
    ReturnLineEntry theirs = line(1);
    theirs.cardNo = 2;
    theirs.shownStamp = 0;
    const ReturnOutcome made = addBookReturnLine(cnn(), theirs);
    ASSERT_EQ(made.status, ReturnOutcome::Done) << made.message.toStdString();

    struct Act {
        const char *what;
        std::function<QString()> refusal; // what B was told; empty when it went through
    };
    IssueEntry again = issueEntry(issueNo, {});
    for (const IssueLine &l : shownIssue->lines)
        again.lines.push_back(l);
    again.lines.front().qty = 2;
    again.stamp = shownIssue->stamp;
    ReturnLineEntry more = line(1);
    more.shownStamp = shownReturn->stamp;
    const Act acts[] = {
        {"the issue's Accept",
         [&] {
             const IssueSaveOutcome o = saveBookIssue(b, again, false);
             return o.status == IssueSaveOutcome::Saved ? QString() : o.refusal.message + o.error;
         }},
        {"the issue's Delete",
         [&] {
             const masters::DeleteOutcome o = deleteBookIssue(b, QString::number(issueNo), shownIssue->stamp);
             return o.status == masters::DeleteOutcome::Deleted ? QString() : o.message;
         }},
        {"a book put on the return",
         [&] {
             const ReturnOutcome o = addBookReturnLine(b, more);
             return o.status == ReturnOutcome::Done ? QString() : o.message;
         }},
        {"a book taken off the return",
         [&] {
             const ReturnOutcome o = removeBookReturnLine(b, returnNo, made.issueLineId, Money(), shownReturn->stamp);
             return o.status == ReturnOutcome::Done ? QString() : o.message;
         }},
        {"the return's Accept",
         [&] {
             const ReturnOutcome o = saveBookReturn(b, returnNo, Money(), Money(), false, QString(), shownReturn->stamp);
             return o.status == ReturnOutcome::Done ? QString() : o.message;
         }},
        {"the return's Delete",
         [&] {
             const masters::DeleteOutcome o = deleteBookReturn(b, returnNo, shownReturn->stamp);
             return o.status == masters::DeleteOutcome::Deleted ? QString() : o.message;
         }},
    };
    for (const Act &act : acts) {
        SCOPED_TRACE(act.what);
        const bool onIssue = QByteArray(act.what).contains("issue");
        EXPECT_EQ(act.refusal(), changed(onIssue ? "Book Issue" : "Book Return", onIssue ? issueNo : returnNo));
        // Card 2's issue and return stand as saved.
        EXPECT_EQ(column(QStringLiteral("SELECT Cardno || '|' || Noofbooks FROM BookIssue WHERE Issueno = ?"), {issueNo}),
                  QStringList{"2|1"});
        EXPECT_EQ(column(QStringLiteral("SELECT Pno1 || '|' || CAST(Qty AS INTEGER) FROM BookIssuedetail WHERE Issueno = ?"), {issueNo}),
                  QStringList{"1|1"});
        EXPECT_EQ(column(QStringLiteral("SELECT r.Cardno || '|' || d.Issuelineid FROM BookReturn r JOIN BookReturndetail d "
                                        "ON d.Returnno = r.Returnno WHERE r.Returnno = ?"),
                         {returnNo}),
                  QStringList{QStringLiteral("2|%1").arg(made.issueLineId)});
    }
    EXPECT_EQ(loanFaults(), QStringList{});
}

} // namespace
