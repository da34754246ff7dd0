// The six day books: computed on a small fixture, then driven through their windows
// (menu items, the chooser, Ctrl+D, Esc, drill-down), printed and exported.

#include "AccountsFixture.h"

#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/cashbooks/DayBookPrint.h"
#include "accounts/daybooks/DayBookPages.h"
#include "accounts/daybooks/DayBookScreens.h"
#include "common/ExportExcel.h"
#include "common/VoucherRef.h"
#include "db/Connection.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::BookPage;
using accounts::BookRowKind;
using accounts::BookWindow;
using accounts::DayBook;
using accounts::DayBookKind;

// The day most books are computed for, and today for the windows. The fixture also holds documents
// of the 15th and later, which must stay out of its figures.
const Date kDay(2024, 6, 14);

// A school's fortnight around 14/06/2024: three students (one admitted that day, one
// with a zero admission fee), monthly bills (one paid after the day by a receipt and a
// discount, one of no student, one of the next day), admission fees, sales, a receipt
// that settles a bill and a sale, fee-head lines, suppliers (two accounts of one name,
// one without an address, one outside the group), employees (one with two service
// records, one who left, one not yet in service, an account of no employee).
class DayBooks : public AccountsTest {
protected:
    // Amounts are in paise throughout, in the script as well as in line(). Documents and ledger
    // lines are written separately and nothing keeps them in step: a case that needs both, such as
    // purchase 10, has to be entered on both sides with the same number and amount.
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        common::setExportFolder(exportDir_.path());
        // The first statement fixes the groups the books go by: accounts of type 5 are suppliers
        // and those of type 3 employees. Account 405 with type 9 and account 305 with type 7
        // therefore fall outside them. The Paid fields hold what is paid by now, so a book of an
        // earlier day has to take off whatever came in later.
        cnn().execScript(QStringLiteral(
            "UPDATE Raridi SET PurAccno = 5, Employeeaccno = 3;"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I'), (2, 'II');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL'), (5, 'MAY'), (6, 'JUNE');"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode, Admissiondate, "
            "Registrationno) VALUES (1, 'RAMAN KUMAR', 1, 1, 5, 101, '2024-04-01', 'R1'), "
            "(2, 'ANITA SHAH', 2, 1, 7, 102, '2024-06-14', 'R2'), (3, 'MEENA IYER', 1, NULL, 9, 103, '2024-06-10', 'R3');"
            "INSERT INTO Party (Pcode, Pname, Acctype, Address1, Address2, City, Phone) VALUES "
            "(101, 'RAMAN KUMAR', 2, NULL, NULL, NULL, NULL), (102, 'ANITA SHAH', 2, NULL, NULL, NULL, NULL), "
            "(103, 'MEENA IYER', 2, NULL, NULL, NULL, NULL), "
            "(201, 'TUITION FEE', 6, NULL, NULL, NULL, NULL), (202, 'ADMISSION FEE', 6, NULL, NULL, NULL, NULL), "
            "(203, 'LIBRARY FEE', 6, NULL, NULL, NULL, NULL), "
            "(301, 'MEENA TEACHER', 3, NULL, NULL, NULL, NULL), (302, 'RAJ CLERK', 3, NULL, NULL, NULL, NULL), "
            "(303, 'DRIVER POOL', 3, NULL, NULL, NULL, NULL), (304, 'OLD PEON', 3, NULL, NULL, NULL, NULL), "
            "(305, 'NEW COOK', 7, NULL, NULL, NULL, NULL), "
            "(401, 'CITY STATIONERS', 5, NULL, NULL, NULL, NULL), "
            "(402, 'BOOK HOUSE', 5, 'MAIN ROAD', 'SECTOR 2', 'PUNE', '111'), "
            "(403, 'BOOK HOUSE', 5, 'MAIN ROAD', 'SECTOR 2', 'PUNE', '111'), "
            "(405, 'OUTSIDE SUPPLIER', 9, NULL, NULL, NULL, NULL);"
            // Monthly bills.
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES "
            "(1, '2024-04-05', 1, 4, 50000, 50000), (2, '2024-05-05', 1, 5, 50000, 50000), "
            "(3, '2024-06-14', 1, 6, 50000, 10000), (4, '2024-06-14', 2, 6, 0, 0), (5, '2024-06-14', 99, 6, 25000, 0), "
            "(6, '2024-06-15', 2, 7, 70000, 0), (7, '2024-06-01', 3, 6, 40000, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount) VALUES (3, 201, 50000);"
            "INSERT INTO StudentFeeDis (Sno, Sdate, Admissionno, Totaldiscount) VALUES (1, '2024-06-16', 1, 20000);"
            "INSERT INTO StudentFeeDisdetail (Sno, Billno, Feemonth, Feeno, Disamt) VALUES (1, 2, 5, 201, 20000);"
            // Admission fees.
            "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (1, 100000, 100000), (2, 80000, 30000), (3, 0, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge) VALUES (2, 202, 80000);"
            // Sales.
            "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, CurPaid) VALUES (1, '2024-06-14', 101, 20000, 5000), "
            "(2, '2024-06-01', 102, 15000, 0), (3, '2024-06-14', 555, 9000, 0), (4, '2024-06-14', 102, 0, 0), "
            "(5, '2024-06-15', 101, 99900, 0);"
            // Receipts and what they settled.
            "INSERT INTO [Money] (Sno, Sdate, Admissionno) VALUES (10, '2024-04-10', 1), (11, '2024-06-14', 1), "
            "(12, '2024-06-14', 2), (20, '2024-06-20', 1), (21, '2024-06-20', 1), (22, '2024-06-20', 2);"
            "INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (10, 1, 'M', 50000), (10, 1, 'A', 60000), "
            "(11, 3, 'M', 10000), (11, 1, 'S', 3000), (12, 2, 'A', 30000), (20, 2, 'M', 30000), (21, 1, 'A', 40000), "
            "(22, 2, 'S', 15000);"
            // Purchases.
            "INSERT INTO Purchase (Sno, Sdate, Pcode, Payable) VALUES (10, '2024-06-14', 401, 100000), "
            "(9, '2024-06-14', 401, 50000), (11, '2024-06-14', 405, 7000), (12, '2024-06-01', 402, 30000);"
            // Employees.
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'TEACHING'), (2, 'OFFICE');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER'), (2, 'SR TEACHER'), (3, 'CLERK');"
            "INSERT INTO Empmaster (Empno, Empname, Cphone, Pphone, Pcode) VALUES (1, 'MEENA TEACHER', '98765', NULL, 301), "
            "(2, 'RAJ CLERK', NULL, NULL, 302), (3, 'OLD PEON', NULL, NULL, 304), (4, 'NEW COOK', NULL, NULL, 305);"
            "INSERT INTO EmpStatus (Sno, Empno, Fromdate, Department, Designation) VALUES "
            "(1, 1, '2024-04-01', 1, 1), (2, 1, '2024-06-01', 1, 2), (3, 2, '2024-04-01', 2, 3), "
            "(4, 3, '2023-04-01', 2, 3), (5, 4, '2024-07-01', 1, 1)"));
        // Fee heads: the tuition fee of the bills, the admission fee of admission-fee
        // lines only; the library fee is named by neither.
        line(201, "2024-06-01", "SMFEE7", 0, 40000);
        // The head's ledger lines carry the document number in their code: SMFEE3 belongs to bill
        // 3 and SFEE2 to admission 2. Plain numbers such as 77 are vouchers, and they count for a
        // head that some fee line has already brought into the book.
        line(201, "2024-06-14", "SMFEE3", 0, 50000);
        line(201, "2024-06-14", "77", 2000, 0);
        line(202, "2024-06-14", "SFEE2", 0, 80000);
        line(203, "2024-06-14", "78", 0, 7700);
        line(201, "2024-06-15", "SMFEE6", 0, 99900);
        // Suppliers.
        line(401, "2024-06-14", "SPURCHASE10", 0, 100000, true);
        // Purchases 10 and 9 are on one account and day so that the order of their references
        // shows: compared as text, 10 comes before 9.
        line(401, "2024-06-14", "SPURCHASE9", 0, 50000, true);
        line(402, "2024-06-01", "SPURCHASE12", 0, 30000, true);
        line(402, "2024-06-14", "40", 35000, 0);
        line(403, "2024-06-05", "41", 0, 20000);
        line(403, "2024-06-14", "42", 0, 5000);
        // Meant to equal the line before it. The purchase book must list both and not fold them
        // into one.
        line(403, "2024-06-14", "42", 0, 5000);
        line(401, "2024-06-14", "43", 140000, 0);
        // The purchase flag brings this line into the day's credits although its account is
        // outside the supplier group. The balances leave it out.
        line(405, "2024-06-14", "SPURCHASE11", 0, 7000, true);
        line(401, "2024-06-15", "44", 0, 1000);
        // Employees.
        line(301, "2024-05-31", "ESALARY5", 0, 1000000);
        line(301, "2024-06-14", "ESALARY6", 0, 700000);
        // Together with the line before it this makes one salary document of 7000.00 + 5000.00,
        // which the employees book shows as a single row of 12000.00.
        line(301, "2024-06-14", "ESALARY6", 0, 500000);
        line(301, "2024-06-14", "50", 1000000, 0);
        line(302, "2024-06-14", "51", 0, 50000);
        line(302, "2024-06-14", "51", 50000, 0);
        // A purchase debited to an employee. It is missing from the day's debit list but counts in
        // the balances, turning 500.00 against 500.00 into 40.00 Dr.
        line(302, "2024-06-14", "SPURCHASE13", 4000, 0, true);
        line(303, "2024-06-14", "52", 0, 30000);
        line(304, "2024-03-01", "ESALARY1", 0, 80000);
        // The service of this employee starts on 01/07/2024 and the account is of another group,
        // so the 100.00 enters none of the expected figures.
        line(305, "2024-06-01", "53", 0, 10000);
        line(301, "2024-06-15", "54", 500000, 0);
        Date::setToday(kDay);
    }
    void TearDown() override
    {
        // The setting is cleared here, ahead of the destruction of exportDir_, so that it does not
        // outlive the folder it names.
        common::setExportFolder(QString());
        AccountsTest::TearDown();
    }
    // Takes paise, unlike rupee text: 40000 is 400.00. The purchase flag is off unless the caller
    // sets it, and it decides which of the day's lists a line enters, as with SPURCHASE11 and
    // SPURCHASE13 in the set-up.
    void line(int pcode, const char *date, const char *mno, qint64 dr, qint64 cr, bool purchase = false)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Vchtype, Purchase) "
                                  "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                   {QString::fromLatin1(mno), Date::fromIso(QString::fromLatin1(date)), pcode, Money::fromPaise(dr),
                    Money::fromPaise(cr), purchase ? 1 : 0});
    }
    // One string for a row, cells parted by bars, so that a failed comparison prints the rows as
    // they would be read. Empty cells stay visible as bars with nothing between them.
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
    // Returns null if the key opens no book window, so callers assert on the result before using
    // it. The window is shown and its pending events are run before it is handed over, because the
    // tests send it keys and look at what is visible.
    BookWindow *open(const char *key)
    {
        auto *w = qobject_cast<BookWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    // Returns the raw XML of the shared strings, in which the cell texts of an xlsx file are kept.
    // Callers search it for a text, so they learn that a text is there but not in which cell.
    QString exportedStrings(const QString &file)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    // One book's expected page.
    struct Expected {
        const char *what;
        DayBookKind kind;
        Date day;
        QStringList first, second, owing;
        const char *total1, *total2, *opening, *closing;
    };
    // An assertion that stops here leaves this function alone, so the caller's loop goes on with
    // its next case, and the trace tells which case a failure belongs to. The number of grids is
    // asserted before any grid is read by index.
    void check(const Expected &c)
    {
        SCOPED_TRACE(c.what);
        const DayBook book = accounts::computeDayBook(c.kind, cnn(), c.day);
        const BookPage &page = book.page;
        ASSERT_TRUE(page.ok()) << page.failure.toStdString();
        ASSERT_EQ(page.grids.size(), 3u);
        EXPECT_EQ(rows(page.grids[0]), c.first);
        EXPECT_EQ(rows(page.grids[1]), c.second);
        EXPECT_EQ(rows(page.grids[2]), c.owing);
        EXPECT_EQ(page.grids[0].total.toString(), QString::fromLatin1(c.total1));
        EXPECT_EQ(page.grids[1].total.toString(), QString::fromLatin1(c.total2));
        EXPECT_EQ(page.openingText(), QString::fromLatin1(c.opening));
        EXPECT_EQ(page.closingText(), QString::fromLatin1(c.closing));
        // The print lists the same rows.
        EXPECT_EQ(book.printList1.rows.size(), qsizetype(page.grids[0].rows.size()));
        EXPECT_EQ(book.printList2.rows.size(), qsizetype(page.grids[1].rows.size()));
        // Every day's closing is the next day's opening.
        EXPECT_EQ(accounts::computeDayBook(c.kind, cnn(), c.day.addDays(1)).page.openingText(), page.closingText());
    }

    QTemporaryDir exportDir_;
};

TEST_F(DayBooks, MonthlyFee)
{
    // Opening of the 14th: bills 1, 2 and 7 make 1400.00, less 500.00 received in April, so 900.00
    // Cr. The day adds bill 3 with 500.00 and the bill of no student with 250.00 and takes off
    // 100.00, giving 1550.00 Cr. The listed total stays 500.00. Bill 2 is fully paid by now, but
    // its 300.00 receipt and 200.00 discount came later, so it is open with nothing paid.
    const Expected cases[] = {
        {"the day: a bill of no student and one of zero in the balances only; a bill paid later with its paid then",
         DayBookKind::MonthlyFee, kDay,
         {"RAMAN KUMAR  1|DBILL::3|500.00"},
         {"RAMAN KUMAR  1|RCP::11|100.00"},
         {"MEENA IYER  3|R3|I||9|JUNE|400.00|0.00|400.00", "RAMAN KUMAR  1|R1|I|A|5|MAY|500.00|0.00|500.00",
          "|||||JUNE|500.00|100.00|400.00", "TOTAL||||||1000.00|100.00|900.00", "|||||JUNE|250.00|0.00|250.00",
          "||||||||", "GRAND TOTAL||||||1650.00|100.00|1550.00"},
         "500.00", "100.00", "900.00 Cr", "1550.00 Cr"},
        {"a past day: the bill paid after it is open, one student alone has no totals", DayBookKind::MonthlyFee,
         Date(2024, 5, 31), {}, {}, {"RAMAN KUMAR  1|R1|I|A|5|MAY|500.00|0.00|500.00"}, "0.00", "0.00", "500.00 Cr",
         "500.00 Cr"},
        {"before everything: zero on the Cr side", DayBookKind::MonthlyFee, Date(2024, 4, 1), {}, {}, {}, "0.00", "0.00",
         "0.00 Cr", "0.00 Cr"},
    };
    for (const Expected &c : cases)
        check(c);
    // Receipts beyond the bills: Dr.
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno) VALUES (30, '2024-04-02', 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (30, 1, 'M', 2500)"));
    EXPECT_EQ(accounts::MonthlyFeeDayBook(cnn(), Date(2024, 4, 3)).page.openingText(), QStringLiteral("25.00 Dr"));
}

// One day after another in a month (the balances of the month's days are read once):
// a bill and a receipt that another desktop saves meanwhile, dated earlier in the month,
// are in the next day's balances, and a bill of this desktop's as well.
TEST_F(DayBooks, BalancesFollowWhatIsSavedMeanwhile)
{
    const Date next = kDay.addDays(1);
    // Both days are computed before anything is saved, so that whatever is kept of the month's
    // balances is already in place when the other connection writes.
    const BookPage day = accounts::MonthlyFeeDayBook(cnn(), kDay).page;
    const BookPage before = accounts::MonthlyFeeDayBook(cnn(), next).page;
    ASSERT_TRUE(day.ok() && before.ok());
    EXPECT_EQ(before.openingText(), day.closingText());
    // A connection of its own to the same database plays the other desktop; writes through cnn()
    // would not show that changes from elsewhere are noticed.
    db::Connection desk2 = db::Connection::open(cnn().info());
    desk2.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                              "VALUES (40, '2024-06-02', 3, 5, 12000, 0)"));
    // A credit balance is a negative amount, so a new bill of 12000 paise lowers the opening by
    // 120 rupees.
    EXPECT_EQ(accounts::MonthlyFeeDayBook(cnn(), next).page.opening, before.opening - Money::fromRupees(120));
    desk2.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno) VALUES (41, '2024-06-03', 1)"));
    desk2.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (41, 40, 'M', 2000)"));
    // The receipt pays 2000 paise of bill 40, which leaves 120 - 20 = 100 rupees against the first
    // reading.
    EXPECT_EQ(accounts::MonthlyFeeDayBook(cnn(), next).page.opening, before.opening - Money::fromRupees(100));
    // An update adds no row and no new number, yet it has to be noticed as well: 220 - 20 = 200
    // rupees.
    cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Gross = 22000 WHERE Sno = 40"));
    const BookPage after = accounts::MonthlyFeeDayBook(cnn(), next).page;
    EXPECT_EQ(after.opening, before.opening - Money::fromRupees(200));
    EXPECT_EQ(accounts::MonthlyFeeDayBook(cnn(), kDay).page.closing, after.opening);
}

TEST_F(DayBooks, RaridiFee)
{
    // The first list holds the debits of the heads and the second their credits. TUITION FEE had
    // 400.00 before the day and gains 500.00 against a debit of 20.00, which gives 880.00 Cr. Both
    // heads close at 400.00 + 1300.00 - 20.00 = 1680.00 Cr, without the 77.00 of the library fee.
    // A zero opening reads Dr in this book, where the monthly fee book has Cr.
    const Expected cases[] = {
        {"the day: a head named only by admission-fee lines is in, one named by neither is not", DayBookKind::RaridiFee,
         kDay,
         {"TUITION FEE|20.00"},
         {"ADMISSION FEE|800.00", "TUITION FEE|500.00"},
         {"ADMISSION FEE|800.00|0.00|800.00 Cr", "TUITION FEE|900.00|20.00|880.00 Cr", "GRAND TOTAL|1700.00|20.00|1680.00 Cr"},
         "20.00", "1300.00", "400.00 Cr", "1680.00 Cr"},
        {"one head: no grand total", DayBookKind::RaridiFee, Date(2024, 6, 1), {}, {"TUITION FEE|400.00"},
         {"TUITION FEE|400.00|0.00|400.00 Cr"}, "0.00", "400.00", "0.00 Dr", "400.00 Cr"},
    };
    for (const Expected &c : cases)
        check(c);
}

TEST_F(DayBooks, Admission)
{
    // Fees stand on the debit side here. Pupil 1 owed 1000.00 and had paid 600.00 by the day, the
    // other 400.00 coming on 20/06, so the book opens at 400.00 Dr. Pupil 2 adds 800.00 and pays
    // 300.00, closing at 900.00 Dr. The outstanding list ends with an empty row even when it has
    // no pupil at all.
    const Expected cases[] = {
        {"the day: a fee paid after the day is open with its paid then; a zero fee nowhere", DayBookKind::Admission, kDay,
         {"ANITA SHAH  2|II|800.00"},
         {"ANITA SHAH  2|RCP::12|300.00"},
         {"ANITA SHAH|R2|II|A|7| 2::14/06/24|800.00|300.00|500.00", "RAMAN KUMAR|R1|I|A|5| 1::01/04/24|1000.00|600.00|400.00",
          "||||||||", "TOTAL||||||1800.00|900.00|900.00", "||||||||"},
         "800.00", "300.00", "400.00 Dr", "900.00 Dr"},
        {"one outstanding: no total row, the empty row", DayBookKind::Admission, Date(2024, 6, 13), {}, {},
         {"RAMAN KUMAR|R1|I|A|5| 1::01/04/24|1000.00|600.00|400.00", "||||||||"}, "0.00", "0.00", "400.00 Dr", "400.00 Dr"},
        {"before every admission", DayBookKind::Admission, Date(2024, 3, 1), {}, {}, {"||||||||"}, "0.00", "0.00",
         "0.00 Dr", "0.00 Dr"},
    };
    for (const Expected &c : cases)
        check(c);
    const DayBook book = accounts::AdmissionDayBook(cnn(), kDay);
    // The visible cells hold no document number for an admission, so the row carries its own
    // reference, which drill-down needs.
    EXPECT_EQ(book.page.grids[0].rows[0].reference, QStringLiteral("ADM::2")) << "the key beside the name";
    // Rows 0 and 1 are the two pupils and row 2 is empty, so the total is row 3.
    EXPECT_EQ(book.page.grids[2].rows[3].kind, BookRowKind::GrandTotal);
}

TEST_F(DayBooks, Sales)
{
    // The book opens with sale 2 at 150.00 Cr. The day adds 200.00 and the 90.00 of no student,
    // less 50.00 paid at the sale and 30.00 by receipt, which closes at 360.00 Cr. The 50.00 is
    // not in the receipts list but counts as paid: 50.00 + 30.00 = 80.00 on sale 1.
    const Expected cases[] = {
        {"the day: a sale of no student and one of zero in the balances only; receipts up to the day",
         DayBookKind::Sales, kDay,
         {"RAMAN KUMAR  1|INV::1|200.00"},
         {"RAMAN KUMAR  1|RCP::11|30.00"},
         {"2 [01/06/2024]|ANITA SHAH|R2|II|A|7|150.00|0.00|150.00",
          "1 [14/06/2024]|RAMAN KUMAR|R1|I|A|5|200.00|80.00|120.00"},
         "200.00", "30.00", "150.00 Cr", "360.00 Cr"},
        {"after the last receipt: settled", DayBookKind::Sales, Date(2024, 6, 20), {}, {"ANITA SHAH  2|RCP::22|150.00"},
         {"1 [14/06/2024]|RAMAN KUMAR|R1|I|A|5|200.00|80.00|120.00", "5 [15/06/2024]|RAMAN KUMAR|R1|I|A|5|999.00|0.00|999.00"},
         "0.00", "150.00", "1359.00 Cr", "1209.00 Cr"},
    };
    for (const Expected &c : cases)
        check(c);
    EXPECT_EQ(accounts::SalesDayBook(cnn(), kDay).page.grids[0].rows[0].reference, QStringLiteral("SALE::1"));
    // Paid beyond sold: Dr; equal: "0.00 Cr".
    cnn().exec(QStringLiteral("UPDATE Sale SET CurPaid = Payable"));
    EXPECT_EQ(accounts::SalesDayBook(cnn(), kDay).page.closingText(), QStringLiteral("30.00 Dr"));
    // Now sale 1 has 170.00 paid at the sale and 30.00 by receipt against 200.00, so the balance
    // is exactly zero, and zero belongs to the Cr side.
    cnn().exec(QStringLiteral("UPDATE Sale SET CurPaid = Payable - 3000 WHERE Sno = 1"));
    EXPECT_EQ(accounts::SalesDayBook(cnn(), kDay).page.closingText(), QStringLiteral("0.00 Cr"));
}

TEST_F(DayBooks, Purchase)
{
    // The credits listed come to 1670.00, but 70.00 of them is on the account outside the group,
    // so the closing is 500.00 + 1600.00 - 1750.00 = 350.00 Cr, equal to the sum of the
    // outstanding rows. The two BOOK HOUSE accounts share name and address, so a grouping by those
    // texts would wrongly merge 50.00 Dr with 300.00 Cr. An account without an address still shows
    // the comma that joins its two address lines.
    const Expected cases[] = {
        {"the day: two equal credits two rows, references as text, two accounts of one name two rows",
         DayBookKind::Purchase, kDay,
         {"BOOK HOUSE|42|50.00", "BOOK HOUSE|42|50.00", "CITY STATIONERS|PUR:: 10|1000.00", "CITY STATIONERS|PUR:: 9|500.00",
          "OUTSIDE SUPPLIER|PUR:: 11|70.00"},
         {"BOOK HOUSE|40|350.00", "CITY STATIONERS|43|1400.00"},
         {"BOOK HOUSE|MAIN ROAD, SECTOR 2|PUNE|111|300.00|350.00|50.00 Dr",
          "BOOK HOUSE|MAIN ROAD, SECTOR 2|PUNE|111|300.00|0.00|300.00 Cr", "CITY STATIONERS|, |||1500.00|1400.00|100.00 Cr"},
         "1670.00", "1750.00", "500.00 Cr", "350.00 Cr"},
        {"before any line: zero on the Cr side", DayBookKind::Purchase, Date(2024, 5, 1), {}, {}, {}, "0.00", "0.00",
         "0.00 Cr", "0.00 Cr"},
    };
    for (const Expected &c : cases)
        check(c);
}

TEST_F(DayBooks, Employees)
{
    // The book opens with 10000.00 and 800.00. The day adds 12800.00 and takes off 10500.00 and
    // the 40.00 purchase debit, closing at 13060.00 Cr. The outstanding rows net to 12760.00; the
    // difference is the 300.00 of DRIVER POOL, which has no employee to list. On 31/05 the later
    // service record is not yet in force, so the designation is still TEACHER.
    const Expected cases[] = {
        {"the day: one row per employee from the latest service record; a leaver listed; an account of no employee "
         "in the day's lists only",
         DayBookKind::Employees, kDay,
         {"DRIVER POOL|52|300.00", "MEENA TEACHER|ESAL::6|12000.00", "RAJ CLERK|51|500.00"},
         {"MEENA TEACHER|50|10000.00", "RAJ CLERK|51|500.00"},
         {"MEENA TEACHER|SR TEACHER|TEACHING|98765, |22000.00|10000.00|12000.00 Cr",
          "OLD PEON|CLERK|OFFICE|, |800.00|0.00|800.00 Cr", "RAJ CLERK|CLERK|OFFICE|, |500.00|540.00|40.00 Dr"},
         "12800.00", "10500.00", "10800.00 Cr", "13060.00 Cr"},
        {"before the second service record", DayBookKind::Employees, Date(2024, 5, 31), {"MEENA TEACHER|ESAL::5|10000.00"},
         {}, {"MEENA TEACHER|TEACHER|TEACHING|98765, |10000.00|0.00|10000.00 Cr", "OLD PEON|CLERK|OFFICE|, |800.00|0.00|800.00 Cr"},
         "10000.00", "0.00", "800.00 Cr", "10800.00 Cr"},
    };
    for (const Expected &c : cases)
        check(c);
}

// The prints: the lists the windows list, the header row from the page shown, a PDF each
// with the references as the books show them.
TEST_F(DayBooks, Prints)
{
    // The application path points to the folder that receives the layouts in the next step, so
    // both have to be set up before a report runs.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')"));
    // Comes before the loop because the sales book's form has no fixed number and is looked up
    // there through dayBookForm.
    output::addMissingPrintableForms(cnn());
    struct Case {
        DayBookKind kind;
        int form; // 0: the sales book's, found by name
        QStringList firstMno;
        QStringList owingNames;
        QStringList shown;
    };
    // The print tables keep references in another form than the paper: BILL:;3 in the table is
    // expected as DBILL::3 in the PDF, and ESALARY6 stays as the ledger has it. For the admission
    // book the Mno column carries the class. The bill of no student appears among the owing names
    // as an empty one, while the total rows of the window are not in the table at all.
    const Case cases[] = {
        {DayBookKind::MonthlyFee, 16, {"BILL:;3"}, {"MEENA IYER  3", "RAMAN KUMAR  1", "RAMAN KUMAR  1", ""},
         {"MONTHLY FEE DETAIL AS ON 14/06/2024", "DBILL::3", "RCP::11", "900.00 Cr", "1550.00 Cr", "JUNE"}},
        {DayBookKind::RaridiFee, 15, {}, {"ADMISSION FEE", "TUITION FEE"},
         {"RARIDI FEE HEAD SUMMARY AS ON 14/06/2024", "ADMISSION FEE", "1300.00", "1680.00 Cr"}},
        {DayBookKind::Admission, 17, {"II"}, {"ANITA SHAH", "RAMAN KUMAR"},
         {"ADMISSION FEE OUTSTANDINGS AS ON 14/06/2024", "2 - 14/06/24", "RCP::12", "900.00 Dr"}},
        {DayBookKind::Sales, 0, {"INV:;1"}, {"ANITA SHAH", "RAMAN KUMAR"},
         {"SALES OUTSTANDINGS AS ON 14/06/2024", "INV::1", "2 - 01/06/24", "360.00 Cr"}},
        {DayBookKind::Purchase, 19, {"42", "42", "PUR:;10", "PUR:;9", "PUR:;11"}, {"BOOK HOUSE", "BOOK HOUSE", "CITY STATIONERS"},
         {"PURCHASE ACCOUNT OUTSTANDINGS AS ON 14/06/2024", "PUR::10", "1670.00", "1750.00", "PUNE"}},
        {DayBookKind::Employees, 18, {"52", "ESALARY6", "51"}, {"MEENA TEACHER", "OLD PEON", "RAJ CLERK"},
         {"EMPLOYEES OUTSTANDINGS AS ON 14/06/2024", "SR TEACHER", "12800.00", "13060.00 Cr"}},
    };
    // Finds the column by its name, so the checks do not depend on where a table places it.
    auto texts = [](const report::DataTable &t, const char *column) {
        QStringList out;
        const int c = t.columnIndex(QString::fromLatin1(column));
        for (const auto &r : t.rows)
            out << r.value(c).toString();
        return out;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const BookPage shown = accounts::computeDayBook(c.kind, cnn(), kDay).page;
        const int form = accounts::dayBookForm(c.kind, cnn());
        if (c.form)
            EXPECT_EQ(form, c.form);
        else
            EXPECT_GE(form, output::kFirstUnnumberedForm);
        // The tables are built from the page already shown and so must agree with it. Table 3 is
        // the single header row and table 4 the outstandings; the fee head book has one table more
        // and names its column Party.
        const auto tables = accounts::dayBookPrintTables(c.kind, shown, cnn());
        ASSERT_EQ(tables.size(), c.kind == DayBookKind::RaridiFee ? 6 : 5);
        if (c.kind != DayBookKind::RaridiFee) {
            EXPECT_EQ(texts(tables[0], "Mno"), c.firstMno);
        }
        EXPECT_EQ(texts(tables[4], c.kind == DayBookKind::RaridiFee ? "Party" : "Studentname"), c.owingNames);
        ASSERT_EQ(tables[3].rows.size(), 1);
        EXPECT_EQ(texts(tables[3], "Obal"), QStringList{shown.openingText()});
        EXPECT_EQ(texts(tables[3], "Cbal"), QStringList{shown.closingText()});
        // Columns 3 and 4 of the header row hold the two list totals as whole paise, so they are
        // compared as numbers and not as text.
        EXPECT_EQ(tables[3].rows[0].value(3).toLongLong(), shown.grids[0].total.paise());
        EXPECT_EQ(tables[3].rows[0].value(4).toLongLong(), shown.grids[1].total.paise());
        const QString pdf = tempDir() + QStringLiteral("/daybook.pdf");
        // All cases print to the same path, so an earlier book's PDF is removed lest it be read as
        // the output of this one.
        QFile::remove(pdf);
        output::PrintChoice print;
        print.action = output::PrintAction::Print;
        const auto out = output::RunFormReportWithStyle(QStringLiteral("DBOOK"), form, tables, QString(), cnn(), print, pdf);
        ASSERT_TRUE(out.printed) << out.error.toStdString();
        const QString copy = screensDir() + QStringLiteral("/DBOOK_%1.pdf").arg(c.form ? c.form : 901);
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. The
        // sales book has no fixed form number and gets 901 in the file name.
        QFile::remove(copy);
        QFile::copy(pdf, copy);
        QProcess p;
        // The final dash sends the text to standard output. The test needs the pdftotext program.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &shownText : c.shown)
            EXPECT_TRUE(text.contains(shownText)) << shownText.toStdString() << "\n" << text.toStdString();
        // The statements' ":;" (kept out of the "::" of the statement list) never prints.
        EXPECT_FALSE(text.contains(QStringLiteral(":;"))) << text.toStdString();
    }
}

// Each window from its menu item on today: its texts, Ctrl+D to another day (the dialog
// answered, then cancelled), Esc answered No and Yes, File > Exit; and from the chooser.
TEST_F(DayBooks, Windows)
{
    struct Case {
        DayBookKind kind;
        const char *form, *title, *firstCaption, *opening, *total1;
        int chooserIndex;
    };
    // Opening and first total are the figures of the 14th from the tests above. The last number is
    // the book's place in the chooser counted from 0, which is also how many times Down is pressed
    // to reach it.
    const Case cases[] = {
        {DayBookKind::MonthlyFee, "FrmMFeebook", "Monthly Fee", " Fee Charged ( Today ) ", "900.00 Cr", "500.00", 3},
        {DayBookKind::RaridiFee, "FrmRaridiFeebook", "Raridi Fee", " Receipts ( Today ) ", "400.00 Cr", "20.00", 2},
        {DayBookKind::Admission, "FrmAdmissionbook", "Admission", " Admission Debits ( Today ) ", "400.00 Dr", "800.00", 6},
        {DayBookKind::Sales, "FrmSalebook", "Daily Sales", " Today Sales ", "150.00 Cr", "200.00", 5},
        {DayBookKind::Purchase, "FrmPurchasebook", "Purchase", " Today Purchase Party Credits ", "500.00 Cr", "1670.00", 4},
        {DayBookKind::Employees, "FrmEmpbook", "Emp. Pay", " Employee Credit ( Today ) ", "10800.00 Cr", "12800.00", 7},
    };
    auto &reg = ui::ScreenRegistry::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const char *key = accounts::dayBookKey(c.kind);
        auto *w = open(key);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(find<QLabel>(w, QStringLiteral("Text3"))->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(w->Label11->text(), QStringLiteral("14 June 2024"));
        EXPECT_EQ(w->Label4->text(), QString::fromLatin1(c.opening));
        EXPECT_EQ(w->Label8->text(), QString::fromLatin1(c.total1));
        ASSERT_NE(w->MSHFlexGrid3, nullptr);
        EXPECT_TRUE(w->MSHFlexGrid3->isVisible());
        // The school fee book's lists are no tab stops.
        EXPECT_EQ(w->MSHFlexGrid1->focusPolicy() == Qt::ClickFocus, c.kind == DayBookKind::RaridiFee);
        saveScreenshot(w, QString::fromLatin1(c.form));

        // Ctrl+D: the 13th.
        whenModal(QStringLiteral("Frmaskdailydate"), [](QWidget *d) {
            auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
            box->setText(QStringLiteral("13/06/2024"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
        settle();
        EXPECT_EQ(w->Label11->text(), QStringLiteral("13 June 2024"));
        EXPECT_EQ(w->page().first, Date(2024, 6, 13));
        EXPECT_EQ(w->Label6->text(), QString::fromLatin1(c.opening)) << "the 13th closes where the 14th opens";
        // Opened again from its item: the same window, on the day it shows.
        EXPECT_EQ(reg.open(QString::fromLatin1(key)), w);
        EXPECT_EQ(w->Label11->text(), QStringLiteral("13 June 2024"));
        // Cancelled: the book stays.
        whenModal(QStringLiteral("Frmaskdailydate"), [](QWidget *d) {
            QTest::keyClick(find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1")), Qt::Key_Escape);
        });
        pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
        settle();
        EXPECT_EQ(w->Label11->text(), QStringLiteral("13 June 2024"));

        // Esc: No keeps it; Yes closes it.
        msgs->clear();
        msgs->no();
        pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList({"Reject  !!!\rAre you Sure ?"}));
        ASSERT_TRUE(reg.openInstance(QString::fromLatin1(key)));
        msgs->yes();
        pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
        settle();
        // Delivers the deferred delete of the closed window, so that the chooser below has to make
        // a new one, which starts on today and not on the 13th.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(reg.openInstance(QString::fromLatin1(key)));

        // From the chooser, on today; File > Exit closes without a question.
        whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *d) {
            auto *list = find<QListWidget>(d, QStringLiteral("List1"));
            for (int i = 0; i < c.chooserIndex; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        reg.open(QString::fromLatin1(accounts::kDayBookChooserKey));
        settle();
        auto *again = qobject_cast<BookWindow *>(reg.openInstance(QString::fromLatin1(key)));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Label11->text(), QStringLiteral("14 June 2024"));
        msgs->clear();
        again->action(QStringLiteral("mnuexit"))->trigger();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(reg.openInstance(QString::fromLatin1(key)));
        EXPECT_EQ(msgs->count(), 0);
    }
}

// Enter on a line opens its document through a stub opener, then the book is computed
// again for its own day and the row comes back; rows without a document do nothing.
TEST_F(DayBooks, DrillDown)
{
    // The registry is shared by the whole program, so openers set here stay until they are
    // replaced. They write into the local list by reference and are therefore all taken out at the
    // end of the test.
    auto &reg = ui::ScreenRegistry::instance();
    QStringList opened;
    for (const char *kind : {"SALE", "RCP", "PUR", "VCH", "DBILL", "ADM", "ESAL"})
        reg.registerDocumentOpener(QString::fromLatin1(kind), [&opened, kind](const QString &no, QWidget *, int mode) {
            opened << QString::fromLatin1(kind) + QLatin1Char(':') + no + QLatin1Char('/') + QString::number(mode);
        });
    struct Case {
        DayBookKind kind;
        // Grids count from 1 as in the widget names, and rows count from 1 because row 0 holds the
        // headings. The lookup below takes one off for the grid but not for the row.
        int grid, row;
        const char *opened; // empty: nothing
    };
    // The number has to arrive bare: the space in PUR:: 10 is dropped, and a reference with no
    // prefix at all goes to the voucher opener. Row 3 of the purchase credits is PUR:: 10 because
    // the two BOOK HOUSE lines come first.
    const Case cases[] = {
        {DayBookKind::Sales, 1, 1, "SALE:1/1"},          // INV::1
        {DayBookKind::Sales, 2, 1, "RCP:11/1"},          // RCP::11
        {DayBookKind::Purchase, 1, 3, "PUR:10/1"},       // PUR:: 10
        {DayBookKind::Purchase, 2, 1, "VCH:40/1"},       // a bare voucher number
        {DayBookKind::MonthlyFee, 1, 1, "DBILL:3/1"},    // DBILL::3
        {DayBookKind::MonthlyFee, 2, 1, "RCP:11/1"},
        {DayBookKind::Admission, 1, 1, "ADM:2/1"},       // the admission line's key
        {DayBookKind::Admission, 2, 1, "RCP:12/1"},
        {DayBookKind::Employees, 1, 2, "ESAL:6/1"},      // ESAL::6
        {DayBookKind::Employees, 2, 1, "VCH:50/1"},
        {DayBookKind::RaridiFee, 1, 1, ""},              // the school fee book opens nothing
        {DayBookKind::Admission, 3, 1, ""}, // nor do the outstandings
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(accounts::dayBookKey(c.kind)) + " grid " + std::to_string(c.grid));
        auto *w = open(accounts::dayBookKey(c.kind));
        ASSERT_NE(w, nullptr);
        // Today is later now: the refill keeps the book's own day.
        Date::setToday(Date(2024, 6, 20));
        ui::FlexGrid *g = w->grid(c.grid - 1);
        ASSERT_NE(g, nullptr);
        opened.clear();
        g->setFocus();
        g->setCurrentCell(c.row, 0);
        pressKey(g, Qt::Key_Return);
        settle();
        EXPECT_EQ(opened, c.opened[0] ? QStringList{QString::fromLatin1(c.opened)} : QStringList());
        EXPECT_EQ(w->page().first, kDay);
        EXPECT_EQ(g->Row(), c.row);
        reg.close(QString::fromLatin1(accounts::dayBookKey(c.kind)));
        settle();
        Date::setToday(kDay);
    }
    // What the document changed shows after the refill.
    reg.registerDocumentOpener(QStringLiteral("SALE"), [&](const QString &, QWidget *, int) {
        cnn().exec(QStringLiteral("UPDATE Sale SET Payable = 25000 WHERE Sno = 1"));
    });
    {
        auto *sales = open(accounts::kSalesBookKey);
        ASSERT_NE(sales, nullptr);
        sales->MSHFlexGrid1->setCurrentCell(1, 1);
        pressKey(sales->MSHFlexGrid1, Qt::Key_Return);
        settle();
        EXPECT_EQ(sales->Label8->text(), QStringLiteral("250.00"));
        EXPECT_EQ(sales->MSHFlexGrid1->Row(), 1);
        reg.close(QString::fromLatin1(accounts::kSalesBookKey));
        settle();
        // Puts the amount back, because the book is opened once more below.
        cnn().exec(QStringLiteral("UPDATE Sale SET Payable = 20000 WHERE Sno = 1"));
    }
    // An empty row does nothing: a day without sales.
    auto *w = open(accounts::kSalesBookKey);
    ASSERT_NE(w, nullptr);
    // Nothing was sold or received on the 2nd, so row 1 of both lists is an empty row with no
    // reference to open.
    w->showDay(Date(2024, 6, 2));
    opened.clear();
    w->MSHFlexGrid1->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid1, Qt::Key_Return);
    w->MSHFlexGrid2->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid2, Qt::Key_Return);
    settle();
    EXPECT_TRUE(opened.isEmpty());
    // A kind without an opener says so.
    reg.registerDocumentOpener(QStringLiteral("SALE"), {});
    w->showDay(kDay);
    msgs->clear();
    w->MSHFlexGrid1->setCurrentCell(1, 0);
    pressKey(w->MSHFlexGrid1, Qt::Key_Return);
    settle();
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QString::fromLatin1(common::kDocumentNotFound)));
    for (const char *kind : {"SALE", "RCP", "PUR", "VCH", "DBILL", "ADM", "ESAL"})
        reg.registerDocumentOpener(QString::fromLatin1(kind), {});
}

// Print Preview hands the page shown to the print (the option window opens); both it and
// the export meet the item's Print right; the export read back.
TEST_F(DayBooks, PreviewAndExport)
{
    auto *w = open(accounts::kMonthlyFeeBookKey);
    ASSERT_NE(w, nullptr);
    // A day other than today, so that a preview or export which took today instead of the page
    // shown would be noticed.
    w->showDay(Date(2024, 5, 31));
    int dialogs = 0;
    // Counts the dialogs in place of showing them and returns 0, the value of a rejected dialog,
    // so nothing is printed. It refers to a local counter and is taken out straight after the
    // preview.
    output::setModalRunner([&](QDialog &) { return ++dialogs, 0; });
    w->action(QStringLiteral("mnuPreview"))->trigger();
    output::setModalRunner({});
    EXPECT_EQ(dialogs, 1);
    const auto tables = accounts::dayBookPrintTables(DayBookKind::MonthlyFee, w->page(), cnn());
    // The first two columns of the header row are the day and the opening text, the same text the
    // window has in Label4.
    EXPECT_EQ(tables[3].rows[0].value(0).toDate(), QDate(2024, 5, 31));
    EXPECT_EQ(tables[3].rows[0].value(1).toString(), w->Label4->text());

    const QString file = w->exportToExcel();
    ASSERT_FALSE(file.isEmpty());
    const QString strings = exportedStrings(file);
    for (const char *shown : {"MONTHLY FEE DETAIL AS ON 31 May 2024", "Fee Charged ( Today )", "Fee Receipts ( Today )",
                              "Monthly Fee Outstandings", "RAMAN KUMAR  1",
                              "Opening Balance ( Monthly Fee Outstandings ) :   500.00 Cr"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(shown))) << shown << "\n" << strings.toStdString();
    ui::ScreenRegistry::instance().close(QString::fromLatin1(accounts::kMonthlyFeeBookKey));

    // The right is taken away before the sales window is opened. Preview and export then each give
    // one message, two in all, with no option dialog and no file name.
    withhold({{"mnusalesbook", 0, "Print"}});
    auto *sales = open(accounts::kSalesBookKey);
    ASSERT_NE(sales, nullptr);
    msgs->clear();
    dialogs = 0;
    output::setModalRunner([&](QDialog &) { return ++dialogs, 0; });
    sales->action(QStringLiteral("mnuPreview"))->trigger();
    output::setModalRunner({});
    EXPECT_TRUE(sales->exportToExcel().isEmpty());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(msgs->count(), 2);
}

// The receipt that settled an item, from the ledger line's voucher number.
TEST_F(DayBooks, SettlingReceipt)
{
    // The items go in without receipt headers, since the search needs no more than the item's
    // Fromno. Receipts 80 and 9 share a code and are entered higher first: 9 is the lower number,
    // though as text 80 would sort ahead of it.
    cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno) VALUES (69, 1, 'M', 'MADJ5'), "
                              "(80, 2, 'M', 'SADJ7'), (9, 3, 'M', 'SADJ7')"));
    const struct {
        const char *code, *receipt;
    } cases[] = {
        {"SMADJ5", "69"},  // the code without its "S"
        {"SMADJ6", ""},    // no item carries it
        {"SSADJ7", "9"},   // only the first character goes; two items: the lowest receipt
        {" SMADJ5 ", "69"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::FindReceiptNoByFromNo(QString::fromLatin1(c.code), cnn()), QString::fromLatin1(c.receipt)) << c.code;
    // The same search gives the reference the books show, with the receipt number behind RCP::.
    EXPECT_EQ(common::SourceToVoucherRef(QStringLiteral("SSADJ7"), cnn()), QStringLiteral("RCP::9"));
}

// A book that cannot be read says so and the window keeps the day it shows.
TEST_F(DayBooks, FailingBook)
{
    auto *w = open(accounts::kPurchaseBookKey);
    ASSERT_NE(w, nullptr);
    // The table goes after the window has opened, because there has to be a page on show for the
    // failed day to leave in place.
    cnn().exec(QStringLiteral("DROP TABLE Purchase"));
    msgs->clear();
    // The failure comes back as false along with one message. The labels checked below must still
    // be those of the 14th, so the window may take over a new page only once it has been read
    // without failure.
    EXPECT_FALSE(w->showDay(Date(2024, 6, 1)));
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("Purchase Book Not Shown: "))) << msgs->texts().first().toStdString();
    EXPECT_TRUE(msgs->texts().first().endsWith(QStringLiteral(" ???")));
    EXPECT_EQ(w->Label11->text(), QStringLiteral("14 June 2024"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("1670.00"));
}

} // namespace
} // namespace raridi::test
