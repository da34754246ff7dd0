// The monthly fee structure window driven as a clerk uses it: the Ok checks as a table
// of cases, taking lines back, Accept and Modify, stored remarks and due dates kept,
// a structure without a due date, deletion, the one-structure rule at the boxes and
// between two desktops, the F2 list and the tree of months, classes and fee heads.

#include "FeesFixture.h"

#include "fees/FeeStructures.h"
#include "fees/FrmFeeStructure.h"
#include "fees/ModClassfeestruct.h"
#include "accounts/ModPartymaster.h"
#include "support/DocumentMeet.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

// Drives the monthly fee structure window through its boxes, grids and buttons, and reads the
// result from the window, the recorded messages and the tables. SetUp fixes today's date, stores
// classes, months and fee heads, and then calls open(), which finds the widgets that the other
// helpers and the tests use, so it has to come first. A typical test enters lines with line(),
// saves with saveWithYes() and compares stored() and storedLines() with the expected rows. Tests
// about two desktops and about the tree also call the save, delete and tree functions directly, on
// further connections where two sides must meet.
class ClassFeeStructure : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        // Fixed before the window opens, because a new structure proposes today as its due date
        // and a test expects 15/06/2024.
        Date::setToday(Date(2024, 6, 15));
        addClass(1, QStringLiteral("NURSERY"));
        addClass(2, QStringLiteral("LKG"));
        addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        addFeeMonth(2, QStringLiteral("MAY"), QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
        addFeeHead(11, QStringLiteral("TUITION FEE"));
        addFeeHead(12, QStringLiteral("COMPUTER FEE"));
        addFeeHead(13, QStringLiteral("SPORTS FEE"));
        open();
    }
    void TearDown() override
    {
        // The date is set through a static call and would outlast this test, so it is given back
        // as an empty Date.
        Date::setToday(Date());
        FeesTest::TearDown();
    }
    void open()
    {
        w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kClassFeeStructureMenuKey));
        // A failed ASSERT leaves open() alone, not the test that runs after it; the widget
        // pointers then stay null.
        ASSERT_NE(w, nullptr);
        test::showWindow(w);
        number = find<QLineEdit>(w, "Text1");
        klass = find<QLineEdit>(w, "Text18");
        month = find<QLineEdit>(w, "Text19");
        due = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
        head = find<QLineEdit>(w, "Text20");
        amount = find<QLineEdit>(w, "Text6");
        remarks = find<QLineEdit>(w, "Text2");
        ok = find<QPushButton>(w, "Command1");
        accept = find<QPushButton>(w, "Command2");
        del = find<QPushButton>(w, "Command3");
        grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        items = find<QLabel>(w, "Label10");
        total = find<QLabel>(w, "Label21");
    }
    // Does not look at whether the line was accepted. The caller checks that through gridLines()
    // or the messages, which lets the same helper serve refused lines.
    void line(const QString &particulars, const QString &amt)
    {
        retype(head, particulars);
        retype(amount, amt);
        test::click(ok);
    }
    // Row 0 is passed over and the first two columns are joined, so a line reads "TUITION
    // FEE=900.00". An empty list means a grid without lines.
    QStringList gridLines()
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0) + QLatin1Char('=') + grid->TextMatrix(r, 1);
        return out;
    }
    // Fields come joined by "|", with amounts in hundredths and nothing between the bars for a
    // missing value: "5|2|2||1|40000|" has neither due date nor remarks.
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT Sno, Class, Feemonth, Duedate, Nitems, Gross, Remarks FROM Classfeestruct ORDER BY Sno"));
    }
    // Ordered by Lineid, so the expected lists also pin the order in which the lines were stored.
    QStringList storedLines(qint64 sno)
    {
        return rows(QStringLiteral("SELECT Feeno, Amount FROM Classfeestructdetail WHERE Sno = ? ORDER BY Lineid"), {sno});
    }
    // The answer is queued before the click, because the question is asked while the click is
    // still being handled.
    void saveWithYes()
    {
        msgs->yes();
        test::click(accept);
    }

    // Null until open() has run. The pointers below refer to widgets inside this window, so they
    // are of use only as long as it exists.
    QWidget *w = nullptr;
    QLineEdit *number = nullptr, *klass = nullptr, *month = nullptr, *head = nullptr, *amount = nullptr,
              *remarks = nullptr;
    ui::MaskedDateEdit *due = nullptr;
    QPushButton *ok = nullptr, *accept = nullptr, *del = nullptr;
    ui::FlexGrid *grid = nullptr;
    QLabel *items = nullptr, *total = nullptr;
};

// The cases share one window and build on each other. TUITION FEE is in the grid before the table
// starts, which makes the later "Tuition Fee" a duplicate despite its letter case, while SPORTS
// FEE never gets in and so is refused for its amount each time.
TEST_F(ClassFeeStructure, OkAddsCheckedLinesAndKeepsTheTotals)
{
    // No structure is stored yet, so the window offers number 1.
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(due->Text(), "15/06/2024"); // a new structure proposes today
    EXPECT_EQ(accept->text(), "&Accept");
    line(QStringLiteral("tuition fee"), QStringLiteral("900"));
    EXPECT_EQ(gridLines(), QStringList{"TUITION FEE=900.00"});
    struct Case {
        const char *particulars;
        const char *amount;
        const char *message; // nullptr: added
    };
    const Case cases[] = {
        {"COMPUTER FEE", "-50", nullptr},
        {"SPORTS FEE", "0", "Particulars Charge Cannot Be Zero ???"},
        {"SPORTS FEE", "0.00", "Particulars Charge Cannot Be Zero ???"},
        {"SPORTS FEE", "", "Particulars Charge Cannot Be Zero ???"}, // the box left blank reads 0.00
        {"Tuition Fee", "10", "Duplicate Particulars Not Allowed ???"},
        {"", "10", "Please Enter Particulars Name ???"},
        // No amount at all: refused as the box is left (the focus stays in it, so last).
        {"SPORTS FEE", ".", "Amount: \".\" is not a valid amount."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.particulars) + " / " + c.amount);
        // Messages pile up from case to case; without clearing, the comparison with a single text
        // would fail from the second refusal on.
        msgs->clear();
        line(QString::fromLatin1(c.particulars), QString::fromLatin1(c.amount));
        if (c.message)
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    }
    // Refused lines leave no trace, and a negative amount counts as a line of its own: 900.00 -
    // 50.00 = 850.00 over 2 items.
    EXPECT_EQ(gridLines(), QStringList({"TUITION FEE=900.00", "COMPUTER FEE=-50.00"}));
    EXPECT_EQ(items->text(), "2");
    EXPECT_EQ(total->text(), "850.00");
}

// Seventeen digits once ended the program as the box was left; pasted text was cut to
// its leading number. The box refuses both with the program's message and keeps the
// focus; nothing reaches the lines.
TEST_F(ClassFeeStructure, TheAmountBoxRefusesWhatIsNoAmount)
{
    retype(head, QStringLiteral("TUITION FEE"));
    // In hundredths this is about 9.99e18, more than a signed 64-bit integer can hold (about
    // 9.22e18).
    retype(amount, QStringLiteral("99999999999999999"));
    // Return is pressed in the box itself, without Ok, to show that the amount is checked on
    // leaving the box.
    QTest::keyClick(amount, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Amount: The amount \"99999999999999999\" is too large."});
    EXPECT_EQ(test::focused(), amount);
    for (const char *pasted : {"1,500.00", "1e5", "12-5", "1.5.0", "2abc"}) {
        SCOPED_TRACE(pasted);
        msgs->clear();
        // setText puts the whole text in at once, as pasting does, and so gets past any filter on
        // single keystrokes. Several of these begin with a valid number, which must not be taken
        // for the amount.
        amount->setText(QString::fromLatin1(pasted));
        test::click(ok);
        test::settle();
        EXPECT_EQ(test::focused(), amount);
        // Exactly one message is expected, so the click on Ok must not add a second one about the
        // same text.
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Amount: \"%1\" is not a valid amount.").arg(QString::fromLatin1(pasted))});
        EXPECT_TRUE(gridLines().isEmpty());
    }
    msgs->clear();
    // The fee head is not typed again: it has to survive the refusals, so that correcting the
    // amount is enough to add the line.
    retype(amount, QStringLiteral("1500"));
    test::click(ok);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(gridLines(), QStringList{"TUITION FEE=1500.00"});
}

// A fee head is found whatever the letter case it is typed or pasted in, also one
// stored in small letters.
TEST_F(ClassFeeStructure, TheParticularsBoxMatchesWithoutRegardToCase)
{
    // Stored after SetUp opened the window, so the box must also find heads that were not there at
    // opening.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (14, 'Library Fee', 6)"));
    struct Case {
        const char *pasted;
        const char *shown;
        const char *code;
    };
    // Whatever is pasted, the box ends up with the spelling as stored, and Text13 with the code of
    // that head. "LIBRARY FEE" becomes "Library Fee" with code 14.
    const Case cases[] = {
        {"Tuition Fee", "TUITION FEE", "11"}, {"tuition fee", "TUITION FEE", "11"}, {"TUITION FEE", "TUITION FEE", "11"},
        {"LIBRARY FEE", "Library Fee", "14"}, {"library fee", "Library Fee", "14"},
    };
    auto *code = find<QLineEdit>(w, "Text13");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        test::focus(head);
        head->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(head, Qt::Key_Return);
        test::settle();
        EXPECT_EQ(head->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(code->text(), QString::fromLatin1(c.code));
        // Focus moving on to the amount shows that the name was accepted, since a refusal would
        // hold it back.
        EXPECT_EQ(test::focused(), amount);
    }
}

// The boxes hold one taken-back line at a time, which is in neither the grid nor the totals until
// it is added again. Taking back another must first put the held one back, or its amount would be
// lost.
TEST_F(ClassFeeStructure, TakingBackALineMovesTheOthersUpAndASecondTakeBackLosesNothing)
{
    line(QStringLiteral("TUITION FEE"), QStringLiteral("900"));
    line(QStringLiteral("COMPUTER FEE"), QStringLiteral("100"));
    line(QStringLiteral("SPORTS FEE"), QStringLiteral("50"));
    // Enter on the first line: it comes back into the boxes.
    grid->setFocus();
    // Row 1 is the first line, as row 0 holds none.
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(head->text(), "TUITION FEE");
    EXPECT_EQ(amount->text(), "900.00");
    EXPECT_EQ(gridLines(), QStringList({"COMPUTER FEE=100.00", "SPORTS FEE=50.00"}));
    EXPECT_EQ(items->text(), "2");
    // The held 900.00 is out of the total: 100.00 + 50.00 = 150.00.
    EXPECT_EQ(total->text(), "150.00");
    // A second take-back before Ok returns the first line to the grid's end.
    grid->setFocus();
    // Row 1 is now COMPUTER FEE, because the remaining lines moved up.
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(head->text(), "COMPUTER FEE");
    EXPECT_EQ(gridLines(), QStringList({"SPORTS FEE=50.00", "TUITION FEE=900.00"}));
    // TUITION FEE is back and COMPUTER FEE is out: 50.00 + 900.00 = 950.00.
    EXPECT_EQ(total->text(), "950.00");
    // Changed and added again: at the end.
    retype(amount, QStringLiteral("120"));
    test::click(ok);
    EXPECT_EQ(gridLines(), QStringList({"SPORTS FEE=50.00", "TUITION FEE=900.00", "COMPUTER FEE=120.00"}));
    // The changed amount counts, not the one taken back: 50.00 + 900.00 + 120.00 = 1070.00.
    EXPECT_EQ(total->text(), "1070.00");
}

// Follows one structure from its first save to a change, since the two differ afterwards: Accept
// clears the window for the next number, Modify stays on the same one.
TEST_F(ClassFeeStructure, AcceptMovesOnModifyStaysAndBlankBoxesKeepTheStoredValues)
{
    retype(klass, QStringLiteral("nursery"));
    retype(month, QStringLiteral("APRIL"));
    // Digits alone are typed and the mask supplies the slashes, so 10042024 reads 10/04/2024 and
    // is stored as 2024-04-10.
    retype(due, QStringLiteral("10042024"));
    line(QStringLiteral("TUITION FEE"), QStringLiteral("900"));
    line(QStringLiteral("COMPUTER FEE"), QStringLiteral("100"));
    retype(remarks, QStringLiteral("first term"));
    saveWithYes();
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // Two lines of 900.00 and 100.00 give a gross of 100000 in hundredths. The remarks were typed
    // in small letters and are stored in capitals.
    EXPECT_EQ(stored(), QStringList{"1|1|1|2024-04-10|2|100000|FIRST TERM"});
    EXPECT_EQ(storedLines(1), QStringList({"11|90000", "12|10000"}));
    EXPECT_EQ(auditRows(), QStringList{"Class Fee Structure|1|Created"});
    // The next number, empty, with the cursor in Class.
    EXPECT_EQ(number->text(), "2");
    EXPECT_TRUE(gridLines().isEmpty());
    EXPECT_EQ(items->text(), "0");
    EXPECT_EQ(total->text(), "0.00");
    EXPECT_EQ(test::focused(), klass);

    // Entering a stored number loads that structure and turns the button from Accept to Modify.
    retype(number, QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(klass->text(), "NURSERY");
    EXPECT_EQ(month->text(), "APRIL");
    EXPECT_EQ(due->Text(), "10/04/2024");
    // Blank remarks and due date keep what is stored; a line less.
    retype(remarks, QString());
    retype(due, QString());
    grid->setFocus();
    // Row 2 is COMPUTER FEE, the second line saved.
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    // Taking the line back has put it into the boxes; emptying them drops it, so the save finds
    // one line in the grid.
    retype(head, QString());
    retype(amount, QString());
    msgs->clear();
    saveWithYes();
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    // Item count and gross follow the remaining line, 90000, while the date and remarks are those
    // of the first save although both boxes were blank.
    EXPECT_EQ(stored(), QStringList{"1|1|1|2024-04-10|1|90000|FIRST TERM"});
    EXPECT_EQ(storedLines(1), QStringList{"11|90000"});
    EXPECT_EQ(number->text(), "1"); // Modify stays on the structure
    EXPECT_EQ(test::focused(), number);
    EXPECT_EQ(auditRows(), QStringList({"Class Fee Structure|1|Created", "Class Fee Structure|1|Modified"}));
}

// The row is written by SQL because a new structure in the window starts with today's date.
// Loading must not propose that date here, or a plain Modify would quietly give the structure a
// due date.
TEST_F(ClassFeeStructure, AStructureWithoutDueDateLoadsWithAnEmptyBoxAndModifyAddsNone)
{
    cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross) VALUES (5, 2, 2, 1, 40000)"));
    cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (5, 11, 40000)"));
    retype(number, QStringLiteral("5"));
    EXPECT_EQ(accept->text(), "&Modify");
    // An empty masked box still returns its slashes with blanks between them, not an empty text.
    EXPECT_EQ(due->Text(), "  /  /    ");
    EXPECT_EQ(gridLines(), QStringList{"TUITION FEE=400.00"});
    saveWithYes();
    // The empty fourth field is the due date, still missing after the save.
    EXPECT_EQ(stored(), QStringList{"5|2|2||1|40000|"});
}

TEST_F(ClassFeeStructure, DeleteKeepsACopyAndClearsTheScreenUnderTheSameNumber)
{
    cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES (3, 1, 1, '2024-04-10', 1, 90000)"));
    cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (3, 11, 90000)"));
    retype(number, QStringLiteral("3"));
    // Queued before the click, as the deletion asks its question at once.
    msgs->yes();
    test::click(del);
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(storedLines(3).isEmpty());
    EXPECT_EQ(recycled(), QStringList{"Classfeestruct|3|MONTHLY-FEE STRUCTURE"});
    EXPECT_EQ(auditRows(), QStringList{"Class Fee Structure|3|Deleted"});
    // Unlike Accept, a deletion does not move on to another number; the button reads Accept again
    // because 3 is no longer stored.
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_TRUE(gridLines().isEmpty());
}

// The rule is tested twice, because the check at the box sees what is stored at that moment and
// cannot stop two desktops that both pass it before either has saved. The save has to enforce it
// again.
TEST_F(ClassFeeStructure, ASecondStructureForAClassAndMonthIsRefusedAtTheBoxAndAtTheSave)
{
    // Stored without a due date: it counts all the same.
    cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross) VALUES (7, 1, 1, 0, 0)"));
    retype(klass, QStringLiteral("NURSERY"));
    retype(month, QStringLiteral("APRIL"));
    // The check runs as the focus leaves the month box; on refusal the focus goes back there.
    due->setFocus();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Month Fee Structure Not Allowed ???"});
    EXPECT_EQ(test::focused(), month);
    // Its own class and month raise nothing on the stored structure itself.
    msgs->clear();
    // The refused month is emptied first, so that the move to the number box is not held up by the
    // same refusal.
    retype(month, QString());
    // With structure 7 loaded, its own row has the class and month typed below; the check must
    // leave that row out, or no stored structure could be changed.
    retype(number, QStringLiteral("7"));
    retype(klass, QStringLiteral("NURSERY"));
    retype(month, QStringLiteral("APRIL"));
    retype(due, QString());
    EXPECT_TRUE(msgs->texts().isEmpty());

    // Two desktops saving at once, admission and monthly structures alike.
    cnn().exec(QStringLiteral("DELETE FROM Classfeestruct"));
    for (StructureKind kind : {StructureKind::Admission, StructureKind::Monthly}) {
        SCOPED_TRACE(kind == StructureKind::Monthly ? "monthly" : "admission");
        FeeStructureEntry a{QStringLiteral("21"), 2, 2, QStringLiteral("10/05/2024"), QString(), {{11, QStringLiteral("TUITION FEE"), Money::fromRupees(5)}}, true};
        FeeStructureEntry b = a;
        // The number is the single difference. With equal numbers the two would clash on that, and
        // the class and month rule would not be tested.
        b.number = QStringLiteral("22");
        // Each thread works on a connection of its own, as two desktops would, and both are closed
        // before the next kind is tried.
        db::Connection one = openSecond();
        db::Connection two = openSecond();
        // Each result is written by one thread and read after both joins, so no lock is needed.
        SaveOutcome ra, rb;
        std::thread ta([&] { ra = saveFeeStructure(one, kind, a); });
        std::thread tb([&] { rb = saveFeeStructure(two, kind, b); });
        ta.join();
        tb.join();
        // Either desktop may win, but exactly one must: two saves break the rule, and none would
        // mean that they blocked each other.
        EXPECT_EQ(int(ra.status == SaveOutcome::Saved) + int(rb.status == SaveOutcome::Saved), 1)
            << ra.error.toStdString() << rb.error.toStdString();
        const SaveOutcome &refused = ra.status == SaveOutcome::Saved ? rb : ra;
        // The loser must get the message a clerk can act on, not a database error.
        EXPECT_EQ(refused.refusal.message, "Duplicate Month Fee Structure Not Allowed ???");
        // Monthly and admission structures are kept in separate tables, whose line tables add
        // "detail" to the name.
        const QString header = kind == StructureKind::Monthly ? QStringLiteral("Classfeestruct") : QStringLiteral("Admfeestruct");
        const QString detail = header + QStringLiteral("detail");
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM %1").arg(header)).size(), 1);
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM %1").arg(detail)),
                  column(QStringLiteral("SELECT Sno FROM %1").arg(header))) << "no lines of the refused save stay";
        one.close();
        two.close();
    }
}

// Of the three structures, number 3 has no due date and must be missing from the list. Number 2
// has class 0 and month 0, which the list shows as blank names.
TEST_F(ClassFeeStructure, TheListShowsDatedStructuresAndEnterLoadsOne)
{
    cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES "
                              "(1, 1, 1, '2024-04-10', 1, 90000), (2, 0, 0, '2024-04-15', 1, 500), (3, 2, 2, NULL, 1, 100)"));
    cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (1, 11, 90000), (2, 12, 500), (3, 13, 100)"));
    retype(number, QStringLiteral("4")); // the window opened on number 1, before these were stored
    QTest::keyClick(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    QStringList shown;
    for (int r = 1; r < list->Rows(); ++r)
        shown << QStringList{list->TextMatrix(r, 0), list->TextMatrix(r, 1), list->TextMatrix(r, 2), list->TextMatrix(r, 3),
                             list->TextMatrix(r, 4), list->TextMatrix(r, 5)}
                     .join(QLatin1Char('|'));
    // Sorted here, so the test does not depend on the order of the list; for the same reason the
    // row to load is searched by its number.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"1|NURSERY|APRIL|900.00|10/04/2024|1", "2|||5.00|15/04/2024|1"}));
    // Enter on the NURSERY row loads it.
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, 0) == QLatin1String("1"))
            list->setCurrentCell(r, 1);
    // Return loads the structure of the current row into the window and hides the list.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(klass->text(), "NURSERY");
    EXPECT_FALSE(list->isVisible());
}

// The numbers are chosen so that keys made by joining them without a separator would coincide:
// month 12 with class 1 and month 2 with class 11 both have the digits 1, 1, 2 when the class
// comes first, and head 12 of structure 3 and head 1 of structure 23 both give 123. Nodes with
// equal keys would land under the wrong parent.
TEST_F(ClassFeeStructure, TheTreeKeepsEveryMonthClassAndLineApart)
{
    addClass(11, QStringLiteral("CLASS XI"));
    addFeeMonth(12, QStringLiteral("MARCH"), QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"));
    addFeeHead(1, QStringLiteral("LAB FEE"));
    // A null due stands for a structure stored without a due date.
    struct S {
        qint64 sno, c, m;
        const char *due;
        qint64 feeno;
    };
    const S structures[] = {
        {3, 1, 12, "2025-03-10", 12},  // class 1 of month 12, head 12 of structure 3
        {23, 11, 2, "2024-05-10", 1},  // class 11 of month 2, head 1 of structure 23
        {4, 0, 0, "2024-04-05", 11},   // every class, every month
        {5, 2, 2, nullptr, 13},        // no due date: shown under May, which has a dated one
        {6, 2, 1, nullptr, 13},        // no due date and April has none dated: not shown
        {7, 1, 40, "2024-04-20", 11},  // a month FeeMonth no longer keeps
    };
    for (const S &s : structures) {
        // The date is turned into a parameter only when there is one; otherwise NULL is stored,
        // which is what the tree has to tell apart.
        cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) VALUES (?, ?, ?, ?, 1, 100)"),
                   {s.sno, s.c, s.m, s.due ? db::Param(Date::fromIso(QString::fromLatin1(s.due))) : db::Param::null()});
        cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, 100)"), {s.sno, s.feeno});
    }
    const std::vector<TreeNode> nodes = buildFeeStructureTree(cnn(), StructureKind::Monthly);
    QStringList shown;
    for (const TreeNode &n : nodes) {
        // Depth is found by walking up the parent keys until one is empty or unknown: 0 for a
        // month, 1 for a class, 2 for a fee head. Two blanks per level then make the nesting
        // visible in a flat list.
        int depth = 0;
        for (QString p = n.parentKey; !p.isEmpty(); ++depth) {
            auto it = std::find_if(nodes.begin(), nodes.end(), [&](const TreeNode &x) { return x.key == p; });
            p = it == nodes.end() ? QString() : it->parentKey;
        }
        shown << QString(depth * 2, QLatin1Char(' ')) + n.text;
    }
    // Months come in number order: 0, 2, 12, 40. MAY takes its date from structure 23, and the
    // undated structure 5 is listed beneath it as LKG. Structure 6 is absent, and month 40, which
    // has no name stored, appears by its number.
    EXPECT_EQ(shown, QStringList({"EACH-MONTH [ Due Date : 05/04/2024 ]", "  EACH-CLASS [ Total : 1.00 ]",
                                  "    TUITION FEE = 1.00", "MAY [ Due Date : 10/05/2024 ]", "  LKG [ Total : 1.00 ]",
                                  "    SPORTS FEE = 1.00", "  CLASS XI [ Total : 1.00 ]", "    LAB FEE = 1.00",
                                  "MARCH [ Due Date : 10/03/2025 ]", "  NURSERY [ Total : 1.00 ]",
                                  "    COMPUTER FEE = 1.00", "MONTH 40 [ Due Date : 20/04/2024 ]",
                                  "  NURSERY [ Total : 1.00 ]", "    TUITION FEE = 1.00"}));
    // The window shows the same tree, months expanded.
    auto *tree = find<QTreeWidget>(w, "TreeView1");
    auto *form = qobject_cast<FeeStructureForm *>(w);
    ASSERT_NE(form, nullptr);
    // The window was opened before these structures were stored, so its tree has to be filled
    // again.
    form->FillStructureTree();
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    // Item 1 is MAY, after EACH-MONTH, with the classes LKG and CLASS XI.
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
}

TEST_F(ClassFeeStructure, TheFeeMonthPlusOpensTheFeeMonthWindowAndTheMonthComesBack)
{
    retype(klass, QStringLiteral("NURSERY"));
    // The click does not return while the popup is open, so the popup is worked from the second
    // function. A yes is queued before each of its two buttons.
    withModal([&] { test::click(find<QPushButton>(w, "Command8")); },
              [&](QWidget *popup) {
                  EXPECT_EQ(popup->objectName(), "FrmFeemonthmaster");
                  retype(find<QLineEdit>(popup, "Text2"), QStringLiteral("JUNE"));
                  retype(find<QLineEdit>(popup, "MaskEdBox1"), QStringLiteral("01062024"));
                  retype(find<QLineEdit>(popup, "MaskEdBox2"), QStringLiteral("30062024"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command2"));
                  msgs->yes();
                  test::click(find<QPushButton>(popup, "Command4"));
              });
    EXPECT_EQ(month->text(), "JUNE");
    // SetUp stored months 1 and 2, so the new one gets number 3, and the window takes over the
    // number along with the name.
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), "3");
    EXPECT_EQ(rows(QStringLiteral("SELECT FeeMonthno, Fromdate, Todate FROM FeeMonth WHERE FeeMonthno = 3")),
              QStringList{"3|2024-06-01|2024-06-30"});
}

// A fee head deleted on one desktop while another saves a fee structure naming it, the
// first holding its transaction open until the second has begun and waits for it: the
// deletion that comes second finds the structure's line and refuses; the structure that
// comes second finds the head gone and is refused by the head's name. No structure line
// names a fee head that is not stored.
TEST_F(ClassFeeStructure, AStructureAndTheDeletionOfItsFeeHeadTakeTurns)
{
    enum Step { Save, DeleteHead };
    // Both orders are listed. headsLeft is the number of rows the fee head has afterwards: 1 where
    // the structure came first and protected it, 0 where the deletion did.
    const struct {
        Step first, second;
        const char *secondRefusal;
        int headsLeft;
    } cases[] = {
        {Save, DeleteHead, "Party Account In Use By Monthly Fee Structure Record, Delete Not Allowed ???", 1},
        {DeleteHead, Save, "Fee Head SPORTS FEE was deleted on another desktop meanwhile ???", 0},
    };
    db::Connection other = openSecond();
    int serial = 30;
    for (const auto &c : cases) {
        ++serial;
        SCOPED_TRACE(serial);
        // A new head for each case, since the one of the first case stays stored and in use.
        const qint64 head = 100 + serial;
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, 'SPORTS FEE', 6)"), {head});
        // The structure of the first case stays saved. The second therefore takes month 2, or it
        // would be refused as a duplicate for class 1 before the missing head mattered.
        const FeeStructureEntry e{QString::number(serial), 1, serial == 31 ? 1 : 2, QStringLiteral("10/05/2024"), QString(),
                                  {{head, QStringLiteral("SPORTS FEE"), Money::fromRupees(5)}}, true};
        const auto step = [&](Step s) {
            // s is copied because the returned function runs after step() has ended; the entry and
            // the head belong to the loop pass and outlive it, so references to them are enough.
            return [&, s](db::Connection &on) {
                if (s == Save) {
                    const SaveOutcome out = saveFeeStructure(on, StructureKind::Monthly, e);
                    // Refusal and error are joined so that a database error shows up in the
                    // comparison with the expected text instead of passing unseen.
                    return test::ChangeOutcome{out.status == SaveOutcome::Saved, out.refusal.message + out.error};
                }
                const auto out = accounts::DeleteAccountRecord(on, QString::number(head));
                return test::ChangeOutcome{out.status == decltype(out)::Deleted, out.message};
            };
        };
        // The first step runs on the test's own connection and the second on the other, and the
        // expected refusal belongs to the second.
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, 0);
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Party WHERE Pcode = ?"), {head}).toInt(), c.headsLeft);
        // Looks at every structure line, not just those of this case, and lists a stray one as
        // structure/head, so a failure shows which it is.
        EXPECT_EQ(column(QStringLiteral("SELECT d.Sno || '/' || d.Feeno FROM Classfeestructdetail d WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Party p WHERE p.Pcode = d.Feeno)")),
                  QStringList{});
    }
}

} // namespace
