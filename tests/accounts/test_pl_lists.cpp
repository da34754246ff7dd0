// The lists behind the profit and loss figures: each kind's rows on a small ledger, the
// account balance before a day, and the detail window filled from the year and month
// views.

#include "AccountsFixture.h"

#include "accounts/pl/PlLists.h"
#include "accounts/pl/PlWindows.h"
#include "common/ExportExcel.h"
#include "db/Connection.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::PlList;
using accounts::PlMeasure;

// Starter groups: employees 3, purchases 7, expenses 8, liabilities 9, students 2.
class PlLists : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        // The existing message script goes before the new one is built, so that the two never
        // exist side by side.
        msgs.reset();
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        exec("INSERT INTO Class (Classcode, Class) VALUES (91, 'NINE')");
        exec("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (91, 'A')");
        exec("INSERT INTO Designation (Designationno, Designation) VALUES (91, 'TEACHER')");
        exec("INSERT INTO Department (Departmentno, Department) VALUES (91, 'SCIENCE')");
        // The student and employee accounts end in A/C while their records do not, so a list shows
        // which of the two names it took. The suppliers differ in which address parts are NULL,
        // empty or filled. CANTEEN is in group 6, which no payment measure uses.
        exec("INSERT INTO Party (Pcode, Pname, Acctype, Address1, Address2, City) VALUES "
             "(301, 'MEENA IYER A/C', 3, NULL, NULL, NULL), (302, 'RAVI DAS', 3, NULL, NULL, NULL), "
             "(701, 'BOOK DEPOT', 7, 'MAIN ROAD', NULL, 'RANCHI'), (702, 'PAPER MART', 7, NULL, NULL, NULL), "
             "(703, 'INK HOUSE', 7, 'LANE 2', 'MARKET', ''), "
             "(801, 'ELECTRICITY', 8, NULL, NULL, NULL), (802, 'WATER', 8, NULL, NULL, NULL), "
             "(901, 'BANK LOAN', 9, NULL, NULL, NULL), (201, 'RAMAN A/C', 2, NULL, NULL, NULL), "
             "(202, 'SITA A/C', 2, NULL, NULL, NULL), (501, 'CANTEEN', 6, NULL, NULL, NULL)");
        // Only account 301 has an employee record. RAVI DAS has none and must still be listed, by
        // his account name and without designation or department.
        exec("INSERT INTO Empmaster (Empno, Empname, Pcode, Designation, Department) VALUES (7, 'MEENA IYER', 301, 91, 91)");
        // Raman is on two admission records (readmitted); Sita on one.
        exec("INSERT INTO Admission (Admissionno, Studentname, Registrationno, Classcode, Sectioncode, Rollno, Pcode, "
             "Admissiondate) VALUES (11, 'RAMAN', 'R-11', 91, 91, 4, 201, '2024-04-02'), "
             "(12, 'RAMAN', 'R-12', 91, 91, 5, 201, '2024-04-02'), (13, 'SITA', 'R-13', 91, NULL, 6, 202, '2024-04-03')");
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    // An empty debit text stores NULL, while "0" stores a zero. The lists show the two
    // differently, so the distinction matters to the callers.
    void line(int pcode, const char *date, const char *mno, const char *dr, const char *cr = "0", const char *remarks = "")
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Remarks) VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(mno), Date::fromIso(QString::fromLatin1(date)), pcode,
                    *dr ? db::Param(Money::parse(QString::fromLatin1(dr))) : db::Param::null(),
                    Money::parse(QString::fromLatin1(cr)), QString::fromLatin1(remarks)});
    }
    // Writes the head of a voucher, whose number links it to the ledger lines. An empty narration
    // is stored as NULL.
    void voucher(const char *mno, const char *date, const char *narration)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype, Narration) VALUES (?, ?, 1, ?)"),
                   {QString::fromLatin1(mno), Date::fromIso(QString::fromLatin1(date)),
                    *narration ? db::Param(QString::fromLatin1(narration)) : db::Param::null()});
    }
    // Without an end date this asks for the list of a single day, otherwise for the list of a
    // period; the two differ in their rows even when they cover the same records. A failed read is
    // reported here, and the test goes on with what was returned.
    PlList list(PlMeasure m, const char *from, const char *to = nullptr)
    {
        const Date f = Date::fromIso(QString::fromLatin1(from));
        const PlList l = to ? accounts::plList(cnn(), m, false, f, Date::fromIso(QString::fromLatin1(to)))
                            : accounts::plList(cnn(), m, true, f, f);
        EXPECT_TRUE(l.ok()) << l.failure.toStdString();
        return l;
    }
    // Rows as "<role>:<cells joined by |, trailing empties dropped>"; R record, H date
    // row, T total, G grand total, B blank.
    static QStringList shape(const PlList &l)
    {
        QStringList out;
        for (const output::ListRow &r : l.rows) {
            // Works on a copy, so the list itself keeps its cells. Empty cells in the middle stay
            // as consecutive bars, which keeps the later columns in place.
            QStringList cells = r.cells;
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            // The role's numeric value picks the letter, so the string has to follow the order of
            // the role values: record, date row, total, grand total, blank. Reordering them would
            // change the letters in every expected list.
            out << QString(QLatin1Char("RHTGB"[int(r.role)])) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(PlLists, AccountBalanceBefore)
{
    // Before 5 March the account holds 1500.00 - 250.50 = 1249.50 Dr. If the cut-off were read
    // month first, as 3 May, the credit of 5 March would count too and give 1149.50.
    line(701, "2008-03-04", "V1", "1500");
    line(701, "2008-03-04", "V1", "0", "250.50");
    line(701, "2008-03-05", "V2", "0", "100");
    line(701, "2008-05-03", "V3", "50");
    line(702, "2008-01-01", "V4", "100", "400");
    line(703, "2008-01-01", "V5", "75", "75");
    const struct {
        int account;
        Date cutoff;
        const char *text;
    } cases[] = {
        {701, Date(2008, 3, 5), "1249.50 Dr "},  // 5 March read day first: the 4th counts
        {701, Date(2008, 3, 4), "0.00 Cr "},     // the cut-off day is left out
        {701, Date(2008, 3, 6), "1149.50 Dr "},  // the day before counts
        {702, Date(2008, 3, 5), "300.00 Cr "},
        {703, Date(2008, 3, 5), "0.00 Cr "},     // equal sums
        {801, Date(2008, 3, 5), "0.00 Cr "},     // no lines
    };
    // The texts end with a space after Dr or Cr, which is part of the expected value. A balance of
    // zero is Cr here, unlike the profit column of the year view, where it is Dr.
    for (const auto &c : cases)
        EXPECT_EQ(accounts::AccountBalanceBefore(cnn(), c.account, c.cutoff), QString::fromLatin1(c.text))
            << c.account << " " << c.cutoff.toIso().toStdString();

    // Amounts are in paise, and a negative old balance is a credit. The payment is added: -50000 +
    // 20000 = -30000, shown as 300.00 Cr, while -50000 + 80000 = 30000 turns the balance to 300.00
    // Dr.
    const struct {
        qint64 old, paid;
        const char *text;
    } payments[] = {{-50000, 20000, "300.00 Cr "}, {-50000, 80000, "300.00 Dr "}, {-50000, 50000, "0.00 Cr "},
                    {10000, 5000, "150.00 Dr "},   {-30000, 50000, "200.00 Dr "}, {0, 0, "0.00 Cr "}};
    for (const auto &p : payments)
        EXPECT_EQ(accounts::newBalanceText(Money::fromPaise(p.old), Money::fromPaise(p.paid)), QString::fromLatin1(p.text));
}

TEST_F(PlLists, EmptyLists)
{
    // A day list without records: blank and a GRAND TOTAL of zeros, red; a period list:
    // nothing under the headings.
    EXPECT_EQ(shape(list(PlMeasure::Admission, "2024-04-10")),
              (QStringList{"B:", "G:GRAND TOTAL|||||0.00|0.00|0.00|0.00|0.00|0.00"}));
    // The last row of a day list is the grand total, which is coloured even when there is nothing
    // above it.
    EXPECT_EQ(list(PlMeasure::Admission, "2024-04-10").rows.back().colour, output::RowColour::RedText);
    EXPECT_TRUE(list(PlMeasure::Employee, "2024-04-01", "2024-04-30").rows.empty());
    // No group set: nothing is selected, and that is no failure.
    exec("UPDATE Raridi SET Expenseaccno = NULL");
    // This payment falls on the listed day and would appear if the expense group were set, so the
    // zero total comes from the missing group and not from a lack of lines.
    line(801, "2024-04-10", "V1", "10");
    EXPECT_EQ(shape(list(PlMeasure::Expense, "2024-04-10")), (QStringList{"B:", "G:GRAND TOTAL||0.00"}));
}

TEST_F(PlLists, Admissions)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Class 99 has no row in Class. Bina's admission must be listed nonetheless, with an empty
    // class cell.
    exec("INSERT INTO Admission (Admissionno, Studentname, Registrationno, Classcode, Admissiondate) VALUES "
         "(21, 'ASHA', 'R-21', 91, '2024-05-06'), (22, 'BINA', 'R-22', 99, '2024-05-06'), "
         "(23, 'CHETAN', 'R-23', 91, '2024-05-09'), (24, 'DEV', 'R-24', 91, '2024-05-06'), (25, 'EVA', 'R-25', 91, '2024-05-06')");
    // Amounts written directly into the tables are in paise, so 100000 appears as 1000.00.
    // Admissions 24 and 25, with 0 and -500 paid, are the two that have to stay out of the rows
    // and the totals.
    exec("INSERT INTO Admissionfee (Admissionno, Total, Discount, Gross, Roundoff, NetAmount, Paid) VALUES "
         "(21, 100000, 10000, 90000, 40, 90040, 90040), (22, 50000, 0, 50000, 0, 50000, 20000), "
         "(23, 30000, 0, 30000, 0, 30000, 30000), (24, 80000, 0, 80000, 0, 80000, 0), (25, 80000, 0, 80000, 0, 80000, -500)");
    // Paid 0 or below is not listed; two admissions on one date and one on another.
    EXPECT_EQ(shape(list(PlMeasure::Admission, "2024-05-01", "2024-05-31")),
              (QStringList{"H:06 May 2024", "R:ASHA|R-21|NINE|||1000.00|100.00|900.00|0.40|900.40|900.40",
                           "R:BINA|R-22||||500.00|0.00|500.00|0.00|500.00|200.00", "B:",
                           "T:DAY TOTAL|||||1500.00|100.00|1400.00|0.40|1400.40|1100.40", "B:", "H:09 May 2024",
                           "R:CHETAN|R-23|NINE|||300.00|0.00|300.00|0.00|300.00|300.00", "B:",
                           "G:GRAND TOTAL|||||1800.00|100.00|1700.00|0.40|1700.40|1400.40"}));
    const PlList day = list(PlMeasure::Admission, "2024-05-09");
    // A list for one day ends with the grand total even for a single record.
    EXPECT_EQ(shape(day).last(), QStringLiteral("G:GRAND TOTAL|||||300.00|0.00|300.00|0.00|300.00|300.00"));
    EXPECT_EQ(day.title, QStringLiteral("Admission Collection Detail As On 09 May 2024"));
}

TEST_F(PlLists, FeeItems)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Receipts: Raman (admission 11) two items and Sita one on 5 May, Sita again on the
    // 6th; items of other kinds dated those days are not listed.
    exec("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Sectioncode) VALUES "
         "(1, '2024-05-05', 11, 91, 91), (2, '2024-05-05', 13, 91, NULL), (3, '2024-05-06', 13, 91, NULL)");
    exec("INSERT INTO Moneydetail (Sno, Tono, Type, Dues, Adjust, Remarks) VALUES "
         "(1, 1, 'M', 50000, 50000, 'APR'), (1, 2, 'M', 60000, 40000, 'MAY'), (2, 3, 'M', 30000, 30000, 'APR'), "
         "(3, 4, 'M', 30000, 25000, 'MAY'), (1, 5, 'A', 999, 999, ''), (2, 6, 'OS', 5, 5, ''), (2, 7, 'OM', 5, 5, ''), "
         "(3, 8, 'S', 5, 5, '')");
    const PlList period = list(PlMeasure::Fee, "2024-05-01", "2024-05-31");
    // Raman's second item leaves the student cells empty, and his two items are summed to 1100.00
    // due and 900.00 paid. Sita has one item a day and so gets no such total. The day then comes
    // to 1400.00 and 1200.00, the period to 1700.00 and 1450.00.
    EXPECT_EQ(shape(period),
              (QStringList{"H:05 May 2024", "R:RAMAN|R-11|NINE|A|4|500.00|500.00|APR", "R:|||||600.00|400.00|MAY",
                           "T:TOTAL|||||1100.00|900.00", "R:SITA|R-13|NINE||6|300.00|300.00|APR", "B:",
                           "T:DAY TOTAL|||||1400.00|1200.00", "B:", "H:06 May 2024",
                           "R:SITA|R-13|NINE||6|300.00|250.00|MAY", "B:", "G:GRAND TOTAL|||||1700.00|1450.00"}));
    // Index 3 is Raman's total and index 6 the day total. Both have the role of a total, so the
    // colour is what tells them apart.
    EXPECT_EQ(period.rows[3].colour, output::RowColour::None) << "student totals are not coloured";
    EXPECT_EQ(period.rows[6].colour, output::RowColour::RedText);
    // The list also carries the paid sum as an amount, and it must agree with the last cell of the
    // grand total: 145000 paise are 1450.00.
    EXPECT_EQ(period.paid, Money::fromPaise(145000));
    EXPECT_EQ(shape(list(PlMeasure::Fee, "2024-05-06")),
              (QStringList{"R:SITA|R-13|NINE||6|300.00|250.00|MAY", "B:", "G:GRAND TOTAL|||||300.00|250.00"}));
}

TEST_F(PlLists, Sales)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // Raman on two records is listed once; the canteen, no student, by its account.
    exec("INSERT INTO Sale (Sno, Sdate, Pcode, Total, ProductDiscount, Cashdiscount, Gross, Roundoff, Payable, Paid) VALUES "
         "(1, '2024-05-07', 201, 20000, 1000, 550, 18450, -40, 18410, 10000), "
         "(2, '2024-05-07', 501, 5000, 0, 0, 5000, 0, 5000, 5000), (3, '2024-05-07', 202, 3000, 0, 0, 3000, 0, 3000, 0)");
    // Of Raman's two admissions the one with the lower number, 11, supplies the registration and
    // roll number. The two discounts are shown as one, 10.00 + 5.50 = 15.50. Sita's sale is listed
    // although nothing was paid, unlike an admission, and her 30.00 counts in the total of 280.00.
    EXPECT_EQ(shape(list(PlMeasure::Sale, "2024-05-07")),
              (QStringList{"R:RAMAN|R-11|NINE|A|4|200.00|15.50|184.50|-0.40|184.10|100.00",
                           "R:CANTEEN|||||50.00|0.00|50.00|0.00|50.00|50.00", "R:SITA|R-13|NINE||6|30.00|0.00|30.00|0.00|30.00|0.00",
                           "B:", "G:GRAND TOTAL|||||280.00|15.50|264.50|-0.40|264.10|150.00"}));
}

TEST_F(PlLists, EmployeesAndSuppliersWithBalances)
{
    // Meena's account stands at 500.00 Cr before the 10th; on the 10th a payment of 200,
    // a zero-debit credit, a line without debit; Ravi (no employee record) 100 Dr plus 50.
    line(301, "2024-05-01", "SAL1", "0", "500");
    line(301, "2024-05-10", "V1", "200");
    line(301, "2024-05-10", "V2", "0", "80");
    line(301, "2024-05-10", "V3", "");
    line(302, "2024-05-02", "V4", "100");
    line(302, "2024-05-10", "V5", "50");
    line(301, "2024-05-12", "V6", "800");
    // All of Meena's rows start from the balance before the day, so lines of the same day do not
    // affect one another. The payment of 200.00 turns 500.00 Cr into 300.00 Cr. The zero debit
    // prints 0.00, the missing one an empty cell, and neither changes the balance, not even by the
    // credit of 80.
    EXPECT_EQ(shape(list(PlMeasure::Employee, "2024-05-10")),
              (QStringList{"R:MEENA IYER|TEACHER|SCIENCE|500.00 Cr |200.00|300.00 Cr ",
                           "R:MEENA IYER|TEACHER|SCIENCE|500.00 Cr |0.00|500.00 Cr ",
                           "R:MEENA IYER|TEACHER|SCIENCE|500.00 Cr ||500.00 Cr ", "R:RAVI DAS|||100.00 Dr |50.00|150.00 Dr ",
                           "B:", "G:GRAND TOTAL||||250.00"}));
    // The period list: debits above zero only, each with the balance before its own day.
    EXPECT_EQ(shape(list(PlMeasure::Employee, "2024-05-01", "2024-05-31")),
              (QStringList{"H:02 May 2024", "R:RAVI DAS|||0.00 Cr |100.00|100.00 Dr ", "B:", "H:10 May 2024",
                           "R:MEENA IYER|TEACHER|SCIENCE|500.00 Cr |200.00|300.00 Cr ", "R:RAVI DAS|||100.00 Dr |50.00|150.00 Dr ",
                           "B:", "T:DAY TOTAL||||250.00", "B:", "H:12 May 2024",
                           "R:MEENA IYER|TEACHER|SCIENCE|380.00 Cr |800.00|420.00 Dr ", "B:", "G:GRAND TOTAL||||1150.00"}));

    line(701, "2024-05-01", "PUR1", "0", "300");
    line(701, "2024-05-10", "V7", "500");
    line(702, "2024-05-10", "V8", "40");
    line(703, "2024-05-10", "V9", "0", "10");
    // The two address parts are joined with a comma that stays when a part is missing, so PAPER
    // MART shows only the comma. The credit of INK HOUSE falls on the listed day itself and
    // therefore appears neither in the old balance nor in the new one.
    EXPECT_EQ(shape(list(PlMeasure::Purchase, "2024-05-10")),
              (QStringList{"R:BOOK DEPOT|MAIN ROAD, |RANCHI|300.00 Cr |500.00|200.00 Dr ", "R:PAPER MART|, ||0.00 Cr |40.00|40.00 Dr ",
                           "R:INK HOUSE|LANE 2, MARKET||0.00 Cr |0.00|0.00 Cr ", "B:", "G:GRAND TOTAL||||540.00"}));
    // A date row, two payments, a blank and one total row. With a single day in the list the day
    // total and the grand total would be the same, so only one of them is shown.
    EXPECT_EQ(list(PlMeasure::Purchase, "2024-05-01", "2024-05-31").rows.size(), 5u) << "one day of two payments";
}

TEST_F(PlLists, ExpensesAndLiabilities)
{
    voucher("E1", "2024-05-10", "june bills");
    line(801, "2024-05-10", "E1", "70");
    line(802, "2024-05-10", "E1", "40");
    voucher("E2", "2024-05-10", "");
    line(801, "2024-05-10", "E2", "5");
    voucher("E3", "2024-05-10", "refund");
    line(802, "2024-05-10", "E3", "0", "15");
    // There is no Voucher row for this number, so the text beside the account has to come from the
    // line's own remarks. The lines of E1 get theirs from the voucher's narration.
    line(801, "2024-05-10", "SPUR9", "12", "0", "PURCHASE 9 FREIGHT"); // an automatic posting
    line(901, "2024-05-11", "L1", "1000");
    // The total is 70.00 + 40.00 + 5.00 + 0.00 + 12.00 = 127.00. The refund is listed with a debit
    // of zero, and its credit of 15 is not subtracted.
    EXPECT_EQ(shape(list(PlMeasure::Expense, "2024-05-10")),
              (QStringList{"R:ELECTRICITY|june bills|70.00", "R:WATER|june bills|40.00", "R:ELECTRICITY||5.00",
                           "R:WATER|refund|0.00", "R:ELECTRICITY|PURCHASE 9 FREIGHT|12.00", "B:", "G:GRAND TOTAL||127.00"}));
    const PlList liabilities = list(PlMeasure::Liability, "2024-05-01", "2024-05-31");
    // A period holding a single record has no total row of either kind.
    EXPECT_EQ(shape(liabilities), (QStringList{"H:11 May 2024", "R:BANK LOAN||1000.00"}));
    EXPECT_EQ(liabilities.columns.first().heading, QStringLiteral("Liability Name"));
    EXPECT_EQ(liabilities.title, QStringLiteral("Payments Against Liabilities From 01 May 2024 To 31 May 2024"));
}

// Through the windows: Enter in the month view and F2 in the year view fill the one
// detail window; a second list replaces the first; Quit, then a new window; export.
TEST_F(PlLists, DetailWindow)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    QTemporaryDir exports;
    // The folder has to be set before the export below, which writes there and is then checked by
    // listing the folder. It is set back at the end of the test because the directory vanishes
    // with its object.
    common::setExportFolder(exports.path());
    exec("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Sectioncode) VALUES "
         "(1, '2024-05-05', 11, 91, 91), (2, '2024-05-05', 13, 91, NULL), (3, '2024-05-06', 13, 91, NULL)");
    exec("INSERT INTO Moneydetail (Sno, Tono, Type, Dues, Adjust, Remarks) VALUES "
         "(1, 1, 'M', 50000, 50000, 'APR'), (1, 2, 'M', 60000, 40000, 'MAY'), (2, 3, 'M', 30000, 30000, 'APR'), "
         "(3, 4, 'M', 30000, 25000, 'MAY')");
    line(301, "2024-05-01", "SAL1", "0", "500");
    line(301, "2024-05-10", "V1", "200");
    line(302, "2024-05-10", "V5", "50");
    auto &reg = ui::ScreenRegistry::instance();
    auto *year = qobject_cast<accounts::FrmPlAccount *>(reg.open(QString::fromLatin1(accounts::kPlAccountMenuKey)));
    ASSERT_NE(year, nullptr);
    showWindow(year);
    auto *g = year->MSHFlexGrid1;
    focus(g);
    // Row 2 is the second month of a year that starts in April.
    g->setCurrentCell(2, 2); // MAY, FEE COLL
    pressKey(g, Qt::Key_F2);
    settle();
    auto *detail = qobject_cast<accounts::FrmDPlAccount *>(reg.openInstance(QString::fromLatin1(accounts::kDetailPlKey)));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Monthly Fee Collection From 01 May 2024 To 31 May 2024"));
    auto *dg = detail->MSHFlexGrid1;
    // The heading row plus the twelve rows of the fee list for May. List index n is therefore grid
    // row n + 1, which puts Raman's total in row 4 and the grand total in row 12.
    EXPECT_EQ(dg->Rows(), 13);
    EXPECT_EQ(dg->TextMatrix(4, 0), QStringLiteral("TOTAL"));
    EXPECT_EQ(dg->TextMatrix(12, 6), QStringLiteral("1450.00"));
    // The name column stays fixed, and the cursor starts on the first cell that can move, not in
    // the fixed column.
    EXPECT_EQ(dg->FixedCols(), 1);
    EXPECT_EQ(dg->Row(), 1);
    EXPECT_EQ(dg->Col(), 1);
    showWindow(detail);
    EXPECT_FALSE(saveScreenshot(detail, QStringLiteral("FrmDPlAccount")).isEmpty());

    // Export writes the cells.
    detail->exportToExcel();
    const QStringList files = QDir(exports.path()).entryList({QStringLiteral("*.xlsx")});
    ASSERT_EQ(files.size(), 1);
    QProcess unzip;
    // An xlsx file is a zip archive that keeps its cell texts in this part. The unzip program
    // prints it to standard output, so the test needs that program to be installed.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), exports.path() + QLatin1Char('/') + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *s : {"RAMAN", "DAY TOTAL", "06 May 2024", "GRAND TOTAL"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(s))) << s;

    // The month view's Enter on a day's EMP(PAID): the same window, the day list.
    auto *month = accounts::ShowProfitAndLossMonth(Date(2024, 5, 1), Date(2024, 5, 31), QString::fromLatin1(accounts::kPlAccountMenuKey));
    ASSERT_NE(month, nullptr);
    showWindow(month);
    focus(month->MSHFlexGrid1);
    // The month view has one row a day, so row 10 is 10 May. Column 4 holds the payments to
    // employees.
    month->MSHFlexGrid1->setCurrentCell(10, 4);
    pressKey(month->MSHFlexGrid1, Qt::Key_Return);
    settle();
    // The open detail window is filled again and not replaced, which is why detail and dg can
    // still be used below.
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(accounts::kDetailPlKey)), detail);
    EXPECT_EQ(detail->Label3->text(), QStringLiteral("Employees Payments Detail As On 10 May 2024"));
    EXPECT_EQ(dg->TextMatrix(1, 3), QStringLiteral("500.00 Cr "));
    // The payments of that day are 200.00 to Meena and 50.00 to Ravi.
    EXPECT_EQ(dg->TextMatrix(dg->Rows() - 1, 4), QStringLiteral("250.00"));
    showWindow(detail);
    EXPECT_FALSE(saveScreenshot(detail, QStringLiteral("FrmDPlAccount_Employees")).isEmpty());

    // Quit closes it; the next figure opens a new window.
    detail->quit();
    settle();
    // Deletions put off with deleteLater are carried out here, so that the lookup below sees the
    // final state. From this point detail and dg must not be used any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(accounts::kDetailPlKey)), nullptr);
    // The month view still has the employees' cell of 10 May as its current cell, so Enter asks
    // for the same list again.
    pressKey(month->MSHFlexGrid1, Qt::Key_Return);
    settle();
    EXPECT_NE(reg.openInstance(QString::fromLatin1(accounts::kDetailPlKey)), nullptr);

    // A list that cannot be read says so and keeps what the window shows.
    auto *again = qobject_cast<accounts::FrmDPlAccount *>(reg.openInstance(QString::fromLatin1(accounts::kDetailPlKey)));
    const QString shown = again->Label3->text();
    // With the table renamed the query fails, which is a simple way to get a list that cannot be
    // read.
    exec("ALTER TABLE Voucherdetail RENAME TO Voucherdetail_gone");
    // Earlier messages are dropped so that the count of one below refers to this failure alone.
    msgs->clear();
    accounts::ShowPlList(PlMeasure::Employee, true, Date(2024, 5, 12), Date(2024, 5, 12));
    // The name is restored before the checks, because a failed ASSERT leaves the function at once
    // and would skip this step.
    exec("ALTER TABLE Voucherdetail_gone RENAME TO Voucherdetail");
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("Employees Payments Detail As On 12 May 2024 Not Shown: ")));
    EXPECT_EQ(again->Label3->text(), shown);
    common::setExportFolder(QString());
}

} // namespace
} // namespace raridi::test
