// The Employee Appointment screen through its widgets: a new employee with lines and a
// photo, the refusals, modifying, the employee's own account, deleting and restoring.

#include "StaffFixture.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "staff/EmployeePhoto.h"
#include "platform/ComputerName.h"
#include "staff/FrmEmpmaster.h"
#include "staff/ModEmpmaster.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

class EmployeeScreen : public test::StaffTest {
protected:
    static void retype(QWidget *w, const char *name, const QString &text)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }
    // Types into the box and presses Enter.
    static void enter(QWidget *w, const char *name, const QString &text)
    {
        retype(w, name, text);
        test::pressKey(find<QLineEdit>(w, name), Qt::Key_Return);
    }
    static void typeDate(QWidget *w, const char *name, const QString &digits)
    {
        auto *d = find<ui::MaskedDateEdit>(w, name);
        test::focus(d);
        d->selectAll();
        QTest::keyClick(d, Qt::Key_Backspace);
        d->setCursorPosition(0);
        QTest::keyClicks(d, digits);
    }
    static void plain(QWidget *w, const char *name, const QString &text)
    {
        auto *t = find<QPlainTextEdit>(w, name);
        test::focus(t);
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, text);
    }
    // The main fields of a new employee, typed as a clerk would.
    void fillMain(QWidget *w, const QString &name = QStringLiteral("ram kumar"))
    {
        retype(w, "Text2", name);
        typeDate(w, "MaskEdBox2", QStringLiteral("01011990"));
        retype(w, "Text13", QStringLiteral("shyam kumar"));
        enter(w, "Text47", QStringLiteral("m"));
        enter(w, "Text49", QStringLiteral("2"));       // a religion by its code
        enter(w, "Text48", QStringLiteral("general"));
        enter(w, "Text36", QStringLiteral("u"));
    }
    void addQualification(QWidget *w, const QString &q, const QString &board, const QString &year, const QString &marks)
    {
        enter(w, "Text39", q);
        retype(w, "Text14", board);
        retype(w, "Text15", year);
        retype(w, "Text17", marks);
        test::click(find<QPushButton>(w, "Command9"));
    }
    void addExperience(QWidget *w, const QString &kind, const QString &place, const QString &period)
    {
        enter(w, "Text40", kind);
        retype(w, "Text20", place);
        retype(w, "Text19", period);
        test::click(find<QPushButton>(w, "Command10"));
    }
    void accept(QWidget *w)
    {
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    }
    static QString text(QWidget *w, const char *name) { return find<QLineEdit>(w, name)->text(); }
    static QStringList gridColumn(QWidget *w, const char *grid, int c)
    {
        auto *g = find<ui::FlexGrid>(w, grid);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    // Saves employee `name` through the screen; its number.
    QString saveEmployee(QWidget *w, const QString &name)
    {
        const QString n = text(w, "Text1");
        fillMain(w, name);
        accept(w);
        return n;
    }
};

TEST_F(EmployeeScreen, NewEmployeeWritesRowLinesAccountPhotoAndAudit)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(text(w, "Text1"), "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_FALSE(find<QPushButton>(w, "Command15")->isEnabled());
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox1")->Text(), "15/06/2024");
    const QString account = text(w, "Text29");
    EXPECT_EQ(account, "3"); // the cash and sale accounts are 1 and 2

    fillMain(w);
    retype(w, "Text5", QStringLiteral("main road"));
    enter(w, "Text51", QStringLiteral("GAYA")); // a city in another case
    retype(w, "Text8", QStringLiteral("0631-2220000"));
    addQualification(w, "b.a.", "magadh university", "1998-99", "72.5");
    addQualification(w, "3", "patna university", "2001", "1.2.3");
    addExperience(w, "teaching", "d.a.v. school", "2 years");
    addExperience(w, "2", "collectorate", "1 year");
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 3), QStringList({"72.50", "1.20"}));

    test::FileDialogScript files;
    files.answer(writeJpeg(300, 400));
    test::click(find<QPushButton>(w, "Command12"));
    EXPECT_TRUE(find<QCheckBox>(w, "Check1")->isChecked());
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));

    EXPECT_EQ(rows("SELECT Empno, Empcode, Empname, Fathername, Sex, Religion, Caste, Maritalstatus, Cadd1, Ccity, "
                   "Pcode, Dropout FROM Empmaster"),
              QStringList({"1|1|RAM KUMAR|SHYAM KUMAR|MALE|2|1|UNMARRIED|MAIN ROAD|2|3|0"}));
    EXPECT_EQ(rows("SELECT Joiningdate, Birthdate FROM Empmaster"), QStringList({"2024-06-15|1990-01-01"}));
    EXPECT_EQ(rows("SELECT Empno, Qualificationno, Universityname, Passingyear, Marksper FROM EmpQualificationdetail "
                   "ORDER BY Lineno"),
              QStringList({"1|1|MAGADH UNIVERSITY|1998-99|72.5", "1|3|PATNA UNIVERSITY|2001|1.2"}));
    EXPECT_EQ(rows("SELECT Empno, Experienceno, WorkingPlace, Workingperiod FROM EmpExperiencedetail ORDER BY Lineno"),
              QStringList({"1|1|D.A.V. SCHOOL|2 YEARS", "1|2|COLLECTORATE|1 YEAR"}));
    EXPECT_EQ(rows("SELECT Pcode, Pname, Address1, Address2, City, State, Phone, Acctype, Sname, Mobile, Creationdate "
                   "FROM Party WHERE Pcode = 3"),
              QStringList({"3|RAM KUMAR|MAIN ROAD||2||0631-2220000|7|||"}));
    // The photo: a BMP of the photo box's size at the screen's resolution.
    const QByteArray bytes = cnn().scalar("SELECT emphoto FROM Empic WHERE empno = 1").toByteArray();
    EXPECT_TRUE(bytes.startsWith("BM"));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(bytes, "BMP"));
    const int dpi = w->logicalDpiX();
    EXPECT_EQ(stored.size(), QSize(kPhotoWidthTw * dpi / 1440, kPhotoHeightTw * dpi / 1440));
    EXPECT_EQ(auditRows(), QStringList({"Employee Appointment|1|Created"}));

    // The screen moves on: next number, next account code, the name box.
    EXPECT_EQ(text(w, "Text1"), "2");
    EXPECT_EQ(text(w, "Text29"), "4");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text2"));

    // Back to the stored employee: everything shows again, in order.
    retype(w, "Text1", "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(text(w, "Text49"), "Muslim");
    EXPECT_EQ(text(w, "Text51"), "Gaya");
    EXPECT_EQ(text(w, "Text29"), "3");
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 0), QStringList({"B.A.", "B.ED."}));
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid2", 0), QStringList({"TEACHING", "OFFICE"}));
    EXPECT_TRUE(find<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_FALSE(find<QLabel>(w, "Image2")->pixmap().isNull());
}

TEST_F(EmployeeScreen, RefusalsSayWhyAndWriteNothing)
{
    // A second desktop saves employee 5 meanwhile.
    auto second = openSecond();
    second.exec("INSERT INTO Empmaster (Empno, Empname) VALUES (5, ' Ram ')");

    struct Case {
        const char *what;
        std::function<void(QWidget *)> spoil;
        const char *message;
        const char *focus; // "" : not moved
    };
    const Case cases[] = {
        {"no number", [](QWidget *w) { retype(w, "Text1", ""); }, "Please enter Emp. No. ???", "Text1"},
        {"zero", [](QWidget *w) { retype(w, "Text1", "0"); }, "Please Enter A Valid Emp. No. ???", "Text1"},
        {"a fraction", [](QWidget *w) { retype(w, "Text1", "1.5"); }, "Please Enter A Valid Emp. No. ???", "Text1"},
        {"negative", [](QWidget *w) { retype(w, "Text1", "-3"); }, "Please Enter A Valid Emp. No. ???", "Text1"},
        {"no name", [](QWidget *w) { retype(w, "Text2", ""); }, "Please Enter Emp. Name ???", "Text2"},
        {"another's name", [](QWidget *w) { retype(w, "Text2", "RAM"); }, "Duplicate Employee Name Not Allowed ???",
         "Text2"},
        {"no joining date", [](QWidget *w) { find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QString()); },
         "Please Enter Joining Date ???", ""},
        {"joining outside the year",
         [](QWidget *w) { find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText("01/04/2025"); },
         "Date Must Be Between 01/04/2024 And 31/03/2025 ???", "MaskEdBox1"},
        {"no birth date", [](QWidget *w) { find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText(QString()); },
         "Please Enter Date Of Birth ???", "MaskEdBox2"},
        {"birth on 31/02", [](QWidget *w) { find<ui::MaskedDateEdit>(w, "MaskEdBox2")->setText("31/02/1990"); },
         "Not A Valid date ???", "MaskEdBox2"},
        {"no gender", [](QWidget *w) { retype(w, "Text47", ""); }, "Please Enter Gender ???", "Text47"},
        {"no religion", [](QWidget *w) { retype(w, "Text49", ""); }, "Please Enter Religion ???", "Text49"},
        {"no caste", [](QWidget *w) { retype(w, "Text48", ""); }, "Please Enter Caste ???", "Text48"},
        {"no marital status", [](QWidget *w) { retype(w, "Text36", ""); }, "Please Enter Marital Status ???", "Text36"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *w = openScreen();
        ASSERT_TRUE(w);
        fillMain(w, " ram kumar ");
        c.spoil(w);
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        QWidget *before = find<QPushButton>(w, "Command2"); // the click left the focus there
        EXPECT_EQ(msgs->texts(), QStringList({QString::fromLatin1(c.message)}));
        if (*c.focus)
            EXPECT_EQ(QApplication::focusWidget(), test::find<QWidget>(w, c.focus));
        else
            EXPECT_EQ(QApplication::focusWidget(), before);
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kEmployeeMenuKey));
        test::settle();
    }
    // "&Accept" of a number that a second desktop saved after the screen showed it.
    QWidget *w = openScreen();
    const QString n = text(w, "Text1");
    fillMain(w, "SITA DEVI");
    second.exec("INSERT INTO Empmaster (Empno, Empname) VALUES (?, 'OTHER')", {n.toLongLong()});
    msgs->clear();
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?", QStringLiteral("Emp. No. %1 Already Saved ???").arg(n)}));
    EXPECT_EQ(column("SELECT Empname FROM Empmaster ORDER BY Empno"), QStringList({" Ram ", "OTHER"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM Party WHERE Pcode > 2"), QStringList({"0"}));
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(text(w, "Text2"), "SITA DEVI"); // the entry stays as typed
}

TEST_F(EmployeeScreen, ModifyKeepsStoredValuesOfBlankBoxesAndTheSameAccount)
{
    QWidget *w = openScreen();
    fillMain(w);
    retype(w, "Text5", "main road");
    enter(w, "Text51", "patna");
    retype(w, "Text8", "12345");
    plain(w, "Text16", "good teacher");
    plain(w, "Text46", "i declare");
    accept(w);
    retype(w, "Text1", "1");
    ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");

    struct Case {
        const char *what;
        std::function<void(QWidget *)> change;
        const char *sql;
        const char *expected;
    };
    const Case cases[] = {
        {"blank father name", [](QWidget *w) { retype(w, "Text13", ""); }, "SELECT Fathername FROM Empmaster",
         "SHYAM KUMAR"},
        {"blank address line", [](QWidget *w) { retype(w, "Text5", ""); },
         "SELECT Cadd1 || '/' || Address1 FROM Empmaster, Party WHERE Party.Pcode = Empmaster.Pcode",
         "MAIN ROAD/MAIN ROAD"},
        {"blank phone", [](QWidget *w) { retype(w, "Text8", ""); },
         "SELECT Cphone || '/' || Phone FROM Empmaster, Party WHERE Party.Pcode = Empmaster.Pcode", "12345/12345"},
        {"blank remarks", [](QWidget *w) { plain(w, "Text16", ""); }, "SELECT remarks FROM Empmaster", "GOOD TEACHER"},
        {"blank declaration", [](QWidget *w) { plain(w, "Text46", ""); },
         "SELECT COALESCE(Declaration, 'null') FROM Empmaster", "null"},
        {"emptied city", [](QWidget *w) { retype(w, "Text51", ""); },
         "SELECT Ccity || '/' || City FROM Empmaster, Party WHERE Party.Pcode = Empmaster.Pcode", "1/1"},
        {"new name", [](QWidget *w) { retype(w, "Text2", "ram prasad"); },
         "SELECT Empname || '/' || Pname FROM Empmaster, Party WHERE Party.Pcode = Empmaster.Pcode",
         "RAM PRASAD/RAM PRASAD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change(w);
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(column(QString::fromLatin1(c.sql)), QStringList({QString::fromLatin1(c.expected)}));
        EXPECT_EQ(column("SELECT Pcode FROM Party WHERE Pcode > 2"), QStringList({"3"}));
        EXPECT_EQ(text(w, "Text1"), "1");
        retype(w, "Text1", "1"); // shown again as stored
    }
    // The account group follows the settings, 0 when they hold none.
    for (const auto &[group, expected] : {std::pair<QVariant, const char *>{9, "9"}, {QVariant(), "0"}}) {
        cnn().exec("UPDATE Raridi SET Employeeaccno = ?", {db::Param::fromVariant(group)});
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kEmployeeMenuKey));
        test::settle();
        w = openScreen();
        retype(w, "Text1", "1");
        accept(w);
        EXPECT_EQ(column("SELECT Acctype FROM Party WHERE Pcode = 3"), QStringList({QString::fromLatin1(expected)}));
    }
    EXPECT_EQ(column("SELECT Action FROM Userlog ORDER BY Logno").last(), "Modified");
}

TEST_F(EmployeeScreen, AccountCodeTakenMeanwhileGetsAFreshCodeAndLeavesThatAccountAlone)
{
    QWidget *w = openScreen();
    const QString code = text(w, "Text29");
    ASSERT_EQ(code, "3");
    // Another desktop's account master saves an account under the code (its hold is
    // taken over by a clerk who typed it there).
    auto second = openSecond();
    second.exec("INSERT INTO Party (Pcode, Pname, Address1, Acctype) VALUES (3, 'SUPPLIER', 'MARKET', 5)");
    fillMain(w);
    retype(w, "Text5", "main road");
    accept(w);
    EXPECT_EQ(rows("SELECT Pcode, Pname, Address1, Acctype FROM Party WHERE Pcode = 3"),
              QStringList({"3|SUPPLIER|MARKET|5"}));
    const QString account = column("SELECT Pcode FROM Empmaster").value(0);
    EXPECT_NE(account, "3");
    EXPECT_EQ(rows("SELECT Pname, Address1, Acctype FROM Party WHERE Pcode = ?", {account.toLongLong()}),
              QStringList({"RAM KUMAR|MAIN ROAD|7"}));
}

TEST_F(EmployeeScreen, FailureAtThePhotoWriteStoresNothing)
{
    QWidget *w = openScreen();
    fillMain(w);
    addQualification(w, "b.a.", "magadh university", "1998", "60");
    test::FileDialogScript files;
    files.answer(writeJpeg(120, 160));
    test::click(find<QPushButton>(w, "Command12"));
    // The photo table cannot be written.
    cnn().exec("ALTER TABLE Empic RENAME TO Empic_gone");
    accept(w);
    cnn().exec("ALTER TABLE Empic_gone RENAME TO Empic");
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts().at(1).startsWith("Employee Not Saved ???")) << msgs->texts().at(1).toStdString();
    for (const char *t : {"Empmaster", "EmpQualificationdetail", "Empic", "Userlog"})
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), QStringList({"0"})) << t;
    EXPECT_EQ(column("SELECT COUNT(*) FROM Party WHERE Pcode > 2"), QStringList({"0"}));
    // The entry is kept: accepting again saves it.
    EXPECT_EQ(text(w, "Text2"), "RAM KUMAR");
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 0), QStringList({"B.A."}));
    accept(w);
    EXPECT_EQ(column("SELECT COUNT(*) FROM Empic"), QStringList({"1"}));
}

TEST_F(EmployeeScreen, UnreadablePictureIsRefusedAndChangesNothing)
{
    QWidget *w = openScreen();
    const QString path = tempDir() + "/notes.jpg";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    test::FileDialogScript files;
    files.answer(path);
    test::click(find<QPushButton>(w, "Command12"));
    EXPECT_EQ(msgs->texts(), QStringList({"Not A Valid Picture File ???"}));
    EXPECT_FALSE(find<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_TRUE(find<QLabel>(w, "Image2")->pixmap().isNull());
}

TEST_F(EmployeeScreen, DeleteIsRefusedWhileUsedElseGoesToTheBinAndComesBack)
{
    QWidget *w = openScreen();
    fillMain(w);
    addQualification(w, "b.a.", "magadh university", "1998", "60");
    addExperience(w, "teaching", "school", "2 years");
    test::FileDialogScript files;
    files.answer(writeJpeg(100, 100));
    test::click(find<QPushButton>(w, "Command12"));
    accept(w);
    retype(w, "Text1", "1");
    const QByteArray photo = cnn().scalar("SELECT emphoto FROM Empic").toByteArray();

    // A ledger line of the account besides its opening line keeps the employee.
    cnn().exec("INSERT INTO Voucherdetail (Voucherno, Pcode, Cramount, Dramount) VALUES ('CR1', 3, 100, 0)");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts().last(), "Employee In Use By Ledger Record, Delete Not Allowed ???");
    EXPECT_EQ(column("SELECT COUNT(*) FROM Empmaster"), QStringList({"1"}));
    cnn().exec("DELETE FROM Voucherdetail");

    // A failing bin store deletes nothing.
    cnn().exec("ALTER TABLE DeleRec RENAME TO DeleRec_gone");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    cnn().exec("ALTER TABLE DeleRec_gone RENAME TO DeleRec");
    EXPECT_TRUE(msgs->texts().last().startsWith("Employee Not Deleted ???"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM Empmaster"), QStringList({"1"}));

    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs->texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    for (const char *t : {"Empmaster", "EmpQualificationdetail", "EmpExperiencedetail", "Empic"})
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), QStringList({"0"})) << t;
    EXPECT_EQ(column("SELECT COUNT(*) FROM Party WHERE Pcode = 3"), QStringList({"0"}));
    EXPECT_EQ(auditRows().last(), "Employee Appointment|1|Deleted");
    // The screen shows the number as new, with a fresh account code.
    EXPECT_EQ(text(w, "Text1"), "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_NE(text(w, "Text29"), "3");

    const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'EMPLOYEE BIO-DATA'");
    ASSERT_EQ(bin.size(), 1);
    const tools::RestoreOutcome restored = tools::restoreRecycleEntry(cnn(), bin.first().toLongLong());
    EXPECT_EQ(restored.status, tools::RestoreOutcome::Restored) << restored.message.toStdString();
    EXPECT_EQ(rows("SELECT Empno, Empname, Pcode FROM Empmaster"), QStringList({"1|RAM KUMAR|3"}));
    EXPECT_EQ(rows("SELECT Pcode, Pname, Acctype FROM Party WHERE Pcode = 3"), QStringList({"3|RAM KUMAR|7"}));
    EXPECT_EQ(column("SELECT Universityname FROM EmpQualificationdetail"), QStringList({"MAGADH UNIVERSITY"}));
    EXPECT_EQ(column("SELECT WorkingPlace FROM EmpExperiencedetail"), QStringList({"SCHOOL"}));
    EXPECT_EQ(cnn().scalar("SELECT emphoto FROM Empic WHERE empno = 1").toByteArray(), photo);
}

TEST_F(EmployeeScreen, DeleteIsRefusedForEachTableThatKeepsTheNumber)
{
    QWidget *w = openScreen();
    fillMain(w);
    accept(w);
    const char *tables[] = {"EmpStatus", "LeaveSanction", "EmpDropout", "EmpAttendancedetail",
                            "EmpMonthlyAttendancedetail", "EmpWorkdetail", "EmpLoan", "Timetabledetail", "Result"};
    // The tables of the staff and exam screens that keep an employee's number: those
    // the data file has are tried; each refuses the delete.
    int tried = 0;
    for (const char *t : tables) {
        SCOPED_TRACE(t);
        const auto refs = common::referencesTo("Empmaster");
        auto it = std::find_if(refs.begin(), refs.end(),
                               [&](const common::MasterReference &r) { return r.referencingTable == QLatin1String(t); });
        ASSERT_NE(it, refs.end());
        try {
            cnn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(it->referencingTable, it->referencingField));
        } catch (const db::Error &) {
            continue; // not in this data file yet
        }
        ++tried;
        retype(w, "Text1", "1");
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command3"));
        EXPECT_EQ(msgs->texts().last(), QStringLiteral("Employee In Use By %1 Record, Delete Not Allowed ???").arg(it->kindCaption));
        EXPECT_EQ(column("SELECT COUNT(*) FROM Empmaster"), QStringList({"1"}));
        cnn().exec(QStringLiteral("DELETE FROM %1").arg(it->referencingTable));
    }
    (void)tried;
}

TEST_F(EmployeeScreen, LinesAreTakenBackInOrderAndRefusedWithoutTheirFields)
{
    QWidget *w = openScreen();
    // The marks as a line shows them.
    const std::pair<const char *, const char *> marks[] = {{"72.5", "72.50"}, {"-", "0.00"}, {"1.2.3", "1.20"},
                                                           {"-5", "-5.00"}, {"150", "150.00"}};
    for (const auto &[typed, shown] : marks)
        EXPECT_EQ(formatMarks(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;

    struct Refusal {
        const char *what;
        std::function<void(QWidget *)> spoil;
        const char *message;
    };
    const Refusal refusals[] = {
        {"no number", [](QWidget *w) { retype(w, "Text1", ""); }, "Please enter Emp. No. ???"},
        {"no name", [](QWidget *w) { retype(w, "Text2", ""); }, "Please Enter Emp. Name ???"},
        {"no joining date", [](QWidget *w) { find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText(QString()); },
         "Please Enter Joining Date ???"},
        {"no qualification", [](QWidget *w) { retype(w, "Text39", ""); }, "Please Enter Qualification Name ???"},
        {"no board", [](QWidget *w) { retype(w, "Text14", ""); }, "Please Enter Board/University Name ???"},
        {"no year", [](QWidget *w) { retype(w, "Text15", ""); }, "Please Enter Passing Year ???"},
        {"no marks", [](QWidget *w) { retype(w, "Text17", ""); }, "Please Enter Marks% ???"},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.what);
        retype(w, "Text1", "1");
        fillMain(w);
        find<ui::MaskedDateEdit>(w, "MaskEdBox1")->setText("15/06/2024");
        enter(w, "Text39", "b.a.");
        retype(w, "Text14", "x");
        retype(w, "Text15", "1998");
        retype(w, "Text17", "50");
        r.spoil(w);
        msgs->clear();
        test::click(find<QPushButton>(w, "Command9"));
        EXPECT_EQ(msgs->texts(), QStringList({QString::fromLatin1(r.message)}));
        EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->Rows(), 1);
    }

    retype(w, "Text1", "1");
    fillMain(w);
    addQualification(w, "1", "first", "1990", "50");
    addQualification(w, "2", "second", "1992", "60");
    addQualification(w, "3", "third", "1994", "70");
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Enter on the heading takes nothing back.
    g->setCurrentCell(0, 0);
    test::pressKey(g, Qt::Key_Return);
    EXPECT_EQ(g->Rows(), 4);
    // The middle line comes back into the boxes; Ok puts it at the end.
    test::focus(g);
    g->setCurrentCell(2, 1);
    test::pressKey(g, Qt::Key_Return);
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 1), QStringList({"FIRST", "THIRD"}));
    EXPECT_EQ(text(w, "Text39"), "M.A.");
    EXPECT_EQ(text(w, "Text17"), "60.00");
    EXPECT_EQ(text(w, "Text33"), "2");
    test::click(find<QPushButton>(w, "Command9"));
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 1), QStringList({"FIRST", "THIRD", "SECOND"}));

    addExperience(w, "1", "a", "1");
    addExperience(w, "2", "b", "2");
    auto *g2 = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    test::focus(g2);
    g2->setCurrentCell(1, 0);
    test::pressKey(g2, Qt::Key_Return);
    test::click(find<QPushButton>(w, "Command10"));
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid2", 1), QStringList({"B", "A"}));
    accept(w);
    EXPECT_EQ(column("SELECT Universityname FROM EmpQualificationdetail ORDER BY Lineno"),
              QStringList({"FIRST", "THIRD", "SECOND"}));
    EXPECT_EQ(column("SELECT WorkingPlace FROM EmpExperiencedetail ORDER BY Lineno"), QStringList({"B", "A"}));
}

TEST_F(EmployeeScreen, LoadingShowsWhatIsStored)
{
    cnn().execScript(
        "INSERT INTO Empmaster (Empno, Empname, Empcode, Caste, Religion, Ccity, Pcode, Joiningdate) VALUES "
        "(5, 'SITA', '', 0, 9, 1, 0, '2024-05-01'), (6, 'GITA', 'G-6', 2, 1, 0, 12, NULL);"
        "INSERT INTO EmpQualificationdetail (Empno, Qualificationno, Universityname, Passingyear, Marksper) VALUES "
        "(5, 1, 'U1', '1990', 75), (7, 2, 'U2', '1991', 0);"
        "INSERT INTO Empic (empno, emphoto) VALUES (5, NULL)");
    QWidget *w = openScreen();
    struct Case {
        const char *number;
        const char *button;
        QStringList boxes; // Text41, Text2, Text48, Text21, Text49, Text22, Text51, Text29 (* = a fresh code)
        QStringList marks;
    };
    const Case cases[] = {
        {"5", "&Modify", {"5", "SITA", "", "0", "", "9", "PATNA", "*"}, {"75.00"}},
        {"05", "&Modify", {"05", "SITA", "", "0", "", "9", "PATNA", "*"}, {"75.00"}},
        {"6", "&Modify", {"G-6", "GITA", "OBC", "2", "HINDU", "1", "", "12"}, {}},
        {"7", "&Accept", {"7", "", "", "", "", "", "", "*"}, {"0.00"}},
        {"8", "&Accept", {"8", "", "", "", "", "", "", "*"}, {}},
    };
    const char *names[] = {"Text41", "Text2", "Text48", "Text21", "Text49", "Text22", "Text51", "Text29"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        retype(w, "Text1", QString::fromLatin1(c.number));
        EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), c.button);
        for (int i = 0; i < 8; ++i) {
            const QString shown = text(w, names[i]);
            if (c.boxes[i] == "*")
                EXPECT_FALSE(common::NumberExistsInTable(shown.toDouble(), "Pcode", "Party", cnn())) << names[i];
            else
                EXPECT_EQ(shown, c.boxes[i]) << names[i];
        }
        EXPECT_EQ(gridColumn(w, "MSHFlexGrid1", 3), c.marks);
        EXPECT_FALSE(find<QCheckBox>(w, "Check1")->isChecked());
    }
}

TEST_F(EmployeeScreen, RightsOfTheMenuItemGovernEveryAction)
{
    // A stored employee to modify, delete and print.
    {
        QWidget *w = openScreen();
        fillMain(w);
        accept(w);
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kEmployeeMenuKey));
        test::settle();
    }
    struct Case {
        const char *right;
        const char *button;
        bool stored;
    };
    const Case cases[] = {{"Entry", "Command2", false}, {"Modify", "Command2", true},
                          {"Delete", "Command3", true}, {"Print", "Command15", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right);
        withhold({{"mnuEmployeemenu", 0, c.right}});
        QWidget *w = openScreen();
        ASSERT_TRUE(w);
        if (c.stored)
            retype(w, "Text1", "1");
        else
            fillMain(w, "new one");
        auto *b = find<QPushButton>(w, c.button);
        EXPECT_FALSE(b->isEnabled());
        // The action itself checks too, whatever the button shows.
        msgs->clear();
        b->setEnabled(true);
        b->click();
        test::settle();
        EXPECT_EQ(msgs->texts().size(), 1);
        EXPECT_FALSE(msgs->saw("Are you Sure"));
        EXPECT_EQ(column("SELECT COUNT(*) FROM Empmaster"), QStringList({"1"}));
        EXPECT_EQ(column("SELECT Empname FROM Empmaster"), QStringList({"RAM KUMAR"}));
        ui::ScreenRegistry::instance().close(QString::fromLatin1(kEmployeeMenuKey));
        test::settle();
        cnn().exec("DELETE FROM Operator");
        users::OperatorRights::current().reset();
    }
}

} // namespace

namespace {

TEST_F(EmployeeScreen, ListPicksAnEmployeeAndEscJumpsBetweenBlocks)
{
    cnn().execScript("INSERT INTO Empmaster (Empno, Empname, Joiningdate) VALUES "
                     "(1, 'ZAHIR', '2024-05-01'), (2, 'ANIL', '2024-05-02'), (3, 'NO DATE', NULL)");
    QWidget *w = openScreen();
    auto *number = find<QLineEdit>(w, "Text1");
    test::focus(number);
    test::pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_TRUE(find<QWidget>(w, "Frame10")->isVisible());
    EXPECT_EQ(gridColumn(w, "MSHFlexGrid3", 2), QStringList({"ANIL", "ZAHIR"}));
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(text(w, "Text2"), "ANIL");
    EXPECT_FALSE(find<QWidget>(w, "Frame10")->isVisible());

    // Esc leaps: number box -> correspondence address -> permanent address -> qualification.
    test::focus(number);
    test::pressKey(number, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text5"));
    test::pressKey(find<QLineEdit>(w, "Text5"), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text9"));
    test::pressKey(find<QLineEdit>(w, "Text9"), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(w, "Text39"));
    // Remarks: to Accept with a name, to Reject without.
    auto *remarks = find<QPlainTextEdit>(w, "Text16");
    test::focus(remarks);
    test::pressKey(remarks, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(w, "Command2"));
    retype(w, "Text2", "");
    test::focus(remarks);
    test::pressKey(remarks, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(w, "Command4"));
}

} // namespace

namespace {

// The "+" buttons: a religion saved in the pop-up comes back resolved; a city saved in
// the city pop-up comes back into the city box that opened it.
TEST_F(EmployeeScreen, QuickAddHandsTheSavedEntryBack)
{
    QWidget *w = openScreen();
    test::whenModal(QStringLiteral("FrmMasterEntry1"), [this](QWidget *popup) {
        EXPECT_EQ(find<QLineEdit>(popup, "Text1")->text(), "4");
        test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("jain"));
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command2"));
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command4"));
    });
    test::click(find<QPushButton>(w, "Command5"));
    test::settle();
    EXPECT_EQ(text(w, "Text49"), "JAIN");
    EXPECT_EQ(text(w, "Text22"), "4");

    test::whenModal(QStringLiteral("FrmCitymaster"), [this](QWidget *popup) {
        find<QLineEdit>(popup, "Text1")->setText(QStringLiteral("9"));
        test::typeInto(find<QLineEdit>(popup, "Text2"), QStringLiteral("nalanda"));
        auto *state = find<QLineEdit>(popup, "Text12");
        test::typeInto(state, QStringLiteral("bihar"));
        test::pressKey(state, Qt::Key_Return);
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command2"));
        msgs->yes();
        test::click(find<QPushButton>(popup, "Command4"));
    });
    test::click(find<QPushButton>(w, "Command6"));
    test::settle();
    EXPECT_EQ(text(w, "Text37"), "NALANDA");
    EXPECT_EQ(text(w, "Text25"), "9");
}

} // namespace

namespace {

TEST_F(EmployeeScreen, CtrlAMovesBetweenNameBoxAndLinesAndRejectReleasesTheHolds)
{
    QWidget *w = openScreen();
    auto *name = find<QLineEdit>(w, "Text39");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    test::focus(name);
    test::pressKey(name, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), name) << "no lines yet";
    fillMain(w);
    addQualification(w, "b.a.", "x", "1990", "50");
    test::focus(name);
    test::pressKey(name, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Row(), 1);
    test::pressKey(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), name);

    EXPECT_EQ(column("SELECT Sno FROM XXX WHERE Tblname IN ('Empmaster', 'Party') ORDER BY Sno"),
              QStringList({"Empmaster1", "Party3"}));
    msgs->no();
    test::click(find<QPushButton>(w, "Command4"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM XXX WHERE Tblname IN ('Empmaster', 'Party')"), QStringList({"2"}));
    msgs->yes();
    test::click(find<QPushButton>(w, "Command4"));
    test::settle();
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(kEmployeeMenuKey)), nullptr);
    EXPECT_EQ(column("SELECT COUNT(*) FROM XXX WHERE Tblname IN ('Empmaster', 'Party')"), QStringList({"0"}));
}

} // namespace
