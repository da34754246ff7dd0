// The purchase detail reports of the general report window: their rows on plain data
// (breaks, the average rate, Net Amount cut toward zero) and each menu item driven
// through the date dialog and the option window.

#include "StockFixture.h"

#include "db/Connection.h"
#include "output/FrmReports.h"
#include "stock/registers/PurchaseReports.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::ListRow;
using output::ListRowRole;
using stock::PurchaseDetailLine;
using stock::PurchaseSum;

// A null text becomes an empty optional, which stands for an amount left out. Where a caller
// dereferences the result, as sum() does for its value and purchase() for its rate, the text must
// not be null.
std::optional<Money> m(const char *t) { return t ? std::optional<Money>(Money::parse(QString::fromLatin1(t))) : std::nullopt; }

// Rows as "<role>:<cell 0>:<cell 1>", roles R H T G B.
QStringList shape(const std::vector<ListRow> &rows)
{
    QStringList out;
    for (const ListRow &r : rows) {
        // The role's integer value is an offset into the literal, so 0 picks R, 2 picks T and 4
        // picks B. The letters must stay in the order of the enum's values, or every expected
        // shape here changes its meaning.
        const char *role = "RHTGB" + int(r.role);
        QString s = QString(QLatin1Char(*role));
        // A blank row is its letter alone. For the others value() gives an empty text when a cell
        // is absent, so a heading that holds just a name reads "H:ABC:" and not an out-of-range
        // access.
        if (r.role != ListRowRole::Blank)
            s += QLatin1Char(':') + r.cells.value(0) + QLatin1Char(':') + r.cells.value(1);
        out << s;
    }
    return out;
}

// Builds one supplier and product sum from texts. The value, from which the average rate is taken,
// is separate from the amount, which feeds the money columns; tax comes before discount in the
// argument order. Only value must be non-null, as it is dereferenced.
PurchaseSum sum(qint64 party, const char *partyName, qint64 product, const char *productName, double qty,
                const char *value, const char *amount, const char *tax = "0", const char *disc = "0")
{
    return {party, QString::fromLatin1(partyName), product, QString::fromLatin1(productName), qty, *m(value),
            m(amount), m(tax), m(disc)};
}

TEST(PurchaseReportRows, AverageRateAndNet)
{
    // 32 / 3 is 10.666..., rounded to the paisa as 10.67.
    EXPECT_EQ(stock::averageRate(Money::fromRupees(32), 3), Money::parse(QStringLiteral("10.67")));
    // A quantity of 0 has no average: the result is empty instead of a division by zero.
    EXPECT_EQ(stock::averageRate(Money::fromRupees(10), 0), std::nullopt);
    struct Case {
        // The negative case tells cutting from rounding down: -12.50 gives -12.00, where a floor
        // would give -13.00. 0.99 shows that nothing is rounded up.
        const char *gross, *net;
    } cases[] = {{"106.75", "106.00"}, {"-12.50", "-12.00"}, {"0.99", "0.00"}, {"5.00", "5.00"}};
    for (const Case &c : cases)
        EXPECT_EQ(stock::netOfGross(*m(c.gross)).toString(), QString::fromLatin1(c.net)) << c.gross;

    // Lines of 10 + 10 + 12 at one piece each: the average 10.67, not 32.00.
    const auto rows = stock::partyWiseRows({sum(1, "ABC", 5, "PEN", 3, "32", "100", "12.50", "5.75")});
    // The last two cells are worked out: 100.00 + 12.50 tax - 5.75 discount = 106.75 gross, cut to
    // 106.00 net. The rate comes from the value, 32 / 3, and not from the amount of 100.
    EXPECT_EQ(rows.at(1).cells, QStringList({"PEN", "10.67", "3", "100.00", "12.50", "5.75", "106.75", "106.00"}));
}

TEST(PurchaseReportRows, PartyAndProductWiseBreaks)
{
    // Codes 1 and 2 share the name ABC, so grouping by name would merge them. PEN is given before
    // INK to show that the rows are put in name order.
    const std::vector<PurchaseSum> sums = {sum(1, "ABC", 5, "PEN", 2, "20", "20"), sum(1, "ABC", 6, "INK", 1.5, "15", "15"),
                                           sum(2, "ABC", 5, "PEN", 1, "10", "10"), sum(3, "ZED", 6, "INK", 1, "9", "9")};
    // Two ABC groups appear, one per code. A Total line comes only under the group with two
    // products; groups of a single row go straight to their empty row.
    EXPECT_EQ(shape(stock::partyWiseRows(sums)),
              QStringList({"H:ABC:", "R:INK:10.00", "R:PEN:10.00", "T:Total  2:", "B", "H:ABC:", "R:PEN:10.00", "B", "H:ZED:",
                           "R:INK:9.00", "B", "G:Grand Total:", "B"}));
    const auto party = stock::partyWiseRows(sums);
    // The total of the first ABC: 2 + 1.5 = 3.5 pieces and 20 + 15 = 35.00.
    EXPECT_EQ(party.at(3).cells.mid(2), QStringList({"3.5", "35.00", "0.00", "0.00", "35.00", "35.00"}));
    // The grand total adds the product rows and not the Total line as well: 2 + 1.5 + 1 + 1 = 5.5
    // pieces and 20 + 15 + 10 + 9 = 54.00.
    EXPECT_EQ(party.at(11).cells.mid(2), QStringList({"5.5", "54.00", "0.00", "0.00", "54.00", "54.00"}));
    EXPECT_EQ(party.at(11).colour, output::RowColour::Yellow);
    // One supplier: no Grand Total; its empty row and the report's.
    EXPECT_EQ(shape(stock::partyWiseRows({sums[0]})), QStringList({"H:ABC:", "R:PEN:10.00", "B", "B"}));
    // Without any sum the report's own closing empty row is still there.
    EXPECT_EQ(shape(stock::partyWiseRows({})), QStringList({"B"}));
    // Groups and rows exchanged: the product's name on its first row only.
    EXPECT_EQ(shape(stock::productWiseRows(sums)),
              QStringList({"R:INK:ABC", "R::ZED", "T:Total  2:", "B", "R:PEN:ABC", "R::ABC", "T:Total  2:", "B",
                           "G:Grand Total:", "B"}));
}

// Builds one bill line. The date and the rate are the same for every line, so bills are told apart
// by their number alone, and the amount is taken as given, not worked out from quantity and rate.
PurchaseDetailLine pline(qint64 party, const char *name, qint64 bill, const char *product, double qty, const char *amount)
{
    return {party, QString::fromLatin1(name), bill, Date(2024, 4, 15), QString::fromLatin1(product), qty,
            m("10"), m(amount), m("0"), m("0")};
}

TEST(PurchaseReportRows, BillWiseBreaks)
{
    // A two-line bill has its Bill Total, a one-line bill none; a supplier of two bills
    // its Party Total, of one bill none; two suppliers a Grand Total.
    const std::vector<PurchaseDetailLine> lines = {pline(1, "ABC", 7, "PEN", 2, "20"), pline(1, "ABC", 7, "INK", 1, "10"),
                                             pline(1, "ABC", 8, "PEN", 1, "10"), pline(2, "ZED", 9, "PAD", 1, "5")};
    // The second list sets which suppliers appear and in what order. Code 3 has no lines but still
    // gets its heading and empty row, and ZED, listed last, follows it.
    const auto rows = stock::billWiseRows(lines, {{1, "ABC"}, {3, "NOLINES"}, {2, "ZED"}});
    // Date and number stand on a bill's first row only. Bill 7 was given PEN first and comes out
    // INK first. Before the Grand Total there are two empty rows: the one that closes ZED and one
    // of the report's own.
    EXPECT_EQ(shape(rows), QStringList({"H:ABC:", "R:15/04/2024 [S.No.-7]:INK", "R::PEN", "T::Bill Total",
                                        "R:15/04/2024 [S.No.-8]:PEN", "T::Party Total", "B", "H:NOLINES:", "B", "H:ZED:",
                                        "R:15/04/2024 [S.No.-9]:PAD", "B", "B", "G:Grand Total:", "B"}));
    EXPECT_EQ(rows.at(3).colour, output::RowColour::BlueText);
    // Row 3 is the total of bill 7: 2 + 1 = 3 pieces, no rate, 20 + 10 = 30.00.
    EXPECT_EQ(rows.at(3).cells.mid(2), QStringList({"3", "", "30.00", "0.00", "0.00", "30.00", "30.00"}));
    // Row 5 is the Party Total of ABC, bills 7 and 8 together: 3 + 1 = 4 pieces.
    EXPECT_EQ(rows.at(5).cells.value(2), QStringLiteral("4"));
    // One supplier of one bill of one line.
    EXPECT_EQ(shape(stock::billWiseRows({lines[3]}, {{2, "ZED"}})),
              QStringList({"H:ZED:", "R:15/04/2024 [S.No.-9]:PAD", "B", "B"}));
}

// Drives the report window on stored purchases. SetUp writes them and shows the window, run() goes
// through both dialogs, and column() reads back what the grid then shows.
class PurchaseReports : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A skip raised in the base SetUp returns here as from any call, so it has to be checked
        // before the data file is used.
        if (IsSkipped())
            return;
        // Two accounts of one name: the option window and the reports must keep 701 and 702 apart.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (701, 'BOOK HOUSE', 7), "
                                  "(702, 'BOOK HOUSE', 7), (703, 'PAPER MART', 7)"));
        product(1, QStringLiteral("PEN"), "10");
        product(2, QStringLiteral("INK"), "25");
        // Three pens at two rates, 2 x 10 + 1 x 12 = 32, which give the average rate of 10.67
        // expected below.
        purchase(1, Date(2024, 4, 1), 701, {{1, 2, "10"}, {1, 1, "12"}});
        purchase(2, Date(2024, 4, 30), 702, {{2, 1, "25"}});
        purchase(3, Date(2024, 4, 10), 703, {{1, 5, "9.50"}, {2, 2, "24"}});
        purchase(4, Date(2024, 5, 1), 703, {{1, 100, "1"}}); // outside April
        w = std::make_unique<output::FrmReports>();
        showWindow(w.get());
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture is taken down, the reverse of the order
        // in SetUp.
        w.reset();
        StockTest::TearDown();
    }
    struct L {
        int pno;
        double qty;
        const char *rate;
    };
    void purchase(int sno, const Date &d, int party, const std::vector<L> &lines)
    {
        cnn().exec(QStringLiteral("INSERT INTO Purchase (Sno, Sdate, Pcode) VALUES (?, ?, ?)"), {sno, d, party});
        for (const L &l : lines) {
            // Quantity times rate is worked out in paise and rounded to a whole paisa: 5 x 950 =
            // 4750, stored as 47.50. Tax and discount are stored as 0, so gross equals this
            // amount.
            const Money amount = Money::fromPaise(std::llround(l.qty * double(m(l.rate)->paise())));
            cnn().exec(QStringLiteral("INSERT INTO Purchasedetail (Sno, Pno1, Qty, Rate, Amount, Tax, Discount) "
                                      "VALUES (?, ?, ?, ?, ?, 0, 0)"),
                       {sno, l.pno, l.qty, *m(l.rate), amount});
        }
    }
    // Runs a menu item: the period (Esc when empty), then the option window's ticks
    // (nullptr: Reject, confirmed).
    void run(const char *item, const QString &from, const QString &to, const QStringList *ticks1 = nullptr,
             const QStringList *ticks2 = nullptr, bool reject = false, QStringList *offered = nullptr)
    {
        // The handler has to be in place before choose() opens the dialog, since a modal dialog
        // holds the caller until it closes. Pointers are captured by value, so the lists they
        // point to must outlive run().
        whenModal(QStringLiteral("FrmDatedialog"), [=, this](QWidget *d) {
            // An empty start date takes the Esc path and returns before a handler for the option
            // window is set, as that window is not expected.
            if (from.isEmpty()) {
                pressKey(find<QWidget>(d, "MaskEdBox1"), Qt::Key_Escape);
                return;
            }
            find<ui::MaskedDateEdit>(d, "MaskEdBox1")->setText(from);
            find<ui::MaskedDateEdit>(d, "MaskEdBox2")->setText(to);
            // Set up before Return is pressed on the second date, the key that leads on to the
            // option window.
            whenModal(QStringLiteral("SOPT"), [=, this](QWidget *s) {
                auto tick = [s](const char *list, const QStringList *texts) {
                    auto *l = find<QListWidget>(s, list);
                    if (!l)
                        return;
                    // Each item is set explicitly, ticked or not, so the result does not depend on
                    // the state the window opens with. A null list unticks everything, which the
                    // reports treat as no restriction.
                    for (int i = 0; i < l->count(); ++i)
                        l->item(i)->setCheckState(texts && texts->contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
                };
                // The texts are read from the first list, whatever it holds: suppliers for the
                // party report, products for the product report.
                if (offered) {
                    auto *l = find<QListWidget>(s, "List1");
                    for (int i = 0; i < l->count(); ++i)
                        *offered << l->item(i)->text();
                }
                tick("List1", ticks1);
                tick("List2", ticks2);
                if (reject) {
                    // The answer is queued first because the question comes up while the click is
                    // being handled. It is the reject flag, not a null list, that leads here.
                    msgs->yes();
                    click(find<QPushButton>(s, "Command2"));
                } else {
                    click(find<QPushButton>(s, "Command1"));
                }
            });
            pressKey(find<QWidget>(d, "MaskEdBox2"), Qt::Key_Return);
        });
        w->choose(QString::fromLatin1(item));
        settle();
    }
    // Starts at row 1, so the heading row is left out and index 0 of the result is grid row 1.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r < w->MSHFlexGrid1->Rows(); ++r)
            out << w->MSHFlexGrid1->TextMatrix(r, c);
        return out;
    }
    std::unique_ptr<output::FrmReports> w;
};

TEST_F(PurchaseReports, EscAndRejectLeaveTheWindowAsItWas)
{
    // A marker text: a report that is carried through writes its title into this label, so the
    // marker survives only if nothing was filled.
    w->Label2->setText(QStringLiteral("before"));
    run("mnuPurcgdetailParty", QString(), QString());
    EXPECT_EQ(w->Label2->text(), QStringLiteral("before"));
    run("mnuPurcgdetailParty", QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"), nullptr, nullptr, true);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("before"));
    // One question in two runs: Esc in the date dialog asks nothing, Reject asks once.
    EXPECT_EQ(msgs->texts(), QStringList({"Reject  !!!\rAre you Sure ?"}));
}

TEST_F(PurchaseReports, PartyWiseByCode)
{
    QStringList offered;
    run("mnuPurcgdetailParty", QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"), nullptr, nullptr, false, &offered);
    // A name shared by two accounts is offered with its code; a name that occurs once stands
    // alone.
    EXPECT_EQ(offered, QStringList({"BOOK HOUSE  701", "BOOK HOUSE  702", "PAPER MART"}));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Purchase Detail From 01 April 2024 To 30 April 2024"));
    // The code added in the option window does not reach the report, where both groups are headed
    // BOOK HOUSE.
    EXPECT_EQ(column(0), QStringList({"BOOK HOUSE", "PEN", "", "BOOK HOUSE", "INK", "", "PAPER MART", "INK", "PEN",
                                      "Total  2", "", "Grand Total", ""}));
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(2, 1), QStringLiteral("10.67")) << "two at 10 and one at 12";
    // 32 + 25 + 47.50 + 48 = 152.50. The May purchase would add another 100.
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(12, 3), QStringLiteral("152.50"));

    // A supplier and a product ticked: that supplier's rows of that product only.
    const QStringList suppliers{"PAPER MART"}, products{"PEN"};
    run("mnuPurcgdetailParty", QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"), &suppliers, &products);
    EXPECT_EQ(column(0), QStringList({"PAPER MART", "PEN", "", ""}));
    // 5 pens at 9.50. The INK line of the same purchase, 48.00, is left out by the product tick.
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(2, 3), QStringLiteral("47.50"));
}

TEST_F(PurchaseReports, ProductWiseSwapsTheLists)
{
    QStringList offered;
    // Here the first list takes products and the second suppliers. PAPER MART also bought INK, so
    // the supplier tick is what leaves a single row.
    const QStringList products{"INK"}, suppliers{"BOOK HOUSE  702"};
    run("mnuPdetailProduct", QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"), &products, &suppliers, false,
        &offered);
    EXPECT_EQ(offered, QStringList({"INK", "PEN"}));
    EXPECT_EQ(column(0), QStringList({"INK", "", ""}));
    EXPECT_EQ(column(1), QStringList({"BOOK HOUSE", "", ""}));
}

TEST_F(PurchaseReports, BillWise)
{
    run("mnuPdetBill", QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    // No Party Total appears as each account has one bill. After PAPER MART's first row come four
    // empty cells: its second line, the Bill Total, its empty row and the report's.
    EXPECT_EQ(column(0), QStringList({"BOOK HOUSE", "01/04/2024 [S.No.-1]", "", "", "", "BOOK HOUSE",
                                      "30/04/2024 [S.No.-2]", "", "PAPER MART", "10/04/2024 [S.No.-3]", "", "", "", "",
                                      "Grand Total", ""}));
    // Both lines of bill 1 are pens at different rates. They stay two rows, and the repeated
    // product name is left empty on the second.
    EXPECT_EQ(column(1).mid(1, 3), QStringList({"PEN", "", "Bill Total"}));
    EXPECT_EQ(saveScreenshot(w.get(), QStringLiteral("FrmReports_mnuPdetBill")).isEmpty(), false);
}

} // namespace
} // namespace raridi::test
