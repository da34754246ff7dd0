// Book titles: the book, its stock item and its recommended list saved together.

#include "LibraryFixture.h"

#include "library/ModAuthorPublisher.h"
#include "library/ModBookmaster.h"
#include "common/References.h"
#include "tools/Vq_ModDeleRec.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

// Drives saveBook, checkBook, findBook and deleteBook on the test database and reads the tables
// back, so that a book, its Product row and its BookRecomended lines are seen to change together.
// Each test starts from the same seed: three reader groups, one author, and one product that is no
// book and takes product number 1. The first book saved therefore gets Pno1 2, and the tests write
// that number straight into their SQL. A test's later steps build on the book its first save
// stored.
class Books : public test::LibraryTest {
protected:
    // Runs before each test and puts in the rows whose numbers the tests rely on.
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // seeding would still run.
        if (IsSkipped())
            return;
        // CHALK BOX has Type 1 while saved books get Type 2; its name also serves the duplicate
        // product name case.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Recomended (Recomendedno, Recomended) VALUES (1, 'CLASS V'), (2, 'CLASS VI'), (3, 'TEACHERS');"
            "INSERT INTO Author (Authorno, Authorname) VALUES (1, 'PREMCHAND');"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'CHALK BOX', 1)"));
    }
    // Fills in the number and title only; a test sets the other fields where it needs them.
    static BookEntry entry(const QString &number, const QString &title)
    {
        BookEntry e;
        e.numberText = number;
        e.title = title;
        return e;
    }
};

TEST_F(Books, ChecksProductRowAndRecommendedOrder)
{
    // The blanks around the title must be gone both in the book and in the product name.
    BookEntry e = entry(QStringLiteral("1"), QStringLiteral(" Godan "));
    e.price = QStringLiteral("125.5");
    e.authorNo = 1;
    // Given out of numeric order on purpose: a list read back sorted by number would be 1, 2, 3
    // and fail.
    e.recommendedFor = {3, 1, 2};
    ASSERT_EQ(saveBook(cnn(), e, true).status, masters::SaveOutcome::Saved);
    // The result is dereferenced unchecked, which is why the save before it is an ASSERT.
    const BookRecord b = *findBook(cnn(), 1);
    EXPECT_EQ(b.title, "Godan");
    EXPECT_EQ(b.pno1, 2) << "the next product number";
    EXPECT_EQ(b.recommendedFor, (std::vector<qint64>{3, 1, 2})) << "the written order";
    // The price is stored in hundredths: 125.5 becomes 12550.
    EXPECT_EQ(column(QStringLiteral("SELECT Pname || '|' || Type || '|' || Srate FROM Product WHERE Pno1 = 2")),
              QStringList{"Godan|2|12550"});

    struct Case {
        const char *number;
        const char *title;
        QString message;
    };
    // The title cases run against the stored book 1, "Godan", and the seeded CHALK BOX, and differ
    // from them in letter case. "00" counts as zero by its value, not by its text.
    const Case cases[] = {
        {"", "X", QStringLiteral("Please Enter Book Serial No. !!!")},
        {"0", "X", QStringLiteral("Book Serial No. Cannot be Zero ???")},
        {"00", "X", QStringLiteral("Book Serial No. Cannot be Zero ???")},
        {"-3", "X", QStringLiteral("Please Enter A Valid No !!!")},
        {"1.5", "X", QStringLiteral("Please Enter A Valid No !!!")},
        {"2", "", QStringLiteral("Please Enter Book Title !!!")},
        {"2", "GODAN", QStringLiteral("Duplicate Book Title Not Allowed ???")},
        {"2", "chalk box", QStringLiteral("Duplicate Product Name Not Allowed ???")},
        {"1", "godan", QString()}, // its own title
    };
    for (const Case &c : cases) {
        // The last argument is true for a new book. Only number 1 is checked as a change, so its
        // own title is no duplicate.
        const auto r = checkBook(cnn(), entry(QString::fromLatin1(c.number), QString::fromLatin1(c.title)),
                                 QLatin1String(c.number) != QLatin1String("1"));
        // No refusal is turned into an empty text, which the accepted case expects.
        EXPECT_EQ(r ? r->message : QString(), c.message) << c.number << "/" << c.title;
    }
    // A change keeps the stock item and rewrites the list.
    e.title = QStringLiteral("GODAN");
    // One group replaces three, so a line left from the old list would show up.
    e.recommendedFor = {2};
    ASSERT_EQ(saveBook(cnn(), e, false).status, masters::SaveOutcome::Saved);
    EXPECT_EQ(findBook(cnn(), 1)->pno1, 2);
    EXPECT_EQ(findBook(cnn(), 1)->recommendedFor, std::vector<qint64>{2});
    // CHALK BOX and the book; a change that made a second stock item would give 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product")), 2);
    // XXX holds numbers reserved by desktops; a finished save leaves none there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// A product number another desktop holds for its product window is passed by.
TEST_F(Books, StockItemPassesAHeldProductNumber)
{
    // Number 1 is taken by the seed and 2 by this hold, so the book's stock item must get 3.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES ('Product2', 'Product', "
                              "'Pno1', '2', 'DESK-B')"));
    ASSERT_EQ(saveBook(cnn(), entry(QStringLiteral("1"), QStringLiteral("GODAN")), true).status,
              masters::SaveOutcome::Saved);
    EXPECT_EQ(findBook(cnn(), 1)->pno1, 3);
}

// Two desktops save the same title under two numbers: one book is made.
TEST_F(Books, TwoConnectionsOneTitle)
{
    ASSERT_EQ(saveBook(common::Cnn(), entry(QStringLiteral("1"), QStringLiteral("GITANJALI")), true).status,
              masters::SaveOutcome::Saved);
    // The first save has ended before this one starts. Number and letter case both differ, so only
    // a title comparison that ignores case can refuse it.
    const masters::SaveOutcome second = saveBook(cnn(), entry(QStringLiteral("2"), QStringLiteral("Gitanjali")), true);
    EXPECT_EQ(second.status, masters::SaveOutcome::Refused);
    EXPECT_EQ(second.refusal.message, "Duplicate Book Title Not Allowed ???");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 1);
    // Counting Type 2 leaves the seeded product out; a stock item left behind by the refused save
    // would make this 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Type = 2")), 1);
}

TEST_F(Books, DeleteRefusedInUseElseBinnedAndRestored)
{
    BookEntry e = entry(QStringLiteral("1"), QStringLiteral("GODAN"));
    e.recommendedFor = {1, 2};
    e.authorNo = 1;
    ASSERT_EQ(saveBook(cnn(), e, true).status, masters::SaveOutcome::Saved);
    // Its author and reader group cannot go while the book names them.
    EXPECT_EQ(deleteAddressRecord(cnn(), authorMaster(), QStringLiteral("1")).status, masters::DeleteOutcome::InUse);
    // Group 2 stands second in the list, so a use is found beyond the first line too.
    EXPECT_TRUE(common::findUse(cnn(), QStringLiteral("Recomended"), 2).has_value());
    // An issue line lends it: refused.
    cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (1, 2, 1, 0)"));
    // The issue line names product 2 while the book goes by serial number 1, so the check has to
    // pass from the book to its stock item.
    masters::DeleteOutcome out = deleteBook(cnn(), QStringLiteral("1"));
    EXPECT_EQ(out.status, masters::DeleteOutcome::InUse);
    EXPECT_TRUE(out.message.contains("Book Issue")) << out.message.toStdString();
    cnn().exec(QStringLiteral("DELETE FROM BookIssuedetail"));
    out = deleteBook(cnn(), QStringLiteral("1"));
    ASSERT_EQ(out.status, masters::DeleteOutcome::Deleted) << out.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookRecomended")), 0);
    // One bin entry, under the book's name, stands for the rows of all three tables.
    EXPECT_EQ(recycled(), QStringList{"Bookmaster|1|BOOK MASTER"});
    // The bin gives back the book, its list and its stock item.
    const qint64 sno = count(QStringLiteral("SELECT MAX(Sno) FROM DeleRec"));
    // The highest Sno is the entry just made by the deletion.
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), sno).status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(findBook(cnn(), 1)->recommendedFor, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(column(QStringLiteral("SELECT Pname FROM Product WHERE Pno1 = 2")), QStringList{"GODAN"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = 1")), 1) << "the other product stays";
}

} // namespace
