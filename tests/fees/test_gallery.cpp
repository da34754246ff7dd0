// Pictures of the fee windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "FeesFixture.h"

#include "fees/FrmFeeStructure.h"
#include "fees/FrmFeemonthmaster.h"
#include "fees/FrmProjectFeePlan.h"
#include "fees/FrmLateFinePlan.h"
#include "fees/FrmSFeediscount.h"
#include "fees/FrmStaffDismaster.h"
#include "fees/ModClassfeestruct.h"
#include "fees/ModProjectFeePlan.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "support/BooksCheck.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

// Fixture that stores one small linked set of rows, from which the single test below opens and
// pictures the fee windows. The links run by number: fee heads 11 to 15 in Party are named by the
// structure, discount and bill details, and pupil 5 ties the Admission row to her bills and
// discounts. Changing a number means changing it in each insert that names it.
class FeesGallery : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so without this test the
        // inserts below would still run.
        if (IsSkipped())
            return;
        // Bill 8 is stored with 20000 paid, while the script adds neither a receipt nor a voucher
        // row to account for it.
        raridi::test::leaveBooksUnchecked("its pupils' bills are written by hand, part paid by no receipt and posted to no ledger");
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
        // Money is stored in hundredths, so 110000 is 1100.00. Each structure's Gross and Nitems
        // are kept equal to its detail rows: class structure 1 holds 2 items, 90000 + 20000 =
        // 110000, and admission structure 2 holds 100000 + 25000 = 125000. Discount rows fill
        // either the percentage or the amount and leave the other at 0.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY'), (2, 'LKG'), (3, 'UKG'), (4, 'I');"
            "INSERT INTO ProjectType (Sno, Sname) VALUES (1, 'CHILD AID'), (2, 'SPONSORED');"
            "INSERT INTO Party (Pcode, Pname) VALUES (11, 'TUITION FEE'), (12, 'COMPUTER FEE'), (13, 'SPORTS FEE'), "
            "(14, 'ADMISSION FEE'), (15, 'CAUTION MONEY');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES "
            "(1, 'APRIL 2024', '2024-04-01', '2024-04-30', '2024-04-10'), (2, 'MAY 2024', '2024-05-01', '2024-05-31', NULL), "
            "(3, 'JUNE 2024', '2024-06-01', '2024-06-30', NULL);"
            "INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross, Remarks) VALUES "
            "(1, 1, 1, '2024-04-10', 2, 110000, 'FIRST TERM'), (2, 2, 1, '2024-04-10', 1, 95000, NULL), "
            "(3, 0, 0, '2024-04-15', 1, 20000, NULL);"
            "INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (1, 11, 90000), (1, 12, 20000), (2, 11, 95000), "
            "(3, 13, 20000);"
            "INSERT INTO Admfeestruct (Sno, Class, Nitems, Gross) VALUES (1, 0, 1, 50000), (2, 1, 2, 125000);"
            "INSERT INTO Admfeestructdetail (Sno, Feeno, Amount) VALUES (1, 14, 50000), (2, 14, 100000), (2, 15, 25000);"
            "INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 1, 30000), (1, 2, 32000), (2, 1, 45000);"
            "INSERT INTO Party (Pcode, Pname) VALUES (16, 'LATE FINE');"
            "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
            "VALUES ('FEE-LATE FINE', 'F', 16, 500, 10, 10000, 30);"
            "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (11, 50, 0), (12, 0, 10000);"
            "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (5, 11, 25, 0), (5, 13, 0, 5000);"
            "INSERT INTO Party (Pcode, Pname) VALUES (500, 'ASHA KUMARI');"
            "INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (5, 'ASHA KUMARI', 500, '2024-04-02');"
            "INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) VALUES (7, '2024-04-05', 5, 1, 110000, 0),"
            "  (8, '2024-05-05', 5, 2, 110000, 20000);"
            "INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (7, 11, 90000, 0), (7, 12, 20000, 0), "
            "  (8, 11, 90000, 20000), (8, 12, 20000, 0)"));
    }
};

// Windows opened through the registry come back as pointers and are checked for null before use;
// the later ones are locals, destroyed when the test ends. Pictures are checked with EXPECT, so
// one that fails does not keep the following windows from being tried.
TEST_F(FeesGallery, Windows)
{
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *months = reg.open(QString::fromLatin1(kFeeMonthMenuKey));
    ASSERT_NE(months, nullptr);
    test::showWindow(months);
    // Month 1, APRIL 2024, is the one seeded month that has a due date.
    find<QLineEdit>(months, "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(months, QStringLiteral("FrmFeemonthmaster1")).isEmpty());

    // The popup is pictured in the second callback, which receives it while it is open. Its
    // picture name lacks the final 1, which keeps it apart from the window pictured above.
    withModal([&] { RunFeeMonthPopup(nullptr); },
              [&](QWidget *popup) { EXPECT_FALSE(test::saveScreenshot(popup, QStringLiteral("FrmFeemonthmaster")).isEmpty()); });

    QWidget *monthly = reg.open(QString::fromLatin1(kClassFeeStructureMenuKey));
    ASSERT_NE(monthly, nullptr);
    test::showWindow(monthly);
    // Structure 1 shows the most: two heads, 900.00 and 200.00, a due date and the only remark
    // among the three rows.
    find<QLineEdit>(monthly, "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(monthly, QStringLiteral("FrmClassfeestruct")).isEmpty());

    QWidget *admission = reg.open(QString::fromLatin1(kAdmissionFeeStructureMenuKey));
    ASSERT_NE(admission, nullptr);
    test::showWindow(admission);
    // Structure 2 is chosen because it has two heads, 1000.00 and 250.00, where structure 1 has a
    // single head.
    find<QLineEdit>(admission, "Text1")->setText(QStringLiteral("2"));
    EXPECT_FALSE(test::saveScreenshot(admission, QStringLiteral("FrmAdmfeestruct")).isEmpty());

    FrmProjectFeePlan plan;
    test::showWindow(&plan);
    EXPECT_FALSE(test::saveScreenshot(&plan, QStringLiteral("FrmProjectFeePlan")).isEmpty());

    FrmLateFinePlan fine;
    test::showWindow(&fine);
    // The text has to be the stored Name exactly, as that is what identifies the one plan row
    // seeded above.
    find<QLineEdit>(&fine, "Text1")->setText(QStringLiteral("FEE-LATE FINE"));
    EXPECT_FALSE(test::saveScreenshot(&fine, QStringLiteral("FrmLateFinePlan")).isEmpty());

    FrmSFeediscount discount;
    discount.offerNextNumber();
    test::showWindow(&discount);
    // The only seeded pupil. Both her bills are still open, with 1100.00 due on bill 7 and 900.00
    // on bill 8.
    find<QLineEdit>(&discount, "Text12")->setText(QStringLiteral("ASHA KUMARI"));
    find<QLineEdit>(&discount, "Text10")->setText(QStringLiteral("5"));
    EXPECT_FALSE(test::saveScreenshot(&discount, QStringLiteral("frmSFeediscount")).isEmpty());

    // Nothing is typed here; the seeded staff rows cover both forms of discount, 50 percent on
    // head 11 and 100.00 on head 12.
    FrmStaffDismaster staff;
    test::showWindow(&staff);
    EXPECT_FALSE(test::saveScreenshot(&staff, QStringLiteral("FrmStaffDismaster")).isEmpty());

    FrmFeeDiscountmaster student;
    test::showWindow(&student);
    // Pupil 5 has one discount of each form: 25 percent on head 11 and 50.00 on head 13.
    student.LoadFeeDiscounts(QStringLiteral("5"));
    EXPECT_FALSE(test::saveScreenshot(&student, QStringLiteral("FrmFeeDiscountmaster")).isEmpty());
}

} // namespace
