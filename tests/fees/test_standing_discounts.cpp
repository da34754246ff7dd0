// Standing discounts: the fee-head discount rule over the stored lists, the staff-ward
// and student windows driven as a clerk does (lines put in, refused, taken back,
// Accept and Delete with their audit and recycle-bin rows), and the lines of an
// admission that is never saved dropped when the admission screen lets go of them.

#include "FeesFixture.h"

#include "fees/FrmFeeDiscountmaster.h"
#include "fees/FrmStaffDismaster.h"
#include "fees/ModFeediscountmaster.h"
#include "fees/ModStaffDismaster.h"
#include "students/ModStudentAdmission.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

constexpr qint64 kTuition = 501;
constexpr qint64 kComputer = 502;
constexpr qint64 kSports = 503;

class StandingDiscounts : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        addFeeHead(kTuition, QStringLiteral("TUITION FEE"));
        addFeeHead(kComputer, QStringLiteral("COMPUTER FEE"));
        addFeeHead(kSports, QStringLiteral("SPORTS FEE"));
    }
    void TearDown() override
    {
        window.reset();
        FeesTest::TearDown();
    }
    void bind(FrmFeeDiscountmaster *w)
    {
        test::showWindow(w);
        fee = find<QLineEdit>(w, "Text3");
        percent = find<QLineEdit>(w, "Text5");
        amount = find<QLineEdit>(w, "Text6");
        ok = find<QPushButton>(w, "Command1");
        accept = find<QPushButton>(w, "Command2");
        del = find<QPushButton>(w, "Command3");
        grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    }
    void put(const QString &f, const QString &p, const QString &a)
    {
        retype(fee, f);
        test::focus(fee);
        test::focus(percent); // leaving the fee box looks the fee head up
        retype(percent, p);
        retype(amount, a);
        test::click(ok);
    }
    QStringList gridRows()
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0) + QLatin1Char('|') + grid->TextMatrix(r, 1) + QLatin1Char('|')
                       + grid->TextMatrix(r, 2) + QLatin1Char('|') + grid->TextMatrix(r, 3);
        return out;
    }
    void takeBack(int row)
    {
        grid->setFocus();
        grid->setCurrentCell(row, 0);
        QTest::keyClick(grid, Qt::Key_Return);
    }

    std::unique_ptr<FrmFeeDiscountmaster> window;
    QLineEdit *fee = nullptr, *percent = nullptr, *amount = nullptr;
    QPushButton *ok = nullptr, *accept = nullptr, *del = nullptr;
    ui::FlexGrid *grid = nullptr;
};

TEST_F(StandingDiscounts, FeeHeadDiscountRule)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (502, 10, 50000), (503, 0, 50000);"
        "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (7, 502, 12.5, 0), (7, 503, 0, -2500);"));
    struct Case {
        const char *ward;
        qint64 admission;
        qint64 head;
        const char *amount;
        const char *discount;
    };
    const Case cases[] = {
        {"S", 7, kComputer, "2000.00", "200.00"}, // percent wins over the amount
        {"S", 7, kSports, "300.00", "500.00"},    // the amount as stored, above the fee
        {"S", 7, kTuition, "1000.00", "250.00"},  // no row: the settings' staff-ward percent
        {"S", 7, 999, "1000.00", "0.00"},
        {"H", 7, kTuition, "1001.00", "500.50"},
        {"H", 7, kComputer, "1001.00", "0.00"},
        {"F", 7, kTuition, "1000.00", "1000.00"},
        {"F", 7, kComputer, "1000.00", "0.00"},
        {"M", 7, kComputer, "800.00", "100.00"},
        {"M", 7, kSports, "800.00", "-25.00"}, // a negative amount is returned as it is
        {"M", 7, kTuition, "800.00", "0.00"},
        {"M", 8, kComputer, "800.00", "0.00"}, // another student's lines do not count
        {"P", 7, kTuition, "1000.00", "0.00"},
        {"G", 7, kTuition, "1000.00", "0.00"},
        {"", 7, kTuition, "1000.00", "0.00"},
        {"s", 7, kTuition, "1000.00", "0.00"}, // the letter is compared as stored
        {"h", 7, kTuition, "1000.00", "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ward) + " " + std::to_string(c.head) + " " + c.amount);
        const Money d = GetFeeHeadDiscount(cnn(), QString::fromLatin1(c.ward), c.admission, c.head,
                                           Money::parse(QString::fromLatin1(c.amount)), kTuition, 25);
        EXPECT_EQ(d.toString(), QString::fromLatin1(c.discount));
    }
    // A row without the value that decides fails the caller's operation.
    cnn().exec(QStringLiteral("INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (9, 502, NULL, 100)"));
    EXPECT_THROW(GetFeeHeadDiscount(cnn(), QStringLiteral("M"), 9, kComputer, Money::parse(QStringLiteral("100")), kTuition, 25),
                 db::Error);
}

TEST_F(StandingDiscounts, StaffWardListIsKeptWholeFromItsWindow)
{
    window = std::make_unique<FrmStaffDismaster>();
    bind(window.get());
    struct Case {
        const char *fee, *percent, *amount;
        const char *message; // nullptr: the line goes in
    };
    const Case cases[] = {
        {"computer fee", "10", "0", nullptr},
        {"", "10", "0", "Please Enter Fee Name !!!"},
        {" Computer Fee ", "5", "0", "Duplicate Fee Name Not Allowed !!!"},
        {"SPORTS FEE", "0", "", "Please Enter Dis %/Dis Amt ???"},
        {"503", "", "75.5", nullptr}, // a code is taken as the fee head's code
        {"TUITION FEE", "-5", "0", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fee);
        msgs->clear();
        put(QString::fromLatin1(c.fee), QString::fromLatin1(c.percent), QString::fromLatin1(c.amount));
        if (c.message)
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    }
    EXPECT_EQ(gridRows(), QStringList({"COMPUTER FEE|10.00|0.00|502", "SPORTS FEE|0.00|75.50|503", "TUITION FEE|-5.00|0.00|501"}));

    // A line taken back; a second take-back while it is held is refused.
    takeBack(1);
    EXPECT_EQ(fee->text(), "COMPUTER FEE");
    EXPECT_EQ(percent->text(), "10.00");
    msgs->clear();
    takeBack(1);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Add The Line Being Edited First ???"});
    EXPECT_EQ(gridRows(), QStringList({"SPORTS FEE|0.00|75.50|503", "TUITION FEE|-5.00|0.00|501"}));

    // Accept writes exactly the grid: the held line is left out.
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Disper, Disamt FROM StaffDis ORDER BY Feeno")),
              QStringList({"501|-5|0", "503|0|7550"}));
    // Put back and accepted again: the list is replaced whole.
    retype(percent, QStringLiteral("12.5"));
    test::click(ok);
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Disper, Disamt FROM StaffDis ORDER BY Feeno")),
              QStringList({"501|-5|0", "502|12.5|0", "503|0|7550"}));
    EXPECT_EQ(auditRows(), QStringList({"Staff Discount Master|2|Created", "Staff Discount Master|3|Modified"}));

    // A new window loads the list by fee name.
    window = std::make_unique<FrmStaffDismaster>();
    bind(window.get());
    EXPECT_EQ(gridRows(), QStringList({"COMPUTER FEE|12.50|0.00|502", "SPORTS FEE|0.00|75.50|503", "TUITION FEE|-5.00|0.00|501"}));
    msgs->clear();
    msgs->no();
    test::click(del);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StaffDis")), QStringList{"3"});
    msgs->yes();
    test::click(del);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM StaffDis")), QStringList{"0"});
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(auditRows().last(), "Staff Discount Master|3|Deleted");

    // Accept with no line.
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Discount Detail ???"});
}

TEST_F(StandingDiscounts, StudentListFromTheAdmissionScreen)
{
    // Without an admission number nothing goes in or is stored.
    for (const char *no : {"", "0"}) {
        SCOPED_TRACE(no);
        window = std::make_unique<FrmFeeDiscountmaster>();
        bind(window.get());
        window->LoadFeeDiscounts(QString::fromLatin1(no));
        msgs->clear();
        put(QStringLiteral("COMPUTER FEE"), QStringLiteral("10"), QString());
        test::click(accept);
        const QString m = *no ? QStringLiteral("A Cannot be Zero") : QStringLiteral("Please Enter Admission No !!!");
        EXPECT_EQ(msgs->texts(), QStringList({m, m}));
        EXPECT_EQ(grid->Rows(), 1);
    }

    window = std::make_unique<FrmFeeDiscountmaster>();
    bind(window.get());
    window->LoadFeeDiscounts(QStringLiteral("41"));
    put(QStringLiteral("COMPUTER FEE"), QStringLiteral("10"), QString());
    put(QStringLiteral("SPORTS FEE"), QString(), QStringLiteral("100"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Feeno, Disper, Disamt FROM FeeDiscountmaster ORDER BY Feeno")),
              QStringList({"41|502|10|0", "41|503|0|10000"}));
    EXPECT_EQ(auditRows(), QStringList({"Fee Discount Master|41|Created"}));

    // Delete keeps a recycle-bin copy of the lines.
    msgs->yes();
    test::click(del);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM FeeDiscountmaster")), QStringList{"0"});
    EXPECT_EQ(recycled(), QStringList({"FeeDiscountmaster|41|FEE-DISCOUNT DETAIL"}));
    EXPECT_EQ(auditRows().last(), "Fee Discount Master|41|Deleted");

    // The admission screen's opener: the student's lines in a modal window.
    cnn().exec(QStringLiteral("INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (41, 501, 0, 5000)"));
    withModal([] { OpenStudentFeeDiscountMaster(QStringLiteral("41")); },
              [&](QWidget *modal) {
                  auto *form = modal->findChild<FrmFeeDiscountmaster *>(QStringLiteral("FrmFeeDiscountmaster"));
                  ASSERT_NE(form, nullptr);
                  bind(form);
                  EXPECT_EQ(gridRows(), QStringList{"TUITION FEE|0.00|50.00|501"});
                  put(QStringLiteral("SPORTS FEE"), QStringLiteral("20"), QString());
                  msgs->yes();
                  test::click(accept);
                  msgs->yes();
                  test::click(find<QPushButton>(form, "Command4"));
              });
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Disper FROM FeeDiscountmaster WHERE Admissionno = 41 ORDER BY Feeno")),
              QStringList({"501|0", "503|20"}));
    cnn().exec(QStringLiteral("DELETE FROM FeeDiscountmaster"));

    // Lines of a number that no admission has go when the admission screen lets go of
    // it; a saved admission keeps them.
    cnn().execScript(QStringLiteral(
        "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (41, 502, 10, 0), (42, 502, 5, 0);"
        "INSERT INTO Admission (Admissionno, Studentname) VALUES (42, 'ASHA')"));
    students::DropUnsavedFeeDiscounts(cnn(), QStringLiteral("41"));
    students::DropUnsavedFeeDiscounts(cnn(), QStringLiteral("42"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno FROM FeeDiscountmaster")), QStringList{"42"});
}

} // namespace

#include "fees/FrmLateFinePlan.h"
#include "fees/FrmSFeediscount.h"

namespace {

// Each window's Accept and Delete meet the rights of the menu item that owns it, whatever
// its buttons show.
TEST_F(StandingDiscounts, AcceptAndDeleteMeetTheRightsOfTheirMenuItem)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (502, 10, 0);"
        "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (41, 502, 10, 0);"
        "INSERT INTO LateFinePlan (Name, PlanFor, Account) VALUES ('FEE-LATE FINE', 'F', 501);"
        "INSERT INTO StudentFeeDis (Sno, Sdate, Admissionno, Totaldiscount) VALUES (3, '2024-04-20', 41, 0);"));
    withhold({{"mnuFeeMasterCreation", 2, "Entry"},
              {"mnuFeeMasterCreation", 2, "Delete"},
              {"mnuAdmission", 0, "Delete"},
              {"mnulatefineplan", 0, "Modify"},
              {"mnulatefineplan", 0, "Delete"},
              {"mnuMreceipt", 10, "Delete"}});
    msgs->clear();
    FrmStaffDismaster staff;
    staff.SaveFeeDiscounts();
    staff.DeleteFeeDiscounts();
    FrmFeeDiscountmaster student;
    student.LoadFeeDiscounts(QStringLiteral("41"));
    student.DeleteFeeDiscounts();
    FrmLateFinePlan plan;
    find<QLineEdit>(&plan, "Text1")->setText(QStringLiteral("FEE-LATE FINE"));
    plan.SaveLateFinePlan();
    plan.DeleteLateFinePlan();
    FrmSFeediscount entry;
    entry.setSerialNo(QStringLiteral("3"));
    entry.DeleteStudentFeeDiscount();
    EXPECT_EQ(msgs->count(), 6) << "each action said why it refused";
    EXPECT_FALSE(msgs->saw(QStringLiteral("Are you Sure")));
    EXPECT_EQ(rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM StaffDis) + (SELECT COUNT(*) FROM FeeDiscountmaster) + "
                                  "(SELECT COUNT(*) FROM LateFinePlan) + (SELECT COUNT(*) FROM StudentFeeDis)")),
              QStringList{"4"});
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace

#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QClipboard>

namespace {

// The percentage and the amount of a line are read strictly: leaving a box does not cut
// what it holds to its leading number, Ok refuses it with the program's words and the
// focus stays in it; nothing goes into the grid and nothing is saved.
TEST_F(StandingDiscounts, TheDiscountBoxesRefuseWhatIsNoAmount)
{
    struct Case {
        QLineEdit *&box;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {percent, "12-5", "\"12-5\" is not a valid quantity."},
        {percent, "1e5", "\"1e5\" is not a valid quantity."},
        {percent, "2abc", "\"2abc\" is not a valid quantity."},
        {amount, "12-5", "\"12-5\" is not a valid amount."},
        {amount, "1,500.00", "\"1,500.00\" is not a valid amount."},
        {amount, "2abc", "\"2abc\" is not a valid amount."},
    };
    bool ran = false;
    test::whenModal(QStringLiteral("FrmStaffDismasterWindow"), [&](QWidget *host) {
        auto *form = host->findChild<FrmFeeDiscountmaster *>();
        ASSERT_NE(form, nullptr);
        bind(form);
        retype(fee, QStringLiteral("computer fee"));
        test::focus(percent);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text);
            retype(percent, QStringLiteral("0"));
            retype(amount, QStringLiteral("0"));
            // The boxes take digits, "." and "-" from the keyboard; anything else comes pasted.
            test::focus(c.box);
            c.box->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            c.box->paste();
            ASSERT_EQ(c.box->text(), QString::fromLatin1(c.text));
            msgs->clear();
            test::click(ok);
            test::settle();
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(c.box->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(test::focused(), c.box);
            EXPECT_TRUE(gridRows().isEmpty());
        }
        retype(percent, QStringLiteral("0"));
        retype(amount, QStringLiteral("1500.5"));
        msgs->clear();
        test::click(ok);
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
        EXPECT_EQ(gridRows(), QStringList{"COMPUTER FEE|0.00|1500.50|502"});
        msgs->yes();
        test::click(accept);
        ran = true;
        host->close();
    });
    ui::ScreenRegistry::instance().open(QString::fromLatin1(kStaffDiscountMenuKey));
    EXPECT_TRUE(ran);
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Disper, Disamt FROM StaffDis")), QStringList{"502|0|150050"});
}

} // namespace
