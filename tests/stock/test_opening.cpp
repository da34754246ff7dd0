// Opening stock through its screen: the checks, the figures, lines into the stock rows
// and back out of them, the list, rights.

#include "StockFixture.h"
#include "support/DocumentMeet.h"

#include "common/StockRows.h"
#include "db/TakeForChange.h"
#include "stock/FrmOpstock.h"
#include "stock/ModStockstatus.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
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

class OpeningStock : public test::StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        if (IsSkipped())
            return;
        product(1, QStringLiteral("BLUE PEN"), "10.00", 5);
        product(2, QStringLiteral("EXERCISE BOOK"), "30.00");
        product(3, QStringLiteral("PHYSICS PART I"), "120.00", 0, 0, 2);
    }
    QWidget *open(const char *key = kOpeningStockMenuKey) { return openScreen(key); }
    QComboBox *combo(QWidget *w, const char *name) { return find<QComboBox>(w, QString::fromLatin1(name)); }
    // Fills the entry row as a clerk does: product, stock type, then the boxes given.
    void enter(QWidget *w, const QString &product, const QString &type, const QString &qty,
               const QString &rate = QString(), const QString &mrp = QStringLiteral("20"),
               const QString &tax = QString(), const QString &disc = QString())
    {
        retype(combo(w, "Combo1"), product);
        retype(combo(w, "Combo3"), type);
        retype(box(w, "Text2"), qty);
        if (!rate.isNull())
            retype(box(w, "Text5"), rate);
        retype(box(w, "Text25"), mrp);
        if (!tax.isNull())
            retype(box(w, "Text6"), tax);
        if (!disc.isNull())
            retype(box(w, "Text7"), disc);
    }
    void ok(QWidget *w)
    {
        msgs->clear();
        test::click(find<QPushButton>(w, "Command1"));
    }
    QStringList gridRows(QWidget *w)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << g->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Removes list line `row` with Enter, answering the question Yes.
    void removeLine(QWidget *w, int row, bool asked = true)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        test::focus(g);
        g->setCurrentCell(row, 0);
        msgs->clear();
        if (asked)
            msgs->yes();
        test::pressKey(g, Qt::Key_Return);
    }
    QString count(QWidget *w) { return find<QLabel>(w, "Label10")->text(); }
};

TEST_F(OpeningStock, OkRefusesAnIncompleteLine)
{
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *product, *type, *qty, *rate, *mrp, *message, *focus;
    };
    const Case cases[] = {
        {"", "For Sale", "4", "10", "20", "Please Select Particulars ???", "Combo1"},
        {"BLUE PEN", "", "4", "10", "20", "Please Select Stock Type ???", "Combo3"},
        {"BLUE PEN", "For Sale", "", "10", "20", "Please Enter Qty ???", "Text2"},
        {"BLUE PEN", "For Sale", "0", "10", "20", "Please Enter Qty ???", "Text2"},
        {"BLUE PEN", "For Sale", "-2", "10", "20", "Please Enter Qty ???", "Text2"},
        {"BLUE PEN", "For Sale", "4", "", "20", "Please Enter Purchase Rate !!!", "Text5"},
        {"BLUE PEN", "For Sale", "4", "10", "", "Please Enter M.R.P !!!", "Text25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.message) + " / qty \"" + c.qty + "\"");
        enter(w, QString::fromLatin1(c.product), QString::fromLatin1(c.type), QString::fromLatin1(c.qty),
              QString::fromLatin1(c.rate), QString::fromLatin1(c.mrp));
        ok(w);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), find<QWidget>(w, QString::fromLatin1(c.focus)));
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Prodstockopening")).isEmpty());
    EXPECT_TRUE(lots().isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
}

// The "+" beside Particulars: the product saved in the product window comes back into
// the box with its number; one deleted again in the window before it closed does not.
TEST_F(OpeningStock, TheAddButtonHandsBackOnlyAProductThatIsThere)
{
    struct Case {
        const char *what;
        bool deletedAgain;
        const char *name, *number;
    };
    const Case cases[] = {
        {"saved", false, "STAPLER", "4"},
        {"saved, then deleted", true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *w = open();
        ASSERT_NE(w, nullptr);
        retype(combo(w, "Combo1"), QString());
        box(w, "Text10")->clear();
        whenProductWindowSavesStapler(c.deletedAgain);
        test::click(find<QPushButton>(w, "Command6"));
        EXPECT_EQ(rows(QStringLiteral("SELECT Pno1 FROM Product WHERE Pname = 'STAPLER'")),
                  c.deletedAgain ? QStringList() : QStringList{"4"});
        EXPECT_EQ(combo(w, "Combo1")->currentText(), QString::fromLatin1(c.name));
        EXPECT_EQ(box(w, "Text10")->text(), QString::fromLatin1(c.number));
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kOpeningStockMenuKey));
        test::settle();
    }
}

// The net rate and the amount as the boxes change, and as they are stored.
TEST_F(OpeningStock, NetRateAndAmountFollowTheBoxes)
{
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *qty, *rate, *tax, *disc, *amount, *net;
    };
    const Case cases[] = {
        {"10", "100.00", "5", "0", "1050.00", "105.00"},
        {"3", "33.33", "12.5", "10", "102.49", "34.16"},   // 99.99 + 12.50 - 10.00, rounded once
        {"1", "33.33", "12.5", "10", "34.16", "34.16"},
        {"7", "0", "5", "0", "0.00", "0.00"},
        {"2.5", "8.10", "0", "0", "20.25", "8.10"},
    };
    int line = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " at " + c.rate + ", " + c.tax + "% less " + c.disc + "%");
        enter(w, QStringLiteral("EXERCISE BOOK"), QStringLiteral("For Sale"), QString::fromLatin1(c.qty),
              QString::fromLatin1(c.rate), QStringLiteral("40"), QString::fromLatin1(c.tax),
              QString::fromLatin1(c.disc));
        EXPECT_EQ(box(w, "Text8")->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(box(w, "Text1")->text(), QString::fromLatin1(c.net));
        ok(w);
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
        ++line;
        EXPECT_EQ(rows(QStringLiteral("SELECT Netrate, Gross FROM Prodstockopening ORDER BY Sno DESC")).value(0),
                  QString::number(Money::parse(QString::fromLatin1(c.net)).paise()) + QLatin1Char('|') +
                      QString::number(Money::parse(QString::fromLatin1(c.amount)).paise()));
    }
    // Tax and discount columns are parts of the stored amount.
    EXPECT_EQ(rows(QStringLiteral("SELECT Tax, Discount FROM Prodstockopening ORDER BY Sno")).value(0), "5250|0");
}

TEST_F(OpeningStock, LinesGoIntoTheStockAndComeBackOut)
{
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(count(w), "0");
    // The product's rates come from the product master (10.00 with 5 % tax: 10.50).
    enter(w, QStringLiteral("blue pen"), QStringLiteral("For Sale"), QStringLiteral("4"));
    EXPECT_EQ(box(w, "Text5")->text(), "10.00");
    EXPECT_EQ(box(w, "Text6")->text(), "5.00");
    ok(w);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(test::focused(), combo(w, "Combo1"));
    EXPECT_TRUE(box(w, "Text2")->text().isEmpty());
    // A second line of the same net rate joins the same stock row.
    enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("6"));
    ok(w);
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|10"});
    EXPECT_EQ(count(w), "2");
    EXPECT_EQ(gridRows(w), (QStringList{"BLUE PEN|SALE|4|10.00|20.00|5.00|0.00|42.00",
                                        "BLUE PEN|SALE|6|10.00|20.00|5.00|0.00|63.00"}));

    // Removed with its stock row intact: the quantity leaves the row, the values wait
    // in the entry row.
    removeLine(w, 1);
    EXPECT_EQ(msgs->texts(), QStringList{"Remove  !!!\rAre you Sure ?"});
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|6"});
    EXPECT_EQ(count(w), "1");
    EXPECT_EQ(combo(w, "Combo1")->currentText(), "BLUE PEN");
    EXPECT_EQ(combo(w, "Combo3")->currentText(), "For Sale");
    EXPECT_EQ(box(w, "Text2")->text(), "4");
    EXPECT_EQ(box(w, "Text8")->text(), "42.00");
    EXPECT_EQ(test::focused(), box(w, "Text2"));
    // Corrected and added again.
    retype(box(w, "Text2"), QStringLiteral("5"));
    ok(w);
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|11"});

    // Partly sold: the row goes below what the line brought.
    cnn().exec(QStringLiteral("UPDATE Stock SET Qty = 3"));
    removeLine(w, 1); // the 6
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|-3"});
    retype(box(w, "Text2"), QStringLiteral("6"));
    ok(w);
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|3"});

    // Sold out (the row is gone): the line's goods are owed, and adding it back
    // restores only what is really there.
    cnn().exec(QStringLiteral("DELETE FROM Stock"));
    removeLine(w, 1); // the 5
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|-5"});
    ok(w);
    EXPECT_TRUE(lots().isEmpty()) << "nothing on hand, as before";

    EXPECT_EQ(auditRows(), (QStringList{"Opening Stock|1|Created", "Opening Stock|2|Created", "Opening Stock|1|Deleted",
                                        "Opening Stock|3|Created", "Opening Stock|2|Deleted", "Opening Stock|4|Created",
                                        "Opening Stock|3|Deleted", "Opening Stock|5|Created"}));

    // Opened again: the lines as stored.
    const QStringList shown = gridRows(w);
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kOpeningStockMenuKey));
    test::settle();
    QWidget *again = open(kBooksStockMenuKey);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(gridRows(again), shown);
    EXPECT_EQ(count(again), "2");
}

// A stock change that fails takes its line back with it.
// Two desktops removing the same opening line at once, the first holding its transaction
// open until the second has begun and waits for it: its pieces leave the stock once.
TEST_F(OpeningStock, AnOpeningLineRemovedOnTwoDesktopsLeavesTheStockOnce)
{
    const auto add = [&](const char *qty) {
        const OpeningOutcome out = addOpeningLine(cnn(), {QStringLiteral("BLUE PEN"), QStringLiteral("1"), QStringLiteral("1"),
                                                          QString::fromLatin1(qty), QStringLiteral("10"), QStringLiteral("20"),
                                                          QStringLiteral("5"), QStringLiteral("0")});
        EXPECT_EQ(out.status, OpeningOutcome::Done) << out.error.toStdString();
        return out.line.sno;
    };
    add("4");
    const qint64 line = add("6");
    ASSERT_EQ(lots(), QStringList{"1|1|10.50|10"});
    db::Connection other = openSecond();
    const auto remove = [&](db::Connection &on) {
        const OpeningOutcome out = removeOpeningLine(on, line);
        return test::ChangeOutcome{out.status == OpeningOutcome::Done, out.error};
    };
    test::expectOutcome(test::meetOnOneDocument(cnn(), other, remove, remove), "The line is no longer stored.", line);
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|4"}) << "the stock of the line left, 4";
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(Qty) FROM Prodstockopening WHERE Pno1 = 1")), QStringList{"4"});
}

// A screen listing the opening lines (desktop B) while desktop A removes the last line
// and adds another: on SQLite the new line takes the removed one's number. B's Remove of
// the line it lists never removes the new one: refused in words, the new line and its
// pieces in the stock stand.
TEST_F(OpeningStock, AStaleScreenNeverRemovesTheLineAddedUnderItsNumberAgain)
{
    const auto add = [&](db::Connection &on, const char *qty) {
        const OpeningOutcome out = addOpeningLine(on, {QStringLiteral("BLUE PEN"), QStringLiteral("1"), QStringLiteral("1"),
                                                       QString::fromLatin1(qty), QStringLiteral("10"), QStringLiteral("20"),
                                                       QStringLiteral("5"), QStringLiteral("0")});
        EXPECT_EQ(out.status, OpeningOutcome::Done) << out.error.toStdString();
        return out.line;
    };
    add(cnn(), "4");
    const qint64 line = add(cnn(), "6").sno;
    db::Connection b = openSecond();
    OpeningLine shownOnB;
    for (const OpeningLine &l : listOpeningStock(b))
        if (l.sno == line)
            shownOnB = l;
    ASSERT_EQ(shownOnB.sno, line);
    EXPECT_GT(shownOnB.stamp, 0) << "a stored line bears a stamp";
    ASSERT_EQ(removeOpeningLine(cnn(), line, shownOnB.stamp).status, OpeningOutcome::Done);
    const qint64 next = add(cnn(), "2").sno;
    // SQLite gives the removed last number again; PostgreSQL's sequence never does.
    const QString told = next == line
                             ? db::changedOnAnotherDesktop(QStringLiteral("Opening Stock Line %1").arg(line))
                             : QStringLiteral("The line is no longer stored.");
    const OpeningOutcome stale = removeOpeningLine(b, line, shownOnB.stamp);
    EXPECT_EQ(stale.status, OpeningOutcome::Failed);
    EXPECT_EQ(stale.error, told);
    EXPECT_EQ(lots(), QStringList{"1|1|10.50|6"}) << "the 4 and the new line's 2";
    EXPECT_EQ(rows(QStringLiteral("SELECT Qty FROM Prodstockopening WHERE Sno = ?"), {next}), QStringList{"2"});
}

TEST_F(OpeningStock, ARefusedStockWriteLeavesNoLine)
{
    if (onPostgres())
        cnn().execScript(QStringLiteral("CREATE FUNCTION refuse_stock() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
                                        "CREATE TRIGGER refuse BEFORE INSERT ON stock FOR EACH ROW "
                                        "EXECUTE FUNCTION refuse_stock()"));
    else
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Stock BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("4"));
    ok(w);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->last().startsWith("Opening Stock Not Saved:")) << msgs->last().toStdString();
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Prodstockopening")).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(gridRows(w).isEmpty());
    EXPECT_EQ(box(w, "Text2")->text(), "4") << "the entry row is kept";
}

// Ok needs Entry and removal Delete of the item the screen came from.
TEST_F(OpeningStock, RightsOfTheItemItCameFrom)
{
    cnn().exec(QStringLiteral("INSERT INTO Prodstockopening (Pno1, Stock, Qty, PRate, mrp, Netrate, Gross) "
                              "VALUES (2, 1, 5, 3000, 4000, 3000, 15000)"));
    withhold({{"mnulibstock", 0, "Entry"}, {"mnulibstock", 0, "Delete"}, {"mnuOpStock", 0, "Delete"}});
    QWidget *w = open(kBooksStockMenuKey);
    ASSERT_NE(w, nullptr);
    enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("4"));
    ok(w);
    EXPECT_EQ(msgs->texts().size(), 1) << "refused";
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Prodstockopening")), QStringList{"1"});
    removeLine(w, 1, false);
    EXPECT_EQ(msgs->texts().size(), 1) << "refused before the question";
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Prodstockopening")), QStringList{"1"});
    msgs->clear();

    // From "Opening Stock" Ok is allowed; removal still is not.
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kBooksStockMenuKey));
    test::settle();
    w = open(kOpeningStockMenuKey);
    ASSERT_NE(w, nullptr);
    enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("4"));
    ok(w);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Prodstockopening")), QStringList{"2"});
}

} // namespace

#include <QApplication>
#include <QClipboard>

namespace {

// The quantity, the rates and the percents of a line are read strictly: what is no
// quantity or amount (typed, or pasted past the boxes' key filter) is refused with the
// box's own words, the focus stays in it and no line is added; "1e5" is never read as
// 100000, nor "12-5" as 12.
TEST_F(OpeningStock, BoxesThatHoldNoAmountAreRefused)
{
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char *box, *text, *message;
    };
    const Case cases[] = {
        {"Text2", "1e5", "Please Enter Qty ???"},
        {"Text2", "12-5", "Please Enter Qty ???"},
        {"Text2", "2abc", "Please Enter Qty ???"},
        {"Text5", "1,500.00", "Please Enter Purchase Rate !!!"},
        {"Text5", "1e5", "Please Enter Purchase Rate !!!"},
        {"Text25", "12-5", "Please Enter M.R.P !!!"},
        {"Text6", "1e5", "Please Enter A Valid Tax% !!!"},
        {"Text7", "1e1", "Please Enter A Valid Disc% !!!"},
        {"Text7", "2abc", "Please Enter A Valid Disc% !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("2"), QStringLiteral("10"),
              QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0"));
        QLineEdit *b = box(w, c.box);
        test::focus(b);
        b->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        b->paste();
        ASSERT_EQ(b->text(), QString::fromLatin1(c.text));
        if (QLatin1String(c.box) != QLatin1String("Text25")) {
            EXPECT_EQ(box(w, "Text8")->text(), QString()) << "no amount from a box that holds none";
        }
        ok(w);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(test::focused(), b);
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT Sno FROM Prodstockopening")).isEmpty());
    EXPECT_TRUE(lots().isEmpty());
    enter(w, QStringLiteral("BLUE PEN"), QStringLiteral("For Sale"), QStringLiteral("2"), QStringLiteral("1500.5"),
          QStringLiteral("2000"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(box(w, "Text8")->text(), "3001.00");
    ok(w);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT PRate, mrp, Gross FROM Prodstockopening")), QStringList{"150050|200000|300100"});
}

} // namespace
