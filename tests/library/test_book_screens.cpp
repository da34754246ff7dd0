// The book windows: the main-menu screen of Library > Master Creation > Books and the
// pop-up of the purchase and class-book screens, driven as a clerk uses them.

#include "LibraryFixture.h"

#include "library/FrmBookmaster.h"
#include "support/LooseFigures.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;
using raridi::test::find;

namespace {

// The same key opens the screen through the registry and closes it again; withhold() in the rights
// test names this entry as menu name and index 0 separately.
const QString kBookItem = QStringLiteral("mnuLibMastercreation(0)");

// Fixture for the tests of both windows. It seeds the lookup tables but no book, so each test
// starts with an empty Bookmaster table and adds the books it needs before it opens a window.
class BookScreens : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // GTEST_SKIP in the base SetUp leaves only that function, so the skip has to be asked for
        // here; otherwise the inserts would run in a test that is already given up.
        if (IsSkipped())
            return;
        // The tests depend on these numbers. Product 1 is taken, so the first book saved gets
        // stock item 2, and the groups' numbers differ from the order in which a test lists them.
        // Changing a row here changes expected values below.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Recomended (Recomendedno, Recomended) VALUES (1, 'CLASS V'), (2, 'CLASS VI'), (3, 'TEACHERS');"
            "INSERT INTO Author (Authorno, Authorname) VALUES (1, 'PREMCHAND'), (2, 'TAGORE');"
            "INSERT INTO Category (Categoryno, Category) VALUES (1, 'NOVEL');"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'CHALK BOX', 1)"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(kBookItem);
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Adds a reader group through the box and "Ok".
    static void addGroup(QWidget *w, const QString &name)
    {
        auto *box = find<QLineEdit>(w, "Text20");
        // setText replaces what the box held, so an empty name really leaves it empty; the test of
        // the empty-group message relies on that.
        box->setText(name);
        test::click(find<QPushButton>(w, "Command9"));
    }
    // Reads the entries from top to bottom, so comparing the result checks the order as well as
    // the contents.
    static QStringList listed(QWidget *w)
    {
        auto *list = find<QListWidget>(w, "List1");
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(BookScreens, ChecksAsATable)
{
    // Stored before the window opens, so the number box proposes 2. The book points to product 1,
    // whose name is CHALK BOX and not the book's title, which lets the table check the two
    // duplicate rules separately.
    cnn().exec(QStringLiteral("INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (1, 'GODAN', 1)"));
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    auto *title = find<QLineEdit>(w, "Text2");
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_EQ(code->text(), "2");
    struct Case {
        const char *number, *title, *message, *focus;
    };
    // Each row breaks one rule and names the box that must get the focus. Number 2 is free, so the
    // last three rows are about a new book; the lower-case "godan" and "chalk box" must still
    // match the stored capitals.
    const Case cases[] = {
        {"", "X", "Please Enter Book Serial No. !!!", "Text1"},
        {"0", "X", "Book Serial No. Cannot be Zero ???", "Text1"},
        {"00", "X", "Book Serial No. Cannot be Zero ???", "Text1"},
        {"-3", "X", "Please Enter A Valid No !!!", "Text1"},
        {"1.5", "X", "Please Enter A Valid No !!!", "Text1"},
        {"2", "", "Please Enter Book Title !!!", "Text2"},
        {"2", "godan", "Duplicate Book Title Not Allowed ???", "Text2"},
        {"2", "chalk box", "Duplicate Product Name Not Allowed ???", "Text2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The number goes in before the title, because a stored number loads its book and replaces
        // the title, as the step with number 1 below shows.
        code->setText(QString::fromLatin1(c.number));
        title->setText(QString::fromLatin1(c.title));
        msgs->clear();
        test::click(accept);
        // The whole list is compared, so a second message or a confirmation question after the
        // refusal would fail too.
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, c.focus));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 1);
    // The stored book under its own title, in other letters: a change.
    code->setText(QStringLiteral("1"));
    // Setting the number is enough to load the book; no Enter or change of focus is needed.
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(title->text(), "GODAN");
    title->setText(QStringLiteral("godan"));
    msgs->clear();
    // The answer is prepared before the click, since the question comes up while the click is
    // being handled.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    // The title is stored in the letters given by setText. Where the tests below use typeInto
    // instead, "godan" ends up as GODAN.
    EXPECT_EQ(column(QStringLiteral("SELECT Title FROM Bookmaster")), QStringList{"godan"});
}

// A book with its lookups and reader groups: the stock item, the groups in list
// order, shown again as stored.
TEST_F(BookScreens, SavesProductAndRecommendedOrder)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    EXPECT_EQ(code->text(), "1");
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("godan"));
    auto *author = find<QLineEdit>(w, "Text16");
    author->setText(QStringLiteral("2")); // a code becomes the name
    // setText does not leave the box, so the lookup is resolved by hand. The checks that follow
    // need the author, hence ASSERT.
    ASSERT_TRUE(ui::LookupBox::of(author)->resolve());
    EXPECT_EQ(author->text(), "TAGORE");
    // The category is given in small letters and not resolved here; the save must still find
    // number 1 for it, and the reloaded book shows NOVEL.
    find<QLineEdit>(w, "Text19")->setText(QStringLiteral("novel"));
    test::typeInto(find<QLineEdit>(w, "Text6"), QStringLiteral("12a5.5"));
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "125.5") << "letters are dropped";

    // Without a selection a group goes to the top; with one, just below it.
    addGroup(w, QStringLiteral("TEACHERS"));
    addGroup(w, QStringLiteral("CLASS V"));
    auto *list = find<QListWidget>(w, "List1");
    EXPECT_EQ(listed(w), (QStringList{"CLASS V", "TEACHERS"}));
    // With row 0 selected the new group lands in row 1, between the two others, and appears in the
    // table's spelling CLASS VI.
    list->setCurrentRow(0);
    addGroup(w, QStringLiteral("class vi"));
    EXPECT_EQ(listed(w), (QStringList{"CLASS V", "CLASS VI", "TEACHERS"}));
    msgs->clear();
    // The duplicate is found regardless of letter case, and the empty name has its own message.
    // Neither changes the list.
    addGroup(w, QStringLiteral("teachers"));
    addGroup(w, QString());
    EXPECT_EQ(msgs->texts(), (QStringList{"Duplicate Document Not Allowed ???", "Please Enter Recomended For ???"}));
    // Enter on an entry takes it out into the box.
    list->setCurrentRow(2);
    test::focus(list);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text20")->text(), "TEACHERS");
    EXPECT_EQ(listed(w), (QStringList{"CLASS V", "CLASS VI"}));
    // A selected entry would make the group go in below it. With the selection cleared, TEACHERS,
    // still in the box from the Enter above, goes to the top.
    list->setCurrentRow(-1);
    list->clearSelection();
    test::click(find<QPushButton>(w, "Command9"));
    EXPECT_EQ(listed(w), (QStringList{"TEACHERS", "CLASS V", "CLASS VI"}));

    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // After the save the window moves on to the next free number.
    EXPECT_EQ(code->text(), "2");
    // The names are stored as numbers: TAGORE as 2, NOVEL as 1. The price is kept in hundredths,
    // so 125.5 becomes 12550. The last 2 is the new stock item, as product 1 was seeded.
    EXPECT_EQ(column(QStringLiteral("SELECT Title || '|' || Authorno || '|' || Category || '|' || price || '|' || Pno1 "
                                    "FROM Bookmaster")),
              QStringList{"GODAN|2|1|12550|2"});
    EXPECT_EQ(column(QStringLiteral("SELECT Pname || '|' || Type FROM Product WHERE Pno1 = 2")), QStringList{"GODAN|2"});
    // TEACHERS, CLASS V, CLASS VI are groups 3, 1, 2. Lineno keeps the order of the list, not that
    // of the group numbers.
    EXPECT_EQ(column(QStringLiteral("SELECT RecomendedFor FROM BookRecomended ORDER BY Lineno")),
              (QStringList{"3", "1", "2"}));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(grid->TextMatrix(1, 1), "GODAN");
    EXPECT_EQ(grid->TextMatrix(1, 3), "TAGORE");
    EXPECT_EQ(grid->TextMatrix(1, 8), "125.50");

    // Loading the book again shows that names, group order and price come back from the stored
    // numbers, 12550 as 125.50.
    code->setText(QStringLiteral("1"));
    EXPECT_EQ(listed(w), (QStringList{"TEACHERS", "CLASS V", "CLASS VI"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text16")->text(), "TAGORE");
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), "2");
    EXPECT_EQ(find<QLineEdit>(w, "Text19")->text(), "NOVEL");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "125.50");
    // An emptied author box names no author any more; the save keeps the stored one.
    author->clear();
    EXPECT_TRUE(find<QLineEdit>(w, "Text7")->text().isEmpty());

    // Delete: in use refused, else the book and its stock item go to the bin.
    cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (1, 2, 1, 0)"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    // Fatal, because the next line reads the second message and would index past the end of a
    // shorter list.
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts()[1].contains("Book Issue")) << msgs->texts()[1].toStdString();
    cnn().exec(QStringLiteral("DELETE FROM BookIssuedetail"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = 2")), 0);
    // The bin lists a single entry, under the book's number, although the product row has gone as
    // well.
    EXPECT_EQ(recycled(), QStringList{"Bookmaster|1|BOOK MASTER"});
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_TRUE(listed(w).isEmpty());

    ui::ScreenRegistry::instance().close(kBookItem);
    // Pending events run before the count, so that cleanup done through the event loop on closing
    // is included.
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "the number is given up at closing";
}

// Esc from the number box to the reader group box, and from there to Accept or Reject.
TEST_F(BookScreens, EscapeRoute)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    test::focus(code);
    test::pressKey(code, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text20"));
    // No widget is named, so the key goes to whatever has the focus; this follows the route itself
    // instead of assuming it.
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Command4")) << "no title: Reject";
    // Only the title changes between the two passes, so it alone decides whether Esc leads to
    // Command4 or Command2.
    find<QLineEdit>(w, "Text2")->setText(QStringLiteral("X"));
    test::focus(find<QWidget>(w, "Text20"));
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Command2"));
}

// The pop-up: its list on F2 sorted by title; it hands back the title it saved last.
TEST_F(BookScreens, PopupHandsBackTheLastSavedTitle)
{
    // The titles sort opposite to the numbers: ANANDMATH is book 2 but must be in row 1, so a list
    // sorted by number would fail.
    cnn().exec(QStringLiteral("INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (1, 'ZORBA', 0), (2, 'ANANDMATH', 0)"));
    QString handed;
    // The call returns only when the pop-up is closed, so the checks run in the second function
    // while it is open, and the title handed back can be examined only afterwards.
    withModal([&] { handed = ui::runQuickAddWindow(ui::QuickAddRequest{QStringLiteral("book"), {}, {}, {}, {}, nullptr}); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "frmBookmaster");
                  auto *frame = find<QWidget>(popup, "Frame10");
                  auto *grid = find<ui::FlexGrid>(popup, "MSHFlexGrid3");
                  auto *code = find<QLineEdit>(popup, "Text1");
                  EXPECT_EQ(code->text(), "3");
                  EXPECT_FALSE(frame->isVisible());
                  test::focus(code);
                  test::pressKey(code, Qt::Key_F2);
                  EXPECT_TRUE(frame->isVisible());
                  EXPECT_EQ(grid->TextMatrix(1, 1), "ANANDMATH");
                  // Enter takes the row the list stands on, hides the list and loads book 2 for a
                  // change.
                  test::pressKey(grid, Qt::Key_Return);
                  EXPECT_FALSE(frame->isVisible());
                  EXPECT_EQ(code->text(), "2");
                  EXPECT_EQ(find<QPushButton>(popup, "Command2")->text(), "&Modify");
                  // Back to the free number 3, so that the next save adds a book instead of
                  // changing ANANDMATH.
                  retype(code, QStringLiteral("3"));
                  // The spaces around the title must be gone and the letters capitals in what is
                  // handed back.
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral(" kamayani "));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  EXPECT_EQ(code->text(), "4");
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    // ANANDMATH was only loaded, not saved, so it is not handed back; leaving through Command4
    // does not discard the title saved before.
    EXPECT_EQ(handed, "KAMAYANI");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// A pop-up of an operator without the right to create books saves nothing.
TEST_F(BookScreens, PopupMeetsTheBookRights)
{
    // Withheld before the pop-up opens. The right belongs to the main-menu entry, and the pop-up
    // must obey it too.
    withhold({{"mnuLibMastercreation", 0, "Entry"}});
    withModal([&] { ui::runQuickAddWindow(ui::QuickAddRequest{QStringLiteral("book"), {}, {}, {}, {}, nullptr}); },
              [&](QWidget *popup) {
                  test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("kamayani"));
                  auto *accept = find<QPushButton>(popup, "Command2");
                  // A disabled button and a refusal after the click are both accepted; what counts
                  // is that no book is stored.
                  if (accept->isEnabled()) {
                      msgs->yes();
                      test::click(accept);
                  }
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 0);
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// The price is read strictly: what is no amount (typed, or pasted past the box's key
// filter) is refused with the program's words, the focus stays in the box and nothing
// is saved; it is never read as the number it begins with.
TEST_F(BookScreens, ThePriceRefusesWhatIsNoAmount)
{
    QWidget *w = open();
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("godan"));
    auto *price = find<QLineEdit>(w, "Text6");
    // Each text begins with a readable number, such as 12 in "12-5" or 1 in "1,500.00", which a
    // lenient reader would take. The texts with letters or a comma are pasted, the two made of
    // digits, points and a minus are typed.
    const struct {
        const char *text;
        bool pasted;
    } cases[] = {{"12-5", false}, {"1.5.0", false}, {"1e5", true}, {"2abc", true}, {"1,500.00", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        test::focus(price);
        // A refused text stays in the box, so it is removed before the next one goes in.
        price->selectAll();
        price->del();
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            price->paste();
        } else {
            QTest::keyClicks(price, QString::fromLatin1(c.text));
        }
        // Makes sure the text arrived unaltered; had a character been dropped, the checks below
        // would be about a different price.
        ASSERT_EQ(price->text(), QString::fromLatin1(c.text));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Price: \"%1\" is not a valid amount.").arg(QString::fromLatin1(c.text))});
        EXPECT_EQ(test::focused(), price);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 0);
    }
    // The same window must still save after the refusals, with the title typed at the start.
    // 1500.5 is stored as 150050, both as the book's price and as Srate of its stock item.
    price->clear();
    QTest::keyClicks(price, QStringLiteral("1500.5"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(column(QStringLiteral("SELECT b.price || '|' || p.Srate FROM Bookmaster b JOIN Product p ON p.Pno1 = b.Pno1")),
              QStringList{"150050|150050"});
}

TEST_F(BookScreens, ThePagesAreReadWholeOrRefusedByName)
{
    QWidget *w = open();
    // An empty title is refused with a message of its own, so one is entered to let the save get
    // as far as the pages.
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("godan"));
    auto *pages = find<QLineEdit>(w, "Text5");
    for (const char *text : test::kLooseTexts) {
        SCOPED_TRACE(text);
        // setText goes past any key filter, so each text reaches the save exactly as listed.
        pages->setText(QString::fromLatin1(text));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{test::looseTextMessage(test::Figure::Count, QStringLiteral("No. Of Pages"),
                                                                    QString::fromLatin1(text))});
        EXPECT_EQ(test::focused(), pages);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Bookmaster")), 0);
    // A plain whole number is then accepted in the same window, which shows that the refusals left
    // it usable.
    pages->setText(QStringLiteral("312"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(column(QStringLiteral("SELECT Noofpages FROM Bookmaster")), QStringList{"312"});
}

} // namespace
