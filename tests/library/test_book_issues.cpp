// Book issues: copies lent against the library's copies, lines kept by their number.

#include "LibraryFixture.h"

#include "library/ModBookIssue.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

// Saves, reloads and deletes book issues by direct calls, without a screen, and checks the answers
// and the stored rows. SetUp stores titles and cards but no copies, so each test decides with
// copies() how many can be lent. entry() and book() build what a screen would hand over, and
// saveBookIssue answers with a status and, when it refuses, a message. A later save of the same
// issue has to pass back the line numbers that loadBookIssue read, or its lines would not be known
// as the stored ones.
class BookIssues : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip in the base SetUp ends only that function, so without this return the inserts
        // would still run.
        if (IsSkipped())
            return;
        // Cards 1 to 3 belong to pupils 5 to 7; the numbers differ so that a card taken for a
        // pupil would show.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'GODAN', 2), (2, 'GITANJALI', 2);"
            "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES "
            "(1, 5, 0, 1, 'YYYY'), (2, 6, 0, 1, 'YYYY'), (3, 7, 0, 1, 'YYYY')"));
    }
    void copies(qint64 pno1, double qty)
    {
        // Adds a row and replaces none, so a test that wants an exact number of copies clears
        // Stock first.
        cnn().exec(QStringLiteral("INSERT INTO Stock (Pno1, Stock, Qty) VALUES (?, 2, ?)"), {pno1, qty});
    }
    static IssueEntry entry(int number, int card, std::vector<IssueLine> lines)
    {
        return IssueEntry{QString::number(number), QStringLiteral("10/06/2024"), QString::number(card), QString(),
                          std::move(lines), {}};
    }
    // Line number 0 stands for a new line; a stored number marks the line as one already kept.
    static IssueLine book(qint64 pno1, qint64 lineId = 0)
    {
        IssueLine l;
        l.lineId = lineId;
        l.pno1 = pno1;
        l.qty = 1;
        l.due = Date(2024, 6, 24);
        return l;
    }
};

// Two desktops (the run's connection and the test's own) lend the same title.
TEST_F(BookIssues, NoCopyIsLentTwice)
{
    struct Case {
        double copies;
        bool firstLends;
        bool secondLends;
        QString secondRefusal;
    };
    // The first row has no second message because that text is compared only when the first
    // desktop lent and the second could not.
    const Case cases[] = {
        {0, false, false, QString()},
        {1, true, false, QStringLiteral("Book GODAN Not Available, 1 Of 1 Copies Issued ???")},
        {2, true, true, QString()},
    };
    for (const Case &c : cases) {
        cnn().exec(QStringLiteral("DELETE FROM BookIssuedetail"));
        cnn().exec(QStringLiteral("DELETE FROM BookIssue"));
        cnn().exec(QStringLiteral("DELETE FROM Stock"));
        // With 0 copies there is no Stock row at all, and the refusal must still read "0 Of 0".
        if (c.copies > 0)
            copies(1, c.copies);
        const IssueSaveOutcome first = saveBookIssue(common::Cnn(), entry(1, 1, {book(1)}), true);
        EXPECT_EQ(first.status == IssueSaveOutcome::Saved, c.firstLends) << c.copies << first.refusal.message.toStdString();
        if (!c.firstLends) {
            EXPECT_EQ(first.refusal.message, "Book GODAN Not Available, 0 Of 0 Copies Issued ???");
        }
        const IssueSaveOutcome second = saveBookIssue(cnn(), entry(2, 2, {book(1)}), true);
        EXPECT_EQ(second.status == IssueSaveOutcome::Saved, c.secondLends) << c.copies;
        if (c.firstLends && !c.secondLends) {
            EXPECT_EQ(second.refusal.message, c.secondRefusal);
        }
        // Re-saving an issue counts its own loans once.
        if (c.firstLends) {
            // With one copy, already out under issue 1, counting that loan again beside the new
            // entry would make 2 of 1 and refuse the save.
            EXPECT_EQ(saveBookIssue(cnn(), entry(1, 1, {book(1, loadBookIssue(cnn(), 1)->lines[0].lineId)}), false).status,
                      IssueSaveOutcome::Saved);
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "no lock row left";
}

TEST_F(BookIssues, ReSaveKeepsReturnedLinesAndStudentComesFromTheCard)
{
    // Three copies of each title keep a shortage from being the reason for a refusal.
    copies(1, 3);
    copies(2, 3);
    ASSERT_EQ(saveBookIssue(cnn(), entry(1, 1, {book(1), book(2)}), true).status, IssueSaveOutcome::Saved);
    BookIssueRecord stored = *loadBookIssue(cnn(), 1);
    // The entry names only card 1; pupil 5 is read from that card.
    EXPECT_EQ(stored.admissionNo, 5);
    ASSERT_EQ(stored.lines.size(), 2u);
    // Book 1 comes back.
    cnn().exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 1, Returndate = ? WHERE Lineid = ?"),
               {Date(2024, 6, 20), stored.lines[0].lineId});
    // Removing the returned line is refused; the other line's due date changes.
    IssueLine second = stored.lines[1];
    second.due = Date(2024, 7, 1);
    // A stored line missing from the entry counts as removed, which a returned book does not
    // allow.
    IssueSaveOutcome out = saveBookIssue(cnn(), entry(1, 1, {second}), false);
    EXPECT_EQ(out.refusal.message, "Returned Book GODAN Cannot Be Removed ???");
    // With the returned line passed back, the same change of date goes through.
    out = saveBookIssue(cnn(), entry(1, 1, {stored.lines[0], second}), false);
    ASSERT_EQ(out.status, IssueSaveOutcome::Saved) << out.refusal.message.toStdString() << out.error.toStdString();
    stored = *loadBookIssue(cnn(), 1);
    EXPECT_TRUE(stored.lines[0].returned);
    EXPECT_EQ(stored.lines[0].returnDate, Date(2024, 6, 20));
    EXPECT_EQ(stored.lines[1].due, Date(2024, 7, 1));
    // An unknown card, and the delete of an issue with a returned book, are refused.
    EXPECT_EQ(saveBookIssue(cnn(), entry(2, 9, {book(2)}), true).refusal.message, "No Library Card \"9\" !!!\rChoose one from the list.");
    EXPECT_EQ(deleteBookIssue(cnn(), QStringLiteral("1")).status, masters::DeleteOutcome::InUse);
    // One Modified row: the refused save, the unknown card and the refused delete write nothing to
    // the audit.
    EXPECT_EQ(auditRows(), (QStringList{"Library Book Issue|1|Created", "Library Book Issue|1|Modified"}));
}

} // namespace
