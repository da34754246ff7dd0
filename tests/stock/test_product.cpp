// The product master through its window, as a clerk keeps products.

#include "StockFixture.h"

#include "picklists/FrameworkNumbering.h"
#include "stock/FrmProductmaster.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::stock;
using raridi::test::find;

namespace {

// Fixture that opens one product window per test and reads results both from its boxes and
// straight from the tables. A test that resets `window` itself must find its widgets anew, because
// `no`, `name` and `accept` then point at destroyed children.
class ProductMaster : public test::StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here. Returning early leaves `window` null, which TearDown allows for.
        if (IsSkipped())
            return;
        window = std::make_unique<FrmProductmaster>(false);
        test::showWindow(window.get());
        no = find<QLineEdit>(window.get(), "Text1");
        name = find<QLineEdit>(window.get(), "Text2");
        accept = find<QPushButton>(window.get(), "Command2");
    }
    void TearDown() override
    {
        // Null when the test was skipped or has already closed the window itself. Otherwise the
        // form's closing step is called by hand, since the window is destroyed here without its
        // close button being clicked, and both happen before the base class tears down.
        if (window) {
            window->form()->windowClosing();
            window.reset();
        }
        StockTest::TearDown();
    }
    QStringList products()
    {
        // Each row comes back as its columns joined by "|", with money in paise and an unset
        // column as nothing between two bars: a product at 5.00 with no sale rate reads "1|BLUE
        // PEN|500||0|0||1". The order by number lets tests pick a row by its position.
        return rows(QStringLiteral("SELECT Pno1, Pname, PRate, Srate, Taxper, Discper, Company, Type FROM Product "
                                   "ORDER BY Pno1"));
    }
    // Accept answered Yes (when the question comes).
    void acceptYes()
    {
        // Earlier messages are dropped first, so that texts() afterwards shows what this click
        // alone brought up. The Yes has to be lined up before the click, because the question is
        // asked and answered while the click is being handled.
        msgs->clear();
        msgs->yes();
        test::click(accept);
    }

    std::unique_ptr<FrmProductmaster> window;
    // Borrowed pointers: the widgets belong to `window` and go with it.
    QLineEdit *no = nullptr;
    QLineEdit *name = nullptr;
    QPushButton *accept = nullptr;
};

// Every refusal of Accept: what the clerk is told, where the focus goes, and that
// nothing is written.
TEST_F(ProductMaster, AcceptRefusesWhatIsNotAProduct)
{
    // Supplies the name that the last refusal below collides with.
    product(1, QStringLiteral("BLUE PEN"), "5.00");
    // Another desktop holds number 7 for a product it is entering.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('Product7', 'Product', 'Pno1', '7', 'DESK-B', 'other-run')"));
    // Number 8 was a product's, deleted: its number is kept from being given again.
    picklists::RetireNumber(QStringLiteral("8"), QStringLiteral("Pno1"), QStringLiteral("Product"), cnn());
    struct Case {
        const char *number;
        const char *name;
        const char *message;
        const char *focus;
    };
    // The cases on the number carry a good name, and the cases on the name use the free number 2,
    // so each row trips one check only. "00" shows that zero is judged by value, and "  blue pen "
    // that outer blanks and small letters do not make a name a new one.
    const Case cases[] = {
        {"", "RULER", "Please Enter Product No. !!!", "Text1"},
        {"0", "RULER", "Product No. Cannot be Zero ???", "Text1"},
        {"00", "RULER", "Product No. Cannot be Zero ???", "Text1"},
        {"-3", "RULER", "Please Enter A Valid Product No. !!!", "Text1"},
        {"1.5", "RULER", "Please Enter A Valid Product No. !!!", "Text1"},
        {"7", "RULER", "Product No. 7 Reserved By DESK-B", "Text1"},
        {"8", "RULER", "Product No. 8 was deleted: the number of a deleted entry is not given again ???", "Text1"},
        {"2", "", "Please Enter Product Name !!!", "Text2"},
        {"2", "  blue pen ", "Duplicate Product Name Not Allowed ???", "Text2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("number \"") + c.number + "\", name \"" + c.name + "\"");
        retype(no, QString::fromLatin1(c.number));
        retype(name, QString::fromLatin1(c.name));
        // Cleared after the boxes are filled, so only what Accept itself says is compared. No Yes
        // is lined up: exactly one text is expected, which also shows that the refusal comes
        // before the "Are you Sure" question.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(window.get(), QString::fromLatin1(c.focus)));
    }
    // Checked once after the loop: a write by any of the cases would still show here as a changed
    // or extra row, or as an audit entry.
    EXPECT_EQ(products(), QStringList{"1|BLUE PEN|500||0|0||1"});
    EXPECT_TRUE(auditRows().isEmpty());

    // The product's own name is no duplicate when it is modified.
    retype(no, QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Modify");
    retype(name, QStringLiteral(" blue pen"));
    acceptYes();
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    // The blank typed before the name is not stored, and the sale rate, whose box was not visited,
    // stays unset instead of becoming 0. The audit entry is written even though the row reads the
    // same as before.
    EXPECT_EQ(products(), QStringList{"1|BLUE PEN|500||0|0||1"});
    EXPECT_EQ(auditRows(), QStringList{"Product|1|Modified"});
}

TEST_F(ProductMaster, SavesCreatesAndModifiesKeepingWhatWasNotTyped)
{
    // A new product: the number offered, the name typed in small letters.
    EXPECT_EQ(no->text(), "1");
    EXPECT_EQ(accept->text(), "&Accept");
    retype(name, QStringLiteral("geometry box"));
    EXPECT_EQ(name->text(), "GEOMETRY BOX");
    retype(find<QLineEdit>(window.get(), "Text3"), QStringLiteral("45.5"));
    retype(find<QLineEdit>(window.get(), "Text4"), QStringLiteral("60"));
    retype(find<QLineEdit>(window.get(), "Text5"), QStringLiteral("12.5"));
    test::focus(find<QLineEdit>(window.get(), "Text6")); // visited, left empty: 0.00
    // Moving the focus away is what makes a rate box rewrite its text, so Text6 gets its 0.00 only
    // at this step.
    test::focus(name);
    EXPECT_EQ(find<QLineEdit>(window.get(), "Text3")->text(), "45.50");
    EXPECT_EQ(find<QLineEdit>(window.get(), "Text6")->text(), "0.00");
    acceptYes();
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // 45.50 is stored as 4550 paise and 60 as 6000, while the percents keep their plain value,
    // 12.5 and 0.
    EXPECT_EQ(products(), QStringList{"1|GEOMETRY BOX|4550|6000|12.5|0||1"});
    EXPECT_EQ(no->text(), "2") << "the next number is offered";
    EXPECT_TRUE(name->text().isEmpty());

    // A product the clerk does not visit the rate boxes of keeps no rate at all.
    retype(name, QStringLiteral("ERASER"));
    acceptYes();
    // The five empty columns are both rates, both percents and the company. Compare the first
    // product, where merely passing through the discount box stored a 0.
    EXPECT_EQ(products().value(1), "2|ERASER||||||1");

    // Modify: a rate box emptied keeps the stored rate; an emptied company keeps its code.
    cnn().exec(QStringLiteral("UPDATE Product SET Company = 7 WHERE Pno1 = 1"));
    // The number is retyped after the direct UPDATE so that the window loads the row with company
    // 7 in it.
    retype(no, QStringLiteral("1"));
    EXPECT_EQ(name->text(), "GEOMETRY BOX");
    EXPECT_EQ(find<QLineEdit>(window.get(), "Text7")->text(), "7");
    // clear() empties the box without giving it the focus. Had the box been entered and left, it
    // would hold 0.00, and the case of an empty box on Modify would not be tested.
    find<QLineEdit>(window.get(), "Text3")->clear(); // never visited: stays empty
    find<QComboBox>(window.get(), "Combo1")->setEditText(QString());
    retype(name, QStringLiteral("GEOMETRY BOX LARGE"));
    acceptYes();
    EXPECT_EQ(products().value(0), "1|GEOMETRY BOX LARGE|4550|6000|12.5|0|7|1");
    EXPECT_EQ(auditRows(), (QStringList{"Product|1|Created", "Product|2|Created", "Product|1|Modified"}));

    // A book keeps its type when its rates are changed here.
    product(9, QStringLiteral("PHYSICS PART I"), "120.00", 0, 0, 2);
    // Products created through this window get type 1, so the 2 put in directly shows whether
    // Modify overwrites the type. The row is third in the list, after numbers 1 and 2.
    retype(no, QStringLiteral("9"));
    retype(find<QLineEdit>(window.get(), "Text4"), QStringLiteral("150"));
    acceptYes();
    EXPECT_EQ(products().value(2), "9|PHYSICS PART I|12000|15000|0|0||2");
}

TEST_F(ProductMaster, F2ListsTheProductsAndTypingFindsOne)
{
    product(1, QStringLiteral("BLUE PEN"), "5.00", 5);
    product(2, QStringLiteral("ERASER"), "2.50");
    product(3, QStringLiteral("EXERCISE BOOK"), "30.00", 0, 10);
    test::pressKey(no, Qt::Key_F2);
    auto *grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid3");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(test::focused(), grid);
    // Three products and the heading row, so a product's list row here equals its number.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 2), "5.00");
    EXPECT_EQ(grid->TextMatrix(1, 4), "5.00");
    EXPECT_EQ(grid->TextMatrix(3, 5), "10.00");
    // The letters gather in Label2 as capitals and move the list to a name that begins with them.
    // "E" alone would fit ERASER in row 2 as well; "EX" fits only EXERCISE BOOK in row 3.
    QTest::keyClicks(grid, QStringLiteral("ex"));
    EXPECT_EQ(find<QLabel>(window.get(), "Label2")->text(), "EX");
    EXPECT_EQ(grid->Row(), 3);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(no->text(), "3");
    EXPECT_EQ(name->text(), "EXERCISE BOOK");
    EXPECT_EQ(test::focused(), no);
}

TEST_F(ProductMaster, ClosingLeavesNoNumberHeld)
{
    // A held number is a row in XXX keyed by table name and number. Opening the window already
    // holds the number it offers, and typing another replaces that row, so 12 leaves "Product12"
    // alone and not two rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"Product1"});
    retype(no, QStringLiteral("12"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"Product12"});
    // Answers the question that the closing button asks.
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command4"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM XXX")).isEmpty());
}

// A product that stock, opening stock or a book title still uses is not deleted.
TEST_F(ProductMaster, DeleteIsRefusedWhileTheProductIsUsed)
{
    // One way of using product 1: the statement that creates the using record, and the word the
    // refusal names it by.
    struct Use {
        const char *insert;
        const char *kind;
    };
    const Use uses[] = {
        {"INSERT INTO Stock (Pno1, Stock, Netrate, Qty) VALUES (1, 1, 500, 4)", "Stock"},
        {"INSERT INTO Prodstockopening (Pno1, Stock, Qty) VALUES (1, 1, 4)", "Opening Stock"},
        {"INSERT INTO Bookmaster (Bookserialno, Pno1, Title) VALUES (1, 1, 'BLUE PEN')", "Book Master"},
    };
    product(1, QStringLiteral("BLUE PEN"), "5.00");
    for (const Use &u : uses) {
        SCOPED_TRACE(u.kind);
        cnn().execScript(QString::fromLatin1(u.insert));
        retype(no, QStringLiteral("1"));
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(window.get(), "Command3"));
        // Only the last message is compared, so the test does not depend on whether a question
        // came before the refusal.
        EXPECT_EQ(msgs->last(), QStringLiteral("Product In Use By %1 Record, Delete Not Allowed ???").arg(QString::fromLatin1(u.kind)));
        EXPECT_EQ(products().size(), 1);
        // Emptied after each pass, so that the next refusal can come only from the table that pass
        // fills.
        cnn().execScript(QStringLiteral("DELETE FROM Stock; DELETE FROM Prodstockopening; DELETE FROM Bookmaster"));
    }
    // A refused delete must leave neither an audit entry nor a copy in the bin.
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM DeleRec")).isEmpty());
}

TEST_F(ProductMaster, DeleteKeepsACopyInTheBinThatRestoresTheProduct)
{
    product(4, QStringLiteral("CRAYONS"), "25.00", 5);
    retype(no, QStringLiteral("4"));

    // The bin cannot take the copy: nothing is deleted.
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRec RENAME TO DeleRecAway"));
    // With DeleRec renamed away the copy cannot be written, and the delete has to fail as a whole.
    // The table gets its name back right after the click, because the second attempt below needs
    // it.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRecAway RENAME TO DeleRec"));
    EXPECT_EQ(products().size(), 1);
    EXPECT_TRUE(auditRows().isEmpty());
    // Only the beginning is compared, as the rest of the message may differ with the database.
    EXPECT_TRUE(msgs->last().startsWith("Product Not Deleted:")) << msgs->last().toStdString();

    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    // The question is the only message: a delete that succeeds is not announced.
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_TRUE(products().isEmpty());
    EXPECT_EQ(auditRows(), QStringList{"Product|4|Deleted"});
    EXPECT_EQ(rows(QStringLiteral("SELECT MTBL, Recno, Rectype FROM DeleRec")), QStringList{"Product|4|PRODUCT MASTER"});
    EXPECT_EQ(no->text(), "1") << "the next free number";

    // The bin holds just this one entry, so no condition is needed to find it.
    const qint64 entry = cnn().scalar(QStringLiteral("SELECT Sno FROM DeleRec")).toLongLong();
    const tools::RestoreOutcome restored = tools::restoreRecycleEntry(cnn(), entry);
    EXPECT_EQ(restored.status, tools::RestoreOutcome::Restored) << restored.message.toStdString();
    // The product returns under its old number 4, with rate, tax and type as before.
    EXPECT_EQ(products(), QStringList{"4|CRAYONS|2500||5|0||1"});
}

// The "+" of a product box: the window comes up modally and hands back the name saved.
TEST_F(ProductMaster, QuickAddHandsBackTheNameSavedLast)
{
    // The fixture's window holds a number from the moment it opens. It is closed first so that
    // number 1 is free for the pop-up, and so that the empty XXX at the end speaks for the pop-up
    // too.
    window->form()->windowClosing();
    window.reset();
    QString handedBack;
    // Set up before the window is opened, because runQuickAddWindow() returns only once the modal
    // window has closed; these steps run while it is up. The first Yes answers the save, the
    // second the closing.
    test::whenModal(QStringLiteral("frmProductmaster"), [&](QWidget *w) {
        retype(find<QLineEdit>(w, "Text2"), QStringLiteral("STAPLER"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command4"));
    });
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("product");
    handedBack = ui::runQuickAddWindow(r);
    EXPECT_EQ(handedBack, "STAPLER");
    EXPECT_EQ(products(), QStringList{"1|STAPLER||||||1"});
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM XXX")).isEmpty());
}

// The rights of "Product" hold however the window is reached.
TEST_F(ProductMaster, RightsOfTheProductItemHoldOnThePopUp)
{
    // Closed before the rights are withheld, so that the window under test is one opened with the
    // reduced rights.
    window->form()->windowClosing();
    window.reset();
    product(1, QStringLiteral("BLUE PEN"), "5.00");
    withhold({{"mnuStockMasterCreation", 0, "Entry"}, {"mnuStockMasterCreation", 0, "Delete"}});
    FrmProductmaster w(true);
    test::showWindow(&w);
    // The same button saves new products and changes stored ones, so its state follows the number
    // in the box: disabled for a new number, enabled again once number 1, a stored product, is
    // typed.
    EXPECT_FALSE(find<QPushButton>(&w, "Command2")->isEnabled()) << "no Entry right: a new product cannot be saved";
    EXPECT_FALSE(find<QPushButton>(&w, "Command3")->isEnabled());
    retype(find<QLineEdit>(&w, "Text1"), QStringLiteral("1"));
    EXPECT_TRUE(find<QPushButton>(&w, "Command2")->isEnabled()) << "Modify is allowed";
    // This window is a local one that TearDown does not know of, so its closing step is called
    // here before it is destroyed.
    w.form()->windowClosing();
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// The rates and percents are read strictly: leaving a box does not turn what is no
// amount or percent into one ("1e5" once became 100000.00), Accept refuses it with the
// box's own words and the focus goes to it; nothing is written.
TEST_F(ProductMaster, RatesAndPercentsThatAreNoAmountAreRefused)
{
    // A valid name is given first, so that the rate or percent box is the only thing Accept can
    // object to.
    retype(name, QStringLiteral("geometry box"));
    struct Case {
        const char *box, *text, *message;
    };
    const Case cases[] = {
        {"Text3", "1,500.00", "Please Enter A Valid Purchase Rate !!!"},
        {"Text3", "12-5", "Please Enter A Valid Purchase Rate !!!"},
        {"Text4", "1e5", "Please Enter A Valid Sale Rate !!!"},
        {"Text5", "1e5", "Please Enter A Valid Tax @% !!!"},
        {"Text5", "2abc", "Please Enter A Valid Tax @% !!!"},
        {"Text6", "1e1", "Please Enter A Valid Disc @% !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        QLineEdit *b = find<QLineEdit>(window.get(), c.box);
        test::focus(b);
        b->selectAll();
        // Pasting puts the whole text into the box in one go, without passing through key presses.
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        b->paste();
        test::focus(name); // leaving the box writes a valid text in the program's form
        EXPECT_EQ(b->text(), QString::fromLatin1(c.text));
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), b);
        EXPECT_TRUE(products().isEmpty());
        // Emptied so that the next case is refused for its own box and not for this one.
        b->clear();
    }
    retype(find<QLineEdit>(window.get(), "Text3"), QStringLiteral("1500.5"));
    retype(find<QLineEdit>(window.get(), "Text5"), QStringLiteral("12.5"));
    acceptYes();
    EXPECT_EQ(products(), QStringList{"1|GEOMETRY BOX|150050|0|12.5|0||1"}); // the boxes visited hold 0.00
}

} // namespace
