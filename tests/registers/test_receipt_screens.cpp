// The fee and money receipt reports, the inflow-outflow and account summaries and the
// voucher details as a clerk runs them from the report window (F10 > Reports > Account
// Reports): the period dialog and the option window answered (ticks, nothing ticked,
// Esc, Reject), a withheld right, a failing read, Print Preview and Export To Excel.
// The filled windows go to the gallery.

#include "ReceiptsFixture.h"
#include "ScreenSteps.h"

#include "output/FrmReports.h"
#include "output/RegisterOutput.h"
#include "output/ReportFrame.h"
#include "picklists/Dialogs.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

QDate day(int d, int m = 4, int y = 2024) { return QDate(y, m, d); }

class ReceiptReportScreens : public test::MenuScreensTest<test::ReceiptsTest> {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 15));
        year();
        openMainWindow();
    }
    void afterScreensClosed() override { Date::setToday(Date()); }

    // A month of receipts, vouchers and ledger lines.
    void year()
    {
        admit({10, "ASHA", 2, 2});
        feeReceipt(1, day(5), 1, {{101, "500"}, {102, "100"}});
        feeReceipt(2, day(5), 2, {{101, "300"}, {103, "50"}});
        feeReceipt(3, day(5), 5, {{103, "50"}}, 1);
        feeReceipt(4, day(6), 3, {{101, "200"}, {102, "234.50"}});
        feeReceipt(5, day(7), 7, {{101, "100"}, {103, "-150"}});
        receipt(6, day(8), 8, {{8, "A", day(2), "ADMISSION FEE", {{105, "1000"}}}});
        feeReceipt(7, day(8), 10, {{101, "450"}});
        receipt(8, day(10), 1,
                {{1, "M", day(1), "APRIL FEE", {{101, "500"}, {102, "100"}}}, {9, "M", day(1, 5), "MAY FEE", {{101, "500"}}}});
        receipt(9, day(12), 2, {{2, "M", day(1, 3), "MARCH FEE", {{101, "60"}}}});
        account(401, "BANK OF X", 11);
        account(402, "RENT", 8);
        account(403, "ELECTRICITY", 8);
        account(301, "TEACHER", 3);
        account(501, "STUDENT A", 2);
        voucherType(7, "ADVANCE", 1);
        voucher("CRV1", day(5), 1, {{501, "CR", "100", "0"}, {1, "DR", "0", "100"}}, "C", "FEES RECEIVED");
        voucher("CPV1", day(5), 2, {{402, "DR", "0", "250"}, {1, "CR", "250", "0"}}, "H", "RENT FOR APRIL");
        instrument("CPV1", "123456", day(6), "STATE BANK", day(8));
        voucher("JNL1", day(6), 5, {{403, "DR", "0", "40"}, {401, "CR", "40", "0"}}, "D", "ELECTRICITY BILL");
        voucher("CPV2", day(9), 2, {{301, "DR", "0", "1200"}, {1, "CR", "1200", "0"}}, "C", "SALARY ADVANCE");
        voucher("CON1", day(9), 6, {{401, "DR", "0", "5000"}, {1, "CR", "5000", "0"}}, "C", "CASH DEPOSITED");
        ledger(401, day(31, 3), "1000", "0");
    }

    output::FrmReports *reportWindow() { return test::openReportWindow(main_.data()); }
    // The period dialog answered with the two dates, or left with Esc (no dates).
    static void period(const QString &from, const QString &to) { test::answerPeriod(from, to); }
    // The option window answered: the entries of List1 ticked by their text, then Accept
    // (or Reject, confirmed).
    void options(const QStringList &ticks, bool accept = true)
    {
        test::OptionAnswer a;
        for (const QString &t : ticks)
            a.ticks.emplace_back(1, t);
        a.accept = accept;
        test::answerOptions(*msgs, a);
    }
    static void choose(output::FrmReports *w, const char *item) { test::chooseReport(w, item); }

    // Column `col` of the rows below the headings: a yellow cell marked [Y], white on
    // blue [W], red text [R], black [K].
    static QStringList column(ui::FlexGrid *g, int col = 0)
    {
        return test::gridColumn(g, col, test::MarkYellow | test::MarkWhiteOnBlue | test::MarkBlack | test::MarkRed);
    }
    static QStringList headings(ui::FlexGrid *g) { return test::gridHeadings(g); }
    static QString printTitle(const std::function<void()> &print) { return test::printTitle(print); }
};

TEST_F(ReceiptReportScreens, TheThirteenReportsFromTheirMenuItems)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    struct Case {
        const char *item;
        bool asks;           // the option window follows the period
        QStringList ticks;   // none: every entry
        const char *title;
        QStringList col0;
        int fixedCols;
        const char *picture;
    };
    const char *fee = "FEE RECEIPT FROM 01/04/2024 TO 30/04/2024";
    const char *vch = "VOUCHER DETAIL FROM 01/04/2024 TO 30/04/2024";
    const char *flow = "INFLOW-OUTFLOW SUMMARY  01/04/2024 TO 30/04/2024";
    const Case cases[] = {
        {"mnufrecdatesummary", false, {}, fee,
         {"05 April 2024", "06 April 2024", "07 April 2024", "08 April 2024", "10 April 2024", "12 April 2024", "",
          "GRAND TOTAL[Y][R]", ""},
         1, nullptr},
        {"mnudatewisefeercpt", false, {}, fee,
         {"", "05 April 2024[W]", "ASHA  1", "RAVI  2", "ODD  5", "DAY TOTAL[Y][R]", "", "06 April 2024[W]", "MINA  3", "",
          "07 April 2024[W]", "NOSEX  7", "", "08 April 2024[W]", "KIM  8", "ASHA  10", "DAY TOTAL[Y][R]", "",
          "10 April 2024[W]", "ASHA  1", "", "12 April 2024[W]", "RAVI  2", "", "GRAND TOTAL[Y][R]", ""},
         1, "FrmReports_mnudatewisefeercpt"},
        {"mnufeereceiptClass", true, {"VI"}, fee, {"", "VI B[W]", "ASHA  10", "ODD  5", "CLASS TOTAL[Y][R]", ""}, 1, nullptr},
        {"mnufeereceiptStd", true, {"ASHA 10"}, fee, {"", "ASHA  10[W]", "CLASS: VI B[W]", "08/04/2024", ""}, 1, nullptr},
        {"mnuinoutflowsummary", false, {}, flow,
         {"", "BANK OF X[W]", "06 APRIL 2024", "09 APRIL 2024", "ACCOUNT TOTAL[Y][R]", "", "TEACHER[W]",
          "09 APRIL 2024", "", "ELECTRICITY[W]", "06 APRIL 2024", "", "RENT[W]", "05 APRIL 2024", "", "GRAND TOTAL[K][R]",
          ""},
         1, "FrmReports_mnuinoutflowsummary"},
        {"mnurfres", true, {"V", "VI"}, "FEE RECEIPT SUMMARY FROM 01/04/2024 TO 30/04/2024",
         {"", "V [W]", "MINA  3", "", "V A[W]", "ASHA  1", "ASHA  1", "", "[R]", "RAVI  2", "RAVI  2", "NOSEX  7",
          "CLASS TOTAL[Y][R]", "", "VI B[W]", "ODD  5", "ASHA  10", "CLASS TOTAL[Y][R]", "", "GRAND TOTAL[Y][R]", ""},
         0, nullptr},
        {"mnuFrerow", false, {}, fee,
         {"1", "", "[R]", "2", "", "[R]", "3", "4", "", "[R]", "5", "", "[R]", "6", "7", "8", "", "[R]", "", "[R]", "9",
          "", "[Y][R]", ""},
         0,
         "FrmReports_mnuFrerow"},
        {"vouchertewise", false, {}, vch,
         {"", "05/04/2024[W]", "CPV1", "CRV1", "TOTAL[R]", "", "06/04/2024[W]", "JNL1", "JNL1", "TOTAL[R]", "",
          "09/04/2024[W]", "CPV2", "CON1", "CON1", "TOTAL[R]", "", "GRAND TOTAL[Y][R]", ""},
         0, nullptr},
        {"mnuinoutflowDetail", false, {}, vch,
         {"", "CASH PAYMENT[W]", "CPV1", "CPV2", "TOTAL[R]", "", "CASH RECEIPT[W]", "CRV1", "", "CONTRA[W]", "CON1", "CON1",
          "TOTAL[R]", "", "JOURNAL[W]", "JNL1", "JNL1", "TOTAL[R]", "", "GRAND TOTAL[Y][R]", ""},
         0, "FrmReports_mnuinoutflowDetail"},
        {"mnuvchdateper", false, {}, vch,
         {"CPV1", "CRV1", "JNL1", "JNL1", "CON1", "CON1", "CPV2", "", "GRAND TOTAL[Y][R]", ""}, 1, nullptr},
        {"mnuVctypevoucher", true, {"JOURNAL"}, vch, {"", "JOURNAL[W]", "JNL1", "JNL1", "TOTAL[R]", ""}, 0, nullptr},
        {"AccountVoucher", true, {"BANK OF X"}, vch, {"", "BANK OF X[W]", "JNL1", "CON1", "TOTAL[R]", ""}, 0, nullptr},
        {"mnuinoutaccount", true, {}, flow,
         {"", "BANK OF X[W]", "06 APRIL 2024", "09 APRIL 2024", "ACCOUNT SUMMARY[Y][R]", "", "ELECTRICITY[W]",
          "06 APRIL 2024", "", "RENT[W]", "05 APRIL 2024", "", "STUDENT A[W]", "05 APRIL 2024", "", "TEACHER[W]",
          "09 APRIL 2024", ""},
         1, "FrmReports_mnuinoutaccount"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(output::isGeneralReportBound(QString::fromLatin1(c.item)));
        period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        if (c.asks)
            options(c.ticks);
        choose(w, c.item);
        EXPECT_EQ(w->Label2->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(column(g), c.col0);
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->FixedCols(), c.fixedCols);
        if (c.picture)
            test::saveScreenshot(w, QString::fromLatin1(c.picture));
    }
    // The account summary's cash-group account: its deposit is a credit, its balance Cr.
    EXPECT_EQ(headings(g), (QStringList{"DATE / ACCOUNT NAME", "OPENING", "CR AMOUNT", "DR AMOUNT", "CLOSING"}));
    QStringList bank;
    for (int c = 1; c < 5; ++c)
        bank << g->TextMatrix(3, c);
    EXPECT_EQ(bank, (QStringList{"1000.00 Cr", "0.00", "40.00", "960.00 Cr"}));

    // Print Preview prints it under its title; Export To Excel exports it.
    EXPECT_EQ(printTitle([w] { w->choose(QStringLiteral("Mnusave")); }), QString::fromLatin1(flow));
    w->choose(QStringLiteral("Mnucancel"));
    const QString strings = exported();
    for (const char *t : {"INFLOW-OUTFLOW SUMMARY", "ACCOUNT SUMMARY", "BANK OF X", "960.00 Cr"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;
}

TEST_F(ReceiptReportScreens, EscRejectAWithheldRightAndAFailureLeaveTheWindowAsItWas)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    choose(w, "mnudatewisefeercpt");
    const QString title = w->Label2->text();
    const QStringList shown = column(w->MSHFlexGrid1);
    ASSERT_GT(shown.size(), 5);
    auto unchanged = [&] {
        EXPECT_EQ(w->Label2->text(), title);
        EXPECT_EQ(column(w->MSHFlexGrid1), shown);
    };
    // Esc in the period dialog: no option window follows, nothing changes.
    test::ModalWatch watch(QStringLiteral("SOPT"));
    for (const char *item : {"mnufeereceiptClass", "mnuinoutflowsummary", "mnuVctypevoucher"}) {
        period(QString(), QString());
        choose(w, item);
    }
    watch.stop();
    EXPECT_FALSE(watch.seen());
    unchanged();
    // Reject, confirmed, in the option window of the class, student, type, account and
    // account-summary reports.
    for (const char *item : {"mnufeereceiptClass", "mnufeereceiptStd", "mnurfres", "mnuVctypevoucher", "AccountVoucher",
                             "mnuinoutaccount"}) {
        SCOPED_TRACE(item);
        period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        options({}, false);
        choose(w, item);
        unchanged();
    }
    // Nothing to offer (no receipt in the period), accepted: nothing changes.
    period(QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
    options({});
    choose(w, "mnufeereceiptStd");
    unchanged();

    // A withheld right: said, and no dialog asked.
    withhold({{"mnuFreceiptRpt", 16, "Hidden"}, {"mnumultivoucher", 0, "Hidden"}});
    msgs->clear();
    choose(w, "mnufrecdatesummary");
    choose(w, "vouchertewise");
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???",
                                          "You Have No Right To Open This Screen ???"}));
    unchanged();
    // The shown report's right is withheld now: no print dialog, no export.
    msgs->clear();
    EXPECT_TRUE(printTitle([w] { w->choose(QStringLiteral("Mnusave")); }).isEmpty());
    w->choose(QStringLiteral("Mnucancel"));
    EXPECT_TRUE(exported().isEmpty());

    // A report that cannot be read says so once; the window keeps what it showed.
    cnn().exec(QStringLiteral("DROP TABLE Moneydetail1"));
    msgs->clear();
    period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    choose(w, "mnuFrerow");
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("FEE RECEIPT FROM 01/04/2024 TO 30/04/2024 Not Shown: ")))
        << msgs->texts().first().toStdString();
    unchanged();
}

TEST_F(ReceiptReportScreens, FittedHeadingsDatesAndAmountsShowWhole)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    const output::HeadingMeasure measure = output::measureInFont(g);
    for (const char *item : {"mnufrecdatesummary", "mnudatewisefeercpt"}) {
        SCOPED_TRACE(item);
        period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        choose(w, item);
        // The fee-head columns fitted to their headings show them whole in the headings'
        // font; every date and amount shows whole.
        QList<int> fitted;
        QStringList fittedHeads;
        for (int c = 0; c < g->Cols(); ++c)
            if (g->ColAlignment(c) == 7 && measure(g->TextMatrix(0, c)) > 1500) {
                fitted << c;
                fittedHeads << g->TextMatrix(0, c);
            }
        EXPECT_TRUE(fittedHeads.contains(QStringLiteral("ANNUAL CHARGES"))) << headings(g).join('|').toStdString();
        EXPECT_EQ(test::cutCells(g, fitted), QStringList());
    }
}

} // namespace

namespace {

// While a report works its progress window is drawn before the work starts, then
// stepped; once the grid is filled the keyboard is in it, and Esc reaches the window.
TEST_F(ReceiptReportScreens, TheProgressWindowIsDrawnFirstAndTheGridHasTheKeyboardAfter)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    QStringList events;
    picklists::setProgressObserver([&events](picklists::ProgressEvent e, int value) {
        events << (e == picklists::ProgressEvent::Painted ? QStringLiteral("P%1") : QStringLiteral("S%1")).arg(value);
    });
    period(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    choose(w, "mnuFrerow");
    picklists::setProgressObserver({});
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), QStringLiteral("P0")) << "not drawn before the work: " << events.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(events.filter(QStringLiteral("S")).size(), 1) << events.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(w->Label2->text(), QStringLiteral("FEE RECEIPT FROM 01/04/2024 TO 30/04/2024"));
    EXPECT_EQ(QApplication::focusWidget(), w->MSHFlexGrid1) << "the keyboard is not in the grid after the run";
    msgs->no();
    test::pressKey(Qt::Key_Escape);
    EXPECT_EQ(msgs->last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
}

// The bar of a report has one scale from its start: it never goes back, and its last
// step fills it, on a period with receipts and on one without.
TEST_F(ReceiptReportScreens, TheProgressNeverGoesBackAndEndsFull)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    for (const char *to : {"30/04/2024", "01/04/2024"})
        for (const char *item : {"mnuFrerow", "mnufrecdatesummary", "mnudatewisefeercpt", "mnuinoutflowsummary", "mnuvchdateper"}) {
            SCOPED_TRACE(std::string(item) + " to " + to);
            period(QStringLiteral("01/04/2024"), QString::fromLatin1(to));
            const test::ProgressSteps steps = test::progressSteps([&] { choose(w, item); });
            ASSERT_FALSE(steps.values.isEmpty());
            EXPECT_TRUE(steps.neverBack()) << steps.text().toStdString();
            EXPECT_EQ(steps.values.last(), 100) << steps.text().toStdString();
        }
}

} // namespace
