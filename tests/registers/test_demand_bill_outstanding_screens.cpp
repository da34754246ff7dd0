// The demand bill outstanding registers and the monthly class demand bills as a clerk
// opens them from Demand Bills Reports: the option window answered (months, classes,
// sections ticked by their text, the check box, the bills per band), Reject and a
// refused entry opening nothing, a withheld right, a failing read said once; the
// sheet printed to a PDF and exported, read back. Each register's picture goes to the
// gallery.

#include "RegistersFixture.h"
#include "ScreenSteps.h"

#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "registers/ClassBillSheet.h"
#include "registers/RegisterScreens.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

class OutstandingScreens : public test::MenuScreensTest<test::RegistersTest> {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        feeSchool();
        cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2, Footer1, Footer3) VALUES "
                                  "('SUNRISE PUBLIC SCHOOL', 'MAIN ROAD, RANCHI', 'Fees are due by the 10th', "
                                  "'Late fine after the due date')"));
        giveAccount(3, 5003);
        ledger(5003, QDate(2024, 3, 31), "120", "0");
        openMainWindow();
    }

    static QList<output::FrmRaridiRegister *> registers() { return test::registerWindows(); }

    // The option window's answer: items ticked by their text (list number, text), the
    // check box, the entry field's text (null: left as it is), Accept or Reject.
    struct Answer {
        std::vector<std::pair<int, QString>> ticks;
        bool check = false;
        QString text;
        bool accept = true;
        std::function<void(QWidget *)> look = {}; // sees the window as it opens
    };
    // Runs Demand Bills Reports > item `index` with the option window answered; the
    // new register window, if one opened.
    output::FrmRaridiRegister *run(int index, const Answer &a)
    {
        test::OptionAnswer o{a.ticks, a.accept, a.look};
        o.more = [a](QWidget *w) {
            auto *check = find<QCheckBox>(w, QStringLiteral("Check1"));
            if (a.check) {
                EXPECT_TRUE(check->isVisible());
                test::click(check);
            }
            if (!a.text.isNull()) {
                auto *text = find<QLineEdit>(w, QStringLiteral("Text1"));
                text->selectAll();
                test::typeInto(text, a.text);
            }
        };
        test::answerOptions(*msgs, o);
        return openRegister("mnuDBillRpt", index);
    }
    // Runs a date register's item with the dates typed (empty: Esc); the new window.
    output::FrmRaridiRegister *runDates(int index, const QString &from, const QString &to)
    {
        test::answerPeriod(from, to);
        return openRegister("mnuDBillRpt", index);
    }
    static QStringList column(ui::FlexGrid *g, int col = 0) { return test::gridColumn(g, col, 0, 0); }
    static QString pdfText(const QString &pdf) { return test::pdfText(pdf); }
    // Print through the window's text print, Print answered Yes, to a PDF.
    QString printToPdf(output::FrmRaridiRegister *w, const QString &name)
    {
        const QString pdf = reportsDir() + QLatin1Char('/') + name + QStringLiteral(".pdf");
        QFile::remove(pdf);
        test::printToPdf(
            *msgs, pdf, [w] { w->clickButton(QStringLiteral("Print")); },
            [](output::FrmRPrintDialog *dlg) {
                dlg->Text1->setText(QStringLiteral("60"));
                dlg->Text2->setText(QStringLiteral("120"));
            },
            false);
        return pdf;
    }
    QString exportedStrings() const { return exported(); }
};

TEST_F(OutstandingScreens, MonthlyClassDemandBillsFromTheMenu)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    QStringList asked;
    auto look = [&asked](QWidget *o) {
        asked << find<QCheckBox>(o, QStringLiteral("Check1"))->text() << find<QLabel>(o, QStringLiteral("Label1"))->text()
              << find<QLineEdit>(o, QStringLiteral("Text1"))->text();
        for (int n = 1; n <= 3; ++n) {
            QStringList items;
            auto *list = find<QListWidget>(o, QStringLiteral("List%1").arg(n));
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            asked << items.join(QLatin1Char(','));
        }
    };
    auto *w = run(21, {{{1, QStringLiteral("APRIL")}, {2, QStringLiteral("V")}}, true, QString(), true, look});
    EXPECT_EQ(asked, (QStringList{"Including Header And Footer", "No. of Bills Column", "2", "APRIL,MAY,AUGUST,",
                                  "O'NEIL,V,VI", "A,B,C"}));
    ASSERT_NE(w, nullptr) << msgs->texts().join(" / ").toStdString();
    EXPECT_EQ(w->title(), "Monthly Class Demand Bills");
    ui::FlexGrid *g = w->MSHFlexGrid1;
    EXPECT_EQ(g->Cols(), 10);
    const QList<int> widths{1000, 2050, 1000, 1000, 500, 1000, 2050, 1000, 1000, 500};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g->ColWidth(c), widths[c]) << c;
        EXPECT_EQ(g->ColAlignment(c), c % 5 == 3 ? 7 : 1) << c;
    }
    EXPECT_EQ(g->MergeCells(), 1);
    EXPECT_EQ(g->GridLines(), 0);
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    // V without section first (MINA), then V A: ASHA, RAVI, OLD (his line of no head).
    const QStringList first = column(g);
    EXPECT_EQ(first.filter(QStringLiteral("DEMAND BILLS OF")),
              (QStringList{"DEMAND BILLS OF V  ( APRIL )", "DEMAND BILLS OF V A ( APRIL )"}));
    EXPECT_EQ(g->TextMatrix(0, 9), "DEMAND BILLS OF V  ( APRIL )");
    EXPECT_TRUE(g->MergeRow(0));
    g->setCurrentCell(0, 7);
    EXPECT_TRUE(g->CellFontBold());
    EXPECT_EQ(g->CellBackColor(), QColor(255, 255, 0));
    EXPECT_EQ(g->CellAlignment(), 4);
    EXPECT_EQ(first.filter(QStringLiteral("SUNRISE PUBLIC SCHOOL")).size(), 3) << "MINA's band, two of V A: the header on each";
    const int dues = int(first.indexOf(QStringLiteral("  PREVIOUS DUESES")));
    ASSERT_GT(dues, 0);
    EXPECT_EQ(g->TextMatrix(dues, 3), "120.00");
    EXPECT_TRUE(first.contains(QStringLiteral("* Late fine after the due date")));
    EXPECT_FALSE(first.contains(QStringLiteral("* ")));
    // MINA: 120.00 + 1000.00 + 234.50; her bill carried over is not on the sheet.
    const int total = int(first.indexOf(QStringLiteral("  TOTAL")));
    EXPECT_EQ(g->TextMatrix(total, 3), "1354.50");
    // Two header lines, their dash row, eight head rows, the dues, two lines and the
    // closing of a group's last bill (14 rows: the words take two) below the empty row
    // over the band.
    EXPECT_EQ(g->RowData(1), 28);
    // Each bill's captions show whole in their 1000 twips, a caption too wide for one line
    // on two.
    const QStringList captions{"Bill No.", "Bill Date", "ADM No.", "Regd. No.", "Class", "Roll No.", "For Month", "Due Date"};
    EXPECT_EQ(test::cutCaptions(g, captions), QStringList());
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_MonthlyClassDemandBills"));

    const QString text = pdfText(printToPdf(w, QStringLiteral("MonthlyClassDemandBills")));
    EXPECT_TRUE(text.contains(QStringLiteral("Monthly Class Demand Bills")));
    EXPECT_TRUE(text.contains(QStringLiteral("PREVIOUS DUESES")));
    // The words whole, on two rows of the slot.
    EXPECT_TRUE(text.contains(QStringLiteral("One Thousand Three Hundreds Fifty Four Rupees")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fifty Paise Only")));

    w->clickButton(QStringLiteral("Export"));
    const QString strings = exportedStrings();
    EXPECT_TRUE(strings.contains(QStringLiteral("Monthly Class Demand Bills")));
    EXPECT_TRUE(strings.contains(QStringLiteral("DEMAND BILLS OF V A ( APRIL )")));
}

// The sheet of a class at a school's volume, two bills a band with their header and
// footer lines: long names (one a single word), registration numbers as a school writes
// them ("RS28/2024"), seven-figure fees and dues, totals in words over several lines.
// Paged through from the top, every text of the sheet shows whole in its cell, the
// window's captions too; the columns keep the widths the print goes by.
TEST_F(OutstandingScreens, MonthlyClassDemandBillsShowEveryTextWholeAtASchoolsVolume)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    static const char *const names[] = {
        "LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER", "ANANYA KUMARI SHRIVASTAVA", "MOHAMMED ABDUL RAHMAN QURESHI",
        "SUBRAHMANYASWAMYVENKATARAMAN", "PRIYADARSHINI CHATTOPADHYAY", "GURPREET SINGH DHILLON"};
    std::vector<QByteArray> regd;
    for (int i = 0; i < 18; ++i)
        regd.push_back(QByteArray("RS") + QByteArray::number(28 + i) + "/2024");
    for (int i = 0; i < 18; ++i) {
        const int adm = 201 + i;
        admit({adm, names[i % 6], 1, 1, "F", 10 + i, false, "G", 1, 1, 1, 1, regd[size_t(i)].constData()});
        bill({300 + i, adm, 1, 1, {{101, "1234567.50"}, {102, "987654.00"}, {103, "45000.75"}}});
        if (i % 3 == 0) {
            giveAccount(adm, 6000 + i);
            ledger(6000 + i, QDate(2024, 3, 31), "2500000", "0");
        }
    }
    auto *w = run(21, {{{1, QStringLiteral("APRIL")}, {2, QStringLiteral("V")}}, true, QString(), true, {}});
    ASSERT_NE(w, nullptr) << msgs->texts().join(" / ").toStdString();
    ui::FlexGrid *g = w->MSHFlexGrid1;
    int band = -1; // the first of these bills, in the right-hand slot of its band
    for (int r = 0; r < g->Rows() && band < 0; ++r)
        if (g->TextMatrix(r, 8) == QLatin1String("RS28/2024"))
            band = r;
    ASSERT_GT(band, 0);
    g->setTopRow(band - 6);
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_MonthlyClassDemandBillsAtVolume"));
    EXPECT_EQ(test::cutCellsThroughout(g), QStringList());
    EXPECT_EQ(test::cutLabels(w), QStringList());
    const QList<int> widths{1000, 2050, 1000, 1000, 500, 1000, 2050, 1000, 1000, 500};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(g->ColWidth(c), widths[c]) << c;
}

TEST_F(OutstandingScreens, MonthlyClassDemandBillsRefuseOrRejectAndOpenNothing)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    EXPECT_EQ(run(21, {{}, false, QString(), false}), nullptr) << "Reject";
    msgs->clear();
    EXPECT_EQ(run(21, {{}, false, QStringLiteral("11")}), nullptr);
    EXPECT_EQ(msgs->texts(), QStringList{"No. of Bills Column Must Be From 1 To 10 ???"});
    EXPECT_TRUE(registers().isEmpty());
    // An entry that is no number: one bill a band.
    auto *w = run(21, {{{1, QStringLiteral("MAY")}}, false, QStringLiteral("abc")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MSHFlexGrid1->Cols(), 5);
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(0, 0), "DEMAND BILLS OF VI B ( MAY )");
    // A read that fails says so once and opens nothing.
    cnn().exec(QStringLiteral("DROP TABLE Voucherdetail"));
    msgs->clear();
    EXPECT_EQ(run(21, {{}, false, QString(), true}), nullptr);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("Monthly Class Demand Bills Not Shown: ")));
    EXPECT_TRUE(msgs->texts().first().endsWith(QStringLiteral(" ???")));
}

// The row of a grid whose column 0 reads `first`, its cells joined by "|".
QString rowOf(ui::FlexGrid *g, const QString &first, int cols)
{
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == first) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << g->TextMatrix(r, c);
            return cells.join(QLatin1Char('|'));
        }
    return {};
}

TEST_F(OutstandingScreens, OutstandingRegistersFromTheirItems)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // By date, fee heads in columns, April to June: RAVI's line of no account (his bill
    // over-paid as a whole), MINA's unpaid TUITION (her BUS over-paid), A's, NOSEX's two
    // (one of a credit), OLD's line of no account, ODD's two lines in June.
    auto *w = runDates(18, QStringLiteral("01/04/2024"), QStringLiteral("30/06/2024"));
    ASSERT_NE(w, nullptr) << msgs->texts().join(" / ").toStdString();
    EXPECT_EQ(w->title(), "Demand Bills Outstanding Detail From 01/04/24 To 30/06/24");
    ui::FlexGrid *g = w->MSHFlexGrid1;
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(column(g), (QStringList{"BILL NO", "2", "3", "4", "7", "8", "11", "5", "", "TOTAL", ""}));
    QStringList heads;
    for (int c = 10; c < g->Cols(); ++c)
        heads << g->TextMatrix(0, c);
    EXPECT_EQ(heads, (QStringList{"", "PAID", "BALANCE", "ANNUAL CHARGES", "PAID", "BALANCE", "TUITION FEE", "PAID",
                                  "BALANCE", "TOTAL", "PAID", "BALANCE"}));
    EXPECT_EQ(rowOf(g, QStringLiteral("TOTAL"), g->Cols()).split(QLatin1Char('|')).mid(10),
              (QStringList{"137.00", "0.00", "137.00", "50.00", "0.00", "50.00", "1900.00", "100.00", "1800.00", "2087.00",
                           "100.00", "1987.00"}));
    g->setCurrentCell(9, 21);
    EXPECT_TRUE(g->CellFontBold());
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_DBillOutstandingDateColumn"));
    EXPECT_EQ(runDates(18, QString(), QString()), nullptr) << "Esc opens nothing";

    // By fee month, class and bill: April's unpaid bills.
    w = run(13, {{{1, QStringLiteral("APRIL")}}, false, QString(), true, {}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Demand Bills Outstanding Summary ( Month/Class Wise )");
    g = w->MSHFlexGrid1;
    EXPECT_EQ(column(g), (QStringList{"MONTH/CLASS/STUDENT NAME", "", "APRIL", "CLASS : V ", "MINA", "CLASS : V A", "OLD",
                                      "CLASS : VI A", "A", "MONTH TOTAL", ""}));
    EXPECT_EQ(rowOf(g, QStringLiteral("MONTH TOTAL"), 10), "MONTH TOTAL|||||||1594.50|250.00|1344.50");
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_DBillOutstandingMonthClassBill"));

    // By fee month and class, fee heads in rows: every line of MINA's bill.
    w = run(16, {{{1, QStringLiteral("APRIL")}, {2, QStringLiteral("V")}}, false, QString(), true, {}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Demand Bills Outstanding Detail ( Month/Class Wise )");
    g = w->MSHFlexGrid1;
    EXPECT_EQ(column(g, 7), (QStringList{"PARTICULARS", "", "", "", "TUITION FEE", "BUS", "", "", "", "", ""}));
    EXPECT_EQ(rowOf(g, QStringLiteral("BILL TOTAL"), 11), "BILL TOTAL||||||||1234.50|250.00|984.50");
    EXPECT_EQ(rowOf(g, QStringLiteral("MONTH TOTAL"), 11), "MONTH TOTAL||||||||1294.50|250.00|1044.50");
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_DBillOutstandingMonthClassRow"));

    // By fee month and class, fee heads in columns: the heads of every chosen bill.
    w = run(19, {{{1, QStringLiteral("APRIL")}}, false, QString(), true, {}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Demand Bills Outstandings Detail ( Month/Class Wise )");
    g = w->MSHFlexGrid1;
    heads.clear();
    for (int c = 7; c < g->Cols(); ++c)
        heads << g->TextMatrix(0, c);
    EXPECT_EQ(heads, (QStringList{"", "PAID", "BALANCE", "BUS", "PAID", "BALANCE", "BUS", "PAID", "BALANCE", "TUITION FEE",
                                  "PAID", "BALANCE", "TOTAL", "PAID", "BALANCE"}))
        << "two heads named BUS stay apart";
    EXPECT_EQ(rowOf(g, QStringLiteral("MINA"), g->Cols()).split(QLatin1Char('|')).mid(7),
              (QStringList{"0.00", "0.00", "0.00", "234.50", "250.00", "-15.50", "0.00", "0.00", "0.00", "1000.00", "0.00",
                           "1000.00", "1234.50", "250.00", "984.50"}));
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_DBillOutstandingMonthClassColumn"));
    w->clickButton(QStringLiteral("Export"));
    const QString strings = exportedStrings();
    EXPECT_TRUE(strings.contains(QStringLiteral("Demand Bills Outstandings Detail ( Month/Class Wise )")));
    EXPECT_TRUE(strings.contains(QStringLiteral("TUITION FEE")));
    EXPECT_TRUE(strings.contains(QStringLiteral("CLASS : V A")));

    // Reject: nothing, for each option-window register.
    for (int index : {13, 16, 19})
        EXPECT_EQ(run(index, {{}, false, QString(), false, {}}), nullptr) << index;
    EXPECT_EQ(registers().size(), 4) << "each run has a window of its own";
}

TEST_F(OutstandingScreens, WithheldRightsOpenNothing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    withhold({{"mnuDBillRpt", 21, "Hidden"}, {"mnuDBillRpt", 19, "Hidden"}});
    bool asked = false;
    test::whenModal(QStringLiteral("SOPT"), [&asked](QWidget *d) {
        asked = true;
        d->close();
    }, 200);
    for (const char *key : {registers::kMonthlyClassDemandBillsKey, "mnuDBillRpt(19)"}) {
        msgs->clear();
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)), nullptr);
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{"You Have No Right To Open This Screen ???"}) << key;
    }
    EXPECT_FALSE(asked);
    EXPECT_TRUE(registers().isEmpty());
}

} // namespace
