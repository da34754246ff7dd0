// The cash books: the day's and the period's book computed on a small ledger, the
// screens driven through their widgets, their prints and exports.

#include "AccountsFixture.h"

#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/CashKept.h"
#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/ModPartymaster.h"
#include "accounts/Postings.h"
#include "accounts/ledgers/AccountLedger.h"
#include "common/ExportExcel.h"
#include "db/Connection.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace raridi::test {
namespace {

using accounts::BookPage;
using accounts::BookRowKind;
using accounts::BookWindow;

// The cash book's ledger, on the settings a new data file gets: the cash account's
// opening line, a receipt and a payment before the day, and on 14/06/2024 student receipts (by
// adjustment references "...10" and "...9", two equal lines), entered vouchers paid to a
// supplier and an employee, a receipt from the employee, a negative expense line, and
// a student line that also has a voucher header.
class CashBooks : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        common::setExportFolder(exportDir_.path());
        exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'RAMAN KUMAR', 2), (102, 'ANITA SHAH', 2), "
             "(301, 'MEENA IYER', 3), (401, 'CITY STATIONERS', 5), (801, 'ELECTRICITY', 8), (1101, 'PETTY CASH', 11)");
        exec("INSERT INTO Moneydetail (Sno, Fromno) VALUES (69, 'MADJ5'), (70, 'MADJ9'), (71, 'MADJ10'), (72, 'MADJ11')");
        line(1, "2024-04-01", "OPBAL1", "1000", "0");
        line(101, "2024-06-10", "SMFEE9", "500", "0");   // a demand bill: no cash
        line(101, "2024-06-10", "SMADJ5", "0", "300");
        voucher("20", "2024-06-12");
        line(801, "2024-06-12", "20", "100", "0");
        line(1, "2024-06-12", "20", "0", "100");
        line(101, "2024-06-14", "SMADJ10", "0", "200");
        line(102, "2024-06-14", "SMADJ9", "0", "150");
        line(102, "2024-06-14", "SMADJ11", "0", "50");
        line(102, "2024-06-14", "SMADJ11", "0", "50");
        voucher("31", "2024-06-14");
        line(401, "2024-06-14", "31", "400", "0");
        line(1, "2024-06-14", "31", "0", "400");
        voucher("32", "2024-06-14");
        line(301, "2024-06-14", "32", "120", "0");
        line(1101, "2024-06-14", "32", "0", "120"); // a cash account: never listed
        voucher("33", "2024-06-14");
        line(301, "2024-06-14", "33", "0", "80");
        voucher("34", "2024-06-14");
        line(801, "2024-06-14", "34", "-30", "0");
        voucher("35", "2024-06-14");
        line(102, "2024-06-14", "35", "0", "60");
        Date::setToday(Date(2024, 6, 14));
    }
    void TearDown() override
    {
        common::setExportFolder(QString());
        AccountsTest::TearDown();
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    // A line and a voucher header as a save writes them, telling the cash books' kept
    // days as the saves do.
    void line(int pcode, const char *date, const char *mno, const char *dr, const char *cr)
    {
        const Date day = Date::fromIso(QString::fromLatin1(date));
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) VALUES "
                                  "(?, ?, ?, ?, ?, 0)"),
                   {QString::fromLatin1(mno), day, pcode, Money::parse(QString::fromLatin1(dr)), Money::parse(QString::fromLatin1(cr))});
        accounts::cashChangedForReference(cnn(), QString::fromLatin1(mno), day);
    }
    void voucher(const char *mno, const char *date)
    {
        const Date day = Date::fromIso(QString::fromLatin1(date));
        cnn().exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype) VALUES (?, ?, 1)"), {QString::fromLatin1(mno), day});
        accounts::cashChangedForReference(cnn(), QString::fromLatin1(mno), day);
    }
    void employeesTogether(bool on)
    {
        cnn().exec(QStringLiteral("DELETE FROM Operator WHERE UserName = 'CLERK'"));
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Empindbook) VALUES (5, 'CLERK', 1, ?)"),
                   {on ? 1 : 0});
    }
    static QStringList rows(const accounts::BookGrid &g)
    {
        QStringList out;
        for (const auto &r : g.rows)
            out << r.cells.join(QLatin1Char('|'));
        return out;
    }
    static QStringList gridRows(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    BookWindow *open(const char *key)
    {
        auto *w = qobject_cast<BookWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    QString exportedStrings(const QString &file)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    int exportedFiles() { return int(QDir(exportDir_.path()).entryList({QStringLiteral("*.xlsx")}).size()); }

    QTemporaryDir exportDir_;
};

// The day's book: lists, totals and balances, with and without the employees summed.
TEST_F(CashBooks, DailyBook)
{
    struct Case {
        const char *what;
        Date day;
        bool together;
        QStringList receipts, payments;
        const char *received, *paid, *opening, *closing;
    };
    const Case cases[] = {
        {"the employees listed one by one", Date(2024, 6, 14), false,
         {"MEENA IYER|33|80.00", "ANITA SHAH|35|60.00", "ANITA SHAH|RCP::70|150.00", "RAMAN KUMAR|RCP::71|200.00",
          "ANITA SHAH|RCP::72|50.00", "ANITA SHAH|RCP::72|50.00"},
         {"CITY STATIONERS|31|400.00", "MEENA IYER|32|120.00"},
         "590.00", "520.00", "1200.00 Dr", "1300.00 Dr"},
        {"the employees summed last", Date(2024, 6, 14), true,
         {"ANITA SHAH|35|60.00", "ANITA SHAH|RCP::70|150.00", "RAMAN KUMAR|RCP::71|200.00", "ANITA SHAH|RCP::72|50.00",
          "ANITA SHAH|RCP::72|50.00", "OTHERS||80.00"},
         {"CITY STATIONERS|31|400.00", "OTHERS||120.00"},
         "590.00", "520.00", "1200.00 Dr", "1300.00 Dr"},
        {"the next day opens with the day's closing", Date(2024, 6, 15), false, {}, {}, "0.00", "0.00", "1300.00 Dr",
         "1300.00 Dr"},
        {"before every line: the opening line", Date(2024, 3, 31), false, {}, {}, "0.00", "0.00", "1000.00 Dr",
         "1000.00 Dr"},
    };
    // A day's book plans its reads once for any day on PostgreSQL; the session's other
    // statements keep the server's own planning.
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    const auto planning = [this] { return cnn().scalar(QStringLiteral("SHOW plan_cache_mode")).toString(); };
    const QString serverPlanning = pg ? planning() : QString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BookPage page = accounts::DailyCashBook(cnn(), c.day, c.together);
        ASSERT_TRUE(page.ok()) << page.failure.toStdString();
        ASSERT_EQ(page.grids.size(), 2u);
        EXPECT_EQ(rows(page.grids[0]), c.receipts);
        EXPECT_EQ(rows(page.grids[1]), c.payments);
        EXPECT_EQ(page.grids[0].total.toString(), QString::fromLatin1(c.received));
        EXPECT_EQ(page.grids[1].total.toString(), QString::fromLatin1(c.paid));
        EXPECT_EQ(page.openingText(), QString::fromLatin1(c.opening));
        EXPECT_EQ(page.closingText(), QString::fromLatin1(c.closing));
        if (c.together) {
            EXPECT_TRUE(page.grids[0].rows.back().reference.isEmpty()) << "OTHERS opens nothing";
        }
    }
    // Every day's closing is the next day's opening, whatever lies in between.
    for (Date d(2024, 6, 9); d <= Date(2024, 6, 16); d = d.addDays(1))
        EXPECT_EQ(accounts::DailyCashBook(cnn(), d, false).closingText(),
                  accounts::DailyCashBook(cnn(), d.addDays(1), false).openingText())
            << d.toString().toStdString();
    if (pg) {
        EXPECT_EQ(planning(), serverPlanning);
    }
}

// The cash in hand before a day comes from the days the books keep; every save that
// changes what was cash on a kept day, whichever day and month it touches, has the days
// read again from there. Before each save the days are kept through 05/08/2024; after
// it every day's cash in hand is what summing the whole ledger gives.
TEST_F(CashBooks, KeptDaysFollowTheSaves)
{
    using accounts::LineMatch;
    // The ledger summed line by line: inside a transaction the kept days are only read,
    // and these are let go first.
    const auto summed = [this](const Date &cutoff) {
        db::Transaction tx(cnn());
        cnn().exec(QStringLiteral("UPDATE CashBookKept SET Upto = NULL"));
        const Money cash = accounts::cashInHandBefore(cnn(), cutoff);
        tx.rollback();
        return cash;
    };
    const auto receipt = [this](const Date &day, int rupees) {
        accounts::post(cnn(), {.account = 101, .reference = QStringLiteral("MADJ20"), .date = day, .credit = Money::fromRupees(rupees)},
                       LineMatch::Account);
    };
    struct Step {
        const char *what;
        std::function<void()> save;
        int julyChange; // what the cash in hand before 01/07/2024 gains, in rupees
    };
    const Step steps[] = {
        {"a June receipt saved in August", [&] { receipt(Date(2024, 6, 20), 45); }, 45},
        {"the receipt moved into July", [&] { receipt(Date(2024, 7, 2), 45); }, -45},
        {"the receipt back in June, its amount changed", [&] { receipt(Date(2024, 6, 30), 70); }, 70},
        {"the receipt removed", [&] { accounts::removeLine(cnn(), QStringLiteral("MADJ20"), LineMatch::Reference); }, -70},
        {"a June voucher removed", [&] { accounts::removeVoucherLines(cnn(), QStringLiteral("31")); }, 400},
        // Her receipts (150, 50 and 50) are no student postings any more; her voucher's
        // credit (60) stays cash.
        {"a student moved out of the student group",
         [&] {
             accounts::AccountValues v;
             v.code = 102;
             v.name = QStringLiteral("ANITA SHAH");
             v.group = 8;
             accounts::StoreAccountValues(cnn(), v);
         },
         -250},
    };
    const Date days[] = {Date(2024, 4, 1), Date(2024, 6, 11), Date(2024, 6, 14), Date(2024, 6, 15), Date(2024, 6, 30),
                         Date(2024, 7, 1), Date(2024, 7, 3),  Date(2024, 8, 5),  Date(2024, 8, 6)};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const Money july = accounts::cashInHandBefore(cnn(), Date(2024, 7, 1));
        EXPECT_EQ(accounts::cashInHandBefore(cnn(), Date(2024, 8, 6)), summed(Date(2024, 8, 6)));
        auto kept = cnn().query(QStringLiteral("SELECT Upto FROM CashBookKept"));
        ASSERT_TRUE(kept.next());
        ASSERT_EQ(kept.date(0), Date(2024, 8, 6)) << "the days are kept through the day before";
        {
            db::Transaction tx(cnn());
            step.save();
            tx.commit();
        }
        EXPECT_EQ(accounts::cashInHandBefore(cnn(), Date(2024, 7, 1)), july + Money::fromRupees(step.julyChange));
        for (const Date &d : days)
            EXPECT_EQ(accounts::cashInHandBefore(cnn(), d), summed(d)) << d.toString().toStdString();
        EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 6, 30), false).closingText(),
                  accounts::DailyCashBook(cnn(), Date(2024, 7, 1), false).openingText());
    }
}

// Where receipts and payments meet, the balance is "0.00 Dr"; beyond, the excess is Cr.
TEST_F(CashBooks, ZeroSideAndCredit)
{
    exec("DELETE FROM Voucherdetail");
    line(101, "2024-06-01", "SMADJ5", "0", "100");
    voucher("40", "2024-06-01");
    line(401, "2024-06-01", "40", "100", "0");
    voucher("41", "2024-06-02");
    line(401, "2024-06-02", "41", "150", "0");
    EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 6, 1), false).closingText(), QStringLiteral("0.00 Dr"));
    EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 6, 2), false).closingText(), QStringLiteral("150.00 Cr"));
    // The cash account's opening line counts on either side: a year may open with
    // cash in hand or with more paid than was there.
    line(1, "2024-04-01", "OPBAL1", "0", "500");
    EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 3, 31), false).openingText(), QStringLiteral("500.00 Cr"));
    EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 6, 2), false).closingText(), QStringLiteral("650.00 Cr"));
    exec("UPDATE Voucherdetail SET Dramount = 120000 WHERE Mno = 'OPBAL1'");
    EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 3, 31), false).openingText(), QStringLiteral("700.00 Dr"));
    EXPECT_EQ(accounts::PeriodCashBook(cnn(), Date(2024, 6, 1), Date(2024, 6, 2)).closingText(),
              QStringLiteral("550.00 Dr"));
}

// Only documents that took money are cash received: a fee discount entry, a
// student's opening balance and her opening dues (an advance entered on the admission
// screen's opening-balance grid, a carried line taken out there) credit the student with
// no money, on the day's book, the period's and the printed one alike.
TEST_F(CashBooks, DiscountsAndOpeningBalancesAreNoCash)
{
    const BookPage before = accounts::DailyCashBook(cnn(), Date(2024, 6, 14), false);
    const BookPage periodBefore = accounts::PeriodCashBook(cnn(), Date(2024, 4, 1), Date(2024, 6, 30));
    line(101, "2024-06-14", "SFDIS7", "0", "250");
    line(102, "2024-06-14", "sfdis8", "0", "30");
    line(102, "2024-04-01", "OPBAL102", "0", "400");
    line(101, "2024-06-14", "SOPDUE7", "0", "120");
    line(102, "2024-04-01", "sopdue8", "0", "60");
    line(101, "2024-06-14", "SSALE3", "0", "75"); // a sale paid at the counter is cash
    const BookPage after = accounts::DailyCashBook(cnn(), Date(2024, 6, 14), false);
    ASSERT_TRUE(after.ok()) << after.failure.toStdString();
    QStringList receipts = rows(before.grids[0]) << QStringLiteral("RAMAN KUMAR|SALE::3|75.00"), listed = rows(after.grids[0]);
    receipts.sort();
    listed.sort();
    EXPECT_EQ(listed, receipts);
    EXPECT_EQ(after.grids[0].total.toString(), QStringLiteral("665.00"));
    EXPECT_EQ(after.openingText(), before.openingText());
    EXPECT_EQ(after.closingText(), QStringLiteral("1375.00 Dr"));
    const BookPage period = accounts::PeriodCashBook(cnn(), Date(2024, 4, 1), Date(2024, 6, 30));
    EXPECT_EQ(period.openingText(), periodBefore.openingText());
    EXPECT_EQ(period.closingText(), QStringLiteral("1375.00 Dr"));
    EXPECT_EQ(period.grids[0].total, periodBefore.grids[0].total + Money::fromRupees(75));
    // The printed book lists what the screen lists.
    const accounts::BookPrintJob job = accounts::cashBookPrintJob(after);
    auto printed = cnn().query(job.statements.at(0), job.params.at(0));
    Money total;
    while (printed.next())
        total += printed.money(3);
    EXPECT_EQ(total, after.grids[0].total);
}

// Days that a desktop of an earlier release kept by its rule (it counted a pupil's
// opening-due credit as cash) hold no longer here: at the file's first opening, and
// again after that desktop kept them on a day both releases work on the file, the books
// count them again by this rule.
TEST_F(CashBooks, DaysKeptByAnEarlierRuleAreCountedAgain)
{
    line(101, "2024-06-14", "SOPDUE7", "0", "120");
    const BookPage right = accounts::DailyCashBook(cnn(), Date(2024, 6, 20), false);
    ASSERT_TRUE(right.ok()) << right.failure.toStdString();
    for (int kept = 0; kept < 2; ++kept) {
        SCOPED_TRACE(kept);
        // As the earlier release keeps them: the student group itself in the kept row,
        // and 120.00 more cash from the 14th on.
        exec("UPDATE CashBookKept SET Studentgroup = (SELECT StudentAccno FROM Raridi)");
        exec("UPDATE CashBookDay SET Closing = Closing + 12000 WHERE Cashday >= '2024-06-14'");
        exec("INSERT INTO CashBookDay (Cashday, Received, Paid, Closing) SELECT '2024-06-14', 12000, 0, "
             "COALESCE((SELECT Closing FROM CashBookDay WHERE Cashday < '2024-06-14' ORDER BY Cashday DESC LIMIT 1), 0) "
             "+ 12000 WHERE NOT EXISTS (SELECT 1 FROM CashBookDay WHERE Cashday = '2024-06-14')");
        EXPECT_EQ(accounts::DailyCashBook(cnn(), Date(2024, 6, 20), false).openingText(), right.openingText());
        EXPECT_EQ(accounts::PeriodCashBook(cnn(), Date(2024, 6, 1), Date(2024, 6, 20)).closingText(), right.closingText());
    }
}

// The period's book: a heading row for each day in each list, February 2024 whole.
TEST_F(CashBooks, PeriodBook)
{
    exec("DELETE FROM Voucherdetail WHERE Mno <> 'OPBAL1'");
    line(101, "2024-02-01", "SMADJ9", "0", "100");
    line(102, "2024-02-01", "SMADJ10", "0", "40");
    voucher("50", "2024-02-29");
    line(401, "2024-02-29", "50", "70", "0");
    line(102, "2024-02-29", "SMADJ11", "0", "25");
    line(102, "2024-03-01", "SMADJ5", "0", "999"); // after the period
    line(101, "2024-01-31", "SMADJ5", "0", "5");   // before it
    const BookPage page = accounts::PeriodCashBook(cnn(), Date(2024, 2, 1), Date(2024, 2, 29));
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    EXPECT_EQ(page.dayCaption(), QStringLiteral("01/02/2024 - 29/02/2024"));
    EXPECT_EQ(rows(page.grids[0]), (QStringList{"01/02/2024||", "RAMAN KUMAR|RCP::70|100.00", "ANITA SHAH|RCP::71|40.00",
                                                "29/02/2024||", "ANITA SHAH|RCP::72|25.00"}));
    EXPECT_EQ(page.grids[0].rows[0].kind, BookRowKind::DayHeading);
    EXPECT_EQ(rows(page.grids[1]), (QStringList{"29/02/2024||", "CITY STATIONERS|50|70.00"}));
    EXPECT_EQ(page.openingText(), QStringLiteral("1005.00 Dr"));
    EXPECT_EQ(page.closingText(), QStringLiteral("1100.00 Dr"));
    EXPECT_EQ(page.grids[0].total.toString(), QStringLiteral("165.00"));
    // A first day after the last: no lines, each balance at its own day.
    const BookPage back = accounts::PeriodCashBook(cnn(), Date(2024, 3, 2), Date(2024, 1, 31));
    EXPECT_TRUE(back.grids[0].rows.empty());
    EXPECT_EQ(back.openingText(), QStringLiteral("2099.00 Dr"));
    EXPECT_EQ(back.closingText(), QStringLiteral("1005.00 Dr"));
}

// The order of references: numbers by value wherever they stand, the rest as text.
TEST(BookOrder, NumbersCompareAsNumbers)
{
    struct Case {
        const char *a, *b;
        int order;
    };
    const Case cases[] = {
        {"RCP::9", "RCP::10", -1},  {"9", "10", -1},          {"RCP::100", "RCP::99", 1},
        {"RCP::", "RCP::1", -1},    {"31", "RCP::7", -1},     {"BRC2/7", "BRC10/1", -1},
        {"BRC2/7", "BRC2/10", -1},  {"RCP::08", "RCP::8", -1}, {"RCP::8", "RCP::8", 0},
        {"ABC", "ABD", -1},         {"", "", 0},               {"X18446744073709551616", "X9", 1},
        {"A5", "A:", -1},           {"A5", "A/", 1},           {"A0", "A", 1},
        {"A0", "A00", -1},          {"A007B", "A7A", 1},       {"1A2B3", "1A2B10", -1},
        {"0", "", 1},               {"RCP::0", "RCP::", 1},    {"R9X", "R10", -1},
    };
    // A long list sorts by each text's key made once, then by the text: the same order.
    auto byKey = [](const QString &a, const QString &b) {
        const int k = QString::compare(accounts::numberedKey(a), accounts::numberedKey(b), Qt::CaseSensitive);
        const int c = k != 0 ? k : QString::compare(a, b, Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(accounts::compareNumbered(a, b), c.order);
        EXPECT_EQ(accounts::compareNumbered(b, a), -c.order);
        EXPECT_EQ(byKey(a, b), c.order);
        EXPECT_EQ(byKey(b, a), -c.order);
    }
}

// Receipt and voucher numbers are ordered as numbers within a day, in the day's book
// and the period's alike: receipt 9 before 10 and 100, voucher 8 before 12.
TEST_F(CashBooks, NumbersInNumberOrder)
{
    exec("DELETE FROM Voucherdetail WHERE Mno <> 'OPBAL1'");
    exec("INSERT INTO Moneydetail (Sno, Fromno) VALUES (9, 'MADJ30'), (10, 'MADJ31'), (100, 'MADJ32')");
    line(101, "2024-05-02", "SMADJ32", "0", "3");  // receipt 100
    line(101, "2024-05-02", "SMADJ31", "0", "2");  // receipt 10
    line(102, "2024-05-02", "SMADJ30", "0", "1");  // receipt 9
    voucher("12", "2024-05-02");
    line(801, "2024-05-02", "12", "7", "0");
    voucher("8", "2024-05-02");
    line(801, "2024-05-02", "8", "5", "0");
    voucher("11", "2024-05-02"); // a voucher's receipt among the receipts' numbers
    line(801, "2024-05-02", "11", "0", "4");
    const QStringList receipts{"ELECTRICITY|11|4.00", "ANITA SHAH|RCP::9|1.00", "RAMAN KUMAR|RCP::10|2.00",
                               "RAMAN KUMAR|RCP::100|3.00"};
    const QStringList payments{"ELECTRICITY|8|5.00", "ELECTRICITY|12|7.00"};
    const BookPage day = accounts::DailyCashBook(cnn(), Date(2024, 5, 2), false);
    ASSERT_TRUE(day.ok()) << day.failure.toStdString();
    EXPECT_EQ(rows(day.grids[0]), receipts);
    EXPECT_EQ(rows(day.grids[1]), payments);
    const BookPage period = accounts::PeriodCashBook(cnn(), Date(2024, 5, 1), Date(2024, 5, 31));
    ASSERT_TRUE(period.ok()) << period.failure.toStdString();
    EXPECT_EQ(rows(period.grids[0]), QStringList{"02/05/2024||"} + receipts);
    EXPECT_EQ(rows(period.grids[1]), QStringList{"02/05/2024||"} + payments);
}

// A period of more adjustments, and of more students, than are looked up one by one:
// each adjustment's receipt is still the lowest of its receipt items, none for one that
// no item carries, each line under its own student's name, the receipts in number
// order; the cash account's ledger shows the same receipts.
TEST_F(CashBooks, ManyReceiptsOfAPeriod)
{
    exec("DELETE FROM Voucherdetail WHERE Mno <> 'OPBAL1'");
    {
        db::Batch students(cnn(), QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"));
        db::Batch items(cnn(), QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (?, ?)"));
        db::Batch lines(cnn(), QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) "
                                              "VALUES (?, ?, ?, ?, ?, 0)"));
        for (int s = 0; s < 600; ++s)
            students.add({5000 + s, QStringLiteral("STUDENT %1").arg(s)});
        for (int k = 1; k <= 1200; ++k) {
            if (k != 7)
                items.add({3000 - k, QStringLiteral("MADJ%1").arg(k + 100)});
            const QString mno = QStringLiteral("SMADJ%1").arg(k + 100);
            lines.add({mno, Date(2024, 7, 1), k == 1200 ? 101 : 5000 + k % 600, Money(), Money::fromRupees(k)});
            lines.add({mno, Date(2024, 7, 1), 1, Money::fromRupees(k), Money()}); // the cash account's side
        }
        items.add({5, QStringLiteral("MADJ150")}); // a second item of the 50th: the lowest counts
        // A credit among them on an account that is no student's (an employee's) is no receipt.
        items.add({4, QStringLiteral("MADJ2000")});
        lines.add({QStringLiteral("SMADJ2000"), Date(2024, 7, 2), 301, Money(), Money::fromRupees(9)});
        lines.finish();
        items.finish();
        students.finish();
    }
    const BookPage page = accounts::PeriodCashBook(cnn(), Date(2024, 7, 1), Date(2024, 7, 31));
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    const QStringList got = rows(page.grids[0]);
    ASSERT_EQ(got.size(), 1201);
    EXPECT_EQ(got.mid(0, 4), (QStringList{"01/07/2024||", "STUDENT 7|RCP::|7.00", "STUDENT 50|RCP::5|50.00",
                                          "RAMAN KUMAR|RCP::1800|1200.00"}));
    EXPECT_EQ(got.last(), QStringLiteral("STUDENT 1|RCP::2999|1.00"));
    EXPECT_EQ(page.grids[0].rows[2].reference, QStringLiteral("RCP::5"));
    EXPECT_EQ(page.grids[0].total.toString(), QStringLiteral("720600.00"));
    const auto ledger = accounts::readLedgerLines(cnn(), QStringLiteral("1"), accounts::LedgerKind::Party);
    QHash<QString, QString> bySource;
    for (const auto &l : ledger)
        bySource.insert(l.source, l.reference);
    EXPECT_EQ(bySource.value(QStringLiteral("SMADJ107")), QStringLiteral("RCP::"));
    EXPECT_EQ(bySource.value(QStringLiteral("SMADJ150")), QStringLiteral("RCP::5"));
    EXPECT_EQ(bySource.value(QStringLiteral("SMADJ1300")), QStringLiteral("RCP::1800"));
}

// Each adjustment's receipt is the lowest of the receipt items that carry its text as it
// stands (its case, a leading zero, letters past the plain ones, a number of any length,
// blanks around the reference, heads of many spellings), alike in the day's book, in a
// period's of a few adjustments and in one of more than are looked up one by one.
TEST_F(CashBooks, AdjustmentReceiptsByTheirTexts)
{
    exec("DELETE FROM Voucherdetail WHERE Mno <> 'OPBAL1'");
    struct Case {
        const char *source;  // the line's reference
        const char *amount;  // tells its row
        const char *receipt; // its reference in the book
    };
    const Case cases[] = {
        {"SMADJ150", "1.01", "RCP::5"},          // items 8 and 5: the lowest
        {"SMADJ0150", "1.02", "RCP::6"},         // a leading zero: another text
        {"SSAdj3", "1.03", "RCP::11"},           // as stored, not "SADJ3"
        {" SMADJ77 ", "1.04", "RCP::15"},        // blanks around the reference
        {"SMADJ4000000000", "1.05", "RCP::14"},  // a number far past the others
        {"SAADJ99999999999", "1.06", "RCP::13"}, // more digits still
        {"SMADJ\u00C91", "1.07", "RCP::16"},     // a letter past the plain ones
        {"SmADJ5", "1.08", "RCP::21"},
        {"SMaDJ5", "1.09", "RCP::22"},
        {"SMAdJ5", "1.10", "RCP::23"},
        {"SMADj5", "1.11", "RCP::24"},
        {"Smadj5", "1.12", "RCP::25"},
        {"SaADJ5", "1.13", "RCP::26"},
        {"SsADJ5", "1.14", "RCP::27"},
        {"SaAdj5", "1.15", "RCP::28"},
        {"SMADJ424242", "1.16", "RCP::"}, // no item carries it
    };
    exec("INSERT INTO Moneydetail (Sno, Fromno) VALUES (8, 'MADJ150'), (5, 'MADJ150'), (6, 'MADJ0150'), (11, 'SAdj3'), "
         "(12, 'SADJ3'), (15, 'MADJ77'), (14, 'MADJ4000000000'), (13, 'AADJ99999999999'), (21, 'mADJ5'), (22, 'MaDJ5'), "
         "(23, 'MAdJ5'), (24, 'MADj5'), (25, 'madj5'), (26, 'aADJ5'), (27, 'sADJ5'), (28, 'aAdj5')");
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (16, ?)"), {QStringLiteral("MADJ\u00C91")});
    for (const Case &c : cases)
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) VALUES (?, ?, 101, 0, ?, 0)"),
                   {QString::fromUtf8(c.source), Date(2024, 7, 2), Money::parse(QString::fromLatin1(c.amount))});
    const auto receiptsOf = [](const accounts::BookGrid &g) {
        QHash<QString, QString> byAmount;
        for (const auto &r : g.rows)
            if (r.kind == BookRowKind::Line)
                byAmount.insert(r.cells.at(2), r.cells.at(1));
        return byAmount;
    };
    const auto check = [&](const BookPage &page, const char *book) {
        ASSERT_TRUE(page.ok()) << page.failure.toStdString();
        const QHash<QString, QString> got = receiptsOf(page.grids[0]);
        for (const Case &c : cases)
            EXPECT_EQ(got.value(QString::fromLatin1(c.amount)), QString::fromLatin1(c.receipt)) << book << ": " << c.source;
    };
    check(accounts::DailyCashBook(cnn(), Date(2024, 7, 2), false), "day");
    check(accounts::PeriodCashBook(cnn(), Date(2024, 7, 1), Date(2024, 7, 31)), "a few");
    {
        db::Batch items(cnn(), QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (?, ?)"));
        db::Batch lines(cnn(), QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) "
                                              "VALUES (?, ?, 101, 0, ?, 0)"));
        for (int k = 1; k <= 1100; ++k) {
            items.add({10000 + k, QStringLiteral("MADJ%1").arg(7000 + k)});
            lines.add({QStringLiteral("SMADJ%1").arg(7000 + k), Date(2024, 7, 3), Money::fromRupees(100 + k)});
        }
        lines.finish();
        items.finish();
    }
    const BookPage many = accounts::PeriodCashBook(cnn(), Date(2024, 7, 1), Date(2024, 7, 31));
    check(many, "many");
    EXPECT_EQ(receiptsOf(many.grids[0]).value(QStringLiteral("1200.00")), QStringLiteral("RCP::11100"));
}

// July's ledger for the period books read in parts: a student's credit and its cash
// side on every day, so that wherever the period is cut into parts a line stands on
// each edge (the adjustments of every third day carry a receipt item), and a line the day
// before and the day after; a credit on an employee's account; a student line that is an
// entered voucher's; a sale and a purchase paid in cash; a sale whose cash is a
// student's credit; a sale whose student's credit falls after the period.
class PeriodCashBooks : public CashBooks {
protected:
    void SetUp() override
    {
        CashBooks::SetUp();
        if (IsSkipped())
            return;
        for (int d = 1; d <= 31; ++d) {
            const QByteArray day = QDate(2024, 7, d).toString(Qt::ISODate).toLatin1();
            const QByteArray mno = "SMADJ" + QByteArray::number(200 + d);
            const QByteArray amount = QByteArray::number(10 + d);
            line(d % 2 ? 101 : 102, day.constData(), mno.constData(), "0", amount.constData());
            line(1, day.constData(), mno.constData(), amount.constData(), "0");
            if (d % 3 == 0)
                cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (?, ?)"),
                           {500 - d, QStringLiteral("MADJ%1").arg(200 + d)});
        }
        line(101, "2024-06-30", "SMADJ199", "0", "7");
        line(102, "2024-08-01", "SMADJ299", "0", "8");
        line(301, "2024-07-08", "SMADJ240", "0", "9");
        voucher("36", "2024-07-16");
        line(101, "2024-07-16", "36", "0", "45");
        line(1, "2024-07-16", "36", "45", "0");
        line(1, "2024-07-24", "SSALE9", "250", "0");
        line(401, "2024-07-24", "SSALE9", "0", "250");
        line(1, "2024-07-23", "PURCHASE4", "0", "90");
        line(401, "2024-07-23", "PURCHASE4", "90", "0");
        line(1, "2024-07-15", "SSALE10", "60", "0");
        line(102, "2024-07-15", "SSALE10", "0", "60");
        line(1, "2024-07-31", "SSALE11", "70", "0");
        line(101, "2024-08-01", "SSALE11", "0", "70");
    }
    BookPage july() { return accounts::PeriodCashBook(cnn(), Date(2024, 7, 1), Date(2024, 7, 31)); }
};

// A period's book read in parts at once is the book its days make: the same lines in
// the same order under each day's heading (a day's book reads its few lines one
// statement at a time), and the same lines, totals, opening and closing as the book read
// statement by statement inside a transaction.
TEST_F(PeriodCashBooks, ReadInPartsItIsTheBookOfItsDays)
{
    const BookPage page = july();
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    BookPage plain;
    {
        db::Transaction tx(cnn());
        plain = july();
    }
    ASSERT_TRUE(plain.ok()) << plain.failure.toStdString();
    QStringList days[2];
    for (int d = 1; d <= 31; ++d) {
        const BookPage day = accounts::DailyCashBook(cnn(), Date(2024, 7, d), false);
        ASSERT_TRUE(day.ok()) << day.failure.toStdString();
        for (int g = 0; g < 2; ++g)
            if (!day.grids[size_t(g)].rows.empty())
                days[g] << Date(2024, 7, d).toString() + QStringLiteral("||") << rows(day.grids[size_t(g)]);
    }
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        const auto &got = page.grids[size_t(g)];
        EXPECT_EQ(rows(got), rows(plain.grids[size_t(g)]));
        EXPECT_EQ(rows(got), days[g]);
        EXPECT_EQ(got.total, plain.grids[size_t(g)].total);
        QStringList references, plainReferences;
        for (const auto &r : got.rows)
            references << r.reference;
        for (const auto &r : plain.grids[size_t(g)].rows)
            plainReferences << r.reference;
        EXPECT_EQ(references, plainReferences);
    }
    EXPECT_EQ(page.openingText(), plain.openingText());
    EXPECT_EQ(page.closingText(), plain.closingText());
    const QStringList receipts = rows(page.grids[0]);
    EXPECT_EQ(receipts.mid(0, 2), (QStringList{"01/07/2024||", "RAMAN KUMAR|RCP::|11.00"}));
    EXPECT_TRUE(receipts.contains(QStringLiteral("ANITA SHAH|RCP::494|16.00")));
    EXPECT_EQ(receipts.mid(receipts.size() - 2), (QStringList{"31/07/2024||", "RAMAN KUMAR|RCP::|41.00"}));
    EXPECT_EQ(page.grids[0].total, Money::fromRupees(806 + 45 + 250 + 60));
    EXPECT_EQ(rows(page.grids[1]), (QStringList{"23/07/2024||", "CITY STATIONERS|PUR::4|90.00"}));
}

// A book of tens of thousands of lines, their receipts out of their lines' order, put
// together from its parts stands in the order of its days' books: each day's receipts
// by their numbers, adjustments without a receipt item by their references, other
// references by their numbers.
TEST_F(PeriodCashBooks, ALongBookIsInTheOrderOfItsDays)
{
    {
        db::Batch items(cnn(), QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (?, ?)"));
        db::Batch lines(cnn(), QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) "
                                              "VALUES (?, ?, ?, 0, ?, 0)"));
        for (int k = 0; k < 18000; ++k) {
            const Date day(2024, 7, 1 + (k * 13) % 31);
            const QString mno = k % 10 == 5 ? QStringLiteral("SFEE%1").arg(k) : QStringLiteral("SMADJ%1").arg(1000 + k);
            if (k % 4 != 0)
                items.add({1 + (k * 7919) % 100000, QStringLiteral("MADJ%1").arg(1000 + k)}); // receipts out of line order
            lines.add({mno, day, k % 2 ? 101 : 102, Money::fromRupees(1 + k % 97)});
        }
        lines.finish();
        items.finish();
    }
    const BookPage page = july();
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    QStringList days;
    for (int d = 1; d <= 31; ++d) {
        const BookPage day = accounts::DailyCashBook(cnn(), Date(2024, 7, d), false);
        ASSERT_TRUE(day.ok()) << day.failure.toStdString();
        days << Date(2024, 7, d).toString() + QStringLiteral("||") << rows(day.grids[0]);
    }
    EXPECT_EQ(rows(page.grids[0]), days);
}

// What another desktop saves once a period's book has begun its moment is in none of
// its parts: receipts on the period's first and last days, a paid voucher, a lower
// receipt item for an adjustment, a student's new name; the next book has them all.
TEST_F(PeriodCashBooks, ItIsOfOneMoment)
{
    db::Connection other = openSecond();
    const BookPage before = july();
    ASSERT_TRUE(before.ok()) << before.failure.toStdString();
    bool saved = false;
    accounts::setPeriodBookReadHook([&] {
        if (std::exchange(saved, true))
            return;
        const QString credit = QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype) "
                                              "VALUES (?, ?, ?, ?, ?, 0)");
        other.exec(credit, {QStringLiteral("SMADJ290"), Date(2024, 7, 1), 102, Money(), Money::fromRupees(5)});
        other.exec(credit, {QStringLiteral("SMADJ291"), Date(2024, 7, 31), 102, Money(), Money::fromRupees(6)});
        other.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype) VALUES ('37', ?, 1)"), {Date(2024, 7, 20)});
        other.exec(credit, {QStringLiteral("37"), Date(2024, 7, 20), 801, Money::fromRupees(55), Money()});
        other.exec(credit, {QStringLiteral("37"), Date(2024, 7, 20), 1, Money(), Money::fromRupees(55)});
        other.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Fromno) VALUES (3, 'MADJ216')"));
        other.exec(QStringLiteral("UPDATE Party SET Pname = 'ANITA RAO' WHERE Pcode = 102"));
    });
    const BookPage during = july();
    accounts::setPeriodBookReadHook({});
    ASSERT_TRUE(saved);
    ASSERT_TRUE(during.ok()) << during.failure.toStdString();
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(rows(during.grids[size_t(g)]), rows(before.grids[size_t(g)]));
        EXPECT_EQ(during.grids[size_t(g)].total, before.grids[size_t(g)].total);
    }
    EXPECT_EQ(during.closingText(), before.closingText());
    const BookPage after = july();
    const QStringList receipts = rows(after.grids[0]);
    EXPECT_TRUE(receipts.contains(QStringLiteral("ANITA RAO|RCP::3|26.00")));
    EXPECT_TRUE(receipts.contains(QStringLiteral("ANITA RAO|RCP::|6.00")));
    EXPECT_EQ(after.grids[0].total, before.grids[0].total + Money::fromRupees(11));
    EXPECT_EQ(after.grids[1].total, before.grids[1].total + Money::fromRupees(55));
}

// The daily cash book from its menu item: today's book, Ctrl+D to another day, the
// drill-down with its refill and row, rows that open nothing, the date box ignored,
// Esc No and Yes.
TEST_F(CashBooks, DailyScreen)
{
    auto *w = open(accounts::kDailyCashBookKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmDailycashbook"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("14 June 2024"));
    EXPECT_EQ(w->MaskEdBox1->text(), QStringLiteral("14/06/2024"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("1200.00 Dr"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("1300.00 Dr"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("590.00"));
    EXPECT_EQ(w->Label10->text(), QStringLiteral("520.00"));
    EXPECT_EQ(gridRows(w->MSHFlexGrid2), (QStringList{"CITY STATIONERS|31|400.00", "MEENA IYER|32|120.00"}));
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("Ref. No."));
    saveScreenshot(w, QStringLiteral("FrmDailycashbook"));

    // Enter on a receipt: the receipt opens, the book is computed again and the row
    // comes back, though a new line now stands above it.
    QStringList opened;
    auto &reg = ui::ScreenRegistry::instance();
    reg.registerDocumentOpener(QStringLiteral("RCP"), [&](const QString &no, QWidget *, int mode) {
        opened << no + QStringLiteral("/") + QString::number(mode);
        line(101, "2024-06-14", "SMADJ08", "0", "10");
    });
    w->MaskEdBox1->setText(QStringLiteral("01/01/2020")); // the box shows the day; typing does not change it
    auto *g = w->MSHFlexGrid1;
    focus(g);
    g->setCurrentCell(3, 0);
    pressKey(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(opened, QStringList({"70/1"}));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("14 June 2024"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("600.00"));
    EXPECT_EQ(g->Rows(), 8);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("RCP::")) << "the new line stands on row 3 now";
    reg.registerDocumentOpener(QStringLiteral("RCP"), {});

    // Ctrl+D: another day, the dialog answered.
    whenModal(QStringLiteral("Frmaskdailydate"), [](QWidget *d) {
        auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        box->setText(QStringLiteral("15/06/2024"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    pressKey(g, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(w->Label11->text(), QStringLiteral("15 June 2024"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("1310.00 Dr"));
    EXPECT_EQ(gridRows(w->MSHFlexGrid1), QStringList({"||"})) << "one empty row";
    // The empty row opens nothing.
    reg.registerDocumentOpener(QStringLiteral("RCP"), [&](const QString &no, QWidget *, int) { opened << no; });
    reg.registerDocumentOpener(QStringLiteral("VCH"), [&](const QString &no, QWidget *, int) { opened << no; });
    focus(g);
    g->setCurrentCell(1, 0);
    pressKey(g, Qt::Key_Return);
    // D alone does nothing.
    pressKey(g, Qt::Key_D);
    settle();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(w->Label11->text(), QStringLiteral("15 June 2024"));

    // Esc: No keeps the screen, Yes closes it.
    msgs->clear();
    msgs->no();
    pressKey(g, Qt::Key_Escape);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList({"Reject  !!!\rAre you Sure ?"}));
    ASSERT_TRUE(reg.openInstance(QString::fromLatin1(accounts::kDailyCashBookKey)));
    msgs->yes();
    pressKey(g, Qt::Key_Escape);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(reg.openInstance(QString::fromLatin1(accounts::kDailyCashBookKey)));
    reg.registerDocumentOpener(QStringLiteral("RCP"), {});
    reg.registerDocumentOpener(QStringLiteral("VCH"), {});
}

// The employees' OTHERS row opens nothing.
TEST_F(CashBooks, OthersRowOpensNothing)
{
    employeesTogether(true);
    auto *w = open(accounts::kDailyCashBookKey);
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid2;
    ASSERT_EQ(g->TextMatrix(2, 0), QStringLiteral("OTHERS"));
    QStringList opened;
    ui::ScreenRegistry::instance().registerDocumentOpener(QStringLiteral("VCH"),
                                                          [&](const QString &no, QWidget *, int) { opened << no; });
    focus(g);
    g->setCurrentCell(2, 0);
    pressKey(g, Qt::Key_Return);
    g->setCurrentCell(1, 0);
    pressKey(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(opened, QStringList({"31"}));
    ui::ScreenRegistry::instance().registerDocumentOpener(QStringLiteral("VCH"), {});
}

// The period's book from its menu item: this month; Ctrl+D with the period window
// cancelled keeps the book; answered, it shows the period chosen.
TEST_F(CashBooks, PeriodScreen)
{
    auto *w = open(accounts::kPeriodCashBookKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmMonthlycashbook"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("01/06/2024 - 30/06/2024"));
    EXPECT_EQ(w->MaskEdBox2->text(), QStringLiteral("30/06/2024"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("1000.00 Dr"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("1300.00 Dr"));
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 0), QStringLiteral("10/06/2024"));
    w->MSHFlexGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(w->MSHFlexGrid1->CellForeColor(), QColor(255, 0, 0));
    saveScreenshot(w, QStringLiteral("FrmMonthlycashbook"));
    whenModal(QStringLiteral("FrmDatedialog"), [](QWidget *d) {
        QTest::keyClick(find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1")), Qt::Key_Escape);
    });
    pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w->Label11->text(), QStringLiteral("01/06/2024 - 30/06/2024"));
    EXPECT_EQ(w->page().first, Date(2024, 6, 1));
    whenModal(QStringLiteral("FrmDatedialog"), [](QWidget *d) {
        find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"))->setText(QStringLiteral("12/06/2024"));
        find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox2"))->setText(QStringLiteral("14/06/2024"));
        auto *to = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox2"));
        QTest::keyClick(to, Qt::Key_Return);
    });
    pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w->Label11->text(), QStringLiteral("12/06/2024 - 14/06/2024"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral("1300.00 Dr"));
}

// Print Preview and Export To Excel meet the Print right of the menu item.
TEST_F(CashBooks, PrintRightWithheld)
{
    withhold({{"mnucashinhand", 0, "Print"}});
    auto *w = open(accounts::kDailyCashBookKey);
    ASSERT_NE(w, nullptr);
    msgs->clear();
    int dialogs = 0;
    output::setModalRunner([&](QDialog &) { return ++dialogs, 0; });
    w->action(QStringLiteral("mnuPreview"))->trigger();
    w->action(QStringLiteral("Mnucancel"))->trigger();
    output::setModalRunner({});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(msgs->count(), 2);
    EXPECT_EQ(exportedFiles(), 0);
}

// The print of the day's book: its tables, its header row computed from the page (two
// desktops printing at once keep their own), the PDF; the export read back.
TEST_F(CashBooks, PrintAndExport)
{
    const BookPage day = accounts::DailyCashBook(cnn(), Date(2024, 6, 14), false);
    const BookPage next = accounts::DailyCashBook(cnn(), Date(2024, 6, 15), false);
    const accounts::BookPrintJob job = accounts::cashBookPrintJob(day);
    const accounts::BookPrintJob other = accounts::cashBookPrintJob(next);
    EXPECT_EQ(job.formno, 12);
    EXPECT_EQ(job.reportText, QStringLiteral("CASH IN HAND AS ON 14-06-2024"));
    QStringList problems;
    (void)output::runQueryList(cnn(), other.queryList(), &problems, other.params); // the other desktop first
    const auto tables = output::runQueryList(cnn(), job.queryList(), &problems, job.params);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(tables.size(), 4);
    auto texts = [](const report::DataTable &t, const char *column) {
        QStringList out;
        const int c = t.columnIndex(QString::fromLatin1(column));
        for (const auto &r : t.rows)
            out << r.value(c).toString();
        return out;
    };
    EXPECT_EQ(texts(tables[0], "Mno"), (QStringList{"33", "35", "SMADJ10", "SMADJ11", "SMADJ11", "SMADJ9"}));
    EXPECT_EQ(texts(tables[1], "Mno"), (QStringList{"31", "32"}));
    ASSERT_EQ(tables[3].rows.size(), 1);
    EXPECT_EQ(texts(tables[3], "Obal"), QStringList({"1200.00 Dr"}));
    EXPECT_EQ(texts(tables[3], "Cbal"), QStringList({"1300.00 Dr"}));

    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    const QString pdf = tempDir() + QStringLiteral("/cashbook.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const auto out = output::RunFormReportWithStyle(job.reportText, job.formno, job.queryList(), QString(), cnn(), print,
                                                    pdf, job.params);
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    QFile::remove(screensDir() + QStringLiteral("/CASHBOOK_print.pdf"));
    QFile::copy(pdf, screensDir() + QStringLiteral("/CASHBOOK_print.pdf")); // to look at
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *shown : {"CASH IN HAND AS ON 14/06/2024", "1200.00 Dr", "1300.00 Dr", "CITY STATIONERS", "590.00",
                              "520.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();

    auto *w = open(accounts::kDailyCashBookKey);
    ASSERT_NE(w, nullptr);
    const QString file = w->exportToExcel();
    ASSERT_FALSE(file.isEmpty());
    const QString strings = exportedStrings(file);
    for (const char *shown : {"CASH IN HAND AS ON 14 June 2024", "Receipts", "Payments", "RCP::71", "CITY STATIONERS",
                              "Opening Balance ( Cash In Hand ) :   1200.00 Dr"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(shown))) << shown << "\n" << strings.toStdString();
}

// A book of three lists (the day books' layout): the third across the window under the
// first two; a book without drill-down opens nothing; the export carries all three.
TEST_F(CashBooks, ThreeGridBook)
{
    auto grid = [](const char *caption, const char *title, std::vector<accounts::BookRow> rows) {
        accounts::BookGrid g;
        g.caption = QString::fromLatin1(caption);
        g.exportTitle = QString::fromLatin1(title);
        g.columns = accounts::cashBookColumns();
        g.rows = std::move(rows);
        return g;
    };
    accounts::BookSetup s;
    s.formName = QStringLiteral("FrmThreeLists");
    s.menuKey = QString::fromLatin1(accounts::kDailyCashBookKey);
    s.titleWord1 = QStringLiteral("Raridi Fee");
    s.titleWord2 = QStringLiteral("Book");
    s.callerTag = QStringLiteral("RaridiFee");
    s.thirdGrid = true;
    s.drillDown = false;
    s.cellMarker = false;
    s.gridTabStops = false;
    s.exportTitle = QStringLiteral("RARIDI FEE HEAD SUMMARY AS ON ");
    s.compute = [&](const Date &first, const Date &) {
        BookPage p;
        p.first = p.last = first;
        p.grids.push_back(grid(" Receipts ( Today ) ", "Receipts",
                               {{BookRowKind::Line, {"RAMAN KUMAR", "RCP::71", "200.00"}, "RCP::71", Money::fromPaise(20000)}}));
        p.grids.back().totalCaption = QStringLiteral("Total Receipts :");
        p.grids.push_back(grid(" Payments ( Today ) ", "Payments", {}));
        p.grids.back().totalCaption = QStringLiteral("Total Payments :");
        p.grids.push_back(grid("Raridi Fees Status Till Today ( Head Wise )  ", "Raridi Fees Status",
                               {{BookRowKind::Line, {"TUITION FEE", "", "1500.00"}, "", Money::fromPaise(150000)},
                                {BookRowKind::Blank, {"", "", ""}, "", Money()},
                                {BookRowKind::GrandTotal, {"GRAND TOTAL", "", "1500.00"}, "", Money::fromPaise(150000)}}));
        return p;
    };
    auto *w = new BookWindow(s);
    showWindow(w);
    ASSERT_TRUE(w->showDay(Date(2024, 6, 14)));
    settle();
    ASSERT_NE(w->MSHFlexGrid3, nullptr);
    EXPECT_EQ(gridRows(w->MSHFlexGrid3), (QStringList{"TUITION FEE||1500.00", "||", "GRAND TOTAL||1500.00"}));
    EXPECT_EQ(w->MSHFlexGrid1->focusPolicy(), Qt::ClickFocus);
    // The third list lies under the first two, inside the window.
    const QRect third(w->MSHFlexGrid3->mapTo(w, QPoint()), w->MSHFlexGrid3->size());
    const QRect first(w->MSHFlexGrid1->mapTo(w, QPoint()), w->MSHFlexGrid1->size());
    EXPECT_GT(third.top(), first.bottom());
    EXPECT_TRUE(w->rect().contains(third));
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 768);

    QStringList opened;
    auto &reg = ui::ScreenRegistry::instance();
    reg.registerDocumentOpener(QStringLiteral("RCP"), [&](const QString &no, QWidget *, int) { opened << no; });
    focus(w->MSHFlexGrid1);
    w->MSHFlexGrid1->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid1, Qt::Key_Return);
    settle();
    EXPECT_TRUE(opened.isEmpty());
    reg.registerDocumentOpener(QStringLiteral("RCP"), {});

    const QString file = w->exportToExcel();
    ASSERT_FALSE(file.isEmpty());
    const QString strings = exportedStrings(file);
    for (const char *shown : {"RARIDI FEE HEAD SUMMARY AS ON 14 June 2024", "Raridi Fees Status", "TUITION FEE", "RAMAN KUMAR"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(shown))) << shown << "\n" << strings.toStdString();
    w->close();
    delete w;
}

// The inflow and outflow book and the expenses book on their own lines of the day.
class DayBookLines : public CashBooks {
protected:
    void SetUp() override
    {
        CashBooks::SetUp();
        if (IsSkipped())
            return;
        exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (802, 'WATER', 8)");
        exec("UPDATE Voucher SET Narration = 'staff advance back' WHERE Mno = '33'");
        line(1101, "2024-06-14", "33", "25", "0");
        voucher("36", "2024-06-14");
        exec("UPDATE Voucher SET Narration = 'june bills' WHERE Mno = '36'");
        line(802, "2024-06-14", "36", "40", "0");
        line(801, "2024-06-14", "36", "70", "0");
        voucher("E10", "2024-06-14");
        line(802, "2024-06-14", "E10", "5", "0");
        voucher("E9", "2024-06-14");
        line(801, "2024-06-14", "E9", "7", "0");
        line(802, "2024-06-14", "SX1", "11", "0"); // no voucher: balances and outstandings only
        voucher("37", "2024-06-14");
        line(801, "2024-06-14", "37", "0", "15"); // a refund
    }
};

TEST_F(DayBookLines, InflowOutflow)
{
    exec("DELETE FROM Voucherdetail WHERE Mno IN ('36', 'E10', 'E9', 'SX1', '37')");
    const BookPage page = accounts::InflowOutflowBook(cnn(), Date(2024, 6, 14));
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    // The cash book's cash: the students' receipts first, then the vouchers; a voucher's
    // line on a cash account (PETTY CASH) is no inflow of its own.
    EXPECT_EQ(rows(page.grids[0]),
              (QStringList{"[RCP::70] ANITA SHAH|150.00|", "[RCP::72] ANITA SHAH|100.00|", "[RCP::71] RAMAN KUMAR|200.00|",
                           "[35] ANITA SHAH|60.00|", "[33] MEENA IYER|80.00|staff advance back"}));
    EXPECT_EQ(rows(page.grids[1]), (QStringList{"[31] CITY STATIONERS|400.00|", "[32] MEENA IYER|120.00|"}));
    EXPECT_EQ(page.grids[0].total.toString(), QStringLiteral("590.00"));
    EXPECT_EQ(page.grids[1].total.toString(), QStringLiteral("520.00"));
    // The cash book's opening and closing, written the other way round.
    const BookPage cash = accounts::DailyCashBook(cnn(), Date(2024, 6, 14), false);
    EXPECT_EQ(page.openingText(), QStringLiteral("1200.00 Cr"));
    EXPECT_EQ(page.closingText(), QStringLiteral("1300.00 Cr"));
    EXPECT_EQ(page.opening, -cash.opening);
    EXPECT_EQ(page.closing, -cash.closing);
    EXPECT_EQ(accounts::InflowOutflowBook(cnn(), Date(2024, 6, 15)).openingText(), page.closingText());
    // Outflow equal to inflow to date: "0.00 Cr".
    line(401, "2024-06-13", "20", "1200", "0");
    EXPECT_EQ(accounts::InflowOutflowBook(cnn(), Date(2024, 6, 14)).openingText(), QStringLiteral("0.00 Cr"));

    auto *w = qobject_cast<BookWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kInflowOutflowKey)));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    settle();
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmFcashbook"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("590.00"));
    saveScreenshot(w, QStringLiteral("FrmFcashbook"));
    // No line opens anything.
    QStringList opened;
    ui::ScreenRegistry::instance().registerDocumentOpener(QStringLiteral("VCH"),
                                                          [&](const QString &no, QWidget *, int) { opened << no; });
    focus(w->MSHFlexGrid2);
    w->MSHFlexGrid2->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid2, Qt::Key_Return);
    settle();
    EXPECT_TRUE(opened.isEmpty());
    ui::ScreenRegistry::instance().registerDocumentOpener(QStringLiteral("VCH"), {});
}

// A year that opens with more paid than there was (the cash account's opening line in
// credit) opens every book with it: the cash books Cr, the inflow and outflow book with
// the outflow the larger, Dr.
TEST_F(DayBookLines, ACashOpeningInCreditOpensEveryBook)
{
    exec("DELETE FROM Voucherdetail");
    line(1, "2024-04-01", "OPBAL1", "0", "250");
    const Date day(2024, 6, 14);
    EXPECT_EQ(accounts::DailyCashBook(cnn(), day, false).openingText(), QStringLiteral("250.00 Cr"));
    EXPECT_EQ(accounts::PeriodCashBook(cnn(), Date(2024, 4, 1), day).openingText(), QStringLiteral("250.00 Cr"));
    const BookPage flow = accounts::InflowOutflowBook(cnn(), day);
    ASSERT_TRUE(flow.ok()) << flow.failure.toStdString();
    EXPECT_EQ(flow.openingText(), QStringLiteral("250.00 Dr"));
    EXPECT_EQ(flow.closingText(), QStringLiteral("250.00 Dr"));
}

TEST_F(DayBookLines, Expenses)
{
    const BookPage page = accounts::ExpensesBook(cnn(), Date(2024, 6, 14));
    ASSERT_TRUE(page.ok()) << page.failure.toStdString();
    EXPECT_EQ(rows(page.grids[0]), (QStringList{"ELECTRICITY|36|june bills|70.00", "WATER|36|june bills|40.00",
                                                "WATER|E10||5.00", "ELECTRICITY|E9||7.00"}));
    EXPECT_EQ(page.grids[0].total.toString(), QStringLiteral("122.00"));
    EXPECT_EQ(rows(page.grids[1]), (QStringList{"ELECTRICITY|147.00", "WATER|56.00", "|", "GRAND TOTAL|203.00"}));
    EXPECT_EQ(page.grids[1].rows.back().kind, BookRowKind::GrandTotal);
    EXPECT_EQ(page.openingText(), QStringLiteral("100.00 Dr"));
    EXPECT_EQ(page.closingText(), QStringLiteral("188.00 Dr"));
    // Before any expense: "0.00 Cr", and one account alone has no total row.
    EXPECT_EQ(accounts::ExpensesBook(cnn(), Date(2024, 6, 1)).openingText(), QStringLiteral("0.00 Cr"));
    EXPECT_EQ(rows(accounts::ExpensesBook(cnn(), Date(2024, 6, 12)).grids[1]), QStringList({"ELECTRICITY|100.00"}));

    auto *w = qobject_cast<BookWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kExpensesBookKey)));
    ASSERT_NE(w, nullptr);
    showWindow(w);
    settle();
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmExpensebook"));
    EXPECT_FALSE(w->Label10->isVisible());
    saveScreenshot(w, QStringLiteral("FrmExpensebook"));
    QStringList opened;
    auto &reg = ui::ScreenRegistry::instance();
    reg.registerDocumentOpener(QStringLiteral("VCH"), [&](const QString &no, QWidget *, int) { opened << no; });
    focus(w->MSHFlexGrid1);
    w->MSHFlexGrid1->setCurrentCell(4, 0);
    pressKey(w->MSHFlexGrid1, Qt::Key_Return);
    focus(w->MSHFlexGrid2);
    w->MSHFlexGrid2->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid2, Qt::Key_Return);
    settle();
    EXPECT_EQ(opened, QStringList({"E9"})) << "the outstandings open nothing";
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 4);
    reg.registerDocumentOpener(QStringLiteral("VCH"), {});
    const QString file = w->exportToExcel();
    const QString strings = exportedStrings(file);
    for (const char *shown : {"EXPENSE ACCOUNT DETAIL AS ON 14 June 2024", "Expenses Today", "GRAND TOTAL", "june bills"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(shown))) << shown;
}

// The prints of the two books: their tables and a PDF each.
TEST_F(DayBookLines, Prints)
{
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    const Date day(2024, 6, 14);
    struct Case {
        const char *what;
        accounts::BookPrintJob job;
        int tables;
        QStringList firstList;
        QStringList shown;
    };
    const Case cases[] = {
        {"inflow and outflow", accounts::inflowOutflowPrintJob(accounts::InflowOutflowBook(cnn(), day)), 4,
         {"[RCP::70] ANITA SHAH", "[RCP::72] ANITA SHAH", "[RCP::71] RAMAN KUMAR", "[35] ANITA SHAH", "[37] ELECTRICITY",
          "[33] MEENA IYER"},
         {"CASH INFLOW/OUTFLOW AS ON 14/06/2024", "[31] CITY STATIONERS", "advance back", "605.00", "642.00",
          "1193.00 Cr"}},
        {"expenses", accounts::expensesPrintJob(accounts::ExpensesBook(cnn(), day)), 5,
         {"ELECTRICITY", "WATER", "WATER", "ELECTRICITY"},
         {"EXPENSE ACCOUNT DETAIL AS ON 14/06/2024", "june bills", "122.00", "147.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.job.reportText, QStringLiteral("DBOOK"));
        QStringList problems;
        const auto tables = output::runQueryList(cnn(), c.job.queryList(), &problems, c.job.params);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(tables.size(), c.tables);
        QStringList names;
        const int col = tables[0].columnIndex(QStringLiteral("Party"));
        for (const auto &r : tables[0].rows)
            names << r.value(col).toString();
        if (c.tables == 4) {
            EXPECT_EQ(names, c.firstList);
        } else {
            EXPECT_EQ(names.size(), c.firstList.size());
            EXPECT_EQ(tables[1].rows.size(), tables[0].rows.size()) << "the day's expenses twice";
        }
        const QString pdf = tempDir() + QStringLiteral("/book.pdf");
        QFile::remove(pdf);
        output::PrintChoice print;
        print.action = output::PrintAction::Print;
        const auto out = output::RunFormReportWithStyle(c.job.reportText, c.job.formno, c.job.queryList(), QString(), cnn(),
                                                        print, pdf, c.job.params);
        ASSERT_TRUE(out.printed) << out.error.toStdString();
        QFile::remove(screensDir() + QStringLiteral("/DBOOK_%1.pdf").arg(c.job.formno));
        QFile::copy(pdf, screensDir() + QStringLiteral("/DBOOK_%1.pdf").arg(c.job.formno));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
} // namespace raridi::test
