// The book issue screen of Library > Books Issue, driven as the librarian uses it.

#include "LibraryFixture.h"

#include "library/FrmLibBookIssue.h"
#include "library/LibraryPrints.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;
using raridi::test::find;

namespace {

// Works the book issue window as a user would: a card is resolved, books are added to the grid one
// by one, and the issue is saved, reopened, changed or deleted. The helpers find the boxes by
// widget name, and the tests then compare the grid, the messages caught by msgs and the stored
// rows. The answer to a question has to be queued with msgs->yes() before the click that raises
// it. Within a test the steps share one window, so each starts from what the step before left in
// it. Printing is checked apart from the window, from rows put straight into the tables.
const QString kIssueItem = QStringLiteral("mnuLibissue(0)");

// Seeds two students with a card each and two books with three copies each, enough for the
// ordinary loans; the test of free copies sets its own stock.
class IssueScreen : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        // Product numbers 11 and 12 differ from serial numbers 1 and 2, so the stored lines show
        // which one was written. GITANJALI has no author and no ISBN, which covers the blank
        // cases.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (901, 'TV');"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Classcode) VALUES (5, 'ASHA', 'MOHAN', 901), "
            "(6, 'RAVI', 'SOHAN', 901);"
            "INSERT INTO Library (Cardno, Admissionno, Validupto, Libraryfee, FeeForPeriod, Periodtype) VALUES "
            "(1, 5, '2025-03-31', 0, 1, 'YYYY'), (2, 6, '2025-03-31', 0, 1, 'YYYY');"
            "INSERT INTO Author (Authorno, Authorname) VALUES (1, 'PREMCHAND');"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (11, 'GODAN', 2), (12, 'GITANJALI', 2);"
            "INSERT INTO Bookmaster (Bookserialno, Title, Pno1, Authorno, Isbnno) VALUES (1, 'GODAN', 11, 1, 'ISBN-1'), "
            "(2, 'GITANJALI', 12, 0, '');"
            "INSERT INTO Stock (Pno1, Stock, Qty) VALUES (11, 2, 3), (12, 2, 3);"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(kIssueItem);
        // An EXPECT, because ASSERT can only be used in a function that returns nothing.
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void setCard(QWidget *w, const QString &card)
    {
        auto *box = find<QLineEdit>(w, "Text12");
        box->setText(card);
        // A failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(ui::LookupBox::of(box)->resolve());
    }
    // Types the book and clicks "&Ok".
    static void addBook(QWidget *w, const QString &book)
    {
        // Quantity and due date are taken as they stand in their boxes, so a test sets them before
        // calling this.
        auto *box = find<QLineEdit>(w, "Text9");
        box->setText(book);
        ASSERT_TRUE(ui::LookupBox::of(box)->resolve());
        test::click(find<QPushButton>(w, "Command1"));
    }
    static QStringList lines(QWidget *w)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        // Starts below the headings; each line reads title and due date, as in "GODAN|24/06/2024".
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 2);
        return out;
    }
    QStringList storedLines()
    {
        // Ordered by Lineid, so the result shows the order in which the lines were stored.
        return column(QStringLiteral("SELECT Issueno || '|' || Pno1 || '|' || Return FROM BookIssuedetail ORDER BY Lineid"));
    }
};

// One long session on a single window; moving or removing a step changes what the later ones find.
TEST_F(IssueScreen, LendsShowsAndKeepsReturnedLines)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    // No issue is stored yet, so the first number offered is 1.
    EXPECT_EQ(code->text(), "1");
    auto *date = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
    date->setText(QStringLiteral("10/06/2024"));
    // Setting the issue date moves the due date along: 10 June gives 11 June.
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox3")->Text(), "11/06/2024") << "due the next day";
    setCard(w, QStringLiteral("1"));
    // The name comes by way of the card: card 1 belongs to admission 5, ASHA.
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "ASHA");
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "MOHAN");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox2")->Text(), "31/03/2025");

    msgs->clear();
    // No book has been chosen, so the click may only bring the message.
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Book Name ???"});
    // Set by hand after the issue date, which would overwrite it. It stays for the three books
    // that follow.
    find<ui::MaskedDateEdit>(w, "MaskEdBox3")->setText(QStringLiteral("24/06/2024"));
    addBook(w, QStringLiteral("godan"));
    addBook(w, QStringLiteral("12")); // by its product number
    addBook(w, QStringLiteral("GODAN")); // one book twice in an issue
    EXPECT_EQ(lines(w), (QStringList{"GODAN|24/06/2024", "GITANJALI|24/06/2024", "GODAN|24/06/2024"}));
    // After each line the quantity is back at 1 and the book box is empty, ready for the next
    // book.
    EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "1");
    EXPECT_TRUE(find<QLineEdit>(w, "Text9")->text().isEmpty());

    // A line taken out comes back into the boxes and goes again at the bottom.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Row 2 is GITANJALI, between the two GODAN lines, so its return to the bottom shows as a new
    // order.
    grid->setCurrentCell(2, 0);
    test::focus(grid);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "GITANJALI");
    EXPECT_EQ(find<QLabel>(w, "Label22")->text(), "") << "no ISBN";
    EXPECT_EQ(lines(w), (QStringList{"GODAN|24/06/2024", "GODAN|24/06/2024"}));
    // Nothing is typed again: the boxes still hold the line that was taken out.
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(lines(w), (QStringList{"GODAN|24/06/2024", "GODAN|24/06/2024", "GITANJALI|24/06/2024"}));

    find<QLineEdit>(w, "Text17")->setText(QStringLiteral("FIRST VISIT"));
    msgs->clear();
    // The question comes up during the click, so its answer has to be there first.
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // The save clears the window and offers the next number.
    EXPECT_EQ(code->text(), "2");
    EXPECT_TRUE(lines(w).isEmpty());
    // Noofbooks is 3: two GODAN and one GITANJALI, one copy each. The admission number 5 was taken
    // from card 1.
    EXPECT_EQ(column(QStringLiteral("SELECT Issueno || '|' || Cardno || '|' || Admissionno || '|' || Noofbooks || '|' || "
                                    "Remarks FROM BookIssue")),
              QStringList{"1|1|5|3|FIRST VISIT"});
    // Stored in the grid's final order, with GITANJALI last.
    EXPECT_EQ(storedLines(), (QStringList{"1|11|0", "1|11|0", "1|12|0"}));

    // The stored issue again; its first GODAN is returned meanwhile.
    cnn().exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 1, Returndate = '2024-06-20' WHERE Lineid = "
                              "(SELECT MIN(Lineid) FROM BookIssuedetail)"));
    // Setting the number of a stored issue loads it, and the save button changes to "&Modify".
    code->setText(QStringLiteral("1"));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(lines(w).size(), 3);
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "ASHA");
    // Re-saved with one more book: the returned line keeps its return.
    find<ui::MaskedDateEdit>(w, "MaskEdBox3")->setText(QStringLiteral("25/06/2024"));
    addBook(w, QStringLiteral("GITANJALI"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    // The first line keeps its 1. A save that wrote all lines afresh as open loans would turn it
    // into 0.
    EXPECT_EQ(storedLines(), (QStringList{"1|11|1", "1|11|0", "1|12|0", "1|12|0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Returndate FROM BookIssuedetail WHERE Return = 1")).size(), 1);
    // Taking the returned line out is refused at the save.
    grid->setCurrentCell(1, 0);
    test::focus(grid);
    test::pressKey(grid, Qt::Key_Return);
    msgs->clear();
    // No answer is queued: the refusal comes before the "Accept" question, so it is the only
    // message.
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Returned Book GODAN Cannot Be Removed ???"});
    // The three lines lent first and the one added later are all still stored after the refused
    // save.
    EXPECT_EQ(storedLines().size(), 4);

    // F2 lists the stored issues; Enter takes one.
    code->setText(QStringLiteral("2"));
    test::focus(code);
    test::pressKey(code, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible());
    // Issue 1 is the only one stored, so it stands in the first row below the headings.
    EXPECT_EQ(list->TextMatrix(1, 2), "ASHA");
    list->setCurrentCell(1, 0);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(code->text(), "1");
    EXPECT_FALSE(find<QWidget>(w, "Frame10")->isVisible());

    ui::ScreenRegistry::instance().close(kIssueItem);
    test::settle();
    // Counted after the window has closed: no number may stay reserved in XXX.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// Valid UpTo shows the card's date, and is empty for a card without one and for no
// card: after a save, after a delete, and when the card changes.
TEST_F(IssueScreen, ValidUpToIsTheShownCardsOwn)
{
    // Card 1 keeps its date, so going from card 1 to card 2 would show a date left over from the
    // first.
    cnn().exec(QStringLiteral("UPDATE Library SET Validupto = NULL WHERE Cardno = 2"));
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    auto *validUpto = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
    // Lends one GODAN on the card and saves, which clears the window for the next issue.
    auto lend = [&](const char *card) {
        setCard(w, QString::fromLatin1(card));
        addBook(w, QStringLiteral("GODAN"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    };
    setCard(w, QStringLiteral("1"));
    EXPECT_EQ(validUpto->Text(), "31/03/2025");
    setCard(w, QStringLiteral("2"));
    EXPECT_TRUE(validUpto->isBlank()) << "a card without a date: " << validUpto->Text().toStdString();
    setCard(w, QStringLiteral("1"));
    lend("1");
    // The number moving on proves the save went through; otherwise a blank date below would say
    // nothing about saving.
    ASSERT_EQ(code->text(), "2");
    EXPECT_TRUE(validUpto->isBlank()) << "after a save: " << validUpto->Text().toStdString();

    code->setText(QStringLiteral("1"));
    // The date is not typed: loading issue 1 brings back its card, and the date with it.
    EXPECT_EQ(validUpto->Text(), "31/03/2025");
    msgs->yes();
    // Command3 deletes the loaded issue once the queued yes has answered its question.
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssue")), 0);
    EXPECT_TRUE(validUpto->isBlank()) << "after a delete: " << validUpto->Text().toStdString();
}

// "&Ok" counts the copies another desktop has lent.
TEST_F(IssueScreen, OkRefusesABookWithoutAFreeCopy)
{
    struct Case {
        double copies;
        QStringList messages;
    };
    // One copy is already lent. With 1 in stock none is free; with 2 the first "&Ok" adds a line.
    const Case cases[] = {
        {1, {"Book GODAN Not Available, 1 Of 1 Copies Issued ???"}},
        {2, {}},
    };
    // Card 2 holds one GODAN, lent from the other desktop.
    cnn().execScript(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno) VALUES "
                                    "(50, '2024-06-01', 2, 6);"
                                    "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Return) VALUES (50, 11, 1, 0);"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copies);
        // Set before the window opens, so each round starts with its own stock.
        cnn().exec(QStringLiteral("UPDATE Stock SET Qty = ? WHERE Pno1 = 11"), {c.copies});
        QWidget *w = open();
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("10/06/2024"));
        setCard(w, QStringLiteral("1"));
        msgs->clear();
        addBook(w, QStringLiteral("GODAN"));
        EXPECT_EQ(msgs->texts(), c.messages);
        // A refused book leaves the grid empty, and an accepted one adds exactly one line.
        EXPECT_EQ(lines(w).size(), c.messages.isEmpty() ? 1 : 0);
        if (c.messages.isEmpty()) {
            // A second copy in the same issue would be one too many.
            msgs->clear();
            addBook(w, QStringLiteral("GODAN"));
            // One copy is lent in the tables, one stands in the unsaved grid and a third is asked
            // for, against 2 in stock. The message counts only the stored loan, hence "1 Of 2".
            EXPECT_EQ(msgs->texts(), QStringList{"Book GODAN Not Available, 1 Of 2 Copies Issued ???"});
        }
        // Closing drops the unsaved line, so the next round opens on an empty grid.
        ui::ScreenRegistry::instance().close(kIssueItem);
        test::settle();
    }
}

TEST_F(IssueScreen, PrintsTheStoredIssueToPdf)
{
    prepareForms();
    // The two lines have different due dates, and one book has no author.
    cnn().execScript(QStringLiteral(
        "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks, Remarks) VALUES "
        "(7, '2024-06-10', 1, 5, 2, 'HANDLE WITH CARE');"
        "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES (7, 11, 1, '2024-06-24', 0), "
        "(7, 12, 1, '2024-06-25', 0);"));
    const QString pdf = tempDir() + QStringLiteral("/issue.pdf");
    const output::RunOutcome out = printToPdf([] { return printBookIssue(7); }, pdf);
    // Stops here with the printer's error, as there would be no text to read from a failed print.
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    const QString text = pdfText(pdf);
    // The student and the author are reached through other tables than the issue's own. GITANJALI
    // has no author row and must be printed all the same.
    for (const char *want : {"LIBRARY BOOK ISSUE", "ASHA", "GODAN", "PREMCHAND", "GITANJALI", "24/06/2024",
                             "HANDLE WITH CARE", "10/06/2024"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// The quantity of a line is read strictly: what is no quantity (typed, or pasted past
// the box's key filter) is refused with the program's words, the focus stays in the box
// and no line is added; it is never read as the number it begins with.
TEST_F(IssueScreen, TheQuantityRefusesWhatIsNoQuantity)
{
    QWidget *w = open();
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("10/06/2024"));
    setCard(w, QStringLiteral("1"));
    find<ui::MaskedDateEdit>(w, "MaskEdBox3")->setText(QStringLiteral("24/06/2024"));
    auto *book = find<QLineEdit>(w, "Text9");
    book->setText(QStringLiteral("godan"));
    ASSERT_TRUE(ui::LookupBox::of(book)->resolve());
    auto *qty = find<QLineEdit>(w, "Text5");
    // "12-5" and "1.5.0" use only keys that the box lets through, so they are typed; those with
    // letters or a comma are pasted. "1e5" would pass as a number in many parsers, and "2abc"
    // begins with one.
    const struct {
        const char *text;
        bool pasted;
        const char *message;
    } cases[] = {
        {"12-5", false, "\"12-5\" is not a valid quantity."},
        {"1.5.0", false, "\"1.5.0\" is not a valid quantity."},
        {"1e5", true, "\"1e5\" is not a valid quantity."},
        {"2abc", true, "\"2abc\" is not a valid quantity."},
        {"1,500.00", true, "\"1,500.00\" is not a valid quantity."},
        {"", false, "Please Enter Issue Qty ???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The box is emptied by editing in it, so that what the last case left does not run into
        // the next text.
        test::focus(qty);
        qty->selectAll();
        qty->del();
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            qty->paste();
        } else {
            QTest::keyClicks(qty, QString::fromLatin1(c.text));
        }
        // Makes sure the whole text reached the box. If the key filter had dropped a character,
        // the message would be about another value.
        ASSERT_EQ(qty->text(), QString::fromLatin1(c.text));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command1"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), qty);
        // Checked in each case, so a line added by an earlier wrong text would also be caught.
        EXPECT_TRUE(lines(w).isEmpty());
    }
    // The book chosen before the loop is still in its box, so a valid quantity is all that was
    // lacking.
    qty->clear();
    QTest::keyClicks(qty, QStringLiteral("2"));
    msgs->clear();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(lines(w), QStringList{"GODAN|24/06/2024"});
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail")), 1);
    // Two copies make one line with Qty 2, not two lines; three are in stock, so none is refused.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail WHERE Pno1 = 11 AND Qty = 2")), 1);
}

} // namespace
