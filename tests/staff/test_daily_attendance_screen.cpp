// The daily staff attendance screen through its widgets: a sheet saved, modified and
// deleted; the leave and duplicate tests by employee number; the tests again at the
// save on the date as it then stands; one date on two desktops; the times; a post
// with no service record.

#include "StaffFixture.h"

#include "staff/FrmEmpAttendance.h"
#include "staff/ModEmpmaster.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

class DailyAttendanceScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC'), (2, 'OFFICE');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER'), (2, 'CLERK');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(1, 'P', 'PRESENT', 'P', 1), (2, 'A', 'ABSENT', 'A', 0), (3, 'L', 'CASUAL LEAVE', 'CL', 1);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0), "
            "(3, 'RAM KUMAR', 0), (4, 'MOHAN LAL', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation) VALUES "
            "(1, '2024-04-01', 1, 1, 1), (2, '2024-04-01', 2, 2, 2), (3, '2024-04-01', 3, 1, 1), "
            "(4, '2024-06-14', 1, 2, 2);"
            "INSERT INTO LeaveSanction (Sno, Empno, Leavetype, Fromdate, Todate, noofdays) VALUES "
            "(1, 2, 3, '2024-06-10', '2024-06-12', 3)"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kAttendanceMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    static void enter(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, t);
        test::pressKey(box, Qt::Key_Return);
    }
    static void setDate(QWidget *w, const char *name, const QString &d) { find<ui::MaskedDateEdit>(w, name)->setText(d); }
    // One line through the entry boxes and Ok; the messages it brought.
    QStringList addLine(QWidget *w, const QString &emp, const QString &type, const QString &in = {},
                        const QString &out = {})
    {
        msgs->clear();
        find<QLineEdit>(w, "MaskEdBox3")->clear();
        find<QLineEdit>(w, "MaskEdBox4")->clear();
        enter(w, "Text18", emp);
        enter(w, "Text9", type);
        find<QLineEdit>(w, "MaskEdBox3")->setText(in);
        find<QLineEdit>(w, "MaskEdBox4")->setText(out);
        test::click(find<QPushButton>(w, "Command1"));
        test::settle(); // a refused leave of a time box takes the focus back
        return msgs->texts();
    }
    QStringList accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        return msgs->texts();
    }
    static QStringList gridColumn(QWidget *w, int c)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    static void number(QWidget *w, const QString &n) { find<QLineEdit>(w, "Text1")->setText(n); }
};

} // namespace

TEST_F(DailyAttendanceScreen, SheetOfThreeSavedModifiedAndDeletedWithItsBinCopy)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "MaskEdBox2"));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox2")->Text(), "15/06/2024");
    EXPECT_FALSE(find<QPushButton>(w, "Command5")->isEnabled());
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Please Enter Attendance Detail ???"}));

    EXPECT_TRUE(addLine(w, "1", "present", "09:30 AM", "04:15 PM").isEmpty());
    EXPECT_TRUE(addLine(w, "sita devi", "ABSENT").isEmpty());
    EXPECT_TRUE(addLine(w, "4", "PRESENT", "12:30 PM", "12:45 AM").isEmpty());
    EXPECT_EQ(gridColumn(w, 0), QStringList({"RAM KUMAR", "SITA DEVI", "MOHAN LAL"}));
    EXPECT_EQ(gridColumn(w, 1), QStringList({"OFFICE", "OFFICE", ""})); // the record of the 14th for RAM KUMAR
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "3");
    EXPECT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows("SELECT Sno, Sdate, Attendancedate, Nitem FROM Empattendance"),
              QStringList({"1|2024-06-15|2024-06-15|3"}));
    EXPECT_EQ(rows("SELECT Empno, Department, Designation, Attendance, Intime, Outtime, Attendancedate "
                   "FROM EmpAttendancedetail ORDER BY Empno"),
              QStringList({"1|2|2|1|09:30:00|16:15:00|2024-06-15", "2|2|2|2|||2024-06-15",
                           "4|0|0|1|12:30:00|00:45:00|2024-06-15"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(gridColumn(w, 0), QStringList());

    number(w, "01");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(gridColumn(w, 4), QStringList({"09:30 AM", "", "12:30 PM"}));
    EXPECT_EQ(gridColumn(w, 5), QStringList({"04:15 PM", "", "12:45 AM"}));
    // SITA DEVI taken back and not added again.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    grid->setCurrentCell(2, 0);
    test::focus(grid);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text18")->text(), "SITA DEVI");
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "ABSENT");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "2");
    EXPECT_EQ(accept(w), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(column("SELECT Nitem FROM Empattendance"), QStringList({"2"}));
    EXPECT_EQ(column("SELECT Empno FROM EmpAttendancedetail ORDER BY Empno"), QStringList({"1", "4"}));

    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpAttendancedetail"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM Empattendance"), QStringList({"0"}));
    EXPECT_EQ(rows("SELECT Rectype, Recno FROM DeleRec"), QStringList({"DAILY EMP. ATTENDANCE|1"}));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(auditRows(), QStringList({"Employee Attendance|1|Created", "Employee Attendance|1|Modified",
                                        "Employee Attendance|1|Deleted"}));
}

TEST_F(DailyAttendanceScreen, LeaveAndDuplicatesAreToldByTheEmployeeNumber)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    const struct {
        const char *date;
        bool refused;
    } days[] = {{"09/06/2024", false}, {"10/06/2024", true}, {"11/06/2024", true}, {"12/06/2024", true},
                {"13/06/2024", false}};
    for (const auto &d : days) {
        SCOPED_TRACE(d.date);
        setDate(w, "MaskEdBox2", QString::fromLatin1(d.date));
        static_cast<FrmEmpAttendance *>(w)->SetDailyAttendanceGrid();
        const QStringList said = addLine(w, "2", "PRESENT");
        EXPECT_EQ(said, d.refused ? QStringList({"Leave Sanction Exists For This Date ???"}) : QStringList());
        EXPECT_EQ(gridColumn(w, 6), d.refused ? QStringList() : QStringList({"2"}));
    }

    // Two employees of one name both stand on a sheet; one of them twice does not.
    static_cast<FrmEmpAttendance *>(w)->SetDailyAttendanceGrid();
    cnn().exec("INSERT INTO LeaveSanction (Sno, Empno, Leavetype, Fromdate, Todate) VALUES (2, 3, 3, '2024-06-13', "
               "'2024-06-13')");
    EXPECT_TRUE(addLine(w, "1", "PRESENT").isEmpty()); // the other RAM KUMAR is on leave
    EXPECT_EQ(addLine(w, "3", "PRESENT"), QStringList({"Leave Sanction Exists For This Date ???"}));
    setDate(w, "MaskEdBox2", "14/06/2024");
    EXPECT_TRUE(addLine(w, "3", "PRESENT").isEmpty());
    EXPECT_EQ(addLine(w, "1", "ABSENT"), QStringList({"Duplicate Employee Attendance Not Allowed ???"}));
    EXPECT_EQ(gridColumn(w, 6), QStringList({"1", "3"}));
    EXPECT_EQ(gridColumn(w, 0), QStringList({"RAM KUMAR", "RAM KUMAR"}));

    // The date changed after the lines were added: the save tests each line on it.
    setDate(w, "MaskEdBox2", "09/06/2024");
    static_cast<FrmEmpAttendance *>(w)->SetDailyAttendanceGrid();
    EXPECT_TRUE(addLine(w, "1", "PRESENT").isEmpty());
    EXPECT_TRUE(addLine(w, "2", "PRESENT").isEmpty());
    setDate(w, "MaskEdBox2", "11/06/2024");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(),
              QStringList({"Accept  !!!\rAre you Sure ?", "Leave Sanction Exists For This Date ???\rSITA DEVI"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM Empattendance"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpAttendancedetail"), QStringList({"0"}));
    EXPECT_EQ(gridColumn(w, 6), QStringList({"1", "2"})); // kept for correction
}

TEST_F(DailyAttendanceScreen, OneDateOnTwoDesktops)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(addLine(w, "1", "PRESENT").isEmpty());
    // Another desktop saves a sheet of the same day meanwhile.
    DailySheet other;
    other.number = "7";
    other.serialDate = other.attendanceDate = "15/06/2024";
    DailyLine l;
    l.employee = "SITA DEVI";
    l.empno = 2;
    l.attendanceNo = 1;
    other.lines = {l};
    ASSERT_EQ(SaveDailyStaffAttendance(cnn(), other, true).status, AttendanceSaveOutcome::Saved);
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Duplicate Attendance Date Not Allowed ???"}));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "MaskEdBox2"));
    // The same date from two connections at the save itself: the unique date refuses one.
    other.number = "8";
    other.attendanceDate = "16/06/2024";
    ASSERT_EQ(SaveDailyStaffAttendance(cnn(), other, true).status, AttendanceSaveOutcome::Saved);
    other.number = "9";
    const AttendanceSaveOutcome second = SaveDailyStaffAttendance(common::Cnn(), other, true);
    EXPECT_EQ(second.status, AttendanceSaveOutcome::Refused);
    EXPECT_EQ(second.refusal.message, "Duplicate Attendance Date Not Allowed ???");
    EXPECT_EQ(column("SELECT Sno FROM Empattendance ORDER BY Sno"), QStringList({"7", "8"}));

    // A number saved meanwhile by another desktop is not taken over by "&Accept".
    setDate(w, "MaskEdBox2", "17/06/2024");
    other.number = "1";
    other.attendanceDate = "18/06/2024";
    ASSERT_EQ(SaveDailyStaffAttendance(cnn(), other, true).status, AttendanceSaveOutcome::Saved);
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?", "No 1 Already Saved ???"}));
    EXPECT_EQ(column("SELECT Empno FROM EmpAttendancedetail WHERE Sno = 1"), QStringList({"2"}));
}

TEST_F(DailyAttendanceScreen, TimesAndAPostWithoutARecord)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    const struct {
        const char *in, *out, *said;
    } cases[] = {
        {"25:70 PM", "", "Not A Valid Time ???"},
        {"12:30 PM", "", "Please Enter Out Time ???"},
        {"", "12:30 PM", "Please Enter In Time ???"},
        {"12:30 PM", "13:70", "Not A Valid Time ???"},
        {"12:30 PM", "05:00 PM", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.in) + "/" + c.out);
        static_cast<FrmEmpAttendance *>(w)->SetDailyAttendanceGrid();
        const QStringList said = addLine(w, "2", "PRESENT", QString::fromLatin1(c.in), QString::fromLatin1(c.out));
        EXPECT_EQ(said, *c.said ? QStringList({QString::fromLatin1(c.said)}) : QStringList());
    }
    EXPECT_EQ(gridColumn(w, 4), QStringList({"12:30 PM"}));
    // Leaving a time box that holds no time is refused at once.
    auto *in = find<QLineEdit>(w, "MaskEdBox3");
    in->setText("25:70 PM");
    test::focus(in);
    msgs->clear();
    test::pressKey(in, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList({"Not A Valid Time ???"}));
    EXPECT_EQ(QApplication::focusWidget(), in);
    in->clear();

    // The previous employee's post does not stay for one without a service record.
    enter(w, "Text18", "2");
    EXPECT_EQ(find<QLineEdit>(w, "Text10")->text(), "OFFICE");
    enter(w, "Text18", "4");
    EXPECT_EQ(find<QLineEdit>(w, "Text18")->text(), "MOHAN LAL");
    EXPECT_EQ(find<QLineEdit>(w, "Text10")->text(), "");
    EXPECT_EQ(find<QLineEdit>(w, "Text11")->text(), "");
    EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "");
}

// B shows sheet N; another desktop deletes it and saves another day's sheet, of another
// employee, under N: B's Accept and Delete are refused and the new sheet stands.
TEST_F(DailyAttendanceScreen, ASheetSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    enum Action { Accept, Delete };
    const Action cases[] = {Accept, Delete};
    QWidget *w = open();
    ASSERT_TRUE(w);
    const auto sheet = [](int n, const QString &date, qint64 empno, const QString &name) {
        DailySheet s;
        s.number = QString::number(n);
        s.serialDate = s.attendanceDate = date;
        DailyLine l;
        l.employee = name;
        l.empno = empno;
        l.attendanceNo = 1;
        s.lines = {l};
        return s;
    };
    int n = 20;
    for (const Action a : cases) {
        ++n;
        SCOPED_TRACE(n);
        ASSERT_EQ(SaveDailyStaffAttendance(cnn(), sheet(n, "17/06/2024", 1, "RAM KUMAR"), true).status,
                  AttendanceSaveOutcome::Saved);
        number(w, QString::number(n));
        test::settle();
        ASSERT_EQ(gridColumn(w, 0), QStringList{"RAM KUMAR"});
        ASSERT_EQ(DeleteDailyStaffAttendance(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(SaveDailyStaffAttendance(cnn(), sheet(n, "18/06/2024", 2, "SITA DEVI"), true).status,
                  AttendanceSaveOutcome::Saved);
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, a == Accept ? "Command2" : "Command3"));
        test::settle();
        EXPECT_TRUE(msgs->texts().contains(QStringLiteral("Attendance No %1 was changed or deleted on another desktop "
                                                          "since this screen showed it: show it again ???")
                                               .arg(n)))
            << msgs->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT Empno FROM EmpAttendancedetail WHERE Sno = %1").arg(n)),
                  QStringList({"2"}));
        EXPECT_EQ(column(QStringLiteral("SELECT Attendancedate FROM Empattendance WHERE Sno = %1").arg(n)),
                  QStringList({"2024-06-18"}));
        ASSERT_EQ(DeleteDailyStaffAttendance(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
    }
}
