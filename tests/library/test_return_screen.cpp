// The book return screen of Library > Books Return, driven as the librarian uses it.

#include "LibraryFixture.h"

#include "library/FrmLibBookReturn.h"
#include "library/LibraryPrints.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "users/Rights.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;
using raridi::test::find;

namespace {

// The key under which the screen is opened and closed. The rights test names the same menu item in
// two parts, "mnuReturn" and 0.
const QString kReturnItem = QStringLiteral("mnuReturn(0)");

// Gives the tests one member, student 5 with card 1, who has three books out on two issues. The
// screen is opened through the registry, and returned() shows after a step which of those loans
// are closed.
class ReturnScreen : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        // The issue lines get their ids from the database, and the tests count on 1, 2 and 3 in
        // the order inserted: GODAN and GITANJALI due on 1 August, then the second GODAN due on 3
        // August. The fine of 200 is in paise, 2.00 a day.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Raridi (Raridino, LibLatefineno, LiblatefineCharge) VALUES (1, 502, 200);"
            "INSERT INTO Party (Pcode, Pname) VALUES (501, 'RAVI KUMAR'), (502, 'LIBRARY LATE FINE');"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Pcode) VALUES (5, 'RAVI KUMAR', 'MOHAN', 501);"
            "INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) VALUES (1, 5, 0, 1, 'YYYY');"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (11, 'GODAN', 2), (12, 'GITANJALI', 2);"
            "INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (1, 'GODAN', 11), (2, 'GITANJALI', 12);"
            "INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES "
            "(1, '2024-07-01', 1, 5, 2), (2, '2024-07-10', 1, 5, 1);"
            "INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return) VALUES "
            "(1, 11, 1, '2024-08-01', 0), (1, 12, 1, '2024-08-01', 0), (2, 11, 1, '2024-08-03', 0);"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(kReturnItem);
        // ASSERT_NE cannot be used in a function that returns a value, so this check records the
        // failure and carries on.
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString text(QWidget *w, const char *name) { return find<QLineEdit>(w, name)->text(); }
    QStringList returned()
    {
        // One text per issue line, the id and then 1 for returned or 0 for still out.
        return column(QStringLiteral("SELECT Lineid || '|' || Return FROM BookIssuedetail ORDER BY Lineid"));
    }
};

// Follows a single return from its first line to its deletion. Lines are written to the database
// as they are added, so the tables are checked between steps and not just after Accept.
TEST_F(ReturnScreen, FineLinesTotalsAndPosting)
{
    QWidget *w = open();
    auto *code = find<QLineEdit>(w, "Text1");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "0");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "0.00");
    // The return date goes in before a book is chosen, because the late days are counted from the
    // due date up to it.
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("05/08/2024"));
    auto *card = find<QLineEdit>(w, "Text12");
    card->setText(QStringLiteral("1"));
    // Setting the text does not yet choose a member; resolve() looks the text up, and the two
    // names are there to check after it.
    ASSERT_TRUE(ui::LookupBox::of(card)->resolve());
    EXPECT_EQ(text(w, "Text2"), "RAVI KUMAR");
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "MOHAN");

    // The member's books not returned, picked from the list: the second GODAN.
    auto *book = find<QLineEdit>(w, "Text16");
    test::focus(book);
    QStringList offered;
    withModal([&] { test::pressKey(book, Qt::Key_Return); },
              [&](QWidget *list) {
                  auto *g = list->findChild<ui::FlexGrid *>();
                  // Row 0 holds the headings. Column 1 is the issue number and column 3 the title.
                  for (int r = 1; r < g->Rows(); ++r)
                      offered << g->TextMatrix(r, 3) + QLatin1Char('/') + g->TextMatrix(r, 1);
                  // Both copies of GODAN are offered, so the title would not tell them apart.
                  // Issue 2 has a single line, which makes its number enough to find the row.
                  for (int r = 1; r < g->Rows(); ++r)
                      if (g->TextMatrix(r, 1) == QLatin1String("2"))
                          g->setRow(r);
                  test::pressKey(g, Qt::Key_Return);
              });
    EXPECT_EQ(offered, (QStringList{"GITANJALI/1", "GODAN/1", "GODAN/2"})) << "by title";
    EXPECT_EQ(book->text(), "GODAN");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox3")->Text(), "03/08/2024");
    // From 3 to 5 August is 2 days, at 2.00 a day 4.00. Excusing 1.00 below brings the net fine to
    // 3.00.
    EXPECT_EQ(text(w, "Text5"), "2");
    EXPECT_EQ(text(w, "Text8"), "2.00");
    EXPECT_EQ(text(w, "Text9"), "4.00");
    EXPECT_EQ(text(w, "Text11"), "4.00");
    find<QLineEdit>(w, "Text10")->setText(QStringLiteral("1"));
    EXPECT_EQ(text(w, "Text11"), "3.00");
    test::click(find<QPushButton>(w, "Command1"));
    // The loan is closed as soon as the line is added, long before Accept, so another desktop
    // already sees the book as returned.
    EXPECT_EQ(returned(), (QStringList{"1|0", "2|0", "3|1"})) << "the line picked is closed";
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "1");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "3.00");
    EXPECT_TRUE(book->text().isEmpty());

    // A typed book takes its oldest line; 2.5 days at 3.00 typed over.
    book->setText(QStringLiteral("godan"));
    ASSERT_TRUE(ui::LookupBox::of(book)->resolve());
    EXPECT_EQ(text(w, "Text5"), "4");
    find<QLineEdit>(w, "Text5")->setText(QStringLiteral("2.5"));
    find<QLineEdit>(w, "Text8")->setText(QStringLiteral("3"));
    EXPECT_EQ(text(w, "Text9"), "7.50");
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(returned(), (QStringList{"1|1", "2|0", "3|1"}));
    // The two net fines, 3.00 and 7.50, make 10.50. The stored return carries the same sum as 1050
    // paise, although it has not been accepted yet.
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "10.50");
    EXPECT_EQ(column(QStringLiteral("SELECT Noofbooks || '|' || FineAmount FROM BookReturn")), QStringList{"2|1050"});

    // Taken back out of the return: its issue line is open again.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    grid->setCurrentCell(1, 0);
    test::focus(grid);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(returned(), (QStringList{"1|1", "2|0", "3|0"}));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "1");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "7.50");
    EXPECT_EQ(book->text(), "GODAN");
    // The line taken out went back into the entry boxes, and Ok adds it again from there. It has
    // to keep its issue line and its excused 1.00: the fine stored at Accept is 1050 once more.
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(returned(), (QStringList{"1|1", "2|0", "3|1"})) << "the same line again";

    find<QLineEdit>(w, "Text14")->setText(QStringLiteral("0.50"));
    // 10.50 less the cash discount of 0.50.
    EXPECT_EQ(text(w, "Text15"), "10.00");
    find<QLineEdit>(w, "Text19")->setText(QStringLiteral("10"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // After Accept the screen moves on to the next number with its totals cleared.
    EXPECT_EQ(code->text(), "2");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "0.00");
    EXPECT_EQ(column(QStringLiteral("SELECT FineAmount || '|' || Discount || '|' || Payable || '|' || Paid FROM BookReturn")),
              QStringList{"1050|50|1000|1000"});
    // The voucher number is LIB followed by the return number. Its two rows have to go when the
    // return is deleted, which is checked further down.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'LIB1'")), 2);

    // The stored return again, then deleted: its issue lines reopen.
    code->setText(QStringLiteral("1"));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "10.50");
    EXPECT_EQ(text(w, "Text19"), "10.00");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(returned(), (QStringList{"1|0", "2|0", "3|0"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturn")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'LIB1'")), 0);
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");

    ui::ScreenRegistry::instance().close(kReturnItem);
    // Closing may leave work waiting in the event loop, so it is run before checking that no
    // number reservation is left behind.
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0);
}

// A line another desktop returned meanwhile is refused, and nothing is stored.
TEST_F(ReturnScreen, ALineReturnedElsewhereIsRefused)
{
    QWidget *w = open();
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("05/08/2024"));
    auto *card = find<QLineEdit>(w, "Text12");
    card->setText(QStringLiteral("1"));
    ASSERT_TRUE(ui::LookupBox::of(card)->resolve());
    auto *book = find<QLineEdit>(w, "Text16");
    book->setText(QStringLiteral("GITANJALI"));
    ASSERT_TRUE(ui::LookupBox::of(book)->resolve());
    cnn().exec(QStringLiteral("UPDATE BookIssuedetail SET Return = 1 WHERE Pno1 = 12"));
    msgs->clear();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_EQ(msgs->texts(), QStringList{"Book Already Returned ???"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturndetail")), 0);
    // The headings alone: the refused line was not put into the grid either.
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->Rows(), 1);
}

// Ok stores a line and closes its loan, Enter on a line takes it back and reopens it:
// adding needs Entry (Modify on a stored return), taking back Modify.
TEST_F(ReturnScreen, LinesFollowTheOperatorsRights)
{
    cnn().execScript(QStringLiteral("INSERT INTO BookReturn (Returnno, Returndate, Cardno, Admissionno, Noofbooks) VALUES "
                                    "(1, '2024-08-05', 1, 5, 1);"
                                    "INSERT INTO BookReturndetail (Returnno, Issuelineid, Issueno, Pno1, Latedays, LateFine, "
                                    "Discount, NetFine) VALUES (1, 3, 2, 11, 0, 0, 0, 0);"
                                    "UPDATE BookIssuedetail SET Return = 1 WHERE Lineid = 3"));
    // Both rights are taken away, so each case is refused, and the right named in the message
    // tells which one was asked for.
    withhold({{"mnuReturn", 0, "Entry"}, {"mnuReturn", 0, "Modify"}});
    struct Case {
        const char *name;
        const char *number; // the return shown
        bool add;           // Ok, else Enter on line 1
        users::Role refused;
    };
    // Number 2 is not stored and so stands for a new return; number 1 is the stored one. The same
    // action, adding a line, needs a different right in each.
    const Case cases[] = {
        {"a line of a new return: Entry", "2", true, users::Role::Entry},
        {"a line of a stored return: Modify", "1", true, users::Role::Modify},
        {"a line taken back: Modify", "1", false, users::Role::Modify},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *w = open();
        // The number comes first because it decides whether the screen shows a new return or loads
        // the stored one.
        find<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(c.number));
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("05/08/2024"));
        auto *card = find<QLineEdit>(w, "Text12");
        card->setText(QStringLiteral("1"));
        ASSERT_TRUE(ui::LookupBox::of(card)->resolve());
        auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        msgs->clear();
        if (c.add) {
            auto *book = find<QLineEdit>(w, "Text16");
            book->setText(QStringLiteral("GITANJALI"));
            ASSERT_TRUE(ui::LookupBox::of(book)->resolve());
            // The action checks the right itself, whatever reached it.
            static_cast<FrmLibBookReturn *>(w)->AddBookReturnLine();
        } else {
            ASSERT_EQ(grid->Rows(), 2);
            grid->setCurrentCell(1, 0);
            static_cast<FrmLibBookReturn *>(w)->RemoveBookReturnLine();
        }
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(c.refused)});
        EXPECT_EQ(returned(), (QStringList{"1|0", "2|0", "3|1"}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturndetail")), 1);
        ui::ScreenRegistry::instance().close(kReturnItem);
        test::settle();
    }
}

// No screen is opened: the print gets just the return number and takes the rest from the tables.
// The stored 300 and 750 paise must appear as 3.00 and 7.50, and the 2.5 late days must keep their
// half.
TEST_F(ReturnScreen, PrintsTheStoredReturnToPdf)
{
    prepareForms();
    cnn().execScript(QStringLiteral(
        "INSERT INTO BookReturn (Returnno, Returndate, Cardno, Admissionno, Noofbooks, FineAmount, Discount, Payable, "
        "Paid) VALUES (4, '2024-08-05', 1, 5, 1, 750, 0, 750, 750);"
        "INSERT INTO BookReturndetail (Returnno, Issuelineid, Issueno, Pno1, Issuedate, Duedate, Latedays, Latefineper, "
        "LateFine, Discount, NetFine) VALUES (4, 1, 1, 11, '2024-07-01', '2024-08-01', 2.5, 300, 750, 0, 750);"));
    const QString pdf = tempDir() + QStringLiteral("/return.pdf");
    const output::RunOutcome out = printToPdf([] { return printBookReturn(4); }, pdf);
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    const QString text = pdfText(pdf);
    for (const char *want : {"LIBRARY BOOK RETURN", "RAVI KUMAR", "GODAN", "01/08/2024", "2.5", "3.00", "7.50"})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << text.toStdString();
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// What the librarian pastes into a box (Ctrl+V): the box's key filter does not see it.
void paste(QLineEdit *box, const QString &text)
{
    test::focus(box);
    // The whole text is selected so that the paste replaces it instead of being added to it.
    box->selectAll();
    // An empty text is handled by deleting the selection, which leaves the clipboard alone. It is
    // needed for putting back a box that was empty before a case.
    if (text.isEmpty()) {
        box->del();
        return;
    }
    QApplication::clipboard()->setText(text);
    box->paste();
}

// The late days, the fine per day, the fine excused, the cash discount and the amount
// paid are read strictly: what is no quantity or amount is refused with the program's
// words, the focus stays in its box and nothing is stored; it is never read as 0.00 or
// as the number it begins with.
TEST_F(ReturnScreen, TheFineBoxesRefuseWhatIsNoAmount)
{
    QWidget *w = open();
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("05/08/2024"));
    auto *card = find<QLineEdit>(w, "Text12");
    card->setText(QStringLiteral("1"));
    ASSERT_TRUE(ui::LookupBox::of(card)->resolve());
    auto *book = find<QLineEdit>(w, "Text16");
    book->setText(QStringLiteral("GITANJALI"));
    ASSERT_TRUE(ui::LookupBox::of(book)->resolve());
    struct Case {
        const char *box, *text, *message;
    };
    // The message starts with the caption of the box, and the late days are called a quantity
    // where the others are amounts. GITANJALI has been looked up before, so the rest of the line
    // is good and one box is spoiled at a time.
    const Case cases[] = {
        {"Text8", "1,500.00", "Fine /Day: \"1,500.00\" is not a valid amount."},
        {"Text8", "1e5", "Fine /Day: \"1e5\" is not a valid amount."},
        {"Text8", "2abc", "Fine /Day: \"2abc\" is not a valid amount."},
        {"Text10", "12-5", "Excused: \"12-5\" is not a valid amount."},
        {"Text14", "2abc", "Cash Discount: \"2abc\" is not a valid amount."},
        {"Text5", "12-5", "Late Days: \"12-5\" is not a valid quantity."},
        {"Text5", "1e5", "Late Days: \"1e5\" is not a valid quantity."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        auto *b = find<QLineEdit>(w, c.box);
        const QString before = b->text();
        paste(b, QString::fromLatin1(c.text));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command1"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), b);
        EXPECT_EQ(b->text(), QString::fromLatin1(c.text));
        // The cash discount belongs to the whole return, so a bad one does not touch the fine of
        // the line. The other boxes feed that fine, which goes blank rather than showing a figure
        // worked out from part of the text.
        if (QLatin1String(c.box) != QLatin1String("Text14")) {
            EXPECT_EQ(text(w, "Text11"), QString()) << "no net fine from a text that is no amount";
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturndetail")), 0);
        EXPECT_EQ(returned(), (QStringList{"1|0", "2|0", "3|0"}));
        // Without the old value back in place, the next case would be refused for this box instead
        // of its own.
        paste(b, before);
    }
    // 2 days at 1500.5: the line's fine is 3001.00.
    paste(find<QLineEdit>(w, "Text5"), QStringLiteral("2"));
    paste(find<QLineEdit>(w, "Text8"), QStringLiteral("1500.5"));
    EXPECT_EQ(text(w, "Text9"), "3001.00");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command1"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    // The rate of 1500.5 is kept as 150050 paise, and two days of it make 300100.
    EXPECT_EQ(column(QStringLiteral("SELECT Latefineper || '|' || LateFine FROM BookReturndetail")), QStringList{"150050|300100"});

    // The discount and the amount paid at Accept.
    const struct {
        const char *box, *caption, *bad;
    } atAccept[] = {{"Text14", "Cash Discount", "1,500.00"}, {"Text19", "Paid Amount", "12-5"}, {"Text19", "Paid Amount", "2abc"}};
    for (const auto &[box, caption, bad] : atAccept) {
        SCOPED_TRACE(std::string(box) + " " + bad);
        auto *b = find<QLineEdit>(w, box);
        paste(b, QString::fromLatin1(bad));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        test::settle();
        // A single message means the amounts are checked before the question whether to accept is
        // asked.
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("%1: \"%2\" is not a valid amount.").arg(QString::fromLatin1(caption), QString::fromLatin1(bad))});
        EXPECT_EQ(test::focused(), b);
        // The return already has its row from the line added above, so the test looks for a
        // discount or payment in it and not for an empty table.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookReturn WHERE Paid <> 0 OR Discount <> 0")), 0);
        paste(b, QStringLiteral("0"));
    }
    paste(find<QLineEdit>(w, "Text19"), QStringLiteral("1500.5"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // Less may be paid than is due: 1500.50 is stored against 3001.00 payable, with no discount.
    EXPECT_EQ(column(QStringLiteral("SELECT FineAmount || '|' || Discount || '|' || Payable || '|' || Paid FROM BookReturn")),
              QStringList{"300100|0|300100|150050"});
}

} // namespace
