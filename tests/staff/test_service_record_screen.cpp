// The service record screen through its widgets: a new record of three lines with a
// formula line, the line that a formula names kept in the grid, relabelling on a
// take-out, modify with blank remarks, delete and the bin copy.

#include "StaffFixture.h"

#include "common/TickBox.h"
#include "staff/FrmEmpStatus.h"
#include "staff/ModEmpStatus.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// The tests work the screen as a clerk would, by keys and clicks on widgets found by object name.
// They then compare three things: the grid, the messages gathered in msgs and the rows in the
// database.
class ServiceRecordScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        // The four heads have account type 9, the same value that Salaryaccno is set to at the
        // end.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT');"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'BASIC PAY', 9), (502, 'H.R.A.', 9), (503, 'P.F.', 9), "
            "(504, 'D.A.', 9);"
            "INSERT INTO Empmaster (Empno, Empname, Fathername, Birthdate, Dropout) VALUES "
            "(1, 'RAM KUMAR', 'SHYAM', '1990-01-02', 0), (2, 'GONE AWAY', '', NULL, 1);"
            "UPDATE Raridi SET Salaryaccno = 9"));
    }

    // The screen is opened by its menu key through the registry. The result may be null, so each
    // test asserts it before use.
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kServiceRecordMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    static QString text(QWidget *w, const char *name) { return find<QLineEdit>(w, name)->text(); }
    // Real key strokes are sent because QLineEdit does not emit textEdited when its text is set
    // from code. The box is emptied first and Return is not pressed, so the focus stays in it.
    static void retype(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!t.isEmpty())
            QTest::keyClicks(box, t);
    }
    // Return is what confirms the box, for instance to turn a typed name into its master row.
    static void enter(QWidget *w, const char *name, const QString &t)
    {
        retype(w, name, t);
        test::pressKey(find<QLineEdit>(w, name), Qt::Key_Return);
    }
    void header(QWidget *w)
    {
        enter(w, "Text18", "ram kumar");
        enter(w, "Text19", "permanent");
        enter(w, "Text20", "academic");
        enter(w, "Text21", "teacher");
    }
    // One line through the panel: head, type, formula or amount, Ok.
    void addLine(QWidget *w, const QString &head, const QString &type, const QString &formula, const QString &amount,
                 bool daily = false)
    {
        enter(w, "Text22", head);
        enter(w, "Text23", type);
        // A line has either a formula, confirmed with Return, or an amount typed straight into
        // Text5. When both are passed, the formula wins and the amount is ignored.
        if (!formula.isEmpty())
            enter(w, "Text2", formula);
        else
            retype(w, "Text5", amount);
        // The box is set for each line, ticked or not, so a tick from the line before is not
        // carried over.
        find<QCheckBox>(w, "Check1")->setChecked(daily);
        test::click(find<QPushButton>(w, "Command8"));
    }
    // Row 0 holds the column headings and is skipped. Column 7 holds the daily mark as 1 or 0.
    static QStringList gridRows(QWidget *w)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << QStringList({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                                g->TextMatrix(r, 4), g->TextMatrix(r, 7)})
                       .join('|');
        return out;
    }
    // A line is taken out by pressing Return on its row, so the grid needs the focus and the right
    // current cell first.
    static void takeOut(QWidget *w, int row)
    {
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        test::focus(g);
        g->setCurrentCell(row, 1);
        test::pressKey(g, Qt::Key_Return);
    }
};

} // namespace

TEST_F(ServiceRecordScreen, NewRecordOfThreeLinesModifyAndDelete)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    // With no records yet, the screen offers number 1.
    EXPECT_EQ(text(w, "Text1"), "1");
    // The caption tells the two states apart: "&Accept" for a new record and "&Modify" for a
    // stored one. Command9 is enabled in the second state only.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_FALSE(find<QPushButton>(w, "Command9")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(w, "Option1")->isChecked());
    // A salary line is refused while the header is still empty, and the message asks for the
    // employee first.
    retype(w, "Text22", "basic pay");
    test::click(find<QPushButton>(w, "Command8"));
    EXPECT_EQ(msgs->texts().last(), "Please Enter Employee Name ???");

    header(w);
    // Typing the name in lower case was enough to find employee 1. The number, the father's name
    // and the birth date are filled in from the master row, the date as day, month, year.
    EXPECT_EQ(text(w, "Text11"), "1");
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "SHYAM");
    EXPECT_EQ(find<QLabel>(w, "Label26")->text(), "02/01/1990");
    addLine(w, "basic pay", "e", "", "10000", true);
    addLine(w, "p.f.", "d", "", "1200");
    addLine(w, "h.r.a.", "e", "r1*10%", "");
    // The letters "e" and "d" were completed to the full type, and "r1*10%" was put in capitals
    // and evaluated: 10% of 10000 is 1000.00.
    EXPECT_EQ(gridRows(w), QStringList({"R1|BASIC PAY|EARNING||10000.00|1", "R2|P.F.|DEDUCTION||1200.00|0",
                                        "R3|H.R.A.|EARNING|R1*10%|1000.00|0"}));
    {
        // "Daily Calculation" shows a ticked or an empty box as a picture, no text.
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        for (const auto &[row, daily] : {std::pair{1, true}, std::pair{2, false}}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(g->TextMatrix(row, 5), QString());
            // CellPicture reads the current cell, so the row and column have to be set before each
            // comparison.
            g->setRow(row);
            g->setCol(5);
            // The pictures are turned into QImage because that class can be compared by content.
            EXPECT_EQ(g->CellPicture().toImage(), common::tickBoxPicture(daily).toImage());
        }
    }
    // Earnings are 10000 + 1000, and less the deduction of 1200 they leave 9800.00.
    EXPECT_EQ(text(w, "Text6"), "11000.00");
    EXPECT_EQ(text(w, "Text7"), "1200.00");
    EXPECT_EQ(text(w, "Text8"), "9800.00");
    test::saveScreenshot(w, QStringLiteral("FrmEmpStatus_lines"));

    // The first line is named by a formula: it stays.
    msgs->clear();
    takeOut(w, 1);
    EXPECT_EQ(msgs->texts(), QStringList({"First Remove All Salary Accounts Using This Account ???"}));
    EXPECT_EQ(gridRows(w).size(), 3);

    retype(w, "Text9", "joined");
    msgs->clear();
    // The answer is set before the click, since the question is asked while the click is being
    // handled.
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // The rows follow the order of the grid, not of the account codes: P.F. (503) is at position 2
    // and H.R.A. (502) at 3.
    EXPECT_EQ(rows("SELECT RecPos, Pcode, Type, Formula, Amount, Dailycalculation FROM EmpStatusdetail ORDER BY RecPos"),
              QStringList({"1|501|E||1000000|1", "2|503|D||120000|0", "3|502|E|R1*10%|100000|0"}));
    EXPECT_EQ(rows("SELECT Sno, Empno, Dcbasis, nitems, SalaryEarnigs, SalaryDeductions, NetSalary, Remarks FROM EmpStatus"),
              QStringList({"1|1|T|3|1100000|120000|980000|JOINED"}));
    EXPECT_EQ(auditRows(), QStringList({"Employee Status|1|Created"}));
    // After saving, the screen is ready for the next record, with the next number and an empty
    // grid.
    EXPECT_EQ(text(w, "Text1"), "2");
    EXPECT_TRUE(gridRows(w).isEmpty());

    // Back to the record: modify, take out the second line, blank remarks.
    retype(w, "Text1", "1");
    // Typing a stored number is enough to load that record, without pressing Return.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_TRUE(find<QPushButton>(w, "Command9")->isEnabled());
    EXPECT_EQ(text(w, "Text18"), "RAM KUMAR");
    EXPECT_EQ(gridRows(w).size(), 3);
    takeOut(w, 2);
    // The line taken out is not lost. It returns to the entry boxes, where it can be changed and
    // added again.
    EXPECT_EQ(text(w, "Text22"), "P.F.");
    // H.R.A. moves up from R3 to R2, while its formula still names R1, which did not move.
    EXPECT_EQ(gridRows(w), QStringList({"R1|BASIC PAY|EARNING||10000.00|1", "R2|H.R.A.|EARNING|R1*10%|1000.00|0"}));
    EXPECT_EQ(text(w, "Text8"), "11000.00");
    retype(w, "Text9", "");
    find<QRadioButton>(w, "Option2")->setChecked(true);
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    // Two lines are stored although P.F. still stands in the entry boxes, so a line counts only
    // once it is in the grid. The net is 10000 + 1000 = 11000.
    EXPECT_EQ(rows("SELECT Dcbasis, nitems, NetSalary, Remarks IS NULL FROM EmpStatus"), QStringList({"W|2|1100000|1"}));
    EXPECT_EQ(auditRows().last(), "Employee Status|1|Modified");

    // Delete: the bin holds it; restoring brings it back.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatus"), QStringList({"0"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM EmpStatusdetail"), QStringList({"0"}));
    // The deleted record leaves the screen in its state for a new one.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'EMP. SERVICE-RECORD'");
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status, tools::RestoreOutcome::Restored);
    // Two items come back, so the bin held the modified record and not the first one of three
    // lines.
    EXPECT_EQ(column("SELECT nitems FROM EmpStatus WHERE Sno = 1"), QStringList({"2"}));
}

TEST_F(ServiceRecordScreen, TakingOutALineRelabelsFormulasAlsoAfterReload)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w);
    addLine(w, "basic pay", "e", "", "1000");
    addLine(w, "h.r.a.", "e", "", "200");
    addLine(w, "d.a.", "e", "", "300");
    addLine(w, "p.f.", "d", "r3*10%", "");
    takeOut(w, 2);
    // The formula followed the D.A. line from R3 to R2, and its amount is still 10% of 300.
    EXPECT_EQ(gridRows(w), QStringList({"R1|BASIC PAY|EARNING||1000.00|0", "R2|D.A.|EARNING||300.00|0",
                                        "R3|P.F.|DEDUCTION|R2*10%|30.00|0"}));
    // Put the line back at the end: its label is R4.
    test::click(find<QPushButton>(w, "Command8"));
    // The entry boxes still hold the line taken out, so Ok alone adds it again. It goes to the
    // end, not back to its old place.
    EXPECT_EQ(gridRows(w).last(), "R4|H.R.A.|EARNING||200.00|0");
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    retype(w, "Text1", "1");
    EXPECT_EQ(gridRows(w), QStringList({"R1|BASIC PAY|EARNING||1000.00|0", "R2|D.A.|EARNING||300.00|0",
                                        "R3|P.F.|DEDUCTION|R2*10%|30.00|0", "R4|H.R.A.|EARNING||200.00|0"}));
    // Earnings of 1000 + 300 + 200 = 1500, less the deduction of 30, give 1470.00. The order of
    // the lines does not change the sum.
    EXPECT_EQ(text(w, "Text8"), "1470.00");
}

TEST_F(ServiceRecordScreen, WrongFormulaKeepsTheFocus)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w);
    // This is the one line in the grid, so R2 names nothing yet: the line being typed cannot be
    // used in its own formula.
    addLine(w, "basic pay", "e", "", "1000");
    enter(w, "Text22", "h.r.a.");
    enter(w, "Text23", "e");
    const struct {
        const char *formula;
        const char *message;
    } cases[] = {{"r2*10%", "Wrong Formula ???"}, {"r1*(2", "Wrong Formula ???"}, {"r1/0", "Wrong Formula ???"}};
    for (const auto &c : cases) {
        msgs->clear();
        enter(w, "Text2", c.formula);
        // Pending events are run before the focus is read, so a focus change still waiting in the
        // queue is not missed.
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList({c.message})) << c.formula;
        EXPECT_EQ(test::focused(), find<QLineEdit>(w, "Text2")) << c.formula;
    }
}

// A line's amount is read strictly: what the clerk pastes or types that is no amount is
// refused with the program's words as the box is left, the focus stays in it and no
// line is added; it is never read as the number it begins with.
TEST_F(ServiceRecordScreen, TheAmountBoxRefusesWhatIsNoAmount)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    header(w);
    enter(w, "Text22", "basic pay");
    enter(w, "Text23", "e");
    auto *amount = find<QLineEdit>(w, "Text5");
    // Each text except the last starts with a number, and reading just that start would turn
    // "1,500.00" into 1 and "2abc" into 2. The empty box gets a message of its own.
    const struct {
        const char *text;
        bool pasted; // the box takes digits, "." and "-" from the keyboard
        const char *message;
    } cases[] = {
        {"1,500.00", true, "Amount: \"1,500.00\" is not a valid amount."},
        {"1e5", true, "Amount: \"1e5\" is not a valid amount."},
        {"2abc", true, "Amount: \"2abc\" is not a valid amount."},
        {"12-5", false, "Amount: \"12-5\" is not a valid amount."},
        {"", false, "Please Enter Amount ???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        test::focus(amount);
        amount->selectAll();
        // Characters that the keyboard filter holds back can still arrive by pasting, so those
        // cases go through the clipboard.
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            amount->paste();
        } else {
            amount->del();
            QTest::keyClicks(amount, QString::fromLatin1(c.text));
        }
        // This makes sure the text reached the box unchanged. Otherwise the refusal below would be
        // about some other text than the one in the case.
        ASSERT_EQ(amount->text(), QString::fromLatin1(c.text));
        msgs->clear();
        // The click on Ok takes the focus out of the box, which sets off the check. Exactly one
        // message may appear, so leaving the box and pressing Ok must not both complain.
        test::click(find<QPushButton>(w, "Command8"));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList({c.message}));
        EXPECT_EQ(test::focused(), amount);
        EXPECT_TRUE(gridRows(w).isEmpty());
    }
    // The head and type entered at the start are still in place after the refusals, so correcting
    // the amount is enough to add the line.
    retype(w, "Text5", "1500.5");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command8"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    EXPECT_EQ(gridRows(w), QStringList({"R1|BASIC PAY|EARNING||1500.50|0"}));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    // 1500.50 is stored as 150050 hundredths, both in the line and in the header totals.
    EXPECT_EQ(rows("SELECT Pcode, Amount FROM EmpStatusdetail"), QStringList({"501|150050"}));
    EXPECT_EQ(rows("SELECT SalaryEarnigs, NetSalary FROM EmpStatus"), QStringList({"150050|150050"}));
}
