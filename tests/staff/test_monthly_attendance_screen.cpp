// The monthly attendance screen through its widgets: the month chosen fills the
// sheet; counts typed into the cells with the row's CRDAYS at once; marking; the
// marked rows stored per type; a saved sheet shown, modified and shown again; another
// month starting afresh; an employee already on another sheet of the month refused.

#include "MonthlyFixture.h"

#include "support/LooseFigures.h"
#include "staff/FrmEmpMonthlyAttendance.h"
#include "staff/ModEmpmaster.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Drives the monthly attendance screen as an operator does, with keys and clicks, and then checks
// both the widgets and the stored tables. A test opens the screen through the registry, enters a
// work month in Text9 so that the grid fills, edits or marks rows, and presses Command2 to save or
// Command3 to delete. The helpers find rows by employee name and count columns by attendance type,
// so a test need not know where they stand. Messages are collected in msgs, which has to be
// cleared before a step whose messages are compared.
class MonthlyScreen : public test::MonthlyTest {
protected:
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kMonthlyAttendanceMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    // Replaces the text of a box by keystrokes, so that the screen's own key handling runs; the
    // closing Return is what makes the screen take the entry.
    static void enter(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, t);
        test::pressKey(box, Qt::Key_Return);
    }
    static ui::FlexGrid *sheet(QWidget *w) { return find<ui::FlexGrid>(w, "MSHFlexGrid1"); }
    // The sheet's column of a text: names, a type's counts by its number, or CRDAYS.
    static int countColumn(QWidget *w, int type)
    {
        // The counts begin at column 10 and end before the last two columns, CRDAYS and the mark.
        // With 24 columns that searches 10 to 21. A type without a column gives -1.
        for (int c = 10; c < sheet(w)->Cols() - 2; ++c)
            if (sheet(w)->ColData(c) == type)
                return c;
        return -1;
    }
    static QStringList cells(QWidget *w, int c)
    {
        QStringList out;
        // Row 0 holds the headings, so entry 0 of the list is grid row 1.
        for (int r = 1; r < sheet(w)->Rows(); ++r)
            out << sheet(w)->TextMatrix(r, c);
        return out;
    }
    // The + 1 turns the list index into a grid row. A name that is not there gives -1 + 1 = 0, the
    // heading row, so the name has to be on the sheet.
    static int rowOf(QWidget *w, const QString &name) { return int(cells(w, 1).indexOf(name)) + 1; }
    // Makes the cell current and gives the grid the focus before the keys are sent. With an empty
    // list it just moves to the cell, which ends the entry in the cell left behind.
    static void keys(QWidget *w, int row, int col, const QList<int> &ks)
    {
        auto *g = sheet(w);
        g->setCurrentCell(row, col);
        test::focus(g);
        for (int k : ks)
            QTest::keyClick(g, Qt::Key(k));
    }
    // Typing goes on from what was already typed if the cell was current before; coming from
    // another cell, the first character replaces the old count.
    static void type(QWidget *w, int row, int col, const QString &text)
    {
        auto *g = sheet(w);
        g->setCurrentCell(row, col);
        test::focus(g);
        QTest::keyClicks(g, text);
    }
    static QString label10(QWidget *w) { return find<QLabel>(w, "Label10")->text(); }
    // Clears the messages first, so the result holds those of this one click: the question, and
    // after it a failure if the save went wrong.
    QStringList accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        return msgs->texts();
    }
};

} // namespace

TEST_F(MonthlyScreen, CountsAreTypedIntoTheSheetAndCreditedAtOnce)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text9"));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(sheet(w)->Cols(), 24);
    // The work month can be entered by its number; the box then shows its name and the focus goes
    // on to the filled sheet.
    enter(w, "Text9", "1");
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "JUNE 2024");
    EXPECT_EQ(QApplication::focusWidget(), sheet(w));
    EXPECT_EQ(cells(w, 1), QStringList({"ESHA", "AMIT", "BINA"}));
    const int p = countColumn(w, 1), cl = countColumn(w, 4), crdays = sheet(w)->Cols() - 2;
    const int bina = rowOf(w, "BINA");
    EXPECT_EQ(cells(w, crdays), QStringList({"30", "5", "6.5"}));

    // CRDAYS follows each accepted key: 25 days, 3 half days at 0.5 and 3 days of leave make 29.5.
    type(w, bina, p, "25");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "25");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, crdays), "29.5");
    // Leaves the cell and comes back, so that the 3 replaces 25 instead of making it 253. The
    // credit is then 3 + 1.5 + 3 = 7.5.
    keys(w, bina, p + 3, {});
    type(w, bina, p, "3");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "3");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, crdays), "7.5");
    // A letter is dropped and does not end the entry: the 4 typed next is added to the 3 and gives
    // 34.
    type(w, bina, p, "x");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "3");
    QTest::keyClicks(sheet(w), "4");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "34");
    keys(w, bina, p, {Qt::Key_Backspace});
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "3");
    keys(w, bina, p, {Qt::Key_Delete});
    // An emptied count is left blank, not 0, but is credited as nothing: 1.5 + 3 = 4.5.
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, crdays), "4.5");
    // The leave column, CRDAYS and the fixed columns take no typing.
    for (int c : {cl, crdays, 6, 1}) {
        const QString before = sheet(w)->TextMatrix(bina, c);
        type(w, bina, c, "7");
        keys(w, bina, c, {Qt::Key_Delete});
        EXPECT_EQ(sheet(w)->TextMatrix(bina, c), before) << c;
    }

    // Space flips a row anywhere; F3 marks and unmarks all.
    keys(w, 1, cl, {Qt::Key_Space});
    EXPECT_EQ(label10(w), "1");
    EXPECT_EQ(sheet(w)->TextMatrix(1, sheet(w)->Cols() - 1), "1");
    // With one of three rows marked, F3 marks the rest as well; with all marked, it unmarks them.
    keys(w, 1, cl, {Qt::Key_F3});
    EXPECT_EQ(label10(w), "3");
    keys(w, 1, cl, {Qt::Key_F3});
    EXPECT_EQ(label10(w), "0");
    EXPECT_EQ(cells(w, sheet(w)->Cols() - 1), QStringList({"0", "0", "0"}));
    keys(w, 1, 1, {Qt::Key_Space});
    // Three flips leave BINA marked. With the row marked just before, the count is 2.
    keys(w, bina, 1, {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space});
    EXPECT_EQ(label10(w), "2");
    keys(w, bina, p, {Qt::Key_Escape});
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Command2"));
}

// Follows sheets through their whole life in one screen. The steps build on each other: the audit
// rows and the refusal for BINA near the end depend on the sheets saved earlier.
TEST_F(MonthlyScreen, MarkedRowsStoredShownModifiedAndKeptToOneSheetAMonth)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    // The month's name is found in small letters too.
    enter(w, "Text9", "june 2024");
    const int bina = rowOf(w, "BINA"), esha = rowOf(w, "ESHA");
    keys(w, esha, 1, {Qt::Key_Space});
    keys(w, bina, 1, {Qt::Key_Space});
    type(w, bina, countColumn(w, 2), "4"); // four half days
    EXPECT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows("SELECT Sno, Sdate, Workmonth, Nitem FROM EmpMonthlyAttendance"),
              QStringList({"1|2024-06-15|1|2"}));
    // Each marked employee gets a line for each of the four types, zero counts included, so two
    // employees make eight lines. The credit is repeated on each line: for BINA 2 + 4 × 0.5 + 3 =
    // 7.
    EXPECT_EQ(rows("SELECT Empno, Department, Designation, Tdays, Sdays, Hdays, Wdays, Attendance, Dvalue, Crdays "
                   "FROM EmpMonthlyAttendancedetail ORDER BY Empno, Attendance"),
              QStringList({"2|1|1|30|5|1|24|1|2|7", "2|1|1|30|5|1|24|2|4|7", "2|1|1|30|5|1|24|3|0|7",
                           "2|1|1|30|5|1|24|4|3|7", "5|1|1|30|5|1|24|1|0|30", "5|1|1|30|5|1|24|2|0|30",
                           "5|1|1|30|5|1|24|3|1|30", "5|1|1|30|5|1|24|4|30|30"}));
    // After a save the screen stands ready for the next number, with just the heading row left in
    // the grid.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(sheet(w)->Rows(), 1);

    // Shown again: every row marked, the stored figures; the month does not refill it.
    find<QLineEdit>(w, "Text1")->setText("001");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_TRUE(find<QCheckBox>(w, "Check4")->isChecked());
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "JUNE 2024");
    EXPECT_EQ(cells(w, 1), QStringList({"BINA", "ESHA"}));
    EXPECT_EQ(cells(w, sheet(w)->Cols() - 1), QStringList({"1", "1"}));
    EXPECT_EQ(cells(w, sheet(w)->Cols() - 2), QStringList({"7", "30"}));
    EXPECT_EQ(label10(w), "2");
    keys(w, 2, 1, {Qt::Key_Space}); // ESHA unmarked
    EXPECT_EQ(accept(w), QStringList({"Modify  !!!\rAre you Sure ?"}));
    // Modify replaces the lines of the sheet, so an unmarked employee disappears from it and Nitem
    // goes down to 1.
    EXPECT_EQ(column("SELECT DISTINCT Empno FROM EmpMonthlyAttendancedetail"), QStringList({"2"}));
    EXPECT_EQ(column("SELECT Nitem FROM EmpMonthlyAttendance"), QStringList({"1"}));
    find<QLineEdit>(w, "Text1")->setText("1");
    EXPECT_EQ(cells(w, 1), QStringList({"BINA"}));

    // A second sheet of June may not take BINA again: salary reads one figure.
    find<QLineEdit>(w, "Text1")->setText("2");
    enter(w, "Text9", "JUNE 2024");
    EXPECT_EQ(cells(w, 1), QStringList({"ESHA", "AMIT", "BINA"}));
    keys(w, 1, 1, {Qt::Key_F3});
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    // No answer was prepared and no question appears: the refusal comes before the operator is
    // asked to confirm.
    EXPECT_EQ(msgs->texts(), QStringList({"Employee BINA Already In Sheet No 1 ???"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpMonthlyAttendance"), QStringList({"1"}));

    // Another month starts the sheet afresh; the same month again adds only those missing.
    enter(w, "Text9", "JULY 2024");
    // DEEPA, who was not in June, now appears, and the marks set for June are gone along with its
    // rows.
    EXPECT_EQ(cells(w, 1), QStringList({"DEEPA", "ESHA", "AMIT", "BINA"}));
    EXPECT_EQ(label10(w), "0");
    EXPECT_EQ(find<QLineEdit>(w, "Text5")->text(), "31");
    keys(w, 1, 1, {Qt::Key_Space});
    // FARAH's service record starts on 2 July, within the month on the sheet, so a second fill has
    // one employee to add.
    cnn().execScript(QStringLiteral("INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (6, 'FARAH', 0);"
                                    "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation) VALUES "
                                    "(7, '2024-07-02', 6, 1, 1)"));
    // Called directly to fill the same month again. FARAH goes to the end, unmarked, while DEEPA
    // keeps her place and her mark.
    static_cast<FrmEmpMonthlyAttendance *>(w)->FillMonthlyStaffAttendance();
    EXPECT_EQ(cells(w, 1), QStringList({"DEEPA", "ESHA", "AMIT", "BINA", "FARAH"}));
    EXPECT_EQ(cells(w, sheet(w)->Cols() - 1), QStringList({"1", "0", "0", "0", "0"}));
    EXPECT_EQ(sheet(w)->TextMatrix(1, 0), QStringLiteral("\u2611"));
    EXPECT_EQ(label10(w), "1");
    EXPECT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // The refused attempt to put BINA on sheet 2 left no audit row.
    EXPECT_EQ(auditRows(), QStringList({"EMP Monthly Attendance|1|Created", "EMP Monthly Attendance|1|Modified",
                                        "EMP Monthly Attendance|2|Created"}));

    find<QLineEdit>(w, "Text1")->setText("1");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpMonthlyAttendancedetail WHERE Sno = 1"), QStringList({"0"}));
    // Deleting removes the lines and leaves a record of the sheet in DeleRec.
    EXPECT_EQ(rows("SELECT Rectype, Recno FROM DeleRec"), QStringList({"EMP. MONTHLY-ATTENDANCE|1"}));
}

// A count that got into the sheet and is no count (the grid's key filter lets "-" and "."
// through) is named with its column and employee, its cell current, nothing saved.
TEST_F(MonthlyScreen, EveryCountIsReadWholeOrRefusedByName)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    enter(w, "Text9", "june 2024");
    const int bina = rowOf(w, "BINA"), p = countColumn(w, 1);
    keys(w, bina, 1, {Qt::Key_Space});
    const QString heading = sheet(w)->TextMatrix(0, p).trimmed();
    // These must be refused as a whole. Reading just the leading part would turn "12-5" into 12
    // and "2abc" into 2, and a plain conversion to double would accept "1e5", "-2" and "2.125".
    for (const char *text : {"12-5", "-2", "1.5.0", "2abc", "1e5", "2.125"}) {
        SCOPED_TRACE(text);
        // Written straight into the cell, past the key handling, so that the check made on saving
        // is what is tested.
        sheet(w)->setTextMatrix(bina, p, QString::fromLatin1(text));
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("%1 of BINA: \"%2\" is not a valid number.")
                                                 .arg(heading, QString::fromLatin1(text))});
        EXPECT_EQ(sheet(w)->Row(), bina);
        EXPECT_EQ(sheet(w)->Col(), p);
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM EmpMonthlyAttendance"), QStringList{"0"});
    // Typed and refused with the keyboard in the sheet all along (Accept by its access
    // key): the count typed next replaces the refused one.
    type(w, bina, p, "12-5");
    msgs->clear();
    // click() on the button itself does not move the focus, unlike a mouse click, so the grid
    // keeps the keyboard as it does with an access key.
    find<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("%1 of BINA: \"12-5\" is not a valid number.").arg(heading)});
    ASSERT_EQ(QApplication::focusWidget(), sheet(w));
    // The cell is not set again here. If the refusal did not end the old entry, the text would go
    // on to "12-520.5".
    QTest::keyClicks(sheet(w), "20.5");
    EXPECT_EQ(sheet(w)->TextMatrix(bina, p), "20.5");
    EXPECT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows("SELECT Dvalue FROM EmpMonthlyAttendancedetail WHERE Empno = 2 AND Attendance = 1"),
              QStringList{"20.5"});
}

// Checks the refusals made before anything is saved, and that the first one takes the operator
// back to the month box.
TEST_F(MonthlyScreen, SaveNeedsAWorkMonthThatResolves)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Please Enter Work_Month ???"}));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text9"));
    // A name of blanks with a number left behind does not pass either.
    find<QLineEdit>(w, "Text2")->setText("99");
    find<QLineEdit>(w, "Text9")->setText("   ");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Please Enter Work_Month ???"}));
    // The month is still blank, yet the message is about the number: the serial number is checked
    // first.
    find<QLineEdit>(w, "Text1")->setText("0");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Serial No. Cannot Be Zero ???"}));
}

// Pictures of the three attendance screens with data, for the gallery.
TEST_F(MonthlyScreen, GalleryPictures)
{
    // Gives the daily attendance screen a sheet 8 with two lines, one with times and one without,
    // so that its picture is not empty.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES (8, '2024-06-14', '2024-06-14', 2);"
        "INSERT INTO EmpAttendancedetail (Sno, Empno, Department, Designation, Attendance, Intime, Outtime, "
        "Attendancedate) VALUES (8, 1, 1, 2, 1, '09:30:00', '16:15:00', '2024-06-14'), "
        "(8, 2, 1, 1, 2, NULL, NULL, '2024-06-14')"));
    const struct {
        const char *key, *picture;
    } screens[] = {{kAttendanceTypeMenuKey, "FrmAttendanceType1"},
                   {kAttendanceMenuKey, "FrmEmpAttendance"},
                   {kMonthlyAttendanceMenuKey, "FrmEmpMonthlyAttendance"}};
    for (const auto &s : screens) {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(s.key));
        ASSERT_TRUE(w);
        test::showWindow(w);
        if (QLatin1String(s.key) == QLatin1String(kAttendanceMenuKey))
            find<QLineEdit>(w, "Text1")->setText("8");
        if (QLatin1String(s.key) == QLatin1String(kMonthlyAttendanceMenuKey)) {
            enter(w, "Text9", "JUNE 2024");
            keys(w, 1, 1, {Qt::Key_Space});
        }
        test::settle();
        // The limits keep each screen within 1366 by 560 pixels.
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 560);
        // An empty result means that no picture was saved.
        EXPECT_FALSE(test::saveScreenshot(w, QString::fromLatin1(s.picture)).isEmpty());
    }
}

// Makes a save and then a delete fail halfway by renaming a table they write to, and checks that
// the stored sheet is as it was before.
TEST_F(MonthlyScreen, AFailureRollsBackAndKeepsTheSheet)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    enter(w, "Text9", "JUNE 2024");
    keys(w, 1, 1, {Qt::Key_F3});
    ASSERT_EQ(accept(w), QStringList({"Accept  !!!\rAre you Sure ?"}));
    find<QLineEdit>(w, "Text1")->setText("1");
    // Unmarks the first row, so a save that went through would leave two employees instead of
    // three.
    keys(w, 1, 1, {Qt::Key_Space});
    // The audit row cannot be written: the old lines stay, the sheet stays on screen.
    cnn().exec("ALTER TABLE Userlog RENAME TO Userlog_gone");
    const QStringList said = accept(w);
    // Renamed back before the checks, since a failing ASSERT leaves the test at once.
    cnn().exec("ALTER TABLE Userlog_gone RENAME TO Userlog");
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said.last().startsWith("Monthly Attendance Not Saved ???")) << said.last().toStdString();
    EXPECT_EQ(column("SELECT COUNT(DISTINCT Empno) FROM EmpMonthlyAttendancedetail"), QStringList({"3"}));
    EXPECT_EQ(column("SELECT Nitem FROM EmpMonthlyAttendance"), QStringList({"3"}));
    // The screen keeps the operator's change, two rows marked, while the tables still hold three
    // employees. The save can be tried again without marking afresh.
    EXPECT_EQ(label10(w), "2");
    EXPECT_EQ(cells(w, sheet(w)->Cols() - 1), QStringList({"0", "1", "1"}));

    // No copy in the recycle bin, no delete.
    cnn().exec("ALTER TABLE DeleRec RENAME TO DeleRec_gone");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    cnn().exec("ALTER TABLE DeleRec_gone RENAME TO DeleRec");
    EXPECT_TRUE(msgs->texts().last().startsWith("Monthly Attendance Not Deleted ???"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpMonthlyAttendance"), QStringList({"1"}));
    // Three employees with four types each make the 12 lines, all still there.
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpMonthlyAttendancedetail"), QStringList({"12"}));
}

// Just Modify is withheld, so the same button must be on for a new sheet and off once a stored one
// is shown.
TEST_F(MonthlyScreen, RightsFollowTheSheetShown)
{
    // Stored with Nitem 0 and no lines, so that showing it also tests a sheet that has a head but
    // no employees.
    cnn().exec("INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, '2024-06-30', 1, 0)");
    withhold({{"mnuEmployeemenu", 8, "Modify"}});
    QWidget *w = open();
    ASSERT_TRUE(w);
    auto *accept = find<QPushButton>(w, "Command2");
    auto *print = find<QPushButton>(w, "Command1");
    // Sheet 1 is taken, so the screen opens on the next number as a new sheet.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_FALSE(print->isEnabled()); // a new sheet has nothing to print
    find<QLineEdit>(w, "Text1")->setText("1");
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    // Stored without rows, the sheet fills afresh from its month.
    EXPECT_FALSE(find<QCheckBox>(w, "Check4")->isChecked());
    EXPECT_EQ(cells(w, 1), QStringList({"ESHA", "AMIT", "BINA"}));
}

// B shows sheet N; another desktop deletes it and saves another employee's sheet under N:
// B's Accept and Delete are refused and the new sheet stands.
TEST_F(MonthlyScreen, ASheetSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    enum Action { Accept, Delete };
    const Action cases[] = {Accept, Delete};
    QWidget *w = open();
    ASSERT_TRUE(w);
    const auto june = ReadWorkMonth(cnn(), 1);
    ASSERT_TRUE(june);
    // Builds a June sheet with that number on which just the named employee is marked.
    const auto sheetOf = [&](int n, const QString &name) {
        MonthlySheet s;
        s.number = QString::number(n);
        s.date = "15/06/2024";
        s.workMonthName = "JUNE 2024";
        s.workMonthNo = "1";
        s.columns = MonthlyAttendanceColumns(cnn());
        s.rows = FillMonthlyStaffAttendance(cnn(), *june, s.columns);
        for (MonthlyRow &r : s.rows)
            r.marked = r.name == name;
        return s;
    };
    int n = 20;
    for (const Action a : cases) {
        // Each case has its own number, 21 and then 22, in the one screen that stays open.
        ++n;
        SCOPED_TRACE(n);
        ASSERT_EQ(SaveMonthlyStaffAttendance(cnn(), sheetOf(n, "BINA"), true).status, AttendanceSaveOutcome::Saved);
        find<QLineEdit>(w, "Text1")->setText(QString::number(n));
        test::settle();
        ASSERT_EQ(cells(w, 1), QStringList({"BINA"}));
        ASSERT_EQ(DeleteMonthlyStaffAttendance(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
        // The number exists again, so a check that the sheet is still there would pass. What must
        // be noticed is that its content is no longer what the screen showed.
        ASSERT_EQ(SaveMonthlyStaffAttendance(cnn(), sheetOf(n, "ESHA"), true).status, AttendanceSaveOutcome::Saved);
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, a == Accept ? "Command2" : "Command3"));
        test::settle();
        EXPECT_TRUE(msgs->texts().contains(QStringLiteral("Monthly Attendance No %1 was changed or deleted on another "
                                                          "desktop since this screen showed it: show it again ???")
                                               .arg(n)))
            << msgs->texts().join(QLatin1Char('\n')).toStdString();
        // Employee 5 is ESHA: neither button touched the newer sheet.
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Empno FROM EmpMonthlyAttendancedetail WHERE Sno = %1").arg(n)),
                  QStringList({"5"}));
        // Clears the way for the next case. ESHA may stand on one sheet of June, so if she stayed
        // on 21, her sheet 22 would be refused.
        ASSERT_EQ(DeleteMonthlyStaffAttendance(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
    }
}
