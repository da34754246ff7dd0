// The drop-out screen through its widgets: a drop-out marks the employee, the panel
// shows the post of the service record in force, delete unmarks.

#include "StaffFixture.h"

#include "staff/FrmEmpDropOut.h"
#include "staff/ModEmpStatus.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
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

// Types into the screen's named boxes with key events, clicks its buttons, and compares what the
// widgets show with the rows left in the tables. SetUp seeds two employees with Dropout 0, of whom
// just the first has service records. A test opens the screen through ScreenRegistry, then fills
// boxes with retype, or with enter where Return has to follow the text. The answer to a message
// box, or the handler for a modal list, must be in place before the click or key that brings it
// up.
class DropOutScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it is tested here
        // again before the connection is used.
        if (IsSkipped())
            return;
        // Employee 1 is TEACHER from 2024-04-01 and CLERK from 2024-07-01. The screen's date lies
        // between the two, so taking the latest record instead of the one in force would show
        // CLERK.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Dropouttype (Sno, Sname) VALUES (1, 'RESIGNED');"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC'), (2, 'OFFICE');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER'), (2, 'CLERK');"
            "INSERT INTO Empmaster (Empno, Empname, Fathername, Dropout) VALUES (1, 'RAM KUMAR', 'SHYAM', 0), "
            "(2, 'SITA DEVI', '', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype, Department, Designation) VALUES "
            "(1, '2024-04-01', 1, 1, 1, 1), (2, '2024-07-01', 1, 1, 2, 2)"));
    }
    // Real keystrokes are used because setText does not emit textEdited. Backspace clears the
    // selected text first, so an empty t leaves the box empty.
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
};

} // namespace

TEST_F(DropOutScreen, DropOutMarksTheEmployeeAndDeleteUnmarks)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kDropOutMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_FALSE(find<QPushButton>(w, "Command9")->isEnabled());
    enter(w, "Text18", "ram kumar");
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "1");
    EXPECT_EQ(find<QLabel>(w, "Label9")->text(), "SHYAM");
    EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "TEACHER"); // in force on the date shown, 15/06/2024
    enter(w, "Text9", "resigned");
    retype(w, "Text7", "higher studies");
    // Drops whatever the lookups reported, so that texts() below holds the save question alone.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // The reason was typed in lower case and is stored in capitals.
    EXPECT_EQ(rows("SELECT Sno, Empno, Dropouttype, Reason FROM EmpDropout"), QStringList({"1|1|1|HIGHER STUDIES"}));
    EXPECT_EQ(rows("SELECT Empno, Dropout FROM Empmaster ORDER BY Empno"), QStringList({"1|1", "2|0"}));
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid3")->TextMatrix(1, 2), "RAM KUMAR");
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");

    // Number 1 now exists, so typing it, without Return, is enough to turn Command2 into Modify.
    retype(w, "Text1", "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(rows("SELECT Empno, Dropout FROM Empmaster ORDER BY Empno"), QStringList({"1|0", "2|0"}));
    EXPECT_EQ(auditRows(), QStringList({"EMP Drop Out|1|Created", "EMP Drop Out|1|Deleted"}));
}

// The employee box's list: twenty columns over the employees who have not left, opened on
// the name; the picked number becomes the name in the box and the number beside it.
TEST_F(DropOutScreen, EmployeeListLeavesOutWhoHasLeftAndPicksByNumber)
{
    // Employee 4 also begins with SITA but has Dropout 1, so he must be missing from the list.
    cnn().exec("INSERT INTO Empmaster (Empno, Empname, Fathername, Empcode, Ccity, Dropout) "
               "VALUES (3, 'SITA RANI', 'HARI', 'E-3', 99, 0), (4, 'SITA LEFT', '', '', NULL, 1)");
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kDropOutMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    retype(w, "Text18", "SITA R");
    QStringList names;
    int cols = 0;
    QString heading18;
    // Set up before Return is pressed, since the list is modal and would otherwise wait for an
    // answer.
    test::whenModal("FrmMultiColSelection", [&](QWidget *list) {
        auto *g = find<ui::FlexGrid>(list, "MSHFlexGrid1");
        cols = g->Cols();
        heading18 = g->TextMatrix(0, 18);
        for (int r = 1; r < g->Rows(); ++r)
            names << g->TextMatrix(r, 2);
        EXPECT_EQ(g->TextMatrix(g->Row(), 2), "SITA RANI");
        EXPECT_EQ(g->TextMatrix(g->Row(), 8), ""); // a city code naming no city shows blank
        QTest::keyClick(g, Qt::Key_Return);
    });
    test::pressKey(find<QLineEdit>(w, "Text18"), Qt::Key_Return);
    EXPECT_EQ(cols, 20);
    EXPECT_EQ(heading18, "JOINING DATE");
    names.sort();
    // The typed SITA R places the list on SITA RANI but does not filter it: the other two
    // employees still at work are listed too.
    EXPECT_EQ(names, QStringList({"RAM KUMAR", "SITA DEVI", "SITA RANI"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text18")->text(), "SITA RANI");
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "3");
    EXPECT_EQ(find<QLabel>(w, "Label9")->text(), "HARI");

    // the employee's own code names him too
    retype(w, "Text18", "e-3");
    test::pressKey(find<QLineEdit>(w, "Text18"), Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text18")->text(), "SITA RANI");
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "3");
    w->close();
}
