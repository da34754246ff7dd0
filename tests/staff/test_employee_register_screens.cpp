// The employee registers from their menu items, the questions answered through the
// widgets: the register window's title and cells, Reject and Esc opening nothing, the
// export read back, the text print's title and the Print right.

#include "SalaryFixture.h"

#include "common/ExportExcel.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "picklists/Dialogs.h"
#include "staff/EmployeeRegisters.h"
#include "support/Gallery.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using test::find;

namespace {

// Opens each register by its menu key, answers the question window from a queued handler, and
// reads the register window that appears. openPeriod and openCriteria queue the answer first and
// then call run, which finds the new window by comparing the visible registers before and after.
// The tests read that window through cells, printTitle and exported, the last taking the newest
// workbook in the export folder. Register windows stay open until TearDown deletes them, so a test
// can hold several at once.
class RegisterScreens : public test::SalaryTest {
protected:
    void SetUp() override
    {
        SalaryTest::SetUp();
        if (IsSkipped())
            return;
        // Exports go under the test's own temporary folder, so exported() cannot pick up a
        // workbook from elsewhere.
        common::setExportFolder(tempDir() + QStringLiteral("/export"));
        // The rows are chosen to tell cases apart. Employees 1 and 7 are both named AMIT, so
        // grouping by name would merge them. Employee 4 joins one day after 1 and 2, just outside
        // a period of 10/06/2024. Amounts are in paise: 276924 is shown as 2769.24.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Designation (Designationno, Designation) VALUES (2, 'CLERK');"
            "INSERT INTO Dropouttype (Sno, Sname) VALUES (1, 'RESIGNED');"
            "UPDATE Empmaster SET Joiningdate = '2024-06-10', Fathername = 'HARI', Ccity = 1, Pcity = 3, Caste = 2 "
            "WHERE Empno IN (1, 2);"
            "UPDATE Empmaster SET Joiningdate = '2024-06-11' WHERE Empno = 4;"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (7, 'AMIT', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) VALUES "
            "(8, '2024-04-01', 7, 1, 2, 'W');"
            "INSERT INTO EmpDropout (Sno, Sdate, Empno, Dropouttype, Reason, Approvedby) VALUES "
            "(1, '2024-06-10', 3, 1, 'MOVED', 'PRINCIPAL');"
            // Salary sheets: June for AMIT (1) and his namesake (7); July for AMIT.
            "INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (1, '2024-06-30', 1, 2, 0), "
            "(2, '2024-07-06', 2, 1, 0);"
            "INSERT INTO EmpWorkdetail (Sno, Empno, Statusno, Wdays, Crdays, Pcode, Amount, Type) VALUES "
            "(1, 1, 2, 26, 24, 501, 276924, 'E'), (1, 1, 2, 26, 24, 503, 20000, 'D'), "
            "(1, 7, 8, 26, 26, 501, 100000, 'E'), (2, 1, 2, 6, 6, 501, 300000, 'E');"
            // Daily attendance in June: AMIT present on the 3rd, absent on the 4th.
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(1, 'P', 'PRESENT', 'P', 1), (2, 'A', 'ABSENT', 'A', 0);"
            "INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES (1, '2024-06-03', '2024-06-03', 1), "
            "(2, '2024-06-04', '2024-06-04', 1);"
            "INSERT INTO EmpAttendancedetail (Sno, Empno, Department, Designation, Attendance, Attendancedate) VALUES "
            "(1, 1, 1, 1, 1, '2024-06-03'), (2, 1, 1, 1, 2, '2024-06-04');"
            "INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (1, 'SUMMER', '2024-05-20', '2024-06-05', 17)"));
    }
    void TearDown() override
    {
        // The register windows belong to no parent that would delete them here, so they go before
        // the base fixture is taken down.
        closeRegisters();
        // The runner and the export folder are set through free functions, not held by the
        // fixture, so they are put back for the next test.
        output::setModalRunner({});
        common::setExportFolder(QString());
        SalaryTest::TearDown();
    }

    // Collects the register windows on screen. Hidden ones are left out, and qobject_cast gives
    // null for top-level widgets of another class.
    static QList<output::FrmRaridiRegister *> registers()
    {
        QList<output::FrmRaridiRegister *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
                out << r;
        return out;
    }
    // registers() returns a list of its own, so deleting the windows does not disturb the loop.
    static void closeRegisters()
    {
        for (auto *r : registers())
            delete r;
    }

    // Opens the item with the date period answered (or Esc for an empty period).
    output::FrmRaridiRegister *openPeriod(const char *key, const QString &from, const QString &to)
    {
        // The handler runs later, while run() is opening the item, so the two dates are captured
        // by value.
        test::whenModal(QStringLiteral("FrmDatedialog"), [from, to](QWidget *d) {
            auto *start = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
            auto *end = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox2"));
            // An empty from stands for the user leaving with Esc; to is then ignored.
            if (from.isEmpty()) {
                QTest::keyClick(start, Qt::Key_Escape);
                return;
            }
            start->setText(from);
            end->setText(to);
            QTest::keyClick(end, Qt::Key_Return);
        });
        return run(key);
    }
    // Opens the item with the criteria window accepted after `choose` (or rejected).
    output::FrmRaridiRegister *openCriteria(const char *key, bool accept,
                                            std::function<void(QWidget *)> choose = {})
    {
        // The choice is made before the button is clicked, because the click closes the window and
        // takes its list away.
        test::whenModal(QStringLiteral("VQ_FrmCusparty"), [accept, choose](QWidget *w) {
            if (choose)
                choose(w);
            test::click(find<QPushButton>(w, accept ? "Command1" : "Command2"));
        });
        return run(key);
    }
    // Opens the item and returns the register window it added, or null if it added none. The
    // Reject, Esc and failing query tests rely on that null. The registry itself gives back
    // nullptr for these items, so the window has to be looked for.
    output::FrmRaridiRegister *run(const char *key)
    {
        // Windows of earlier runs may still be open; without this list one of them could be
        // returned as the new one.
        const auto before = registers();
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)), nullptr);
        test::settle();
        for (auto *w : registers())
            if (!before.contains(w))
                return w;
        return nullptr;
    }
    // Unlike a check of single cells, this compares whole rows. The heading row 0 is included, and
    // lastCol keeps the expected texts short by cutting the columns to its right.
    static QStringList cells(output::FrmRaridiRegister *w, int lastCol)
    {
        QStringList out;
        auto *g = w->MSHFlexGrid1;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c <= lastCol && c < g->Cols(); ++c)
                row << g->TextMatrix(r, c);
            // Trailing empty cells are cut, so a blank row becomes an empty string, while an empty
            // cell inside a row still leaves its bar.
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    QString exported()
    {
        const QString dir = tempDir() + QStringLiteral("/export");
        // QDir::Time puts the newest file first, so files.first() is the latest export when a test
        // has made more than one.
        const QStringList files = QDir(dir).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return {};
        QProcess unzip;
        // A workbook is a zip archive, and unzip -p writes the named part to standard output. The
        // shared strings part holds the text cells; numbers are kept in the sheet itself. The test
        // needs the unzip program on the path, and without it the returned text is empty.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir + QLatin1Char('/') + files.first(),
                                              QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    // The title the text print would carry (the print dialog answered with Reject).
    QString printTitle(output::FrmRaridiRegister *w)
    {
        QString title;
        // The runner takes the place of showing the dialog. It reads the title from the tool tip
        // of Check6 and returns 0, the value of QDialog::Rejected, so the print is not carried
        // out.
        output::setModalRunner([&title](QDialog &d) {
            if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d))
                title = dlg->Check6->toolTip();
            return 0;
        });
        w->clickButton(QStringLiteral("Print"));
        // The runner refers to the local title, so it must be gone before this function returns.
        output::setModalRunner({});
        return title;
    }
};

TEST_F(RegisterScreens, AppointmentAndDropOutFromTheirItems)
{
    // A period of one day, both ends included: employees 1 and 2 joined on it, while employee 4 of
    // the 11th must not appear.
    auto *w = openPeriod(kAppointmentRegisterKey, QStringLiteral("10/06/2024"), QStringLiteral("10/06/2024"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Appointment Register From 10/06/24 To 10/06/24");
    EXPECT_EQ(cells(w, 3), (QStringList{"EMP NO|JOIN DATE|EMP NAME|FATHER NAME", "1|10/06/24|AMIT|HARI",
                                        "2|10/06/24|BINA|HARI", ""}));
    // SetUp gave employee 1 the codes Caste 2, Ccity 1 and Pcity 3; the register shows the names
    // they stand for.
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 7), "OBC");
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 11), "PATNA");
    EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(1, 17), "NEW DELHI");
    EXPECT_EQ(w->MSHFlexGrid1->FixedRows(), 1);
    EXPECT_EQ(w->MSHFlexGrid1->FixedCols(), 0);
    EXPECT_EQ(w->MSHFlexGrid1->Row(), 1);
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_Appointment"));
    EXPECT_EQ(printTitle(w), "Appointment Register From 10/06/24 To 10/06/24");
    w->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    for (const char *t : {"Appointment Register From 10/06/24 To 10/06/24", "JOIN DATE", "AMIT", "HARI", "PATNA"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;

    // Esc in the date dialog opens nothing.
    EXPECT_EQ(openPeriod(kAppointmentRegisterKey, QString(), QString()), nullptr);
    EXPECT_EQ(openPeriod(kDropOutRegisterKey, QString(), QString()), nullptr);

    auto *d = openPeriod(kDropOutRegisterKey, QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title(), "Drop-Out Register From 01/06/24 To 30/06/24");
    // CHAND has no father's name, birth date, sex or marital status, which gives the run of five
    // bars before RESIGNED.
    EXPECT_EQ(cells(d, 9), (QStringList{"NO|DATE|EMP NAME|FATHER NAME|D.O.B|SEX|MARITAL-STATUS|DROP-OUT TYPE|REASON|APPROVED BY",
                                        "1|10/06/24|CHAND|||||RESIGNED|MOVED|PRINCIPAL", ""}));
    test::saveScreenshot(d, QStringLiteral("FrmRaridiRegister_DropOut"));
    EXPECT_EQ(registers().size(), 2) << "each run has a window of its own";
}

TEST_F(RegisterScreens, SalaryRegistersFromTheirItems)
{
    // Reject opens nothing.
    EXPECT_EQ(openCriteria(kSalaryRegisterIKey, false), nullptr);
    EXPECT_EQ(openCriteria(kSalaryRegisterIIKey, false), nullptr);

    auto *w = openCriteria(kSalaryRegisterIKey, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "EMPLOYEE SALARY SHEET");
    // The two AMITs get a block each, since blocks go by employee number. For the first, 2769.24
    // less 200.00 gives 2569.24. The amounts are taken as stored: 24 paid days out of 26 do not
    // scale them again.
    EXPECT_EQ(cells(w, 4), (QStringList{"MONTH/EMPLOYEE NAME|EARNINGS|AMT|DEDUCTIONS|AMT", "", "JUNE 2024",
                                        "AMIT|BASIC PAY|2769.24|P.F.|200.00", "TEACHER",
                                        "|TOTAL EARNINGS|2769.24|TOTAL DEDUCTIONS|200.00", "|NET SALRY|2569.24", "",
                                        "AMIT|BASIC PAY|1000.00", "CLERK", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
                                        "|NET SALRY|1000.00", "", "SIX DAYS", "AMIT|BASIC PAY|3000.00", "TEACHER",
                                        "|TOTAL EARNINGS|3000.00|TOTAL DEDUCTIONS|0.00", "|NET SALRY|3000.00", "", ""}));
    auto *g = w->MSHFlexGrid1;
    // CellBackColor and CellFontBold answer for the current cell, so the cell has to be selected
    // before each is read. Row 2 is the month, row 3 the employee's name.
    g->setCurrentCell(2, 0);
    EXPECT_EQ(g->CellBackColor(), QColor(255, 255, 0));
    g->setCurrentCell(3, 0);
    EXPECT_TRUE(g->CellFontBold());
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_SalaryI"));
    EXPECT_EQ(printTitle(w), "EMPLOYEE SALARY SHEET");

    // Register II for the second AMIT only (ticked by his number's row) in every month.
    auto *w2 = openCriteria(kSalaryRegisterIIKey, true, [](QWidget *c) {
        auto *list = find<ui::FlexGrid>(c, "MSHFlexGrid1");
        // Column 3 of the list holds the employee number, the one thing that tells the two AMITs
        // apart. Space ticks the current row, and needs the list to have the focus.
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 3) == QLatin1String("7")) {
                test::focus(list);
                list->setCurrentCell(r, 2);
                test::pressKey(list, Qt::Key_Space);
            }
    });
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->title(), "EMPLOYEE MONTHLY SALARY SHEET");
    // Employee 7 has a line in June alone, so there is one row, no TOTAL, no second month and no
    // GRAND TOTAL.
    EXPECT_EQ(cells(w2, 8), (QStringList{"MONTH/EMPLOYEE NAME|DESIGNATION|DEPARTMENT|WD|PD|BASIC|EARNINGS|DEDUCTIONS|NET SALARY",
                                         "", "JUNE 2024", "AMIT|CLERK|ACADEMIC|26|26|1000.00|1000.00|0.00|1000.00", ""}));
    test::saveScreenshot(w2, QStringLiteral("FrmRaridiRegister_SalaryII"));
    w2->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    for (const char *t : {"EMPLOYEE MONTHLY SALARY SHEET", "NET SALARY", "CLERK"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;
    // The amounts are numbers, two decimals shown.
    int amounts = 0;
    for (const auto &[ref, cell] : test::exportedCells(tempDir() + QStringLiteral("/export")))
        if (cell.number && cell.text.toDouble() == 1000.0 && cell.format == QLatin1String("0.00"))
            ++amounts;
    // BASIC, EARNINGS and NET SALARY are each 1000.00 for this employee, which gives three such
    // cells.
    EXPECT_GE(amounts, 3);
    // Had an amount been written as text, it would stand among the shared strings.
    EXPECT_FALSE(strings.contains(QStringLiteral("1000.00")));

    // Both AMITs in all months: June's two rows and its TOTAL, July, the GRAND TOTAL.
    auto *all = openCriteria(kSalaryRegisterIIKey, true);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(cells(all, 1), (QStringList{"MONTH/EMPLOYEE NAME|DESIGNATION", "", "JUNE 2024", "AMIT|TEACHER",
                                          "AMIT|CLERK", "TOTAL", "", "SIX DAYS", "AMIT|TEACHER", "", "GRAND TOTAL", ""}));
    // June gives 2569.24 and 1000.00 and July 3000.00, together 6569.24. The net is in column 9
    // here, one further right than above, because the P.F. deduction adds a column of its own.
    EXPECT_EQ(all->MSHFlexGrid1->TextMatrix(10, 9), "6569.24");
}

TEST_F(RegisterScreens, AttendanceRegisterFromItsItem)
{
    EXPECT_EQ(openCriteria(kAttendanceRegisterKey, false), nullptr);
    QStringList offered;
    auto *w = openCriteria(kAttendanceRegisterKey, true, [&offered](QWidget *c) {
        auto *list = find<ui::FlexGrid>(c, "MSHFlexGrid1");
        for (int r = 1; r < list->Rows(); ++r)
            offered << list->TextMatrix(r, 2);
        // June ticked.
        test::focus(list);
        // Row 0 is the heading and April is row 1, so June is row 3.
        list->setCurrentCell(3, 2);
        test::pressKey(list, Qt::Key_Space);
    });
    ASSERT_EQ(offered.size(), 12);
    EXPECT_EQ(offered.first(), "Apr 2024");
    EXPECT_EQ(offered.last(), "Mar 2025");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "Daily Employee Attendance Register");
    auto *g = w->MSHFlexGrid1;
    // Four columns for the employee, 31 for the days, three totals and one for each of the two
    // attendance types make 40.
    ASSERT_EQ(g->Cols(), 40);
    EXPECT_EQ(g->TextMatrix(0, 38), "P");
    EXPECT_EQ(cells(w, 1), (QStringList{"MONTH/EMPLOYEE NAME|EMP NO", "", "MONTH : JUN 2024", "AMIT|1", "AMIT|1",
                                        "TOTAL NO OF EMPLOYEES : 2", ""}));
    // June 2024: the 1st a Saturday, holidays to the 5th; P on the 3rd, A on the 4th.
    QStringList p, a;
    for (int c = 4; c <= 10; ++c) {
        p << g->TextMatrix(3, c);
        a << g->TextMatrix(4, c);
    }
    // Column 4 is the 1st of the month. A row carries the marks of its own type alone, so the 4th,
    // marked A, is a plain H on the P row, and the 3rd likewise on the A row. The 2nd is a Sunday
    // and shows S although the holiday covers it.
    EXPECT_EQ(p, (QStringList{"H", "S", "P", "H", "H", "", ""}));
    EXPECT_EQ(a, (QStringList{"H", "S", "H", "A", "H", "", ""}));
    // June has 30 days. Taking off the five Sundays and the unmarked holidays of the 1st, 4th and
    // 5th leaves 22 working days; the 3rd lies in the holiday too but is marked P, so it counts.
    EXPECT_EQ(g->TextMatrix(3, 35) + "|" + g->TextMatrix(3, 36) + "|" + g->TextMatrix(3, 37), "30|22|1");
    // Column 34 is the 31st, a day June does not have, and is blacked out.
    g->setCurrentCell(3, 34);
    EXPECT_EQ(g->CellBackColor(), QColor(0, 0, 0));
    EXPECT_GT(g->ColWidth(0), g->ColWidth(4)) << "the columns are fitted to their texts";
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_DailyAttendance"));
}

TEST_F(RegisterScreens, PrintAndExportFollowThePrintRight)
{
    // The right is withheld before the register opens, as the buttons are checked on the window
    // just opened.
    withhold({{"mnuEmpSalarysheet", 4, "Print"}});
    auto *w = openCriteria(kSalaryRegisterIKey, true);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(find<QToolButton>(w, "btnPrint")->isEnabled());
    EXPECT_FALSE(find<QToolButton>(w, "btnExport")->isEnabled());
    // clickButton asks the window for the action by name, so this checks that the action is
    // refused and not merely that its button is grey.
    EXPECT_TRUE(printTitle(w).isEmpty()) << "no print dialog";
    w->clickButton(QStringLiteral("Export"));
    EXPECT_TRUE(exported().isEmpty());
    // Another register keeps its own right.
    auto *d = openPeriod(kDropOutRegisterKey, QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(find<QToolButton>(d, "btnPrint")->isEnabled());
}

TEST_F(RegisterScreens, AFailingQuerySaysSo)
{
    // Without its table the query fails, which must end in one message and no window.
    cnn().exec(QStringLiteral("DROP TABLE EmpWorkdetail"));
    EXPECT_EQ(openCriteria(kSalaryRegisterIKey, true), nullptr);
    ASSERT_EQ(msgs->texts().size(), 1);
    // The text between the two ends comes from the failure itself, so just the start and the end
    // are compared.
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("EMPLOYEE SALARY SHEET Not Shown: ")));
    EXPECT_TRUE(msgs->texts().first().endsWith(QStringLiteral(" ???")));
}

} // namespace
