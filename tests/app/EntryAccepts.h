#pragma once
// Entry screens whose Accept reads the data file in its checks, each with an entry that
// the checks let through when the file can be read: a class (is its name another's?), a
// city (is its state there?), a fee month (do its dates lie in the year, does it overlap
// another month?), a money receipt, a voucher, an admission (is its date in the year?), a
// hostel, a bus stop, an author, an exam (is its name another's?), an employee (is the
// joining date in the year?). For the tests of an
// Accept whose checks cannot read the data file: the server stopped, or a table that the
// checks read gone from the file. The data file needs the school's year (Dt, 2024-25),
// the state KERALA (State 1), section 1 and the rows every new data file starts with (its
// voucher types and their accounts); an entry adds the rows of its own.

#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "db/Connection.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace raridi::test {

struct EntryAccept {
    const char *screen; // for the trace
    const char *menu;   // its menu item
    // Types the entry; the questions of the windows it works it answers and clears.
    std::function<void(QWidget *, MsgScript &)> fill;
    const char *readByChecks; // a table that the checks read
    const char *saved;        // counts what the Accept saves
    // The rows of the data file that the entry needs beyond those named above.
    std::function<void(db::Connection &)> rows{};
    // A question asked once it is saved (a print of it), answered No.
    const char *afterSave = nullptr;
    // The screen closed with the entry unsaved asks whether to reject it (answered Yes).
    bool asksToRejectAtClose = false;
};

inline void retypeBox(QWidget *screen, const char *name, const char *text)
{
    auto *box = find<QLineEdit>(screen, QString::fromLatin1(name));
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(text));
}

// The box retyped, then Enter: a look-up box takes what it finds.
inline void enterBox(QWidget *screen, const char *name, const char *text)
{
    retypeBox(screen, name, text);
    pressKey(find<QLineEdit>(screen, QString::fromLatin1(name)), Qt::Key_Return);
    settle();
}

inline std::vector<EntryAccept> entryAccepts()
{
    return {
        {"the class master", "mnuStudentMastercreation(0)",
         [](QWidget *w, MsgScript &) { retypeBox(w, "Text2", "LKG"); }, "Class",
         "SELECT COUNT(*) FROM Class WHERE Class = 'LKG'"},
        {"the city master", "mnuStudentMastercreation(4)",
         [](QWidget *w, MsgScript &) { // the state first: leaving its box looks it up
             retypeBox(w, "Text12", "KERALA");
             retypeBox(w, "Text2", "KOCHI");
         },
         "State", "SELECT COUNT(*) FROM City WHERE City = 'KOCHI'"},
        {"the fee months", "mnuFeeMasterCreation(1)",
         [](QWidget *w, MsgScript &) { // the name last: leaving a date box checks it in the year
             retypeBox(w, "MaskEdBox1", "01082024");
             retypeBox(w, "MaskEdBox2", "31082024");
             retypeBox(w, "MaskEdBox3", "10082024");
             retypeBox(w, "Text2", "AUGUST");
         },
         "Dt", "SELECT COUNT(*) FROM FeeMonth WHERE FeeMonthname = 'AUGUST'"},
        {"the money receipt", "mnuMreceipt(0)",
         [](QWidget *w, MsgScript &msgs) { // the pupil, then her admission fee taken whole
             auto *pupil = find<QLineEdit>(w, QStringLiteral("Text12"));
             focus(pupil);
             typeInto(pupil, QStringLiteral("DEVI"));
             pressKey(pupil, Qt::Key_Return);
             settle();
             auto *dues = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid2"));
             focus(dues);
             dues->setRow(1);
             dues->setCol(5);
             msgs.yes(); // the fee head window's Accept
             whenModal(QStringLiteral("frmFeeheadAdjust"),
                       [](QWidget *m) { click(find<QPushButton>(m, QStringLiteral("Command1"))); });
             pressKey(dues, Qt::Key_F3);
             settle();
             EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Accept  !!!\rAre you Sure ?")});
             msgs.clear();
         },
         "Dt", "SELECT COUNT(*) FROM [Money] WHERE Admissionno = 31",
         [](db::Connection &cnn) { // a pupil who owes her admission fee, posted to her account
             cnn.execScript(QStringLiteral(
                 "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (531, 'ADMISSION FEE', '5'), (1031, 'DEVI', '3');"
                 "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode, Wardtype, "
                 "  Admissiondate, Transfer) VALUES (31, 'DEVI', 1, 1, 31, 1031, 'G', '2024-04-01', 0);"
                 "INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (31, 30000, 0);"
                 "INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (31, 531, 30000, 0);"
                 "INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount) "
                 "  VALUES ('SFEE31', '2024-04-01', 'FEE31', 1031, 30000);"));
         },
         "Print !!!\rAre you Sure ?", true},
        {"the voucher entry", "mnumultivoucher(0)",
         [](QWidget *w, MsgScript &) { // a cash receipt of rent, on the year's date of today
             for (auto *b : w->findChildren<QPushButton *>())
                 if (b->objectName().startsWith(QLatin1String("Command7_"))
                     && b->text().startsWith(QLatin1String("CASH RECEIPT [")))
                     click(b);
             retypeBox(w, "Text23", "CASH");
             retypeBox(w, "Text5", "RENT");
             auto *amount = find<QLineEdit>(w, QStringLiteral("Text6"));
             focus(amount);
             amount->setReadOnly(false);
             retypeBox(w, "Text6", "100");
             click(find<QPushButton>(w, QStringLiteral("Command1")));
             settle();
         },
         "Dt", "SELECT COUNT(*) FROM Voucher WHERE Mno = 'CRV1'",
         [](db::Connection &cnn) {
             cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (7, 'RENT', 5)"));
         },
         "Print ???\rAre You Sure ?"},
        {"the admission", "mnuAdmission(0)",
         [](QWidget *w, MsgScript &) { // admitted today, in the year
             enterBox(w, "Text43", "2024-25");
             enterBox(w, "Text44", "ENGLISH");
             enterBox(w, "Text45", "UKG");
             retypeBox(w, "Text5", "GITA");
             auto *birth = find<QLineEdit>(w, QStringLiteral("MaskEdBox2"));
             focus(birth);
             birth->selectAll();
             QTest::keyClick(birth, Qt::Key_Backspace);
             birth->setCursorPosition(0);
             QTest::keyClicks(birth, QStringLiteral("02032019"));
             enterBox(w, "Text47", "f");
             retypeBox(w, "Text10", "HARI");
         },
         "Dt", "SELECT COUNT(*) FROM Admission WHERE Studentname = 'GITA'",
         [](db::Connection &cnn) {
             cnn.execScript(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
                                           "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH');"
                                           "INSERT INTO Class (Classcode, Class) VALUES (7, 'UKG');"));
         }},
        {"the hostel", "mnuHostalMasterCreation(0)", // is its name another's?
         [](QWidget *w, MsgScript &) { retypeBox(w, "Text2", "HILL VIEW"); }, "Hostal",
         "SELECT COUNT(*) FROM Hostal WHERE Hostalname = 'HILL VIEW'"},
        {"the bus stop", "mnuTransportMasterCreation(1)", // is its name another's?
         [](QWidget *w, MsgScript &) {
             retypeBox(w, "Text2", "MARKET");
             retypeBox(w, "Text12", "150.00");
         },
         "Busstop", "SELECT COUNT(*) FROM Busstop WHERE Busstop = 'MARKET'"},
        {"the author", "mnuLibMastercreation(1)", // is the name another's?
         [](QWidget *w, MsgScript &) { retypeBox(w, "Text2", "R K NARAYAN"); }, "Author",
         "SELECT COUNT(*) FROM Author WHERE Authorname = 'R K NARAYAN'"},
        {"the exam", "mnuExammastercreation(0)", // is its name another's?
         [](QWidget *w, MsgScript &) {
             retypeBox(w, "Text2", "HALF YEARLY");
             enterBox(w, "Text12", "TERM I");
         },
         "Exam", "SELECT COUNT(*) FROM Exam WHERE Examname = 'HALF YEARLY'",
         [](db::Connection &cnn) {
             cnn.exec(QStringLiteral("INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (1, 'TERM I')"));
         }},
        {"the employee", "mnuEmployeemenu(0)", // is the joining date in the year, the name another's?
         [](QWidget *w, MsgScript &) { // joined today; the religion and caste looked up by Enter
             retypeBox(w, "Text2", "RAVI KUMAR");
             auto *birth = find<QLineEdit>(w, QStringLiteral("MaskEdBox2"));
             focus(birth);
             birth->selectAll();
             QTest::keyClick(birth, Qt::Key_Backspace);
             birth->setCursorPosition(0);
             QTest::keyClicks(birth, QStringLiteral("15081990"));
             retypeBox(w, "Text47", "MALE");
             enterBox(w, "Text49", "HINDU");
             enterBox(w, "Text48", "NAIR");
             retypeBox(w, "Text36", "MARRIED");
         },
         "Dt", "SELECT COUNT(*) FROM Empmaster WHERE Empname = 'RAVI KUMAR'",
         [](db::Connection &cnn) {
             cnn.execScript(QStringLiteral("INSERT INTO Religion (ReligionCode, Religion) VALUES (1, 'HINDU');"
                                           "INSERT INTO Caste (CasteCode, Caste) VALUES (1, 'NAIR');"));
         }},
    };
}

// The texts of a screen's boxes, by name: what the clerk typed, to compare after a save
// that must refuse nothing of it.
inline QStringList boxTexts(QWidget *screen)
{
    QStringList out;
    for (QLineEdit *b : screen->findChildren<QLineEdit *>())
        if (b->isVisible() && !b->objectName().isEmpty())
            out << b->objectName() + QLatin1Char('=') + b->text();
    out.sort();
    return out;
}

} // namespace raridi::test
