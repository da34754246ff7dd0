// The daily registers (fee receipts, money receipts, accounts status) in the daily
// register window, and the day-book chooser.

#include "AccountsFixture.h"

#include "accounts/cashbooks/BookWindow.h"
#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/cashbooks/Registers.h"
#include "common/ExportExcel.h"
#include "db/Connection.h"
#include "output/FrmDailyRegister.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::FrmDailyRegister;

// Two receipts on 14/06/2024 (the first with two items, the second with two lines for
// one fee head), one the day before; fee heads with and without a short name.
class DailyRegisters : public AccountsTest {
protected:
    // The base set-up comes first because exec and line write through its connection. Amounts in
    // the SQL text are in paise, so an Adjust of 50000 is expected back as 500.00, while line()
    // takes rupees as text.
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip raised in the base set-up ends that function alone, so this one has to look for
        // it and leave before it touches the database.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // Exports land in a folder that goes away with the fixture. TearDown takes the setting
        // back while the folder still exists.
        common::setExportFolder(exportDir_.path());
        exec("INSERT INTO Class (Classcode, Class) VALUES (1, 'I')");
        exec("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')");
        // A fee head with a short name is headed by it and one without by its full name: 601
        // becomes TUI, 602 ANNUAL CHARGE. Account 401 is neither pupil nor fee head and is there
        // for the accounts status.
        exec("INSERT INTO Party (Pcode, Pname, Acctype, Sname) VALUES (101, 'RAMAN KUMAR', 2, ''), "
             "(102, 'ANITA SHAH', 2, ''), (401, 'CITY STATIONERS', 5, ''), (601, 'TUITION FEE', 6, 'TUI'), "
             "(602, 'ANNUAL CHARGE', 6, '')");
        exec("INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Classcode, Sectioncode, Pcode) "
             "VALUES (1, 'RAMAN KUMAR', 'R-1', 2, 1, 1, 101), (2, 'ANITA SHAH', 'R-2', 1, 1, 1, 102)");
        exec("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Pcode) VALUES "
             "(71, '2024-06-14', 1, 1, 101), (72, '2024-06-14', 2, 1, 102), (70, '2024-06-13', 2, 1, 102)");
        exec("INSERT INTO Moneydetail (Sno, Tono, Type, Remarks, Todate) VALUES (71, 1, 'M', 'APR-24', '2024-04-30'), "
             "(71, 2, 'M', 'MAY-24', '2024-05-31'), (72, 3, 'M', 'APR-24', '2024-04-30'), (70, 4, 'M', 'MAR-24', '2024-03-31')");
        // Receipt 71 adds up to 50000 + 10000 for April and 50000 for May, 1100.00 in all. Receipt
        // 72 splits one head into 45000 and 5000, which must come back as a single 500.00. Receipt
        // 70 carries 700, or 7.00, on the day before.
        exec("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (71, 1, 'M', 601, 50000), "
             "(71, 1, 'M', 602, 10000), (71, 2, 'M', 601, 50000), (72, 3, 'M', 601, 45000), (72, 3, 'M', 601, 5000), "
             "(70, 4, 'M', 602, 700)");
        // These four lines feed the accounts status: account 401 has a credit of 50 before the day
        // and a debit of 400 on it, account 102 a credit on the day alone. The last line is the
        // other side of voucher 31, on account 1, which the picker must leave out.
        line(102, "2024-06-14", "SMADJ9", "0", "310");
        line(401, "2024-06-14", "31", "400", "0");
        line(401, "2024-06-10", "30", "0", "50");
        line(1, "2024-06-14", "31", "0", "400");
        // A register opened from its menu item starts on today, so today has to be the day that
        // holds the two receipts.
        Date::setToday(Date(2024, 6, 14));
    }
    void TearDown() override
    {
        common::setExportFolder(QString());
        AccountsTest::TearDown();
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    // Amounts are rupees as text, "310" being 310.00, and both sides are written, the unused one
    // as zero. The date is in ISO form.
    void line(int pcode, const char *date, const char *mno, const char *dr, const char *cr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(mno), Date::fromIso(QString::fromLatin1(date)), pcode,
                    Money::parse(QString::fromLatin1(dr)), Money::parse(QString::fromLatin1(cr))});
    }
    // Joins the cells of a row with bars so that a whole grid compares as a list of strings. An
    // empty row of ten columns therefore reads as nine bars.
    static QStringList rows(const accounts::BookGrid &g)
    {
        QStringList out;
        for (const auto &r : g.rows)
            out << r.cells.join(QLatin1Char('|'));
        return out;
    }
    static QStringList headings(const accounts::BookGrid &g)
    {
        QStringList out;
        for (const auto &c : g.columns)
            out << c.heading;
        return out;
    }
    // Reads a row from the widget and not from the computed grid. Row 0 holds the headings, so
    // computed row n is found at grid row n + 1.
    static QStringList gridRow(ui::FlexGrid *g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << g->TextMatrix(r, c);
        return cells;
    }
    QTemporaryDir exportDir_;
};

TEST_F(DailyRegisters, FeeReceiptRegister)
{
    // Receipt 71 has two items and takes two rows, the pupil's cells filled on the first alone,
    // then a bill total of 600.00 + 500.00 = 1100.00. Receipt 72 has one item and so no bill
    // total. The day total is 1100.00 + 500.00 = 1600.00.
    const auto g = accounts::DailyFeeReceiptRegister(cnn(), Date(2024, 6, 14));
    EXPECT_EQ(headings(g), (QStringList{"STUDENT NAME", "ADM NO", "REGD NO", "CLASS", "ROLL NO", "RCP NO", "V/S FEE MONTH",
                                        "ANNUAL CHARGE", "TUI", "TOTAL"}));
    EXPECT_EQ(rows(g), (QStringList{"|||||||||",
                                    "RAMAN KUMAR|1|R-1|I A|2|71|APR-24|100.00|500.00|600.00",
                                    "||||||MAY-24|0.00|500.00|500.00",
                                    "BILL TOTAL|||||||100.00|1000.00|1100.00",
                                    "ANITA SHAH|2|R-2|I A|1|72|APR-24|0.00|500.00|500.00",
                                    "|||||||||",
                                    "DAY TOTAL|||||||100.00|1500.00|1600.00",
                                    "|||||||||"}));
    // The kind marks a total row apart from its text. Counting the empty row at the top as 0, the
    // bill total is row 3 and the day total row 6.
    EXPECT_EQ(g.rows[3].kind, accounts::BookRowKind::GroupTotal);
    EXPECT_EQ(g.rows[6].kind, accounts::BookRowKind::GrandTotal);
    // A day without receipts: the fixed columns and TOTAL over two empty rows.
    const auto none = accounts::DailyFeeReceiptRegister(cnn(), Date(2024, 6, 15));
    EXPECT_EQ(none.columns.size(), 8);
    EXPECT_EQ(none.rows.size(), 2u);
    // One receipt, one description: no total rows.
    const auto one = accounts::DailyFeeReceiptRegister(cnn(), Date(2024, 6, 13));
    // Fee columns follow the heads of the day's own receipts: on the 13th there is ANNUAL CHARGE
    // but no TUI, which leaves nine columns and eight bars in an empty row.
    EXPECT_EQ(rows(one), (QStringList{"||||||||", "ANITA SHAH|2|R-2|I A|1|70|MAR-24|7.00|7.00", "||||||||"}));
}

TEST_F(DailyRegisters, MoneyReceiptRegister)
{
    // This register has one row for a receipt however many items it holds, so the April and May
    // items of receipt 71 merge into 1000.00 under TUI. The admission number follows the name in
    // the same cell, and there is no empty row at the top.
    const auto g = accounts::DailyMoneyReceiptRegister(cnn(), Date(2024, 6, 14));
    EXPECT_EQ(headings(g), (QStringList{"STUDENT NAME", "CLASS", "RECEIPT NO", "ANNUAL CHARGE", "TUI", "TOTAL"}));
    EXPECT_EQ(rows(g), (QStringList{"RAMAN KUMAR 1|I|71|100.00|1000.00|1100.00", "ANITA SHAH 2|I|72|0.00|500.00|500.00", "|||||",
                                    "GRAND TOTAL|||100.00|1500.00|1600.00", "|||||"}));
    EXPECT_GE(g.columns[3].widthTw, 1500);
}

// The money receipt register from its menu item; Ctrl+D to another day keeps the kind;
// the export's title; Esc No and Yes; the fee receipt register's print is the day's report.
TEST_F(DailyRegisters, RegisterWindow)
{
    auto &reg = ui::ScreenRegistry::instance();
    reg.open(QString::fromLatin1(accounts::kDailyMoneyReceiptKey));
    settle();
    // With false the call looks for the register window without making one, which is why the same
    // call can show at the end of the test that the window is gone.
    auto *w = FrmDailyRegister::shared(false);
    ASSERT_NE(w, nullptr);
    showWindow(w);
    EXPECT_EQ(w->kind(), QStringLiteral("MONEY RECEIPT"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Money Receipt Detail"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("14 June 2024"));
    EXPECT_EQ(gridRow(w->MSHFlexGrid1, 1).join(QLatin1Char('|')), QStringLiteral("RAMAN KUMAR 1|I|71|100.00|1000.00|1100.00"));
    saveScreenshot(w, QStringLiteral("FrmDailyRegister"));
    // The answer is set up before the key press that brings up the dialog, since the dialog holds
    // the input once it is open.
    whenModal(QStringLiteral("Frmaskdailydate"), [](QWidget *d) {
        auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        box->setText(QStringLiteral("13/06/2024"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
    settle();
    // The other day is shown in the same window, so the pointer taken above stays good for the
    // checks that follow.
    ASSERT_EQ(FrmDailyRegister::shared(false), w);
    EXPECT_EQ(w->kind(), QStringLiteral("MONEY RECEIPT"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("13 June 2024"));
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("70"));
    const QString file = w->exportRegister();
    ASSERT_FALSE(file.isEmpty());
    QProcess unzip;
    // An xlsx file is a zip archive that keeps its cell texts in this one member. The test needs
    // the unzip program on the path; without it the output is empty and the title is not found.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("Money Receipt Detail [ 13 June 2024 ]")));

    // The fee receipt register: its print is the report of the day it shows.
    QList<Date> printed;
    // The stub writes into a local list by reference, so it has to be taken out again before the
    // test ends.
    output::setDailyRegisterPrint(QStringLiteral("DFEE RECEIPT"), [&](const Date &d) { printed << d; });
    // The open window changes its kind from money receipts to fee receipts, and w is used on for
    // it.
    accounts::ShowDailyFeeReceiptRegister(QStringLiteral("14/06/2024"), 0);
    settle();
    EXPECT_EQ(w->kind(), QStringLiteral("DFEE RECEIPT"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("Students Fee Receipt Detail As On 14/06/24"));
    w->action(QStringLiteral("mnuPreview"))->trigger();
    EXPECT_EQ(printed, QList<Date>({Date(2024, 6, 14)}));
    output::setDailyRegisterPrint(QStringLiteral("DFEE RECEIPT"), {});

    msgs->clear();
    msgs->no();
    pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
    settle();
    ASSERT_EQ(FrmDailyRegister::shared(false), w);
    msgs->yes();
    pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
    settle();
    // A window closed with a deferred delete lives until that event is delivered, so it is sent
    // here by hand before the window is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDailyRegister::shared(false), nullptr);
    EXPECT_EQ(msgs->texts(), (QStringList{"Reject  !!!\rAre you Sure ?", "Reject  !!!\rAre you Sure ?"}));
}

// The fee receipt register from its menu item: fee heads whose names are wider than
// their columns show them whole over two heading lines, the columns as wide as before.
TEST_F(DailyRegisters, FeeHeadHeadingsShowWholeOverTwoLines)
{
    // None of the four has a short name, so the full names become the headings.
    exec("INSERT INTO Party (Pcode, Pname, Acctype, Sname) VALUES (603, 'CAUTION MONEY', 6, ''), "
         "(604, 'EXAMINATION FEE', 6, ''), (605, 'SMART CLASS FEE', 6, ''), (606, 'DEVELOPMENT CHARGES', 6, '')");
    // A head gets a column once a receipt of the day carries it, so each new head is given an
    // amount on receipt 72, which is dated today.
    exec("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (72, 3, 'M', 603, 100000), "
         "(72, 3, 'M', 604, 30000), (72, 3, 'M', 605, 20000), (72, 3, 'M', 606, 150000)");
    auto &reg = ui::ScreenRegistry::instance();
    reg.open(QString::fromLatin1(accounts::kDailyFeeReceiptKey));
    settle();
    auto *w = FrmDailyRegister::shared(false);
    ASSERT_NE(w, nullptr);
    showWindow(w);
    settle();
    ui::FlexGrid *g = w->MSHFlexGrid1;
    QStringList heads;
    for (int c = 0; c < g->Cols(); ++c)
        heads << g->TextMatrix(0, c);
    // The heading cells are compared with the exact names, so folding over two lines must not
    // change the text in the cell.
    for (const char *h : {"CAUTION MONEY", "EXAMINATION FEE", "SMART CLASS FEE", "DEVELOPMENT CHARGES"})
        EXPECT_TRUE(heads.contains(QString::fromLatin1(h))) << h << " in " << heads.join('|').toStdString();
    EXPECT_EQ(cutHeadings(g), QStringList());
    saveScreenshot(w, QStringLiteral("FrmDailyRegister-FeeReceipt"));
}

// Today's accounts status from its Day Book item: the day asked, the accounts picked
// (the cash account never offered), their status with the summary row.
TEST_F(DailyRegisters, AccountsStatus)
{
    QStringList offered;
    whenModal(QStringLiteral("Frmaskdailydate"), [&](QWidget *d) {
        auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        box->setText(QStringLiteral("14/06/2024"));
        // The account picker opens out of the day dialog, so its answer is set up inside the first
        // one, before the Return that accepts the day.
        whenModal(QStringLiteral("SOPT"), [&](QWidget *sopt) {
            auto *list = find<QListWidget>(sopt, QStringLiteral("List1"));
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            // The offered names are read before the list is answered. The second Return goes to
            // whatever control has the focus after the first.
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(box, Qt::Key_Return);
    });
    ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kAccountsStatusKey));
    settle();
    EXPECT_EQ(offered, (QStringList{"ANITA SHAH", "CITY STATIONERS"}));
    auto *w = FrmDailyRegister::shared(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind(), QStringLiteral("DACSTATUS"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("TODAY'S ACCOUNTS STATUS"));
    const auto g = accounts::TodaysAccountsStatus(cnn(), Date(2024, 6, 14), {102, 401});
    // The columns run opening, credits, debits, closing. CITY STATIONERS opens at 50.00 Cr and is
    // debited 400.00, which gives 350.00 Dr. The summary nets both accounts: 50.00 + 310.00 -
    // 400.00 leaves 40.00 Dr.
    EXPECT_EQ(rows(g), (QStringList{"||||", "ANITA SHAH|0.00 Cr|310.00|0.00|310.00 Cr",
                                    "CITY STATIONERS|50.00 Cr|0.00|400.00|350.00 Dr", "||||",
                                    "ACCOUNT SUMMARY|50.00 Cr|310.00|400.00|40.00 Dr", "||||"}));
    EXPECT_EQ(gridRow(w->MSHFlexGrid1, 5).join(QLatin1Char('|')), QStringLiteral("ACCOUNT SUMMARY|50.00 Cr|310.00|400.00|40.00 Dr"));
    // One account: no summary.
    EXPECT_EQ(rows(accounts::TodaysAccountsStatus(cnn(), Date(2024, 6, 14), {401})),
              (QStringList{"||||", "CITY STATIONERS|50.00 Cr|0.00|400.00|350.00 Dr", "||||"}));
}

// The chooser: twelve day books; Enter opens the cash in hand book, Esc nothing, the
// money receipt register by its place.
TEST_F(DailyRegisters, DayBookChooser)
{
    auto &reg = ui::ScreenRegistry::instance();
    EXPECT_EQ(accounts::dayBookChoices().size(), 12);
    // Esc is tried first, while the cash book has not been opened yet; after the Enter case its
    // absence could no longer be shown.
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) { QTest::keyClick(find<QListWidget>(w, QStringLiteral("List1")), Qt::Key_Escape); });
    reg.open(QString::fromLatin1(accounts::kDayBookChooserKey));
    settle();
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(accounts::kDailyCashBookKey)), nullptr);
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) { QTest::keyClick(find<QListWidget>(w, QStringLiteral("List1")), Qt::Key_Return); });
    reg.open(QString::fromLatin1(accounts::kDayBookChooserKey));
    settle();
    EXPECT_NE(qobject_cast<accounts::BookWindow *>(reg.openInstance(QString::fromLatin1(accounts::kDailyCashBookKey))), nullptr);
    // The list starts on its first place, so ten steps down reach the eleventh choice.
    whenModal(QStringLiteral("FrmAskoption"), [](QWidget *w) {
        auto *list = find<QListWidget>(w, QStringLiteral("List1"));
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    reg.open(QString::fromLatin1(accounts::kDayBookChooserKey));
    settle();
    ASSERT_NE(FrmDailyRegister::shared(false), nullptr);
    EXPECT_EQ(FrmDailyRegister::shared(false)->kind(), QStringLiteral("MONEY RECEIPT"));
}

} // namespace
} // namespace raridi::test
