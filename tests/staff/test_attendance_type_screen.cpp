// The attendance type screen through its widgets: the checks of Accept, the kinds'
// proposed days, a short name kept when blanked, the delete refused while a sheet uses
// the type, the list by name and the audit rows.

#include "StaffFixture.h"

#include "staff/ModAttendanceType.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

class AttendanceTypeScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES (1, 'P', 'PRESENT', 'P', 1)"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kAttendanceTypeMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    static void set(QWidget *w, const char *name, const QString &t) { find<QLineEdit>(w, name)->setText(t); }
    void accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    }
};

} // namespace

TEST_F(AttendanceTypeScreen, AcceptRefusesBadNumbersNamesAndDuplicates)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text2"));
    EXPECT_TRUE(find<QRadioButton>(w, "Option1")->isChecked());
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "1");
    const struct {
        const char *number, *name, *shortName, *message, *focus;
    } cases[] = {
        {"", "ABSENT", "AB", "Please Enter Attendance Type No !!!", "Text1"},
        {"0", "ABSENT", "AB", "Attendance Type No. Cannot be Zero", "Text1"},
        {"00", "ABSENT", "AB", "Attendance Type No. Cannot be Zero", "Text1"},
        {"1.5", "ABSENT", "AB", "Please Enter A Valid Serial No. !!!", "Text1"},
        {"2", "   ", "AB", "Please Enter Attendance Type !!!", "Text2"},
        {"2", " Present ", "AB", "Duplicate Attendance Type Not Allowed", "Text2"},
        {"2", "ABSENT", "p", "Duplicate Short Name Not Allowed", "Text4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        set(w, "Text1", QString::fromLatin1(c.number));
        set(w, "Text2", QString::fromLatin1(c.name));
        set(w, "Text4", QString::fromLatin1(c.shortName));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->texts(), QStringList({QString::fromLatin1(c.message)}));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, c.focus));
    }
    EXPECT_EQ(column("SELECT Sno FROM AttendanceType"), QStringList({"1"}));
    // Its own name and short name again are no duplicates.
    set(w, "Text1", "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(auditRows(), QStringList({"AttendanceType|1|Modified"}));

    // A number another desktop saved meanwhile is not taken over by "&Accept".
    set(w, "Text1", "2");
    set(w, "Text2", "ABSENT");
    cnn().exec("INSERT INTO AttendanceType (Sno, Type, Attendancetype, CountDays) VALUES (2, 'A', 'LATE', 0)");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?", "No 2 Already Saved ???"}));
    EXPECT_EQ(column("SELECT Attendancetype FROM AttendanceType WHERE Sno = 2"), QStringList({"LATE"}));
}

TEST_F(AttendanceTypeScreen, KindsProposeDaysShortNameKeptDeleteRefusedWhileUsed)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    auto *days = find<QLineEdit>(w, "Text3");
    test::click(find<QRadioButton>(w, "Option4"));
    EXPECT_EQ(days->text(), "0");
    test::click(find<QRadioButton>(w, "Option2"));
    EXPECT_EQ(days->text(), "1");
    days->setText("0.25");
    test::focus(find<QRadioButton>(w, "Option3"));
    test::pressKey(find<QRadioButton>(w, "Option3"), Qt::Key_Return);
    EXPECT_TRUE(find<QRadioButton>(w, "Option3")->isChecked());
    EXPECT_EQ(days->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text4"));

    // A half day of non payable leave.
    set(w, "Text2", "HALF DAY");
    test::click(find<QRadioButton>(w, "Option4"));
    set(w, "Text4", "HD");
    days->setText("0.5");
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "3");
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "");
    // Without a short name, and then one with an empty days box.
    set(w, "Text2", "ABSENT");
    test::click(find<QRadioButton>(w, "Option4"));
    days->setText("");
    accept(w);
    EXPECT_EQ(rows("SELECT Sno, Type, Attendancetype, Sname, CountDays FROM AttendanceType ORDER BY Sno"),
              QStringList({"1|P|PRESENT|P|1", "2|A|HALF DAY|HD|0.5", "3|A|ABSENT||0"}));

    // Blanking the short name of a saved type keeps the stored one.
    set(w, "Text1", "2");
    EXPECT_EQ(find<QLineEdit>(w, "Text4")->text(), "HD");
    EXPECT_TRUE(find<QRadioButton>(w, "Option4")->isChecked());
    EXPECT_EQ(days->text(), "0.5");
    set(w, "Text4", "");
    accept(w);
    EXPECT_EQ(column("SELECT Sname FROM AttendanceType WHERE Sno = 2"), QStringList({"HD"}));

    // The list runs by name, kinds mixed.
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    QStringList names, kinds;
    for (int r = 1; r < list->Rows(); ++r) {
        names << list->TextMatrix(r, 1);
        kinds << list->TextMatrix(r, 3);
    }
    EXPECT_EQ(names, QStringList({"ABSENT", "HALF DAY", "PRESENT"}));
    EXPECT_EQ(kinds, QStringList({"NON PAYABLE LEAVE", "NON PAYABLE LEAVE", "PRESENT"}));

    // A type a daily sheet uses stays.
    cnn().exec("INSERT INTO EmpAttendancedetail (Sno, Empno, Attendance) VALUES (1, 1, 2)");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList({"Delete  !!!\rAre you Sure ?",
                                          "Attendance Type In Use By Employee Attendance Record, Delete Not Allowed ???"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM AttendanceType WHERE Sno = 2"), QStringList({"1"}));
    cnn().exec("DELETE FROM EmpAttendancedetail");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM AttendanceType WHERE Sno = 2"), QStringList({"0"}));
    EXPECT_EQ(rows("SELECT Rectype, Recno FROM DeleRec"), QStringList({"ATTENDANCE-TYPE|2"}));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(auditRows(), QStringList({"AttendanceType|2|Created", "AttendanceType|3|Created",
                                        "AttendanceType|2|Modified", "AttendanceType|2|Deleted"}));
}

TEST_F(AttendanceTypeScreen, RightsOfTheMenuItemFollowTheCaption)
{
    withhold({{"mnuEmpMastercreation", 0, "Modify"}});
    QWidget *w = open();
    ASSERT_TRUE(w);
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_TRUE(accept->isEnabled());
    set(w, "Text1", "1");
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_FALSE(accept->isEnabled());
    set(w, "Text1", "7");
    EXPECT_TRUE(accept->isEnabled());
}
