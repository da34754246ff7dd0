// The money receipt: a student's open items, the spread, the late fine, and the screen
// driven as a clerk uses it (F3 windows, Accept, Modify, Delete), with what the data
// file holds after each step; two desktops; on both backends.

#include "FeesFixture.h"

#include "accounts/StarterRows.h"
#include "common/DataFile.h"
#include "common/DocumentIdentity.h"
#include "common/NumberReservation.h"
#include "fees/FrmSFeeReceipt.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptPrint.h"
#include "fees/frmFeeheadAdjust.h"
#include "support/CommitCut.h"
#include "support/FullDisk.h"
#include "support/Gallery.h"
#include "support/LedgerLines.h"
#include "support/OwnServer.h"
#include "support/Widgets.h"
#include "fees/VQ_FrmFrcptPoption.h"
#include "fees/frmSaleInvAdjust.h"
#include "ui/FlexGrid.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/BooksCheck.h"
#include "db/DocumentMarks.h"
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using namespace raridi::fees;

namespace raridi::test {

namespace {

Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text));
}

// A cash receipt from Asha (admission 1, ledger 500) on 2 May 2024; with an amount, all of it
// to be adjusted.
MoneyReceipt ashaCashReceipt(qint64 number, const char *amount = nullptr)
{
    MoneyReceipt r;
    r.number = number;
    r.date = Date(2024, 5, 2);
    r.admissionNo = 1;
    r.account = 500;
    r.mode = QStringLiteral("CASH");
    if (amount)
        r.amount = r.adjustable = m(amount);
    return r;
}

// One of Asha's open items on a receipt: its kind ("M" a monthly bill, "A" the admission fee),
// number, dues (gross the same), the amount adjusted and the adjustment's voucher.
ReceiptItem openItem(const char *type, qint64 number, const char *dues, const char *adjust, const QString &voucher)
{
    ReceiptItem item;
    item.type = QString::fromLatin1(type);
    item.number = number;
    item.gross = item.dues = m(dues);
    item.adjust = m(adjust);
    item.voucherNo = voucher;
    return item;
}

class MoneyReceiptTest : public FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        addClass(1, QStringLiteral("NURSERY"));
        addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
        cnn().execScript(QStringLiteral(
            "INSERT INTO Raridi (Raridino, CashAccno, MAdjprefix, MRTStartno) VALUES (1, 5, '', 0);"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (2, 'SALE', 0), (10, 'TUITION FEE', 5), (11, 'COMPUTER FEE', 5), "
            "  (90, 'LATE FINE', 5), (500, 'ASHA KUMARI', 3), (501, 'RAVI KUMAR', 3);"
            // Their old fee bills were carried in by the closing, in their opening balances.
            "UPDATE Party SET Dropening = 20000 WHERE Pcode = 500; UPDATE Party SET Dropening = 90000 WHERE Pcode = 501;"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Pcode, Admissiondate, Fathername) VALUES "
            "  (1, 'ASHA KUMARI', 1, 1, 500, '2024-04-02', 'RAMESH'), (2, 'RAVI KUMAR', 1, 1, 501, '2024-04-03', 'SURESH');"
            // Asha owes: the admission fee (300 tuition), bill 7 of April (400 tuition, 100
            // computer), old fee bill 3 (200 computer) and sale invoice 12 (500).
            "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (1, 30000, 0);"
            "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (1, 10, 30000, 0);"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (7, '2024-04-05', 1, 1, 50000, 0);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (7, 10, 40000, 0), (7, 11, 10000, 0);"
            "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid) VALUES "
            "  (3, '2024-04-01', 1, 500, 20000, 1, 11, 'M', 0), (3, '2024-04-01', 2, 501, 90000, 1, 11, 'M', 0);"
            "INSERT INTO OpFee (Sno, Sdate, Admissionno, Gross, Paid) VALUES (3, '2024-04-01', 1, 20000, 0);"
            "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (12, '2024-04-10', 500, 50000, 0);"
            // The student's ledger: the charges of the four documents.
            "INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) VALUES "
            "  ('SFEE1', '2024-04-02', 'FEE1', 500, 30000, 0, 'Admission Fee'),"
            "  ('SMFEE7', '2024-04-05', 'MFEE7', 500, 50000, 0, 'Fee Of April'),"
            "  ('OPBAL500', '2024-04-01', 'OPBAL500', 500, 20000, 0, 'Opening Balance'),"
            "  ('OPBAL501', '2024-04-01', 'OPBAL501', 501, 90000, 0, 'Opening Balance'),"
            "  ('SSALE12', '2024-04-10', 'SALE12', 500, 50000, 0, 'Sale')"));
        Date::setToday(Date(2024, 5, 2));
    }
    void TearDown() override
    {
        Date::setToday(Date());
        FeesTest::TearDown();
    }

    FrmSFeeReceipt *openScreen()
    {
        auto *w = qobject_cast<FrmSFeeReceipt *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(kMoneyReceiptMenuKey)));
        if (w)
            showWindow(w);
        return w;
    }
    void chooseStudent(FrmSFeeReceipt *w, const QString &name)
    {
        auto *box = find<QLineEdit>(w, "Text12");
        focus(box);
        typeInto(box, name);
        pressKey(box, Qt::Key_Return);
        settle();
    }
    int rowOf(FrmSFeeReceipt *w, const QString &type)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid2");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 7) == type)
                return r;
        return -1;
    }
    // F3 on the item's row; `drive` works the adjustment window; Accept is pressed in it.
    void applyTo(FrmSFeeReceipt *w, const QString &type, const std::function<void(QWidget *)> &drive = {})
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid2");
        const int r = rowOf(w, type);
        ASSERT_GT(r, 0) << type.toStdString();
        focus(g);
        g->setRow(r);
        g->setCol(5);
        withModal([&] { pressKey(g, Qt::Key_F3); },
                  [&](QWidget *modal) {
                      if (drive)
                          drive(modal);
                      msgs->yes();
                      click(find<QPushButton>(modal, "Command1"));
                  });
        settle();
    }
    void accept(FrmSFeeReceipt *w, bool printQuestion)
    {
        msgs->yes();
        if (printQuestion)
            msgs->no();
        click(find<QPushButton>(w, "Command2"));
        settle();
    }
    // Every source's Paid is what the receipts applied to it: lines by Moneydetail1,
    // headers by Moneydetail; every adjustment posting balances.
    void expectConsistent()
    {
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT l.Sno, l.Feeno FROM StudentFeestructdetail l WHERE l.Paid <> COALESCE((SELECT SUM(d.Adjust) "
                      "FROM Moneydetail1 d WHERE d.Tono = l.Sno AND d.Type = 'M' AND d.Feeno = l.Feeno), 0)")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT s.Sno FROM StudentFeestruct s WHERE s.Paid <> COALESCE((SELECT SUM(d.Adjust) "
                                      "FROM Moneydetail d WHERE d.Tono = s.Sno AND d.Type = 'M'), 0)")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT a.Admissionno FROM Admissionfee a WHERE a.Paid <> COALESCE((SELECT SUM(d.Adjust) "
                                      "FROM Moneydetail d WHERE d.Tono = a.Admissionno AND d.Type = 'A'), 0)")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT s.Sno FROM Sale s WHERE s.Paid <> COALESCE((SELECT SUM(d.Adjust) "
                                      "FROM Moneydetail d WHERE d.Tono = s.Sno AND d.Type = 'S'), 0)")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT o.Admissionno FROM Openingbalance o WHERE o.Paid <> COALESCE((SELECT SUM(d.Adjust) "
                                      "FROM Moneydetail1 d JOIN [Money] r ON r.Sno = d.Sno WHERE d.Tono = o.Sno AND d.Type = 'OM' "
                                      "AND r.Admissionno = o.Admissionno), 0)")),
                  QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT Voucherno FROM Voucherdetail WHERE Mno LIKE 'S%ADJ%' OR Mno LIKE 'SSAdj%' "
                                      "GROUP BY Voucherno HAVING SUM(Dramount) <> SUM(Cramount)")),
                  QStringList());
    }
};

} // namespace

TEST(OpenItemSpread, FillsFromTheOldestDown)
{
    struct Case {
        const char *amount;
        std::vector<const char *> spread; // "" for an empty cell
    } cases[] = {
        {"1500", {"1000.00", "500.00", ""}},
        {"1000", {"1000.00", "", ""}},
        {"0", {"", "", ""}},
        {"5000", {"1000.00", "800.00", "300.00"}},
    };
    const std::vector<Money> dues{m("1000"), m("800"), m("300")};
    for (const Case &c : cases) {
        const auto out = SpreadAdjustAmountOverDues(dues, m(c.amount));
        std::vector<std::string> got, want;
        for (const auto &o : out)
            got.push_back(o ? o->toString().toStdString() : std::string());
        for (const char *s : c.spread)
            want.emplace_back(s);
        EXPECT_EQ(got, want) << c.amount;
    }
}

TEST(LateFineRule, PerDayThenPerStartedBlock)
{
    const LateFinePlanRule plan{90, m("5"), 10, m("100"), 30};
    struct Case {
        qint64 days;
        const char *fine, *rate, *period;
    } cases[] = {
        {0, "0.00", "5.00", "1 Day"},       {7, "35.00", "5.00", "1 Day"},       {10, "50.00", "5.00", "1 Day"},
        {11, "100.00", "100.00", "<=30 Days"}, {30, "100.00", "100.00", "<=30 Days"}, {31, "200.00", "100.00", "<=30 Days"},
        {60, "200.00", "100.00", "<=30 Days"}, {61, "300.00", "100.00", "<=30 Days"},
    };
    for (const Case &c : cases) {
        const ItemLateFine f = LateFineFor(plan, c.days);
        EXPECT_EQ(f.amount.toString(), QString::fromLatin1(c.fine)) << c.days;
        EXPECT_EQ(f.rate.toString(), QString::fromLatin1(c.rate)) << c.days;
        EXPECT_EQ(f.period, QString::fromLatin1(c.period)) << c.days;
        EXPECT_EQ(f.paid, f.amount);
        EXPECT_EQ(f.account, 90);
    }
    const LateFinePlanRule noBlock{90, m("5"), 10, Money(), 0};
    EXPECT_EQ(LateFineFor(noBlock, 45).amount.toString(), QStringLiteral("225.00"));
}

TEST_F(MoneyReceiptTest, TheOpenItemsOfAStudentOldestFirst)
{
    leaveBooksUnchecked("her later bill is written by hand, part paid by no receipt and posted to no ledger");
    // A paid-off bill and another student's invoice are not listed.
    cnn().execScript(QStringLiteral(
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (2, 'MARCH');"
        "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (8, '2024-03-05', 1, 2, 100, 100);"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (13, '2024-04-01', 501, 900, 0)"));
    QStringList got;
    for (const OpenItem &o : ListStudentOpenItems(cnn(), 1, 500))
        got << QStringLiteral("%1|%2|%3|%4|%5").arg(o.type).arg(o.number).arg(o.date.toString(), o.particulars, o.dues().toString());
    EXPECT_EQ(got, (QStringList{"OM|3|01/04/2024|OP.BAL- FEE OF APRIL|200.00", "A|1|02/04/2024|ADMISSION FEE|300.00",
                                "M|7|05/04/2024|FEE OF APRIL|500.00", "S|12|10/04/2024|SALE INVOICE - 12|500.00"}));
    // The late fine of the bill: due date the bill's date, a plan for fees.
    cnn().exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, "
                              "MaxFineAmtPeriod) VALUES ('FEE-LATE FINE', 'F', 90, 500, 10, 10000, 30)"));
    const auto fine = ComputeItemLateFine(cnn(), QStringLiteral("M"), 7, 1, Date(2024, 4, 12));
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->dueDays, 7);
    EXPECT_EQ(fine->amount, m("35"));
    cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Duedate = '2024-04-10' WHERE Sno = 7"));
    EXPECT_EQ(ComputeItemLateFine(cnn(), QStringLiteral("M"), 7, 1, Date(2024, 4, 12))->amount, m("10"));
}

// A carried bill's late fine runs from the due date its own rows keep, the pupil's: a
// bill carried at two closings has no OpFee row, and another pupil's carried bill of the
// same number has a date of its own.
TEST_F(MoneyReceiptTest, ACarriedBillsLateFineRunsFromTheDueDateOfThePupilsOwnRows)
{
    leaveBooksUnchecked("its carried rows are written by hand, outside the pupils' opening balances");
    cnn().execScript(QStringLiteral(
        "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
        "  VALUES ('FEE-LATE FINE', 'F', 90, 500, 10, 10000, 30);"
        // Asha's bill 3 as the last closing carried it, due on the 5th in its rows and OpFee.
        "UPDATE Openingbalance SET duedate = '2024-04-05' WHERE Sno = 3 AND Admissionno = 1;"
        "UPDATE OpFee SET Duedate = '2024-04-05' WHERE Sno = 3;"
        // Ravi's bill 3 was carried at two closings (no OpFee row), due on the 8th; his bill
        // 9 too, with no due date but its own; Asha's bill 4 was entered at her admission.
        "UPDATE Openingbalance SET Sdate = '2023-06-01', duedate = '2024-04-08' WHERE Sno = 3 AND Admissionno = 2;"
        "INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Dramount, Feemonth, Feeno, Type, Paid, Posted) "
        "  VALUES (9, '2024-04-02', NULL, 2, 501, 5000, 1, 10, 'M', 0, 0), (9, '2024-04-02', NULL, 2, 501, 5000, 1, 11, 'M', 0, 0), "
        "  (4, '2024-03-01', '2024-03-10', 1, 500, 5000, 1, 10, 'M', 0, 1);"));
    struct Case {
        qint64 admission, bill;
        const char *due; // empty: no late fine
        qint64 days;
        const char *fine;
    } cases[] = {
        {1, 3, "05/04/2024", 7, "35.00"},
        {2, 3, "08/04/2024", 4, "20.00"},
        {2, 9, "02/04/2024", 10, "50.00"},
        {1, 4, "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "admission " << c.admission << " bill " << c.bill);
        const auto fine = ComputeItemLateFine(cnn(), QStringLiteral("OM"), c.bill, c.admission, Date(2024, 4, 12));
        if (!*c.due) {
            EXPECT_FALSE(fine.has_value());
            continue;
        }
        ASSERT_TRUE(fine.has_value());
        EXPECT_EQ(fine->dueDate.toString(), QString::fromLatin1(c.due));
        EXPECT_EQ(fine->dueDays, c.days);
        EXPECT_EQ(fine->amount.toString(), QString::fromLatin1(c.fine));
    }
}

TEST_F(MoneyReceiptTest, AReceiptOfEveryKindOfItemIsAcceptedModifiedAndDeleted)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    chooseStudent(w, QStringLiteral("asha kumari"));
    EXPECT_EQ(find<QLineEdit>(w, "Text13")->text(), QStringLiteral("500"));
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid2")->Rows(), 5);

    // The bill: 500 proposed over tuition 400 and computer 100; the clerk puts 300 on
    // tuition and nothing on computer.
    applyTo(w, QStringLiteral("M"), [&](QWidget *modal) {
        auto *heads = find<ui::FlexGrid>(modal, "MSHFlexGrid1");
        ASSERT_EQ(heads->Rows(), 3);
        EXPECT_EQ(heads->TextMatrix(1, 0), QStringLiteral("COMPUTER FEE"));
        EXPECT_EQ(heads->TextMatrix(1, 4), QStringLiteral("100.00"));
        EXPECT_EQ(heads->TextMatrix(2, 4), QStringLiteral("400.00"));
        focus(heads);
        heads->setRow(1);
        heads->setCol(4);
        pressKey(heads, Qt::Key_0);
        heads->setRow(2);
        pressKey(heads, Qt::Key_3);
        pressKey(heads, Qt::Key_0);
        pressKey(heads, Qt::Key_0);
        EXPECT_EQ(find<QLineEdit>(modal, "Text6")->text(), QStringLiteral("300.00"));
    });
    applyTo(w, QStringLiteral("A"));
    applyTo(w, QStringLiteral("OM"));
    applyTo(w, QStringLiteral("S"), [](QWidget *modal) {
        auto *amount = find<QLineEdit>(modal, "Text6");
        retype(amount, QStringLiteral("450"));
    });
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    EXPECT_EQ(grid->TextMatrix(rowOf(w, "M"), 5), QStringLiteral("300.00"));
    EXPECT_EQ(grid->TextMatrix(rowOf(w, "M"), 8), QStringLiteral("MADJ1"));
    EXPECT_EQ(grid->TextMatrix(rowOf(w, "S"), 8), QStringLiteral("SAdj1"));
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), QStringLiteral("1250.00"));

    // Nothing is written before Accept: another desktop sees no row and nothing paid.
    {
        auto other = openSecond();
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail")).toInt(), 0);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT SUM(Paid) FROM StudentFeestructdetail")).toInt(), 0);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT Paid FROM Sale")).toInt(), 0);
    }
    accept(w, true);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Pcode, Admissionno, Amount, Adjustable, Mop, Username FROM [Money]")),
              QStringList{"1|500|1|125000|125000|C|CLERK"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestructdetail ORDER BY Feeno")), (QStringList{"30000", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Openingbalance ORDER BY Admissionno")), (QStringList{"20000", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM OpFee")), QStringList{"20000"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Sale")), QStringList{"45000"});
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Cramount) FROM Voucherdetail WHERE Pcode = 500")), QStringList{"125000"});
    expectConsistent();
    // The screen moved on to the next number.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));

    // Modify: the bill now gets 100 on tuition and 100 on computer.
    ASSERT_TRUE(w->ShowReceiptNumber(1));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(grid->Rows(), 5);
    applyTo(w, QStringLiteral("M"), [&](QWidget *modal) {
        auto *heads = find<ui::FlexGrid>(modal, "MSHFlexGrid1");
        ASSERT_EQ(heads->Rows(), 2); // the stored split: tuition alone
        retype(find<QLineEdit>(modal, "Text6"), QStringLiteral("200"));
        EXPECT_EQ(heads->TextMatrix(1, 4), QStringLiteral("200.00"));
    });
    accept(w, false);
    EXPECT_FALSE(msgs->saw(QStringLiteral("Not Saved"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestructdetail ORDER BY Feeno")), (QStringList{"20000", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Amount FROM [Money]")), QStringList{"115000"});
    expectConsistent();

    // Delete: everything goes back.
    msgs->yes();
    click(find<QPushButton>(w, "Command3"));
    settle();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Paid) FROM StudentFeestructdetail")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Sale")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM OpFee")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno LIKE '%Adj%' OR Voucherno LIKE '%ADJ%'")),
              QStringList{"0"});
    expectConsistent();
    EXPECT_EQ(auditRows(), (QStringList{"Money Receipt|1|Created", "Money Receipt|1|Modified", "Money Receipt|1|Deleted"}));
}

TEST_F(MoneyReceiptTest, TheFeeHeadWindowRefusesWhatTheHeadsCannotTake)
{
    cnn().exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, "
                              "MaxFineAmtPeriod) VALUES ('FEE-LATE FINE', 'F', 90, 500, 10, 10000, 30)"));
    FeeHeadAdjustRequest req;
    req.receiptNo = 1;
    req.item.type = QStringLiteral("M");
    req.item.number = 7;
    req.item.gross = m("500");
    req.item.dues = m("500");
    req.item.voucherNo = QStringLiteral("MADJ1");
    req.amount = m("1000");
    req.admissionNo = 1;
    req.account = 500;
    req.receiptDate = Date(2024, 4, 12);
    FrmFeeheadAdjust win;
    win.fill(req, cnn());
    showWindow(&win);
    auto *heads = find<ui::FlexGrid>(&win, "MSHFlexGrid1");
    auto *adjust = find<QLineEdit>(&win, "Text6");
    // Above the dues: every head full, the excess only in Adjust Amount.
    EXPECT_EQ(heads->TextMatrix(1, 4), QStringLiteral("100.00"));
    EXPECT_EQ(heads->TextMatrix(2, 4), QStringLiteral("400.00"));
    EXPECT_EQ(adjust->text(), QStringLiteral("1000.00"));
    // The late fine of 7 days is shown and may be excused in part.
    EXPECT_TRUE(find<QWidget>(&win, "Frame3")->isVisible());
    EXPECT_EQ(find<QLineEdit>(&win, "Text15")->text(), QStringLiteral("35.00"));
    retype(find<QLineEdit>(&win, "Text16"), QStringLiteral("15"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text17")->text(), QStringLiteral("20.00"));

    msgs->yes();
    click(find<QPushButton>(&win, "Command1"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Adjust Amount Must Equal Fee Head Total ???"));
    EXPECT_FALSE(win.result());
    // Typing into a head: the first key replaces, the next append, Backspace shortens.
    focus(heads);
    heads->setRow(2);
    heads->setCol(4);
    settle();
    pressKey(heads, Qt::Key_4);
    pressKey(heads, Qt::Key_5);
    pressKey(heads, Qt::Key_0);
    EXPECT_EQ(heads->TextMatrix(2, 4), QStringLiteral("450"));
    msgs->yes();
    click(find<QPushButton>(&win, "Command1"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Adjust Amount Cannot Be More Than 400.00 ???"));
    focus(heads);
    heads->setRow(2);
    heads->setCol(4);
    pressKey(heads, Qt::Key_Backspace);
    EXPECT_EQ(heads->TextMatrix(2, 4), QStringLiteral("45"));
    retype(find<QLineEdit>(&win, "Text16"), QStringLiteral("40"));
    msgs->yes();
    click(find<QPushButton>(&win, "Command1"));
    EXPECT_EQ(msgs->last(), QStringLiteral("Excuse Amount Cannot Be More Than Late Fine ???"));
    retype(find<QLineEdit>(&win, "Text16"), QStringLiteral("5"));
    msgs->yes();
    click(find<QPushButton>(&win, "Command1"));
    ASSERT_TRUE(win.result());
    EXPECT_EQ(win.result()->adjust, m("145"));
    ASSERT_EQ(win.result()->heads.size(), 2u);
    EXPECT_EQ(win.result()->lateFine.paid, m("30"));
    EXPECT_EQ(win.result()->lateFine.excuse, m("5"));
}

TEST_F(MoneyReceiptTest, TwoDesktops)
{
    // A number another desktop holds is shown but cannot be used.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn, Runid) VALUES ('Money5', 'Money', 'DESK-B', 'other-run')"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowReceiptNumber(5));
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    focus(grid);
    grid->setRow(rowOf(w, "M"));
    pressKey(grid, Qt::Key_F3);
    EXPECT_EQ(msgs->last(), QStringLiteral("Receipt No 5 Reserved By DESK-B"));

    // Two receipts for one bill's dues: the one saved second is refused whole.
    ASSERT_TRUE(w->ShowReceiptNumber(6));
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    applyTo(w, QStringLiteral("M"));
    MoneyReceipt other = ashaCashReceipt(40, "100");
    ReceiptItem bill = openItem("M", 7, "500", "100", QStringLiteral("MADJ77"));
    bill.heads = {{11, QString(), m("100"), Money(), m("100"), m("100")}};
    other.items = {bill};
    SaveMoneyReceipt(cnn(), other, ReceiptSave::New);
    accept(w, true);
    EXPECT_TRUE(msgs->saw(QStringLiteral("Receipt Not Saved: FEE OF APRIL: Adjust Amount Cannot Be More Than 0.00 ???")))
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM [Money]")), QStringList{"40"});
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Paid) FROM StudentFeestructdetail")), QStringList{"10000"});

    // A new receipt under a number saved meanwhile is refused, never turned into a modify.
    other.number = 6;
    other.items.clear();
    EXPECT_THROW(SaveMoneyReceipt(cnn(), other, ReceiptSave::Modify), ReceiptRefused);
    other.number = 40;
    EXPECT_THROW(SaveMoneyReceipt(cnn(), other, ReceiptSave::New), ReceiptRefused);
    expectConsistent();
    // Closing with the refused items on the screen asks first.
    msgs->yes();
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kMoneyReceiptMenuKey));
    settle();
    EXPECT_EQ(msgs->last(), QStringLiteral("Reject ???\rAre You Sure ?"));
}

TEST_F(MoneyReceiptTest, ParallelSavesOfOneBillsDuesLetOneThrough)
{
    const db::ConnectionInfo info = common::app().cnn.info();
    std::atomic<int> saved{0}, refused{0};
    auto save = [&](qint64 number) {
        db::Connection c = db::Connection::open(info);
        MoneyReceipt r = ashaCashReceipt(number, "400");
        ReceiptItem bill = openItem("M", 7, "500", "400", QStringLiteral("MADJ") + QString::number(number));
        bill.heads = {{10, QString(), m("400"), Money(), m("400"), m("400")}};
        r.items = {bill};
        try {
            SaveMoneyReceipt(c, r, ReceiptSave::New);
            ++saved;
        } catch (const ReceiptRefused &) {
            ++refused;
        }
    };
    std::thread a(save, 21), b(save, 22);
    a.join();
    b.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Feeno = 10")), QStringList{"40000"});
    expectConsistent();
}

// A receipt told saved is on the disk: before the save returns, the data file's
// write-ahead log, which holds the receipt, is synced after the save's last write to it,
// so that a power cut or a crash of the machine just after cannot take it back (and give
// its number to the next receipt).
TEST_F(MoneyReceiptTest, ASavedReceiptIsOnTheDiskBeforeTheSaveReturns)
{
    if (onPostgres())
        GTEST_SKIP() << "the server's own commit puts it on its disk";
    MoneyReceipt r = ashaCashReceipt(30, "400");
    ReceiptItem bill = openItem("M", 7, "500", "400", QStringLiteral("MADJ30"));
    bill.heads = {{10, QString(), m("400"), Money(), m("400"), m("400")}};
    r.items = {bill};
    const QString wal = QFileInfo(dataFile().path).fileName() + QStringLiteral("-wal");
    std::vector<SqliteFileLog::Event> events;
    {
        SqliteFileLog log(QFileInfo(dataFile().path).absolutePath());
        SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
        events = log.events();
    }
    auto isWal = [&](const SqliteFileLog::Event &e) { return QFileInfo(e.file).fileName() == wal; };
    QStringList seen; // what the save did, in order, a run of the same as one
    ptrdiff_t lastWrite = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const QString step = (events[i].kind == SqliteFileLog::Event::Write ? QStringLiteral("write ") : QStringLiteral("sync "))
            + QFileInfo(events[i].file).fileName();
        if (seen.isEmpty() || !seen.last().startsWith(step))
            seen << step;
        else if (!seen.last().endsWith(QLatin1String("...")))
            seen.last() += QStringLiteral(" ...");
        if (isWal(events[i]) && events[i].kind == SqliteFileLog::Event::Write)
            lastWrite = ptrdiff_t(i);
    }
    ASSERT_GE(lastWrite, 0) << "the save wrote nothing into " << wal.toStdString() << ": " << seen.join("; ").toStdString();
    const bool synced = std::any_of(events.begin() + lastWrite + 1, events.end(), [&](const SqliteFileLog::Event &e) {
        return isWal(e) && e.kind == SqliteFileLog::Event::Sync;
    });
    EXPECT_TRUE(synced) << seen.join("; ").toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = 30")), QStringList{"1"});
}

TEST_F(MoneyReceiptTest, ThePrintFeedsNineTablesWithOneColumnPerFeeHead)
{
    MoneyReceipt r = ashaCashReceipt(25, "600");
    r.classCode = 1;
    r.sectionCode = 1;
    ReceiptItem bill = openItem("M", 7, "500", "500", QStringLiteral("MADJ1"));
    bill.particulars = QStringLiteral("FEE OF APRIL");
    bill.date = Date(2024, 4, 5);
    bill.heads = {{10, QString(), m("400"), Money(), m("400"), m("400")}, {11, QString(), m("100"), Money(), m("100"), m("100")}};
    ReceiptItem adm = openItem("A", 1, "300", "100", QStringLiteral("AADJ1"));
    adm.heads = {{10, QString(), m("300"), Money(), m("300"), m("100")}};
    r.items = {bill, adm};
    SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    const auto tables = MoneyReceiptTables(cnn(), 25, 5);
    ASSERT_EQ(tables.size(), 9);
    EXPECT_EQ(tables[1].rows.size() + tables[2].rows.size(), 5);
    const auto &pivot = tables[8];
    EXPECT_EQ(pivot.columns, (QStringList{"Sno", "TUITION FEE", "COMPUTER FEE", "LATE FINE"}));
    ASSERT_EQ(pivot.rows.size(), 1);
    EXPECT_EQ(pivot.rows[0][0].toLongLong(), 25);
    EXPECT_EQ(pivot.rows[0][1].toLongLong(), 50000);
    EXPECT_EQ(pivot.rows[0][2].toLongLong(), 10000);
    EXPECT_FALSE(pivot.rows[0][3].isValid());

    // The shipped layout prints it; a monthly fee receipt's period whole on its line.
    cnn().exec(QStringLiteral("UPDATE [Money] SET Fromdate = ?, Todate = ? WHERE Sno = 25"),
               {Date(2026, 12, 1), Date(2026, 12, 31)});
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')"));
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(column(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formno = 10")), QStringList{"10"});
    const QString pdf = tempDir() + QStringLiteral("/receipt.pdf");
    output::PrintChoice choice;
    choice.action = output::PrintAction::Preview;
    const output::RunOutcome out = output::RunFormReportWithStyle(QString::fromLatin1(kReceiptReportCode), kMoneyReceiptPrintForm,
                                                                  MoneyReceiptTables(cnn(), 25, 5), QStringLiteral("1,2"), cnn(),
                                                                  choice, pdf);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *part : {"SUNRISE PUBLIC SCHOOL", "MONEY RECEIPT", "ASHA KUMARI", "NURSERY A", "FEE OF", "TUITION FEE",
                             "500.00", "600.00", "05/04/2024", "Six Hundred", "Period 01/12/2026 - 31/12/2026"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part), Qt::CaseInsensitive)) << part << "\n" << text.toStdString();
}

// The receipt's ledger lines as stored, every column: the adjustment vouchers of a bill
// and of the admission fee, and the bank deposit voucher; then changed to the bill
// alone, paid in cash. The table pins what a money receipt posts.
TEST_F(MoneyReceiptTest, StoresItsLedgerLinesColumnByColumn)
{
    cnn().execScript(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (30, 'STATE BANK', 4);"
                                    "INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) "
                                    "VALUES (3, 'BANK DEPOSIT', 4, 'BD', 1, 0)"));
    accounts::writeStarterRows(cnn()); // the cash account the bank deposit's line goes to
    MoneyReceipt r = ashaCashReceipt(25, "600");
    r.mode = QStringLiteral("CHEQUE");
    r.modeNo = QStringLiteral("123456");
    r.bankDeposit = true;
    r.bankAccount = 30;
    r.voucherType = 3;
    ReceiptItem bill = openItem("M", 7, "500", "500", QStringLiteral("MADJ1"));
    bill.particulars = QStringLiteral("FEE OF APRIL");
    bill.date = Date(2024, 4, 5);
    bill.heads = {{10, QString(), m("400"), Money(), m("400"), m("400")}, {11, QString(), m("100"), Money(), m("100"), m("100")}};
    bill.lateFine = {Date(2024, 4, 20), 12, m("5"), QStringLiteral("1 Day"), m("60"), m("10"), m("50"), 90};
    ReceiptItem adm = openItem("A", 1, "300", "100", QStringLiteral("AADJ1"));
    adm.heads = {{10, QString(), m("300"), Money(), m("300"), m("100")}};
    r.items = {bill, adm};
    SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    const QStringList saved = storedLedgerLines(cnn());
    EXPECT_EQ(saved, (QStringList{"FEE1|SFEE1|2024-04-02|500|30000|0|Admission Fee|-|0|-|0|-|-|-|0",
                                  "MFEE7|SMFEE7|2024-04-05|500|50000|0|Fee Of April|-|0|-|0|-|-|-|0",
                                  "OPBAL500|OPBAL500|2024-04-01|500|20000|0|Opening Balance|-|0|-|0|-|-|-|0",
                                  "OPBAL501|OPBAL501|2024-04-01|501|90000|0|Opening Balance|-|0|-|0|-|-|-|0",
                                  "SALE12|SSALE12|2024-04-10|500|50000|0|Sale|-|0|-|0|-|-|-|0",
                                  "MADJ1|SMADJ1|2024-05-02|500|0|50000|Payment By CHEQUE [No.-123456]|CLERK|0|CR|0|-|M|25|0",
                                  "MADJ1|SMADJ1|2024-05-02|10|40000|0||CLERK|0|DR|0|-|M|25|0",
                                  "MADJ1|SMADJ1|2024-05-02|11|10000|0||CLERK|0|DR|0|-|M|25|0",
                                  "MADJ1|LMADJ1|2024-05-02|500|5000|0|LATE FINE FOR FEE OF APRIL|CLERK|0|-|0|-|L|0|0",
                                  "MADJ1|LMADJ1|2024-05-02|500|0|5000|LATE FINE FOR FEE OF APRIL|CLERK|0|-|0|-|L|0|0",
                                  "MADJ1|LMADJ1|2024-05-02|90|5000|0|Payment By CHEQUE [No.-123456]|CLERK|0|-|0|-|L|0|0",
                                  "AADJ1|SAADJ1|2024-05-02|500|0|10000|Payment By CHEQUE [No.-123456]|CLERK|0|CR|0|-|M|25|0",
                                  "AADJ1|SAADJ1|2024-05-02|10|10000|0||CLERK|0|DR|0|-|M|25|0",
                                  "-|BD1|2024-05-02|30|60000|0|-|-|0|DR|3|-|V|0|0",
                                  "-|BD1|2024-05-02|1|0|60000|-|-|0|CR|3|-|V|0|0"}));

    r = *LoadMoneyReceipt(cnn(), 25);
    r.mode = QStringLiteral("CASH");
    r.modeNo.clear();
    r.bankDeposit = false;
    r.items.pop_back();
    r.amount = r.adjustable = r.items.front().adjust;
    SaveMoneyReceipt(cnn(), r, ReceiptSave::Modify);
    EXPECT_EQ(storedLedgerLines(cnn()), (QStringList{"FEE1|SFEE1|2024-04-02|500|30000|0|Admission Fee|-|0|-|0|-|-|-|0",
                                                     "MFEE7|SMFEE7|2024-04-05|500|50000|0|Fee Of April|-|0|-|0|-|-|-|0",
                                                     "OPBAL500|OPBAL500|2024-04-01|500|20000|0|Opening Balance|-|0|-|0|-|-|-|0",
                                                     "OPBAL501|OPBAL501|2024-04-01|501|90000|0|Opening Balance|-|0|-|0|-|-|-|0",
                                                     "SALE12|SSALE12|2024-04-10|500|50000|0|Sale|-|0|-|0|-|-|-|0",
                                                     "AADJ1|SAADJ1|2024-05-02|500|0|10000|Payment By Cash|CLERK|0|CR|0|-|M|25|0",
                                                     "AADJ1|SAADJ1|2024-05-02|10|10000|0||CLERK|0|DR|0|-|M|25|0"}));
}

TEST_F(MoneyReceiptTest, Gallery)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmSFeeReceipt")).isEmpty());
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    applyTo(w, QStringLiteral("A"), [](QWidget *modal) {
        EXPECT_FALSE(saveScreenshot(modal, QStringLiteral("frmFeeheadAdjust")).isEmpty());
    });
    applyTo(w, QStringLiteral("S"), [](QWidget *modal) {
        EXPECT_FALSE(saveScreenshot(modal, QStringLiteral("frmSaleInvAdjust")).isEmpty());
    });
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmSFeeReceipt-items")).isEmpty());
    accept(w, true);
    auto *number = find<QLineEdit>(w, "Text1");
    focus(number);
    pressKey(number, Qt::Key_F2);
    settle();
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible());
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid3")->TextMatrix(1, 2), QStringLiteral("ASHA KUMARI"));
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmSFeeReceipt-list")).isEmpty());
    // Enter on the listed receipt shows it.
    pressKey(find<ui::FlexGrid>(w, "MSHFlexGrid3"), Qt::Key_Return);
    settle();
    settle();
    EXPECT_EQ(w->shownNumber(), 1);
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), QStringLiteral("&Modify"));
    VQ_FrmFrcptPoption setup;
    showWindow(&setup);
    EXPECT_EQ(find<QLineEdit>(&setup, "Text1")->text(), QStringLiteral("1150.00"));
    EXPECT_FALSE(saveScreenshot(&setup, QStringLiteral("VQ_FrmFrcptPoption")).isEmpty());
}

TEST(FeeHeadSpread, FillsTheHeadsInOrder)
{
    struct Case {
        const char *amount;
        const char *first, *second;
    } cases[] = {
        {"1000", "600.00", "400.00"}, // 1000 over dues 600 and 500
        {"600", "600.00", "0.00"},    // equal to the first head's dues
        {"1500", "600.00", "500.00"}, // above the dues: each head full
        {"0", "0.00", "0.00"},
        {"-20", "-20.00", "0.00"},
    };
    for (const Case &c : cases) {
        std::vector<ItemHead> heads{{10, {}, m("600"), {}, m("600"), {}}, {11, {}, m("500"), {}, m("500"), {}}};
        SpreadFeeHeadAdjustAmount(heads, m(c.amount));
        EXPECT_EQ(heads[0].adjust.toString(), QString::fromLatin1(c.first)) << c.amount;
        EXPECT_EQ(heads[1].adjust.toString(), QString::fromLatin1(c.second)) << c.amount;
    }
}

TEST_F(MoneyReceiptTest, TheFeeHeadWindowGivesNothingBackOnRejectOrCloseAndShowsAStagedSplitAsItWas)
{
    FeeHeadAdjustRequest req;
    req.receiptNo = 1;
    req.item.type = QStringLiteral("M");
    req.item.number = 7;
    req.item.gross = req.item.dues = m("500");
    req.amount = m("500");
    req.admissionNo = 1;
    req.account = 500;
    req.receiptDate = Date(2024, 5, 2);
    {
        FrmFeeheadAdjust win;
        win.fill(req, cnn());
        showWindow(&win);
        // Typing an amount spreads it again.
        auto *adjust = find<QLineEdit>(&win, "Text6");
        retype(adjust, QStringLiteral("150"));
        EXPECT_EQ(find<ui::FlexGrid>(&win, "MSHFlexGrid1")->TextMatrix(1, 4), QStringLiteral("100.00"));
        EXPECT_EQ(find<ui::FlexGrid>(&win, "MSHFlexGrid1")->TextMatrix(2, 4), QStringLiteral("50.00"));
        msgs->yes();
        click(find<QPushButton>(&win, "Command4"));
        EXPECT_EQ(msgs->last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
        EXPECT_FALSE(win.result());
    }
    {
        FrmFeeheadAdjust win;
        win.fill(req, cnn());
        showWindow(&win);
        win.close();
        EXPECT_FALSE(win.result());
    }
    // A staged split comes back as it was, its late fine too; no new spread.
    ReceiptItem staged = req.item;
    staged.adjust = m("120");
    staged.heads = {{10, QStringLiteral("TUITION FEE"), m("400"), Money(), m("400"), m("120")}};
    staged.lateFine = {Date(2024, 4, 5), 27, m("100"), QStringLiteral("<=30 Days"), m("100"), m("40"), m("60"), 90};
    req.staged = staged;
    FrmFeeheadAdjust win;
    win.fill(req, cnn());
    showWindow(&win);
    auto *heads = find<ui::FlexGrid>(&win, "MSHFlexGrid1");
    ASSERT_EQ(heads->Rows(), 2);
    EXPECT_EQ(heads->TextMatrix(1, 4), QStringLiteral("120.00"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text6")->text(), QStringLiteral("120.00"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text15")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text16")->text(), QStringLiteral("40.00"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text17")->text(), QStringLiteral("60.00"));
    EXPECT_EQ(find<QLineEdit>(&win, "Text14")->text(), QStringLiteral("<=30 Days"));
    // Clearing the fine hides the strip; a zero Accept clears the item.
    retype(find<QLineEdit>(&win, "Text15"), QStringLiteral("0"));
    EXPECT_FALSE(find<QWidget>(&win, "Frame3")->isVisible());
    retype(find<QLineEdit>(&win, "Text6"), QStringLiteral("0"));
    msgs->yes();
    click(find<QPushButton>(&win, "Command1"));
    ASSERT_TRUE(win.result());
    EXPECT_TRUE(win.result()->adjust.isZero());
    EXPECT_TRUE(win.result()->heads.empty());
}

TEST_F(MoneyReceiptTest, AnItemTakenOffASavedReceiptGoesBackAtModify)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    applyTo(w, QStringLiteral("A"));
    applyTo(w, QStringLiteral("S"));
    // The Delete key drops a row's split before anything is saved.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    focus(grid);
    grid->setRow(rowOf(w, "A"));
    grid->setCol(5);
    pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->TextMatrix(rowOf(w, "A"), 5), QString());
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), QStringLiteral("500.00"));
    applyTo(w, QStringLiteral("A"));
    accept(w, true);
    ASSERT_TRUE(w->ShowReceiptNumber(1));
    // The student of a saved receipt cannot be changed.
    EXPECT_TRUE(find<QLineEdit>(w, "Text12")->isReadOnly());
    // The sale invoice set to 0: the item goes when the receipt is modified.
    applyTo(w, QStringLiteral("S"), [](QWidget *modal) { retype(find<QLineEdit>(modal, "Text6"), QStringLiteral("0")); });
    EXPECT_EQ(grid->TextMatrix(rowOf(w, "S"), 5), QString());
    accept(w, false);
    EXPECT_EQ(rows(QStringLiteral("SELECT Type, Adjust FROM Moneydetail")), QStringList{"A|30000"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM Sale")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT Amount FROM [Money]")), QStringList{"30000"});
    expectConsistent();
}

TEST_F(MoneyReceiptTest, AMonthlyFeeReceiptIsShownButNotChangedHere)
{
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Admissionno, Fromdate, Todate, Amount) "
                              "VALUES (9, '2024-04-30', 500, 1, '2024-04-01', '2024-04-30', 10000)"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowReceiptNumber(9));
    click(find<QPushButton>(w, "Command2"));
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), (QStringList{"Use Monthly Fee Receipt For This Receipt ???",
                                          "Use Monthly Fee Receipt For This Receipt ???"}));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"1"});
}

TEST_F(MoneyReceiptTest, TheStartNumberIsAFloor)
{
    struct Case {
        qint64 start;
        std::vector<qint64> saved;
        qint64 next;
    } cases[] = {{0, {}, 1}, {1000, {}, 1000}, {1000, {1000}, 1001}, {1000, {1000, 1001}, 1002}, {5, {40}, 41}};
    for (const Case &c : cases) {
        cnn().exec(QStringLiteral("DELETE FROM [Money]"));
        cnn().exec(QStringLiteral("DELETE FROM XXX"));
        for (qint64 n : c.saved)
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode) VALUES (?, '2024-05-01', 500)"), {n});
        EXPECT_EQ(ReserveNextReceiptNumber(common::app().cnn, c.start), c.next) << c.start;
        // Held: the next proposal steps past it.
        EXPECT_EQ(ReserveNextReceiptNumber(common::app().cnn, c.start), c.next + 1) << c.start;
    }
}

// A one-counter school that imported a copy's month: thousands of receipts of its own
// series above this file's own highest. The screen offers the next free number of the
// series at once, holds it, and saves the receipt under it; so does the numbering's
// own look-up, wherever it starts.
TEST_F(MoneyReceiptTest, AfterAnImportAboveItsOwnReceiptsTheNextFreeNumberIsShownAndSaved)
{
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount, Mop) "
                              "VALUES (1, '2024-04-20', 2, 501, 100, 'C')"));
    addReceiptsBroughtFrom(QStringLiteral("COPY"), 2, 2600, 2, 501, QStringLiteral("2024-04-21"));
    cnn().exec(QStringLiteral("DELETE FROM [Money] WHERE Sno = 1700"));
    struct Case {
        qint64 from, next;
    } cases[] = {{1, 1700}, {1700, 1700}, {1701, 2601}, {2601, 2601}, {9000, 9000}};
    for (const Case &c : cases)
        EXPECT_EQ(common::FirstFreeNumber(QStringLiteral("Sno"), QStringLiteral("Money"), c.from, cnn()), c.next) << c.from;
    // Taken again here (as this release's save writes it, naming the file it is made in).
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount, Mop, Madein) "
                              "VALUES (1700, '2024-04-21', 2, 501, 100, 'C', ?)"),
               {common::DataFileIdentityOf(cnn())});

    auto *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2601")) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(msgs->saw(QStringLiteral("busy")));
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Tblname = 'Money'")), QStringList{"Money2601"});
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    applyTo(w, QStringLiteral("M"));
    accept(w, true);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM [Money] WHERE Admissionno = 1")), QStringList{"2601"})
        << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The next receipt goes on from there.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QStringLiteral("2602"));
    expectConsistent();
}

// A file an earlier release imported into, opened by this release for the first time:
// the receipts its import brought (its list of them) come into their history as brought,
// and the numbering still follows the file's own series past them.
TEST_F(MoneyReceiptTest, TheReceiptsAnEarlierReleasesImportBroughtAreStillPassedOver)
{
    // As the earlier release left the file: no triggers that keep the marks, no marks.
    for (const char *trigger : {"money_identity_new", "money_history_change", "money_history_gone", "money_history"})
        cnn().execScript(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger))
                         + (onPostgres() ? QStringLiteral(" ON [Money]") : QString()));
    for (qint64 n : {1, 2, 3})
        cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount, Mop) "
                                  "VALUES (?, '2024-04-20', 2, 501, 100, 'C')"),
                   {n});
    // The brought receipts, then the list of what was brought (the data file refuses an
    // earlier release's receipt numbered after a brought one, which these are not).
    for (qint64 n : {5001, 5002, 5003})
        cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount, Mop) "
                                  "VALUES (?, '2024-04-21', 2, 501, 100, 'C')"),
                   {n});
    for (qint64 n : {5001, 5002, 5003})
        cnn().exec(QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source, Sourcedigest, Copydigest) VALUES (?, 'COUNTER', "
                                  "'brought', 'brought')"),
                   {n});
    ASSERT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Docmark IS NOT NULL")).toInt(), 0);
    ASSERT_TRUE(db::keepDocumentMarks(cnn()));
    EXPECT_EQ(column(QStringLiteral("SELECT Docno FROM DocumentHistory WHERE Event = 'B' ORDER BY Docno")),
              (QStringList{"5001", "5002", "5003"}));
    EXPECT_EQ(NextReceiptNumberFloor(cnn(), 1), 4);
    // A second opening records nothing twice.
    cnn().execScript(onPostgres() ? QStringLiteral("DROP TRIGGER money_identity_new ON [Money]")
                                  : QStringLiteral("DROP TRIGGER money_identity_new"));
    ASSERT_TRUE(db::keepDocumentMarks(cnn()));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentHistory WHERE Event = 'B'")).toInt(), 3);
}

TEST_F(MoneyReceiptTest, AStudentWithoutALedgerAccountIsRefused)
{
    cnn().exec(QStringLiteral("UPDATE Admission SET Pcode = NULL WHERE Admissionno = 1"));
    cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (14, '2024-04-10', 0, 100, 0)"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    applyTo(w, QStringLiteral("A"));
    msgs->clear();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList{"Student Has No Ledger Account ???"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"0"});
    msgs->yes();
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kMoneyReceiptMenuKey));
    settle();
}

TEST_F(MoneyReceiptTest, AReceiptDateOutsideTheYearIsNotLeft)
{
    auto *w = openScreen();
    ASSERT_TRUE(w);
    auto *date = find<QLineEdit>(w, "MaskEdBox1");
    focus(date);
    date->setText(QStringLiteral("01/01/2026"));
    pressKey(date, Qt::Key_Return);
    settle();
    EXPECT_TRUE(msgs->saw(QStringLiteral("Date Must Be Between"))) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), date);
}

TEST_F(MoneyReceiptTest, TheReceiptsRightsHoldForF3AndDelete)
{
    MoneyReceipt r = ashaCashReceipt(3, "100"); // a receipt takes money: one of nil is refused
    SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    withhold({{"mnuMreceipt", 0, "Delete"}, {"mnuMreceipt", 0, "Entry"}});
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowReceiptNumber(3));
    msgs->clear();
    w->DeleteMoneyReceipt();
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"1"});
    ASSERT_TRUE(w->ShowReceiptNumber(4));
    chooseStudent(w, QStringLiteral("ASHA KUMARI"));
    msgs->clear();
    w->ApplyMoneyToRow(1); // refused before any window opens
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid2")->TextMatrix(1, 5), QString());
}

// The receipt on the screen was deleted on another desktop since it was called back: its
// Delete and its Modify say so in plain words and change nothing.
TEST_F(MoneyReceiptTest, AReceiptDeletedOnAnotherDesktopMeanwhileIsSaidSoOnDeleteAndModify)
{
    for (const qint64 n : {3, 4}) {
        MoneyReceipt r = ashaCashReceipt(n, "100");
        SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    }
    auto *w = openScreen();
    ASSERT_TRUE(w);
    db::Connection other = openSecond();
    for (const qint64 n : {3, 4}) {
        SCOPED_TRACE(n == 3 ? "Delete" : "Modify");
        ASSERT_TRUE(w->ShowReceiptNumber(n));
        ASSERT_TRUE(DeleteMoneyReceipt(other, n));
        msgs->clear();
        if (n == 3) {
            msgs->yes();
            click(find<QPushButton>(w, "Command3"));
            settle();
        } else {
            EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), QStringLiteral("&Modify"));
            accept(w, false);
        }
        EXPECT_TRUE(msgs->saw(QStringLiteral("Receipt %1 was deleted on another desktop meanwhile ???").arg(n)))
            << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ?"), {n}).toInt(), 0);
        EXPECT_EQ(auditRows().filter(QStringLiteral("|%1|Deleted").arg(n)).size(), 1);
    }
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kMoneyReceiptMenuKey));
    settle();
}

// Receipt 3 (Asha's) stands on the screen; another desktop deletes it and saves Ravi's
// next receipt under 3, the number it is offered again. The screen's Modify and Delete
// are refused in plain words, and Ravi's receipt stands.
TEST_F(MoneyReceiptTest, AReceiptSavedAgainUnderItsNumberIsNotWrittenOverFromAScreenThatShowedTheOldOne)
{
    for (const qint64 n : {1, 2, 3}) {
        MoneyReceipt asha = ashaCashReceipt(n, "100");
        SaveMoneyReceipt(cnn(), asha, ReceiptSave::New);
    }
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowReceiptNumber(3));
    db::Connection other = openSecond();
    ASSERT_TRUE(DeleteMoneyReceipt(other, 3, LoadMoneyReceipt(other, 3)->stamp));
    ASSERT_EQ(NextReceiptNumberFloor(other, 1), 3);
    MoneyReceipt ravi = ashaCashReceipt(3, "1");
    ravi.admissionNo = 2;
    ravi.account = 501;
    SaveMoneyReceipt(other, ravi, ReceiptSave::New);
    const QString told =
        QStringLiteral("Receipt 3 was changed or deleted on another desktop since this screen showed it: show it again ???");
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "Modify" : "Delete");
        msgs->clear();
        if (modify) {
            EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), QStringLiteral("&Modify"));
            accept(w, false);
        } else {
            msgs->yes();
            click(find<QPushButton>(w, "Command3"));
            settle();
        }
        EXPECT_TRUE(msgs->saw(told)) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT Admissionno || '|' || Amount FROM [Money] WHERE Sno = 3")), QStringList{"2|100"});
    }
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kMoneyReceiptMenuKey));
    settle();
}

// F4 on a bill's row opens the bill as every other opener does: under the Open right of
// the bill screen's menu item.
TEST_F(MoneyReceiptTest, F4OnABillRowMeetsTheBillScreensOpenRight)
{
    registerUsersScreens(ui::ScreenRegistry::instance());
    for (const bool withheld : {true, false}) {
        SCOPED_TRACE(withheld ? "withheld" : "granted");
        users::OperatorRights::current().reset();
        if (withheld)
            withhold({{"mnuMreceipt", 3, "Open"}});
        auto *w = openScreen();
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->ShowReceiptNumber(4));
        chooseStudent(w, QStringLiteral("ASHA KUMARI"));
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid2");
        const int r = rowOf(w, QStringLiteral("M"));
        ASSERT_GT(r, 0);
        focus(g);
        g->setRow(r);
        bool opened = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        closer.start();
        msgs->clear();
        pressKey(g, Qt::Key_F4);
        settle();
        closer.stop();
        EXPECT_EQ(opened, !withheld);
        EXPECT_EQ(msgs->texts(), withheld ? QStringList{users::refusalText(users::Role::Open)} : QStringList());
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kMoneyReceiptMenuKey));
        settle();
    }
}

TEST_F(MoneyReceiptTest, ALedgerReferenceOpensTheReceiptInAWindowOfItsOwn)
{
    MoneyReceipt r = ashaCashReceipt(12, "300");
    ReceiptItem adm = openItem("A", 1, "300", "300", QStringLiteral("AADJ1"));
    adm.particulars = QStringLiteral("ADMISSION FEE");
    adm.heads = {{10, QString(), m("300"), Money(), m("300"), m("300")}};
    r.items = {adm};
    SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    bool shown = false;
    withModal([] { ui::ScreenRegistry::instance().openDocument(QStringLiteral("RCP"), QStringLiteral("RCP::12"), nullptr, 1); },
              [&](QWidget *modal) {
                  auto *screen = modal->findChild<FrmSFeeReceipt *>();
                  ASSERT_NE(screen, nullptr);
                  EXPECT_EQ(find<QLineEdit>(screen, "Text1")->text(), QStringLiteral("12"));
                  EXPECT_EQ(find<QLineEdit>(screen, "Text12")->text(), QStringLiteral("ASHA KUMARI"));
                  EXPECT_EQ(find<ui::FlexGrid>(screen, "MSHFlexGrid2")->TextMatrix(1, 5), QStringLiteral("300.00"));
                  EXPECT_TRUE(find<QPushButton>(screen, "Command7")->isEnabled());
                  shown = true;
                  click(find<QPushButton>(screen, "Command4"));
              });
    EXPECT_TRUE(shown);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM XXX")), QStringList{"0"});
}

TEST_F(MoneyReceiptTest, ItemsLeftUnderAnUnsavedNumberAreGivenBackWhenThisDesktopTakesIt)
{
    // Older data: receipt 8's items were stored and the bill raised, but no receipt.
    cnn().execScript(QStringLiteral(
        "UPDATE StudentFeestructdetail SET Paid = 10000 WHERE Feeno = 11;"
        "UPDATE StudentFeestruct SET Paid = 10000;"
        "INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, pcode, Adjust) VALUES (8, 7, 'M', 'MADJ8', 500, 10000);"
        "INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) VALUES (8, 7, 'M', 11, 10000, 'MADJ8');"
        "INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Cramount) VALUES ('SMADJ8', 'MADJ8', 500, 10000)"));
    // Held by another desktop: left alone.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Cn, Runid) VALUES ('Money8', 'Money', 'DESK-B', 'other-run')"));
    auto *w = openScreen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowReceiptNumber(8));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1")), QStringList{"1"});
    ASSERT_TRUE(w->ShowReceiptNumber(2));
    cnn().exec(QStringLiteral("DELETE FROM XXX WHERE Sno = 'Money8'"));
    ASSERT_TRUE(w->ShowReceiptNumber(8));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Moneydetail")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT SUM(Paid) FROM StudentFeestructdetail")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT Paid FROM StudentFeestruct")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'MADJ8'")), QStringList{"0"});
}

} // namespace raridi::test

namespace raridi::test {
namespace {

// The routine the screen and the receipt import call refuses what the screen would:
// no money, a negative receipt, an amount beyond the largest, a date outside the year,
// an adjusted total that is not its items' (figures of two moments, as a receipt read
// while another desktop saved it holds).
TEST_F(MoneyReceiptTest, TheSaveRoutineRefusesAmountsAndDatesTheScreenWould)
{
    struct Case {
        const char *what;
        const char *amount;
        Date date;
        const char *message;
        const char *item = nullptr; // the adjust of an item on bill 7's tuition, if any
    };
    const Case cases[] = {
        {"no money", "0", Date(2024, 5, 2), "Receipt Amount Cannot Be Zero ???"},
        {"negative, no items", "-50", Date(2024, 5, 2), "Amount Cannot Be Negative ???"},
        {"beyond the largest", "46116860184273.03", Date(2024, 5, 2), "Amount Cannot Be More Than 9999999999.99 ???"},
        {"the day before the year", "50", Date(2024, 3, 31), "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
        {"the day after it", "50", Date(2025, 4, 1), "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
        {"no date", "50", Date(), "Please Enter Date ???"},
        {"its item a rupee short", "400", Date(2024, 5, 2),
         "The Receipt's Adjusted Amount 400.00 Is Not The Total Of Its Items 399.00 ???", "399"},
        {"its item beyond it", "300", Date(2024, 5, 2),
         "The Receipt's Adjusted Amount 300.00 Is Not The Total Of Its Items 350.00 ???", "350"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MoneyReceipt r = ashaCashReceipt(30, c.amount);
        r.date = c.date;
        if (c.item) {
            ReceiptItem bill = openItem("M", 7, "500", c.item, QStringLiteral("MADJ1"));
            bill.heads = {{10, QString(), m("400"), Money(), m("400"), m(c.item)}};
            r.items = {bill};
        }
        try {
            SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
            ADD_FAILURE() << "saved";
        } catch (const ReceiptRefused &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromLatin1(c.message));
        }
    }
    EXPECT_TRUE(column(QStringLiteral("SELECT Sno FROM [Money]")).isEmpty());
    // The last day of the year is inside it.
    MoneyReceipt r = ashaCashReceipt(30, "50");
    r.date = Date(2025, 3, 31);
    SaveMoneyReceipt(cnn(), r, ReceiptSave::New);
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM [Money]")), QStringList{"30"});
}

} // namespace
} // namespace raridi::test

namespace raridi::test {

// The server's answer to the receipt's COMMIT is lost with the connection (a forwarder
// between the program and the server cuts it): the clerk is asked to connect again and,
// connected, is told plainly whether the receipt was saved. Committed, the screen moves
// on as after a save, with one receipt in the file; the COMMIT never reached the
// server, the entry stays, and the next Accept saves it once.
TEST_F(MoneyReceiptTest, ASaveWhoseCommitsAnswerWasLostIsLookedUpOnceConnectedAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no connection to lose";
    test::CommitCut cut(test::testServer());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const test::DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    auto *w = openScreen();
    ASSERT_TRUE(w);
    struct Case {
        const char *what;
        test::CommitCut::When when;
        const char *item;
    };
    const Case cases[] = {
        {"the answer lost", test::CommitCut::AnswerLost, "M"},
        {"the COMMIT never arrived", test::CommitCut::NeverArrived, "A"},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.what);
        chooseStudent(w, QStringLiteral("ASHA KUMARI"));
        applyTo(w, QString::fromLatin1(cs.item));
        const QString number = find<QLineEdit>(w, "Text1")->text();
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ") + number;
        msgs->clear();
        cut.arm(cs.when);
        msgs->yes(); // Accept
        msgs->yes(); // Reconnect?
        const bool saved = cs.when == test::CommitCut::AnswerLost;
        if (saved)
            msgs->no(); // Print
        click(find<QPushButton>(w, "Command2"));
        settle();
        const QStringList shown = msgs->texts();
        ASSERT_GE(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown[0], QStringLiteral("Accept  !!!\rAre you Sure ?"));
        EXPECT_TRUE(shown[1].startsWith(QLatin1String("The connection to the database server was lost.")));
        EXPECT_TRUE(shown[1].endsWith(QLatin1String("\rReconnect?")));
        if (saved) {
            EXPECT_EQ(shown.mid(2), (QStringList{db::lostCommitSavedWords(), QStringLiteral("Print !!!\rAre you Sure ?")}));
            EXPECT_EQ(column(stored), QStringList{"1"});
            EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QString::number(number.toInt() + 1));
        } else {
            ASSERT_EQ(shown.size(), 3);
            EXPECT_TRUE(shown[2].startsWith(QLatin1String("Receipt Not Saved: "))) << shown[2].toStdString();
            EXPECT_TRUE(shown[2].contains(db::lostCommitNotSavedWords())) << shown[2].toStdString();
            EXPECT_EQ(column(stored), QStringList{"0"});
            EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), number);
            EXPECT_TRUE(common::findHold(cnn(), QStringLiteral("Money") + number).has_value());
            // Accepted again: saved once.
            msgs->clear();
            accept(w, true);
            EXPECT_EQ(msgs->texts(), (QStringList{QStringLiteral("Accept  !!!\rAre you Sure ?"),
                                                  QStringLiteral("Print !!!\rAre you Sure ?")}));
            EXPECT_EQ(column(stored), QStringList{"1"});
        }
        EXPECT_EQ(msgs->answersLeft(), 0);
    }
    EXPECT_EQ(cut.cuts(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"2"});
    expectConsistent();
}

namespace {

// The money receipt on a server of the test's own, which a test stops at once (as a power
// cut does) and starts again.
class MoneyReceiptOwnServer : public test::OwnServer<MoneyReceiptTest> {
protected:
    QStringList receipt(const QString &number)
    {
        return rows(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {number.toLongLong()});
    }
};

} // namespace

// The server stops at once while a receipt is being committed: before the COMMIT reached
// it, or once it had committed and before its answer came. Started again, another desktop
// saves first. Connected again at once, the clerk is told as the data file holds it: not
// saved (the entry kept, saved once by the next Accept) or saved. Declined, the screen says
// it is not known (never after "Receipt Not Saved"), naming the receipt; the next Accept
// names it again as it was found: another pupil's receipt now on the screen is then saved,
// the same receipt found saved is not saved a second time.
TEST_F(MoneyReceiptOwnServer, AReceiptCutByAStopOfTheServerIsToldAsTheDataFileHoldsIt)
{
    if (!onPostgres())
        GTEST_SKIP() << "a file of this machine has no server to stop";
    test::CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const test::DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    auto *w = openScreen();
    ASSERT_TRUE(w);
    auto *number = find<QLineEdit>(w, "Text1");
    const auto stop = [this] { server.stop(); };
    const auto back = [this] { serverBackAndOthersSave(); };
    const QString acceptWords = QStringLiteral("Accept  !!!\rAre you Sure ?");
    const QString print = QStringLiteral("Print !!!\rAre you Sure ?");
    const auto lost = [](const QString &text) {
        return text.startsWith(QLatin1String("The connection to the database server was lost."));
    };
    // The words after a declined "Reconnect?" at the commit: the loss, then that it is not
    // known, naming the receipt (never "Receipt Not Saved").
    const auto expectNotKnown = [&](const QString &text, const QString &n) {
        EXPECT_TRUE(lost(text)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(
            QStringLiteral("\rIt is not known whether Receipt %1 (ASHA KUMARI) was saved: it will be looked up at the "
                           "next Accept.")
                .arg(n)))
            << text.toStdString();
    };
    const auto pressAccept = [&] {
        click(find<QPushButton>(w, "Command2"));
        settle();
        return msgs->texts();
    };
    // Asha's receipt of the item accepted while the server stops at `when` (`answers`
    // scripts what is asked after Accept's question): its number and what was shown.
    const auto acceptCut = [&](const char *item, test::CommitCut::When when, const std::function<void()> &answers) {
        chooseStudent(w, QStringLiteral("ASHA KUMARI"));
        applyTo(w, QString::fromLatin1(item));
        const QString n = number->text();
        msgs->clear();
        cut.arm(when, stop);
        msgs->yes(); // Accept
        answers();
        return std::pair{n, pressAccept()};
    };

    {
        SCOPED_TRACE("the COMMIT never reached the server; connected again");
        // Reconnect? Yes, once the server is back and another desktop has saved.
        const auto [n, shown] = acceptCut("M", test::CommitCut::NeverArrived, [&] { msgs->answer(true, back); });
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown[0], acceptWords);
        EXPECT_TRUE(lost(shown[1]) && shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
        EXPECT_TRUE(shown[2].startsWith(QLatin1String("Receipt Not Saved: "))) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].contains(db::lostCommitNotSavedWords())) << shown[2].toStdString();
        EXPECT_EQ(receipt(n), QStringList());
        EXPECT_EQ(number->text(), n);
        msgs->clear();
        accept(w, true);
        EXPECT_EQ(msgs->texts(), (QStringList{acceptWords, print}));
        EXPECT_EQ(receipt(n), QStringList{"1"});
    }
    {
        SCOPED_TRACE("committed, the answer lost with the server; connected again");
        // Reconnect? Yes, as above; Print, No.
        const auto [n, shown] = acceptCut("A", test::CommitCut::AnswerLost, [&] { msgs->answer(true, back).no(); });
        ASSERT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown.mid(2), (QStringList{db::lostCommitSavedWords(), print}));
        EXPECT_EQ(receipt(n), QStringList{"1"});
        EXPECT_EQ(number->text(), QString::number(n.toInt() + 1));
    }
    {
        SCOPED_TRACE("the COMMIT never reached the server; declined; another pupil's receipt accepted later");
        auto [n, shown] = acceptCut("S", test::CommitCut::NeverArrived, [&] { msgs->no(); }); // Reconnect? No
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        expectNotKnown(shown[2], n);
        // The clerk goes on with Ravi's receipt under the same number: the first look at
        // the file asks again, and the server is back.
        msgs->clear();
        msgs->answer(true, back);
        chooseStudent(w, QStringLiteral("RAVI KUMAR"));
        applyTo(w, QStringLiteral("OM"));
        EXPECT_EQ(number->text(), n);
        accept(w, true);
        shown = msgs->texts();
        ASSERT_GE(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
        EXPECT_EQ(shown.mid(shown.size() - 3),
                  (QStringList{QStringLiteral("Receipt %1 (ASHA KUMARI), accepted before the connection was lost, was "
                                              "looked up: it was not saved. Enter it again. The Accept goes on for "
                                              "Receipt %1 (RAVI KUMAR).")
                                   .arg(n),
                               acceptWords, print}));
        EXPECT_EQ(receipt(n), QStringList{"2"}); // Ravi's
    }
    {
        SCOPED_TRACE("committed, the answer lost with the server; declined; the same receipt accepted later");
        auto [n, shown] = acceptCut("S", test::CommitCut::AnswerLost, [&] { msgs->no(); }); // Reconnect? No
        ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
        expectNotKnown(shown[2], n);
        msgs->clear();
        msgs->answer(true, back); // Reconnect?, at the next Accept's first look at the file
        shown = pressAccept();
        ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("Receipt %1 (ASHA KUMARI), accepted before the connection was lost, was looked "
                                           "up: it is saved. It is not saved again.")
                                .arg(n));
        EXPECT_EQ(receipt(n), QStringList{"1"});
        // The receipt stays on the screen, as the words say; closing it asks first.
        msgs->yes();
        closeAllScreens();
    }
    EXPECT_EQ(msgs->answersLeft(), 0);
    EXPECT_EQ(cut.cuts(), 4);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money]")), QStringList{"4"});
    expectConsistent();
}

} // namespace raridi::test
