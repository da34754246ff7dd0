// The salary preparation screen through its widgets: a month filled, credited days
// typed, rows marked, Accept with its rows, balanced ledger lines and audit; a stored
// sheet edited and modified, deleted and restored, opened from its ledger line; the
// refusals; a failure that stores nothing; and a service record that a saved sheet
// uses kept from deletion.

#include "SalaryFixture.h"

#include "common/VoucherRef.h"
#include "staff/FrmEmpWork.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModEmpWork.h"
#include "staff/ModEmpmaster.h"
#include "staff/FrmWorkmonthmaster.h"
#include "staff/ModWorkmonthmaster.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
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

// Drives the salary screen by keys and clicks, as a clerk would, and checks both what the widgets
// show and what the tables hold afterwards. A test opens the screen, enters a month to fill the
// grid or a sheet number to load a stored one, changes days and marks, and presses the button that
// saves. Message boxes are answered from a queue that must be filled before the click that raises
// them. Grid columns after the credited days depend on the month's heads, so the net and the mark
// are found from the right.
class SalaryScreen : public test::SalaryTest {
protected:
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kSalaryMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    static ui::FlexGrid *grid(QWidget *w) { return find<ui::FlexGrid>(w, "MSHFlexGrid1"); }
    // The old text is selected and erased by keys first, otherwise the new text would be added to
    // it. Real key strokes, unlike setText, also raise the box's edit signals.
    static void retype(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, t);
    }
    void chooseMonth(QWidget *w, const QString &name)
    {
        retype(w, "Text9", name);
        // Return is what takes the typed month and fills the grid; the name may be typed in small
        // letters.
        QTest::keyClick(find<QLineEdit>(w, "Text9"), Qt::Key_Return);
    }
    // The row of an employee, 0 when not shown.
    static int rowOf(QWidget *w, const char *name)
    {
        // Starts at 1 because row 0 holds the headings. The 0 for "not shown" is therefore a valid
        // grid row, and reading a cell of a missing employee gives heading text, not an error.
        for (int r = 1; r < grid(w)->Rows(); ++r)
            if (grid(w)->TextMatrix(r, 1) == QLatin1String(name))
                return r;
        return 0;
    }
    static QString cell(QWidget *w, const char *name, int col) { return grid(w)->TextMatrix(rowOf(w, name), col); }
    // Counted from the end, since the number of head columns before it varies. The last column
    // holds the mark.
    static int netCol(QWidget *w) { return grid(w)->Cols() - 3; }
    static void keys(QWidget *w, int row, int col, std::initializer_list<int> ks)
    {
        test::focus(grid(w));
        grid(w)->setCurrentCell(row, col);
        for (int k : ks)
            QTest::keyClick(grid(w), Qt::Key(k));
    }
    // Digits typed while the cell stays current are added to those typed before; entering the cell
    // anew starts a fresh value. The step through column 4 forces that entry even when column 5 is
    // already current.
    static void typeCell(QWidget *w, int row, const QString &text)
    {
        test::focus(grid(w));
        grid(w)->setCurrentCell(row, 4);
        grid(w)->setCurrentCell(row, 5);
        QTest::keyClicks(grid(w), text);
    }
    // Returns the texts of this press alone, the question included, as earlier ones are cleared
    // first. Pass false where the sheet is refused before the question, so that no unused answer
    // is queued.
    QStringList accept(QWidget *w, bool yes = true)
    {
        msgs->clear();
        if (yes)
            msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        return msgs->texts();
    }
    static QString label(QWidget *w, const char *name) { return find<QLabel>(w, name)->text(); }
};

TEST_F(SalaryScreen, FillTypeCreditedDaysMarkAndAccept)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "FrmEmpWork");
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox1")->Text(), "15/06/2024");
    chooseMonth(w, QStringLiteral("june 2024"));
    // The heading row and four employees.
    ASSERT_EQ(grid(w)->Rows(), 5);
    EXPECT_EQ(grid(w)->TextMatrix(0, 6), "BASIC");
    EXPECT_EQ(grid(w)->TextMatrix(0, netCol(w)), "Net Salary");
    EXPECT_EQ(cell(w, "AMIT", 5), "24");
    EXPECT_EQ(cell(w, "AMIT", 6), "2769.24");
    EXPECT_EQ(cell(w, "AMIT", netCol(w)), "1819.24");

    // Credited days as a clerk types them on BINA's row (30 days in the month).
    const int bina = rowOf(w, "BINA");
    struct Step {
        const char *what;
        std::vector<int> keys;
        const char *cell;
        const char *basic;
        const char *message; // nullptr: none
    };
    typeCell(w, bina, QStringLiteral("2"));
    EXPECT_EQ(cell(w, "BINA", 5), "2");
    // Typed without leaving the cell, so the 4 joins the 2 to make 24. The pay follows each key:
    // 3000.00 - 2 x 100.00 for the basic, and 500.00 of HRA, which the days do not cut, for the
    // net.
    QTest::keyClicks(grid(w), QStringLiteral("4"));
    EXPECT_EQ(cell(w, "BINA", 5), "24");
    EXPECT_EQ(cell(w, "BINA", 6), "2800.00");
    EXPECT_EQ(cell(w, "BINA", netCol(w)), "3300.00");
    QTest::keyClick(grid(w), Qt::Key_Backspace);
    EXPECT_EQ(cell(w, "BINA", 5), "2");
    QTest::keyClick(grid(w), Qt::Key_Delete);
    EXPECT_EQ(cell(w, "BINA", 5), "");
    // Cleared days pay like none credited, 3000.00 - 26 x 100.00, although the untouched empty
    // cell of a fresh fill paid in full.
    EXPECT_EQ(cell(w, "BINA", 6), "400.00");
    msgs->clear();
    // The 4 passes and the 45 does not: one message, and the cell is set to the month's 30 days,
    // not emptied or put back to 4.
    typeCell(w, bina, QStringLiteral("45"));
    EXPECT_EQ(msgs->texts(), QStringList{"Cr. Days Cannot Be More Than 30 ???"});
    EXPECT_EQ(cell(w, "BINA", 5), "30");
    EXPECT_EQ(cell(w, "BINA", 6), "3400.00"); // four days above the 26 working days
    msgs->clear();
    // The two keys bring a single message and leave the 30 standing.
    QTest::keyClicks(grid(w), QStringLiteral("-x"));
    EXPECT_EQ(msgs->texts(), QStringList{"Cr. Days Cannot Be Less Than 0 ???"});
    EXPECT_EQ(cell(w, "BINA", 5), "30");
    typeCell(w, bina, QStringLiteral("24"));
    EXPECT_EQ(cell(w, "BINA", netCol(w)), "3300.00");

    // Marking: F3 all, Space takes ESHA (no ledger account) out again.
    keys(w, 1, 5, {Qt::Key_F3});
    EXPECT_EQ(label(w, "Label10"), "4");
    // ESHA has to come out because a marked employee without a ledger account makes the save
    // refuse the whole sheet.
    keys(w, rowOf(w, "ESHA"), 5, {Qt::Key_Space});
    EXPECT_EQ(label(w, "Label10"), "3");
    EXPECT_EQ(label(w, "Label2"), "6119.24"); // 1819.24 + 3300.00 + FARAH's 1000.00
    EXPECT_EQ(accept(w), QStringList{"Accept  !!!\rAre you Sure ?"});

    EXPECT_EQ(rows("SELECT Sno, Sdate, Workmonth, Nitem, Total FROM EmpWork"), QStringList{"1|2024-06-15|1|3|611924"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpWorkdetail"), QStringList{"12"}); // 3 employees x 4 heads
    // NetAmount here is the head's full amount before the cut for days, 3000.00, and Amount is
    // what is paid, 2800.00. It is not the employee's net salary.
    EXPECT_EQ(rows("SELECT Statusno, Wdays, Crdays, Amount, Type, Amtperday, NetAmount FROM EmpWorkdetail "
                   "WHERE Empno = 2 AND Pcode = 501"),
              QStringList{"3|26|24|280000|E|10000|300000"});
    // Head lines with a pay, a net line each: debits equal credits.
    EXPECT_EQ(ledger("ESALARY1"), "9|0");
    EXPECT_EQ(rows("SELECT Dramount, Cramount FROM Voucherdetail WHERE Voucherno = 'ESALARY1' AND Pcode = 601"),
              QStringList{"0|181924"});
    EXPECT_EQ(auditRows(), QStringList{"Employee Work Credit|1|Created"});
    // The next sheet, empty.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(grid(w)->Rows(), 1);
    EXPECT_EQ(test::focused(), find<QLineEdit>(w, "Text9"));
}

TEST_F(SalaryScreen, AStoredSheetIsEditedModifiedDeletedAndRestored)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    chooseMonth(w, QStringLiteral("JUNE 2024"));
    for (const char *name : {"AMIT", "BINA"})
        keys(w, rowOf(w, name), 5, {Qt::Key_Space});
    accept(w);
    ASSERT_EQ(column("SELECT Nitem FROM EmpWork"), QStringList{"2"});

    // Shown again: its rows marked, its month's limit, Modify.
    retype(w, "Text1", QStringLiteral("1"));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "JUNE 2024");
    EXPECT_TRUE(find<QLineEdit>(w, "Text9")->isReadOnly());
    // The heading and the two employees saved; a stored sheet does not list the month's other
    // employees.
    EXPECT_EQ(grid(w)->Rows(), 3);
    EXPECT_EQ(cell(w, "AMIT", grid(w)->Cols() - 1), "1");
    EXPECT_EQ(cell(w, "AMIT", netCol(w)), "1819.24");
    msgs->clear();
    typeCell(w, rowOf(w, "AMIT"), QStringLiteral("31"));
    EXPECT_EQ(msgs->texts(), QStringList{"Cr. Days Cannot Be More Than 30 ???"});
    // The 31 before this was cut to 30. At 26 days the basic is whole again, so the net becomes
    // 3000.00 - 200.00 - 750.00 = 2050.00.
    typeCell(w, rowOf(w, "AMIT"), QStringLiteral("26"));
    // Taking the mark off a stored row removes that employee from the sheet when it is modified:
    // her detail rows and ledger lines go as well.
    keys(w, rowOf(w, "BINA"), 5, {Qt::Key_Space});
    EXPECT_EQ(accept(w), QStringList{"Modify  !!!\rAre you Sure ?"});
    EXPECT_EQ(rows("SELECT Nitem, Total FROM EmpWork"), QStringList{"1|205000"});
    EXPECT_EQ(column("SELECT DISTINCT Empno FROM EmpWorkdetail"), QStringList{"1"});
    // Three heads and one net. The old lines are replaced, not added to, or the count would be
    // higher.
    EXPECT_EQ(ledger("ESALARY1"), "4|0");
    EXPECT_EQ(auditRows().last(), "Employee Work Credit|1|Modified");

    // Delete: the bin holds it; restoring posts it again.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpWork"), QStringList{"0"});
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpWorkdetail"), QStringList{"0"});
    EXPECT_EQ(ledger("ESALARY1"), "0|0");
    EXPECT_EQ(auditRows().last(), "Employee Work Credit|1|Deleted");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    // The entry is looked up by the record type exactly as the bin stores it, spelling included.
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'SALARY PREPERATION'");
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status, tools::RestoreOutcome::Restored);
    // One employee by four heads, as before the deletion, and the ledger lines balance again.
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpWorkdetail"), QStringList{"4"});
    EXPECT_EQ(ledger("ESALARY1"), "4|0");
}

TEST_F(SalaryScreen, TheLedgerLineOpensTheStoredSheet)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    chooseMonth(w, QStringLiteral("JUNE 2024"));
    keys(w, rowOf(w, "AMIT"), 5, {Qt::Key_Space});
    accept(w);
    // The screen is closed first, so the one checked below is the one that the reference opens.
    ui::ScreenRegistry::instance().close(QString::fromLatin1(kSalaryMenuKey));
    test::settle();
    bool shown = false;
    // Set up before the call that opens the document, because a modal window holds that call until
    // it is closed. The handler therefore has to close the window itself, or the test would not go
    // on.
    test::whenModal(QStringLiteral("FrmEmpWork"), [&](QWidget *modal) {
        shown = true;
        EXPECT_EQ(find<QLineEdit>(modal, "Text1")->text(), "1");
        EXPECT_EQ(find<QPushButton>(modal, "Command2")->text(), "&Modify");
        EXPECT_EQ(rowOf(modal, "AMIT"), 1);
        msgs->yes();
        test::click(find<QPushButton>(modal, "Command4"));
    });
    common::OpenVoucherRefDocument(nullptr, QStringLiteral("ESAL::1"));
    // The checks inside the handler count for nothing if no window came up, so its run is checked
    // too.
    EXPECT_TRUE(shown);
}

TEST_F(SalaryScreen, RefusalsAndAFailureStoreNothing)
{
    // A sheet of June paying AMIT.
    {
        SalarySheetModel s = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        for (SalaryRow &r : s.rows)
            r.marked = r.name == QLatin1String("AMIT");
        ASSERT_EQ(SaveSalarySheet(cnn(), {"7", "30/06/2024", "JUNE 2024", "1", true, &s}).status, SalarySaveOutcome::Saved);
    }
    QWidget *w = open();
    ASSERT_TRUE(w);
    // The number offered follows the highest one stored: with sheet 7 alone it is 8, not the free
    // number 1.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "8");
    chooseMonth(w, QStringLiteral("JUNE 2024"));
    struct Case {
        const char *what;
        const char *mark;
        const char *date;
        const char *message;
    };
    // AMIT is in sheet 7, ESHA has no account, and the last date is one day past the year's end.
    // Each case marks one employee, so each has a single reason to be refused.
    const Case cases[] = {
        {"paid elsewhere", "AMIT", "30062024", "AMIT Already Paid For JUNE 2024 On Sheet No. 7 ???"},
        {"no ledger account", "ESHA", "30062024", "ESHA Has No Ledger Account ???"},
        {"date outside the year", "BINA", "01042025", "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The box lets no such date go; the save checks it again.
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QString::fromLatin1(c.date));
        keys(w, rowOf(w, c.mark), 5, {Qt::Key_Space});
        // The date is refused before the question is asked, the other two after it, so the refusal
        // is the last text in every case.
        const QStringList said = accept(w, QLatin1String(c.what) != QLatin1String("date outside the year"));
        EXPECT_EQ(said.last(), QString::fromLatin1(c.message));
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("30062024"));
        // A second Space takes the mark off again. Left on, it would carry this case's refusal
        // into the next one.
        keys(w, rowOf(w, c.mark), 5, {Qt::Key_Space});
        EXPECT_EQ(column("SELECT Sno FROM EmpWork"), QStringList{"7"});
    }
    // The audit row cannot be written after the rows and lines: nothing stays.
    find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QStringLiteral("30062024"));
    keys(w, rowOf(w, "BINA"), 5, {Qt::Key_Space});
    // With the table renamed, the audit write fails after the sheet's rows and ledger lines are
    // written, so the whole save has to be rolled back.
    cnn().exec("ALTER TABLE Userlog RENAME TO Userlog_gone");
    const QStringList said = accept(w);
    // Put back before the first assertion, since a failed ASSERT leaves the test at once and the
    // table would stay renamed.
    cnn().exec("ALTER TABLE Userlog_gone RENAME TO Userlog");
    // The question, then the failure.
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said.last().startsWith("Salary Sheet Not Saved: ")) << said.last().toStdString();
    EXPECT_EQ(column("SELECT Sno FROM EmpWork"), QStringList{"7"});
    EXPECT_EQ(column("SELECT DISTINCT Sno FROM EmpWorkdetail"), QStringList{"7"});
    EXPECT_EQ(ledger("ESALARY8"), "0|0");
    EXPECT_EQ(label(w, "Label10"), "1"); // the screen keeps the sheet
}

TEST_F(SalaryScreen, AServiceRecordThatASavedSheetUsesIsNotDeleted)
{
    {
        SalarySheetModel s = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        for (SalaryRow &r : s.rows)
            r.marked = r.name == QLatin1String("AMIT");
        ASSERT_EQ(SaveSalarySheet(cnn(), {"1", "30/06/2024", "JUNE 2024", "1", true, &s}).status, SalarySaveOutcome::Saved);
    }
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kServiceRecordMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    // Record 2 is AMIT's record in force, the one the sheet just saved was computed from.
    retype(w, "Text1", QStringLiteral("2"));
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    // The deletion is confirmed first and then refused with a text that names the salary sheet, so
    // the yes alone does not remove the record.
    ASSERT_EQ(msgs->count(), 2);
    EXPECT_TRUE(msgs->last().contains(QLatin1String("Salary Sheet"))) << msgs->last().toStdString();
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatus WHERE Sno = 2"), QStringList{"1"});
}

// Pictures of the salary and work month screens with data, for the gallery.
TEST_F(SalaryScreen, GalleryPictures)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    chooseMonth(w, QStringLiteral("JUNE 2024"));
    // Marks the first two rows so that the picture shows a count and a total.
    keys(w, 1, 5, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space});
    test::settle();
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 560);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmEmpWork")).isEmpty());

    QWidget *months = ui::ScreenRegistry::instance().open(QString::fromLatin1(kWorkMonthMenuKey));
    ASSERT_TRUE(months);
    test::showWindow(months);
    retype(months, "Text1", QStringLiteral("1"));
    test::settle();
    EXPECT_LE(months->width(), 1366);
    EXPECT_FALSE(test::saveScreenshot(months, QStringLiteral("FrmWorkmonthmaster1")).isEmpty());

    // Registered ahead of the click at the end, which opens the month window as a modal one. The
    // handler fills it, takes its picture and closes it, and only then does the click return.
    test::whenModal(QStringLiteral("FrmWorkmonthmaster"), [&](QWidget *popup) {
        retype(popup, "Text2", QStringLiteral("JULY 2024"));
        retype(popup, "MaskEdBox1", QStringLiteral("01072024"));
        retype(popup, "MaskEdBox2", QStringLiteral("31072024"));
        retype(popup, "Text5", QStringLiteral("1"));
        test::settle();
        EXPECT_FALSE(test::saveScreenshot(popup, QStringLiteral("FrmWorkmonthmaster")).isEmpty());
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command4"));
    });
    test::click(find<QPushButton>(w, "Command6"));
}

} // namespace
