// The Student Admission screen through its widgets: a clerk's new admission from the
// menu, the refusals of Accept, a stored admission shown by its number, deleting it,
// the F2 list and an admission opened from its document reference.
#include "StudentsFixture.h"

#include "support/LooseFigures.h"
#include "exams/ModResult.h"
#include "library/ModAuthorPublisher.h"
#include "students/ModSAttendance.h"
#include "students/FrmAdmission.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "support/BooksCheck.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace raridi;
using namespace raridi::students;
using raridi::test::find;

namespace raridi::test {
namespace {

// Drives the screen as a clerk would: boxes and buttons are found by object name, keys are typed
// into them, and the outcome is read from the widgets, the message texts and the tables.
class AdmissionScreenTest : public StudentsTest {
protected:
    QWidget *openScreen() { return openMenuScreen(kAdmissionMenuKey); }
    static QString text(QWidget *w, const char *name) { return find<QLineEdit>(w, name)->text(); }
    // The object name of the focused widget, or an empty string when nothing has the focus, so a
    // lost focus fails a comparison instead of dereferencing null.
    static QString focusName()
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // The fields Accept demands, typed as a clerk would (class and roll come with the
    // class chosen from the list).
    static void typeStudent(QWidget *w, const QString &name)
    {
        // Choosing the class also brings its code and a proposed roll number, so this one entry
        // fills three of the fields Accept looks at.
        enter(w, "Text45", QStringLiteral("ii"));
        retype(w, "Text5", name);
        // The date box is emptied and the cursor set to its start before the digits go in. Tests
        // call this helper repeatedly on one screen, and a date left from the last call would
        // otherwise mix with the new one.
        auto *birth = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        focus(birth);
        birth->selectAll();
        QTest::keyClick(birth, Qt::Key_Backspace);
        birth->setCursorPosition(0);
        QTest::keyClicks(birth, QStringLiteral("02032018"));
        enter(w, "Text47", QStringLiteral("f"));
        retype(w, "Text10", QStringLiteral("ram lal"));
    }
    // The answer is queued before the click because the question is put while the click is still
    // running. Tests of a refusal that comes before the question press Command2 themselves,
    // leaving no unused answer behind.
    void accept(QWidget *w, bool yes = true)
    {
        msgs.answer(yes);
        click(find<QPushButton>(w, "Command2"));
    }

    // The scripted message boxes: answers go in ahead and the texts shown are kept in order.
    // GoogleTest builds a new fixture object for each test, so the record starts empty every time.
    MsgScript msgs;
};

// Follows one admission through its whole course: proposed values, typed fields, fee and document
// lines, a declined and a confirmed Accept, the rows written, the cleared screen, and the stored
// admission recalled. The later steps rely on the earlier ones, so their order matters.
TEST_F(AdmissionScreenTest, ClerkAdmitsAStudentWithFeesAndDocumentsAndMovesOn)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // No admission is stored yet, so the number proposed is 1.
    EXPECT_EQ(text(w, "Text1"), "1");
    EXPECT_EQ(text(w, "Text43"), "2024-25");
    EXPECT_EQ(text(w, "Text44"), "ENGLISH");
    EXPECT_EQ(text(w, "Text2"), "1/2024");
    EXPECT_EQ(text(w, "Text60"), "504");
    EXPECT_EQ(focusName(), "Text45"); // session and medium come from the settings
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");

    // Typed in small letters throughout; the checks after it show the boxes turning the text into
    // capitals and "f" into FEMALE.
    typeStudent(w, QStringLiteral("asha devi"));
    EXPECT_EQ(text(w, "Text45"), "II");
    EXPECT_EQ(text(w, "Text20"), "2");
    EXPECT_EQ(text(w, "Text35"), "1"); // the class's first roll number
    EXPECT_EQ(text(w, "Text47"), "FEMALE");
    enter(w, "Text51", QStringLiteral("7"));
    EXPECT_EQ(text(w, "Text51"), "SHILLONG");

    // A fee line by the fee head's code, and a document.
    enter(w, "Text59", QStringLiteral("501"));
    EXPECT_EQ(text(w, "Text59"), "TUITION FEE");
    // One decimal typed, two shown: 1500.5 stands in the grid and in the total as 1500.50.
    retype(w, "Text17", QStringLiteral("1500.5"));
    click(find<QPushButton>(w, "Command22"));
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Row 0 of the grid is its heading, so one fee line makes two rows and an empty grid has one.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "TUITION FEE");
    EXPECT_EQ(g->TextMatrix(1, 1), "1500.50");
    EXPECT_EQ(find<QLabel>(w, "Label12")->text(), "1500.50");
    enter(w, "Text58", QStringLiteral("birth certificate"));
    click(find<QPushButton>(w, "Command20"));
    EXPECT_EQ(find<QListWidget>(w, "List1")->count(), 1);

    // The ward type Project shows the project box.
    EXPECT_FALSE(find<QLineEdit>(w, "Text85")->isVisible());
    click(find<QWidget>(w, "Option3"));
    EXPECT_TRUE(find<QLineEdit>(w, "Text85")->isVisible());
    // Back to the first ward type, so the admission saved below is not a Project one.
    click(find<QWidget>(w, "Option1"));

    // The history is typed as is, over lines.
    auto *history = find<QPlainTextEdit>(w, "Text74");
    focus(history);
    // Unlike the name boxes this one keeps small letters, and Return starts a new line instead of
    // moving on. The focus check below and the "\n" in the stored text both depend on that.
    QTest::keyClicks(history, QStringLiteral("asthma"));
    QTest::keyClick(history, Qt::Key_Return);
    QTest::keyClicks(history, QStringLiteral("in 2020"));
    EXPECT_EQ(QApplication::focusWidget(), history);

    // Answering No writes nothing and leaves the form filled, so the second accept saves the same
    // input without retyping.
    accept(w, false);
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
    accept(w);
    EXPECT_EQ(msgs.texts().last(), "Accept  !!!\rAre you Sure ?");

    // The row holds codes where the screen showed names: class II is stored as 2, FEMALE as F and
    // SHILLONG as 7. Joining the columns into one string lets a single comparison cover them.
    EXPECT_EQ(column("SELECT Studentname || '|' || Classcode || '|' || Rollno || '|' || Sex || '|' || Fathername || "
                     "'|' || City FROM Admission"),
              QStringList({"ASHA DEVI|2|1|F|RAM LAL|7"}));
    EXPECT_EQ(column("SELECT Fee FROM AdmissionFeedetail WHERE Admissionno = 1"), QStringList({"501"}));
    EXPECT_EQ(column("SELECT HISTORYOFDISORDER FROM Admission"), QStringList({"asthma\nin 2020"}));
    // The document was typed by its name and is stored by its number, 1.
    EXPECT_EQ(column("SELECT Document FROM Documentdetail WHERE Admissionno = 1"), QStringList({"1"}));

    // The next number, with the date, session and medium kept.
    EXPECT_EQ(text(w, "Text1"), "2");
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, "MaskEdBox1")->Text(), "15/06/2024");
    EXPECT_EQ(text(w, "Text43"), "2024-25");
    EXPECT_EQ(text(w, "Text44"), "ENGLISH");
    EXPECT_EQ(text(w, "Text5"), "");
    // Only the heading row is left: the fee lines of the saved admission do not run on into the
    // next.
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->Rows(), 1);
    EXPECT_EQ(focusName(), "Text45");

    // The stored one comes back by its number.
    retype(w, "Text1", QStringLiteral("1"));
    // The caption tells the two states of the screen apart: "&Accept" for a number not yet stored,
    // "&Modify" for a stored admission.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(text(w, "Text5"), "ASHA DEVI");
    EXPECT_EQ(text(w, "Text51"), "SHILLONG");
    EXPECT_EQ(find<QListWidget>(w, "List1")->item(0)->text(), "BIRTH CERTIFICATE");
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->TextMatrix(1, 1), "1500.50");
}

// Empties one demanded field at a time on an otherwise complete form and expects its message with
// the focus put back in its box. The dates and the admission number follow, with more than one bad
// value for each.
TEST_F(AdmissionScreenTest, AcceptRefusesEachMissingFieldInOrder)
{
    // One turn of the loop: the box to empty, the message expected and the box that must then have
    // the focus.
    struct Case {
        const char *box;
        const char *message;
        const char *focus;
    };
    const Case cases[] = {
        {"Text2", "Please Enter Registration No. ???", "Text2"},
        {"Text43", "Please Enter Session Name ???", "Text43"},
        {"Text44", "Please Enter Language Medium ???", "Text44"},
        {"Text45", "Please Enter Class Name ???", "Text45"},
        {"Text35", "Please Enter Roll No. ???", "Text35"},
        {"Text5", "Please Enter Student Name ???", "Text5"},
        {"Text47", "Please Enter Sex ???", "Text47"},
        {"Text10", "Please Enter Father Name ???", "Text10"},
    };
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // Typing the student again in every turn refills what the last turn emptied, so one field
        // alone is missing. The roll number comes back with the class.
        typeStudent(w, QStringLiteral("asha"));
        find<QLineEdit>(w, c.box)->clear();
        // Exactly one more message proves that the refusal came before the "Are you Sure"
        // question; had the question been put as well, the count would rise by two.
        const int before = int(msgs.texts().size());
        click(find<QPushButton>(w, "Command2"));
        ASSERT_EQ(int(msgs.texts().size()), before + 1);
        EXPECT_EQ(msgs.texts().last(), QString::fromLatin1(c.message));
        EXPECT_EQ(focusName(), c.focus);
        // typeStudent does not touch the registration number, session or medium, so these three
        // are put back by hand. Left blank, they would be refused again in the next turn in place
        // of the field meant.
        if (QString::fromLatin1(c.box) == QLatin1String("Text2"))
            find<QLineEdit>(w, "Text2")->setText(QStringLiteral("1/2024"));
        if (QString::fromLatin1(c.box) == QLatin1String("Text43"))
            enter(w, "Text43", QStringLiteral("1"));
        if (QString::fromLatin1(c.box) == QLatin1String("Text44"))
            enter(w, "Text44", QStringLiteral("1"));
    }
    // The admission date: blank, then outside the financial year.
    auto *date = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
    // The fixture's financial year runs from 01/04/2024 to 31/03/2025, so 01/01/2023 is a valid
    // date that lies before it.
    for (const auto &[typed, message] : {std::pair{"", "Please Enter Admission Date !!!"},
                                         std::pair{"01/01/2023", "Date Must Be Between 01/04/2024 And 31/03/2025 ???"}}) {
        typeStudent(w, QStringLiteral("asha"));
        date->setText(QString::fromLatin1(typed));
        click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs.texts().last(), QString::fromLatin1(message));
        EXPECT_EQ(focusName(), "MaskEdBox1");
    }
    // A good date again, so that what Accept refuses next is the number and not the date.
    date->setText(QStringLiteral("15/06/2024"));
    // The number box: empty, zero, not whole.
    for (const auto &[number, message] : {std::pair{"", "Please Enter Admission No. ???"},
                                          std::pair{"0", "Admission No. Cannot Be Zero !!!"},
                                          std::pair{"1.5", "Please Enter A Valid Admission No. ???"}}) {
        // The student goes in first and the number last, set directly without Enter, so the text
        // under test is what stands in the box when Accept is pressed.
        typeStudent(w, QStringLiteral("asha"));
        find<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(number));
        click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs.texts().last(), QString::fromLatin1(message));
        EXPECT_EQ(focusName(), "Text1");
    }
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
}

// Puts each text of kLooseTexts into both income boxes in turn, expecting a refusal that names the
// box by its caption. A proper amount is then saved to show how it is stored.
TEST_F(AdmissionScreenTest, TheParentsIncomesAreReadWholeOrRefusedByName)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    typeStudent(w, QStringLiteral("asha"));
    for (const auto &[name, caption] : {std::pair{"Text69", "Father's Inc. P.A."}, std::pair{"Text70", "Mother's Inc. P.A."}})
        for (const char *typed : kLooseTexts) {
            SCOPED_TRACE(std::string(name) + " " + typed);
            find<QLineEdit>(w, name)->setText(QString::fromLatin1(typed));
            const int before = int(msgs.texts().size());
            click(find<QPushButton>(w, "Command2"));
            ASSERT_EQ(int(msgs.texts().size()), before + 1); // the message alone, no failure after it
            EXPECT_EQ(msgs.texts().last(),
                      looseTextMessage(Figure::Amount, QString::fromLatin1(caption), QString::fromLatin1(typed)));
            EXPECT_EQ(focusName(), name);
            // Cleared after its turn, so the father's income cannot be the one refused while the
            // mother's is tried.
            find<QLineEdit>(w, name)->clear();
        }
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
    // Amounts are stored in hundredths of a rupee: 120000.5 becomes 12000050. The mother's income,
    // left blank, is stored as 0.
    find<QLineEdit>(w, "Text69")->setText(QStringLiteral("120000.5"));
    accept(w);
    EXPECT_EQ(column("SELECT FatherAnnualincome || '|' || MotherAnnualincome FROM Admission"),
              QStringList{"12000050|0"});
}

// Declines the question once and then confirms it. After the deletion the screen stays open as a
// blank new admission, seen by the empty name and the "&Accept" caption.
TEST_F(AdmissionScreenTest, DeleteTurnsTheNumberBackIntoANewAdmission)
{
    admit(QStringLiteral("ASHA"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // ASHA holds number 1, so the screen opens on 2 and her admission has to be called up before
    // it can be deleted.
    EXPECT_EQ(text(w, "Text1"), "2");
    retype(w, "Text1", QStringLiteral("1"));
    EXPECT_EQ(text(w, "Text5"), "ASHA");

    msgs.no();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(rows(QStringLiteral("Admission")), 1);
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts().last(), "Delete  !!!\rAre you Sure ?");
    EXPECT_EQ(rows(QStringLiteral("Admission")), 0);
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(text(w, "Text5"), "");
}

// NEHA, admitted by mistake into II-A beside RAVI, is marked on the class's two attendance
// sheets, an exam result sheet and a regular test result sheet, and has no receipt or
// bill. Delete names those sheets in its question; No keeps her; Yes deletes her with
// her own lines, the sheets keeping RAVI's lines with their counts and stamps moved, and
// nothing is left naming her. A pupil whose library card names her is still kept by it.
TEST_F(AdmissionScreenTest, AMistakenAdmissionIsDeletedWithHerOwnAttendanceAndMarks)
{
    // The exam and library areas' records, as the program registers them.
    exams::addResultReferences();
    library::registerLibraryReferences();
    // The declarators are evaluated from left to right, so RAVI, NEHA and SITA are admitted in
    // that order. The rest of the test uses the returned numbers instead of fixed ones.
    const qint64 ravi = admit(QStringLiteral("RAVI")), neha = admit(QStringLiteral("NEHA")),
                 sita = admit(QStringLiteral("SITA"));
    // SITA is in section B: the sheets are II-A's.
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B')"));
    // Moved straight in the table. With SITA out of section 1, filling a sheet for class 2 and
    // section 1 gives two pupils, RAVI and NEHA.
    cnn().exec(QStringLiteral("UPDATE Admission SET Sectioncode = 2 WHERE Admissionno = ?"), {sita});
    // The sheet number is the day less 16, so 17 June makes sheet 1 and 18 June sheet 2, the
    // numbers the delete question must name.
    for (int day : {17, 18}) {
        AttendanceSheet a;
        a.number = QString::number(day - 16);
        a.serialDate = a.attendanceDate = QStringLiteral("%1/06/2024").arg(day);
        a.className = QStringLiteral("II");
        a.classCode = QStringLiteral("2");
        a.sectionCode = QStringLiteral("1");
        a.rows = FillAttendanceStudents(cnn(), 2, 1);
        // Stops here if SITA were still on the sheet, since the item counts checked after the
        // deletion would no longer mean anything.
        ASSERT_EQ(a.rows.size(), 2u);
        ASSERT_EQ(SaveAttendanceSheet(cnn(), a, true).status, AttendanceOutcome::Saved);
    }
    // Both result sheets claim two items, matching the two lines inserted for each below, and
    // carry known stamps, 41 and 71, so that a change to either can be seen.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Result (Resultno, noofitems, Sessionno, Examno, Classcode, Subcode, Sectioncode, Changestamp) "
        "VALUES (4, 2, 1, 1, 2, 1, 1, 41);"
        "INSERT INTO TestResult (TestResultno, noofitems, Sessionno, RegularTestno, Classcode, Subcode, Sectioncode, "
        "Changestamp) VALUES (7, 2, 1, 1, 2, 1, 1, 71)"));
    for (const qint64 pupil : {ravi, neha}) {
        cnn().exec(QStringLiteral("INSERT INTO Resultdetail (Resultno, Admissionno, Obtained) VALUES (4, ?, 60)"), {pupil});
        cnn().exec(QStringLiteral("INSERT INTO TestResultdetail (TestResultno, Admissionno, Obtained) VALUES (7, ?, 8)"),
                   {pupil});
    }
    cnn().exec(QStringLiteral("INSERT INTO Library (Cardno, Admissionno) VALUES (1, ?)"), {sita});
    // UNION ALL keeps equal values, where UNION would fold them into one. There must be one stamp
    // for each of the four sheets so that the lists taken before and after can be compared place
    // by place.
    const auto stamps = [&] {
        return column(QStringLiteral("SELECT Changestamp FROM SAttendance UNION ALL SELECT Changestamp FROM Result "
                                     "UNION ALL SELECT Changestamp FROM TestResult"));
    };
    const QStringList stampsBefore = stamps();
    // One query over the three kinds of sheet, naming the lines a pupil stands on. Each part has
    // its own placeholder, so the pupil's number is passed three times.
    const QString naming = QStringLiteral(
        "SELECT 'attendance ' || Sno FROM SAttendancedetail WHERE Admissionno = ? UNION ALL SELECT 'result ' || "
        "Resultno FROM Resultdetail WHERE Admissionno = ? UNION ALL SELECT 'test ' || TestResultno FROM "
        "TestResultdetail WHERE Admissionno = ?");

    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QString::number(neha));
    ASSERT_EQ(text(w, "Text5"), "NEHA");
    // The sheets are named by kind with their numbers, ahead of the usual delete question, so the
    // clerk reads what goes before answering.
    const QString question = QStringLiteral(
        "Student NEHA Is Marked On Attendance Sheet No 1, 2, Exam Result Sheet No 4 And Regular Test Result Sheet No 7: "
        "Her Lines There Are Deleted With Her\rDelete  !!!\rAre you Sure ?");
    msgs.no();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts().last(), question);
    EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {neha}), 1);
    // Four lines still name her after No: two attendance sheets, one exam result and one test
    // result.
    EXPECT_EQ(column(naming, {neha, neha, neha}).size(), 4);

    // Cleared so that the list can be compared as a whole: the question must be the one message,
    // with nothing said after the Yes.
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts(), QStringList{question});
    EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {neha}), 0);
    EXPECT_EQ(column(naming, {neha, neha, neha}), QStringList{}) << "nothing is left naming her";
    EXPECT_EQ(column(naming, {ravi, ravi, ravi}), QStringList({"attendance 1", "attendance 2", "result 4", "test 7"}));
    // Each sheet falls from two items to one, RAVI's. UNION ALL matters here again, as the four
    // equal counts would otherwise come back as a single row.
    EXPECT_EQ(column(QStringLiteral("SELECT Nitem FROM SAttendance UNION ALL SELECT noofitems FROM Result "
                                    "UNION ALL SELECT noofitems FROM TestResult")),
              QStringList({"1", "1", "1", "1"}));
    // The stamp has to move with the lines, so that a sheet's stamp tells its state with her from
    // its state without her.
    const QStringList stampsAfter = stamps();
    ASSERT_EQ(stampsAfter.size(), stampsBefore.size());
    for (int i = 0; i < stampsAfter.size(); ++i)
        EXPECT_NE(stampsAfter[i], stampsBefore[i]) << "sheet " << i << " keeps the stamp of its lines with her";
    // The last five entries are compared in order: the four sheets as modified and then the
    // admission as deleted. The slice leaves out what the setup logged before.
    EXPECT_EQ(auditRows().mid(auditRows().size() - 5),
              QStringList({"Student Attendance|1|Modified", "Student Attendance|2|Modified", "Exam Result|4|Modified",
                           "RegularTest TestResult|7|Modified", "Admission|" + QString::number(neha) + "|Deleted"}));

    // The other kinds of record keep their pupil as before.
    retype(w, "Text1", QString::number(sita));
    ASSERT_EQ(text(w, "Text5"), "SITA");
    // The library card stops the deletion before the question. No new answer is scripted, and the
    // refusal must be the one text in the cleared list.
    msgs.clear();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts(), QStringList{"Student Admission In Use By Library Member Record, Delete Not Allowed ???"});
    EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {sita}), 1);
}

// Walks stored numbers from the number box in two ways, by picking from the F2 list and by the
// page keys. Both ends are tried to show that the keys stop there and do not wrap round.
TEST_F(AdmissionScreenTest, F2ListPicksAnAdmissionAndPageKeysWalkTheNumbers)
{
    admit(QStringLiteral("ASHA"));
    admit(QStringLiteral("BINA"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    auto *number = find<QLineEdit>(w, "Text1");
    EXPECT_EQ(number->text(), "3");
    focus(number);
    pressKey(number, Qt::Key_F2);
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    ASSERT_TRUE(list->isVisible());
    // The heading and two admissions make three rows, so row 2 is BINA, with the name in column 2.
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->TextMatrix(2, 2), "BINA");
    // Selecting the row changes nothing by itself; Return on the list takes it, fills the screen
    // and closes the list.
    list->setCurrentCell(2, 0);
    pressKey(list, Qt::Key_Return);
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(text(w, "Text5"), "BINA");
    EXPECT_FALSE(list->isVisible());

    pressKey(number, Qt::Key_PageUp);
    EXPECT_EQ(number->text(), "1");
    pressKey(number, Qt::Key_PageUp); // the first stays
    EXPECT_EQ(number->text(), "1");
    pressKey(number, Qt::Key_PageDown);
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(text(w, "Text5"), "BINA");
    pressKey(number, Qt::Key_PageDown); // the last stays
    EXPECT_EQ(number->text(), "2");
    // Insert: the next free number, as a new admission.
    pressKey(number, Qt::Key_Insert);
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(text(w, "Text5"), "");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}

// Opens admission 1 by its document reference while the menu's own screen is half filled. The two
// must be separate windows with separate input.
TEST_F(AdmissionScreenTest, DocumentOpenerShowsTheAdmissionWhileTheMenuScreenKeepsItsInput)
{
    admit(QStringLiteral("ASHA"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text5", QStringLiteral("typed"));
    // Copied out of the window while it is open, because the timer's code closes it before
    // openDocument returns.
    QString shown, caption;
    // openDocument runs its window to the end before it returns, so the check is queued first and
    // fires inside that call. Queued afterwards it would come too late, with nobody to close the
    // window.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FrmAdmission *>(top); f && f->mode() == 1) {
                shown = f->findChild<QLineEdit *>(QStringLiteral("Text5"))->text();
                caption = f->findChild<QPushButton *>(QStringLiteral("Command2"))->text();
                f->close();
            }
    });
    ASSERT_TRUE(ui::ScreenRegistry::instance().openDocument(QStringLiteral("ADM"), QStringLiteral("ADM::1"), w, 1));
    EXPECT_EQ(shown, "ASHA");
    EXPECT_EQ(caption, "&Modify");
    // What was typed in the menu screen is still there, in capitals, and not replaced by ASHA from
    // the other window.
    EXPECT_EQ(text(w, "Text5"), "TYPED");
}

// Ctrl+D in the fee box loads the fee lines set up for the class chosen. A class without a
// structure of its own gets the lines of class 0.
TEST_F(AdmissionScreenTest, CtrlDLoadsTheClassFeeStructureOrClassZeros)
{
    // Structure 1 belongs to class 0 and structure 2 to class 2. Class III is given none, which is
    // what brings in class 0's lines.
    cnn().exec(QStringLiteral("INSERT INTO Admfeestruct (Sno, Class, Nitems) VALUES (1, 0, 1), (2, 2, 2)"));
    // Each line is its id, its structure, the fee head and the amount in rupees. Structure 2 has
    // 1500 and 500, hence the 2000.00 expected for class II; structure 1 has the single 500.
    const int lines[3][4] = {{1, 1, 502, 500}, {2, 2, 501, 1500}, {3, 2, 503, 500}};
    for (const auto &l : lines)
        cnn().exec(QStringLiteral("INSERT INTO Admfeestructdetail (Lineid, Sno, Feeno, Amount) VALUES (?, ?, ?, ?)"),
                   {l[0], l[1], l[2], Money::fromRupees(l[3])});
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
    struct Case {
        const char *cls;
        QStringList fees;
        const char *total;
    };
    const Case cases[] = {{"II", {"TUITION FEE", "COMPUTER FEE"}, "2000.00"}, {"III", {"ADMISSION FEE"}, "500.00"}};
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // Both classes are tried on one screen without clearing it, so the second turn also shows that
    // loading replaces the lines already there: III ends with one line and 500.00, not three and
    // 2500.00.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cls);
        enter(w, "Text45", QString::fromLatin1(c.cls));
        auto *fee = find<QLineEdit>(w, "Text59");
        focus(fee);
        pressKey(fee, Qt::Key_D, Qt::ControlModifier);
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        QStringList names;
        // Starts at 1 to pass over the heading row.
        for (int r = 1; r < g->Rows(); ++r)
            names << g->TextMatrix(r, 0);
        EXPECT_EQ(names, c.fees);
        EXPECT_EQ(find<QLabel>(w, "Label12")->text(), QString::fromLatin1(c.total));
    }
}

// Takes a picture through the file dialog, saves it with the admission and calls the admission up
// again to see it return from the database.
TEST_F(AdmissionScreenTest, PhotoFromTheFileDialogIsStoredWithTheAdmission)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    QImage img(300, 400, QImage::Format_RGB32);
    img.fill(QColor(20, 120, 200));
    const QString path = tempDir() + QStringLiteral("/student.jpg");
    // A real JPEG is written first, since the screen reads the file whose path the dialog returns.
    ASSERT_TRUE(img.save(path, "JPG"));
    FileDialogScript files;
    // The path is queued before the click because the file dialog is asked for while the click is
    // being handled.
    files.answer(path);
    click(find<QPushButton>(w, "Command12"));
    // Choosing a file ticks the photo box by itself; the clerk does not have to.
    EXPECT_TRUE(find<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_FALSE(find<QLabel>(w, "Image2")->pixmap().isNull());
    typeStudent(w, QStringLiteral("asha"));
    accept(w);
    // The picture is stored as a row in Spic, checked apart from the screen so that a picture
    // merely left on display cannot pass for a saved one.
    EXPECT_EQ(rows(QStringLiteral("Spic")), 1);
    // Shown again, the photo comes back.
    retype(w, "Text1", QStringLiteral("1"));
    EXPECT_FALSE(find<QLabel>(w, "Image2")->pixmap().isNull());
}

TEST_F(AdmissionScreenTest, LookupBoxesResolveCodesAndNamesAndAnEmptiedBoxDropsItsCode)
{
    // "box" takes what is typed and must then show "shown", while the box named by "code" must
    // hold "codeAfter". "next" is where Enter leaves the focus.
    struct Case {
        const char *box, *code, *typed, *shown, *codeAfter, *next;
    };
    // Enter on a resolved box skips its "+" and goes to the box's next field.
    // "3" names the class of code 3 even where another class is named "3"; with no class
    // of code 4, the class named "4" is found by its name.
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III'), (9, '3'), (10, '4')"));
    // Codes are tried before names: "3" gives III with code 3, not the class named "3" with code
    // 9, while "4" matches no code and so finds the class named "4", code 10.
    const Case cases[] = {
        {"Text45", "Text20", "3", "III", "3", "Text46"},
        {"Text45", "Text20", "4", "4", "10", "Text46"},
        {"Text45", "Text20", "2", "II", "2", "Text46"},             // a code
        {"Text51", "Text23", "shillong", "SHILLONG", "7", "Text52"}, // a name in another case
        {"Text52", "Text24", "3", "MEGHALAYA", "3", "Text8"},
        {"Text46", "Text21", "a", "A", "1", "Text35"},
    };
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        enter(w, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(w, c.box), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(w, c.code), QString::fromLatin1(c.codeAfter));
        EXPECT_EQ(focusName(), c.next);
        // Emptying the name must empty the code as well. A code left behind an empty box would
        // otherwise still be there to be saved.
        retype(w, c.box, QString());
        EXPECT_EQ(text(w, c.code), "");
    }
    // Gender completes a typed beginning.
    for (const auto &[typed, shown] : {std::pair{"m", "MALE"}, std::pair{"fe", "FEMALE"}}) {
        enter(w, "Text47", QString::fromLatin1(typed));
        EXPECT_EQ(text(w, "Text47"), QString::fromLatin1(shown));
        EXPECT_EQ(focusName(), "Text6"); // on to the address, the next box in reading order
    }
}

// The roll number is proposed when the class or section changes: the class box walked
// unchanged keeps the roll number the clerk typed, and Accept stores it.
TEST_F(AdmissionScreenTest, AClassWalkedUnchangedKeepsTheRollNumberTyped)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    typeStudent(w, QStringLiteral("asha"));
    ASSERT_EQ(text(w, "Text35"), "1");
    // Any number other than the proposed 1 would do: if the class proposed again, the 9 would be
    // overwritten and the checks below would show it.
    retype(w, "Text35", QStringLiteral("9"));
    focus(find<QLineEdit>(w, "Text45"));
    pressKey(find<QLineEdit>(w, "Text45"), Qt::Key_Return);
    EXPECT_EQ(focusName(), "Text46");
    EXPECT_EQ(text(w, "Text35"), "9") << "Enter on the unchanged class";
    // Goes back up to the class and leaves it by Tab this time, so both ways out of an unchanged
    // class box are covered.
    pressKey(find<QLineEdit>(w, "Text46"), Qt::Key_Up);
    pressKey(find<QLineEdit>(w, "Text45"), Qt::Key_Tab);
    EXPECT_EQ(text(w, "Text35"), "9") << "the unchanged class left";
    accept(w);
    EXPECT_EQ(column("SELECT Classcode || '|' || Rollno FROM Admission"), QStringList({"2|9"}));

    // Another class proposes its own next roll number.
    typeStudent(w, QStringLiteral("bina"));
    // The proposal follows the highest roll number of the class: II now holds 9, so 10 is offered,
    // while III has no pupil and starts at 1.
    EXPECT_EQ(text(w, "Text35"), "10");
    enter(w, "Text45", QStringLiteral("iii"));
    EXPECT_EQ(text(w, "Text35"), "1");

    // A stored admission shown: walking its class keeps its roll number.
    retype(w, "Text1", QStringLiteral("1"));
    ASSERT_EQ(text(w, "Text5"), "ASHA");
    ASSERT_EQ(text(w, "Text35"), "9");
    // The same walk on a stored admission, where a fresh proposal would give the pupil another
    // roll number at the next save.
    focus(find<QLineEdit>(w, "Text45"));
    pressKey(find<QLineEdit>(w, "Text45"), Qt::Key_Return);
    EXPECT_EQ(focusName(), "Text46");
    EXPECT_EQ(text(w, "Text35"), "9") << "the stored class walked";
}

// A roll number the clerk types is his: another pupil of the section who has it is
// named and the admission is not saved. The number the screen proposed moves on past one
// that another desktop gave meanwhile, and the save says the number it gave, the
// pupil's form showing it while the words stand.
TEST_F(AdmissionScreenTest, ATypedRollNumberOfAnotherPupilIsRefusedAndAProposedOneMovesOn)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    typeStudent(w, QStringLiteral("asha"));
    ASSERT_EQ(text(w, "Text35"), "1");
    // Another desktop admits into the class meanwhile, under roll number 1.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Rollno, Transfer) "
                              "VALUES (40, 'MEENA', 2, 1, 0)"));
    // The value is the same 1 that was proposed, but typing it makes it the clerk's own choice. It
    // is therefore refused when taken, where a proposed number would move on.
    retype(w, "Text35", QStringLiteral("1"));
    const int before = int(msgs.texts().size());
    accept(w);
    // Two messages, the question and then the refusal: the roll number is checked against the
    // table after the Yes, so a pupil admitted by then is found.
    ASSERT_EQ(int(msgs.texts().size()), before + 2);
    EXPECT_EQ(msgs.texts().last(), "Roll No. 1 Already Given To MEENA (Adm No. 40) ???");
    EXPECT_EQ(focusName(), "Text35");
    EXPECT_EQ(column("SELECT Admissionno FROM Admission"), QStringList({"40"}));

    // Proposed again by the class chosen; another desktop, on its own connection, takes it
    // while the Accept question stands.
    enter(w, "Text45", QStringLiteral("ii"));
    // MEENA holds 1, so the new proposal is 2. As it comes from the screen, the save below is free
    // to replace it.
    ASSERT_EQ(text(w, "Text35"), "2");
    // A connection of its own makes the second desktop's insert independent of the one the screen
    // works on.
    db::Connection other = db::Connection::open(dataFile());
    QString shownBeneath;
    // Reads the form at the moment the notice stands. Only the information box counts; the Accept
    // question comes earlier, while the form still shows the old number.
    msgs.whileShown([&](const MsgScript::Shown &b) {
        if (b.kind == ui::MsgKind::Information)
            shownBeneath = text(w, "Text5") + QLatin1Char('|') + text(w, "Text35");
    });
    // The extra step runs as the question is answered, so RITA takes roll number 2 after it was
    // proposed and before the save writes it. The save then gives 3.
    msgs.answer(true, [&] {
        other.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Rollno, Transfer) "
                                  "VALUES (41, 'RITA', 2, 2, 0)"));
    });
    click(find<QPushButton>(w, "Command2"));
    // The hook refers to local variables of this test and msgs outlives them, so it is taken off
    // as soon as it has served.
    msgs.whileShown({});
    EXPECT_EQ(msgs.texts().mid(msgs.count() - 2),
              QStringList({"Accept  !!!\rAre you Sure ?", "Saved with Roll No. 3: No. 2 was taken meanwhile"}));
    EXPECT_EQ(shownBeneath, "ASHA|3");
    EXPECT_EQ(column("SELECT Studentname || '|' || Rollno FROM Admission WHERE Admissionno = 1"), QStringList({"ASHA|3"}));
    // Then the screen moved on to the next admission.
    EXPECT_EQ(text(w, "Text1"), "42");
}

// A "+" beside a look-up box: a tab stop only while the box is blank; the master saved in
// its pop-up comes back as the box's name with its code, and Accept stores that code.
TEST_F(AdmissionScreenTest, QuickAddFillsTheLookupBoxWithTheSavedMaster)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    typeStudent(w, QStringLiteral("asha"));
    auto *plus = find<QPushButton>(w, "Command10");
    // TabFocus is one bit of the focus policy, so it is tested with a mask. It is set while the
    // caste box is blank and cleared once the box has a name.
    EXPECT_TRUE(plus->focusPolicy() & Qt::TabFocus);
    // Registered before the click because the pop-up is modal: the click does not return until it
    // closes, so the typing has to be done from inside.
    whenModal("FrmMasterEntry1", [&](QWidget *popup) {
        auto *name = find<QLineEdit>(popup, "Text2");
        focus(name);
        QTest::keyClicks(name, QStringLiteral("general"));
        msgs.yes();
        // Looked up beneath the pop-up, since the admission screen has a Command2 and a Command4
        // of its own. The save and the closing each get their own Yes.
        click(find<QPushButton>(popup, "Command2"));
        msgs.yes();
        click(find<QPushButton>(popup, "Command4"));
    });
    click(plus);
    EXPECT_EQ(text(w, "Text48"), "GENERAL");
    // The code is read from the screen and compared with the table, so the test holds whatever
    // number the new caste is given.
    const QString code = text(w, "Text25");
    EXPECT_EQ(code, column(QStringLiteral("SELECT Castecode FROM Caste WHERE Caste = 'GENERAL'")).value(0));
    EXPECT_FALSE(plus->focusPolicy() & Qt::TabFocus);
    accept(w);
    EXPECT_EQ(column(QStringLiteral("SELECT Castecode FROM Admission")), QStringList({code}));
}

// Bills entered in the opening balance panel stay on the screen until the admission is saved. This
// is shown first for a new admission and then for a stored one.
TEST_F(AdmissionScreenTest, OpeningBalanceWaitsForTheSaveOnANewAdmissionAndOnAStoredOne)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // Enters one bill: its number, the date typed digit by digit into the emptied masked box, the
    // credit amount, and then Ok.
    auto addBill = [&](const QString &no, const QString &credit) {
        retype(w, "Text62", no);
        auto *d = find<ui::MaskedDateEdit>(w, "MaskEdBox3");
        focus(d);
        d->selectAll();
        QTest::keyClick(d, Qt::Key_Backspace);
        d->setCursorPosition(0);
        QTest::keyClicks(d, QStringLiteral("01042024"));
        retype(w, "Text64", credit);
        click(find<QPushButton>(w, "Command26"));
    };
    auto *toggle = find<QPushButton>(w, "Command29");
    click(toggle);
    EXPECT_TRUE(find<QWidget>(w, "Picture4")->isVisible());
    EXPECT_EQ(toggle->text(), "&Hide Op-Balance");
    typeStudent(w, QStringLiteral("asha"));
    // Hidden and shown again after the student is typed, so the panel is open, as before, when the
    // first bill goes in.
    click(toggle);
    click(toggle);
    addBill(QStringLiteral("11"), QStringLiteral("250"));
    EXPECT_EQ(find<QLabel>(w, "LblNitem")->text(), "1");
    EXPECT_EQ(find<QLabel>(w, "LblOpCr")->text(), "250.00");
    // The line and its total already stand on the screen, but nothing is in the table until
    // Accept.
    EXPECT_EQ(rows(QStringLiteral("Openingbalance")), 0);
    accept(w);
    EXPECT_EQ(column("SELECT Sno FROM Openingbalance WHERE Admissionno = 1"), QStringList({"11"}));

    retype(w, "Text1", QStringLiteral("1"));
    addBill(QStringLiteral("12"), QStringLiteral("100"));
    // The admission now has its row, and still bill 12 waits for the save: the table holds 11
    // alone.
    EXPECT_EQ(column("SELECT Sno FROM Openingbalance WHERE Admissionno = 1 ORDER BY Sno"), QStringList({"11"}));
    // A bill number twice is refused.
    addBill(QStringLiteral("12"), QStringLiteral("100"));
    // Bill 12 is not in the table yet, so the duplicate is found among the lines waiting on the
    // screen.
    EXPECT_EQ(msgs.texts().last(), "Duplicate Bill No Not Allowed ???");
    accept(w);
    // The refused second entry left the first one in place, so 12 is saved once beside 11.
    EXPECT_EQ(column("SELECT Sno FROM Openingbalance WHERE Admissionno = 1 ORDER BY Sno"), QStringList({"11", "12"}));
}

// A bill the closing carried in stands as one line per fee head under its number. Enter on
// a line takes that head alone back for correction, writing nothing; Ok puts it back beside
// the bill's other head. Its dues stand in the pupil's opening balance: a new Cr or Dr
// amount is refused at the save and nothing is written; a head given another number is
// written over its row, and a head taken out (its bill number cleared) goes.
TEST_F(AdmissionScreenTest, ACarriedBillStaysWholeWhenAHeadIsTakenUpForCorrection)
{
    leaveBooksUnchecked("its carried bill is written by hand, outside her opening balance");
    admit(QStringLiteral("ASHA"));
    // The SELECT takes the Pcode from the one admission there is, so the bill belongs to ASHA's
    // account. Both inserts use number 40 with different heads: 400 rupees for 501 here and 100
    // for 502 next.
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feemonth, "
                              "Feeno, Type, Paid) SELECT 40, '2024-03-10', 1, Pcode, 0, ?, 0, ?, 'M', 0 FROM Admission"),
               {Money::fromRupees(400), 501});
    cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feemonth, "
                              "Feeno, Type, Paid) SELECT 40, '2024-03-10', 1, Pcode, 0, ?, 0, ?, 'M', 0 FROM Admission"),
               {Money::fromRupees(100), 502});
    // Ordered by fee head and not by bill number, so a head keeps its place in the list when its
    // number changes: "41|501" still comes before "40|502".
    const auto stored = [&] {
        return column(QStringLiteral("SELECT Sno || '|' || Feeno || '|' || Dramount || '|' || Type || '|' || Posted "
                                     "FROM Openingbalance ORDER BY Feeno"));
    };
    const QStringList carried{QStringLiteral("40|501|40000|M|0"), QStringLiteral("40|502|10000|M|0")};
    // Guarded, because the last step closes the screen and the window may be deleted with it.
    QPointer<QWidget> w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("1"));
    click(find<QPushButton>(w, "Command29"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    ASSERT_EQ(grid->Rows(), 3);
    // Return on a grid line moves it into the entry boxes and takes it out of the grid. The grid
    // needs the focus first, as a clerk would give it.
    const auto takeUp = [&](int row) {
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, 0);
        pressKey(grid, Qt::Key_Return);
    };
    takeUp(1);
    EXPECT_EQ(text(w, "Text62"), "40");
    EXPECT_EQ(text(w, "Text65"), "400.00");
    // The heading and the other head remain on the screen, while the table still has both rows:
    // taking a line up is a change to the screen alone.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(stored(), carried);
    // Put back unchanged: taken.
    click(find<QPushButton>(w, "Command26"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->Rows(), 3);
    // The two heads together again: 400 and 100 make 500.00.
    EXPECT_EQ(find<QLabel>(w, "LblOpDr")->text(), "500.00");

    // A new amount, Dr or Cr, refused at the save: nothing is written.
    for (const char *box : {"Text65", "Text64"}) {
        SCOPED_TRACE(box);
        // Calling the number up again reloads the stored bill and drops the refused change, so
        // each turn starts from 400.00.
        retype(w, "Text1", QStringLiteral("1"));
        takeUp(1);
        ASSERT_EQ(text(w, "Text65"), "400.00");
        retype(w, box, QStringLiteral("50"));
        click(find<QPushButton>(w, "Command26"));
        msgs.clear();
        msgs.yes();
        // Ok took the changed line without objecting; the amounts are compared with the carried
        // ones only when the admission is saved.
        click(find<QPushButton>(w, "Command2"));
        settle();
        ASSERT_FALSE(msgs.texts().isEmpty());
        EXPECT_EQ(msgs.texts().last(),
                  "Bill No. 40 was carried from an earlier year: its dues were carried in her opening balance, so its Cr "
                  "and Dr amounts cannot be changed here.\rPut the amounts back as they were to save the admission.");
        EXPECT_EQ(focusName(), "Text62");
        EXPECT_EQ(stored(), carried);
    }
    // Refused saves must leave no posting for the bill either, so vouchers are looked for as well
    // as bill rows.
    EXPECT_EQ(rows(QStringLiteral("Voucherdetail"), QStringLiteral("Voucherno LIKE 'OPDUE%'")), 0);

    // Another number for a head: its row takes it, the other head stays as it was.
    retype(w, "Text1", QStringLiteral("1"));
    takeUp(1);
    ASSERT_EQ(text(w, "Text65"), "400.00");
    // Only the number changes and the amounts stay, so the save goes through. The head's own row
    // is rewritten to 41 and no third row appears.
    retype(w, "Text62", QStringLiteral("41"));
    click(find<QPushButton>(w, "Command26"));
    accept(w);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("41|501|40000|M|0"), QStringLiteral("40|502|10000|M|0")}));
    EXPECT_EQ(rows(QStringLiteral("Voucherdetail"), QStringLiteral("Voucherno LIKE 'OPDUE%'")), 0);

    // Taken up and saved without putting it back: the save holds, nothing goes.
    retype(w, "Text1", QStringLiteral("1"));
    takeUp(1);
    EXPECT_EQ(grid->Rows(), 2);
    msgs.clear();
    click(find<QPushButton>(w, "Command2")); // refused before the question
    // The first text since the clearing has to be this refusal and not the question. value(0)
    // gives an empty string for an empty list, so silence fails the check without an index error.
    EXPECT_EQ(msgs.texts().value(0),
              "Bill No. 40 Is Taken Up: Put It Back With Ok, Or Clear The Bill No To Remove It ???");
    EXPECT_EQ(focusName(), "Text62");
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("41|501|40000|M|0"), QStringLiteral("40|502|10000|M|0")}));
    // Nor when the screen is closed.
    msgs.answer(true);
    click(find<QPushButton>(w, "Command4"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("41|501|40000|M|0"), QStringLiteral("40|502|10000|M|0")}));
}

// A withheld right greys out its own button: Delete on Command3 and Print on Command7. Command2
// stays enabled on the stored admission, as Modify was not withheld.
TEST_F(AdmissionScreenTest, ButtonsFollowTheOperatorsRights)
{
    admit(QStringLiteral("ASHA"));
    // Withheld before the screen is opened, and checked on a stored admission so that the buttons
    // are not off merely for want of a record.
    withhold({QStringLiteral("Delete"), QStringLiteral("Print")});
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("1"));
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command7")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(w, "Command2")->isEnabled());
}

TEST_F(AdmissionScreenTest, NumberHeldByAnotherDesktopIsRefusedOnLeavingWhileRejectStillCloses)
{
    // A reservation as another desktop would leave it: the key joins the table name and the
    // number, and Cn names the holder.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES "
                              "('Admission5', 'Admission', 'Admissionno', '5', 'DESK-B')"));
    QPointer<QWidget> w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("5"));
    EXPECT_TRUE(msgs.texts().isEmpty()); // nothing said while typing
    // Both keys that leave the box are tried; each must bring the message and put the focus back
    // on the number.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        pressKey(find<QLineEdit>(w, "Text1"), key);
        settle();
        EXPECT_EQ(msgs.texts().last(), "Admission No 5 Reserved By DESK-B");
        EXPECT_EQ(focusName(), "Text1");
    }
    const int said = int(msgs.texts().size());
    // Reject has to work even with a number that may not be left. One further message, its own
    // question, proves the reservation was not complained of again.
    msgs.yes();
    click(find<QPushButton>(w, "Command4"));
    EXPECT_EQ(msgs.texts().size(), said + 1);
    EXPECT_EQ(msgs.texts().last(), "Reject  !!!\rAre you Sure ?");
    settle();
    // Windows dropped with deleteLater go only when that event is delivered, so it is sent here by
    // hand. The check after it accepts a deleted window or a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // Its own reservations are gone, the other desktop's stays.
    EXPECT_EQ(reservations(), QStringList({"Admission5|DESK-B"}));
}

// Fills an admission richly enough to show most parts of the form and saves pictures of three
// states: the form, the opening balance panel and the F2 list.
TEST_F(AdmissionScreenTest, GalleryPictures)
{
    AdmissionScreen s = openNew();
    fill(s);
    s.studentName = QStringLiteral("ASHA DEVI");
    s.address1 = QStringLiteral("LAITUMKHRAH");
    s.cityCode = 7;
    s.cityName = QStringLiteral("SHILLONG");
    s.stateCode = 3;
    s.stateName = QStringLiteral("MEGHALAYA");
    s.motherName = QStringLiteral("SITA DEVI");
    s.bcg = s.opv = true;
    s.documents = {{QStringLiteral("BIRTH CERTIFICATE"), 1}, {QStringLiteral("TRANSFER CERTIFICATE"), 2}};
    s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(1500), 501, Money()},
                  {QStringLiteral("ADMISSION FEE"), Money::fromRupees(500), 502, Money()}};
    QImage img(154, 140, QImage::Format_RGB32);
    img.fill(QColor(230, 190, 150));
    QBuffer buf(&s.photo);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    s.photoFlag = true;
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    // A second admission, so that the picture of the list shows more than one line.
    admit(QStringLiteral("BINA"));

    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("1"));
    settle();
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmAdmission")).isEmpty());
    click(find<QPushButton>(w, "Command29"));
    settle();
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmAdmission_OpBalance")).isEmpty());
    // Closes the opening balance panel again, so that it is not in the picture of the list.
    click(find<QPushButton>(w, "Command29"));
    auto *number = find<QLineEdit>(w, "Text1");
    focus(number);
    pressKey(number, Qt::Key_F2);
    settle();
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmAdmission_List")).isEmpty());
}

// An admission opened by its document reference must keep to the same rights as one opened from
// the menu, on its buttons and in SaveAdmission itself.
TEST_F(AdmissionScreenTest, DocumentOpenerAppliesTheAdmissionRights)
{
    admit(QStringLiteral("ASHA"));
    withhold({QStringLiteral("Modify"), QStringLiteral("Delete"), QStringLiteral("Print")});
    QStringList enabled;
    // Queued before openDocument, which does not return until its window closes, so the code runs
    // while the window is up.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FrmAdmission *>(top); f && f->mode() == 1) {
                // Walked in a fixed order and noted only when enabled, so with the three rights
                // withheld the list must come out as Command4 alone.
                for (const char *b : {"Command2", "Command3", "Command7", "Command4"})
                    if (f->findChild<QPushButton *>(QString::fromLatin1(b))->isEnabled())
                        enabled << QString::fromLatin1(b);
                // Accept reached all the same is refused before its question.
                QMetaObject::invokeMethod(f, [f] { f->SaveAdmission(); });
                // The closing is queued as a separate event, after the save attempt has returned.
                // With f as its context the call is dropped if the window goes first.
                QTimer::singleShot(0, f, [f] { f->close(); });
            }
    });
    ASSERT_TRUE(ui::ScreenRegistry::instance().openDocument(QStringLiteral("ADM"), QStringLiteral("ADM::1"), nullptr, 1));
    EXPECT_EQ(enabled, QStringList({"Command4"}));
    // The one entry is from admit during the setup: the refused save left no "Modified" behind it.
    EXPECT_EQ(column("SELECT Action FROM Userlog WHERE Rectype = 'Admission'"), QStringList({"Created"}));
}

TEST_F(AdmissionScreenTest, FeeLinesAreRefusedTwiceAndTakenBackForCorrection)
{
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    typeStudent(w, QStringLiteral("asha"));
    // The fee may be given by code or by name. Both lead to the same head, so "tuition fee" later
    // counts as a repeat of "501".
    auto addFee = [&](const char *fee, const char *charge) {
        enter(w, "Text59", QString::fromLatin1(fee));
        retype(w, "Text17", QString::fromLatin1(charge));
        click(find<QPushButton>(w, "Command22"));
    };
    addFee("501", "1000");
    addFee("admission fee", "500");
    addFee("tuition fee", "10");
    EXPECT_EQ(msgs.texts().last(), "Duplicate Fee Name Not Allowed ???");
    // 1000 and 500; the refused line of 10 is not in the total.
    EXPECT_EQ(find<QLabel>(w, "Label12")->text(), "1500.00");
    // Enter on a line sends it up to the entry boxes.
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    focus(find<QLineEdit>(w, "Text59"));
    // Ctrl+A in the fee box takes the focus into the grid, from where Return picks a line.
    pressKey(find<QLineEdit>(w, "Text59"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), g);
    g->setCurrentCell(1, 0);
    pressKey(g, Qt::Key_Return);
    EXPECT_EQ(text(w, "Text59"), "TUITION FEE");
    EXPECT_EQ(text(w, "Text17"), "1000.00");
    // The line has left the grid for the boxes, so the heading and the admission fee remain and
    // the total falls from 1500.00 to 500.00.
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(find<QLabel>(w, "Label12")->text(), "500.00");
    retype(w, "Text17", QStringLiteral("1200"));
    click(find<QPushButton>(w, "Command22"));
    accept(w);
    EXPECT_EQ(column("SELECT Fee FROM AdmissionFeedetail ORDER BY Fee"), QStringList({"501", "502"}));
    const QStringList lines = ledger();
    ASSERT_FALSE(lines.isEmpty());
    // The first six fields are compared. 1700.00 is the corrected 1200 with the admission fee of
    // 500, so the posting uses the amount put back and not the first 1000.
    EXPECT_EQ(lines.first().section(QLatin1Char('|'), 0, 5), "FEE1|SFEE1|504|0.00|1700.00|Admission Fee");
}

TEST_F(AdmissionScreenTest, ServiceButtonsOpenTheirWindowsForAStoredAdmissionOnly)
{
    QStringList asked;
    // Registered before the screen opens, and the button of a service with no window is off. The
    // number returned is the service's record: 7 means there is one, so the screen says "Yes".
    registerAdmissionServiceWindow(AdmissionService::Bus, [&](const QString &no, QWidget *) {
        asked << QStringLiteral("bus ") + no;
        return qint64(7);
    });
    registerAdmissionServiceWindow(AdmissionService::ManualDiscount, [&](const QString &no, QWidget *) {
        asked << QStringLiteral("discount ") + no;
        return qint64(0);
    });
    admit(QStringLiteral("ASHA"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    auto *bus = find<QPushButton>(w, "Command23");
    EXPECT_TRUE(bus->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command24")->isEnabled()); // no library window
    click(bus);
    // The screen stands on number 2, which is not saved. The window must not open for it, and the
    // final list, with "bus 1" as its one bus entry, confirms that.
    EXPECT_EQ(msgs.texts().last(), "Please Save The Admission First ???");
    retype(w, "Text1", QStringLiteral("1"));
    click(bus);
    EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "Yes");
    // Manual discounts only with the ward type Manual Dis.
    auto *discount = find<QPushButton>(w, "Command33");
    EXPECT_FALSE(discount->isEnabled());
    click(find<QWidget>(w, "Option6"));
    EXPECT_TRUE(discount->isEnabled());
    click(discount);
    EXPECT_EQ(asked, QStringList({"bus 1", "discount 1"}));
    // The handlers hold a reference to "asked", and the registrations last beyond this test, so
    // they are removed before that list goes out of scope.
    registerAdmissionServiceWindow(AdmissionService::Bus, {});
    registerAdmissionServiceWindow(AdmissionService::ManualDiscount, {});
}

// The bus window's record comes back into the fee lines: appended, its charge followed,
// removed with the service; a line with money received against it stays.
TEST_F(AdmissionScreenTest, ServiceChargeComesBackIntoTheFeeLines)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (505, 'TRANSPORT FEE', 6)"));
    // Names party 505 as the fee head for transport, so the screen knows which fee line a bus
    // charge belongs to.
    cnn().exec(QStringLiteral("UPDATE Raridi SET TransportFeeno = 505"));
    // What the bus window will return. The handler reads it at each click, so a step sets it and
    // then presses the button; record number 0 stands for no service.
    ServiceRecord next{4, Money::fromRupees(450)};
    registerAdmissionServiceWindow(AdmissionService::Bus, [&](const QString &, QWidget *) { return next; });
    admit(QStringLiteral("ASHA"));
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", QStringLiteral("1"));
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    auto *bus = find<QPushButton>(w, "Command23");
    // The admission's own lines and total are noted first, so the steps can be checked as
    // differences without knowing what admit put there.
    const QString before = find<QLabel>(w, "Label12")->text();
    const int linesBefore = g->Rows();
    const Money total0 = Money::parse(before);

    // One visit to the bus window: the record it returns, the Yes or No expected, and the lines
    // and rupees expected over the starting ones.
    struct Step {
        ServiceRecord record;
        const char *state;
        int extraLines;
        qint64 totalAdded; // rupees over the admission's own lines
    };
    const Step steps[] = {
        {{4, Money::fromRupees(450)}, "Yes", 1, 450},
        {{4, Money::fromRupees(500)}, "Yes", 1, 500}, // the charge changed in the window
        {{0, Money()}, "No", 0, 0},                   // the service stopped
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.record.charge.toString().toStdString());
        next = st.record;
        click(bus);
        EXPECT_EQ(find<QLabel>(w, "Label7")->text(), st.state);
        EXPECT_EQ(g->Rows(), linesBefore + st.extraLines);
        // Always measured from the starting total. After the charge goes from 450 to 500 it must
        // be 500 over, not 950, which shows that the line was changed and not added a second time.
        EXPECT_EQ(find<QLabel>(w, "Label12")->text(), (total0 + Money::fromRupees(st.totalAdded)).toString());
        if (st.extraLines) {
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0) + "|" + g->TextMatrix(g->Rows() - 1, 1),
                      "TRANSPORT FEE|" + st.record.charge.toString());
        }
    }

    // Saved with the line, then paid: the window can no longer take the line away.
    next = {4, Money::fromRupees(450)};
    click(bus);
    accept(w);
    // Paid is set straight in the table to stand for a receipt. The admission is then called up
    // again, because Accept had moved the screen on and the payment has to be read in.
    cnn().exec(QStringLiteral("UPDATE AdmissionFeedetail SET Paid = 100 WHERE Fee = 505"));
    retype(w, "Text1", QStringLiteral("1"));
    msgs.clear();
    next = {0, Money()};
    click(bus);
    EXPECT_EQ(msgs.texts().last(), "Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");
    // The window reported the service as stopped, yet the transport line is still the last one in
    // the grid.
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), "TRANSPORT FEE");
    // The handler refers to the local "next", so it must not stay registered after the test ends.
    registerAdmissionServiceWindow(AdmissionService::Bus, {});
}

} // namespace
} // namespace raridi::test
