// The monthly fee receipt: the fee lines a student owes over a period, and the screen
// driven as a clerk uses it (a new receipt that makes bills, a receipt on a bill of the
// demand-bill screen, modify, delete), with what the data file holds after each step; a
// save failing half-way; two desktops; on both backends.

#include "FeesFixture.h"

#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/FrmFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "support/BooksCheck.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <optional>
#include <mutex>
#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace raridi;
using namespace raridi::fees;

namespace raridi::test {

namespace {

// Amounts in these tests are written in rupees here and in paise in the data file: the "100" a
// money receipt adjusts further down raises the bill's stored Paid by 10000.
Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text));
}

// Sets up two classes, three fee months and four pupils whose ward types G, F and H give no, full
// and half tuition discount, then offers helpers that work the screen by its control names. Pupils
// 1 to 4 pay through accounts 500 to 503, and the fee heads are accounts 10, 11 and 12. Many
// expected figures below come straight from these rows, so a changed amount or ward type here
// moves totals in several tests.
class MonthlyFeeReceiptTest : public FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it is asked for again
        // here; otherwise the inserts below would run without a usable connection.
        if (IsSkipped())
            return;
        addClass(1, QStringLiteral("NURSERY"));
        addClass(2, QStringLiteral("PREP"));
        addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        addFeeMonth(2, QStringLiteral("MAY"), QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
        addFeeMonth(3, QStringLiteral("JUNE"), QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
        // All amounts are in paise, so 40000 is a fee of 400.00. TutionFeeAcc names head 10 as the
        // tuition, the head the ward discounts are seen on. Class 2 has no structure of its own,
        // so pupil 4 falls to the class 0 rows, which several tests rely on.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Raridi (Raridino, CashAccno, MAdjprefix, MRTStartno, TutionFeeAcc, StaffwardDisper) "
            "  VALUES (1, 5, '', 0, 10, 0);"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (10, 'TUITION FEE', 5), (11, 'COMPUTER FEE', 5), "
            "  (12, 'EXAM FEE', 5), (500, 'ASHA KUMARI', 3), (501, 'RAVI KUMAR', 3), (502, 'MEENA DEVI', 3), "
            "  (503, 'GOPAL DAS', 3);"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, Wardtype) VALUES "
            "  (1, 'ASHA KUMARI', 1, 1, 500, '2024-04-02', 'G'), (2, 'RAVI KUMAR', 1, 1, 501, '2024-04-03', 'F'), "
            "  (3, 'MEENA DEVI', 1, 1, 502, '2024-04-03', 'H'), (4, 'GOPAL DAS', 2, 1, 503, '2024-04-03', 'G');"
            // Class 1 for every month: tuition 400, computer 100; class 1 in June: tuition
            // 450; any class in May: tuition 999 (never used for class 1: its month-0
            // structure comes first); any class any month: exam 70.
            "INSERT INTO Classfeestruct (Sno, Class, Feemonth) VALUES (1, 1, 0), (2, 1, 3), (3, 0, 2), (4, 0, 0);"
            "INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (1, 10, 40000), (1, 11, 10000), (2, 10, 45000), "
            "  (3, 10, 99900), (4, 12, 7000);"
            // Asha's extra fee of month 0: exam 50 in every month.
            "INSERT INTO ExtraFees (Sno, Feemonthno, Pcode) VALUES (1, 0, 12);"
            "INSERT INTO ExtraFeesdetail (Sno, Admissionno, Amount) VALUES (1, 1, 5000);"));
        // The current day is pinned so that nothing dated today depends on when the tests run. It
        // is the same day receiptFor puts on its receipts.
        Date::setToday(Date(2024, 5, 20));
    }
    void TearDown() override
    {
        // The pinned day is static state that outlives the fixture, so it is given up here before
        // the base class tears down; left set, it would reach the next test.
        Date::setToday(Date());
        FeesTest::TearDown();
    }

    // A bill of the demand-bill screen: lines "feeno:amount:paid".
    void addBill(qint64 sno, qint64 adm, qint64 month, const QString &date, const QStringList &lines)
    {
        // The header's Gross and Paid are summed from the lines, so a bill written here agrees
        // with its own lines. With 10:40000:10000 and 12:5000:0 the header gets Gross 45000 and
        // Paid 10000.
        qint64 gross = 0, paid = 0;
        for (const QString &l : lines) {
            const QStringList p = l.split(QLatin1Char(':'));
            // Discount is fixed at 0, which is why the fee amount and the net Amount are both
            // filled from the second part of the line.
            cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) "
                                      "VALUES (?, ?, ?, 0, ?, ?)"),
                       {sno, p[0].toLongLong(), p[1].toLongLong(), p[1].toLongLong(), p[2].toLongLong()});
            gross += p[1].toLongLong();
            paid += p[2].toLongLong();
        }
        // Only the bill tables are written: no ledger line and no receipt behind a Paid amount. A
        // test that needs the posting has to insert it itself. Classcode is 1 for whichever pupil
        // is given, also for pupil 4 of class 2.
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, Paid) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                   {sno, Date::fromIso(date), adm, month, gross, paid});
    }

    // A new receipt of 20/05/2024 for a class 1 pupil's months from April up to `to`, its
    // lines still to be collected.
    static MonthlyFeeReceipt receiptFor(qint64 number, qint64 admissionNo, qint64 account, Date to = Date(2024, 5, 31))
    {
        // voucherNo stays empty, so the save has to find one. With the default end date the period
        // covers April and May, so a save for an unbilled pupil makes two bills.
        MonthlyFeeReceipt r;
        r.number = number;
        r.date = Date(2024, 5, 20);
        r.fromDate = Date(2024, 4, 1);
        r.toDate = to;
        r.admissionNo = admissionNo;
        r.account = account;
        r.classCode = 1;
        return r;
    }

    // One line as text, so that a whole list can be compared in one go, order included. Bill
    // number 0 means the month has no bill yet and leaves the last part empty: a line of bill 7
    // ends in "|7", one not yet billed ends in "|".
    static QString lineText(const FeeReceiptLine &l)
    {
        return QStringList{l.monthName, l.feeName, l.fee.toString(), l.discount.toString(), l.net.toString(),
                           l.prevPaid.toString(), l.dues.toString(), l.paid.toString(),
                           l.billNo ? QString::number(l.billNo) : QString()}
            .join(QLatin1Char('|'));
    }

    // Goes through the registry by menu key, as the menu would. The result is null when the
    // registry gives back no screen of this type, so callers assert on it before use.
    FrmFeeReceipt *openScreen()
    {
        auto *w = qobject_cast<FrmFeeReceipt *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(kMonthlyFeeReceiptMenuKey)));
        if (w)
            showWindow(w);
        return w;
    }
    // Return in the name box is what commits the choice; the typed text alone does not stand for a
    // chosen pupil. Tests choose the pupil first and set the period after.
    void chooseStudent(FrmFeeReceipt *w, const QString &name)
    {
        auto *box = find<QLineEdit>(w, "Text12");
        focus(box);
        typeInto(box, name);
        pressKey(box, Qt::Key_Return);
        settle();
    }
    // Each date is put into its box whole and committed with Return, From before To. The grid is
    // read only after both are in, since the lines depend on the two dates together.
    void setPeriod(FrmFeeReceipt *w, const QString &from, const QString &to)
    {
        for (auto [name, text] : {std::pair{"MaskEdBox2", from}, std::pair{"MaskEdBox3", to}}) {
            auto *box = find<QLineEdit>(w, name);
            focus(box);
            box->setText(text);
            pressKey(box, Qt::Key_Return);
            settle();
        }
    }
    // Row 0 is the heading, so the search begins at 1 and a result of 0 cannot occur. The first
    // row with this month and fee is returned, or -1 when there is none.
    int rowOf(FrmFeeReceipt *w, const QString &month, const QString &fee)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == month && g->TextMatrix(r, 1) == fee)
                return r;
        return -1;
    }
    // Changes a Paid Amt the way a clerk does: Return on a grid row lifts the line out into the
    // entry row, the amount is retyped there, and Command1 puts the line back. Between the two
    // steps the grid is one row short, so a refused amount would leave it that way.
    void setPaid(FrmFeeReceipt *w, const QString &month, const QString &fee, const QString &paid)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        const int r = rowOf(w, month, fee);
        // This assertion only leaves the helper; the calling test carries on and has to notice the
        // unchanged totals for itself.
        ASSERT_GT(r, 0) << fee.toStdString();
        focus(g);
        g->setRow(r);
        pressKey(g, Qt::Key_Return);
        settle();
        retype(find<QLineEdit>(w, "Text20"), paid);
        click(find<QPushButton>(w, "Command1"));
        settle();
        // The line has to return to the row it was lifted from, not to the end of the grid,
        // because the order on the screen is what the clerk reads back.
        EXPECT_EQ(g->TextMatrix(r, 1), fee) << "the line keeps its place";
    }
    void accept(FrmFeeReceipt *w)
    {
        // Both answers are queued before the click, since the questions are asked while the click
        // is being handled: yes to saving, then no to printing. A save expected to fail needs only
        // the first.
        msgs->yes();
        msgs->no(); // print
        click(find<QPushButton>(w, "Command2"));
        settle();
    }
    // Per bill and fee head, Paid is what the receipts applied plus the discounts; a
    // bill's Paid is its lines'; every adjustment voucher balances; no month is billed
    // twice.
    void expectConsistent()
    {
        // The inner sum is taken over receipt items of type M that point at this bill and head.
        // COALESCE makes a line without any receipt demand a Paid of 0, which is why bills written
        // by hand as part paid cannot pass here.
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT l.Sno, l.Feeno FROM StudentFeestructdetail l GROUP BY l.Sno, l.Feeno HAVING SUM(l.Paid) <> "
                      "COALESCE((SELECT SUM(d.Adjust) FROM Moneydetail1 d WHERE d.Tono = l.Sno AND d.Type = 'M' "
                      "AND d.Feeno = l.Feeno), 0)")),
                  QStringList());
        // Checks header against lines, so a save that updated only one of the two tables is
        // caught. An empty result means no bill disagrees.
        EXPECT_EQ(rows(QStringLiteral("SELECT s.Sno FROM StudentFeestruct s WHERE s.Paid <> COALESCE((SELECT SUM(d.Paid) "
                                      "FROM StudentFeestructdetail d WHERE d.Sno = s.Sno), 0)")),
                  QStringList());
        // Only the MADJ vouchers are held to debit equals credit. A bill's own MFee voucher
        // consists of the pupil's debit alone and would fail this by design.
        EXPECT_EQ(rows(QStringLiteral("SELECT Voucherno FROM Voucherdetail GROUP BY Voucherno "
                                      "HAVING SUM(Dramount) <> SUM(Cramount) AND Voucherno LIKE 'MADJ%'")),
                  QStringList());
        // A pupil may have one bill per fee month. A receipt that billed a month again, instead of
        // paying the bill already there, would show up here.
        EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Feemonth FROM StudentFeestruct GROUP BY Admissionno, Feemonth "
                                      "HAVING COUNT(*) > 1")),
                  QStringList());
        // The student's credit under a receipt's voucher is what the receipt took.
        EXPECT_EQ(rows(QStringLiteral("SELECT m.Sno FROM [Money] m WHERE m.Fromdate IS NOT NULL AND m.Amount <> COALESCE((SELECT "
                                      "SUM(v.Cramount) FROM Voucherdetail v WHERE v.Voucherno = m.Fromno AND v.Pcode = m.Pcode), 0)")),
                  QStringList());
        // Each bill's ledger line holds its gross.
        EXPECT_EQ(rows(QStringLiteral("SELECT s.Sno FROM StudentFeestruct s WHERE EXISTS (SELECT 1 FROM Moneydetail n WHERE n.Tono = s.Sno "
                                      "AND n.Newbill = 1) AND s.Gross <> COALESCE((SELECT "
                                      "SUM(v.Dramount) FROM Voucherdetail v WHERE upper(v.Voucherno) = 'MFEE' || CAST(s.Sno AS VARCHAR(20))), 0)")),
                  QStringList());
    }
};

} // namespace

// Asks CollectDueFeeLines directly, without the screen. A month is taken when its start date lies
// within the range, a stored bill takes the place of the structure for its month, and otherwise
// the most particular structure wins: class and month, then class with month 0, then class 0.
TEST_F(MonthlyFeeReceiptTest, TheLinesDueOverAPeriod)
{
    leaveBooksUnchecked("its pupils' bills and opening dues are written by hand, part paid by no receipt and posted to no ledger");
    // April is left with 300.00 of tuition and 50.00 of exam fee to pay, while the computer fee is
    // settled and must not be offered. May is paid in full, so the month vanishes from the list
    // instead of being taken from the class 0 structure of 999.00.
    addBill(7, 4, 1, QStringLiteral("2024-04-05"), {"10:40000:10000", "11:10000:10000", "12:5000:0"});
    addBill(8, 4, 2, QStringLiteral("2024-05-05"), {"10:40000:40000"});
    // Net, prev and dues are the totals expected over the lines. For pupil 4 that is 50 + 400 + 70
    // = 520.00 net, less 100.00 paid before, leaving 420.00. In June the class's own structure
    // replaces month 0 whole, so the computer fee is gone and 450 + 50 gives 500.00.
    struct Case {
        const char *what;
        qint64 adm;
        const char *from, *to;
        QStringList lines; // month|fee|fee|dis|net|prev|dues|paid|bill
        const char *net, *prev, *dues;
    } cases[] = {
        {"two months from the class's month-0 structure, the month-0 extra fee in each",
         1,
         "01/04/2024",
         "31/05/2024",
         {"APRIL|TUITION FEE|400.00|0.00|400.00|0.00|400.00|400.00|", "APRIL|COMPUTER FEE|100.00|0.00|100.00|0.00|100.00|100.00|",
          "APRIL|EXAM FEE|50.00|0.00|50.00|0.00|50.00|50.00|", "MAY|TUITION FEE|400.00|0.00|400.00|0.00|400.00|400.00|",
          "MAY|COMPUTER FEE|100.00|0.00|100.00|0.00|100.00|100.00|", "MAY|EXAM FEE|50.00|0.00|50.00|0.00|50.00|50.00|"},
         "1100.00", "0.00", "1100.00"},
        {"a month starting a day before From is not taken; one starting on To is",
         1,
         "02/04/2024",
         "01/05/2024",
         {"MAY|TUITION FEE|400.00|0.00|400.00|0.00|400.00|400.00|", "MAY|COMPUTER FEE|100.00|0.00|100.00|0.00|100.00|100.00|",
          "MAY|EXAM FEE|50.00|0.00|50.00|0.00|50.00|50.00|"},
         "550.00", "0.00", "550.00"},
        {"the class's own month beats its month 0", 1, "01/06/2024", "30/06/2024",
         {"JUNE|TUITION FEE|450.00|0.00|450.00|0.00|450.00|450.00|", "JUNE|EXAM FEE|50.00|0.00|50.00|0.00|50.00|50.00|"},
         "500.00", "0.00", "500.00"},
        {"ward F: the tuition line discounted whole is left off", 2, "01/04/2024", "30/04/2024",
         {"APRIL|COMPUTER FEE|100.00|0.00|100.00|0.00|100.00|100.00|"}, "100.00", "0.00", "100.00"},
        {"ward H: half the tuition", 3, "01/04/2024", "30/04/2024",
         {"APRIL|TUITION FEE|400.00|200.00|200.00|0.00|200.00|200.00|",
          "APRIL|COMPUTER FEE|100.00|0.00|100.00|0.00|100.00|100.00|"},
         "300.00", "0.00", "300.00"},
        {"bills: part paid lines listed, paid lines and fully paid bills not, any class 0 structure after",
         4,
         "01/04/2024",
         "30/06/2024",
         {"APRIL|EXAM FEE|50.00|0.00|50.00|0.00|50.00|50.00|7", "APRIL|TUITION FEE|400.00|0.00|400.00|100.00|300.00|300.00|7",
          "JUNE|EXAM FEE|70.00|0.00|70.00|0.00|70.00|70.00|"},
         "520.00", "100.00", "420.00"},
        {"no month in the range and no bill: nothing", 1, "02/06/2024", "20/06/2024", {}, "0.00", "0.00", "0.00"},
    };
    for (const Case &c : cases) {
        // Refusals come back in the error text, not as an exception, so it is checked first: an
        // empty list alone would not tell "nothing due" from "refused".
        const DueFeeLines due = CollectDueFeeLines(cnn(), c.adm, Date::parse(QString::fromLatin1(c.from)),
                                                   Date::parse(QString::fromLatin1(c.to)));
        EXPECT_TRUE(due.error.isEmpty()) << c.what << due.error.toStdString();
        QStringList got;
        for (const FeeReceiptLine &l : due.lines)
            got << lineText(l);
        EXPECT_EQ(got, c.lines) << c.what;
        const FeeReceiptTotals t = totalsOf(due.lines);
        EXPECT_EQ(t.count, c.lines.size()) << c.what;
        EXPECT_EQ(t.net.toString(), QString::fromLatin1(c.net)) << c.what;
        EXPECT_EQ(t.prevPaid.toString(), QString::fromLatin1(c.prev)) << c.what;
        EXPECT_EQ(t.dues.toString(), QString::fromLatin1(c.dues)) << c.what;
        // Collected lines are offered as paid in full, so before the clerk changes anything the
        // paid total equals the dues.
        EXPECT_EQ(t.paid, t.dues) << c.what;
    }
}

// Bus, hostel and library charges come in as lines of their fee heads, after the month's
// structure lines: transport in every month, the monthly hostel charge once a month has
// passed since check-in, the yearly library card not before its year is out.
TEST_F(MonthlyFeeReceiptTest, ServicesAreDueWithTheMonthsLines)
{
    // The new heads 13, 14 and 15 only take effect through the settings row, which ties each
    // service to its account. The hostel charge of 250000 is 2500.00 for each month and the
    // library charge of 20000 is 200.00 a year.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (13, 'TRANSPORT FEE', 5), (14, 'HOSTEL FEE', 5), "
        "  (15, 'LIBRARY FEE', 5);"
        "UPDATE Raridi SET TransportFeeno = 13, HostalFeeno = 14, LibraryFeeno = 15;"
        "INSERT INTO Busstudent (Sno, Admissionno, Fromdate, Charge, Status) VALUES (1, 4, '2024-04-15', 30000, 1);"
        "INSERT INTO Hostalstudent (Sno, Admissionno, Checkindate, Charge, FeeForPeriod, PeriodType, Discharge) "
        "  VALUES (1, 4, '2024-04-01', 250000, 1, 'M', 0);"
        "INSERT INTO Library (Cardno, Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype) "
        "  VALUES (1, 4, '2024-04-01', '2025-03-31', 20000, 1, 'YYYY');"));
    const DueFeeLines due = CollectDueFeeLines(cnn(), 4, Date(2024, 4, 1), Date(2024, 5, 31));
    ASSERT_TRUE(due.error.isEmpty()) << due.error.toStdString();
    QStringList got;
    for (const FeeReceiptLine &l : due.lines)
        got << lineText(l);
    // The bus place begins on 15 April, yet April is charged the full 300.00. Hostel starts in
    // May, one month after check-in on 1 April, and the library card issued that day is not due
    // before April 2025. For this class 2 pupil the class 0 structure of May (tuition 999) beats
    // the class 0 structure of month 0 (exam 70), so May has no exam fee.
    EXPECT_EQ(got, (QStringList{"APRIL|EXAM FEE|70.00|0.00|70.00|0.00|70.00|70.00|",
                                "APRIL|TRANSPORT FEE|300.00|0.00|300.00|0.00|300.00|300.00|",
                                "MAY|TUITION FEE|999.00|0.00|999.00|0.00|999.00|999.00|",
                                "MAY|TRANSPORT FEE|300.00|0.00|300.00|0.00|300.00|300.00|",
                                "MAY|HOSTEL FEE|2500.00|0.00|2500.00|0.00|2500.00|2500.00|"}));
}

// A bus place, hostel place or library card while the settings name no fee account for
// it would come in as a line of no fee head, which no receipt could pay in full: the
// collection is refused in words that name the setting, and no line is offered.
TEST_F(MonthlyFeeReceiptTest, AServiceWhoseFeeAccountTheSettingsLeaveEmptyIsRefusedByName)
{
    // The table name labels the case and also clears its row afterwards. The library card is
    // issued a year earlier than in the test above, so that its year is out on 1 April 2024 and
    // the charge falls inside the range; a card not yet due would not show the refusal.
    const struct {
        const char *table, *row, *refusal;
    } cases[] = {
        {"Busstudent", "INSERT INTO Busstudent (Sno, Admissionno, Fromdate, Charge, Status) VALUES (1, 4, '2024-04-15', 30000, 1)",
         "No Transport Fee Account In School Settings: The Bus Place Of GOPAL DAS Cannot Be Billed ???"},
        {"Hostalstudent",
         "INSERT INTO Hostalstudent (Sno, Admissionno, Checkindate, Charge, FeeForPeriod, PeriodType, Discharge) "
         "VALUES (1, 4, '2024-04-01', 250000, 1, 'M', 0)",
         "No Hostal Fee Account In School Settings: The Hostel Place Of GOPAL DAS Cannot Be Billed ???"},
        {"Library",
         "INSERT INTO Library (Cardno, Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype) "
         "VALUES (1, 4, '2023-04-01', '2025-03-31', 20000, 1, 'YYYY')",
         "No Library Fee Account In School Settings: The Library Card Of GOPAL DAS Cannot Be Billed ???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        cnn().exec(QString::fromLatin1(c.row));
        const DueFeeLines due = CollectDueFeeLines(cnn(), 4, Date(2024, 4, 1), Date(2024, 5, 31));
        EXPECT_EQ(due.error, QString::fromLatin1(c.refusal));
        // April and May have ordinary structure lines for this pupil as well. They are held back
        // too, so the clerk cannot take a receipt that silently lacks the service.
        EXPECT_TRUE(due.lines.empty());
        // Each service is tried alone. If the bus row stayed, the next case could be refused in
        // the words of the bus place.
        cnn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
    }
}

// Over a range of several months a periodic charge is offered in the month it falls due
// and then again only when its period has run from that month: the bills the receipt
// makes will hold it, though none is stored yet while the lines are collected.
TEST_F(MonthlyFeeReceiptTest, APeriodicChargeFallingDueInsideALongRangeIsOfferedOncePerPeriod)
{
    // Adds the months up to November, because a fee month has to exist before anything can be
    // offered in it. April to June come from the fixture.
    addFeeMonth(4, QStringLiteral("JULY"), QStringLiteral("01/07/2024"), QStringLiteral("31/07/2024"));
    addFeeMonth(5, QStringLiteral("AUGUST"), QStringLiteral("01/08/2024"), QStringLiteral("31/08/2024"));
    addFeeMonth(6, QStringLiteral("SEPTEMBER"), QStringLiteral("01/09/2024"), QStringLiteral("30/09/2024"));
    addFeeMonth(7, QStringLiteral("OCTOBER"), QStringLiteral("01/10/2024"), QStringLiteral("31/10/2024"));
    addFeeMonth(8, QStringLiteral("NOVEMBER"), QStringLiteral("01/11/2024"), QStringLiteral("30/11/2024"));
    // The hostel charge runs for two months from 1 April, so it falls due in June, August and
    // October. The library year from 10 June 2023 ends on 10 June 2024, in the middle of a month:
    // June is charged although it starts before that day, and the following year ends beyond the
    // range.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (14, 'HOSTEL FEE', 5), (15, 'LIBRARY FEE', 5);"
        "UPDATE Raridi SET HostalFeeno = 14, LibraryFeeno = 15;"
        "INSERT INTO Hostalstudent (Sno, Admissionno, Checkindate, Charge, FeeForPeriod, PeriodType, Discharge) "
        "  VALUES (1, 4, '2024-04-01', 250000, 2, 'M', 0);"
        "INSERT INTO Library (Cardno, Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype) "
        "  VALUES (1, 4, '2023-06-10', '2026-03-31', 20000, 1, 'YYYY');"));
    const DueFeeLines due = CollectDueFeeLines(cnn(), 4, Date(2024, 4, 1), Date(2024, 11, 30));
    ASSERT_TRUE(due.error.isEmpty()) << due.error.toStdString();
    QStringList months;
    // Each month brings structure lines as well; only the two periodic charges are kept, in the
    // order they were collected.
    for (const FeeReceiptLine &l : due.lines)
        if (l.feeName == QLatin1String("HOSTEL FEE") || l.feeName == QLatin1String("LIBRARY FEE"))
            months << l.feeName + QLatin1Char(' ') + l.monthName;
    EXPECT_EQ(months, (QStringList{"HOSTEL FEE JUNE", "LIBRARY FEE JUNE", "HOSTEL FEE AUGUST", "HOSTEL FEE OCTOBER"}));
}

// Runs without fixture or data file, as the check works on the line alone. checkFeeReceiptLine
// fills in net and dues on the line it is given and returns the refusal text, or nothing when the
// line can be paid.
TEST(FeeReceiptLineEntry, KeepsNetAndDuesAndRefusesWhatCannotBePaid)
{
    // With a fee of 400, a discount of 100 and 50 paid before, net is 300 and dues are 250, so 250
    // is accepted and 251 refused. Without a bill number the 50 is ignored and dues stay at the
    // full 400, since nothing can have been paid on a bill that does not exist.
    struct Case {
        const char *fee, *dis, *prev, *paid;
        qint64 bill;
        const char *refusal; // "" none
        const char *net, *dues;
    } cases[] = {
        {"400", "100", "50", "250", 7, "", "300.00", "250.00"},
        {"400", "100", "50", "251", 7, "Paid Amount Cannot Be More Than Dues ???", "", ""},
        {"400", "0", "50", "400", 0, "", "400.00", "400.00"}, // no bill: nothing paid before
        {"400", "0", "0", "-1", 0, "Amount Cannot Be Negative ???", "", ""},
        {"100", "150", "0", "0", 0, "Discount Cannot Be More Than Fee ???", "", ""},
    };
    for (const Case &c : cases) {
        FeeReceiptLine l;
        l.fee = m(c.fee);
        l.discount = m(c.dis);
        l.prevPaid = m(c.prev);
        l.paid = m(c.paid);
        l.billNo = c.bill;
        const auto why = checkFeeReceiptLine(l);
        EXPECT_EQ(why.value_or(QString()), QString::fromLatin1(c.refusal)) << c.paid;
        // Net and dues are compared for accepted lines only; the refused cases carry empty texts
        // there, as their figures are not promised.
        if (!why) {
            EXPECT_EQ(l.net.toString(), QString::fromLatin1(c.net));
            EXPECT_EQ(l.dues.toString(), QString::fromLatin1(c.dues));
        }
    }
}

// A pupil's earlier dues (a bill a year closing carried in, as her opening-balance rows)
// are no lines of this receipt: the screen says where they are taken, once for her.
TEST_F(MonthlyFeeReceiptTest, EarlierDuesAreSaidToBeTakenInTheMoneyReceipt)
{
    leaveBooksUnchecked("its pupils' bills and opening dues are written by hand, part paid by no receipt and posted to no ledger");
    // What is left on the three rows is 300 - 100, 50 - 50 and 99 - 0, which gives the 299.00 of
    // the message. The row of type S without month or fee head counts too, so the total is taken
    // over all her opening rows.
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) "
                              "VALUES (40, '2023-04-01', 2, 501, 30000, 1, 10, 'M', 10000), "
                              "(40, '2023-04-01', 2, 501, 5000, 1, 11, 'M', 5000), (41, '2023-06-01', 2, 501, 9900, 0, 0, 'S', 0)"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    const QString words =
        QStringLiteral("Earlier Dues 299.00 (Opening Balance, Carried From Last Year) Are Taken In Fee/Money Receipt !!!");
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    // Asha has no opening rows, so choosing her must stay silent; this shows that the message
    // depends on the pupil and not on the table having rows.
    EXPECT_FALSE(msgs->saw(QStringLiteral("Earlier Dues")));
    chooseStudent(w, QStringLiteral("RAVI KUMAR"));
    EXPECT_EQ(msgs->last(), words);
    // Setting the period collects the lines for the same pupil again, which is where a second
    // telling could slip in.
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    EXPECT_EQ(msgs->texts().count(words), 1) << "told once for her";
}

TEST_F(MonthlyFeeReceiptTest, ANewReceiptMakesTheBillsOfItsMonthsAndIsModifiedAndDeleted)
{
    // Without Asha's extra exam fee each month has just tuition 400 and computer 100, which keeps
    // the sums below simple. It has to go before the lines are collected.
    cnn().exec(QStringLiteral("DELETE FROM ExtraFeesdetail"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Two months with two lines each, plus the heading row.
    ASSERT_EQ(grid->Rows(), 5) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(find<QLineEdit>(w, "Text37")->text(), QStringLiteral("1000.00"));
    // Paying 300 of the 400 lowers the paid total in Text37 from 1000 to 900, while Text36 keeps
    // the 1000 that is owed. The pair is stored below as Amount and Payable.
    setPaid(w, QStringLiteral("MAY"), QStringLiteral("TUITION FEE"), QStringLiteral("300"));
    EXPECT_EQ(find<QLineEdit>(w, "Text37")->text(), QStringLiteral("900.00"));
    EXPECT_EQ(find<QLineEdit>(w, "Text36")->text(), QStringLiteral("1000.00"));
    // More than the dues is refused; the line stays in the entry row until added.
    {
        const int r = rowOf(w, QStringLiteral("APRIL"), QStringLiteral("COMPUTER FEE"));
        focus(grid);
        grid->setRow(r);
        pressKey(grid, Qt::Key_Return);
        retype(find<QLineEdit>(w, "Text20"), QStringLiteral("101"));
        click(find<QPushButton>(w, "Command1"));
        settle();
        EXPECT_EQ(msgs->last(), QStringLiteral("Paid Amount Cannot Be More Than Dues ???"));
        // Heading and three lines: the refused line is still in the entry row, so it is neither
        // lost nor back in the grid with the wrong amount.
        EXPECT_EQ(grid->Rows(), 4);
        retype(find<QLineEdit>(w, "Text20"), QStringLiteral("100"));
        click(find<QPushButton>(w, "Command1"));
        settle();
        EXPECT_EQ(grid->Rows(), 5);
        EXPECT_EQ(grid->TextMatrix(r, 1), QStringLiteral("COMPUTER FEE"));
    }
    accept(w);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // One row for the whole receipt: 90000 taken of 100000 payable, paid in cash (C), with Fromno
    // naming the adjustment voucher that carries its postings.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Pcode, Admissionno, Amount, Payable, Adjustable, Mop, Fromno FROM [Money]")),
              QStringList{"1|500|1|90000|100000|90000|C|MADJ1"});
    // Each bill is dated on the first day of its fee month, not on the receipt's day. Its Gross is
    // the full 500.00 even where less was paid, so May keeps 100.00 open for a later receipt.
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Feemonth, Sdate, Gross, Paid FROM StudentFeestruct ORDER BY Feemonth")),
              (QStringList{"1|1|2024-04-01|50000|50000", "1|2|2024-05-01|50000|40000"}));
    // Newbill 1 marks a bill as made by this receipt. The mark decides what deleting does: such a
    // bill goes with the receipt, one marked 0 stays.
    EXPECT_EQ(column(QStringLiteral("SELECT Newbill FROM Moneydetail ORDER BY Tono")), (QStringList{"1", "1"}));
    expectConsistent();
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));

    // Called back, one Paid Amt changed, accepted again.
    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(1));
    // A receipt called back lists the lines it had paid, also those now settled in full, which a
    // fresh collection would leave out.
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(find<QLineEdit>(w, "Text37")->text(), QStringLiteral("900.00"));
    // April's tuition drops from 400 to 150, so the receipt falls by 250.00 to 65000 and April's
    // bill stands at 150 + 100 = 25000. May is not touched and keeps its 40000.
    setPaid(w, QStringLiteral("APRIL"), QStringLiteral("TUITION FEE"), QStringLiteral("150"));
    accept(w);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Amount FROM [Money]")), QStringList{"65000"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestruct ORDER BY Feemonth")), (QStringList{"25000", "40000"}));
    // Accepting again must not bill April and May a second time; the count stays at two.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")), QStringList{"2"});
    expectConsistent();

    // Deleted: its bills go with it.
    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(1));
    msgs->yes();
    click(find<QPushButton>(w, "Command3"));
    settle();
    // This receipt was the only writer, so every table it touches has to be empty again, the
    // ledger included. A leftover row would be an orphan of the deleted receipt.
    for (const char *t : {"[Money]", "Moneydetail", "Moneydetail1", "StudentFeestruct", "StudentFeestructdetail"})
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), QStringList{"0"}) << t;
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")), QStringList{"0"});
    EXPECT_EQ(auditRows(), (QStringList{"Monthly Fee Receipt|1|Created", "Monthly Fee Receipt|1|Modified",
                                        "Monthly Fee Receipt|1|Deleted"}));
}

// The receipt on the screen was deleted on another desktop since it was called back: its
// Delete and its Accept say so in plain words and write nothing.
TEST_F(MonthlyFeeReceiptTest, AReceiptDeletedOnAnotherDesktopMeanwhileIsSaidSoOnDeleteAndAccept)
{
    cnn().exec(QStringLiteral("DELETE FROM ExtraFeesdetail"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    // A connection of its own plays the other desktop, so its delete reaches the data file without
    // the open screen knowing.
    db::Connection other = openSecond();
    // Counts the deletions expected under each receipt number. A number freed by a deletion may be
    // given out again in the second round, and the audit rows of both rounds then stand under it.
    std::map<qint64, int> deletedUnder;
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "Delete" : "Accept");
        // The number is read from the screen instead of assumed, because it depends on what the
        // round before left behind.
        const qint64 n = qint64(db::val(find<QLineEdit>(w, "Text1")->text()));
        chooseStudent(w, QStringLiteral("ASHA KUMARI"));
        setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        accept(w);
        ASSERT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
        // After an Accept the screen moves on to the next receipt, so the saved one is called back
        // first; only then is there something on the screen for the other desktop to delete.
        ASSERT_TRUE(w->ShowMonthlyFeeReceipt(n));
        ASSERT_TRUE(DeleteMonthlyFeeReceipt(other, n));
        // Older messages are dropped so that the words looked for below can only come from this
        // click.
        msgs->clear();
        msgs->yes();
        click(find<QPushButton>(w, deleting ? "Command3" : "Command2"));
        settle();
        EXPECT_TRUE(msgs->saw(QStringLiteral("Receipt %1 was deleted on another desktop meanwhile ???").arg(n)))
            << msgs->texts().join(QLatin1Char('|')).toStdString();
        for (const char *t : {"[Money]", "Moneydetail", "Moneydetail1", "StudentFeestruct", "StudentFeestructdetail"})
            EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), QStringList{"0"}) << t;
        // Deleted once, by the other desktop (a number given again counts its earlier one).
        EXPECT_EQ(auditRows().filter(QStringLiteral("|%1|Deleted").arg(n)).size(), ++deletedUnder[n]);
    }
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kMonthlyFeeReceiptMenuKey));
    settle();
}

// The receipt's ledger lines as stored, every column: the bills it makes for its months
// and its adjustment voucher; then one line paid less and saved again. The table pins
// what a monthly fee receipt posts.
TEST_F(MonthlyFeeReceiptTest, StoresItsLedgerLinesColumnByColumn)
{
    // April is already billed as number 9, without Asha's extra exam fee. The receipt therefore
    // pays an existing bill for April and makes only May's, which takes the next number, 10.
    addBill(9, 1, 1, QStringLiteral("2024-04-01"), {QStringLiteral("10:40000:0"), QStringLiteral("11:10000:0")});
    // addBill posts nothing to the ledger, so the debit that belongs to bill 9 is added by hand.
    // Its 50000 is the bill's gross of 400 + 100.
    cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                              "VALUES ('MFee9', 'SMFee9', '2024-04-01', 500, 50000, 0, 'FEE FOR MONTH APRIL')"));
    MonthlyFeeReceipt r = receiptFor(1, 1, 500);
    r.lines = CollectDueFeeLines(cnn(), 1, r.fromDate, r.toDate).lines;
    ASSERT_FALSE(r.lines.empty());
    SaveMonthlyFeeReceipt(cnn(), r, ReceiptSave::New);
    // May is posted with 400 + 100 + 50 = 55000, and the pupil is credited 50000 + 55000 = 105000.
    // The heads carry the other side of MADJ1, 80000 + 20000 + 5000, each summed over both months
    // in a single line per head.
    EXPECT_EQ(storedLedgerLines(cnn()), (QStringList{"MFee9|SMFee9|2024-04-01|500|50000|0|FEE FOR MONTH APRIL|-|0|-|0|-|-|-|0",
                                                     "MFee10|SMFee10|2024-05-01|500|55000|0|FEE FOR MONTH MAY|CLERK|0|DR|0|-||0|0",
                                                     "MADJ1|SMADJ1|2024-05-20|500|0|105000|Payment By Cash|CLERK|0|CR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|10|80000|0||CLERK|0|DR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|11|20000|0||CLERK|0|DR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|12|5000|0||CLERK|0|DR|0|-|M|1|0"}));

    // The receipt is read back from the data file before it is changed, so its lines carry the
    // bill numbers it was stored with, May's new bill 10 among them.
    r = *LoadMonthlyFeeReceipt(cnn(), 1);
    // The first line belongs to the computer fee, as the second table shows: head 11 falls from
    // 20000 to 10000 and the pupil's credit from 105000 to 95000. The bills' own lines and the
    // voucher number stay as they were.
    r.lines.front().paid = r.lines.front().paid - Money::fromRupees(100);
    SaveMonthlyFeeReceipt(cnn(), r, ReceiptSave::Modify);
    EXPECT_EQ(storedLedgerLines(cnn()), (QStringList{"MFee9|SMFee9|2024-04-01|500|50000|0|FEE FOR MONTH APRIL|-|0|-|0|-|-|-|0",
                                                     "MFee10|SMFee10|2024-05-01|500|55000|0|FEE FOR MONTH MAY|CLERK|0|DR|0|-||0|0",
                                                     "MADJ1|SMADJ1|2024-05-20|500|0|95000|Payment By Cash|CLERK|0|CR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|10|80000|0||CLERK|0|DR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|11|10000|0||CLERK|0|DR|0|-|M|1|0",
                                                     "MADJ1|SMADJ1|2024-05-20|12|5000|0||CLERK|0|DR|0|-|M|1|0"}));
}

// Ravi's ward type F discounts his tuition whole, so April offers the computer fee alone. That
// makes him the pupil for lifting out the only line, which leaves the grid without any until it is
// put back.
TEST_F(MonthlyFeeReceiptTest, TheOnlyLineIsTakenBackALineIsAddedAndTheModeCompletes)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("RAVI KUMAR"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    ASSERT_EQ(grid->Rows(), 2);
    setPaid(w, QStringLiteral("APRIL"), QStringLiteral("COMPUTER FEE"), QStringLiteral("60"));
    ASSERT_EQ(grid->Rows(), 2);
    // A line of May, a month without bill, typed in the entry row.
    auto *month = find<QLineEdit>(w, "Text9");
    focus(month);
    typeInto(month, QStringLiteral("MAY"));
    pressKey(month, Qt::Key_Return);
    // Completing the month name has to resolve it to its fee month number, which the hidden side
    // of the line needs; the name alone would not identify the month to bill.
    EXPECT_EQ(find<QLineEdit>(w, "Text13")->text(), QStringLiteral("2")) << month->text().toStdString() << msgs->texts().join(QLatin1Char('|')).toStdString();
    auto *fee = find<QLineEdit>(w, "Text14");
    focus(fee);
    typeInto(fee, QStringLiteral("EXAM FEE"));
    pressKey(fee, Qt::Key_Return);
    settle();
    retype(find<QLineEdit>(w, "Text17"), QStringLiteral("70"));
    retype(find<QLineEdit>(w, "Text20"), QStringLiteral("70"));
    click(find<QPushButton>(w, "Command1"));
    settle();
    ASSERT_EQ(grid->Rows(), 3) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("70.00"));
    // Two letters are enough to complete the mode. The data file stores one letter for it, H for
    // cheque, where the cash receipts above have C.
    auto *mode = find<QLineEdit>(w, "Text23");
    retype(mode, QStringLiteral("CH"));
    pressKey(mode, Qt::Key_Return);
    EXPECT_EQ(mode->text(), QStringLiteral("CHEQUE"));
    retype(find<QLineEdit>(w, "Text5"), QStringLiteral("004512"));
    // The instrument: a date that is not one is refused; bank, amount and a blank clear date.
    auto *mopDate = find<QLineEdit>(w, "MaskEdBox4");
    mopDate->setText(QStringLiteral("31/02/2024"));
    retype(find<QLineEdit>(w, "Text6"), QStringLiteral("state bank"));
    retype(find<QLineEdit>(w, "Text7"), QStringLiteral("130"));
    msgs->clear();
    click(find<QPushButton>(w, "Command2"));
    // The bad date is the only message: the refusal comes before the question whether to save, so
    // no answer has been used up and nothing is written.
    EXPECT_EQ(msgs->texts(), QStringList{"Not A Valid Date ???"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"0"});
    mopDate->setText(QStringLiteral("28/04/2024"));
    accept(w);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The amount is 60 + 70 = 130.00. The bank name was typed in small letters and is stored in
    // capitals, and a clear date left blank is stored as null, not as some empty date.
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount, Mop, Mopno, Mopbank, Mopamount, Cleardate IS NULL FROM [Money]")),
              QStringList{"13000|H|004512|STATE BANK|13000|1"});
    // Only the first ten characters are compared, the date itself, so a time part behind it would
    // not matter.
    EXPECT_EQ(rows(QStringLiteral("SELECT Mopdate FROM [Money]")).value(0).left(10), QStringLiteral("2024-04-28"));
    // Shown again, the instrument comes back.
    auto *number = find<QLineEdit>(w, "Text1");
    retype(number, QStringLiteral("1"));
    pressKey(number, Qt::Key_Return);
    settle();
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), QStringLiteral("STATE BANK"));
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), QStringLiteral("130.00"));
    EXPECT_EQ(static_cast<ui::MaskedDateEdit *>(find<QLineEdit>(w, "MaskEdBox4"))->Text(), QStringLiteral("28/04/2024"));
    // April's bill holds only the computer fee, as the tuition discounted to nothing was no line
    // of the receipt: gross 100.00, with 60.00 paid. The line typed by hand for May gets a bill
    // just like a collected one.
    EXPECT_EQ(rows(QStringLiteral("SELECT Feemonth, Gross, Paid FROM StudentFeestruct ORDER BY Feemonth")),
              (QStringList{"1|10000|6000", "2|7000|7000"}));
    expectConsistent();
}

TEST_F(MonthlyFeeReceiptTest, AReceiptOnABillOfTheDemandBillScreenNeverRemovesIt)
{
    leaveBooksUnchecked("its pupils' bills and opening dues are written by hand, part paid by no receipt and posted to no ledger");
    cnn().exec(QStringLiteral("DELETE FROM ExtraFeesdetail"));
    // Bill 7 exists before the receipt and stands for one made elsewhere, with 400.00 and 100.00
    // unpaid.
    addBill(7, 1, 1, QStringLiteral("2024-04-05"), {"10:40000:0", "11:10000:0"});
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    ASSERT_EQ(grid->Rows(), 3);
    setPaid(w, QStringLiteral("APRIL"), QStringLiteral("TUITION FEE"), QStringLiteral("100"));
    accept(w);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Paid FROM StudentFeestructdetail ORDER BY Feeno")),
              (QStringList{"10|10000", "11|10000"}));
    // The receipt found the bill and did not make it, so Newbill is 0. Deleting later relies on
    // this to leave the bill in place.
    EXPECT_EQ(column(QStringLiteral("SELECT Newbill FROM Moneydetail")), QStringList{"0"});
    expectConsistent();

    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(1));
    // Only the computer fee changes, from 100 to 40. Its Paid must end at 4000, not 14000: the
    // receipt's earlier amount is replaced, not added to. The tuition keeps its 10000.
    setPaid(w, QStringLiteral("APRIL"), QStringLiteral("COMPUTER FEE"), QStringLiteral("40"));
    accept(w);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Paid FROM StudentFeestructdetail ORDER BY Feeno")),
              (QStringList{"10|10000", "11|4000"}));
    expectConsistent();

    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(1));
    msgs->yes();
    click(find<QPushButton>(w, "Command3"));
    settle();
    // After the deletion the bill is back to how it began, gross 50000 and nothing paid, ready for
    // another receipt.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Gross, Paid FROM StudentFeestruct")), QStringList{"7|50000|0"});
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Paid) FROM StudentFeestructdetail")), QStringList{"0"});
    expectConsistent();
    EXPECT_EQ(auditRows(), (QStringList{"Monthly Fee Receipt|1|Created", "Monthly Fee Receipt|1|Modified",
                                        "Monthly Fee Receipt|1|Deleted"}));
}

TEST_F(MonthlyFeeReceiptTest, ABillItMadeThatAMoneyReceiptAlsoPaysIsNotDeleted)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
    // The whole month is 400 + 100 + 50 = 550.00. With nothing paid on the tuition the receipt
    // takes 150.00, and the bill it makes keeps 400.00 open for the second receipt to pay.
    setPaid(w, QStringLiteral("MAY"), QStringLiteral("TUITION FEE"), QStringLiteral("0"));
    accept(w);
    // The table was empty before, so this is the one bill the receipt made; its number is read
    // because the item below has to point at it.
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct")).toLongLong();
    // A receipt of the other screen's kind, paying 100.00 on the open tuition. Its item repeats
    // the bill's state, 550 gross less 150 paid leaving 400 dues, and the single head entry
    // carries the same 100 to head 10.
    MoneyReceipt other;
    other.number = 40;
    other.date = Date(2024, 5, 20);
    other.admissionNo = 1;
    other.account = 500;
    other.mode = QStringLiteral("CASH");
    other.amount = other.adjustable = m("100");
    ReceiptItem item;
    item.type = QStringLiteral("M");
    item.number = bill;
    item.gross = m("550");
    item.paid = m("150");
    item.dues = m("400");
    item.adjust = m("100");
    item.voucherNo = QStringLiteral("MADJ77");
    item.heads = {{10, QString(), m("400"), Money(), m("400"), m("100")}};
    other.items = {item};
    SaveMoneyReceipt(cnn(), other, ReceiptSave::New);

    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(1));
    msgs->yes();
    click(find<QPushButton>(w, "Command3"));
    settle();
    EXPECT_EQ(msgs->last(), QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!"));
    // The refusal must come before anything is undone: both receipts stand, and the bill's Paid is
    // still 15000 + 10000 = 25000. The audit rows below likewise show no deletion.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"2"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestruct")), QStringList{"25000"});
    expectConsistent();
    EXPECT_EQ(auditRows(), (QStringList{"Monthly Fee Receipt|1|Created", "Money Receipt|40|Created"}));

    // The money receipt's number is shown here but not changed.
    ASSERT_TRUE(w->ShowMonthlyFeeReceipt(40));
    // Showing the receipt is allowed, so the refusal has to come at Accept, before this screen
    // writes a money receipt back in its own form.
    click(find<QPushButton>(w, "Command2"));
    settle();
    EXPECT_EQ(msgs->last(), QString::fromLatin1(kUseOtherReceiptMessage));
}

TEST_F(MonthlyFeeReceiptTest, ASaveFailingHalfWayLeavesNothingAndKeepsTheLines)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Three lines in each of two months and the heading row. The screen is opened and filled
    // before the table is dropped, so that only the save meets the failure.
    ASSERT_EQ(grid->Rows(), 7);
    // The audit row, written after the bills, items and postings, cannot be written.
    cnn().exec(QStringLiteral("DROP TABLE Userlog"));
    msgs->yes();
    click(find<QPushButton>(w, "Command2"));
    settle();
    EXPECT_TRUE(msgs->saw(QStringLiteral("Receipt Not Saved: "))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // Bills, items and postings were already written when the audit row failed, so empty tables
    // show that the save is one transaction and was rolled back as a whole.
    for (const char *t : {"[Money]", "Moneydetail", "Moneydetail1", "StudentFeestruct", "StudentFeestructdetail", "Voucherdetail"})
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), QStringList{"0"}) << t;
    // The lines and the receipt number stay on the screen, so the clerk can accept again without
    // entering the receipt anew.
    EXPECT_EQ(grid->Rows(), 7);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
}

// A receipt whose adjustment voucher number cannot be held (another desktop's holds
// crowd it, the data file refuses the hold) is not saved under a number taken without
// its hold, which another desktop's receipt may be given at the same moment.
TEST_F(MonthlyFeeReceiptTest, AReceiptWhoseVoucherNumberCannotBeHeldIsNotSaved)
{
    if (onPostgres()) {
        // Holds are rows of the table XXX, so a trigger that refuses rows for Voucherdetail makes
        // just that hold fail while other numbers can still be held. PostgreSQL needs a function
        // behind the trigger; the other branch raises the error inside the trigger body.
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_voucher_hold() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF NEW.tblname = 'Voucherdetail' THEN RAISE EXCEPTION 'no room'; END IF; RETURN NEW; END $$;"
            "CREATE TRIGGER refuse_voucher_hold BEFORE INSERT ON xxx FOR EACH ROW EXECUTE FUNCTION refuse_voucher_hold()"));
    } else {
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse_voucher_hold BEFORE INSERT ON XXX "
                                        "WHEN NEW.Tblname = 'Voucherdetail' BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    }
    MonthlyFeeReceipt r = receiptFor(1, 1, 500);
    r.lines = CollectDueFeeLines(cnn(), r.admissionNo, r.fromDate, r.toDate).lines;
    ASSERT_FALSE(r.lines.empty());
    try {
        SaveMonthlyFeeReceipt(cnn(), r, ReceiptSave::New);
        // Reached only when the save did not throw; without this line a save under an unheld
        // number would pass unnoticed.
        ADD_FAILURE() << "saved under voucher " << r.voucherNo.toStdString();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("could not be reserved"))) << e.message().toStdString();
    }
    for (const char *t : {"[Money]", "Moneydetail", "Voucherdetail"})
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), QStringList{"0"}) << t;

    // Once the hold can be made, the same receipt is saved under the number it holds.
    cnn().exec(onPostgres() ? QStringLiteral("DROP TRIGGER refuse_voucher_hold ON xxx")
                            : QStringLiteral("DROP TRIGGER refuse_voucher_hold"));
    // The save writes the voucher number into the receipt it is given, and the failed try may have
    // left one there. Clearing it makes the second try find and hold a number afresh.
    r.voucherNo.clear();
    SaveMonthlyFeeReceipt(cnn(), r, ReceiptSave::New);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"1"});
    EXPECT_EQ(column(QStringLiteral("SELECT Fromno FROM [Money]")), QStringList{r.voucherNo});
    expectConsistent();
}

// The screen opened while the data file refused the receipt number's hold offers the
// next number without it; meanwhile another desktop holds that number. The Accept takes
// the receipt's number inside its save, as every writer does: the next free one, without
// a word, and the other desktop keeps its number.
TEST_F(MonthlyFeeReceiptTest, ANumberOfferedWithoutItsHoldIsTakenInsideTheSave)
{
    // Refuses only holds for the table Money, so the opening screen cannot reserve its receipt
    // number, while other holds still work.
    if (onPostgres()) {
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_receipt_hold() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN IF NEW.tblname = 'Money' THEN RAISE EXCEPTION 'no room'; END IF; RETURN NEW; END $$;"
            "CREATE TRIGGER refuse_receipt_hold BEFORE INSERT ON xxx FOR EACH ROW EXECUTE FUNCTION refuse_receipt_hold()"));
    } else {
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse_receipt_hold BEFORE INSERT ON XXX "
                                        "WHEN NEW.Tblname = 'Money' BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    }
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    // Lifted before the Accept, since the save itself has to be able to hold the number it takes.
    cnn().exec(onPostgres() ? QStringLiteral("DROP TRIGGER refuse_receipt_hold ON xxx")
                            : QStringLiteral("DROP TRIGGER refuse_receipt_hold"));
    // The other desktop's hold on receipt number 1, written as such a row looks: the key is the
    // table name followed by the number, and Cn says who holds it.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('Money1', 'Money', 'Sno', '1', 'DESK-B', 'a run of DESK-B')"));
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    accept(w);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM [Money]")), QStringList{"2"}) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The clerk is shown the number the receipt went under.
    EXPECT_TRUE(msgs->saw(QStringLiteral("Receipt No 1 was taken on another desktop meanwhile: this receipt is saved as "
                                         "Receipt No 2")))
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The screen goes on to the next receipt under a number it holds.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("3"));
    // Number 1 is still held by DESK-B, the hold on 2 was released once the receipt was stored,
    // and this desktop now holds 3 for the next one.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Cn FROM XXX WHERE Tblname = 'Money' ORDER BY Sno")),
              (QStringList{"Money1|DESK-B", "Money3|DESK-A"}));
    expectConsistent();
}

// Thousands of receipts of the file's own series brought by an import above its own
// highest: the screen shows the next free number and the receipt is saved under it.
TEST_F(MonthlyFeeReceiptTest, AfterAnImportAboveItsOwnReceiptsTheNumberShownIsTheNumberSaved)
{
    // The imported receipts belong to pupil 2, so the query below can pick out the new receipt by
    // pupil 1. With the numbers up to 2500 taken, the next free one is 2501.
    addReceiptsBroughtFrom(QStringLiteral("COPY"), 1, 2500, 2, 501, QStringLiteral("2024-04-21"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2501")) << msgs->texts().join(QLatin1Char('|')).toStdString();
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    accept(w);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM [Money] WHERE Admissionno = 1")), QStringList{"2501"})
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    // No word about a number taken meanwhile: the number shown was free at the save, so nothing
    // had to be changed behind the clerk's back.
    EXPECT_FALSE(msgs->saw(QStringLiteral("meanwhile")));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2502"));
}

TEST_F(MonthlyFeeReceiptTest, TwoDesktopsSavingAtOnceGetDistinctNumbers)
{
    // Only the connection details are shared; each thread opens a connection of its own, as two
    // desktops would.
    const db::ConnectionInfo info = common::app().cnn.info();
    std::atomic<int> saved{0};
    QStringList errors;
    std::mutex lock;
    auto save = [&](qint64 number, qint64 adm, qint64 account) {
        db::Connection c = db::Connection::open(info);
        MonthlyFeeReceipt r = receiptFor(number, adm, account);
        // A busy file or a lost race may refuse a try, so up to twenty are made. The lines are
        // collected anew each time, because the data file may have changed since the last one. An
        // exception of any other kind ends the thread at once.
        for (int tries = 0; tries < 20; ++tries) {
            r.lines = CollectDueFeeLines(c, adm, r.fromDate, r.toDate).lines;
            try {
                SaveMonthlyFeeReceipt(c, r, ReceiptSave::New);
                ++saved;
                return;
            } catch (const db::Error &e) {
                // A busy file or a key taken meanwhile: try again.
                const std::lock_guard g(lock);
                errors << e.message();
            } catch (const std::exception &e) {
                const std::lock_guard g(lock);
                errors << QString::fromUtf8(e.what());
                return;
            }
        }
    };
    // The receipts ask for different numbers, 1 and 2, and belong to different pupils. What they
    // contend for is bill and voucher numbers: two months each make four bills, and each needs a
    // voucher of its own.
    std::thread a(save, 1, 1, 500), b(save, 2, 3, 502);
    a.join();
    b.join();
    // Errors of tries that were repeated with success do not fail the test; they are printed only
    // when a receipt was not saved in the end.
    EXPECT_EQ(saved.load(), 2) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(DISTINCT Sno) FROM StudentFeestruct")), QStringList{"4"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(DISTINCT Fromno) FROM [Money]")), QStringList{"2"});
    expectConsistent();
}

// The fee counter at a month's start while the office bills: bill runs of two classes
// and monthly receipts of a third class's pupils at four counters, each on a connection
// of its own, all at once. A receipt for months not yet billed makes their bills: their
// numbers and the runs' are taken by one rule, so every receipt is saved at its first
// Accept, and no bill number is taken twice.
TEST_F(MonthlyFeeReceiptTest, ReceiptsAreSavedWhileOtherDesktopsRunDemandBills)
{
    constexpr qint64 kRunPupils = 250, kCounters = 4, kReceiptsEach = 20;
    addClass(3, QStringLiteral("KG"));
    struct Pupil {
        qint64 admissionNo, account, classCode;
    };
    std::vector<Pupil> pupils;
    {
        // One transaction around all the inserts, over a thousand, spares a commit for each and is
        // finished before any thread opens its connection.
        db::Transaction tx(cnn());
        for (qint64 i = 0; i < 2 * kRunPupils + kCounters * kReceiptsEach; ++i) {
            // The index decides the class: 0 to 249 go to class 2, 250 to 499 to class 3, and the
            // last 80 to class 1. Numbers start at 100 and accounts at 1000, clear of the
            // fixture's pupils and accounts.
            const Pupil p{100 + i, 1000 + i, i < kRunPupils ? 2 : i < 2 * kRunPupils ? 3 : 1};
            const QString name = QStringLiteral("PUPIL %1").arg(p.admissionNo);
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 3)"), {p.account, name});
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, "
                                      "Admissiondate, Wardtype, Transfer) VALUES (?, ?, ?, 1, ?, '2024-04-01', 'G', 0)"),
                       {p.admissionNo, name, p.classCode, p.account});
            pupils.push_back(p);
        }
        tx.commit();
    }
    const db::ConnectionInfo info = common::app().cnn.info();
    std::atomic<int> ready{0};
    const int desktops = 2 + int(kCounters);
    // A starting line: each thread reports in and spins until all six have. Every thread must pass
    // it exactly once, or the others would spin for ever.
    const auto together = [&] {
        ++ready;
        while (ready < desktops)
            std::this_thread::yield();
    };
    // Sized before the threads start. Each run writes its own element, and they are read after the
    // joins, so no lock is needed.
    std::vector<RunOutcome> runs(2);
    // The counters begin once the first run has saved its first bill, and that run stops
    // halfway until they have taken a receipt (or are done): a receipt's bills are then
    // numbered among the run's, on either backend.
    std::mutex counted;
    std::condition_variable countedMore;
    bool runBegun = false;
    int receiptsTaken = 0, countersDone = 0;
    // The state is changed under the lock and the waiters are woken after it is released. Changing
    // it without the lock could let a waiter miss the wake-up between testing its condition and
    // going to sleep.
    const auto tell = [&](const std::function<void()> &change) {
        {
            const std::lock_guard g(counted);
            change();
        }
        countedMore.notify_all();
    };
    const auto halfway = [&](int done, int, int) {
        if (done == 1)
            tell([&] { runBegun = true; });
        // At bill 125 of 250 the run waits for the first receipt. It also goes on when all
        // counters are done, or it would hang for good if every receipt were refused.
        if (done == kRunPupils / 2) {
            std::unique_lock l(counted);
            countedMore.wait(l, [&] { return receiptsTaken > 0 || countersDone == kCounters; });
        }
        return true;
    };
    std::vector<std::thread> office;
    for (qint64 cls : {2, 3})
        office.emplace_back([&, cls] {
            db::Connection c = db::Connection::open(info);
            std::vector<qint64> billed;
            for (const Pupil &p : pupils)
                if (p.classCode == cls)
                    billed.push_back(p.admissionNo);
            RunRequest r;
            r.classCode = cls;
            r.feeMonth = 1;
            r.feeMonthName = QStringLiteral("APRIL");
            r.billDate = Date(2024, 4, 5);
            r.lines = {{10, QStringLiteral("TUITION FEE"), m("400.00"), {}, {}, {}}};
            // Everything the run has to read is loaded before the starting line, so that the
            // threads race on saving, not on preparing.
            const auto sources = loadRunSources(c, billed, r.classCode, r.feeMonth);
            const BillSettings settings = readBillSettings(c);
            together();
            runs[cls - 2] = saveDemandBillRun(c, settings, r, sources, cls == 2 ? RunProgress(halfway) : RunProgress());
            // Says once more that the run has begun, for a run that ended without storing a bill;
            // otherwise the counters would wait for ever.
            if (cls == 2)
                tell([&] { runBegun = true; }); // also when it saved nothing
        });
    std::mutex lock;
    QStringList refused;
    for (qint64 counter = 0; counter < kCounters; ++counter)
        office.emplace_back([&, counter] {
            db::Connection c = db::Connection::open(info);
            // The starting line comes before the wait for the first bill. The other way round, the
            // run would spin waiting for the counters while the counters waited for its bill.
            together();
            {
                std::unique_lock l(counted);
                countedMore.wait(l, [&] { return runBegun; });
            }
            for (qint64 i = 0; i < kReceiptsEach; ++i) {
                // Gives each receipt a pupil and a number nobody else uses. Counter 2 at i = 5 has
                // n = 45: receipt number 46 for the pupil at index 545, admission number 645.
                const qint64 n = counter * kReceiptsEach + i;
                const Pupil &p = pupils[size_t(2 * kRunPupils + n)];
                MonthlyFeeReceipt r = receiptFor(1 + n, p.admissionNo, p.account);
                r.sectionCode = 1;
                try {
                    r.lines = CollectDueFeeLines(c, r.admissionNo, r.fromDate, r.toDate).lines;
                    SaveMonthlyFeeReceipt(c, r, ReceiptSave::New);
                    tell([&] { ++receiptsTaken; });
                } catch (const std::exception &e) {
                    const std::lock_guard g(lock);
                    refused << QStringLiteral("%1: %2").arg(r.number).arg(QString::fromUtf8(e.what()));
                }
            }
            // Stands outside the loop and its try block, so it is reached also when receipts were
            // refused; the first run's wait depends on it.
            tell([&] { ++countersDone; });
        });
    for (std::thread &t : office)
        t.join();
    EXPECT_EQ(refused, QStringList()) << "every receipt is saved at its first Accept";
    for (const RunOutcome &run : runs) {
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
        EXPECT_EQ(qint64(run.billNumbers.size()), kRunPupils);
    }
    // Four counters with twenty receipts make 80. The bills then come to 2 * 250 + 2 * 80 = 660,
    // and counting distinct numbers beside them shows a number given twice.
    const qint64 receipts = kCounters * kReceiptsEach;
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{QString::number(receipts)});
    // Two months' bills a receipt, one a run's pupil; no number twice.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Sno) FROM StudentFeestruct")),
              QStringList{QStringLiteral("%1|%1").arg(2 * kRunPupils + 2 * receipts)});
    expectConsistent();
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM XXX WHERE upper(Tblname) = 'STUDENTFEESTRUCT'")), QStringList())
        << "no hold of a bill number is left";
    // The desktops did bill at once (the first run waited halfway for the counters): a
    // receipt's bill stands among a run's.
    ASSERT_FALSE(runs[0].billNumbers.empty());
    // The lowest and highest bill numbers of the class 2 run. Only counter receipts bill class 1
    // here, so a class 1 bill between the two proves that the numbers were handed out interleaved.
    const auto [first, last] = std::minmax_element(runs[0].billNumbers.begin(), runs[0].billNumbers.end());
    EXPECT_NE(column(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Classcode = 1 AND Sno BETWEEN ? AND ?"),
                     {*first, *last}),
              QStringList{"0"});
}

// Another desktop stores a bill under the number a receipt is about to give its month's
// bill, inside a transaction still open (a writer that held no number, as a run of an
// earlier release did): the receipt waits for it, then takes the next free number,
// silently, and is saved at its first Accept.
TEST_F(MonthlyFeeReceiptTest, ABillNumberStoredMeanwhileSendsTheReceiptsBillToTheNext)
{
    db::Connection other = openSecond();
    // Held in an optional and built in place, so the transaction stays open across the lines below
    // and is committed by hand once the receipt is under way.
    std::optional<db::Transaction> otherTx(std::in_place, other);
    other.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Gross, Paid) "
                              "VALUES (1, '2024-04-05', 4, 2, 1, 0, 0)"));
    // April only, so the receipt needs a single bill number and the clash is about just that one.
    MonthlyFeeReceipt r = receiptFor(1, 1, 500, Date(2024, 4, 30));
    r.sectionCode = 1;
    // Collected while the other bill is uncommitted; it belongs to pupil 4 and has no bearing on
    // Asha's lines.
    r.lines = CollectDueFeeLines(cnn(), r.admissionNo, r.fromDate, r.toDate).lines;
    ASSERT_FALSE(r.lines.empty());
    QString refused;
    // The thread has the fixture's connection to itself until the join, so the test must not query
    // through cnn() in between. The refusal text is read after the join and needs no lock.
    std::thread counter([&] {
        try {
            SaveMonthlyFeeReceipt(cnn(), r, ReceiptSave::New);
        } catch (const std::exception &e) {
            refused = QString::fromUtf8(e.what());
        }
    });
    // The receipt has read the highest number and waits on the other desktop's bill.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Frees the waiting receipt. Should it have been slow and not yet asked for a number, it finds
    // bill 1 already stored and takes 2 all the same, so the pause cannot make the test fail.
    otherTx->commit();
    counter.join();
    EXPECT_EQ(refused, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Admissionno FROM StudentFeestruct ORDER BY Sno")),
              (QStringList{"1|4", "2|1"}));
    // The receipt's item has to follow its bill to the new number; pointing at 1 it would pay
    // pupil 4's bill.
    EXPECT_EQ(column(QStringLiteral("SELECT Tono FROM Moneydetail WHERE Sno = 1")), QStringList{"2"});
    // The holds taken on the way to the free number are given back, the one on 2 included.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM XXX WHERE upper(Tblname) = 'STUDENTFEESTRUCT'")), QStringList());
}

// A clash on a key that a save could not foresee is told in the clerk's words, never
// in the engine's (which name the program's own constraints and keys).
TEST_F(MonthlyFeeReceiptTest, AKeyClashIsToldInPlainWords)
{
    try {
        // The two rows share only the number 7 and differ in pupil, so the clash is on the bill
        // number alone.
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Admissionno, Feemonth) VALUES (7, 1, 1)"));
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Admissionno, Feemonth) VALUES (7, 2, 1)"));
        ADD_FAILURE() << "the second row was stored";
    } catch (const db::UniqueViolation &e) {
        EXPECT_EQ(e.message(), db::UniqueViolation::words());
        // what() has to give the same plain words as message(), since callers that catch only
        // std::exception show that text.
        EXPECT_EQ(QString::fromUtf8(e.what()), db::UniqueViolation::words());
        EXPECT_FALSE(e.engineWords().isEmpty()) << "kept for the log";
        // Looks for pieces of either engine's wording and for the table name, in any case of
        // letters, so that neither backend's message can leak through.
        for (const char *engine : {"constraint", "UNIQUE", "pkey", "Key (", "StudentFeestruct"})
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(engine), Qt::CaseInsensitive)) << engine;
    }
}

TEST_F(MonthlyFeeReceiptTest, Gallery)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    // An empty result would mean that the picture was not written, so the test checks that as well
    // as the drawing.
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmFeeReceipt")).isEmpty());
    // The student detail shows the mother's name, the section and the photo.
    QImage face(40, 50, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before the image is saved into it; the picture then
    // stands in png as bytes ready for the data file.
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    const QString adm = rows(QStringLiteral("SELECT Admissionno FROM Admission WHERE Studentname = 'ASHA KUMARI'")).value(0);
    // Name and photo are stored before the pupil is chosen, because choosing is what fills in her
    // details on the screen.
    cnn().exec(QStringLiteral("UPDATE Admission SET Mothername = 'SUNITA' WHERE Admissionno = ?"), {adm.toLongLong()});
    cnn().exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)"), {adm, png});
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    EXPECT_EQ(find<QLabel>(w, "Label18")->text(), QStringLiteral("SUNITA"));
    EXPECT_FALSE(find<QLabel>(w, "Image2")->pixmap().isNull());
    setPeriod(w, QStringLiteral("01/04/2024"), QStringLiteral("31/05/2024"));
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmFeeReceipt-lines")).isEmpty());
}

} // namespace raridi::test
