// The demand bill registers as a clerk opens them from Demand Bills Reports: the date
// dialog or the option window answered, each run a window of its own with its title,
// cells and marks; Esc and Reject opening nothing; a failure said once; a withheld
// Print right; a register printed to PDF and exported, both read back. Each register's
// picture goes to the gallery.

#include "DemandBillsFixture.h"
#include "ScreenSteps.h"

#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "registers/DemandBillRegisters.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

using Ticks = test::OptionTicks; // option list, item text

// Each helper queues the answers for a dialog first and then triggers the menu item, because the
// dialog comes up and is answered inside trigger(). What comes back is the window that run opened,
// or null when it opened none.
class DemandBillScreens : public test::MenuScreensTest<test::DemandBillsTest> {
protected:
    void SetUp() override
    {
        DemandBillsTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this test the lines
        // below would still run on a fixture that was never made ready.
        if (IsSkipped())
            return;
        bills();
        giveAccount(1, 1001);
        giveAccount(2, 1002);
        // These postings feed the corrupted bills check. SMFee1 agrees with bill 1 at 500, so that
        // bill is not listed; SMFee2 says 300 against bill 2's 375, so DBILL-2 is; SMFee9 has no
        // bill and is listed as VCH-SMFee9. Changing an amount here changes the expected rows of
        // item 22.
        posting("SMFee1", 1001, QDate(2024, 4, 1), "500");
        posting("SMFee2", 1002, QDate(2024, 4, 5), "300");
        posting("SMFee9", 1001, QDate(2024, 4, 20), "45");
        openMainWindow();
    }

    static QList<output::FrmRaridiRegister *> windows() { return test::registerWindows(); }
    output::FrmRaridiRegister *trigger(int index) { return openRegister("mnuDBillRpt", index); }
    // An item of a date period, the dates typed (Esc when `from` is empty).
    output::FrmRaridiRegister *byDates(int index, const QString &from, const QString &to)
    {
        // Has to come before trigger(), which does not return until the dialog has been dealt
        // with.
        test::answerPeriod(from, to);
        return trigger(index);
    }
    // An item of the option window: items ticked by their text (List1 fee months, List2
    // classes, List3 sections), the check box, then Accept or Reject (confirmed).
    output::FrmRaridiRegister *byOptions(int index, const Ticks &ticks, bool payments, bool accept = true)
    {
        test::OptionAnswer a{ticks, accept};
        // Holds for every option item, whether accepted or rejected. isVisibleTo asks about the
        // widget relative to the option window, so the answer does not depend on that window being
        // on screen.
        a.look = [](QWidget *o) {
            auto *check = find<QCheckBox>(o, QStringLiteral("Check1"));
            EXPECT_TRUE(check->isVisibleTo(o));
            EXPECT_EQ(check->text(), "Including Payments Detail");
            EXPECT_FALSE(find<QListWidget>(o, QStringLiteral("List4"))->isVisibleTo(o));
        };
        // Space toggles the box, so `payments` means ticked only because the box starts unticked.
        // With false the box is left as it was found.
        if (payments)
            a.more = [](QWidget *o) {
                auto *check = find<QCheckBox>(o, QStringLiteral("Check1"));
                check->setFocus();
                QTest::keyClick(check, Qt::Key_Space);
            };
        test::answerOptions(*msgs, a);
        return trigger(index);
    }
    // Column `col` of the grid's rows below the headings, marks: [B] bold, [Y] yellow,
    // [BU] bold underlined.
    static QStringList column(ui::FlexGrid *g, int col = 0)
    {
        // Marks become part of the text compared, so an expected "TOTAL[B]" fails if the cell is
        // right but not bold.
        return test::gridColumn(g, col, test::MarkYellow | test::MarkBold | test::MarkBoldUnderline);
    }
    static QStringList headingRow(ui::FlexGrid *g) { return test::gridHeadings(g); }
};

const QString kFrom = QStringLiteral("01/04/2024"), kTo = QStringLiteral("30/04/2024");

TEST_F(DemandBillScreens, EachItemOpensItsRegister)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // One run of one menu item. col0 and checkCells each list every row below the headings, blank
    // spacer rows included, so the two lists of a case have the same length.
    struct Case {
        int index;
        // Chooses the helper that answers the run; `payments` is read for Options alone.
        enum { Dates, Options, Nothing } ask;
        bool payments;
        const char *title;
        QStringList col0;
        // Counted from 0. Items 0 and 1 share their title and first column, as do 4 and 5, and 8
        // and 9, so this column is what tells the two of a pair apart: amounts in one, payments in
        // the other.
        int checkCol;        // a further column to compare
        QStringList checkCells;
        const char *picture; // a gallery picture, or null
    };
    // The figures hang together across items. Amounts: 500 + 375 + 1000 + 0 + 80 = 1955; paid: 500
    // + 100 = 600; outstanding: 1955 - 600 = 1355, with bills 1 and 5 gone because nothing is due
    // on them. Bill 2 has lines of 300, 50 and 25; the 100 paid went to the first, leaving 200 +
    // 50 + 25 = 275. A bill with a single line gets no TOTAL row of its own. A change to one bill
    // therefore touches many cases.
    const Case cases[] = {
        {0, Case::Dates, false, "Demand Bills Summary From 01/04/24 To 30/04/24",
         {"1", "2", "3", "5", "4", "", "TOTAL[B]"}, 10,
         {"500.00", "375.00", "1000.00", "0.00", "80.00", "", "1955.00[B]"}, "FrmRaridiRegister_DBillSummaryDate"},
        {1, Case::Dates, false, "Demand Bills Summary From 01/04/24 To 30/04/24",
         {"1", "2", "3", "5", "4", "", "TOTAL[B]"}, 11,
         {"500.00", "100.00", "0.00", "0.00", "0.00", "", "600.00[B]"}, nullptr},
        {2, Case::Options, true, "Demand Bills Summary ( Month/Class Wise )",
         {"", "APRIL[Y]", "CLASS : O'NEIL A[BU]", "KIM", "CLASS : V [BU]", "MINA", "CLASS : V A[BU]", "ASHA", "RAVI",
          "CLASS TOTAL", "MONTH TOTAL", "", "MAY[Y]", "CLASS : VI B[BU]", "ODD", "", "GRAND TOTAL", ""},
         8, {"", "", "", "0.00", "", "0.00", "", "500.00", "100.00", "600.00", "600.00", "", "", "", "0.00", "", "600.00", ""},
         "FrmRaridiRegister_DBillSummaryMonthClass"},
        {4, Case::Dates, false, "Demand Bills Detail From 01/04/24 To 30/04/24",
         {"1", "2", "", "", "TOTAL[B]", "3", "5", "4", "", "GRAND TOTAL[B]", ""}, 10,
         {"TUITION FEE", "TUITION FEE", "BUS", "", "TOTAL NO OF ITEMS : 3[B]", "TUITION FEE", "", "ANNUAL CHARGES", "",
          "TOTAL NO OF BILLS : 5[B]", ""},
         "FrmRaridiRegister_DBillDetailDateRow"},
        {5, Case::Dates, false, "Demand Bills Detail From 01/04/24 To 30/04/24",
         {"1", "2", "", "", "TOTAL[B]", "3", "5", "4", "", "G.TOTAL[B]", ""}, 12,
         {"500.00", "100.00", "0.00", "0.00", "100.00[B]", "0.00", "0.00", "0.00", "", "600.00[B]", ""}, nullptr},
        {6, Case::Options, false, "Demand Bills Detail ( Month/Class Wise )",
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", "RAVI", "", "", "BILL TOTAL", "CLASS TOTAL", ""}, 8,
         {"", "", "", "500.00", "300.00", "50.00", "25.00", "375.00", "875.00", ""},
         "FrmRaridiRegister_DBillDetailMonthClassRow"},
        {8, Case::Dates, false, "Demand Bills Detail From 01/04/24 To 30/04/24",
         {"1", "2", "3", "5", "4", "", "TOTAL[B]", ""}, 14,
         {"500.00", "375.00", "1000.00", "0.00", "80.00", "", "1955.00[B]", ""}, "FrmRaridiRegister_DBillDetailDateColumn"},
        {9, Case::Dates, false, "Demand Bills Detail From 01/04/24 To 30/04/24",
         {"1", "2", "3", "5", "4", "", "TOTAL[B]", ""}, 19,
         {"500.00", "100.00", "0.00", "0.00", "0.00", "", "600.00[B]", ""}, nullptr},
        {10, Case::Options, true, "Demand Bills Detail ( Month/Class Wise )",
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", "RAVI", "CLASS TOTAL", ""}, 13,
         {"", "", "", "500.00", "375.00", "875.00", ""}, "FrmRaridiRegister_DBillDetailMonthClassColumn"},
        {12, Case::Dates, false, "Demand Bills Outstandings From 01/04/24 To 30/04/24",
         {"2", "3", "4", "", "TOTAL[B]", ""}, 12, {"275.00", "1000.00", "80.00", "", "1355.00[B]", ""},
         "FrmRaridiRegister_DBillOutstandingDateBill"},
        {15, Case::Dates, false, "Demand Bills Outstanding Detail From 01/04/24 To 30/04/24",
         {"2", "", "", "TOTAL[B]", "3", "4", "", "G.TOTAL[B]", ""}, 13,
         {"200.00", "50.00", "25.00", "275.00[B]", "1000.00", "80.00", "", "1355.00[B]", ""},
         "FrmRaridiRegister_DBillOutstandingDateRow"},
        {22, Case::Nothing, false, "Corrupted Demand Bills", {"DBILL-2", "DBILL-3", "VCH-SMFee9", "DBILL-4", "DBILL-6"}, 3,
         {"300", "", "45", "", ""}, "FrmRaridiRegister_CorruptedDBills"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        output::FrmRaridiRegister *w = nullptr;
        switch (c.ask) {
        case Case::Dates: w = byDates(c.index, kFrom, kTo); break;
        // The narrower ticks of items 6 and 10 leave only ASHA and RAVI: MINA is in class V
        // without a section and KIM in another class, so both drop out, giving a class total of
        // 500 + 375 = 875.
        case Case::Options:
            // Month/class items: every month and class, or (detail) class V, section A only.
            w = byOptions(c.index,
                          c.index == 2 ? Ticks{}
                                       : Ticks{{1, QStringLiteral("APRIL")}, {2, QStringLiteral("V")}, {3, QStringLiteral("A")}},
                          c.payments);
            break;
        case Case::Nothing: w = trigger(c.index); break;
        }
        // Fatal, since the lines below use the window; the messages caught so far are printed
        // because a run that fails explains itself there.
        ASSERT_NE(w, nullptr) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(w->title(), c.title);
        ui::FlexGrid *g = w->MSHFlexGrid1;
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->FixedCols(), 0);
        // The cursor starts on the first row below the headings, in the second column.
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(column(g), c.col0);
        EXPECT_EQ(column(g, c.checkCol), c.checkCells);
        if (c.picture)
            test::saveScreenshot(w, QString::fromLatin1(c.picture));
    }
    // The month/class summary with payments: PAID is there; without, 1 twip wide.
    auto *unticked = byOptions(2, {}, false);
    ASSERT_NE(unticked, nullptr);
    // The column keeps its place and is only narrowed, so index 8 is PAID with or without the
    // tick.
    EXPECT_LT(unticked->MSHFlexGrid1->ColWidth(8), 100);
    // Each run a window of its own.
    const int before = int(windows().size());
    auto *again = byDates(0, kFrom, kTo);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(int(windows().size()), before + 1);
    EXPECT_EQ(headingRow(again->MSHFlexGrid1).mid(0, 3), (QStringList{"BILL NO", "BILL DATE", "DUE DATE"}));
}

TEST_F(DemandBillScreens, EscAndRejectOpenNothing)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // All the items the first test answers with dates; the empty `from` stands for Esc.
    for (int index : {0, 1, 4, 5, 8, 9, 12, 15})
        EXPECT_EQ(byDates(index, QString(), QString()), nullptr) << index;
    // A month is ticked so that Reject alone, not an empty choice, accounts for nothing opening.
    for (int index : {2, 6, 10})
        EXPECT_EQ(byOptions(index, {{1, QStringLiteral("APRIL")}}, false, false), nullptr) << index;
    // No fee month at all: Accept ends the run as Reject does.
    cnn().exec(QStringLiteral("DELETE FROM FeeMonth"));
    // Comes last because the items above need fee months to tick.
    EXPECT_EQ(byOptions(2, {}, false), nullptr);
    EXPECT_TRUE(windows().isEmpty());
    // Giving up is not a failure. Only "Not Shown" is looked for, as rejecting may leave its own
    // confirmation among the messages.
    EXPECT_TRUE(msgs->texts().filter(QStringLiteral("Not Shown")).isEmpty());
}

TEST_F(DemandBillScreens, AFailureIsSaidAndOpensNothing)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    // A statement that cannot run: said once with the register's title.
    cnn().exec(QStringLiteral("DROP TABLE StudentFeestructdetail"));
    msgs->clear();
    EXPECT_EQ(byDates(8, kFrom, kTo), nullptr);
    // Fatal, because first() needs a message to be there.
    ASSERT_EQ(msgs->texts().size(), 1);
    // Only the start is compared; what follows the colon is the reason for the failure. The title
    // already carries the dates answered, though no window opened.
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("Demand Bills Detail From 01/04/24 To 30/04/24 Not Shown: ")))
        << msgs->texts().first().toStdString();
    // The data connection closed: the check and the option window's lists say so.
    common::Cnn().close();
    msgs->clear();
    EXPECT_EQ(trigger(22), nullptr);
    // Triggered without a queued answer: the run fails while the lists are being filled, before
    // there is anything to answer.
    EXPECT_EQ(trigger(2), nullptr);
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts()[0].startsWith(QStringLiteral("Corrupted Demand Bills Not Shown: ")));
    EXPECT_TRUE(msgs->texts()[1].startsWith(QStringLiteral("Demand Bills Summary ( Month/Class Wise ) Not Shown: ")));
    EXPECT_TRUE(windows().isEmpty());
}

TEST_F(DemandBillScreens, AWithheldPrintRightRefusesPrintAndExport)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // The register may still be read (its Print right is withheld alone); its window
    // refuses both.
    withhold({{"mnuDBillRpt", 0, "Print"}});
    msgs->clear();
    // Shows that the Open right survived, so the refusals below come from the Print right.
    EXPECT_TRUE(users::checkRight(QStringLiteral("mnuDBillRpt(0)"), users::Role::Open));
    // The register is built and shown directly here, without the menu or the date dialog, so the
    // choice has to be filled in by hand.
    const registers::RegisterDescription &d = registers::demandBillDescription(registers::DemandBillRegister::SummaryDate);
    registers::FrameChoice choice;
    choice.from = Date(2024, 4, 1);
    choice.to = Date(2024, 4, 30);
    const std::optional<registers::FrameList> list = registers::buildFrameList(d, common::Cnn(), choice);
    ASSERT_TRUE(list);
    output::FrmRaridiRegister *w = registers::showFrameList(d, registers::frameTitle(d, choice), *list);
    bool asked = false;
    // Stands in for running a modal dialog: it notes that one was asked for and returns 0, the
    // value of QDialog::Rejected. A refusal must come before that point, so `asked` stays false.
    output::setModalRunner([&asked](QDialog &) {
        asked = true;
        return 0;
    });
    w->clickButton(QStringLiteral("Print"));
    w->clickButton(QStringLiteral("Export"));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(DemandBillScreens, PrintsToPdfAndExports)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    auto *w = byDates(8, kFrom, kTo);
    ASSERT_NE(w, nullptr);
    const QString pdf = tempDir() + QStringLiteral("/detail.pdf");
    // The click is handed over as a function because the print dialog comes up during it and must
    // be answered from there. The result compared is the title the printout goes under.
    EXPECT_EQ(test::printToPdf(*msgs, pdf, [w] { w->clickButton(QStringLiteral("Print")); }),
              "Demand Bills Detail From 01/04/24 To 30/04/24");
    const QString printed = test::pdfText(pdf);
    for (const char *t : {"Demand Bills Detail From 01/04/24 To 30/04/24", "TUITION FEE", "1955.00", "RAVI"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(t))) << t << "\n" << printed.toStdString();

    w->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    // The total is not among these texts; it is looked for below as a number.
    for (const char *t : {"Demand Bills Detail From 01/04/24 To 30/04/24", "TUITION FEE", "ANN", "RAVI"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;
    // The amounts went out as numbers.
    bool amount = false;
    // Requires a numeric cell worth 1955, the grand total, however its text is written: "1955" and
    // "1955.00" both pass, but a text cell showing the same digits does not.
    for (const auto &[ref, cell] : test::exportedCells(exportFolder()))
        amount = amount || (cell.number && cell.text.toDouble() == 1955.0);
    EXPECT_TRUE(amount);
}

} // namespace
