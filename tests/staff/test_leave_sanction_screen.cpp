// The leave sanction screen through its widgets: the post in force, the day count on
// either date, the limit refusal and a save.

#include "StaffFixture.h"

#include "staff/FrmLeaveSanction.h"
#include "staff/ModEmpStatus.h"
#include "support/Widgets.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Drives the leave sanction screen by keyboard and mouse against a database seeded with one
// employee, two dated posts and a leave plan for each. The static helpers find the boxes by widget
// name and type into them as a clerk would; the test then reads the labels, the collected messages
// and the LeaveSanction table. Its steps build on one another, since each date typed leaves the
// state that the next check relies on.
class LeaveSanctionScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A skip raised in the base SetUp ends just that function, so it has to be asked for here
        // before the database is touched.
        if (IsSkipped())
            return;
        // RAM KUMAR is PERMANENT from 2024-04-01 with 12 days of casual leave, and TEMPORARY from
        // 2024-09-01 with 3.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES (91, 'L', 'CASUAL LEAVE', 'CL', 1);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype, Department, Designation) VALUES "
            "(1, '2024-04-01', 1, 1, 1, 1), (2, '2024-09-01', 1, 2, 1, 1);"
            "INSERT INTO LeavePlan (Sno, Emptype, Leavetype, Validdays) VALUES (1, 1, 91, 12), (2, 2, 91, 3)"));
    }
    // Clears and types by key events, so the box's own key handling runs as it does for a clerk.
    // An empty text just leaves the box blank.
    static void retype(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!t.isEmpty())
            QTest::keyClicks(box, t);
    }
    static void enter(QWidget *w, const char *name, const QString &t)
    {
        retype(w, name, t);
        test::pressKey(find<QLineEdit>(w, name), Qt::Key_Return);
    }
    // Takes eight digits, day first and without separators: 01072024 is 1 July 2024. The cursor is
    // put back to the start so that the first digit lands in the first place of the mask.
    static void typeDate(QWidget *w, const char *name, const QString &digits)
    {
        auto *d = find<ui::MaskedDateEdit>(w, name);
        test::focus(d);
        d->selectAll();
        QTest::keyClick(d, Qt::Key_Backspace);
        d->setCursorPosition(0);
        QTest::keyClicks(d, digits);
    }
};

} // namespace

TEST_F(LeaveSanctionScreen, PostDaysAndLimitFollowTheDates)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kLeaveSanctionMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    enter(w, "Text18", "ram kumar");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "PERMANENT");
    enter(w, "Text12", "casual leave");
    EXPECT_EQ(find<QLineEdit>(w, "Text10")->text(), "12");
    typeDate(w, "MaskEdBox2", "01072024");
    typeDate(w, "MaskEdBox3", "05072024");
    // Both end dates count: 1 to 5 July is 5 days.
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), "5");
    typeDate(w, "MaskEdBox2", "03072024"); // From changed after To
    EXPECT_EQ(find<QLineEdit>(w, "Text7")->text(), "3");

    // Approved on a day the employee is temporary: 3 allowed, the post follows.
    typeDate(w, "MaskEdBox1", "01092024");
    EXPECT_EQ(find<QLabel>(w, "Label4")->text(), "TEMPORARY");
    // 3 to 6 July makes 4 days, one more than the temporary post's 3, so Accept must refuse it.
    typeDate(w, "MaskEdBox3", "06072024");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Leave Days Cannot Be More Than 3 Days !!!\r   Total Days Approved - 3\r"
                                          "   Previous Leave Sanction - 0\r   Remaining Leave - 3"}));
    typeDate(w, "MaskEdBox3", "05072024");
    msgs->clear();
    // The answer is set before the click, because the question comes up while the click is being
    // handled.
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // Back to 3 to 5 July the leave is exactly 3 days, so a leave equal to the limit is accepted.
    // Sdate holds the approval date.
    EXPECT_EQ(rows("SELECT Sno, Sdate, Empno, Leavetype, Fromdate, Todate, noofdays FROM LeaveSanction"),
              QStringList({"1|2024-09-01|1|91|2024-07-03|2024-07-05|3"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
}
